// SourcePrint mode on small parsed programs: unchanged text comes back as it
// was read (spacing, comments, columns 1-6 and 73-80), a changed node is
// generated in place, comments without positions follow gen-print-comments,
// and a token that points past the end of its file is an error, not silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "parse_fixture.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/tree/leaves.h"

namespace {

const char* kProgram =
    "000100 IDENTIFICATION DIVISION.                                         SEQ00001\n"
    "000200 PROGRAM-ID. P.                                                   SEQ00002\n"
    "000300 DATA DIVISION.                                                   SEQ00003\n"
    "000400 WORKING-STORAGE SECTION.                                         SEQ00004\n"
    "000500 01 B PIC X.                                                      SEQ00005\n"
    "000600*A COMMENT LINE                                                   SEQ00006\n"
    "000700 PROCEDURE DIVISION.                                              SEQ00007\n"
    "000800     MOVE   \"X\"   TO B.                                           SEQ00008\n"
    "000900     STOP RUN.                                                    SEQ00009\n";

class PrintSrcReuse : public ParseFixture {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "print_src_reuse_" + std::to_string(getpid()) + ".cbl";
    std::ofstream(path_, std::ios::binary) << kProgram;
    ASSERT_EQ(ParsePath(path_, VOG_DIAL_ANSI85), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
    printer_.gen_src = 1;
  }
  void TearDown() override {
    unlink(path_.c_str());
    ParseFixture::TearDown();
  }
  std::string Print() {
    print_msgs_.Clear();
    VString text;
    rc_ = printer_.PrettyPrintToString(text, tree_, &print_msgs_);
    return std::string(text.CStr(), static_cast<size_t>(text.Len()));
  }
  std::string PrintMessages() const {
    std::string s;
    for (VogTokenCell* c = print_msgs_.first; c; c = c->next) s += std::string(c->token->text.CStr()) + "\n";
    return s;
  }
  VogExpr* Literal() {
    std::vector<VogExpr*> v = All(STR_CONST);
    return v.empty() ? nullptr : v[0];
  }
  // The program text with line `line` (from 1) replaced.
  static std::string With(int line, const std::string& text) {
    std::string s = kProgram;
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = s.find('\n', at) + 1;
    return s.substr(0, at) + text + "\n" + s.substr(s.find('\n', at) + 1);
  }

  std::string path_;
  VogPrettyPrinterImpl printer_;
  VogTokenList print_msgs_;
  int rc_ = -1;
};

TEST_F(PrintSrcReuse, UnchangedProgramComesBackAsItWasRead) {
  EXPECT_EQ(Print(), kProgram);
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

TEST_F(PrintSrcReuse, AChangedLeafIsGeneratedBetweenCopiedText) {
  VogExpr* lit = Literal();
  ASSERT_NE(lit, nullptr);
  VString err;
  ASSERT_EQ(lit->SetImage(VString("\"YZ\""), err), 0) << err;
  lit->from_src = 0;
  lit->tail.Clear();
  // The blanks after it are copied from where the shorter literal ended:
  // one of them is dropped to make room.
  EXPECT_EQ(Print(), With(8, "000800     MOVE   \"YZ\"  TO B.                                           SEQ00008"));
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

TEST_F(PrintSrcReuse, CommentsWithoutPositionsFollowTheSwitch) {
  std::vector<VogExpr*> moves = All(STMT_MOVE);
  ASSERT_EQ(moves.size(), 1u);
  VogToken* c = new VogToken(CM_COMMENT, VString("*ADDED"));
  moves[0]->ArgSlots(MOVE_SOURCE)->tokens.Prepend(&c);
  std::string printed = Print();
  EXPECT_NE(printed.find("\n      *ADDED\n"), std::string::npos) << printed;
  printer_.gen_print_comments = 0;
  EXPECT_EQ(Print(), kProgram);  // the source's own comment line stays
}

TEST_F(PrintSrcReuse, LineIdentificationOff) {
  // The first statement is copied at column 0 of the output: with the switch
  // on, columns 1-6 of its line come first, with it off, blanks. (Later
  // lines are reached through copied line breaks, which carry their own.)
  EXPECT_EQ(Print().substr(0, 31), "000100 IDENTIFICATION DIVISION.");
  printer_.gen_line_id_comments = 0;
  EXPECT_EQ(Print().substr(0, 31), "       IDENTIFICATION DIVISION.");
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

TEST_F(PrintSrcReuse, TokenPastTheEndOfItsFile) {
  VogExpr* lit = Literal();
  ASSERT_NE(lit, nullptr);
  ASSERT_NE(lit->tail.first, nullptr);
  VogTxtPosn& end = lit->tail.first->token->range.end;
  const VogTxtPosn real = end;
  end = VogTxtPosn(40, real.file_ix, 3);
  Print();
  EXPECT_EQ(rc_, VOG_PRINT_SRC_TEXT);
  EXPECT_NE(PrintMessages().find("SrcPrintText: EOF where text is expected"), std::string::npos) << PrintMessages();
  // The pass context is clean again: the next print works.
  end = real;
  EXPECT_EQ(Print(), kProgram);
}

}  // namespace
