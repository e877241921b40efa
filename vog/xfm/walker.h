// The transformation walker: the walk that ApplyAll runs over a subtree.
//
// It visits the nodes in pre-order and calls SearchTransform at each. A node
// where the transformation acted is never tried again during the same walk;
// the walk goes on below it (when it is still attached) and then with the
// sibling that followed it. The walker keeps its place when an application
// changes the tree, by checking the path of nodes from the walk's root:
// - the node itself replaced or removed: its children are not visited and
//   the parent goes on with the sibling that followed it;
// - an ancestor replaced: the walk answers 'B' up to the nearest ancestor
//   still in place, which visits the same slot again, now holding the
//   replacement ("visit again");
// - the following sibling removed: the error hook is told and the parent's
//   children are visited again from slot 0.
// Answers: 0 or 'A' as found at the node itself, 'B', or a failure code,
// which ends every enclosing walk.
//
// The check starts from the walk root's parent, which must therefore outlive
// every application of the walk: a transformation may replace or delete the
// node it is applied at and any node up to the walk's root, never a node
// above the root.
#pragma once

#include <cstdint>
#include <string>

#include "vog/tree/expr.h"
#include "vog/xfm/transform.h"

struct VogTransWalkContext {
  VogTransform* transformation;
  int32_t apply;
  VogExpr* root;
  VogTokenList* messages;
};

// Non-zero when the node is a COBOL program other than the root: as a
// cut-off it keeps a walk out of the programs nested in the one it starts at.
int VogIsOtherProgramNode(VogExpr* node, VogExpr* root);

// "e=<node> op=<operation> @=<position>", or "e=NULL".
VString VogTraceNodeDescr(VogExpr* node);
// Entry trace: "<tag>: <name> <node description> t=<apply> eaft=asked|no";
// the node description goes to *descr for the exit trace.
void VogTraceApplyEntry(const char* tag, VogTransform* t, VogExpr* node, int apply, VogExpr** result,
                        VString* descr);
// Exit trace: "<tag>: <name> <description> eaft=<result node> rc=<code>".
void VogTraceApplyExit(const char* tag, VogTransform* t, const VString& descr, VogExpr** result, int code);
