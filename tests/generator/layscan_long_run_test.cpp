// A run of a whole application: more source files (inputs and copybooks)
// than a position's file index tells apart. Every message names the file
// and line it is about, whatever input of the run it comes from.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;
using namespace layscan_test;

namespace {

std::string Num(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

// A program that copies the copybooks given into its working storage; line
// 8 + copies.size() moves `moved` into N.
std::string Program(const std::string& id, const std::vector<std::string>& copies, const std::string& moved) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. " + id + ".\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n";
  for (const std::string& c : copies) text += "       COPY " + c + ".\n";
  return text +
         "       01  N PIC 9(4).\n"
         "       PROCEDURE DIVISION.\n"
         "           MOVE " + moved + " TO N.\n"
         "           STOP RUN.\n";
}

// A copybook whose line 2 gives its item the value `value`.
std::string Copybook(const std::string& item, const std::string& value) {
  return "       01  " + item + ".\n"
         "           05  A PIC X(4) VALUE " + value + ".\n";
}

// The messages with a position, each after the input it came in.
std::vector<std::string> PlacedMessages(const std::string& out) {
  std::vector<std::string> got;
  std::istringstream in(out);
  std::string line, input;
  while (std::getline(in, line)) {
    if (line.rfind("*Reading* ", 0) == 0) input = line.substr(10);
    else if (line.find(".cbl:") != std::string::npos || line.find(".cpy:") != std::string::npos)
      got.push_back(input + ": " + line);
  }
  return got;
}

RunResult RunLayscan(const std::string& dir, const std::string& inputs) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) +
                    " -no-pp -copylib-dir=copy -copylib-sfx=.cpy " + inputs + " 2>&1");
}

}  // namespace

// 300 programs, every third with a copybook of its own, the first and the
// 299th with a shared one: 401 files. Errors in the shared copybook, in a
// late input's copybook and in the last input.
TEST(LayscanLongRun, MessagesNameTheirFilesPastTheFileIndexes) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/layscan_long_run");
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir + "/copy")).c_str()), 0);
  WriteFile(dir + "/copy/COMMON.cpy", Copybook("SHARED", "UNDEFC"));
  std::string inputs;
  for (int n = 1; n <= 300; ++n) {
    const std::string id = "P" + Num(n);
    std::vector<std::string> copies;
    if (n == 1 || n == 299) copies.push_back("COMMON");
    if (n % 3 == 0) {
      copies.push_back("BK" + Num(n));
      WriteFile(dir + "/copy/BK" + Num(n) + ".cpy", Copybook("W" + Num(n), n == 282 ? "UNDEFB" : "'ABCD'"));
    }
    WriteFile(dir + "/" + id + ".cbl", Program(id, copies, n == 300 ? "UNDEFD" : "1"));
    inputs += " " + id + ".cbl";
  }
  RunResult r = RunLayscan(dir, inputs);
  const std::string undefined = "Warning: Undefined 78-level constant";
  const std::string per_name = "is not defined (1 error per name)";
  const std::vector<std::string> want = {
      "P001.cbl: copy/COMMON.cpy:2:33: " + undefined,
      "P001.cbl: copy/COMMON.cpy:2:33: ERROR: Object named 'UNDEFC' " + per_name,
      "P282.cbl: copy/BK282.cpy:2:33: " + undefined,
      "P282.cbl: copy/BK282.cpy:2:33: ERROR: Object named 'UNDEFB' " + per_name,
      "P299.cbl: copy/COMMON.cpy:2:33: " + undefined,
      "P299.cbl: copy/COMMON.cpy:2:33: ERROR: Object named 'UNDEFC' " + per_name,
      "P300.cbl: P300.cbl:8:17: ERROR: Object named 'UNDEFD' " + per_name,
  };
  EXPECT_EQ(PlacedMessages(r.out), want) << r.out;
  EXPECT_EQ(r.out.find("More than 255"), std::string::npos) << r.out;
}

// One input that with its copybooks needs more files than there are file
// indexes is warned of: a copybook read before gives up its index, while
// the program, still being read, keeps its own.
TEST(LayscanLongRun, InputOfMoreFilesThanIndexesIsWarnedOf) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/layscan_long_input");
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir + "/copy")).c_str()), 0);
  std::vector<std::string> copies;
  for (int n = 1; n <= 256; ++n) {
    copies.push_back("C" + Num(n));
    WriteFile(dir + "/copy/C" + Num(n) + ".cpy", Copybook("W" + Num(n), "'ABCD'"));
  }
  WriteFile(dir + "/BIG.cbl", Program("BIG", copies, "UNDEFE"));
  WriteFile(dir + "/SMALL.cbl", Program("SMALL", {"C001"}, "UNDEFD"));
  RunResult r = RunLayscan(dir, "BIG.cbl SMALL.cbl");
  const std::string per_name = "is not defined (1 error per name)";
  const std::vector<std::string> want = {
      "BIG.cbl: BIG.cbl:259:8: Warning: More than 255 source files in this input and its copybooks: positions in "
      "'copy/C001.cpy' may name 'copy/C255.cpy'",
      "BIG.cbl: BIG.cbl:263:17: ERROR: Object named 'UNDEFE' " + per_name,
      // The next input has the file indexes to itself again.
      "SMALL.cbl: SMALL.cbl:8:17: ERROR: Object named 'UNDEFD' " + per_name,
  };
  EXPECT_EQ(PlacedMessages(r.out), want) << r.out;
}
