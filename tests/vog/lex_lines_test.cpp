// Source lines, line formats and compiler directives.
#include "lex_helpers.h"

// Checks how raw source lines become tokens: column ranges, tabs, line ends, over-long lines, line
// numbers, comment paragraphs and the $ and # directives. Each test writes a small program to a
// LexScratch, runs RunLexer and compares Stream() for the tokens, toks for positions and msgs for
// reports. Columns count from 0 and lines from 1. MOVE A TO B. gives five tokens, so in many tests
// toks[5] is the first token of the statement after it. Code that a directive skips shows up as
// tokens missing from the stream.
TEST(LexLines, FixedFormatKeepsColumns1To72) {
  LexScratch s;
  // The text up to B takes 18 characters and the blanks bring it to 66, so XY-CUT fills columns 67
  // to 72 exactly. ABCDEFGH starts in column 73 and must vanish without shortening the word before
  // it.
  std::string line = "000100 MOVE A TO B" + std::string(48, ' ') + "XY-CUT" + "ABCDEFGH\n";
  s.Write("p.cbl", line);
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B TK_USER_DEFD_WORD:XY-CUT");
}

TEST(LexLines, TabsExpandToMultiplesOfEight) {
  LexScratch s;
  // A tab in column 1 gives 8 blanks (text from column 9); after three
  // characters a tab gives 5 blanks.
  s.Write("p.cbl", "\tMOVE A TO B.\n123\t X.\n");
  LexResult r = RunLexer(s, "p.cbl");
  ASSERT_GE(r.toks.size(), 3u);
  EXPECT_EQ(r.toks[0].kind, RW_MOVE);
  EXPECT_EQ(r.toks[0].col, 8u);
  ASSERT_GE(r.toks.size(), 7u);
  EXPECT_EQ(r.toks[5].text, "X");
  EXPECT_EQ(r.toks[5].col, 9u);
}

// The last line ends at the end of the file instead of at a line feed; its final period must still
// arrive as a token.
TEST(LexLines, LastLineWithoutLineFeed) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A TO B.") + "000200 STOP RUN.");
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT RW_STOP RW_RUN SEP_DOT");
  EXPECT_EQ(r.toks.back().kind, SEP_EOF);
}

TEST(LexLines, LineDirective) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A TO B.") + "#LINE 100\n" + Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  ASSERT_GE(r.toks.size(), 7u);
  EXPECT_EQ(r.toks[5].kind, RW_STOP);
  EXPECT_EQ(r.toks[5].line, 100u);
  // Without a usable number the line changes nothing (line 0 is no line).
  for (const char* bad : {"#LINE 0\n", "#LINE X\n", "#LINE 65536\n"}) {
    s.Write("p.cbl", Fx("MOVE A TO B.") + bad + Fx("STOP RUN."));
    r = RunLexer(s, "p.cbl");
    ASSERT_GE(r.toks.size(), 7u) << bad;
    EXPECT_EQ(r.toks[5].line, 3u) << bad;
  }
}

// Quoted strings can be compared with =, but not with >. The first message names the bad types and
// the second the fallback to false, which is why MOVE is missing from the stream.
TEST(LexLines, IfWithUndecidableConditionGivesTwoMessages) {
  LexScratch s;
  s.Write("p.cbl", "      $IF 'B' > 'A'\n" + Fx("MOVE A TO B.") +
                       "      $END\n" + Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_STOP RW_RUN SEP_DOT");
  ASSERT_EQ(r.msgs.size(), 2u) << r.Msgs();
  EXPECT_EQ(r.msgs[0].kind, MSG_ERR);
  EXPECT_EQ(r.msgs[0].text, "Bad argument types in $IF.");
  EXPECT_EQ(r.msgs[1].text, "Condition could not be evaluated. Condition assumed False.");
}

// MOVE stands inside the $IF and STOP after its $END, so the first token alone tells whether the
// branch was taken.
TEST(LexLines, IfConditions) {
  struct Case { const char* cond; bool taken; const char* msg; };
  // 10 > 9 holds only as a comparison of numbers, as text 10 would sort before 9. K is set from a
  // lower-case v yet equals 'V', because the constant's value is stored in upper case. An unknown
  // operator is reported and the branch is taken, whereas an undefined name counts as a null
  // string and so differs from 'A'.
  const Case cases[] = {
      {"10 > 9", true, nullptr},
      {"10 < 9", false, nullptr},
      {"10 NOT < 9", true, nullptr},
      {"'A' = 'A'", true, nullptr},
      {"X = 'A'", false, "Undefined constant 'X' in $IF condition. Assumed to be null-string."},
      {"K DEFINED", true, nullptr},
      {"K NOT DEFINED", false, nullptr},
      {"K = 'V'", true, nullptr},
      {"N > 11", true, nullptr},
      {"K ?? 1", true, "Bad operation in $IF"},
  };
  for (const Case& c : cases) {
    LexScratch s;
    s.Write("p.cbl", "      $SET CONSTANT K'v' N(12)\n      $IF " + std::string(c.cond) + "\n" + Fx("MOVE A TO B.") +
                         "      $END\n" + Fx("STOP RUN."));
    LexResult r = RunLexer(s, "p.cbl");
    EXPECT_EQ(r.toks[0].kind == RW_MOVE, c.taken) << c.cond << "\n" << r.Stream();
    if (c.msg)
      EXPECT_TRUE(r.HasMsg(c.msg)) << c.cond << "\n" << r.Msgs();
    else
      EXPECT_TRUE(r.msgs.empty()) << c.cond << "\n" << r.Msgs();
  }
}

// A quoted value makes a string constant and a number in parentheses a numeric one. 1A is no
// number and D=1 has neither form, so both are reported and only two definitions reach the file
// node.
TEST(LexLines, SetConstantDefinesConstants) {
  LexScratch s;
  s.Write("p.cbl", "      $SET CONSTANT A'x' B(12)\n      $SET CONSTANT C(1A)\n      $SET CONSTANT D=1\n" +
                       Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.constants["A"], "'X'");
  EXPECT_EQ(r.constants["B"], "12");
  // Uses count because indexing the map with a missing name would insert an entry.
  EXPECT_EQ(r.constants.count("C"), 0u);
  EXPECT_EQ(r.file_defs, 2);
  EXPECT_TRUE(r.HasMsg("Bad numeric constant set: C(1A)")) << r.Msgs();
  EXPECT_TRUE(r.HasMsg("Bad constant set: D=1")) << r.Msgs();
}

// The first two directives have no $IF open. The later $IF then gets two $ELSE lines, of which the
// second is reported and ignored, and its $END closes it normally, so $DISPLAY and STOP RUN are
// processed.
TEST(LexLines, ElseAndEndMessages) {
  LexScratch s;
  s.Write("p.cbl", "      $ELSE\n      $END\n      $IF 1 = 1\n      $ELSE\n      $ELSE\n      $END\n      $DISPLAY hi there\n" +
                       Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("No corresponding $IF for this $ELSE. Ignored.")) << r.Msgs();
  EXPECT_TRUE(r.HasMsg("No corresponding $IF for this $END. Ignored.")) << r.Msgs();
  EXPECT_TRUE(r.HasMsg("$IF at this level already has $ELSE. Ignored.")) << r.Msgs();
  EXPECT_TRUE(r.HasMsg("$DISPLAY: hi there")) << r.Msgs();
  EXPECT_EQ(r.Stream(), "RW_STOP RW_RUN SEP_DOT");
}

// The inner condition is true, but that must not make code live inside a false outer branch: A and
// C are both skipped, and only E, after the outer $ELSE, comes through.
TEST(LexLines, NestedIfInSkippedBranchKeepsItsLevel) {
  LexScratch s;
  // The inner $END closes the inner $IF only: the outer branch stays false
  // until its own $ELSE.
  s.Write("p.cbl", "      $IF 1 = 2\n      $IF 1 = 1\n" + Fx("MOVE A TO B.") + "      $END\n" + Fx("MOVE C TO D.") +
                       "      $ELSE\n" + Fx("MOVE E TO F.") + "      $END\n");
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:E RW_TO TK_USER_DEFD_WORD:F SEP_DOT");
}

// An $IF beyond the nesting limit must still be paired with its $END. The first $END closes the
// eleventh $IF, the false $IF opens and closes at that same depth, and the last ten $END lines
// close the rest. If the excess $IF were not counted, one of those ten would find nothing to close
// and would be reported.
TEST(LexLines, TooDeepIfIsReportedButStaysAligned) {
  LexScratch s;
  std::string src;
  for (int i = 0; i < 11; ++i) src += "      $IF 1 = 1\n";
  src += "      $END\n      $IF 1 = 2\n      $END\n" + Fx("MOVE A TO B.");
  for (int i = 0; i < 10; ++i) src += "      $END\n";
  src += Fx("STOP RUN.");
  s.Write("p.cbl", src);
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("Embedded $IF: nesting too deep")) << r.Msgs();
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT RW_STOP RW_RUN SEP_DOT");
  EXPECT_FALSE(r.HasMsg("No corresponding $IF for this $END. Ignored.")) << r.Msgs();
}

// The text of AUTHOR yields no tokens, and neither does the line below it; tokens resume at DATA.
// The reported position counts from 0: six sequence characters, the indicator and five blanks put
// AUTHOR at 12.
TEST(LexLines, IdentificationParagraphs) {
  LexScratch s;
  s.Write("p.cbl", Fx("IDENTIFICATION DIVISION.") + Fx("PROGRAM-ID. P.") + Fx("     AUTHOR. SOMEBODY.") +
                       Fx("     WROTE THIS.") + Fx("DATA DIVISION."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(),
            "RW_IDENTIFICATION RW_DIVISION SEP_DOT RW_PROGRAM_ID SEP_DOT TK_USER_DEFD_WORD:P SEP_DOT RW_DATA "
            "RW_DIVISION SEP_DOT");
  EXPECT_TRUE(r.HasMsg("Identification division section header 'AUTHOR.' appears at position 12")) << r.Msgs();
}

// WROTE starts right after the indicator, where a header could stand, yet under this dialect it
// still belongs to the comment paragraph. The setup assigns the whole mask, so the default
// VOG_DIAL_MF is no longer set.
TEST(LexLines, IbmParagraphEndsOnlyAtDivisionWords) {
  LexScratch s;
  s.Write("p.cbl", Fx("AUTHOR. SOMEBODY.") + Fx("WROTE THIS.") + Fx("ENVIRONMENT DIVISION."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.dials = VogDialMask(VOG_DIAL_OSVS); });
  EXPECT_EQ(r.Stream(), "RW_ENVIRONMENT RW_DIVISION SEP_DOT");
}

// Comment, page and debugging lines yield no tokens, nor does the empty last line. The comment
// isn't lost: it hangs in the before-list of the next token, here STOP, with its indicator as part
// of the text.
TEST(LexLines, CommentAndDebuggingLines) {
  LexScratch s;
  s.Write("p.cbl", Fx("COMMENT", '*') + Fx("PAGE", '/') + Fx("DISPLAY X.", 'D') + Fx("STOP RUN.") + "\n");
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_STOP RW_RUN SEP_DOT");
  EXPECT_NE(r.toks[0].before.find("CM_COMMENT[*COMMENT]"), std::string::npos) << r.toks[0].before;
}

// In the fixed format only a capital D marks a debugging line: a lower-case
// d is an unrecognised indicator and the line is code.
TEST(LexLines, LowerCaseDIsNoDebuggingIndicator) {
  LexScratch s;
  s.Write("p.cbl", Fx("DISPLAY X.", 'd') + Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_DISPLAY TK_USER_DEFD_WORD:X SEP_DOT RW_STOP RW_RUN SEP_DOT");
  EXPECT_TRUE(r.HasMsg("Unrecognized character 'd' in indicator area.")) << r.Msgs();
}

// Text may start in the first column here, so an asterisk there marks a comment and a D followed
// by a blank marks a debugging line. The statement runs on over two lines without any continuation
// mark.
TEST(LexLines, FreeFormat) {
  LexScratch s;
  s.Write("p.cbl", "* comment\nMOVE A\n  TO B.\nD DISPLAY X.\n");
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.line_format = VOG_LINE_FORMAT_FREE; });
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT");
}

// X is character 313, past the 256 that a free-format line holds. It is dropped with a warning,
// while the statement before it is kept.
TEST(LexLines, LongFreeFormatLineIsReported) {
  LexScratch s;
  s.Write("p.cbl", "MOVE A TO B." + std::string(300, ' ') + "X\n");
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.line_format = VOG_LINE_FORMAT_FREE; });
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT");
  ASSERT_EQ(r.msgs.size(), 1u);
  EXPECT_EQ(r.msgs[0].kind, MSG_WARN);
}

TEST(LexLines, LongLinesLoseNothingSilently) {
  struct Case { const char* name; int format; std::string line; size_t messages; bool x_kept; };
  const std::string text = "MOVE A TO B.";
  // The statement has 12 characters. With 243 blanks X is character 256 and is kept; with 244 it
  // is character 257 and is lost with one message. In the fixed case 7 + 12 + 53 gives 72, so
  // SEQUENCE begins in column 73 and is dropped without a message.
  const Case cases[] = {
      // White space past the end is no loss; CR LF ends a line of any length.
      {"free, blanks past 256", VOG_LINE_FORMAT_FREE, text + std::string(300, ' ') + "\r\n", 0, false},
      {"free, 256 characters and CR LF", VOG_LINE_FORMAT_FREE, text + std::string(243, ' ') + "X\r\n", 0, true},
      {"free, text past 256", VOG_LINE_FORMAT_FREE, text + std::string(244, ' ') + "X\n", 1, false},
      {"variable, text past 256", VOG_LINE_FORMAT_VAR, "000100 " + text + std::string(250, ' ') + "X\n", 1, false},
      {"Fujitsu free, text past 256", VOG_LINE_FORMAT_FSC_FREE, "000100 " + text + std::string(250, ' ') + "X\n", 1, false},
      // The sequence area of fixed format is no part of the text.
      {"fixed, sequence area", VOG_LINE_FORMAT_FIXED, "000100 " + text + std::string(53, ' ') + "SEQUENCE\n", 0, false},
      {"fixed, text past column 80", VOG_LINE_FORMAT_FIXED, "000100 " + text + std::string(300, ' ') + "X\n", 1, false},
  };
  for (const Case& c : cases) {
    LexScratch s;
    s.Write("p.cbl", c.line);
    const int format = c.format;
    LexResult r = RunLexer(s, "p.cbl", [format](VogLexer& l) { l.settings.line_format = format; });
    EXPECT_EQ(r.msgs.size(), c.messages) << c.name << "\n" << r.Msgs();
    EXPECT_EQ(r.Stream().find("TK_USER_DEFD_WORD:X") != std::string::npos, c.x_kept) << c.name;
    // Compares only the start of the stream, because a kept X follows the period.
    EXPECT_EQ(r.Stream().rfind("RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT", 0), 0u) << c.name;
  }
  // Carriage returns alone between lines make one long line: reported.
  LexScratch s;
  std::string lines;
  // Each piece has 20 characters including its CR, so five of them make 100 without a line feed,
  // past the 80 of fixed format.
  for (int i = 0; i < 5; ++i) lines += "000100 " + text + "\r";
  s.Write("p.cbl", lines);
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("Line is longer than 80 characters; the characters after column 80 are ignored")) << r.Msgs();
}

// B normally stands at column 17: seven characters of sequence area and indicator, then ten for
// MOVE A TO and its blanks. In the tab case TO ends at column 15, so the tab at column 16 moves on
// to the next multiple of eight, 24. The NUL text is built with an explicit length because a plain
// literal would end at the NUL.
TEST(LexLines, LineEndsAndOddCharacters) {
  struct Case { const char* name; std::string text; std::string stream; unsigned b_col; const char* message; };
  const Case cases[] = {
      {"CR LF", "000100 MOVE A TO B.\r\n", "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT", 17, ""},
      {"blanks and form feeds before CR", "000100 MOVE A TO B  \f \f\r\n",
       "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B", 17, ""},
      {"end-of-file mark", "000100 MOVE A TO B\x1a\x1a\n", "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B", 17,
       ""},
      {"CR after end-of-file mark", "000100 MOVE A TO B\x1a\r\n",
       "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B", 17, ""},
      // A NUL reads as a blank, and is reported.
      {"NUL", std::string("000100 MOVE A\0TO B.\n", 21), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT",
       17, "Line has 1 NULL (0x00) characters, we replace them with spaces"},
      {"tab after text", "000100 MOVE A TO\tB.\n", "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT", 24, ""},
  };
  for (const Case& c : cases) {
    LexScratch s;
    s.Write("p.cbl", c.text);
    LexResult r = RunLexer(s, "p.cbl");
    EXPECT_EQ(r.Stream(), c.stream) << c.name;
    // An empty expected message means that the run must report nothing at all.
    if (*c.message == '\0')
      EXPECT_TRUE(r.msgs.empty()) << c.name << "\n" << r.Msgs();
    else
      EXPECT_TRUE(r.HasMsg(c.message)) << c.name << "\n" << r.Msgs();
    ASSERT_GE(r.toks.size(), 4u) << c.name;
    EXPECT_EQ(r.toks[3].col, c.b_col) << c.name;
  }
}

TEST(LexLines, LinesAcrossReadBlocks) {
  // The file is read in blocks of 64 KB: lines that straddle a block end, and
  // a line longer than a block, read as any other.
  const int block = 64 * 1024;
  // The shift is the offset of a line feed from the block end. At -1 it is the last byte of the
  // first block, at 0 the first byte of the second, and at -8 the block ends between the indicator
  // and MOVE.
  for (int shift : {-30, -8, -1, 0, 1}) {
    std::string text;
    while (static_cast<int>(text.size()) < block + shift - 80) text += "      *" + std::string(72, '-') + "\n";
    // The comment lines are 80 bytes each and stop short of the target, so 1 to 80 blanks remain
    // to be added. The count can't go negative, and the blank line stays within the fixed format's
    // width.
    text += std::string(static_cast<size_t>(block + shift - static_cast<int>(text.size())), ' ');
    text += "\n000100 MOVE A TO B.\n";
    LexScratch s;
    s.Write("p.cbl", text);
    LexResult r = RunLexer(s, "p.cbl");
    EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT") << shift;
    ASSERT_GE(r.toks.size(), 4u);
    EXPECT_EQ(r.toks[3].col, 17u) << shift;
  }
  LexScratch s;
  s.Write("p.cbl", "000100 MOVE A TO B." + std::string(3 * block, ' ') + "\n000200 MOVE C TO D.\n");
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT RW_MOVE TK_USER_DEFD_WORD:C RW_TO "
                        "TK_USER_DEFD_WORD:D SEP_DOT");
  EXPECT_TRUE(r.msgs.empty()) << r.Msgs();
  ASSERT_GE(r.toks.size(), 9u);
  EXPECT_EQ(r.toks[8].line, 2u);
}

TEST(LexLines, FreeFormatCommentParagraphKeepsAFullLine) {
  // A 256-character line inside an identification paragraph becomes a
  // comment one column wider; its last character is kept.
  LexScratch s;
  // 12 blanks, 6 characters for WROTE and its blank, 237 W and the Z add up to 256. Z occurs once
  // in the tail, so a cut at the old width would show.
  const std::string tail = std::string(237, 'W') + "Z";
  const std::string line = std::string(12, ' ') + "WROTE " + tail;
  ASSERT_EQ(line.size(), 256u);
  s.Write("p.cbl", "AUTHOR. ME.\n" + line + "\nDATA DIVISION.\n");
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.line_format = VOG_LINE_FORMAT_FREE; });
  EXPECT_TRUE(r.msgs.empty()) << r.Msgs();
  ASSERT_FALSE(r.toks.empty());
  // The before-list closes each text with a bracket, so finding the tail with one proves that Z is
  // the comment's last character.
  EXPECT_NE(r.toks[0].before.find(tail + "]"), std::string::npos) << r.toks[0].before;
}

TEST(LexLines, LineNumbersPast65535StartAgainAtOne) {
  LexScratch s;
  // Reached by counting, through a run of comment lines as long as a file can
  // number (which must not take time that grows with its square).
  std::string src;
  for (int i = 1; i < 65535; ++i) src += "      *\n";
  src += Fx("MOVE A TO B.") + Fx("STOP RUN.");
  s.Write("p.cbl", src);
  LexResult r = RunLexer(s, "p.cbl");
  ASSERT_GE(r.toks.size(), 8u);
  EXPECT_EQ(r.toks[0].line, 65535u);
  EXPECT_EQ(r.toks[5].line, 1u);  // never line 0, the null position's line
  // Starting again at 1 is reported once, as a warning.
  ASSERT_EQ(r.msgs.size(), 1u) << r.Msgs();
  EXPECT_EQ(r.msgs[0].kind, MSG_WARN);
}

TEST(LexLines, ByteOrderMarkIsNoText) {
  // Windows editors write a UTF-8 byte-order mark before a file's first
  // line: the file reads as without it, columns and lines too, in a program
  // and in a copybook it COPYs.
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string program, book;
    int format;
  } cases[] = {
      {"a comment line first", "      * FIRST\n" + Fx("MOVE A TO B."), "", VOG_LINE_FORMAT_FIXED},
      {"a sequence number first", Fx("MOVE A TO B.") + Fx("STOP RUN."), "", VOG_LINE_FORMAT_FIXED},
      {"a copybook's", Fx("MOVE A TO B.") + Fx("COPY BOOK.") + Fx("STOP RUN."), "      * BOOK\n" + Fx("MOVE C TO D."),
       VOG_LINE_FORMAT_FIXED},
      {"free format", "MOVE A TO B.\nSTOP RUN.\n", "", VOG_LINE_FORMAT_FREE},
      {"nothing after it", "", "", VOG_LINE_FORMAT_FIXED},
  };
  // Includes kind, line and column, and the end mark too, which Stream leaves out. If the three
  // bytes of the mark counted as text, the first line's columns would shift by three and show up
  // here.
  auto tokens = [](const LexResult& r) {
    std::string s;
    for (const LexTok& t : r.toks)
      s += std::to_string(t.kind) + ":" + t.text + "@" + std::to_string(t.line) + "," + std::to_string(t.col) + " ";
    return s;
  };
  for (const Case& c : cases) {
    const int format = c.format;
    auto setup = [format](VogLexer& l) { l.settings.line_format = format; };
    // Two separate folders, so that each program finds its own copy of BOOK.cpy, one plain and one
    // with the mark.
    LexScratch plain, marked;
    plain.Write("p.cbl", c.program);
    marked.Write("p.cbl", bom + c.program);
    if (!c.book.empty()) {
      plain.Write("BOOK.cpy", c.book);
      marked.Write("BOOK.cpy", bom + c.book);
    }
    LexResult want = RunLexer(plain, "p.cbl", setup), got = RunLexer(marked, "p.cbl", setup);
    EXPECT_EQ(tokens(got), tokens(want)) << c.name;
    EXPECT_EQ(got.Msgs(), want.Msgs()) << c.name;
    // Equal messages alone would also pass if both runs reported the same problem.
    EXPECT_TRUE(got.msgs.empty()) << c.name << "\n" << got.Msgs();
  }
}
