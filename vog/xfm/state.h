// Process-wide state of the transformation framework: the application in
// progress (stack of running transformations, current node, apply flag and
// message list), the path of nodes that the walks keep, the reporting
// switches that the tool driver sets from its options, and the error hook
// for internal errors that have no message list at hand.
//
// Nothing here is reset between input files; the walks restore what they
// change, so the stacks are empty between two top-level calls.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/token.h"
#include "vog/util/path.h"

class VogExpr;
class VogTransform;

// Deepest nesting of SearchTransform calls.
constexpr int VOG_TRANSFORM_STACK_DEPTH = 1024;

// The transformations whose ApplyOnce is running, outermost first.
extern VogTransform* VogTransformStack[VOG_TRANSFORM_STACK_DEPTH];
extern int32_t VogTransformStackDepth;

// Node, apply flag and message list of the latest SearchTransform call;
// they keep their values until the next call.
extern VogExpr* VogCurTransExpr;
extern int32_t VogCurTransApplyFlag;
extern VogTokenList* VogCurTransMessages;

// The nodes on the way from each walk's root to the node being visited, for
// all nested walks; each ApplyAll uses the places from its own bottom up.
extern VogExprPath VogTransExprPath;

// 0: no traces; above 0: debug contexts and the short traces; above 1: also
// the entry and exit traces of every application.
extern int32_t VogTransDebugLevel;

// Reporting switches (driver options "conv-info", "find-only", "conv-list",
// "conv-warn").
extern int32_t VogConvInfo;   // report every application as a message
extern int32_t VogFindOnly;   // reports say "Found" instead of "Applied"
extern int32_t VogConvList;   // the driver lists the applied transformations after each file
extern int32_t VogConvWarn;   // transformations warn about problems (on by default)

// The tree utilities' warnings switch: on from the start, changed by nothing
// in the tools.
extern int32_t VogTransWarningsOn;

// The error hook: takes the text of an internal error. Its default writes
// "ERROR: " and the text on the message stream.
typedef void (*VogTransErrorHookFn)(const VString& text);
extern VogTransErrorHookFn VogTransErrorHook;

// Hands a text to the error hook, or appends it as a severe message at the
// node's position when a message list is at hand.
void VogTransReport(VogTokenList* messages, VogExpr* node, const VString& text);
