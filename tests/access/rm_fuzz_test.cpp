// Mutated and truncated RM and RMKF files: every open and read ends with a
// status and a message, never a crash (run under the sanitizers too).
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <set>
#include <string>
#include <tuple>

#include "access/datafile.h"
#include "access/field.h"
#include "rm_fixture.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "rmfuzz_" + std::to_string(getpid()) + "_" + name;
}

rmfix::Fixture Fx(int blockSize) {
  rmfix::Fixture fx;
  fx.blockSize = blockSize;
  for (int i = 0; i < 17; ++i) {
    char id[12];
    snprintf(id, sizeof id, "%04d", (i * 7) % 17);
    fx.records.push_back(std::string(id) + "NAME00    " + (i % 3 ? "OSLO  " : "ROME  "));
  }
  fx.fanout = 3;
  fx.perBlock = 4;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.keys.push_back({{{14, 6}, {0, 4}}, false});
  return fx;
}

// Opens, reads everything in file order and by every key, then searches;
// every failure must carry a message.
void Exercise(const char* kind, const std::string& path, bool withFields) {
  DrFileDescr fd;
  fd.DataFileName = VString(path.c_str());
  fd.Organization = 4;
  fd.Layout.MaxRecordLength = 20;
  if (withFields) {
    for (auto [name, off, len] : {std::tuple{"ID", 0, 4}, std::tuple{"NAME", 4, 10}, std::tuple{"CITY", 14, 6}}) {
      DrFieldDescr f(4);
      f.Name = VString(name);
      f.Offset = off;
      f.Length = len;
      fd.Layout.Fields.Add(f);
    }
  }
  fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
  ASSERT_NE(fd.reader, nullptr);
  fd.reader->fd = &fd;
  VString err;
  static const std::set<int> openStatuses = {0, 202, 210, 212, 215, 217};
  const DrStatus open = fd.reader->Open(withFields ? 2 : 1, err);
  ASSERT_TRUE(openStatuses.count(open)) << int(open) << " " << err.CStr();
  if (open != 0) {
    ASSERT_FALSE(err.IsEmpty());
    return;
  }
  static const std::set<int> readStatuses = {0, 206, 207, 211, 213, 217};
  for (int n = 0; n < 200; ++n) {
    const DrStatus s = fd.reader->Read(1, -1, 0, -1, err);
    ASSERT_TRUE(readStatuses.count(s)) << int(s) << " " << err.CStr();
    if (s != 0) {
      ASSERT_FALSE(err.IsEmpty());
      break;
    }
  }
  const int sets = fd.KeyFieldSets ? fd.KeyFieldSets->Count : 0;
  for (int k = 0; k < sets; ++k) {
    for (int n = 0; n < 100; ++n) {
      const DrStatus s = fd.reader->Read(1, k, 0, -1, err);
      ASSERT_TRUE(readStatuses.count(s)) << int(s) << " " << err.CStr();
      if (s != 0) {
        ASSERT_FALSE(err.IsEmpty());
        break;
      }
      // Search the record just read by its key, then its duplicates.
      fd.Layout.SelectAllFields();
      if (fd.Layout.DecodeRecord(err) != 0) continue;
      DrStatus f = fd.reader->Read(0, k, 1, -1, err);
      for (int d = 0; f == 0 && d < 20; ++d) f = fd.reader->Read(0, k, 0, -1, err);
      ASSERT_TRUE(readStatuses.count(f)) << int(f) << " " << err.CStr();
    }
  }
  fd.reader->Close(err);
}

TEST(RmFuzz, MutatedAndTruncatedFixtures) {
  std::mt19937 rng(20261214);
  for (const auto& [kind, blockSize] : {std::tuple{"RM", 512}, std::tuple{"FSC", 1024}}) {
    SCOPED_TRACE(kind);
    const std::string path = TempPath(std::string(kind) + ".dat");
    const std::string original = rmfix::Build(Fx(blockSize));
    ASSERT_TRUE(rmfix::WriteFile(path, original));
    Exercise(kind, path, true);  // the intact file reads
    const size_t b = size_t(blockSize);
    for (int round = 0; round < 150; ++round) {
      std::string bytes = original;
      switch (round % 5) {
        case 0:  // cut anywhere
          bytes.resize(rng() % bytes.size());
          break;
        case 1:  // damage the header and the key descriptions
          for (int m = 0; m < 3; ++m) bytes[rng() % 320] = char(rng());
          break;
        case 2:  // damage block headers and node entries
          for (int m = 0; m < 6; ++m) {
            const size_t block = rng() % (bytes.size() / b);
            bytes[block * b + rng() % 24] = char(rng());
          }
          break;
        case 3:  // damage anything
          for (int m = 0; m < 10; ++m) bytes[rng() % bytes.size()] = char(rng());
          break;
        default:  // set words to extreme values
          for (int m = 0; m < 4; ++m) {
            const size_t at = rng() % (bytes.size() - 1);
            bytes[at] = char(rng() % 2 ? 0xFF : 0x00);
            bytes[at + 1] = char(rng() % 2 ? 0xFF : 0x7F);
          }
          break;
      }
      ASSERT_TRUE(rmfix::WriteFile(path, bytes));
      Exercise(kind, path, round % 3 != 0);
    }
    remove(path.c_str());
  }
}

}  // namespace
