// How Tabulex puts a table and its memo file in place, through the real
// program: a run stopped by a signal at any moment, two runs at once, a
// table reached through a link, a folder that takes no new file and a pipe
// leave the table and memo file that were there, or the new ones, whole,
// and say what happened.
//
// The moments are taken where the file system shows them (the temporary
// file made, half written, complete; the table changed): the run is stopped
// there (SIGSTOP), sent the signal and let go, so that the moment does not
// depend on how fast the machine is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/magic.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "tests/converter/mounted_run.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }

// Enough records that writing the table, and copying it, take a while.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRecords = 20000;
#else
constexpr int kRecords = 50000;
#endif

// A described file of kRecords records of 100 bytes: a tag, 80 characters of
// `letter` and, in every hundredth record, a memo text (converted with
// -memos=TXT). Two letters give two tables of the same sizes that differ
// in every record.
void WriteInput(const std::string& dir, char letter) {
  const std::string name(1, letter);
  std::string data;
  data.reserve(static_cast<size_t>(kRecords) * 100);
  char rec[101];
  for (int i = 0; i < kRecords; ++i) {
    std::snprintf(rec, 9, "R%07d", i);
    std::memset(rec + 8, letter, 80);
    if (i % 100 == 0) std::snprintf(rec + 88, 13, "%c memo %04d", letter, i / 100 % 10000);
    else std::memset(rec + 88, ' ', 12);
    data.append(rec, 100);
  }
  WriteFile(dir + "/" + name + ".dat", data);
  WriteFile(dir + "/" + name + ".rdd",
            "RECORD " + name + "\nMAXRECORDLENGTH 100\nDATA 5 2 TAG X @ @ @ @ 0 0 8 X(8)\n"
            "DATA 5 2 BIG X @ @ @ @ 8 0 80 X(80)\nDATA 5 2 TXT X @ @ @ @ 88 0 12 X(12)\n");
  WriteFile(dir + "/" + name + ".fdd", "FILEFORMAT SEQ\nDATAFILE \"" + name + ".dat\"\nORGANIZATION SEQUENTIAL\n"
                                       "RDDFILE \"" + name + ".rdd\"\n");
}

// A table and its memo file.
struct Pair {
  std::string dbf, dbt;
};

// A whole file at once (the tables are megabytes).
std::string Slurp(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat st;
  if (fd < 0) return text;
  if (::fstat(fd, &st) == 0) {
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    ssize_t n;
    while (done < text.size() && (n = ::read(fd, &text[done], text.size() - done)) > 0) done += static_cast<size_t>(n);
    text.resize(done);
  }
  ::close(fd);
  return text;
}

Pair ReadPair(const std::string& stem) { return Pair{Slurp(stem + ".dbf"), Slurp(stem + ".dbt")}; }

// The same table: byte for byte, but for the date of the last update in the
// header (bytes 1 to 3), which a run past midnight changes.
bool SameTable(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.size() < 4) return a == b;
  return a[0] == b[0] && a.compare(4, std::string::npos, b, 4, std::string::npos) == 0;
}
bool SamePair(const Pair& a, const Pair& b) { return SameTable(a.dbf, b.dbf) && a.dbt == b.dbt; }

// How a run is started besides its arguments.
struct Starting {
  int out_fd = -1;           // its standard output, when not the file `out`
  std::string tmpdir;        // TMPDIR, when set
  const passwd* as = nullptr;  // the user it runs as, when not the test's
};

// Starts Tabulex in dir with the signals at their defaults, its output into
// the file `out`.
pid_t Start(const std::string& dir, const std::vector<std::string>& args, const std::string& out,
            const Starting& how = Starting()) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::dup2(how.out_fd >= 0 ? how.out_fd : fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
  if (how.as != nullptr &&
      (::setgroups(0, nullptr) != 0 || ::setgid(how.as->pw_gid) != 0 || ::setuid(how.as->pw_uid) != 0))
    ::_exit(126);
  if (!how.tmpdir.empty()) ::setenv("TMPDIR", how.tmpdir.c_str(), 1);
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> argv;
  const std::string program = Tabulex();
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// Waits until `ready` holds and stops the run there: true, or false when the
// run ended first (its status then in *status). `ready` is asked while the
// run is stopped, so that what it saw is where the run stays: on a busy
// machine a run stopped only after the check could be steps further on.
bool StopWhen(pid_t pid, const std::function<bool()>& ready, int* status) {
  for (;;) {
    ::kill(pid, SIGSTOP);
    if (::waitpid(pid, status, WUNTRACED) != pid || !WIFSTOPPED(*status)) return false;
    if (ready()) return true;
    ::kill(pid, SIGCONT);
    ::usleep(50);
  }
}

// The size of the file named with this prefix in dir, -1 when there is none.
long long SizeOf(const std::string& dir, const std::string& prefix, mode_t* mode = nullptr) {
  for (const std::string& n : DirNames(dir)) {
    struct stat st;
    if (n.rfind(prefix, 0) == 0 && ::stat((dir + "/" + n).c_str(), &st) == 0) {
      if (mode != nullptr) *mode = st.st_mode & 0777;
      return static_cast<long long>(st.st_size);
    }
  }
  return -1;
}

// Runs a command that writes into the named pipe `pipe` while a child reads
// the pipe to its end; a reader still waiting for a writer (the run wrote
// elsewhere, or was refused) is let go afterwards.
RunResult RunBesidePipeReader(const std::string& pipe, const std::string& command) {
  const pid_t reader = ::fork();
  if (reader == 0) {
    const int in = ::open(pipe.c_str(), O_RDONLY);
    char buf[1 << 16];
    while (in >= 0 && ::read(in, buf, sizeof buf) > 0) {
    }
    ::_exit(0);
  }
  if (reader < 0) return RunResult{-1, "cannot fork the pipe's reader"};
  RunResult r = RunCommand(command);
  const int release = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) ::close(release);
  ::waitpid(reader, nullptr, 0);
  return r;
}

// Some bytes of a table's first records (its header is the same in every
// table here): what changes first when it is written over.
std::string Head(const std::string& path) {
  char buf[64];
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::string();
  const ssize_t n = ::pread(fd, buf, sizeof buf, 4096);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

class TabulexOutput : public ::testing::Test {
 protected:
  // What went through a pipe is the table a regular file gets, but for its
  // header's record count, which could not be given afterwards: 0.
  void ExpectTableCountingNoRecords(const std::string& got) {
    RunResult ref = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=plain.dbf 2>&1");
    ASSERT_EQ(ref.exit_code, 0) << ref.out;
    std::string expected = Slurp(dir_ + "/plain.dbf");
    ASSERT_GT(expected.size(), 8u);
    std::memset(&expected[4], 0, 4);
    EXPECT_TRUE(SameTable(Slurp(got), expected));
  }

  void SetUp() override {
    if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
    dir_ = ScratchDir(std::string("output_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_FALSE(dir_.empty());
    // The table written before (from a) and the new one (from b).
    for (char letter : {'a', 'b'}) {
      WriteInput(dir_, letter);
      const std::string l(1, letter);
      RunResult r = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " " + l + ".fdd -memos=TXT -out-file=" +
                               l + "_ref.dbf 2>&1");
      ASSERT_EQ(r.exit_code, 0) << r.out;
    }
    old_ = ReadPair(dir_ + "/a_ref");
    new_ = ReadPair(dir_ + "/b_ref");
    ASSERT_EQ(old_.dbf.size(), new_.dbf.size());
    ASSERT_GT(old_.dbt.size(), 512u);
  }

  // Puts the old table and memo file at t.dbf and t.dbt, into the files
  // there (so that their links stay).
  void PutOld() {
    for (const char* ext : {".dbf", ".dbt"}) {
      const std::string path = dir_ + "/t" + ext;
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0640);
      const std::string& text = ext[3] == 'f' ? old_.dbf : old_.dbt;
      ASSERT_GE(fd, 0);
      ASSERT_TRUE(WriteAllFd(fd, text));
      ::close(fd);
      ::chmod(path.c_str(), 0640);
    }
  }

  static bool WriteAllFd(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
      if (w <= 0) return false;
      done += static_cast<size_t>(w);
    }
    return true;
  }

  // Stops runs over t.dbf (and t.dbt) at each moment with SIGINT and with
  // SIGTERM: each leaves the old pair or the new one, whole, in the files of
  // mode 0640 it found, and no other file; the temporary files were only
  // their owner's. A run that left the old pair said so and ended by the
  // signal.
  void StopAtEveryMoment(const std::set<std::string>& names) {
    const long long full = static_cast<long long>(new_.dbf.size());
    const std::string old_head = Head(dir_ + "/t.dbf");
    struct stat was;
    ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &was), 0);
    struct Moment {
      const char* what;
      std::function<bool()> ready;
    } moments[] = {
        {"temporary file made", [&] { return SizeOf(dir_, "t.dbf.tmp-") >= 0; }},
        {"half written", [&] { return SizeOf(dir_, "t.dbf.tmp-") >= full / 2; }},
        {"complete", [&] { return SizeOf(dir_, "t.dbf.tmp-") >= full; }},
        {"table changing",
         [&] {
           struct stat now;
           return ::stat((dir_ + "/t.dbf").c_str(), &now) == 0 &&
                  (now.st_ino != was.st_ino || Head(dir_ + "/t.dbf") != old_head);
         }},
    };
    int olds = 0;
    for (const Moment& m : moments) {
      for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(std::string(m.what) + ", signal " + std::to_string(sig));
        PutOld();
        ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &was), 0);
        const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said");
        ASSERT_GT(pid, 0);
        int status = 0;
        if (StopWhen(pid, m.ready, &status)) {
          // Before it is complete, a temporary file is its owner's alone.
          for (const std::string& n : DirNames(dir_)) {
            if (&m - moments >= 2) break;
            struct stat st;
            if (n.find(".tmp-") != std::string::npos && ::stat((dir_ + "/" + n).c_str(), &st) == 0) {
              EXPECT_EQ(st.st_mode & 0777, 0600u) << n;
            }
          }
          ::kill(pid, sig);
          ::kill(pid, SIGCONT);
          ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
        const Pair now = ReadPair(dir_ + "/t");
        const bool old = SamePair(now, old_);
        EXPECT_TRUE(old || SamePair(now, new_)) << "a mixed table or memo file";
        EXPECT_EQ(DirNames(dir_), names);
        struct stat st;
        ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        const std::string said = ReadFile(dir_ + ".said");
        if (old) {
          ++olds;
          EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status << "\n" << said;
          EXPECT_NE(said.find("\nThe run was stopped: no output file was replaced.\n"), std::string::npos) << said;
        } else {
          EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                      (WIFSIGNALED(status) && WTERMSIG(status) == sig))
              << status << "\n" << said;
        }
        ::unlink((dir_ + ".said").c_str());
      }
    }
    // The runs stopped while the temporary files were written kept the old.
    EXPECT_GE(olds, 4);
  }

  // Some tests run Tabulex as another user, who reads the inputs and
  // folders made here.
  UmaskFor umask_{022};
  std::string dir_;
  Pair old_, new_;
};

}  // namespace

// A table and memo file of one link each are replaced whole, or not at all.
TEST_F(TabulexOutput, StoppedRunLeavesTheOldTableOrTheNew) {
  PutOld();
  StopAtEveryMoment(DirNames(dir_));
}

// A table with a second link is overwritten in place, the stop signals held
// off meanwhile: also then it is old or new, and its link sees the same.
TEST_F(TabulexOutput, StoppedRunLeavesAHardLinkedTableOldOrNew) {
  PutOld();
  ASSERT_EQ(::link((dir_ + "/t.dbf").c_str(), (dir_ + "/keep.dbf").c_str()), 0);
  StopAtEveryMoment(DirNames(dir_));
  EXPECT_EQ(Slurp(dir_ + "/keep.dbf"), Slurp(dir_ + "/t.dbf"));
}

// Two runs that write one table and memo file at once leave one run's whole
// pair, and both succeed: the first is held once the table starts to change
// (renamed, or overwritten in place), the second runs meanwhile (or waits
// for the first), and then the first is let go.
TEST_F(TabulexOutput, TwoRunsAtOnceLeaveOneRunsTable) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "hard-linked table" : "table of one link");
    PutOld();
    if (linked) {
      ASSERT_EQ(::link((dir_ + "/t.dbf").c_str(), (dir_ + "/keep.dbf").c_str()), 0);
    }
    // The table there differs from both runs' (the first one's is old_).
    const int fd = ::open((dir_ + "/t.dbf").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, std::string(64, 'x').data(), 64, 4096), 64);
    ::close(fd);
    struct stat was;
    ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &was), 0);
    const std::string old_head = Head(dir_ + "/t.dbf");
    int status[2] = {0, 0};
    pid_t pid[2];
    pid[0] = Start(dir_, {"a.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said0");
    ASSERT_GT(pid[0], 0);
    const bool held = StopWhen(
        pid[0],
        [&] {
          struct stat now;
          return ::stat((dir_ + "/t.dbf").c_str(), &now) == 0 &&
                 (now.st_ino != was.st_ino || Head(dir_ + "/t.dbf") != old_head);
        },
        &status[0]);
    pid[1] = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said1");
    ASSERT_GT(pid[1], 0);
    // The second run ends, or waits for the first: its table is complete
    // and it has not ended for a while.
    const long long full = static_cast<long long>(new_.dbf.size());
    int waited = 0;
    while (::waitpid(pid[1], &status[1], WNOHANG) == 0 && waited < 300) {
      if (SizeOf(dir_, "t.dbf.tmp-") >= full) ++waited;
      ::usleep(1000);
    }
    if (held) ::kill(pid[0], SIGCONT);
    for (int i = 0; i < 2; ++i) {
      if (i == 0 && held) {
        ASSERT_EQ(::waitpid(pid[0], &status[0], 0), pid[0]);
      }
      if (i == 1 && waited >= 300) {
        ASSERT_EQ(::waitpid(pid[1], &status[1], 0), pid[1]);
      }
      const std::string said = dir_ + ".said" + std::to_string(i);
      EXPECT_TRUE(WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0) << status[i] << "\n" << ReadFile(said);
      ::unlink(said.c_str());
    }
    const Pair now = ReadPair(dir_ + "/t");
    EXPECT_TRUE(SamePair(now, old_) || SamePair(now, new_)) << "a mixed table or memo file";
    if (linked) {
      EXPECT_EQ(Slurp(dir_ + "/keep.dbf"), now.dbf);
      ::unlink((dir_ + "/keep.dbf").c_str());
    }
    for (const std::string& n : DirNames(dir_)) EXPECT_EQ(n.find(".tmp-"), std::string::npos) << n;
  }
}

// The memo file goes beside the table it belongs to: through a link into
// another folder, beside the link's target. A pair of which one may not be
// written is refused, and both stay as they were.
TEST_F(TabulexOutput, MemoFileGoesWithItsTable) {
  ASSERT_EQ(::mkdir((dir_ + "/other").c_str(), 0755), 0);
  WriteFile(dir_ + "/other/real.dbf", old_.dbf);
  WriteFile(dir_ + "/other/real.dbt", old_.dbt);
  ASSERT_EQ(::symlink("other/real.dbf", (dir_ + "/link.dbf").c_str()), 0);
  const std::set<std::string> before = DirNames(dir_);
  RunResult r = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -memos=TXT -out-file=link.dbf 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(SamePair(ReadPair(dir_ + "/other/real"), new_));
  EXPECT_EQ(DirNames(dir_), before);
  EXPECT_EQ(DirNames(dir_ + "/other"), (std::set<std::string>{"real.dbf", "real.dbt"}));

  const std::string nobody = AsNobody();
  if (nobody.empty())
    GTEST_SKIP() << "not root, no runuser, or no user nobody who can reach the build tree: files of another user are "
                    "not tried";
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  struct Case {
    const char* shut;  // the file nobody may not write
    std::string said;
  } cases[] = {{"t.dbt", "Error: cannot create memo file 't.dbt': Permission denied"},
               {"t.dbf", "Error: cannot create table 't.dbf': Permission denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shut);
    PutOld();
    ASSERT_EQ(::chmod((dir_ + "/t.dbf").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir_ + "/t.dbt").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir_ + "/" + c.shut).c_str(), 0644), 0);
    const std::set<std::string> names = DirNames(dir_);
    r = RunCommand("cd " + Quote(dir_) + " && " + nobody + Quote(Tabulex()) + " b.fdd -memos=TXT -out-file=t.dbf 2>&1");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_));
    EXPECT_EQ(DirNames(dir_), names);
  }
}

// The files this test holds open. A run it starts inherits them (a log a
// test harness leaves open to its children): they are no file of the run's.
std::set<std::pair<dev_t, ino_t>> FilesThisTestHolds() {
  std::set<std::pair<dev_t, ino_t>> held;
  for (const std::string& n : DirNames("/proc/self/fd")) {
    struct stat st;
    if (::stat(("/proc/self/fd/" + n).c_str(), &st) == 0) held.insert({st.st_dev, st.st_ino});
  }
  return held;
}

// The bytes of the files a process holds open that lie in memory (a
// memfd, a file on tmpfs), each file once, but those it inherited: memory
// its resident set does not show.
long long BytesInMemoryFiles(pid_t pid) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  std::set<std::pair<dev_t, ino_t>> seen = FilesThisTestHolds();
  long long bytes = 0;
  for (const std::string& n : DirNames(fds)) {
    struct stat st;
    struct statfs fs;
    const std::string fd = fds + "/" + n;
    if (::stat(fd.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::statfs(fd.c_str(), &fs) == 0 &&
        (fs.f_type == TMPFS_MAGIC || fs.f_type == HUGETLBFS_MAGIC) && seen.insert({st.st_dev, st.st_ino}).second)
      bytes += static_cast<long long>(st.st_blocks) * 512;
  }
  return bytes;
}

// The largest regular file a process holds open for writing other than
// `except` and those it inherited.
long long LargestOpenOutput(pid_t pid, const struct stat& except) {
  const std::set<std::pair<dev_t, ino_t>> ours = FilesThisTestHolds();
  const std::string proc = "/proc/" + std::to_string(pid);
  long long largest = -1;
  for (const std::string& n : DirNames(proc + "/fd")) {
    struct stat st;
    const std::string info = ReadFile(proc + "/fdinfo/" + n);
    const size_t at = info.find("flags:");
    if (at == std::string::npos || (std::strtol(info.c_str() + at + 6, nullptr, 8) & O_ACCMODE) == O_RDONLY) continue;
    if (::stat((proc + "/fd/" + n).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !(st.st_dev == except.st_dev && st.st_ino == except.st_ino) && ours.count({st.st_dev, st.st_ino}) == 0)
      largest = std::max(largest, static_cast<long long>(st.st_size));
  }
  return largest;
}

// A table and memo file that may be written in a folder that takes no new
// file: their new texts wait in temporary files of the temporary folder
// (TMPDIR), on disk, so that the run holds no memory for them whatever
// their size, and under no name there, which another user who may write
// that folder could take; they are then written over the old ones, which
// keep their inode, owner and mode. A run stopped while they wait leaves
// the old pair, and nothing in the temporary folder, even when it is
// killed (SIGKILL). Where the temporary folder takes no file either, the
// run is refused before anything is replaced, and says where it tried.
TEST_F(TabulexOutput, TableInAFolderThatTakesNoNewFile) {
  if (!NobodyReaches(ORDOMAT_BINARY_DIR))
    GTEST_SKIP() << "not root, or no user nobody who can reach the build tree: the folder would take new files";
  const passwd* nobody = ::getpwnam("nobody");
  PutOld();
  ASSERT_EQ(::chmod((dir_ + "/t.dbf").c_str(), 0666), 0);
  ASSERT_EQ(::chmod((dir_ + "/t.dbt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string tmp = dir_ + "/tmp", notmp = dir_ + "/notmp";
  ASSERT_EQ(::mkdir(tmp.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(tmp.c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(notmp.c_str(), 0755), 0);
  struct stat was;
  ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &was), 0);
  const std::set<std::string> before = DirNames(dir_);
  const long long full = static_cast<long long>(new_.dbf.size());
  const std::vector<std::string> args = {"b.fdd", "-memos=TXT", "-out-file=t.dbf"};

  // Held once the whole new table waits, before it is written over the old
  // one: the test holds a lock on the table, as a second run that writes it
  // would, and the run waits for it; then stopped or killed. (A run stopped
  // by signals while it converts may, on a busy machine, write the whole
  // table before the test looks again.)
  Starting how;
  how.tmpdir = tmp;
  how.as = nobody;
  pid_t pid = 0;
  int status = 0;
  const std::string waiting = "Waiting for 't.dbf': another process holds a lock on it.\n";
  for (const int sig : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(sig);
    const int lock = ::open((dir_ + "/t.dbf").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    struct flock want;
    std::memset(&want, 0, sizeof want);
    want.l_type = F_WRLCK;
    want.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &want), 0);
    ::unlink((dir_ + ".said").c_str());
    pid = Start(dir_, args, dir_ + ".said", how);
    ASSERT_GT(pid, 0);
    bool held = false, ended = false;
    for (int i = 0; i < 6000 && !held && !ended; ++i) {
      held = ReadFile(dir_ + ".said").find(waiting) != std::string::npos;
      ended = !held && ::waitpid(pid, &status, WNOHANG) == pid;
      if (!held && !ended) ::usleep(10 * 1000);
    }
    EXPECT_TRUE(held) << "the run did not wait for the table's lock\n" << ReadFile(dir_ + ".said");
    if (held) {
      // Where it waits: in the temporary folder, or in anything else the
      // run holds open to write.
      struct statfs fs;
      ASSERT_EQ(::statfs(tmp.c_str(), &fs), 0);
      if (fs.f_type == TMPFS_MAGIC) {
        std::printf("The temporary folder lies in memory here: how much the wait holds is not measured.\n");
      } else {
        EXPECT_LT(BytesInMemoryFiles(pid), 64 * 1024) << "of a table of " << full << " bytes";
      }
      EXPECT_EQ(std::max(SizeOf(tmp, "t.dbf.tmp-"), LargestOpenOutput(pid, was)), full);
      EXPECT_TRUE(DirNames(tmp).empty());
      ::kill(pid, sig);
    }
    // The signal is taken before the run can take the lock; a run that did
    // not wait is let go.
    ::close(lock);
    if (!ended) {
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    if (held) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      if (sig == SIGTERM) {
        EXPECT_NE(ReadFile(dir_ + ".said").find("\nThe run was stopped: no output file was replaced.\n"),
                  std::string::npos)
            << ReadFile(dir_ + ".said");
      }
    }
    EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_));
    EXPECT_TRUE(DirNames(tmp).empty());
  }

  pid = Start(dir_, args, dir_ + ".said", how);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadFile(dir_ + ".said");
  EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), new_));
  EXPECT_EQ(DirNames(dir_), before);
  EXPECT_TRUE(DirNames(tmp).empty());
  struct stat now;
  ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(now.st_uid, 0u);
  EXPECT_EQ(now.st_mode & 0777, 0666u);

  PutOld();
  ASSERT_EQ(::chmod((dir_ + "/t.dbf").c_str(), 0666), 0);
  ASSERT_EQ(::chmod((dir_ + "/t.dbt").c_str(), 0666), 0);
  how.tmpdir = notmp;
  pid = Start(dir_, args, dir_ + ".said", how);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  const std::string said = ReadFile(dir_ + ".said");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << said;
  EXPECT_NE(said.find("\nError: cannot create table 't.dbf': its folder takes no new file (Permission denied), and "
                      "no temporary file for its new text can be made in the temporary folder '" +
                      notmp + "' (TMPDIR): Permission denied\n"),
            std::string::npos)
      << said;
  EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_));
  EXPECT_EQ(DirNames(dir_), before);
  EXPECT_TRUE(DirNames(notmp).empty());
  ::unlink((dir_ + ".said").c_str());
}

// A table sent into a pipe goes there whole; only its header cannot be given
// the record count afterwards, and the run says so.
TEST_F(TabulexOutput, TableSentIntoAPipe) {
  ASSERT_EQ(::mkfifo((dir_ + "/pipe.dbf").c_str(), 0644), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    const int in = ::open((dir_ + "/pipe.dbf").c_str(), O_RDONLY);
    const int out = ::open((dir_ + "/got").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buf[1 << 16];
    ssize_t n;
    while (in >= 0 && out >= 0 && (n = ::read(in, buf, sizeof buf)) > 0)
      if (::write(out, buf, static_cast<size_t>(n)) != n) break;
    ::_exit(0);
  }
  ASSERT_GT(reader, 0);
  RunResult r = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=pipe.dbf 2>&1");
  ::waitpid(reader, nullptr, 0);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nError while copying: Error: cannot write table 'pipe.dbf': Illegal seek\n"
                       "The whole table went into 'pipe.dbf', which is no regular file, but its header could not "
                       "be given the record count afterwards: it counts 0 records.\n"),
            std::string::npos)
      << r.out;
  // What went through is the table (without memo fields).
  ExpectTableCountingNoRecords(dir_ + "/got");
}

// A reader of the run's output that stops while the table is written (as
// `Tabulex -progress | head -c 100` does) ends the run by SIGPIPE, which a
// shell counts as 141: the temporary files go, the table and memo file
// there stay as they were.
TEST_F(TabulexOutput, ReaderOfTheOutputStops) {
  PutOld();
  const std::set<std::string> names = DirNames(dir_);
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  // The pipe holds one page and is nearly full before the run starts: its
  // progress lines fill it long before its table is whole, and it waits
  // there, however fast it runs, until its reader stops. (A run looked at
  // by polls may, on a busy machine, have written its last progress line
  // before the reader stops: its next line then comes after the table is
  // in place.)
  const int room = 1024;
  const int size = ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
  ASSERT_GT(size, room);
  ASSERT_TRUE(WriteAllFd(fds[1], std::string(static_cast<size_t>(size - room), '.')));
  Starting how;
  how.out_fd = fds[1];
  const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf", "-progress"}, dir_ + ".said", how);
  ASSERT_GT(pid, 0);
  ::close(fds[1]);
  int status = 0;
  bool begun = false, ended = false;
  for (int i = 0; i < 6000 && !begun && !ended; ++i) {
    begun = SizeOf(dir_, "t.dbf.tmp-") >= 0;
    ended = !begun && ::waitpid(pid, &status, WNOHANG) == pid;
    if (!begun && !ended) ::usleep(10 * 1000);
  }
  ::close(fds[0]);
  if (!ended) {
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  }
  EXPECT_TRUE(begun) << "the run ended before its table was begun";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status << "\n" << ReadFile(dir_ + ".said");
  EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_));
  EXPECT_EQ(DirNames(dir_), names);
  ::unlink((dir_ + ".said").c_str());
}

// A table named by a descriptor the run inherits (/dev/fd/3,
// /proc/self/fd/3) goes into that file, which is no file the conversion
// reads; into the pipe standard output is, the table goes alone and the
// run's own lines go to standard error.
TEST_F(TabulexOutput, TableIntoADescriptorOfTheRun) {
  RunResult ref = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=plain.dbf 2>&1");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  for (const std::string name : {"/dev/fd/3", "/proc/self/fd/3"}) {
    SCOPED_TRACE(name);
    RunResult r =
        RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=" + name + " 3>t.dbf 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(SameTable(Slurp(dir_ + "/t.dbf"), Slurp(dir_ + "/plain.dbf")));
  }
  RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=/dev/stdout 2>said | cat >got");
  ExpectTableCountingNoRecords(dir_ + "/got");
  const std::string said = ReadFile(dir_ + "/said");
  EXPECT_EQ(said.find("*Reading* b.fdd\n"), 0u) << said;
  EXPECT_NE(said.find("The whole table went into '/dev/stdout', which is no regular file"), std::string::npos) << said;
}

// A table or memo file with a single file mounted over it (as a container's
// volume of one file is) takes no rename: the mounted file is written in
// place, whichever of the pair is mounted, and the files it covers stay.
TEST_F(TabulexOutput, MountedTableIsWrittenInPlace) {
  struct Case {
    std::vector<std::string> mounted;  // of t.dbf and t.dbt
  } cases[] = {{{"t.dbf"}}, {{"t.dbt"}}, {{"t.dbf", "t.dbt"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mounted.size() == 2 ? "both" : c.mounted[0]);
    PutOld();
    std::vector<std::pair<std::string, std::string>> mounts;
    for (const std::string& t : c.mounted) {
      const std::string vol = dir_ + "/vol" + t.substr(1);
      WriteFile(vol, t == "t.dbf" ? old_.dbf : old_.dbt);
      mounts.emplace_back(vol, dir_ + "/" + t);
    }
    const std::set<std::string> names = DirNames(dir_);
    MountedRun r = RunWithMounts(mounts, "cd " + Quote(dir_) + " && " + Quote(Tabulex()) +
                                             " b.fdd -memos=TXT -out-file=t.dbf 2>&1");
    if (!r.mounted) GTEST_SKIP() << "no file can be mounted over another here: " << r.out;
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const bool table = c.mounted[0] == "t.dbf";
    const bool memo = c.mounted.back() == "t.dbt";
    const Pair got{Slurp(dir_ + (table ? "/vol.dbf" : "/t.dbf")), Slurp(dir_ + (memo ? "/vol.dbt" : "/t.dbt"))};
    EXPECT_TRUE(SamePair(got, new_));
    if (table) {
      EXPECT_TRUE(SameTable(Slurp(dir_ + "/t.dbf"), old_.dbf));
    }
    if (memo) {
      EXPECT_EQ(Slurp(dir_ + "/t.dbt"), old_.dbt);
    }
    EXPECT_EQ(DirNames(dir_), names);
    for (const std::string& t : c.mounted) ::unlink((dir_ + "/vol" + t.substr(1)).c_str());
  }
}

// An output name that is there and is no regular file (a pipe, a link to
// /dev/null) is written as named: no ".dbf" is added, nor is it lower-cased.
TEST_F(TabulexOutput, NameOfNoRegularFileIsKept) {
  ASSERT_EQ(::mkfifo((dir_ + "/Pipe").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/null", (dir_ + "/null").c_str()), 0);
  const std::set<std::string> names = DirNames(dir_);
  RunResult r = RunBesidePipeReader(dir_ + "/Pipe",
                                    "cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=Pipe 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("*Writing* Pipe\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The whole table went into 'Pipe', which is no regular file"), std::string::npos) << r.out;
  r = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=null 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("*Writing* null\n"), std::string::npos) << r.out;
  EXPECT_EQ(DirNames(dir_), names);
}

// A table with memo fields goes into the null device with its memo file;
// into another file that is no regular file (a pipe) it is refused before
// anything is written, and before the table is announced, and no file is
// ever made beside such a file.
TEST_F(TabulexOutput, MemoFileOfATableThatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo((dir_ + "/Pipe").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/null", (dir_ + "/null").c_str()), 0);
  const std::set<std::string> names = DirNames(dir_);
  const bool had = FileExists("/dev/null.dbt");
  std::vector<std::string> users = {""};
  if (!AsNobody().empty()) users.push_back(AsNobody());
  for (const std::string& user : users) {
    SCOPED_TRACE(user.empty() ? "as the test's user" : user);
    for (const char* name : {"null", "/dev/null"}) {
      RunResult r = RunCommand("cd " + Quote(dir_) + " && " + user + Quote(Tabulex()) +
                               " b.fdd -memos=TXT -out-file=" + name + " 2>&1");
      EXPECT_EQ(r.exit_code, 0) << r.out;
      EXPECT_EQ(FileExists("/dev/null.dbt"), had);
      if (!had) ::unlink("/dev/null.dbt");
    }
  }
  RunResult r = RunBesidePipeReader(
      dir_ + "/Pipe", "cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -memos=TXT -out-file=Pipe 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nError: table 'Pipe' is no regular file: a table with memo fields is written into a "
                       "regular file, its memo file beside it, or into /dev/null.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("*Writing*"), std::string::npos) << r.out;
  EXPECT_EQ(DirNames(dir_), names);
}

// A table written into the pipe that /dev/stderr leads to (a link of the
// kernel's own, which reads "pipe:[N]") goes into that pipe.
TEST_F(TabulexOutput, TableIntoTheStandardErrorPipe) {
  RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd -out-file=/dev/stderr 2>&1 >said | cat >got");
  const std::string said = ReadFile(dir_ + "/said");
  EXPECT_NE(said.find("The whole table went into '/dev/stderr', which is no regular file"), std::string::npos)
      << said;
  ExpectTableCountingNoRecords(dir_ + "/got");
}

// A reader of a table written into a named pipe that stops ends the run by
// SIGPIPE, and the run says that it was stopped and that the table may be
// cut short.
TEST_F(TabulexOutput, ReaderOfATablePipeStops) {
  ASSERT_EQ(::mkfifo((dir_ + "/pipe.dbf").c_str(), 0644), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    const int in = ::open((dir_ + "/pipe.dbf").c_str(), O_RDONLY);
    char buf[4096];
    ::_exit(in >= 0 && ::read(in, buf, sizeof buf) > 0 ? 0 : 1);
  }
  ASSERT_GT(reader, 0);
  const pid_t pid = Start(dir_, {"b.fdd", "-out-file=pipe.dbf"}, dir_ + ".said");
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::waitpid(reader, nullptr, 0);
  const std::string said = ReadFile(dir_ + ".said");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status << "\n" << said;
  EXPECT_NE(said.find("*Writing* pipe.dbf\n"), std::string::npos) << said;
  EXPECT_NE(said.find("\nThe run was stopped: what went into an output that is no regular file (a pipe) may be cut "
                      "short.\n"),
            std::string::npos)
      << said;
  ::unlink((dir_ + ".said").c_str());
}

// Another user who may write the table's folder renames the run's temporary
// file away while the table is written and puts a file of his own, or a
// link to another file of the user's, under its name: the run puts nothing in
// place and says why, the table and memo file stay as they were, the
// linked file is not written, and his file stays.
TEST_F(TabulexOutput, TemporaryFileTakenByAnotherUser) {
  WriteFile(dir_ + "/victim", "victim\n");
  const long long full = static_cast<long long>(new_.dbf.size());
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link" : "his file");
    PutOld();
    const std::set<std::string> before = DirNames(dir_);
    const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said");
    ASSERT_GT(pid, 0);
    int status = 0;
    std::string temp;
    ASSERT_TRUE(StopWhen(pid, [&] { return SizeOf(dir_, "t.dbf.tmp-") >= full / 2; }, &status));
    for (const std::string& n : DirNames(dir_))
      if (n.rfind("t.dbf.tmp-", 0) == 0) temp = n;
    const std::string at = dir_ + "/" + temp;
    ASSERT_EQ(::rename(at.c_str(), (dir_ + "/moved").c_str()), 0);
    if (link) {
      ASSERT_EQ(::symlink((dir_ + "/victim").c_str(), at.c_str()), 0);
    } else {
      WriteFile(at, "his text\n");
    }
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string said = ReadFile(dir_ + ".said");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << said;
    EXPECT_NE(said.find("\nError while copying: Error: cannot write table 't.dbf': its temporary file '" + temp +
                        "' was moved or replaced by another file while the run wrote it; nothing was put in place\n"
                        "The partial table was removed; 't.dbf' is as it was before.\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_));
    EXPECT_EQ(ReadFile(dir_ + "/victim"), "victim\n");
    if (!link) {
      EXPECT_EQ(ReadFile(at), "his text\n");
    }
    EXPECT_EQ(ReadFile(dir_ + "/moved"), "");
    ::unlink(at.c_str());
    ::unlink((dir_ + "/moved").c_str());
    EXPECT_EQ(DirNames(dir_), before);
    ::unlink((dir_ + ".said").c_str());
  }
}

// A table and memo file written in place from the temporary folder (their
// folder takes no new file) are the files the run opened when it began:
// should the folder's owner put a link to another file of the user's under
// the table's name while the new table waits, that file is not written,
// and the table the run opened gets the new text wherever it went.
TEST_F(TabulexOutput, TableWrittenInPlaceIsTheOneOpened) {
  if (!NobodyReaches(ORDOMAT_BINARY_DIR))
    GTEST_SKIP() << "not root, or no user nobody who can reach the build tree: the folder would take new files";
  const passwd* nobody = ::getpwnam("nobody");
  PutOld();
  for (const char* name : {"/t.dbf", "/t.dbt"}) ASSERT_EQ(::chmod((dir_ + name).c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  WriteFile(dir_ + "/victim", "victim\n");
  ASSERT_EQ(::chmod((dir_ + "/victim").c_str(), 0666), 0);
  const std::string tmp = dir_ + "/tmp";
  ASSERT_EQ(::mkdir(tmp.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(tmp.c_str(), 01777), 0);
  struct stat was;
  ASSERT_EQ(::stat((dir_ + "/t.dbf").c_str(), &was), 0);
  const long long full = static_cast<long long>(new_.dbf.size());
  Starting how;
  how.tmpdir = tmp;
  how.as = nobody;
  const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said", how);
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_TRUE(StopWhen(pid, [&] { return LargestOpenOutput(pid, was) >= full; }, &status));
  ASSERT_EQ(::rename((dir_ + "/t.dbf").c_str(), (dir_ + "/moved.dbf").c_str()), 0);
  ASSERT_EQ(::symlink("victim", (dir_ + "/t.dbf").c_str()), 0);
  ::kill(pid, SIGCONT);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadFile(dir_ + ".said");
  EXPECT_EQ(ReadFile(dir_ + "/victim"), "victim\n");
  EXPECT_TRUE(SamePair(Pair{Slurp(dir_ + "/moved.dbf"), Slurp(dir_ + "/t.dbt")}, new_));
  EXPECT_TRUE(DirNames(tmp).empty());
  ::unlink((dir_ + ".said").c_str());
}

// A lock that any process that may read the folder or the table can take
// does not make a run wait without a word: one on the folder (taken while
// a table and memo file are put in place together) is waited for, and the
// run says so at once; one taken with flock on a table written in place is
// not waited for.
TEST_F(TabulexOutput, LocksOfReadersAreNoSilentWait) {
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "the folder" : "the table");
    PutOld();
    ::unlink((dir_ + "/keep.dbf").c_str());
    if (!folder) {
      ASSERT_EQ(::link((dir_ + "/t.dbf").c_str(), (dir_ + "/keep.dbf").c_str()), 0);
    }
    const int held = ::open(folder ? dir_.c_str() : (dir_ + "/t.dbf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said");
    ASSERT_GT(pid, 0);
    const std::string waiting = "Waiting for the folder '.': another process holds a lock on it.\n";
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 3000 && !ended; ++i) {
      if (folder && ReadFile(dir_ + ".said").find(waiting) != std::string::npos) break;
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      ::usleep(10 * 1000);
    }
    ::close(held);
    if (!ended) {
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    const std::string said = ReadFile(dir_ + ".said");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << said;
    EXPECT_EQ(said.find(waiting) != std::string::npos, folder) << said;
    EXPECT_EQ(folder, !ended);
    EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), new_));
    ::unlink((dir_ + ".said").c_str());
  }
}

// A name that a link of the system's own leads to (/dev/stdout) is the
// output as it is named, never a name to put a new file beside
// ("/dev/stdout.dbf"): where standard output is sent to a regular file,
// which the run's messages go to too, the table is refused, and so is a
// table with memo fields, as for a pipe.
TEST_F(TabulexOutput, TableThroughALinkOfTheSystem) {
  const bool had_stdout_dbf = FileExists("/dev/stdout.dbf");
  const bool had_stdout_dbt = FileExists("/dev/stdout.dbt");
  struct Case {
    const char* options;
    std::string said;
    bool announced;  // the table, before the refusal
  } cases[] = {
      {"",
       "\nError: cannot create table '/dev/stdout': it is the file standard output is sent to, which the run's "
       "messages go to too: name the file itself\n",
       true},
      {" -memos=TXT",
       "\nError: table '/dev/stdout' is reached through a link of the system's own: a table with memo fields is "
       "written into a regular file, its memo file beside it, or into /dev/null.\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    RunResult r = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " b.fdd" + c.options +
                             " -out-file=/dev/stdout >got.dbf 2>&1");
    const std::string said = ReadFile(dir_ + "/got.dbf");
    EXPECT_EQ(r.exit_code, 1) << said;
    EXPECT_EQ(said.find("*Writing* /dev/stdout\n") != std::string::npos, c.announced) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(FileExists("/dev/stdout.dbf"), had_stdout_dbf);
    EXPECT_EQ(FileExists("/dev/stdout.dbt"), had_stdout_dbt);
    if (!had_stdout_dbf) ::unlink("/dev/stdout.dbf");
    if (!had_stdout_dbt) ::unlink("/dev/stdout.dbt");
  }
}

// Runs of one user that write one table (without memos) at once, many times
// over: each run succeeds, and the table is one run's whole table. A run
// whose table took the name and was then replaced by a later run's leaves
// the later one there: it moves no table away and undoes nothing.
TEST_F(TabulexOutput, RunsAtOnceToOneNameManyTimes) {
  // Small tables, so that the runs put them in place at nearly one moment.
  for (const char letter : {'x', 'y'}) {
    const std::string l(1, letter);
    std::string data;
    for (int i = 0; i < 100; ++i) data += "R" + std::to_string(1000000 + i) + std::string(40, letter);
    WriteFile(dir_ + "/" + l + ".dat", data);
    WriteFile(dir_ + "/" + l + ".rdd", "RECORD " + l + "\nMAXRECORDLENGTH 48\nDATA 5 2 TAG X @ @ @ @ 0 0 8 X(8)\n"
                                       "DATA 5 2 BIG X @ @ @ @ 8 0 40 X(40)\n");
    WriteFile(dir_ + "/" + l + ".fdd", "FILEFORMAT SEQ\nDATAFILE \"" + l + ".dat\"\nORGANIZATION SEQUENTIAL\n"
                                       "RDDFILE \"" + l + ".rdd\"\n");
    RunResult r = RunCommand("cd " + Quote(dir_) + " && " + Quote(Tabulex()) + " " + l + ".fdd -out-file=" + l +
                             "_ref.dbf 2>&1");
    ASSERT_EQ(r.exit_code, 0) << r.out;
  }
  const std::string x = Slurp(dir_ + "/x_ref.dbf"), y = Slurp(dir_ + "/y_ref.dbf");
  const std::set<std::string> names = DirNames(dir_);
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kRounds = 30;
#else
  constexpr int kRounds = 100;
#endif
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    pid_t pid[3];
    for (int i = 0; i < 3; ++i) {
      pid[i] = Start(dir_, {i == 1 ? "y.fdd" : "x.fdd", "-out-file=t.dbf"}, dir_ + ".said" + std::to_string(i));
      ASSERT_GT(pid[i], 0);
    }
    for (int i = 0; i < 3; ++i) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid[i], &status, 0), pid[i]);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << status << "\n" << ReadFile(dir_ + ".said" + std::to_string(i));
    }
    const std::string now = Slurp(dir_ + "/t.dbf");
    EXPECT_TRUE(SameTable(now, x) || SameTable(now, y)) << "a mixed table";
    std::set<std::string> with = names;
    with.insert("t.dbf");
    EXPECT_EQ(DirNames(dir_), with);
    if (HasFailure()) break;
  }
  for (int i = 0; i < 3; ++i) ::unlink((dir_ + ".said" + std::to_string(i)).c_str());
}

// A table whose name has no file gets none until the whole new table takes
// its place: what another writer puts there meanwhile is his. The user's
// other process, or a second user's run in a folder both may write: a run
// stopped then leaves his file; one that goes on replaces it as it
// replaces any table there that loses nothing by it, and refuses a file it
// cannot give his owner, which stays.
TEST_F(TabulexOutput, AnotherWritersFileAtAFreeNameIsHis) {
  const bool other_user = NobodyReaches(ORDOMAT_BINARY_DIR);
  struct Case {
    bool as_nobody;  // the run, while the test's user writes the name
    bool stop;
    int exit_code;   // -1: ended by SIGTERM
    bool his;        // his file stays
  } cases[] = {
      {false, true, -1, true},
      {false, false, 0, false},
      {true, true, -1, true},
      {true, false, 1, true},
  };
  const long long full = static_cast<long long>(new_.dbf.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.as_nobody ? "another user's file" : "the user's file") + (c.stop ? ", stopped" : ""));
    if (c.as_nobody && !other_user) continue;
    ::unlink((dir_ + "/t.dbf").c_str());
    ::unlink((dir_ + "/t.dbt").c_str());
    ASSERT_EQ(::chmod(dir_.c_str(), c.as_nobody ? 0777 : 0755), 0);
    const std::set<std::string> before = DirNames(dir_);
    Starting how;
    if (c.as_nobody) how.as = ::getpwnam("nobody");
    const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said", how);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_TRUE(StopWhen(pid, [&] { return SizeOf(dir_, "t.dbf.tmp-") >= full / 2; }, &status));
    EXPECT_FALSE(FileExists(dir_ + "/t.dbf"));
    WriteFile(dir_ + "/t.dbf", "mine\n");
    if (c.stop) ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string said = ReadFile(dir_ + ".said");
    if (c.exit_code < 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << said;
      EXPECT_NE(said.find("\nThe run was stopped: no output file was replaced.\n"), std::string::npos) << said;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exit_code) << status << "\n" << said;
    }
    if (c.exit_code == 1) {
      EXPECT_NE(said.find("\nError while copying: Error: cannot write table 't.dbf': another file took its name while "
                          "the run wrote it; nothing was put in place\n"),
                std::string::npos)
          << said;
    }
    std::set<std::string> after = before;
    after.insert("t.dbf");
    if (!c.his) after.insert("t.dbt");
    EXPECT_EQ(DirNames(dir_), after);
    if (c.his) {
      EXPECT_TRUE(ReadFile(dir_ + "/t.dbf") == "mine\n");
    } else {
      EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), new_));
    }
    ::unlink((dir_ + ".said").c_str());
  }
  ::chmod(dir_.c_str(), 0755);
}

// A table with a second hard link and a memo file is written in place; while
// another process holds the folder's lock, which the pair waits for, not one
// byte of the table changes (nor does it grow to the new table's length),
// and a run killed in that wait (SIGKILL) leaves the old table and memo
// file, and its link, as they were.
TEST_F(TabulexOutput, HardLinkedTableUnchangedWhileTheRunWaitsForTheFolder) {
  PutOld();
  // An old table shorter than the new one.
  old_.dbf.resize(old_.dbf.size() / 2);
  ASSERT_EQ(::truncate((dir_ + "/t.dbf").c_str(), static_cast<off_t>(old_.dbf.size())), 0);
  ASSERT_EQ(::link((dir_ + "/t.dbf").c_str(), (dir_ + "/keep.dbf").c_str()), 0);
  const int held = ::open(dir_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t pid = Start(dir_, {"b.fdd", "-memos=TXT", "-out-file=t.dbf"}, dir_ + ".said");
  ASSERT_GT(pid, 0);
  const std::string waiting = "Waiting for the folder '.': another process holds a lock on it.\n";
  bool waits = false;
  for (int i = 0; i < 3000 && !waits; ++i) {
    waits = ReadFile(dir_ + ".said").find(waiting) != std::string::npos;
    if (!waits) ::usleep(10 * 1000);
  }
  EXPECT_TRUE(waits) << ReadFile(dir_ + ".said");
  EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_)) << "the table changed before the run held the folder's lock";
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(held);
  EXPECT_TRUE(SamePair(ReadPair(dir_ + "/t"), old_));
  EXPECT_TRUE(Slurp(dir_ + "/keep.dbf") == old_.dbf);
  ::unlink((dir_ + ".said").c_str());
}
