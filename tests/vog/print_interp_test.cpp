// The template interpreter through whole print passes: break points and
// their fit decisions, conditionals, list templates, columns, tails, and
// the errors of malformed templates.
#include <gtest/gtest.h>

#include "print_fixture.h"
#include "vog/printer/print_state.h"

namespace {

using PrintInterp = PrintFixture;

TEST_F(PrintInterp, MoveFitsOnOneLineOrBreaksOneLevelDeeper) {
  Templates({{STMT_MOVE, "MOVE $1{$2=|TO $2}"}});
  EXPECT_EQ(Print(Node(STMT_MOVE, {Word("A"), Word("B")})), "       MOVE A TO B\n");
  EXPECT_EQ(rc_, 0);
  std::string a = Repeat('A', 30), b = Repeat('B', 30);
  EXPECT_EQ(Print(Node(STMT_MOVE, {Word(a.c_str()), Word(b.c_str())})),
            "       MOVE " + a + "\n           TO " + b + "\n");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PrintInterp, ListTemplates) {
  Templates({{EX_LIST, "@&"}, {END_COBOL_PROGRAM, "DISPLAY $1"}});
  // A list too wide for its line breaks at every separator: the elements
  // stand under the first.
  std::string w = Repeat('W', 10);
  VogExpr* list = Node(EX_LIST, {});
  for (int i = 0; i < 7; ++i) list->AddArg(Word(w.c_str()));
  std::string out = Print(Node(END_COBOL_PROGRAM, {list}));
  std::string under = "\n               " + w;
  EXPECT_EQ(out, "       DISPLAY " + w + under + under + under + under + under + under + "\n");
  // One that fits stays on one line.
  list = Node(EX_LIST, {});
  for (int i = 0; i < 4; ++i) list->AddArg(Word(w.c_str()));
  EXPECT_EQ(Print(Node(END_COBOL_PROGRAM, {list})), "       DISPLAY " + w + " " + w + " " + w + " " + w + "\n");
  EXPECT_EQ(Print(Node(END_COBOL_PROGRAM, {Node(EX_LIST, {})})), "       DISPLAY \n");
  EXPECT_EQ(Print(Node(END_COBOL_PROGRAM, {Node(EX_LIST, {Word("X")})})), "       DISPLAY X\n");
  // A newline separator puts each element under the first.
  Templates({{EX_LIST, "@\n"}, {END_COBOL_PROGRAM, "DISPLAY $1"}});
  EXPECT_EQ(Print(Node(END_COBOL_PROGRAM, {Node(EX_LIST, {Word("X"), Word("Y")})})),
            "       DISPLAY X\n               Y\n");
}

TEST_F(PrintInterp, Conditionals) {
  struct Case {
    const char* templ;
    bool second_present;
    const char* out;
    int warnings;  // "must not be NULL" messages (one per pass)
  } cases[] = {
      {"K $1{$2?|$2}", true, "       K A B\n", 0},
      {"K $1{$2?|$2}", false, "       K A\n", 0},
      {"K $1{$2? Y$2: N}", false, "       K A N\n", 0},
      {"K $1{$2? Y$2: N}", true, "       K A YB\n", 0},
      {"K $1{$2= $2: N}", false, "       K A N\n", 2},
      {"K $1{$2= $2}", false, "       K A\n", 2},
  };
  for (const Case& c : cases) {
    Templates({{PARA_PROGRAM_ID, c.templ}});
    std::string out = Print(Node(PARA_PROGRAM_ID, {Word("A"), c.second_present ? Word("B") : Null()}));
    EXPECT_EQ(out, c.out) << c.templ;
    EXPECT_EQ(rc_, 0) << c.templ;
    EXPECT_EQ(Count("PrettyPrint: arg #1 must not be NULL"), c.warnings) << c.templ;
  }
}

TEST_F(PrintInterp, BreakControls) {
  std::string a = Repeat('A', 35), b = Repeat('B', 35);
  // Too wide for its line: the node breaks at every "|"; with a leading
  // carriage return only where the next part does not fit.
  Templates({{PARA_PROGRAM_ID, "K|$1|$2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(a.c_str()), Word(b.c_str())})),
            "       K\n           " + a + "\n           " + b + "\n");
  Templates({{PARA_PROGRAM_ID, "\rK|$1|$2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(a.c_str()), Word(b.c_str())})),
            "       K " + a + "\n           " + b + "\n");
  // "~" drops the next break point entirely; the one after breaks as usual.
  Templates({{PARA_PROGRAM_ID, "ADD~|$1|TO $2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(a.c_str()), Word(b.c_str())})),
            "       ADD" + a + "\n           TO " + b + "\n");
  // "%" breaks by fit alone and keeps the level; "!" prints nothing.
  std::string c = Repeat('C', 40), d = Repeat('D', 40);
  Templates({{PARA_PROGRAM_ID, "ADD $1%TO $2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(c.c_str()), Word(d.c_str())})),
            "       ADD " + c + "\n       TO " + d + "\n");
  Templates({{PARA_PROGRAM_ID, "$1!$2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word("A"), Word("B")})), "       AB\n");
  // Text that cannot break is continued past the right margin.
  Templates({{PARA_PROGRAM_ID, "\r$1 $2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(c.c_str()), Word(d.c_str())})),
            "       " + c + " " + d.substr(0, 24) + "\n      -    " + d.substr(24) + "\n");
  EXPECT_EQ(Count("Out line 1: Attempting to print char 'D' beyond right margin"), 1);
  // A break point met at column 0 prints one space after the indentation.
  Templates({{PARA_PROGRAM_ID, "ADD $1\n|$2"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word("A"), Word("B")})), "       ADD A\n        B\n");
}

TEST_F(PrintInterp, ColumnsAndTabStops) {
  struct Case {
    const char* templ;
    const char* out;
  } cases[] = {
      {"$1$x$2", "       AB\n"},             // $x before ^x: column 0, nothing
      {"$1^x$2\n$x$2", "       AB\n        B\n"},
      {"$1$p2$2", "       A               B\n"},  // tab stop 24 is column 23
      {"\t$1\n$2", "           A\n       B\n"},      // a hard break returns to the node's level
  };
  for (const Case& c : cases) {
    Templates({{PARA_PROGRAM_ID, c.templ}});
    EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word("A"), Word("B")})), c.out) << c.templ;
    EXPECT_EQ(rc_, 0) << c.templ;
  }
}

TEST_F(PrintInterp, MalformedTemplatesFailWithTheirMessage) {
  struct Case {
    const char* templ;
    int rc;
    const char* message;
  } cases[] = {
      {"A$p7", 44, "PrettyPrint: command $pN: bad number: $p7"},
      {"{$1?{$2?x}}", 46, "PrettyPrint: conditional expression max depth is 1"},
      {"{1?x}", 45, "PrettyPrint: '$' expected after '{'"},
      {"{$1x}", 46, "PrettyPrint: '?' expected after $arg"},
      {"{$1?x", 0, ""},  // a then-part taken runs to the end
      {"{$2?x", 46, "PrettyPrint: conditional expression not closed with '}'"},
      {"a:b", 46, "PrettyPrint: ':' not in conditional expression"},
      {"a}", 46, "PrettyPrint: '}' have no conditional expression to close"},
      {"a[.", 46, "PrettyPrint: tail text not closed with ']'"},
      {"a[.]b", 46, "PrettyPrint: text follows after tail"},
      {"$9", 44, "GetArgNo: argument number out of range: $9"},
      {"$0", 44, "GetArgNo: illegal argument: $0"},
      {"$q", 42, "PrettyPrint: bad arg: $q"},
      {"^y", 45, "PrettyPrint: command ^: unknown register 'y'"},
      // An error that leaves the level raised is reported as itself.
      {"\t^y", 45, "PrettyPrint: command ^: unknown register 'y'"},
  };
  for (const Case& c : cases) {
    Templates({{PARA_PROGRAM_ID, c.templ}});
    Print(Node(PARA_PROGRAM_ID, {Word("A"), Null()}));
    EXPECT_EQ(rc_, c.rc) << c.templ;
    if (c.message[0]) {
      EXPECT_EQ(Count(c.message), 1) << c.templ;
    }
    // No message names the printer's own variables.
    EXPECT_EQ(Count("gen_xstart"), 0) << c.templ;
  }
}

TEST_F(PrintInterp, UnwrittenTemplateIsAClearFailure) {
  Templates({});
  Print(Node(1397, {}));
  EXPECT_EQ(rc_, 42);
  EXPECT_EQ(Count("PrettyPrint: cannot find operation EX_DML_ALL in the table"), 1);
}

}  // namespace
