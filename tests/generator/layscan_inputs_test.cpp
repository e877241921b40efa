// Inputs of the Layscan program: a FIFO named as the program, or as a
// copybook it copies, is refused at once instead of waiting for a writer
// for ever; a source as a Windows editor writes it is described as the same
// source written without a byte-order mark.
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

TEST(LayscanInputs, AByteOrderMarkChangesNoDescriptor) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  // The program's first line has a sequence number, the copybook's is a
  // comment line; both files begin with the mark and have CR LF line ends.
  const std::string data = std::string(ORDOMAT_TEST_DATA) + "/print/";
  const std::string program = ReadFile(data + "bom_crlf.cbl"), book = ReadFile(data + "copy/BOMBOOK");
  ASSERT_EQ(program.substr(0, 3), "\xEF\xBB\xBF");
  ASSERT_EQ(book.substr(0, 3), "\xEF\xBB\xBF");
  std::string fdd[2];
  for (int marked = 0; marked < 2; ++marked) {
    std::string dir = ScratchDir(marked ? "../generator/layscan_bom" : "../generator/layscan_no_bom");
    ASSERT_TRUE(WriteFile(dir + "/PROG.cbl", marked ? program : program.substr(3)));
    ASSERT_TRUE(WriteFile(dir + "/BOMBOOK", marked ? book : book.substr(3)));
    RunResult r = RunLayscan(dir, "-no-pp -copylib-dir=. -copylib-sfx= PROG.cbl");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    fdd[marked] = ReadFile(dir + "/cust.fdd");
  }
  EXPECT_NE(fdd[0].find("CUST-BAL"), std::string::npos) << fdd[0];
  EXPECT_EQ(fdd[1], fdd[0]);
}
