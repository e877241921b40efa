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
#include "indexed_test_util.h"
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

void Exercise(const char* kind, const std::string& path, bool withFields) {
  idxtest::Exercise(kind, path, withFields, {0, 202, 210, 212, 215, 217}, {0, 206, 207, 211, 213, 217});
}

TEST(RmFuzz, MutatedAndTruncatedFixtures) {
  std::mt19937 rng(20261214);
  for (const auto& [kind, blockSize] : {std::tuple{"RM", 512}, std::tuple{"FSC", 1024}}) {
    SCOPED_TRACE(kind);
    const std::string path = TempPath(std::string(kind) + ".dat");
    // The file of records, and an empty one (roots of no entry).
    rmfix::Fixture empty = Fx(blockSize);
    empty.records.clear();
    for (const auto& [original, rounds] : {std::tuple{rmfix::Build(Fx(blockSize)), 150},
                                           std::tuple{rmfix::Build(empty), 50}}) {
      ASSERT_TRUE(rmfix::WriteFile(path, original));
      Exercise(kind, path, true);  // the intact file reads
      const size_t b = size_t(blockSize);
      for (int round = 0; round < rounds; ++round) {
        std::string bytes = original;
        switch (round % 5) {
          case 0:  // cut anywhere
            idxtest::DamageAnywhere(bytes, 0, rng);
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
            idxtest::DamageAnywhere(bytes, 1, rng);
            break;
          default:  // set words to extreme values
            idxtest::DamageAnywhere(bytes, 2, rng);
            break;
        }
        ASSERT_TRUE(rmfix::WriteFile(path, bytes));
        Exercise(kind, path, round % 3 != 0);
      }
    }
    remove(path.c_str());
  }
}

}  // namespace
