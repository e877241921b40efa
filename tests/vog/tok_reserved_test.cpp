/*
 * Checks the tables of reserved words, special registers, SQL and CICS keywords and operators, and
 * the functions that search them. A reserved word has a spelling, a token kind and a mask that
 * tells in which dialects it is reserved. The tests count the entries, tie spellings to the names
 * of their kinds, and then try the lookups with words that match and words that do not. The tables
 * are constant, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "vog/tokens/reserved.h"

namespace {
int CountWords(const VogReservedWord* t) {
  // A null spelling ends the table, and the entry that carries it is not counted.
  int n = 0;
  while (t[n].spelling != nullptr) ++n;
  return n;
}
int CountStrings(const char* const* t) {
  int n = 0;
  while (t[n] != nullptr) ++n;
  return n;
}
std::string KindNameOf(const char* spelling) {
  // This word breaks the rule that a kind is named RW_ plus the spelling with underscores for
  // hyphens.
  if (std::strcmp(spelling, "EXTENDED-SEARCH") == 0) return "RW_EXTEND_SEARCH";
  std::string s = std::string("RW_") + spelling;
  for (char& c : s)
    if (c == '-') c = '_';
  return s;
}
}  // namespace

TEST(TokReserved, TableCounts) {
  EXPECT_EQ(CountWords(VogReservedWordTable), 769);
  EXPECT_EQ(CountWords(VogSpecialRegisterTable), 23);
  EXPECT_EQ(CountStrings(VogSqlKeywordTable), 253);
  EXPECT_EQ(CountStrings(VogCicsKeywordTable), 320);
  std::set<uint32_t> masks;
  std::set<std::string> spellings;
  int context = 0;
  for (const VogReservedWord* r = VogReservedWordTable; r->spelling; ++r) {
    masks.insert(r->dial_mask);
    spellings.insert(r->spelling);
    // Bit 0 is not a dialect. It marks a word that is reserved just in certain contexts, and bits
    // 26 to 31 have to stay clear.
    if (r->dial_mask & 1u) ++context;
    EXPECT_EQ(r->dial_mask >> 26, 0u) << r->spelling;
  }
  // The 769 words share 144 different masks, while no spelling occurs twice.
  EXPECT_EQ(masks.size(), 144u);
  EXPECT_EQ(spellings.size(), 769u);
  EXPECT_EQ(context, 33);
  int ops = 0, punct = 0;
  while (VogCobolOperatorTable[ops].kind != 0) ++ops;
  while (VogSqlPunctuationTable[punct].kind != 0) ++punct;
  EXPECT_EQ(ops, 11);
  EXPECT_EQ(punct, 17);
}

TEST(TokReserved, KindIsNamedAfterSpelling) {
  for (const VogReservedWord* r = VogReservedWordTable; r->spelling; ++r)
    EXPECT_EQ(KindNameOf(r->spelling), VogTokenKindName(r->kind)) << r->spelling;
  for (const VogReservedWord* r = VogSpecialRegisterTable; r->spelling; ++r)
    EXPECT_EQ(KindNameOf(r->spelling), VogTokenKindName(r->kind)) << r->spelling;
  EXPECT_EQ(VogFindReservedWord("EXTENDED-SEARCH", VogReservedWordTable)->kind, 684);
  // A keyword's kind is computed from its place in the table, so the table and the enumerators
  // must have the same order. ZONE, at place 252, has kind 1161 + 252 = 1413.
  for (int i = 0; i < 253; ++i)
    EXPECT_EQ(std::string("STK_") + VogSqlKeywordTable[i], VogTokenKindName(VogFirstSqlKeywordKind + i));
  for (int i = 0; i < 320; ++i) {
    std::string n = std::string("CTK_") + VogCicsKeywordTable[i];
    // CICS spellings may hold hyphens, which an enumerator can't, so they are changed before the
    // names are compared.
    for (char& c : n)
      if (c == '-') c = '_';
    EXPECT_EQ(n, VogTokenKindName(VogFirstCicsKeywordKind + i));
  }
}

TEST(TokReserved, KindsWithoutTableEntry) {
  // These kinds have no spelling in the tables, so callers of VogReservedSpelling must be ready
  // for null. The inner loop makes sure that the special registers do not hold them either.
  const int none[] = {RW_DATA_DIVISION, RW_FILE_SECTION, RW_INPUT_OUTPUT_SECTION, RW_ENVIRONMENT_DIVISION,
                      RW_ID_DIVISION, RW_END_DECLARATIVES, RW_END_PROGRAM, RW_WITH_DATA, RW_EXIT_PERFORM,
                      RW_NEXT_SENTENCE, RW_ROLLBACK_WANG, RW_LINE_COUNTER, RW_PAGE_COUNTER, RW_LINAGE_COUNTER,
                      RW_ALTERNATE_WANG, RW_ASSIGN_WANG, RW_AUTHOR, RW_CBL, RW_DATE_COMPILED, RW_DATE_WRITTEN,
                      RW_INSTALLATION, RW_REMARKS, RW_ROLL, RW__NOT_KEYWORD};
  for (int k : none) {
    EXPECT_EQ(VogReservedSpelling(k), nullptr) << k;
    for (const VogReservedWord* r = VogSpecialRegisterTable; r->spelling; ++r) EXPECT_NE(r->kind, k);
  }
}

TEST(TokReserved, FindIsExactAndFirstMatch) {
  // The search minds upper and lower case, and an empty word finds nothing.
  EXPECT_EQ(VogFindReservedWord("perform", VogReservedWordTable), nullptr);
  EXPECT_EQ(VogFindReservedWord("", VogReservedWordTable), nullptr);
  EXPECT_EQ(VogFindReservedWord(VString(), VogReservedWordTable), nullptr);
  const VogReservedWord* p = VogFindReservedWord("PERFORM", VogReservedWordTable);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, RW_PERFORM);
  // COL stands in both tables with different masks.
  const uint32_t col_rw = (3u << 9) | (1u << 15) | (1u << 21) | (1u << 22) | (1u << 23);
  const uint32_t col_sr = (2u << 12) | (1u << 22);
  EXPECT_EQ(VogFindReservedWord("COL", VogReservedWordTable)->dial_mask, col_rw);
  EXPECT_EQ(VogFindReservedWord("COL", VogSpecialRegisterTable)->dial_mask, col_sr);
  // TALLY is a special register and not a reserved word, so a caller that wants both has to search
  // both tables.
  EXPECT_EQ(VogFindReservedWord("TALLY", VogReservedWordTable), nullptr);
  EXPECT_EQ(VogFindReservedWord("TALLY", VogSpecialRegisterTable)->kind, RW_TALLY);
}

TEST(TokReserved, ReservedTestByDialectAndContext) {
  VogDials mf = 0, ansi85 = 0, wang = 0;
  VogAddDial(mf, VOG_DIAL_MF);
  VogAddDial(ansi85, VOG_DIAL_ANSI85);
  VogAddDial(wang, VOG_DIAL_WANG);
  const VogReservedWord* tab = VogFindReservedWord("TAB", VogReservedWordTable);  // context mf=7 rm rm85 acu
  ASSERT_NE(tab, nullptr);
  // TAB is listed for mf, but it carries the context bit, so it is reserved only when the caller
  // says that the context applies.
  EXPECT_FALSE(VogIsReservedIn(*tab, mf, false));
  EXPECT_TRUE(VogIsReservedIn(*tab, mf, true));
  EXPECT_FALSE(VogIsReservedIn(*tab, ansi85, true));  // context bit alone is not enough
  const VogReservedWord* excess = VogFindReservedWord("EXCESS-3", VogReservedWordTable);  // mf at level 1
  // The set holds mf as 7 << 9 and the word has 1 << 9; one shared bit is enough.
  EXPECT_TRUE(VogIsReservedIn(*excess, mf, false));  // levels are not compared
  EXPECT_FALSE(VogIsReservedIn(*excess, wang, false));
}

TEST(TokReserved, OperatorMatching) {
  struct Case { const char* text; int kind; };
  // The whole text has to match: "**" is one operator and not two, and "+3" is not found by its
  // first character. A kind of 0 in a row means that nothing is found.
  const Case cases[] = {{"+", OP_PLUS}, {"*", OP_MUL}, {"**", OP_EXP}, {"<>", OP_NE}, {">=", OP_GE},
                        {"<=", OP_LE},  {"=", OP_EQ},  {"+3", 0},      {"***", 0}, {"", 0}, {"A", 0}};
  for (const Case& c : cases) {
    const VogOperatorSpelling* r = VogFindOperator(c.text, VogCobolOperatorTable);
    EXPECT_EQ(r ? r->kind : 0, c.kind) << c.text;
  }
  // The byte AC is a spelling of a single character outside ASCII.
  EXPECT_EQ(VogFindOperator("\xAC", VogSqlPunctuationTable)->kind, ST_RIGHT_ANGLE);
  EXPECT_EQ(VogFindOperator("|", VogSqlPunctuationTable)->kind, ST_VERT);
  // The keyword searches return a place in the table, not a kind, so -1 and not 0 means that the
  // word is absent. ZONE is the last of 253 words.
  EXPECT_EQ(VogFindSqlKeyword("ZONE"), 252);
  EXPECT_EQ(VogFindCicsKeyword("YYYYMMDD"), 319);
  EXPECT_EQ(VogFindCicsKeyword("NOPE"), -1);
}
