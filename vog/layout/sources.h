// The entries outside a record whose values its layout takes: the
// definitions of the names in its PICTURE repetition counts and OCCURS
// bounds, and of the names in the values of the level-78 constants it holds
// (other constants, the items whose lengths LENGTH OF takes), and, for START
// OF and NEXT, the records of the section that the item they count from
// stands in. Whoever trusts a layout trusts these too. What is not looked
// at: the object of DEPENDING ON (a table takes its upper bound, whatever
// the object holds), REDEFINES and RENAMES objects (in the record itself).
#pragma once

#include <vector>

#include "vog/tree/expr.h"

// Appends the sources of the entries under node (a record's holder, or any
// entry): name definitions (NAMED_OBJ_DEF) and record holders (DECL_DD), in
// the order met, each as often as met.
void VogLayoutSources(VogExpr* node, std::vector<VogExpr*>* sources);
