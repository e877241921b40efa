// LVString: owned text or byte buffer with a 32-bit length.
#include "lbase/lvstring.h"

#include <climits>
#include <cstdarg>
#include <cstring>
#include <new>
#include <ostream>

#include "lbase/textops.h"

namespace {

// Every array carries one NUL behind its length, even for byte buffers, so
// that no reader can run past the end.
char* NewCopy(const char* s, int n) {
  // The size is widened before the 1 is added, so an n of INT_MAX cannot overflow int.
  char* t = new char[static_cast<std::size_t>(n) + 1];
  // With n at 0 the copy is skipped, so s may then be null; the result is still a one-byte array
  // holding the NUL.
  if (n > 0) std::memcpy(t, s, static_cast<std::size_t>(n));
  t[n] = '\0';
  return t;
}

}  // namespace

// Takes ownership of text, which must come from new[] and must not be the current array, since
// that one is freed first. A caller that still needs the old bytes has to copy them out
// beforehand, as Append does.
void LVString::Adopt(char* text, int n) {
  delete[] text_;
  text_ = text;
  len_ = n;
}

LVString::LVString(char c) {
  text_ = NewCopy(&c, 1);
  len_ = 1;
}

// A null s leaves the value without an array, while "" gets a one-byte array: both have length 0,
// but Text() is null only for the first.
LVString::LVString(const char* s) {
  if (s == nullptr) return;
  std::size_t n = std::strlen(s);
  if (n > static_cast<std::size_t>(INT_MAX - 1)) n = INT_MAX - 1;
  text_ = NewCopy(s, static_cast<int>(n));
  len_ = static_cast<int>(n);
}

// The length is taken as given, so NULs inside buf are kept and counted.
LVString::LVString(const char* buf, int n) {
  if (buf == nullptr || n <= 0) return;
  text_ = NewCopy(buf, n);
  len_ = n;
}

// Takes over the stream's array instead of copying it, and the destructor later frees it. The
// length comes from strlen, so the value ends at the first NUL whatever the stream's size.
LVString::LVString(FastOstrstream& stream) {
  std::size_t size = 0;
  char* p = stream.TakeBuffer(&size);
  if (p == nullptr) return;
  std::size_t n = std::strlen(p);
  if (n > static_cast<std::size_t>(INT_MAX - 1)) {
    // Too long for an int length: a shortened copy is kept, and the array taken from the stream
    // must be freed here.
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

// The old array is freed before the copy is made, hence the self-assignment check. The fields are
// cleared in between so that a throwing allocation leaves an empty value, not a dangling pointer.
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
  Take(other);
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

// Adding a value to itself works, because Append copies both parts into the new array before the
// old one is freed.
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

// Builds the joined bytes in a fresh array and swaps it in last, so a return of 210 leaves the
// value untouched. Example: "abc" plus a counted NUL (length 4), with dropNul and addNul, given
// "de": L drops to 3, total is 3 + 2 + 1 = 6, and the value holds "abcde" and its NUL.
int LVString::Append(const char* bytes, int m, int dropNul, bool addNul) {
  int L = Len();
  if (m < 0) m = 0;
  if (L + m == 0 && !addNul) return 0;
  if (dropNul && L > 0 && text_[L - 1] == '\0') --L;
  long long total = static_cast<long long>(L) + m + (addNul ? 1 : 0);
  // The sum is made in long long so that it cannot wrap before this check.
  if (total >= INT_MAX) return 210;
  char* t = new (std::nothrow) char[static_cast<std::size_t>(total) + 1];
  if (t == nullptr) return 210;
  if (L > 0) std::memcpy(t, text_, static_cast<std::size_t>(L));
  if (m > 0) std::memcpy(t + L, bytes, static_cast<std::size_t>(m));
  // This NUL counts in the length; the next one, behind the total, does not.
  if (addNul) t[L + m] = '\0';
  t[total] = '\0';
  Adopt(t, static_cast<int>(total));
  return 0;
}

// Empty input returns before Append, so a trailing NUL of the receiver stays even with dropNul.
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

// An empty s still adds its NUL. With dropNul 0, "ab" and then "" give four bytes: a, b, NUL, NUL.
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
  vog_text::Span s = vog_text::SubStrSpan(Len(), from, count);
  return s.count > 0 ? LVString(text_ + s.from, s.count) : LVString();
}

// Without c the whole value is returned; with c in first place the result is empty and its Text()
// is null.
LVString LVString::UpToChar(char c) const {
  int i = IndexOf(c);
  if (i < 0) return *this;
  return LVString(text_, i);
}

bool LVString::StartsWith(const LVString& p) const {
  return vog_text::StartsWith(text_, Len(), p.text_, p.Len());
}

int LVString::Find(const LVString& p) const { return vog_text::Find(text_, Len(), p.text_, p.Len()); }

int LVString::IndexOf(char c) const { return vog_text::IndexOf(text_, Len(), c); }

// No length is passed here, unlike in IndexOf, so the helper cannot tell a NUL inside a byte
// buffer from the end of the text.
bool LVString::HasChar(char c) const { return vog_text::HasChar(text_, c); }

int LVString::CountChar(char c) const { return vog_text::CountChar(text_, c); }

bool LVString::OnlyCharsOf(const char* set) const { return vog_text::OnlyCharsOf(text_, set); }

int LVString::CountCharsOf(const char* set) const { return vog_text::CountCharsOf(text_, set); }

bool LVString::IsOneOf(const char* names) const { return vog_text::IsOneOf(text_, names); }

void LVString::ReplaceChar(char a, char b) { vog_text::ReplaceChar(text_, Len(), a, b); }

// Works in the existing array, which keeps its size when characters go; only when none remain is
// it freed and Text() becomes null.
void LVString::RemoveChars(const LVString& set) {
  if (set.Len() == 0 || Len() == 0) return;
  int n = vog_text::RemoveChars(text_, Len(), set.text_, set.Len());
  if (n == 0) {
    Adopt(nullptr, 0);
    return;
  }
  len_ = n;
}

LVString LVString::StripDelims(char open, char close) const {
  vog_text::Span s = vog_text::StripDelimsSpan(text_, Len(), open, close);
  return s.count > 0 ? LVString(text_ + s.from, s.count) : LVString();
}

LVString LVString::Trim() const {
  vog_text::Span s = vog_text::TrimSpan(text_, Len());
  return s.count > 0 ? LVString(text_ + s.from, s.count) : LVString();
}

LVString LVString::UpperCase() const {
  LVString r(*this);
  vog_text::UpperCase(r.text_, r.Len());
  return r;
}

LVString LVString::LowerCase() const {
  LVString r(*this);
  vog_text::LowerCase(r.text_, r.Len());
  return r;
}

int LVString::Compare(const LVString& b) const { return vog_text::Compare(text_, b.text_); }

bool LVString::Equals(const char* s) const { return vog_text::Equals(text_, s); }

std::ostream& operator<<(std::ostream& os, const LVString& s) {
  // Written by length, so NULs inside a byte buffer reach the stream too.
  if (s.Len() > 0) os.write(s.Text(), s.Len());
  return os;
}

LVString LVStringPrintf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = 0;
  char* buf = vog_text::VFormat(format, ap, &n);
  va_end(ap);
  if (buf == nullptr) return LVString();
  // An empty result is built from "" because the (buf, n) constructor would leave Text() null,
  // which is what a null buffer from VFormat gives.
  LVString r = n > 0 ? LVString(buf, n) : LVString("");
  delete[] buf;
  return r;
}
