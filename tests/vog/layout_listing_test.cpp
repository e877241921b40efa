/*
 * Builds a sample program tree in memory, computes its data layout and compares the printed
 * listing with a golden file kept with the test data. The builder holds both the tree and the
 * messages of the calculation, so the listing is printed only after the layout has been computed.
 * A second test prints a bare file node and checks the padding helper by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "layout_builder.h"

namespace {

// A file that cannot be opened yields an empty string, so a missing golden file shows up as a
// failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A sample program: a customer record, a linkage record and a file record.
void BuildSample(DataBuilder& b) {
  // ADDR-RAW has 25 bytes to cover ADDR exactly: STREET 20 plus ZIP 5.
  b.Add(b.WS(), {Item(1, "CNT", "9(2)"),  //
                 Item(1, "CUSTOMER"), Item(5, "CUST-ID", "9(6)", DU_COMP), Item(5, "CUST-NAME", "X(30)"),
                 Item(5, "BALANCE", "S9(7)V99", DU_COMP_3), Cond88("IN-DEBT", Num(1)),
                 Sync(Item(5, "RATE", "", DU_COMP_2)),
                 Occurs(Item(5, "TAGS", "X(3)"), Num(1), Num(10), "CNT"), Item(5, "ADDR"), Item(10, "STREET", "X(20)"),
                 Item(10, "ZIP", "9(5)"), Redefines(Item(5, "ADDR-RAW", "X(25)"), "ADDR"), Item(5, "", "X(3)"),
                 Renames("CUST-KEY", "CUST-ID", "CUST-NAME"), Const78("MAXTAGS", Op(AR_MUL, Num(2), Num(5))),
                 Item(77, "FLAG", "X")});
  b.Add(b.Linkage(), {Item(1, "PARM"), Item(5, "PLEN", "S9(4)", DU_BINARY), Item(5, "PDATA", "X(80)")});
  b.Add(b.FD("CUSTFILE"), {Item(1, "CUST-REC"), Item(5, "CR-ID", "9(6)"), Item(5, "CR-REST", "X(74)")});
}

TEST(LayoutListing, MatchesGoldenText) {
  DataBuilder b;
  BuildSample(b);
  b.Calc(2);
  EXPECT_TRUE(b.messages.IsEmpty());
  std::ostringstream os;
  VogPrintDataLayout(os, b.prog);
  const std::string golden = std::string(ORDOMAT_TEST_DATA) + "/layout/sample_listing.txt";
  // The temporary stream is closed at the end of this statement, so the new text is on disk before
  // ReadFile opens it.
  if (getenv("ORDOMAT_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << os.str();
  EXPECT_EQ(os.str(), ReadFile(golden));
  // Every column separator of an entry line stands under the titles'.
  std::istringstream lines(os.str());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() != 79 || line[2] != '|') continue;
    for (size_t col : {2u, 34u, 45u, 48u, 56u, 58u, 65u, 72u}) EXPECT_EQ(line[col], '|') << line;
  }
}

TEST(LayoutListing, CopyExprFileAndPadding) {
  std::ostringstream os;
  VogExprOper fd(DECL_FD, new VogNullNode(), new VogNullNode());
  VogPrintDataLayout(os, &fd);
  EXPECT_EQ(os.str(), "\nRecords for FILE: (copy-expr)\n");
  EXPECT_STREQ(VogPadString(VString("ab"), 4).CStr(), "ab  ");
  EXPECT_STREQ(VogPadString(VString("abcdef"), 4).CStr(), "abcdef");
}

}  // namespace
