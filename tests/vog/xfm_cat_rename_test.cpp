// Renaming through the symbol table: keywords of a target dialect, names of
// digits only, names over 30 characters; every new name unique in its table
// (in any letter case), not reserved in the target dialect and at most 30
// characters long.
#include <cstring>

#include "vog/tokens/reserved.h"
#include "xfm_cat_support.h"

namespace {

// A symbol table of the names given, as the walk sees it.
struct Table {
  VogExpr* list = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  explicit Table(std::initializer_list<const char*> names) {
    for (const char* n : names) list->SymTabFindOrAdd(VString(n));
  }
  ~Table() { delete list; }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (int i = 0; i < list->arg_no; ++i) v.push_back(static_cast<VogSymTabElt*>(list->Args(i))->name.CStr());
    std::sort(v.begin(), v.end());
    return v;
  }
  unsigned char Run(VogTransform* t, int apply = 1) {
    VogTokenList msgs;
    return t->ApplyAll(list, apply, &msgs, nullptr);
  }
};

using Names = std::vector<std::string>;

// A word reserved in Fujitsu COBOL but not in Micro Focus COBOL (a data name
// there), of at least the length given.
std::string FujitsuOnlyKeyword(int min_len = 1) {
  for (const VogReservedWord* rw = VogReservedWordTable; rw->spelling; ++rw) {
    if ((rw->dial_mask & 1u) || std::strlen(rw->spelling) < static_cast<size_t>(min_len)) continue;
    if (VogDialLevel(rw->dial_mask, VOG_DIAL_FSC) && !VogDialLevel(rw->dial_mask, VOG_DIAL_MF) &&
        !VogDialLevel(rw->dial_mask, VOG_DIAL_ANSI85) && std::strchr(rw->spelling, '-') == nullptr)
      return rw->spelling;
  }
  return "";
}

TEST(XfmCatRename, TableCases) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> before;
    Names after;
  };
  XfmRenameNamesWithDigitsOnly digits;
  const Case digit_cases[] = {
      {"digits and hyphens get Q-", {"123", "12-34", "A123", "12A"}, {"12A", "A123", "Q-12-34", "Q-123"}},
      {"a taken name is numbered", {"123", "Q-123"}, {"Q-123", "Q-123-1"}},
      {"in any letter case", {"123", "q-123"}, {"Q-123-1", "q-123"}},
      {"never over 30 characters", {"1234567890123456789012345678901"}, {"Q-1234567890123456789012345678"}},
  };
  for (const Case& c : digit_cases) {
    Table t(c.before);
    EXPECT_EQ(t.Run(&digits), 0) << c.what;
    EXPECT_EQ(t.Names(), c.after) << c.what;
  }

  XfmShortenLongNames shorten;
  const Case long_cases[] = {
      {"exactly 30 stays", {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"}, {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"}},
      {"collides with a name of 30",
       {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJ", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJK"},
       {"ABCDEFGHIJABCDEFGHIJABCDEFGH-1", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"}},
      {"trailing hyphens go", {"ABCDEFGHIJABCDEFGHIJABCDEFG---Y"}, {"ABCDEFGHIJABCDEFGHIJABCDEFG"}},
      {"two long names alike",
       {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJ-ONE", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJ-TWO"},
       {"ABCDEFGHIJABCDEFGHIJABCDEFGH-1", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"}},
      // Cut at 30 and stripped of its hyphens, the name is a reserved word.
      {"never a reserved word", {"CORRESPONDING-----------------XY"}, {"CORRESPONDING-1"}},
  };
  for (const Case& c : long_cases) {
    Table t(c.before);
    EXPECT_EQ(t.Run(&shorten), 0) << c.what;
    EXPECT_EQ(t.Names(), c.after) << c.what;
  }
}

TEST(XfmCatRename, KeywordsOfTheTargetDialect) {
  std::string kw = FujitsuOnlyKeyword();
  ASSERT_FALSE(kw.empty());
  XfmNormalizeMicroFocus mf;
  XfmRenameKeyword* fsc = static_cast<XfmRenameKeyword*>(mf.refs[4].transformation);
  {
    Table t({kw.c_str(), (kw + "-RV").c_str(), "PLAIN"});
    EXPECT_EQ(t.Run(fsc), 0);
    EXPECT_EQ(t.Names(), (Names{kw + "-RV", kw + "-RV-1", "PLAIN"}));
  }
  {
    // The registry's instance has no dialect and never applies.
    XfmRenameKeyword none;
    Table t({kw.c_str()});
    EXPECT_EQ(t.Run(&none), 0);
    EXPECT_EQ(t.Names(), Names{kw});
    // With an empty suffix the element finds itself under the wanted name.
    none.dial_to = VOG_DIAL_FSC;
    EXPECT_EQ(t.Run(&none), 0);
    EXPECT_EQ(t.Names(), Names{kw + "-1"});
  }
  std::string longest = FujitsuOnlyKeyword(28);
  if (!longest.empty()) {
    Table t({longest.c_str()});
    EXPECT_EQ(t.Run(fsc), 0);
    EXPECT_LE(t.Names()[0].size(), 30u) << t.Names()[0];
  }
}

// Through the parser: the definition and every use change together, the
// message appears with conv-info, and a search changes nothing.
TEST_F(XfmCatTest, RenamesDefinitionAndUses) {
  std::string kw = FujitsuOnlyKeyword();
  ASSERT_FALSE(kw.empty());
  std::string src = CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. REN1.", "DATA DIVISION.",
                                "WORKING-STORAGE SECTION."}) +
                    "       01 " + kw + " PIC X.\n" +
                    CobolLines({"01 ABCDEFGHIJABCDEFGHIJABCDEFGHIJ-ONE PIC X.", "PROCEDURE DIVISION."}) +
                    "           MOVE SPACE TO " + kw + " ABCDEFGHIJABCDEFGHIJABCDEFGHIJ-ONE.\n" +
                    CobolLines({"    STOP RUN."});
  Parse(src);
  ASSERT_TRUE(HasSymbol(kw)) << src;
  XfmNormalizeMicroFocus mf;
  XfmRenameKeyword* fsc = static_cast<XfmRenameKeyword*>(mf.refs[4].transformation);

  EXPECT_EQ(SearchOnly("ShortenLongNames"), 0);
  EXPECT_EQ(AppliedCount("ShortenLongNames"), 1);
  std::string before = TicText(tree_);
  EXPECT_EQ(Run(fsc, 0), 0);
  EXPECT_EQ(TicText(tree_), before);

  VogConvInfo = 1;
  EXPECT_EQ(Run(fsc), 0);
  EXPECT_EQ(Run("ShortenLongNames"), 0);
  VogConvInfo = 0;
  EXPECT_TRUE(HasSymbol(kw + "-RV"));
  EXPECT_TRUE(HasSymbol("ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"));
  // The uses print the new names as well.
  std::string move = Lines(STMT_MOVE);
  EXPECT_NE(move.find(kw + "-RV"), std::string::npos) << move;
  EXPECT_NE(move.find("ABCDEFGHIJABCDEFGHIJABCDEFGHIJ)"), std::string::npos) << move;
  // Each rename follows the framework's report of the application.
  std::vector<std::string> m = MessageTexts(msgs_);
  ASSERT_EQ(m.size(), 4u) << ::testing::PrintToString(m);
  EXPECT_EQ(m[1], "968 Renamed all occurences of name '" + kw + "' to '" + kw + "-RV'");
  EXPECT_EQ(m[3],
            "968 Shorten all occurences of name 'ABCDEFGHIJABCDEFGHIJABCDEFGHIJ-ONE' to "
            "'ABCDEFGHIJABCDEFGHIJABCDEFGHIJ'");
  // Nothing is left to rename.
  EXPECT_EQ(Run("ShortenLongNames", 0), 0);
  EXPECT_EQ(AppliedCount("ShortenLongNames"), 2);
}

// A name used inside a level-78 constant keeps its name.
TEST_F(XfmCatTest, NamesInConstantEntriesStay) {
  std::string kw = FujitsuOnlyKeyword();
  Parse(CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. REN2.", "DATA DIVISION.",
                    "WORKING-STORAGE SECTION."}) +
        "       78 " + kw + " VALUE 5.\n" + CobolLines({"PROCEDURE DIVISION.", "    STOP RUN."}));
  ASSERT_TRUE(HasSymbol(kw));
  XfmRenameKeyword fsc(VString("R"), VString("r"), VOG_DIAL_FSC, VString("-RV"));
  EXPECT_EQ(Run(&fsc), 0);
  EXPECT_TRUE(HasSymbol(kw));
}

}  // namespace
