// Characters, separators, literals and words; token classification.
#include "lex_helpers.h"

namespace {
struct StreamCase {
  const char* name;
  std::vector<std::string> lines;  // fixed-format text from column 8; "-..." a continuation line
  const char* stream;
  // With true, an operator needs blanks around it and B+C stays one word. With false, the same
  // text gives B, OP_PLUS and C.
  bool sep_space_reqd;
  char decimal_point;
};

// Builds the source one line at a time. A leading '-' in an entry is cut off and passed to Fx as
// the indicator, so "-      STORAGE SECTION." becomes a continuation line with the text "
// STORAGE SECTION.". An ordinary line therefore cannot begin with a minus in this notation.
std::string Source(const std::vector<std::string>& lines) {
  std::string src;
  for (const std::string& l : lines) src += l[0] == '-' ? Fx(l.substr(1), '-') : Fx(l);
  return src;
}
}  // namespace

TEST(LexWords, TokenStreams) {
  const std::string blanks32(32, ' ');
  // The expected stream lists token kinds separated by blanks, with the token text after a colon
  // where the text matters. Several rows come in pairs that differ in one setting: "1,5" is one
  // real literal when the decimal point is a comma and two integers when it is a dot. Likewise 19
  // unsigned digits make a user word, while the same digits with a sign remain an integer literal.
  const StreamCase cases[] = {
      {"comma before ==", {"REPLACE ==X,==BY==Y==. A X, B"},
       "SEP_REPLACE TK_USER_DEFD_WORD:A TK_USER_DEFD_WORD:Y TK_USER_DEFD_WORD:B", true, '.'},
      {"continued word", {"WORKING-", "-      STORAGE SECTION."}, "RW_WORKING_STORAGE RW_SECTION SEP_DOT", true, '.'},
      {"doubled quote", {"MOVE 'IT''S' TO A."}, "RW_MOVE TK_NONNUM_LIT:'IT''S' RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true,
       '.'},
      {"hex literal", {"MOVE X'0a' TO A."}, "RW_MOVE TK_NONNUM_LIT:X'0A' RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"national literal keeps its text",
       {"MOVE N'abc' TO A."},
       "RW_MOVE TK_NONNUM_LIT:N'abc' RW_TO TK_USER_DEFD_WORD:A SEP_DOT",
       true,
       '.'},
      {"H literal is a number", {"MOVE H'0A' TO A."}, "RW_MOVE TK_INT_NUM_LIT:H'0A' RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true,
       '.'},
      {"decimal number", {"MOVE 1.5 TO A. B"}, "RW_MOVE TK_REAL_NUM_LIT:1.5 RW_TO TK_USER_DEFD_WORD:A SEP_DOT TK_USER_DEFD_WORD:B",
       true, '.'},
      {"comma as decimal point", {"MOVE 1,5 TO A."}, "RW_MOVE TK_REAL_NUM_LIT:1,5 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", false,
       ','},
      {"comma splits numbers", {"MOVE 1,5 TO A."},
       "RW_MOVE TK_INT_NUM_LIT:1 TK_INT_NUM_LIT:5 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", false, '.'},
      {"19 digits make a word", {"MOVE 1234567890123456789 TO A."},
       "RW_MOVE TK_USER_DEFD_WORD:1234567890123456789 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"exponents", {"MOVE 1E5 1.5E+3 E5."},
       "RW_MOVE TK_INT_NUM_LIT:1E5 TK_REAL_NUM_LIT:1.5E+3 TK_USER_DEFD_WORD:E5 SEP_DOT", true, '.'},
      // Where operators split words, the sign of an exponent stays in its
      // literal; a plus after a word that is no mantissa splits.
      {"exponent signs where operators split",
       {"MOVE 1.5E+3 -2E+1 TO A. COMPUTE A = B+3 * E+2 + X1E+2."},
       "RW_MOVE TK_REAL_NUM_LIT:1.5E+3 TK_INT_NUM_LIT:-2E+1 RW_TO TK_USER_DEFD_WORD:A SEP_DOT RW_COMPUTE "
       "TK_USER_DEFD_WORD:A OP_EQ TK_USER_DEFD_WORD:B TK_INT_NUM_LIT:+3 OP_MUL TK_USER_DEFD_WORD:E TK_INT_NUM_LIT:+2 "
       "OP_PLUS TK_USER_DEFD_WORD:X1E TK_INT_NUM_LIT:+2 SEP_DOT",
       false, '.'},
      {"exponent sign with a decimal comma", {"MOVE 1,5E+3 TO A."},
       "RW_MOVE TK_REAL_NUM_LIT:1,5E+3 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", false, ','},
      {"picture", {"05 A PICTURE IS X(10)."},
       "TK_INT_NUM_LIT:05 TK_USER_DEFD_WORD:A RW_PICTURE RW_IS TK_PIC_CHAR_STRING:X(10) SEP_DOT", true, '.'},
      {"picture with comma", {"05 A PIC 9,999."}, "TK_INT_NUM_LIT:05 TK_USER_DEFD_WORD:A RW_PIC TK_PIC_CHAR_STRING:9,999 SEP_DOT",
       false, '.'},
      // A comma followed by a blank or the line's end separates, after a
      // picture as everywhere; one inside the string belongs to it.
      {"separator comma ends a picture", {"05 A PIC 9, BLANK. 05 G PIC Z,ZZ9.99, COMP-3. 05 C PIC 9(4),", "COMP."},
       "TK_INT_NUM_LIT:05 TK_USER_DEFD_WORD:A RW_PIC TK_PIC_CHAR_STRING:9 RW_BLANK SEP_DOT TK_INT_NUM_LIT:05 "
       "TK_USER_DEFD_WORD:G RW_PIC TK_PIC_CHAR_STRING:Z,ZZ9.99 RW_COMP_3 SEP_DOT TK_INT_NUM_LIT:05 "
       "TK_USER_DEFD_WORD:C RW_PIC TK_PIC_CHAR_STRING:9(4) RW_COMP SEP_DOT",
       true, '.'},
      {"separator comma after a picture with decimal comma", {"05 A PIC S9(4),99, COMP-3."},
       "TK_INT_NUM_LIT:05 TK_USER_DEFD_WORD:A RW_PIC TK_PIC_CHAR_STRING:S9(4),99 RW_COMP_3 SEP_DOT", false, ','},
      {"operators split", {"COMPUTE A = B+C."},
       "RW_COMPUTE TK_USER_DEFD_WORD:A OP_EQ TK_USER_DEFD_WORD:B OP_PLUS TK_USER_DEFD_WORD:C SEP_DOT", false, '.'},
      {"operators kept", {"COMPUTE A = B+C."}, "RW_COMPUTE TK_USER_DEFD_WORD:A OP_EQ TK_USER_DEFD_WORD:B+C SEP_DOT", true, '.'},
      // A leading sign stays with a number also where words are split.
      {"plus sign kept on a split word", {"VALUE +25. MOVE +123456 +.6 -1 TO A."},
       "RW_VALUE TK_INT_NUM_LIT:+25 SEP_DOT RW_MOVE TK_INT_NUM_LIT:+123456 TK_REAL_NUM_LIT:+.6 TK_INT_NUM_LIT:-1 RW_TO "
       "TK_USER_DEFD_WORD:A SEP_DOT",
       false, '.'},
      {"plus sign in front of a letter splits", {"COMPUTE A = +B+C."},
       "RW_COMPUTE TK_USER_DEFD_WORD:A OP_EQ OP_PLUS TK_USER_DEFD_WORD:B OP_PLUS TK_USER_DEFD_WORD:C SEP_DOT", false,
       '.'},
      {"dot and space", {"A. B"}, "TK_USER_DEFD_WORD:A SEP_DOT TK_USER_DEFD_WORD:B", true, '.'},
      {"parentheses and colon", {"MOVE A(1:2) TO B."},
       "RW_MOVE TK_USER_DEFD_WORD:A SEP_LEFT_PAR TK_INT_NUM_LIT:1 SEP_COLON TK_INT_NUM_LIT:2 SEP_RIGHT_PAR RW_TO "
       "TK_USER_DEFD_WORD:B SEP_DOT",
       true, '.'},
      {"signed number", {"MOVE -12 TO A."}, "RW_MOVE TK_INT_NUM_LIT:-12 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"long user word", {"MOVE ABCDEFGHIJKLMNOPQRSTUVWXYZ12345 TO A."},
       "RW_MOVE TK_USER_DEFD_WORD:ABCDEFGHIJKLMNOPQRSTUVWXYZ12345 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"signed 19 digits", {"MOVE +1234567890123456789 TO A."},
       "RW_MOVE TK_INT_NUM_LIT:+1234567890123456789 RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"lower case", {"move a to b."}, "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT", true, '.'},
      {"continued hex literal", {"MOVE X'0a", "-    '1b' TO A."},
       "RW_MOVE TK_NONNUM_LIT:X'0A1B' RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"quote continued as a doubled quote", {"MOVE 'AB'", "-    ''CD' TO A."},
       "RW_MOVE TK_NONNUM_LIT:'AB''CD' RW_TO TK_USER_DEFD_WORD:A SEP_DOT", true, '.'},
      {"blank continuation line is skipped", {"WORKING-", "-   ", "-      STORAGE SECTION."},
       "RW_WORKING_STORAGE RW_SECTION SEP_DOT", true, '.'},
  };
  // Each row gets its own scratch area and lexer run, so no state is carried from one row to the
  // next.
  for (const StreamCase& c : cases) {
    LexScratch s;
    s.Write("p.cbl", Source(c.lines));
    bool sep = c.sep_space_reqd;
    char dp = c.decimal_point;
    // The two switches live in different places: the blank rule belongs to the lexer's settings,
    // the decimal point to the lexer itself. Each therefore goes through its own callback. The
    // lambdas hold copies of the row's values.
    LexResult r = RunLexer(
        s, "p.cbl", [sep](VogLexer& l) { l.settings.sep_space_reqd = sep; }, [dp](VogLexer& l) { l.decimal_point = dp; });
    // Only the stream is compared here. Messages are printed when a row fails but are not checked,
    // so a row may pass although the lexer also reported something.
    EXPECT_EQ(r.Stream(), c.stream) << c.name << "\n" << r.Msgs();
  }
}

// An open literal takes in the blanks up to column 72 even when the source line is physically
// shorter. The continuation then goes on directly after the quote that reopens it.
TEST(LexWords, ContinuedLiteralIsPaddedThroughColumn72) {
  LexScratch s;
  // The first line ends in column 40.
  std::string first = "000100     MOVE 'ABC";
  // The text so far is 20 characters long, so 19 blanks and the X bring the line to exactly 40
  // columns. The X makes the end of the physical line visible in the result.
  first += std::string(40 - first.size() - 1, ' ') + "X";
  s.Write("p.cbl", first + "\n" + Fx("    'DEF' TO A.", '-'));
  LexResult r = RunLexer(s, "p.cbl");
  ASSERT_GE(r.toks.size(), 2u);
  std::string lit = r.toks[1].text;
  // The opening quote is in column 17 and C in column 20. That leaves 19 blanks in columns 21 to
  // 39, the X in column 40, and 32 padding blanks for columns 41 to 72 before DEF.
  EXPECT_EQ(lit, "'ABC" + std::string(40 - 21, ' ') + "X" + std::string(32, ' ') + "DEF'") << r.Msgs();
}

// Each source must produce the given message. Other messages do not fail the test, because their
// number is not checked.
TEST(LexWords, LiteralMessages) {
  struct Case { std::string src; const char* msg; };
  // The sources are complete texts rather than line lists because the two end-of-file cases must
  // stop inside the open literal, with no line break after it. The last word has 26 letters and 6
  // digits, 32 characters in all. B+C is reported as one illegal word because these runs keep the
  // default setting, under which operators do not split words.
  const Case cases[] = {
      {Fx("MOVE 'ABC TO A.") + Fx("STOP RUN."), "Nonnumeric literal continues on the next line illegaly: 'ABC TO A.'"},
      {"000100 MOVE 'ABC", "End-of-file in non-numeric literal"},
      {"000100 MOVE X'0A", "End-of-file in hexadecimal literal"},
      {Fx("MOVE 1234567890123456789.5 TO A."), "Numeric literal '1234567890123456789.5' longer than 18 digits."},
      {Fx("MOVE A_B TO A."), "Not a legal COBOL word, number or operation: 'A_B'."},
      {Fx("COMPUTE A = B+C."), "Not a legal COBOL word, number or operation: 'B+C'."},
      {Fx("MOVE ., TO A."), "Numeric literal '.' does not contain digits. Set to zero"},
      {Fx("MOVE ABCDEFGHIJKLMNOPQRSTUVWXYZ123456 TO A."),
       "User defined word 'ABCDEFGHIJKLMNOPQRSTUVWXYZ123456' is longer than 30 characters."},
  };
  for (const Case& c : cases) {
    LexScratch s;
    s.Write("p.cbl", c.src);
    LexResult r = RunLexer(s, "p.cbl");
    EXPECT_TRUE(r.HasMsg(c.msg)) << c.src << "\n" << r.Msgs();
  }
}

// A literal over the limit is cut, reported a single time and still delivered as a closed token,
// so the statement around it can go on.
TEST(LexWords, LongLiteralIsReportedOnce) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE '" + std::string(50, 'A')) + Fx("    '" + std::string(60, 'B'), '-') +
                       Fx("    '" + std::string(50, 'C') + "' TO A.", '-'));
  LexResult r = RunLexer(s, "p.cbl");
  // The text starts in column 8, so the 50 A's fill columns 14 to 63 and 9 blanks pad the line to
  // column 72. The 60 B's end exactly in column 72 and need no padding. That makes 119 bytes, so
  // 41 of the 50 C's fit before the limit of 160; the quotes are not counted.
  const std::string so_far = "'" + std::string(50, 'A') + std::string(9, ' ') + std::string(60, 'B') + std::string(41, 'C');
  EXPECT_TRUE(r.HasMsg("Nonnumeric literal is longer than 160 bytes: " + so_far)) << r.Msgs();
  EXPECT_EQ(r.msgs.size(), 1u) << r.Msgs();
  ASSERT_GE(r.toks.size(), 2u);
  // The last 9 C's are dropped, and the closing quote is put after the cut text.
  EXPECT_EQ(r.toks[1].text, so_far + "'");
}

// Comments produce no token of their own. Their text is kept in the `before` part of the token
// that follows, so a consumer of the stream does not have to skip them.
TEST(LexWords, InlineCommentGoesWithTheLineBreak) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A TO B. *> note this") + Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT RW_STOP RW_RUN SEP_DOT");
  // Tokens 0 to 4 are MOVE, A, TO, B and the dot, so index 5 is STOP, the first token after the
  // comment. The stored text has one blank more after the marker than the source has.
  EXPECT_NE(r.toks[5].before.find("CM_COMMENT[*>  note this]"), std::string::npos) << r.toks[5].before;
}

TEST(LexWords, WangPercentComment) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A TO B. % all of this") + Fx("STOP RUN."));
  // The percent sign opens a comment under the Wang dialect, which is switched on through the
  // dials mask. The stored comment starts with "*%" instead of the bare percent sign.
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.dials = VogDialMask(VOG_DIAL_WANG); });
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT RW_STOP RW_RUN SEP_DOT") << r.Msgs();
  EXPECT_NE(r.toks[5].before.find("CM_COMMENT[*%  all of this]"), std::string::npos) << r.toks[5].before;
}

// Both lines carry the same unknown indicator, yet a single message is expected, so a file full of
// them does not flood the output.
TEST(LexWords, UnrecognizedIndicatorWarnsOnce) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A TO B.", 'X') + Fx("MOVE A TO B.", 'X'));
  LexResult r = RunLexer(s, "p.cbl");
  ASSERT_EQ(r.msgs.size(), 1u) << r.Msgs();
  EXPECT_EQ(r.msgs[0].text, "Unrecognized character 'X' in indicator area.");
}

// The continuation line is the first line of the file, so there is no earlier text it could be
// joined to.
TEST(LexWords, ContinuationWithoutLine) {
  LexScratch s;
  s.Write("p.cbl", Fx("    A.", '-'));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("There is no line to be continued")) << r.Msgs();
}

TEST(LexTokens, IntrinsicFunctionNames) {
  LexScratch s;
  s.Write("p.cbl", Fx("RANDOM CURRENT-DATE MAX BOGUS"));
  LexResult r = RunLexer(s, "p.cbl", nullptr, [](VogLexer& l) {
    // Keyword lookup is turned off and function name lookup turned on. Names then come back by
    // whether they take arguments. RANDOM and BOGUS both come back as plain character strings, so
    // it is the message that marks BOGUS as unknown.
    l.keywords_on = 0;
    l.func_names_on = 1;
  });
  EXPECT_EQ(r.Stream(), "TK_CHAR_STRING:RANDOM TK_FUNC_NAME_NO_ARGS:CURRENT-DATE TK_FUNC_NAME_WITH_ARGS:MAX TK_CHAR_STRING:BOGUS");
  EXPECT_TRUE(r.HasMsg("Not a legal intrinsic function name: 'BOGUS'")) << r.Msgs();
}

// TAB and ASCII are reserved only while context keywords are switched on. The same source is read
// twice, first with the default and then with the switch set, to show that nothing but the switch
// changes the result.
TEST(LexTokens, ContextKeywordsAndExclusions) {
  LexScratch s;
  s.Write("p.cbl", Fx("TAB ASCII"));
  LexResult off = RunLexer(s, "p.cbl");
  EXPECT_EQ(off.Stream(), "TK_USER_DEFD_WORD:TAB TK_USER_DEFD_WORD:ASCII");
  LexResult on = RunLexer(s, "p.cbl", nullptr, [](VogLexer& l) { l.context_keywords_on = 1; });
  EXPECT_EQ(on.Stream(), "RW_TAB RW_ASCII");
}
