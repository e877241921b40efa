// Cutting column ranges into fields and typing them.
#include <gtest/gtest.h>

#include <string>

#include "access/colstat.h"
#include "access/field.h"
#include "access/guess.h"
#include "colstat_fake_reader.h"

namespace {

// A copy of the guessed values that owns its strings, so it outlives the field array and the
// statistics inside GuessAll.
struct Guessed {
  std::string name, pic;
  int offset, length, usage, sign;
};

// Gathers statistics over the records, cuts all columns and types every field.
std::vector<Guessed> GuessAll(const std::vector<std::string>& recs, const char* kind = "SEQ",
                              uint32_t caps = 0x403000FFu) {
  ColstatFakeFile f(recs, kind, caps);
  DrStat stat;
  VString err;
  // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which does not compile
  // in a function that returns a vector.
  EXPECT_EQ(DrGatherStat(f.File, stat, err), 0);
  DrFieldDescrArray fields;
  EXPECT_EQ(stat.GuessFields(0, stat.ColumnCount, fields, err), 0);
  std::vector<Guessed> out;
  for (int i = 0; i < fields.Count; ++i) {
    stat.GuessFieldType(fields.Items[i], err);
    const DrFieldDescr& d = fields.Items[i];
    out.push_back({d.Name.CStr(), d.Pic.CStr(), d.Offset, d.Length, d.Usage, d.Sign});
  }
  return out;
}

std::string Describe(const std::vector<Guessed>& g) {
  std::string s;
  for (const Guessed& x : g)
    s += x.name + "@" + std::to_string(x.offset) + "+" + std::to_string(x.length) + " u" + std::to_string(x.usage) +
         " s" + std::to_string(x.sign) + " " + x.pic + "; ";
  return s;
}

TEST(GuessFields, NamesPicturesAndFits) {
  EXPECT_STREQ(DrGuessedName(5, 1).CStr(), "GUESSED-5-1");
  const struct {
    int length, usage, isSigned;
    const char* pic;
  } pics[] = {
      {1, 1, 0, "X"},      {3, 1, 1, "XXX"},    {12, 1, 0, "X(12)"}, {2, 2, 0, "99"},      {5, 3, 1, "S9(5)"},
      {1, 11, 0, "9"},     {2, 11, 1, "S999"},  {4, 21, 1, "S9(7)"}, {1, 6, 0, "99"},      {4, 6, 1, "S9(9)"},
      {8, 16, 0, "9(18)"}, {9, 6, 1, "@"},      {0, 6, 0, "@"},      {3, 0, 0, "@"},       {3, 8, 1, "@"},
  };
  // The length is in bytes and the digits follow from the usage. Usage 11 holds two digits a byte
  // less the sign nibble, so 2 bytes give 2 * 2 - 1 = 3 digits, "S999". Usage 6 is binary: 1 byte
  // gives 2 digits, 4 give 9 and 8 give 18. The sign flag adds no S to an X picture, and "@"
  // stands where no picture fits, as for length 0 or usage 0.
  for (const auto& p : pics) EXPECT_STREQ(DrGuessedPic(p.length, p.usage, p.isSigned).CStr(), p.pic);
  // The usage comes first, then the length in bytes. These pairs fix where the limits lie: usage 2
  // takes 19 bytes but not 20, usage 6 refuses 9 and usage 11 refuses 11, while text of 5000 bytes
  // still fits.
  EXPECT_TRUE(DrGuessedLengthFits(2, 19));
  EXPECT_FALSE(DrGuessedLengthFits(2, 20));
  EXPECT_FALSE(DrGuessedLengthFits(6, 9));
  EXPECT_FALSE(DrGuessedLengthFits(11, 11));
  EXPECT_TRUE(DrGuessedLengthFits(1, 5000));
}

TEST(GuessFields, LengthZeroOneAndUniformRange) {
  DrStat stat;  // no statistics gathered: only the flag rules can cut
  VString err;
  DrFieldDescrArray fields;
  // A length of exactly 0 is an error with a message, whereas the negative length further down is
  // accepted.
  EXPECT_EQ(stat.GuessFields(0, 0, fields, err), 217);
  EXPECT_STREQ(err.CStr(), "GU1001: invalid parameter passed.");
  // One column needs no statistics: it can't be cut further, so it becomes a field at once.
  EXPECT_EQ(stat.GuessFields(5, 1, fields, err), 0);
  ASSERT_EQ(fields.Count, 1);
  EXPECT_STREQ(fields.Items[0].Name.CStr(), "GUESSED-5-1");
  // The array still holds the field from the call before, so a count of 1 shows that a negative
  // length adds nothing.
  EXPECT_EQ(stat.GuessFields(0, -3, fields, err), 0);
  EXPECT_EQ(fields.Count, 1);

  // Letters only: all columns share their flags, no blanks and no '0'.
  std::vector<Guessed> g = GuessAll({"ABCDEF", "GHIJKL", "MNOPQR"});
  ASSERT_EQ(g.size(), 1u) << Describe(g);
  EXPECT_EQ(g[0].name, "GUESSED-0-6");
  EXPECT_EQ(g[0].usage, 1);
  EXPECT_EQ(g[0].pic, "X(6)");
}

TEST(GuessFields, DigitRunsByKind) {
  // The same digits get a different usage under each reader kind, so a change to one kind's
  // display usage shows up here.
  const struct {
    const char* kind;
    uint32_t caps;
    int usage;
  } kinds[] = {{"SEQ", 0x403000FFu, 2}, {"MF", 0x4030BFFFu, 3}, {"FSC", 0x60508F8Bu, 5}, {"ACU", 0x4A308B8Bu, 22}};
  for (const auto& k : kinds) {
    // Columns 0-1 and 5-6 hold letters and 2-4 digits in every record, which gives three fields
    // with the digits in the middle one.
    std::vector<Guessed> g = GuessAll({"xy123zw", "uv456ts", "qr789po"}, k.kind, k.caps);
    ASSERT_EQ(g.size(), 3u) << k.kind << ": " << Describe(g);
    EXPECT_EQ(g[1].offset, 2);
    EXPECT_EQ(g[1].length, 3);
    EXPECT_EQ(g[1].usage, k.usage) << k.kind;
    EXPECT_EQ(g[1].pic, "999");
  }
  // Twenty digits do not fit a display number: usage 0, "@", "-FIXME".
  std::vector<Guessed> g = GuessAll({"xy12345678912345678912zw", "uv98765432198765432198ts"});
  ASSERT_EQ(g.size(), 3u) << Describe(g);
  EXPECT_EQ(g[1].length, 20);
  EXPECT_EQ(g[1].usage, 0);
  EXPECT_EQ(g[1].pic, "@");
  EXPECT_EQ(g[1].name, "GUESSED-2-20-FIXME");
}

TEST(GuessFields, OverpunchColumnAfterDigits) {
  // 0x40..0x49 are the base reader's overpunch bytes.
  std::vector<Guessed> g = GuessAll({"XY12\x41ZW", "QR34\x45KL", "MN56\x49ST"});
  ASSERT_EQ(g.size(), 4u) << Describe(g);
  EXPECT_EQ(g[1].offset, 2);
  EXPECT_EQ(g[1].length, 2);
  EXPECT_EQ(g[2].offset, 4);
  EXPECT_EQ(g[2].length, 1);
  EXPECT_EQ(g[2].usage, 2);
  EXPECT_EQ(g[2].pic, "S9");
  EXPECT_EQ(g[2].sign, 3);
}

TEST(GuessFields, PackedFieldsAndBinary) {
  // Letters, a 4-byte packed number with a C or D sign nibble, letters.
  std::vector<Guessed> g = GuessAll({std::string("AB\x01\x02\x03\x1C" "CD", 8), std::string("EF\x00\x19\x11\x1D" "GH", 8),
                                     std::string("IJ\x09\x08\x07\x0C" "KL", 8)});
  // The field is looked up by its offset and length, so the test does not depend on how the
  // letters around it are cut.
  bool found = false;
  for (const Guessed& x : g)
    if (x.offset == 2 && x.length == 4) {
      found = true;
      EXPECT_EQ(x.usage, 11);
      EXPECT_EQ(x.pic, "S9(7)");
      EXPECT_EQ(x.sign, 4);
    }
  EXPECT_TRUE(found) << Describe(g);

  // The same under "ACU" is usage 21.
  ColstatFakeFile acu({std::string("\x01\x23\x45\x6C", 4), std::string("\x07\x89\x01\x2D", 4)}, "ACU", 0x4A308B8Bu);
  // The nibbles are seven digits and a sign: 0123456 with C, then 0789012 with D.
  DrStat stat;
  VString err;
  ASSERT_EQ(DrGatherStat(acu.File, stat, err), 0);
  DrFieldDescr d;
  d.Name = VString("P");
  stat.GuessFieldUsage(0, 4, d, err);
  EXPECT_EQ(d.Usage, 21);
  EXPECT_EQ(d.Sign, 4);

  // A single packed column is never packed.
  ColstatFakeFile one({std::string("\x1C", 1), std::string("\x2D", 1)});
  // The same statistics object is filled again from another file. The checks rely on each
  // gathering starting afresh: the file before had 4 columns, this one has 1.
  ASSERT_EQ(DrGatherStat(one.File, stat, err), 0);
  DrFieldDescr p;
  stat.GuessFieldUsage(0, 1, p, err);
  // 0x1C and 0x2D each look like one digit and a sign, so the nibbles alone would pass as packed.
  // The field's length is what rules it out.
  EXPECT_NE(p.Usage, 11);

  // Control bytes in a 4-byte field: binary; in 9 bytes nothing fits.
  ColstatFakeFile bin({std::string("\x01\x7F\xA0\x02", 4), std::string("\x03\xB1\x7E\x04", 4)});
  ASSERT_EQ(DrGatherStat(bin.File, stat, err), 0);
  DrFieldDescr b;
  b.Name = VString("B");
  stat.GuessFieldUsage(0, 4, b, err);
  EXPECT_EQ(b.Usage, 6);
  EXPECT_STREQ(b.Pic.CStr(), "9(9)");
  ColstatFakeFile bin9({std::string("\x01\x7F\xA0\x02\x01\x7F\xA0\x02\x05", 9), std::string("\x03\xB1\x7E\x04\x03\xB1\x7E\x04\x06", 9)});
  ASSERT_EQ(DrGatherStat(bin9.File, stat, err), 0);
  DrFieldDescr b9;
  // GuessFieldUsage works on a descriptor made by hand here, so the name has to be set first for
  // the suffix to have something to follow.
  b9.Name = VString("B");
  stat.GuessFieldUsage(0, 9, b9, err);
  EXPECT_EQ(b9.Usage, 0);
  EXPECT_STREQ(b9.Pic.CStr(), "@");
  EXPECT_STREQ(b9.Name.CStr(), "B-FIXME");
}

TEST(GuessFields, LettersThenDigitsSplit) {
  // Digits up to the last column: the run has to be closed by the end of the record, with no
  // letters after it.
  std::vector<Guessed> g = GuessAll({"xyz123", "uvw456", "rst789"});
  ASSERT_EQ(g.size(), 2u) << Describe(g);
  EXPECT_EQ(g[0].length, 3);
  EXPECT_EQ(g[1].offset, 3);
}

}  // namespace
