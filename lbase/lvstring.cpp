// LVString: owned text or byte buffer with a 32-bit length.
#include "lbase/lvstring.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>

namespace {

// Every array carries one NUL behind its length, even for byte buffers, so
// that no reader can run past the end.
char* NewCopy(const char* s, int n) {
  char* t = new char[static_cast<std::size_t>(n) + 1];
  if (n > 0) std::memcpy(t, s, static_cast<std::size_t>(n));
  t[n] = '\0';
  return t;
}

}  // namespace

void LVString::Adopt(char* text, int n) {
  delete[] text_;
  text_ = text;
  len_ = n;
}

LVString::LVString(char c) {
  text_ = NewCopy(&c, 1);
  len_ = 1;
}

LVString::LVString(const char* s) {
  if (s == nullptr) return;
  std::size_t n = std::strlen(s);
  if (n > static_cast<std::size_t>(INT_MAX - 1)) n = INT_MAX - 1;
  text_ = NewCopy(s, static_cast<int>(n));
  len_ = static_cast<int>(n);
}

LVString::LVString(const char* buf, int n) {
  if (buf == nullptr || n <= 0) return;
  text_ = NewCopy(buf, n);
  len_ = n;
}

LVString::LVString(FastOstrstream& stream) {
  std::size_t size = 0;
  char* p = stream.TakeBuffer(&size);
  if (p == nullptr) return;
  std::size_t n = std::strlen(p);
  if (n > static_cast<std::size_t>(INT_MAX - 1)) {
    text_ = NewCopy(p, INT_MAX - 1);
    len_ = INT_MAX - 1;
    delete[] p;
    return;
  }
  text_ = p;
  len_ = static_cast<int>(n);
}

LVString::LVString(const VString& s) {
  if (s.Text() != nullptr) {
    text_ = NewCopy(s.Text(), s.Len());
    len_ = s.Len();
  }
}

LVString::LVString(const LVString& other) {
  if (other.text_ != nullptr) {
    text_ = NewCopy(other.text_, other.Len());
    len_ = other.Len();
  }
}

LVString::LVString(LVString&& other) noexcept : text_(other.text_), len_(other.len_) {
  other.text_ = nullptr;
  other.len_ = 0;
}

LVString::~LVString() { delete[] text_; }

LVString& LVString::operator=(const LVString& other) {
  if (this == &other) return *this;
  delete[] text_;
  text_ = nullptr;
  len_ = 0;
  if (other.text_ != nullptr) {
    text_ = NewCopy(other.text_, other.Len());
    len_ = other.Len();
  }
  return *this;
}

LVString& LVString::operator=(LVString&& other) noexcept {
  if (this != &other) {
    delete[] text_;
    text_ = other.text_;
    len_ = other.len_;
    other.text_ = nullptr;
    other.len_ = 0;
  }
  return *this;
}

void LVString::Take(LVString& other) {
  if (this == &other) return;
  delete[] text_;
  text_ = other.text_;
  len_ = other.len_;
  other.text_ = nullptr;
  other.len_ = 0;
}

LVString& LVString::operator+=(const LVString& b) {
  if (b.Len() == 0) return *this;
  if (Len() == 0) {
    *this = b;
    return *this;
  }
  Append(b.text_, b.Len(), 0, false);
  return *this;
}

LVString operator+(const LVString& a, const LVString& b) {
  LVString r(a);
  r += b;
  return r;
}

int LVString::Append(const char* bytes, int m, int dropNul, bool addNul) {
  int L = Len();
  if (m < 0) m = 0;
  if (L + m == 0 && !addNul) return 0;
  if (dropNul && L > 0 && text_[L - 1] == '\0') --L;
  long long total = static_cast<long long>(L) + m + (addNul ? 1 : 0);
  if (total >= INT_MAX) return 210;
  char* t = new (std::nothrow) char[static_cast<std::size_t>(total) + 1];
  if (t == nullptr) return 210;
  if (L > 0) std::memcpy(t, text_, static_cast<std::size_t>(L));
  if (m > 0) std::memcpy(t + L, bytes, static_cast<std::size_t>(m));
  if (addNul) t[L + m] = '\0';
  t[total] = '\0';
  Adopt(t, static_cast<int>(total));
  return 0;
}

int LVString::AppendBuf(const char* bytes, int n, int dropNul) {
  if (bytes == nullptr) n = 0;
  if (n <= 0) return 0;
  return Append(bytes, n, dropNul, false);
}

int LVString::AppendBuf(const LVString& other, int dropNul) {
  if (other.Len() == 0) return 0;
  if (&other == this) {
    LVString copy(other);
    return Append(copy.text_, copy.Len(), dropNul, false);
  }
  return Append(other.text_, other.Len(), dropNul, false);
}

int LVString::AppendStrZ(const VString& s, int dropNul) {
  return Append(s.Text(), s.Len(), dropNul, true);
}

int LVString::AppendStrZ(const LVString& s, int dropNul) {
  if (&s == this) {
    LVString copy(s);
    return Append(copy.text_, copy.Len(), dropNul, true);
  }
  return Append(s.text_, s.Len(), dropNul, true);
}

LVString LVString::SubStr(int from, int count) const {
  int len = Len();
  if (from < 0 || count < -1 || from >= len || len == 0) return LVString();
  int rest = len - from;
  if (count == -1 || count > rest) count = rest;
  if (count == 0) return LVString();
  return LVString(text_ + from, count);
}

LVString LVString::UpToChar(char c) const {
  int i = IndexOf(c);
  if (i < 0) return *this;
  return LVString(text_, i);
}

bool LVString::StartsWith(const LVString& p) const {
  if (p.Len() == 0) return true;
  if (p.Len() > Len()) return false;
  return std::memcmp(text_, p.text_, static_cast<std::size_t>(p.Len())) == 0;
}

int LVString::Find(const LVString& p) const {
  int pl = p.Len(), len = Len();
  if (pl == 0) return 0;
  if (pl > len) return -1;
  for (int i = 0; i + pl <= len; ++i) {
    if (std::memcmp(text_ + i, p.text_, static_cast<std::size_t>(pl)) == 0) return i;
  }
  return -1;
}

int LVString::IndexOf(char c) const {
  for (int i = 0; i < Len(); ++i) {
    if (text_[i] == c) return i;
  }
  return -1;
}

bool LVString::HasChar(char c) const {
  return c != '\0' && text_ != nullptr && std::strchr(text_, c) != nullptr;
}

int LVString::CountChar(char c) const {
  int n = 0;
  if (c == '\0') return 0;
  for (const char* p = CStr(); *p; ++p) n += (*p == c);
  return n;
}

bool LVString::OnlyCharsOf(const char* set) const {
  if (set == nullptr) set = "";
  for (const char* p = CStr(); *p; ++p) {
    if (std::strchr(set, *p) == nullptr) return false;
  }
  return true;
}

int LVString::CountCharsOf(const char* set) const {
  int n = 0;
  if (set == nullptr) return 0;
  for (const char* p = CStr(); *p; ++p) n += (std::strchr(set, *p) != nullptr);
  return n;
}

bool LVString::IsOneOf(const char* names) const {
  if (names == nullptr) return false;
  while (*names) {
    if (Equals(names)) return true;
    names += std::strlen(names) + 1;
  }
  return false;
}

void LVString::ReplaceChar(char a, char b) {
  for (int i = 0; i < Len(); ++i) {
    if (text_[i] == a) text_[i] = b;
  }
}

void LVString::RemoveChars(const LVString& set) {
  if (set.Len() == 0 || Len() == 0) return;
  int j = 0;
  for (int i = 0; i < Len(); ++i) {
    if (std::memchr(set.text_, text_[i], static_cast<std::size_t>(set.Len())) == nullptr) {
      text_[j++] = text_[i];
    }
  }
  if (j == 0) {
    Adopt(nullptr, 0);
    return;
  }
  text_[j] = '\0';
  len_ = j;
}

LVString LVString::StripDelims(char open, char close) const {
  int from = 0, n = Len();
  if (n > 0 && open != '\0' && text_[0] == open) {
    from = 1;
    --n;
  }
  if (n > 0 && text_[from + n - 1] == close) --n;
  if (n == 0) return LVString();
  return LVString(text_ + from, n);
}

LVString LVString::Trim() const {
  if (text_ == nullptr) return LVString();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  int b = 0, e = Len();
  while (b < e && blank(text_[b])) ++b;
  while (e > b && blank(text_[e - 1])) --e;
  if (e == b) return LVString();
  return LVString(text_ + b, e - b);
}

LVString LVString::UpperCase() const {
  LVString r(*this);
  for (int i = 0; i < r.Len(); ++i) r.text_[i] = VogCharToUpper(r.text_[i]);
  return r;
}

LVString LVString::LowerCase() const {
  LVString r(*this);
  for (int i = 0; i < r.Len(); ++i) r.text_[i] = VogCharToLower(r.text_[i]);
  return r;
}

int LVString::Compare(const LVString& b) const { return std::strcmp(CStr(), b.CStr()); }

bool LVString::Equals(const char* s) const { return std::strcmp(CStr(), s ? s : "") == 0; }

std::ostream& operator<<(std::ostream& os, const LVString& s) {
  if (s.Len() > 0) os.write(s.Text(), s.Len());
  return os;
}

LVString LVStringPrintf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  LVString r;
  if (n > 0) {
    char* buf = new (std::nothrow) char[static_cast<std::size_t>(n) + 1];
    if (buf != nullptr) {
      std::vsnprintf(buf, static_cast<std::size_t>(n) + 1, format, ap2);
      r = LVString(buf, n);
      delete[] buf;
    }
  } else if (n == 0) {
    r = LVString("");
  }
  va_end(ap2);
  return r;
}
