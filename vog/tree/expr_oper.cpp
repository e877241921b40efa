// VogExprOper: slot table and every slot operation.
#include "vog/tree/expr_oper.h"

#include <cstring>
#include <iomanip>
#include <iostream>
#include <typeinfo>

#include "lbase/tic.h"
#include "vog/tree/glue.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/print_hook.h"
#include "vog/tree/tic.h"
#include "vog/tree/walk.h"

static inline void CallHook(int kind, VogExpr* node, VogExpr* child, int slot) {
  if (VogExpr::change_hook) VogExpr::change_hook(kind, node, child, slot, EmptyVString);
}

static void ReportF(VogExpr* node, const char* where, const VString& text) {
  VogExpr::Report(node, MSG_SEVERE, where, text.CStr());
}

// The most slots a node holds: far beyond any program, it keeps the index
// and the doubling of the table within an int.
constexpr int kMaxSlots = 1 << 30;

// Slot tables come from the tree pool; a table is given back with its room.
static VogArgSlot** NewSlotTable(int64_t cap) {
  return static_cast<VogArgSlot**>(VogPoolAlloc(sizeof(VogArgSlot*) * static_cast<size_t>(cap)));
}

static void FreeSlotTable(VogArgSlot** t, int32_t cap) {
  if (t) VogPoolFree(t, sizeof(VogArgSlot*) * static_cast<size_t>(cap));
}

void VogExprOper::MakeSlots(int n) {
  arg_no = n;
  slot_cap = n;
  slots = n > 0 ? NewSlotTable(n) : nullptr;
  for (int i = 0; i < n; ++i) slots[i] = new VogArgSlot();
}

// Makes room for need slots. The table grows by half its size at least, so
// that n appends or sorted inserts copy O(n) pointers in all, not O(n*n).
void VogExprOper::GrowSlots(int need) {
  if (need <= slot_cap) return;
  CloseGap();
  int64_t cap = static_cast<int64_t>(slot_cap) + slot_cap / 2;
  if (cap < need) cap = need;
  if (cap < 4) cap = 4;
  if (cap > kMaxSlots) cap = kMaxSlots;
  VogArgSlot** t = NewSlotTable(cap);
  if (arg_no > 0) std::memcpy(t, slots, sizeof(VogArgSlot*) * static_cast<size_t>(arg_no));
  FreeSlotTable(slots, slot_cap);
  slots = t;
  slot_cap = static_cast<int32_t>(cap);
}

// Moves n slot pointers from `from` to `to` and clears the ones left behind,
// so that the free room never holds a stale copy of a slot.
static void MoveSlots(VogArgSlot** to, VogArgSlot** from, int n) {
  if (n <= 0 || to == from) return;
  std::memmove(to, from, sizeof(VogArgSlot*) * static_cast<size_t>(n));
  VogArgSlot** left = to < from ? (from > to + n ? from : to + n) : from;
  VogArgSlot** left_end = to < from ? from + n : (to < from + n ? to : from + n);
  if (left < left_end) std::memset(left, 0, sizeof(VogArgSlot*) * static_cast<size_t>(left_end - left));
}

void VogExprOper::MoveGapToEnd() {
  int free = slot_cap - arg_no;
  if (free > 0 && gap_at < arg_no) MoveSlots(slots + gap_at, slots + gap_at + free, arg_no - gap_at);
  gap_at = kNoGap;
}

VogExprOper::VogExprOper(VogOper code) : VogExpr(code) {
  int n = VogOperIsList(code) ? 0 : VogOperArgNo(code);
  if (n < 0) n = 0;
  MakeSlots(n);
  for (int i = 0; i < n; ++i) SetArg(i, static_cast<VogExpr*>(nullptr), -1, 0);
}

void VogExprOper::InitKids(VogExpr* const* kids, int n) {
  MakeSlots(n);
  if (!VogOperIsList(oper) && VogOperArgNo(oper) != n) {
    ReportF(this, "VogExprOper::VogExprOper", VStringPrintf("bad arg_no, must be %d", VogOperArgNo(oper)));
  }
  for (int i = 0; i < n; ++i) SetArg(i, kids[i], -1, 0);
}

VogExprOper::VogExprOper(VogOper c, VogExpr* a1) : VogExpr(c) {
  VogExpr* k[] = {a1};
  InitKids(k, 1);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2) : VogExpr(c) {
  VogExpr* k[] = {a1, a2};
  InitKids(k, 2);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3) : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3};
  InitKids(k, 3);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4) : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4};
  InitKids(k, 4);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5)
    : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4, a5};
  InitKids(k, 5);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5,
                         VogExpr* a6)
    : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4, a5, a6};
  InitKids(k, 6);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5,
                         VogExpr* a6, VogExpr* a7)
    : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4, a5, a6, a7};
  InitKids(k, 7);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5,
                         VogExpr* a6, VogExpr* a7, VogExpr* a8)
    : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4, a5, a6, a7, a8};
  InitKids(k, 8);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5,
                         VogExpr* a6, VogExpr* a7, VogExpr* a8, VogExpr* a9)
    : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
  InitKids(k, 9);
}
VogExprOper::VogExprOper(VogOper c, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5,
                         VogExpr* a6, VogExpr* a7, VogExpr* a8, VogExpr* a9, VogExpr* a10)
    : VogExpr(c) {
  VogExpr* k[] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  InitKids(k, 10);
}

VogExprOper::VogExprOper(VogOper code, VogExpr** kids, int count) : VogExpr(code) {
  if (count < 0 || count > kMaxSlots) {
    VString msg = VStringPrintf("VogExprOper::VogExprOper: slot count %d outside 0..%d", count, kMaxSlots);
    VogTxtPosn pos{};
    error_callback(MSG_TERMINAL, &pos, &msg);
    count = 0;  // only reached when the callback does not end the run
  }
  MakeSlots(count);
  if (!VogOperIsList(oper) && VogOperArgNo(oper) != count) {
    ReportF(this, "VogExprOper::VogExprOper", VStringPrintf("bad arg_no, must be %d", VogOperArgNo(oper)));
  }
  if (kids)
    for (int i = 0; i < count; ++i) SetArgNoDel(i, kids[i]);
}

VogExprOper::VogExprOper(const VogExprOper& o) : VogExpr(o) {
  subdiv_no = o.subdiv_no;
  saved_col = 0;
  if (o.subdivs && o.subdiv_no) {
    subdivs = new int16_t[o.subdiv_no];
    std::memcpy(subdivs, o.subdivs, sizeof(int16_t) * o.subdiv_no);
  } else {
    subdiv_no = 0;
  }
  MakeSlots(o.arg_no);
  for (int i = 0; i < arg_no; ++i) {
    VogArgSlot* src = o.Slot(i);
    if (!src) continue;
    slots[i]->tokens.CopyFrom(src->tokens);
    slots[i]->state = src->state;
    slots[i]->src_order = src->src_order;
    SetArgNoDel(i, src->arg ? src->arg->Clone() : nullptr);
  }
}

VogExpr* VogExprOper::Clone() const { return new VogExprOper(*this); }

namespace {

// Deletions of operation nodes nested inside one another: a node deletes its
// children in its destructor. Up to kDeleteNesting levels they nest as usual;
// the children of a node deeper than that wait in a chain, linked through
// their parent field (free once their slot has let go of them), and the
// outermost deletion deletes the chain. So no depth of tree can exhaust the
// stack, and a shallow tree pays one count per node.
constexpr int kDeleteNesting = 32;
int delete_nesting = 0;
VogExpr* delete_waiting = nullptr;

}  // namespace

VogExpr** VogExprOper::watched_cells[VogExprOper::kWatchedCells] = {};
int VogExprOper::watched_in_use = 0;

void VogExprOper::MarkWatched(VogExpr* node) {
  if (node == nullptr) return;
  // Most are plain operation nodes: told apart without a cast's search.
  if (typeid(*node) == typeid(VogExprOper)) {
    static_cast<VogExprOper*>(node)->watched = true;
  } else if (VogExprOper* op = dynamic_cast<VogExprOper*>(node)) {
    op->watched = true;
  }
}

// Called at the deepest nesting: the children wait in the chain.
[[gnu::noinline]] static void PutChildrenInWaiting(VogArgSlot** table, int n) {
  for (int i = 0; i < n; ++i) {
    VogArgSlot* s = table[i];
    if (s == nullptr || s->arg == nullptr) continue;
    s->arg->parent = delete_waiting;
    delete_waiting = s->arg;
    s->arg = nullptr;
  }
}

// Called by the outermost deletion: the waiting nodes are deleted one after
// the other; deleting one may add more to the chain, never start a second
// drain.
[[gnu::noinline]] static void DeleteWaiting() {
  delete_nesting = 1;
  while (delete_waiting != nullptr) {
    VogExpr* next = delete_waiting;
    delete_waiting = next->parent;
    next->parent = nullptr;
    delete next;
  }
  delete_nesting = 0;
}

VogExprOper::~VogExprOper() {
  if (watched)
    for (int i = 0; i < watched_in_use; ++i)
      if (*watched_cells[i] == this) *watched_cells[i] = nullptr;
  delete[] subdivs;
  subdivs = nullptr;
  CloseGap();
  // Nothing adds or takes slots of a node being deleted: the table and its
  // length are read once.
  VogArgSlot** const table = slots;
  const int n = arg_no;
  const int nesting = delete_nesting;
  if (nesting >= kDeleteNesting) PutChildrenInWaiting(table, n);
  delete_nesting = nesting + 1;
  for (int i = 0; i < n; ++i) {
    delete table[i];  // clears the child's parent before deleting it
    table[i] = nullptr;
  }
  // Every deletion inside this one has left the count as it found it.
  delete_nesting = nesting;
  if (nesting == 0 && delete_waiting != nullptr) DeleteWaiting();
  FreeSlotTable(slots, slot_cap);
  slots = nullptr;
  slot_cap = 0;
  arg_no = 0;
}

// The reports of the index accessors, kept out of line so that the accessors
// themselves need no stack frame.
[[gnu::cold, gnu::noinline]] static void ReportIndex(VogExpr* node, const char* what, int ix) {
  ReportF(node, "VogExprOper::Args", VStringPrintf(what, ix));
}

VogExpr* VogExprOper::Args(int ix) {
  // Every walk comes through here: the common case (a slot with a child) first.
  if (static_cast<uint32_t>(ix) < static_cast<uint32_t>(arg_no)) {
    VogArgSlot* s = Slot(ix);
    VogExpr* a = s ? s->arg : nullptr;
    if (a || !null_slots || null_arg_guard) return a;
    null_arg_guard = 1;
    ReportIndex(this, "arg #%d is NULL.", ix);
    null_arg_guard = 0;
    return nullptr;
  }
  ReportIndex(this, "arg #%d is not available.", ix);
  return nullptr;
}

VogArgSlot* VogExprOper::ArgSlots(int ix) {
  if (static_cast<uint32_t>(ix) < static_cast<uint32_t>(arg_no)) return Slot(ix);
  ReportIndex(this, "arg #%d is not available.", ix);
  return nullptr;
}

int VogExprOper::FindArg(const VogExpr* node) {
  for (int i = 0; i < arg_no; ++i)
    if (Args(i) == node) return i;
  return -1;
}

void VogExprOper::DetachForStore(VogExpr* child) {
  if (!child || !child->parent) return;
  VogExpr* old = child->parent;
  int j = -1;
  for (int i = 0; i < old->arg_no; ++i) {
    VogArgSlot* s = old->ArgSlots(i);
    if (s && s->arg == child) {
      j = i;
      break;
    }
  }
  // The node leaves its old slot (which stays, empty) before it is stored here,
  // so that one node never stands in two slots.
  if (j >= 0)
    old->DelArg(j, 0, 0);
  else
    child->parent = nullptr;
}

void VogExprOper::SetArg(int ix, VogExpr* child, int src_order, int state) {
  if (child && child->parent)
    ReportF(this, "VogExprOper::SetArg",
            VStringPrintf("attaching node %s that has non-null parent.", VogOperName(child->oper)));
  if (BadIndex(ix)) {
    ReportF(this, "VogExprOper::SetArg", VStringPrintf("arg #%d is not available.", ix));
    return;
  }
  DetachForStore(child);
  VogArgSlot*& cell = Slot(ix);
  if (!cell) cell = new VogArgSlot();
  VogExpr* old = DelArg(ix, 0, 0);
  if (old) delete old;
  if (!child && null_slots) child = new VogNullNode();
  CallHook(1, this, child, ix);
  VogArgSlot* s = Slot(ix);
  s->arg = child;
  if (child) child->parent = this;
  if (src_order >= 0) s->src_order = static_cast<int16_t>(src_order);
  if (state != 0) s->state = static_cast<int16_t>(state);
}

void VogExprOper::SetArgNoDel(int ix, VogExpr* child) {
  if (child && child->parent)
    ReportF(this, "VogExprOper::SetArgNoDel",
            VStringPrintf("attaching node %s that has non-null parent.", VogOperName(child->oper)));
  if (BadIndex(ix)) {
    ReportF(this, "VogExprOper::SetArgNoDel", VStringPrintf("arg #%d is not available.", ix));
    return;
  }
  DetachForStore(child);
  VogArgSlot*& cell = Slot(ix);
  if (!cell) cell = new VogArgSlot();
  if (!child && null_slots) child = new VogNullNode();
  CallHook(1, this, child, ix);
  Slot(ix)->arg = child;
  if (child) child->parent = this;
}

void VogExprOper::SetArg(int ix, VogArgSlot* rec) {
  VogExpr* child = rec ? rec->arg : nullptr;
  if (child && child->parent)
    ReportF(this, "VogExprOper::SetArg",
            VStringPrintf("attaching node %s that has non-null parent.", VogOperName(child->oper)));
  if (BadIndex(ix) || !rec) {
    ReportF(this, "VogExprOper::SetArg", VStringPrintf("arg #%d is not available.", ix));
    return;
  }
  DetachForStore(child);
  VogArgSlot* old = Slot(ix);
  CallHook(2, this, old ? old->arg : nullptr, ix);
  if (!rec->arg && null_slots) rec->arg = new VogNullNode();
  CallHook(1, this, rec->arg, ix);
  delete old;
  Slot(ix) = rec;
  if (rec->arg) rec->arg->parent = this;
}

void VogExprOper::SetArgToList(int ix, VogOper list_code, VogExpr* node) {
  if (BadIndex(ix)) {
    ReportF(this, "VogExprOper::DelArg", VStringPrintf("arg #%d is not available.", ix));
    return;
  }
  VogExpr* old = DelArg(ix, 0, 1);
  VogExpr* res = VogListExpr(list_code, old, node);
  SetArg(ix, res, -1, 0);
}

void VogExprOper::AddArg(VogExpr* child) { InsArg(child, arg_no); }

void VogExprOper::InsArg(VogExpr* child, int pos) {
  if (pos < 0 || pos > arg_no) {
    ReportF(this, "VogExprOper::InsArg", VStringPrintf("arg #%d is not available.", pos));
    return;
  }
  if (arg_no >= kMaxSlots) {
    VString msg = VStringPrintf("VogExprOper::InsArg: node %s already has %d slots", VogOperName(oper), kMaxSlots);
    VogTxtPosn p = VogSrcPosnBegWalker(this);
    error_callback(MSG_TERMINAL, &p, &msg);
    return;
  }
  CallHook(3, this, nullptr, pos);
  GrowSlots(arg_no + 1);
  // Bring the free room to pos: only the slots between it and pos move.
  const int free = slot_cap - arg_no;
  const int at = gap_at < arg_no ? gap_at : arg_no;
  if (pos < at)
    MoveSlots(slots + pos + free, slots + pos, at - pos);
  else if (pos > at)
    MoveSlots(slots + at, slots + at + free, pos - at);
  slots[pos] = new VogArgSlot();
  ++arg_no;
  gap_at = pos + 1 < arg_no ? pos + 1 : kNoGap;
  SetArgNoDel(pos, child);
}

void VogExprOper::InsSibBefore(VogExpr* node) {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  if (i < 0) {
    Report(this, MSG_SEVERE, "VogExprOper::InsSibBefore", "no parent");
    return;
  }
  p->InsArg(node, i);
}

void VogExprOper::InsSibAfter(VogExpr* node) {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  if (i < 0) {
    Report(this, MSG_SEVERE, "VogExprOper::InsSibAfter", "no parent");
    return;
  }
  p->InsArg(node, i + 1);
}

VogExpr* VogExprOper::DelArg(int ix, int mode, int fill) {
  if (BadIndex(ix)) {
    ReportF(this, "VogExprOper::DelArg", VStringPrintf("arg #%d is not available.", ix));
    return nullptr;
  }
  bool remove = mode < 0 ? VogOperIsList(oper) != 0 : mode > 0;
  VogArgSlot* s = Slot(ix);
  VogExpr* child = s ? s->arg : nullptr;
  CallHook(2, this, child, ix);
  if (remove) {
    CallHook(4, this, nullptr, ix);
    if (s) {
      s->arg = nullptr;
      delete s;
    }
    CloseGap();
    std::memmove(slots + ix, slots + ix + 1, sizeof(VogArgSlot*) * static_cast<size_t>(arg_no - ix - 1));
    slots[arg_no - 1] = nullptr;
    --arg_no;
  } else if (s) {
    s->arg = nullptr;
    if (fill && null_slots) {
      VogExpr* n = new VogNullNode();
      n->parent = this;
      s->arg = n;
    }
  }
  if (child) child->parent = nullptr;
  return child;
}

VogArgSlot* VogExprOper::DelArgSlot(int ix, int mode, int fill) {
  if (BadIndex(ix)) {
    ReportF(this, "VogExprOper::DelArgSlot", VStringPrintf("arg #%d is not available.", ix));
    return nullptr;
  }
  bool remove = mode < 0 ? VogOperIsList(oper) != 0 : mode > 0;
  VogArgSlot* rec = Slot(ix);
  if (remove) {
    CloseGap();
    std::memmove(slots + ix, slots + ix + 1, sizeof(VogArgSlot*) * static_cast<size_t>(arg_no - ix - 1));
    slots[arg_no - 1] = nullptr;
    --arg_no;
  } else if (fill) {
    Slot(ix) = new VogArgSlot();
    if (null_slots) {
      VogExpr* n = new VogNullNode();
      n->parent = this;
      Slot(ix)->arg = n;
    }
  } else {
    Slot(ix) = nullptr;
  }
  if (rec && rec->arg) rec->arg->parent = nullptr;
  return rec;
}

void VogExprOper::SetOper(VogOper code, int reset, int shrink) {
  const char* where = "VogExprOper::SetOper";
  if ((VogOperIsList(code) != 0) != (VogOperIsList(oper) != 0))
    ReportF(this, where,
            VStringPrintf("setting to %s: changing the List/Positional kind of oper", VogOperName(code)));
  if (!VogOperIsList(code)) {
    int want = VogOperArgNo(code);
    if (want != arg_no) {
      if (!shrink || want < 0) {
        ReportF(this, where,
                VStringPrintf("setting oper to %s: new arg_no %d is not equal to old arg_no", VogOperName(code),
                              want));
      } else if (want > arg_no) {
        ReportF(this, where, VString("Growing nodes not allowed"));
      } else {
        CloseGap();
        int old_no = arg_no;
        for (int i = want; i < old_no; ++i) {
          VogArgSlot* s = Slot(i);
          if (s && s->arg && s->arg->oper != NULL_NODE)
            ReportF(this, where,
                    VStringPrintf("shrinking oper to %s: arg #%d is not NULL", VogOperName(code), i));
          VogArgSlot* rec = DelArgSlot(i, 0, 0);
          delete rec;  // its child and tokens go with it
        }
        arg_no = want;
      }
    }
  }
  oper = code;
  if (reset) ResetFromSrcWalker(this);
}

// ---- TIC form ----

int VogExprOper::PrettyPrintOper(int measure, int break_request) {
  return VogTreePrintHooks.oper(this, measure, break_request);
}

void VogExprOper::PutTicSlots(std::ostream& os) {
  if (!VogOperIsList(oper) && VogOperArgNo(oper) != arg_no) {
    VString msg = VStringPrintf("VogExprOper: oper %s: BAD number of children %d, must be %d", VogOperName(oper),
                                static_cast<int>(arg_no), VogOperArgNo(oper));
    VogTxtPosn p = VogSrcPosnBegWalker(this);
    error_callback(MSG_SEVERE, &p, &msg);
  }
  for (int i = 0; i < arg_no; ++i) {
    VogArgSlot* s = Slot(i);
    int st = s ? s->state : 0, so = s ? s->src_order : -1;
    os << st << ':' << so << ':';
    if (s)
      s->tokens.PutTic(os);
    else
      os << '#';
    if (s && s->arg) {
      os << '1';
      s->arg->PutTic(os);
    } else {
      os << '0';
    }
  }
}

void VogExprOper::PutTic(std::ostream& os) {
  VogExpr::PutTic(os);
  PutTicSlots(os);
}

// Reads slot i (which exists) and its child.
int VogExprOper::GetTicSlot(std::istream& is, int i, VString& err) {
  if (!Slot(i)) Slot(i) = new VogArgSlot();
  int v = 0;
  int r = GetTicIntNo(is, &v, 0, ':', err);
  if (r) return r;
  Slot(i)->state = static_cast<int16_t>(v);
  r = GetTicIntNo(is, &v, 1, ':', err);
  if (r) return r;
  Slot(i)->src_order = static_cast<int16_t>(v);
  r = Slot(i)->tokens.GetTic(is, err);
  if (r) return r;
  int c = is.get();
  VogExpr* child = nullptr;
  if (c == '1') {
    r = VogExpr::GetTicOp(is, &child, err);
    if (r) return r;
  } else if (c != '0') {
    err = VStringPrintf("VogExprOper::GetTic: bad arg code '%c'", c == EOF ? '?' : static_cast<char>(c));
    return '<';
  }
  SetArg(i, child, -1, 0);
  return 0;
}

int VogExprOper::GetTicSlots(std::istream& is, VString& err) {
  for (int i = 0; i < arg_no; ++i) {
    int r = GetTicSlot(is, i, err);
    if (r) return r;
  }
  return 0;
}

int VogExprOper::GetTic(std::istream& is, VString& err) {
  int r = VogExpr::GetTic(is, err);
  if (r) return r;
  return GetTicSlots(is, err);
}

int VogExprOper::GetTicList(std::istream& is, int count, VString& err) {
  int r = VogExpr::GetTic(is, err);
  if (r) return r;
  // The slots come one by one, so that a damaged count ends at the end of the
  // text instead of asking for its whole table first.
  for (int i = 0; i < count; ++i) {
    InsArg(nullptr, arg_no);
    if (arg_no != i + 1) {
      err = VString("VogExprOper::GetTic: list node cannot take more slots");
      return '@';
    }
    r = GetTicSlot(is, i, err);
    if (r) return r;
  }
  return 0;
}

// ---- dump ----

void VogExprOper::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << VogOperName(oper);
  if (dump_level > 0 && subdiv_no != 0 && subdivs) {
    os << " SD[" << subdiv_no << "]: ";
    for (int i = 0; i < subdiv_no; ++i) os << subdivs[i] << ' ';
  }
  VogExpr::Dump(os);
  DumpArgs(os);
}

void VogExprOper::DumpArgs(std::ostream& os) {
  ++dump_indent;
  for (int i = 0; i < arg_no; ++i) {
    VogArgSlot* s = Slot(i);
    if (s) {
      VogForEachToken(s->tokens, [&](VogToken* t) {
        os << "        ";
        for (int k = 0; k < dump_indent; ++k) os << ". ";
        os << "/ ";
        t->Dump(os);
        os << '\n';
        return true;
      });
    }
    int st = s ? s->state : 0;
    char stc = st < 0 ? '#' : (st > 0 ? '$' : '.');
    VogExpr* a = s ? s->arg : nullptr;
    char mk = !a ? ' ' : (a->from_src == 0 ? '.' : (a->from_src == 1 ? '$' : '#'));
    os << std::setw(2) << dump_indent << stc << std::setw(2) << i << mk << std::setw(2) << (s ? s->src_order : -1);
    if (a) {
      a->Dump(os);
    } else {
      VogDumpIndent(os);
      os << "(NULL)\n";
    }
  }
  --dump_indent;
}
