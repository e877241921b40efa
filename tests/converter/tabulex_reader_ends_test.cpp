// How Tabulex meets the ends and limits of a data file, whatever reader
// kind reads it: a file that ends inside a record, a record length no file
// holds, FIFOs where files are expected, a key the layout tiles in very many
// ways, and ACUCOBOL line-sequential files. Real files come from GnuCOBOL
// where the kind allows, the others from the readers' byte layouts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "tests/access/acu_fixture.h"
#include "tests/access/mf_fixture.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }
std::string Layscan() { return std::string(ORDOMAT_BINARY_DIR) + "/Layscan"; }

// A run that would block ends after a while with exit code 124.
RunResult RunTabulex(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && timeout 60 " + Quote(Tabulex()) + " " + args + " 2>&1");
}

std::string TestData(const std::string& name) { return std::string(ORDOMAT_TEST_DATA) + "/" + name; }

std::string Fdd(const std::string& format, const std::string& data, const std::string& organization,
                const std::string& rdd) {
  return "FILEFORMAT " + format + "\nDATAFILE \"" + data + "\"\nORGANIZATION " + organization + "\nRDDFILE \"" +
         rdd + "\"\n";
}

// The name Tabulex gives the table of name.fdd: name.dbf in lower case.
std::string TableName(const std::string& name) {
  std::string table = name;
  for (char& c : table) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return table + ".dbf";
}

// Tests on the files that GnuCOBOL writes from tabgen.cbl, in a scratch
// folder of the test's own: fixed.dat (30 records of 366 bytes) and
// lines.dat (30 lines).
class TabulexReaderEndsGnuCobol : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
    dir = ScratchDir(std::string("ends_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o tabgen " +
                             Quote(TestData("converter/tabgen.cbl")) + " 2>&1 && ./tabgen > values.txt 2>&1");
    ASSERT_EQ(c.exit_code, 0) << c.out;
  }
  std::string dir;
};

// The table through the independent reader; fails the test when it cannot be read.
std::vector<std::vector<std::string>> Rows(const std::string& dbf) {
  OracleTable t = ReadWithPython("dbfread", dbf);
  EXPECT_TRUE(t.ok) << t.raw;
  return t.records;
}

// 20-byte records ID X(4), NAME X(10), CITY X(6).
std::vector<std::string> Records(int n) {
  const char* cities[] = {"OSLO  ", "ROME  ", "BERN  "};
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) {
    std::string name = "PERSON" + std::to_string(i);
    name.resize(10, ' ');
    r.push_back(std::to_string(1000 + (i * 7) % n) + name + cities[i % 3]);
  }
  return r;
}

const char* kPersonRdd =
    "RECORD PERSON\nMAXRECORDLENGTH 20\n"
    "DATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n"
    "DATA 5 2 CITY X @ @ @ @ 14 0 6 X(6)\n";

// Mended: a short last record was converted with a warning by one kind,
// refused by others and dropped silently by the rest. Every kind now
// converts every whole record, reports the partial one with its offset and
// size in the same words, and ends with exit code 1.
TEST_F(TabulexReaderEndsGnuCobol, ShortLastRecordOfEveryKind) {
  const std::string rdd = TestData("converter/tabgen_fixed.rdd");
  // The whole file, through the sequential reader, is what every kind must give.
  WriteFile(dir + "/whole.fdd", Fdd("SEQ", "fixed.dat", "SEQUENTIAL", rdd));
  RunResult r = RunTabulex(dir, "whole.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<std::vector<std::string>> whole = Rows(dir + "/whole.dbf");
  ASSERT_EQ(whole.size(), 30u);
  const std::vector<std::vector<std::string>> kept(whole.begin(), whole.end() - 1);

  std::string bytes = ReadFile(dir + "/fixed.dat");
  ASSERT_EQ(bytes.size(), 30u * 366);
  bytes.resize(bytes.size() - 100);
  WriteFile(dir + "/cut.dat", bytes);
  for (const char* kind : {"SEQ", "MF", "MFSCO", "MF8", "RM", "FSC", "ACU", "VIS"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("cut") + kind;
    WriteFile(dir + "/" + name + ".fdd", Fdd(kind, "cut.dat", "SEQUENTIAL", rdd));
    r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    const std::string table = TableName(name);
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", table) +
                         "\nError while copying: Error while reading: the data file ends inside a record: the last "
                         "266 bytes, from offset 10614, are no whole record of 366 bytes.\nThe file's 10880 bytes are "
                         "no whole number of records of 366 bytes; records of 272, 320, 340 or 544 bytes would divide "
                         "them. A record length other than the program's often comes of the sizes of binary items: "
                         "check the storage mode the descriptor was written with (Layscan -lo-stor-mode).\nThe table '" +
                         table + "' keeps the 29 records converted before the error.\n");
    EXPECT_EQ(Rows(dir + "/" + table), kept);
  }
}

// Indexed layouts: the record cut by the file's end is reported the same
// way, after every whole record before it.
TEST(TabulexReaderEnds, IndexedFileEndingInsideARecord) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("ends_indexed");
  WriteFile(dir + "/p.rdd", kPersonRdd);
  const std::vector<std::string> recs = Records(17);
  mffix::Fixture mf;
  mf.records = recs;
  mf.keys.push_back({{{0, 4}}, false});
  acufix::Fixture acu;
  acu.records = recs;
  acu.keys = mf.keys;
  const struct {
    const char* name;
    const char* format;
    size_t cut;  // bytes taken off the end
  } files[] = {{"mf", "MF", 8}, {"mf8", "MF8", 8}, {"acu", "ACU", 7}, {"vis", "VIS", 5}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string data = dir + "/" + f.name + ".dat";
    const std::string name = f.name;
    bool written = false;
    if (name == "mf") written = mffix::WriteIdx34(mf, data, dir + "/mf.idx");
    if (name == "mf8") written = mffix::WriteMf8(mf, data);
    if (name == "acu") written = acufix::WriteIndexed(acu, data, dir + "/acu.vix");
    if (name == "vis") written = WriteFile(data, acufix::VisIndexed(recs, 20, ""));
    ASSERT_TRUE(written);
    std::string bytes = ReadFile(data);
    bytes.resize(bytes.size() - f.cut);
    WriteFile(data, bytes);
    WriteFile(dir + "/" + name + ".fdd", Fdd(f.format, name + ".dat", "INDEXED", "p.rdd"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("\nError while copying: Error while reading: the data file ends inside a record: the last "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("The table '" + name + ".dbf' keeps the 16 records converted before the error.\n"),
              std::string::npos)
        << r.out;
    const std::vector<std::vector<std::string>> rows = Rows(dir + "/" + name + ".dbf");
    ASSERT_EQ(rows.size(), 16u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], recs[i].substr(0, 4)) << i;
  }
}

// Mended: an IDXFORMAT8 file cut short was refused at open when the cut
// took index nodes with it (nodes that the file's index grew after its
// records), while other formats convert such a file up to its last whole
// record. Its records are read in file order now: every whole record is
// kept, the cut is reported, exit code 1, whether the cut falls inside a
// node, inside a record, or between the records and the nodes.
TEST(TabulexReaderEnds, Mf8FileCutBeforeItsIndexNodes) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("ends_mf8_nodes");
  WriteFile(dir + "/p.rdd", kPersonRdd);
  mffix::Fixture mf;
  mf.records = Records(17);
  mf.keys.push_back({{{0, 4}}, false});
  ASSERT_TRUE(mffix::WriteMf8(mf, dir + "/whole.dat", 4, false, true));
  const std::string whole = ReadFile(dir + "/whole.dat");
  // Header and key block (2048 bytes), 17 records of 24 bytes, then the nodes.
  const size_t recordsEnd = 2048 + 17 * 24;
  ASSERT_GT(whole.size(), recordsEnd + 1024);
  const struct {
    const char* name;
    size_t size;
    size_t kept;
    const char* message;
  } cuts[] = {
      {"node", whole.size() - 8, 17, "Error while reading: the data file ends inside a record: the last 1016 bytes"},
      {"record", 2048 + 10 * 24 + 5, 10,
       "Error while reading: the data file ends inside a record: the last 5 bytes, from offset 2288, are no whole "
       "record of 22 bytes."},
      {"between", recordsEnd, 17,
       "Error while reading: the data file was cut short: it ends at offset 2456, before the index node at offset "},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("cut_") + c.name;
    WriteFile(dir + "/" + name + ".dat", whole.substr(0, c.size));
    WriteFile(dir + "/" + name + ".fdd", Fdd("MF8", name + ".dat", "INDEXED", "p.rdd"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("\nError while copying: " + std::string(c.message)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The table '" + name + ".dbf' keeps the " + std::to_string(c.kept) +
                         " records converted before the error.\n"),
              std::string::npos)
        << r.out;
    const std::vector<std::vector<std::string>> rows = Rows(dir + "/" + name + ".dbf");
    ASSERT_EQ(rows.size(), c.kept);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], mf.records[i].substr(0, 4)) << i;
  }
}

// Mended: a record length that no file holds made the readers allocate it
// (2 GB for a 40-byte file, seconds of work) and some answered 0 with an
// empty table. Fixed-length files now refuse it at once; line-sequential
// records are as long as the file or the fields can use.
TEST(TabulexReaderEnds, HugeRecordLengths) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("ends_huge");
  WriteFile(dir + "/f.dat", std::string("0001PERSON0001OSLO  0002PERSON0002ROME  "));
  WriteFile(dir + "/l.dat", std::string("0001PERSON0001OSLO\n0002PERSON0002ROME\n"));
  WriteFile(dir + "/huge.rdd",
            "MAXRECORDLENGTH 2147483647\nDATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n");
  WriteFile(dir + "/hugeline.rdd",
            "MAXRECORDLENGTH 2147483645\nDATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n");
  // Without the sanitizers, a run may not take more memory than a few
  // records of a sane length would.
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 800000 && ";
#endif
  auto run = [&](const std::string& fdd) {
    const auto start = std::chrono::steady_clock::now();
    RunResult r = RunCommand("cd " + Quote(dir) + " && " + limit + "timeout 60 " + Quote(Tabulex()) + " " + fdd +
                             " 2>&1");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
    return r;
  };
  const struct {
    const char* format;
    const char* organization;
  } refused[] = {{"SEQ", "SEQUENTIAL"}, {"MF", "SEQUENTIAL"},  {"MF8", "SEQUENTIAL"}, {"RM", "SEQUENTIAL"},
                 {"ACU", "SEQUENTIAL"}, {"VIS", "SEQUENTIAL"}, {"MF", "RELATIVE"},    {"VIS", "RELATIVE"}};
  WriteFile(dir + "/e.dat", "");
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.format) + " " + c.organization);
    WriteFile(dir + "/h.fdd", Fdd(c.format, "f.dat", c.organization, "huge.rdd"));
    RunResult r = run("h.fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, RunHead(dir, "h.fdd", "") +
                     "Error: the data file is 40 bytes long, shorter than one record of 2147483647 bytes.\n");
    // An empty file holds no record, whatever its length (one that leaves
    // room for a relative file's record marker).
    WriteFile(dir + "/e.fdd", Fdd(c.format, "e.dat", c.organization, "hugeline.rdd"));
    r = run("e.fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(Rows(dir + "/e.dbf").empty());
  }
  for (const char* format : {"SEQ", "MF", "RM", "ACU"}) {
    SCOPED_TRACE(format);
    WriteFile(dir + "/l.fdd", Fdd(format, "l.dat", "LINESEQUENTIAL", "hugeline.rdd"));
    RunResult r = run("l.fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(Rows(dir + "/l.dbf"),
              (std::vector<std::vector<std::string>>{{"0001", "PERSON0001"}, {"0002", "PERSON0002"}}));
  }
}

// Mended: a FIFO named as RDD, data or index file kept the open waiting
// for a writer for ever. Each is refused (or, for an index that is not
// needed, passed over) at once.
TEST(TabulexReaderEnds, FifosAreNeverOpened) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  const std::string dir = ScratchDir("ends_fifo");
  WriteFile(dir + "/p.rdd", kPersonRdd);
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  mffix::Fixture mf;
  mf.records = Records(5);
  mf.keys.push_back({{{0, 4}}, false});
  ASSERT_TRUE(mffix::WriteIdx34(mf, dir + "/m.dat", ""));
  ASSERT_EQ(::mkfifo((dir + "/m.idx").c_str(), 0600), 0);
  acufix::Fixture acu;
  acu.records = mf.records;
  acu.keys = mf.keys;
  ASSERT_TRUE(acufix::WriteIndexed(acu, dir + "/a.dat", dir + "/a.vix"));
  std::remove((dir + "/a.vix").c_str());
  ASSERT_EQ(::mkfifo((dir + "/a.vix").c_str(), 0600), 0);
  ASSERT_TRUE(mffix::WriteSco(mf, dir + "/s.dat"));
  std::remove((dir + "/s.dat.idx").c_str());
  ASSERT_EQ(::mkfifo((dir + "/s.dat.idx").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string fdd;
    int exitCode;
    const char* text;
  } cases[] = {
      {"data", Fdd("SEQ", "pipe", "SEQUENTIAL", "p.rdd"), 1,
       "the data file 'pipe' that the FDD 'data.fdd' names is not a regular file.\n"},
      {"rdd", Fdd("SEQ", "m.dat", "SEQUENTIAL", "pipe"), 1,
       "the RDD file 'pipe' that the FDD 'rdd.fdd' names is not a regular file.\n"},
      {"vix", Fdd("ACU", "a.dat", "INDEXED", "p.rdd"), 1, "ACU3504: Cannot open index file: "},
      {"sco", Fdd("MFSCO", "s.dat", "INDEXED", "p.rdd"), 1, "*Data file* s.dat\nCannot open index file\n"},
      // The converter reads in file order: an index it cannot open is not missed.
      {"idx", Fdd("MF", "m.dat", "INDEXED", "p.rdd"), 0, "*Writing* idx.dbf\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir + "/" + c.name + ".fdd", c.fdd);
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, c.exitCode) << r.out;
    EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
  }
}

// Mended: a key over one-byte fields (two tables of PIC X redefining a
// 26-byte key, as Layscan describes them) made opening enumerate 2^26 ways
// to build the key. COBOL in, Layscan's descriptor, an indexed file of that
// layout: the conversion takes a moment.
TEST(TabulexReaderEnds, KeyRedefinedByOneByteTables) {
  if (!HaveTool(Tabulex()) || !HaveTool(Layscan())) GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("ends_keys");
  WriteFile(dir + "/k.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. KEYS.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT KF ASSIGN TO \"k.dat\" ORGANIZATION INDEXED\n"
            "               ACCESS DYNAMIC RECORD KEY K-KEY.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD KF.\n"
            "       01 K-REC.\n"
            "          05 K-KEY PIC X(26).\n"
            "          05 K-KEYT REDEFINES K-KEY.\n"
            "             10 K-CH PIC X OCCURS 26.\n"
            "          05 K-KEYU REDEFINES K-KEY.\n"
            "             10 K-CU PIC X OCCURS 26.\n"
            "          05 K-DATA PIC X(10).\n"
            "       PROCEDURE DIVISION.\n"
            "           STOP RUN.\n");
  RunResult l = RunCommand("cd " + Quote(dir) + " && " + Quote(Layscan()) + " -no-pp -out-file=k k.cbl 2>&1");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  acufix::Fixture fx;
  fx.recLen = fx.minLen = 36;
  for (int i = 0; i < 12; ++i) {
    std::string key = "KEY" + std::to_string(100 + i * 7 % 12);
    key.resize(26, '.');
    fx.records.push_back(key + "DATA" + std::to_string(1000 + i) + "  ");
  }
  fx.keys.push_back({{{0, 26}}, false});
  ASSERT_TRUE(acufix::WriteIndexed(fx, dir + "/k.dat", dir + "/k.vix"));
  const auto start = std::chrono::steady_clock::now();
  RunResult r = RunTabulex(dir, "k.fdd");
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "k.fdd", "k.dbf"));
  const std::vector<std::vector<std::string>> rows = Rows(dir + "/k.dbf");
  ASSERT_EQ(rows.size(), fx.records.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].front(), fx.records[i].substr(0, 26)) << i;
    EXPECT_EQ(rows[i].back(), Trim(fx.records[i].substr(26))) << i;
  }
}

// Mended: an ACUCOBOL line-sequential file was read in slices of the record
// length, line ends in the cells. It now reads as the sequential reader
// reads it: the same table from GnuCOBOL's file.
TEST_F(TabulexReaderEndsGnuCobol, AcuLineSequentialFile) {
  std::vector<std::vector<std::vector<std::string>>> tables;
  for (const char* format : {"SEQ", "ACU"}) {
    const std::string name = std::string("lines") + format;
    WriteFile(dir + "/" + name + ".fdd",
              Fdd(format, "lines.dat", "LINESEQUENTIAL", TestData("converter/tabgen_lines.rdd")));
    RunResult r = RunTabulex(dir, name + ".fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    tables.push_back(Rows(dir + "/" + TableName(name)));
  }
  ASSERT_EQ(tables[0].size(), 30u);
  EXPECT_EQ(tables[1], tables[0]);
  EXPECT_EQ(tables[0][2], (std::vector<std::string>{"Line 003", "21", "33.75", "text of line 003"}));
}

// Mended: a line-sequential file from DOS or Windows that ends with the
// end-of-file byte 0x1A got one more record holding that byte, and one
// whose last line had no line end before it lost that line ("longer than")
// or kept the byte in its text. Read as a printed report or editor file
// (-line-reading=report), a final 0x1A, after the last line end, alone on
// its line or right after the last line's text, now ends the file in every
// kind that reads line-sequential files; by default it is read as
// GnuCOBOL's READ gives it back, a byte of the last record.
TEST_F(TabulexReaderEndsGnuCobol, LineSequentialFileEndingWithEndOfFileByte) {
  const std::string rdd = TestData("converter/tabgen_lines.rdd");
  WriteFile(dir + "/plain.fdd", Fdd("SEQ", "lines.dat", "LINESEQUENTIAL", rdd));
  RunResult r = RunTabulex(dir, "plain.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<std::vector<std::string>> whole = Rows(dir + "/plain.dbf");
  ASSERT_EQ(whole.size(), 30u);
  const std::string lines = ReadFile(dir + "/lines.dat");
  ASSERT_EQ(lines.back(), '\n');
  const std::string ended[] = {lines + "\x1A", lines + "\x1A\n", lines + "\x1A\r\n",
                               lines.substr(0, lines.size() - 1) + "\x1A"};
  for (size_t m = 0; m < 4; ++m) {
    WriteFile(dir + "/dos" + std::to_string(m) + ".dat", ended[m]);
    for (const char* kind : {"SEQ", "MF", "MF8", "RM", "ACU"}) {
      SCOPED_TRACE(std::string(kind) + " mark " + std::to_string(m));
      const std::string name = std::string("dos") + kind + std::to_string(m);
      WriteFile(dir + "/" + name + ".fdd", Fdd(kind, "dos" + std::to_string(m) + ".dat", "LINESEQUENTIAL", rdd));
      r = RunTabulex(dir, name + ".fdd -line-reading=report");
      ASSERT_EQ(r.exit_code, 0) << r.out;
      EXPECT_EQ(Rows(dir + "/" + TableName(name)), whole);
    }
  }
}

}  // namespace
