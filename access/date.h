// Date pictures (YYMMDD, DD.MM.YYYY HH:NN:SS ...) of record fields.
#pragma once

#include <cstdint>

#include "access/status.h"
#include "access/value.h"
#include "lbase/vstring.h"

// Two-digit years below the pivot belong to 2000, the others to 1900; a
// negative pivot switches the widening off.
constexpr int32_t DrCenturyPivot = 40;
constexpr int32_t DrCenturyLow = 2000;
constexpr int32_t DrCenturyHigh = 1900;
// Low three bits 1: month/day/year with '/', else day.month.year with '.';
// bit 3: two-digit years.
constexpr int32_t DrDateFormat = 1;

// Whether a decoded date is one a table can hold: a year of 1 to 9999, a
// month of 1 to 12, a day of 1 to 31.
bool DrIsCalendarDate(const DrDateTimeValue& d);

struct DrDateTimeDescr {
  VString Picture;
  int32_t Width = 0;
  int32_t HasDate = 0;
  int32_t HasTime = 0;
  int32_t YearPos = 0, YearLen = 0;
  int32_t MonthPos = 0, MonthLen = 0;
  int32_t DayPos = 0, DayLen = 0;
  int32_t HourPos = 0, HourLen = 0;
  int32_t MinutePos = 0, MinuteLen = 0;
  int32_t SecondPos = 0, SecondLen = 0;
  DrDateTimeValue Date;
  // The last digits decoded name no calendar date or clock time (a 31st
  // of April, a 29th of February of a common year, hour 24, minute 60);
  // Date is then not available. Digits of zeros are no date but name
  // nothing impossible.
  int32_t Impossible = 0;

  DrDateTimeDescr() = default;
  explicit DrDateTimeDescr(const VString& picture) : Picture(picture) {}
  DrDateTimeDescr(const DrDateTimeDescr& o);
  DrDateTimeDescr& operator=(const DrDateTimeDescr& o);

  // 0, or DR_OTHER with a message that names the character refused and
  // the characters a date picture takes.
  DrStatus Parse(VString& err);
  // Reads the number's decimal digits through the picture into Date, and
  // checks them against the calendar and the clock.
  void DecodeDate(int64_t number);
  // Reads a text field through the picture: a digit (or a blank, read as
  // 0) where it puts a letter, a separator where it puts one (any of
  // / : . , - or a blank), blanks after it. False, with Date left as it
  // is, when the characters are not where the picture puts them; a text of
  // zeros and blanks only is the date of zeros.
  bool DecodeText(const char* text, int32_t length);
};
