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
    while ((st = DrReadLineRecord(f, record, 6, 0, err)) == DR_OK) {
      std::string text(reinterpret_cast<char*>(record), 4);
      got.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    std::fclose(f);
    EXPECT_EQ(st, DR_END_OF_FILE) << err.CStr();
    EXPECT_EQ(got, c.lines);
  }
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
