// The test drivers tell the truth: parsecheck counts severe and terminal
// messages as errors, and tokdump shows the tokens that the parser gets.
// Each runs in a process of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "child_run.h"

namespace {

ChildOutput RunTool(const std::string& tool, const std::string& args) {
  return RunChild("cd '" + std::string(ORDOMAT_TEST_DATA) + "/parse' && '" + std::string(ORDOMAT_BINARY_DIR) +
                  "/tests/tools/" + tool + "' " + args);
}

// A COPY cycle ends in a severe message, which bypasses the message list:
// it is an error all the same, and the parse has failed.
TEST(ToolDrivers, ParsecheckCountsSevereMessagesAsErrors) {
  ChildOutput o = RunTool("parsecheck", "-copylib-dir=cycle cycle/cycle.cbl");
  EXPECT_NE(o.text.find("COPY/-INC statements are nested too deep"), std::string::npos) << o.text;
  EXPECT_NE(o.text.find("cycle/cycle.cbl 3 errors=1 warnings=0"), std::string::npos) << o.text;
  EXPECT_EQ(o.exit_code, 1) << o.text;
  // A clean file still exits 0.
  ChildOutput clean = RunTool("parsecheck", "minimal.cbl");
  EXPECT_EQ(clean.exit_code, 0) << clean.text;
}

// Layscan itself: a COPY cycle inside an FD record is no record of made-up
// copies but a failed parse, and a constant setting it cannot read stops
// the run before any file; neither ends with exit code 0. Run in a scratch
// folder (the descriptors would be written there).
TEST(ToolDrivers, LayscanFailsOnCopyCycleAndBadConstant) {
  char tmpl[] = "/tmp/tool-drivers-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  std::string layscan = "cd '" + dir + "' && '" + std::string(ORDOMAT_BINARY_DIR) + "/Layscan' -no-pp ";
  std::string cycle = std::string(ORDOMAT_TEST_DATA) + "/parse/cycle";
  ChildOutput o = RunChild(layscan + "-copylib-dir='" + cycle + "' '" + cycle + "/cycle_fd.cbl'");
  EXPECT_EQ(o.exit_code, 3) << o.text;
  EXPECT_NE(o.text.find("COPY/-INC statements are nested too deep"), std::string::npos) << o.text;
  EXPECT_NE(o.text.find("This file will not be processed"), std::string::npos) << o.text;
  EXPECT_EQ(std::system(("test -e '" + dir + "/f.fdd'").c_str()) == 0, false) << "descriptor written";

  ChildOutput c = RunChild(layscan + "-set-constants='A(1),C(' '" + cycle + "/cycle_fd.cbl'");
  EXPECT_EQ(c.exit_code, 21) << c.text;
  EXPECT_NE(c.text.find("Bad constant set: C("), std::string::npos) << c.text;
  EXPECT_EQ(c.text.find("*Reading*"), std::string::npos) << c.text;
  std::system(("rm -rf '" + dir + "'").c_str());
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

// Every test driver answers -help with its usage, then its options, and a
// call without arguments with its usage and exit code 2.
TEST(ToolDrivers, HelpAndNoArgumentsGiveTheUsage) {
  for (const std::string tool : {"printcheck", "parsecheck", "xfmcheck", "descrgen", "tokdump", "parsebench"}) {
    SCOPED_TRACE(tool);
    ChildOutput help = RunTool(tool, "-help");
    EXPECT_EQ(help.exit_code, 0) << help.text;
    EXPECT_EQ(help.text.rfind("usage: " + tool + " ", 0), 0u) << help.text;
    EXPECT_NE(help.text.find("-copylib-dir="), std::string::npos) << help.text;  // the parser's options
    ChildOutput bare = RunTool(tool, "");
    EXPECT_EQ(bare.exit_code, 2) << bare.text;
    EXPECT_NE(bare.text.find(tool + ": no arguments given"), std::string::npos) << bare.text;
    EXPECT_NE(bare.text.find("usage: " + tool + " "), std::string::npos) << bare.text;
  }
}

}  // namespace
