// The straight routes of the conversion (values written from the record's
// bytes) against the general one (values decoded into the layout first):
// the same data file gives the same table either way, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "converter/dbf_output.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

struct Column {
  // A DATA line with %d for its offset and length.
  const char* line;
  std::vector<std::string> values;  // one per record, each of the field's length
  DbfRoute route;                   // the route the field takes
};

std::string Packed(const char* nibbles) {
  std::string out;
  for (size_t i = 0; nibbles[i] != 0 && nibbles[i + 1] != 0; i += 2) {
    auto nib = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    out += static_cast<char>(nib(nibbles[i]) << 4 | nib(nibbles[i + 1]));
  }
  return out;
}

std::string Raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {"NAME X @ @ @ @ %d 0 %d X(6)",
       {"Alpha ", std::string("A\0B   ", 6), "      ", "zzzzzz", "123456"},
       DbfRoute::Text},
      {"QTY N D @ @ @ %d 0 %d 9(8)",
       {"00001234", "    1234", "12 34   ", "        ", "0000000A"},
       DbfRoute::Number},
      {"AMOUNT N D T @ @ %d 0 %d S9(7)V99",
       {"00001234p", "000012345", "00001234@", "12345678y", "p00000000"},
       DbfRoute::Number},
      {"BIG N D @ @ @ %d 0 %d 9(18)",
       {"999999999999999999", "000000000000000001", "000000000000000000", "  99999999999999 9",
        "0000000000 0000000"},
       DbfRoute::Number},
      {"HUGE N D @ @ @ %d 0 %d 9(20)",
       {"00000000000000000001", "99999999999999999999", "09223372036854775807", "09223372036854775808",
        "                   1"},
       DbfRoute::Number},
      {"PRICE N COMP-3 T @ @ %d 0 %d S9(9)V99",
       {Packed("00000012345C"), Packed("00000012345D"), Packed("99999999999F"), Packed("0000001234AC"),
        Packed("000000000000")},
       DbfRoute::Number},
      {"CODE N COMP T @ @ %d 0 %d S9(9)",
       {Raw({0, 0, 0x30, 0x39}), Raw({0xFF, 0xFF, 0xCF, 0xC7}), Raw({0x80, 0, 0, 0}),
        Raw({0x7F, 0xFF, 0xFF, 0xFF}), Raw({0, 0, 0, 0})},
       DbfRoute::Number},
      {"UCODE N COMP-5 @ @ @ %d 0 %d 9(5)",
       {Raw({0xFF, 0xFF}), Raw({0x01, 0x00}), Raw({0, 0}), Raw({0x00, 0x80}), Raw({0x39, 0x30})},
       DbfRoute::Number},
      {"SCALED N D @ @ @ %d 0 %d 9(3)P(2)", {"001", "000", "  7", "99A", "099"}, DbfRoute::Number},
      {"DAY N D @ @ @ %d 0 %d 9(8) YYYYMMDD",
       {"20240229", "00000000", "20241301", "2024022X", "    0101"},
       DbfRoute::Date},
      {"PDAY N COMP-3 @ @ @ %d 0 %d 9(6) YYMMDD",
       {Packed("0991231F"), Packed("0000101F"), Packed("0000000F"), Packed("0991331F"), Packed("09912A1F")},
       DbfRoute::Date},
      {"STAMP N D @ @ @ %d 0 %d 9(12) YYMMDDHHNNSS",
       {"991231235959", "000000000000", "240229120000", "99123123595X", "            "},
       DbfRoute::Value},
      // Numeric-edited text is never read in place: its route falls back to
      // the decoded value for every record.
      {"EDITED NE D @ @ @ %d 0 %d ZZ9.99",
       {"  1.50", "123.45", "  0.00", " 12.3X", "      "},
       DbfRoute::Number},
  };
  return columns;
}

// The RDD of the columns and the data file of their values.
void WriteFiles(const std::string& dir) {
  const std::vector<Column>& columns = Columns();
  std::string rdd;
  int32_t offset = 0;
  for (const Column& c : columns) {
    int32_t length = static_cast<int32_t>(c.values[0].size());
    char line[200];
    std::snprintf(line, sizeof line, c.line, offset, length);
    rdd += std::string("DATA 5 2 ") + line + "\n";
    offset += length;
  }
  rdd = "RECORD T\nRECORDLENGTH " + std::to_string(offset) + "\nMAXRECORDLENGTH " + std::to_string(offset) +
        "\n" + rdd;
  std::string data;
  for (size_t r = 0; r < columns[0].values.size(); ++r) {
    for (const Column& c : columns) {
      ASSERT_EQ(c.values[r].size(), c.values[0].size()) << c.line << " record " << r;
      data += c.values[r];
    }
  }
  ASSERT_TRUE(WriteFile(dir + "/t.rdd", rdd));
  ASSERT_TRUE(WriteFile(dir + "/t.dat", data));
  ASSERT_TRUE(WriteFile(dir + "/t.fdd",
                        "FILEFORMAT SEQ\nDATAFILE \"t.dat\"\nORGANIZATION SEQUENTIAL\nRDDFILE \"t.rdd\"\n"));
}

// Converts the file with each field on its own route, or every field on the
// general one; returns the table's bytes after its date of last update.
std::string ConvertTable(const std::string& dir, const std::string& name, bool general,
                         std::vector<DbfRoute>* routes, std::string* report) {
  auto fd = std::make_unique<DrFileDescr>();
  VString err;
  fd->FddName = VString((dir + "/t.fdd").c_str());
  EXPECT_EQ(fd->LoadFdd(err, 0), DR_OK) << err.CStr();
  EXPECT_EQ(fd->Layout.LoadRdd(err, 10, 1, 2), DR_OK) << err.CStr();
  if (fd->reader == nullptr) return "";
  EXPECT_EQ(fd->reader->Open(err), DR_OK) << err.CStr();
  fd->AdoptChildReader();
  std::vector<int32_t> memoFlags(static_cast<size_t>(fd->Layout.Fields.Count), 0);
  DbfOutput out;
  out.Fd = fd.get();
  EXPECT_EQ(DbfCreateTable(VString((dir + "/" + name).c_str()), out, memoFlags.data(), err), DR_OK)
      << err.CStr();
  if (out.Table == nullptr) return "";
  for (DbfColumnPlan& plan : out.Plans) {
    if (routes != nullptr) routes->push_back(plan.Route);
    if (general) plan.Route = DbfRoute::Value;
  }
  DrStatus st;
  while ((st = DbfAppendRecord(out, memoFlags.data(), err)) == DR_OK) {
  }
  EXPECT_EQ(st, DR_END_OF_FILE) << err.CStr();
  *report = DbfNotAvailableReport(out).CStr();
  EXPECT_EQ(out.Engine.CloseAll(), kDbfOk);
  out.Table = nullptr;
  fd->reader->Close(err);
  std::string bytes = ReadFile(dir + "/" + name);
  return bytes.size() > 4 ? bytes.substr(4) : "";
}

}  // namespace

TEST(TabulexRoutes, StraightRoutesWriteWhatTheDecodedValuesWould) {
  std::string dir = ScratchDir("routes");
  WriteFiles(dir);
  std::vector<DbfRoute> routes;
  std::string straightReport, generalReport;
  std::string straight = ConvertTable(dir, "straight.dbf", false, &routes, &straightReport);
  std::string general = ConvertTable(dir, "general.dbf", true, nullptr, &generalReport);
  ASSERT_FALSE(straight.empty());
  EXPECT_EQ(straight, general);
  EXPECT_EQ(straightReport, generalReport);
  // Unreadable numbers are reported, whichever route found them.
  EXPECT_NE(straightReport.find("QTY: 2 values, records 3, 5"), std::string::npos) << straightReport;

  const std::vector<Column>& columns = Columns();
  ASSERT_EQ(routes.size(), columns.size());
  for (size_t i = 0; i < columns.size(); ++i)
    EXPECT_EQ(static_cast<int>(routes[i]), static_cast<int>(columns[i].route)) << columns[i].line;
}

// Fields that no straight route reads keep to the decoded value: EBCDIC
// data, memo columns, texts wider than a character column.
TEST(TabulexRoutes, GeneralRouteForOtherFields) {
  DrFieldDescr ebcdic(DR_KIND_INT);
  ebcdic.Usage = 2;
  ebcdic.Alphabet = 2;
  EXPECT_EQ(DbfFieldRoute(ebcdic, 'N', 8), DbfRoute::Value);
  DrFieldDescr text(DR_KIND_STRING);
  text.Usage = 1;
  EXPECT_EQ(DbfFieldRoute(text, 'C', 254), DbfRoute::Text);
  EXPECT_EQ(DbfFieldRoute(text, 'M', 10), DbfRoute::Value);
  EXPECT_EQ(DbfFieldRoute(text, 'C', 255), DbfRoute::Value);
  text.Usage = 0;  // shown as hexadecimal digits
  EXPECT_EQ(DbfFieldRoute(text, 'C', 20), DbfRoute::Value);
  DrFieldDescr real(DR_KIND_FLOAT);
  real.Usage = 2;
  EXPECT_EQ(DbfFieldRoute(real, 'C', 20), DbfRoute::Value);
}
