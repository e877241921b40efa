/*
 * Tests nodes of a COBOL tree for four small tidying edits and carries them out. Each ApplyOnce
 * answers 'A' for a node that does not qualify, then calls WillTransform, returns 0 if the apply
 * flag is 0, and only after that changes the tree. A trial call with flag 0 therefore runs the
 * same tests and gives the same notice as a real one, but leaves the node alone.
 */
#include "vog/xfm/catalogue/terminators.h"

#include "lbase/tic.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/walk.h"
#include "vog/util/navigate.h"

// ---- NormalizeNonnumLiterals ----

unsigned char XfmNormalizeNonnumLiterals::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != STR_CONST) return 'A';
  const VString* image = node->Image();
  // The length test has to come before the index, since an empty image has no first character.
  if (!image || image->Len() == 0 || (*image)[0] != 'X') return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // Printed from its image: upper-case X, continuation lines laid out afresh.
  node->from_src = 0;
  return 0;
}

// ---- AddEndBracketStatements ----

namespace {

// One row says which slot of a statement takes its terminator and which operator the new node
// gets: a STMT_READ gets an EX_END_READ node in slot READ_END_READ.
struct Terminator {
  VogOper stmt;
  int slot;
  VogOper end;
};

// Statements whose terminator ANSI-85 requires once they hold a nested
// statement list; the terminator slot is always the statement's last.
constexpr Terminator kTerminators[] = {
    {STMT_ADD, ADD_END_ADD, EX_END_ADD},
    {STMT_CALL, CALL_END_CALL, EX_END_CALL},
    {STMT_CHAIN, CHAIN_END_CHAIN, EX_END_CHAIN},
    {STMT_COMPUTE, COMPUTE_END_COMPUTE, EX_END_COMPUTE},
    {STMT_DELETE, DELETE_END_DELETE, EX_END_DELETE},
    {STMT_DISPLAY, DISPLAY_END, EX_END_DISPLAY},
    {STMT_DIVIDE, DIVIDE_END_DIVIDE, EX_END_DIVIDE},
    {STMT_EVALUATE, EVAL_END_EVAL, EX_END_EVALUATE},
    {STMT_IF, IF_END_IF, EX_END_IF},
    {STMT_MULTIPLY, MULTIPLY_END_MULTIPLY, EX_END_MULTIPLY},
    {STMT_PERFORM_BLOCK, PRFB_END_PERFORM, EX_END_PERFORM},
    {STMT_READ, READ_END_READ, EX_END_READ},
    {STMT_RECEIVE, RECEIVE_END_RECEIVE, EX_END_RECEIVE},
    {STMT_RETURN, RETURN_END_RETURN, EX_END_RETURN},
    {STMT_REWRITE, REWRITE_END_RWWRITE, EX_END_REWRITE},
    {STMT_SEARCH, SEARCH_END_SEARCH, EX_END_SEARCH},
    {STMT_SEARCH_ALL, SEARCH_ALL_END_SEARCH, EX_END_SEARCH},
    {STMT_START, STMT_START__END_START, EX_END_START},
    {STMT_STRING, STRING_END_STRING, EX_END_STRING},
    {STMT_SUBTRACT, SUBTRACT_END_SUBTRACT, EX_END_SUBTRACT},
    {STMT_UNSTRING, UNSTRING_END_UNSTRING, EX_END_UNSTRING},
    {STMT_WRITE, WRITE_END_WRITE, EX_END_WRITE},
};

const Terminator* FindTerminator(VogOper op) {
  for (const Terminator& t : kTerminators)
    if (t.stmt == op) return &t;
  return nullptr;
}

}  // namespace

// An IF is judged by its own rule and returns from its own branch, so the nested-list tests
// further down apply to the other statements only. With all_brackets not 0, an IF that ends its
// sentence is closed too.
unsigned char XfmAddEndBracketStatements::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node) return 'A';
  if (node->oper == STMT_IF) {
    if (!XfmSlotEmpty(node, IF_END_IF)) return 'A';
    // The sentence's period closes an IF that ends it.
    if (all_brackets == 0 && VogEndsSentence(node)) return 'A';
    WillTransform(this, 0);
    if (!apply) return 0;
    node->SetArg(IF_END_IF, new VogExprOper(EX_END_IF));
    return 0;
  }
  VogExpr* list = node->parent;
  if (!list || list->oper != STMT_LIST) return 'A';
  // The last statement of a sentence's own list is left out whatever all_brackets says. In a list
  // that sits inside another statement, the last one can still qualify.
  if (!GetNextListItem(node) && list->parent && list->parent->oper == SENTENCE) return 'A';
  IsExprWithID nested(STMT_LIST);
  if (!FindExprThatIs(node, nested)) return 'A';
  const Terminator* t = FindTerminator(node->oper);
  // The slot number is checked against arg_no before the slot is read: with arg_no 3, only slots 0
  // to 2 exist. A filled slot gives 'A', so a second run adds nothing.
  if (!t || t->slot >= node->arg_no || !XfmSlotEmpty(node, t->slot)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  node->SetArg(t->slot, new VogExprOper(t->end));
  return 0;
}

void XfmAddEndBracketStatements::Save(std::ostream& os) {
  VogTransform::Save(os);
  PutTicIntNo(os, all_brackets, ':');
}

// Reads in the order Save writes. If the common part fails, its code is returned at once and
// all_brackets keeps its value.
unsigned char XfmAddEndBracketStatements::Load(std::istream& is, VString& err) {
  unsigned char rc = VogTransform::Load(is, err);
  if (rc) return rc;
  return XfmLoadIntField(is, &all_brackets, ':', err);
}

// ---- AddEndProgramBracket ----

unsigned char XfmAddEndProgramBracket::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != COBOL_PROGRAM || !XfmSlotEmpty(node, PROG_END_PROGRAM)) return 'A';
  // Each slot on the way to the name is tested before its node is fetched, so a missing division
  // or program id answers 'A'.
  if (XfmSlotEmpty(node, PROG_IDENT_DIV)) return 'A';
  VogExpr* ident = node->Args(PROG_IDENT_DIV);
  if (XfmSlotEmpty(ident, DI_PROGRAM_ID)) return 'A';
  VogExpr* program_id = ident->Args(DI_PROGRAM_ID);
  // A program without a name has nothing to close its bracket with.
  if (XfmSlotEmpty(program_id, PPID_NAME)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  VogExpr* name = VogShortestUniqueQualNameExpr(program_id->Args(PPID_NAME));
  if (!name) return 'A';
  VogExpr* end = new VogExprOper(END_COBOL_PROGRAM, name);
  ResetFromSrcWalker(end);
  node->SetArg(PROG_END_PROGRAM, end);
  return 0;
}

// ---- DeleteSegmentNumbersFromSectionHeaders ----

unsigned char XfmDeleteSegmentNumbersFromSectionHeaders::ApplyOnce(VogExpr* node, int apply, VogTokenList*,
                                                                   VogExpr**) {
  if (!node || node->oper != SECTION_PROC || XfmSlotEmpty(node, SECTION_SEGMENT)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  delete node->Args(SECTION_SEGMENT)->DelThis();
  return 0;
}
