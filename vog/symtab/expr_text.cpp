// One-line text of a small expression subtree.
#include "vog/symtab/expr_text.h"

#include <string>

// Renders an expression subtree as one line of COBOL-like text, descending recursively by each
// node's operation. VogExprText starts Text at depth 0; Text hands list-like nodes to Joined,
// which calls Text back for the children. Absent operands and operations without a case of their
// own come out as bracketed markers instead of failing.
static VogExpr* Arg(VogExpr* n, int i) { return i < n->arg_no ? n->Args(i) : nullptr; }

static std::string Text(VogExpr* n, int depth);

static std::string Joined(VogExpr* n, const char* sep, int depth) {
  std::string s;
  for (int i = 0; i < n->arg_no; ++i) {
    if (i) s += sep;
    s += Text(Arg(n, i), depth);
  }
  return s;
}

static std::string Text(VogExpr* n, int depth) {
  if (!n || n->oper == NULL_NODE) return "-[undefined]-";
  if (depth > 200) return "-[unknown]-";  // a damaged, cyclic-looking tree ends here
  // Joined passes this value on unchanged, so a list and its items cost one level, not two.
  ++depth;
  switch (n->oper) {
    case EX_LIST:
      return Joined(n, " , ", depth);
    case EX_VALUE_RANGE_LIST:
      return Joined(n, " ", depth);
    case EX_VALUE_RANGE: {
      // A range without an upper bound is a single value: 1 and 5 give "1 THRU 5", 1 alone gives
      // "1".
      VogExpr* to = Arg(n, 1);
      if (to && to->oper != NULL_NODE) return Text(Arg(n, 0), depth) + " THRU " + Text(to, depth);
      return Text(Arg(n, 0), depth);
    }
    case EX_VALUE_WHEN_FALSE:
      return Text(Arg(n, 0), depth);
    case FIG_ALL:
      return "ALL " + Text(Arg(n, 0), depth);
    case FIG_ZERO:
    case FIG_SPACE:
    case FIG_HIGH_VALUE:
    case FIG_LOW_VALUE:
    case FIG_QUOTE:
    case FIG_NULL:
    case EX_INDEX_ALL:
      return VogOperTemplate(n->oper);
    case STR_CONST:
    case INT_NUM_CONST:
    case REAL_NUM_CONST:
    case NAME_USE:
      return VStringToStd(n->Value());
    case NAMED_OBJ_USE:
      return Text(Arg(n, 0), depth);
    case OF_IN_LIST: {
      std::string s;
      for (int i = 0; i < n->arg_no; ++i) {
        VogExpr* a = Arg(n, i);
        if (i) s += " OF ";
        // A child without an image still gets its " OF ", so the gap in the chain shows.
        if (a && a->HasImage()) s += VStringToStd(*a->Image());
      }
      return s;
    }
    case REFERENCE_MOD:
      return Text(Arg(n, 0), depth) + "(" + Text(Arg(n, 1), depth) + ":" + Text(Arg(n, 2), depth) + ")";
    case TABLE_ELT:
      return Text(Arg(n, 0), depth) + "(" + Text(Arg(n, 1), depth) + ")";
    case SUBSCRIPT_LIST:
      // Subscripts are written as COBOL writes them, separated by blanks.
      return Joined(n, " ", depth);
    case OP_ADD_IX:
    case AR_ADD:
      return Joined(n, " + ", depth);
    case OP_SUB_IX:
    case AR_SUB:
      return Joined(n, " - ", depth);
    case STR_CONCATENATE:
      return Joined(n, " & ", depth);
    default:
      return "-[unknown]-";
  }
}

VString VogExprText(VogExpr* node) {
  std::string s = Text(node, 0);
  // An overlong text loses its tail here, before the length is narrowed to int.
  if (s.size() > VSTRING_MAX_LEN) s.resize(VSTRING_MAX_LEN);
  return VString(s.data(), static_cast<int>(s.size()));
}
