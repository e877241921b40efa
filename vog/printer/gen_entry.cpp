#include "vog/printer/gen_entry.h"

void VogReleaseGenChain(CGentry* entry) {
  if (entry == nullptr) return;
  // Iterative, so that a long chain cannot exhaust the stack; releasing from
  // the front still frees every entry after its own tail is detached.
  CGentry* e = entry->next;
  entry->next = nullptr;
  while (e != nullptr) {
    CGentry* rest = e->next;
    e->next = nullptr;
    delete e;
    e = rest;
  }
}

void VogReleaseGenTable(CGentry* table) {
  if (table == nullptr) return;
  for (int i = VOG_GEN_TABLE_SLOTS - 1; i >= 0; --i) VogReleaseGenChain(&table[i]);
  delete[] table;
}
