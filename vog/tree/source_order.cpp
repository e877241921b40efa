#include "vog/tree/source_order.h"

#include <climits>
#include <cstdint>

#include "vog/ops/oper.h"
#include "vog/tree/expr.h"
#include "vog/tree/expr_oper.h"

namespace {

// Clauses without a source order go after every numbered one.
int OrderKey(const VogSlotItem& item) {
  int w = item.slot->src_order;
  return w < 0 ? INT_MAX : w;
}

}  // namespace

int VogExpr::SourceOrder(std::vector<VogSlotItem>& items, VString& err) {
  items.clear();
  const int n = arg_no;
  if (n <= 0) return 0;
  int fixed = VogOperOrdArgNo(oper, n);
  if (fixed < 0 || fixed > n) fixed = n;

  // Only operation nodes have slots; this runs for every node of every
  // parse, so the slots are read directly rather than through the checked
  // virtual accessor.
  static_cast<VogExprOper*>(this)->CloseGap();
  VogArgSlot** slots = static_cast<VogExprOper*>(this)->slots;

  const std::uint64_t hidden = VogOperHiddenMask(oper);

  // Collect: the fixed slots one by one, a list past them one item per element.
  int fixed_items = 0;
  for (int k = 0; k < n; ++k) {
    if (k < 64 && ((hidden >> k) & 1) != 0) continue;
    VogArgSlot* s = slots[k];
    if (s == nullptr) continue;
    VogExpr* c = s->arg;
    // A symbol table is a list but no clause: it holds no source text.
    if (k >= fixed && c != nullptr && c->arg_no > 0 && VogOperIsList(c->oper) && c->oper != SYMBOL_TABLE_ELT_LIST) {
      static_cast<VogExprOper*>(c)->CloseGap();
      VogArgSlot** elts = static_cast<VogExprOper*>(c)->slots;
      for (int i = 0; i < c->arg_no; ++i) {
        VogArgSlot* e = elts[i];
        if (e != nullptr) items.push_back(i == 0 ? VogSlotItem{e, this, k} : VogSlotItem{e, c, i});
      }
    } else {
      // An empty list stands for itself, so that tokens in front of it are
      // still printed.
      items.push_back({s, this, k});
      if (k < fixed) ++fixed_items;
    }
  }

  int rc = 0;
  int expected = 0;
  for (int i = 0; i < fixed_items; ++i) {
    const VogSlotItem& it = items[i];
    int w = it.slot->src_order;
    if (w == -1) continue;
    if (w == expected) {
      ++expected;
    } else {
      if (err.IsEmpty())
        err = VStringPrintf("SourcePrint: bad order of fixed clauses in %s: clause '%s' has index %d instead of %d",
                            VogOperName(oper), VogOperArgName(oper, it.index).CStr(), w, expected);
      rc = VOG_SOURCE_ORDER_BAD;
    }
  }

  // The rest by their order words, stably, unnumbered ones last. The slots
  // are nearly always in order already, so an insertion sort costs a scan.
  const int count = static_cast<int>(items.size());
  for (int i = fixed_items + 1; i < count; ++i) {
    VogSlotItem moving = items[i];
    int key = OrderKey(moving);
    int j = i;
    while (j > fixed_items && OrderKey(items[j - 1]) > key) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = moving;
  }

  // A word below the ones already used, or used twice, has no place of its
  // own in the source; such a clause keeps its place by number (next to its
  // twin), because dropping it would drop its text from the printed program.
  int unplaced = 0;
  int last = expected - 1;
  for (int i = fixed_items; i < count; ++i) {
    int w = items[i].slot->src_order;
    if (w < 0) break;
    if (w > last) {
      last = w;
    } else {
      ++unplaced;
    }
  }
  if (unplaced > 0) {
    if (err.IsEmpty()) err = VStringPrintf("SourcePrint: all_arg_no (%d) != ord_arg_no (%d)", count, count - unplaced);
    rc = VOG_SOURCE_ORDER_BAD;
  }
  return rc;
}
