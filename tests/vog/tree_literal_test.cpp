/*
 * Checks the conversions between literals as written in COBOL source and their values, for strings
 * in both directions and for integers from image to value. Each table row holds an image with the
 * result and message it must give, and one loop runs them all. The output arguments are filled
 * with known values beforehand, so that a conversion which touches them when it must not is
 * noticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "vog/tree/literal.h"

namespace {

// A null error means that the image must be read without a message.
struct StrCase {
  const char* image;
  std::string value;  // expected value (may hold NUL bytes)
  const char* error;  // expected error text prefix, or null
};

TEST(TreeLiteral, StrImageToValueCases) {
  const std::string body400(400, 'Q');
  // Hex digits pair up into bytes, and a single last digit becomes the high half of its byte:
  // X'414' gives 0x41 and 0x40. A B image yields its characters in upper case, not bits, so b'xy'
  // gives XY.
  const StrCase cases[] = {
      {"'ABC'", "ABC", nullptr},
      {"\"ABC\"", "ABC", nullptr},
      {"''", "", nullptr},
      {"'IT''S'", "IT'S", nullptr},  // a doubled delimiter stands for one
      {"\"IT'S\"", "IT'S", nullptr},
      {"'ABC", "", "$Bad string image: Unterminated string image$"},
      {"X'41'", "A", nullptr},
      {"x'41'", "A", nullptr},
      {"X'4142'", "AB", nullptr},
      {"X'414'", std::string("A\x40", 2), nullptr},
      {"X'00'", std::string("\0", 1), nullptr},  // the byte is kept
      {"X'0G'", "", "$Bad hex string image: not hexadecimal digits"},
      {"X\"41\"", "A", nullptr},
      {"X'41\"", "", "$Bad hex string image: Unterminated string image$"},
      {"X41", "", "$Bad string image: [x|H|h|H] must be followed by ['|\"]$"},
      {"B'0101'", "0101", nullptr},
      {"b'xy'", "XY", nullptr},
      {"B0101", "", "$Bad string image: [b|B] must be followed by ['|\"]$"},
      {"b'01", "", "$Bad bit string image: Unterminated string image$"},
      // National and DBCS literals keep the case of their characters.
      {"N'abc'", "abc", nullptr},
      {"N\"a'b\"", "a'b", nullptr},
      {"G\"ab\"", "ab", nullptr},
      {"N'ab", "", "$Bad string image: Unterminated string image$"},
      // A zero-terminated literal: its characters and a byte 0.
      {"Z'a0'", std::string("a0\0", 3), nullptr},
      {"z\"a'b\"", std::string("a'b\0", 4), nullptr},
      {"Z''", std::string("\0", 1), nullptr},
      {"Z'ab", "", "$Bad string image: Unterminated string image$"},
      {"N41", "", "$Bad string image: Bad string image format$"},
      {"ABC", "", "$Bad string image: Bad string image format$"},
      {"", "", "$Bad string image: Bad string image format$"},
  };
  for (const auto& c : cases) {
    VString err("previous");
    VString v = VogStrImageToValue(VString(c.image), err);
    // Built with the length, because a plain C string would end at the NUL byte that X'00' gives.
    std::string got(v.CStr(), v.Len());
    EXPECT_EQ(got, c.value) << c.image;
    EXPECT_STREQ(err.CStr(), c.error ? c.error : "previous") << c.image;  // untouched on success
  }
  VString err;
  // Of these 400 characters 319 are kept, and the cut gives no message.
  VString v = VogStrImageToValue(VString(("'" + body400 + "'").c_str()), err);
  EXPECT_EQ(v.Len(), 319);
  EXPECT_TRUE(err.IsEmpty());
}

// Text is quoted with its apostrophes doubled. One tab, NUL or E9 byte turns the whole value into
// hex: A, tab, B becomes X'410942'.
TEST(TreeLiteral, StrValueToImageAndRoundTrip) {
  EXPECT_STREQ(VogStrValueToImage(VString("ABC")).CStr(), "'ABC'");
  EXPECT_STREQ(VogStrValueToImage(VString("")).CStr(), "''");
  EXPECT_STREQ(VogStrValueToImage(VString("A\tB")).CStr(), "X'410942'");
  EXPECT_STREQ(VogStrValueToImage(VString("IT'S")).CStr(), "'IT''S'");
  EXPECT_STREQ(VogStrValueToImage(VString("\0", 1)).CStr(), "X'00'");
  EXPECT_STREQ(VogStrValueToImage(VString("\xE9")).CStr(), "X'E9'");
  // Every value reads back from its image unchanged.
  const std::string values[] = {"IT'S", "''", "A\tB", std::string("\0x\0", 3), "plain", ""};
  for (const auto& val : values) {
    VString value(val.data(), static_cast<int>(val.size()));
    VString err;
    VString back = VogStrImageToValue(VogStrValueToImage(value), err);
    EXPECT_TRUE(err.IsEmpty());
    EXPECT_EQ(std::string(back.CStr(), back.Len()), val);
  }
}

TEST(TreeLiteral, IntImageToValueCases) {
  struct IntCase {
    const char* image;
    int result;
    long long value;
    const char* error;
  };
  // H'0102' is 1 * 256 + 2 = 258, and a slash may delimit the digits as well. Digits are read in
  // pairs, so in H'1' the closing quote is taken for the second digit and reported. The first
  // overflow row is 2^64 + 1, which wraps to 1.
  const IntCase cases[] = {
      {"123", 0, 123, nullptr},
      {"-45", 0, -45, nullptr},
      {"+7", 0, 7, nullptr},
      {"-", 0, 0, nullptr},
      {"", 0, 0, nullptr},
      {"12A", '!', 99, "Expecting integer number here, not '12A'"},
      {" 1", '!', 99, "Expecting integer number here, not ' 1'"},
      {"H'0102'", 0, 258, nullptr},
      {"H/FF/", 0, 255, nullptr},
      {"H''", 0, 0, nullptr},
      {"H'1'", '!', 99, "Bad character ''' in hexadecimal number 'H'1''"},
      {"h'01'", '!', 99, "Expecting integer number here, not 'h'01''"},
      {"H'01", '!', 99, nullptr},
      {"H", '!', 99, nullptr},
      // Overflow wraps instead of being undefined.
      {"18446744073709551617", 0, 1, nullptr},
      {"-9223372036854775808", 0, INT64_MIN, nullptr},
  };
  for (const auto& c : cases) {
    // The 99 must still be there after a failed conversion, which leaves the caller's value alone.
    int64_t v = 99;
    VString err;
    int r = VogIntImageToValue(VString(c.image), v, err);
    EXPECT_EQ(r, c.result) << c.image;
    EXPECT_EQ(v, c.value) << c.image;
    if (c.error) {
      EXPECT_STREQ(err.CStr(), c.error) << c.image;
    }
    // Two failing rows, H'01 and H, give no text to compare; this line still demands some message
    // from them.
    EXPECT_EQ(err.IsEmpty(), c.result == 0) << c.image;
  }
}

}  // namespace
