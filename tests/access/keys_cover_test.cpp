// Covering key parts by layout fields and building key field sets.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "access/arrays.h"
#include "access/datafile.h"
#include "access/field.h"
#include "access/keys.h"

namespace {

void AddField(DrRecordDescr& r, const char* name, int offset, int length) {
  DrFieldDescr f;
  f.Name = VString(name);
  f.Offset = offset;
  f.Length = length;
  r.Fields.Add(f);
}

std::string Seqs(const DrDInt64Array& s) {
  std::string out;
  for (int i = 0; i < s.Count; ++i) {
    out += "[";
    for (int k = 0; k < s.Items[i].Count; ++k) out += (k ? "," : "") + std::to_string(s.Items[i].Items[k]);
    out += "]";
  }
  return out;
}

// Fields: 0 GROUP(0,6) 1 A(0,2) 2 B(2,4) 3 C(6,3) 4 D(6,1) 5 E(7,2) 6 ZERO(9,0) 7 F(9,1)
struct Layout {
  DrRecordDescr r;
  Layout() {
    AddField(r, "GROUP", 0, 6);
    AddField(r, "A", 0, 2);
    AddField(r, "B", 2, 4);
    AddField(r, "C", 6, 3);
    AddField(r, "D", 6, 1);
    AddField(r, "E", 7, 2);
    AddField(r, "ZERO", 9, 0);
    AddField(r, "F", 9, 1);
  }
};

TEST(KeysCover, FindFieldByOffset) {
  Layout l;
  EXPECT_EQ(DrFindFieldByOffset(l.r, 0, 0), 0);
  EXPECT_EQ(DrFindFieldByOffset(l.r, 0, 1), 1);
  EXPECT_EQ(DrFindFieldByOffset(l.r, 0, 2), -1);
  EXPECT_EQ(DrFindFieldByOffset(l.r, 6, 0), 3);
  EXPECT_EQ(DrFindFieldByOffset(l.r, 6, 8), -1);
}

TEST(KeysCover, CoverTable) {
  Layout l;
  const struct {
    int offset, length;
    int result;
    const char* seqs;
  } cases[] = {
      {0, 6, 1, "[0][1,2]"},        // a group and, alternatively, two fields
      {6, 3, 1, "[3][4,5]"},
      {0, 9, 1, "[0,3][0,4,5][1,2,3][1,2,4,5]"},
      {9, 1, 1, "[7]"},             // the zero-length field is passed over
      {1, 3, 0, ""},                // no field begins at offset 1
      {0, 5, 0, ""},                // nothing ends exactly at 4
  };
  for (const auto& c : cases) {
    DrDInt64Array out;
    EXPECT_EQ(DrCoverKeyPart(c.offset, c.length, l.r, out), c.result) << c.offset << "+" << c.length;
    EXPECT_EQ(Seqs(out), c.seqs) << c.offset << "+" << c.length;
  }
}

TEST(KeysCover, BuildSetsInOdometerOrder) {
  Layout l;
  DrCobolFieldCoordArray parts;
  parts.Add(DrCobolFieldCoord(0, 6));
  parts.Add(DrCobolFieldCoord(6, 3));
  DrKeyFieldSetArray out;
  ASSERT_EQ(DrBuildKeyFieldSets(parts, &l.r, 2, 4, out), 1);
  ASSERT_EQ(out.Count, 4);
  const char* expected[] = {"GROUP+C", "A+B+C", "GROUP+D+E", "A+B+D+E"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(DrKeyFieldSet::FieldNames(out.Items[i], '+').CStr(), expected[i]);
    EXPECT_EQ(out.Items[i].KeyNo, 2);
    EXPECT_EQ(out.Items[i].DupLen, 4);
    EXPECT_EQ(out.Items[i].Record, &l.r);
  }

  // A part without cover leaves nothing.
  parts.Add(DrCobolFieldCoord(1, 3));
  EXPECT_EQ(DrBuildKeyFieldSets(parts, &l.r, 0, 0, out), 0);
  EXPECT_EQ(out.Count, 0);

  // A key without parts gives one set without fields.
  DrCobolFieldCoordArray none;
  ASSERT_EQ(DrBuildKeyFieldSets(none, &l.r, 1, 0, out), 1);
  ASSERT_EQ(out.Count, 1);
  EXPECT_EQ(out.Items[0].FieldCount, 0);
}

TEST(KeysCover, CombinationsOverTwentyFieldsAreLeftOut) {
  DrRecordDescr r;
  for (int i = 0; i < 21; ++i) AddField(r, "B", i, 1);
  AddField(r, "ALL", 0, 21);
  DrCobolFieldCoordArray parts;
  parts.Add(DrCobolFieldCoord(0, 21));
  DrKeyFieldSetArray out;
  ASSERT_EQ(DrBuildKeyFieldSets(parts, &r, 0, 0, out), 1);
  ASSERT_EQ(out.Count, 1);
  EXPECT_STREQ(DrKeyFieldSet::FieldNames(out.Items[0], '+').CStr(), "ALL");
}

// Mended: a layout that tiles a key in a great many ways (one-byte fields
// of two tables redefining the key, or a descriptor loaded many times)
// yields its sets at once: covers of more fields than a set holds are not
// tried, and at most DrMaxKeyFieldSets sets are kept, in layout order.
TEST(KeysCover, ManyWaysAreBoundedAndFast) {
  const struct {
    const char* name;
    int keyLength;
    int tables;   // one-byte fields at every byte of the key, per table
    int copies;   // times the whole layout stands in the descriptor
    int sets;
    bool complete;
  } cases[] = {
      {"26 bytes, two tables", 26, 2, 1, 1, true},
      {"20 bytes, two tables", 20, 2, 1, DrMaxKeyFieldSets, false},
      {"layout 301 times", 26, 1, 301, DrMaxKeyFieldSets, false},
      {"64 copies of the key", 26, 0, 64, 64, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrRecordDescr r;
    for (int copy = 0; copy < c.copies; ++copy) {
      AddField(r, "KEY", 0, c.keyLength);
      for (int t = 0; t < c.tables; ++t)
        for (int i = 0; i < c.keyLength; ++i) AddField(r, "CH", i, 1);
      AddField(r, "DATA", c.keyLength, 10);
    }
    DrCobolFieldCoordArray parts;
    parts.Add(DrCobolFieldCoord(0, c.keyLength));
    DrKeyFieldSetArray out;
    bool complete = false;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(DrBuildKeyFieldSets(parts, &r, 0, 0, out, &complete), 1);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ(out.Count, c.sets);
    EXPECT_EQ(complete, c.complete);
    // The first set is the first in layout order: the key field itself.
    EXPECT_STREQ(DrKeyFieldSet::FieldNames(out.Items[0], '+').CStr(), "KEY");
  }
  // Two parts: the combinations are bounded as well.
  DrRecordDescr r;
  for (int i = 0; i < 16; ++i) {
    AddField(r, "A", i, 1);
    AddField(r, "B", i, 1);
  }
  DrCobolFieldCoordArray parts;
  parts.Add(DrCobolFieldCoord(0, 8));
  parts.Add(DrCobolFieldCoord(8, 8));
  DrKeyFieldSetArray out;
  bool complete = true;
  ASSERT_EQ(DrBuildKeyFieldSets(parts, &r, 0, 0, out, &complete), 1);
  EXPECT_EQ(out.Count, DrMaxKeyFieldSets);
  EXPECT_FALSE(complete);
  EXPECT_EQ(out.Items[0].FieldCount, 16);
}

}  // namespace
