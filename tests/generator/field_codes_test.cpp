// Field codes of parsed entries, in the dialects that choose between code
// variants.
#include <gtest/gtest.h>

#include "generator/field_codes.h"
#include "tests/generator/gen_support.h"

using namespace gentest;

namespace {

// Wraps the items in the smallest program around the group REC. The items must carry a level
// number above 01, their own indentation and a closing newline, because they are joined as they
// stand and the PROCEDURE DIVISION line follows directly.
std::string Program(const std::string& items, const std::string& lang_items = "") {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. CODES.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01 REC.\n" +
         items + lang_items +
         "       PROCEDURE DIVISION.\n"
         "           STOP RUN.\n";
}

// Holds the results as std::string, so they outlive the VStrings they came from and EXPECT_EQ
// compares text. The first three codes are two characters wide and blank-padded, so "N " and "N"
// differ; pic is unpadded, and empty for an item without a picture.
struct Codes {
  std::string cat, usage, sign, pic;
};

// Looks the entry up by its upper-case name. An unknown name gives "?" in each field, which
// matches no expected code, so the caller's comparisons fail instead of a null entry being passed
// on.
Codes CodesOf(const Parsed& p, const std::string& name, int lang) {
  VogExpr* e = FindEntry(p.tree, name);
  if (!e) return {"?", "?", "?", "?"};
  VString c, u, s, pic, err;
  EXPECT_EQ(GetFieldCodes(e, lang, c, u, s, pic, err), 1);
  return {c.CStr(), u.CStr(), s.CStr(), pic.CStr()};
}

}  // namespace

TEST(FieldCodes, UsagesSignsAndCategories) {
  // ScratchDir empties the folder before use, so each test takes its own name and cannot delete
  // another's prog.cbl.
  std::string dir = ScratchDir("codes");
  auto p = ParseText(dir, Program("          05 PK PIC S9(7) COMP-3.\n"
                                  "          05 TXT PIC X(8).\n"
                                  "          05 F1 COMP-1.\n"
                                  "          05 F2 COMP-2.\n"
                                  "          05 IX USAGE INDEX.\n"
                                  "          05 PTR USAGE POINTER.\n"
                                  "          05 PPTR USAGE PROCEDURE-POINTER.\n"
                                  "          05 LS PIC S9(4) SIGN LEADING SEPARATE.\n"
                                  "          05 TS PIC S9(4) SIGN TRAILING SEPARATE.\n"
                                  "          05 LO PIC S9(4) SIGN LEADING.\n"
                                  "          05 TR PIC S9(4).\n"
                                  "          05 US PIC 9(4).\n"
                                  "          05 BN PIC S9(4) COMP.\n"
                                  "          05 B5 PIC S9(4) COMP-5.\n"
                                  "          05 BX PIC X(2) COMP-X.\n"
                                  "          05 BX1 PIC X COMP-X.\n"
                                  "          05 B9X PIC 9(4) COMP-X.\n"
                                  "          05 ED PIC ZZ9.99.\n"
                                  "          05 GRP USAGE COMP-3 SIGN LEADING.\n"
                                  "             10 G1 PIC S9(3).\n"
                                  "          05 PLAIN-GRP.\n"
                                  "             10 G2 PIC X.\n"),
                     {"-lang=mf"});
  // ParseText leaves rc at -1 when an option is refused, so stop here before searching a tree that
  // may be null.
  ASSERT_EQ(p->rc, 0);
  // A COMP-X item with an X picture reports the digits its bytes can hold: X(2) reaches 65535,
  // hence "99999", and X reaches 255, hence "999". G1 has no usage or sign clause and takes "PD"
  // and "L " from GRP. A signed item without a SIGN clause, such as TR, gives "T ", an unsigned
  // one "@ ".
  struct Case {
    const char* name;
    Codes want;
  } cases[] = {
      {"PK", {"N ", "PD", "T ", "S9999999"}}, {"TXT", {"AN", "DM", "@ ", "XXXXXXXX"}},
      {"F1", {"IF", "1 ", "@ ", ""}},         {"F2", {"IF", "2 ", "@ ", ""}},
      {"IX", {"I ", "I ", "@ ", ""}},         {"PTR", {"P ", "PT", "@ ", ""}},
      {"PPTR", {"PP", "PP", "@ ", ""}},       {"LS", {"N ", "DM", "LS", "S9999"}},
      {"TS", {"N ", "DM", "TS", "S9999"}},    {"LO", {"N ", "DM", "L ", "S9999"}},
      {"TR", {"N ", "DM", "T ", "S9999"}},    {"US", {"N ", "DM", "@ ", "9999"}},
      {"BN", {"N ", "C ", "T ", "S9999"}},    {"B5", {"N ", "5 ", "T ", "S9999"}},
      {"BX", {"N ", "X ", "@ ", "99999"}},     {"BX1", {"N ", "X ", "@ ", "999"}},
      {"B9X", {"N ", "X ", "@ ", "9999"}},       {"ED", {"NE", "DM", "@ ", "ZZ9.99"}},
      {"GRP", {"G ", "PD", "L ", ""}},        {"G1", {"N ", "PD", "L ", "S999"}},
      {"PLAIN-GRP", {"G ", "DM", "@ ", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Codes got = CodesOf(*p, c.name, VOG_DIAL_MF);
    EXPECT_EQ(got.cat, c.want.cat);
    EXPECT_EQ(got.usage, c.want.usage);
    EXPECT_EQ(got.sign, c.want.sign);
    EXPECT_EQ(got.pic, c.want.pic);
  }
}

// Parses once, without a dialect option, and varies only the lang argument, so the differences
// come from GetFieldCodes and not from the parse.
TEST(FieldCodes, DialectChoosesDisplayAndPackedCodes) {
  std::string dir = ScratchDir("codes_dialect");
  auto p = ParseText(dir, Program("          05 TXT PIC X(8).\n"
                                  "          05 PK PIC S9(7) COMP-3.\n"));
  ASSERT_EQ(p->rc, 0);
  struct Case {
    int lang;
    const char* display;
    const char* packed;
  } cases[] = {{VOG_DIAL_MF, "DM", "PD"},   {VOG_DIAL_RM85, "DR", "PD"}, {VOG_DIAL_RM, "DR", "PD"},
               {VOG_DIAL_ACU, "DA", "3A"},  {VOG_DIAL_FSC, "DF", "PD"},  {VOG_DIAL_ANSI85, "D ", "PD"},
               {VOG_DIAL_OSVS, "D ", "PD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(CodesOf(*p, "TXT", c.lang).usage, c.display);
    EXPECT_EQ(CodesOf(*p, "PK", c.lang).usage, c.packed);
  }
}

TEST(FieldCodes, BitItemsAndNullEntry) {
  std::string dir = ScratchDir("codes_bit");
  auto p = ParseText(dir, Program("          05 BT PIC 1(6) USAGE BIT.\n"), {"-lang=fsc"});
  ASSERT_EQ(p->rc, 0);
  Codes b = CodesOf(*p, "BT", VOG_DIAL_FSC);
  EXPECT_EQ(b.cat, "B ");
  EXPECT_EQ(b.usage, "B ");
  // The repeat count is written out: 1(6) becomes six ones.
  EXPECT_EQ(b.pic, "111111");
  // The category starts as "x" so that a write to it on the failing call would show.
  VString c("x"), u, s, pic, err;
  // A null entry returns 0 instead of 1, sets the error text and leaves the category as it was.
  EXPECT_EQ(GetFieldCodes(nullptr, VOG_DIAL_MF, c, u, s, pic, err), 0);
  EXPECT_STREQ(err.CStr(), "Null pointer assignment");
  EXPECT_STREQ(c.CStr(), "x");
}
