// Opening data files: regular files only, and never blocking on a FIFO.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/reader.h"
#include "access/readers/reader_kinds.h"
#include "access/readers/seq_reader.h"
#include "core_helpers.h"

using coretest::TempDir;

namespace {

// A test that would block on a FIFO fails at the alarm instead of hanging.
struct Alarm {
  explicit Alarm(unsigned seconds) { ::alarm(seconds); }
  ~Alarm() { ::alarm(0); }
};

TEST(FileInput, OnlyRegularFilesOpen) {
  TempDir d;
  const std::string fifo = d.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Alarm guard(20);
  const struct {
    std::string name;
    bool opens, notRegular;
  } cases[] = {
      {d.Write("f.dat", "0123456789"), true, false},
      {fifo, false, true},
      {d.path(), false, true},
      {"/dev/null", false, true},
      {d.File("none.dat"), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool notRegular = !c.notRegular;
    FILE* f = DrOpenRegularFile(c.name.c_str(), &notRegular);
    EXPECT_EQ(f != nullptr, c.opens);
    EXPECT_EQ(notRegular, c.notRegular);
    if (f != nullptr) {
      // Opened for plain, blocking reads.
      char buf[16];
      EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 10u);
      EXPECT_EQ(DrFileSize(f), 10);
      std::fclose(f);
    }
  }
}

// Every kind refuses a FIFO as its data file at once, whatever the
// organization, and so does recognition.
TEST(FileInput, EveryKindRefusesAFifo) {
  TempDir d;
  const std::string fifo = d.File("pipe.dat");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Alarm guard(20);
  for (RegRdBase* kind : DrBuiltInKinds()) {
    for (uint8_t org : {1, 2, 4, 5}) {
      SCOPED_TRACE(std::string(kind->KindName) + " " + std::to_string(org));
      DrFileDescr fd;
      fd.DataFileName = VString(fifo.c_str());
      fd.Organization = org;
      fd.Layout.MaxRecordLength = 10;
      fd.Layout.RecordLength = 10;
      fd.reader = kind->CreateReader();
      ASSERT_NE(fd.reader, nullptr);
      fd.reader->fd = &fd;
      VString err;
      EXPECT_NE(fd.reader->Open(err), DR_OK);
      fd.AdoptChildReader();
    }
  }
}

// The end-of-file byte 0x1A of DOS and Windows text files ends a
// line-sequential file when it is the file's last line, follows its last
// line end or is its last byte; anywhere else it is text.
TEST(FileInput, LineRecordsStopAtAFinalEndOfFileByte) {
  TempDir d;
  const struct {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"AB\nCD\n\x1A", {"AB", "CD"}},
      {"AB\r\nCD\r\n\x1A\r\n", {"AB", "CD"}},
      {"AB\nCD\n\x1A\n", {"AB", "CD"}},
      {"\x1A", {}},
      {"AB\n\x1A\nCD\n", {"AB", "\x1A", "CD"}},
      {"AB\n\x1A\rCD", {"AB", "\x1A\rCD"}},
      {"AB\x1A\n", {"AB\x1A"}},
      // Mended: as the file's last byte, right after the last line's text
      // (no line end before it), it ends the file too: it was part of the
      // line, and one more than a full line holds made the line too long.
      {"AB\nCD\x1A", {"AB", "CD"}},
      {"AB\r\nCDEF\x1A", {"AB", "CDEF"}},
      {"AB\n\x1A\x1A", {"AB", "\x1A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    FILE* f = std::fopen(d.Write("lines.dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> got;
    unsigned char record[6];
    VString err;
    DrStatus st;
    DrLineReading reading;
    while ((st = DrReadLineRecord(f, record, 6, reading, err)) == DR_OK) {
      std::string text(reinterpret_cast<char*>(record), 4);
      got.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    std::fclose(f);
    EXPECT_EQ(st, DR_END_OF_FILE) << err.CStr();
    EXPECT_EQ(got, c.lines);
  }
}

// What a line-sequential reading gave: the records' text (trailing blanks
// dropped), how it ended, and the lines it counted, in short: "W2:1" for 2
// lines whose TABs were widened, the first line 1; "K" kept TABs or form
// feeds, "P" page marks at a short line's ends, "C" cut long lines, "N"
// NUL pairs (then "esc" or "unsure"), "E" the end-of-file mark line, "BOM";
// "1/2" is line 1, record 2.
struct LinesRead {
  std::vector<std::string> records;
  DrStatus status = DR_OK;
  std::string error;
  std::string counts;
};

std::string Count(const char* kind, const DrLineCount& c) {
  if (c.Lines == 0) return "";
  std::string s = std::string(" ") + kind + std::to_string(c.Lines) + ":" + std::to_string(c.FirstLine);
  if (c.FirstRecord != 0 && c.FirstRecord != c.FirstLine) s += "/" + std::to_string(c.FirstRecord);
  return s;
}

// The bytes of a string literal, NULs included.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// Reads `bytes` as a line-sequential file of records of `recordLength`
// bytes into a buffer of `text` bytes (and CR LF).
LinesRead ReadLines(const TempDir& d, const std::string& bytes, int32_t recordLength, int32_t text) {
  static int n = 0;
  LinesRead got;
  FILE* f = std::fopen(d.Write("lines" + std::to_string(n++) + ".dat", bytes).c_str(), "rb");
  if (f == nullptr) return got;
  std::vector<unsigned char> record(size_t(text) + 2);
  VString err;
  DrLineReading reading;
  reading.RecordLength = recordLength;
  while ((got.status = DrReadLineRecord(f, record.data(), int32_t(record.size()), reading, err)) == DR_OK) {
    std::string t(reinterpret_cast<char*>(record.data()), size_t(text));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.data()) + text, 2), "\r\n");
    got.records.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
  }
  std::fclose(f);
  got.error = err.CStr();
  EXPECT_EQ(reading.Records, int64_t(got.records.size()));
  got.counts = Count("W", reading.Widened) + Count("K", reading.Kept) + Count("P", reading.PageMarks) +
               Count("C", reading.Cut) + Count("N", reading.NulPairs);
  if (reading.NulPairs.Lines > 0) got.counts += reading.Escaped > 0 ? " esc" : " unsure";
  if (reading.EndMarkLine > 0) got.counts += " E" + std::to_string(reading.EndMarkLine);
  if (reading.ByteOrderMark) got.counts += " BOM";
  if (!got.counts.empty()) got.counts.erase(0, 1);
  return got;
}

// A line is read whole before anything is decided. A line that fills the
// record as written is one record of its bytes, wherever a form feed, TAB,
// carriage return or 0x1A stands in it. In a shorter one a TAB stands for
// blanks up to the next stop of 8 columns (unless they would carry its text
// past the record's end), a form feed at its start or end is a page mark
// (counted), one inside a byte of its field; in a file written as a printed
// report (it ends with a page mark, or a page mark stands in a line longer
// than the record) form feeds are page marks. A line longer than the record
// gives its first bytes, unless a page mark in reach ends the record first;
// the rest of it is dropped up to a page mark (counted, blanks excepted).
// Counts name the file's line and, where it differs, the record.
// Mended: a form feed next to a carriage return, 0x1A or another form feed,
// or first in a line, split a line that fills the record (a line of 14
// bytes gave 2 records of shifted fields); a file that began with a line
// feed or a form feed was taken for a printed report and its short lines
// split at a form feed; form feeds dropped at a line's ends and a last line
// of 0x1A alone were not counted; a line longer than the record ended the
// reading ("line 2 is longer than 10 characters"), even one that only
// trailing blanks made longer, and a byte-order mark was text; the warning
// counted records as lines.
TEST(FileInput, LineRecordsAsWritten) {
  TempDir d;
  const struct {
    const char* what;
    std::string bytes;
    int32_t recordLength;  // the buffer holds its text (10 bytes) or less
    int32_t text;
    std::vector<std::string> lines;
    const char* counts;
  } cases[] = {
      {"page mark first", "\fAB\nCD\n", 10, 10, {"AB", "CD"}, "P1:1"},
      {"form feed inside a short line", "AB\fCD\n", 10, 10, {"AB\fCD"}, "K1:1"},
      {"form feed inside a short line, then a page mark", "AB\fCD\f\nEF\f\r\nGH", 10, 10, {"AB\fCD", "EF", "GH"},
       "K1:1 P2:1"},
      {"page mark after a line end", "AB\n\fCD\r\n\fEF", 10, 10, {"AB", "CD", "EF"}, "P2:2"},
      // An empty line stays a record, as without the page mark.
      {"page mark between line ends", "AB\n\f\nCD\f\n\nEF", 10, 10, {"AB", "", "CD", "", "EF"}, "P2:2"},
      {"page marks only", "\f\f\n", 10, 10, {""}, "P1:1"},
      {"carriage return and form feed inside a short line", "AB\r\fCD", 10, 10, {"AB\r\fCD"}, "K1:1"},
      {"form feeds next to other control bytes in lines that fill the record",
       "CODEA\r\fB  0011\nCOD2A\f\rB  0022\nCOD3A\f\x1A" "B  0033\nCOD4A\f\fB  0044\n", 14, 14,
       {"CODEA\r\fB  0011", "COD2A\f\rB  0022", "COD3A\f\x1A" "B  0033", "COD4A\f\fB  0044"}, "K4:1"},
      {"form feed first in a line that fills the record", "\fABCDEFG1234\n", 12, 12, {"\fABCDEFG1234"}, "K1:1"},
      {"form feed last in a line that fills the record", "ABCDEFGHI\f\nJK", 10, 10, {"ABCDEFGHI\f", "JK"},
       "K1:1"},
      {"form feed inside a full line", "AB\fCDEFGHI\nJK\n", 10, 10, {"AB\fCDEFGHI", "JK"}, "K1:1"},
      // A blank first record, or a first value that begins with a form
      // feed, is no sign of a printed report.
      {"blank first record", "\nA1  AB\fCD\nB2  EF    N\n", 14, 14, {"", "A1  AB\fCD", "B2  EF    N"}, "K1:2"},
      {"first value begins with a form feed", "\fA1\fCD\nB2\n", 10, 10, {"A1\fCD", "B2"}, "K1:1 P1:1"},
      {"TABs to the stops", "\tA\nAB\tC\n1234567\tX\n\t\tZ", 20, 20,
       {"        A", "AB      C", "1234567 X", "                Z"}, "W4:1"},
      {"TAB in a full line, TAB at a short line's end", "AB\n123456789\t\n12345678\t", 10, 10,
       {"AB", "123456789\t", "12345678"}, "W1:3 K1:2"},
      {"text after a TAB in a full line", "AB\n12345678\tX\n", 10, 10, {"AB", "12345678\tX"}, "K1:2"},
      {"TABs that as blanks would pass the record's end", "AB\t\tCD\nEF\t\t\tGH\n", 20, 4, {"AB", "EF\t\t"},
       "W1:1 K1:2"},
      {"TAB after a form feed inside a short line", "AB\f\tC\n", 10, 10, {"AB\f     C"}, "W1:1 K1:1"},
      // Longer than the record: its first bytes, the rest dropped; a page
      // mark in reach ends the record first.
      {"lines longer than the record", "AAAA01\nBBBB02X\nCCCC03\n", 6, 6, {"AAAA01", "BBBB02", "CCCC03"}, "C1:2"},
      {"blanks past the record's end", "ABCDEFGHIJ   \nKLMNOPQRST \r\nUVWXYZ", 10, 10,
       {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"}, ""},
      {"text after blanks past the record's end", "ABCDEFGHIJ   X\n", 10, 10, {"ABCDEFGHIJ"}, "C1:1"},
      {"text beyond the record's end", "AB\n12345678\tXY\n", 10, 10, {"AB", "12345678\tX"}, "K1:2 C1:2"},
      {"page mark that joined a long line", "AB\fCDEFGHIJKLM\nX\tY\n", 10, 10, {"AB", "CDEFGHIJKL", "X       Y"},
       "W1:2/3 C1:1/2"},
      {"page mark between a short line and a full one", "ABCD\fEFGHIJKLMN\n", 10, 10, {"ABCD", "EFGHIJKLMN"},
       ""},
      {"page mark after a full line", "0123456789\f0123456789\r\fCD", 10, 10, {"0123456789", "0123456789", "CD"},
       ""},
      {"form feeds inside a full line, then a page mark", "JK\nA\fB\fCDEFGH\fIJ\tK\n", 10, 4,
       {"JK", "A\fB\f", "IJ"}, "W1:2/3 K1:2"},
      {"page marks between short lines of a long line", "A\fB\fC\fD\fE\fF\n", 4, 4, {"A", "B", "C", "D", "E", "F"},
       ""},
      // Reports of 80-byte lines as GnuCOBOL 3.1.2 writes them: AFTER
      // ADVANCING puts the line feed or page mark before a line's text,
      // BEFORE ADVANCING after it. A report that ends with a page mark, or
      // holds one in a line longer than the record, reads its page marks
      // between short lines as such; one that shows neither sign reads as
      // a data file.
      {"report that ends BEFORE ADVANCING PAGE", "HEAD\nD1\fHEAD2\nD2\f", 80, 10, {"HEAD", "D1", "HEAD2", "D2"}, ""},
      {"report with a page mark in a long line", "\fITEM 1\nITEM 2\fITEM 3\nITEM 4 IS A LONG ONE\fITEM 5\n",
       16, 16, {"ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4 IS A LONG", "ITEM 5"}, "C1:3/4"},
      {"page marks in a row at the file's end", "AB\f\f\nCD\f\f\fEF\f", 10, 10, {"AB", "CD", "EF"}, ""},
      {"page mark alone", "\f", 10, 10, {}, ""},
      {"page mark before the end-of-file byte", "AB\f\x1A", 10, 10, {"AB"}, ""},
      {"report written AFTER ADVANCING only", "\nHEAD\nD1\fHEAD2\n\nD2\n", 80, 10,
       {"", "HEAD", "D1\fHEAD2", "", "D2"}, "K1:3"},
      {"byte-order mark before a full line", "\xEF\xBB\xBF" "ABCDEFGHIJ\nAB\n", 10, 10, {"ABCDEFGHIJ", "AB"}, "BOM"},
      {"last line of 0x1A alone", "AB\n\x1A\n", 10, 10, {"AB"}, "E2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinesRead got = ReadLines(d, c.bytes, c.recordLength, c.text);
    EXPECT_EQ(got.records, c.lines);
    EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    EXPECT_EQ(got.counts, c.counts);
  }
}

// A file written with a NUL before each byte below 0x20 of a value (Micro
// Focus's default, GnuCOBOL's COB_LS_NULLS) is told by its NULs: each,
// taken in pairs from a run's first, stands before a byte below 0x20, and
// one before a byte 0x01 to 0x1F. The byte after such a NUL is a byte of
// its value, never a line end, page mark or TAB stop. A NUL before another
// byte, or at the file's end, shows a file written without them; NULs only
// in pairs fit both, and the lengths of the lines that hold them against
// the record tell, or the file is read as written. The lines are counted.
// Mended: the NUL was a byte of its field and the byte after it layout
// ("AB<NUL><CR>CD XY" read "AB", NUL, CR, "CD XY": fields shifted; a NUL
// before a line feed split the record).
TEST(FileInput, LineRecordsWrittenWithNuls) {
  TempDir d;
  const struct {
    const char* what;
    std::string bytes;
    int32_t recordLength;
    std::vector<std::string> lines;
    const char* counts;
  } cases[] = {
      {"carriage return", Bytes("AB\0\rCD XY\n"), 12, {"AB\rCD XY"}, "N1:1 esc"},
      {"line feed", Bytes("AB\0\nCD\nEF\n"), 10, {"AB\nCD", "EF"}, "N1:1 esc"},
      {"TAB, form feed and 0x1A", Bytes("A\0\tB\0\fC\0\x1A\n"), 10, {"A\tB\fC\x1A"}, "N1:1 esc"},
      {"a TAB without a NUL is layout", Bytes("A\0\tB\tC\nD\n"), 20, {"A\tB     C", "D"},
       "W1:1 N1:1 esc"},
      {"NULs of a value", Bytes("XY\0\0\0\0\0\x05\n"), 10, {Bytes("XY\0\0\x05")}, "N1:1 esc"},
      {"a NUL before a letter", Bytes("AB\0\rCD\n\0A\n"), 10,
       {Bytes("AB\0\rCD"), Bytes("\0A")}, ""},
      {"a NUL at the file's end", Bytes("AB\0\rCD\n\0"), 10, {Bytes("AB\0\rCD"), Bytes("\0")},
       ""},
      {"pairs of NULs only", Bytes("AB\0\0CD\n"), 10, {Bytes("AB\0\0CD")}, "N1:1 unsure"},
      {"pairs of NULs that fit the record only as one NUL each", Bytes("ABC\0\0\0\0\nDE\n"), 5,
       {Bytes("ABC\0\0"), "DE"}, "N1:1 esc"},
      {"pairs of NULs in a line that fills the record", Bytes("ABC\0\0\nDE\0\0\0\0\n"), 5,
       {Bytes("ABC\0\0"), Bytes("DE\0\0\0")}, "C1:2 N2:1 unsure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinesRead got = ReadLines(d, c.bytes, c.recordLength, std::min(c.recordLength, 10));
    EXPECT_EQ(got.records, c.lines);
    EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    EXPECT_EQ(got.counts, c.counts);
  }
}

// A stream that counts the bytes stdio takes from the file, and seeks.
struct CountedFile {
  FILE* file;
  int64_t read = 0;
};

ssize_t CountedRead(void* cookie, char* buf, size_t size) {
  auto* c = static_cast<CountedFile*>(cookie);
  const size_t n = std::fread(buf, 1, size, c->file);
  c->read += int64_t(n);
  return ssize_t(n);
}

int CountedSeek(void* cookie, off64_t* offset, int whence) {
  auto* c = static_cast<CountedFile*>(cookie);
  if (fseeko(c->file, *offset, whence) != 0) return -1;
  *offset = ftello(c->file);
  return 0;
}

// Mended: each record of a line longer than the record read the record's
// length again and moved on one page mark, so that a line of 40,000 one-byte
// lines of a report between page marks, with a record of 30,000 bytes,
// read 1.2 GB (28 s). Every byte is now read once.
TEST(FileInput, LongLineOfPageMarksIsReadOnce) {
  TempDir d;
  std::string bytes;
  for (int i = 0; i < 40000; ++i) bytes += "A\f";
  bytes += "\n";
  CountedFile counted{std::fopen(d.Write("long.dat", bytes).c_str(), "rb")};
  ASSERT_NE(counted.file, nullptr);
  FILE* f = fopencookie(&counted, "rb", cookie_io_functions_t{CountedRead, nullptr, CountedSeek, nullptr});
  ASSERT_NE(f, nullptr);
  std::setvbuf(f, nullptr, _IOFBF, 4096);
  unsigned char record[12];
  VString err;
  DrStatus st;
  DrLineReading reading;
  reading.RecordLength = 30000;
  int64_t records = 0;
  while ((st = DrReadLineRecord(f, record, sizeof record, reading, err)) == DR_OK) {
    ASSERT_EQ(std::string(reinterpret_cast<char*>(record), 2), "A ");
    ++records;
  }
  std::fclose(f);
  std::fclose(counted.file);
  EXPECT_EQ(st, DR_END_OF_FILE) << err.CStr();
  EXPECT_EQ(records, 40000);
  EXPECT_LT(counted.read, 2 * int64_t(bytes.size()));
}

// The warning on what the reading of a line-sequential file could not tell
// or dropped: each kind once per file, however often it is read, naming the
// first line (and its record where they differ); none without them.
TEST(FileInput, LineReadingWarning) {
  DrFileDescr fd;
  DrLineReading reading;
  DrWarnOfLineReading(reading, fd);
  EXPECT_EQ(fd.Warnings.First(), nullptr);
  reading.RecordBytes = 18;
  reading.Widened.Add(4, 4);
  DrWarnOfLineReading(reading, fd);
  DrWarnOfLineReading(reading, fd);
  reading.Widened.Add(6, 7);
  reading.Kept.Add(2, 3);
  reading.PageMarks.Add(5, 5);
  reading.PageMarks.Add(8, 9);
  reading.Cut.Add(3, 4);
  reading.NulPairs.Add(9, 0);
  reading.Escaped = 1;
  reading.EndMarkLine = 12;
  reading.ByteOrderMark = true;
  DrWarnOfLineReading(reading, fd);
  DrFileDescr unsure;
  reading.Escaped = 0;
  reading.NulsUnsure = true;
  DrWarnOfLineReading(reading, unsure);
  std::vector<std::string> got;
  for (const DrFileDescr* f : {&fd, &unsure})
    for (const VStringListElt* e = f->Warnings.First(); e != nullptr; e = e->next) got.push_back(e->text.CStr());
  const std::string tabs =
      "; each TAB was read as blanks up to the next stop of 8 columns, which moves the fields after it. Filled "
      "with blanks to the record's 18 bytes, a line keeps its TABs as bytes of its fields.";
  const std::vector<std::string> more = {
      "Warning: 2 lines held TABs (the first is line 4)" + tabs,
      "Warning: 1 line held TABs or form feeds that were kept as bytes of its fields (line 2, record 3): such a "
      "line fills the record as written or is longer, its TABs read as blanks would pass the record's end, or it "
      "holds a form feed inside its text in a file that shows no sign of a printed report.",
      "Warning: 2 lines began or ended with a form feed that was read as a page mark and dropped (the first is "
      "line 5); a value that begins or ends with a form feed is written so too.",
      "Warning: 1 line was longer than the record's 18 bytes (line 3, record 4): the record holds its first 18 "
      "bytes and the rest of the line was dropped.",
      "Warning: the last line (line 12) holds only the byte 0x1A, read as the end-of-file mark of DOS and "
      "Windows, not as a record."};
  std::vector<std::string> want = {"Warning: 1 line held TABs (line 4)" + tabs,
                                   "Note: the data file begins with a UTF-8 byte-order mark, which was skipped.",
                                   "Warning: 1 line held a NUL before a byte below 0x20 (line 9). Every NUL of the "
                                   "file stands so, as in a file written with a NUL before each such byte of a value "
                                   "(Micro Focus, GnuCOBOL's COB_LS_NULLS): each pair was read as the one byte "
                                   "after its NUL."};
  want.insert(want.end(), more.begin(), more.end());
  want.push_back("Note: the data file begins with a UTF-8 byte-order mark, which was skipped.");
  want.push_back(
      "Warning: 1 line held pairs of NULs (line 9), read as written. A file written with a NUL before each byte "
      "below 0x20 of a value (Micro Focus, GnuCOBOL's COB_LS_NULLS) writes one NUL so, and nothing else in this "
      "file tells which it is.");
  want.insert(want.end(), more.begin(), more.end());
  EXPECT_EQ(got, want);
}

// A file of records of varying length, each after a 4-byte length word (as
// GnuCOBOL writes them), is no file of fixed-length records; the refusal
// says what the file holds in words that fit one record and one length
// (mended: "1 records of 99 to 99 bytes").
TEST(FileInput, RecordsAfterLengthWordsAreRefused) {
  TempDir d;
  auto word = [](int length) { return std::string{char(length >> 8), char(length), '\0', '\0'}; };
  const struct {
    std::vector<int> lengths;
    const char* holds;
  } cases[] = {
      {{99}, "it is 1 record of 99 bytes, after a 4-byte length word"},
      {{99, 99, 99}, "it is 3 records of 99 bytes, each after a 4-byte length word"},
      {{20, 99, 34}, "it is 3 records of 20 to 99 bytes, each after a 4-byte length word"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holds);
    std::string bytes;
    for (int length : c.lengths) bytes += word(length) + std::string(size_t(length), 'R');
    FILE* f = std::fopen(d.Write("var.dat", bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    VString err;
    EXPECT_EQ(DrCheckFixedLengthRecords(f, 100, err), DR_OTHER);
    std::fclose(f);
    EXPECT_EQ(std::string(err.CStr()), std::string("Error: the data file holds no records of 100 bytes: ") + c.holds +
                                           ", as GnuCOBOL writes sequential files of records of varying length. "
                                           "Such files are not read.");
  }
}

// A file that ends inside a record and reads, from its first byte to its
// last, as records after length words says so instead of the record lengths
// that would divide it; a mainframe unload's word counts its own 4 bytes
// too. A chain that breaks keeps the lengths that divide the file.
TEST(FileInput, IncompleteRecordOfLengthWordsIsSaid) {
  TempDir d;
  auto word = [](int length) { return std::string{char(length >> 8), char(length), '\0', '\0'}; };
  const std::string gnu = " that counts the record's bytes alone, as GnuCOBOL writes sequential files of records of "
                          "varying length. Such files are not read (README.md, \"What this build does not do yet\").";
  const std::string mainframe = " that counts its own 4 bytes too, as a mainframe's record descriptor word does in an "
                                "unload of records of varying length. Such files are not read (README.md, \"What "
                                "this build does not do yet\").";
  const struct {
    std::string bytes;
    std::string said;
  } cases[] = {
      {word(88) + std::string(88, 'R') + word(50) + std::string(50, 'R'),
       "The file's 146 bytes are no whole number of records of 80 bytes: they read as 2 records of 50 to 88 bytes, "
       "each after a 4-byte length word (2 bytes, big-endian, then two zero bytes)" + gnu},
      {word(88) + std::string(84, 'R') + word(88) + std::string(84, 'R') + word(88) + std::string(84, 'R'),
       "The file's 264 bytes are no whole number of records of 80 bytes: they read as 3 records of 84 bytes, each "
       "after a 4-byte length word (2 bytes, big-endian, then two zero bytes)" + mainframe},
      {word(120) + std::string(116, 'R'),
       "The file's 120 bytes are no whole number of records of 80 bytes: they read as 1 record of 116 bytes, after "
       "a 4-byte length word (2 bytes, big-endian, then two zero bytes)" + mainframe},
      // The second word has a byte that is not zero: no chain.
      {word(88) + std::string(88, 'R') + std::string{'\0', char(50), '\0', '\1'} + std::string(50, 'R'),
       "The file's 146 bytes are no whole number of records of 80 bytes; records of 73 or 146 bytes would divide "
       "them. A record length other than the program's often comes of the sizes of binary items: check the storage "
       "mode the descriptor was written with (Layscan -lo-stor-mode)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    FILE* f = std::fopen(d.Write("var.dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    VString err;
    const int64_t last = int64_t(c.bytes.size()) / 80 * 80;
    EXPECT_EQ(DrIncompleteFixedRecord(f, last, 80, err), DR_CORRUPT);
    std::fclose(f);
    const std::string got = err.CStr();
    const size_t line = got.find('\n');
    ASSERT_NE(line, std::string::npos) << got;
    EXPECT_EQ(got.substr(line + 1), c.said);
  }
}

}  // namespace
