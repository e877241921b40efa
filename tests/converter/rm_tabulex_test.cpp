// Tabulex converting RM/COBOL and RMKF files: indexed files written from the
// byte layouts (through FILEFORMAT RM, FSC and AUTO), sequential and
// line-sequential files written by GnuCOBOL; damaged files end with the
// reader's message and exit code 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/access/rm_fixture.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }

RunResult RunTabulex(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(Tabulex()) + " " + args + " 2>&1");
}

// 27-byte records ID X(4), NAME X(10), CITY X(6), AMOUNT 9(5)V99 in file
// order; cities repeat (a key with duplicates).
rmfix::Fixture Fixture(int blockSize) {
  rmfix::Fixture fx;
  fx.blockSize = blockSize;
  fx.maxLen = fx.minLen = 27;
  const char* cities[] = {"OSLO  ", "ROME  ", "BERN  "};
  for (int i = 0; i < 40; ++i) {
    std::string id = std::to_string(1000 + (i * 13) % 40);
    std::string name = "PERSON" + std::to_string(i);
    name.resize(10, ' ');
    char amount[8];
    snprintf(amount, sizeof amount, "%07d", i * 12345 % 10000000);
    fx.records.push_back(id + name + cities[i % 3] + amount);
  }
  fx.fanout = 4;
  fx.perBlock = 7;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}, {4, 10}}, true});
  return fx;
}

const char* kRdd =
    "RECORD PERSON\nMAXRECORDLENGTH 27\n"
    "DATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n"
    "DATA 5 2 CITY X @ @ @ @ 14 0 6 X(6)\nDATA 5 2 AMOUNT N D @ @ @ 20 0 7 9(5)V99\n";

std::string Fdd(const std::string& format, const std::string& data, const char* org = "INDEXED") {
  return "FILEFORMAT " + format + "\nDATAFILE \"" + data + "\"\nORGANIZATION " + org + "\nRDDFILE \"p.rdd\"\n";
}

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// "0012345" with two decimals: "123.45".
std::string Amount(const std::string& digits) {
  std::string whole = digits.substr(0, 5);
  size_t i = 0;
  while (i + 1 < whole.size() && whole[i] == '0') ++i;
  return whole.substr(i) + "." + digits.substr(5);
}

void ExpectRows(const std::string& dbf, const std::vector<std::string>& records) {
  OracleTable t = ReadWithPython("dbfread", dbf);
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.fields, (std::vector<std::string>{"ID C 4 0", "NAME C 10 0", "CITY C 6 0", "AMOUNT F 8 2"}));
  ASSERT_EQ(t.records.size(), records.size()) << t.raw;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string& r = records[i];
    std::vector<std::string> want = {r.substr(0, 4), Trimmed(r.substr(4, 10)), Trimmed(r.substr(14, 6)),
                                     Amount(r.substr(20, 7))};
    EXPECT_EQ(t.records[i], want) << "record " << i;
  }
}

// The fixture's indexed file through each reader that reads it, at its
// block size.
const struct {
  const char* name;
  const char* format;
  int blockSize;
} kIndexedFiles[] = {{"rm", "RM", 512}, {"fsc", "FSC", 1024}, {"autorm", "AUTO", 512}, {"autofsc", "AUTO", 1024}};

TEST(RmTabulex, FixtureIndexedFiles) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("rm_fix");
  WriteFile(dir + "/p.rdd", kRdd);
  for (const auto& f : kIndexedFiles) {
    SCOPED_TRACE(f.name);
    const rmfix::Fixture fx = Fixture(f.blockSize);
    ASSERT_TRUE(rmfix::Write(fx, dir + "/" + f.name + ".dat"));
    WriteFile(dir + "/" + f.name + ".fdd", Fdd(f.format, std::string(f.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(f.name) + ".fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    ExpectRows(dir + "/" + f.name + ".dbf", fx.records);
  }
}

TEST(RmTabulex, FixedAndLineSequentialFiles) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("rm_seq");
  WriteFile(dir + "/p.rdd", kRdd);
  const std::vector<std::string> records = Fixture(512).records;
  std::string fixed, lines;
  for (const std::string& r : records) {
    fixed += r;
    // Line-sequential writers drop trailing blanks.
    lines += Trimmed(r) + "\n";
  }
  WriteFile(dir + "/fixed.dat", fixed);
  WriteFile(dir + "/lines.dat", lines);
  WriteFile(dir + "/fixed.fdd", Fdd("RM", "fixed.dat", "SEQUENTIAL"));
  WriteFile(dir + "/lines.fdd", Fdd("FSC", "lines.dat", "LINESEQUENTIAL"));
  for (const char* name : {"fixed", "lines"}) {
    SCOPED_TRACE(name);
    RunResult r = RunTabulex(dir, std::string(name) + ".fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    ExpectRows(dir + "/" + name + ".dbf", records);
  }
}

// The sequential and line-sequential files of a real COBOL program read
// through the RM reader give the tables the sequential reader gives.
TEST(RmTabulex, GnuCobolSequentialFiles) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("rm_cobol");
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/tabgen.cbl";
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o tabgen " + Quote(src) + " 2>&1 && ./tabgen > values.txt 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  for (const char* file : {"fixed", "lines"})
    WriteFile(dir + "/" + file + ".rdd",
              ReadFile(std::string(ORDOMAT_TEST_DATA) + "/converter/tabgen_" + file + ".rdd"));
  for (const char* format : {"SEQ", "RM"}) {
    WriteFile(dir + "/fixed" + format + ".fdd", "FILEFORMAT " + std::string(format) +
                                                    "\nDATAFILE \"fixed.dat\"\nORGANIZATION SEQUENTIAL\n"
                                                    "RDDFILE \"fixed.rdd\"\n");
    WriteFile(dir + "/lines" + format + ".fdd", "FILEFORMAT " + std::string(format) +
                                                    "\nDATAFILE \"lines.dat\"\nORGANIZATION LINESEQUENTIAL\n"
                                                    "RDDFILE \"lines.rdd\"\n");
  }
  for (const char* file : {"fixed", "lines"}) {
    SCOPED_TRACE(file);
    std::vector<OracleTable> tables;
    for (const char* format : {"SEQ", "RM"}) {
      RunResult r = RunTabulex(dir, std::string(file) + format + ".fdd");
      ASSERT_EQ(r.exit_code, 0) << r.out;
      tables.push_back(ReadWithPython("dbfread", dir + "/" + file + format + ".dbf"));
      ASSERT_TRUE(tables.back().ok) << tables.back().raw;
    }
    EXPECT_EQ(tables[1].records.size(), 30u);
    EXPECT_EQ(tables[1].fields, tables[0].fields);
    EXPECT_EQ(tables[1].records, tables[0].records);
  }
}

// Mended: an empty indexed file (each key's root holding no entry) was
// refused as corrupted, and AUTO then sent the user to a sequential
// description. It is an empty table, through RM, FSC and AUTO alike.
TEST(RmTabulex, EmptyIndexedFileIsAnEmptyTable) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("rm_empty");
  WriteFile(dir + "/p.rdd", kRdd);
  for (const auto& f : kIndexedFiles) {
    SCOPED_TRACE(f.name);
    rmfix::Fixture fx = Fixture(f.blockSize);
    fx.records.clear();
    const std::string name = f.name;
    ASSERT_TRUE(rmfix::Write(fx, dir + "/" + name + ".dat"));
    WriteFile(dir + "/" + name + ".fdd", Fdd(f.format, name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "*Reading* " + name + ".fdd\n*Data file* " + name + ".dat\n*Writing* " + name + ".dbf\n");
    ExpectRows(dir + "/" + name + ".dbf", {});
  }
}

TEST(RmTabulex, DamagedFilesEndWithTheReadersMessage) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  const std::string dir = ScratchDir("rm_bad");
  WriteFile(dir + "/p.rdd", kRdd);
  const rmfix::Fixture fx = Fixture(512);
  const std::string good = rmfix::Build(fx);
  const size_t root = size_t(uint8_t(good[256 + 8]) << 8 | uint8_t(good[256 + 9])) * 512;
  struct Case {
    const char* name;
    size_t at;
    std::string value;
    std::string message;
  } cases[] = {
      {"sig", 6, "RMKX", "RM0102: File '"},                            // bad signature
      {"hdr", 26, std::string("\0\4", 2), "RM0107: File '"},           // block size 4
      {"keys", 256 + 2, std::string("\0\x30", 2), "RM3404: "},         // key part beyond the record
      {"node", root + 6, std::string("\x7F\0", 2), "RM3008: File corrupted."},  // node beyond its block
      {"block", 512 + 6, std::string("\x7F\0", 2), "RM1102: File '"},  // data block used length
      {"pack", 512 + 8 + 2 + 4 + 2, std::string("\x7F", 1), "RM1201: File '"},  // literal past the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    bytes.replace(c.at, c.value.size(), c.value);
    WriteFile(dir + "/" + c.name + ".dat", bytes);
    WriteFile(dir + "/" + c.name + ".fdd", Fdd("RM", std::string(c.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  // A truncated file: every whole record is converted, also those of the
  // block that is cut, then the record the cut runs through is reported.
  rmfix::Fixture nokeys = fx;
  nokeys.keys.clear();
  const std::string whole = rmfix::Build(nokeys);
  WriteFile(dir + "/cut.dat", whole.substr(0, whole.size() - 512 + 40));
  WriteFile(dir + "/cut.fdd", Fdd("RM", "cut.dat"));
  RunResult r = RunTabulex(dir, "cut.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nError while copying: Error while reading: the data file ends inside a record: the last 26 "
                       "bytes, from offset 4110, are no whole record of 32 bytes.\nThe table 'cut.dbf' keeps the 35 "
                       "records converted before the error.\n"),
            std::string::npos)
      << r.out;
}

// Mended: an indexed file whose blocks after its index nodes hold data (its
// blocks taken as it grew), cut right after a whole block, read to the cut
// as a whole file is, exit code 0 (the index was read whole at the open).
// Its first key names records in blocks beyond the cut: the table keeps the
// records read and the run ends with exit code 1, saying how many records
// the index names. The whole file reads as before.
TEST(RmTabulex, FileCutRightAfterAWholeBlock) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("rm_cut_block");
  WriteFile(dir + "/p.rdd", kRdd);
  rmfix::Fixture fx = Fixture(512);
  fx.treesFirst = true;
  const std::string whole = rmfix::Build(fx);
  // The header, the index nodes, then six data blocks of seven records (the
  // last of five).
  ASSERT_EQ(whole.size(), 512u * (1 + 28 + 6));
  for (size_t block = 1; block < 35; ++block)
    ASSERT_EQ(int(whole[block * 512 + 1]), block < 29 ? 2 : block % 2 ? 6 : 7) << block;
  const struct {
    const char* name;
    const char* format;
    size_t blocks;
    size_t rows;
  } cuts[] = {{"nodata", "RM", 29, 0}, {"one", "RM", 30, 7}, {"five", "AUTO", 34, 35}, {"whole", "RM", 35, 40}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    WriteFile(dir + "/" + name + ".dat", whole.substr(0, c.blocks * 512));
    WriteFile(dir + "/" + name + ".fdd", Fdd(c.format, name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    const std::string names =
        c.rows < 40 ? "40 records, " + std::to_string(40 - c.rows) + " of them beyond that end: those records are lost." : "";
    EXPECT_EQ(r.exit_code, c.rows < 40 ? 1 : 0);
    EXPECT_EQ(r.out, "*Reading* " + name + ".fdd\n*Data file* " + name + ".dat\n*Writing* " + name + ".dbf\n" +
                         CutIndexedEnd(name, c.blocks * 512, names, c.rows));
    ExpectRows(dir + "/" + name + ".dbf", std::vector<std::string>(fx.records.begin(), fx.records.begin() + c.rows));
  }
}

// Mended: a file whose blocks were taken as it grew, its index nodes among
// its data blocks, cut right before its last leaf (after the data block
// before it), read 55 of its 60 records with exit code 0 and no word: the
// look at the first key gave up at the node beyond the end, which is the
// proof of the cut. A node the index names that the file does not hold
// whole now ends the run with exit code 1, saying how many records the
// nodes it holds name; a cut after the leaf says how many lie beyond it,
// as before, and the whole file reads as before.
TEST(RmTabulex, GrownFileCutBeforeANode) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("rm_cut_node");
  WriteFile(dir + "/p.rdd", kRdd);
  // 60 records in key order, 11 a block; a key of 4 leaves of 15 and a
  // root, a node after each data block: the header, D0, root, D1, leaf 0,
  // D2, leaf 1, D3, leaf 2, D4, leaf 3, D5.
  rmfix::Fixture fx;
  fx.maxLen = fx.minLen = 27;
  for (int i = 0; i < 60; ++i) {
    std::string name = "PERSON" + std::to_string(i);
    name.resize(10, ' ');
    char amount[8];
    snprintf(amount, sizeof amount, "%07d", i * 12345 % 10000000);
    fx.records.push_back(std::to_string(1000 + i) + name + "OSLO  " + amount);
  }
  fx.perBlock = 11;
  fx.fanout = 15;
  fx.spareBlocks = false;
  fx.keys.push_back({{{0, 4}}, false});
  fx.nodesAmongData = 1;
  const std::string whole = rmfix::Build(fx);
  ASSERT_EQ(whole.size(), 512u * 12);
  for (size_t block = 1; block < 12; ++block)
    ASSERT_EQ(int(whole[block * 512 + 1]), block % 2 ? 6 : 2) << block;
  const struct {
    const char* name;
    size_t size;
    size_t rows;
    std::string said;  // after "it ends at offset N, but its index names "
  } cuts[] = {
      {"leaf1", 512 * 6, 33,
       "3 index nodes that the file does not hold whole, the first at offset 3072, and 15 records in the nodes it "
       "holds, 0 of them beyond that end: the records after the cut are lost."},
      {"leaf3", 512 * 10, 55,
       "1 index node that the file does not hold whole, at offset 5120, and 45 records in the nodes it holds, 0 of "
       "them beyond that end: the records after the cut are lost."},
      {"inleaf3", 512 * 10 + 100, 55,
       "1 index node that the file does not hold whole, at offset 5120, and 45 records in the nodes it holds, 0 of "
       "them beyond that end: the records after the cut are lost."},
      {"data5", 512 * 11, 55, "60 records, 5 of them beyond that end: those records are lost."},
      {"whole", whole.size(), 60, ""},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    WriteFile(dir + "/" + name + ".dat", whole.substr(0, c.size));
    WriteFile(dir + "/" + name + ".fdd", Fdd("RM", name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, c.said.empty() ? 0 : 1);
    EXPECT_EQ(r.out, "*Reading* " + name + ".fdd\n*Data file* " + name + ".dat\n*Writing* " + name + ".dbf\n" +
                         CutIndexedEnd(name, c.size, c.said, c.rows));
    ExpectRows(dir + "/" + name + ".dbf", std::vector<std::string>(fx.records.begin(), fx.records.begin() + c.rows));
  }
}

}  // namespace
