// Column names end to end: a copybook whose names meet when cut to dBASE's
// 10 characters, described by Layscan, its file written by GnuCOBOL,
// converted by Tabulex and read back by the independent readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

const char* kCopybook =
    "       05  CUST-ID          PIC 9(4).\n"
    "       05  CUST-ORDERS      PIC 9(3) OCCURS 3.\n"
    "       05  CUST-ORD-2       PIC X(5).\n"
    "       05  CUST-NAME        PIC X(12).\n"
    "       05  ABCDEFGHIJ-X     PIC X(2).\n"
    "       05  ABCDEFGHIJ-Y     PIC X(2).\n"
    "       05  ABCDEFGH-1       PIC X(2).\n";

// Writes three records of the copybook's record into CLASH.DAT, each field
// holding a value that tells it apart: record k has CUST-ID k, the
// elements 10k+1 to 10k+3, and texts made of the field and k.
const char* kWriter =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. CLASHGEN.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT CLASH-FILE ASSIGN TO \"CLASH.DAT\"\n"
    "               ORGANIZATION IS SEQUENTIAL.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  CLASH-FILE.\n"
    "       01  CLASH-REC.\n"
    "           COPY \"clash.cpy\".\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  K                PIC 9.\n"
    "       01  I                PIC 9.\n"
    "       PROCEDURE DIVISION.\n"
    "           OPEN OUTPUT CLASH-FILE.\n"
    "           PERFORM VARYING K FROM 1 BY 1 UNTIL K > 3\n"
    "               MOVE SPACES TO CLASH-REC\n"
    "               MOVE K TO CUST-ID\n"
    "               PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3\n"
    "                   COMPUTE CUST-ORDERS(I) = 10 * K + I\n"
    "               END-PERFORM\n"
    "               STRING \"ORD-\" K DELIMITED BY SIZE INTO CUST-ORD-2\n"
    "               STRING \"NAME-\" K DELIMITED BY SIZE INTO CUST-NAME\n"
    "               STRING \"X\" K DELIMITED BY SIZE INTO ABCDEFGHIJ-X\n"
    "               STRING \"Y\" K DELIMITED BY SIZE INTO ABCDEFGHIJ-Y\n"
    "               STRING \"H\" K DELIMITED BY SIZE INTO ABCDEFGH-1\n"
    "               WRITE CLASH-REC\n"
    "           END-PERFORM.\n"
    "           CLOSE CLASH-FILE.\n"
    "           STOP RUN.\n";

}  // namespace

// Mended: cut names were numbered in the fields' order, so a column could
// bear another field's name (CUST_ORD_2 held the third element of
// CUST-ORDERS, and CUST-ORD-2 became CUST_ORD_3); and -memos took a field
// only by its column's name (-memos=CUST-NAME named no field). A field whose
// name fits keeps it, a cut name is numbered past every other field's own
// name, each column holds its own field's values, a memo may be named as
// the descriptor names its field, and the run says how many columns are
// named otherwise than their fields and lists them with -show-descr.
TEST(TabulexNames, EachColumnHoldsItsOwnField) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("names_clash");
  ASSERT_TRUE(WriteFile(dir + "/clash.cpy", kCopybook));
  ASSERT_TRUE(WriteFile(dir + "/clashgen.cbl", kWriter));
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o clashgen clashgen.cbl 2>&1 && ./clashgen 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  ASSERT_EQ(ReadFile(dir + "/CLASH.DAT").size(), 3u * 36);
  RunResult l = RunBuilt("Layscan", dir, "-organization=seq -data-file-name=CLASH.DAT clash.cpy");
  ASSERT_EQ(l.exit_code, 0) << l.out;

  RunResult r = RunBuilt("Tabulex", dir, "clash.fdd -memos=CUST-NAME,abcdefghij-y");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            RunHead(dir, "clash.fdd", "clash.dbf") +
            "Note: 5 columns are named otherwise than their fields (dBASE takes names of at most 10 "
            "characters); -show-descr lists which column holds which field.\n");
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/clash.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    const std::vector<std::string> fields = {
        "CUST_ID N 4 0",    "CUST_ORDER N 3 0", "CUST_ORD_1 N 3 0", "CUST_ORD_3 N 3 0", "CUST_ORD_2 C 5 0",
        "CUST_NAME M 10 0", "ABCDEFGHIJ C 2 0", "ABCDEFGH_2 M 10 0", "ABCDEFGH_1 C 2 0"};
    EXPECT_EQ(t.fields, fields);
    ASSERT_EQ(t.records.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
      const std::string n = std::to_string(k);
      const std::vector<std::string> want = {n,          n + "1",          n + "2",  n + "3", "ORD-" + n,
                                             "NAME-" + n, "X" + n, "Y" + n, "H" + n};
      EXPECT_EQ(t.records[static_cast<size_t>(k - 1)], want) << "record " << k;
    }
  }

  // Which column holds which field, after the loaded descriptor.
  r = RunBuilt("Tabulex", dir, "clash.fdd -show-descr");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string listing =
      ".ENDCOMMENT\n"
      "\nColumns named otherwise than their fields (column, field):\n"
      "  CUST_ORDER  CUST-ORDERS_1\n"
      "  CUST_ORD_1  CUST-ORDERS_2\n"
      "  CUST_ORD_3  CUST-ORDERS_3\n"
      "  ABCDEFGHIJ  ABCDEFGHIJ-X\n"
      "  ABCDEFGH_2  ABCDEFGHIJ-Y\n";
  ASSERT_GE(r.out.size(), listing.size());
  EXPECT_EQ(r.out.substr(r.out.size() - listing.size()), listing) << r.out;
}
