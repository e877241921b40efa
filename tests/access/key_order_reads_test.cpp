// Indexed files read in key order, where the keys follow the file order (a
// file loaded in key order), and in file order: every record in its order,
// and far fewer system calls than records (a record near the one read
// before costs none; an index node read now and then does). The calls are
// counted by tracing a child process that reads the file: those that read
// a file or ask or move its position. And keys scattered over a file
// longer than a block of the reading: every read by key lands far from the
// one before, and every record still comes in key order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/organization.h"
#include "access/reader.h"
#include "acu_fixture.h"
#include "keyed_fixtures.h"
#include "mf_fixture.h"
#include "opened_reader.h"
#include "rm_fixture.h"

namespace {

constexpr int kRecLen = 100;
constexpr int kRecords = 6000;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "keyorder_" + std::to_string(getpid()) + "_" + name;
}

// Records in file order; record i holds key i, or with `scattered` key
// i * 7919 mod n.
std::vector<std::string> Records(int n = kRecords, bool scattered = false) {
  std::vector<std::string> records;
  for (int i = 0; i < n; ++i) {
    char r[kRecLen + 1];
    std::snprintf(r, sizeof r, "K%09dNAME %06d", scattered ? int(int64_t(i) * 7919 % n) : i, i * 7);
    std::string s(r);
    s.resize(kRecLen, char('a' + i % 26));
    records.push_back(s);
  }
  return records;
}

// Opens the file with its key field and reads every record, the first
// before the counting starts: 0 when each is the expected one, in order.
int ReadAll(const char* kind, const std::string& path, bool keyOrder, const std::vector<std::string>& expected,
            void (*mark)()) {
  rdtest::Opened o(kind, path, DR_ORG_INDEXED, kRecLen, {{"KEY", 0, 10}});
  if (o.fd.reader == nullptr) return 10;
  if (o.status != DR_OK) return 11;
  size_t n = 0;
  bool same = true;
  DrStatus st;
  while ((st = o.Next(keyOrder ? 0 : -1)) == DR_OK) {
    same = same && n < expected.size() && o.Record() == expected[n];
    if (++n == 1) mark();
  }
  mark();
  if (!same || n != expected.size()) return 12;
  return st == DR_END_OF_FILE || st == DR_NOT_FOUND ? 0 : 13;
}

void Mark() { ::syscall(SYS_getppid); }

#if defined(__x86_64__)
// The calls that read a file or ask or move its position or size (memory
// the allocator maps is no cost of the reading, and a sanitizer's
// allocator maps more).
bool IsFileCall(long nr) {
  return nr == SYS_read || nr == SYS_pread64 || nr == SYS_readv || nr == SYS_preadv || nr == SYS_preadv2 ||
         nr == SYS_lseek || nr == SYS_fstat || nr == SYS_newfstatat || nr == SYS_statx;
}
#endif

// Runs ReadAll in a traced child and counts the file system calls it makes
// between its two marks; -1 where tracing is not allowed. `result` gets
// the child's exit code.
long CountedRead(const char* kind, const std::string& path, bool keyOrder, const std::vector<std::string>& expected,
                 int& result) {
#if defined(__x86_64__)
  result = -1;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
    ::raise(SIGSTOP);
    ::_exit(ReadAll(kind, path, keyOrder, expected, Mark));
  }
  if (child < 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    if (WIFEXITED(status)) result = WEXITSTATUS(status);
    return -1;
  }
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  long calls = 0;
  int marks = 0;
  bool entering = true;
  int signal = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal))) != 0) break;
    if (::waitpid(child, &status, 0) != child) break;
    if (WIFEXITED(status)) {
      result = WEXITSTATUS(status);
      break;
    }
    if (WIFSIGNALED(status)) break;
    signal = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);
      continue;
    }
    if (entering) {
      struct user_regs_struct regs;
      ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
      const long nr = long(regs.orig_rax);
      if (nr == SYS_getppid)
        ++marks;
      else if (marks == 1 && IsFileCall(nr))
        ++calls;
    }
    entering = !entering;
  }
  return marks == 2 ? calls : -1;
#else
  (void)kind, (void)path, (void)keyOrder, (void)expected;
  result = -1;
  return -1;
#endif
}

// The key of every file: bytes 0-9, unique.
const mffix::KeyDef kKey{{{0, 10}}, false};

// A file of the records and the reader kind that reads it.
struct IndexedFile {
  std::string what;
  const char* kind;
  std::string path;
  std::string after = "";  // what a slot holds after the record
};

// Writes the files both tests read, their names starting with `prefix`:
// MF IDXFORMAT 3/4, SCO, and ACU versions 3 and 4.
void WriteIndexedFiles(const std::vector<std::string>& records, const std::string& prefix,
                       std::vector<IndexedFile>& files) {
  const mffix::Fixture mf = keyedfix::Mf(records, kRecLen, kKey);
  const std::string idx = TempPath(prefix + "idx4.dat"), sco = TempPath(prefix + "sco.dat");
  ASSERT_TRUE(mffix::WriteIdx34(mf, idx, TempPath(prefix + "idx4.idx")));
  ASSERT_TRUE(mffix::WriteSco(mf, sco));
  files.push_back({"MF IDXFORMAT 3/4", "MF", idx});
  files.push_back({"SCO", "MFSCO", sco, "\n"});
  for (int version : {3, 4}) {
    const acufix::Fixture acu = keyedfix::Acu(records, kRecLen, kKey, version);
    const std::string p = TempPath(prefix + "acu" + std::to_string(version) + ".dat");
    ASSERT_TRUE(acufix::WriteIndexed(acu, p, TempPath(prefix + "acu" + std::to_string(version) + ".vix")));
    files.push_back({version == 3 ? "ACU version 3" : "ACU version 4", "ACU", p});
  }
}

void RemoveIndexedFiles(const std::string& prefix) {
  for (const char* name : {"idx4.dat", "idx4.idx", "sco.dat", "sco.dat.idx", "acu3.dat", "acu4.dat", "acu4.vix"})
    ::unlink(TempPath(prefix + name).c_str());
}

TEST(KeyOrderReads, FewSystemCallsWhereTheKeysFollowTheFile) {
  const std::vector<std::string> records = Records();
  std::vector<IndexedFile> files;
  ASSERT_NO_FATAL_FAILURE(WriteIndexedFiles(records, "", files));
  const rmfix::Fixture rm = keyedfix::Rm(records, kRecLen, kKey);
  const std::string rmPath = TempPath("rm.dat");
  ASSERT_TRUE(rmfix::Write(rm, rmPath));
  files.push_back({"RM", "RM", rmPath});
  struct Case {
    IndexedFile file;
    bool keyOrder;
  };
  std::vector<Case> cases;
  for (const IndexedFile& f : files) {
    cases.push_back({f, true});
    // The MF and ACU files in file order as well.
    if (f.kind == std::string("MF") || f.kind == std::string("ACU"))
      cases.push_back({{f.what + " in file order", f.kind, f.path, f.after}, false});
  }
  const std::string vis = TempPath("vis.dat");
  ASSERT_TRUE(mffix::WriteFile(vis, acufix::VisIndexed(records, kRecLen, std::string("\x0D\x0A", 2))));
  cases.push_back({{"VIS in file order", "VIS", vis}, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.what);
    std::vector<std::string> expected = records;
    for (std::string& r : expected) r += c.file.after;
    int result = -1;
    const long calls = CountedRead(c.file.kind, c.file.path, c.keyOrder, expected, result);
    if (result == 77) GTEST_SKIP() << "this process may not be traced here";
    EXPECT_EQ(result, 0) << "10: no reader, 11: not opened, 12: wrong records, 13: wrong end";
    ASSERT_GE(calls, 0) << "the reading child was not traced to its end";
    // In key order, index nodes are read every 24 to 150 records; in file
    // order, the file (600 KB) in a block or two. A record read by a seek
    // of the stream would cost one or two calls; a stream's buffer of a
    // page, one per 40 records.
    EXPECT_LE(calls, c.keyOrder ? kRecords / 8 : 10) << "system calls for " << kRecords - 1 << " records";
  }
  RemoveIndexedFiles("");
  for (const char* name : {"rm.dat", "vis.dat"}) ::unlink(TempPath(name).c_str());
}

TEST(KeyOrderReads, KeysScatteredOverAFileLongerThanABlock) {
  // 15,000 records of 100 bytes (1.5 MB): the blocks read after a seek far
  // away are small, and grow again while the reading goes on in order.
  const int n = 15000;
  const std::vector<std::string> inFileOrder = Records(n, true);
  std::vector<std::string> inKeyOrder = inFileOrder;
  std::sort(inKeyOrder.begin(), inKeyOrder.end());
  std::vector<IndexedFile> cases;
  ASSERT_NO_FATAL_FAILURE(WriteIndexedFiles(inFileOrder, "far_", cases));
  for (const IndexedFile& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool keyOrder : {true, false}) {
      std::vector<std::string> expected = keyOrder ? inKeyOrder : inFileOrder;
      for (std::string& r : expected) r += c.after;
      EXPECT_EQ(ReadAll(c.kind, c.path, keyOrder, expected, [] {}), 0)
          << (keyOrder ? "key order" : "file order") << " (11: not opened, 12: wrong records, 13: wrong end)";
    }
  }
  RemoveIndexedFiles("far_");
}

}  // namespace
