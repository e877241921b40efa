// Actions run one rule at a time on given cells, with a stand-in host.
#include <gtest/gtest.h>

#include "lbase/pool.h"
#include "tests/vog/act_support.h"

namespace {

std::string Line(VogExpr* x) { return VogTreeLine(x); }

// Deletes what a rule produced.
struct Done {
  VogExpr* x;
  ~Done() { VogActDelete(x); }
};

// An area of the grammar: its rule ranges and how many of their rules have
// an action.
struct Area {
  const char* name;
  std::vector<std::pair<int, int>> ranges;
  int with_action;
};

int ActionsIn(const Area& area) {
  int count = 0;
  for (auto [first, last] : area.ranges)
    for (int r = first; r <= last; ++r)
      if (VogCobolActions[r]) ++count;
  return count;
}

// How many rules of a range have an action.
int ActionsIn(int first, int last) {
  int count = 0;
  for (int r = first; r <= last; ++r)
    if (VogCobolActions[r]) ++count;
  return count;
}

TEST(ActRules, EveryActionIsARuleOfTheGrammar) {
  int count = 0;
  for (int r = 0; r < VogCobolRuleCount; ++r)
    if (VogCobolActions[r]) ++count;
  EXPECT_EQ(count, 829 + 623 + 359 + 317);
  // Noise words, optional keywords and lists filled by a collector have none.
  for (int r : {0, 1, 3, 4, 34, 35, 346, 367, 368, 431, 432, 447, 448, 380, 1464, 1467})
    EXPECT_EQ(VogCobolActions[r], nullptr) << r;
}

// The PROCEDURE DIVISION rules by area of the grammar: the rule ranges and
// how many of their rules have an action (noise words, optional keywords and
// the markers that only end a trial have none).
TEST(ActRules, ProcedureDivisionRulesByArea) {
  const Area areas[] = {
      {"frame", {{766, 774}}, 9},
      {"structure", {{775, 818}}, 39},
      {"statements", {{819, 927}}, 108},
      {"ACCEPT and DISPLAY", {{928, 990}, {1073, 1103}}, 84},
      {"arithmetic", {{991, 1005}, {1056, 1059}, {1104, 1110}}, 23},
      {"CALL, CHAIN, INVOKE, ALTER", {{1006, 1044}}, 31},
      {"CLOSE, DELETE, INVALID KEY", {{1045, 1055}, {1060, 1072}}, 24},
      {"EVALUATE, EXAMINE", {{1111, 1139}}, 29},
      {"control flow", {{1140, 1148}, {1151, 1166}, {1235, 1251}, {1293, 1303}, {1350, 1353}}, 53},
      {"data manipulation", {{1167, 1211}, {1213, 1216}, {1313, 1323}, {1354, 1373}, {1379, 1395}}, 93},
      {"file input-output",
       {{1217, 1234}, {1252, 1276}, {1287, 1292}, {1339, 1349}, {1374, 1378}, {1425, 1444}},
       76},
      {"sort, merge, USE, communication",
       {{1212, 1212}, {1277, 1286}, {1304, 1312}, {1324, 1330}, {1333, 1338}, {1396, 1424}},
       54},
  };
  for (const Area& area : areas) EXPECT_EQ(ActionsIn(area), area.with_action) << area.name;
}

// The embedded SQL rules by area of the grammar (noise words and optional
// keywords have no action).
TEST(ActRules, SqlRulesByArea) {
  const Area areas[] = {
      {"statements", {{1676, 1713}}, 38},
      {"value expressions, host variables", {{1797, 1801}, {1887, 1889}, {1892, 1921}}, 38},
      {"search conditions, row values", {{1973, 2000}, {2041, 2048}}, 36},
      {"query expressions, joins", {{1790, 1792}, {2001, 2040}, {2049, 2050}}, 43},
      {"SELECT, INSERT, UPDATE, DELETE", {{1777, 1789}, {1793, 1796}, {1802, 1810}, {1844, 1847}}, 30},
      {"cursors, FETCH, dynamic SQL", {{1811, 1843}, {1848, 1856}, {1866, 1886}}, 57},
      {"table declarations, data types", {{1714, 1749}}, 30},
      {"connection, session, WHENEVER", {{1750, 1776}, {1857, 1865}}, 34},
      {"functions, special values", {{1890, 1891}, {1922, 1972}}, 53},
  };
  int total = 0;
  for (const Area& area : areas) {
    EXPECT_EQ(ActionsIn(area), area.with_action) << area.name;
    total += ActionsIn(area);
  }
  EXPECT_EQ(total, 359);
}

// Every node of a subtree has the slot count of its operation in the
// catalogue, and every STMT_ node carries the statement flag.
void CheckAgainstCatalogue(VogExpr* n, int rule) {
  if (VogCellNode(n) == nullptr || n->Oper() == SYMBOL_TABLE_ELT) return;
  int code = n->Oper();
  if (!VogOperIsList(code)) {
    EXPECT_EQ(n->ArgNo(), VogOperArgNo(code)) << "rule " << rule << " " << VogOperName(code);
  }
  if (std::string(VogOperName(code)).rfind("STMT_", 0) == 0) {
    EXPECT_EQ(VogOperIsStmt(code), 1) << "rule " << rule << " " << VogOperName(code);
  }
  for (int i = 0; i < n->ArgNo(); ++i) CheckAgainstCatalogue(n->Args(i), rule);
}

// The PROCEDURE DIVISION actions run on empty cells: what each one builds
// (statement and phrase nodes, the units it files) fits the catalogue.
TEST(ActRules, ProcedureDivisionNodesFitTheCatalogue) {
  ActTestHost host;
  int statements = 0;
  for (int r = 766; r <= 1444; ++r) {
    if (!VogCobolActions[r]) continue;
    ActRun run;
    std::vector<VogExpr*> cells(VogCobolTables.len[r], nullptr);
    if (r == 1340) cells[2] = VogCodeCell(CMP_EQ);  // KEY IS relational-operator
    VogExpr* x = run.Run(r, cells);
    CheckAgainstCatalogue(x, r);
    if (VogCellNode(x) && VogOperIsStmt(x->Oper())) ++statements;
    for (VogExpr* u : host.units) {
      CheckAgainstCatalogue(u, r);
      if (u != x) VogActDelete(u);
    }
    host.units.clear();
    VogActDelete(x);
  }
  // The statement forms built at once, and the statement nodes that markers make.
  EXPECT_GE(statements, 80);
}

// The SQL actions run on empty cells: every node they build has the slot
// count of its operation, and each of the 38 statement rules builds its
// statement node.
TEST(ActRules, SqlNodesFitTheCatalogue) {
  ActTestHost host;
  int statements = 0;
  for (int r = 1676; r <= 2050; ++r) {
    if (!VogCobolActions[r]) continue;
    ActRun run;
    std::vector<VogExpr*> cells(VogCobolTables.len[r], nullptr);
    if (r == 1981) cells[1] = VogCodeCell(SQL_OP_LE);  // the comparison operator's code
    VogExpr* x = run.Run(r, cells);
    CheckAgainstCatalogue(x, r);
    if (VogCellNode(x) && std::string(VogOperName(x->Oper())).rfind("SQL_STMT_", 0) == 0) ++statements;
    VogActDelete(x);
  }
  EXPECT_EQ(statements, 38);
}

// The EXEC CICS rules by area: the frame and command heads, the ASSIGN
// groups and condition names, the options (the option list itself has
// none). What each action builds fits the catalogue: the command heads
// build CS_STMT_ nodes, every option a CS_CL_ node handed to the collector.
TEST(ActRules, CicsRulesByArea) {
  struct Area {
    const char* name;
    int first, last, with_action;
  };
  const Area areas[] = {{"ASSIGN switch-off marker", 2051, 2051, 1}, {"frame", 2052, 2058, 7},
                        {"groups and condition names", 2059, 2158, 100}, {"option list", 2159, 2160, 0},
                        {"command heads", 2161, 2197, 37},          {"options", 2198, 2369, 172}};
  for (const Area& area : areas) EXPECT_EQ(ActionsIn(area.first, area.last), area.with_action) << area.name;
  ActTestHost host;
  int heads = 0;
  for (int r = 2051; r <= 2369; ++r) {
    if (!VogCobolActions[r]) continue;
    ActRun run;
    std::vector<VogExpr*> cells(VogCobolTables.len[r], nullptr);
    VogExpr* x = run.Run(r, cells);
    CheckAgainstCatalogue(x, r);
    if (r >= 2161 && r <= 2197) {
      EXPECT_EQ(std::string(VogOperName(OperOf(x))).rfind("CS_STMT_", 0), 0u) << r;
      ++heads;
    }
    VogActDelete(x);
  }
  EXPECT_EQ(heads, 37);
  // The options: 169 rules with a keyword, the error alternative (a syntax
  // error node) and the two leading options.
  EXPECT_EQ(host.options.size(), 172u);
  for (VogExpr* o : host.options) {
    CheckAgainstCatalogue(o, 0);
    std::string name = VogOperName(o->Oper());
    EXPECT_TRUE(name.rfind("CS_CL_", 0) == 0 || name == "STMT__SYNTAX_ERROR") << name;
  }
}

// A statement or phrase whose marker was reduced in a trial that failed has
// no node: what its rule read is given up, nothing stays behind unowned
// (the plain tree counts the tree pool's blocks, the sanitizer tree looks
// for leaks).
TEST(ActRules, PhraseWithoutItsMarkerNodeGivesUpWhatItRead) {
  struct Case {
    int rule, length;
    std::vector<int> valued;  // the symbols that have a value; the marker's is null
  } cases[] = {
      {863, 7, {2, 5, 6, 7}},                                 // IF
      {1162, 3, {3}},                                         // ELSE
      {849, 6, {2, 4, 5, 6}},                                 // EVALUATE
      {1301, 4, {2, 4}},                                      // WHEN of SEARCH
      {883, 15, {2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}},  // READ
      {923, 11, {2, 3, 4, 6, 7, 8, 9, 10, 11}},               // WRITE
      {314, 4, {4}},                                          // I-O-CONTROL
      {557, 5, {5}},                                          // COMMUNICATION SECTION
      {561, 9, {9}},                                          // CD entry
      {603, 5, {5}},                                          // REPORT SECTION
      {788, 5, {5}},                                          // DECLARATIVES
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ActTestHost host;
    const size_t live = VogTreePool().LiveBlocks();
    std::vector<VogExpr*> rhs(c.length, nullptr);
    for (int k : c.valued) rhs[k - 1] = Op(STMT_CONTINUE);
    ActRun run;
    EXPECT_EQ(run.Run(c.rule, rhs), nullptr);
    EXPECT_EQ(VogTreePool().LiveBlocks(), live);
  }
}

TEST(ActRules, ListsStayNullNodesUntilTheyHoldSomething) {
  ActTestHost host;
  ActRun run;
  VogExpr* empty = run.Run(53, {});
  EXPECT_EQ(Line(empty), "~");
  VogExpr* one = run.Run(54, {empty, Op(EX_CC_WORDS)});
  EXPECT_EQ(Line(one), "EX_CC_CLAUSE_LIST(EX_CC_WORDS)");
  VogExpr* two = run.Run(54, {one, Op(EX_CC_MODULES)});
  Done d{two};
  EXPECT_EQ(two, one);
  EXPECT_EQ(Line(two), "EX_CC_CLAUSE_LIST(EX_CC_WORDS, EX_CC_MODULES)");
}

// VALUE expressions: the usual precedence, left to right within a level.
TEST(ActRules, ValueExpressionPrecedence) {
  ActTestHost host;
  struct Case {
    std::vector<std::pair<int, int>> steps;  // (rule, term) after the first term 1
    const char* tree;
  };
  // 529 +, 530 -, 531 *, 532 /, 533 AND, 534 OR
  const Case cases[] = {
      {{{529, 2}, {531, 3}}, "AR_ADD(1, AR_MUL(2, 3))"},                   // 1 + 2 * 3
      {{{531, 2}, {529, 3}}, "AR_ADD(AR_MUL(1, 2), 3)"},                   // 1 * 2 + 3
      {{{530, 2}, {530, 3}}, "AR_SUB(1, 2, 3)"},                           // 1 - 2 - 3
      {{{529, 2}, {530, 3}}, "AR_SUB(AR_ADD(1, 2), 3)"},                   // 1 + 2 - 3
      {{{529, 2}, {531, 3}, {532, 4}}, "AR_ADD(1, AR_DIV(AR_MUL(2, 3), 4))"},
      {{{529, 2}, {531, 3}, {531, 4}}, "AR_ADD(1, AR_MUL(2, 3, 4))"},
      {{{534, 2}, {533, 3}, {529, 4}}, "BIT_OR(1, BIT_AND(2, AR_ADD(3, 4)))"},
      {{{533, 2}, {534, 3}}, "BIT_OR(BIT_AND(1, 2), 3)"},
  };
  for (const Case& c : cases) {
    ActRun run;
    VogExpr* e = Int(1);
    for (auto [rule, term] : c.steps) {
      ActRun step;
      e = step.Run(rule, {e, nullptr, Int(term)});
    }
    Done d{e};
    EXPECT_EQ(Line(e), c.tree);
  }
}

TEST(ActRules, SwitchZero) {
  ActTestHost host;
  ActRun run;
  VogExpr* x = run.Run(93, {nullptr, Op(FIG_ZERO)});
  Done d{x};
  EXPECT_EQ(Line(x), "SW_SWITCH_0");
  EXPECT_TRUE(host.msgs.empty());
}

TEST(ActRules, SwitchNumbers) {
  struct Case {
    int64_t n;
    const char* tree;
    const char* msg;
  };
  const Case cases[] = {
      {0, "SW_SWITCH_0", nullptr},
      {3, "SW_SWITCH_3", nullptr},
      {8, "SW_SWITCH_8", nullptr},
      {9, "SW_SWITCH_0", "Bad switch number: 9"},
      {-1, "SW_SWITCH_0", "Bad switch number: -1"},
      // Its low 32 bits would be 3: still no switch number.
      {4294967299LL, "SW_SWITCH_0", "Bad switch number: 4294967299"},
  };
  for (const Case& c : cases) {
    ActTestHost host;
    ActRun run;
    VogExpr* x = run.Run(93, {nullptr, Int(c.n)});
    Done d{x};
    EXPECT_EQ(Line(x), c.tree) << c.n;
    EXPECT_EQ(run.Cell(2), nullptr);  // the number is deleted, its tokens kept
    if (c.msg)
      EXPECT_TRUE(host.HasMsg(MSG_ERR, c.msg)) << c.n;
    else
      EXPECT_TRUE(host.msgs.empty()) << c.n;
  }
}

TEST(ActRules, BinaryUsagesByDialect) {
  struct Case {
    int rule;
    int dial;
    int oper;
  };
  const Case cases[] = {
      {472, 0, DU_COMP},           {473, VOG_DIAL_RM, DU_COMP_RM},
      {473, VOG_DIAL_RM85, DU_COMP_RM}, {477, 0, DU_COMP_1},
      {478, VOG_DIAL_RM, DU_COMP_1_RM}, {477, VOG_DIAL_ACU, DU_COMP_1_ACU},
      {479, 0, DU_COMP_2},         {480, VOG_DIAL_ACU, DU_COMP_2_ACU},
      {479, VOG_DIAL_RM, DU_COMP_2},
  };
  for (const Case& c : cases) {
    ActTestHost host;
    if (c.dial) VogAddDial(host.dials, c.dial);
    ActRun run;
    VogExpr* x = run.Run(c.rule, {nullptr});
    Done d{x};
    EXPECT_EQ(OperOf(x), c.oper) << c.rule << " " << c.dial;
  }
}

TEST(ActRules, ConsoleIsCrt) {
  {
    ActTestHost host;
    VogExpr* para = host.Own(Op(PARA_SPECIAL_NAMES));
    host.CollectBegin(VogCollector::kSpecialNames, para);
    ActRun run;
    run.Run(69, {Op(IOF_CONSOLE), Op(IOF_CRT)});
    EXPECT_EQ(OperOf(para->Args(8)), SNX_CONSOLE_IS_CRT);
    EXPECT_EQ(para->Args(1), nullptr);
    EXPECT_EQ(run.Cell(1), nullptr);
    EXPECT_EQ(run.Cell(2), nullptr);
    EXPECT_TRUE(host.msgs.empty());
  }
  {
    ActTestHost host;
    VogExpr* para = host.Own(Op(PARA_SPECIAL_NAMES));
    host.CollectBegin(VogCollector::kSpecialNames, para);
    ActRun run;
    run.Run(69, {Op(IOF_SYSIN), Op(IOF_CRT)});
    EXPECT_TRUE(host.HasMsg(MSG_ERR, "CRT can only appear in CONSOLE IS CRT"));
    EXPECT_EQ(Line(para->Args(1)), "SNX_FUNC_SWITCH_LIST(SNX_FUNC_SWITCH(IOF_SYSIN, IOF_CRT, _, _))");
  }
}

TEST(ActRules, EmptyDivisionsArePruned) {
  ActTestHost host;
  {
    ActRun run;
    VogExpr* header = Nn();
    VogExpr* x = run.Run(27, {header, Nn(), nullptr});
    Done d{x};
    EXPECT_EQ(x, header);
    EXPECT_EQ(run.Cell(2), nullptr);
    ASSERT_EQ(host.hooked.size(), 1u);
    EXPECT_EQ(host.hooked[0], header);
  }
  {
    ActRun run;
    VogExpr* x = run.Run(27, {Nn(), Op(SECTION_CONFIGURATION), Nn()});
    Done d{x};
    EXPECT_EQ(OperOf(x), DIVISION_ENVIRONMENT);
  }
  {
    ActRun run;
    std::vector<VogExpr*> parts(10, nullptr);
    parts[0] = Nn();
    for (int k = 2; k < 10; ++k) parts[k] = Nn();
    VogExpr* x = run.Run(347, parts);
    Done d{x};
    EXPECT_EQ(Line(x), "~");
  }
  {
    ActRun run;
    std::vector<VogExpr*> parts(10, nullptr);
    parts[0] = Op(DIVISION_DATA_HEADER);
    parts[4] = Op(SECTION_WORKING_STORAGE);
    VogExpr* x = run.Run(347, parts);
    Done d{x};
    EXPECT_EQ(Line(x), "DIVISION_DATA(DIVISION_DATA_HEADER, _, _, _, SECTION_WORKING_STORAGE(_), _, _, _, _, _)");
  }
}

TEST(ActRules, MissingHeadersWarnUnlessMicroFocus) {
  struct Case {
    int rule;
    const char* msg;
  };
  const Case cases[] = {{10, "IDENTIFICATION DIVISION header is missing"},
                        {13, "PROGRAM-ID paragraph is missing"},
                        {348, "DATA DIVISION header is missing"}};
  for (const Case& c : cases) {
    for (bool mf : {false, true}) {
      ActTestHost host;
      if (mf) VogAddDial(host.dials, VOG_DIAL_MF);
      ActRun run;
      VogExpr* x = run.Run(c.rule, {});
      Done d{x};
      EXPECT_EQ(Line(x), "~");
      EXPECT_EQ(host.HasMsg(MSG_WARN, c.msg), !mf) << c.rule;
    }
  }
}

TEST(ActRules, ConditionsBuildTheOperationOfTheirCode) {
  ActTestHost host;
  ActRun run;
  // A IS NOT GREATER THAN OR EQUAL TO B
  VogExpr* ge = run.Run(1573, {});  // GREATER THAN OR EQUAL TO
  ASSERT_TRUE(VogIsCodeCell(ge));
  EXPECT_EQ(VogCellCode(ge), CMP_GE);
  VogExpr* not_ge = run.Run(1570, {nullptr, ge});
  EXPECT_EQ(VogCellCode(not_ge), CMP_NOT_GE);
  VogExpr* c = run.Run(1554, {Int(1), nullptr, not_ge, Int(2)});
  Done d{c};
  EXPECT_EQ(Line(c), "CMP_NOT_GE(1, 2)");
  // An abbreviated relation has a null subject.
  VogExpr* lt = run.Run(1557, {VogCodeCell(CMP_LT), Int(3)});
  Done d2{lt};
  EXPECT_EQ(Line(lt), "CMP_LT(~, 3)");
  // NOT NUMERIC, NOT ZERO
  EXPECT_EQ(VogCellCode(run.Run(1588, {nullptr, VogCodeCell(CMP_NUM)})), CMP_NOT_NUM);
  EXPECT_EQ(VogCellCode(run.Run(1594, {nullptr, VogCodeCell(CMP_ZER)})), CMP_NOT_ZER);
}

TEST(ActRules, MarkersSwitchTheLexer) {
  ActTestHost host;
  ActRun run;
  run.Run(15, {});
  EXPECT_EQ(host.switches[static_cast<int>(VogSwitch::kKeywordsOn)], 0);
  run.Run(16, {});
  EXPECT_EQ(host.switches[static_cast<int>(VogSwitch::kKeywordsOn)], 1);
  run.Run(1481, {});
  EXPECT_EQ(host.switches[static_cast<int>(VogSwitch::kFuncNamesOn)], 1);
  EXPECT_EQ(host.switches[static_cast<int>(VogSwitch::kNameLookup)], 0);
  run.Run(1482, {});
  EXPECT_EQ(host.switches[static_cast<int>(VogSwitch::kFuncNamesOn)], 0);
  EXPECT_EQ(host.switches[static_cast<int>(VogSwitch::kNameLookup)], 1);
}

}  // namespace
