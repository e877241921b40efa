// PrettyPrint of clean programs whose words it must print as the program
// wrote them: each prints to the expected text byte for byte, its print
// prints again to the same text, and cobc, which takes the program, takes
// the print too.
#include <gtest/gtest.h>

#include <string>

#include "child_run.h"
#include "print_parsed_fixture.h"

namespace {

// One program with the print expected of it. The expected text is used twice, for the print of the
// program and for the print of that print, so it must itself be a text the printer leaves
// unchanged.
struct Case {
  const char* name;
  const char* options;  // the parse's
  // Three states: null skips both cobc runs, an empty string runs cobc with its default settings,
  // and other text is put on its command line as it stands.
  const char* cobc;     // cobc's flags; null where cobc does not take the program
  std::string source, printed;
};

// Adds cobc as a second judge to the base fixture's parse and print. Comparing texts shows that
// the printer does what the test expects; cobc shows that what the test expects is still COBOL to
// another compiler.
class PrintAsWritten : public PrintParsedFixture {
 protected:
  // cobc -fsyntax-only with `flags` on a text written into the scratch
  // folder: its exit code, and what it said.
  ChildOutput Cobc(const std::string& text, const std::string& flags) {
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before cobc opens it. Binary mode writes the line ends as they are in the string.
    // Each call overwrites the same file, so a result must be taken before the next text is
    // written.
    std::ofstream(dir_ + "/cobc.cbl", std::ios::binary) << text;
    // The quotes keep a folder name with blanks in one piece, while the flags stay unquoted so
    // that none, one or several can be passed. If the cd fails, cobc is not run and the exit code
    // is not 0, so a missing folder shows as a refusal.
    return RunChild("cd '" + dir_ + "' && cobc -fsyntax-only " + flags + " cobc.cbl");
  }

  // The program prints to the expected text, cobc takes the print where it
  // takes the program, and the print prints again to the same text.
  void PrintsAsExpected(const Case& c) {
    // The checks below are shared by many cases, and the line number of a failure would not tell
    // which one it was; the trace adds the case's name to each failure message.
    SCOPED_TRACE(c.name);
    if (c.cobc != nullptr) {
      // The program is judged before its print. If cobc refused the program itself, its verdict on
      // the print would say nothing about the printer, so the case ends here with cobc's own
      // words.
      const ChildOutput taken = Cobc(c.source, c.cobc);
      ASSERT_EQ(taken.exit_code, 0) << "cobc refuses the program: " << taken.text;
    }
    // Set once for both parses: the print is read back further down under the same options, with
    // no second call. A case that needs another dialect is therefore a second call of this method,
    // as in the PROMPT CHARACTER and CALL tests.
    Options(c.options);
    // The case needs a parse that returns 0. A program whose parse reports errors and is printed
    // all the same cannot come through this method; the directive test at the end of the file runs
    // its own steps for that reason.
    ASSERT_EQ(ParseText(c.source), 0);
    // Print works on the program parsed last, so the order is parse, print, then look at rc_. The
    // text is kept in a variable because it is needed twice more: cobc checks it, and it is the
    // source of the second parse.
    const std::string printed = Print(0);
    // A print that was refused leaves no text worth comparing, so the case stops with the
    // printer's messages instead of a long difference between two programs.
    ASSERT_EQ(rc_, 0) << PrintMessages();
    // A difference is reported but does not end the case: cobc and the second parse then still
    // tell whether the unexpected print is at least valid COBOL.
    EXPECT_EQ(printed, c.printed);
    if (c.cobc != nullptr) {
      // This hands cobc the text the printer really made, not the expected one, so a wrong print
      // gets its own verdict.
      const ChildOutput print_taken = Cobc(printed, c.cobc);
      EXPECT_EQ(print_taken.exit_code, 0) << print_taken.text;
    }
    // Reads the print back as a program. A print that the parser itself reports errors in ends the
    // case here, even if cobc took it.
    ASSERT_EQ(ParseText(printed), 0);
    // The second print is held against the expected text too, not against the first print. A
    // printer that added or moved a word on every pass, such as a second ORGANIZATION, would fail
    // here even where the first print was right.
    EXPECT_EQ(Print(0), c.printed);
    EXPECT_EQ(rc_, 0) << PrintMessages();
  }
};

// The opening lines shared by the file cases and the directive test. They are already in the
// printer's own layout, so the same text can begin both a source and its expected print. It stops
// inside FILE-CONTROL, so a SELECT entry has to follow. Its users wrap it in std::string because
// two character arrays cannot be joined with a plus. The seven blanks put the words in column 8,
// where area A of the fixed format begins.
const char kSelectHead[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. WRITTEN.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n";

// The expected texts also fix the printer's general layout, so a change there shows up in many
// cases at once: each clause of a SELECT stands on its own line, PIC begins in one column whatever
// the length of the data name, and a second DISPLAY operand goes below the first. Optional words
// and figurative constants are normalised as well: `move space` prints as MOVE SPACES and `is
// common` as IS COMMON PROGRAM.
TEST_F(PrintAsWritten, PrintsAsExpectedAgainTheSameAndCobcTakesIt) {
  // Two rows worth tracing. In the continued name the hyphen in column 7 joins `outer` and `Prog`
  // into outerProg, which the print writes on one line. In the REPLACE row the statement stays in
  // the print while the text below it already holds the new names: OLDNAME has become newName, and
  // old-item has become new-Item and prints as NEW-ITEM. The second parse finds no OLDNAME left to
  // replace in the program, so the second print comes out the same.
  const Case cases[] = {
      // The file status of a sort file.
      {"SORT STATUS", "-lang=mf", "",
       std::string(kSelectHead) +
           "           SELECT F ASSIGN TO \"F.DAT\".\n"
           "           SELECT W ASSIGN TO \"W.TMP\" SORT STATUS IS W-ST.\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F.\n"
           "       01  R PIC X(10).\n"
           "       SD  W.\n"
           "       01  W-R PIC X(10).\n"
           "       WORKING-STORAGE SECTION.\n"
           "       01  W-ST PIC XX.\n"
           "       PROCEDURE DIVISION.\n"
           "           SORT W ON ASCENDING KEY W-R USING F GIVING F.\n"
           "           STOP RUN.\n",
       std::string(kSelectHead) +
           "           SELECT F\n"
           "             ASSIGN TO \"F.DAT\".\n"
           "           SELECT W\n"
           "             ASSIGN TO \"W.TMP\"\n"
           "             SORT STATUS IS W-ST.\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F.\n"
           "       01  R                              PIC X(10).\n"
           "       SD  W.\n"
           "       01  W-R                            PIC X(10).\n"
           "       WORKING-STORAGE SECTION.\n"
           "       01  W-ST                           PIC XX.\n"
           "       PROCEDURE DIVISION.\n"
           "           SORT W ON ASCENDING KEY W-R USING F GIVING F.\n"
           "           STOP RUN.\n"},
      // An organisation written without ORGANIZATION gains none: after
      // ORGANISATION, which the parse reads as a name of ASSIGN, it would
      // stand twice. One written with it keeps it.
      {"organisation without its keyword", "-lang=mf", "",
       std::string(kSelectHead) +
           "           SELECT F ASSIGN \"F.TXT\" ORGANISATION LINE SEQUENTIAL.\n"
           "           SELECT G ASSIGN \"G.TXT\" LINE SEQUENTIAL.\n"
           "           SELECT H ASSIGN \"H.TXT\" ORGANIZATION LINE SEQUENTIAL.\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F.\n"
           "       01  R PIC X(10).\n"
           "       FD  G.\n"
           "       01  S PIC X(10).\n"
           "       FD  H.\n"
           "       01  T PIC X(10).\n"
           "       PROCEDURE DIVISION.\n"
           "           OPEN INPUT F G H.\n"
           "           STOP RUN.\n",
       std::string(kSelectHead) +
           "           SELECT F\n"
           "             ASSIGN TO \"F.TXT\" ORGANISATION\n"
           "             LINE SEQUENTIAL.\n"
           "           SELECT G\n"
           "             ASSIGN TO \"G.TXT\"\n"
           "             LINE SEQUENTIAL.\n"
           "           SELECT H\n"
           "             ASSIGN TO \"H.TXT\"\n"
           "             ORGANIZATION IS LINE SEQUENTIAL.\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F.\n"
           "       01  R                              PIC X(10).\n"
           "       FD  G.\n"
           "       01  S                              PIC X(10).\n"
           "       FD  H.\n"
           "       01  T                              PIC X(10).\n"
           "       PROCEDURE DIVISION.\n"
           "           OPEN INPUT F G H.\n"
           "           STOP RUN.\n"},
      // A floating-point literal with a plus in its exponent is one word.
      {"floating-point literals", "-lang=mf", "",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. FLT.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  A PIC 9(6)V99.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY 'big ' 9.5E+3\n"
       "           DISPLAY -1.0E+2 1.5E-2\n"
       "           COMPUTE A = 2.5E+3 + 1\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. FLT.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  A                              PIC 9(6)V99.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY 'big '\n"
       "                   9.5E+3\n"
       "           DISPLAY -1.0E+2\n"
       "                   1.5E-2\n"
       "           COMPUTE A = 2.5E+3 + 1\n"
       "           STOP RUN.\n"},
      // A position of line and column keeps its comma, which GnuCOBOL
      // requires there ("expecting comma delimiter").
      {"line and column of a DISPLAY", "-lang=mf", "",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. POS.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY (1, 1) ' ' ERASE\n"
       "           DISPLAY (3, 10) 'X'\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. POS.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY (1, 1) ' ' ERASE\n"
       "           DISPLAY (3, 10) 'X'\n"
       "           STOP RUN.\n"},
      // A program's name keeps its case after PROGRAM-ID and END PROGRAM,
      // wherever its line puts it (a tab before it too): cobc links a
      // program by it, and refuses an END PROGRAM spelled otherwise. A data
      // name keeps the printer's case.
      {"program names", "-lang=mf", "",
       "       identification division.\n"
       "       program-id. outerProg.\n"
       "       data division.\n"
       "       working-storage section.\n"
       "       01 outerProg-x pic x.\n"
       "       procedure division.\n"
       "           call \"innerProg\"\n"
       "           move space to outerProg-x\n"
       "           stop run.\n"
       "       identification division.\n"
       "       program-id.\n"
       "           innerProg is common.\n"
       "       procedure division.\n"
       "           goback.\n"
       "       end program\n"
       "           innerProg.\n"
       "       end program\touterProg.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. outerProg.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  OUTERPROG-X                    PIC X.\n"
       "       PROCEDURE DIVISION.\n"
       "           CALL \"innerProg\"\n"
       "           MOVE SPACES TO OUTERPROG-X\n"
       "           STOP RUN.\n"
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. innerProg IS COMMON PROGRAM.\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n"
       "       END PROGRAM innerProg.\n"
       "       END PROGRAM outerProg.\n"},
      // So does a name continued over a line, after PROGRAM-ID of one
      // program and after END PROGRAM of a nested one, the other of each
      // written on one line: cobc takes END PROGRAM only as PROGRAM-ID
      // spells the name.
      {"program names continued over a line", "-lang=mf", "",
       "       identification division.\n"
       "       program-id. outer\n"
       "      -    Prog.\n"
       "       procedure division.\n"
       "           call \"innerProg\"\n"
       "           stop run.\n"
       "       identification division.\n"
       "       program-id. innerProg is common.\n"
       "       procedure division.\n"
       "           goback.\n"
       "       end program inner\n"
       "      -    Prog.\n"
       "       end program outerProg.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. outerProg.\n"
       "       PROCEDURE DIVISION.\n"
       "           CALL \"innerProg\"\n"
       "           STOP RUN.\n"
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. innerProg IS COMMON PROGRAM.\n"
       "       PROCEDURE DIVISION.\n"
       "           GOBACK.\n"
       "       END PROGRAM innerProg.\n"
       "       END PROGRAM outerProg.\n"},
      // The pseudo-text of REPLACE is printed as written, and a program's
      // name that a phrase made is spelled as the phrase writes it; the
      // data name a phrase made is printed in upper case, as other names.
      {"a program's name made by REPLACE", "-lang=mf", "",
       "       replace ==OLDNAME== by ==newName==\n"
       "               ==old-item== by ==new-Item==.\n"
       "       identification division.\n"
       "       program-id. OLDNAME.\n"
       "       data division.\n"
       "       working-storage section.\n"
       "       01 old-item pic x.\n"
       "       procedure division.\n"
       "           move space to old-item\n"
       "           goback.\n"
       "       end program OLDNAME.\n",
       "       REPLACE ==OLDNAME== BY ==newName==\n"
       "               ==old-item== BY ==new-Item==.\n"
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. newName.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  NEW-ITEM                       PIC X.\n"
       "       PROCEDURE DIVISION.\n"
       "           MOVE SPACES TO NEW-ITEM\n"
       "           GOBACK.\n"
       "       END PROGRAM newName.\n"},
  };
  // An ASSERT inside PrintsAsExpected leaves that method and not this test, so a case that breaks
  // off early does not keep the later ones from running.
  for (const Case& c : cases) PrintsAsExpected(c);
}

// PROMPT CHARACTER, in a screen entry and in ACCEPT, keeps CHARACTER: it
// goes with the operand, and PROMPT alone is another clause to GnuCOBOL,
// which refuses `PROMPT "-"` ("unexpected Literal").
TEST_F(PrintAsWritten, PromptCharacterKeepsItsWord) {
  // The phrase is written without IS in the screen entry and with IS in ACCEPT, so that one
  // program covers both spellings; the print has IS in both places.
  const std::string source =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. PROMPTS.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  DUMMY PIC X(10).\n"
      "       SCREEN SECTION.\n"
      "       01  S1.\n"
      "           03 LINE 2 COLUMN 1 PIC X(10) TO DUMMY PROMPT CHARACTER \"-\".\n"
      "       PROCEDURE DIVISION.\n"
      "           ACCEPT S1\n"
      "           ACCEPT DUMMY PROMPT CHARACTER IS \"*\"\n"
      "           STOP RUN.\n";
  // In the screen entry PROMPT moves ahead of PIC, and TO DUMMY goes to a second line. On one line
  // the entry would end in column 73 with its period, one past column 72, where the program text
  // of the fixed format ends. The same entry with TO W, in the ACUCOBOL case of a later test, ends
  // in column 69 and stays whole.
  const std::string printed =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. PROMPTS.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  DUMMY                          PIC X(10).\n"
      "       SCREEN SECTION.\n"
      "       01  S1.\n"
      "           03 LINE 2 COLUMN 1 PROMPT CHARACTER IS \"-\" PIC X(10)\n"
      "             TO DUMMY.\n"
      "       PROCEDURE DIVISION.\n"
      "           ACCEPT S1\n"
      "           ACCEPT DUMMY PROMPT CHARACTER IS \"*\"\n"
      "           STOP RUN.\n";
  // An empty flags string still runs cobc, here with its default settings; a null would skip it.
  PrintsAsExpected({"Micro Focus", "-lang=mf", "", source, printed});
  // The same two texts under another dialect, for the parser as well as for cobc. The expected
  // print does not depend on the dialect, so one pair of strings serves both calls; a dialect that
  // printed the phrase differently would need its own text.
  PrintsAsExpected({"ACUCOBOL", "-lang=acu", "-std=acu", source, printed});
}

// The phrases of CALL print the word the program wrote: ON OVERFLOW and ON
// EXCEPTION are two phrases, and no form mixes ON OVERFLOW with NOT ON
// EXCEPTION.
TEST_F(PrintAsWritten, CallExceptionPhrasesAsWritten) {
  // Three calls cover the spellings: ON EXCEPTION together with its NOT phrase, ON OVERFLOW alone,
  // and EXCEPTION without ON. The middle one tells whether the printer keeps the two words apart,
  // as a print with ON EXCEPTION there would still be valid COBOL and cobc alone would not notice
  // it.
  const std::string source =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. CALLS.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  N PIC 9.\n"
      "       PROCEDURE DIVISION.\n"
      "           CALL \"SUBP\" ON EXCEPTION MOVE 1 TO N\n"
      "               NOT ON EXCEPTION MOVE 2 TO N\n"
      "           END-CALL\n"
      "           CALL \"SUBP\" ON OVERFLOW MOVE 3 TO N END-CALL\n"
      "           CALL \"SUBP\" EXCEPTION MOVE 4 TO N END-CALL\n"
      "           STOP RUN.\n";
  // The word is kept, but the optional ON is supplied: the bare EXCEPTION of the third call prints
  // as ON EXCEPTION. Phrases stand in the column of their CALL, the statements under them two
  // columns further in, and END-CALL on a line of its own, also where the program wrote the whole
  // call on one line.
  const std::string printed =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. CALLS.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  N                              PIC 9.\n"
      "       PROCEDURE DIVISION.\n"
      "           CALL \"SUBP\"\n"
      "           ON EXCEPTION\n"
      "             MOVE 1 TO N\n"
      "           NOT ON EXCEPTION\n"
      "             MOVE 2 TO N\n"
      "           END-CALL\n"
      "           CALL \"SUBP\"\n"
      "           ON OVERFLOW\n"
      "             MOVE 3 TO N\n"
      "           END-CALL\n"
      "           CALL \"SUBP\"\n"
      "           ON EXCEPTION\n"
      "             MOVE 4 TO N\n"
      "           END-CALL\n"
      "           STOP RUN.\n";
  // Both dialects must give the same print, so the texts are shared and the name at the front is
  // what tells the two runs apart in a failure message.
  PrintsAsExpected({"ANSI-85", "-lang=ansi85", "", source, printed});
  PrintsAsExpected({"Micro Focus", "-lang=mf", "", source, printed});
}


// Words the grammar takes for one node, each printed as the program wrote
// it (the print was refused, or wrote the other word); GnuCOBOL takes the
// print where it takes the program. Optional words the grammar has there
// (MODE of LOCK, KEY of FROM ESCAPE, STATUS of FROM EXCEPTION) are
// written.
TEST_F(PrintAsWritten, WordsOfOneNodeAsWritten) {
  // Words that change the choice made by the program are kept, while optional ones are filled in:
  // LOCK MANUAL prints as LOCK MODE IS MANUAL, FROM ESCAPE as FROM ESCAPE KEY and USE AFTER
  // EXCEPTION as USE AFTER STANDARD EXCEPTION, but REVERSED, TIME-OUT, OTHERWISE and DISC stay as
  // they were. In screen entries the attributes come before PIC, in the order the program gave
  // them. When adding a row, write its expected text in this normal form and not as a copy of the
  // source.
  const Case cases[] = {
      {"phrases and names of one node each", "-lang=mf", "",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. WORDS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       CONFIGURATION SECTION.\n"
       "       SPECIAL-NAMES.\n"
       "           ALPHABET A1 IS ASCII.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F ASSIGN TO \"F.DAT\" LOCK MANUAL.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R PIC X(10).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W PIC X(10).\n"
       "       01  N PIC 99.\n"
       "       PROCEDURE DIVISION.\n"
       "       DECLARATIVES.\n"
       "       D1 SECTION.\n"
       "           USE AFTER EXCEPTION PROCEDURE ON F.\n"
       "       END DECLARATIVES.\n"
       "       M SECTION.\n"
       "       P1.\n"
       "           ACCEPT W ON ESCAPE MOVE 1 TO N\n"
       "               NOT ON ESCAPE MOVE 2 TO N\n"
       "           END-ACCEPT\n"
       "           ACCEPT W TIME-OUT AFTER 5\n"
       "           ACCEPT N FROM ESCAPE\n"
       "           CALL \"SUBP\" RETURNING N END-CALL\n"
       "           GOBACK RETURNING 0.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. WORDS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       CONFIGURATION SECTION.\n"
       "       SPECIAL-NAMES.\n"
       "           ALPHABET A1 IS ASCII.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F\n"
       "             ASSIGN TO \"F.DAT\"\n"
       "             LOCK MODE IS MANUAL.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R                              PIC X(10).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W                              PIC X(10).\n"
       "       01  N                              PIC 99.\n"
       "       PROCEDURE DIVISION.\n"
       "       DECLARATIVES.\n"
       "       D1 SECTION.\n"
       "           USE AFTER STANDARD EXCEPTION PROCEDURE ON F.\n"
       "       END DECLARATIVES.\n"
       "       M SECTION.\n"
       "       P1.\n"
       "           ACCEPT W\n"
       "           ON ESCAPE\n"
       "             MOVE 1 TO N\n"
       "           NOT ON ESCAPE\n"
       "             MOVE 2 TO N\n"
       "           END-ACCEPT\n"
       "           ACCEPT W TIME-OUT AFTER 5\n"
       "           ACCEPT N FROM ESCAPE KEY\n"
       "           CALL \"SUBP\" RETURNING N\n"
       "           END-CALL\n"
       "           GOBACK RETURNING 0.\n"},
      {"screen attributes written another way", "-lang=mf", "",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. SCREENS.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE + 1 COLUMN 1 PIC X(10) USING W BEEP REVERSED\n"
       "              FOREGROUND-COLOUR 2 BACKGROUND-COLOUR 3 AUTO-SKIP.\n"
       "           03 LINE + 1 COLUMN 1 PIC X(10) USING W LENGTH-CHECK\n"
       "              EMPTY-CHECK NO-ECHO.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. SCREENS.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W                              PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE + 1 COLUMN 1 BEEP REVERSED FOREGROUND-COLOUR 2\n"
       "             BACKGROUND-COLOUR 3 AUTO-SKIP PIC X(10) USING W.\n"
       "           03 LINE + 1 COLUMN 1 LENGTH-CHECK EMPTY-CHECK NO-ECHO\n"
       "             PIC X(10) USING W.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n"},
      // IS after a colour, in a screen entry and in DISPLAY and ACCEPT,
      // in either spelling: the print leaves it out.
      {"colours with IS", "-lang=mf", "-std=mf",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. COLOURS.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  X PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           05 LINE 2 COL 5 PIC X(10) USING X FOREGROUND-COLOUR IS 2.\n"
       "           05 LINE 3 COL 5 PIC X(10) USING X BACKGROUND-COLOUR IS 3.\n"
       "           05 LINE 4 COL 5 PIC X(10) USING X FOREGROUND-COLOR IS 4\n"
       "              BACKGROUND-COLOR IS 5.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY X LINE 2 COL 5 WITH FOREGROUND-COLOR IS 2\n"
       "           DISPLAY X LINE 3 COL 5 WITH BACKGROUND-COLOUR IS 3\n"
       "           ACCEPT X LINE 2 COL 5 WITH FOREGROUND-COLOUR IS 2\n"
       "           ACCEPT X LINE 3 COL 5 WITH BACKGROUND-COLOR IS 3\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. COLOURS.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  X                              PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           05 LINE 2 COLUMN 5 FOREGROUND-COLOUR 2 PIC X(10) USING X.\n"
       "           05 LINE 3 COLUMN 5 BACKGROUND-COLOUR 3 PIC X(10) USING X.\n"
       "           05 LINE 4 COLUMN 5 FOREGROUND-COLOR 4 BACKGROUND-COLOR 5\n"
       "             PIC X(10) USING X.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY X LINE 2 COLUMN 5 WITH FOREGROUND-COLOR 2\n"
       "           DISPLAY X LINE 3 COLUMN 5 WITH BACKGROUND-COLOUR 3\n"
       "           ACCEPT X LINE 2 COLUMN 5 WITH FOREGROUND-COLOUR 2\n"
       "           ACCEPT X LINE 3 COLUMN 5 WITH BACKGROUND-COLOR 3\n"
       "           STOP RUN.\n"},
      {"ACUCOBOL screen attributes", "-lang=acu", "-std=acu",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. ACUSCR.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE 2 COLUMN 1 PIC X(10) TO W PROMPT CHARACTER \"-\".\n"
       "           03 LINE 3 COLUMN 1 PIC X(10) USING W BOLD UNDERLINED.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. ACUSCR.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W                              PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE 2 COLUMN 1 PROMPT CHARACTER IS \"-\" PIC X(10) TO W.\n"
       "           03 LINE 3 COLUMN 1 BOLD UNDERLINED PIC X(10) USING W.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n"},
      {"OTHERWISE and IBM device names", "-lang=osvs", nullptr,
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. OTHERS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       CONFIGURATION SECTION.\n"
       "       SPECIAL-NAMES.\n"
       "           SYSIPT IS IN-DEV\n"
       "           SYSLST IS OUT-DEV\n"
       "           SYSPCH IS PCH-DEV.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  N PIC 9.\n"
       "       PROCEDURE DIVISION.\n"
       "           IF N = 1 MOVE 2 TO N OTHERWISE MOVE 3 TO N.\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. OTHERS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       CONFIGURATION SECTION.\n"
       "       SPECIAL-NAMES.\n"
       "           SYSIPT IS IN-DEV\n"
       "           SYSLST IS OUT-DEV\n"
       "           SYSPCH IS PCH-DEV.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  N                              PIC 9.\n"
       "       PROCEDURE DIVISION.\n"
       "           IF N = 1\n"
       "             MOVE 2 TO N\n"
       "           OTHERWISE\n"
       "             MOVE 3 TO N.\n"
       "           STOP RUN.\n"},
      {"recording modes in words, PROMPT IS, EXCEPTION without STATUS", "-lang=mf", nullptr,
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MODES.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F ASSIGN TO \"F.DAT\".\n"
       "           SELECT G ASSIGN TO \"G.DAT\".\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F RECORDING MODE IS FIXED.\n"
       "       01  R PIC X(10).\n"
       "       FD  G RECORDING MODE VARIABLE.\n"
       "       01  Q PIC X(10).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W PIC X(10).\n"
       "       01  N PIC 99.\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE 2 COLUMN 1 PIC X(10) TO W PROMPT IS \"*\".\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT N FROM EXCEPTION\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MODES.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F\n"
       "             ASSIGN TO \"F.DAT\".\n"
       "           SELECT G\n"
       "             ASSIGN TO \"G.DAT\".\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F\n"
       "           RECORDING MODE IS FIXED.\n"
       "       01  R                              PIC X(10).\n"
       "       FD  G\n"
       "           RECORDING MODE IS VARIABLE.\n"
       "       01  Q                              PIC X(10).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W                              PIC X(10).\n"
       "       01  N                              PIC 99.\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE 2 COLUMN 1 PROMPT IS \"*\" PIC X(10) TO W.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT N FROM EXCEPTION STATUS\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n"},
      {"DISC", "-lang=rm85", nullptr,
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. DISCS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F ASSIGN TO DISC \"F.DAT\".\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R PIC X(10).\n"
       "       PROCEDURE DIVISION.\n"
       "           OPEN INPUT F\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. DISCS.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F\n"
       "             ASSIGN TO DISC \"F.DAT\".\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R                              PIC X(10).\n"
       "       PROCEDURE DIVISION.\n"
       "           OPEN INPUT F\n"
       "           STOP RUN.\n"},
      {"DIM", "-lang=icobol", nullptr,
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. DIMS.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE 3 COLUMN 1 PIC X(10) USING W DIM.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. DIMS.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W                              PIC X(10).\n"
       "       SCREEN SECTION.\n"
       "       01  S1.\n"
       "           03 LINE 3 COLUMN 1 DIM PIC X(10) USING W.\n"
       "       PROCEDURE DIVISION.\n"
       "           ACCEPT S1\n"
       "           STOP RUN.\n"},
  };
  // Rows with a null cobc field are the ones for OS/VS, RM and ICOBOL and the one with recording
  // modes in words. They rest on the expected text and on the second parse and print alone, so
  // their expected text deserves the closer look when it is changed.
  for (const Case& c : cases) PrintsAsExpected(c);
}

// A mnemonic name after ADVANCING (C01 IS ONE-PAGE, which the IBM dialects
// take) gains no LINES; a data item gains it.
TEST_F(PrintAsWritten, AdvancingByAMnemonicNameInEveryDialectThatHasOne) {
  // Two WRITE statements of the same shape differ in what the operand is: ONE-PAGE is declared in
  // SPECIAL-NAMES, N in WORKING-STORAGE. The words alone do not tell them apart, so the printer
  // has to go by the definition of the name to decide about LINES.
  const std::string source =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. MNEM.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       CONFIGURATION SECTION.\n"
      "       SPECIAL-NAMES. C01 IS ONE-PAGE.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F ASSIGN TO \"F.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F.\n"
      "       01  R PIC X(10).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  N PIC 9 VALUE 2.\n"
      "       PROCEDURE DIVISION.\n"
      "           OPEN OUTPUT F\n"
      "           WRITE R AFTER ADVANCING ONE-PAGE\n"
      "           WRITE R BEFORE ADVANCING N\n"
      "           CLOSE F\n"
      "           STOP RUN.\n";
  // The expected difference is in the two WRITE lines: ONE-PAGE stands bare and N is followed by
  // LINES. The SPECIAL-NAMES clause also goes to a line of its own, and VALUE is set off from the
  // picture by padding.
  const std::string printed =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. MNEM.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       CONFIGURATION SECTION.\n"
      "       SPECIAL-NAMES.\n"
      "           C01 IS ONE-PAGE.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F\n"
      "             ASSIGN TO \"F.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F.\n"
      "       01  R                              PIC X(10).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  N                              PIC 9       VALUE 2.\n"
      "       PROCEDURE DIVISION.\n"
      "           OPEN OUTPUT F\n"
      "           WRITE R AFTER ADVANCING ONE-PAGE\n"
      "           WRITE R BEFORE ADVANCING N LINES\n"
      "           CLOSE F\n"
      "           STOP RUN.\n";
  // The flags for cobc are the same for the three dialects, so the source is checked once, ahead
  // of the loop. A refusal ends the test, since nothing after it could then be held against the
  // printer.
  ASSERT_EQ(Cobc(source, "-std=ibm").exit_code, 0);
  // The steps of PrintsAsExpected are written out here so that cobc is not run again for each
  // dialect: the three must give one and the same print, and that text is checked once after the
  // loop.
  for (const char* dialect : {"-lang=osvs", "-lang=saa", "-lang=vsii"}) {
    SCOPED_TRACE(dialect);
    // Must come before the parse. The setting then holds for both parses of this round and is
    // replaced at the start of the next one.
    Options(dialect);
    // An ASSERT here is in the body of the test itself, so a failed parse ends the whole test and
    // the remaining dialects are not tried, unlike in the tests that go through PrintsAsExpected.
    ASSERT_EQ(ParseText(source), 0);
    EXPECT_EQ(Print(0), printed);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    // Parses the expected text and not the text just printed. The two are equal whenever the
    // comparison above held, and after a mismatch this still shows whether the expected text is
    // stable under the dialect.
    ASSERT_EQ(ParseText(printed), 0);
    EXPECT_EQ(Print(0), printed);
  }
  // Stands for the prints of all three dialects, as each was compared with this text in the loop.
  // That is why it follows the loop and uses the expected string.
  const ChildOutput taken = Cobc(printed, "-std=ibm");
  EXPECT_EQ(taken.exit_code, 0) << taken.text;
}

// Directive lines are fixed points: no clause moves across one, into a
// branch or out of it, in a SELECT entry, an ALTERNATE RECORD KEY clause or
// a data description entry. The print means what the program means with
// every condition set or not.
TEST_F(PrintAsWritten, NoClauseMovesAcrossADirectiveLine) {
  // The three conditions sit in three kinds of places: SUPPRESS inside the ALTERNATE RECORD KEY
  // clause, ACCESS MODE between whole clauses of the SELECT entry, and USAGE inside a data
  // description. The period of the SELECT has its own line after END-IF, because inside the branch
  // it would vanish whenever SEQ is not defined and leave the entry open.
  const std::string source =
      std::string(kSelectHead) +
      "           SELECT F ASSIGN TO \"F.DAT\"\n"
      "               ORGANIZATION IS INDEXED\n"
      "               RECORD KEY IS F-KEY\n"
      "               ALTERNATE RECORD KEY IS F-ALT WITH DUPLICATES\n"
      "      >>IF NOSUPPRESS NOT DEFINED\n"
      "                   SUPPRESS WHEN SPACE\n"
      "      >>END-IF\n"
      "               FILE STATUS IS F-ST\n"
      "      >>IF SEQ DEFINED\n"
      "               ACCESS MODE IS SEQUENTIAL\n"
      "      >>END-IF\n"
      "               .\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F.\n"
      "       01  F-REC.\n"
      "           05 F-KEY PIC X(4).\n"
      "           05 F-ALT PIC X(4).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  F-ST PIC XX.\n"
      "       01  B\n"
      "      >>IF BIN DEFINED\n"
      "             USAGE BINARY\n"
      "      >>END-IF\n"
      "             PIC 9(4).\n"
      "       PROCEDURE DIVISION.\n"
      "           DISPLAY B\n"
      "           STOP RUN.\n";
  // The clauses keep the order of the source here, where the printer might otherwise arrange them:
  // FILE STATUS stays between the two branches, and BINARY stays ahead of PIC. SUPPRESS is
  // indented two columns deeper than FILE STATUS because it still belongs to the ALTERNATE RECORD
  // KEY clause above it. The entry of B loses its usual alignment, with the clauses after the
  // directive lines starting in column 8, and the optional word USAGE is dropped.
  const std::string printed =
      std::string(kSelectHead) +
      "           SELECT F\n"
      "             ASSIGN TO \"F.DAT\"\n"
      "             ORGANIZATION IS INDEXED\n"
      "             RECORD KEY IS F-KEY\n"
      "             ALTERNATE RECORD KEY IS F-ALT\n"
      "               WITH DUPLICATES\n"
      "      >>IF NOSUPPRESS NOT DEFINED\n"
      "               SUPPRESS WHEN SPACES\n"
      "      >>END-IF\n"
      "             FILE STATUS IS F-ST\n"
      "      >>IF SEQ DEFINED\n"
      "             ACCESS MODE IS SEQUENTIAL\n"
      "      >>END-IF\n"
      "           .\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F.\n"
      "       01  F-REC.\n"
      "           05  F-KEY                      PIC X(4).\n"
      "           05  F-ALT                      PIC X(4).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  F-ST                           PIC XX.\n"
      "       01  B\n"
      "      >>IF BIN DEFINED\n"
      "       BINARY\n"
      "      >>END-IF\n"
      "       PIC 9(4).\n"
      "       PROCEDURE DIVISION.\n"
      "           DISPLAY B\n"
      "           STOP RUN.\n";
  Options("-lang=mf");
  // The parse is expected to report errors for this text and yet leave something that prints, so
  // the steps are written out instead of calling PrintsAsExpected, which asks for 0. Should the
  // parser come to accept the program without errors, this line and the one for the second parse
  // have to change together.
  ASSERT_EQ(ParseText(source), VOG_PARSE_ERRORS);
  EXPECT_EQ(Print(0), printed);
  // Though the parse reported errors, the print itself must succeed. This is an ASSERT because the
  // steps below are about a text the printer stands behind.
  ASSERT_EQ(rc_, 0) << PrintMessages();
  // The print must get the same answer from the parser as the program did: the directive lines are
  // still in it, so a result of 0 would be as much of a surprise as a refusal.
  ASSERT_EQ(ParseText(printed), VOG_PARSE_ERRORS);
  // Shows that the layout around the directive lines is stable too: a branch that moved by one
  // clause on each pass would differ here.
  EXPECT_EQ(Print(0), printed);
  // No condition first, then each one alone, which shows every branch both taken and left out.
  // With nothing defined the SUPPRESS clause is active, since its test is NOT DEFINED, and the
  // other two branches are not; -DNOSUPPRESS removes it, -DSEQ brings in ACCESS MODE and -DBIN
  // brings in the usage of B. The empty string simply adds no flag.
  for (const char* define : {"", "-DNOSUPPRESS", "-DSEQ", "-DBIN"}) {
    SCOPED_TRACE(define);
    // The program has to be valid under this setting before its print can be judged by it. As this
    // is the body of the test, a refusal ends the test and the settings after it are not tried.
    ASSERT_EQ(Cobc(source, define).exit_code, 0);
    // cobc sees a different program under each setting, so a clause that had slipped into a
    // branch, or a period that had, can be refused under one define and pass under another. It
    // checks syntax alone; that the clauses kept their places is settled by the text comparison
    // above.
    const ChildOutput taken = Cobc(printed, define);
    EXPECT_EQ(taken.exit_code, 0) << taken.text;
  }
}

}  // namespace
