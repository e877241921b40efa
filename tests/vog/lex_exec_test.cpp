// EXEC and NOTE blocks, and the give-back of GetToken.
#include "lex_helpers.h"

// The text of a subsystem that is not scanned makes no tokens. The stream holds only EXEC and
// END-EXEC, and the words between them arrive through the callback.
TEST(LexExec, UnscannedSubsystemGoesToTheCallback) {
  LexScratch s;
  s.Write("p.cbl", Fx("EXEC ORACLE SELECT * FROM T END-EXEC.") + Fx("EXEC SQL X END-EXEC."));
  LexResult r = RunLexer(s, "p.cbl");  // SQL is not scanned either
  EXPECT_EQ(r.Stream(), "RW_EXEC RW_END_EXEC SEP_DOT RW_EXEC RW_END_EXEC SEP_DOT");
  std::string text;
  // The test does not depend on how the text is cut into pieces; the bar only marks the seams in a
  // failure report.
  for (const std::string& t : r.exec_text) text += t + "|";
  EXPECT_NE(text.find("ORACLE"), std::string::npos) << text;
  EXPECT_NE(text.find("SQL"), std::string::npos) << text;
}

TEST(LexExec, SqlAndCics) {
  LexScratch s;
  // Each subsystem has its own token kinds, but CICS shares parentheses, literals and numbers with
  // COBOL. Double quotes enclose an identifier in SQL, so "X" is an ST_IDENT, while 'M1' in CICS
  // is a nonnumeric literal.
  s.Write("p.cbl", Fx("EXEC SQL SELECT A, :B FROM T WHERE C = 1.5 AND D = \"X\" END-EXEC.") +
                       Fx("EXEC CICS SEND MAP('M1') LENGTH(20) END-EXEC."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) {
    l.settings.sql = true;
    l.settings.cics = true;
  });
  EXPECT_EQ(r.Stream(),
            "RW_EXEC TK_SQL STK_SELECT ST_IDENT:A ST_COMMA ST_COLON ST_IDENT:B STK_FROM ST_IDENT:T STK_WHERE ST_IDENT:C "
            "ST_EQ ST_APPROX_NUM_LIT:1.5 STK_AND ST_IDENT:D ST_EQ ST_IDENT:\"X\" RW_END_EXEC SEP_DOT RW_EXEC TK_CICS CTK_SEND "
            "CTK_MAP SEP_LEFT_PAR TK_NONNUM_LIT:'M1' SEP_RIGHT_PAR CTK_LENGTH SEP_LEFT_PAR TK_INT_NUM_LIT:20 SEP_RIGHT_PAR "
            "RW_END_EXEC SEP_DOT")
      << r.Msgs();
}

TEST(LexExec, SqlAndCicsMessages) {
  struct Case { const char* src; const char* msg; const char* stream; };
  // A semicolon in CICS is reported and dropped. An illegal word or a number of 19 digits, one
  // above the limit, is reported but still delivered, so the block keeps its shape.
  const Case cases[] = {
      {"EXEC CICS RETURN; END-EXEC.", "This token cannot be used in CICS: ';'.", "RW_EXEC TK_CICS CTK_RETURN RW_END_EXEC SEP_DOT"},
      {"EXEC CICS LINK X_Y END-EXEC.", "Not a legal COBOL word, number or operation: 'X_Y'.",
       "RW_EXEC TK_CICS CTK_LINK TK_USER_DEFD_WORD:X_Y RW_END_EXEC SEP_DOT"},
      {"EXEC CICS DELAY 1234567890123456789 END-EXEC.", "Numeric literal '1234567890123456789' longer than 18 digits.",
       "RW_EXEC TK_CICS CTK_DELAY TK_INT_NUM_LIT:1234567890123456789 RW_END_EXEC SEP_DOT"},
      {"EXEC SQL SELECT 1234567890123456789 END-EXEC.", "Numeric literal '1234567890123456789' longer than 18 digits.",
       "RW_EXEC TK_SQL STK_SELECT ST_EXACT_NUM_LIT:1234567890123456789 RW_END_EXEC SEP_DOT"},
      {"EXEC SQL SELECT _A END-EXEC.", "Not a legal COBOL word, number or operation: '_A'.",
       "RW_EXEC TK_SQL STK_SELECT TK_USER_DEFD_WORD:_A RW_END_EXEC SEP_DOT"},
      {"EXEC 'SQL' X END-EXEC.", "EXEC subsystem specifier expected.", nullptr},
  };
  for (const Case& c : cases) {
    LexScratch s;
    s.Write("p.cbl", Fx(c.src));
    LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) {
      l.settings.sql = true;
      l.settings.cics = true;
    });
    EXPECT_TRUE(r.HasMsg(c.msg)) << c.src << "\n" << r.Msgs();
    if (c.stream) {
      EXPECT_EQ(r.Stream(), c.stream) << c.src;
    }
  }
}

// A listing-control word that begins a line of an EXEC block is the
// block's word (a column named TITLE), unless the line has the statement's
// own form: EJECT alone after END-EXEC, read before the block is closed,
// and TITLE with its literal stay listing lines.
TEST(LexExec, ListingWordsInsideAnExecBlock) {
  LexScratch s;
  // TITLE stands at the start of a line three times. Twice it comes out as an identifier, but
  // before 'PAGE 2' it is a listing line and leaves no token, as does EJECT.
  s.Write("p.cbl", Fx("EXEC SQL UPDATE BOOK SET AUTHORS = 'A',") + Fx("TITLE = :B") + Fx("END-EXEC") + Fx("EJECT") +
                       Fx("EXEC SQL SELECT A,") + Fx("TITLE") + Fx("FROM T END-EXEC") + Fx("TITLE 'PAGE 2'") +
                       Fx("DISPLAY A."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) {
    VogAddDial(l.settings.dials, VOG_DIAL_MF);
    l.settings.sql = true;
  });
  EXPECT_EQ(r.Stream(),
            "RW_EXEC TK_SQL STK_UPDATE ST_IDENT:BOOK STK_SET ST_IDENT:AUTHORS ST_EQ ST_STR_LITER:'A' ST_COMMA "
            "ST_IDENT:TITLE ST_EQ ST_COLON ST_IDENT:B RW_END_EXEC RW_EXEC TK_SQL STK_SELECT ST_IDENT:A ST_COMMA "
            "ST_IDENT:TITLE STK_FROM ST_IDENT:T RW_END_EXEC RW_DISPLAY TK_USER_DEFD_WORD:A SEP_DOT")
      << r.Msgs();
}

// When the file ends inside the block, the lexer supplies the missing RW_END_EXEC itself, so each
// RW_EXEC in this stream is still closed before SEP_EOF.
TEST(LexExec, EndOfFileInsideExec) {
  LexScratch s;
  s.Write("p.cbl", Fx("EXEC ORACLE X"));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("Unexpected end-of-file within EXEC ... END-EXEC statement")) << r.Msgs();
  ASSERT_GE(r.toks.size(), 3u);
  EXPECT_EQ(r.toks[0].kind, RW_EXEC);
  EXPECT_EQ(r.toks[1].kind, RW_END_EXEC);
  EXPECT_EQ(r.toks[2].kind, SEP_EOF);
}

TEST(LexExec, NoteParagraph) {
  LexScratch s;
  // The note runs over three lines up to the first period, and the word NOTE in its last line does
  // not start another one. The rest of that line is read as normal code again.
  s.Write("p.cbl", Fx("NOTE THIS IS") + Fx("  A LONG") + Fx("  NOTE. MOVE A TO B."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { VogAddDial(l.settings.dials, VOG_DIAL_OSVS); });
  EXPECT_EQ(r.Stream(), "RW_NOTE TK_END_NOTE SEP_DOT RW_MOVE TK_USER_DEFD_WORD:A RW_TO TK_USER_DEFD_WORD:B SEP_DOT");
  int breaks = 0;
  for (const std::string& t : r.note_text) breaks += t == "\n";
  // Line ends reach the callback as separate pieces: two of them lie within the three lines of the
  // note.
  EXPECT_EQ(breaks, 2);
}

TEST(LexExec, UnGetToken) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A."));
  VogLexer lx([](int, const VogTxtPosn*, const VString*) {}, nullptr, nullptr, nullptr, nullptr);
  VogAddDial(lx.settings.dials, VOG_DIAL_MF);
  lx.Reset();
  ASSERT_EQ(lx.SetInput(VString((s.dir + "/p.cbl").c_str())), 0);
  VogTextWord* w = lx.GetToken();
  EXPECT_EQ(w->token->kind, RW_MOVE);
  // Giving a word back hands over the object itself, not a copy, so the next GetToken must return
  // the same pointer.
  lx.UnGetToken(w);
  VogTextWord* again = lx.GetToken();
  EXPECT_EQ(again, w);
  // Tokens given back come again the last first.
  lx.UnGetToken(again);
  // A word that the lexer did not make can be given back as well. With w below it, the order of
  // return is other, then w.
  VogTextWord* other = new VogTextWord(new VogToken(SEP_DOT, ""));
  lx.UnGetToken(other);
  EXPECT_EQ(lx.GetToken(), other);
  EXPECT_EQ(lx.GetToken(), w);
  // The caller owns what GetToken returns. Both words are out of the lexer again at this point, so
  // each is deleted exactly once.
  delete other;
  delete w;
  // With nothing given back any more, reading goes on in the file right after MOVE, at the word A.
  VogTextWord* next = lx.GetToken();
  EXPECT_EQ(next->token->kind, TK_USER_DEFD_WORD);
  delete next;
  lx.EndInput();
}

TEST(LexExec, SetInputTwiceAndMissingFile) {
  LexScratch s;
  s.Write("p.cbl", Fx("MOVE A."));
  // The callback writes into this vector, so it is declared before the lexer and outlives it.
  std::vector<std::string> msgs;
  VogLexer lx([&msgs](int, const VogTxtPosn*, const VString* t) { msgs.push_back(t->CStr()); }, nullptr, nullptr,
              nullptr, nullptr);
  EXPECT_EQ(lx.SetInput(VString((s.dir + "/none.cbl").c_str())), 11);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], "Cannot open main file '" + s.dir + "/none.cbl' for input");
  // The failed attempt must leave the lexer closed, so the next SetInput succeeds without an
  // EndInput in between.
  EXPECT_EQ(lx.SetInput(VString((s.dir + "/p.cbl").c_str())), 0);
  // An input is still open, so this call is refused with the same code 11 as a missing file; only
  // the message tells the two apart.
  EXPECT_EQ(lx.SetInput(VString((s.dir + "/p.cbl").c_str())), 11);
  EXPECT_EQ(msgs.back(), "VogLexer::SetInput: input_level!=0");
  lx.EndInput();
}
