#include "vog/xfm/catalogue/removal.h"

unsigned char XfmRemoveNullNodesInListNodes::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || !VogOperIsList(node->oper)) return 'A';
  bool any_empty = false;
  for (int i = 0; i < node->arg_no && !any_empty; ++i) any_empty = XfmSlotEmpty(node, i);
  if (!any_empty) return 'A';
  WillTransform(this, 1);
  if (!apply) return 0;
  // Removing a slot moves the following ones down: test the same index again.
  for (int i = 0; i < node->arg_no;) {
    if (!XfmSlotEmpty(node, i)) {
      ++i;
      continue;
    }
    delete node->DelArg(i, 1, 0);
  }
  return 0;
}

unsigned char XfmRemoveEmptyListNodes::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || !VogOperIsList(node->oper) || node->arg_no != 0) return 'A';
  WillTransform(this, 1);
  if (!apply) return 0;
  // A root has no parent: DelThis reports that and keeps it.
  delete node->DelThis();
  return 0;
}

unsigned char XfmRemoveLabelRecordsClause::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != FDX_LABEL_RECORDS) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  delete node->DelThis();
  return 0;
}

unsigned char XfmRemoveExtraParensInEvaluateStmt::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != OP_PARENS || !node->parent) return 'A';
  VogOper up = node->parent->oper;
  if (up != EX_EVAL_SUBJ_LIST && up != EX_EXPR_RANGE) return 'A';
  if (XfmSlotEmpty(node, 0)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // Nested pairs go in the same application, so that a second run finds
  // nothing left to do.
  VogExpr* inner = node->DelArg(0, 0, 0);
  while (inner->oper == OP_PARENS && !XfmSlotEmpty(inner, 0)) {
    VogExpr* next = inner->DelArg(0, 0, 0);
    delete inner;
    inner = next;
  }
  delete node->ReplThis(inner);
  return 0;
}
