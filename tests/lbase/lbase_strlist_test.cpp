/*
 * Checks string lists, fixed and growing arrays, and the expansion of PIC strings. Lists are
 * compared through their printed form, so one literal covers both content and order. The arrays
 * are inspected through their public count, capacity and element fields. The PIC cases run from a
 * table that pairs an input with its return code, output and error text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lbase/strlist.h"

namespace {

std::string S(const VString& v) { return std::string(v.CStr(), v.Len()); }

// Items print unquoted, so an empty one shows up only as two commas with a space between them.
std::string Print(const VStringList& l) {
  std::ostringstream os;
  os << l;
  return os.str();
}

TEST(LbaseStrList, ListOperations) {
  VStringList l;
  EXPECT_EQ(Print(l), "CL{  }CL");
  l.Append(VString("a"));
  l.Append(VString());
  l.Append(VString("b"));
  EXPECT_EQ(Print(l), "CL{ a, , b }CL");
  EXPECT_EQ(l.Count(), 3);
  VStringList copy(l);
  // Prepend returns the list, so the chain puts q in front of p; the copy taken before stays as it
  // was.
  l.Prepend(VString("p")).Prepend(VString("q"));
  EXPECT_EQ(Print(l), "CL{ q, p, a, , b }CL");
  EXPECT_EQ(Print(copy), "CL{ a, , b }CL");
  VStringList other;
  other.Append(VString("x"));
  other.Append(VString("y"));
  // AppendList drains its argument, which is empty but usable afterwards.
  copy.AppendList(other);
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_EQ(Print(copy), "CL{ a, , b, x, y }CL");
  other.Append(VString("0"));
  copy.PrependList(other);
  EXPECT_EQ(other.Count(), 0);
  EXPECT_EQ(Print(copy), "CL{ 0, a, , b, x, y }CL");
  copy = l;
  EXPECT_EQ(Print(copy), Print(l));
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
}

TEST(LbaseStrList, ArraysCopyByCount) {
  VStringArray a(3);
  EXPECT_TRUE(a.Add(VString("x")));
  EXPECT_TRUE(a.Add(VString("y")));
  EXPECT_TRUE(a.Add(VString("z")));
  EXPECT_FALSE(a.Add(VString("full")));
  EXPECT_EQ(a.count, 3);
  VStringArray b(1);
  b = a;
  // Self-assignment has to leave the items intact, as the checks below read them.
  b = b;
  EXPECT_EQ(b.capacity, 3);
  EXPECT_EQ(S(b.items[2]), "z");
  VStringArray c(b);
  EXPECT_EQ(S(c.items[0]), "x");
  IntArray i(4);
  i.Add(7);
  IntArray j(i);
  EXPECT_EQ(j.count, 1);
  EXPECT_EQ(j.capacity, 4);
  EXPECT_EQ(j.items[0], 7);
}

// The second argument of FindOrAdd selects sorted order, the third allows adding. A returned index
// holds only until the next sorted insert: b gets 0, then a takes 0 and pushes b to 1.
TEST(LbaseStrList, CountArrayFindOrAdd) {
  const char* texts[] = {"b", "a", "c", "a"};
  VStringCountArray ordered, unordered;
  std::vector<int> ro, ru;
  for (const char* t : texts) {
    ro.push_back(ordered.FindOrAdd(VString(t), 1, 1));
    ru.push_back(unordered.FindOrAdd(VString(t), 0, 1));
  }
  EXPECT_EQ(ro, (std::vector<int>{0, 0, 2, 0}));
  EXPECT_EQ(ru, (std::vector<int>{0, 1, 2, 1}));
  ASSERT_EQ(ordered.count, 3);
  EXPECT_EQ(S(ordered.cells[0].text) + S(ordered.cells[1].text) + S(ordered.cells[2].text), "abc");
  EXPECT_EQ(ordered.cells[0].count, 2);
  EXPECT_EQ(ordered.cells[1].count, 1);
  EXPECT_EQ(S(unordered.cells[0].text) + S(unordered.cells[1].text) + S(unordered.cells[2].text), "bac");
  EXPECT_EQ(unordered.cells[1].count, 2);
  EXPECT_EQ(ordered.FindOrAdd(VString("zz"), 1, 0), -1);
  EXPECT_EQ(ordered.count, 3);
  VStringCountArray reg(VString("<placeholder>"));
  EXPECT_EQ(reg.count, 1);
  EXPECT_EQ(reg.FindOrAdd(VString("f.cbl"), 0, 1), 1);
}

TEST(LbaseStrList, CountArrayGrowsKeepingCells) {
  VStringCountArray a(2);
  for (int i = 0; i < 5; ++i) {
    VStringCount c;
    c.text = VStringPrintf("t%d", i);
    c.count = 10 + i;
    a.Insert(c, 0);
  }
  // Five inserts into room for 2 fit a capacity that doubles when full: 2, 4, 8.
  EXPECT_EQ(a.capacity, 8);
  ASSERT_EQ(a.count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(S(a.cells[i].text), "t" + std::to_string(4 - i));
    EXPECT_EQ(a.cells[i].count, 14 - i);
  }
  EXPECT_EQ(VStringCountArray().capacity, 100);
}

TEST(LbaseStrList, UnrollPicStr) {
  struct Case { const char* pic; int rc; const char* out; const char* err; };
  const Case cases[] = {
      {"X(5)", 0, "XXXXX", nullptr},
      {"S9(3)V9(2)", 0, "S999V99", nullptr},
      {"X(0)B", 0, "B", nullptr},
      {"X)", 0, "X)", nullptr},
      {"", 0, "", nullptr},
      {"X()", 0, "", nullptr},
      {"(3)X", '#', "", "VogUnrollPicStr: PIC string starts with '(': (3)X"},
      {"X(3", '"', "", "PIC string repeater is not closed with ')': X(3"},
      {"X(N)", 'r', "", "Using 78-level constant in PIC string with no context: X(N)"},
      // A huge repeat count is refused before anything is allocated.
      {"X(999999999)", 'L', "", "PIC string repeat count too large: X(999999999)"},
      {"X(99999999999999999999999)", 'L', "", "PIC string repeat count too large: X(99999999999999999999999)"},
      {"X(40000)9(30000)", 'L', "", "PIC string repeat count too large: X(40000)9(30000)"},
  };
  for (const Case& c : cases) {
    // Starting from junk shows that the output is replaced on success and emptied on failure.
    VString out("junk"), err;
    EXPECT_EQ(VogUnrollPicStr(VString(c.pic), out, err), c.rc) << c.pic;
    EXPECT_EQ(S(out), c.out) << c.pic;
    if (c.err) {
      EXPECT_EQ(S(err), c.err);
    }
  }
  // 65535 is the longest result accepted; 40000 plus 30000 above fails on the sum, though neither
  // count exceeds it alone.
  VString out, err;
  EXPECT_EQ(VogUnrollPicStr(VString("X(65535)"), out, err), 0);
  EXPECT_EQ(out.Len(), 65535);
}

}  // namespace
