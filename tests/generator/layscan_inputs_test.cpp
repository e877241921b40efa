// Inputs of the Layscan program that are no regular files: a FIFO named as
// the program, or as a copybook it copies, is refused at once instead of
// waiting for a writer for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;
using namespace layscan_test;

namespace {

// Layscan in `dir`, ended after 20 seconds if it hangs (exit code 124).
RunResult RunLayscan(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && timeout 20 " + Quote(Layscan()) + " " + args + " 2>&1");
}

}  // namespace

TEST(LayscanInputs, FifosAreRefusedAtOnce) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/layscan_fifos");
  ASSERT_EQ(::mkfifo((dir + "/PROG.cbl").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir + "/BOOK.cpy").c_str(), 0644), 0);
  RunResult r = RunLayscan(dir, "-no-pp PROG.cbl");
  EXPECT_EQ(r.exit_code, 11) << r.out;
  EXPECT_EQ(r.out, "ERROR: Cannot open file 'PROG.cbl' for input\n");

  WriteFile(dir + "/USES.cbl",
            "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. USES.\n       DATA DIVISION.\n"
            "       WORKING-STORAGE SECTION.\n       COPY BOOK.\n       PROCEDURE DIVISION.\n"
            "           STOP RUN.\n");
  r = RunLayscan(dir, "-no-pp -bailout-level=errors -copylib-dir=. USES.cbl");
  EXPECT_NE(r.exit_code, 124) << r.out;
  EXPECT_NE(r.out.find("'./BOOK.cpy' is not a regular file"), std::string::npos) << r.out;
}
