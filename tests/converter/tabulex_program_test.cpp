// The Tabulex program end to end: command line, messages, exit codes, and
// tables read back by independent readers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/access/mf_fixture.h"
#include "tests/converter/mounted_run.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tabulex() { return std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"; }

RunResult RunTabulex(const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(Tabulex()) + " " + args + " 2>&1");
}

const char* kHelpHead =
    "\nCobol Data to DBase IV file converter v.4-2-0\n"
    "Data files of these types are recognized:"
    "\n  1. Automatic recognition of indexed files (AUTO)"
    "\n  2. Sequential Cobol data files (SEQ)"
    "\n  3. MicroFocus Cobol data files (VIS)"
    "\n  4. AcuCobol data files (ACU)"
    "\n  5. RM/RM85 Cobol data files (RM)"
    "\n  6. FSC RMKF Cobol files (FSC)"
    "\n  7. MicroFocus Cobol data files (MF)"
    "\n  8. MicroFocus SCO Cobol data files (MFSCO)"
    "\n  9. MicroFocus Cobol IDXFORMAT8 data files (MF8)";
const char* kHelpSyntax =
    "\n\nCommand line syntax:\ntabulex filename.fdd [options]\nList of options available:\n\n"
    "Command-Line arguments parsed:\n";

// A small described file: two fields, n records.
std::string SmallFile(const std::string& dir, int records) {
  std::string data;
  for (int i = 0; i < records; ++i) {
    std::string n = std::to_string(i);
    data += "ROW" + std::string(5 - n.size(), '0') + n;
  }
  WriteFile(dir + "/small.dat", data);
  WriteFile(dir + "/small.rdd",
            "RECORD SMALL\nMAXRECORDLENGTH 8\n"
            "DATA 5 2 TAG X @ @ @ @ 0 0 3 X(3)\nDATA 5 2 NUM N D @ @ @ 3 0 5 9(5)\n");
  WriteFile(dir + "/small.fdd",
            "FILEFORMAT SEQ\nDATAFILE \"small.dat\"\nORGANIZATION SEQUENTIAL\n"
            "RDDFILE \"small.rdd\"\n");
  return dir + "/small.fdd";
}

}  // namespace

TEST(TabulexProgram, HelpWithoutArguments) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_help");
  for (const char* args : {"", "-help", "-v"}) {
    SCOPED_TRACE(args);
    RunResult r = RunTabulex(dir, args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.rfind(kHelpHead, 0), 0u) << r.out;
    EXPECT_NE(r.out.find(kHelpSyntax), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Tabulex ***"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n\tList of fields to be converted to MEMOs (+ALL means all text fields)\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("-out-file=string (now: \"\")\n\tOutput file name\n"), std::string::npos)
        << r.out;
  }
}

// Each bad input gives its message and exit code 1, and leaves no table.
TEST(TabulexProgram, BadInput) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_bad");
  SmallFile(dir, 3);
  WriteFile(dir + "/nodata.fdd",
            "FILEFORMAT SEQ\nDATAFILE \"missing.dat\"\nRDDFILE \"small.rdd\"\n");
  // A DOS path of the program that wrote the file, a file here in another
  // letter case; and AUTO, which knows indexed files only, over a
  // sequential one.
  WriteFile(dir + "/dos.fdd", "FILEFORMAT SEQ\nDATAFILE \"D:\\AulaCobol\\DADOS\\SMALL.DAT\"\nRDDFILE \"small.rdd\"\n");
  WriteFile(dir + "/auto.fdd",
            "FILEFORMAT AUTO\nORGANIZATION SEQUENTIAL\nDATAFILE \"small.dat\"\nRDDFILE \"small.rdd\"\n");
  // A relative file, which SEQ refuses: the word names the formats that read one.
  WriteFile(dir + "/autorel.fdd",
            "FILEFORMAT AUTO\nORGANIZATION RELATIVE\nDATAFILE \"small.dat\"\nRDDFILE \"small.rdd\"\n");
  // A date picture written as ISO dates are: its message says what a
  // picture takes.
  WriteFile(dir + "/dash.rdd",
            "RECORD SMALL\nMAXRECORDLENGTH 8\nDATA 5 2 TAG X @ @ @ @ 0 0 3 X(3)\n"
            "DATA 5 2 NUM N D @ @ @ 3 0 5 9(5) YY-MM\n");
  WriteFile(dir + "/dash.fdd", "FILEFORMAT SEQ\nDATAFILE \"small.dat\"\nRDDFILE \"dash.rdd\"\n");
  std::string manyMemos = "-memos=";
  for (int i = 0; i < 25; ++i) manyMemos += (i ? "," : "") + std::string("F") + std::to_string(i);
  struct Case {
    std::string args;
    std::vector<std::string> said;  // in order, each after the one before
    std::string table;              // must not exist afterwards
  } cases[] = {
      {"-bogus small.fdd",
       {"\nErrors in parameters found:\n", "bogus", "\nStart it with -help option to see option list.\n"},
       "small.dbf"},
      {"small.fdd -out-file=out.txt", {"\nError: output file extension must be '.DBF'.\n"}, "out.txt"},
      {"small.fdd " + manyMemos,
       {"\nErrors in parameters found:\nToo many elements in string array option: '",
        "\nStart it with -help option to see option list.\n"},
       "small.dbf"},
      // An FDD that is not there is said with no table announced before it.
      {"missing.fdd",
       {"*Reading* missing.fdd\nError while opening FDD file\nFile 'missing.fdd' not found.\n"},
       "missing.dbf"},
      {"nodata.fdd",
       {"*Reading* nodata.fdd\nError: the data file 'missing.dat' that the FDD 'nodata.fdd' names is not found "
        "beside the FDD, in the current folder.\n"},
       "nodata.dbf"},
      {"dos.fdd",
       {"*Reading* dos.fdd\nError: the data file 'D:\\AulaCobol\\DADOS\\SMALL.DAT' that the FDD 'dos.fdd' names is "
        "not found from the current folder.\n'D:\\AulaCobol\\DADOS\\SMALL.DAT' is a DOS path: the DATAFILE line "
        "must name the file as it lies here (a name alone, such as \"SMALL.DAT\", is looked for beside the FDD).\n"
        "The current folder holds 'small.dat', whose name differs only in letter case: the DATAFILE line must name "
        "it so.\n"},
       "dos.dbf"},
      {"auto.fdd",
       {"*Reading* auto.fdd\n*Data file* small.dat\n"
        "File cannot be recognized. History of errors are:\n",
        "\nFILEFORMAT AUTO recognises indexed files only: a sequential file needs FILEFORMAT SEQ, or the format of "
        "the compiler that wrote it (MF, RM, ACU, ...).\n"},
       "auto.dbf"},
      {"autorel.fdd",
       {"File cannot be recognized. History of errors are:\n",
        "\nFILEFORMAT AUTO recognises indexed files only: a relative file needs the format of the compiler that "
        "wrote it, MF or VIS (SEQ, RM and ACU read no relative files).\n"},
       "autorel.dbf"},
      {"dash.fdd",
       {"Error while parsing file 'dash.rdd' at 4:35\nData field definition: syntax error\nInvalid character '-' in "
        "date picture 'YY-MM': a date picture takes the letters Y, M, D (date), H, N, S (hour, minute, second) and B "
        "(a digit read over), in either case, and the separators / : . , blank and TAB (a text date may hold '-' "
        "where its picture puts one of them)\n"},
       "dash.dbf"},
      {"small.fdd -out-file=nodir/out.dbf", {"cannot create table 'nodir/out.dbf'"}, "nodir/out.dbf"},
      {"small.fdd -out-file=" + std::string(68, 'n') + ".dbf", {"is longer than 67 characters"},
       std::string(68, 'n') + ".dbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = RunTabulex(dir, c.args);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    size_t at = 0;
    for (const std::string& s : c.said) {
      size_t found = r.out.find(s, at);
      EXPECT_NE(found, std::string::npos) << "missing: " << s << "\nin: " << r.out;
      if (found != std::string::npos) at = found + s.size();
    }
    EXPECT_EQ(r.out.find("Cobol Data to DBase IV"), std::string::npos);  // no help
    EXPECT_FALSE(FileExists(dir + "/" + c.table));
  }
}

// Mended: a data file that is no regular file (a directory, a device that
// never ends) is refused before any table is made.
TEST(TabulexProgram, NonRegularDataFileIsRefused) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_readerr");
  SmallFile(dir, 3);
  ASSERT_EQ(::mkdir((dir + "/adir.dat").c_str(), 0755), 0);
  WriteFile(dir + "/dir.fdd", "FILEFORMAT SEQ\nDATAFILE \"adir.dat\"\nRDDFILE \"small.rdd\"\n");
  WriteFile(dir + "/zero.fdd", "FILEFORMAT SEQ\nDATAFILE \"/dev/zero\"\nRDDFILE \"small.rdd\"\n");
  RunResult r = RunTabulex(dir, "dir.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "*Reading* dir.fdd\nError: the data file 'adir.dat' that the FDD 'dir.fdd' names is not a "
                   "regular file.\n");
  EXPECT_FALSE(FileExists(dir + "/dir.dbf"));
  r = RunTabulex(dir, "zero.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("the data file '/dev/zero' that the FDD 'zero.fdd' names is not a regular file.\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(FileExists(dir + "/zero.dbf"));
}

// Mended: values that are not available are counted at the end of the run
// (a wrong sign form or damaged packed data shows), a partial last record is
// reported, and an unsigned 8-byte number keeps its value. Every whole
// record is written; the exit code is 1, as the partial one is not.
TEST(TabulexProgram, DoubtfulDataIsReported) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_doubt");
  auto rec = [](const char* packed, const char* big) { return std::string(packed, 3) + std::string(big, 8); };
  const char* big = "\x00\x00\x36\xB6\xAA\xC7\xD6\x83";  // 9500000000000000000, COMP-5
  std::string data = rec("\x12\x34\x5C", big) + rec("\x12\x3A\x5C", big) + rec("\x00\x00\x1D", big) +
                     rec("\x12\x34\x56", big) + "xyz";
  WriteFile(dir + "/d.dat", data);
  WriteFile(dir + "/d.rdd",
            "MAXRECORDLENGTH 11\nDATA 5 2 AMT N PD T @ @ 0 0 3 S9(5)\n"
            "DATA 5 2 BIG N 5 @ @ @ 3 0 8 9(19)\n");
  WriteFile(dir + "/d.fdd", "FILEFORMAT SEQ\nDATAFILE \"d.dat\"\nRDDFILE \"d.rdd\"\n");
  RunResult r = RunTabulex(dir, "d.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(r.out,
            "*Reading* d.fdd\n*Data file* d.dat\n*Writing* d.dbf\n"
            "\n2 values were not available (left empty): the descriptor or the data may be wrong.\n"
            "  AMT: 2 values, records 2, 4\n"
            "\nError while copying: Error while reading: the data file ends inside a record: the last 3 bytes, "
            "from offset 44, are no whole record of 11 bytes.\n"
            "The file's 47 bytes are no whole number of records of 11 bytes; no record length from 6 to 22 bytes "
            "would divide them. A record length other than the program's often comes of the sizes of binary items: "
            "check the storage mode the descriptor was written with (Layscan -lo-stor-mode).\n"
            "The table 'd.dbf' keeps the 4 records converted before the error.\n");
  std::string table = ReadFile(dir + "/d.dbf");
  // The 8-byte native binary column holds 20 digits.
  EXPECT_NE(table.find(" 12345 9500000000000000000"), std::string::npos);
  EXPECT_NE(table.find("    -1 9500000000000000000"), std::string::npos);
}

// A full disk (here: the file-size limit) fails the run with a message.
TEST(TabulexProgram, WriteFailureIsReported) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_full");
  SmallFile(dir, 20000);
  RunResult r = RunCommand("cd " + Quote(dir) + " && sh -c \"trap '' XFSZ; ulimit -f 64; exec " +
                           Quote(Tabulex()) + " small.fdd\" 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nError while copying: Error: cannot write table 'small.dbf'"), std::string::npos)
      << r.out;
  // The half-written table (and memo file) is removed, and the user told.
  EXPECT_NE(r.out.find("\nThe partial table 'small.dbf' was removed.\n"), std::string::npos) << r.out;
  EXPECT_FALSE(FileExists(dir + "/small.dbf"));
  r = RunCommand("cd " + Quote(dir) + " && sh -c \"trap '' XFSZ; ulimit -f 64; exec " + Quote(Tabulex()) +
                 " small.fdd -memos=+ALL\" 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nThe partial table 'small.dbf' was removed.\n"), std::string::npos) << r.out;
  EXPECT_FALSE(FileExists(dir + "/small.dbf"));
  EXPECT_FALSE(FileExists(dir + "/small.dbt"));
}

// A write that fails (past a file-size limit, its signal ignored or left at
// its default) keeps the table and memo file that were there before, byte
// for byte, and leaves nothing else.
TEST(TabulexProgram, FailedWriteKeepsTheEarlierTable) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_keep");
  SmallFile(dir, 20000);
  WriteFile(dir + "/small.dbf", "the table written before\n");
  WriteFile(dir + "/small.dbt", "its memo file\n");
  const std::set<std::string> before = DirNames(dir);
  for (const std::string trap : {"trap '' XFSZ; ", ""}) {
    for (const char* memos : {"", " -memos=+ALL"}) {
      SCOPED_TRACE(trap + memos);
      RunResult r = RunCommand("cd " + Quote(dir) + " && sh -c \"" + trap + "ulimit -f 64; exec " + Quote(Tabulex()) +
                               " small.fdd" + memos + "\" 2>&1");
      EXPECT_EQ(r.exit_code, 1) << r.out;
      // With every text a memo, the memo file passes the limit first.
      const std::string named = *memos ? "memo file 'small.dbt'" : "table 'small.dbf'";
      EXPECT_NE(r.out.find("Error: cannot write " + named + ": File too large"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("\nThe partial table was removed; 'small.dbf' is as it was before.\n"), std::string::npos)
          << r.out;
      EXPECT_EQ(ReadFile(dir + "/small.dbf"), "the table written before\n");
      EXPECT_EQ(ReadFile(dir + "/small.dbt"), "its memo file\n");
      EXPECT_EQ(DirNames(dir), before);
    }
  }
}

// A table replaced keeps its mode, and its other links see the new one; a
// link whose target does not exist yet gets that target made; a table of
// another user that the user may not write is refused and stays as it was.
TEST(TabulexProgram, ReplacedTablesKeepWhatTheyAre) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  const UmaskFor umask(022);  // another user reads the inputs
  std::string dir = ScratchDir("prog_links");
  SmallFile(dir, 3);
  WriteFile(dir + "/small.dbf", std::string(10000, 'x'));
  ASSERT_EQ(::chmod((dir + "/small.dbf").c_str(), 0640), 0);
  ASSERT_EQ(::link((dir + "/small.dbf").c_str(), (dir + "/hard.dbf").c_str()), 0);
  struct stat was;
  ASSERT_EQ(::stat((dir + "/small.dbf").c_str(), &was), 0);
  RunResult r = RunTabulex(dir, "small.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  struct stat now;
  ASSERT_EQ(::stat((dir + "/small.dbf").c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(now.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadFile(dir + "/small.dbf").size(), 32u + 2 * 32 + 1 + 3 * 9 + 1);
  EXPECT_EQ(ReadFile(dir + "/hard.dbf"), ReadFile(dir + "/small.dbf"));

  ASSERT_EQ(::mkdir((dir + "/made").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("made/table.dbf", (dir + "/link.dbf").c_str()), 0);
  r = RunTabulex(dir, "small.fdd -out-file=link.dbf");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  struct stat st;
  ASSERT_EQ(::lstat((dir + "/link.dbf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(dir + "/made/table.dbf"), ReadFile(dir + "/small.dbf"));
  EXPECT_EQ(DirNames(dir + "/made"), std::set<std::string>{"table.dbf"});

  const std::string nobody = AsNobody();
  if (nobody.empty())
    GTEST_SKIP() << "not root, no runuser, or no user nobody who can reach the build tree: another user's table is "
                    "not tried";
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((dir + "/small.dbf").c_str(), 0644), 0);
  const std::string table = ReadFile(dir + "/small.dbf");
  const std::set<std::string> before = DirNames(dir);
  r = RunCommand("cd " + Quote(dir) + " && " + nobody + Quote(Tabulex()) + " small.fdd 2>&1");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("Error: cannot create table 'small.dbf': Permission denied"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir + "/small.dbf"), table);
  ASSERT_EQ(::stat((dir + "/small.dbf").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(DirNames(dir), before);
}

// A data file that happens to carry the table's name is never replaced by
// the table made from it.
TEST(TabulexProgram, DataFileIsNeverTheOutput) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_same");
  SmallFile(dir, 3);
  std::string data = ReadFile(dir + "/small.dat");
  WriteFile(dir + "/same.dbf", data);
  WriteFile(dir + "/same.fdd", "FILEFORMAT SEQ\nDATAFILE \"same.dbf\"\nRDDFILE \"small.rdd\"\n");
  RunResult r = RunTabulex(dir, "same.fdd");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(r.out,
            "*Reading* same.fdd\n*Data file* same.dbf\nError: output file 'same.dbf' is the "
            "data file.\n");
  EXPECT_EQ(ReadFile(dir + "/same.dbf"), data);
  r = RunTabulex(dir, "same.fdd -out-file=SAME");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(ReadFile(dir + "/same.dbf"), data);
}

// Nor is a descriptor or an index file, named as the output or reached
// through a link: the run fails before anything is written. The same holds
// on a system without /proc (a container, a chroot).
TEST(TabulexProgram, InputsAreNeverTheOutput) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_inputs");
  SmallFile(dir, 3);
  WriteFile(dir + "/rec.dbf", ReadFile(dir + "/small.rdd"));
  WriteFile(dir + "/rec.fdd", "FILEFORMAT SEQ\nDATAFILE \"small.dat\"\nRDDFILE \"rec.dbf\"\n");
  mffix::Fixture fx;
  fx.recLen = fx.minLen = 8;
  fx.records = {"ROW00001", "ROW00002"};
  fx.keys.push_back({{{0, 8}}, false});
  ASSERT_TRUE(mffix::WriteIdx34(fx, dir + "/ix.dat", dir + "/ix.idx"));
  WriteFile(dir + "/ix.fdd",
            "FILEFORMAT MF\nDATAFILE \"ix.dat\"\nORGANIZATION INDEXED\nRDDFILE \"small.rdd\"\n");
  struct Case {
    const char* link;    // made a symbolic link to target ("" for none)
    const char* target;  // the input that must stay as it was
    std::string args;
    std::string said;
  } cases[] = {
      {"link.dbf", "small.rdd", "small.fdd -out-file=link.dbf",
       "Error: output file 'link.dbf' is the descriptor file 'small.rdd'."},
      {"small.dbf", "small.fdd", "small.fdd",
       "Error: output file 'small.dbf' is the descriptor file 'small.fdd'."},
      {"", "rec.dbf", "rec.fdd -out-file=REC.DBF",
       "Error: output file 'rec.dbf' is the descriptor file 'rec.dbf'."},
      {"memo.dbt", "small.rdd", "small.fdd -memos=+ALL -out-file=memo.dbf",
       "Error: output file 'memo.dbt' is the descriptor file 'small.rdd'."},
      {"idx.dbf", "ix.idx", "ix.fdd -out-file=idx.dbf",
       "Error: output file 'idx.dbf' is a file the conversion reads."},
  };
  bool no_proc_tried = false;
  for (const Case& c : cases) {
    for (const bool proc : {true, false}) {
      SCOPED_TRACE(c.args + (proc ? "" : ", without /proc"));
      if (*c.link) {
        ASSERT_EQ(::symlink(c.target, (dir + "/" + c.link).c_str()), 0);
      }
      const std::string before = ReadFile(dir + "/" + c.target);
      RunResult r;
      if (proc) {
        r = RunTabulex(dir, c.args);
      } else {
        const MountedRun m = RunWithoutProc("cd " + Quote(dir) + " && " + Quote(Tabulex()) + " " + c.args + " 2>&1");
        no_proc_tried = m.mounted;
        r = RunResult{m.exit_code, m.out};
      }
      if (proc || no_proc_tried) {
        EXPECT_EQ(r.exit_code, 1) << r.out;
        EXPECT_NE(r.out.find("\n" + c.said + "\n"), std::string::npos) << r.out;
      }
      EXPECT_EQ(ReadFile(dir + "/" + c.target), before);
      if (*c.link) ::unlink((dir + "/" + c.link).c_str());
    }
  }
  // A hard link is the same file.
  ASSERT_EQ(::link((dir + "/small.fdd").c_str(), (dir + "/hard.dbf").c_str()), 0);
  RunResult r = RunTabulex(dir, "small.fdd -out-file=hard.dbf");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("Error: output file 'hard.dbf' is the descriptor file 'small.fdd'."),
            std::string::npos);
  // The check does not refuse an output that only shares the name's stem.
  r = RunTabulex(dir, "ix.fdd");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  if (!no_proc_tried) GTEST_SKIP() << "/proc cannot be hidden here: the runs without it were not tried";
}

// Mended: words Tabulex passes over were passed over without a word: FDD
// names after the first (one run converts one file), and -memos names that
// name no field of the table, or a field that holds no text (a number),
// which no memo takes. Each gets a warning line, in the order given; the
// exit code is the conversion's. Names of text fields, in any case, and
// +ALL get none.
TEST(TabulexProgram, IgnoredWordsAreSaid) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_ignored");
  SmallFile(dir, 3);
  const struct {
    std::string args;
    std::string warnings;
    int exitCode;
  } cases[] = {
      {"small.fdd b.fdd c.fdd",
       "Warning: only the first FDD file, 'small.fdd', is converted; 'b.fdd' is ignored.\n"
       "Warning: only the first FDD file, 'small.fdd', is converted; 'c.fdd' is ignored.\n",
       0},
      {"small.fdd -memos=tag,NOTES,+all,Num,TAGS", "", 0},
      {"missing.fdd small.fdd",
       "Warning: only the first FDD file, 'missing.fdd', is converted; 'small.fdd' is ignored.\n", 1},
  };
  const std::string memoWarnings =
      "Warning: the -memos name 'NOTES' names no field of the table; it is ignored.\n"
      "Warning: the -memos name 'Num' names the field NUM, which holds no text; it is ignored.\n"
      "Warning: the -memos name 'TAGS' names no field of the table; it is ignored.\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = RunTabulex(dir, c.args);
    EXPECT_EQ(r.exit_code, c.exitCode) << r.out;
    const std::string fdd = c.args.substr(0, c.args.find(' '));
    const std::string head = c.warnings + RunHead(dir, fdd, fdd.substr(0, fdd.size() - 4) + ".dbf");
    if (c.exitCode != 0) {
      // The FDD is missing: no table is announced.
      EXPECT_EQ(r.out.rfind(c.warnings + "*Reading* " + fdd + "\nError while opening FDD file\n", 0), 0u) << r.out;
    } else if (c.args.find("-memos") == std::string::npos) {
      EXPECT_EQ(r.out, head);
    } else {
      EXPECT_EQ(r.out, head + memoWarnings);
    }
  }
}

// A list option given twice collects both lists; an option of one value
// given twice with different values takes the last, and a warning says so.
TEST(TabulexProgram, RepeatedOptions) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("prog_repeated");
  SmallFile(dir, 2);
  RunResult r = RunTabulex(dir, "small.fdd -memos=TAG -out-file=first.dbf -memos=NOTES -out-file=t.dbf");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            "Warning: Option -out-file is given more than once with different values: -out-file=t.dbf is used.\n"
            "*Reading* small.fdd\n*Data file* small.dat\n*Writing* t.dbf\n"
            "Warning: the -memos name 'NOTES' names no field of the table; it is ignored.\n");
  EXPECT_FALSE(FileExists(dir + "/first.dbf"));
  for (const char* reader : {"dbfread", "dbf"}) {
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.fields.size(), 2u) << t.raw;
    EXPECT_EQ(t.fields[0].substr(0, 6), "TAG M ") << reader;
    ASSERT_EQ(t.records.size(), 2u) << t.raw;
    EXPECT_EQ(t.records[1][0], "ROW") << reader;
  }
}

TEST(TabulexProgram, OutputNamesAndProgress) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_names");
  SmallFile(dir, 250);
  ASSERT_EQ(::mkdir((dir + "/Out.Dir").c_str(), 0755), 0);
  RunResult r = RunTabulex(dir, "small.fdd other.fdd -progress -out-file=Out.Dir/OUT.Dbf");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            "Warning: only the first FDD file, 'small.fdd', is converted; 'other.fdd' is ignored.\n"
            "*Reading* small.fdd\n*Data file* small.dat\n*Writing* Out.Dir/out.dbf\n\n"
            "     0 records converted.\r   250 records converted.\r\n\n");
  EXPECT_TRUE(FileExists(dir + "/Out.Dir/out.dbf"));

  SmallFile(dir, 249);
  r = RunTabulex(dir, "-progress small.fdd -out-file=OUT");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            "*Reading* small.fdd\n*Data file* small.dat\n*Writing* out.dbf\n\n"
            "     0 records converted.\r   249 records converted.\n\n");
  EXPECT_TRUE(FileExists(dir + "/out.dbf"));

  // The loaded descriptors, FDD part and RDD part, on request.
  r = RunTabulex(dir, "small.fdd -show-descr -log");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  size_t fdd = r.out.find("FILEFORMAT");
  size_t rdd = r.out.find("DATA ");
  EXPECT_NE(fdd, std::string::npos) << r.out;
  EXPECT_NE(rdd, std::string::npos) << r.out;
  EXPECT_LT(fdd, rdd);
  EXPECT_NE(r.out.find("MAXRECORDLENGTH"), std::string::npos) << r.out;

  // An existing table is replaced; the default name is the FDD's.
  SmallFile(dir, 0);
  WriteFile(dir + "/small.dbf", std::string(10000, 'x'));
  r = RunTabulex(dir, "small.fdd -progress");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("     0 records converted.\r\n\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir + "/small.dbf").size(), 32u + 2 * 32 + 1 + 1);
}

// ------------------------------------------------- real data end to end

namespace {

const char* kFixedRdd =
    "RECORD FIX-REC\nRECORDLENGTH 366\nMAXRECORDLENGTH 366\n"
    "DATA 5 2 F-NAME X @ @ @ @ 0 0 20 X(20)\n"
    "DATA 5 2 F-COUNT N D @ @ @ 20 0 5 9(5)\n"
    "DATA 5 2 F-SIGNED N D T @ @ 25 0 7 S9(5)V99\n"
    "DATA 5 2 F-LEAD N D LS @ @ 32 0 5 S9(4)\n"
    "DATA 5 2 F-PACKED N COMP-3 T @ @ 37 0 5 S9(7)V99\n"
    "DATA 5 2 F-BIN N COMP T @ @ 42 0 4 S9(9)\n"
    "DATA 5 2 F-NATIVE N COMP-5 @ @ @ 46 0 2 9(4)\n"
    "DATA 5 2 F-DATE N D @ @ @ 48 0 8 9(8) YYYYMMDD\n"
    "DATA 5 2 F-BIG N COMP-3 T @ @ 56 0 10 S9(16)V99\n"
    "DATA 5 2 F-NOTE X @ @ @ @ 66 0 300 X(300)\n";

const char* kLinesRdd =
    "RECORD LIN-REC\nRECORDLENGTH 63\nMAXRECORDLENGTH 63\n"
    "DATA 5 2 L-NAME X @ @ @ @ 0 0 20 X(20)\n"
    "DATA 5 2 L-QTY N D @ @ @ 20 0 5 9(5)\n"
    "DATA 5 2 L-AMOUNT N D TS @ @ 25 0 8 S9(5)V99\n"
    "DATA 5 2 L-TEXT X @ @ @ @ 33 0 30 X(30)\n";

}  // namespace

// Files written by a real COBOL compiler, with DISPLAY numbers of several
// sign conventions, packed and binary numbers, a date, an 18-digit
// fixed-point number and a 300-character text (a memo), plus a
// line-sequential file; every value read back equals what the program wrote.
TEST(TabulexProgram, GnuCobolFilesEndToEnd) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("prog_cobol");
  std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/tabgen.cbl";
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, src, "tabgen", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& fixed = rows["F"];
  const std::vector<std::vector<std::string>>& lines = rows["L"];
  ASSERT_EQ(fixed.size(), 30u);
  ASSERT_EQ(lines.size(), 30u);

  WriteFile(dir + "/fixed.rdd", kFixedRdd);
  WriteFile(dir + "/fixed.fdd",
            "FILE FIX-FILE\nFILEFORMAT SEQ\nDATAFILE \"fixed.dat\"\nORGANIZATION SEQUENTIAL\n"
            "ACCESSMODE SEQUENTIAL\nRDDFILE \"fixed.rdd\"\n");
  WriteFile(dir + "/lines.rdd", kLinesRdd);
  WriteFile(dir + "/lines.fdd",
            "FILEFORMAT SEQ\nDATAFILE \"lines.dat\"\nORGANIZATION LINESEQUENTIAL\n"
            "RDDFILE \"lines.rdd\"\n");

  RunResult r = RunTabulex(dir, "fixed.fdd -memos=f_name");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, RunHead(dir, "fixed.fdd", "fixed.dbf"));
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/fixed.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    std::vector<std::string> fields = {"F_NAME M 10 0",   "F_COUNT N 5 0",  "F_SIGNED F 9 2",
                                       "F_LEAD N 6 0",    "F_PACKED F 11 2", "F_BIN N 10 0",
                                       "F_NATIVE N 5 0",  "F_DATE D 8 0",   "F_BIG F 21 2",
                                       "F_NOTE M 10 0"};
    EXPECT_EQ(t.fields, fields);
    ASSERT_EQ(t.records.size(), fixed.size());
    for (size_t i = 0; i < fixed.size(); ++i) {
      const std::vector<std::string>& v = fixed[i];
      std::string date = v[8].substr(0, 4) + "-" + v[8].substr(4, 2) + "-" + v[8].substr(6, 2);
      std::string name = Trim(v[1]);
      std::vector<std::string> want = {name.empty() ? "<null>" : name,
                                       Canonical(v[2]), Canonical(v[3]), Canonical(v[4]),
                                       Canonical(v[5]), Canonical(v[6]), Canonical(v[7]), date,
                                       Canonical(v[9]), v[10]};
      EXPECT_EQ(t.records[i], want) << "record " << i;
    }
  }
  // The memo of 300 characters, whole, for the Perl reader too.
  if (HaveTool("/usr/bin/dbf_dump")) {
    RunResult d = RunCommand("/usr/bin/dbf_dump --fs '|' --fields F_NOTE " + Quote(dir + "/fixed.dbf"));
    EXPECT_EQ(d.exit_code, 0);
    EXPECT_NE(d.out.find(fixed[29][10] + "\n"), std::string::npos) << d.out.substr(0, 400);
  }

  r = RunTabulex(dir, "lines.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/lines.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string>& v = lines[i];
    std::vector<std::string> want = {RightTrim(v[1]), Canonical(v[2]), Canonical(v[3]),
                                     RightTrim(v[4])};
    EXPECT_EQ(t.records[i], want) << "record " << i;
  }
}


// Real EBCDIC records of a mainframe application, described by hand.
TEST(TabulexProgram, CardDemoAccounts) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string corpus = std::string(ORDOMAT_CORPUS) + "/carddemo/data";
  std::string ebcdic = corpus + "/EBCDIC/AWS.M2.CARDDEMO.ACCTDATA.PS";
  if (!FileExists(ebcdic)) GTEST_SKIP() << "the carddemo corpus is not there: " << ebcdic;
  std::string dir = ScratchDir("prog_carddemo");
  WriteFile(dir + "/acct.fdd", "FILE ACCTFILE\nFILEFORMAT SEQ\nDATAFILE \"" + ebcdic +
                                   "\"\nORGANIZATION SEQUENTIAL\nRDDFILE \"acct.rdd\"\n");
  WriteFile(dir + "/acct.rdd",
            "RECORD ACCOUNT-RECORD\nRECORDLENGTH 300\nMAXRECORDLENGTH 300\nALPHABET EBCDIC\n"
            "DATA 5 2 ACCT-ID N D @ @ @ 0 0 11 9(11)\n"
            "DATA 5 2 ACCT-ACTIVE-STATUS X @ @ @ @ 11 0 1 X(01)\n"
            "DATA 5 2 ACCT-CURR-BAL N D T @ @ 12 0 12 S9(10)V99\n"
            "DATA 5 2 ACCT-CREDIT-LIMIT N D T @ @ 24 0 12 S9(10)V99\n"
            "DATA 5 2 ACCT-CASH-CREDIT-LIMIT N D T @ @ 36 0 12 S9(10)V99\n"
            "DATA 5 2 ACCT-OPEN-DATE X @ @ @ @ 48 0 10 X(10)\n"
            "DATA 5 2 ACCT-EXPIRAION-DATE X @ @ @ @ 58 0 10 X(10)\n"
            "DATA 5 2 ACCT-REISSUE-DATE X @ @ @ @ 68 0 10 X(10)\n"
            "DATA 5 2 ACCT-CURR-CYC-CREDIT N D T @ @ 78 0 12 S9(10)V99\n"
            "DATA 5 2 ACCT-CURR-CYC-DEBIT N D T @ @ 90 0 12 S9(10)V99\n"
            "DATA 5 2 ACCT-ADDR-ZIP X @ @ @ @ 102 0 10 X(10)\n"
            "DATA 5 2 ACCT-GROUP-ID X @ @ @ @ 112 0 10 X(10)\n"
            "DATA 5 2 FILLER X @ @ @ @ 122 0 178 X(178)\n");
  RunResult r = RunTabulex(dir, "acct.fdd -out-file=accounts.dbf");
  ASSERT_EQ(r.exit_code, 0) << r.out;

  std::vector<std::string> twin = AccountTwin(corpus + "/ASCII/acctdata.txt");
  ASSERT_EQ(twin.size(), 50u);
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/accounts.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    std::vector<std::string> fields = {"ACCT_ID N 11 0",    "ACCT_ACTIV C 1 0", "ACCT_CURR_ F 14 2",
                                       "ACCT_CREDI F 14 2", "ACCT_CASH_ F 14 2", "ACCT_OPEN_ C 10 0",
                                       "ACCT_EXPIR C 10 0", "ACCT_REISS C 10 0", "ACCT_CUR_1 F 14 2",
                                       "ACCT_CUR_2 F 14 2", "ACCT_ADDR_ C 10 0", "ACCT_GROUP C 10 0",
                                       "FILLER C 178 0"};
    EXPECT_EQ(t.fields, fields);
    ASSERT_EQ(t.records.size(), twin.size());
    for (size_t i = 0; i < twin.size(); ++i) {
      std::vector<std::string> want = AccountFields(twin, i);
      want.push_back(RightTrim(twin[i].substr(122, 178)));
      EXPECT_EQ(t.records[i], want) << "record " << i;
    }
  }
}

// CardDemo's accounts described the wrong way: the EBCDIC file without
// ALPHABET EBCDIC, and its ASCII twin (sign letters kept) in the zone form.
// Mended: every number was left empty and blamed on "the descriptor or the
// data" alone; the report now says what the bytes show and what describes
// them.
TEST(TabulexProgram, CardDemoAccountsDescribedWrongSayWhy) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string corpus = std::string(ORDOMAT_CORPUS) + "/carddemo/data";
  std::string ebcdic = corpus + "/EBCDIC/AWS.M2.CARDDEMO.ACCTDATA.PS";
  if (!FileExists(ebcdic)) GTEST_SKIP() << "the carddemo corpus is not there: " << ebcdic;
  std::string dir = ScratchDir("prog_carddemo_wrong");
  WriteFile(dir + "/ebcdic.fdd", "FILEFORMAT SEQ\nDATAFILE \"" + ebcdic + "\"\nRDDFILE \"acct.rdd\"\n");
  WriteFile(dir + "/twin.fdd", "FILEFORMAT SEQ\nDATAFILE \"" + corpus +
                                   "/ASCII/acctdata.txt\"\nORGANIZATION LINESEQUENTIAL\nRDDFILE \"acct.rdd\"\n");
  WriteFile(dir + "/acct.rdd",
            "RECORD ACCOUNT-RECORD\nMAXRECORDLENGTH 300\n"
            "DATA 5 2 ACCT-ID N D @ @ @ 0 0 11 9(11)\n"
            "DATA 5 2 CURR-BAL N D T @ @ 12 0 12 S9(10)V99\n"
            "DATA 5 2 CREDIT N D T @ @ 24 0 12 S9(10)V99\n");
  const std::string all = "50 values, records 1, 2, 3, 4, 5, ...\n";
  RunResult r = RunTabulex(dir, "ebcdic.fdd");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, RunHead(dir, "ebcdic.fdd", "ebcdic.dbf") +
                       LeftEmpty(150, "  ACCT_ID: " + all + "  CURR_BAL: " + all + "  CREDIT: " + all) +
                       "150 of them hold EBCDIC digits (bytes F0 to F9, the sign in the zone of a digit): the data "
                       "file is in EBCDIC (its text shows other letters too), which its record descriptor says with "
                       "the line ALPHABET EBCDIC before its DATA lines.\n");
  r = RunTabulex(dir, "twin.fdd");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, RunHead(dir, "twin.fdd", "twin.dbf") + LeftEmpty(100, "  CURR_BAL: " + all + "  CREDIT: " + all) +
                       "100 of them hold an EBCDIC sign letter ({, } or J to O) in the digit that carries the sign, "
                       "which the descriptor's zone form (sign T or L) cannot read:\n  CURR_BAL: " + all +
                       "  CREDIT: " + all +
                       "A file that keeps the sign letters of EBCDIC data is described with Layscan -num-sign-ebcdic "
                       "(signs TE and LE). In these columns the zone form read a sign digit P, Q or R as -0, -1 or -2, "
                       "where the sign letter means -7, -8 or -9: their negative values may be wrong too.\n");
}

namespace {

// Runs Tabulex in dir under strace, with the system calls answered as
// `inject` says (strace's -e inject=...); `paths` (strace's -P) limits the
// calls to those on these files; `before` is said to the shell first (a
// file-size limit). Empty out: strace is not there. A sanitizer's leak
// check, which cannot run under strace, is not made.
RunResult RunTabulexInjected(const std::string& dir, const std::string& inject, const std::string& args,
                             const std::vector<std::string>& paths = {}, const std::string& before = "") {
  if (!HaveTool("/usr/bin/strace")) return RunResult{-1, std::string()};
  std::string only;
  for (const std::string& p : paths) only += " -P " + Quote(p);
  return RunCommand("cd " + Quote(dir) + " && " + before +
                    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                    "/usr/bin/strace -f -qq -o /dev/null" + only + " -e inject=" + inject +
                    " " + Quote(Tabulex()) + " " + args + " 2>&1");
}

ino_t FileIno(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// A file system that takes no mode change (fchmod answers EPERM, as SFTP,
// bindfs --chmod-deny and many FUSE and SMB mounts do, or answers it as
// made and keeps the mode, as bindfs --chmod-ignore does) gets the table
// and its memo file, new or replacing others, as cp would write them: a
// table of mode 0640 replaced keeps 0640, a new file gets 0644 under the
// umask 022, not the 0600 of a temporary file; no note is needed.
TEST(TabulexProgram, TableOnAFileSystemThatTakesNoMode) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const UmaskFor umask(022);
  std::string dir = ScratchDir("prog_no_mode");
  SmallFile(dir, 3);
  RunResult ref = RunTabulex(dir, "small.fdd -memos=TAG -out-file=ref.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  for (const auto& [inject, there] : {std::pair<const char*, bool>{"fchmod:error=EPERM", false},
                                      {"fchmod:error=EPERM", true},
                                      {"fchmod:retval=0", false},
                                      {"fchmod:retval=0", true}}) {
    SCOPED_TRACE(std::string(inject) + (there ? ", replacing" : ", new"));
    ::unlink((dir + "/t.dbf").c_str());
    ::unlink((dir + "/t.dbt").c_str());
    if (there) {
      WriteFile(dir + "/t.dbf", "old table\n");
      WriteFile(dir + "/t.dbt", "old memos\n");
      ASSERT_EQ(::chmod((dir + "/t.dbf").c_str(), 0640), 0);
    }
    RunResult r = RunTabulexInjected(dir, inject, "small.fdd -memos=TAG -out-file=t.dbf");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.find("Note:"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir + "/t.dbf").substr(4), ReadFile(dir + "/ref.dbf").substr(4));
    EXPECT_EQ(ReadFile(dir + "/t.dbt"), ReadFile(dir + "/ref.dbt"));
    struct stat st;
    ASSERT_EQ(::stat((dir + "/t.dbf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, there ? 0640u : 0644u);
    ASSERT_EQ(::stat((dir + "/t.dbt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
  }
  EXPECT_EQ(DirNames(dir), (std::set<std::string>{"small.dat", "small.rdd", "small.fdd", "ref.dbf", "ref.dbt",
                                                  "t.dbf", "t.dbt"}));
}

// On a file system that takes no mode change, the table and its memo file
// are copied into files made with their modes before either takes its
// place: a run killed (SIGKILL) while the memo file's copy is made leaves
// both as they were. A copy whose owner the file system refuses, where it
// gave it to the first temporary file, makes that file be written in place,
// as one whose owner cannot be given is, keeping its owner and mode.
TEST(TabulexProgram, TableAndMemoCopiedForTheirModesBeforeEitherIsReplaced) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const UmaskFor umask(022);
  std::string dir = ScratchDir("prog_no_mode_group");
  SmallFile(dir, 3);
  RunResult ref = RunTabulex(dir, "small.fdd -memos=TAG -out-file=ref.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  const std::string new_dbf = ReadFile(dir + "/ref.dbf"), new_dbt = ReadFile(dir + "/ref.dbt");
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    const char* inject;  // besides fchmod refused
    int exit_code;
    bool placed;
  } cases[] = {
      // The syncs: the two temporary files, then the table's copy and the
      // memo file's.
      {"killed while the memo file's copy is made", "fdatasync:signal=SIGKILL:when=4", 128 + SIGKILL, false},
      // The changes of owner: the two temporary files', then the copies'.
      {"the memo file's copy takes no owner", "fchown:error=EPERM:when=4", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand("cd " + Quote(dir) + " && rm -f t.*");
    WriteFile(dir + "/t.dbf", "old table\n");
    WriteFile(dir + "/t.dbt", "old memos\n");
    ASSERT_EQ(::chmod((dir + "/t.dbf").c_str(), 0640), 0);
    if (root) {
      ASSERT_EQ(::chown((dir + "/t.dbf").c_str(), 65534, 65534), 0);
      ASSERT_EQ(::chown((dir + "/t.dbt").c_str(), 65534, 65534), 0);
    } else if (c.placed) {
      continue;  // only root gives a file another user's owner
    }
    const ino_t dbt_ino = FileIno(dir + "/t.dbt");
    RunResult r = RunTabulexInjected(dir, std::string("fchmod:error=EPERM -e inject=") + c.inject,
                                     "small.fdd -memos=TAG -out-file=t.dbf");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    const std::string dbf = ReadFile(dir + "/t.dbf");
    if (!c.placed) {
      EXPECT_EQ(dbf, "old table\n");
      EXPECT_EQ(ReadFile(dir + "/t.dbt"), "old memos\n");
      continue;
    }
    EXPECT_EQ(r.out.find("Note:"), std::string::npos) << r.out;
    EXPECT_TRUE(dbf.size() > 4 && dbf.substr(4) == new_dbf.substr(4));
    EXPECT_EQ(ReadFile(dir + "/t.dbt"), new_dbt);
    EXPECT_EQ(FileIno(dir + "/t.dbt"), dbt_ino);
    for (const auto& [name, mode] : {std::pair<const char*, mode_t>{"t.dbf", 0640}, {"t.dbt", 0644}}) {
      struct stat st;
      ASSERT_EQ(::stat((dir + "/" + name).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, mode) << name;
      EXPECT_EQ(st.st_uid, 65534u) << name;
      EXPECT_EQ(st.st_gid, 65534u) << name;
    }
    EXPECT_EQ(DirNames(dir), (std::set<std::string>{"small.dat", "small.rdd", "small.fdd", "ref.dbf", "ref.dbt",
                                                    "t.dbf", "t.dbt"}));
  }
}

// A device that fails while a table with other links is overwritten in
// place leaves it part new: the run says so, and where the whole new table
// is kept.
TEST(TabulexProgram, DeviceErrorInPlaceSaysWhatIsThere) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("prog_in_place_eio");
  SmallFile(dir, 20000);
  RunResult ref = RunTabulex(dir, "small.fdd -out-file=ref.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  const std::string old(ReadFile(dir + "/ref.dbf").size(), 'o');
  WriteFile(dir + "/h.dbf", old);
  ASSERT_EQ(::link((dir + "/h.dbf").c_str(), (dir + "/h2.dbf").c_str()), 0);
  // The second block written into h.dbf fails.
  RunResult r = RunTabulexInjected(dir, "pwrite64:error=EIO:when=2", "small.fdd -out-file=h.dbf", {dir + "/h.dbf"});
  EXPECT_EQ(r.exit_code, 1) << r.out;
  std::string kept;
  for (const std::string& n : DirNames(dir))
    if (n.rfind("h.dbf.tmp-", 0) == 0) kept = n;
  ASSERT_FALSE(kept.empty()) << r.out;
  EXPECT_NE(r.out.find("\nError while copying: Error: cannot write table 'h.dbf': Input/output error\n'h.dbf' holds "
                       "part of its new text over its old text, and the whole new text is kept in '" + kept + "'.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("removed"), std::string::npos) << r.out;
  const std::string now = ReadFile(dir + "/h.dbf");
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(now.substr(65536), old.substr(65536));
  EXPECT_EQ(now.substr(4, 65532), ReadFile(dir + "/ref.dbf").substr(4, 65532));
  EXPECT_EQ(ReadFile(dir + "/" + kept).substr(4), ReadFile(dir + "/ref.dbf").substr(4));
}

// After a second failure, what the run says is what is on disk: the old
// table kept under a second name that cannot be removed after a finished
// run (exit 0); temporary files that cannot be removed after a failed
// write, never "The partial table was removed"; a table and memo file with
// other links, written in place, whose first write fails and whose cut
// back to their old length fails too; a table with other links every byte
// of whose new text went out, but whose fsync failed.
TEST(TabulexProgram, WhatIsSaidAfterTwoFailuresIsOnDisk) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("prog_two_failures");
  SmallFile(dir, 3);
  RunResult ref = RunTabulex(dir, "small.fdd -memos=TAG -out-file=ref.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  const std::string new_dbf = ReadFile(dir + "/ref.dbf"), new_dbt = ReadFile(dir + "/ref.dbt");
  ref = RunTabulex(dir, "small.fdd -out-file=plain.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  const std::string plain_dbf = ReadFile(dir + "/plain.dbf");
  struct Case {
    const char* what;
    const char* memos;   // the memo option, or ""
    std::vector<std::string> linked;  // given other links
    const char* before;  // said to the shell first
    const char* inject;
    std::vector<std::string> paths;
    int exit_code;
    std::string said;    // "$T", "$M": the names t.dbf.tmp-... and t.dbt.tmp-... left
    std::string dbf;     // what t.dbf holds now, but for its header's date
    std::string left_t;  // what $T holds ("-": there is none)
  } cases[] = {
      {"second name left after a finished run", " -memos=TAG", {}, "", "unlinkat:error=EIO", {}, 0,
       "\nNote: 't.dbf' holds its new text, and its old text is left in '$T', a second name of it that could not be "
       "removed (Input/output error).\n",
       new_dbf, "old table\n"},
      {"temporary files left after a failed write", " -memos=TAG", {}, "trap '' XFSZ; ulimit -f 1; ",
       "unlinkat:error=EIO", {}, 1,
       "\nError while copying: Error: cannot write memo file 't.dbt': File too large\n't.dbf' is as it was before, "
       "and its temporary file '$T' could not be removed (Input/output error) and is left empty; 't.dbt' is as it "
       "was before, and its temporary file '$M' could not be removed (Input/output error) and is left empty.\n",
       "old table\n", ""},
      // The writes into the table in place: its new end, then the first over
      // its old text; the memo file, renamed into place, gets its old text
      // back.
      {"first write in place and its cut back refused", " -memos=TAG", {"t.dbf"}, "",
       "pwrite64:error=EIO:when=2 -e inject=ftruncate:error=EIO", {"t.dbf"}, 1,
       "\n't.dbf' holds its old text in its first 10 bytes and, after them, " + std::to_string(new_dbf.size() - 10) +
           " bytes of its new text that could not be cut off (Input/output error); 't.dbt' is as it was before.\n",
       "old table\n" + new_dbf.substr(10), "-"},
      {"every byte written in place, its fsync refused", "", {"t.dbf", "t.dbt"}, "", "fsync:error=EIO", {"t.dbf"}, 1,
       "\nError while copying: Error: cannot write table 't.dbf': Input/output error\n't.dbf' holds its whole new "
       "text, written over its old text, but the device did not confirm that it is on disk (Input/output error), "
       "and the whole new text is kept in '$T'.\n",
       plain_dbf, plain_dbf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand("cd " + Quote(dir) + " && rm -f t.* t2.*");
    WriteFile(dir + "/t.dbf", "old table\n");
    WriteFile(dir + "/t.dbt", "old memos\n");
    for (const std::string& l : c.linked)
      ASSERT_EQ(::link((dir + "/" + l).c_str(), (dir + "/t2" + l.substr(1)).c_str()), 0);
    RunResult r = RunTabulexInjected(dir, c.inject, std::string("small.fdd") + c.memos + " -out-file=t.dbf", c.paths,
                                     c.before);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    std::string left_t, left_m;
    for (const std::string& n : DirNames(dir)) {
      if (n.rfind("t.dbf.tmp-", 0) == 0) left_t = n;
      if (n.rfind("t.dbt.tmp-", 0) == 0) left_m = n;
    }
    std::string said = c.said;
    for (size_t at; (at = said.find("$T")) != std::string::npos;) said.replace(at, 2, left_t);
    for (size_t at; (at = said.find("$M")) != std::string::npos;) said.replace(at, 2, left_m);
    EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("removed;"), std::string::npos) << r.out;
    const std::string dbf = ReadFile(dir + "/t.dbf");
    EXPECT_TRUE(dbf.size() > 4 && dbf.size() == c.dbf.size() && dbf.substr(4) == c.dbf.substr(4)) << dbf;
    EXPECT_EQ(left_t.empty(), c.left_t == "-") << left_t;
    if (!left_t.empty()) {
      EXPECT_EQ(ReadFile(dir + "/" + left_t).substr(std::min<size_t>(4, c.left_t.size())),
                c.left_t.substr(std::min<size_t>(4, c.left_t.size())));
    }
  }
}

// An output name is the file the kernel finds for it: after a link to a
// folder elsewhere, '..' is the folder above the link's target, where the
// table and its memo file go; the table of that name here stays.
TEST(TabulexProgram, OutputNameWithDotDotAfterALink) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_dotdot");
  SmallFile(dir, 3);
  ASSERT_EQ(::mkdir((dir + "/far").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir + "/far/deep").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("far/deep", (dir + "/lnk").c_str()), 0);
  WriteFile(dir + "/t.dbf", "the user's own table\n");
  RunResult ref = RunTabulex(dir, "small.fdd -memos=TAG -out-file=ref.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  RunResult r = RunTabulex(dir, "small.fdd -memos=TAG -out-file=lnk/../t.dbf");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(ReadFile(dir + "/t.dbf"), "the user's own table\n");
  EXPECT_EQ(ReadFile(dir + "/far/t.dbf").substr(4), ReadFile(dir + "/ref.dbf").substr(4));
  EXPECT_EQ(ReadFile(dir + "/far/t.dbt"), ReadFile(dir + "/ref.dbt"));
  EXPECT_EQ(DirNames(dir + "/far"), (std::set<std::string>{"deep", "t.dbf", "t.dbt"}));
  // A name not there before the '..' names nothing.
  r = RunTabulex(dir, "small.fdd -out-file=nothere/../t.dbf");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(ReadFile(dir + "/t.dbf"), "the user's own table\n");
}

// An output name that is there as a link is no free name: it is neither
// lower-cased nor given ".dbf" as one is, but written where the kernel
// writes through it. A link of the user's that leads to no file gets the
// table at its end, its memo file beside it; /dev/stdout on a system
// without /proc (a link to /proc/self/fd/1, which leads nowhere there) is
// refused as a shell's redirect to it is, and nothing is made beside it.
TEST(TabulexProgram, OutputNameThatIsALinkIsNoFreeName) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_link_name");
  SmallFile(dir, 3);
  RunResult ref = RunTabulex(dir, "small.fdd -memos=TAG -out-file=ref.dbf");
  ASSERT_EQ(ref.exit_code, 0) << ref.out;
  ASSERT_EQ(::mkdir((dir + "/made").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("made/Table.DBF", (dir + "/Out").c_str()), 0);
  const std::set<std::string> names = DirNames(dir);
  RunResult r = RunTabulex(dir, "small.fdd -memos=TAG -out-file=Out");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(ReadFile(dir + "/made/Table.DBF").substr(4), ReadFile(dir + "/ref.dbf").substr(4));
  EXPECT_EQ(ReadFile(dir + "/made/Table.dbt"), ReadFile(dir + "/ref.dbt"));
  EXPECT_EQ(DirNames(dir), names);
  EXPECT_EQ(DirNames(dir + "/made"), (std::set<std::string>{"Table.DBF", "Table.dbt"}));
  // A link to a folder names it as the folder's own name does: the table
  // goes beside it, lower-cased, with ".dbf".
  ASSERT_EQ(::symlink("made", (dir + "/Dir").c_str()), 0);
  r = RunTabulex(dir, "small.fdd -memos=TAG -out-file=Dir");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(ReadFile(dir + "/dir.dbf").substr(4), ReadFile(dir + "/ref.dbf").substr(4));
  EXPECT_EQ(ReadFile(dir + "/dir.dbt"), ReadFile(dir + "/ref.dbt"));
  ASSERT_EQ(::unlink((dir + "/dir.dbf").c_str()), 0);
  ASSERT_EQ(::unlink((dir + "/dir.dbt").c_str()), 0);
  ASSERT_EQ(::unlink((dir + "/Dir").c_str()), 0);
  EXPECT_EQ(DirNames(dir + "/made"), (std::set<std::string>{"Table.DBF", "Table.dbt"}));

  // A /dev of the test's own, mounted over /dev where /proc is hidden.
  ASSERT_EQ(::mkdir((dir + "/dev").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("/proc/self/fd/1", (dir + "/dev/stdout").c_str()), 0);
  const std::set<std::string> with_dev = DirNames(dir);
  struct Case {
    const char* options;
    const char* said;
  } cases[] = {
      {"", "\nError: cannot create table '/dev/stdout': No such file or directory\n"},
      {" -memos=TAG",
       "\nError: table '/dev/stdout' is reached through a link of the system's own: a table with memo fields is "
       "written into a regular file, its memo file beside it, or into /dev/null.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("without /proc") + c.options);
    const MountedRun m =
        RunWithoutProc("cd " + Quote(dir) + " && { " + Quote(Tabulex()) + " small.fdd" + c.options +
                           " -out-file=/dev/stdout; echo \"exit $?\"; } 2>&1 | cat",
                       {{dir + "/dev", "/dev"}});
    if (!m.mounted) GTEST_SKIP() << "/proc cannot be hidden here: " << m.out;
    EXPECT_NE(m.out.find(c.said), std::string::npos) << m.out;
    EXPECT_NE(m.out.find("\nexit 1\n"), std::string::npos) << m.out;
    EXPECT_EQ(DirNames(dir + "/dev"), std::set<std::string>{"stdout"});
    EXPECT_EQ(DirNames(dir), with_dev);
  }
}

// A table and memo file on a file system that makes no hard links and
// swaps no names (exFAT or FAT through FUSE, SMB: linkat and renameat2
// refused), whose memo file then cannot be put in place (its rename fails):
// the table, moved aside for its way back, gets its old text back, both are
// as they were, and the run says so.
TEST(TabulexProgram, GroupWithoutHardLinksNeverLeftHalfNew) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("prog_no_links");
  SmallFile(dir, 3);
  WriteFile(dir + "/t.dbf", "old table\n");
  WriteFile(dir + "/t.dbt", "old memos\n");
  // The renames of the table and memo file: the table moved aside, the new
  // table into its place, the new memo file into its place (refused), the
  // old table back.
  RunResult r = RunTabulexInjected(
      dir, "linkat:error=EPERM -e inject=renameat2:error=EINVAL -e inject=renameat:error=EIO:when=3",
      "small.fdd -memos=TAG -out-file=t.dbf", {"t.dbf", "t.dbt"});
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("\nError while copying: Error: cannot write memo file 't.dbt': Input/output error\n"
                       "The partial table was removed; 't.dbf' is as it was before.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(ReadFile(dir + "/t.dbf"), "old table\n");
  EXPECT_EQ(ReadFile(dir + "/t.dbt"), "old memos\n");
  EXPECT_EQ(DirNames(dir), (std::set<std::string>{"small.dat", "small.rdd", "small.fdd", "t.dbf", "t.dbt"}));
}

// A table and memo file of which one has other links (written in place)
// and the other is renamed into place: where the first write over the old
// text of the one in place fails (a failing device; a full disk where the
// file system writes every changed block elsewhere), the one renamed gets
// its old text back, both are as they were, and the run says so.
TEST(TabulexProgram, TableAndMemoStayOldWhenTheOneWrittenInPlaceFails) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("prog_in_place_fails");
  SmallFile(dir, 3);
  struct Case {
    const char* linked;  // written in place
    const char* error;
    std::string said;
  } cases[] = {
      {"t.dbf", "EIO",
       "\nError while copying: Error: cannot write table 't.dbf': Input/output error\n"
       "The partial table was removed; 't.dbf' is as it was before.\n"},
      {"t.dbt", "ENOSPC",
       "\nError while copying: Error: cannot write memo file 't.dbt': No space left on device\n"
       "The partial table was removed; 't.dbf' is as it was before.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linked);
    RunCommand("cd " + Quote(dir) + " && rm -f t.* t2.*");
    WriteFile(dir + "/t.dbf", "old table\n");
    WriteFile(dir + "/t.dbt", "old memos\n");
    const std::string other = std::string("t2") + (c.linked + 1);
    ASSERT_EQ(::link((dir + "/" + c.linked).c_str(), (dir + "/" + other).c_str()), 0);
    // The writes into the file in place: its new end, then the first over
    // its old text.
    RunResult r = RunTabulexInjected(dir, std::string("pwrite64:error=") + c.error + ":when=2",
                                     "small.fdd -memos=TAG -out-file=t.dbf", {dir + "/" + c.linked});
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir + "/t.dbf"), "old table\n");
    EXPECT_EQ(ReadFile(dir + "/t.dbt"), "old memos\n");
    EXPECT_EQ(DirNames(dir), (std::set<std::string>{"small.dat", "small.rdd", "small.fdd", "t.dbf", "t.dbt", other}));
  }
}

namespace {

// Every name in dir with what it holds (a link: where it leads).
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const std::string& n : DirNames(dir)) {
    char to[4096];
    const ssize_t len = ::readlink((dir + "/" + n).c_str(), to, sizeof to - 1);
    out[n] = len >= 0 ? "-> " + std::string(to, static_cast<size_t>(len)) : ReadFile(dir + "/" + n);
  }
  return out;
}

}  // namespace

// A table and memo file whose names are one file (the memo file's name a
// link to the table, there or not yet; the table's name a link to the memo
// file; two hard links of one file) are refused before anything is
// written, and before the table is announced, naming both: each would be
// written over the other. Every file stays as it was.
TEST(TabulexProgram, TableAndMemoThatAreOneFileAreRefused) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  std::string dir = ScratchDir("prog_one_file");
  SmallFile(dir, 3);
  struct Case {
    const char* what;
    const char* make;  // shell commands in the folder
    std::string memo;  // the memo file's name as said
  } cases[] = {
      {"the memo file a link to the table", "echo 'old table' > t.dbf && ln -s t.dbf t.dbt", "t.dbt"},
      {"the memo file a link to a table not there", "ln -s t.dbf t.dbt", "t.dbt"},
      {"the table a link to the memo file", "echo 'old memos' > t.dbt && ln -s t.dbt t.dbf", dir + "/t.dbt"},
      {"two hard links of one file", "echo 'old table' > t.dbf && ln t.dbf t.dbt", "t.dbt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand("cd " + Quote(dir) + " && rm -f t.* && " + c.make);
    const std::map<std::string, std::string> before = Snapshot(dir);
    // Two locks of one file would wait for each other without end.
    RunResult r = RunCommand("cd " + Quote(dir) + " && timeout 60 " + Quote(Tabulex()) +
                             " small.fdd -memos=TAG -out-file=t.dbf 2>&1");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("*Data file* small.dat\nError: memo file '" + c.memo +
                         "' and table 't.dbf' are one file: a table's memo file must be a file of its own.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("*Writing*"), std::string::npos) << r.out;
    EXPECT_EQ(Snapshot(dir), before);
  }
}

// A table renamed into place and a memo file written in place (it has a
// second hard link), whose new text is longer: a run killed (SIGKILL) at
// the group's first rename leaves both with their old bytes, the memo file
// not grown by the new text's end.
TEST(TabulexProgram, KilledAtTheFirstRenameLeavesTableAndMemoOld) {
  if (!HaveTool(Tabulex())) GTEST_SKIP() << "Tabulex is not built";
  if (!HaveTool("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  std::string dir = ScratchDir("prog_kill_first_rename");
  SmallFile(dir, 3);
  WriteFile(dir + "/t.dbf", "old table\n");
  WriteFile(dir + "/t.dbt", "old memos\n");
  ASSERT_EQ(::link((dir + "/t.dbt").c_str(), (dir + "/t2.dbt").c_str()), 0);
  RunResult r = RunTabulexInjected(dir, "rename,renameat,renameat2:signal=SIGKILL",
                                   "small.fdd -memos=TAG -out-file=t.dbf");
  EXPECT_EQ(r.exit_code, 128 + SIGKILL) << r.out;
  EXPECT_EQ(ReadFile(dir + "/t.dbf"), "old table\n");
  EXPECT_EQ(ReadFile(dir + "/t.dbt"), "old memos\n");
}
