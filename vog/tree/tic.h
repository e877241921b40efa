// TIC form of whole trees, the tree check and the pieces of the debug dump.
#pragma once

#include <iosfwd>

#include "vog/tree/expr.h"

// Deepest nesting and largest node count a tree text may claim; beyond them the
// text is refused instead of exhausting the stack or memory. The depth is
// more than any parsed tree has (vog/tree/nesting.h); a text of more nodes
// than a shallow tree holds is read on a stack of its own.
enum { VOG_TIC_MAX_DEPTH = 12000, VOG_TIC_MAX_NODES = 16 * 1024 * 1024 };

void VogPutTicTree(VogExpr* root, std::ostream& os);
int VogGetTicTree(std::istream& is, VogExpr** out_root, VString& err);
VogExpr* VogNewNodeForTic(VogOper code, int arg_count);
int VogCheckTree(VogExpr* root, VogTokenList* messages);
void VogDumpIndent(std::ostream& os);
