#include "access/date.h"

#include <cstdlib>
#include <cstring>

#include "access/value.h"
#include "lbase/pow10.h"

namespace {

int32_t WidenYear(int32_t year) {
  if (DrCenturyPivot < 0) return year;
  return year + (year < DrCenturyPivot ? DrCenturyLow : DrCenturyHigh);
}

// The most days of each month (index 1 to 12; February of a leap year).
constexpr int8_t kMonthDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The separators a date picture writes, and what a text date may hold in
// their place.
bool PictureSeparator(char p) { return p == '/' || p == ':' || p == '.' || p == ',' || p == ' ' || p == '\t'; }
bool TextSeparator(char c) { return c == '/' || c == ':' || c == '.' || c == ',' || c == '-' || c == ' '; }

bool LeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// "--" below 1 (month, day) or below 0 (times), else two digits at least.
VString Part2(int32_t v, int32_t minimum) {
  if (v < minimum) return VString("--");
  return VStringPrintf(v <= 9 ? "0%d" : "%d", v);
}

}  // namespace

// ---- DrDateTimeValue ----

DrDateTimeValue::DrDateTimeValue(int32_t year, int32_t month, int32_t day)
    : HasDate(1), HasTime(0), Month(month), Day(day) {
  Year = year < 100 ? WidenYear(year) : year;
}

DrDateTimeValue::~DrDateTimeValue() = default;
uint8_t DrDateTimeValue::GetKind() const { return DR_KIND_DATETIME; }

void DrDateTimeValue::CopyParts(const DrDateTimeValue& v) {
  Available = v.Available;
  HasDate = v.HasDate;
  HasTime = v.HasTime;
  Year = v.Year;
  Month = v.Month;
  Day = v.Day;
  Hour = v.Hour;
  Minute = v.Minute;
  Second = v.Second;
}

VString DrDateTimeValue::FormatDateTime() const {
  bool twoDigit = (DrDateFormat & 8) != 0;
  VString year;
  if (Year < 0) {
    year = VString(twoDigit ? "--" : "----");
  } else if (twoDigit) {
    int32_t y = Year % 100;
    year = VStringPrintf(y < 10 ? "0%d" : "%d", y);
  } else if (Year > 0) {
    year = VStringPrintf("%4d", Year);
  } else {
    year = VString("----");
  }
  VString out;
  if (HasDate) {
    VString month = Part2(Month, 1), day = Part2(Day, 1);
    if ((DrDateFormat & 7) == 1)
      out = VStringPrintf("%s/%s/%s", month.CStr(), day.CStr(), year.CStr());
    else
      out = VStringPrintf("%s.%s.%s", day.CStr(), month.CStr(), year.CStr());
  }
  if (HasDate && HasTime) out += VString(" ");
  if (HasTime) {
    VString h = Part2(Hour, 0), m = Part2(Minute, 0), s = Part2(Second, 0);
    out += VStringPrintf("%s:%s:%s", h.CStr(), m.CStr(), s.CStr());
  }
  return out;
}

void DrDateTimeValue::SetTime(int32_t hour, int32_t minute, int32_t second) {
  Hour = hour;
  Minute = minute;
  Second = second;
  HasTime = 1;
}

void DrDateTimeValue::SetSecondsOfDay(int32_t seconds) {
  Hour = seconds / 3600;
  Minute = (seconds / 60) % 60;
  Second = seconds % 60;
  HasTime = 1;
}

bool DrIsCalendarDate(const DrDateTimeValue& d) {
  return d.Available != 0 && d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
         d.Day <= 31;
}

int32_t DrDateTimeValue::GetSecondsOfDay() const {
  return (Hour < 0 ? 0 : Hour) * 3600 + (Minute < 0 ? 0 : Minute) * 60 + (Second < 0 ? 0 : Second);
}

// ---- DrDateTimeDescr ----

DrDateTimeDescr::DrDateTimeDescr(const DrDateTimeDescr& o) { *this = o; }

DrDateTimeDescr& DrDateTimeDescr::operator=(const DrDateTimeDescr& o) {
  if (this == &o) return *this;
  Picture = o.Picture;
  Width = o.Width;
  HasDate = o.HasDate;
  HasTime = o.HasTime;
  YearPos = o.YearPos;
  YearLen = o.YearLen;
  MonthPos = o.MonthPos;
  MonthLen = o.MonthLen;
  DayPos = o.DayPos;
  DayLen = o.DayLen;
  HourPos = o.HourPos;
  HourLen = o.HourLen;
  MinutePos = o.MinutePos;
  MinuteLen = o.MinuteLen;
  SecondPos = o.SecondPos;
  SecondLen = o.SecondLen;
  Impossible = o.Impossible;
  Date.CopyParts(o.Date);
  return *this;
}

DrStatus DrDateTimeDescr::Parse(VString& err) {
  VString letters = Picture.UpperCase();
  letters.RemoveChars(VString("/:., \t"));
  if (!letters.OnlyCharsOf("YMDHNSB")) {
    // Name the character and the ones a picture takes: the message is all
    // a user who edits a descriptor has to go by.
    char bad = 0;
    for (int32_t i = 0; i < Picture.Len() && bad == 0; ++i) {
      const char c = Picture[i];
      if (!PictureSeparator(c) && std::strchr("YMDHNSBymdhnsb", c) == nullptr) bad = c;
    }
    const unsigned char b = static_cast<unsigned char>(bad);
    const VString shown = b > 0x20 && b < 0x7F ? VStringPrintf("'%c'", bad) : VStringPrintf("byte 0x%02X", unsigned(b));
    err = VStringPrintf("Invalid character %s in date picture '%s': a date picture takes the letters Y, M, D (date), "
                        "H, N, S (hour, minute, second) and B (a digit read over), in either case, and the "
                        "separators / : . , blank and TAB",
                        shown.CStr(), Picture.CStr());
    if (bad == '-') err += VString(" (a text date may hold '-' where its picture puts one of them)");
    return DR_OTHER;
  }
  Width = letters.Len();
  HasDate = (letters.HasChar('Y') || letters.HasChar('M') || letters.HasChar('D')) ? 1 : 0;
  HasTime = (letters.HasChar('H') || letters.HasChar('N') || letters.HasChar('S')) ? 1 : 0;
  YearPos = letters.Find(VString("Y"));
  YearLen = letters.Find(VString("YYYY")) >= 0 ? 4 : 2;
  MonthPos = letters.Find(VString("MM"));
  DayPos = letters.Find(VString("DD"));
  HourPos = letters.Find(VString("HH"));
  MinutePos = letters.Find(VString("NN"));
  SecondPos = letters.Find(VString("SS"));
  MonthLen = DayLen = HourLen = MinuteLen = SecondLen = 2;
  err = VString();
  return DR_OK;
}

void DrDateTimeDescr::DecodeDate(int64_t number) {
  // The number's digits, read as if zeros filled them up to the picture's
  // width; each part is cut out of the magnitude by division, with no text
  // (this runs for every date field of every record).
  const uint64_t m = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  // Digits beyond the picture's width are counted only when there are any:
  // the usual number fits it.
  int32_t total = Width;
  if (Width < 1 || Width >= 20 || m >= VogPow10.v[Width]) {
    int32_t n = 1;
    while (n < 20 && m >= VogPow10.v[n]) ++n;
    if (n > total) total = n;
  }
  auto part = [&](int32_t pos, int32_t len) -> int32_t {
    if (pos < 0) return -1;
    if (pos >= total || len <= 0) return 0;
    const int32_t end = len > total - pos ? total : pos + len;
    // Digits [pos, end) of the padded text: drop the ones after, keep as
    // many as the part has (a magnitude has at most 20).
    const int32_t after = total - end, count = end - pos;
    uint64_t v = after == 0 ? m : after < 20 ? m / VogPow10.v[after] : 0;
    // The usual part lengths divide by constants (a multiply, not a divide).
    if (count == 2)
      v %= 100;
    else if (count == 4)
      v %= 10000;
    else if (count < 20)
      v %= VogPow10.v[count];
    return v > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(v);
  };

  Date.HasDate = HasDate;
  Date.HasTime = HasTime;
  Date.Year = part(YearPos, YearLen);
  Date.Month = part(MonthPos, MonthLen);
  Date.Day = part(DayPos, DayLen);
  Date.Hour = part(HourPos, HourLen);
  Date.Minute = part(MinutePos, MinuteLen);
  Date.Second = part(SecondPos, SecondLen);
  const bool noYear = Date.Year <= 0;
  if (Date.Year >= 0 && Date.Year < 100) {
    if (YearLen == 2)
      Date.Year = WidenYear(Date.Year);
    else
      Date.Year = -1;
  }

  // A part the picture lacks (-1) is not checked; a date part of zeros is
  // the usual mark of no date. A year unknown (below 0) may be a leap year.
  bool bad = Date.Hour > 23 || Date.Minute > 59 || Date.Second > 59;
  if (HasDate && !(noYear && Date.Month <= 0 && Date.Day <= 0)) {
    if (Date.Month == 0 || Date.Month > 12 || Date.Day == 0)
      bad = true;
    else if (Date.Day > (Date.Month < 0 ? 31 : kMonthDays[Date.Month]))
      bad = true;
    else if (Date.Month == 2 && Date.Day == 29 && Date.Year >= 0 && !LeapYear(Date.Year))
      bad = true;
  }
  Impossible = bad ? 1 : 0;
  Date.Available = bad ? 0 : 1;
}

bool DrDateTimeDescr::DecodeText(const char* text, int32_t length) {
  bool zeros = true;
  for (int32_t i = 0; i < length && zeros; ++i) zeros = text[i] == '0' || text[i] == ' ';
  if (zeros) {
    DecodeDate(0);
    return true;
  }
  uint64_t number = 0;
  int32_t digits = 0;
  // A blank before the digits of a part (" 5" of a day) reads as 0, as
  // COBOL reads leading blanks; one after a digit would read "1 " as 10.
  // A part is a run of one letter, in either case; each B stands alone.
  char part = 0;
  bool partHasDigit = false;
  for (int32_t i = 0; i < Picture.Len(); ++i) {
    const char p = Picture[i], c = i < length ? text[i] : ' ';
    if (PictureSeparator(p)) {
      if (!TextSeparator(c)) return false;
      part = 0;
      continue;
    }
    const char letter = static_cast<char>(p | 0x20);
    if (letter != part) {
      part = letter;
      partHasDigit = false;
    }
    if (c == ' ') {
      if (partHasDigit && letter != 'b') return false;
    } else {
      if (c < '0' || c > '9') return false;
      partHasDigit = true;
    }
    // More digits than a number holds are no date anyway.
    if (++digits > 18) return false;
    number = number * 10 + static_cast<uint64_t>(c == ' ' ? 0 : c - '0');
  }
  for (int32_t i = Picture.Len(); i < length; ++i)
    if (text[i] != ' ') return false;
  DecodeDate(static_cast<int64_t>(number));
  return true;
}
