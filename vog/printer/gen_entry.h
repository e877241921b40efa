// One entry of a code-generation table: the print template of an operation
// code, optionally guarded by a predicate on the node. A printer's lookup
// table (gen_table) is an array of these indexed by operation code; each slot
// heads a chain of further candidates for its code, which it owns.
#pragma once

#include <cstdint>

class VogExpr;

typedef int (*VogGenPredicate)(VogExpr* node);

struct CGentry {
  uint16_t code = 0;                    // operation code 1..1400; 0 is an empty slot
  VogGenPredicate predicate = nullptr;  // null: the entry always applies
  const char* templ = nullptr;          // null ends a primary table
  uint16_t from_primary = 0;            // in a lookup table: filled from the primary table
  CGentry* next = nullptr;              // the next candidate of the same code (owned)
};

// Slots of a lookup table: one per operation code, slot 0 unused.
constexpr int VOG_GEN_TABLE_SLOTS = 1401;

// Releases the candidates chained behind `entry` (each after its own chain)
// and clears its next pointer; the entry itself stays.
void VogReleaseGenChain(CGentry* entry);

// Releases a lookup table: the chains from the last slot to the first, then
// the array. A null table is left alone.
void VogReleaseGenTable(CGentry* table);
