// Files that Tabulex cannot read right are refused, never turned into a
// plausible table: GnuCOBOL's relative, variable-length sequential and
// indexed files described by Layscan from the program that wrote them, and
// a sequential file that a copybook's descriptor sends to the indexed
// readers.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string TestData(const std::string& name) { return std::string(ORDOMAT_TEST_DATA) + "/" + name; }

// The descriptor text with its FILEFORMAT line naming another kind.
std::string WithFormat(std::string fdd, const std::string& kind) {
  const size_t at = fdd.find("FILEFORMAT");
  const size_t end = fdd.find('\n', at);
  if (at == std::string::npos || end == std::string::npos) return std::string();
  return fdd.replace(at, end - at, "FILEFORMAT " + kind);
}

// The descriptor text with the line that begins with `keyword` replaced.
std::string WithLine(std::string fdd, const std::string& keyword, const std::string& line) {
  const size_t at = fdd.find("\n" + keyword);
  const size_t end = fdd.find('\n', at + 1);
  if (at == std::string::npos || end == std::string::npos) return std::string();
  return fdd.replace(at + 1, end - at - 1, line);
}

// The refusal of a relative file of GnuCOBOL's slots of records of
// `length` bytes, a line.
std::string GnuCobolSlots(const std::string& data, int length) {
  return "Error: '" + data + "' is a relative file of GnuCOBOL: each of its slots of " + std::to_string(length + 8) +
         " bytes is a length word of 8 bytes (the length of the record after it, 0 where there is none) and a "
         "record of " +
         std::to_string(length) +
         " bytes, where the slots of Micro Focus and VIS end in a record marker. GnuCOBOL's relative files are not "
         "read. To convert its records, unload them with a GnuCOBOL program that READs each and WRITEs it into a "
         "file of ORGANIZATION SEQUENTIAL, and describe and convert that file.\n";
}

class TabulexRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
      GTEST_SKIP() << "Tabulex or Layscan is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    dir = ScratchDir(std::string("refusals_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // Reads `data` through the fixture's FDD `fdd` (SEQUENTIAL, as Layscan
  // wrote it): the run must end with exit code 1, the error `said` and the
  // advice to read the file line by line, keeping `records` records. Leaves
  // in `lines` the FDD that follows the advice.
  void ExpectSentToTheLineReading(const char* fdd, const char* data, const std::string& said, int records,
                                  std::string& lines) {
    const std::string seq =
        WithLine(ReadFile(dir + "/" + fdd + ".fdd"), "DATAFILE", "DATAFILE     \"" + std::string(data) + "\"");
    ASSERT_NE(seq.find("\nFILEFORMAT   MF\nORGANIZATION SEQUENTIAL\n"), std::string::npos) << seq;
    ASSERT_TRUE(WriteFile(dir + "/seq.fdd", seq));
    RunResult r = RunBuilt("Tabulex", dir, "seq.fdd");
    EXPECT_EQ(r.exit_code, 1);
    const std::string end = "\nError while copying: Error while reading: " + said +
                            " Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and "
                            "FILEFORMAT SEQ in the FDD, or described from a copybook of its record with 'Layscan "
                            "-organization=lseq'.\nThe table 'seq.dbf' keeps the " +
                            std::to_string(records) + " records converted before the error.\n";
    ASSERT_GE(r.out.size(), end.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
    lines = WithLine(WithLine(seq, "ORGANIZATION", "ORGANIZATION LINESEQUENTIAL"), "FILEFORMAT", "FILEFORMAT SEQ");
  }

  std::string dir;
};

// Mended: GnuCOBOL's relative file (an 8-byte length word before each slot)
// became rows of shifted bytes through the Micro Focus reader, and its
// variable-length sequential file (a 4-byte length word before each record)
// rows of shifted bytes through every reader of fixed-length records, with
// exit code 0 when the file happened to be a whole number of records long.
// Both are refused now, before a table is made. So is its indexed file (a
// Berkeley DB database, marked at byte 12), which AUTO refused with every
// indexed reader's refusal and a hint at a sequential description, and
// which, so described, gave exit code 0 and 128 rows of database pages: it
// is named, with no hint at a reading that cannot work, by AUTO and by the
// readers of sequential files alike, line-sequential ones too (whose long
// lines are cut to the record, so that its pages would give rows).
TEST_F(TabulexRefusals, GnuCobolRelativeVariableLengthAndIndexedFiles) {
  const std::string src = TestData("converter/gcformats.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o gcformats " + Quote(src) + " 2>&1 && ./gcformats 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  ASSERT_EQ(ReadFile(dir + "/var.dat").size(), 720u);  // 18 records of 40 bytes, had they been fixed

  // Layscan's descriptor names the Micro Focus reader (its default
  // dialect); the VIS reader reads relative files of the same slots. Both
  // name GnuCOBOL's slots.
  RunResult r = RunBuilt("Tabulex", dir, "relf.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, RunHead(dir, "relf.fdd", "") + GnuCobolSlots("rel.dat", 12));
  EXPECT_FALSE(FileExists(dir + "/relf.dbf"));
  ASSERT_TRUE(WriteFile(dir + "/relvis.fdd", WithFormat(ReadFile(dir + "/relf.fdd"), "VIS")));
  r = RunBuilt("Tabulex", dir, "relvis.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, RunHead(dir, "relvis.fdd", "") + GnuCobolSlots("rel.dat", 12));
  EXPECT_FALSE(FileExists(dir + "/relvis.dbf"));

  const std::string varFdd = ReadFile(dir + "/varf.fdd");
  for (const char* kind : {"MF", "MF8", "SEQ", "RM", "FSC", "ACU", "VIS"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("var") + kind;
    ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(varFdd, kind)));
    std::string table = name + ".dbf";
    for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    r = RunBuilt("Tabulex", dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", "") +
                         "Error: the data file holds no records of 40 bytes: it is 23 records of 20 to 34 bytes, "
                         "each after a 4-byte length word, as GnuCOBOL writes sequential files of records of varying "
                         "length. Such files are not read. To convert one, drop the words first: examples/VARFIX.cbl "
                         "(its 48s changed to 40) READs each record and WRITEs it, filled with spaces, into a file of "
                         "records of 40 bytes, which this descriptor reads when its DATAFILE line names that file "
                         "(README.md, \"What this build does not do yet\").\n");
    EXPECT_FALSE(FileExists(dir + "/" + table));
  }
  // The route the refusal names: the example program at the record's
  // length, and the descriptor's DATAFILE line naming what it writes.
  if (HavePythonReaders()) {
    std::string varfix = ReadFile(std::string(ORDOMAT_SOURCE_DIR) + "/examples/VARFIX.cbl");
    for (size_t at; (at = varfix.find("48")) != std::string::npos;) varfix.replace(at, 2, "40");
    ASSERT_TRUE(WriteFile(dir + "/VARFIX40.cbl", varfix));
    c = RunCommand("cd " + Quote(dir) + " && cobc -x -o varfix VARFIX40.cbl 2>&1 && ./varfix 2>&1");
    ASSERT_EQ(c.exit_code, 0) << c.out;
    ASSERT_EQ(ReadFile(dir + "/fixed.dat").size(), 23u * 40u);
    ASSERT_TRUE(WriteFile(dir + "/varf.fdd", WithLine(varFdd, "DATAFILE", "DATAFILE \"fixed.dat\"")));
    r = RunBuilt("Tabulex", dir, "varf.fdd");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, RunHead(dir, "varf.fdd", "varf.dbf"));
    OracleTable t = ReadWithPython("dbfread", dir + "/varf.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    std::vector<std::vector<std::string>> want;
    for (int i = 1; i <= 23; ++i)
      want.push_back({"REC", std::to_string(i * 37),
                      std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456").substr(0, size_t(20 + i * 7 % 21 - 7))});
    EXPECT_EQ(t.records, want);
  }

  const std::string idxFdd = ReadFile(dir + "/idxf.fdd");
  ASSERT_NE(idxFdd.find("FILEFORMAT   AUTO"), std::string::npos) << idxFdd;
  const std::string berkeley =
      "Error: the data file is a Berkeley DB database (B-tree, version 9), the format in which GnuCOBOL writes "
      "indexed files; no reader here reads it. To convert its records, unload them with a GnuCOBOL program that "
      "READs each and WRITEs it into a file of ORGANIZATION SEQUENTIAL, and describe and convert that file; that "
      "GnuCOBOL must be built on a Berkeley DB that reads B-tree files of version 9 (one that writes an older "
      "version cannot open it).\n";
  std::string sequential = idxFdd;
  sequential.replace(sequential.find("INDEXED"), 7, "SEQUENTIAL");
  std::string lines = idxFdd;
  lines.replace(lines.find("INDEXED"), 7, "LINESEQUENTIAL");
  const struct {
    const char* name;
    std::string fdd;
  } idx[] = {{"idxf", idxFdd},
             {"idxseq", WithFormat(sequential, "SEQ")},
             {"idxmf", WithFormat(sequential, "MF")},
             {"idxlines", WithFormat(lines, "SEQ")},
             {"idxlinesmf", WithFormat(lines, "MF")},
             {"idxlinesrm", WithFormat(lines, "RM")},
             {"idxlinesacu", WithFormat(lines, "ACU")}};
  for (const auto& c : idx) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFile(dir + "/" + c.name + ".fdd", c.fdd));
    r = RunBuilt("Tabulex", dir, std::string(c.name) + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, RunHead(dir, std::string(c.name) + ".fdd", "") + berkeley);
    EXPECT_FALSE(FileExists(dir + "/" + c.name + ".dbf"));
  }
}

// Mended: an unload of records of varying length, each after a 4-byte
// length word, read through a copybook of a shorter record (so that its
// words are not refused at open) ended with "records of 22, 28, 44 or 77
// bytes would divide them" and the storage mode of binary items. The end
// report says the file reads as records after length words, which are not
// read; the example program that drops the words makes a file that
// converts, with the values GnuCOBOL's READ gave it.
TEST_F(TabulexRefusals, RecordsAfterLengthWordsAreSaidAtTheEnd) {
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o varunload " +
                           Quote(TestData("converter/varunload.cbl")) + " 2>&1 && COB_VARSEQ_FORMAT=0 ./varunload 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string bytes = ReadFile(dir + "/var.dat");
  ASSERT_EQ(bytes.size(), 308u);
  ASSERT_EQ(bytes.substr(0, 4), std::string("\0\x28\0\0", 4));  // 40 bytes follow
  ASSERT_TRUE(WriteFile(dir + "/SEG.cpy",
                        "       01  SEG.\n"
                        "           05 SEG-KEY    PIC 9(6).\n"
                        "           05 SEG-NAME   PIC X(20).\n"
                        "           05 SEG-REST   PIC X(14).\n"));
  RunResult l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=var.dat SEG.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  RunResult r = RunBuilt("Tabulex", dir, "seg.fdd");
  EXPECT_EQ(r.exit_code, 1);
  const std::string end =
      "\nError while copying: Error while reading: the data file ends inside a record: the last 28 bytes, from "
      "offset 280, are no whole record of 40 bytes.\nThe file's 308 bytes are no whole number of records of 40 "
      "bytes: they read as 7 records of 32 to 48 bytes, each after a 4-byte length word (2 bytes, big-endian, then "
      "two zero bytes) that counts the record's bytes alone, as GnuCOBOL writes sequential files of records of "
      "varying length. Such files are not read. To convert one, drop the words first: examples/VARFIX.cbl READs "
      "each record and WRITEs it, filled with spaces, into a file of records of 48 bytes, which the record's "
      "copybook at that length describes (README.md, \"What this build does not do yet\").\nThe table "
      "'seg.dbf' keeps the 7 records converted before the error.\n";
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;

  const std::string examples = std::string(ORDOMAT_SOURCE_DIR) + "/examples";
  c = RunCommand("cd " + Quote(dir) + " && cobc -x -o varfix " + Quote(examples + "/VARFIX.cbl") +
                 " 2>&1 && COB_VARSEQ_FORMAT=0 ./varfix 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  ASSERT_EQ(ReadFile(dir + "/fixed.dat").size(), 7u * 48u);
  std::string cpy = ReadFile(dir + "/SEG.cpy");
  cpy.replace(cpy.find("X(14)"), 5, "X(22)");
  ASSERT_TRUE(WriteFile(dir + "/SEG48.cpy", cpy));
  l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=fixed.dat SEG48.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  r = RunBuilt("Tabulex", dir, "seg48.fdd");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, RunHead(dir, "seg48.fdd", "seg48.dbf"));
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  OracleTable t = ReadWithPython("dbfread", dir + "/seg48.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    const size_t length = size_t(32 + 8 * (i % 3));
    const std::string rest = std::string("BALANCE 0000123456 END").substr(0, length - 26);
    EXPECT_EQ(t.records[size_t(i - 1)],
              (std::vector<std::string>{std::to_string(i * 101), "ACCOUNT 000" + std::to_string(i), rest}));
  }
}

// The README's line that drops a mainframe unload's record descriptor
// words, run as written there on an EBCDIC unload of records of varying
// length. Mended: it filled each record with ASCII blanks (0x20), which
// EBCDIC text shows as another character, in every text past a record's
// end, with exit code 0.
TEST_F(TabulexRefusals, MainframeUnloadWordsDroppedAsTheReadmeSays) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string line;
  {
    std::istringstream readme(ReadFile(std::string(ORDOMAT_SOURCE_DIR) + "/README.md"));
    std::string l;
    while (std::getline(readme, l))
      if (l.find("< UNLOAD.DAT > fixed.dat") != std::string::npos) line = l;
  }
  ASSERT_FALSE(line.empty()) << "README.md has no line that reads UNLOAD.DAT";
  // Code page 037's letters, digits and blank.
  const auto ebcdic = [](const std::string& text) {
    std::string out;
    for (char ch : text) {
      if (ch >= 'A' && ch <= 'I') out += char(0xC1 + (ch - 'A'));
      else if (ch >= 'J' && ch <= 'R') out += char(0xD1 + (ch - 'J'));
      else if (ch >= 'S' && ch <= 'Z') out += char(0xE2 + (ch - 'S'));
      else if (ch >= '0' && ch <= '9') out += char(0xF0 + (ch - '0'));
      else out += '\x40';
    }
    return out;
  };
  // Each record: a 20-byte name, an S9(5) COMP-3 and a note of up to 25
  // bytes that the unload keeps only as far as it goes.
  const struct {
    const char* name;
    const char* packed;
    const char* note;
  } records[] = {{"SMITH", "\x12\x34\x5C", "FIRST NOTE"}, {"JONES", "\x00\x00\x7D", ""},
                 {"BROWN", "\x00\x00\x0C", "A MUCH LONGER NOTE HERE X"}};
  std::string unload;
  for (const auto& r : records) {
    std::string name = r.name;
    name.resize(20, ' ');
    const std::string body = ebcdic(name) + std::string(r.packed, 3) + ebcdic(r.note);
    const size_t word = body.size() + 4;
    unload += std::string{char(word >> 8), char(word & 0xFF), '\0', '\0'} + body;
  }
  ASSERT_TRUE(WriteFile(dir + "/UNLOAD.DAT", unload));
  RunResult c = RunCommand("cd " + Quote(dir) + " && " + line.substr(line.find_first_not_of(' ')));
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string fixed = ReadFile(dir + "/fixed.dat");
  ASSERT_EQ(fixed.size(), 3u * 48);
  // The notes past each record's end: EBCDIC blanks.
  EXPECT_EQ(fixed.substr(33, 15), std::string(15, '\x40'));
  EXPECT_EQ(fixed.substr(48 + 23, 25), std::string(25, '\x40'));

  ASSERT_TRUE(WriteFile(dir + "/UNLREC.cpy",
                        "       01  UNL-REC.\n"
                        "           05 UNL-NAME   PIC X(20).\n"
                        "           05 UNL-AMT    PIC S9(5) COMP-3.\n"
                        "           05 UNL-NOTE   PIC X(25).\n"));
  RunResult l = RunBuilt("Layscan", dir, "-lang=vsii -organization=seq -data-file-name=fixed.dat UNLREC.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  const std::string fdd = ReadFile(dir + "/unlrec.fdd");
  const size_t currency = fdd.find("\nCURRENCYCHAR");
  ASSERT_NE(currency, std::string::npos) << fdd;
  std::string ebcdicFdd = fdd;
  ebcdicFdd.insert(fdd.find('\n', currency + 1) + 1, "ALPHABET     EBCDIC\n");
  ASSERT_TRUE(WriteFile(dir + "/unlrec.fdd", ebcdicFdd));
  RunResult r = RunBuilt("Tabulex", dir, "unlrec.fdd");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, RunHead(dir, "unlrec.fdd", "unlrec.dbf"));
  OracleTable t = ReadWithPython("dbfread", dir + "/unlrec.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{"SMITH", "12345", "FIRST NOTE"},
                                                               {"JONES", "-7", ""},
                                                               {"BROWN", "0", "A MUCH LONGER NOTE HERE X"}}));
}

// Mended: a copybook's descriptor says INDEXED by default, and a sequential
// file got only the list of every indexed reader's refusal. The refusals
// stay; the last line says what describes a sequential file, and doing so
// converts it.
TEST_F(TabulexRefusals, SequentialFileThroughACopybooksDefaultOrganization) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o tabgen " + Quote(TestData("converter/tabgen.cbl")) +
                           " 2>&1 && ./tabgen > values.txt 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  ASSERT_TRUE(WriteFile(dir + "/fixrec.cpy",
                        "       01  FIX-REC.\n"
                        "           05 F-NAME        PIC X(20).\n"
                        "           05 F-COUNT       PIC 9(5).\n"
                        "           05 F-REST        PIC X(341).\n"));
  RunResult l = RunBuilt("Layscan", dir, "-data-file-name=fixed.dat fixrec.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  RunResult r = RunBuilt("Tabulex", dir, "fixrec.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("File cannot be recognized. History of errors are:\nVIS: "), std::string::npos) << r.out;
  // Messages for users: no stream state of a failed read.
  EXPECT_EQ(r.out.find("eof="), std::string::npos) << r.out;
  const std::string last =
      "No indexed file format was recognized in 'fixed.dat'. A sequential file is read with the lines ORGANIZATION "
      "SEQUENTIAL and FILEFORMAT SEQ in the FDD 'fixrec.fdd' (a line-sequential one with ORGANIZATION "
      "LINESEQUENTIAL), or described from a copybook of its record with 'Layscan -organization=seq' "
      "(-organization=lseq).\n";
  ASSERT_GE(r.out.size(), last.size());
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << r.out;
  EXPECT_FALSE(FileExists(dir + "/fixrec.dbf"));

  l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=fixed.dat fixrec.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  r = RunBuilt("Tabulex", dir, "fixrec.fdd");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  OracleTable t = ReadWithPython("dbfread", dir + "/fixrec.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 30u);
  EXPECT_EQ(t.records[2][0], "Name 003 of the file");
  EXPECT_EQ(t.records[2][1], "411");
}

// Mended: a program that reads an unloaded indexed file (CardDemo's card
// file, unloaded as lines and as EBCDIC records) is described as INDEXED,
// whatever -organization says, and the refusal's hint sent the user to
// -organization=seq, which a program's description sets aside silently: the
// same refusal came back. Layscan now warns and names the FDD lines; the
// refusal names them too. Either way, done as said, converts the file.
TEST_F(TabulexRefusals, UnloadedIndexedFileOfAProgram) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string corpus = std::string(ORDOMAT_CORPUS) + "/carddemo";
  const std::string lines = ReadFile(corpus + "/data/ASCII/carddata.txt");
  const std::string unload = ReadFile(corpus + "/data/EBCDIC/AWS.M2.CARDDEMO.CARDDATA.PS");
  if (lines.empty() || unload.empty()) GTEST_SKIP() << "the carddemo corpus is not available: " << corpus;
  ASSERT_TRUE(WriteFile(dir + "/carddata.txt", lines));
  ASSERT_TRUE(WriteFile(dir + "/CARDDATA.PS", unload));
  const std::string program = corpus + "/cbl/CBACT02C.cbl";
  RunResult l = RunBuilt("Layscan", dir, "-no-pp -organization=seq -copylib-dir=" + Quote(corpus + "/cpy") + " " +
                                             Quote(program));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  EXPECT_EQ(l.out, "*Reading* " + program + "\n*Writing* cardfile-file.fdd\n" + program +
                       ":29:12: Warning: -organization=seq is set aside for file CARDFILE-FILE: a program's file "
                       "takes the organization of its SELECT entry, ORGANIZATION INDEXED and FILEFORMAT AUTO in its "
                       "FDD (the option describes a copybook's file). To describe it as SEQUENTIAL, write the lines "
                       "ORGANIZATION SEQUENTIAL and FILEFORMAT MF in their place.\nErrors: 0, Warnings: 1\n");
  // The SELECT assigns the file to a name of the job: the DATAFILE line
  // must name it, as the user's guide says.
  std::string fdd = ReadFile(dir + "/cardfile-file.fdd");
  ASSERT_NE(fdd.find("\nFILEFORMAT   AUTO\nORGANIZATION INDEXED\n"), std::string::npos) << fdd;
  fdd = WithLine(fdd, "DATAFILE", "DATAFILE \"carddata.txt\"");
  ASSERT_TRUE(WriteFile(dir + "/cardfile-file.fdd", fdd));
  RunResult r = RunBuilt("Tabulex", dir, "cardfile-file.fdd");
  EXPECT_EQ(r.exit_code, 1);
  const std::string last =
      "\nNo indexed file format was recognized in 'carddata.txt'. A sequential file is read with the lines "
      "ORGANIZATION SEQUENTIAL and FILEFORMAT SEQ in the FDD 'cardfile-file.fdd' (a line-sequential one with "
      "ORGANIZATION LINESEQUENTIAL), or described from a copybook of its record with 'Layscan -organization=seq' "
      "(-organization=lseq).\n";
  ASSERT_GE(r.out.size(), last.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << r.out;
  EXPECT_FALSE(FileExists(dir + "/cardfile-file.dbf"));

  // The card number, then the rest of the record, of each line.
  std::vector<std::vector<std::string>> cards;
  for (size_t at = 0; at + 151 <= lines.size(); at += 151) {
    std::string rest = lines.substr(at + 16, 134);
    rest.erase(rest.find_last_not_of(' ') + 1);
    cards.push_back({lines.substr(at, 16), rest});
  }
  ASSERT_EQ(cards.size(), 50u);
  // The refusal's lines for the lines of text; the warning's for the
  // records unloaded from the mainframe (whose text is EBCDIC).
  const struct {
    const char* data;
    const char* organization;
    const char* format;
  } roads[] = {{"carddata.txt", "ORGANIZATION LINESEQUENTIAL", "FILEFORMAT SEQ"},
               {"CARDDATA.PS", "ORGANIZATION SEQUENTIAL", "FILEFORMAT MF"}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.data);
    std::string followed = WithLine(WithLine(fdd, "ORGANIZATION", road.organization), "FILEFORMAT", road.format);
    followed = WithLine(followed, "DATAFILE", "DATAFILE \"" + std::string(road.data) + "\"");
    if (std::string(road.data) == "CARDDATA.PS")
      followed = WithLine(followed, "DECIMALPOINT", "DECIMALPOINT PERIOD\nALPHABET EBCDIC");
    ASSERT_TRUE(WriteFile(dir + "/cardfile-file.fdd", followed));
    r = RunBuilt("Tabulex", dir, "cardfile-file.fdd");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    OracleTable t = ReadWithPython("dbfread", dir + "/cardfile-file.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, cards);
  }
}

// Mended: GnuCOBOL's relative files were refused only where a length
// word's bytes stood where a record marker does not: a counters file
// pre-formatted with LOW-VALUES, whose words put line feeds where markers
// stand, gave rows of shifted bytes with exit code 0 (11 records through
// MF, 12 through VIS). GnuCOBOL's slots are told by their words now: every
// such file, whatever its records hold (records of LOW-VALUES, of text,
// slots never written or deleted, records of varying length), is refused
// through both readers before a table is made, with the format named,
// also where the first record lies beyond the slots the readers probe.
TEST_F(TabulexRefusals, GnuCobolRelativeFilesWhateverTheirRecordsHold) {
  const std::string src = TestData("converter/gcrelative.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o gcrelative " + Quote(src) + " 2>&1 && ./gcrelative 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  // A record of LOW-VALUES: the word of its slot (10, a line feed, then
  // NULs) and the record's NULs are all there is.
  const std::string counters = ReadFile(dir + "/counters11.dat");
  ASSERT_EQ(counters.size(), 11u * 18);
  EXPECT_EQ(counters.substr(0, 18), std::string("\x0A") + std::string(17, '\0'));
  const std::string sparse = ReadFile(dir + "/sparse.dat");
  ASSERT_EQ(sparse.size(), 100u * 14);
  EXPECT_EQ(sparse.substr(0, 99 * 14), std::string(99 * 14, '\0'));
  const struct {
    const char* fdd;
    const char* data;  // the counters files' FD assigns to a data name
    int length;
  } files[] = {{"cntf", "counters11.dat", 10}, {"cntf", "counters12.dat", 10}, {"gapf", "gaps.dat", 4},
               {"sprf", "sparse.dat", 6}, {"varf", "varying.dat", 20}};
  for (const auto& f : files) {
    std::string fdd = ReadFile(dir + "/" + f.fdd + ".fdd");
    ASSERT_NE(fdd.find("\nFILEFORMAT   MF\nORGANIZATION RELATIVE\n"), std::string::npos) << fdd;
    fdd = WithLine(fdd, "DATAFILE", "DATAFILE     \"" + std::string(f.data) + "\"");
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(f.data) + " " + kind);
      const std::string name = std::string("rel") + kind;
      ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(fdd, kind)));
      RunResult r = RunBuilt("Tabulex", dir, name + ".fdd");
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", "") + GnuCobolSlots(f.data, f.length));
      std::string table = name + ".dbf";
      for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_FALSE(FileExists(dir + "/" + table));
    }
  }
}

// Mended: a text download of fixed-length records (a line feed after each,
// its trailing blanks dropped), described as the sequential file the
// program owns, ended with record lengths that would divide the file and
// the storage mode of binary items, which no storage mode mends. Every
// reader of fixed-length records now names the line-sequential reading,
// and each way of following it converts the file as READ reads it.
TEST_F(TabulexRefusals, TextDownloadOfFixedLengthRecordsIsSentToTheLineReading) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/textdl.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o textdl " + Quote(src) +
                           " 2>&1 && ./textdl 2>&1 && ./textdl READ > values.txt 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string bytes = ReadFile(dir + "/cust.dat");
  ASSERT_EQ(bytes.size(), 118u);  // no whole number of 53-byte records
  ASSERT_EQ(bytes.substr(33, 5), "OSLO\n");
  // The records as READ gives them back, as the table holds them.
  std::vector<std::vector<std::string>> listed;
  {
    std::istringstream in(ReadFile(dir + "/values.txt"));
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> v = Split(line, '|');
      ASSERT_EQ(v.size(), 5u) << line;
      listed.push_back({Canonical(v[0]), RightTrim(v[1]), Canonical(v[2]), RightTrim(v[3])});
    }
  }
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1], (std::vector<std::string>{"230", "CARL DAHL", "-7.25", ""}));

  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  const std::string fdd = ReadFile(dir + "/cust-file.fdd");
  ASSERT_NE(fdd.find("\nFILEFORMAT   MF\nORGANIZATION SEQUENTIAL\n"), std::string::npos) << fdd;
  const std::string said =
      "\nThe file's 118 bytes are no whole number of records of 53 bytes: line feeds end them in 3 lines of 33 to "
      "45 bytes, none longer than the record, as in a line-sequential file or a text download of fixed-length "
      "records (each line's trailing blanks dropped). Such a file is read line by line: with the lines "
      "ORGANIZATION LINESEQUENTIAL and FILEFORMAT SEQ in the FDD, or described from a copybook of its record with "
      "'Layscan -organization=lseq'.\n";
  for (const char* kind : {"MF", "SEQ", "RM", "ACU", "VIS"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("k") + kind;
    ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(fdd, kind)));
    RunResult r = RunBuilt("Tabulex", dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    std::string table = name + ".dbf";
    for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string end = "\nError while copying: Error while reading: the data file ends inside a record: the "
                            "last 12 bytes, from offset 106, are no whole record of 53 bytes." +
                            said + "The table '" + table + "' keeps the 2 records converted before the error.\n";
    ASSERT_GE(r.out.size(), end.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
  }

  // The record's copybook, described as sequential, gets the same end.
  const std::string cpy =
      "       01  CUST-REC.\n"
      "           05 CUST-ID      PIC 9(5).\n"
      "           05 CUST-NAME    PIC X(20).\n"
      "           05 CUST-BALANCE PIC S9(5)V99 SIGN LEADING SEPARATE.\n"
      "           05 CUST-CITY    PIC X(20).\n";
  ASSERT_TRUE(WriteFile(dir + "/custrec.cpy", cpy));
  l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=cust.dat custrec.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  RunResult r = RunBuilt("Tabulex", dir, "custrec.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(said + "The table 'custrec.dbf' keeps the 2 records"), std::string::npos) << r.out;

  // Followed either way, the file converts as READ reads it.
  const std::string note =
      "Note: 1 column is named otherwise than its field (dBASE takes names of at most 10 characters that begin with "
      "a letter); -show-descr lists which column holds which field.\n";
  ASSERT_TRUE(WriteFile(dir + "/cust-file.fdd", WithLine(WithLine(fdd, "ORGANIZATION", "ORGANIZATION LINESEQUENTIAL"),
                                                         "FILEFORMAT", "FILEFORMAT SEQ")));
  l = RunBuilt("Layscan", dir, "-organization=lseq -data-file-name=cust.dat custrec.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  for (const char* name : {"cust-file", "custrec"}) {
    SCOPED_TRACE(name);
    r = RunBuilt("Tabulex", dir, std::string(name) + ".fdd");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, RunHead(dir, std::string(name) + ".fdd", std::string(name) + ".dbf") + note);
    OracleTable t = ReadWithPython("dbfread", dir + "/" + name + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, listed);
  }
}

// Mended: a text download of fixed-length records whose size happens to be
// a whole number of records was read in slices of the record's length,
// into shifted rows, with exit code 0 (the lines' report came only where
// the file ends inside a record). Wherever the file is text whose line
// feeds do not all stand at records' ends, every reader of fixed-length
// records now keeps the rows, names the line-sequential reading and ends
// with exit code 1, as for the file that ends inside a record; following
// it converts the file as READ reads it. A file of records that each end
// in a line feed is read as before, with no report.
TEST_F(TabulexRefusals, TextDownloadOfWholeRecordsIsSentToTheLineReading) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/textwhole.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o textwhole " + Quote(src) +
                           " 2>&1 && ./textwhole 2>&1 && ./textwhole READ > values.txt 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string bytes = ReadFile(dir + "/codes.dat");
  ASSERT_EQ(bytes.size(), 120u);  // 8 records of 15 bytes
  ASSERT_EQ(bytes.substr(0, 22), "ALPHA     00001\nBETA  ");
  std::vector<std::vector<std::string>> listed;
  {
    std::istringstream in(ReadFile(dir + "/values.txt"));
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> v = Split(line, '|');
      ASSERT_EQ(v.size(), 3u) << line;
      listed.push_back({RightTrim(v[0]), Canonical(v[1])});
    }
  }
  ASSERT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed[2], (std::vector<std::string>{"GAMMA", "0"}));

  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  const std::string fdd = ReadFile(dir + "/code-file.fdd");
  ASSERT_NE(fdd.find("\nFILEFORMAT   MF\nORGANIZATION SEQUENTIAL\n"), std::string::npos) << fdd;
  const std::string said =
      "\nError while copying: Error while reading: the data file's 120 bytes are 8 records of 15 bytes, but line "
      "feeds end them in 10 lines of 5 to 15 bytes, none longer than the record and not each at a record's end, as "
      "in a line-sequential file or a text download of fixed-length records (each line's trailing blanks dropped). "
      "Its records were read as slices of those lines. Such a file is read line by line: with the lines "
      "ORGANIZATION LINESEQUENTIAL and FILEFORMAT SEQ in the FDD, or described from a copybook of its record with "
      "'Layscan -organization=lseq'.\n";
  for (const char* kind : {"MF", "MFSCO", "MF8", "SEQ", "RM", "FSC", "ACU", "VIS"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("k") + kind;
    ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(fdd, kind)));
    RunResult r = RunBuilt("Tabulex", dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 1);
    std::string table = name + ".dbf";
    for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string end = said + "The table '" + table + "' keeps the 8 records converted before the error.\n";
    ASSERT_GE(r.out.size(), end.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
  }
  OracleTable t = ReadWithPython("dbfread", dir + "/kmf.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  ASSERT_EQ(t.records.size(), 8u);
  EXPECT_EQ(t.records[0], (std::vector<std::string>{"ALPHA", "1"}));  // the slices after it hold line feeds

  // Followed, the report's reading converts the file as READ reads it.
  ASSERT_TRUE(WriteFile(dir + "/code-file.fdd", WithLine(WithLine(fdd, "ORGANIZATION", "ORGANIZATION LINESEQUENTIAL"),
                                                         "FILEFORMAT", "FILEFORMAT SEQ")));
  RunResult r = RunBuilt("Tabulex", dir, "code-file.fdd");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, RunHead(dir, "code-file.fdd", "code-file.dbf"));
  t = ReadWithPython("dbfread", dir + "/code-file.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, listed);

  // Line feeds that each end a record: the records are read as they are.
  const std::string eol = ReadFile(dir + "/eol.dat");
  ASSERT_EQ(eol.size(), 120u);
  for (size_t at = 14; at < eol.size(); at += 15) ASSERT_EQ(eol[at], '\n') << at;
  for (const char* kind : {"MF", "SEQ"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("eol") + kind;
    ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(ReadFile(dir + "/eol-file.fdd"), kind)));
    r = RunBuilt("Tabulex", dir, name + ".fdd");
    EXPECT_EQ(r.exit_code, 0);
    std::string table = name + ".dbf";
    for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", table));
    t = ReadWithPython("dbfread", dir + "/" + table);
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      ASSERT_EQ(t.records[i].size(), 3u);
      EXPECT_EQ(t.records[i][0], listed[i][0]);
      EXPECT_EQ(t.records[i][1], std::to_string(i + 1));
    }
  }
}

// Mended: a record of FILLER items only (a print line) was announced as a
// table and then refused with "a table needs at least one field" alone. It
// is refused as a descriptor that cannot be used, before any table, with
// the DATA line to name; named, the line becomes the table's field.
TEST_F(TabulexRefusals, RecordOfFillerItemsOnlyNamesTheLineToName) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  ASSERT_TRUE(WriteFile(dir + "/prt.cbl",
                        "       IDENTIFICATION DIVISION.\n"
                        "       PROGRAM-ID. PRT.\n"
                        "       ENVIRONMENT DIVISION.\n"
                        "       INPUT-OUTPUT SECTION.\n"
                        "       FILE-CONTROL.\n"
                        "           SELECT PRT-FILE ASSIGN TO \"prt.dat\"\n"
                        "               ORGANIZATION SEQUENTIAL.\n"
                        "       DATA DIVISION.\n"
                        "       FILE SECTION.\n"
                        "       FD PRT-FILE.\n"
                        "       01 PRT-LINE.\n"
                        "          02 FILLER PIC X(132).\n"
                        "       PROCEDURE DIVISION.\n"
                        "           OPEN OUTPUT PRT-FILE\n"
                        "           MOVE \"TOTAL 17 ITEMS\" TO PRT-LINE\n"
                        "           WRITE PRT-LINE\n"
                        "           MOVE SPACES TO PRT-LINE\n"
                        "           MOVE \"PAGE 2\" TO PRT-LINE(121:)\n"
                        "           WRITE PRT-LINE\n"
                        "           CLOSE PRT-FILE\n"
                        "           STOP RUN.\n"));
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o prt prt.cbl 2>&1 && ./prt 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  ASSERT_EQ(ReadFile(dir + "/prt.dat").size(), 264u);
  RunResult l = RunBuilt("Layscan", dir, "-no-pp prt.cbl");
  ASSERT_EQ(l.exit_code, 0) << l.out;
  // The same record in a copybook, in two FILLER items.
  ASSERT_TRUE(WriteFile(dir + "/prtline.cpy",
                        "       01  PRT-LINE.\n"
                        "           02 FILLER PIC X(120).\n"
                        "           02 FILLER PIC X(12).\n"));
  l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=prt.dat prtline.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;

  const struct {
    const char* fdd;
    const char* said;
    std::vector<std::string> names;  // for the DATA lines named @, in order
    std::vector<std::string> row2;
  } cases[] = {
      {"prt-file.fdd",
       "The record's DATA line is named @ (line 26 of 'prt-file.fdd'), as Layscan names a FILLER item, and a line "
       "so named makes no field. To convert the record, write a name in place of the @ (or name the item in place "
       "of FILLER in the program or copybook, and describe it again).",
       {"PRT-TEXT"},
       {std::string(120, ' ') + "PAGE 2"}},
      {"prtline.fdd",
       "The record's 2 DATA lines are named @ (the first is line 26 of 'prtline.fdd'), as Layscan names a FILLER "
       "item, and a line so named makes no field. To convert the record, write a name in place of the @ of each "
       "line whose bytes the table should hold (or name the items in place of FILLER in the program or copybook, "
       "and describe it again).",
       {"BODY", "PAGE-NO"},
       {"", "PAGE 2"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fdd);
    RunResult r = RunBuilt("Tabulex", dir, k.fdd);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, std::string("*Reading* ") + k.fdd + "\nError: a table needs at least one field. " + k.said + "\n");
    std::string table = k.fdd;
    table.replace(table.size() - 3, 3, "dbf");
    EXPECT_FALSE(FileExists(dir + "/" + table));
    // Shown on request, the descriptor loaded says why.
    r = RunBuilt("Tabulex", dir, std::string(k.fdd) + " -show-descr");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("\nMAXRECORDLENGTH  132\n.ENDCOMMENT\nError: a table needs at least one field. " +
                         std::string(k.said) + "\n"),
              std::string::npos)
        << r.out;

    // Named as said, each line becomes a field.
    std::string fdd = ReadFile(dir + "/" + k.fdd);
    for (const std::string& name : k.names) {
      const size_t at = fdd.find(" DATA  1 02 @ ");
      ASSERT_NE(at, std::string::npos) << fdd;
      fdd.replace(at + 12, 1, name);
    }
    ASSERT_TRUE(WriteFile(dir + "/" + k.fdd, fdd));
    r = RunBuilt("Tabulex", dir, k.fdd);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, RunHead(dir, k.fdd, table));
    OracleTable t = ReadWithPython("dbfread", dir + "/" + table);
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(t.records[0][0], "TOTAL 17 ITEMS");
    EXPECT_EQ(t.records[1], k.row2);
  }
}


// Mended: a relative file of GnuCOBOL's whose every record was DELETEd
// (its length words all 0, its records' bytes kept) gave rows with exit
// code 0 where those bytes fit Micro Focus markers: 1 blank row of 11
// records of 10 bytes (a COMP-5 count of 10 and LOW-VALUES), 10 of 110,
// through MF and VIS alike, while READ NEXT gives none; so did four
// records of a LOW-VALUES code and a 9(4) COMP quantity of 10, whose line
// feeds alone stood where markers do. Its bytes read as both formats, and
// the run says so at its end with exit code 1, the rows of the markers'
// reading kept (a Micro Focus file of such bytes is read right). The same
// records kept, their words each the record's length, are refused before
// a table as GnuCOBOL's, and the refusal names the markers' reading too.
//
// Mended: a file whose last record only was DELETEd (its bytes kept, its
// line feeds or carriage returns and line feeds where markers stand) was
// read as a Micro Focus file with exit code 0, rows of shifted bytes:
// four of a code and a quantity of 10 for READ NEXT's three (the
// quantities read as 0), eleven of line feeds for ten, five 4-byte records
// that end in CR LF. The markers' reading leaves more slots holding a
// deleted record's bytes than the words' reading: each is refused as
// GnuCOBOL's, naming the reading it outweighs.
//
// Mended: a file whose every record was DELETEd and whose kept bytes fit
// no markers was refused at its first wrong marker, or where its end cut a
// slot, with no word of GnuCOBOL, and kept the rows read before (records
// of line feeds and carriage returns) as if they were records. The refusal
// now says that the bytes read as GnuCOBOL's slots of deleted records, and
// that the rows are none of its records.
TEST_F(TabulexRefusals, GnuCobolRelativeFileOfDeletedRecordsGivesNoRowAtExitZero) {
  const std::string src = TestData("converter/gcdeleted.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o gcdeleted " + Quote(src) +
                           " 2>&1 && ./gcdeleted 2>&1 && ./gcdeleted READ 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  EXPECT_EQ(c.out,
            "deleted11.dat        0000\ndeleted110.dat       0000\nkept11.dat           0011\n"
            "qtylast.dat          0003\nqtyall.dat           0000\ncodeall.dat          0000\n"
            "crlflast.dat         0004\nlflast.dat           0010\nlfone.dat            0000\n"
            "crlate.dat           0000\n");
  const std::string deleted = ReadFile(dir + "/deleted11.dat");
  ASSERT_EQ(deleted.size(), 11u * 18);
  EXPECT_EQ(deleted.substr(0, 18), std::string(8, '\0') + "\x0A" + std::string(9, '\0'));
  const std::string last = ReadFile(dir + "/qtylast.dat");
  ASSERT_EQ(last.size(), 4u * 14);
  EXPECT_EQ(last.substr(28), std::string("\x06\0\0\0\0\0\0\0AB12\0\x0A", 14) + std::string(8, '\0') + "AB12" +
                                 std::string("\0\x0A", 2));
  EXPECT_EQ(ReadFile(dir + "/lfone.dat"), std::string(8, '\0') + "\n\n\n\n");
  const std::string late = ReadFile(dir + "/crlate.dat");
  ASSERT_EQ(late.size(), 81u * 11);
  EXPECT_EQ(late.substr(66 * 11, 11), std::string(8, '\0') + "\r\n\r");
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  // Both readings of the bytes, the markers' named after the refusal of
  // the words' where those outweigh them.
  const std::string outweighed =
      " Its bytes also read as the slots of Micro Focus and VIS, %s bytes that end in a record marker of 1 byte, "
      "whose markers mark %s records, a reading less likely than GnuCOBOL's: more of its empty slots hold bytes, as a "
      "deleted record's are kept (%s).\n";
  auto fill = [](std::string text, std::vector<std::string> values) {
    for (const std::string& v : values) text.replace(text.find("%s"), 2, v);
    return text;
  };
  const struct {
    const char* fdd;
    const char* data;
    int length;
    int rows;  // what the markers mark, where the run keeps their rows
    std::string also;  // the markers' reading after a refusal
  } files[] = {
      {"cntf", "deleted11.dat", 10, 1, ""},
      {"cntf", "deleted110.dat", 10, 10, ""},
      {"cntf", "kept11.dat", 10, -1, fill(outweighed, {"11", "2", "16, against 0"})},
      {"qtyf", "qtyall.dat", 6, 4, ""},
      {"qtyf", "qtylast.dat", 6, -1, fill(outweighed, {"7", "4", "3, against 1"})},
      {"crlff", "crlflast.dat", 4, -1, ""},
      {"lff", "lflast.dat", 10, -1, fill(outweighed, {"11", "11", "7, against 1"})},
  };
  for (const auto& f : files) {
    const std::string fdd = ReadFile(dir + "/" + f.fdd + ".fdd");
    ASSERT_NE(fdd.find("\nFILEFORMAT   MF\nORGANIZATION RELATIVE\n"), std::string::npos) << fdd;
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(f.data) + " " + kind);
      const std::string name = std::string(f.data).substr(0, std::string(f.data).find('.')) + kind;
      const std::string described = WithLine(fdd, "DATAFILE", "DATAFILE     \"" + std::string(f.data) + "\"");
      ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(described, kind)));
      std::string table = name + ".dbf";
      for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      RunResult r = RunBuilt("Tabulex", dir, name + ".fdd");
      EXPECT_EQ(r.exit_code, 1);
      if (f.rows < 0) {
        std::string refusal = GnuCobolSlots(f.data, f.length);
        if (!f.also.empty()) refusal = refusal.substr(0, refusal.size() - 1) + f.also;
        EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", "") + refusal);
        EXPECT_FALSE(FileExists(dir + "/" + table));
        continue;
      }
      const std::string records = std::to_string(f.rows) + (f.rows == 1 ? " record" : " records");
      EXPECT_EQ(r.out,
                RunHead(dir, name + ".fdd", table) + "\nError while copying: Error while reading: '" + f.data +
                    "' reads as a relative file of two formats, and its bytes do not tell which it is: as the slots "
                    "of Micro Focus and VIS, " +
                    std::to_string(f.length + 1) + " bytes that end in a record marker of 1 byte, whose markers mark "
                    "the " + records + " read; and as the slots of GnuCOBOL, " + std::to_string(f.length + 8) +
                    " bytes that begin with a length word of 8 bytes, whose words are all 0, as in a file whose every "
                    "record was deleted. If GnuCOBOL wrote the file, it holds no record, and the rows are none of its "
                    "records.\nThe table '" +
                    table + "' keeps the " + std::to_string(f.rows) + " records converted before the error.\n");
    }
  }
  // Every record deleted, the kept bytes fitting no markers.
  const std::string deletedWords =
      " Its bytes read as the slots of GnuCOBOL, %s bytes that begin with a length word of 8 bytes, whose words are "
      "all 0, as in a file whose every record was deleted. If GnuCOBOL wrote the file, it holds no record";
  const struct {
    const char* fdd;
    const char* data;
    int rows;  // read before the refusal; -1 where it comes before a table
    std::string said;
  } wrong[] = {
      {"qtyf", "codeall.dat", -1,
       "Error: 'codeall.dat' is no relative file of 6-byte records: the record marker at offset 22 is 41 42, which "
       "marks neither a record nor an empty slot." +
           fill(deletedWords, {"14"}) + "."},
      {"lf4f", "lfone.dat", 1,
       "Error while reading: the data file ends inside a record: the last 2 bytes, from offset 10, are no whole "
       "record of 5 bytes." +
           fill(deletedWords, {"12"}) + ", and the rows are none of its records."},
      {"trif", "crlate.dat", 1,
       "Error: 'crlate.dat' is no relative file of 3-byte records: the record marker at offset 811 is 0D, which "
       "marks neither a record nor an empty slot." +
           fill(deletedWords, {"11"}) + ", and the rows are none of its records."},
  };
  for (const auto& f : wrong) {
    const std::string fdd = ReadFile(dir + "/" + f.fdd + ".fdd");
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(f.data) + " " + kind);
      const std::string name = std::string(f.data).substr(0, std::string(f.data).find('.')) + kind;
      const std::string described = WithLine(fdd, "DATAFILE", "DATAFILE     \"" + std::string(f.data) + "\"");
      ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(described, kind)));
      std::string table = name + ".dbf";
      for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      RunResult r = RunBuilt("Tabulex", dir, name + ".fdd");
      EXPECT_EQ(r.exit_code, 1);
      if (f.rows < 0) {
        EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", "") + f.said + "\n");
        EXPECT_FALSE(FileExists(dir + "/" + table));
        continue;
      }
      const std::string head = RunHead(dir, name + ".fdd", table);
      const std::string end = "\nError while copying: " + f.said + "\nThe table '" + table + "' keeps the " +
                              std::to_string(f.rows) + " records converted before the error.\n";
      EXPECT_EQ(r.out.substr(0, head.size()), head);
      ASSERT_GE(r.out.size(), end.size()) << r.out;
      EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
    }
  }
}

// Mended: fixed-length records that each hold a line feed at one offset
// (a field holds it) were taken for a text download read in slices: the
// table was right, but the run ended with exit code 1 and the advice to
// read the file line by line, which splits every record. An address of two
// lines in an X(24) (20 records of 35 bytes) and a COMP-X status of 10 (30
// records of 18 bytes) are read as they are, exit code 0, nothing said; a
// text download still gets the report
// (TextDownloadOfWholeRecordsIsSentToTheLineReading).
TEST_F(TabulexRefusals, LineFeedsThatAFieldOfEveryRecordHoldsAreNoText) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/fieldfeeds.cbl");
  RunResult c =
      RunCommand("cd " + Quote(dir) + " && cobc -x -o fieldfeeds " + Quote(src) + " 2>&1 && ./fieldfeeds 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string addr = ReadFile(dir + "/addr.dat"), status = ReadFile(dir + "/status.dat");
  ASSERT_EQ(addr.size(), 20u * 35);
  EXPECT_EQ(addr.substr(0, 35), "001NAME 01 01 MAIN ST\nTOWN 01      ");
  ASSERT_EQ(status.size(), 30u * 18);
  EXPECT_EQ(status.substr(0, 18), "ITEM 01     \x0A" "00007");
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  for (const char* kind : {"MF", "SEQ"}) {
    for (const char* file : {"addr-file", "status-file"}) {
      SCOPED_TRACE(std::string(file) + " " + kind);
      const std::string name = std::string(file) + "-" + kind;
      ASSERT_TRUE(WriteFile(dir + "/" + name + ".fdd", WithFormat(ReadFile(dir + "/" + file + ".fdd"), kind)));
      std::string table = name + ".dbf";
      for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      RunResult r = RunBuilt("Tabulex", dir, name + ".fdd");
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, RunHead(dir, name + ".fdd", table));
      OracleTable t = ReadWithPython("dbfread", dir + "/" + table);
      ASSERT_TRUE(t.ok) << t.raw;
      const bool isAddr = std::string(file) == "addr-file";
      ASSERT_EQ(t.records.size(), isAddr ? 20u : 30u);
      for (size_t i = 0; i < t.records.size(); ++i) {
        const std::string n = (i < 9 ? "0" : "") + std::to_string(i + 1);
        // The oracle's lines end at the address's line feed.
        const std::vector<std::string> want =
            isAddr ? std::vector<std::string>{std::to_string(i + 1), "NAME " + n, n + " MAIN ST"}
                   : std::vector<std::string>{"ITEM " + n, "10", std::to_string(7 * (i + 1))};
        EXPECT_EQ(t.records[i], want) << i;
      }
    }
  }
}

// Mended: a GnuCOBOL print file (ORGANIZATION SEQUENTIAL, WRITE AFTER
// ADVANCING: each record at its full length, a form feed before each page,
// a line feed after each line) of 19 lines of 20 bytes is 400 bytes, 20
// records: every row was a slice across two lines, exit code 0, nothing
// said; a line-sequential file with page marks, or written with
// COB_LS_NULLS (a NUL before each byte below 0x20 of a value), described
// as sequential, was sliced the same way, as the text check knew of TABs
// and carriage returns only. Each such file now gets the report that names
// the line reading (rows kept, exit code 1), whole number of records or
// not (27 lines are 568 bytes: the report spoke of storage modes alone);
// following it converts the file.
TEST_F(TabulexRefusals, PrintFilesAndEscapedTextAreSentToTheLineReading) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/printfiles.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o printfiles " + Quote(src) +
                           " 2>&1 && ./printfiles 2>&1 && COB_LS_NULLS=TRUE ./printfiles NULS 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string page = ReadFile(dir + "/page.dat");
  ASSERT_EQ(page.size(), 400u);
  EXPECT_EQ(page.substr(0, 23), "\x0CITEM 01         2.50\nI");
  ASSERT_EQ(ReadFile(dir + "/pages.dat").size(), 568u);
  const std::string report = ReadFile(dir + "/report.dat");
  ASSERT_EQ(report.size(), 100u);
  EXPECT_EQ(report.substr(45, 12), "LINE 05 OF\x0CL");
  const std::string nuls = ReadFile(dir + "/nuls.dat");
  ASSERT_EQ(nuls.size(), 88u);
  EXPECT_EQ(nuls.substr(0, 11), std::string("NAME01\0\0\0\n\n", 11));
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;

  const std::string printed =
      "as in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed after each line) or a "
      "line-sequential file.";
  const struct {
    const char* fdd;
    const char* data;
    const char* said;  // after "Error while reading: "
    int records;
    std::vector<std::string> firstRow;  // read line by line
  } cases[] = {
      {"page-file", "page.dat",
       "the data file's 400 bytes are 20 records of 20 bytes, but line feeds and form feeds end them in 19 lines of "
       "20 bytes, none longer than the record and not each at a record's end, %P Its records were read as slices "
       "of those lines.",
       20, {"ITEM 01", "2.50"}},
      {"page-file", "pages.dat",
       "the data file ends inside a record: the last 8 bytes, from offset 560, are no whole record of 20 bytes.\n"
       "The file's 568 bytes are no whole number of records of 20 bytes: line feeds and form feeds end them in 27 "
       "lines of 20 bytes, none longer than the record, %P",
       28, {"ITEM 01", "2.50"}},
      {"report-file", "report.dat",
       "the data file's 100 bytes are 10 records of 10 bytes, but line feeds and form feeds end them in 9 lines of "
       "10 bytes, none longer than the record and not each at a record's end, %P Its records were read as slices "
       "of those lines.",
       10, {"LINE 01 OF"}},
      {"nuls-file", "nuls.dat",
       "the data file's 88 bytes are 11 records of 8 bytes, but line feeds end them in 8 lines of 8 bytes (each NUL "
       "before a byte below 0x20 read as escaping that byte), none longer than the record and not each at a "
       "record's end, as in a line-sequential file written with a NUL before each byte below 0x20 of a value "
       "(Micro Focus, GnuCOBOL's COB_LS_NULLS). Its records were read as slices of those lines.",
       11, {"NAME01", "10"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.data);
    std::string said = k.said;
    const size_t p = said.find("%P");
    if (p != std::string::npos) said.replace(p, 2, printed);
    std::string lines;
    ExpectSentToTheLineReading(k.fdd, k.data, said, k.records, lines);
    if (HasFatalFailure()) return;

    // Followed, the report's reading gives the lines.
    ASSERT_TRUE(WriteFile(dir + "/lines.fdd", lines));
    RunResult r = RunBuilt("Tabulex", dir, "lines.fdd");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    OracleTable t = ReadWithPython("dbfread", dir + "/lines.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_FALSE(t.records.empty());
    EXPECT_EQ(t.records[0], k.firstRow);
  }
}

// Mended: a GnuCOBOL print file whose lines are printed over others was
// read in slices with exit code 0, or got the storage mode's report:
// WRITE ... AFTER ADVANCING 0 writes a carriage return in place of the line
// feed before its line, BEFORE ADVANCING 0 none before and a carriage
// return after it, so that a line written AFTER and one written BEFORE
// stand on one line, longer than the record. Such carriage returns end
// lines, and such joined lines are a report's: each file gets the report
// that names the line reading (rows kept, exit code 1), whole number of
// records or not (a LINE SEQUENTIAL file of short lines, a 0x1A typed in a
// value, a carriage return last); followed, the report reading gives its
// lines (the joined line cut to the record, said).
TEST_F(TabulexRefusals, OverprintedAndJoinedLinesOfPrintFilesAreSentToTheLineReading) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/overprint.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o overprint " + Quote(src) + " 2>&1 && ./overprint 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string after0 = ReadFile(dir + "/after0.dat"), before0 = ReadFile(dir + "/before0.dat");
  ASSERT_EQ(after0.size(), 100u);
  EXPECT_EQ(after0.substr(34, 23), "LINE 04 OF\rLINE 05 OF\nL");
  ASSERT_EQ(before0.size(), 100u);
  EXPECT_EQ(before0.substr(34, 23), "LINE 04 OFLINE 05 OF\r\nL");
  EXPECT_EQ(ReadFile(dir + "/lines.dat"), "01NOTE\n02NOTE\n\r03NOTE04NOTE\n05NOTE\n06NO\x1A" "E\n07NOTE\r");
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;

  const std::string overprinted =
      "as in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed after each line, a "
      "carriage return between a line and one printed over it) or a line-sequential file.";
  std::vector<std::vector<std::string>> nine;
  for (int i = 1; i <= 9; ++i) nine.push_back({"LINE", std::to_string(i), " OF"});
  std::vector<std::vector<std::string>> eight = nine;
  eight.erase(eight.begin() + 4);
  const struct {
    const char* fdd;
    const char* data;
    std::string said;  // after "Error while reading: "
    int records;
    std::vector<std::vector<std::string>> rows;  // read as a printed report
  } cases[] = {
      {"print-file", "after0.dat",
       "the data file's 100 bytes are 10 records of 10 bytes, but line feeds and carriage returns end them in 10 "
       "lines of 0 to 10 bytes, none longer than the record and not each at a record's end, " +
           overprinted + " Its records were read as slices of those lines.",
       10, nine},
      {"print-file", "before0.dat",
       "the data file's 100 bytes are 10 records of 10 bytes, but line feeds end them in 9 lines of 0 to 20 bytes, 1 "
       "longer than the record (a printed report puts two records on one line) and not each at a record's end, as "
       "in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed after each line) or a "
       "line-sequential file. Its records were read as slices of those lines.",
       10, eight},
      {"lines-file", "lines.dat",
       "the data file ends inside a record: the last 1 bytes, from offset 48, are no whole record of 12 bytes.\n"
       "The file's 49 bytes are no whole number of records of 12 bytes: line feeds and carriage returns end them in "
       "6 lines of 6 to 12 bytes, none longer than the record, " +
           overprinted,
       4, {{"1", "NOTE"}, {"2", "NOTE"}, {"3", "NOTE04NOTE"}, {"5", "NOTE"}, {"6", "NO\x1A" "E"}, {"7", "NOTE"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.data);
    std::string lines;
    ExpectSentToTheLineReading(k.fdd, k.data, k.said, k.records, lines);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(WriteFile(dir + "/lines.fdd", lines));
    RunResult r = RunBuilt("Tabulex", dir, "lines.fdd -line-reading=report");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    OracleTable t = ReadWithPython("dbfread", dir + "/lines.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, k.rows);
  }
}

// Mended: records whose packed or binary values hold a form feed, a line
// feed or a NUL before a byte below 0x20 (a COMP-3 10 is 00 01 0C, a COMP
// 12 is 00 0C, 3072 0C 00) were taken for a printed report or text written
// with NUL escapes: a whole file of COMP values got the line reading's
// report at exit code 1, and a file cut by a byte, or with a line feed
// after its last record, was sent to the line reading, which empties every
// value, where the storage mode's report belongs. Such bytes that stand
// only inside the layout's binary and packed items are values': the whole
// files convert at exit code 0, and the cut ones keep their rows and name
// the storage mode.
TEST_F(TabulexRefusals, LineEndsThatOnlyBinaryAndPackedValuesHoldAreNoText) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/packfeeds.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o packfeeds " + Quote(src) + " 2>&1 && ./packfeeds 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string amts = ReadFile(dir + "/amts.dat"), nums = ReadFile(dir + "/nums.dat"),
                    zeros = ReadFile(dir + "/zeros.dat");
  ASSERT_EQ(amts.size(), 180u);
  EXPECT_EQ(amts.substr(0, 9), std::string("ITEM01\0\x01\x0C", 9));
  EXPECT_EQ(amts.substr(171, 9), std::string("ITEM20\0\x12\x0C", 9));
  std::string fourNums;  // 12, 3072, 10 and 13, five times
  for (int i = 0; i < 5; ++i) fourNums += std::string("\0\x0C\x0C\0\0\n\0\r", 8);
  EXPECT_EQ(nums, fourNums);
  ASSERT_EQ(zeros.size(), 180u);
  EXPECT_EQ(zeros.substr(0, 9), std::string("\0\0\x0CITEM01", 9));
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  ASSERT_TRUE(WriteFile(dir + "/amtscut.dat", amts.substr(0, 179)));
  ASSERT_TRUE(WriteFile(dir + "/amtsfeed.dat", amts + "\n"));
  ASSERT_TRUE(WriteFile(dir + "/numscut.dat", nums.substr(0, 39)));
  ASSERT_TRUE(WriteFile(dir + "/zeroscut.dat", zeros.substr(0, 179)));

  std::vector<std::vector<std::string>> amtRows, numRows, zeroRows;
  for (int i = 1; i <= 20; ++i) {
    const std::string name = std::string(i < 10 ? "ITEM0" : "ITEM") + std::to_string(i);
    amtRows.push_back({name, i > 10 ? "120" : "10"});
    numRows.push_back({std::vector<std::string>{"13", "12", "3072", "10"}[size_t(i % 4)]});
    zeroRows.push_back({"0", name});
  }
  const std::string stor =
      " A record length other than the program's often comes of the sizes of binary items: check the storage mode "
      "the descriptor was written with (Layscan -lo-stor-mode).\n";
  const struct {
    const char* fdd;
    const char* data;
    const std::vector<std::vector<std::string>>& rows;
    size_t kept;       // rows the table keeps
    std::string said;  // after "Error while reading: ", "" for none
  } cases[] = {
      {"amt-file", "amts.dat", amtRows, 20, ""},
      {"num-file", "nums.dat", numRows, 20, ""},
      {"zero-file", "zeros.dat", zeroRows, 20, ""},
      {"amt-file", "amtscut.dat", amtRows, 19,
       "the data file ends inside a record: the last 8 bytes, from offset 171, are no whole record of 9 bytes.\n"
       "The file's 179 bytes are no whole number of records of 9 bytes; no record length from 5 to 18 bytes would "
       "divide them." + stor},
      {"amt-file", "amtsfeed.dat", amtRows, 20,
       "the data file ends inside a record: the last 1 bytes, from offset 180, are no whole record of 9 bytes.\n"
       "The file's 181 bytes are no whole number of records of 9 bytes; no record length from 5 to 18 bytes would "
       "divide them." + stor},
      {"num-file", "numscut.dat", numRows, 19,
       "the data file ends inside a record: the last 1 bytes, from offset 38, are no whole record of 2 bytes.\n"
       "The file's 39 bytes are no whole number of records of 2 bytes; records of 1 or 3 bytes would divide them." +
           stor},
      {"zero-file", "zeroscut.dat", zeroRows, 19,
       "the data file ends inside a record: the last 8 bytes, from offset 171, are no whole record of 9 bytes.\n"
       "The file's 179 bytes are no whole number of records of 9 bytes; no record length from 5 to 18 bytes would "
       "divide them." + stor},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.data);
    ASSERT_TRUE(WriteFile(dir + "/seq.fdd", WithLine(ReadFile(dir + "/" + k.fdd + ".fdd"), "DATAFILE",
                                                     "DATAFILE     \"" + std::string(k.data) + "\"")));
    RunResult r = RunBuilt("Tabulex", dir, "seq.fdd");
    if (k.said.empty()) {
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, RunHead(dir, "seq.fdd", "seq.dbf"));
    } else {
      EXPECT_EQ(r.exit_code, 1);
      const std::string end = "\nError while copying: Error while reading: " + k.said +
                              "The table 'seq.dbf' keeps the " + std::to_string(k.kept) +
                              " records converted before the error.\n";
      ASSERT_GE(r.out.size(), end.size()) << r.out;
      EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
    }
    OracleTable t = ReadWithPython("dbfread", dir + "/seq.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, std::vector<std::vector<std::string>>(k.rows.begin(), k.rows.begin() + long(k.kept)));
  }
}

// Mended: a text file of lines of 79 characters, described as sequential
// records of 80 bytes that end in a 9(4) COMP and cut short, got the record
// lengths and the storage mode, since each line feed stands inside the
// COMP item; but the line's last letter and its line feed are no value of
// that PICTURE (X and 0A: 22538), which cobc never writes. Line feeds that
// binary items hold are values' only where the values so read are valid:
// the file is sent to the line reading again, while records whose COMP
// holds 8202 (20 0A) keep the storage mode.
TEST_F(TabulexRefusals, LineFeedsInBinaryItemsAreValuesOnlyWhereTheValuesAreValid) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string src = TestData("converter/textcomp.cbl");
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o textcomp " + Quote(src) + " 2>&1 && ./textcomp 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  const std::string notes = ReadFile(dir + "/notes.dat"), codes = ReadFile(dir + "/codes.dat");
  ASSERT_EQ(notes.size(), 960u);
  ASSERT_EQ(codes.size(), 960u);
  EXPECT_EQ(notes.substr(76, 5), "OTX\n0");
  EXPECT_EQ(codes.substr(76, 5), "OT \n0");
  RunResult l = RunBuilt("Layscan", dir, "-no-pp " + Quote(src));
  ASSERT_EQ(l.exit_code, 0) << l.out;
  ASSERT_TRUE(WriteFile(dir + "/notescut.dat", notes.substr(0, 959)));
  ASSERT_TRUE(WriteFile(dir + "/codescut.dat", codes.substr(0, 959)));
  const std::string cut =
      "the data file ends inside a record: the last 79 bytes, from offset 880, are no whole record of 80 bytes.\n"
      "The file's 959 bytes are no whole number of records of 80 bytes";
  const struct {
    const char* data;
    std::string said;  // after "Error while reading: "
  } cases[] = {
      {"notescut.dat",
       cut + ": line feeds end them in 12 lines of 79 bytes, none longer than the record, as in a line-sequential "
             "file or a text download of fixed-length records (each line's trailing blanks dropped). Such a file is "
             "read line by line: with the lines ORGANIZATION LINESEQUENTIAL and FILEFORMAT SEQ in the FDD, or "
             "described from a copybook of its record with 'Layscan -organization=lseq'.\n"},
      {"codescut.dat",
       cut + "; records of 137 bytes would divide them. A record length other than the program's often comes of "
             "the sizes of binary items: check the storage mode the descriptor was written with (Layscan "
             "-lo-stor-mode).\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.data);
    ASSERT_TRUE(WriteFile(dir + "/seq.fdd", WithLine(ReadFile(dir + "/note-file.fdd"), "DATAFILE",
                                                     "DATAFILE     \"" + std::string(k.data) + "\"")));
    RunResult r = RunBuilt("Tabulex", dir, "seq.fdd");
    EXPECT_EQ(r.exit_code, 1);
    const std::string end = "\nError while copying: Error while reading: " + k.said +
                            "The table 'seq.dbf' keeps the 11 records converted before the error.\n";
    ASSERT_GE(r.out.size(), end.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
  }
}

}  // namespace
