// How Layscan puts an FDD and its RDD file in place, through the real
// program: they are one output. Every one of them is checked before any is
// written, and a run stopped while they are written leaves the old pair.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/converter/mounted_run.h"
#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;
using namespace layscan_test;

namespace {

// The descriptor pair out.fdd and out.rdd of a folder.
struct Pair {
  std::string fdd, rdd;
  bool operator==(const Pair& o) const { return fdd == o.fdd && rdd == o.rdd; }
};

Pair ReadPair(const std::string& dir) { return Pair{ReadFile(dir + "/out.fdd"), ReadFile(dir + "/out.rdd")}; }

const char kArgs[] = "-no-pp -no-inline-rdd -out-file=out p.cbl";

// Fields enough that writing their descriptor takes a while.
#if defined(__SANITIZE_ADDRESS__)
const char kManyFields[] = "           05  A PIC X OCCURS 50000.\n";
#else
const char kManyFields[] = "           05  A PIC X OCCURS 200000.\n";
#endif

RunResult RunLayscan(const std::string& dir, const std::string& prefix = "") {
  return RunCommand("cd " + Quote(dir) + " && " + prefix + Quote(Layscan()) + " " + kArgs + " 2>&1");
}

// Stops the run `pid` as soon as `watch` (an inotify descriptor) reports a
// name that `wanted` takes: true, or false when the run ended first (its
// status then in *status).
bool StopAtName(int watch, pid_t pid, const std::function<bool(const std::string&)>& wanted, int* status) {
  for (;;) {
    struct pollfd p = {watch, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0) {
      alignas(inotify_event) char buf[4096];
      const ssize_t n = ::read(watch, buf, sizeof buf);
      bool seen = false;
      for (ssize_t at = 0; at < n;) {
        const inotify_event* e = reinterpret_cast<const inotify_event*>(buf + at);
        if (e->len > 0 && wanted(e->name)) seen = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
      if (seen) {
        ::kill(pid, SIGSTOP);
        ::waitpid(pid, status, WUNTRACED);
        return WIFSTOPPED(*status);
      }
    }
    if (::waitpid(pid, status, WNOHANG) == pid) return false;
  }
}

}  // namespace

// An FDD that cannot be written (a folder, a link loop, a link to the input,
// a file the user may not write) leaves its RDD file as it was, and so does
// an RDD file that cannot be written its FDD. Through links into another
// folder both are written there.
TEST(LayscanOutput, DescriptorFilesAreOneOutput) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  const UmaskFor umask(022);  // another user reads the input
  std::string dir = ScratchDir("layscan_one_output");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  const Pair old{"// the FDD written before\n", "// the RDD written before\n"};
  struct Case {
    const char* what;
    std::string make;  // shell commands that spoil one of the pair
    std::string said;
  } cases[] = {
      {"FDD a folder", "rm out.fdd && mkdir out.fdd", "ERROR: Cannot open file 'out.fdd' for output: Is a directory\n"},
      {"FDD a link loop", "rm out.fdd && ln -s loop out.fdd && ln -s out.fdd loop",
       "ERROR: Cannot open file 'out.fdd' for output: Too many levels of symbolic links\n"},
      {"FDD the input", "rm out.fdd && ln -s p.cbl out.fdd",
       "ERROR: Cannot write 'out.fdd': it is 'p.cbl', which this run reads\n"},
      {"RDD a folder", "rm out.rdd && mkdir out.rdd", "ERROR: Cannot open file 'out.rdd' for output: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand("cd " + Quote(dir) + " && rm -rf out.fdd out.rdd loop");
    WriteFile(dir + "/out.fdd", old.fdd);
    WriteFile(dir + "/out.rdd", old.rdd);
    ASSERT_EQ(RunCommand("cd " + Quote(dir) + " && " + c.make).exit_code, 0);
    const std::set<std::string> before = DirNames(dir);
    RunResult r = RunLayscan(dir);
    EXPECT_EQ(r.exit_code, 10) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    struct stat st;
    for (const char* name : {"out.fdd", "out.rdd"}) {
      if (::lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        EXPECT_EQ(ReadFile(dir + "/" + name), name[4] == 'f' ? old.fdd : old.rdd) << name;
      }
    }
    EXPECT_EQ(DirNames(dir), before);
  }

  RunCommand("cd " + Quote(dir) + " && rm -rf out.fdd out.rdd loop");
  ASSERT_EQ(::mkdir((dir + "/other").c_str(), 0755), 0);
  WriteFile(dir + "/other/d.fdd", old.fdd);
  WriteFile(dir + "/other/d.rdd", old.rdd);
  ASSERT_EQ(::symlink("other/d.fdd", (dir + "/out.fdd").c_str()), 0);
  ASSERT_EQ(::symlink("other/d.rdd", (dir + "/out.rdd").c_str()), 0);
  const std::set<std::string> before = DirNames(dir);
  RunResult r = RunLayscan(dir);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  // The RDD file goes beside the FDD the link leads to, named after it, and
  // the FDD names it so.
  EXPECT_NE(ReadFile(dir + "/other/d.fdd").find("RDDFILE      \"d.rdd\"\n"), std::string::npos);
  EXPECT_NE(ReadFile(dir + "/other/d.rdd").find("RECORD R\n"), std::string::npos);
  EXPECT_EQ(DirNames(dir), before);
  EXPECT_EQ(DirNames(dir + "/other"), (std::set<std::string>{"d.fdd", "d.rdd"}));

  const std::string nobody = AsNobody();
  if (nobody.empty())
    GTEST_SKIP() << "not root, no runuser, or no user nobody who can reach the build tree: files of another user are "
                    "not tried";
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  for (const char* shut : {"out.fdd", "out.rdd"}) {
    SCOPED_TRACE(shut);
    RunCommand("cd " + Quote(dir) + " && rm -rf out.fdd out.rdd");
    WriteFile(dir + "/out.fdd", old.fdd);
    WriteFile(dir + "/out.rdd", old.rdd);
    ASSERT_EQ(::chmod((dir + "/out.fdd").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir + "/out.rdd").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir + "/" + shut).c_str(), 0644), 0);
    const std::set<std::string> names = DirNames(dir);
    r = RunLayscan(dir, nobody);
    EXPECT_EQ(r.exit_code, 10) << r.out;
    EXPECT_NE(r.out.find("ERROR: Cannot open file '" + std::string(shut) + "' for output: Permission denied\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(ReadPair(dir) == old);
    EXPECT_EQ(DirNames(dir), names);
  }
}

// A run stopped (SIGINT, SIGTERM) while the FDD and its RDD file are
// written leaves both as they were and no temporary file; it says so, and
// ends with 32 and the interrupt text on SIGINT, by the signal on SIGTERM.
// The run is held once its temporary RDD file is made (writing a record of
// many fields takes a while), sent the signal and let go.
TEST(LayscanOutput, StoppedRunKeepsTheOldDescriptors) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_stopped");
  WriteFile(dir + "/p.cbl", OneFileProgram(kManyFields));
  ASSERT_EQ(::mkdir((dir + "/ref").c_str(), 0755), 0);
  WriteFile(dir + "/ref/p.cbl", ReadFile(dir + "/p.cbl"));
  RunResult r = RunLayscan(dir + "/ref");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const Pair fresh = ReadPair(dir + "/ref");
  const Pair old{"// the FDD written before\n", "// the RDD written before\n"};
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    WriteFile(dir + "/out.fdd", old.fdd);
    WriteFile(dir + "/out.rdd", old.rdd);
    // The FDD has a second link on SIGTERM: it is then overwritten in place.
    ::unlink((dir + "/keep.fdd").c_str());
    if (sig == SIGTERM) {
      ASSERT_EQ(::link((dir + "/out.fdd").c_str(), (dir + "/keep.fdd").c_str()), 0);
    }
    const std::set<std::string> before = DirNames(dir);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open((dir + ".said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || ::chdir(dir.c_str()) != 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
      for (int s : {SIGINT, SIGTERM}) ::signal(s, SIG_DFL);
      ::execl(Layscan().c_str(), "Layscan", "-no-pp", "-no-inline-rdd", "-out-file=out", "p.cbl",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // Held when the temporary RDD file appears (or the run ends first).
    int status = 0;
    const bool held = StopAtName(
        watch, pid, [](const std::string& name) { return name.rfind("out.rdd.tmp-", 0) == 0; }, &status);
    ::close(watch);
    if (held) {
      ::kill(pid, sig);
      ::kill(pid, SIGCONT);
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    const std::string said = ReadFile(dir + ".said");
    const Pair now = ReadPair(dir);
    EXPECT_TRUE(now == old || now == fresh) << "a mixed pair";
    EXPECT_EQ(DirNames(dir), before);
    if (sig == SIGTERM) {
      EXPECT_EQ(ReadFile(dir + "/keep.fdd"), now.fdd);
    }
    if (now == old) {
      EXPECT_TRUE(held);
      if (sig == SIGINT) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 32) << status << "\n" << said;
        EXPECT_NE(said.find("\n\n--- Interrupted. Stopping. ---\n\nThe run was stopped: no output file was "
                            "replaced.\n"),
                  std::string::npos)
            << said;
      } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << said;
        EXPECT_NE(said.find("\nThe run was stopped: no output file was replaced.\n"), std::string::npos) << said;
      }
    }
    ::unlink((dir + ".said").c_str());
  }
}

// An FDD or RDD file with a single file mounted over it (as a container's
// volume of one file is) takes no rename: the mounted file is written in
// place, also when the other of the pair was renamed into place before it,
// and the file it covers stays.
TEST(LayscanOutput, MountedDescriptorIsWrittenInPlace) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_mounted");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  ASSERT_EQ(::mkdir((dir + "/ref").c_str(), 0755), 0);
  WriteFile(dir + "/ref/p.cbl", ReadFile(dir + "/p.cbl"));
  RunResult ref = RunLayscan(dir + "/ref");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  const Pair fresh = ReadPair(dir + "/ref");
  const Pair old{"// the FDD written before\n", "// the RDD written before\n"};
  for (const char* mounted : {"out.rdd", "out.fdd"}) {
    SCOPED_TRACE(mounted);
    WriteFile(dir + "/out.fdd", old.fdd);
    WriteFile(dir + "/out.rdd", old.rdd);
    const std::string covered = ReadFile(dir + "/" + mounted);
    WriteFile(dir + "/vol", covered);
    const std::set<std::string> before = DirNames(dir);
    MountedRun r = RunWithMounts({{dir + "/vol", dir + "/" + mounted}},
                                 "cd " + Quote(dir) + " && " + Quote(Layscan()) + " " + kArgs + " 2>&1");
    if (!r.mounted) GTEST_SKIP() << "no file can be mounted over another here: " << r.out;
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const bool rdd = std::string(mounted) == "out.rdd";
    const Pair now{ReadFile(dir + (rdd ? "/out.fdd" : "/vol")), ReadFile(dir + (rdd ? "/vol" : "/out.rdd"))};
    EXPECT_TRUE(now == fresh) << now.fdd << now.rdd;
    EXPECT_EQ(ReadFile(dir + "/" + mounted), covered);
    EXPECT_EQ(DirNames(dir), before);
  }
}


// An output name that names a folder, not a file, is refused before any
// input is read (with "sub/" the descriptor would be the hidden "sub/.fdd");
// a name as long as a folder takes is written; a file that cannot be made
// is named with the reason (a read-only file system).
TEST(LayscanOutput, OutputNames) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_output_names");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0755), 0);
  const std::set<std::string> before = DirNames(dir);
  const bool had_root_fdd = FileExists("/.fdd");
  for (const std::string name : {"sub/", "/", "sub/.", "sub/.."}) {
    SCOPED_TRACE(name);
    RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp -no-inline-rdd -out-file=" +
                             name + " p.cbl 2>&1");
    EXPECT_EQ(r.exit_code, 21) << r.out;
    EXPECT_EQ(r.out, "ERROR: Option -out-file=" + name +
                         " names a folder, not a file: give the descriptors' name too, without extension "
                         "(-out-file=DIR/NAME)\n");
    EXPECT_EQ(DirNames(dir), before);
    EXPECT_TRUE(DirNames(dir + "/sub").empty());
    EXPECT_EQ(FileExists("/.fdd"), had_root_fdd);
    if (!had_root_fdd) ::unlink("/.fdd");
    if (!had_root_fdd) ::unlink("/.rdd");
  }

  // 251 bytes and ".fdd": 255, the most a folder takes. Run twice: new,
  // then replaced together.
  const std::string base(251, 'n');
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    RunResult r = RunCommand("cd " + Quote(dir) + "/sub && " + Quote(Layscan()) +
                             " -no-pp -no-inline-rdd -out-file=" + base + " ../p.cbl 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(DirNames(dir + "/sub"), (std::set<std::string>{base + ".fdd", base + ".rdd"}));
    EXPECT_NE(ReadFile(dir + "/sub/" + base + ".rdd").find("RECORD R\n"), std::string::npos);
  }

  ASSERT_EQ(::mkdir((dir + "/ro").c_str(), 0755), 0);
  MountedRun r = RunWithMounts({{dir + "/ro", dir + "/ro"}},
                               "cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp -out-file=ro/x p.cbl 2>&1",
                               true);
  if (!r.mounted) GTEST_SKIP() << "no folder can be mounted read-only here: " << r.out;
  EXPECT_EQ(r.exit_code, 10) << r.out;
  EXPECT_NE(r.out.find("ERROR: Cannot open file 'ro/x.fdd' for output: Read-only file system\n"), std::string::npos)
      << r.out;
  EXPECT_TRUE(DirNames(dir + "/ro").empty());
}

// An -out-file name that is there and is no regular file (/dev/full,
// /dev/null), or that a link of the system's own leads to (/dev/fd/3,
// /dev/stdout), takes the descriptors as it is named: no ".fdd" is added,
// and no file is made beside it. Its RDD files (-no-inline-rdd) could only
// be mixed into it: refused, but for the null device. The file standard
// output is sent to, where the run's messages go too, is refused.
TEST(LayscanOutput, OutputNameOfNoRegularFile) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_as_named");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  RunResult ref = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp -out-file=ref p.cbl 2>&1");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  const std::vector<std::string> strays = {"/dev/full.fdd", "/dev/full.rdd", "/dev/null.fdd", "/dev/null.rdd",
                                           "/dev/stdout.fdd"};
  std::vector<bool> had;
  for (const std::string& s : strays) had.push_back(FileExists(s));
  struct Case {
    std::string options;
    int exit_code;
    std::string said;     // in the output
    std::string written;  // into got, when asked (3>got or >got)
  } cases[] = {
      {"-out-file=/dev/full", 10, "ERROR: Cannot write file '/dev/full': No space left on device\n", ""},
      {"-out-file=/dev/null", 0, "*Writing* /dev/null\n", ""},
      {"-no-inline-rdd -out-file=/dev/null", 0, "*Writing* /dev/null\n", ""},
      {"-no-inline-rdd -out-file=/dev/full", 21,
       "ERROR: Option -out-file=/dev/full names no regular file, into which the descriptors go as they are: the RDD "
       "files of -no-inline-rdd cannot go there too; leave -no-inline-rdd out, or name a regular file\n",
       ""},
      {"-out-file=/dev/fd/3 3>got", 0, "*Writing* /dev/fd/3\n", ReadFile(dir + "/ref.fdd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    WriteFile(dir + "/got", "");
    const std::set<std::string> before = DirNames(dir);
    RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp p.cbl " + c.options + " 2>&1");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir + "/got"), c.written);
    EXPECT_EQ(DirNames(dir), before);
  }
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp p.cbl -out-file=/dev/stdout >got");
  EXPECT_EQ(r.exit_code, 10);
  EXPECT_NE(ReadFile(dir + "/got").find("ERROR: Cannot open file '/dev/stdout' for output: it is the file standard "
                                        "output is sent to, which the run's messages go to too: name the file "
                                        "itself\n"),
            std::string::npos)
      << ReadFile(dir + "/got");
  // Into the pipe standard output is, the descriptors go alone; the run's
  // own lines go to standard error.
  r = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) +
                 " -no-pp p.cbl -out-file=/dev/stdout 2>said | cat >got");
  EXPECT_EQ(ReadFile(dir + "/got"), ReadFile(dir + "/ref.fdd"));
  EXPECT_NE(ReadFile(dir + "/said").find("*Writing* /dev/stdout\n"), std::string::npos) << ReadFile(dir + "/said");
  for (size_t i = 0; i < strays.size(); ++i) {
    EXPECT_EQ(FileExists(strays[i]), had[i]) << strays[i];
    if (!had[i]) ::unlink(strays[i].c_str());
  }
}

// Without /proc (a container, a chroot), /dev/stdout is a link to
// /proc/self/fd/1 that leads nowhere: it is still no free name to add
// ".fdd" to. The run is refused as a shell's redirect to it is, and no
// file is made beside it.
TEST(LayscanOutput, StdoutWithoutProcIsNoFreeName) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_stdout_no_proc");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  // A /dev of the test's own, mounted over /dev where /proc is hidden.
  ASSERT_EQ(::mkdir((dir + "/dev").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("/proc/self/fd/1", (dir + "/dev/stdout").c_str()), 0);
  const std::set<std::string> names = DirNames(dir);
  struct Case {
    const char* options;
    const char* said;
    const char* exit;
  } cases[] = {
      {"", "ERROR: Cannot open file '/dev/stdout' for output: No such file or directory\n", "\nexit 10\n"},
      {"-no-inline-rdd ",
       "ERROR: Option -out-file=/dev/stdout names no regular file, into which the descriptors go as they are: the RDD "
       "files of -no-inline-rdd cannot go there too; leave -no-inline-rdd out, or name a regular file\n",
       "\nexit 21\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const MountedRun m = RunWithoutProc("cd " + Quote(dir) + " && { " + Quote(Layscan()) + " -no-pp " + c.options +
                                            "-out-file=/dev/stdout p.cbl; echo \"exit $?\"; } 2>&1 | cat",
                                        {{dir + "/dev", "/dev"}});
    if (!m.mounted) GTEST_SKIP() << "/proc cannot be hidden here: " << m.out;
    EXPECT_NE(m.out.find(c.said), std::string::npos) << m.out;
    EXPECT_NE(m.out.find(c.exit), std::string::npos) << m.out;
    EXPECT_EQ(DirNames(dir + "/dev"), std::set<std::string>{"stdout"});
    EXPECT_EQ(DirNames(dir), names);
  }
}

// A lock on the folder, which any process that may read the folder can
// take, does not make a run that puts an FDD and its RDD file in place
// wait without a word: it says at once what it waits for.
TEST(LayscanOutput, FolderLockIsNoSilentWait) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_folder_lock");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open((dir + ".said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(dir.c_str()) != 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
    ::execl(Layscan().c_str(), "Layscan", "-no-pp", "-no-inline-rdd", "-out-file=out", "p.cbl",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  const std::string waiting = "Waiting for the folder '.': another process holds a lock on it.\n";
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 3000 && !ended && ReadFile(dir + ".said").find(waiting) == std::string::npos; ++i) {
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    ::usleep(10 * 1000);
  }
  ::close(held);
  if (!ended) {
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  }
  const std::string said = ReadFile(dir + ".said");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << said;
  EXPECT_NE(said.find(waiting), std::string::npos) << said;
  EXPECT_NE(ReadFile(dir + "/out.rdd").find("RECORD R\n"), std::string::npos);
  ::unlink((dir + ".said").c_str());
}

// A run of several programs into one -out-file puts the descriptors of
// the first in place before it reads the next: stopped then, it says that
// they were put in place, and that no other file was replaced.
TEST(LayscanOutput, StopSaysWhatWasPutInPlace) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_stop_placed");
  WriteFile(dir + "/p1.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  WriteFile(dir + "/p2.cbl", OneFileProgram(kManyFields));
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open((dir + ".said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(dir.c_str()) != 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
    ::signal(SIGTERM, SIG_DFL);
    ::execl(Layscan().c_str(), "Layscan", "-no-pp", "-no-inline-rdd", "-out-file=out", "p1.cbl", "p2.cbl",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  // Held once the FDD of the first program is in place.
  int status = 0;
  const bool held = StopAtName(
      watch, pid, [](const std::string& name) { return name == "out.fdd"; }, &status);
  ::close(watch);
  ASSERT_TRUE(held) << ReadFile(dir + ".said");
  ::kill(pid, SIGTERM);
  ::kill(pid, SIGCONT);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  const std::string said = ReadFile(dir + ".said");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << said;
  EXPECT_NE(said.find("\nThe run was stopped: 'out.rdd' and 'out.fdd' were put in place before; no other output "
                      "file was replaced.\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(DirNames(dir), (std::set<std::string>{"p1.cbl", "p2.cbl", "out.fdd", "out.rdd"}));
  ::unlink((dir + ".said").c_str());
}

// The FDD and its RDD file go where the kernel finds their name: after a
// link to a folder elsewhere, '..' is the folder above the link's target.
// An FDD there before, reached through a link, gets its RDD file beside
// it, with /proc and without it (a container, a chroot), and names it so.
TEST(LayscanOutput, NamesAreTheKernels) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_kernel_names");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  ASSERT_EQ(::mkdir((dir + "/far").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir + "/far/deep").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("far/deep", (dir + "/lnk").c_str()), 0);
  WriteFile(dir + "/out.fdd", "// the user's own FDD\n");
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) +
                           " -no-pp -no-inline-rdd -out-file=lnk/../out p.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(ReadFile(dir + "/out.fdd"), "// the user's own FDD\n");
  // The FDD names its RDD file as the run was given it, as for any folder.
  EXPECT_NE(ReadFile(dir + "/far/out.fdd").find("RDDFILE      \"lnk/../out.rdd\"\n"), std::string::npos);
  EXPECT_NE(ReadFile(dir + "/far/out.rdd").find("RECORD R\n"), std::string::npos);
  EXPECT_EQ(DirNames(dir + "/far"), (std::set<std::string>{"deep", "out.fdd", "out.rdd"}));

  bool no_proc_tried = false;
  for (const bool proc : {true, false}) {
    SCOPED_TRACE(proc ? "with /proc" : "without /proc");
    RunCommand("cd " + Quote(dir) + " && rm -rf other l.fdd l.rdd");
    ASSERT_EQ(::mkdir((dir + "/other").c_str(), 0755), 0);
    WriteFile(dir + "/other/d.fdd", "// the FDD written before\n");
    ASSERT_EQ(::symlink("other/d.fdd", (dir + "/l.fdd").c_str()), 0);
    const std::string cmd =
        "cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp -no-inline-rdd -out-file=l p.cbl 2>&1";
    if (proc) {
      r = RunCommand(cmd);
    } else {
      const MountedRun m = RunWithoutProc(cmd);
      if (!m.mounted) GTEST_SKIP() << "/proc cannot be hidden here: " << m.out;
      no_proc_tried = true;
      r = RunResult{m.exit_code, m.out};
    }
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(ReadFile(dir + "/other/d.fdd").find("RDDFILE      \"d.rdd\"\n"), std::string::npos);
    EXPECT_NE(ReadFile(dir + "/other/d.rdd").find("RECORD R\n"), std::string::npos);
    EXPECT_FALSE(FileExists(dir + "/l.rdd"));
    EXPECT_EQ(DirNames(dir + "/other"), (std::set<std::string>{"d.fdd", "d.rdd"}));
  }
  EXPECT_TRUE(no_proc_tried);
}

// An FDD and its RDD file on a file system that makes no hard links and
// swaps no names (exFAT or FAT through FUSE, SMB: linkat and renameat2
// refused), whose FDD then cannot be put in place (its rename fails): the
// RDD file, moved aside for its way back, gets its old text back, and both
// are as they were.
TEST(LayscanOutput, PairWithoutHardLinksNeverLeftHalfNew) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("layscan_no_links");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  const Pair old{"// the FDD written before\n", "// the RDD written before\n"};
  WriteFile(dir + "/out.fdd", old.fdd);
  WriteFile(dir + "/out.rdd", old.rdd);
  // The renames: the RDD file moved aside, the new one into its place, the
  // new FDD into its place (refused), the old RDD file back. A sanitizer's
  // leak check cannot run under strace.
  RunResult r = RunLayscan(dir, "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" /usr/bin/strace -f "
                                "-qq -o /dev/null -P out.fdd -P out.rdd -e inject=linkat:error=EPERM -e "
                                "inject=renameat2:error=EINVAL -e inject=renameat:error=EIO:when=3 ");
  EXPECT_EQ(r.exit_code, 10) << r.out;
  EXPECT_NE(r.out.find("ERROR: Cannot write file 'out.fdd': Input/output error\n"), std::string::npos) << r.out;
  EXPECT_TRUE(ReadPair(dir) == old);
  EXPECT_EQ(DirNames(dir), (std::set<std::string>{"p.cbl", "out.fdd", "out.rdd"}));
}

// An FDD and its RDD file of which one has other links (written in place)
// and the other is renamed into place: where the first write over the old
// text of the one in place fails (a failing device; a full disk where the
// file system writes every changed block elsewhere), the one renamed gets
// its old text back and the pair is as it was.
TEST(LayscanOutput, PairStaysOldWhenTheFileWrittenInPlaceFails) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("layscan_in_place_fails");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  const Pair old{"// the FDD written before\n", "// the RDD written before\n"};
  struct Case {
    const char* linked;  // written in place
    const char* error;
    const char* said;
  } cases[] = {
      {"out.rdd", "EIO", "ERROR: Cannot write file 'out.rdd': Input/output error\n"},
      {"out.fdd", "ENOSPC", "ERROR: Cannot write file 'out.fdd': No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linked);
    RunCommand("cd " + Quote(dir) + " && rm -f out.* out2.*");
    WriteFile(dir + "/out.fdd", old.fdd);
    WriteFile(dir + "/out.rdd", old.rdd);
    const std::string other = std::string("out2") + (c.linked + 3);
    ASSERT_EQ(::link((dir + "/" + c.linked).c_str(), (dir + "/" + other).c_str()), 0);
    // The writes into the file in place: its new end, then the first over
    // its old text. A sanitizer's leak check cannot run under strace.
    RunResult r = RunLayscan(dir, std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                              "/usr/bin/strace -f -qq -o /dev/null -P ") +
                                      Quote(dir + "/" + c.linked) + " -e inject=pwrite64:error=" + c.error +
                                      ":when=2 ");
    EXPECT_EQ(r.exit_code, 10) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_TRUE(ReadPair(dir) == old) << ReadPair(dir).fdd << ReadPair(dir).rdd;
    EXPECT_EQ(DirNames(dir), (std::set<std::string>{"p.cbl", "out.fdd", "out.rdd", other}));
  }
}

// An FDD and its RDD file whose names are one file (the RDD file's name a
// link to the FDD, there or not yet; the FDD's name a link to the RDD
// file; two hard links of one file) are refused before anything is
// written, naming both: each would be written over the other, and the FDD
// would name itself as its RDD file. Every file stays as it was.
TEST(LayscanOutput, FddAndRddThatAreOneFileAreRefused) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_one_file");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  struct Case {
    const char* what;
    const char* make;  // shell commands in the folder
    std::string said;
  } cases[] = {
      {"the RDD file a link to the FDD", "echo '// old' > out.fdd && ln -s out.fdd out.rdd",
       "ERROR: Cannot write 'out.fdd': it is 'out.rdd', which this descriptor writes too\n"},
      {"the RDD file a link to an FDD not there", "ln -s out.fdd out.rdd",
       "ERROR: Cannot write 'out.fdd': it is 'out.rdd', which this descriptor writes too\n"},
      {"the FDD a link to the RDD file", "echo '// old' > out.rdd && ln -s out.rdd out.fdd",
       "ERROR: Cannot write 'out.fdd': it is '" + dir + "/out.rdd', which this descriptor writes too\n"},
      {"two hard links of one file", "echo '// old' > out.fdd && ln out.fdd out.rdd",
       "ERROR: Cannot write 'out.fdd': it is 'out.rdd', which this descriptor writes too\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand("cd " + Quote(dir) + " && rm -f out.* && " + c.make);
    const std::set<std::string> names = DirNames(dir);
    const std::string fdd_was = ReadFile(dir + "/out.fdd"), rdd_was = ReadFile(dir + "/out.rdd");
    // Two locks of one file would wait for each other without end.
    RunResult r = RunLayscan(dir, "timeout 60 ");
    EXPECT_EQ(r.exit_code, 10) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir + "/out.fdd"), fdd_was);
    EXPECT_EQ(ReadFile(dir + "/out.rdd"), rdd_was);
    EXPECT_EQ(DirNames(dir), names);
  }
}

// An FDD renamed into place and an RDD file written in place (it has a
// second hard link), whose new text is longer: a run killed (SIGKILL) at
// the pair's first rename leaves both with their old bytes, the RDD file
// not grown by the new text's end. A sanitizer's leak check cannot run
// under strace.
TEST(LayscanOutput, KilledAtTheFirstRenameLeavesThePairOld) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("layscan_kill_first_rename");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  const Pair old{"// the FDD written before\n", "// the RDD written before\n"};
  WriteFile(dir + "/out.fdd", old.fdd);
  WriteFile(dir + "/out.rdd", old.rdd);
  ASSERT_EQ(::link((dir + "/out.rdd").c_str(), (dir + "/out2.rdd").c_str()), 0);
  RunResult r = RunLayscan(dir, "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" /usr/bin/strace -f "
                                "-qq -o /dev/null -e inject=rename,renameat,renameat2:signal=SIGKILL ");
  EXPECT_EQ(r.exit_code, 128 + SIGKILL) << r.out;
  EXPECT_TRUE(ReadPair(dir) == old) << ReadPair(dir).fdd << ReadPair(dir).rdd;
}
