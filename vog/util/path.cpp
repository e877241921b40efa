// Expression paths and the data-item hierarchy of descriptor tables.
#include "vog/util/path.h"

#include "vog/tree/expr_oper.h"
#include "vog/tree/walk.h"
#include "vog/util/dataitem.h"

// Keeps a bounded path of tree nodes and builds nested data entries from a flat table. The path
// occupies the places from bottom up to top - 1, outermost node first: Add and Remove work at the
// top end, Set fills the array for one node, and LastConnected checks that the links still hold.
// Success is 0 and failure a character code, with the reason in the message list or the error
// string.
int VogExprPath::Add(VogExpr* node, VogTokenList* messages) {
  if (top <= kPlaces - 1) {
    nodes[top++] = node;
    return 0;
  }
  if (messages) {
    VogTxtPosn p = VogSrcPosnBegWalker(node);
    messages->AddMessage(MSG_SEVERE, &p, VString("VogExprPath::Add: expr stack overflow"));
  }
  return 'C';
}

// The limit is bottom, not 0: a nested walk that raises bottom to the current top cannot remove
// the places of the walk around it.
int VogExprPath::Remove(VogTokenList* messages) {
  if (top > bottom) {
    --top;
    return 0;
  }
  if (messages) messages->AddMessage(MSG_SEVERE, nullptr, VString("VogExprPath::Remove: empty expr stack"));
  return 'C';
}

// Filled from the last place backwards, since the climb meets the deepest node first. A node two
// levels below the root ends in place kPlaces - 1 and its parent in kPlaces - 2; the root, having
// no parent, is not stored.
int VogExprPath::Set(VogExpr* node, VogTokenList* messages) {
  bottom = kPlaces - 1;
  top = kPlaces;
  VogExpr* cur = node;
  while (cur && cur->parent) {
    nodes[bottom] = cur;
    --bottom;
    if (bottom < 0) break;
    cur = cur->parent;
  }
  if (bottom < 0) {
    if (messages) messages->AddMessage(MSG_SEVERE, nullptr, VString("VogExprPath::Set: expr path overflow"));
    return 'C';
  }
  ++bottom;
  return 0;
}

// Goes down from the outermost node and stops at the first broken link. The node beyond the break
// is only compared by pointer, so it may already be deleted.
VogExpr* VogExprPath::LastConnected() {
  if (bottom >= top) return nullptr;
  for (int i = bottom + 1; i < top; ++i)
    if (nodes[i - 1]->FindArg(nodes[i]) < 0) return nodes[i - 1];
  return nodes[top - 1];
}

int VogDeclDataItemHierarchy(VogExpr* list, const VogDataEntryDescr* table, int hidden, VogExpr* node,
                             VString& err) {
  VogExpr* m = list;
  int d = 0;
  VogExpr* stack[30] = {};
  for (const VogDataEntryDescr* r = table; r && r->name; ++r) {
    VogExpr* usage = r->usage == DU_NONE ? nullptr : new VogExprOper(static_cast<VogOper>(r->usage));
    VogExpr* def = nullptr;
    VogExpr* h = VogNewDataEntryHolder(&def, r->level, VString(r->name), 0, VString(r->pic ? r->pic : ""), usage,
                                       r->value, node);
    if (r->depth == 0 && hidden) h->SetOper(DECL_DD_HIDDEN, 1, 0);
    const char* fail = nullptr;
    // For depths 0, 1, 1, 0 the second row opens a list in slot 1 of the first row's holder, and
    // the fourth returns to the list saved in stack[0]. Depth may change by only one per row, so 2
    // followed by 0 fails.
    if (r->depth != d) {
      if (r->depth == d + 1) {
        if (d > 29) {
          fail = "VogDeclDataItemHierarchy: Nesting of DDs is too deep";
        } else if (m->arg_no == 0) {
          fail = "VogDeclDataItemHierarchy: bad depth switch";  // nothing to nest under
        } else {
          stack[d] = m;
          d = r->depth;
          VogExpr* n = new VogExprOper(DECL_DD_LIST);
          m->Args(m->arg_no - 1)->SetArg(1, n, -1, 0);
          m = n;
        }
      } else if (r->depth == d - 1) {
        if (d < 1) {
          fail = "VogDeclDataItemHierarchy: Stack is empty";
        } else {
          d = r->depth;
          m = stack[d];
        }
      } else {
        fail = "VogDeclDataItemHierarchy: bad depth switch";
      }
    }
    // Only the current holder is deleted; the rows added before it stay in the caller's list.
    if (fail) {
      err = VString(fail);
      delete h;
      return '+';
    }
    m->AddArg(h);
  }
  return 0;
}
