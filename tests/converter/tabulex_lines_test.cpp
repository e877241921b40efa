// Tabulex reading the line-sequential files that GnuCOBOL writes from
// lsgen.cbl, in every reader kind that reads such files: printed reports
// with page marks (form feeds), and lines whose blanks are TABs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }

RunResult RunTabulex(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && timeout 60 " + Quote(Tabulex()) + " " + args + " 2>&1");
}

const std::vector<const char*> kKinds = {"SEQ", "MF", "RM", "ACU"};

const char* kReportRdd =
    "RECORD REPORT-LINE\nMAXRECORDLENGTH 30\n"
    "DATA 1 05 RL-NAME X @ @ @ @ 0 0 20 X(20)\nDATA 1 05 RL-AMOUNT NE D @ @ @ 20 0 7 ZZZ9.99\n";

const char* kStudentRdd =
    "RECORD STUDENT-REC\nMAXRECORDLENGTH 74\n"
    "DATA 1 05 ST-ID N D @ @ @ 0 0 6 9(6)\nDATA 1 05 ST-NAME X @ @ @ @ 8 0 30 X(30)\n"
    "DATA 1 05 ST-CITY X @ @ @ @ 38 0 26 X(26)\nDATA 1 05 ST-MAJOR X @ @ @ @ 64 0 4 X(4)\n"
    "DATA 1 05 ST-CREDITS N D @ @ @ 68 0 3 9(3)\nDATA 1 05 ST-GPA N D @ @ @ 71 0 3 9V99\n";

const char* kFullRdd =
    "RECORD FULL\nMAXRECORDLENGTH 18\n"
    "DATA 1 05 FU-A X @ @ @ @ 0 0 6 X(6)\nDATA 1 05 FU-B X @ @ @ @ 6 0 6 X(6)\n"
    "DATA 1 05 FU-C N D @ @ @ 12 0 4 9(4)\nDATA 1 05 FU-D X @ @ @ @ 16 0 2 X(2)\n";

const char* kCtlRdd =
    "RECORD CTL\nMAXRECORDLENGTH 14\n"
    "DATA 1 05 CT-V X @ @ @ @ 0 0 6 X(6)\nDATA 1 05 CT-K N D @ @ @ 6 0 2 9(2)\n"
    "DATA 1 05 CT-W X @ @ @ @ 8 0 6 X(6)\n";

const char* kTabValRdd =
    "RECORD TABVAL\nMAXRECORDLENGTH 16\n"
    "DATA 1 05 TV-A X @ @ @ @ 0 0 4 X(4)\nDATA 1 05 TV-B X @ @ @ @ 4 0 6 X(6)\n";

const char* kFillRdd =
    "RECORD FILL-REC\nMAXRECORDLENGTH 14\n"
    "DATA 1 05 FI-CODE X @ @ @ @ 0 0 4 X(4)\nDATA 1 05 FI-NOTE X @ @ @ @ 4 0 6 X(6)\n"
    "DATA 1 05 FI-AMT N D @ @ @ 10 0 4 9(4)\n";

const char* kBlankRdd =
    "RECORD BLANK-REC\nMAXRECORDLENGTH 14\n"
    "DATA 1 05 BL-K X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 BL-V X @ @ @ @ 4 0 6 X(6)\n"
    "DATA 1 05 BL-F X @ @ @ @ 10 0 1 X(1)\n";

const char* kLfRdd =
    "RECORD LF-REC\nMAXRECORDLENGTH 12\n"
    "DATA 1 05 LF-A X @ @ @ @ 0 0 6 X(6)\nDATA 1 05 LF-B X @ @ @ @ 6 0 4 X(4)\n"
    "DATA 1 05 LF-C X @ @ @ @ 10 0 2 X(2)\n";

const char* kHandRdd =
    "RECORD HAND-REC\nMAXRECORDLENGTH 6\n"
    "DATA 1 05 H-CODE X @ @ @ @ 0 0 4 X(4)\nDATA 1 05 H-QTY N D @ @ @ 4 0 2 99\n";

std::string Fdd(const std::string& format, const std::string& data, const std::string& organization,
                const std::string& rdd) {
  return "FILEFORMAT " + format + "\nDATAFILE \"" + data + "\"\nORGANIZATION " + organization + "\nRDDFILE \"" +
         rdd + "\"\n";
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The warnings of a line-sequential reading, as Tabulex prints them.
std::string First(int lines, int first) {
  return lines == 1 ? "(line " + std::to_string(first) + ")" : "(the first is line " + std::to_string(first) + ")";
}

std::string Held(int lines) { return std::to_string(lines) + (lines == 1 ? " line held" : " lines held"); }

std::string WidenedWarning(int lines, int first) {
  return "Warning: " + Held(lines) + " TABs " + First(lines, first) +
         "; each TAB was read as blanks up to the next stop of 8 columns, which moves the fields after it.\n";
}

std::string TabsWarning(int lines, int first) {
  return "Warning: " + Held(lines) + " TABs " + First(lines, first) +
         ", read as bytes of the fields, as GnuCOBOL's READ gives them; -line-reading=report reads each TAB as "
         "blanks up to the next stop of 8 columns.\n";
}

std::string FormFeedWarning(int lines, int first) {
  return "Warning: " + Held(lines) + " form feeds " + First(lines, first) +
         ", read as bytes of the fields, as GnuCOBOL's READ gives them; a printed report is read with "
         "-line-reading=report, which reads them as page marks.\n";
}

// Form feeds beside other bytes below 0x20 (binary values): no report, so
// the report reading, which would cut records at them, is not named.
std::string BinaryFormFeedWarning(int lines, int first) {
  return "Warning: " + Held(lines) + " form feeds " + First(lines, first) +
         ", read as bytes of the fields, as GnuCOBOL's READ gives them: other bytes below 0x20 beside them show "
         "binary values, not a printed report.\n";
}

std::string CarriageReturnWarning(int lines, int first) {
  return "Warning: " + Held(lines) + " a carriage return inside the text " + First(lines, first) +
         ", kept as a byte of its field; GnuCOBOL's READ drops it and moves the fields after it left by one byte, "
         "as -line-reading=plain does.\n";
}

std::string NulFileWarning(int record, const std::string& shown) {
  return "Warning: every line fits the record's " + std::to_string(record) +
         " bytes with each NUL read as escaping the byte below 0x20 after it, as Micro Focus and GnuCOBOL's "
         "COB_LS_NULLS write them, and " + shown +
         ": every line was read so, a line feed or carriage return after such a NUL as a byte of its value. "
         "-line-reading=plain reads the file as GnuCOBOL's READ does.\n";
}

std::string ReportSplitWarning(int lines, int first, int record) {
  const std::string r = std::to_string(record);
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line" : " lines") + " longer than the record's " + r +
         " bytes " + First(lines, first) +
         " fit it only split at their form feeds, as lines of a printed report: each piece was read as a record. "
         "-line-reading=plain reads the record's first " + r + " bytes of such a line, as GnuCOBOL's READ does.\n";
}

std::string PageMarkWarning(int lines, int first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line began or ended" : " lines began or ended") +
         " with a form feed that was read as a page mark and dropped " + First(lines, first) +
         ", as a longer line shows the file to be a printed report. -line-reading=plain keeps it as a byte of the "
         "field.\n";
}

// The files of lsgen.cbl and the records it listed, by their tag: every
// field as the dBASE readers give it back.
class TabulexLines : public ::testing::Test {
 protected:
  // lsgen is compiled once per build tree (again when its source is newer)
  // and each test runs it in a folder of its own: the tests run as
  // processes of their own, so the program is shared through a file, put
  // in place whole by a rename.
  static void SetUpTestSuite() {
    if (!HaveTool("/usr/bin/cobc")) return;
    const std::string suite = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/tabulex/lines_program";
    const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/lsgen.cbl";
    RunResult c = RunCommand("mkdir -p " + Quote(suite) + " && cd " + Quote(suite) + " && if [ ! -x lsgen ] || [ " +
                             Quote(src) + " -nt lsgen ]; then cobc -x -o lsgen.$$ " + Quote(src) +
                             " 2>&1 && mv -f lsgen.$$ lsgen; fi");
    compiled = c.exit_code == 0 ? suite + "/lsgen" : std::string();
    compileOutput = c.out;
  }

  void SetUp() override {
    if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
    ASSERT_FALSE(compiled.empty()) << compileOutput;
    dir = ScratchDir(std::string("lines_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RunResult c = RunCommand("cd " + Quote(dir) + " && " + Quote(compiled) + " > values.txt 2>&1");
    ASSERT_EQ(c.exit_code, 0) << c.out;
    std::istringstream in(ReadFile(dir + "/values.txt"));
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> v = Split(line, '|');
      std::vector<std::string> row;
      for (size_t i = 1; i < v.size(); ++i) row.push_back(RightTrim(v[i]));
      if (v[0] == "R" || v[0] == "P") row[1] = Canonical(row[1]);
      if (v[0] == "S") {
        row[0] = Canonical(row[0]);
        row[4] = Canonical(row[4]);
        row[5] = Canonical(row[5]);
      }
      if (v[0] == "F" || v[0] == "G") row[2] = Canonical(row[2]);
      if (v[0] == "C" || v[0] == "D") row[1] = Canonical(row[1]);
      if (v[0] == "I") row[2] = Canonical(row[2]);
      if (v[0] == "H") row[1] = Canonical(row[1]);
      written[v[0]].push_back(row);
    }
  }

  // Runs lsgen in `folder` (under dir) with `how` before it (settings, or
  // arguments after it): what it printed.
  std::string RunProgram(const std::string& folder, const std::string& env, const std::string& args) {
    RunResult c = RunCommand("mkdir -p " + Quote(dir + "/" + folder) + " && cd " + Quote(dir + "/" + folder) + " && " +
                             env + " " + Quote(compiled) + " " + args + " 2>&1");
    EXPECT_EQ(c.exit_code, 0) << c.out;
    return c.out;
  }

  // Converts `data` in every kind that reads line-sequential files (or in
  // `kinds`): each must end with exit code 0, print `out` after its first
  // lines and give the table `want`.
  void ExpectEveryKind(const std::string& data, const char* rdd, const std::string& out,
                       const std::vector<std::vector<std::string>>& want,
                       const std::vector<const char*>& kinds = kKinds, const std::string& options = "") {
    WriteFile(dir + "/l.rdd", rdd);
    for (const char* kind : kinds) {
      SCOPED_TRACE(std::string(kind) + " " + data + " " + options);
      const std::string name = data.substr(0, data.find('.')) + kind;
      WriteFile(dir + "/" + name + ".fdd", Fdd(kind, data, "LINESEQUENTIAL", "l.rdd"));
      RunResult r = RunTabulex(dir, name + ".fdd" + (options.empty() ? "" : " " + options));
      EXPECT_EQ(r.exit_code, 0) << r.out;
      EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", Lower(name) + ".dbf") + out);
      for (const char* reader : {"dbfread", "dbf"}) {
        OracleTable t = ReadWithPython(reader, dir + "/" + Lower(name) + ".dbf");
        ASSERT_TRUE(t.ok) << t.raw;
        EXPECT_EQ(t.records, want) << reader;
      }
    }
  }

  static inline std::string compiled;
  static inline std::string compileOutput;
  std::string dir;
  std::map<std::string, std::vector<std::vector<std::string>>> written;
};

// GnuCOBOL prints a line written after advancing a page with a form feed
// in front, right after the previous line's text (report.txt:
// "\fITEM 01 ...\nITEM 02 ...\nITEM 03 ...\fITEM 04 ...\n..."), and one
// written before advancing a page with a form feed after its text, which a
// line end may follow (pages.txt: "...\nLINE 02 ...\fLINE 03 ...\f\nLINE
// 04 ...\fLINE 05 ..."). Mended: the form feed was text: line 1 shifted by
// one byte, its amount not available, and the third line, joined to the
// fourth, too long (2 of 5 records kept, exit code 1). Every record
// GnuCOBOL wrote now reads as it was written: by default because a line
// longer than the record fits it split at its page marks (said, with the
// option that reads it as GnuCOBOL's READ does), and without a word with
// -line-reading=report.
TEST_F(TabulexLines, PrintedReportsWithPageMarks) {
  const std::string report = ReadFile(dir + "/report.txt");
  ASSERT_EQ(report[0], '\f');
  ASSERT_EQ(std::count(report.begin(), report.end(), '\f'), 2);
  ASSERT_EQ(written["R"].size(), 5u);
  ExpectEveryKind("report.txt", kReportRdd, ReportSplitWarning(1, 3, 30) + PageMarkWarning(1, 1), written["R"]);
  ExpectEveryKind("report.txt", kReportRdd, "", written["R"], {"SEQ"}, "-line-reading=report");
  const std::string pages = ReadFile(dir + "/pages.txt");
  ASSERT_NE(pages.find("\f\n"), std::string::npos);
  ASSERT_EQ(std::count(pages.begin(), pages.end(), '\f'), 3);
  ASSERT_EQ(written["P"].size(), 6u);
  ExpectEveryKind("pages.txt", kReportRdd, ReportSplitWarning(2, 2, 30), written["P"]);
  ExpectEveryKind("pages.txt", kReportRdd, "", written["P"], {"SEQ"}, "-line-reading=report");
}

// A student file as GnuCOBOL wrote it, and the same file where TABs stand
// for blanks: one line whose twin has blanks up to column 64 holds one TAB
// there (as an editor leaves it), and `unexpand -a` turns every run of
// blanks that reaches a stop of 8 columns into TABs in every line. Mended:
// each TAB was one byte of its line and shifted every field after it (line
// 4: the TAB ended its city, the major read "IOL0" for "BIOL", the credits
// 603 for 60, exit code 0). With -line-reading=report each TAB now reads
// as blanks up to the next stop, every value reads as GnuCOBOL wrote it, and
// a warning says how many lines held TABs; by default the warning names that
// option.
TEST_F(TabulexLines, TabsReadAsBlanksToTheNextStop) {
  const std::vector<std::vector<std::string>>& students = written["S"];
  ASSERT_EQ(students.size(), 8u);
  ExpectEveryKind("students.txt", kStudentRdd, "", students);

  std::vector<std::string> lines = Split(ReadFile(dir + "/students.txt"), '\n');
  ASSERT_EQ(lines.size(), 9u);  // the last one empty
  // Line 4 and its twin, line 8: the city ends in column 62, blanks follow to column 64.
  ASSERT_EQ(lines[3].substr(38, 26), "SPRINGFIELD HEIGHTS EAST  ");
  ASSERT_EQ(lines[3].substr(38, 30), lines[7].substr(38, 30));
  lines[3].replace(62, 2, "\t");
  std::string one;
  for (size_t i = 0; i + 1 < lines.size(); ++i) one += lines[i] + "\n";
  WriteFile(dir + "/onetab.txt", one);
  ExpectEveryKind("onetab.txt", kStudentRdd, WidenedWarning(1, 4), students, kKinds, "-line-reading=report");
  WriteFile(dir + "/tabs.fdd", Fdd("SEQ", "onetab.txt", "LINESEQUENTIAL", "l.rdd"));
  EXPECT_NE(RunTabulex(dir, "tabs.fdd").out.find(TabsWarning(1, 4)), std::string::npos);

  RunResult u = RunCommand("cd " + Quote(dir) + " && unexpand -a students.txt > tabbed.txt");
  ASSERT_EQ(u.exit_code, 0) << u.out;
  const std::string tabbed = ReadFile(dir + "/tabbed.txt");
  for (const std::string& line : Split(tabbed, '\n')) {
    if (!line.empty()) {
      ASSERT_NE(line.find('\t'), std::string::npos) << line;
    }
  }
  ExpectEveryKind("tabbed.txt", kStudentRdd, WidenedWarning(8, 1), students, kKinds, "-line-reading=report");
}

// GnuCOBOL writes a value that holds a TAB as it is, and its READ gives it
// back as a byte of its field, as Tabulex reads it by default (said); read
// as a printed report, that TAB is blanks to the next stop like any other
// (the value and those after it shift). In a sequential file it stays a
// byte of its field.
TEST_F(TabulexLines, TabsOfTheValuesThemselves) {
  ASSERT_EQ(written["T"], (std::vector<std::vector<std::string>>{{"AB\tC", "DEFGHI"}}));
  ASSERT_EQ(ReadFile(dir + "/tabval.txt"), "AB\tCDEFGHI\n");
  ASSERT_EQ(ReadFile(dir + "/tabval.dat"), "AB\tCDEFGHI      ");
  ExpectEveryKind("tabval.txt", kTabValRdd, TabsWarning(1, 1), written["T"]);
  ExpectEveryKind("tabval.txt", kTabValRdd, WidenedWarning(1, 1), {{"AB", "    CD"}}, {"SEQ"},
                  "-line-reading=report");
  WriteFile(dir + "/fixed.fdd", Fdd("SEQ", "tabval.dat", "SEQUENTIAL", "l.rdd"));
  RunResult r = RunTabulex(dir, "fixed.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "fixed.fdd", "fixed.dbf"));
  OracleTable t = ReadWithPython("dbfread", dir + "/fixed.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, written["T"]);
}

// GnuCOBOL writes TABs and form feeds of values as they are, and reads them
// back as bytes of their fields, as Tabulex does, in a line that fills the
// 18-byte record (fulltab.txt line 1, fullpage.txt line 1) and in shorter
// ones (fulltab.txt lines 2 and 4). Mended: line 1 of fulltab.txt, widened, was
// "longer than 18 characters" (exit code 1, no record kept), and the form
// feed split line 1 of fullpage.txt into two records of shifted fields
// (exit code 0, nothing said).
TEST_F(TabulexLines, TabsAndPageMarksInsideValues) {
  const std::vector<std::vector<std::string>>& tabs = written["F"];
  ASSERT_EQ(ReadFile(dir + "/fulltab.txt"),
            "AB\tCD EFGHIJ0123KL\nAB\tCD E\tFGH 0789\nPLAIN       0001\nA\tB\n");
  ASSERT_EQ(tabs.size(), 4u);
  ASSERT_EQ(tabs[3], (std::vector<std::string>{"A\tB", "", "0", ""}));
  ExpectEveryKind("fulltab.txt", kFullRdd, TabsWarning(3, 1), tabs);
  ASSERT_EQ(ReadFile(dir + "/fullpage.txt"), "AB\fCD MNOPQR0456ST\nUVWXYZMNOPQR0007ST\n");
  ExpectEveryKind("fullpage.txt", kFullRdd, FormFeedWarning(1, 1), written["G"]);
}

// GnuCOBOL drops a line's trailing blanks, so a value with a form feed
// usually lies in a line shorter than the record (ctl.txt line 1:
// "A<FF>B   01"). Mended: that form feed ended the record, which split it
// in two of shifted fields ("A" and "B   01", both numbered 0: 4 records
// became 5, exit code 0). A form feed inside a line no longer than the
// record is now a byte of its field, and so is one at a line's end in a
// file that no longer line shows to be a report (line 2: its value reads
// "CD<FF>" as GnuCOBOL wrote and reads it; mended: it was dropped as a page
// mark); a carriage return inside a line is kept as text (GnuCOBOL's READ
// drops it: said), a TAB is a byte (line 3), and a 0x1A before the last
// line end text (line 4); the warnings count each with the option that
// reads it the other way. The sequential twin, whose
// last byte is a 0x1A, keeps every value whole in every kind that reads it.
TEST_F(TabulexLines, ControlBytesInsideShortLines) {
  ASSERT_EQ(ReadFile(dir + "/ctl.txt"), "A\fB   01\nAB    02CD\f\nA\rB   03C\tD\nAB    04XY\x1A\n");
  std::vector<std::vector<std::string>> fixed = written["C"];
  fixed.push_back(written["D"].at(0));
  ASSERT_EQ(fixed, (std::vector<std::vector<std::string>>{{"A\fB", "1", ""},
                                                            {"AB", "2", "CD\f"},
                                                            {"A\rB", "3", "C\tD"},
                                                            {"AB", "4", "XY\x1A"},
                                                            {"AB", "5", "CDEFG\x1A"}}));
  ExpectEveryKind("ctl.txt", kCtlRdd, FormFeedWarning(2, 1) + TabsWarning(1, 3) + CarriageReturnWarning(1, 3),
                  written["C"]);
  for (const char* kind : {"SEQ", "MF", "RM", "ACU", "VIS"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("ctlfixed") + kind;
    WriteFile(dir + "/" + name + ".fdd", Fdd(kind, "ctl.dat", "SEQUENTIAL", "l.rdd"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", Lower(name) + ".dbf"));
    OracleTable t = ReadWithPython("dbfread", dir + "/" + Lower(name) + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, fixed);
  }
}

// GnuCOBOL writes the form feeds of values as they are: next to a carriage
// return, a 0x1A or another form feed, and first in a value (fill.txt,
// lines of exactly the 14 bytes of the record). Mended: such a line was
// split at its form feed (8 records of shifted fields for 4, every amount
// 0, exit code 0), and the form feed that began the last line was dropped
// (its fields one byte to the left). A line that fills the record is now
// one record of its bytes, and the warning counts it.
TEST_F(TabulexLines, LinesThatFillTheRecord) {
  ASSERT_EQ(ReadFile(dir + "/fill.txt"),
            "COD1A\r\fB  0011\nCOD2A\f\rB  0022\nCOD3A\f\x1A" "B  0033\nCOD4A\f\fB  0044\n\fABCDEFGHI1234\n");
  ASSERT_EQ(written["I"].size(), 5u);
  ASSERT_EQ(written["I"][4], (std::vector<std::string>{"\fABC", "DEFGHI", "1234"}));
  ExpectEveryKind("fill.txt", kFillRdd, BinaryFormFeedWarning(5, 1) + CarriageReturnWarning(2, 1), written["I"]);
}

// GnuCOBOL writes a blank record as a line feed alone, so a data file may
// begin with one. Mended: blank.txt, whose first record is blank, was taken
// for a report written AFTER ADVANCING, and the form feed of a value in its
// second line split that line (4 records of shifted fields for 3, exit
// code 0). A file is now a printed report only on signs that a data file
// cannot give, and the form feed is a byte of its value.
TEST_F(TabulexLines, BlankFirstRecord) {
  ASSERT_EQ(ReadFile(dir + "/blank.txt"), "\nA1  AB\fCD\nB2  EF    N\n");
  ASSERT_EQ(written["B"], (std::vector<std::vector<std::string>>{{"", "", ""}, {"A1", "AB\fCD", ""},
                                                                 {"B2", "EF", "N"}}));
  ExpectEveryKind("blank.txt", kBlankRdd, FormFeedWarning(1, 2), written["B"], {"SEQ"});
}

// Run with COB_LS_NULLS=Y, GnuCOBOL writes each byte below 0x20 of a value
// after a NUL, and page marks and line ends as they are. Mended: the NUL was
// a byte of its field and the byte after it layout: every field after it
// shifted, a form feed at a value's end was a page mark, a TAB blanks, and
// a line feed split the record. With -line-reading=nuls every value now
// reads as it was written. By default, where every line fits the record as
// GnuCOBOL's READ gives it, the bytes cannot tell the file from one of
// cobc's defaults, and nothing names that option (mended: the warning named
// it, which corrupts such files of cobc's defaults). The printed report
// reads as without the setting.
TEST_F(TabulexLines, FileWrittenWithNuls) {
  RunProgram("nuls", "COB_LS_NULLS=Y", "> values.txt");
  dir += "/nuls";
  const std::string ctl = ReadFile(dir + "/ctl.txt");
  ASSERT_EQ(ctl, std::string("A\0\fB   01\nAB    02CD\0\f\nA\0\rB   03C\0\tD\nAB    04XY\0\x1A\n", 50));
  ExpectEveryKind("ctl.txt", kCtlRdd, "", written["C"], kKinds, "-line-reading=nuls");
  WriteFile(dir + "/plain.fdd", Fdd("SEQ", "ctl.txt", "LINESEQUENTIAL", "l.rdd"));
  const std::string plain = RunTabulex(dir, "plain.fdd").out;
  const std::string head = RunHead(dir, "plain.fdd", "plain.dbf") + CarriageReturnWarning(1, 3);
  EXPECT_EQ(plain.substr(0, head.size()), head);
  EXPECT_EQ(plain.find("-line-reading=nuls"), std::string::npos) << plain;
  ExpectEveryKind("report.txt", kReportRdd, ReportSplitWarning(1, 3, 30) + PageMarkWarning(1, 1), written["R"],
                  {"SEQ"});
  ASSERT_EQ(ReadFile(dir + "/lfval.txt"), std::string("AB\0\rCD 1\0\n2 XY\nA\0\tB   \0\f34\0\x1AZW\n", 31));
  WriteFile(dir + "/l.rdd", kLfRdd);
  WriteFile(dir + "/lf.fdd", Fdd("SEQ", "lfval.txt", "LINESEQUENTIAL", "l.rdd"));
  RunResult r = RunTabulex(dir, "lf.fdd -line-reading=nuls");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  // The line feed of a value, read back by dbfread itself.
  RunResult t = RunCommand("/usr/bin/python3 -c 'import dbfread; print([list(r.values()) for r in "
                           "dbfread.DBF(\"" + dir + "/lf.dbf\")])'");
  EXPECT_EQ(t.out, "[['AB\\rCD', '1\\n2', 'XY'], ['A\\tB', '\\x0c34\\x1a', 'ZW']]\n");
}

// A line longer than the record (hand-typed hand.txt) gives the record's
// bytes and drops the rest, as GnuCOBOL's own READ does; blanks past the
// record's end are padding, and a UTF-8 byte-order mark before the first
// line is skipped. Mended: the first long line stopped the run ("line 2
// is longer than 6 characters", exit code 1, one record of five kept), and
// a byte-order mark was text of the first record.
TEST_F(TabulexLines, LongLinesAsGnuCobolReadsThem) {
  WriteFile(dir + "/hand.txt", "AAAA01\nBBBB02X\nCCCC03   \nDDDD04 5\r\nEEEE05\n");
  std::vector<std::vector<std::string>> read;
  for (const std::string& line : Split(RunProgram(".", "", "READ"), '\n')) {
    if (line.empty()) continue;
    std::vector<std::string> v = Split(line, '|');
    ASSERT_EQ(v.size(), 3u) << line;
    read.push_back({RightTrim(v[1]), Canonical(v[2])});
  }
  ASSERT_EQ(read.size(), 5u);
  ExpectEveryKind("hand.txt", kHandRdd,
                  "Warning: 2 lines were longer than the record's 6 bytes (the first is line 2): the record holds "
                  "its first 6 bytes and the rest of the line was dropped.\n",
                  read);
  WriteFile(dir + "/bom.txt", "\xEF\xBB\xBF" "AAAA01\nBB\n");
  ExpectEveryKind("bom.txt", kHandRdd,
                  "Note: the data file begins with a UTF-8 byte-order mark, which was skipped.\n",
                  {{"AAAA", "1"}, {"BB", "0"}}, {"SEQ"});
}

// The README's way to read a file's TABs as bytes: each line filled with
// blanks to the record's length fills it, and keeps its TABs (values' TABs,
// as GnuCOBOL wrote them) as bytes of its fields.
TEST_F(TabulexLines, TabsReadAsBytesInLinesFilledWithBlanks) {
  RunResult a = RunCommand("cd " + Quote(dir) +
                           " && LC_ALL=C awk '{ sub(/\\r$/, \"\"); printf \"%-16s\\n\", $0 }' tabval.txt > t16.txt"
                           " && LC_ALL=C awk '{ sub(/\\r$/, \"\"); printf \"%-18s\\n\", $0 }' fulltab.txt > t18.txt");
  ASSERT_EQ(a.exit_code, 0) << a.out;
  ExpectEveryKind("t16.txt", kTabValRdd, TabsWarning(1, 1), written["T"], {"SEQ"});
  ExpectEveryKind("t18.txt", kFullRdd, TabsWarning(3, 1), written["F"], {"SEQ"});
}

// A line of form feeds alone, longer than the record (9 form feeds for an
// X(8), as a report's empty pages give), is page marks: by default a blank
// record, said, in every kind; the next line keeps its place. Mended: the
// conversion died of SIGSEGV (exit code 139), leaving an empty table and
// its temporary file behind.
TEST_F(TabulexLines, LineOfPageMarksLongerThanTheRecord) {
  WriteFile(dir + "/ff.txt", std::string(9, '\f') + "\nAB\n");
  ExpectEveryKind("ff.txt", "RECORD FF-REC\nMAXRECORDLENGTH 8\nDATA 1 05 FF-TEXT X @ @ @ @ 0 0 8 X(8)\n",
                  ReportSplitWarning(1, 1, 8), {{""}, {"AB"}});
  EXPECT_EQ(RunCommand("cd " + Quote(dir) + " && ls | grep -c tmp").out, "0\n");
}

// A report of 10,000 lines that end in a carriage return alone, 100,000
// bytes without a line feed: refused by default, with the reading that
// reads it, which gives every line. Mended: -line-reading=report kept the
// lines of the first 64 KiB (6,554 records), with exit code 0 and no word.
TEST_F(TabulexLines, ReportWithoutLineFeedsPast64KiB) {
  std::string report;
  char item[16];
  for (int i = 0; i < 10000; ++i) {
    std::snprintf(item, sizeof item, "ITEM%05d\r", i);
    report += item;
  }
  WriteFile(dir + "/cr.txt", report);
  WriteFile(dir + "/l.rdd", "RECORD CR-REC\nMAXRECORDLENGTH 10\nDATA 1 05 CR-TEXT X @ @ @ @ 0 0 10 X(10)\n");
  WriteFile(dir + "/cr.fdd", Fdd("SEQ", "cr.txt", "LINESEQUENTIAL", "l.rdd"));
  RunResult refused = RunTabulex(dir, "cr.fdd");
  EXPECT_EQ(refused.exit_code, 1) << refused.out;
  EXPECT_NE(refused.out.find("The line-sequential file holds no line feed and its 100000 bytes are more than one "
                             "record of 10: it is not read as one record. Its size is a whole number of 10-byte "
                             "records: a file of records without line ends is described with ORGANIZATION "
                             "SEQUENTIAL (Layscan -organization=seq). It holds carriage returns: lines that end in "
                             "a carriage return alone are read with -line-reading=report.\n"),
            std::string::npos)
      << refused.out;
  RunResult r = RunTabulex(dir, "cr.fdd -line-reading=report");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "cr.fdd", "cr.dbf"));
  OracleTable t = ReadWithPython("dbfread", dir + "/cr.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 10000u);
  EXPECT_EQ(t.records.front(), std::vector<std::string>{"ITEM00000"});
  EXPECT_EQ(t.records.back(), std::vector<std::string>{"ITEM09999"});
}

// The files of lsdata.cbl: ordinary data files that hold NULs and binary
// values, printed reports, and fixed-length records without line ends, with
// what GnuCOBOL's READ gave back (data) or what was written (reports).
class TabulexLineData : public TabulexLines {
 protected:
  static void SetUpTestSuite() {
    TabulexLines::SetUpTestSuite();
    if (!HaveTool("/usr/bin/cobc")) return;
    const std::string suite = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/tabulex/lines_data_program";
    const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/lsdata.cbl";
    RunResult c = RunCommand("mkdir -p " + Quote(suite) + " && cd " + Quote(suite) + " && if [ ! -x lsdata ] || [ " +
                             Quote(src) + " -nt lsdata ]; then cobc -x -o lsdata.$$ " + Quote(src) +
                             " 2>&1 && mv -f lsdata.$$ lsdata; fi");
    dataProgram = c.exit_code == 0 ? suite + "/lsdata" : std::string();
    dataOutput = c.out;
  }

  void SetUp() override {
    TabulexLines::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(dataProgram.empty()) << dataOutput;
    data = RunDataProgram(".", "");
  }

  // Runs lsdata in `folder` (under dir) with the settings `env`: the
  // records it listed, by their tag.
  std::map<std::string, std::vector<std::vector<std::string>>> RunDataProgram(const std::string& folder,
                                                                             const std::string& env) {
    std::map<std::string, std::vector<std::vector<std::string>>> listed;
    const std::string at = dir + "/" + folder;
    RunResult c = RunCommand("mkdir -p " + Quote(at) + " && cd " + Quote(at) + " && " + env + " " +
                             Quote(dataProgram) + " > data.txt 2>&1");
    EXPECT_EQ(c.exit_code, 0) << c.out;
    std::istringstream in(ReadFile(at + "/data.txt"));
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> v = Split(line, '|');
      std::vector<std::string> row;
      for (size_t i = 1; i < v.size(); ++i) row.push_back(RightTrim(v[i]));
      if (v[0] == "L" || v[0] == "K") row[0] = Canonical(row[0]);
      if (v[0] == "B") {
        row[0] = Canonical(row[0]);
        row[2] = Canonical(row[2]);
      }
      if (v[0] == "P" || v[0] == "S" || v[0] == "N") row[1] = Canonical(row[1]);
      listed[v[0]].push_back(row);
    }
    return listed;
  }

  static inline std::string dataProgram;
  static inline std::string dataOutput;
  std::map<std::string, std::vector<std::vector<std::string>>> data;
};

// cobc writes a LOW-VALUES field before blank fields at a record's end as
// NULs before the line feed, and small binary and packed values as NULs
// before bytes below 0x20 (a COMP-3 100.00 ends in a form feed, in a line
// that fills the record). These are ordinary files: every record reads as
// GnuCOBOL's READ gives it back. Mended: the file was taken for one written
// with a NUL before each control byte: the last NUL escaped the line feed
// and 3 records became 1; COMP values read 594, 834, 342, names lost their
// first letter and amounts were empty, with exit code 0. Then: binary.txt
// was said to hold form feeds for the report reading and NULs for the NUL
// reading, both of which corrupt it; its -0.05 (a NUL before '0x5D') shows
// that no writer put a NUL before every byte below 0x20, and its form feed
// follows a NUL: nothing is said.
TEST_F(TabulexLineData, NulsAndBinaryValuesOfOrdinaryFiles) {
  ASSERT_EQ(ReadFile(dir + "/filler.txt").substr(0, 11), std::string("1ALPHA \0\0\0\n", 11));
  ASSERT_EQ(data["L"].size(), 3u);
  ExpectEveryKind("filler.txt", "RECORD FILLER-REC\nMAXRECORDLENGTH 14\nDATA 1 05 FL-ID N D @ @ @ 0 0 1 9\n"
                  "DATA 1 05 FL-NAME X @ @ @ @ 1 0 6 X(6)\nDATA 1 05 FL-NOTE X @ @ @ @ 10 0 4 X(4)\n",
                  "", data["L"]);
  const std::string binary = ReadFile(dir + "/binary.txt");
  ASSERT_EQ(binary.substr(14, 15), std::string("\n\0\x03" "AFFITTO \0\x10\0\f\n", 15));
  ASSERT_EQ(data["B"], (std::vector<std::vector<std::string>>{
                           {"2", "ROSSI", "12.34"}, {"3", "AFFITTO", "100.00"}, {"1", "NERI", "-0.05"}}));
  ExpectEveryKind("binary.txt", "RECORD BINARY-REC\nMAXRECORDLENGTH 14\nDATA 1 05 BN-CODE N COMP @ @ @ 0 0 2 9(4)\n"
                  "DATA 1 05 BN-NAME X @ @ @ @ 2 0 8 X(8)\nDATA 1 05 BN-AMOUNT N COMP-3 T @ @ 10 0 4 S9(5)V99\n",
                  "", data["B"]);
}

const char* kComp3Rdd =
    "RECORD COMP3-REC\nMAXRECORDLENGTH 6\nDATA 1 05 C3-AMOUNT N COMP-3 T @ @ 0 0 2 S9(3)\n"
    "DATA 1 05 C3-NAME X @ @ @ @ 2 0 4 X(4)\n";
const char* kCompLfRdd =
    "RECORD COMPLF-REC\nMAXRECORDLENGTH 6\nDATA 1 05 CL-A X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 CL-CODE N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 CL-B X @ @ @ @ 4 0 2 X(2)\n";

// Written with COB_LS_NULLS=TRUE, a COMP-3 value that ends in 0 ends in a
// form feed after a NUL (10 in S9(3) COMP-3 is 00 01 00 0C), and a COMP
// value of 10 is a NUL before an escaped line feed. By default each file,
// whose bytes show the escapes and whose every line fits the record with
// them, is read so, as GnuCOBOL's READ with that setting gives it back, and
// said once. Mended: each COMP-3 line was split at its form feed (10 records
// for 5, values lost, exit code 0, the warning naming -line-reading=plain);
// the escaped line feed ended its record without a word; then, the lines
// that fit the record as written were read so beside those read with
// escapes (10 read as 0, then a record of 8224: 6 records for 5).
TEST_F(TabulexLineData, PackedAndBinaryValuesWrittenWithNuls) {
  const auto nuls = RunDataProgram("nuls", "COB_LS_NULLS=TRUE");
  const std::string at = dir;
  dir += "/nuls";
  ASSERT_EQ(ReadFile(dir + "/comp3.txt").substr(0, 17),
            std::string("\0\x01\0\x0C" "ABCD\n\0\x02\x5C" "EFGH\n", 17));
  ASSERT_EQ(nuls.at("K"), (std::vector<std::vector<std::string>>{
                              {"10", "ABCD"}, {"25", "EFGH"}, {"0", "IJKL"}, {"-10", "MNOP"}, {"100", "QRST"}}));
  ExpectEveryKind("comp3.txt", kComp3Rdd, NulFileWarning(6, "line 1 fits it only so"), nuls.at("K"));
  ASSERT_EQ(ReadFile(dir + "/complf.txt").substr(0, 9), std::string("AB\0\0\0\nCD\n", 9));
  ASSERT_EQ(nuls.at("N").size(), 5u);
  ExpectEveryKind("complf.txt", kCompLfRdd, "", nuls.at("N"), kKinds, "-line-reading=nuls");
  ExpectEveryKind("complf.txt", kCompLfRdd, NulFileWarning(6, "line 3 fits it only so"), nuls.at("N"));
  dir = at;
}

// The same values written with cobc's defaults: each value's bytes as they
// are, a COMP value of 10 a line feed that ends the line, one of 300 the
// bytes 01 2C (a byte below 0x20 with no NUL before it: no writer put a NUL
// before every such byte). -line-reading=plain gives every record as
// GnuCOBOL's READ gives it back; by default the carriage return of -10 and
// 13 is kept, and said. Mended: the warning said the file could be read
// with -line-reading=nuls (which turns 13 into 3399, and 10 into 2627) and
// -line-reading=report (which would widen the TAB of 9 after its NUL),
// and named -line-reading=report for the form feeds of COMP-3 signs beside
// other binary bytes (which cuts the records at them).
TEST_F(TabulexLineData, PackedAndBinaryValuesOfOrdinaryFiles) {
  ASSERT_EQ(ReadFile(dir + "/complf.txt").substr(0, 7), std::string("AB\0\nCD\n", 7));
  ASSERT_EQ(data["K"].size(), 5u);
  ASSERT_EQ(data["N"].size(), 6u);
  ExpectEveryKind("comp3.txt", kComp3Rdd, "", data["K"], kKinds, "-line-reading=plain");
  ExpectEveryKind("complf.txt", kCompLfRdd, "", data["N"], kKinds, "-line-reading=plain");
  const struct {
    const char* data;
    const char* rdd;
    std::string out;
  } defaults[] = {
      {"comp3.txt", kComp3Rdd, BinaryFormFeedWarning(2, 1) + CarriageReturnWarning(1, 4)},
      {"complf.txt", kCompLfRdd, CarriageReturnWarning(1, 3)},
  };
  for (const auto& c : defaults) {
    SCOPED_TRACE(c.data);
    WriteFile(dir + "/l.rdd", c.rdd);
    WriteFile(dir + "/d.fdd", Fdd("SEQ", c.data, "LINESEQUENTIAL", "l.rdd"));
    RunResult r = RunTabulex(dir, "d.fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, RunHead(dir, "d.fdd", "d.dbf") + c.out);
  }
}

// A report's page-top line written AFTER ADVANCING PAGE may fill the record
// with its page mark (pagetop.txt line 1); a later line longer than the
// record that fits it split at its page mark shows the file to be a
// report, and the page mark that begins a line is then dropped, wherever
// the line stands. Mended: that page mark was the first byte of the name,
// and every field of the line moved right by one (amount not available).
TEST_F(TabulexLineData, PageTopLineThatFillsTheRecord) {
  const std::string report = ReadFile(dir + "/pagetop.txt");
  ASSERT_EQ(report.substr(0, 31), "\fPAGE ONE  HEADER      12.50XY\n");
  ASSERT_EQ(data["P"].size(), 5u);
  ExpectEveryKind("pagetop.txt", kReportRdd, ReportSplitWarning(1, 3, 30) + PageMarkWarning(1, 1), data["P"]);
}

// A report whose lines, joined at a page mark, still fit the record reads
// as GnuCOBOL's READ gives it (an item joined into the record before it,
// the first page mark a byte of the first name: 5 records for 7 items), and the warning names the option that reads it
// as a report, which gives every item. Mended: the warning said the form
// feeds were kept as bytes of fields, and no option read the file whole.
TEST_F(TabulexLineData, ReportOfShortLines) {
  const char* rdd = "RECORD SHORT-REC\nMAXRECORDLENGTH 60\nDATA 1 05 SH-NAME X @ @ @ @ 0 0 20 X(20)\n"
                    "DATA 1 05 SH-AMOUNT NE D @ @ @ 20 0 7 ZZZ9.99\n";
  ASSERT_EQ(data["S"].size(), 7u);
  ExpectEveryKind("short.txt", rdd, "", data["S"], kKinds, "-line-reading=report");
  WriteFile(dir + "/short.fdd", Fdd("SEQ", "short.txt", "LINESEQUENTIAL", "l.rdd"));
  RunResult r = RunTabulex(dir, "short.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  // The page mark that begins the first line is a byte of its name: the
  // amount after it is not available.
  EXPECT_EQ(r.out, RunHead(dir, "short.fdd", "short.dbf") + FormFeedWarning(3, 1) +
                       "\n1 values were not available (left empty): the descriptor or the data may be wrong.\n"
                       "  SH_AMOUNT: 1 value, record 1\n");
  OracleTable t = ReadWithPython("dbfread", dir + "/short.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records.size(), 5u);
}

// Records without line ends (a runtime that writes fixed-length records, as
// RM/COBOL's for a SELECT without ORGANIZATION) described as line
// sequential are refused, with the way to describe them; as sequential
// they read whole. Mended: 10 records read as 1, exit code 0.
TEST_F(TabulexLineData, FileWithoutLineFeedsIsRefused) {
  const char* rdd = "RECORD FIXED-REC\nMAXRECORDLENGTH 50\nDATA 1 05 FX-ID N D @ @ @ 0 0 4 9(4)\n"
                    "DATA 1 05 FX-NAME X @ @ @ @ 4 0 46 X(46)\n";
  WriteFile(dir + "/l.rdd", rdd);
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("fixed") + kind;
    WriteFile(dir + "/" + name + ".fdd", Fdd(kind, "fixed.dat", "LINESEQUENTIAL", "l.rdd"));
    RunResult r = RunTabulex(dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("The line-sequential file holds no line feed and its 500 bytes are more than one record "
                         "of 50: it is not read as one record. Its size is a whole number of 50-byte records: a "
                         "file of records without line ends is described with ORGANIZATION SEQUENTIAL (Layscan "
                         "-organization=seq).\n"),
              std::string::npos)
        << r.out;
  }
  WriteFile(dir + "/seq.fdd", Fdd("SEQ", "fixed.dat", "SEQUENTIAL", "l.rdd"));
  RunResult r = RunTabulex(dir, "seq.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/seq.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 10u);
  EXPECT_EQ(t.records[9], (std::vector<std::string>{"10", "CUSTOMER"}));
}

}  // namespace

namespace {

// A field of a sweep layout: text (X), LOW-VALUES not listed (L), or a
// number (N) of the usage given.
struct SweepField {
  char kind;
  const char* pic;
  const char* usage;  // "" for DISPLAY
  int size;           // bytes, as cobc stores it by default
};

struct SweepLayout {
  const char* name;
  std::vector<SweepField> fields;
  std::vector<std::vector<std::string>> records;  // a value for each X and N field
  bool wholeWithNulls;  // written with COB_LS_NULLS: read with escapes by default
};

// The program that writes each layout's records to <name>.txt, reads them
// back and lists them ("name|value|value"), and the RDD of each layout (its
// X and N fields).
std::string SweepProgram(const std::vector<SweepLayout>& layouts) {
  std::string files, fds, body;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const SweepLayout& l = layouts[i];
    const std::string f = "F" + std::to_string(i);
    files += "           SELECT " + f + " ASSIGN TO \"" + l.name +
             ".txt\"\n               ORGANIZATION LINE SEQUENTIAL.\n";
    fds += "       FD " + f + ".\n       01 " + f + "-R.\n";
    std::string shown;
    for (size_t k = 0; k < l.fields.size(); ++k) {
      const SweepField& x = l.fields[k];
      const std::string name = f + "-" + std::to_string(k);
      fds += "          05 " + name + " PIC " + x.pic + (*x.usage ? std::string(" ") + x.usage : "") + ".\n";
      if (x.kind != 'L') shown += " \"|\" " + name;
    }
    body += "           OPEN OUTPUT " + f + "\n";
    for (const auto& values : l.records) {
      size_t v = 0;
      for (size_t k = 0; k < l.fields.size(); ++k) {
        const SweepField& x = l.fields[k];
        const std::string name = f + "-" + std::to_string(k);
        if (x.kind == 'L') {
          body += "           MOVE LOW-VALUES TO " + name + "\n";
        } else if (x.kind == 'X') {
          body += "           MOVE \"" + values[v++] + "\" TO " + name + "\n";
        } else {
          body += "           MOVE " + values[v++] + " TO " + name + "\n";
        }
      }
      body += "           WRITE " + f + "-R\n";
    }
    body += "           CLOSE " + f + "\n           OPEN INPUT " + f + "\n           PERFORM UNTIL 1 = 0\n"
            "              READ " + f + " AT END EXIT PERFORM END-READ\n"
            "              DISPLAY \"" + l.name + "\"" + shown + "\n           END-PERFORM\n           CLOSE " + f +
            "\n";
  }
  return "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. LSSWEEP.\n       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n" + files +
         "       DATA DIVISION.\n       FILE SECTION.\n" + fds + "       PROCEDURE DIVISION.\n" + body +
         "           STOP RUN.\n";
}

std::string SweepRdd(const SweepLayout& l) {
  int offset = 0, length = 0;
  for (const SweepField& x : l.fields) length += x.size;
  std::string rdd = "RECORD SWEEP\nMAXRECORDLENGTH " + std::to_string(length) + "\n";
  for (size_t k = 0; k < l.fields.size(); ++k) {
    const SweepField& x = l.fields[k];
    const std::string at = " " + std::to_string(offset) + " 0 " + std::to_string(x.size) + " " + x.pic + "\n";
    const std::string name = "DATA 1 05 S" + std::to_string(k);
    if (x.kind == 'X') rdd += name + " X @ @ @ @" + at;
    if (x.kind == 'N') {
      const std::string usage = *x.usage ? x.usage : "D";
      rdd += name + " N " + usage + (x.pic[0] == 'S' ? " T @ @" : " @ @ @") + at;
    }
    offset += x.size;
  }
  return rdd;
}

}  // namespace

// cobc's defaults write LOW-VALUES fields and small COMP and COMP-3 values
// (bytes 0x00, 0x09, 0x0A, 0x0C, 0x0D) as they are: no such file is read
// with NUL escapes or told to be, since following that corrupts it (mended:
// the LOW-VALUES field and the COMP 10 and 12 of the first two layouts were
// told to use -line-reading=nuls). Written with COB_LS_NULLS=Y, the same
// records read with -line-reading=nuls as GnuCOBOL's READ with that setting
// gives them back, and by default too wherever the bytes show the escapes
// (a line longer than the record that they make exactly its length, lines
// they join into exactly one record): the last layout's lines all fit the
// record as written, and nothing is said of them.
TEST(TabulexLineSweep, ControlBytesOfValuesInEitherWriting) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const SweepField x2{'X', "X(2)", "", 2}, x3{'X', "X(3)", "", 3}, comp4{'N', "9(4)", "COMP", 2},
      comp8{'N', "9(8)", "COMP", 4}, packed{'N', "S9(5)", "COMP-3", 3};
  const std::vector<SweepLayout> layouts = {
      {"low", {x2, {'L', "X(4)", "", 4}, {'N', "9(3)", "", 3}}, {{"AB", "123"}, {"CD", "456"}}, true},
      {"comp", {x3, comp4, x3}, {{"ABC", "10", "XYZ"}, {"DEF", "12", "UVW"}, {"GHI", "9", "RST"}}, true},
      {"packed", {x2, packed, x2}, {{"AB", "9000", "CD"}, {"EF", "10", "GH"}, {"IJ", "0", "KL"}, {"MN", "9", "OP"}},
       true},
      {"twelve", {x2, comp4}, {{"AB", "12"}, {"CD", "10"}, {"EF", "7"}}, true},
      {"returns", {x2, comp4, x2}, {{"AB", "3341", "CD"}, {"EF", "13", "GH"}}, true},
      {"lowend", {x3, {'N', "9(2)", "", 2}, {'L', "X(3)", "", 3}}, {{"ABC", "12"}, {"DEF", "34"}}, true},
      {"wide", {x2, comp8, x2}, {{"AB", "10", "CD"}, {"EF", "3341", "GH"}, {"IJ", "0", "KL"}}, true},
      {"fits", {x2, comp4, {'X', "X(6)", "", 6}}, {{"AB", "9", "G"}, {"CD", "12", "H"}}, false},
  };
  const std::string dir = ScratchDir("lines_sweep");
  ASSERT_TRUE(WriteFile(dir + "/lssweep.cbl", SweepProgram(layouts)));
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o lssweep lssweep.cbl 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  for (const char* env : {"", "COB_LS_NULLS=Y"}) {
    const bool nulls = *env != 0;
    const std::string at = dir + (nulls ? "/nulls" : "/plain");
    RunResult run = RunCommand("mkdir -p " + Quote(at) + " && cd " + Quote(at) + " && " + env + " ../lssweep 2>&1");
    ASSERT_EQ(run.exit_code, 0) << run.out;
    std::map<std::string, std::vector<std::vector<std::string>>> read;
    for (const std::string& line : Split(run.out, '\n')) {
      if (line.empty()) continue;
      std::vector<std::string> v = Split(line, '|');
      std::vector<std::string> row;
      for (size_t i = 1; i < v.size(); ++i) row.push_back(RightTrim(v[i]));
      read[v[0]].push_back(row);
    }
    for (const SweepLayout& l : layouts) {
      SCOPED_TRACE(std::string(l.name) + (nulls ? " with COB_LS_NULLS" : ""));
      std::vector<std::vector<std::string>>& want = read[l.name];
      size_t v = 0;
      for (const SweepField& x : l.fields) {
        if (x.kind == 'L') continue;
        if (x.kind == 'N') {
          for (auto& row : want) {
            if (v < row.size()) row[v] = Canonical(row[v]);
          }
        }
        ++v;
      }
      ASSERT_TRUE(WriteFile(at + "/" + l.name + ".rdd", SweepRdd(l)));
      ASSERT_TRUE(WriteFile(at + "/" + l.name + ".fdd",
                            Fdd("SEQ", std::string(l.name) + ".txt", "LINESEQUENTIAL", std::string(l.name) + ".rdd")));
      RunResult byDefault = RunTabulex(at, std::string(l.name) + ".fdd");
      EXPECT_EQ(byDefault.exit_code, 0) << byDefault.out;
      const bool whole = byDefault.out.find("Warning: every line fits the record's") != std::string::npos;
      EXPECT_EQ(whole, nulls && l.wholeWithNulls) << byDefault.out;
      if (!nulls) {
        // Nothing names the NUL reading for a file of cobc's defaults.
        EXPECT_EQ(byDefault.out.find("nuls"), std::string::npos) << byDefault.out;
        continue;
      }
      OracleTable t = ReadWithPython("dbfread", at + "/" + Lower(l.name) + ".dbf");
      ASSERT_TRUE(t.ok) << t.raw;
      if (whole) {
        EXPECT_EQ(t.records, want);
      } else {
        EXPECT_EQ(byDefault.out.find("nuls"), std::string::npos) << byDefault.out;
      }
      RunResult withNuls = RunTabulex(at, std::string(l.name) + ".fdd -line-reading=nuls");
      EXPECT_EQ(withNuls.exit_code, 0) << withNuls.out;
      OracleTable n = ReadWithPython("dbfread", at + "/" + Lower(l.name) + ".dbf");
      ASSERT_TRUE(n.ok) << n.raw;
      EXPECT_EQ(n.records, want);
    }
  }
}
