// The depth bound of the syntax tree. A program whose tree is exactly as
// deep as the engine takes parses and goes through everything that walks a
// tree after the parser (layout, transformations, the framework's checks,
// the descriptor writers); one level more is refused with a message and a
// failed parse. No depth of input crashes or hangs the parser: building,
// refusing and releasing a tree never recurses once per level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "child_run.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"

namespace {

// A program with a file (so that the descriptor writers have a record) and
// one sentence: `ifs` IF statements, each inside the one before, around
// a COMPUTE whose expression sits inside `parens` parentheses. The last
// closing parenthesis is left out when `unbalanced`.
std::string Program(int ifs, int parens, bool unbalanced = false) {
  std::string body;
  for (int i = 0; i < ifs; ++i) body += "IF A = 1\n";
  std::string expr = "COMPUTE A = " + std::string(parens, '(') + "1" +
                     std::string(unbalanced && parens > 0 ? parens - 1 : parens, ')');
  for (size_t i = 0; i < expr.size(); i += 60) body += expr.substr(i, 60) + "\n";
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
  struct Shape {
    int ifs, parens;
  };
  // The two shapes exactly at the bound: mostly parentheses, mostly IFs.
  // The tree grows by a fixed number of levels per IF and per parenthesis
  // once the sentence is its deepest part; the shapes are found from those
  // steps, so that they stay exact whatever the tree around them is like.
  void ShapesAtTheLimit(Shape out[2]) {
    constexpr int k = 10;  // the sentence is the deepest part from here on
    const int base = Depth(k, k);
    const int per_if = Depth(k + 1, k) - base;
    const int per_paren = Depth(k, k + 1) - base;
    ASSERT_EQ(per_paren, 1);
    ASSERT_GE(per_if, 1);
    const int more = VOG_MAX_TREE_DEPTH - base;
    out[0] = {k, k + more};
    out[1] = {k + more / per_if, k + more % per_if};
  }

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
  int Depth(int ifs, int parens) {
    EXPECT_EQ(Parse(Program(ifs, parens)), VOG_PARSE_OK) << Program(ifs, parens);
    return VogTreeDepth(tree_);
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

const std::string kTooDeep = "Statements or expressions are nested too deep: more than " +
                             std::to_string(VOG_MAX_TREE_DEPTH) + " levels of syntax tree";

TEST_F(ParseNesting, LimitIsExactForStatementsAndParentheses) {
  Shape shapes[2];
  ASSERT_NO_FATAL_FAILURE(ShapesAtTheLimit(shapes));
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.ifs) + " IFs, " + std::to_string(s.parens) + " parentheses");
    EXPECT_EQ(Parse(Program(s.ifs, s.parens)), VOG_PARSE_OK) << Joined(Direct());
    EXPECT_EQ(VogTreeDepth(tree_), VOG_MAX_TREE_DEPTH);
    EXPECT_TRUE(Direct().empty()) << Joined(Direct());

    EXPECT_EQ(Parse(Program(s.ifs, s.parens + 1)), VOG_PARSE_FAILED);
    EXPECT_EQ(tree_, nullptr);
    ASSERT_EQ(Direct().size(), 1u) << Joined(Direct());
    // Reported where the too deep part begins, in the statement.
    EXPECT_NE(Direct()[0].find(std::to_string(MSG_SEVERE) + " "), std::string::npos);
    EXPECT_NE(Direct()[0].find(kTooDeep), std::string::npos) << Direct()[0];
    EXPECT_EQ(Direct()[0].find(" 0 "), std::string::npos) << Direct()[0];
  }
}

// Far past the bound: refused (or, unbalanced, recovered from and the deep
// expression given up) in a time that grows with the input only. Fewer
// levels under the sanitizers, whose stack frames are bigger and steps
// slower; still far more than any recursion per level could survive.
TEST_F(ParseNesting, AnyDepthIsRefusedWithoutCrashOrHang) {
#ifdef __SANITIZE_ADDRESS__
  const int levels = 60000;
#else
  const int levels = 150000;
#endif
  EXPECT_EQ(Parse(Program(1, levels)), VOG_PARSE_FAILED);
  ASSERT_EQ(Direct().size(), 1u) << Joined(Direct());
  EXPECT_NE(Direct()[0].find(kTooDeep), std::string::npos) << Direct()[0];

  EXPECT_EQ(Parse(Program(1, levels, true)), VOG_PARSE_ERRORS);
  EXPECT_TRUE(Direct().empty()) << Joined(Direct());

  EXPECT_EQ(Parse(Program(levels / 10, 1)), VOG_PARSE_FAILED);
  ASSERT_EQ(Direct().size(), 1u) << Joined(Direct());
  EXPECT_NE(Direct()[0].find(kTooDeep), std::string::npos) << Direct()[0];
}

// A tree at the bound goes through what walks trees after the parser, each
// tool in a process of its own: the data layout and the tree listing, the
// transformation framework's checks and a normalisation block, the
// descriptor writers.
TEST_F(ParseNesting, TreeAtTheLimitIsWalkedDownstream) {
  Shape shapes[2];
  ASSERT_NO_FATAL_FAILURE(ShapesAtTheLimit(shapes));
  const std::string tools = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/";
  int n = 0;
  for (const auto& s : shapes) {
    std::string name = "deep" + std::to_string(n++) + ".cbl";
    std::string path = Write(name, Program(s.ifs, s.parens));
    ChildOutput check = RunChild("'" + tools + "parsecheck' -lang=ansi85 -depth -layout -tree '" + path + "'");
    EXPECT_EQ(check.exit_code, 0) << check.text.substr(0, 2000);
    EXPECT_NE(check.text.find(" 0 errors=0 warnings=0 depth=" + std::to_string(VOG_MAX_TREE_DEPTH)),
              std::string::npos)
        << check.text.substr(0, 2000);
    ChildOutput framework = RunChild("'" + tools + "xfmcheck' -lang=ansi85 '" + path + "'");
    EXPECT_EQ(framework.exit_code, 0) << framework.text;
    ChildOutput block = RunChild("'" + tools + "xfmcheck' -lang=ansi85 -twice -xfm=NormalizeCode '" + path + "'");
    EXPECT_EQ(block.exit_code, 0) << block.text;
    ChildOutput layscan = RunChild("cd '" + dir_ + "' && '" + std::string(ORDOMAT_BINARY_DIR) +
                                   "/Layscan' -no-pp -lang=ansi85 " + name);
    EXPECT_EQ(layscan.exit_code, 0) << layscan.text;
    EXPECT_NE(layscan.text.find("f.fdd"), std::string::npos) << layscan.text;
  }
}

}  // namespace
