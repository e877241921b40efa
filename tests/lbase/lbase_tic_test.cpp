/*
 * Checks reading and writing of stream fields in three forms: integers ended by a terminator,
 * texts preceded by their length, and texts with escapes ended by a terminator. Readers return 0
 * on success or a character code for the kind of failure, with a message in the error argument.
 * Several tests read one stream repeatedly, so a call must leave the stream exactly at the start
 * of the next field.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lbase/tic.h"

namespace {

std::string S(const VString& v) { return std::string(v.CStr(), v.Len()); }

// A refused negative number is still stored, while a bad character or an overflow leaves the old
// value. The sign alone counts as negative, so "-:" is refused although its value is 0, and a bare
// terminator reads as 0.
TEST(LbaseTic, IntFields) {
  struct Case { const char* in; int allowNeg; char term; int rc; int value; const char* err; };
  const Case cases[] = {
      {"42:", 1, ':', 0, 42, nullptr},
      {"-7:", 1, ':', 0, -7, nullptr},
      {"-7:", 0, ':', ';', -7, "GetTicIntNo: negative number -7 is not allowed"},
      {":", 0, ':', 0, 0, nullptr},
      {"-:", 0, ':', ';', 0, "GetTicIntNo: negative number 0 is not allowed"},
      {"12x", 1, ':', ';', 99, "GetTicIntNo: bad char 'x'(120) after Int number. ':' expected"},
      {"12", 1, ':', ';', 99, "GetTicIntNo: bad char '?'(-1) after Int number. ':' expected"},
      {"2147483647\n", 1, '\n', 0, 2147483647, nullptr},
      {"-2147483648:", 1, ':', 0, -2147483647 - 1, nullptr},
      // Out-of-range numbers are refused, never wrapped.
      {"2147483648:", 1, ':', ';', 99, "GetTicIntNo: Int number out of range"},
      {"99999999999999999999999:", 1, ':', ';', 99, "GetTicIntNo: Int number out of range"},
  };
  for (const Case& c : cases) {
    std::istringstream is(c.in);
    // 99 is in no input, so finding it afterwards proves that nothing was stored.
    int v = 99;
    VString err;
    EXPECT_EQ(GetTicIntNo(is, &v, c.allowNeg, c.term, err), c.rc) << c.in;
    EXPECT_EQ(v, c.value) << c.in;
    if (c.err) {
      EXPECT_EQ(S(err), c.err) << c.in;
    }
  }
}

TEST(LbaseTic, Int64Fields) {
  std::istringstream a("-4294967296:-4294967296:9223372036854775808:x:");
  std::int64_t v = 0;
  VString err;
  EXPECT_EQ(GetTicIntNo(a, &v, 1, ':', err), 0);
  EXPECT_EQ(v, -4294967296LL);
  EXPECT_EQ(GetTicIntNo(a, &v, 0, ':', err), ';');
  EXPECT_EQ(S(err), "GetTicIntNo: negative number -4294967296 is not allowed");
  // The out-of-range field is consumed with its terminator, since the next call already meets the
  // x.
  EXPECT_EQ(GetTicIntNo(a, &v, 1, ':', err), ';');
  EXPECT_EQ(S(err), "GetTicIntNo: Int64 number out of range");
  EXPECT_EQ(GetTicIntNo(a, &v, 1, ':', err), ';');
  EXPECT_EQ(S(err), "GetTicIntNo: bad char 'x'(120) after Int64 number. ':' expected");
  std::ostringstream os;
  PutTicIntNo(os, -5, ':');
  EXPECT_EQ(os.str(), "-5:");
}

TEST(LbaseTic, CountedFields) {
  VString v("junk"), err;
  // The length decides where the text ends, so the colon inside "a:b" is data, and "0:" follows
  // directly as an empty text.
  std::istringstream a("3:a:b0:");
  EXPECT_EQ(v.GetTicCounted(a, err), 0);
  EXPECT_EQ(S(v), "a:b");
  EXPECT_EQ(v.GetTicCounted(a, err), 0);
  EXPECT_TRUE(v.IsEmpty());
  std::istringstream b("5:ab");
  EXPECT_EQ(v.GetTicCounted(b, err), '9');
  EXPECT_EQ(S(err), "EOF or read error while reading TIC input stream");
  EXPECT_TRUE(v.IsEmpty());
  std::istringstream c("-1:");
  EXPECT_EQ(v.GetTicCounted(c, err), ';');
  // A VString cannot hold more than 65,535 bytes: refused, not wrapped.
  std::istringstream d("65536:" + std::string(65536, 'x'));
  EXPECT_EQ(v.GetTicCounted(d, err), ';');
  EXPECT_TRUE(v.IsEmpty());
  // LVString takes the 65536 bytes that VString has just refused.
  LVString lv;
  std::istringstream e("65536:" + std::string(65536, 'x'));
  EXPECT_EQ(lv.GetTicCounted(e, err), 0);
  EXPECT_EQ(lv.Len(), 65536);
  // A bogus length at the end of a short input fails there.
  std::istringstream f("2000000000:abc");
  EXPECT_EQ(lv.GetTicCounted(f, err), '9');

  std::ostringstream os;
  VString("x\0y", 3).PutTicCounted(os);
  VString().PutTicCounted(os);
  LVString("abc").PutTicCounted(os);
  // The explicit length 12 is needed because the expected bytes contain a zero, which would
  // otherwise end the literal.
  EXPECT_EQ(os.str(), std::string("3:x\0y0:3:abc", 12));
  std::istringstream back(os.str());
  EXPECT_EQ(v.GetTicCounted(back, err), 0);
  EXPECT_EQ(v.Len(), 3);
  EXPECT_EQ(v[1], '\0');
}

// Escapes are three decimal digits: the colon, code 58, is written as \058 when it is the
// terminator, and byte 0xff as \255. Newline, tab and backslash have short forms.
TEST(LbaseTic, EscapedFields) {
  struct Case { std::string text; char term; std::string written; };
  const Case cases[] = {
      {"a:b", ':', "a\\058b:"},
      {"x\ny\t", '\n', "x\\ny\\t\n"},
      {"back\\slash", ':', "back\\\\slash:"},
      {"\x01\xff", ':', "\\001\\255:"},
      {"", ':', ":"},
  };
  for (const Case& c : cases) {
    std::ostringstream os;
    VString(c.text.c_str()).PutTic(os, c.term);
    EXPECT_EQ(os.str(), c.written);
    std::istringstream is(os.str() + "rest");
    VString v("junk"), err;
    EXPECT_EQ(v.GetTic(is, c.term, err), 0);
    EXPECT_EQ(S(v), c.text);
    LVString lv;
    std::istringstream is2(os.str());
    EXPECT_EQ(lv.GetTic(is2, c.term, err), 0);
    EXPECT_EQ(std::string(lv.CStr(), lv.Len()), c.text);
  }
}

TEST(LbaseTic, EscapedReadEdgeCases) {
  VString v, err;
  std::istringstream bad("ab\\9x:");
  EXPECT_EQ(v.GetTic(bad, ':', err), '<');
  // The message quotes the text decoded before the bad escape, yet the target itself ends up
  // empty.
  EXPECT_EQ(S(err), "VString::GetTic: bad digits in '\\nnn' while getting 'ab'");
  EXPECT_TRUE(v.IsEmpty());
  LVString lv;
  std::istringstream bad2("\\1:");
  EXPECT_EQ(lv.GetTic(bad2, ':', err), '<');
  EXPECT_EQ(S(err), "LVString::GetTic: bad digits in '\\nnn' while getting ''");
  // Codes above 255 wrap to a byte: 300 - 256 = 44, a comma. A backslash before any other
  // character yields that character, so "\:" does not end the field.
  std::istringstream codes("\\255\\300\\q\\:");
  EXPECT_EQ(v.GetTic(codes, ':', err), 0);
  EXPECT_EQ(S(v), "\xff,q:");
  // End of input closes an escaped text without error, unlike an integer field, where it is a bad
  // character.
  std::istringstream eof("no terminator");
  EXPECT_EQ(v.GetTic(eof, ':', err), 0);
  EXPECT_EQ(S(v), "no terminator");
  // 4095 characters is the longest escaped text VString reads; one more fails and empties the
  // target.
  std::istringstream ok(std::string(4095, 'a') + ":");
  EXPECT_EQ(v.GetTic(ok, ':', err), 0);
  EXPECT_EQ(v.Len(), 4095);
  std::istringstream over(std::string(4096, 'a') + ":");
  EXPECT_EQ(v.GetTic(over, ':', err), '?');
  EXPECT_EQ(S(err), "VString::GetTic: max length reached while getting '" + std::string(4096, 'a') + "'");
  EXPECT_TRUE(v.IsEmpty());
}

}  // namespace
