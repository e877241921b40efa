// Covering key parts by layout fields and building key field sets.
#include <gtest/gtest.h>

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

}  // namespace
