// Fixed-length files through every reader that reads them: the records in
// file order come from blocks, with no system call per record (none that
// asks or moves the file position, and a read system call per block, not
// per record), the same bytes from every reader, across a block's end, for
// records longer than a block, and with reads by record number and
// backwards between reads in file order.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "access/codec.h"
#include "access/datafile.h"
#include "access/field.h"
#include "access/organization.h"
#include "access/reader.h"
#include "mf_fixture.h"
#include "opened_reader.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "fixed_" + std::to_string(getpid()) + "_" + name;
}

// The file opened by the reader kind, one text field over the whole record.
struct Opened : rdtest::Opened {
  Opened(const char* kind, const std::string& path, uint8_t org, int32_t length)
      : rdtest::Opened(kind, path, org, length, {{"TEXT", 0, length}}) {}
};

// Record i of `length` bytes: its number, then letters that change with it.
std::string MakeRecord(int i, int length) {
  std::string r = std::to_string(100000 + i);
  while (int(r.size()) < length) r += char('A' + (i + int(r.size())) % 26);
  r.resize(size_t(length));
  return r;
}

// 12,000 records of 100 bytes (1.2 MB: a record lies across the end of the
// first 1 MB block); as slots, 99 bytes and a line feed that marks a record.
std::vector<std::string> Records(bool slots) {
  std::vector<std::string> records;
  for (int i = 0; i < 12000; ++i) records.push_back(slots ? MakeRecord(i, 99) + "\n" : MakeRecord(i, 100));
  return records;
}

std::string Joined(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// The read system calls this process has made (-1 when the kernel does not say).
long long ReadCalls() {
  const int f = ::open("/proc/self/io", O_RDONLY);
  if (f < 0) return -1;
  char text[512];
  const ssize_t n = ::read(f, text, sizeof text - 1);
  ::close(f);
  if (n <= 0) return -1;
  text[n] = '\0';
  const char* at = std::strstr(text, "syscr:");
  return at == nullptr ? -1 : std::atoll(at + 6);
}

// From here on, a system call that asks or moves a file position ends the
// process with SIGSYS. False where the kernel allows no such filter.
bool ForbidSeeks() {
#if defined(__x86_64__)
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_lseek, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
  return false;
#endif
}

// How the child that read the file ended.
enum Outcome { kRead = 0, kWrongRecords = 1, kWrongEnd = 2, kNotOpened = 4, kKilled = 5, kNoFilter = 77 };

// In a child process: opens the file, reads the first record, then forbids
// seeks and reads the rest, checking every record's bytes and counting the
// read system calls.
Outcome ReadInChild(const char* kind, const std::string& path, uint8_t org, int32_t length,
                    const std::vector<std::string>& expected, long long& readCalls) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return kNotOpened;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    Outcome outcome = kRead;
    long long calls = -1;
    Opened o(kind, path, org, length);
    if (o.status != DR_OK || o.Next() != DR_OK) {
      outcome = kNotOpened;
    } else {
      const long long before = ReadCalls();
      if (!ForbidSeeks()) ::_exit(kNoFilter);
      size_t n = 1;
      bool same = o.Record() == expected[0];
      DrStatus status;
      while ((status = o.Next()) == DR_OK) {
        same = same && n < expected.size() && o.Record() == expected[n];
        ++n;
      }
      const long long after = ReadCalls();
      calls = before < 0 || after < 0 ? -1 : after - before;
      if (!same || n != expected.size()) outcome = kWrongRecords;
      else if (status != DR_END_OF_FILE) outcome = kWrongEnd;
    }
    if (::write(pipeEnds[1], &calls, sizeof calls) != sizeof calls) outcome = kNotOpened;
    ::_exit(outcome);
  }
  ::close(pipeEnds[1]);
  readCalls = -1;
  if (::read(pipeEnds[0], &readCalls, sizeof readCalls) != sizeof readCalls) readCalls = -1;
  ::close(pipeEnds[0]);
  int wstatus = 0;
  if (child < 0 || ::waitpid(child, &wstatus, 0) != child) return kNotOpened;
  if (WIFSIGNALED(wstatus)) {
    ADD_FAILURE() << kind << ": ended by signal " << WTERMSIG(wstatus)
                  << (WTERMSIG(wstatus) == SIGSYS ? " (the file position was asked or moved while reading in file order)"
                                                  : "");
    return kKilled;
  }
  return static_cast<Outcome>(WEXITSTATUS(wstatus));
}

TEST(FixedRecords, EveryReaderReadsInBlocksWithoutSystemCallPerRecord) {
  struct Case {
    const char* kind;
    uint8_t org;
  };
  const Case cases[] = {
      {"SEQ", DR_ORG_SEQUENTIAL}, {"MF", DR_ORG_SEQUENTIAL},  {"MFSCO", DR_ORG_SEQUENTIAL},
      {"RM", DR_ORG_SEQUENTIAL},  {"FSC", DR_ORG_SEQUENTIAL}, {"VIS", DR_ORG_SEQUENTIAL},
      {"ACU", DR_ORG_SEQUENTIAL}, {"MF", DR_ORG_RELATIVE},    {"VIS", DR_ORG_RELATIVE},
  };
  const std::string fixed = TempPath("fixed.dat"), slots = TempPath("slots.dat");
  const std::vector<std::string> records = Records(false), slotRecords = Records(true);
  ASSERT_TRUE(mffix::WriteFile(fixed, Joined(records)));
  ASSERT_TRUE(mffix::WriteFile(slots, Joined(slotRecords)));
  for (const Case& c : cases) {
    const bool relative = c.org == DR_ORG_RELATIVE;
    SCOPED_TRACE(std::string(c.kind) + (relative ? " relative" : " sequential"));
    long long calls = -1;
    const Outcome outcome = ReadInChild(c.kind, relative ? slots : fixed, c.org, relative ? 99 : 100,
                                        relative ? slotRecords : records, calls);
    if (outcome == kNoFilter) GTEST_SKIP() << "no seccomp filter can be set here";
    EXPECT_EQ(outcome, kRead);
    // 1.2 MB in blocks of 1 MB: two reads, the read that meets the end and
    // the two of the counts themselves; in records, hundreds.
    if (calls >= 0) {
      EXPECT_LE(calls, 6) << "read system calls for 11,999 records";
    }
  }
  ::unlink(fixed.c_str());
  ::unlink(slots.c_str());
}

TEST(FixedRecords, RecordsLongerThanABlockAndACutLastRecord) {
  // Two records of 1.5 MB and 10 bytes of a third: every reader reads the
  // two whole and says the same of the cut one.
  const int length = 1500000;
  const std::string path = TempPath("long.dat");
  const std::string a = MakeRecord(1, length), b = MakeRecord(2, length);
  ASSERT_TRUE(mffix::WriteFile(path, a + b + "0123456789"));
  for (const char* kind : {"SEQ", "MF", "MFSCO", "RM", "FSC", "VIS", "ACU"}) {
    SCOPED_TRACE(kind);
    Opened o(kind, path, DR_ORG_SEQUENTIAL, length);
    ASSERT_EQ(o.status, DR_OK) << o.err.CStr();
    ASSERT_EQ(o.Next(), DR_OK) << o.err.CStr();
    EXPECT_TRUE(o.Record() == a);
    ASSERT_EQ(o.Next(), DR_OK) << o.err.CStr();
    EXPECT_TRUE(o.Record() == b);
    EXPECT_EQ(o.Next(), DR_CORRUPT);
    const std::string said =
        "Error while reading: the data file ends inside a record: the last 10 bytes, from offset 3000000, are no "
        "whole record of 1500000 bytes.\nThe file's 3000010 bytes";
    EXPECT_EQ(std::string(o.err.CStr()).substr(0, said.size()), said);
  }
  ::unlink(path.c_str());
}

TEST(FixedRecords, ReadsByNumberAndBackwardsGoOnFromTheRecordReadLast) {
  // Across the end of the first block: record 10,485 lies across it.
  const std::string fixed = TempPath("fixed.dat"), slots = TempPath("slots.dat");
  const std::vector<std::string> records = Records(false), slotRecords = Records(true);
  ASSERT_TRUE(mffix::WriteFile(fixed, Joined(records)));
  ASSERT_TRUE(mffix::WriteFile(slots, Joined(slotRecords)));
  struct Case {
    const char* kind;
    uint8_t org;
  };
  for (const Case c : {Case{"MF", DR_ORG_SEQUENTIAL}, Case{"MF", DR_ORG_RELATIVE}, Case{"VIS", DR_ORG_SEQUENTIAL},
                       Case{"VIS", DR_ORG_RELATIVE}}) {
    const bool relative = c.org == DR_ORG_RELATIVE;
    SCOPED_TRACE(std::string(c.kind) + (relative ? " relative" : " sequential"));
    const std::vector<std::string>& expected = relative ? slotRecords : records;
    Opened o(c.kind, relative ? slots : fixed, c.org, relative ? 99 : 100);
    ASSERT_EQ(o.status, DR_OK) << o.err.CStr();
    for (int i = 0; i <= 10485; ++i) ASSERT_EQ(o.Next(), DR_OK) << i << ": " << o.err.CStr();
    EXPECT_TRUE(o.Record() == expected[10485]);
    // VIS reads no record backwards.
    const bool backwards = std::string(c.kind) == "MF";
    if (backwards) {
      ASSERT_EQ(o.fd.reader->Read(DR_READ_PREV, -1, 0, -1, o.err), DR_OK) << o.err.CStr();
      EXPECT_TRUE(o.Record() == expected[10484]);
      ASSERT_EQ(o.Next(), DR_OK) << o.err.CStr();
      EXPECT_TRUE(o.Record() == expected[10485]);
    }
    ASSERT_EQ(o.Next(), DR_OK) << o.err.CStr();
    EXPECT_TRUE(o.Record() == expected[10486]);
    ASSERT_EQ(o.fd.reader->Read(DR_READ_NEXT, -1, 0, 7, o.err), DR_OK) << o.err.CStr();
    EXPECT_TRUE(o.Record() == expected[7]);
    ASSERT_EQ(o.Next(), DR_OK) << o.err.CStr();
    EXPECT_TRUE(o.Record() == expected[8]);
    if (backwards) {
      ASSERT_EQ(o.fd.reader->Read(DR_READ_PREV, -1, 0, -1, o.err), DR_OK) << o.err.CStr();
      EXPECT_TRUE(o.Record() == expected[7]);
    }
    ASSERT_EQ(o.fd.reader->Read(DR_READ_NEXT, -1, 0, 11999, o.err), DR_OK) << o.err.CStr();
    EXPECT_TRUE(o.Record() == expected[11999]);
    EXPECT_EQ(o.Next(), DR_END_OF_FILE);
  }
  ::unlink(fixed.c_str());
  ::unlink(slots.c_str());
}

// Mended: records that each hold a line end at one offset (a COMP-X status
// of 10 or 12) got the report of a text download read in slices from every
// reader; a printed report and text whose NULs escape control bytes, read
// in slices, got none. Every reader of fixed-length records says the same
// of each: nothing of the first, the line reading for the others.
// Then: a report with a line printed over another (a carriage return in
// place of its line feed) got none, and records of COMP values of 12, 3072,
// 10 and 13 (bytes that end lines and NULs that escape them) the line
// reading's; every reader now gives the layout, whose binary item holds
// them.
TEST(FixedRecords, LineEndsOfFieldsReportsAndEscapedTextThroughEveryReader) {
  std::string status;
  for (int i = 0; i < 12; ++i) status += "ITEM " + std::to_string(10 + i) + "  " + char(i % 3 == 0 ? 0x0C : 0x0A) + "X";
  const struct {
    std::string bytes;
    int32_t length;
    const char* said;  // the start of the report at the end, "" for none
    bool comp = false;  // the record is a binary item, not text
  } cases[] = {
      {status, 11, ""},
      {std::string("\0\x0C\x0C\0\0\n\0\r", 8), 2, "", true},
      // Lines of 7 bytes written AFTER ADVANCING 1, the third AFTER
      // ADVANCING 0: a carriage return in place of its line feed.
      {"\nLINE 1A\nLINE 2B\rLINE 3C\nLINE 4D\n", 11,
       "Error while reading: the data file's 33 bytes are 3 records of 11 bytes, but line feeds and carriage returns "
       "end them in 5 lines of 0 to 7 bytes,"},
      // Two pages of three lines of 7 bytes written AFTER ADVANCING: a
      // form feed before each page, a line feed after each line.
      {"\x0CLINE 1A\nLINE 2B\nLINE 3C\x0CLINE 4D\nLINE 5E\nLINE 6F\n", 7,
       "Error while reading: the data file's 49 bytes are 7 records of 7 bytes, but line feeds and form feeds end "
       "them in 6 lines of 7 bytes,"},
      // Lines of a name and a 9(4) COMP of 10, 13, 12 and 10 after
      // COB_LS_NULLS escaped each byte below 0x20 with a NUL.
      {std::string("AB\0\0\0\n\nCD\0\0\0\r\nEF\0\0\0\x0C\nGH\0\0\0\n\n", 28), 4,
       "Error while reading: the data file's 28 bytes are 7 records of 4 bytes, but line feeds end them in 4 lines "
       "of 4 bytes (each NUL before a byte below 0x20 read as escaping that byte),"},
  };
  const std::string path = TempPath("lineends.dat");
  for (const auto& c : cases) {
    ASSERT_EQ(c.bytes.size() % size_t(c.length), 0u);
    ASSERT_TRUE(mffix::WriteFile(path, c.bytes));
    for (const char* kind : {"SEQ", "MF", "RM", "FSC", "VIS", "ACU"}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(c.length));
      Opened o(kind, path, DR_ORG_SEQUENTIAL, c.length);
      ASSERT_EQ(o.status, DR_OK) << o.err.CStr();
      if (c.comp) o.fd.Layout.Fields.Items[0].Usage = DR_USAGE_COMP;
      size_t read = 0;
      DrStatus st;
      while ((st = o.Next()) == DR_OK)
        ASSERT_TRUE(o.Record() == c.bytes.substr(read++ * size_t(c.length), size_t(c.length)));
      EXPECT_EQ(read, c.bytes.size() / size_t(c.length));
      const std::string said = c.said;
      if (said.empty()) {
        EXPECT_EQ(st, DR_END_OF_FILE) << o.err.CStr();
      } else {
        EXPECT_EQ(st, DR_CORRUPT);
        EXPECT_EQ(std::string(o.err.CStr()).substr(0, said.size()), said);
      }
    }
  }
  ::unlink(path.c_str());
}

}  // namespace
