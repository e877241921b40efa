// Shared helpers of the catalogue tests: a small COBOL source written to a
// folder of the test's own and parsed by the real parser, a catalogue class
// made by its registry name and applied over the whole tree, and the
// one-line forms of the nodes a test looks at.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

#include "parse_fixture.h"
#include "vog/xfm/catalogue/catalogue.h"
#include "xfm_support.h"

// Source lines in fixed form: each gets the seven columns of the sequence
// and indicator areas in front, except those starting with '|', which are
// taken as they are (without the bar).
inline std::string CobolLines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += l[0] == '|' ? std::string(l + 1) + "\n" : "       " + std::string(l) + "\n";
  return s;
}

class XfmCatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/xfm-cat-XXXXXX";
    if (mkdtemp(tmpl)) dir_ = tmpl;
    ClearAppliedTransforms();
  }
  void TearDown() override {
    delete tree_;
    tree_ = nullptr;
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream out(dir_ + "/" + name);
    out << text;
    ASSERT_TRUE(out.good());
  }

  // Parses the source (copybooks from the same folder); the parse result.
  int Parse(const std::string& text, int lang = VOG_DIAL_MF, int lang2 = VOG_DIAL_NONE) {
    WriteFile("p.cbl", text);
    parser_.lang = lang;
    parser_.lang2 = lang2;
    parser_.copylib_dir[0] = VString(dir_.c_str());
    parser_.copylib_dir_count = 1;
    EXPECT_EQ(parser_.ApplyOptions(nullptr), 0);
    delete tree_;
    tree_ = nullptr;
    parse_msgs_.Clear();
    return parser_.Parse(VString((dir_ + "/p.cbl").c_str()), &tree_, &parse_msgs_);
  }

  // A file of the action fixtures, parsed from the test's folder.
  int ParseFixtureFile(const char* name, int lang = VOG_DIAL_MF) {
    std::ifstream in(ActionFixturePath(name));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, lang);
  }

  // A new object of the registered class.
  static VogTransform* Make(const char* name) {
    VogTransform* t = nullptr;
    VString err;
    EXPECT_EQ(VogTransform::NewByName(VString(name), &t, err), 0) << name << ": " << err.CStr();
    return t;
  }

  // Applies (or, with apply 0, searches for) t over the whole tree.
  unsigned char Run(VogTransform* t, int apply = 1) {
    if (!tree_ || !t) return 255;
    return t->ApplyAll(tree_, apply, &msgs_, nullptr);
  }
  unsigned char Run(const char* name, int apply = 1) {
    VogTransform* t = Make(name);
    unsigned char rc = Run(t, apply);
    delete t;
    return rc;
  }

  std::vector<VogExpr*> All(int oper) {
    std::vector<VogExpr*> v;
    CollectOper(tree_, oper, v);
    return v;
  }
  // The one-line forms of every node of an operation, joined by " | ".
  std::string Lines(int oper) {
    std::string s;
    for (VogExpr* n : All(oper)) s += (s.empty() ? "" : " | ") + VogTreeLine(n);
    return s;
  }
  // The symbol-table names of the tree, sorted.
  std::vector<std::string> SymbolNames() {
    std::vector<std::string> v;
    std::vector<VogExpr*> elts;
    CollectSymbols(tree_, elts);
    for (VogExpr* e : elts) v.push_back(static_cast<VogSymTabElt*>(e)->name.CStr());
    std::sort(v.begin(), v.end());
    return v;
  }
  bool HasSymbol(const std::string& name) {
    for (const std::string& n : SymbolNames())
      if (n == name) return true;
    return false;
  }

  // A search-only run: answers its code, and the tree's TIC text must stay.
  unsigned char SearchOnly(const char* name) {
    std::string before = TicText(tree_);
    unsigned char rc = Run(name, 0);
    EXPECT_EQ(TicText(tree_), before) << name << " changed the tree when only searching";
    return rc;
  }

  static void CollectSymbols(VogExpr* n, std::vector<VogExpr*>& out) {
    if (!n) return;
    if (n->oper == SYMBOL_TABLE_ELT) out.push_back(n);
    for (int i = 0; i < n->arg_no; ++i) CollectSymbols(n->Args(i), out);
  }

  std::string dir_;
  VogParserImpl parser_;
  VogExpr* tree_ = nullptr;
  VogTokenList parse_msgs_, msgs_;
};
