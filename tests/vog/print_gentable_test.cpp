// The code-generation table: the default table drawn from the catalogue,
// the conditional templates and the override table a printer may carry.
#include <gtest/gtest.h>

#include <map>

#include "print_fixture.h"
#include "print_support.h"
#include "vog/ops/oper.h"
#include "vog/printer/gen_table.h"

namespace {

using PrintGenTable = PrintFixture;

TEST(PrintGenTableData, DefaultTableFollowsTheCatalogue) {
  const std::vector<CGentry>& t = DefaultGenTable();
  int unconditional = 0, conditional = 0, written = 0;
  int last = 0;
  std::map<int, const char*> templ;
  for (const CGentry& e : t) {
    EXPECT_GE(e.code, last) << "codes ascend";
    last = e.code;
    EXPECT_FALSE(e.code >= 1396 && e.code <= 1399) << e.code;
    if (e.predicate == nullptr) {
      ++unconditional;
      EXPECT_STREQ(e.templ, VogOperTemplate(e.code));
      templ[e.code] = e.templ;
    } else {
      ++conditional;
      EXPECT_EQ(templ.count(e.code), 0u) << "a conditional entry stands before its code's unconditional one";
    }
  }
  for (int code = 1; code <= 1400; ++code) written += (code < 1396 || code > 1399) && VogOperTemplateWritten(code);
  // One entry per code whose template is written (all 1,396 once the
  // catalogue is complete); the twenty-one conditional entries, two of
  // which derive from their code's template, and one for each keyword a
  // program may write another way or leave out.
  int as_written = 0;
#define KEYWORD_AS_WRITTEN(code, kind, templ) ++as_written;
#define KEYWORD_LEFT_OUT(code, kind, templ) ++as_written;
#include "vog/printer/keywords_as_written.def"
  EXPECT_GE(as_written, 1);
  EXPECT_EQ(unconditional, written);
  EXPECT_LE(unconditional, 1396);
  EXPECT_LE(conditional, 21 + as_written);
  EXPECT_GE(conditional, 8 + as_written);
}

TEST_F(PrintGenTable, ConditionalTemplates) {
  Templates({{END_COBOL_PROGRAM, "DISPLAY $1"}});
  auto Display = [](const char* w) { return Node(END_COBOL_PROGRAM, {Word(w)}); };
  // ELSE IF on one line; ELSE with two statements puts them one level in.
  EXPECT_EQ(Print(Node(EX_ELSE, {Node(STMT_LIST, {Node(STMT_IF, {Word("C"), Node(STMT_LIST, {Display("X")}), Null(),
                                                                    Null()})})})),
            "       ELSE IF C\n           DISPLAY X\n");
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(Print(Node(EX_ELSE, {Node(STMT_LIST, {Node(STMT_IF, {Word("C"), Node(STMT_LIST, {Display("X")}), Null(),
                                                                    Null()}),
                                                   Display("Y")})})),
            "       ELSE\n           IF C\n             DISPLAY X\n           DISPLAY Y\n");
  // CALL without a mnemonic: the space comes from the program's conditional.
  EXPECT_EQ(Print(Node(STMT_CALL, {Null(), Word("'PROG'"), Null(), Null(), Null(), Null(), Null(), Null()})),
            "       CALL 'PROG'\n");
  EXPECT_EQ(Print(Node(STMT_CALL, {Word("MN"), Word("'PROG'"), Null(), Null(), Null(), Null(), Null(), Null()})),
            "       CALL MN 'PROG'\n");
  // An unnamed section prints only its paragraphs.
  Templates({{END_COBOL_PROGRAM, "DISPLAY $1"}, {PARA_PROC_LIST, "\r@\n"}, {PARA_PROC, "$1."}});
  EXPECT_EQ(Print(Node(SECTION_PROC, {Null(), Null(), Node(PARA_PROC_LIST, {Node(PARA_PROC, {Word("P1"), Null()})})})),
            "       P1.\n");
  EXPECT_EQ(Print(Node(SECTION_PROC, {Word("S1"), Null(), Node(PARA_PROC_LIST, {Node(PARA_PROC, {Word("P1"), Null()})})})),
            "       S1 SECTION.\n       P1.\n");
}

// DISPLAY ... UPON a device keeps NO ADVANCING only as words of its item's
// tail: the conditional template prints it, so the program does not lose it.
TEST(PrintGenTableData, DisplayUponDeviceKeepsNoAdvancing) {
  print_support::RoundTrip rt = print_support::PrintAndReparse(
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. NOADV.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       CONFIGURATION SECTION.\n"
      "       SPECIAL-NAMES.\n"
      "           SYSOUT IS OUT-DEV.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  X PIC X VALUE \"A\".\n"
      "       PROCEDURE DIVISION.\n"
      "           DISPLAY X UPON OUT-DEV WITH NO ADVANCING.\n"
      "           DISPLAY X UPON OUT-DEV.\n"
      "           STOP RUN.\n",
      "-lang=ansi85 -lang2=osvs");
  ASSERT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_NE(rt.printed.find("DISPLAY X UPON OUT-DEV WITH NO ADVANCING.\n           DISPLAY X UPON OUT-DEV.\n"),
            std::string::npos)
      << rt.printed;
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
}

TEST_F(PrintGenTable, PrimaryTableOverridesAndDoubles) {
  // One record for MOVE replaces both default candidates; a second one is
  // reported and ignored.
  table_ = {CGentry{STMT_MOVE, nullptr, "MV $1 $2", 0, nullptr}, CGentry{STMT_MOVE, nullptr, "XX", 0, nullptr},
            CGentry{IDENT_LIST, nullptr, "@&", 0, nullptr}, CGentry{}};
  p_.primary_table = table_.data();
  VogExpr* many = Node(IDENT_LIST, {Word("A"), Word("B")});
  EXPECT_EQ(Print(Node(STMT_MOVE, {many, Node(IDENT_LIST, {Word("C")})})), "       MV A B C\n");
  EXPECT_EQ(Count("RecomputeGenTable: Code STMT_MOVE is doubly defined in primary table. Second definition ignored."), 1);
  // A primary table whose first record has no template changes nothing.
  table_ = {CGentry{STMT_MOVE, nullptr, nullptr, 0, nullptr}};
  VogReleaseGenTable(p_.gen_table);
  p_.gen_table = nullptr;
  Templates({});
  EXPECT_EQ(Print(Node(STMT_MOVE, {Word("A"), Node(IDENT_LIST, {Word("B")})})), "       MOVE A TO B\n");
  // A bad code stops the table.
  table_ = {CGentry{1401, nullptr, "X", 0, nullptr}, CGentry{}};
  p_.primary_table = table_.data();
  VogReleaseGenTable(p_.gen_table);
  p_.gen_table = nullptr;
  Print(Node(STMT_MOVE, {Word("A"), Node(IDENT_LIST, {Word("B")})}));
  EXPECT_EQ(rc_, 49);
  EXPECT_EQ(Count("Bad code 1401 in primary table"), 1);
}

// A table in read-only memory: building the lookup must only read it.
constexpr CGentry kConstPrimary[] = {{STMT_MOVE, nullptr, "MV $1 $2", 0, nullptr},
                                     {STMT_MOVE, IsMoveOfManySources, "MANY $1 $2", 0, nullptr},
                                     {IDENT_LIST, nullptr, "@&", 0, nullptr},
                                     {}};

TEST_F(PrintGenTable, ConstantPrimaryTableIsOnlyRead) {
  p_.primary_table = kConstPrimary;
  EXPECT_EQ(Print(Node(STMT_MOVE, {Word("A"), Node(IDENT_LIST, {Word("B"), Word("C")})})), "       MV A B C\n");
  EXPECT_EQ(rc_, 0);
  // The conditional record after the unconditional one is chained (and
  // reported) in the printer's own table, never through the caller's.
  EXPECT_EQ(Count("has conditional definition that follows non-conditional definition in primary table"), 1);
  for (const CGentry& e : kConstPrimary) EXPECT_EQ(e.next, nullptr);
}

TEST_F(PrintGenTable, TraceNamesTheCandidateFound) {
  Templates({{IDENT_LIST, "@&"}});
  p_.trace_flags = VOG_PTRACE_TEMPLATES;
  testing::internal::CaptureStdout();
  Print(Node(STMT_MOVE, {Node(IDENT_LIST, {Word("A"), Word("B")}), Node(IDENT_LIST, {Word("C")})}));
  Print(Node(STMT_MOVE, {Word("A"), Node(IDENT_LIST, {Word("C")})}));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("FindCGentry: found oper STMT_MOVE, entry #1 in table"), std::string::npos);
  EXPECT_NE(out.find("FindCGentry: found oper STMT_MOVE, entry #2 in table"), std::string::npos);
}

}  // namespace
