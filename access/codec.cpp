#include "access/codec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "access/field.h"
#include "access/picture.h"
#include "access/util.h"
#include "access/value.h"
#include "lbase/pow10.h"

bool DrIsDisplayUsage(uint16_t u) {
  return (u >= 1 && u <= 5) || u == 7 || u == 19 || u == 22;
}
bool DrIsBinaryUsage(uint16_t u) {
  return u == 6 || u == 9 || u == 12 || u == 13 || u == 14 || u == 16 || u == 17;
}
bool DrIsPackedUsage(uint16_t u) { return u == 11 || u == 15 || u == 21; }
bool DrHeldToPicture(uint16_t u) { return u == 6 || u == 12 || u == 17; }

namespace {

const unsigned char* Ebcdic() { return DrEbcdicToAsciiTable(); }

// Sign letters: '{' 'A'-'I' are +0..+9, '}' 'J'-'R' are -0..-9.
void LetterSigns(std::string& w, int& s) {
  for (char& c : w) {
    if (c == 0) break;
    if (c == '{') {
      c = '0';
      s = 1;
    } else if (c == '}') {
      c = '0';
      s = -1;
    } else if (c >= 'A' && c <= 'I') {
      c = static_cast<char>('1' + (c - 'A'));
      s = 1;
    } else if (c >= 'J' && c <= 'R') {
      c = static_cast<char>('1' + (c - 'J'));
      s = -1;
    }
  }
}

size_t TextLen(const std::string& w) {
  size_t n = w.find('\0');
  return n == std::string::npos ? w.size() : n;
}

// Removes every occurrence of the characters of set.
void RemoveAll(std::string& w, const char* set, size_t setLen) {
  std::string out;
  out.reserve(w.size());
  for (char c : w)
    if (std::memchr(set, c, setLen) == nullptr) out += c;
  w.swap(out);
}

// Numeric-edited text: fillers to '0', insertion characters out. A CR or DB
// in the data makes the number negative.
void CleanEdited(std::string& w, const DrFieldDescr& f, int& s) {
  for (size_t i = 0; i + 1 < w.size(); i++) {
    char a = static_cast<char>(w[i] & ~0x20), b = static_cast<char>(w[i + 1] & ~0x20);
    if ((a == 'C' && b == 'R') || (a == 'D' && b == 'B')) {
      s = -1;
      w.erase(i, 2);
      break;
    }
  }
  // Blanks are zero suppression, insertion blanks or an empty CR/DB: none
  // of them is a digit.
  for (char& c : w)
    if (c == '*') c = '0';
  RemoveAll(w, " ", 1);
  char grouping = f.DecimalPoint == '.' ? ',' : '.';
  const char set[3] = {'/', grouping, f.Currency};
  RemoveAll(w, set, 3);
}

// The number DrParseNumber reads: the magnitude (wrapping at 64 bits, as
// DrParseNumber does), the sign of the text, and whether the digits went
// beyond 64 bits on the way.
struct ParsedNumber {
  uint64_t magnitude = 0;
  int factor = 1;
  bool overflow = false;
};

ParsedNumber ParseNumberText(const char* p, const char** end = nullptr) {
  ParsedNumber n;
  while (*p == ' ' || *p == '\t') p++;
  for (; *p; p++) {
    if (*p == '-') {
      n.factor = -1;
    } else if (*p == '+') {
      n.factor = 1;
    } else if (*p >= '0' && *p <= '9') {
      uint64_t d = static_cast<uint64_t>(*p - '0');
      if (n.magnitude > (UINT64_MAX - d) / 10u) n.overflow = true;
      n.magnitude = n.magnitude * 10u + d;
    } else {
      break;
    }
  }
  if (end != nullptr) *end = p;
  return n;
}

// The value of a magnitude and a sign s (1 or -1) found elsewhere in the
// field, as a value holds it: from INT64_MIN to UINT64_MAX, a number above
// INT64_MAX with isUnsigned set. False for any other number: a long field
// can hold more, which would wrap into a wrong value.
bool SignedValue(const ParsedNumber& n, int s, uint64_t& r, bool& isUnsigned) {
  const bool negative = n.factor * s < 0 && n.magnitude != 0;
  if (n.overflow || (negative && n.magnitude > static_cast<uint64_t>(INT64_MAX) + 1u)) return false;
  r = negative ? 0 - n.magnitude : n.magnitude;
  isUnsigned = !negative && n.magnitude > static_cast<uint64_t>(INT64_MAX);
  return true;
}

bool ReadFieldNumber(const char* text, int s, uint64_t& r, bool& isUnsigned) {
  return SignedValue(ParseNumberText(text), s, r, isUnsigned);
}

// Where a display number's sign form puts its sign: nowhere, in the zone
// (or letter) of its first or last digit, or in a byte of its own before or
// after the digits.
enum class SignPlace { None, FirstDigit, LastDigit, Before, After };

SignPlace SignPlaceOf(const DrFieldDescr& f) {
  // RM's one-digit-per-byte numbers keep their sign in a byte of its own.
  const bool separate = f.Usage == DR_USAGE_COMP_RM;
  switch (f.Sign) {
    case 1:
    case 5:
      return separate ? SignPlace::Before : SignPlace::FirstDigit;
    case 3:
    case 6:
      return separate ? SignPlace::After : SignPlace::LastDigit;
    case 2:
      return SignPlace::Before;
    case 4:
      return SignPlace::After;
    default:
      return SignPlace::None;
  }
}

bool PlainDisplay(uint16_t u) { return u == 1 || u == 2 || u == 3 || u == 5; }

// The digit and sign of the byte at a digit's place that carries the sign:
// a plain digit (positive), a sign letter ('{' 'A'-'I' positive, '}' 'J'-'R'
// negative), an RM letter ('@'-'I' positive, 'J'-'S' negative) or a zoned
// digit (zone 4 positive, 5 or 7 negative), as the usage and sign form
// define them. False for any other byte.
bool SignedDigit(unsigned char b, const DrFieldDescr& f, bool ebcdicSigns, unsigned& d, int& s) {
  d = b - static_cast<unsigned>('0');
  if (d <= 9) return true;
  const uint16_t u = f.Usage;
  const bool zoneForm = f.Sign == 1 || f.Sign == 3;
  // EBCDIC zones C and D arrive translated into sign letters.
  const bool letters = !zoneForm || u == DR_USAGE_DISPLAY_ACU || (ebcdicSigns && PlainDisplay(u));
  if (letters) {
    if (b == '{' || b == '}') {
      d = 0;
      s = b == '{' ? 1 : -1;
      return true;
    }
    if (b >= 'A' && b <= 'R') {
      d = b <= 'I' ? b - 'A' + 1u : b - 'J' + 1u;
      s = b <= 'I' ? 1 : -1;
      return true;
    }
  }
  if (u == DR_USAGE_DISPLAY_RM) {
    if (b < '@' || b > 'S') return false;
    d = b <= 'I' ? b - '@' : b - 'J';
    s = b <= 'I' ? 1 : -1;
    return true;
  }
  if (!zoneForm || (ebcdicSigns && PlainDisplay(u))) return false;
  const unsigned hi = b >> 4, lo = b & 0x0Fu;
  if (lo > 9 || (hi != 0x4 && hi != 0x5 && hi != 0x7)) return false;
  d = lo;
  s = hi == 0x4 ? 1 : -1;
  return true;
}

// A display number (not numeric edited) read by its sign form: blanks in
// front, then digits up to the field's end, the sign only where the form
// puts it (a '+' or '-' in the byte before or after the digits, or the zone
// or letter of the first or last digit). A field of blanks and NULs only is
// 0. Any other byte (a letter or sign where the form puts none, a point, a
// TAB, a NUL or a blank after the digits), or a sign byte with no digit,
// makes it no number: reading past it would drop or misread digits. w
// holds the field's bytes in ASCII (RM's one-digit-per-byte numbers as
// digits and '+' or '-').
bool ReadDisplayNumber(const std::string& w, const DrFieldDescr& f, bool ebcdicSigns, uint64_t& r,
                       bool& isUnsigned) {
  bool empty = true;
  for (char c : w)
    if (c != ' ' && c != 0) {
      empty = false;
      break;
    }
  if (empty) {
    r = 0;
    isUnsigned = false;
    return true;
  }
  const SignPlace place = SignPlaceOf(f);
  ParsedNumber n;
  size_t i = 0, end = w.size();
  bool blanksAhead = true;
  if (place == SignPlace::Before && w[0] != ' ') {
    if (w[0] != '+' && w[0] != '-') return false;
    n.factor = w[0] == '-' ? -1 : 1;
    i = 1;
    blanksAhead = false;
  } else if (place == SignPlace::After) {
    const char c = w[end - 1];
    if (c != '+' && c != '-') return false;
    n.factor = c == '-' ? -1 : 1;
    --end;
  }
  // Only blanks stand for leading zeros: a TAB or another control byte is
  // text, no digit.
  if (blanksAhead)
    while (i < end && w[i] == ' ') ++i;
  // A sign byte of its own with no digit beside it is no number.
  if (i == end) return false;
  const size_t signAt = place == SignPlace::FirstDigit ? 0 : place == SignPlace::LastDigit ? w.size() - 1 : SIZE_MAX;
  for (; i < end; ++i) {
    const unsigned char b = static_cast<unsigned char>(w[i]);
    unsigned d = b - static_cast<unsigned>('0');
    if (d > 9 && (i != signAt || !SignedDigit(b, f, ebcdicSigns, d, n.factor))) return false;
    if (n.magnitude > (UINT64_MAX - d) / 10u) n.overflow = true;
    n.magnitude = n.magnitude * 10u + d;
  }
  return SignedValue(n, 1, r, isUnsigned);
}

struct IntResult {
  int64_t value = 0;
  bool available = true;
  bool isUnsigned = false;  // value holds the bits of a number above INT64_MAX
};

// Trailing P positions: the stored digits times ten for each. A product
// that no value can hold is no number, never a wrapped one.
void ScaleUp(IntResult& res, int32_t times) {
  if (!res.available || times <= 0 || res.value == 0) return;
  const bool negative = !res.isUnsigned && res.value < 0;
  ParsedNumber n;
  n.magnitude = negative ? 0 - static_cast<uint64_t>(res.value) : static_cast<uint64_t>(res.value);
  n.factor = negative ? -1 : 1;
  for (int32_t i = 0; i < times && !n.overflow; i++) {
    if (n.magnitude > UINT64_MAX / 10u) n.overflow = true;
    n.magnitude *= 10u;
  }
  uint64_t r = 0;
  res.available = SignedValue(n, 1, r, res.isUnsigned);
  res.value = res.available ? static_cast<int64_t>(r) : 0;
}

// Eight ASCII digits as their number; false when a byte is no digit. Read
// as one word, which takes a few instructions instead of eight steps.
bool EightDigits(const unsigned char* p, uint64_t& v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t x;
  std::memcpy(&x, p, 8);
  // A digit byte has the high nibble 3, and adding 6 to it keeps it there.
  if (((x & 0xF0F0F0F0F0F0F0F0ULL) | (((x + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) !=
      0x3333333333333333ULL)
    return false;
  // The first byte is the lowest: pairs, then fours, then the eight.
  x -= 0x3030303030303030ULL;
  x = x * 10 + (x >> 8);
  const uint64_t mask = 0x000000FF000000FFULL;
  const uint64_t mul1 = 0x000F424000000064ULL;  // 100 + (1000000 << 32)
  const uint64_t mul2 = 0x0000271000000001ULL;  // 1 + (10000 << 32)
  v = (((x & mask) * mul1) + (((x >> 16) & mask) * mul2)) >> 32;
  return true;
#else
  uint64_t r = 0;
  for (int i = 0; i < 8; i++) {
    unsigned d = p[i] - static_cast<unsigned>('0');
    if (d > 9) return false;
    r = r * 10 + d;
  }
  v = r;
  return true;
#endif
}

// The common display forms read straight from the bytes: ASCII digits after
// optional blanks, unsigned or with the sign in the zone of a digit (4 for
// plus; 5 or 7 for minus). False when a byte falls outside that form: the
// general reading then decides, so the two never differ.
bool PlainDisplayNumber(const unsigned char* bytes, int32_t length, const DrFieldDescr& f, IntResult& res) {
  const uint16_t u = f.Usage;
  if (!(u == 1 || u == 2 || u == 3 || u == 5) || !(f.Sign == 0 || f.Sign == 1 || f.Sign == 3))
    return false;
  // A zone is a sign only in the digit that carries it.
  const int32_t signAt = f.Sign == 1 ? 0 : f.Sign == 3 ? length - 1 : -1;
  // 19 digits always fit in 64 bits: only longer fields need the check.
  const bool wide = length > 19;
  ParsedNumber n;
  int s = 1;
  int32_t i = 0;
  while (i < length && bytes[i] == ' ') ++i;
  while (i < length) {
    uint64_t eight = 0;
    if (!wide && length - i >= 8 && EightDigits(bytes + i, eight)) {
      n.magnitude = n.magnitude * 100000000u + eight;
      i += 8;
      continue;
    }
    const unsigned b = bytes[i];
    unsigned d = b - '0';
    if (d > 9) {
      const unsigned hi = b >> 4, lo = b & 0x0Fu;
      if (i != signAt || lo > 9 || (hi != 0x4 && hi != 0x5 && hi != 0x7)) return false;
      d = lo;
      s = hi == 0x4 ? 1 : -1;
    }
    ++i;
    if (wide && n.magnitude > (UINT64_MAX - d) / 10u) n.overflow = true;
    n.magnitude = n.magnitude * 10u + d;
  }
  res.available = true;
  // 18 digits are always a signed 64-bit number.
  if (length <= 18) {
    res.value = static_cast<int64_t>(s < 0 ? 0 - n.magnitude : n.magnitude);
    res.isUnsigned = false;
    return true;
  }
  uint64_t r = 0;
  if (!SignedValue(n, s, r, res.isUnsigned)) return false;
  res.value = static_cast<int64_t>(r);
  return true;
}

IntResult NoNumber() {
  IntResult res;
  res.available = false;
  return res;
}

// Binary bytes of more than eight: the bytes above the low eight only
// repeat the sign (zeros, or ones for a negative number) in a number a
// value holds, and a negative one keeps its sign bit in the low eight.
// Positive numbers can go beyond INT64_MAX.
IntResult WideBinaryNumber(const unsigned char* src, int32_t length, bool littleEndian, bool isSigned) {
  auto byte = [&](int32_t i) { return src[littleEndian ? length - 1 - i : i]; };  // most significant first
  const int32_t high = length - 8;
  const bool negative = isSigned && (byte(0) & 0x80) != 0;
  for (int32_t i = 0; i < high; i++)
    if (byte(i) != (negative ? 0xFF : 0x00)) return NoNumber();
  if (negative && (byte(high) & 0x80) == 0) return NoNumber();
  uint64_t r = 0;
  for (int32_t i = high; i < length; i++) r = (r << 8) | byte(i);
  IntResult res;
  res.isUnsigned = !negative && r > static_cast<uint64_t>(INT64_MAX);
  res.value = static_cast<int64_t>(r);
  return res;
}

// A COMP or BINARY number with more digits than its PICTURE gives it
// (PicDigits, 1 to 19 when set) is no value of the field (the bytes of
// another record type, say), whatever its sign.
bool BeyondPicture(uint64_t magnitude, const DrFieldDescr& f) {
  return f.PicDigits != 0 && magnitude >= VogPow10.v[f.PicDigits];
}

// Binary bytes, big-endian (little-endian for usage 13), of any length.
IntResult BinaryNumber(const unsigned char* src, int32_t length, const DrFieldDescr& f) {
  const uint16_t u = f.Usage;
  bool isSigned = f.Sign != 0 && u != 14 && u != 16;
  if (length > 8) {
    IntResult wide = WideBinaryNumber(src, length, u == 13, isSigned);
    const bool negative = !wide.isUnsigned && wide.value < 0;
    const uint64_t bits = static_cast<uint64_t>(wide.value);
    return wide.available && BeyondPicture(negative ? 0 - bits : bits, f) ? NoNumber() : wide;
  }
  IntResult res;
  uint64_t r = 0;
  if (u == 13) {
    for (int32_t i = length - 1; i >= 0; i--) r = (r << 8) | src[i];
  } else if (length == 4) {
    r = DrGetUInt32BE(src);  // the usual sizes in one load each
  } else if (length == 2) {
    r = DrGetUInt16BE(src);
  } else if (length == 8) {
    r = static_cast<uint64_t>(DrGetUInt32BE(src)) << 32 | DrGetUInt32BE(src + 4);
  } else {
    for (int32_t i = 0; i < length; i++) r = (r << 8) | src[i];
  }
  // A negative signed number fills the bytes above its own with ones.
  const bool negative = isSigned && length > 0 && (r >> (8 * length - 1)) != 0;
  if (negative && length < 8) r |= ~0ULL << (8 * length);
  if (BeyondPicture(negative ? 0 - r : r, f)) return NoNumber();
  // Eight unsigned bytes can go beyond INT64_MAX: the value says so rather
  // than turning negative.
  res.isUnsigned = !isSigned && r > static_cast<uint64_t>(INT64_MAX);
  res.value = static_cast<int64_t>(r);
  return res;
}

// Packed decimal bytes, of any length.
IntResult PackedNumber(const unsigned char* src, int32_t length, const DrFieldDescr& f) {
  IntResult res;
  const uint16_t u = f.Usage;
  // Digit nibbles, and for 11 and 21 one sign nibble (the first one for a
  // leading sign, else the last): anything else is no packed number (read
  // past, the bad nibbles would give a plausible wrong value).
  ParsedNumber n;
  int32_t nibbles = 2 * length;
  bool leading = f.Sign == 1 || f.Sign == 2 || f.Sign == 5;
  int32_t signAt = u == 15 ? -1 : (leading ? 0 : nibbles - 1);
  auto nibble = [&](int32_t k, unsigned nib) {
    if (k == signAt) {
      if (nib == 0xD)
        n.factor = -1;
      else if (nib <= 9 || (u == 11 && nib != 0xC && nib != 0xF))
        n.overflow = true;  // no sign code
    } else if (nib <= 9) {
      if (nibbles > 19 && n.magnitude > (UINT64_MAX - nib) / 10u) n.overflow = true;
      n.magnitude = n.magnitude * 10u + nib;
    } else {
      n.overflow = true;  // no digit
    }
  };
  for (int32_t i = 0; i < length; i++) {
    nibble(2 * i, src[i] >> 4);
    nibble(2 * i + 1, src[i] & 0x0Fu);
  }
  // Up to nine bytes hold no more than 18 digits: a signed 64-bit number.
  if (length <= 9 && !n.overflow) {
    res.value = static_cast<int64_t>(n.factor < 0 ? 0 - n.magnitude : n.magnitude);
    return res;
  }
  uint64_t r = 0;
  res.available = SignedValue(n, 1, r, res.isUnsigned);
  res.value = res.available ? static_cast<int64_t>(r) : 0;
  return res;
}

// The forms read where the bytes stand, with no copy: ASCII display digits
// in the common forms, binary and packed numbers (bytes already in ASCII
// order). False when the field needs the general reading of its text.
bool ReadInPlace(const unsigned char* bytes, int32_t length, const DrFieldDescr& f, IntResult& res) {
  switch (f.Usage) {
    case DR_USAGE_CHAR:
    case DR_USAGE_DISPLAY:
    case DR_USAGE_DISPLAY_MF:
    case DR_USAGE_DISPLAY_FSC:
      if (!PlainDisplayNumber(bytes, length, f, res)) return false;
      break;
    case DR_USAGE_COMP:
    case DR_USAGE_COMP1_RM:
    case DR_USAGE_COMP4:
    case DR_USAGE_COMP5:
    case DR_USAGE_COMP6:
    case DR_USAGE_COMPX:
    case DR_USAGE_BINARY_MSB:
      res = BinaryNumber(bytes, length, f);
      break;
    case DR_USAGE_COMP3:
    case DR_USAGE_COMP6_RM:
    case DR_USAGE_COMP3_ACU:
      res = PackedNumber(bytes, length, f);
      break;
    default:
      return false;
  }
  if (f.PScaling > 0) ScaleUp(res, f.PScaling);
  return true;
}

// What may stand at an insertion position besides its own character and a
// blank: the check-protection asterisk or the floating symbol, when the
// asterisks or the floating string reach it (only insertions between).
bool ReplacesInsertion(char c, size_t i, const char* role, const char* symbol, char currency) {
  while (i > 0 && role[i - 1] == DR_EDIT_INSERT) --i;
  if (i == 0) return false;
  switch (role[i - 1]) {
    case DR_EDIT_DIGIT:
      return c == '*' && symbol[i - 1] == '*';
    case DR_EDIT_FLOAT_MONEY:
      return c == currency;
    case DR_EDIT_FLOAT_SIGN:
      // A floating - writes a minus or nothing, never a plus.
      return c == '-' || (c == '+' && symbol[i - 1] == '+');
    default:
      return false;
  }
}

// Zero in a PICTURE whose digit positions all protect with '*': every byte
// an asterisk (sign, CR or DB, currency and insertion positions too) but
// the point.
bool ProtectedZero(const std::string& w, const char* role, const char* symbol) {
  for (size_t i = 0; i < w.size(); i++) {
    if (role[i] == DR_EDIT_POINT) {
      if (w[i] != symbol[i]) return false;
    } else if (w[i] != '*' || ((role[i] == DR_EDIT_DIGIT || role[i] == DR_EDIT_FLOAT_SIGN ||
                                role[i] == DR_EDIT_FLOAT_MONEY) && symbol[i] != '*')) {
      return false;
    }
  }
  return true;
}

bool AllBlank(const std::string& w) { return w.find_first_not_of(' ') == std::string::npos; }

// Whether a PICTURE protects its digit positions with '*': its zero is
// asterisks, not blanks.
bool ProtectsWithAsterisks(size_t size, const char* role, const char* symbol) {
  for (size_t i = 0; i < size; i++)
    if (role[i] == DR_EDIT_DIGIT && symbol[i] == '*') return true;
  return false;
}

// A numeric-edited text read by the layout of its PICTURE: the digit
// positions give the digits (blanks, '*' and the floating symbol in a Z,
// '*' or floating position before the first digit stand for leading zeros;
// a 9 position always holds a digit; all blank is zero), a sign
// position or a floating sign symbol the sign, CR or DB a negative number.
// The leftmost symbol of a floating string holds the sign or the currency
// sign only (+++9 holds three digits), never a digit. An insertion
// position holds its character, a blank, or the asterisk or floating
// symbol that may take its place; the point holds the point. So the 0 of
// 9990 is no digit, and 12345 in 99/99 is no number. Anything else, or a
// digit position without a digit after the first digit, is no number.
// A field holds one sign at most; a - symbol writes a minus or a blank,
// a + symbol a plus or a minus (blank only in a field of blanks). A
// PICTURE whose zero is blanks writes its point only beside a digit.
IntResult EditedNumber(const std::string& w, const DrFieldDescr& f) {
  const char* role = f.EditLayout.CStr();
  const char* symbol = role + w.size();
  ParsedNumber n;
  bool digits = false;
  bool floating = false;  // the floating string has begun
  bool signed_ = false;   // a sign was written
  bool point = false;     // the point was written
  for (size_t i = 0; i < w.size(); i++) {
    const char c = w[i];
    switch (role[i]) {
      case DR_EDIT_DIGIT:
      case DR_EDIT_FLOAT_SIGN:
      case DR_EDIT_FLOAT_MONEY:
        if (role[i] != DR_EDIT_DIGIT && !floating) {
          floating = true;
          if (c >= '0' && c <= '9') return NoNumber();
        }
        if (c >= '0' && c <= '9') {
          const unsigned d = static_cast<unsigned>(c - '0');
          if (n.magnitude > (UINT64_MAX - d) / 10u) n.overflow = true;
          n.magnitude = n.magnitude * 10u + d;
          digits = true;
        } else if (digits) {
          return NoNumber();
        } else if (symbol[i] == '9') {
          // A 9 always shows a digit: only a field of blanks (BLANK WHEN
          // ZERO) has none there.
          return AllBlank(w) ? IntResult() : NoNumber();
        } else if (role[i] == DR_EDIT_FLOAT_SIGN && (c == '+' || c == '-')) {
          if (signed_ || (c == '+' && symbol[i] == '-')) return NoNumber();
          signed_ = true;
          n.factor = c == '-' ? -1 : 1;
        } else if (c != ' ' && c != '*' && !(role[i] == DR_EDIT_FLOAT_MONEY && c == f.Currency)) {
          return NoNumber();
        }
        break;
      case DR_EDIT_SIGN:
        if (c == '-' || (c == '+' && symbol[i] == '+')) {
          if (signed_) return NoNumber();
          signed_ = true;
          n.factor = c == '-' ? -1 : 1;
        } else if (c == ' ') {
          // A + position always shows the sign; only a field of blanks
          // (zero) has none there.
          if (symbol[i] == '+') return AllBlank(w) ? IntResult() : NoNumber();
        } else {
          return c == '*' && ProtectedZero(w, role, symbol) ? IntResult() : NoNumber();
        }
        break;
      case DR_EDIT_CREDIT:
        if (c == '*') return ProtectedZero(w, role, symbol) ? IntResult() : NoNumber();
        if (c != ' ') {
          const char a = static_cast<char>(c & ~0x20);
          const char b = i + 1 < w.size() ? static_cast<char>(w[i + 1] & ~0x20) : 0;
          if (!((a == 'C' && b == 'R') || (a == 'D' && b == 'B'))) return NoNumber();
          n.factor = -1;
        } else if (i + 1 < w.size() && w[i + 1] != ' ') {
          return NoNumber();
        }
        i++;
        break;
      case DR_EDIT_POINT:
        // Zero suppressed in every digit position blanks the point too.
        if (c != symbol[i]) return c == ' ' && AllBlank(w) ? IntResult() : NoNumber();
        point = true;
        break;
      case DR_EDIT_INSERT:
        if (c == symbol[i] || c == ' ') break;
        // Asterisks and the floating symbol stand left of the first digit;
        // in protected zero a fixed currency sign is an asterisk too.
        if (digits || !ReplacesInsertion(c, i, role, symbol, f.Currency))
          return c == '*' && ProtectedZero(w, role, symbol) ? IntResult() : NoNumber();
        if (c == '+' || c == '-') {
          if (signed_) return NoNumber();
          signed_ = true;
          n.factor = c == '-' ? -1 : 1;
        }
        break;
      default:
        break;
    }
  }
  if (point && !digits && !ProtectsWithAsterisks(w.size(), role, symbol)) return NoNumber();
  IntResult res;
  uint64_t r = 0;
  res.available = SignedValue(n, 1, r, res.isUnsigned);
  res.value = res.available ? static_cast<int64_t>(r) : 0;
  ScaleUp(res, f.PScaling);
  return res;
}

// The integer of a field's bytes. translate: EBCDIC bytes still to be
// translated; ebcdicSigns: the bytes came from EBCDIC data (zones read as
// sign letters).
IntResult DecodeIntegerCore(const unsigned char* bytes, int32_t length, const DrFieldDescr& f,
                            bool translate, bool ebcdicSigns) {
  IntResult res;
  uint16_t u = f.Usage;
  if (length < 0) length = 0;
  if (!translate && !ebcdicSigns && ReadInPlace(bytes, length, f, res)) return res;
  if (DrIsBinaryUsage(u) || DrIsPackedUsage(u)) {
    // Binary and packed bytes to be translated are translated first.
    std::string translated(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    if (translate)
      for (char& c : translated) c = static_cast<char>(Ebcdic()[static_cast<unsigned char>(c)]);
    ReadInPlace(reinterpret_cast<const unsigned char*>(translated.data()), length, f, res);
    return res;
  }
  if (!DrIsDisplayUsage(u)) return NoNumber();
  // Display text is rewritten on the way (signs, edits): it gets a copy.
  std::string w(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  if (translate)
    for (char& c : w) c = static_cast<char>(Ebcdic()[static_cast<unsigned char>(c)]);
  if (u == DR_USAGE_NUM_EDITED && f.EditLayout.Len() == 2 * static_cast<int64_t>(length)) return EditedNumber(w, f);
  uint64_t r = 0;
  if (u == 19) {
    // Edited text without the layout of its PICTURE keeps its lenient
    // reading: the number ends at the first character that is none of its
    // own.
    int s = 1;
    if (f.Sign == 5 || f.Sign == 6) LetterSigns(w, s);
    CleanEdited(w, f, s);
    if (f.Sign == 1 || f.Sign == 3) {
      for (char& c : w) {
        if (c == 0) break;
        unsigned char b = static_cast<unsigned char>(c);
        unsigned hi = b >> 4, lo = b & 0x0F;
        if (hi == 0x4 || hi == 0x5 || hi == 0x7) {
          c = static_cast<char>('0' + lo);
          s = hi == 0x4 ? 1 : -1;
        }
      }
    }
    for (char& c : w) {
      if (c == '+') {
        c = ' ';
        s = 1;
      } else if (c == '-') {
        c = ' ';
        s = -1;
      }
    }
    std::string text = w.substr(0, TextLen(w));
    if (!ReadFieldNumber(text.c_str(), s, r, res.isUnsigned)) {
      res.available = false;
      return res;
    }
  } else {
    if (u == DR_USAGE_COMP_RM)
      // One digit per byte (0x00-0x09), the sign a byte 0x0B ('+') or 0x0D ('-').
      for (char& c : w) {
        signed char sc = static_cast<signed char>(c);
        c = static_cast<char>(sc <= 10 ? sc + 0x30 : sc + 0x20);
      }
    if (!ReadDisplayNumber(w, f, ebcdicSigns, r, res.isUnsigned)) {
      res.available = false;
      return res;
    }
  }
  res.value = static_cast<int64_t>(r);
  ScaleUp(res, f.PScaling);
  return res;
}

double ScaledToDouble(int64_t v, int32_t scale) { return DrFixedToDouble(v, scale); }

// Stores an integer result into the field's value, whatever its kind.
void StoreNumber(DrFieldDescr& f, const IntResult& r) {
  DrDataValue* v = f.Value;
  v->SetAvailable(r.available ? 1 : 0);
  switch (v->GetKind()) {
    case DR_KIND_INT:
      static_cast<DrIntValue*>(v)->Int = r.value;
      static_cast<DrIntValue*>(v)->Unsigned = r.isUnsigned;
      break;
    case DR_KIND_FIXED:
      static_cast<DrFixedValue*>(v)->Mantissa = r.value;
      static_cast<DrFixedValue*>(v)->Unsigned = r.isUnsigned;
      break;
    case DR_KIND_FLOAT:
      // A float from a display, binary or packed field: the digits weighted
      // by the field's decimals.
      static_cast<DrFloatValue*>(v)->Real =
          r.isUnsigned ? static_cast<double>(static_cast<uint64_t>(r.value)) * std::pow(10.0, -f.Scale)
                       : ScaledToDouble(r.value, f.Scale);
      break;
    default:
      break;
  }
}

void StoreReal(DrFieldDescr& f, double x) {
  DrDataValue* v = f.Value;
  if (v->GetKind() == DR_KIND_FLOAT) {
    static_cast<DrFloatValue*>(v)->Real = x;
  } else if (v->GetKind() == DR_KIND_FIXED) {
    auto* fv = static_cast<DrFixedValue*>(v);
    double m = x;
    for (int32_t i = 0; i < fv->Scale; i++) m *= 10.0;
    if (std::isfinite(m) && std::fabs(m) < 9.2e18)
      fv->Mantissa = static_cast<int64_t>(m);
    else
      v->SetAvailable(0);
  }
}

}  // namespace

// ---- decoding ----

int64_t DrDecodeInteger(const unsigned char* bytes, DrFieldDescr& field) {
  IntResult r = DecodeIntegerCore(bytes, field.Length, field, field.Alphabet == 2, field.Alphabet == 2);
  field.Value->SetAvailable(r.available ? 1 : 0);
  if (field.Value->GetKind() == DR_KIND_INT) {
    static_cast<DrIntValue*>(field.Value)->Int = r.value;
    static_cast<DrIntValue*>(field.Value)->Unsigned = r.isUnsigned;
  }
  return r.value;
}

bool DrDecodeIntegerInPlace(const unsigned char* bytes, const DrFieldDescr& field, int64_t& value,
                            bool& isUnsigned) {
  IntResult r;
  if (field.Alphabet == 2 || !ReadInPlace(bytes, field.Length < 0 ? 0 : field.Length, field, r) ||
      !r.available)
    return false;
  value = r.value;
  isUnsigned = r.isUnsigned;
  return true;
}

namespace {

// Where a text's characters end: after its last byte that is neither a NUL
// nor a blank of its alphabet. NULs after it only pad the text.
size_t TextEnd(const unsigned char* bytes, size_t n, unsigned char blank) {
  while (n > 0 && (bytes[n - 1] == 0 || bytes[n - 1] == blank)) --n;
  return n;
}

}  // namespace

bool DrTextHoldsNul(const unsigned char* bytes, int32_t length, char alphabet) {
  // The EBCDIC translation makes a NUL of 00 and a blank of 40 only.
  if (length <= 0 || std::memchr(bytes, 0, static_cast<size_t>(length)) == nullptr) return false;
  const size_t end = TextEnd(bytes, static_cast<size_t>(length), alphabet == 2 ? 0x40 : ' ');
  return std::memchr(bytes, 0, end) != nullptr;
}

unsigned DrDecodeCharacters(const unsigned char* bytes, int32_t length, char alphabet, char* out) {
  if (length <= 0) return 0;
  const size_t n = static_cast<size_t>(length);
  if (alphabet == 2) {
    const unsigned char* table = Ebcdic();
    for (size_t i = 0; i < n; i++) out[i] = static_cast<char>(table[bytes[i]]);
    // Low-values show as in ASCII text: the byte is replaced after the
    // translation (most texts have none).
    char* z = static_cast<char*>(std::memchr(out, 0, n));
    if (z == nullptr) return 0;
    unsigned met = 0;
    const size_t end = TextEnd(reinterpret_cast<const unsigned char*>(out), n, ' ');
    for (; z != nullptr; z = static_cast<char*>(std::memchr(z, 0, static_cast<size_t>(out + n - z)))) {
      const bool inside = static_cast<size_t>(z - out) < end;
      *z = inside ? static_cast<char>(0xB0) : ' ';
      if (inside) met = DR_TEXT_NUL;
    }
    return met;
  }
  // ASCII text is copied a word at a time, and one test per word sees both
  // rare cases, a NUL and a byte above 127 (this runs for every text field
  // of every record). seen gets a word's high bits and the high bit of each
  // of its NUL bytes (and may of a byte after one, which the exact pass
  // below tells apart).
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  uint64_t seen = 0;
  if (n >= 8) {
    uint64_t v;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::memcpy(&v, bytes + i, 8);
      std::memcpy(out + i, &v, 8);
      seen |= v | ((v - kOnes) & ~v);
    }
    if (i < n) {  // the last word again, overlapping
      std::memcpy(&v, bytes + n - 8, 8);
      std::memcpy(out + n - 8, &v, 8);
      seen |= v | ((v - kOnes) & ~v);
    }
  } else {
    for (size_t i = 0; i < n; i++) {
      out[i] = static_cast<char>(bytes[i]);
      seen |= bytes[i] == 0 ? 0x80 : bytes[i];
    }
  }
  if ((seen & kHighs) == 0) return 0;
  unsigned met = 0;
  const size_t end = TextEnd(bytes, n, ' ');
  for (size_t i = 0; i < n; i++) {
    if (bytes[i] == 0) {
      out[i] = i < end ? static_cast<char>(0xB0) : ' ';
      if (i < end) met |= DR_TEXT_NUL;
    }
    if (bytes[i] > 127) met |= DR_TEXT_HIGH_BYTES;
  }
  return met;
}

void DrDecodeDecimal(const unsigned char* bytes, DrFieldDescr& field) {
  uint16_t u = field.Usage;
  int32_t len = field.Length < 0 ? 0 : field.Length;
  bool ebcdic = field.Alphabet == 2;
  // Binary, packed and display fields are read where they stand; numeric
  // edited text, whose point is written, is read from a copy. A display
  // number has no written point: one there is no digit.
  if (!ebcdic && (DrIsBinaryUsage(u) || DrIsPackedUsage(u) || (DrIsDisplayUsage(u) && u != 19))) {
    StoreNumber(field, DecodeIntegerCore(bytes, len, field, false, false));
    return;
  }
  std::string w(reinterpret_cast<const char*>(bytes), static_cast<size_t>(len));
  if (ebcdic)
    for (char& c : w) c = static_cast<char>(Ebcdic()[static_cast<unsigned char>(c)]);

  if (DrIsDisplayUsage(u)) {
    if (u == DR_USAGE_NUM_EDITED && field.EditLayout.Len() == 2 * static_cast<int64_t>(len)) {
      // Read by the layout of its PICTURE, point and all.
      StoreNumber(field, DecodeIntegerCore(bytes, len, field, ebcdic, ebcdic));
      return;
    }
    if (u == 19) {
      int ignored = 1;
      std::string keep = w;
      CleanEdited(w, field, ignored);
      // CleanEdited dropped a CR/DB: put the sign back where the integer
      // decoder finds it.
      if (ignored < 0) w += '-';
      if (field.DecimalPoint == ',')
        for (char& c : w)
          if (c == ',') c = '.';
      size_t dot = w.find('.');
      if (dot != std::string::npos) w.erase(dot, 1);
    }
    IntResult r = DecodeIntegerCore(reinterpret_cast<const unsigned char*>(w.data()),
                                    static_cast<int32_t>(w.size()), field, false, ebcdic);
    StoreNumber(field, r);
  } else if (DrIsBinaryUsage(u) || DrIsPackedUsage(u)) {
    // A field too long for 64 bits comes back not available.
    StoreNumber(field, DecodeIntegerCore(bytes, len, field, ebcdic, ebcdic));
  } else if (u == 8) {
    if (len != 4) {
      field.Value->SetAvailable(0);
      return;
    }
    float x;
    std::memcpy(&x, w.data(), 4);
    StoreReal(field, static_cast<double>(x));
  } else if (u == 10) {
    if (len != 8) {
      field.Value->SetAvailable(0);
      return;
    }
    double x;
    std::memcpy(&x, w.data(), 8);
    StoreReal(field, x);
  } else if (u == 20) {
    std::string t = w.substr(0, TextLen(w));
    if (field.PScaling >= 0) {
      size_t p = static_cast<size_t>(field.PScaling);
      if (p > t.size()) p = t.size();
      t = t.substr(0, p) + "." + t.substr(p);
    }
    RemoveAll(t, " ", 1);
    StoreReal(field, std::strtod(t.c_str(), nullptr));
  } else {
    field.Value->SetAvailable(0);
  }
}

VString DrDecodeBits(const unsigned char* bytes, int32_t length, int32_t bitOffset,
                     int32_t bitCount) {
  if (length <= 0 || bitOffset < 0) return VString();
  int64_t total = static_cast<int64_t>(length) * 8;
  int64_t from = bitOffset;
  int64_t to = bitCount < 0 ? total : from + bitCount;
  if (to > total) to = total;
  if (to - from > VSTRING_MAX_LEN) to = from + VSTRING_MAX_LEN;
  if (from >= to) return VString();
  std::string out;
  out.reserve(static_cast<size_t>(to - from));
  for (int64_t i = from; i < to; i++) {
    unsigned char b = bytes[i / 8];
    out += (b & (0x80 >> (i % 8))) ? '1' : '0';
  }
  return VString(out.c_str(), static_cast<int>(out.size()));
}

int64_t DrParseNumber(const char* text) {
  if (text == nullptr || std::strlen(text) > static_cast<size_t>(DrMaxNumberText)) return 0;
  ParsedNumber n = ParseNumberText(text);
  return static_cast<int64_t>(n.magnitude * static_cast<uint64_t>(static_cast<int64_t>(n.factor)));
}

void DrIntToDigits(int64_t number, VString& digits, int& sign) {
  sign = number < 0 ? -1 : 1;
  char out[24];
  int n = DrMagnitudeDigits(number, out);
  digits = VString(out, n);
}

// ---- DrFieldDescr::DecodeValue ----

namespace {

// A text value from the first `held` of the field's bytes (all of them, or
// those a record that ends inside the field holds): character data, a hex
// dump (usage 0) or bits (BIT), blank up to the field's length.
void DecodeText(DrFieldDescr& f, const unsigned char* bytes, int32_t held) {
  DrStringValue* value = static_cast<DrStringValue*>(f.Value);
  value->Available = 1;
  if (f.Usage == 0 || f.Usage == 18) {
    // Generated texts are ASCII already: only character data is translated.
    VString t = f.Usage == 0 ? DrHexDump(bytes, held) : DrDecodeBits(bytes, held, f.BitOffset, f.BitCount());
    if (t.Len() < f.Length && f.Length <= VSTRING_MAX_LEN) {
      std::string pad(static_cast<size_t>(f.Length - t.Len()), ' ');
      t += VString(pad.c_str());
    }
    value->Text = std::move(t);
    return;
  }
  // Character data: one copy into a scratch buffer that is kept from field
  // to field, then the value's text (this runs for every text field of
  // every record).
  static thread_local std::string scratch;
  const int32_t n = f.Length > VSTRING_MAX_LEN ? VSTRING_MAX_LEN : f.Length;
  const int32_t m = held < n ? held : n;
  scratch.resize(static_cast<size_t>(n));
  DrDecodeCharacters(bytes, m, f.Alphabet, &scratch[0]);
  if (m < n) std::memset(&scratch[static_cast<size_t>(m)], ' ', static_cast<size_t>(n - m));
  // The value keeps its buffer from record to record.
  value->Text.Assign(scratch.data(), n);
}

}  // namespace

DrStatus DrFieldDescr::DecodeValue(const unsigned char* record, int32_t recordLength, VString& err) {
  err = VString();
  if (Offset < 0 || Length < 0 || recordLength < 0 || Offset > recordLength ||
      (record == nullptr && Length > 0)) {
    Decoded = 0;
    return DR_FIELD_BEYOND;
  }
  const unsigned char* bytes = record + Offset;
  const uint8_t kind = Value->GetKind();
  if (static_cast<int64_t>(Offset) + Length > static_cast<int64_t>(recordLength)) {
    // A record of varying length that ends inside the field: text keeps
    // the bytes the record holds, the rest blank; a number or a date cut
    // short is no value. A field wholly beyond the record is none of it.
    const int32_t held = recordLength - Offset;
    if (held == 0 || (kind != DR_KIND_STRING && kind != DR_KIND_INT && kind != DR_KIND_FIXED &&
                      kind != DR_KIND_FLOAT)) {
      Decoded = 0;
      return DR_FIELD_BEYOND;
    }
    if (kind == DR_KIND_STRING && DatePicture == nullptr)
      DecodeText(*this, bytes, held);
    else
      Value->SetAvailable(0);
    Decoded = 1;
    return DR_OK;
  }
  switch (kind) {
    case DR_KIND_UNKNOWN:
      static_cast<DrUnknownValue*>(Value)->SetBytes(bytes, Length);
      break;
    case DR_KIND_INT:
      DrDecodeInteger(bytes, *this);
      Decoded = 1;
      break;
    case DR_KIND_FIXED:
    case DR_KIND_FLOAT:
      // Floating-point bytes leave the mark as it is: a field cut short in
      // the record before must not stay unavailable.
      Value->Available = 1;
      DrDecodeDecimal(bytes, *this);
      Decoded = 1;
      break;
    case DR_KIND_STRING:
      DecodeText(*this, bytes, Length);
      Decoded = 1;
      break;
    default:
      Decoded = 0;
      break;
  }
  if (DatePicture != nullptr) {
    if (kind == DR_KIND_INT) {
      DatePicture->DecodeDate(static_cast<DrIntValue*>(Value)->Int);
    } else if (kind == DR_KIND_STRING) {
      // Characters that are not where the picture puts them are no date
      // (2006-01-10 read as DD.MM.YYYY would give the year 110).
      const VString& text = static_cast<DrStringValue*>(Value)->Text;
      if (!DatePicture->DecodeText(text.CStr(), text.Len())) {
        Value->SetAvailable(0);
        return DR_OK;
      }
    }
    // Digits that name no calendar date or clock time are no value.
    if (DatePicture->Impossible) Value->SetAvailable(0);
  }
  return DR_OK;
}

// ---- encoding ----

int DrCharToNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == ' ') return 15;
  if (c == '+') return 12;
  if (c == '-') return 13;
  return 0;
}

namespace {

DrStatus NoFit(const DrFieldDescr& f, int64_t number, VString& err) {
  err = VStringPrintf("Error: field %s: value %lld does not fit in %d bytes", f.Name.CStr(),
                      static_cast<long long>(number), f.Length);
  return DR_OTHER;
}

std::string PadDigits(const std::string& d, size_t n) {
  if (d.size() >= n) return d;
  return std::string(n - d.size(), '0') + d;
}

}  // namespace

DrStatus DrEncodeCobolNumber(int64_t number, unsigned char* dest, const DrFieldDescr& field,
                             VString& err) {
  const int32_t L = field.Length;
  const uint16_t u = field.Usage;
  const uint8_t sg = field.Sign;
  if (L <= 0) {
    err = VStringPrintf("Error: field %s: length %d cannot hold a value", field.Name.CStr(), L);
    return DR_OTHER;
  }
  VString dv;
  int s = 1;
  DrIntToDigits(number, dv, s);
  std::string d(dv.CStr());
  const bool neg = s < 0;

  if (u == 1 || u == 2 || u == 3 || u == 4 || u == 5 || u == 22 || u == 7) {
    bool separate;
    bool leading;
    if (u == 7) {
      separate = sg != 0;
      leading = sg == 1 || sg == 2 || sg == 5;
    } else {
      separate = sg == 2 || sg == 4;
      leading = sg == 1 || sg == 2 || sg == 5;
    }
    // An unsigned field takes the magnitude, as a COBOL MOVE does.
    size_t width = static_cast<size_t>(separate ? L - 1 : L);
    if (d.size() > width) return NoFit(field, number, err);
    std::string t = PadDigits(d, width);
    if (separate) {
      if (leading)
        t.insert(t.begin(), neg ? '-' : '+');
      else
        t += neg ? '-' : '+';
    } else if (sg != 0 && !t.empty()) {
      char& c = leading ? t.front() : t.back();
      int digit = c - '0';
      if (sg == 5 || sg == 6) {
        if (u == 22) {
          if (neg) c = "}JKLMNOPQR"[digit];
        } else {
          c = (neg ? "}JKLMNOPQR" : "{ABCDEFGHI")[digit];
        }
      } else if (u == 3) {
        // Micro Focus marks a negative digit with zone 7 ('p' to 'y').
        if (neg) c = static_cast<char>(c + 0x40);
      } else if (u == 4) {
        c = static_cast<char>(c + (neg ? 0x1A : 0x10));
      } else if (u == 22) {
        if (neg) c = "}JKLMNOPQR"[digit];
      } else {
        c = static_cast<char>(c + (neg ? 0x20 : 0x10));
      }
    }
    for (int32_t i = 0; i < L; i++) {
      unsigned char b = static_cast<unsigned char>(t[static_cast<size_t>(i)]);
      dest[i] = u == 7 ? static_cast<unsigned char>(b & 0x0F) : b;
    }
  } else if (u == 11 || u == 21 || u == 15) {
    std::string t;
    if (u == 15) {
      size_t n = static_cast<size_t>(2 * L);
      if (d.size() > n) return NoFit(field, number, err);
      t = PadDigits(d, n);
    } else {
      size_t n = static_cast<size_t>(2 * L - 1);
      if (d.size() > n) return NoFit(field, number, err);
      std::string p = PadDigits(d, n);
      char signChar = neg ? '-' : '+';
      if (u == 21 && !neg) signChar = ' ';
      if (sg == 0) {
        t = p + " ";
      } else if (sg == 1 || sg == 2 || sg == 5) {
        t = std::string(1, signChar) + p;
      } else {
        t = p + std::string(1, signChar);
      }
    }
    for (int32_t i = 0; i < L; i++)
      dest[i] = static_cast<unsigned char>((DrCharToNibble(t[static_cast<size_t>(2 * i)]) << 4) |
                                           DrCharToNibble(t[static_cast<size_t>(2 * i + 1)]));
  } else if (DrIsBinaryUsage(u)) {
    bool isSigned = sg != 0 && u != 14 && u != 16;
    if (L < 8) {
      int bits = 8 * L;
      if (isSigned) {
        int64_t lim = static_cast<int64_t>(1) << (bits - 1);
        if (number < -lim || number >= lim) return NoFit(field, number, err);
      } else {
        if (number < 0 || static_cast<uint64_t>(number) >= (static_cast<uint64_t>(1) << bits))
          return NoFit(field, number, err);
      }
    } else if (!isSigned && number < 0) {
      return NoFit(field, number, err);
    }
    uint64_t v = static_cast<uint64_t>(number);
    unsigned char fill = number < 0 ? 0xFF : 0x00;
    for (int32_t i = 0; i < L; i++) {  // i counts from the least significant byte
      unsigned char b = i < 8 ? static_cast<unsigned char>(v >> (8 * i)) : fill;
      if (u == 13)
        dest[i] = b;
      else
        dest[L - 1 - i] = b;
    }
  } else {
    dest[0] = 0;
  }
  err = VString();
  return DR_OK;
}

DrStatus DrEncodeCobolDouble(double x, unsigned char* dest, const DrFieldDescr& field,
                             VString& err) {
  const uint16_t u = field.Usage;
  const int32_t L = field.Length;
  if (L <= 0) {
    err = VStringPrintf("Error: field %s: length %d cannot hold a value", field.Name.CStr(), L);
    return DR_OTHER;
  }
  if (u == 0 || u == 1 || u == 16 || u == 18 || u == 19 || u == 20 || u > 22) {
    dest[0] = 0;
    err = VString();
    return DR_OK;
  }
  if (u == 8 || u == 10) {
    int32_t need = u == 8 ? 4 : 8;
    if (L != need) {
      err = VStringPrintf("Error: field %s: a %s field needs %d bytes, not %d", field.Name.CStr(),
                          u == 8 ? "COMP-1" : "COMP-2", need, L);
      return DR_OTHER;
    }
    if (u == 8) {
      float f = static_cast<float>(x);
      std::memcpy(dest, &f, 4);
    } else {
      std::memcpy(dest, &x, 8);
    }
    err = VString();
    return DR_OK;
  }
  double m = x;
  for (int32_t i = 0; i < field.Scale; i++) m *= 10.0;
  m = std::trunc(m);
  if (!std::isfinite(m) || m >= 9223372036854775807.0 || m < -9223372036854775807.0) {
    err = VStringPrintf("Error: field %s: value %g does not fit in %d bytes", field.Name.CStr(), x, L);
    return DR_OTHER;
  }
  int64_t n = static_cast<int64_t>(m);
  bool withPoint = field.EditClass == '.' &&
                   (u == 2 || u == 3 || u == 4 || u == 5 || u == 22) && field.Scale > 0;
  if (!withPoint) return DrEncodeCobolNumber(n, dest, field, err);
  // The point takes one of the field's bytes: the number gets the others.
  if (L < 2) return NoFit(field, n, err);
  DrFieldDescr narrow;
  narrow.Name = field.Name;
  narrow.Length = L - 1;
  narrow.Usage = u;
  narrow.Sign = field.Sign;
  std::string buf(static_cast<size_t>(L - 1), '\0');
  DrStatus st = DrEncodeCobolNumber(n, reinterpret_cast<unsigned char*>(&buf[0]), narrow, err);
  if (st != DR_OK) return NoFit(field, n, err);
  int32_t back = field.Scale + (field.Sign == 4 ? 1 : 0);
  if (back > L - 1) return NoFit(field, n, err);
  buf.insert(buf.size() - static_cast<size_t>(back), 1, '.');
  std::memcpy(dest, buf.data(), static_cast<size_t>(L));
  err = VString();
  return DR_OK;
}

DrStatus DrFieldDescr::DrFieldToCblField(unsigned char* buffer, int32_t bufferLength, VString& err,
                                         int32_t position) {
  if (position < 0) position = Offset;
  if (buffer == nullptr || position < 0 || Length <= 0 ||
      static_cast<int64_t>(position) + Length > static_cast<int64_t>(bufferLength)) {
    err = VStringPrintf("Error: field %s: %d bytes at %d do not fit the buffer of %d bytes",
                        Name.CStr(), Length, position, bufferLength);
    return DR_OTHER;
  }
  unsigned char* dest = buffer + position;
  DrStatus st = DR_OK;
  switch (Value->GetKind()) {
    case DR_KIND_INT:
      st = DrEncodeCobolNumber(static_cast<DrIntValue*>(Value)->Int, dest, *this, err);
      break;
    case DR_KIND_FIXED: {
      auto* fv = static_cast<DrFixedValue*>(Value);
      if (Usage == 19)
        st = DrEncodeCobolDouble(DrFixedToDouble(fv->Mantissa, fv->Scale), dest, *this, err);
      else
        st = DrEncodeCobolNumber(fv->Mantissa, dest, *this, err);
      break;
    }
    case DR_KIND_FLOAT:
      st = DrEncodeCobolDouble(static_cast<DrFloatValue*>(Value)->Real, dest, *this, err);
      break;
    case DR_KIND_STRING: {
      const VString& t = static_cast<DrStringValue*>(Value)->Text;
      if (Usage != 0) {
        int32_t n = t.Len() < Length ? t.Len() : Length;
        if (n > 0) std::memcpy(dest, t.Text(), static_cast<size_t>(n));
        break;
      }
      std::string out(static_cast<size_t>(Length), '\0');
      int32_t nib = 0;  // nibbles written so far
      for (int i = 0; i < t.Len(); i++) {
        char c = t[i];
        if (c == ' ') continue;
        int v;
        if (c >= '0' && c <= '9')
          v = c - '0';
        else if (c >= 'a' && c <= 'f')
          v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
          v = c - 'A' + 10;
        else {
          err = VStringPrintf("Error: field %s: unknown character in hexadecimal data", Name.CStr());
          return DR_OTHER;
        }
        int32_t byte = nib / 2;
        if (byte >= Length) {
          err = VStringPrintf("Error: field %s: lookup data size mismatch", Name.CStr());
          return DR_OTHER;
        }
        if (nib % 2 == 0)
          out[static_cast<size_t>(byte)] = static_cast<char>(v << 4);
        else
          out[static_cast<size_t>(byte)] = static_cast<char>(out[static_cast<size_t>(byte)] | v);
        nib++;
      }
      std::memcpy(dest, out.data(), static_cast<size_t>(Length));
      break;
    }
    default:
      err = VString("DrFieldToCblField: cannot proceed.");
      return DR_NOT_IMPLEMENTED;
  }
  if (st != DR_OK) return st;
  err = VString();
  return DR_OK;
}

// ---- big-endian readers ----

uint16_t DrGetUInt16BE(const unsigned char* b) {
  return static_cast<uint16_t>((b[0] << 8) | b[1]);
}
uint32_t DrGetUInt32BE(const unsigned char* b) {
  return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
         (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}
uint16_t DrGetUInt16BEAt(const unsigned char* bytes, int32_t& position) {
  uint16_t v = DrGetUInt16BE(bytes + position);
  position += 2;
  return v;
}
uint32_t DrGetUInt32BEAt(const unsigned char* bytes, int32_t& position) {
  uint32_t v = DrGetUInt32BE(bytes + position);
  position += 4;
  return v;
}

// ---- number helpers ----

VString DrFormatLong(long number, int width) { return VStringPrintf("%*ld", width, number); }

VString DrFormatDouble(double number, int width, int precision) {
  if (precision > 0) return VStringPrintf("%*.*f", width, precision, number);
  return VStringPrintf("% e", number);
}

long DrTextToLong(const char* text) { return text ? std::strtol(text, nullptr, 10) : 0; }
double DrTextToDouble(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

int32_t DrBitsToBytes(const char* text, int length) {
  unsigned char b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int n = length < 0 ? 0 : (length > 64 ? 64 : length);
  for (int i = 0; i < n && text != nullptr && text[i] != 0; i++)
    if (text[i] == '1') b[i / 8] = static_cast<unsigned char>(b[i / 8] | (0x80 >> (i % 8)));
  int32_t r;
  std::memcpy(&r, b, 4);
  return r;
}
