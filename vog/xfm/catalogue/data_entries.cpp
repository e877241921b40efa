/*
 * Adjusts data-description entries: the level numbers of an item's direct subordinates, and VALUE
 * clauses that are taken out or added depending on the section. Each rule inspects the node and
 * its surroundings, answers 'A' when it does not apply, and reports through WillTransform before
 * it changes anything. The level rule works from the parent item, the VALUE rules from the clause
 * or the entry itself. Nodes that are replaced or removed are freed on the spot.
 */
#include "vog/xfm/catalogue/data_entries.h"

#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/walk.h"
#include "vog/xfm/state.h"

namespace {

// The level number of a DECL_DD node's entry, or -1.
int64_t LevelOf(VogExpr* dd) {
  if (!dd || dd->oper != DECL_DD || XfmSlotEmpty(dd, DDH_ENTRY)) return -1;
  VogExpr* entry = dd->Args(DDH_ENTRY);
  if (entry->oper != DECL_DD_ENTRY || XfmSlotEmpty(entry, DD_LEVEL)) return -1;
  VogExpr* level = entry->Args(DD_LEVEL);
  return level->oper == INT_NUM_CONST ? level->IntValue() : -1;
}

// Levels 66, 77 and 88 have special meanings in COBOL and fall outside this range, as does the -1
// of LevelOf, so such entries neither influence the common level nor get renumbered.
bool Subordinate(int64_t level) { return level >= 1 && level <= 49; }

}  // namespace

// ---- NormalizeDataItemLevelNumbers ----

unsigned char XfmNormalizeDataItemLevelNumbers::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != DECL_DD || XfmSlotEmpty(node, DDH_ARGS)) return 'A';
  VogExpr* subs = node->Args(DDH_ARGS);
  int64_t parent_level = LevelOf(node);
  // 100 lies above every subordinate level, so the first one found replaces it; if none is found,
  // nothing differs and the answer is 'A'.
  int64_t common = 100;
  for (int i = 0; i < subs->arg_no; ++i) {
    int64_t l = LevelOf(subs->Args(i));
    if (Subordinate(l) && l < common) common = l;
  }
  // Subordinates must be numbered higher than their parent. Under a parent at 5, levels 10, 12 and
  // 10 give 10, and only the 12 changes; under a parent at 10, a lowest level of 10 gives 11.
  if (parent_level >= common) common = parent_level + 1;
  bool differs = false;
  for (int i = 0; i < subs->arg_no && !differs; ++i) {
    int64_t l = LevelOf(subs->Args(i));
    differs = Subordinate(l) && l != common;
  }
  if (!differs) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  for (int i = 0; i < subs->arg_no; ++i) {
    VogExpr* dd = subs->Args(i);
    int64_t l = LevelOf(dd);
    if (!Subordinate(l) || l == common) continue;
    // A level within range means that LevelOf has already found both slots filled, so they are
    // used here without another test. Deeper subordinates keep their levels until the rule is
    // called on their own parent.
    VogExpr* old = dd->Args(DDH_ENTRY)->Args(DD_LEVEL);
    // The constant carries both text and value: a common level of 5 is written as "05".
    delete old->ReplThis(new VogIntNumConst(VStringPrintf("%02d", static_cast<int>(common)), common));
  }
  return 0;
}

// ---- RemoveValueClauseFromDataDeclsInFileLinkageSections ----

unsigned char XfmRemoveValueClauseFromDataDeclsInFileLinkageSections::ApplyOnce(VogExpr* node, int apply,
                                                                                VogTokenList*, VogExpr**) {
  if (!node || node->oper != DX_VALUE) return 'A';
  VogExpr* entry = node->parent;
  if (!entry || entry->oper != DECL_DD_ENTRY || XfmSlotEmpty(entry, DD_LEVEL)) return 'A';
  if (!VogIsInsideOper(entry, SECTION_LINKAGE, nullptr) && !VogIsInsideOper(entry, SECTION_FILE, nullptr))
    return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  delete node->DelThis();
  return 0;
}

// ---- AddInitialValuesToDataEntryWithNoValue ----

namespace {

// The initial value that suits a category, or null for the categories that
// get none.
VogExpr* InitialValueFor(VogOper category) {
  switch (category) {
    case PIC_NUM:
      return new VogExprOper(FIG_ZERO);
    case DCAT_POINTER:
    case DCAT_PROC_POINTER:
      return new VogExprOper(FIG_NULL);
    case PIC_INT_FLOAT:
    case PIC_EXT_FLOAT:
      return new VogRealNumConst(VString("0.0"));
    case PIC_ALPHA:
    case PIC_ALPHA_NUM:
    case PIC_ALPHA_NUM_EDITED:
    case PIC_NUM_EDITED:
      return new VogExprOper(FIG_LOW_VALUE);
    default:
      return nullptr;
  }
}

// This range test relies on the order of the enumerators, so a category inserted between these two
// becomes eligible as well.
bool HasCategoryWithValue(VogOper c) { return c >= DCAT_POINTER && c <= PIC_EXT_FLOAT; }

// The entry, or a group it lies in, redefines or renames.
bool InRedefinition(VogExpr* entry) {
  // The climb passes the entry's own DECL_DD first and then those of its groups. For an item C in
  // a group B that redefines A, the match comes at B. A VALUE there would initialise storage that
  // already belongs to another item.
  for (VogExpr* n = entry; n && n->oper != DIVISION_DATA; n = n->parent) {
    if (n->oper != DECL_DD || XfmSlotEmpty(n, DDH_ENTRY)) continue;
    VogExpr* e = n->Args(DDH_ENTRY);
    if (e->oper == DECL_DD_ENTRY && (!XfmSlotEmpty(e, DD_REDEFINES) || !XfmSlotEmpty(e, DD_RENAMES))) return true;
  }
  return false;
}

}  // namespace

unsigned char XfmAddInitialValuesToDataEntryWithNoValue::ApplyOnce(VogExpr* node, int apply, VogTokenList*,
                                                                   VogExpr**) {
  if (!node || node->oper != DECL_DD_ENTRY || !VogIsInsideOper(node, SECTION_WORKING_STORAGE, nullptr)) return 'A';
  if (!XfmSlotEmpty(node, DD_VALUE) || XfmSlotEmpty(node, DD_CATEGORY)) return 'A';
  VogOper category = node->Args(DD_CATEGORY)->oper;
  if (!HasCategoryWithValue(category)) return 'A';
  if (InRedefinition(node)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // The category picks the constant: a numeric item gets ZERO, a pointer NULL and an alphanumeric
  // item LOW-VALUE.
  VogExpr* value = InitialValueFor(category);
  if (!value) return 'A';
  node->SetArg(DD_VALUE, new VogExprOper(DX_VALUE, value));
  VogExpr* dd = node->parent;
  // A condition-name below the item may be true from the start once the item has a defined value,
  // for instance one that tests for zero. The warning needs both VogConvWarn and a current message
  // list; the clause is added either way.
  if (dd && dd->oper == DECL_DD && VogFindOperInSubtree(dd, DECL_COND_ENTRY) && VogConvWarn &&
      VogCurTransMessages) {
    VogTxtPosn p = VogSrcPosnBegWalker(node);
    VogCurTransMessages->AddMessage(MSG_WARN, &p,
                                    VString("Initial VALUE clause is added to data entry with subordinate "
                                            "condition-name. Conversion may change program behavior."));
  }
  return 0;
}
