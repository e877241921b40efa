// The position cells that the parser has handed to the driver and not yet
// released, each with the last token cell when known. An open-addressing
// table of pointers: a parse creates and releases a cell per terminal and
// per reduction, so this must not allocate per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VogTokenList;
struct VogTokenCell;

class VogCellRegistry {
 public:
  void Add(VogTokenList* cell);
  // True when the cell was registered; it is forgotten.
  bool Remove(VogTokenList* cell);
  bool Contains(VogTokenList* cell) const { return Find(cell) >= 0; }
  // Last token cell recorded for a registered cell, or null.
  VogTokenCell* Tail(VogTokenList* cell) const;
  void SetTail(VogTokenList* cell, VogTokenCell* tail);
  // Calls f on every registered cell, then forgets them all.
  template <class F>
  void DrainAll(F f) {
    for (Slot& s : slots_) {
      if (s.key != nullptr && s.key != Tombstone()) f(s.key);
      s = Slot{};
    }
    used_ = live_ = 0;
  }
  std::size_t Size() const { return live_; }

 private:
  struct Slot {
    VogTokenList* key = nullptr;
    VogTokenCell* tail = nullptr;
  };
  static VogTokenList* Tombstone() { return reinterpret_cast<VogTokenList*>(uintptr_t{1}); }
  static std::size_t Hash(const VogTokenList* p) {
    uintptr_t v = reinterpret_cast<uintptr_t>(p) >> 3;  // cells may lie 8 bytes apart
    v ^= v >> 17;
    v *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(v ^ (v >> 29));
  }
  long Find(const VogTokenList* cell) const;
  void Grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;  // live entries and tombstones
  std::size_t live_ = 0;
};
