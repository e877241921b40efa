// Navigation and search.
#include "vog/util/navigate.h"

#include <iostream>

#include "vog/tree/named.h"
#include "vog/tree/walk.h"
#include "vog/util/edit.h"

// Finds nodes by their place in the tree: list neighbours, neighbouring statements, ancestors,
// descendants, uses of a definition and the node at a source position. The searches return the
// first node their Predicate accepts, or null, while the iterators hand nodes to an ExprAction
// that may edit the tree as they go. List neighbours rest on ListIndex, and statement neighbours
// add a step from one sentence to the next. A null starting node is accepted and gives null or no
// action.
VogExpr* GetFirstArg(VogExpr* n) { return n && n->arg_no > 0 ? n->Args(0) : nullptr; }

VogExpr* GetLastArg(VogExpr* n) { return n && n->arg_no > 0 ? n->Args(n->arg_no - 1) : nullptr; }

static int ListIndex(VogExpr* n) {
  if (!n || !n->parent || !VogOperIsList(n->parent->oper)) return -1;
  return n->parent->FindArg(n);
}

VogExpr* GetNextListItem(VogExpr* n) {
  int i = ListIndex(n);
  // The index is tested first: when it is negative, n may be null or have no parent to read.
  if (i < 0 || i + 1 >= n->parent->arg_no) return nullptr;
  return n->parent->Args(i + 1);
}

VogExpr* GetPrevListItem(VogExpr* n) {
  int i = ListIndex(n);
  if (i <= 0) return nullptr;
  return n->parent->Args(i - 1);
}

// At the end of its list the search goes on in the neighbouring sentence: with sentences [A B] and
// [C D], the next of B is C and the previous of C is B.
static VogExpr* NeighbourStatement(VogExpr* node, bool next) {
  VogExpr* r = next ? GetNextListItem(node) : GetPrevListItem(node);
  if (r) return r;
  if (!node || !node->parent) return nullptr;
  VogExpr* g = node->parent->parent;
  IsExprWithID is_list(STMT_LIST);
  // The search starts above the node's own list, so another STMT_LIST found here means the node is
  // nested inside a statement; its neighbours then end with its own list.
  if (FindAncestorThatIs(g, is_list)) return nullptr;
  IsExprWithID is_sentence(SENTENCE);
  VogExpr* s = FindAncestorThatIs(g, is_sentence);
  VogExpr* t = next ? GetNextListItem(s) : GetPrevListItem(s);
  if (!t) return nullptr;
  VogExpr* l = t->arg_no > 0 ? t->Args(0) : nullptr;
  // An empty neighbouring sentence gives null; the one beyond it is not tried.
  if (!l || l->arg_no == 0) return nullptr;
  return next ? l->Args(0) : l->Args(l->arg_no - 1);
}

VogExpr* GetNextStatement(VogExpr* node) { return NeighbourStatement(node, true); }
VogExpr* GetPrevStatement(VogExpr* node) { return NeighbourStatement(node, false); }

VogExpr* FindAncestorThatIs(VogExpr* node, Predicate& p) {
  for (VogExpr* n = node; n; n = n->parent)
    if (p.Test(n)) return n;
  return nullptr;
}

VogExpr* FindExprThatIs(VogExpr* node, Predicate& p) {
  if (!node) return nullptr;
  if (p.Test(node)) return node;
  for (int i = 0; i < node->arg_no; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    if (!s || !s->arg) continue;
    VogExpr* f = FindExprThatIs(s->arg, p);
    if (f) return f;
  }
  return nullptr;
}

VogExpr* FindUseThatIs(VogExpr* def, Predicate& p) {
  if (!def) return nullptr;
  // The cast below holds only for a NAMED_OBJ_DEF, so another kind of node ends the program here.
  Assert(def->oper == NAMED_OBJ_DEF, "Error in: ForAllUses");
  if (VogUtilTraceLevel >= 1) std::cout << "FindUseThatIs -- begin\n";
  VogLinkCell* c = static_cast<VogNamedObjDef*>(def)->uses.first;
  while (c) {
    VogLinkCell* next = c->next;
    if (VogUtilTraceLevel >= 1) std::cout << "FindUseThatIsStep \n";
    if (p.Test(c->link.target)) return c->link.target;
    c = next;
  }
  if (VogUtilTraceLevel >= 1) std::cout << "FindUseThatIs -- end\n";
  return nullptr;
}

void IterateDescendantsWithUpdate(VogExpr* node, ExprAction& action) {
  if (!node) return;
  if (VogUtilTraceLevel >= 1) std::cout << "IterateDescendantsWithUpdate -- begin\n";
  // The action runs before the arguments are read, so the descent covers whatever it put there. It
  // must not delete the node itself, whose arg_no is read next.
  action.ApplyTo(node);
  if (VogUtilTraceLevel >= 1) std::cout << "IterateDescendantsWithUpdate -- after ApplyTo\n";
  for (int i = 0; i < node->arg_no; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    if (s && s->arg) IterateDescendantsWithUpdate(s->arg, action);
  }
  if (VogUtilTraceLevel >= 1) std::cout << "IterateDescendantsWithUpdate -- end\n";
}

void IterateUsesWithUpdate(VogExpr* def, ExprAction& action) {
  if (!def) return;
  Assert(def->oper == NAMED_OBJ_DEF, "Error in: ForAllUses");
  if (VogUtilTraceLevel >= 1) std::cout << "IterateUsesWithUpdate -- begin\n" << *def->Image() << "\n";
  // The action may take the current use out of the list: work from a copy of the
  // list and skip uses that left it meanwhile.
  VogLinkList uses = static_cast<VogNamedObjDef*>(def)->uses;
  for (VogLinkCell* c = uses.first; c; c = c->next) {
    // An earlier action may have deleted this use, so its pointer is only compared with the
    // definition's current uses until it is found among them. Uses added meanwhile are not
    // visited, and the definition itself must outlive the actions.
    bool still = false;
    for (VogLinkCell* d = static_cast<VogNamedObjDef*>(def)->uses.first; d && !still; d = d->next)
      still = d->link.target == c->link.target;
    if (!still) continue;
    if (VogUtilTraceLevel >= 1) std::cout << "IterateUsesWithUpdateStep \n";
    action.ApplyTo(c->link.target);
  }
  if (VogUtilTraceLevel >= 1) std::cout << "IterateUsesWithUpdate -- end\n";
}

void IterateListItemsWithUpdate(VogExpr* list, ExprAction& action) {
  if (!list || list->arg_no == 0) return;
  ForAllListItems(list, [&](VogExpr* item) { action.ApplyTo(item); });
}

namespace {
// State carried through the walk's token callback; best stays null until a first token with a
// position in the target's file is accepted.
struct PosnFind {
  VogTxtPosn target;
  VogTxtPosn best;
  VogExpr* node = nullptr;
};
}  // namespace

static unsigned char PosnFindTok(VogTokenList* tl, VogExpr* owner, void* ctx) {
  PosnFind* st = static_cast<PosnFind*>(ctx);
  for (VogTokenCell* c = tl->first; c; c = c->next) {
    if (!c->token) continue;
    VogTxtPosn p = c->token->range.beg;
    if (p.IsNull()) continue;
    if (p.file_ix != st->target.file_ix) continue;
    // Once best lies past the target it is final, and the tokens that follow are skipped.
    if (st->best.Compare(st->target) > 0) continue;
    if (!st->best.IsNull() && p.Compare(st->best) <= 0) continue;
    st->node = owner;
    if (p == st->target) {
      st->best = p;
      return VOG_WALK_STOP;
    }
    // A token on the target line is taken even when it lies past the target. For column 20 and
    // tokens at columns 8, 15, 25 and 30, best moves to 8, 15 and 25, and the test above then
    // skips 30.
    if (p.line == st->target.line) {
      st->best = p;
      continue;
    }
    if (st->best.line == st->target.line && st->best.file_ix == st->target.file_ix && !st->best.IsNull())
      return VOG_WALK_STOP;
    st->best = p;
  }
  return VOG_WALK_CHILDREN;
}

VogExpr* VogPosnFinderWalker(const VogTxtPosn& target, VogExpr* root, int same_line, VogExpr** out_node,
                             VogTxtPosn* out_posn) {
  PosnFind st;
  st.target = target;
  VogWalkTree(root, &st, {.tokens = PosnFindTok, .name = "VogPosnFinderWalker"});
  if (out_node) *out_node = st.node;
  if (out_posn) *out_posn = st.best;
  // Without same_line the node found is returned whatever line best is on; with it, best must be
  // on the target's line and in its file. The out parameters are filled in both cases and may be
  // null.
  if (!same_line) return st.node;
  return (st.best.line == target.line && st.best.file_ix == target.file_ix) ? st.node : nullptr;
}
