// The source file reader: positions of the characters it delivers, moving
// backwards (rewind) and between files, reading whole lines, and its errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "vog/printer/src_file.h"
#include "vog/tokens/posn.h"

namespace {

// A file under the test's temporary folder, registered as a source file.
struct SrcText {
  std::string path;
  int ix = 0;
  SrcText(const std::string& name, const std::string& text) {
    path = ::testing::TempDir() + "print_src_file_" + std::to_string(getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary) << text;
    ix = VogRegisterSrcFile(VString(path.c_str()));
  }
  ~SrcText() { unlink(path.c_str()); }
};

// A character the reader delivers and its position after it.
struct Delivered {
  int ch;
  int line, col;
};

void ExpectDelivers(VogSrcFile& f, std::initializer_list<Delivered> want) {
  for (const Delivered& w : want) {
    EXPECT_EQ(f.Getc(), w.ch);
    EXPECT_EQ(f.line, w.line);
    EXPECT_EQ(f.column, w.col);
  }
}

TEST(PrintSrcFile, CharactersAndTheirPositions) {
  SrcText src("chars", "XY\tZ\r\nW");
  VogSrcFile f;
  VString err;
  ASSERT_EQ(f.SetPosn(VogTxtPosn(1, src.ix, 0), err), 0) << err;
  ExpectDelivers(f, {{'X', 1, 1}, {'Y', 1, 2}, {'\t', 1, 8}, {'Z', 1, 9}, {'\n', 2, 0}, {'W', 2, 1}, {-1, 2, 1}});
  EXPECT_EQ(f.file_ix, src.ix);
}

TEST(PrintSrcFile, CarriageReturnsInsideALineAreCharacters) {
  // As the lexer counts them: only those that end a line are dropped.
  SrcText src("returns", "\rA\r\rB\r\r\nC\r");
  VogSrcFile f;
  VString err;
  ASSERT_EQ(f.SetPosn(VogTxtPosn(1, src.ix, 0), err), 0) << err;
  ExpectDelivers(f, {{'\r', 1, 1}, {'A', 1, 2}, {'\r', 1, 3}, {'\r', 1, 4}, {'B', 1, 5}, {'\n', 2, 0}, {'C', 2, 1},
                     {-1, 2, 1}});
  // Positioned within a line, after a rewind.
  ASSERT_EQ(f.SetPosn(VogTxtPosn(1, src.ix, 3), err), 0) << err;
  EXPECT_EQ(f.Getc(), '\r');
  EXPECT_EQ(f.Getc(), 'B');
}

TEST(PrintSrcFile, MoreLinesThanPositionsNumber) {
  // Past line 65,535 positions name earlier lines again: such a file is
  // refused whole, at its first opening.
  for (int lines : {65535, 65536}) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "*\n";
    SrcText src("lines" + std::to_string(lines), text);
    VogSrcFile f;
    VString err;
    if (lines == 65535) {
      EXPECT_EQ(f.SetPosn(VogTxtPosn(65535, src.ix, 0), err), 0) << err;
      EXPECT_EQ(f.Getc(), '*');
    } else {
      EXPECT_EQ(f.SetPosn(VogTxtPosn(1, src.ix, 0), err), VOG_SRC_FILE_FAILED);
      EXPECT_EQ(std::string(err.CStr()),
                "SrcPrintText: '" + src.path + "' has more than 65535 lines: its source positions are ambiguous");
    }
  }
}

TEST(PrintSrcFile, TabStops) {
  SrcText src("tabs", "\t.\tabcdefg\t\n");
  VogSrcFile f;
  VString err;
  ASSERT_EQ(f.SetPosn(VogTxtPosn(1, src.ix, 0), err), 0);
  int cols[] = {8, 9, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  for (int c : cols) {
    f.Getc();
    EXPECT_EQ(f.column, c);
  }
}

TEST(PrintSrcFile, BackwardsRewindsAndAnotherFileIsOpened) {
  SrcText a("a", "line1\nline2 abcd\nline3\n");
  SrcText b("b", "other\n");
  VogSrcFile f;
  VString err;
  ASSERT_EQ(f.SetPosn(VogTxtPosn(3, a.ix, 0), err), 0);
  EXPECT_EQ(f.Getc(), 'l');
  ASSERT_EQ(f.SetPosn(VogTxtPosn(2, a.ix, 4), err), 0);
  EXPECT_EQ(f.Getc(), '2');
  ASSERT_EQ(f.SetPosn(VogTxtPosn(1, b.ix, 1), err), 0);
  EXPECT_EQ(f.file_ix, b.ix);
  EXPECT_EQ(f.Getc(), 't');
  // And back to the first file, which is opened again.
  ASSERT_EQ(f.SetPosn(VogTxtPosn(2, a.ix, 6), err), 0);
  EXPECT_EQ(f.file_ix, a.ix);
  EXPECT_EQ(f.Getc(), 'a');
}

TEST(PrintSrcFile, Errors) {
  SrcText a("short", "one\ntwo\n");
  VogSrcFile f;
  VString err;
  EXPECT_EQ(f.SetPosn(VogTxtPosn(9, a.ix, 0), err), VOG_SRC_FILE_FAILED);
  EXPECT_EQ(std::string(err.CStr()), "EOF encountered while reading source file: " + a.path + ":3:1");
  // A failure leaves the reader usable.
  err = VString();
  ASSERT_EQ(f.SetPosn(VogTxtPosn(2, a.ix, 0), err), 0);
  EXPECT_EQ(f.Getc(), 't');

  std::string gone = ::testing::TempDir() + "print_src_file_no_such_file.cbl";
  int ix = VogRegisterSrcFile(VString(gone.c_str()));
  VogSrcFile g;
  EXPECT_EQ(g.SetPosn(VogTxtPosn(1, ix, 0), err), VOG_SRC_FILE_FAILED);
  EXPECT_EQ(std::string(err.CStr()), "SrcPrintText: cannot open file '" + gone + "'");
}

TEST(PrintSrcFile, ReadLine) {
  std::string longline(100, 'a');
  longline[79] = 'b';
  SrcText a("lines", "first\r\n" + longline + "\nx\x1ay\n");
  VogSrcFile f;
  VString text, err;
  struct {
    int line;
    std::string want;
  } cases[] = {{2, longline.substr(0, 80)}, {1, "first"}, {3, "xy"}};
  for (auto& c : cases) {
    VogTxtPosn p(c.line, a.ix, 7);
    ASSERT_EQ(f.ReadLine(p, text, err), 0) << err;
    EXPECT_EQ(p.col, 0);
    EXPECT_EQ(std::string(text.CStr()), c.want) << "line " << c.line;
  }
}

}  // namespace
