// Data items that exist without a declaration: the special registers each
// dialect predefines, and the CICS execute interface block.
#pragma once

#include <cstdint>

#include "vog/ops/oper.h"
#include "vog/tokens/dialect.h"

// One item: depth of nesting (0 outermost), level number, name, PIC string
// (null for a group), usage operation (DU_NONE: no USAGE clause), and the
// dialects that know it as bits 1 << VogDialIndex (0: always).
struct VogPredefItem {
  int depth;
  int level;
  const char* name;
  const char* pic;
  VogOper usage;
  uint32_t dial_bits;
};

extern const VogPredefItem VogPredefinedItems[];
extern const int VogPredefinedItemCount;
extern const VogPredefItem VogCicsEibItems[];
extern const int VogCicsEibItemCount;

// True when the item's dialects share a dialect (any level) with the set.
bool VogPredefItemApplies(const VogPredefItem& item, VogDials dials);

class VogExpr;

// Declares the items of `table` that apply to `dials` as nested DECL_DD
// holders appended to the DECL_DD_LIST `list`; names go into the symbol
// table of `owner` (a COBOL_FILE or COBOL_PROGRAM node) as data-names.
// With `hidden`, the outermost holders are DECL_DD_HIDDEN. 0, or '+' with
// the reason in `err`.
int VogDeclarePredefined(VogExpr* list, const VogPredefItem* table, int count, VogDials dials, bool hidden,
                         VogExpr* owner, VString& err);
