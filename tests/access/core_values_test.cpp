// Typed values: texts, comparisons, clones.
#include <gtest/gtest.h>

#include "access/value.h"

namespace {

TEST(CoreValues, IntegerTexts) {
  DrIntValue v(-7);
  EXPECT_STREQ(v.AsText(0).CStr(), "-7");
  v.Int = 0;
  EXPECT_STREQ(v.AsText(0).CStr(), "0");
  // The lowest int64_t has no positive counterpart in that type, so its text cannot come from
  // simply negating the value and printing the digits.
  v.Int = INT64_MIN;
  EXPECT_STREQ(v.AsText(0).CStr(), "-9223372036854775808");
  v.Available = 0;
  EXPECT_STREQ(v.AsText(0).CStr(), "*N/A*");
}

TEST(CoreValues, FixedTexts) {
  // m holds the digits and s how many of them follow the point: -5 at scale 3 is padded to -0.005,
  // and scale 0 still ends in a point.
  struct Case {
    int64_t m;
    int32_t s;
    const char* text;
  } cases[] = {{12345, 2, "123.45"}, {-5, 3, "-0.005"}, {5, 2, "0.05"}, {42, 0, "42."},
               {0, 2, "0.00"},       {-120, 1, "-12.0"}};
  for (const Case& c : cases) {
    DrFixedValue v(c.m, c.s);
    EXPECT_STREQ(v.AsText(0).CStr(), c.text) << c.m << " scale " << c.s;
  }
}

TEST(CoreValues, Compare) {
  DrIntValue five(5), three(3);
  uint16_t op;
  op = 3; EXPECT_TRUE(five.Compare(three, &op));
  op = 103; EXPECT_TRUE(five.Compare(three, &op));
  op = 4; EXPECT_FALSE(five.Compare(three, &op));
  op = 7; EXPECT_FALSE(five.Compare(three, &op));
  DrFixedValue fx(5, 0);
  // Both sides are 5, yet each of these codes gives false: an integer and a fixed value do not
  // compare, even as equal amounts.
  for (uint16_t o : {0, 1, 2, 3, 4, 5, 6}) {
    op = o;
    EXPECT_FALSE(five.Compare(fx, &op)) << o;
  }
  // 1.50 and 1.5 are the same amount held at different scales, and op 1 does not match them.
  DrFixedValue a(150, 2), b(15, 1);
  op = 1; EXPECT_FALSE(a.Compare(b, &op));
  DrStringValue abc(VString("abc")), ABC(VString("ABC")), ab(VString("ab"));
  op = 1; EXPECT_FALSE(abc.Compare(ABC, &op));
  op = 101; EXPECT_TRUE(abc.Compare(ABC, &op));
  op = 4; EXPECT_TRUE(ab.Compare(abc, &op));
  DrUnknownValue u;
  op = 2; EXPECT_TRUE(u.Compare(u, &op));
  op = 0; EXPECT_FALSE(u.Compare(u, &op));
}

TEST(CoreValues, AvailabilityCloneQuote) {
  DrIntValue v(1);
  // The result is the flag before the call, and the 5 is stored as 1.
  EXPECT_EQ(v.SetAvailable(5), 1);
  EXPECT_EQ(v.Available, 1);
  EXPECT_EQ(v.SetAvailable(0), 1);
  EXPECT_EQ(v.Available, 0);

  DrDateTimeValue d(2024, 1, 5);
  // A date's clone comes back as an unavailable value of kind 0, without the date; the caller
  // deletes it.
  DrDataValue* c = DrCloneValue(&d);
  EXPECT_EQ(c->GetKind(), 0);
  EXPECT_STREQ(c->AsText(0).CStr(), "*N/A*");
  delete c;
  EXPECT_EQ(DrCloneValue(nullptr), nullptr);

  DrStringValue s(VString("ab'c"));
  EXPECT_STREQ(s.AsQuotedText('\'', 0).CStr(), "'ab''c'");
  DrStringValue padded(VString("  x \r\n"));
  EXPECT_STREQ(padded.AsText(1).CStr(), "x");
  EXPECT_DOUBLE_EQ(DrFixedToDouble(12345, 2), 123.45);
  DrFloatValue f(1.5);
  EXPECT_STREQ(f.AsText(0).CStr(), "1.500000e+00");
}

}  // namespace
