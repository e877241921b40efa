// Error recovery that gives up parts of the tree: a phrase or an entry that
// is refused with the pending syntax-error node inside it, recovery popping
// a marker's node together with the entries it took from below, trials
// that fail on every alternative after nodes were built. Each parse must
// end with its messages and a sound tree, and release everything it built
// (the sanitizer tree reports a use after free or a leak).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

std::string Data(const char* name) { return std::string(ORDOMAT_TEST_DATA) + "/parse/" + name; }

class ParseRecovery : public ::testing::Test {
 protected:
  void TearDown() override { delete tree_; }
  int Run(const char* name) {
    p_.lang = VOG_DIAL_ANSI85;
    p_.lang2 = VOG_DIAL_NONE;
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    p_.message_callback = [](int kind, const VogTxtPosn*, const VString* text) {
      Direct().push_back(std::to_string(kind) + " " + (text ? text->CStr() : ""));
    };
    Direct().clear();
    delete tree_;
    tree_ = nullptr;
    msgs_.Clear();
    return p_.Parse(VString(Data(name).c_str()), &tree_, &msgs_);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) v.push_back(c->token->text.CStr());
    return v;
  }
  std::string All() const {
    std::string s;
    for (const std::string& m : Listed()) s += m + "\n";
    for (const std::string& d : Direct()) s += d + "\n";
    return s;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& m : Listed()) n += m == text;
    return n;
  }
  // The statement verbs of the tree in walk order, as their operation names.
  std::vector<std::string> Verbs() {
    std::vector<std::string> v;
    VogWalkTree(tree_, &v, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
                  if (n->Oper() == SYMBOL_TABLE_ELT_LIST) return VOG_WALK_SKIP;
                  std::string name = VogOperName(n->Oper());
                  if (VogOperIsStmt(n->Oper()) && name.compare(0, 5, "STMT_") == 0)
                    static_cast<std::vector<std::string>*>(ctx)->push_back(name);
                  return VOG_WALK_CHILDREN;
                }});
    return v;
  }
  static std::vector<std::string>& Direct() {
    static std::vector<std::string> v;
    return v;
  }

  VogParserImpl p_;
  VogExpr* tree_ = nullptr;
  VogTokenList msgs_;
};

// READ and WRITE keep one of AT END and INVALID KEY; the phrase given up
// held the pending error node. The statements stay what they are, and the
// parse ends with its two reports.
TEST_F(ParseRecovery, PhraseGivenUpWithTheErrorNode) {
  ASSERT_EQ(Run("both_phrases.cbl"), VOG_PARSE_ERRORS) << All();
  EXPECT_EQ(Count("Both AT AND and INVALID KEY used"), 1) << All();
  EXPECT_EQ(Count("Both AT END-OF-PAGE and INVALID KEY used"), 1) << All();
  EXPECT_TRUE(Direct().empty()) << All();
  std::vector<std::string> verbs = Verbs();
  EXPECT_EQ(verbs, (std::vector<std::string>{"STMT_READ", "STMT_MOVE", "STMT_WRITE", "STMT_MOVE", "STMT_DISPLAY",
                                              "STMT_STOP"}));
}

// Refused entries and clauses, and a statement whose node recovery pops
// with the item list it took from the entry below: each case reports, goes
// on and leaves a tree.
TEST_F(ParseRecovery, RefusedOrPoppedNodesLeaveNothingDangling) {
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
    EXPECT_EQ(Run(c.file), VOG_PARSE_ERRORS) << All();
    EXPECT_EQ(Count(c.message), 1) << All();
    EXPECT_TRUE(Direct().empty()) << All();
    ASSERT_NE(tree_, nullptr);
  }
}

// Trials that fail on every alternative after nodes were built before
// them, and recovery inside INSPECT and ADD: one report each, nothing lost
// (the sanitizer tree sees a leak otherwise).
TEST_F(ParseRecovery, FailedTrialsReleaseWhatWasBuiltBefore) {
  EXPECT_EQ(Run("failed_trials.cbl"), VOG_PARSE_ERRORS) << All();
  EXPECT_EQ(Count("syntax error. at token: user-word T"), 1) << All();
  EXPECT_EQ(Count("syntax error. at token: ("), 1) << All();
  EXPECT_EQ(Count("syntax error. at token: ."), 1) << All();
  EXPECT_TRUE(Direct().empty()) << All();
}

// '&' between SQL literals is a syntax error at the '&', not an internal
// fault of the lexer.
TEST_F(ParseRecovery, AmpersandInSqlIsASyntaxError) {
  EXPECT_EQ(Run("sql_amper.cbl"), VOG_PARSE_ERRORS) << All();
  EXPECT_EQ(Listed(), std::vector<std::string>{"syntax error. at token: &"}) << All();
  EXPECT_TRUE(Direct().empty()) << All();
}

}  // namespace
