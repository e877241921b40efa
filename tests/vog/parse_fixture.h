// Shared helpers of the tests that parse whole fixture programs and look at
// the trees the actions build: a fixture that parses a file of the action
// fixtures with given dialects, the walks the tests query the tree with, and
// fixed-format lines for the sources they write.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vog/grammar/actions/act_print.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

inline std::string ActionFixturePath(const char* name) {
  return std::string(ORDOMAT_TEST_DATA) + "/actions/" + name;
}

// Every node of an operation below n, in walk order (symbol tables left out).
inline void CollectOper(VogExpr* n, int oper, std::vector<VogExpr*>& out) {
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT) return;
  if (n->Oper() == oper) out.push_back(n);
  for (int i = 0; i < n->ArgNo(); ++i) CollectOper(n->Args(i), oper, out);
}

// The source words of a subtree in tree order, one space apart.
inline std::string TreeWords(VogExpr* n) {
  VogTokenList all;
  VogGatherTokensWalker(n, &all);
  std::string s;
  for (VogTokenCell* c = all.first; c; c = c->next) {
    if (c->token == nullptr || c->token->IsSpaceSep()) continue;
    VString w = c->token->SrcText();
    if (w.Len() == 0) continue;
    if (!s.empty()) s += ' ';
    s += w.CStr();
  }
  return s;
}

// Messages one a line, for a failure's report.
inline std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& m : v) s += m + "\n";
  return s;
}

// Fixed-format lines in area B, cut at blanks.
inline std::string AreaB(const std::string& text) {
  std::string out, line;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    if (!line.empty() && line.size() + 1 + word.size() > 58) {
      out += "           " + line + "\n";
      line.clear();
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    i = j + 1;
  }
  if (!line.empty()) out += "           " + line + "\n";
  return out;
}

class ParseFixture : public ::testing::Test {
 protected:
  void TearDown() override { delete tree_; }
  // Parses a file of the action fixtures with the dialects given; the result code.
  int ParseFile(const char* file, int lang, int lang2 = VOG_DIAL_NONE) {
    return ParsePath(ActionFixturePath(file), lang, lang2);
  }
  // The same for a file anywhere.
  int ParsePath(const std::string& path, int lang, int lang2 = VOG_DIAL_NONE) {
    p_.lang = lang;
    p_.lang2 = lang2;
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    delete tree_;
    tree_ = nullptr;
    msgs_.Clear();
    return p_.Parse(VString(path.c_str()), &tree_, &msgs_);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) v.push_back(c->token->text.CStr());
    return v;
  }
  std::vector<VogExpr*> All(int oper) {
    std::vector<VogExpr*> v;
    CollectOper(tree_, oper, v);
    return v;
  }
  // The one-line form of the i-th node of an operation ("" when absent).
  std::string Nth(int oper, size_t i = 0) {
    std::vector<VogExpr*> v = All(oper);
    return i < v.size() ? VogTreeLine(v[i]) : std::string();
  }

  VogParserImpl p_;
  VogExpr* tree_ = nullptr;
  VogTokenList msgs_;
};
