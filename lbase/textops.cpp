// Text algorithms shared by VString and LVString.
#include "lbase/textops.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "lbase/vstring.h"

namespace vog_text {

// Works out positions, counts and in-place edits on a text given as pointer and length. The Span
// functions copy nothing: they answer offsets from which the caller builds its result. Functions
// that take a length treat a NUL byte as an ordinary character, while those without one stop at
// the first NUL. Compare takes null as the empty text, and Equals and IsOneOf inherit that.
// VFormat is the one function here that allocates, and its caller owns the array.
Span SubStrSpan(int len, int from, int count) {
  if (from < 0 || count < -1 || from >= len || len <= 0) return {0, 0};
  int rest = len - from;
  // Comparing with rest avoids adding from and count, which could overflow; length 5, from 3,
  // count 10 gives {3, 2}.
  if (count == -1 || count > rest) count = rest;
  return {from, count};
}

Span StripDelimsSpan(const char* t, int len, char open, char close) {
  int from = 0, n = len > 0 ? len : 0;
  // Dropping the opening from a one-character text leaves n at 0, so the later n > 0 test keeps
  // that same character from also being tested as the closing one.
  if (n > 0 && open != '\0' && t[0] == open) {
    from = 1;
    --n;
  }
  // With an opening delimiter asked for, only its partner goes: a text such
  // as "X(n)" keeps its own closing one.
  if ((open == '\0' || from == 1) && n > 0 && t[from + n - 1] == close) --n;
  return {from, n};
}

Span TrimSpan(const char* t, int len) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  int b = 0, e = len > 0 ? len : 0;
  while (b < e && blank(t[b])) ++b;
  while (e > b && blank(t[e - 1])) --e;
  return {b, e - b};
}

bool StartsWith(const char* t, int len, const char* p, int plen) {
  if (plen <= 0) return true;
  if (plen > len) return false;
  return std::memcmp(t, p, static_cast<std::size_t>(plen)) == 0;
}

int Find(const char* t, int len, const char* p, int plen) {
  if (plen <= 0) return 0;
  if (plen > len) return -1;
  for (int i = 0; i + plen <= len; ++i) {
    if (std::memcmp(t + i, p, static_cast<std::size_t>(plen)) == 0) return i;
  }
  return -1;
}

int IndexOf(const char* t, int len, char c) {
  for (int i = 0; i < len; ++i) {
    if (t[i] == c) return i;
  }
  return -1;
}

// strchr also finds the terminating NUL, so a NUL c must be ruled out first or it would count as
// present.
bool HasChar(const char* t, char c) { return c != '\0' && t != nullptr && std::strchr(t, c) != nullptr; }

int CountChar(const char* t, char c) {
  int n = 0;
  if (c == '\0' || t == nullptr) return 0;
  for (; *t; ++t) n += (*t == c);
  return n;
}

bool OnlyCharsOf(const char* t, const char* set) {
  if (t == nullptr) return true;
  if (set == nullptr) set = "";
  for (; *t; ++t) {
    if (std::strchr(set, *t) == nullptr) return false;
  }
  return true;
}

int CountCharsOf(const char* t, const char* set) {
  int n = 0;
  if (t == nullptr || set == nullptr) return 0;
  for (; *t; ++t) n += (std::strchr(set, *t) != nullptr);
  return n;
}

bool IsOneOf(const char* t, const char* names) {
  if (names == nullptr) return false;
  while (*names) {
    if (Equals(t, names)) return true;
    names += std::strlen(names) + 1;
  }
  return false;
}

int Compare(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

bool Equals(const char* a, const char* b) { return Compare(a, b) == 0; }

void ReplaceChar(char* t, int len, char a, char b) {
  for (int i = 0; i < len; ++i) {
    if (t[i] == a) t[i] = b;
  }
}

void UpperCase(char* t, int len) {
  for (int i = 0; i < len; ++i) t[i] = VogCharToUpper(t[i]);
}

void LowerCase(char* t, int len) {
  for (int i = 0; i < len; ++i) t[i] = VogCharToLower(t[i]);
}

int RemoveChars(char* t, int len, const char* set, int setLen) {
  if (setLen <= 0 || len <= 0) return len > 0 ? len : 0;
  int j = 0;
  for (int i = 0; i < len; ++i) {
    // j is at most i, so a kept byte overwrites only positions already examined.
    if (std::memchr(set, t[i], static_cast<std::size_t>(setLen)) == nullptr) t[j++] = t[i];
  }
  t[j] = '\0';
  return j;
}

char* VFormat(const char* format, va_list ap, int* n) {
  va_list again;
  // The measuring pass uses up ap, so the formatting pass needs a copy taken before it.
  va_copy(again, ap);
  int need = std::vsnprintf(nullptr, 0, format, ap);
  char* buf = nullptr;
  if (need >= 0) {
    buf = new (std::nothrow) char[static_cast<std::size_t>(need) + 1];
    if (buf != nullptr) std::vsnprintf(buf, static_cast<std::size_t>(need) + 1, format, again);
  }
  va_end(again);
  *n = buf != nullptr ? need : 0;
  return buf;
}

bool PrintableByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 128 && std::isprint(u);
}

}  // namespace vog_text
