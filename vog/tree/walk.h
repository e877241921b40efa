// Tree walks and tree queries.
#pragma once

#include "vog/tree/expr.h"

// What a walk calls; each callback is optional.
struct VogWalkCallbacks {
  VogWalkFn pre = nullptr;        // on a node, before its children
  VogWalkPostFn post = nullptr;   // on a node after its children, with the answer so far
  VogWalkTokFn tokens = nullptr;  // on each slot's tokens before the slot's child, then on the tail
  const char* name = nullptr;     // shown by the walk trace
};

// The tree walk: depth first, slots in order, e.g.
//   VogWalkTree(root, &ctx, {.pre = Visit});
// Every callback answers with a walk code:
//   VOG_WALK_CHILDREN  go on (into the node's children, after pre);
//   VOG_WALK_SKIP      prune: the node's children are not visited;
//   VOG_WALK_AGAIN     the callback replaced or removed the node: the walk
//                      visits the same slot of the parent again, that is the
//                      replacement, or the next sibling after a removal;
//   VOG_WALK_STOP      end the whole walk (post still runs on the node whose
//                      pre answered it, and on no other).
// The result is the last answer: pre's when it pruned, else the last child's
// or the token callback's, or post's when there is one; VOG_WALK_SKIP for a
// null node.
unsigned char VogWalkTree(VogExpr* node, void* ctx, const VogWalkCallbacks& walk);

VogExpr* ResetFromSrcWalker(VogExpr* node);
void VogRaiseCommentsWalker(VogExpr* node);
VogTxtPosn VogSrcPosnBegWalker(VogExpr* node);
unsigned char ProcessToken(VogExpr* node);
unsigned char VogGatherTokensWalker(VogExpr* node, VogTokenList* list);
void VogGatherCommentsWalker(VogExpr* node, VogTokenList* list);
void VogAddComment(VogExpr* node, const VString& text);

// The number of levels of the tree under root (root alone: 1; null: 0),
// counted without recursion. With stop_beyond > 0 the count ends at the
// first node deeper than stop_beyond, which *deep (when given) receives.
int VogTreeDepth(VogExpr* root, int stop_beyond = 0, VogExpr** deep = nullptr);

int VogIsInSubtree(VogExpr* root, VogExpr* node);
int VogIsInsideOper(VogExpr* node, VogOper code, VogExpr** out);
VogExpr* VogFindOperInSubtree(VogExpr* root, VogOper code);
VogExpr* VogAncestorWithOper(VogExpr* node, VogOper code);
VogExpr* VogTreeRoot(VogExpr* node);
VogExpr* VogEnclosingList(VogExpr* node);
VogExpr* VogEnclosingStatement(VogExpr* node);
VogExpr* VogEnclosingSection(VogExpr* node);
int VogEndsSentence(VogExpr* stmt);
