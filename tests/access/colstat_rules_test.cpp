// The byte-class table: row counts per flag and sample rows.
#include <gtest/gtest.h>

#include <set>

#include "access/colstat.h"

namespace {

// Collects the indexes of the nonzero flags of one table row, so that a failed comparison prints
// the flags themselves. The value indexes DrStatRules directly and must lie in 0 to 255.
std::set<int> FlagsOf(int b) {
  std::set<int> s;
  for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k)
    if (DrStatRules[b].Flags[k]) s.insert(k);
  return s;
}

TEST(ColstatRules, RowCountsPerFlag) {
  // One count for each flag, in index order. Flag 2 is set for no byte value and flag 3 for all
  // 256.
  const int expected[DR_STAT_FLAG_COUNT] = {226, 13, 0, 256, 160, 30, 30, 40, 12, 2};
  for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k) {
    int n = 0;
    // Adds the flag values themselves, so the sum is a row count only while the table holds
    // nothing but 0 and 1.
    for (int b = 0; b < 256; ++b) n += DrStatRules[b].Flags[k];
    EXPECT_EQ(n, expected[k]) << "flag " << k;
  }
}

TEST(ColstatRules, SampleRows) {
  const struct {
    int byte;
    std::set<int> flags;
  } rows[] = {
      {0x00, {3, 4, 8}},          {0x0A, {0, 3}},          {0x0B, {3, 8, 9}},       {0x0C, {3, 4, 5, 7}},
      {0x0D, {0, 3, 4, 5, 7, 8, 9}}, {0x0F, {3, 4, 5}},    {0x20, {0, 1, 3, 4}},    {0x2B, {0, 1, 3}},
      {0x30, {0, 1, 3, 4}},       {0x41, {0, 3, 4}},       {0x4C, {0, 3, 4, 5, 7}}, {0xC5, {0, 3, 4, 6, 7}},
      {0xF5, {0, 3, 4, 6}},       {0xFF, {0, 3}},
  };
  for (const auto& r : rows) EXPECT_EQ(FlagsOf(r.byte), r.flags) << "byte " << r.byte;
}

TEST(ColstatRules, RuleArrayMirrorsTable) {
  DrStatRuleArray rules;
  // Fatal on a mismatch, because the loop below indexes Items up to 255.
  ASSERT_EQ(rules.Count, 256);
  for (int b = 0; b < 256; ++b) {
    for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k) EXPECT_EQ(rules.Items[b].Flags[k], DrStatRules[b].Flags[k]);
    EXPECT_EQ(rules.Items[b].Total, 0);
  }
}

// Share thresholds: strict 90% for text, at least 95% numeric, 85% packed,
// 98.8% trailing sign, 99.5% leading sign.
TEST(ColstatRules, EvaluateThresholds) {
  DrStatRuleArray rules;
  struct Case {
    int hitByte, otherByte, hits, total, flag, expect;
  } cases[] = {
      {'A', 0x01, 9, 10, DR_STAT_TEXT, 0},        {'A', 0x01, 10, 10, DR_STAT_TEXT, 1},
      {'5', 'A', 19, 20, DR_STAT_NUMERIC, 1},     {'5', 'A', 18, 20, DR_STAT_NUMERIC, 0},
      {0x12, 0xFF, 17, 20, DR_STAT_PACKED, 1},    {0x12, 0xFF, 16, 20, DR_STAT_PACKED, 0},
      {0x1C, 0x11, 197, 199, DR_STAT_PACKED_TRAILING, 1}, {0x1C, 0x11, 196, 199, DR_STAT_PACKED_TRAILING, 0},
      {0xC1, 0x11, 199, 199, DR_STAT_PACKED_LEADING, 1},  {0xC1, 0x11, 198, 199, DR_STAT_PACKED_LEADING, 0},
  };
  for (const Case& c : cases) {
    DrStatItem item;
    // The first hits bytes are of the matching kind and the rest of the other, so the share is
    // hits/total: 197/199 is 98.99% and passes the 98.8% limit, 196/199 is 98.49% and fails.
    for (int i = 0; i < c.total; ++i) item.Match(rules.Items[i < c.hits ? c.hitByte : c.otherByte]);
    item.Evaluate();
    EXPECT_EQ(item.Flags[c.flag], c.expect) << c.hits << "/" << c.total << " flag " << c.flag;
  }
}

TEST(ColstatRules, MatchAndsFlagsAndEmptyEvaluateKeepsThem) {
  DrStatRuleArray rules;
  DrStatItem item;
  item.Evaluate();  // total 0: nothing changes
  for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k) EXPECT_EQ(item.Flags[k], 1);
  // Flags start at 1 and matching can only clear them. Row 0x0B has flags 3, 8 and 9 and row 0x0D
  // has those and more, so just these three survive.
  item.Match(rules.Items[0x0B]).Match(rules.Items[0x0D]);
  EXPECT_EQ(item.Flags[DR_STAT_RM_SIGN], 1);
  EXPECT_EQ(item.Flags[DR_STAT_PACKED_EXPLICIT], 0);
  EXPECT_EQ(item.Total, 2);
}

TEST(ColstatRules, CapabilityAccessors) {
  // The first sign start is the top byte and the second the byte below it; bits are counted from
  // the low end, so 0x403000FF has bit 0 set and bit 8 clear.
  EXPECT_EQ(DrCapsSignStart1(0x4A408F8Bu), 0x4Au);
  EXPECT_EQ(DrCapsSignStart2(0x4A408F8Bu), 0x40u);
  EXPECT_EQ(DrCapsSignStart2(0x403000FFu), 0x30u);
  EXPECT_EQ(DrCapsBit(0x403000FFu, 0), 1);
  EXPECT_EQ(DrCapsBit(0x403000FFu, 8), 0);
}

}  // namespace
