// What the table's text holds for its readers: memo texts come back whole,
// and text bytes beyond ASCII, written as the data file holds them, are
// reported with the code page the table declares. Tables read back by the
// independent readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

// A sequential file of the given records described by the DATA lines.
void Described(const std::string& dir, const std::string& records, int length, const std::string& settings,
               const std::string& fields) {
  ASSERT_TRUE(WriteFile(dir + "/t.dat", records));
  ASSERT_TRUE(WriteFile(dir + "/t.rdd", "RECORD R\nMAXRECORDLENGTH " + std::to_string(length) + "\n" + settings + fields));
  ASSERT_TRUE(WriteFile(dir + "/t.fdd", "FILEFORMAT SEQ\nDATAFILE \"t.dat\"\nRDDFILE \"t.rdd\"\n"));
}

std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

const char* kStandIn = "\u2591";  // 0xB0 of code page 437, as the readers give it

}  // namespace

// Mended: a memo's text of its own held the byte 0x1A as it was, and the
// readers end a memo there (dbfread gave "before" for "before<1A>after"),
// with exit code 0 and no word. The byte is written as 0xB0, as a NUL in
// text is, the run counts such memos, and every reader gets the whole text.
TEST(TabulexText, MemoTextsComeBackWhole) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("text_memo_end");
  const std::string longText = std::string(500, 'x') + "\x1a" + std::string(499, 'y');
  Described(dir,
            "0001" + Padded("before\x1a" "after", 1000) + Padded("a\x1a" "b", 20) +
                "0002" + longText + Padded("plain", 20) +
                "0003" + Padded("no end mark", 1000) + Padded("c", 20),
            1024, "",
            "DATA 5 2 ID N D @ @ @ 0 0 4 9(4)\nDATA 5 2 NOTES X @ @ @ @ 4 0 1000 X(1000)\n"
            "DATA 5 2 SHORT X @ @ @ @ 1004 0 20 X(20)\n");
  RunResult r = RunBuilt("Tabulex", dir, "t.fdd -memos=SHORT");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            RunHead(dir, "t.fdd", "t.dbf") +
            "\n3 memo texts held the byte 0x1A, at which dBASE readers end a memo: it was written as 0xB0, as a "
            "NUL byte in text is.\n"
            "  NOTES: 2 values, records 1, 2\n"
            "  SHORT: 1 value, record 1\n");
  const std::vector<std::vector<std::string>> want = {
      {"1", std::string("before") + kStandIn + "after", std::string("a") + kStandIn + "b"},
      {"2", std::string(500, 'x') + kStandIn + std::string(499, 'y'), "plain"},
      {"3", "no end mark", "c"}};
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, want);
  }
}

// Mended: text bytes above 127 of an ASCII data file (Latin-1, UTF-8, a DOS
// code page) are written unchanged into a table that declares code page 437,
// so readers that honour the mark show other letters ("Müller" as
// "Mⁿller"), and the run said nothing. The bytes and the mark stay; the run
// says once, at its end, how many values hold such bytes, in which columns
// and first records, and what code page the table declares. NUL bytes are
// no bytes above 127 (those that only pad a text are blanks), and EBCDIC
// text is translated into code page 437 itself: neither is reported.
TEST(TabulexText, TextBeyondAsciiIsReported) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("text_high_bytes");
  const std::string latin1Name = "M\xfcller";      // Müller in Latin-1
  const std::string utf8Note = "met\xc3\xa0 strada";  // metà strada in UTF-8
  Described(dir,
            "0001" + Padded(latin1Name, 10) + std::string(3, '\0') + Padded("plain", 300) +
                "0002" + Padded("plain", 10) + "abc" + Padded(utf8Note, 300) +
                "0003" + Padded("ascii", 10) + "def" + Padded("ascii", 300) +
                "0004" + Padded("Z\x81rich", 10) + "ghi" + Padded("x", 300),
            317, "",
            "DATA 5 2 ID N D @ @ @ 0 0 4 9(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n"
            "DATA 5 2 ZEROS X @ @ @ @ 14 0 3 X(3)\nDATA 5 2 NOTE X @ @ @ @ 17 0 300 X(300)\n");
  RunResult r = RunBuilt("Tabulex", dir, "t.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            RunHead(dir, "t.fdd", "t.dbf") +
                BeyondAscii(3, "  NAME: 2 values, records 1, 4\n"
                            "  NOTE: 1 value, record 2\n"));
  const std::string table = ReadFile(dir + "/t.dbf");
  ASSERT_GT(table.size(), 29u);
  EXPECT_EQ(static_cast<unsigned char>(table[29]), 0x01);  // code page 437
  EXPECT_NE(table.find(Padded(latin1Name, 10)), std::string::npos);
  // Read in the declared code page: the bytes as they were.
  const std::vector<std::vector<std::string>> want = {
      {"1", "M\u207fller", "", "plain"},
      {"2", "plain", "abc", "met\u251c\u00e1 strada"},
      {"3", "ascii", "def", "ascii"},
      {"4", "Z\u00fcrich", "ghi", "x"}};
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, want);
  }

  // EBCDIC text becomes code page 437 ('A', 'ä' of code page 037).
  Described(dir, "\xc1\x43", 2, "ALPHABET EBCDIC\n", "DATA 5 2 NAME X @ @ @ @ 0 0 2 X(2)\n");
  r = RunBuilt("Tabulex", dir, "t.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "t.fdd", "t.dbf"));
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{"A\u00e4"}}));
}

// Mended: NUL bytes in text were written as 0xB0 without a word, and a
// table of UTF-8 text that held one read with no row in dbfread told
// encoding="utf-8" (UnicodeDecodeError); a filler of LOW-VALUES became a
// memo of as many 0xB0. NUL bytes after a text's last character are the
// blanks they pad with (an empty memo for a filler of them); one among its
// characters stays 0xB0, and the run counts them per column with the first
// records, as it counts a memo's 0x1A. Told to replace what is no UTF-8,
// dbfread reads every row.
TEST(TabulexText, NulBytesAreSaidAndPaddingIsBlank) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("text_nul");
  const std::string nul(1, '\0');
  const std::string mueller = "M\xc3\xbcller";  // Müller in UTF-8
  Described(dir,
            "0001" + mueller + std::string(5, '\0') + std::string(300, '\0') + "A" + nul + "B   " +
                "0002" + Padded("met\xc3\xa0", 12) + "x" + nul + "y" + std::string(297, '\0') + Padded("C", 6) +
                "0003" + Padded(nul + "abc", 12) + Padded("", 300) + Padded("", 6),
            322, "",
            "DATA 5 2 ID N D @ @ @ 0 0 4 9(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 12 X(12)\n"
            "DATA 5 2 NOTE X @ @ @ @ 16 0 300 X(300)\nDATA 5 2 SHORT X @ @ @ @ 316 0 6 X(6)\n");
  RunResult r = RunBuilt("Tabulex", dir, "t.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "t.fdd", "t.dbf") +
                       NulStandIns(3, "  NAME: 1 value, record 3\n  NOTE: 1 value, record 2\n"
                                      "  SHORT: 1 value, record 1\n") +
                       BeyondAscii(2, "  NAME: 2 values, records 1, 2\n"));
  const std::vector<std::vector<std::string>> want = {
      {"1", "M\u251c\u255dller", "<null>", std::string("A") + kStandIn + "B"},
      {"2", "met\u251c\u00e1", std::string("x") + kStandIn + "y", "C"},
      {"3", std::string(kStandIn) + "abc", "<null>", ""}};
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, want);
  }
  RunResult u = RunCommand("cd " + Quote(dir) +
                           " && /usr/bin/python3 -c 'import dbfread; print([list(r.values()) for r in "
                           "dbfread.DBF(\"t.dbf\", encoding=\"utf-8\", char_decode_errors=\"replace\")])' 2>&1");
  EXPECT_EQ(u.exit_code, 0);
  EXPECT_EQ(u.out,
            "[[1, 'M\u00fcller', None, 'A\ufffdB'], [2, 'met\u00e0', 'x\ufffdy', 'C'], [3, '\ufffdabc', None, '']]\n");
}
