// VogExpr: the node base, the tree state block and the report operations.
#include "vog/tree/expr.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "lbase/pool.h"
#include "vog/tree/glue.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"
#include "vog/tree/print_hook.h"

// Nonzero while ReportMisuse is at work; one flag for all nodes.
int VogExpr::misuse_guard = 0;
int VogExpr::null_slots = 0;
int VogExpr::walk_trace = 0;
int VogExpr::tic_trace = 0;
// Number for the next new node; it identifies nodes in reports.
int VogExpr::node_ctr = 0;
VogExpr** VogExpr::check_nodes = nullptr;
VogTokenList* VogExpr::check_messages = nullptr;
VogExpr** VogExpr::tic_nodes = nullptr;
int VogExpr::tic_node_count = 0;
int VogExpr::dump_indent = 0;
int VogExpr::dump_level = 1;
// Receives the reports made here; replacing it redirects them.
VogExprMsgCallback VogExpr::error_callback = VogPrintPosnMessage;
VogChangeHook VogExpr::change_hook = nullptr;
int VogExpr::symtab_trace = 0;
int VogExpr::null_arg_guard = 0;
char VogExpr::tic_result = 0;
int VogExpr::check_count = 0;

// Built on the first call and kept, so the pointer that the default Image() hands out stays valid.
const VString& VogEmptyImage() {
  static const VString empty;
  return empty;
}

// Offset 0xffffff (no generated text) with 8-bit value 0.
static const uint32_t kNoGenp = 0x00ffffffu;

VogExpr::VogExpr(VogOper code) : from_src(0), print_len(0) {
  oper = code;
  arg_no = 0;
  parent = nullptr;
  node_ix = node_ctr;
  // The counter wraps rather than overflowing.
  node_ctr = static_cast<int>(static_cast<unsigned>(node_ctr) + 1u);
  genp[0] = kNoGenp;
  genp[1] = kNoGenp;
}

// The copy keeps the original's number, so reports can show two nodes with the same one. It has no
// parent, as it sits in no slot yet, and although arg_no is copied, no children are copied here.
VogExpr::VogExpr(const VogExpr& o) : from_src(o.from_src), print_len(o.print_len), tail(o.tail) {
  oper = o.oper;
  arg_no = o.arg_no;
  parent = nullptr;
  node_ix = o.node_ix;
  genp[0] = o.genp[0];
  genp[1] = o.genp[1];
}

VogExpr::~VogExpr() {
  // VogArgSlot's destructor nulls the parent before deleting its child, so an ordinary tree
  // teardown skips this block.
  if (parent) {
    // A node deleted while still in a slot: report it and take it out of that
    // slot, so that the parent never points at released storage.
    VString text = VStringPrintf("%s at expr node %s #%ld with %d args: %s", "VogExpr::~VogExpr",
                                 VogOperName(oper), static_cast<long>(node_ix), static_cast<int>(arg_no),
                                 "deleting node that is being pointed to");
    // The derived part of the node is already destroyed, so the position comes from tail, a member
    // still alive here. The first token that is not a blank, comma, semicolon or comment supplies
    // it; with none, the position stays zeroed.
    VogTxtPosn pos{};
    VogForEachToken(tail, [&](VogToken* t) {
      if (t->kind != SEP_SPACE && t->kind != SEP_COMMA && t->kind != SEP_SEMI && t->kind != CM_COMMENT &&
          t->kind != CM_PERSISTENT) {
        pos = t->range.beg;
        return false;
      }
      return true;
    });
    error_callback(MSG_SEVERE, &pos, &text);
    VogExpr* p = parent;
    parent = nullptr;
    // A slot still pointing here would have its destructor delete this node a second time.
    for (int i = 0; i < p->arg_no; ++i) {
      VogArgSlot* s = p->ArgSlots(i);
      if (s && s->arg == this) s->arg = nullptr;
    }
  }
  tail.Clear();
}

void* VogExpr::operator new(std::size_t size) { return VogPoolAlloc(size); }

void VogExpr::operator delete(void* p, std::size_t size) {
  if (!p) return;
  // Overwrites the whole node before its storage goes back to the pool, so old contents cannot
  // pass for a live node.
  std::memset(p, 0xAA, size);
  VogPoolFree(p, size);
}

// ---- reports ----

void VogExpr::Report(VogExpr* node, int kind, const char* where, const char* text) {
  VString msg = VStringPrintf("%s at expr node %s #%ld with %d args: %s", where, VogOperName(node->oper),
                              static_cast<long>(node->node_ix), static_cast<int>(node->arg_no), text);
  // The position is found by walking from the node, so the node must not be null and must still be
  // intact.
  VogTxtPosn pos = VogSrcPosnBegWalker(node);
  error_callback(kind, &pos, &msg);
}

void VogExpr::ReportMisuse(VogExpr* node, const char* where) {
  // Finding the position below may itself call an operation the node does not support and land
  // here again. The nested call sends a fixed text with a zeroed position and returns without
  // walking, which ends the recursion.
  if (misuse_guard) {
    VString msg("Recursive error calls -- cut them");
    VogTxtPosn pos{};
    error_callback(MSG_SEVERE, &pos, &msg);
    return;
  }
  misuse_guard = 1;
  VString msg = VStringPrintf("%s at expr node %s #%ld with %d args: %s", where, VogOperName(node->oper),
                              static_cast<long>(node->node_ix), static_cast<int>(node->arg_no),
                              "this function must not be called");
  VogTxtPosn pos = VogSrcPosnBegWalker(node);
  error_callback(MSG_SEVERE, &pos, &msg);
  // Cleared only after the callback returns, so misuse inside the callback is cut as well.
  misuse_guard = 0;
}

// ---- misuse defaults ----

void VogExpr::SetOper(VogOper, int, int) { ReportMisuse(this, "SetOper(VogOper)"); }
const VString* VogExpr::Image() {
  ReportMisuse(this, "Image()");
  // A shared empty string instead of null, so the caller can dereference the result after the
  // report.
  return &VogEmptyImage();
}
VString VogExpr::Value() {
  ReportMisuse(this, "Value()");
  return VString();
}
int64_t VogExpr::IntValue() {
  ReportMisuse(this, "IntValue()");
  // Also a possible real value, so only the report tells the two apart.
  return -1;
}
int VogExpr::SetImage(const VString&, VString&) {
  ReportMisuse(this, "SetImage()");
  // Nonzero signals failure; the message argument is left untouched.
  return '!';
}
void VogExpr::SetValue(const VString&) { ReportMisuse(this, "SetValue()"); }
void VogExpr::SetValue(int64_t) { ReportMisuse(this, "SetValue()"); }
VogExpr* VogExpr::Args(int) {
  ReportMisuse(this, "Args()");
  return nullptr;
}
VogArgSlot* VogExpr::ArgSlots(int) {
  ReportMisuse(this, "ArgSlots()");
  return nullptr;
}
void VogExpr::SetArg(int, VogExpr*, int, int) { ReportMisuse(this, "SetArg()"); }
void VogExpr::SetArgNoDel(int, VogExpr*) { ReportMisuse(this, "SetArgNoDel()"); }
void VogExpr::SetArg(int, VogArgSlot*) { ReportMisuse(this, "SetArg()"); }
void VogExpr::SetArgToList(int, VogOper, VogExpr*) { ReportMisuse(this, "SetArgToList()"); }
void VogExpr::AddArg(VogExpr*) { ReportMisuse(this, "AddArg()"); }
void VogExpr::InsArg(VogExpr*, int) { ReportMisuse(this, "InsArg()"); }
void VogExpr::InsSibBefore(VogExpr*) { ReportMisuse(this, "InsSibBefore()"); }
void VogExpr::InsSibAfter(VogExpr*) { ReportMisuse(this, "InsSibAfter()"); }
VogExpr* VogExpr::DelArg(int, int, int) {
  ReportMisuse(this, "DelArg()");
  return nullptr;
}
VogArgSlot* VogExpr::DelArgSlot(int, int, int) {
  ReportMisuse(this, "DelArgSlot()");
  return nullptr;
}
int VogExpr::FindArg(const VogExpr*) {
  ReportMisuse(this, "FindArg()");
  // Reads as not found, so a child whose parent lacks its own FindArg gets -2 from FindMe.
  return -1;
}
VogLink* VogExpr::Link() {
  ReportMisuse(this, "Link()");
  // A real object rather than null, as with Image(), so callers may use the result directly.
  return &VogNullLinkMutable();
}
VogLinkList* VogExpr::Links() {
  ReportMisuse(this, "Links()");
  return &VogEmptyLinkListMutable();
}

// ---- navigation ----

int VogExpr::FindMe(VogExpr** out_parent) {
  // Set in every case, to null for a root. The result is the slot position, -1 without a parent,
  // or -2 when the parent does not list this node; only the last is reported.
  if (out_parent) *out_parent = parent;
  if (!parent) return -1;
  int i = parent->FindArg(this);
  if (i >= 0) return i;
  Report(this, MSG_SEVERE, "VogExpr::FindMe", "expr tree corrupted: cannot find me among children of my parent");
  return -2;
}

VogArgSlot* VogExpr::FindMySlot() {
  // A root gives null silently, while a parent that does not list this node is reported.
  if (!parent) return nullptr;
  int i = parent->FindArg(this);
  if (i >= 0) return parent->ArgSlots(i);
  Report(this, MSG_SEVERE, "VogExpr::FindMySlot",
         "expr tree corrupted: cannot find me among children of my parent");
  return nullptr;
}

VogExpr* VogExpr::NextSib() {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  // Covers both -1 and -2, so a corrupted tree is reported twice, first by FindMe and then here.
  if (i < 0) {
    Report(this, MSG_SEVERE, "VogExpr::NextSib", "no parent");
    return nullptr;
  }
  // With three arguments, the node at 1 gets Args(2), while the node at 2 falls through to a
  // severe report. Check the position first when running off the end is expected.
  if (i + 1 < p->arg_no) return p->Args(i + 1);
  Report(this, MSG_SEVERE, "VogExpr::NextSib", "no next sibling");
  return nullptr;
}

VogExpr* VogExpr::PrevSib() {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  if (i < 0) {
    Report(this, MSG_SEVERE, "VogExpr::PrevSib", "no parent");
    return nullptr;
  }
  // Position 0 has nothing before it and falls through to the report.
  if (i > 0) return p->Args(i - 1);
  Report(this, MSG_SEVERE, "VogExpr::PrevSib", "no previous sibling");
  return nullptr;
}

VogExpr* VogExpr::DelThis() {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  if (i < 0) {
    Report(this, MSG_SEVERE, "VogExpr::DelThis", "no parent");
    return nullptr;
  }
  return p->DelArg(i, -1, 1);
}

VogExpr* VogExpr::ReplThis(VogExpr* n) {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  if (i < 0) {
    Report(this, MSG_SEVERE, "VogExpr::ReplThis", "no parent");
    return nullptr;
  }
  // Replacing by null does the same as DelThis.
  if (!n) return p->DelArg(i, -1, 1);
  // The old node leaves slot i before the new one enters at the same index, which was taken while
  // this node was still in place.
  p->DelArg(i, 0, 0);
  p->SetArg(i, n, -1, 0);
  // The replaced node, not the new one.
  return this;
}

int VogExpr::SetSrcOrder(int number) {
  VogExpr* p = nullptr;
  int i = FindMe(&p);
  if (i < 0) return i;
  VogArgSlot* s = p->ArgSlots(i);
  // The order is kept in the parent's slot, not in the node, and is cut to 16 bits.
  if (s) s->src_order = static_cast<int16_t>(number);
  return i;
}

VogTokenList* VogExpr::LeadTokens() {
  // With arguments, the leading tokens are those of the first slot; without, or if that slot is
  // missing, they are in tail. The result is never null and points into storage owned by the slot
  // or the node.
  if (arg_no > 0) {
    VogArgSlot* s = ArgSlots(0);
    if (s) return &s->tokens;
  }
  return &tail;
}

// The second argument is ignored, and the leaf hook must be set before printing starts.
int VogExpr::PrettyPrintOper(int measure, int) { return VogTreePrintHooks.leaf(this, measure); }

VogArgSlot::~VogArgSlot() {
  if (arg) {
    // The slot owns its child. Without this step the child's destructor would take the deletion
    // for misuse and report it.
    arg->parent = nullptr;
    delete arg;
    arg = nullptr;
  }
  tokens.Clear();
}
