// TIC integer, counted and escaped string fields of VString and LVString.
#include "lbase/tic.h"

#include <climits>
#include <limits>
#include <string>

#include "lbase/textops.h"

namespace {

// Writes and reads the integer, counted and escaped fields of a character stream. An integer ends
// at its terminator; a counted field is a length, a colon and that many raw bytes, so "3:abc"
// holds abc; an escaped field runs up to an unescaped terminator. The string members at the end
// only pass their type's limit and name to the shared templates, and counted reading itself starts
// with an integer read. Readers hand back the first nonzero code they meet and leave the stream
// where reading stopped.
template <typename T>
int ReadIntNo(std::istream& is, T* value, int allowNegative, char terminator, VString& err,
              const char* what) {
  bool neg = false;
  if (is.peek() == '-') {
    is.get();
    neg = true;
  }
  // Magnitude limit: one more for a negative number (the most negative value).
  using U = unsigned long long;
  // The limit is kept unsigned because the magnitude of the most negative value does not fit T:
  // for a 32-bit int it is 2147483648.
  const U limit = neg ? static_cast<U>(std::numeric_limits<T>::max()) + 1
                      : static_cast<U>(std::numeric_limits<T>::max());
  U v = 0;
  bool tooBig = false;
  int c = is.get();
  while (c >= '0' && c <= '9') {
    U d = static_cast<U>(c - '0');
    // Tests v * 10 + d > limit without computing it. With limit 2147483647 and v 214748364, digit
    // 7 passes, but for digit 8 the quotient is 214748363 and the number is too big. The remaining
    // digits are still consumed so that the terminator can be checked.
    if (!tooBig && v > (limit - d) / 10) tooBig = true;
    if (!tooBig) v = v * 10 + d;
    c = is.get();
  }
  // A field without digits gets through here when the terminator follows at once, and reads as 0.
  if (c == std::char_traits<char>::eof() || static_cast<char>(c) != terminator) {
    err = VStringPrintf("GetTicIntNo: bad char '%c'(%d) after %s number. '%c' expected",
                        c == std::char_traits<char>::eof() ? '?' : static_cast<char>(c),
                        c == std::char_traits<char>::eof() ? -1 : static_cast<int>(static_cast<char>(c)),
                        what, terminator);
    return ';';
  }
  if (tooBig) {
    err = VStringPrintf("GetTicIntNo: %s number out of range", what);
    return ';';
  }
  T result;
  if (neg) {
    // v <= max + 1: negate without passing through an overflowing value.
    result = v == 0 ? T(0) : static_cast<T>(-static_cast<T>(v - 1) - 1);
  } else {
    result = static_cast<T>(v);
  }
  *value = result;
  // The test goes by the sign, not the value, so "-0" is refused too; *value has already been set
  // by then.
  if (neg && !allowNegative) {
    err = VStringPrintf("GetTicIntNo: negative number %lld is not allowed",
                        static_cast<long long>(result));
    return ';';
  }
  return 0;
}

// Writes up to the first NUL or len bytes, whichever comes first, and then the terminator. Each
// escape is one that GetEscaped turns back into the same byte.
void PutEscaped(std::ostream& os, const char* text, int len, char t) {
  for (int i = 0; i < len && text[i] != '\0'; ++i) {
    char c = text[i];
    switch (c) {
      case '\b': os << "\\b"; continue;
      case '\t': os << "\\t"; continue;
      case '\n': os << "\\n"; continue;
      case '\f': os << "\\f"; continue;
      case '\r': os << "\\r"; continue;
      case '\\': os << "\\\\"; continue;
      default: break;
    }
    // The terminator inside the text must be escaped or the reader would end the field there. The
    // code is decimal and padded to three digits, as the reader expects: ';' (59) becomes \059 and
    // byte 200 becomes \200.
    if (c == t || !vog_text::PrintableByte(c)) {
      unsigned u = static_cast<unsigned char>(c);
      char b[5] = {'\\', static_cast<char>('0' + u / 100), static_cast<char>('0' + u / 10 % 10),
                   static_cast<char>('0' + u % 10), 0};
      os << b;
    } else {
      os << c;
    }
  }
  os << t;
}

// Reads an escaped field into out; prefix names the reader in messages.
int GetEscaped(std::istream& is, char t, std::string& out, VString& err, const char* prefix) {
  const int eof = std::char_traits<char>::eof();
  out.clear();
  for (;;) {
    int c = is.get();
    // The end of the input closes the field just as the terminator does, so a last field without
    // one is accepted.
    if (c == eof || static_cast<char>(c) == t) return 0;
    char ch = static_cast<char>(c);
    if (ch == '\\') {
      int d = is.get();
      if (d == eof) return 0;
      char dc = static_cast<char>(d);
      if (dc >= '0' && dc <= '9') {
        int d2 = is.get();
        int d3 = d2 == eof ? eof : is.get();
        // eof is negative, so the comparisons with '0' also catch input that ends inside the three
        // digits.
        if (d2 < '0' || d2 > '9' || d3 < '0' || d3 > '9') {
          err = VStringPrintf("%s: bad digits in '\\nnn' while getting '%s'", prefix, out.c_str());
          return '<';
        }
        // Codes above 255 wrap around: \300 gives byte 44.
        ch = static_cast<char>((100 * (dc - '0') + 10 * (d2 - '0') + (d3 - '0')) % 256);
      } else {
        switch (dc) {
          case 'b': ch = '\b'; break;
          case 't': ch = '\t'; break;
          case 'n': ch = '\n'; break;
          case 'f': ch = '\f'; break;
          case 'r': ch = '\r'; break;
          default: ch = dc; break;
        }
      }
    }
    out.push_back(ch);
    // Checked after the append, so 4095 characters pass and the 4096th fails.
    if (static_cast<int>(out.size()) > TIC_MAX_ESCAPED_LEN) {
      err = VStringPrintf("%s: max length reached while getting '%s'", prefix, out.c_str());
      return '?';
    }
  }
}

// Reads n raw bytes. Grows as the bytes arrive, so a bogus length at the end
// of a short input fails at its end instead of allocating the whole length.
int GetCountedBytes(std::istream& is, int n, std::string& out, VString& err) {
  out.clear();
  for (int i = 0; i < n; ++i) {
    char ch;
    if (!is.get(ch)) {
      err = "EOF or read error while reading TIC input stream";
      return is.bad() ? '>' : '9';
    }
    out.push_back(ch);
  }
  return 0;
}

// The counted and escaped fields of both string types. S is VString or
// LVString; `who` names the type in messages; a counted length above maxLen
// is refused (a VString cannot hold it).
template <typename S>
void PutCounted(std::ostream& os, const S& s) {
  os << static_cast<unsigned>(s.Len()) << ':';
  if (s.Len() > 0) os.write(s.Text(), s.Len());
}

template <typename S>
int GetCounted(std::istream& is, S& target, VString& err, int maxLen, const char* who) {
  // Emptied first, so a failed read leaves an empty target and not the old text. A zero length
  // also ends with this value.
  target = S();
  int n = 0;
  int rc = GetTicIntNo(is, &n, 0, ':', err);
  if (rc != 0) return rc;
  if (n == 0) return 0;
  // Must come before the bytes are read; otherwise the string constructor would cut the text
  // silently instead of the field being refused.
  if (n > maxLen) {
    err = VStringPrintf("%s::GetTicCounted: length %d exceeds the %d characters of a %s", who, n,
                        maxLen, who);
    return ';';
  }
  std::string bytes;
  rc = GetCountedBytes(is, n, bytes, err);
  if (rc != 0) return rc;
  target = S(bytes.data(), n);
  return 0;
}

template <typename S>
int GetEscapedInto(std::istream& is, char terminator, S& target, VString& err, const char* prefix) {
  target = S();
  std::string text;
  int rc = GetEscaped(is, terminator, text, err, prefix);
  if (rc != 0) return rc;
  // An empty field reads as the empty value with no array.
  if (!text.empty()) target = S(text.data(), static_cast<int>(text.size()));
  return 0;
}

}  // namespace

int GetTicIntNo(std::istream& is, int* value, int allowNegative, char terminator, VString& err) {
  return ReadIntNo<int>(is, value, allowNegative, terminator, err, "Int");
}

int GetTicIntNo(std::istream& is, std::int64_t* value, int allowNegative, char terminator,
                VString& err) {
  return ReadIntNo<std::int64_t>(is, value, allowNegative, terminator, err, "Int64");
}

void PutTicIntNo(std::ostream& os, std::int64_t value, char terminator) {
  os << static_cast<long long>(value) << terminator;
}

void VString::PutTicCounted(std::ostream& os) const { PutCounted(os, *this); }

int VString::GetTicCounted(std::istream& is, VString& err) {
  return GetCounted(is, *this, err, VSTRING_MAX_LEN, "VString");
}

void VString::PutTic(std::ostream& os, char terminator) const {
  PutEscaped(os, CStr(), len_, terminator);
}

int VString::GetTic(std::istream& is, char terminator, VString& err) {
  return GetEscapedInto(is, terminator, *this, err, "VString::GetTic");
}

void LVString::PutTicCounted(std::ostream& os) const { PutCounted(os, *this); }

int LVString::GetTicCounted(std::istream& is, VString& err) {
  // An int length cannot exceed INT_MAX, so for this type the length check refuses nothing.
  return GetCounted(is, *this, err, INT_MAX, "LVString");
}

void LVString::PutTic(std::ostream& os, char terminator) const {
  PutEscaped(os, CStr(), Len(), terminator);
}

int LVString::GetTic(std::istream& is, char terminator, VString& err) {
  return GetEscapedInto(is, terminator, *this, err, "LVString::GetTic");
}
