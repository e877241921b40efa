// EXEC CICS commands through the parser: the command nodes with their
// options in the slots of their command, the fixed-body commands (ASSIGN,
// HANDLE AID, HANDLE CONDITION, IGNORE CONDITION), the refusals and syntax
// errors with their exact messages, and a whole online program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "vog/grammar/actions/act_print.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {

// A program around one EXEC CICS command (the snippet, columns 12 on).
std::string Program(const std::string& snippet) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. T.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01 X PIC X(10).\n"
         "       01 R PIC X(10).\n"
         "       01 K PIC X(5).\n"
         "       01 P USAGE POINTER.\n"
         "       01 Q USAGE POINTER.\n"
         "       01 WS-MAP PIC X(8).\n"
         "       01 WS-REC PIC X(20).\n"
         "       01 WS-RESP PIC S9(8) COMP.\n"
         "       01 WS-RESP2 PIC S9(8) COMP.\n"
         "       01 WS-SYS PIC X(4).\n"
         "       01 WS-APPL PIC X(8).\n"
         "       LINKAGE SECTION.\n"
         "       01 LS-REC PIC X(20).\n"
         "       PROCEDURE DIVISION.\n"
         "       P1.\n"
         "           EXEC CICS " +
         snippet +
         "\n"
         "           END-EXEC.\n"
         "       P2.\n"
         "           STOP RUN.\n";
}

class CicsFixture : public ParseFixture {
 protected:
  // Parses text from a scratch file of this test's own (tests run side by side).
  int ParseText(const std::string& text) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = std::string(ORDOMAT_BINARY_DIR) + "/act_cics_" + (info ? info->name() : "none") + ".cbl";
    {
      std::ofstream out(path);
      out << text;
      EXPECT_TRUE(out.good()) << path;
    }
    return ParsePath(path, VOG_DIAL_VSII);
  }
  struct Case {
    const char* snippet;
    const char* command;
    std::vector<std::string> msgs;
  };
  // Each snippet in a program: the result, the command's tree and the messages.
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      int rc = ParseText(Program(c.snippet));
      EXPECT_EQ(rc, c.msgs.empty() ? VOG_PARSE_OK : VOG_PARSE_ERRORS) << c.snippet;
      EXPECT_EQ(Command(), c.command) << c.snippet;
      EXPECT_EQ(Messages(), c.msgs) << c.snippet;
    }
  }
  // The command under the first STMT_EXEC_CICS, on one line.
  std::string Command() {
    std::vector<VogExpr*> v = All(STMT_EXEC_CICS);
    return v.empty() ? std::string() : VogTreeLine(v[0]->Args(0));
  }
};

// The command frame: the command words, the leading options (MAP right
// after RECEIVE or SEND, SET right after ADDRESS), refused and repeated
// options, and syntax errors at the start of the body.
TEST_F(CicsFixture, CommandFrame) {
  RunCases({
      {"RETURN",
       "CS_STMT_RETURN(~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST)",
       {"syntax error. at token: keyword END-EXEC"}},
      {"FROM(X)",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(FROM, (, X, )))",
       {"syntax error. at token: keyword FROM"}},
      {"FOO BAR",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(FOO, BAR))",
       {"syntax error. at token: user-word FOO"}},
      {"RECEIVE MAP('M1') INTO(X)",
       "CS_STMT_RECEIVE_MAP(CS_CL_MAP('M1'), ~, ~, ~, CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(X))), ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"SEND MAPSET('S') MAP('M')",
       "CS_STMT_SEND(~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"Option MAPSET can not be used in CICS statement SEND. Option ignored.", "Option MAP can not be used in CICS statement SEND. Option ignored."}},
      {"ADDRESS CWA(P) SET(Q)",
       "CS_STMT_ADDRESS(~, ~, ~, CS_CL_CWA(NAMED_OBJ_USE(OF_IN_LIST(P))), ~, ~, ~, ~, ~, ~)",
       {"Option SET can not be used in CICS statement ADDRESS. Option ignored."}},
      {"ADDRESS SET(Q) USING(P)",
       "CS_STMT_ADDRESS_SET(CS_CL_SET(NAMED_OBJ_USE(OF_IN_LIST(Q))), CS_CL_USING(NAMED_OBJ_USE(OF_IN_LIST(P))), ~, ~, ~)",
       {}},
      {"SEND FROM(X) TEXT",
       "CS_STMT_SEND(~, ~, ~, ~, CS_CL_FROM(NAMED_OBJ_USE(OF_IN_LIST(X))), ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"syntax error. at token: keyword TEXT", "Option TEXT can not be used in CICS statement SEND. Option ignored."}},
      {"READQ TD QUEUE('Q')",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(READQ, TD, QUEUE, (, 'Q', )))",
       {"syntax error. at token: keyword TD"}},
      {"READ FILE('A') FILE('B')",
       "CS_STMT_READ(~, CS_CL_FILE('A'), ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"Clause File/Dataset is set more than once. Ignoring second instance."}},
      {"ABEND QUEUE('Q')",
       "CS_STMT_ABEND(~, ~, ~, ~, ~, ~, ~)",
       {"Option QUEUE can not be used in CICS statement ABEND. Option ignored."}},
      {"READ INTO(R) SET(P)",
       "CS_STMT_READ(~, ~, ~, ~, ~, CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(R))), ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"Clause Into/Set is set more than once. Ignoring second instance."}},
  });
}

// ASSIGN groups (their names are taken as written, whatever they spell) and
// the condition lists of HANDLE AID, HANDLE CONDITION and IGNORE CONDITION.
TEST_F(CicsFixture, GroupsAndConditionHandlers) {
  RunCases({
      {"ASSIGN SYSID(WS-SYS) APPLID(WS-APPL)",
       "CS_STMT_ASSIGN(~, CS_ASSIGNMENT_LIST(CS_GRP_ASSIGN(SYSID, NAMED_OBJ_USE(OF_IN_LIST(WS-SYS))), CS_GRP_ASSIGN(APPLID, NAMED_OBJ_USE(OF_IN_LIST(WS-APPL)))), ~, ~, ~)",
       {}},
      {"ASSIGN",
       "CS_STMT_ASSIGN(~, ~, ~, ~, ~)",
       {}},
      {"ASSIGN RESP(X)",
       "CS_STMT_ASSIGN(~, CS_ASSIGNMENT_LIST(CS_GRP_ASSIGN(RESP, NAMED_OBJ_USE(OF_IN_LIST(X)))), ~, ~, ~)",
       {}},
      {"ASSIGN NOHANDLE",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(ASSIGN, NOHANDLE))",
       {"syntax error. at token: keyword END-EXEC"}},
      {"HANDLE CONDITION NOTFND(P1) ERROR",
       "CS_STMT_HANDLE_CONDITION(~, CS_COND_HANDLER_LIST(CS_GRP_CONDITION_HANDLER(NOTFND, NAMED_OBJ_USE(OF_IN_LIST(P1))), CS_GRP_CONDITION_HANDLER(ERROR, ~)), ~, ~, ~)",
       {}},
      {"HANDLE CONDITION",
       "CS_STMT_HANDLE_CONDITION(~, ~, ~, ~, ~)",
       {}},
      {"IGNORE CONDITION",
       "CS_STMT_IGNORE_CONDITION(~, ~, ~, ~, ~)",
       {}},
      {"HANDLE AID PF3(P1)",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(HANDLE, AID, PF3, (, P1, )))",
       {"syntax error. at token: keyword PF3"}},
      {"HANDLE AID PF20(P1) MYCOND",
       "CS_STMT_HANDLE_AID(~, CS_COND_HANDLER_LIST(CS_GRP_CONDITION_HANDLER(PF20, NAMED_OBJ_USE(OF_IN_LIST(P1))), CS_GRP_CONDITION_HANDLER(MYCOND, ~)), ~, ~, ~)",
       {}},
      {"HANDLE AID RESP(X)",
       "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(HANDLE, AID, RESP, (, X, )))",
       {"syntax error. at token: keyword RESP"}},
  });
}

// Options: with and without a value, the value forms, any order, and the
// syntax errors between options that the option list catches.
TEST_F(CicsFixture, Options) {
  RunCases({
      {"SEND MAP('M1') MAPSET('S1') ERASE FREEKB",
       "CS_STMT_SEND_MAP(CS_CL_MAP('M1'), ~, ~, CS_CL_MAPSET('S1'), ~, ~, ~, ~, ~, CS_CL_ERASE, ~, CS_CL_FREEKB, ~, ~, ~, ~, ~)",
       {}},
      {"SEND MAP(WS-MAP) CURSOR",
       "CS_STMT_SEND_MAP(CS_CL_MAP(NAMED_OBJ_USE(OF_IN_LIST(WS-MAP))), ~, ~, ~, ~, ~, ~, CS_CL_CURSOR(~), ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"SEND MAP('M') CURSOR(5)",
       "CS_STMT_SEND_MAP(CS_CL_MAP('M'), ~, ~, ~, ~, ~, ~, CS_CL_CURSOR(5), ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"RETURN NOHANDLE(X)",
       "CS_STMT_RETURN(~, ~, ~, ~, ~, ~, ~, ~, CS_CL_NOHANDLE, ~, ~)",
       {"syntax error. at token: ("}},
      {"SEND TEXT FROM ERASE",
       "CS_STMT_SEND_TEXT(~, ~, ~, ~, CS_CL_ERASE, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"syntax error. at token: keyword ERASE"}},
      // A word that is no option of the command, named as written.
      {"SYNCPOINT ROLLBACK",
       "CS_STMT_SYNCPOINT(~, ~, ~, ~)",
       {"syntax error. at token: user-word ROLLBACK", "Option ROLLBACK can not be used in CICS statement SYNCPOINT. Option ignored."}},
      {"SEND MAP('M') QUEUE('Q')",
       "CS_STMT_SEND_MAP(CS_CL_MAP('M'), ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"Option QUEUE can not be used in CICS statement SEND MAP. Option ignored."}},
      {"READ INTO(R) LENGTH(LENGTH OF WS-REC)",
       "CS_STMT_READ(~, ~, ~, ~, ~, CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(R))), CS_CL_LENGTH(SR_LENGTH_OF(NAMED_OBJ_USE(OF_IN_LIST(WS-REC)))), ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"ADDRESS SET(ADDRESS OF LS-REC) USING(P)",
       "CS_STMT_ADDRESS_SET(CS_CL_SET(SR_ADDRESS_OF(NAMED_OBJ_USE(OF_IN_LIST(LS-REC)))), CS_CL_USING(NAMED_OBJ_USE(OF_IN_LIST(P))), ~, ~, ~)",
       {}},
      {"SEND TEXT FROM('TEXT')",
       "CS_STMT_SEND_TEXT(~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"syntax error. at token: nonnum-literal 'TEXT'"}},
      {"READ INTO(R) FILE('F') RIDFLD(K)",
       "CS_STMT_READ(~, CS_CL_FILE('F'), ~, ~, ~, CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(R))), ~, CS_CL_RIDFLD(NAMED_OBJ_USE(OF_IN_LIST(K))), ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"READ FILE('F') RIDFLD(K) INTO(R)",
       "CS_STMT_READ(~, CS_CL_FILE('F'), ~, ~, ~, CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(R))), ~, CS_CL_RIDFLD(NAMED_OBJ_USE(OF_IN_LIST(K))), ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {}},
      {"SYNCPOINT RESP(WS-RESP) RESP2(WS-RESP2) NOHANDLE",
       "CS_STMT_SYNCPOINT(~, CS_CL_NOHANDLE, CS_CL_RESP(NAMED_OBJ_USE(OF_IN_LIST(WS-RESP))), CS_CL_RESP2(NAMED_OBJ_USE(OF_IN_LIST(WS-RESP2))))",
       {}},
      {"READ FILE('F') FOO(X) INTO(R)",
       "CS_STMT_READ(~, CS_CL_FILE('F'), ~, ~, ~, CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(R))), ~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~)",
       {"syntax error. at token: user-word FOO", "Option FOO can not be used in CICS statement READ. Option ignored."}},
      {"RETURN TRANSID('T1') QNAME('X') LENGTH(10)",
       "CS_STMT_RETURN(~, CS_CL_TRANSID('T1'), ~, CS_CL_LENGTH(10), ~, ~, ~, ~, ~, ~, ~)",
       {"Option QNAME can not be used in CICS statement RETURN. Option ignored."}},
  });
}

// A refused option, and a second option for a filled slot, keep their words
// in the tree (with the command words, in front of slot 0).
TEST_F(CicsFixture, RefusedOptionsKeepTheirWords) {
  for (const char* snippet : {"SEND MAPSET('S') MAP('M')", "ADDRESS CWA(P) SET(Q)", "READ FILE('A') FILE('B')",
                              "ABEND QUEUE('Q') NODUMP", "RETURN TRANSID('T1') QNAME('X') LENGTH(10)"}) {
    EXPECT_EQ(ParseText(Program(snippet)), VOG_PARSE_ERRORS) << snippet;
    std::vector<VogExpr*> st = All(STMT_EXEC_CICS);
    ASSERT_EQ(st.size(), 1u);
    auto words = [](std::string t) {
      std::string spaced;
      for (char c : t) spaced += (c == '(' || c == ')') ? std::string(" ") + c + " " : std::string(1, c);
      std::vector<std::string> v;
      size_t i = 0;
      while ((i = spaced.find_first_not_of(' ', i)) != std::string::npos) {
        size_t j = spaced.find(' ', i);
        v.push_back(spaced.substr(i, j - i));
        i = j;
      }
      std::sort(v.begin(), v.end());
      return v;
    };
    EXPECT_EQ(words(TreeWords(st[0])), words(std::string("EXEC CICS ") + snippet + " END-EXEC")) << snippet;
  }
}

// A pseudo-conversational online program: every command parses into its
// node with no message; the command words stand in front of slot 0.
TEST_F(CicsFixture, OnlineProgram) {
  EXPECT_EQ(ParseFile("cics_online.cbl", VOG_DIAL_VSII), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_TRUE(Messages().empty());
  std::vector<VogExpr*> st = All(STMT_EXEC_CICS);
  EXPECT_EQ(st.size(), 22u);
  std::string ops;
  for (VogExpr* s : st) ops += std::string(VogOperName(s->Args(0)->Oper())) + " ";
  EXPECT_EQ(ops,
            "CS_STMT_HANDLE_CONDITION CS_STMT_HANDLE_ABEND CS_STMT_ASSIGN CS_STMT_ASKTIME CS_STMT_FORMATTIME "
            "CS_STMT_SEND_MAP CS_STMT_RECEIVE_MAP CS_STMT_READ CS_STMT_REWRITE CS_STMT_WRITE CS_STMT_DELETE "
            "CS_STMT_STARTBR CS_STMT_READNEXT CS_STMT_READPREV CS_STMT_ENDBR CS_STMT_LINK CS_STMT_SYNCPOINT "
            "CS_STMT_XCTL CS_STMT_RETURN CS_STMT_SEND_TEXT CS_STMT_RETURN CS_STMT_ABEND ");
  EXPECT_EQ(VogTreeLine(st[7]->Args(0)),
            "CS_STMT_READ(~, CS_CL_DATASET('ACCTDAT'), ~, CS_CL_UPDATE(~), ~, "
            "CS_CL_INTO(NAMED_OBJ_USE(OF_IN_LIST(WS-REC))), "
            "CS_CL_LENGTH(SR_LENGTH_OF(NAMED_OBJ_USE(OF_IN_LIST(WS-REC)))), "
            "CS_CL_RIDFLD(NAMED_OBJ_USE(OF_IN_LIST(WS-KEY))), "
            "CS_CL_KEYLENGTH(SR_LENGTH_OF(NAMED_OBJ_USE(OF_IN_LIST(WS-KEY)))), ~, ~, ~, ~, ~, ~, "
            "CS_CL_RESP(NAMED_OBJ_USE(OF_IN_LIST(WS-RESP))), CS_CL_RESP2(NAMED_OBJ_USE(OF_IN_LIST(WS-RESP2))))");
  for (VogExpr* s : st) {
    VogArgSlot* slot0 = s->Args(0)->ArgSlots(0);
    ASSERT_NE(slot0, nullptr);
    EXPECT_FALSE(slot0->tokens.IsEmpty()) << VogOperName(s->Args(0)->Oper());
    EXPECT_TRUE(s->Args(0)->tail.IsEmpty()) << VogOperName(s->Args(0)->Oper());
  }
  // The words of each command: EXEC CICS and the command words first (the
  // gathering takes the tokens out of the tree, so it comes last).
  EXPECT_EQ(TreeWords(st[5]).substr(0, 24), "EXEC CICS SEND MAP ( 'CO");
  EXPECT_EQ(TreeWords(st[6]).substr(0, 27), "EXEC CICS RECEIVE MAP ( 'CO");
  EXPECT_EQ(TreeWords(st[19]).substr(0, 24), "EXEC CICS SEND TEXT FROM");
}

// ASSIGN reads its group names with keywords and name look-up off. Inside
// constructs whose reading the parser first tries ahead, the tokens read
// during the trial keep the kinds the real parse needs.
TEST_F(CicsFixture, AssignInsideTriedConstructs) {
  const char* assign = "EXEC CICS ASSIGN SYSID(WS-SYS) APPLID(WS-APPL) END-EXEC";
  const std::string bodies[] = {
      std::string("ADD 1 TO WS-RESP ON SIZE ERROR\n           ") + assign +
          "\n           NOT ON SIZE ERROR\n           " + assign + "\n           END-ADD",
      std::string("IF X = R\n           ") + assign + "\n           ELSE\n           " + assign +
          "\n           END-IF",
      std::string("EVALUATE TRUE WHEN X = R\n           ") + assign + "\n           WHEN OTHER\n           " +
          assign + "\n           END-EVALUATE",
      std::string("PERFORM UNTIL X = R\n           ") + assign + "\n           " + assign +
          "\n           END-PERFORM",
  };
  for (const std::string& body : bodies) {
    std::string text = Program("RETURN");
    text.replace(text.find("EXEC CICS RETURN"), 16, body + "\n           EXEC CICS RETURN");
    EXPECT_EQ(ParseText(text), VOG_PARSE_OK) << body << (Messages().empty() ? "" : "\n" + Messages()[0]);
    std::vector<VogExpr*> st = All(CS_STMT_ASSIGN);
    ASSERT_EQ(st.size(), 2u) << body;
    for (VogExpr* a : st)
      EXPECT_EQ(VogTreeLine(a->Args(ASS_ASSIGNMENT_LIST)),
                "CS_ASSIGNMENT_LIST(CS_GRP_ASSIGN(SYSID, NAMED_OBJ_USE(OF_IN_LIST(WS-SYS))), "
                "CS_GRP_ASSIGN(APPLID, NAMED_OBJ_USE(OF_IN_LIST(WS-APPL))))")
          << body;
  }
}

// After a syntax error in a command (inside ASSIGN, or a word that is no
// command) the parse goes on: the words after END-EXEC are read as usual
// again (reserved words recognised, names looked up) and the next command
// parses.
TEST_F(CicsFixture, ParseGoesOnAfterABrokenCommand) {
  for (const char* snippet : {"ASSIGN NOHANDLE", "FOO BAR(X)", "READQ TD QUEUE('Q')"}) {
    std::string text = Program(snippet);
    text.replace(text.find("       P2."), 0,
                 "           MOVE X TO R.\n           EXEC CICS XCTL PROGRAM('P') END-EXEC.\n");
    EXPECT_EQ(ParseText(text), VOG_PARSE_ERRORS) << snippet;
    EXPECT_EQ(Messages().size(), 1u) << snippet;
    EXPECT_EQ(Nth(STMT_MOVE), "STMT_MOVE(NAMED_OBJ_USE(OF_IN_LIST(X)), IDENT_LIST(NAMED_OBJ_USE(OF_IN_LIST(R))))")
        << snippet;
    EXPECT_EQ(Nth(CS_STMT_XCTL), "CS_STMT_XCTL(~, CS_CL_PROGRAM('P'), ~, ~, ~, ~, ~, ~, ~)") << snippet;
  }
}

// The EIB block in the LINKAGE SECTION: by the setting, and with "auto" by
// the names the first program uses.
TEST_F(CicsFixture, EibBlockBySetting) {
  struct Case {
    int setting;
    const char* use;
    bool block;
  };
  const Case cases[] = {{VOG_YN_YES, "MOVE X TO R", true},     {VOG_YN_NO, "MOVE EIBAID TO R", false},
                        {VOG_YN_DIAL, "MOVE EIBAID TO R", true}, {VOG_YN_DIAL, "MOVE EIBTRMID TO R", true},
                        {VOG_YN_DIAL, "MOVE EIBRESP2 TO WS-RESP2", false},
                        {VOG_YN_DIAL, "MOVE EIBRESP TO WS-RESP", true},
                        {VOG_YN_DIAL, "MOVE X TO R", false}};
  for (const Case& c : cases) {
    std::string text = Program("RETURN");
    text.replace(text.find("       P2."), 0, "           " + std::string(c.use) + ".\n");
    p_.cics_eib = c.setting;
    int rc = ParseText(text);
    bool block = false;
    for (VogExpr* e : All(DECL_DD_ENTRY)) {
      VogExpr* n = e->Args(DD_DATA_NAME);
      if (n && n->Image() && std::string(n->Image()->CStr()) == "EIBCALEN") block = true;
    }
    EXPECT_EQ(block, c.block) << c.setting << " " << c.use;
    // Without the block EIBAID is an undefined name; with it every use resolves.
    EXPECT_EQ(rc, c.block || std::string(c.use).find("EIB") == std::string::npos ? VOG_PARSE_OK : VOG_PARSE_ERRORS)
        << c.setting << " " << c.use;
  }
}

// A program that has been through a CICS translator declares the EIB block
// itself and names it in PROCEDURE DIVISION USING: it gets no second one,
// whatever the setting, and its uses resolve to its own entries. A program
// that only names DFHEIBLK without declaring it still gets the block.
TEST_F(CicsFixture, OwnEibBlockGetsNoSecond) {
  const std::string own =
      "       01  DFHEIBLK.\n"
      "           02  EIBTIME   PIC S9(7) COMP-3.\n"
      "           02  EIBTRMID  PIC X(4).\n"
      "           02  EIBCALEN  PIC S9(4) COMP.\n"
      "           02  EIBAID    PIC X(1).\n"
      "       01  DFHCOMMAREA PIC X(100).\n";
  struct Case {
    int setting;
    bool declares;
    int eibcalen;  // entries named EIBCALEN
  };
  const Case cases[] = {{VOG_YN_DIAL, true, 1}, {VOG_YN_YES, true, 1}, {VOG_YN_DIAL, false, 1}};
  for (const Case& c : cases) {
    std::string text = Program("RETURN");
    text.replace(text.find("       01 LS-REC PIC X(20).\n"), 28, c.declares ? own : "       01  DFHCOMMAREA PIC X.\n");
    text.replace(text.find("PROCEDURE DIVISION."), 19, "PROCEDURE DIVISION USING DFHEIBLK DFHCOMMAREA.");
    text.replace(text.find("       P2."), 0, "           MOVE EIBAID TO R.\n           MOVE EIBCALEN TO K.\n");
    p_.cics_eib = c.setting;
    EXPECT_EQ(ParseText(text), VOG_PARSE_OK) << c.setting << " " << c.declares << "\n" << Joined(Messages());
    int eibcalen = 0, dfheiblk = 0;
    for (VogExpr* e : All(DECL_DD_ENTRY)) {
      VogExpr* n = e->Args(DD_DATA_NAME);
      if (n == nullptr || n->Image() == nullptr) continue;
      eibcalen += std::string(n->Image()->CStr()) == "EIBCALEN";
      dfheiblk += std::string(n->Image()->CStr()) == "DFHEIBLK";
    }
    EXPECT_EQ(eibcalen, c.eibcalen) << c.setting << " " << c.declares;
    EXPECT_EQ(dfheiblk, 1) << c.setting << " " << c.declares;
  }
}

// Damaged commands: words dropped, doubled or swapped and parentheses cut
// from the commands of the online program. Every parse ends with a result
// and a tree; nothing crashes or leaks (the sanitizer build runs this too).
TEST_F(CicsFixture, DamagedCommandsParseToTheEnd) {
  std::ifstream in(ActionFixturePath("cics_online.cbl"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GT(lines.size(), 50u);
  std::mt19937 rng(18);
  const char* junk[] = {"(", ")", "MAP", "SET", "ASSIGN", "FROM", "NOHANDLE", "X(", "'A'", "END-EXEC", "LENGTH OF",
                        "TD", "PF3", "ZZZ", "RESP(", "."};
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> v = lines;
    for (int k = 0; k < 3; ++k) {
      size_t i = 22 + rng() % (v.size() - 22);
      std::string& l = v[i];
      if (l.size() < 13) continue;
      size_t at = 11 + rng() % (l.size() - 11);
      switch (rng() % 3) {
        case 0: l.erase(at, 1 + rng() % 6); break;
        case 1: l.insert(at, std::string(" ") + junk[rng() % std::size(junk)] + " "); break;
        default: std::swap(v[i], v[22 + rng() % (v.size() - 22)]); break;
      }
      if (l.size() > 72) l.resize(72);
    }
    std::string text;
    for (const std::string& l : v) text += l + "\n";
    int rc = ParseText(text);
    EXPECT_LE(rc, VOG_PARSE_ERRORS) << "round " << round;
    EXPECT_NE(tree_, nullptr) << "round " << round;
  }
}

}  // namespace

namespace {

// A program that mixes EXEC CICS and EXEC SQL: both kinds of block parse into
// their statements, with SQLCA included and the EIB items defined.
TEST_F(CicsFixture, MixedWithEmbeddedSql) {
  p_.copylib_dir[0] = VString(ActionFixturePath("sqlcpy").c_str());
  p_.copylib_dir_count = 1;
  p_.copylib_sfx[0] = VString(".cpy");
  p_.copylib_sfx_count = 1;
  ASSERT_EQ(ParseFile("cics_sql_mixed.cbl", VOG_DIAL_VSII), VOG_PARSE_OK)
      << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_TRUE(Messages().empty());
  std::string cics;
  for (VogExpr* s : All(STMT_EXEC_CICS)) cics += std::string(VogOperName(s->Args(0)->Oper())) + " ";
  EXPECT_EQ(cics, "CS_STMT_RECEIVE_MAP CS_STMT_SEND_MAP CS_STMT_RETURN ");
  std::vector<VogExpr*> sql = All(STMT_EXEC_SQL);
  ASSERT_EQ(sql.size(), 1u);
  EXPECT_STREQ(VogOperName(sql[0]->Args(0)->Oper()), "SQL_STMT_SELECT");
  EXPECT_EQ(All(STMT_INLINED_INCLUDE_BEG).size(), 1u);
}

}  // namespace
