// The tool driver's run in process, with a block whose answers a test
// chooses: bail-out levels, find-only, statistics, the summary and the exit
// code of a run with several inputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/tool_driver.h"
#include "tests/converter/tabulex_test_util.h"
#include "vog/xfm/xfm.h"

using namespace tabulex_test;

namespace {

// Answers, input by input, the codes a test gives it, and notes how it was
// called.
class XfmScripted : public XfmBlock {
 public:
  XfmScripted() : XfmBlock(VString("Scripted"), VString("scripted block")) {}
  VogTransform* Clone() const override { return new XfmScripted(*this); }
  unsigned char ApplyAll(VogExpr*, int apply, VogTokenList*, VogExpr**) override {
    applied.push_back(apply);
    size_t i = applied.size() - 1;
    if (i < answers.size() && answers[i] == 0) VogCountAppliedTransform(VString("ScriptedMember"));
    return i < answers.size() ? answers[i] : 0;
  }
  std::vector<unsigned char> answers;
  std::vector<int> applied;  // the apply flags, one per input transformed
};

struct DriverRun {
  int code = -1;
  std::string out;
};

DriverRun Drive(XfmScripted& block, std::vector<std::string> args, int structure_trace = 0) {
  auto env = std::make_unique<VogToolEnv>();
  env->parser.structure_trace = structure_trace;
  env->banner_format = "%s: test tool %s.";
  env->tool_name = "tool";
  env->version = "1";
  std::vector<char*> argv{const_cast<char*>("tool")};
  for (std::string& a : args) argv.push_back(a.data());
  VogToolRunSpec spec;
  spec.default_suffix = ".xxx";
  spec.block = &block;
  VogConvList = 0;
  VogAppliedTransformCount = 0;
  DriverRun r;
  testing::internal::CaptureStdout();
  r.code = VogToolMain(*env, static_cast<int>(argv.size()), argv.data(), spec);
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

const char kGood[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. GOOD.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  W-X PIC X.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";
// A missing copybook is a warning.
const char kWarns[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. WARNS.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       COPY NOSUCHBOOK.\n"
    "       01  W-X PIC X.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";
const char kErrors[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. ERRS.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  W-X PIC X.\n"
    "       PROCEDURE DIVISION.\n"
    "           MOVE TO.\n"
    "           STOP RUN.\n";

class ToolDriver : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests side by side.
    dir = ScratchDir(std::string("tool_driver_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    good = dir + "/GOOD.cbl";
    warns = dir + "/WARNS.cbl";
    errors = dir + "/ERRS.cbl";
    WriteFile(good, kGood);
    WriteFile(warns, kWarns);
    WriteFile(errors, kErrors);
  }
  std::string dir, good, warns, errors;
};

}  // namespace

TEST_F(ToolDriver, OneGoodInput) {
  XfmScripted block;
  DriverRun r = Drive(block, {good, "-stat"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "*Reading* " + good + "\nLines:            8\nLinesOfCode:      7\nErrors: 0, Warnings: 0\n");
  EXPECT_EQ(block.applied, std::vector<int>{1});

  // Silent: no summary without errors or warnings; find-only: apply flag 0,
  // and the map of applied transformations is listed.
  XfmScripted finder;
  finder.answers = {0};
  r = Drive(finder, {good, "-silent", "-find-only", "-progress"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "*Searching*\nList of applied transformations:\n1   ScriptedMember\n");
  EXPECT_EQ(finder.applied, std::vector<int>{0});

  // The command line overrides VOG_TOOL_OPTIONS.
  ::setenv("VOG_TOOL_OPTIONS", "-silent -stat", 1);
  XfmScripted block2;
  r = Drive(block2, {good, "-no-silent"});
  ::unsetenv("VOG_TOOL_OPTIONS");
  EXPECT_EQ(r.out, "*Reading* " + good + "\nLines:            8\nLinesOfCode:      7\nErrors: 0, Warnings: 0\n");
}

// The parser's structure-trace setting reaches the symbol table's traces of
// the run (name look-ups); off, they stay silent.
TEST_F(ToolDriver, StructureTraceReachesTheSymbolTable) {
  XfmScripted quiet, traced;
  DriverRun r = Drive(quiet, {good, "-silent"});
  EXPECT_EQ(r.out.find("*FindNameInProg: W-X"), std::string::npos) << r.out;
  r = Drive(traced, {good, "-silent"}, 1);
  EXPECT_NE(r.out.find("*FindNameInProg: W-X"), std::string::npos) << r.out;
  VogExpr::symtab_trace = 0;
}

TEST_F(ToolDriver, BailoutLevels) {
  struct Case {
    std::string level;
    std::string input;
    int code;
    bool transformed;
  } cases[] = {
      {"warnings", "WARNS", 1, false}, {"errors", "WARNS", 0, true},  {"severe", "WARNS", 0, true},
      {"errors", "ERRS", 2, false},    {"severe", "ERRS", 0, true},   {"0", "WARNS", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level + " " + c.input);
    XfmScripted block;
    std::string input = dir + "/" + c.input + ".cbl";
    DriverRun r = Drive(block, {"-bailout-level=" + c.level, input});
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_EQ(block.applied.size(), c.transformed ? 1u : 0u) << r.out;
    bool bailed = r.out.find("ERROR: " + input + ": Parsing errors have caused bailout. This file will not be processed.\n") !=
                  std::string::npos;
    EXPECT_EQ(bailed, !c.transformed) << r.out;
  }
}

// The run's answer is the worst failure of any input: a later success does
// not hide an earlier failure. Several inputs get an empty line after each
// summary.
TEST_F(ToolDriver, SeveralInputsWorstCodeWins) {
  XfmScripted block;
  block.answers = {77, 0};
  DriverRun r = Drive(block, {good, good});
  EXPECT_EQ(r.code, 77);
  EXPECT_EQ(r.out, "*Reading* " + good + "\nErrors: 0, Warnings: 0\n\n*Reading* " + good +
                       "\nErrors: 0, Warnings: 0\n\n");

  XfmScripted later;
  later.answers = {0, 9};
  r = Drive(later, {good, "-silent", good});
  EXPECT_EQ(r.code, 9);
  EXPECT_EQ(r.out, "");

  // A bail-out of the first input (2) and a failure of the second (5).
  XfmScripted mixed;
  mixed.answers = {5};
  r = Drive(mixed, {"-bailout-level=errors", errors, good});
  EXPECT_EQ(r.code, 5);
}
