/*
 * Checks how messages are printed, counted and stored as tokens. Printing goes to stdout, which
 * the tests capture, and raises two global counters, which are set to zero before use and again
 * afterwards. A terminal message ends the process, so it is tested in a child process.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "vog/tokens/message.h"

namespace {
std::string Printed(int kind, const VogTxtPosn* posn, const char* text) {
  VString t(text);
  testing::internal::CaptureStdout();
  VogPrintPosnMessage(kind, posn, &t);
  return testing::internal::GetCapturedStdout();
}
}  // namespace

TEST(TokMessage, PrintingAndCounting) {
  int ix = VogRegisterSrcFile("prog.cbl");
  VogTxtPosn at(120, ix, 7);
  VogWarningCount = 0;
  VogErrorCount = 0;
  struct Case { int kind; const VogTxtPosn* posn; const char* text; const char* out; };
  // A null pointer and the null position both leave out the file prefix. Columns are stored from 0
  // and printed from 1, so 7 shows as 8. Kinds 967 and 973 are not message kinds and print
  // nothing.
  const Case cases[] = {
      {MSG_INFO, nullptr, "hello", "hello\n"},
      {MSG_WARN, nullptr, "", "Warning: \n"},
      {MSG_ERR, &at, "bad", "prog.cbl:120:8: ERROR: bad\n"},
      {MSG_SEVERE, &VogNullPosn, "worse", "SEVERE ERROR: worse\n"},
      {967, &at, "x", ""},
      {973, nullptr, "x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Printed(c.kind, c.posn, c.text), c.out) << c.kind;
  EXPECT_EQ(VogWarningCount, 1);
  // The error and the severe error both count here; the plain information message raises neither
  // counter.
  EXPECT_EQ(VogErrorCount, 2);
  VogWarningCount = 65535;
  testing::internal::CaptureStdout();
  VogPrintMessage(MSG_WARN, "w");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(VogWarningCount, 0);  // wraps
  VogWarningCount = 0;
  VogErrorCount = 0;
}

TEST(TokMessage, AddMessageStoresKindTextAndPosition) {
  VogTokenList list;
  VogTxtPosn at(3, 1, 4);
  list.AddMessage(MSG_ERR, &at, "oops");
  list.AddMessage(MSG_WARN, nullptr, "plain");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.first->token->kind, MSG_ERR);
  EXPECT_TRUE(list.first->token->range.beg == at);
  // A message has a single position, which becomes both ends of the token's range.
  EXPECT_TRUE(list.first->token->range.end == at);
  std::ostringstream os;
  list.first->next->token->Dump(os);
  EXPECT_EQ(os.str(), "MSG_WARN plain");
}

TEST(TokMessageDeathTest, TerminalErrorEndsTheRunWithCode1) {
  EXPECT_EXIT(
      {
        VString t("fatal");
        VogPrintPosnMessage(MSG_TERMINAL, nullptr, &t);
      },
      testing::ExitedWithCode(1), "");
}
