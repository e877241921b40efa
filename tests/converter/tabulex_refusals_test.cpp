// Files that Tabulex cannot read right are refused, never turned into a
// plausible table: a sequential file that a copybook's descriptor sends to
// the indexed readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string TestData(const std::string& name) { return std::string(ORDOMAT_TEST_DATA) + "/" + name; }

class TabulexRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
      GTEST_SKIP() << "Tabulex or Layscan is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    dir = ScratchDir(std::string("refusals_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string dir;
};

// Mended: a copybook's descriptor says INDEXED by default, and a sequential
// file got only the list of every indexed reader's refusal. The refusals
// stay; the last line says what describes a sequential file, and doing so
// converts it.
TEST_F(TabulexRefusals, SequentialFileThroughACopybooksDefaultOrganization) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o tabgen " + Quote(TestData("converter/tabgen.cbl")) +
                           " 2>&1 && ./tabgen > values.txt 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  ASSERT_TRUE(WriteFile(dir + "/fixrec.cpy",
                        "       01  FIX-REC.\n"
                        "           05 F-NAME        PIC X(20).\n"
                        "           05 F-COUNT       PIC 9(5).\n"
                        "           05 F-REST        PIC X(341).\n"));
  RunResult l = RunBuilt("Layscan", dir, "-data-file-name=fixed.dat fixrec.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  RunResult r = RunBuilt("Tabulex", dir, "fixrec.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("File cannot be recognized. History of errors are:\nVIS: "), std::string::npos) << r.out;
  // Messages for users: no stream state of a failed read.
  EXPECT_EQ(r.out.find("eof="), std::string::npos) << r.out;
  const std::string last = "No indexed file format was recognized in 'fixed.dat'. A sequential file is described "
                           "with 'Layscan -organization=seq' (a line-sequential one with -organization=lseq).\n";
  ASSERT_GE(r.out.size(), last.size());
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << r.out;
  EXPECT_FALSE(FileExists(dir + "/fixrec.dbf"));

  l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=fixed.dat fixrec.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  r = RunBuilt("Tabulex", dir, "fixrec.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/fixrec.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 30u);
  EXPECT_EQ(t.records[2][0], "Name 003 of the file");
  EXPECT_EQ(t.records[2][1], "411");
}

}  // namespace
