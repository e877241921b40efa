// Indexed Micro Focus files written from their byte layouts: IDXFORMAT 3/4
// with its .idx file, SCO, IDXFORMAT8; trees of one and more levels,
// duplicate keys, compressed records, several keys; file order, key order
// and key searches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/mf.h"
#include "indexed_test_util.h"
#include "mf_fixture.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "mfix_" + std::to_string(getpid()) + "_" + name;
}

// 20-byte records: ID(0,4) NAME(4,10) CITY(14,6); cities repeat.
std::vector<std::string> Records() {
  const char* cities[] = {"PARIS ", "OSLO  ", "ROME  ", "OSLO  ", "BERN  "};
  const int ids[] = {7, 3, 11, 1, 9, 4, 12, 2, 8, 5, 10, 6, 13};
  std::vector<std::string> r;
  for (int i = 0; i < 13; ++i) {
    char id[5];
    snprintf(id, sizeof id, "%04d", ids[i]);
    std::string name = "NAME" + std::to_string(ids[i]);
    name.resize(10, ' ');
    r.push_back(std::string(id) + name + cities[i % 5]);
  }
  return r;
}

mffix::Fixture MakeFixture(int fanout, bool compressed) {
  mffix::Fixture fx;
  fx.records = Records();
  fx.fanout = fanout;
  fx.compressed = compressed;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.keys.push_back({{{14, 6}, {0, 4}}, false});
  fx.extraTypes = {0, 1, 0, 0, 8, 0, 6, 0, 0, 0, 2};
  return fx;
}

using idxtest::Record;
using idxtest::SortedBy;

struct Reader : idxtest::Reader {
  using idxtest::Reader::Reader;
  std::vector<std::string> KeyOrder(int set) { return idxtest::Reader::KeyOrder(set, "MF0306: Record not found"); }
};

// Every record found by its key; duplicates continue with from-start 0.
void CheckSearches(Reader& rd, const std::vector<std::string>& recs) {
  rd.fd.Layout.SelectAllFields();
  for (const std::string& r : recs) {
    // Put the record's values into the fields: read it by file order.
    ASSERT_EQ(rd.fd.Layout.SetRecord(reinterpret_cast<const unsigned char*>(r.data()), int32_t(r.size())), 0);
    ASSERT_EQ(rd.fd.Layout.DecodeRecord(rd.err), 0) << rd.err.CStr();
    // Unique key on ID.
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0) << rd.err.CStr() << " " << r;
    EXPECT_EQ(Record(rd.fd), r);
    // Two-part key CITY+ID.
    ASSERT_EQ(rd.fd.Layout.DecodeRecord(rd.err), 0);
    ASSERT_EQ(rd.fd.reader->Read(0, 2, 1, -1, rd.err), 0) << rd.err.CStr() << " " << r;
    EXPECT_EQ(Record(rd.fd), r);
    // Duplicate key on CITY: every record of that city, in file order.
    ASSERT_EQ(rd.fd.Layout.DecodeRecord(rd.err), 0);
    std::vector<std::string> same, expect;
    for (const std::string& x : recs)
      if (x.substr(14) == r.substr(14)) expect.push_back(x);
    DrStatus s = rd.fd.reader->Read(0, 1, 1, -1, rd.err);
    while (s == 0) {
      same.push_back(Record(rd.fd));
      s = rd.fd.reader->Read(0, 1, 0, -1, rd.err);
    }
    EXPECT_EQ(s, 207);
    EXPECT_EQ(same, expect) << r;
  }
  // A key that is not there; continuing a unique key is refused.
  std::string missing = "0099" + recs[0].substr(4);
  ASSERT_EQ(rd.fd.Layout.SetRecord(reinterpret_cast<const unsigned char*>(missing.data()), 20), 0);
  ASSERT_EQ(rd.fd.Layout.DecodeRecord(rd.err), 0);
  EXPECT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), "MF0306: Record not found");
  EXPECT_EQ(rd.fd.reader->Read(0, 0, 0, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), rd.fd.reader->GetFormatName().Equals("MF8") ? "MF80706: Record not found."
                                                                         : "MF0305: Record not found.");
  EXPECT_EQ(rd.fd.reader->Read(1, 7, 0, -1, rd.err), 211);
}

void CheckAll(Reader& rd, const std::vector<std::string>& recs, bool keys) {
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  ASSERT_NE(rd.fd.KeyFieldSets, nullptr);
  EXPECT_EQ(rd.FileOrder(), recs);
  if (!keys) return;
  ASSERT_EQ(rd.fd.KeyFieldSets->Count, 3);
  EXPECT_EQ(rd.KeyOrder(0), SortedBy(recs, 0, 4));
  EXPECT_EQ(rd.KeyOrder(1), SortedBy(recs, 14, 6));
  EXPECT_EQ(rd.KeyOrder(2), SortedBy(recs, 14, 6, 0, 4));
  // After the end the walk stays at the end.
  EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 207);
  CheckSearches(rd, recs);
}

class MfIndexed : public ::testing::TestWithParam<int> {};

TEST_P(MfIndexed, Idxformat34) {
  const int fanout = GetParam();
  const std::string data = TempPath("i34_" + std::to_string(fanout) + ".dat");
  ASSERT_TRUE(mffix::WriteIdx34(MakeFixture(fanout, false), data, TempPath("i34_" + std::to_string(fanout) + ".idx")));
  Reader rd("MF", data, 20);
  CheckAll(rd, Records(), true);
  idxtest::CheckSearchesAfterMisses(rd, Records());
  EXPECT_EQ(rd.fd.reader->Close(rd.err), 0);
  EXPECT_EQ(rd.fd.Layout.Fields.Count, 0);
  EXPECT_EQ(rd.fd.KeyFieldSets, nullptr);
}

TEST_P(MfIndexed, Sco) {
  const int fanout = GetParam();
  const std::string data = TempPath("sco_" + std::to_string(fanout) + ".dat");
  ASSERT_TRUE(mffix::WriteSco(MakeFixture(fanout, false), data));
  Reader rd("MFSCO", data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  std::vector<std::string> withMarkers;
  for (const std::string& r : Records()) withMarkers.push_back(r + "\n");
  EXPECT_EQ(rd.fd.Layout.MaxRecordLength, 21);
  EXPECT_EQ(rd.FileOrder(), withMarkers);
  EXPECT_EQ(rd.KeyOrder(0), SortedBy(withMarkers, 0, 4));
  EXPECT_EQ(rd.KeyOrder(2), SortedBy(withMarkers, 14, 6, 0, 4));
  EXPECT_STREQ(rd.fd.reader->GetFormatName().CStr(), "MFSCO");
}

TEST_P(MfIndexed, Idxformat8) {
  const int fanout = GetParam();
  for (int width : {4, 8}) {
    const std::string data = TempPath("i8_" + std::to_string(fanout) + "_" + std::to_string(width) + ".dat");
    ASSERT_TRUE(mffix::WriteMf8(MakeFixture(fanout, false), data, width));
    Reader rd("MF8", data, 20);
    CheckAll(rd, Records(), true);
    idxtest::CheckSearchesAfterMisses(rd, Records());
  }
}

TEST_P(MfIndexed, CompressedRecords) {
  const int fanout = GetParam();
  const std::string data = TempPath("c34_" + std::to_string(fanout) + ".dat");
  ASSERT_TRUE(mffix::WriteIdx34(MakeFixture(fanout, true), data, TempPath("c34_" + std::to_string(fanout) + ".idx")));
  Reader rd("MF", data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  auto* r = dynamic_cast<DrMfFileReader*>(rd.fd.reader);
  EXPECT_EQ(r->Compressed, 1);
  EXPECT_EQ(rd.FileOrder(), Records());
  // Keys are known but compressed files are not read by key.
  EXPECT_EQ(rd.fd.KeyFieldSets->Count, 3);
  EXPECT_EQ(r->Indexes->Items[0].Levels, 0);
  EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 201);
  EXPECT_STREQ(rd.err.CStr(), "MF0328: Reading by Index not implemented for compressed files.");

  const std::string data8 = TempPath("c8_" + std::to_string(fanout) + ".dat");
  ASSERT_TRUE(mffix::WriteMf8(MakeFixture(fanout, true), data8));
  Reader rd8("MF8", data8, 20);
  EXPECT_EQ(dynamic_cast<DrMf8FileReader*>(rd8.fd.reader)->Compressed, 1);
  CheckAll(rd8, Records(), true);
}

INSTANTIATE_TEST_SUITE_P(Fanouts, MfIndexed, ::testing::Values(2, 3, 100));

// A plain file whose first record after the header is a system record (type
// 3) is not compressed: the header's compression byte says so. Records with
// bytes below 0x20 come out unchanged.
TEST(MfIndexedOpen, SystemRecordFirstIsNoCompression) {
  mffix::Fixture fx = MakeFixture(3, false);
  fx.extraTypes[0] = 3;
  for (size_t i = 0; i < fx.records.size(); i += 2) fx.records[i][9] = '\x01';
  const std::string data = TempPath("sys34.dat");
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, TempPath("sys34.idx")));
  Reader rd("MF", data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(dynamic_cast<DrMfFileReader*>(rd.fd.reader)->Compressed, 0);
  EXPECT_EQ(rd.FileOrder(), fx.records);

  const std::string data8 = TempPath("sys8.dat");
  ASSERT_TRUE(mffix::WriteMf8(fx, data8));
  Reader rd8("MF8", data8, 20);
  ASSERT_EQ(rd8.openStatus, 0) << rd8.err.CStr();
  EXPECT_EQ(dynamic_cast<DrMf8FileReader*>(rd8.fd.reader)->Compressed, 0);
  EXPECT_EQ(rd8.FileOrder(), fx.records);
}

TEST(MfIndexedOpen, AutoCreatedKeyFieldsAndMissingIndex) {
  const std::string data = TempPath("auto.dat");
  ASSERT_TRUE(mffix::WriteIdx34(MakeFixture(3, false), data, TempPath("auto.idx")));
  Reader rd("MF", data, 0, false);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  // Key 3's parts are the fields made for keys 1 and 2.
  ASSERT_EQ(rd.fd.Layout.Fields.Count, 2);
  EXPECT_STREQ(rd.fd.Layout.Fields.Items[0].Name.CStr(), "AUTOCREATED-KEY-1-PART-1");
  EXPECT_STREQ(rd.fd.Layout.Fields.Items[1].Name.CStr(), "AUTOCREATED-KEY-2-PART-1");
  EXPECT_EQ(rd.fd.KeyFieldSets->Count, 3);

  // Without its .idx file the data file opens and reads without keys.
  const std::string lone = TempPath("lone.dat");
  ASSERT_TRUE(mffix::WriteIdx34(MakeFixture(3, false), lone, ""));
  remove(TempPath("lone.idx").c_str());
  Reader rl("MF", lone, 20);
  ASSERT_EQ(rl.openStatus, 0) << rl.err.CStr();
  EXPECT_EQ(std::string(rl.err.CStr()), "Cannot open index file " + TempPath("lone.idx"));
  EXPECT_EQ(rl.fd.KeyFieldSets->Count, 0);
  EXPECT_EQ(rl.FileOrder(), Records());
  EXPECT_EQ(rl.fd.reader->Read(1, 0, 0, -1, rl.err), 211);

  // Length check against the descriptor, only with fields.
  Reader bad("MF", data, 21);
  EXPECT_EQ(bad.openStatus, 215);
  EXPECT_STREQ(bad.err.CStr(), "MF0106: RDD file differs from Data file\nRDD file says MaxRecLen is 21 while it is 20");
  // An IDXFORMAT 3/4 file is not IDXFORMAT8, and the reverse.
  const std::string big = TempPath("big34.dat");
  mffix::Fixture many = MakeFixture(3, false);
  for (int i = 0; i < 60; ++i) many.records.push_back(many.records[size_t(i % 13)]);
  ASSERT_TRUE(mffix::WriteIdx34(many, big, ""));
  Reader bad8("MF8", big, 20);
  EXPECT_EQ(bad8.openStatus, 217);
  EXPECT_EQ(std::string(bad8.err.CStr()), "MF80504: File '" + big + "' has wrong signature.");
  const std::string short8 = TempPath("short8.dat");
  ASSERT_TRUE(mffix::WriteFile(short8, std::string(600, '\0')));
  Reader tooShort("MF8", short8, 20);
  EXPECT_EQ(tooShort.openStatus, 213);
  // Said in the user's terms, without the stream's state.
  EXPECT_EQ(std::string(tooShort.err.CStr()),
            "MF80503: File '" + short8 +
                "' corrupted: it ends at offset 600, inside the 1024 bytes of its header at offset 0.");
  const std::string eight = TempPath("eight.dat");
  ASSERT_TRUE(mffix::WriteMf8(MakeFixture(3, false), eight));
  Reader asMf("MF", eight, 20);
  EXPECT_EQ(asMf.openStatus, 217);
  EXPECT_EQ(std::string(asMf.err.CStr()), "MF0105: File '" + eight + "' has wrong signature.");
}

TEST(MfIndexedOpen, OldFormat) {
  std::string d(1024, '\0');
  d[0] = 4;
  d[3] = 4;
  mffix::Put16(d, 90, 6);
  for (const char* r : {"ABCDEF", "GHIJKL"}) {
    std::string rec(10, '\0');
    mffix::Put16(rec, 0, 18);
    d += rec + r + mffix::BeN(18, 2);
  }
  const std::string path = TempPath("old.dat");
  ASSERT_TRUE(mffix::WriteFile(path, d));
  for (const char* kind : {"MF", "MFSCO"}) {
    SCOPED_TRACE(kind);
    DrFileDescr fd;
    fd.DataFileName = VString(path.c_str());
    fd.Organization = 4;
    fd.Layout.MaxRecordLength = 6;
    fd.Layout.IndexVariant = 1;  // so that the SCO reader takes the plain indexed open
    fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
    fd.reader->fd = &fd;
    VString err;
    ASSERT_EQ(fd.reader->Open(err), 0) << err.CStr();
    EXPECT_STREQ(fd.reader->GetFormatName().CStr(), "MF");  // the old format answers "MF"
    ASSERT_EQ(fd.reader->Read(1, -1, 0, -1, err), 0) << err.CStr();
    EXPECT_EQ(Record(fd), "ABCDEF");
    ASSERT_EQ(fd.reader->Read(1, -1, 0, -1, err), 0) << err.CStr();
    EXPECT_EQ(Record(fd), "GHIJKL");
    EXPECT_EQ(fd.reader->Read(1, -1, 0, -1, err), 206);
  }
}

}  // namespace

namespace {

TEST(MfIndexedOpen, NodeThatPointsBackIsRefused) {
  const std::string data = TempPath("cycle.dat");
  const std::string index = TempPath("cycle.idx");
  ASSERT_TRUE(mffix::WriteIdx34(MakeFixture(2, false), data, index));
  FILE* f = fopen(index.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  unsigned char d[6];
  ASSERT_EQ(fseek(f, 512 + 6, SEEK_SET), 0);
  ASSERT_EQ(fread(d, 1, 6, f), 6u);
  const long root = long(d[2]) << 24 | long(d[3]) << 16 | long(d[4]) << 8 | d[5];
  // The root's first entry (4 key bytes, no duplicate counter) points to the root.
  ASSERT_EQ(fseek(f, root + 2 + 4, SEEK_SET), 0);
  ASSERT_EQ(fwrite(d + 2, 1, 4, f), 4u);
  ASSERT_EQ(fclose(f), 0);
  Reader rd("MF", data, 20);
  EXPECT_EQ(rd.openStatus, 213);
  EXPECT_STREQ(rd.err.CStr(), "Index tree too deep: the index file is corrupted.");
}

}  // namespace

namespace {

TEST(MfIndexedOpen, RecordTypesTrailersAndLongHeaders) {
  std::string d(128, '\0');
  d[0] = 0x30;
  d[1] = 0x7E;
  d.replace(8, 4, "2026");
  mffix::Put16(d, 56, 20);
  mffix::Put16(d, 60, 3);
  auto add = [&d](const std::string& rec) {
    d += rec;
    mffix::PadTo(d, 4);
  };
  add(mffix::RecordHeader(4, 3) + "ONE");
  add(mffix::RecordHeader(5, 5) + "TWO-5" + mffix::BeN(4, 2) + "tt");  // reduced-record trailer
  add(mffix::RecordHeader(0, 6) + "zzzz");                              // type 0: two bytes fewer
  add(std::string("\x40\x00\x00\x05", 4) + "THREE");                    // 12-bit length 0: 4-byte header
  add(mffix::RecordHeader(8, 2) + "xx" + mffix::BeN(3, 2) + "y");       // skipped, with a trailer
  add(mffix::RecordHeader(7, 4) + "FOUR");
  const std::string path = TempPath("types.dat");
  ASSERT_TRUE(mffix::WriteFile(path, d));
  Reader rd("MF", path, 20, false);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  auto* r = dynamic_cast<DrMfFileReader*>(rd.fd.reader);
  std::vector<std::string> got;
  while (rd.fd.reader->Read(1, -1, 0, -1, rd.err) == 0) {
    got.push_back(Record(rd.fd));
    EXPECT_EQ(ftello(r->DataFile) % 4, 0);
  }
  EXPECT_STREQ(rd.err.CStr(), "MF0314: End of file reached");
  EXPECT_EQ(got, (std::vector<std::string>{"ONE", "TWO-5", "THREE", "FOUR"}));
  EXPECT_EQ(rd.fd.reader->GetMinRecLen(), 3);
  EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 20);
  // Record numbers and reading backwards are for relative and sequential files.
  EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, 0, rd.err), 203);
  EXPECT_EQ(rd.fd.reader->Read(-1, -1, 0, -1, rd.err), 203);
}

TEST(MfIndexedOpen, Mf8ReadingFromTheHeaderPassesOverIndexBlocks) {
  const std::string path = TempPath("zero8.dat");
  ASSERT_TRUE(mffix::WriteMf8(MakeFixture(3, false), path, 4, true));
  Reader rd("MF8", path, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(dynamic_cast<DrMf8FileReader*>(rd.fd.reader)->FreeListPos, 0u);
  EXPECT_EQ(rd.FileOrder(), Records());
  EXPECT_EQ(rd.KeyOrder(0), SortedBy(Records(), 0, 4));
}

// A file that had records deleted: offset 152 names the system record that
// lists the free records, among the data records (here in their middle, or
// after the last, as in a file whose every live record lies before it).
// Every live record is read, in file order and by key; deleted records and
// the list are no records; the header's count of live records holds.
TEST(MfIndexedOpen, Mf8WithDeletedRecordsReadsEveryLiveRecord) {
  for (int freeListAt : {5, 13}) {
    SCOPED_TRACE(freeListAt);
    mffix::Fixture fx = MakeFixture(3, false);
    fx.deleted.assign(fx.records.size(), "");
    fx.deleted[0] = "0042DELETED 0 GONE  ";
    fx.deleted[6] = "0043DELETED 6 GONE  ";
    fx.deleted[12] = "0044DELETED12 GONE  ";
    fx.freeListAt = freeListAt;
    const std::string path = TempPath("del8_" + std::to_string(freeListAt) + ".dat");
    ASSERT_TRUE(mffix::WriteMf8(fx, path));
    Reader rd("MF8", path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    auto* r = dynamic_cast<DrMf8FileReader*>(rd.fd.reader);
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->FreeListPos, uint64_t(r->DataStart));
    EXPECT_EQ(r->LiveRecords, 13u);
    CheckAll(rd, Records(), true);
  }
}

// The header counts the live records: a file whose records in file order
// are more or fewer is damaged, and says so at the end of its records
// (after a key read, file order is no count of the file's and nothing is
// said).
TEST(MfIndexedOpen, Mf8LiveRecordCountDisagreeing) {
  const std::string path = TempPath("count8.dat");
  ASSERT_TRUE(mffix::WriteMf8(MakeFixture(3, false), path));
  std::string bytes = mffix::ReadFile(path);
  for (uint32_t count : {12u, 14u, 0u}) {
    SCOPED_TRACE(count);
    mffix::Put32(bytes, 68, count);
    ASSERT_TRUE(mffix::WriteFile(path, bytes));
    Reader rd("MF8", path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.FileOrder(213), Records());
    EXPECT_EQ(std::string(rd.err.CStr()), "Error while reading: the header of '" + path + "' counts " +
                                              std::to_string(count) +
                                              " live records, but 13 were read in file order: the file is damaged, "
                                              "and the table may lack records or hold deleted ones.");
    Reader keyed("MF8", path, 20);
    ASSERT_EQ(keyed.openStatus, 0) << keyed.err.CStr();
    EXPECT_EQ(keyed.KeyOrder(0), SortedBy(Records(), 0, 4));
    keyed.FileOrder();
  }
}

// Index nodes after the records, as in a file whose index grew after its
// records: the whole file reads in both orders; cut before its nodes, it
// opens, reads its records in file order up to the cut and refuses key
// reads (the index it has left finds nothing right).
TEST(MfIndexedOpen, Mf8CutBeforeItsNodesReadsInFileOrderOnly) {
  const std::string path = TempPath("late8.dat");
  const mffix::Fixture fx = MakeFixture(3, false);
  ASSERT_TRUE(mffix::WriteMf8(fx, path, 4, false, true));
  {
    Reader whole("MF8", path, 20);
    CheckAll(whole, Records(), true);
  }
  const std::string bytes = mffix::ReadFile(path);
  ASSERT_FALSE(bytes.empty());
  const size_t firstNode = bytes.find(mffix::RecordHeader(3, 1022), 2048);
  ASSERT_NE(firstNode, std::string::npos);
  ASSERT_TRUE(mffix::WriteFile(path, bytes.substr(0, firstNode)));
  Reader cut("MF8", path, 20);
  ASSERT_EQ(cut.openStatus, 0) << cut.err.CStr();
  ASSERT_NE(cut.fd.KeyFieldSets, nullptr);
  EXPECT_EQ(cut.fd.KeyFieldSets->Count, 3);
  EXPECT_EQ(cut.FileOrder(213), Records());
  EXPECT_EQ(std::string(cut.err.CStr()).rfind("Error while reading: the data file was cut short: it ends at offset " +
                                                  std::to_string(firstNode) + ", before the index node at offset ",
                                              0),
            0u)
      << cut.err.CStr();
  EXPECT_EQ(cut.fd.reader->Read(1, 0, 0, -1, cut.err), 213);
  EXPECT_STREQ(cut.err.CStr(), "MF80708: Index file corrupted.");
}

TEST(MfIndexedOpen, ScoIndexNamedWithChangedExtension) {
  // x.dat with x.idx (not x.dat.idx): the data file opens; the index layer
  // looks for x.dat.idx only, so the file reads without keys.
  const std::string data = TempPath("scoext.dat");
  ASSERT_TRUE(mffix::WriteSco(MakeFixture(3, false), data));
  ASSERT_EQ(rename((data + ".idx").c_str(), TempPath("scoext.idx").c_str()), 0);
  Reader rd("MFSCO", data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.fd.KeyFieldSets->Count, 0);
  EXPECT_EQ(rd.FileOrder().size(), Records().size());
  remove(TempPath("scoext.idx").c_str());
  Reader none("MFSCO", data, 20);
  EXPECT_EQ(none.openStatus, 208);
  EXPECT_STREQ(none.err.CStr(), "Cannot open index file");
}

}  // namespace

namespace {

// Three levels, two entries a node: leaves [A B] [C K] [K L] [M N]. The
// duplicates of K run from the last leaf of the first subtree into the
// first leaf of the second, whose own first key (not its parent's) tells
// that its lower bound K is inclusive.
TEST(MfIndexedOpen, DuplicatesRunIntoTheFirstLeafOfTheNextSubtree) {
  mffix::Fixture fx;
  fx.records = idxtest::DuplicatesAcrossSubtrees();
  fx.fanout = 2;
  fx.keys.push_back({{{14, 6}}, true});
  const std::string data = TempPath("dupcross.dat");
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, TempPath("dupcross.idx")));
  Reader rd("MF", data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  ASSERT_EQ(rd.fd.KeyFieldSets->Count, 1);
  DrStatus end = 0;
  EXPECT_EQ(idxtest::FindAll(rd, fx.records[3], end), (std::vector<std::string>{fx.records[3], fx.records[4]}));
  EXPECT_EQ(end, 207) << rd.err.CStr();
}

}  // namespace
