// COPY, REPLACE, EXEC SQL INCLUDE, -INC and the copybook search.
#include <sys/stat.h>

#include "lex_helpers.h"
#include "vog/tokens/reserved.h"

// The copybook's tokens stand between an opening marker and SEP_COPY_EOF. The COPY statement,
// including its period, leaves no other token, so the first SEP_DOT here belongs to the copybook.
TEST(LexCopy, CopyInlinesTheCopybook) {
  LexScratch s;
  s.Write("ABC.cpy", Fx("01 X PIC 9."));
  s.Write("p.cbl", Fx("COPY ABC.") + Fx("STOP RUN."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(),
            "SEP_INLINED_COPY TK_INT_NUM_LIT:01 TK_USER_DEFD_WORD:X RW_PIC TK_PIC_CHAR_STRING:9 SEP_DOT SEP_COPY_EOF RW_STOP "
            "RW_RUN SEP_DOT");
  EXPECT_TRUE(r.msgs.empty()) << r.Msgs();
  // The pending list records the start and the end of the copy separately from the token stream,
  // in the order in which they occur.
  ASSERT_EQ(r.pending.size(), 2u);
  EXPECT_EQ(r.pending[0], STMT_INLINED_COPY_BEG);
  EXPECT_EQ(r.pending[1], STMT_INLINED_COPY_END);
}

TEST(LexCopy, CopybookSearchOrder) {
  struct Case { std::vector<const char*> files; const char* found; int copynames_case; };
  // The first four rows take away one file at a time, and the next candidate is then expected. A
  // name with a suffix goes before the bare name, and the case given in COPY goes before the other
  // case. Setting 0 makes no retry in another case, so abc does not satisfy COPY ABC; setting 2
  // accepts the suffix in upper case.
  const Case cases[] = {
      {{"ABC.cpy", "abc.cpy", "ABC", "abc"}, "ABC.cpy", 1},
      {{"abc.cpy", "ABC", "abc"}, "abc.cpy", 1},
      {{"ABC", "abc"}, "ABC", 1},
      {{"abc"}, "abc", 1},
      {{"abc"}, nullptr, 0},
      {{"ABC.CPY"}, "ABC.CPY", 2},
  };
  for (const Case& c : cases) {
    LexScratch s;
    for (const char* f : c.files) s.Write(f, Fx(std::string("FROM-") + f));
    s.Write("p.cbl", Fx("COPY ABC."));
    int cc = c.copynames_case;
    LexResult r = RunLexer(s, "p.cbl", [cc](VogLexer& l) { l.settings.copynames_case = cc; });
    if (c.found) {
      std::string word = "FROM-" + std::string(c.found);
      // User words reach the stream in upper case, so the expected word is raised too: the content
      // FROM-abc.cpy is looked for as FROM-ABC.CPY.
      for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_NE(r.Stream().find(word), std::string::npos) << c.found << "\n" << r.Stream();
    } else {
      // A copybook that is not found still leaves one token in the stream, so a later stage can
      // see where the COPY stood.
      EXPECT_EQ(r.Stream(), "SEP_UNINLINED_COPY");
      EXPECT_TRUE(r.HasMsg("Cannot find/open file 'ABC' in directories on Copylib path")) << r.Msgs();
    }
  }
}

// A name written in mixed case is tried as written first, then in the
// search above (upper case, then the case retry), in every case setting; a
// COPY whose name is on a line of its own, or in a literal, too. A message
// names the copybook as written.
TEST(LexCopy, MixedCaseNameIsTriedAsWrittenFirst) {
  struct Case {
    std::vector<const char*> files;  // each holds the word FROM-<its index>
    int found;                       // the index of the file read, -1: none
    int copynames_case;
    std::vector<const char*> lines;  // the program
  };
  // The first row needs a file system that tells names apart by case, since its three names differ
  // in nothing else. In the last row setting 0 rules out the lower-case retry, so neither TransRec
  // nor TRANSREC matches the file transrec.cpy.
  const Case cases[] = {
      {{"TransRec.cpy", "TRANSREC.cpy", "transrec.cpy"}, 0, 1, {"COPY TransRec."}},
      {{"TransRec.cpy"}, 0, 0, {"COPY TransRec."}},
      {{"TransRec.cpy"}, 0, 1, {"COPY TransRec."}},
      {{"TransRec.cpy"}, 0, 2, {"COPY TransRec."}},
      {{"TransRec"}, 0, 1, {"COPY TransRec."}},
      {{"TRANSREC.cpy", "transrec.cpy"}, 0, 1, {"COPY TransRec."}},
      {{"transrec.cpy"}, 0, 1, {"COPY TransRec."}},
      {{"TransRec.cpy"}, 0, 1, {"COPY", "    TransRec", "    ."}},
      {{"TransRec.cpy"}, 0, 1, {"COPY 'TransRec'."}},
      {{"transrec.cpy"}, -1, 0, {"COPY TransRec."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines[0]) + " copynames-case " + std::to_string(c.copynames_case));
    LexScratch s;
    // The content is the file's index and not its name, because names that differ only in case
    // would look alike once the lexer has raised them to upper case.
    for (size_t i = 0; i < c.files.size(); ++i) s.Write(c.files[i], Fx("FROM-" + std::to_string(i)));
    std::string program;
    for (const char* line : c.lines) program += Fx(line);
    s.Write("p.cbl", program);
    const int cc = c.copynames_case;
    LexResult r = RunLexer(s, "p.cbl", [cc](VogLexer& l) { l.settings.copynames_case = cc; });
    if (c.found >= 0) {
      EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY TK_USER_DEFD_WORD:FROM-" + std::to_string(c.found) + " SEP_COPY_EOF")
          << r.Msgs();
    } else {
      EXPECT_EQ(r.Stream(), "SEP_UNINLINED_COPY");
      EXPECT_TRUE(r.HasMsg("Cannot find/open file 'TransRec' in directories on Copylib path")) << r.Msgs();
    }
  }
}

TEST(LexCopy, SuffixWithoutDotAndLiteralNames) {
  LexScratch s;
  s.Write("ABC.cbl", Fx("FROM-CBL"));
  s.Write("abc.cob", Fx("FROM-COB"));
  s.Write("p.cbl", Fx("COPY ABC. COPY 'abc.cob'."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) {
    // Setting the count to zero drops the default suffixes, so cbl is the only one left. It is
    // given without a dot and must still find ABC.cbl. The literal 'abc.cob' already carries its
    // suffix and is found although cob is not in the list.
    l.settings.copylib_sfx.count = 0;
    l.settings.copylib_sfx.Add("cbl");
  });
  EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY TK_USER_DEFD_WORD:FROM-CBL SEP_COPY_EOF SEP_INLINED_COPY "
                        "TK_USER_DEFD_WORD:FROM-COB SEP_COPY_EOF")
      << r.Msgs();
}

TEST(LexCopy, PathsAndFullSuffixList) {
  LexScratch s;
  mkdir((s.dir + "/lib").c_str(), 0755);
  s.Write("lib/abc.cpy", Fx("FROM-LIB"));
  s.Write("ABC", Fx("FROM-BARE"));
  // The first COPY names a complete path and has to work whatever the suffix list holds. The
  // second one depends on the search, and only the bare file ABC could satisfy it.
  s.Write("p.cbl", Fx("COPY '" + s.dir + "/lib/abc.cpy'. COPY ABC."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) {
    l.settings.copylib_sfx.count = 0;
    // The suffixes .s0 to .s9 fill the list, and no file has any of them.
    for (int i = 0; i < 10; ++i) l.settings.copylib_sfx.Add(VStringPrintf(".s%d", i));
  });
  // With ten suffixes there is no room for the name as written.
  EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY TK_USER_DEFD_WORD:FROM-LIB SEP_COPY_EOF SEP_UNINLINED_COPY") << r.Msgs();
}

TEST(LexCopy, LibraryFromEnvironment) {
  LexScratch s;
  mkdir((s.dir + "/lib").c_str(), 0755);
  s.Write("lib/X", Fx("FROM-LIB"));
  s.Write("X.cpy", Fx("FROM-DIR"));
  s.Write("p.cbl", Fx("COPY X OF LEXTESTLIB."));
  // A variable inherited from the shell would change the first run, so it is removed before the
  // lexer starts.
  unsetenv("LEXTESTLIB");
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("Environment variable 'LEXTESTLIB' is not defined, so library name is ignored")) << r.Msgs();
  EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY TK_USER_DEFD_WORD:FROM-DIR SEP_COPY_EOF");
  // The variable is read anew in each run. Its value now names the directory to search, so lib/X
  // wins over X.cpy in the scratch directory.
  setenv("LEXTESTLIB", (s.dir + "/lib").c_str(), 1);
  r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY TK_USER_DEFD_WORD:FROM-LIB SEP_COPY_EOF") << r.Msgs();
  // A missing member is reported under the library's name, never the
  // variable's value.
  setenv("LEXTESTLIB", (s.dir + "/nowhere").c_str(), 1);
  r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("Cannot find/open file 'X OF LEXTESTLIB' in directories on Copylib path")) << r.Msgs();
  for (const LexMsg& m : r.msgs) EXPECT_EQ(m.text.find("nowhere"), std::string::npos) << m.text;
  // The environment belongs to the whole process, so the variable must not outlive this test.
  unsetenv("LEXTESTLIB");
}

TEST(LexCopy, ReplacingCommaBySemicolon) {
  // A separator comma between two phrases separates them: it is not the
  // replacement text of the phrase before it.
  const char* statements[] = {"COPY X REPLACING ==,== BY ==;==.", "COPY X REPLACING ==,== BY ==;==, ==Z== BY ==Q==."};
  for (const char* statement : statements) {
    LexScratch s;
    s.Write("X.cpy", Fx("MOVE A, B; C, D."));
    s.Write("p.cbl", Fx(statement));
    LexResult r = RunLexer(s, "p.cbl");
    EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY RW_MOVE TK_USER_DEFD_WORD:A TK_USER_DEFD_WORD:B TK_USER_DEFD_WORD:C "
                          "TK_USER_DEFD_WORD:D SEP_DOT SEP_COPY_EOF")
        << statement << "\n" << r.Msgs();
    // Each comma became a semicolon in front of the next word.
    ASSERT_GE(r.toks.size(), 5u);
    // Separators are no tokens of their own in the stream. They are kept in the text before the
    // following word, so the replacement can only be seen there.
    for (int i : {3, 4}) {
      EXPECT_NE(r.toks[i].before.find("SEP_SEMI"), std::string::npos) << statement << " " << r.toks[i].before;
      EXPECT_EQ(r.toks[i].before.find("SEP_COMMA"), std::string::npos) << statement << " " << r.toks[i].before;
    }
  }
}

// The pseudo-text :TAG: is also replaced when it is just a part of a word: WS-:TAG:-NAME becomes
// WS-ABC-NAME. After REPLACE OFF the same characters fall apart into a colon, a word and a colon.
// Both REPLACE statements leave a SEP_REPLACE token.
TEST(LexCopy, ReplaceInsideWords) {
  LexScratch s;
  s.Write("p.cbl", Fx("REPLACE ==:TAG:== BY ==ABC==.") + Fx("MOVE :TAG:-NAME TO WS-:TAG:-NAME.") +
                       Fx("REPLACE OFF.") + Fx("MOVE :TAG: TO X."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(),
            "SEP_REPLACE RW_MOVE TK_USER_DEFD_WORD:ABC-NAME RW_TO TK_USER_DEFD_WORD:WS-ABC-NAME SEP_DOT SEP_REPLACE RW_MOVE "
            "SEP_COLON TK_USER_DEFD_WORD:TAG SEP_COLON RW_TO TK_USER_DEFD_WORD:X SEP_DOT")
      << r.Msgs();
}

TEST(LexCopy, ReplaceMatchesUpperCasedWordsAndDeletes) {
  LexScratch s;
  // Comparison ignores the case of words, so ==abc== matches Abc, but the literal 'abc' is one
  // token and stays as it is. The empty pseudo-text ==== deletes both words of DROP ME.
  s.Write("p.cbl", Fx("REPLACE ==abc== BY ==X== ==DROP ME== BY ====.") + Fx("MOVE Abc DROP ME TO 'abc'."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "SEP_REPLACE RW_MOVE TK_USER_DEFD_WORD:X RW_TO TK_NONNUM_LIT:'abc' SEP_DOT") << r.Msgs();
}

TEST(LexCopy, StatementErrors) {
  struct Case { std::string src; const char* msg; const char* stream; };
  // The streams show where reading resumes after an error. The word found in place of the expected
  // one is used up: in COPY X followed by STOP RUN, STOP is dropped and RUN comes through. In the
  // first row STOP is taken as the next text-1 and RUN stands where BY should be, so only the
  // period is left.
  const Case cases[] = {
      {Fx("COPY X REPLACING ==A== BY ==B== STOP") + Fx("RUN."), "We expect word BY after text-1 in COPY statement",
       "SEP_DOT"},
      {Fx("COPY X REPLACING ==A== BY ==B=="), "COPY statement should be ended with separator period. Ignored.", ""},
      {Fx("COPY X") + Fx("STOP RUN."), "COPY statement should be ended with separator period. Ignored.",
       "RW_RUN SEP_DOT"},
      {Fx("COPY."), "We expect file name after COPY word. Ignored", ""},
      {Fx("COPY X OF."), "Expect library name after OF/IN word in COPY statement", ""},
      {Fx("COPY X REPLACING A TO B."), "We expect word BY after text-1 in COPY statement", "TK_USER_DEFD_WORD:B SEP_DOT"},
      {Fx("COPY X REPLACING == == BY ==B==."), "The text after REPLACING keyword cannot be empty",
       "SEP_EQEQ TK_USER_DEFD_WORD:B SEP_EQEQ SEP_DOT"},
      {Fx("REPLACE OFF") + Fx("STOP RUN."), "REPLACE OFF statement should be ended with separator period. Ignored.",
       "RW_RUN SEP_DOT"},
      {Fx("COPY X REPLACING ==A== BY ==COPY==."), "COPY statement embedded within a COPY statement. Ignored.", nullptr},
      {Fx("REPLACE ==A== BY ==B== ==C== BY ==D== ==E== BY ==F==") + Fx("==G== BY ==H== ==I== BY ==J==") +
           Fx("==K== BY ==L== ==M== BY ==N==.") + Fx("A K M."),
       "Too many REPLACE phrases. Ignored", "SEP_REPLACE TK_USER_DEFD_WORD:B TK_USER_DEFD_WORD:K TK_USER_DEFD_WORD:N SEP_DOT"},
      // The seventh phrase takes the sixth slot.
      {Fx("COPY X REPLACING ==A== BY ==B== ==C== BY ==D== ==E== BY ==F==") + Fx("==G== BY ==H== ==I== BY ==J==") +
           Fx("==K== BY ==L== ==FROM-X== BY ==N==."),
       "Too many REPLACING phrases. Ignored", "SEP_INLINED_COPY TK_USER_DEFD_WORD:N SEP_DOT SEP_COPY_EOF"},
      {Fx("REPLACE ==A B C D E F G H I J K L M N O P Q R S T U V W X Y Z") + Fx("A1 A2 A3 A4 A5== BY ====.") +
           Fx("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z A1 A2 A3 A5."),
       "Too many tokens in COPY REPLACING pseudo-text.", "SEP_REPLACE SEP_DOT"},
      {Fx("EXEC SQL INCLUDE . END-EXEC.") + Fx("STOP RUN."), "We expect file name after EXEC SQL INCLUDE. Ignored",
       nullptr},
      {Fx("EXEC SQL INCLUDE X STOP.") + Fx("STOP RUN."), "We expect END-EXEC after file name in EXEC SQL INCLUDE. Ignored",
       nullptr},
  };
  // The limit rows share one pattern: what exceeds the limit overwrites the last place. Of seven
  // REPLACE phrases the sixth is lost, so K stays K while M becomes N. The long pseudo-text has 26
  // letters and A1 to A5, 31 tokens. A5 takes the thirtieth place from A4, so the source text
  // without A4 matches and is deleted.
  for (const Case& c : cases) {
    LexScratch s;
    // X exists in every row, so no message can come from a failed search, and FROM-X appears only
    // if the copybook was really read.
    s.Write("X.cpy", Fx("FROM-X."));
    s.Write("p.cbl", c.src);
    LexResult r = RunLexer(s, "p.cbl");
    EXPECT_TRUE(r.HasMsg(c.msg)) << c.src << "\n" << r.Msgs();
    // A null stream means that only the message is checked.
    if (c.stream) {
      EXPECT_EQ(r.Stream(), c.stream) << c.src;
    }
  }
}

TEST(LexCopy, IncLines) {
  LexScratch s;
  s.Write("COPYA.cpy", Fx("FROM-INC."));
  // The -inc lines are written without Fx so that the dash is the first character of the line. The
  // keyword may be in lower case and the statement needs no period. -INCX is not taken as an
  // include of X and yields no token.
  s.Write("p.cbl", "-inc COPYA\n" + Fx("STOP RUN.") + "-INCX\n");
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_EQ(r.Stream(), "SEP_COPY_INC TK_USER_DEFD_WORD:FROM-INC SEP_DOT SEP_COPY_EOF RW_STOP RW_RUN SEP_DOT") << r.Msgs();
  ASSERT_FALSE(r.pending.empty());
  // An -INC line has its own opening token, SEP_COPY_INC, but is recorded in the pending list just
  // like a COPY.
  EXPECT_EQ(r.pending[0], STMT_INLINED_COPY_BEG);
}

TEST(LexCopy, ExecSqlInclude) {
  LexScratch s;
  s.Write("SQLCA.cpy", Fx("01 SQLCODE PIC S9(9)."));
  // The whole first statement, from EXEC to the period after END-EXEC, is replaced by the
  // copybook, whose text is read as COBOL and not as SQL. The second statement shows that an
  // ordinary SQL block still keeps its EXEC and END-EXEC.
  s.Write("p.cbl", Fx("EXEC SQL INCLUDE SQLCA END-EXEC.") + Fx("EXEC SQL SELECT END-EXEC."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.sql = true; });
  EXPECT_EQ(r.Stream(), "SEP_INLINED_COPY TK_INT_NUM_LIT:01 TK_USER_DEFD_WORD:SQLCODE RW_PIC TK_PIC_CHAR_STRING:S9(9) "
                        "SEP_DOT SEP_COPY_EOF RW_EXEC TK_SQL STK_SELECT RW_END_EXEC SEP_DOT")
      << r.Msgs();
  ASSERT_FALSE(r.pending.empty());
  EXPECT_EQ(r.pending[0], STMT_INLINED_INCLUDE_BEG);
}

TEST(LexCopy, NestingTooDeep) {
  LexScratch s;
  // A copies itself: the main file and 19 copybooks are open when the
  // twentieth COPY is refused.
  s.Write("A.cpy", Fx("COPY A."));
  s.Write("p.cbl", Fx("COPY A."));
  LexResult r = RunLexer(s, "p.cbl");
  EXPECT_TRUE(r.HasMsg("COPY/-INC statements are nested too deep")) << r.Msgs();
  int begs = 0, ends = 0;
  for (const LexTok& t : r.toks) {
    begs += t.kind == SEP_INLINED_COPY;
    ends += t.kind == SEP_COPY_EOF;
  }
  // The limit of twenty open files includes the main file, which leaves 19 copybooks. The closing
  // markers must match that number even though the innermost COPY was refused.
  EXPECT_EQ(begs, 19);
  EXPECT_EQ(ends, 19);
}

TEST(LexCopy, InlineCopyOff) {
  LexScratch s;
  // The copybook exists, so the uninlined token can only come from the setting and not from a
  // failed search.
  s.Write("ABC.cpy", Fx("X."));
  s.Write("p.cbl", Fx("COPY ABC."));
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.inline_copy = false; });
  EXPECT_EQ(r.Stream(), "SEP_UNINLINED_COPY");
  EXPECT_TRUE(r.msgs.empty()) << r.Msgs();
}

TEST(LexCopy, NonnumLiteralValue) {
  struct Case { const char* text; const char* value; bool msg; };
  // A doubled quote inside the literal becomes one: 'IT''S' gives IT'S. A hexadecimal literal
  // keeps its digits undecoded. Text without quotes is reported but still loses its first
  // character, so ABC gives BC, and a single quote in the middle ends the value: 'AB'C' gives AB.
  const Case cases[] = {{"'IT''S'", "IT'S", false}, {"\"abc\"", "abc", false}, {"X'41'", "41", false},
                        {"ABC", "BC", true},        {"'AB'C'", "AB", true}};
  for (const Case& c : cases) {
    int messages = 0;
    VString v = VogNonnumLiteralValue([&messages](int, const VogTxtPosn*, const VString*) { ++messages; }, c.text, nullptr);
    EXPECT_STREQ(v.CStr(), c.value) << c.text;
    EXPECT_EQ(messages > 0, c.msg) << c.text;
  }
}

TEST(LexCopy, ExcludedKeywordBecomesUserWord) {
  // The exclusion lasts for the process: the test puts the mask back.
  VogReservedWord* rec = VogFindReservedWord("EXHIBIT", VogReservedWordTable);
  ASSERT_NE(rec, nullptr);
  const uint32_t mask = rec->dial_mask;
  LexScratch s;
  s.Write("p.cbl", Fx("EXHIBIT X."));
  LexResult before = RunLexer(s, "p.cbl");
  EXPECT_EQ(before.Stream(), "RW_EXHIBIT TK_USER_DEFD_WORD:X SEP_DOT");
  LexResult r = RunLexer(s, "p.cbl", [](VogLexer& l) { l.settings.exclude_keywords.Add("exhibit"); });
  EXPECT_EQ(r.Stream(), "TK_USER_DEFD_WORD:EXHIBIT TK_USER_DEFD_WORD:X SEP_DOT");
  // This run asks for no exclusion and still gets a user word, because the earlier run changed the
  // shared table. The keyword in exclude_keywords was written in lower case and matched all the
  // same.
  LexResult later = RunLexer(s, "p.cbl");
  EXPECT_EQ(later.Stream(), "TK_USER_DEFD_WORD:EXHIBIT TK_USER_DEFD_WORD:X SEP_DOT");
  // Without this, later tests in the same process would read EXHIBIT as a user word. The checks
  // since the mask was saved are EXPECTs, which do not leave the test on failure, so this line is
  // still reached.
  rec->dial_mask = mask;
}
