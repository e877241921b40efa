// Symbol tables: sorted lists of elements, one per distinct name.
#pragma once

#include <iosfwd>

#include "vog/tree/named.h"

void VogSymTabAddElt(VogExpr* table, VogSymTabElt* elt);
VogSymTabElt* VogSymTabNewUniqueElt(const VString& name, VogSymCat cat, VogExpr* table);
VogExpr* SymTabForExpr(VogExpr* node);
int VogNameIsDefinedInProg(const VString& name, VogExpr* program);
// Byte-wise comparison with bytes taken unsigned; a prefix sorts first.
int VogSymNameCompare(const VString& a, const VString& b);
