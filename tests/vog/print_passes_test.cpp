// The print passes: the printer refuses a second pass while one runs, records
// where each node's text lands, and reprints one subtree in place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "print_fixture.h"
#include "vog/printer/print_state.h"

namespace {

using PrintPasses = PrintFixture;

VogExpr* Display(const char* w) { return Node(END_COBOL_PROGRAM, {Word(w)}); }

uint32_t Count24(uint32_t w) { return w & 0xFFFFFFu; }

// A predicate that starts a second pass from inside the first.
VogTokenList* inner_messages = nullptr;
int inner_result = -1;
int StartsAnotherPass(VogExpr* node) {
  VogPrettyPrinterImpl other;
  VString text;
  inner_result = other.PrettyPrintToString(text, node, inner_messages);
  return 0;
}

TEST_F(PrintPasses, SecondPassWhileOneRunsIsRefused) {
  table_ = {CGentry{END_COBOL_PROGRAM, StartsAnotherPass, "NEVER", 0, nullptr},
            CGentry{END_COBOL_PROGRAM, nullptr, "DISPLAY $1", 0, nullptr}, CGentry{}};
  p_.primary_table = table_.data();
  VogTokenList inner;
  inner_messages = &inner;
  EXPECT_EQ(Print(Display("A")), "       DISPLAY A\n");
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(inner_result, VOG_PRINT_IN_USE);
  EXPECT_EQ(inner.Count(), 2);  // once in each pass
  EXPECT_NE(std::string(inner.first->token->text.CStr()).find("PrettyPrint is already in use"), std::string::npos);
  EXPECT_TRUE(Messages().empty());
  // The refused passes left the printer usable.
  Templates({{END_COBOL_PROGRAM, "DISPLAY $1"}});
  EXPECT_EQ(Print(Display("B")), "       DISPLAY B\n");
}

TEST_F(PrintPasses, GeneratedRangesAndFragmentPrint) {
  Templates({{END_COBOL_PROGRAM, "DISPLAY $1"}, {STMT_LIST, "\r@\n"}});
  p_.record_gen_posns = 1;
  VogExpr* a = Display("A");
  VogExpr* b = Display("B");
  VogExpr* c = Display("C");
  std::string text = Print(Node(STMT_LIST, {a, b, c}));
  ASSERT_EQ(text, "       DISPLAY A\n       DISPLAY B\n       DISPLAY C\n");
  EXPECT_EQ(Count24(tree_->genp[0]), 0u);
  EXPECT_EQ(Count24(tree_->genp[1]), text.size() - 1);  // the last newline ends the pass, not the node
  uint32_t b_beg = Count24(b->genp[0]), b_end = Count24(b->genp[1]);
  uint32_t a_beg = Count24(a->genp[0]), a_end = Count24(a->genp[1]);
  uint32_t c_beg = Count24(c->genp[0]), c_end = Count24(c->genp[1]);
  EXPECT_EQ(b_beg, 17u);
  EXPECT_EQ(text.substr(b_beg, b_end - b_beg), "       DISPLAY B");
  // B five characters longer, reprinted in place.
  VString err;
  ASSERT_EQ(b->Args(0)->SetImage(VString("BBBBBB"), err), 0);
  std::ostringstream os;
  EXPECT_EQ(p_.PrettyPrintFragment(os, b, &msgs_), 0);
  EXPECT_EQ(os.str(), "       DISPLAY BBBBBB");
  EXPECT_EQ(Count24(b->genp[0]), b_beg);
  EXPECT_EQ(Count24(b->genp[1]), b_end + 5);
  EXPECT_EQ(Count24(a->genp[0]), a_beg);
  EXPECT_EQ(Count24(a->genp[1]), a_end);
  EXPECT_EQ(Count24(c->genp[0]), c_beg + 5);
  EXPECT_EQ(Count24(c->genp[1]), c_end + 5);
  // The root as the fragment: printed, nothing moved.
  std::ostringstream whole;
  uint32_t root_end = Count24(tree_->genp[1]);
  EXPECT_EQ(p_.PrettyPrintFragment(whole, tree_, &msgs_), 0);
  EXPECT_EQ(whole.str(), "       DISPLAY A\n       DISPLAY BBBBBB\n       DISPLAY C");
  EXPECT_EQ(Count24(tree_->genp[1]), root_end);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PrintPasses, FailedPassKeepsTheTextWrittenBeforeIt) {
  Templates({{PARA_PROGRAM_ID, "AB^y"}});
  EXPECT_EQ(Print(Node(PARA_PROGRAM_ID, {Null(), Null()})), "       AB");
  EXPECT_EQ(rc_, VOG_PRINT_BAD_COMMAND);
}

TEST_F(PrintPasses, FragmentPrintNeedsATable) {
  VogPrettyPrinterImpl fresh;
  VogExpr* n = Display("A");
  std::ostringstream os;
  EXPECT_EQ(fresh.PrettyPrintFragment(os, n, &msgs_), 0);
  EXPECT_EQ(os.str(), "");
  EXPECT_EQ(Count("Must have gen_table set before using fragment print"), 1);
  delete n;
}

// A text longer than a string holds is refused whole, never handed back cut;
// the file pass prints all of it.
TEST_F(PrintPasses, TextLongerThanAStringIsRefusedNotCut) {
  Templates({{END_COBOL_PROGRAM, "DISPLAY $1"}, {STMT_LIST, "\r@\n"}});
  std::vector<VogExpr*> lines;
  const int kLines = 4000;  // "       DISPLAY N0000\n": 21 bytes each, 84,000 in all
  for (int i = 0; i < kLines; ++i) lines.push_back(Display(VStringPrintf("N%04d", i).CStr()));
  VogExpr* list = new VogExprOper(STMT_LIST, lines.data(), kLines);
  EXPECT_EQ(Print(list), "");
  EXPECT_EQ(rc_, VOG_PRINT_TOO_LONG);
  EXPECT_EQ(Count("PrettyPrint: the printed text has 84000 bytes, more than the 65535 a string holds"), 1);
  char path[] = "/tmp/print-long-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  VogTokenList file_msgs;
  EXPECT_EQ(p_.PrettyPrintToFile(VString(path), tree_, &file_msgs), 0);
  std::ifstream is(path, std::ios::binary);
  std::ostringstream text;
  text << is.rdbuf();
  EXPECT_EQ(text.str().size(), 84000u);
  EXPECT_EQ(text.str().substr(text.str().size() - 21), "       DISPLAY N3999\n");
  std::remove(path);
}

}  // namespace
