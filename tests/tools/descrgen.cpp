// descrgen: parses each COBOL program named on the command line and writes
// its FDD and RDD descriptors with the generator's transformations, in a
// block that runs them as the record-descriptor block does: layout first,
// then the file descriptors, then the data-item descriptors. Prints the
// messages.
//
//   descrgen [parser options] [-inline-rdd] [-no-expand-tables] [-group-items]
//            [-out-file=base] [-for-files=a,b] [-for-data-items=x,y] [-dir-per-input] file...
//
// -dir-per-input writes the descriptors of each input into a folder of its
// own, named after the input without directory and extension, so that many
// programs can be described in one run.
//
// -help prints the usage and the options.
//
// Exit code: 0, 1 when a descriptor could not be written or a file did not
// parse, 2 on bad options or none.
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "command_line.h"
#include "generator/descr_file.h"
#include "generator/record_damage.h"
#include "generator/xfm_descr_writers.h"
#include "lbase/flags.h"
#include "message_lines.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/xfm/block.h"
#include "vog/xfm/state.h"

namespace {

const char kUsage[] =
    "descrgen [parser options] [-inline-rdd] [-no-expand-tables] [-group-items] [-out-file=BASE]\n"
    "                [-for-files=A,B] [-for-data-items=X,Y] [-dir-per-input] FILE...";

void Print(VogTokenList& messages) { PrintMessageLines(messages); }

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return NoArgumentsGiven("descrgen", kUsage);
  static VogParserImpl parser;
  parser.irrev_inline = 1;
  parser.leng_offs = 0;
  parser.DeclareOptions(0xff);
  int inline_rdd = 0, expand_tables = 1, group_items = 0, conv_info = 0, dir_per_input = 0, help = 0;
  VString out_file, for_files[25], for_items[25];
  int for_files_count = 0, for_items_count = 0;
  CLFlag extra[] = {
      {'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print the usage and the options", 0xff},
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
  VStringList files;
  if (ReadDriverCommandLine("descrgen", parser, argc, argv, files) != 0) return 2;
  if (help) {
    PrintDriverHelp(kUsage, parser.options, argc, argv);
    return 0;
  }
  if (ApplyDriverOptions("descrgen", parser) != 0) return 2;
  // One block for the whole run, as the tool has it; the options are handed
  // down again for every input.
  DescrOptions files_options, items_options;
  files_options.expand_tables = items_options.expand_tables = expand_tables;
  files_options.group_items = items_options.group_items = group_items;
  files_options.inline_rdd = items_options.inline_rdd = inline_rdd;
  files_options.out_file = items_options.out_file = out_file;
  for (int i = 0; i < for_files_count; ++i) files_options.names.push_back(for_files[i]);
  for (int i = 0; i < for_items_count; ++i) items_options.names.push_back(for_items[i]);
  // The errors of each parse are put down to the records they touched.
  VogRecordDamage damage;
  files_options.damage = items_options.damage = &damage;
  XfmBlock block(VString("Layscan"), VString("Generate Record Descriptors"));
  VogTransform* members[] = {new XfmComputeBitLengthsOffsets, new XfmWriteFileDescriptors,
                             new XfmWriteDataItemDescriptors};
  for (VogTransform* m : members) block.AddRef(m, 1);
  block.refs[1].enabled = for_files_count > 0 || for_items_count == 0;
  block.refs[2].enabled = for_items_count > 0;
  VogConvInfo = conv_info;
  int bad = 0;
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
    char home[4096];
    if (dir_per_input) {
      VString folder = VogFileBaseName(c->text, 0);
      ::mkdir(folder.CStr(), 0755);
      if (!::getcwd(home, sizeof home) || ::chdir(folder.CStr()) != 0) {
        std::cerr << "descrgen: cannot enter " << folder << "\n";
        return 1;
      }
    }
    XfmDescrWriter::tool_error = 0;
    for (VogTransform* m : members) VogHandDescrOptions(m, m == members[2] ? items_options : files_options, parser);
    damage.SetErrors(messages);
    damage.AddSetAside(parser.DroppedTokens());
    damage.Build(tree);
    if (block.ApplyAll(tree, 1, &messages, nullptr) != 0) bad = 1;
    if (XfmDescrWriter::tool_error != 0) bad = 1;
    Print(messages);
    delete tree;
    if (dir_per_input && ::chdir(home) != 0) return 1;
  }
  std::cout.flush();
  return bad;
}
