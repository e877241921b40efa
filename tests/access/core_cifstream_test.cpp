// The descriptor-file stream: loading, comment lines, positions, tokens.
#include "access/cifstream.h"
#include "core_helpers.h"

using coretest::TempDir;

namespace {

// A token copied out of the stream, with its line and column counted from 1.
struct Tok {
  std::string text;
  int line;
  int column;
};

std::vector<Tok> Tokens(cifstream& s) {
  std::vector<Tok> out;
  AcLexem t;
  while (s.GetToken(t) == 0) out.push_back({std::string(t.text.CStr(), t.text.Len()), t.line, t.column});
  return out;
}

std::vector<Tok> TokensOf(const TempDir& d, const std::string& content) {
  cifstream s;
  s.Load(VString(d.Write("t.rdd", content).c_str()));
  return Tokens(s);
}

TEST(CoreCifstream, LoadKeepsLinesAndOneNul) {
  TempDir d;
  cifstream s;
  s.Load(VString(d.Write("a.rdd", "ab\r\ncd").c_str()));
  ASSERT_EQ(s.text.Len(), 8);
  // The six bytes of the file are kept, CR included, then a newline and one NUL are added: 8 in
  // all.
  EXPECT_EQ(std::string(s.text.Text(), 8), std::string("ab\r\ncd\n\0", 8));
  s.Load(VString(d.Write("b.rdd", "x\n").c_str()));
  // The newline is added even when the file already ends in one.
  EXPECT_EQ(std::string(s.text.Text(), s.text.Len()), std::string("x\n\n\0", 4));
  EXPECT_EQ(s.line, 1);
  s.Load(VString(d.Write("e.rdd", "").c_str()));
  EXPECT_EQ(s.text.Len(), 2);
  AcLexem t;
  EXPECT_EQ(s.GetToken(t), DR_OTHER);
  EXPECT_TRUE(t.text.IsEmpty());
  // A failed load must also drop the text of the load before it.
  s.Load(VString(d.File("missing.rdd").c_str()));
  EXPECT_TRUE(s.text.IsEmpty());
  EXPECT_TRUE(s.fail());
}

TEST(CoreCifstream, CommentsBlanksAndCase) {
  TempDir d;
  auto t = TokensOf(d, "* comment\n  *X abc\n// two slashes\n# hash\n\n'abc' \"a b\"\n");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "*X");
  EXPECT_EQ(t[0].line, 2);
  EXPECT_EQ(t[0].column, 3);
  EXPECT_EQ(t[1].text, "ABC");
  EXPECT_EQ(t[2].text, "abc");
  EXPECT_EQ(t[2].line, 6);
  EXPECT_EQ(t[3].text, "a b");
  EXPECT_TRUE(TokensOf(d, "* only\n// comments\n").empty());
}

TEST(CoreCifstream, QuotesAndColumns) {
  TempDir d;
  auto t = TokensOf(d, "\"abc\nnext\n'' x\n");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "abc ");
  EXPECT_EQ(t[1].text, "NEXT");
  EXPECT_EQ(t[1].line, 2);
  EXPECT_EQ(t[2].text, "");
  EXPECT_EQ(t[3].text, "X");

  // A tab moves to the next multiple of 8: from column 1 to 8, and from column 9, after eight
  // blanks, to 16.
  auto tabs = TokensOf(d, "\tA\n        \tB\n");
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].column, 8);
  EXPECT_EQ(tabs[1].column, 16);

  auto crlf = TokensOf(d, "A\r\nB\rC\r\nD\n");
  ASSERT_EQ(crlf.size(), 4u);
  EXPECT_EQ(crlf[1].line, 2);
  EXPECT_EQ(crlf[2].text, "C");
  EXPECT_EQ(crlf[2].line, 2);
  EXPECT_EQ(crlf[3].line, 3);
}

TEST(CoreCifstream, PushBackAndReload) {
  TempDir d;
  cifstream s;
  s.Load(VString(d.Write("a.rdd", "one two\n").c_str()));
  AcLexem a, b;
  ASSERT_EQ(s.GetToken(a), 0);
  // The token comes back once with its old position, and reading then goes on with the next word.
  s.PushBack(a);
  ASSERT_EQ(s.GetToken(b), 0);
  EXPECT_STREQ(b.text.CStr(), "ONE");
  EXPECT_EQ(b.column, a.column);
  ASSERT_EQ(s.GetToken(b), 0);
  EXPECT_STREQ(b.text.CStr(), "TWO");
  s.Load(VString(d.Write("b.rdd", "\n\nthree\n").c_str()));
  ASSERT_EQ(s.GetToken(b), 0);
  EXPECT_STREQ(b.text.CStr(), "THREE");
  EXPECT_EQ(b.line, 3);
  s.Reload();
  ASSERT_EQ(s.GetToken(b), 0);
  EXPECT_EQ(b.line, 3);
}

TEST(CoreCifstream, OverlongLineIsRefused) {
  TempDir d;
  cifstream s;
  // The longest line allowed; the newline is not counted in the 16382.
  s.Load(VString(d.Write("ok.rdd", std::string(16382, 'A') + "\n").c_str()));
  AcLexem t;
  ASSERT_EQ(s.GetToken(t), 0);
  EXPECT_EQ(t.text.Len(), 16382);
  s.Load(VString(d.Write("long.rdd", "DATA\n" + std::string(17000, 'A') + "\n").c_str()));
  EXPECT_TRUE(s.text.IsEmpty());
  EXPECT_STREQ(s.loadError.CStr(), "Line 2 is longer than 16382 characters.");
}

TEST(CoreCifstream, ParseErrorText) {
  VString out;
  DrFormatParseError(VString("a.rdd"), 3, 7, VString("Bad"), out);
  EXPECT_STREQ(out.CStr(), "Error while parsing file 'a.rdd' at 3:7\nBad");
}

}  // namespace
