// Gathering column statistics through a reader.
#include <gtest/gtest.h>

#include "access/colstat.h"
#include "colstat_fake_reader.h"

namespace {

TEST(ColstatGather, EmptyFileKeepsFlagsButNumeric) {
  ColstatFakeFile f({});
  // An empty record list makes the constructor set both lengths to 0, and the gather would then
  // stop with 217 as in NoRecordLength. Setting 3 by hand gives it three columns to report on.
  f.Reader->MinLen = f.Reader->MaxLen = 3;
  DrStat stat;
  VString err;
  ASSERT_EQ(DrGatherStat(f.File, stat, err), 0);
  EXPECT_EQ(stat.RecordCount, 0);
  ASSERT_EQ(stat.ColumnCount, 3);
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < DR_STAT_FLAG_COUNT; ++k) EXPECT_EQ(stat.Items[i].Flags[k], k == DR_STAT_NUMERIC ? 0 : 1);
    EXPECT_EQ(stat.Items[i].ZeroCount, 0);
    EXPECT_EQ(stat.Items[i].BlankCount, 0);
  }
}

TEST(ColstatGather, NoRecordLength) {
  ColstatFakeFile f({});
  DrStat stat;
  VString err;
  EXPECT_EQ(DrGatherStat(f.File, stat, err), 217);
  EXPECT_STREQ(err.CStr(), "Error ST01: Cannot get record length of file fake.dat. (0/0)");
  // Zero reads shows that the length check comes before the first Read call.
  EXPECT_EQ(f.Reader->Reads, 0);
}

TEST(ColstatGather, ColumnsCountsAndShares) {
  // Column 0 blank in every record, column 1 digits, column 2 '0', last column text.
  ColstatFakeFile f({" 10A", " 20B", " 30C", " 40D"});
  DrStat stat;
  VString err;
  ASSERT_EQ(DrGatherStat(f.File, stat, err), 0);
  EXPECT_EQ(stat.RecordCount, 4);
  EXPECT_EQ(stat.Items[0].Flags[DR_STAT_NUMERIC], 1);  // blank is a display-numeric byte
  EXPECT_EQ(stat.Items[0].Flags[DR_STAT_TEXT], 1);
  EXPECT_EQ(stat.Items[0].BlankCount, 4);
  // In all 4 records the blank is followed by a digit, so the share is 4/4 = 1.0.
  EXPECT_DOUBLE_EQ(stat.Items[0].BlankStartShare, 1.0);
  EXPECT_DOUBLE_EQ(stat.Items[1].ContinuationShare, 1.0);
  EXPECT_EQ(stat.Items[2].ZeroCount, 4);
  EXPECT_EQ(stat.Items[3].Flags[DR_STAT_NUMERIC], 0);
  // The last column has no continuation or blank-start counts.
  EXPECT_DOUBLE_EQ(stat.Items[3].ContinuationShare, 0.0);
  EXPECT_DOUBLE_EQ(stat.Items[3].BlankStartShare, 0.0);
  EXPECT_EQ(stat.KindAdjustment, 0);
}

TEST(ColstatGather, SampleStopsAt199Records) {
  std::vector<std::string> recs(250, "AB");
  ColstatFakeFile f(recs);
  DrStat stat;
  VString err;
  ASSERT_EQ(DrGatherStat(f.File, stat, err), 0);
  EXPECT_EQ(stat.RecordCount, 199);
  // The fake counts every Read call, so 199 here also rules out a 200th record being read and then
  // dropped.
  EXPECT_EQ(f.Reader->Reads, 199);
}

TEST(ColstatGather, ReadErrorIsReturned) {
  ColstatFakeFile f({"AB", "CD"});
  // The fake hands out both records first, so the third Read returns 213. With FailAt left at 0
  // that call would report end of file, which the gather turns into a return of 0.
  f.Reader->FailAt = 213;
  DrStat stat;
  VString err;
  EXPECT_EQ(DrGatherStat(f.File, stat, err), 213);
  EXPECT_EQ(stat.RecordCount, 2);
}

// MF and MF8 have equal capabilities but expect adjustments 1 and 0, so the whole kind name
// matters and matching on the prefix MF would fail the last row. Byte 0x4A is an overpunch for ACU
// but not for SEQ, MF or MF8.
TEST(ColstatGather, KindsAdjustRules) {
  struct Case {
    const char* kind;
    uint32_t caps;
    int adjustment, acu;
    unsigned overpunchByte, notOverpunch;
    int rmFlag;
  } cases[] = {
      {"RM", 0x4A408F8Bu, 0, 0, 0x53, 0x54, 1},  {"SEQ", 0x403000FFu, 0, 0, 0x49, 0x4A, 0},
      {"MF", 0x4030BFFFu, 1, 0, 0x40, 0x4A, 0},  {"FSC", 0x60508F8Bu, 3, 0, 0x59, 0x5A, 0},
      {"ACU", 0x4A308B8Bu, 4, 1, 0x4A, 0x54, 0}, {"MF8", 0x4030BFFFu, 0, 0, 0x49, 0x4A, 0},
  };
  for (const Case& c : cases) {
    // One column of the overpunch byte, one of a non-overpunch byte, one of 0x00..0x09.
    std::vector<std::string> recs;
    // The braced list builds a three-byte string even when i is 0, because the 0x00 is stored as a
    // byte and does not end the string.
    for (int i = 0; i < 10; ++i) recs.push_back(std::string{char(c.overpunchByte), char(c.notOverpunch), char(i)});
    ColstatFakeFile f(recs, c.kind, c.caps);
    DrStat stat;
    VString err;
    ASSERT_EQ(DrGatherStat(f.File, stat, err), 0) << c.kind;
    EXPECT_EQ(stat.KindAdjustment, c.adjustment) << c.kind;
    EXPECT_EQ(stat.AcuFlag, c.acu) << c.kind;
    EXPECT_EQ(stat.Items[0].Flags[DR_STAT_OVERPUNCH], 1) << c.kind;
    EXPECT_EQ(stat.Items[1].Flags[DR_STAT_OVERPUNCH], 0) << c.kind;
    EXPECT_EQ(stat.Items[2].Flags[DR_STAT_RM_UNPACKED], c.rmFlag) << c.kind;
    EXPECT_EQ(stat.Items[2].Flags[DR_STAT_RM_SIGN], 0) << c.kind;
  }
  // "ACU" marks F-nibble bytes as explicit signs.
  ColstatFakeFile acu({"\x1F", "\xF3"}, "ACU", 0x4A308B8Bu);
  // Each record is a single byte, so both land in column 0: 0x1F has F as its low nibble, 0xF3 as
  // its high one.
  DrStat stat;
  VString err;
  ASSERT_EQ(DrGatherStat(acu.File, stat, err), 0);
  EXPECT_EQ(stat.Items[0].Flags[DR_STAT_PACKED_EXPLICIT], 1);
}

}  // namespace
