// Shared helpers of the printer tests: small trees built by hand, printed
// with a table of templates laid over the catalogue's, so that each test
// shows one behaviour of the printer whatever the catalogue holds.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "vog/printer/printer.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"

inline VogExpr* Word(const char* text) { return new VogCharString(VString(text)); }
inline VogExpr* Null() { return new VogNullNode(); }
inline VogExpr* Node(int code, std::initializer_list<VogExpr*> kids) {
  std::vector<VogExpr*> v(kids);
  return new VogExprOper(static_cast<VogOper>(code), v.data(), static_cast<int>(v.size()));
}
inline std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

class PrintFixture : public ::testing::Test {
 protected:
  void TearDown() override { delete tree_; }

  // Templates laid over the catalogue's: code and template, one a row.
  void Templates(std::initializer_list<std::pair<int, const char*>> rows) {
    table_.clear();
    for (const auto& r : rows) table_.push_back(CGentry{static_cast<uint16_t>(r.first), nullptr, r.second, 0, nullptr});
    table_.push_back(CGentry{});
    p_.primary_table = table_.data();
    VogReleaseGenTable(p_.gen_table);  // rebuilt from the new table by the next pass
    p_.gen_table = nullptr;
  }
  // Prints tree_ (taken over) and answers the text; the result in rc_.
  std::string Print(VogExpr* tree) {
    if (tree != tree_) {
      delete tree_;
      tree_ = tree;
    }
    msgs_.Clear();
    VString text;
    rc_ = p_.PrettyPrintToString(text, tree_, &msgs_);
    return std::string(text.CStr(), static_cast<size_t>(text.Len()));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) v.push_back(c->token->text.CStr());
    return v;
  }
  // How many messages contain the text.
  int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& m : Messages()) n += m.find(part) != std::string::npos;
    return n;
  }

  VogPrettyPrinterImpl p_;
  std::vector<CGentry> table_;
  VogExpr* tree_ = nullptr;
  VogTokenList msgs_;
  int rc_ = -1;
};
