// Where a print goes, through printcheck: the file the kernel finds for its
// name, with /proc and without it (a container, a chroot).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/converter/mounted_run.h"
#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;

namespace {

std::string PrintCheck() { return std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck"; }

}  // namespace

// A print into a file there before, reached through a link, goes into the
// file the link leads to, and the link stays; after a link to a folder
// elsewhere, '..' is the folder above the link's target.
TEST(PrintNames, PrintGoesWhereTheKernelFindsItsName) {
  if (!HaveTool(PrintCheck())) GTEST_SKIP() << "printcheck is not built";
  const std::string dir = ScratchDir("print_names");
  ASSERT_FALSE(dir.empty());
  WriteFile(dir + "/p.cbl", layscan_test::OneFileProgram("           05  A PIC X(4).\n"));
  ASSERT_EQ(::mkdir((dir + "/far").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir + "/far/deep").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("far/deep", (dir + "/lnk").c_str()), 0);
  ASSERT_EQ(::symlink("far/x.cbl", (dir + "/l.cbl").c_str()), 0);
  const std::string run = "cd " + Quote(dir) + " && " + Quote(PrintCheck()) + " -no-gen-src p.cbl ";
  RunResult r = RunCommand(run + "ref.cbl 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string print = ReadFile(dir + "/ref.cbl");
  ASSERT_FALSE(print.empty());

  WriteFile(dir + "/t.cbl", "the user's own program\n");
  r = RunCommand(run + "lnk/../t.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(ReadFile(dir + "/t.cbl"), "the user's own program\n");
  EXPECT_EQ(ReadFile(dir + "/far/t.cbl"), print);

  bool no_proc_tried = false;
  for (const bool proc : {true, false}) {
    SCOPED_TRACE(proc ? "with /proc" : "without /proc");
    WriteFile(dir + "/far/x.cbl", "the print before\n");
    if (proc) {
      r = RunCommand(run + "l.cbl 2>&1");
    } else {
      const MountedRun m = RunWithoutProc(run + "l.cbl 2>&1");
      if (!m.mounted) GTEST_SKIP() << "/proc cannot be hidden here: " << m.out;
      no_proc_tried = true;
      r = RunResult{m.exit_code, m.out};
    }
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(ReadFile(dir + "/far/x.cbl"), print);
    struct stat st;
    ASSERT_EQ(::lstat((dir + "/l.cbl").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(DirNames(dir + "/far"), (std::set<std::string>{"deep", "t.cbl", "x.cbl"}));
  }
  EXPECT_TRUE(no_proc_tried);
}
