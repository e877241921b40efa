/*
 * Pins down the behaviour of the two string classes, VString and LVString, and of the helpers
 * built on them: searches, editing, formatted output, the stream that gives up its buffer,
 * escaping, EBCDIC conversion and file names. Most checks turn a result into a std::string through
 * S and compare it with a literal, so embedded NULs and lengths count too. The tests share no
 * objects, but the count of cut strings runs on through the process, so it is compared only with a
 * value read beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "lbase/lvstring.h"
#include "lbase/vstring.h"

namespace {

std::string S(const VString& v) { return std::string(v.CStr(), v.Len()); }
// "" stands in for a null Text(); that works only while a null text goes with length 0, since ""
// has no further bytes to read.
std::string S(const LVString& v) { return std::string(v.Text() ? v.Text() : "", v.Len()); }

TEST(LbaseVString, EmptyFormsAreAlike) {
  VString a, b("");
  EXPECT_EQ(a.Text(), nullptr);
  // A default string has no buffer while one built from "" has one, yet both must compare equal
  // and print as nothing.
  ASSERT_NE(b.Text(), nullptr);
  EXPECT_EQ(a.Compare(b), 0);
  EXPECT_TRUE(a.Equals(""));
  EXPECT_TRUE(b.Equals(nullptr));
  std::ostringstream os;
  os << a << b;
  EXPECT_EQ(os.str(), "");
  VString n(static_cast<const char*>(nullptr));
  EXPECT_TRUE(n.IsEmpty());
  // A single char is content even when it is NUL, so the length is 1; the cast above picks the
  // pointer constructor instead, where null means empty.
  VString z('\0');
  EXPECT_EQ(z.Len(), 1);
}

TEST(LbaseVString, CopyAssignTakeAppend) {
  VString a("abc");
  VString b(a);
  EXPECT_NE(a.Text(), b.Text());
  // Self-assignment must not release the buffer before reading from it.
  a = a;
  EXPECT_EQ(S(a), "abc");
  VString buf("x\0y", 3);
  EXPECT_EQ(buf.Len(), 3);
  VString c;
  c.Take(buf);
  EXPECT_EQ(c.Len(), 3);
  EXPECT_TRUE(buf.IsEmpty());
  VString e;
  e += VString("q");
  e += VString();
  e += VString("rs");
  EXPECT_EQ(S(e), "qrs");
  EXPECT_EQ(S(VString("ab") + VString("cd")), "abcd");
  EXPECT_EQ(S(VString() + VString("cd")), "cd");
}

TEST(LbaseVString, SubStrAndSearches) {
  VString t("abcdef");
  // A count of -1 means up to the end, and a count that is too large is clamped: from 4, asking
  // for 10 gives the 2 characters left. A start at or past the end, a negative start, or a count
  // of 0 or -2 gives an empty string.
  EXPECT_EQ(S(t.SubStr(2, -1)), "cdef");
  EXPECT_EQ(S(t.SubStr(4, 10)), "ef");
  EXPECT_TRUE(t.SubStr(6, 1).IsEmpty());
  EXPECT_TRUE(t.SubStr(9, 1).IsEmpty());
  EXPECT_TRUE(t.SubStr(-1, 2).IsEmpty());
  EXPECT_TRUE(t.SubStr(1, -2).IsEmpty());
  EXPECT_TRUE(t.SubStr(1, 0).IsEmpty());
  EXPECT_EQ(S(t.UpToChar('z')), "abcdef");
  EXPECT_EQ(S(t.UpToChar('c')), "ab");
  EXPECT_TRUE(t.StartsWith(VString()));
  EXPECT_TRUE(t.StartsWith(VString("abc")));
  EXPECT_FALSE(VString("ab").StartsWith(VString("abc")));
  EXPECT_EQ(t.Find(VString("de")), 3);
  EXPECT_EQ(t.Find(VString()), 0);
  EXPECT_EQ(t.Find(VString("abcdefg")), -1);
  EXPECT_EQ(VString("a\0b", 3).IndexOf('\0'), 1);
  // IndexOf searches the full length, but HasChar stops at the first NUL, so the 'b' at index 2 is
  // not seen. HasChar does not count the terminator as a match either.
  EXPECT_FALSE(VString("a\0b", 3).HasChar('b'));
  EXPECT_FALSE(t.HasChar('\0'));
  EXPECT_EQ(VString("abacab").CountChar('a'), 3);
  EXPECT_TRUE(VString().OnlyCharsOf("x"));
  EXPECT_TRUE(VString("0110").OnlyCharsOf("01"));
  EXPECT_FALSE(VString("012").OnlyCharsOf("01"));
  EXPECT_EQ(VString("a1b2").CountCharsOf("0123456789"), 2);
  // Names are separated by NULs and an empty name ends the list; the literal's own terminator
  // supplies it here. An empty string therefore matches nothing, even when the list starts with an
  // empty name.
  const char names[] = "ab\0cd\0";
  EXPECT_TRUE(VString("cd").IsOneOf(names));
  EXPECT_FALSE(VString().IsOneOf(names));
  EXPECT_FALSE(VString("").IsOneOf("\0ab\0"));
}

TEST(LbaseVString, Editing) {
  VString r("a.b.c");
  r.ReplaceChar('.', '/');
  EXPECT_EQ(S(r), "a/b/c");
  r.RemoveChars(VString("/"));
  EXPECT_EQ(S(r), "abc");
  r.RemoveChars(VString("abc"));
  EXPECT_TRUE(r.IsEmpty());
  // The opening delimiter decides: without it in front the text stays whole, as in "x)" and
  // "9(n)". With it, the opener goes even if no closer follows, so "(x" gives "x".
  struct { const char* in; const char* out; } strip[] = {{"(x)", "x"}, {"x)", "x)"}, {"()", ""}, {"(", ""}, {"(x", "x"}, {"9(n)", "9(n)"}};
  for (auto& c : strip) EXPECT_EQ(S(VString(c.in).StripDelims('(', ')')), c.out) << c.in;
  EXPECT_TRUE(VString(" \t\r\n ").Trim().IsEmpty());
  EXPECT_EQ(S(VString("  a b\n").Trim()), "a b");
  // Only ASCII letters change case; the byte E4 must come through untouched.
  EXPECT_EQ(S(VString("aZ9_z\xe4").UpperCase()), "AZ9_Z\xe4");
  EXPECT_EQ(S(VString("aZ9_z").LowerCase()), "az9_z");
}

TEST(LbaseVString, CompareAndCaseBlind) {
  EXPECT_LT(VString("abc").Compare(VString("abd")), 0);
  EXPECT_GT(VString("b").Compare(VString()), 0);
  EXPECT_EQ(VogStrNICmp("-INC LIB", "-inc ", 5), 0);
  EXPECT_GT(VogStrNICmp("-INX", "-inc ", 5), 0);
  // Running out of text before the 5 characters are compared makes the shorter string the lesser
  // one.
  EXPECT_LT(VogStrNICmp("-in", "-inc ", 5), 0);
  EXPECT_EQ(VogStrCaseCmp("Hello", "hELLO"), 0);
  EXPECT_LT(VogStrCaseCmp("abc", "ABCD"), 0);
  EXPECT_EQ(VogCharCaseCmp('q', 'Q'), 0);
}

TEST(LbaseVString, PrintfSizesTheOutput) {
  EXPECT_EQ(S(VStringPrintf("%s-%d", "x", 42)), "x-42");
  std::string big(20000, 'y');
  VString v = VStringPrintf("<%s>", big.c_str());
  EXPECT_EQ(v.Len(), 20002);
  EXPECT_EQ(v[20001], '>');
  // Beyond the 16-bit length: cut at the limit and counted, never wrapped.
  unsigned long before = VStringCutCount();
  std::string huge(70000, 'z');
  VString w = VStringPrintf("%s", huge.c_str());
  EXPECT_EQ(w.Len(), VSTRING_MAX_LEN);
  EXPECT_EQ(VStringCutCount(), before + 1);
  VString a(huge.c_str());
  EXPECT_EQ(a.Len(), VSTRING_MAX_LEN);
  VString b(std::string(65000, 'b').c_str());
  // 65000 + 1000 passes the limit, so all the b's stay and only the first c's fit; the last index
  // kept holds a 'c'.
  b += VString(std::string(1000, 'c').c_str());
  EXPECT_EQ(b.Len(), VSTRING_MAX_LEN);
  EXPECT_EQ(b[65534], 'c');
  // Three cuts so far: the formatted text, the constructor and the append. The 65000 and 1000
  // character pieces fit and add nothing.
  EXPECT_EQ(VStringCutCount(), before + 3);
  FastOstrstream os;
  os << huge;
  VString taken(os);
  EXPECT_EQ(taken.Len(), VSTRING_MAX_LEN);
  EXPECT_EQ(taken[VSTRING_MAX_LEN - 1], 'z');
  EXPECT_EQ(VStringCutCount(), before + 4);
}

TEST(LbaseVString, FastOstrstreamHandsItsBufferOver) {
  FastOstrstream os;
  VString none(os);
  EXPECT_TRUE(none.IsEmpty());
  for (int i = 0; i < 1000; ++i) os << i % 10;
  os << "end";
  // The address has to be read before the handover, because constructing v empties the stream.
  const char* data = os.Data();
  VString v(os);
  EXPECT_EQ(v.Len(), 1003);
  EXPECT_EQ(v.Text(), data);  // taken over, not copied
  EXPECT_EQ(S(v.SubStr(1000, -1)), "end");
  // After the handover the stream can be written again and starts from nothing.
  os << "again";
  EXPECT_EQ(S(VString(os)), "again");
  FastOstrstream nul;
  // Unlike the constructor with a length, taking over a stream ends the VString at the first NUL
  // written.
  nul << "ab" << '\0' << "cd";
  EXPECT_EQ(S(VString(nul)), "ab");
  FastOstrstream big;
  big << std::string(70000, 'q');
  LVString lv(big);
  EXPECT_EQ(lv.Len(), 70000);
}

TEST(LbaseVString, EscapeStr) {
  EXPECT_EQ(S(VogEscapeStr("a\tb\n\\")), "a\\tb\\n\\");
  // The hex form is two wide and padded with a blank, not a zero. Bytes from 80 up must be read as
  // unsigned, so E9 gives two digits and no sign extension.
  EXPECT_EQ(S(VogEscapeStr("\x01")), "\\0x 1");
  EXPECT_EQ(S(VogEscapeStr("\x1f\xe9")), "\\0x1f\\0xe9");
  EXPECT_TRUE(VogEscapeStr(nullptr).IsEmpty());
}

TEST(LbaseVString, EbcdicTablesAreInverse) {
  // 256 inputs with no repeated output make the table a permutation, which is what lets the other
  // table undo it for each byte.
  bool seen[256] = {};
  for (int b = 0; b < 256; ++b) {
    unsigned char a = static_cast<unsigned char>(VogEbcdicToAsciiTable[b]);
    EXPECT_FALSE(seen[a]) << b;
    seen[a] = true;
    EXPECT_EQ(static_cast<unsigned char>(VogAsciiToEbcdicTable[a]), b);
  }
  char all[256];
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  VString v(all, 256), e, back;
  v.AsciiToEbcdic(e);
  e.EbcdicToAscii(back);
  EXPECT_EQ(back.Len(), 256);
  EXPECT_EQ(std::memcmp(back.Text(), all, 256), 0);
  // A round trip would pass with any pair of inverse tables; these characters fix the actual
  // codes, brackets, caret and bar included.
  VString letters("Aa[]^|"), eb;
  letters.AsciiToEbcdic(eb);
  EXPECT_EQ(S(eb), "\xC1\x81\xAD\xBD\x5F\x6A");
}

TEST(LbaseVString, FileNames) {
  struct Case { const char* fn; const char* a; const char* b; const char* want; };
  // An extension starts at the last dot after the last slash or backslash, so dots in folder names
  // don't count. Only "ext" uses b. A file directly under the root has an empty directory, the
  // same as a bare name.
  const Case cases[] = {
      {"ext", "dir.old/prog", ".cbl", "dir.old/prog.cbl"},
      {"ext", "a.b.c", ".x", "a.b.x"},
      {"ext", "a\\b.c\\d", ".e", "a\\b.c\\d.e"},
      {"getext", "x/y.z.cbl", nullptr, ".cbl"},
      {"getext", "x.d/y", nullptr, ""},
      {"base0", "/x/y.z.cbl", nullptr, "y.z"},
      {"base1", "/x/y.z.cbl", nullptr, "y.z.cbl"},
      {"base0", ".profile", nullptr, ""},
      {"base0", "c:\\dir\\f.txt", nullptr, "f"},
      {"dir", "prog.cbl", nullptr, ""},
      {"dir", "/prog.cbl", nullptr, ""},
      {"dir", "a/b/", nullptr, "a/b"},
      {"dir", "a\\b\\c", nullptr, "a\\b"},
      {"norm", "a\\b\\..\\c", nullptr, "a\\c"},
      {"norm", "a/b/../c", nullptr, "a/c"},
      {"norm", "a/b/../../c", nullptr, "c"},
      {"norm", "out/x/../a.rdd", nullptr, "out/a.rdd"},
      {"norm", "../c", nullptr, "../c"},
      {"norm", "a/./b", nullptr, "a/./b"},
      // An absolute path stays absolute; unresolvable steps stay.
      {"norm", "/../x", nullptr, "/x"},
      {"norm", "/a/../../x", nullptr, "/x"},
      {"norm", "\\..\\x", nullptr, "\\x"},
      {"norm", "c:/../x", nullptr, "c:/x"},
      {"norm", "../../c", nullptr, "../../c"},
      {"norm", "a/../../c", nullptr, "../c"},
  };
  for (const Case& c : cases) {
    VString got;
    std::string fn = c.fn;
    if (fn == "ext") got = VogChangeFileExt(VString(c.a), VString(c.b));
    else if (fn == "getext") got = VogFileExt(VString(c.a));
    else if (fn == "base0") got = VogFileBaseName(VString(c.a), 0);
    else if (fn == "base1") got = VogFileBaseName(VString(c.a), 1);
    else if (fn == "dir") got = VogFileDir(VString(c.a));
    else got = VogNormalizePath(VString(c.a));
    EXPECT_EQ(S(got), c.want) << fn << " " << c.a;
  }
}

TEST(LbaseLVString, ByteAppends) {
  LVString a;
  // A last argument of 1 drops one trailing NUL from the target before appending, while 0 keeps
  // it. AppendStrZ also counts the NUL it adds: "ab" takes 3 bytes, then joining "cd" gives 3 - 1
  // + 3 = 5, and keeping the NUL gives 6.
  EXPECT_EQ(a.AppendBuf("xyz", 3, 0), 0);
  EXPECT_EQ(a.Len(), 3);
  LVString z;
  EXPECT_EQ(z.AppendStrZ(VString("ab"), 0), 0);
  EXPECT_EQ(z.Len(), 3);
  LVString joined(z), apart(z);
  EXPECT_EQ(joined.AppendStrZ(VString("cd"), 1), 0);
  EXPECT_EQ(S(joined), std::string("abcd\0", 5));
  EXPECT_EQ(apart.AppendStrZ(VString("cd"), 0), 0);
  EXPECT_EQ(S(apart), std::string("ab\0cd\0", 6));
  LVString nodrop("ab");
  // With no trailing NUL there is nothing to drop, so the 'b' must survive.
  EXPECT_EQ(nodrop.AppendBuf("c", 1, 1), 0);
  EXPECT_EQ(S(nodrop), "abc");
  LVString e;
  EXPECT_EQ(e.AppendBuf(LVString(), 1), 0);
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_EQ(e.AppendStrZ(VString(), 0), 0);
  EXPECT_EQ(e.Len(), 1);
  LVString self("ab");
  // Source and target are the same buffer, so growing it must not lose the bytes still to be
  // copied.
  EXPECT_EQ(self.AppendBuf(self, 0), 0);
  EXPECT_EQ(S(self), "abab");
}

TEST(LbaseLVString, StringOperationsAndPrintf) {
  LVString v(VString("Hello World"));
  EXPECT_EQ(S(v.SubStr(6, -1)), "World");
  EXPECT_EQ(v.Find(LVString("o W")), 4);
  EXPECT_EQ(S(v.UpperCase()), "HELLO WORLD");
  EXPECT_TRUE(v.StartsWith(LVString("Hell")));
  EXPECT_EQ(S(LVString("  x ").Trim()), "x");
  EXPECT_EQ(S(LVString("[x]").StripDelims('[', ']')), "x");
  LVString t;
  t.Take(v);
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(t.Len(), 11);
  t += LVString("!");
  EXPECT_TRUE(t.Equals("Hello World!"));
  std::string big(39999, 'k');
  EXPECT_EQ(LVStringPrintf("%s", big.c_str()).Len(), 39999);
  // 100001 is beyond what a VString holds, so the long form must size its output without that
  // limit.
  std::string bigger(100000, 'k');
  EXPECT_EQ(LVStringPrintf("%s!", bigger.c_str()).Len(), 100001);
}

}  // namespace
