// The printer's limits: every tree the parser may build prints in both
// modes, up to the deepest nesting it accepts (VOG_MAX_TREE_DEPTH levels);
// a deeper tree built by hand is refused with a message, not a crash; lists
// of ten thousand elements and more print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "child_run.h"
#include "print_fixture.h"
#include "print_parsed_fixture.h"
#include "vog/printer/print_state.h"
#include "vog/tree/nesting.h"

namespace {

// Levels of a tree: the root is level 1.
int Depth(VogExpr* n) {
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT_LIST) return 0;
  int deepest = 0;
  for (int i = 0; i < n->ArgNo(); ++i) {
    int d = Depth(n->Args(i));
    if (d > deepest) deepest = d;
  }
  return deepest + 1;
}

const char* kHead =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. LIMITS.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01 A PIC 9(5) VALUE 1.\n";

// `ifs` IFs, each inside the one before.
std::string NestedIfs(int ifs) {
  std::string text = std::string(kHead) + "       PROCEDURE DIVISION.\n       P1.\n";
  for (int i = 0; i < ifs; ++i) text += "           IF A = 1\n";
  return text + "           DISPLAY A\n           .\n           STOP RUN.\n";
}

// A COMPUTE with its value inside `parens` parentheses.
std::string NestedParentheses(int parens) {
  std::string text = std::string(kHead) + "       PROCEDURE DIVISION.\n       P1.\n           COMPUTE A =\n";
  for (int i = 0; i < parens; ++i) text += "             (\n";
  text += "             1\n";
  for (int i = 0; i < parens; ++i) text += "             )\n";
  return text + "           .\n           STOP RUN.\n";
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
  // About two levels for each IF and one for each parenthesis: programs
  // whose trees stand just at the limit.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {{"nested IFs", NestedIfs(491)}, {"nested parentheses", NestedParentheses(987)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(ParseText(c.text), VOG_PARSE_WARNINGS);
    int depth = Depth(tree_);
    ASSERT_LE(depth, VOG_MAX_TREE_DEPTH);
    EXPECT_GE(depth, VOG_MAX_TREE_DEPTH - 2);
    EXPECT_EQ(Print(1), c.text);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    Print(0);
    EXPECT_EQ(rc_, 0) << PrintMessages();
  }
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
        EXPECT_EQ(Count("the tree is nested deeper than 1000 levels"), 1);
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
