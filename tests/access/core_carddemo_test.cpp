// Real bytes: the EBCDIC account file of the carddemo corpus, decoded through
// the record descriptor Layscan writes for its copybook, against its ASCII
// twin.
#include <sys/stat.h>

#include <sstream>

#include "core_helpers.h"

using coretest::LayscanData;
using coretest::TempDir;

namespace {

// One elementary item of the copybook. Offset and length count bytes from 0 and serve both files,
// since a zoned digit or a text character takes one byte in the EBCDIC record and one character in
// the ASCII line.
struct Column {
  const char* name;
  const char* cat;
  const char* sign;
  int offset;
  int length;
  const char* pic;
};

// CVACT01Y.cpy: ACCOUNT-RECORD, 300 bytes.
const Column kAccount[] = {
    {"ACCT-ID", "N ", "@ ", 0, 11, "9(11)"},
    {"ACCT-ACTIVE-STATUS", "AN", "@ ", 11, 1, "X"},
    {"ACCT-CURR-BAL", "N ", "T ", 12, 12, "S9(10)V99"},
    {"ACCT-CREDIT-LIMIT", "N ", "T ", 24, 12, "S9(10)V99"},
    {"ACCT-CASH-CREDIT-LIMIT", "N ", "T ", 36, 12, "S9(10)V99"},
    {"ACCT-OPEN-DATE", "AN", "@ ", 48, 10, "X(10)"},
    {"ACCT-EXPIRAION-DATE", "AN", "@ ", 58, 10, "X(10)"},
    {"ACCT-REISSUE-DATE", "AN", "@ ", 68, 10, "X(10)"},
    {"ACCT-CURR-CYC-CREDIT", "N ", "T ", 78, 12, "S9(10)V99"},
    {"ACCT-CURR-CYC-DEBIT", "N ", "T ", 90, 12, "S9(10)V99"},
    {"ACCT-ADDR-ZIP", "AN", "@ ", 102, 10, "X(10)"},
    {"ACCT-GROUP-ID", "AN", "@ ", 112, 10, "X(10)"},
    {"@", "AN", "@ ", 122, 178, "X(178)"},
};

// The twin's zoned number: the last character carries the sign as a letter.
int64_t TwinNumber(const std::string& t) {
  // Gives the digits as a whole number with the implied point left out, the same form as a fixed
  // value's mantissa: "00000001940{" gives 19400, which is 194.00 at scale 2.
  int64_t v = 0;
  int sign = 1;
  for (char c : t) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c == '{' || (c >= 'A' && c <= 'I')) {
      digit = c == '{' ? 0 : c - 'A' + 1;
    } else if (c == '}' || (c >= 'J' && c <= 'R')) {
      // '}' is a negative 0 and J to R are negative 1 to 9, so a final L adds the digit 3 and
      // turns the number negative.
      digit = c == '}' ? 0 : c - 'J' + 1;
      sign = -1;
    } else {
      // A fatal assertion returns without a value and cannot stand in a function that returns a
      // number, so the failure is recorded and 0 goes back.
      ADD_FAILURE() << "unexpected character in " << t;
      return 0;
    }
    v = v * 10 + digit;
  }
  return sign * v;
}

// Runs the whole comparison with the given sign code in place of "T ". GTEST_SKIP and the ASSERT
// macros only leave this function, so a caller should have nothing after the call.
void CheckAccounts(const char* signWord) {
  const std::string corpus = std::string(ORDOMAT_CORPUS) + "/carddemo/data";
  struct stat st;
  if (stat(corpus.c_str(), &st) != 0) GTEST_SKIP() << "corpus not found at " << corpus;
  std::string ebcdic = coretest::ReadFile(corpus + "/EBCDIC/AWS.M2.CARDDEMO.ACCTDATA.PS");
  std::string twin = coretest::ReadFile(corpus + "/ASCII/acctdata.txt");
  // 50 records of 300 bytes with nothing between them; the pointer arithmetic in the loop relies
  // on this size.
  ASSERT_EQ(ebcdic.size(), 15000u);

  TempDir d;
  std::string lines = LayscanData('*', 0, "01", "ACCOUNT-RECORD", "G ", "D ", "@ ", "@", "@", 0, 0, 300, "@");
  for (const Column& c : kAccount) {
    // Only the signed columns take the sign code under test; unsigned and text columns keep "@ ".
    const char* sign = std::string(c.sign) == "T " ? signWord : c.sign;
    lines += LayscanData(' ', 1, "05", c.name, c.cat, "D ", sign, "@", "@", c.offset, 0, c.length, c.pic);
  }
  std::string rdd = d.Write("account-record.rdd", coretest::LayscanRdd("ACCOUNT-RECORD", "ALPHABET     EBCDIC", lines, 300));
  DrRecordDescr rec;
  rec.RddFiles.Append(VString(rdd.c_str()));
  VString err;
  ASSERT_EQ(rec.LoadRdd(err, 50, 0, 1), 0) << err.CStr();
  ASSERT_EQ(rec.Fields.Count, 12);  // the FILLER is not a field
  // The descriptor's ALPHABET line must have arrived as 2, the code for EBCDIC, or the bytes would
  // be read as ASCII.
  ASSERT_EQ(rec.Alphabet, 2);

  std::istringstream in(twin);
  std::string line;
  int records = 0;
  for (size_t r = 0; r < 50; r++) {
    ASSERT_TRUE(std::getline(in, line));
    // The substr calls below need the full 300 characters; a shorter line would shift or cut the
    // expected values.
    ASSERT_EQ(line.size(), 300u);
    ASSERT_EQ(rec.SetRecord(reinterpret_cast<const unsigned char*>(ebcdic.data()) + r * 300, 300), 0);
    rec.SelectAllFields();
    ASSERT_EQ(rec.DecodeRecord(err), 0);
    for (int i = 0; i < rec.Fields.Count; i++) {
      const DrFieldDescr& f = rec.Fields.Items[i];
      const Column& c = kAccount[i];
      // Fields and kAccount are paired by index. This works because the filler, which yields no
      // field, is the last entry.
      ASSERT_STREQ(f.Name.CStr(), c.name);
      std::string expected = line.substr(static_cast<size_t>(c.offset), static_cast<size_t>(c.length));
      // The twin is not a translation of the file in one place: record 49
      // holds E9 C5 D9 D6 C1 D7 D9 (ZEROAPR) as its zip code, the twin
      // A000000000.
      if (r == 48 && i == 10 && expected == "A000000000") expected = "ZEROAPR   ";
      switch (f.Value->GetKind()) {
        case DR_KIND_STRING:
          EXPECT_EQ(std::string(f.Value->AsText(0).CStr()), expected) << c.name << " record " << r;
          break;
        case DR_KIND_INT:
          EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int, TwinNumber(expected)) << c.name;
          break;
        case DR_KIND_FIXED:
          // Compares whole numbers, so no rounding can hide a difference. The scale is checked
          // apart, since the right digits with a misplaced point would pass here.
          EXPECT_EQ(static_cast<DrFixedValue*>(f.Value)->Mantissa, TwinNumber(expected))
              << c.name << " record " << r << " twin " << expected;
          EXPECT_EQ(static_cast<DrFixedValue*>(f.Value)->Scale, 2);
          break;
        default:
          ADD_FAILURE() << c.name;
      }
    }
    records++;
  }
  EXPECT_EQ(records, 50);
  // One known value: the first account's balance is +194.00.
  rec.SetRecord(reinterpret_cast<const unsigned char*>(ebcdic.data()), 300);
  // The loop left the last record in the descriptor, so the first one is set and decoded again
  // before its balance is read.
  rec.DecodeRecord(err);
  EXPECT_STREQ(rec.Fields.Items[2].Value->AsText(0).CStr(), "194.00");
}

TEST(CoreRealBytes, CarddemoAccountsMatchTheirAsciiTwin) { CheckAccounts("T "); }

// The same bytes must give the same values under "TE": the EBCDIC zones C and D in the last digit
// are also the codes of the sign letters, 0xC0 being '{' and 0xD0 '}'.
TEST(CoreRealBytes, CarddemoAccountsWithEbcdicSignCodes) { CheckAccounts("TE"); }

}  // namespace
