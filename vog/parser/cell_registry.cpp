#include "vog/parser/cell_registry.h"

long VogCellRegistry::Find(const VogTokenList* cell) const {
  if (slots_.empty() || cell == nullptr) return -1;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(cell) & mask, n = 0; n < slots_.size(); i = (i + 1) & mask, ++n) {
    if (slots_[i].key == nullptr) return -1;
    if (slots_[i].key == cell) return static_cast<long>(i);
  }
  return -1;
}

void VogCellRegistry::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  std::size_t cap = old.empty() ? 256 : old.size();
  // Double only when the live entries need it; tombstones are dropped.
  while (live_ * 2 + 2 > cap) cap *= 2;
  slots_.assign(cap, Slot{});
  used_ = live_ = 0;
  for (const Slot& s : old) {
    if (s.key == nullptr || s.key == Tombstone()) continue;
    Add(s.key);
    SetTail(s.key, s.tail);
  }
}

void VogCellRegistry::Add(VogTokenList* cell) {
  if (cell == nullptr) return;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(cell) & mask;
  while (slots_[i].key != nullptr && slots_[i].key != Tombstone()) {
    if (slots_[i].key == cell) return;
    i = (i + 1) & mask;
  }
  if (slots_[i].key == nullptr) ++used_;
  slots_[i] = Slot{cell, nullptr};
  ++live_;
}

bool VogCellRegistry::Remove(VogTokenList* cell) {
  long i = Find(cell);
  if (i < 0) return false;
  slots_[i] = Slot{Tombstone(), nullptr};
  --live_;
  return true;
}

VogTokenCell* VogCellRegistry::Tail(VogTokenList* cell) const {
  long i = Find(cell);
  return i < 0 ? nullptr : slots_[i].tail;
}

void VogCellRegistry::SetTail(VogTokenList* cell, VogTokenCell* tail) {
  long i = Find(cell);
  if (i >= 0) slots_[i].tail = tail;
}
