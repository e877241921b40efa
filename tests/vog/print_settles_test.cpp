// PrettyPrint settles: its own text, read back and printed again, comes out
// the same. A clause whose comments come first is printed on a line of its
// own after them; the indentation before the comments must not stay behind
// as a blank line, which the next print would keep and add to.
#include <gtest/gtest.h>

#include "print_support.h"

namespace {

TEST(PrintSettles, OwnTextPrintsTheSame) {
  const char* source =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. SETTLE.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F1\n"
      "           BLOCK CONTAINS 10 RECORDS\n"
      "           LABEL RECORDS ARE STANDARD\n"
      "      *    THE RECORD\n"
      "           DATA RECORD IS R1.\n"
      "       01  R1 PIC X(80).\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n";
  print_support::RoundTrip first = print_support::PrintAndReparse(source);
  ASSERT_EQ(first.print_rc, 0) << first.messages;
  EXPECT_TRUE(first.tic_equal) << first.printed;
  EXPECT_EQ(first.printed.find("\n\n"), std::string::npos) << first.printed;
  print_support::RoundTrip second = print_support::PrintAndReparse(first.printed);
  ASSERT_EQ(second.print_rc, 0) << second.messages;
  EXPECT_EQ(second.printed, first.printed);
}

}  // namespace
