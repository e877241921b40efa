// Opening data files: regular files only, and never blocking on a FIFO.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A form feed (the page mark of a printed report) at a line's start adds
// no record; at its end (next to a line end), after a carriage return,
// right after text that reaches the record's end or inside a line longer
// than the record, it ends the record whose text it follows, as a line end
// does. Inside a line no longer than the record it is a byte of its field.
// A TAB stands for blanks up to the next stop of 8 columns. A line that
// fills the record as written, or whose TABs as blanks would carry its
// text past the record's end, keeps its TABs as bytes of its fields.
// Mended: a form feed was text (a line shifted by it, a line that it
// joined to the next too long), and a TAB one byte of the line that
// shifted every byte after it; then a line that filled the record with a
// TAB was too long when widened, one with a form feed split in two, and so
// was a shorter line with one (as GnuCOBOL writes a value that holds one,
// dropping its trailing blanks).
TEST(FileInput, LineRecordsReadPageMarksAndTabs) {
  TempDir d;
  const struct {
    const char* what;
    std::string bytes;
    int32_t recordLength;  // the buffer holds its text (10 bytes) or less
    int32_t text;
    std::vector<std::string> lines;
    const char* error;  // after the lines, or none
    int64_t tabLines, firstTabLine, byteLines, firstByteLine;
  } cases[] = {
      {"page mark first", "\fAB\nCD\n", 10, 10, {"AB", "CD"}, nullptr, 0, 0, 0, 0},
      {"form feed inside a short line", "AB\fCD\n", 10, 10, {"AB\fCD"}, nullptr, 0, 0, 1, 1},
      {"form feed inside a short line, then a page mark", "AB\fCD\f\nEF\f\r\nGH", 10, 10, {"AB\fCD", "EF", "GH"},
       nullptr, 0, 0, 1, 1},
      {"page mark after a line end", "AB\n\fCD\r\n\fEF", 10, 10, {"AB", "CD", "EF"}, nullptr, 0, 0, 0, 0},
      {"page marks in a row", "AB\f\f\nCD\f\f\fEF\f", 10, 10, {"AB", "CD", "EF"}, nullptr, 0, 0, 0, 0},
      // An empty line stays a record, as without the page mark.
      {"page mark between line ends", "AB\n\f\nCD\f\n\nEF", 10, 10, {"AB", "", "CD", "", "EF"}, nullptr, 0, 0, 0,
       0},
      {"page marks only", "\f\f\n", 10, 10, {""}, nullptr, 0, 0, 0, 0},
      {"page mark alone", "\f", 10, 10, {}, nullptr, 0, 0, 0, 0},
      {"carriage return before a page mark", "AB\r\fCD", 10, 10, {"AB", "CD"}, nullptr, 0, 0, 0, 0},
      {"page mark after a full line", "0123456789\f0123456789\r\fCD", 10, 10, {"0123456789", "0123456789", "CD"},
       nullptr, 0, 0, 0, 0},
      {"page mark before the end-of-file byte", "AB\f\x1A", 10, 10, {"AB"}, nullptr, 0, 0, 0, 0},
      {"page mark that joined a long line", "AB\fCDEFGHIJKLM\n", 10, 10, {"AB"},
       "Error while reading: line 2 is longer than 10 characters.", 0, 0, 0, 0},
      {"page mark between a short line and a full one", "ABCD\fEFGHIJKLMN\n", 10, 10, {"ABCD", "EFGHIJKLMN"},
       nullptr, 0, 0, 0, 0},
      {"page mark that ends a line one byte short", "ABCDEFGHI\f\nJK", 10, 10, {"ABCDEFGHI", "JK"}, nullptr, 0,
       0, 0, 0},
      {"form feed inside a full line", "AB\fCDEFGHI\nJK\n", 10, 10, {"AB\fCDEFGHI", "JK"}, nullptr, 0, 0, 1, 1},
      {"form feeds inside a full line, then a page mark", "JK\nA\fB\fCDEFGH\fIJ\tK\n", 10, 4,
       {"JK", "A\fB\f", "IJ"}, nullptr, 1, 3, 1, 2},
      {"TABs to the stops", "\tA\nAB\tC\n1234567\tX\n\t\tZ", 20, 20,
       {"        A", "AB      C", "1234567 X", "                Z"}, nullptr, 4, 1, 0, 0},
      {"TAB in a full line, TAB at a short line's end", "AB\n123456789\t\n12345678\t", 10, 10,
       {"AB", "123456789\t", "12345678"}, nullptr, 1, 3, 1, 2},
      {"text after a TAB in a full line", "AB\n12345678\tX\n", 10, 10, {"AB", "12345678\tX"}, nullptr, 0, 0, 1, 2},
      {"TABs that as blanks would pass the record's end", "AB\t\tCD\nEF\t\t\tGH\n", 20, 4, {"AB", "EF\t\t"},
       nullptr, 1, 1, 1, 2},
      {"text beyond the record's end", "AB\n12345678\tXY\n", 10, 10, {"AB"},
       "Error while reading: line 2 is longer than 10 characters.", 0, 0, 0, 0},
      {"TAB after a form feed inside a short line", "AB\f\tC\n", 10, 10, {"AB\f     C"}, nullptr, 1, 1, 1, 1},
      // Reports of 80-byte lines as GnuCOBOL 3.1.2 writes them: AFTER
      // ADVANCING puts the line feed or page mark before a line's text,
      // BEFORE ADVANCING after it; a page mark between two short lines
      // that together fit the record ends the first in such a file.
      {"report written AFTER ADVANCING", "\nHEAD\nD1\fHEAD2\n\nD2\n", 80, 10, {"", "HEAD", "D1", "HEAD2", "", "D2"},
       nullptr, 0, 0, 0, 0},
      {"report that ends BEFORE ADVANCING PAGE", "HEAD\nD1\fHEAD2\nD2\f", 80, 10, {"HEAD", "D1", "HEAD2", "D2"},
       nullptr, 0, 0, 0, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FILE* f = std::fopen(d.Write("marks" + std::to_string(n++) + ".dat", c.bytes).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> got;
    std::vector<unsigned char> record(size_t(c.text) + 2);
    VString err;
    DrStatus st;
    DrLineReading reading;
    reading.RecordLength = c.recordLength;
    while ((st = DrReadLineRecord(f, record.data(), int32_t(record.size()), reading, err)) == DR_OK) {
      std::string text(reinterpret_cast<char*>(record.data()), size_t(c.text));
      ASSERT_EQ(std::string(reinterpret_cast<char*>(record.data()) + c.text, 2), "\r\n");
      got.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    std::fclose(f);
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(reading.Lines, int64_t(c.lines.size()));
    if (c.error != nullptr) {
      EXPECT_EQ(st, DR_CORRUPT);
      EXPECT_STREQ(err.CStr(), c.error);
    } else {
      EXPECT_EQ(st, DR_END_OF_FILE) << err.CStr();
    }
    EXPECT_EQ(reading.TabLines, c.tabLines);
    EXPECT_EQ(reading.FirstTabLine, c.firstTabLine);
    EXPECT_EQ(reading.ByteLines, c.byteLines);
    EXPECT_EQ(reading.FirstByteLine, c.firstByteLine);
  }
}

// The warning on lines that held TABs or form feeds: how many were read
// each way, and the first; once per file, however often it is read; none
// without them.
TEST(FileInput, TabLinesWarning) {
  DrFileDescr fd;
  DrLineReading reading;
  DrWarnOfTabLines(reading, fd);
  EXPECT_EQ(fd.Warnings.First(), nullptr);
  reading.TabLines = 1;
  reading.FirstTabLine = 4;
  DrWarnOfTabLines(reading, fd);
  reading.TabLines = 3;
  DrWarnOfTabLines(reading, fd);
  DrWarnOfTabLines(reading, fd);
  reading.ByteLines = 1;
  reading.FirstByteLine = 2;
  DrWarnOfTabLines(reading, fd);
  reading.TabLines = 0;
  reading.ByteLines = 2;
  DrWarnOfTabLines(reading, fd);
  std::vector<std::string> got;
  for (const VStringListElt* e = fd.Warnings.First(); e != nullptr; e = e->next) got.push_back(e->text.CStr());
  const std::string kept =
      "such a line fills the record as written, is no longer than the record and holds a form feed inside its "
      "text, or its TABs read as blanks would pass the record's end.";
  EXPECT_EQ(got, (std::vector<std::string>{
                     "Warning: 1 line held TABs (line 4); each TAB was read as blanks up to the next stop of 8 "
                     "columns.",
                     "Warning: 3 lines held TABs (the first is line 4); each TAB was read as blanks up to the next "
                     "stop of 8 columns.",
                     "Warning: 3 lines held TABs (the first is line 4); each TAB was read as blanks up to the next "
                     "stop of 8 columns. 1 line held TABs or form feeds that were kept as bytes of its fields (line "
                     "2): " + kept,
                     "Warning: 2 lines held TABs or form feeds that were kept as bytes of their fields (the first is "
                     "line 2): " + kept}));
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

}  // namespace
