// ACUCOBOL files written from their byte layouts: versions 3 and 4, plain and
// compressed frames, trees of one to four levels, duplicates, several keys
// of several parts; file order, key order, key searches, damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/keys.h"
#include "access/readers/acu.h"
#include "access/recog.h"
#include "acu_fixture.h"
#include "indexed_test_util.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "acu_" + std::to_string(getpid()) + "_" + name;
}

// 20-byte records ID(0,4) NAME(4,10) CITY(14,6); cities repeat, so that
// equal keys run across nodes.
std::vector<std::string> Records(int n = 30) {
  const char* cities[] = {"PARIS ", "OSLO  ", "ROME  ", "OSLO  ", "BERN  ", "OSLO  "};
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) {
    char id[5];
    snprintf(id, sizeof id, "%04d", (i * 7) % 31 + 1);
    std::string name = i % 4 ? "NAME" + std::to_string(i) : std::string("00000");
    name.resize(10, ' ');
    r.push_back(std::string(id) + name + cities[i % 6]);
  }
  return r;
}

acufix::Fixture MakeFixture(int version, int fanout, bool compressed) {
  acufix::Fixture fx;
  fx.version = version;
  fx.records = Records();
  fx.fanout = fanout;
  fx.compressed = compressed;
  fx.holeEvery = 4;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.keys.push_back({{{14, 6}, {0, 4}}, false});
  return fx;
}

using idxtest::AddField;
using idxtest::Record;
using idxtest::SortedBy;

struct Reader : idxtest::Reader {
  Reader(const std::string& path, int32_t maxLen, bool withFields = true, int organization = 4, int mode = 2)
      : idxtest::Reader("ACU", path, maxLen, withFields, uint8_t(organization), mode) {}
  DrAcuFileReader* Acu() { return dynamic_cast<DrAcuFileReader*>(fd.reader); }
  std::vector<std::string> KeyOrder(int set) { return idxtest::Reader::KeyOrder(set, "ACU0312: Record not found"); }
  void Take(const std::string& r) { Use(r); }
};

void CheckSearches(Reader& rd, const std::vector<std::string>& recs) {
  for (const std::string& r : recs) {
    rd.Take(r);
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0) << rd.err.CStr() << " " << r;
    EXPECT_EQ(Record(rd.fd), r);
    rd.Take(r);
    ASSERT_EQ(rd.fd.reader->Read(0, 2, 1, -1, rd.err), 0) << rd.err.CStr() << " " << r;
    EXPECT_EQ(Record(rd.fd), r);
    // Every record of the same city, in file order, from the first on.
    rd.Take(r);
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
  std::string missing = "0099" + recs[0].substr(4);
  rd.Take(missing);
  EXPECT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), "ACU0312: Record not found");
  EXPECT_EQ(rd.fd.reader->Read(0, 0, 0, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), "ACU0311: Record not found.");
  EXPECT_EQ(rd.fd.reader->Read(1, 7, 0, -1, rd.err), 211);
  EXPECT_EQ(std::string(rd.err.CStr()), "ACU0310: " + std::string(rd.fd.DataFileName.CStr()) + ": Invalid index specified.");
}

struct Params {
  int version;
  int fanout;
  bool compressed;
};

void PrintTo(const Params& p, std::ostream* os) {
  *os << "version " << p.version << ", fanout " << p.fanout << (p.compressed ? ", compressed" : ", plain");
}

class AcuIndexed : public ::testing::TestWithParam<Params> {};

TEST_P(AcuIndexed, FileOrderKeyOrderAndSearches) {
  const Params p = GetParam();
  const std::string tag = std::to_string(p.version) + "_" + std::to_string(p.fanout) + (p.compressed ? "c" : "p");
  const std::string data = TempPath(tag + ".dat");
  ASSERT_TRUE(acufix::WriteIndexed(MakeFixture(p.version, p.fanout, p.compressed), data, TempPath(tag + ".vix")));
  Reader rd(data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.Acu()->GetVersion(), p.version);
  EXPECT_EQ(rd.Acu()->Compressed, p.compressed ? 1 : 0);
  EXPECT_EQ(rd.Acu()->DupKeyCount, 1);
  const std::vector<std::string> recs = Records();
  EXPECT_EQ(rd.FileOrder(), recs);
  ASSERT_EQ(rd.fd.KeyFieldSets->Count, 3);
  EXPECT_EQ(rd.KeyOrder(0), SortedBy(recs, 0, 4));
  EXPECT_EQ(rd.KeyOrder(1), SortedBy(recs, 14, 6));
  EXPECT_EQ(rd.KeyOrder(2), SortedBy(recs, 14, 6, 0, 4));
  EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 207);
  CheckSearches(rd, recs);
  idxtest::CheckSearchesAfterMisses(rd, recs);
  EXPECT_EQ(rd.fd.reader->Close(rd.err), 0);
  EXPECT_EQ(rd.fd.Layout.Fields.Count, 0);
  EXPECT_EQ(rd.fd.KeyFieldSets, nullptr);
  EXPECT_EQ(rd.fd.reader->Close(rd.err), 212);
  EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 212);
  EXPECT_STREQ(rd.err.CStr(), "ACU0302: File was not opened.");
}

INSTANTIATE_TEST_SUITE_P(Files, AcuIndexed,
                         ::testing::Values(Params{4, 2, false}, Params{4, 3, true}, Params{4, 100, false},
                                           Params{3, 2, true}, Params{3, 3, false}, Params{3, 100, true}),
                         [](const ::testing::TestParamInfo<Params>& i) {
                           return "v" + std::to_string(i.param.version) + "_fanout" + std::to_string(i.param.fanout) +
                                  (i.param.compressed ? "_compressed" : "_plain");
                         });

// A version-3 frame that ends exactly 4 bytes before its block's end: the
// next frame begins at the link.
TEST(AcuChain, FrameEndingAtTheLink) {
  acufix::Fixture fx;
  fx.version = 3;
  fx.recLen = fx.minLen = 35;  // 13 frames of 39 bytes fill 507 bytes of the first block
  for (int i = 0; i < 20; ++i) fx.records.push_back(std::string(35, char('A' + i)));
  fx.keys.push_back({{{0, 2}}, false});
  std::vector<uint32_t> frames;
  const std::string data = TempPath("link.dat");
  ASSERT_TRUE(acufix::WriteIndexed(fx, data, "", &frames));
  ASSERT_EQ(frames[13] % 512, 508u);
  DrFileDescr fd;
  fd.DataFileName = VString(data.c_str());
  fd.Organization = 4;
  fd.Layout.MaxRecordLength = 35;
  AddField(fd, "K", 0, 2);
  fd.reader = RegRdStorage::Instance()->CreateReader(VString("ACU"));
  fd.reader->fd = &fd;
  VString err;
  ASSERT_EQ(fd.reader->Open(err), 0) << err.CStr();
  int n = 0;
  while (fd.reader->Read(1, -1, 0, -1, err) == 0) EXPECT_EQ(Record(fd), fx.records[size_t(n++)]);
  EXPECT_EQ(n, 20);
  // Key order reaches that frame through the index too.
  std::vector<std::string> got;
  while (fd.reader->Read(1, 0, 0, -1, err) == 0) got.push_back(Record(fd));
  EXPECT_EQ(got, fx.records);
}

TEST(AcuExpand, EscapeCodes) {
  DrAcuFileReader r;
  r.Compressed = 1;
  r.MaxRecLen = 6;
  r.MinRecLen = 0;
  VString err;
  const struct {
    std::string in;
    std::string out;
    const char* text;
  } cases[] = {
      {std::string("\xFB\x00" "A", 3), "A", ""},
      {"\xFA\xFA", "\xFA", ""},
      {"\xFE\x41\x03", "AAA", ""},
      {"\xFD\x05", "     ", ""},
      {"\xFC\x02\xFB\x01Z", std::string("00\0Z", 4), ""},
      {"ABCDEF", "ABCDEF", ""},
      {"ABCDEF\xFA\xFA", "", "ACU0200: File corrupted."},
      {"ABCDE\xFB\x02", "", "ACU0201: File corrupted."},
      {"\xFC\x07", "", "ACU0202: File corrupted."},
      {"\xFD\x07", "", "ACU0203: File corrupted."},
      {"\xFE\x20\x07", "", "ACU0204: File corrupted."},
      {"ABCDEFG", "", "ACU0205: File corrupted."},
      // An escape whose operands lie past the used bytes.
      {"AB\xFE\x20", "", "ACU0204: File corrupted."},
      {"AB\xFD", "", "ACU0203: File corrupted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    LVString frame, record;
    frame.AppendBuf(c.in.data(), int32_t(c.in.size()), 0);
    // Bytes after the used ones are never read.
    frame.AppendBuf("\xFE\xFE\xFE", 3, 0);
    DrStatus s = r.Expand(frame, record, int32_t(c.in.size()), err);
    if (*c.text) {
      EXPECT_EQ(s, 217);
      EXPECT_STREQ(err.CStr(), c.text);
    } else {
      ASSERT_EQ(s, 0) << err.CStr();
      EXPECT_EQ(std::string(record.Text(), size_t(record.Len())), c.out);
    }
  }
  r.MinRecLen = 4;
  LVString frame, record;
  frame.AppendBuf("ABC", 3, 0);
  EXPECT_EQ(r.Expand(frame, record, 3, err), 217);
  EXPECT_STREQ(err.CStr(), "ACU0206: File corrupted.");
}

// Node entries decoded from hand-made bytes (key length 3, version 3).
TEST(AcuNode, EntryDecoding) {
  const std::string path = TempPath("node.bin");
  std::string node = std::string("\x00\x00\x18", 3) +                                   //
                     std::string("\xFF\xFF\xFE\x00\x05\x00\x00\x41\x42\x43", 10) +       // ABC at 512
                     std::string("\xFF\xFF\xFC\x00\x02\x03\x44", 7) +                   // ABD at 1024
                     std::string("\xFF\xFF\xFA\x00\x02\x00\x7F", 7);                    // high values
  ASSERT_TRUE(mffix::WriteFile(path, node + std::string(40, '\0')));
  DrFileDescr fd;
  DrAcuFileReader* r = new DrAcuFileReader;
  fd.reader = r;
  r->fd = &fd;
  r->IndexFile = fopen(path.c_str(), "rb");
  ASSERT_NE(r->IndexFile, nullptr);
  r->Version = 3;
  DrAcuCobolDictionary d;
  d.Fd = &fd;
  d.KeyLen = 3;
  VString err;
  ASSERT_EQ(d.Load(0, err), 0) << err.CStr();
  ASSERT_EQ(d.GetEntryCount(), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.GetEntry(0)), 3), "ABC");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.GetEntry(1)), 3), "ABD");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.GetEntry(2)), 3), "\xFF\xFF\xFF");
  uint32_t pos = 0, high = 9;
  d.GetRecPointer(0, pos, high);
  EXPECT_EQ(pos, 512u);
  EXPECT_EQ(high, 0u);
  d.GetRecPointer(1, pos, high);
  EXPECT_EQ(pos, 1024u);

  // Damaged nodes: entry area too small or too large, an entry whose
  // lengths do not add up, a node past the end.
  const struct {
    std::string bytes;
    const char* text;
  } bad[] = {
      {std::string("\x00\x00\x07", 3), "ACU3008: File corrupted."},
      {std::string("\x00\x02\x01", 3), "ACU3008: File corrupted."},
      {std::string("\x00\x00\x0A\xFF\xFF\xFE\x00\x04\x00\x41\x42\x43\x44", 13), "ACU3007: Indexed file corrupted"},
      {std::string("\x00\x00\x0A\xFF\xFF\xFE\x00\x00\x05\x41\x42\x43\x44", 13), "ACU3007: Indexed file corrupted"},
      {std::string("\x00\x00\x40\x00", 4), "ACU3006: Indexed file corrupted."},
      {std::string("\x00\x00", 2), "ACU3005: Indexed file corrupted"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    fclose(r->IndexFile);
    ASSERT_TRUE(mffix::WriteFile(path, b.bytes));
    r->IndexFile = fopen(path.c_str(), "rb");
    EXPECT_EQ(d.Load(0, err), 217);
    EXPECT_STREQ(err.CStr(), b.text);
  }
  DrAcuCobolDictionary lone;
  EXPECT_EQ(lone.Load(0, err), 202);
  EXPECT_STREQ(err.CStr(), "ACU3001: Assertion failed.");
}

// Rewrites bytes of a file.
void Patch(const std::string& path, size_t at, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(fseek(f, long(at), SEEK_SET), 0);
  ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  ASSERT_EQ(fclose(f), 0);
}

TEST(AcuOpen, HeaderChecksAndKeyFields) {
  const std::string data = TempPath("open.dat");
  ASSERT_TRUE(acufix::WriteIndexed(MakeFixture(4, 3, false), data, TempPath("open.vix")));
  // The record length against the descriptor, only with fields.
  Reader differs(data, 21);
  EXPECT_EQ(differs.openStatus, 215);
  EXPECT_STREQ(differs.err.CStr(), "ACU0105: RDD file differs from Data file\nRDD file says MaxRecLen is 21 while it is 20");
  EXPECT_EQ(differs.fd.reader->Close(differs.err), 212);
  Reader bare(data, 21, false);
  EXPECT_EQ(bare.openStatus, 0) << bare.err.CStr();
  EXPECT_EQ(bare.fd.Layout.Fields.Count, 0);  // mode 2 passes unmatched parts over
  EXPECT_EQ(bare.fd.KeyFieldSets->Count, 0);
  EXPECT_EQ(bare.FileOrder().size(), 30u);
  // Mode 1 creates the fields of the key parts.
  Reader made(data, 0, false, 4, 1);
  ASSERT_EQ(made.openStatus, 0) << made.err.CStr();
  ASSERT_EQ(made.fd.Layout.Fields.Count, 2);
  EXPECT_STREQ(made.fd.Layout.Fields.Items[0].Name.CStr(), "AUTOCREATED-KEY-1-PART-1");
  EXPECT_STREQ(made.fd.Layout.Fields.Items[1].Name.CStr(), "AUTOCREATED-KEY-2-PART-1");
  EXPECT_EQ(made.fd.KeyFieldSets->Count, 3);
  // Reads that the reader does not do.
  const struct {
    int mode, index, recNo;
    DrStatus status;
    const char* text;
  } reads[] = {
      {-1, -1, -1, 201, "ACU0303: Read:ReadPrev() not implemented."},
      {1, -1, 0, 201, "ACU0308: DrAcuFileReader::ReadByRecNo(): function not implemented."},
      {0, 0, 0, 217, "ACU0301: DrAcuFileReader::Read(): index_number and rec_no mismatch"},
  };
  for (const auto& c : reads) {
    EXPECT_EQ(made.fd.reader->Read(c.mode, c.index, 0, c.recNo, made.err), c.status);
    EXPECT_STREQ(made.err.CStr(), c.text);
  }
  EXPECT_EQ(made.fd.reader->GetCapabilities(), 0x4A308B8Bu);
  EXPECT_STREQ(made.fd.reader->GetFormatName().CStr(), "ACU");

  // Version 4 without its ".vix" file.
  remove(TempPath("open.vix").c_str());
  Reader novix(data, 20);
  EXPECT_EQ(novix.openStatus, 208);
  EXPECT_EQ(std::string(novix.err.CStr()), "ACU3504: Cannot open index file: " + TempPath("open.vix"));

  // Relative files, missing files, wrong signatures, short headers.
  Reader rel(data, 20, true, 5);
  EXPECT_EQ(rel.openStatus, 204);
  EXPECT_STREQ(rel.err.CStr(), "ACU0107: Relative file cannot be read.");
  Reader none(TempPath("none.dat"), 20);
  EXPECT_EQ(none.openStatus, 212);
  EXPECT_STREQ(none.err.CStr(), "ACU0102: Cannot open file.");
  const std::string sig = TempPath("sig.dat");
  ASSERT_TRUE(mffix::WriteFile(sig, std::string(600, 'x')));
  Reader wrong(sig, 20);
  EXPECT_EQ(wrong.openStatus, 217);
  EXPECT_STREQ(wrong.err.CStr(), "ACU0104: Indexed file has wrong signature.");
  ASSERT_TRUE(mffix::WriteFile(sig, std::string(100, 'x')));
  Reader cut(sig, 20);
  EXPECT_EQ(cut.openStatus, 217);
  EXPECT_STREQ(cut.err.CStr(), "ACU0103: Open: Cannot read the header.");
  // A failed open leaves nothing open.
  EXPECT_EQ(cut.Acu()->DataFile, nullptr);
  // A file that went through a text-mode transfer.
  ASSERT_TRUE(mffix::WriteFile(sig, std::string(200, 'x') + "\r\n" + std::string(200, 'y')));
  Reader ascii(sig, 20);
  EXPECT_EQ(ascii.openStatus, 217);
  EXPECT_STREQ(ascii.err.CStr(), "ACU0111: File corrupted (It was downloaded in ASCII mode).");
}

TEST(AcuOpen, KeyCountsAndLevels) {
  // No keys: opens, and keyed reads name the index invalid.
  acufix::Fixture fx = MakeFixture(3, 3, false);
  fx.keys.clear();
  const std::string data = TempPath("nokeys.dat");
  ASSERT_TRUE(acufix::WriteIndexed(fx, data, ""));
  Reader rd(data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 211);
  EXPECT_EQ(rd.FileOrder().size(), 30u);
  // A key with 0 levels: present, finds nothing.
  fx = MakeFixture(3, 3, false);
  ASSERT_TRUE(acufix::WriteIndexed(fx, data, ""));
  Patch(data, 160 + 4, std::string(1, '\0'));
  Reader flat(data, 20);
  ASSERT_EQ(flat.openStatus, 0) << flat.err.CStr();
  EXPECT_EQ(flat.fd.reader->Read(1, 0, 0, -1, flat.err), 207);
  EXPECT_STREQ(flat.err.CStr(), "ACU0312: Record not found");
  EXPECT_EQ(flat.KeyOrder(1).size(), 30u);
}

// Mended: in version-4 files as their applications write them, byte 9 is 1
// and byte 32 gives where the records start in units of 256 bytes; the
// header area was taken to be the first block, so that 7 or 10 key
// descriptions ran past it and the file was called corrupt. Files of 1 and
// 3 keys, whose records start at 512, read as before; so does an empty file
// of one block (byte 32 is 0 there).
// Mended too: the descriptions do not simply follow one another from 160:
// five stand in the first block (160 to 454, then zeros), the sixth starts
// at 512. They were read at 455 (zeros) and 514 (a root far beyond the
// ".vix" file: "ACU3005"). Every key's parts are checked as the file gives
// them.
TEST(AcuOpen, Version4KeyDescriptionsPastTheFirstBlock) {
  struct Key {
    std::vector<std::pair<int, int>> parts;  // (offset, length), at most two
    bool dups;
  };
  const std::vector<Key> keys = {{{{0, 4}}, false},          {{{14, 6}}, true},         {{{14, 6}, {0, 4}}, false},
                                 {{{4, 10}}, true},          {{{4, 10}, {0, 4}}, false}, {{{0, 2}}, true},
                                 {{{2, 2}}, true},           {{{15, 3}, {1, 3}}, false}, {{{18, 2}}, true},
                                 {{{0, 4}, {14, 6}}, false}};
  const std::vector<std::string> recs = Records();
  for (const auto& [count, dataStart] :
       std::vector<std::pair<size_t, int>>{{1, 512}, {3, 512}, {5, 512}, {6, 1024}, {7, 1024}, {10, 1024}}) {
    SCOPED_TRACE(count);
    acufix::Fixture fx = MakeFixture(4, 3, false);
    fx.dataStart = dataStart;
    fx.keys.clear();
    for (size_t k = 0; k < count; ++k) fx.keys.push_back({keys[k].parts, keys[k].dups});
    const std::string tag = "v4keys" + std::to_string(count);
    const std::string data = TempPath(tag + ".dat");
    ASSERT_TRUE(acufix::WriteIndexed(fx, data, TempPath(tag + ".vix")));
    Reader rd(data, 20, false, 4, 1);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.Acu()->DataStart, dataStart);
    EXPECT_EQ(rd.FileOrder(), recs);
    ASSERT_EQ(rd.Acu()->Indexes->Count, int32_t(count));
    for (size_t k = 0; k < count; ++k) {
      const DrAcuCobolIndex& index = rd.Acu()->Indexes->Items[k];
      std::vector<std::pair<int, int>> parts;
      for (int32_t j = 0; j < index.KeyParts.Count; ++j)
        parts.push_back({index.KeyParts.Items[j].Offset, index.KeyParts.Items[j].Length});
      EXPECT_EQ(parts, keys[k].parts) << "key " << k;
      EXPECT_EQ(index.Dups != 0, keys[k].dups) << "key " << k;
      // The first field set of the key reads in its order.
      int set = 0;
      while (set < rd.fd.KeyFieldSets->Count && rd.fd.KeyFieldSets->Items[set].KeyNo != int32_t(k)) ++set;
      ASSERT_LT(set, rd.fd.KeyFieldSets->Count) << "key " << k;
      const auto& p = keys[k].parts;
      EXPECT_EQ(rd.KeyOrder(set), p.size() == 1 ? SortedBy(recs, p[0].first, p[0].second)
                                                 : SortedBy(recs, p[0].first, p[0].second, p[1].first, p[1].second))
          << "key " << k;
    }
    // Recognition opens the file the same way.
    VString kind, err;
    int32_t minLen = 0, maxLen = 0;
    EXPECT_EQ(DrRecognizeFile(VString(data.c_str()), 0, kind, minLen, maxLen, err), 0) << err.CStr();
    EXPECT_STREQ(kind.CStr(), "ACU");
  }
  // An empty file: one block, no records, byte 32 is 0.
  acufix::Fixture fx = MakeFixture(4, 3, false);
  fx.records.clear();
  fx.dataStart = 512;
  const std::string data = TempPath("v4empty.dat");
  ASSERT_TRUE(acufix::WriteIndexed(fx, data, TempPath("v4empty.vix")));
  std::string bytes = mffix::ReadFile(data);
  bytes.resize(512);
  bytes[32] = 0;
  ASSERT_TRUE(mffix::WriteFile(data, bytes));
  Reader empty(data, 20);
  ASSERT_EQ(empty.openStatus, 0) << empty.err.CStr();
  EXPECT_EQ(empty.Acu()->DataStart, 512);
  EXPECT_EQ(empty.FileOrder(), std::vector<std::string>{});
}

// A leaf entry that points into the first 256 bytes finds no record.
TEST(AcuOpen, RecordPositionInTheHeader) {
  acufix::Fixture fx = MakeFixture(4, 100, false);
  const std::string data = TempPath("low.dat");
  const std::string vix = TempPath("low.vix");
  ASSERT_TRUE(acufix::WriteIndexed(fx, data, vix));
  // Key 0's root is its only leaf, at the first node position.
  Patch(vix, 512 + 3, std::string("\xFF\xFF\xFF\x9C", 4));
  Reader rd(data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 207);
  EXPECT_STREQ(rd.err.CStr(), "ACU0312: Record not found");
}

// Damaged files end with a message: never a read past a buffer, never an
// endless loop.
TEST(AcuDamaged, MessagesAndStatuses) {
  struct Case {
    const char* name;
    int version;
    bool vix;  // patch the ".vix" file
    size_t at;
    std::string bytes;
    DrStatus openStatus;  // 0: the damage shows when reading
    const char* text;
  };
  const std::vector<Case> cases = {
      {"blockcode", 4, false, 7, "\x40", 217, "ACU0110: File corrupted."},
      {"blockcode3", 3, false, 7, "\x40", 217, "ACU0106: File corrupted."},
      {"keycount3", 3, false, 100, "\x0C", 217, "ACU3404: File corrupted."},
      {"keycount4", 4, false, 120, "\x0F", 217, "ACU3505: File corrupted."},
      {"parts3", 3, false, 160 + 64 + 5, "\xFF", 217, "ACU3404: File corrupted."},
      {"levels", 3, false, 160 + 4, "\x21", 217, "ACU3405: File corrupted."},
      {"keylength", 3, false, 160 + 8, "\x02", 217, "ACU3404: File corrupted."},
      {"levels4", 4, false, 160 + 6, "\x21", 217, "ACU3506: File corrupted."},
      {"root", 4, false, 160, std::string("\x00\x10\x00\x00", 4), 217, "ACU3005: Indexed file corrupted"},
      {"usedslot", 4, false, 1024 + 2, std::string("\x00\xFF", 2), 0, "ACU0207: File corrupted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = TempPath(std::string("bad_") + c.name + ".dat");
    const std::string vix = TempPath(std::string("bad_") + c.name + ".vix");
    ASSERT_TRUE(acufix::WriteIndexed(MakeFixture(c.version, 3, false), data, vix));
    Patch(c.vix ? vix : data, c.at, c.bytes);
    Reader rd(data, 20);
    if (c.openStatus) {
      EXPECT_EQ(rd.openStatus, c.openStatus);
      EXPECT_STREQ(rd.err.CStr(), c.text);
      EXPECT_EQ(rd.Acu()->DataFile, nullptr);
      EXPECT_EQ(rd.Acu()->IndexFile, nullptr);
    } else {
      ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
      rd.FileOrder(217);
      EXPECT_STREQ(rd.err.CStr(), c.text);
    }
  }
}

// Mended: key descriptions are checked against the header bytes that were
// read, not only against the data start (a read past the buffer before).
TEST(AcuDamaged, KeyDescriptionsBeyondWhatWasRead) {
  const std::string data = TempPath("wide.dat");
  ASSERT_TRUE(mffix::WriteFile(data, acufix::KeysBeyondTheDescriptions()));
  ASSERT_TRUE(mffix::WriteFile(TempPath("wide.vix"), std::string(512, '\0')));
  Reader rd(data, 20, false);
  EXPECT_EQ(rd.openStatus, 217);
  EXPECT_STREQ(rd.err.CStr(), "ACU3505: File corrupted.");
  // Recognition probes every file with this loader.
  VString kind, err;
  int32_t minLen = 0, maxLen = 0;
  EXPECT_EQ(DrRecognizeFile(VString(data.c_str()), 0, kind, minLen, maxLen, err), 205);
}

// A layout that gives a key more field sets than are kept (here the
// descriptor loaded 70 times): the first ones serve, the user is told once.
TEST(AcuOpen, KeyWithMoreFieldSetsThanKept) {
  const std::string data = TempPath("many.dat");
  ASSERT_TRUE(acufix::WriteIndexed(MakeFixture(4, 3, false), data, TempPath("many.vix")));
  Reader rd(data, 20);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  for (int copy = 1; copy < 70; ++copy) idxtest::AddPersonFields(rd.fd);
  ASSERT_EQ(rd.fd.reader->Open(rd.err), 0) << rd.err.CStr();
  ASSERT_EQ(rd.fd.reader->Open(rd.err), 0) << rd.err.CStr();
  // Keys 1 and 2 (ID, CITY) get 64 sets each; key 3 (CITY+ID) too.
  EXPECT_EQ(rd.fd.KeyFieldSets->Count, 3 * DrMaxKeyFieldSets);
  std::vector<std::string> warnings;
  for (const VStringListElt* e = rd.fd.Warnings.First(); e != nullptr; e = e->next) warnings.push_back(e->text.CStr());
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Warning: key 1 can be made of the layout's fields in more than 64 ways; only the first 64 "
                          "serve reading by key.",
                          "Warning: key 2 can be made of the layout's fields in more than 64 ways; only the first 64 "
                          "serve reading by key.",
                          "Warning: key 3 can be made of the layout's fields in more than 64 ways; only the first 64 "
                          "serve reading by key."}));
  // The first set of each key is made of the first fields.
  const std::vector<std::string> recs = Records();
  EXPECT_EQ(rd.KeyOrder(0), idxtest::SortedBy(recs, 0, 4));
}

// Every key notes the reader's index file: the ".vix" file, or in version 3
// the data file itself.
TEST(AcuOpen, KeysNoteTheIndexFile) {
  for (int version : {3, 4}) {
    SCOPED_TRACE(version);
    const std::string data = TempPath("note" + std::to_string(version) + ".dat");
    const std::string vix = TempPath("note" + std::to_string(version) + ".vix");
    ASSERT_TRUE(acufix::WriteIndexed(MakeFixture(version, 3, false), data, vix));
    Reader rd(data, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    DrAcuFileReader* r = rd.Acu();
    ASSERT_EQ(r->Indexes->Count, 3);
    ASSERT_NE(r->IndexFile, nullptr);
    EXPECT_EQ(r->IndexFile == r->DataFile, version == 3);
    for (int32_t k = 0; k < r->Indexes->Count; ++k) EXPECT_EQ(r->Indexes->Items[k].IndexFile, r->IndexFile);
    // SetFd takes it from the object's reader; without one it stays.
    DrAcuCobolIndex copy(r->Indexes->Items[0]);
    copy.IndexFile = nullptr;
    copy.SetFd(&rd.fd);
    EXPECT_EQ(copy.IndexFile, r->IndexFile);
    EXPECT_EQ(copy.Dictionaries[0].Fd, &rd.fd);
    copy.SetFd(nullptr);
    EXPECT_EQ(copy.IndexFile, r->IndexFile);
    EXPECT_EQ(copy.Fd, nullptr);
  }
}

// A version-3 chain whose link leads back into itself, or out of the file.
TEST(AcuDamaged, ChainLinks) {
  acufix::Fixture fx = MakeFixture(3, 3, false);
  fx.records = Records(80);
  fx.skipEvery = 0;
  const std::string data = TempPath("cycle.dat");
  // (where the link is, where it leads): back to its own block, back to
  // the block before, out of the file.
  const std::pair<size_t, uint32_t> links[] = {{1020, 512u}, {1532, 512u}, {1020, 0x7FFFFFF0u}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.first + link.second);
    ASSERT_TRUE(acufix::WriteIndexed(fx, data, ""));
    std::string be;
    acufix::Put32(be, 0, link.second);
    Patch(data, link.first, be);
    Reader rd(data, 20);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    std::vector<std::string> got = rd.FileOrder(213);
    EXPECT_STREQ(rd.err.CStr(), "ACU0309: File corrupted.");
    EXPECT_LT(got.size(), 80u);
  }
}

// An inner node that points back at the root.
TEST(AcuDamaged, CyclicTree) {
  acufix::Fixture fx = MakeFixture(4, 2, false);
  const std::string data = TempPath("tree.dat");
  const std::string vix = TempPath("tree.vix");
  ASSERT_TRUE(acufix::WriteIndexed(fx, data, vix));
  // The root of key 0 and the pointer of its first entry.
  FILE* f = fopen(data.c_str(), "rb");
  unsigned char root[4];
  ASSERT_EQ(fseek(f, 160, SEEK_SET), 0);
  ASSERT_EQ(fread(root, 1, 4, f), 4u);
  fclose(f);
  const size_t rootAt = size_t(root[0]) << 24 | size_t(root[1]) << 16 | size_t(root[2]) << 8 | root[3];
  Patch(vix, rootAt + 3, std::string(reinterpret_cast<const char*>(root), 4));
  Reader rd(data, 20);
  EXPECT_EQ(rd.openStatus, 217);
  EXPECT_STREQ(rd.err.CStr(), "ACU2505: Indexed file corrupted.");
}

TEST(AcuSequential, FixedRecords) {
  const std::string data = TempPath("seq.dat");
  std::string bytes;
  for (const std::string& r : Records(5)) bytes += r;
  ASSERT_TRUE(mffix::WriteFile(data, bytes + "SHORT"));
  Reader rd(data, 20, true, 1);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 20);
  // Mended: the short last record is reported, not taken for the end.
  EXPECT_EQ(rd.FileOrder(213), Records(5));
  EXPECT_STREQ(rd.err.CStr(),
               "Error while reading: the data file ends inside a record: the last 5 bytes, from offset 100, are no "
               "whole record of 20 bytes.\nThe file's 105 bytes are no whole number of records of 20 bytes; records "
               "of 15, 21 or 35 bytes would divide them. A record length other than the program's often comes of "
               "the sizes of binary items: check the storage mode the descriptor was written with (Layscan "
               "-lo-stor-mode).");
  EXPECT_EQ(rd.fd.reader->Read(1, 0, 0, -1, rd.err), 211);
  ASSERT_TRUE(mffix::WriteFile(data, bytes));
  Reader whole(data, 20, true, 1);
  EXPECT_EQ(whole.FileOrder(), Records(5));
  EXPECT_STREQ(whole.err.CStr(), "ACU0305: End of file reached.");
}

// Mended: a line-sequential file is read by lines (short lines filled with
// blanks, CR LF and LF alike), not in slices of the record length. A line
// longer than the record gives the record's bytes (mended: it ended the
// reading) and the warning says so.
TEST(AcuSequential, LineSequentialRecords) {
  const std::string data = TempPath("lines.dat");
  ASSERT_TRUE(mffix::WriteFile(data, "AAAA\r\nBB\n\nCCCCC\n"));
  Reader rd(data, 5, false, 2);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 7);
  EXPECT_EQ(rd.FileOrder(), (std::vector<std::string>{"AAAA \r\n", "BB   \r\n", "     \r\n", "CCCCC\r\n"}));
  EXPECT_STREQ(rd.err.CStr(), "ACU0305: End of file reached.");
  ASSERT_TRUE(mffix::WriteFile(data, "AAAA\nTOOLONG\n"));
  Reader longer(data, 5, false, 2);
  EXPECT_EQ(longer.FileOrder(), (std::vector<std::string>{"AAAA \r\n", "TOOLO\r\n"}));
  EXPECT_STREQ(longer.err.CStr(), "ACU0305: End of file reached.");
  ASSERT_NE(longer.fd.Warnings.First(), nullptr);
  EXPECT_STREQ(longer.fd.Warnings.First()->text.CStr(),
               "Warning: 1 line was longer than the record's 5 bytes (line 2): the record holds its first 5 bytes and "
               "the rest of the line was dropped.");
}

TEST(AcuRecognition, VersionsThreeAndFour) {
  for (int version : {3, 4}) {
    const std::string data = TempPath("recog" + std::to_string(version) + ".dat");
    ASSERT_TRUE(acufix::WriteIndexed(MakeFixture(version, 3, true), data, TempPath("recog" + std::to_string(version) + ".vix")));
    VString kind, err;
    int32_t minLen = 0, maxLen = 0;
    ASSERT_EQ(DrRecognizeFile(VString(data.c_str()), 0, kind, minLen, maxLen, err), 0) << err.CStr();
    EXPECT_STREQ(kind.CStr(), "ACU");
    EXPECT_EQ(maxLen, 20);
  }
}

}  // namespace
