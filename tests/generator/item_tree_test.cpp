// DATA lines of parsed records: the exact text the record-descriptor
// writer puts between the RECORD line and ".ENDcomment".
#include <gtest/gtest.h>

#include "generator/item_tree.h"
#include "tests/generator/gen_support.h"

using namespace gentest;

namespace {

// Checks the text of DATA lines, and the byte and bit places behind them, by parsing small COBOL
// programs and comparing what comes out. Program wraps record entries in a minimal program,
// ParseText turns that into a tree, and FindEntry picks the entry to describe. Lines then builds
// an item list from the entry and writes it into a string, steered by the settings Flags fills in.
// The bit layout test skips Lines and reads the parsed lengths and offsets from the tree, then
// calls BitSpan directly. The picture test needs no parse at all.
std::string Program(const std::string& records, const std::string& special = "") {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. ITEMS.\n" +
         special +
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n" +
         records +
         "       PROCEDURE DIVISION.\n"
         "           STOP RUN.\n";
}

// Runs both steps on one entry: BuildDescrItems makes the item list and WriteDataLines turns it
// into text. The table setting reaches the first call by itself and the second inside flags, so
// both steps work from the same value. The result is kept in memory, which lets a test compare it
// whole.
std::string Lines(VogExpr* entry, DataLineFlags flags) {
  DescrItemList items;
  BuildDescrItems(items, entry, flags.expand_tables, 0);
  DescrText out;
  WriteDataLines(out, items, flags, 0, 0, std::string(), 0);
  return out.text;
}

// The dialect starts as MF; a test that parses with another one must overwrite lang afterwards, as
// the bit item test does for FSC.
DataLineFlags Flags(int expand, int group = 0, int ebcdic = 0) {
  DataLineFlags f;
  f.expand_tables = expand;
  f.group_items = group;
  f.num_sign_ebcdic = ebcdic;
  f.lang = VOG_DIAL_MF;
  return f;
}

}  // namespace

TEST(ItemTree, GroupWithTwoFields) {
  std::string dir = ScratchDir("items_basic");
  auto p = ParseText(dir, Program("       01 R.\n"
                                  "          05 A PIC X(10).\n"
                                  "          05 B PIC S9(5)V99 COMP-3.\n"
                                  "          05 FILLER PIC X.\n"),
                     {"-lang=mf"});
  // The parse must succeed before the tree is used, so this is an ASSERT and ends the test on
  // failure.
  ASSERT_EQ(p->rc, 0);
  // The offsets add up field by field: A takes bytes 0 to 9, B starts at 10, and the unnamed field
  // at 14 ends the record at 15 bytes. B holds seven digits and a sign in COMP-3, eight half
  // bytes, hence its length of 4. FILLER has no name to print and gets @ in the name column.
  EXPECT_EQ(Lines(FindEntry(p->tree, "R"), Flags(0)),
            "*DATA  0 01 R                                   G    DM  @     @    @     0     0    15 @\n"
            " DATA  1 05 A                                   AN   DM  @     @    @     0     0    10 X(10)\n"
            " DATA  1 05 B                                   N    PD  T     @    @    10     0     4 S9(5)V99\n"
            " DATA  1 05 @                                   AN   DM  @     @    @    14     0     1 X\n"
            "//\nRECORDLENGTH    15\nMAXRECORDLENGTH 15\n");
  // Group items on: the group line is a DATA line; a level-05 item has no
  // record-length lines.
  EXPECT_EQ(Lines(FindEntry(p->tree, "A"), Flags(0, 1)),
            " DATA  0 05 A                                   AN   DM  @     @    @     0     0    10 X(10)\n");
}

TEST(ItemTree, TablesWithAndWithoutExpansion) {
  std::string dir = ScratchDir("items_tables");
  auto p = ParseText(dir, Program("       01 R.\n"
                                  "          05 A PIC X.\n"
                                  "          05 T PIC 9 OCCURS 3.\n"
                                  "          05 G OCCURS 2.\n"
                                  "             10 X PIC X.\n"
                                  "             10 Y PIC 9.\n"
                                  "             10 N OCCURS 2.\n"
                                  "                15 Z PIC X.\n"
                                  "       01 V.\n"
                                  "          05 C PIC 9.\n"
                                  "          05 VT PIC X(2) OCCURS 1 TO 4 DEPENDING ON C.\n"
                                  "       01 S.\n"
                                  "          05 SG OCCURS 3.\n"
                                  "             10 SX PIC X(2).\n"),
                     {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  // One element of G is X, Y and the two Z, 4 bytes, so G takes 8 bytes from offset 4 and the
  // record ends at 12. Each name gets one index for every table around it, outermost first: Z_2_1
  // lies at 4 + 4 + 2 = 10. A table inside a table, such as N, has its own line repeated for each
  // outer element, with the outer index only.
  EXPECT_EQ(Lines(FindEntry(p->tree, "R"), Flags(1)),
            "*DATA  0 01 R                                   G    DM  @     @    @     0     0    12 @\n"
            " DATA  1 05 A                                   AN   DM  @     @    @     0     0     1 X\n"
            "*DATA  1 05 T                                   G    DM  @     3    @     1     0     3 9\n"
            " DATA  1 05 T_1                                 N    DM  @     @    @     1     0     1 9\n"
            " DATA  1 05 T_2                                 N    DM  @     @    @     2     0     1 9\n"
            " DATA  1 05 T_3                                 N    DM  @     @    @     3     0     1 9\n"
            "*DATA  1 05 G                                   G    DM  @     2    @     4     0     8 @\n"
            " DATA  2 10 X_1                                 AN   DM  @     @    @     4     0     1 X\n"
            " DATA  2 10 Y_1                                 N    DM  @     @    @     5     0     1 9\n"
            "*DATA  2 10 N_1                                 G    DM  @     2    @     6     0     2 @\n"
            " DATA  3 15 Z_1_1                               AN   DM  @     @    @     6     0     1 X\n"
            " DATA  3 15 Z_1_2                               AN   DM  @     @    @     7     0     1 X\n"
            " DATA  2 10 X_2                                 AN   DM  @     @    @     8     0     1 X\n"
            " DATA  2 10 Y_2                                 N    DM  @     @    @     9     0     1 9\n"
            "*DATA  2 10 N_2                                 G    DM  @     2    @    10     0     2 @\n"
            " DATA  3 15 Z_2_1                               AN   DM  @     @    @    10     0     1 X\n"
            " DATA  3 15 Z_2_2                               AN   DM  @     @    @    11     0     1 X\n"
            "//\nRECORDLENGTH    12\nMAXRECORDLENGTH 12\n");
  // Without expansion only the table lines; the table that is the first
  // subordinate of a group stands for one element.
  EXPECT_EQ(Lines(FindEntry(p->tree, "S"), Flags(0)),
            "*DATA  0 01 S                                   G    DM  @     @    @     0     0     6 @\n"
            "*DATA  1 05 SG                                  G    DM  @     @    @     0     0     2 @\n"
            " DATA  2 10 SX                                  AN   DM  @     @    @     0     0     2 XX\n"
            "//\nRECORDLENGTH    6\nMAXRECORDLENGTH 6\n");
  // OCCURS 1 TO 4 inside the record: both occurs columns, four elements;
  // the record lengths are not changed by a table inside the record.
  std::string v = Lines(FindEntry(p->tree, "V"), Flags(1));
  // C takes byte 0, so the table starts at 1 and its length is the maximum, 4 * 2 = 8 bytes.
  EXPECT_NE(v.find("*DATA  1 05 VT                                  G    DM  @     1    4     1     0     8 XX\n"),
            std::string::npos)
      << v;
  // The last possible element is listed as well, at 1 + 3 * 2 = 7.
  EXPECT_NE(v.find(" DATA  1 05 VT_4                                AN   DM  @     @    @     7     0     2 XX\n"),
            std::string::npos)
      << v;
  // The length counts the table at its maximum: 1 + 8 = 9 bytes.
  EXPECT_NE(v.find("RECORDLENGTH    9\nMAXRECORDLENGTH 9\n"), std::string::npos) << v;
}

TEST(ItemTree, SignsNamesAndConditionNames) {
  std::string dir = ScratchDir("items_signs");
  auto p = ParseText(dir, Program("       01 R.\n"
                                  "          05 A-NAME-OF-EXACTLY-THIRTY-CHARS PIC S9(3).\n"
                                  "          05 LD PIC S9(3) SIGN LEADING.\n"
                                  "          05 CT PIC X OCCURS 2.\n"
                                  "             88 CT-YES VALUE 'Y'.\n"),
                     {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  // The third argument turns on EBCDIC signs, which adds the E to the sign column: TE for a
  // trailing sign and LE for a leading one.
  std::string t = Lines(FindEntry(p->tree, "R"), Flags(1, 0, 1));
  // A name of 30 characters still leaves the columns after it in their usual place. The sign
  // shares a byte with a digit, so S9(3) is 3 bytes long and LD follows at offset 3.
  EXPECT_NE(t.find(" DATA  1 05 A-NAME-OF-EXACTLY-THIRTY-CHARS      N    DM  TE    @    @     0     0     3 S999\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(" DATA  1 05 LD                                  N    DM  LE    @    @     3     0     3 S999\n"),
            std::string::npos)
      << t;
  // The condition names under an elementary table go: its elements follow.
  EXPECT_NE(t.find(" DATA  1 05 CT_2                                AN   DM  @     @    @     7     0     1 X\n"),
            std::string::npos)
      << t;
}

TEST(ItemTree, BitItemsArePlacedInsideTheirRun) {
  std::string dir = ScratchDir("items_bits");
  auto p = ParseText(dir, Program("       01 R.\n"
                                  "          05 B1 PIC 1(3) USAGE BIT.\n"
                                  "          05 B2 PIC 1(6) USAGE BIT.\n"
                                  "          05 X PIC X.\n"
                                  "          05 BT PIC 1(3) USAGE BIT OCCURS 3.\n"),
                     {"-lang=fsc"});
  ASSERT_EQ(p->rc, 0);
  // Flags gives the MF dialect, while this program is parsed as FSC. The option given to the
  // parser does not change these flags, so lang is set here too; the usage column then reads DF
  // where the MF tests have DM.
  DataLineFlags f = Flags(1);
  f.lang = VOG_DIAL_FSC;
  // B1 and B2 form one run of 9 bits, which fills 2 bytes, so X starts at byte 2. B2 begins at bit
  // 3 and its six bits reach into the second byte, hence length 2, while B1 touches just one. In
  // BT the third element starts at bit 2 * 3 = 6 and crosses into the next byte in the same way.
  EXPECT_EQ(Lines(FindEntry(p->tree, "R"), f),
            "*DATA  0 01 R                                   G    DF  @     @    @     0     0     5 @\n"
            " DATA  1 05 B1                                  B    B   @     @    @     0     0     1 111\n"
            " DATA  1 05 B2                                  B    B   @     @    @     0     3     2 1(6)\n"
            " DATA  1 05 X                                   AN   DF  @     @    @     2     0     1 X\n"
            "*DATA  1 05 BT                                  G    B   @     3    @     3     0     1 111\n"
            " DATA  1 05 BT_1                                B    B   @     @    @     3     0     1 111\n"
            " DATA  1 05 BT_2                                B    B   @     @    @     3     3     1 111\n"
            " DATA  1 05 BT_3                                B    B   @     @    @     3     6     2 111\n"
            "//\nRECORDLENGTH    5\nMAXRECORDLENGTH 5\n");
}

TEST(ItemTree, CompressPicture) {
  // A run of four or more equal characters is folded and a run of three or fewer is left alone:
  // XXXX becomes X(4), but XXX and the ZZZ of an edited picture stay. Each run counts by itself,
  // so S99999V99 folds its five nines and keeps its last two. The lone @ and the empty picture
  // come back unchanged.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"@", "@"},       {"S99999V99", "S9(5)V99"}, {"XXX", "XXX"}, {"XXXX", "X(4)"},
               {"99", "99"},     {"Z,ZZZ.99-", "Z,ZZZ.99-"}, {"", ""},      {"9999X9999", "9(4)X9(4)"}};
  for (const Case& c : cases) EXPECT_EQ(CompressPicture(c.in), c.out) << c.in;
}

// A record large enough to pass many thousands of characters of text.
TEST(ItemTree, LargeRecord) {
  std::string dir = ScratchDir("items_large");
  std::string items;
  // Counting from 1000 keeps every name at five characters, so all the field lines are equally
  // long.
  for (int i = 0; i < 600; ++i) items += "          05 F" + std::to_string(1000 + i) + " PIC X(3).\n";
  auto p = ParseText(dir, Program("       01 R.\n" + items), {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  std::string t = Lines(FindEntry(p->tree, "R"), Flags(1));
  // A field line has about 90 characters, so 600 of them give well over the 40000 asked for here.
  EXPECT_GT(t.size(), 40000u);
  // The last field shows that nothing was cut off on the way: 599 fields of 3 bytes come before
  // it, 599 * 3 = 1797.
  EXPECT_NE(t.find(" DATA  1 05 F1599                               AN   DM  @     @    @  1797     0     3 XXX\n"),
            std::string::npos);
  EXPECT_NE(t.find("RECORDLENGTH    1800\nMAXRECORDLENGTH 1800\n"), std::string::npos);
}

TEST(BitLayout, RunsGetTheirBytesAndBitSpanPlacesFields) {
  std::string dir = ScratchDir("bits_layout");
  auto p = ParseText(dir, Program("       01 R.\n"
                                  "          05 B1 PIC 1(3) USAGE BIT.\n"
                                  "          05 B2 PIC 1(6) USAGE BIT.\n"
                                  "          05 X PIC X.\n"
                                  "          05 B8 PIC 1(8) USAGE BIT.\n"
                                  "          05 Y PIC X.\n"
                                  "          05 B4 PIC 1(2) USAGE BIT OCCURS 4.\n"
                                  "       01 S.\n"
                                  "          05 B0 PIC 1 USAGE BIT.\n"),
                     {"-lang=fsc"});
  ASSERT_EQ(p->rc, 0);
  // In the tree a bit field carries the length and offset of its whole run: B1 and B2 both say 2
  // bytes at 0, for 3 + 6 = 9 bits. B8 lies between two byte fields and forms a run of its own. B4
  // counts all its elements, 4 * 2 = 8 bits, so 1 byte.
  struct Case {
    const char* name;
    int64_t length, offset;
  } cases[] = {{"B1", 2, 0}, {"B2", 2, 0}, {"X", 1, 2}, {"B8", 1, 3}, {"Y", 1, 4}, {"B4", 1, 5}, {"R", 6, 0},
               {"B0", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VogExpr* e = FindEntry(p->tree, c.name);
    ASSERT_NE(e, nullptr);
    // Neither -1 is an expected value, so a slot that was not filled in cannot pass for a right
    // one.
    int64_t len = -1, off = -1;
    EXPECT_TRUE(VogSlotInt(e, DD_LENGTH, &len));
    EXPECT_TRUE(VogSlotInt(e, DD_OFFSET_LOCAL, &off));
    EXPECT_EQ(len, c.length);
    EXPECT_EQ(off, c.offset);
  }
  // The start is split into a byte and a bit, and the length counts the bytes touched. Start 13 is
  // byte 1, bit 5; five bits from there end at bit 17, in byte 2, so two bytes. From bit 7 one bit
  // still fits its byte, but two bits need a second one. A count of 0 gives length 0.
  struct Span {
    int64_t start, count, offset, length, bit_offset;
  } spans[] = {{13, 5, 1, 2, 5}, {0, 8, 0, 1, 0}, {7, 1, 0, 1, 7}, {7, 2, 0, 2, 7}, {16, 0, 2, 0, 0}};
  for (const Span& s : spans) {
    int64_t off = 0, len = -1, bo = -1;
    BitSpan(off, len, s.start, s.count, bo);
    EXPECT_EQ(off, s.offset) << s.start << "+" << s.count;
    EXPECT_EQ(len, s.length) << s.start << "+" << s.count;
    EXPECT_EQ(bo, s.bit_offset) << s.start << "+" << s.count;
  }
}
