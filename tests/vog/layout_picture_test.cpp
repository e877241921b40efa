/*
 * Checks how PICTURE strings are analysed: category, size, count of nines, unrolled text and error
 * message. Two tables drive the analysis directly, one with ordinary and malformed strings, the
 * other with symbols in the wrong place or too often. The later tests need a data tree, because
 * constants used as repeat counts and clauses inherited from a group are found through the entry.
 * The last test goes through the global message list, which it has to set and clear itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout_builder.h"
#include "tree_support.h"
#include "vog/xfm/state.h"

namespace {

TEST(LayoutPicture, Categories) {
  // A result of 0 means success, otherwise it is a character that tells the kind of error. S, V
  // and P take no storage: 9(3)V99 has size 5. An inserted point or B does count, so ZZ9.99 has
  // size 6 but only 3 nines. National symbols take two bytes each, which makes N(4) 8 bytes long.
  struct Case {
    const char* pic;
    int result;
    uint16_t cat;
    int32_t size;
    int32_t nines;
    const char* unrolled;
  };
  const Case cases[] = {
      {"9(3)V99", 0, PIC_NUM, 5, 5, "999V99"},
      {"S9(4)", 0, PIC_NUM, 4, 4, "S9999"},
      {"X(10)", 0, PIC_ALPHA_NUM, 10, 0, "XXXXXXXXXX"},
      {"A(3)", 0, PIC_ALPHA, 3, 0, "AAA"},
      {"XXBXX", 0, PIC_ALPHA_NUM_EDITED, 5, 0, "XXBXX"},
      {"A9", 0, PIC_ALPHA_NUM, 2, 1, "A9"},
      {"ZZ9.99", 0, PIC_NUM_EDITED, 6, 3, "ZZ9.99"},
      {"-9.9E-99", 0, PIC_EXT_FLOAT, 8, 4, "-9.9E-99"},
      {"1(8)", 0, PIC_BIT, 8, 0, "11111111"},
      {"N(4)", 0, PIC_NATIONAL, 8, 0, "NNNN"},
      {"NNBN", 0, PIC_NATIONAL_EDITED, 8, 0, "NNBN"},
      {"X(0)", 0, PIC_ALPHA, 0, 0, ""},
      {"B", 0, PIC_ALPHA, 1, 0, "B"},
      {"99B9", 0, PIC_NUM_EDITED, 4, 3, "99B9"},
      {"PPP99", 0, PIC_NUM, 2, 2, "PPP99"},
      // A with B and a digit is alphanumeric edited, as the COBOL-85 tests use it.
      {"AB9", 0, PIC_ALPHA_NUM_EDITED, 3, 1, "AB9"},
      {"W(3)9", '$', 1, 4, -1, "WWW9"},  // a currency sign only where a program declares it
      {"x(3)", '$', 1, 3, -1, "xxx"},
      {"(3)X", '#', 1, -1, -1, ""},
      {"X(3", '"', 1, -1, -1, ""},
      {"X(LEN)", 'r', 1, -1, -1, ""},
  };
  for (const auto& c : cases) {
    // The outputs start with values that a successful row never expects. A failing row must still
    // clear the unrolled text and set the category to 1, whereas a size or nines of -1 equals the
    // start value and so also fits an output left alone.
    VString unrolled("junk"), err;
    uint16_t cat = 77;
    int32_t size = -1, nines = -1;
    int r = VogPicCategory(VString(c.pic), unrolled, &cat, &size, &nines, nullptr, err);
    EXPECT_EQ(r, c.result) << c.pic;
    EXPECT_EQ(cat, c.cat) << c.pic;
    EXPECT_EQ(size, c.size) << c.pic;
    EXPECT_EQ(nines, c.nines) << c.pic;
    EXPECT_STREQ(unrolled.CStr(), c.unrolled) << c.pic;
    EXPECT_EQ(err.IsEmpty(), c.result == 0) << c.pic;
  }
  VString out, err;
  EXPECT_EQ(VogUnrollPicStr(VString("(3)X"), out, nullptr, err), '#');
  EXPECT_STREQ(err.CStr(), "VogUnrollPicStr: PIC string starts with '(': (3)X");
  EXPECT_EQ(VogUnrollPicStr(VString("X(3"), out, nullptr, err), '"');
  EXPECT_STREQ(err.CStr(), "PIC string repeater is not closed with ')': X(3");
  EXPECT_EQ(VogUnrollPicStr(VString("X(LEN)"), out, nullptr, err), 'r');
  EXPECT_STREQ(err.CStr(), "Using 78-level constant in PIC string with no context: X(LEN)");
  int32_t size = 0;
  VogTokenList msgs;
  // This variant puts the error into a token list and returns just the category, so 1 stands for a
  // string that could not be classified.
  EXPECT_EQ(VogPicCategoryMsg(VString("x(3)"), &size, &msgs), 1);
  EXPECT_EQ(msgs.Count(), 1);
  EXPECT_EQ(VogPicCategoryMsg(VString("X(LEN)"), &size, &msgs), 1);
  EXPECT_EQ(msgs.Count(), 1);  // a constant name gives no message without a tree
}

// Symbols a category allows, where or as often as no compiler takes them:
// the analysis says which, and still delivers the category and the size.
TEST(LayoutPicture, SymbolsOutOfPlace) {
  // The category and size are those of the string with the misplaced symbols counted as usual:
  // ZZ9.99CRCR gives 6 plus two for each CR, 10 in all.
  struct Case {
    const char* pic;
    uint16_t cat;
    int32_t size;
    std::string err;  // empty: valid
  };
  const std::string p_rule =
      "P must stand at the start of the digits (after V) or at their end (before V) in PIC string: ";
  const Case cases[] = {
      {"9(5)V9V9", PIC_NUM, 7, "V may occur only once in PIC string: 9(5)V9V9"},
      {"S9(7)V99S", PIC_NUM, 9, "S may occur only once in PIC string: S9(7)V99S"},
      {"SS9(7)V99", PIC_NUM, 9, "S may occur only once in PIC string: SS9(7)V99"},
      {"9(5)S", PIC_NUM, 5, "S must be the first symbol of PIC string: 9(5)S"},
      {"9P9", PIC_NUM, 2, p_rule + "9P9"},
      {"PP99V9", PIC_NUM, 3, p_rule + "PP99V9"},
      {"99VPP", PIC_NUM, 2, p_rule + "99VPP"},
      {"P9P", PIC_NUM, 1, p_rule + "P9P"},
      {"ZZ9.9.9", PIC_NUM_EDITED, 7, "The decimal point '.' may occur only once in PIC string: ZZ9.9.9"},
      {"ZZ9.99V", PIC_NUM_EDITED, 6, "V and the decimal point '.' cannot both stand in PIC string: ZZ9.99V"},
      {"ZZ9V9V9", PIC_NUM_EDITED, 5, "V may occur only once in PIC string: ZZ9V9V9"},
      {"ZZ9.99CRCR", PIC_NUM_EDITED, 10, "CR or DB may stand only once, at the end of PIC string: ZZ9.99CRCR"},
      {"ZZ9.99CRB", PIC_NUM_EDITED, 9, "CR or DB may stand only once, at the end of PIC string: ZZ9.99CRB"},
      {"CRZZ9", PIC_NUM_EDITED, 5, "CR or DB may stand only once, at the end of PIC string: CRZZ9"},
      // Valid: P at either end with V beyond it, S first, one point.
      {"S9(7)V99", PIC_NUM, 9, ""},
      {"SVPP99", PIC_NUM, 2, ""},
      {"99PPV", PIC_NUM, 2, ""},
      {"S9(3)PV", PIC_NUM, 3, ""},
      {"PPPP", PIC_NUM, 0, ""},
      {"VPP", PIC_NUM, 0, ""},
      {"ZZ,ZZ9.99DB", PIC_NUM_EDITED, 11, ""},
      {"ZZ9V99CR", PIC_NUM_EDITED, 7, ""},
      {"$$$,$$9.99-", PIC_NUM_EDITED, 11, ""},
      {"ZZ9PP", PIC_NUM_EDITED, 3, ""},
      {"99B99.", PIC_NUM_EDITED, 6, ""},
  };
  for (const auto& c : cases) {
    VString unrolled, err;
    uint16_t cat = 77;
    int32_t size = -1, nines = -1;
    int r = VogPicCategory(VString(c.pic), unrolled, &cat, &size, &nines, nullptr, err);
    // Each misplacement returns the same code 'o', so only the message text tells the rules apart.
    EXPECT_EQ(r, c.err.empty() ? 0 : 'o') << c.pic;
    EXPECT_EQ(err.CStr(), c.err) << c.pic;
    EXPECT_EQ(cat, c.cat) << c.pic;
    EXPECT_EQ(size, c.size) << c.pic;
  }
}

TEST(LayoutPicture, ConstantRepetitionInsideProgram) {
  DataBuilder b;
  // LEN is defined ahead of its use and has the value 4, so F gets four bytes. NOPE is defined
  // nowhere, and the calculation itself must report it.
  b.Add(b.WS(), {Const78("LEN", Num(4)), Item(1, "R"), Item(5, "F", "X(LEN)"), Item(5, "G", "X(NOPE)")});
  b.Calc();
  VString out, err;
  // The entry passed here is the way into the tree where the constant is looked up; with a null
  // entry the same string fails with 'r'.
  EXPECT_EQ(VogUnrollPicStr(VString("X(LEN)"), out, b.Entry("F"), err), 0);
  EXPECT_STREQ(out.CStr(), "XXXX");
  EXPECT_EQ(b.Len("F"), 4);
  EXPECT_EQ(VogUnrollPicStr(VString("X(NOPE)"), out, b.Entry("F"), err), 'r');
  EXPECT_STREQ(err.CStr(), "78-level name used in PIC string is not defined: X(NOPE)");
  EXPECT_TRUE(b.HasMessage("not defined: X(NOPE)"));
}

TEST(LayoutPicture, InheritedUsageSyncSign) {
  DataBuilder b;
  // H has only a SIGN clause of its own. Its usage and SYNC must come from the group G above it.
  b.Add(b.WS(), {Item(1, "R"), Sync(Item(5, "G", "", DU_COMP_3)), SignSep(Item(10, "H", "S9(3)"), DX_SIGN_LEADING),
                 Item(1, "PLAIN", "X")});
  uint16_t usage;
  int16_t sync, sign;
  int32_t sep;
  VogDataItemUsageSyncSign(b.Entry("H"), &usage, &sync, &sign, &sep);
  EXPECT_EQ(usage, DU_COMP_3);
  EXPECT_EQ(sync, DX_SYNCHRONIZED);
  EXPECT_EQ(sign, DX_SIGN_LEADING);
  EXPECT_EQ(sep, 1);
  // The variables still hold the values of H, so this call also proves that each output is
  // overwritten. Without any clause, sync and sign are 1, the separate flag is 0 and the usage is
  // DISPLAY.
  VogDataItemUsageSyncSign(b.Entry("PLAIN"), &usage, &sync, &sign, &sep);
  EXPECT_EQ(usage, DU_DISPLAY);
  EXPECT_EQ(sync, 1);
  EXPECT_EQ(sign, 1);
  EXPECT_EQ(sep, 0);
  EXPECT_EQ(VogDataItemUsage(b.Entry("H")), DU_COMP_3);
}

TEST(LayoutPicture, GetPictureCategoryWarns) {
  VogExprOper clause(DX_PICTURE, new VogCharString(VString("x(3)")));
  VogTokenList msgs;
  // GetPictureCategory takes no message list as a parameter and reports through this global
  // pointer.
  VogCurTransMessages = &msgs;
  EXPECT_EQ(GetPictureCategory(&clause), 1);
  EXPECT_EQ(msgs.Count(), 1);
  EXPECT_EQ(msgs.first->token->kind, MSG_WARN);
  VogExprOper good(DX_PICTURE, new VogCharString(VString("9(5)")));
  EXPECT_EQ(GetPictureCategory(&good), PIC_NUM);
  // The list is a local variable, so the global pointer must be cleared before the test returns or
  // it would dangle.
  VogCurTransMessages = nullptr;
}

}  // namespace
