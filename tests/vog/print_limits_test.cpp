// The printer's limits: every tree the parser may build prints in both
// modes, up to the deepest nesting it accepts (1,000 nested statements and
// parentheses, VOG_MAX_TREE_DEPTH levels of tree); a deeper tree built by
// hand is refused with a message, not a crash; lists of ten thousand
// elements and more print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "child_run.h"
#include "print_fixture.h"
#include "print_parsed_fixture.h"
#include "vog/printer/print_state.h"
#include "vog/tree/nesting.h"

namespace {

const char* kHead =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. LIMITS.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01 A PIC 9(5) VALUE 1.\n";

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "           " + line + "\n";
  return s;
}

// A paragraph of the given statements.
std::string Paragraph(const std::string& body) {
  return std::string(kHead) + "       PROCEDURE DIVISION.\n       P1.\n" + body + "           .\n           STOP RUN.\n";
}

// Statements and parentheses nested `n` deep, as a program writes them.
std::string NestedIfs(int n) { return Paragraph(Repeat("IF A = 1", n) + Repeat("DISPLAY A", 1)); }
std::string ElseIfChain(int n) {
  std::string s = Repeat("IF A = 0 DISPLAY A", 1);
  for (int i = 1; i < n; ++i) s += Repeat("ELSE IF A = " + std::to_string(i) + " DISPLAY A", 1);
  return Paragraph(s + Repeat("ELSE DISPLAY A", 1));
}
std::string NestedEvaluates(int n) {
  return Paragraph(Repeat("EVALUATE A WHEN 1", n) + Repeat("DISPLAY A", 1) + Repeat("END-EVALUATE", n));
}
std::string NestedPerforms(int n) {
  return Paragraph(Repeat("PERFORM 2 TIMES", n) + Repeat("DISPLAY A", 1) + Repeat("END-PERFORM", n));
}
std::string NestedParentheses(int n) {
  return Paragraph(Repeat("COMPUTE A =", 1) + Repeat("  (", n) + Repeat("  1", 1) + Repeat("  )", n));
}
// n EVALUATEs around function arguments n deep, and `signs` signs in front
// of the innermost argument (a tree level each).
std::string BothBounds(int n, int signs = 0) {
  return Paragraph(Repeat("EVALUATE A WHEN 1", n) + Repeat("COMPUTE A =", 1) + Repeat("  FUNCTION MAX (", n) +
                   Repeat("  -", signs) + Repeat("  1", 1) + Repeat("  )", n) + Repeat("END-EVALUATE", n));
}

// A paragraph of `statements` statements, then a MOVE to `targets` items.
std::string LongLists(int statements, int targets) {
  std::string text = kHead;
  for (int i = 1; i <= targets; ++i) text += "       01 B" + std::to_string(i) + " PIC 9.\n";
  text += "       PROCEDURE DIVISION.\n       P1.\n";
  for (int i = 0; i < statements; ++i) text += "           ADD 1 TO A\n";
  text += "           MOVE A TO\n";
  for (int i = 1; i <= targets; ++i) text += "             B" + std::to_string(i) + "\n";
  return text + "           .\n           STOP RUN.\n";
}

class PrintLimits : public PrintParsedFixture {
 protected:
  void SetUp() override {
    PrintParsedFixture::SetUp();
    Options("-lang=ansi85");
  }
};

TEST_F(PrintLimits, DeepestTreesPrintInBothModes) {
  // Statements and parentheses 1,000 deep, both at once, and a tree as deep
  // as the parser takes (signs, a level each, fill what is left).
  ASSERT_EQ(ParseText(BothBounds(1000)), VOG_PARSE_OK);
  const int signs = VOG_MAX_TREE_DEPTH - VogTreeDepth(tree_);
  // The PrettyPrint text parses again in every case, also where function
  // arguments nest so deep that their words go on continuation lines.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {{"nested IFs", NestedIfs(1000)},
               {"an ELSE IF chain", ElseIfChain(1000)},
               {"nested EVALUATEs", NestedEvaluates(1000)},
               {"nested inline PERFORMs", NestedPerforms(1000)},
               {"nested parentheses", NestedParentheses(1000)},
               {"both bounds at once", BothBounds(1000)},
               {"the deepest tree", BothBounds(1000, signs)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ParseText(c.text), VOG_PARSE_OK) << print_support::MessagesText(msgs_);
    EXPECT_LE(VogTreeDepth(tree_), VOG_MAX_TREE_DEPTH);
    EXPECT_EQ(Print(1), c.text);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    std::string pretty = Print(0);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(ParseText(pretty), VOG_PARSE_OK) << print_support::MessagesText(msgs_);
  }
  ASSERT_EQ(ParseText(cases[std::size(cases) - 1].text), VOG_PARSE_OK);
  EXPECT_EQ(VogTreeDepth(tree_), VOG_MAX_TREE_DEPTH);
}

class PrintTreeLimits : public PrintFixture {};

TEST_F(PrintTreeLimits, DeeperTreeIsRefusedNotCrashed) {
  Templates({{OP_PARENS, "($1)"}});
  const int limit = VOG_MAX_TREE_DEPTH;
  for (int levels : {limit, limit + 1, 4 * limit}) {
    SCOPED_TRACE(levels);
    VogExpr* t = Word("X");
    for (int i = 1; i < levels; ++i) t = Node(OP_PARENS, {t});
    for (int source_print : {0, 1}) {
      p_.gen_src = source_print;
      std::string text = Print(t);
      if (levels <= VOG_MAX_TREE_DEPTH) {
        EXPECT_EQ(rc_, 0);
        EXPECT_EQ(std::count(text.begin(), text.end(), '('), levels - 1);
        EXPECT_EQ(std::count(text.begin(), text.end(), ')'), levels - 1);
      } else {
        EXPECT_EQ(rc_, VOG_PRINT_TOO_DEEP);
        EXPECT_EQ(Count("the tree is nested deeper than " + std::to_string(VOG_MAX_TREE_DEPTH) + " levels"), 1);
      }
    }
  }
}

TEST_F(PrintLimits, ListsOfTenThousandElements) {
  // More elements than a template reference used to number ($9999), and
  // more break points in one list than the old 700-wide buffer held.
  const std::string text = LongLists(10001, 2000);
  ASSERT_EQ(ParseText(text), VOG_PARSE_OK);
  EXPECT_EQ(Print(1), text);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  std::string pretty = Print(0);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  size_t adds = 0;
  for (size_t at = pretty.find("ADD 1 TO A"); at != std::string::npos; at = pretty.find("ADD 1 TO A", at + 1)) ++adds;
  EXPECT_EQ(adds, 10001u);
  EXPECT_NE(pretty.find("B2000"), std::string::npos);
  if (std::system("command -v cobc >/dev/null 2>&1") != 0) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed";
  ChildOutput check = RunChild("cobc -fsyntax-only '" + dir_ + "/printed.cbl'");
  EXPECT_EQ(check.exit_code, 0) << check.text;
}

}  // namespace
