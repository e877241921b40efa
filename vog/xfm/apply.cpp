// Search, apply and the transformation walker.
#include <iostream>
#include <memory>

#include "lbase/debug.h"
#include "lbase/deep_stack.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"
#include "vog/xfm/applied.h"
#include "vog/xfm/state.h"
#include "vog/xfm/walker.h"

// Most applications ApplyUntilDone makes at one node: a transformation that
// keeps answering "done" would otherwise never stop.
constexpr int kApplyUntilDoneMax = 1024;
// Deepest nesting of InitAll through references: a reference cycle among
// stored transformations would otherwise recurse without end.
constexpr int kInitAllDepthMax = 1024;

// ---- traces ----

VString VogTraceNodeDescr(VogExpr* node) {
  if (!node) return VString("e=NULL");
  FastOstrstream os;
  os << "e=" << static_cast<const void*>(node) << " op=" << VogOperName(node->oper) << " @=";
  VogSrcPosnBegWalker(node).Print(os);
  return VString(os);
}

void VogTraceApplyEntry(const char* tag, VogTransform* t, VogExpr* node, int apply, VogExpr** result,
                        VString* descr) {
  VString d = VogTraceNodeDescr(node);
  std::cout << tag << ": " << t->inst_name << " " << d << " t=" << apply << " eaft=" << (result ? "asked" : "no")
            << std::endl;
  if (descr) *descr = d;
}

void VogTraceApplyExit(const char* tag, VogTransform* t, const VString& descr, VogExpr** result, int code) {
  std::cout << tag << ": " << t->inst_name << " " << descr
            << " eaft=" << static_cast<const void*>(result ? *result : nullptr) << " rc=" << code << std::endl;
}

// ---- one application ----

// The local path of SearchTransform and ApplyAll, filled only when the caller
// asks for the node to go on at and the walk keeps paths; it lives on the
// heap because applications nest deeply.
static unsigned char FillLocalPath(VogTransform* t, VogExpr* node, int apply, VogTokenList* messages,
                                   VogExpr** result, std::unique_ptr<VogExprPath>& path) {
  if (!result) return 0;
  *result = nullptr;
  if (!apply || !t->UsesExprPath()) return 0;
  path = std::make_unique<VogExprPath>();
  int rc = path->Set(node, messages);
  if (rc && !messages) VogTransErrorHook(VString("VogExprPath::Set: expr path overflow"));
  return static_cast<unsigned char>(rc);
}

static void SetResultNode(VogExpr* node, VogExpr** result, VogExprPath* path) {
  if (!result || *result) return;
  *result = path ? path->LastConnected() : node;
}

unsigned char VogTransform::SearchTransform(VogTransform* t, VogExpr* node, int apply, VogTokenList* messages,
                                            VogExpr** result) {
  if (VogTransformStackDepth > VOG_TRANSFORM_STACK_DEPTH - 1) {
    VogTransReport(messages, node, VString("VogTransform::SearchTransform: transformation stack limit exceeded"));
    return VOG_XFM_LIMIT;
  }
  VogTransformStack[VogTransformStackDepth++] = t;
  std::unique_ptr<VogExprPath> path;
  unsigned char rc = FillLocalPath(t, node, apply, messages, result, path);
  if (rc) {
    --VogTransformStackDepth;
    return rc;
  }
  // The exit trace shows the node as it was: the application may delete it.
  VString descr;
  if (VogTransDebugLevel > 1) VogTraceApplyEntry("->ApplyOnce", t, node, apply, result, &descr);
  // The debug contexts only name the work for a crash dump: when their stack
  // is full the application goes on without one.
  bool context = VogTransDebugLevel > 0 && VogDebugContextStackPtr > 0;
  if (context) VogEnterDebugContext(new VogStringDebugContext(t->inst_name.CStr()));
  VogCurTransExpr = node;
  VogCurTransMessages = messages;
  VogCurTransApplyFlag = apply;
  rc = t->ApplyOnce(node, apply, messages, result);
  SetResultNode(node, result, path.get());
  if (context) VogLeaveDebugContext();
  --VogTransformStackDepth;
  if (VogTransDebugLevel > 1) VogTraceApplyExit("<-ApplyOnce", t, descr, result, rc);
  return rc;
}

void VogTransform::WillTransform(VogTransform* t, int silent) {
  if (!silent) {
    VogCountAppliedTransform(t->inst_name);
    if (VogConvInfo) {
      VString first_line = t->inst_descr.UpToChar('\n');
      VString text = VStringPrintf(VogFindOnly ? "Found %s (%s)" : "Applied %s (%s)", t->inst_name.CStr(),
                                   first_line.CStr());
      if (VogCurTransMessages) {
        VogTxtPosn p = VogSrcPosnBegWalker(VogCurTransExpr);
        VogCurTransMessages->AddMessage(MSG_INFO, &p, text);
      }
    }
  }
  if (VogTransDebugLevel > 0) {
    std::cout << "**WillTr: " << t->inst_name << " op=" << VogOperName(VogCurTransExpr ? VogCurTransExpr->oper : 0)
              << " @=";
    VogSrcPosnBegWalker(VogCurTransExpr).Print(std::cout);
    std::cout << " i=" << (VogCurTransExpr ? VogCurTransExpr->node_ix : 0) << " t=" << VogCurTransApplyFlag
              << std::endl;
  }
}

unsigned char VogTransform::ApplyUntilDone(VogTransform* t, VogExpr* node, VogTokenList* messages,
                                           VogExpr** result) {
  for (int n = 0; n < kApplyUntilDoneMax; ++n) {
    unsigned char rc = SearchTransform(t, node, 1, messages, result);
    if (rc == VOG_XFM_NOT_APPLICABLE) return 0;
    if (rc) return rc;
  }
  VogTransReport(messages, node,
                 VStringPrintf("VogTransform::ApplyUntilDone: '%s' still applies after %d applications",
                               t->inst_name.CStr(), kApplyUntilDoneMax));
  return VOG_XFM_LIMIT;
}

// ---- the walk ----

int VogIsOtherProgramNode(VogExpr* node, VogExpr* root) { return node && node->oper == COBOL_PROGRAM && node != root; }

static unsigned char PushOnPath(VogExpr* node, VogTokenList* messages) {
  int rc = VogTransExprPath.Add(node, messages);
  if (rc && !messages) VogTransErrorHook(VString("VogExprPath::Add: expr stack overflow"));
  return static_cast<unsigned char>(rc);
}

// After an application at the node on the path's top place: 0 when the path
// is whole or only the node itself was replaced (*skip_children then set),
// 'B' when an ancestor of the node was replaced. Broken places are nulled.
static unsigned char CheckPath(bool* skip_children) {
  VogExprPath& p = VogTransExprPath;
  if (VogTransDebugLevel > 0)
    std::cout << "TrWkr***: check expr stack: from " << p.bottom + 1 << " to " << p.top << std::endl;
  for (int i = p.bottom + 1; i < p.top; ++i) {
    if (!p.nodes[i - 1] || p.nodes[i - 1]->FindArg(p.nodes[i]) >= 0) continue;
    // Place i is no longer a child of place i-1: nothing from here down may
    // be touched again.
    for (int k = i; k < p.top; ++k) p.nodes[k] = nullptr;
    *skip_children = true;
    return i == p.top - 1 ? 0 : VOG_XFM_PATH_BROKEN;
  }
  return 0;
}

static unsigned char WalkChildren(VogExpr* node, VogTransWalkContext* c) {
  VogTransform* t = c->transformation;
  for (int j = 0; j < node->arg_no;) {
    VogExpr* child = node->Args(j);
    if (!child) {
      ++j;
      continue;
    }
    VogExpr* next = j + 1 < node->arg_no ? node->Args(j + 1) : nullptr;
    unsigned char rc = VogTransWalker(child, c);
    if (rc == VOG_XFM_NOT_APPLICABLE || (rc == 0 && !t->UsesExprPath())) {
      ++j;
    } else if (rc == 0) {
      // The child may have been replaced or its siblings changed.
      j = next ? node->FindArg(next) : node->arg_no;
      if (j < 0) {
        VogTransErrorHook(VString("VogTransWalker: next expression to be transformed was lost"));
        j = 0;
      }
    } else if (rc == VOG_XFM_PATH_BROKEN) {
      // This node's own place survived: the break was just below it, so the
      // same slot is visited again, now holding the replacement.
      if (VogTransExprPath.nodes[VogTransExprPath.top - 1] != node) return VOG_XFM_PATH_BROKEN;
    } else {
      return rc;
    }
  }
  return 0;
}

unsigned char VogTransWalker(VogExpr* node, VogTransWalkContext* c) {
  if (!node || node->oper == NULL_NODE) return VOG_XFM_NOT_APPLICABLE;
  VogTransform* t = c->transformation;
  if (VogTransDebugLevel > 1) VogTraceApplyEntry(":>TrnWkr", t, node, -1, nullptr, nullptr);
  unsigned char rc;
  if (t->cut_off && t->cut_off(node, c->root)) {
    if (VogTransDebugLevel > 0) std::cout << "TrWkr---CutOff## : " << std::endl;
    rc = VOG_XFM_NOT_APPLICABLE;
  } else {
    rc = PushOnPath(node, c->messages);
    if (rc) return rc;
    int place = VogTransExprPath.top - 1;
    rc = VogTransform::SearchTransform(t, node, c->apply, c->messages, nullptr);
    bool skip_children = false;
    if (rc == 0 && t->UsesExprPath()) rc = CheckPath(&skip_children);
    if (VogXfmGoesOn(rc) && !skip_children) {
      unsigned char child_rc = WalkChildren(node, c);
      if (!VogXfmGoesOn(child_rc)) rc = child_rc;
    }
    // The node may be gone; the trace shows what its place still holds.
    node = VogTransExprPath.nodes[place];
    VogTransExprPath.Remove(c->messages);
  }
  if (VogTransDebugLevel > 1) VogTraceApplyExit(":<TrWkr", t, VogTraceNodeDescr(node), nullptr, rc);
  return rc;
}

unsigned char VogTransform::ApplyAll(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) {
  if (result) *result = nullptr;
  if (!node) return 0;
  VogExprPath& p = VogTransExprPath;
  // The walk recurses once per level: the outermost walk over a deep tree
  // runs on a stack of its own, and the walks nested in it with it.
  if (p.top == 0 && VogTreeNeedsDeepStack(node)) {
    unsigned char rc = 0;
    auto walk = [&] { rc = VogTransform::ApplyAll(node, apply, messages, result); };
    if (VogRunOnDeepStack(walk) == 0) return rc;
    VogTransReport(messages, node, VString("VogTransform::ApplyAll: no stack could be set up for a tree this deep"));
    return VOG_XFM_LIMIT;
  }
  int32_t saved_bottom = p.bottom;
  p.bottom = p.top;
  unsigned char rc = PushOnPath(node->parent, messages);
  if (rc) {
    p.bottom = saved_bottom;
    return rc;
  }
  std::unique_ptr<VogExprPath> path;
  rc = FillLocalPath(this, node, apply, messages, result, path);
  if (rc) {
    p.Remove(messages);
    p.bottom = saved_bottom;
    return rc;
  }
  VString descr;
  if (VogTransDebugLevel > 1) VogTraceApplyEntry("=>ApplyAll", this, node, apply, result, &descr);
  VogTransWalkContext context = {this, apply, node, messages};
  rc = walker(node, &context);
  if (rc == VOG_XFM_NOT_APPLICABLE) rc = 0;
  SetResultNode(node, result, path.get());
  p.Remove(messages);
  p.bottom = saved_bottom;
  if (VogTransDebugLevel > 1) VogTraceApplyExit("<-ApplyAll", this, descr, result, rc);
  return rc;
}

unsigned char VogTransform::InitAll(VogTokenList* messages) {
  static int depth = 0;
  if (depth >= kInitAllDepthMax) {
    VogTransReport(messages, nullptr,
                   VStringPrintf("VogTransform::InitAll: references of '%s' nest more than %d deep",
                                 inst_name.CStr(), kInitAllDepthMax));
    return VOG_XFM_LIMIT;
  }
  unsigned char rc = ResolveRefs(messages);
  if (rc) return rc;
  ++depth;
  for (int i = 0; i < ref_count && rc == 0; ++i) {
    if (refs[i].enabled && refs[i].transformation) rc = refs[i].transformation->InitAll(messages);
  }
  --depth;
  return rc;
}
