// Predicates.
#include "vog/util/predicate.h"

#include <cstring>

#include "vog/tree/named.h"
#include "vog/util/navigate.h"

// Answers yes-or-no questions about a node, mostly by comparing its operator code with a fixed
// set; a null node gives 0. The Test methods build on each other: a section's definition matches
// when its section contains a use-after statement, which in turn must contain a use of the wanted
// definition. Both searches go through FindExprThatIs, so the match may lie at any depth.
int IsDefOfDeclarativeSectionFor::Test(VogExpr* node) {
  if (!node || node->oper != NAMED_OBJ_DEF || !node->parent || node->parent->oper != SECTION_PROC) return 0;
  IsUseAfterFor p(def);
  return FindExprThatIs(node->parent, p) != nullptr;
}

int IsUseAfterFor::Test(VogExpr* node) {
  if (!node || node->oper != STMT_USE_AFTER) return 0;
  IsUseOf p(def);
  return FindExprThatIs(node, p) != nullptr;
}

// The definition is compared by pointer, so a use of another item with the same name does not
// match.
int IsUseOf::Test(VogExpr* node) {
  return node && node->oper == NAMED_OBJ_USE && static_cast<VogNamedObjUse*>(node)->def.target == def;
}

static int OneOf(VogExpr* n, std::initializer_list<int> codes) {
  if (!n) return 0;
  for (int c : codes)
    if (n->oper == c) return 1;
  return 0;
}

int IsFileIoStatement(VogExpr* n) {
  return OneOf(n, {STMT_CLOSE, STMT_DELETE, STMT_DELETE_FILE, STMT_OPEN, STMT_READ, STMT_REWRITE, STMT_START,
                   STMT_UNLOCK, STMT_WRITE});
}

int IsConditionalPhrase(VogExpr* n) {
  return OneOf(n, {SNX_ON_STATUS, ON_ACCEPT_EXCEPTION, NOT_ON_ACCEPT_EXCEPTION, EX_ON_SIZE_ERROR,
                   EX_NOT_ON_SIZE_ERROR, EX_ON_CALL_EXCEPTION, EX_NOT_ON_CALL_EXCEPTION, EX_ON_INVALID_KEY,
                   EX_NOT_ON_INVALID_KEY, ON_DISPLAY_EXCEPTION, NOT_ON_DISPLAY_EXCEPTION, EX_ON_AT_END,
                   EX_NOT_ON_AT_END, EX_ON_NO_DATA, EX_NOT_ON_NO_DATA, EX_ON_STRING_OVERFLOW,
                   EX_NOT_ON_STRING_OVERFLOW, EX_ON_AT_EOP, EX_NOT_ON_AT_EOP});
}

int IsExprWithUsingPhrase(VogExpr* n) { return OneOf(n, {DIVISION_PROCEDURE, STMT_CALL, STMT_ENTRY}); }

int IsConstantValue(VogExpr* n) {
  return OneOf(n, {FIG_ALL, FIG_ZERO, FIG_SPACE, STR_CONST, INT_NUM_CONST, REAL_NUM_CONST});
}

int IsIdentifier(VogExpr* n) { return OneOf(n, {NAMED_OBJ_USE, REFERENCE_MOD, TABLE_ELT}); }

int IsComparison(VogExpr* n) {
  return OneOf(n, {CMP_EQ, CMP_GT, CMP_GE, CMP_LT, CMP_LE, CMP_NOT_EQ, CMP_NOT_GT, CMP_NOT_GE, CMP_NOT_LT,
                   CMP_NOT_LE});
}

int IsValueTermExpr(VogExpr* n) { return OneOf(n, {EX_VAL_NEXT, EX_VAL_START_OF, EX_VAL_LENGTH_OF}); }

// Slots are counted, not nodes: a node followed by an empty slot is not last. A node without a
// parent gives 0.
int IsLastArg(VogExpr* n) {
  if (!n || !n->parent) return 0;
  return n->parent->FindArg(n) + 1 == n->parent->arg_no;
}

// The category is read from the use itself, without going to its definition.
int IsUseOfFileName(VogExpr* n) {
  return n && n->oper == NAMED_OBJ_USE && static_cast<VogNamedObjUse*>(n)->cat == CAT_FILE;
}

int IsAlphanumericValue(VogExpr* n) {
  if (OneOf(n, {FIG_SPACE, FIG_HIGH_VALUE, FIG_LOW_VALUE})) return 1;
  if (!n || n->oper != STR_CONST) return 0;
  const VString* img = n->Image();
  for (int i = 0; i < img->Len(); ++i) {
    char c = (*img)[i];
    // One character other than a double quote, digit, sign or point is enough: "12.5" gives 0,
    // while "1A" and "1 2" give 1.
    if (c != '"' && !std::strchr("+-.1234567890", c)) return 1;
  }
  return 0;
}

// Unlike IsAlphanumericValue, this accepts a string constant whatever it contains, so "12.5"
// counts here.
int IsAlphanumericConstant(VogExpr* n) { return OneOf(n, {FIG_SPACE, FIG_HIGH_VALUE, FIG_LOW_VALUE, STR_CONST}); }
