#include "access/readers/line_reading.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "access/datafile.h"

namespace {

constexpr size_t kNoMark = static_cast<size_t>(-1);

// ---- what the file as a whole shows ----

// Calls look(block, size) on the file's bytes from `from` on, in blocks,
// until it answers false or the file ends; the stream's position is not
// moved. False when the file cannot be read.
template <typename Look>
bool ScanFile(FILE* file, off_t from, Look&& look) {
  constexpr size_t kBlock = 1 << 16;
  std::vector<unsigned char> block(kBlock);
  const int fd = ::fileno(file);
  for (off_t at = from;;) {
    const ssize_t got = ::pread(fd, block.data(), kBlock, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0 || !look(block.data(), static_cast<size_t>(got))) return true;
    at += got;
  }
}

// Whether the file was written with a NUL before each byte below 0x20 of a
// value. A writer that does so writes a NUL of a value as two, so in its
// files every NUL, taken in pairs from the first of a run, stands before a
// byte below 0x20. One that stands before another byte, or at the file's
// end, shows a file written without them; one before a byte 0x01 to 0x1F
// shows a file written with them. A file whose NULs all come in pairs fits
// both: a line that is longer than the record read as written but fits it
// with each pair read as one NUL, or that fills the record exactly read as
// written, tells; without such a line, or with both, it is read as written.
bool DecideEscapes(FILE* file, DrLineReading& r) {
  const int64_t record = r.RecordBytes;
  bool any = false, lone = false, beforeControl = false;
  int64_t run = 0;  // NULs in a row so far
  int64_t length = 0, pairs = 0;  // of the line so far, read as written
  int64_t escapedVotes = 0, plainVotes = 0;
  unsigned char previous = 0;
  const bool ok = ScanFile(file, r.ByteOrderMark ? 3 : 0, [&](const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const unsigned char b = p[i];
      if (b == 0) {
        any = true;
        ++run;
        continue;
      }
      if (run > 0) {
        if (run % 2 != 0) {
          if (b >= 0x20) {
            lone = true;
            return false;
          }
          beforeControl = true;  // settled: the lengths no longer matter
        }
        length += run;
        pairs += run / 2;
        run = 0;
      }
      if (b == '\n') {
        const int64_t text = length - (previous == '\r' ? 1 : 0);
        if (pairs > 0) {
          if (text == record) ++plainVotes;
          else if (text > record && text - pairs <= record) ++escapedVotes;
        }
        length = pairs = 0;
      } else {
        ++length;
      }
      previous = b;
    }
    return true;
  });
  if (!ok) return false;
  if (run % 2 != 0) lone = true;
  if (!any || lone) r.Escaped = 0;
  else if (beforeControl) r.Escaped = 1;
  else {
    r.Escaped = escapedVotes > 0 && plainVotes == 0 ? 1 : 0;
    r.NulsUnsure = true;
  }
  return true;
}

// Whether the file was written as a printed report, on signs that a data
// file cannot give: GnuCOBOL writes a page mark after the last line of a
// report written BEFORE ADVANCING PAGE, where a data file ends with a line
// end; and a page mark between two lines of a report (a line written
// AFTER ADVANCING PAGE follows the previous line's text at once) may make
// a line longer than the record, which no line of a data file is. A file
// that begins with a page mark or a line feed may be a data file whose
// first value begins with a form feed or whose first record is blank.
bool DecidePrinted(FILE* file, DrLineReading& r) {
  if (r.Escaped < 0 && !DecideEscapes(file, r)) return false;
  const int64_t record = r.RecordBytes;
  bool printed = false;
  int64_t length = 0;   // of the line so far
  bool pageMark = false;  // it holds one
  unsigned char last = 0, beforeLast = 0;  // the file's last bytes that are layout
  int64_t run = 0;
  auto lineEnd = [&](int64_t text) {
    if (pageMark && text > record) printed = true;
    length = 0;
    pageMark = false;
  };
  bool ok;
  if (r.Escaped == 0) {
    // Line ends and form feeds are found with memchr: a report can be large.
    ok = ScanFile(file, r.ByteOrderMark ? 3 : 0, [&](const unsigned char* p, size_t n) {
      const unsigned char* end = p + n;
      while (p < end && !printed) {
        const auto* nl = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const unsigned char* stop = nl != nullptr ? nl : end;
        if (!pageMark && stop > p) pageMark = std::memchr(p, '\f', static_cast<size_t>(stop - p)) != nullptr;
        length += stop - p;
        if (stop > p) {
          beforeLast = stop - p >= 2 ? stop[-2] : last;
          last = stop[-1];
        }
        if (nl == nullptr) break;
        lineEnd(length - (last == '\r' ? 1 : 0));
        beforeLast = last;
        last = '\n';
        p = nl + 1;
      }
      return !printed;
    });
  } else {
    // Byte by byte: a NUL makes the byte after it no layout.
    ok = ScanFile(file, r.ByteOrderMark ? 3 : 0, [&](const unsigned char* p, size_t n) {
      for (size_t i = 0; i < n && !printed; ++i) {
        const unsigned char b = p[i];
        if (b == 0) {
          ++run;
          continue;
        }
        if (run % 2 != 0) {  // the byte after a NUL: a byte of a value
          length += run / 2 + 1;
          run = 0;
          beforeLast = last;
          last = 0;
          continue;
        }
        length += run / 2;
        run = 0;
        if (b == '\n') {
          lineEnd(length - (last == '\r' ? 1 : 0));
        } else {
          ++length;
          pageMark = pageMark || b == '\f';
        }
        beforeLast = last;
        last = b;
      }
      return !printed;
    });
  }
  if (!ok) return false;
  if (!printed) lineEnd(length);
  if (last == '\f' || (last == 0x1A && beforeLast == '\f')) printed = true;
  r.Printed = printed ? 1 : 0;
  return true;
}

// ---- the line being read ----

void SetReadError(VString& err) { err = "Error while reading"; }

// Whether the byte at `at` is layout (not a byte of a value) and is `c`.
bool MarkAt(const DrLineReading& r, size_t at, unsigned char c) {
  if (at >= r.End || r.Text[at] != c) return false;
  return std::binary_search(r.Marks.begin() + static_cast<std::ptrdiff_t>(r.MarkHead), r.Marks.end(), at);
}

// The first form feed that is layout from `from` on, before `to`; kNoMark
// when none.
size_t FirstPageMark(const DrLineReading& r, size_t from, size_t to) {
  for (size_t m = r.MarkHead; m < r.Marks.size() && r.Marks[m] < to; ++m)
    if (r.Marks[m] >= from && r.Text[r.Marks[m]] == '\f') return r.Marks[m];
  return kNoMark;
}

// The bytes up to `at` have been given or dropped.
void Consume(DrLineReading& r, size_t at) {
  r.Head = at;
  while (r.MarkHead < r.Marks.size() && r.Marks[r.MarkHead] < at) ++r.MarkHead;
}

// Moves what is left of the line to the front of the buffer once more has
// been given than is left, so that each byte is moved a bounded number of
// times and the buffer holds no more than about two records.
void Compact(DrLineReading& r) {
  if (r.Head == 0 || r.Head < r.End - r.Head) return;
  std::memmove(r.Text.data(), r.Text.data() + r.Head, r.End - r.Head);
  size_t kept = 0;
  for (size_t m = r.MarkHead; m < r.Marks.size(); ++m) r.Marks[kept++] = r.Marks[m] - r.Head;
  r.Marks.resize(kept);
  r.MarkHead = 0;
  r.End -= r.Head;
  r.Head = 0;
}

// ---- the file's bytes ----

// A line is read from a block of the file that the reading keeps, so that
// a run of text bytes is found in it and copied at once.

// Reads more of the file into the block, keeping what is not read yet and
// the byte read last (it may be given back). False at the file's end, or
// when it cannot be read (ReadFailed then).
bool Refill(FILE* file, DrLineReading& r) {
  constexpr size_t kBlock = 1 << 16;
  const size_t from = r.Cursor > 0 ? r.Cursor - 1 : 0;
  if (from > 0) std::memmove(r.Block.data(), r.Block.data() + from, r.Filled - from);
  r.Filled -= from;
  r.Cursor -= from;
  if (r.Block.size() < r.Filled + kBlock) r.Block.resize(r.Filled + kBlock);
  const size_t got = std::fread(r.Block.data() + r.Filled, 1, r.Block.size() - r.Filled, file);
  r.Filled += got;
  if (got == 0 && std::ferror(file)) r.ReadFailed = true;
  return got > 0;
}

// The next byte of the file; EOF at its end or when it cannot be read.
int NextByte(FILE* file, DrLineReading& r) {
  if (r.Cursor == r.Filled && !Refill(file, r)) return EOF;
  return r.Block[r.Cursor++];
}

// Gives back the byte NextByte gave last.
void Unget(DrLineReading& r) { --r.Cursor; }

// How many bytes follow, up to n: fewer only where the file ends.
size_t Ahead(FILE* file, DrLineReading& r, size_t n) {
  while (r.Filled - r.Cursor < n && Refill(file, r)) {
  }
  return std::min(r.Filled - r.Cursor, n);
}

// ---- reading a line ----

// Reads the current line on until `want` bytes follow Head or the line
// ends. Runs of text bytes are copied at once; line ends, layout and the
// NUL of a pair are handled one by one. False when the file cannot be
// read.
bool Gather(FILE* file, DrLineReading& r, size_t want) {
  if (r.LineEnded) return true;
  Compact(r);
  const size_t stop = r.Head + want;
  while (r.End < stop) {
    if (r.Cursor == r.Filled && !Refill(file, r)) {
      if (r.ReadFailed) return false;
      r.LineEnded = r.AtEnd = true;
      break;
    }
    const unsigned char* from = r.Block.data() + r.Cursor;
    const unsigned char* end = from + std::min(r.Filled - r.Cursor, stop - r.End);
    const unsigned char* p = from;
    while (p < end && *p >= 0x20) ++p;
    const size_t run = static_cast<size_t>(p - from);
    if (r.End + run + 1 > r.Text.size())
      r.Text.resize(std::min(std::max({2 * r.Text.size(), r.End + run + 1, size_t(256)}), stop));
    std::memcpy(r.Text.data() + r.End, from, run);
    r.End += run;
    r.Cursor += run;
    if (p == end) continue;
    int c = r.Block[r.Cursor++];
    bool layout = true;
    if (c == '\n') {
      r.LineEnded = true;
      break;
    }
    if (c == '\r') {
      // Before a line feed, or as the file's last byte, part of the line end.
      const int next = NextByte(file, r);
      if (next == '\n' || next == EOF) {
        if (r.ReadFailed) return false;
        r.LineEnded = true;
        r.AtEnd = next == EOF;
        break;
      }
      Unget(r);
    } else if (c == 0) {
      if (r.Escaped < 0 && !DecideEscapes(file, r)) return false;
      if (r.Escaped > 0 || r.NulsUnsure) r.NulPairs.Add(r.Lines, 0);
      layout = false;
      if (r.Escaped > 0) {
        // The byte after the NUL is the value's (the file holds one: a NUL
        // at its end would have shown a file written without pairs).
        c = NextByte(file, r);
        if (c == EOF) {
          if (r.ReadFailed) return false;
          c = 0;
        }
      }
    } else if (c == 0x1A) {
      // The file's last byte, right after the last line's text: the mark
      // ends the file, the line is kept.
      if (Ahead(file, r, 1) == 0) {
        if (r.ReadFailed) return false;
        r.LineEnded = r.AtEnd = true;
        break;
      }
      layout = false;
    } else {
      layout = c == '\f' || c == '\t';
    }
    if (layout) r.Marks.push_back(r.End);
    r.Text[r.End++] = static_cast<unsigned char>(c);
  }
  return true;
}

// Begins the next line. DR_END_OF_FILE when the file holds no more: nothing,
// or only the end-of-file mark of DOS and Windows, 0x1A alone on the last
// line.
DrStatus BeginLine(FILE* file, DrLineReading& r, VString& err) {
  r.Head = r.End = 0;
  r.Marks.clear();
  r.MarkHead = 0;
  r.LineEnded = r.AtEnd = false;
  const size_t ahead = Ahead(file, r, 4);
  if (r.ReadFailed) {
    SetReadError(err);
    return DR_CORRUPT;
  }
  const unsigned char* p = r.Block.data() + r.Cursor;
  const bool mark = ahead > 0 && p[0] == 0x1A &&
                    (ahead == 1 || (ahead == 2 && (p[1] == '\n' || p[1] == '\r')) ||
                     (ahead == 3 && p[1] == '\r' && p[2] == '\n'));
  if (ahead == 0 || mark) {
    // Alone before a line end, the mark may also be a last record that
    // GnuCOBOL wrote for a value of that byte alone: said in the warning.
    if (mark && ahead > 1) r.EndMarkLine = r.Lines + 1;
    r.Cursor = r.Filled;
    err = "End of file reached.";
    return DR_END_OF_FILE;
  }
  ++r.Lines;
  r.InLine = true;
  return DR_OK;
}

// ---- giving a record ----

// Where the record goes: its text, then blanks, then CR LF.
struct Record {
  unsigned char* buffer;
  size_t textLen;
};

void Finish(DrLineReading& r, const Record& out, size_t n) {
  std::memset(out.buffer + n, ' ', out.textLen - n);
  out.buffer[out.textLen] = '\r';
  out.buffer[out.textLen + 1] = '\n';
  ++r.Records;
}

// Gives the `len` bytes from `at` as they stand (the fields read no further
// than the record buffer); TABs and form feeds among them are counted as
// kept.
void GiveBytes(DrLineReading& r, const Record& out, size_t at, size_t len) {
  const size_t n = std::min(len, out.textLen);
  std::memcpy(out.buffer, r.Text.data() + at, n);
  Finish(r, out, n);
  for (size_t m = r.MarkHead; m < r.Marks.size() && r.Marks[m] < at + len; ++m) {
    if (r.Marks[m] >= at && r.Text[r.Marks[m]] != '\r') {
      r.Kept.Add(r.Lines, r.Records);
      break;
    }
  }
}

// Where a line's text lands when its TABs are read as blanks up to the
// stops of 8 columns, followed TAB by TAB (other bytes take one column each).
struct TabColumns {
  int64_t shift = 0;           // columns the TABs so far add to the line
  int64_t lastTab = -1;        // the byte of the last TAB, counted from 0
  int64_t textBeforeTabs = 0;  // where the text before the last run of TABs ends

  void Tab(int64_t col) {
    const int64_t at = col + shift;
    if (lastTab != col - 1) textBeforeTabs = at;
    shift += (at / 8 + 1) * 8 - at - 1;
    lastTab = col;
  }
  // The column after the last byte of a line of n bytes that is no TAB:
  // TABs at the end add only the blanks that fill a short line anyway.
  int64_t TextEnd(int64_t n) const { return lastTab >= 0 && lastTab == n - 1 ? textBeforeTabs : n + shift; }
};

// Gives the `len` bytes from `at`, no more than the record holds, as a
// short line: each TAB that is layout stands for blanks up to the next
// stop of 8 columns, unless the blanks would carry the text past the
// record's end (then the TABs are bytes). A form feed that is layout among
// them is a byte of its field.
void GiveShort(DrLineReading& r, const Record& out, size_t at, size_t len) {
  TabColumns columns;
  bool tabs = false, pageMarks = false;
  for (size_t m = r.MarkHead; m < r.Marks.size() && r.Marks[m] < at + len; ++m) {
    if (r.Marks[m] < at) continue;
    const unsigned char c = r.Text[r.Marks[m]];
    if (c == '\t') {
      tabs = true;
      columns.Tab(static_cast<int64_t>(r.Marks[m] - at));
    } else if (c == '\f') {
      pageMarks = true;
    }
  }
  const bool widen = tabs && columns.TextEnd(static_cast<int64_t>(len)) <= r.RecordBytes;
  if (!widen) {
    GiveBytes(r, out, at, len);
    return;
  }
  size_t n = 0;
  size_t mark = r.MarkHead;  // the next layout byte from i on
  for (size_t i = at; i < at + len && n < out.textLen; ++i) {
    while (mark < r.Marks.size() && r.Marks[mark] < i) ++mark;
    if (r.Text[i] == '\t' && mark < r.Marks.size() && r.Marks[mark] == i) {
      const size_t stop = std::min((n / 8 + 1) * 8, out.textLen);
      std::memset(out.buffer + n, ' ', stop - n);
      n = stop;
    } else {
      out.buffer[n++] = r.Text[i];
    }
  }
  Finish(r, out, n);
  r.Widened.Add(r.Lines, r.Records);
  if (pageMarks) r.Kept.Add(r.Lines, r.Records);
}

// A line shorter than the record, of a file that shows no sign of a
// printed report. Form feeds at its start, and at its end (with a carriage
// return before them), are page marks of a report, or bytes of a value
// that begins or ends with one: read as page marks, counted. Those inside
// are bytes of its fields.
void GiveShortLine(DrLineReading& r, const Record& out) {
  size_t at = r.Head, end = r.End;
  // The whole line is read: its layout bytes are the marks from MarkHead.
  size_t first = r.MarkHead, last = r.Marks.size();
  bool pageMark = false;
  auto layoutAt = [&](size_t i, size_t m, unsigned char c) { return r.Marks[m] == i && r.Text[i] == c; };
  while (at < end && first < last && layoutAt(at, first, '\f')) {
    ++at;
    ++first;
    pageMark = true;
  }
  while (end > at && first < last && layoutAt(end - 1, last - 1, '\f')) {
    --end;
    --last;
    pageMark = true;
    if (end > at && first < last && layoutAt(end - 1, last - 1, '\r')) {
      --end;
      --last;
    }
  }
  GiveShort(r, out, at, end - at);
  if (pageMark) r.PageMarks.Add(r.Lines, r.Records);
  Consume(r, r.End);
  r.InLine = false;
}

// Drops the rest of a line longer than the record, up to a form feed that
// is layout (a page mark: the line goes on after it as a printed report's
// next line) or the line's end. Blanks are the padding of a line written
// with them; anything else dropped is counted. False when the file cannot
// be read.
bool DropRest(FILE* file, DrLineReading& r) {
  bool cut = false;
  const size_t pageMark = FirstPageMark(r, r.Head, r.End);
  size_t upTo = pageMark != kNoMark ? pageMark : r.End;
  if (pageMark != kNoMark && upTo > r.Head && MarkAt(r, upTo - 1, '\r')) --upTo;  // with the page mark
  for (size_t i = r.Head; i < upTo && !cut; ++i) cut = r.Text[i] != ' ';
  Consume(r, pageMark != kNoMark ? pageMark + 1 : r.End);
  bool goesOn = pageMark != kNoMark;
  while (!goesOn && !r.LineEnded) {
    const int c = NextByte(file, r);
    if (c == ' ') continue;
    if (c == EOF) {
      if (r.ReadFailed) return false;
      r.LineEnded = r.AtEnd = true;
    } else if (c == '\n') {
      r.LineEnded = true;
    } else if (c == '\f') {
      goesOn = true;
    } else if (c == '\r' || c == 0x1A) {
      // A line end, or the end-of-file mark as the file's last byte.
      const int next = NextByte(file, r);
      if (next == EOF && r.ReadFailed) return false;
      if ((c == '\r' && next == '\n') || next == EOF) {
        r.LineEnded = true;
        r.AtEnd = next == EOF;
      } else {
        Unget(r);
        cut = cut || !(c == '\r' && next == '\f');
      }
    } else {
      if (c == 0) {
        // The byte after the NUL of a pair is dropped with it.
        if (r.Escaped < 0 && !DecideEscapes(file, r)) return false;
        if (r.Escaped > 0 && NextByte(file, r) == EOF && r.ReadFailed) return false;
      }
      cut = true;
    }
  }
  if (goesOn) r.Printed = 1;
  if (cut) r.Cut.Add(r.Lines, r.Records);
  if (r.LineEnded && r.Head == r.End) r.InLine = false;
  return true;
}

// The current piece of a line longer than the record, or of a line of a
// printed report: page marks at its start add no record; text that reaches
// the record's end right before a page mark is one record of its bytes;
// else the first page mark ends the record (a carriage return before it
// with it), or the piece is the line's last and fits the record, or the
// record's bytes are given and the rest of the line up to a page mark
// dropped. False when the piece gave no record (only page marks were
// left); DR_CORRUPT in `st` when the file cannot be read.
bool GivePiece(FILE* file, DrLineReading& r, const Record& out, bool lineStart, DrStatus& st, VString& err) {
  const size_t record = static_cast<size_t>(r.RecordBytes);
  bool dropped = false;
  for (;;) {
    if (!MarkAt(r, r.Head, '\f')) break;
    Consume(r, r.Head + 1);
    dropped = true;
    if (!Gather(file, r, record + 2)) {
      SetReadError(err);
      st = DR_CORRUPT;
      return false;
    }
  }
  const size_t n = r.End - r.Head;
  if (n == 0 && r.LineEnded) {
    r.InLine = false;
    // An empty line, or one of page marks only, is an empty line of the
    // report; page marks at the file's end, or the end of a line that gave
    // records, are none.
    if (!lineStart || (dropped && r.AtEnd)) return false;
    Finish(r, out, 0);
    return true;
  }
  if (n > record && (MarkAt(r, r.Head + record, '\f') ||
                     (MarkAt(r, r.Head + record, '\r') && MarkAt(r, r.Head + record + 1, '\f')))) {
    GiveBytes(r, out, r.Head, record);
    Consume(r, FirstPageMark(r, r.Head + record, r.End) + 1);
    return true;
  }
  const size_t pageMark = FirstPageMark(r, r.Head, r.Head + std::min(n, record));
  if (pageMark != kNoMark) {
    size_t len = pageMark - r.Head;
    if (len > 0 && MarkAt(r, pageMark - 1, '\r')) --len;
    GiveShort(r, out, r.Head, len);
    Consume(r, pageMark + 1);
    if (r.LineEnded && r.Head == r.End) r.InLine = false;
    return true;
  }
  if (n <= record) {
    if (n == record) GiveBytes(r, out, r.Head, n);
    else GiveShort(r, out, r.Head, n);
    Consume(r, r.End);
    r.InLine = false;
    return true;
  }
  GiveBytes(r, out, r.Head, record);
  Consume(r, r.Head + record);
  if (!DropRest(file, r)) {
    SetReadError(err);
    st = DR_CORRUPT;
  }
  return true;
}

}  // namespace

DrStatus DrReadLineRecord(FILE* file, unsigned char* buffer, int32_t length, DrLineReading& r, VString& err) {
  const Record out{buffer, static_cast<size_t>(length - 2)};
  // The record length, or the buffer's when the caller gives none.
  r.RecordBytes = r.RecordLength > length - 2 ? r.RecordLength : length - 2;
  const size_t record = static_cast<size_t>(r.RecordBytes);
  if (!r.Started) {
    // A UTF-8 byte-order mark is no text of the first line.
    r.Started = true;
    if (ftello(file) == 0 && Ahead(file, r, 3) == 3) {
      const unsigned char* p = r.Block.data() + r.Cursor;
      r.ByteOrderMark = p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
      if (r.ByteOrderMark) r.Cursor += 3;
    }
    if (r.ReadFailed) {
      SetReadError(err);
      return DR_CORRUPT;
    }
  }
  for (;;) {
    const bool lineStart = !r.InLine;
    if (lineStart) {
      const DrStatus st = BeginLine(file, r, err);
      if (st != DR_OK) return st;
    }
    if (!Gather(file, r, record + 2)) {
      SetReadError(err);
      return DR_CORRUPT;
    }
    if (lineStart) {
      const size_t n = r.End - r.Head;
      if (n == record && r.LineEnded) {
        // It fills the record as written: one record of its bytes.
        GiveBytes(r, out, r.Head, n);
        Consume(r, r.End);
        r.InLine = false;
        break;
      }
      if (n < record) {
        if (r.Printed < 0 && r.MarkHead < r.Marks.size() && FirstPageMark(r, r.Head, r.End) != kNoMark &&
            !DecidePrinted(file, r)) {
          SetReadError(err);
          return DR_CORRUPT;
        }
        if (r.Printed != 1) {
          GiveShortLine(r, out);
          break;
        }
      } else if (FirstPageMark(r, r.Head, r.End) != kNoMark) {
        // Longer than the record with a page mark in reach: no line of a
        // data file is.
        r.Printed = 1;
      } else {
        GiveBytes(r, out, r.Head, record);
        Consume(r, r.Head + record);
        if (!DropRest(file, r)) {
          SetReadError(err);
          return DR_CORRUPT;
        }
        break;
      }
    }
    DrStatus st = DR_OK;
    const bool given = GivePiece(file, r, out, lineStart, st, err);
    if (st != DR_OK) return st;
    if (given) break;
  }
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
  if (r.NulPairs.Lines > 0 && r.Escaped > 0)
    Say(fd, VStringPrintf("Warning: %s a NUL before a byte below 0x20 %s. Every NUL of the file stands so, as in a "
                          "file written with a NUL before each such byte of a value (Micro Focus, GnuCOBOL's "
                          "COB_LS_NULLS): each pair was read as the one byte after its NUL.",
                          Lines(r.NulPairs, "line held", "lines held").CStr(), First(r.NulPairs).CStr()));
  else if (r.NulPairs.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s pairs of NULs %s, read as written. A file written with a NUL before each "
                          "byte below 0x20 of a value (Micro Focus, GnuCOBOL's COB_LS_NULLS) writes one NUL so, and "
                          "nothing else in this file tells which it is.",
                          Lines(r.NulPairs, "line held", "lines held").CStr(), First(r.NulPairs).CStr()));
  if (r.Widened.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s TABs %s; each TAB was read as blanks up to the next stop of 8 columns, "
                          "which moves the fields after it. Filled with blanks to the record's %lld bytes, a line "
                          "keeps its TABs as bytes of its fields.",
                          Lines(r.Widened, "line held", "lines held").CStr(), First(r.Widened).CStr(), record));
  if (r.Kept.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s TABs or form feeds that were kept as bytes of %s fields %s: such a line "
                          "fills the record as written or is longer, its TABs read as blanks would pass the "
                          "record's end, or it holds a form feed inside its text in a file that shows no sign of a "
                          "printed report.",
                          Lines(r.Kept, "line held", "lines held").CStr(), r.Kept.Lines == 1 ? "its" : "their",
                          First(r.Kept).CStr()));
  if (r.PageMarks.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s with a form feed that was read as a page mark and dropped %s; a value "
                          "that begins or ends with a form feed is written so too.",
                          Lines(r.PageMarks, "line began or ended", "lines began or ended").CStr(),
                          First(r.PageMarks).CStr()));
  if (r.Cut.Lines > 0)
    Say(fd, VStringPrintf("Warning: %s longer than the record's %lld bytes %s: the record holds its first %lld "
                          "bytes and the rest of the line was dropped.",
                          Lines(r.Cut, "line was", "lines were").CStr(), record, First(r.Cut).CStr(), record));
  if (r.EndMarkLine > 0)
    Say(fd, VStringPrintf("Warning: the last line (line %lld) holds only the byte 0x1A, read as the end-of-file "
                          "mark of DOS and Windows, not as a record.",
                          static_cast<long long>(r.EndMarkLine)));
}
