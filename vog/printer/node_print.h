// How each kind of node prints itself: leaves print their image, nonnumeric
// literals are continued on new lines when they reach the right margin, and
// operation nodes are reproduced from their source text or expanded from
// their template. The markers of inlined copybooks either write the
// copybook back to a file of its own (under the copybook directory) or are
// printed inline between comment lines.
#pragma once

#include "lbase/vstring.h"

class VogExpr;

int VogPrintLeaf(VogExpr* node, int measure);
int VogPrintStrConst(VogExpr* node, int measure);
int VogPrintOper(VogExpr* node, int measure, int break_request);

// What the parser declares that no source text stands for, and that so
// prints nothing, not even a line break before it: the entries of the CICS
// EIB, a list of nothing but such entries, and the LINKAGE SECTION the
// parser makes to hold them in a program that has none (such a list and no
// token).
bool VogNotInSource(VogExpr* node);

// One comment line: the first character of the text is the indicator, the
// rest the comment, cut at the right margin. A comment the source wrote
// inline (`written_inline`: "*>" after column 1, its text "*> " and what
// followed) is printed as one, as it was written.
void PrintComment(const VString& text, bool written_inline = false);
