// The whole road: COBOL source -> descriptors written by the generator's
// writers -> Tabulex -> .DBF, read back by an independent dBASE reader and
// compared with what a real COBOL runtime (GnuCOBOL) wrote and displayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <cstdlib>
#include <sstream>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tool(const char* name) { return std::string(ORDOMAT_BINARY_DIR) + "/" + name; }
std::string Descrgen() { return Tool("tests/tools/descrgen"); }

bool Prerequisites(std::string* why) {
  if (!HaveTool(Tool("Tabulex")) || !HaveTool(Descrgen())) *why = "Tabulex or descrgen is not built";
  else if (!HaveTool("/usr/bin/cobc")) *why = "GnuCOBOL (cobc) is not installed";
  else if (!HavePythonReaders()) *why = "python3 with dbfread and dbf is not installed";
  return why->empty();
}

// Values that the floating-point columns print with six decimals of the
// mantissa: equal within that precision.
void ExpectFloat(const std::string& got, const std::string& want, const std::string& where) {
  double g = std::strtod(got.c_str(), nullptr), w = std::strtod(want.c_str(), nullptr);
  EXPECT_NEAR(g, w, std::fabs(w) * 1e-6 + 1e-9) << where << ": " << got << " vs " << want;
}

}  // namespace

// One record with fields of many usages and sign forms, a table, a group
// table and a redefinition, plus a line-sequential file; in the Micro
// Focus dialect (format MF) and in an IBM dialect (no format of its own:
// the sequential reader), separate and inline.
TEST(LayscanEndToEnd, GnuCobolUsages) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  std::string base = ScratchDir("../generator/e2e_usages");
  std::string src = std::string(ORDOMAT_TEST_DATA) + "/generator/usages.cbl";
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(base, src, "usages", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& uses = rows["U"];
  const std::vector<std::vector<std::string>>& lines = rows["L"];
  ASSERT_EQ(uses.size(), 12u);
  ASSERT_EQ(lines.size(), 12u);

  struct Road {
    const char* name;
    const char* options;
    const char* format;
  } roads[] = {{"mf", "-lang=mf", "MF"},
               {"mf_inline", "-lang=mf -inline-rdd", "MF"},
               {"vsii", "-lang=vsii -lang2=mf", "DEFAULTFILEFORMAT"}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::string dir = base + "/" + road.name;
    RunResult g = RunCommand("mkdir -p " + Quote(dir) + " && cd " + Quote(dir) + " && cp ../usages.dat ../lines.dat . && " +
                             Quote(Descrgen()) + " " + road.options + " " + Quote(src) + " 2>&1");
    ASSERT_EQ(g.exit_code, 0) << g.out;
    EXPECT_NE(ReadFile(dir + "/use-file.fdd").find(std::string("FILEFORMAT   ") + road.format + "\n"),
              std::string::npos);

    RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " use-file.fdd 2>&1");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    OracleTable t = ReadWithPython("dbfread", dir + "/use-file.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    std::vector<std::string> names;
    for (const std::string& f : t.fields) names.push_back(f.substr(0, f.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"U_NAME", "U_UNS", "U_SGN", "U_LEAD", "U_LSEP", "U_TSEP", "U_COMP",
                                               "U_UCOMP", "U_COMP5", "U_PACK", "U_UPACK", "U_F1", "U_F2", "U_CX2", "U_CX1", "U_TAB_1",
                                               "U_TAB_2", "U_TAB_3", "U_GA_1", "U_GB_1", "U_GA_2", "U_GB_2",
                                               "U_DATE", "U_YY", "U_MM", "U_DD"}));
    ASSERT_EQ(t.records.size(), uses.size());
    for (size_t i = 0; i < uses.size(); ++i) {
      const std::vector<std::string>& v = uses[i];
      const std::vector<std::string>& got = t.records[i];
      ASSERT_EQ(got.size(), 26u);
      ASSERT_EQ(v.size(), 27u);
      for (size_t k = 0; k < 26; ++k) {
        std::string where = "record " + std::to_string(i) + " field " + names[k];
        const std::string& want = v[k + 1];
        if (k == 0 || k == 18 || k == 20)
          EXPECT_EQ(got[k], RightTrim(want)) << where;
        else if (k == 11 || k == 12)
          ExpectFloat(got[k], want, where);
        else
          EXPECT_EQ(got[k], Canonical(want)) << where;
      }
    }

    r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " line-file.fdd 2>&1");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    t = ReadWithPython("dbfread", dir + "/line-file.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string>& v = lines[i];
      EXPECT_EQ(t.records[i], (std::vector<std::string>{RightTrim(v[1]), Canonical(v[2]), Canonical(v[3])}))
          << "line " << i;
    }
  }
}

namespace {

const char kAcctProgram[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. ACCTLIST.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       CONFIGURATION SECTION.\n"
    "       SPECIAL-NAMES.\n"
    "           ALPHABET EBC IS EBCDIC.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT ACCT-FILE ASSIGN TO \"acctdata.ps\"\n"
    "               ORGANIZATION IS SEQUENTIAL.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  ACCT-FILE\n"
    "           CODE-SET IS EBC.\n"
    "       COPY CVACT01Y.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";

}  // namespace

// A mainframe file in EBCDIC, its record in the application's copybook and
// the FD's CODE-SET naming an EBCDIC alphabet: every field of every record
// equals the ASCII twin.
TEST(LayscanEndToEnd, CardDemoAccountsFromTheCopybook) {
  if (!HaveTool(Tool("Tabulex")) || !HaveTool(Descrgen())) GTEST_SKIP() << "Tabulex or descrgen is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string corpus = std::string(ORDOMAT_CORPUS) + "/carddemo";
  std::string ebcdic = corpus + "/data/EBCDIC/AWS.M2.CARDDEMO.ACCTDATA.PS";
  if (!FileExists(ebcdic)) GTEST_SKIP() << "the carddemo corpus is not there: " << ebcdic;
  std::string dir = ScratchDir("../generator/e2e_carddemo");
  WriteFile(dir + "/acct.cbl", kAcctProgram);
  RunResult g = RunCommand("cd " + Quote(dir) + " && ln -s " + Quote(ebcdic) + " acctdata.ps && " + Quote(Descrgen()) +
                           " -lang=mf -copylib-dir=" + Quote(corpus + "/cpy") + " -copylib-sfx=.cpy acct.cbl 2>&1");
  ASSERT_EQ(g.exit_code, 0) << g.out;
  std::string rdd = ReadFile(dir + "/acct-file_account-record.rdd");
  EXPECT_NE(rdd.find("\nALPHABET     EBCDIC APPLIED_TO ALL\n"), std::string::npos) << rdd;
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " acct-file.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;

  std::vector<std::string> twin = AccountTwin(corpus + "/data/ASCII/acctdata.txt");
  ASSERT_EQ(twin.size(), 50u);
  OracleTable t = ReadWithPython("dbfread", dir + "/acct-file.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.fields.size(), 12u);  // the FILLER is not described
  ASSERT_EQ(t.records.size(), twin.size());
  for (size_t i = 0; i < twin.size(); ++i) {
    std::vector<std::string> want = AccountFields(twin, i);
    EXPECT_EQ(t.records[i], want) << "record " << i;
  }
}

// Bit items (a Fujitsu feature), placed inside their run of bytes, decode
// to the bits stored; the file is read by the sequential reader.
TEST(LayscanEndToEnd, BitItems) {
  if (!HaveTool(Tool("Tabulex")) || !HaveTool(Descrgen())) GTEST_SKIP() << "Tabulex or descrgen is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("../generator/e2e_bits");
  WriteFile(dir + "/bits.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. BITS.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT BIT-FILE ASSIGN TO \"bit.dat\"\n"
            "               ORGANIZATION IS SEQUENTIAL.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD  BIT-FILE.\n"
            "       01  BIT-REC.\n"
            "           05 B1 PIC 1(3) USAGE BIT.\n"
            "           05 B2 PIC 1(6) USAGE BIT.\n"
            "           05 X PIC X.\n"
            "           05 BT PIC 1(3) USAGE BIT OCCURS 3.\n"
            "       PROCEDURE DIVISION.\n"
            "           STOP RUN.\n");
  // 101 110011 (and 7 bits of the run's last byte), Z, 101 001 010.
  WriteFile(dir + "/bit.dat", std::string("\xb9\x80Z\xa5\x40\x3f\xffQ\x00\x00", 10));
  RunResult g = RunCommand("cd " + Quote(dir) + " && " + Quote(Descrgen()) + " -lang=fsc bits.cbl 2>&1");
  ASSERT_EQ(g.exit_code, 0) << g.out;
  std::string fdd = ReadFile(dir + "/bit-file.fdd");
  size_t at = fdd.find("FILEFORMAT   FSC\n");
  ASSERT_NE(at, std::string::npos) << fdd;
  WriteFile(dir + "/bit-file.fdd", fdd.replace(at, 17, "FILEFORMAT   SEQ\n"));
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " bit-file.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/bit-file.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0], (std::vector<std::string>{"101", "110011", "Z", "101", "001", "010"}));
  EXPECT_EQ(t.records[1], (std::vector<std::string>{"001", "111111", "Q", "000", "000", "000"}));
}

// Scaled pictures: each P is a digit the record does not store, so the
// column is wide enough for the whole value (12300, 0.00999), written by
// GnuCOBOL and read back by an independent reader.
TEST(LayscanEndToEnd, ScaledPictures) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  std::string dir = ScratchDir("../generator/e2e_scaled");
  WriteFile(dir + "/scaled.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. SCALED.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT SC-FILE ASSIGN TO \"scaled.dat\"\n"
            "               ORGANIZATION IS SEQUENTIAL.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD  SC-FILE.\n"
            "       01  SC-REC.\n"
            "           05 HI PIC 9(3)P(2).\n"
            "           05 LO PIC P(2)9(3).\n"
            "           05 SH PIC S9(3)P(2) SIGN LEADING SEPARATE.\n"
            "           05 BH PIC 9(3)P(3) COMP.\n"
            "       PROCEDURE DIVISION.\n"
            "           OPEN OUTPUT SC-FILE.\n"
            "           MOVE 12300 TO HI. MOVE 0.00999 TO LO.\n"
            "           MOVE -45600 TO SH. MOVE 999000 TO BH.\n"
            "           WRITE SC-REC.\n"
            "           MOVE 99900 TO HI. MOVE 0.00001 TO LO.\n"
            "           MOVE 100 TO SH. MOVE 1000 TO BH.\n"
            "           WRITE SC-REC.\n"
            "           CLOSE SC-FILE.\n"
            "           STOP RUN.\n");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o scaled scaled.cbl 2>&1 && ./scaled 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  RunResult g = RunCommand("cd " + Quote(dir) + " && " + Quote(Descrgen()) + " -lang=mf scaled.cbl 2>&1");
  ASSERT_EQ(g.exit_code, 0) << g.out;
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " sc-file.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/sc-file.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0], (std::vector<std::string>{"12300", "0.00999", "-45600", "999000"}));
  EXPECT_EQ(t.records[1], (std::vector<std::string>{"99900", "0.00001", "100", "1000"}));
}

// A record copybook whose entries start at level 05, read in copybook mode
// by Layscan itself: the stub puts a record around it, as the program that
// wrote the data does, so the descriptor describes the whole record
// (REDEFINES, a group table, packed and binary fields), and every value
// GnuCOBOL wrote comes back through Tabulex as the program displayed it.
TEST(LayscanEndToEnd, LevelFiveCopybookThroughTheRoad) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  if (!HaveTool(Tool("Layscan"))) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/e2e_level05");
  std::string data = std::string(ORDOMAT_TEST_DATA) + "/generator/";
  RunCommand("mkdir -p " + Quote(dir + "/lib") + " && cp " + Quote(data + "acctrec.cpy") + " " + Quote(dir + "/lib") +
             " && cp " + Quote(data + "acctrec.cpy") + " " + Quote(data + "acctwrite.cbl") + " " + Quote(dir));
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, dir + "/acctwrite.cbl", "acctwrite", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& accounts = rows["A"];
  ASSERT_EQ(accounts.size(), 9u);

  RunResult g = RunCommand("cd " + Quote(dir) + " && TMPDIR=" + Quote(dir) + " " + Quote(Tool("Layscan")) +
                           " -organization=seq -data-file-name=acct.dat lib/acctrec.cpy 2>&1");
  ASSERT_EQ(g.exit_code, 0) << g.out;
  EXPECT_EQ(g.out, "*Reading* lib/acctrec.cpy\n*Writing* acctrec.fdd\nErrors: 0, Warnings: 0\n");
  std::string fdd = ReadFile(dir + "/acctrec.fdd");
  EXPECT_NE(fdd.find("RECORDLENGTH    80\nMAXRECORDLENGTH 80\n"), std::string::npos) << fdd;
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " acctrec.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;

  OracleTable t = ReadWithPython("dbfread", dir + "/acctrec.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.fields.size(), 15u) << t.raw;  // the FILLERs are not described
  ASSERT_EQ(t.records.size(), accounts.size());
  const std::set<size_t> texts = {1, 4, 14};  // status, date, group
  for (size_t i = 0; i < accounts.size(); ++i) {
    const std::vector<std::string>& want = accounts[i];
    const std::vector<std::string>& got = t.records[i];
    ASSERT_EQ(want.size(), 16u);
    ASSERT_EQ(got.size(), 15u);
    for (size_t k = 0; k < got.size(); ++k) {
      const std::string& w = want[k + 1];
      EXPECT_EQ(got[k], texts.count(k) ? RightTrim(w) : Canonical(w)) << "record " << i << " field " << t.fields[k];
    }
  }
}

// A mainframe file as an IBM program describes it (-lang=vsii, IBM binary
// sizes): SPECIAL-NAMES name an EBCDIC alphabet, the FD's CODE-SET takes
// it. GnuCOBOL cannot write through CODE-SET, so it writes the record with
// its display fields in ASCII and to_ebcdic.py turns those into EBCDIC
// (code page 037, signed zoned numbers with the zones C and D), leaving the
// binary and packed bytes as GnuCOBOL wrote them. Every value comes back as
// the writing program displayed it.
TEST(LayscanEndToEnd, EbcdicFileOfAnIbmProgram) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  if (!HaveTool(Tool("Layscan"))) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/e2e_ebcdic");
  std::string data = std::string(ORDOMAT_TEST_DATA) + "/generator/";
  RunCommand("cp " + Quote(data + "ebcrec.cpy") + " " + Quote(data + "ebcwrite.cbl") + " " +
             Quote(data + "ebcread.cbl") + " " + Quote(dir));
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, dir + "/ebcwrite.cbl", "ebcwrite", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& values = rows["E"];
  ASSERT_EQ(values.size(), 6u);
  RunResult x = RunCommand("cd " + Quote(dir) + " && /usr/bin/python3 " + Quote(data + "to_ebcdic.py") +
                           " ebcdata.asc ebcdata.dat 43 X:0:10 S:10:5 S:15:5 U:20:4 2>&1");
  ASSERT_EQ(x.exit_code, 0) << x.out;

  RunResult g = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Layscan")) +
                           " -no-pp -lang=vsii -lo-stor-mode=word ebcread.cbl 2>&1");
  ASSERT_EQ(g.exit_code, 0) << g.out;
  EXPECT_NE(g.out.find("Errors: 0, Warnings: 0"), std::string::npos) << g.out;
  std::string fdd = ReadFile(dir + "/e-file.fdd");
  EXPECT_NE(fdd.find("\nALPHABET     EBCDIC\n"), std::string::npos) << fdd;
  EXPECT_NE(fdd.find("RECORDLENGTH    43\n"), std::string::npos) << fdd;
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " e-file.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;

  OracleTable t = ReadWithPython("dbfread", dir + "/e-file.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.fields.size(), 8u) << t.raw;
  ASSERT_EQ(t.records.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(values[i].size(), 9u);
    for (size_t k = 0; k < 8; ++k) {
      const std::string& want = values[i][k + 1];
      EXPECT_EQ(t.records[i][k], k == 0 ? RightTrim(want) : Canonical(want))
          << "record " << i << " field " << t.fields[k];
    }
  }
}

// A comma (or semicolon) with a blank after it separates also after a
// PICTURE string: the record is as long as GnuCOBOL makes it, and every
// record it wrote converts with the values it displayed.
TEST(LayscanEndToEnd, SeparatorCommasAfterPictures) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  if (!HaveTool(Tool("Layscan"))) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/e2e_pic_commas");
  WriteFile(dir + "/commas.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. COMMAS.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT C-FILE ASSIGN TO \"commas.dat\"\n"
            "               ORGANIZATION IS SEQUENTIAL.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD  C-FILE.\n"
            "       01  C-REC.\n"
            "           05 A PIC 9, BLANK WHEN ZERO.\n"
            "           05 C PIC 9(4), COMP-3.\n"
            "           05 T PIC X(3), VALUE SPACES.\n"
            "           05 P PIC S9(5); COMP-3.\n"
            "           05 G PIC Z,ZZ9.99,\n"
            "              VALUE ZERO.\n"
            "           05 N PIC 9,999.\n"
            "       WORKING-STORAGE SECTION.\n"
            "       01  I PIC 9.\n"
            "       01  D-P PIC -9(5).\n"
            "       PROCEDURE DIVISION.\n"
            "           OPEN OUTPUT C-FILE.\n"
            "           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3\n"
            "               MOVE I TO A\n"
            "               COMPUTE C = I * 1111\n"
            "               MOVE \"ABC\" TO T\n"
            "               COMPUTE P = I * -12345\n"
            "               COMPUTE G = I * 1234.56\n"
            "               COMPUTE N = I * 1001\n"
            "               WRITE C-REC\n"
            "               MOVE P TO D-P\n"
            "               DISPLAY \"C|\" A \"|\" C \"|\" T \"|\" D-P \"|\" G \"|\" N\n"
            "           END-PERFORM.\n"
            "           CLOSE C-FILE.\n"
            "           STOP RUN.\n");
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, dir + "/commas.cbl", "commas", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& values = rows["C"];
  ASSERT_EQ(values.size(), 3u);
  const size_t bytes = ReadFile(dir + "/commas.dat").size();
  ASSERT_EQ(bytes % 3, 0u);

  RunResult g = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Layscan")) + " -no-pp -lang=vsii commas.cbl 2>&1");
  ASSERT_EQ(g.exit_code, 0) << g.out;
  std::string fdd = ReadFile(dir + "/c-file.fdd");
  EXPECT_NE(fdd.find("RECORDLENGTH    " + std::to_string(bytes / 3) + "\n"), std::string::npos) << fdd;
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " c-file.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/c-file.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(values[i].size(), 7u);
    ASSERT_EQ(t.records[i].size(), 6u) << t.raw;
    for (size_t k = 0; k < 6; ++k) {
      std::string want = values[i][k + 1];
      if (k == 2) {
        EXPECT_EQ(t.records[i][k], RightTrim(want)) << "record " << i << " field " << k;
        continue;
      }
      want.erase(std::remove(want.begin(), want.end(), ','), want.end());  // the edited numbers' grouping
      EXPECT_EQ(t.records[i][k], Canonical(want)) << "record " << i << " field " << k;
    }
  }
}

// Tables of each shape without expansion (-no-expand-tables), measured
// through Layscan and Tabulex: a table of single fields is not converted
// (its one DATA line is a comment), a group table is converted once, its
// fields at its first element, and the tables within it as their own
// shape says. Mended: every such table was warned of as "no more than its
// first element is converted", of those of single fields too, where none
// is; now each warning says what the table gives.
TEST(LayscanEndToEnd, UnexpandedTablesConvertWhatTheirWarningsSay) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  if (!HaveTool(Tool("Layscan"))) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("../generator/e2e_unexpanded");
  std::string src = std::string(ORDOMAT_TEST_DATA) + "/generator/tables.cbl";
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, src, "tables", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& shown = rows["T"];
  ASSERT_EQ(shown.size(), 2u);

  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Layscan")) + " -no-pp -lang=mf " +
                           "-no-expand-tables " + Quote(src) + " 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string table = "Warning: Table '%s' of %s elements is written as one DATA line (no-expand-tables): ";
  auto warning = [&](const std::string& at, const std::string& name, const std::string& count,
                     const std::string& what) {
    std::string w = table;
    w.replace(w.find("%s"), 2, name);
    w.replace(w.find("%s"), 2, count);
    return src + ":" + at + ": " + w + what + ".\n";
  };
  const std::string none = "none of its elements is converted", first = "only its first element is converted";
  EXPECT_EQ(r.out, "*Reading* " + src + "\n*Writing* tab-file.fdd\n" + warning("18:12", "T-S", "2", none) +
                       warning("19:12", "T-G", "2", first) + warning("22:12", "T-ROW", "3", none) +
                       warning("23:15", "T-CELL", "4", none) +
                       warning("24:12", "T-MIX", "2", first + " (the tables in it are warned of on their own)") +
                       warning("26:15", "T-MT", "2", none) + warning("28:12", "T-ODO", "3", first) +
                       "Errors: 0, Warnings: 7\n");

  r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " tab-file.fdd 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/tab-file.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.fields, (std::vector<std::string>{"T_KEY C 3 0", "T_GA C 1 0", "T_GB N 1 0", "T_MA C 1 0",
                                                  "T_N N 1 0", "T_OA C 2 0"}));
    ASSERT_EQ(t.records.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(t.records[i], std::vector<std::string>(shown[i].begin() + 1, shown[i].end())) << "record " << i + 1;
  }
}
