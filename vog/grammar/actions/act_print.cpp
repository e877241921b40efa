/*
 * Writes a parsed tree as text in three forms: an indented listing, a single line and a list of
 * statements. Each public function wraps a recursive writer in a lambda and hands it to WriteDeep,
 * which runs it through VogRunOverTree. The writers go depth first, parent before children, and
 * share no state but the output stream.
 */
#include "vog/grammar/actions/act_print.h"

#include <cstring>
#include <ostream>
#include <sstream>

#include "vog/grammar/actions/act_host.h"
#include "vog/tree/expr.h"
#include "vog/tree/named.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"

namespace {
// The text forms recurse once per level: a deep tree is written on a stack
// of its own (or, when none can be had, not at all, with a line saying so).
template <class Write>
void WriteDeep(std::ostream& os, VogExpr* root, Write& write) {
  if (!VogRunOverTree(root, write)) os << "(not written: no stack for a tree this deep)\n";
}

// The leaves and named nodes that show a text beside their operation.
bool IsLeafWithText(VogExpr* n) {
  switch (n->Oper()) {
    case NAME_USE:
    case NAMED_OBJ_DEF:
    case SYMBOL_TABLE_ELT:
    case CHAR_STRING:
    case TOKEN_STRING:
    case INT_NUM_CONST:
    case REAL_NUM_CONST:
    case STR_CONST:
      return true;
    default:
      return false;
  }
}

std::string LeafText(VogExpr* n) {
  if (!IsLeafWithText(n)) return std::string();
  // Either the image or its character pointer may be null; both give an empty text, since a
  // std::string must not be built from a null pointer.
  const VString* img = n->Image();
  return img && img->CStr() ? std::string(img->CStr()) : std::string();
}

void PrintNode(std::ostream& os, VogExpr* n, int depth, const char* label) {
  for (int i = 0; i < depth; ++i) os << "  ";
  if (label) os << label << ' ';
  if (n == nullptr) {
    os << "(empty)\n";
    return;
  }
  // Tested before Oper() is called: a code cell gets its name from VogCellCode instead, and has no
  // children to print.
  if (VogIsCodeCell(n)) {
    os << "code " << VogOperName(VogCellCode(n)) << '\n';
    return;
  }
  os << VogOperName(n->Oper());
  if (IsLeafWithText(n)) os << " [" << LeafText(n) << ']';
  if (n->Oper() == NAMED_OBJ_DEF || n->Oper() == NAMED_OBJ_USE) {
    VogSymCat cat = n->Oper() == NAMED_OBJ_DEF ? static_cast<VogNamedObjDef*>(n)->cat
                                               : static_cast<VogNamedObjUse*>(n)->cat;
    os << ' ' << VogSymCatStr(cat);
  }
  os << '\n';
  // A symbol table element ends the descent here, so only its text is shown, not its slots.
  if (n->Oper() == SYMBOL_TABLE_ELT) return;
  for (int i = 0; i < n->ArgNo(); ++i) {
    // The label points into l, which therefore has to outlive the recursive call. Slot 2 of the
    // root prints as two spaces, then "[2] ".
    std::string l = "[" + std::to_string(i) + "]";
    PrintNode(os, n->Args(i), depth + 1, l.c_str());
  }
}

// top only tells a missing root from an empty slot, so the recursion passes false.
void LineNode(std::ostream& os, VogExpr* n, bool top) {
  if (n == nullptr) {
    os << (top ? "(null)" : "_");
    return;
  }
  if (VogIsCodeCell(n)) {
    os << '#' << VogOperName(VogCellCode(n));
    return;
  }
  if (n->IsNull()) {
    os << '~';
    return;
  }
  // Unlike in PrintNode, each node with a text stops here, so the children of a NAMED_OBJ_DEF do
  // not appear.
  if (IsLeafWithText(n)) {
    os << LeafText(n);
    return;
  }
  os << VogOperName(n->Oper());
  if (n->ArgNo() == 0) return;
  os << '(';
  for (int i = 0; i < n->ArgNo(); ++i) {
    if (i) os << ", ";
    LineNode(os, n->Args(i), false);
  }
  os << ')';
}
}  // namespace

void VogPrintParsedTree(std::ostream& os, VogExpr* root) {
  auto write = [&] { PrintNode(os, root, 0, nullptr); };
  WriteDeep(os, root, write);
}

std::string VogTreeLine(VogExpr* root) {
  std::ostringstream os;
  // If the walk cannot run, the returned string carries the "not written" message and its line
  // break.
  auto write = [&] { LineNode(os, root, true); };
  WriteDeep(os, root, write);
  return os.str();
}

namespace {
// Slots holding a node, nothing and a null node count as 1.
int FilledSlots(VogExpr* n) {
  int filled = 0;
  for (int i = 0; i < n->ArgNo(); ++i) {
    VogExpr* k = n->Args(i);
    if (k != nullptr && !k->IsNull()) ++filled;
  }
  return filled;
}

void PrintStatementsBelow(std::ostream& os, VogExpr* n) {
  // Symbol table lists are skipped with everything under them.
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT_LIST) return;
  // The statement nodes (data entries carry the statement flag too).
  int code = n->Oper();
  if (VogOperIsStmt(code) && !VogOperIsList(code) && !VogOperIsCopyBoundary(code) &&
      std::strncmp(VogOperName(code), "STMT_", 5) == 0) {
    VogTxtPosn p = VogSrcPosnBegWalker(n);
    os << p.line << ":" << (p.col + 1) << " " << VogOperName(n->Oper()) << " " << FilledSlots(n) << "\n";
  }
  // The descent goes on whether or not this node was printed, so statements inside lists and other
  // nodes are reached.
  for (int i = 0; i < n->ArgNo(); ++i) PrintStatementsBelow(os, n->Args(i));
}
}  // namespace

void VogPrintStatements(std::ostream& os, VogExpr* root) {
  auto write = [&] { PrintStatementsBelow(os, root); };
  WriteDeep(os, root, write);
}
