// NUMERIC SIGN IS TRAILING SEPARATE, the whole road: data written by
// GnuCOBOL, descriptors written by the Layscan program, tables written by
// Tabulex and read back by an independent dBASE reader. The clause gives
// every signed DISPLAY number a sign byte of its own; it holds for the
// program that states it and not for the next input of the same run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tool(const char* name) { return std::string(ORDOMAT_BINARY_DIR) + "/" + name; }

}  // namespace

TEST(LayscanTrailingSign, DescribedAsTheRuntimeWroteIt) {
  if (!HaveTool(Tool("Layscan")) || !HaveTool(Tool("Tabulex"))) GTEST_SKIP() << "Layscan or Tabulex is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("../generator/trailing_sign");
  std::string data = std::string(ORDOMAT_TEST_DATA) + "/generator/";

  struct Input {
    const char* program;  // its COBOL file gives the descriptor's name
    const char* fdd;
    const char* amount_line;
    const char* lead_line;  // a SIGN LEADING item keeps its sign in its first digit
    const char* record_length;
  } inputs[] = {
      {"trailsep", "amounts.fdd", " DATA  1 05 AMOUNT                              N    DM  TS    @    @     0     0     4 S999\n",
       " DATA  1 05 LEAD                                N    DM  L     @    @     8     0     2 S99\n",
       "RECORDLENGTH    11\n"},
      {"plainsgn", "plains.fdd", " DATA  1 05 AMOUNT                              N    DM  T     @    @     0     0     3 S999\n",
       nullptr, "RECORDLENGTH    7\n"},
  };
  std::map<std::string, std::vector<std::vector<std::string>>> shown[2];
  for (int i = 0; i < 2; ++i) {
    std::string out;
    ASSERT_TRUE(RunCobolListing(dir, data + inputs[i].program + ".cbl", inputs[i].program, &shown[i], &out)) << out;
    ASSERT_EQ(shown[i]["V"].size(), 4u);
  }
  // Both programs in one run, the one with the clause first.
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Layscan")) + " -no-pp " +
                           Quote(data + "trailsep.cbl") + " " + Quote(data + "plainsgn.cbl") + " 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(inputs[i].program);
    std::string fdd = ReadFile(dir + "/" + inputs[i].fdd);
    EXPECT_NE(fdd.find(inputs[i].amount_line), std::string::npos) << fdd;
    if (inputs[i].lead_line) EXPECT_NE(fdd.find(inputs[i].lead_line), std::string::npos) << fdd;
    EXPECT_NE(fdd.find(inputs[i].record_length), std::string::npos) << fdd;
    r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " " + inputs[i].fdd +
                   " -out-file=" + inputs[i].program + ".dbf 2>&1");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    OracleTable t = ReadWithPython("dbfread", dir + "/" + inputs[i].program + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    const std::vector<std::vector<std::string>>& want = shown[i]["V"];
    ASSERT_EQ(t.records.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      std::vector<std::string> expect;
      for (size_t c = 1; c + 1 < want[k].size(); ++c) expect.push_back(Canonical(want[k][c]));
      expect.push_back(want[k].back());
      EXPECT_EQ(t.records[k], expect) << "record " << k;
    }
  }
}
