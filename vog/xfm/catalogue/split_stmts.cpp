/*
 * Decides which statements are broken up into single-item statements and leaves the splitting
 * itself to SplitStatementWithItemListToListOfStatements. Both transformations pass through
 * Splittable first; DISPLAY adds the condition that a screen item is present, while the general
 * one compares the statement type and slot set in its instance.
 */
#include "vog/xfm/catalogue/split_stmts.h"

#include "vog/tree/link.h"
#include "vog/util/edit.h"
#include "vog/util/navigate.h"

namespace {

// The split's preconditions, and at least two items to split.
bool Splittable(VogExpr* stmt, int slot) {
  // The pieces take the statement's place side by side, which needs a parent that is a list.
  if (!stmt->parent || !VogOperIsList(stmt->parent->oper)) return false;
  if (slot < 0 || slot >= stmt->arg_no || XfmSlotEmpty(stmt, slot)) return false;
  VogExpr* items = stmt->Args(slot);
  return VogOperIsList(items->oper) && items->arg_no >= 2;
}

// A screen item: a positioned item, or a data name defined in the SCREEN
// SECTION.
bool IsScreenItem(VogExpr* item) {
  if (!item) return false;
  if (item->oper == DISPLAY_SCREEN_ITEM) return true;
  if (item->oper != DISPLAY_ANSI_ITEM || XfmSlotEmpty(item, IX_DSPL_ANSI_DATA_NAME)) return false;
  VogExpr* use = item->Args(IX_DSPL_ANSI_DATA_NAME);
  if (use->oper != NAMED_OBJ_USE) return false;
  VogLink* link = use->Link();
  IsExprWithID screen(SECTION_SCREEN);
  // A plain data name counts as a screen item only if its link resolves to a definition below the
  // screen section.
  return link && link->target && FindAncestorThatIs(link->target, screen);
}

}  // namespace

unsigned char XfmSplitMultiitemDisplayStatements::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != STMT_DISPLAY || !Splittable(node, DISPLAY_ITEMS)) return 'A';
  VogExpr* items = node->Args(DISPLAY_ITEMS);
  bool screen = false;
  // One screen item is enough: a DISPLAY of A, B and screen item S is split whole, but A and B
  // alone stay together.
  for (int i = 0; i < items->arg_no && !screen; ++i) screen = IsScreenItem(items->Args(i));
  if (!screen) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  SplitStatementWithItemListToListOfStatements(node, DISPLAY_ITEMS);
  return 0;
}

unsigned char XfmSplitStatementsWithItemList::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != stmt_oper || !Splittable(node, list_arg_no)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  SplitStatementWithItemListToListOfStatements(node, list_arg_no);
  return 0;
}
