// VString: the string value of the whole system. It owns a private,
// NUL-terminated heap copy of its text with a 16-bit length; a null text is
// the empty string. FastOstrstream composes longer texts into a growing
// buffer that a VString (or LVString) takes over without copying.
#ifndef LBASE_VSTRING_H
#define LBASE_VSTRING_H

#include <cstddef>
#include <iosfwd>
#include <ostream>
#include <streambuf>
#include <string>

class FastOstrstream;

// Longest text a VString can hold (its length is 16 bits wide).
constexpr int VSTRING_MAX_LEN = 65535;

class VString {
 public:
  VString() = default;
  VString(char c);
  VString(const char* s);
  VString(const char* buf, int n);
  // Takes the stream's text over (the text up to its first NUL).
  VString(FastOstrstream& stream);
  VString(const VString& other);
  VString(VString&& other) noexcept;
  ~VString();

  VString& operator=(const VString& other);
  VString& operator=(VString&& other) noexcept;
  // Releases its own text, takes the other's text and leaves the other empty.
  void Take(VString& other);
  // As operator= with VString(buf, n), but keeps the own buffer when the
  // length is the same (a record's field texts are decoded over and over).
  void Assign(const char* buf, int n);

  VString& operator+=(const VString& b);
  friend VString operator+(const VString& a, const VString& b);

  // Length and text. Text() may be null (empty value); CStr() never is.
  int Len() const { return len_; }
  const char* Text() const { return text_; }
  const char* CStr() const { return text_ ? text_ : ""; }
  bool IsEmpty() const { return len_ == 0; }
  char operator[](int i) const { return text_[i]; }
  // Address of character i (for callers that scan the text in place).
  const char* At(int i) const { return text_ + i; }

  VString SubStr(int from, int count) const;
  VString UpToChar(char c) const;
  bool StartsWith(const VString& p) const;
  int Find(const VString& p) const;
  int IndexOf(char c) const;
  bool HasChar(char c) const;
  int CountChar(char c) const;
  bool OnlyCharsOf(const char* set) const;
  int CountCharsOf(const char* set) const;
  // names: NUL-terminated names closed by an empty name.
  bool IsOneOf(const char* names) const;

  void ReplaceChar(char a, char b);
  void RemoveChars(const VString& set);
  VString StripDelims(char open, char close) const;
  VString Trim() const;
  VString UpperCase() const;
  VString LowerCase() const;

  int Compare(const VString& b) const;
  bool Equals(const char* s) const;

  void Translate(VString& out, const char table[256]) const;
  void EbcdicToAscii(VString& out) const;
  void AsciiToEbcdic(VString& out) const;

  // TIC text forms (counted and escaped); see lbase/tic.h.
  void PutTicCounted(std::ostream& os) const;
  int GetTicCounted(std::istream& is, VString& err);
  void PutTic(std::ostream& os, char terminator) const;
  int GetTic(std::istream& is, char terminator, VString& err);

 private:
  friend class LVString;
  // Adopts a new[]-allocated NUL-terminated array of n characters.
  void Adopt(char* text, int n);
  // Makes the text a fresh copy of n characters of s, releasing the old.
  void SetCopy(const char* s, int n);
  void FreeText();
  char* text_ = nullptr;
  unsigned short len_ = 0;
  // A copied text lives in the text pool, in a block of cap_ + 1 characters
  // (len_ may shrink below cap_); an adopted one came from new[].
  unsigned short cap_ = 0;
  bool pooled_ = false;
};

// The text as a std::string, for messages composed with std::string.
inline std::string VStringToStd(const VString& v) { return std::string(v.CStr(), static_cast<size_t>(v.Len())); }

std::ostream& operator<<(std::ostream& os, const VString& s);

// One global, always empty VString.
extern const VString EmptyVString;

// Number of times a text had to be cut because it exceeded the 16-bit length
// of a VString (construction, append, formatting, stream take-over). A cut
// keeps the first 65,535 characters; this counter makes it visible.
unsigned long VStringCutCount();
void VStringNoteCut();

// printf-style formatting into a new value. The output is sized first, so a
// long text is never overflowed; a text of more than 65,535 characters is cut
// there (and counted by VStringCutCount).
VString VStringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Control characters made visible for messages; null gives the empty value.
VString VogEscapeStr(const char* s);

// ASCII letters only; inline, as the lexer upper-cases every character of
// every word it reads.
inline char VogCharToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char VogCharToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
int VogCharCaseCmp(char a, char b);
int VogStrNICmp(const char* a, const char* b, int n);
int VogStrCaseCmp(const char* a, const char* b);

// File names; '/' and '\' are both directory separators.
VString VogChangeFileExt(const VString& path, const VString& ext);
VString VogFileExt(const VString& path);
VString VogFileBaseName(const VString& path, int keepExt);
VString VogFileDir(const VString& path);
VString VogNormalizePath(const VString& path);

// The EBCDIC-to-ASCII table and its inverse.
extern const char VogEbcdicToAsciiTable[256];
extern const char VogAsciiToEbcdicTable[256];

// Output buffer of FastOstrstream: one new[]-allocated array that grows by
// doubling and always has room for a closing NUL.
class FastStreamBuf : public std::streambuf {
 public:
  FastStreamBuf() = default;
  FastStreamBuf(const FastStreamBuf&) = delete;
  FastStreamBuf& operator=(const FastStreamBuf&) = delete;
  ~FastStreamBuf() override;
  const char* Data() const { return pbase() ? pbase() : ""; }
  std::size_t Size() const { return pbase() ? static_cast<std::size_t>(pptr() - pbase()) : 0; }
  // Hands the NUL-terminated array over (null when nothing was ever
  // written) and starts again empty; *size receives the bytes written.
  char* Release(std::size_t* size);
  void Clear();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool Grow(std::size_t need);
  char* buf_ = nullptr;
  std::size_t cap_ = 0;  // characters usable before the closing NUL
};

class FastOstrstream : public std::ostream {
 public:
  FastOstrstream();
  FastOstrstream(const FastOstrstream&) = delete;
  FastOstrstream& operator=(const FastOstrstream&) = delete;
  ~FastOstrstream() override;
  // The text written so far (not NUL-terminated by itself: use Size()).
  const char* Data() const { return buf_.Data(); }
  std::size_t Size() const { return buf_.Size(); }
  // Takes the buffer over: a NUL-terminated new[] array or null.
  char* TakeBuffer(std::size_t* size) { return buf_.Release(size); }
  void Clear() { buf_.Clear(); clear(); }

 private:
  FastStreamBuf buf_;
};

#endif
