// After each reduction: the source tokens of the reduced symbols go into the
// new node (in front of the slot of the symbol they came with), one level
// deeper, or on up the stack when the rule built no node.
#include <iostream>

#include "vog/parser/parser.h"
#include "vog/grammar/actions/act_host.h"
#include "vog/tree/expr.h"

namespace {

// The slot of `node` that holds `child` (which stands in one slot only), or
// -1. Searched from the end: the child of a reduction is mostly the item just
// appended to a list, and a long list is not walked for it.
int SlotIndexOf(VogExpr* node, VogExpr* child) {
  for (int k = node->ArgNo() - 1; k >= 0; --k) {
    VogArgSlot* s = node->ArgSlots(k);
    if (s != nullptr && s->arg == child) return k;
  }
  return -1;
}

// The slot record of `node` (ordered slots only) whose child is `child`,
// looking one level deeper when it is not a direct child. Found through the
// child's parents, so that the cost does not grow with the node's size.
VogArgSlot* FindSlotFor(VogExpr* node, VogExpr* child, int* k_out, int* j_out) {
  int code = node->Oper();
  if (code < 1 || code > 1400) return nullptr;
  int ord = VogOperOrdArgNo(code, node->ArgNo());
  if (ord < 0 || ord > node->ArgNo()) ord = node->ArgNo();
  VogExpr* mid = child->parent;
  if (mid == nullptr) return nullptr;
  if (mid == node) {
    int k = SlotIndexOf(node, child);
    if (k < 0 || k >= ord) return nullptr;
    *k_out = k;
    *j_out = -1;
    return node->ArgSlots(k);
  }
  if (mid->parent != node) return nullptr;
  int k = SlotIndexOf(node, mid);
  int j = k >= 0 && k < ord ? SlotIndexOf(mid, child) : -1;
  if (j < 0) return nullptr;
  *k_out = k;
  *j_out = j;
  return mid->ArgSlots(j);
}

// Appends the cells of `from` to a list whose last cell is `tail` (null
// when the list is empty), keeping the tail. `known` is the last cell of
// `from` when the caller knows it, so that a long list travelling up the
// stack is not walked again at every reduction.
void AppendCells(VogTokenList& to, VogTokenCell*& tail, VogTokenList& from, VogTokenCell* known) {
  if (from.first == nullptr) return;
  if (tail == nullptr) {
    to.first = from.first;
  } else {
    tail->next = from.first;
  }
  VogTokenCell* c = known != nullptr ? known : from.first;
  while (c->next != nullptr) c = c->next;
  tail = c;
  from.first = nullptr;
}

}  // namespace

void VogParserImpl::RdcPosn(VogTokenList** out, VogTokenList** posns, VogExpr** values, int count, int,
                            int, VogTokenList*, VogExpr* result) {
  VogTokenList* list = NewCell();
  if (skip_rdc_posn) {
    skip_rdc_posn = 0;
    *out = list;
    return;
  }
  bool any = false;
  for (int i = 0; i < count; ++i)
    if (posns[i] != nullptr && !posns[i]->IsEmpty()) any = true;
  if (!any) {
    for (int i = 0; i < count; ++i) {
      ReleaseCell(posns[i]);
      posns[i] = nullptr;
    }
    *out = list;
    return;
  }
  VogExpr* node = VogCellNode(result);
  VogTokenCell* tail = nullptr;  // last cell of `list`
  for (int i = 0; i < count; ++i) {
    if (posns[i] != nullptr) {
      VogTokenCell* known = cells_.Tail(posns[i]);
      AppendCells(*list, tail, *posns[i], known);
      ReleaseCell(posns[i]);
      posns[i] = nullptr;
    }
    VogExpr* v = VogCellNode(values[i]);
    if (node == nullptr || v == nullptr || list->IsEmpty()) continue;
    int k = -1, j = -1;
    VogArgSlot* slot = FindSlotFor(node, v, &k, &j);
    if (slot == nullptr) continue;
    if (position_trace) {
      std::cout << "RdcPosn: " << VogOperName(node->Oper()) << " slot " << k;
      if (j >= 0) std::cout << "." << j;
      std::cout << " term " << i << ": ";
      list->Dump(std::cout);
      std::cout << std::endl;
    }
    slot->tokens.AppendList(*list);
    tail = nullptr;
  }
  if (node != nullptr && !list->IsEmpty()) {
    if (position_trace) {
      std::cout << "RdcPosn: " << VogOperName(node->Oper()) << " tail: ";
      list->Dump(std::cout);
      std::cout << std::endl;
    }
    node->tail.AppendList(*list);
    tail = nullptr;
  }
  if (tail != nullptr && list->first != nullptr) cells_.SetTail(list, tail);
  *out = list;
}
