// Fixed tables of the parser services: predefined items by dialect, the
// CICS EIB block and the token reader's pair table.
#include <gtest/gtest.h>

#include <string>

#include "vog/parser/predefined.h"
#include "vog/parser/token_rules.h"
#include "vog/tokens/token_kinds.h"

namespace {

// Joins the top-level names in table order with single blanks, so one string comparison checks
// both which items apply and their order. When nothing applies the result is empty, as the IDMS
// and ACU rows expect.
std::string PredefNames(VogDials dials) {
  std::string s;
  for (int i = 0; i < VogPredefinedItemCount; ++i) {
    const VogPredefItem& it = VogPredefinedItems[i];
    // The blank depends on whether a name stands there already: for MS the string grows as
    // "DEBUG-ITEM", "DEBUG-ITEM LIN", "DEBUG-ITEM LIN COL". Items below depth 0 are left out here
    // and counted on their own in the test.
    if (it.depth == 0 && VogPredefItemApplies(it, dials)) s += std::string(s.empty() ? "" : " ") + it.name;
  }
  return s;
}

// Builds a mask from dialect indexes. The VOG_DIAL_ constants number the dialects and are not
// masks themselves, so they must pass through here before an item is tested against them.
VogDials Set(std::initializer_list<int> ixs) {
  VogDials d = 0;
  for (int ix : ixs) VogAddDial(d, ix);
  return d;
}

TEST(ParseTables, PredefinedItemsByDialect) {
  EXPECT_EQ(VogPredefinedItemCount, 22);
  struct {
    VogDials dials;
    const char* names;
  } cases[] = {
      {Set({VOG_DIAL_MF}), "DEBUG-ITEM RETURN-CODE WHEN-COMPILED"},
      {Set({VOG_DIAL_MS}), "DEBUG-ITEM LIN COL"},
      {Set({VOG_DIAL_IDMS}), ""},
      {Set({VOG_DIAL_ANSI85}), "DEBUG-ITEM"},
      {Set({VOG_DIAL_ACU}), ""},
      {Set({VOG_DIAL_OSVS}),
       "DEBUG-ITEM CURRENT-DATE TIME-OF-DAY RETURN-CODE TALLY WHEN-COMPILED SORT-CORE-SIZE SORT-FILE-SIZE "
       "SORT-MESSAGE SORT-MODE-SIZE SORT-RETURN"},
      {Set({VOG_DIAL_ANSI85, VOG_DIAL_MS}), "DEBUG-ITEM LIN COL"},
  };
  // The last row unites two dialects: DEBUG-ITEM, which applies to both, still appears once,
  // because the table is walked once for the whole mask.
  for (auto& c : cases) EXPECT_EQ(PredefNames(c.dials), c.names) << c.names;
  // A dialect counts at any level: every bit of the Micro Focus field.
  VogDials mf_low = VogDialMask(VOG_DIAL_MF) & ~(VogDialMask(VOG_DIAL_MF) - 1);
  // The mask expression keeps the lowest set bit of the field: for binary 1100, one less is 1011,
  // and 1100 without those bits is 0100. That single level must select the same names as the full
  // dialect.
  EXPECT_EQ(PredefNames(mf_low), "DEBUG-ITEM RETURN-CODE WHEN-COMPILED");
  // The DEBUG-ITEM fields follow their group.
  int debug_fields = 0;
  for (int i = 0; i < VogPredefinedItemCount; ++i)
    if (VogPredefinedItems[i].depth == 1 && VogPredefItemApplies(VogPredefinedItems[i], Set({VOG_DIAL_MF})))
      ++debug_fields;
  EXPECT_EQ(debug_fields, 6);
}

TEST(ParseTables, CicsEibBlock) {
  EXPECT_EQ(VogCicsEibItemCount, 30);
  EXPECT_STREQ(VogCicsEibItems[0].name, "CICS-BLOCKS");
  EXPECT_EQ(VogCicsEibItems[2].usage, DU_COMP_3);
  // The response codes follow EIBNODAT, binary fullwords.
  EXPECT_STREQ(VogCicsEibItems[VogCicsEibItemCount - 3].name, "EIBNODAT");
  // Rows are addressed from the end: with 30 rows EIBNODAT is row 27 and these two are rows 28 and
  // 29.
  for (int i : {VogCicsEibItemCount - 2, VogCicsEibItemCount - 1}) {
    EXPECT_STREQ(VogCicsEibItems[i].pic, "S9(8)");
    EXPECT_EQ(VogCicsEibItems[i].usage, DU_COMP);
  }
  EXPECT_STREQ(VogCicsEibItems[VogCicsEibItemCount - 1].name, "EIBRESP2");
  // Compares neighbours, hence the start at 1. A step of 2 down would leave out a parent level,
  // and a step of 2 up would close two groups at once; both fail.
  for (int i = 1; i < VogCicsEibItemCount; ++i) {
    int step = VogCicsEibItems[i].depth - VogCicsEibItems[i - 1].depth;
    EXPECT_TRUE(step == 0 || step == 1 || step == -1);
  }
}

TEST(ParseTables, TokenPairs) {
  EXPECT_EQ(VogTokenPairCount, 17);
  EXPECT_EQ(VogCombinedKind(RW_END, RW_PROGRAM), RW_END_PROGRAM);
  EXPECT_EQ(VogCombinedKind(RW_END, RW_DECLARATIVES), RW_END_DECLARATIVES);
  EXPECT_EQ(VogCombinedKind(OP_LT, OP_GT), OP_NE);
  // 0 stands for no combination: END does begin pairs, but none with IF.
  EXPECT_EQ(VogCombinedKind(RW_END, RW_IF), 0);
  EXPECT_TRUE(VogStartsTokenPair(RW_IDENTIFICATION));
  // PROGRAM is the second word of END PROGRAM and begins no pair.
  EXPECT_FALSE(VogStartsTokenPair(RW_PROGRAM));
  // Rows with the same first kind are consecutive.
  for (int i = 2; i < VogTokenPairCount; ++i)
    for (int j = 0; j < i - 1; ++j)
      if (VogTokenPairs[j].first == VogTokenPairs[i].first) {
        // Row i repeats a first kind seen before its neighbour, so the neighbour must have it too.
        // First kinds A, B, A fail at i = 2; A, A, B pass.
        EXPECT_EQ(VogTokenPairs[i - 1].first, VogTokenPairs[i].first);
      }
}

TEST(ParseTables, PhraseLookahead) {
  EXPECT_TRUE(VogNotStartsPhrase(RW_AT));
  EXPECT_TRUE(VogNotStartsPhrase(RW_INVALID));
  // NOT LESS belongs to a condition, so LESS must not be taken for the start of a phrase such as
  // NOT AT END.
  EXPECT_FALSE(VogNotStartsPhrase(RW_LESS));
  EXPECT_TRUE(VogOnStartsPhrase(RW_SIZE));
  EXPECT_TRUE(VogOnStartsPhrase(RW_OVERFLOW));
  EXPECT_FALSE(VogOnStartsPhrase(TK_USER_DEFD_WORD));
  EXPECT_EQ(VogWangKind(RW_ASSIGN), RW_ASSIGN_WANG);
  // A kind with no Wang form comes back unchanged.
  EXPECT_EQ(VogWangKind(RW_MOVE), RW_MOVE);
  EXPECT_TRUE(VogIsAreaAHeader(RW_WORKING_STORAGE));
  EXPECT_FALSE(VogIsAreaAHeader(RW_MOVE));
}

}  // namespace

#include <set>
#include <vector>

#include "vog/parser/cell_registry.h"
#include "vog/tokens/token.h"

TEST(ParseTables, CellRegistryKeepsTrackThroughGrowthAndRelease) {
  VogCellRegistry reg;
  std::vector<VogTokenList*> cells;
  for (int i = 0; i < 5000; ++i) cells.push_back(reg.New());
  // A set drops duplicates, so 5000 entries prove that no cell was handed out twice while the
  // registry grew.
  EXPECT_EQ(std::set<VogTokenList*>(cells.begin(), cells.end()).size(), 5000u);
  VogTokenCell marker{nullptr, nullptr};
  reg.SetTail(cells[10], &marker);
  EXPECT_EQ(reg.Tail(cells[10]), &marker);
  // The neighbour still has no tail, so tails are kept per cell.
  EXPECT_EQ(reg.Tail(cells[11]), nullptr);
  // A list that was not made here is never taken for a cell.
  VogTokenList outside;
  EXPECT_FALSE(reg.Contains(&outside));
  EXPECT_FALSE(reg.Release(&outside));
  EXPECT_FALSE(reg.Contains(nullptr));
  // Release every other one, with a token in it; the rest stay live, and
  // release is once only.
  for (int i = 0; i < 5000; i += 2) {
    // The token gives the cell something to lose; without it the IsEmpty check on reuse would
    // prove little.
    VogToken* t = new VogToken(SEP_SPACE, VString());
    cells[i]->Append(&t);
    EXPECT_TRUE(reg.Release(cells[i]));
  }
  EXPECT_FALSE(reg.Release(cells[0]));
  EXPECT_FALSE(reg.Contains(cells[0]));
  for (int i = 1; i < 5000; i += 2) EXPECT_TRUE(reg.Contains(cells[i]));
  EXPECT_EQ(reg.Size(), 2500u);
  // Released cells are reused empty, with no tail.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; i += 2) {
      // The slot takes the new pointer, since reuse need not return the cells in their old order;
      // the release loop below then works on live cells.
      cells[i] = reg.New();
      EXPECT_TRUE(cells[i]->IsEmpty());
      EXPECT_EQ(reg.Tail(cells[i]), nullptr);
    }
    for (int i = 0; i < 5000; i += 2) EXPECT_TRUE(reg.Release(cells[i]));
  }
  EXPECT_EQ(reg.Size(), 2500u);
  reg.ReleaseAll();
  EXPECT_EQ(reg.Size(), 0u);
  // An odd cell, live until ReleaseAll, so its absence is due to that call.
  EXPECT_FALSE(reg.Contains(cells[1]));
}
