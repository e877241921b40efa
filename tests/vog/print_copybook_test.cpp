// Copybooks of a printed tree: inline between Enter/Exit comment lines, or
// written back to files of their own under the copybook directory with a
// COPY statement in their place; names that would leave the directory,
// nesting beyond the file stack, the same copybook twice, and writes that
// fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "lbase/files.h"
#include "print_fixture.h"
#include "print_support.h"
#include "vog/printer/print_state.h"

namespace {

VogExpr* Beg(const char* name, const char* real, int level) {
  return Node(STMT_INLINED_COPY_BEG, {Word(name), Null(), Word(real), new VogIntNumConst(level)});
}
VogExpr* End(const char* real, int level) {
  return Node(STMT_INLINED_COPY_END, {Word(real), new VogIntNumConst(level)});
}
VogExpr* Display(const char* w) { return Node(END_COBOL_PROGRAM, {Word(w)}); }

std::string ReadFile(const std::string& path) { return print_support::ReadWholeFile(path); }

class PrintCopybooks : public PrintFixture {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/print_copyXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    Templates({{END_COBOL_PROGRAM, "DISPLAY $1"}, {STMT_INLINED_COPY_BEG, "COPY $1."}, {STMT_LIST, "\r@\n"}});
  }
  void TearDown() override {
    PrintFixture::TearDown();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string dir_;
};

TEST_F(PrintCopybooks, InlineBetweenCommentLines) {
  VogExpr* t = Node(STMT_LIST, {Beg("KOPY", "cp/KOPY", 1), Display("X"), End("cp/KOPY", 1), Display("Y")});
  EXPECT_EQ(Print(t), "      * === Enter copylib cp/KOPY ===\n       DISPLAY X\n      * === Exit copylib cp/KOPY ===\n"
                      "       DISPLAY Y\n");
  p_.gen_enter_exit_copy_comments = 0;
  EXPECT_EQ(Print(t), "       DISPLAY X\n       DISPLAY Y\n");
  // fsc-free comments begin with "*>".
  p_.gen_enter_exit_copy_comments = 1;
  p_.gen_line_format = VOG_GEN_LF_FSC_FREE;
  EXPECT_EQ(Print(t), " *> === Enter copylib cp/KOPY ===\n DISPLAY X\n *> === Exit copylib cp/KOPY ===\n DISPLAY Y\n");
}

TEST_F(PrintCopybooks, WrittenBackAsFilesOfTheirOwn) {
  p_.gen_copy_dir = VString((dir_ + "/out").c_str());  // no slash: one is added
  VogExpr* t = Node(STMT_LIST, {Display("A"), Beg("KOPY", "cp/KOPY", 1), Display("X"), Beg("INNER", "/abs/INNER.cpy", 2),
                                Display("Z"), End("/abs/INNER.cpy", 2), End("cp/KOPY", 1), Display("Y")});
  EXPECT_EQ(Print(t), "       DISPLAY A\n       COPY KOPY.\n       DISPLAY Y\n");
  EXPECT_EQ(rc_, 0) << (Messages().empty() ? "" : Messages()[0]);
  // A copybook file begins with its own first line: the line end that ends
  // its COPY statement's line stays in the file that COPYs it.
  EXPECT_EQ(ReadFile(dir_ + "/out/KOPY"), "       DISPLAY X\n       COPY INNER.\n");
  EXPECT_EQ(ReadFile(dir_ + "/out/INNER.cpy"), "       DISPLAY Z\n");
}

TEST_F(PrintCopybooks, NamesNeverLeaveTheCopybookDirectory) {
  p_.gen_copy_dir = VString((dir_ + "/out/").c_str());
  VogExpr* t = Node(STMT_LIST, {Beg("EVIL", "../../up/EVIL", 1), Display("X"), End("../../up/EVIL", 1),
                                Beg("DOTS", "..", 1), Display("Y"), End("..", 1)});
  std::string out = Print(t);
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(ReadFile(dir_ + "/out/EVIL"), "       DISPLAY X\n");
  EXPECT_FALSE(VogFileExists((dir_ + "/up/EVIL").c_str()));
  // A name that names no file: printed inline, with a message.
  EXPECT_EQ(Count("SourcePrint: copybook name '..' names no file: it is printed inline"), 1);
  EXPECT_NE(out.find("* === Enter copylib .. ===\n       DISPLAY Y\n"), std::string::npos) << out;
  EXPECT_EQ(Count("this copybook was not started"), 0);
}

TEST_F(PrintCopybooks, SameCopybookTwice) {
  p_.gen_copy_dir = VString(dir_.c_str());
  // Twice with the same text: one file, no message.
  VogExpr* same = Node(STMT_LIST, {Beg("K", "K", 1), Display("X"), End("K", 1), Beg("K", "K", 1), Display("X"),
                                   End("K", 1)});
  Print(same);
  EXPECT_EQ(rc_, 0);
  EXPECT_TRUE(Messages().empty());
  // With other text the second is not written over the first.
  VogExpr* other = Node(STMT_LIST, {Beg("K", "K", 1), Display("X"), End("K", 1), Beg("K", "K", 1), Display("Q"),
                                    End("K", 1)});
  Print(other);
  EXPECT_EQ(rc_, VOG_PRINT_COPY_CLASH);
  EXPECT_EQ(Count("was written before in this print with other text"), 1);
  EXPECT_EQ(ReadFile(dir_ + "/K"), "       DISPLAY X\n");
}

TEST_F(PrintCopybooks, NestingBeyondTheFileStackIsPrintedInline) {
  p_.gen_copy_dir = VString(dir_.c_str());
  // Eleven copybooks, one inside the other: nine get files, the two
  // innermost are printed inline in the ninth.
  VogExpr* list = Node(STMT_LIST, {});
  std::vector<std::string> names;
  for (int level = 1; level <= 11; ++level) names.push_back("C" + std::to_string(level));
  for (int level = 1; level <= 11; ++level) list->AddArg(Beg(names[level - 1].c_str(), names[level - 1].c_str(), level));
  list->AddArg(Display("DEEP"));
  for (int level = 11; level >= 1; --level) list->AddArg(End(names[level - 1].c_str(), level));
  EXPECT_EQ(Print(list), "       COPY C1.\n");
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(Count("SourcePrint: copybook 'C10' is nested deeper than 9 levels: it is printed inline"), 1);
  EXPECT_EQ(Count("SourcePrint: copybook 'C11' is inside a copybook printed inline: it is printed inline too"), 1);
  EXPECT_EQ(ReadFile(dir_ + "/C9"), "      * === Enter copylib C10 ===\n      * === Enter copylib C11 ===\n"
                                    "       DISPLAY DEEP\n      * === Exit copylib C11 ===\n"
                                    "      * === Exit copylib C10 ===\n");
  EXPECT_FALSE(VogFileExists((dir_ + "/C10").c_str()));
}

TEST_F(PrintCopybooks, MismatchedEndIsPrintedInline) {
  p_.gen_copy_dir = VString(dir_.c_str());
  VogExpr* t = Node(STMT_LIST, {Beg("K", "K", 1), Display("X"), End("OTHER", 1), End("K", 1), Display("Y")});
  EXPECT_EQ(Print(t), "       COPY K.\n       DISPLAY Y\n");
  EXPECT_EQ(Count("SourcePrint: finishing Copybook 'OTHER' of level 1: this copybook was not started. Finish command "
                  "ignored."),
            1);
  EXPECT_EQ(ReadFile(dir_ + "/K"), "       DISPLAY X\n      * === Exit copylib OTHER ===\n");
}

TEST_F(PrintCopybooks, FullDiskIsAFailure) {
  if (!VogFileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The main output.
  VogExpr* t = Node(STMT_LIST, {Display("X")});
  for (int i = 0; i < 2000; ++i) t->AddArg(Display("Y"));
  delete tree_;
  tree_ = t;
  EXPECT_EQ(p_.PrettyPrintToFile(VString("/dev/full"), tree_, &msgs_), VOG_PRINT_WRITE);
  EXPECT_GE(Count("cannot write"), 1);
  // A copybook file.
  p_.gen_copy_dir = VString("/dev");
  Print(Node(STMT_LIST, {Beg("full", "full", 1), Display("X"), End("full", 1)}));
  EXPECT_EQ(rc_, VOG_PRINT_WRITE);
  EXPECT_EQ(Count("PrettyPrint: cannot write to file '/dev/full'"), 1);
}

}  // namespace
