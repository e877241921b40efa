// Removal and list clean-up: transformations that delete parts of the tree.
// The two list clean-ups are for use by name and count nothing (their
// applications are silent).
#pragma once

#include "vog/xfm/catalogue/catalogued.h"

// Scans a list for an empty slot first and touches the tree only if there is one; the remaining
// items keep their order.
class XfmRemoveNullNodesInListNodes : public XfmCatalogued<XfmRemoveNullNodesInListNodes> {
 public:
  static constexpr const char* kClassName = "RemoveNullNodesInListNodes";
  static constexpr const char* kClassDescr = "Remove Null nodes in list nodes";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

// Matches a list with no slots at all; a list whose slots are present but empty does not count as
// empty here.
class XfmRemoveEmptyListNodes : public XfmCatalogued<XfmRemoveEmptyListNodes> {
 public:
  static constexpr const char* kClassName = "RemoveEmptyListNodes";
  static constexpr const char* kClassDescr = "Remove list expression nodes that have no children";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

// Takes the whole clause node out of its parent and destroys it, whatever operands it has.
class XfmRemoveLabelRecordsClause : public XfmCatalogued<XfmRemoveLabelRecordsClause> {
 public:
  static constexpr const char* kClassName = "RemoveLabelRecordsClause";
  static constexpr const char* kClassDescr = "Remove LABEL RECORDS clause that is ignored by most compilers anyway";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

// Unwraps parentheses only directly below an EVALUATE subject list or a range: ((X)) becomes X in
// one application, while the pair inside (A + B) * C stays.
class XfmRemoveExtraParensInEvaluateStmt : public XfmCatalogued<XfmRemoveExtraParensInEvaluateStmt> {
 public:
  static constexpr const char* kClassName = "RemoveExtraParensInEvaluateStmt";
  static constexpr const char* kClassDescr =
      "Remove parentheses around objects/subject in ALSO phrase of EVALUATE stmt";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};
