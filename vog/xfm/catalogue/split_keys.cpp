/*
 * Rewrites split record keys and locking clauses into forms built from other clause nodes. For
 * split keys, a use is expanded by following its link to the definition and copying the components
 * found there, whereas the definition itself is later replaced by an unnamed key. The expansion
 * therefore has to run while the definitions still exist. The locking transformation is
 * independent of these two and picks its action by node type.
 */
#include "vog/xfm/catalogue/split_keys.h"

#include "vog/tree/expr_oper.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"
#include "vog/util/edit.h"

unsigned char XfmSplitKeyToSplitKeyComponentList::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != NAMED_OBJ_USE) return 'A';
  VogExpr* list = node->parent;
  if (!list || list->oper != FCX_REC_KEY_COMP_LIST || !list->parent || list->parent->oper != REC_KEY_USE) return 'A';
  VogLink* link = node->Link();
  VogExpr* def = link ? link->target : nullptr;
  // The link leads to the key's name; the name's parent is the definition that holds the
  // components.
  if (!def || def->oper == NULL_NODE || !def->parent || def->parent->oper != FCX_SPLIT_REC_KEY) return 'A';
  VogExpr* key = def->parent;
  if (XfmSlotEmpty(key, FCX_SPLIT_REC_KEY__COMPS)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  VogExpr* comps = key->Args(FCX_SPLIT_REC_KEY__COMPS);
  for (int i = 0; i < comps->arg_no; ++i) {
    VogExpr* c = comps->Args(i);
    if (!c) continue;
    // The components are cloned because the definition keeps its own and other uses may need them
    // too. The copy's source data is reset, since it now stands in another place.
    VogExpr* copy = ResetFromSrcWalker(c->Clone());
    // Inserting before the old use keeps the order: with components A and B, a list of K becomes A
    // K, then A B K.
    InsertBefore(node, copy);
  }
  // The old use goes last because it marks the insertion point.
  RemoveAndDestroyForever(node);
  return 0;
}

unsigned char XfmDeleteSplitKeyDefinition::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != FCX_SPLIT_REC_KEY) return 'A';
  WillTransform(this, 1);
  if (!apply) return 0;
  VogExpr* list = new VogExprOper(FCX_REC_KEY_COMP_LIST);
  VogExpr* unnamed = new VogExprOper(FCX_COMP_REC_KEY, list);
  if (!XfmSlotEmpty(node, FCX_SPLIT_REC_KEY__COMPS)) {
    VogExpr* comps = node->Args(FCX_SPLIT_REC_KEY__COMPS);
    // Each pass takes slot 0 out, so the rest move down and the index stays 0. The components are
    // moved, not cloned, as the old definition is destroyed below.
    while (comps->arg_no > 0) {
      VogExpr* item = comps->Args(0);
      // An empty slot has no node to detach and must be removed by index, or the loop would never
      // end.
      if (item) item = item->DelThis();
      else delete comps->DelArg(0, 1, 0);
      if (item) list->AddArg(ResetFromSrcWalker(item));
    }
  }
  ReplaceAndDestroyForever(node, unnamed);
  return 0;
}

namespace {

bool Holds(VogExpr* node, int slot, VogOper op) { return !XfmSlotEmpty(node, slot) && node->Args(slot)->oper == op; }

}  // namespace

unsigned char XfmMSStyleLockingClauseToTheCorrespondingFSCLockModeClause::ApplyOnce(VogExpr* node, int apply,
                                                                                   VogTokenList*, VogExpr**) {
  if (!node || node->oper == NULL_NODE) return 'A';
  switch (node->oper) {
    case FCX_LOCK_MODE_IS:
      WillTransform(this, 0);
      if (!apply) return 0;
      // Printed from the templates; the walk goes on into the mode below.
      ResetFromSrcWalker(node);
      return 'A';
    case FCX_LOCK_MODE_WITH: {
      // A clause that already has a qualifier is left as written.
      if (!XfmSlotEmpty(node, FCX_LOCK_MODE_WITH__PART2)) return 'A';
      VogOper qualifier;
      // Manual mode gets the multiple-record qualifier and automatic mode the single-record one;
      // with neither, no qualifier is chosen.
      if (Holds(node, FCX_LOCK_MODE_WITH__PART1, FCX_MANUAL))
        qualifier = FCX_LOCK_ON_MULT_RECS;
      else if (Holds(node, FCX_LOCK_MODE_WITH__PART1, FCX_AUTOMATIC))
        qualifier = FCX_LOCK_ON_RECORD;
      else
        return 'A';
      WillTransform(this, 0);
      if (!apply) return 0;
      node->SetArg(FCX_LOCK_MODE_WITH__PART2, new VogExprOper(qualifier));
      return 0;
    }
    case EX_OPEN_LOCKING: {
      VogExpr* clause = node->parent;
      if (!clause || clause->oper != EX_OPEN_CLAUSE) return 'A';
      WillTransform(this, 0);
      if (!apply) return 0;
      // Only exclusive locking is carried over to the files.
      if (Holds(node, EX_OPEN_LOCKING__MODE, FCX_EXCLUSIVE) && !XfmSlotEmpty(clause, OPEN_CLS_FILE)) {
        ForAllListItems(clause->Args(OPEN_CLS_FILE), [](VogExpr* file) {
          // A file that already has options keeps them unchanged.
          if (file && file->oper == EX_OPEN_FILE_NAME && XfmSlotEmpty(file, OPEN_FILE_OPTS))
            file->SetArg(OPEN_FILE_OPTS, new VogExprOper(IOCX_WITH_LOCK));
        });
      }
      // The locking phrase is dropped for every mode, so this stands outside the test above.
      RemoveAndDestroyForever(node);
      return 0;
    }
    default:
      return 'A';
  }
}
