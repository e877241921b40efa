// The record check's marks of a line's values: every record of the layout
// weighs, and the slots of a table past the count its record gives tell
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "access/field.h"
#include "access/record_check.h"
#include "core_helpers.h"

using coretest::TempDir;

namespace {

std::unique_ptr<DrRecordDescr> Layout(const TempDir& d, const std::string& rdd) {
  static int n = 0;
  auto layout = std::make_unique<DrRecordDescr>();
  layout->RddFiles.Append(VString(d.Write("check" + std::to_string(n++) + ".rdd", rdd).c_str()));
  VString err;
  EXPECT_EQ(layout->LoadRdd(err, 10, 1, 0), DR_OK) << err.CStr();
  return layout;
}

constexpr uint8_t kNone = DrRecordCheck::kNoValue;

struct MarkCase {
  const char* what;
  std::string text;
  std::vector<uint8_t> marks;  // one a field checked, in the layout's order
  bool valid;
};

void ExpectMarks(const std::string& rdd, const std::vector<MarkCase>& cases) {
  TempDir d;
  const std::unique_ptr<DrRecordDescr> layout = Layout(d, rdd);
  DrRecordCheck check(*layout);
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> marks;
    const bool valid = check.Mark(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size(), marks);
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(valid, c.valid);
  }
}

}  // namespace

// An OCCURS DEPENDING ON table as Layscan writes it, its slots NAME_1 to
// NAME_n and no word of its counter: the least count from 0 to n that an
// integer item of the record before the table holds is the table's, and
// the slots past it, which the writer did not write, are valid (0) under
// that reading whatever their bytes; where no such item holds one (a count
// past n, no number), every slot is checked. The checked fields here: Q
// 9(3), then the slots S_1 to S_3, S9(3) COMP-3, after a 9(4) COMP count C
// and Q (as cobc's odo.txt has them). Mended: a slot past the count was
// marked 1 where its bytes were no packed number (the line's blanks,
// another record's bytes), and counted against the reading.
TEST(RecordCheck, SlotsPastTheCountTellNothing) {
  const std::string odo =
      "RECORD R\nMAXRECORDLENGTH 13\nDATA 1 05 K X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 C N COMP @ @ @ 2 0 2 9(4)\n"
      "DATA 1 05 Q N D @ @ @ 4 0 3 9(3)\nDATA 1 05 S_1 N PD T @ @ 7 0 2 S9(3)\n"
      "DATA 1 05 S_2 N PD T @ @ 9 0 2 S9(3)\nDATA 1 05 S_3 N PD T @ @ 11 0 2 S9(3)\n";
  ExpectMarks(odo, {
                       {"count 1", std::string("AB\0\x01" "123\0\x5C", 9), {0, 0, 0, 0}, true},
                       {"count 0", std::string("AB\0\0" "123", 7), {0, 0, 0, 0}, true},
                       {"count 0, slots of another record's bytes", std::string("AB\0\0" "123XYZW1L", 13),
                        {0, 0, 0, 0}, true},
                       {"count 7, more than the slots", std::string("AB\0\x07" "123\0\x5C", 9), {0, 0, 1, 1}, false},
                   });
  // A group table (A_1 and P_1, then A_2 and P_2) counted by a 9 display
  // item; a count that is no number leaves every slot checked (blanks are
  // a display number's 0, no packed number).
  const std::string group =
      "RECORD R\nMAXRECORDLENGTH 11\nDATA 1 05 K X @ @ @ @ 0 0 2 X(2)\nDATA 1 05 N N D @ @ @ 2 0 1 9\n"
      "DATA 1 05 A_1 N D @ @ @ 3 0 2 99\nDATA 1 05 P_1 N PD T @ @ 5 0 2 S9(3)\n"
      "DATA 1 05 A_2 N D @ @ @ 7 0 2 99\nDATA 1 05 P_2 N PD T @ @ 9 0 2 S9(3)\n";
  ExpectMarks(group, {
                         {"count 1", std::string("AB112\0\x5C", 7), {0, 0, 0, 0, 0}, true},
                         {"count no number", std::string("ABX12\0\x5C", 7), {1, 0, 0, 0, 1}, false},
                     });
  // Nested tables (T_1_1 ... T_2_2): the outer slot's number counts.
  const std::string nested =
      "RECORD R\nMAXRECORDLENGTH 9\nDATA 1 05 N N D @ @ @ 0 0 1 9\nDATA 1 05 T_1_1 N D @ @ @ 1 0 2 99\n"
      "DATA 1 05 T_1_2 N D @ @ @ 3 0 2 99\nDATA 1 05 T_2_1 N D @ @ @ 5 0 2 99\nDATA 1 05 T_2_2 N D @ @ @ 7 0 2 99\n";
  ExpectMarks(nested, {{"count 1", "11234X", {0, 0, 0, 0, 0}, true}});
}

// A record of texts alone (or of texts and binary items) is one of the
// layout's records too: a text it can be (no longer than it) is valid as
// it, and where only it is long enough, the other records' fields are none
// of the text's. Mended: such a record was left out, and the fields of the
// others judged every text alone (false for 3NOTE ONE, a text of 21 bytes,
// and A 00 0C 12345).
TEST(RecordCheck, EveryRecordOfTheLayoutWeighs) {
  const std::string notes =
      "RECORD R1\nMAXRECORDLENGTH 21\nDATA 1 05 T1 X @ @ @ @ 0 0 1 X\n"
      "DATA 1 05 AMOUNT NE D @ @ @ 1 0 8 -(4)9.99\nDATA 1 05 DATE N D @ @ @ 9 0 8 9(8)\n"
      "RECORD R3\nMAXRECORDLENGTH 21\nDATA 1 05 T3 X @ @ @ @ 0 0 1 X\nDATA 1 05 TEXT X @ @ @ @ 1 0 20 X(20)\n";
  ExpectMarks(notes, {
                         {"an amount record", "1  -12.5020240131", {0, 0}, true},
                         {"a text", "3NOTE ONE", {1, 0}, true},
                         {"a text longer than the amount record", "3NOTE ONE AND TWO ABC", {kNone, kNone}, true},
                     });
  // A record that is one text item from its first byte on (an FD's 01
  // ...-AREA PIC X(n)) is the record area seen as text, which every line
  // is: no record a line is valid as.
  const std::string area =
      "RECORD R1\nMAXRECORDLENGTH 21\nDATA 1 05 T1 X @ @ @ @ 0 0 1 X\n"
      "DATA 1 05 AMOUNT NE D @ @ @ 1 0 8 -(4)9.99\nDATA 1 05 DATE N D @ @ @ 9 0 8 9(8)\n"
      "RECORD AREA\nMAXRECORDLENGTH 21\nDATA 1 05 AREA X @ @ @ @ 0 0 21 X(21)\n";
  ExpectMarks(area, {
                        {"an amount record", "1  -12.5020240131", {0, 0}, true},
                        {"a text", "3NOTE ONE", {1, 0}, false},
                    });
  const std::string twoBin =
      "RECORD R1\nMAXRECORDLENGTH 8\nDATA 1 05 T1 X @ @ @ @ 0 0 1 X\nDATA 1 05 C N COMP @ @ @ 1 0 2 9(4)\n"
      "DATA 1 05 X1 X @ @ @ @ 3 0 5 X(5)\nRECORD R2\nMAXRECORDLENGTH 8\nDATA 1 05 T2 X @ @ @ @ 0 0 1 X\n"
      "DATA 1 05 F X @ @ @ @ 1 0 1 X\nDATA 1 05 NUMBER N D @ @ @ 2 0 5 9(5)\n";
  ExpectMarks(twoBin, {
                          {"a COMP 12 as READ reads it", std::string("A\0\f12345", 8), {kNone}, true},
                          {"the same with escapes", "A\f12345", {0}, true},
                      });
}
