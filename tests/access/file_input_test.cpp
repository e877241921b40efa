// Opening data files: regular files only, and never blocking on a FIFO.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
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
// What a line-sequential reading gave: the records' text (trailing blanks
// dropped), how it ended, and the lines it counted, in short: "R1:2" for 1
// line split at its form feeds, the first line 2; "U" long lines read with
// NUL escapes, "P" page marks dropped at a line's ends, "F" form feeds, "N"
// NUL pairs and "T" TABs read as bytes, "W" TABs widened, "X" carriage
// returns inside a line kept, "D" dropped, "O" lines that end in an odd
// run of NULs joined by a NUL reading, "C" cut long lines, "E" a last line
// of 0x1A alone kept, "BOM"; "1/2" is line 1, record 2.
struct LinesRead {
  std::vector<std::string> records;
  DrStatus status = DR_OK;
  std::string error;
  std::string counts;
  std::vector<std::string> warnings;  // what the file's warnings say of the reading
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
// bytes into a buffer of `text` bytes (and CR LF), in `mode`, the record's
// layout given by `layout` where not null.
LinesRead ReadLines(const TempDir& d, const std::string& bytes, int32_t recordLength, int32_t text,
                    DrLineMode mode = DrLineMode::Auto, const DrRecordDescr* layout = nullptr) {
  static int n = 0;
  LinesRead got;
  FILE* f = std::fopen(d.Write("lines" + std::to_string(n++) + ".dat", bytes).c_str(), "rb");
  if (f == nullptr) return got;
  std::vector<unsigned char> record(size_t(text) + 2);
  VString err;
  DrLineReading reading;
  reading.RecordLength = recordLength;
  reading.Mode = mode;
  reading.Layout = layout;
  while ((got.status = DrReadLineRecord(f, record.data(), int32_t(record.size()), reading, err)) == DR_OK) {
    std::string t(reinterpret_cast<char*>(record.data()), size_t(text));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.data()) + text, 2), "\r\n");
    got.records.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
  }
  std::fclose(f);
  got.error = err.CStr();
  EXPECT_EQ(reading.Records, int64_t(got.records.size()));
  got.counts = Count("R", reading.AsReport) + Count("U", reading.AsNuls) + Count("P", reading.PageMarks) +
               Count("F", reading.FormFeeds) + Count("N", reading.NulPairs) + Count("T", reading.Tabs) +
               Count("W", reading.Widened) + Count("X", reading.CarriageReturns) +
               Count("D", reading.DroppedReturns) + Count("O", reading.EscapedEnds) + Count("C", reading.Cut);
  if (reading.EndMarkLine > 0 && !reading.EndMarkDropped) got.counts += " E" + std::to_string(reading.EndMarkLine);
  if (reading.ByteOrderMark) got.counts += " BOM";
  if (!got.counts.empty()) got.counts.erase(0, 1);
  DrFileDescr fd;
  DrWarnOfLineReading(reading, fd);
  for (const VStringListElt* e = fd.Warnings.First(); e != nullptr; e = e->next) got.warnings.push_back(e->text.CStr());
  return got;
}

// The record layout of `record` bytes that RDD DATA lines give, as a reader
// holds it.
std::unique_ptr<DrRecordDescr> Layout(const TempDir& d, int32_t record, const std::string& data) {
  static int n = 0;
  auto layout = std::make_unique<DrRecordDescr>();
  const std::string rdd = "RECORD R\nMAXRECORDLENGTH " + std::to_string(record) + "\n" + data;
  layout->RddFiles.Append(VString(d.Write("layout" + std::to_string(n++) + ".rdd", rdd).c_str()));
  VString err;
  EXPECT_EQ(layout->LoadRdd(err, 10, 1, 0), DR_OK) << err.CStr();
  return layout;
}

constexpr DrLineMode kAuto = DrLineMode::Auto;
constexpr DrLineMode kNuls = DrLineMode::Nuls;
constexpr DrLineMode kReport = DrLineMode::Report;
constexpr DrLineMode kPlain = DrLineMode::Plain;

struct LineCase {
  const char* what;
  std::string bytes;
  int32_t recordLength;  // the buffer holds its text (10 bytes) or less
  int32_t text;
  DrLineMode mode;
  std::vector<std::string> lines;
  const char* counts;
};

void ExpectLines(const std::vector<LineCase>& cases) {
  TempDir d;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    LinesRead got = ReadLines(d, c.bytes, c.recordLength, c.text, c.mode);
    EXPECT_EQ(got.records, c.lines);
    EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    EXPECT_EQ(got.counts, c.counts);
  }
}

// By default a line reads as GnuCOBOL 3.1.2's READ gives it back: its bytes
// up to the line feed, cut at the record's length (a carriage return inside
// a line, which that READ drops, is kept as the byte of a value it was
// written as, unless the line fits the record only without it); TABs, form feeds, NULs and 0x1A are bytes of the fields, counted
// where another writer means them otherwise. Only a line longer than the
// record that another reading makes fit is read so: split at its form
// feeds (a printed report's page marks), or with its NULs as escapes; in a
// file that such a line shows to be a report, a form feed that begins or
// ends a line is a page mark. Never a line that fits is split.
// Mended: a form feed at a short line's end or start was dropped, one in a
// line that fills the record or in a short one of a file that ended with a
// form feed split the line; TABs were widened and a final 0x1A dropped,
// all unlike GnuCOBOL's READ of the same bytes.
TEST(FileInput, LineRecordsAsGnuCobolReadsThem) {
  ExpectLines({
      {"page mark first", "\fAB\nCD\n", 10, 10, kAuto, {"\fAB", "CD"}, "F1:1"},
      {"form feed inside a short line", "AB\fCD\n", 10, 10, kAuto, {"AB\fCD"}, "F1:1"},
      {"form feeds inside and at the end", "AB\fCD\f\nEF\f\r\nGH", 10, 10, kAuto, {"AB\fCD\f", "EF\f", "GH"},
       "F2:1"},
      {"form feed after a line end", "AB\n\fCD\r\n\fEF", 10, 10, kAuto, {"AB", "\fCD", "\fEF"}, "F2:2"},
      {"form feeds between line ends", "AB\n\f\nCD\f\n\nEF", 10, 10, kAuto, {"AB", "\f", "CD\f", "", "EF"},
       "F2:2"},
      {"form feeds only", "\f\f\n", 10, 10, kAuto, {"\f\f"}, "F1:1"},
      {"carriage return and form feed inside a short line", "AB\r\fCD", 10, 10, kAuto, {"AB\r\fCD"}, "F1:1 X1:1"},
      {"form feeds next to other control bytes in lines that fill the record",
       "CODEA\r\fB  0011\nCOD2A\f\rB  0022\nCOD3A\f\x1A" "B  0033\nCOD4A\f\fB  0044\n", 14, 14, kAuto,
       {"CODEA\r\fB  0011", "COD2A\f\rB  0022", "COD3A\f\x1A" "B  0033", "COD4A\f\fB  0044"}, "F4:1 X2:1"},
      {"form feed first in a line that fills the record", "\fABCDEFG1234\n", 12, 12, kAuto, {"\fABCDEFG1234"},
       "F1:1"},
      {"form feed last in a line that fills the record", "ABCDEFGHI\f\nJK", 10, 10, kAuto, {"ABCDEFGHI\f", "JK"},
       "F1:1"},
      {"blank first record", "\nA1  AB\fCD\nB2  EF    N\n", 14, 14, kAuto, {"", "A1  AB\fCD", "B2  EF    N"},
       "F1:2"},
      {"TABs as bytes", "\tA\nAB\tC\n1234567\tX\n\t\tZ", 20, 20, kAuto, {"\tA", "AB\tC", "1234567\tX", "\t\tZ"},
       "T4:1"},
      {"TABs that fill the record", "AB\t\tCD\nEF\t\t\tGH\n", 20, 4, kAuto, {"AB\t\t", "EF\t\t"}, "T2:1"},
      {"0x1A before the last line end, and as the last byte", "AB\x1A\nCD\x1A", 10, 10, kAuto,
       {"AB\x1A", "CD\x1A"}, ""},
      {"last line of 0x1A alone", "AB\n\x1A\n", 10, 10, kAuto, {"AB", "\x1A"}, "E2"},
      {"carriage returns after the last line feed", "AB\n\r\r", 10, 10, kAuto, {"AB"}, ""},
      {"plain: carriage returns after the last line feed", "\n\r", 10, 10, kPlain, {""}, ""},
      {"carriage return inside a line", "AB\n\x1A\rCD", 10, 10, kAuto, {"AB", "\x1A\rCD"}, "X1:2"},
      {"carriage returns that only GnuCOBOL's reading fits", "A\rB\rCDEFGHIJ\n", 10, 10, kAuto, {"ABCDEFGHIJ"},
       "D1:1"},
      // Longer than the record.
      {"lines longer than the record", "AAAA01\nBBBB02X\nCCCC03\n", 6, 6, kAuto, {"AAAA01", "BBBB02", "CCCC03"},
       "C1:2"},
      {"blanks past the record's end", "ABCDEFGHIJ   \nKLMNOPQRST \r\nUVWXYZ", 10, 10, kAuto,
       {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"}, ""},
      {"text after blanks past the record's end", "ABCDEFGHIJ   X\n", 10, 10, kAuto, {"ABCDEFGHIJ"}, "C1:1"},
      {"text beyond the record's end", "AB\n12345678\tXY\n", 10, 10, kAuto, {"AB", "12345678\tX"}, "C1:2"},
      {"a piece too long for the record", "AB\fCDEFGHIJKLM\nX\tY\n", 10, 10, kAuto, {"AB\fCDEFGHI", "X\tY"},
       "T1:2 C1:1"},
      {"page mark between a short line and a full one", "ABCD\fEFGHIJKLMN\n", 10, 10, kAuto,
       {"ABCD", "EFGHIJKLMN"}, "R1:1"},
      {"page marks after full lines", "0123456789\f0123456789\r\fCD", 10, 10, kAuto,
       {"0123456789", "0123456789", "CD"}, "R1:1"},
      {"page marks in a long line", "JK\nA\fB\fCDEFGH\fIJ\tK\n", 10, 4, kAuto, {"JK", "A", "B", "CDEF", "IJ\tK"},
       "R1:2"},
      {"page marks between short lines of a long line", "A\fB\fC\fD\fE\fF\n", 4, 4, kAuto,
       {"A", "B", "C", "D", "E", "F"}, "R1:1"},
      // A line two bytes longer than the record: only it is split.
      {"one long line of a data file", "AB\fCD\nEFGHIJKL\fMN\nOP\fQR\n", 10, 10, kAuto,
       {"AB\fCD", "EFGHIJKL", "MN", "OP\fQR"}, "R1:2 F2:1"},
      // A report that a long line shows: a page mark that begins or ends a
      // line, even one that fills the record, is dropped.
      {"page mark first in a full line of a report", "\fPAGE 1 AB\nLINE\nLINE 2 TOO\fLONG\n", 10, 10, kAuto,
       {"PAGE 1 AB", "LINE", "LINE 2 TOO", "LONG"}, "R1:3 P1:1"},
      {"report with a piece too long", "\fITEM 1\nITEM 2\fITEM 3\nITEM 4 IS A LONG ONE\fITEM 5\n", 16, 16, kAuto,
       {"\fITEM 1", "ITEM 2\fITEM 3", "ITEM 4 IS A LONG"}, "F2:1 C1:3"},
      {"report that ends BEFORE ADVANCING PAGE", "HEAD\nD1\fHEAD2\nD2\f", 80, 10, kAuto,
       {"HEAD", "D1\fHEAD2", "D2\f"}, "F2:2"},
      {"form feeds in a row at the file's end", "AB\f\f\nCD\f\f\fEF\f", 10, 10, kAuto, {"AB\f\f", "CD\f\f\fEF\f"},
       "F2:1"},
      {"form feed alone", "\f", 10, 10, kAuto, {"\f"}, "F1:1"},
      {"report written AFTER ADVANCING only", "\nHEAD\nD1\fHEAD2\n\nD2\n", 80, 10, kAuto,
       {"", "HEAD", "D1\fHEAD2", "", "D2"}, "F1:3"},
      {"byte-order mark before a full line", "\xEF\xBB\xBF" "ABCDEFGHIJ\nAB\n", 10, 10, kAuto,
       {"ABCDEFGHIJ", "AB"}, "BOM"},
      // Plain: as GnuCOBOL's READ, whatever the line.
      {"plain: a long line with page marks", "ABCD\fEFGHIJKLMN\n\fAB\n", 10, 10, kPlain, {"ABCD\fEFGHI", "\fAB"},
       "C1:1"},
      {"plain: carriage returns inside lines", "A\rB\r\nC\rD", 10, 10, kPlain, {"AB", "CD"}, ""},
      {"plain: a long line with NUL escapes", Bytes("ABC\0\0\0\0\nDE\n"), 5, 5, kPlain, {Bytes("ABC\0\0"), "DE"},
       "C1:1"},
      // GnuCOBOL's READ gives a byte-order mark back as text of the first
      // record (mended: plain skipped it).
      {"plain: a byte-order mark", "\xEF\xBB\xBF" "AAAA01\nBB\n", 8, 8, kPlain, {"\xEF\xBB\xBF" "AAAA0", "BB"},
       "C1:1"},
  });
}

// Read as a printed report (-line-reading=report): form feeds and lone
// carriage returns end its lines (RM/COBOL's reports end each in CR, a page
// in CR FF), TABs are blanks to the next stop of 8 columns, DOS's 0x1A at
// the file's end is dropped; an empty line between two line feeds is a
// blank record, one between page marks none.
TEST(FileInput, LineRecordsOfAPrintedReport) {
  ExpectLines({
      {"page mark first", "\fAB\nCD\n", 10, 10, kReport, {"AB", "CD"}, ""},
      {"page marks inside and at the end", "AB\fCD\f\nEF\f\r\nGH", 10, 10, kReport, {"AB", "CD", "EF", "GH"}, ""},
      {"page mark after a line end", "AB\n\fCD\r\n\fEF", 10, 10, kReport, {"AB", "CD", "EF"}, ""},
      {"page marks between line ends", "AB\n\f\nCD\f\n\nEF", 10, 10, kReport, {"AB", "", "CD", "", "EF"}, ""},
      {"page marks only", "\f\f\n", 10, 10, kReport, {""}, ""},
      {"RM's report: LF text CR, a page in CR FF", "\nL1\r\nL2\r\fH\r\nL3\r", 10, 10, kReport,
       {"L1", "L2", "H", "L3"}, ""},
      {"TABs to the stops", "\tA\nAB\tC\n1234567\tX\n\t\tZ", 20, 20, kReport,
       {"        A", "AB      C", "1234567 X", "                Z"}, "W4:1"},
      {"TABs past the record's end", "AB\n123456789\t\n12345678\t", 10, 10, kReport,
       {"AB", "123456789", "12345678"}, "W2:2"},
      {"TAB after a page mark", "AB\f\tC\n", 10, 10, kReport, {"AB", "        C"}, "W1:1/2"},
      {"a piece too long for the record", "AB\fCDEFGHIJKLM\nX\tY\n", 10, 10, kReport,
       {"AB", "CDEFGHIJKL", "X       Y"}, "W1:2/3 C1:1/2"},
      {"report with a long line", "\fITEM 1\nITEM 2\fITEM 3\nITEM 4 IS A LONG ONE\fITEM 5\n", 16, 16, kReport,
       {"ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4 IS A LONG", "ITEM 5"}, "C1:3/4"},
      {"report that ends BEFORE ADVANCING PAGE", "HEAD\nD1\fHEAD2\nD2\f", 80, 10, kReport,
       {"HEAD", "D1", "HEAD2", "D2"}, ""},
      {"page marks in a row at the file's end", "AB\f\f\nCD\f\f\fEF\f", 10, 10, kReport, {"AB", "CD", "EF"}, ""},
      {"page mark alone", "\f", 10, 10, kReport, {}, ""},
      {"page mark before the end-of-file byte", "AB\f\x1A", 10, 10, kReport, {"AB"}, ""},
      {"end-of-file byte after the last line end", "AB\nCD\n\x1A", 6, 4, kReport, {"AB", "CD"}, ""},
      {"end-of-file byte alone on the last line", "AB\r\nCD\r\n\x1A\r\n", 6, 4, kReport, {"AB", "CD"}, ""},
      {"end-of-file byte alone", "\x1A", 6, 4, kReport, {}, ""},
      {"end-of-file byte inside the file", "AB\n\x1A\nCD\n", 6, 4, kReport, {"AB", "\x1A", "CD"}, ""},
      {"end-of-file byte before the last line end", "AB\x1A\n", 6, 4, kReport, {"AB\x1A"}, ""},
      {"end-of-file byte as the last byte", "AB\r\nCDEF\x1A", 6, 4, kReport, {"AB", "CDEF"}, ""},
      {"end-of-file bytes in a row", "AB\n\x1A\x1A", 6, 4, kReport, {"AB", "\x1A"}, ""},
  });
}

// Written with a NUL before each byte below 0x20 of a value (Micro Focus,
// GnuCOBOL's COB_LS_NULLS: a NUL of a value as two), a file is read so with
// -line-reading=nuls: the byte after such a NUL is the value's, a line feed
// too. By default its lines read as GnuCOBOL's READ gives them, counted,
// unless a line is longer than the record and fits it read with escapes
// (then every line is, where every line fits so); a form feed after a NUL
// is then an escaped byte, never a page mark. A line that ends in an odd
// run of NULs is counted where its NUL reading, joined with the next line,
// fits the record. A carriage return after a NUL, where the line is read
// as READ reads it, is kept as a value's byte (cobc's defaults write a
// COMP 13 as 00 0D) and said, as any carriage return inside a line (mended:
// dropped where the bytes allowed both readings, a written 13 read as 71).
// Mended: a file whose NULs all stood before bytes below 0x20 (a LOW-VALUES
// field before the line end, a small COMP value) was read with escapes:
// lines joined and bytes lost. Then: a COMP-3 value ending in a form feed
// (GnuCOBOL's COB_LS_NULLS bytes of 10 and 25 in S9(3) COMP-3, then X(4))
// split its line at that form feed, 3 records for 2; an escaped line feed
// (a 9(4) COMP holding 10) ended its record unsaid; a TAB or form feed after
// a NUL was counted for the report reading, which would widen or drop it.
// Then: in a file whose lines 1 and 3 fit the record only with escapes, the
// escaped line feed of line 1 still ended its record, 3 records for 2.
// Then: a line longer than the record that the escapes make shorter than
// it was no proof of them, and lines that fit as written were read so.
TEST(FileInput, LineRecordsWrittenWithNuls) {
  ExpectLines({
      {"carriage return", Bytes("AB\0\rCD XY\n"), 12, 10, kNuls, {"AB\rCD XY"}, ""},
      {"carriage return, by default", Bytes("AB\0\rCD XY\n"), 12, 10, kAuto, {Bytes("AB\0\rCD XY")}, "N1:1 X1:1"},
      {"line feed", Bytes("AB\0\nCD\nEF\n"), 10, 10, kNuls, {"AB\nCD", "EF"}, ""},
      {"line feed, by default", Bytes("AB\0\nCD\nEF\n"), 10, 10, kAuto, {Bytes("AB\0"), "CD", "EF"}, "O1:1"},
      {"TAB, form feed and 0x1A", Bytes("A\0\tB\0\fC\0\x1A\n"), 10, 10, kNuls, {"A\tB\fC\x1A"}, ""},
      {"a TAB without a NUL", Bytes("A\0\tB\tC\nD\n"), 20, 10, kNuls, {"A\tB\tC", "D"}, ""},
      {"NULs of a value", Bytes("XY\0\0\0\0\0\x05\n"), 10, 10, kNuls, {Bytes("XY\0\0\x05")}, ""},
      {"NULs of a value, by default", Bytes("XY\0\0\0\0\0\x05\n"), 10, 10, kAuto, {Bytes("XY\0\0\0\0\0\x05")},
       "N1:1"},
      {"a NUL before a letter", Bytes("AB\0\rCD\n\0A\n"), 10, 10, kAuto, {Bytes("AB\0\rCD"), Bytes("\0A")},
       "N1:1 X1:1"},
      {"a NUL at the file's end", Bytes("AB\0\rCD\n\0"), 10, 10, kAuto, {Bytes("AB\0\rCD"), Bytes("\0")},
       "N1:1 X1:1"},
      {"LOW-VALUES before the line end", Bytes("1ALPHA\0\0\0\n2BETA\0\0\0\n"), 9, 9, kAuto,
       {Bytes("1ALPHA\0\0\0"), Bytes("2BETA\0\0\0")}, ""},
      {"a COMP value", Bytes("\0\x02ROSSI\n\0\x03NERI\n"), 10, 10, kAuto, {Bytes("\0\x02ROSSI"), Bytes("\0\x03NERI")},
       "N2:1"},
      {"pairs of NULs that fit the record only as one NUL each", Bytes("ABC\0\0\0\0\nDE\n"), 5, 5, kAuto,
       {Bytes("ABC\0\0"), "DE"}, "U1:1"},
      {"pairs of NULs in a line that fills the record", Bytes("ABC\0\0\nDE\0\0\0\0\n"), 5, 5, kAuto,
       {Bytes("ABC\0"), Bytes("DE\0\0")}, "U1:2"},
      {"a NUL before a form feed in a line that fills the record", Bytes("AB\0\fCD\nABCDEFG\0\x01\n"), 6, 6, kAuto,
       {Bytes("AB\0\fCD"), Bytes("ABCDEF")}, "N1:1 C1:2"},
      {"COMP-3 values that end in a form feed", Bytes("\0\x01\0\x0C" "ABCD\n\0\x02\x5C" "EFGH\n"), 6, 6, kAuto,
       {"\x01\x0C" "ABCD", "\x02\x5C" "EFGH"}, "U2:1"},
      {"an escaped form feed that is no page mark of a report", Bytes("\fPAGE 1 AB\nLINE\0\f\nLINE 2 TOO\fLONG\n"), 10,
       10, kAuto, {"PAGE 1 AB", Bytes("LINE\0\f"), "LINE 2 TOO", "LONG"}, "R1:3 P1:1 N1:2"},
      {"an escaped line feed in a file that shows NUL escapes", Bytes("AB\0\0\0\nCD\nEF\0\0\0\rGH\n"), 6, 6,
       kAuto, {Bytes("AB\0\nCD"), Bytes("EF\0\rGH")}, "U1:3/2"},
      {"escaped line feeds whose joined lines are longer than the record",
       Bytes("1ALPHA \0\0\0\n2BETA  \0\0\0\n3GAMMA\n"), 14, 14, kAuto,
       {Bytes("1ALPHA \0\0\0"), Bytes("2BETA  \0\0\0"), "3GAMMA"}, ""},
      {"an escaped line feed before the file's end", Bytes("AB\n12\0\n"), 6, 6, kAuto, {"AB", Bytes("12\0")}, ""},
      {"TABs after a NUL and without", Bytes("A\0\tB\n\0\0\tC\n"), 10, 10, kAuto,
       {Bytes("A\0\tB"), Bytes("\0\0\tC")}, "N2:1 T1:2"},
  });
}

// The warning of lines that end at or inside a binary or packed item, read
// with the next as the record as written.
std::string JoinedRecords(int lines, const std::string& first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line ended" : " lines ended") +
         " at or inside a binary or packed item of the record " + first +
         ", and only with the next line as the rest of the record are the record's values valid: the line feed was "
         "read as a byte of the value, as GnuCOBOL writes a binary value with its defaults, and the lines as one "
         "record. -line-reading=plain reads each line as a record, as GnuCOBOL's READ does.";
}

// The NUL reading is taken for every line where the bytes show that it
// reads what GnuCOBOL's READ cannot: a line longer than the record (its
// carriage returns inside kept) that it makes fit the record, or lines it
// joins within the record, one of them longer than the record as written
// (a writer trims a record's trailing blanks: no line need fill it). Where
// they show it and every line fits the record so, every line is read so,
// escaped line feeds and carriage returns included, and said once. Where
// the bytes allow both readings and no line shows either, the record's
// layout decides (below); without one, or where its values are valid both
// ways, the file is read as READ reads it and the lines the NUL reading
// reads otherwise are counted, with the writers it is for. The rows named
// after a layout are GnuCOBOL 3.1.2's own bytes (its defaults, or
// COB_LS_NULLS=Y), their records what its READ gave back with the same
// setting, read with that layout; the others show one rule each. Mended:
// the cobc-default file of a LOW-VALUES field before a number was told to
// use -line-reading=nuls, which read it as ("AB", "\0\0" "12", ""); in
// COB_LS_NULLS files lines that fit READ were read so beside lines read
// with escapes (10 read as 0 and a record of 8224; 3341 read as 0), and an
// escaped carriage return was counted for -line-reading=report. Then: lines
// that a NUL reading joins within the record, or a line it shortens below
// the record's length, were read as READ reads them without a word of the
// escapes, and a carriage return after a NUL was said to be dropped by
// -line-reading=plain, also in a file of a writer with NUL escapes.
TEST(FileInput, NulEscapesOnlyWhereTheBytesShowThem) {
  const std::string all =
      " bytes with each NUL read as escaping the byte below 0x20 after it, as Micro Focus and GnuCOBOL's "
      "COB_LS_NULLS write them, and ";
  // The same, but for lines that fit the record neither way.
  const std::string allBut = all.substr(0, all.size() - 4) + "but ";
  const std::string read =
      ": every line was read so, a line feed or carriage return after such a NUL as a byte of its value. "
      "-line-reading=plain reads the file as GnuCOBOL's READ does.";
  const std::string pairs =
      ", read as written, as GnuCOBOL's READ gives them; the file is read with -line-reading=nuls if the writer put "
      "a NUL before every byte below 0x20: Micro Focus, COB_LS_NULLS.";
  const std::string either =
      " with each NUL read as escaping the byte below 0x20 after it, and the record's values are valid either way: "
      "each NUL was read as a byte of its field, as GnuCOBOL's READ gives it. -line-reading=nuls reads every line "
      "so, if the writer put a NUL before every byte below 0x20: Micro Focus, COB_LS_NULLS.";
  const std::string kept =
      "Warning: 1 line held a carriage return inside the text (line 1), kept as a byte of its field; GnuCOBOL's READ "
      "drops it and moves the fields after it left by one byte, as -line-reading=plain does.";
  const std::string asGood =
      " with each NUL read as escaping the byte below 0x20 after it, and the record's values are as good so as in the "
      "records as GnuCOBOL's writer wrote them with its defaults, which were read. -line-reading=nuls reads every line "
      "so, if the writer put a NUL before every byte below 0x20: Micro Focus, COB_LS_NULLS.";
  const char* low = "DATA 1 05 K X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 L X @ @ @ @ 2 0 4 X(4)\n"
                    "DATA 1 05 N N D @ @ @ 6 0 3 9(3)\n";
  const char* comp3 = "DATA 1 05 A X @ @ @ @ 0 0 3 X(3)\nDATA 1 05 C N COMP @ @ @ 3 0 2 9(4)\n"
                      "DATA 1 05 B X @ @ @ @ 5 0 3 X(3)\n";
  const char* comp2 = "DATA 1 05 A X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
                      "DATA 1 05 B X @ @ @ @ 4 0 2 X(2)\n";
  const struct {
    const char* what;
    std::string bytes;
    int32_t record;
    std::vector<std::string> lines;
    const char* counts;
    std::vector<std::string> warnings;
    const char* rdd = nullptr;  // the record's layout, where the reading is given one
  } cases[] = {
      // cobc's defaults: every line fits as READ reads it. The NUL reading
      // gives the LOW-VALUES field's number "3" and blanks, no value: not
      // named. The binary values and texts are valid either way: named,
      // with the writers it is for, its carriage return kept as the COMP's
      // byte and said (mended: dropped, the 13 read as 71 and GH as H).
      {"LOW-VALUES field, X(2) X(4) 9(3)", Bytes("AB\0\0\0\0" "123\n"), 9, {Bytes("AB\0\0\0\0" "123")}, "N1:1", {},
       low},
      // ABC/10/XYZ: READ's line ends inside the 9(4) COMP, which only the
      // blanks after it fill; the NUL reading is as good, and named (mended:
      // read as READ splits it, as the values could not tell).
      {"9(4) COMP 10 and 12, X(3) 9(4) COMP X(3)", Bytes("ABC\0\nXYZ\nDEF\0\fUVW\n"), 8,
       {Bytes("ABC\0\nXYZ"), Bytes("DEF\0\fUVW")}, "N2:1",
       {"Warning: 3 lines give other records (the first is line 1)" + asGood, JoinedRecords(1, "(line 1)")}, comp3},
      {"9(4) COMP 13 inside the record, X(2) 9(4) COMP X(2)", Bytes("EF\0\rGH\n"), 6, {Bytes("EF\0\rGH")},
       "N1:1 X1:1", {"Warning: 1 line gives other records (line 1)" + either, kept}, comp2},
      {"X(2) 9(4) COMP holding 12, 10, 7 with COB_LS_NULLS: an escaped line feed",
       Bytes("AB\0\0\0\f\nCD\0\0\0\n\nEF\0\0\0\x07\n"), 4,
       {Bytes("AB\0\f"), Bytes("CD\0\n"), Bytes("EF\0\x07")}, "U2:1",
       {"Warning: every line fits the record's 4" + all + "line 1 fits it only so" + read}},
      {"X(2) 9(4) COMP X(2) holding 3341, 13 with COB_LS_NULLS: escaped carriage returns",
       Bytes("AB\0\r\0\rCD\nEF\0\0\0\rGH\n"), 6,
       {"AB\r\rCD", Bytes("EF\0\rGH")}, "U2:1",
       {"Warning: every line fits the record's 6" + all + "line 1 fits it only so" + read}},
      {"X(2) 9(4) COMP X(2) holding 13 with COB_LS_NULLS: an escaped carriage return", Bytes("EF\0\0\0\rGH\n"), 6,
       {Bytes("EF\0\rGH")}, "U1:1",
       {"Warning: every line fits the record's 6" + all + "line 1 fits it only so" + read}},
      // Joined into exactly one record, each line within it as written: as
      // cobc's defaults may write two records, "AB" and a LOW-VALUE byte
      // before blanks, then "CDE".
      {"lines joined into exactly one record, each within it", Bytes("A\0\nB\0\nC\0\nD\n"), 7,
       {Bytes("A\0"), Bytes("B\0"), Bytes("C\0"), "D"}, "O3:1",
       {"Warning: 4 lines give other records (the first is line 1)" + either}},
      {"two records of cobc's defaults joined into exactly one", Bytes("AB\0\nCDE\n"), 6, {Bytes("AB\0"), "CDE"},
       "O1:1", {"Warning: 2 lines give other records (the first is line 1)" + either}},
      {"an escaped line feed after a line longer than the record", Bytes("CD\0\0\0\n\nEF\n"), 4,
       {Bytes("CD\0\n"), "EF"}, "",
       {"Warning: every line fits the record's 4" + all + "lines 1 to 2 fit it only so, as one record" + read}},
      // Joined into less than the record: each line ending in NULs counted.
      {"lines joined into less than the record", Bytes("A\0\nB\0\nC\0\nD\n"), 10,
       {Bytes("A\0"), Bytes("B\0"), Bytes("C\0"), "D"}, "O3:1",
       {"Warning: 4 lines give other records (the first is line 1)" + either}},
      // Lines that disagree: read line by line, and the advice named where
      // a line shows the escapes.
      // Lines joined that only READ's reading fits refute the escapes.
      {"lines that disagree", Bytes("AB\0\0\0\f\nWX\0\nYZ\nC\0\x01\n"), 4,
       {Bytes("AB\0\f"), Bytes("WX\0"), "YZ", Bytes("C\0\x01")}, "U1:1 N1:4",
       {"Warning: 1 line longer than the record's 4 bytes (line 1) fit it only with each NUL read as escaping the "
        "byte below 0x20 after it (Micro Focus, GnuCOBOL's COB_LS_NULLS): read so. -line-reading=nuls reads every "
        "line so; -line-reading=plain reads the record's first 4 bytes, as GnuCOBOL's READ does.",
        "Warning: 1 line held a NUL before a byte below 0x20 (line 4)" + pairs}},
      // So does a form feed without a NUL inside a line that fits: a
      // value's byte, which such a writer escapes.
      {"a bare form feed inside a line that fits", Bytes("AB\0\0\0\f\nC\fD\0\x01\n"), 5,
       {Bytes("AB\0\f"), Bytes("C\fD\0\x01")}, "U1:1 F1:2 N1:2",
       {"Warning: 1 line longer than the record's 5 bytes (line 1) fit it only with each NUL read as escaping the "
        "byte below 0x20 after it (Micro Focus, GnuCOBOL's COB_LS_NULLS): read so. -line-reading=nuls reads every "
        "line so; -line-reading=plain reads the record's first 5 bytes, as GnuCOBOL's READ does.",
        "Warning: 1 line held form feeds (line 2), read as bytes of the fields, as GnuCOBOL's READ gives them: other "
        "bytes below 0x20 beside them show binary values, not a printed report."}},
      // A report's line and the next page's first, joined at its page mark
      // (ADVANCING writes it bare), that fit the record split there only
      // with escapes: the page mark refutes none, and the line shows them.
      {"a line split at a page mark that fits only with escapes", Bytes("TITLE\nAB\0\tCDEFGHI\fPAGE 2\n"), 10,
       {"TITLE", "AB\tCDEFGHI", "PAGE 2"}, "R1:2",
       {"Warning: 1 line longer than the record's 10 bytes (line 2) fit it only split at their form feeds, as lines "
        "of a printed report: each piece was read as a record. -line-reading=plain reads the record's first 10 "
        "bytes of such a line, as GnuCOBOL's READ does.",
        "Warning: every line fits the record's 10" + all + "line 2 fits it only so" + read}},
      // A line that neither reading fits refutes neither: every other line
      // is read as the file shows (mended: line by line, as the lines
      // joined at their escaped line feeds were).
      {"a line that fits neither way after the proof", Bytes("AB\0\0\0\f\nWXYZQ\nC\0\x01\n"), 4,
       {Bytes("AB\0\f"), "WXYZ", "C\x01"}, "U1:1 C1:2",
       {"Warning: every line fits the record's 4" + allBut +
            "1 line longer than it either way (line 2), and line 1 fits it only so" + read,
        "Warning: 1 line was longer than the record's 4 bytes (line 2): the record holds its first 4 bytes and the "
        "rest of the line was dropped."}},
      {"lines joined within the record in a file that shows escapes, and a line that fits neither way",
       Bytes("A\0\nB\0\nC\0\nD\nEFGHIJKL\0\0\0\f\nWXYZQRSTUVW\n"), 10,
       {"A\nB\nC\nD", Bytes("EFGHIJKL\0\f"), "WXYZQRSTUV"}, "U1:5/2 C1:6/3",
       {"Warning: every line fits the record's 10" + allBut +
            "1 line longer than it either way (line 6), and line 5 fits it only so" + read,
        "Warning: 1 line was longer than the record's 10 bytes (line 6, record 3): the record holds its first 10 bytes "
        "and the rest of the line was dropped."}},
      // Read with escapes, a line longer than the record is shorter than
      // it: a proof too (mended: read so alone, lines that fit as written
      // read as READ reads them).
      {"NUL reading shorter than the record", Bytes("AB\0\0\0\f\nCD\n"), 5, {Bytes("AB\0\f"), "CD"}, "U1:1",
       {"Warning: every line fits the record's 5" + all + "line 1 fits it only so" + read}},
      {"NUL reading shorter than the record, a line that fits as written", Bytes("AB\0\0\0\f\nC\0\x01\n"), 5,
       {Bytes("AB\0\f"), Bytes("C\x01")}, "U1:1", {"Warning: every line fits the record's 5" + all +
                                                    "line 1 fits it only so" + read}},
      {"a NUL before a letter after the proof", Bytes("AB\0\0\0\f\nC\0D\n"), 4, {Bytes("AB\0\f"), Bytes("C\0D")},
       "U1:1",
       {"Warning: 1 line longer than the record's 4 bytes (line 1) fit it only with each NUL read as escaping the "
        "byte below 0x20 after it (Micro Focus, GnuCOBOL's COB_LS_NULLS): read so. -line-reading=nuls reads every "
        "line so; -line-reading=plain reads the record's first 4 bytes, as GnuCOBOL's READ does."}},
      {"lines before the first NUL read alike", Bytes("WXYZ\nAB\0\0\0\f\n"), 4, {"WXYZ", Bytes("AB\0\f")},
       "U1:2", {"Warning: every line fits the record's 4" + all + "line 2 fits it only so" + read}},
      // A line longer than the record either way whose escape stands past
      // the record's end: both readings cut it to the same record, and it
      // is not counted among the lines read otherwise (mended: it was, and
      // -line-reading=nuls named for tables equal to READ's). One whose
      // escape stands inside the record is.
      {"an escape past the record's end", Bytes("0001NAME OF PERSOSLOABC\0\x01" "DEF\n"), 20,
       {"0001NAME OF PERSOSLO"}, "C1:1",
       {"Warning: 1 line was longer than the record's 20 bytes (line 1): the record holds its first 20 bytes and the "
        "rest of the line was dropped."}},
      {"an escape inside the record of a line longer than it either way",
       Bytes("0001NAME OF PERS\0\x01OSLOABC\n"), 20, {Bytes("0001NAME OF PERS\0\x01OS")}, "C1:1",
       {"Warning: 1 line gives other records (line 1)" + either,
        "Warning: 1 line was longer than the record's 20 bytes (line 1): the record holds its first 20 bytes and the "
        "rest of the line was dropped."}},
  };
  TempDir d;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<DrRecordDescr> layout = c.rdd != nullptr ? Layout(d, c.record, c.rdd) : nullptr;
    LinesRead got = ReadLines(d, c.bytes, c.record, c.record, kAuto, layout.get());
    EXPECT_EQ(got.records, c.lines);
    EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.warnings, c.warnings);
  }
}

// A first line with a NUL whose run of lines, joined at their escaped line
// feeds, is longer than the record with escapes however it goes on: only a
// later line of the run longer than the record as READ reads it keeps the
// run from refuting the escapes (then every line is read as READ reads it,
// and the lines the escapes would join are said), up to the run's end past
// the first 64 KB the look reads at once, or the file's end inside the run.
TEST(FileInput, LongRunOfEscapedLineFeeds) {
  constexpr size_t kLines = 23000;  // "A" and a NUL each: 69,000 bytes
  std::string lines;
  for (size_t i = 0; i < kLines; ++i) lines += Bytes("A\0\n");
  const std::vector<std::string> read(kLines, Bytes("A\0"));
  // The lines with `line` (READ's record `record`) before line at + 1.
  const auto with = [&](size_t at, const std::string& line) {
    return lines.substr(0, at * 3) + line + lines.substr(at * 3);
  };
  const auto withRecord = [&](size_t at, const std::string& record) {
    std::vector<std::string> v = read;
    v.insert(v.begin() + std::ptrdiff_t(at), record);
    return v;
  };
  const auto plus = [&](const std::string& record) { return withRecord(kLines, record); };
  const auto said = [](size_t records, size_t cut) {
    return std::vector<std::string>{
        "Warning: " + std::to_string(records) +
            " lines give other records (the first is line 1) with each NUL read as escaping the byte below 0x20 "
            "after it, and the record's values are valid either way: each NUL was read as a byte of its field, as "
            "GnuCOBOL's READ gives it. -line-reading=nuls reads every line so, if the writer put a NUL before every "
            "byte below 0x20: Micro Focus, COB_LS_NULLS.",
        "Warning: 1 line was longer than the record's 4 bytes (line " + std::to_string(cut) +
            "): the record holds its first 4 bytes and the rest of the line was dropped."};
  };
  const std::string cut = "C1:";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> records;
    std::string counts;
    std::vector<std::string> warnings;
  } cases[] = {
      {"the run ends in a short line", lines + "D\n", plus("D"), "", {}},
      {"the run ends in a longer line", lines + "WXYZQ\n", plus("WXYZ"), cut + "23001", said(kLines + 1, 23001)},
      {"a longer line inside the run, past the first block", with(22500, Bytes("WXYZQ\0\n")) + "D\n",
       [&] {
         std::vector<std::string> v = withRecord(22500, "WXYZ");
         v.push_back("D");
         return v;
       }(),
       cut + "22501", said(kLines + 2, 22501)},
      {"a longer line across the first block's end, longer than the record before it",
       with(21843, Bytes("STUVWXYZ\0\n")) + "D\n",
       [&] {
         std::vector<std::string> v = withRecord(21843, "STUV");
         v.push_back("D");
         return v;
       }(),
       cut + "21844", said(kLines + 2, 21844)},
      {"a line of the record's length inside the run", with(22500, Bytes("WXY\0\n")) + "D\n",
       [&] {
         std::vector<std::string> v = withRecord(22500, Bytes("WXY\0"));
         v.push_back("D");
         return v;
       }(),
       "", {}},
      {"the file ends inside the run", lines, read, "", {}},
      {"the file ends in a NUL", lines + Bytes("A\0"), plus(Bytes("A\0")), "", {}},
      {"the file ends in a longer line", lines + "WXYZQ", plus("WXYZ"), cut + "23001", said(kLines + 1, 23001)},
  };
  TempDir d;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinesRead got = ReadLines(d, c.bytes, 4, 4);
    EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    EXPECT_EQ(got.records.size(), c.records.size());
    EXPECT_TRUE(got.records == c.records);
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.warnings, c.warnings);
  }
}

// A file is written by one writer, and its reading is chosen for the whole
// file. Where the bytes allow both READ's reading and the NUL reading, every
// line fits the record both ways and no line shows either, the reading
// under which the record's values (numbers, packed decimals, signs) are
// valid where the other's are not is the writer's: the NUL reading taken
// for every line and said, with -line-reading=plain; READ's taken unsaid.
// A carriage return after a NUL is kept as the byte of a value that cobc's
// defaults write (a COMP 13), as said, as any carriage return inside a line,
// but dropped as READ drops it where only so are the values better
// (mended: dropped wherever the NUL reading was as good). Where the values are valid both ways (text and
// binary values alone), READ's reading is taken and the lines the NUL
// reading reads otherwise are counted, naming -line-reading=nuls for the
// writers it is for; where they are valid neither way, no reading is
// named. Item 1's rows: a line longer than the record that the escapes
// shorten below its length shows them. Each row is the bytes of GnuCOBOL
// 3.1.2 (cobc's defaults, or COB_LS_NULLS=TRUE) for the values and layout
// it names, but Micro Focus's, whose writer puts its NULs where
// COB_LS_NULLS does. Mended: each file was read as READ reads it without a
// word of the escapes (AB/0 and a record of 8224 for AB/10/CD; the "mf"
// row's number not available and its text shifted; lines split at the
// escaped line feed of a text), but COB_LS_NULLS's COMP 13 row, whose
// carriage return was kept and said to be dropped by -line-reading=plain;
// the TAB of a COMP 265 beside its byte 01 was said to be read as blanks
// to the next stop with -line-reading=report.
TEST(FileInput, RecordLayoutDecidesWhereTheBytesAllowBothReadings) {
  const std::string kept =
      "Warning: 1 line held a carriage return inside the text (line 1), kept as a byte of its field; GnuCOBOL's READ "
      "drops it and moves the fields after it left by one byte, as -line-reading=plain does.";
  const std::string either =
      " with each NUL read as escaping the byte below 0x20 after it, and the record's values are valid either way: "
      "each NUL was read as a byte of its field, as GnuCOBOL's READ gives it. -line-reading=nuls reads every line "
      "so, if the writer put a NUL before every byte below 0x20: Micro Focus, COB_LS_NULLS.";
  auto byLayout = [](int record, const char* invalid) {
    return "Warning: every line fits the record's " + std::to_string(record) +
           " bytes both as GnuCOBOL's READ reads it and with each NUL read as escaping the byte below 0x20 after it, "
           "as Micro Focus and GnuCOBOL's COB_LS_NULLS write them, and only so are the record's values valid (as "
           "READ reads them, " + invalid + "): every line was read so, a line feed or carriage return after such a "
           "NUL as a byte of its value. -line-reading=plain reads the file as GnuCOBOL's READ does.";
  };
  auto shown = [](int record, const char* lines) {
    return "Warning: every line fits the record's " + std::to_string(record) +
           " bytes with each NUL read as escaping the byte below 0x20 after it, as Micro Focus and GnuCOBOL's "
           "COB_LS_NULLS write them, and " + lines + ": every line was read so, a line feed or carriage return after "
           "such a NUL as a byte of its value. -line-reading=plain reads the file as GnuCOBOL's READ does.";
  };
  const char* mf = "DATA 1 05 K X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
                   "DATA 1 05 N N D @ @ @ 4 0 3 9(3)\nDATA 1 05 T X @ @ @ @ 7 0 10 X(10)\n";
  const char* number = "DATA 1 05 K X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
                       "DATA 1 05 N N D @ @ @ 4 0 3 9(3)\n";
  const char* comp2 = "DATA 1 05 A X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
                      "DATA 1 05 B X @ @ @ @ 4 0 2 X(2)\n";
  const char* split = "DATA 1 05 A N D @ @ @ 0 0 2 9(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
                      "DATA 1 05 X X @ @ @ @ 4 0 1 X\nDATA 1 05 B N D @ @ @ 5 0 2 9(2)\n";
  const char* comp4 = "DATA 1 05 A X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
                      "DATA 1 05 B X @ @ @ @ 4 0 4 X(4)\n";
  const char* packed = "DATA 1 05 P N COMP-3 T @ @ 0 0 2 S9(3)\nDATA 1 05 T X @ @ @ @ 2 0 6 X(6)\n";
  const char* ctl = "DATA 1 05 V X @ @ @ @ 0 0 6 X(6)\nDATA 1 05 K N D @ @ @ 6 0 2 9(2)\n"
                    "DATA 1 05 W X @ @ @ @ 8 0 6 X(6)\n";
  const char* lftext = "DATA 1 05 K X @ @ @ @ 0 0 4 X(4)\nDATA 1 05 T X @ @ @ @ 4 0 6 X(6)\n"
                       "DATA 1 05 N N D @ @ @ 10 0 4 9(4)\n";
  const char* odo = "DATA 1 05 A N C T @ @ 0 0 4 S9(9)\nDATA 1 05 CNT N DM @ @ @ 4 0 1 9\n"
                    "DATA 1 05 B N DM L @ @ 5 0 2 S99\nDATA 1 05 S_1 N DM @ @ @ 7 0 3 999\n"
                    "DATA 1 05 S_2 N DM @ @ @ 10 0 3 999\nDATA 1 05 S_3 N DM @ @ @ 13 0 3 999\n";
  const struct {
    const char* what;
    std::string bytes;
    int32_t record;
    const char* rdd;
    std::vector<std::string> lines;
    const char* counts;
    std::vector<std::string> warnings;
  } cases[] = {
      // AB/5/123/HELLO: the number after the COMP is no number as READ
      // reads it, nor after the shift of a NUL reading of cobc's bytes.
      {"mf, X(2) 9(4) COMP 9(3) X(10), Micro Focus", Bytes("AB\0\0\0\x05" "123HELLO\n"), 17, mf,
       {Bytes("AB\0\x05" "123HELLO")}, "", {byLayout(17, "1 value is not, the first in line 1")}},
      {"mf, cobc's defaults", Bytes("AB\0\x05" "123HELLO\n"), 17, mf, {Bytes("AB\0\x05" "123HELLO")}, "N1:1", {}},
      // S9(3) COMP-3 10 and AB: 00 01 is no packed number.
      {"S9(3) COMP-3 X(6), COB_LS_NULLS", Bytes("\0\x01\0\x0C" "AB\n"), 8, packed, {"\x01\x0C" "AB"}, "",
       {byLayout(8, "1 value is not, the first in line 1")}},
      // AB/13/123: the number is one only with the carriage return kept.
      {"X(2) 9(4) COMP 9(3) holding 13, cobc's defaults", Bytes("AB\0\r123\n"), 7, number, {Bytes("AB\0\r123")},
       "N1:1 X1:1",
       {"Warning: 1 line held a carriage return inside the text (line 1), kept as a byte of its field; GnuCOBOL's "
        "READ drops it and moves the fields after it left by one byte, as -line-reading=plain does."}},
      // AB/10/123: the line feed of the COMP splits the record as READ reads
      // it, its second line "123" a COMP of 12594, past the PICTURE's 9999,
      // and the NUL reading shifts the number ("23 "); 12/10/Z/34: the
      // record split puts Z3 in a number, and the NUL reading 4 and a blank;
      // only as written, the line feed a byte of the COMP, are their values
      // valid (mended: read as READ splits them; the second said to be read
      // as READ reads it, while it was read as written).
      {"X(2) 9(4) COMP 9(3) holding 10, cobc's defaults", Bytes("AB\0\n123\n"), 7, number, {Bytes("AB\0\n123")},
       "N1:1", {JoinedRecords(1, "(line 1)")}},
      {"9(2) 9(4) COMP X 9(2) holding 10, cobc's defaults", Bytes("12\0\nZ34\n"), 7, split, {Bytes("12\0\nZ34")},
       "N1:1", {JoinedRecords(1, "(line 1)")}},
      // The three files of earlier rounds: AB/10/CD with COB_LS_NULLS; a
      // text with NUL CR inside a field (A<CR>B/3/C<TAB>D); AAAA/B<LF>CDE/1.
      {"X(2) 9(4) COMP X(2) holding 10, COB_LS_NULLS", Bytes("AB\0\0\0\nCD\n"), 6, comp2,
       {Bytes("AB\0\0\0"), "CD"}, "O1:1", {"Warning: 2 lines give other records (the first is line 1)" + either}},
      {"X(6) 9(2) X(6) with a carriage return and a TAB, COB_LS_NULLS", Bytes("A\0\rB   03C\0\tD\n"), 14, ctl,
       {Bytes("A\0B   03C\0\tD")}, "N1:1", {"Warning: 1 line gives other records (line 1)" + either}},
      {"X(4) X(6) 9(4) with a line feed in the text, COB_LS_NULLS", Bytes("AAAAB\0\nCDE 0001\n"), 14, lftext,
       {Bytes("AAAAB\0"), "CDE 0001"}, "O1:1", {"Warning: 2 lines give other records (the first is line 1)" + either}},
      // AB/13/G and CD/12/H: the carriage return counted with the lines
      // read otherwise, read as READ reads it.
      {"X(2) 9(4) COMP X(4) holding 13 and 12, COB_LS_NULLS", Bytes("AB\0\0\0\rG\nCD\0\0\0\fH\n"), 8, comp4,
       {Bytes("AB\0\0\0\rG"), Bytes("CD\0\0\0\fH")}, "N2:1 X1:1",
       {"Warning: 2 lines give other records (the first is line 1)" + either, kept}},
      {"X(2) 9(4) COMP X(4) holding 13 and 12, cobc's defaults", Bytes("AB\0\rG\nCD\0\fH\n"), 8, comp4,
       {Bytes("AB\0\rG"), Bytes("CD\0\fH")}, "N2:1 X1:1",
       {"Warning: 2 lines give other records (the first is line 1)" + either, kept}},
      // Item 1: AB/1/W and CD/10/V after a LOW-VALUES X(2), 11 bytes for a
      // record of 10 that read with escapes is 7; AB/5/CDEF, EF/7/GH<LF>
      // and IJ/12/KL of X(2) 9(9) COMP X(6), 14 bytes for 12, 10 so.
      {"X(2) X(2) 9(4) COMP X(4), COB_LS_NULLS", Bytes("AB\0\0\0\0\0\0\0\x01W\nCD\0\0\0\0\0\0\0\nV\n"), 10, nullptr,
       {Bytes("AB\0\0\0\x01W"), Bytes("CD\0\0\0\nV")}, "U1:1", {shown(10, "line 1 fits it only so")}},
      {"X(2) 9(9) COMP X(6), COB_LS_NULLS",
       Bytes("AB\0\0\0\0\0\0\0\x05" "CDEF\nEF\0\0\0\0\0\0\0\x07GH\0\n\nIJ\0\0\0\0\0\0\0\x0CKL\n"), 12, nullptr,
       {Bytes("AB\0\0\0\x05" "CDEF"), Bytes("EF\0\0\0\x07GH\n"), Bytes("IJ\0\0\0\x0CKL")}, "U1:1",
       {shown(12, "line 1 fits it only so")}},
      // cobc's defaults, S9(9) COMP 2570 (00 00 0A 0A), a count 9, S99 and
      // three 999 slots (OCCURS 1 TO 3 DEPENDING ON the count): READ splits
      // each record at its line feeds, and the short lines' blank count is
      // 0. Their slots past it hold no value of theirs, and leave the value
      // the third line holds in them to weigh. The first line of each
      // record ends inside the COMP, which READ's blanks fill: read as
      // written, each record's lines joined (mended: read as READ splits
      // them, and before that the empty line joined with the next, \n3457
      // a COMP, a record that neither writer wrote).
      {"S9(9) COMP 9 S99 and 999 slots, cobc's defaults",
       Bytes("\0\0\n\n345746357286\n\0\0\n\n266538215\n\0\n\0\n354734631044\n"), 16, odo,
       {Bytes("\0\0\n\n345746357286"), Bytes("\0\0\n\n266538215"), Bytes("\0\n\0\n354734631044")}, "N3:1",
       {JoinedRecords(6, "(the first is line 1)")}},
      // Item 7: a TAB beside other bytes below 0x20 is a binary value's
      // byte (COMP 265 is 01 09).
      {"X(2) 9(4) COMP X(2) holding 265, cobc's defaults", "AB\x01\tCD\n", 6, comp2, {"AB\x01\tCD"}, "T1:1",
       {"Warning: 1 line held TABs (line 1), read as bytes of the fields, as GnuCOBOL's READ gives them: other bytes "
        "below 0x20 beside them show binary values, not an editor's blanks."}},
  };
  TempDir d;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<DrRecordDescr> layout = c.rdd != nullptr ? Layout(d, c.record, c.rdd) : nullptr;
    LinesRead got = ReadLines(d, c.bytes, c.record, c.record, kAuto, layout.get());
    EXPECT_EQ(got.records, c.lines);
    EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.warnings, c.warnings);
  }
}

// The counts and texts of the warnings say what the reading did: a last
// line of page marks alone that no line feed ends gives no record, and a
// carriage return dropped past the first 64 KiB of a long line is one
// dropped. Mended: "each piece was read as a record" of a file of form feeds
// that gave none; the carriage return past 64 KiB went uncounted.
TEST(FileInput, WarningsSayWhatTheReadingDid) {
  TempDir d;
  LinesRead marks = ReadLines(d, std::string(9, '\f'), 8, 8);
  EXPECT_TRUE(marks.records.empty());
  EXPECT_EQ(marks.warnings, std::vector<std::string>{
                                "Warning: the last line (line 1) holds only form feeds (and carriage returns), more "
                                "than the record's 8 bytes, and no line feed ends it: read as page marks of a printed "
                                "report, it gave no record."});
  LinesRead ended = ReadLines(d, "AB\n" + std::string(100000, '\f'), 8, 8);
  EXPECT_EQ(ended.records, std::vector<std::string>{"AB"});
  EXPECT_EQ(ended.counts, "R1:2");
  EXPECT_EQ(ended.warnings.size(), 1u);
  LinesRead cr = ReadLines(d, std::string(70000, 'A') + "\rB\nC\n", 10, 10);
  EXPECT_EQ(cr.records, (std::vector<std::string>{"AAAAAAAAAA", "C"}));
  EXPECT_EQ(cr.counts, "D1:1 C1:1");
}

// A file with no line feed that holds more than a record is no file of
// lines: refused, with the hint its bytes give (a size of whole records,
// lines ended by a carriage return alone). One record's worth reads as one.
// Mended: lines that a carriage return ends, which fit the record joined
// (NAME1<CR>NAME2<CR>, X(10)), read as one record NAME1NAME2 unsaid.
TEST(FileInput, LineRecordsOfAFileWithoutLineFeeds) {
  TempDir d;
  const std::string returns = " It holds carriage returns: lines that end in a carriage return alone are read with "
                              "-line-reading=report.";
  const struct {
    std::string bytes;
    int32_t record;
    DrLineMode mode;
    std::vector<std::string> lines;
    std::string error;
  } cases[] = {
      {"AB", 4, kAuto, {"AB"}, ""},
      {"ABCD\r", 4, kAuto, {"ABCD"}, ""},
      {"ABCDEFGH\n", 4, kAuto, {"ABCD"}, ""},
      {"ABCDEFGHIJ", 4, kAuto, {}, "The line-sequential file holds no line feed and its 10 bytes are more than one "
                                    "record of 4: it is not read as one record."},
      {"ABCDEFGH", 4, kAuto, {}, "The line-sequential file holds no line feed and its 8 bytes are more than one "
                                  "record of 4: it is not read as one record. Its size is a whole number of 4-byte "
                                  "records: a file of records without line ends is described with ORGANIZATION "
                                  "SEQUENTIAL (Layscan -organization=seq)."},
      {"AB\rCD\rEF\r", 4, kPlain, {}, "The line-sequential file holds no line feed and its 9 bytes are more than one "
                                       "record of 4: it is not read as one record." + returns},
      {"AB\rCD\rEF\r", 4, kAuto, {}, "The line-sequential file holds no line feed and its 9 bytes are more than one "
                                      "record of 4: it is not read as one record." + returns},
      {"AB\rCD\rEF\r", 4, kReport, {"AB", "CD", "EF"}, ""},
      {"NAME1\rNAME2\r", 10, kAuto, {}, "The line-sequential file holds no line feed and its 12 bytes are more than "
                                        "one record of 10: it is not read as one record." + returns},
      {"NAME1\rNAME2\r", 10, kPlain, {"NAME1NAME2"}, ""},
      {"NAME1\rNAME2\r", 10, kReport, {"NAME1", "NAME2"}, ""},
      {"AAA\rBBB\r", 10, kAuto, {"AAA\rBBB"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    LinesRead got = ReadLines(d, c.bytes, c.record, c.record, c.mode);
    EXPECT_EQ(got.records, c.lines);
    if (c.error.empty()) {
      EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
    } else {
      EXPECT_EQ(got.status, DR_CORRUPT);
      EXPECT_EQ(got.error, c.error);
    }
  }
}

// Lines of form feeds alone, or of form feeds and carriage returns (RM/COBOL
// writes an empty report page as CR FF), in every reading, for records of
// 1, 8 and 80 bytes: the plain reading gives what GnuCOBOL 3.1.2's READ
// gave for the same bytes; by default a line longer than the record is a
// report's page marks, a blank record where a line feed ends it, none at
// the file's end; a report reads it so too. The line after it keeps its
// place. Mended: by default such a line, longer than the record, split
// into no piece and was read from an empty list of pieces (SIGSEGV).
TEST(FileInput, LinesOfPageMarksAlone) {
  TempDir d;
  const std::string ff9(9, '\f'), ff8(8, '\f'), ff5(5, '\f');
  const std::string ffcr = "\f\r\f\r\f\r\f\r\f\r", crff = "\r\f\r\f\r\f\r\f\r\f";
  const char* refused = "refused";
  const struct {
    std::string bytes;
    DrLineMode mode;
    int32_t record;
    std::vector<std::string> lines;
    const char* counts;  // or `refused`: no line feed and more than a record
  } cases[] = {
      {ff9 + "\nAB\n", kPlain, 1, {"\f", "A"}, "C2:1"},
      {ff9 + "\nAB\n", kPlain, 8, {ff8, "AB"}, "C1:1"},
      {ff9 + "\nAB\n", kPlain, 80, {ff9, "AB"}, ""},
      {ff9, kPlain, 1, {}, refused},
      {ff9, kPlain, 8, {}, refused},
      {ff9, kPlain, 80, {ff9}, ""},
      {ffcr + "\nAB\n", kPlain, 1, {"\f", "A"}, "C2:1"},
      {ffcr + "\nAB\n", kPlain, 8, {ff5, "AB"}, ""},
      {ffcr + "\nAB\n", kPlain, 80, {ff5, "AB"}, ""},
      {crff, kPlain, 1, {}, refused},
      {crff, kPlain, 8, {ff5}, ""},
      {crff, kPlain, 80, {ff5}, ""},
      {ff9 + "\nAB\n", kAuto, 1, {"", "A"}, "R1:1 C1:2"},
      {ff9 + "\nAB\n", kAuto, 8, {"", "AB"}, "R1:1"},
      {ff9 + "\nAB\n", kAuto, 80, {ff9, "AB"}, "F1:1"},
      {ff9, kAuto, 1, {}, "R1:1"},
      {ff9, kAuto, 8, {}, "R1:1"},
      {ff9, kAuto, 80, {ff9}, "F1:1"},
      {ffcr + "\nAB\n", kAuto, 1, {"", "A"}, "R1:1 C1:2"},
      {ffcr + "\nAB\n", kAuto, 8, {ff5, "AB"}, "F1:1 D1:1"},
      {ffcr + "\nAB\n", kAuto, 80, {"\f\r\f\r\f\r\f\r\f", "AB"}, "F1:1 X1:1"},
      {crff, kAuto, 1, {}, "R1:1"},
      {crff, kAuto, 8, {}, refused},
      {crff, kAuto, 80, {crff}, "F1:1 X1:1"},
      {ff9 + "\nAB\n", kNuls, 1, {"\f", "A"}, "C2:1"},
      {ff9 + "\nAB\n", kNuls, 8, {ff8, "AB"}, "C1:1"},
      {ff9 + "\nAB\n", kNuls, 80, {ff9, "AB"}, ""},
      {ff9, kNuls, 1, {}, refused},
      {ff9, kNuls, 8, {}, refused},
      {ff9, kNuls, 80, {ff9}, ""},
      {ffcr + "\nAB\n", kNuls, 1, {"\f", "A"}, "C2:1"},
      {ffcr + "\nAB\n", kNuls, 8, {ff5, "AB"}, ""},
      {ffcr + "\nAB\n", kNuls, 80, {ff5, "AB"}, ""},
      {crff, kNuls, 1, {}, refused},
      {crff, kNuls, 8, {ff5}, ""},
      {crff, kNuls, 80, {ff5}, ""},
      {ff9 + "\nAB\n", kReport, 1, {"", "A"}, "C1:2"},
      {ff9 + "\nAB\n", kReport, 8, {"", "AB"}, ""},
      {ff9 + "\nAB\n", kReport, 80, {"", "AB"}, ""},
      {ff9, kReport, 1, {}, ""},
      {ff9, kReport, 8, {}, ""},
      {ff9, kReport, 80, {}, ""},
      {ffcr + "\nAB\n", kReport, 1, {"", "A"}, "C1:2"},
      {ffcr + "\nAB\n", kReport, 8, {"", "AB"}, ""},
      {ffcr + "\nAB\n", kReport, 80, {"", "AB"}, ""},
      {crff, kReport, 1, {}, ""},
      {crff, kReport, 8, {}, ""},
      {crff, kReport, 80, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << ", record " << c.record << ", "
                                      << (c.bytes.find('\n') == std::string::npos ? "no " : "")
                                      << "line feed, " << (c.bytes.find('\r') == std::string::npos ? "FF" : "FF/CR"));
    LinesRead got = ReadLines(d, c.bytes, c.record, c.record, c.mode);
    EXPECT_EQ(got.records, c.lines);
    if (c.counts == refused) {
      EXPECT_EQ(got.status, DR_CORRUPT);
      EXPECT_EQ(got.error.rfind("The line-sequential file holds no line feed", 0), 0u) << got.error;
    } else {
      EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
      EXPECT_EQ(got.counts, c.counts);
    }
  }
}

// Runs of 100,000 bytes without a line feed, longer than any line the
// reading holds at once, in every reading: a report's lines (ended by a
// carriage return or a form feed) and a line split at its page marks are
// read in parts, every record of them; a line too long for any reading
// gives the record's bytes and the warning, or is refused where no line
// feed ends it. Mended: -line-reading=report kept the records of the first
// 64 KiB only (6,554 of 10,000), unsaid; 100,000 carriage returns before
// ABC read as one blank record, where GnuCOBOL's READ gives ABC.
TEST(FileInput, LongRunsWithoutLineFeeds) {
  TempDir d;
  auto items = [](char end) {
    std::string bytes;
    char item[16];
    for (int i = 0; i < 10000; ++i) {
      std::snprintf(item, sizeof item, "ITEM%05d%c", i, end);
      bytes += item;
    }
    return bytes;
  };
  std::vector<std::string> all;
  for (int i = 0; i < 10000; ++i) all.push_back("ITEM" + std::string(5 - std::to_string(i).size(), '0') + std::to_string(i));
  const std::string crs(100000, '\r'), as(100000, 'A');
  const char* refused = "refused";
  const struct {
    const char* what;
    std::string bytes;
    DrLineMode mode;
    std::vector<std::string> lines;
    const char* counts;
  } cases[] = {
      {"items after carriage returns", items('\r'), kReport, all, ""},
      {"items after carriage returns", items('\r'), kAuto, {}, refused},
      {"items after carriage returns", items('\r'), kPlain, {}, refused},
      {"items after carriage returns", items('\r'), kNuls, {}, refused},
      {"items after form feeds", items('\f'), kReport, all, ""},
      {"items after form feeds", items('\f'), kAuto, all, "R1:1"},
      {"items after form feeds", items('\f'), kPlain, {}, refused},
      {"items after form feeds", items('\f'), kNuls, {}, refused},
      {"items after form feeds and carriage returns", items('\f') + "\r\r\n", kAuto, all, "R1:1"},
      {"items after form feeds, a line feed", "AB\n" + items('\f') + "\n", kAuto,
       [&] {
         std::vector<std::string> v{"AB"};
         v.insert(v.end(), all.begin(), all.end());
         return v;
       }(),
       "R1:2"},
      {"items after form feeds, a line feed", items('\f') + "\n", kPlain, {"ITEM00000\f"}, "C1:1"},
      {"items after form feeds, a line feed", items('\f') + "\n", kNuls, {"ITEM00000\f"}, "C1:1"},
      {"carriage returns before text", crs + "ABC\n", kAuto, {"ABC"}, "D1:1"},
      {"carriage returns before text", crs + "ABC\n", kPlain, {"ABC"}, ""},
      {"carriage returns before text", crs + "ABC\n", kNuls, {"ABC"}, ""},
      {"carriage returns before text", crs + "ABC\n", kReport, {"ABC"}, ""},
      {"carriage returns after the last line feed", "AB\n" + crs, kAuto, {"AB"}, ""},
      {"carriage returns after the last line feed", "AB\n" + crs, kPlain, {"AB"}, ""},
      {"carriage returns after the last line feed", "AB\n" + crs, kNuls, {"AB"}, ""},
      {"carriage returns after the last line feed", "AB\n" + crs, kReport, {"AB"}, ""},
      {"text alone", as, kAuto, {}, refused},
      {"text alone", as, kPlain, {}, refused},
      {"text alone", as, kNuls, {}, refused},
      {"text alone", as, kReport, {}, refused},
      {"text and a line feed", as + "\nB\n", kAuto, {"AAAAAAAAAA", "B"}, "C1:1"},
      {"text and a line feed", as + "\nB\n", kReport, {"AAAAAAAAAA", "B"}, "C1:1"},
      {"a report line longer than the bound", "X\r" + as + "\rY\r", kReport, {"X", "AAAAAAAAAA", "Y"}, "C1:1/2"},
      {"a report line of blanks longer than the bound", "X\r" + std::string(100000, ' ') + "\rY\r", kReport,
       {"X", "", "Y"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.what << ", mode " << int(c.mode));
    LinesRead got = ReadLines(d, c.bytes, 10, 10, c.mode);
    EXPECT_EQ(got.records.size(), c.lines.size());
    EXPECT_TRUE(got.records == c.lines) << (got.records.empty() ? "" : got.records.front()) << " .. "
                                        << (got.records.empty() ? "" : got.records.back());
    if (c.counts == refused) {
      EXPECT_EQ(got.status, DR_CORRUPT);
      EXPECT_EQ(got.error.rfind("The line-sequential file holds no line feed", 0), 0u) << got.error;
    } else {
      EXPECT_EQ(got.status, DR_END_OF_FILE) << got.error;
      EXPECT_EQ(got.counts, c.counts);
    }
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

// The warning on how a line-sequential file was read: each kind once per
// file, however often it is read, naming the first line (and its record
// where they differ) and the option that reads it the other way; none
// without them. The NUL reading is named only for a file whose bytes allow
// it, with its condition (mended: named for every cobc file with a small
// COMP value, where following it turned 13 into 3360).
TEST(FileInput, LineReadingWarning) {
  DrFileDescr fd;
  DrLineReading reading;
  DrWarnOfLineReading(reading, fd);
  EXPECT_EQ(fd.Warnings.First(), nullptr);
  reading.RecordBytes = 18;
  reading.AsReport.Add(4, 4);
  DrWarnOfLineReading(reading, fd);
  DrWarnOfLineReading(reading, fd);
  reading.AsReport.Add(6, 7);
  reading.AsNuls.Add(2, 3);
  reading.PageMarks.Add(5, 5);
  reading.FormFeeds.Add(8, 9);
  reading.NulPairs.Add(9, 10);
  reading.Tabs.Add(1, 1);
  reading.Widened.Add(3, 3);
  reading.CarriageReturns.Add(7, 8);
  reading.DroppedReturns.Add(10, 11);
  reading.EscapedEnds.Add(11, 12);
  reading.Cut.Add(3, 4);
  reading.EndMarkLine = 12;
  reading.ByteOrderMark = true;
  DrFileDescr plain;
  reading.NulEscapes = 0;
  DrWarnOfLineReading(reading, plain);
  for (const VStringListElt* e = plain.Warnings.First(); e != nullptr; e = e->next)
    EXPECT_EQ(std::string(e->text.CStr()).find("if the writer put a NUL"), std::string::npos) << e->text.CStr();
  reading.NulEscapes = 1;
  DrWarnOfLineReading(reading, fd);
  std::vector<std::string> got;
  for (const VStringListElt* e = fd.Warnings.First(); e != nullptr; e = e->next) got.push_back(e->text.CStr());
  const std::string report =
      " fit it only split at their form feeds, as lines of a printed report: each piece was read as a record. "
      "-line-reading=plain reads the record's first 18 bytes of such a line, as GnuCOBOL's READ does.";
  const std::vector<std::string> want = {
      "Warning: 1 line longer than the record's 18 bytes (line 4)" + report,
      "Note: the data file begins with a UTF-8 byte-order mark, which was skipped.",
      "Warning: 2 lines longer than the record's 18 bytes (the first is line 4)" + report,
      "Warning: 1 line longer than the record's 18 bytes (line 2, record 3) fit it only with each NUL read as "
      "escaping the byte below 0x20 after it (Micro Focus, GnuCOBOL's COB_LS_NULLS): read so. "
      "-line-reading=nuls reads every line so; -line-reading=plain reads the record's first 18 bytes, as "
      "GnuCOBOL's READ does.",
      "Warning: 1 line began or ended with a form feed that was read as a page mark and dropped (line 5), as a "
      "longer line shows the file to be a printed report. -line-reading=plain keeps it as a byte of the field.",
      "Warning: 1 line held form feeds (line 8, record 9), read as bytes of the fields, as GnuCOBOL's READ gives "
      "them; a printed report is read with -line-reading=report, which reads them as page marks.",
      "Warning: 1 line held a NUL before a byte below 0x20 (line 9, record 10), read as written, as GnuCOBOL's "
      "READ gives them; the file is read with -line-reading=nuls if the writer put a NUL before every byte below "
      "0x20: Micro Focus, COB_LS_NULLS.",
      "Warning: 1 line ended in an odd number of NULs (line 11, record 12), read as GnuCOBOL's READ gives them: "
      "the line feed after them ends the record. -line-reading=nuls reads that line feed as a byte of the value "
      "and the next line as the rest of the record, if the writer put a NUL before every byte below 0x20: Micro "
      "Focus, COB_LS_NULLS.",
      "Warning: 1 line held TABs (line 1), read as bytes of the fields, as GnuCOBOL's READ gives them; "
      "-line-reading=report reads each TAB as blanks up to the next stop of 8 columns.",
      "Warning: 1 line held TABs (line 3); each TAB was read as blanks up to the next stop of 8 columns, which "
      "moves the fields after it.",
      "Warning: 1 line held a carriage return inside the text (line 7, record 8), kept as a byte of its field; "
      "GnuCOBOL's READ drops it and moves the fields after it left by one byte, as -line-reading=plain does.",
      "Warning: 1 line held carriage returns inside the text (line 10, record 11), dropped as GnuCOBOL's READ "
      "drops them, as the line is longer than the record with them: the bytes after each moved left by one. "
      "-line-reading=report reads each carriage return as the end of a line.",
      "Warning: 1 line was longer than the record's 18 bytes (line 3, record 4): the record holds its first 18 "
      "bytes and the rest of the line was dropped.",
      "Warning: the last line (line 12) holds only the byte 0x1A, the end-of-file mark of DOS and Windows, read "
      "as a record as GnuCOBOL's READ does; -line-reading=report drops it."};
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
    EXPECT_EQ(std::string(err.CStr()),
              std::string("Error: the data file holds no records of 100 bytes: ") + c.holds +
                  ", as GnuCOBOL writes sequential files of records of varying length. Such files are not read. To "
                  "convert one, drop the words first: examples/VARFIX.cbl (its 48s changed to 100) READs each "
                  "record and WRITEs it, filled with spaces, into a file of records of 100 bytes, which this "
                  "descriptor reads when its DATAFILE line names that file (README.md, \"What this build does not "
                  "do yet\").");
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
                          "varying length. Such files are not read. To convert one, drop the words first: "
                          "examples/VARFIX.cbl (its 48s changed to 88) READs each record and WRITEs it, filled with "
                          "spaces, into a file of records of 88 bytes, which the record's copybook at that length "
                          "describes (README.md, \"What this build does not do yet\").";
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

// A file that ends inside a record and whose line feeds end lines no longer
// than the record (a line-sequential file, a text download of fixed-length
// records) is sent to the line-sequential reading instead of the storage
// mode; bytes that text does not hold, or a line longer than the record,
// keep the record lengths and the storage mode. A 0x1A inside a line was
// such a byte; it is a value's, as GnuCOBOL's READ gives it back.
TEST(FileInput, IncompleteRecordOfShortLinesIsSentToTheLineReading) {
  TempDir d;
  const std::string lines =
      " Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and FILEFORMAT SEQ in the FDD, "
      "or described from a copybook of its record with 'Layscan -organization=lseq'.";
  const std::string stor =
      " A record length other than the program's often comes of the sizes of binary items: check the storage mode "
      "the descriptor was written with (Layscan -lo-stor-mode).";
  auto shaped = [&lines](int size, const char* shape) {
    return "The file's " + std::to_string(size) + " bytes are no whole number of records of 10 bytes: line feeds end "
           "them in " + shape + ", none longer than the record, as in a line-sequential file or a text download of "
           "fixed-length records (each line's trailing blanks dropped)." + lines;
  };
  const struct {
    const char* name;
    std::string bytes;
    std::string said;
  } cases[] = {
      {"lines of LF", "ABC\nDEFGHIJKLM\nX\n", shaped(17, "3 lines of 1 to 10 bytes")},
      {"CR LF, the CR no byte of the line", "ABCDEFGHIJ\r\nKL\t\r\n", shaped(17, "2 lines of 3 to 10 bytes")},
      {"a last line without a line feed", "ABCDEFGHIJ\nKLMNOPQRST\nUV", shaped(24, "3 lines of 2 to 10 bytes")},
      {"one line", "ABCDEFGHIJ\nKLMNOPQRS\n", shaped(21, "2 lines of 9 to 10 bytes")},
      {"an empty line", "ABCDEFGHIJ\n\nKLMNOPQRS\n", shaped(22, "3 lines of 0 to 10 bytes")},
      {"a DOS end-of-file mark after the last line feed", "ABCDEFGHIJ\r\nKLM\r\n\x1A",
       shaped(18, "2 lines of 3 to 10 bytes")},
      {"0x1A inside a line, a value's byte as GnuCOBOL's READ reads it", "ABCDEFGHIJ\nK\x1AM\n",
       shaped(15, "2 lines of 3 to 10 bytes")},
      {"a line longer than the record", "ABCDEFGHIJK\nLM\n",
       "The file's 15 bytes are no whole number of records of 10 bytes; records of 5 or 15 bytes would divide them." +
           stor},
      {"a line of 10 bytes and a CR", "ABCDEFGHIJ\rK\nLMNO\n",
       "The file's 18 bytes are no whole number of records of 10 bytes; records of 6, 9 or 18 bytes would divide "
       "them." + stor},
      {"a NUL, as a binary item holds", std::string("ABC\nDE\0GHIJ\nKLM\n", 16),
       "The file's 16 bytes are no whole number of records of 10 bytes; records of 8 or 16 bytes would divide "
       "them." + stor},
      {"a COMP-3 sign byte of 0x1C", "ABC\nDE\x1CGHIJ\nKLM\n",
       "The file's 16 bytes are no whole number of records of 10 bytes; records of 8 or 16 bytes would divide "
       "them." + stor},
      {"no line feed", "ABCDEFGHIJKLMNOPQ",
       "The file's 17 bytes are no whole number of records of 10 bytes; records of 17 bytes would divide them." +
           stor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FILE* f = std::fopen(d.Write("text.dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    VString err;
    const int64_t last = int64_t(c.bytes.size()) / 10 * 10;
    EXPECT_EQ(DrIncompleteFixedRecord(f, last, 10, err), DR_CORRUPT);
    EXPECT_EQ(std::ftell(f), 0);  // the stream is not moved
    std::fclose(f);
    const std::string got = err.CStr();
    const size_t line = got.find('\n');
    ASSERT_NE(line, std::string::npos) << got;
    EXPECT_EQ(got.substr(line + 1), c.said);
  }
}

// Mended: a file of such lines whose size is a whole number of records
// ended as cleanly as a file of records. At its end it is sent to the
// line-sequential reading wherever a line feed stands inside a record;
// line feeds that all end records (a byte of each record), bytes that text
// does not hold or a line longer than the record end it as before.
TEST(FileInput, WholeRecordsOfShortLinesAreSentToTheLineReading) {
  TempDir d;
  auto shaped = [](const char* shape) {
    return "Error while reading: the data file's 20 bytes are 2 records of 10 bytes, but line feeds end them in " +
           std::string(shape) +
           ", none longer than the record and not each at a record's end, as in a line-sequential file or a text "
           "download of fixed-length records (each line's trailing blanks dropped). Its records were read as slices "
           "of those lines. Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and "
           "FILEFORMAT SEQ in the FDD, or described from a copybook of its record with 'Layscan "
           "-organization=lseq'.";
  };
  const std::string kept = "End of file reached.";
  const struct {
    const char* name;
    std::string bytes;
    std::string said;  // the end's message: the reader's own where the end is clean
  } cases[] = {
      {"lines of LF", "ABC\nDEFGH\nXYZABCDEF\n", shaped("3 lines of 3 to 9 bytes")},
      {"CR LF, one inside a record", "ABCDEF\r\nGHIJKLMNOP\r\n", shaped("2 lines of 6 to 10 bytes")},
      {"a last line without a line feed", "ABCDEFGHI\nJKL\nMNOPQR", shaped("3 lines of 3 to 9 bytes")},
      {"a DOS end-of-file mark after the last line feed", "ABCDEF\r\nDEFGHIJKL\r\n\x1A",
       shaped("2 lines of 6 to 9 bytes")},
      {"an empty line after a record's end", "ABCDEFGHI\n\nBCDEFGHI\n", shaped("3 lines of 0 to 9 bytes")},
      {"every line feed at a record's end", "ABCDEFGHI\nJKLMNOPQR\n", kept},
      {"every CR LF at a record's end", "ABCDEFGH\r\nIJKLMNOP\r\n", kept},
      {"a NUL, as a binary item holds", std::string("ABC\nDE\0GH\nIJKLMNOPQ\n", 20), kept},
      {"a line longer than the record", "ABCDEFGHIJK\nLMNOPQR\n", kept},
      {"no line feed", "ABCDEFGHIJKLMNOPQRST", kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.bytes.size(), 20u);
    FILE* f = std::fopen(d.Write("text.dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    VString err = kept.c_str();
    EXPECT_EQ(DrEndOfFixedRecords(f, 10, err), c.said == kept ? DR_END_OF_FILE : DR_CORRUPT);
    EXPECT_EQ(std::ftell(f), 0);  // the stream is not moved
    std::fclose(f);
    EXPECT_EQ(std::string(err.CStr()), c.said);
  }
}

// Mended: a printed report whose lines GnuCOBOL prints over others (WRITE
// ... ADVANCING 0: a carriage return in place of a line end) or joins (a
// line written AFTER ADVANCING followed by one written BEFORE: two records
// on one line), read in slices, got the storage mode's report or none.
// Carriage returns that end no line end lines too, and a line longer than
// the record, no longer than two, is a report's, where the lines are a
// printing program's: whole records (ORGANIZATION SEQUENTIAL), or none
// ending in a blank (LINE SEQUENTIAL); such a long line among lines that
// are not whole records only beside an overprint. Text in fixed-length
// fields cut at such bytes, a long line without an overprint, or longer
// than two records, is no text, as before.
TEST(FileInput, OverprintedAndJoinedLinesOfAPrintedReportAreText) {
  TempDir d;
  const std::string stor =
      " A record length other than the program's often comes of the sizes of binary items: check the storage mode "
      "the descriptor was written with (Layscan -lo-stor-mode).";
  const std::string lineByLine =
      " Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and FILEFORMAT SEQ in the FDD, "
      "or described from a copybook of its record with 'Layscan -organization=lseq'.";
  const std::string printed = "as in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed "
                              "after each line) or a line-sequential file.";
  const std::string overprinted =
      "as in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed after each line, a "
      "carriage return between a line and one printed over it) or a line-sequential file.";
  auto cut = [](int size) {
    return "The file's " + std::to_string(size) + " bytes are no whole number of records of 10 bytes";
  };
  const std::string joined = "1 longer than the record (a printed report puts two records on one line)";
  const struct {
    const char* name;
    std::string bytes;
    std::string said;  // the report's line after the first, or the whole end where the size divides
  } cases[] = {
      {"AFTER ADVANCING 0", "\nLINE 1    \nLINE 2    \rLINE 3    \n",
       cut(34) + ": line feeds and carriage returns end them in 4 lines of 0 to 10 bytes, none longer than the "
                 "record, " + overprinted + lineByLine},
      {"AFTER ADVANCING 0, whole records", "\nLINE 01\rLINE 02 OF\nLINE 03 OF",
       "Error while reading: the data file's 30 bytes are 3 records of 10 bytes, but line feeds and carriage returns "
       "end them in 4 lines of 0 to 10 bytes, none longer than the record and not each at a record's end, " +
           overprinted + " Its records were read as slices of those lines." + lineByLine},
      {"BEFORE ADVANCING 0 after AFTER, full records", "\nLINE 1    LINE 2    \r\nLINE 3    \n",
       cut(34) + ": line feeds end them in 3 lines of 0 to 20 bytes, " + joined + ", " + printed + lineByLine},
      {"a line written BEFORE after one AFTER PAGE, full records", "\x0CHEAD 1    \nITEM 1    ITEM 2    \nITEM 3    \n",
       cut(44) + ": line feeds and form feeds end them in 3 lines of 10 to 20 bytes, " + joined + ", " + printed +
           lineByLine},
      {"short lines joined after a carriage return", "AB\n\rCDEFGHIJKLMN\nOPQR",
       cut(21) + ": line feeds and carriage returns end them in 3 lines of 2 to 12 bytes, " + joined + ", " +
           overprinted + lineByLine},
      {"a carriage return last (BEFORE ADVANCING 0)", "LINE 1\nLINE 2\nLINE 3\r",
       cut(21) + ": line feeds and carriage returns end them in 3 lines of 6 bytes, none longer than the record, " +
           overprinted + lineByLine},
      {"a joined line without a report's sign", "AB\nCDEFGHIJKLMN\nOP\n",
       cut(19) + "; records of 19 bytes would divide them." + stor},
      {"short lines joined beside page marks alone", "\x0CHEAD 1\nITEM 1ITEM 2\nITEM 3\n",
       cut(28) + "; records of 7 or 14 bytes would divide them." + stor},
      {"carriage returns in fixed-length text, lines ending in its blanks", "AB  \rCD   \nEF  \rGH   \n",
       cut(22) + "; records of 11 bytes would divide them." + stor},
      {"DOS lines, one longer than the record", "AB\r\nCDEFGHIJKLMN\r\nOP\r\n",
       cut(22) + "; records of 11 bytes would divide them." + stor},
      {"a line longer than two records after a page mark", "\x0C" "ABCDEFGHIJKLMNOPQRSTU\nAB\n",
       cut(26) + "; records of 13 bytes would divide them." + stor},
      {"two whole records and a line feed after them", "LINE 1    LINE 2    \n",
       cut(21) + "; records of 7 bytes would divide them." + stor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FILE* f = std::fopen(d.Write("print.dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    VString err;
    if (c.bytes.size() % 10 == 0) {
      err = "End of file reached.";
      EXPECT_EQ(DrEndOfFixedRecords(f, 10, err), DR_CORRUPT);
    } else {
      EXPECT_EQ(DrIncompleteFixedRecord(f, int64_t(c.bytes.size()) / 10 * 10, 10, err), DR_CORRUPT);
    }
    EXPECT_EQ(std::ftell(f), 0);  // the stream is not moved
    std::fclose(f);
    std::string got = err.CStr();
    if (c.bytes.size() % 10 != 0) got.erase(0, got.find('\n') + 1);
    EXPECT_EQ(got, c.said);
  }
}

// Mended: records whose binary or packed items hold form feeds, line feeds
// and NULs before bytes below 0x20 (a COMP-3 10 is 00 01 0C, a COMP 12 is
// 00 0C and 3072 0C 00) read as a report or as text with NUL escapes: a whole
// file got the line reading's report, one cut short the line reading in
// place of the storage mode. Such bytes that the records hold only inside
// the layout's binary and packed items are values' bytes; bytes below 0x20
// that the records' text holds too, or no layout, keep the report.
TEST(FileInput, LineEndsOnlyInsideBinaryAndPackedItemsAreValues) {
  TempDir d;
  const std::string stor =
      " A record length other than the program's often comes of the sizes of binary items: check the storage mode "
      "the descriptor was written with (Layscan -lo-stor-mode).";
  const std::string kept = "End of file reached.";
  const char* packed = "DATA 1 05 N X @ @ @ @ 0 0 6 X(6)\nDATA 1 05 A N PD T @ @ 6 0 3 S9(5)\n";
  const char* binary = "DATA 1 05 Q N COMP @ @ @ 0 0 2 9(4)\n";
  const char* between = "DATA 1 05 A X @ @ @ @ 0 0 4 X(4)\nDATA 1 05 Q N COMP @ @ @ 4 0 2 9(4)\n";
  const char* escaped = "DATA 1 05 A X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 Q N COMP T @ @ 2 0 4 S9(9)\n"
                        "DATA 1 05 B X @ @ @ @ 6 0 4 X(4)\n";
  const char* text4 = "DATA 1 05 A X @ @ @ @ 0 0 4 X(4)\nDATA 1 05 N N D @ @ @ 4 0 2 99\n"
                      "DATA 1 05 Q N COMP T @ @ 6 0 4 S9(9)\n";
  std::string amounts;  // 4 records of a name and a COMP-3 10, the last cut by a byte
  for (int i = 1; i <= 4; ++i) amounts += "ITEM0" + std::to_string(i) + std::string("\0\x01\x0C", 3);
  amounts.pop_back();
  const std::string nums("\0\x0C\x0C\0\0\n\0\r", 8);  // COMP 12, 3072, 10, 13
  const struct {
    const char* name;
    std::string bytes;
    int32_t length;
    const char* rdd;   // the layout, none where null
    std::string said;  // the report's line after the first; the whole end where the size divides
  } cases[] = {
      {"a COMP-3 10 in every record, cut", amounts, 9, packed,
       "The file's 35 bytes are no whole number of records of 9 bytes; records of 5 or 7 bytes would divide them." +
           stor},
      {"the same without a layout", amounts, 9, nullptr,
       "The file's 35 bytes are no whole number of records of 9 bytes: line feeds and form feeds end them in 4 lines "
       "of 7 bytes (each NUL before a byte below 0x20 read as escaping that byte), none longer than the record, as in "
       "a line-sequential file written with a NUL before each byte below 0x20 of a value (Micro Focus, GnuCOBOL's "
       "COB_LS_NULLS). Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and FILEFORMAT "
       "SEQ in the FDD, or described from a copybook of its record with 'Layscan -organization=lseq'."},
      {"COMP values, whole", nums, 2, binary, kept},
      {"COMP values and a line feed after them", nums + "\n", 2, binary,
       "The file's 9 bytes are no whole number of records of 2 bytes; records of 1 or 3 bytes would divide them." +
           stor},
      // A 0x1A (or a carriage return) in a value's text is a printed
      // report's; in a binary item, a value's byte, which no text holds.
      {"a 0x1A of a COMP value, line feeds in the text", "AC\nE99\x1A\xD9`\x93XYZ\n12\x1A" "ABC", 10, text4,
       kept},
      {"the same, the COMP item described as text", "AC\nE99\x1A\xD9`\x93XYZ\n12\x1A" "ABC", 10, nullptr,
       "Error while reading: the data file's 20 bytes are 2 records of 10 bytes, but line feeds end them in 3 lines "
       "of 2 to 10 bytes, none longer than the record and not each at a record's end, as in a line-sequential file "
       "or a text download of fixed-length records (each line's trailing blanks dropped). Its records were read as "
       "slices of those lines. Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and "
       "FILEFORMAT SEQ in the FDD, or described from a copybook of its record with 'Layscan -organization=lseq'."},
      // A line file's NUL escape inside a binary item holds no line end.
      {"a NUL before a TAB of a COMP value, the line feed after the record",
       std::string("AB\xFF\0\t\xCD\xA9WXYZ\n", 12),
       10, escaped,
       "The file's 12 bytes are no whole number of records of 10 bytes: line feeds end them in 1 line of 10 bytes "
       "(each NUL before a byte below 0x20 read as escaping that byte), none longer than the record, as in a "
       "line-sequential file written with a NUL before each byte below 0x20 of a value (Micro Focus, GnuCOBOL's "
       "COB_LS_NULLS). Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and FILEFORMAT "
       "SEQ in the FDD, or described from a copybook of its record with 'Layscan -organization=lseq'."},
      {"lines of text that a binary item's bytes do not hold alone", "ABCD\nEF\nGHIJK\nLMN\n", 6, between,
       "Error while reading: the data file's 18 bytes are 3 records of 6 bytes, but line feeds end them in 4 lines "
       "of 2 to 5 bytes, none longer than the record and not each at a record's end, as in a line-sequential file or "
       "a text download of fixed-length records (each line's trailing blanks dropped). Its records were read as "
       "slices of those lines. Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and "
       "FILEFORMAT SEQ in the FDD, or described from a copybook of its record with 'Layscan -organization=lseq'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<DrRecordDescr> layout = c.rdd != nullptr ? Layout(d, c.length, c.rdd) : nullptr;
    FILE* f = std::fopen(d.Write("values.dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    VString err;
    const int64_t size = int64_t(c.bytes.size());
    if (size % c.length == 0) {
      err = kept.c_str();
      EXPECT_EQ(DrEndOfFixedRecords(f, c.length, err, layout.get()), c.said == kept ? DR_END_OF_FILE : DR_CORRUPT);
    } else {
      EXPECT_EQ(DrIncompleteFixedRecord(f, size / c.length * c.length, c.length, err, layout.get()), DR_CORRUPT);
    }
    std::fclose(f);
    std::string got = err.CStr();
    if (size % c.length != 0) got.erase(0, got.find('\n') + 1);
    EXPECT_EQ(got, c.said);
  }
}

}  // namespace
