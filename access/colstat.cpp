/*
 * Narrows per-column flags byte by byte with the rows of a constant table and settles five of them
 * by hit shares. An item starts with all flags at 1; Match clears and counts, and Evaluate belongs
 * after the last Match, since it overwrites flags that Match has narrowed. DrStat owns its item
 * array, so a copy gets an array of its own.
 */
#include "access/colstat.h"

#include <new>

const DrStatRuleRow DrStatRules[256] = {
#define STAT_RULE(b, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9) {{f0, f1, f2, f3, f4, f5, f6, f7, f8, f9}},
#include "access/colstat_rules.def"
#undef STAT_RULE
};

DrStatItem::DrStatItem() {
  for (int& f : Flags) f = 1;
}

DrStatItem& DrStatItem::Match(const DrStatItem& rule) {
  for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k) Flags[k] = (Flags[k] && rule.Flags[k]) ? 1 : 0;
  // Hits[k] belongs to flag counted[k]; Evaluate reads the hits by these positions, so the order
  // must stay the same in both.
  static const int counted[5] = {DR_STAT_TEXT, DR_STAT_NUMERIC, DR_STAT_PACKED, DR_STAT_PACKED_TRAILING,
                                 DR_STAT_PACKED_LEADING};
  for (int k = 0; k < 5; ++k)
    if (rule.Flags[counted[k]]) Hits[k] += 1;
  Total += 1;
  return *this;
}

void DrStatItem::Evaluate() {
  if (Total == 0) return;
  // Shares are computed in double so that 19 of 20 is exactly 0.95.
  const double t = Total;
  // The comparison is strict: 18 hits of 20 are not text, 19 are.
  Flags[DR_STAT_TEXT] = (double(Hits[0]) / t > 0.9) ? 1 : 0;
  Flags[DR_STAT_NUMERIC] = (double(Hits[1]) / t >= 0.95) ? 1 : 0;
  Flags[DR_STAT_PACKED] = (double(Hits[2]) / t >= 0.85) ? 1 : 0;
  Flags[DR_STAT_PACKED_TRAILING] = (double(Hits[3]) / t >= 0.988) ? 1 : 0;
  Flags[DR_STAT_PACKED_LEADING] = (double(Hits[4]) / t >= 0.995) ? 1 : 0;
}

DrStatRuleArray::DrStatRuleArray() {
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k) Items[b].Flags[k] = DrStatRules[b].Flags[k];
}

// Items is already null from its member initializer, so the delete[] in the assignment has nothing
// to free.
DrStat::DrStat(const DrStat& other) { *this = other; }

DrStat& DrStat::operator=(const DrStat& other) {
  if (this == &other) return *this;
  delete[] Items;
  Items = nullptr;
  if (other.ColumnCount > 0 && other.Items) {
    Items = new (std::nothrow) DrStatItem[other.ColumnCount];
    if (Items)
      for (int32_t i = 0; i < other.ColumnCount; ++i) Items[i] = other.Items[i];
  }
  // After a failed allocation the count is 0, so Has answers false for every column.
  ColumnCount = Items ? other.ColumnCount : 0;
  MaxRecordLength = other.MaxRecordLength;
  AcuFlag = other.AcuFlag;
  KindAdjustment = other.KindAdjustment;
  RecordCount = other.RecordCount;
  return *this;
}

DrStat::~DrStat() { delete[] Items; }
