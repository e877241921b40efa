/*
 * Holds, prints, compares and copies the typed values of record fields. The kind a value reports
 * by GetKind steers everything: comparison needs equal kinds before it casts the operand, and
 * cloning picks the class to create from it. Numbers keep their digits in 64 bits with a flag that
 * says whether those bits are unsigned, and the two digit routines at the end turn them into text.
 * Payloads travel by CopyValue, since the base assignment moves the availability flag alone.
 */
#include "access/value.h"

#include <cstdio>
#include <cstring>

namespace {

template <typename T>
bool CompareOrdered(const T& a, const T& b, uint16_t op) {
  // Numbers have no case, so 101 to 106 act as 1 to 6 here. Operator 0 is no condition and holds
  // for any pair; an unknown code holds for none.
  switch (op) {
    case 0: return true;
    case 1: case 101: return a == b;
    case 2: case 102: return !(a == b);
    case 3: case 103: return a > b;
    case 4: case 104: return a < b;
    case 5: case 105: return a >= b;
    case 6: case 106: return a <= b;
    default: return false;
  }
}

// The number a value stands for, unsigned values above INT64_MAX included.
__int128 Wide(int64_t v, bool isUnsigned) {
  // The step through uint64_t keeps the top bit from being read as a sign: the bits of -1 become
  // 18446744073709551615 when unsigned, which then compares above every signed value.
  return isUnsigned ? static_cast<__int128>(static_cast<uint64_t>(v)) : static_cast<__int128>(v);
}

}  // namespace

// ---- base ----

DrDataValue& DrDataValue::operator=(const DrDataValue& v) {
  // This runs too when a derived value is assigned through a base reference, and then its payload
  // stays as it was.
  Available = v.Available;
  return *this;
}
DrDataValue::~DrDataValue() = default;
uint8_t DrDataValue::GetKind() const { return DR_KIND_BASE; }
VString DrDataValue::AsText(int) const { return VString("*N/A*"); }
bool DrDataValue::Compare(const DrDataValue&, const uint16_t* op) const {
  // A placeholder differs from everything, so "not equal" is the one test that holds; even
  // DR_OP_NONE gives false. Kinds that don't override Compare, such as raw bytes, behave the same
  // way.
  return op != nullptr && *op == DR_OP_NE;
}
int32_t DrDataValue::SetAvailable(int32_t flag) {
  int32_t old = Available;
  // A flag above 1 changes nothing, which lets a caller read the current flag through the return
  // value.
  if (flag <= 1) Available = flag;
  return old;
}

// ---- unknown: raw bytes ----

DrUnknownValue::~DrUnknownValue() { delete[] Bytes; }
uint8_t DrUnknownValue::GetKind() const { return DR_KIND_UNKNOWN; }

VString DrUnknownValue::AsText(int) const {
  if (Size <= 0 || Bytes == nullptr) return VString();
  int n = Size > VSTRING_MAX_LEN ? VSTRING_MAX_LEN : Size;
  char* t = new char[n];
  // Zero bytes are shown as 0xB0, since a NUL would end the text for any reader that takes it as a
  // C string.
  for (int i = 0; i < n; i++) t[i] = Bytes[i] == 0 ? static_cast<char>(0xB0) : static_cast<char>(Bytes[i]);
  VString r(t, n);
  delete[] t;
  return r;
}

void DrUnknownValue::SetBytes(const unsigned char* bytes, int32_t size) {
  if (size < 0) size = 0;
  // The old buffer goes before the new bytes are copied, so when the size changes the source must
  // not lie inside this value's own buffer.
  if (size != Size) {
    delete[] Bytes;
    Bytes = size > 0 ? new unsigned char[size] : nullptr;
    Size = size;
  }
  if (size > 0) std::memcpy(Bytes, bytes, static_cast<size_t>(size));
}

void DrUnknownValue::CopyValue(const DrUnknownValue& v) {
  SetBytes(v.Bytes, v.Size);
  Available = v.Available;
}

// ---- integer ----

DrIntValue::~DrIntValue() = default;
uint8_t DrIntValue::GetKind() const { return DR_KIND_INT; }

VString DrIntValue::AsText(int) const {
  if (Available == 0) return VString("*N/A*");
  char buf[32];
  // The minus sign waits in front of the digits, and the sign is then a matter of where the text
  // starts: -42 is read from buf, 42 from buf + 1.
  buf[0] = '-';
  if (Unsigned) {
    DrUnsignedDigits(static_cast<uint64_t>(Int), buf + 1);
    return VString(buf + 1);
  }
  DrMagnitudeDigits(Int, buf + 1);
  return VString(Int < 0 ? buf : buf + 1);
}

bool DrIntValue::Compare(const DrDataValue& operand, const uint16_t* op) const {
  // An operand of another kind fails every operator, "not equal" included.
  if (op == nullptr || operand.GetKind() != DR_KIND_INT) return false;
  const DrIntValue& o = static_cast<const DrIntValue&>(operand);
  return CompareOrdered(Wide(Int, Unsigned), Wide(o.Int, o.Unsigned), *op);
}

void DrIntValue::CopyValue(const DrIntValue& v) {
  Int = v.Int;
  Unsigned = v.Unsigned;
  Available = v.Available;
}

// ---- fixed point ----

DrFixedValue::~DrFixedValue() = default;
uint8_t DrFixedValue::GetKind() const { return DR_KIND_FIXED; }

VString DrFixedValue::AsText(int) const {
  if (Available == 0) return VString("*N/A*");
  char digits[32];
  int n = Unsigned ? DrUnsignedDigits(static_cast<uint64_t>(Mantissa), digits)
                   : DrMagnitudeDigits(Mantissa, digits);
  bool negative = !Unsigned && Mantissa < 0;
  int scale = Scale < 0 ? 0 : Scale;
  // Leading zeros up to the scale, then the point before the last digits.
  int width = n < scale ? scale : n;
  // The digits before the point. Mantissa -5 with scale 2 has n = 1, width = 2 and intLen = 0,
  // which prints as -0.05; 1234 with scale 2 has intLen = 2 and prints as 12.34.
  int intLen = width - scale;
  VString out;
  // The 4 extra characters are the sign, the zero before the point, the point and the closing NUL.
  char* buf = new char[static_cast<size_t>(width) + 4];
  int p = 0;
  if (negative) buf[p++] = '-';
  if (intLen == 0) buf[p++] = '0';
  for (int i = 0; i < width; i++) {
    if (i == intLen) buf[p++] = '.';
    // Negative while i is still in the padding zeros on the left, then the index into the digits
    // found.
    int di = i - (width - n);
    buf[p++] = di < 0 ? '0' : digits[di];
  }
  // With scale 0 the loop ends before i reaches intLen, so the point is added here: 7 prints as
  // "7.".
  if (scale == 0) buf[p++] = '.';
  buf[p] = 0;
  out = VString(buf);
  delete[] buf;
  return out;
}

bool DrFixedValue::Compare(const DrDataValue& operand, const uint16_t* op) const {
  if (op == nullptr || operand.GetKind() != DR_KIND_FIXED) return false;
  if (*op == DR_OP_NONE) return true;
  const DrFixedValue& o = static_cast<const DrFixedValue&>(operand);
  // Mantissas can be set against each other only at the same scale. 1.5 (15, scale 1) and 1.50
  // (150, scale 2) therefore fail every operator except DR_OP_NONE.
  if (o.Scale != Scale) return false;
  return CompareOrdered(Wide(Mantissa, Unsigned), Wide(o.Mantissa, o.Unsigned), *op);
}

void DrFixedValue::CopyValue(const DrFixedValue& v) {
  Mantissa = v.Mantissa;
  Unsigned = v.Unsigned;
  Scale = v.Scale;
  Available = v.Available;
}

// ---- text ----

DrStringValue::~DrStringValue() = default;
uint8_t DrStringValue::GetKind() const { return DR_KIND_STRING; }

VString DrStringValue::AsText(int trim) const { return trim ? Text.Trim() : Text; }

bool DrStringValue::Compare(const DrDataValue& operand, const uint16_t* op) const {
  if (op == nullptr || operand.GetKind() != DR_KIND_STRING) return false;
  uint16_t code = *op;
  if (code == DR_OP_NONE) return true;
  const DrStringValue& o = static_cast<const DrStringValue&>(operand);
  VString a = Text, b = o.Text;
  // Codes 101 to 106 compare uppercased copies and then go on as 1 to 6, so 103 becomes 3; the
  // stored texts keep their case. Code 100 alone is no operator and gives false.
  if (code > 100 && code <= 106) {
    a = Text.UpperCase();
    b = o.Text.UpperCase();
    code = static_cast<uint16_t>(code - 100);
  }
  int c = a.Compare(b);
  switch (code) {
    // Equality asks for the same length besides a zero result, while the ordering operators go by
    // the result alone.
    case 1: return a.Len() == b.Len() && c == 0;
    case 2: return !(a.Len() == b.Len() && c == 0);
    case 3: return c > 0;
    case 4: return c < 0;
    case 5: return c >= 0;
    case 6: return c <= 0;
    default: return false;
  }
}

void DrStringValue::CopyValue(const DrStringValue& v) { Text = v.Text; }

VString DrStringValue::AsQuotedText(char quote, int trim) const {
  VString t = trim ? Text.Trim() : Text;
  if (quote == 0) return t;
  FastOstrstream os;
  os << quote;
  for (int i = 0; i < t.Len(); i++) {
    os << t[i];
    // With a single quote as the quote character, it's becomes 'it''s'.
    if (t[i] == quote) os << quote;
  }
  os << quote;
  return VString(os);
}

// ---- floating point ----

DrFloatValue::~DrFloatValue() = default;
uint8_t DrFloatValue::GetKind() const { return DR_KIND_FLOAT; }

VString DrFloatValue::AsText(int) const {
  if (Available == 0) return VString("*N/A*");
  return VStringPrintf("%e", Real);
}

bool DrFloatValue::Compare(const DrDataValue& operand, const uint16_t* op) const {
  if (op == nullptr || operand.GetKind() != DR_KIND_FLOAT) return false;
  // The doubles are compared exactly, with no tolerance. A NaN satisfies only "not equal" and
  // DR_OP_NONE.
  return CompareOrdered(Real, static_cast<const DrFloatValue&>(operand).Real, *op);
}

void DrFloatValue::CopyValue(const DrFloatValue& v) {
  Real = v.Real;
  Available = v.Available;
}

// ---- free functions ----

DrDataValue* DrCloneValue(const DrDataValue* v) {
  if (v == nullptr) return nullptr;
  // The casts below trust the kind, so GetKind of a class must name its real type. The caller owns
  // the new object.
  switch (v->GetKind()) {
    case DR_KIND_UNKNOWN: {
      auto* n = new DrUnknownValue;
      n->CopyValue(*static_cast<const DrUnknownValue*>(v));
      return n;
    }
    case DR_KIND_INT: {
      auto* n = new DrIntValue;
      n->CopyValue(*static_cast<const DrIntValue*>(v));
      return n;
    }
    case DR_KIND_FIXED: {
      auto* n = new DrFixedValue;
      n->CopyValue(*static_cast<const DrFixedValue*>(v));
      return n;
    }
    case DR_KIND_STRING: {
      auto* n = new DrStringValue;
      n->CopyValue(*static_cast<const DrStringValue*>(v));
      return n;
    }
    case DR_KIND_FLOAT: {
      auto* n = new DrFloatValue;
      n->CopyValue(*static_cast<const DrFloatValue*>(v));
      return n;
    }
    default: {
      auto* n = new DrDataValue;
      n->Available = v->Available;
      return n;
    }
  }
}

DrDataValue* DrNewValue(int kind) {
  switch (kind) {
    case DR_KIND_UNKNOWN: return new DrUnknownValue;
    case DR_KIND_INT: return new DrIntValue;
    case DR_KIND_FIXED: return new DrFixedValue;
    case DR_KIND_STRING: return new DrStringValue;
    case DR_KIND_FLOAT: return new DrFloatValue;
    default: return new DrDataValue;
  }
}

double DrFixedToDouble(int64_t mantissa, int32_t scale) {
  double d = static_cast<double>(mantissa);
  // One division for each decimal place: 12345 with scale 2 goes to 1234.5, then 123.45. Each step
  // may round, and a scale of 0 or less leaves the mantissa as it is.
  for (int32_t i = 0; i < scale; i++) d /= 10.0;
  return d;
}

int DrMagnitudeDigits(int64_t v, char* out) {
  // Negating in unsigned arithmetic avoids the overflow that -v has for the smallest int64, which
  // comes out as 9223372036854775808.
  return DrUnsignedDigits(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), out);
}

int DrUnsignedDigits(uint64_t m, char* out) {
  char tmp[24];
  int n = 0;
  // Digits come out last first and are reversed below. The loop runs at least once, so zero gives
  // "0"; the largest uint64 has 20 digits, which tmp holds.
  do {
    tmp[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  for (int i = 0; i < n; i++) out[i] = tmp[n - 1 - i];
  out[n] = 0;
  return n;
}
