/*
 * Checks the dialect set, a 32-bit word in which a dialect has a field of one to three bits that
 * holds its level. The tests convert sets to strings of twenty digits and back, read and add
 * single dialects, combine them against an allowed set, and list their names. The sets are local
 * values, so the tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "vog/tokens/dialect.h"

TEST(TokDialect, EncodedStrings) {
  VogDials mfms = VogNoDials;
  VogAddDial(mfms, VOG_DIAL_MF);
  VogAddDial(mfms, VOG_DIAL_MS);
  struct Case { VogDials set; const char* text; };
  // Digit n of the string is the level of dialect n, so mf and ms at full level show as 7 and 3 in
  // places 7 and 8.
  const Case cases[] = {
      {VogAllDials, "11133173111111111111"},
      {mfms, "00000073000000000000"},
      {VogNoDials, "00000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(VogDialsToString(c.set).CStr(), c.text);
    // Starts from a junk value, so bits that the reader fails to overwrite would show.
    VogDials back = 0xDEADBEEF;
    VString err;
    ASSERT_EQ(VogStringToDials(back, c.text, err), 0);
    EXPECT_EQ(back, c.set & 0x03FFFFFEu);  // bits 0 and 26-31 come back clear
  }
}

TEST(TokDialect, Levels) {
  EXPECT_EQ(VogDialLevel(VogAllDials, VOG_DIAL_MF), 7);
  EXPECT_EQ(VogDialLevel(VogAllDials, VOG_DIAL_VSII), 3);
  EXPECT_EQ(VogDialLevel(VogAllDials, VOG_DIAL_ANSI74), 1);
  // Valid indexes run from 1 to 20; 0 and 21 read as level 0, and adding them below changes
  // nothing.
  EXPECT_EQ(VogDialLevel(VogAllDials, 0), 0);
  EXPECT_EQ(VogDialLevel(VogAllDials, 21), 0);
  VogDials s = VogNoDials;
  VogAddDial(s, 0);
  VogAddDial(s, 21);
  EXPECT_EQ(s, VogNoDials);
  VogAddDial(s, 256 + VOG_DIAL_ACU);  // only the low 8 bits of the index count
  EXPECT_EQ(s, 1u << 23);
}

TEST(TokDialect, Combine) {
  VString err;
  VogDials s = VogNoDials;
  EXPECT_EQ(VogCombineDials(s, VOG_DIAL_MF, VOG_DIAL_NONE, VogAllDials, err), 0);
  EXPECT_EQ(s, 7u << 9);
  VogDials ansi85 = VogNoDials;
  VogAddDial(ansi85, VOG_DIAL_ANSI85);
  s = VogNoDials;
  // The refused combination is still written to s, so a caller has to look at the return code and
  // not at the set.
  EXPECT_EQ(VogCombineDials(s, VOG_DIAL_MF, VOG_DIAL_NONE, ansi85, err), 22);
  EXPECT_STREQ(err.CStr(), "The specified combination of dialects is not allowed");
  EXPECT_EQ(s, 7u << 9);
  // A level-1 dialect passes against an allowed set that holds it at any level.
  s = 1u << 9;
  EXPECT_EQ(VogCombineDials(s, 0, 0, 4u << 9, err), 0);
}

TEST(TokDialect, BadStrings) {
  VString err;
  VogDials s = 5;
  EXPECT_EQ(VogStringToDials(s, "000000000000000000", err), 21);
  EXPECT_STREQ(err.CStr(), "VogStringToDials: dialects string '000000000000000000' has bad length");
  // The old value 5 is gone: the set is cleared even when the string is rejected.
  EXPECT_EQ(s, 0u);
  EXPECT_EQ(VogStringToDials(s, "000000000000000000000", err), 21);
  EXPECT_EQ(VogStringToDials(s, "0000000000A000000000", err), 21);
  EXPECT_STREQ(err.CStr(), "VogStringToDials: bad char in dialects string '0000000000A000000000'");
  EXPECT_EQ(s, 0u);
  // A digit is cut to its field: 2 in a one-bit field gives 0.
  EXPECT_EQ(VogStringToDials(s, "20000000000000000000", err), 0);
  EXPECT_EQ(s, 0u);
}

TEST(TokDialect, NamesAndLists) {
  EXPECT_STREQ(VogDialsNameList(VogNoDials).CStr(), "");
  // A blank follows each name, the last one included.
  EXPECT_STREQ(VogDialsNameList(VogAllDials).CStr(),
               "Ansi74 Ansi85 Osvs Vsii Saa Xopen Mf Ms Rm Rm85 Dosvs Univac Wang Fsc FscNet Net Icobol Acu Dml "
               "Idms ");
  const VString* kw = VogDialKeywords();
  const VString* nm = VogDialNames();
  // The tables are indexed by dialect number, so mf is at 7, and an empty string follows entry 20.
  EXPECT_STREQ(kw[7].CStr(), "mf");
  EXPECT_STREQ(nm[4].CStr(), "IBM VS/II revs. 3, 4");
  EXPECT_STREQ(nm[20].CStr(), "IDMS");
  EXPECT_TRUE(kw[21].IsEmpty());
  EXPECT_TRUE(nm[21].IsEmpty());
}
