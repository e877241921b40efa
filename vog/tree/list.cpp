// List joins and null-slot walks.
#include "vog/tree/list.h"

#include "vog/tree/expr_oper.h"
#include "vog/tree/glue.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

static bool IsEmptyPart(VogExpr* n) { return !n || n->oper == NULL_NODE; }

VogExpr* VogListExpr(VogOper code, VogExpr* first, VogExpr* second) {
  if (!VogOperIsList(code)) {
    VString msg = VStringPrintf("VogListExpr: oper %s is not a list oper", VogOperName(code));
    VogTxtPosn p = VogSrcPosnBegWalker(first);
    VogExpr::error_callback(MSG_SEVERE, &p, &msg);
  }
  bool e1 = IsEmptyPart(first), e2 = IsEmptyPart(second);
  if (e1 && e2) {
    if (second && second != first) delete second;
    return first;
  }
  if (e1) {
    if (first) delete first;
    if (second->oper == code) return second;
    return new VogExprOper(code, second);
  }
  if (e2) {
    if (second) delete second;
    if (first->oper == code) return first;
    return new VogExprOper(code, first);
  }
  if (first->oper == code && second->oper == code) {
    while (second->arg_no > 0) {
      VogArgSlot* s = second->ArgSlots(0);
      VogTokenList toks;
      toks.AppendList(s->tokens);
      VogExpr* item = second->DelArg(0, 1, 0);
      first->AddArg(item);
      first->ArgSlots(first->arg_no - 1)->tokens.AppendList(toks);
    }
    delete second;
    return first;
  }
  if (first->oper == code) {
    first->AddArg(second);
    return first;
  }
  if (second->oper == code) {
    second->InsArg(first, 0);
    return second;
  }
  return new VogExprOper(code, first, second);
}

VogExpr* VogListExpr(VogOper code, VogExpr* first) { return VogListExpr(code, first, nullptr); }

static unsigned char FillCb(VogExpr* node, void*) {
  for (int i = 0; i < node->arg_no; ++i)
    if (!node->Args(i)) node->SetArg(i, new VogNullNode(), -1, 0);
  return VOG_WALK_CHILDREN;
}

// The walk of FillCb over a whole tree, done directly: every parse runs it,
// and a node's slots are read once for the filling and once for the descent
// only when it has children with slots. Nodes are filled in the same order.
static void FillBelow(VogExpr* node) {
  const int n = node->arg_no;
  bool inner = false;
  for (int i = 0; i < n; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    VogExpr* c = s != nullptr ? s->arg : nullptr;
    if (c == nullptr)
      node->SetArg(i, new VogNullNode(), -1, 0);
    else if (c->arg_no > 0)
      inner = true;
  }
  if (!inner) return;
  for (int i = 0; i < n; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    if (s != nullptr && s->arg != nullptr && s->arg->arg_no > 0) FillBelow(s->arg);
  }
}

void VogFillNullSlots(VogExpr** tree) {
  if (!*tree) {
    *tree = new VogNullNode();
    return;
  }
  // The traced walk and the reports of null slots come from the walk.
  if (VogExpr::walk_trace || VogExpr::null_slots)
    VogWalkTree(*tree, *tree, {.pre = FillCb});
  else
    FillBelow(*tree);
}

// Takes a node out of its parent and deletes it. The parent's walk then visits
// the same index again when the slot went away (it now holds the next item), or
// the next index when the slot stayed.
static unsigned char DeleteAndGoOn(VogExpr* node) {
  VogExpr* p = node->parent;
  int before = p ? p->arg_no : 0;
  VogExpr* d = node->DelThis();
  if (!d) return VOG_WALK_SKIP;  // a root stays
  delete d;
  return p->arg_no < before ? VOG_WALK_AGAIN : VOG_WALK_SKIP;
}

static unsigned char RemoveNullCb(VogExpr* node, void*) {
  if (node->oper != NULL_NODE) return VOG_WALK_CHILDREN;
  return DeleteAndGoOn(node);
}

unsigned char VogRemoveNullNodes(VogExpr* root) { return VogWalkTree(root, nullptr, {.pre = RemoveNullCb}); }

static unsigned char CleanCb(VogExpr* node, void*) {
  if (!VogOperIsList(node->oper)) return VOG_WALK_CHILDREN;
  int i = 0;
  while (i < node->arg_no) {
    VogExpr* a = node->Args(i);
    if (!a || a->oper == NULL_NODE) {
      VogExpr* d = node->DelArg(i, 1, 1);
      delete d;
    } else {
      ++i;
    }
  }
  if (node->arg_no > 0) return VOG_WALK_CHILDREN;
  return DeleteAndGoOn(node);
}

unsigned char VogCleanListNodes(VogExpr* root) { return VogWalkTree(root, nullptr, {.pre = CleanCb}); }

void VogFlattenIntoParent(VogExpr* n) {
  VogExpr* p = nullptr;
  int i = n->FindMe(&p);
  if (i < 0 || !p) return;
  if (p->oper != n->oper) return;
  p->DelArg(i, -1, 1);
  for (int j = 0; j < n->arg_no; ++j) {
    VogExpr* c = n->DelArg(j, 0, 0);
    p->InsArg(c, i + j);
  }
  delete n;
}

int VogIsExternalDef(VogExpr* node) {
  VogExpr* d = node;
  if (node && node->oper == NAMED_OBJ_USE) {
    d = static_cast<VogNamedObjUse*>(node)->def.target;
  } else if (node && node->oper == SYMBOL_TABLE_ELT) {
    d = nullptr;
    int found = 0;
    for (VogLinkCell* c = static_cast<VogSymTabElt*>(node)->refs.first; c; c = c->next)
      if (c->link.target && c->link.target->oper == NAMED_OBJ_DEF) {
        d = c->link.target;
        ++found;
      }
    if (found != 1) return 0;
  }
  if (!d || d->oper != NAMED_OBJ_DEF) return 0;
  VogSymCat cat = static_cast<VogNamedObjDef*>(d)->cat;
  VogExpr* s = (cat == CAT_PROC || cat == CAT_PARA || cat == CAT_SECTION) ? d->parent : (d->parent ? d->parent->parent : nullptr);
  while (s && (s->oper == DECL_DD || s->oper == DECL_DD_LIST)) s = s->parent;
  return s && s->oper == COBOL_FILE ? 1 : 0;
}
