#include "access/readers/line_reading.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "access/codec.h"
#include "access/datafile.h"
#include "access/field.h"
#include "access/record_check.h"
#include "access/readers/file_scan.h"
#include "access/readers/line_contest.h"
#include "access/readers/line_joins.h"
#include "access/readers/line_profile.h"
#include "access/readers/text_runs.h"

namespace {

static_assert(DrLineReading::kBinaryItemByte == DrRecordDescr::kBinaryItemByte &&
              DrLineReading::kBinaryItemInside == DrRecordDescr::kBinaryItemInside);

}  // namespace

namespace {

DrLineMode g_mode = DrLineMode::Auto;

// How the current line is read (DrLineReading::Parts).
constexpr uint8_t kWhole = 0;        // whole, up to its line feed
constexpr uint8_t kReportParts = 1;  // a report's: parts end at a form feed or carriage return
constexpr uint8_t kSplitParts = 2;   // split at its page marks: parts end at a form feed

// Whether the n bytes at p hold c; an empty line's data() may be null.
bool Holds(const unsigned char* p, size_t n, int c) { return n != 0 && std::memchr(p, c, n) != nullptr; }

// Appends the n bytes at p to v: the short runs of a line, cheaper so than
// through a range insert.
inline void Append(std::vector<unsigned char>& v, const unsigned char* p, size_t n) {
  if (v.empty()) {
    v.assign(p, p + n);
  } else {
    v.insert(v.end(), p, p + n);
  }
}

// Bytes of a line held elsewhere: the line itself where a reading changes
// none of them, so that the common line is not copied.
struct Bytes {
  const unsigned char* p = nullptr;
  size_t n = 0;
  Bytes() = default;
  Bytes(const unsigned char* bytes, size_t size) : p(bytes), n(size) {}
  Bytes(const std::vector<unsigned char>& v) : p(v.data()), n(v.size()) {}  // NOLINT: a view of it
  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  const unsigned char* data() const { return p; }
  unsigned char operator[](size_t i) const { return p[i]; }
  unsigned char front() const { return p[0]; }
  unsigned char back() const { return p[n - 1]; }
};

// Whether an odd run of NULs stands right before p[i]: a NUL escapes it.
bool EscapedAt(const unsigned char* p, size_t i) {
  size_t k = i;
  while (k > 0 && p[k - 1] == 0) --k;
  return (i - k) % 2 == 1;
}

// The NULs that end the n bytes at p. A line that ends in some ends in a
// few: its last eight bytes are looked at as one word.
inline size_t TrailingNuls(const unsigned char* p, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    if (n >= 8) {
      constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
      uint64_t v;
      std::memcpy(&v, p + n - 8, 8);
      // The high bit of each byte that is no NUL, the last byte's highest.
      const uint64_t others = ((v & kLows) + kLows) | v;
      const size_t k = static_cast<size_t>(std::countl_zero(others & ~kLows)) / 8;
      if (k < 8) return k;
    }
  }
  size_t k = n;
  while (k > 0 && p[k - 1] == 0) --k;
  return n - k;
}

// Whether the n bytes at p hold c with (escaped) or without a NUL that
// escapes it before it. Most lines hold none: answered by one memchr.
bool HoldsAsFrom(const unsigned char* p, size_t n, const unsigned char* hit, unsigned char c, bool escaped) {
  for (;;) {
    if (EscapedAt(p, static_cast<size_t>(hit - p)) == escaped) return true;
    const unsigned char* q = hit + 1;
    if (q == p + n) return false;
    hit = static_cast<const unsigned char*>(std::memchr(q, c, n - static_cast<size_t>(q - p)));
    if (hit == nullptr) return false;
  }
}

inline bool HoldsAs(const unsigned char* p, size_t n, unsigned char c, bool escaped) {
  if (n == 0) return false;
  const auto* hit = static_cast<const unsigned char*>(std::memchr(p, c, n));
  return hit != nullptr && HoldsAsFrom(p, n, hit, c, escaped);
}

// Whether a line holds a byte below 0x20 that no printed report holds (a
// NUL, or any but TAB, CR and the form feed).
bool HoldsBinaryBytes(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] < 0x20 && p[i] != '\t' && p[i] != '\r' && p[i] != '\f') return true;
  return false;
}

void SetReadError(VString& err) { err = "Error while reading"; }

// The bytes of the record that a binary or packed item of the layout holds.
void FindBinaryItems(DrLineReading& r) {
  r.BinaryItemsKnown = true;
  r.BinaryItems = r.Layout->BinaryItemBytes();
}

// Whether a byte `c` of a record's text (no NUL before it) stands inside a
// binary or packed item of the record's layout: a value's byte, which no
// editor's blank or page mark is, in a line with no other byte that shows
// a binary value (a COMP 2369 is 09 41).
// Asked of every line with a TAB until one answers yes: the bytes before
// the items' end are few, and looked at one by one. Out of the reading's
// inner loop, which it would make slower for every line.
[[gnu::noinline]] bool InBinaryItem(DrLineReading& r, const unsigned char* text, size_t size, unsigned char c) {
  if (r.Layout == nullptr) return false;
  if (!r.BinaryItemsKnown) FindBinaryItems(r);
  const size_t n = std::min(size, r.BinaryItems.size());
  const uint8_t* items = r.BinaryItems.data();
  for (size_t i = 0; i < n; ++i)
    if (text[i] == c && items[i] != 0 && !EscapedAt(text, i)) return true;
  return false;
}

// ---- the file's bytes ----

// Reads more of the file into the block, keeping what is not read yet.
// False at the file's end, or when it cannot be read (ReadFailed then).
bool Refill(FILE* file, DrLineReading& r) {
  constexpr size_t kBlock = 1 << 16;
  if (r.Cursor > 0) std::memmove(r.Block.data(), r.Block.data() + r.Cursor, r.Filled - r.Cursor);
  r.Filled -= r.Cursor;
  r.Cursor = 0;
  if (r.Block.size() < r.Filled + kBlock) r.Block.resize(r.Filled + kBlock);
  const size_t got = std::fread(r.Block.data() + r.Filled, 1, r.Block.size() - r.Filled, file);
  r.Filled += got;
  if (got == 0 && std::ferror(file)) r.ReadFailed = true;
  return got > 0;
}

// Calls look on the bytes of the file not read yet: those of the block,
// then the file's from the stream's position on.
template <typename Look>
bool ScanRest(FILE* file, const DrLineReading& r, Look&& look) {
  if (r.Cursor < r.Filled && !look(r.Block.data() + r.Cursor, r.Filled - r.Cursor)) return true;
  const off_t at = ftello(file);
  return at >= 0 && DrScanFile(file, at, look);
}

// A file with no line end at all is no file of lines: read as one, it
// would be one record however many it holds (the fixed-length records of a
// runtime that writes no line ends, or lines that end in a carriage return
// alone). Its first line, unended and longer than a record, is refused,
// with what its bytes show of how it was written.
DrStatus RefuseUnendedFile(const DrLineReading& r, VString& err) {
  const int64_t record = r.RecordBytes;
  const int64_t size = r.FullLength + (r.ByteOrderMark ? 3 : 0);
  err = VStringPrintf("The line-sequential file holds no line feed and its %lld bytes are more than one record "
                      "of %lld: it is not read as one record.",
                      static_cast<long long>(size), static_cast<long long>(record));
  if (record > 0 && size % record == 0)
    err += VStringPrintf(" Its size is a whole number of %lld-byte records: a file of records without line ends "
                         "is described with ORGANIZATION SEQUENTIAL (Layscan -organization=seq).",
                         static_cast<long long>(record));
  if (r.DroppedReturn || Holds(r.Raw.data(), r.Raw.size(), '\r'))
    err += " It holds carriage returns: lines that end in a carriage return alone are read with "
           "-line-reading=report.";
  return DR_CORRUPT;
}

// Whether some line of the file is longer than the record read as
// GnuCOBOL reads it, and fits it split at its form feeds, none of them
// escaped by a NUL.
bool LooksForReport(FILE* file, DrLineReading& r) {
  const int64_t record = r.RecordBytes;
  int64_t length = 0, piece = 0, longest = 0;
  int64_t carried = 0;  // the NULs that end the last block
  bool formFeed = false, escaped = false, report = false;
  bool lineStart = true;
  const bool ok = DrScanFile(file, r.ByteOrderMark ? 3 : 0, [&](const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (lineStart) {
        // A line no longer than the record is no longer than it with any
        // reading: passed over at once, to its line feed.
        lineStart = false;
        const void* nl = std::memchr(p + i, '\n', n - i);
        if (nl != nullptr && static_cast<const unsigned char*>(nl) - (p + i) <= record) {
          i = static_cast<size_t>(static_cast<const unsigned char*>(nl) - p);
          lineStart = true;
          continue;
        }
      }
      const unsigned char b = p[i];
      if (b >= 0x20) {
        // Runs of text are the common case: counted at once.
        const int64_t run = static_cast<int64_t>(DrTextRunEnd(p, i, n) - i);
        length += run;
        piece += run;
        i += static_cast<size_t>(run) - 1;
        continue;
      }
      if (b == '\n') {
        longest = std::max(longest, piece);
        if (formFeed && !escaped && length > record && longest <= record) {
          report = true;
          return false;
        }
        length = piece = longest = 0;
        formFeed = escaped = false;
        lineStart = true;
      } else if (b == '\f') {
        ++length;
        longest = std::max(longest, piece);
        piece = 0;
        formFeed = true;
        // The NULs right before it, counted only here: form feeds are few.
        size_t k = i;
        while (k > 0 && p[k - 1] == 0) --k;
        escaped = escaped || (static_cast<int64_t>(i - k) + (k == 0 ? carried : 0)) % 2 != 0;
      } else if (b != '\r') {
        ++length;
        ++piece;
      }
    }
    size_t k = n;
    while (k > 0 && p[k - 1] == 0) --k;
    carried = static_cast<int64_t>(n - k) + (k == 0 ? carried : 0);
    return true;
  });
  if (!ok) return false;
  longest = std::max(longest, piece);
  if (formFeed && !escaped && length > record && longest <= record) report = true;
  r.ReportFile = report ? 1 : 0;
  return true;
}

// ---- reading a line ----

// What reading a line, or a part of one, found.
struct RawLine {
  bool ended = false;      // a line feed ended it
  bool more = false;       // the line goes on in another part
  bool continued = false;  // a later part of a line
};

// Whether a line too long to hold (its first bytes in Raw, the rest from
// the stream's position on) fits the record split at its form feeds, its
// carriage returns dropped, none of its form feeds escaped by a NUL, while
// longer than the record without them. False when the file cannot be read.
bool LongLineSplits(FILE* file, DrLineReading& r, bool& split) {
  const int64_t record = r.RecordBytes;
  int64_t piece = 0, longest = 0, length = 0, nuls = 0;
  bool formFeed = false, fails = false;
  auto look = [&](const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const unsigned char b = p[i];
      if (b == '\n') return false;
      if (b == '\r') {
        nuls = 0;
        continue;
      }
      ++length;
      if (b == '\f') {
        formFeed = true;
        fails = nuls % 2 != 0;
        longest = std::max(longest, piece);
        piece = 0;
      } else {
        fails = ++piece > record;
      }
      nuls = b == 0 ? nuls + 1 : 0;
      if (fails) return false;
    }
    return true;
  };
  split = false;
  if (look(r.Raw.data(), r.Raw.size()) && !ScanRest(file, r, look)) return false;
  split = !fails && formFeed && std::max(longest, piece) <= record && length > record;
  return true;
}

// Ends a part of a line at its last byte that is `a` or `b`: the bytes after
// it go to Carry, for the next part. A part that holds neither is kept whole.
void EndPartAt(DrLineReading& r, unsigned char a, unsigned char b) {
  size_t end = r.Raw.size();
  while (end > 0 && r.Raw[end - 1] != a && r.Raw[end - 1] != b) --end;
  if (end == 0) return;
  r.Carry.assign(r.Raw.begin() + static_cast<std::ptrdiff_t>(end), r.Raw.end());
  r.Raw.resize(end);
}

// The bytes of the block from the cursor on up to the next line feed, or
// to the block's end where it holds none (`ended` false); the block holds
// bytes not read yet.
struct BlockRun {
  const unsigned char* from = nullptr;
  size_t size = 0;
  bool ended = false;
};
inline BlockRun RunAtCursor(const DrLineReading& r) {
  BlockRun run;
  run.from = r.Block.data() + r.Cursor;
  const size_t avail = r.Filled - r.Cursor;
  const auto* nl = static_cast<const unsigned char*>(std::memchr(run.from, '\n', avail));
  run.ended = nl != nullptr;
  run.size = run.ended ? static_cast<size_t>(nl - run.from) : avail;
  return run;
}

// A part of a line split at its page marks: its bytes but carriage returns,
// up to a form feed once `bound` of them are held, or to the line feed.
bool ReadSplitPart(FILE* file, DrLineReading& r, size_t bound, RawLine& got, bool any) {
  for (;;) {
    if (r.Cursor == r.Filled && !Refill(file, r)) {
      r.Parts = kWhole;
      return any && !r.ReadFailed;
    }
    any = true;
    const BlockRun block = RunAtCursor(r);
    const unsigned char* from = block.from;
    const size_t run = block.size;
    size_t i = 0;
    for (; i < run && r.Raw.size() < bound; ++i)
      if (from[i] != '\r') r.Raw.push_back(from[i]);
    r.FullLength += static_cast<int64_t>(i);
    r.Cursor += i;
    if (i < run) {
      EndPartAt(r, '\f', '\f');
      got.more = true;
      return true;
    }
    if (!block.ended) continue;
    ++r.Cursor;
    got.ended = true;
    r.Parts = kWhole;
    return true;
  }
}

// The rest of a line that has reached `bound` bytes before its line feed.
// A report's is read in parts that end at a form feed or a carriage return
// (a piece longer than the bound keeps its first bytes); one that fits the
// record split at its page marks, in parts that end at a form feed.
// Otherwise the bytes that the reading keeps (all but carriage returns no
// NUL escapes) are held up to twice the bound and the rest dropped.
bool ReadLongLine(FILE* file, DrLineReading& r, size_t bound, RawLine& got, int64_t nuls) {
  if (r.Mode == DrLineMode::Report) {
    EndPartAt(r, '\f', '\r');
    if (!r.Carry.empty() || r.Raw.back() == '\f' || r.Raw.back() == '\r') {
      r.Parts = kReportParts;
      got.more = true;
      return true;
    }
    // One piece longer than the bound: the rest of it up to the next form
    // feed or carriage return (where the next part begins) is dropped.
    for (;;) {
      if (r.Cursor == r.Filled && !Refill(file, r)) {
        r.Parts = kWhole;
        return !r.ReadFailed;
      }
      const unsigned char b = r.Block[r.Cursor];
      if (b == '\n') {
        ++r.Cursor;
        got.ended = true;
        r.Parts = kWhole;
        return true;
      }
      if (b == '\f' || b == '\r') {
        r.Parts = kReportParts;
        got.more = true;
        return true;
      }
      r.Dropped = true;
      r.DroppedText = r.DroppedText || b != ' ';
      ++r.FullLength;
      ++r.Cursor;
    }
  }
  if (r.Mode == DrLineMode::Auto) {
    bool split = false;
    if (!LongLineSplits(file, r, split)) {
      r.ReadFailed = true;
      return false;
    }
    if (split) {
      r.Raw.erase(std::remove(r.Raw.begin(), r.Raw.end(), '\r'), r.Raw.end());
      EndPartAt(r, '\f', '\f');
      if (r.Raw.empty() || r.Raw.back() != '\f') r.Carry.swap(r.Raw);
      r.Parts = kSplitParts;
      got.more = true;
      return true;
    }
  }
  if (r.Mode != DrLineMode::Nuls) nuls = 0;
  for (size_t k = r.Raw.size(); r.Mode != DrLineMode::Nuls && k > 0 && r.Raw[k - 1] == 0; --k) ++nuls;
  const size_t cap = 2 * bound;
  for (;;) {
    if (r.Cursor == r.Filled && !Refill(file, r)) {
      r.Parts = kWhole;
      return !r.ReadFailed;
    }
    const unsigned char b = r.Block[r.Cursor++];
    if (b == '\n' && (r.Mode != DrLineMode::Nuls || nuls % 2 == 0)) {
      got.ended = true;
      r.Parts = kWhole;
      return true;
    }
    ++r.FullLength;
    if (b == '\n') ++r.PendingLines;  // escaped, in the NUL reading
    const bool bareReturn = b == '\r' && nuls % 2 == 0;
    nuls = b == 0 ? nuls + 1 : 0;
    if (bareReturn) {
      r.DroppedReturn = true;
    } else if (r.Raw.size() < cap) {
      r.Raw.push_back(b);
    } else {
      r.Dropped = true;
      r.DroppedText = r.DroppedText || b != ' ';
    }
  }
}

inline bool ReadRawRest(FILE* file, DrLineReading& r, size_t bound, RawLine& got, bool any, int64_t nuls);

// Reads the next line into Raw: its bytes up to its line feed (in the
// Nuls mode, one that no NUL escapes), or the next part of a line too long
// to hold (ReadLongLine). False at the file's end before any byte, or when
// the file cannot be read (ReadFailed then).
[[gnu::always_inline]] inline bool ReadRawLine(FILE* file, DrLineReading& r, size_t bound, RawLine& got) {
  got = RawLine();
  got.continued = r.Parts != kWhole;
  r.Raw.clear();
  if (!r.Carry.empty()) r.Raw.swap(r.Carry);
  bool any = !r.Raw.empty();
  if (!got.continued) {
    r.FullLength = 0;
    r.DroppedReturn = false;
  }
  r.Dropped = r.DroppedText = false;
  if (r.Parts == kSplitParts) return ReadSplitPart(file, r, bound, got, any);
  return ReadRawRest(file, r, bound, got, any, 0);
}

// Reads on into Raw up to the line's end; `nuls` NULs in a row end what
// Raw holds.
// Inlined where the common line is read: it is the reading's inner loop.
[[gnu::always_inline]] inline bool ReadRawRest(FILE* file, DrLineReading& r, size_t bound, RawLine& got, bool any,
                                               int64_t nuls) {
  const bool escapes = r.Mode == DrLineMode::Nuls;
  for (;;) {
    if (r.Cursor == r.Filled && !Refill(file, r)) {
      r.Parts = kWhole;
      return any && !r.ReadFailed;
    }
    any = true;
    const BlockRun block = RunAtCursor(r);
    const unsigned char* from = block.from;
    const size_t run = block.size;
    const size_t keep = std::min(run, bound - std::min(bound, r.Raw.size()));
    if (escapes) {
      // Only the NULs that end the bytes kept can escape the line feed.
      size_t k = keep;
      while (k > 0 && from[k - 1] == 0) --k;
      nuls = static_cast<int64_t>(keep - k) + (k == 0 ? nuls : 0);
    }
    Append(r.Raw, from, keep);
    r.FullLength += static_cast<int64_t>(keep);
    r.Cursor += keep;
    if (keep < run) return ReadLongLine(file, r, bound, got, nuls);
    if (!block.ended) continue;
    if (escapes && nuls % 2 != 0) {
      // The line feed of a value, after its NUL.
      if (r.Raw.size() >= bound) return ReadLongLine(file, r, bound, got, nuls);
      ++r.Cursor;
      r.Raw.push_back('\n');
      ++r.FullLength;
      ++r.PendingLines;
      nuls = 0;
      continue;
    }
    ++r.Cursor;
    got.ended = true;
    r.Parts = kWhole;
    return true;
  }
}

// The line's text: the carriage returns that end it dropped, and with
// `all` those inside it too, as GnuCOBOL's READ drops them; the line's own
// bytes where it holds none inside, else a copy in `out`. Whether any stood
// inside it in `inside`.
Bytes CopyPlainText(const std::vector<unsigned char>& raw, size_t end, bool all, std::vector<unsigned char>& out,
                    bool& inside);

inline Bytes PlainText(const std::vector<unsigned char>& raw, bool all, std::vector<unsigned char>& out, bool& inside) {
  inside = false;
  size_t end = raw.size();
  while (end > 0 && raw[end - 1] == '\r') --end;
  if (!Holds(raw.data(), end, '\r')) return Bytes(raw.data(), end);
  return CopyPlainText(raw, end, all, out, inside);
}

// PlainText's line with a carriage return inside: a copy without it.
Bytes CopyPlainText(const std::vector<unsigned char>& raw, size_t end, bool all, std::vector<unsigned char>& out,
                    bool& inside) {
  out.clear();
  for (size_t i = 0; i < end; ++i) {
    if (raw[i] == '\r') {
      inside = true;
      if (all) continue;
    }
    out.push_back(raw[i]);
  }
  return Bytes(out);
}

// The line read with each NUL escaping the byte below 0x20 after it (a
// bare carriage return dropped, as GnuCOBOL does). False when a NUL stands
// before another byte or at the line's end: no escape.
bool EscapedText(const std::vector<unsigned char>& raw, std::vector<unsigned char>& out, size_t& length) {
  // Written through a pointer into `out`, which only grows: every line of
  // a file read so passes here. Its first `length` bytes are the reading.
  const size_t n = raw.size();
  if (out.size() < n) out.resize(n);
  const unsigned char* p = raw.data();
  unsigned char* o = out.data();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = p[i];
    if (b >= 0x20) {
      // The common byte: one test; eight of text at once where they are.
      if (i + 8 <= n && !DrHoldsControls(p + i, 8)) {
        std::memcpy(o, p + i, 8);
        o += 8;
        i += 7;
        continue;
      }
      *o++ = b;
    } else if (b == 0) {
      if (i + 1 == n || p[i + 1] >= 0x20) return false;
      *o++ = p[++i];
    } else if (b != '\r') {
      *o++ = b;
    }
  }
  length = static_cast<size_t>(o - out.data());
  return true;
}

// The length of the line read with NUL escapes, a NUL that ends it
// counting for the line feed it escapes; -1 when a NUL stands before a
// byte of 0x20 or more.
int64_t EscapedLength(const std::vector<unsigned char>& raw) {
  int64_t n = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r') continue;
    if (raw[i] == 0) {
      if (i + 1 == raw.size()) return n + 1;
      if (raw[++i] >= 0x20) return -1;
    }
    ++n;
  }
  return n;
}

// Whether the line, whose first NUL is at p, holds a NUL before a byte
// below 0x20 and reads as a line written with a NUL before each such byte.
bool HoldsEscapes(const std::vector<unsigned char>& raw, const unsigned char* p) {
  for (size_t i = static_cast<size_t>(p - raw.data()); i < raw.size(); ++i) {
    if (raw[i] != 0) continue;
    if (i + 1 == raw.size() || raw[i + 1] >= 0x20) return false;
    ++i;
  }
  return true;
}

// Follows the runs of lines that a NUL reading joins, a line that ends in
// an odd run of NULs with the next: a run that reads so within the record
// and ends before the file does is counted, by its first line.
void FollowJoins(DrLineReading& r) {
  const std::vector<unsigned char>& raw = r.Raw;
  const int64_t record = r.RecordBytes;
  const bool joins = TrailingNuls(raw.data(), raw.size()) % 2 != 0;
  if (r.Join == -2) {
    if (!joins) r.Join = -1;
    return;
  }
  if (r.Join < 0 && !joins) return;
  const int64_t length = r.Dropped ? -1 : EscapedLength(raw);
  if (r.Join < 0) {
    r.JoinLine = r.Lines;
    r.JoinRecord = r.Records + 1;
    r.JoinLines = 0;
    r.Join = 0;
  }
  if (length < 0 || r.Join + length > record) {
    r.Join = joins ? -2 : -1;
  } else if (joins) {
    r.Join += length;
    ++r.JoinLines;
  } else {
    r.EscapedEnds.AddRun(r.JoinLine, r.JoinRecord, r.JoinLines);
    r.Join = -1;
  }
}

// Adds a piece of `text` to the records of the line.
void AddPiece(DrLineReading& r, const unsigned char* text, size_t n) {
  Append(r.Out, text, n);
  r.PieceEnds.push_back(r.Out.size());
  ++r.LinePieces;
}

// Makes the n bytes at `text` the line's one record, read from where they
// stand (the line or its reading, kept until the next line is read): the
// common line is not copied once more.
void OnlyPiece(DrLineReading& r, const unsigned char* text, size_t n) {
  r.View = text;
  r.PieceEnds.push_back(n);
  ++r.LinePieces;
}

// Whether every piece of `text` between its form feeds fits the record.
bool PiecesFit(Bytes text, size_t record) {
  size_t from = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\f') continue;
    if (i - from > record) return false;
    from = i + 1;
  }
  return true;
}

// Adds the pieces of `text` between its form feeds; empty pieces between
// page marks give no record. A piece longer than the record (only where
// the file changed while read) gives its first bytes.
void AddPagePieces(DrLineReading& r, Bytes text) {
  const size_t record = static_cast<size_t>(r.RecordBytes);
  size_t from = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\f') continue;
    if (i > from) {
      if (i - from > record) r.Cut.Add(r.Lines, r.Records + static_cast<int64_t>(r.PieceEnds.size()) + 1);
      AddPiece(r, text.data() + from, std::min(i - from, record));
    }
    from = i + 1;
  }
}

// Adds a piece of a printed report, its TABs read as blanks up to the next
// stop of 8 columns.
void AddReportPiece(DrLineReading& r, const unsigned char* text, size_t n) {
  if (!Holds(text, n, '\t')) {
    AddPiece(r, text, n);
    return;
  }
  r.Widened.Add(r.Lines, r.Records + static_cast<int64_t>(r.PieceEnds.size() - r.NextPiece) + 1);
  const size_t start = r.Out.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '\t') {
      r.Out.push_back(text[i]);
      continue;
    }
    const size_t column = r.Out.size() - start;
    r.Out.resize(start + (column / 8 + 1) * 8, ' ');
  }
  r.PieceEnds.push_back(r.Out.size());
  ++r.LinePieces;
}

// A line (or part of one) of a printed report: form feeds and carriage
// returns end its lines (RM's report lines end in a carriage return, a page
// in CR FF); empty ones between them give no record, an empty line between
// two line feeds a blank record (but for the file's first). A 0x1A that
// ends the file is DOS's end-of-file mark.
void ReportPieces(DrLineReading& r, const RawLine& got) {
  const std::vector<unsigned char>& raw = r.Raw;
  size_t end = raw.size();
  if (!got.ended && !got.more && end > 0 && raw[end - 1] == 0x1A) {
    --end;
    r.EndMarkDropped = true;
  }
  const size_t record = static_cast<size_t>(r.RecordBytes);
  size_t from = 0;
  for (size_t i = 0; i <= end; ++i) {
    if (i < end && raw[i] != '\f' && raw[i] != '\r') continue;
    if (i > from) {
      AddReportPiece(r, raw.data() + from, i - from);
      // Longer than the record: its first bytes, as in any reading.
      const size_t begin = r.PieceEnds.size() > 1 ? r.PieceEnds[r.PieceEnds.size() - 2] : 0;
      bool blanks = i < end || !r.DroppedText;
      for (size_t k = begin + record; k < r.Out.size() && blanks; ++k) blanks = r.Out[k] == ' ';
      if (!blanks) r.Cut.Add(r.Lines, r.Records + static_cast<int64_t>(r.PieceEnds.size()));
    }
    if (i < end) r.LineSeparated = true;
    from = i + 1;
  }
  // The line feed that begins a report's first line is no line of it.
  if (got.ended && r.LinePieces == 0 && (r.LineSeparated || r.Lines > 1)) AddPiece(r, nullptr, 0);
}

// Where the form feeds without a NUL before them stand in the line read
// with escapes (EscapedText): the page marks of a file written with them.
void PageMarksOfEscapedText(const std::vector<unsigned char>& raw, std::vector<size_t>& at) {
  at.clear();
  size_t o = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    const unsigned char b = raw[i];
    if (b == '\r') continue;
    if (b == 0) {
      ++i;
    } else if (b == '\f') {
      at.push_back(o);
    }
    ++o;
  }
}

// A line of a file read with NUL escapes by default (NulFile) that holds
// page marks, as GnuCOBOL writes ADVANCING's whatever its setting: read as
// the default reading reads a report's, its `text` (read with escapes) split
// at them where it is longer than the record and its pieces fit, and the
// page marks at its ends dropped where a longer line shows the file to be a
// report, and those before the file's first line dropped in any file; other
// page marks stay bytes, as READ gives them. False where the
// line is left to the reading of any other line (too long either way).
// `made` is false where the line gave no record. Fails (ReadFailed) where
// the file cannot be read.
bool NulFilePageMarks(FILE* file, DrLineReading& r, Bytes text, const RawLine& got, bool& made) {
  const size_t record = static_cast<size_t>(r.RecordBytes);
  std::vector<size_t>& at = r.Marks;
  PageMarksOfEscapedText(r.Raw, at);
  made = true;
  if (text.size() > record) {
    size_t from = 0;
    for (size_t k = 0; k <= at.size(); ++k) {
      const size_t end = k < at.size() ? at[k] : text.size();
      if (end - from > record) return false;
      from = end + 1;
    }
    from = 0;
    for (size_t k = 0; k <= at.size(); ++k) {
      const size_t end = k < at.size() ? at[k] : text.size();
      if (end > from) AddPiece(r, text.data() + from, end - from);
      from = end + 1;
    }
    // A line of page marks alone: a blank record where a line feed ends it.
    if (r.PieceEnds.empty() && got.ended) AddPiece(r, nullptr, 0);
    r.AsReport.Add(r.Lines, r.PieceEnds.empty() ? 0 : r.Records + 1);
    if (r.PieceEnds.empty()) r.PageMarksOnlyLine = r.Lines;
    r.ReportFile = 1;
    made = !r.PieceEnds.empty();
    return true;
  }
  size_t first = 0, last = at.size();  // the page marks kept as bytes
  size_t from = 0, to = text.size();
  while (first < at.size() && at[first] == first) ++first;
  while (last > first && at[last - 1] == text.size() - (at.size() - last) - 1) --last;
  if (first > 0 || last < at.size()) {
    if (r.ReportFile < 0 && !LooksForReport(file, r)) {
      r.ReadFailed = true;
      return true;
    }
    if (r.ReportFile > 0) {
      from = first;
      to = text.size() - (at.size() - last);
      r.PageMarks.Add(r.Lines, r.Records + 1);
    } else {
      // Before the file's first line, where a first WRITE AFTER ADVANCING
      // PAGE puts it, a bare form feed is a page mark as between two lines.
      if (r.Lines == 1) {
        from = first;
        r.FirstPageMarks = static_cast<int64_t>(first);
      } else {
        first = 0;
      }
      last = at.size();
    }
  }
  OnlyPiece(r, text.data() + from, to - from);
  if (last > first) {
    r.FormFeeds.Add(r.Lines, r.Records + 1);
    if (!r.FormFeedsAmongBinary) r.FormFeedsAmongBinary = HoldsBinaryBytes(text.data(), text.size());
  }
  return true;
}

// Whether the line holds nothing but DOS's end-of-file mark (and carriage
// returns after it).
bool EndMarkAlone(const std::vector<unsigned char>& raw) {
  size_t end = raw.size();
  while (end > 1 && raw[end - 1] == '\r') --end;
  return end == 1 && raw[0] == 0x1A;
}

// The whole file decides how it is read (DrJudgeLineFile), once: at its
// first line that holds a NUL, at the first line that the records as
// written may read otherwise where the file holds a NUL, or at its start
// where it begins with a page mark. Where the NUL reading wins, every line
// is read with escapes from here on; else the records as written are
// weighed against READ's run by run, as the lines are read. False when the
// file cannot be read.
[[gnu::noinline]] bool Judge(FILE* file, DrLineReading& r) {
  r.Judged = true;
  DrLineWriter winner = DrLineWriter::Read;
  if (!DrJudgeLineFile(file, r.ByteOrderMark ? 3 : 0, r, winner)) return false;
  if (winner == DrLineWriter::Nuls) r.Mode = DrLineMode::Nuls;
  if (r.Joins != nullptr && r.Looked) DrApplyLook(r, *r.Joins);
  return true;
}

// Judge, and where every line is read with NUL escapes, the mode that
// reads them from this line on, its escaped line feed joining it with the
// next. False when the file cannot be read.
bool TakeNulFile(FILE* file, DrLineReading& r, size_t bound, bool overflow, RawLine& got) {
  if (!Judge(file, r)) return false;
  if (r.Mode != DrLineMode::Nuls) return true;
  // A line too long to hold ends in bytes not held: it is cut anyway.
  if (overflow) return true;
  size_t k = r.Raw.size();
  while (k > 0 && r.Raw[k - 1] == 0) --k;
  if (!got.ended || (r.Raw.size() - k) % 2 == 0) return true;
  r.Raw.push_back('\n');
  ++r.FullLength;
  ++r.PendingLines;
  got.ended = false;
  return ReadRawRest(file, r, bound, got, true, 0) || !r.ReadFailed;
}

// The line that begins `at` bytes past the block's cursor, looked at
// ahead without being read: its size (one more than `cap` where it is
// longer: Long), and whether a line feed ends it. False where the file
// ends before it (or cannot be read: ReadFailed then).
struct PeekedLine {
  size_t From = 0;
  size_t Size = 0;
  bool Ended = false;  // a line feed ends it
  bool Long = false;   // longer than the cap: Size is one past it
};
bool PeekLine(FILE* file, DrLineReading& r, size_t at, size_t cap, PeekedLine& line) {
  line = PeekedLine();
  line.From = at;
  for (;;) {
    const size_t avail = r.Filled - r.Cursor;
    if (avail > at) {
      const unsigned char* from = r.Block.data() + r.Cursor + at;
      const size_t span = std::min(avail - at, cap + 1);
      const void* nl = std::memchr(from, '\n', span);
      if (nl != nullptr) {
        line.Size = static_cast<size_t>(static_cast<const unsigned char*>(nl) - from);
        line.Ended = true;
        return true;
      }
      if (span > cap) {
        line.Size = span;
        line.Long = true;
        return true;
      }
    }
    if (!Refill(file, r)) {
      // The file's last line, with no line feed (carriage returns alone
      // after the last one are no line).
      if (r.ReadFailed || r.Filled - r.Cursor <= at) return false;
      const unsigned char* from = r.Block.data() + r.Cursor + at;
      line.Size = r.Filled - r.Cursor - at;
      return !std::all_of(from, from + line.Size, [](unsigned char c) { return c == '\r'; });
    }
  }
}

// The records as written, made at the first line that may need them:
// where the layout holds a binary or packed item and the file is read by
// default. JoinAtMost tells from then on which lines may engage them.
[[gnu::noinline]] void MakeJoins(DrLineReading& r) {
  r.JoinAtMost = 0;
  if (r.Mode != DrLineMode::Auto || r.Layout == nullptr) return;
  std::shared_ptr<DrLineJoins> joins(new (std::nothrow)
                                         DrLineJoins(*r.Layout, static_cast<size_t>(r.RecordBytes)));
  if (joins == nullptr || !joins->Joinable()) return;
  if (r.Looked) DrApplyLook(r, *joins);
  r.Joins = joins;
  r.JoinAtMost = static_cast<size_t>(r.RecordBytes);
}

// What the whole file shows (DrLookAtFile), looked at once, at the first
// line the records as written may need it for (the n bytes at p: a record
// may go on from it, or its carriage returns at the end may be a
// value's). False when the file cannot be read.
bool LookAtLines(FILE* file, DrLineReading& r, const unsigned char* p, size_t n) {
  if (r.Looked || (!r.Joins->GoesOn(p, n) && !r.Joins->ReturnsInItem(p, n))) return true;
  if (!DrLookAtFile(file, r.ByteOrderMark ? 3 : 0, r)) return false;
  DrApplyLook(r, *r.Joins);
  return true;
}

// Gives the lines after the ones the records as written hold to them, as
// far as a record of theirs is decided (or a line longer than the record,
// or the file's end, ends what they hold). False when the file cannot be
// read.
bool FeedJoins(FILE* file, DrLineReading& r) {
  DrLineJoins& j = *r.Joins;
  const size_t record = static_cast<size_t>(r.RecordBytes);
  while (!j.HasUnit()) {
    PeekedLine next;
    if (!PeekLine(file, r, 0, 2 * record + 64, next)) {
      if (r.ReadFailed) return false;
      j.Finish();
      break;
    }
    const unsigned char* p = r.Block.data() + r.Cursor;
    size_t body = next.Size;
    while (body > 0 && p[body - 1] == '\r') --body;
    if (next.Long || body > record) {
      j.Finish();
      break;
    }
    if (!LookAtLines(file, r, p, next.Size)) return false;
    p = r.Block.data() + r.Cursor;
    j.Push(p, next.Size, next.Ended);
    r.Cursor += next.Size + (next.Ended ? 1 : 0);
  }
  return true;
}

// The next record the records as written give out, in Raw.
void TakeUnit(DrLineReading& r, RawLine& got) {
  DrLineJoins::Unit u;
  r.Joins->Take(u, r.Raw);
  got = RawLine();
  got.ended = u.Ended;
  r.FullLength = static_cast<int64_t>(r.Raw.size());
  r.Dropped = r.DroppedText = r.DroppedReturn = false;
  r.UnitLines = u.Lines;
  r.UnitKeeps = u.KeepsReturns;
  r.UnitTied = u.Tied > 0;
}

// The line in Raw (whole, no longer than the record) where the records as
// written must see it: given to them with the lines after it, as far as
// its record is decided, which then takes Raw's place. 0 where they need
// not see it (or the NUL reading is taken, the file holding a NUL); 1
// where Raw holds their record; -1 when the file cannot be read.
[[gnu::noinline]] int JoinUnit(FILE* file, DrLineReading& r, size_t bound, RawLine& got) {
  if (r.JoinAtMost == static_cast<size_t>(-1)) MakeJoins(r);
  if (r.Joins == nullptr || r.Raw.size() > r.JoinAtMost) return 0;
  DrLineJoins& j = *r.Joins;
  if (!LookAtLines(file, r, r.Raw.data(), r.Raw.size())) return -1;
  if (!j.Engages(r.Raw.data(), r.Raw.size())) return 0;
  if (!r.Judged) {
    // Where the file holds a NUL, the NUL reading takes part: the whole
    // file decides before these lines are read.
    bool nul = false;
    if (!ScanRest(file, r, [&](const unsigned char* p, size_t n) {
          nul = std::memchr(p, 0, n) != nullptr;
          return !nul;
        }))
      return -1;
    if (nul) {
      if (!TakeNulFile(file, r, bound, false, got)) return -1;
      if (r.Mode != DrLineMode::Auto) return 0;
    } else {
      r.Judged = true;  // no NUL: the records as written and READ's alone
    }
  }
  j.Push(r.Raw.data(), r.Raw.size(), got.ended);
  if (got.ended && !FeedJoins(file, r)) return -1;
  if (!got.ended) j.Finish();
  TakeUnit(r, got);
  return 1;
}

// The record of lines joined at a binary value's line feed, in Raw: read
// as written, the carriage returns that end it dropped as any line's, and
// those inside it, its form feeds and TABs (a binary value's bytes beside
// its line feed) and NULs before bytes below 0x20 counted as any line's.
// It ends a run of lines that a NUL reading would join.
void JoinedRecord(DrLineReading& r) {
  bool inside = false;
  // Carriage returns that end it, kept as a binary item's bytes, are no
  // line's end: the engine dropped those it does not keep.
  const Bytes text = r.UnitKeeps ? Bytes(r.Raw) : PlainText(r.Raw, false, r.Text, inside);
  if (r.UnitKeeps) {
    size_t end = r.Raw.size();
    while (end > 0 && r.Raw[end - 1] == '\r') --end;
    inside = Holds(r.Raw.data(), end, '\r');
  }
  if (inside) {
    size_t end = r.Raw.size();
    while (end > 0 && r.Raw[end - 1] == '\r') --end;
    if (HoldsAs(r.Raw.data(), end, '\r', false)) {
      r.CarriageReturns.Add(r.Lines, r.Records + 1);
    } else {
      r.EscapedReturns.Add(r.Lines, r.Records + 1);
    }
  }
  OnlyPiece(r, text.data(), text.size());
  if (HoldsAs(text.data(), text.size(), '\f', false)) {
    r.FormFeeds.Add(r.Lines, r.Records + 1);
    r.FormFeedsAmongBinary = true;
  }
  if (HoldsAs(text.data(), text.size(), '\t', false)) {
    r.Tabs.Add(r.Lines, r.Records + 1);
    r.TabsAmongBinary = true;
  }
  const auto* firstNul = static_cast<const unsigned char*>(std::memchr(r.Raw.data(), 0, r.Raw.size()));
  if (firstNul != nullptr && HoldsEscapes(r.Raw, firstNul)) r.NulPairs.Add(r.Lines, r.Records + 1);
  r.Join = -1;
  // Each line feed of a value ended a line of the file.
  r.Lines += r.PendingLines;
  r.PendingLines = 0;
}

// At the file's start, where it begins with a form feed without a NUL
// before it: a page mark where every line is read with escapes (a report's
// first WRITE AFTER ADVANCING PAGE written so). Where the file holds a NUL
// and no longer line shows a report (whose page marks at a line's start
// are dropped in any case), how its lines are read is decided before its
// first line is, which may hold no NUL. False when the file cannot be
// read.
[[gnu::noinline]] bool StartAtPageMark(FILE* file, DrLineReading& r) {
  while (r.Cursor == r.Filled && Refill(file, r)) {
  }
  if (r.ReadFailed) return false;
  if (r.Cursor == r.Filled || r.Block[r.Cursor] != '\f') return true;
  if (!LooksForReport(file, r)) return false;
  if (r.ReportFile != 0) return true;
  bool nul = false;
  const bool read = DrScanFile(file, 0, [&](const unsigned char* p, size_t n) {
    nul = std::memchr(p, 0, n) != nullptr;
    return !nul;
  });
  if (!read) return false;
  if (!nul) return true;
  // The whole file decides (no line read yet).
  return Judge(file, r);
}

// At the file's first record: a UTF-8 byte-order mark is no text of the
// first line (GnuCOBOL's READ reads it as text, and so does the plain
// reading), and a form feed that begins the file may be a page mark. False
// when the file cannot be read.
[[gnu::noinline]] bool Start(FILE* file, DrLineReading& r) {
  r.Started = true;
  if (r.Mode == DrLineMode::Plain || ftello(file) != 0) return true;
  while (r.Filled < 3 && Refill(file, r)) {
  }
  if (r.ReadFailed) return false;
  const unsigned char* p = r.Block.data();
  r.ByteOrderMark = r.Filled >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
  if (r.ByteOrderMark) r.Cursor = 3;
  return r.Mode != DrLineMode::Auto || StartAtPageMark(file, r);
}

// Reads the next line (or part of one) and makes its records. False at the
// file's end.
bool NextLine(FILE* file, DrLineReading& r, VString& err, DrStatus& st) {
  const size_t record = static_cast<size_t>(r.RecordBytes);
  const size_t bound = std::max<size_t>(4 * record + 64, 1 << 16);
  r.Out.clear();
  r.View = nullptr;
  r.PieceEnds.clear();
  r.NextPiece = 0;
  for (;;) {
    RawLine got;
    // The records the records as written decided come first.
    bool unit = false;
    if (r.Joins != nullptr && (r.Joins->HasUnit() || r.Joins->Busy())) [[unlikely]] {
      if (!r.Joins->HasUnit() && !FeedJoins(file, r)) {
        SetReadError(err);
        st = DR_CORRUPT;
        return false;
      }
      unit = r.Joins->HasUnit();
      if (unit) TakeUnit(r, got);
    }
    if (!unit && !ReadRawLine(file, r, bound, got)) {
      if (r.ReadFailed) {
        SetReadError(err);
        st = DR_CORRUPT;
      }
      return false;
    }
    if (!got.continued) {
      ++r.Lines;
      r.LinePieces = 0;
      r.LineSeparated = false;
    }
    const bool whole = !got.continued && !got.more;
    // The file's only line, with no line feed: a line too long for the
    // record that no other reading makes fit is no line.
    const bool unended = !got.ended && whole && r.Lines == 1;
    if (unended && r.Mode == DrLineMode::Report && !Holds(r.Raw.data(), r.Raw.size(), '\r') &&
        !Holds(r.Raw.data(), r.Raw.size(), '\f') && r.FullLength > static_cast<int64_t>(record)) {
      st = RefuseUnendedFile(r, err);
      return false;
    }
    // Carriage returns after the last line feed are no line (GnuCOBOL's
    // READ gives no record for them).
    if (!got.ended && whole && !r.Raw.empty() && !r.Dropped &&
        std::all_of(r.Raw.begin(), r.Raw.end(), [](unsigned char c) { return c == '\r'; })) {
      --r.Lines;
      return false;
    }
    const bool overflow = r.Dropped;
    if (whole && EndMarkAlone(r.Raw)) {
      // DOS's end-of-file mark alone on the last line?
      const bool last = r.Cursor == r.Filled && !Refill(file, r);
      if (r.ReadFailed) {
        SetReadError(err);
        st = DR_CORRUPT;
        return false;
      }
      if (last) {
        r.EndMarkLine = r.Lines;
        if (r.Mode == DrLineMode::Report) {
          r.EndMarkDropped = true;
          return false;
        }
      }
    }
    if (r.Mode == DrLineMode::Report) {
      ReportPieces(r, got);
      if (r.PieceEnds.empty()) continue;
      break;
    }
    if (got.more || got.continued) {
      // A line too long to hold, split at its page marks part by part; one
      // with no text between them gives a blank record.
      if (!got.continued) {
        r.AsReport.Add(r.Lines, r.Records + 1);
        r.ReportFile = 1;
      }
      AddPagePieces(r, r.Raw);
      if (r.PieceEnds.empty() && got.ended && r.LinePieces == 0) AddPiece(r, nullptr, 0);
      if (r.PieceEnds.empty() && !got.ended && !got.more && r.LinePieces == 0) r.PageMarksOnlyLine = r.Lines;
      if (r.PieceEnds.empty()) continue;
      break;
    }
    // Whether the line holds a NUL, looked for once (again where the
    // records as written give the line out).
    const unsigned char* firstNul =
        r.Mode == DrLineMode::Auto && !r.Raw.empty()
            ? static_cast<const unsigned char*>(std::memchr(r.Raw.data(), 0, r.Raw.size()))
            : nullptr;
    bool nul = firstNul != nullptr;
    // A line of text alone holds none of the other bytes below 0x20 looked
    // for.
    bool controls = r.Mode != DrLineMode::Auto || nul || DrHoldsControls(r.Raw.data(), r.Raw.size());
    if (nul && r.NulFile < 0 && !TakeNulFile(file, r, bound, overflow, got)) {
      SetReadError(err);
      st = DR_CORRUPT;
      return false;
    }
    // A line no longer than the record, where a binary value of the layout
    // may hold its line feed or carriage return: the records as written
    // read it (never in a file read with NUL escapes, where such a byte
    // would be escaped).
    // (A line as long as the record may go on in no other line, but keep a
    // carriage return that ends it.)
    if ((r.Raw.size() < r.JoinAtMost || (r.Raw.size() == r.JoinAtMost && !r.Raw.empty() && r.Raw.back() == '\r')) &&
        !unit && r.Mode == DrLineMode::Auto && whole && !overflow) [[unlikely]] {
      const int joined = JoinUnit(file, r, bound, got);
      if (joined < 0) {
        SetReadError(err);
        st = DR_CORRUPT;
        return false;
      }
      unit = joined > 0;
      if (unit) {
        firstNul = static_cast<const unsigned char*>(std::memchr(r.Raw.data(), 0, r.Raw.size()));
        nul = firstNul != nullptr;
      }
      if (unit || r.Mode != DrLineMode::Auto) controls = true;
    }
    if (unit) [[unlikely]] {
      if (r.UnitTied) r.BinarySplit.Add(r.Lines + r.UnitLines - 1, r.Records + 1);
      if (r.UnitLines > 1 || r.UnitKeeps) {
        if (r.UnitLines > 1) r.BinaryJoined.AddRun(r.Lines, r.Records + 1, r.UnitLines - 1);
        if (r.UnitKeeps) r.ValueReturns.Add(r.Lines + r.UnitLines - 1, r.Records + 1);
        r.PendingLines = r.UnitLines - 1;
        JoinedRecord(r);
        break;
      }
    }
    Bytes text;
    bool carriageReturns = false;
    if (r.Mode == DrLineMode::Nuls) {
      size_t escapedLength = 0;
      const bool escapes = EscapedText(r.Raw, r.Text, escapedLength);
      text = escapes ? Bytes(r.Text.data(), escapedLength) : PlainText(r.Raw, true, r.Text, carriageReturns);
      if (r.NulPageMarks && r.NulFile > 0 && escapes && !overflow &&
          HoldsAs(r.Raw.data(), r.Raw.size(), '\f', false)) {
        bool made = false;
        if (NulFilePageMarks(file, r, text, got, made)) {
          if (r.ReadFailed) {
            SetReadError(err);
            st = DR_CORRUPT;
            return false;
          }
          r.Lines += r.PendingLines;
          r.PendingLines = 0;
          if (!made) continue;
          break;
        }
      }
      if ((text.size() > record || overflow) && unended) {
        st = RefuseUnendedFile(r, err);
        return false;
      }
      OnlyPiece(r, text.data(), std::min(text.size(), record));
      if (text.size() > record || r.Dropped) {
        r.Cut.Add(r.Lines, r.Records + 1);
      } else if (r.NulFile > 0 && r.PendingLines == 0) {
        // Read so by default: counted where the line as written is longer.
        size_t end = r.Raw.size();
        while (end > 0 && r.Raw[end - 1] == '\r') --end;
        if (end > record) r.AsNuls.Add(r.Lines, r.Records + 1);
      }
      // Each line feed a NUL escaped ended a line of the file.
      r.Lines += r.PendingLines;
      r.PendingLines = 0;
      break;
    }
    if (r.Mode == DrLineMode::Auto && (r.Join != -1 || (!r.Raw.empty() && r.Raw.back() == 0))) FollowJoins(r);
    // A carriage return inside a line is a byte of a value (GnuCOBOL writes
    // it so), kept unless the line is too long with it.
    text = controls ? PlainText(r.Raw, r.Mode == DrLineMode::Plain || r.ReturnsAsRead, r.Text, carriageReturns)
                    : Bytes(r.Raw);
    bool returnsDropped = false;
    if (carriageReturns && r.Mode == DrLineMode::Auto && !r.ReturnsAsRead) {
      // Each carriage return inside the text that a NUL escapes: a value's
      // byte to a writer with NUL escapes, as a form feed or TAB after one.
      size_t end = r.Raw.size();
      while (end > 0 && r.Raw[end - 1] == '\r') --end;
      const bool bare = HoldsAs(r.Raw.data(), end, '\r', false);
      if (text.size() > record || overflow) {
        // Longer than the record with them: the NUL reading where it fits.
        size_t escapedLength = 0;
        if (!overflow && HoldsAs(r.Raw.data(), end, '\r', true) && EscapedText(r.Raw, r.Escaped, escapedLength) &&
            escapedLength <= record) {
          OnlyPiece(r, r.Escaped.data(), escapedLength);
          r.AsNuls.Add(r.Lines, r.Records + 1);
          break;
        }
        text = PlainText(r.Raw, true, r.Text, carriageReturns);
        returnsDropped = true;
      } else if (bare) {
        r.CarriageReturns.Add(r.Lines, r.Records + 1);
      } else {
        r.EscapedReturns.Add(r.Lines, r.Records + 1);
      }
    } else if (r.DroppedReturn && r.Mode == DrLineMode::Auto) {
      returnsDropped = true;  // past the part of the line held
    }
    const bool tooLong = overflow || text.size() > record;
    // A file without line feeds whose carriage returns make it longer than
    // a record holds lines that end in one: refused as any such file.
    if (returnsDropped && unended && !tooLong) {
      st = RefuseUnendedFile(r, err);
      return false;
    }
    if (tooLong && r.Mode == DrLineMode::Auto && !overflow) {
      // Another reading that makes the line fit the record. A form feed
      // that a NUL escapes shows NULs written as escapes, and no page mark.
      const bool escapedFormFeed = nul && HoldsAs(r.Raw.data(), r.Raw.size(), '\f', true);
      if (!escapedFormFeed && Holds(text.data(), text.size(), '\f') && PiecesFit(text, record)) {
        AddPagePieces(r, text);
        // A line of page marks alone: a blank record where a line feed ends it.
        if (r.PieceEnds.empty() && got.ended) AddPiece(r, nullptr, 0);
        r.AsReport.Add(r.Lines, r.PieceEnds.empty() ? 0 : r.Records + 1);
        if (r.PieceEnds.empty()) r.PageMarksOnlyLine = r.Lines;
        r.ReportFile = 1;
        if (r.PieceEnds.empty()) continue;
        break;
      }
      size_t escapedLength = 0;
      if (nul && EscapedText(r.Raw, r.Escaped, escapedLength) && escapedLength <= record) {
        OnlyPiece(r, r.Escaped.data(), escapedLength);
        r.AsNuls.Add(r.Lines, r.Records + 1);
        break;
      }
    }
    if (tooLong && unended) {
      st = RefuseUnendedFile(r, err);
      return false;
    }
    if (returnsDropped) r.DroppedReturns.Add(r.Lines, r.Records + 1);
    if (tooLong) {
      // As GnuCOBOL: the record's bytes, the rest dropped; blanks past the
      // record's end are the padding of a line written with them.
      bool blanks = !r.DroppedText;
      for (size_t i = record; i < text.size() && blanks; ++i) blanks = text[i] == ' ';
      OnlyPiece(r, text.data(), std::min(text.size(), record));
      if (!blanks) r.Cut.Add(r.Lines, r.Records + 1);
      break;
    }
    if (r.Mode == DrLineMode::Plain) {
      OnlyPiece(r, text.data(), text.size());
      break;
    }
    // Auto, a line that fits as GnuCOBOL reads it: read so, and counted
    // where another writer would have meant its bytes otherwise. A form
    // feed or TAB that a NUL escapes would be a byte of the value to that
    // writer too.
    size_t from = 0, to = text.size();
    if (!text.empty() && (text.front() == '\f' || text.back() == '\f')) {
      if (r.ReportFile < 0 && !LooksForReport(file, r)) {
        SetReadError(err);
        st = DR_CORRUPT;
        return false;
      }
      if (r.ReportFile > 0) {
        // A page mark of a report shown to be one by a longer line.
        while (from < to && text[from] == '\f') ++from;
        while (to > from && text[to - 1] == '\f' && !EscapedAt(text.data(), to - 1)) --to;
        if (from > 0 || to < text.size()) r.PageMarks.Add(r.Lines, r.Records + 1);
      }
    }
    OnlyPiece(r, text.data() + from, to - from);
    const Bytes values(text.data() + from, to - from);
    if (controls && HoldsAs(values.data(), values.size(), '\f', false)) {
      r.FormFeeds.Add(r.Lines, r.Records + 1);
      if (!r.FormFeedsAmongBinary)
        r.FormFeedsAmongBinary =
            HoldsBinaryBytes(text.data(), text.size()) || InBinaryItem(r, values.data(), values.size(), '\f');
    }
    if (controls && HoldsAs(text.data(), text.size(), '\t', false)) {
      r.Tabs.Add(r.Lines, r.Records + 1);
      if (!r.TabsAmongBinary)
        r.TabsAmongBinary =
            HoldsBinaryBytes(text.data(), text.size()) || InBinaryItem(r, values.data(), values.size(), '\t');
    }
    if (nul && HoldsEscapes(r.Raw, firstNul)) r.NulPairs.Add(r.Lines, r.Records + 1);
    break;
  }
  return true;
}

}  // namespace

void DrSetLineMode(DrLineMode mode) { g_mode = mode; }
DrLineMode DrDefaultLineMode() { return g_mode; }

bool DrParseLineMode(const char* text, DrLineMode& mode) {
  static const struct {
    const char* name;
    DrLineMode mode;
  } kModes[] = {{"auto", DrLineMode::Auto},
                {"plain", DrLineMode::Plain},
                {"nuls", DrLineMode::Nuls},
                {"report", DrLineMode::Report}};
  for (const auto& m : kModes) {
    if (std::strcmp(text, m.name) == 0) {
      mode = m.mode;
      return true;
    }
  }
  return false;
}

DrStatus DrReadLineRecord(FILE* file, unsigned char* buffer, int32_t length, DrLineReading& r, VString& err) {
  const size_t textLen = static_cast<size_t>(length - 2);
  // The record length, or the buffer's when the caller gives none.
  r.RecordBytes = r.RecordLength > length - 2 ? r.RecordLength : length - 2;
  if (!r.Started && !Start(file, r)) {
    SetReadError(err);
    return DR_CORRUPT;
  }
  if (r.NextPiece == r.PieceEnds.size()) {
    DrStatus st = DR_OK;
    if (!NextLine(file, r, err, st)) {
      if (st != DR_OK) return st;
      // Whether the file's bytes show the NUL reading the warning would name.
      if (r.NulEscapes < 0 && (r.NulPairs.Lines > 0 || r.EscapedEnds.Lines > 0 || r.EscapedReturns.Lines > 0)) {
        DrLineReading look;
        look.RecordBytes = r.RecordBytes;
        DrLineWriter winner;
        if (!DrJudgeLineFile(file, r.ByteOrderMark ? 3 : 0, look, winner)) {
          SetReadError(err);
          return DR_CORRUPT;
        }
        r.NulEscapes = look.NulEscapes;
      }
      // An escaped carriage return kept is one kept, where nothing shows a
      // writer with NUL escapes.
      if (r.NulEscapes <= 0 && r.EscapedReturns.Lines > 0) {
        r.CarriageReturns.Merge(r.EscapedReturns);
        r.EscapedReturns = DrLineCount();
      }
      err = "End of file reached.";
      return DR_END_OF_FILE;
    }
  }
  const size_t from = r.NextPiece == 0 ? 0 : r.PieceEnds[r.NextPiece - 1];
  const size_t n = std::min(r.PieceEnds[r.NextPiece] - from, textLen);
  ++r.NextPiece;
  if (n > 0) std::memcpy(buffer, (r.View != nullptr ? r.View : r.Out.data()) + from, n);
  if (n < textLen) std::memset(buffer + n, ' ', textLen - n);
  buffer[textLen] = '\r';
  buffer[textLen + 1] = '\n';
  ++r.Records;
  return DR_OK;
}

namespace {

// "line 4", or "line 4, record 5" where the records have come apart from
// the lines.
VString Where(int64_t line, int64_t record) {
  if (record == 0 || record == line) return VStringPrintf("line %lld", static_cast<long long>(line));
  return VStringPrintf("line %lld, record %lld", static_cast<long long>(line), static_cast<long long>(record));
}

// "(line 4)" for one line, "(the first is line 4)" for more.
VString First(const DrLineCount& count) {
  return VStringPrintf("(%s%s)", count.Lines == 1 ? "" : "the first is ",
                       Where(count.FirstLine, count.FirstRecord).CStr());
}

VString Lines(const DrLineCount& count, const char* one, const char* more) {
  return VStringPrintf("%lld %s", static_cast<long long>(count.Lines), count.Lines == 1 ? one : more);
}

// "1 value is", "3 values are".
VString Values(int64_t count) {
  return VStringPrintf("%lld %s", static_cast<long long>(count), count == 1 ? "value is" : "values are");
}

// The writers that put a NUL before each byte below 0x20 of a value.
const char* const kNulWriters = "Micro Focus, COB_LS_NULLS";

void Say(DrFileDescr& fd, const VString& text) {
  // A file read again says it once.
  for (const VStringListElt* e = fd.Warnings.First(); e != nullptr; e = e->next)
    if (e->text.Len() == text.Len() && e->text.Compare(text) == 0) return;
  fd.Warnings.Append(text);
}

}  // namespace

void DrWarnOfLineReading(const DrLineReading& r, DrFileDescr& fd) {
  const long long record = r.RecordBytes;
  if (r.ByteOrderMark) Say(fd, VString("Note: the data file begins with a UTF-8 byte-order mark, which was skipped."));
  // A last line of page marks alone gives no record: said so, not as pieces.
  DrLineCount split = r.AsReport;
  if (r.PageMarksOnlyLine > 0 && split.Lines > 0) --split.Lines;  // the last line, counted there
  if (split.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s longer than the record's %lld bytes %s fit it only split at their form "
                          "feeds, as lines of a printed report: each piece was read as a record. "
                          "-line-reading=plain reads the record's first %lld bytes of such a line, as GnuCOBOL's "
                          "READ does.",
                          Lines(split, "line", "lines").CStr(), record, First(split).CStr(), record));
  if (r.PageMarksOnlyLine > 0)
    Say(fd, VStringPrintf("Warning: the last line (line %lld) holds only form feeds (and carriage returns), more "
                          "than the record's %lld bytes, and no line feed ends it: read as page marks of a printed "
                          "report, it gave no record.",
                          static_cast<long long>(r.PageMarksOnlyLine), record));
  // Lines that fit the record neither way, cut as any reading cuts them
  // (said below), leave the others read as the rest of the file shows.
  const VString neither =
      r.Neither.Lines > 0
          ? VStringPrintf(" but %s longer than it either way %s,", Lines(r.Neither, "line", "lines").CStr(),
                          First(r.Neither).CStr())
          : VString();
  if (r.NulFile == 1) {
    const VString shown =
        r.NulLastLine > r.NulLine
            ? VStringPrintf("lines %lld to %lld fit it only so, as one record", static_cast<long long>(r.NulLine),
                            static_cast<long long>(r.NulLastLine))
            : VStringPrintf("line %lld fits it only so", static_cast<long long>(r.NulLine));
    Say(fd, VStringPrintf("Warning: every line fits the record's %lld bytes with each NUL read as escaping the "
                          "byte below 0x20 after it, as Micro Focus and GnuCOBOL's COB_LS_NULLS write them,%s and "
                          "%s: every line was read so, a line feed or carriage return after such a NUL as a byte "
                          "of its value. -line-reading=plain reads the file as GnuCOBOL's READ does.",
                          record, neither.CStr(), shown.CStr()));
  }
  // Where no value tells the readings apart, READ's lines that end inside a
  // binary or packed item (its rest blanks, which no writer writes) did.
  if (r.NulFile == 2 && r.ReadInvalid == 0)
    Say(fd, VStringPrintf("Warning: every line fits the record's %lld bytes both as GnuCOBOL's READ reads it and "
                          "with each NUL read as escaping the byte below 0x20 after it, as Micro Focus and "
                          "GnuCOBOL's COB_LS_NULLS write them,%s and only so does no line end inside a binary or "
                          "packed item of the record (as READ reads them, lines do, the rest of the value blanks, "
                          "which no writer writes): every line was read so, a line feed or carriage return after "
                          "such a NUL as a byte of its value. -line-reading=plain reads the file as GnuCOBOL's READ "
                          "does.",
                          record, neither.CStr()));
  if (r.NulFile == 2 && r.ReadInvalid > 0)
    Say(fd, VStringPrintf("Warning: every line fits the record's %lld bytes both as GnuCOBOL's READ reads it and "
                          "with each NUL read as escaping the byte below 0x20 after it, as Micro Focus and "
                          "GnuCOBOL's COB_LS_NULLS write them,%s and only so are the record's values valid (as READ "
                          "reads them, %s not, the first in line %lld): every line was read so, a line feed or "
                          "carriage return after such a NUL as a byte of its value. -line-reading=plain reads the "
                          "file as GnuCOBOL's READ does.",
                          record, neither.CStr(), Values(r.ReadInvalid).CStr(),
                          static_cast<long long>(r.ReadInvalidLine)));
  // Both readings fit and the values do not refute the NUL reading: which
  // is the writer's, nothing in the file tells.
  if (r.NulFile <= 0 && r.ReadOtherwise.Lines > 0 && r.NulInvalid == 0)
    Say(fd, VStringPrintf("Warning: %s other records %s with each NUL read as escaping the byte below 0x20 after "
                          "it, and the record's values are valid either way: each NUL was read as a byte of its "
                          "field, as GnuCOBOL's READ gives it. -line-reading=nuls reads every line so, if the "
                          "writer put a NUL before every byte below 0x20: %s.",
                          Lines(r.ReadOtherwise, "line gives", "lines give").CStr(), First(r.ReadOtherwise).CStr(),
                          kNulWriters));
  // Both readings give values that are none: neither is named.
  if (r.NulFile <= 0 && r.ReadOtherwise.Lines > 0 && r.NulInvalid > 0 && r.ReadInvalid > 0)
    Say(fd, VStringPrintf("Warning: %s other records %s with each NUL read as escaping the byte below 0x20 after "
                          "it, as Micro Focus and GnuCOBOL's COB_LS_NULLS write them, and the record's values are "
                          "not all valid either way (%s not valid as GnuCOBOL's READ reads them, %lld so): read "
                          "as READ reads them.",
                          Lines(r.ReadOtherwise, "line gives", "lines give").CStr(), First(r.ReadOtherwise).CStr(),
                          Values(r.ReadInvalid).CStr(), static_cast<long long>(r.NulInvalid)));
  if (r.NulsAsGood.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s other records %s with each NUL read as escaping the byte below 0x20 after "
                          "it, and the record's values are as good so as in the records as GnuCOBOL's writer wrote "
                          "them with its defaults, which were read. -line-reading=nuls reads every line so, if the "
                          "writer put a NUL before every byte below 0x20: %s.",
                          Lines(r.NulsAsGood, "line gives", "lines give").CStr(), First(r.NulsAsGood).CStr(),
                          kNulWriters));
  if (r.AsNuls.Lines > 0 && r.NulFile <= 0)
    Say(fd, VStringPrintf("Warning: %s longer than the record's %lld bytes %s fit it only with each NUL read as "
                          "escaping the byte below 0x20 after it (Micro Focus, GnuCOBOL's COB_LS_NULLS): read "
                          "so. -line-reading=nuls reads every line so; -line-reading=plain reads the record's "
                          "first %lld bytes, as GnuCOBOL's READ does.",
                          Lines(r.AsNuls, "line", "lines").CStr(), record, First(r.AsNuls).CStr(), record));
  // A binary value's line feed, which GnuCOBOL's defaults write as it is.
  if (r.BinaryJoined.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s at or inside a binary or packed item of the record %s, and only with the "
                          "next line as the rest of the record are the record's values valid: the line feed was "
                          "read as a byte of the value, as GnuCOBOL writes a binary value with its defaults, and "
                          "the lines as one record. -line-reading=plain reads each line as a record, as GnuCOBOL's "
                          "READ does.",
                          Lines(r.BinaryJoined, "line ended", "lines ended").CStr(), First(r.BinaryJoined).CStr()));
  if (r.BinarySplit.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s at or inside a binary or packed item of the record %s, and the next line would "
                          "complete the record: GnuCOBOL writes a binary value with its defaults as it is, a line "
                          "feed among its bytes ending the line. The record's values do not tell whether that line "
                          "feed is a byte of the value: each line was read as a record, as GnuCOBOL's READ reads it, "
                          "and such a record may be one split in two.",
                          Lines(r.BinarySplit, "line ended", "lines ended").CStr(), First(r.BinarySplit).CStr()));
  if (r.ValueReturns.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s in a carriage return inside a binary or packed item of the record %s, and no "
                          "line of the file ends in one elsewhere: the carriage return was read as a byte of the "
                          "value, as GnuCOBOL writes a binary value with its defaults. -line-reading=plain drops it, "
                          "as GnuCOBOL's READ does.",
                          Lines(r.ValueReturns, "line ended", "lines ended").CStr(), First(r.ValueReturns).CStr()));
  if (r.FirstPageMarks > 0) {
    const VString marks =
        r.FirstPageMarks == 1
            ? VString("the form feed before the first line was read as a page mark and dropped")
            : VStringPrintf("the %lld form feeds before the first line were read as page marks and dropped",
                            static_cast<long long>(r.FirstPageMarks));
    Say(fd, VStringPrintf("Warning: %s: a writer that puts a NUL before every byte below 0x20 of a value writes the "
                          "page marks of ADVANCING bare. -line-reading=nuls and -line-reading=plain keep %s as a "
                          "byte of the first record, as GnuCOBOL's READ does.",
                          marks.CStr(), r.FirstPageMarks == 1 ? "it" : "them"));
  }
  if (r.PageMarks.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s with a form feed that was read as a page mark and dropped %s, as a longer "
                          "line shows the file to be a printed report. -line-reading=plain keeps it as a byte of "
                          "the field.",
                          Lines(r.PageMarks, "line began or ended", "lines began or ended").CStr(),
                          First(r.PageMarks).CStr()));
  // The report reading is named only where the lines could be a report's:
  // followed on binary values, it would cut records at their bytes.
  if (r.FormFeeds.Lines > 0 && !r.FormFeedsAmongBinary)
    Say(fd, VStringPrintf("Warning: %s form feeds %s, read as bytes of the fields, as GnuCOBOL's READ gives them; "
                          "a printed report is read with -line-reading=report, which reads them as page marks.",
                          Lines(r.FormFeeds, "line held", "lines held").CStr(), First(r.FormFeeds).CStr()));
  else if (r.FormFeeds.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s form feeds %s, read as bytes of the fields, as GnuCOBOL's READ gives them: "
                          "other bytes below 0x20 beside them show binary values, not a printed report.",
                          Lines(r.FormFeeds, "line held", "lines held").CStr(), First(r.FormFeeds).CStr()));
  // The NUL reading is named only for a file whose bytes allow it.
  if (r.NulPairs.Lines > 0 && r.NulEscapes > 0)
    Say(fd, VStringPrintf("Warning: %s a NUL before a byte below 0x20 %s, read as written, as GnuCOBOL's READ "
                          "gives them; the file is read with -line-reading=nuls if the writer put a NUL before "
                          "every byte below 0x20: %s.",
                          Lines(r.NulPairs, "line held", "lines held").CStr(), First(r.NulPairs).CStr(),
                          kNulWriters));
  if (r.EscapedEnds.Lines > 0 && r.NulEscapes > 0)
    Say(fd, VStringPrintf("Warning: %s in an odd number of NULs %s, read as GnuCOBOL's READ gives them: the line "
                          "feed after them ends the record. -line-reading=nuls reads that line feed as a byte of "
                          "the value and the next line as the rest of the record, if the writer put a NUL before "
                          "every byte below 0x20: %s.",
                          Lines(r.EscapedEnds, "line ended", "lines ended").CStr(), First(r.EscapedEnds).CStr(),
                          kNulWriters));
  // The report reading is named only where the TABs could be an editor's:
  // followed on binary values, it would widen their bytes.
  if (r.Tabs.Lines > 0 && !r.TabsAmongBinary)
    Say(fd, VStringPrintf("Warning: %s TABs %s, read as bytes of the fields, as GnuCOBOL's READ gives them; "
                          "-line-reading=report reads each TAB as blanks up to the next stop of 8 columns.",
                          Lines(r.Tabs, "line held", "lines held").CStr(), First(r.Tabs).CStr()));
  else if (r.Tabs.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s TABs %s, read as bytes of the fields, as GnuCOBOL's READ gives them: "
                          "other bytes below 0x20 beside them show binary values, not an editor's blanks.",
                          Lines(r.Tabs, "line held", "lines held").CStr(), First(r.Tabs).CStr()));
  if (r.Widened.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s TABs %s; each TAB was read as blanks up to the next stop of 8 columns, "
                          "which moves the fields after it.",
                          Lines(r.Widened, "line held", "lines held").CStr(), First(r.Widened).CStr()));
  // Escaped carriage returns kept are counted so where nothing shows NUL
  // escapes (the reading's end merges them; a reading stopped early may not).
  DrLineCount kept = r.CarriageReturns;
  if (r.NulEscapes <= 0) kept.Merge(r.EscapedReturns);
  if (kept.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s a carriage return inside the text %s, kept as a byte of its field; "
                          "GnuCOBOL's READ drops it and moves the fields after it left by one byte, as "
                          "-line-reading=plain does.",
                          Lines(kept, "line held", "lines held").CStr(), First(kept).CStr()));
  if (r.DroppedReturns.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s carriage returns inside the text %s, dropped as GnuCOBOL's READ drops them, "
                          "as the line is longer than the record with them: the bytes after each moved left by "
                          "one. -line-reading=report reads each carriage return as the end of a line.",
                          Lines(r.DroppedReturns, "line held", "lines held").CStr(),
                          First(r.DroppedReturns).CStr()));
  if (r.Cut.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s longer than the record's %lld bytes %s: the record holds its first %lld "
                          "bytes and the rest of the line was dropped.",
                          Lines(r.Cut, "line was", "lines were").CStr(), record, First(r.Cut).CStr(), record));
  if (r.EndMarkLine > 0 && !r.EndMarkDropped)
    Say(fd, VStringPrintf("Warning: the last line (line %lld) holds only the byte 0x1A, the end-of-file mark of "
                          "DOS and Windows, read as a record as GnuCOBOL's READ does; -line-reading=report drops "
                          "it.",
                          static_cast<long long>(r.EndMarkLine)));
}
