// descrgen: parses each COBOL program named on the command line and writes
// its FDD and RDD descriptors with the generator's writers, the way the
// record-descriptor block runs them: layout first, then the file
// descriptors, then the data-item descriptors. Prints the messages.
//
//   descrgen [parser options] [-inline-rdd] [-no-expand-tables] [-group-items]
//            [-out-file=base] [-for-files=a,b] [-for-data-items=x,y] [-dir-per-input] file...
//
// -dir-per-input writes the descriptors of each input into a folder of its
// own, named after the input without directory and extension, so that many
// programs can be described in one run.
//
// Exit code: 0, 1 when a descriptor could not be written or a file did not
// parse, 2 on bad options.
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "generator/bit_layout.h"
#include "generator/data_item_writer.h"
#include "generator/fdd_writer.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/tree/walk.h"

namespace {

struct Walk {
  DescrContext* ctx;
  FddWrittenMap* written;
  int files;  // 1: file descriptors, 0: data items
  int rc = 0;
};

unsigned char Visit(VogExpr* node, void* p) {
  Walk& w = *static_cast<Walk*>(p);
  if (w.files) {
    VString name;
    if (MatchFileControlEntry(node, w.ctx->options, name) != 0) return VOG_WALK_CHILDREN;
    w.rc = WriteFileDescriptor(node, *w.ctx, w.written);
  } else {
    if (MatchDataItem(node, w.ctx->options) != 0) return VOG_WALK_CHILDREN;
    w.rc = WriteDataItemDescriptor(node, *w.ctx);
  }
  return w.rc == 0 ? VOG_WALK_CHILDREN : VOG_WALK_STOP;
}

void Print(VogTokenList& messages) {
  for (VogTokenCell* m = messages.first; m; m = m->next) {
    std::cout << "  ";
    if (!m->token->range.beg.IsNull()) {
      m->token->range.beg.Print(std::cout);
      std::cout << ": ";
    }
    const char* prefix = VogMessagePrefix(m->token->kind);
    std::cout << (prefix ? prefix : "") << m->token->text << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  static VogParserImpl parser;
  parser.irrev_inline = 1;
  parser.leng_offs = 0;
  parser.DeclareOptions(0xff);
  int inline_rdd = 0, expand_tables = 1, group_items = 0, conv_info = 0, dir_per_input = 0;
  VString out_file, for_files[25], for_items[25];
  int for_files_count = 0, for_items_count = 0;
  CLFlag extra[] = {
      {'b', "inline-rdd", &inline_rdd, nullptr, nullptr, nullptr, 0, "Record descriptors inside the FDD", 0xff},
      {'b', "expand-tables", &expand_tables, nullptr, nullptr, nullptr, 0, "One line per table element", 0xff},
      {'b', "group-items", &group_items, nullptr, nullptr, nullptr, 0, "Group lines as DATA lines", 0xff},
      {'b', "conv-info", &conv_info, nullptr, nullptr, nullptr, 0, "Report every file written", 0xff},
      {'b', "dir-per-input", &dir_per_input, nullptr, nullptr, nullptr, 0, "A folder per input", 0xff},
      {'s', "out-file", nullptr, nullptr, &out_file, nullptr, 0, "Output file name base", 0xff},
      {'z', "for-files", nullptr, nullptr, for_files, &for_files_count, 25, "Files to describe", 0xff},
      {'z', "for-data-items", nullptr, nullptr, for_items, &for_items_count, 25, "Data items to describe", 0xff},
      {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
  VString err;
  VogAddCommandLineFlags(parser.options, extra, err, 0xff);
  VStringList files, errors;
  if (SetCLFlag(parser.options, 1, argc, argv, &files, &errors) != 0) {
    for (const VStringListElt* c = errors.First(); c; c = c->next) std::cerr << "descrgen: " << c->text << "\n";
    return 2;
  }
  VString why;
  if (parser.ApplyOptions(&why) != 0) {
    std::cerr << "descrgen: " << why << "\n";
    return 2;
  }
  int bad = 0;
  FddWrittenMap written;
  for (const VStringListElt* c = files.First(); c; c = c->next) {
    VogTokenList messages;
    VogExpr* tree = nullptr;
    int rc = parser.Parse(c->text, &tree, &messages);
    std::cout << c->text << " " << rc << "\n";
    if (tree == nullptr || rc > 1) {
      Print(messages);
      delete tree;
      bad = 1;
      continue;
    }
    VogLayoutOptions lo;
    lo.StorageMode = parser.lo_stor_mode;
    lo.SignTrailingSeparate = parser.num_sign_trail_sep;
    lo.PointerSize = parser.lo_pointer_size;
    lo.ProcPointerSize = parser.lo_proc_pointer_size;
    lo.IndexSize = parser.lo_index_size;
    lo.UnfoldFlexArrays = parser.lo_unfold_flex_arrays;
    ComputeBitLengthsOffsets(tree, lo);

    char home[4096];
    if (dir_per_input) {
      VString folder = VogFileBaseName(c->text, 0);
      ::mkdir(folder.CStr(), 0755);
      if (!::getcwd(home, sizeof home) || ::chdir(folder.CStr()) != 0) {
        std::cerr << "descrgen: cannot enter " << folder << "\n";
        return 1;
      }
    }
    DescrContext ctx;
    ctx.messages = &messages;
    ctx.progress = &std::cout;
    DescrOptions& o = ctx.options;
    o.expand_tables = expand_tables;
    o.group_items = group_items;
    o.inline_rdd = inline_rdd;
    o.num_sign_ebcdic = parser.num_sign_ebcdic;
    o.out_file = out_file;
    o.lang = parser.lang;
    o.conv_info = conv_info;
    for (int i = 0; i < for_files_count; ++i) o.names.push_back(for_files[i]);
    if (for_files_count > 0 || for_items_count == 0) {
      Walk w{&ctx, &written, 1};
      WalkTheTree(tree, &w, Visit);
      if (w.rc != 0) bad = 1;
    }
    if (for_items_count > 0) {
      o.names.clear();
      for (int i = 0; i < for_items_count; ++i) o.names.push_back(for_items[i]);
      o.inline_rdd = 0;
      Walk w{&ctx, &written, 0};
      WalkTheTree(tree, &w, Visit);
      if (w.rc != 0) bad = 1;
    }
    if (ctx.deferred_error != 0) bad = 1;
    Print(messages);
    delete tree;
    if (dir_per_input && ::chdir(home) != 0) return 1;
  }
  std::cout.flush();
  return bad;
}
