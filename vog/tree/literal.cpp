// Literal images and values.
#include "vog/tree/literal.h"

#include <string>

#include "vog/tree/glue.h"

// Converts literals between their written image and their value. For strings the first character
// selects the rule, and VogStrValueToImage produces a quoted or hex form that VogStrImageToValue
// can read; integers have their own conversion. Failures set err, and success does not clear it,
// so callers pass an empty err and test that: an empty string result is also the proper value of
// ''.
static inline char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Accepts upper-case letters only. String bodies are raised to upper case beforehand, but
// VogIntImageToValue passes characters as written, so it refuses H'ff'.
static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

static VString Fail(VString& err, const char* text) {
  err = VString(text);
  return VString();
}

// Collects the body of a prefixed literal (hex or bit) up to its delimiter,
// in upper case; false when the image ends first.
static bool CollectPrefixed(const char* s, int n, std::string& body) {
  // The caller has checked that a quote stands here.
  char delim = s[1];
  for (int i = 2; i < n; ++i) {
    if (s[i] == delim) return true;
    // Characters beyond the limit are dropped, but the scan goes on so that the closing delimiter
    // is still found.
    if (static_cast<int>(body.size()) < VOG_MAX_LITERAL_BODY) body.push_back(Up(s[i]));
  }
  return false;
}

VString VogStrImageToValue(const VString& image, VString& err) {
  const char* s = image.CStr();
  int n = image.Len();
  if (n == 0 || !s) return Fail(err, "$Bad string image: Bad string image format$");
  char c0 = s[0];
  if (c0 == '\'' || c0 == '"') {
    std::string v;
    for (int i = 1; i < n; ++i) {
      // A doubled delimiter is text and a single one ends the literal, so 'IT''S' gives IT'S. The
      // other kind of quote is ordinary text.
      if (s[i] == c0) {
        if (i + 1 < n && s[i + 1] == c0) {
          // A doubled delimiter stands for one delimiter character.
          if (static_cast<int>(v.size()) < VOG_MAX_LITERAL_BODY) v.push_back(c0);
          ++i;
          continue;
        }
        return VString(v.data(), static_cast<int>(v.size()));
      }
      if (static_cast<int>(v.size()) < VOG_MAX_LITERAL_BODY) v.push_back(s[i]);
    }
    return Fail(err, "$Bad string image: Unterminated string image$");
  }
  // H is read as bytes here, like X, whereas VogIntImageToValue reads it as a number.
  if (c0 == 'x' || c0 == 'X' || c0 == 'h' || c0 == 'H') {
    if (n < 2 || (s[1] != '\'' && s[1] != '"'))
      return Fail(err, "$Bad string image: [x|H|h|H] must be followed by ['|\"]$");
    std::string body;
    if (!CollectPrefixed(s, n, body)) return Fail(err, "$Bad hex string image: Unterminated string image$");
    std::string v;
    // Two digits make a byte. A last digit without a partner is taken as the high half: X'414'
    // gives the bytes 41 and 40 in hex.
    for (size_t i = 0; i < body.size(); i += 2) {
      int hi = HexDigit(body[i]);
      if (hi < 0) return Fail(err, "$Bad hex string image: not hexadecimal digits");
      int lo = 0;
      if (i + 1 < body.size()) {
        lo = HexDigit(body[i + 1]);
        if (lo < 0) return Fail(err, "$Bad hex string image: not hexadecimal digits");
      }
      // A byte 0 is kept as it is: the value carries its length.
      v.push_back(static_cast<char>(hi * 16 + lo));
    }
    return VString(v.data(), static_cast<int>(v.size()));
  }
  if (c0 == 'b' || c0 == 'B') {
    if (n < 2 || (s[1] != '\'' && s[1] != '"'))
      return Fail(err, "$Bad string image: [b|B] must be followed by ['|\"]$");
    std::string body;
    if (!CollectPrefixed(s, n, body)) return Fail(err, "$Bad bit string image: Unterminated string image$");
    // The value is the characters themselves, not packed bits: B'101' gives the three characters
    // 101.
    return VString(body.data(), static_cast<int>(body.size()));
  }
  if ((c0 == 'N' || c0 == 'n' || c0 == 'G' || c0 == 'g') && n >= 2 && (s[1] == '\'' || s[1] == '"')) {
    // National and DBCS literals, as the lexer reads them: the characters
    // up to the delimiter, in the case written.
    std::string body;
    for (int i = 2; i < n; ++i) {
      // The first matching delimiter ends the literal; doubling is not folded in this form.
      if (s[i] == s[1]) return VString(body.data(), static_cast<int>(body.size()));
      if (static_cast<int>(body.size()) < VOG_MAX_LITERAL_BODY) body.push_back(s[i]);
    }
    return Fail(err, "$Bad string image: Unterminated string image$");
  }
  if ((c0 == 'Z' || c0 == 'z') && n >= 2 && (s[1] == '\'' || s[1] == '"')) {
    // A zero-terminated literal: its characters and a byte 0.
    std::string body;
    for (int i = 2; i < n; ++i) {
      if (s[i] == s[1]) {
        // Added without the limit test, so the terminator is present even after a body of full
        // length. Z'AB' gives three bytes.
        body.push_back('\0');
        return VString(body.data(), static_cast<int>(body.size()));
      }
      if (static_cast<int>(body.size()) < VOG_MAX_LITERAL_BODY) body.push_back(s[i]);
    }
    return Fail(err, "$Bad string image: Unterminated string image$");
  }
  return Fail(err, "$Bad string image: Bad string image format$");
}

VString VogStrValueToImage(const VString& value) {
  const char* s = value.CStr();
  int n = value.Len();
  // A single byte outside printable ASCII puts the whole value into hex: A followed by a line feed
  // becomes X'410A'. An empty value gives ''.
  bool printable = true;
  for (int i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c > 0x7e) {
      printable = false;
      break;
    }
  }
  std::string img;
  if (printable) {
    img.push_back('\'');
    for (int i = 0; i < n; ++i) {
      img.push_back(s[i]);
      if (s[i] == '\'') img.push_back('\'');  // doubled, so that the image reads back whole
    }
    img.push_back('\'');
  } else {
    static const char hex[] = "0123456789ABCDEF";
    img = "X'";
    for (int i = 0; i < n; ++i) {
      // Where char is signed, a byte from 0x80 up would be negative without the cast and would
      // index outside the digit table.
      unsigned char c = static_cast<unsigned char>(s[i]);
      img.push_back(hex[c >> 4]);
      img.push_back(hex[c & 15]);
    }
    img.push_back('\'');
  }
  return VString(img.data(), static_cast<int>(img.size()));
}

// Reads either an H literal or a decimal number with an optional sign. The value is written on
// success only, so a caller's old number survives an error.
int VogIntImageToValue(const VString& image, int64_t& value, VString& err) {
  const char* s = image.CStr();
  int n = image.Len();
  if (n >= 2 && s[0] == 'H') {
    char delim = s[1];
    uint64_t v = 0;
    int i = 2;
    for (;;) {
      if (i >= n) {
        err = VStringPrintf("Bad character '' in hexadecimal number '%s'", s);
        return '!';
      }
      if (s[i] == delim) break;
      if (i + 1 >= n) {
        err = VStringPrintf("Bad character '' in hexadecimal number '%s'", s);
        return '!';
      }
      // Digits must come in pairs. In H'123' the 3 is paired with the closing delimiter, which is
      // then reported as the bad character.
      int a = HexDigit(s[i]), b = HexDigit(s[i + 1]);
      if (a < 0 || b < 0) {
        char bad = a < 0 ? s[i] : s[i + 1];
        err = VStringPrintf("Bad character '%c' in hexadecimal number '%s'", bad, s);
        return '!';
      }
      // Each pair moves the earlier ones up a byte: H'0102' gives 1, then 258. After eight pairs
      // the oldest bytes are shifted out.
      v = (v << 8) | static_cast<uint64_t>(a * 16 + b);
      i += 2;
    }
    value = static_cast<int64_t>(v);
    return 0;
  }
  int i = 0;
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  uint64_t v = 0;  // wraps on overflow, as unsigned arithmetic does
  for (; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') {
      err = VStringPrintf("Expecting integer number here, not '%s'", s);
      return '!';
    }
    v = v * 10u + static_cast<uint64_t>(s[i] - '0');
  }
  // Negating as unsigned also covers the lowest value: -9223372036854775808 passes through 2 to
  // the power 63, which a signed 64-bit number cannot hold.
  if (neg) v = 0u - v;
  value = static_cast<int64_t>(v);
  return 0;
}
