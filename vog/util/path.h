// Expression paths and the data-item hierarchy of descriptor tables.
#pragma once

#include "vog/tree/expr.h"

struct VogExprPath {
  enum { kPlaces = 1024 };
  int32_t bottom = 0;
  int32_t top = 0;
  VogExpr* nodes[kPlaces] = {};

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
