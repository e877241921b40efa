// LVString: the long twin of VString, with a 32-bit length, for texts that
// can outgrow 65,535 characters and for byte buffers (index blocks and the
// like) that are read by their length only.
#ifndef LBASE_LVSTRING_H
#define LBASE_LVSTRING_H

#include <iosfwd>

#include "lbase/vstring.h"

class LVString {
 public:
  LVString() = default;
  LVString(char c);
  LVString(const char* s);
  LVString(const char* buf, int n);
  LVString(FastOstrstream& stream);
  LVString(const VString& s);
  LVString(const LVString& other);
  LVString(LVString&& other) noexcept;
  ~LVString();

  LVString& operator=(const LVString& other);
  LVString& operator=(LVString&& other) noexcept;
  void Take(LVString& other);

  LVString& operator+=(const LVString& b);
  friend LVString operator+(const LVString& a, const LVString& b);

  int Len() const { return len_ > 0 ? len_ : 0; }
  const char* Text() const { return text_; }
  // Only for values built by the character-string operations; a byte
  // buffer is read by Text() and Len().
  const char* CStr() const { return text_ ? text_ : ""; }
  bool IsEmpty() const { return len_ <= 0; }
  char operator[](int i) const { return text_[i]; }
  const char* At(int i) const { return text_ + i; }

  LVString SubStr(int from, int count) const;
  LVString UpToChar(char c) const;
  bool StartsWith(const LVString& p) const;
  int Find(const LVString& p) const;
  int IndexOf(char c) const;
  bool HasChar(char c) const;
  int CountChar(char c) const;
  bool OnlyCharsOf(const char* set) const;
  int CountCharsOf(const char* set) const;
  bool IsOneOf(const char* names) const;

  void ReplaceChar(char a, char b);
  void RemoveChars(const LVString& set);
  LVString StripDelims(char open, char close) const;
  LVString Trim() const;
  LVString UpperCase() const;
  LVString LowerCase() const;

  int Compare(const LVString& b) const;
  bool Equals(const char* s) const;

  // Byte appends: 0, or 210 when memory for the new array cannot be had (the
  // receiver is then unchanged). With dropNul, one trailing NUL of the
  // receiver is overwritten by the appended bytes.
  int AppendBuf(const char* bytes, int n, int dropNul);
  int AppendBuf(const LVString& other, int dropNul);
  int AppendStrZ(const VString& s, int dropNul);
  int AppendStrZ(const LVString& s, int dropNul);

  void PutTicCounted(std::ostream& os) const;
  int GetTicCounted(std::istream& is, VString& err);
  void PutTic(std::ostream& os, char terminator) const;
  int GetTic(std::istream& is, char terminator, VString& err);

 private:
  void Adopt(char* text, int n);
  int Append(const char* bytes, int m, int dropNul, bool addNul);
  char* text_ = nullptr;
  int len_ = 0;
};

std::ostream& operator<<(std::ostream& os, const LVString& s);

// printf-style formatting into a new value, sized to fit the whole text.
LVString LVStringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
