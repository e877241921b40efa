// A program's name printed as the program wrote it: cobc keeps the case of
// a program's name for the entry point that callers link to, and takes an
// END PROGRAM only as its PROGRAM-ID spells the name. Each print, fixed and
// free, is compiled by cobc and run, called by a program that is not
// printed or by the program that contains it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "child_run.h"

namespace {

std::string Tool(const char* name) { return std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/" + name; }

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// A subprogram that a caller calls by its name as written.
const char kSubprogram[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. mySub.\n"
    "       PROCEDURE DIVISION.\n"
    "           DISPLAY \"in mySub\".\n"
    "           GOBACK.\n"
    "       END PROGRAM mySub.\n";

// The same without END PROGRAM, which a transformation adds.
const char kSubprogramWithoutEnd[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. mySub.\n"
    "       PROCEDURE DIVISION.\n"
    "           DISPLAY \"in mySub\".\n"
    "           GOBACK.\n";

// The subprogram's name continued over a line after PROGRAM-ID, written on
// one line after END PROGRAM.
const char kContinuedSubprogram[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. my\n"
    "      -    Sub.\n"
    "       PROCEDURE DIVISION.\n"
    "           DISPLAY \"in mySub\".\n"
    "           GOBACK.\n"
    "       END PROGRAM mySub.\n";

// The subprogram's name made by REPLACE.
const char kReplacedSubprogram[] =
    "       REPLACE ==OLDNAME== BY ==mySub==.\n"
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. OLDNAME.\n"
    "       PROCEDURE DIVISION.\n"
    "           DISPLAY \"in mySub\".\n"
    "           GOBACK.\n"
    "       END PROGRAM OLDNAME.\n";

// A program that calls the program it contains; the nested name stands on
// a line of its own after PROGRAM-ID and END PROGRAM.
const char kNested[] =
    "       identification division.\n"
    "       program-id. outerProg.\n"
    "       procedure division.\n"
    "           call \"innerProg\"\n"
    "           stop run.\n"
    "       identification division.\n"
    "       program-id.\n"
    "           innerProg is common program.\n"
    "       procedure division.\n"
    "           display \"in innerProg\".\n"
    "           goback.\n"
    "       end program\n"
    "           innerProg.\n"
    "       end program outerProg.\n";

// The same, the nested name continued over a line after PROGRAM-ID.
const char kNestedContinued[] =
    "       identification division.\n"
    "       program-id. outerProg.\n"
    "       procedure division.\n"
    "           call \"innerProg\"\n"
    "           stop run.\n"
    "       identification division.\n"
    "       program-id.\n"
    "           inner\n"
    "      -    Prog is common program.\n"
    "       procedure division.\n"
    "           display \"in innerProg\".\n"
    "           goback.\n"
    "       end program innerProg.\n"
    "       end program outerProg.\n";

class PrintProgramNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveCobc()) return;
    const char* tmp = std::getenv("TEST_TMPDIR");
    std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/print_prognamesXXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) return;
    suite_dir_ = new std::string(tmpl);
    // The caller is compiled once: it is never printed.
    std::ofstream(*suite_dir_ + "/caller.cbl", std::ios::binary) << "       IDENTIFICATION DIVISION.\n"
                                                                    "       PROGRAM-ID. CALLER.\n"
                                                                    "       PROCEDURE DIVISION.\n"
                                                                    "           CALL \"mySub\"\n"
                                                                    "           STOP RUN.\n";
    caller_built_ = RunChild("cd '" + *suite_dir_ + "' && cobc -x caller.cbl").exit_code == 0;
  }
  static void TearDownTestSuite() {
    if (suite_dir_ != nullptr) std::system(("rm -rf '" + *suite_dir_ + "'").c_str());
    delete suite_dir_;
    suite_dir_ = nullptr;
  }
  void SetUp() override {
    if (!HaveCobc()) GTEST_SKIP() << "cobc is not installed";
    ASSERT_NE(suite_dir_, nullptr);
    ASSERT_TRUE(caller_built_);
  }

  // The source printed by `tool` with `options` in folder `dir`: what the
  // tool said when it failed, else "".
  static std::string PrintInto(const std::string& dir, const std::string& tool, const std::string& options,
                               const std::string& source) {
    std::ofstream(dir + "/src.cbl", std::ios::binary) << source;
    const ChildOutput run = RunChild("cd '" + dir + "' && '" + Tool(tool.c_str()) + "' " + options + " src.cbl print.cbl");
    return run.exit_code == 0 ? "" : run.text;
  }

  static std::string* suite_dir_;
  static bool caller_built_;
};

std::string* PrintProgramNames::suite_dir_ = nullptr;
bool PrintProgramNames::caller_built_ = false;

// Each print runs as its source does: called by its name as written, from
// a program compiled apart or from the program that contains it.
TEST_F(PrintProgramNames, PrintsLinkAsTheirSourcesDo) {
  struct Case {
    const char* what;
    const char* tool;
    const char* options;  // the tool's, the line format aside
    const char* source;
    bool module;  // compiled as a module the caller calls, else as the program run
    const char* runs;
  } cases[] = {
      {"a subprogram", "printcheck", "-no-gen-src", kSubprogram, true, "in mySub\n"},
      {"a subprogram whose END PROGRAM a transformation adds", "xfmcheck", "-xfm=AddEndProgramBracket -no-gen-src",
       kSubprogramWithoutEnd, true, "in mySub\n"},
      {"a nested program", "printcheck", "-no-gen-src", kNested, false, "in innerProg\n"},
      {"a subprogram whose name is continued over a line", "printcheck", "-no-gen-src", kContinuedSubprogram, true,
       "in mySub\n"},
      {"a subprogram whose name REPLACE makes", "printcheck", "-no-gen-src", kReplacedSubprogram, true,
       "in mySub\n"},
      {"a nested program whose name is continued over a line", "printcheck", "-no-gen-src", kNestedContinued, false,
       "in innerProg\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const char* format : {"fixed", "free"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + format);
      const std::string dir = *suite_dir_ + "/" + std::to_string(++n);
      ASSERT_EQ(RunChild("mkdir '" + dir + "'").exit_code, 0);
      const std::string said =
          PrintInto(dir, c.tool, std::string(c.options) + " -gen-line-format=" + format, c.source);
      ASSERT_EQ(said, "");
      const std::string free = std::string(format) == "free" ? " -free" : "";
      // The module's file has the name the caller calls; the entry point
      // in it has the name the print gives.
      const std::string compile = c.module ? "cobc -m" + free + " -o mySub.so print.cbl"
                                           : "cobc -x" + free + " -o run print.cbl";
      const ChildOutput built = RunChild("cd '" + dir + "' && " + compile);
      ASSERT_EQ(built.exit_code, 0) << built.text;
      const std::string run = c.module ? "COB_LIBRARY_PATH='" + dir + "' '" + *suite_dir_ + "/caller'" : "./run";
      const ChildOutput ran = RunChild("cd '" + dir + "' && " + run);
      EXPECT_EQ(ran.exit_code, 0);
      EXPECT_EQ(ran.text, c.runs);
    }
  }
}

// Positions number lines again from 1 after line 65,535: END PROGRAM after
// it is printed as written all the same, and in the case of its PROGRAM-ID.
TEST_F(PrintProgramNames, NameAfterLine65535IsPrintedAsWritten) {
  std::string source = kSubprogram;
  source.insert(source.find("           GOBACK."), std::string(65535, '\n'));
  const std::string dir = *suite_dir_ + "/long";
  ASSERT_EQ(RunChild("mkdir '" + dir + "'").exit_code, 0);
  ASSERT_EQ(PrintInto(dir, "printcheck", "-no-gen-src", source), "");
  std::ifstream in(dir + "/print.cbl", std::ios::binary);
  const std::string print((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(print.substr(0, 58), "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. mySub.\n");
  ASSERT_GT(print.size(), 26u);
  EXPECT_EQ(print.substr(print.size() - 26), "       END PROGRAM mySub.\n");
}

}  // namespace
