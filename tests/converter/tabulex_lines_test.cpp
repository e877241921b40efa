// Tabulex reading the line-sequential files that GnuCOBOL writes from
// lsgen.cbl, in every reader kind that reads such files: printed reports
// with page marks (form feeds), and lines whose blanks are TABs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "access/readers/line_reading.h"
#include "converter/dbf_output.h"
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
// A test program compiled once per build tree (again when its source is
// newer) into a folder of its own: the tests run as processes of their
// own, so the program is shared through a file, put in place whole by a
// rename. Its path, or empty with cobc's output in `output`.
std::string CompiledOnce(const std::string& folder, const std::string& name, std::string& output) {
  const std::string suite = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/tabulex/" + folder;
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/" + name + ".cbl";
  RunResult c = RunCommand("mkdir -p " + Quote(suite) + " && cd " + Quote(suite) + " && if [ ! -x " + name + " ] || [ " +
                           Quote(src) + " -nt " + name + " ]; then cobc -x -o " + name + ".$$ " + Quote(src) +
                           " 2>&1 && mv -f " + name + ".$$ " + name + "; fi");
  output = c.out;
  return c.exit_code == 0 ? suite + "/" + name : std::string();
}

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

// Lines that the NUL reading reads otherwise, in a file whose bytes allow
// it and whose values are valid either way.
std::string EitherWayWarning(int lines, int first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line gives" : " lines give") + " other records " +
         First(lines, first) +
         " with each NUL read as escaping the byte below 0x20 after it, and the record's values are valid either "
         "way: each NUL was read as a byte of its field, as GnuCOBOL's READ gives it. -line-reading=nuls reads every "
         "line so, if the writer put a NUL before every byte below 0x20: Micro Focus, COB_LS_NULLS.\n";
}

// Lines that the NUL reading reads otherwise, as good as the records as
// written, which were read.
std::string AsGoodWarning(int lines, int first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line gives" : " lines give") + " other records " +
         First(lines, first) +
         " with each NUL read as escaping the byte below 0x20 after it, and the record's values are as good so as in "
         "the records as GnuCOBOL's writer wrote them with its defaults, which were read. -line-reading=nuls reads "
         "every line so, if the writer put a NUL before every byte below 0x20: Micro Focus, COB_LS_NULLS.\n";
}

// Every line read with escapes, as the record's values show.
std::string NulLayoutWarning(int record, int invalid, int first) {
  return "Warning: every line fits the record's " + std::to_string(record) +
         " bytes both as GnuCOBOL's READ reads it and with each NUL read as escaping the byte below 0x20 after it, as "
         "Micro Focus and GnuCOBOL's COB_LS_NULLS write them, and only so are the record's values valid (as READ "
         "reads them, " + std::to_string(invalid) + (invalid == 1 ? " value is" : " values are") +
         " not, the first in line " + std::to_string(first) +
         "): every line was read so, a line feed or carriage return after such a NUL as a byte of its value. "
         "-line-reading=plain reads the file as GnuCOBOL's READ does.\n";
}

// TABs beside other bytes below 0x20: binary values, no editor's file.
std::string BinaryTabsWarning(int lines, int first) {
  return "Warning: " + Held(lines) + " TABs " + First(lines, first) +
         ", read as bytes of the fields, as GnuCOBOL's READ gives them: other bytes below 0x20 beside them show "
         "binary values, not an editor's blanks.\n";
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

// Lines that end in a binary value's line feed, read with the next as the
// record as written.
std::string JoinedWarning(int64_t lines, int first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line ended" : " lines ended") +
         " at or inside a binary or packed item of the record " + First(static_cast<int>(lines), first) +
         ", and only with the next line as the rest of the record are the record's values valid: the line feed was "
         "read as a byte of the value, as GnuCOBOL writes a binary value with its defaults, and the lines as one "
         "record. -line-reading=plain reads each line as a record, as GnuCOBOL's READ does.\n";
}

// Lines that may end in a binary value's line feed, read as READ reads them.
std::string SplitWarning(int lines, int first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line ended" : " lines ended") +
         " at or inside a binary or packed item of the record " + First(lines, first) +
         ", and the next line would complete the record: GnuCOBOL writes a binary value with its defaults as it is, "
         "a line feed among its bytes ending the line. The record's values do not tell whether that line feed "
         "is a byte of the value: each line was read as a record, as GnuCOBOL's READ reads it, and such a record may "
         "be one split in two.\n";
}

// The files of lsgen.cbl and the records it listed, by their tag: every
// field as the dBASE readers give it back.
class TabulexLines : public ::testing::Test {
 protected:
  // lsgen is compiled once (CompiledOnce) and each test runs it in a
  // folder of its own.
  static void SetUpTestSuite() {
    if (!HaveTool("/usr/bin/cobc")) return;
    compiled = CompiledOnce("lines_program", "lsgen", compileOutput);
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
// reads as it was written, and so by default: every line fits the record
// both as GnuCOBOL's READ gives it and read with escapes, and only with
// escapes is the 9(2) a number as written (as READ reads it, " 0" where a
// writer writes 01), said, naming -line-reading=plain (mended: read as READ
// reads it, the warning naming the NUL reading). The printed report reads
// as without the setting.
TEST_F(TabulexLines, FileWrittenWithNuls) {
  RunProgram("nuls", "COB_LS_NULLS=Y", "> values.txt");
  dir += "/nuls";
  const std::string ctl = ReadFile(dir + "/ctl.txt");
  ASSERT_EQ(ctl, std::string("A\0\fB   01\nAB    02CD\0\f\nA\0\rB   03C\0\tD\nAB    04XY\0\x1A\n", 50));
  ExpectEveryKind("ctl.txt", kCtlRdd, "", written["C"], kKinds, "-line-reading=nuls");
  ExpectEveryKind("ctl.txt", kCtlRdd,
                  "Warning: every line fits the record's 14 bytes both as GnuCOBOL's READ reads it and with each NUL "
                  "read as escaping the byte below 0x20 after it, as Micro Focus and GnuCOBOL's COB_LS_NULLS write "
                  "them, and only so are the record's values valid (as READ reads them, 1 value is not, the first "
                  "in line 1): every line was read so, a line feed or carriage return after such a NUL as a byte of "
                  "its value. -line-reading=plain reads the file as GnuCOBOL's READ does.\n",
                  written["C"], {"SEQ"});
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
    dataProgram = CompiledOnce("lines_data_program", "lsdata", dataOutput);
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
      if (v[0] == "P" || v[0] == "S" || v[0] == "N" || v[0] == "A" || v[0] == "E" || v[0] == "M" || v[0] == "G" ||
          v[0] == "R" || v[0] == "X")
        row[1] = Canonical(row[1]);
      if (v[0] == "M" || v[0] == "T") row[2] = Canonical(row[2]);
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
// 13 is kept, and said, and the line of AB/10/CD that ends inside the 9(4)
// COMP is read with the next as the record as written, said: alone, its
// COMP would hold 00 20, a binary value's end that only READ's blanks
// fill, which no writer that drops blanks at a record's end gives (mended:
// read as two records, the split said). Mended before: the warning said the file
// could be read with -line-reading=nuls (which turns 13 into 3399, and 10
// into 2627) and -line-reading=report (which would widen the TAB of 9
// after its NUL), and named -line-reading=report for the form feeds of
// COMP-3 signs beside other binary bytes (which cuts the records at them);
// then, the split record was not said.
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
      {"complf.txt", kCompLfRdd,
       JoinedWarning(1, 1) +
           "Warning: 1 line held a carriage return inside the text (line 3, record 2), kept as a byte of its field; "
           "GnuCOBOL's READ drops it and moves the fields after it left by one byte, as -line-reading=plain does.\n"},
  };
  for (const auto& c : defaults) {
    SCOPED_TRACE(c.data);
    WriteFile(dir + "/l.rdd", c.rdd);
    WriteFile(dir + "/d.fdd", Fdd("SEQ", c.data, "LINESEQUENTIAL", "l.rdd"));
    RunResult r = RunTabulex(dir, "d.fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, RunHead(dir, "d.fdd", "d.dbf") + c.out);
  }
  // complf.txt, the last read: its records as written, which READ with
  // COB_LS_NULLS gives back of the same records.
  OracleTable t = ReadWithPython("dbfread", dir + "/d.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, RunDataProgram("nuls", "COB_LS_NULLS=TRUE").at("N"));
}

const char* kProofRdd =
    "RECORD PROOF-REC\nMAXRECORDLENGTH 10\nDATA 1 05 PF-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 PF-COUNT N COMP @ @ @ 4 0 2 9(4)\nDATA 1 05 PF-NOTE X @ @ @ @ 6 0 4 X(4)\n";
const char* kProofLfRdd =
    "RECORD PROOFLF-REC\nMAXRECORDLENGTH 12\nDATA 1 05 PL-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 PL-COUNT N COMP @ @ @ 2 0 4 9(9)\nDATA 1 05 PL-TEXT X @ @ @ @ 6 0 6 X(6)\n";
const char* kMfShapeRdd =
    "RECORD MFSHAPE-REC\nMAXRECORDLENGTH 17\nDATA 1 05 MS-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 MS-COUNT N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 MS-NUMBER N D @ @ @ 4 0 3 9(3)\n"
    "DATA 1 05 MS-TEXT X @ @ @ @ 7 0 10 X(10)\n";
const char* kLfTextRdd =
    "RECORD LFTEXT-REC\nMAXRECORDLENGTH 14\nDATA 1 05 LT-KEY X @ @ @ @ 0 0 4 X(4)\n"
    "DATA 1 05 LT-TEXT X @ @ @ @ 4 0 6 X(6)\nDATA 1 05 LT-NUMBER N D @ @ @ 10 0 4 9(4)\n";
const char* kComp13Rdd =
    "RECORD COMP13-REC\nMAXRECORDLENGTH 8\nDATA 1 05 CR-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 CR-CODE N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 CR-TEXT X @ @ @ @ 4 0 4 X(4)\n";

// The tables of `dbfs` as dbfread gives them back (numbers exact, trailing
// blanks dropped, a line feed in a value shown as '~'), read in one run.
std::map<std::string, std::vector<std::vector<std::string>>> TablesOf(const std::string& dir,
                                                                       const std::vector<std::string>& dbfs) {
  WriteFile(dir + "/tables.py",
            "import sys\nfrom decimal import Decimal\nimport dbfread\nfrom dbfread import FieldParser\n"
            "sys.stdout.reconfigure(encoding='utf-8')\n"
            "class Exact(FieldParser):\n"
            "    def parseN(self, field, data):\n"
            "        data = data.strip().strip(b'*')\n"
            "        return Decimal(data.decode('ascii')) if data else None\n"
            "    def parseF(self, field, data):\n"
            "        return self.parseN(field, data)\n"
            "for p in sys.argv[1:]:\n"
            "    print('T ' + p)\n"
            "    for r in dbfread.DBF(p, parserclass=Exact):\n"
            "        print('R ' + '\\x1f'.join('' if v is None else str(v).rstrip(' ').replace('\\n', '~')\n"
            "                                 for v in r.values()))\n");
  std::string args;
  for (const std::string& dbf : dbfs) args += " " + Quote(dbf);
  RunResult r = RunCommand("/usr/bin/python3 " + Quote(dir + "/tables.py") + args + " 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  std::vector<std::vector<std::string>>* table = nullptr;
  for (const std::string& line : Split(r.out, '\n')) {
    if (line.rfind("T ", 0) == 0) table = &tables[line.substr(2)];
    if (line.rfind("R", 0) == 0 && table != nullptr)
      table->push_back(Split(line.size() > 2 ? line.substr(2) : "", '\x1f'));
  }
  return tables;
}

// Converts `data` (SEQ, described by `rdd`) in `dir` with `options` into
// <name>.dbf, which it names (`name` in lower case): what Tabulex said after
// its first lines.
std::string ConvertAs(const std::string& dir, const std::string& name, const std::string& data, const char* rdd,
                      const std::string& options) {
  WriteFile(dir + "/" + name + ".rdd", rdd);
  WriteFile(dir + "/" + name + ".fdd", Fdd("SEQ", data, "LINESEQUENTIAL", name + ".rdd"));
  RunResult r = RunTabulex(dir, name + ".fdd " + options);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const std::string head = RunHead(dir, name + ".fdd", name + ".dbf");
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  return r.out.size() > head.size() ? r.out.substr(head.size()) : std::string();
}

// Written with COB_LS_NULLS=TRUE, a line longer than the record that the
// NUL reading makes shorter than it shows the escapes: a writer trims the
// blanks at a record's end, so the escapes seldom make a line exactly the
// record's length. Every line of such a file is read with escapes, the
// escaped line feed of a 9(4) COMP 10 (proof.txt, in every kind) and of a
// text (prooflf.txt) joining its line with the next, as GnuCOBOL's READ
// with that setting gives them back, and said once. The same records
// written with cobc's defaults: the line of proof.txt that ends inside the
// 9(4) COMP 10 (00 0A) is read with the next as the record as written, as
// READ's blanks would fill the rest of the value (mended: read as READ
// reads it, the split counted); prooflf.txt's read as READ gives them
// back, and as their texts and binary values are valid both ways, the
// warning names the NUL reading for the writers it is for. Mended before: proof.txt read as 3 rows, AB/1/W, CD/0/ and V/8224/, and
// prooflf.txt as 4, EF/0 and IJ/0 among them, with exit code 0, the
// warnings saying only that line 1 fit the record with escapes (and that
// line 2 of prooflf.txt was cut); the files of cobc's defaults read so
// without a word of escapes.
TEST_F(TabulexLineData, LongerLinesShowNulEscapes) {
  const auto nuls = RunDataProgram("nuls", "COB_LS_NULLS=TRUE");
  const std::string at = dir + "/nuls";
  ASSERT_EQ(ReadFile(at + "/proof.txt"), std::string("AB\0\0\0\0\0\0\0\x01W\nCD\0\0\0\0\0\0\0\nV\n", 24));
  ASSERT_EQ(nuls.at("A"), (std::vector<std::vector<std::string>>{{"AB", "1", "W"}, {"CD", "10", "V"}}));
  ASSERT_EQ(ReadFile(at + "/prooflf.txt").substr(10, 20),
            std::string("CDEF\nEF\0\0\0\0\0\0\0\x07GH\0\n\n", 20));
  ASSERT_EQ(nuls.at("E"), (std::vector<std::vector<std::string>>{
                              {"AB", "5", "CDEF"}, {"EF", "7", "GH~"}, {"IJ", "12", "KL"}}));
  const std::string top = dir;
  dir = at;
  ExpectEveryKind("proof.txt", kProofRdd, NulFileWarning(10, "line 1 fits it only so"), nuls.at("A"));
  dir = top;
  EXPECT_EQ(ConvertAs(at, "prooflf", "prooflf.txt", kProofLfRdd, ""), NulFileWarning(12, "line 1 fits it only so"));
  EXPECT_EQ(TablesOf(at, {at + "/prooflf.dbf"})[at + "/prooflf.dbf"], nuls.at("E"));
  ASSERT_EQ(ReadFile(dir + "/proof.txt"), std::string("AB\0\0\0\x01W\nCD\0\0\0\nV\n", 16));
  ASSERT_EQ(data["A"].size(), 3u);
  ExpectEveryKind("proof.txt", kProofRdd, JoinedWarning(1, 2), nuls.at("A"), {"SEQ"});
  ASSERT_EQ(data["E"].size(), 4u);
  ExpectEveryKind("prooflf.txt", kProofLfRdd, EitherWayWarning(3, 1), data["E"], {"SEQ"});
}

// Where the bytes allow both readings and every line fits the record both
// ways, the record's layout decides. Micro Focus's writer puts its NULs
// where COB_LS_NULLS does: AB/5/123/HELLO of X(2), 9(4) COMP, 9(3), X(10)
// is 41 42 00 00 00 05 31 32 33 48 45 4C 4C 4F 0A, whose 9(3) is no number
// as READ reads it: read with escapes, as READ with COB_LS_NULLS gives it,
// and said, naming -line-reading=plain. cobc's defaults write it 41 42 00
// 05 ..., whose NUL reading is no number: read as READ reads it, nothing
// said. Where the values are valid both ways (texts and binary values:
// AB/10/CD of single.txt, a text holding a line feed before a 9(4) of
// lftext.txt, 9(4) COMP values 13 and 12 before a text of comp13.txt), the
// file is read as READ reads it, a carriage return after a NUL kept as any
// inside a line and said, and the warning counts the lines that the NUL
// reading reads otherwise, naming -line-reading=nuls, which reads each as
// READ with COB_LS_NULLS. The same records of cobc's defaults read as
// written: comp13.txt's 13 kept (mended: dropped, read as 71 and its text
// lost), single.txt's AB/10/CD joined at the COMP's line feed, which READ's
// blanks would fill, the NUL reading named as as good (mended: read as
// READ splits it).
// A TAB beside other bytes below 0x20 (a COMP 265, 01 09) is a binary
// value's byte: the report reading is not named for it.
// Mended: each COB_LS_NULLS file was read as READ reads it with no word of
// the escapes (mf.txt with its number left empty, "values not available",
// and its text shifted); -line-reading=report was named for the TAB of a
// COMP.
TEST_F(TabulexLineData, RecordLayoutDecidesBetweenTwoReadings) {
  const auto nuls = RunDataProgram("nuls", "COB_LS_NULLS=TRUE");
  const std::string mf("AB\0\0\0\x05" "123HELLO\n", 15);
  ASSERT_EQ(ReadFile(dir + "/nuls/mfshape.txt"), mf);
  ASSERT_EQ(ReadFile(dir + "/mfshape.txt"), std::string("AB\0\x05" "123HELLO\n", 13));
  ASSERT_EQ(nuls.at("M"), (std::vector<std::vector<std::string>>{{"AB", "5", "123", "HELLO"}}));
  ASSERT_EQ(data["M"], nuls.at("M"));
  WriteFile(dir + "/mf.txt", mf);
  ExpectEveryKind("mf.txt", kMfShapeRdd, NulLayoutWarning(17, 1, 1), nuls.at("M"));

  // Each table, and the table it is to equal (read back at the end).
  std::vector<std::pair<std::string, std::string>> same;
  std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> holds;
  EXPECT_EQ(ConvertAs(dir, "twin", "mfshape.txt", kMfShapeRdd, ""), "");
  holds.push_back({dir + "/twin.dbf", data["M"]});
  const struct {
    const char* data;
    const char* rdd;
    const char* tag;
    std::string bytes;
    int lines;
  } either[] = {
      {"single.txt", kCompLfRdd, "G", std::string("AB\0\0\0\nCD\n", 9), 2},
      {"lftext.txt", kLfTextRdd, "T", std::string("AAAAB\0\nCDE 0001\n", 16), 2},
      {"comp13.txt", kComp13Rdd, "R", std::string("AB\0\0\0\rG\nCD\0\0\0\fH\n", 16), 2},
  };
  const std::string at = dir + "/nuls";
  for (const auto& c : either) {
    SCOPED_TRACE(c.data);
    ASSERT_EQ(ReadFile(at + "/" + c.data), c.bytes);
    const std::string name = Lower(c.tag);
    // Then the NULs of texts, said as in any file.
    const std::string said = ConvertAs(at, name, c.data, c.rdd, "");
    const bool returns = std::string(c.tag) == "R";
    EXPECT_EQ(said.substr(0, said.find("\n\n") == std::string::npos ? said.size() : said.find("\n\n") + 1),
              EitherWayWarning(c.lines, 1) + (returns ? CarriageReturnWarning(1, 1) : ""));
    ConvertAs(at, name + "plain", c.data, c.rdd, "-line-reading=plain");
    ConvertAs(at, name + "nuls", c.data, c.rdd, "-line-reading=nuls");
    // comp13.txt's carriage return after a NUL is kept, where READ drops it.
    if (!returns) same.push_back({at + "/" + name + ".dbf", at + "/" + name + "plain.dbf"});
    holds.push_back({at + "/" + name + "nuls.dbf", nuls.at(c.tag)});
  }
  // The same records of cobc's defaults, which READ splits at AB/10's line
  // feed and whose carriage return of 13 it drops: read as written (the
  // records READ with COB_LS_NULLS gives back).
  ASSERT_EQ(ReadFile(dir + "/comp13.txt"), std::string("AB\0\rG\nCD\0\fH\n", 12));
  ASSERT_EQ(data["R"], (std::vector<std::vector<std::string>>{{"AB", "71", ""}, {"CD", "12", "H"}}));
  EXPECT_EQ(ConvertAs(dir, "comp13", "comp13.txt", kComp13Rdd, ""),
            EitherWayWarning(2, 1) + CarriageReturnWarning(1, 1));
  holds.push_back({dir + "/comp13.dbf", nuls.at("R")});
  EXPECT_EQ(ConvertAs(dir, "single", "single.txt", kCompLfRdd, ""), AsGoodWarning(2, 1) + JoinedWarning(1, 1));
  holds.push_back({dir + "/single.dbf", nuls.at("G")});
  ASSERT_EQ(ReadFile(dir + "/tabbin.txt"), "AB\x01\tCD\n");
  EXPECT_EQ(ConvertAs(dir, "tabbin", "tabbin.txt", kCompLfRdd, ""), BinaryTabsWarning(1, 1));
  holds.push_back({dir + "/tabbin.dbf", data["X"]});
  std::vector<std::string> dbfs;
  for (const auto& h : holds) dbfs.push_back(h.first);
  for (const auto& p : same) {
    dbfs.push_back(p.first);
    dbfs.push_back(p.second);
  }
  const auto tables = TablesOf(dir, dbfs);
  for (const auto& h : holds) EXPECT_EQ(tables.at(h.first), h.second) << h.first;
  for (const auto& p : same) EXPECT_EQ(tables.at(p.first), tables.at(p.second)) << p.first;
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
  std::string name;
  std::vector<SweepField> fields;
  std::vector<std::vector<std::string>> records;  // a value for each X and N field, as the table holds it
  // Written with COB_LS_NULLS: read with escapes by default, shown by the
  // bytes (1) or not (0); -1 where the sweep does not say.
  int wholeWithNulls = -1;
};

// Layouts of a key, then binary or LOW-VALUES items whose values hold the
// bytes 0x00, 0x09, 0x0A, 0x0C and 0x0D (COMP, COMP-5 and COMP-3 values,
// NULs of a filler), then display numbers and texts after them or nothing,
// texts ending in blanks: each a layout of its own.
std::vector<SweepLayout> GeneratedLayouts() {
  struct Item {
    SweepField field;
    std::vector<std::string> values;  // none for a LOW-VALUES item
  };
  const std::vector<Item> binary = {
      {{'L', "X(2)", "", 2}, {}},
      {{'L', "X(4)", "", 4}, {}},
      {{'N', "9(4)", "COMP", 2}, {"10", "13", "9", "12", "0", "265", "3341"}},
      {{'N', "9(9)", "COMP", 4}, {"10", "13", "655370", "12", "9"}},
      {{'N', "9(4)", "COMP-5", 2}, {"10", "13", "3072", "9", "12"}},
      {{'N', "S9(3)", "COMP-3", 2}, {"10", "-10", "0", "9", "100"}},
      {{'N', "S9(5)V99", "COMP-3", 4}, {"0.10", "-0.10", "9.00", "12.34", "0.00"}},
  };
  // A long text after them: its blanks, trimmed, make up for the escapes.
  const SweepField key{'X', "X(2)", "", 2}, number{'N', "9(3)", "", 3}, text{'X', "X(6)", "", 6},
      name{'X', "X(12)", "", 12};
  const std::vector<std::vector<SweepField>> tails = {{}, {number}, {text}, {number, text}, {number, name}, {name}};
  const char* texts[] = {"AB", "CDE", "F", "GHIJKL", "MN O", "P", "QR"};
  std::vector<SweepLayout> layouts;
  auto add = [&](const std::vector<const Item*>& items, const std::vector<SweepField>& tail) {
    SweepLayout l;
    l.name = "g" + std::to_string(layouts.size());
    l.fields.push_back(key);
    size_t records = 3;
    for (const Item* item : items) {
      l.fields.push_back(item->field);
      records = std::max(records, item->values.size());
    }
    l.fields.insert(l.fields.end(), tail.begin(), tail.end());
    for (size_t r = 0; r < records; ++r) {
      std::vector<std::string> values{std::string(1, static_cast<char>('A' + r)) + std::to_string(r)};
      for (const Item* item : items)
        if (!item->values.empty()) values.push_back(item->values[r % item->values.size()]);
      for (const SweepField& f : tail)
        values.push_back(f.kind == 'X' ? texts[(r + f.size) % 7] : std::to_string((r * 137 + 5) % 1000));
      l.records.push_back(values);
    }
    layouts.push_back(l);
  };
  for (const Item& item : binary)
    for (const auto& tail : tails) add({&item}, tail);
  add({&binary[2], &binary[5]}, {number});
  add({&binary[0], &binary[2]}, {text});
  add({&binary[4], &binary[1]}, {number});
  add({&binary[3], &binary[6]}, {number, text});
  return layouts;
}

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
      // One item a line: a line of fixed-form source ends at column 72.
      if (x.kind != 'L') shown += "\n                 \"|\" " + name;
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

// Converts `fdd` in this process with the line reading `mode`, its table
// `dbf`: false when the conversion fails. `said` takes what Tabulex prints
// after its first lines (the warnings and reports).
bool ConvertHere(const std::string& fdd, const std::string& dbf, DrLineMode mode, std::string& said) {
  const std::string capture = dbf + ".out";
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int out = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (saved < 0 || out < 0 || ::dup2(out, 1) < 0) return false;
  ::close(out);
  DrSetLineMode(mode);
  MemoFieldList memos;
  int32_t* flags = nullptr;
  VString err;
  const DrStatus st = ConvertToDbf(VString(fdd.c_str()), VString(dbf.c_str()), 0, 0, memos, &flags, err);
  delete[] flags;
  DrSetLineMode(DrLineMode::Auto);
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  said = ReadFile(capture) + err.CStr();
  return st == DR_OK;
}

// The -line-reading values a run's warnings name.
std::set<std::string> Named(const std::string& said) {
  std::set<std::string> named;
  for (const char* mode : {"nuls", "plain", "report"})
    if (said.find(std::string("-line-reading=") + mode) != std::string::npos) named.insert(mode);
  return named;
}

}  // namespace

// Layouts whose values hold the bytes 0x00, 0x09, 0x0A, 0x0C and 0x0D
// (LOW-VALUES fields, COMP, COMP-5 and COMP-3 values), with display numbers
// and texts after them or none, each written by GnuCOBOL with its defaults
// and with COB_LS_NULLS=Y and read back by its READ with the same setting.
// Every file reads by default as READ with its writer's setting gives it
// back, or the warning names an option that does: -line-reading=nuls for
// a COB_LS_NULLS file (which always reads it so), -line-reading=plain for a
// file of cobc's defaults (where READ, splitting a record at a COMP's line
// feed, gives values unlike those written, the table of -line-reading=plain
// stands for it). A file of cobc's defaults whose records READ splits at a
// binary value's line feed reads as written, or the lines that end inside
// a binary item are said. No file of cobc's defaults is read with escapes,
// and none is told to use -line-reading=nuls where its values read so are
// not all valid: their layout refutes it. The first layouts' COB_LS_NULLS files
// show the escapes by a line longer than the record (or lines joined), and
// are read with them by default; the last one's lines all fit the record
// as written and its texts and binary values are valid either way.
// Mended: the files of cobc's defaults of the first two layouts were told
// to use -line-reading=nuls; then, COB_LS_NULLS files whose lines the
// escapes shorten below the record's length, or whose values only they make
// valid, were read as READ reads them, 24% of such business files, with no
// word of the escapes, and -line-reading=report was named for the TABs of
// binary values; then, records split at a binary value's line feed gave
// rows of their pieces at exit code 0 with no word of the split.
TEST(TabulexLineSweep, ControlBytesOfValuesInEitherWriting) {
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const SweepField x2{'X', "X(2)", "", 2}, x3{'X', "X(3)", "", 3}, comp4{'N', "9(4)", "COMP", 2},
      comp8{'N', "9(8)", "COMP", 4}, packed{'N', "S9(5)", "COMP-3", 3};
  std::vector<SweepLayout> layouts = {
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
  for (SweepLayout& l : GeneratedLayouts()) layouts.push_back(l);
  const std::string dir = ScratchDir("lines_sweep");
  ASSERT_TRUE(WriteFile(dir + "/lssweep.cbl", SweepProgram(layouts)));
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o lssweep lssweep.cbl 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  struct Run {
    std::string at, name;
    bool nulls;
    std::string said[3];  // by default, with -line-reading=nuls, with -line-reading=plain
    bool read[3];
  };
  const DrLineMode modes[3] = {DrLineMode::Auto, DrLineMode::Nuls, DrLineMode::Plain};
  const char* const suffix[3] = {"", "_nuls", "_plain"};
  std::vector<Run> runs;
  std::vector<std::string> dbfs;
  std::map<std::string, std::vector<std::vector<std::string>>> read;  // by writing and layout
  for (const char* env : {"", "COB_LS_NULLS=Y"}) {
    const bool nulls = *env != 0;
    const std::string at = dir + (nulls ? "/nulls" : "/plain");
    RunResult run = RunCommand("mkdir -p " + Quote(at) + " && cd " + Quote(at) + " && " + env + " ../lssweep 2>&1");
    ASSERT_EQ(run.exit_code, 0) << run.out;
    for (const std::string& line : Split(run.out, '\n')) {
      if (line.empty()) continue;
      std::vector<std::string> v = Split(line, '|');
      std::vector<std::string> row;
      for (size_t i = 1; i < v.size(); ++i) row.push_back(RightTrim(v[i]));
      read[at + "/" + v[0]].push_back(row);
    }
    for (const SweepLayout& l : layouts) {
      SCOPED_TRACE(l.name + (nulls ? " with COB_LS_NULLS" : ""));
      std::vector<std::vector<std::string>>& want = read[at + "/" + l.name];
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
      ASSERT_TRUE(
          WriteFile(at + "/" + l.name + ".fdd", Fdd("SEQ", l.name + ".txt", "LINESEQUENTIAL", l.name + ".rdd")));
      Run r{at, l.name, nulls, {}, {}};
      // Following -line-reading=nuls on a file of cobc's defaults may read
      // it as one line too long for the record, refused.
      for (int m = 0; m < 3; ++m) {
        const std::string dbf = at + "/" + l.name + suffix[m] + ".dbf";
        r.read[m] = ConvertHere(at + "/" + l.name + ".fdd", dbf, modes[m], r.said[m]);
        if (r.read[m]) dbfs.push_back(dbf);
      }
      EXPECT_TRUE(r.read[0] && r.read[2] && (r.read[1] || !nulls)) << r.said[0] << r.said[1] << r.said[2];
      runs.push_back(r);
    }
  }
  const auto tables = TablesOf(dir, dbfs);
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    const SweepLayout& l = layouts[i % layouts.size()];
    SCOPED_TRACE(r.name + (r.nulls ? " with COB_LS_NULLS" : "") + ": " + r.said[0]);
    if (!r.read[0] || !r.read[2]) continue;
    const std::vector<std::vector<std::string>> none;
    const auto& byDefault = tables.at(r.at + "/" + r.name + ".dbf");
    const auto& withNuls = r.read[1] ? tables.at(r.at + "/" + r.name + "_nuls.dbf") : none;
    const auto& asRead = tables.at(r.at + "/" + r.name + "_plain.dbf");
    const auto& oracle = read.at(r.at + "/" + r.name);
    // READ of a COB_LS_NULLS file gives every value as written; so does
    // -line-reading=nuls, and plain gives READ's of cobc's defaults where
    // its display is the values as written.
    if (r.nulls) {
      EXPECT_EQ(oracle, l.records);
      EXPECT_EQ(withNuls, oracle);
    } else if (oracle == l.records) {
      EXPECT_EQ(asRead, oracle);
    }
    const auto& target = r.nulls || oracle == l.records ? oracle : asRead;
    const std::set<std::string> named = Named(r.said[0]);
    const bool readRight = byDefault == target || (named.count("nuls") != 0 && withNuls == target) ||
                           (named.count("plain") != 0 && asRead == target);
    EXPECT_TRUE(readRight) << ::testing::PrintToString(byDefault);
    EXPECT_EQ(named.count("report"), 0u);
    if (!r.nulls) {
      // No file of cobc's defaults is read with escapes, nor told to be
      // where its values read so are not all valid.
      EXPECT_EQ(r.said[0].find("Warning: every line fits the record's"), std::string::npos);
      if (named.count("nuls") != 0) {
        EXPECT_TRUE(r.read[1] && r.said[1].find("values were not available") == std::string::npos) << r.said[1];
      }
    }
    if (r.nulls && l.wholeWithNulls >= 0) {
      EXPECT_EQ(r.said[0].find("it only so") != std::string::npos, l.wholeWithNulls == 1);
    }
    // READ split a record of cobc's defaults at a binary value's line feed:
    // the file reads as written, or the lines that end inside such an item
    // are said.
    if (!r.nulls && oracle.size() != l.records.size()) {
      EXPECT_TRUE(byDefault == l.records || r.said[0].find("inside a binary or packed item") != std::string::npos)
          << ::testing::PrintToString(byDefault);
    }
  }
}

namespace {

const char* kRedefRdd =
    "RECORD REDEF-REC\nMAXRECORDLENGTH 11\nDATA 1 05 RD-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 RD-COUNT N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 RD-NUMBER N D @ @ @ 4 0 3 9(3)\n"
    "DATA 1 05 RD-TEXT X @ @ @ @ 7 0 4 X(4)\nDATA 1 05 RD-CODE N D @ @ @ 7 0 4 9(4)\n";
const char* kRedefLfRdd =
    "RECORD REDEFLF-REC\nMAXRECORDLENGTH 15\nDATA 1 05 RL-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 RL-TEXT X @ @ @ @ 2 0 4 X(4)\nDATA 1 05 RL-NUMBER N D @ @ @ 6 0 3 9(3)\n"
    "DATA 1 05 RL-NOTE X @ @ @ @ 9 0 6 X(6)\nDATA 1 05 RL-CODE N D @ @ @ 9 0 6 9(6)\n";
const char* kTwoLowRdd =
    "RECORD LOW-HEAD-REC\nMAXRECORDLENGTH 18\nDATA 1 05 LH-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 LH-DATE N D @ @ @ 1 0 8 9(8) YYYYMMDD\nDATA 1 05 LH-NAME X @ @ @ @ 9 0 9 X(9)\n"
    "RECORD LOW-DETAIL-REC\nMAXRECORDLENGTH 28\nDATA 1 05 LD-TYPE X @ @ @ @ 0 0 4 X(4)\n"
    "DATA 1 05 LD-GAP X @ @ @ @ 4 0 4 X(4)\nDATA 1 05 LD-AMOUNT N D T @ @ 8 0 6 S9(6)\n"
    "DATA 1 05 LD-DATE N D @ @ @ 14 0 8 9(8) YYYYMMDD\nDATA 1 05 LD-NAME X @ @ @ @ 22 0 6 X(6)\n";
const char* kTwoHeadRdd =
    "RECORD HEAD-REC\nMAXRECORDLENGTH 18\nDATA 1 05 HD-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 HD-DATE N D @ @ @ 1 0 8 9(8) YYYYMMDD\nDATA 1 05 HD-NAME X @ @ @ @ 9 0 9 X(9)\n"
    "RECORD DETAIL-REC\nMAXRECORDLENGTH 18\nDATA 1 05 DT-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 DT-COUNT N COMP @ @ @ 1 0 2 9(4)\nDATA 1 05 DT-QTY N D @ @ @ 3 0 3 9(3)\n"
    "DATA 1 05 DT-NAME X @ @ @ @ 6 0 12 X(12)\n";
const char* kOdoRdd =
    "RECORD ODO-REC\nMAXRECORDLENGTH 16\nDATA 1 05 OD-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 OD-COUNT N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 OD-NUMBER N D @ @ @ 4 0 3 9(3)\n"
    "DATA 1 05 OD-SLOT_1 N COMP-3 T @ @ 7 0 3 S9(5)\nDATA 1 05 OD-SLOT_2 N COMP-3 T @ @ 10 0 3 S9(5)\n"
    "DATA 1 05 OD-SLOT_3 N COMP-3 T @ @ 13 0 3 S9(5)\n";
const char* kNeitherRdd =
    "RECORD NEITHER-REC\nMAXRECORDLENGTH 8\nDATA 1 05 NT-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 NT-COUNT N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 NT-TEXT X @ @ @ @ 4 0 4 X(4)\n";
const char* kLowEndRdd =
    "RECORD LOWEND-REC\nMAXRECORDLENGTH 6\nDATA 1 05 LW-1 X @ @ @ @ 0 0 1 X\nDATA 1 05 LW-2 X @ @ @ @ 1 0 1 X\n"
    "DATA 1 05 LW-3 X @ @ @ @ 2 0 1 X\nDATA 1 05 LW-4 X @ @ @ @ 3 0 1 X\nDATA 1 05 LW-5 X @ @ @ @ 4 0 1 X\n"
    "DATA 1 05 LW-6 X @ @ @ @ 5 0 1 X\n";
const char* kTabCompRdd =
    "RECORD TABCOMP-REC\nMAXRECORDLENGTH 6\nDATA 1 05 TC-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 TC-CODE N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 TC-TEXT X @ @ @ @ 4 0 2 X(2)\n";
const char* kTabNegRdd =
    "RECORD TABNEG-REC\nMAXRECORDLENGTH 10\nDATA 1 05 TN-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 TN-AMOUNT N COMP T @ @ 2 0 4 S9(6)V99\nDATA 1 05 TN-TEXT X @ @ @ @ 6 0 4 X(4)\n";
const char* kFfPackRdd =
    "RECORD FFPACK-REC\nMAXRECORDLENGTH 10\nDATA 1 05 FP-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 FP-AMOUNT N COMP-3 T @ @ 2 0 4 S9(5)V99\nDATA 1 05 FP-TEXT X @ @ @ @ 6 0 4 X(4)\n";
const char* kNullRepRdd =
    "RECORD NULLREP-REC\nMAXRECORDLENGTH 23\nDATA 1 05 NR-NAME X @ @ @ @ 0 0 10 X(10)\n"
    "DATA 1 05 NR-AMOUNT NE D @ @ @ 10 0 7 ZZZ9.99\nDATA 1 05 NR-NOTE X @ @ @ @ 17 0 6 X(6)\n";
const char* kNotesRdd =
    "RECORD NOTES-AMOUNT-REC\nMAXRECORDLENGTH 21\nDATA 1 05 NA-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 NA-AMOUNT NE D @ @ @ 1 0 8 -(4)9.99\nDATA 1 05 NA-DATE N D @ @ @ 9 0 8 9(8)\n"
    "RECORD NOTES-TEXT-REC\nMAXRECORDLENGTH 21\nDATA 1 05 NX-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 NX-TEXT X @ @ @ @ 1 0 20 X(20)\n";
const char* kTwoBinRdd =
    "RECORD TWOBIN-COUNT-REC\nMAXRECORDLENGTH 8\nDATA 1 05 TB-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 TB-COUNT N COMP @ @ @ 1 0 2 9(4)\nDATA 1 05 TB-TEXT X @ @ @ @ 3 0 5 X(5)\n"
    "RECORD TWOBIN-NUMBER-REC\nMAXRECORDLENGTH 8\nDATA 1 05 TN-TYPE X @ @ @ @ 0 0 1 X\n"
    "DATA 1 05 TN-FLAG X @ @ @ @ 1 0 1 X\nDATA 1 05 TN-NUMBER N D @ @ @ 2 0 5 9(5)\n";
// The slots of SL-SLOT as Layscan writes them, one DATA line each.
const char* kSlotsRdd =
    "RECORD SLOTS-REC\nMAXRECORDLENGTH 13\nDATA 1 05 SL-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 SL-COUNT N D @ @ @ 2 0 1 9\nDATA 1 05 SL-TEXT X @ @ @ @ 3 0 4 X(4)\n"
    "DATA 1 05 SL-SLOT_1 N PD T @ @ 7 0 2 S9(3)\nDATA 1 05 SL-SLOT_2 N PD T @ @ 9 0 2 S9(3)\n"
    "DATA 1 05 SL-SLOT_3 N PD T @ @ 11 0 2 S9(3)\n";
const char* kNullFirstRdd =
    "RECORD NULLFIRST-REC\nMAXRECORDLENGTH 12\nDATA 1 05 NF-CODE X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 NF-COUNT N COMP @ @ @ 2 0 2 9(4)\nDATA 1 05 NF-AMOUNT N COMP-3 T @ @ 4 0 2 S9(3)\n"
    "DATA 1 05 NF-NAME X @ @ @ @ 6 0 6 X(6)\n";

// The files a cobc program (tests/data/converter/<Source>.cbl) writes with
// cobc's defaults (in plain/) and with COB_LS_NULLS=TRUE (in nuls/), each
// beside its fixed-length copy of the records.
template <const char* Source>
class CobcLineFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveTool("/usr/bin/cobc")) return;
    program = CompiledOnce(std::string("lines_") + Source + "_program", Source, programOutput);
  }

  void SetUp() override {
    if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
    ASSERT_FALSE(program.empty()) << programOutput;
    dir = ScratchDir(std::string("lines_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const char* env : {"", "COB_LS_NULLS=TRUE"}) {
      const std::string at = dir + (*env != 0 ? "/nuls" : "/plain");
      RunResult c = RunCommand("mkdir -p " + Quote(at) + " && cd " + Quote(at) + " && " + env + " " +
                               Quote(program) + " 2>&1");
      ASSERT_EQ(c.exit_code, 0) << c.out;
    }
  }

  // Converts <folder>/<name>.txt, described by `rdd`, with `options`, and
  // its copy <name>.dat as a sequential file (exit code 0): the two tables,
  // and the warnings said of the first.
  struct Read {
    std::vector<std::vector<std::string>> lines, written;
    std::string warnings;
  };
  Read ReadBoth(const std::string& folder, const std::string& name, const char* rdd,
                const std::string& options = "") {
    const std::string at = dir + "/" + folder;
    Read got;
    got.warnings = Warnings(ConvertAs(at, name, name + ".txt", rdd, options));
    WriteFile(at + "/" + name + "_copy.fdd", Fdd("SEQ", name + ".dat", "SEQUENTIAL", name + ".rdd"));
    RunResult r = RunTabulex(at, name + "_copy.fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::string line = at + "/" + Lower(name) + ".dbf", copy = at + "/" + Lower(name) + "_copy.dbf";
    auto tables = TablesOf(at, {line, copy});
    got.lines = tables[line];
    got.written = tables[copy];
    EXPECT_FALSE(got.written.empty());
    return got;
  }

  // The lines of what a run said that begin "Warning".
  static std::string Warnings(const std::string& said) {
    std::string warnings;
    for (const std::string& l : Split(said, '\n'))
      if (l.rfind("Warning", 0) == 0) warnings += l + "\n";
    return warnings;
  }

  static inline std::string program;
  static inline std::string programOutput;
  std::string dir;
};

constexpr char kLsOracle[] = "lsoracle";
constexpr char kLsWriters[] = "lswriters";

// The files of lsoracle.cbl, each beside its fixed-length copy of the
// records GnuCOBOL's READ gave back with the same setting (of a report's,
// those written).
class TabulexLineOracle : public CobcLineFiles<kLsOracle> {
 protected:
  // Converts <folder>/<name>.txt, described by `rdd`, and its copy
  // <name>.dat as a sequential file (with exit code 0 each), and expects
  // the same table of both: the warnings said of the line-sequential file
  // (the lines that begin "Warning").
  std::string SameAsRead(const std::string& folder, const std::string& name, const char* rdd,
                         const std::string& options = "") {
    const Read got = ReadBoth(folder, name, rdd, options);
    EXPECT_EQ(got.lines, got.written) << got.warnings;
    return got.warnings;
  }
};

std::string NotValidWarning(int record, int invalid, int first) {
  return "Warning: every line fits the record's " + std::to_string(record) +
         " bytes both as GnuCOBOL's READ reads it and with each NUL read as escaping the byte below 0x20 after it, as "
         "Micro Focus and GnuCOBOL's COB_LS_NULLS write them, and only so are the record's values valid (as READ "
         "reads them, " + std::to_string(invalid) + (invalid == 1 ? " value is" : " values are") +
         " not, the first in line " + std::to_string(first) +
         "): every line was read so, a line feed or carriage return after such a NUL as a byte of its value. "
         "-line-reading=plain reads the file as GnuCOBOL's READ does.\n";
}

}  // namespace

// Written with COB_LS_NULLS=TRUE, the lines of each file fit the record
// both as GnuCOBOL's READ reads them and with escapes, and only the values
// that differ between the two tell them apart: a number after a 9(4) COMP
// (or after a text that holds a line feed) is none as READ reads it.
// Values that are none either way tell nothing: the date of a header
// record over a detail's bytes and the detail's numbers over a header's
// (twohead.txt); nor do S9(5) COMP-3 slots of an OCCURS DEPENDING ON past
// the count their record's 9(4) COMP gives (odo.txt: as READ reads a line,
// that count is 0, and only its 9(3) counts against it); nor does a
// number that a text redefines, a 9(6) or 9(4) over a text that holds NSQ
// or WX (blank, so a number, past the end of a line READ's reading cuts at
// the line feed: redeflf.txt), nor the fields of a record that a line is
// too long for (the header's date over a detail's LOW-VALUES, no date as
// READ reads them: twolow.txt). Each file is read with escapes, as
// GnuCOBOL's READ with that setting gives it back, and said. Mended: each
// was read as READ reads it, every field after the COMP or the line feed
// shifted (AB/0/no number/23WX; AB/A/0 then B/123N), with "the record's
// values are not all valid either way" and no option named; then, the
// detail of cobc's defaults split at its COMP's line feed gave two rows.
TEST_F(TabulexLineOracle, ValuesThatDifferDecideTheReading) {
  ASSERT_EQ(ReadFile(dir + "/nuls/redef.txt"), std::string("AB\0\0\0\x05" "123WX\nCD\0\0\0\x07" "456YZ\n", 24));
  EXPECT_EQ(SameAsRead("nuls", "redef", kRedefRdd), NotValidWarning(11, 2, 1));
  ASSERT_EQ(ReadFile(dir + "/nuls/redeflf.txt").substr(0, 14), std::string("ABA\0\nB 123NSQ\n", 14));
  EXPECT_EQ(SameAsRead("nuls", "redeflf", kRedefLfRdd), NotValidWarning(15, 1, 2));
  ASSERT_EQ(ReadFile(dir + "/nuls/twolow.txt").substr(14, 27),
            std::string("D   \0\0\0\0\0\0\0\0" "93986r20260817TD\n", 27));
  EXPECT_EQ(SameAsRead("nuls", "twolow", kTwoLowRdd), NotValidWarning(28, 4, 2));
  ASSERT_EQ(ReadFile(dir + "/nuls/twohead.txt").substr(0, 28),
            std::string("H20240131ACME\nD\0\0\0\x05" "123WIDGET\n", 28));
  // Binary numbers past their PICTURE count among the values too, and a
  // display number's digits with blanks beside them (4, was 2).
  EXPECT_EQ(SameAsRead("nuls", "twohead", kTwoHeadRdd), NotValidWarning(18, 4, 2));
  ASSERT_EQ(ReadFile(dir + "/nuls/odo.txt").substr(0, 13), std::string("AB\0\0\0\x01" "123#El\n", 13));
  EXPECT_EQ(SameAsRead("nuls", "odo", kOdoRdd), NotValidWarning(16, 2, 1));
  // The same records of cobc's defaults read as READ reads them, unsaid.
  for (const auto& f : {std::make_pair("redef", kRedefRdd), std::make_pair("redeflf", kRedefLfRdd),
                        std::make_pair("twolow", kTwoLowRdd), std::make_pair("odo", kOdoRdd)}) {
    SCOPED_TRACE(f.first);
    EXPECT_EQ(SameAsRead("plain", f.first, f.second), "");
  }
  // But for the detail whose 9(4) COMP 10 (00 0A) ends its line, the next
  // completing the record with values valid only so: read as written, the
  // records READ with COB_LS_NULLS gives back of the same program's file,
  // and said; -line-reading=plain reads it as READ does.
  ASSERT_EQ(ReadFile(dir + "/plain/twohead.txt").substr(27), std::string("D\0\n045BOLT\n", 11));
  EXPECT_EQ(SameAsRead("plain", "twohead", kTwoHeadRdd, "-line-reading=plain"), "");
  ASSERT_EQ(RunCommand("mkdir -p " + Quote(dir + "/written") + " && cp " + Quote(dir + "/plain/twohead.txt") + " " +
                       Quote(dir + "/nuls/twohead.dat") + " " + Quote(dir + "/written"))
                .exit_code,
            0);
  EXPECT_EQ(SameAsRead("written", "twohead", kTwoHeadRdd), JoinedWarning(1, 3));
}

// A record of texts alone, or of texts and binary values, is one of the
// layout's records too: a line valid as it under a reading has no value
// that counts against that reading. notes.txt, written with COB_LS_NULLS,
// holds a record of texts alone whose text holds a line feed (3NOTE ONE,
// the line feed, -7): both readings make its bytes records of texts, so
// the layout cannot tell, the file is read as READ reads it and the
// warning names -line-reading=nuls, which gives READ's records with that
// setting. twobin.txt, of cobc's defaults (41 00 0C 31 32 33 34 35), is
// the record of a 9(4) COMP 12 beside texts as READ reads it, and the one
// of a 9(5) only with escapes: read as READ reads it, said. Mended:
// notes.txt read as 3 records with no line-reading warning, its texts-only
// record left out and the number of the other judging each line alone;
// twobin.txt read with escapes (A/3121/2345).
TEST_F(TabulexLineOracle, EveryRecordOfTheLayoutWeighs) {
  const std::string at = dir + "/nuls";
  ASSERT_EQ(ReadFile(at + "/notes.txt").substr(18), std::string("3NOTE ONE\0\n-7\n", 14));
  EXPECT_EQ(Warnings(ConvertAs(at, "notes", "notes.txt", kNotesRdd, "")), EitherWayWarning(2, 2));
  EXPECT_EQ(SameAsRead("nuls", "notes", kNotesRdd, "-line-reading=nuls"), "");
  ASSERT_EQ(ReadFile(dir + "/plain/twobin.txt"), std::string("A\0\f12345\n", 9));
  EXPECT_EQ(SameAsRead("plain", "twobin", kTwoBinRdd), EitherWayWarning(1, 1));
}

// cobc writes the slots of an OCCURS DEPENDING ON up to its count, and no
// byte of a slot past it: such a slot tells nothing of a reading, under
// which its bytes are whatever the reading puts there. slots.txt, written
// with COB_LS_NULLS, holds AB, a count of 0 and a text of 01 02 31 4C (1L),
// then CD, a count of 1, a text of 01 XYZ and a slot of 5 (00 5C): READ's
// bytes of the first record's first slot are 1L, a packed 314, and those
// of the second's its Z and the NUL of its 00, no packed number. Read with
// escapes, as READ with that setting gives it, and said. Mended: the first
// slot past the count 0 counted against the escapes, and the file was read
// as READ reads it (texts 00 01 00 02 and 00 01 XY), no option named.
TEST_F(TabulexLineOracle, SlotsPastTheCountTellNothing) {
  ASSERT_EQ(ReadFile(dir + "/nuls/slots.txt"), std::string("AB0\0\x01\0\x02" "1L\nCD1\0\x01XYZ\0\0\\\n", 22));
  EXPECT_EQ(SameAsRead("nuls", "slots", kSlotsRdd), NotValidWarning(13, 1, 2));
  EXPECT_EQ(SameAsRead("plain", "slots", kSlotsRdd), "");
}

// A COB_LS_NULLS report whose first WRITE is AFTER ADVANCING PAGE begins
// with the page mark, bare as every page mark of ADVANCING: in a file read
// with escapes it is a page mark, dropped and said, as one between two
// lines is. nullfirst.txt (0C 30 31 00 00 25 00 01 9D 4E 4D 0A for X(2), 9(4)
// COMP, S9(3) COMP-3, X(6): 01/37/-19/NM) holds NULs in its first line,
// nulltitle.txt a title of text alone before lines that hold them. Mended:
// the form feed was the record's first byte (<FF>0, two numbers left
// empty, and NM after the shifted sign; <FF>TITLE and no amount), at exit
// code 0.
TEST_F(TabulexLineOracle, PageMarkBeforeTheFirstLine) {
  const std::string dropped =
      "Warning: the form feed before the first line was read as a page mark and dropped: a writer that puts a NUL "
      "before every byte below 0x20 of a value writes the page marks of ADVANCING bare. -line-reading=nuls and "
      "-line-reading=plain keep it as a byte of the first record, as GnuCOBOL's READ does.\n";
  ASSERT_EQ(ReadFile(dir + "/nuls/nullfirst.txt").substr(0, 12), std::string("\f01\0\0%\0\x01\x9DNM\n", 12));
  EXPECT_EQ(SameAsRead("nuls", "nullfirst", kNullFirstRdd), NotValidWarning(12, 2, 1) + dropped);
  ASSERT_EQ(ReadFile(dir + "/nuls/nulltitle.txt").substr(0, 22), std::string("\fTITLE        0.00\nC\0\t", 22));
  EXPECT_EQ(SameAsRead("nuls", "nulltitle", kNullRepRdd), NotValidWarning(23, 1, 2) + dropped);
}

// GnuCOBOL writes the page marks of ADVANCING bare whatever its setting,
// while with COB_LS_NULLS=TRUE it writes a TAB inside a value after a NUL
// (nullrep.txt line 2: "C<NUL><TAB>DE ... 22.25"; in nullpage.txt, the
// line before a page, joined with the page's first line at its page mark).
// A page mark at a line's start, or one that splits a line longer than the
// record into a report's lines, refutes no escapes: the record's values
// decide (of a line so split, each piece's), the escapes read and said,
// the page marks as in any report. The same report written with cobc's
// defaults reads as before. Mended: the page mark of line 1 refuted the
// escapes, the name kept its NUL and the amount after it was lost (exit
// code 0, -line-reading=nuls never named).
TEST_F(TabulexLineOracle, PageMarksOfAReportWrittenWithNuls) {
  ASSERT_EQ(ReadFile(dir + "/nuls/nullrep.txt").substr(0, 38),
            std::string("\fTITLE        0.00\nC\0\tDE        22.25\n", 38));
  EXPECT_EQ(SameAsRead("nuls", "nullrep", kNullRepRdd),
            ReportSplitWarning(1, 3, 23) + NotValidWarning(23, 1, 2) + PageMarkWarning(1, 1));
  EXPECT_EQ(SameAsRead("plain", "nullrep", kNullRepRdd),
            ReportSplitWarning(1, 3, 23) + PageMarkWarning(1, 1) + TabsWarning(1, 2));
  ASSERT_EQ(ReadFile(dir + "/nuls/nullpage.txt").substr(37, 20), std::string("G\0\tHI         3.00N\f", 20));
  EXPECT_EQ(SameAsRead("nuls", "nullpage", kNullRepRdd),
            ReportSplitWarning(1, 3, 23) + NotValidWarning(23, 1, 3) + PageMarkWarning(1, 1));
}

// A file of COB_LS_NULLS=TRUE (X(2), 9(4) COMP, X(4) holding AB/13/WXYZ
// and CD/13/W) whose first line shows the escapes, and a line of 16 bytes
// after them that no reading fits in the record of 8: every other line is
// read with escapes, as GnuCOBOL's READ with that setting gives them back,
// and the long line is cut as any reading cuts it, said. Mended: the long
// line made the file read line by line: line 2 as neither reading reads it
// (CD/0 and its NUL and carriage return kept in the text), with a warning
// that said it was read as READ reads it.
TEST_F(TabulexLineOracle, LineThatFitsNeitherReading) {
  const std::string at = dir + "/nuls";
  ASSERT_EQ(ReadFile(at + "/neither.txt"), std::string("AB\0\0\0\rWXYZ\nCD\0\0\0\rW\n", 19));
  // The record READ gives of the long line: its first 8 bytes.
  ASSERT_TRUE(WriteFile(at + "/neither.txt", ReadFile(at + "/neither.txt") + "EF  IJKLMNOPQRST\n"));
  ASSERT_TRUE(WriteFile(at + "/neither.dat", ReadFile(at + "/neither.dat") + "EF  IJKL"));
  EXPECT_EQ(SameAsRead("nuls", "neither", kNeitherRdd),
            "Warning: every line fits the record's 8 bytes with each NUL read as escaping the byte below 0x20 after it, "
            "as Micro Focus and GnuCOBOL's COB_LS_NULLS write them, but 1 line longer than it either way (line 3), and "
            "line 1 fits it only so: every line was read so, a line feed or carriage return after such a NUL as a byte "
            "of its value. -line-reading=plain reads the file as GnuCOBOL's READ does.\n"
            "Warning: 1 line was longer than the record's 8 bytes (line 3): the record holds its first 8 bytes and the "
            "rest of the line was dropped.\n");
}

// cobc's defaults write AB and two LOW-VALUES, then CD and one, in six X
// fields: 41 42 00 00 0A 43 44 00 0A, whose last line ends in an odd run of
// NULs. Read as READ reads it, the warning counts the 2 lines the NUL
// reading reads otherwise. Mended: it counted 3, a line after the last
// line feed that the file does not hold.
TEST_F(TabulexLineOracle, LastLineEndingInAnOddRunOfNuls) {
  ASSERT_EQ(ReadFile(dir + "/plain/lowend.txt"), std::string("AB\0\0\nCD\0\n", 9));
  EXPECT_EQ(SameAsRead("plain", "lowend", kLowEndRdd), EitherWayWarning(2, 1));
}

// cobc's defaults write a 9(4) COMP of 2369 as 09 41 (tabcomp.txt line 1;
// its 5, 00 05, stands on line 2), an S9(6)V99 COMP of -161347.43 as FF 09
// CD A9 and an S9(5)V99 COMP-3 of 23456.70 as 23 45 67 0C, each on a line
// without another byte below 0x20: the TAB or form feed is a byte of a
// binary or packed item of the layout, which no editor or printed report
// writes, and the report reading is not named for it (following it
// changes the numbers and blanks the texts). Mended: it was named.
TEST_F(TabulexLineOracle, TabsAndFormFeedsInsideBinaryItems) {
  ASSERT_EQ(ReadFile(dir + "/plain/tabcomp.txt"), std::string("AB\tAXY\nCD\0\x05ZW\n", 14));
  EXPECT_EQ(SameAsRead("plain", "tabcomp", kTabCompRdd), BinaryTabsWarning(1, 1));
  ASSERT_EQ(ReadFile(dir + "/plain/tabneg.txt"), "AB\xFF\t\xCD\xA9WXYZ\n");
  EXPECT_EQ(SameAsRead("plain", "tabneg", kTabNegRdd), BinaryTabsWarning(1, 1));
  ASSERT_EQ(ReadFile(dir + "/plain/ffpack.txt"), "AB\x23\x45\x67\fWXYZ\n");
  EXPECT_EQ(SameAsRead("plain", "ffpack", kFfPackRdd), BinaryFormFeedWarning(1, 1));
}

namespace {

const char* kCustRdd =
    "RECORD CUST-REC\nMAXRECORDLENGTH 56\nDATA 1 05 CU-ID N D @ @ @ 0 0 5 9(5)\n"
    "DATA 1 05 CU-NAME X @ @ @ @ 5 0 20 X(20)\nDATA 1 05 CU-BALANCE N COMP-3 T @ @ 25 0 5 S9(7)V99\n"
    "DATA 1 05 CU-LIMIT N COMP T @ @ 30 0 4 S9(9)\nDATA 1 05 CU-COUNT N COMP @ @ @ 34 0 2 9(4)\n"
    "DATA 1 05 CU-DATE N D @ @ @ 36 0 8 9(8)\nDATA 1 05 CU-NOTE X @ @ @ @ 44 0 12 X(12)\n";
const char* kComp5Rdd =
    "RECORD COMP5-REC\nMAXRECORDLENGTH 11\nDATA 1 05 C5-KEY X @ @ @ @ 0 0 2 X(2)\n"
    "DATA 1 05 C5-CODE N COMP-5 @ @ @ 2 0 2 9(4)\nDATA 1 05 C5-NUMBER N D @ @ @ 4 0 3 9(3)\n"
    "DATA 1 05 C5-TEXT X @ @ @ @ 7 0 4 X(4)\n";
const char* kTextBinRdd =
    "RECORD TEXTBIN-REC\nMAXRECORDLENGTH 8\nDATA 1 05 TB-KEY X @ @ @ @ 0 0 3 X(3)\n"
    "DATA 1 05 TB-CODE N COMP @ @ @ 3 0 2 9(4)\nDATA 1 05 TB-TEXT X @ @ @ @ 5 0 3 X(3)\n";
const char* kSpacesRdd =
    "RECORD SPACES-REC\nMAXRECORDLENGTH 28\nDATA 1 05 SP-ID N D @ @ @ 0 0 5 9(5)\n"
    "DATA 1 05 SP-NAME X @ @ @ @ 5 0 10 X(10)\nDATA 1 05 SP-CODE N COMP @ @ @ 15 0 2 9(4)\n"
    "DATA 1 05 SP-NOTE X @ @ @ @ 17 0 8 X(8)\nDATA 1 05 SP-QTY N D @ @ @ 25 0 3 9(3)\n";
const char* kTieRdd =
    "RECORD TIE-REC\nMAXRECORDLENGTH 20\nDATA 1 05 TI-CODE N COMP @ @ @ 0 0 2 9(4)\n"
    "DATA 1 05 TI-NAME X @ @ @ @ 2 0 10 X(10)\nDATA 1 05 TI-QTY N D T @ @ 12 0 3 S9(3)\n"
    "DATA 1 05 TI-FLAG N COMP-5 @ @ @ 15 0 1 99\nDATA 1 05 TI-TAIL X @ @ @ @ 16 0 4 X(4)\n";
const char* kReturnRdd =
    "RECORD CR-REC\nMAXRECORDLENGTH 4\nDATA 1 05 CR-NUMBER N COMP-3 @ @ @ 0 0 2 9(3)\n"
    "DATA 1 05 CR-CODE N COMP-5 @ @ @ 2 0 2 9(4)\n";

// The files of lsbinary.cbl, written with cobc's defaults, each beside the
// records as written (<name>.dat) and those GnuCOBOL's READ gave back
// (<name>.rd), both fixed-length.
class TabulexLineBinary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveTool("/usr/bin/cobc")) return;
    program = CompiledOnce("lines_binary_program", "lsbinary", programOutput);
  }

  void SetUp() override {
    if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
    ASSERT_FALSE(program.empty()) << programOutput;
    dir = ScratchDir(std::string("lines_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RunResult c = RunCommand("cd " + Quote(dir) + " && " + Quote(program) + " 2>&1");
    ASSERT_EQ(c.exit_code, 0) << c.out;
  }

  // Converts <name>.txt, described by `rdd`, in the reader kind `kind`
  // with `options` (exit code 0), and expects the table of <name>.<copy>
  // read as a sequential file: the warnings said of the line-sequential
  // file (the lines that begin "Warning").
  std::string ReadsAs(const std::string& name, const char* rdd, const std::string& copy,
                      const std::string& options = "", const std::string& kind = "SEQ") {
    SCOPED_TRACE(name + " " + kind + " " + options);
    const std::string tag = name + Lower(kind) + (options.empty() ? "" : "_option");
    WriteFile(dir + "/" + name + ".rdd", rdd);
    WriteFile(dir + "/" + tag + ".fdd", Fdd(kind, name + ".txt", "LINESEQUENTIAL", name + ".rdd"));
    RunResult r = RunTabulex(dir, tag + ".fdd " + options);
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::string copyTag = name + "_" + copy;
    WriteFile(dir + "/" + copyTag + ".fdd", Fdd("SEQ", name + "." + copy, "SEQUENTIAL", name + ".rdd"));
    RunResult c = RunTabulex(dir, copyTag + ".fdd");
    EXPECT_EQ(c.exit_code, 0) << c.out;
    const std::string line = dir + "/" + tag + ".dbf", fixed = dir + "/" + copyTag + ".dbf";
    const auto tables = TablesOf(dir, {line, fixed});
    EXPECT_EQ(tables.at(line), tables.at(fixed)) << r.out;
    EXPECT_FALSE(tables.at(fixed).empty());
    std::string warnings;
    for (const std::string& l : Split(r.out, '\n'))
      if (l.rfind("Warning", 0) == 0) warnings += l + "\n";
    return warnings;
  }

  static inline std::string program;
  static inline std::string programOutput;
  std::string dir;
};

}  // namespace

// cobc's defaults write a line-sequential record's bytes as they are, so a
// binary value that holds a line feed ends the line inside the record
// (cust.txt, 1500 records of 9(5), X(20), S9(7)V99 COMP-3, S9(9) COMP, 9(4)
// COMP, 9(8), X(12): a 9(4) COMP 10 is 00 0A, an S9(9) COMP 2570 00 00 0A
// 0A, two lines ending inside it; comp5.txt: a 9(4) COMP-5 10 is 0A 00, a
// line that ends where the item begins). The line ends at or inside a
// binary or packed item, and the next lines complete the record within its
// length with values valid so, not as READ splits them: each such record
// is read as written, in every kind, the lines joined at the value's line
// feed counted with the first of them and -line-reading=plain named, which
// reads the file as GnuCOBOL's READ does. A record filled with SPACES whose
// text ends where a 9(4) COMP of blanks begins (spaces.txt, "00001BRAVO
// BRAVO" before the short line "00002C") is no such line: read as written
// and as READ gives it, nothing said. Mended: each split record gave two or
// three rows at exit code 0 (3473 rows for 1500, the rest of a record a row
// of its own, a written 10 read as 32), and only the values not available
// and the carriage returns were said; then, beside a record area the
// pieces were taken for records of it, and read as READ reads them.
TEST_F(TabulexLineBinary, ValueLineFeedsJoinTheRecordAsWritten) {
  const std::string cust = ReadFile(dir + "/cust.txt");
  ASSERT_EQ(cust.substr(0, 49), std::string("00001CUSTOMER NAME       \0\0\x17\x65\x5d\0\0\n\n\0\r20240131NOTE\n", 49));
  const std::string written = ReadFile(dir + "/cust.dat");
  ASSERT_EQ(written.size(), 1500u * 56u);
  // The text and display fields hold no line feed: each of the record's is
  // a binary value's, and ends a line that the record goes on after.
  const int64_t valueFeeds = std::count(written.begin(), written.end(), '\n');
  ASSERT_GT(valueFeeds, 1500);
  for (const char* kind : {"SEQ", "MF", "RM", "ACU"}) {
    const std::string said = ReadsAs("cust", kCustRdd, "dat", "", kind);
    EXPECT_EQ(said.substr(0, said.find('\n') + 1), JoinedWarning(valueFeeds, 1));
  }
  EXPECT_EQ(ReadsAs("cust", kCustRdd, "rd", "-line-reading=plain"), "");
  // Beside the record area (01 CUST-AREA PIC X(56)), which every line is
  // valid as, the customer record tells just the same.
  const std::string withArea =
      std::string(kCustRdd) + "RECORD CUST-AREA\nMAXRECORDLENGTH 56\nDATA 1 05 CU-AREA X @ @ @ @ 0 0 56 X(56)\n";
  const std::string said = ReadsAs("cust", withArea.c_str(), "dat");
  EXPECT_EQ(said.substr(0, said.find('\n') + 1), JoinedWarning(valueFeeds, 1));
  ASSERT_EQ(ReadFile(dir + "/comp5.txt"), std::string("AB\n\0" "123WXYZ\nCD\x05\0" "456QRST\n", 24));
  EXPECT_EQ(ReadsAs("comp5", kComp5Rdd, "dat"), JoinedWarning(1, 1));
  EXPECT_EQ(ReadsAs("comp5", kComp5Rdd, "rd", "-line-reading=plain"), "");
  ASSERT_EQ(ReadFile(dir + "/spaces.txt").substr(0, 23), "00001BRAVOBRAVO\n00002C\n");
  ASSERT_EQ(ReadFile(dir + "/spaces.dat"), ReadFile(dir + "/spaces.rd"));
  EXPECT_EQ(ReadsAs("spaces", kSpacesRdd, "dat"), "");
}

// A layout of texts and binary items alone (textbin.txt: X(3), 9(4) COMP,
// X(3) holding ABC/10/XYZ, DEF/12/UVW, GHI/2560/RST and JKL/266/OPQ, then
// MNO and STU, each filled with SPACES): a line that ends inside the 9(4)
// COMP (ABC, 00 0A; JKL, 01 0A) would leave READ's blanks in the rest of a
// binary value, which no writer that drops blanks at a record's end gives,
// and a line that begins with the rest of one (\0RST, after GHI's 0A) no
// record of the file begins so: read as written, each with the next line,
// said; MNO, whose line ends where its COMP of blanks begins, before the
// next record's text, may be either, and is counted (the values cannot
// tell). -line-reading=plain reads the file as READ does. Mended: read as
// READ reads it, the lines counted; before that, 9 rows for 6 at exit code
// 0, with nothing said but a value not available.
TEST_F(TabulexLineBinary, LinesTheValuesCannotTellAreCounted) {
  ASSERT_EQ(ReadFile(dir + "/textbin.txt"),
            std::string("ABC\0\nXYZ\nDEF\0\x0CUVW\nGHI\n\0RST\nJKL\x01\nOPQ\nMNO\nSTU\n", 44));
  EXPECT_EQ(ReadsAs("textbin", kTextBinRdd, "dat"),
            JoinedWarning(3, 1) +
                "Warning: 1 line ended at or inside a binary or packed item of the record (line 8, record 5), and the "
                "next line would complete the record: GnuCOBOL writes a binary value with its defaults as it is, a "
                "line feed among its bytes ending the line. The record's values do not tell whether that line feed "
                "is a byte of the value: each line was read as a record, as GnuCOBOL's READ reads it, and such a "
                "record may be one split in two.\n");
  EXPECT_EQ(ReadsAs("textbin", kTextBinRdd, "rd", "-line-reading=plain"), "");
}

// A join is read where the values show it over every other way to cut the
// lines: tie.txt, whose 9(4) COMP 10 splits its first record after 00 and
// whose 99 COMP-5 10 ends the second line, is read as the three lines that
// make the record's 20 bytes, as the line "1234" alone would be a 9(4) COMP
// of 12594, past its PICTURE, and the first two lines alone cut the COMP
// after 00; creturn.txt, whose 9(4) COMP-5 3338 (0A 0D) ends the record in
// a carriage return, is read with it as the value's byte, as no line of
// the file ends in one elsewhere (said). Mended: read as READ reads them,
// the lines counted; before that, a row of the two lines (a COMP-5 10
// read 32), and a 3338 read 8202 (0A 20), at exit code 0.
TEST_F(TabulexLineBinary, TheValuesTellWhereTheRecordEnds) {
  ASSERT_EQ(ReadFile(dir + "/tie.txt").substr(0, 21), std::string("\0\nNOTE ONE  428\n1234\n", 21));
  EXPECT_EQ(ReadsAs("tie", kTieRdd, "dat"), JoinedWarning(2, 1));
  ASSERT_EQ(ReadFile(dir + "/creturn.txt"), std::string("\x12\x3F\n\r\nEo\x07\0\n", 10));
  EXPECT_EQ(ReadsAs("creturn", kReturnRdd, "dat"),
            JoinedWarning(1, 1) +
                "Warning: 1 line ended in a carriage return inside a binary or packed item of the record (line 2, "
                "record 1), and no line of the file ends in one elsewhere: the carriage return was read as a byte of "
                "the value, as GnuCOBOL writes a binary value with its defaults. -line-reading=plain drops it, as "
                "GnuCOBOL's READ does.\n");
}

namespace {

// The files of lswriters.cbl, written with cobc's defaults (in plain/) and
// with COB_LS_NULLS=TRUE (in nuls/), each beside a fixed-length file of
// the records as the program wrote them (<name>.dat).
const char* kOneRecRdd =
    "RECORD ONE-REC\nDATA 1 05 ON-NUM N DM @ @ @ 0 0 4 9(4)\nDATA 1 05 ON-BIN N C T @ @ 4 0 2 S9(4)\n"
    "DATA 1 05 ON-TEXT AN DM @ @ @ 6 0 6 X(6)\nDATA 1 05 ON-PK N PD T @ @ 12 0 3 S9(5)\n"
    "DATA 1 05 ON-CNT N C @ @ @ 15 0 2 9(4)\nRECORDLENGTH 17\nMAXRECORDLENGTH 17\n";
const char* kSmallRdd =
    "RECORD SMALL-REC\nDATA 1 05 SM-NUM N DM @ @ @ 0 0 5 9(5)\nDATA 1 05 SM-CODE AN DM @ @ @ 5 0 3 XXX\n"
    "DATA 1 05 SM-BIN N C T @ @ 8 0 4 S9(9)\nDATA 1 05 SM-NAME AN DM @ @ @ 12 0 8 X(8)\nRECORDLENGTH 20\n"
    "MAXRECORDLENGTH 20\n";
const char* kFirstBinRdd =
    "RECORD FIRST-REC\nDATA 1 05 FB-ID N C @ @ @ 0 0 2 9(4)\nDATA 1 05 FB-TEXT AN DM @ @ @ 2 0 3 XXX\n"
    "DATA 1 05 FB-BIN N C @ @ @ 5 0 2 9(4)\nDATA 1 05 FB-NUM N DM @ @ @ 7 0 3 999\nRECORDLENGTH 10\n"
    "MAXRECORDLENGTH 10\n";
const char* kFourLfRdd =
    "RECORD FOUR-REC\nDATA 1 05 FO-BIN N C T @ @ 0 0 4 S9(9)\nRECORDLENGTH 4\nMAXRECORDLENGTH 4\n";
const char* kLedgerRdd =
    "RECORD LEDGER-HEAD\nDATA 1 05 LH-TYPE AN DM @ @ @ 0 0 1 X\nDATA 1 05 LH-DATE N DM @ @ @ 1 0 8 9(8)\n"
    "DATA 1 05 LH-NAME AN DM @ @ @ 9 0 10 X(10)\nRECORDLENGTH 19\nMAXRECORDLENGTH 26\n"
    "RECORD LEDGER-DETAIL\nDATA 1 05 LD-TYPE AN DM @ @ @ 0 0 1 X\n"
    "DATA 1 05 LD-KEY N DM @ @ @ 1 0 6 9(6)\nDATA 1 05 LD-QTY N C T @ @ 7 0 2 S9(4)\n"
    "DATA 1 05 LD-AMT N PD T @ @ 9 0 5 S9(7)V99\nDATA 1 05 LD-RATE N DM @ @ @ 14 0 4 9V999\n"
    "DATA 1 05 LD-NAME AN DM @ @ @ 18 0 8 X(8)\nRECORDLENGTH 26\nMAXRECORDLENGTH 26\n";
const char* kLastRecRdd =
    "RECORD LAST-REC\nDATA 1 05 LA-CODE AN DM @ @ @ 0 0 2 XX\nDATA 1 05 LA-NUM N DM @ @ @ 2 0 4 9(4)\n"
    "DATA 1 05 LA-BIN N C T @ @ 6 0 2 S9(4)\nDATA 1 05 LA-NAME AN DM @ @ @ 8 0 12 X(12)\n"
    "DATA 1 05 LA-QTY N DM @ @ @ 20 0 5 9(5)\nRECORDLENGTH 25\nMAXRECORDLENGTH 25\n";
const char* kCrEndRdd =
    "RECORD CREND-REC\nDATA 1 05 CE-KEY AN DM @ @ @ 0 0 4 X(4)\nDATA 1 05 CE-NUM N DM @ @ @ 4 0 3 999\n"
    "DATA 1 05 CE-BIN N C @ @ @ 7 0 2 9(4)\nRECORDLENGTH 9\nMAXRECORDLENGTH 9\n";
const char* kCrPackRdd =
    "RECORD CRPACK-REC\nDATA 1 05 CP-KEY AN DM @ @ @ 0 0 4 X(4)\nDATA 1 05 CP-NUM N DM @ @ @ 4 0 3 999\n"
    "DATA 1 05 CP-AMT N PD T @ @ 7 0 4 S9(5)V99\nRECORDLENGTH 11\nMAXRECORDLENGTH 11\n";
const char* kKeysRdd =
    "RECORD KEYS-REC\nDATA 1 05 KY-KEY AN DM @ @ @ 0 0 6 X(6)\n"
    "DATA 1 05 KY-NAME AN DM @ @ @ 6 0 12 X(12)\nDATA 1 05 KY-AMT N C @ @ @ 18 0 4 9(6)V99\n"
    "DATA 1 05 KY-CODE AN DM @ @ @ 22 0 6 X(6)\nRECORDLENGTH 28\nMAXRECORDLENGTH 28\n";
const char* kNoteDetailRdd =
    "RECORD NOTES-DETAIL\nDATA 1 05 ND-TYPE AN DM @ @ @ 0 0 1 X\n"
    "DATA 1 05 ND-KEY AN DM @ @ @ 1 0 6 X(6)\nDATA 1 05 ND-QTY N C T @ @ 7 0 2 S9(4)\n"
    "DATA 1 05 ND-AMT N PD T @ @ 9 0 4 S9(5)V99\nDATA 1 05 ND-NAME AN DM @ @ @ 13 0 10 X(10)\n"
    "RECORDLENGTH 23\nMAXRECORDLENGTH 23\nRECORD NOTES-NOTE\nDATA 1 05 NN-TYPE AN DM @ @ @ 0 0 1 X\n"
    "DATA 1 05 NN-TEXT AN DM @ @ @ 1 0 22 X(22)\nRECORDLENGTH 23\nMAXRECORDLENGTH 23\n";
const char* kCountedRdd =
    "RECORD COUNTED-REC\nDATA 1 05 CO-CODE AN DM @ @ @ 0 0 4 X(4)\nDATA 1 05 CO-CNT N DM @ @ @ 4 0 2 99\n"
    "DATA 2 10 CO-VAL_1 N C @ @ @ 6 0 2 9(4)\nDATA 2 10 CO-TAG_1 AN DM @ @ @ 8 0 3 XXX\n"
    "DATA 2 10 CO-VAL_2 N C @ @ @ 11 0 2 9(4)\nDATA 2 10 CO-TAG_2 AN DM @ @ @ 13 0 3 XXX\n"
    "DATA 2 10 CO-VAL_3 N C @ @ @ 16 0 2 9(4)\nDATA 2 10 CO-TAG_3 AN DM @ @ @ 18 0 3 XXX\n"
    "DATA 2 10 CO-VAL_4 N C @ @ @ 21 0 2 9(4)\nDATA 2 10 CO-TAG_4 AN DM @ @ @ 23 0 3 XXX\n"
    "DATA 2 10 CO-VAL_5 N C @ @ @ 26 0 2 9(4)\nDATA 2 10 CO-TAG_5 AN DM @ @ @ 28 0 3 XXX\n"
    "DATA 2 10 CO-VAL_6 N C @ @ @ 31 0 2 9(4)\nDATA 2 10 CO-TAG_6 AN DM @ @ @ 33 0 3 XXX\n"
    "RECORDLENGTH 36\nMAXRECORDLENGTH 36\n";

// 200 slots of a 9(4) COMP-5, each holding 2561 (01 0A).
std::string SlotsRdd() {
  std::string rdd = "RECORD SLOTS-REC\n";
  for (int k = 0; k < 200; ++k)
    rdd += "DATA 1 05 SL-SLOT_" + std::to_string(k + 1) + " N 5 @ @ @ " + std::to_string(2 * k) + " 0 2 9(4)\n";
  return rdd + "RECORDLENGTH 400\nMAXRECORDLENGTH 400\n";
}

std::string ValueReturnsWarning(int lines, int first) {
  return "Warning: " + std::to_string(lines) + (lines == 1 ? " line ended" : " lines ended") +
         " in a carriage return inside a binary or packed item of the record " + First(lines, first) +
         ", and no line of the file ends in one elsewhere: the carriage return was read as a byte of the value, as "
         "GnuCOBOL writes a binary value with its defaults. -line-reading=plain drops it, as GnuCOBOL's READ does.\n";
}

}  // namespace

class TabulexLineWriters : public CobcLineFiles<kLsWriters> {};

// Each file's reading is weighed over the whole file among the ways its
// writers write, and each file here is read as its program wrote it, with
// the warning that says how (every departure from READ counted in lines,
// with the first). Of cobc's defaults: a COMP 10 behind a NUL (00 0A) and
// S9(9) COMP values 0 to 31 (00 00 00 0A among them) beside texts, the NUL
// reading no longer taken at the first NUL (onerec, small); records that
// begin with a binary item, one of them 0A 0A 0A 0A (firstbin, fourlf);
// a header 01 beside details whose S9(4) COMP and COMP-3 hold line feeds
// (ledger); the last record's COMP 10, the next line a name of LOW-VALUES
// (lastrec); carriage returns as a record's last byte, of a 9(4) COMP 13
// and 3341 and of a COMP-3 -12.50 (crend, crpack); a 9(6)V99 COMP whose
// split record holds READ's blanks, past its PICTURE (keys); a table whose
// count stands before it (counted). Of COB_LS_NULLS: a detail beside a
// note of texts as long as it (notes), slots of 01 0A (slots). Mended: at
// c9304e9 each was read otherwise than written at exit 0: values shifted
// by NUL escapes, records split at their line feeds (some without a
// word), carriage returns at a record's end dropped unsaid, 45 rows of 40
// records; the two COB_LS_NULLS files read without their escapes.
TEST_F(TabulexLineWriters, EachFileIsReadAsItsWriterWroteIt) {
  ASSERT_EQ(ReadFile(dir + "/plain/onerec.txt"),
            std::string("0001\0\nABCDEF\0\x01\x2C\0\n\n", 18));
  struct Case {
    const char* folder;
    const char* name;
    const char* rdd;
    std::string warning;  // the reading's, among the file's warnings
  };
  const Case cases[] = {
      {"plain", "onerec", kOneRecRdd, JoinedWarning(2, 1)},
      {"plain", "small", kSmallRdd, JoinedWarning(1, 11)},
      {"plain", "firstbin", kFirstBinRdd, JoinedWarning(2, 1)},
      {"plain", "fourlf", kFourLfRdd, JoinedWarning(4, 1)},
      {"plain", "ledger", kLedgerRdd, JoinedWarning(14, 2)},
      {"plain", "lastrec", kLastRecRdd, JoinedWarning(1, 4)},
      {"plain", "crend", kCrEndRdd, ValueReturnsWarning(4, 1)},
      {"plain", "crpack", kCrPackRdd, ValueReturnsWarning(2, 3)},
      {"plain", "keys", kKeysRdd, JoinedWarning(5, 3)},
      {"plain", "counted", kCountedRdd, JoinedWarning(37, 4)},
      {"nuls", "notes", kNoteDetailRdd, NulLayoutWarning(23, 19, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
    const Read got = ReadBoth(c.folder, c.name, c.rdd);
    EXPECT_EQ(got.lines, got.written);
    EXPECT_NE(got.warnings.find(c.warning), std::string::npos) << got.warnings;
  }
  // -line-reading=plain stays READ: the records of onerec.txt split at its
  // line feeds, three rows.
  EXPECT_EQ(ReadBoth("plain", "onerec", kOneRecRdd, "-line-reading=plain").lines.size(), 3u);
}

// 1,000 lines of one byte (01), each a 9(4) COMP-5 2561's first byte before
// its line feed: a record of 200 lines is past what the values are weighed
// over, so the lines are read as READ reads them, and the warning counts
// the lines a join would go on from (1000), not the records (it said 5).
// The same records written with COB_LS_NULLS are read with their escapes,
// said: as READ reads them, each line ends inside a slot, the rest blanks.
TEST_F(TabulexLineWriters, LinesAreCountedOneByOne) {
  const std::string slots = SlotsRdd();
  const Read split = ReadBoth("plain", "slots", slots.c_str());
  EXPECT_EQ(split.lines.size(), 1005u);
  EXPECT_EQ(split.warnings, SplitWarning(1000, 1));
  EXPECT_EQ(ReadBoth("plain", "slots", slots.c_str(), "-line-reading=plain").lines, split.lines);
  const Read nuls = ReadBoth("nuls", "slots", slots.c_str());
  EXPECT_EQ(nuls.lines, nuls.written);
  EXPECT_EQ(nuls.warnings,
            "Warning: every line fits the record's 400 bytes both as GnuCOBOL's READ reads it and with each NUL read "
            "as escaping the byte below 0x20 after it, as Micro Focus and GnuCOBOL's COB_LS_NULLS write them, and "
            "only so does no line end inside a binary or packed item of the record (as READ reads them, lines do, "
            "the rest of the value blanks, which no writer writes): every line was read so, a line feed or carriage "
            "return after such a NUL as a byte of its value. -line-reading=plain reads the file as GnuCOBOL's READ "
            "does.\n");
}
