// Shared helpers of the transformation framework tests: a probe
// transformation whose action a test chooses, small trees of numbered
// leaves, and catchers for the error hook and the tree's TIC text.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "vog/engine.h"
#include "vog/xfm/xfm.h"

// The node's label in logs: a number leaf's value, else its operation name.
inline std::string XfmLabel(VogExpr* n) {
  if (!n) return "null";
  if (n->oper == INT_NUM_CONST) return std::to_string(n->IntValue());
  return VogOperName(n->oper);
}

inline VogExpr* Num(int v) { return new VogIntNumConst(v); }

inline std::string TicText(VogExpr* root) {
  std::ostringstream os;
  VogPutTicTree(root, os);
  return os.str();
}

// A test transformation: it logs every ApplyOnce as "<name>@<label>" and
// answers what its action answers ('A' when it has none). The action keeps
// the ApplyOnce contract itself (WillTransform first, no change with the
// apply flag 0).
class XfmProbe : public VogTransform {
 public:
  typedef unsigned char (*Action)(XfmProbe* self, VogExpr* node, int apply, VogTokenList* messages);
  Action action = nullptr;
  VString class_name = VString("Probe");
  std::vector<std::string>* log = nullptr;
  int calls = 0;
  int data = 0;  // the action's parameter
  int uses_path = 1;

  explicit XfmProbe(const char* name = "Probe", Action a = nullptr)
      : VogTransform(VString(name), VString("a probe\nsecond line")), action(a) {}
  VogTransform* Clone() const override { return new XfmProbe(*this); }
  int UsesExprPath() const override { return uses_path; }
  VString ClassName() const override { return class_name; }
  VString ClassDescr() const override { return VString("a probe transformation"); }
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) override {
    ++calls;
    if (log) log->push_back(std::string(inst_name.CStr()) + "@" + XfmLabel(node));
    return action ? action(this, node, apply, messages) : static_cast<unsigned char>(VOG_XFM_NOT_APPLICABLE);
  }
};

// Registers the probe class for the test's lifetime, so that .vog texts of
// class "Probe" can be read.
struct ProbeClassRegistration {
  ProbeClassRegistration() {
    XfmProbe p;
    VString err;
    VogTransform::Register(p, [] () -> VogTransform* { return new XfmProbe(); }, err);
  }
  ~ProbeClassRegistration() {
    XfmProbe p;
    VString err;
    VogTransform::UnRegister(p, err);
  }
};

// Collects the texts handed to the error hook while it lives.
struct HookCatcher {
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> t;
    return t;
  }
  VogTransErrorHookFn saved;
  HookCatcher() : saved(VogTransErrorHook) {
    Texts().clear();
    VogTransErrorHook = [](const VString& text) { Texts().push_back(text.CStr()); };
  }
  ~HookCatcher() { VogTransErrorHook = saved; }
};

// Empties the map of applied transformations (it otherwise lives for the
// whole run).
inline void ClearAppliedTransforms() {
  for (int i = 0; i < VogAppliedTransformCount; ++i) VogAppliedTransforms[i] = VogAppliedTransform();
  VogAppliedTransformCount = 0;
}

inline int AppliedCount(const char* name) {
  for (int i = 0; i < VogAppliedTransformCount; ++i)
    if (VogAppliedTransforms[i].name.Equals(name)) return VogAppliedTransforms[i].count;
  return 0;
}

inline std::vector<std::string> MessageTexts(const VogTokenList& l) {
  std::vector<std::string> out;
  for (VogTokenCell* c = l.first; c; c = c->next) out.push_back(std::to_string(c->token->kind) + " " + c->token->text.CStr());
  return out;
}
