// Value cells of the grammar hold a node, null, or a small integer (an
// operation code). Integers are tagged in the low bit, which no node address
// has, so a cell is never mistaken for a node because of its numeric value.
#pragma once

#include <cstdint>

class VogExpr;

inline VogExpr* VogIntCell(int value) {
  return reinterpret_cast<VogExpr*>((static_cast<uintptr_t>(static_cast<unsigned>(value)) << 1) | 1u);
}
inline bool VogCellIsInt(const VogExpr* cell) { return (reinterpret_cast<uintptr_t>(cell) & 1u) != 0; }
inline bool VogCellIsNode(const VogExpr* cell) { return cell != nullptr && !VogCellIsInt(cell); }
inline int VogCellInt(const VogExpr* cell) {
  return VogCellIsInt(cell) ? static_cast<int>(static_cast<unsigned>(reinterpret_cast<uintptr_t>(cell) >> 1)) : 0;
}
// The node in a cell, or null for an integer.
inline VogExpr* VogCellNode(VogExpr* cell) { return VogCellIsNode(cell) ? cell : nullptr; }
