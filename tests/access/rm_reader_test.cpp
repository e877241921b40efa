// RM/COBOL and RMKF files written from their byte layouts: header, data
// blocks of compressed records, B-trees of one to three levels with
// prefix-compressed keys, duplicates, keys of several parts; file order, key
// order, key searches, damaged files; sequential and line-sequential files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/rm.h"
#include "indexed_test_util.h"
#include "rm_fixture.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "rmfix_" + std::to_string(getpid()) + "_" + name;
}

// 20-byte records: ID(0,4) NAME(4,10) CITY(14,6); cities repeat.
std::vector<std::string> Records(int n = 13) {
  const char* cities[] = {"PARIS ", "OSLO  ", "ROME  ", "OSLO  ", "BERN  "};
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) {
    char id[12];
    snprintf(id, sizeof id, "%04d", (i * 7) % n + 1);
    std::string name = "NAME" + std::string(size_t(i % 4), '0') + std::to_string(i);
    name.resize(10, ' ');
    r.push_back(std::string(id) + name + cities[i % 5]);
  }
  return r;
}

rmfix::Fixture MakeFixture(int fanout, int n = 13) {
  rmfix::Fixture fx;
  fx.records = Records(n);
  fx.fanout = fanout;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.keys.push_back({{{14, 6}, {0, 4}}, false});
  return fx;
}

using idxtest::Record;
using idxtest::SortedBy;

struct Reader : idxtest::Reader {
  using idxtest::Reader::Reader;
  DrRmFileReader* Rm() { return dynamic_cast<DrRmFileReader*>(fd.reader); }
  std::vector<std::string> KeyOrder(int set) { return idxtest::Reader::KeyOrder(set, "RM0308: Record not found"); }
};

// ---- registry and decompression ----

TEST(RmReader, KindsCapabilitiesAndPresets) {
  RegRdStorage* reg = RegRdStorage::Instance();
  ASSERT_NE(reg, nullptr);
  const int rm = reg->IndexOf(VString("RM")), fsc = reg->IndexOf(VString("FSC"));
  ASSERT_GE(rm, 0);
  EXPECT_EQ(fsc, rm + 1);
  EXPECT_LT(fsc, reg->IndexOf(VString("MF")));
  EXPECT_GT(rm, reg->IndexOf(VString("SEQ")));
  EXPECT_STREQ(reg->Descriptions[rm].CStr(), "RM/RM85 Cobol data files");
  EXPECT_STREQ(reg->Descriptions[fsc].CStr(), "FSC RMKF Cobol files");
  const struct {
    const char* kind;
    uint32_t caps;
    int32_t sizes;
  } kinds[] = {{"RM", 0x4A408F8Bu, 512}, {"FSC", 0x60508F8Bu, 1024}};
  for (const auto& k : kinds) {
    DrFileReader* r = reg->CreateReader(VString(k.kind));
    ASSERT_NE(r, nullptr);
    auto* rm = dynamic_cast<DrRmFileReader*>(r);
    ASSERT_NE(rm, nullptr);
    EXPECT_EQ(r->fd, nullptr);
    EXPECT_EQ(r->GetCapabilities(), k.caps);
    EXPECT_STREQ(r->GetFormatName().CStr(), k.kind);
    EXPECT_EQ(rm->BlockSize, k.sizes);
    EXPECT_EQ(rm->HeaderSize, k.sizes);
    EXPECT_EQ(rm->GetKeyCount(), 0);
    EXPECT_EQ(rm->GetKeyInfo(0), nullptr);
    VString err("untouched");
    EXPECT_EQ(r->Close(err), 212);
    EXPECT_STREQ(err.CStr(), "untouched");
    EXPECT_EQ(r->Read(1, -1, 0, -1, err), 212);
    EXPECT_STREQ(err.CStr(), "RM0303: File was not opened.");
    delete r;
  }
}

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += char(c);
  return s;
}

TEST(RmReader, Decompression) {
  const struct {
    std::string packed;
    int maxLen;
    std::string record;  // empty: a failure with the code below
    const char* code;
  } cases[] = {
      // The worked example: literal ABC, 5 blanks, 3 zeros, 4 stars.
      {Bytes({0x03, 0x41, 0x42, 0x43, 0x83, 0xC1, 0xE9, 0x2A}), 15, "ABC     000****", nullptr},
      {Bytes({0x03, 0x41, 0x42, 0x43, 0x83, 0xC1, 0xE9, 0x2A}), 14, "", "RM1301"},
      // Code 0 gives nothing; the next byte is a code.
      {Bytes({0x00, 0x02, 0x41, 0x42}), 15, "AB", nullptr},
      // The largest runs of each code.
      {Bytes({0xBF, 0xD3, 0xE7, 0xFF, 0x2A, 0x80, 0xC0, 0xD4, 0xE8, 0x2B}), 142,
       std::string(65, ' ') + std::string(21, '0') + std::string(21, '\0') + std::string(26, '*') + "  00" +
           std::string(2, '\0') + "+++",
       nullptr},
      // A literal run that claims more bytes than the record holds.
      {Bytes({0x05, 0x41, 0x42}), 15, "", "RM1201"},
      // A repeat code without the byte it repeats.
      {Bytes({0x01, 0x41, 0xE8}), 15, "", "RM1201"},
      // A literal run longer than the record.
      {Bytes({0x04, 0x41, 0x42, 0x43, 0x44}), 3, "", "RM1201"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxLen);
    rmfix::Fixture fx;
    fx.maxLen = c.maxLen;
    fx.minLen = 1;
    fx.records = {"x", "y"};
    fx.packed = {c.packed, Bytes({0x01, 0x5A})};
    fx.emptyEntries = false;
    const std::string path = TempPath("expand.dat");
    ASSERT_TRUE(rmfix::Write(fx, path));
    Reader rd("RM", path, 0, false);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    const DrStatus s = rd.fd.reader->Read(1, -1, 0, -1, rd.err);
    if (c.code) {
      EXPECT_EQ(s, 217);
      EXPECT_EQ(std::string(rd.err.CStr()), std::string(c.code) + ": File '" + path + "' corrupted.");
      continue;
    }
    ASSERT_EQ(s, 0) << rd.err.CStr();
    EXPECT_EQ(Record(rd.fd), c.record);
    ASSERT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 0) << rd.err.CStr();
    EXPECT_EQ(Record(rd.fd), "Z");
  }
}

// ---- indexed files ----

// Every record found by its key; duplicates continue with from-start 0.
void CheckSearches(Reader& rd, const std::vector<std::string>& recs) {
  for (const std::string& r : recs) {
    rd.Use(r);
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0) << rd.err.CStr() << " " << r;
    EXPECT_EQ(Record(rd.fd), r);
    ASSERT_EQ(rd.fd.reader->Read(0, 2, 7, -1, rd.err), 0) << rd.err.CStr() << " " << r;
    EXPECT_EQ(Record(rd.fd), r);
    std::vector<std::string> same, expect;
    for (const std::string& x : recs)
      if (x.substr(14) == r.substr(14)) expect.push_back(x);
    DrStatus s = rd.fd.reader->Read(0, 1, 1, -1, rd.err);
    while (s == 0 && same.size() <= recs.size()) {
      same.push_back(Record(rd.fd));
      s = rd.fd.reader->Read(0, 1, 0, -1, rd.err);
    }
    EXPECT_EQ(s, 207);
    EXPECT_STREQ(rd.err.CStr(), "RM0308: Record not found");
    EXPECT_EQ(same, expect) << r;
  }
  // A key that is not there; continuing a unique key is refused.
  rd.Use("0099" + recs[0].substr(4));
  EXPECT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), "RM0308: Record not found");
  EXPECT_EQ(rd.fd.reader->Read(0, 0, 0, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), "RM0307: Record not found.");
  EXPECT_EQ(rd.fd.reader->Read(1, rd.fd.KeyFieldSets->Count, 0, -1, rd.err), 211);
  EXPECT_EQ(std::string(rd.err.CStr()), "RM0306: " + std::string(rd.fd.DataFileName.CStr()) + ": Invalid index specified.");
}

class RmIndexed : public ::testing::TestWithParam<int> {};

TEST_P(RmIndexed, FileOrderKeyOrderAndSearches) {
  const int fanout = GetParam();
  for (const char* kind : {"RM", "FSC"}) {
    SCOPED_TRACE(kind);
    rmfix::Fixture fx = MakeFixture(fanout);
    fx.blockSize = std::string(kind) == "FSC" ? 1024 : 512;
    fx.perBlock = 3;
    const std::string path = TempPath("idx_" + std::to_string(fanout) + kind + ".dat");
    ASSERT_TRUE(rmfix::Write(fx, path));
    Reader rd(kind, path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_STREQ(rd.err.CStr(), "");
    DrRmFileReader* r = rd.Rm();
    EXPECT_EQ(r->BlockSize, fx.blockSize);
    EXPECT_EQ(r->DupKeyCount, 1);
    ASSERT_EQ(r->GetKeyCount(), 3);
    ASSERT_NE(r->GetKeyInfo(2), nullptr);
    EXPECT_EQ(r->GetKeyInfo(2)->Count, 2);
    EXPECT_EQ(r->GetKeyInfo(3), nullptr);
    const int levels = r->Indexes->Items[0].Levels;
    EXPECT_EQ(levels, fanout == 2 ? 4 : fanout == 3 ? 3 : fanout == 4 ? 2 : 1);
    ASSERT_EQ(rd.fd.KeyFieldSets->Count, 3);
    EXPECT_EQ(rd.fd.KeyFieldSets->Items[1].DupLen, 1);
    EXPECT_EQ(rd.FileOrder(), fx.records);
    EXPECT_STREQ(rd.err.CStr(), "End of file reached");
    EXPECT_EQ(rd.KeyOrder(0), SortedBy(fx.records, 0, 4));
    EXPECT_EQ(rd.KeyOrder(1), SortedBy(fx.records, 14, 6));
    EXPECT_EQ(rd.KeyOrder(2), SortedBy(fx.records, 14, 6, 0, 4));
    // After the end the walk stays at the end.
    EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 207);
    CheckSearches(rd, fx.records);
    idxtest::CheckSearchesAfterMisses(rd, fx.records);
    // A keyed read leaves file order behind the record it read.
    rd.Use(fx.records[7]);
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0);
    ASSERT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 0) << rd.err.CStr();
    EXPECT_EQ(Record(rd.fd), fx.records[8]);
    // A search leaves key order at the record found.
    const std::vector<std::string> byId = SortedBy(fx.records, 0, 4);
    rd.Use(byId[4]);
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0);
    ASSERT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 0) << rd.err.CStr();
    EXPECT_EQ(Record(rd.fd), byId[5]);
    rd.Use(fx.records[7]);
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0);
    // Mode -1 with a key number reads in file order too.
    ASSERT_EQ(rd.fd.reader->Read(-1, 0, 0, -1, rd.err), 0) << rd.err.CStr();
    EXPECT_EQ(Record(rd.fd), fx.records[8]);
    EXPECT_EQ(rd.fd.reader->Close(rd.err), 0);
    EXPECT_EQ(rd.fd.Layout.Fields.Count, 0);
    EXPECT_EQ(rd.fd.KeyFieldSets, nullptr);
    EXPECT_EQ(r->GetKeyCount(), 0);
    EXPECT_EQ(r->DupKeyCount, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fanouts, RmIndexed, ::testing::Values(2, 3, 4, 100));

// Each key's bytes in the record just read, part after part (the third key
// puts the city before the id); a record too short for a part has none.
TEST(RmKeys, KeyFromRecord) {
  rmfix::Fixture fx = MakeFixture(3);
  const std::string path = TempPath("keyrec.dat");
  ASSERT_TRUE(rmfix::Write(fx, path));
  Reader rd("RM", path, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  DrRmFileReader* r = rd.Rm();
  ASSERT_EQ(r->GetKeyCount(), 3);
  for (const std::string& rec : fx.records) {
    ASSERT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 0) << rd.err.CStr();
    auto key = [&](int k) {
      const LVString b = r->Indexes->Items[k].KeyFromRecord();
      return std::string(b.Text() ? b.Text() : "", size_t(b.Len()));
    };
    EXPECT_EQ(key(0), rec.substr(0, 4));
    EXPECT_EQ(key(1), rec.substr(14, 6));
    EXPECT_EQ(key(2), rec.substr(14, 6) + rec.substr(0, 4));
  }
  r->RecordLen = 17;
  EXPECT_EQ(r->Indexes->Items[0].KeyFromRecord().Len(), 4);
  EXPECT_EQ(r->Indexes->Items[1].KeyFromRecord().Len(), 0);
  EXPECT_EQ(r->Indexes->Items[2].KeyFromRecord().Len(), 0);
}

TEST(RmIndexedOpen, VariableLengthRecordsAcrossManyBlocks) {
  rmfix::Fixture fx;
  fx.maxLen = 300;
  fx.minLen = 10;
  for (int i = 0; i < 60; ++i) {
    char id[12];
    snprintf(id, sizeof id, "%06d", (i * 37) % 60);
    fx.records.push_back(std::string(id) + "    " + std::string(size_t(i * 5 % 290), char('A' + i % 26)));
  }
  fx.keys.push_back({{{0, 6}}, false});
  fx.perBlock = 100;  // as many as fit
  fx.fanout = 5;
  const std::string path = TempPath("var.dat");
  ASSERT_TRUE(rmfix::Write(fx, path));
  Reader rd("RM", path, 300, false);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.fd.reader->GetMinRecLen(), 10);
  EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 300);
  // Mode 2 without fields creates the key's field.
  ASSERT_EQ(rd.fd.Layout.Fields.Count, 1);
  EXPECT_STREQ(rd.fd.Layout.Fields.Items[0].Name.CStr(), "AUTOCREATED-KEY-1-PART-1");
  EXPECT_EQ(rd.FileOrder(), fx.records);
  EXPECT_EQ(rd.KeyOrder(0), SortedBy(fx.records, 0, 6));
}

// The node entries of the leaf: prefix bytes from the previous key, blanks
// after the suffix.
TEST(RmIndexedOpen, PrefixCompressedNodeEntries) {
  rmfix::Fixture fx;
  fx.maxLen = 6;
  fx.minLen = 6;
  fx.records = {"ABD   ", "ABC   ", std::string("\0\0X   ", 6)};
  fx.keys.push_back({{{0, 6}}, false});
  const std::string path = TempPath("prefix.dat");
  const std::string bytes = rmfix::Build(fx);
  // The leaf is the last block. The first key takes its two leading NULs
  // from the zeroed entry buffer (m 2, n 1).
  const std::string leaf = bytes.substr(bytes.size() - 512, 64);
  EXPECT_EQ(leaf.substr(10 + 5, 3), Bytes({2, 1, 'X'}));
  EXPECT_EQ(leaf.substr(10 + 8 + 5, 5), Bytes({0, 3, 'A', 'B', 'C'}));
  EXPECT_EQ(leaf.substr(10 + 8 + 10 + 5, 3), Bytes({2, 1, 'D'}));
  ASSERT_TRUE(rmfix::WriteFile(path, bytes));
  Reader rd("RM", path, 6, false);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  const DrRmCobolDictionary& d = rd.Rm()->Indexes->Items[0].Dictionaries[0];
  ASSERT_EQ(d.GetEntryCount(), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.GetEntry(0)), 6), std::string("\0\0X   ", 6));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.GetEntry(1)), 6), "ABC   ");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.GetEntry(2)), 6), "ABD   ");
  uint32_t block = 0, id = 0;
  d.GetRecPointer(2, block, id);
  EXPECT_EQ(block, 1u);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(rd.KeyOrder(0), (std::vector<std::string>{fx.records[2], fx.records[1], fx.records[0]}));
}

// Three levels, two entries a node: the duplicates of K run from the last
// leaf of one subtree into the first leaf of the next.
TEST(RmIndexedOpen, DuplicatesRunIntoTheFirstLeafOfTheNextSubtree) {
  rmfix::Fixture fx;
  fx.records = idxtest::DuplicatesAcrossSubtrees();
  fx.fanout = 2;
  fx.keys.push_back({{{14, 6}}, true});
  const std::string path = TempPath("dupcross.dat");
  ASSERT_TRUE(rmfix::Write(fx, path));
  Reader rd("RM", path, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.Rm()->Indexes->Items[0].Levels, 3);
  DrStatus end = 0;
  EXPECT_EQ(idxtest::FindAll(rd, fx.records[3], end), (std::vector<std::string>{fx.records[3], fx.records[4]}));
  EXPECT_EQ(end, 207) << rd.err.CStr();
}

TEST(RmIndexedOpen, KeyTables) {
  // No keys at all: keyed reads answer RM0306.
  rmfix::Fixture none = MakeFixture(3);
  none.keys.clear();
  const std::string p1 = TempPath("nokeys.dat");
  ASSERT_TRUE(rmfix::Write(none, p1));
  Reader r1("RM", p1, 20);
  ASSERT_EQ(r1.openStatus, 0) << r1.err.CStr();
  EXPECT_EQ(r1.Rm()->GetKeyCount(), 0);
  EXPECT_EQ(r1.fd.reader->Read(1, 0, 0, -1, r1.err), 211);
  EXPECT_EQ(r1.FileOrder(), none.records);

  // Levels 0: the key is there, its reads find nothing.
  rmfix::Fixture flat = MakeFixture(3);
  flat.levelsOverride = {0};
  const std::string p2 = TempPath("flat.dat");
  ASSERT_TRUE(rmfix::Write(flat, p2));
  Reader r2("RM", p2, 20);
  ASSERT_EQ(r2.openStatus, 0) << r2.err.CStr();
  EXPECT_EQ(r2.Rm()->Indexes->Items[0].Levels, 0);
  EXPECT_EQ(r2.fd.reader->Read(1, 0, 0, -1, r2.err), 207);
  EXPECT_STREQ(r2.err.CStr(), "RM0308: Record not found");
  r2.Use(flat.records[0]);
  EXPECT_EQ(r2.fd.reader->Read(0, 0, 1, -1, r2.err), 207);
  EXPECT_EQ(r2.KeyOrder(1).size(), flat.records.size());

  // A key of two parts: the first with flag 2, the last with flag 1: one
  // key, duplicates allowed, levels and root from the last part.
  rmfix::Fixture two = MakeFixture(3);
  two.keys = {{{{14, 6}, {4, 4}}, true}};
  const std::string p3 = TempPath("twoparts.dat");
  ASSERT_TRUE(rmfix::Write(two, p3));
  Reader r3("RM", p3, 20, false);
  ASSERT_EQ(r3.openStatus, 0) << r3.err.CStr();
  ASSERT_EQ(r3.Rm()->GetKeyCount(), 1);
  EXPECT_EQ(r3.Rm()->Indexes->Items[0].DupLen, 1);
  EXPECT_EQ(r3.Rm()->DupKeyCount, 1);
  EXPECT_EQ(r3.Rm()->Indexes->Items[0].KeyParts.Count, 2);
  EXPECT_EQ(r3.Rm()->Indexes->Items[0].Levels, 3);
  EXPECT_EQ(r3.KeyOrder(0), SortedBy(two.records, 14, 6, 4, 4));
}

std::string Patched(const std::string& bytes, size_t at, const std::string& with) {
  std::string b = bytes;
  b.replace(at, with.size(), with);
  return b;
}

// Mended: an empty file (no data block, each key's root a node of no entry,
// used length 10) was refused as corrupted. It opens, and every reading
// finds nothing.
TEST(RmIndexedOpen, EmptyFile) {
  for (const auto& [kind, blockSize] : {std::tuple{"RM", 512}, std::tuple{"FSC", 1024}}) {
    SCOPED_TRACE(kind);
    rmfix::Fixture fx = MakeFixture(3, 0);
    fx.blockSize = blockSize;
    const std::string bytes = rmfix::Build(fx);
    ASSERT_EQ(bytes.size(), size_t(blockSize) * 4);  // the header and three roots
    ASSERT_EQ(bytes.substr(size_t(blockSize) + 6, 2), Bytes({0, 10}));
    const std::string path = TempPath(std::string("empty_") + kind + ".dat");
    ASSERT_TRUE(rmfix::WriteFile(path, bytes));
    Reader rd(kind, path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    ASSERT_EQ(rd.Rm()->GetKeyCount(), 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rd.Rm()->Indexes->Items[k].Levels, 1);
      EXPECT_EQ(rd.Rm()->Indexes->Items[k].Dictionaries[0].GetEntryCount(), 0);
    }
    EXPECT_EQ(rd.FileOrder(), std::vector<std::string>());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rd.KeyOrder(k), std::vector<std::string>());
    rd.Use("0001NAME      OSLO  ");
    EXPECT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 207);
    EXPECT_STREQ(rd.err.CStr(), "RM0308: Record not found");
    EXPECT_EQ(rd.fd.reader->Read(0, 1, 1, -1, rd.err), 207);
    EXPECT_STREQ(rd.err.CStr(), "RM0308: Record not found");
  }
  // Only a root may hold no entry, and only of a tree of one level: a
  // payload of 1 to 3 bytes, a used length below the header's 10, and a
  // root without entries above a second level stay corrupted.
  rmfix::Fixture fx = MakeFixture(3, 0);
  const std::string empty = rmfix::Build(fx);
  fx.levelsOverride = {2};
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {Patched(empty, 512 + 6, Bytes({0, 11})), "RM3008: File corrupted."},
      {Patched(empty, 512 + 6, Bytes({0, 13})), "RM3008: File corrupted."},
      {Patched(empty, 512 + 6, Bytes({0, 9})), "RM3008: File corrupted."},
      {Patched(empty, 512 + 6, Bytes({0, 0})), "RM3008: File corrupted."},
      {rmfix::Build(fx), "RM2504: Indexed file corrupted: no such entry in the parent node."},
  };
  const std::string path = TempPath("empty_bad.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(rmfix::WriteFile(path, c.bytes));
    Reader rd("RM", path, 20);
    EXPECT_EQ(rd.openStatus, 217);
    EXPECT_STREQ(rd.err.CStr(), c.text);
  }
}

// ---- damaged indexed files ----

TEST(RmDamaged, OpenFailuresGiveTheirMessageAndCloseTheFile) {
  const rmfix::Fixture fx = MakeFixture(3);
  const std::string good = rmfix::Build(fx);
  const std::string path = TempPath("bad.dat");
  const std::string name = path;
  const size_t leaf = 512 * 6;  // the first node: key 0's first leaf
  const size_t root = size_t(uint8_t(good[256 + 8]) << 8 | uint8_t(good[256 + 9])) * 512;  // key 0's root
  ASSERT_EQ(good.substr(leaf, 2), Bytes({0, 2}));
  const struct {
    std::string bytes;
    DrStatus status;
    std::string text;
  } cases[] = {
      {good.substr(0, 100), 217, "RM0101: File '" + name + "' corrupted."},
      {Patched(good, 6, "RMkF"), 217, "RM0102: File '" + name + "' corrupted: wrong signature."},
      {Patched(good, 26, Bytes({0, 11})), 217, "RM0107: File '" + name + "' corrupted: block size 11."},
      {Patched(good, 28, Bytes({0x7F, 0xFF})), 217, "RM3403: File corrupted."},
      {Patched(good, 256 + 5, Bytes({33})), 217, "RM3405: File corrupted: the index tree is too deep."},
      {Patched(good, 256 + 2, Bytes({0, 21})), 217, "RM3404: File corrupted: bad key description."},
      {Patched(good, leaf + 6, Bytes({0, 13})), 217, "RM3008: File corrupted."},
      // A node below the root holds entries: its parent names it.
      {Patched(good, leaf + 6, Bytes({0, 10})), 217, "RM3008: File corrupted."},
      {Patched(good, leaf + 6, Bytes({0x02, 0x01})), 217, "RM3008: File corrupted."},
      {Patched(good, leaf + 10 + 5, Bytes({3, 2})), 217, "RM3007: Indexed file corrupted"},
      {good.substr(0, root + 5), 217, "RM3005: Indexed file corrupted"},
      {good.substr(0, root + 12), 217, "RM3006: Indexed file corrupted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(rmfix::WriteFile(path, c.bytes));
    Reader rd("RM", path, 20);
    EXPECT_EQ(rd.openStatus, c.status);
    EXPECT_EQ(std::string(rd.err.CStr()), c.text);
    EXPECT_EQ(rd.Rm()->DataFile, nullptr);
    EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 212);
  }
  // The descriptor's record length must match when the layout has fields.
  ASSERT_TRUE(rmfix::WriteFile(path, Patched(good, 18, Bytes({0, 200}))));
  Reader differs("RM", path, 180);
  EXPECT_EQ(differs.openStatus, 215);
  EXPECT_STREQ(differs.err.CStr(), "RM0103: RDD file differs from Data file\nRDD file says MaxRecLen is 180 while it is 200");
  Reader bare("RM", path, 180, false);
  EXPECT_EQ(bare.openStatus, 0) << bare.err.CStr();
  EXPECT_EQ(bare.fd.reader->GetMaxRecLen(), 200);
  // Text-mode transfer, a missing file, a relative file.
  ASSERT_TRUE(rmfix::WriteFile(path, "12345\r\nRMKF\r\n" + std::string(500, 'x')));
  Reader ascii("RM", path, 20);
  EXPECT_EQ(ascii.openStatus, 217);
  EXPECT_STREQ(ascii.err.CStr(), "RM0111: File corrupted (It was downloaded in ASCII mode).");
  Reader missing("RM", TempPath("nonexistent.dat"), 20);
  EXPECT_EQ(missing.openStatus, 212);
  EXPECT_STREQ(missing.err.CStr(), "Cannot open file.");
  ASSERT_TRUE(rmfix::WriteFile(path, good));
  Reader relative("FSC", path, 20, true, 5);
  EXPECT_EQ(relative.openStatus, 204);
  EXPECT_STREQ(relative.err.CStr(), "RM0106: Relative file cannot be read.");
}

TEST(RmDamaged, NodeThatPointsBackIsRefused) {
  rmfix::Fixture fx = MakeFixture(3);
  std::string bytes = rmfix::Build(fx);
  // Key 0's root: its first entry points to the root itself.
  const uint32_t root = uint32_t(uint8_t(bytes[256 + 8])) << 8 | uint8_t(bytes[256 + 9]);
  bytes.replace(size_t(root) * 512 + 10, 4, Bytes({0, 0, int(root >> 8), int(root & 0xFF)}));
  const std::string path = TempPath("cycle.dat");
  ASSERT_TRUE(rmfix::WriteFile(path, bytes));
  Reader rd("RM", path, 20);
  EXPECT_EQ(rd.openStatus, 217);
  EXPECT_STREQ(rd.err.CStr(), "RM2505: Indexed file corrupted: a node points back to its own path.");
}

TEST(RmDamaged, ReadFailures) {
  const rmfix::Fixture fx = MakeFixture(3);
  const std::string good = rmfix::Build(fx);
  const std::string path = TempPath("readbad.dat");
  ASSERT_TRUE(rmfix::WriteFile(path, good));
  {
    Reader rd("RM", path, 20);
    ASSERT_EQ(rd.openStatus, 0);
    EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, 3, rd.err), 217);
    EXPECT_STREQ(rd.err.CStr(), "RM0301: DrRmFileReader::Read(): index_number and rec_no mismatch");
    EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, 0, rd.err), 201);
    EXPECT_STREQ(rd.err.CStr(), "RM0302: DrRmFileReader::ReadByRecNo(): function not implemented.");
    EXPECT_EQ(rd.fd.reader->Read(-1, -1, 0, -1, rd.err), 201);
    EXPECT_STREQ(rd.err.CStr(), "RM0304: DrRmFileReader::ReadPrev() not implemented.");
  }
  // A truncated file: every record of the whole blocks, then the message.
  std::string cut = good.substr(0, 512 * 2 + 300);
  ASSERT_TRUE(rmfix::WriteFile(path, cut));
  {
    Reader rd("RM", path, 20);
    // The index lies beyond the cut: the keys cannot be loaded.
    EXPECT_EQ(rd.openStatus, 217);
  }
  rmfix::Fixture nokeys = fx;
  nokeys.keys.clear();
  const std::string whole = rmfix::Build(nokeys);
  // Mended: of a last block the file cuts off, the records that are whole
  // are read; the one the cut runs through is reported.
  ASSERT_TRUE(rmfix::WriteFile(path, whole.substr(0, whole.size() - 100)));
  {
    Reader rd("RM", path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.FileOrder(), nokeys.records);
  }
  ASSERT_TRUE(rmfix::WriteFile(path, whole.substr(0, whole.size() - 512 + 40)));
  {
    Reader rd("RM", path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    const std::vector<std::string> got = rd.FileOrder(213);
    EXPECT_STREQ(rd.err.CStr(),
                 "Error while reading: the data file ends inside a record: the last 3 bytes, from offset 2597, are no "
                 "whole record.");
    // Five records a block: the last block's first is whole.
    EXPECT_EQ(got, std::vector<std::string>(nokeys.records.begin(), nokeys.records.end() - 2));
  }
  // A record entry that runs past the used length; a data block whose used
  // length is too large; a data block of used length 11 named by the index.
  const size_t first = 512;
  const struct {
    std::string bytes;
    int key;  // -1 file order, else the key read in key order
    DrStatus status;
    std::string text;
  } cases[] = {
      {Patched(good, first + 6, Bytes({0, 30})), -1, 217, "RM1501: File '" + path + "' corrupted."},
      {Patched(good, first + 8 + 2 + 4, Bytes({0, 0})), -1, 217, "RM1501: File '" + path + "' corrupted."},
      {Patched(good, first + 6, Bytes({0x02, 0x01})), -1, 217,
       "RM1102: File '" + path + "' corrupted.\nData: 513/512"},
      {Patched(good, first + 6, Bytes({0, 11})), 0, 217, "RM1102: File '" + path + "' corrupted.\nData: 11/512"},
      {Patched(good, first, Bytes({0, 2})), 0, 213, "RM1101: Non-data block requested as data block in file '" + path + "'"},
      {Patched(good, first + 6, Bytes({0, 30})), 0, 217, "RM1601: File '" + path + "' corrupted."},
      {Patched(good, first + 8, Bytes({0, 9})), 0, 207, "RM1600: Record not found."},
      // Key 0's first leaf (block 6) names a block beyond the end of the file.
      {Patched(good, 512 * 6 + 10, Bytes({0x7F, 0, 0, 0})), 0, 213, "RM0310: Index file corrupted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(rmfix::WriteFile(path, c.bytes));
    Reader rd("RM", path, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    DrStatus s = 0;
    for (int n = 0; s == 0 && n < 100; ++n) s = rd.fd.reader->Read(1, c.key, 0, -1, rd.err);
    EXPECT_EQ(s, c.status);
    EXPECT_EQ(std::string(rd.err.CStr()), c.text);
  }
  // A node that fails to load during a read: "RM0309".
  std::string badNode = good;
  // Key 0 (fanout 3, 13 records) has leaves at blocks 6..10; the second
  // leaf gets an impossible used length.
  badNode.replace(512 * 7 + 6, 2, Bytes({0, 1}));
  ASSERT_TRUE(rmfix::WriteFile(path, badNode));
  Reader rd("RM", path, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  DrStatus s = 0;
  int n = 0;
  while ((s = rd.fd.reader->Read(1, 0, 0, -1, rd.err)) == 0) ++n;
  EXPECT_EQ(n, 3);
  EXPECT_EQ(s, 213);
  EXPECT_STREQ(rd.err.CStr(), "RM0309: Index file corrupted.");
}

// Records beyond 4 GiB: the positions are 64-bit (a sparse file).
TEST(RmIndexedOpen, DataBlockBeyondFourGiB) {
  rmfix::Fixture fx;
  fx.records = {"0001NAME1     OSLO  "};
  fx.keys.push_back({{{0, 4}}, false});
  fx.emptyEntries = false;
  fx.spareBlocks = false;
  std::string bytes = rmfix::Build(fx);  // header, data block 1, leaf block 2
  const uint32_t far = 0x00A00001u;      // 5 GiB / 512 + 1
  const std::string dataBlock = bytes.substr(512, 512);
  bytes.replace(512 * 2 + 10, 4, Bytes({0x00, 0xA0, 0x00, 0x01}));
  bytes.replace(512, 512, std::string(512, '\0'));
  const std::string path = TempPath("far.dat");
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  ASSERT_EQ(fseeko(f, off_t(far) * 512, SEEK_SET), 0);
  ASSERT_EQ(fwrite(dataBlock.data(), 1, dataBlock.size(), f), dataBlock.size());
  ASSERT_EQ(fclose(f), 0);
  Reader rd("RM", path, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  ASSERT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 0) << rd.err.CStr();
  EXPECT_EQ(Record(rd.fd), fx.records[0]);
  EXPECT_EQ(rd.Rm()->CurrentBlock, int64_t(far));
  rd.fd.reader->Close(rd.err);
  remove(path.c_str());
}

// ---- sequential and line-sequential files ----

TEST(RmSequential, FixedAndLineSequential) {
  const std::string path = TempPath("seq.dat");
  ASSERT_TRUE(rmfix::WriteFile(path, "AAAAABBBBBCCC"));
  {
    Reader rd("RM", path, 5, false, 1);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 5);
    // Mended: the short last record is reported, not taken for the end.
    EXPECT_EQ(rd.FileOrder(213), (std::vector<std::string>{"AAAAA", "BBBBB"}));
    EXPECT_STREQ(rd.err.CStr(),
                 "Error while reading: the data file ends inside a record: the last 3 bytes, from offset 10, are no "
                 "whole record of 5 bytes.\nThe file's 13 bytes are no whole number of records of 5 bytes; no "
                 "record length from 3 to 10 bytes would divide them. A record length other than the program's "
                 "often comes of the sizes of binary items: check the storage mode the descriptor was written with "
                 "(Layscan -lo-stor-mode).");
    EXPECT_EQ(Record(rd.fd), "BBBBB");
    EXPECT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 211);
    EXPECT_EQ(std::string(rd.err.CStr()), "RM0306: " + path + ": Invalid index specified.");
  }
  ASSERT_TRUE(rmfix::WriteFile(path, "AAAAABBBBB"));
  {
    Reader rd("FSC", path, 5, false, 1);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.FileOrder(), (std::vector<std::string>{"AAAAA", "BBBBB"}));
    EXPECT_STREQ(rd.err.CStr(), "RM0311: End of file reached.");
  }
  {
    Reader rd("RM", path, 0, false, 1);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 206);
    EXPECT_STREQ(rd.err.CStr(), "RM0313: No data read");
  }
  // Lines: CR LF, LF alone, blanks dropped by the writer, a last line
  // without its line end.
  ASSERT_TRUE(rmfix::WriteFile(path, "ONE  12\r\nTWO\nTHREE34\r\nFOUR"));
  {
    Reader rd("RM", path, 7, false, 2);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 9);
    EXPECT_EQ(rd.FileOrder(),
              (std::vector<std::string>{"ONE  12\r\n", "TWO    \r\n", "THREE34\r\n", "FOUR   \r\n"}));
    EXPECT_STREQ(rd.err.CStr(), "RM0311: End of file reached.");
  }
}

// Real fixed-length records: the carddemo account file read as a sequential
// file with 300-byte records.
TEST(RmSequential, CarddemoAccounts) {
  const std::string path = std::string(ORDOMAT_CORPUS) + "/carddemo/data/EBCDIC/AWS.M2.CARDDEMO.ACCTDATA.PS";
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) GTEST_SKIP() << "the carddemo corpus is not available: " << path;
  std::string all(15000, '\0');
  ASSERT_EQ(fread(all.data(), 1, all.size(), f), all.size());
  fclose(f);
  Reader rd("RM", path, 300, false, 1);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  const std::vector<std::string> got = rd.FileOrder();
  ASSERT_EQ(got.size(), 50u);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], all.substr(i * 300, 300)) << i;
}

}  // namespace
