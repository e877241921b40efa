// Files that Tabulex cannot read right are refused, never turned into a
// plausible table: GnuCOBOL's relative, variable-length sequential and
// indexed files described by Layscan from the program that wrote them, and
// a sequential file that a copybook's descriptor sends to the indexed
// readers.
#include <gtest/gtest.h>

#include <cctype>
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

class TabulexRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
      GTEST_SKIP() << "Tabulex or Layscan is not built";
    if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    dir = ScratchDir(std::string("refusals_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
  // dialect); the VIS reader reads relative files of the same slots.
  RunResult r = RunBuilt("Tabulex", dir, "relf.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, RunHead(dir, "relf.fdd", "") +
                   "Error: 'rel.dat' is no relative file of 12-byte records: the record marker at offset "
                   "12 is 4E, which marks neither a record nor an empty slot.\n");
  EXPECT_FALSE(FileExists(dir + "/relf.dbf"));
  ASSERT_TRUE(WriteFile(dir + "/relvis.fdd", WithFormat(ReadFile(dir + "/relf.fdd"), "VIS")));
  r = RunBuilt("Tabulex", dir, "relvis.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("\nError: 'rel.dat' is no relative file of 12-byte records: the record marker at offset 12 "),
            std::string::npos)
      << r.out;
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
                         "length. Such files are not read.\n");
    EXPECT_FALSE(FileExists(dir + "/" + table));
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
      "varying length. Such files are not read (README.md, \"What this build does not do yet\").\nThe table "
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

}  // namespace
