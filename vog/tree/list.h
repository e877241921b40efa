// List joins and null-slot walks.
#pragma once

#include "vog/tree/expr.h"

// Joins nodes into lists and fills or removes empty slots; joins take over both arguments, so
// callers go on with the result.
VogExpr* VogListExpr(VogOper code, VogExpr* first, VogExpr* second);
VogExpr* VogListExpr(VogOper code, VogExpr* first);
void VogFillNullSlots(VogExpr** tree);
unsigned char VogRemoveNullNodes(VogExpr* root);
unsigned char VogCleanListNodes(VogExpr* root);
void VogFlattenIntoParent(VogExpr* node);
int VogIsExternalDef(VogExpr* node);
