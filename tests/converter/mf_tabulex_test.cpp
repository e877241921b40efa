// Tabulex converting Micro Focus files: files written by GnuCOBOL 4 in its
// Micro Focus formats, and indexed files written from the byte layouts;
// damaged files end with the reader's message and exit code 1.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "tests/access/mf_fixture.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }

RunResult RunTabulex(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(Tabulex()) + " " + args + " 2>&1");
}

std::vector<std::string> SplitBar(const std::string& line) {
  std::vector<std::string> v;
  size_t start = 0;
  for (;;) {
    size_t sep = line.find('|', start);
    v.push_back(line.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) return v;
    start = sep + 1;
  }
}

std::string Number(const std::string& digits) {
  size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;
  return digits.substr(i);
}

// GnuCOBOL 4 unpacked (not installed: it conflicts with GnuCOBOL 3) into the
// build tree once; the environment that makes its cobc and runtime work, or
// an empty text when it cannot be had.
std::string GnuCobol4Env(std::string& why) {
  const std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/gnucobol4";
  const std::string root = dir + "/root";
  if (std::system(("mkdir -p " + Quote(dir)).c_str()) != 0) {
    why = "cannot create " + dir;
    return "";
  }
  const int lock = ::open((dir + "/.lock").c_str(), O_CREAT | O_RDWR, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  if (!HaveTool(root + "/usr/bin/cobc")) {
    RunResult r = RunCommand("cd " + Quote(dir) +
                             " && apt-get download gnucobol4 libcob5 libcob5-dev 2>&1"
                             " && for d in *.deb; do dpkg -x \"$d\" root || exit 1; done 2>&1");
    if (r.exit_code != 0) why = "GnuCOBOL 4 could not be unpacked: " + r.out.substr(0, 300);
  }
  if (lock >= 0) ::close(lock);
  if (!HaveTool(root + "/usr/bin/cobc")) {
    if (why.empty()) why = "GnuCOBOL 4 is not available";
    return "";
  }
  const std::string lib = root + "/usr/lib/x86_64-linux-gnu";
  return "COB_CONFIG_DIR=" + Quote(root + "/etc/gnucobol") + " COB_COPY_DIR=" +
         Quote(root + "/usr/share/gnucobol/copy") + " LD_LIBRARY_PATH=" + Quote(lib) + " COB_LIBS=" +
         Quote("-L" + lib + " -lcob") + " COB_CFLAGS=" + Quote("-I" + root + "/usr/include -pipe") +
         " COB_LDFLAGS=" + Quote("-L" + lib) + " ";
}

// Compiles mfgen.cbl with GnuCOBOL 4 in dir and runs it there: it writes
// var.dat and rel.dat in the Micro Focus format, and the values it wrote
// into values.txt.
RunResult RunMfGen(const std::string& dir, const std::string& env) {
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/mf/mfgen.cbl";
  const std::string root = std::string(ORDOMAT_BINARY_DIR) + "/gnucobol4/root";
  return RunCommand("cd " + Quote(dir) + " && " + env + Quote(root + "/usr/bin/cobc") + " -x -o mfgen " + Quote(src) +
                    " 2>&1 && " + env + "COB_MF_FILES=TRUE ./mfgen > values.txt 2>&1");
}

// The descriptor of var.dat, whose records have the indexed data layout.
void DescribeVar(const std::string& dir) {
  WriteFile(dir + "/var.rdd",
            "RECORD VR\nMAXRECORDLENGTH 40\n"
            "DATA 5 2 VR-TAG X @ @ @ @ 0 0 3 X(3)\nDATA 5 2 VR-NUM N D @ @ @ 3 0 4 9(4)\n"
            "DATA 5 2 VR-TXT X @ @ @ @ 7 0 13 X(13)\n");
  WriteFile(dir + "/var.fdd", "FILEFORMAT MF\nDATAFILE \"var.dat\"\nORGANIZATION INDEXED\nRDDFILE \"var.rdd\"\n");
}

TEST(MfTabulex, GnuCobol4Files) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string why;
  const std::string env = GnuCobol4Env(why);
  if (env.empty()) GTEST_SKIP() << why;
  const std::string dir = ScratchDir("mf_gc4");
  RunResult c = RunMfGen(dir, env);
  ASSERT_EQ(c.exit_code, 0) << c.out;
  std::vector<std::vector<std::string>> var, rel;
  {
    std::istringstream in(ReadFile(dir + "/values.txt"));
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> v = SplitBar(line);
      if (v[0] == "V") var.push_back(v);
      if (v[0] == "R") rel.push_back(v);
    }
  }
  ASSERT_EQ(var.size(), 12u);
  ASSERT_EQ(rel.size(), 7u);

  // The variable-length sequential file has the indexed data layout.
  DescribeVar(dir);
  RunResult r = RunTabulex(dir, "var.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/var.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), var.size()) << t.raw;
  for (size_t i = 0; i < var.size(); ++i) {
    std::vector<std::string> want = {var[i][1], Number(var[i][2]), var[i][3]};
    EXPECT_EQ(t.records[i], want) << "record " << i;
  }
  // The record's whole layout: every record (20 to 34 bytes) ends inside
  // its text field, which holds the text the record holds. Mended: it was
  // left empty.
  WriteFile(dir + "/varall.rdd",
            "RECORD VR\nMAXRECORDLENGTH 40\n"
            "DATA 5 2 VR-TAG X @ @ @ @ 0 0 3 X(3)\nDATA 5 2 VR-NUM N D @ @ @ 3 0 4 9(4)\n"
            "DATA 5 2 VR-TXT X @ @ @ @ 7 0 33 X(33)\n");
  WriteFile(dir + "/varall.fdd",
            "FILEFORMAT MF\nDATAFILE \"var.dat\"\nORGANIZATION INDEXED\nRDDFILE \"varall.rdd\"\n");
  r = RunTabulex(dir, "varall.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "varall.fdd", "varall.dbf"));
  t = ReadWithPython("dbfread", dir + "/varall.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), var.size()) << t.raw;
  for (size_t i = 0; i < var.size(); ++i) {
    ASSERT_EQ(var[i].size(), 5u);
    std::vector<std::string> want = {var[i][1], Number(var[i][2]), var[i][4]};
    EXPECT_EQ(t.records[i], want) << "record " << i;
  }

  // The relative file: the empty slots between the records are no rows,
  // through the Micro Focus reader and the VIS reader alike (mended: VIS
  // gave each a blank row).
  WriteFile(dir + "/rel.rdd",
            "RECORD RR\nMAXRECORDLENGTH 12\n"
            "DATA 5 2 RR-ID N D @ @ @ 0 0 4 9(4)\nDATA 5 2 RR-NAME X @ @ @ @ 4 0 8 X(8)\n");
  for (const char* format : {"MF", "VIS"}) {
    SCOPED_TRACE(format);
    WriteFile(dir + "/rel.fdd", "FILEFORMAT " + std::string(format) +
                                    "\nDATAFILE \"rel.dat\"\nORGANIZATION RELATIVE\nRDDFILE \"rel.rdd\"\n");
    r = RunTabulex(dir, "rel.fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    t = ReadWithPython("dbfread", dir + "/rel.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), rel.size()) << t.raw;
    for (size_t i = 0; i < rel.size(); ++i) {
      std::vector<std::string> want = {Number(rel[i][1]), rel[i][2]};
      EXPECT_EQ(t.records[i], want) << "record " << i;
    }
  }
}

// 20-byte records ID X(4), NAME X(10), CITY X(6) in file order.
mffix::Fixture Fixture(bool compressed) {
  mffix::Fixture fx;
  const char* cities[] = {"OSLO  ", "ROME  ", "BERN  "};
  for (int i = 0; i < 23; ++i) {
    std::string id = std::to_string(1000 + (i * 13) % 23);
    std::string name = "PERSON" + std::to_string(i);
    name.resize(10, ' ');
    fx.records.push_back(id + name + cities[i % 3]);
  }
  fx.fanout = 4;
  fx.compressed = compressed;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.extraTypes = {0, 0, 1, 0, 8};
  return fx;
}

const char* kRdd =
    "RECORD PERSON\nMAXRECORDLENGTH 20\n"
    "DATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 NAME X @ @ @ @ 4 0 10 X(10)\n"
    "DATA 5 2 CITY X @ @ @ @ 14 0 6 X(6)\n";

std::string Fdd(const std::string& format, const std::string& data, const std::string& rdd = "p.rdd") {
  return "FILEFORMAT " + format + "\nDATAFILE \"" + data + "\"\nORGANIZATION INDEXED\nRDDFILE \"" + rdd + "\"\n";
}

TEST(MfTabulex, FixtureIndexedFiles) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("mf_fix");
  WriteFile(dir + "/p.rdd", kRdd);
  const struct {
    const char* name;
    const char* format;
    bool compressed;
    int which;  // 0 IDXFORMAT 3/4, 1 SCO, 2 IDXFORMAT8
    int freeListAt = -1;  // IDXFORMAT8 with deleted records: where their list lies
  } files[] = {{"i34", "MF", false, 0}, {"c34", "MF", true, 0}, {"sco", "MFSCO", false, 1},
               {"i8", "MF8", false, 2}, {"c8", "MF8", true, 2},  {"a8", "AUTO", false, 2},
               {"d8", "MF8", false, 2, 9}, {"dc8", "MF8", true, 2, 9}, {"da8", "AUTO", false, 2, 23}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string data = dir + "/" + f.name + ".dat";
    mffix::Fixture fx = Fixture(f.compressed);
    // Mended: reading started where offset 152 points, which in a file that
    // had records deleted is their list, and the records before it were lost.
    if (f.freeListAt >= 0) {
      fx.freeListAt = f.freeListAt;
      fx.deleted.assign(fx.records.size(), "");
      fx.deleted[1] = "9999DELETED   OSLO  ";
      fx.deleted[15] = "9998DELETED   ROME  ";
    }
    bool ok = f.which == 0 ? mffix::WriteIdx34(fx, data, dir + "/" + f.name + ".idx")
                           : f.which == 1 ? mffix::WriteSco(fx, data) : mffix::WriteMf8(fx, data);
    ASSERT_TRUE(ok);
    WriteFile(dir + "/" + f.name + ".fdd", Fdd(f.format, std::string(f.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(f.name) + ".fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    OracleTable t = ReadWithPython("dbfread", dir + "/" + f.name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), fx.records.size()) << t.raw;
    for (size_t i = 0; i < fx.records.size(); ++i) {
      const std::string& rec = fx.records[i];
      std::string name = rec.substr(4, 10), city = rec.substr(14, 6);
      name.erase(name.find_last_not_of(' ') + 1);
      city.erase(city.find_last_not_of(' ') + 1);
      std::vector<std::string> want = {rec.substr(0, 4), name, city};
      EXPECT_EQ(t.records[i], want) << "record " << i;
    }
  }
}

// An indexed file of records of varying length (6 to 40 bytes), some of
// which end inside a field. Mended: a text field that a record's end cuts
// was left empty, and a number so cut was not reported, with exit code 0:
// now the text gives the bytes the record holds (the rest blank), the
// number is left empty and reported; fields wholly beyond a record's end
// stay empty and unreported.
TEST(MfTabulex, VaryingRecordsEndingInsideFields) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("mf_cut");
  WriteFile(dir + "/v.rdd",
            "RECORD VR\nRECORDLENGTH 6\nMAXRECORDLENGTH 40\n"
            "DATA 5 2 ID X @ @ @ @ 0 0 4 X(4)\nDATA 5 2 QTY N D @ @ @ 4 0 6 9(6)\n"
            "DATA 5 2 NAME X @ @ @ @ 10 0 20 X(20)\nDATA 5 2 LONGNOTE X @ @ @ @ 10 0 30 X(30)\n"
            "DATA 5 2 AMT N D @ @ @ 30 0 7 9(5)V99\nDATA 5 2 TAIL X @ @ @ @ 37 0 3 X(3)\n");
  mffix::Fixture fx;
  fx.recLen = 40;
  fx.minLen = 6;
  fx.records = {"1001000042Criar um novo relat.0012345END", "1002000007Criar um novo relatorio",
                "1003000100Gerar folha um", "1004000001", "1005000"};
  fx.keys.push_back({{{0, 4}}, false});
  const std::vector<std::vector<std::string>> want = {
      {"1001", "42", "Criar um novo relat.", "Criar um novo relat.0012345END", "123.45", "END"},
      {"1002", "7", "Criar um novo relato", "Criar um novo relatorio", "", ""},
      {"1003", "100", "Gerar folha um", "Gerar folha um", "", ""},
      {"1004", "1", "", "", "", ""},
      {"1005", "", "", "", "", ""}};
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    fx.compressed = compressed;
    ASSERT_TRUE(mffix::WriteIdx34(fx, dir + "/v.dat", dir + "/v.idx"));
    WriteFile(dir + "/v.fdd", Fdd("MF", "v.dat", "v.rdd"));
    RunResult r = RunTabulex(dir, "v.fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, RunHead(dir, "v.fdd", "v.dbf") +
                         LeftEmpty(2, EmptyLine("QTY", {5}) + EmptyLine("AMT", {2})));
    for (const char* reader : {"dbfread", "dbf"}) {
      SCOPED_TRACE(reader);
      OracleTable t = ReadWithPython(reader, dir + "/v.dbf");
      ASSERT_TRUE(t.ok) << t.raw;
      EXPECT_EQ(t.records, want);
    }
  }
}

TEST(MfTabulex, DamagedFilesEndWithTheReadersMessage) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  const std::string dir = ScratchDir("mf_bad");
  WriteFile(dir + "/p.rdd", kRdd);
  const mffix::Fixture fx = Fixture(false);
  struct Case {
    const char* name;
    const char* format;
    int which;
    size_t at;  // byte to damage (in the index file for which 3)
    char value;
    std::string message;
  } cases[] = {
      {"hdr", "MF", 0, 10, 'X', "MF0105: File '"},                // bad header text
      {"rec", "MF", 0, 128 + 24 * 2, char(0x4F), "MF0322: "},       // a record header claiming 0xF00+ bytes
      {"node", "MF", 3, 1024, char(0x7F), "EID=CF-IXL-03"},       // a node's used count too big
      {"hdr8", "MF8", 2, 0, char(0x40), "MF80504: File '"},
      {"node8", "MF8", 2, 2048 + 2, char(0x7F), "MF8I0107: File corrupted"},
      // The header's count of live records (offset 68) one short.
      {"count8", "MF8", 2, 68 + 3, char(22),
       "\nError while copying: Error while reading: the header of 'count8.dat' counts 22 live records, but 23 were "
       "read in file order: the file is damaged, and the table may lack records or hold deleted ones.\nThe table "
       "'count8.dbf' keeps the 23 records converted before the error.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = dir + "/" + c.name + ".dat";
    const std::string index = dir + "/" + c.name + ".idx";
    ASSERT_TRUE(c.which == 2 ? mffix::WriteMf8(fx, data) : mffix::WriteIdx34(fx, data, index));
    const std::string target = c.which == 3 ? index : data;
    std::string bytes = ReadFile(target);
    ASSERT_LT(c.at, bytes.size());
    bytes[c.at] = c.value;
    WriteFile(target, bytes);
    WriteFile(dir + "/" + c.name + ".fdd", Fdd(c.format, std::string(c.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  // A truncated file: every record that is whole is converted, then the
  // cut one is reported.
  const std::string data = dir + "/cut.dat";
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, ""));
  std::string bytes = ReadFile(data);
  bytes.resize(bytes.size() - 10);
  WriteFile(data, bytes);
  WriteFile(dir + "/cut.fdd", Fdd("MF", "cut.dat"));
  RunResult r = RunTabulex(dir, "cut.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nError while copying: Error while reading: the data file ends inside a record: the last 14 "
                       "bytes, from offset 676, are no whole record of 22 bytes.\nThe table 'cut.dbf' keeps the 22 "
                       "records converted before the error.\n"),
            std::string::npos)
      << r.out;
}

// Mended: a data file of the IDXFORMAT 3/4 layout that is its 128-byte
// header alone, what a file of no records is (the fixture writer's, and
// GnuCOBOL 4's variable-length sequential file in the Micro Focus format,
// which has that layout), was refused as cut inside a header of 129 bytes,
// through MF and AUTO. It is an empty table now. A file cut inside its
// header is still refused, and so is one cut right after it whose index
// names records.
TEST(MfTabulex, HeaderAloneIsAnEmptyTable) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("mf_empty");
  WriteFile(dir + "/p.rdd", kRdd);
  mffix::Fixture none = Fixture(false);
  none.records.clear();
  none.extraTypes.clear();
  ASSERT_TRUE(mffix::WriteIdx34(none, dir + "/empty.dat", dir + "/empty.idx"));
  ASSERT_EQ(ReadFile(dir + "/empty.dat").size(), 128u);
  const std::vector<std::string> fields = {"ID C 4 0", "NAME C 10 0", "CITY C 6 0"};
  for (const char* format : {"MF", "AUTO"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("empty") + format;
    WriteFile(dir + "/" + name + ".fdd", Fdd(format, "empty.dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 0);
    std::string table = name + ".dbf";
    for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", table));
    OracleTable t = ReadWithPython("dbfread", dir + "/" + table);
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.fields, fields);
    EXPECT_TRUE(t.records.empty()) << t.raw;
  }

  // A file of records cut inside its header, or right after it with its
  // index left whole.
  ASSERT_TRUE(mffix::WriteIdx34(Fixture(false), dir + "/whole.dat", dir + "/whole.idx"));
  const std::string whole = ReadFile(dir + "/whole.dat");
  const struct {
    const char* name;
    size_t size;
    std::string said;
  } cuts[] = {
      {"cut100", 100, "MF0104: File 'cut100.dat' corrupted: it ends at offset 100, inside the 128 bytes of its header "
                      "at offset 0.\n"},
      {"cut127", 127, "MF0104: File 'cut127.dat' corrupted: it ends at offset 127, inside the 128 bytes of its header "
                      "at offset 0.\n"},
      {"cut128", 128, "MF0104: File 'cut128.dat' corrupted: it ends at offset 128, right after its header, but its "
                      "index file 'cut128.idx' holds the keys of records.\n"},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string base = dir + "/" + c.name;
    WriteFile(base + ".dat", whole.substr(0, c.size));
    WriteFile(base + ".idx", ReadFile(dir + "/whole.idx"));
    WriteFile(base + ".fdd", Fdd("MF", std::string(c.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, RunHead(dir, std::string(c.name) + ".fdd", "") + c.said);
    EXPECT_FALSE(FileExists(base + ".dbf"));
  }

  // A COBOL runtime's own: GnuCOBOL 4 writes the header alone for a file
  // it opened for output and closed.
  std::string why;
  const std::string env = GnuCobol4Env(why);
  if (env.empty()) GTEST_SKIP() << why;
  WriteFile(dir + "/novar.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. NOVAR.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT VARF ASSIGN TO \"var.dat\"\n"
            "               ORGANIZATION SEQUENTIAL.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD VARF RECORD VARYING FROM 20 TO 40 DEPENDING ON VL.\n"
            "       01 VR PIC X(40).\n"
            "       WORKING-STORAGE SECTION.\n"
            "       01 VL PIC 9(4) COMP.\n"
            "       PROCEDURE DIVISION.\n"
            "           OPEN OUTPUT VARF\n"
            "           CLOSE VARF\n"
            "           STOP RUN.\n");
  const std::string root = std::string(ORDOMAT_BINARY_DIR) + "/gnucobol4/root";
  RunResult c = RunCommand("cd " + Quote(dir) + " && " + env + Quote(root + "/usr/bin/cobc") +
                           " -x -o novar novar.cbl 2>&1 && " + env + "COB_MF_FILES=TRUE ./novar 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string bytes = ReadFile(dir + "/var.dat");
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(0, 2), "\x30\x7E");  // a record of 126 bytes after its 2-byte header
  DescribeVar(dir);
  RunResult r = RunTabulex(dir, "var.fdd");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, RunHead(dir, "var.fdd", "var.dbf"));
  OracleTable t = ReadWithPython("dbfread", dir + "/var.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.fields.size(), 3u) << t.raw;
  EXPECT_TRUE(t.records.empty()) << t.raw;
}

// The offset of the header of record `n` (from 0, records of every type
// counted) of a data file of the IDXFORMAT 3/4 layout: 128-byte header,
// 2-byte record headers (none of the records here needs 4), a type 8
// record followed by its trailer (a 2-byte count of its own bytes and the
// ones after it), each padded to a multiple of 4.
size_t Idx34RecordAt(const std::string& bytes, int n) {
  auto byte = [&bytes](size_t i) { return size_t(static_cast<unsigned char>(bytes[i])); };
  size_t at = 128;
  for (int i = 0; i < n && at + 2 <= bytes.size(); ++i) {
    size_t end = at + 2 + ((byte(at) & 0x0F) << 8 | byte(at + 1));
    if (byte(at) >> 4 == 8 && end + 2 <= bytes.size()) end += byte(end) << 8 | byte(end + 1);
    at = (end + 3) / 4 * 4;
  }
  return at;
}

}  // namespace

// Mended: a record whose length lies outside the least and greatest record
// length that the file's header gives was converted without a word, in
// files of the IDXFORMAT 3/4 data layout and IDXFORMAT8 alike (a 19-byte
// record among fixed 20-byte ones gave its last field a byte short, exit
// code 0). It is damage, reported with its offset; the records before it
// are kept, exit code 1. A record within the lengths of a file of varying
// length is no damage.
TEST(MfTabulex, RecordOutsideTheHeadersLengths) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("mf_short");
  WriteFile(dir + "/p.rdd", kRdd);
  const struct {
    const char* name;
    bool idx8;
    bool compressed;
    int minLen;
  } cases[] = {{"short34", false, false, 20}, {"shortc34", false, true, 20}, {"varying34", false, false, 19},
               {"short8", true, false, 20},   {"shortc8", true, true, 20},   {"varying8", true, false, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mffix::Fixture fx = Fixture(c.compressed);
    fx.minLen = c.minLen;
    fx.records[5] = fx.records[5].substr(0, 14) + "BERGE";
    const std::string data = dir + "/" + c.name + ".dat";
    ASSERT_TRUE(c.idx8 ? mffix::WriteMf8(fx, data) : mffix::WriteIdx34(fx, data, ""));
    WriteFile(dir + "/" + c.name + ".fdd", Fdd(c.idx8 ? "MF8" : "MF", std::string(c.name) + ".dat"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    OracleTable t = ReadWithPython("dbfread", dir + "/" + c.name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    if (c.minLen == 19) {
      EXPECT_EQ(r.exit_code, 0) << r.out;
      ASSERT_EQ(t.records.size(), fx.records.size()) << t.raw;
      EXPECT_EQ(t.records[5][2], "BERGE");
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_EQ(t.records.size(), 5u) << t.raw;
    const std::string tail = " holds 19 bytes, but the header gives its records 20 to 20 bytes.\nThe table '" +
                             std::string(c.name) + ".dbf' keeps the 5 records converted before the error.\n";
    if (c.idx8) {
      const std::string head = "\nError while copying: MF80727: File '" + std::string(c.name) +
                               ".dat' corrupted: the record at offset ";
      const size_t at = r.out.find(head);
      ASSERT_NE(at, std::string::npos) << r.out;
      EXPECT_NE(r.out.find(tail, at), std::string::npos) << r.out;
      continue;
    }
    // Record 5 follows five records and the skipped ones of types 1 and 8
    // (and, compressed, the system record in front of them).
    const size_t at = Idx34RecordAt(ReadFile(data), 5 + 2 + (c.compressed ? 1 : 0));
    EXPECT_EQ(r.out, RunHead(dir, std::string(c.name) + ".fdd", std::string(c.name) + ".dbf") +
                         "\nError while copying: MF0323: File '" + c.name +
                         ".dat' corrupted: the record at offset " + std::to_string(at) + tail);
  }
}

// The same damage in a file that a COBOL runtime wrote: GnuCOBOL 4 writes a
// variable-length sequential file in the Micro Focus format with the
// IDXFORMAT 3/4 data layout, its header giving 20 to 40 bytes. The length
// word of its third record (20 bytes) is lowered to 19, as a damaged
// record header would say: the record and the padding after it still end
// where the next record begins, so nothing but the length check tells.
TEST(MfTabulex, GnuCobol4RecordBelowTheHeadersLeast) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string why;
  const std::string env = GnuCobol4Env(why);
  if (env.empty()) GTEST_SKIP() << why;
  const std::string dir = ScratchDir("mf_gc4_short");
  RunResult c = RunMfGen(dir, env);
  ASSERT_EQ(c.exit_code, 0) << c.out;
  std::string bytes = ReadFile(dir + "/var.dat");
  ASSERT_GT(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(56, 2), std::string("\x00\x28", 2));  // greatest: 40
  EXPECT_EQ(bytes.substr(60, 2), std::string("\x00\x14", 2));  // least: 20
  const size_t at = Idx34RecordAt(bytes, 2);
  ASSERT_EQ(bytes.substr(at, 2), std::string("\x40\x14", 2));  // a 20-byte record (type 4)
  bytes[at + 1] = 0x13;
  WriteFile(dir + "/var.dat", bytes);
  DescribeVar(dir);
  RunResult r = RunTabulex(dir, "var.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "var.fdd", "var.dbf") + "\nError while copying: MF0323: File 'var.dat' corrupted: the "
                   "record at offset " +
                       std::to_string(at) +
                       " holds 19 bytes, but the header gives its records 20 to 40 bytes.\nThe table 'var.dbf' keeps "
                       "the 2 records converted before the error.\n");
  OracleTable t = ReadWithPython("dbfread", dir + "/var.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records.size(), 2u) << t.raw;
}

namespace {

// Mended: a record whose header gives a type that the IDXFORMAT 3/4 format
// does not define (9 to 15) was read as data: a deleted record whose type
// 2 a damage turned into 0xA became one more row of the table, exit code
// 0. Such a header is damage, reported with its offset; the records before
// it are kept, exit code 1. The deleted record, intact, is passed over.
TEST(MfTabulex, RecordOfATypeTheFormatLacks) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("mf_type");
  WriteFile(dir + "/p.rdd", kRdd);
  mffix::Fixture fx = Fixture(false);
  fx.deleted.assign(fx.records.size(), "");
  fx.deleted[5] = "9999DELETED   OSLO  ";
  for (int type = 2; type <= 15; ++type) {
    if (type > 2 && type < 9) continue;
    SCOPED_TRACE(type);
    const std::string name = "t" + std::to_string(type);
    const std::string data = dir + "/" + name + ".dat";
    ASSERT_TRUE(mffix::WriteIdx34(fx, data, ""));
    std::string bytes = ReadFile(data);
    // The deleted record follows five records and the skipped ones of types 1 and 8.
    const size_t at = Idx34RecordAt(bytes, 5 + 2);
    ASSERT_EQ(bytes.substr(at, 2), std::string("\x20\x14", 2));
    bytes[at] = char(type << 4);
    WriteFile(data, bytes);
    WriteFile(dir + "/" + name + ".fdd", Fdd("MF", name + ".dat"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    OracleTable t = ReadWithPython("dbfread", dir + "/" + name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    if (type == 2) {
      EXPECT_EQ(r.exit_code, 0) << r.out;
      EXPECT_EQ(t.records.size(), fx.records.size()) << t.raw;
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", name + ".dbf") + "\nError while copying: MF0333: File '" +
                         name + ".dat' corrupted: the record at offset " + std::to_string(at) + " is of type " +
                         std::to_string(type) + ", which no record of an IDXFORMAT 3/4 file has.\nThe table '" + name +
                         ".dbf' keeps the 5 records converted before the error.\n");
    EXPECT_EQ(t.records.size(), 5u) << t.raw;
  }
}

// The same damage in a file that GnuCOBOL 4 wrote with the IDXFORMAT 3/4
// data layout: the type of its third record (4, a user record of 20 bytes,
// as the header allows) becomes 0xA. Mended: it was read as a record.
TEST(MfTabulex, GnuCobol4RecordOfATypeTheFormatLacks) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string why;
  const std::string env = GnuCobol4Env(why);
  if (env.empty()) GTEST_SKIP() << why;
  const std::string dir = ScratchDir("mf_gc4_type");
  RunResult c = RunMfGen(dir, env);
  ASSERT_EQ(c.exit_code, 0) << c.out;
  std::string bytes = ReadFile(dir + "/var.dat");
  const size_t at = Idx34RecordAt(bytes, 2);
  ASSERT_EQ(bytes.substr(at, 2), std::string("\x40\x14", 2));
  bytes[at] = char(0xA0);
  WriteFile(dir + "/var.dat", bytes);
  DescribeVar(dir);
  RunResult r = RunTabulex(dir, "var.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "var.fdd", "var.dbf") + "\nError while copying: MF0333: File 'var.dat' corrupted: the "
                   "record at offset " +
                       std::to_string(at) +
                       " is of type 10, which no record of an IDXFORMAT 3/4 file has.\nThe table 'var.dbf' keeps the "
                       "2 records converted before the error.\n");
  OracleTable t = ReadWithPython("dbfread", dir + "/var.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records.size(), 2u) << t.raw;
}

// Mended: an IDXFORMAT 3/4 data file cut right after a whole record (a file
// of 108 records of 200 bytes cut at 332 bytes, its header and one record,
// beside its whole index file) was read to the cut as a whole file is, exit
// code 0, and so was an SCO data file cut after a whole slot or to nothing;
// a compressed file's header alone was an empty table. The index names
// records beyond the cut: the table keeps the records read and the run ends
// with exit code 1, saying how many records the index names; the header
// alone is refused, compressed or not. Whole files read as before.
TEST(MfTabulex, DataFileCutRightAfterAWholeRecord) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("mf_cut_whole");
  WriteFile(dir + "/c.rdd",
            "RECORD CUST\nMAXRECORDLENGTH 200\n"
            "DATA 5 2 ID X @ @ @ @ 0 0 6 X(6)\nDATA 5 2 NAME X @ @ @ @ 6 0 20 X(20)\n"
            "DATA 5 2 CITY X @ @ @ @ 26 0 6 X(6)\n");
  mffix::Fixture fx;
  fx.recLen = fx.minLen = 200;
  const char* cities[] = {"OSLO  ", "ROME  ", "BERN  "};
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 108; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "%06d", (i * 37) % 108 + 1);
    std::string name = "CUSTOMER " + std::to_string(i);
    rows.push_back({id, name, Trim(cities[i % 3])});
    name.resize(20, ' ');
    std::string record = id + name + cities[i % 3] + "NOTE " + std::to_string(i * 7);
    record.resize(200, '.');
    fx.records.push_back(record);
  }
  fx.keys = {{{{0, 6}}, false}, {{{26, 6}}, true}};
  fx.fanout = 8;
  ASSERT_TRUE(mffix::WriteIdx34(fx, dir + "/p.dat", dir + "/p.idx"));
  ASSERT_TRUE(mffix::WriteSco(fx, dir + "/s.dat"));
  fx.compressed = true;
  ASSERT_TRUE(mffix::WriteIdx34(fx, dir + "/z.dat", dir + "/z.idx"));
  const std::string plain = ReadFile(dir + "/p.dat"), sco = ReadFile(dir + "/s.dat"), packed = ReadFile(dir + "/z.dat");
  ASSERT_EQ(Idx34RecordAt(plain, 1), 332u);  // the header and one record of 202 bytes, padded
  const struct {
    const char* name;
    const std::string& from;  // p.dat, s.dat (SCO) or z.dat (compressed, a system record first)
    const char* format;
    size_t size;
    int rows;
  } cuts[] = {
      {"p1", plain, "MF", 332, 1},
      {"p107", plain, "AUTO", Idx34RecordAt(plain, 107), 107},
      {"p108", plain, "MF", plain.size(), 108},
      {"z0", packed, "MF", Idx34RecordAt(packed, 1), 0},
      {"z1", packed, "MF", Idx34RecordAt(packed, 2), 1},
      {"s0", sco, "MFSCO", 0, 0},
      {"s1", sco, "MFSCO", 201, 1},
      {"s107", sco, "MFSCO", 107 * 201, 107},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    const std::string base = dir + "/" + c.name;
    const bool isSco = &c.from == &sco;
    const std::string index = std::string(c.name) + (isSco ? ".dat.idx" : ".idx");
    WriteFile(base + ".dat", c.from.substr(0, c.size));
    WriteFile(dir + "/" + index, ReadFile(dir + (isSco ? "/s.dat.idx" : &c.from == &plain ? "/p.idx" : "/z.idx")));
    WriteFile(base + ".fdd", Fdd(c.format, std::string(c.name) + ".dat", "c.rdd"));
    RunResult r = RunTabulex(dir, std::string(c.name) + ".fdd");
    std::string said = RunHead(dir, std::string(c.name) + ".fdd", std::string(c.name) + ".dbf");
    if (c.rows < 108)
      said += "\nError while copying: Error while reading: the data file '" + std::string(c.name) +
              ".dat' was cut short: it ends at offset " + std::to_string(c.size) + ", but its index file '" + index +
              "' names 108 records, " + std::to_string(108 - c.rows) +
              " of them beyond that end: those records are lost.\nThe table '" + c.name + ".dbf' keeps the " +
              std::to_string(c.rows) + " records converted before the error.\n";
    EXPECT_EQ(r.exit_code, c.rows < 108 ? 1 : 0);
    EXPECT_EQ(r.out, said);
    OracleTable t = ReadWithPython("dbfread", base + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, std::vector<std::vector<std::string>>(rows.begin(), rows.begin() + c.rows));
  }
  // The compressed file's header alone.
  WriteFile(dir + "/z.dat", packed.substr(0, 128));
  WriteFile(dir + "/z.fdd", Fdd("MF", "z.dat", "c.rdd"));
  RunResult r = RunTabulex(dir, "z.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, RunHead(dir, "z.fdd", "") +
                       "MF0104: File 'z.dat' corrupted: it ends at offset 128, right after its header, but its index "
                       "file 'z.idx' holds the keys of records.\n");
  EXPECT_FALSE(FileExists(dir + "/z.dbf"));
}

}  // namespace
