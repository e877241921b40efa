#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ChildRun {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream is(path, std::ios::binary);
  std::ostringstream os;
  os << is.rdbuf();
  return os.str();
}

// Runs the signal test program with one mode, capturing both streams.
ChildRun RunSigcheck(const char* mode) {
  ChildRun r;
  char dir[] = "/tmp/lbase_sigXXXXXX";
  if (mkdtemp(dir) == nullptr) return r;
  std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
  pid_t pid = fork();
  if (pid == 0) {
    int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fo, 1);
    dup2(fe, 2);
    execl(LBASE_SIGCHECK, LBASE_SIGCHECK, mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  waitpid(pid, &r.status, 0);
  r.out = Slurp(out);
  r.err = Slurp(err);
  unlink(out.c_str());
  unlink(err.c_str());
  rmdir(dir);
  return r;
}

// What the program wrote just before the signal, left in the buffers.
const std::string kPending = "buffered by stdio\nbuffered by the stream\n";

// The output written before the signal comes first, then the banner and
// the dump.
TEST(LbaseSignals, FatalSignalsExit30WithTheContextDump) {
  struct Case { const char* mode; int sig; const char* dump; };
  const Case cases[] = {
      {"segv", 11, "  A\n  B\n"},
      {"bus", 7, "  A\n  B\n"},
      {"fpe", 8, "  A\n"},
      {"empty", 11, ""},
  };
  for (const Case& c : cases) {
    ChildRun r = RunSigcheck(c.mode);
    ASSERT_TRUE(WIFEXITED(r.status)) << c.mode << " status " << r.status << "\n" << r.err;
    EXPECT_EQ(WEXITSTATUS(r.status), 30) << c.mode;
    std::string banner = "\n\n*** Caught a bad signal " + std::to_string(c.sig) + ". ***\n\n";
    EXPECT_EQ(r.out, "started\n" + kPending + banner + "Debug context stack dump: \n" + c.dump + "\n\n") << c.mode;
    EXPECT_EQ(r.err, banner) << c.mode;
  }
}

TEST(LbaseSignals, StackOverflowIsReported) {
  ChildRun r = RunSigcheck("overflow");
  ASSERT_TRUE(WIFEXITED(r.status)) << "status " << r.status << "\n" << r.err.substr(0, 2000);
  EXPECT_EQ(WEXITSTATUS(r.status), 30);
  EXPECT_NE(r.out.find("*** Caught a bad signal 11. ***"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Debug context stack dump: \n  A\n  B\n\n\n"), std::string::npos) << r.out;
}

TEST(LbaseSignals, InterruptExits32) {
  ChildRun r = RunSigcheck("int");
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 32);
  EXPECT_EQ(r.out, "started\n" + kPending + "\n\n--- Interrupted. Stopping. ---\n\n");
  EXPECT_EQ(r.err, "");
}

// A flush that faults in turn is given up: the banner and the exit code
// stay, and what could be flushed before it is there.
TEST(LbaseSignals, FaultWhileFlushingKeepsTheExitCode) {
  ChildRun r = RunSigcheck("badflush");
  ASSERT_TRUE(WIFEXITED(r.status)) << "status " << r.status << "\n" << r.err;
  EXPECT_EQ(WEXITSTATUS(r.status), 30);
  EXPECT_EQ(r.out, "started\nbuffered by stdio\n\n\n*** Caught a bad signal 11. ***\n\n");
}

TEST(LbaseSignals, NoHandlersKeepsTheDefault) {
  ChildRun r = RunSigcheck("nohandler");
  ASSERT_TRUE(WIFSIGNALED(r.status)) << r.status;
  EXPECT_EQ(WTERMSIG(r.status), SIGINT);
}

}  // namespace
