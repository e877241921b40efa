// PrettyPrint under a REPLACE statement: the printed text is the replaced
// text, which the printed REPLACE replaces again when the program is read
// back. Where that would change it, the print fails with a message; where it
// would not, the program reads back to the same tree.
#include <gtest/gtest.h>

#include "print_support.h"
#include "vog/printer/print_state.h"
#include "vog/printer/replaced_text.h"

namespace {

TEST(PrintReplacedText, TextWords) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"MOVE A TO B.", {"MOVE", "A", "TO", "B", "."}},
      {"MOVE 1.5 TO B (2, 3).", {"MOVE", "1.5", "TO", "B", "(", "2", "3", ")", "."}},
      {"PIC 9(5)V99", {"PIC", "9", "(", "5", ")", "V99"}},
      {"DISPLAY \"A \"\"B\"\" C\" X'FF' S(1:2)",
       {"DISPLAY", "\"A \"\"B\"\" C\"", "X'FF'", "S", "(", "1", ":", "2", ")"}},
      {"CALL 'P' USING A; B", {"CALL", "'P'", "USING", "A", "B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(VogTextWords(c.text), c.words) << c.text;
}

std::string Program(const std::string& procedure) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. REP.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01 SRC-1 PIC 9 VALUE 1.\n"
         "       01 SRC-2 PIC 9 VALUE 2.\n"
         "       01 DST-1 PIC 9.\n"
         "       PROCEDURE DIVISION.\n" +
         procedure + "           STOP RUN.\n";
}

TEST(PrintReplacedText, ReplacedAgainOnlyWhereAPatternIsPrinted) {
  // The printed 5 would become 7: refused.
  print_support::RoundTrip again = print_support::PrintAndReparse(
      Program("           REPLACE ==1== BY ==5== ==5== BY ==7==.\n"
              "           MOVE 1 TO DST-1.\n"
              "           REPLACE OFF.\n"
              "           DISPLAY DST-1.\n"));
  EXPECT_EQ(again.print_rc, VOG_PRINT_REPLACED_AGAIN);
  EXPECT_NE(again.messages.find("holds what its phrase 2 replaces: read back, it would be replaced again"),
            std::string::npos)
      << again.messages;
  // A REPLACE in force up to the end of the program is checked there too.
  print_support::RoundTrip to_end = print_support::PrintAndReparse(
      Program("           REPLACE ==SRC-1== BY ==SRC-2 OF SRC-1==.\n"
              "           MOVE SRC-1 TO DST-1.\n"));
  EXPECT_EQ(to_end.print_rc, VOG_PRINT_REPLACED_AGAIN) << to_end.printed;
  // Text after REPLACE OFF, literals and comments are not replaced.
  print_support::RoundTrip fine = print_support::PrintAndReparse(
      Program("           REPLACE ==SRC-1== BY ==SRC-2==.\n"
              "      *    SRC-1 IS NOT USED HERE\n"
              "           MOVE SRC-1 TO DST-1.\n"
              "           DISPLAY \"SRC-1\" DST-1.\n"
              "           REPLACE OFF.\n"
              "           MOVE SRC-1 TO DST-1.\n"));
  EXPECT_EQ(fine.print_rc, 0) << fine.messages;
  EXPECT_TRUE(fine.tic_equal) << fine.printed;
}

}  // namespace
