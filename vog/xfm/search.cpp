/*
 * Walks a subtree in pre-order without a stack and asks at its nodes whether a transformation
 * would apply. The iterator's position is a single node; the way up is found by FindMe, which
 * gives the parent and the slot. SearchNext and SearchPrev go on from that position and stay on
 * the node that stopped them, so repeated calls step from hit to hit, while SearchAll starts over
 * at the root.
 */
#include "vog/xfm/search.h"

#include "vog/xfm/transform.h"

VogExpr* VogTreeIterator::Next() {
  if (!current) return nullptr;
  if (current->arg_no > 0) return current = current->Args(0);
  if (current == root) return nullptr;
  VogExpr* parent = nullptr;
  int k;
  // Climbs for as long as the finished node was its parent's last. If the root holds A and B, and
  // A holds A0 and A1, the step from A1 climbs to A and then takes B.
  do {
    k = current->FindMe(&parent);
    if (k < 0 || !parent) return current = nullptr;  // left the tree
    current = parent;
  } while (k == parent->arg_no - 1 && parent != root);
  if (k == parent->arg_no - 1) return nullptr;  // the root's last subtree is done
  return current = parent->Args(k + 1);
}

// The node before a first child is its parent; otherwise it is the last, deepest node of the
// subtree to the left, so B in the example above leads back to A1.
VogExpr* VogTreeIterator::Prev() {
  if (!current || current == root) return nullptr;
  VogExpr* parent = nullptr;
  int k = current->FindMe(&parent);
  if (k < 0 || !parent) return current = nullptr;
  current = parent;
  if (k == 0) return current;
  current = parent->Args(k - 1);
  while (current && current->arg_no > 0) current = current->Args(current->arg_no - 1);
  return current;
}

VogExpr* VogTreeIterator::FindNext(VogNodePredicate predicate, int data) {
  if (!current || !predicate) return nullptr;
  while (VogExpr* n = Next())
    if (predicate(n, data)) return n;
  return nullptr;
}

VogExpr* VogTreeIterator::FindPrev(VogNodePredicate predicate, int data) {
  if (!current || !predicate) return nullptr;
  while (VogExpr* n = Prev())
    if (predicate(n, data)) return n;
  return nullptr;
}

VogLinkList* VogTreeIterator::FindAll(VogNodePredicate predicate, int data) {
  VogLinkList* list = new VogLinkList();
  current = root;
  if (!root || !predicate) return list;
  for (VogExpr* n = root; n; n = Next())
    if (predicate(n, data)) list->Append(VogLink{n, -1});
  return list;
}

// ---- searches ----

static unsigned char SearchStep(VogTransform* t, VogTreeIterator* it, VogTokenList* messages, bool forward) {
  if (!it->current) return VOG_XFM_NOT_FOUND;
  while (VogExpr* n = forward ? it->Next() : it->Prev()) {
    unsigned char rc = VogTransform::SearchTransform(t, n, 0, messages, nullptr);
    // Anything but 'A' ends the search, so the caller must tell a hit (0) from a failure code.
    if (rc != VOG_XFM_NOT_APPLICABLE) return rc;
  }
  return VOG_XFM_NOT_FOUND;
}

unsigned char VogTransform::SearchNext(VogTransform* t, VogTreeIterator* it, VogTokenList* messages) {
  return SearchStep(t, it, messages, true);
}

unsigned char VogTransform::SearchPrev(VogTransform* t, VogTreeIterator* it, VogTokenList* messages) {
  return SearchStep(t, it, messages, false);
}

// Hits are appended to what the list already holds. Finding none still answers 0, and a failure
// leaves the hits gathered so far in the list.
unsigned char VogTransform::SearchAll(VogTransform* t, VogTreeIterator* it, VogLinkList* found,
                                      VogTokenList* messages) {
  it->current = it->root;
  for (VogExpr* n = it->root; n; n = it->Next()) {
    unsigned char rc = SearchTransform(t, n, 0, messages, nullptr);
    if (rc == 0)
      found->Append(VogLink{n, -1});
    else if (rc != VOG_XFM_NOT_APPLICABLE)
      return rc;
  }
  return 0;
}

unsigned char VogTransform::TestAt(VogTransform* t, VogExpr* node, int* found, VogTokenList* messages) {
  *found = 0;
  unsigned char rc = SearchTransform(t, node, 0, messages, nullptr);
  if (rc == 0) *found = 1;
  // A node where nothing applies is no failure here: 'A' becomes 0, and the answer is in found.
  return rc == VOG_XFM_NOT_APPLICABLE ? 0 : rc;
}
