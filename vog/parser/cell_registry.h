// The position cells that the parser hands to the driver: each is made here,
// stays registered until it is released, and may carry its last token cell
// when known. A parse makes and releases a cell per terminal and per
// reduction, so the cells live in chunks that are kept and reused, and
// asking whether a pointer is a live cell costs a look at a few chunks, not
// a search.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "vog/tokens/token.h"

class VogCellRegistry {
 public:
  VogCellRegistry() = default;
  VogCellRegistry(const VogCellRegistry&) = delete;
  VogCellRegistry& operator=(const VogCellRegistry&) = delete;
  // Clears the cells still registered.
  ~VogCellRegistry() { ReleaseAll(); }

  // A new empty cell, registered.
  VogTokenList* New();
  // When the cell is registered: clears it (its tokens are deleted), forgets
  // it and answers true. Anything else (null, a list not made here, a cell
  // released before) is left alone.
  bool Release(VogTokenList* cell);
  bool Contains(const VogTokenList* cell) const { return Find(cell) != nullptr; }
  // Last token cell recorded for a registered cell, or null.
  VogTokenCell* Tail(const VogTokenList* cell) const;
  void SetTail(VogTokenList* cell, VogTokenCell* tail);
  // Releases every registered cell.
  void ReleaseAll();
  std::size_t Size() const { return live_; }

 private:
  struct Rec {
    VogTokenList list;
    VogTokenCell* tail = nullptr;
    Rec* next_free = nullptr;
    bool live = false;
  };
  struct Chunk {
    std::unique_ptr<Rec[]> recs;
    std::size_t count = 0;
  };
  Rec* Find(const VogTokenList* cell) const;

  // Each chunk is twice the size of the one before, so that the chunks stay
  // few however many cells are live at once.
  std::vector<Chunk> chunks_;
  Rec* free_ = nullptr;
  std::size_t live_ = 0;
};
