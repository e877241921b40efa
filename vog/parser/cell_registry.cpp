/*
 * Hands out token lists from chunks of records and tells whether a pointer is one of its live
 * cells. New pops a record off the free list and Release clears it and pushes it back; the records
 * themselves do not move when chunks_ grows, so cell pointers stay valid. Release, Tail and
 * SetTail all ask Find first, so an unknown pointer changes nothing.
 */
#include "vog/parser/cell_registry.h"

#include <cstdint>

VogTokenList* VogCellRegistry::New() {
  if (free_ == nullptr) {
    std::size_t count = chunks_.empty() ? 256 : chunks_.back().count * 2;
    Chunk c{std::make_unique<Rec[]>(count), count};
    for (std::size_t i = count; i-- > 0;) {
      c.recs[i].next_free = free_;
      free_ = &c.recs[i];
    }
    chunks_.push_back(std::move(c));
  }
  // A free record holds an empty list and no tail (Release saw to both).
  Rec* r = free_;
  free_ = r->next_free;
  r->live = true;
  ++live_;
  return &r->list;
}

VogCellRegistry::Rec* VogCellRegistry::Find(const VogTokenList* cell) const {
  if (cell == nullptr) return nullptr;
  const uintptr_t p = reinterpret_cast<uintptr_t>(cell);
  for (const Chunk& c : chunks_) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(c.recs.get());
    if (p < base || p >= base + c.count * sizeof(Rec)) continue;
    Rec* r = &c.recs[(p - base) / sizeof(Rec)];
    // The division also accepts an address inside a record, so the list's own address is compared
    // before the live flag.
    return &r->list == cell && r->live ? r : nullptr;
  }
  return nullptr;
}

bool VogCellRegistry::Release(VogTokenList* cell) {
  Rec* r = Find(cell);
  if (r == nullptr) return false;
  if (!r->list.IsEmpty()) r->list.Clear();
  r->tail = nullptr;
  r->live = false;
  r->next_free = free_;
  free_ = r;
  --live_;
  return true;
}

VogTokenCell* VogCellRegistry::Tail(const VogTokenList* cell) const {
  Rec* r = Find(cell);
  return r == nullptr ? nullptr : r->tail;
}

void VogCellRegistry::SetTail(VogTokenList* cell, VogTokenCell* tail) {
  if (Rec* r = Find(cell)) r->tail = tail;
}

void VogCellRegistry::ReleaseAll() {
  for (Chunk& c : chunks_)
    for (std::size_t i = 0; i < c.count && live_ > 0; ++i)
      if (c.recs[i].live) Release(&c.recs[i].list);
}
