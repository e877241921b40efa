// Token hand-out after reductions, on hand-built nodes and position cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vog/parser/parser.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"

namespace {

// A null cell and an empty one differ: an empty word list still gives an allocated cell without
// tokens, and the caller has to delete it.
VogTokenList* Cell(std::vector<const char*> words) {
  VogTokenList* l = new VogTokenList;
  for (const char* w : words) {
    VogToken* t = new VogToken(TK_CHAR_STRING, VString(w));
    l->Append(&t);
  }
  return l;
}

std::string Texts(const VogTokenList& l) {
  std::string s;
  for (VogTokenCell* c = l.first; c; c = c->next) s += std::string(s.empty() ? "" : " ") + c->token->text.CStr();
  return s;
}

struct Hand {
  VogParserImpl p;
  std::vector<VogTokenList*> mine;  // cells made here (the parser releases only its own)
  VogTokenList* out = nullptr;

  void Run(std::vector<VogTokenList*> posns, std::vector<VogExpr*> values, VogExpr* result) {
    // The pointers are copied first because RdcPosn may set entries of the array it is given to
    // null; the copy still lets the tests read the cells and the destructor delete them.
    mine = posns;
    p.RdcPosn(&out, posns.data(), values.data(), static_cast<int>(posns.size()), 0, 0, nullptr, result);
  }
  ~Hand() {
    for (VogTokenList* c : mine) delete c;
    p.DiscardPosn(out, 2);
  }
};

// The words before the name gather with it in slot 0, the period after the last matched value goes
// to the tail, and nothing is left to hand up, so the out list exists but is empty.
TEST(ParseRdcPosn, KeywordNameKeyword) {
  Hand h;
  VogExpr* a = new VogCharString(VString("A"));
  VogExprOper n(PARA_PROGRAM_ID, a, new VogNullNode());
  h.Run({Cell({"PROGRAM-ID", "."}), Cell({"A"}), Cell({"."})}, {nullptr, a, nullptr}, &n);
  EXPECT_EQ(Texts(n.ArgSlots(0)->tokens), "PROGRAM-ID . A");
  EXPECT_EQ(Texts(n.tail), ".");
  ASSERT_NE(h.out, nullptr);
  EXPECT_TRUE(h.out->IsEmpty());
}

TEST(ParseRdcPosn, NoNodeMovesEverythingUp) {
  Hand h;
  h.Run({Cell({"OPTIONAL"}), Cell({"WORD"})}, {nullptr, nullptr}, nullptr);
  EXPECT_EQ(Texts(*h.out), "OPTIONAL WORD");
}

// COMP comes first in the source, but its value sits in slot 5, so it is carried along until 01
// matches the level, whose slot then reads "COMP 01" in source order.
TEST(ParseRdcPosn, ClauseBeyondTheOrderedSlotsWaitsForTheNextMatch) {
  Hand h;
  VogExprOper entry(DECL_DD_ENTRY);
  VogExpr* level = new VogIntNumConst(VString("01"), 1);
  VogExpr* usage = new VogExprOper(DX_USAGE, new VogExprOper(DU_COMP));
  entry.SetArg(DD_LEVEL, level);
  entry.SetArg(DD_USAGE, usage);  // slot 5, beyond the three ordered ones
  h.Run({Cell({"COMP"}), Cell({"01"}), Cell({"."})}, {usage, level, nullptr}, &entry);
  EXPECT_EQ(Texts(entry.ArgSlots(DD_LEVEL)->tokens), "COMP 01");
  EXPECT_TRUE(entry.ArgSlots(DD_USAGE)->tokens.IsEmpty());
  EXPECT_EQ(Texts(entry.tail), ".");
}

// The value reduced is no direct argument of the division but of the paragraph under it, and the
// token lands there.
TEST(ParseRdcPosn, OneLevelDeeper) {
  Hand h;
  VogExpr* name = new VogCharString(VString("P"));
  VogExpr* para = new VogExprOper(PARA_PROGRAM_ID, name, new VogNullNode());
  VogExprOper div(DIVISION_IDENTIFICATION, new VogNullNode(), para);
  h.Run({Cell({"P"})}, {name}, &div);
  EXPECT_EQ(Texts(para->ArgSlots(0)->tokens), "P");
}

TEST(ParseRdcPosn, ErrorReductionAndEmptyCells) {
  Hand h;
  // One reduction uses the flag up: it falls back to 0 and the cells keep their tokens.
  h.p.skip_rdc_posn = 1;
  VogExprOper n(PARA_PROGRAM_ID);
  h.Run({Cell({"X"})}, {nullptr}, &n);
  EXPECT_TRUE(h.out->IsEmpty());
  EXPECT_EQ(h.p.skip_rdc_posn, 0);
  EXPECT_EQ(Texts(*h.mine[0]), "X");  // left for recovery to deal with
  EXPECT_TRUE(n.tail.IsEmpty());

  Hand e;
  std::vector<VogTokenList*> cells = {Cell({}), nullptr};
  e.mine = {cells[0]};
  std::vector<VogExpr*> values = {nullptr, nullptr};
  // Called directly, not through Run, so that the change to the caller's own array can be checked.
  e.p.RdcPosn(&e.out, cells.data(), values.data(), 2, 0, 0, nullptr, nullptr);
  EXPECT_TRUE(e.out->IsEmpty());
  EXPECT_EQ(cells[0], nullptr);  // consumed
}

}  // namespace
