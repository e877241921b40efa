#include "access/readers/seq_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/stat.h>
#include <sys/types.h>

#include "access/colstat.h"
#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/reader_kinds.h"

namespace {

class RegRdSeq : public RegRdBase {
 public:
  RegRdSeq() : RegRdBase("SEQ", "Sequential Cobol data files", {.PlainSequential = true}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrSeqFileReader; }
};

}  // namespace

RegRdBase& DrSeqKind() { return DrKindRegistrar<RegRdSeq>(); }

DrSeqFileReader::~DrSeqFileReader() {
  if (DataFile != nullptr) std::fclose(DataFile);
  ReleaseSample();
  delete[] buffer_;
}

void DrSeqFileReader::ReleaseSample() {
  delete[] Sample;
  Sample = nullptr;
  SampleNext = 0;
  SampleSize = 0;
}

int32_t DrSeqFileReader::GetMinRecLen() { return MinRecLen; }
int32_t DrSeqFileReader::GetMaxRecLen() { return MaxRecLen; }
uint32_t DrSeqFileReader::GetCapabilities() { return DR_DEFAULT_CAPABILITIES; }
VString DrSeqFileReader::GetFormatName() { return VString("SEQ"); }

DrStatus DrSeqFileReader::Open(int32_t mode, VString& err) {
  (void)mode;
  DrStatus st = BecomeFileReader(err);
  if (st != DR_OK) return st;
  if (DataFile != nullptr) {  // opened again: start over
    std::fclose(DataFile);
    DataFile = nullptr;
  }
  ReleaseSample();
  lines_ = DrLineReading();
  line_text_len_ = 0;
  DataFile = DrOpenRegularFile(fd->DataFileName.CStr());
  if (DataFile == nullptr) {
    err = "Cannot open file.";
    return DR_CANNOT_OPEN;
  }
  // Records are read one by one: a large stream buffer turns that into few
  // large reads (the default is one page).
  std::setvbuf(DataFile, nullptr, _IOFBF, 1 << 20);
  DrRecordDescr& layout = fd->Layout;
  switch (fd->Organization) {
    case DR_ORG_LINE_SEQUENTIAL:
      // The line end is part of the record.
      if (layout.MaxRecordLength > INT32_MAX - 2) {
        std::fclose(DataFile);
        DataFile = nullptr;
        err = "Sequential Reader: the record length is too large for a line sequential file.";
        return DR_OTHER;
      }
      st = DrRefuseBerkeleyDb(DataFile, err);
      if (st != DR_OK) {
        std::fclose(DataFile);
        DataFile = nullptr;
        return st;
      }
      line_text_len_ = DrLineRecordLength(DataFile, layout.MaxRecordLength, layout);
      lines_.RecordLength = layout.MaxRecordLength;
      layout.MaxRecordLength += 2;
      MaxRecLen = layout.MaxRecordLength;
      break;
    case DR_ORG_INDEXED:
      fd->Organization = DR_ORG_SEQUENTIAL;
      if (layout.RecordLength != 0) {
        MinRecLen = MaxRecLen = layout.RecordLength;
        // Records are read with the length that is reported.
        if (layout.MaxRecordLength == 0) layout.MaxRecordLength = layout.RecordLength;
      } else {
        return GuessRecLen(err);
      }
      break;
    case DR_ORG_RELATIVE:
      std::fclose(DataFile);
      DataFile = nullptr;
      err = "Sequential Reader: can read only sequential and line sequential files.";
      return DR_BAD_ORGANIZATION;
    default:
      MaxRecLen = layout.MaxRecordLength;
      break;
  }
  if (fd->Organization != DR_ORG_LINE_SEQUENTIAL) {
    // A record length beyond the whole file is a wrong descriptor, not an
    // empty file; records of varying length are no records of one length.
    st = DrCheckFixedLengthRecords(DataFile, layout.MaxRecordLength, err);
    if (st != DR_OK) {
      std::fclose(DataFile);
      DataFile = nullptr;
      return st;
    }
  }
  err = "";
  return DR_OK;
}

DrStatus DrSeqFileReader::Close(VString& err) {
  if (DataFile == nullptr) return DR_CANNOT_OPEN;
  std::fclose(DataFile);  // opened for reading only: nothing to lose
  DataFile = nullptr;
  if (fd != nullptr) {
    fd->Layout.Reset();
    fd->SetKeyFieldSets(nullptr);
  }
  err = "";
  return DR_OK;
}

DrStatus DrSeqFileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                               VString& err) {
  (void)keyArg;
  if (DataFile == nullptr) {
    err = "File was not opened.";
    return DR_CANNOT_OPEN;
  }
  if (mode != DR_READ_NEXT || indexNumber >= 0 || recNo >= 0) {
    err = "Sequential Reader: Only ReadNext() read finction implemented.";
    return DR_NOT_IMPLEMENTED;
  }
  const bool lines = Sample == nullptr && fd->Organization == DR_ORG_LINE_SEQUENTIAL;
  // A line record ends with CR LF after its text.
  int32_t length = lines ? line_text_len_ + 2 : fd->Layout.MaxRecordLength;
  if (length <= 0) {
    err = "No data read";
    return DR_CORRUPT;
  }
  if (buffer_size_ != length) {
    // No record buffer for a file that holds no more bytes.
    if (Sample == nullptr && DrAtEndOfFile(DataFile)) {
      err = "End of file reached.";
      return DR_END_OF_FILE;
    }
    delete[] buffer_;
    buffer_ = new (std::nothrow) unsigned char[static_cast<size_t>(length)];
    buffer_size_ = buffer_ == nullptr ? 0 : length;
    if (buffer_ == nullptr) {
      err = "Not enough memory";
      return DR_NO_MEMORY;
    }
  }
  DrStatus st;
  if (Sample != nullptr) {
    // While the length is guessed, records come from the sample, up to the
    // record that would reach its end (the sample may stop inside it).
    int64_t end = (static_cast<int64_t>(SampleNext) + 1) * length;
    if (end >= SampleSize) return DR_END_OF_FILE;
    std::memcpy(buffer_, Sample + static_cast<int64_t>(SampleNext) * length,
                static_cast<size_t>(length));
    ++SampleNext;
    st = DR_OK;
  } else if (lines) {
    st = ReadLine(length, err);
  } else {
    st = ReadFixed(length, err);
  }
  if (st != DR_OK) return st;
  fd->Layout.SetRecord(buffer_, length);
  err = VString();  // no text to allocate: this runs for every record
  return DR_OK;
}

DrStatus DrSeqFileReader::ReadFixed(int32_t length, VString& err) {
  size_t n = std::fread(buffer_, 1, static_cast<size_t>(length), DataFile);
  if (n < static_cast<size_t>(length)) {
    if (std::ferror(DataFile)) {
      err = "Error while reading";
      return DR_CORRUPT;
    }
    if (n > 0) {
      const int64_t at = static_cast<int64_t>(ftello(DataFile)) - static_cast<int64_t>(n);
      return DrIncompleteFixedRecord(DataFile, at, length, err);
    }
    err = "End of file reached.";
    return DR_END_OF_FILE;
  }
  return DR_OK;
}

DrStatus DrSeqFileReader::ReadLine(int32_t length, VString& err) {
  DrStatus st = DrReadLineRecord(DataFile, buffer_, length, lines_, err);
  if (st != DR_OK) DrWarnOfTabLines(lines_, *fd);
  return st;
}

namespace {

// DOS and Windows programs end a text file with the byte 0x1A: after the
// last line end, or alone on a last line of its own. Called after the 0x1A
// that begins a line: 1 when nothing but a line end follows it (the mark
// ends the file), 0 when the file goes on (the position is back right after
// the 0x1A, whose line is text), -1 when the position cannot be set back.
int EndOfFileMark(FILE* file) {
  const off_t at = ftello(file);
  int next = std::getc(file);
  if (next == '\r') next = std::getc(file);
  if (next == '\n') next = std::getc(file);
  if (next == EOF && !std::ferror(file)) return 1;
  if (at < 0 || fseeko(file, at, SEEK_SET) != 0) return -1;
  return 0;
}

// Where a line's text lands when its TABs are read as blanks up to the
// stops of 8 columns, followed TAB by TAB (other bytes take one column each).
struct TabColumns {
  int64_t shift = 0;           // columns the TABs so far add to the line
  int32_t lastTab = -1;        // the byte of the last TAB, counted from 0
  int64_t textBeforeTabs = 0;  // where the text before the last run of TABs ends

  void Tab(int32_t col) {
    const int64_t at = col + shift;
    if (lastTab != col - 1) textBeforeTabs = at;
    shift += (at / 8 + 1) * 8 - at - 1;
    lastTab = col;
  }
  // The column after the last byte of a line of n bytes that is no TAB:
  // TABs at the end add only the blanks that fill a short line anyway.
  int64_t TextEnd(int32_t n) const { return lastTab >= 0 && lastTab == n - 1 ? textBeforeTabs : n + shift; }
};

// The first form feed inside a line's text, and how far the line had come:
// it ends the record when the line is longer than the record.
struct InnerPageMark {
  off_t after = -1;  // the file position right after it; -1: none
  int32_t col = 0;
  TabColumns columns;
  bool tabs = false;
};

// Rewrites the first n bytes of a line's text with each TAB read as blanks
// up to the next stop of 8 columns, cut at textLen bytes; returns the new
// length. A byte never lands left of where it was written, so the bytes
// the buffer kept are all the widened text needs.
int32_t WidenTabs(unsigned char* buffer, int32_t n, int32_t textLen, std::vector<unsigned char>& scratch) {
  if (scratch.size() < static_cast<size_t>(textLen)) scratch.resize(static_cast<size_t>(textLen));
  int32_t out = 0;
  for (int32_t i = 0; i < n && out < textLen; ++i) {
    if (buffer[i] != '\t') {
      scratch[static_cast<size_t>(out++)] = buffer[i];
      continue;
    }
    const int32_t stop = std::min((out / 8 + 1) * 8, textLen);
    while (out < stop) scratch[static_cast<size_t>(out++)] = ' ';
  }
  std::memcpy(buffer, scratch.data(), static_cast<size_t>(out));
  return out;
}

// Whether a line-sequential file was written as a printed report. GnuCOBOL
// writes a line AFTER ADVANCING with its line feed or page mark before the
// text, so such a report begins with one, and a line BEFORE ADVANCING PAGE
// with the page mark after it, so a report whose last line was written so
// ends with one. A data file written without ADVANCING begins with the
// text of its first record and ends with a line end. The file position is
// kept.
bool WrittenAsReport(FILE* file) {
  const off_t at = ftello(file);
  if (at < 0) return false;
  bool report = false;
  if (fseeko(file, 0, SEEK_SET) == 0) {
    const int first = getc_unlocked(file);
    report = first == '\n' || first == '\f';
    if (!report && fseeko(file, -1, SEEK_END) == 0) report = getc_unlocked(file) == '\f';
  }
  std::clearerr(file);
  return fseeko(file, at, SEEK_SET) == 0 && report;
}

void CountLine(int64_t& lines, int64_t& first, int64_t line) {
  if (lines++ == 0) first = line;
}

}  // namespace

// A line-sequential record is one line: its text up to the line feed (a
// carriage return before it is part of the line end). Writers drop trailing
// blanks and may end lines with a line feed alone, so a short line is filled
// with blanks to the record length; the record ends with CR LF. A final
// end-of-file mark (0x1A) is no line, nor part of one.
//
// GnuCOBOL writes the TABs and form feeds of values as they are, dropping
// the trailing blanks, and a form feed as the page mark of a report, at a
// line's start or end, and also between two lines of a report, right
// after the text of the first. Which one a form feed inside a line is
// shows only at the line's end: the text after it is read on as the
// record's, and when the line is longer than the record, or does not fill
// it in a file written as a printed report, the reading goes back to it
// and it ends the record.
//
// A byte of text takes one test for a control byte and one for the record's
// end; line ends, TABs, page marks and the end-of-file mark (all below 0x20)
// are handled in a branch of their own.
DrStatus DrReadLineRecord(FILE* file, unsigned char* buffer, int32_t length, DrLineReading& reading,
                          VString& err) {
  const int32_t text_len = length - 2;
  // The record length, or the buffer's when the caller gives none.
  const int32_t limit = reading.RecordLength > text_len ? reading.RecordLength : text_len;
  int32_t col = 0;  // the column of the next byte; bytes from text_len on are dropped
  bool any = false;
  bool tabs = false;
  bool pageMark = false;  // the record ends at a form feed
  bool tooLong = false;
  TabColumns columns;
  InnerPageMark inner;
  int c = getc_unlocked(file);
  if (reading.AfterPageMark) {
    // The page mark that ended the last record was its line end: a line
    // end right after it (after more page marks) ends no other record.
    reading.AfterPageMark = false;
    while (c == '\f') c = getc_unlocked(file);
    if (c == '\r') {
      const int next = getc_unlocked(file);
      if (next == '\n' || next == EOF) c = next;
      else std::ungetc(next, file);
    }
    if (c == '\n') c = getc_unlocked(file);
  }
  // Page marks at a line's start add no record.
  while (c == '\f') c = getc_unlocked(file);
  if (c == 0x1A) {
    const int mark = EndOfFileMark(file);
    if (mark < 0) {
      err = "Error while reading";
      return DR_CORRUPT;
    }
    if (mark > 0) c = EOF;
  }
  for (; c != EOF; c = getc_unlocked(file)) {
    if (c < 0x20) {
      if (c == '\n') {
        any = true;
        break;
      }
      bool lineEndBefore = false;
      if (c == '\r') {
        // A line end, or the line end of a page mark; else text.
        const int next = getc_unlocked(file);
        if (next == '\n' || next == EOF) {
          any = true;
          break;
        }
        if (next == '\f') {
          c = '\f';
          lineEndBefore = true;
        } else {
          std::ungetc(next, file);
        }
      }
      if (c == '\f') {
        any = true;
        const off_t after = ftello(file);
        const int next = getc_unlocked(file);
        if (next != EOF) std::ungetc(next, file);
        // After a line end or at the record's end, before a line end,
        // another page mark or the file's end, it is the page mark that
        // ends the line (page marks at a line's start were passed over).
        if (lineEndBefore || col >= limit || next == '\n' || next == '\r' || next == '\f' || next == 0x1A ||
            next == EOF || after < 0) {
          pageMark = true;
          break;
        }
        if (inner.after < 0) inner = InnerPageMark{after, col, columns, tabs};
      } else if (c == '\t') {
        tabs = true;
        columns.Tab(col);
      } else if (c == 0x1A) {
        // The file's last byte, right after the last line's text: the mark
        // ends the file, the line is kept.
        const int next = getc_unlocked(file);
        if (next == EOF && !std::ferror(file)) break;
        std::ungetc(next, file);
      }
    }
    any = true;
    if (col >= text_len) {
      if (col < limit) {
        // Within the record but beyond every field: nothing reads it.
        ++col;
        continue;
      }
      // Text beyond the record's end: the line is too long, unless a form
      // feed before ends the record.
      tooLong = true;
      if (inner.after >= 0) break;
      err = VStringPrintf("Error while reading: line %lld is longer than %d characters.",
                          static_cast<long long>(reading.Lines + 1), limit);
      return DR_CORRUPT;
    }
    buffer[col++] = static_cast<unsigned char>(c);
  }
  if (std::ferror(file)) {
    err = "Error while reading";
    return DR_CORRUPT;
  }
  if (!any) {
    err = "End of file reached.";
    return DR_END_OF_FILE;
  }
  if (inner.after >= 0 && !tooLong && col != limit && reading.Printed < 0)
    reading.Printed = WrittenAsReport(file) ? 1 : 0;
  if (inner.after >= 0 && (tooLong || (col != limit && reading.Printed == 1))) {
    // The line is longer than the record, or a line of a printed report
    // that does not fill it: its first form feed is a page mark that ends
    // the record, and the next record starts after it.
    if (fseeko(file, inner.after, SEEK_SET) != 0) {
      err = "Error while reading";
      return DR_CORRUPT;
    }
    col = inner.col;
    columns = inner.columns;
    tabs = inner.tabs;
    pageMark = true;
    inner.after = -1;
  }
  reading.AfterPageMark = pageMark;
  const int64_t line = reading.Lines + 1;
  int32_t n = col < text_len ? col : text_len;
  // The form feeds still inside the line are bytes of its fields. A line
  // that fills the record as written, or whose TABs as blanks would carry
  // its text past the record's end, keeps its TABs as bytes too.
  const bool tabsKept = tabs && (col == limit || columns.TextEnd(col) > limit);
  if (inner.after >= 0 || tabsKept) CountLine(reading.ByteLines, reading.FirstByteLine, line);
  if (tabs && !tabsKept) {
    n = WidenTabs(buffer, n, text_len, reading.Widened);
    CountLine(reading.TabLines, reading.FirstTabLine, line);
  }
  std::memset(buffer + n, ' ', static_cast<size_t>(text_len - n));
  buffer[text_len] = '\r';
  buffer[text_len + 1] = '\n';
  ++reading.Lines;
  return DR_OK;
}

void DrWarnOfTabLines(const DrLineReading& reading, DrFileDescr& fd) {
  if (reading.TabLines == 0 && reading.ByteLines == 0) return;
  VString text("Warning:");
  if (reading.TabLines > 0)
    text += VStringPrintf(
        " %lld %s TABs (%sline %lld); each TAB was read as blanks up to the next stop of 8 columns.",
        static_cast<long long>(reading.TabLines), reading.TabLines == 1 ? "line held" : "lines held",
        reading.TabLines == 1 ? "" : "the first is ", static_cast<long long>(reading.FirstTabLine));
  if (reading.ByteLines > 0)
    text += VStringPrintf(
        " %lld %s TABs or form feeds that were kept as bytes of %s fields (%sline %lld): such a line fills the "
        "record as written, is no longer than the record and holds a form feed inside its text, or its TABs read "
        "as blanks would pass the record's end.",
        static_cast<long long>(reading.ByteLines), reading.ByteLines == 1 ? "line held" : "lines held",
        reading.ByteLines == 1 ? "its" : "their", reading.ByteLines == 1 ? "" : "the first is ",
        static_cast<long long>(reading.FirstByteLine));
  // A file read again says it once.
  for (const VStringListElt* e = fd.Warnings.First(); e != nullptr; e = e->next)
    if (e->text.Len() == text.Len() && e->text.Compare(text) == 0) return;
  fd.Warnings.Append(text);
}

DrStatus DrSeqFileReader::GuessRecLen(VString& err) {
  ReleaseSample();
  Sample = new (std::nothrow) unsigned char[SampleCapacity];
  if (Sample == nullptr) {
    err = "Cannot cheate a blob for record length guessing";
    std::fclose(DataFile);
    DataFile = nullptr;
    return DR_CANNOT_OPEN;
  }
  SampleSize = static_cast<int32_t>(std::fread(Sample, 1, SampleCapacity, DataFile));
  std::rewind(DataFile);

  // A[L]: mean length of the fields guessed for records of L bytes;
  // N[L]: their number.
  static constexpr int32_t kSlots = GuessMaxLen + 1;
  double* mean = new (std::nothrow) double[3 * kSlots];
  int32_t* count = new (std::nothrow) int32_t[kSlots];
  if (mean == nullptr || count == nullptr) {
    delete[] mean;
    delete[] count;
    ReleaseSample();
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  double* first = mean + kSlots;   // after the first pass
  double* second = first + kSlots;  // after the second pass
  DrStatus st = DR_OK;
  // One field array for all candidates: emptied by assignment, it keeps its
  // storage, so the 2,032 rounds do not allocate it again and again.
  DrFieldDescrArray fields;
  const DrFieldDescrArray none;
  for (int32_t len = GuessMinLen; len <= GuessMaxLen && st == DR_OK; ++len) {
    MinRecLen = MaxRecLen = fd->Layout.MaxRecordLength = len;
    SampleNext = 0;
    DrStat stat;
    st = DrGatherStat(*fd, stat, err);
    if (st != DR_OK) break;
    fields = none;
    st = static_cast<DrStatus>(stat.GuessFields(0, stat.ColumnCount, fields, err));
    if (st != DR_OK) break;
    double total = 0;
    for (int32_t i = 0; i < fields.Count && st == DR_OK; ++i) {
      st = stat.GuessFieldType(fields.Items[i], err);
      total += fields.Items[i].Length;
    }
    mean[len] = fields.Count > 0 ? total / fields.Count : 0.0;
    count[len] = fields.Count;
  }

  int32_t found = 0;
  if (st == DR_OK) {
    constexpr int32_t kLast = GuessMaxLen / 2;  // 1023: the candidates kept
    for (int32_t len = 0; len < kSlots; ++len) {
      first[len] = second[len] = len >= GuessMinLen ? mean[len] : 0;
    }
    // First pass: the mean over the multiples of L.
    for (int32_t len = GuessMinLen; len <= kLast; ++len) {
      if (count[len] <= 3) continue;
      double sum = 0;
      int32_t n = 0;
      for (int32_t m = len; m <= GuessMaxLen; m += len, ++n) sum += mean[m];
      first[len] = sum / n;
    }
    // Second pass: the spread of the multiples' values.
    for (int32_t len = GuessMinLen; len <= kLast; ++len) {
      if (count[len] <= 3) continue;
      double lo = 4096, hi = 0;
      for (int32_t m = len; m <= GuessMaxLen; m += len) {
        if (first[m] < lo) lo = first[m];
        if (first[m] > hi) hi = first[m];
      }
      // No field at any multiple: no spread to measure, never a candidate.
      second[len] = hi + lo > 0 ? (hi - lo) / (hi + lo) : 1e30;
    }
    // The thresholds in turn; the smallest length below one wins.
    for (int32_t k = 0; k < 26 && found == 0; ++k) {
      double limit = 0.04 + 0.01 * k;
      for (int32_t len = GuessMinLen; len <= kLast; ++len) {
        if (second[len] < limit) {
          found = len;
          break;
        }
      }
    }
  }
  delete[] mean;
  delete[] count;
  ReleaseSample();
  std::rewind(DataFile);
  if (st != DR_OK) return st;
  if (found == 0) {
    err = "Cannot guess the record length of the sequential file.";
    return DR_OTHER;
  }
  // From now on the whole file reads in records of the guessed length.
  MinRecLen = MaxRecLen = fd->Layout.MaxRecordLength = found;
  err = "";
  return DR_OK;
}
