// The check of a print's tokens against its program's: pairs of texts, the
// program and a print of it, read by the lexer; the first difference is
// named where the program has it, and the changes a print may make pass.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "vog/printer/token_check.h"
#include "vog/tokens/dialect.h"

namespace {

class PrintTokenCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TEST_TMPDIR");
    std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tokcheckXXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    VogAddDial(settings_.dials, VOG_DIAL_MF);
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }

  std::vector<VogCheckToken> Lex(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    std::vector<VogCheckToken> tokens;
    std::string why;
    EXPECT_TRUE(VogLexCheckTokens(VString(path.c_str()), settings_, &tokens, &why)) << why;
    return tokens;
  }

  // "same", or the program's token at the first difference, its line and
  // column, and the print's token there.
  std::string Compare(const std::string& source, const std::string& print) {
    const std::vector<VogCheckToken> s = Lex("source.cbl", source), p = Lex("print.cbl", print);
    size_t j = 0;
    const long i = VogFirstTokenDifference(s, p, &j);
    if (i < 0) return "same";
    const size_t at = static_cast<size_t>(i);
    std::string said = at < s.size() ? s[at].shown + " at " + std::to_string(s[at].at.line) + ":" +
                                           std::to_string(s[at].at.col + 1)
                                     : "(end)";
    return said + " | " + (j < p.size() ? p[j].shown : "(end)");
  }

  std::string dir_;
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

struct Case {
  const char* what;
  std::string data, procedure;              // the program's
  std::string print_data, print_procedure;  // the print's
  const char* expected;
};

TEST_F(PrintTokenCheck, FirstDifferenceIsNamedWhereTheProgramHasIt) {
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
       "      >>\n           IF X DEFINED\n           ADD 1 TO A\n      >>END-IF\n           GOBACK.\n", ">IF X DEFINED at 7:8 | >"},
      {"D lost", "       01 A PIC 9.\n", "      D    ADD 1 TO A\n           GOBACK.\n", "       01 A PIC 9.\n",
       "           ADD 1 TO A\n           GOBACK.\n", "D    ADD 1 TO A at 7:1 | ADD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(Program(c.data, c.procedure), Program(c.print_data, c.print_procedure)), c.expected);
  }
}

TEST_F(PrintTokenCheck, ChangesAPrintMayMakePass) {
  const Case cases[] = {
      {"keyword spellings", "       01 A PIC X(4) COMP.\n", "           PERFORM P1 THRU P2.\n",
       "       01 A PICTURE X(4) COMPUTATIONAL.\n", "           PERFORM P1 THROUGH P2.\n", "same"},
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Compare(Program(c.data, c.procedure), Program(c.print_data, c.print_procedure)), c.expected);
  }
}

}  // namespace
