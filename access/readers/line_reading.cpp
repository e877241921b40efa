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

namespace {

static_assert(DrLineReading::kBinaryItemByte == DrRecordDescr::kBinaryItemByte &&
              DrLineReading::kBinaryItemInside == DrRecordDescr::kBinaryItemInside);

}  // namespace

// What the look at a line that ends in a binary or packed item keeps from
// line to line: the layout's check, and the lines after it looked at.
struct DrLineJoinCheck {
  explicit DrLineJoinCheck(const DrRecordDescr& layout);
  DrRecordCheck Check;
  // Each of the layout's records that holds a binary or packed item: its
  // length, and the bytes such an item of it holds (nonzero).
  struct Items {
    size_t End = 0;
    std::vector<uint8_t> Bytes;
  };
  std::vector<Items> ItemRecords;
  std::vector<uint8_t> Alive;  // of ItemRecords, those a join still fits
  // The lines after the current one, where each begins past the block's
  // cursor; one longer than the record (Long) is looked at no further,
  // and ends the lines looked at.
  struct Next {
    size_t From = 0;
    size_t Size = 0;
    bool Ended = false;  // a line feed ends it
    bool Long = false;
  };
  std::vector<Next> Lines;
  bool Last = false;  // no line after the last of Lines is looked at
  // The records of lines First to First + Count - 1 (the current line 0)
  // looked at, their values marked (the first `Marked` of Looks), and the
  // values valid in none of them (Never, nonzero), which tell nothing.
  struct Looked {
    size_t First = 0;
    size_t Count = 0;
    size_t Length = 0;  // its bytes but the blanks that end them
    std::vector<uint8_t> Marks;
  };
  std::vector<Looked> Looks;
  size_t Marked = 0;
  std::vector<uint8_t> Never;
  Looked Escaped;  // the record a writer with NUL escapes would have written
  // The length of each of the layout's records, by its RECORD line.
  std::vector<size_t> Ends;
  std::vector<unsigned char> Record, Text;
  // The last line of a record that a writer with NUL escapes could have
  // written, or of the lines a line counted (BinarySplit) may join: the
  // lines up to it are read as READ reads them. A piece of a record whose
  // values cannot tell is no start of another record: joined with the
  // pieces after it, it would give a record that neither reading gives.
  int64_t AsReadUntil = 0;
};

DrLineJoinCheck::DrLineJoinCheck(const DrRecordDescr& layout) : Check(layout) {
  const DrFieldDescrArray& fields = layout.Fields;
  // A record that is one text item from its first byte on (an FD's 01
  // ...-AREA PIC X(n)) is the record area seen as text, which every line
  // is: no record of the writer's, and kept at length 0.
  std::vector<int32_t> held, area;
  for (int32_t i = 0; i < fields.Count; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    if (f.Record < 0 || f.Offset < 0 || f.Length <= 0) continue;
    const size_t record = static_cast<size_t>(f.Record);
    if (Ends.size() <= record) {
      Ends.resize(record + 1, 0);
      held.resize(record + 1, 0);
      area.resize(record + 1, 0);
    }
    Ends[record] = std::max(Ends[record], static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length));
    area[record] = held[record]++ == 0 && f.Offset == 0 && f.DatePicture == nullptr && f.Value != nullptr &&
                   f.Value->GetKind() == DR_KIND_STRING;
  }
  for (size_t record = 0; record < Ends.size(); ++record)
    if (held[record] == 1 && area[record] != 0) Ends[record] = 0;
  std::vector<int32_t> numbers;  // the RECORD of each of ItemRecords
  for (int32_t i = 0; i < fields.Count; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    if (!DrIsBinaryItem(f)) continue;
    size_t k = 0;
    while (k < numbers.size() && numbers[k] != f.Record) ++k;
    if (k == numbers.size()) {
      numbers.push_back(f.Record);
      ItemRecords.emplace_back();
      for (int32_t g = 0; g < fields.Count; ++g) {
        const DrFieldDescr& h = fields.Items[g];
        if (h.Record == f.Record && h.Offset >= 0 && h.Length > 0)
          ItemRecords[k].End = std::max(ItemRecords[k].End, static_cast<size_t>(h.Offset) + static_cast<size_t>(h.Length));
      }
    }
    Items& items = ItemRecords[k];
    const size_t end = static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length);
    if (items.Bytes.size() < end) items.Bytes.resize(end, 0);
    std::fill(items.Bytes.begin() + f.Offset, items.Bytes.begin() + static_cast<std::ptrdiff_t>(end), 1);
  }
}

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

// Calls look(block, size) on the file's bytes from `from` on, in blocks,
// until it answers false or the file ends; the stream's position is not
// moved. False when the file cannot be read.
template <typename Look>
bool ScanFile(FILE* file, off_t from, Look&& look) {
  constexpr size_t kBlock = 1 << 16;
  // Not cleared first: only the bytes read are looked at.
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
  const int fd = ::fileno(file);
  for (off_t at = from;;) {
    const ssize_t got = ::pread(fd, block.get(), kBlock, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0 || !look(block.get(), static_cast<size_t>(got))) return true;
    at += got;
  }
}

// Calls look on the bytes of the file not read yet: those of the block,
// then the file's from the stream's position on.
template <typename Look>
bool ScanRest(FILE* file, const DrLineReading& r, Look&& look) {
  if (r.Cursor < r.Filled && !look(r.Block.data() + r.Cursor, r.Filled - r.Cursor)) return true;
  const off_t at = ftello(file);
  return at >= 0 && ScanFile(file, at, look);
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
  const bool ok = ScanFile(file, r.ByteOrderMark ? 3 : 0, [&](const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const unsigned char b = p[i];
      if (b >= 0x20) {
        // Runs of text are the common case: counted at once.
        const unsigned char* q = p + i;
        const unsigned char* end = p + n;
        while (q < end && *q >= 0x20) ++q;
        const int64_t run = q - (p + i);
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

// The file's lines read with each NUL escaping the byte below 0x20 after
// it, a line feed included, fed in blocks: whether its bytes allow that
// reading (every byte below 0x20 but a line's end and a page mark has such
// a NUL before it, every such NUL a byte below 0x20 after it), whether
// every line so read fits the record, and the first line (or lines joined
// at escaped line feeds) that only this reading reads as one record within
// the record's length, while it (or one of them) is longer than the record
// as written (the carriage returns that end it dropped). Other writers'
// files do not give that: a line GnuCOBOL writes without escapes is no
// longer than its record (lines of two records that a LOW-VALUES byte
// before the line end joins may happen to fit one, but none of them is
// longer). A writer trims the blanks at a record's end, so the proof needs
// no record of exactly the record's length.
// A form feed without a NUL before it is a page mark: GnuCOBOL writes
// ADVANCING's bare whatever its setting, while it escapes a value's. At a
// line's start it is no byte of a record to this look. After text it ends
// a report's line in a line longer than the record, whose pieces must fit
// it (such a line proves the escapes only where READ's pieces do not);
// inside a line that fits read with escapes it would be a value's byte,
// and refutes them. A line that neither reading fits (longer
// than the record read with escapes, and one of its lines as READ reads
// it) refutes neither: it is counted, and the others decide.
// Until some line shows the escapes, the lines that the NUL reading reads
// otherwise are counted too, and, with `check`, the values of both
// readings of them that are no value of their field under one reading and
// are under the other: where every line fits the record both ways, they
// decide.
struct NulScan {
  int64_t record = 0;
  bool allows = true;
  bool fits = true;
  int64_t proofLine = 0, proofLastLine = 0;
  int64_t runs = 0;  // lines (runs of joined lines) ended
  int64_t line = 1, runLine = 1;
  // The run read with escapes: whole, where its piece since its last page
  // mark after text begins, and its longest piece before that. Nothing
  // but page marks yet in the run while it is 0.
  int64_t nulLength = 0, nulPieceFrom = 0, nulLongest = 0;
  // The current line as written (a carriage return after a NUL kept), and
  // as READ reads it (that carriage return dropped), whole and in pieces.
  int64_t length = 0, readLength = 0, readPieceFrom = 0, readLongest = 0;
  bool marksOnly = false;      // the current line holds page marks at its start and nothing else yet
  bool linePageMarks = false;  // a page mark after text in the current line
  int64_t returns = 0;         // bare carriage returns in a row
  bool pending = false;        // a NUL ended the last block
  bool joined = false;
  bool longLine = false;   // a line of the run is longer than the record as written
  bool readLong = false;   // a line of the run that READ's reading does not fit
  bool pageMarks = false;  // a page mark after text in the run
  bool anyPageMark = false;  // a page mark anywhere in the file
  DrLineCount neither;     // runs that fit the record neither way
  // The look at the first run alone: Feed stops at its end, and with
  // `measures` its lines are only measured once they cannot change whether
  // it fits (Measure), which may ask to look at it again without.
  bool oneRun = false;
  bool measures = false;
  bool skipping = false;
  bool again = false;
  int64_t measured = 0, measuredNuls = 0;  // the current line's bytes, and the NULs that end them

  // The lines the two readings read otherwise: those of a run that holds a
  // NUL (its own, or the escape of a line feed that joins it with the next).
  bool counting = false;
  bool escapes = false;  // the run holds a NUL
  // The two readings give the run's one line the same record: longer than
  // the record as READ reads it, its every escape stands past the record's
  // end, and both readings cut it there. Told where its bytes are held.
  bool same = false;
  DrLineCount otherwise;
  // With a check: the current line as READ reads it (its bytes, a carriage
  // return after a NUL kept) and the run with escapes, up to a bound past
  // the record (a longer line or run shows or refutes the escapes anyway),
  // the values of each line of the run that are none as READ reads it and
  // as kept, and the values that are none under one reading only.
  DrRecordCheck* check = nullptr;
  struct Held {
    std::vector<unsigned char> bytes;  // one past the record: a longer one is no record of either reading
    size_t n = 0;
    void Keep(const unsigned char* p, size_t k) {
      const size_t room = bytes.size() - n;
      if (k > room) k = room;
      if (k > 0) std::memcpy(bytes.data() + n, p, k);
      n += k;
    }
  } plainLine, nulRun;
  std::vector<unsigned char> dropped;
  struct LineMarks {
    int64_t line = 0;
    std::vector<uint8_t> kept, dropped;
    bool returns = false;  // a carriage return inside: READ's marks are `dropped`, else `kept`
    bool readValid = false, keptValid = false;  // all valid as one of the layout's records
    const std::vector<uint8_t>& Read() const { return returns ? dropped : kept; }
  };
  std::vector<LineMarks> marks;  // the lines of the run, reused from run to run
  size_t markedLines = 0;
  std::vector<uint8_t> nulMarks, readAll, keptAll;
  // Values that are none under the first reading named and are under the
  // second: with escapes against READ's (and against the carriage return
  // kept), READ's (and kept) against escapes, kept against READ's and back.
  struct Tally {
    int64_t nulNotRead = 0, nulNotKept = 0, readNotNul = 0, keptNotNul = 0, keptNotRead = 0, readNotKept = 0;
    int64_t readNotNulLine = 0;  // the first line of one of READ's
    void Add(const Tally& t) {
      nulNotRead += t.nulNotRead;
      nulNotKept += t.nulNotKept;
      readNotNul += t.readNotNul;
      keptNotNul += t.keptNotNul;
      keptNotRead += t.keptNotRead;
      readNotKept += t.readNotKept;
      if (readNotNulLine == 0) readNotNulLine = t.readNotNulLine;
    }
  };
  Tally values;
  // A line split at its page marks: its pieces' values, each piece a
  // record, counted once the line's end shows that both readings split it
  // so; whether READ's does, and whether the current piece holds a NUL.
  Tally pieces;
  bool readSplits = false;
  bool pieceEscapes = false;

  // Counts the lines the two readings read otherwise, and with a check
  // (or null) compares their values.
  void Count(DrRecordCheck* c) {
    counting = true;
    check = c;
    Recollect();
    plainLine.bytes.resize(static_cast<size_t>(record) + 1);
    nulRun.bytes.resize(static_cast<size_t>(record) + 1);
  }

  // Whether the lines' bytes are still held: while the lines read otherwise
  // are counted, until a line shows the escapes or refutes them; their
  // values are looked at with a check. Kept as a flag, asked of every run
  // of text.
  bool collecting = false;
  bool Collecting() const { return collecting; }
  bool Checking() const { return collecting && check != nullptr; }
  void Recollect() { collecting = counting && proofLine == 0 && fits; }

  // The line (or piece) that ends here (at), as READ reads it and as kept,
  // marked: its carriage returns at the end dropped, and those inside too
  // as READ drops them.
  void MarkLine(int64_t at) {
    if (markedLines == marks.size()) marks.emplace_back();
    LineMarks& m = marks[markedLines++];
    m.line = at;
    const unsigned char* p = plainLine.bytes.data();
    size_t end = plainLine.n;
    while (end > 0 && p[end - 1] == '\r') --end;
    m.keptValid = check->Mark(p, end, m.kept);
    m.returns = Holds(p, end, '\r');
    if (m.returns) {
      dropped.clear();
      for (size_t i = 0; i < end; ++i)
        if (p[i] != '\r') dropped.push_back(p[i]);
      m.readValid = check->Mark(dropped.data(), dropped.size(), m.dropped);
    } else {
      m.readValid = m.keptValid;
    }
  }

  // The run's record with escapes against the records READ reads of the
  // same bytes, one a line: a value that is none in the run's record counts
  // against it where it is one in each of them (none in one of them, it is
  // none either way), and a value that is none in one of them counts
  // against READ's reading where it is one in the run's record. A record
  // valid as one of the layout's records has none that counts.
  void CompareRun(Tally& t) {
    const bool nulValid = check->Mark(nulRun.bytes.data(), nulRun.n, nulMarks);
    if (!nulValid && markedLines == 1) {
      t.nulNotRead += DrRecordCheck::OnlyIn(nulMarks, marks[0].Read());
      t.nulNotKept += DrRecordCheck::OnlyIn(nulMarks, marks[0].kept);
    } else if (!nulValid) {
      readAll.assign(nulMarks.size(), 0);
      keptAll.assign(nulMarks.size(), 0);
      for (size_t i = 0; i < markedLines; ++i) {
        const LineMarks& m = marks[i];
        for (size_t f = 0; f < nulMarks.size() && f < m.kept.size(); ++f) {
          readAll[f] |= m.Read()[f];
          keptAll[f] |= m.kept[f];
        }
      }
      t.nulNotRead += DrRecordCheck::OnlyIn(nulMarks, readAll);
      t.nulNotKept += DrRecordCheck::OnlyIn(nulMarks, keptAll);
    }
    for (size_t i = 0; i < markedLines; ++i) {
      const LineMarks& m = marks[i];
      if (!m.readValid) {
        const int64_t read = DrRecordCheck::OnlyIn(m.Read(), nulMarks);
        if (read > 0 && t.readNotNulLine == 0) t.readNotNulLine = m.line;
        t.readNotNul += read;
        if (m.returns) t.readNotKept += DrRecordCheck::OnlyIn(m.dropped, m.kept);
      }
      if (!m.keptValid) {
        t.keptNotNul += DrRecordCheck::OnlyIn(m.kept, nulMarks);
        if (m.returns) t.keptNotRead += DrRecordCheck::OnlyIn(m.kept, m.dropped);
      }
    }
  }

  // A piece of a line ends at a page mark or at the line's end (READ's
  // piece with `extra` more bytes): where it holds a NUL and fits the
  // record both ways, its values are compared as a record's.
  void EndPiece(int64_t extra) {
    if (!joined && pieceEscapes && nulLength - nulPieceFrom <= record &&
        readLength - readPieceFrom + extra <= record && Checking()) {
      MarkLine(line);
      CompareRun(pieces);
    }
    markedLines = 0;
    plainLine.n = nulRun.n = 0;
    pieceEscapes = false;
  }

  // A line of the file ends (at a line feed, escaped or not, or the file's
  // end), its last byte with READ `extra` more.
  void EndLine(int64_t extra) {
    if (!linePageMarks && !collecting) {
      // The common line: only its lengths tell.
      longLine = longLine || length + extra > record;
      readLong = readLong || readLength + extra > record;
      length = readLength = 0;
      marksOnly = false;
      return;
    }
    EndMarkedLine(extra);
  }

  [[gnu::noinline]] void EndMarkedLine(int64_t extra) {
    longLine = longLine || length + extra > record;
    const int64_t read = readLength + extra;
    if (linePageMarks) {
      readSplits = read > record && std::max(readLongest, read - readPieceFrom) <= record;
      readLong = readLong || !(read <= record || readSplits);
      EndPiece(extra);
    } else {
      readLong = readLong || read > record;
      if (escapes && Checking() && nulLength <= record) MarkLine(line);
      // A line longer than the record as READ reads it whose first NUL (of
      // its first escape: bare carriage returns stand only at its end)
      // stands past the record's end.
      same = escapes && Collecting() && !joined && read > record &&
             !Holds(plainLine.bytes.data(), std::min(plainLine.n, static_cast<size_t>(record)), 0);
    }
    plainLine.n = 0;
    length = readLength = readPieceFrom = readLongest = 0;
    marksOnly = linePageMarks = false;
  }

  // The run ends with line `last`. False where it refutes the escapes: a
  // form feed without a NUL inside the one record it is read as with them
  // is a value's byte, which a writer with NUL escapes does not leave bare.
  bool EndRun(int64_t last) {
    if (!pageMarks && !collecting) {
      // The common run: no piece, no value to compare. The values are not
      // looked at again once they are not (a proof or a refutation stays).
      if (nulLength > record) {
        if (readLong) {
          neither.AddRun(runLine, 0, last - runLine + 1);
        } else {
          fits = false;
        }
      } else if (proofLine == 0 && longLine) {
        proofLine = runLine;
        proofLastLine = last;
      }
      if (escapes && counting && proofLine == 0 && fits) otherwise.AddRun(runLine, runLine, last - runLine + 1);
      escapes = false;
      ++runs;
      nulLength = 0;
      joined = longLine = readLong = false;
      runLine = last + 1;
      return true;
    }
    return EndMarkedRun(last);
  }

  [[gnu::noinline]] bool EndMarkedRun(int64_t last) {
    if (pageMarks && nulLength <= record) return Disallow();
    nulLongest = std::max(nulLongest, nulLength - nulPieceFrom);
    const bool nulFits = nulLength <= record || nulLongest <= record;
    if (!nulFits) {
      if (readLong) {
        neither.AddRun(runLine, 0, last - runLine + 1);
      } else {
        fits = false;
      }
    } else if (proofLine == 0 && (pageMarks ? readLong : longLine)) {
      // Longer than the record as written (READ's reading split at its
      // page marks too), and within it read with escapes.
      proofLine = runLine;
      proofLastLine = last;
    }
    Recollect();
    if (escapes && !same && counting && proofLine == 0 && fits)
      otherwise.AddRun(runLine, runLine, last - runLine + 1);
    if (escapes && Checking() && nulLength <= record && !pageMarks) CompareRun(values);
    if (pageMarks) {
      // A line that both readings split at its page marks: its pieces' values.
      if (!joined && nulLength > record && nulLongest <= record && readSplits && Checking()) values.Add(pieces);
      pieces = Tally();
      readSplits = false;
    }
    markedLines = 0;
    nulRun.n = 0;
    escapes = same = false;
    ++runs;
    nulLength = nulPieceFrom = nulLongest = 0;
    joined = longLine = readLong = pageMarks = false;
    runLine = last + 1;
    return true;
  }

  // False once the bytes allow no NUL escapes (or, with `oneRun`, once the
  // first run has ended). A NUL and the byte it escapes are taken as a pair
  // (two NULs are an escaped NUL).
  bool Feed(const unsigned char* p, size_t n) {
    if (n == 0) return true;
    if (skipping) return Measure(p, n);
    size_t i = 0;
    if (pending) {
      pending = false;
      if (!Escaped(p[0])) return false;
      if (skipping) return Measure(p + 1, n - 1);
      i = 1;
    } else if (returns > 0 && p[0] != '\r' && p[0] != '\n') {
      return Disallow();  // a bare carriage return before a byte of the line
    }
    while (i < n) {
      const unsigned char b = p[i];
      if (b >= 0x20 && collecting) {
        // Runs of text: passed at once.
        size_t k = i + 1;
        while (k < n && p[k] >= 0x20) ++k;
        const int64_t run = static_cast<int64_t>(k - i);
        nulLength += run;
        length += run;
        readLength += run;
        plainLine.Keep(p + i, k - i);
        nulRun.Keep(p + i, k - i);
        i = k;
      } else if (b >= 0x20 || b == 0) {
        if (!collecting) {
          // Text and the NULs that escape a byte of a value: counted at
          // once, as nothing of them is kept.
          size_t k = i;
          int64_t pairs = 0;
          for (;;) {
            while (k < n && p[k] >= 0x20) ++k;
            if (k + 1 >= n || p[k] != 0) break;
            const unsigned char c = p[k + 1];
            if (c >= 0x20 || c == '\n' || c == '\r') break;
            k += 2;
            ++pairs;
          }
          const int64_t bytes = static_cast<int64_t>(k - i);
          nulLength += bytes - pairs;
          length += bytes;
          readLength += bytes;
          if (pairs > 0) escapes = pieceEscapes = true;
          i = k;
          if (i == n || p[i] != 0) continue;
        }
        if (i + 1 == n) {
          pending = true;  // its byte begins the next block
          return true;
        }
        if (!Escaped(p[i + 1])) return false;
        i += 2;
        if (skipping) return Measure(p + i, n - i);
      } else if (b == '\n') {
        returns = 0;
        EndLine(0);
        if (!EndRun(line)) return false;
        ++line;
        ++i;
        if (oneRun) return false;
      } else if (b == '\r') {
        // Bare carriage returns end a line, or refute the escapes.
        size_t k = i + 1;
        while (k < n && p[k] == '\r') ++k;
        returns += static_cast<int64_t>(k - i);
        i = k;
        if (i < n && p[i] != '\n') return Disallow();
      } else if (b == '\f') {
        PageMark();
        ++i;
      } else {
        return Disallow();
      }
    }
    return true;
  }

  // The look at one run, once the run is longer than the record with
  // escapes however it goes on and no line of it so far is longer than the
  // record as READ reads it: only a line that is (no shorter than it is as
  // written) keeps the escapes from being refuted. The lines are measured,
  // up to the run's end; at a line longer than the record as written the
  // run is to be looked at again, byte by byte (`again`). Such a run's
  // lines are short and many: their line feeds are found by memchr.
  bool Measure(const unsigned char* p, size_t n) {
    size_t from = 0;                    // where the current line's bytes begin in p
    int64_t nulsBefore = measuredNuls;  // the NULs that end its bytes before p
    int64_t before = measured;          // its bytes before p
    for (;;) {
      // A line feed past this many bytes of the line ends a longer line.
      const size_t room = static_cast<size_t>(record - before);
      const size_t span = std::min(n - from, room + 1);
      const void* hit = std::memchr(p + from, '\n', span);
      if (hit == nullptr) {
        if (span < n - from) {
          again = true;
          return false;
        }
        break;
      }
      const size_t end = static_cast<size_t>(static_cast<const unsigned char*>(hit) - p);
      size_t k = end;
      while (k > from && p[k - 1] == 0) --k;
      const int64_t nuls = static_cast<int64_t>(end - k) + (k == from ? nulsBefore : 0);
      if (nuls % 2 == 0) {
        // The run ends here, longer than the record with escapes.
        fits = false;
        ++runs;
        return false;
      }
      nulsBefore = before = 0;
      from = end + 1;
    }
    size_t k = n;
    while (k > from && p[k - 1] == 0) --k;
    measuredNuls = static_cast<int64_t>(n - k) + (k == from ? nulsBefore : 0);
    measured = before + static_cast<int64_t>(n - from);
    if (measured > record) {
      again = true;
      return false;
    }
    return true;
  }

  // A form feed without a NUL before it.
  void PageMark() {
    anyPageMark = true;
    if (nulLength == 0) {
      marksOnly = true;  // at the run's start: no byte of a record
      return;
    }
    EndPiece(0);
    pageMarks = linePageMarks = true;
    nulLongest = std::max(nulLongest, nulLength - nulPieceFrom);
    readLongest = std::max(readLongest, readLength - readPieceFrom);
    nulPieceFrom = ++nulLength;
    ++length;
    readPieceFrom = ++readLength;
  }

  // The byte after a NUL.
  bool Escaped(unsigned char c) {
    if (c >= 0x20) return Disallow();
    ++nulLength;
    escapes = pieceEscapes = true;
    if (Collecting()) {
      static const unsigned char kNul = 0;
      plainLine.Keep(&kNul, 1);
      nulRun.Keep(&c, 1);
    }
    if (c == '\n') {
      // The line as written ends at its NUL.
      EndLine(1);
      joined = true;
      ++line;
      if (measures && !readLong && nulLength > record &&
          std::max(nulLongest, nulLength - nulPieceFrom) > record) {
        skipping = true;
        measured = measuredNuls = 0;
      }
    } else {
      if (Collecting()) plainLine.Keep(&c, 1);
      length += 2;
      // READ drops a carriage return wherever it stands.
      readLength += c == '\r' ? 1 : 2;
    }
    return true;
  }

  bool Disallow() {
    allows = false;
    return false;
  }

  // At the file's end: a line after the last line feed ends there; a run
  // that an escaped line feed ends has no line after it.
  void Finish() {
    if (skipping) {
      // The last line of a run measured: as any other.
      if (measured > record) {
        again = true;
      } else {
        fits = false;
      }
      return;
    }
    if (pending) allows = false;
    if (marksOnly || length > 0) {
      EndLine(0);
      EndRun(line);
    } else if (joined) {
      EndRun(line - 1);
    }
  }
};

// Scans the whole file (from `from` on) with NUL escapes. False when the
// file cannot be read.
bool ScanNulEscapes(FILE* file, off_t from, NulScan& scan) {
  const bool ok = ScanFile(file, from, [&](const unsigned char* p, size_t n) { return scan.Feed(p, n); });
  if (ok && scan.allows) scan.Finish();
  return ok;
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
bool ReadRawLine(FILE* file, DrLineReading& r, size_t bound, RawLine& got) {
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
      *o++ = b;  // the common byte: one test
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

// The current line with the lines its escaped line feeds join, looked at
// ahead with escapes up to the run's end. With `measures`, the lines of a
// run that fits the record with escapes no more are only measured, and the
// look may ask to be made again without (NulScan::again). False when the
// file cannot be read.
bool LookAtRun(FILE* file, DrLineReading& r, const RawLine& got, bool measures, NulScan& line) {
  line.record = r.RecordBytes;
  line.oneRun = true;
  line.measures = measures;
  line.Feed(r.Raw.data(), r.Raw.size());
  if (got.ended) {
    static const unsigned char kLineFeed = '\n';
    line.Feed(&kLineFeed, 1);
    // Its run goes on past an escaped line feed: up to the run's end.
    if (line.allows && line.runs == 0 && !line.again &&
        !ScanRest(file, r, [&](const unsigned char* p, size_t n) { return line.Feed(p, n); }))
      return false;
  }
  if (line.runs == 0 && line.allows && !line.again) line.Finish();
  return true;
}

// At the first line that holds a NUL: whether every line of the file is
// read with NUL escapes (NulFile), and where the bytes allow both readings
// and no line shows either, what the record's values say of them. Not
// where this line (with the lines its escaped line feeds join, looked at
// ahead) fits the record only as READ reads it; otherwise the whole file
// is looked at, up to a byte that refutes the escapes. False when it
// cannot be read.
bool DecideNulFile(FILE* file, DrLineReading& r, bool overflow, const RawLine& got) {
  r.NulFile = 0;
  // A line too long to hold fits neither reading: the whole file decides.
  if (!overflow) {
    NulScan line;
    if (!LookAtRun(file, r, got, true, line)) return false;
    if (line.again) {
      NulScan run;
      if (!LookAtRun(file, r, got, false, run)) return false;
      if (!run.allows || !run.fits) return true;
    } else if (!line.allows || !line.fits) {
      return true;
    }
  }
  NulScan scan;
  scan.record = r.RecordBytes;
  std::unique_ptr<DrRecordCheck> check;
  if (r.Layout != nullptr) check.reset(new (std::nothrow) DrRecordCheck(*r.Layout));
  scan.Count(check != nullptr && check->CanTell() ? check.get() : nullptr);
  if (!ScanNulEscapes(file, r.ByteOrderMark ? 3 : 0, scan)) return false;
  r.NulEscapes = scan.allows && scan.proofLine > 0 ? 1 : 0;
  r.NulsAllowed = scan.allows ? 1 : 0;
  if (!scan.allows || !scan.fits) return true;
  r.Neither = scan.neither;
  r.NulPageMarks = scan.anyPageMark;
  if (scan.proofLine > 0) {
    r.NulFile = 1;
    r.NulLine = scan.proofLine;
    r.NulLastLine = scan.proofLastLine;
    return true;
  }
  // Every line fits the record both ways (or neither): the reading under
  // which the values are valid where the other's are not is the writer's.
  // A carriage return after a NUL is a value's byte kept by cobc's defaults
  // (a COMP 13), an escaped one by the NUL writer's: both READ's dropping of
  // it and the kept byte are that reading's.
  r.ReadOtherwise = scan.otherwise;
  const NulScan::Tally& v = scan.values;
  if (v.nulNotRead == 0 && v.readNotNul > 0 && v.nulNotKept == 0 && v.keptNotNul > 0) {
    r.NulFile = 2;
    r.ReadInvalid = v.readNotNul;
    r.ReadInvalidLine = v.readNotNulLine;
    return true;
  }
  // As READ reads it: the carriage return kept only where only that makes
  // the values valid.
  const bool kept = v.keptNotRead == 0 && v.readNotKept > 0;
  r.ReturnsAsRead = !kept;
  r.NulInvalid = kept ? v.nulNotKept : v.nulNotRead;
  r.ReadInvalid = kept ? v.keptNotNul : v.readNotNul;
  return true;
}

// DecideNulFile, and where every line is read with NUL escapes, the mode
// that reads them from this line on, its escaped line feed joining it with
// the next. Apart from the common line's path. False when the file cannot
// be read.
bool TakeNulFile(FILE* file, DrLineReading& r, size_t bound, bool overflow, RawLine& got) {
  if (!DecideNulFile(file, r, overflow, got)) return false;
  if (r.NulFile <= 0) return true;
  r.Mode = DrLineMode::Nuls;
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
bool PeekLine(FILE* file, DrLineReading& r, size_t at, size_t cap, DrLineJoinCheck::Next& line) {
  line = DrLineJoinCheck::Next();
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

// Line i from the current one (0) on, looked at ahead where not yet:
// false where there is none (or the file cannot be read: ReadFailed).
bool HasLine(FILE* file, DrLineReading& r, DrLineJoinCheck& j, size_t i) {
  while (j.Lines.size() < i && !j.Last) {
    size_t at = 0;
    if (!j.Lines.empty()) {
      const DrLineJoinCheck::Next& last = j.Lines.back();
      if (!last.Ended || last.Long) {
        j.Last = true;
        break;
      }
      at = last.From + last.Size + 1;
    }
    DrLineJoinCheck::Next line;
    if (!PeekLine(file, r, at, static_cast<size_t>(r.RecordBytes), line)) {
      j.Last = true;
      break;
    }
    j.Lines.push_back(line);
  }
  return i == 0 || j.Lines.size() >= i;
}

// The bytes of line i: the current line's, or those of one looked at.
Bytes LineBytes(const DrLineReading& r, const DrLineJoinCheck& j, size_t i) {
  if (i == 0) return Bytes(r.Raw);
  const DrLineJoinCheck::Next& line = j.Lines[i - 1];
  return Bytes(r.Block.data() + r.Cursor + line.From, line.Size);
}

// How many lines after line i can make one record with it: as long as the
// record so far ends inside a binary or packed item of one of the layout's
// records, and the next line completes that record within its length.
size_t JoinsAfter(FILE* file, DrLineReading& r, DrLineJoinCheck& j, size_t i) {
  const size_t kinds = j.ItemRecords.size();
  size_t length = LineBytes(r, j, i).size();
  size_t count = 0;
  j.Alive.assign(kinds, 1);
  for (;;) {
    const size_t at = i + count;
    if (at > 0 && (!j.Lines[at - 1].Ended || j.Lines[at - 1].Long)) break;
    bool any = false;
    for (size_t k = 0; k < kinds; ++k) {
      const DrLineJoinCheck::Items& items = j.ItemRecords[k];
      j.Alive[k] = j.Alive[k] != 0 && length < items.Bytes.size() && items.Bytes[length] != 0 ? 1 : 0;
      any = any || j.Alive[k] != 0;
    }
    if (!any || !HasLine(file, r, j, at + 1)) break;
    const DrLineJoinCheck::Next& next = j.Lines[at];
    if (next.Long) break;
    const size_t joined = length + 1 + next.Size;
    any = false;
    for (size_t k = 0; k < kinds; ++k) {
      j.Alive[k] = j.Alive[k] != 0 && joined <= j.ItemRecords[k].End ? 1 : 0;
      any = any || j.Alive[k] != 0;
    }
    if (!any) break;
    length = joined;
    ++count;
  }
  return count;
}

// The values of the n bytes at `text` as a record, marked in m.
void MarkText(DrLineJoinCheck& j, const unsigned char* text, size_t n, DrLineJoinCheck::Looked& m) {
  j.Check.Mark(text, n, m.Marks);
  while (n > 0 && text[n - 1] == ' ') --n;
  m.Length = n;
}

// Whether a record, its values marked, is valid as one of the layout's
// records it can be (one no shorter than it, or any where none is so
// long), one of texts and binary items too, a value that is none in every
// record looked at telling nothing.
bool ValidRecord(const DrLineJoinCheck& j, const DrLineJoinCheck::Looked& m) {
  bool any = false;
  for (const size_t end : j.Ends) any = any || end >= m.Length;
  for (size_t record = 0; record < j.Ends.size(); ++record) {
    if (j.Ends[record] == 0 || (any && j.Ends[record] < m.Length)) continue;
    bool valid = true;
    for (size_t f = 0; f < m.Marks.size() && valid; ++f)
      valid = j.Check.RecordOf(f) != static_cast<int32_t>(record) || m.Marks[f] != 1 || j.Never[f] != 0;
    if (valid) return true;
  }
  return false;
}

// The record that lines i to i + count - 1 make, joined at their line
// feeds, in j.Record.
void JoinLines(const DrLineReading& r, DrLineJoinCheck& j, size_t i, size_t count) {
  j.Record.clear();
  for (size_t k = i; k < i + count; ++k) {
    if (k > i) j.Record.push_back('\n');
    const Bytes line = LineBytes(r, j, k);
    Append(j.Record, line.data(), line.size());
  }
}

// The values of the record that lines i to i + count - 1 make (the
// carriage returns that end the last dropped, as of any line; of a line
// alone, those inside too where the file drops them), marked as the
// layout's check marks them, kept as the next of j.Looks.
void MarkRecord(const DrLineReading& r, DrLineJoinCheck& j, size_t i, size_t count) {
  JoinLines(r, j, i, count);
  bool inside = false;
  const Bytes text = PlainText(j.Record, count == 1 && r.ReturnsAsRead, j.Text, inside);
  if (j.Marked == j.Looks.size()) j.Looks.emplace_back();
  DrLineJoinCheck::Looked& m = j.Looks[j.Marked++];
  m.First = i;
  m.Count = count;
  MarkText(j, text.data(), text.size(), m);
}

// The records that line i can begin: alone, and with each number of the
// lines after it that JoinsAfter allows (none where there is no line i).
void MarkRecordsFrom(FILE* file, DrLineReading& r, DrLineJoinCheck& j, size_t i) {
  if (!HasLine(file, r, j, i)) return;
  const size_t joins = JoinsAfter(file, r, j, i);
  for (size_t k = 0; k <= joins; ++k) MarkRecord(r, j, i, k + 1);
}

// The n bytes at p as a writer with NUL escapes wrote them, each NUL the
// escape of the byte below 0x20 after it: false where such a byte stands
// without one, or a NUL before another byte.
bool ReadsWithEscapes(const unsigned char* p, size_t n, std::vector<unsigned char>& out) {
  out.clear();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = p[i];
    if (b == 0) {
      if (i + 1 == n || p[i + 1] >= 0x20) return false;
      out.push_back(p[++i]);
    } else if (b < 0x20) {
      return false;
    } else {
      out.push_back(b);
    }
  }
  return true;
}

// Whether a writer with NUL escapes could have written the current line
// and the lines its escaped line feeds join (each but the last ends in an
// odd run of NULs) as one record: a NUL before each byte below 0x20, the
// record within the record's length, its values valid (a value that is
// none in every record looked at telling nothing). Not where the line's
// line feed follows no such NUL: that writer's record ends there too.
// Where it could, the lines of that record are not looked at again.
bool EscapedRecord(FILE* file, DrLineReading& r, DrLineJoinCheck& j) {
  const size_t record = static_cast<size_t>(r.RecordBytes);
  size_t count = 0, bytes = 0;
  for (;;) {
    if (!HasLine(file, r, j, count)) return false;
    const Bytes line = LineBytes(r, j, count);
    if (count > 0 && j.Lines[count - 1].Long) return false;
    bytes += line.size() + 1;
    ++count;
    const bool escaped = TrailingNuls(line.data(), line.size()) % 2 != 0;
    if (count == 1 && !escaped) return false;
    if (!escaped || (count > 1 && !j.Lines[count - 2].Ended)) break;
    if (bytes > 2 * record + 2) return false;
  }
  JoinLines(r, j, 0, count);
  size_t n = j.Record.size();
  while (n > 0 && j.Record[n - 1] == '\r') --n;
  if (!ReadsWithEscapes(j.Record.data(), n, j.Text) || j.Text.size() > record) return false;
  MarkText(j, j.Text.data(), j.Text.size(), j.Escaped);
  if (!ValidRecord(j, j.Escaped)) return false;
  j.AsReadUntil = r.Lines + static_cast<int64_t>(count) - 1;
  return true;
}

// Whether the record of lines i to i + count - 1, marked, is valid (one
// not marked tells nothing against a reading).
bool ValidRecord(const DrLineJoinCheck& j, size_t i, size_t count) {
  for (size_t t = 0; t < j.Marked; ++t) {
    const DrLineJoinCheck::Looked& m = j.Looks[t];
    if (m.First == i && m.Count == count) return ValidRecord(j, m);
  }
  return true;
}

// The line in Raw ends inside a binary or packed item and the values do
// not tell whether the `run` lines after it are the rest of its record:
// counted, and they are read as READ reads them (the lines of a record a
// writer with NUL escapes could have written already are).
void CountSplit(DrLineReading& r, DrLineJoinCheck& j, size_t run) {
  r.BinarySplit.Add(r.Lines, r.Records + 1);
  j.AsReadUntil = std::max(j.AsReadUntil, r.Lines + static_cast<int64_t>(run));
}

// The line in Raw, shorter than the record, ends at or inside a binary or
// packed item of the layout, and the lines after it may complete the
// record within its length (each but the last ending inside an item too):
// a record as GnuCOBOL's defaults wrote it, a value's line feed among its
// bytes, or READ's records, each line one. Each way is weighed with the
// record after it (the line after the last it takes, alone or with the
// lines after it, as it is best): the records whose values are not valid
// as one of the layout's records (a value that is none in every record
// looked at tells nothing). The line is joined with as few lines as make
// the fewest, and the next too where it joins inside a value's item,
// where they are fewer than as READ reads them (`joined`: Raw then holds
// the record, its line feeds among them, and the lines it took are read);
// it is counted where they are as many and it ends inside the item. Lines
// that hold the file's first NUL decide its reading first. False when the
// file cannot be read.
[[gnu::noinline]] bool JoinBinaryLines(FILE* file, DrLineReading& r, size_t bound, RawLine& got, bool& joined) {
  joined = false;
  const size_t first = r.Raw.size();
  if (r.JoinCheck == nullptr) {
    r.JoinCheck.reset(new (std::nothrow) DrLineJoinCheck(*r.Layout));
    if (r.JoinCheck == nullptr) return true;
  }
  DrLineJoinCheck& j = *r.JoinCheck;
  if (r.Lines <= j.AsReadUntil) return true;
  j.Lines.clear();
  j.Last = false;
  const size_t run = JoinsAfter(file, r, j, 0);
  if (r.ReadFailed) return false;
  if (run == 0) return true;
  const DrLineJoinCheck::Next& end = j.Lines[run - 1];
  if (r.NulFile < 0 && Holds(r.Block.data() + r.Cursor, end.From + end.Size, 0)) {
    // The file's first NUL: its reading is decided before these lines are.
    if (!TakeNulFile(file, r, bound, false, got)) return false;
    if (r.Mode != DrLineMode::Auto) return true;
  }
  // Counted where the values cannot tell: a line that ends inside an item,
  // or where one begins and the byte after its line feed is below 0x20 (a
  // line feed too, where the next line is empty), as the rest of a binary
  // value is (a COMP-5 10 is 0A 00) and no record of the layout begins
  // with (none begins with a binary item): not where a record of blanks
  // there is followed by the next record.
  const Bytes next = LineBytes(r, j, 1);
  const bool inside = (r.BinaryItems[first] & DrLineReading::kBinaryItemInside) != 0 ||
                      ((next.empty() || next[0] < 0x20) && r.BinaryItems[0] == 0);
  // The records each way gives, and those the record after it can be.
  j.Marked = 0;
  for (size_t k = 0; k <= run && j.Check.CanTell(); ++k) {
    MarkRecord(r, j, 0, k + 1);
    MarkRecordsFrom(file, r, j, k + 1);
    if (r.ReadFailed) return false;
  }
  j.Never.assign(j.Marked > 0 ? j.Looks[0].Marks.size() : 0, 1);
  for (size_t t = 0; t < j.Marked; ++t)
    for (size_t f = 0; f < j.Never.size() && f < j.Looks[t].Marks.size(); ++f)
      j.Never[f] = j.Never[f] != 0 && j.Looks[t].Marks[f] != 0 ? 1 : 0;
  // A writer with NUL escapes writes a value's line feed after a NUL too:
  // in a file whose bytes allow that writer, where its record of these
  // bytes is valid, they do not tell.
  const bool escapes = r.NulsAllowed != 0 && EscapedRecord(file, r, j);
  if (r.ReadFailed) return false;
  if (escapes || !j.Check.CanTell()) {
    if (inside) CountSplit(r, j, run);
    return true;
  }
  int64_t best = 2, asRead = 0;
  size_t take = 0;
  size_t length = first;  // the record's bytes up to line k
  // Whether a longer join than the one taken is as good and ends where a
  // record of the layout does: the shorter then ends where an item of
  // blanks begins, and the values cannot tell which record was written.
  bool tied = false;
  for (size_t k = 0; k <= run; ++k) {
    // The record after it: valid as one of the ways it can be, or none.
    bool after = true;
    for (size_t t = 0; t < j.Marked; ++t)
      if (j.Looks[t].First == k + 1) after = after && !ValidRecord(j, k + 1, j.Looks[t].Count);
    const int64_t invalid = (ValidRecord(j, 0, k + 1) ? 0 : 1) + (after && HasLine(file, r, j, k + 1) ? 1 : 0);
    // As many either way: the line that a value's line feed joins inside
    // its item is taken too (a record ends where an item begins where the
    // item holds blanks).
    if (k == 0) {
      asRead = invalid;
    } else if (invalid < best ||
               (invalid == best && (r.BinaryItems[length] & DrLineReading::kBinaryItemInside) != 0)) {
      best = invalid;
      take = k;
      tied = false;
    } else if (invalid == best) {
      const size_t joined = length + 1 + j.Lines[k - 1].Size;
      for (const DrLineJoinCheck::Items& items : j.ItemRecords) tied = tied || joined == items.End;
    }
    if (k > 0) length += 1 + j.Lines[k - 1].Size;
  }
  if (best > asRead) return true;
  if (best == asRead) {
    if (inside) CountSplit(r, j, run);
    return true;
  }
  const DrLineJoinCheck::Next& last = j.Lines[take - 1];
  // Carriage returns that end the last line, inside a binary or packed
  // item of the record: bytes of the value as written, or the line's end
  // as READ drops it; the values were weighed without them.
  size_t upTo = length;  // the joined record's length
  for (size_t k = run; k > take; --k) upTo -= 1 + j.Lines[k - 1].Size;
  const Bytes tail = LineBytes(r, j, take);
  bool returns = false;
  for (size_t i = tail.size(); i > 0 && tail[i - 1] == '\r' && !returns; --i) {
    const size_t at = upTo - (tail.size() - i) - 1;
    returns = at < r.BinaryItems.size() && r.BinaryItems[at] != 0;
  }
  if (tied || returns) {
    // The records each join gives are as good, or the values were weighed
    // without bytes of theirs: READ's are the only records the file
    // surely holds.
    CountSplit(r, j, run);
    return true;
  }
  const size_t taken = last.From + last.Size + (last.Ended ? 1 : 0);
  for (size_t i = 1; i <= take; ++i) {
    r.Raw.push_back('\n');
    const Bytes line = LineBytes(r, j, i);
    Append(r.Raw, line.data(), line.size());
  }
  r.FullLength += static_cast<int64_t>(r.Raw.size() - first);
  r.Cursor += taken;
  r.PendingLines += static_cast<int64_t>(take);
  r.BinaryJoined.AddRun(r.Lines, r.Records + 1, static_cast<int64_t>(take));
  got.ended = last.Ended;
  joined = true;
  return true;
}

// A line shorter than JoinBelow (the line in Raw): where it ends at or
// inside a binary or packed item of the layout, JoinBinaryLines. The
// length below which a line can is set at the first line: the record's,
// where the layout holds such an item and the file is read as READ reads
// it, else 0 (and so once the file is read otherwise). Out of the
// reading's inner loop.
[[gnu::noinline]] bool JoinAtBinaryItem(FILE* file, DrLineReading& r, size_t bound, RawLine& got, bool& joined) {
  if (!r.BinaryItemsKnown && r.Layout != nullptr) FindBinaryItems(r);
  r.JoinBelow = r.Mode == DrLineMode::Auto && !r.BinaryItems.empty() ? static_cast<size_t>(r.RecordBytes) : 0;
  const size_t n = r.Raw.size();
  if (n >= r.JoinBelow || !got.ended || r.Dropped || n >= r.BinaryItems.size() || r.BinaryItems[n] == 0) return true;
  return JoinBinaryLines(file, r, bound, got, joined);
}

// The record of lines joined at a binary value's line feed, in Raw: read
// as written, the carriage returns that end it dropped as any line's, and
// those inside it, its form feeds and TABs (a binary value's bytes beside
// its line feed) and NULs before bytes below 0x20 counted as any line's.
// It ends a run of lines that a NUL reading would join.
void JoinedRecord(DrLineReading& r) {
  bool inside = false;
  const Bytes text = PlainText(r.Raw, false, r.Text, inside);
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

// A line shorter than JoinBelow: 1 where it is joined with the next lines
// into the record as written (made in Raw), 0 where it is read as it is,
// -1 where the file cannot be read. Out of line and cold, so that the
// check costs the reading of every other line no more than a compare.
[[gnu::noinline, gnu::cold]] int JoinLine(FILE* file, DrLineReading& r, size_t bound, RawLine& got, VString& err,
                                         DrStatus& st) {
  bool joined = false;
  if (!JoinAtBinaryItem(file, r, bound, got, joined)) {
    SetReadError(err);
    st = DR_CORRUPT;
    return -1;
  }
  if (!joined) return 0;
  JoinedRecord(r);
  return 1;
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
  const bool read = ScanFile(file, 0, [&](const unsigned char* p, size_t n) {
    nul = std::memchr(p, 0, n) != nullptr;
    return !nul;
  });
  if (!read) return false;
  if (!nul) return true;
  // The whole file decides (no line read yet).
  const RawLine none;
  if (!DecideNulFile(file, r, true, none)) return false;
  if (r.NulFile > 0) r.Mode = DrLineMode::Nuls;
  return true;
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

// At the file's end: whether its bytes show the NUL reading (NulEscapes).
// False when the file cannot be read.
[[gnu::noinline]] bool LookForNulEscapes(FILE* file, DrLineReading& r) {
  NulScan scan;
  scan.record = r.RecordBytes;
  if (!ScanNulEscapes(file, r.ByteOrderMark ? 3 : 0, scan)) return false;
  r.NulEscapes = scan.allows && scan.proofLine > 0 ? 1 : 0;
  return true;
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
    if (!ReadRawLine(file, r, bound, got)) {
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
    // Whether the line holds a NUL, looked for once.
    const unsigned char* firstNul =
        r.Mode == DrLineMode::Auto && !r.Raw.empty()
            ? static_cast<const unsigned char*>(std::memchr(r.Raw.data(), 0, r.Raw.size()))
            : nullptr;
    const bool nul = firstNul != nullptr;
    if (nul && r.NulFile < 0 && !TakeNulFile(file, r, bound, overflow, got)) {
      SetReadError(err);
      st = DR_CORRUPT;
      return false;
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
    // A line shorter than the record, where a binary value of the layout
    // may hold its line feed (never in a file read with NUL escapes, where
    // it would be escaped).
    if (r.Raw.size() < r.JoinBelow) [[unlikely]] {
      const int joined = JoinLine(file, r, bound, got, err, st);
      if (joined < 0) return false;
      if (joined > 0) break;
    }
    if (r.Mode == DrLineMode::Auto && (r.Join != -1 || (!r.Raw.empty() && r.Raw.back() == 0))) FollowJoins(r);
    // A carriage return inside a line is a byte of a value (GnuCOBOL writes
    // it so), kept unless the line is too long with it.
    text = PlainText(r.Raw, r.Mode == DrLineMode::Plain || r.ReturnsAsRead, r.Text, carriageReturns);
    bool returnsDropped = false;
    // In a file read as READ reads it where the NUL reading reads other
    // records, its carriage returns after a NUL are dropped as READ drops
    // them, and counted among the lines read otherwise.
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
    if (HoldsAs(values.data(), values.size(), '\f', false)) {
      r.FormFeeds.Add(r.Lines, r.Records + 1);
      if (!r.FormFeedsAmongBinary)
        r.FormFeedsAmongBinary =
            HoldsBinaryBytes(text.data(), text.size()) || InBinaryItem(r, values.data(), values.size(), '\f');
    }
    if (HoldsAs(text.data(), text.size(), '\t', false)) {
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
      if (r.NulEscapes < 0 && (r.NulPairs.Lines > 0 || r.EscapedEnds.Lines > 0 || r.EscapedReturns.Lines > 0) &&
          !LookForNulEscapes(file, r)) {
        SetReadError(err);
        return DR_CORRUPT;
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
  std::memset(buffer + n, ' ', textLen - n);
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
  if (r.NulFile == 2)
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
  if (r.NulFile <= 0 && r.ReadOtherwise.Lines > 0 && r.NulInvalid > 0 && r.ReadInvalid > 0 && r.ReturnsAsRead)
    Say(fd, VStringPrintf("Warning: %s other records %s with each NUL read as escaping the byte below 0x20 after "
                          "it, as Micro Focus and GnuCOBOL's COB_LS_NULLS write them, and the record's values are "
                          "not all valid either way (%s not valid as GnuCOBOL's READ reads them, %lld so): read "
                          "as READ reads them.",
                          Lines(r.ReadOtherwise, "line gives", "lines give").CStr(), First(r.ReadOtherwise).CStr(),
                          Values(r.ReadInvalid).CStr(), static_cast<long long>(r.NulInvalid)));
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
    Say(fd, VStringPrintf("Warning: %s inside a binary or packed item of the record %s, and the next line would "
                          "complete the record: GnuCOBOL writes a binary value with its defaults as it is, a line "
                          "feed among its bytes ending the line. The record's values do not tell whether that line "
                          "feed is a byte of the value: each line was read as a record, as GnuCOBOL's READ reads it, "
                          "and such a record may be one split in two.",
                          Lines(r.BinarySplit, "line ended", "lines ended").CStr(), First(r.BinarySplit).CStr()));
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
