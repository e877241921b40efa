/*
 * Checks source positions, which hold a line, a file index and a column, and the registry that
 * maps file indexes to names. A position is shown to people with the file name and a column from
 * 1, and is written in a bracketed "tic" form that can be read back. The registry, the flag for
 * names in tics and the index translation map are global, so tests that change the flag or the map
 * put them back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lbase/strlist.h"
#include "vog/tokens/posn.h"

namespace {
std::string Show(const VogTxtPosn& p) { return VogTxtPosnStr(p).CStr(); }
std::string Tic(const VogTxtPosn& p) {
  std::ostringstream os;
  p.PutTic(os);
  return os.str();
}
}  // namespace

TEST(TokPosn, DisplayAndTicExamples) {
  int ix = VogRegisterSrcFile("prog.cbl");
  // Index 0 belongs to the placeholder name -(bad)-, so a real file gets a higher one.
  ASSERT_GT(ix, 0);
  VogTxtPosn p(120, ix, 7);
  EXPECT_EQ(Show(p), "prog.cbl:120:8");
  VogTxtPosn three(120, 3, 7);
  EXPECT_EQ(Tic(three), "[120,7,n3]");
  VogPosnTicWithNames = 1;
  // With names switched on, the file is written as its length and its text, so the reader knows
  // where the name ends.
  EXPECT_EQ(Tic(p), "[120,7,s8:prog.cbl]");
  VogPosnTicWithNames = 0;
  EXPECT_EQ(Show(VogNullPosn), "(null)");
  EXPECT_EQ(Show(VogTxtPosn(0, 9, 1)), "(infty)");
  EXPECT_EQ(Show(VogTxtPosn(0, ix, 2)), "prog.cbl:0:3");
  EXPECT_EQ(Show(VogTxtPosn(4, 0, 0)), "-(bad)-:4:1");
  EXPECT_EQ(Show(VogTxtPosn(4, 250, 0)), "-(bad)-:4:1");
}

TEST(TokPosn, RegistryFindsOrAdds) {
  EXPECT_STREQ(VogSrcFileNames().cells[0].text.CStr(), "-(bad)-");
  int a = VogRegisterSrcFile("reg-a.cbl");
  int b = VogRegisterSrcFile("reg-b.cbl");
  EXPECT_NE(a, b);
  EXPECT_EQ(VogRegisterSrcFile("reg-a.cbl"), a);
  // The second registration finds the old cell and raises its count from 1 to 2.
  EXPECT_EQ(VogSrcFileNames().cells[a].count, 2);
  EXPECT_STREQ(VogSrcFileName(b).CStr(), "reg-b.cbl");
}

TEST(TokPosn, Compare) {
  VogTxtPosn a(5, 1, 3), b(5, 1, 4), c(6, 1, 0), other(5, 2, 3);
  EXPECT_EQ(a.Compare(b), -1);
  EXPECT_EQ(b.Compare(a), 1);
  EXPECT_EQ(a.Compare(a), 0);
  EXPECT_EQ(b.Compare(c), -1);
  // Positions in different files have no order, and -100 says so. A caller that only tests for a
  // negative result would take it for "less".
  EXPECT_EQ(a.Compare(other), -100);
  EXPECT_EQ(VogNullPosn.Compare(a), -100);
  VogTxtPosn null1(0, 1, 0), inf1(0, 1, 1);
  EXPECT_EQ(null1.Compare(inf1), -1);
  EXPECT_EQ(inf1.Compare(VogTxtPosn(1, 1, 0)), -1);
}

TEST(TokPosn, TicReading) {
  struct Case { const char* text; int rc; unsigned line, col, fix; const char* err; };
  const Case cases[] = {
      {"[5,0,n-1]", 0, 5, 0, 255, ""},
      {"[70000,300,n7]", 0, 70000 & 0xFFFF, 300 & 0xFF, 7, ""},
      {"(5,0,n1]", '<', 0, 0, 0, "VogTxtPosn::GetTic: '[' is expected"},
      {"[5,0,x", '<', 5, 0, 0, "VogTxtPosn::GetTic: bad char that qualifies file_name"},
      {"[5,0,s3:abc)", '<', 5, 0, 0, "VogTxtPosn::GetTic: ']' expected after file_name"},
      {"[-5,0,n1]", ';', 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    std::istringstream is(c.text);
    VogTxtPosn p;
    VString err;
    EXPECT_EQ(p.GetTic(is, err), c.rc) << c.text;
    if (c.rc == 0 || c.err) {
      EXPECT_EQ(p.line, c.line) << c.text;
      EXPECT_EQ(p.col, c.col) << c.text;
    }
    if (c.rc == 0) {
      EXPECT_EQ(p.file_ix, c.fix) << c.text;
    }
    if (c.err) {
      EXPECT_STREQ(err.CStr(), c.err) << c.text;
    }
  }
  // The name of a failed read stays registered.
  int n = VogSrcFileNames().count;
  // The name abc was stored before the missing bracket was noticed. It was the last one added, so
  // it is found at the highest index.
  EXPECT_EQ(VogRegisterSrcFile("abc"), n - 1);
}

TEST(TokPosn, TicTranslationTable) {
  int map[4] = {10, 11, 12, 13};
  VogTicFileIndexMap.map = map;
  VogTicFileIndexMap.count = 4;
  VString err;
  VogTxtPosn p;
  std::istringstream ok("[5,0,n2]"), bad("[5,0,n4]"), none("[5,0,n-1]");
  EXPECT_EQ(p.GetTic(ok, err), 0);
  // File index 2 is looked up in the map and gives 12, while -1 passes by the map.
  EXPECT_EQ(p.file_ix, 12);
  EXPECT_EQ(p.GetTic(none, err), 0);
  EXPECT_EQ(p.file_ix, 255);
  EXPECT_EQ(p.GetTic(bad, err), '<');
  EXPECT_STREQ(err.CStr(), "VogTxtPosn::GetTic: file_ix 4 is out of range -1..4");
  // The map is a local array, so the global pointer has to be cleared before the test returns.
  VogTicFileIndexMap.map = nullptr;
  VogTicFileIndexMap.count = 0;
}

TEST(TokPosn, RangeRoundTrip) {
  int ix = VogRegisterSrcFile("round.cbl");
  VogTxtPosnRange r{VogTxtPosn(12, ix, 7), VogTxtPosn(12, ix, 9)};
  for (int names = 0; names < 2; ++names) {
    VogPosnTicWithNames = names;
    std::ostringstream os;
    r.PutTic(os);
    // The flag matters just for writing. The reader tells the forms apart by the letter, n or s,
    // and a name that is already registered gives the same index again.
    VogPosnTicWithNames = 0;
    std::istringstream is(os.str());
    VogTxtPosnRange back;
    VString err;
    EXPECT_EQ(back.GetTic(is, err), 0) << os.str();
    EXPECT_TRUE(back == r) << os.str();
  }
  std::ostringstream os;
  r.Print(os);
  EXPECT_EQ(os.str(), "[beg:round.cbl:12:8, end:round.cbl:12:10]");
}
