/*
 * Holds the process-wide state of the transformation framework and connects it to the tree
 * utilities. Error text goes to a message list when the caller has one and to the replaceable
 * error hook otherwise. Applied transformations are counted by name in a fixed table, and accessor
 * functions are handed over during static initialisation.
 */
#include "vog/xfm/state.h"

#include "vog/tree/transform_hooks.h"
#include "vog/tree/walk.h"
#include "vog/xfm/applied.h"
#include "vog/xfm/codes.h"

VogTransform* VogTransformStack[VOG_TRANSFORM_STACK_DEPTH];
int32_t VogTransformStackDepth = 0;

VogExpr* VogCurTransExpr = nullptr;
int32_t VogCurTransApplyFlag = 0;
VogTokenList* VogCurTransMessages = nullptr;

VogExprPath VogTransExprPath;

int32_t VogTransDebugLevel = 0;
int32_t VogConvInfo = 0;
int32_t VogFindOnly = 0;
int32_t VogConvList = 0;
int32_t VogConvWarn = 1;
int32_t VogTransWarningsOn = 1;

VogTransErrorHookFn VogTransErrorHook = VogPrintErrorText;

void VogTransReport(VogTokenList* messages, VogExpr* node, const VString& text) {
  if (!messages) {
    VogTransErrorHook(text);
    return;
  }
  // The node is used only on this path, so a caller without a message list may pass null for it.
  VogTxtPosn p = VogSrcPosnBegWalker(node);
  messages->AddMessage(MSG_SEVERE, &p, text);
}

VogAppliedTransform VogAppliedTransforms[VOG_APPLIED_TRANSFORMS_MAX];
int32_t VogAppliedTransformCount = 0;

int VogCountAppliedTransform(const VString& name) {
  for (int i = 0; i < VogAppliedTransformCount; ++i) {
    VogAppliedTransform& e = VogAppliedTransforms[i];
    if (e.name.Len() == name.Len() && e.name.Compare(name) == 0) {
      ++e.count;
      return 0;
    }
  }
  // A full table refuses new names only; names already in it were matched above and go on
  // counting.
  if (VogAppliedTransformCount >= VOG_APPLIED_TRANSFORMS_MAX) {
    VogTransErrorHook(VString("SEVERE ERROR: VogTransform::WillTransform: too many transformations in a map"));
    return VOG_XFM_RC_FULL;
  }
  VogAppliedTransform& e = VogAppliedTransforms[VogAppliedTransformCount++];
  e.name = name;
  e.count = 1;
  return 0;
}

// The tree utilities read the framework's state through these hooks.
static VogExpr* CurrentExpr() { return VogCurTransExpr; }
static VogTokenList* CurrentMessages() { return VogCurTransMessages; }
static int32_t WarningsOn() { return VogTransWarningsOn; }
static void ReportError(const VString& text) { VogTransErrorHook(text); }

[[maybe_unused]] static const bool hooks_installed = [] {
  // Functions are installed, not values, so a later change of the current node or error hook is
  // seen at the next call.
  VogTreeTransformHooks = {CurrentExpr, CurrentMessages, WarningsOn, ReportError};
  return true;
}();
