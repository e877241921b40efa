/*
 * Applies a list of referenced transformations to a tree, either to whatever subtree the caller
 * hands in or to whole COBOL programs. The generic block resolves its references first, then goes
 * through the enabled ones either at a single node or over the whole subtree, depending on
 * by_trans_first. The program variant acts only at a program node and initialises its members
 * afresh for each program before running them. In both, the order of the references is the order
 * of application, so one member sees the tree as its predecessors left it.
 */
#include "vog/xfm/block.h"

#include "lbase/tic.h"
#include "vog/xfm/program_block.h"
#include "vog/xfm/registrar.h"
#include "vog/xfm/state.h"
#include "vog/xfm/walker.h"

// ---- XfmBlock ----

static const char kBlockName[] = "Block";
static const char kBlockDescr[] = "Applies the referenced transformations to a given subtree";

XfmBlock::XfmBlock() : XfmBlock(VString(kBlockName), VogClassDescrText(kBlockDescr)) {}

XfmBlock::XfmBlock(const VString& name, const VString& descr) : VogTransform(name, descr) {}

VogTransform* XfmBlock::Clone() const { return new XfmBlock(*this); }

VString XfmBlock::ClassName() const { return VString(kBlockName); }

VString XfmBlock::ClassDescr() const { return VogClassDescrText(kBlockDescr); }

unsigned char XfmBlock::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) {
  // Resolving comes first because the loop goes through refs[i].transformation; a nonzero code
  // ends the call before a member has run.
  unsigned char rc = ResolveRefs(messages);
  if (rc) return rc;
  for (int i = 0; i < ref_count; ++i) {
    if (!refs[i].enabled) continue;
    rc = SearchTransform(refs[i].transformation, node, apply, messages, nullptr);
    // If the first member answers 'A' and the second 0, the block returns 0 and a third member is
    // not tried at this node.
    if (rc != VOG_XFM_NOT_APPLICABLE) return rc;
  }
  return VOG_XFM_NOT_APPLICABLE;
}

unsigned char XfmBlock::ApplyAll(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) {
  unsigned char rc = ResolveRefs(messages);
  if (rc) return rc;
  VString descr;
  // The result pointer is used for tracing only. descr is filled at entry and read again at exit,
  // so it must live across the whole application.
  if (VogTransDebugLevel > 1) VogTraceApplyEntry("#>BlockApplyAll", this, node, apply, result, &descr);
  if (by_trans_first) {
    for (int i = 0; i < ref_count; ++i) {
      if (!refs[i].enabled) continue;
      rc = refs[i].transformation->ApplyAll(node, apply, messages, nullptr);
      if (VogXfmGoesOn(rc)) {
        // Codes that let the run go on become 0, so a loop that reaches its end returns 0, as does
        // a block without references.
        rc = 0;
        continue;
      }
      if (VogTransDebugLevel != 0) VogTransErrorHook(VString("BAD ERROR causes XfmBlock::ApplyAll to break"));
      // Leaving by break rather than return keeps the failing code in rc and still passes through
      // the exit trace.
      break;
    }
  } else {
    rc = VogTransform::ApplyAll(node, apply, messages, nullptr);
  }
  if (VogTransDebugLevel > 1) VogTraceApplyExit(":<TrWkr", this, descr, result, rc);
  return rc;
}

void XfmBlock::Save(std::ostream& os) {
  VogTransform::Save(os);
  PutTicIntNo(os, by_trans_first, '\n');
}

unsigned char XfmBlock::Load(std::istream& is, VString& err) {
  unsigned char rc = VogTransform::Load(is, err);
  if (rc) return rc;
  int value = 0;
  // The field must be read in the order and with the newline terminator that Save uses.
  // by_trans_first is assigned only after a successful read, so a failed one leaves its old value.
  int r = GetTicIntNo(is, &value, 0, '\n', err);
  if (r) return static_cast<unsigned char>(r);
  by_trans_first = value;
  return 0;
}

void XfmBlock::Print(std::ostream& os) {
  VogTransform::Print(os);
  os << "by_trans_first=" << by_trans_first << std::endl;
}

// ---- XfmInitAndApplyRefdToCobolProgram ----

static const char kProgramBlockName[] = "InitAndApplyRefdToCobolProgram";
static const char kProgramBlockDescr[] =
    "(Initialize and apply all referenced transformations to Cobol program.\n"
    " That is, for every Cobol program initialize all referenced transformations and then call ApplyAll() of each "
    "referenced transformation on the program)";

XfmInitAndApplyRefdToCobolProgram::XfmInitAndApplyRefdToCobolProgram()
    : XfmInitAndApplyRefdToCobolProgram(VString(kProgramBlockName), VogClassDescrText(kProgramBlockDescr)) {}

XfmInitAndApplyRefdToCobolProgram::XfmInitAndApplyRefdToCobolProgram(const VString& name, const VString& descr)
    : VogTransform(name, descr) {}

VogTransform* XfmInitAndApplyRefdToCobolProgram::Clone() const { return new XfmInitAndApplyRefdToCobolProgram(*this); }

VString XfmInitAndApplyRefdToCobolProgram::ClassName() const { return VString(kProgramBlockName); }

VString XfmInitAndApplyRefdToCobolProgram::ClassDescr() const { return VogClassDescrText(kProgramBlockDescr); }

unsigned char XfmInitAndApplyRefdToCobolProgram::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages,
                                                           VogExpr**) {
  if (!node || node->oper != COBOL_PROGRAM) return VOG_XFM_NOT_APPLICABLE;
  WillTransform(this, 1);
  // A check answers 0 for a program node without initialising the members or asking whether one of
  // them would apply.
  if (!apply) return 0;
  unsigned char rc = InitAll(messages);
  if (rc) return rc;
  for (int i = 0; i < ref_count; ++i) {
    if (!refs[i].enabled) continue;
    // The parent is noted before the member runs, since the member may take the program out of the
    // tree. If the parent no longer lists the node afterwards, the remaining members are skipped
    // and the result is 0. A program without a parent has no such test.
    VogExpr* parent = node->parent;
    rc = refs[i].transformation->ApplyAll(node, apply, messages, nullptr);
    // 'B' only says that the program left its parent, which ends the loop
    // below; anything else that does not go on is a member's failure.
    if (!VogXfmGoesOn(rc) && rc != VOG_XFM_PATH_BROKEN) return rc;
    if (parent && parent->FindArg(node) < 0) break;
  }
  return 0;
}
