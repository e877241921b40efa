// What the parser says about a fault: the message names the fault, and it
// stands at a line of the source even when what it is about has no tokens
// of its own yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"

namespace {

class ParseMessages : public ParseFixture {
 protected:
  // Parses a program whose PROCEDURE DIVISION holds the lines given (from
  // column 12; line 7 is the first of them) and answers its messages as
  // "line:column text", sorted.
  std::vector<std::string> Located(const std::vector<std::string>& lines, int lang = VOG_DIAL_ANSI85) {
    std::string path = std::string(ORDOMAT_BINARY_DIR) + "/parse_messages_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cbl";
    {
      std::ofstream os(path);
      os << "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. MSGS.\n"
            "       DATA DIVISION.\n"
            "       WORKING-STORAGE SECTION.\n"
            "       01 A PIC 9(18).\n"
            "       PROCEDURE DIVISION.\n";
      for (const std::string& l : lines) os << "           " << l << "\n";
    }
    rc_ = ParsePath(path, lang);
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) {
      const VogTxtPosn& at = c->token->range.beg;
      v.push_back(std::to_string(at.line) + ":" + std::to_string(at.col + 1) + " " + c->token->text.CStr());
    }
    std::sort(v.begin(), v.end());
    return v;
  }
  int rc_ = -1;
};

}  // namespace

// A literal with more digits than a number takes is a numeric literal that
// is too long, not an undefined name; a procedure name of digits alone,
// which may be longer, stays a name.
TEST_F(ParseMessages, NumericLiteralTooLong) {
  EXPECT_EQ(Located({"MOVE 1000000000000000000 TO A.", "COMPUTE A = 1234567890123456789012345678901234 + 1.",
                     "MOVE 123456789012345678 TO A.", "PERFORM 12345678901234567890.", "STOP RUN.",
                     "12345678901234567890. MOVE 1 TO A."},
                    VOG_DIAL_MF),
            (std::vector<std::string>{"7:17 Numeric literal '1000000000000000000' longer than 18 digits.",
                                      "8:24 Numeric literal '1234567890123456789012345678901234' longer than 18 digits."}));
  EXPECT_EQ(rc_, VOG_PARSE_ERRORS);
}

// A CICS option refused before its tokens reach it (here the syntax error
// offered in its place) is reported at the token where the parse stands.
TEST_F(ParseMessages, MessageWithoutAPositionOfItsOwn) {
  std::vector<std::string> got = Located({"EXEC CICS ASKTIME ROLLBACK END-EXEC.", "STOP RUN."}, VOG_DIAL_VSII);
  ASSERT_EQ(got.size(), 2u);
  for (const std::string& m : got) EXPECT_EQ(m.rfind("7:30 ", 0), 0u) << m;
  EXPECT_NE(got[0].find("Option ROLLBACK can not be used in CICS statement ASKTIME"), std::string::npos) << got[0];
}

// Messages name what the program wrote: keyword pairs the token reader
// merged, the keywords of EXEC CICS and EXEC SQL and the end of a copybook by
// their words, never by the names of their token kinds. Two COPY statements
// in one paragraph (the first copybook without its period) are no error:
// there was "Clause CopyBegin/End/SyntaxError is set more than once" for
// each before.
TEST_F(ParseMessages, MessagesNameWhatTheProgramWrote) {
  const std::string data = std::string(ORDOMAT_TEST_DATA) + "/parse";
  p_.copylib_dir[0] = VString(data.c_str());
  p_.copylib_dir_count = 1;
  for (int lang : {VOG_DIAL_ANSI85, VOG_DIAL_MF}) {
    SCOPED_TRACE(lang);
    EXPECT_EQ(ParsePath(data + "/words_as_written.cbl", lang), VOG_PARSE_ERRORS);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "syntax error. at token: keyword TEXT",
                              "Option TEXT can not be used in CICS statement SEND TEXT. Option ignored.",
                              "syntax error. at token: keyword FROM",
                              "syntax error. at token: keyword IDENTIFICATION DIVISION",
                              "syntax error. at token: keyword PROCEDURE",
                              "This token should appear in Area A, not in Area B: keyword END DECLARATIVES",
                              "syntax error. at token: keyword END DECLARATIVES",
                          }));
  }
  EXPECT_EQ(ParsePath(data + "/midcopy.cbl", VOG_DIAL_ANSI85), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), std::vector<std::string>{"syntax error. at token: end of copybook"});
  // The second error's node begins with the clause words its recovery
  // popped: it is that error's, reported once.
  EXPECT_EQ(ParsePath(data + "/select_two_errors.cbl", VOG_DIAL_MF), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"syntax error. at token: keyword SOURCE",
                                                  "syntax error. at token: keyword SOURCE"}));
}
