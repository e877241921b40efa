// The tree iterator and the searches built on it. The iterator steps through
// a subtree in pre-order (a node, then the subtrees of its slots from slot 0
// up), forwards and backwards, never above its root; an empty slot ends the
// step that meets it. The searches ask where a transformation would apply:
// they call SearchTransform with the apply flag 0, so the tree is never
// changed, while each application found is still counted and reported by
// WillTransform. The searches themselves are static members of VogTransform
// (SearchNext, SearchPrev, SearchAll, TestAt).
#pragma once

#include "vog/tree/expr.h"
#include "vog/tree/link.h"

typedef int (*VogNodePredicate)(VogExpr* node, int data);

class VogTreeIterator {
 public:
  VogExpr* root = nullptr;
  VogExpr* current = nullptr;  // null before the start and after the end

  VogTreeIterator() = default;
  // Stands at the root.
  explicit VogTreeIterator(VogExpr* r) : root(r), current(r) {}

  VogExpr* Next();
  VogExpr* Prev();
  VogExpr* FindNext(VogNodePredicate predicate, int data);
  VogExpr* FindPrev(VogNodePredicate predicate, int data);
  // The root and then every further node that the predicate accepts, as
  // links with index -1; the caller owns the list.
  VogLinkList* FindAll(VogNodePredicate predicate, int data);
};
