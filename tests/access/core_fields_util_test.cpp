// Field and record descriptors, growable arrays, hex dump, translation,
// session log.
#include <unistd.h>

#include "access/arrays.h"
#include "access/util.h"
#include "core_helpers.h"

using coretest::MakeField;
using coretest::TempDir;

namespace {

// Checks the containers and utilities of the access layer by driving them with small values whose
// results can be worked out by hand. Arrays are filled past a growth step, copied, and then the
// source is changed to see that the copy stays as it was. The record test runs in a fixed order,
// since decoding needs the record bytes set and the condition test uses the value that decoding
// left. The log test depends on the current directory of the process, so it moves into a scratch
// directory and back.
TEST(CoreFields, ArrayGrowsAndCopiesDeeply) {
  DrFieldDescrArray arr;
  for (int i = 0; i < 9; i++) {
    DrFieldDescr f(DR_KIND_INT);
    f.Name = VStringPrintf("F%d", i);
    f.Selected = 1;
    f.DatePicture = new DrDateTimeDescr(VString("YYMMDD"));
    static_cast<DrIntValue*>(f.Value)->Int = i;
    arr.Add(f);
    EXPECT_EQ(arr.Items[i].Selected, 0);  // never copied
  }
  // The ninth item forces growth: five items sit in a capacity of 8 (checked below), nine need 16.
  // Names, values and date pictures must survive the move to larger storage.
  EXPECT_EQ(arr.Capacity, 16);
  EXPECT_EQ(arr.Count, 9);
  for (int i = 0; i < 9; i++) {
    EXPECT_STREQ(arr.Items[i].Name.CStr(), VStringPrintf("F%d", i).CStr());
    EXPECT_EQ(static_cast<DrIntValue*>(arr.Items[i].Value)->Int, i);
    ASSERT_NE(arr.Items[i].DatePicture, nullptr);
    EXPECT_STREQ(arr.Items[i].DatePicture->Picture.CStr(), "YYMMDD");
  }
  DrFieldDescrArray big;
  for (int i = 0; i < 5; i++) big.Add(DrFieldDescr(DR_KIND_STRING));
  DrFieldDescrArray small;
  for (int i = 0; i < 3; i++) small.Add(DrFieldDescr(DR_KIND_FLOAT));
  // The target already holds more items than the source. Assignment keeps its capacity of 8 but
  // must replace the string values, so item 0 reports the float kind afterwards.
  big = small;
  EXPECT_EQ(big.Capacity, 8);
  EXPECT_EQ(big.Count, 3);
  EXPECT_EQ(big.Items[0].Value->GetKind(), DR_KIND_FLOAT);
  DrFieldDescrArray copy(arr);
  EXPECT_EQ(copy.Count, 9);
  arr.Items[0].Name = VString("changed");
  EXPECT_STREQ(copy.Items[0].Name.CStr(), "F0");
  big = DrFieldDescrArray();
  EXPECT_EQ(big.Count, 0);
  EXPECT_EQ(big.Capacity, 8);

  // A kind the factory does not know still yields a value object, of kind 0, so callers may use
  // Value without a null test.
  DrFieldDescr six(6);
  EXPECT_EQ(six.Value->GetKind(), 0);
  EXPECT_STREQ(six.Value->AsText(0).CStr(), "*N/A*");
}

TEST(CoreFields, DecodeRecordSkipsFieldsBeyondTheRecord) {
  DrRecordDescr rec;
  DrFieldDescr a = MakeField(2, 0, 3, DR_KIND_INT);
  // Wholly beyond the 5-byte record (one the record's end cuts is decoded
  // as a value that is not available: CoreDecode.FieldCutByRecordEnd).
  DrFieldDescr b = MakeField(2, 0, 4, DR_KIND_INT);
  b.Offset = 5;
  // This field overlaps the first one: offset 1 and length 2 in "12345" give "23", while the first
  // reads three bytes from the start and gives 123.
  DrFieldDescr c = MakeField(1, 0, 2, DR_KIND_STRING);
  c.Offset = 1;
  rec.Fields.Add(a);
  rec.Fields.Add(b);
  rec.Fields.Add(c);
  const unsigned char bytes[] = {'1', '2', '3', '4', '5'};
  ASSERT_EQ(rec.SetRecord(bytes, 5), 0);
  rec.SelectAllFields();
  VString err;
  ASSERT_EQ(rec.DecodeRecord(err), 0);
  EXPECT_EQ(rec.Fields.Items[0].Decoded, 1);
  EXPECT_EQ(static_cast<DrIntValue*>(rec.Fields.Items[0].Value)->Int, 123);
  EXPECT_EQ(rec.Fields.Items[1].Decoded, 0);
  EXPECT_STREQ(rec.Fields.Items[2].Value->AsText(0).CStr(), "23");
  rec.DeselectAllFields();
  EXPECT_EQ(rec.Fields.Items[2].Selected, 0);

  rec.Fields.Items[0].CondOp = 3;
  // Field 0 still holds 123 from the decode above, as deselecting does not clear values, and it is
  // tested here against 100.
  static_cast<DrIntValue*>(rec.Fields.Items[0].CondValue)->Int = 100;
  EXPECT_TRUE(rec.Fields.Items[0].TestCondition());
  rec.ClearConditions();
  EXPECT_EQ(rec.Fields.Items[0].CondOp, 0);

  DrRecordDescr copy(rec);
  EXPECT_EQ(copy.RecordSize, 5);
  EXPECT_EQ(copy.Fields.Count, 3);
  EXPECT_EQ(copy.RddFiles.Count(), 0);
  rec.Reset();
  EXPECT_EQ(rec.Fields.Count, 0);
  EXPECT_EQ(rec.RecordSize, 0);
}

TEST(CoreArrays, Int64AndNested) {
  DrInt64Array a, b;
  // Appending an empty array to an empty one succeeds with 1 and allocates nothing, so Items stays
  // null.
  EXPECT_EQ(a.Append(b), 1);
  EXPECT_EQ(a.Items, nullptr);
  a.Add(1);
  a.Add(2);
  a.Add(3);
  EXPECT_EQ(a.Count, 3);
  EXPECT_EQ(*a.At(2), 3);
  b = a;
  a.Add(4);
  EXPECT_EQ(b.Count, 3);
  // The array is now 1 2 3 4 1 2 3, which puts the 3 at index 6.
  a.Append(b);
  EXPECT_EQ(a.Count, 7);
  EXPECT_EQ(*a.At(6), 3);
  a.Append(a);  // an array appended to itself doubles
  EXPECT_EQ(a.Count, 14);
  EXPECT_EQ(*a.At(7), 1);
  EXPECT_EQ(*a.At(13), 3);

  DrDInt64Array d;
  DrInt64Array two, none;
  two.Add(5);
  two.Add(6);
  d.Add(two);
  d.Add(none);
  // Growing the source after it was added must not show in the nested array, whose first row keeps
  // two items.
  two.Add(7);
  EXPECT_EQ(d.Count, 2);
  EXPECT_EQ(d.At(0)->Count, 2);
  EXPECT_EQ(d.At(1)->Count, 0);
  DrDInt64Array e;
  e = d;
  d.At(0)->Add(8);
  EXPECT_EQ(e.At(0)->Count, 2);

  DrVStringArray s;
  s.Add(VString("x"));
  s.Add(VString("y"));
  EXPECT_STREQ(s.At(1)->CStr(), "y");
}

TEST(CoreUtil, HexDumpAndTranslation) {
  const unsigned char b[] = {0x00, 0xAB, 0xFF};
  EXPECT_STREQ(DrHexDump(b, 3).CStr(), "00 AB FF ");
  EXPECT_TRUE(DrHexDump(b, 0).IsEmpty());
  // Each byte takes three characters, so 30000 bytes would need 90000. The dump is cut to fit
  // 65535 and says so at its end.
  std::vector<unsigned char> big(30000, 0x5A);
  VString dump = DrHexDump(big.data(), 30000);
  EXPECT_LE(dump.Len(), 65535);
  EXPECT_NE(dump.Find(VString("bytes shown)")), -1);
  EXPECT_EQ(DrHexDump(big.data(), DrMaxHexDumpBytes).Len(), 3 * DrMaxHexDumpBytes);

  unsigned char digits[10];
  for (int i = 0; i < 10; i++) digits[i] = static_cast<unsigned char>(0xF0 + i);
  // Mode 1 leaves the bytes alone; mode 2 turns 0xF0 to 0xF9 into the digits '0' to '9'.
  DrEbcdicToAsciiBytes(digits, 10, 1);
  EXPECT_EQ(digits[0], 0xF0);
  DrEbcdicToAsciiBytes(digits, 10, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(digits), 10), "0123456789");
  unsigned char table[256];
  for (int i = 0; i < 256; i++) table[i] = static_cast<unsigned char>(255 - i);
  unsigned char x[2] = {0, 10};
  DrTranslateBytes(x, 2, table);
  EXPECT_EQ(x[0], 255);
  EXPECT_EQ(x[1], 245);

  // The EBCDIC table is a permutation with the documented anchors.
  const unsigned char* t = DrEbcdicToAsciiTable();
  // Counts how often each output value occurs. With 256 inputs, a count of one everywhere means no
  // two bytes merge in translation.
  int seen[256] = {};
  for (int i = 0; i < 256; i++) seen[t[i]]++;
  for (int i = 0; i < 256; i++) EXPECT_EQ(seen[i], 1);
  EXPECT_EQ(t[0xC0], '{');
  EXPECT_EQ(t[0xD0], '}');
  EXPECT_EQ(t[0x40], ' ');
  EXPECT_EQ(t[0x4E], '+');
  EXPECT_EQ(t[0x60], '-');
}

TEST(CoreUtil, SessionLog) {
  TempDir d;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(d.path().c_str()), 0);
  // No log is open yet, so this message is dropped, as is the one sent after the close.
  DrLogSessionMessage(VString("s"), VString("before"));
  DrOpenSessionLog();
  DrLogSessionMessage(VString("s1"), VString("hello"));
  DrCloseSessionLog();
  DrLogSessionMessage(VString("s"), VString("after"));
  DrCloseSessionLog();
  EXPECT_EQ(coretest::ReadFile(d.File("access.log")), "Session 's1' message 'hello'\n");
  // Opening again appends: the line from the first session must still be there.
  DrOpenSessionLog();
  DrLogSessionMessage(VString("s2"), VString("again"));
  DrCloseSessionLog();
  EXPECT_EQ(coretest::ReadFile(d.File("access.log")),
            "Session 's1' message 'hello'\nSession 's2' message 'again'\n");
  ASSERT_EQ(chdir(old), 0);
}

}  // namespace
