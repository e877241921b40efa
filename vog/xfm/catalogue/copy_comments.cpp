/*
 * Rewrites COPY statements, comment tokens and NOTE statements in a parsed COBOL tree. Each rule
 * first tests the node and answers 'A' if it has nothing to do, then reports through
 * WillTransform, and returns 0 before touching the tree when apply is zero. Statements are changed
 * by replacing or retyping a node and resetting its source marks, so that it is printed anew.
 * Comments are tokens, not nodes, so their rule goes through the token lists of a node instead.
 */
#include "vog/xfm/catalogue/copy_comments.h"

#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/walk.h"

namespace {

bool IsCopyStatement(VogExpr* n) { return n && (n->oper == STMT_UNINLINED_COPY || n->oper == STMT_INLINED_COPY_BEG); }

bool SameIgnoringCase(const VString& a, const VString& b) { return a.UpperCase().Equals(b.UpperCase().CStr()); }

}  // namespace

unsigned char XfmAddSuffixAndQuotesToCopy::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || (node->oper != CHAR_STRING && node->oper != STR_CONST)) return 'A';
  VogExpr* names = node->parent;
  if (!names || names->oper != OF_IN_LIST || !IsCopyStatement(names->parent)) return 'A';
  VogExpr* copy = names->parent;
  if (XfmSlotEmpty(copy, AX_COPY_REAL_FILE)) return 'A';
  VogExpr* real = copy->Args(AX_COPY_REAL_FILE);
  if (!real->HasImage()) return 'A';
  VString wanted = VString("\"") + VogFileBaseName(*real->Image(), 1) + VString("\"");
  // With "CUST.CPY" wanted, an existing "cust.cpy" in double quotes stays as it is, while a bare
  // CUST is replaced.
  if (SameIgnoringCase(*node->Image(), wanted)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  VogExpr* literal = new VogStrConst(wanted);
  // With REPLACING the statement keeps its source text but for the name.
  if (XfmSlotEmpty(copy, AX_COPY_REPLACING)) ResetFromSrcWalker(copy);
  // ReplThis hands back the node it detached, which is freed here, so node must not be used
  // afterwards.
  delete node->ReplThis(literal);
  return 0;
}

unsigned char XfmIncludeToCopy::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!IsCopyStatement(node)) return 'A';
  // -INC and ++INCLUDE start in the first column; COPY stands in Area A or B.
  if (VogSrcPosnBegWalker(node).col != 0) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  ResetFromSrcWalker(node);
  return 0;
}

unsigned char XfmNormalizeComments::NormalizeTokenList(VogTransform* t, VogExpr*, int apply, VogTokenList* list) {
  if (!list) return 'A';
  bool changed = false;
  for (VogTokenCell* c = list->first; c; c = c->next) {
    VogToken* tok = c->token;
    if (!tok || tok->kind != CM_COMMENT || tok->text.Len() == 0) continue;
    // Without the unsigned cast, 0xAA and 0xAF would be negative where char is signed and would
    // never match.
    unsigned char first = static_cast<unsigned char>(tok->text[0]);
    char to;
    if (first == '$' || first == 0xAA || first == ' ')
      to = '*';
    else if (first == 0xAF)
      to = '/';
    else
      continue;
    WillTransform(t, 1);
    // A check stops at the first such comment in the list, whereas applying reports and changes
    // each of them.
    if (!apply) return 0;
    // Only the indicator character is exchanged, so "$SET X" becomes "*SET X" with its length
    // unchanged.
    tok->text = VString(&to, 1) + tok->text.SubStr(1, tok->text.Len() - 1);
    // Without a source position the printer writes the comment from its text.
    tok->range = VogTxtPosnRange();
    changed = true;
  }
  return changed ? 0 : 'A';
}

unsigned char XfmNormalizeComments::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node) return 'A';
  bool any = false;
  for (int i = 0; i < node->arg_no; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    // The loop does not stop at the first hit, because the comments in the other slots and in the
    // tail need changing too.
    if (s && NormalizeTokenList(this, node, apply, &s->tokens) == 0) any = true;
  }
  if (NormalizeTokenList(this, node, apply, &node->tail) == 0) any = true;
  return any ? 0 : 'A';
}

unsigned char XfmNoteToComment::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != STMT_NOTE) return 'A';
  VogExprOper* note = dynamic_cast<VogExprOper*>(node);
  if (!note) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  note->SetOper(STMT_CONTINUE, 1, 0);
  ResetFromSrcWalker(note);
  VogExpr* list = note->parent;
  // A sentence of the NOTE alone is printed afresh as a whole.
  if (list && list->oper == STMT_LIST && list->arg_no == 1 && list->parent && list->parent->oper == SENTENCE)
    ResetFromSrcWalker(list->parent);
  return 0;
}
