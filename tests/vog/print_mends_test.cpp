// PrettyPrint of programs whose words it must give back in their order and
// layout: each program prints to the expected text byte for byte, and the
// print of that print is the same text.
#include <gtest/gtest.h>

#include <string>

#include "print_parsed_fixture.h"

namespace {

std::string Program(const std::string& procedure, const std::string& configuration = "",
                    const std::string& storage = "       01  A                              PIC X(4).\n") {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. MENDS.\n" +
         (configuration.empty() ? "" : "       ENVIRONMENT DIVISION.\n       CONFIGURATION SECTION.\n" + configuration) +
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n" +
         storage + "       PROCEDURE DIVISION.\n" + procedure + "           GOBACK.\n";
}

const std::string kDebugging = "       SOURCE-COMPUTER. X WITH DEBUGGING MODE.\n";

class PrintMends : public PrintParsedFixture {};

TEST_F(PrintMends, PrintsAsExpectedAndAgainTheSame) {
  struct Case {
    const char* name;
    std::string source, printed;
    int parse_rc;
  } cases[] = {
      // The block's second line stands where it stood, END-EXEC on a line of
      // its own without an empty line before it.
      {"EXEC of an unknown subsystem over two lines",
       Program("           EXEC FOO BAR BAZ\n"
               "                QUX END-EXEC.\n"),
       Program("           EXEC FOO BAR BAZ\n"
               "                QUX\n"
               "           END-EXEC.\n"),
       0},
      {"EXEC whose END-EXEC stands on a line of its own",
       Program("           EXEC FOO BAR BAZ\n"
               "                QUX\n"
               "           END-EXEC.\n"),
       Program("           EXEC FOO BAR BAZ\n"
               "                QUX\n"
               "           END-EXEC.\n"),
       0},
      // Words read from debugging lines go back to debugging lines, an entry
      // and statements, one of them over two lines; a comment among them
      // stays a comment.
      {"debugging lines under WITH DEBUGGING MODE",
       Program("      D    ADD 1 TO B\n"
               "           DISPLAY B\n"
               "      *    a comment\n"
               "      D    DISPLAY \"B IS\" B\n"
               "      D        UPON CONSOLE.\n",
               kDebugging, "      D01 B PIC 9 VALUE 5.\n"),
       Program("      D    ADD 1 TO B\n"
               "           DISPLAY B\n"
               "      *    a comment\n"
               "      D    DISPLAY \"B IS\"\n"
               "      D            B UPON CONSOLE.\n",
               kDebugging, "      D01  B                              PIC 9       VALUE 5.\n"),
       0},
      // A statement written over a debugging line and a line of code, and a
      // paragraph's header on a debugging line with a statement's first
      // word after it: each word stays on its kind of line, which ends
      // where the next word's kind differs.
      {"words of debugging lines among words of code",
       Program("       P1.\n"
               "           PERFORM\n"
               "      D        P3.  GO TO P9.\n"
               "      DP2.    PERFORM\n"
               "                  P4.\n"
               "           GO TO P9.\n"
               "       P3.\n"
               "           DISPLAY \"P3\".\n"
               "       P4.\n"
               "           DISPLAY \"P4\".\n"
               "       P9.\n"
               "      D    IF A = 1\n"
               "               DISPLAY \"A IS 1\"\n"
               "      D    END-IF.\n",
               kDebugging, "       01  A PIC 9 VALUE 1.\n"),
       Program("       P1.\n"
               "           PERFORM \n"
               "      D    P3.\n"
               "      D    GO TO P9.\n"
               "      DP2.\n"
               "      D    PERFORM \n"
               "           P4.\n"
               "           GO TO P9.\n"
               "       P3.\n"
               "           DISPLAY \"P3\".\n"
               "       P4.\n"
               "           DISPLAY \"P4\".\n"
               "       P9.\n"
               "      D    IF A = 1\n"
               "             DISPLAY \"A IS 1\"\n"
               "      D    END-IF.\n",
               kDebugging, "       01  A                              PIC 9       VALUE 1.\n"),
       0},
      // The period of a COPY statement whose copybook is not found ends the
      // sentence, once: a print of the print adds none.
      {"a missing copybook's COPY statement ending a sentence",
       Program("           DISPLAY A\n"
               "           copy missing.\n"
               "           DISPLAY A.\n"),
       Program("           DISPLAY A\n"
               "           COPY missing.\n"
               "           DISPLAY A.\n"),
       VOG_PARSE_WARNINGS},
      // A word after the program's last period gains no period.
      {"a stray word after the last period",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK. 'QQ'\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n"
       "                   'QQ'\n",
       VOG_PARSE_ERRORS},
      // A clause written without its keyword after error words that hold
      // it prints no keyword of its own.
      {"a clause keyword among the error words",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F ASSIGN TO \"F.DAT\"\n"
       "               ORGANIZATION IS SECTION INDEXED\n"
       "               RECORD KEY IS R.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R PIC X(4).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       SCREEN SECTION.\n"
       "       01  S.\n"
       "           05 LINE 1 COL 1 VALUE ALL '=' SIZE 10.\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F\n"
       "             ASSIGN TO \"F.DAT\"\n"
       "               ORGANIZATION IS SECTION\n"
       "             INDEXED\n"
       "             RECORD KEY IS R.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R                              PIC X(4).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       SCREEN SECTION.\n"
       "       01  S.\n"
       "           05 LINE 1 COLUMN 1 \n"
       "                           VALUE ALL '=' SIZE 10.\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n",
       VOG_PARSE_ERRORS},
      // A stray period stays where it stood, before the error's words that
      // followed it, in an entry and in a statement.
      {"a stray period",
       Program("           MOVE SPACES TO. A\n"
               "           DISPLAY A.\n",
               "", "       01 A PIC X(4) VALUE. \"AB\".\n"),
       Program("           MOVE SPACES TO. A\n"
               "           DISPLAY A.\n",
               "",
               "       01  A                              PIC X(4) \n"
               "                     VALUE. \"AB\".\n"),
       VOG_PARSE_ERRORS},
      {"a stray period in a SELECT entry and after PIC",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F ASSIGN TO \"F.DAT\"\n"
       "               FILE STATUS IS. WS-ST.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R PIC X(4).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  WS-ST PIC XX.\n"
       "       01  B PIC. X(4).\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F\n"
       "             ASSIGN TO \"F.DAT\"\n"
       "               FILE STATUS IS. WS-ST.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R                              PIC X(4).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  WS-ST                          PIC XX.\n"
       "       01  B PIC. X(4).\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n",
       VOG_PARSE_ERRORS},
      // Conditional directive lines stay lines of their own as written,
      // ">>" in the indicator column and apart from its word too; the
      // entry's period stays before the >>ELSE line that follows it.
      {"conditional directive lines",
       Program("      >>IF X-VAR DEFINED\n"
               "           DISPLAY A.\n"
               "       >> ELSE\n"
               "           DISPLAY P.\n"
               "       >>END-IF\n",
               "",
               "       01  P PIC 9(4).\n"
               "       01  Q REDEFINES P\n"
               "       >>IF X-VAR DEFINED\n"
               "                             USAGE BINARY-LONG.\n"
               "       >>ELSE\n"
               "                             USAGE BINARY-LONG UNSIGNED.\n"
               "       >>END-IF\n"
               "       01  A                              PIC X(4).\n"),
       Program("      >>IF X-VAR DEFINED\n"
               "           DISPLAY A.\n"
               "       >> ELSE\n"
               "           DISPLAY P.\n"
               "       >>END-IF\n",
               "",
               "       01  P                              PIC 9(4).\n"
               "       01  Q                              REDEFINES P\n"
               "       >>IF X-VAR DEFINED\n"
               "                             USAGE BINARY-LONG.\n"
               "       >>ELSE\n"
               "                             USAGE BINARY-LONG UNSIGNED.\n"
               "       >>END-IF\n"
               "       01  A                              PIC X(4).\n"),
       VOG_PARSE_ERRORS},
      // A compiler's message line stays one, not a DISPLAY statement.
      {">>DISPLAY lines",
       Program("       >>DISPLAY \"OK\"\n"
               "           DISPLAY A.\n"
               "       >> DISPLAY   other  text #2\n",
               "", "       01  A PIC X(4).\n"),
       Program("       >>DISPLAY \"OK\"\n"
               "           DISPLAY A.\n"
               "       >> DISPLAY   other  text #2\n",
               "", "       01  A                              PIC X(4).\n"),
       0},
      // A zero-terminated literal stays one literal, as written.
      {"zero-terminated literals",
       Program("           DISPLAY FUNCTION LENGTH ( z'a0' )\n"
               "           MOVE Z\"xy\" TO A\n",
               "", "       01  A PIC X(3) VALUE z'ab'.\n"),
       Program("           DISPLAY FUNCTION LENGTH(z'a0')\n"
               "           MOVE Z\"xy\" TO A\n",
               "", "       01  A                              PIC X(3)    VALUE z'ab'.\n"),
       0},
      // A hexadecimal literal keeps the case of its prefix and its digits.
      {"hexadecimal literals",
       Program("           DISPLAY x\"cd\" X'0a' h'1F'\n", "", "       01  A PIC X VALUE x\"4a\".\n"),
       Program("           DISPLAY x\"cd\"\n"
               "                   X'0a'\n"
               "                   h'1F'\n",
               "", "       01  A                              PIC X       VALUE x\"4a\".\n"),
       0},
      // Sections without their division's header gain no empty line before
      // them, which a print of the print would add to.
      {"division headers left out",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       CONFIGURATION SECTION.\n"
       "       SOURCE-COMPUTER. X.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  A PIC X(4).\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY A\n"
       "           GOBACK.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MENDS.\n"
       "       CONFIGURATION SECTION.\n"
       "       SOURCE-COMPUTER. X.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  A                              PIC X(4).\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY A\n"
       "           GOBACK.\n",
       0},
  };
  Options("-lang=mf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ParseText(c.source), c.parse_rc);
    const std::string printed = Print(0);
    ASSERT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(printed, c.printed);
    ASSERT_EQ(ParseText(printed), c.parse_rc);
    EXPECT_EQ(Print(0), c.printed);
    EXPECT_EQ(rc_, 0) << PrintMessages();
  }
}

// A ">>" line written from the indicator column of a fixed-format program
// stands after a blank in a free-format print, where a print of that print
// leaves it.
TEST_F(PrintMends, DirectiveLinesOfTheIndicatorColumnInFreeFormat) {
  const std::string source = Program("      >>IF X-VAR DEFINED\n"
                                     "           DISPLAY A\n"
                                     "      >>ELSE\n"
                                     "           DISPLAY \"B\"\n"
                                     "       >>END-IF\n");
  const std::string printed =
      " IDENTIFICATION DIVISION.\n"
      " PROGRAM-ID. MENDS.\n"
      " DATA DIVISION.\n"
      " WORKING-STORAGE SECTION.\n"
      " 01  A                                    PIC X(4).\n"
      " PROCEDURE DIVISION.\n"
      " >>IF X-VAR DEFINED\n"
      "   DISPLAY A\n"
      " >>ELSE\n"
      "   DISPLAY \"B\"\n"
      " >>END-IF\n"
      "   GOBACK.\n";
  printer_.gen_line_format = VOG_GEN_LF_FREE;
  Options("-lang=mf");
  ASSERT_EQ(ParseText(source), VOG_PARSE_ERRORS);
  EXPECT_EQ(Print(0), printed);
  ASSERT_EQ(rc_, 0) << PrintMessages();
  Options("-line-format=free");
  ASSERT_EQ(ParseText(printed), VOG_PARSE_ERRORS);
  EXPECT_EQ(Print(0), printed);
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

}  // namespace
