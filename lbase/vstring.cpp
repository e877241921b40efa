// VString, FastOstrstream and the free text utilities.
#include "lbase/vstring.h"

#include <cstdarg>
#include <cstring>
#include <new>

#include "lbase/pool.h"
#include "lbase/textops.h"

namespace {

// Implements an owning string with a 16-bit length, path and comparison helpers built on it, and a
// growing stream buffer whose array a string can take over. A text lives either in a pool block or
// in a new[] array; pooled_ records which, and FreeText releases it accordingly. SetCopy makes
// pool texts and Adopt takes over new[] arrays, while searches and edits go to vog_text. Texts
// that are too long are cut, and this process-wide counter records each cut. A null text_ is the
// null value, distinct from "" in storage though equal to it in comparisons.
unsigned long g_cut_count = 0;

// Clamps a requested length to what the 16-bit length can hold.
int ClampLen(std::size_t n) {
  if (n > static_cast<std::size_t>(VSTRING_MAX_LEN)) {
    VStringNoteCut();
    return VSTRING_MAX_LEN;
  }
  return static_cast<int>(n);
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

// Position of the last directory separator, -1 when there is none.
int LastSep(const VString& path) {
  for (int i = path.Len() - 1; i >= 0; --i) {
    if (IsSep(path[i])) return i;
  }
  return -1;
}

// Position of the extension's dot in the file name, -1 when there is none.
int ExtDot(const VString& path) {
  // Stops at the first separator from the right, so the dot in "dir.d/file" is not taken for an
  // extension.
  for (int i = path.Len() - 1; i >= 0; --i) {
    if (IsSep(path[i])) return -1;
    if (path[i] == '.') return i;
  }
  return -1;
}

}  // namespace

const VString EmptyVString;

unsigned long VStringCutCount() { return g_cut_count; }
void VStringNoteCut() { ++g_cut_count; }

#include "lbase/ebcdic.inc"

// ---------------------------------------------------------------- VString

void VString::FreeText() {
  // The pool is given the block size back, computed from cap_ and not len_, since RemoveChars may
  // have shortened the text.
  if (pooled_)
    VogTextFree(text_, static_cast<std::size_t>(cap_) + 1);
  else
    delete[] text_;
  text_ = nullptr;
  len_ = cap_ = 0;
  pooled_ = false;
}

// The new block is filled before the old one is freed, so s may point into this string's own text.
void VString::SetCopy(const char* s, int n) {
  char* t = static_cast<char*>(VogTextAlloc(static_cast<std::size_t>(n) + 1));
  std::memcpy(t, s, static_cast<std::size_t>(n));
  t[n] = '\0';
  FreeText();
  text_ = t;
  len_ = cap_ = static_cast<unsigned short>(n);
  pooled_ = true;
}

// Takes ownership of text, which must come from new[] or be null: FreeText leaves pooled_ false,
// so the array is later released with delete[].
void VString::Adopt(char* text, int n) {
  FreeText();
  text_ = text;
  len_ = cap_ = static_cast<unsigned short>(n);
}

VString::VString(char c) { SetCopy(&c, 1); }

VString::VString(const char* s) {
  if (s == nullptr) return;
  int n = ClampLen(std::strlen(s));
  SetCopy(s, n);  // "" stays a text, not the null value
}

VString::VString(const char* buf, int n) {
  if (buf == nullptr || n <= 0) return;
  SetCopy(buf, ClampLen(static_cast<std::size_t>(n)));
}

// Takes the stream's array without copying when the text fits. A longer text is copied up to the
// limit, and the array is then deleted here.
VString::VString(FastOstrstream& stream) {
  std::size_t size = 0;
  char* p = stream.TakeBuffer(&size);
  if (p == nullptr) return;
  std::size_t n = std::strlen(p);  // the text ends at its first NUL
  if (n > static_cast<std::size_t>(VSTRING_MAX_LEN)) {
    VStringNoteCut();
    SetCopy(p, VSTRING_MAX_LEN);
    delete[] p;
    return;
  }
  Adopt(p, static_cast<int>(n));
}

VString::VString(const VString& other) {
  if (other.text_ != nullptr) SetCopy(other.text_, other.len_);
}

VString::VString(VString&& other) noexcept
    : text_(other.text_), len_(other.len_), cap_(other.cap_), pooled_(other.pooled_) {
  other.text_ = nullptr;
  other.len_ = other.cap_ = 0;
  other.pooled_ = false;
}

VString::~VString() { FreeText(); }

void VString::Assign(const char* buf, int n) {
  if (buf == nullptr || n <= 0) {
    FreeText();
    return;
  }
  int m = ClampLen(static_cast<std::size_t>(n));
  // A text of the same length is overwritten in place, which saves an allocation. A source inside
  // the own text goes through SetCopy instead, because memcpy must not be given overlapping
  // ranges.
  if (text_ != nullptr && len_ == m && (buf < text_ || buf > text_ + m)) {
    std::memcpy(text_, buf, static_cast<std::size_t>(m));
    return;
  }
  SetCopy(buf, m);
}

VString& VString::operator=(const VString& other) {
  if (this == &other) return *this;
  if (other.text_ == nullptr)
    FreeText();
  else
    SetCopy(other.text_, other.len_);
  return *this;
}

VString& VString::operator=(VString&& other) noexcept {
  Take(other);
  return *this;
}

// pooled_ and cap_ must travel with the text, or it would later be released the wrong way. The
// source is left as the null value, so the text has one owner.
void VString::Take(VString& other) {
  if (this == &other) return;
  FreeText();
  text_ = other.text_;
  len_ = other.len_;
  cap_ = other.cap_;
  pooled_ = other.pooled_;
  other.text_ = nullptr;
  other.len_ = other.cap_ = 0;
  other.pooled_ = false;
}

VString& VString::operator+=(const VString& b) {
  if (b.len_ == 0) return *this;
  if (len_ == 0) {
    *this = b;
    return *this;
  }
  // ClampLen limits the sum and counts the cut, so add is what still fits; it is 0 when this
  // string is already full.
  int add = ClampLen(static_cast<std::size_t>(len_) + b.len_) - len_;
  if (add <= 0) return *this;
  int total = len_ + add;
  char* t = static_cast<char*>(VogTextAlloc(static_cast<std::size_t>(total) + 1));
  std::memcpy(t, text_, len_);
  // Both sources are read before FreeText, so appending a string to itself works.
  std::memcpy(t + len_, b.text_, add);
  t[total] = '\0';
  FreeText();
  text_ = t;
  len_ = cap_ = static_cast<unsigned short>(total);
  pooled_ = true;
  return *this;
}

VString operator+(const VString& a, const VString& b) {
  VString r(a);
  r += b;
  return r;
}

VString VString::SubStr(int from, int count) const {
  vog_text::Span s = vog_text::SubStrSpan(len_, from, count);
  return s.count > 0 ? VString(text_ + s.from, s.count) : VString();
}

// Without c the whole text is the answer; with c in first place the result is the null value.
VString VString::UpToChar(char c) const {
  int i = IndexOf(c);
  if (i < 0) return *this;
  return VString(text_, i);
}

bool VString::StartsWith(const VString& p) const { return vog_text::StartsWith(text_, len_, p.text_, p.len_); }

int VString::Find(const VString& p) const { return vog_text::Find(text_, len_, p.text_, p.len_); }

int VString::IndexOf(char c) const { return vog_text::IndexOf(text_, len_, c); }

bool VString::HasChar(char c) const { return vog_text::HasChar(text_, c); }

int VString::CountChar(char c) const { return vog_text::CountChar(text_, c); }

bool VString::OnlyCharsOf(const char* set) const { return vog_text::OnlyCharsOf(text_, set); }

int VString::CountCharsOf(const char* set) const { return vog_text::CountCharsOf(text_, set); }

bool VString::IsOneOf(const char* names) const { return vog_text::IsOneOf(text_, names); }

void VString::ReplaceChar(char a, char b) { vog_text::ReplaceChar(text_, len_, a, b); }

void VString::RemoveChars(const VString& set) {
  if (set.len_ == 0 || len_ == 0) return;
  int n = vog_text::RemoveChars(text_, len_, set.text_, set.len_);
  if (n == 0) {
    // Nothing is left, so the array is released and the string becomes the null value. Otherwise
    // only len_ shrinks and cap_ keeps the size of the block.
    Adopt(nullptr, 0);
    return;
  }
  len_ = static_cast<unsigned short>(n);
}

VString VString::StripDelims(char open, char close) const {
  vog_text::Span s = vog_text::StripDelimsSpan(text_, len_, open, close);
  return s.count > 0 ? VString(text_ + s.from, s.count) : VString();
}

VString VString::Trim() const {
  vog_text::Span s = vog_text::TrimSpan(text_, len_);
  return s.count > 0 ? VString(text_ + s.from, s.count) : VString();
}

VString VString::UpperCase() const {
  VString r(*this);
  vog_text::UpperCase(r.text_, r.len_);
  return r;
}

VString VString::LowerCase() const {
  VString r(*this);
  vog_text::LowerCase(r.text_, r.len_);
  return r;
}

int VString::Compare(const VString& b) const { return vog_text::Compare(text_, b.text_); }

bool VString::Equals(const char* s) const {
  // Most tests are against words that differ in their first character.
  const char* a = CStr();
  const char* b = s ? s : "";
  // The NUL test must precede strcmp: for two empty texts, a + 1 would lie past the terminator.
  return a[0] == b[0] && (a[0] == '\0' || std::strcmp(a + 1, b + 1) == 0);
}

void VString::Translate(VString& out, const char table[256]) const {
  if (this == &out) {
    // The cast keeps bytes from 128 up from becoming negative indexes where char is signed.
    for (int i = 0; i < len_; ++i) text_[i] = table[static_cast<unsigned char>(text_[i])];
    return;
  }
  out = *this;
  for (int i = 0; i < out.len_; ++i) out.text_[i] = table[static_cast<unsigned char>(out.text_[i])];
}

void VString::EbcdicToAscii(VString& out) const { Translate(out, VogEbcdicToAsciiTable); }
void VString::AsciiToEbcdic(VString& out) const { Translate(out, VogAsciiToEbcdicTable); }

std::ostream& operator<<(std::ostream& os, const VString& s) {
  if (s.Len() > 0) os.write(s.Text(), s.Len());
  return os;
}

// ------------------------------------------------------- free utilities

VString VStringPrintf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = 0;
  char* buf = vog_text::VFormat(format, ap, &n);
  va_end(ap);
  // A failed format gives the null value, whereas a format that yields no characters gives "".
  if (buf == nullptr) return VString();
  VString r = n > 0 ? VString(buf, n) : VString("");  // cut at the 16-bit limit, counted
  delete[] buf;
  return r;
}

VString VogEscapeStr(const char* s) {
  if (s == nullptr) return VString();
  FastOstrstream os;
  static const char hex[] = "0123456789abcdef";
  for (; *s; ++s) {
    char c = *s;
    switch (c) {
      case '\b': os << "\\b"; break;
      case '\t': os << "\\t"; break;
      case '\n': os << "\\n"; break;
      case '\f': os << "\\f"; break;
      case '\r': os << "\\r"; break;
      default:
        if (vog_text::PrintableByte(c)) {
          os << c;
        } else {
          unsigned char u = static_cast<unsigned char>(c);
          // A value below 16 is padded with a blank, not a zero: byte 5 gives "\0x 5" and byte 31
          // gives "\0x1f". A backslash in the text passes through unchanged, unlike in the TIC
          // escapes.
          os << "\\0x" << (u >= 16 ? hex[u >> 4] : ' ') << hex[u & 15];
        }
    }
  }
  return VString(os);
}


int VogCharCaseCmp(char a, char b) {
  // Compared as signed values, so bytes from 128 up sort before ASCII, the reverse of strcmp's
  // unsigned order.
  signed char x = static_cast<signed char>(VogCharToUpper(a));
  signed char y = static_cast<signed char>(VogCharToUpper(b));
  return x == y ? 0 : (x > y ? 1 : -1);
}

int VogStrNICmp(const char* a, const char* b, int n) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (int i = 0; i < n; ++i) {
    if (a[i] == '\0' && b[i] == '\0') return 0;
    // The ends are tested before the characters because a negative byte would otherwise sort below
    // the NUL; this way a prefix comes before the longer text.
    if (a[i] == '\0') return -1;
    if (b[i] == '\0') return 1;
    int r = VogCharCaseCmp(a[i], b[i]);
    if (r != 0) return r;
  }
  return 0;
}

int VogStrCaseCmp(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (int i = 0;; ++i) {
    if (a[i] == '\0' && b[i] == '\0') return 0;
    if (a[i] == '\0') return -1;
    if (b[i] == '\0') return 1;
    int r = VogCharCaseCmp(a[i], b[i]);
    if (r != 0) return r;
  }
}

// ext brings its own dot: "a/b.txt" with ".lst" gives "a/b.lst", and a path without an extension
// simply gets ext appended.
VString VogChangeFileExt(const VString& path, const VString& ext) {
  int dot = ExtDot(path);
  if (dot < 0) return path + ext;
  return path.SubStr(0, dot) + ext;
}

VString VogFileExt(const VString& path) {
  int dot = ExtDot(path);
  if (dot < 0) return VString();
  return path.SubStr(dot, -1);
}

VString VogFileBaseName(const VString& path, int keepExt) {
  // Without a separator LastSep gives -1, so the name starts at 0. A path that ends in a separator
  // has an empty name.
  VString name = path.SubStr(LastSep(path) + 1, -1);
  if (keepExt) return name;
  int dot = ExtDot(name);
  if (dot < 0) return name;
  return name.SubStr(0, dot);
}

VString VogFileDir(const VString& path) {
  int s = LastSep(path);
  // Covers both no separator and one at position 0, so "/x" gives the null value just as "x" does.
  if (s <= 0) return VString();
  return path.SubStr(0, s);
}

// Removes every "dir/../" step. A step back never climbs above the root of
// an absolute path (or a drive prefix such as "c:"), and a ".." that cannot
// be resolved (at the start of a relative path) is kept as it is.
VString VogNormalizePath(const VString& path) {
  VString cur(path);
  // Each pass removes one step and starts over, because assigning cur invalidates t. Each change
  // shortens the text by at least three characters, so the loop ends.
  for (;;) {
    const char* t = cur.CStr();
    int n = cur.Len();
    bool changed = false;
    for (int i = 0; i + 3 < n; ++i) {
      if (!(IsSep(t[i]) && t[i + 1] == '.' && t[i + 2] == '.' && IsSep(t[i + 3]))) continue;
      // j becomes the start of the component before the step back. In "a/b/../c" i is 3 and j is
      // 2, so "a/" and "c" are joined to "a/c".
      int j = i;
      while (j > 0 && !IsSep(t[j - 1])) --j;
      int clen = i - j;
      if (clen == 2 && t[j] == '.' && t[j + 1] == '.') continue;  // "../../": nothing to undo
      // "/../x" has i 0 and gives "/x"; "c:/../x" has a two-character component ending in ':' and
      // gives "c:/x".
      if (i == 0 || (j == 0 && clen == 2 && t[1] == ':')) {
        // The root (or a drive): drop the step back, keep the root.
        cur = cur.SubStr(0, i + 1) + cur.SubStr(i + 4, -1);
      } else {
        cur = cur.SubStr(0, j) + cur.SubStr(i + 4, -1);
      }
      changed = true;
      break;
    }
    if (!changed) return cur;
  }
}

// ---------------------------------------------------------- FastOstrstream

FastStreamBuf::~FastStreamBuf() { delete[] buf_; }

// Makes room for need more bytes. Capacity doubles from 64 unless more is wanted: with 60 bytes
// held in 64, a need of 100 gives 160. If memory runs out, the old buffer and its contents stay as
// they were.
bool FastStreamBuf::Grow(std::size_t need) {
  std::size_t size = Size();
  if (buf_ != nullptr && size + need <= cap_) return true;
  std::size_t ncap = cap_ ? cap_ * 2 : 64;
  if (ncap < size + need) ncap = size + need;
  // The extra byte lies outside cap_ and is reserved for the NUL that Release writes.
  char* nb = new (std::nothrow) char[ncap + 1];
  if (nb == nullptr) return false;
  if (size) std::memcpy(nb, buf_, size);
  delete[] buf_;
  buf_ = nb;
  cap_ = ncap;
  // setp puts the write position back at the start, so it has to be advanced over the copied bytes
  // or the next write would overwrite them.
  setp(buf_, buf_ + cap_);
  // pbump takes an int; advance in steps for very large buffers.
  std::size_t left = size;
  while (left > 0) {
    int step = left > 0x40000000u ? 0x40000000 : static_cast<int>(left);
    pbump(step);
    left -= static_cast<std::size_t>(step);
  }
  return true;
}

FastStreamBuf::int_type FastStreamBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (!Grow(1)) return traits_type::eof();
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// Takes all n bytes or, when the buffer cannot grow, none of them.
std::streamsize FastStreamBuf::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  if (!Grow(static_cast<std::size_t>(n))) return 0;
  std::memcpy(pptr(), s, static_cast<std::size_t>(n));
  std::streamsize left = n;
  while (left > 0) {
    int step = left > 0x40000000 ? 0x40000000 : static_cast<int>(left);
    pbump(step);
    left -= step;
  }
  return n;
}

// Hands the array to the caller, who must release it with delete[]. The result is null when no
// buffer was allocated, and the stream buffer can be filled anew afterwards.
char* FastStreamBuf::Release(std::size_t* size) {
  std::size_t n = Size();
  if (size) *size = n;
  char* b = buf_;
  if (b != nullptr) b[n] = '\0';
  buf_ = nullptr;
  cap_ = 0;
  setp(nullptr, nullptr);
  return b;
}

void FastStreamBuf::Clear() {
  delete[] buf_;
  buf_ = nullptr;
  cap_ = 0;
  setp(nullptr, nullptr);
}

// The base class is built before buf_, so it starts without a buffer, which sets badbit; rdbuf
// then attaches buf_ and clears the error state.
FastOstrstream::FastOstrstream() : std::ostream(nullptr) { rdbuf(&buf_); }

FastOstrstream::~FastOstrstream() = default;
