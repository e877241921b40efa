/*
 * Turns statistics on sampled columns into field boundaries, and supplies the names, PICTUREs and
 * length limits of guessed fields. IsFieldEnd judges one column against its neighbours, and
 * GuessFields cuts a range wherever it answers true. GuessFieldUsage asks DrGuessedLengthFits
 * before it calls DrGuessedPic, so a length too great for its usage ends with the picture "@".
 */
#include "access/guess.h"

#include "access/colstat.h"

VString DrGuessedName(int32_t offset, int32_t length) {
  return VStringPrintf("GUESSED-%d-%d", int(offset), int(length));
}

static VString Signed(const VString& pic, int isSigned) {
  return isSigned ? VStringPrintf("S%s", pic.CStr()) : pic;
}

VString DrGuessedPic(int32_t n, int usage, int isSigned) {
  switch (usage) {
    case 1:
      if (n == 1) return VString("X");
      if (n == 2) return VString("XX");
      if (n == 3) return VString("XXX");
      return VStringPrintf("X(%d)", int(n));
    case 2: case 3: case 4: case 5: case 7: case 22: {
      VString p = n == 1 ? VString("9") : n == 2 ? VString("99") : n == 3 ? VString("999")
                                                                         : VStringPrintf("9(%d)", int(n));
      return Signed(p, isSigned);
    }
    case 11: case 15: case 21: {
      // A packed number of n bytes has 2n - 1 digits, so 3 bytes give 9(5).
      VString p = n == 1 ? VString("9") : n == 2 ? VString("999") : VStringPrintf("9(%d)", int(2 * n - 1));
      return Signed(p, isSigned);
    }
    case 6: case 12: case 13: case 14: case 16: {
      static const char* const pics[9] = {nullptr, "99", "9(4)", "9(7)", "9(9)", "9(12)", "9(14)", "9(16)", "9(18)"};
      if (n < 1 || n > 8) return VString("@");
      return Signed(VString(pics[n]), isSigned);
    }
    default:
      return VString("@");
  }
}

bool DrGuessedLengthFits(int usage, int32_t length) {
  switch (usage) {
    case 2: case 7: return length <= 19;
    case 6: return length <= 8;
    // Ten packed bytes hold 2 * 10 - 1 = 19 digits, the same limit as for usages 2 and 7.
    case 11: case 21: return length <= 10;
    default: return true;
  }
}

bool DrStat::IsFieldEnd(int32_t i, int32_t lo, int32_t hi) const {
  if (i == ColumnCount || i == hi) return true;
  // Columns past the sample have no statistics; the last sampled column
  // always closes a field.
  if (i < 0 || i + 1 >= ColumnCount) return true;
  if (Has(i, DR_STAT_PACKED_TRAILING)) return true;
  if (Has(i + 1, DR_STAT_PACKED_LEADING)) return true;
  // A packed run that stops at i ends a field only if the scan back, not past lo, meets its
  // leading column.
  if (Has(i, DR_STAT_PACKED) && !Has(i + 1, DR_STAT_PACKED)) {
    int32_t j = i - 1;
    while (j >= lo && Has(j, DR_STAT_PACKED) && !Has(j, DR_STAT_PACKED_LEADING)) --j;
    if (j >= lo && Has(j, DR_STAT_PACKED_LEADING)) return true;
  }
  if (!Has(i, DR_STAT_PACKED) && Has(i + 1, DR_STAT_PACKED)) {
    int32_t k = i + 2;
    while (k < hi && Has(k, DR_STAT_PACKED) && !Has(k, DR_STAT_PACKED_TRAILING)) ++k;
    if (k < hi && Has(k, DR_STAT_PACKED_TRAILING) && k - i <= 7) {
      bool inner = false;
      // The nested calls take k as hi, so their own forward scan finds no trailing column below it
      // and recursion stops at one level.
      for (int32_t j = i; j < k && !inner; ++j) inner = IsFieldEnd(j, i, k);
      if (!inner) return true;
    }
  }
  if (Has(i, DR_STAT_OVERPUNCH) && i > 0 && !Has(i - 1, DR_STAT_OVERPUNCH)) return true;
  if (Has(i, DR_STAT_OVERPUNCH) && Has(i + 1, DR_STAT_OVERPUNCH)) return true;
  if (Has(i, DR_STAT_OVERPUNCH) && !Has(i + 1, DR_STAT_NUMERIC)) return true;
  if (Has(i, DR_STAT_NUMERIC) && !Has(i + 1, DR_STAT_NUMERIC)) return true;
  const DrStatItem& a = Items[i];
  const DrStatItem& b = Items[i + 1];
  const double n = RecordCount;
  // With 100 records, a next column blank in 40 of them still splits here; 41 leaves it to the
  // tests below.
  if (!Has(i, DR_STAT_NUMERIC) && Has(i + 1, DR_STAT_NUMERIC) && RecordCount > 0 && b.BlankCount / n <= 0.4)
    return true;
  if (Has(i, DR_STAT_TEXT) != Has(i + 1, DR_STAT_TEXT)) return true;
  // The shares below divide by the record count.
  if (RecordCount == 0) return false;
  if (a.BlankCount > 0 && b.BlankCount < 0.95 * a.BlankCount && a.BlankCount / n > 0.8 &&
      a.BlankStartShare > 3 * a.ContinuationShare && a.BlankStartShare > 0.05)
    return true;
  // With 100 records, 20 zeros at i and 95 at i + 1 end the field.
  return a.ZeroCount / n <= 0.2 && b.ZeroCount / n >= 0.95;
}
