// Text algorithms that VString and LVString share. They work on a text of
// len bytes, NUL-terminated behind them (or null for the empty text), and
// leave every allocation to the string class that calls them.
#ifndef LBASE_TEXTOPS_H
#define LBASE_TEXTOPS_H

#include <cstdarg>

namespace vog_text {

// A part of a text: count characters from position from (count 0: empty).
struct Span {
  int from;
  int count;
};

// The part that SubStr(from, count) takes of a text of len characters:
// count -1 means up to the end, a count past the end is cut there, and a
// negative from, another negative count or a from at or past the end give
// the empty part.
Span SubStrSpan(int len, int from, int count);
// The part without one leading open and its trailing close (a trailing
// close alone stays); with open NUL, without one trailing close.
Span StripDelimsSpan(const char* t, int len, char open, char close);
// The part without leading and trailing blanks, tabs and line ends.
Span TrimSpan(const char* t, int len);

// Searches over all len bytes (a NUL byte can be found).
bool StartsWith(const char* t, int len, const char* p, int plen);
int Find(const char* t, int len, const char* p, int plen);
int IndexOf(const char* t, int len, char c);

// Scans that stop at the first NUL; a null text is empty.
bool HasChar(const char* t, char c);
int CountChar(const char* t, char c);
bool OnlyCharsOf(const char* t, const char* set);
int CountCharsOf(const char* t, const char* set);
// names: NUL-terminated names closed by an empty name.
bool IsOneOf(const char* t, const char* names);
// strcmp order and equality, a null text taken as the empty one.
int Compare(const char* a, const char* b);
bool Equals(const char* a, const char* b);

// In-place edits.
void ReplaceChar(char* t, int len, char a, char b);
void UpperCase(char* t, int len);
void LowerCase(char* t, int len);
// Drops every byte that occurs among the setLen bytes of set; answers the
// new length (the text is NUL-terminated there).
int RemoveChars(char* t, int len, const char* set, int setLen);

// printf-style formatting into a new[] array sized to fit the whole text
// (NUL-terminated); *n receives its length. Null when the format fails or
// the memory cannot be had.
char* VFormat(const char* format, va_list ap, int* n);

// isprint of a byte taken as a signed char: bytes from 128 up are not
// printable.
bool PrintableByte(char c);

}  // namespace vog_text

#endif
