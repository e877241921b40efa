// Whole programs through the parser: the trees the actions build for the
// data division, the environment division and the report section, with the
// exact messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "vog/grammar/actions/act_print.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {


int OperOfSlot(VogExpr* n, int slot) {
  VogExpr* c = n ? n->Args(slot) : nullptr;
  return c ? c->Oper() : 0;
}

class ActFixture : public ParseFixture {
 protected:
  int Run(const char* file, int lang = VOG_DIAL_MF, int lang2 = VOG_DIAL_NONE) { return ParseFile(file, lang, lang2); }
  // The data description entry of a name.
  VogExpr* Entry(const char* name) {
    for (int oper : {DECL_DD_ENTRY, DECL_CONST_ENTRY, DECL_COND_ENTRY})
      for (VogExpr* e : All(oper)) {
        VogExpr* n = e->Args(oper == DECL_DD_ENTRY ? DD_DATA_NAME : 2);
        if (n && n->Image() && std::string(n->Image()->CStr()) == name) return e;
      }
    return nullptr;
  }
};

TEST_F(ActFixture, DataDescriptionEntries) {
  EXPECT_EQ(Run("data_entries.cbl"), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Clause Picture is set more than once. Ignoring second instance."}));
  // PIC given twice: the first one stays.
  VogExpr* a = Entry("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(VogTreeLine(a->Args(DD_PICTURE)), "DX_PICTURE(X(5))");
  EXPECT_EQ(VogTreeLine(Entry("B")->Args(DD_USAGE)), "DX_USAGE(DU_COMP_1)");
  // No name: a null node; FILLER: EX_FILLER.
  std::vector<VogExpr*> entries = All(DECL_DD_ENTRY);
  ASSERT_GE(entries.size(), 5u);
  EXPECT_EQ(VogTreeLine(entries[3]->Args(DD_DATA_NAME)), "~");
  EXPECT_EQ(VogTreeLine(entries[4]->Args(DD_DATA_NAME)), "EX_FILLER");
  // OCCURS 1 TO 10 DEPENDING ON N ASCENDING KEY IS TK INDEXED BY I J.
  EXPECT_EQ(VogTreeLine(Entry("T")->Args(DD_OCCURS)),
            "DX_OCCURS(EX_INT_CONST_RANGE(1, 10), EX_DEPENDING_ON(NAMED_OBJ_USE(OF_IN_LIST(N))), "
            "DX_OCCURS_KEY_LIST(DX_OCCURS_KEY(EX_ASCENDING, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(TK))))), "
            "DX_INDEXED_BY(DX_INDEX_DEFS_LIST(I, J)), 1)");
  // VALUE expressions with the usual precedence: 1 + 2 * 3 is 7.
  EXPECT_EQ(VogTreeLine(Entry("K")), "DECL_CONST_ENTRY(78, ~, K, EX_CONST_VALUE(AR_ADD(1, AR_MUL(2, 3))), ~, 7)");
  EXPECT_EQ(VogTreeLine(Entry("K2")), "DECL_CONST_ENTRY(78, ~, K2, EX_CONST_VALUE(AR_SUB(10, 2, 3)), ~, 5)");
  EXPECT_EQ(VogTreeLine(Entry("OK-1")),
            "DECL_COND_ENTRY(88, ~, OK-1, EX_COND_VALUE(EX_VALUE_RANGE_LIST(EX_VALUE_RANGE(1, 5), "
            "EX_VALUE_RANGE(7, ~)), EX_VALUE_WHEN_FALSE(0)), ~)");
}

TEST_F(ActFixture, BinaryUsageByDialect) {
  struct Case {
    int lang, lang2;
    const char* usage;
  };
  const Case cases[] = {{VOG_DIAL_MF, VOG_DIAL_NONE, "DX_USAGE(DU_COMP_1)"},
                        {VOG_DIAL_RM, VOG_DIAL_NONE, "DX_USAGE(DU_COMP_1_RM)"},
                        {VOG_DIAL_ACU, VOG_DIAL_NONE, "DX_USAGE(DU_COMP_1_ACU)"},
                        {VOG_DIAL_RM85, VOG_DIAL_ACU, "DX_USAGE(DU_COMP_1_RM)"}};
  for (const Case& c : cases) {
    Run("data_entries.cbl", c.lang, c.lang2);
    VogExpr* b = Entry("B");
    ASSERT_NE(b, nullptr) << c.lang;
    EXPECT_EQ(VogTreeLine(b->Args(DD_USAGE)), c.usage) << c.lang << " " << c.lang2;
  }
}

TEST_F(ActFixture, SpecialNames) {
  EXPECT_EQ(Run("special_names.cbl"), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Bad switch number: 9",
                                                  "Currency Sign literal must have length of one"}));
  VogExpr* para = All(PARA_SPECIAL_NAMES).at(0);
  EXPECT_EQ(VogTreeLine(para->Args(8)), "SNX_CONSOLE_IS_CRT");
  EXPECT_EQ(VogTreeLine(para->Args(1)),
            "SNX_FUNC_SWITCH_LIST(SNX_FUNC_SWITCH(SW_SWITCH_3, SNX_IS(SW3), SNX_ON_STATUS(SW3-ON), ~), "
            "SNX_FUNC_SWITCH(SW_SWITCH_3, SNX_IS(SW3B), ~, ~), SNX_FUNC_SWITCH(SW_SWITCH_0, SNX_IS(SW9), ~, ~))");
  // SWITCH-1 is a keyword only inside SPECIAL-NAMES.
  EXPECT_NE(Entry("SWITCH-1"), nullptr);
}

TEST_F(ActFixture, FileControlAndLinage) {
  EXPECT_EQ(Run("files.cbl"), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_EQ(Nth(FCX_SPLIT_REC_KEY),
            "FCX_SPLIT_REC_KEY(K1, SPLIT_KEY_COMP_LIST(NAMED_OBJ_USE(OF_IN_LIST(FA)), "
            "NAMED_OBJ_USE(OF_IN_LIST(FB))), ~)");
  EXPECT_EQ(Nth(FCX_ALTERNATE_RECORD_KEY_LIST),
            "FCX_ALTERNATE_RECORD_KEY_LIST(FCX_ALTERNATE_RECORD_KEY(FCX_COMP_REC_KEY(FCX_REC_KEY_COMP_LIST("
            "NAMED_OBJ_USE(OF_IN_LIST(FB)))), "
            "~, ~, ~, FCX_ALTKEY_WITH_DUPLICATES))");
  // A OF B IN C: one use over the three names, in that order.
  EXPECT_EQ(Nth(FCX_FILE_STATUS), "FCX_FILE_STATUS(NAMED_OBJ_USE(OF_IN_LIST(S1, G, W)), ~)");
  std::vector<VogExpr*> lin = All(FDX_LINAGE);
  ASSERT_EQ(lin.size(), 1u);
  EXPECT_EQ(VogTreeLine(lin[0]), "FDX_LINAGE(60, FDX_LIN_FOOTING(55), FDX_LIN_TOP(2), FDX_LIN_BOTTOM(3), LINAGE-COUNTER)");
}

TEST_F(ActFixture, ReportSection) {
  EXPECT_EQ(Run("report.cbl", VOG_DIAL_ANSI85), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  std::vector<VogExpr*> rd = All(DECL_RD_ENTRY);
  ASSERT_EQ(rd.size(), 1u);
  EXPECT_EQ(VogTreeLine(rd[0]->Args(4)), "EX_RD_PAGE_LIMITS(60, EX_LIST(EX_RD_HEADING(1), EX_RD_FIRST_DETAIL(5), "
                                         "EX_RD_LAST_DETAIL(55), EX_RD_FOOTING(58)))");
  EXPECT_EQ(VogTreeLine(rd[0]->Args(6)), "LINE-COUNTER");
  EXPECT_EQ(VogTreeLine(rd[0]->Args(7)), "PAGE-COUNTER");
  EXPECT_EQ(Nth(EX_RGD_TYPE), "EX_RGD_TYPE(EX_RGD_CONTROL_HEADING(EX_RD_FINAL))");
  // Arithmetic precedence inside a reference modification.
  EXPECT_EQ(Nth(REFERENCE_MOD),
            "REFERENCE_MOD(NAMED_OBJ_USE(OF_IN_LIST(Y)), AR_ADD(1, AR_MUL(2, AR_EXP(3, 2))), 4)");
}

}  // namespace

namespace {

// The FUNCTION-name switches act while the driver parses ahead, so that a
// function reference inside a reference modification is read right.
TEST_F(ActFixture, FunctionInsideReferenceModification) {
  EXPECT_EQ(Run("function_refmod.cbl", VOG_DIAL_ANSI85), VOG_PARSE_OK)
      << (Messages().empty() ? "" : Messages()[0]);
}

// A syntax error inside a function reference does not leave function names
// on (and reserved words off) for the rest of the source: one error only.
TEST_F(ActFixture, ModesAreRestoredAfterASyntaxError) {
  EXPECT_EQ(Run("function_error.cbl", VOG_DIAL_ANSI85), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"syntax error. at token: num-literal 12"}));
}

// A RECORDING MODE clause cut short by a syntax error does not leave the
// context words (F, V, ...) on: the data names V and F after it are names.
TEST_F(ActFixture, ContextWordsAreOffAfterABrokenFdClause) {
  EXPECT_EQ(Run("recording_error.cbl"), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"syntax error. at token: num-literal 7"}));
  EXPECT_NE(Entry("V"), nullptr);
  EXPECT_NE(Entry("F"), nullptr);
}

}  // namespace

namespace {

TEST_F(ActFixture, ScreenSection) {
  EXPECT_EQ(Run("screen.cbl"), VOG_PARSE_ERRORS);
  // HIGHLIGHT and LOWLIGHT share a slot: the second is refused.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Clause Highlight/Lowlight is set more than once. Ignoring second instance."}));
  std::vector<VogExpr*> e = All(DECL_SCRD_ENTRY);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(VogTreeLine(e[0]->Args(29)), "DSPL_BLANK(DSPL_SCREEN)");
  EXPECT_EQ(VogTreeLine(e[1]->Args(2)), "SCRD_LINE_NUMBER(~, 3)");
  EXPECT_EQ(VogTreeLine(e[1]->Args(3)), "SCRD_COLUMN_NUMBER(~, 10)");
  EXPECT_EQ(VogTreeLine(e[1]->Args(31)), "SCRD_VALUE(\"Name:\")");
  EXPECT_EQ(VogTreeLine(e[2]->Args(2)), "SCRD_LINE_NUMBER(SCRD_PLUS, 1)");
  EXPECT_EQ(VogTreeLine(e[2]->Args(12)), "DSPL_HIGHLIGHT");
  EXPECT_EQ(VogTreeLine(e[3]->Args(2)), "SCRD_LINE_NUMBER(SCRD_MINUS, 1)");
  EXPECT_EQ(VogTreeLine(e[3]->Args(10)), "DSPL_ERASE(DSPL_EOL)");
  EXPECT_EQ(VogTreeLine(e[3]->Args(37)), "SCRD_BWZ");
}

// The conflict points of the environment and data divisions, each read both
// ways: the tree is that of the reading the parser settles on after its trial.
TEST_F(ActFixture, TrialPointsOfTheDataDivision) {
  EXPECT_EQ(Run("trial_points.cbl"), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  // DISK FILE: FILE belongs to ASSIGN, STATUS still makes the status clause.
  std::vector<VogExpr*> fc = All(DECL_FC_ENTRY);
  ASSERT_EQ(fc.size(), 2u);
  EXPECT_EQ(VogTreeLine(fc[0]->Args(2)), "FCX_ASSIGN(FCX_DEVICE(~, DEV_DISK, ~))");
  EXPECT_EQ(VogTreeLine(fc[0]->Args(8)), "FCX_FILE_STATUS(NAMED_OBJ_USE(OF_IN_LIST(S1)), ~)");
  EXPECT_EQ(VogTreeLine(fc[1]->Args(2)),
            "FCX_ASSIGN(FCX_DEVICE(~, DEV_DISK, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(P2-NAME)))))");
  // DESTINATION IS (SYMBOLIC left out) and DESTINATION COUNT.
  std::vector<VogExpr*> cd = All(DECL_CD_ENTRY);
  ASSERT_EQ(cd.size(), 1u);
  EXPECT_EQ(VogTreeLine(cd[0]->Args(3)),
            "EX_CD_LIST(EX_CD_QUEUE_IS(EX_CD_SYMB_DEST, D1), EX_CD_DEST_COUNT_IS(DC))");
  // NEXT after a line number: ON NEXT PAGE, or the NEXT GROUP clause.
  std::vector<VogExpr*> rg = All(DECL_RGD_ENTRY);
  ASSERT_EQ(rg.size(), 2u);
  EXPECT_EQ(VogTreeLine(rg[0]->Args(6)), "EX_RGD_LINE_NUMBER(EX_RGD_POS_INT(5, EX_RGD_POS_ON_NEXT_PAGE))");
  EXPECT_EQ(VogTreeLine(rg[0]->Args(7)), "EX_RGD_NEXT_GROUP(EX_RGD_POS_NEXT_PAGE)");
  EXPECT_EQ(VogTreeLine(rg[1]->Args(6)), "EX_RGD_LINE_NUMBER(EX_RGD_POS_INT(7, ~))");
  EXPECT_EQ(VogTreeLine(rg[1]->Args(7)), "EX_RGD_NEXT_GROUP(EX_RGD_POS_INT(9, ~))");
}

TEST_F(ActFixture, CommunicationSection) {
  EXPECT_EQ(Run("comm.cbl", VOG_DIAL_ANSI85), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  std::vector<VogExpr*> cd = All(DECL_CD_ENTRY);
  ASSERT_EQ(cd.size(), 2u);
  EXPECT_EQ(VogTreeLine(cd[0]->Args(3)),
            "EX_CD_LIST(EX_CD_QUEUE_IS(EX_CD_SYMB_QUEUE, Q1), EX_CD_MSG_COUNT_IS(MC))");
  EXPECT_EQ(OperOfSlot(cd[0], 4), DECL_DD_LIST);  // its record
  EXPECT_EQ(VogTreeLine(cd[1]->Args(3)),
            "EX_CD_LIST(EX_CD_DEST_TABLE_OCCURS(5, DX_INDEXED_BY(DX_INDEX_DEFS_LIST(X1))))");
  EXPECT_EQ(VogTreeLine(cd[1]->Args(4)), "~");
}

}  // namespace

namespace {

std::vector<int>& Hooked() {
  static std::vector<int> v;
  return v;
}
void RecordHook(VogExpr** cell) { Hooked().push_back(cell && *cell ? (*cell)->Oper() : 0); }

// The node hook sees each division and END PROGRAM header, also one that
// ends no open program (and is then dropped with a message).
TEST_F(ActFixture, NodeHookSeesDivisionsAndEndHeaders) {
  Hooked().clear();
  p_.node_hook = RecordHook;
  EXPECT_EQ(Run("hooks.cbl", VOG_DIAL_ANSI85), VOG_PARSE_ERRORS);
  p_.node_hook = nullptr;
  EXPECT_EQ(Messages(), (std::vector<std::string>{"END PROGRAM WRONG does not end the current Program. Ignored."}));
  std::vector<int> h = Hooked();
  auto count = [&](int oper) { return std::count(h.begin(), h.end(), oper); };
  EXPECT_EQ(count(DIVISION_IDENTIFICATION), 1);
  EXPECT_EQ(count(DIVISION_ENVIRONMENT), 1);  // a header alone makes a division
  EXPECT_EQ(count(DIVISION_DATA), 1);
  EXPECT_EQ(count(END_COBOL_PROGRAM), 2);
}

}  // namespace

namespace {

// PROGRAM-ID with a reserved word as the name and IS INITIAL COMMON PROGRAM;
// a nested program named by a literal and ended by the same literal.
TEST_F(ActFixture, ProgramStructure) {
  EXPECT_EQ(Run("programs.cbl"), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  std::vector<VogExpr*> ids = All(PARA_PROGRAM_ID);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(VogTreeLine(ids[0]), "PARA_PROGRAM_ID(SECTION, EX_PROG_COMMON_INITIAL)");
  EXPECT_EQ(VogTreeLine(ids[1]), "PARA_PROGRAM_ID(\"LIT-1\", ~)");
  std::vector<VogExpr*> progs = All(COBOL_PROGRAM);
  ASSERT_EQ(progs.size(), 2u);
  // The second is contained in the first, with its END PROGRAM header.
  EXPECT_EQ(progs[1]->parent->parent, progs[0]);
  EXPECT_EQ(VogTreeLine(progs[1]->Args(PROG_END_PROGRAM)), "END_COBOL_PROGRAM(NAMED_OBJ_USE(OF_IN_LIST(\"LIT-1\")))");
  EXPECT_EQ(VogTreeLine(progs[0]->Args(PROG_END_PROGRAM)), "~");
}

}  // namespace

namespace {

TEST_F(ActFixture, ConfigurationSection) {
  EXPECT_EQ(Run("config.cbl", VOG_DIAL_ANSI85), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Clause Source Computer is set more than once. Ignoring second instance."}));
  // SOURCE-COMPUTER. WITH DEBUGGING MODE: no name; OBJECT-COMPUTER without
  // clauses; the second SOURCE-COMPUTER is dropped.
  EXPECT_EQ(Nth(SECTION_CONFIGURATION),
            "SECTION_CONFIGURATION(SECTION_CONFIGURATION_HEADER, PARA_SOURCE_COMPUTER(~, EX_CC_DEBUGGING_MODE), "
            "PARA_OBJECT_COMPUTER(X86, ~), ~, ~, ~, ~)");
  // The computer name is text: the data item X86 is defined once, used nowhere.
  VogExpr* x86 = Entry("X86");
  ASSERT_NE(x86, nullptr);
  VogExpr* def = x86->Args(DD_DATA_NAME);
  ASSERT_NE(def->Link(), nullptr);
  EXPECT_EQ(static_cast<VogSymTabElt*>(def->Link()->target)->refs.Count(), 1);
}

TEST_F(ActFixture, AssignToALiteral) {
  EXPECT_EQ(Run("files.cbl"), VOG_PARSE_OK);
  EXPECT_EQ(Nth(FCX_ASSIGN), "FCX_ASSIGN(FCX_DEVICE(~, DEV_DISK_FILE, EX_LIST(\"f1.dat\")))");
}

}  // namespace

namespace {

// The source words of a subtree, in walk order (the subtree's token lists
// are emptied).

// The tokens read during a trial and read again afterwards are kept once,
// each with its clause (walk order: a report group's TYPE slot comes after
// its LINE and NEXT GROUP slots).
TEST_F(ActFixture, TrialPointsKeepTheirWords) {
  EXPECT_EQ(Run("trial_points.cbl"), VOG_PARSE_OK);
  std::string w = TreeWords(tree_);
  for (const char* part : {"ASSIGN TO DISK FILE STATUS IS S1 . SELECT P2 ASSIGN TO DISK P2-NAME .",
                           "OUTPUT DESTINATION IS D1 DESTINATION COUNT IS DC .",
                           "01 LINE 5 NEXT PAGE NEXT GROUP NEXT PAGE TYPE DE . 01 LINE 7 NEXT GROUP 9 TYPE DE ."})
    EXPECT_NE(w.find(part), std::string::npos) << part << "\n" << w;
}

// RECORD KEY IS K1 = A PLUS B C lists A, B and C; ALSO makes the ALSO list.
// No source word is lost on the way.
// The operators of a VALUE expression keep their places among the tokens
// when a tighter operator takes the last operand.
TEST_F(ActFixture, ValueExpressionKeepsItsWords) {
  EXPECT_EQ(Run("data_entries.cbl"), VOG_PARSE_ERRORS);
  VogExpr* k = Entry("K");
  ASSERT_NE(k, nullptr);
  std::string w = TreeWords(k);
  EXPECT_NE(w.find("K VALUE 1 + 2 * 3"), std::string::npos) << w;
}

TEST_F(ActFixture, SplitKeys) {
  EXPECT_EQ(Run("split_keys.cbl"), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  std::vector<VogExpr*> keys = All(FCX_SPLIT_REC_KEY);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(VogTreeLine(keys[0]),
            "FCX_SPLIT_REC_KEY(K1, SPLIT_KEY_COMP_LIST(NAMED_OBJ_USE(OF_IN_LIST(FA)), NAMED_OBJ_USE(OF_IN_LIST(FB)), "
            "NAMED_OBJ_USE(OF_IN_LIST(FC))), ~)");
  EXPECT_EQ(VogTreeLine(keys[1]),
            "FCX_SPLIT_REC_KEY(K2, SPLIT_KEY_COMP_ALSO_LIST(NAMED_OBJ_USE(OF_IN_LIST(FA)), "
            "NAMED_OBJ_USE(OF_IN_LIST(FB)), NAMED_OBJ_USE(OF_IN_LIST(FC))), ~)");
  std::vector<VogExpr*> rk = All(FCX_RECORD_KEY);
  ASSERT_EQ(rk.size(), 2u);
  std::string w0 = TreeWords(rk[0]), w1 = TreeWords(rk[1]);
  EXPECT_NE(w0.find("FA PLUS FB FC"), std::string::npos) << w0;
  EXPECT_NE(w1.find("FA ALSO FB FC"), std::string::npos) << w1;
}

}  // namespace
