// PICTURE analysis and date pictures.
#include <string>

#include "access/date.h"
#include "access/picture.h"
#include "core_helpers.h"
#include "lbase/strlist.h"

namespace {

VString Unrolled(const char* pic) {
  VString out, err;
  EXPECT_EQ(VogUnrollPicStr(VString(pic), out, err), 0) << pic;
  return out;
}

TEST(CorePicture, DecimalsScalingEditClass) {
  struct Case {
    const char* pic;
    char point;
    int32_t decimals;
    int32_t scaling;
    char edit;
  } cases[] = {
      {"S9(5)V99", '.', 2, 0, 'V'},
      {"ZZ,ZZ9.99", '.', 2, 0, '.'},
      {"ZZ.ZZ9,99", ',', 2, 0, '.'},
      {"999PP", '.', 0, 2, 'P'},
      {"PP999", '.', 5, -2, 'P'},
      {"+9V99E+99", '.', 0, 2, 'V'},
      {"+9.99E+99", '.', 0, -1, '.'},
      {"@", '.', 0, 0, 'S'},
      {"X(10)", '.', 0, 0, 'S'},
      {"$$,$$9.99-", '.', 2, 0, '.'},
      // Mended: CR and DB are sign positions, not decimals.
      {"ZZ9.99CR", '.', 2, 0, '.'},
      {"ZZ9.99DB", '.', 2, 0, '.'},
      {"9(5)CR", '.', 0, 0, 'S'},
      // Mended: every digit position after the point is a decimal place,
      // whatever symbol stands there; insertion characters and a fixed
      // sign are none.
      {"ZZZZ.ZZ", '.', 2, 0, '.'},
      {"$$$$.$$", '.', 2, 0, '.'},
      {"++++.++", '.', 2, 0, '.'},
      {"----.--", '.', 2, 0, '.'},
      {"****.**", '.', 2, 0, '.'},
      {"***9.99", '.', 2, 0, '.'},
      {"Z(4).99", '.', 2, 0, '.'},
      {"ZZZZ,ZZ", ',', 2, 0, '.'},
      {"$$$.$$9,9", ',', 1, 0, '.'},
      {"ZZZ9V99", '.', 2, 0, 'V'},
      {"99.9B9", '.', 2, 0, '.'},
      {"99.990", '.', 2, 0, '.'},
      {"ZZ9.99-", '.', 2, 0, '.'},
      {"-ZZ9.99", '.', 2, 0, '.'},
      {"$ZZ9.99", '.', 2, 0, '.'},
      {"9990", '.', 0, 0, 'S'},
      {"99/99/99", '.', 0, 0, 'S'},
  };
  for (const auto& c : cases) {
    VString pic = Unrolled(c.pic);
    int32_t scaling = 99;
    EXPECT_EQ(DrPicDecimals(c.point, '$', pic, scaling), c.decimals) << c.pic;
    EXPECT_EQ(scaling, c.scaling) << c.pic;
    EXPECT_EQ(DrPicEditClass(pic), c.edit) << c.pic;
    EXPECT_EQ(DrPicDecimals(c.point, '$', pic), c.decimals);
    EXPECT_EQ(DrPicScale(c.point, '$', pic), c.scaling);
  }
  int32_t untouched = 7;
  EXPECT_EQ(DrPicDecimals('.', '$', VString(), untouched), -1);
  EXPECT_EQ(untouched, 7);
}

// What each byte of a numeric-edited field holds: digit positions (d),
// floating signs (f) and currency signs (m), the point, insertions (i), a
// fixed sign (s), CR or DB (c); nothing for V and P; no layout for a
// PICTURE no number shows.
TEST(CorePicture, EditPositions) {
  struct Case {
    const char* pic;
    char point;
    const char* positions;
  } cases[] = {
      {"9990", '.', "dddi"},          {"99B99", '.', "ddidd"},
      {"99/99/99", '.', "ddiddidd"},  {"Z,ZZ9.99", '.', "diddd.dd"},
      {"$$$$.$$", '.', "mmmm.mm"},    {"$ZZ9.99", '.', "iddd.dd"},
      {"+ZZ9.99", '.', "sddd.dd"},    {"++++.++", '.', "ffff.ff"},
      {"ZZ9.99CR", '.', "ddd.ddcc"},  {"ZZ9.99db", '.', "ddd.ddcc"},
      {"ZZZ9V99", '.', "dddddd"},     {"9(3)PP", '.', "ddd"},
      {"ZZZZ,ZZ", ',', "dddd.dd"},    {"Z.ZZ9,99", ',', "diddd.dd"},
      {"X(3)", '.', ""},              {"+9.99E+99", '.', ""},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(DrPicEditPositions(Unrolled(c.pic), c.point, '$').CStr(), c.positions) << c.pic;
  }
}

TEST(CorePicture, Normalize) {
  VString p("+ZZ,ZZ9.99-");
  DrNormalizePic(p, '.', '$');
  EXPECT_STREQ(p.CStr(), "-+9.99");
  VString q("$ZZ.ZZ9,99");
  DrNormalizePic(q, ',', '$');
  EXPECT_STREQ(q.CStr(), "9.99");
}

TEST(CorePicture, DisplayWidth) {
  EXPECT_EQ(DrPicDisplayWidth(4, 11, 3, Unrolled("S9(7)")), 8);
  EXPECT_EQ(DrPicDisplayWidth(4, 8, 0, VString("@")), 13);
  EXPECT_EQ(DrPicDisplayWidth(8, 10, 3, VString("@")), 14);
  EXPECT_EQ(DrPicDisplayWidth(10, 2, 0, Unrolled("9(8)V99")), 11);
  // Mended: a COMP or BINARY number's sign was counted twice, its S and
  // its sign code: S9(4) COMP shows at most -9999. Native binary keeps the
  // PICTURE's length (its column takes what the bytes hold).
  EXPECT_EQ(DrPicDisplayWidth(2, 6, 3, Unrolled("S9(4)")), 5);
  EXPECT_EQ(DrPicDisplayWidth(4, 12, 3, Unrolled("S9(7)V99")), 12);
  EXPECT_EQ(DrPicDisplayWidth(2, 6, 0, Unrolled("9(4)")), 4);
  EXPECT_EQ(DrPicDisplayWidth(2, 13, 3, Unrolled("S9(4)")), 6);
  EXPECT_EQ(DrPicDisplayWidth(3, 15, 0, Unrolled("9(6)")), 6);
  EXPECT_EQ(DrPicDisplayWidth(1, 18, 0, Unrolled("1(6)")), 7);
  EXPECT_EQ(DrPicDisplayWidth(4, 17, 0, VString("@")), 0);
  EXPECT_EQ(DrPicDisplayWidth(4, 30, 0, VString("@")), 0);
  // Each P is a digit the field does not store: 12300 and 0.00999 need room.
  EXPECT_EQ(DrPicDisplayWidth(3, 0, 0, VString("999PP")), 6);
  EXPECT_EQ(DrPicDisplayWidth(3, 0, 0, VString("PP999")), 6);
  EXPECT_EQ(DrPicDisplayWidth(4, 0, 3, VString("S999PP")), 8);
  // Lengths near the 32-bit limit give the largest width, no overflow.
  EXPECT_EQ(DrPicDisplayWidth(1500000000, 11, 3, Unrolled("S9(5)")), INT32_MAX);
  EXPECT_EQ(DrPicDisplayWidth(INT32_MAX, 2, 3, Unrolled("S9(5)V9")), INT32_MAX);
}

TEST(CoreDate, Parse) {
  VString err;
  DrDateTimeDescr a(VString("yy/mm/dd"));
  ASSERT_EQ(a.Parse(err), 0);
  EXPECT_EQ(a.Width, 6);
  EXPECT_EQ(a.YearPos, 0);
  EXPECT_EQ(a.YearLen, 2);
  EXPECT_EQ(a.MonthPos, 2);
  EXPECT_EQ(a.DayPos, 4);
  EXPECT_EQ(a.HasDate, 1);
  EXPECT_EQ(a.HasTime, 0);
  EXPECT_EQ(a.HourPos, -1);

  DrDateTimeDescr b(VString("DD.MM.YYYY HH:NN:SS"));
  ASSERT_EQ(b.Parse(err), 0);
  EXPECT_EQ(b.Width, 14);
  EXPECT_EQ(b.YearPos, 4);
  EXPECT_EQ(b.YearLen, 4);
  EXPECT_EQ(b.HourPos, 8);
  EXPECT_EQ(b.MinutePos, 10);
  EXPECT_EQ(b.SecondPos, 12);
  EXPECT_EQ(b.HasDate, 1);
  EXPECT_EQ(b.HasTime, 1);

  // A refusal names the first character refused (a byte that does not
  // print, by its code) and the characters a picture takes; a '-' gets
  // the way to read text dates written with it.
  const std::string takes =
      "a date picture takes the letters Y, M, D (date), H, N, S (hour, minute, second) and B (a digit read over), in "
      "either case, and the separators / : . , blank and TAB";
  const struct {
    const char* picture;
    std::string err;
  } refused[] = {
      {"YYMMDDX", "Invalid character 'X' in date picture 'YYMMDDX': " + takes},
      {"yy/mm/dd-x", "Invalid character '-' in date picture 'yy/mm/dd-x': " + takes +
                         " (a text date may hold '-' where its picture puts one of them)"},
      {"YY\x01MMDD", "Invalid character byte 0x01 in date picture 'YY\x01MMDD': " + takes},
  };
  for (const auto& c : refused) {
    DrDateTimeDescr d(VString(c.picture));
    EXPECT_EQ(d.Parse(err), DR_OTHER) << c.picture;
    EXPECT_EQ(std::string(err.CStr()), c.err);
  }
}

TEST(CoreDate, DecodeAndFormat) {
  VString err;
  struct Case {
    const char* picture;
    int64_t number;
    const char* text;
  } cases[] = {
      {"YYMMDD", 991231, "12/31/1999"},
      {"YYMMDD", 10203, "02/03/2001"},
      {"DDMMYYYY", 1012024, "01/01/2024"},
      {"DDMMYYYY", 1010099, "01/01/----"},
      {"YYYYMMDDHHNNSS", 20240105070509, "01/05/2024 07:05:09"},
      {"HHNNSS", 70509, "07:05:09"},
      {"YYMMDD", -991231, "12/31/1999"},
      {"YYBMMDD", 9901231, "12/31/1999"},
  };
  for (const auto& c : cases) {
    DrDateTimeDescr d(VString(c.picture));
    ASSERT_EQ(d.Parse(err), 0);
    d.DecodeDate(c.number);
    EXPECT_STREQ(d.Date.FormatDateTime().CStr(), c.text) << c.picture << " " << c.number;
  }
  DrDateTimeValue v(2024, 0, 5);
  EXPECT_STREQ(v.FormatDateTime().CStr(), "--/05/2024");
  v.SetTime(-1, 5, 9);
  EXPECT_STREQ(v.FormatDateTime().CStr(), "--/05/2024 --:05:09");
  DrDateTimeValue w(99, 1, 2);
  EXPECT_EQ(w.Year, 1999);
  DrDateTimeValue x(5, 1, 2);
  EXPECT_EQ(x.Year, 2005);
  DrDateTimeValue t;
  t.SetSecondsOfDay(3725);
  EXPECT_EQ(t.Hour, 1);
  EXPECT_EQ(t.Minute, 2);
  EXPECT_EQ(t.Second, 5);
  EXPECT_EQ(t.GetSecondsOfDay(), 3725);
  EXPECT_STREQ(t.FormatDateTime().CStr(), "01:02:05");
}

// The parts of a date are cut out of the number by division; the reference
// here reads them from the number's text, padded with zeros to the
// picture's width, digit by digit.
TEST(CoreDate, PartsAreTheDigitsOfThePaddedNumber) {
  auto textPart = [](int64_t number, int32_t width, int32_t pos, int32_t len) -> int32_t {
    uint64_t m = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string digits = std::to_string(m);
    if (static_cast<int32_t>(digits.size()) < width)
      digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    if (pos < 0) return -1;
    int64_t v = 0;
    for (int32_t i = pos; i < pos + len && i < static_cast<int32_t>(digits.size()); i++) {
      v = v * 10 + (digits[static_cast<size_t>(i)] - '0');
      if (v > INT32_MAX) v = INT32_MAX;
    }
    return static_cast<int32_t>(v);
  };
  const int64_t numbers[] = {0,         7,         20240229,   991231,         -991231,
                             99999999,  100000000, 1234567890, 20240105070509, INT64_MAX,
                             INT64_MIN, 10000000000000000LL};
  const char* pictures[] = {"YYMMDD", "YYYYMMDD", "DDMMYYYY", "YYYYMMDDHHNNSS", "HHNNSS",
                            "YYYYMMDDYYYYMMDDHHNNSSHH"};
  VString err;
  for (const char* picture : pictures) {
    DrDateTimeDescr d{VString(picture)};
    ASSERT_EQ(d.Parse(err), 0);
    for (int64_t n : numbers) {
      d.DecodeDate(n);
      int32_t year = textPart(n, d.Width, d.YearPos, d.YearLen);
      if (year >= 0 && year < 100)
        year = d.YearLen == 2 ? year + (year < DrCenturyPivot ? DrCenturyLow : DrCenturyHigh) : -1;
      EXPECT_EQ(d.Date.Year, year) << picture << " " << n;
      EXPECT_EQ(d.Date.Month, textPart(n, d.Width, d.MonthPos, d.MonthLen)) << picture << " " << n;
      EXPECT_EQ(d.Date.Day, textPart(n, d.Width, d.DayPos, d.DayLen)) << picture << " " << n;
      EXPECT_EQ(d.Date.Hour, textPart(n, d.Width, d.HourPos, d.HourLen)) << picture << " " << n;
      EXPECT_EQ(d.Date.Minute, textPart(n, d.Width, d.MinutePos, d.MinuteLen)) << picture << " " << n;
      EXPECT_EQ(d.Date.Second, textPart(n, d.Width, d.SecondPos, d.SecondLen)) << picture << " " << n;
    }
  }
  // A part longer than any number keeps to what fits in 32 bits.
  DrDateTimeDescr wide{VString("YYYYMMDD")};
  ASSERT_EQ(wide.Parse(err), 0);
  wide.DayPos = 0;
  wide.DayLen = 24;
  wide.DecodeDate(INT64_MAX);
  EXPECT_EQ(wide.Date.Day, INT32_MAX);
}

// Digits that name no calendar date or clock time are marked impossible
// (and the date not available); zeros are no date but nothing impossible,
// and a part the picture lacks is not checked.
TEST(CoreDate, CalendarAndClock) {
  struct Case {
    const char* picture;
    int64_t number;
    int32_t impossible;
  } cases[] = {
      // Days beyond their month, February by the leap-year rule, months 0 and 13.
      {"YYYYMMDD", 20230231, 1}, {"YYYYMMDD", 19000229, 1}, {"YYYYMMDD", 21000229, 1},
      {"YYYYMMDD", 20230431, 1}, {"YYYYMMDD", 20231301, 1}, {"YYYYMMDD", 20230100, 1},
      {"YYYYMMDD", 20230001, 1}, {"YYYYMMDD", 20240229, 0}, {"YYYYMMDD", 20000229, 0},
      {"YYYYMMDD", 20231231, 0}, {"YYYYMMDD", 0, 0},
      {"YYMMDD", 230229, 1}, {"YYMMDD", 229, 0}, {"YYMMDD", 0, 0},
      {"DDMMYY", 310423, 1}, {"DDMMYY", 290223, 1}, {"DDMMYY", 300423, 0},
      // Hours 0-23, minutes and seconds 0-59.
      {"HHNNSS", 240000, 1}, {"HHNNSS", 126000, 1}, {"HHNNSS", 235960, 1},
      {"HHNNSS", 235959, 0}, {"HHNNSS", 0, 0},
      // A time after a date of zeros; a picture without a year or a day.
      {"YYMMDDHHNNSS", 123000, 0}, {"YYMMDDHHNNSS", 230231123000, 1}, {"YYMMDDHHNNSS", 231231240000, 1},
      {"MMDD", 229, 0}, {"MMDD", 431, 1}, {"YYYYMM", 202313, 1}, {"YYYYMM", 202312, 0},
  };
  VString err;
  for (const auto& c : cases) {
    DrDateTimeDescr d(VString(c.picture));
    ASSERT_EQ(d.Parse(err), 0);
    d.DecodeDate(c.number);
    EXPECT_EQ(d.Impossible, c.impossible) << c.picture << " " << c.number;
    EXPECT_EQ(d.Date.Available, 1 - c.impossible) << c.picture << " " << c.number;
  }
}

TEST(CoreDate, CopyIsDeep) {
  VString err;
  DrDateTimeDescr a(VString("YYMMDD"));
  a.Parse(err);
  a.DecodeDate(991231);
  DrDateTimeDescr b(a);
  a.DecodeDate(10203);
  EXPECT_EQ(b.Date.Year, 1999);
  EXPECT_STREQ(b.Picture.CStr(), "YYMMDD");
  EXPECT_EQ(b.DayPos, 4);
}

}  // namespace
