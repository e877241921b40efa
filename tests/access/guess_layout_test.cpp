// Guessing the layout of a data file that has no descriptor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/guess.h"
#include "mf_fixture.h"

namespace {

// The process id keeps test processes that run at the same time from writing each other's files.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "guess_" + std::to_string(getpid()) + "_" + name;
}

// 20-byte records: ID 4 digits, NAME 8 letters, AMOUNT packed S9(7) (4 bytes,
// sign C or D), CODE 4 letters. Letters come from a set that no byte class
// but text claims.
std::vector<std::string> KnownRecords(int n) {
  const char letters[] = "JKNZjknz";
  std::vector<std::string> recs;
  for (int i = 0; i < n; ++i) {
    std::string r;
    // Digits from 1 to 9, never 0. Each column steps through them at its own pace: record 0 has
    // 1234, record 1 has 4681.
    for (int k = 0; k < 4; ++k) r += char('1' + (i * (k + 3) + k) % 9);
    for (int k = 0; k < 8; ++k) r += letters[(i * 5 + k * 3) % 8];
    // Every byte of the packed number has 0 or 1 in its high nibble and a digit in its low one;
    // the last has the sign there instead. Record 7 gives 17 11 09 1C, the digits 1711091 with
    // sign C.
    r += char((i % 2) << 4 | (i % 10));
    r += char(((i / 2) % 2) << 4 | ((i * 3) % 10));
    r += char(((i / 3) % 2) << 4 | ((i * 7) % 10));
    // Every third record gets sign D and the others C, so the sign column shows both.
    r += char(((i / 5) % 2) << 4 | (i % 3 == 0 ? 0x0D : 0x0C));
    for (int k = 0; k < 4; ++k) r += letters[(i * 3 + k * 5 + 1) % 8];
    recs.push_back(r);
  }
  return recs;
}

struct Got {
  std::string name;
  int offset, length, usage, sign;
  std::string pic;
};

// Keeps the order of the layout, which is not the order of offsets: fields made from keys come
// before the guessed ones.
std::vector<Got> Fields(const DrFileDescr& fd) {
  std::vector<Got> g;
  for (int i = 0; i < fd.Layout.Fields.Count; ++i) {
    const DrFieldDescr& f = fd.Layout.Fields.Items[i];
    g.push_back({f.Name.CStr(), f.Offset, f.Length, f.Usage, f.Sign, f.Pic.CStr()});
  }
  return g;
}

std::string Describe(const std::vector<Got>& g) {
  std::string s;
  for (const Got& x : g)
    s += x.name + "@" + std::to_string(x.offset) + "+" + std::to_string(x.length) + " u" + std::to_string(x.usage) +
         " s" + std::to_string(x.sign) + " " + x.pic + "; ";
  return s;
}

TEST(GuessLayout, KnownFixedLayoutWithKeyField) {
  mffix::Fixture fx;
  fx.records = KnownRecords(40);
  // The key covers the name, columns 4 to 11, so guessing is left with 0 to 3 in front of it and
  // 12 to 19 behind it.
  fx.keys.push_back({{{4, 8}}, false});
  const std::string data = TempPath("known.dat");
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, TempPath("known.idx")));

  DrFileDescr fd;
  fd.DataFileName = VString(data.c_str());
  VString err;
  ASSERT_EQ(fd.GuessLayout(0, err), 0) << err.CStr();
  const std::vector<Got> g = Fields(fd);
  // The key's field comes first, then the gaps by offset. The gap from 12 to 19 is cut again where
  // packed bytes turn into letters. The four digits get usage 3, the display usage of the "MF"
  // kind, and not the 2 of "SEQ".
  const std::vector<Got> expected = {
      {"AUTOCREATED-KEY-1-PART-1", 4, 8, 1, 0, "X(8)"},
      {"GUESSED-0-4", 0, 4, 3, 0, "9(4)"},
      {"GUESSED-12-4", 12, 4, 11, 4, "S9(7)"},
      {"GUESSED-16-4", 16, 4, 1, 0, "X(4)"},
  };
  // Checked with ASSERT because the loop indexes both lists up to the number of guessed fields.
  ASSERT_EQ(g.size(), expected.size()) << Describe(g);
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g[i].name, expected[i].name) << Describe(g);
    EXPECT_EQ(g[i].offset, expected[i].offset) << Describe(g);
    EXPECT_EQ(g[i].length, expected[i].length) << Describe(g);
    EXPECT_EQ(g[i].usage, expected[i].usage) << Describe(g);
    EXPECT_EQ(g[i].sign, expected[i].sign) << Describe(g);
    EXPECT_EQ(g[i].pic, expected[i].pic) << Describe(g);
  }
  // The object keeps a fresh reader of the kind and the record lengths.
  ASSERT_NE(fd.reader, nullptr);
  EXPECT_STREQ(fd.reader->GetFormatName().CStr(), "MF");
  // The reader points back to its descriptor, so it has to be this object and not a temporary one
  // used while guessing.
  EXPECT_EQ(fd.reader->fd, &fd);
  EXPECT_EQ(fd.Organization, 4);
  EXPECT_EQ(fd.AccessMode, 3);
  EXPECT_EQ(fd.Layout.RecordLength, 20);
  EXPECT_EQ(fd.Layout.MaxRecordLength, 20);

  // The guessed layout reads the file.
  ASSERT_EQ(fd.reader->Open(err), 0) << err.CStr();
  ASSERT_EQ(fd.reader->Read(1, -1, 0, -1, err), 0) << err.CStr();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fd.Layout.Record), size_t(fd.Layout.RecordSize)), fx.records[0]);
  EXPECT_EQ(fd.reader->Close(err), 0);
}

TEST(GuessLayout, KeyFieldCutIntoSubfieldsAndAttachedReaderReplaced) {
  mffix::Fixture fx;
  fx.records = KnownRecords(30);
  // The key spans the whole record, so there is no gap to guess. Its field is itself cut into
  // four, and the parts take the key's name with a number from 1 to 4.
  fx.keys.push_back({{{0, 20}}, false});
  const std::string data = TempPath("whole.dat");
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, TempPath("whole.idx")));

  DrFileDescr fd;
  fd.DataFileName = VString(data.c_str());
  VString err;
  ASSERT_EQ(DrGuessLayout(fd, 0, err), 0) << err.CStr();
  std::vector<Got> g = Fields(fd);
  ASSERT_EQ(g.size(), 4u) << Describe(g);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g[size_t(k)].name, "AUTOCREATED-KEY-1-PART-1-" + std::to_string(k + 1));
  EXPECT_EQ(g[2].offset, 12);
  EXPECT_EQ(g[2].usage, 11);

  // Guessing again with the reader attached: the kind is taken from it, the
  // old reader is closed and released (the sanitizers see a leak otherwise),
  // and the lengths come from the file.
  DrFileReader* old = fd.reader;
  // Opened first, so that the second guess has to replace a reader in use and not an idle one.
  ASSERT_EQ(fd.reader->Open(err), 0) << err.CStr();
  ASSERT_EQ(DrGuessLayout(fd, 0, err), 0) << err.CStr();
  // The new pointer is not compared with the old: a reader made after the release may get the same
  // address.
  EXPECT_NE(fd.reader, nullptr);
  (void)old;
  EXPECT_EQ(fd.Layout.MaxRecordLength, 20);
  EXPECT_EQ(Fields(fd).size(), 4u);
}

TEST(GuessLayout, KeyFieldBeyondTheSampledColumns) {
  // Records of 20 bytes but a minimum of 12: only 12 columns are sampled;
  // the key over 10..19 is cut over 10..11 and keeps its end.
  mffix::Fixture fx;
  fx.records = KnownRecords(30);
  // Only the declared minimum is lowered; the records written still have 20 bytes each.
  fx.minLen = 12;
  fx.keys.push_back({{{10, 10}}, false});
  // This key lies wholly behind the 12 sampled columns and also inside the first key, yet it still
  // has to get a field.
  fx.keys.push_back({{{16, 4}}, false});
  const std::string data = TempPath("short.dat");
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, TempPath("short.idx")));
  DrFileDescr fd;
  fd.DataFileName = VString(data.c_str());
  VString err;
  ASSERT_EQ(DrGuessLayout(fd, 0, err), 0) << err.CStr();
  const std::vector<Got> g = Fields(fd);
  int32_t end = 0;
  bool sawSecondKey = false;
  for (const Got& x : g) {
    end = std::max(end, x.offset + x.length);
    if (x.name == "AUTOCREATED-KEY-2-PART-1") sawSecondKey = true;
  }
  // Had the first key been cut off with the samples, its field would end at 12. It keeps its last
  // part, so the fields reach 10 + 10 = 20.
  EXPECT_EQ(end, 20) << Describe(g);
  EXPECT_TRUE(sawSecondKey) << Describe(g);
}

TEST(GuessLayout, GapsAroundAOneByteKeyFieldAreCovered) {
  mffix::Fixture fx;
  fx.records = KnownRecords(30);
  // One byte inside the name: the gaps to fill are 0 to 3 and 5 to 19, and the second begins in
  // the middle of a run of letters.
  fx.keys.push_back({{{4, 1}}, false});
  const std::string data = TempPath("onebyte.dat");
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, TempPath("onebyte.idx")));
  DrFileDescr fd;
  fd.DataFileName = VString(data.c_str());
  VString err;
  ASSERT_EQ(DrGuessLayout(fd, 0, err), 0) << err.CStr();
  const std::vector<Got> g = Fields(fd);
  ASSERT_FALSE(g.empty());
  EXPECT_EQ(g[0].name, "AUTOCREATED-KEY-1-PART-1") << Describe(g);
  EXPECT_EQ(g[0].length, 1);
  // Every column belongs to exactly one field.
  std::vector<int> cover(20, 0);
  for (const Got& x : g)
    for (int c = x.offset; c < x.offset + x.length; ++c)
      if (c >= 0 && c < 20) ++cover[size_t(c)];
  // Comparing the counts finds both faults at once: a column left out counts 0, and one in two
  // fields counts 2.
  EXPECT_EQ(cover, std::vector<int>(20, 1)) << Describe(g);
}

TEST(GuessLayout, UnrecognisedFileFails) {
  const std::string data = TempPath("junk.dat");
  // Bytes of one repeated value, with no index file written beside them, give the recognition
  // nothing to go by.
  ASSERT_TRUE(mffix::WriteFile(data, std::string(3000, '\x01')));
  DrFileDescr fd;
  fd.DataFileName = VString(data.c_str());
  VString err;
  EXPECT_EQ(DrGuessLayout(fd, 0, err), 205);
  // A failed guess leaves the descriptor as it was made: no reader attached and no fields from a
  // partial attempt.
  EXPECT_EQ(fd.reader, nullptr);
  EXPECT_EQ(fd.Layout.Fields.Count, 0);
}

}  // namespace
