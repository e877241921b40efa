// What the tree utilities read of the transformation framework while a
// transformation runs: the node being transformed, the message list of the
// search in progress, the warnings switch, and where internal errors go.
//
// The framework (vog/xfm) installs its answers here at start-up; the tree
// never includes the framework, so the dependency runs one way only. Until
// the hooks are installed the answers are those of "nothing is being
// transformed": no node, no message list, warnings on, and internal errors
// printed as "ERROR: " and the text.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/token.h"

class VogExpr;

struct VogTransformHooks {
  VogExpr* (*current_expr)();
  VogTokenList* (*current_messages)();
  int32_t (*warnings_on)();
  void (*report_error)(const VString& text);
};

extern VogTransformHooks VogTreeTransformHooks;

// Writes "ERROR: ", the text (nothing for an empty one) and a line end on
// standard output, then flushes it.
void VogPrintErrorText(const VString& text);

// The node to which a transformation is being applied, or null.
inline VogExpr* VogCurrentExpr() { return VogTreeTransformHooks.current_expr(); }
// The message list of the search in progress, or null.
inline VogTokenList* VogCurrentMessages() { return VogTreeTransformHooks.current_messages(); }
// Non-zero while the utilities' warnings are wanted.
inline int32_t VogWarningsOn() { return VogTreeTransformHooks.warnings_on(); }
// Reports an internal error that has no message list at hand.
inline void VogErrorReporter(const VString* text) { VogTreeTransformHooks.report_error(text ? *text : VString()); }
