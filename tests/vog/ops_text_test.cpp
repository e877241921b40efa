// Slot display names, template strings and the TIC form of operations.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "vog/ops/oper.h"

namespace {

// Checks the text side of the operation table in both directions: lookups turn a code, or a code
// and a slot, into a string, and the TIC writer and reader turn codes into colon-ended names and
// back. Hand-written cases pin exact strings and statuses at the edges, while sweeps over codes 1
// to 1400 cover every row. S copies a VString by pointer and length, so comparisons see its full
// contents.
std::string S(const VString& v) { return std::string(v.CStr(), v.Len()); }

TEST(OpsArgName, ListedAndFallback) {
  struct Case {
    int code, slot;
    const char* format;
    const char* text;
    int not_listed;
  };
  // The fallback text fills conversions by position, first the slot and then the operation name,
  // whatever the letter: "%s/%s" gives "30/DECL_DD_ENTRY". A third conversion yields nothing, but
  // width still counts, so "%4d" pads 30 to four columns.
  const Case cases[] = {
      {249, 16, nullptr, "Category", 0},
      {249, 0, nullptr, "Level Number", 0},
      {1229, 0, nullptr, "Option value", 0},
      {58, 0, nullptr, "Data -Item", 0},
      {249, 21, nullptr, "No. 21 in Operation DECL_DD_ENTRY", 1},
      {1, 0, nullptr, "No. 0 in Operation NULL_NODE", 1},
      {0, 0, nullptr, "No. 0 in Operation bad-op", 1},
      {1401, 3, nullptr, "No. 3 in Operation bad-op", 1},
      {249, -1, nullptr, "No. -1 in Operation DECL_DD_ENTRY", 1},
      {65536 + 249, 16, nullptr, "Category", 0},  // the low 16 bits of the code count
      {249, 30, "slot %d of %s", "slot 30 of DECL_DD_ENTRY", 1},
      {249, 30, "%s/%s", "30/DECL_DD_ENTRY", 1},
      {249, 30, "%d%% %s %s %d", "30% DECL_DD_ENTRY  ", 1},
      {249, 30, "[%4d][%-15s]", "[  30][DECL_DD_ENTRY  ]", 1},
      {249, 30, "%d %d", "30 DECL_DD_ENTRY", 1},
      {249, 30, "%n%p%d", "30DECL_DD_ENTRY", 1},
      {249, 30, "tail %", "tail %", 1},
      {249, 30, "", "", 1},
      {249, 16, "never used %d", "Category", 0},
  };
  for (const Case& c : cases) {
    // Neither expected value is -1, so a call that never sets the flag fails.
    int not_listed = -1;
    EXPECT_EQ(S(VogOperArgName(c.code, c.slot, &not_listed, c.format)), c.text)
        << c.code << "/" << c.slot << " " << (c.format ? c.format : "(default)");
    EXPECT_EQ(not_listed, c.not_listed) << c.code << "/" << c.slot;
  }
  EXPECT_EQ(S(VogOperArgName(249, 17)), "Length");
}

TEST(OpsArgName, EverySlotNamed) {
  for (int c = 1; c <= 1400; ++c)
    for (int s = 0; s < VogOperArgNo(c); ++s) {
      int not_listed = -1;
      VString name = VogOperArgName(c, s, &not_listed);
      EXPECT_EQ(not_listed, 0) << c << "/" << s;
      EXPECT_FALSE(name.IsEmpty()) << c << "/" << s;
    }
}

TEST(OpsTemplateStr, CopiesTheTemplate) {
  EXPECT_EQ(S(VogOperTemplateStr(441)), "\r@\n");
  EXPECT_EQ(S(VogOperTemplateStr(285)), "DISPLAY");
  EXPECT_EQ(S(VogOperTemplateStr(800)), "");
  EXPECT_EQ(S(VogOperTemplateStr(0)), "bad-op");
  EXPECT_EQ(S(VogOperTemplateStr(1401)), "bad-op");
  EXPECT_EQ(S(VogOperTemplateStr(1398)), "-not-defined-");
  VString noop = VogOperTemplateStr(443);
  // Stops here on a wrong length, before the first byte is read.
  ASSERT_EQ(noop.Len(), 1);
  // Where plain char is signed, this byte would compare as -1 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(noop[0]), 0xFF);
}

TEST(OpsTic, PutWritesTheEscapedName) {
  std::ostringstream os;
  EXPECT_EQ(VogOperPutTic(4, os), 0);
  EXPECT_EQ(VogOperPutTic(0, os), 0);
  EXPECT_EQ(VogOperPutTic(1401, os), 0);
  EXPECT_EQ(os.str(), "COBOL_FILE:bad-op:bad-op:");
  std::ostringstream bad;
  bad.setstate(std::ios::badbit);
  EXPECT_NE(VogOperPutTic(4, bad), 0);
}

TEST(OpsTic, GetReadsNames) {
  struct Case {
    const char* input;
    int status;
    int code;  // -1: left as it was
    const char* err;
  };
  // An unknown name returns its terminator ':' as the status. Escapes are decoded before the
  // lookup: \095 is decimal for the underscore.
  const Case cases[] = {
      {"TIC_FIRST_CODE:", 0, 0, ""},
      {"DECL_DD_ENTRY:", 0, 249, ""},
      {"SECTION_SCHEMA:", 0, 1396, ""},
      {"DECL\\095DD_ENTRY:", 0, 249, ""},
      {"LOG_NOT", 0, 1400, ""},  // end of input ends the string
      {"decl_dd_entry:", ':', -1, "VogOperGetTic: oper 'decl_dd_entry' not found"},
      {"bad-op:", ':', -1, "VogOperGetTic: oper 'bad-op' not found"},
      {"TIC_LAST_CODE:", ':', -1, "VogOperGetTic: oper 'TIC_LAST_CODE' not found"},
      {":", ':', -1, "VogOperGetTic: oper '' not found"},
      {"DD_LENGTH:", ':', -1, "VogOperGetTic: oper 'DD_LENGTH' not found"},
  };
  for (const Case& c : cases) {
    std::istringstream is(c.input);
    // 777 is no expected code, so it shows whether a failed read left the output alone.
    VogOper code = 777;
    VString err;
    EXPECT_EQ(VogOperGetTic(is, &code, err), c.status) << c.input;
    EXPECT_EQ(code, c.code < 0 ? 777 : c.code) << c.input;
    EXPECT_EQ(S(err), c.err) << c.input;
  }
}

TEST(OpsTic, FailedStringReadPassesItsStatus) {
  std::istringstream is("DECL\\9x:");
  VogOper code = 5;
  VString err;
  // The status differs from the ':' of an unknown name, so callers can tell a malformed string
  // from a missing one.
  EXPECT_EQ(VogOperGetTic(is, &code, err), '<');
  EXPECT_EQ(code, 5);
  EXPECT_FALSE(err.IsEmpty());
}

TEST(OpsTic, EveryRowRoundTrips) {
  // All names share one stream, so each read must consume exactly its own name and colon or the
  // following rows shift.
  std::stringstream ss;
  for (int c = 1; c <= 1400; ++c) ASSERT_EQ(VogOperPutTic(c, ss), 0);
  for (int c = 1; c <= 1400; ++c) {
    VogOper code = 0;
    VString err;
    ASSERT_EQ(VogOperGetTic(ss, &code, err), 0) << c << " " << err.CStr();
    EXPECT_EQ(code, c);
  }
}

}  // namespace
