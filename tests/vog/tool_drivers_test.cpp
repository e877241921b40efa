// The test drivers tell the truth: parsecheck counts severe and terminal
// messages as errors, and tokdump shows the tokens that the parser gets.
// Each runs in a process of its own.
#include <gtest/gtest.h>

#include <string>

#include "child_run.h"

namespace {

ChildOutput RunTool(const std::string& tool, const std::string& args) {
  return RunChild("cd '" + std::string(ORDOMAT_TEST_DATA) + "/parse' && '" + std::string(ORDOMAT_BINARY_DIR) +
                  "/tests/tools/" + tool + "' " + args);
}

// A COPY cycle ends in a severe message, which bypasses the message list:
// it is an error all the same.
TEST(ToolDrivers, ParsecheckCountsSevereMessagesAsErrors) {
  ChildOutput o = RunTool("parsecheck", "-copylib-dir=cycle cycle/cycle.cbl");
  EXPECT_NE(o.text.find("COPY/-INC statements are nested too deep"), std::string::npos) << o.text;
  EXPECT_NE(o.text.find("cycle/cycle.cbl 0 errors=1 warnings=0"), std::string::npos) << o.text;
  EXPECT_EQ(o.exit_code, 1) << o.text;
  // A clean file still exits 0.
  ChildOutput clean = RunTool("parsecheck", "minimal.cbl");
  EXPECT_EQ(clean.exit_code, 0) << clean.text;
}

// The -INC line after a period is read ahead while the period is delivered;
// its statement waits for its own token, so the copybook is opened.
TEST(ToolDrivers, TokdumpOpensAnIncLineReadAhead) {
  ChildOutput o = RunTool("tokdump", "-copylib-dir=inc inc/inc.cbl");
  EXPECT_EQ(o.exit_code, 0) << o.text;
  EXPECT_NE(o.text.find("SEP_COPY_INC"), std::string::npos) << o.text;
  EXPECT_NE(o.text.find("INCB.cpy:1:11\tTK_USER_DEFD_WORD\tB"), std::string::npos) << o.text;
  EXPECT_EQ(o.text.find("SEP_UNINLINED_COPY"), std::string::npos) << o.text;
}

}  // namespace
