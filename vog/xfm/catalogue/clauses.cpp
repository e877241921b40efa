#include "vog/xfm/catalogue/clauses.h"

#include "vog/tree/expr_oper.h"
#include "vog/tree/walk.h"

namespace {

bool Marked(VogExpr* n) { return n->from_src != 0; }

bool Present(VogExpr* node, int slot) { return !XfmSlotEmpty(node, slot); }

int SrcOrder(VogExpr* node, int slot) {
  VogArgSlot* s = slot < node->arg_no ? node->ArgSlots(slot) : nullptr;
  return s ? s->src_order : -1;
}

bool IsDeviceWord(VogOper op) {
  return op == DEV_DISK || op == DEV_KEYBOARD || op == DEV_DISPLAY || op == DEV_PRINTER || op == DEV_PRINTER_1;
}

bool IsScreenAttribute(VogOper op) {
  switch (op) {
    case DSPL_BELL:
    case DSPL_HIGHLIGHT:
    case DSPL_LOWLIGHT:
    case DSPL_REVERSE_VIDEO:
    case DSPL_UNDERLINE:
    case DSPL_FOREGROUND_COLOR:
    case DSPL_BACKGROUND_COLOR:
    case ACCP_AUTO:
    case ACCP_FULL:
    case ACCP_REQUIRED:
    case ACCP_SECURE:
    case SCRD_LINE_NUMBER:
    case SCRD_COLUMN_NUMBER:
    case DSPL_LINE_NUMBER:
    case DSPL_COLUMN_NUMBER:
      return true;
    default:
      return false;
  }
}

// The device's file reference: a child that is neither a null node nor an
// empty list.
bool HasFileReference(VogExpr* device) {
  VogExpr* p = device->parent;
  if (!p || p->arg_no <= FCX_DEVICE__REFS) return false;
  VogExpr* refs = p->Args(FCX_DEVICE__REFS);
  if (!refs || refs->oper == NULL_NODE) return false;
  return !(VogOperIsList(refs->oper) && refs->arg_no == 0);
}

// The device word becomes the empty DISK FILE device, printed from its
// template.
void ToDiskFile(VogExpr* device) {
  if (VogExprOper* op = dynamic_cast<VogExprOper*>(device)) op->SetOper(DEV_DISK_FILE, 1, 0);
}

// A value clause of the screen section whose word VALUE is missing or
// spelled otherwise.
bool ScreenValueWithoutWord(VogExpr* node) {
  VogArgSlot* s = node->arg_no > 0 ? node->ArgSlots(0) : nullptr;
  VogToken* t = s ? s->tokens.FirstSignificant() : nullptr;
  return !t || (t->kind != RW_VALUE && t->kind != RW_VALUES);
}

}  // namespace

unsigned char XfmNormalizeClauses::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node) return 'A';
  bool applied = false;
  // One step of the rules below: count it, and stop here when only checking.
  auto found = [&]() {
    WillTransform(this, 0);
    return apply != 0;
  };

  if (node->oper == DECL_DD_ENTRY && Present(node, DD_REDEFINES) && Marked(node) &&
      SrcOrder(node, DD_REDEFINES) != DD_REDEFINES) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (node->oper == DECL_FC_ENTRY && Present(node, FC_ASSIGN) && Marked(node) &&
      SrcOrder(node, FC_ASSIGN) != FC_ASSIGN) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (IsDeviceWord(node->oper) && HasFileReference(node)) {
    if (!found()) return 0;
    ToDiskFile(node);
    ResetFromSrcWalker(node->parent);
    applied = true;
  }
  if (node->oper == DEV_DISK_FROM_FILE) {
    if (!found()) return 0;
    ToDiskFile(node);
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (node->oper == DEV_DISK_FILE && !node->tail.IsEmpty() && Marked(node)) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (node->oper >= SW_SWITCH_0 && node->oper <= SW_SWITCH_8 && node->tail.Count() > 1 && Marked(node)) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if ((node->oper == SNX_STANDARD_1 || node->oper == SNX_STANDARD_2) && Marked(node)) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (node->oper == SCRD_VALUE && Marked(node) && ScreenValueWithoutWord(node)) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (IsScreenAttribute(node->oper) && Marked(node)) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  if (node->oper == ON_ACCEPT_EXCEPTION && Marked(node)) {
    if (!found()) return 0;
    ResetFromSrcWalker(node);
    applied = true;
  }
  // A paragraph or section name that starts in Area B goes back to the
  // printer's layout: only a layout correction, neither counted nor an
  // application, and (like every rule) nothing when only checking.
  if (apply && node->oper == NAMED_OBJ_DEF && node->parent &&
      (node->parent->oper == PARA_PROC || node->parent->oper == SECTION_PROC)) {
    VogTxtPosn beg = VogSrcPosnBegWalker(node);
    if (!beg.IsNull() && beg.col > 10) {
      node->from_src = 0;
      node->parent->from_src = 0;
    }
  }
  return applied ? 0 : 'A';
}

unsigned char XfmAddSpacesAroundOperators::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node) return 'A';
  VogOper op = node->oper;
  bool operation = op == STMT_COMPUTE || op == FCX_SPLIT_REC_KEY || (op >= CMP_EQ && op <= CMP_LE) ||
                   VogOperIsList(op);
  if (!operation || node->arg_no <= 1) return 'A';
  bool reason = false;
  for (int i = 0; i < node->arg_no && !reason; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    if (!s || !s->arg || s->arg->oper == NULL_NODE || s->state == 0) continue;
    VogToken* last = s->tokens.Last();
    reason = last && last->kind != SEP_SPACE && last->kind != CM_COMMENT;
  }
  if (!reason) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // Only the node itself is printed through its template; its children keep
  // their source text.
  node->from_src = 0;
  return 0;
}
