// Sources that are wrong or unusual: the parser reports what is wrong, never
// reads for ever, and releases every node it began (the sanitizer tree runs
// these too, so a leftover shows as a leak, a node used after its release as
// a fault). Error recovery that gives up parts of the tree is among them: a
// phrase or an entry refused with the pending syntax-error node inside it,
// recovery popping a marker's node together with the entries it took from
// below, trials that fail on every alternative after nodes were built.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "lbase/pool.h"
#include "parse_fixture.h"
#include "tree_support.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

std::string Data(const char* name) { return std::string(ORDOMAT_TEST_DATA) + "/parse/" + name; }

class ParseBadSource : public ::testing::Test {
 protected:
  void TearDown() override { delete tree_; }
  int Run(const std::string& path, int lang = VOG_DIAL_ANSI85) {
    p_.lang = lang;
    p_.lang2 = VOG_DIAL_NONE;
    p_.line_format = VOG_LINE_FORMAT_DIAL;
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    p_.message_callback = [](int kind, const VogTxtPosn*, const VString* text) {
      Direct().push_back(std::to_string(kind) + " " + (text ? text->CStr() : ""));
    };
    Direct().clear();
    delete tree_;
    tree_ = nullptr;
    msgs_.Clear();
    return p_.Parse(VString(path.c_str()), &tree_, &msgs_);
  }
  // The listed messages, then those that bypass the list (severity first).
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) v.push_back(c->token->text.CStr());
    for (const std::string& d : Direct()) v.push_back(d);
    return v;
  }
  bool HasMessage(const std::string& text) const {
    for (const std::string& m : Messages())
      if (m == text) return true;
    return false;
  }
  // How often a listed message has exactly this text.
  int Count(const std::string& text) const {
    int n = 0;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) n += text == c->token->text.CStr();
    return n;
  }
  static std::vector<std::string>& Direct() {
    static std::vector<std::string> v;
    return v;
  }

  VogParserImpl p_;
  VogExpr* tree_ = nullptr;
  VogTokenList msgs_;
};

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& m : v) s += m + "\n";
  return s;
}

// An OS/VS NOTE paragraph: the lexer hands its words to the parser's NOTE
// collector, which takes their text only (the words stay the lexer's; the
// plain build used to crash here, the sanitizer tree showed a use after
// free).
TEST_F(ParseBadSource, NoteStatementParses) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Run(Data("note_osvs.cbl"), VOG_DIAL_OSVS), 0) << Joined(Messages());
    EXPECT_TRUE(Messages().empty()) << Joined(Messages());
  }
}

// Entries that are refused, and programs nested past the limit, are
// reported and released; the parse goes on behind them.
TEST_F(ParseBadSource, RefusedEntriesAndProgramsAreReleased) {
  EXPECT_EQ(Run(Data("level0.cbl")), 2);
  EXPECT_TRUE(HasMessage("Level number should be between 01 and 49, or 66, 77, 78, 88, not 00")) << Joined(Messages());
  EXPECT_TRUE(HasMessage("Level number should be between 01 and 49, or 66, 77, 78, 88, not 99")) << Joined(Messages());

  // One program more than the limit allows, each nested in the one before.
  std::string path = ::testing::TempDir() + "nested_past_limit_" + std::to_string(::getpid()) + ".cbl";
  {
    std::ofstream os(path);
    const int n = VOG_MAX_NESTED_PROGRAMS + 1;
    for (int i = 0; i < n; ++i)
      os << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. P" << i
         << ".\n       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n       01 W" << i
         << " PIC X.\n       PROCEDURE DIVISION.\n           STOP RUN.\n";
    for (int i = n - 1; i >= 0; --i) os << "       END PROGRAM P" << i << ".\n";
    ASSERT_TRUE(os.good());
  }
  // A terminal message: the parse has failed, whatever else it built.
  EXPECT_EQ(Run(path), VOG_PARSE_FAILED);
  EXPECT_EQ(tree_, nullptr);
  EXPECT_TRUE(HasMessage(std::to_string(MSG_TERMINAL) + " Too many levels of Nested Programs")) << Joined(Messages());
  std::remove(path.c_str());
}

// An item written after a 66-level entry would nest under it and get no
// storage: the record would come out short. It is an error at the entry;
// a condition under the 66 entry and the next record are fine.
TEST_F(ParseBadSource, EntryAfterLevel66IsAnError) {
  EXPECT_EQ(Run(Data("after66.cbl")), 2);
  std::vector<std::string> m = Messages();
  ASSERT_EQ(m.size(), 1u) << Joined(m);
  EXPECT_EQ(m[0], "Level 05 entry follows a 66-level entry and belongs to no item of the record");
  ASSERT_NE(msgs_.first, nullptr);
  EXPECT_EQ(msgs_.first->token->range.beg.line, 9);
}

// A copybook or a source that is no regular file (a device, a FIFO) is
// refused with a message instead of being read for ever.
TEST_F(ParseBadSource, NonRegularFilesAreRefused) {
  EXPECT_EQ(Run("/dev/zero"), VOG_PARSE_NO_INPUT);
  EXPECT_TRUE(HasMessage("'/dev/zero' is not a regular file")) << Joined(Messages());

  EXPECT_EQ(Run(Data("irregular.cbl")), 2);
  EXPECT_TRUE(HasMessage("'/dev/zero' is not a regular file")) << Joined(Messages());

  // A FIFO found along the copybook directories stops the search.
  std::string dir = ::testing::TempDir() + "fifo_copylib_" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0755);
  std::string fifo = dir + "/fifobook.cpy";
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string src = dir + "/fifo.cbl";
  {
    std::ofstream os(src);
    os << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. F.\n       DATA DIVISION.\n"
          "       WORKING-STORAGE SECTION.\n       COPY FIFOBOOK.\n       01 C PIC X.\n"
          "       PROCEDURE DIVISION.\n           STOP RUN.\n";
  }
  p_.copylib_dir[0] = VString(dir.c_str());
  p_.copylib_dir_count = 1;
  EXPECT_EQ(Run(src), 2);
  EXPECT_TRUE(HasMessage("'" + fifo + "' is not a regular file")) << Joined(Messages());
  std::remove(fifo.c_str());
  std::remove(src.c_str());
  ::rmdir(dir.c_str());
}

// The statement verbs of a tree in walk order, as their operation names.
std::vector<std::string> StatementVerbs(VogExpr* tree) {
  std::vector<std::string> v;
  VogWalkTree(tree, &v, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
                if (n->Oper() == SYMBOL_TABLE_ELT_LIST) return VOG_WALK_SKIP;
                std::string name = VogOperName(n->Oper());
                if (VogOperIsStmt(n->Oper()) && name.compare(0, 5, "STMT_") == 0)
                  static_cast<std::vector<std::string>*>(ctx)->push_back(name);
                return VOG_WALK_CHILDREN;
              }});
  return v;
}

// READ and WRITE keep one of AT END and INVALID KEY; the phrase given up
// held the pending error node. The statements stay what they are, and the
// parse ends with its two reports.
TEST_F(ParseBadSource, PhraseGivenUpWithTheErrorNode) {
  ASSERT_EQ(Run(Data("both_phrases.cbl")), VOG_PARSE_ERRORS) << Joined(Messages());
  EXPECT_EQ(Count("Both AT AND and INVALID KEY used"), 1) << Joined(Messages());
  EXPECT_EQ(Count("Both AT END-OF-PAGE and INVALID KEY used"), 1) << Joined(Messages());
  EXPECT_TRUE(Direct().empty()) << Joined(Messages());
  std::vector<std::string> verbs = StatementVerbs(tree_);
  EXPECT_EQ(verbs, (std::vector<std::string>{"STMT_READ", "STMT_MOVE", "STMT_WRITE", "STMT_MOVE", "STMT_DISPLAY",
                                              "STMT_STOP"}));
}

// Refused entries and clauses, and a statement whose node recovery pops
// with the item list it took from the entry below: each case reports, goes
// on and leaves a tree.
TEST_F(ParseBadSource, RefusedOrPoppedNodesLeaveNothingDangling) {
  struct Case {
    const char* file;
    const char* message;  // a listed message the parse must give
  } cases[] = {
      {"level00_noperiod.cbl", "Level number should be between 01 and 49, or 66, 77, 78, 88, not 00"},
      {"accept_exception.cbl", "syntax error. at token: )"},
      {"currency_twice.cbl", "Clause Currency Sign is set more than once. Ignoring second instance."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Run(Data(c.file)), VOG_PARSE_ERRORS) << Joined(Messages());
    EXPECT_EQ(Count(c.message), 1) << Joined(Messages());
    EXPECT_TRUE(Direct().empty()) << Joined(Messages());
    ASSERT_NE(tree_, nullptr);
  }
}

// Recovery pops DECIMAL-POINT IS before any syntax-error node is open to
// take them: the parser keeps them aside, spelled and placed as written,
// until the next parse. The name an ASSIGN EXTERNAL clause holds keeps its
// word in the tree.
TEST_F(ParseBadSource, TextRecoveryThrowsAwayIsKeptAside) {
  ASSERT_EQ(Run(Data("set_aside.cbl")), VOG_PARSE_ERRORS) << Joined(Messages());
  std::string dropped;
  for (VogTokenCell* c = p_.DroppedTokens().first; c; c = c->next)
    dropped += std::to_string(c->token->range.beg.line) + ":" + std::to_string(c->token->range.beg.col) + " " +
               c->token->text.CStr() + "\n";
  EXPECT_EQ(dropped, "6:11 DECIMAL-POINT\n6:25 IS\n");
  struct Find {
    std::string words;
  } found;
  VogWalkTree(tree_, &found, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
    if (n->oper != FCX_EXTERNAL_FILE_REF || n->arg_no < 1 || n->Args(0) == nullptr) return VOG_WALK_CHILDREN;
    for (VogTokenCell* c = n->Args(0)->tail.first; c; c = c->next)
      static_cast<Find*>(ctx)->words += std::to_string(c->token->range.beg.col) + " " + c->token->text.CStr();
    return VOG_WALK_SKIP;
  }});
  EXPECT_EQ(found.words, "43 DD_IN");
  ASSERT_EQ(Run(Data("minimal.cbl")), VOG_PARSE_OK) << Joined(Messages());
  EXPECT_EQ(p_.DroppedTokens().first, nullptr);
}

// Trials that fail on every alternative after nodes were built before
// them, and recovery inside INSPECT and ADD: one report each, nothing lost
// (the sanitizer tree sees a leak otherwise).
TEST_F(ParseBadSource, FailedTrialsReleaseWhatWasBuiltBefore) {
  EXPECT_EQ(Run(Data("failed_trials.cbl")), VOG_PARSE_ERRORS) << Joined(Messages());
  EXPECT_EQ(Count("syntax error. at token: user-word T"), 1) << Joined(Messages());
  EXPECT_EQ(Count("syntax error. at token: ("), 1) << Joined(Messages());
  EXPECT_EQ(Count("syntax error. at token: ."), 1) << Joined(Messages());
  EXPECT_TRUE(Direct().empty()) << Joined(Messages());
}

// A trial that fails on every alternative after the node of an IF, a WHEN
// of EVALUATE or SEARCH was to be made: the parse goes on from where the
// trial got to, with no node for the statement, and what was read after it
// (its statements, the empty ELSE and END-IF) is given up like anything
// else that recovery throws away. In every dialect, nothing of the tree is
// left behind when it is released (in the sanitizer tree a leftover is a
// leak; in the plain tree the tree pool counts it).
TEST_F(ParseBadSource, FailedTrialBeforeAPhraseLeavesNothingBehind) {
  for (const char* file : {"failed_trial_if.cbl", "failed_trial_evaluate.cbl", "failed_trial_search.cbl"}) {
    for (int lang : {VOG_DIAL_OSVS, VOG_DIAL_MF, VOG_DIAL_ANSI85}) {
      SCOPED_TRACE(std::string(file) + " in dialect " + std::to_string(lang));
      Run(Data("minimal.cbl"), lang);
      delete tree_;
      tree_ = nullptr;
      const size_t live = VogTreePool().LiveBlocks();  // the parser's own
      EXPECT_EQ(Run(Data(file), lang), VOG_PARSE_ERRORS) << Joined(Messages());
      EXPECT_EQ(Count("syntax error. at token: keyword ACCEPT"), 1) << Joined(Messages());
      EXPECT_TRUE(Direct().empty()) << Joined(Messages());
      // What the parser holds on to until its next parse goes then.
      Run(Data("minimal.cbl"), lang);
      delete tree_;
      tree_ = nullptr;
      EXPECT_EQ(VogTreePool().LiveBlocks(), live);
    }
  }
}

// Syntax errors in the PROCEDURE DIVISIONs of several programs of one
// source: recovery gives up a program's division together with the section
// and paragraph that its statements were being filed into, and the parser
// forgets all three (it read the freed division before, and the plain build
// ended in a fault of the tree). In every dialect the parse reports its
// errors, nothing else, and leaves nothing of the tree behind.
TEST_F(ParseBadSource, RecoveryAcrossProgramsForgetsWhatItGaveUp) {
  struct Case {
    const char* file;
    int errors;  // syntax errors reported
    int result = VOG_PARSE_ERRORS;
  } cases[] = {{"programs_recovery.cbl", 2},
               {"programs_recovery_nested.cbl", 6},
               // The second error's node is offered as an option of a CICS
               // command not yet begun, which the collector holds while
               // recovery frees the node (a use after free, the plain build
               // ended in a fault).
               {"recovery_cics_option.cbl", 2},
               // The same error node offered twice: the collector deleted
               // the node it then kept.
               {"recovery_cics_option_twice.cbl", 2},
               // An error where a trial fails: the stack it leaves holds
               // symbols reduced without values, and recovery built a
               // condition with no operation out of them.
               {"recovery_after_trial.cbl", 2},
               // An error at a second PROCEDURE DIVISION header where no
               // division holds it: its node stayed that rule's value and
               // was given to the next error rule too, whose sentence was
               // freed while the first still held it (a use after free).
               {"recovery_error_node_two_rules.cbl", 4, VOG_PARSE_FAILED},
               // A division ended after the program that followed it let
               // go of the division holder: its empty declaratives and copy
               // slots were left to nobody (a leak).
               {"recovery_division_let_go.cbl", 2},
               // A source with a control character and a NUL: the error node
               // offered as an option of a CICS command not yet begun went
               // into the tree, and the collector that still held it deleted
               // it at the end of the parse (its words were lost with it).
               {"recovery_error_node_placed.cbl", 2}};
  for (const Case& c : cases) {
    for (int lang : {VOG_DIAL_ANSI85, VOG_DIAL_MF, VOG_DIAL_OSVS}) {
      SCOPED_TRACE(std::string(c.file) + " in dialect " + std::to_string(lang));
      Run(Data("minimal.cbl"), lang);
      delete tree_;
      tree_ = nullptr;
      const size_t live = VogTreePool().LiveBlocks();
      TreeMsgCatcher nodes;  // a node built wrong reports itself
      EXPECT_EQ(Run(Data(c.file), lang), c.result) << Joined(Messages());
      EXPECT_EQ(nodes.Count(), 0u) << (nodes.Count() ? TreeMsgCatcher::Msgs()[0].text : "");
      int syntax = 0;
      for (const std::string& m : Messages()) syntax += m.rfind("syntax error. at token: ", 0) == 0;
      EXPECT_EQ(syntax, c.errors) << Joined(Messages());
      EXPECT_TRUE(Direct().empty()) << Joined(Messages());
      // A parse that ends at an error it cannot recover from gives no tree.
      EXPECT_EQ(tree_ != nullptr, c.result == VOG_PARSE_ERRORS);
      Run(Data("minimal.cbl"), lang);
      delete tree_;
      tree_ = nullptr;
      EXPECT_EQ(VogTreePool().LiveBlocks(), live);
    }
  }
}

// Programs one after the other, each with an error in its PROCEDURE
// DIVISION: each program's error node holds the text its own recovery
// skipped, none of another program's.
TEST_F(ParseBadSource, EachProgramsErrorNodeHoldsItsOwnText) {
  for (int lang : {VOG_DIAL_ANSI85, VOG_DIAL_MF, VOG_DIAL_OSVS}) {
    SCOPED_TRACE(lang);
    EXPECT_EQ(Run(Data("programs_own_errors.cbl"), lang), VOG_PARSE_ERRORS) << Joined(Messages());
    std::vector<VogExpr*> programs;
    CollectOper(tree_, COBOL_PROGRAM, programs);
    ASSERT_EQ(programs.size(), 3u);
    const char* const own[] = {"STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(MOVE, TO, B))",
                               "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(MOVE, TO, C))",
                               "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(MOVE, TO, D))"};
    for (size_t i = 0; i < programs.size(); ++i) {
      std::vector<VogExpr*> errors;
      CollectOper(programs[i], STMT__SYNTAX_ERROR, errors);
      ASSERT_EQ(errors.size(), 1u) << i;
      EXPECT_EQ(VogTreeLine(errors[0]), own[i]);
    }
  }
}

// A source that ends inside an EXEC SQL block right after a word that may
// begin a pair of words (WITH HOLD, say): the end of the block and the end
// of the input are both given back to the lexer, which held only one and
// ended the run with an internal error.
TEST_F(ParseBadSource, InputEndingInsideExecAfterAPairWord) {
  EXPECT_EQ(Run(Data("sql_eof_after_with.cbl")), VOG_PARSE_ERRORS) << Joined(Messages());
  EXPECT_TRUE(HasMessage("Unexpected end-of-file within EXEC ... END-EXEC statement")) << Joined(Messages());
  EXPECT_TRUE(HasMessage("syntax error. at token: keyword WITH")) << Joined(Messages());
  EXPECT_TRUE(Direct().empty()) << Joined(Messages());
}

// '&' between SQL literals is a syntax error at the '&', and in EXEC CICS a
// token that cannot be used there, not an internal fault of the lexer.
TEST_F(ParseBadSource, AmpersandInExecIsAnError) {
  EXPECT_EQ(Run(Data("sql_amper.cbl")), VOG_PARSE_ERRORS) << Joined(Messages());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"syntax error. at token: &",
                                                  "This token cannot be used in CICS: '&'."}));
  EXPECT_TRUE(Direct().empty()) << Joined(Messages());
}

}  // namespace
