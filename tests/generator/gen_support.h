// Helpers of the generator tests: a program text parsed by the real parser
// (layout left to the generator, as the tool does it), scratch folders and
// the test driver that writes descriptors.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generator/bit_layout.h"
#include "generator/record_damage.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/tree/walk.h"

namespace gentest {

inline std::string ScratchDir(const std::string& name) {
  std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/generator/" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) return std::string();
  return dir;
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

inline std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A parsed program with its layout computed by the generator.
struct Parsed {
  std::unique_ptr<VogParserImpl> parser;
  VogExpr* tree = nullptr;
  VogTokenList messages;
  int rc = -1;
  // The errors of the parse, put down to the records they touched.
  VogRecordDamage damage;
  ~Parsed() { delete tree; }
};

// With layout 0 the layout is left to the caller (as the tool leaves it to
// the first member of its block).
inline std::unique_ptr<Parsed> ParseText(const std::string& dir, const std::string& text,
                                         std::vector<std::string> options = {}, int layout = 1) {
  auto p = std::make_unique<Parsed>();
  p->parser = std::make_unique<VogParserImpl>();
  p->parser->irrev_inline = 1;
  p->parser->leng_offs = 0;
  p->parser->DeclareOptions(0xff);
  std::vector<char*> argv;
  std::string prog = "gentest";
  argv.push_back(prog.data());
  for (std::string& o : options) argv.push_back(o.data());
  argv.push_back(nullptr);
  VStringList files, errors;
  if (SetCLFlag(p->parser->options, 1, static_cast<int>(argv.size()) - 1, argv.data(), &files, &errors) != 0)
    return p;
  VString why;
  if (p->parser->ApplyOptions(&why) != 0) return p;
  std::string path = dir + "/prog.cbl";
  WriteText(path, text);
  p->rc = p->parser->Parse(VString(path.c_str()), &p->tree, &p->messages);
  p->damage.SetErrors(p->messages);
  p->damage.AddSetAside(p->parser->DroppedTokens());
  if (p->tree && layout) {
    VogLayoutOptions lo;
    lo.StorageMode = p->parser->lo_stor_mode;
    lo.SignTrailingSeparate = p->parser->source_num_sign_trail_sep;
    lo.PointerSize = p->parser->lo_pointer_size;
    lo.ProcPointerSize = p->parser->lo_proc_pointer_size;
    lo.IndexSize = p->parser->lo_index_size;
    lo.UnfoldFlexArrays = p->parser->lo_unfold_flex_arrays;
    VogTokenList layout_messages;
    ComputeBitLengthsOffsets(p->tree, lo, &layout_messages);
  }
  p->damage.Build(p->tree);
  return p;
}

// The first entry named name (upper case as written).
inline VogExpr* FindEntry(VogExpr* tree, const std::string& name) {
  struct Ctx {
    std::string name;
    VogExpr* found = nullptr;
  } ctx{name};
  VogWalkTree(tree, &ctx, {.pre = [](VogExpr* n, void* p) -> unsigned char {
    Ctx& c = *static_cast<Ctx*>(p);
    if (c.found) return VOG_WALK_STOP;
    if (n->oper != DECL_DD_ENTRY) return VOG_WALK_CHILDREN;
    VogExpr* d = n->arg_no > DD_DATA_NAME ? n->Args(DD_DATA_NAME) : nullptr;
    if (d && d->oper == NAMED_OBJ_DEF && c.name == d->Value().CStr()) c.found = n;
    return VOG_WALK_CHILDREN;
  }});
  return ctx.found;
}

}  // namespace gentest

#include "generator/data_item_writer.h"
#include "generator/fdd_writer.h"

namespace gentest {

// Runs in a folder and comes back (the writers name their files relative
// to the current directory).
struct InDir {
  char old[4096];
  explicit InDir(const std::string& dir) {
    if (!::getcwd(old, sizeof old)) old[0] = 0;
    if (::chdir(dir.c_str()) != 0) old[0] = 0;
  }
  ~InDir() {
    if (old[0] && ::chdir(old) != 0) std::abort();
  }
};

struct WriteResult {
  int rc = 0;
  int deferred = 0;
  std::string messages;  // one per line: "line:col kind text"
  std::string progress;
};

// The writers over a parsed tree, as the record-descriptor block applies
// them: file descriptors, then data-item descriptors.
inline WriteResult RunWriters(Parsed& p, DescrOptions options, const std::vector<std::string>& data_items = {},
                              FddWrittenMap* written = nullptr) {
  WriteResult r;
  std::ostringstream progress;
  DescrContext ctx;
  ctx.messages = &p.messages;
  ctx.progress = &progress;
  options.lang = p.parser->lang;
  options.num_sign_ebcdic = p.parser->num_sign_ebcdic;
  options.damage = &p.damage;
  ctx.options = options;
  FddWrittenMap own;
  struct W {
    DescrContext* ctx;
    FddWrittenMap* written;
    int files;
    int rc;
  } w{&ctx, written ? written : &own, 1, 0};
  auto visit = [](VogExpr* n, void* v) -> unsigned char {
    W& w = *static_cast<W*>(v);
    VString name;
    if (w.files) {
      if (MatchFileControlEntry(n, w.ctx->options, name) != 0) return VOG_WALK_CHILDREN;
      w.rc = WriteFileDescriptor(n, *w.ctx, w.written);
    } else {
      if (MatchDataItem(n, w.ctx->options) != 0) return VOG_WALK_CHILDREN;
      w.rc = WriteDataItemDescriptor(n, *w.ctx);
    }
    return w.rc == 0 ? VOG_WALK_CHILDREN : VOG_WALK_STOP;
  };
  if (!options.names.empty() || data_items.empty()) VogWalkTree(p.tree, &w, {.pre = visit});
  if (w.rc == 0 && !data_items.empty()) {
    ctx.options.names.clear();
    for (const std::string& n : data_items) ctx.options.names.push_back(VString(n.c_str()));
    ctx.options.inline_rdd = 0;
    w.files = 0;
    VogWalkTree(p.tree, &w, {.pre = visit});
  }
  r.rc = w.rc;
  r.deferred = ctx.deferred_error;
  for (VogTokenCell* m = p.messages.first; m; m = m->next) {
    const VogTxtPosn& b = m->token->range.beg;
    r.messages += std::to_string(b.line) + ":" + std::to_string(b.col) + " " + std::to_string(m->token->kind) + " " +
                  m->token->text.CStr() + "\n";
  }
  r.progress = progress.str();
  return r;
}

}  // namespace gentest
