// Layscan's stub program for a copybook and the temporary folder (TMPDIR):
// the parse reads the stub from memory, never from a name there, and the
// stub's file for a look at it is made only where no other user can move
// its name (a folder only its owner may write, or one with the sticky
// bit). In a folder others may write without the sticky bit nothing is
// named at all, and a stub to be kept is refused. strace tells which names
// the run uses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>

#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;
using namespace layscan_test;

namespace {

const char kCopybook[] =
    "       01  CUST-REC.\n"
    "           05  CUST-ID      PIC 9(6).\n"
    "           05  CUST-NAME    PIC X(30).\n";

// The lines of an strace log that name something inside `folder`.
std::string NamesInside(const std::string& log, const std::string& folder) {
  std::string out;
  std::istringstream in(ReadFile(log));
  for (std::string line; std::getline(in, line);) {
    const std::string head = "\"" + folder + "/";
    for (size_t at = line.find(head); at != std::string::npos; at = line.find(head, at + 1)) {
      if (at + head.size() < line.size() && line[at + head.size()] != '"') {
        out += line + "\n";
        break;
      }
    }
  }
  return out;
}

}  // namespace

TEST(LayscanStubTmpdir, ParsedFromMemoryAndNamedOnlyWhereNamesStay) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  if (RunCommand("strace -V").exit_code != 0) GTEST_SKIP() << "strace is not installed";
  const std::string dir = ScratchDir("layscan_stub_tmpdir");
  const std::string tmp = dir + "/tmp";
  ASSERT_EQ(RunCommand("mkdir -p " + Quote(dir + "/lib") + " " + Quote(dir + "/ref") + " " + Quote(tmp)).exit_code, 0);
  WriteFile(dir + "/lib/CUST.cpy", kCopybook);
  const std::string layscan = Quote(Layscan()) + " lib/CUST.cpy";
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + layscan + " -out-file=ref/c 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string fdd = ReadFile(dir + "/ref/c.fdd");
  ASSERT_NE(fdd.find("CUST-NAME"), std::string::npos) << fdd;

  struct Case {
    const char* shows;
    mode_t mode;
    bool names;  // the stub gets a file there
  } cases[] = {
      {"a folder only its owner may write", 0700, true},
      {"a folder with the sticky bit", 01777, true},
      {"a folder others may write without the sticky bit", 0777, false},
      {"a folder its group may write without the sticky bit", 0770, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    ASSERT_EQ(::chmod(tmp.c_str(), c.mode), 0);
    RunCommand("rm -rf " + Quote(dir + "/out") + " && mkdir " + Quote(dir + "/out"));
    r = RunCommand("cd " + Quote(dir) + " && TMPDIR=" + Quote(tmp) +
                   " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f --seccomp-bpf -qq -s 4096 "
                   "-e signal=none -e trace=%file -o trace.log " + layscan +
                   " -out-file=out/c 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(ReadFile(dir + "/out/c.fdd"), fdd);
    // Nothing in the folder is reached by a path through it.
    EXPECT_EQ(NamesInside(dir + "/trace.log", tmp), "");
    const std::string trace = ReadFile(dir + "/trace.log");
    EXPECT_EQ(trace.find("layscan-") != std::string::npos, c.names) << trace;
    EXPECT_TRUE(DirNames(tmp).empty());

    r = RunCommand("cd " + Quote(dir) + " && TMPDIR=" + Quote(tmp) + " " + layscan + " -keep-main -out-file=out/c 2>&1");
    if (c.names) {
      EXPECT_EQ(r.exit_code, 0) << r.out;
      EXPECT_EQ(DirNames(tmp).size(), 1u);
      EXPECT_NE(r.out.find("Stub program kept: " + tmp + "/layscan-"), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.exit_code, 217) << r.out;
      EXPECT_NE(r.out.find("ERROR: Cannot create stub file '" + tmp +
                           "/layscan-XXXXXX/copybook$$stub$$.cbl': the temporary folder (TMPDIR) may be written by "
                           "other users and has no sticky bit.\n"),
                std::string::npos)
          << r.out;
      EXPECT_TRUE(DirNames(tmp).empty());
    }
    RunCommand("rm -rf " + Quote(tmp) + "/*");
  }
  ::chmod(tmp.c_str(), 0755);
}
