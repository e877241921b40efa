// Statement splitting: a statement with a list of items becomes a sequence
// of statements with one item each.
//
//   SplitMultiitemDisplayStatements  a DISPLAY of several items, one of them
//                                    a screen item
//   SplitStatementsWithItemList      statements of stmt_oper, split at slot
//                                    list_arg_no (set by the code that
//                                    builds the instance; not stored)
#pragma once

#include <cstdint>

#include "vog/xfm/catalogue/catalogued.h"

class XfmSplitMultiitemDisplayStatements : public XfmCatalogued<XfmSplitMultiitemDisplayStatements> {
 public:
  static constexpr const char* kClassName = "SplitMultiitemDisplayStatements";
  static constexpr const char* kClassDescr =
      "Split DISPLAY statement with several items into sequence of single-item DISPLAY statements";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmSplitStatementsWithItemList : public XfmCatalogued<XfmSplitStatementsWithItemList> {
 public:
  static constexpr const char* kClassName = "SplitStatementsWithItemList";
  static constexpr const char* kClassDescr =
      "Split a statement that contains a list of similar clauses to several statements each having only single "
      "clause.";

  uint16_t stmt_oper = NULL_NODE;
  int32_t list_arg_no = 0;

  XfmSplitStatementsWithItemList() = default;
  XfmSplitStatementsWithItemList(VogOper oper, int32_t slot) : stmt_oper(oper), list_arg_no(slot) {}

  // Only statements that the split can take: an item of a list whose slot
  // holds a list of two items or more (a single item is left as it is).
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};
