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

// The parse reads every branch of conditional compilation, so the text
// after REPLACE statements in branches holds what the last one read made of
// it: where such a REPLACE replaced text, the print would mean what one
// setting of the conditions means, and it fails, naming the place. A branch's
// REPLACE that replaced nothing, and one outside the branches, print.
TEST(PrintReplacedText, ReplaceInABranchOfConditionalCompilation) {
  struct Case {
    const char* name;
    std::string procedure;
    int print_rc;
    const char* message;  // a part of the failure's message
  } cases[] = {
      {"a REPLACE in each branch",
       "      >>IF X-VAR DEFINED\n"
       "           REPLACE ==SRC-1== BY ==SRC-2==.\n"
       "      >>ELSE\n"
       "           REPLACE ==SRC-1== BY ==DST-1==.\n"
       "      >>END-IF\n"
       "           DISPLAY SRC-1.\n"
       "           REPLACE OFF.\n",
       VOG_PRINT_REPLACED_AGAIN,
       "stands in a branch of conditional compilation and replaced 'SRC-1' at "},
      {"in force up to the end of the program",
       "      >>IF X-VAR DEFINED\n"
       "           REPLACE ==SRC-1== BY ==SRC-2==.\n"
       "      >>END-IF\n"
       "           DISPLAY\n"
       "             SRC-1.\n",
       VOG_PRINT_REPLACED_AGAIN, "replaced 'SRC-1' at "},
      {"a pattern the text does not hold",
       "      >>IF X-VAR DEFINED\n"
       "           REPLACE ==SRC-9== BY ==SRC-2==.\n"
       "      >>END-IF\n"
       "      *    SRC-9 IN A COMMENT\n"
       "           DISPLAY \"SRC-9\" SRC-1.\n"
       "           REPLACE OFF.\n",
       0, ""},
      {"a REPLACE outside the branches",
       "           REPLACE ==SRC-1== BY ==SRC-2==.\n"
       "      >>IF X-VAR DEFINED\n"
       "           DISPLAY SRC-1.\n"
       "      >>END-IF\n"
       "           REPLACE OFF.\n",
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    print_support::RoundTrip rt = print_support::PrintAndReparse(Program(c.procedure));
    ASSERT_EQ(rt.parse_rc, VOG_PARSE_ERRORS) << rt.messages;
    EXPECT_EQ(rt.print_rc, c.print_rc) << rt.messages << rt.printed;
    EXPECT_NE(rt.messages.find(c.message), std::string::npos) << rt.messages;
    if (c.print_rc != 0) {
      EXPECT_EQ(rt.printed, "");
    } else {
      EXPECT_TRUE(rt.tic_equal) << rt.printed;
    }
  }
}

}  // namespace
