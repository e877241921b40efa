// Random and truncated inputs through statistics, cutting, typing,
// recognition and the layout-guessing driver: no crash, sane results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "access/colstat.h"
#include "access/datafile.h"
#include "access/field.h"
#include "access/guess.h"
#include "access/recog.h"
#include "colstat_fake_reader.h"
#include "mf_fixture.h"

namespace {

TEST(GuessFuzz, RandomRecordsCutAndTyped) {
  // A fixed seed gives the same inputs on every run, so a failing round can be repeated. Adding or
  // removing a call of rng changes all the inputs after it.
  std::mt19937 rng(12345);
  // The length of 29 is needed because the bytes include a NUL; without it the string would end
  // there and lose the bytes behind it. Count again when changing the list.
  const std::string alphabet = std::string("0123456789 +-ABCJKLZ\x0C\x0D\x1C\x00\x0B\x41\xC5\xF5\xFF", 29);
  for (int round = 0; round < 300; ++round) {
    const int len = 1 + int(rng() % 40);
    // From 0 to 59 records, so files with no record at all are tried too.
    const int count = int(rng() % 60);
    std::vector<std::string> recs;
    for (int r = 0; r < count; ++r) {
      std::string s;
      const int l = len + int(rng() % 3);  // some records longer than the minimum
      // Three bytes in four come from the alphabet, which makes runs of digits, signs and letters
      // likely; the fourth can be any byte.
      for (int i = 0; i < l; ++i) s += (rng() % 4) ? alphabet[rng() % alphabet.size()] : char(rng() & 0xFF);
      recs.push_back(s);
    }
    static const char* kinds[] = {"SEQ", "MF", "RM", "ACU", "FSC"};
    static const uint32_t caps[] = {0x403000FFu, 0x4030BFFFu, 0x4A408F8Bu, 0x4A308B8Bu, 0x60508F8Bu};
    // One index for both arrays: a kind has to go with the capabilities in the same place.
    const int k = int(rng() % 5);
    ColstatFakeFile f(recs, kinds[k], caps[k]);
    // Without records there is no length to take from them, so it is set by hand. Zero columns
    // would make GuessFields return an error and fail the round.
    if (recs.empty()) f.Reader->MinLen = f.Reader->MaxLen = len;
    DrStat stat;
    VString err;
    ASSERT_EQ(DrGatherStat(f.File, stat, err), 0);
    DrFieldDescrArray fields;
    ASSERT_EQ(stat.GuessFields(0, stat.ColumnCount, fields, err), 0);
    int32_t next = 0;
    for (int i = 0; i < fields.Count; ++i) {
      // The fields tile the columns without gaps or overlaps.
      ASSERT_EQ(fields.Items[i].Offset, next);
      ASSERT_GT(fields.Items[i].Length, 0);
      next += fields.Items[i].Length;
      stat.GuessFieldType(fields.Items[i], err);
      ASSERT_FALSE(fields.Items[i].Pic.IsEmpty());
    }
    // Together with the offsets checked in the loop, this shows that no column at the end is left
    // out.
    ASSERT_EQ(next, stat.ColumnCount);
    // Sub-ranges cut the same way, never outside the range.
    if (stat.ColumnCount > 1) {
      const int32_t lo = int32_t(rng() % uint32_t(stat.ColumnCount));
      // At least one column and at most those left from lo on: with 10 columns and lo = 7, n is 1
      // to 3.
      const int32_t n = 1 + int32_t(rng() % uint32_t(stat.ColumnCount - lo));
      DrFieldDescrArray part;
      ASSERT_EQ(stat.GuessFields(lo, n, part, err), 0);
      int32_t at = lo;
      for (int i = 0; i < part.Count; ++i) {
        ASSERT_EQ(part.Items[i].Offset, at);
        at += part.Items[i].Length;
      }
      ASSERT_EQ(at, lo + n);
    }
  }
}

TEST(GuessFuzz, TruncatedAndDamagedFilesThroughTheDriver) {
  mffix::Fixture fx;
  // The numbers run from 1000 to 1024, so every record has the same 20 bytes and the 7-byte key is
  // different in each.
  for (int i = 0; i < 25; ++i) fx.records.push_back("KEY" + std::to_string(1000 + i) + "-NAME-" + std::string(7, char('J' + i % 3)));
  fx.recLen = fx.minLen = int(fx.records[0].size());
  fx.keys.push_back({{{0, 7}}, false});
  const std::string stem = ::testing::TempDir() + "guessfuzz_" + std::to_string(getpid());
  const std::string data = stem + ".dat";
  const std::string index = stem + ".idx";
  ASSERT_TRUE(mffix::WriteIdx34(fx, data, index));
  FILE* f = fopen(data.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string whole(1 << 16, '\0');
  whole.resize(fread(&whole[0], 1, whole.size(), f));
  fclose(f);
  ASSERT_GT(whole.size(), 200u);
  std::mt19937 rng(777);
  for (int round = 0; round < 120; ++round) {
    std::string bytes = whole;
    // Odd rounds cut the file to a random shorter length, possibly 0; even rounds overwrite up to
    // six bytes anywhere in it. Only the data file is rewritten, so the index stays that of the
    // whole file.
    if (round % 2) {
      bytes.resize(rng() % bytes.size());
    } else {
      for (int m = 0; m < 6; ++m) bytes[rng() % bytes.size()] = char(rng() & 0xFF);
    }
    ASSERT_TRUE(mffix::WriteFile(data, bytes));
    DrFileDescr fd;
    fd.DataFileName = VString(data.c_str());
    VString err;
    const DrStatus s = DrGuessLayout(fd, 0, err);
    // Either result is accepted for damaged input. What has to hold is that success leaves a
    // reader and failure leaves a message.
    if (s == 0) {
      ASSERT_NE(fd.reader, nullptr);
    } else {
      ASSERT_FALSE(err.IsEmpty());
    }
  }
}

}  // namespace
