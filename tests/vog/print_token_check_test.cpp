// The check of a print's tokens against its program's: pairs of texts, the
// program and a print of it, read by the lexer; the first difference is
// named where the program has it, and the changes a print may make pass.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "vog/printer/token_check.h"
#include "vog/tokens/dialect.h"

namespace {

// Googletest builds a new fixture object for each test, so what a test changes in settings_
// (copybook directories, sql, cics, sep_space_reqd) does not reach the next one. The tests check
// in two ways: Compare lexes a program and a print written by hand, while Print and PrintOrNothing
// run the printcheck tool as a child process on a program and look at the file it leaves.
class PrintTokenCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both an unset and an empty TEST_TMPDIR fall back to /tmp; taking the empty value as it
    // stands would put the directory at the root of the file system.
    const char* tmp = std::getenv("TEST_TMPDIR");
    std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tokcheckXXXXXX";
    // mkdtemp replaces the six X's in the buffer it is given, so it needs the writable
    // tmpl.data(), and dir_ may be copied from tmpl only after the call. When it fails, the
    // assertion leaves SetUp, dir_ stays empty and googletest skips the test body.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // This dialect governs what Lex reads in this process. The printcheck child does not see
    // settings_; it gets its dialect from the -lang option that Print builds.
    VogAddDial(settings_.dials, VOG_DIAL_MF);
  }
  // Googletest calls this even after a failed assertion in the test body, so the directory goes
  // away whether the test passed or not. The single quotes keep a path with blanks one shell word.
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }

  // Writes the text to a file, because the lexer is given a path, and returns its tokens as
  // settings_ has it read them. Settings must therefore be changed before the call. A lexer
  // failure is recorded with its reason but does not stop the test: the caller still gets the
  // vector and goes on to compare it. A second call with the same name overwrites the first file.
  std::vector<VogCheckToken> Lex(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the lexer opens it. Binary mode keeps the bytes as given, tabs and line ends
    // included, on which the expected columns depend.
    std::ofstream(path, std::ios::binary) << text;
    std::vector<VogCheckToken> tokens;
    std::string why;
    EXPECT_TRUE(VogLexCheckTokens(VString(path.c_str()), settings_, &tokens, &why)) << why;
    return tokens;
  }

  // "same", or the program's token at the first difference, its line and
  // column, and the print's token there.
  std::string Compare(const std::string& source, const std::string& print, const VogCheckNames& names = {}) {
    // Both texts are lexed with the same settings_, so a difference comes from the texts and not
    // from how they were read. A test that needs other settings for each side, as the one for kept
    // copybooks does, has to call Lex itself.
    const std::vector<VogCheckToken> s = Lex("source.cbl", source), p = Lex("print.cbl", print);
    size_t j = 0;
    // The result is an index into the program's tokens, negative when nothing differs; j receives
    // the matching index into the print's tokens. The two can drift apart, since optional words
    // that one side lacks are passed over.
    const long i = VogFirstTokenDifference(s, p, &j, names);
    if (i < 0) return "same";
    // Either index may stand past the last token of its side, which is shown as "(end)": a period
    // added after the program's last word gives "(end) | .". The stored column counts from 0 and
    // is shown from 1, so the period at column offset 26 of the fifth line reads ". at 5:27".
    const size_t at = static_cast<size_t>(i);
    std::string said = at < s.size() ? s[at].shown + " at " + std::to_string(s[at].at.line) + ":" +
                                           std::to_string(s[at].at.col + 1)
                                     : "(end)";
    return said + " | " + (j < p.size() ? p[j].shown : "(end)");
  }

  // printcheck in PrettyPrint mode on `program` (with the copybook CB.cpy
  // beside it); its exit code, and "" when it printed the program's tokens
  // or printed nothing, else what it did.
  std::string PrintOrNothing(const std::string& program, int* exit_code, const VogCheckNames& names = {}) {
    // The rule checked is "all or nothing". A non-zero exit must leave no file, exit 0 must leave
    // one, and that one must hold the program's tokens. A refusal returns "" as well, so a caller
    // that needs a print must also look at *exit_code.
    std::string said;
    const std::string out = Print(program, "mf", exit_code, &said);
    // Opening the file doubles as the test for its existence. Print removes the file of the
    // preceding run first, so one found here was written by this run.
    std::ifstream printed(out, std::ios::binary);
    if (*exit_code != 0) return printed.is_open() ? "exit " + std::to_string(*exit_code) + " and a print" : "";
    if (!printed.is_open()) return "exit 0 and no print: " + said;
    // The child finds CB.cpy through -copylib-dir, but the lexer in this process has to be told of
    // the directory separately. Without it, a program with COPY CB could not be lexed here with
    // the copybook's text in place.
    settings_.copylib_dir.Add(VString(dir_.c_str()));
    // Lex writes the program to p.cbl again, with the same text Print put there. The print lies in
    // out/p.cbl, so it is not overwritten and can be lexed after the program.
    std::vector<VogCheckToken> s = Lex("p.cbl", program), p;
    std::string why;
    EXPECT_TRUE(VogLexCheckTokens(VString(out.c_str()), settings_, &p, &why)) << why;
    size_t j = 0;
    return VogFirstTokenDifference(s, p, &j, names) < 0 ? "" : "other tokens printed: " + said;
  }

  // printcheck in PrettyPrint mode on `program` in dialect `lang` and line
  // format `format`, printed in that format (with the copybook CB.cpy beside
  // it): the print's path, the exit code in *exit_code and what printcheck
  // said in *said.
  std::string Print(const std::string& program, const std::string& lang, int* exit_code, std::string* said,
                    const std::string& format = "fixed") {
    // The copybook is written for each program, whether or not it has a COPY statement, so the
    // cases need no set-up of their own.
    std::ofstream(dir_ + "/CB.cpy", std::ios::binary) << "       01 PFX-A PIC X(4).\n";
    std::ofstream(dir_ + "/p.cbl", std::ios::binary) << program;
    const std::string out = dir_ + "/out/p.cbl";
    // The cases of one test share dir_. If the last print were left in place, a run that refuses
    // to print would seem to have printed, and the checks for "no file" would fail or judge old
    // text.
    std::remove(out.c_str());
    // The command changes into dir_, so the paths after it are relative to it. The parts are
    // joined by &&: if cd or mkdir fails, printcheck does not run and the exit code is that
    // failure's. The same format is given for reading and for writing, so a free-format program is
    // printed in free format.
    const ChildOutput run = RunChild("cd '" + dir_ + "' && mkdir -p out && '" + std::string(ORDOMAT_BINARY_DIR) +
                                     "/tests/tools/printcheck' -lang=" + lang + " -copylib-dir=. -copylib-sfx=.cpy " +
                                     "-line-format=" + format + " -gen-line-format=" + format +
                                     " -no-gen-src -gen-copy-dir=out/copy p.cbl out/p.cbl");
    *exit_code = run.exit_code;
    // The caller may pass a null pointer when it has no use for the messages. The path is returned
    // even when nothing was printed, so callers must test the file or the exit code before they
    // read it.
    if (said != nullptr) *said = run.text;
    return out;
  }

  // Holds the texts, copybooks and prints of one test; set once in SetUp and removed in TearDown.
  std::string dir_;
  // Read by the lexer calls in this process. A change stays in force for the rest of the test, so
  // a loop that needs a clean copybook list has to reset it for each case.
  VogLexerSettings settings_;
};

// A fixed-format program around the lines of one case.
std::string Program(const std::string& data, const std::string& procedure) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. P.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n" +
         data +
         "       PROCEDURE DIVISION.\n" +
         procedure;
}

// The program with an environment division of `lines`.
std::string Environment(std::string program, const std::string& lines) {
  const std::string data = "       DATA DIVISION.\n";
  program.insert(program.find(data), "       ENVIRONMENT DIVISION.\n" + lines);
  return program;
}

// The program compiled for its debugging lines.
std::string Debugging(std::string program) {
  // WITH DEBUGGING MODE is what makes a line with D in the indicator column part of the program;
  // without it such a line counts as a comment.
  return Environment(program, "       CONFIGURATION SECTION.\n       SOURCE-COMPUTER. X WITH DEBUGGING MODE.\n");
}

// A program that writes the file F, the record R, with `procedure`.
std::string Writing(const std::string& procedure, const std::string& special_names = "") {
  std::string program =
      Program("", "           OPEN OUTPUT F\n" + procedure + "           CLOSE F.\n           GOBACK.\n");
  // The FILE SECTION has to come before WORKING-STORAGE, hence the insertion by search and not at
  // the end. This runs before Environment adds its lines; both searches go by text, so neither
  // depends on line counts.
  program.insert(program.find("       WORKING-STORAGE"), "       FILE SECTION.\n       FD  F.\n       01  R PIC X(10).\n");
  // The caller's special_names text goes ahead of the INPUT-OUTPUT SECTION because the
  // CONFIGURATION SECTION must precede it. The text has to bring its own section header.
  return Environment(program, special_names + "       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
                                              "           SELECT F ASSIGN TO \"F\".\n");
}

// One pair of programs in the form Program takes them, and the text Compare must return: "same",
// or the program's token with its line and column, a bar, and the print's token.
struct Case {
  const char* what;
  std::string data, procedure;              // the program's
  std::string print_data, print_procedure;  // the print's
  const char* expected;
  VogCheckNames names = {};  // the program's
};

// Each print here holds a word or period at another place, once too often, cut in two or not at
// all, and the check has to name the first token that no longer matches. Later differences in the
// same pair are not reported.
TEST_F(PrintTokenCheck, FirstDifferenceIsNamedWhereTheProgramHasIt) {
  // The expected texts show how tokens are formed. A z-literal is one token with its prefix shown
  // in upper case, so z'a0' is "Z'a0'" and does not match a lone Z. A directive line is one token,
  // ">>IF X DEFINED". The first word of a debugging line carries its indicator: "D ADD at 7:1" is
  // placed at the start of the line, not at ADD, and the same line without D gives plain ADD.
  const Case cases[] = {
      {"period moved in an entry", "       01 A PIC X(4) VALUE. \"AB\".\n", "           GOBACK.\n",
       "       01 A PIC X(4) VALUE \"AB\"..\n", "           GOBACK.\n", ". at 5:27 | \"AB\""},
      {"period moved in a statement", "       01 A PIC X(4).\n", "           MOVE SPACES TO. A\n           GOBACK.\n",
       "       01 A PIC X(4).\n", "           MOVE SPACES TO A.\n           GOBACK.\n", ". at 7:26 | A"},
      {"period added after the last word", "       01 A PIC X(4).\n", "           GOBACK. 'QQ'\n",
       "       01 A PIC X(4).\n", "           GOBACK. 'QQ' .\n", "(end) | ."},
      {"clause keyword doubled", "       01 A PIC X(4) USAGE IS SECTION DISPLAY.\n", "           GOBACK.\n",
       "       01 A PIC X(4) USAGE IS SECTION USAGE IS DISPLAY.\n", "           GOBACK.\n", "DISPLAY at 5:39 | USAGE"},
      {"END-IF moved", "       01 A PIC 9.\n",
       "           IF A = 1 ADD 1 TO A ELSE ADD TO A END-IF 1 TO A.\n",
       "       01 A PIC 9.\n", "           IF A = 1 ADD 1 TO A ELSE ADD TO A 1 TO A END-IF.\n", "END-IF at 7:46 | 1"},
      {"ELSE moved", "       01 A PIC 9.\n", "           IF A = 1 ADD TO A ELSE 1 TO A.\n", "       01 A PIC 9.\n",
       "           IF A = 1 ADD TO A 1 ELSE TO A.\n", "ELSE at 7:30 | 1"},
      {"z-literal split", "       01 A PIC 9.\n", "           MOVE FUNCTION LENGTH ( z'a0' ) TO A.\n",
       "       01 A PIC 9.\n", "           MOVE FUNCTION LENGTH(Z, 'a0') TO A.\n", "Z'a0' at 7:35 | Z"},
      {"VALUE ALL VALUE", "       01 A PIC X(4) VALUE ALL '='.\n", "           GOBACK.\n",
       "       01 A PIC X(4) VALUE ALL VALUE '='.\n", "           GOBACK.\n", "'=' at 5:32 | VALUE"},
      {">>IF split", "       01 A PIC 9.\n",
       "      >>IF X DEFINED\n           ADD 1 TO A\n      >>END-IF\n           GOBACK.\n", "       01 A PIC 9.\n",
       "      >>\n           IF X DEFINED\n           ADD 1 TO A\n      >>END-IF\n           GOBACK.\n", ">>IF X DEFINED at 7:1 | >"},
      {"D lost", "       01 A PIC 9.\n", "      D    ADD 1 TO A\n           GOBACK.\n", "       01 A PIC 9.\n",
       "           ADD 1 TO A\n           GOBACK.\n", "D ADD at 7:1 | ADD"},
  };
  // The trace adds the case's description to a failure message, since the assertion in the loop is
  // the same source line for each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(Program(c.data, c.procedure), Program(c.print_data, c.print_procedure)), c.expected);
  }
}

// The counterpart of the test before it: the check must not refuse a print for differences that
// leave the meaning alone, such as another spelling of a keyword, an optional word, the order of
// clauses or phrases, and layout. A rule made stricter for the other tests would show here first.
TEST_F(PrintTokenCheck, ChangesAPrintMayMakePass) {
  VogCheckNames names;
  // LINES may be added after a name in ADVANCING when that name is known to be a data item. A name
  // that is in no list might be a mnemonic name, after which LINES is wrong, so the last case
  // needs this set. The cases with a number, as in AFTER 1, pass with empty names.
  names.data = {"N", "T", "M"};
  // Several cases repeat a phrase, because a rule that holds for one place may fail for two:
  // ADVANCING in two WRITEs of one sentence, LINES twice in a LINAGE clause, PROCEED TO in the
  // second ALTER clause but not in the first, and colours swapped in two DISPLAYs with an IF
  // between them. Each statement's phrases have to be matched within that statement.
  const Case cases[] = {
      {"keyword spellings", "       01 A PIC X(4) COMP.\n", "           PERFORM P1 THRU P2.\n",
       "       01 A PICTURE X(4) COMPUTATIONAL.\n", "           PERFORM P1 THROUGH P2.\n", "same"},
      {"relations", "       01 A PIC 9.\n", "           IF A <> 1 OR A >= 2 OR A EQUAL TO 3 GOBACK.\n",
       "       01 A PIC 9.\n", "           IF A NOT = 1 OR A GREATER OR EQUAL 2 OR A = 3 GOBACK.\n", "same"},
      {"phrases of a statement", "       01 A PIC X(4).\n", "           ACCEPT A LINE 5 WITH AUTO SIZE 10 UPDATE.\n",
       "       01 A PIC X(4).\n", "           ACCEPT A LINE 5 WITH SIZE 10 AUTO UPDATE.\n", "same"},
      {"optional words", "       01 A PIC IS X(4) VALUE IS 'A'.\n", "           GOBACK.\n",
       "       01 A PIC X(4) VALUE 'A'.\n", "           GOBACK.\n", "same"},
      {"clause order in an entry", "       01 A VALUE 'A' PIC X(4).\n", "           GOBACK.\n",
       "       01 A PIC X(4) VALUE 'A'.\n", "           GOBACK.\n", "same"},
      {"lines, indentation and comments", "       01 A PIC X(4).\n",
       "           MOVE SPACES\n      * a comment\n             TO A. *> inline\n           GOBACK.\n",
       "       01  A        PIC X(4).\n",
       "      * a comment\n           MOVE SPACES TO A.\n      *> inline\n           GOBACK.\n", "same"},
      {"debugging line kept", "       01 A PIC 9.\n", "      D    ADD 1 TO A\n           GOBACK.\n",
       "       01 A PIC 9.\n", "      D    ADD  1  TO  A\n           GOBACK.\n", "same"},
      {"ADVANCING and LINES in each WRITE of a sentence", "       01 R PIC X.\n",
       "           WRITE R AFTER 1\n           WRITE R BEFORE 2\n           CLOSE F.\n", "       01 R PIC X.\n",
       "           WRITE R AFTER ADVANCING 1 LINES\n           WRITE R BEFORE ADVANCING 2 LINES\n"
       "           CLOSE F.\n",
       "same"},
      {"PROCEED TO in each clause of ALTER", "", "           ALTER P1 TO P2 P3 TO PROCEED TO P4.\n", "",
       "           ALTER P1 TO PROCEED TO P2 P3 TO PROCEED TO P4.\n", "same"},
      {"screen phrases of two DISPLAYs around an IF", "       01 A PIC X.\n",
       "           DISPLAY A AT 0101 WITH BACKGROUND-COLOR 1 FOREGROUND-COLOR 7\n"
       "           IF A = SPACE MOVE \"X\" TO A END-IF\n"
       "           DISPLAY A AT 0201 WITH BACKGROUND-COLOR 1 FOREGROUND-COLOR 7.\n",
       "       01 A PIC X.\n",
       "           DISPLAY A AT 0101 WITH FOREGROUND-COLOR 7 BACKGROUND-COLOR 1\n"
       "           IF A = SPACE MOVE \"X\" TO A END-IF\n"
       "           DISPLAY A AT 0201 WITH FOREGROUND-COLOR 7 BACKGROUND-COLOR 1.\n",
       "same"},
      {"IS after a colour, in a screen entry and in DISPLAY and ACCEPT",
       "       01 X PIC X(10).\n       SCREEN SECTION.\n       01 S1.\n"
       "           05 LINE 2 COL 5 PIC X(10) USING X FOREGROUND-COLOUR IS 2.\n"
       "           05 LINE 3 COL 5 PIC X(10) USING X BACKGROUND-COLOR IS 3.\n",
       "           DISPLAY X LINE 2 COL 5 WITH FOREGROUND-COLOR IS 2\n"
       "           ACCEPT X LINE 3 COL 5 WITH BACKGROUND-COLOUR IS 3.\n",
       "       01 X PIC X(10).\n       SCREEN SECTION.\n       01 S1.\n"
       "           05 LINE 2 COLUMN 5 FOREGROUND-COLOUR 2 PIC X(10) USING X.\n"
       "           05 LINE 3 COLUMN 5 BACKGROUND-COLOR 3 PIC X(10) USING X.\n",
       "           DISPLAY X LINE 2 COLUMN 5 WITH FOREGROUND-COLOR 2\n"
       "           ACCEPT X LINE 3 COLUMN 5 WITH BACKGROUND-COLOUR 3.\n",
       "same"},
      {"LINES twice, at two places", "       FD  F LINAGE 40 TOP 2.\n", "           GOBACK.\n",
       "       FD  F LINAGE IS 40 LINES LINES AT TOP 2.\n", "           GOBACK.\n", "same"},
      {"LINES after data items, qualified and subscripted", "       01 N PIC 9.\n       01 T.\n       05 M PIC 9 OCCURS 2.\n",
       "           WRITE R AFTER N\n           WRITE R AFTER M OF T (2)\n           WRITE R BEFORE M(1) LINE\n",
       "       01 N PIC 9.\n       01 T.\n       05 M PIC 9 OCCURS 2.\n",
       "           WRITE R AFTER ADVANCING N LINES\n           WRITE R AFTER ADVANCING M OF T(2) LINES\n"
       "           WRITE R BEFORE ADVANCING M(1) LINES\n",
       "same", names},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(Program(c.data, c.procedure), Program(c.print_data, c.print_procedure), c.names), c.expected);
  }
  // A clause whose optional words the program left out moves whole.
  const std::string goback = Program("", "           GOBACK.\n");
  // The ALTERNATE KEY clause stands before ORGANIZATION in the program and last in the print,
  // which also writes RECORD and IS. The check has to see it as one clause that moved, with K2 and
  // DUPLICATES still in it, although its words are not the same on both sides.
  EXPECT_EQ(Compare(Environment(goback, "       FILE-CONTROL.\n           SELECT F ASSIGN \"F\" ALTERNATE KEY K2 WITH\n"
                                        "           DUPLICATES ORGANIZATION INDEXED RECORD KEY K1.\n"),
                    Environment(goback, "       FILE-CONTROL.\n           SELECT F ASSIGN TO \"F\" ORGANIZATION IS INDEXED\n"
                                        "           RECORD KEY IS K1 ALTERNATE RECORD KEY IS K2 WITH DUPLICATES.\n")),
            "same");
  // The spelling the printer writes for ID.
  std::string id = Program("", "           GOBACK.\n");
  // The number 14 is the length of IDENTIFICATION. replace changes id in place and returns it, so
  // the program compared begins with ID DIVISION while the print has the long word.
  EXPECT_EQ(Compare(id.replace(id.find("IDENTIFICATION"), 14, "ID"), Program("", "           GOBACK.\n")), "same");
}

// A program's name after PROGRAM-ID and END PROGRAM is compared as written,
// wherever its line puts it: cobc links a program by its name's case. Other
// words, and a data name that begins like a program's, may change case.
TEST_F(PrintTokenCheck, ProgramNamesKeepTheirCase) {
  // Builds a program mySub that contains a program inner. The data name mySub-x begins like the
  // outer name, and must still be free to change its case. The three arguments are the lines with
  // the names that the cases vary; the name in inner's END PROGRAM line is the same in each.
  auto nested = [](const std::string& head, const std::string& inner, const std::string& end) {
    return "       IDENTIFICATION DIVISION.\n" + head +
           "       DATA DIVISION.\n"
           "       WORKING-STORAGE SECTION.\n"
           "       01 mySub-x PIC X.\n"
           "       PROCEDURE DIVISION.\n"
           "           move space to mySub-x.\n"
           "           EXIT PROGRAM.\n"
           "       IDENTIFICATION DIVISION.\n" +
           inner +
           "       PROCEDURE DIVISION.\n"
           "           GOBACK.\n"
           "       END PROGRAM inner.\n" +
           end;
  };
  // The inner PROGRAM-ID is split over two lines to put its name first on a line of its own. This
  // is why the tests expect it at 11:12, and why the outer END PROGRAM, after the lines between,
  // has its name at 15:20.
  const std::string head = "       PROGRAM-ID. mySub.\n", inner = "       PROGRAM-ID.\n           inner IS COMMON PROGRAM.\n",
                    end = "       END PROGRAM mySub.\n";
  const std::string program = nested(head, inner, end);
  // In the first case the offset is searched in program but used on another nested text; this
  // works because the two are the same up to the inner PROGRAM-ID, which follows the MOVE
  // statement. 21 is the length of "move space to mySub-x". In the tab cases the tab after
  // PROGRAM-ID. runs to the next multiple of eight columns, so the name is at column 25, where a
  // single blank would put it at 20.
  const struct {
    const char* what;
    std::string program, print;
    const char* expected;
  } cases[] = {
      {"names as written, the other words in another case", program,
       nested(head, "       PROGRAM-ID. inner IS COMMON PROGRAM.\n", end).replace(program.find("move space to mySub-x"),
                                                                               21, "MOVE SPACE TO MYSUB-X"),
       "same"},
      {"PROGRAM-ID's name in upper case", program, nested("       PROGRAM-ID. MYSUB.\n", inner, end),
       "mySub at 2:20 | MYSUB"},
      {"the name on the line after PROGRAM-ID", program, nested(head, "       PROGRAM-ID. INNER IS COMMON PROGRAM.\n", end),
       "inner at 11:12 | INNER"},
      {"END PROGRAM's name in upper case", program, nested(head, inner, "       END PROGRAM MYSUB.\n"),
       "mySub at 15:20 | MYSUB"},
      {"a tab before the name", nested("       PROGRAM-ID.\tmySub.\n", inner, end), program, "same"},
      {"a tab before the name, printed in upper case", nested("       PROGRAM-ID.\tmySub.\n", inner, end),
       nested("       PROGRAM-ID. MYSUB.\n", inner, end), "mySub at 2:25 | MYSUB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(c.program, c.print), c.expected);
  }
}

// So is a name continued over a line, or one a REPLACE phrase made, which
// has the phrase's spelling: as the first word of its replacement (which
// stands where the replaced text stood) or after it.
TEST_F(PrintTokenCheck, ProgramNamesContinuedOrReplacedKeepTheirCase) {
  // There is no data division, so the positions are short to count: the name is at 2:20 after
  // PROGRAM-ID and at 5:20 after END PROGRAM. A REPLACE line in front moves each down by one.
  const std::string body =
      "       PROCEDURE DIVISION.\n"
      "           GOBACK.\n";
  auto program = [&body](const std::string& before, const std::string& id, const std::string& end) {
    return before + "       IDENTIFICATION DIVISION.\n" + id + body + end;
  };
  const std::string id = "       PROGRAM-ID. mySubX.\n", end = "       END PROGRAM mySubX.\n";
  // A hyphen in column 7 joins the line's first word to the last word of the line before it: mySu
  // and bX make mySubX. The end line below it has a comment line in between, which must not break
  // the join. A joined name is reported where its first part stands.
  const std::string continued_id = "       PROGRAM-ID. mySu\n      -    bX.\n";
  const std::string continued_end = "       END PROGRAM my\n      *    a comment line\n      -    SubX.\n";
  const std::string replace = "       REPLACE ==OLDNAME== BY ==mySubX==.\n";
  const std::string replaced_id = "       PROGRAM-ID. OLDNAME.\n", replaced_end = "       END PROGRAM OLDNAME.\n";
  // Here the name is the third word of the replacement, while OLDNAME is replaced by the name
  // alone. The lexer treats the two apart: the first word of a replacement takes the place of the
  // replaced text, the words after it have no place of their own.
  const std::string ending = "       REPLACE ==ENDING== BY ==END PROGRAM mySubX==.\n";
  const struct {
    const char* what;
    std::string program, print;
    const char* expected;
  } cases[] = {
      {"continued, printed as written", program("", continued_id, continued_end), program("", id, end), "same"},
      {"continued after PROGRAM-ID, printed in upper case", program("", continued_id, end),
       program("", "       PROGRAM-ID. MYSUBX.\n", end), "mySubX at 2:20 | MYSUBX"},
      {"continued after END PROGRAM over a comment line, printed in upper case", program("", id, continued_end),
       program("", id, "       END PROGRAM MYSUBX.\n"), "mySubX at 5:20 | MYSUBX"},
      {"made by REPLACE, printed as the phrase writes it", program(replace, replaced_id, replaced_end),
       program(replace, id, end), "same"},
      {"made by REPLACE, printed in upper case", program(replace, replaced_id, replaced_end),
       program("       REPLACE ==OLDNAME== BY ==MYSUBX==.\n", "       PROGRAM-ID. MYSUBX.\n",
               "       END PROGRAM MYSUBX.\n"),
       "mySubX at 3:20 | MYSUBX"},
      {"made by REPLACE after the first word of its replacement, printed as written",
       program(ending, id, "       ENDING.\n"), program(ending, id, end), "same"},
      {"made by REPLACE after the first word of its replacement, printed in upper case",
       program(ending, id, "       ENDING.\n"), program(ending, id, "       END PROGRAM MYSUBX.\n"),
       "mySubX at 0:1 | MYSUBX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(c.program, c.print), c.expected);
  }
}

// After DECIMAL-POINT IS COMMA a number may end with its decimal point,
// written against the word after it ("3,+"): a print that writes a blank
// after it ("3, +") holds another word, 3 and a separator comma.
TEST_F(PrintTokenCheck, NumbersAfterDecimalPointIsComma) {
  // Has to be set before the first Compare, as both texts are lexed with it.
  settings_.sep_space_reqd = false;  // as the Micro Focus dialect reads
  const std::string comma = "       SPECIAL-NAMES. DECIMAL-POINT IS COMMA.\n";
  auto program = [&comma](const std::string& special_names, const std::string& procedure) {
    return Environment(Program("       01 X PIC 9V9.\n", procedure), "       CONFIGURATION SECTION.\n" + special_names);
  };
  // In "3,+" the lexer reads the tokens "3," and "+". The print "3,, +" gives the same two, as its
  // second comma is a separator and no token. "3, +" gives "3" and "+", so the check reports "3,
  // at 10:24 | 3". In the last case the comma is no decimal point, "3,5" is the numbers 3 and 5,
  // and blanks around the comma change nothing.
  const struct {
    const char* what;
    std::string program, print;
    const char* expected;
  } cases[] = {
      {"against the operator", program(comma, "           COMPUTE X = 3,+ 1.\n"),
       program(comma, "           COMPUTE X = 3,+ 1.\n"), "same"},
      {"then a separator comma", program(comma, "           COMPUTE X = 3,+ 1.\n"),
       program(comma, "           COMPUTE X = 3,, + 1.\n"), "same"},
      {"then a blank", program(comma, "           COMPUTE X = 3,+ 1.\n"),
       program(comma, "           COMPUTE X = 3, + 1.\n"), "3, at 10:24 | 3"},
      {"a decimal comma inside a number", program(comma, "           COMPUTE X = 3,5 + 1.\n"),
       program(comma, "           COMPUTE X = 3 , 5 + 1.\n"), "3,5 at 10:24 | 3"},
      {"without DECIMAL-POINT IS COMMA a comma separates", program("", "           COMPUTE X = 3,5 + 1.\n"),
       program("", "           COMPUTE X = 3 , 5 + 1.\n"), "same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(c.program, c.print), c.expected);
  }
}

// Prints that other programs made (a word the grammar has at another place,
// a clause moved across a directive line, a phrase split) are refused where
// the program differs.
TEST_F(PrintTokenCheck, OptionalWordsAndClausesOnlyWhereTheGrammarHasThem) {
  // Tells the check that ONE-PAGE is a mnemonic name, so LINES may not follow it. The case with
  // TOP-PAGE passes no names at all and must end the same way: a name counts as a data item only
  // when it is listed as one.
  VogCheckNames one_page;
  one_page.mnemonics.insert("ONE-PAGE");
  const std::string select = "           SELECT F ASSIGN \"F\"\n";
  const std::string key = "           ALTERNATE KEY IS K2 WITH DUPLICATES\n";
  // The directive lines enclose a single clause. What stands inside them belongs to the branch, so
  // a clause may not be matched across either line.
  const std::string branch = "      >>IF NOSUPPRESS NOT DEFINED\n           SUPPRESS WHEN SPACE\n      >>END-IF\n";
  // The place named is the first word the check cannot pass over, which may lie behind the word
  // that really moved. In the >>IF case the print has the directive where the program has WITH
  // DUPLICATES; WITH is optional and is skipped, so the report is "DUPLICATES at 6:37". For the
  // same reason an added LINES is reported at the program's next statement, "CLOSE at 15:12".
  const struct {
    const char* what;
    std::string program, print;
    VogCheckNames names;
    const char* expected;
  } cases[] = {
      {"LINES after a mnemonic name", Writing("           WRITE R AFTER ADVANCING ONE-PAGE\n"),
       Writing("           WRITE R AFTER ADVANCING ONE-PAGE LINES\n"), one_page, "CLOSE at 15:12 | LINES"},
      {"ADVANCING twice in a phrase", Writing("           WRITE R AFTER 1\n           WRITE R BEFORE 2\n"),
       Writing("           WRITE R AFTER ADVANCING 1\n           WRITE R BEFORE ADVANCING ADVANCING 2\n"), {},
       "2 at 15:27 | ADVANCING"},
      {"ORGANIZATION after ORGANISATION",
       Environment(Program("", "           GOBACK.\n"), "       FILE-CONTROL.\n" + select +
                                                         "               ORGANISATION LINE SEQUENTIAL.\n"),
       Environment(Program("", "           GOBACK.\n"), "       FILE-CONTROL.\n" + select +
                                                         "               ORGANISATION\n"
                                                         "               ORGANIZATION IS LINE SEQUENTIAL.\n"),
       {}, "LINE at 6:29 | ORGANIZATION"},
      {"clause moved into a >>IF branch",
       Environment(Program("", "           GOBACK.\n"), "       FILE-CONTROL.\n" + select + key + branch + "           .\n"),
       Environment(Program("", "           GOBACK.\n"), "       FILE-CONTROL.\n" + select +
                                                         "           ALTERNATE RECORD KEY IS K2\n"
                                                         "      >>IF NOSUPPRESS NOT DEFINED\n"
                                                         "           SUPPRESS WHEN SPACES\n"
                                                         "           WITH DUPLICATES\n"
                                                         "      >>END-IF\n"
                                                         "           .\n"),
       {}, "DUPLICATES at 6:37 | >>IF NOSUPPRESS NOT DEFINED"},
      {"LINE LIMIT printed LINES LIMIT", Program("       RD  RPT PAGE LIMIT IS 21 LINE LIMIT IS 71.\n", ""),
       Program("       RD  RPT PAGE LIMIT IS 21 LINES LIMIT IS 71.\n", ""), {}, "LINE at 5:33 | LIMIT"},
      {"a phrase moved into the next statement",
       Program("       01 A PIC X.\n", "           DISPLAY A LINE 1 COL 2 DISPLAY A.\n"),
       Program("       01 A PIC X.\n", "           DISPLAY A LINE 1 DISPLAY A COL 2.\n"), {}, "COL at 7:29 | DISPLAY"},
      {"a phrase split by another", Program("       01 A PIC X.\n", "           ACCEPT A UPDATE PROMPT CHARACTER IS \"*\" AUTO.\n"),
       Program("       01 A PIC X.\n", "           ACCEPT A PROMPT UPDATE \"*\" AUTO.\n"), {},
       "UPDATE at 7:21 | PROMPT"},
      // CHARACTER goes with the prompt's operand: PROMPT alone is another
      // clause.
      {"PROMPT without CHARACTER", Program("       01 A PIC X.\n", "           ACCEPT A PROMPT CHARACTER \"*\".\n"),
       Program("       01 A PIC X.\n", "           ACCEPT A PROMPT \"*\".\n"), {}, "CHARACTER at 7:28 | \"*\""},
      // Two words the grammar takes for one node are not one keyword's
      // spellings.
      {"ON OVERFLOW for ON EXCEPTION", Program("", "           CALL \"X\" ON EXCEPTION GOBACK END-CALL.\n"),
       Program("", "           CALL \"X\" ON OVERFLOW GOBACK END-CALL.\n"), {}, "EXCEPTION at 6:24 | OVERFLOW"},
      {"GIVING for RETURNING", Program("       01 A PIC X.\n", "           CALL \"X\" RETURNING A.\n"),
       Program("       01 A PIC X.\n", "           CALL \"X\" GIVING A.\n"), {}, "RETURNING at 7:21 | GIVING"},
      // A name the program does not define may be a mnemonic name whose
      // definition was an error (C01 IS TOP-PAGE where C01 is no name).
      {"LINES after a name the program does not define", Writing("           WRITE R AFTER ADVANCING TOP-PAGE\n"),
       Writing("           WRITE R AFTER ADVANCING TOP-PAGE LINES\n"), {}, "CLOSE at 15:12 | LINES"},
      // An optional word written twice in a row is a word of an error.
      {"THEN twice, one left out", Program("       01 A PIC 9.\n", "           IF A = 1 THEN\n           THEN ADD 1 TO A.\n"),
       Program("       01 A PIC 9.\n", "           IF A = 1 THEN ADD 1 TO A.\n"), {}, "THEN at 8:12 | ADD"},
      {"ADVANCING twice, one left out", Writing("           WRITE R AFTER ADVANCING ADVANCING 1\n"),
       Writing("           WRITE R AFTER ADVANCING 1 LINES\n"), {}, "ADVANCING at 14:36 | 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(c.program, c.print, c.names), c.expected);
  }
}

// A copybook the print keeps as a COPY statement holds the copybook's own
// words, in any order of its clauses: none of them printed before the
// statement (with the period alone left in the copybook), twice, or a
// clause of the program's own moved into it. A copybook printed inline is
// the program's text, its clauses in any order.
TEST_F(PrintTokenCheck, ACopybookKeptAsACopyStatementHoldsItsOwnWords) {
  auto program = [](const std::string& fd) {
    return "       IDENTIFICATION DIVISION.\n"
           "       PROGRAM-ID. P.\n"
           "       ENVIRONMENT DIVISION.\n"
           "       INPUT-OUTPUT SECTION.\n"
           "       FILE-CONTROL.\n"
           "           SELECT F1 ASSIGN TO \"F1\".\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n" +
           fd +
           "       01  R1 PIC X(10).\n"
           "       PROCEDURE DIVISION.\n"
           "           GOBACK.\n";
  };
  const std::string book = "           LABEL RECORDS ARE STANDARD\n           BLOCK CONTAINS 2 RECORDS.\n";
  // A COPY statement that the print keeps is a token of its own, "COPY FDBOOK", followed by the
  // words of the print's copybook. When a clause stands on the wrong side of the statement, the
  // report shows the program's word against that token. An empty print_book stands for a print
  // that has the clauses inline and so has no COPY statement to resolve.
  const struct {
    const char* what;
    std::string source_fd, print_fd, print_book;  // no print_book: none written
    const char* expected;
  } cases[] = {
      {"the clauses in the copybook, in another order", "       FD  F1 COPY FDBOOK.\n",
       "       FD  F1\n           COPY FDBOOK.\n",
       "           BLOCK CONTAINS 2 RECORDS\n           LABEL RECORD IS STANDARD.\n", "same"},
      {"the clauses before the COPY statement, its period alone in the copybook", "       FD  F1 COPY FDBOOK.\n",
       "       FD  F1\n           BLOCK CONTAINS 2 RECORDS\n           LABEL RECORD IS STANDARD\n"
       "           COPY FDBOOK.\n",
       "       .\n", ". at 2:36 | COPY FDBOOK"},
      {"a clause before the COPY statement and in the copybook", "       FD  F1 COPY FDBOOK.\n",
       "       FD  F1 LABEL RECORD IS STANDARD\n           COPY FDBOOK.\n", book, "BLOCK at 2:12 | COPY FDBOOK"},
      {"a clause of the program's own moved into the copybook",
       "       FD  F1 RECORD CONTAINS 10 CHARACTERS COPY FDBOOK.\n", "       FD  F1 COPY FDBOOK.\n",
       "           RECORD CONTAINS 10 CHARACTERS\n" + book, "RECORD at 9:15 | COPY FDBOOK"},
      {"printed inline, the clauses in another order", "       FD  F1 COPY FDBOOK.\n",
       "       FD  F1\n           BLOCK CONTAINS 2 RECORDS\n           LABEL RECORD IS STANDARD.\n", "", "same"},
  };
  // The program's copybook is the same in each case and is written once; the print's has the same
  // file name and therefore needs a directory of its own.
  std::filesystem::create_directories(dir_ + "/books");
  std::ofstream(dir_ + "/books/FDBOOK.cpy", std::ios::binary) << book;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the copybook of the case before, so that a case which writes none cannot pick up an
    // old one.
    std::filesystem::remove_all(dir_ + "/printed");
    std::filesystem::create_directories(dir_ + "/printed");
    if (!c.print_book.empty()) std::ofstream(dir_ + "/printed/FDBOOK.cpy", std::ios::binary) << c.print_book;
    // A new array and not another Add: both directories hold a FDBOOK.cpy, and with both in the
    // list the lexer could read the wrong one. The program must be lexed before the list is
    // changed for the print, which is why this test does not use Compare.
    settings_.copylib_dir = VStringArray(VOG_COPYLIB_DIR_CAP);
    settings_.copylib_dir.Add(VString((dir_ + "/books").c_str()));
    const std::vector<VogCheckToken> s = Lex("source.cbl", program(c.source_fd));
    settings_.copylib_dir = VStringArray(VOG_COPYLIB_DIR_CAP);
    settings_.copylib_dir.Add(VString((dir_ + "/printed").c_str()));
    const std::vector<VogCheckToken> p = Lex("print.cbl", program(c.print_fd));
    size_t j = 0;
    const long i = VogFirstTokenDifference(s, p, &j);
    // Puts the result in the form Compare returns, so the expected texts read alike in all tests.
    std::string said = "same";
    if (i >= 0) {
      const size_t at = static_cast<size_t>(i);
      said = (at < s.size() ? s[at].shown + " at " + std::to_string(s[at].at.line) + ":" +
                                  std::to_string(s[at].at.col + 1)
                            : "(end)") +
             " | " + (j < p.size() ? p[j].shown : "(end)");
    }
    EXPECT_EQ(said, c.expected);
  }
}

// The words of EXEC SQL are the database's: a print keeps each as written
// (in any case, on any line), none in another spelling, none added or left
// out. A CICS command's options may change places, its words may not.
TEST_F(PrintTokenCheck, EmbeddedWordsAsWritten) {
  // Both flags are set before any text is lexed, so that the words between EXEC and END-EXEC are
  // read as SQL or CICS. The other tests leave them as they are by default.
  settings_.sql = true;
  settings_.cics = true;
  const std::string data = "       01 A PIC X(4).\n       01 N PIC S9(9) COMP.\n";
  const struct {
    const char* what;
    std::string procedure, print_procedure;
    const char* expected;
  } cases[] = {
      {"FOR FETCH ONLY printed FOR READ ONLY",
       "           EXEC SQL DECLARE C1 CURSOR FOR SELECT C1 FROM T1\n               FOR FETCH ONLY END-EXEC\n",
       "           EXEC SQL DECLARE C1 CURSOR FOR SELECT C1 FROM T1\n               FOR READ ONLY END-EXEC\n",
       "FETCH at 9:20 | READ"},
      {"INT printed INTEGER", "           EXEC SQL SELECT CAST(C1 AS INT) INTO :N FROM T1 END-EXEC\n",
       "           EXEC SQL SELECT CAST(C1 AS INTEGER) INTO :N FROM T1 END-EXEC\n", "INT at 8:39 | INTEGER"},
      {"an optional word added", "           EXEC SQL SET TRANSACTION ISOLATION READ COMMITTED END-EXEC\n",
       "           EXEC SQL SET TRANSACTION ISOLATION LEVEL READ COMMITTED END-EXEC\n", "READ at 8:47 | LEVEL"},
      {"an optional word left out", "           EXEC SQL FETCH FROM C1 INTO :N END-EXEC\n",
       "           EXEC SQL FETCH C1 INTO :N END-EXEC\n", "FROM at 8:27 | C1"},
      {"a clause of a statement moved", "           EXEC SQL SELECT C1 INTO :N FROM T1 END-EXEC\n",
       "           EXEC SQL SELECT C1 FROM T1 INTO :N END-EXEC\n", "INTO at 8:31 | FROM"},
      {"SQL words in another case, on other lines", "           exec sql select c1 into :n from t1 end-exec\n",
       "           EXEC SQL\n             SELECT C1\n               INTO :N\n               FROM T1\n           END-EXEC\n",
       "same"},
      {"CICS options in another order",
       "           EXEC CICS SEND FROM(A) LENGTH(LENGTH OF A) ERASE END-EXEC\n",
       "           EXEC CICS\n             SEND\n             FROM (A)\n             ERASE\n"
       "             LENGTH (LENGTH OF A)\n           END-EXEC\n",
       "same"},
      {"a CICS option's word changed", "           EXEC CICS SEND FROM(A) LENGTH(4) END-EXEC\n",
       "           EXEC CICS SEND FROM(A) FLENGTH(4) END-EXEC\n", "LENGTH at 8:35 | FLENGTH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // GOBACK is added to both sides alike, so a difference can come only from the embedded
    // statement.
    EXPECT_EQ(Compare(Program(data, c.procedure + "           GOBACK.\n"),
                      Program(data, c.print_procedure + "           GOBACK.\n")),
              c.expected);
  }
}

// printcheck on programs with a stray word or period: the print holds the
// program's tokens, or nothing is printed (exit 1). A COPY statement that
// replaces plain words in a program with an error elsewhere prints, and so
// do clean programs whose print writes optional words, another spelling or
// phrases in another order.
TEST_F(PrintTokenCheck, PrintcheckPrintsTheSameTokensOrNothing) {
  // The long program tests K against the class HEXA without IS. The check is given the class name
  // because the lexer's tokens alone do not tell a class name from any other word.
  VogCheckNames hexa;
  hexa.classes.insert("HEXA");
  // A false in prints does not demand a refusal: for these faulty programs both outcomes pass, a
  // print with the same tokens or no print. A true demands exit 0 as well, so a clean program
  // cannot pass by being refused.
  const struct {
    const char* what;
    std::string program;
    bool prints;  // must print
    VogCheckNames names = {};  // the program's class names
  } cases[] = {
      {"period in VALUE", Program("       01 A PIC X(4) VALUE. \"AB\".\n", "           GOBACK.\n"), false},
      {"period after TO", Program("       01 A PIC X(4).\n", "           MOVE SPACES TO. A\n           GOBACK.\n"),
       false},
      {"literal after the last period", Program("       01 A PIC X(4).\n", "           GOBACK. 'QQ'\n"), false},
      {"word after END-IF",
       Program("       01 A PIC 9.\n", "           IF A = 1 ADD 1 TO A ELSE ADD TO A END-IF 1 TO A.\n"), false},
      {"debugging line", Debugging(Program("       01 A PIC 9.\n", "      D    ADD 1 TO A\n           GOBACK.\n")),
       false},
      {"COPY REPLACING plain words",
       Program("       COPY CB REPLACING PFX-A BY WS-A.\n       01 B PIC X(4) FOOBAR.\n",
               "           MOVE SPACES TO WS-A.\n           GOBACK.\n"),
       true},
      {"two WRITEs without ADVANCING", Writing("           WRITE R AFTER 1\n           WRITE R BEFORE 2\n"), true},
      {"ALTER with and without PROCEED TO",
       Program("", "       P0.\n           ALTER P1 TO P2 P3 TO PROCEED TO P4.\n       P1.\n           GO TO P2.\n"
                   "       P2.\n           GO TO P3.\n       P3.\n           GO TO P4.\n       P4.\n"
                   "           GOBACK.\n"),
       true},
      {"ID DIVISION", "       ID DIVISION.\n       PROGRAM-ID. P.\n       PROCEDURE DIVISION.\n           GOBACK.\n",
       true},
      {"optional words a print writes",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. P.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       CONFIGURATION SECTION.\n"
       "       SOURCE-COMPUTER. X WITH DEBUGGING MODE.\n"
       "       OBJECT-COMPUTER. X SEQUENCE ALPHA SEGMENT-LIMIT 10.\n"
       "       SPECIAL-NAMES.\n"
       "           ALPHABET ALPHA STANDARD-1\n"
       "           SYMBOLIC CHARACTERS BEL 8\n"
       "           CLASS HEXA '0' THRU '9' 'A' THRU 'F'\n"
       "           DECIMAL-POINT COMMA.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT F ASSIGN \"F\" ORGANIZATION INDEXED\n"
       "               ACCESS DYNAMIC RECORD K1 ALTERNATE RECORD K2 DUPLICATES\n"
       "               STATUS FS LOCK MODE AUTOMATIC.\n"
       "           SELECT S ASSIGN \"S\".\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  F.\n"
       "       01  R.\n"
       "           05 K1 PIC X(4).\n"
       "           05 K2 PIC X(4).\n"
       "       SD  S.\n"
       "       01  SR PIC X(4).\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  FS PIC XX.\n"
       "       01  T.\n"
       "           05 E PIC X OCCURS 3 ASCENDING K INDEXED I.\n"
       "           05 K PIC X.\n"
       "       PROCEDURE DIVISION.\n"
       "       DECLARATIVES.\n"
       "       D1 SECTION.\n"
       "           USE FOR DEBUGGING P1.\n"
       "       END DECLARATIVES.\n"
       "       P1.\n"
       "           SORT S ASCENDING SR DUPLICATES USING F GIVING F\n"
       "           IF FS NUMERIC AND K HEXA DISPLAY \"Y\" END-IF\n"
       "           READ F NEXT END DISPLAY \"E\" END-READ\n"
       "           GOBACK.\n",
       true, hexa},
      {"screen phrases of two DISPLAYs around an IF",
       Program("       01 A PIC X(4).\n",
               "           DISPLAY A AT 0101 WITH BACKGROUND-COLOR 1 FOREGROUND-COLOR 7\n"
               "           IF A = SPACE\n              MOVE \"X\" TO A\n           END-IF\n"
               "           DISPLAY A AT 0201 WITH BACKGROUND-COLOR 1 FOREGROUND-COLOR 7.\n           GOBACK.\n"),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at a value that is neither success nor printcheck's refusal, so it cannot pass for a
    // result if it is left unset.
    int exit_code = -1;
    EXPECT_EQ(PrintOrNothing(c.program, &exit_code, c.names), "");
    // PrintOrNothing has already compared the tokens if there was a print; what remains is to
    // reject a refusal where a print is required.
    if (c.prints) {
      EXPECT_EQ(exit_code, 0);
    }
  }
}

// printcheck on programs whose print once meant something else (and cobc
// rejected it): either nothing is printed, or the print says what the
// program says.
TEST_F(PrintTokenCheck, PrintcheckPrintsNothingThatMeansSomethingElse) {
  const std::string select = "       FILE-CONTROL.\n           SELECT F ASSIGN \"F\"\n";
  const std::string goback = "           GOBACK.\n";
  // The wrong words are written with one blank between them, the form the loop below gives to the
  // print's text. They are looked for as a run, so each word may appear in the print elsewhere.
  const struct {
    const char* what;
    const char* lang;
    std::string program;
    const char* wrong;  // words the print must not hold, blanks and lines aside
  } cases[] = {
      {"LINES after a mnemonic name", "vsii",
       Writing("           WRITE R AFTER ADVANCING ONE-PAGE\n",
               "       CONFIGURATION SECTION.\n       SPECIAL-NAMES.\n           C01 IS ONE-PAGE.\n"),
       "ONE-PAGE LINES"},
      {"ORGANIZATION after ORGANISATION", "mf",
       Environment(Program("", goback), select + "               ORGANISATION LINE SEQUENTIAL.\n"),
       "ORGANISATION ORGANIZATION"},
      {"a clause moved into a >>IF branch", "mf",
       Environment(Program("", goback), select + "           ORGANIZATION INDEXED RECORD KEY IS K1\n"
                                                 "           ALTERNATE KEY IS K2 WITH DUPLICATES\n"
                                                 "      >>IF NOSUPPRESS NOT DEFINED\n"
                                                 "           SUPPRESS WHEN SPACE\n"
                                                 "      >>END-IF\n"
                                                 "           .\n"),
       "DEFINED SUPPRESS WHEN SPACES WITH DUPLICATES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int exit_code = -1;
    std::string said;
    // Print runs while the stream is being constructed, so exit_code and said are filled before
    // the next line reads them. After a refusal the path names no file and the stream is not open.
    std::ifstream printed(Print(c.program, c.lang, &exit_code, &said), std::ios::binary);
    // A refusal is accepted only with its reason: printcheck must have left no file and must have
    // said that the print would hold something else. A non-zero exit for another cause, such as a
    // failed start, does not have that message and fails.
    if (exit_code != 0) {
      EXPECT_FALSE(printed.is_open()) << "a print and exit " << exit_code;
      EXPECT_NE(said.find("PrettyPrint: the print would hold"), std::string::npos) << said;
      continue;
    }
    // Reading word by word drops line ends and indentation, so ORGANISATION at the end of one line
    // and ORGANIZATION at the start of the next are still found side by side.
    std::string words, word;
    while (printed >> word) words += (words.empty() ? "" : " ") + word;
    EXPECT_EQ(words.find(c.wrong), std::string::npos) << words;
  }
}

// The program in free format: each line without its sequence area and
// indicator column (the programs here continue no literal and hold no
// comment line).
std::string Free(const std::string& fixed) {
  // Cuts seven characters from each line and keeps its newline: "       01 T.\n" becomes "01
  // T.\n". The indicator column goes too, so a debugging line would turn into an ordinary one.
  std::string out;
  for (size_t at = 0; at < fixed.size();) {
    size_t end = fixed.find('\n', at);
    // end is moved past the newline so that it stays with its line; a last line without one ends
    // at the end of the text. As end is greater than at, the loop moves on in each round.
    end = end == std::string::npos ? fixed.size() : end + 1;
    // The smaller of the two offsets protects lines shorter than seven characters. For an empty
    // line at offset 0, end is 1, the cut starts at 0 and not at 7, and the newline is kept;
    // otherwise substr could start beyond the line's end.
    out += fixed.substr(std::min(at + 7, end - 1), end - std::min(at + 7, end - 1));
    at = end;
  }
  return out;
}

// The words of `text` from the line whose first word is `from` to the end
// of the first line after it that ends with a period, one blank between.
std::string WordsFrom(const std::string& text, const std::string& from) {
  // Returns "" when no line starts with the word, so the comparison then fails against any
  // expected text. Words are split at blanks alone, so "T(2)" and "T (2)" are different results.
  std::istringstream lines(text);
  std::string line, words;
  bool in = false;
  while (std::getline(lines, line)) {
    std::istringstream is(line);
    std::string word;
    // The first word is taken from the stream only while the start is still being looked for. On
    // later lines in is true, the condition stops before reading, and the loop below gets the
    // whole line. On the starting line the loop adds what follows the first word.
    if (!in && is >> word && word == from) {
      in = true;
      words = word;
    }
    if (!in) continue;
    while (is >> word) words += " " + word;
    // Blanks at the end of the line are ignored when looking for the period. The test also applies
    // to the starting line, so a sentence that fits on one line ends there. Periods inside a line,
    // as in "F1.DAT", do not end the part.
    if (!line.empty() && line.find_last_not_of(' ') != std::string::npos && line[line.find_last_not_of(' ')] == '.')
      break;
  }
  return words;
}

// Asks the shell whether it finds cobc on the path. Without it the tests that use GnuCOBOL still
// compare words and leave out its verdict.
bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// Small programs that once printed with a word added after a name the parse
// could not resolve (C01 is no name in these dialects, so TOP-PAGE is
// defined nowhere), with a word of a syntax error lost (a THEN twice), or
// not at all (a clean SELECT entry): in each dialect (fixed format) and in
// free format each prints, with the words of the program in the part
// compared, and cobc takes the print where it takes the program and refuses
// it where it refuses the program.
TEST_F(PrintTokenCheck, PrintcheckAddsNoWordAfterAnUnresolvedNameAndLosesNoWordOfAnError) {
  // The text stops after OPEN without a period, so the statements a case adds continue that
  // sentence and the part compared runs from OPEN to "STOP RUN.". N and M are data items, after
  // which the print may write LINES; TOP-PAGE is the name that stays unresolved.
  const std::string writing =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. ADV.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       CONFIGURATION SECTION.\n"
      "       SPECIAL-NAMES.\n"
      "           C01 IS TOP-PAGE.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F1.\n"
      "       01  R1 PIC X(10).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  N PIC 9 VALUE 2.\n"
      "       01  T.\n"
      "           05 M PIC 9 OCCURS 2.\n"
      "       PROCEDURE DIVISION.\n"
      "           OPEN OUTPUT F1\n";
  // One expected text serves for each dialect and format, as WordsFrom removes layout. The value
  // of cobc_takes holds for the program and its print alike: where it is false the program has an
  // error, and a print that cobc accepts would have lost it. So "THEN THEN" must appear twice in
  // the print.
  const struct {
    const char* what;
    std::string program;
    const char* from;   // the first word of the part compared
    const char* words;  // the words of that part in the print
    bool cobc_takes;    // cobc takes the program
  } cases[] = {
      {"ADVANCING a name the parse could not resolve",
       writing +
           "           WRITE R1 AFTER TOP-PAGE\n"
           "           WRITE R1 AFTER N\n"
           "           WRITE R1 BEFORE M OF T (2)\n"
           "           WRITE R1 BEFORE 2 LINE\n"
           "           CLOSE F1\n"
           "           STOP RUN.\n",
       "OPEN",
       "OPEN OUTPUT F1 WRITE R1 AFTER ADVANCING TOP-PAGE WRITE R1 AFTER ADVANCING N LINES "
       "WRITE R1 BEFORE ADVANCING M OF T(2) LINES WRITE R1 BEFORE ADVANCING 2 LINES CLOSE F1 STOP RUN.",
       true},
      {"LINE after a name the parse could not resolve",
       writing + "           WRITE R1 AFTER TOP-PAGE LINE\n           CLOSE F1\n           STOP RUN.\n", "OPEN",
       "OPEN OUTPUT F1 WRITE R1 AFTER ADVANCING TOP-PAGE LINE CLOSE F1 STOP RUN.", false},
      {"THEN twice",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. THN.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  CNT PIC 9 VALUE 1.\n"
       "       01  LIM PIC 9 VALUE 2.\n"
       "       PROCEDURE DIVISION.\n"
       "           IF CNT < LIM THEN\n"
       "              THEN DISPLAY \"LESS\"\n"
       "           END-IF\n"
       "           STOP RUN.\n",
       "IF", "IF CNT < LIM THEN THEN DISPLAY \"LESS\" END-IF STOP RUN.", false},
      {"ALTERNATE KEY without RECORD before the other clauses",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. SEL.\n"
       "       ENVIRONMENT DIVISION.\n"
       "       INPUT-OUTPUT SECTION.\n"
       "       FILE-CONTROL.\n"
       "           SELECT STOCK ASSIGN TO \"stock.dat\" ALTERNATE KEY STK-NAME\n"
       "               WITH DUPLICATES ORGANIZATION INDEXED ACCESS MODE DYNAMIC\n"
       "               RECORD KEY STK-CODE.\n"
       "       DATA DIVISION.\n"
       "       FILE SECTION.\n"
       "       FD  STOCK.\n"
       "       01  STK-REC.\n"
       "           05 STK-CODE PIC X(4).\n"
       "           05 STK-NAME PIC X(20).\n"
       "       PROCEDURE DIVISION.\n"
       "           OPEN INPUT STOCK\n"
       "           CLOSE STOCK\n"
       "           STOP RUN.\n",
       "SELECT",
       "SELECT STOCK ASSIGN TO \"stock.dat\" ORGANIZATION IS INDEXED ACCESS MODE IS DYNAMIC RECORD KEY IS STK-CODE "
       "ALTERNATE RECORD KEY IS STK-NAME WITH DUPLICATES.",
       true},
  };
  const bool cobc = HaveCobc();
  // cobc -fsyntax-only -std=mf with `flags` on a text, each text once (the
  // prints of the three dialects are the same text): whether it takes it.
  std::map<std::string, bool> taken;
  // Results are kept under the flags and the text together, since the same text may be judged
  // differently with and without -free. A newline parts the two, and the flags contain none. The
  // file cobc.cbl is overwritten by each new text, which is fine as the calls run one after
  // another.
  auto cobc_takes = [this, &taken](const std::string& text, const std::string& flags) {
    const auto found = taken.find(flags + "\n" + text);
    if (found != taken.end()) return found->second;
    std::ofstream(dir_ + "/cobc.cbl", std::ios::binary) << text;
    const bool ok = RunChild("cd '" + dir_ + "' && cobc -fsyntax-only -std=mf" + flags + " cobc.cbl").exit_code == 0;
    taken[flags + "\n" + text] = ok;
    return ok;
  };
  for (const auto& c : cases) {
    for (const char* format : {"fixed", "free"}) {
      const std::string program = std::string(format) == "free" ? Free(c.program) : c.program;
      const std::string free_flag = std::string(format) == "free" ? " -free" : "";
      if (cobc) {
        // First confirms that the installed cobc judges the program as the table says. If it did
        // not, the verdict on the print would prove nothing, so the test stops here.
        ASSERT_EQ(cobc_takes(program, free_flag), c.cobc_takes) << c.what << " in " << format;
      }
      // Fixed format runs in three dialects and free format in mf alone, which makes four prints
      // for each of the four programs.
      for (const char* dialect : {"mf", "ansi85", "acu"}) {
        // The line format is the same matter in each dialect.
        if (std::string(format) == "free" && std::string(dialect) != "mf") continue;
        SCOPED_TRACE(std::string(c.what) + ", " + dialect + ", " + format);
        int exit_code = -1;
        std::string said;
        const std::string out = Print(program, dialect, &exit_code, &said, format);
        // A refusal stops the test with printcheck's messages, since there would be no file to
        // read. Unlike in the tests above, each program here must print, even the two with an
        // error.
        ASSERT_EQ(exit_code, 0) << said;
        std::ifstream in(out, std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as a function declaration.
        const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(WordsFrom(printed, c.from), c.words) << printed;
        if (cobc) {
          // The print is judged with the same flags as its program, so a free-format print is read
          // as free format. Together with the word comparison this catches both an added word that
          // breaks a good program and a dropped word that hides an error.
          EXPECT_EQ(cobc_takes(printed, free_flag), c.cobc_takes) << printed;
        }
      }
    }
  }
}

}  // namespace
