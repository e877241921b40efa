// Expression paths and the data-item hierarchy of descriptor tables.
#pragma once

#include "vog/tree/expr.h"
#include "vog/tree/nesting.h"

struct VogExprPath {
  // A place for every level of the deepest tree the parser takes, and one
  // for the parent of a walk's root. The places are not cleared: a path
  // fills them before it reads them, and a path made per application is not
  // worth clearing for.
  enum { kPlaces = VOG_MAX_TREE_DEPTH + 1 };
  int32_t bottom = 0;
  int32_t top = 0;
  VogExpr* nodes[kPlaces];

  int Add(VogExpr* node, VogTokenList* messages);
  int Remove(VogTokenList* messages);
  int Set(VogExpr* node, VogTokenList* messages);
  VogExpr* LastConnected();
};

struct VogDataEntryDescr {
  int32_t depth;
  int32_t level;
  const char* name;  // null ends a table
  const char* pic;
  int32_t usage;     // DU_NONE for none
  VogExpr* value;
};

int VogDeclDataItemHierarchy(VogExpr* list, const VogDataEntryDescr* table, int hidden, VogExpr* file_or_program,
                             VString& err);
