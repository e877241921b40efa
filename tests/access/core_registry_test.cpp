// Reader interface, registry of reader kinds, key field sets.
#include <cstdio>

#include "access/datafile.h"
#include "access/reader.h"
#include "core_helpers.h"

using coretest::TempDir;

namespace {

// Checks how readers are registered, created, handed over and destroyed, and how key field sets
// grow and derive their prefixes. The reader defined here counts closes and destructions, and the
// registrar makes such readers for the registry. Because a takeover or a file descriptor deletes
// readers, their fate is read from static counters. Those counters are shared by the tests, so a
// test that relies on them sets them to zero first.
class CountingReader : public DrFileReader {
 public:
  static int closed;
  static int destroyed;
  ~CountingReader() override { destroyed++; }
  DrStatus Close(VString& err) override {
    closed++;
    // Clears the message and reports success, so a takeover that closes this reader can go on.
    err = VString();
    return 0;
  }
  DrStatus Take(VString& err) { return BecomeFileReader(err); }
};
int CountingReader::closed = 0;
int CountingReader::destroyed = 0;

class CountingRegistrar : public RegRdBase {
 public:
  // Makes a new object on each call; the test that receives it deletes it.
  DrFileReader* CreateReader() override { return new CountingReader; }
};

TEST(CoreRegistry, RegisterFindCreateList) {
  CountingRegistrar reg;
  RegRdStorage r;
  EXPECT_EQ(r.Register(VString("AA"), VString("First kind"), &reg), 0);
  EXPECT_EQ(r.Register(VString("BB"), VString("Second kind"), &reg), 1);
  // A known id gives back its existing index and keeps the first description, so registering twice
  // adds no entry.
  EXPECT_EQ(r.Register(VString("AA"), VString("Other text"), &reg), 0);
  EXPECT_STREQ(r.Descriptions[0].CStr(), "First kind");
  EXPECT_EQ(r.IndexOf(VString("BB")), 1);
  EXPECT_EQ(r.IndexOf(VString("bb")), -1);
  // FindKind counts from 1 and uses 0 for an unknown id, whereas IndexOf counts from 0 and uses
  // -1. Both compare ids with regard to case.
  EXPECT_EQ(r.FindKind(VString("AA")), 1);
  EXPECT_EQ(r.FindKind(VString("aa")), 0);
  EXPECT_EQ(r.CreateReader(VString("aa")), nullptr);
  DrFileReader* rd = r.CreateReader(VString("AA"));
  ASSERT_NE(rd, nullptr);
  EXPECT_EQ(rd->fd, nullptr);
  delete rd;
  // Two kinds are registered, so index 2 is the first one out of range.
  EXPECT_EQ(r.CreateReaderAt(2), nullptr);
  EXPECT_EQ(r.GetKindIdAt(-1), 0);
  VString text;
  r.ListKinds(text);
  EXPECT_STREQ(text.CStr(),
               "Data files of these types are recognized:\n  1. First kind (AA)\n  2. Second kind (BB)");
  // Two entries exist already, so these 98 fill the table to its limit of 100 and each returned
  // index equals i. The next registration is refused with -1.
  for (int i = 2; i < 100; i++)
    EXPECT_EQ(r.Register(VStringPrintf("K%d", i), VString("d"), &reg), i);
  EXPECT_EQ(r.Register(VString("ONE-TOO-MANY"), VString("d"), &reg), -1);
  EXPECT_EQ(r.Count, 100);
}

TEST(CoreRegistry, BaseReader) {
  DrFileReader r;
  VString err;
  EXPECT_EQ(r.Open(2, err), DR_NOT_IMPLEMENTED);
  EXPECT_STREQ(err.CStr(), "DrFileReader::Open(): Function not implemented.");
  // Cleared so that the other Open overload has to set the message itself.
  err = VString();
  EXPECT_EQ(r.Open(err), DR_NOT_IMPLEMENTED);
  EXPECT_STREQ(err.CStr(), "DrFileReader::Open(): Function not implemented.");
  EXPECT_EQ(r.Close(err), DR_NOT_IMPLEMENTED);
  EXPECT_STREQ(err.CStr(), "DrFileReader::Close(): Function not implemented.");
  EXPECT_EQ(r.Read(1, -1, 0, -1, err), DR_NOT_IMPLEMENTED);
  EXPECT_STREQ(err.CStr(), "DrFileReader::Read(): Function not implemented");
  EXPECT_EQ(r.GetCapabilities(), 0x403000FFu);
  EXPECT_STREQ(r.GetFormatName().CStr(), "DEFAULTFILEFORMAT");
  EXPECT_EQ(r.Reserved1(), -1);
  EXPECT_EQ(r.Reserved2(), -1);
  EXPECT_EQ(r.GetMinRecLen(), 0);
  EXPECT_EQ(r.GetMaxRecLen(), 0);
}

TEST(CoreRegistry, BecomingTheFileReader) {
  CountingReader::closed = CountingReader::destroyed = 0;
  DrFileDescr f;
  // Both readers must come from new: the takeover deletes the first, and the file descriptor
  // deletes the second when it goes out of scope.
  auto* first = new CountingReader;
  first->fd = &f;
  f.reader = first;
  auto* second = new CountingReader;
  second->fd = &f;
  VString err;
  ASSERT_EQ(second->Take(err), 0);
  EXPECT_EQ(f.reader, second);
  EXPECT_EQ(CountingReader::closed, 1);
  EXPECT_EQ(CountingReader::destroyed, 1);
  ASSERT_EQ(second->Take(err), 0);  // already the reader: nothing happens
  EXPECT_EQ(CountingReader::destroyed, 1);
  // This reader belongs to no file descriptor, so there is nothing to take over and the call
  // fails.
  CountingReader orphan;
  EXPECT_EQ(orphan.Take(err), DR_INTERNAL);
}

TEST(CoreRegistry, AsciiTransferAndReadBytes) {
  TempDir d;
  DrFileReader r;
  auto is = [&](const std::string& content) {
    return r.IsAsciiTransferred(VString(d.Write("f.bin", content).c_str()));
  };
  EXPECT_FALSE(is("no line feeds"));
  // One line feed without a carriage return before it is enough for a no.
  EXPECT_FALSE(is("one\r\ntwo\nthree"));
  // A line feed at offset 0 has no byte before it and must not lead to a read ahead of the buffer.
  EXPECT_FALSE(is("\nonly first"));
  EXPECT_TRUE(is("one\r\ntwo\r\n"));
  EXPECT_FALSE(r.IsAsciiTransferred(VString(d.File("absent").c_str())));
  // The bare line feed sits at offset 200004, past the part that is examined, so the answer rests
  // on the first line end alone.
  EXPECT_TRUE(is("ab\r\n" + std::string(200000, 'x') + "\n"));  // only the first 200,000 bytes count

  FILE* f = std::fopen(d.Write("r.bin", "abc").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[8];
  VString err("untouched");
  EXPECT_EQ(DrReadBytes(buf, 2, f, err), 2u);
  EXPECT_STREQ(err.CStr(), "untouched");
  // Two of three bytes are consumed, so only one is left of the four asked for. The message gives
  // the position after the short read, 3, not where it began.
  EXPECT_EQ(DrReadBytesAt(buf, 4, f, err), 1u);
  EXPECT_STREQ(err.CStr(), "Read error at offset 3, read 1/4 bytes,\neof=1, error=0");
  std::fclose(f);
}

TEST(CoreKeySets, AddAppendPrefixes) {
  DrRecordDescr rec;
  for (const char* n : {"A", "B", "C"}) {
    DrFieldDescr f(DR_KIND_STRING);
    f.Name = VString(n);
    rec.Fields.Add(f);
  }
  DrKeyFieldSetArray empty, other;
  EXPECT_EQ(empty.Append(other), 0);
  EXPECT_EQ(empty.Items, nullptr);

  DrKeyFieldSet abc;
  // The set stores field indexes; the names come from this record, so 0, 1, 2 read as A+B+C.
  abc.Record = &rec;
  VString err;
  for (int i = 0; i < 3; i++) ASSERT_EQ(abc.AddField(i, err), 0);
  EXPECT_STREQ(DrKeyFieldSet::FieldNames(abc, '+').CStr(), "A+B+C");

  DrKeyFieldSetArray arr;
  arr.Add(abc);
  // Dropping the last field again and again turns A+B+C into A+B and then A, both added after the
  // original.
  ASSERT_EQ(DrKeyFieldSetArray::AddPrefixSets(&arr), 1);
  ASSERT_EQ(arr.Count, 3);
  EXPECT_STREQ(DrKeyFieldSet::FieldNames(arr.Items[1], '+').CStr(), "A+B");
  EXPECT_STREQ(DrKeyFieldSet::FieldNames(arr.Items[2], '+').CStr(), "A");
  EXPECT_EQ(arr.Items[1].DupLen, 1);
  EXPECT_EQ(arr.Items[2].DupLen, 1);
  EXPECT_EQ(DrKeyFieldSetArray::AddPrefixSets(nullptr), 0);

  DrKeyFieldSetArray two;
  DrKeyFieldSet ab = arr.Items[1], a = arr.Items[2];
  two.Add(ab).Add(a);
  // The only prefix of A+B is A, which is in the array already, so nothing is added.
  DrKeyFieldSetArray::AddPrefixSets(&two);
  EXPECT_EQ(two.Count, 2);

  DrKeyFieldSetArray three;
  three.Add(a).Add(a).Add(a);
  // The result is 8 while the count becomes 5, so it must not be taken for the number of items.
  // Equal sets are kept, not merged.
  EXPECT_EQ(two.Append(three), 8);
  EXPECT_EQ(two.Count, 5);
  EXPECT_STREQ(DrKeyFieldSet::FieldNames(two.Items[0], '+').CStr(), "A+B");

  DrKeyFieldSetArray full;
  for (int i = 0; i < 8; i++) full.Add(a);
  EXPECT_EQ(full.Capacity, 8);
  full.Add(a);
  EXPECT_EQ(full.Capacity, 16);

  DrKeyFieldSet single = a, target;
  // A set of one field has no shorter prefix, which is reported as 0.
  EXPECT_EQ(DrKeyFieldSet::DropLastField(single, target), 0);
}

TEST(CoreKeySets, MoreThanTwentyFieldsAreRefused) {
  DrKeyFieldSet s;
  VString err;
  for (int i = 0; i < 20; i++) ASSERT_EQ(s.AddField(i, err), 0);
  // The refused field leaves the set as it was, with 20 fields.
  EXPECT_EQ(s.AddField(20, err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "Error: key 0 has more than 20 fields.");
  EXPECT_EQ(s.FieldCount, 20);
}

TEST(CoreDataFile, DestroysWhatItOwns) {
  CountingReader::destroyed = 0;
  {
    DrFileDescr f;
    f.reader = new CountingReader;
    f.reader->fd = &f;
    auto* sets = new DrKeyFieldSetArray;
    sets->Add(DrKeyFieldSet());
    f.SetKeyFieldSets(sets);
    // The descriptor takes ownership of the set array, and a second call replaces the first array.
    // No assertion sees whether that one is freed; a leak checker would.
    f.SetKeyFieldSets(new DrKeyFieldSetArray);
    EXPECT_EQ(f.Layout.DecimalPoint, '.');
    EXPECT_EQ(f.Layout.Currency, '$');
    EXPECT_EQ(f.Layout.Alphabet, 1);
  }
  // Checked after the inner block, because the descriptor destroys its reader as it goes out of
  // scope, exactly once.
  EXPECT_EQ(CountingReader::destroyed, 1);
}

}  // namespace
