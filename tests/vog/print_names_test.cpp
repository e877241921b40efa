// Where a print goes, through printcheck: the file the kernel finds for its
// name, with /proc and without it (a container, a chroot); and what a print
// written over a file in place says when the device fails under it.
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

// A print into a file with a second name is written over it in place; when
// the device fails after the first block, the file holds new text over old
// and the run says so, with the name of the whole new text, never that the
// file keeps what it held.
TEST(PrintInPlace, DeviceErrorSaysWhatIsThere) {
  if (!HaveTool(PrintCheck())) GTEST_SKIP() << "printcheck is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const std::string dir = ScratchDir("print_in_place_eio");
  ASSERT_FALSE(dir.empty());
  // A print of more than one block of 64 KiB.
  std::string items;
  for (int i = 0; i < 1500; ++i) items += "           05  FIELD-" + std::to_string(10000 + i) + " PIC X(40).\n";
  WriteFile(dir + "/p.cbl", layscan_test::OneFileProgram(items));
  const std::string run = "cd " + Quote(dir) + " && " + Quote(PrintCheck()) + " -no-gen-src p.cbl ";
  RunResult r = RunCommand(run + "ref.cbl 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string print = ReadFile(dir + "/ref.cbl");
  ASSERT_GT(print.size(), 65536u);
  const std::string old(print.size() + 10, 'o');
  WriteFile(dir + "/h.cbl", old);
  ASSERT_EQ(::link((dir + "/h.cbl").c_str(), (dir + "/h2.cbl").c_str()), 0);
  r = RunCommand("cd " + Quote(dir) + " && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                 "strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:error=EIO:when=2 " +
                 Quote(PrintCheck()) + " -no-gen-src p.cbl h.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  std::string kept;
  for (const std::string& n : DirNames(dir))
    if (n.rfind("h.cbl.tmp-", 0) == 0) kept = n;
  ASSERT_FALSE(kept.empty()) << r.out;
  const std::string left =
      "'h.cbl' holds part of its new text over its old text, and the whole new text is kept in '" + kept + "'";
  EXPECT_NE(r.out.find("PrettyPrint: cannot put file 'h.cbl' in place: Input/output error; " + left + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nprinting to h.cbl failed rc=57: " + left + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("keeps what it held"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir + "/" + kept), print);
  const std::string now = ReadFile(dir + "/h.cbl");
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(now.substr(0, 65536), print.substr(0, 65536));
  EXPECT_EQ(now.substr(print.size()), old.substr(print.size()));

  // The first write fails: not a byte of the old text changed, and the run
  // says the file keeps what it held; no copy is left.
  ASSERT_EQ(::unlink((dir + "/" + kept).c_str()), 0);
  WriteFile(dir + "/h.cbl", old);
  r = RunCommand("cd " + Quote(dir) + " && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                 "strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:error=EIO:when=1 " +
                 Quote(PrintCheck()) + " -no-gen-src p.cbl h.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nnothing printed to h.cbl rc=57: it keeps what it held\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("holds part"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir + "/h.cbl"), old);
  for (const std::string& n : DirNames(dir)) EXPECT_EQ(n.rfind("h.cbl.tmp-", 0), std::string::npos) << n;
}
