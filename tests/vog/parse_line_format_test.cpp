// The parse's advice on the line format, through printcheck (PrettyPrint's
// program): a program that names free format and fails in a fixed-format
// reading gives no tree to print, and the line after that says which
// option reads it, as Layscan's failure does; a program whose line names
// fixed format gets no such line, nor one whose first error comes before
// the line, and -line-format=free prints the first.
#include <gtest/gtest.h>

#include <string>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string PrintCheck() { return std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck"; }

const char kFreeProgram[] =
    "identification division.\n"
    "program-id. freeprog.\n"
    "data division.\n"
    "working-storage section.\n"
    "01 cust-name pic x(20).\n"
    "procedure division.\n"
    "    display cust-name\n"
    "    stop run.\n";

}  // namespace

TEST(ParseLineFormat, PrintcheckAdvisesFreeFormat) {
  if (!HaveTool(PrintCheck())) GTEST_SKIP() << "printcheck is not built";
  const std::string dir = ScratchDir("../vog/parse_line_format");
  ASSERT_TRUE(WriteFile(dir + "/free.cbl", std::string("      >>SOURCE FORMAT FREE\n") + kFreeProgram));
  ASSERT_TRUE(WriteFile(dir + "/fixed.cbl", std::string("      >>SOURCE FORMAT FIXED\n") + kFreeProgram));
  if (HaveTool("/usr/bin/cobc")) {
    RunResult cobc = RunCommand("cd " + Quote(dir) + " && cobc -fsyntax-only free.cbl 2>&1");
    EXPECT_EQ(cobc.exit_code, 0) << cobc.out;
  }
  const std::string run = "cd " + Quote(dir) + " && " + Quote(PrintCheck()) + " -no-gen-src ";
  RunResult r = RunCommand(run + "free.cbl out.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(r.out,
            "free.cbl 3 errors=1 warnings=1\n"
            "  free.cbl:2:7: Warning: Unrecognized character 'f' in indicator area.\n"
            "  free.cbl:2:8: ERROR: syntax error. at token: user-word ICATION\n"
            "printcheck: no tree to print\n"
            "  free.cbl:1:7: This line names free format, and the source was read in fixed format: "
            "-line-format=free reads it in free format.\n");

  r = RunCommand(run + "fixed.cbl out.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("printcheck: no tree to print\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("-line-format=free"), std::string::npos) << r.out;

  r = RunCommand(run + "-line-format=free -gen-line-format=free free.cbl out.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "free.cbl 0 errors=0 warnings=0\nprinted out.cbl rc=0\n");
}

// The first error decides: one before the line that names free format is
// no failure of the reading's format, whatever errors follow the line. The
// program switches FIXED, FREE and FIXED again; without its early error it
// gets the advice.
TEST(ParseLineFormat, PrintcheckAdvisesOnlyWhereTheFirstErrorFollowsTheLine) {
  if (!HaveTool(PrintCheck())) GTEST_SKIP() << "printcheck is not built";
  const std::string dir = ScratchDir("../vog/parse_line_format_first");
  const std::string program =
      "      >>SOURCE FORMAT FIXED\n"
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. SWITCH.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  CUST-REC.\n"
      "           05  CUST-ID    PIC 9(5) FOOBAR.\n"
      "           05  CUST-NAME  PIC X(20).\n"
      "      >>SOURCE FORMAT FREE\n"
      "procedure division.\n"
      "    display cust-name\n"
      "      >>SOURCE FORMAT FIXED\n"
      "           STOP RUN.\n";
  std::string clean = program;
  clean.erase(clean.find(" FOOBAR"), 7);
  ASSERT_TRUE(WriteFile(dir + "/early.cbl", program));
  ASSERT_TRUE(WriteFile(dir + "/clean.cbl", clean));
  if (HaveTool("/usr/bin/cobc")) {
    RunResult cobc = RunCommand("cd " + Quote(dir) + " && cobc -fsyntax-only clean.cbl 2>&1");
    EXPECT_EQ(cobc.exit_code, 0) << cobc.out;
  }
  const std::string run = "cd " + Quote(dir) + " && " + Quote(PrintCheck()) + " -no-gen-src ";
  RunResult r = RunCommand(run + "early.cbl out.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(r.out,
            "early.cbl 3 errors=2 warnings=2\n"
            "  early.cbl:7:36: ERROR: syntax error. at token: user-word FOOBAR\n"
            "  early.cbl:10:7: Warning: Unrecognized character 'u' in indicator area.\n"
            "  early.cbl:10:8: ERROR: syntax error. at token: user-word RE\n"
            "  early.cbl:11:7: Warning: Unrecognized character 's' in indicator area.\n"
            "printcheck: no tree to print\n");
  r = RunCommand(run + "clean.cbl out.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("printcheck: no tree to print\n"
                       "  clean.cbl:9:7: This line names free format, and the source was read in fixed format: "
                       "-line-format=free reads it in free format.\n"),
            std::string::npos)
      << r.out;
}
