// Tabulex converting ACUCOBOL and VIS files written from their byte layouts,
// through their FILEFORMAT and through AUTO; damaged files end with the
// reader's message and exit code 1.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/access/acu_fixture.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }

RunResult RunTabulex(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(Tabulex()) + " " + args + " 2>&1");
}

// 20-byte records ID X(4), NAME X(10), CITY X(6) in file order.
std::vector<std::string> Records() {
  const char* cities[] = {"OSLO  ", "ROME  ", "BERN  "};
  std::vector<std::string> r;
  for (int i = 0; i < 41; ++i) {
    std::string name = i % 5 ? "PERSON" + std::to_string(i) : std::string("0000000000");
    name.resize(10, ' ');
    r.push_back(std::to_string(1000 + (i * 13) % 41) + name + cities[i % 3]);
  }
  return r;
}

acufix::Fixture Fixture(int version, bool compressed) {
  acufix::Fixture fx;
  fx.version = version;
  fx.records = Records();
  fx.fanout = 4;
  fx.compressed = compressed;
  fx.holeEvery = 6;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}, {4, 10}}, true});
  return fx;
}

const char* kRdd =
    "RECORD PERSON\nMAXRECORDLENGTH 20\n"
    "DATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n"
    "DATA 5 2 CITY X @ @ @ @ 14 0 6 X(6)\n";

std::string Fdd(const std::string& format, const std::string& data, const std::string& organization = "INDEXED") {
  return "FILEFORMAT " + format + "\nDATAFILE \"" + data + "\"\nORGANIZATION " + organization +
         "\nRDDFILE \"p.rdd\"\n";
}

std::string Trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Converts name.fdd and checks every record with the independent reader.
void ConvertAndCheck(const std::string& dir, const std::string& name, const std::vector<std::string>& recs) {
  RunResult r = RunTabulex(dir, name + ".fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/" + name + ".dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), recs.size()) << t.raw;
  for (size_t i = 0; i < recs.size(); ++i) {
    std::vector<std::string> want = {recs[i].substr(0, 4), Trim(recs[i].substr(4, 10)), Trim(recs[i].substr(14, 6))};
    EXPECT_EQ(t.records[i], want) << "record " << i;
  }
}

TEST(AcuTabulex, IndexedAndSequentialFiles) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("acu_fix");
  WriteFile(dir + "/p.rdd", kRdd);
  const struct {
    const char* name;
    const char* format;
    int version;
    bool compressed;
    int keys = 2;
  } files[] = {{"p4", "ACU", 4, false}, {"c4", "ACU", 4, true},   {"p3", "ACU", 3, false},
               {"c3", "ACU", 3, true},  {"a4", "AUTO", 4, true}, {"a3", "AUTO", 3, false},
               // Mended: 7 key descriptions pass the first block (refused as corrupt).
               {"k4", "ACU", 4, false, 7}, {"ka4", "AUTO", 4, true, 7},
               // Mended: the sixth description starts at 512, not right
               // after the fifth (refused: "ACU3005", AUTO: no format).
               {"k6", "ACU", 4, false, 6}, {"k10", "ACU", 4, true, 10}, {"ka10", "AUTO", 4, false, 10}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string data = dir + "/" + f.name + ".dat";
    acufix::Fixture fx = Fixture(f.version, f.compressed);
    if (f.keys > 2) {
      // Written as such files are: byte 32 puts the records at 1024.
      fx.dataStart = 1024;
      for (int k = 2; k < f.keys; ++k) fx.keys.push_back({{{k, 2}}, true});
    }
    ASSERT_TRUE(acufix::WriteIndexed(fx, data, dir + "/" + f.name + ".vix"));
    WriteFile(dir + "/" + f.name + ".fdd", Fdd(f.format, std::string(f.name) + ".dat"));
    ConvertAndCheck(dir, f.name, Records());
  }
  // A sequential file: records of the descriptor's length, one after another.
  std::string seq;
  for (const std::string& r : Records()) seq += r;
  WriteFile(dir + "/s.dat", seq);
  WriteFile(dir + "/s.fdd", Fdd("ACU", "s.dat", "SEQUENTIAL"));
  ConvertAndCheck(dir, "s", Records());
}

TEST(VisTabulex, IndexedSequentialAndRelativeFiles) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("vis_fix");
  WriteFile(dir + "/p.rdd", kRdd);
  std::string seq, rel;
  for (const std::string& r : Records()) {
    seq += r;
    rel += r + "\r\n";
  }
  WriteFile(dir + "/i.dat", acufix::VisIndexed(Records(), 20, "\r\n"));
  WriteFile(dir + "/s.dat", seq);
  WriteFile(dir + "/r.dat", rel);
  const struct {
    const char* name;
    const char* format;
    const char* data;
    const char* organization;
  } files[] = {{"i", "VIS", "i.dat", "INDEXED"},
               {"s", "VIS", "s.dat", "SEQUENTIAL"},
               {"r", "VIS", "r.dat", "RELATIVE"},
               {"a", "AUTO", "i.dat", "INDEXED"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    WriteFile(dir + "/" + f.name + ".fdd", Fdd(f.format, f.data, f.organization));
    ConvertAndCheck(dir, f.name, Records());
  }
  // A record longer than the file's record length.
  std::vector<std::string> recs = Records();
  recs[3] += "X";
  WriteFile(dir + "/bad.dat", acufix::VisIndexed(recs, 20, ""));
  WriteFile(dir + "/bad.fdd", Fdd("VIS", "bad.dat"));
  RunResult r = RunTabulex(dir, "bad.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("Vis0328: File corrupted"), std::string::npos) << r.out;
}

// Mended: the VIS reader gave the empty and deleted slots of a relative
// file as records (a deleted record came back, an empty slot a blank row,
// exit code 0), and took a file whose first slot is empty to have 2-byte
// markers, refusing its 1-byte ones. It passes over them as the Micro Focus
// readers do, and takes the markers' size as they do: both give the same
// rows.
TEST(VisTabulex, RelativeFilesPassOverEmptyAndDeletedSlots) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("vis_rel_slots");
  WriteFile(dir + "/r.rdd", "RECORD R\nMAXRECORDLENGTH 4\nDATA 5 2 C X @ @ @ @ 0 0 4 X(4)\n");
  const std::string empty2(6, '\0'), empty1(5, '\0');
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      // Markers 0D 0A (a record), 0D 00 (deleted), 00 00 (never written).
      {"two", "AAAA\r\nBBBB\r" + std::string(1, '\0') + "CCCC\r\n" + empty2 + "DDDD\r\n"},
      // Markers 0A (a record), 00 (deleted or never written).
      {"one", "AAAA\nBBBB" + std::string(1, '\0') + "CCCC\n" + empty1 + "DDDD\n"},
      {"first", empty1 + "AAAA\nBBBB" + std::string(1, '\0') + "CCCC\nDDDD\n"},
  };
  const std::vector<std::vector<std::string>> want = {{"AAAA"}, {"CCCC"}, {"DDDD"}};
  for (const auto& f : files) {
    WriteFile(dir + "/" + f.name + ".dat", f.bytes);
    for (const char* format : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(f.name) + " " + format);
      const std::string name = std::string(f.name) + format;
      std::string table = name + ".dbf";
      for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      WriteFile(dir + "/" + name + ".fdd", "FILEFORMAT " + std::string(format) + "\nDATAFILE \"" + f.name +
                                              ".dat\"\nORGANIZATION RELATIVE\nRDDFILE \"r.rdd\"\n");
      RunResult r = RunTabulex(dir, name + ".fdd");
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", table));
      OracleTable t = ReadWithPython("dbfread", dir + "/" + table);
      ASSERT_TRUE(t.ok) << t.raw;
      EXPECT_EQ(t.records, want);
    }
  }
}

// Mended: a VIS indexed file cut inside its 256-byte header, after the 129
// bytes the open reads, was an empty table with exit code 0: the header's
// data start lies beyond the file's end. Such a file is refused, saying
// where it ends; the header alone, what a file of no records is, is still
// an empty table.
TEST(VisTabulex, IndexedFileCutInsideItsHeader) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("vis_cut_header");
  WriteFile(dir + "/p.rdd", kRdd);
  const std::string whole = acufix::VisIndexed(Records(), 20, "\r\n");
  ASSERT_EQ(whole.substr(8, 2), std::string("\x01\x00", 2));  // the records start at 256
  for (size_t size : {129, 130, 200, 255, 256}) {
    SCOPED_TRACE(size);
    const std::string name = "cut" + std::to_string(size);
    WriteFile(dir + "/" + name + ".dat", whole.substr(0, size));
    WriteFile(dir + "/" + name + ".fdd", Fdd("VIS", name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    if (size == 256) {
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", name + ".dbf"));
      OracleTable t = ReadWithPython("dbfread", dir + "/" + name + ".dbf");
      ASSERT_TRUE(t.ok) << t.raw;
      EXPECT_TRUE(t.records.empty()) << t.raw;
      continue;
    }
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", "") + "Vis0104: File '" + name + ".dat' corrupted: it ends at offset " +
                         std::to_string(size) + ", inside the 256 bytes of its header at offset 0.\n");
    EXPECT_FALSE(FileExists(dir + "/" + name + ".dbf"));
  }
}

TEST(AcuTabulex, DamagedFilesEndWithTheReadersMessage) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  const std::string dir = ScratchDir("acu_bad");
  WriteFile(dir + "/p.rdd", kRdd);
  const struct {
    const char* name;
    int version;
    size_t at;  // byte of the data file to damage
    std::string bytes;
    const char* message;
  } cases[] = {
      {"sig", 4, 3, "\x20", "ACU0104: Indexed file has wrong signature."},
      {"used", 4, 1024 + 2, std::string("\x7F\xFF", 2), "ACU0207: File corrupted."},
      {"link", 3, 1020, std::string("\x00\x00\x02\x00", 4), "ACU0309: File corrupted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = dir + "/" + c.name + ".dat";
    ASSERT_TRUE(acufix::WriteIndexed(Fixture(c.version, false), data, dir + "/" + c.name + ".vix"));
    std::string bytes = ReadFile(data);
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    WriteFile(data, bytes);
    WriteFile(dir + "/" + c.name + ".fdd", Fdd("ACU", std::string(c.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  // Version 4 without its ".vix" file.
  ASSERT_TRUE(acufix::WriteIndexed(Fixture(4, false), dir + "/novix.dat", dir + "/other.vix"));
  WriteFile(dir + "/novix.fdd", Fdd("ACU", "novix.dat"));
  RunResult r = RunTabulex(dir, "novix.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("ACU3504: Cannot open index file: novix.vix"), std::string::npos) << r.out;
  // Recognised, the last line names the index, with no hint at a
  // sequential description (mended: "No indexed file format was
  // recognized ... -organization=seq").
  WriteFile(dir + "/auto.fdd", Fdd("AUTO", "novix.dat"));
  r = RunTabulex(dir, "auto.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  const std::string last = "\n'novix.dat' is an indexed file of format ACU whose index file 'novix.vix' cannot be "
                           "opened: it is read with its index file, which must lie beside it under that name.\n";
  ASSERT_GE(r.out.size(), last.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << r.out;
  EXPECT_EQ(r.out.find("organization=seq"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("*Writing*"), std::string::npos) << r.out;
}

// Mended: a version-3 file whose index nodes lie before its records (blocks
// taken as it grew), cut right after a whole frame, read to the cut as a
// whole file is, exit code 0: its header counts no records, and the index
// was read whole at the open. Its first key names records in frames beyond
// the cut: the table keeps the records read and the run ends with exit code
// 1, saying how many records the index names. The whole file reads as
// before.
TEST(AcuTabulex, Version3FileCutRightAfterAWholeFrame) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("acu_cut_frame");
  WriteFile(dir + "/p.rdd", kRdd);
  acufix::Fixture fx = Fixture(3, false);
  fx.nodesFirst = true;
  std::vector<uint32_t> frames;
  ASSERT_TRUE(acufix::WriteIndexed(fx, dir + "/whole.dat", "", &frames));
  const std::string whole = ReadFile(dir + "/whole.dat");
  const size_t start = size_t(uint8_t(whole[26])) * 256;  // the records' chain begins a byte after
  ASSERT_GT(start, 512u);
  ASSERT_LT(frames.back(), whole.size());
  const struct {
    const char* name;
    const char* format;
    size_t size;
    size_t rows;
  } cuts[] = {{"none", "ACU", start + 1, 0},
              {"one", "ACU", frames[1], 1},
              {"forty", "AUTO", frames[40], 40},
              {"whole", "ACU", whole.size(), 41}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    WriteFile(dir + "/" + name + ".dat", whole.substr(0, c.size));
    WriteFile(dir + "/" + name + ".fdd", Fdd(c.format, name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    const std::string names =
        c.rows < 41 ? "41 records, " + std::to_string(41 - c.rows) + " of them beyond that end: those records are lost." : "";
    EXPECT_EQ(r.exit_code, c.rows < 41 ? 1 : 0);
    EXPECT_EQ(r.out, "*Reading* " + name + ".fdd\n*Data file* " + name + ".dat\n*Writing* " + name + ".dbf\n" +
                         CutIndexedEnd(name, c.size, names, c.rows));
    OracleTable t = ReadWithPython("dbfread", dir + "/" + name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), c.rows) << t.raw;
    for (size_t i = 0; i < c.rows; ++i) {
      const std::string& rec = fx.records[i];
      EXPECT_EQ(t.records[i], (std::vector<std::string>{rec.substr(0, 4), Trim(rec.substr(4, 10)),
                                                        Trim(rec.substr(14, 6))}));
    }
  }
}

// Mended: a version-3 file that grew, its index nodes in the blocks its
// records' chain passes over, cut right after a whole frame before its last
// leaf, read to the cut with exit code 0 and no word: the look at the first
// key gave up at the node beyond the end, which is the proof of the cut. A
// node the index names that the file does not hold whole now ends the run
// with exit code 1, saying how many records the nodes it holds name; a cut
// after the leaf says how many lie beyond it, as before.
TEST(AcuTabulex, GrownVersion3FileCutBeforeANode) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("acu_cut_node");
  WriteFile(dir + "/p.rdd", kRdd);
  // 150 records in key order along blocks 1, 3, ..., 15; a key of 3
  // leaves of 50 and a root in the blocks between: the root at block 2,
  // the leaves at 4, 6 and 8.
  acufix::Fixture fx;
  fx.version = 3;
  for (int i = 0; i < 150; ++i) {
    std::string name = "PERSON" + std::to_string(i);
    name.resize(10, ' ');
    fx.records.push_back(std::to_string(1000 + i) + name + "OSLO  ");
  }
  fx.fanout = 50;
  fx.skipEvery = 2;
  fx.keys.push_back({{{0, 4}}, false});
  fx.nodesInGaps = true;
  std::vector<uint32_t> frames;
  ASSERT_TRUE(acufix::WriteIndexed(fx, dir + "/whole.dat", "", &frames));
  const std::string whole = ReadFile(dir + "/whole.dat");
  ASSERT_GT(whole.size(), 15u * 512);  // the chain ends in block 15
  ASSERT_LT(whole.size(), 16u * 512);
  for (size_t block : {2, 4, 6, 8}) ASSERT_EQ(whole[block * 512], '\0') << block;  // a node's first byte
  for (size_t block : {10, 12, 14}) ASSERT_EQ(whole[block * 512], '\xEE') << block;
  // The frames that begin in block 7, before the last leaf, and in block 9
  // after it (not at a block's first byte, where a frame begins after its
  // chain's link).
  size_t before = 0, after = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i] > 7 * 512 + 1 && frames[i] < 8 * 512) before = i;
    if (frames[i] > 9 * 512 + 1 && frames[i] < 10 * 512 && after == 0) after = i;
  }
  ASSERT_GT(before, 50u);
  ASSERT_LT(before, 100u);
  ASSERT_GT(after, before);
  const struct {
    const char* name;
    size_t size;
    size_t rows;
    std::string said;  // after "it ends at offset N, but its index names "
  } cuts[] = {
      {"leaf2", frames[before], before,
       "1 index node that the file does not hold whole, at offset 4096, and 100 records in the nodes it holds, " +
           std::to_string(100 - before) + " of them beyond that end: the records after the cut are lost."},
      {"data9", frames[after], after,
       "150 records, " + std::to_string(150 - after) + " of them beyond that end: those records are lost."},
      {"whole", whole.size(), 150, ""},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    WriteFile(dir + "/" + name + ".dat", whole.substr(0, c.size));
    WriteFile(dir + "/" + name + ".fdd", Fdd("ACU", name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, c.said.empty() ? 0 : 1);
    EXPECT_EQ(r.out, "*Reading* " + name + ".fdd\n*Data file* " + name + ".dat\n*Writing* " + name + ".dbf\n" +
                         CutIndexedEnd(name, c.size, c.said, c.rows));
    OracleTable t = ReadWithPython("dbfread", dir + "/" + name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), c.rows) << t.raw;
    for (size_t i = 0; i < c.rows; ++i) {
      const std::string& rec = fx.records[i];
      EXPECT_EQ(t.records[i], (std::vector<std::string>{rec.substr(0, 4), Trim(rec.substr(4, 10)), "OSLO"}));
    }
  }
}

// Mended: a damaged version-4 header gave a short or empty table with exit
// code 0. The header counts the records at offset 52 (as every real file
// does); records read in file order are checked against it, and a data
// start beyond the file's end is refused. Written as real files are: byte
// 32 puts the records at 512.
TEST(AcuTabulex, DamagedHeaderIsReported) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("acu_count");
  WriteFile(dir + "/p.rdd", kRdd);
  const struct {
    const char* name;
    size_t at;  // byte of the data file to damage
    std::string bytes;
    const char* message;
    int rows;  // rows of the table; -1: none written
  } cases[] = {
      {"good", 0, "", "", 41},
      // The records start inside the records (0 rows, exit code 0 before).
      {"inside", 32, "\x03",
       "\nError while copying: Error while reading: the header of 'inside.dat' counts 41 records, but 0 were read "
       "in file order: the file is damaged, and the table may lack records or hold wrong ones.\nThe table "
       "'inside.dbf' keeps the 0 records converted before the error.\n",
       0},
      {"beyond", 32, "\x24", "ACU0110: File corrupted. The header puts the records at offset 9216, beyond the end of "
       "the file (1760 bytes).", -1},
      // One record more than the header counts (exit code 0 before).
      {"count", 52, std::string("\x00\x00\x00\x28", 4), "counts 40 records, but 41 were read in file order", 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = dir + "/" + c.name + ".dat";
    acufix::Fixture fx = Fixture(4, false);
    fx.dataStart = 512;
    ASSERT_TRUE(acufix::WriteIndexed(fx, data, dir + "/" + c.name + ".vix"));
    std::string bytes = ReadFile(data);
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    WriteFile(data, bytes);
    WriteFile(dir + "/" + c.name + ".fdd", Fdd("ACU", std::string(c.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, c.bytes.empty() ? 0 : 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    if (c.rows < 0) continue;
    OracleTable t = ReadWithPython("dbfread", dir + "/" + c.name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records.size(), size_t(c.rows)) << t.raw;
  }
}

}  // namespace

// The ACUCOBOL road of the README: the example program that COPYs the
// application's .sl and .fd copybooks is described with -lang=acu, and
// Tabulex converts a Vision file of its record through that descriptor;
// the .fd alone in copybook mode describes nothing.
TEST(AcuTabulex, ExampleProgramOfSlAndFdCopybooks) {
  if (!HaveTool(Tabulex()) || !HaveTool(BuiltProgram("Layscan"))) GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("acu_example");
  const std::string examples = std::string(ORDOMAT_SOURCE_DIR) + "/examples";

  RunResult fd = RunBuilt("Layscan", dir, "-lang=acu " + Quote(examples + "/custacu.fd") + " 2>&1");
  EXPECT_EQ(fd.exit_code, 217) << fd.out;
  EXPECT_NE(fd.out.find("\nERROR: No layout data could be extracted.\n"), std::string::npos) << fd.out;

  RunResult l = RunBuilt("Layscan", dir,
                         "-no-pp -lang=acu -copylib-dir=" + Quote(examples) + " -out-file=custacu " +
                             Quote(examples + "/CUSTACU.cbl") + " 2>&1");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  const std::string fdd = ReadFile(dir + "/custacu.fdd");
  for (const char* line : {"\nDATAFILE     \"custacu.dat\"\n", "\nFILEFORMAT   AUTO\n", "\nORGANIZATION INDEXED\n"})
    EXPECT_NE(fdd.find(line), std::string::npos) << line << fdd;

  // 56-byte records: CUST-ID 9(6), CUST-NAME X(30), CUST-CITY X(12),
  // CUST-OPENED 9(8); a version-4 file, its index in custacu.vix.
  const char* rows[][4] = {{"100001", "Ada Lovelace", "London", "19980412"},
                           {"100002", "Charles Babbage", "Teignmouth", "20010923"},
                           {"100003", "Grace Hopper", "New York", "20060101"}};
  acufix::Fixture fx;
  fx.recLen = fx.minLen = 56;
  fx.keys.push_back({{{0, 6}}, false});
  for (const auto& r : rows) {
    std::string rec = std::string(r[0]) + r[1];
    rec.resize(36, ' ');
    rec += r[2];
    rec.resize(48, ' ');
    fx.records.push_back(rec + r[3]);
  }
  ASSERT_TRUE(acufix::WriteIndexed(fx, dir + "/custacu.dat", dir + "/custacu.vix"));
  RunResult t = RunTabulex(dir, "custacu.fdd");
  ASSERT_EQ(t.exit_code, 0) << t.out;
  OracleTable table = ReadWithPython("dbfread", dir + "/custacu.dbf");
  ASSERT_TRUE(table.ok) << table.raw;
  ASSERT_EQ(table.records.size(), 3u) << table.raw;
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(table.records[i], std::vector<std::string>(rows[i], rows[i] + 4)) << "record " << i;
}
