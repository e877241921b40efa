// What Tabulex writes for values at the edges: native binary numbers beyond
// their PICTUREs, numbers no column can hold, floating-point numbers to the
// last digit, dates that cannot be read, text in the table's code page, and
// tables of many fields. Read back by the independent dBASE readers with
// their default settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// A sequential file of the given records, with its FDD and RDD (DATA lines
// without the leading "DATA 5 2").
void Described(const std::string& dir, const std::vector<std::string>& records, int32_t length,
               const std::vector<std::string>& fields, const std::string& settings = "") {
  std::string rdd = "RECORD R\nMAXRECORDLENGTH " + std::to_string(length) + "\n" + settings;
  for (const std::string& f : fields) rdd += "DATA 5 2 " + f + "\n";
  std::string data;
  for (const std::string& r : records) data += r;
  ASSERT_TRUE(WriteFile(dir + "/t.rdd", rdd));
  ASSERT_TRUE(WriteFile(dir + "/t.dat", data));
  ASSERT_TRUE(WriteFile(dir + "/t.fdd", "FILEFORMAT SEQ\nDATAFILE \"t.dat\"\nRDDFILE \"t.rdd\"\n"));
}

// Runs Tabulex on the FDD with further arguments in dir: it succeeds and
// says exactly its reading and writing lines and then `report`.
void ExpectConverted(const std::string& dir, const std::string& fdd, const std::string& args,
                     const std::string& report) {
  RunResult r = RunBuilt("Tabulex", dir, fdd + args);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const std::string table = fdd.substr(0, fdd.size() - 4) + ".dbf";
  EXPECT_EQ(r.out, RunHead(dir, fdd, table) + report);
}

// The 16-bit pieces a COBOL program listed, low first, as one number.
uint64_t Pieces(const std::vector<std::string>& v, size_t first, int count) {
  uint64_t bits = 0;
  for (int k = count - 1; k >= 0; --k) bits = bits << 16 | std::strtoull(v[first + k].c_str(), nullptr, 10);
  return bits;
}

// A field of a GnuCOBOL writer program: its column as the readers list it,
// and for a binary number the digits its PICTURE gives it (0: native
// binary, held to no PICTURE) and its decimals.
struct Column {
  std::string field;
  int digits = 0;
  int scale = 0;
};

// The columns of fields that are no binary numbers.
std::vector<Column> Columns(std::initializer_list<const char*> fields) {
  std::vector<Column> columns;
  for (const char* f : fields) columns.push_back(Column{f});
  return columns;
}

// The value a listed number of an edited field gives; X: bytes the PICTURE
// never writes, left empty.
std::string EditedValue(size_t, const std::string& v) {
  if (Trim(v) == "X") return std::string();
  std::string point = v;
  std::replace(point.begin(), point.end(), ',', '.');  // the comma program's point
  return Canonical(point);
}

// The whole road for one writer program: GnuCOBOL writes the file and lists
// each record's values (line key|v1|v2...), Layscan describes it, Tabulex
// converts it. `want` turns a listed value of column k into the value the
// table must hold, "" for one that must be left empty and reported; the
// table is compared value by value in both dBASE readers.
void ExpectRoad(const std::string& name, const std::string& key, const std::string& options,
                const std::string& fdd, const std::vector<Column>& columns,
                const std::function<std::string(size_t, const std::string&)>& want) {
  const std::string dir = ScratchDir("values_" + name);
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/" + name + ".cbl";
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, src, name, &rows, &out, options)) << out;
  const std::vector<std::vector<std::string>>& shown = rows[key];
  ASSERT_FALSE(shown.empty());
  RunResult r = RunBuilt("Layscan", dir, "-no-pp -lang=mf " + Quote(src));
  ASSERT_EQ(r.exit_code, 0) << r.out;

  std::vector<std::vector<std::string>> table;
  std::vector<std::vector<size_t>> empty(columns.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    ASSERT_EQ(shown[i].size(), columns.size() + 1);
    table.emplace_back();
    for (size_t k = 0; k < columns.size(); ++k) {
      table.back().push_back(want(k, shown[i][k + 1]));
      if (table.back().back().empty()) empty[k].push_back(i + 1);
    }
  }
  std::string lines;
  size_t count = 0;
  for (size_t k = 0; k < columns.size(); ++k) {
    if (empty[k].empty()) continue;
    lines += EmptyLine(columns[k].field.substr(0, columns[k].field.find(' ')), empty[k]);
    count += empty[k].size();
  }
  ExpectConverted(dir, fdd, "", count ? LeftEmpty(static_cast<int>(count), lines) : "");
  std::vector<std::string> fields;
  for (const Column& c : columns) fields.push_back(c.field);
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/" + fdd.substr(0, fdd.size() - 4) + ".dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.fields, fields);
    ASSERT_EQ(t.records.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(t.records[i], table[i]) << "record " << i + 1;
  }
}


// A table of `count` one-byte text fields (A, B, C, ... round the alphabet)
// and `rows` records of them.
void DescribedOneByteFields(const std::string& dir, int count, int rows) {
  std::vector<std::string> fields;
  std::string record;
  for (int i = 0; i < count; ++i) {
    fields.push_back("F" + std::to_string(i) + " X @ @ @ @ " + std::to_string(i) + " 0 1 X");
    record += static_cast<char>('A' + i % 26);
  }
  Described(dir, std::vector<std::string>(static_cast<size_t>(rows), record), count, fields);
}

}  // namespace

// Numeric-edited fields and numbers of more than 18 digits, written by
// GnuCOBOL, described by Layscan: every column has the decimals of its
// PICTURE's digit positions after the point (ZZZZ.ZZ, $$$$.$$ and ++++.++
// as well as Z(4).99), insertion characters are no digits (9990 holding 999),
// and a long number comes out whole when a value holds it, else empty and
// reported; also under DECIMAL-POINT IS COMMA.
TEST(TabulexValues, GnuCobolEditedAndLongNumbers) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  // The value each field holds, or nothing where no value holds it (those
  // are reported).
  auto value = [](size_t, const std::string& shown) {
    std::string v = shown;
    std::replace(v.begin(), v.end(), ',', '.');  // the comma program's point
    return ValueHolds(v) ? Canonical(v) : std::string();
  };
  {
    SCOPED_TRACE("editvals");
    const std::vector<Column> columns = Columns({
        "E_Z F 7 2", "E_D F 7 2", "E_P F 8 2", "E_M F 8 2", "E_S F 7 2", "E_Z4 F 7 2", "E_0 N 4 0", "E_B N 5 0",
        "E_SL N 8 0", "E_G F 8 2", "E_CR F 8 2", "E_DB F 8 2", "E_TM F 8 2", "E_LM F 8 2", "E_BZ F 6 2",
        "E_SS F 7 2", "E_IB F 6 2", "E_V F 7 2", "E_PP N 6 0", "E_FC F 7 2", "L_21 N 21 0", "L_U20 N 20 0",
        "L_S19 N 20 0", "L_S19L N 21 0", "L_F19 F 21 2", "L_P31 N 32 0", "L_P29 F 33 2"});
    ExpectRoad("editvals", "E", "", "edit-file.fdd", columns, value);
  }
  {
    SCOPED_TRACE("editcomma");
    const std::vector<Column> columns = Columns({
        "C_Z F 7 2", "C_G F 8 2", "C_D F 7 2", "C_M F 8 2", "C_CR F 8 2", "C_I N 6 0"});
    ExpectRoad("editcomma", "C", "", "comma-file.fdd", columns, value);
  }
}

// The whole road for a file of two record types written by GnuCOBOL: native
// binary numbers beyond their PICTUREs keep every digit, a COMP number
// beyond its PICTURE (text of the other record type) is left empty and
// reported, floating-point numbers come back bit for bit, NaNs are left
// empty and reported; the run ends with exit code 0.
TEST(TabulexValues, GnuCobolBinaryAndFloatingPoint) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_wide");
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/widevals.cbl";
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  ASSERT_TRUE(RunCobolListing(dir, src, "widevals", &rows, &out)) << out;
  const std::vector<std::vector<std::string>>& shown = rows["W"];
  const std::vector<std::vector<std::string>>& texts = rows["T"];
  ASSERT_EQ(shown.size(), 10u);
  ASSERT_EQ(texts.size(), 2u);

  RunResult r = RunBuilt("Layscan", dir, "-no-pp -lang=mf " + Quote(src));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The text over the binary numbers of the other record type holds NUL
  // bytes and bytes above 127, which the run reports too.
  ExpectConverted(dir, "wide-file.fdd", "",
                  LeftEmpty(4, "  N_CB: 2 values, records 9, 10\n  N_F1: 1 value, record 8\n"
                               "  N_F2: 1 value, record 8\n") +
                      NulStandIns(8, "  T_TEXT: 8 values, records 1, 2, 3, 4, 5, ...\n") +
                      BeyondAscii(8, "  T_TEXT: 8 values, records 1, 2, 3, 4, 5, ...\n"));

  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/wide-file.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.fields, (std::vector<std::string>{"N_KIND C 1 0", "N_C5 N 5 0", "N_S5 N 6 0", "N_CX N 5 0",
                                                  "N_CB N 4 0", "N_V5 F 13 2", "N_BIG N 20 0", "N_F1 C 15 0",
                                                  "N_F2 C 24 0", "T_KIND C 1 0", "T_TEXT C 32 0"}));
    ASSERT_EQ(t.records.size(), shown.size());
    size_t text = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1));
      const std::vector<std::string>& v = shown[i];
      const std::vector<std::string>& got = t.records[i];
      ASSERT_GE(v.size(), 16u);
      ASSERT_EQ(got.size(), 11u);
      const bool isText = v[1] == "T";
      EXPECT_EQ(got[0], v[1]);
      for (size_t k : {1, 2, 3, 5, 6}) EXPECT_EQ(got[k], Canonical(v[k + 1])) << "field " << k;
      if (isText) {
        // Two characters of text read as a big-endian COMP 9(4): no value
        // of four digits.
        const std::string& tx = texts[text++][1];
        const int value = static_cast<unsigned char>(tx[6]) << 8 | static_cast<unsigned char>(tx[7]);
        ASSERT_GT(value, 9999);
        EXPECT_EQ(got[4], "");
        EXPECT_EQ(got[10], RightTrim(tx));
      } else {
        EXPECT_EQ(got[4], Canonical(v[5]));
      }
      if (v[8] == "NaN") {
        EXPECT_EQ(got[7], "");
        EXPECT_EQ(got[8], "");
        continue;
      }
      // COMP-1: the very float stored, which is what the program shows.
      const float single = std::strtof(got[7].c_str(), nullptr);
      uint32_t singleBits;
      std::memcpy(&singleBits, &single, 4);
      EXPECT_EQ(singleBits, Pieces(v, 10, 2)) << got[7];
      EXPECT_EQ(single, std::strtof(v[8].c_str(), nullptr)) << got[7] << " vs " << v[8];
      // COMP-2: all 17 digits of the stored double; the program shows 16.
      const double real = std::strtod(got[8].c_str(), nullptr);
      uint64_t realBits;
      std::memcpy(&realBits, &real, 8);
      EXPECT_EQ(realBits, Pieces(v, 12, 4)) << got[8];
      const double displayed = std::strtod(v[9].c_str(), nullptr);
      EXPECT_LE(std::fabs(real - displayed), std::fabs(displayed) * 1e-15) << got[8] << " vs " << v[9];
    }
  }
}

// Native binary columns hold the largest number of their bytes, with the
// field's sign, decimals and P scaling; a COMP number beyond its PICTURE,
// in a number or a fixed-point column, is left empty and reported.
TEST(TabulexValues, NativeBinaryExtremes) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_binary");
  const std::string ff8(8, '\xFF');
  Described(dir,
            {Bytes({0x80}) + ff8.substr(0, 4) + ff8 + std::string(7, '\0') + Bytes({0x80, 0xFF}) +
                 ff8.substr(0, 3) + Bytes({0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
             Bytes({0x05, 7, 0, 0, 0}) + std::string(8, '\0') + ff8 +
                 Bytes({0x09, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x04, 0xD2, 0x00, 0x7B})},
            32,
            {"B1 N 5 T @ @ 0 0 1 S9(2)", "U4 N 5 @ @ @ 1 0 4 9(9)", "U8 N 5 @ @ @ 5 0 8 9(18)",
             "S8 N 5 T @ @ 13 0 8 S9(18)", "X1 N X @ @ @ 21 0 1 9(2)", "X3 N X @ @ @ 22 0 3 9(6)",
             "SV N 5 T @ @ 25 0 2 SV9(4)", "UP N 5 @ @ @ 27 0 1 9(2)PP", "CB N C @ @ @ 28 0 2 9(4)",
             "CF N C @ @ @ 30 0 2 99V9"});
  ExpectConverted(dir, "t.fdd", "", LeftEmpty(2, "  CB: 1 value, record 1\n  CF: 1 value, record 1\n"));
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.fields, (std::vector<std::string>{"B1 N 4 0", "U4 N 10 0", "U8 N 20 0", "S8 N 20 0",
                                                  "X1 N 3 0", "X3 N 8 0", "SV F 8 4", "UP N 7 0", "CB N 4 0",
                                                  "CF F 5 1"}));
    EXPECT_EQ(t.records,
              (std::vector<std::vector<std::string>>{
                  {"-128", "4294967295", "18446744073709551615", "-9223372036854775808", "255", "16777215",
                   "-3.2768", "25500", "", ""},
                  {"5", "7", "0", "-1", "9", "258", "0.0001", "100", "1234", "12.3"}}));
  }
}

// Mended: a field that no record reaches (its offset beyond
// MAXRECORDLENGTH, as a hand-edited descriptor may have) was an empty
// column, exit code 0, without a word. The descriptor is refused when it
// is read, naming the line, before any table is announced.
TEST(TabulexValues, FieldNoRecordReachesIsRefused) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  const std::string dir = ScratchDir("values_unreached");
  Described(dir, {"12345678901234567890abcd"}, 24, {"A N D @ @ @ 0 0 2 99", "B N D @ @ @ 30 0 4 9(4)"});
  RunResult r = RunBuilt("Tabulex", dir, "t.fdd");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "*Reading* t.fdd\nError while parsing file 't.rdd' at 4:22\n"
                   "Data field definition: the field ends at byte 34, beyond MAXRECORDLENGTH 24: no record "
                   "holds it.\n\n");
  EXPECT_FALSE(FileExists(dir + "/t.dbf"));
}

// A date whose digits cannot be read, or that is no calendar date, is left
// empty and reported; a date of zeros or blanks is an empty date, and so is
// a date and time of them (mended: "--/--/2000 00:00:00" and
// "--/--/---- 00:00:00" for zeros).
TEST(TabulexValues, UndecodableDatesAreReported) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_dates");
  Described(dir,
            {"991231991231235959" "20240229" "20240229123456", "99X23199X231235959" "2024OZ29" "19991231235959",
             "000000000000000000" "00000000" "00000000000000", "991331991231000000" "        " "              ",
             "000000            " "        " "00000000000000"},
            40,
            {"DAY N D @ @ @ 0 0 6 9(6) YYMMDD", "STAMP N D @ @ @ 6 0 12 9(12) YYMMDDHHNNSS",
             "TDAY X @ @ @ @ 18 0 8 X(8) YYYYMMDD", "TSTAMP X @ @ @ @ 26 0 14 X(14) YYYYMMDDHHNNSS"});
  ExpectConverted(dir, "t.fdd", "",
                  LeftEmpty(4, "  DAY: 2 values, records 2, 4\n  STAMP: 1 value, record 2\n"
                               "  TDAY: 1 value, record 2\n"));
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{
                           {"1999-12-31", "12/31/1999 23:59:59", "2024-02-29", "02/29/2024 12:34:56"},
                           {"", "", "", "12/31/1999 23:59:59"},
                           {"", "", "", ""},
                           {"", "12/31/1999 00:00:00", "", ""},
                           {"", "", "", ""}}));
}

// A text date holds a digit where its picture puts a letter (or a blank
// before the digits of its part), a separator where it puts one (any of
// / : . , - or a blank) and blanks after it; else it is no date, left empty
// and reported. Zeros and blanks are an empty date. Mended: the characters
// were read wherever they stood (2006-01-10 read with DD.MM.YYYY gave the
// year 110, unreported); a blank after a digit of a part read as 0 ("1 " as
// the 10th, "06  " as the year 600).
TEST(TabulexValues, TextDatesAreReadWhereTheirPictureSays) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_text_dates");
  Described(dir,
            {"10.01.2006  ", "2006-01-10  ", "10/01/2006  ", " 1.02.2006  ", "  10.01.2006", "10.01.2006 X",
             "1O.01.2006  ", "00.00.0000  ", "            ", "1 .01.2006  ", "10.01.06    "},
            12, {"DMY X @ @ @ @ 0 0 12 X(12) DD.MM.YYYY"});
  ExpectConverted(dir, "t.fdd", "", LeftEmpty(6, "  DMY: 6 values, records 2, 5, 6, 7, 10, ...\n"));
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{"2006-01-10"},
                                                                {""},
                                                                {"2006-01-10"},
                                                                {"2006-02-01"},
                                                                {""},
                                                                {""},
                                                                {""},
                                                                {""},
                                                                {""},
                                                                {""},
                                                                {""}}));
  }
}

// A descriptor edited by hand that cannot be right is refused when it is
// read, naming the line (the cases in CoreRdd), before any table is
// announced: nothing is written. Mended: 9(6) in 5 bytes read 100001 as
// 10000, and 9(4) of usage DM in 6 bytes read 120 for 1 (the next field's
// bytes as digits), exit code 0; the refusal came after "*Writing* t.dbf".
TEST(TabulexValues, DescriptorsThatCannotBeRightAreRefused) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  const std::string dir = ScratchDir("values_wrong_length");
  struct Case {
    const char* field;
    const char* place;
    const char* message;
  } cases[] = {
      {"N N D @ @ @ 0 0 5 9(6)", "3:26",
       "Data field definition: length 5 is too short: PICTURE '9(6)' of usage D takes at least 6 bytes.\n"},
      {"N N DM @ @ @ 0 0 6 9(4)", "3:27",
       "Data field definition: length 6 is too long: PICTURE '9(4)' of usage DM takes 4 bytes.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Described(dir, {"000120", "000220"}, 6, {c.field});
    RunResult r = RunBuilt("Tabulex", dir, "t.fdd");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, std::string("*Reading* t.fdd\nError while parsing file 't.rdd' at ") + c.place + "\n" +
                         c.message + "\n");
    EXPECT_FALSE(FileExists(dir + "/t.dbf"));
  }
}

// What a descriptor holds that has no effect is said before the conversion:
// a second DATAFILE line (the first names the data file) and a setting
// after the last DATA line (a setting holds for the DATA lines after it).
// Mended: both were passed over without a word.
TEST(TabulexValues, DescriptorLinesWithoutEffectAreSaid) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_no_effect");
  Described(dir, {"OLD1", "OLD2"}, 4, {"T X @ @ @ @ 0 0 4 X(4)"});
  ASSERT_TRUE(WriteFile(dir + "/new.dat", "NEW1"));
  ASSERT_TRUE(WriteFile(dir + "/t.fdd", "FILEFORMAT SEQ\nDATAFILE \"t.dat\"\nRDDFILE \"t.rdd\"\nDATAFILE \"new.dat\"\n"));
  ASSERT_TRUE(WriteFile(dir + "/t.rdd", ReadFile(dir + "/t.rdd") + "ALPHABET EBCDIC\nDECIMALPOINT PERIOD\n"));
  ExpectConverted(dir, "t.fdd", "",
                  "Warning: 't.fdd' line 4: DATAFILE \"new.dat\" is ignored: the data file is \"t.dat\", of the "
                  "DATAFILE line before (line 2).\n"
                  "Warning: 't.rdd' line 4: ALPHABET EBCDIC is ignored: a setting holds for the DATA lines after it, "
                  "and no DATA line follows.\n");
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{"OLD1"}, {"OLD2"}}));
}

// An FDD that holds its record descriptor (as Layscan writes it) shares
// with it the text after the last comment block: a setting there gets the
// warning one at the end of an RDD file gets. Mended: ALPHABET EBCDIC after
// the FDD's last .ENDCOMMENT was refused as an unknown keyword of the FDD.
// Where only the FDD reads it (in its own block, or in an FDD whose record
// descriptor is a file of its own) it is still no word of an FDD.
TEST(TabulexValues, SettingAfterAnInlineLayoutIsSaid) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_inline_setting");
  Described(dir, {"OLD1", "OLD2"}, 4, {"T X @ @ @ @ 0 0 4 X(4)"});
  const std::string fddPart = ".RDDcomment\nRDDFILE \"<INCLUDE>\"\nDATAFILE \"t.dat\"\nFILEFORMAT SEQ\n";
  const std::string rddPart = ".ENDcomment\n.FDDcomment\nRECORD R\nDATA 1 05 T X @ @ @ @ 0 0 4 X(4)\n"
                              "MAXRECORDLENGTH 4\n.ENDcomment\n";
  ASSERT_TRUE(WriteFile(dir + "/i.fdd", fddPart + rddPart + "ALPHABET EBCDIC\n"));
  ExpectConverted(dir, "i.fdd", "",
                  "Warning: 'i.fdd' line 11: ALPHABET EBCDIC is ignored: a setting holds for the DATA lines after it, "
                  "and no DATA line follows.\n");
  OracleTable t = ReadWithPython("dbfread", dir + "/i.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{"OLD1"}, {"OLD2"}}));

  ASSERT_TRUE(WriteFile(dir + "/own.fdd", fddPart + "ALPHABET EBCDIC\n" + rddPart));
  ASSERT_TRUE(WriteFile(dir + "/apart.fdd", "FILEFORMAT SEQ\nDATAFILE \"t.dat\"\nRDDFILE \"t.rdd\"\nALPHABET EBCDIC\n"));
  for (const char* fdd : {"own.fdd", "apart.fdd"}) {
    SCOPED_TRACE(fdd);
    RunResult r = RunBuilt("Tabulex", dir, fdd);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, std::string("*Reading* ") + fdd + "\nError while parsing file '" + fdd + "' at " +
                         (fdd[0] == 'o' ? "5" : "4") + ":1\nUnknown keyword: 'ALPHABET'\n");
  }
}

// Values left empty whose bytes show the cause get a line that says it.
// Mended: EBCDIC digits (F0 to F9, the sign in the zone C or D of the last
// digit) read without ALPHABET EBCDIC, and EBCDIC sign letters in the zone
// form ('}' for -0), were blamed on "the descriptor or the data" alone.
// The reading itself is unchanged: 'P' (-7 as a sign letter) still reads
// as -0, and the line says so.
TEST(TabulexValues, EmptyValuesSayWhatTheirBytesShow) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_hints");
  const std::vector<std::string> fields = {"AMT N D @ @ @ 0 0 4 9(4)", "BAL N D T @ @ 4 0 5 S9(3)V99"};
  // 12 and -123.40, 34 and 0.11 in EBCDIC.
  Described(dir, {Bytes({0xF0, 0xF0, 0xF1, 0xF2, 0xF1, 0xF2, 0xF3, 0xF4, 0xD0}),
                  Bytes({0xF0, 0xF0, 0xF3, 0xF4, 0xF0, 0xF0, 0xF0, 0xF1, 0xC1})},
            9, fields);
  ExpectConverted(dir, "t.fdd", "",
                  LeftEmpty(4, "  AMT: 2 values, records 1, 2\n  BAL: 2 values, records 1, 2\n") +
                      "4 of them hold EBCDIC digits (bytes F0 to F9, the sign in the zone of a digit): the data file "
                      "is in EBCDIC (its text shows other letters too), which its record descriptor says with the "
                      "line ALPHABET EBCDIC before its DATA lines.\n");

  // An ASCII unload that kept the sign letters: -123.40, -0.17, +0.11.
  Described(dir, {"00121234}", "00340001P", "99990001A"}, 9, fields);
  ExpectConverted(dir, "t.fdd", "",
                  LeftEmpty(1, "  BAL: 1 value, record 1\n") +
                      "1 of them holds an EBCDIC sign letter ({, } or J to O) in the digit that carries the sign, "
                      "which the descriptor's zone form (sign T or L) cannot read:\n  BAL: 1 value, record 1\n"
                      "A file that keeps the sign letters of EBCDIC data is described with Layscan -num-sign-ebcdic "
                      "(signs TE and LE). In these columns the zone form read a sign digit P, Q or R as -0, -1 or -2, "
                      "where the sign letter means -7, -8 or -9: their negative values may be wrong too.\n"
                      "\n1 value was read from a sign digit P, Q or R, which the descriptor's zone form (sign T or L) "
                      "reads as -0, -1 or -2; as an EBCDIC sign letter it means -7, -8 or -9:\n  BAL: 1 value, "
                      "record 2\nA file that keeps the sign letters of EBCDIC data is described with Layscan "
                      "-num-sign-ebcdic (signs TE and LE).\n");
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{"12", ""}, {"34", "-0.10"}, {"9999", "0.11"}}));
}

// A file whose signed numbers keep EBCDIC sign letters (GnuCOBOL writes them
// so with -fsign=EBCDIC), described in the zone form: P, Q and R read as -0,
// -1 and -2, and the end report names -num-sign-ebcdic even when no value
// was left empty; so described, the file reads right. Mended: -1.09 read
// -1.02 with no word, the hint came only beside a value left empty.
TEST(TabulexValues, SignDigitsPToRNameTheEbcdicSigns) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_sign_letters");
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/converter/ebcdicsigns.cbl";
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -fsign=EBCDIC -o signs " + Quote(src) +
                           " 2>&1 && ./signs 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  ASSERT_EQ(ReadFile(dir + "/signs.dat"), "00010010R00020000Q00030025P00040042A");
  const struct {
    const char* options;
    std::string report;
    std::vector<std::string> balances;
  } cases[] = {
      {"",
       "\n3 values were read from a sign digit P, Q or R, which the descriptor's zone form (sign T or L) reads as "
       "-0, -1 or -2; as an EBCDIC sign letter it means -7, -8 or -9:\n  BAL: 3 values, records 1, 2, 3\n"
       "A file that keeps the sign letters of EBCDIC data is described with Layscan -num-sign-ebcdic (signs TE and "
       "LE).\n",
       {"-1.02", "-0.01", "-2.50", "4.21"}},
      {"-num-sign-ebcdic ", "", {"-1.09", "-0.08", "-2.57", "4.21"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.options);
    RunResult l = RunBuilt("Layscan", dir, std::string("-no-pp ") + k.options + Quote(src));
    ASSERT_EQ(l.exit_code, 0) << l.out;
    ExpectConverted(dir, "amounts.fdd", "", k.report);
    OracleTable t = ReadWithPython("dbfread", dir + "/amounts.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(t.records[i][1], k.balances[i]) << "record " << i + 1;
  }
}

// Mended: a date that is no calendar date (a 31st of April, a 29th of
// February of a common year: 1900 and 2100 are none, 2000 is one) was
// written into its date column, exit code 0, and dbfread could not read the
// table ("invalid date"); a time of hour 24, minute or second 60 was
// written as text. Each is left empty and reported; real dates and times
// are kept.
TEST(TabulexValues, ImpossibleDatesAndTimesAreReported) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_calendar");
  Described(dir,
            {"20230231" "230231" "310423" "240000", "19000229" "230229" "290223" "126000",
             "20240229" "000229" "290224" "235959", "20000229" "240430" "300423" "000000",
             "20230431" "230631" "310923" "000060", "21000229" "231131" "311223" "235960",
             "00000000" "000000" "000000" "000000"},
            26,
            {"YMD N D @ @ @ 0 0 8 9(8) YYYYMMDD", "SMD N D @ @ @ 8 0 6 9(6) YYMMDD",
             "DMY N D @ @ @ 14 0 6 9(6) DDMMYY", "TIM N D @ @ @ 20 0 6 9(6) HHNNSS"});
  ExpectConverted(dir, "t.fdd", "",
                  LeftEmpty(15, "  YMD: 4 values, records 1, 2, 5, 6\n  SMD: 4 values, records 1, 2, 5, 6\n"
                                "  DMY: 3 values, records 1, 2, 5\n  TIM: 4 values, records 1, 2, 5, 6\n"));
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{
                             {"", "", "", ""},
                             {"", "", "", ""},
                             {"2024-02-29", "2000-02-29", "2024-02-29", "23:59:59"},
                             {"2000-02-29", "2024-04-30", "2023-04-30", "00:00:00"},
                             {"", "", "", ""},
                             {"", "", "2023-12-31", ""},
                             {"", "", "", "00:00:00"}}));
  }
}

// Text cells hold the stand-in for NUL bytes and the upper half of the
// EBCDIC translation: the table is marked with their code page, so that
// the readers decode them with their default settings, in the table and in
// its memo file.
TEST(TabulexValues, TextOpensInItsCodePage) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::string dir = ScratchDir("values_codepage");
  // "café", a NUL byte and a blank in EBCDIC; then "Ñ" and "Ä".
  const std::string ebcdic = Bytes({0x83, 0x81, 0x86, 0x51, 0x00, 0x40, 0x69, 0x63});
  Described(dir, {ebcdic + ebcdic}, 16, {"NAME X @ @ @ @ 0 0 8 X(8)", "NOTE X @ @ @ @ 8 0 8 X(8)"},
            "ALPHABET EBCDIC\n");
  ExpectConverted(dir, "t.fdd", " -memos=NOTE",
                  NulStandIns(2, "  NAME: 1 value, record 1\n  NOTE: 1 value, record 1\n"));
  EXPECT_EQ(static_cast<unsigned char>(ReadFile(dir + "/t.dbf").at(29)), 0x01);  // code page 437
  const std::string text = "caf\xC3\xA9\xE2\x96\x91 \xC3\x91\xC3\x84";
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    OracleTable t = ReadWithPython(reader, dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    EXPECT_EQ(t.records, (std::vector<std::vector<std::string>>{{text, text}}));
  }
}

// dBASE IV itself opens tables of at most 255 fields; a table of more is
// written whole, with a warning.
TEST(TabulexValues, MoreThan255FieldsWarn) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  for (int count : {255, 256}) {
    SCOPED_TRACE(count);
    const std::string dir = ScratchDir("values_fields_" + std::to_string(count));
    DescribedOneByteFields(dir, count, 2);
    const char* warning = "Warning: the table has 256 fields; dBASE IV opens tables of at most 255 fields.\n";
    ExpectConverted(dir, "t.fdd", "", count > 255 ? warning : "");
    OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.fields.size(), static_cast<size_t>(count));
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(t.records[1].back(), std::string(1, static_cast<char>('A' + (count - 1) % 26)));
  }
}

// A dBASE header holds at most 2046 field descriptions: a record of more
// fields is refused before a table is written. Mended: the message named
// no limit and no way out (a real record of 4,909 fields met it).
TEST(TabulexValues, MoreThan2046FieldsAreRefused) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  for (int count : {2046, 2047}) {
    SCOPED_TRACE(count);
    const std::string dir = ScratchDir("values_fields_" + std::to_string(count));
    DescribedOneByteFields(dir, count, 1);
    if (count == 2046) {
      ExpectConverted(dir, "t.fdd", "",
                      "Warning: the table has 2046 fields; dBASE IV opens tables of at most 255 fields.\n");
      OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
      ASSERT_TRUE(t.ok) << t.raw;
      EXPECT_EQ(t.fields.size(), 2046u);
      continue;
    }
    RunResult r = RunBuilt("Tabulex", dir, "t.fdd");
    EXPECT_NE(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("Error: too many fields for one table: it holds at most 2046, the record has 2047. Describe "
                         "fewer: Layscan -no-expand-tables (no field for each table element) or -for-data-items (a "
                         "part of the record), or remove DATA lines from the descriptor."),
              std::string::npos)
        << r.out;
  }
}

// A table's record holds at most 65,534 bytes: a record of more is refused
// before a table is written. Mended: the message named no way out. It names
// them; one is to write long texts as memos, which here fits the record.
TEST(TabulexValues, RecordOver65534BytesIsRefused) {
  if (!HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  // 258 texts of 254 characters and one of 1 or 2: the deletion flag and
  // 65,533 or 65,534 bytes.
  for (int last : {1, 2}) {
    SCOPED_TRACE(last);
    const std::string dir = ScratchDir("values_record_" + std::to_string(last));
    std::vector<std::string> fields;
    for (int i = 0; i < 258; ++i)
      fields.push_back("T" + std::to_string(i) + " X @ @ @ @ " + std::to_string(254 * i) + " 0 254 X(254)");
    fields.push_back("LAST X @ @ @ @ 65532 0 " + std::to_string(last) + " X(" + std::to_string(last) + ")");
    const std::string record = std::string(65532, 'a') + std::string(static_cast<size_t>(last), 'z');
    Described(dir, {record}, 65532 + last, fields);
    const char* warning = "Warning: the table has 259 fields; dBASE IV opens tables of at most 255 fields.\n";
    if (last == 1) {
      ExpectConverted(dir, "t.fdd", "", warning);
      OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
      ASSERT_TRUE(t.ok) << t.raw;
      ASSERT_EQ(t.records.size(), 1u);
      EXPECT_EQ(t.records[0].back(), "z");
      continue;
    }
    RunResult r = RunBuilt("Tabulex", dir, "t.fdd");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_EQ(r.out,
              RunHead(dir, "t.fdd", "t.dbf") +
                  "Error: the table's record would be 65535 bytes long; a table's record holds at most 65534. "
              "Describe fewer fields: Layscan -no-expand-tables (no field for each table element) or "
              "-for-data-items (a part of the record), or remove DATA lines from the descriptor; or write long "
              "text fields as memos (Tabulex -memos), which take 10 bytes of the record each.\n");
    EXPECT_FALSE(FileExists(dir + "/t.dbf"));
    ExpectConverted(dir, "t.fdd", " -memos=T0", warning);
    OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
    ASSERT_TRUE(t.ok) << t.raw;
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0][0], std::string(254, 'a'));
    EXPECT_EQ(t.fields[0], "T0 M 10 0");
    EXPECT_EQ(t.records[0].back(), "zz");
  }
}

// Numeric-edited fields of many PICTUREs as GnuCOBOL writes them, every
// value read back: zero suppression, check protection, floating signs and
// currency signs, the insertion characters B, 0, / and the grouping
// character, CR, DB, BLANK WHEN ZERO, under either decimal point.
// Mended: zero in a protected PICTURE with a sign or currency symbol
// (***CR, **,***DB, *.**-, $***.**, written all asterisks, sign and
// currency positions too) was left empty and reported; and a digit where
// the PICTURE puts an insertion character or the point (12345 in 99/99,
// 1234 in 9.99, 123456 in ZZ9.99) was passed over and the rest read as the
// number: it is no value of the field, left empty and reported.
TEST(TabulexValues, GnuCobolEditedPictures) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const auto edited = EditedValue;
  {
    SCOPED_TRACE("editpics");
    const std::vector<Column> columns = Columns({
        "P_CR N 5 0", "P_DB N 8 0", "P_MS F 6 2", "P_SP F 8 2", "P_SD F 9 2", "P_ST F 9 2", "P_MC F 12 2",
        "P_FD F 9 2", "P_FP N 7 0", "P_FM F 10 2", "P_BZ F 9 2", "P_DZ F 6 2", "P_PZ F 7 2", "P_ZM F 7 2",
        "P_IS N 9 0", "P_IF N 9 0", "P_IZ N 9 0", "P_FC N 6 0", "P_FB N 6 0", "P_L0 N 4 0", "P_LM F 11 2",
        "P_BW F 5 2", "P_MP F 7 2", "B_SL N 5 0", "B_PT F 4 2", "B_Z6 F 6 2", "B_G N 5 0"});
    ExpectRoad("editpics", "P", "", "pics-file.fdd", columns, edited);
  }
  {
    SCOPED_TRACE("editpicsc");
    const std::vector<Column> columns = Columns({
        "C_G F 9 2", "C_FD F 9 2", "C_ST F 11 2", "C_PZ F 8 2", "C_I N 6 0", "C_BZ F 9 2", "C_FB F 8 1",
        "C_SL F 7 1", "C_BG N 5 0"});
    ExpectRoad("editpicsc", "C", "", "picsc-file.fdd", columns, edited);
  }
}

// Floating sign and currency strings, alone and after a B, 0 or /
// insertion, holding values that fill every digit place and values with
// more digits, as GnuCOBOL writes them. Mended: the leftmost symbol of a
// floating string, which holds only the sign or the currency sign, was
// read as a digit where one stood there: GnuCOBOL writes " 9876" into
// B+++9 for -9876.5, and the table said 9876. Such bytes are no value a
// MOVE writes: left empty and reported.
TEST(TabulexValues, GnuCobolFloatingStrings) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::vector<Column> columns = Columns({"F_P4 N 5 0", "F_M6 F 8 2", "F_C6 F 6 2", "F_BP N 6 0", "F_PG F 11 2",
                                               "F_CG F 10 2", "F_ZP N 6 0", "F_SM N 6 0", "F_BC N 5 0"});
  ExpectRoad("editfloat", "F", "", "float-file.fdd", columns, EditedValue);
}

// Binary numbers at and beyond the digits of their PICTUREs, as GnuCOBOL
// writes them without truncation. Mended: a signed COMP or BINARY number
// beyond its PICTURE (S9(9) COMP holding 1,000,000,000 or 2,147,483,647,
// S9(18) COMP holding 9,223,372,036,854,775,807) was written, in a column
// one wider than the PICTURE (its sign counted twice), while an unsigned
// one was left empty: now any COMP or BINARY number with more digits than
// its PICTURE is left empty and reported, whatever its sign; native binary
// (COMP-5) keeps every number its bytes hold.
TEST(TabulexValues, GnuCobolBinaryBeyondPicture) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::vector<Column> columns = {{"B_S9 N 10 0", 9},     {"B_U9 N 9 0", 9},  {"B_S18 N 19 0", 18},
                                       {"B_U18 N 18 0", 18},   {"B_S4 N 5 0", 4},  {"B_SV F 10 2", 7, 2},
                                       {"B_N5 N 6 0", 0}};
  ExpectRoad("binpics", "B", "-fnotrunc -fbinary-size=1--8", "bin-file.fdd", columns,
             [&columns](size_t k, const std::string& v) {
               // The program shows a binary number's digits without its point.
               std::string digits = v.substr(v.find_first_not_of("+-0") == std::string::npos
                                                 ? v.size()
                                                 : v.find_first_not_of("+-0"));
               if (columns[k].digits > 0 && static_cast<int>(digits.size()) > columns[k].digits) return std::string();
               std::string shown = v;
               if (columns[k].scale > 0) shown.insert(shown.size() - static_cast<size_t>(columns[k].scale), ".");
               return Canonical(shown);
             });
}

// Display numbers of every sign form written by GnuCOBOL come back exactly.
// Mended: another record type's text over them ("00-1" in 9(4), "+012" in
// S9(4), "7.74+" in SIGN TRAILING SEPARATE, "+1.234" in SIGN LEADING
// SEPARATE, and signs before, after or inside the digits where the form has
// none) was read as numbers; such values are left empty and reported. A
// record of blanks reads as zeros.
TEST(TabulexValues, GnuCobolSignFormsAndTextOverThem) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::vector<Column> columns =
      Columns({"S_U4 N 4 0", "S_T4 N 5 0", "S_L4 N 5 0", "S_TS F 7 3", "S_LS F 8 2"});
  ExpectRoad("signforms", "S", "", "sign-file.fdd", columns, [](size_t, const std::string& v) {
    if (Trim(v) == "X") return std::string();
    // GnuCOBOL shows a trailing separate sign after the digits.
    std::string shown = v;
    if (!shown.empty() && (shown.back() == '-' || shown.back() == '+')) {
      shown.insert(shown.begin(), shown.back());
      shown.pop_back();
    }
    return Canonical(shown);
  });
}

// Lines of a line-sequential file that GnuCOBOL ended inside numeric-edited
// and display fields (-----999, */9CR, +9,999, $$B$99999, $$$$$/$9, ----9,
// ZZ9.99CR, 9(4), a trailing separate sign): a reader fills the line with
// blanks, so a field wholly in them is 0, a cut field whose cut-off bytes
// were blanks keeps its value (ZZ9.99CR holding 5.00, its CR written as
// blanks and dropped), and any other cut field is left empty and reported.
// Mended: "-" followed by blanks in -----999 (cut after the sign of
// -3916285), "*" in */9CR, "-" in +9,999 and "  -" in ----9 were read as
// zeros: a 9 position that holds no digit makes no number.
TEST(TabulexValues, GnuCobolLinesCutInsideEditedFields) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::vector<Column> columns = Columns({"C_E1 N 9 0", "C_E2 N 5 0", "C_E3 N 7 0", "C_E4 N 9 0", "C_E5 N 8 0",
                                               "C_E6 N 6 0", "C_E7 F 8 2", "C_D1 N 4 0", "C_D2 N 5 0"});
  ExpectRoad("editcut", "C", "", "cut-file.fdd", columns, EditedValue);
}

// Numeric-edited and display numbers as GnuCOBOL writes them, and another
// record type's text over them, in a fixed-length file. Mended (each read
// as a number, exit code 0): "-       " in -----999 (0), "    +  1" in
// +++++999 (1), "     .  " in ZZZZ9.99 (0.00) and "  -   12" in -----999
// (-12), where the PICTURE's 9 positions hold blanks; a TAB before the
// digits ("\t123" in 9(4), "\t\t12" in S9(4)) or in place of them (four
// TABs in S9(4): 0); a trailing separate sign with no digit ("    -" in
// S9(4) SIGN TRAILING SEPARATE: 0). Fields of blanks (Z(4), BLANK WHEN
// ZERO) still read 0.
TEST(TabulexValues, GnuCobolTextWhereThePictureWantsDigits) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const std::vector<Column> columns = Columns({"O_MS N 9 0", "O_PS N 9 0", "O_ZP F 8 2", "O_U4 N 4 0", "O_T4 N 5 0",
                                               "O_TS N 6 0", "O_Z4 N 4 0", "O_BW F 6 2"});
  ExpectRoad("editover", "O", "", "over-file.fdd", columns, EditedValue);
}

// Numeric-edited fields with sign positions and a point, as GnuCOBOL
// writes them (every value of the listing reads back), and text over them
// that is no value of their PICTUREs, in a fixed-length file and in lines
// of a line-sequential file cut inside them. Mended (each read as a
// number, exit code 0): two signs ("-+12.34" in +++9.99, "+  -5.00" in
// ----9.99), a plus where a - symbol stands ("+   1234" and "    +123" in
// -----999, "+ 12.34" in -ZZZ.ZZ), a blank in a + position, which always
// holds the sign ("  5 " in ZZ9+, "    .05" in +ZZZ.ZZ, a line cut before
// the + of 9(4).99+), and a point with no digit in a PICTURE whose zero is
// all blanks ("    .  " in Z(4).ZZ, a line ending "    ." there).
TEST(TabulexValues, GnuCobolSignsAndPointsOnlyWhereWritten) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  {
    SCOPED_TRACE("editsigns");
    const std::vector<Column> columns = Columns({"G_FP F 8 2", "G_FM F 9 2", "G_MS N 9 0", "G_TP N 5 0",
                                                 "G_DP F 9 2", "G_ZZ F 7 2", "G_LP F 8 2", "G_LM F 8 2"});
    ExpectRoad("editsigns", "G", "", "sign-file.fdd", columns, EditedValue);
  }
  {
    SCOPED_TRACE("editsignl");
    const std::vector<Column> columns = Columns({"D_DP F 9 2", "D_ZZ F 7 2", "D_TP N 5 0", "D_FP F 8 2"});
    ExpectRoad("editsignl", "L", "", "line-file.fdd", columns, EditedValue);
  }
}
