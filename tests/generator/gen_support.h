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
  ~Parsed() { delete tree; }
};

inline std::unique_ptr<Parsed> ParseText(const std::string& dir, const std::string& text,
                                         std::vector<std::string> options = {}) {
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
  if (p->tree) {
    VogLayoutOptions lo;
    lo.StorageMode = p->parser->lo_stor_mode;
    lo.SignTrailingSeparate = p->parser->num_sign_trail_sep;
    ComputeBitLengthsOffsets(p->tree, lo);
  }
  return p;
}

// The first entry named name (upper case as written).
inline VogExpr* FindEntry(VogExpr* tree, const std::string& name) {
  struct Ctx {
    std::string name;
    VogExpr* found = nullptr;
  } ctx{name};
  WalkTheTree(tree, &ctx, [](VogExpr* n, void* p) -> unsigned char {
    Ctx& c = *static_cast<Ctx*>(p);
    if (c.found) return VOG_WALK_STOP;
    if (n->oper != DECL_DD_ENTRY) return VOG_WALK_CHILDREN;
    VogExpr* d = n->arg_no > DD_DATA_NAME ? n->Args(DD_DATA_NAME) : nullptr;
    if (d && d->oper == NAMED_OBJ_DEF && c.name == d->Value().CStr()) c.found = n;
    return VOG_WALK_CHILDREN;
  });
  return ctx.found;
}

}  // namespace gentest
