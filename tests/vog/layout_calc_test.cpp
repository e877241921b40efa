/*
 * Checks the lengths, offsets, categories, constant values and messages that the layout
 * calculation produces. A typical test fills a DataBuilder, calls Calc() in a storage mode and
 * reads results by name; others call VogBinaryByteLength, VogCalcValueExpr or VogPicCategory
 * directly. Mode 1 packs binary items into the fewest bytes and does not align them; modes 2 and 3
 * use 2, 4 or 8 bytes and align SYNCHRONIZED items, 8-byte ones to 8 in mode 2 and to 4 in mode 3.
 * A length or offset of -2 means unknown.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "layout_builder.h"
#include "tree_support.h"

namespace {

// One elementary item in a record, computed in a storage mode: its length.
int64_t ItemLength(const DD& item, int mode, int trail_sep = 0) {
  // A fresh builder for each call keeps the modes apart; item is copied into it, so it must not
  // hold expression pointers, which the first tree would own.
  DataBuilder b;
  DD rec = Item(1, "R");
  b.Add(b.WS(), {rec, item});
  b.Calc(mode, 1, trail_sep);
  return b.Len(item.name);
}

TEST(LayoutCalc, ElementaryLengthsByUsage) {
  struct Case {
    DD item;
    int64_t len[3];  // storage modes 1, 2, 3
  };
  // In mode 1, 9(7) fits 3 unsigned bytes (up to 16777215), but S9(7) needs 4, as 3 signed bytes
  // end at 8388607. COMP-3 has a sign nibble, so n digits take n / 2 + 1 bytes: 5 give 3 and 19
  // give 10. COMP-6 has none and takes (n + 1) / 2: 4 give 2. National characters take 2 bytes
  // each.
  const Case cases[] = {
      {Item(5, "A", "S9(4)", DU_COMP), {2, 2, 2}},
      {Item(5, "A", "S9(5)", DU_COMP), {3, 4, 4}},
      {Item(5, "A", "9(7)", DU_COMP), {3, 4, 4}},
      {Item(5, "A", "S9(7)", DU_COMP), {4, 4, 4}},
      {Item(5, "A", "S9(19)", DU_COMP), {8, 8, 8}},
      {Item(5, "A", "S9(9)", DU_BINARY), {4, 4, 4}},
      {Item(5, "A", "9(2)", DU_COMP_5), {1, 2, 2}},
      {Item(5, "A", "S9(5)", DU_COMP_3), {3, 3, 3}},
      {Item(5, "A", "S9(5)", DU_PACKED_DECIMAL), {3, 3, 3}},
      {Item(5, "A", "9(4)", DU_COMP_6), {2, 2, 2}},
      // More than 18 digits keep the packed rule instead of length 0.
      {Item(5, "A", "S9(19)", DU_COMP_3), {10, 10, 10}},
      {Item(5, "A", "9(19)", DU_COMP_6), {10, 10, 10}},
      {Item(5, "A", "S9(3)"), {3, 3, 3}},
      {SignSep(Item(5, "A", "S9(3)")), {4, 4, 4}},
      {Item(5, "A", "9(3)"), {3, 3, 3}},
      {Item(5, "A", "X(4)", DU_COMP_X), {4, 4, 4}},
      {Item(5, "A", "", DU_COMP_1), {4, 4, 4}},
      {Item(5, "A", "", DU_COMP_2), {8, 8, 8}},
      {Item(5, "A", "", DU_INDEX), {4, 4, 4}},
      {Item(5, "A", "", DU_POINTER), {4, 4, 4}},
      {Item(5, "A", "", DU_PROC_POINTER), {4, 4, 4}},
      {Item(5, "A", ""), {0, 0, 0}},
      {Item(5, "A", "X(10)"), {10, 10, 10}},
      {Item(5, "A", "N(4)"), {8, 8, 8}},
      {Item(5, "A", "ZZ9.99"), {6, 6, 6}},
      {Item(5, "A", "1(8)", DU_BIT), {0, 0, 0}},
  };
  for (const auto& c : cases)
    for (int mode = 1; mode <= 3; ++mode)
      EXPECT_EQ(ItemLength(c.item, mode), c.len[mode - 1]) << c.item.pic << " usage " << c.item.usage << " mode " << mode;
  // The option adds a byte only where there is a sign: S9(3) grows from 3 to 4, 9(3) stays at 3.
  EXPECT_EQ(ItemLength(Item(5, "A", "S9(3)"), 1, 1), 4);  // trailing separate sign by option
  EXPECT_EQ(ItemLength(Item(5, "A", "9(3)"), 1, 1), 3);
}

TEST(LayoutCalc, BinaryByteTable) {
  // Entry d - 1 is the smallest number of bytes whose range holds d nines. Signed and unsigned
  // differ only at 7 and 12 digits: 999999999999 fits 5 unsigned bytes (up to 1099511627775) but
  // not 5 signed ones.
  const int s1[] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8};
  const int u1[] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8};
  for (int d = 1; d <= 18; ++d) {
    EXPECT_EQ(VogBinaryByteLength(d, 1, 1), s1[d - 1]) << d;
    EXPECT_EQ(VogBinaryByteLength(d, 0, 1), u1[d - 1]) << d;
    int w = d <= 4 ? 2 : (d <= 9 ? 4 : 8);
    EXPECT_EQ(VogBinaryByteLength(d, 1, 2), w);
    EXPECT_EQ(VogBinaryByteLength(d, 0, 3), w);
  }
  // Outside the table: no digits give 0 bytes, 25 digits stay at 8, and mode 4 gives 0.
  EXPECT_EQ(VogBinaryByteLength(0, 1, 1), 0);
  EXPECT_EQ(VogBinaryByteLength(25, 1, 1), 8);
  EXPECT_EQ(VogBinaryByteLength(5, 1, 4), 0);
}

TEST(LayoutCalc, SynchronizedAlignment) {
  for (int mode = 1; mode <= 3; ++mode) {
    DataBuilder b;
    b.Add(b.WS(), {Item(1, "R"), Item(5, "P", "X(5)"), Sync(Item(5, "F", "", DU_COMP_2)), Item(5, "Q", "X")});
    b.Calc(mode);
    EXPECT_EQ(b.Off("F"), mode == 1 ? 5 : 8) << mode;
    EXPECT_EQ(b.Off("Q"), mode == 1 ? 13 : 16) << mode;
    EXPECT_EQ(b.Cat("F"), PIC_INT_FLOAT);
  }
  for (int mode = 2; mode <= 3; ++mode) {
    DataBuilder b;
    b.Add(b.WS(), {Item(1, "R"), Item(5, "P", "X"), Sync(Item(5, "B", "S9(10)", DU_COMP)),
                   Sync(Item(5, "I", "", DU_INDEX))});
    b.Calc(mode);
    EXPECT_EQ(b.Off("B"), mode == 2 ? 8 : 4) << mode;
    EXPECT_EQ(b.Len("B"), 8);
    EXPECT_EQ(b.Off("I") % 4, 0);
    EXPECT_EQ(b.Cat("I"), DCAT_INDEX);
  }
  // The clause of a group governs its binary subordinates; X items are never aligned.
  DataBuilder b;
  // G has the clause but H has the binary usage: H moves from 1 to 2 and ends at 4, where X4
  // follows.
  b.Add(b.WS(), {Item(1, "R"), Item(5, "P", "X"), Sync(Item(5, "G")), Item(10, "H", "S9(4)", DU_COMP),
                 Item(10, "X4", "X(4)", DU_COMP_X)});
  b.Calc(2);
  EXPECT_EQ(b.Off("H"), 2);
  EXPECT_EQ(b.Off("X4"), 4);
}

// A SYNCHRONIZED item first in its group: the slack before it lies inside the
// group, so its offset from the group is not 0; in a table every element is
// as long as keeps each aligned item on its boundary.
TEST(LayoutCalc, SynchronizedFirstSubordinates) {
  // Len() of a table covers all its elements; the length of one is kept in the OCCURS node.
  auto elt = [](DataBuilder& b, const char* table) {
    int64_t n = -999;
    VogSlotInt(VogSlotIfSet(b.Entry(table), DD_OCCURS), DX_OCCURS__ELT_LENGTH, &n);
    return n;
  };
  struct Want {
    int mode;
    int64_t f_off, f_local, f3_local, g_len, f4_off;
  };
  // In mode 1 F takes 6 bytes from 2, so F3 is 6 into G and G is 10 long. In mode 2 F takes 8
  // bytes from 8, with 6 bytes of slack inside G: F3 is at 6 + 8 = 14, G is 18 long and F4 starts
  // at 20. In mode 3 F starts at 4 and the slack is 2.
  for (const Want& w : {Want{1, 2, 0, 6, 10, 12}, Want{2, 8, 6, 14, 18, 20}, Want{3, 4, 2, 10, 14, 16}}) {
    DataBuilder b;
    b.Add(b.WS(), {Item(1, "R"), Item(5, "P", "X(2)"), Item(5, "G"), Sync(Item(10, "F", "9(14)", DU_COMP_5)),
                   Item(10, "F3", "X(4)"), Item(5, "F4", "X(4)")});
    b.Calc(w.mode);
    EXPECT_EQ(b.Off("G"), 2) << w.mode;
    EXPECT_EQ(b.Off("F"), w.f_off) << w.mode;
    EXPECT_EQ(b.Local("F"), w.f_local) << w.mode;
    EXPECT_EQ(b.Local("F3"), w.f3_local) << w.mode;
    EXPECT_EQ(b.Len("G"), w.g_len) << w.mode;
    EXPECT_EQ(b.Off("F4"), w.f4_off) << w.mode;
  }
  {  // nested two levels deep, and first in a group that redefines
    DataBuilder b;
    // G and H start at 3. S moves to 8, 5 into H, and ends at 16; X and Y bring the end of G to
    // 18. GR restarts at 3, with SR at 4. E follows the longer of the two, at 18.
    b.Add(b.WS(), {Item(1, "R"), Item(5, "A", "X(3)"), Item(5, "G"), Item(10, "H"), Sync(Item(15, "S", "", DU_COMP_2)),
                   Item(15, "X", "X"), Item(10, "Y", "X"), Redefines(Item(5, "GR"), "G"),
                   Sync(Item(10, "SR", "S9(9)", DU_COMP)), Item(5, "E", "X")});
    b.Calc(2);
    EXPECT_EQ(b.Local("H"), 0);
    EXPECT_EQ(b.Off("S"), 8);
    EXPECT_EQ(b.Local("S"), 5);
    EXPECT_EQ(b.Local("X"), 13);
    EXPECT_EQ(b.Local("Y"), 14);
    EXPECT_EQ(b.Off("GR"), 3);
    EXPECT_EQ(b.Local("SR"), 1);
    EXPECT_EQ(b.Off("E"), 18);
  }
  {  // tables: the element's first item aligned, deeper, or later
    DataBuilder b;
    // T2 starts at 4, not 3, because its element begins with the aligned S2; 2 + 1 bytes are
    // padded to 4. T5 starts at 5 with S5 at 8, and its 7 bytes become 8. T6 starts at 1 with S6
    // at 8, and 7 + 8 + 3 = 18 bytes become 24.
    b.Add(b.WS(), {Item(1, "R2"), Item(5, "A2", "X(3)"), Occurs(Item(5, "T2"), 3), Sync(Item(10, "S2", "S9(4)", DU_COMP)),
                   Item(10, "X2", "X"), Item(5, "E2", "X"),                                                     //
                   Item(1, "R5"), Item(5, "A5", "X(5)"), Occurs(Item(5, "T5"), 2), Item(10, "X5", "X"),
                   Sync(Item(10, "S5", "S9(9)", DU_COMP)), Item(5, "E5", "X"),                                  //
                   Item(1, "R6"), Item(5, "A6", "X"), Occurs(Item(5, "T6"), 2), Item(10, "H6"),
                   Sync(Item(15, "S6", "S9(18)", DU_COMP)), Item(15, "X6", "X(3)"), Item(5, "E6", "X")});
    b.Calc(2);
    EXPECT_EQ(b.Off("T2"), 4);
    EXPECT_EQ(elt(b, "T2"), 4);
    EXPECT_EQ(b.Off("E2"), 16);
    EXPECT_EQ(b.Off("S5"), 8);
    EXPECT_EQ(elt(b, "T5"), 8);  // S5 of the second element at 16
    EXPECT_EQ(b.Off("E5"), 21);
    EXPECT_EQ(b.Off("T6"), 1);
    EXPECT_EQ(b.Local("S6"), 7);
    EXPECT_EQ(elt(b, "T6"), 24);
    EXPECT_EQ(b.Len("T6"), 48);
    EXPECT_EQ(b.Off("E6"), 49);
    // The same tree is computed again and the earlier results are overwritten. S6 now moves only
    // to 4: 3 + 8 + 3 = 14 bytes become 16, and E6 follows at 1 + 32.
    b.Calc(3);  // fsc: 8-byte items align to 4
    EXPECT_EQ(b.Local("S6"), 3);
    EXPECT_EQ(elt(b, "T6"), 16);
    EXPECT_EQ(b.Off("E6"), 33);
    EXPECT_TRUE(b.messages.IsEmpty());
  }
}

TEST(LayoutCalc, GlobalOffsetsBySection) {
  DataBuilder b;
  // Working-storage records start on multiples of 8: A takes 5 bytes, so B goes to 8. Linkage and
  // file records each start again at 0.
  b.Add(b.WS(), {Item(1, "A", "X(5)"), Item(1, "B", "X(3)")});
  b.Add(b.Linkage(), {Item(1, "LA", "X(5)"), Item(1, "LB", "X(3)")});
  b.Add(b.FD("F1"), {Item(1, "FA", "X(5)"), Item(1, "FB", "X(3)")});
  b.Calc();
  EXPECT_EQ(b.Off("A"), 0);
  EXPECT_EQ(b.Off("B"), 0);
  EXPECT_EQ(b.Glob("A"), 0);
  EXPECT_EQ(b.Glob("B"), 8);
  EXPECT_EQ(b.Glob("LA"), 0);
  EXPECT_EQ(b.Glob("LB"), 0);
  EXPECT_EQ(b.Glob("FA"), 0);
  EXPECT_EQ(b.Glob("FB"), 0);
  DataBuilder r;
  // C shares the start of A and is longer, so D follows the 12 bytes of C, rounded up to 16.
  r.Add(r.WS(), {Item(1, "A", "X(5)"), Redefines(Item(1, "C", "X(12)"), "A"), Item(1, "D", "X")});
  r.Calc();
  EXPECT_EQ(r.Off("C"), 0);
  EXPECT_EQ(r.Glob("C"), r.Glob("A"));
  EXPECT_EQ(r.Glob("D"), 16);
}

TEST(LayoutCalc, GroupsTablesAndRedefines) {
  DataBuilder b;
  // The length of a table covers its elements: EL is 4 * (1 + 2) = 12. In RG the redefinition RY
  // is longer than RX, so RZ starts after it at 6.
  b.Add(b.WS(), {Item(1, "G"), Item(5, "X", "X(4)"), Item(5, "Y", "9(3)"),                       //
                 Item(1, "T1"), Occurs(Item(5, "T", "X(3)"), 10), Item(5, "AFTER", "X"),          //
                 Item(1, "GT"), Occurs(Item(5, "EL"), 4), Item(10, "EA", "X"), Item(10, "EB", "X(2)"),  //
                 Item(1, "RG"), Item(5, "RX", "X(4)"), Redefines(Item(5, "RY", "X(6)"), "RX"), Item(5, "RZ", "X")});
  b.Calc();
  EXPECT_EQ(b.Off("X"), 0);
  EXPECT_EQ(b.Off("Y"), 4);
  EXPECT_EQ(b.Len("G"), 7);
  EXPECT_EQ(b.Local("Y"), 4);
  EXPECT_EQ(b.Cat("G"), DCAT_GROUP);
  EXPECT_EQ(b.Len("T"), 30);
  EXPECT_EQ(b.Off("AFTER"), 30);
  VogExpr* occ = VogSlotIfSet(b.Entry("T"), DD_OCCURS);
  int64_t elt = 0;
  EXPECT_TRUE(VogSlotInt(occ, DX_OCCURS__ELT_LENGTH, &elt));
  EXPECT_EQ(elt, 3);
  EXPECT_EQ(b.Len("EL"), 12);
  EXPECT_EQ(b.Len("GT"), 12);
  EXPECT_EQ(b.Off("RY"), 0);
  EXPECT_EQ(b.Off("RZ"), 6);
  EXPECT_EQ(b.Len("RG"), 7);
  EXPECT_TRUE(b.messages.IsEmpty());
}

TEST(LayoutCalc, LongerRedefinitionAtTheEndLengthensTheGroup) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "G"), Item(5, "X", "X(4)"), Redefines(Item(5, "Y", "X(6)"), "X"), Item(1, "H", "X")});
  b.Calc();
  EXPECT_EQ(b.Len("G"), 6);
  EXPECT_EQ(b.Glob("H"), 8);
}

TEST(LayoutCalc, DependingOnWithAndWithoutUnfolding) {
  for (int unfold = 0; unfold <= 1; ++unfold) {
    DataBuilder b;
    // Unfolded, T takes its upper bound, 10 * 3 = 30, and R is 30 + 1 + 3 = 34 bytes long. R
    // starts at 8 and 34 rounds up to 40, so NEXTREC is at 48. Without unfolding, the length of T
    // depends on N and stays unknown.
    b.Add(b.WS(), {Item(1, "N", "9(2)"), Item(1, "R"), Occurs(Item(5, "T", "X(3)"), Num(2), Num(10), "N"),
                   Item(5, "AFTER", "X"), Item(5, "G2"), Item(10, "G2A", "X(2)"), Item(10, "G2B", "X"),
                   Item(1, "NEXTREC", "X(2)"),
                   Item(1, "R0"), Occurs(Item(5, "Z", "X(3)"), Num(0), Num(10), "N")});
    b.Calc(1, unfold);
    if (unfold) {
      EXPECT_EQ(b.Len("T"), 30);
      EXPECT_EQ(b.Off("AFTER"), 30);
      EXPECT_EQ(b.Len("Z"), 30);
      EXPECT_EQ(b.Glob("NEXTREC"), 8 + 40 + 0);
    } else {
      EXPECT_EQ(b.Len("T"), -2);
      EXPECT_EQ(b.Off("AFTER"), -2);
      EXPECT_EQ(b.Off("G2"), -2);
      EXPECT_EQ(b.Off("G2B"), 2);  // counted as if the group began at 0
      EXPECT_EQ(b.Len("R"), -2);
      EXPECT_EQ(b.Off("NEXTREC"), 0);
      // A record of unknown length keeps the later global offsets unknown.
      EXPECT_EQ(b.Glob("NEXTREC"), -2);
      EXPECT_EQ(b.Glob("N"), 0);
    }
  }
}

TEST(LayoutCalc, BadTableBounds) {
  DataBuilder b;
  // For the bounds 0, -4 and 2.5 one element is assumed, so T and U are 3 bytes long and V is 1.
  // The bound of W is usable, and 3000000000 * 2 must be kept in full.
  b.Add(b.WS(), {Item(1, "R"), Occurs(Item(5, "T", "X(3)"), 0), Occurs(Item(5, "U", "X(3)"), -4),
                 Occurs(Item(5, "V", "X"), new VogRealNumConst(VString("2.5"))), Occurs(Item(5, "W", "X(2)"), 3000000000LL),
                 Item(5, "W2", "X"), Redefines(Item(5, "WR", "X"), "W2")});
  b.Calc();
  EXPECT_EQ(b.Off("WR"), b.Off("W2"));  // a redefinition past 2 GB keeps its offset
  EXPECT_GT(b.Off("WR"), 6000000000LL);
  EXPECT_TRUE(b.HasMessage("Cannot compute upper bound for array"));
  EXPECT_EQ(b.Len("T"), 3);
  EXPECT_EQ(b.Len("U"), 3);
  EXPECT_EQ(b.Len("V"), 1);
  EXPECT_EQ(b.Len("W"), 6000000000LL);  // no 32-bit wrap
  DataBuilder h;
  // 100000 * 9000000000000000000 is far past the largest 64-bit value, about 9.2 * 10^18, and the
  // unknown length makes the next offset unknown too.
  h.Add(h.WS(), {Item(1, "R"), Occurs(Item(5, "HUGE", "X(100000)"), 9000000000000000000LL), Item(5, "NEXT", "X")});
  h.Calc();
  EXPECT_EQ(h.Len("HUGE"), -2);  // beyond 64 bits: unknown, never wrapped
  EXPECT_EQ(h.Off("NEXT"), -2);
}

TEST(LayoutCalc, ConstantsConditionsAndRenames) {
  DataBuilder b;
  // NEXT before the first item is 0. K2 is built with a use of K before Add() has defined K;
  // Calc() resolves it later.
  b.Add(b.WS(), {Const78("K0", new VogExprOper(EX_VAL_NEXT)),  //
                 Item(1, "A", "X(2)"), Item(1, "REC"), Item(5, "RA", "X(2)"), Item(5, "RB", "X(3)"),
                 Cond88("FLAG", Num(1)), Item(5, "RC", "X(4)"), Renames("RN", "RA", "RB"), Renames("RS", "RC"),
                 Renames("RBAD", "NOPE"), Const78("K", Op(AR_MUL, Num(3), Num(4))), Const78("K2", b.Ref("K")),
                 Const78("KN", Op(AR_ADD, Num(1), new VogExprOper(EX_VAL_NEXT)))});
  b.Calc();
  auto val = [&](const char* name) {
    VogExpr* e = b.Entry(name);
    int64_t v = -999;
    VogSlotInt(e, DDCONST_VALUE_COMPD, &v);
    return v;
  };
  EXPECT_EQ(val("K"), 12);
  EXPECT_EQ(val("K2"), 12);
  EXPECT_EQ(val("K0"), 0);
  // NEXT after the record REC: its start (8) plus its length (9).
  EXPECT_EQ(val("KN"), 1 + 8 + 9);
  // RN runs from RA through RB, 2 + 3 bytes; RS is RC alone, which starts at 5.
  EXPECT_EQ(b.Off("RN"), 0);
  EXPECT_EQ(b.Len("RN"), 5);
  EXPECT_EQ(b.Off("RS"), 5);
  EXPECT_EQ(b.Len("RS"), 4);
  EXPECT_EQ(b.Len("RBAD"), 0);
  EXPECT_TRUE(b.HasMessage("Argument of RENAMES not found"));
  EXPECT_EQ(VogSlotIfSet(b.Entry("FLAG"), 16), nullptr);
}

VogExpr* Eval(VogExpr* e) {
  // The result must not point into e, which is deleted before the caller reads it; the caller
  // deletes the result.
  VogExpr* r = VogCalcValueExpr(e);
  delete e;
  return r;
}

TEST(LayoutCalc, ConstantExpressions) {
  struct Case {
    VogExpr* expr;
    bool ok;
    int64_t value;
  };
  // Division truncates toward zero, so -7 / 2 is -3. The BIT_OR case yields 0xffffffff, read as a
  // signed 32-bit number: -1. INT64_MIN / -1 has no value, like division by zero, because its
  // quotient 2^63 does not fit.
  Case cases[] = {
      {Op(AR_MUL, Op1(OP_PARENS, Op(AR_ADD, Num(3), Num(4))), Num(2)), true, 14},
      {Op(AR_DIV, Num(7), Num(2)), true, 3},
      {Op(AR_DIV, Num(-7), Num(2)), true, -3},
      {Op1(AR_UN_MINUS, Num(5)), true, -5},
      {Op(AR_SUB, Num(10), Num(4)), true, 6},
      {Op(BIT_AND, Num(12), Num(10)), true, 8},
      {Op(BIT_OR, Num(0x7fffffff), Num(0x80000000LL)), true, -1},
      {Op(AR_DIV, Num(7), Num(0)), false, 0},
      {Op(AR_DIV, Num(INT64_MIN), Num(-1)), false, 0},
      {Op(AR_ADD, Num(INT64_MAX), Num(1)), true, INT64_MIN},  // wraps, no undefined overflow
      {Op1(AR_UN_MINUS, Num(INT64_MIN)), true, INT64_MIN},
      {Op(AR_ADD, Num(1), new VogRealNumConst(VString("1.5"))), false, 0},
  };
  for (auto& c : cases) {
    VogExpr* r = Eval(c.expr);
    EXPECT_EQ(r != nullptr, c.ok);
    if (r && c.ok) {
      EXPECT_EQ(r->IntValue(), c.value);
    }
    delete r;
  }
}

TEST(LayoutCalc, CyclesEndWithAnError) {
  TreeMsgCatcher cat;
  DataBuilder b;
  // Three kinds of loop: two constants that name each other, an item that redefines itself, and
  // two items that redefine each other. PS asks for the start of an item in the last loop, so a
  // constant can run into it too.
  b.Add(b.WS(), {Const78("CA", b.Ref("CB")), Const78("CB", b.Ref("CA")), Item(1, "R"), Redefines(Item(5, "S", "X(2)"), "S"),
                 Redefines(Item(5, "P", "X(2)"), "Q"), Redefines(Item(5, "Q", "X(3)"), "P"),
                 Const78("PS", Op1(EX_VAL_START_OF, b.Ref("Q")))});
  b.Calc();
  EXPECT_TRUE(b.HasMessage("refers to itself"));
  EXPECT_TRUE(b.HasMessage("cannot redefine itself"));
  EXPECT_TRUE(b.HasMessage("REDEFINES clauses form a cycle"));
  EXPECT_EQ(VogSlotIfSet(b.Entry("CA"), DDCONST_VALUE_COMPD), nullptr);
}

// A redefining item starts where the item it redefines starts, in every
// storage mode, SYNCHRONIZED or not (an elementary table too).
TEST(LayoutCalc, RedefinitionsStartAtTheirBase) {
  for (int mode = 1; mode <= 3; ++mode) {
    DataBuilder b;
    // F2 starts at 1 and T0 at 15. In mode 2 alignment would move F3 to 4 and T to 16, but both
    // stay on their bases. They are shorter than those, so F4 and Z follow the bases, at 9 and 31.
    b.Add(b.WS(), {Item(1, "R"), Item(5, "F1", "X"), Item(5, "F2", "X(8)"),
                   Sync(Redefines(Item(5, "F3", "S9(9)", DU_COMP_5), "F2")), Item(5, "F4", "X(6)"),
                   Item(5, "T0", "X(16)"), Occurs(Sync(Redefines(Item(5, "T", "S9(4)", DU_COMP), "T0")), 3),
                   Item(5, "Z", "X")});
    b.Calc(mode);
    EXPECT_EQ(b.Off("F3"), 1) << mode;
    EXPECT_EQ(b.Off("F4"), 9) << mode;
    EXPECT_EQ(b.Off("T"), 15) << mode;
    EXPECT_EQ(b.Len("T"), 6) << mode;
    EXPECT_EQ(b.Off("Z"), 31) << mode;
    EXPECT_TRUE(b.messages.IsEmpty()) << mode;
  }
}

// Only redefinitions of the same storage may stand between a redefining
// item and the item it redefines, at their level.
TEST(LayoutCalc, OnlyRedefinitionsStandBetween) {
  DataBuilder b;
  // B, C and D share the storage of A, directly or through B, so they may follow one another. E
  // takes new storage, which cuts F off from A; U does the same to V at level 1.
  b.Add(b.WS(), {Item(1, "R"), Item(5, "A", "X(4)"), Redefines(Item(5, "B", "X(2)"), "A"),
                 Redefines(Item(5, "C", "X(3)"), "B"), Redefines(Item(5, "D", "X"), "A"), Item(5, "E", "X(2)"),
                 Redefines(Item(5, "F", "X"), "A"),  //
                 Item(1, "S", "X(4)"), Item(1, "U", "X(2)"), Redefines(Item(1, "V", "X(2)"), "S")});
  b.Calc();
  EXPECT_TRUE(b.HasMessage("REDEFINES names 'A', but 'E' stands between them"));
  EXPECT_TRUE(b.HasMessage("REDEFINES names 'S', but 'U' stands between them"));
  EXPECT_EQ(b.messages.Count(), 2);
  EXPECT_EQ(b.Off("C"), 0);
  EXPECT_EQ(b.Off("D"), 0);
}

// Every problem of the calculator is reported once and the layout goes on.
TEST(LayoutCalc, CalculatorMessages) {
  DataBuilder b;
  // G1 is one level deeper than NOTSIB and so no candidate for it. A and G end at 3, NOTSIB takes
  // 3 bytes and NONAME 1. LO then fills 7 to 15 with 4 elements of 2 bytes, NU takes none and
  // BADPIC 2 * 2, so the offset reaches 19.
  b.Add(b.WS(), {Item(1, "R"), Item(5, "A", "X(2)"), Item(5, "G"), Item(10, "G1", "X"),
                 Redefines(Item(5, "NOTSIB", "X(3)"), "G1"), Redefines(Item(5, "NONAME", "X"), "NOPE"),
                 Occurs(Item(5, "LO", "X(2)"), new VogRealNumConst(VString("2.5")), Num(4), "A"),
                 Item(5, "NU", "9(3)", DU_NONE), Occurs(Item(5, "BADPIC", "XZ"), 2), Renames("RT", "A", "NOPE2")});
  b.Calc();
  struct Want {
    const char* text;
    int count;
  } want[] = {{"No Argument for REDEFINES found in current context", 2},
              {"Cannot compute lower bound for array", 1},
              {"Cannot compute length for DU_NONE field: not implemented. Length of this filed assumed to be 0 bytes.", 1},
              {"Cannot determine category for PIC string: XZ", 1},
              {"Arguments of RENAMES THROUGH not found", 1}};
  for (const Want& w : want) {
    int n = 0;
    // The text must match in full, whereas HasMessage() accepts a part; counting shows up repeated
    // messages.
    for (VogTokenCell* m = b.messages.first; m; m = m->next)
      if (std::string(m->token->text.CStr()) == w.text) ++n;
    EXPECT_EQ(n, w.count) << w.text;
  }
  EXPECT_EQ(b.Off("NOTSIB"), 3);  // laid out in sequence
  EXPECT_EQ(b.Off("NONAME"), 6);
  EXPECT_EQ(b.Len("LO"), 8);  // lower bound taken as 1, upper 4
  EXPECT_EQ(b.Len("NU"), 0);
  EXPECT_EQ(b.Len("BADPIC"), 4);  // the picture's own length, twice
  EXPECT_EQ(b.Off("RT"), 19);  // the running offset
  EXPECT_EQ(b.Len("RT"), 0);
}

// A group with a USAGE of its own stays a group when a table measures it as
// its first element.
TEST(LayoutCalc, GroupKeepsItsCategoryUnderUsage) {
  DataBuilder b;
  // P1 and P2 take their USAGE from G, 4 bytes each, so G is 8 long; with Z the element is 9 and
  // the table 18.
  b.Add(b.WS(), {Item(1, "R"), Occurs(Item(5, "T"), 2), Item(10, "G", "", DU_POINTER), Item(15, "P1"), Item(15, "P2"),
                 Item(10, "Z", "X")});
  b.Calc();
  EXPECT_EQ(b.Cat("G"), DCAT_GROUP);
  EXPECT_EQ(b.Cat("P1"), DCAT_POINTER);
  EXPECT_EQ(b.Len("G"), 8);
  EXPECT_EQ(b.Len("T"), 18);
}

// A constant naming a data item has no value: the item is not copied into it
// (a copy would define the item's name a second time).
TEST(LayoutCalc, ConstantNamingADataItemHasNoValue) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "A", "X(2)"), Const78("K", b.Ref("A")), Const78("KS", new VogStrConst(VString("'AB'")))});
  b.Calc();
  EXPECT_EQ(VogSlotIfSet(b.Entry("K"), DDCONST_VALUE_COMPD), nullptr);
  VogExpr* ks = VogSlotIfSet(b.Entry("KS"), DDCONST_VALUE_COMPD);
  ASSERT_NE(ks, nullptr);
  EXPECT_EQ(ks->oper, STR_CONST);
  VogSymTabElt* elt = b.Table()->SymTabFind(VString("A"), nullptr);
  ASSERT_NE(elt, nullptr);
  int defs = 0;
  for (VogLinkCell* c = elt->refs.first; c; c = c->next)
    if (c->link.target && c->link.target->oper == NAMED_OBJ_DEF) ++defs;
  EXPECT_EQ(defs, 1);
}

// A long chain of constants, each naming the one before, is no cycle.
TEST(LayoutCalc, LongConstantChain) {
  DataBuilder b;
  std::vector<DD> items = {Const78("C0", Num(1))};
  // Each constant adds 1 to the one before, starting at 1, so C149 is 150. It depends on 149
  // others in turn, and that depth must not be taken for a cycle.
  for (int i = 1; i < 150; ++i)
    items.push_back(Const78("C" + std::to_string(i), Op(AR_ADD, b.Ref("C" + std::to_string(i - 1)), Num(1))));
  b.Add(b.WS(), items);
  b.Calc();
  EXPECT_FALSE(b.HasMessage("refers to itself"));
  int64_t v = -1;
  EXPECT_TRUE(VogSlotInt(b.Entry("C149"), DDCONST_VALUE_COMPD, &v));
  EXPECT_EQ(v, 150);
}

TEST(LayoutCalc, HugePictureCounts) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "R"), Item(5, "BIG", "X(100000)"), Item(5, "HUGE", "X(99999999999)"), Item(5, "E", "X")});
  b.Calc();
  EXPECT_EQ(b.Len("BIG"), 100000);
  EXPECT_TRUE(b.HasMessage("repetition count is too large"));
  VString unrolled, err;
  uint16_t cat = 0;
  int32_t size = 0, nines = 0;
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. The next picture needs 2 bytes
  // for each character, 4000000000 in all, which is more than the 32-bit size can hold.
  EXPECT_EQ(VogPicCategory(VString("X(4294967297)"), unrolled, &cat, &size, &nines, nullptr, err), 'L');
  // Within the count limit, but twice that as national characters.
  EXPECT_EQ(VogPicCategory(VString("N(2000000000)"), unrolled, &cat, &size, &nines, nullptr, err), 'L');
}

TEST(LayoutCalc, RunningTwiceGivesTheSameLayout) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "G"), Item(5, "X", "X(4)"), Occurs(Item(5, "T", "S9(5)", DU_COMP), 3), Item(1, "H", "X")});
  b.Calc(2);
  std::ostringstream one, two;
  VogPrintDataLayout(one, b.prog);
  // The second run meets a tree that already holds the results of the first; it must replace them,
  // not add to them.
  b.Calc(2);
  VogPrintDataLayout(two, b.prog);
  EXPECT_EQ(one.str(), two.str());
}

}  // namespace
