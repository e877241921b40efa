// The source order of a node's slots and the slot positions that every parse
// records: clause order by the slots' order words, list elements spread past
// the fixed slots, the errors (every clause still listed), and the space
// tokens that cover the gaps between a slot's tokens and its child.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "parse_fixture.h"
#include "tree_support.h"
#include "vog/parser/slot_posn.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/source_order.h"

namespace {

// A SECTION_CONFIGURATION node (seven slots, the first in fixed order) with
// a leaf in each slot whose word is given (-2: empty slot) and the order word.
VogExpr* ConfigNode(const std::vector<int>& words) {
  VogExprOper* n = new VogExprOper(SECTION_CONFIGURATION);
  for (size_t k = 0; k < words.size(); ++k) {
    if (words[k] == -2) continue;
    n->SetArg(static_cast<int>(k), new VogExprOper(EX_CC_WORDS), words[k], 1);
  }
  return n;
}

// The order as "k" for a slot of the node, "L.i" for a later list element.
std::string OrderText(VogExpr* node, const std::vector<VogSlotItem>& items) {
  std::string s;
  for (const VogSlotItem& it : items) {
    if (!s.empty()) s += ' ';
    s += (it.root == node ? "" : "L.") + std::to_string(it.index);
  }
  return s;
}

TEST(PrintSrcOrder, ClausesBySourceOrderWords) {
  struct Case {
    std::vector<int> words;
    const char* order;
    int rc;
    const char* err;
  } cases[] = {
      // Clauses written in another order than their slots.
      {{0, 2, 1}, "0 2 1 3 4 5 6", 0, ""},
      {{-1, 1, 0, -1, 3}, "0 2 1 4 3 5 6", 0, ""},
      // Gaps in the numbering are no error.
      {{0, 7, -1, 4}, "0 3 1 2 4 5 6", 0, ""},
      // The fixed clause out of place: reported, still listed first.
      {{1, 0, 2}, "0 1 2 3 4 5 6", VOG_SOURCE_ORDER_BAD,
       "SourcePrint: bad order of fixed clauses in SECTION_CONFIGURATION: clause 'Header' has index 1 instead of 0"},
      // A repeated word and a word below the fixed ones: reported, and the
      // clauses keep their place by number instead of being dropped.
      {{0, 2, 2, 1}, "0 3 1 2 4 5 6", VOG_SOURCE_ORDER_BAD, "SourcePrint: all_arg_no (7) != ord_arg_no (6)"},
      {{0, 0, 1}, "0 1 2 3 4 5 6", VOG_SOURCE_ORDER_BAD, "SourcePrint: all_arg_no (7) != ord_arg_no (6)"},
  };
  for (const Case& c : cases) {
    VogExpr* n = ConfigNode(c.words);
    std::vector<VogSlotItem> items;
    VString err;
    EXPECT_EQ(n->SourceOrder(items, err), c.rc) << c.order;
    EXPECT_EQ(OrderText(n, items), c.order);
    EXPECT_STREQ(err.CStr(), c.err);
    delete n;
  }
}

TEST(PrintSrcOrder, ListsPastTheFixedSlotsInterleave) {
  // Slot 1 and slot 2 hold clause lists whose elements were written
  // alternately; slot 3 an empty list, which stands for itself.
  VogExprOper* n = new VogExprOper(SECTION_CONFIGURATION);
  n->SetArg(0, new VogExprOper(EX_CC_WORDS), 0, 1);
  VogExprOper* a = new VogExprOper(EX_LIST);
  VogExprOper* b = new VogExprOper(EX_LIST);
  for (int i = 0; i < 3; ++i) {
    a->AddArg(new VogExprOper(EX_CC_WORDS));
    a->ArgSlots(i)->src_order = static_cast<int16_t>(1 + 2 * i);
    b->AddArg(new VogExprOper(EX_CC_WORDS));
    b->ArgSlots(i)->src_order = static_cast<int16_t>(2 + 2 * i);
  }
  b->ArgSlots(2)->src_order = -1;  // added after parsing
  n->SetArg(1, a);
  n->SetArg(2, b);
  n->SetArg(3, new VogExprOper(EX_LIST));
  std::vector<VogSlotItem> items;
  VString err;
  EXPECT_EQ(n->SourceOrder(items, err), 0) << err;
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[1].slot, a->ArgSlots(0));
  EXPECT_EQ(items[1].root, n);  // the first element prints through the node's template
  EXPECT_EQ(items[1].index, 1);
  EXPECT_EQ(items[2].slot, b->ArgSlots(0));
  EXPECT_EQ(items[3].slot, a->ArgSlots(1));
  EXPECT_EQ(items[3].root, a);
  EXPECT_EQ(items[3].index, 1);
  EXPECT_EQ(items[4].slot, b->ArgSlots(1));
  EXPECT_EQ(items[5].slot, a->ArgSlots(2));
  // Then the unnumbered ones in slot order: the element added later, and
  // the empty list.
  EXPECT_EQ(items[6].slot, b->ArgSlots(2));
  EXPECT_EQ(items[7].slot, n->ArgSlots(3));
  delete n;
}

TEST(PrintSrcOrder, HiddenSlotsAndLeaves) {
  VogExprOper* f = new VogExprOper(COBOL_FILE);
  std::vector<VogSlotItem> items;
  VString err;
  EXPECT_EQ(f->SourceOrder(items, err), 0);
  EXPECT_EQ(OrderText(f, items), "0 1");  // external definitions and symbol table are derived
  VogExprOper leaf(EX_CC_WORDS);
  items.push_back({});
  EXPECT_EQ(leaf.SourceOrder(items, err), 0);
  EXPECT_TRUE(items.empty());
  delete f;
}

VogToken* Tok(int kind, int line, int beg, int end, int file = 1) {
  return new VogToken(kind, VString("x"), VogTxtPosnRange{VogTxtPosn(line, file, beg), VogTxtPosn(line, file, end)});
}

int CountSpaces(const VogTokenList& l) {
  int n = 0;
  for (VogTokenCell* c = l.first; c; c = c->next) n += c->token->kind == SEP_SPACE;
  return n;
}

TEST(PrintSrcOrder, GapsGetSpaceTokensOnce) {
  // MOVE at columns 11-15, its operand at 18-19 (two blanks between), a
  // keyword slot whose tokens reach the child, and a symbol table below.
  VogExprOper* n = new VogExprOper(SECTION_CONFIGURATION);
  VogExprOper* c0 = new VogExprOper(EX_CC_WORDS);
  VogToken* t = Tok(TK_CHAR_STRING, 3, 18, 20);
  c0->tail.Append(&t);
  t = Tok(RW_MOVE, 3, 11, 15);
  n->SetArg(0, c0, 0, 1);
  n->ArgSlots(0)->tokens.Append(&t);
  VogExprOper* c1 = new VogExprOper(EX_CC_WORDS);
  t = Tok(TK_CHAR_STRING, 3, 24, 25);
  c1->tail.Append(&t);
  t = Tok(RW_TO, 3, 21, 24);
  n->SetArg(1, c1, 1, 1);
  n->ArgSlots(1)->tokens.Append(&t);
  VogExprOper* st = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  VogExprOper* inner = new VogExprOper(EX_CC_CLAUSE_LIST);
  VogExprOper* w = new VogExprOper(EX_CC_WORDS);
  t = Tok(TK_CHAR_STRING, 9, 30, 31);
  w->tail.Append(&t);
  inner->AddArg(w);
  t = Tok(TK_CHAR_STRING, 9, 11, 12);
  inner->ArgSlots(0)->tokens.Append(&t);
  st->AddArg(inner);
  n->SetArg(2, st);

  SetSlotPosn(n);
  VogTokenList& keyword = n->ArgSlots(0)->tokens;
  ASSERT_EQ(keyword.Count(), 2);
  VogToken* space = keyword.Last();
  EXPECT_EQ(space->kind, SEP_SPACE);
  EXPECT_TRUE(space->text.IsEmpty());
  EXPECT_EQ(space->range, (VogTxtPosnRange{VogTxtPosn(3, 1, 15), VogTxtPosn(3, 1, 18)}));
  // TO starts where the operand before it ends; the gap is after TO.
  EXPECT_EQ(n->ArgSlots(1)->tokens.Count(), 1);
  EXPECT_EQ(CountSpaces(inner->ArgSlots(0)->tokens), 0);

  VogTxtPosnRange whole = SetSlotPosnOper(n);
  EXPECT_EQ(whole, (VogTxtPosnRange{VogTxtPosn(3, 1, 11), VogTxtPosn(3, 1, 25)}));
  EXPECT_EQ(keyword.Count(), 2);  // a second run adds nothing
  EXPECT_EQ(n->ArgSlots(1)->tokens.Count(), 1);
  delete n;
}

// Whole programs: the three blanks between a keyword and its operand.
class PrintSrcOrderParse : public ParseFixture {
 protected:
  std::string Write(const std::string& text) {
    path_ = ::testing::TempDir() + "print_src_order_" + std::to_string(getpid()) + ".cbl";
    std::ofstream(path_) << text;
    return path_;
  }
  ~PrintSrcOrderParse() override {
    if (!path_.empty()) unlink(path_.c_str());
  }
  std::string path_;
};

TEST_F(PrintSrcOrderParse, BlanksAfterAKeywordAreCovered) {
  std::string prog =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. P.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01 A PIC X.\n"
      "       01 B PIC X.\n"
      "       PROCEDURE DIVISION.\n"
      "           MOVE   A TO B.\n"
      "           STOP RUN.\n";
  ASSERT_EQ(ParsePath(Write(prog), VOG_DIAL_MF), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  std::vector<VogExpr*> moves = All(STMT_MOVE);
  ASSERT_EQ(moves.size(), 1u);
  VogTokenList& l = moves[0]->ArgSlots(MOVE_SOURCE)->tokens;
  VogToken* last = l.Last();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->kind, SEP_SPACE);
  EXPECT_EQ(last->range.beg.line, 8);
  EXPECT_EQ(last->range.beg.col, 15);
  EXPECT_EQ(last->range.end.col, 18);
}

}  // namespace
