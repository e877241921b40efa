// Links between nodes, link lists, and the walks that number, resolve and
// check them.
#include "vog/tree/link.h"

#include <iostream>
#include <unordered_set>

#include "lbase/tic.h"
#include "vog/tree/expr.h"
#include "vog/tree/glue.h"
#include "vog/tree/tic.h"
#include "vog/tree/walk.h"

// Keeps the references between nodes of a tree, each as a pointer for use in memory and a node
// number for the written form. Before writing, VogRenumberWalker must have numbered the whole
// tree, since VogLinkIndexWalker copies those numbers into the links. After a read,
// SetLinkExprFromIndex turns numbers back into pointers through the node table, which must be
// filled by then. VogCheckTree runs its own walks over static state, so two checks must not
// overlap.
const VogLink VogNullLink{};
const VogLinkList VogEmptyLinkList;

// All callers share one object: a reference kept across another call sees its content reset.
VogLink& VogNullLinkMutable() {
  static VogLink l;
  l = VogLink{};
  return l;
}

VogLinkList& VogEmptyLinkListMutable() {
  static VogLinkList l;
  l.Clear();
  return l;
}

void VogLink::Dump(std::ostream& os) const {
  os << "Link(#";
  if (index != -1) os << index << ",";
  os << static_cast<const void*>(target) << ")";
}

// Copies the cells but not the nodes, so both lists point to the same targets.
VogLinkList::VogLinkList(const VogLinkList& o) {
  for (VogLinkCell* c = o.first; c; c = c->next) Append(c->link);
}

VogLinkList& VogLinkList::operator=(const VogLinkList& o) {
  // Without this test Clear would delete the cells that are about to be copied.
  if (this == &o) return *this;
  Clear();
  for (VogLinkCell* c = o.first; c; c = c->next) Append(c->link);
  return *this;
}

void VogLinkList::Clear() {
  while (first) {
    VogLinkCell* n = first->next;
    delete first;
    first = n;
  }
  last = nullptr;
}

void VogLinkList::Append(const VogLink& link) {
  VogLinkCell* cell = new VogLinkCell;
  cell->link = link;
  cell->prev = last;
  if (last)
    last->next = cell;
  else
    first = cell;
  last = cell;
}

// A cell without a neighbour on one side moves that end of the list instead, so dropping the sole
// cell leaves first and last null.
void VogLinkList::Drop(VogLinkCell* cell) {
  if (!cell) return;
  (cell->prev ? cell->prev->next : first) = cell->next;
  (cell->next ? cell->next->prev : last) = cell->prev;
  delete cell;
}

void VogLinkList::Remove(const VogExpr* node) {
  for (VogLinkCell* c = first; c;) {
    // Taken before Drop, which deletes the cell.
    VogLinkCell* next = c->next;
    if (c->link.target == node) Drop(c);
    c = next;
  }
}

void VogLinkList::RemoveOne(const VogExpr* node) {
  for (VogLinkCell *a = first, *b = last; a; a = a->next, b = b->prev) {
    if (a->link.target == node) return Drop(a);
    if (b->link.target == node) return Drop(b);
    // Stops when the two searches meet: on the same cell for an odd count, on neighbours for an
    // even one. With four cells the pairs are 1 and 4, then 2 and 3.
    if (a == b || a->next == b) return;
  }
}

// A negative position or one past the end gives the null link.
VogLink VogLinkList::Nth(int i) const {
  if (i < 0) return VogNullLink;
  for (VogLinkCell* c = first; c; c = c->next, --i)
    if (i == 0) return c->link;
  return VogNullLink;
}

int VogLinkList::Count() const {
  int n = 0;
  for (VogLinkCell* c = first; c; c = c->next) ++n;
  return n;
}

void VogLinkList::Dump(std::ostream& os) const {
  os << "[";
  for (VogLinkCell* c = first; c; c = c->next) {
    if (c != first) os << ",";
    c->link.Dump(os);
  }
  os << "]";
}

// Writes the indexes and not the targets, so these must be up to date. Indexes 5 and -1 give
// =5:=4294967295:& and an empty list gives & alone.
void VogLinkList::PutTic(std::ostream& os) const {
  for (VogLinkCell* c = first; c; c = c->next) os << '=' << static_cast<uint32_t>(c->link.index) << ':';
  os << '&';
}

// Appends to what the list already holds. The new links have an index but no target until
// SetLinkExprFromIndex runs, and links read before an error stay in the list.
int VogLinkList::GetTic(std::istream& is, VString& err) {
  while (is.peek() == '=') {
    is.get();
    int32_t v = 0;
    int r = VogGetTicLinkIndex(is, &v, err);
    if (r) return r;
    VogLink l;
    l.index = v;
    Append(l);
  }
  if (is.get() != '&') {
    err = VString("VogLinkList::GetTic: bad list finisher");
    return '<';
  }
  return 0;
}

int VogGetTicLinkIndex(std::istream& is, int32_t* index, VString& err) {
  int64_t v = 0;
  int r = GetTicIntNo(is, &v, 1, ':', err);
  if (r) return r;
  *index = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  return 0;
}

// ---- resolution after a read ----

void SetLinkExprFromIndex(VogLink* link) {
  // This index means that the link has no target, so it is not reported.
  if (link->index == -1) {
    link->target = nullptr;
    return;
  }
  // As unsigned numbers, negative indexes become large, so one comparison covers both ends: -2
  // turns into 4294967294.
  if (static_cast<uint32_t>(link->index) >= static_cast<uint32_t>(VogExpr::tic_node_count)) {
    VString msg = VStringPrintf("SetLinkExprFromIndex: VogLink index %ld out of range 0..%ld. Link nullified.",
                                static_cast<long>(link->index), static_cast<long>(VogExpr::tic_node_count));
    VogTxtPosn p{};
    VogExpr::error_callback(MSG_SEVERE, &p, &msg);
    link->target = nullptr;
    return;
  }
  link->target = VogExpr::tic_nodes[link->index];
  if (!link->target) {
    VString msg("SetLinkExprFromIndex: NULL epxression in link forwarder.");
    VogTxtPosn p{};
    VogExpr::error_callback(MSG_SEVERE, &p, &msg);
  }
}

// ---- numbering ----

unsigned char VogRenumberWalker(VogExpr* node, void*) {
  node->node_ix = VogExpr::node_ctr;
  // Added as unsigned, since overflow of a signed int would be undefined.
  VogExpr::node_ctr = static_cast<int>(static_cast<unsigned>(VogExpr::node_ctr) + 1u);
  return VOG_WALK_CHILDREN;
}

unsigned char VogLinkIndexWalker(VogExpr* node, void*) {
  if (node->LinkCount()) {
    VogLink* l = node->Link();
    // A missing target is stored as -1, which SetLinkExprFromIndex reads as no target.
    l->index = l->target ? l->target->node_ix : -1;
  }
  if (node->LinkListCount()) {
    for (VogLinkCell* c = node->Links()->first; c; c = c->next)
      if (c->link.target) c->link.index = c->link.target->node_ix;
  }
  return VOG_WALK_CHILDREN;
}

// ---- checking ----

static std::unordered_set<const VogExpr*>* g_check_set = nullptr;

// Without a set no node counts as part of the tree, so VogCheckLink called outside VogCheckTree
// would null any link that has a target.
static bool InCheckSet(const VogExpr* n) { return g_check_set && g_check_set->count(n) != 0; }

// Without a message list the text is dropped; tic_result still carries the outcome.
static void CheckMessage(VogExpr* node, const VString& text) {
  if (!VogExpr::check_messages) return;
  VogTxtPosn p = VogSrcPosnBegWalker(node);
  VogExpr::check_messages->AddMessage(MSG_ERR, &p, text);
}

// Meeting a node already in the set means that it hangs in two places.
unsigned char VogDupNodeWalker(VogExpr* node, void*) {
  if (InCheckSet(node)) {
    VogExpr::tic_result = '%';
    CheckMessage(node, VStringPrintf("%s appears in the tree more than one time", VogOperName(node->oper)));
  } else {
    if (VogExpr::check_nodes) VogExpr::check_nodes[VogExpr::check_count++] = node;
    if (g_check_set) g_check_set->insert(node);
  }
  return VOG_WALK_CHILDREN;
}

void VogCheckLink(VogLink* link, VogExpr* node, int back) {
  if (!link->target) return;
  if (!InCheckSet(link->target)) {
    VogExpr::tic_result = '%';
    // The target may no longer be a valid node: name it by the link alone.
    CheckMessage(node, VStringPrintf("Link at %s points to non-tree node %s. Link nullified.",
                                     VogOperName(node->oper), VogOperName(link->target->oper)));
    link->target = nullptr;
    link->index = -1;
  }
  // Links from a list must be answered: a target that has a link of its own must point to this
  // node. A mismatch adds a message but does not change tic_result.
  if (!back) return;
  if (!link->target) {
    CheckMessage(node, VStringPrintf("One of the links at %s is ENULL.", VogOperName(node->oper)));
    return;
  }
  VogExpr* t = link->target;
  if (t->LinkCount() && t->Link()->target != node) {
    VogTxtPosn p = VogSrcPosnBegWalker(t);
    VString where = VogTxtPosnStr(p);
    CheckMessage(node, VStringPrintf("One of the links at %s points to %s:%s but it does NOT point back.",
                                     VogOperName(node->oper), where.CStr(), VogOperName(t->oper)));
  }
}

unsigned char VogLinkCheckWalker(VogExpr* node, void*) {
  if (node->LinkCount()) VogCheckLink(node->Link(), node, 0);
  if (node->LinkListCount())
    for (VogLinkCell* c = node->Links()->first; c; c = c->next) VogCheckLink(&c->link, node, 1);
  return VOG_WALK_CHILDREN;
}

// Returns 0 or '%'. It also changes the tree: nodes are renumbered and links that leave the tree
// are nulled.
int VogCheckTree(VogExpr* root, VogTokenList* messages) {
  VogExpr::check_messages = messages;
  VogExpr::tic_result = 0;
  VogExpr::node_ctr = 0;
  VogWalkTree(root, nullptr, {.pre = VogRenumberWalker});
  int n = VogExpr::node_ctr;
  // The numbering walk has counted the visits, so there is room for every node the next walk
  // stores.
  VogExpr::check_nodes = new VogExpr*[n > 0 ? n : 1];
  VogExpr::check_count = 0;
  std::unordered_set<const VogExpr*> set;
  g_check_set = &set;
  VogWalkTree(root, nullptr, {.pre = VogDupNodeWalker});
  // Needs the complete set, because a link may point to a node that comes later in the walk.
  VogWalkTree(root, nullptr, {.pre = VogLinkCheckWalker});
  // The set is a local, so the pointer must not outlive this call.
  g_check_set = nullptr;
  delete[] VogExpr::check_nodes;
  VogExpr::check_nodes = nullptr;
  VogExpr::check_messages = nullptr;
  return VogExpr::tic_result;
}
