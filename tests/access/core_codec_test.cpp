// Field decoding and encoding: every usage, sign and character set.
#include <cmath>
#include <cstring>

#include "access/codec.h"
#include "access/picture.h"
#include "access/util.h"
#include "core_helpers.h"

using coretest::Bytes;
using coretest::Chars;
using coretest::MakeField;

namespace {

struct DecodeCase {
  uint16_t usage;
  uint8_t sign;
  std::vector<unsigned char> bytes;
  int kind;
  int32_t scale;
  const char* text;  // AsText of the decoded value
};

TEST(CoreDecode, Numbers) {
  const DecodeCase cases[] = {
      {2, 0, Chars("00123"), DR_KIND_INT, 0, "123"},
      {2, 3, Chars("0012S"), DR_KIND_INT, 0, "-123"},
      {2, 3, Chars("0012C"), DR_KIND_INT, 0, "123"},
      {2, 3, Chars("0012s"), DR_KIND_INT, 0, "-123"},
      {2, 6, Chars("0012L"), DR_KIND_INT, 0, "-123"},
      {2, 6, Chars("0012{"), DR_KIND_INT, 0, "120"},
      {2, 6, Chars("0012}"), DR_KIND_INT, 0, "-120"},
      // RM letters carry the sign in the last digit of a trailing sign form
      // (mended: in any digit of any field, unsigned ones too, see
      // SignOrPointWhereTheFormPutsNone).
      {4, 3, Chars("0012L"), DR_KIND_INT, 0, "-122"},
      {4, 3, Chars("0012C"), DR_KIND_INT, 0, "123"},
      {4, 3, Chars("0012J"), DR_KIND_INT, 0, "-120"},
      {4, 3, Chars("0012@"), DR_KIND_INT, 0, "120"},
      {2, 2, Chars("-0123"), DR_KIND_INT, 0, "-123"},
      {2, 4, Chars("0123-"), DR_KIND_INT, 0, "-123"},
      // Mended: a byte that is no digit makes the number not available
      // instead of ending it (12A4 is no 12).
      {2, 0, Chars("12A4"), DR_KIND_INT, 0, "*N/A*"},
      {7, 4, Bytes({0x00, 0x01, 0x02, 0x0D}), DR_KIND_INT, 0, "-12"},
      {6, 1, Bytes({0xFF, 0xFE}), DR_KIND_INT, 0, "-2"},
      {6, 0, Bytes({0xFF, 0xFE}), DR_KIND_INT, 0, "65534"},
      {13, 1, Bytes({0xFE, 0xFF}), DR_KIND_INT, 0, "-2"},
      {14, 1, Bytes({0xFF, 0xFE}), DR_KIND_INT, 0, "65534"},
      {16, 3, Bytes({0xFF, 0xFE}), DR_KIND_INT, 0, "65534"},
      // Mended: a long field holds values that fit (see LongFields).
      {12, 0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1}), DR_KIND_INT, 0, "1"},
      {11, 3, Bytes({0x12, 0x34, 0x5D}), DR_KIND_INT, 0, "-12345"},
      {11, 3, Bytes({0x12, 0x34, 0x5C}), DR_KIND_INT, 0, "12345"},
      {11, 0, Bytes({0x12, 0x34, 0x5F}), DR_KIND_INT, 0, "12345"},
      {11, 3, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1C}), DR_KIND_INT, 0, "1"},
      {21, 3, Bytes({0x00, 0x12, 0x3F}), DR_KIND_INT, 0, "123"},
      {15, 0, Bytes({0x12, 0x34}), DR_KIND_INT, 0, "1234"},
      {19, 0, Chars("$1,234.56-"), DR_KIND_FIXED, 2, "-1234.56"},
      {19, 0, Chars("$1,234.56-"), DR_KIND_INT, 0, "-1234"},
      // Mended: a display number has no written point (its V is implied):
      // one there is no digit, not a point taken away.
      {2, 0, Chars("012.50"), DR_KIND_FIXED, 2, "*N/A*"},
      {2, 0, Chars("01250"), DR_KIND_FIXED, 2, "12.50"},
      {11, 3, Bytes({0x00, 0x19, 0x40, 0x0C}), DR_KIND_FIXED, 2, "194.00"},
      {8, 0, Bytes({0, 0, 0, 0}), DR_KIND_INT, 0, "*N/A*"},
      {12, 0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1}), DR_KIND_FIXED, 2, "0.01"},
      {11, 3, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1C}), DR_KIND_FIXED, 2, "0.01"},
      // Mended: a CR or DB in numeric-edited data is a negative sign.
      {19, 0, Chars("123.45CR"), DR_KIND_FIXED, 2, "-123.45"},
      {19, 0, Chars("123.45  "), DR_KIND_FIXED, 2, "123.45"},
      {19, 0, Chars(" 12.50DB"), DR_KIND_FIXED, 2, "-12.50"},
      {19, 0, Chars("  1,234CR"), DR_KIND_INT, 0, "-1234"},
      // Mended: a display number over 20 characters is read like a shorter one.
      {2, 0, Chars("000000000000000000123"), DR_KIND_INT, 0, "123"},
      {2, 0, Chars("00000000000000000123"), DR_KIND_INT, 0, "123"},
      {2, 0, Chars("0000000000000000000123"), DR_KIND_FIXED, 1, "12.3"},
      // Mended: digits beyond what a value holds are not available, never
      // wrapped; a value holds INT64_MIN to UINT64_MAX.
      {2, 0, Chars("9223372036854775807"), DR_KIND_INT, 0, "9223372036854775807"},
      {2, 0, Chars("9223372036854775808"), DR_KIND_INT, 0, "9223372036854775808"},
      {2, 2, Chars("-9223372036854775808"), DR_KIND_INT, 0, "-9223372036854775808"},
      {2, 3, Chars("922337203685477580X"), DR_KIND_INT, 0, "-9223372036854775808"},
      {2, 2, Chars("-9999999999999999999"), DR_KIND_INT, 0, "*N/A*"},
      {11, 3, Bytes({0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9D}), DR_KIND_INT, 0,
       "*N/A*"},
      {11, 3, Bytes({0x92, 0x23, 0x37, 0x20, 0x36, 0x85, 0x47, 0x75, 0x80, 0x7C}), DR_KIND_FIXED, 2,
       "92233720368547758.07"},
      // Mended: packed bytes whose digit nibbles are no digits, or whose sign
      // nibble is no sign code, are no number.
      {11, 3, Bytes({0x00, 0x00, 0x00, 0xD7, 0x0C}), DR_KIND_FIXED, 2, "*N/A*"},
      {11, 3, Bytes({0x00, 0x00, 0x10, 0xF0, 0x0C}), DR_KIND_FIXED, 2, "*N/A*"},
      {11, 3, Bytes({0x12, 0x34, 0x5A}), DR_KIND_INT, 0, "*N/A*"},
      {11, 3, Bytes({0x12, 0x34, 0x56}), DR_KIND_INT, 0, "*N/A*"},
      {11, 1, Bytes({0xD1, 0x23, 0x45}), DR_KIND_INT, 0, "-12345"},  // leading sign nibble
      {21, 3, Bytes({0x12, 0x34, 0x5E}), DR_KIND_INT, 0, "12345"},
      {15, 0, Bytes({0x12, 0x3C}), DR_KIND_INT, 0, "*N/A*"},
      // Mended: a zoned byte that the sign form does not define is no digit.
      // EBCDIC-style sign letters need sign TE; with T they are refused, not
      // misread.
      {2, 3, Chars("0012{"), DR_KIND_INT, 0, "*N/A*"},
      {2, 3, Chars("0012}"), DR_KIND_INT, 0, "*N/A*"},
      {2, 3, Chars("0012J"), DR_KIND_INT, 0, "*N/A*"},
      {2, 6, Chars("0012J"), DR_KIND_INT, 0, "-121"},
      {2, 0, Chars("0012p"), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Chars("123  "), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Bytes({0, 0, '1', '2', '3'}), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Chars("  123"), DR_KIND_INT, 0, "123"},
      // Mended: a sign zone counts only in the digit that carries the sign
      // (it made "p0123" -123 and "p012C" 123); 20 nines are beyond 64
      // bits. A tab in front is no blank (see SignOrPointWhereTheFormPutsNone).
      {2, 3, Chars("p0123"), DR_KIND_INT, 0, "*N/A*"},
      {2, 3, Chars("p012C"), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Chars("\t0123"), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Chars("99999999999999999999"), DR_KIND_INT, 0, "*N/A*"},
      {2, 3, Chars("1844674407370955161p"), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Chars("     "), DR_KIND_INT, 0, "0"},
      {2, 4, Chars("01.5-"), DR_KIND_FIXED, 1, "*N/A*"},
      {2, 4, Chars("015-"), DR_KIND_FIXED, 1, "-1.5"},
      // Mended: unsigned 8-byte binary values beyond INT64_MAX keep their
      // value, never turn negative.
      {13, 0, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), DR_KIND_INT, 0,
       "18446744073709551615"},
      {6, 0, Bytes({0x83, 0xD6, 0xC7, 0xAA, 0xB6, 0x36, 0x00, 0x00}), DR_KIND_INT, 0,
       "9500000000000000000"},
      {16, 3, Bytes({0x83, 0xD6, 0xC7, 0xAA, 0xB6, 0x36, 0x00, 0x00}), DR_KIND_FIXED, 2,
       "95000000000000000.00"},
      {13, 1, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), DR_KIND_INT, 0, "-1"},
      // Sign extension of short signed binary numbers, either byte order.
      {6, 1, Bytes({0x80, 0x00, 0x00}), DR_KIND_INT, 0, "-8388608"},
      {13, 1, Bytes({0x00, 0x00, 0x80}), DR_KIND_INT, 0, "-8388608"},
      {6, 0, Bytes({0x80, 0x00, 0x00}), DR_KIND_INT, 0, "8388608"},
      {6, 1, Bytes({0x7F, 0xFF, 0xFF, 0xFF}), DR_KIND_INT, 0, "2147483647"},
      {17, 1, Bytes({0x80, 0, 0, 0, 0, 0, 0, 0}), DR_KIND_INT, 0, "-9223372036854775808"},
      {6, 1, Bytes({0xFF, 0xFF, 0xFF, 0x9C}), DR_KIND_FIXED, 2, "-1.00"},
  };
  for (const DecodeCase& c : cases) {
    DrFieldDescr f = MakeField(c.usage, c.sign, static_cast<int32_t>(c.bytes.size()), c.kind, c.scale);
    VString err("x");
    ASSERT_EQ(f.DecodeValue(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), err), 0);
    EXPECT_TRUE(err.IsEmpty());
    EXPECT_EQ(f.Decoded, 1);
    EXPECT_STREQ(f.Value->AsText(0).CStr(), c.text) << "usage " << c.usage << " sign " << int(c.sign);
  }
}

// Mended: a display number turned a sign or a point that its sign form
// does not have into a value (unsigned 9(4) "00-1" gave -1 and "+012" 12;
// "+012" in S9(4) 12; "7.74+" in S9V999 SIGN TRAILING SEPARATE 0.774;
// "+1.234" in S999V99 SIGN LEADING SEPARATE 12.34), so text of another
// record type read as numbers. The sign stands only where the form puts
// it, once; anything else leaves the value not available. Blanks in front
// and a field of blanks or NULs read as zeros.
TEST(CoreDecode, SignOrPointWhereTheFormPutsNone) {
  struct Case {
    uint16_t usage;
    uint8_t sign;
    std::vector<unsigned char> bytes;
    int32_t scale;
    const char* text;
    char alphabet = 1;
  };
  const std::vector<unsigned char> ebcdicMinus12 = {0xF0, 0xF0, 0xF1, 0xD2};
  const Case cases[] = {
      // Unsigned: digits only.
      {2, 0, Chars("00-1"), 0, "*N/A*"},
      {2, 0, Chars("+012"), 0, "*N/A*"},
      {2, 0, Chars("012+"), 0, "*N/A*"},
      {2, 0, Chars("0012"), 0, "12"},
      {2, 0, Chars("  12"), 0, "12"},
      {2, 0, Chars("    "), 0, "0"},
      {2, 0, Bytes({0, 0, 0, 0}), 0, "0"},
      {3, 0, Chars("0012"), 0, "12"},
      {3, 0, Chars("-012"), 0, "*N/A*"},
      {2, 0, Chars("001r"), 0, "*N/A*"},
      // Mended: a TAB before the digits was passed over like a blank.
      {2, 0, Chars("\t123"), 0, "*N/A*"},
      {2, 0, Bytes({0x05, 0xF1, 0xF2, 0xF3}), 0, "*N/A*", 2},  // EBCDIC TAB
      {2, 0, Chars("\x01" "123"), 0, "*N/A*"},
      // Sign in the zone of the last digit.
      {2, 3, Chars("+012"), 0, "*N/A*"},
      {2, 3, Chars("012-"), 0, "*N/A*"},
      {2, 3, Chars("001r"), 0, "-12"},
      {2, 3, Chars("001B"), 0, "12"},
      {2, 3, Chars("0012"), 0, "12"},
      {5, 3, Chars("q012"), 0, "*N/A*"},
      {2, 3, Chars("0q1r"), 0, "*N/A*"},
      {2, 3, Chars("0.12"), 2, "*N/A*"},
      // Mended: TABs alone were a field of blanks, 0.
      {2, 3, Chars("\t\t\t\t"), 0, "*N/A*"},
      {2, 3, Chars("\t\t12"), 0, "*N/A*"},
      // Sign in the zone of the first digit.
      {2, 1, Chars("q123"), 0, "-1123"},
      {2, 1, Chars("012q"), 0, "*N/A*"},
      {2, 1, Chars("-123"), 0, "*N/A*"},
      // Separate trailing sign.
      {2, 4, Chars("7.74+"), 3, "*N/A*"},
      {2, 4, Chars("7740+"), 3, "7.740"},
      {2, 4, Chars("7740-"), 3, "-7.740"},
      {2, 4, Chars("+7740"), 3, "*N/A*"},
      {2, 4, Chars("77-0+"), 3, "*N/A*"},
      {2, 4, Chars("7740 "), 3, "*N/A*"},
      {2, 4, Chars("774p-"), 3, "*N/A*"},
      {2, 4, Chars("     "), 3, "0.000"},
      // Mended: a sign with no digit read as zero.
      {2, 4, Chars("    -"), 3, "*N/A*"},
      {2, 4, Chars("    +"), 3, "*N/A*"},
      {2, 4, Chars("  12-"), 3, "-0.012"},
      // Separate leading sign.
      {2, 2, Chars("+1.234"), 2, "*N/A*"},
      {2, 2, Chars("+12345"), 2, "123.45"},
      {2, 2, Chars("-12345"), 2, "-123.45"},
      {2, 2, Chars(" 12345"), 2, "123.45"},
      {2, 2, Chars("+-1234"), 2, "*N/A*"},
      {2, 2, Chars("12345-"), 2, "*N/A*"},
      {2, 2, Chars("+ 1234"), 2, "*N/A*"},
      {2, 2, Chars("-     "), 2, "*N/A*"},
      // A blank sign byte is a blank before the digits: positive.
      {2, 2, Chars("     5"), 2, "0.05"},
      {2, 2, Chars("+    3"), 2, "*N/A*"},
      // Sign letters in the first or last digit.
      {2, 6, Chars("001L"), 0, "-13"},
      {2, 6, Chars("L001"), 0, "*N/A*"},
      {2, 6, Chars("001-"), 0, "*N/A*"},
      {2, 5, Chars("L001"), 0, "-3001"},
      {2, 5, Chars("0L01"), 0, "*N/A*"},
      // ACUCOBOL display: letters or zones in the sign's digit.
      {22, 3, Chars("001L"), 0, "-13"},
      {22, 3, Chars("001r"), 0, "-12"},
      {22, 3, Chars("+001"), 0, "*N/A*"},
      {22, 3, Chars("L001"), 0, "*N/A*"},
      // RM display: RM letters in the sign's digit only.
      {4, 3, Chars("001L"), 0, "-12"},
      {4, 0, Chars("001L"), 0, "*N/A*"},
      {4, 3, Chars("L001"), 0, "*N/A*"},
      {4, 1, Chars("L001"), 0, "-2001"},
      // RM one digit per byte: the sign a byte of its own, where the form puts it.
      {7, 3, Bytes({0x00, 0x01, 0x02, 0x0B}), 0, "12"},
      {7, 3, Bytes({0x00, 0x01, 0x02, 0x0D}), 0, "-12"},
      {7, 1, Bytes({0x0D, 0x00, 0x01, 0x02}), 0, "-12"},
      {7, 0, Bytes({0x00, 0x01, 0x02, 0x0D}), 0, "*N/A*"},
      {7, 4, Bytes({0x0D, 0x00, 0x01, 0x02}), 0, "*N/A*"},
      {7, 4, Bytes({0x00, 0x0D, 0x02, 0x0D}), 0, "*N/A*"},
      // EBCDIC: zones C and D in the sign's digit; '+' (4E) and '.' (4B) nowhere.
      {2, 3, ebcdicMinus12, 0, "-12", 2},
      {2, 3, Bytes({0xD1, 0xF0, 0xF1, 0xF2}), 0, "*N/A*", 2},
      {2, 3, Bytes({0x4E, 0xF0, 0xF1, 0xF2}), 0, "*N/A*", 2},
      {2, 0, Bytes({0xF0, 0xF1, 0x4B, 0xF2}), 1, "*N/A*", 2},
      {2, 4, Bytes({0xF7, 0x4B, 0xF7, 0xF4, 0x4E}), 3, "*N/A*", 2},
      {2, 4, Bytes({0xF7, 0xF7, 0xF4, 0xF0, 0x60}), 3, "-7.740", 2},
  };
  for (const Case& c : cases) {
    // Integer and fixed-point values take different roads through the decoder.
    for (int kind : {DR_KIND_INT, DR_KIND_FIXED}) {
      if (kind == DR_KIND_INT && c.scale != 0) continue;
      DrFieldDescr f = MakeField(c.usage, c.sign, static_cast<int32_t>(c.bytes.size()), kind, c.scale, c.alphabet);
      VString err;
      ASSERT_EQ(f.DecodeValue(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), err), 0);
      // A fixed-point value of no decimals shows its point.
      const bool point = kind == DR_KIND_FIXED && c.scale == 0 && std::strcmp(c.text, "*N/A*") != 0;
      EXPECT_EQ(f.Value->AsText(0).CStr(), std::string(c.text) + (point ? "." : ""))
          << "usage " << c.usage << " sign " << int(c.sign) << " kind " << kind << " bytes '"
          << std::string(c.bytes.begin(), c.bytes.end()) << "'";
    }
  }
}

// Display numbers are read where their bytes stand when they are ASCII
// digits in a plain form, and by the general reading of their translated
// text otherwise. The same digits given in EBCDIC (zones C and D where the
// ASCII text has zones 4, 5 and 7) always take the general reading: the two
// must give the same value, and the in-place reading must say so exactly
// when the value is available.
TEST(CoreDecode, InPlaceDisplayNumbersAgreeWithTheGeneralReading) {
  const unsigned char* toAscii = DrEbcdicToAsciiTable();
  auto toEbcdic = [&](unsigned char a) -> unsigned char {
    unsigned hi = a >> 4, lo = a & 0x0F;
    if (lo <= 9 && hi == 0x4) return static_cast<unsigned char>(0xC0 | lo);
    if (lo <= 9 && (hi == 0x5 || hi == 0x7)) return static_cast<unsigned char>(0xD0 | lo);
    return static_cast<unsigned char>(VogAsciiToEbcdicTable[a]);
  };
  // Digits, blanks, zoned digits of each sign, and bytes that are none
  // (and whose EBCDIC form is no zone either: 'J' is a sign letter there).
  const std::string alphabet = std::string("0123456789    p y@AIPY:.-+Z!\t") + '\0';
  unsigned seed = 12345;
  auto next = [&]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  int inPlace = 0, cases = 0;
  for (int round = 0; round < 6000; ++round) {
    const int32_t length = 1 + static_cast<int32_t>(next() % 25);
    std::vector<unsigned char> ascii(static_cast<size_t>(length));
    const int mostlyDigits = static_cast<int>(next() % 4);
    for (auto& b : ascii) {
      unsigned pick = next();
      b = static_cast<unsigned char>(mostlyDigits != 0 && pick % 8 != 0 ? '0' + pick / 8 % 10
                                                                         : alphabet[pick % alphabet.size()]);
    }
    if (next() % 3 == 0)  // leading blanks
      for (int32_t k = 0, n = static_cast<int32_t>(next()) % length; k < n; ++k)
        ascii[static_cast<size_t>(k)] = ' ';
    std::vector<unsigned char> ebcdic;
    bool roundTrips = true;
    for (unsigned char a : ascii) {
      ebcdic.push_back(toEbcdic(a));
      unsigned hi = a >> 4;
      bool zone = (a & 0x0F) <= 9 && (hi == 0x4 || hi == 0x5 || hi == 0x7);
      roundTrips = roundTrips && (zone || toAscii[ebcdic.back()] == a);
    }
    if (!roundTrips) continue;
    static const uint16_t kUsages[] = {1, 2, 3, 5};
    static const uint8_t kSigns[] = {0, 1, 3};
    const uint16_t usage = kUsages[next() % 4];
    const uint8_t sign = kSigns[next() % 3];
    const int kind = next() % 2 ? DR_KIND_INT : DR_KIND_FIXED;
    DrFieldDescr a = MakeField(usage, sign, length, kind, kind == DR_KIND_FIXED ? 2 : 0);
    DrFieldDescr e = MakeField(usage, sign, length, kind, kind == DR_KIND_FIXED ? 2 : 0, 2);
    VString err;
    ASSERT_EQ(a.DecodeValue(ascii.data(), length, err), 0);
    ASSERT_EQ(e.DecodeValue(ebcdic.data(), length, err), 0);
    const std::string shown(ascii.begin(), ascii.end());
    ASSERT_STREQ(a.Value->AsText(0).CStr(), e.Value->AsText(0).CStr())
        << "usage " << usage << " sign " << int(sign) << " text '" << shown << "'";
    int64_t value = 0;
    bool isUnsigned = true;
    bool read = DrDecodeIntegerInPlace(ascii.data(), a, value, isUnsigned);
    if (read) {
      ++inPlace;
      const bool wide = kind == DR_KIND_INT ? static_cast<DrIntValue*>(a.Value)->Unsigned
                                            : static_cast<DrFixedValue*>(a.Value)->Unsigned;
      EXPECT_EQ(isUnsigned, wide) << "'" << shown << "'";
      EXPECT_EQ(value, kind == DR_KIND_INT ? static_cast<DrIntValue*>(a.Value)->Int
                                           : static_cast<DrFixedValue*>(a.Value)->Mantissa)
          << "'" << shown << "'";
    }
    // Digits after blanks are always read in place, whatever their number.
    if (!read && a.Value->Available) {
      bool onlyPlainBytes = true;
      for (unsigned char b : ascii) onlyPlainBytes = onlyPlainBytes && (b == ' ' || (b >= '0' && b <= '9'));
      EXPECT_FALSE(onlyPlainBytes) << "'" << shown << "' was not read in place";
    }
    if (!a.Value->Available) {
      EXPECT_FALSE(read) << "'" << shown << "'";
    }
    ++cases;
  }
  // The table reached both readings often.
  EXPECT_GT(cases, 3000);
  EXPECT_GT(inPlace, 1000);
}

// Packed decimal bytes of the digits and a sign nibble (none when sign is
// negative), zeros in front up to length bytes.
std::vector<unsigned char> Packed(const std::string& digits, int sign, size_t length) {
  std::string nibbles = digits;
  if (sign >= 0) nibbles += static_cast<char>('0' + sign);
  nibbles.insert(0, 2 * length - nibbles.size(), '0');
  std::vector<unsigned char> out;
  for (size_t i = 0; i < nibbles.size(); i += 2)
    out.push_back(static_cast<unsigned char>((nibbles[i] - '0') << 4 | (nibbles[i + 1] - '0')));
  return out;
}

std::vector<unsigned char> Zeros(size_t n, const std::string& tail) {
  return Chars(std::string(n - tail.size(), '0') + tail);
}

std::vector<unsigned char> Cat(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fields of more than 18 digits, in every usage and sign form: what a
// value holds (INT64_MIN to UINT64_MAX) is read whatever the field's
// length; what it does not hold is not available, never wrapped or cut.
TEST(CoreDecode, LongFields) {
  const std::vector<unsigned char> z8(8, 0), ff8(8, 0xFF);
  struct Case {
    uint16_t usage;
    uint8_t sign;
    std::vector<unsigned char> bytes;
    int kind;
    int32_t scale;
    const char* text;
    int32_t pscaling = 0;
    char alphabet = 1;
  } cases[] = {
      // Display, each sign form.
      {2, 0, Zeros(25, "42"), DR_KIND_INT, 0, "42"},
      {1, 0, Zeros(21, "42"), DR_KIND_INT, 0, "42"},
      {2, 3, Zeros(25, "4R"), DR_KIND_INT, 0, "-42"},
      {3, 3, Zeros(25, "4r"), DR_KIND_INT, 0, "-42"},
      {2, 1, Cat(Chars("p"), Zeros(24, "42")), DR_KIND_INT, 0, "-42"},
      {2, 2, Cat(Chars("-"), Zeros(24, "42")), DR_KIND_INT, 0, "-42"},
      {2, 4, Cat(Zeros(24, "42"), Chars("-")), DR_KIND_INT, 0, "-42"},
      {2, 6, Zeros(25, "4K"), DR_KIND_INT, 0, "-42"},
      {2, 5, Cat(Chars("}"), Zeros(24, "42")), DR_KIND_INT, 0, "-42"},
      {4, 3, Zeros(25, "4L"), DR_KIND_INT, 0, "-42"},
      {22, 3, Zeros(25, "4K"), DR_KIND_INT, 0, "-42"},
      {7, 4, Cat(std::vector<unsigned char>(22, 0), Bytes({4, 2, 0x0D})), DR_KIND_INT, 0, "-42"},
      {2, 3, Cat(std::vector<unsigned char>(23, 0xF0), Bytes({0xF4, 0xD2})), DR_KIND_INT, 0, "-42", 0, 2},
      {2, 0, Zeros(25, "4250"), DR_KIND_FIXED, 2, "42.50"},
      {2, 4, Cat(Zeros(24, "425"), Chars("-")), DR_KIND_FIXED, 1, "-42.5"},
      // The edges of what a value holds.
      {2, 0, Zeros(21, "18446744073709551615"), DR_KIND_INT, 0, "18446744073709551615"},
      {2, 0, Zeros(21, "18446744073709551616"), DR_KIND_INT, 0, "*N/A*"},
      {2, 3, Zeros(19, "999999999999999999I"), DR_KIND_INT, 0, "9999999999999999999"},
      {2, 3, Zeros(19, "999999999999999999Y"), DR_KIND_INT, 0, "*N/A*"},
      {2, 2, Cat(Chars("-"), Zeros(20, "9223372036854775808")), DR_KIND_INT, 0, "-9223372036854775808"},
      {2, 2, Cat(Chars("-"), Zeros(20, "9223372036854775809")), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Chars(std::string(25, '9')), DR_KIND_INT, 0, "*N/A*"},
      {2, 0, Zeros(21, "18446744073709551615"), DR_KIND_FIXED, 1, "1844674407370955161.5"},
      // Packed: S9(31) and longer, unsigned and ACUCOBOL packed.
      {11, 3, Packed("12345", 0xC, 16), DR_KIND_INT, 0, "12345"},
      {11, 3, Packed("12345", 0xD, 16), DR_KIND_INT, 0, "-12345"},
      {11, 3, Packed("9223372036854775808", 0xD, 16), DR_KIND_INT, 0, "-9223372036854775808"},
      {11, 3, Packed("18446744073709551615", 0xC, 20), DR_KIND_INT, 0, "18446744073709551615"},
      {11, 3, Packed(std::string(31, '9'), 0xD, 16), DR_KIND_INT, 0, "*N/A*"},
      {11, 3, Packed("12345", 0xC, 16), DR_KIND_FIXED, 2, "123.45"},
      {15, 0, Packed("18446744073709551615", -1, 11), DR_KIND_INT, 0, "18446744073709551615"},
      {21, 3, Packed("12345", 0xF, 16), DR_KIND_INT, 0, "12345"},
      // Binary of more than eight bytes: the bytes above the low eight only
      // repeat the sign in a number a value holds.
      {6, 1, std::vector<unsigned char>(16, 0xFF), DR_KIND_INT, 0, "-1"},
      {6, 1, Cat(ff8, Cat(Bytes({0x80}), std::vector<unsigned char>(7, 0))), DR_KIND_INT, 0, "-9223372036854775808"},
      {6, 1, Cat(ff8, Cat(Bytes({0x7F}), std::vector<unsigned char>(7, 0xFF))), DR_KIND_INT, 0, "*N/A*"},
      {6, 1, Cat(z8, Cat(Bytes({0x80}), std::vector<unsigned char>(7, 0))), DR_KIND_INT, 0, "9223372036854775808"},
      {13, 1, Cat(Bytes({0x2A}), std::vector<unsigned char>(9, 0)), DR_KIND_INT, 0, "42"},
      {13, 1, Cat(Bytes({0xD6}), std::vector<unsigned char>(9, 0xFF)), DR_KIND_INT, 0, "-42"},
      {16, 0, Cat(Bytes({0x00, 0x01}), z8), DR_KIND_INT, 0, "*N/A*"},
      {16, 0, Cat(Bytes({0x00, 0x00}), ff8), DR_KIND_INT, 0, "18446744073709551615"},
      {9, 0, Cat(Bytes({0, 0, 0, 0}), Cat(std::vector<unsigned char>(7, 0), Bytes({42}))), DR_KIND_INT, 0, "42"},
      {12, 1, Cat(std::vector<unsigned char>(14, 0xFF), Bytes({0xFF, 0x9C})), DR_KIND_FIXED, 2, "-1.00"},
      // Trailing P positions: a product beyond what a value holds is no
      // number, never a wrapped one.
      {2, 0, Chars("99999999999999999"), DR_KIND_INT, 0, "9999999999999999900", 2},
      {2, 0, Chars("99999999999999999"), DR_KIND_INT, 0, "*N/A*", 3},
      {2, 2, Chars("-9999999999999999"), DR_KIND_INT, 0, "*N/A*", 3},
      {11, 3, Packed("999999999999999", 0xD, 9), DR_KIND_INT, 0, "-999999999999999000", 3},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = c.bytes;
    DrFieldDescr f = MakeField(c.usage, c.sign, static_cast<int32_t>(bytes.size()), c.kind, c.scale, c.alphabet);
    f.PScaling = c.pscaling;
    VString err;
    ASSERT_EQ(f.DecodeValue(bytes.data(), static_cast<int32_t>(bytes.size()), err), 0);
    EXPECT_STREQ(f.Value->AsText(0).CStr(), c.text)
        << "usage " << c.usage << " sign " << int(c.sign) << " length " << bytes.size();
  }
  // Packed and binary bytes that an EBCDIC transfer translated byte by
  // byte are translated back, however long.
  for (const auto& [usage, bytes] : {std::pair{11, Packed("12345", 0xD, 16)},
                                     std::pair{6, Cat(z8, Cat(Bytes({0, 0, 0, 0, 0, 0, 0x30}), Bytes({0x39})))}}) {
    std::vector<unsigned char> moved;
    for (unsigned char b : bytes) moved.push_back(static_cast<unsigned char>(VogAsciiToEbcdicTable[b]));
    DrFieldDescr f = MakeField(static_cast<uint16_t>(usage), 3, static_cast<int32_t>(moved.size()), DR_KIND_INT, 0, 2);
    VString err;
    ASSERT_EQ(f.DecodeValue(moved.data(), static_cast<int32_t>(moved.size()), err), 0);
    EXPECT_STREQ(f.Value->AsText(0).CStr(), usage == 11 ? "-12345" : "12345") << "usage " << usage;
  }
}

// Numeric-edited text read by the layout of its PICTURE: decimals from
// every digit position after the point, insertion characters no digits
// (the 0 of 9990), signs where the PICTURE puts them, all blanks zero;
// anything else where a digit, an insertion character or the point
// belongs is no number.
TEST(CoreDecode, EditedByPicture) {
  struct Case {
    const char* pic;
    const char* text;
    const char* value;
    char point = '.';
    char alphabet = 1;
  } cases[] = {
      {"ZZZZ.ZZ", "1234.56", "1234.56"},  {"ZZZZ.ZZ", "    .01", "0.01"},
      {"ZZZZ.ZZ", "       ", "0.00"},     {"$$$$.$$", "  $7.25", "7.25"},
      {"$$$$.$$", "$234.56", "234.56"},   {"++++.++", "  -3.50", "-3.50"},
      {"++++.++", "  +3.50", "3.50"},     {"----.--", "  -3.50", "-3.50"},
      {"----.--", "   -.01", "-0.01"},    {"----.--", " 234.56", "234.56"},
      {"***9.99", "***0.01", "0.01"},     {"****.**", "****.**", "0.00"},
      {"Z(4).99", "    .00", "0.00"},     {"Z(4).99", "1234.56", "1234.56"},
      {"9990", "9990", "999"},            {"99B99", "12 34", "1234"},
      {"99/99/99", "12/34/56", "123456"}, {"Z,ZZ9.99", "1,234.56", "1234.56"},
      {"Z,ZZ9.99", "    5.00", "5.00"},   {"ZZ9.99CR", "  0.01CR", "-0.01"},
      {"ZZ9.99CR", "  0.01  ", "0.01"},   {"ZZ9.99DB", "  3.50db", "-3.50"},
      {"ZZ9.99-", "  3.50-", "-3.50"},    {"-ZZ9.99", "-  3.50", "-3.50"},
      {"ZZ9.99", "      ", "0.00"},       {"99.9B9", "12.3 4", "12.34"},
      {"ZZZ9V99", "  1250", "12.50"},     {"ZZ9PP", "123", "12300"},
      {"ZZZZ,ZZ", "1234,56", "1234.56", ','},
      {"Z.ZZ9,99", "1.234,56", "1234.56", ','},
      {"Z(24)9", "                       42", "42"},
      {"ZZZ9.99", "\x40\x40\xF1\xF2\x4B\xF5\xF0", "12.50", '.', 2},
      // What may stand in place of an insertion character: the check
      // protection asterisk or the floating symbol that reaches it; zero in
      // a PICTURE of asterisks only is asterisks but for the point, sign
      // positions too.
      {"**,**9.99", "*****1.00", "1.00"}, {"$$,$$9", "  $123", "123"},
      {"++B+9", "  +12", "12"},           {"++B+9", "  -12", "-12"},
      {"***CR", "*****", "0"},            {"**,***DB", "********", "0"},
      {"*.**-", "*.***", "0.00"},         {"+***.**", "****.**", "0.00"},
      {"$***.**", "****.**", "0.00"},     {"$***.**", "$***.01", "0.01"},
      {"**B**0*/*", "*****01/2", "12"},   {"ZZBZZ0Z/Z", "     0 /5", "5"},
      {"ZZ9.99", "  1.00", "1.00"},
      // Not what the PICTURE writes: no number.
      {"ZZZZ.ZZ", "12A4.56", "*N/A*"},    {"ZZZZ.ZZ", "  1 .56", "*N/A*"},
      // Mended: a digit where an insertion character or the point belongs
      // was passed over, the rest read as the number.
      {"99/99", "12345", "*N/A*"},        {"9.99", "1234", "*N/A*"},
      {"ZZ9.99", "123456", "*N/A*"},      {"Z,ZZ9.99", "11234.56", "*N/A*"},
      {"ZZ9.99", " 12 00", "*N/A*"},
      {"***CR", "*12**", "*N/A*"},        {"***.**+", "**1.00*", "*N/A*"},
      {"$$,$$9", "  +123", "*N/A*"},      {"ZZZZ,ZZ", "1234.56", "*N/A*", ','},
      {"9990", "99X0", "*N/A*"},          {"ZZ9.99CR", "  1.00XX", "*N/A*"},
      {"ZZ9.99", " -1.00", "*N/A*"},      {"+ZZ9.99", "*  1.00", "*N/A*"},
      {"$$$$.$$", "  -3.50", "*N/A*"},    {"----.--", "  $3.50", "*N/A*"},
      {"9(25)", "9999999999999999999999999", "*N/A*"},
      // Mended: a digit where the leftmost symbol of a floating string
      // stands was read as a digit; that symbol holds only the sign or the
      // currency sign, the later ones hold digits too.
      {"+++9", "9876", "*N/A*"},          {"$$$.$$", "123.00", "*N/A*"},
      {"---9.99", "9876.50", "*N/A*"},    {"B+++9", " 9876", "*N/A*"},
      {"0+++9", "09876", "*N/A*"},        {"/---9", "/9876", "*N/A*"},
      {"+++,+++.99", "999,999.99", "*N/A*"}, {"$$$,$$9.99", "999,999.99", "*N/A*"},
      {"+++9", "+999", "999"},            {"---9.99", "-999.99", "-999.99"},
      {"$$$.$$", "$99.99", "99.99"},      {"$$$.$$", "  $.01", "0.01"},
      {"B+++9", " -999", "-999"},         {"0+++9", "0+999", "999"},
      {"/---9", "/  -1", "-1"},           {"+++,+++.99", "-99,999.99", "-99999.99"},
      {"$$$,$$9.99", "$99,999.99", "99999.99"},
      // Mended: a 9 position holding a blank was a leading zero, so a sign,
      // a point or a digit with blanks where the 9s stand (another record
      // type's text, a line cut short) read as a number. A 9 holds a digit
      // unless the whole field is blank.
      {"-----999", "-       ", "*N/A*"}, {"+++++999", "    +  1", "*N/A*"},
      {"ZZZZ9.99", "     .  ", "*N/A*"}, {"-----999", "  -   12", "*N/A*"},
      {"+9,999", "-     ", "*N/A*"},     {"*/9CR", "*    ", "*N/A*"},
      {"$$B$99999", "$1       ", "*N/A*"}, {"----9", "  -  ", "*N/A*"},
      {"ZZ9.99CR", "  5.0   ", "*N/A*"}, {"9999", "12  ", "*N/A*"},
      {"-----999", "-3916285", "-3916285"}, {"-----999", "     000", "0"},
      {"+++++999", "    +001", "1"},       {"ZZZZ9.99", "    0.00", "0.00"},
      {"ZZZZ9.99", "        ", "0.00"},    {"Z(4)", "    ", "0"},
      {"----9", "  -42", "-42"},           {"*/9CR", "*/5CR", "-5"},
      {"$$$$$/$9", "     /$0", "0"},       {"ZZ9.99CR", "  5.00  ", "5.00"},
  };
  for (const Case& c : cases) {
    VString pic, why;
    ASSERT_EQ(VogUnrollPicStr(VString(c.pic), pic, why), 0) << c.pic;
    int32_t scaling = 0;
    const int32_t scale = DrPicDecimals(c.point, '$', pic, scaling);
    const int32_t length = static_cast<int32_t>(std::strlen(c.text));
    DrFieldDescr f = MakeField(19, 0, length, scale > 0 ? DR_KIND_FIXED : DR_KIND_INT, scale, c.alphabet);
    f.DecimalPoint = c.point;
    f.PScaling = scaling;
    f.EditLayout = DrPicEditLayout(pic, c.point, '$');
    ASSERT_EQ(f.EditLayout.Len(), 2 * length) << c.pic;
    VString err;
    ASSERT_EQ(f.DecodeValue(reinterpret_cast<const unsigned char*>(c.text), length, err), 0);
    EXPECT_STREQ(f.Value->AsText(0).CStr(), c.value) << c.pic << " '" << c.text << "'";
  }
}

TEST(CoreDecode, PScalingAndMantissa) {
  DrFieldDescr f = MakeField(2, 0, 2, DR_KIND_INT);
  f.PScaling = 2;
  auto b = Chars("15");
  VString err;
  f.DecodeValue(b.data(), 2, err);
  EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int, 1500);

  DrFieldDescr g = MakeField(19, 0, 10, DR_KIND_FIXED, 2);
  auto e = Chars("$1,234.56-");
  g.DecodeValue(e.data(), 10, err);
  EXPECT_EQ(static_cast<DrFixedValue*>(g.Value)->Mantissa, -123456);
}

TEST(CoreDecode, Floats) {
  float f1 = 1.5f;
  double d2 = -2.25e10;
  std::vector<unsigned char> b1(4), b2(8);
  std::memcpy(b1.data(), &f1, 4);
  std::memcpy(b2.data(), &d2, 8);
  DrFieldDescr a = MakeField(8, 0, 4, DR_KIND_FLOAT);
  DrFieldDescr b = MakeField(10, 0, 8, DR_KIND_FLOAT);
  VString err;
  a.DecodeValue(b1.data(), 4, err);
  b.DecodeValue(b2.data(), 8, err);
  EXPECT_DOUBLE_EQ(static_cast<DrFloatValue*>(a.Value)->Real, 1.5);
  EXPECT_DOUBLE_EQ(static_cast<DrFloatValue*>(b.Value)->Real, -2.25e10);
  // COMP-1 of 8 bytes: not available.
  DrFieldDescr bad = MakeField(8, 0, 8, DR_KIND_FLOAT);
  bad.DecodeValue(b2.data(), 8, err);
  EXPECT_STREQ(bad.Value->AsText(0).CStr(), "*N/A*");
  // External floating point: the V position puts the point back.
  DrFieldDescr ef = MakeField(20, 0, 8, DR_KIND_FLOAT);
  ef.PScaling = 2;
  auto t = Chars("+125E+02");
  ef.DecodeValue(t.data(), 8, err);
  EXPECT_DOUBLE_EQ(static_cast<DrFloatValue*>(ef.Value)->Real, 125.0);
}

TEST(CoreDecode, Texts) {
  VString err;
  auto abc = Bytes({'A', 'B', 0, 'C', 'D', ' '});
  DrFieldDescr t = MakeField(1, 0, 6, DR_KIND_STRING);
  t.DecodeValue(abc.data(), 6, err);
  const VString& s = static_cast<DrStringValue*>(t.Value)->Text;
  ASSERT_EQ(s.Len(), 6);
  EXPECT_EQ(std::string(s.Text(), 6), std::string("AB\xB0" "CD ", 6));

  auto eb = Bytes({0xC1, 0xC2});
  DrFieldDescr e = MakeField(1, 0, 2, DR_KIND_STRING, 0, 2);
  e.DecodeValue(eb.data(), 2, err);
  EXPECT_STREQ(e.Value->AsText(0).CStr(), "AB");
  // Mended: low-values of EBCDIC text show as in ASCII text (0xB0), not as
  // the translation of 0xB0.
  auto enul = Bytes({0xC1, 0x00, 0xC2});
  DrFieldDescr en = MakeField(1, 0, 3, DR_KIND_STRING, 0, 2);
  en.DecodeValue(enul.data(), 3, err);
  EXPECT_EQ(std::string(static_cast<DrStringValue*>(en.Value)->Text.CStr()), "A\xB0" "B");

  auto hx = Bytes({0x01, 0xAB});
  DrFieldDescr h = MakeField(0, 0, 2, DR_KIND_STRING);
  h.DecodeValue(hx.data(), 2, err);
  EXPECT_STREQ(h.Value->AsText(0).CStr(), "01 AB ");

  // Unknown kind keeps the raw bytes.
  DrFieldDescr u = MakeField(0, 0, 2, DR_KIND_UNKNOWN);
  u.DecodeValue(hx.data(), 2, err);
  EXPECT_EQ(static_cast<DrUnknownValue*>(u.Value)->Size, 2);
  EXPECT_EQ(static_cast<DrUnknownValue*>(u.Value)->Bytes[1], 0xAB);
}

// ASCII text is copied a word at a time: at every length and place, a NUL
// among the characters shows as 0xB0 and a byte above 127 stays, each said,
// whatever stands beside it (a NUL before a byte of 1 borrows in the word's
// arithmetic); a NUL after the last character is the blank it pads with.
TEST(CoreDecode, CharactersAtEveryPlace) {
  for (int32_t length = 1; length <= 20; ++length) {
    for (int32_t at = 0; at < length; ++at) {
      for (unsigned char odd : {0x00, 0x01, 0x80, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << int(odd) << " at " << at);
        std::vector<unsigned char> bytes(static_cast<size_t>(length), 'a');
        bytes[static_cast<size_t>(at)] = odd;
        if (at + 1 < length) bytes[static_cast<size_t>(at + 1)] = 0x01;
        std::string want(bytes.begin(), bytes.end());
        const bool inside = at + 1 < length;
        if (odd == 0) want[static_cast<size_t>(at)] = inside ? static_cast<char>(0xB0) : ' ';
        std::string out(static_cast<size_t>(length), '?');
        const unsigned met = (odd > 127 ? DR_TEXT_HIGH_BYTES : 0u) | (odd == 0 && inside ? DR_TEXT_NUL : 0u);
        EXPECT_EQ(DrDecodeCharacters(bytes.data(), length, 1, &out[0]), met);
        EXPECT_EQ(DrTextHoldsNul(bytes.data(), length, 1), odd == 0 && inside);
        EXPECT_EQ(out, want);
      }
    }
  }
  // EBCDIC text is translated into the table's code page: no byte above 127
  // to say.
  auto eb = Bytes({0xC1, 0x43, 0x00, 0xC2});
  std::string out(4, '?');
  EXPECT_EQ(DrDecodeCharacters(eb.data(), 4, 2, &out[0]), DR_TEXT_NUL);
  EXPECT_EQ(out, "A\x84\xB0" "B");
}

// Mended: NUL bytes that pad a text after its last character (LOW-VALUES
// in a filler, a value moved short into a field of NULs) were written as
// 0xB0 each, which no UTF-8 reader decodes. They are the blanks they stand
// for, among blanks too, in either alphabet; a NUL before the last
// character stays 0xB0.
TEST(CoreDecode, NulBytesThatPadATextAreBlanks) {
  struct Case {
    std::vector<int> bytes;
    char alphabet;
    std::string want;
    unsigned met;
  } cases[] = {
      {{'A', 'B', 0, 0}, 1, "AB  ", 0},
      {{'A', 0, ' ', 0, ' '}, 1, "A    ", 0},
      {{0, 0, 0}, 1, "   ", 0},
      {{0, 'A', 0}, 1, "\xB0" "A ", DR_TEXT_NUL},
      {{'A', 0, 'B', 0x81, 0}, 1, "A\xB0" "B\x81 ", DR_TEXT_NUL | DR_TEXT_HIGH_BYTES},
      {{0xC1, 0x00, 0x40, 0x00}, 2, "A   ", 0},
      {{0x00, 0xC1, 0x00}, 2, "\xB0" "A ", DR_TEXT_NUL},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
    const int32_t n = static_cast<int32_t>(bytes.size());
    SCOPED_TRACE(c.want);
    std::string out(bytes.size(), '?');
    EXPECT_EQ(DrDecodeCharacters(bytes.data(), n, c.alphabet, &out[0]), c.met);
    EXPECT_EQ(out, c.want);
    EXPECT_EQ(DrTextHoldsNul(bytes.data(), n, c.alphabet), (c.met & DR_TEXT_NUL) != 0);
  }
}

TEST(CoreDecode, BitsUseThePictureBitCount) {
  // Two bytes 1010 1100 0101 0000: a 6-bit field at bit 2.
  auto b = Bytes({0xAC, 0x50});
  DrFieldDescr f = MakeField(18, 0, 2, DR_KIND_STRING);
  f.BitOffset = 2;
  f.Pic = VString("1(6)");
  VString err;
  f.DecodeValue(b.data(), 2, err);
  EXPECT_STREQ(f.Value->AsText(0).CStr(), "101100");
  // A one-byte field of 3 bits at bit 0.
  DrFieldDescr g = MakeField(18, 0, 1, DR_KIND_STRING);
  g.Pic = VString("111");
  g.DecodeValue(b.data(), 1, err);
  EXPECT_STREQ(g.Value->AsText(0).CStr(), "101");
  EXPECT_STREQ(DrDecodeBits(b.data(), 2, 12, 10).CStr(), "0000");
}

// A field wholly beyond the record's end is not decoded. Mended: a number
// that the end cuts was not decoded either, so nothing reported it: it is
// now decoded as a value that is not available.
TEST(CoreDecode, FieldBeyondRecord) {
  std::vector<unsigned char> rec(15, '1');
  DrFieldDescr f = MakeField(2, 0, 5, DR_KIND_INT);
  f.Offset = 10;
  VString err("old");
  EXPECT_EQ(f.DecodeValue(rec.data(), 10, err), DR_FIELD_BEYOND);
  EXPECT_TRUE(err.IsEmpty());
  EXPECT_EQ(f.Decoded, 0);
  err = "old";
  EXPECT_EQ(f.DecodeValue(rec.data(), 14, err), DR_OK);
  EXPECT_TRUE(err.IsEmpty());
  EXPECT_EQ(f.Decoded, 1);
  EXPECT_EQ(f.Value->Available, 0);
  EXPECT_EQ(f.DecodeValue(rec.data(), 15, err), DR_OK);
  EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int, 11111);
  EXPECT_EQ(f.Value->Available, 1);
  f.Offset = -1;
  EXPECT_EQ(f.DecodeValue(rec.data(), 15, err), DR_FIELD_BEYOND);
}

// A field that starts inside a record and ends beyond it (a record of
// varying length shorter than the layout). Mended: its text was lost: a
// text field now gives the bytes the record holds, the rest blank; a number
// or a date is not available. A whole record afterwards reads as usual.
TEST(CoreDecode, FieldCutByRecordEnd) {
  struct Case {
    uint16_t usage;
    int kind;
    const char* date;    // date picture, or null
    char alphabet;
    std::string record;  // 2 bytes, then 6 of the 8-byte field
    std::string rest;    // the field's last 2 bytes in a whole record
    const char* cut;     // the value of the field cut by the record's end
    const char* whole;   // ... and of the field held whole
  } cases[] = {
      {1, DR_KIND_STRING, nullptr, 1, "12ABCDEF", "GH", "ABCDEF  ", "ABCDEFGH"},
      {1, DR_KIND_STRING, nullptr, 2, "12\xC1\xC2\x40\xC3\xC4\xC5", "\xC6\xC7", "AB CDE  ", "AB CDEFG"},
      {0, DR_KIND_STRING, nullptr, 1, "12AB", "CDEFGH", "41 42   ", "41 42 43 44 45 46 47 48 "},
      {2, DR_KIND_INT, nullptr, 1, "12345678", "90", "*N/A*", "34567890"},
      {2, DR_KIND_FIXED, nullptr, 1, "12345678", "90", "*N/A*", "345678.90"},
      {20, DR_KIND_FLOAT, nullptr, 1, "12+1.5E2", "  ", "*N/A*", "1.500000e+02"},
      {1, DR_KIND_STRING, "YYMMDD", 1, "12991231", "  ", "*N/A*", "991231  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    DrFieldDescr f = MakeField(c.usage, 0, 8, c.kind, c.kind == DR_KIND_FIXED ? 2 : 0, c.alphabet);
    f.Offset = 2;
    f.PScaling = -1;  // an external float without V
    VString err;
    if (c.date != nullptr) {
      f.DatePicture = new DrDateTimeDescr(VString(c.date));
      ASSERT_EQ(f.DatePicture->Parse(err), 0);
    }
    auto shown = [&f]() { return std::string(f.Value->Available ? f.Value->AsText(0).CStr() : "*N/A*"); };
    const std::vector<unsigned char> cut = Chars(c.record);
    ASSERT_EQ(f.DecodeValue(cut.data(), static_cast<int32_t>(cut.size()), err), DR_OK);
    EXPECT_EQ(f.Decoded, 1);
    EXPECT_EQ(shown(), c.cut);
    const std::vector<unsigned char> whole = Chars(c.record + c.rest);
    ASSERT_EQ(f.DecodeValue(whole.data(), static_cast<int32_t>(whole.size()), err), DR_OK);
    EXPECT_EQ(shown(), c.whole);
  }
}

TEST(CoreDecode, DatePictures) {
  VString err;
  DrFieldDescr f = MakeField(2, 0, 6, DR_KIND_INT);
  f.DatePicture = new DrDateTimeDescr(VString("YYMMDD"));
  ASSERT_EQ(f.DatePicture->Parse(err), 0);
  auto d = Chars("991231");
  f.DecodeValue(d.data(), 6, err);
  EXPECT_EQ(f.DatePicture->Date.Year, 1999);
  EXPECT_EQ(f.DatePicture->Date.Month, 12);
  EXPECT_EQ(f.DatePicture->Date.Day, 31);

  DrFieldDescr t = MakeField(1, 0, 8, DR_KIND_STRING);
  t.DatePicture = new DrDateTimeDescr(VString("YY/MM/DD"));
  ASSERT_EQ(t.DatePicture->Parse(err), 0);
  auto s = Chars("99/12/31");
  t.DecodeValue(s.data(), 8, err);
  EXPECT_EQ(t.DatePicture->Date.Year, 1999);
  EXPECT_EQ(t.DatePicture->Date.Month, 12);
  EXPECT_EQ(t.DatePicture->Date.Day, 31);
}

TEST(CoreDecode, EbcdicEmbeddedSignsReadAsZones) {
  // EBCDIC zone C is positive, D negative; F unsigned.
  struct Case {
    std::vector<unsigned char> bytes;
    uint8_t sign;
    const char* text;
  } cases[] = {
      {Bytes({0xF1, 0xF2, 0xD3}), 3, "-123"}, {Bytes({0xF1, 0xF2, 0xC3}), 3, "123"},
      {Bytes({0xF1, 0xF2, 0xF3}), 3, "123"},  {Bytes({0xF1, 0xF2, 0xC0}), 3, "120"},
      {Bytes({0xF1, 0xF2, 0xD0}), 3, "-120"}, {Bytes({0xD1, 0xF2, 0xF0}), 1, "-120"},
      {Bytes({0xF1, 0xF2, 0xD0}), 6, "-120"},
  };
  for (const auto& c : cases) {
    DrFieldDescr f = MakeField(2, c.sign, 3, DR_KIND_INT, 0, 2);
    VString err;
    f.DecodeValue(c.bytes.data(), 3, err);
    EXPECT_STREQ(f.Value->AsText(0).CStr(), c.text);
  }
  DrFieldDescr p = MakeField(2, 3, 4, DR_KIND_FIXED, 2, 2);
  auto b = Bytes({0xF1, 0xF2, 0xF3, 0xD0});
  VString err;
  p.DecodeValue(b.data(), 4, err);
  EXPECT_STREQ(p.Value->AsText(0).CStr(), "-12.30");
}

TEST(CoreDecode, ParseNumberAndDigits) {
  EXPECT_EQ(DrParseNumber("  -42"), -42);
  EXPECT_EQ(DrParseNumber("4-2"), -42);
  EXPECT_EQ(DrParseNumber("x1"), 0);
  EXPECT_EQ(DrParseNumber("123456789012345678901"), 0);
  EXPECT_EQ(DrParseNumber(nullptr), 0);
  EXPECT_EQ(DrParseNumber("99999999999999999999"), INT64_C(7766279631452241919));
  VString d;
  int s = 0;
  DrIntToDigits(INT64_MIN, d, s);
  EXPECT_STREQ(d.CStr(), "9223372036854775808");
  EXPECT_EQ(s, -1);
  DrIntToDigits(0, d, s);
  EXPECT_STREQ(d.CStr(), "0");
  EXPECT_EQ(s, 1);
}

// ---- encoding ----

struct EncodeCase {
  uint16_t usage;
  uint8_t sign;
  int32_t length;
  int64_t number;
  std::vector<unsigned char> bytes;
};

TEST(CoreEncode, Numbers) {
  const EncodeCase cases[] = {
      {2, 0, 5, -123, Chars("00123")},
      {2, 1, 5, -123, Bytes({0x50, '0', '1', '2', '3'})},
      {2, 2, 5, -123, Chars("-0123")},
      {2, 3, 5, -123, Bytes({'0', '0', '1', '2', 0x53})},
      {2, 4, 5, -123, Chars("0123-")},
      {2, 3, 5, 123, Chars("0012C")},
      {3, 6, 4, -120, Chars("012}")},
      {3, 5, 3, 123, Chars("A23")},
      {4, 3, 4, -120, Chars("012J")},
      {4, 3, 4, 120, Chars("012@")},
      {22, 3, 4, -123, Chars("012L")},
      {22, 3, 4, 123, Chars("0123")},
      {7, 4, 4, -12, Bytes({0x00, 0x01, 0x02, 0x0D})},
      {11, 3, 3, -12345, Bytes({0x12, 0x34, 0x5D})},
      {11, 0, 3, -12345, Bytes({0x12, 0x34, 0x5F})},
      {11, 1, 3, -12345, Bytes({0xD1, 0x23, 0x45})},
      {21, 3, 2, 123, Bytes({0x12, 0x3F})},
      {15, 0, 2, 1234, Bytes({0x12, 0x34})},
      {6, 3, 2, -2, Bytes({0xFF, 0xFE})},
      {13, 3, 2, -2, Bytes({0xFE, 0xFF})},
      {6, 0, 2, 65535, Bytes({0xFF, 0xFF})},
      {16, 0, 3, 0x123456, Bytes({0x12, 0x34, 0x56})},
      {13, 3, 8, INT64_MIN, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80})},
      {2, 0, 19, 1234567890123456789, Chars("1234567890123456789")},
  };
  for (const EncodeCase& c : cases) {
    DrFieldDescr f = MakeField(c.usage, c.sign, c.length, DR_KIND_INT);
    std::vector<unsigned char> buf(static_cast<size_t>(c.length) + 2, 0xEE);
    VString err;
    ASSERT_EQ(DrEncodeCobolNumber(c.number, buf.data() + 1, f, err), 0) << err.CStr();
    EXPECT_EQ(std::vector<unsigned char>(buf.begin() + 1, buf.end() - 1), c.bytes)
        << "usage " << c.usage << " sign " << int(c.sign) << " number " << c.number;
    EXPECT_EQ(buf.front(), 0xEE);
    EXPECT_EQ(buf.back(), 0xEE);
  }
}

TEST(CoreEncode, ValuesThatDoNotFitAreRefused) {
  struct Case {
    uint16_t usage;
    uint8_t sign;
    int32_t length;
    int64_t number;
  } cases[] = {
      {2, 0, 4, 123456},   {2, 2, 4, -1234},  {11, 3, 3, 123456}, {15, 0, 2, 12345},
      {6, 0, 2, 65536},    {6, 3, 2, 32768},  {6, 3, 2, -32769}, {13, 0, 1, -1},
      {7, 4, 3, 1234},     {21, 3, 2, 1234},
  };
  for (const Case& c : cases) {
    DrFieldDescr f = MakeField(c.usage, c.sign, c.length, DR_KIND_INT);
    std::vector<unsigned char> buf(static_cast<size_t>(c.length), 0xEE);
    VString err;
    EXPECT_EQ(DrEncodeCobolNumber(c.number, buf.data(), f, err), DR_OTHER)
        << "usage " << c.usage << " number " << c.number;
    EXPECT_NE(err.Find(VString("does not fit")), -1) << err.CStr();
    for (unsigned char b : buf) EXPECT_EQ(b, 0xEE);
  }
}

TEST(CoreEncode, Doubles) {
  VString err;
  DrFieldDescr f = MakeField(2, 0, 5, DR_KIND_FLOAT, 2);
  unsigned char buf[8];
  ASSERT_EQ(DrEncodeCobolDouble(12.5, buf, f, err), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 5), "01250");

  // A point in the PICTURE takes one of the field's bytes.
  DrFieldDescr p = MakeField(2, 0, 6, DR_KIND_FLOAT, 2);
  p.EditClass = '.';
  unsigned char g[8];
  std::memset(g, 0xEE, sizeof g);
  ASSERT_EQ(DrEncodeCobolDouble(12.5, g, p, err), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(g), 6), "012.50");
  EXPECT_EQ(g[6], 0xEE);
  DrFieldDescr ts = MakeField(2, 4, 7, DR_KIND_FLOAT, 2);
  ts.EditClass = '.';
  ASSERT_EQ(DrEncodeCobolDouble(-12.5, g, ts, err), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(g), 7), "012.50-");

  // Beyond 32 bits works; beyond the field or 64 bits is refused.
  DrFieldDescr big = MakeField(2, 0, 12, DR_KIND_FLOAT, 0);
  unsigned char b[12];
  ASSERT_EQ(DrEncodeCobolDouble(98765432101.0, b, big, err), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 12), "098765432101");
  EXPECT_EQ(DrEncodeCobolDouble(1e30, b, big, err), DR_OTHER);
  EXPECT_EQ(DrEncodeCobolDouble(NAN, b, big, err), DR_OTHER);

  DrFieldDescr c1 = MakeField(8, 0, 4, DR_KIND_FLOAT);
  ASSERT_EQ(DrEncodeCobolDouble(1.5, buf, c1, err), 0);
  float back;
  std::memcpy(&back, buf, 4);
  EXPECT_EQ(back, 1.5f);
  DrFieldDescr c2bad = MakeField(10, 0, 4, DR_KIND_FLOAT);
  EXPECT_EQ(DrEncodeCobolDouble(1.5, buf, c2bad, err), DR_OTHER);
}

TEST(CoreEncode, FieldToCblField) {
  VString err;
  DrFieldDescr t = MakeField(1, 0, 4, DR_KIND_STRING);
  t.Offset = 1;
  static_cast<DrStringValue*>(t.Value)->Text = VString("ABCDEFG");
  unsigned char buf[6] = {'.', '.', '.', '.', '.', '.'};
  ASSERT_EQ(t.DrFieldToCblField(buf, 6, err), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 6), ".ABCD.");
  static_cast<DrStringValue*>(t.Value)->Text = VString("xy");
  ASSERT_EQ(t.DrFieldToCblField(buf, 6, err, 0), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 6), "xyBCD.");
  EXPECT_EQ(t.DrFieldToCblField(buf, 6, err, 3), DR_OTHER);  // would pass the buffer

  DrFieldDescr h = MakeField(0, 0, 3, DR_KIND_STRING);
  static_cast<DrStringValue*>(h.Value)->Text = VString("01 ab FF");
  unsigned char hb[3] = {9, 9, 9};
  ASSERT_EQ(h.DrFieldToCblField(hb, 3, err), 0);
  EXPECT_EQ(hb[0], 0x01);
  EXPECT_EQ(hb[1], 0xAB);
  EXPECT_EQ(hb[2], 0xFF);
  DrFieldDescr h1 = MakeField(0, 0, 1, DR_KIND_STRING);
  h1.Name = VString("KEY");
  static_cast<DrStringValue*>(h1.Value)->Text = VString("01AB");
  unsigned char one = 7;
  EXPECT_EQ(h1.DrFieldToCblField(&one, 1, err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "Error: field KEY: lookup data size mismatch");
  EXPECT_EQ(one, 7);
  static_cast<DrStringValue*>(h1.Value)->Text = VString("0G");
  EXPECT_EQ(h1.DrFieldToCblField(&one, 1, err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "Error: field KEY: unknown character in hexadecimal data");

  DrFieldDescr u = MakeField(0, 0, 1, DR_KIND_UNKNOWN);
  EXPECT_EQ(u.DrFieldToCblField(&one, 1, err), DR_NOT_IMPLEMENTED);
  EXPECT_STREQ(err.CStr(), "DrFieldToCblField: cannot proceed.");

  DrFieldDescr fx = MakeField(11, 3, 3, DR_KIND_FIXED, 2);
  static_cast<DrFixedValue*>(fx.Value)->Mantissa = -12345;
  unsigned char pb[3];
  ASSERT_EQ(fx.DrFieldToCblField(pb, 3, err), 0);
  EXPECT_EQ(pb[2], 0x5D);
}

TEST(CoreEncode, RoundTripEveryUsageAndSign) {
  // Whatever is written must read back as the same number.
  const uint16_t display[] = {1, 2, 3, 4, 5, 22, 7};
  const int64_t values[] = {0, 7, -7, 120, -120, 4321, -4321, 90909, -99999};
  int checked = 0;
  for (uint16_t u : display)
    for (uint8_t s = 0; s <= 6; s++)
      for (int64_t v : values) {
        if (s == 0 && v < 0) continue;
        DrFieldDescr f = MakeField(u, s, 6, DR_KIND_INT);
        unsigned char b[6];
        VString err;
        ASSERT_EQ(DrEncodeCobolNumber(v, b, f, err), 0) << u << "/" << int(s) << " " << v;
        f.DecodeValue(b, 6, err);
        EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int, v) << "usage " << u << " sign " << int(s);
        checked++;
      }
  for (uint16_t u : {11, 21})
    for (uint8_t s = 0; s <= 4; s++)
      for (int64_t v : values) {
        if (s == 0 && v < 0) continue;
        DrFieldDescr f = MakeField(u, s, 4, DR_KIND_INT);
        unsigned char b[4];
        VString err;
        ASSERT_EQ(DrEncodeCobolNumber(v, b, f, err), 0);
        f.DecodeValue(b, 4, err);
        EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int, v) << "usage " << u << " sign " << int(s);
        checked++;
      }
  for (uint16_t u : {6, 9, 12, 13, 14, 16, 17})
    for (int32_t len : {1, 2, 4, 8})
      for (int64_t v : values) {
        bool isSigned = u != 14 && u != 16;
        if (!isSigned && v < 0) continue;
        if (len == 1 && (v > 127 || v < -128)) continue;
        if (len == 2 && (v > 32767 || v < -32768)) continue;
        DrFieldDescr f = MakeField(u, isSigned ? 3 : 0, len, DR_KIND_INT);
        unsigned char b[8];
        VString err;
        ASSERT_EQ(DrEncodeCobolNumber(v, b, f, err), 0) << u << " " << len << " " << v;
        f.DecodeValue(b, len, err);
        EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int, v) << "usage " << u << " length " << len;
        checked++;
      }
  EXPECT_GT(checked, 500);
}

TEST(CoreEncode, BigEndianReaders) {
  auto a = Bytes({0x12, 0x34});
  auto b = Bytes({0xFF, 0x00, 0x00, 0x01});
  EXPECT_EQ(DrGetUInt16BE(a.data()), 4660);
  EXPECT_EQ(DrGetUInt32BE(b.data()), 4278190081u);
  auto c = Bytes({0x00, 0x02, 0x00, 0x00, 0x00, 0x03});
  int32_t pos = 0;
  EXPECT_EQ(DrGetUInt16BEAt(c.data(), pos), 2);
  EXPECT_EQ(DrGetUInt32BEAt(c.data(), pos), 3u);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(DrCharToNibble('7'), 7);
  EXPECT_EQ(DrCharToNibble(' '), 15);
  EXPECT_EQ(DrCharToNibble('+'), 12);
  EXPECT_EQ(DrCharToNibble('-'), 13);
  EXPECT_EQ(DrCharToNibble('x'), 0);
}

}  // namespace
