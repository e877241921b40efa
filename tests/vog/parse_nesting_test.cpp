// The nesting bound, in what a program writes: a statement may lie inside
// 1,000 others (IF, ELSE IF chains, EVALUATE, inline PERFORM, the phrases of
// READ) and an operand inside 1,000 parentheses; one more is refused with a
// message that says so and a failed parse. Programs at the bounds go
// through everything that walks a tree after the parser (the layout, the
// transformations, the descriptor writers); no depth of input crashes or
// hangs the parser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"

namespace {

// What the README promises, counted as a program writes it.
constexpr int kBound = 1000;

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

// Statements nested n deep: the innermost DISPLAY lies inside n statements.
std::string NestedIfs(int n) { return Repeat("IF A = 1", n) + "DISPLAY A\n"; }
std::string ElseIfChain(int n) {
  std::string s = "IF A = 0 DISPLAY A\n";
  for (int i = 1; i < n; ++i) s += "ELSE IF A = " + std::to_string(i) + " DISPLAY A\n";
  return s + "ELSE DISPLAY A\n";
}
std::string NestedEvaluates(int n) {
  return Repeat("EVALUATE A WHEN 1", n) + "DISPLAY A\n" + Repeat("END-EVALUATE", n);
}
std::string NestedPerforms(int n) { return Repeat("PERFORM 2 TIMES", n) + "DISPLAY A\n" + Repeat("END-PERFORM", n); }
std::string NestedReads(int n) { return Repeat("READ F AT END", n) + "DISPLAY A\n" + Repeat("END-READ", n); }

// An operand inside n parentheses.
std::string ComputeInParens(int n) { return "COMPUTE A =\n" + Repeat("(", n) + "1\n" + Repeat(")", n); }
std::string ConditionInParens(int n) { return "IF\n" + Repeat("(", n) + "A = 1\n" + Repeat(")", n) + "DISPLAY A\n"; }
std::string FunctionArguments(int n) {
  return "COMPUTE A =\n" + Repeat("FUNCTION MAX (", n) + "1\n" + Repeat(")", n);
}

// Both bounds at once: n EVALUATEs around function arguments n deep.
std::string EvaluatesAroundArguments(int n) {
  return Repeat("EVALUATE A WHEN 1", n) + FunctionArguments(n) + Repeat("END-EVALUATE", n);
}
// A sign chain: no nesting to a reader, a tree level per sign.
std::string Signs(int n) { return "COMPUTE A =\n" + Repeat("-", n) + "1\n"; }

// A program with a file (so that the descriptor writers have a record) and
// one sentence of the given body in area B.
std::string Program(const std::string& body) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. DEEP.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F ASSIGN TO \"DEEP.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD F.\n"
      "       01 R PIC X(10).\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01 A PIC 9(4).\n"
      "       PROCEDURE DIVISION.\n";
  size_t at = 0;
  while (at < body.size()) {
    size_t nl = body.find('\n', at);
    text += "           " + body.substr(at, nl - at) + "\n";
    at = nl + 1;
  }
  return text + "           .\n           STOP RUN.\n";
}

class ParseNesting : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/parse-nesting-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    delete tree_;
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream os(path);
    os << text;
    EXPECT_TRUE(os.good());
    return path;
  }
  // Parses the text; the result code. tree_ and the messages are kept.
  int Parse(const std::string& text) {
    p_.lang = VOG_DIAL_ANSI85;
    p_.lang2 = VOG_DIAL_NONE;
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    p_.message_callback = [](int kind, const VogTxtPosn* posn, const VString* text) {
      Direct().push_back(std::to_string(kind) + " " + std::to_string(posn ? posn->line : -1) + " " +
                         (text ? text->CStr() : ""));
    };
    Direct().clear();
    delete tree_;
    tree_ = nullptr;
    msgs_.Clear();
    return p_.Parse(VString(Write("deep.cbl", text).c_str()), &tree_, &msgs_);
  }
  // The parse is refused with one severe message holding `text`, placed at
  // a line of the program.
  void ExpectRefused(const std::string& program, const std::string& text) {
    EXPECT_EQ(Parse(program), VOG_PARSE_FAILED);
    EXPECT_EQ(tree_, nullptr);
    ASSERT_EQ(Direct().size(), 1u) << Joined(Direct());
    const std::string& m = Direct()[0];
    EXPECT_EQ(m.rfind(std::to_string(MSG_SEVERE) + " ", 0), 0u) << m;
    EXPECT_NE(m.find(text), std::string::npos) << m;
    EXPECT_EQ(m.find(" -1 "), std::string::npos) << m;
    EXPECT_EQ(m.find(" 0 "), std::string::npos) << m;
  }
  static std::vector<std::string>& Direct() {
    static std::vector<std::string> v;
    return v;
  }
  static std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& m : v) s += m + "\n";
    return s;
  }

  std::string dir_;
  VogParserImpl p_;
  VogExpr* tree_ = nullptr;
  VogTokenList msgs_;
};

const std::string kStatements = "Statements are nested more than " + std::to_string(kBound) + " deep";
const std::string kParentheses = "Parentheses are nested more than " + std::to_string(kBound) + " deep";
const std::string kLevels = "Expressions or programs are nested too deep: more than " +
                            std::to_string(VOG_MAX_TREE_DEPTH) + " levels of syntax tree";

TEST_F(ParseNesting, StatementsAndParenthesesUpToTheBoundParse) {
  struct Case {
    const char* what;
    std::string (*body)(int);
    const std::string& refusal;
  } cases[] = {
      {"nested IFs", NestedIfs, kStatements},
      {"an ELSE IF chain", ElseIfChain, kStatements},
      {"nested EVALUATEs", NestedEvaluates, kStatements},
      {"nested inline PERFORMs", NestedPerforms, kStatements},
      {"nested AT END phrases", NestedReads, kStatements},
      {"parentheses of an expression", ComputeInParens, kParentheses},
      {"parentheses of a condition", ConditionInParens, kParentheses},
      {"function arguments", FunctionArguments, kParentheses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parse(Program(c.body(kBound))), VOG_PARSE_OK) << Joined(Direct());
    EXPECT_NE(tree_, nullptr);
    EXPECT_TRUE(Direct().empty()) << Joined(Direct());
    ExpectRefused(Program(c.body(kBound + 1)), c.refusal);
  }
  // Both at once.
  EXPECT_EQ(Parse(Program(EvaluatesAroundArguments(kBound))), VOG_PARSE_OK) << Joined(Direct());
  EXPECT_TRUE(Direct().empty()) << Joined(Direct());
}

// Far past the bounds: refused (or, unbalanced, recovered from and the deep
// expression given up) in a time that grows with the input only. Fewer
// levels under the sanitizers, whose steps are slower; still far more than
// any recursion per level could survive.
TEST_F(ParseNesting, AnyDepthIsRefusedWithoutCrashOrHang) {
#ifdef __SANITIZE_ADDRESS__
  const int levels = 60000;
#else
  const int levels = 150000;
#endif
  ExpectRefused(Program(ComputeInParens(levels)), kParentheses);

  std::string unbalanced = ComputeInParens(levels);
  unbalanced.erase(unbalanced.rfind(')'), 1);
  EXPECT_EQ(Parse(Program(unbalanced)), VOG_PARSE_ERRORS);
  EXPECT_TRUE(Direct().empty()) << Joined(Direct());

  ExpectRefused(Program(NestedIfs(levels / 10)), kStatements);
  ExpectRefused(Program(Signs(levels)), kLevels);
}

// The deepest tree: statements and function arguments 1,000 deep at once,
// with signs (a level each) in front of the innermost argument to make the
// tree exactly as deep as the engine takes; one sign more is refused. It
// goes through what walks trees after the parser, each tool in a process of
// its own: the data layout, the transformation framework's checks and a
// normalisation block, Layscan and its descriptor.
TEST_F(ParseNesting, DeepestTreeIsWalkedDownstream) {
  auto program = [](int signs) {
    return Program(Repeat("EVALUATE A WHEN 1", kBound) + "COMPUTE A =\n" + Repeat("FUNCTION MAX (", kBound) +
                   Repeat("-", signs) + "1\n" + Repeat(")", kBound) + Repeat("END-EVALUATE", kBound));
  };
  ASSERT_EQ(Parse(program(0)), VOG_PARSE_OK) << Joined(Direct());
  const int signs = VOG_MAX_TREE_DEPTH - VogTreeDepth(tree_);
  ASSERT_EQ(Parse(program(signs)), VOG_PARSE_OK) << Joined(Direct());
  ASSERT_EQ(VogTreeDepth(tree_), VOG_MAX_TREE_DEPTH);
  ExpectRefused(program(signs + 1), kLevels);

  const std::string tools = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/";
  std::string path = Write("deepest.cbl", program(signs));
  ChildOutput check = RunChild("'" + tools + "parsecheck' -lang=ansi85 -depth -layout '" + path + "'");
  EXPECT_EQ(check.exit_code, 0) << check.text.substr(0, 2000);
  EXPECT_NE(check.text.find(" 0 errors=0 warnings=0 depth=" + std::to_string(VOG_MAX_TREE_DEPTH) + "\n"),
            std::string::npos)
      << check.text.substr(0, 2000);
  ChildOutput framework = RunChild("'" + tools + "xfmcheck' -lang=ansi85 '" + path + "'");
  EXPECT_EQ(framework.exit_code, 0) << framework.text;
  ChildOutput block = RunChild("'" + tools + "xfmcheck' -lang=ansi85 -twice -xfm=NormalizeCode '" + path + "'");
  EXPECT_EQ(block.exit_code, 0) << block.text;
  ChildOutput layscan =
      RunChild("cd '" + dir_ + "' && '" + std::string(ORDOMAT_BINARY_DIR) + "/Layscan' -no-pp -lang=ansi85 deepest.cbl");
  EXPECT_EQ(layscan.exit_code, 0) << layscan.text;
  EXPECT_NE(layscan.text.find("f.fdd"), std::string::npos) << layscan.text;
}

}  // namespace
