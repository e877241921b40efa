// Mutated and truncated Micro Focus files: every open and read ends with a
// status and a message, never a crash (run under the sanitizers too).
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/mf.h"
#include "indexed_test_util.h"
#include "mf_fixture.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "mffuzz_" + std::to_string(getpid()) + "_" + name;
}

mffix::Fixture Fx(bool compressed) {
  mffix::Fixture fx;
  for (int i = 0; i < 17; ++i) {
    char id[5];
    snprintf(id, sizeof id, "%04d", (i * 7) % 17);
    std::string r = std::string(id) + "NAME      " + (i % 3 ? "OSLO  " : "ROME  ");
    fx.records.push_back(r);
  }
  fx.fanout = 3;
  fx.compressed = compressed;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.keys.push_back({{{14, 6}, {0, 4}}, false});
  fx.extraTypes = {0, 8, 0, 1, 0, 0, 6};
  return fx;
}

void Exercise(const char* kind, const std::string& path, bool withFields) {
  idxtest::Exercise(kind, path, withFields, {0, 201, 202, 208, 210, 212, 213, 215, 217},
                    {0, 201, 203, 206, 207, 211, 213, 217});
}

struct Family {
  const char* kind;
  bool compressed;
  int which;  // 0 IDXFORMAT 3/4 data, 1 its index, 2 SCO data, 3 SCO index, 4 IDXFORMAT8
};

TEST(MfFuzz, MutatedAndTruncatedFixtures) {
  const Family families[] = {{"MF", false, 0}, {"MF", false, 1}, {"MF", true, 0},   {"MFSCO", false, 2},
                             {"MFSCO", false, 3}, {"MF8", false, 4}, {"MF8", true, 4}};
  std::mt19937 rng(20261214);
  for (const Family& fam : families) {
    SCOPED_TRACE(std::string(fam.kind) + " part " + std::to_string(fam.which));
    const std::string data = TempPath(std::string(fam.kind) + std::to_string(fam.which) + ".dat");
    const std::string index = data.substr(0, data.size() - 4) + ".idx";
    const mffix::Fixture fx = Fx(fam.compressed);
    bool written = false;
    if (fam.which <= 1) written = mffix::WriteIdx34(fx, data, index);
    if (fam.which == 2 || fam.which == 3) written = mffix::WriteSco(fx, data);
    if (fam.which == 4) written = mffix::WriteMf8(fx, data);
    ASSERT_TRUE(written);
    const std::string target = fam.which == 1 ? index : fam.which == 3 ? data + ".idx" : data;
    const std::string original = mffix::ReadFile(target);
    ASSERT_FALSE(original.empty());
    Exercise(fam.kind, data, true);  // the intact file reads
    for (int round = 0; round < 80; ++round) {
      std::string bytes = original;
      switch (round % 5) {
        case 0:  // cut anywhere
          idxtest::DamageAnywhere(bytes, 0, rng);
          break;
        case 1:  // damage the header or first block
          for (int m = 0; m < 3; ++m) bytes[rng() % std::min<size_t>(bytes.size(), 200)] = char(rng());
          break;
        case 2:  // damage the key block and the nodes
          for (int m = 0; m < 8; ++m) bytes[std::min<size_t>(bytes.size() - 1, 512 + rng() % bytes.size())] = char(rng());
          break;
        case 3:  // damage record headers and anything else
          idxtest::DamageAnywhere(bytes, 1, rng);
          break;
        default:  // set words to extreme values
          idxtest::DamageAnywhere(bytes, 2, rng);
          break;
      }
      ASSERT_TRUE(mffix::WriteFile(target, bytes));
      Exercise(fam.kind, data, round % 3 != 0);
    }
    remove(data.c_str());
    remove(index.c_str());
    remove((data + ".idx").c_str());
  }
}

}  // namespace
