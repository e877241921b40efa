#include "access/readers/line_contest.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "access/field.h"
#include "access/readers/file_scan.h"
#include "access/readers/line_joins.h"
#include "access/readers/line_profile.h"
#include "access/readers/text_runs.h"
#include "access/record_check.h"

namespace {

// Whether the n bytes at p hold c; an empty line's data() may be null.
bool Holds(const unsigned char* p, size_t n, int c) { return n != 0 && std::memchr(p, c, n) != nullptr; }

// The N reading: the file's lines read with each NUL escaping the byte
// below 0x20 after it, a line feed included, fed in blocks. Whether its
// bytes allow that reading (every byte below 0x20 but a line's end and a
// page mark has such a NUL before it, every such NUL a byte below 0x20
// after it); the runs (lines joined at escaped line feeds) that only it
// fits in the record while a line of them is longer than the record as
// written (a proof: a line GnuCOBOL writes without escapes is no longer
// than its record), and those it does not fit while READ fits each of
// their lines; and, where both fit, the values of both readings. A writer
// trims the blanks at a record's end, so no proof needs a record of
// exactly the record's length. A form feed without a NUL before it is a
// page mark: GnuCOBOL writes ADVANCING's bare whatever its setting, while
// it escapes a value's. At a line's start it is no byte of a record to
// this look. After text it ends a report's line in a line longer than the
// record, whose pieces must fit it (such a line proves the escapes only
// where READ's pieces do not); inside a line that fits read with escapes
// it would be a value's byte, and refutes them. A line that neither
// reading fits refutes neither: it is counted, and the others decide.
struct NulScan {
  int64_t record = 0;
  // The lengths at which a record ends inside a binary or packed item
  // (DrBinaryCuts): such a record weighs one against its reading, as in
  // the records as written (DrLineJoins).
  const std::vector<uint8_t>* cuts = nullptr;
  bool allows = true;
  bool fits = true;  // every run fits with escapes where READ fits its lines
  int64_t proofLine = 0, proofLastLine = 0;  // the first proof
  int64_t proofs = 0, misfits = 0;           // runs only it fits, runs only READ fits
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
      if (k == 1) {
        bytes[n] = *p;  // a byte between a binary value's: most runs are short
      } else if (k > 0) {
        std::memcpy(bytes.data() + n, p, k);
      }
      n += k;
    }
    // One byte (a NUL, or the byte it escapes).
    void KeepByte(unsigned char c) {
      if (n < bytes.size()) bytes[n++] = c;
    }
  } plainLine, nulRun;
  std::vector<unsigned char> dropped;
  struct LineMarks {
    int64_t line = 0;
    std::vector<uint8_t> kept, dropped;
    bool returns = false;  // a carriage return inside: READ's marks are `dropped`, else `kept`
    bool readValid = false, keptValid = false;  // all valid as one of the layout's records
    int64_t readCost = 0, keptCost = 0;         // their values that are none (Invalid)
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
    int64_t keptNotNulLine = 0;  // the first line of one kept
    // The values that are none in each reading of the runs compared
    // (two each, and one where the record's end cuts a binary item): with
    // escapes, as READ reads them, as kept.
    int64_t nulCost = 0, readCost = 0, keptCost = 0;
    void Add(const Tally& t) {
      nulCost += t.nulCost;
      readCost += t.readCost;
      keptCost += t.keptCost;
      nulNotRead += t.nulNotRead;
      nulNotKept += t.nulNotKept;
      readNotNul += t.readNotNul;
      keptNotNul += t.keptNotNul;
      keptNotRead += t.keptNotRead;
      readNotKept += t.readNotKept;
      if (readNotNulLine == 0) readNotNulLine = t.readNotNulLine;
      if (keptNotNulLine == 0) keptNotNulLine = t.keptNotNulLine;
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
  void Recollect() { collecting = counting && proofs - misfits < kDecided; }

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
    m.keptValid = check->Mark(p, end, m.kept, &m.keptCost);
    m.keptCost = 2 * m.keptCost + Cut(end);
    m.returns = Holds(p, end, '\r');
    if (m.returns) {
      dropped.clear();
      for (size_t i = 0; i < end; ++i)
        if (p[i] != '\r') dropped.push_back(p[i]);
      m.readValid = check->Mark(dropped.data(), dropped.size(), m.dropped, &m.readCost);
      m.readCost = 2 * m.readCost + Cut(dropped.size());
    } else {
      m.readValid = m.keptValid;
      m.readCost = m.keptCost;
    }
  }

  // The run's record with escapes against the records READ reads of the
  // same bytes, one a line: a value that is none in the run's record counts
  // against it where it is one in each of them (none in one of them, it is
  // none either way), and a value that is none in one of them counts
  // against READ's reading where it is one in the run's record. A record
  // valid as one of the layout's records has none that counts.
  void CompareRun(Tally& t) {
    int64_t nulCost = 0;
    const bool nulValid = check->Mark(nulRun.bytes.data(), nulRun.n, nulMarks, &nulCost);
    nulCost = 2 * nulCost + Cut(nulRun.n);
    t.nulCost += nulCost;
    for (size_t i = 0; i < markedLines; ++i) {
      t.readCost += marks[i].readCost;
      t.keptCost += marks[i].keptCost;
    }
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
        const int64_t kept = DrRecordCheck::OnlyIn(m.kept, nulMarks);
        if (kept > 0 && t.keptNotNulLine == 0) t.keptNotNulLine = m.line;
        t.keptNotNul += kept;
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
    // The common line, or one of lines joined longer than the record with
    // escapes (no values to compare): only its lengths tell.
    if (!linePageMarks && (!collecting || (joined && nulLength > record))) {
      longLine = longLine || length + extra > record;
      readLong = readLong || readLength + extra > record;
      length = readLength = 0;
      plainLine.n = 0;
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
      if (escapes && Checking() && nulLength <= record && read <= record) MarkLine(line);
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
          ++misfits;
        }
      } else if (longLine) {
        Proof(last);
      }
      if (escapes && counting) otherwise.AddRun(runLine, runLine, last - runLine + 1);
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
        ++misfits;
      }
    } else if (pageMarks ? readLong : longLine) {
      // Longer than the record as written (READ's reading split at its
      // page marks too), and within it read with escapes.
      Proof(last);
    }
    if (escapes && !same && counting) otherwise.AddRun(runLine, runLine, last - runLine + 1);
    // The values weigh where both readings fit.
    if (escapes && Checking() && nulLength <= record && !pageMarks && !readLong) CompareRun(values);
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

  // False once the bytes allow no NUL escapes. A NUL and the byte it
  // escapes are taken as a pair (two NULs are an escaped NUL).
  bool Feed(const unsigned char* p, size_t n) {
    if (n == 0) return true;
    size_t i = 0;
    if (pending) {
      pending = false;
      if (!Escaped(p[0])) return false;
      i = 1;
    } else if (returns > 0 && p[0] != '\r' && p[0] != '\n') {
      return Disallow();  // a bare carriage return before a byte of the line
    }
    while (i < n) {
      const unsigned char b = p[i];
      // A run already longer than the record with escapes, or a line as
      // READ reads it, has no values to compare: its bytes are counted, not
      // kept (a line held up to the record's length tells what it must).
      const bool keep = collecting && nulLength <= record && readLength <= record && !readLong;
      if (b >= 0x20 && keep) {
        // Runs of text: passed at once.
        const size_t k = DrTextRunEnd(p, i + 1, n);
        const int64_t run = static_cast<int64_t>(k - i);
        nulLength += run;
        length += run;
        readLength += run;
        plainLine.Keep(p + i, k - i);
        nulRun.Keep(p + i, k - i);
        i = k;
      } else if (b >= 0x20 || b == 0) {
        if (!keep) {
          // Text and the NULs that escape a byte of a value: counted at
          // once, as nothing of them is kept.
          size_t k = i;
          int64_t pairs = 0;
          for (;;) {
            k = DrTextRunEnd(p, k, n);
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
      } else if (b == '\n') {
        returns = 0;
        EndLine(0);
        if (!EndRun(line)) return false;
        ++line;
        ++i;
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
      plainLine.KeepByte(0);
      nulRun.KeepByte(c);
    }
    if (c == '\n') {
      // The line as written ends at its NUL.
      EndLine(1);
      joined = true;
      ++line;
    } else {
      if (Collecting()) plainLine.KeepByte(c);
      length += 2;
      // READ drops a carriage return wherever it stands.
      readLength += c == '\r' ? 1 : 2;
    }
    return true;
  }

  // 1 where a record n bytes long ends inside a binary or packed item.
  int64_t Cut(size_t n) const {
    return cuts != nullptr && n < cuts->size() && (*cuts)[n] != 0 ? 1 : 0;
  }

  void Proof(int64_t last) {
    if (proofs++ == 0) {
      proofLine = runLine;
      proofLastLine = last;
    }
    // The values weigh only where as many lines fit one reading as the
    // other: far ahead, the reading is decided, and they are no longer
    // gathered.
    if (proofs - misfits >= kDecided) collecting = false;
  }
  static constexpr int64_t kDecided = 8;

  bool Disallow() {
    allows = false;
    return false;
  }

  // At the file's end: a line after the last line feed ends there; a run
  // that an escaped line feed ends has no line after it.
  void Finish() {
    if (pending) allows = false;
    if (marksOnly || length > 0) {
      EndLine(0);
      EndRun(line);
    } else if (joined) {
      EndRun(line - 1);
    }
  }
};

// The lines of the file, fed in blocks, to the records as written: those
// the engine must see pushed to it, the others ending any run it holds. A
// line longer than the record (but its carriage returns at the end) joins
// no other. Where the file holds them, the carriage returns that end a
// line that begins a record: inside a binary or packed item (a value's
// bytes, as cobc's defaults write them) or not (a line's end).
struct WrittenScan {
  DrLineJoins& joins;
  size_t record;
  size_t cap;
  // The look at the whole file the engine needs, made at the first line
  // that may: what the sure records show, and the carriage returns.
  FILE* file;
  off_t from;
  DrLineReading& r;
  bool lookFailed = false;
  std::vector<unsigned char> line;
  bool longLine = false;
  bool any = false;  // bytes of a line after the last line feed
  int64_t gain = 0;    // the records as written against READ's
  int64_t values = 0;  // the same by the values alone, as the NUL reading is weighed
  std::vector<unsigned char> bytes;

  WrittenScan(DrLineJoins& j, size_t rec, FILE* f, off_t at, DrLineReading& reading)
      : joins(j), record(rec), cap(2 * rec + 64), file(f), from(at), r(reading) {}

  void Drain() {
    DrLineJoins::Unit u;
    while (joins.Take(u, bytes)) {
      gain += u.Cost;
      values += u.Values;
    }
  }

  void Line(bool ended) {
    const unsigned char* p = line.data();
    const size_t n = line.size();
    size_t body = n;
    while (body > 0 && p[body - 1] == '\r') --body;
    if (longLine || body > record) {
      joins.Finish();
    } else if (joins.Busy() || ((joins.GoesOn(p, n) || joins.ReturnsInItem(p, n)) && Look() && joins.Engages(p, n))) {
      joins.Push(p, n, ended);
    }
    Drain();
    line.clear();
    longLine = any = false;
  }

  bool Look() {
    if (r.Looked) return true;
    if (!DrLookAtFile(file, from, r)) {
      lookFailed = true;
      return false;
    }
    DrApplyLook(r, joins);
    return true;
  }

  bool Feed(const unsigned char* p, size_t n) {
    size_t from = 0;
    while (from < n) {
      const void* hit = std::memchr(p + from, '\n', n - from);
      const size_t end = hit != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(hit) - p) : n;
      const size_t take = std::min(end - from, cap - std::min(cap, line.size()));
      line.insert(line.end(), p + from, p + from + take);
      longLine = longLine || take < end - from;
      any = any || end > from;
      if (hit == nullptr) break;
      Line(true);
      if (lookFailed) return false;
      from = end + 1;
    }
    return true;
  }

  void Finish() {
    // Carriage returns after the last line feed are no line.
    if (any && !(std::all_of(line.begin(), line.end(), [](unsigned char c) { return c == '\r'; }) && !longLine))
      Line(false);
    joins.Finish();
    Drain();
  }
};

}  // namespace

bool DrLookAtFile(FILE* file, off_t from, DrLineReading& r) {
  r.Looked = true;
  if (r.Layout == nullptr) return true;
  const size_t record = static_cast<size_t>(r.RecordBytes);
  std::unique_ptr<DrLineJoins> joins(new (std::nothrow) DrLineJoins(*r.Layout, record));
  if (joins == nullptr) return false;
  const bool joinable = joins->Joinable();
  const size_t code = DrRecordTypes::CodeLength(*r.Layout);
  std::unique_ptr<DrRecordTypes> types;
  std::unique_ptr<DrRecordCheck> check;
  if (code > 0) {
    types.reset(new (std::nothrow) DrRecordTypes(code));
    check.reset(new (std::nothrow) DrRecordCheck(*r.Layout, true));
    if (types == nullptr || check == nullptr) return false;
  }
  std::unique_ptr<DrLineProfile> profile;
  if (joinable) {
    profile.reset(new (std::nothrow) DrLineProfile(*r.Layout));
    if (profile == nullptr) return false;
    // The codes learnt so far tell the kinds of the records learnt after.
    profile->SetTypes(types.get());
  }
  int64_t lineEnds = 0, valueReturns = 0;
  std::vector<unsigned char> line;
  bool longLine = false;
  // Where the current line may begin in its record: at its start, and
  // after each record so far that may go on in it (a few of them).
  std::vector<size_t> starts{0}, next;
  const size_t cap = 2 * record + 64;
  const size_t longest = joins->LongestJoin();
  auto end = [&]() {
    const size_t n = line.size();
    size_t body = n;
    while (body > 0 && line[body - 1] == '\r') --body;
    const bool fits = !longLine && body <= record;
    next.assign(1, 0);
    bool inItem = false;
    size_t possible = 0;  // the places it may begin at, its start among them
    for (const size_t at : starts) {
      if (!joinable || !fits || (at > 0 && at + body > longest)) continue;
      ++possible;
      if (body < n && joins->ReturnsInItem(line.data(), n, at)) inItem = true;
      if (joins->GoesOnAfter(at + n) && next.size() < DrLineJoins::kMostLines) next.push_back(at + n + 1);
    }
    // A line that may only begin a record, and no record goes on from: a
    // sure record. Carriage returns that end one where no binary item
    // holds them end the line (a file of CR LF line ends).
    const bool sure = fits && possible <= 1 && next.size() == 1;
    if (body < n) {
      if (inItem) {
        ++valueReturns;
      } else if (sure || longLine) {
        ++lineEnds;
      }
    }
    // A line that can only begin a record shows a record's first fields,
    // and blanks (a writer's) after its end, where no record goes on in it.
    const bool begins = fits && possible <= 1;
    if (begins && profile != nullptr) profile->Add(line.data(), body, sure);
    // A type code is learnt of a record every reading reads alike.
    if (sure && types != nullptr &&
        std::none_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(body), [](unsigned char c) { return c < 0x20; }))
      types->Learn(line.data(), body, check->ValidRecords(line.data(), body));
    starts.swap(next);
    line.clear();
    longLine = false;
  };
  const bool read = DrScanFile(file, from, [&](const unsigned char* p, size_t n) {
    size_t at = 0;
    while (at < n) {
      const void* hit = std::memchr(p + at, '\n', n - at);
      const size_t stop = hit != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(hit) - p) : n;
      const size_t take = std::min(stop - at, cap - std::min(cap, line.size()));
      line.insert(line.end(), p + at, p + at + take);
      longLine = longLine || take < stop - at;
      if (hit == nullptr) break;
      end();
      at = stop + 1;
    }
    return true;
  });
  if (!read) return false;
  if (!line.empty() && !std::all_of(line.begin(), line.end(), [](unsigned char c) { return c == '\r'; })) end();
  r.Types.reset(types.release());
  if (profile != nullptr) {
    r.Profile.reset(profile.release());
    r.ReturnsValues = lineEnds == 0 && valueReturns > 0 ? 1 : 0;
  }
  return true;
}

void DrApplyLook(const DrLineReading& r, DrLineJoins& joins) {
  joins.SetTypes(r.Types.get());
  joins.SetProfile(r.Profile.get());
  if (r.ReturnsValues >= 0) joins.SetReturnsAreValues(r.ReturnsValues == 1);
}

bool DrJudgeLineFile(FILE* file, off_t from, DrLineReading& r, DrLineWriter& winner) {
  winner = DrLineWriter::Read;
  const size_t record = static_cast<size_t>(r.RecordBytes);
  NulScan scan;
  scan.record = r.RecordBytes;
  std::unique_ptr<DrRecordCheck> check;
  std::unique_ptr<DrLineJoins> joins;
  // Where the layout's records have type codes, the file's name them first.
  if (r.Layout != nullptr && !r.Looked && DrRecordTypes::CodeLength(*r.Layout) > 0 && !DrLookAtFile(file, from, r))
    return false;
  if (r.Layout != nullptr) {
    check.reset(new (std::nothrow) DrRecordCheck(*r.Layout, true));
    if (check != nullptr) check->SetTypes(r.Types.get());
    joins.reset(new (std::nothrow) DrLineJoins(*r.Layout, record));
    if (joins != nullptr && !joins->Joinable()) joins.reset();
  }
  std::vector<uint8_t> binaryCuts;
  if (r.Layout != nullptr) binaryCuts = DrBinaryCuts(*r.Layout);
  scan.cuts = &binaryCuts;
  scan.Count(check != nullptr && (check->CanTell() || !binaryCuts.empty()) ? check.get() : nullptr);
  // The scan ends where the bytes refute the NUL escapes.
  if (!DrScanFile(file, from, [&](const unsigned char* p, size_t n) { return scan.Feed(p, n); })) return false;
  if (scan.allows) scan.Finish();
  r.NulsAllowed = scan.allows ? 1 : 0;
  r.NulEscapes = scan.allows && scan.proofs > 0 ? 1 : 0;
  r.NulFile = 0;
  if (!scan.allows) return true;
  // The NUL reading against READ's: the lines only one of them fits, then
  // the values where both fit (READ's with a carriage return after a NUL
  // kept as a value's byte, as cobc's defaults write a COMP 13, but where
  // only dropped, as READ drops it, are they better).
  const NulScan::Tally& v = scan.values;
  const bool dropped = v.readCost < v.keptCost;
  const int64_t cuts = scan.misfits - scan.proofs;
  const int64_t values = v.nulCost - (dropped ? v.readCost : v.keptCost);
  const bool nulsBeatRead = cuts < 0 || (cuts == 0 && values < 0);
  // Where the NUL reading reads better than READ by the values, or reads
  // lines otherwise that both fit, the records as written read the whole
  // file too (else they are weighed against READ's run by run, as the file
  // is read; and where it fits lines READ cannot, so can they not).
  const bool bothFit = scan.misfits == 0 && scan.proofs == 0 && scan.otherwise.Lines > 0;
  int64_t gain = 0, gainValues = 0;
  if ((nulsBeatRead || bothFit) && cuts == 0 && joins != nullptr) {
    if (r.Looked) DrApplyLook(r, *joins);
    WrittenScan written(*joins, record, file, from, r);
    if (!DrScanFile(file, from, [&](const unsigned char* p, size_t n) { return written.Feed(p, n); }) ||
        written.lookFailed)
      return false;
    written.Finish();
    if (written.lookFailed) return false;
    gain = written.gain;
    gainValues = written.values;
  }
  // The records as written against the NUL reading by the values alone:
  // what the sure records show is learnt of lines as READ reads them.
  const bool nulsBeatWritten = cuts < 0 || (cuts == 0 && values < gainValues);
  if (nulsBeatRead && nulsBeatWritten) {
    winner = DrLineWriter::Nuls;
  } else if (gain < 0) {
    winner = DrLineWriter::Written;
  }
  r.Neither = scan.neither;
  r.NulPageMarks = scan.anyPageMark;
  if (winner == DrLineWriter::Nuls) {
    if (cuts < 0) {
      r.NulFile = 1;
      r.NulLine = scan.proofLine;
      r.NulLastLine = scan.proofLastLine;
    } else {
      r.NulFile = 2;
      r.ReadInvalid = dropped ? v.readNotNul : v.keptNotNul;
      r.ReadInvalidLine = dropped ? v.readNotNulLine : v.keptNotNulLine;
    }
    return true;
  }
  // The records as written read, the NUL reading as good: named.
  if (winner == DrLineWriter::Written && cuts == 0 && values == gainValues) r.NulsAsGood = scan.otherwise;
  // Read otherwise: where every line fits the record both ways, the lines
  // the NUL reading reads otherwise are counted with what their values say.
  if (winner == DrLineWriter::Read && scan.misfits == 0 && scan.proofs == 0) {
    r.ReadOtherwise = scan.otherwise;
    r.ReturnsAsRead = dropped;
    r.NulInvalid = dropped ? v.nulNotRead : v.nulNotKept;
    r.ReadInvalid = dropped ? v.readNotNul : v.keptNotNul;
  }
  return true;
}
