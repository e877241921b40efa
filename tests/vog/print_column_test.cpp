// Column output: indentation by level, the identification area (columns
// 73-80), the mark of generated lines, swallowed empty lines, line formats,
// comment lines that go on in lines of their own, and nonnumeric literals
// continued past the right margin.
#include <gtest/gtest.h>

#include "print_fixture.h"
#include "vog/printer/print_state.h"

namespace {

struct PrintColumns : PrintFixture {
  // What a word whose tail holds one comment line prints in `format`.
  std::string PrintCommentLine(int format, const std::string& text) {
    p_.gen_line_format = format;
    VogExpr* w = Word("W");
    VogToken* comment = new VogToken(CM_COMMENT, VString(text.c_str()), VogTxtPosnRange{});
    w->tail.Append(&comment);
    return Print(Node(END_COBOL_PROGRAM, {w}));
  }
};

std::string Pad(const std::string& line, int col) { return line + Repeat(' ', col - static_cast<int>(line.size())); }

TEST_F(PrintColumns, IndentationByLevel) {
  struct Case {
    int ab_rules, step, max;
    const char* out;
  } cases[] = {
      {1, 4, 40, "       A\n           B\n               C\n"},  // 7, 11, 15
      {1, 4, 12, "       A\n           B\n            C\n"},     // level 2 capped at 12
      {0, 2, 40, "       A\n         B\n           C\n"},        // 7 + level * step
  };
  for (const Case& c : cases) {
    Templates({{PARA_PROGRAM_ID, "A\n\tB\n\t\tC"}});
    p_.gen_observe_ab_rules = c.ab_rules;
    p_.gen_indent_step = c.step;
    p_.gen_max_indent = c.max;
    EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})), c.out) << c.ab_rules << " " << c.step << " " << c.max;
  }
}

TEST_F(PrintColumns, LineIdentificationAndMarks) {
  Templates({{PARA_PROGRAM_ID, "A\nB\nC"}});
  p_.gen_73to80_fmt = VString("%06d");
  p_.gen_73to80_start = 10;
  p_.gen_73to80_step = 5;
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})),
            Pad("       A", 72) + "000010\n" + Pad("       B", 72) + "000015\n" + Pad("       C", 72) + "000020\n");
  EXPECT_EQ(rc_, 0);
  // Generated lines carry the mark instead of the number.
  p_.gen_mark_conv = VString("*NEW*");
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})),
            Pad("       A", 72) + "*NEW*\n" + Pad("       B", 72) + "*NEW*\n" + Pad("       C", 72) + "*NEW*\n");
}

TEST_F(PrintColumns, LineIdentificationFormatIsNeverAFormatOfItsOwn) {
  Templates({{PARA_PROGRAM_ID, "A"}});
  struct Case {
    const char* fmt;
    const char* tail;  // columns 73 on; null: refused
  } cases[] = {
      {"%06d", "000001"}, {"ID%04d", "ID0001"}, {"%%%3d%%", "%  1%"}, {"%-5x|", "1    |"}, {"ABCD", "ABCD"},
      {"%s", nullptr},    {"%d%d", nullptr},    {"%n", nullptr},     {"%999d", nullptr},   {"%", nullptr},
      {"%.3f", nullptr},  {"%*d", nullptr},
  };
  for (const Case& c : cases) {
    p_.gen_73to80_fmt = VString(c.fmt);
    std::string out = Print(Node(PARA_PROGRAM_ID, {Null(), Null()}));
    if (c.tail != nullptr) {
      EXPECT_EQ(rc_, 0) << c.fmt;
      EXPECT_EQ(out, Pad("       A", 72) + c.tail + "\n") << c.fmt;
    } else {
      EXPECT_EQ(rc_, VOG_PRINT_BAD_FORMAT) << c.fmt;
      EXPECT_EQ(out, "") << c.fmt;
      EXPECT_EQ(Count("gen-73to80-fmt '" + std::string(c.fmt) + "' refused"), 1) << c.fmt;
    }
  }
}

TEST_F(PrintColumns, SwallowedEmptyLines) {
  // 0xFF swallows the next newline that arrives at column 0, however late.
  Templates({{PARA_PROGRAM_ID, "\xff\nA\xff\nB\n\nC"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})), "       A\n       B\n       C\n");
  Templates({{PARA_PROGRAM_ID, "\nA\nB\n\nC"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})), "\n       A\n       B\n\n       C\n");
}

TEST_F(PrintColumns, LineFormats) {
  std::string w = Repeat('W', 100);
  Templates({{PARA_PROGRAM_ID, "$1\n\t$2"}});
  p_.gen_line_format = VOG_GEN_LF_FREE;
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(w.c_str()), Word("B")})), " " + w + "\n   B\n");
  EXPECT_EQ(p_.gen_observe_ab_rules, 0);  // the free format turned the rules off for good
  p_.gen_line_format = VOG_GEN_LF_FIXED;
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word("A"), Word("B")})), "       A\n         B\n");
  p_.gen_line_format = VOG_GEN_LF_VAR;  // fixed columns, a wide text area
  p_.gen_observe_ab_rules = 1;
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(w.c_str()), Word("B")})), "       " + w + "\n           B\n");
}

// A comment line in each line format: its indicator goes to column 7 in the
// fixed ones and to column 1 in free format; fsc-free lines have no
// indicator column, so every comment begins with "*>" there, or its text
// would read as program text. A line written from column 1 with '#' keeps
// its '#'.
TEST_F(PrintColumns, CommentLinesInEachFormat) {
  struct Case {
    int format;
    std::string comment, out;
  } cases[] = {
      {VOG_GEN_LF_FIXED, "*NOTE", "      *NOTE\n"},
      {VOG_GEN_LF_FIXED, "/PAGE", "      /PAGE\n"},
      {VOG_GEN_LF_FREE, "*NOTE", "*NOTE\n"},
      {VOG_GEN_LF_FREE, "/PAGE", "/PAGE\n"},
      {VOG_GEN_LF_FSC_FREE, "*NOTE", " *>NOTE\n"},
      {VOG_GEN_LF_FSC_FREE, "/PAGE", " *>PAGE\n"},
      {VOG_GEN_LF_FSC_FREE, "D    MOVE A TO B", " *>    MOVE A TO B\n"},
      {VOG_GEN_LF_FSC_FREE, "\xA3LINE 5", "#LINE 5\n"},
  };
  Templates({{END_COBOL_PROGRAM, "$1"}});
  for (const Case& c : cases) {
    std::string out = PrintCommentLine(c.format, c.comment);
    EXPECT_EQ(out.substr(0, c.out.size()), c.out) << c.format << " " << c.comment;
  }
}

// A comment line longer than the text area goes on in comment lines of its
// own, with the blanks its text began with: a page eject ejects once, and
// fsc-free lines begin with "*>" again. A debugging line, which would read
// as program text once debugging is on, is printed whole and the print
// says that it passes the margin.
TEST_F(PrintColumns, LongCommentLinesGoOnInLinesOfTheirOwn) {
  const std::string words = "ALPHA BRAVO CHARLIE DELTA ECHO FOXTROT GOLF HOTEL INDIA JULIET KILO";
  struct Case {
    int format;
    std::string comment, out;
    int warnings;
  } cases[] = {
      {VOG_GEN_LF_FIXED, "/  " + words + " LIMA",
       "      /  " + words.substr(0, 62) + "\n      *  KILO LIMA\n", 0},
      {VOG_GEN_LF_FSC_FREE, "*" + words + " " + words + " " + words + " " + words,
       " *>" + words + " " + words + " " + words + " ALPHA BRAVO\n *>" + words.substr(12) + "\n", 0},
      {VOG_GEN_LF_FIXED, "D    " + words + " LIMA", "      D    " + words + " LIMA\n", 1},
  };
  Templates({{END_COBOL_PROGRAM, "$1"}});
  for (const Case& c : cases) {
    std::string out = PrintCommentLine(c.format, c.comment);
    EXPECT_EQ(out.substr(0, c.out.size()), c.out) << c.format << " " << c.comment;
    EXPECT_EQ(Count("goes beyond the right margin"), c.warnings) << c.comment;
  }
}

TEST_F(PrintColumns, IndentationStepMustBePositive) {
  Templates({{PARA_PROGRAM_ID, "A"}});
  p_.gen_indent_step = 0;
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})), "");
  EXPECT_EQ(rc_, VOG_PRINT_BAD_STEP);
  EXPECT_EQ(Count("PrettyPrint: negative indentation step: 0"), 1);
  p_.gen_indent_step = 2;
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})), "       A\n");
}

TEST_F(PrintColumns, NonnumericLiteralsStayInTheTextArea) {
  auto Lit = [](int len) { return "'" + Repeat('X', len - 2) + "'"; };
  // Met at column 0 with the indentation at column 15.
  struct Case {
    int len;
    std::string out;
  } cases[] = {
      {58, Repeat(' ', 11) + Lit(58) + "\n"},  // area B
      {64, Repeat(' ', 7) + Lit(64) + "\n"},   // area A
      {70, Repeat(' ', 15) + Lit(70).substr(0, 57) + "\n      -        '" + Lit(70).substr(57) + "\n"},
  };
  Templates({{END_COBOL_PROGRAM, "\t\t\t$1"}});
  for (const Case& c : cases) {
    std::string lit = Lit(c.len);
    EXPECT_EQ(Print(Node(END_COBOL_PROGRAM, {new VogStrConst(VString(lit.c_str()))})), c.out) << c.len;
    EXPECT_TRUE(Messages().empty()) << c.len;
    // A literal among the words of pseudo-text is a word node, continued
    // the same way (the margin layer alone would take its next character
    // for the quote that resumes it).
    EXPECT_EQ(Print(Node(END_COBOL_PROGRAM, {Word(lit.c_str())})), c.out) << c.len;
    EXPECT_TRUE(Messages().empty()) << c.len;
  }
  // Begun past column 39: the continuation starts in area B.
  Templates({{PARA_PROGRAM_ID, "$1 $2"}});
  std::string w = Repeat('W', 37), lit = Lit(40);
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Word(w.c_str()), new VogStrConst(VString(lit.c_str()))})),
            "       " + w + " " + lit.substr(0, 27) + "\n      -    '" + lit.substr(27) + "\n");
}

}  // namespace
