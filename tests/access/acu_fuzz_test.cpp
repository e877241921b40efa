// Mutated and truncated ACUCOBOL and VIS files: every open and read ends
// with a status and a message, never a crash or an endless loop (run under
// the sanitizers too).
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "acu_fixture.h"

namespace {

// Builds small ACUCOBOL and VIS files, damages them in repeatable ways and reads each damaged copy
// through the reader registered for its format. Each test writes a fixture, runs Exercise on it
// intact, then for 40 rounds has Mutate change a copy of the original bytes, writes that back and
// runs Exercise again. Exercise does not compare records; it accepts a result only when its status
// is in a fixed set and failures carry a message. Both tests delete their files at the end.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "acufuzz_" + std::to_string(getpid()) + "_" + name;
}

acufix::Fixture Fx(int version, bool compressed) {
  acufix::Fixture fx;
  fx.version = version;
  for (int i = 0; i < 40; ++i) {
    char id[5];
    // As 7 and 41 share no factor, the 40 ids are distinct but not ascending (0000, 0007, ...
    // 0035, 0001), so file order differs from key order.
    snprintf(id, sizeof id, "%04d", (i * 7) % 41);
    // The runs give Compress work: record 0 begins with 14 zeros, which become the two bytes FC
    // 0E.
    fx.records.push_back(std::string(id) + (i % 2 ? "NAME      " : "0000000000") + (i % 3 ? "OSLO  " : "ROME  "));
  }
  // With three entries a node, 40 records need 14, 5, 2 and 1 nodes, a tree of four levels.
  fx.fanout = 3;
  fx.compressed = compressed;
  fx.holeEvery = 5;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.keys.push_back({{{14, 6}, {0, 4}}, false});
  return fx;
}

// Opens, reads everything in file order and by every key, then searches;
// every failure carries a message (an end of the records may have none).
void Exercise(const char* kind, const std::string& path, int organization, bool withFields) {
  DrFileDescr fd;
  fd.DataFileName = VString(path.c_str());
  fd.Organization = uint8_t(organization);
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
  DrFileReader* reader = RegRdStorage::Instance()->CreateReader(VString(kind));
  ASSERT_NE(reader, nullptr);
  fd.reader = reader;
  reader->fd = &fd;
  VString err;
  static const std::set<int> openStatuses = {0, 202, 204, 208, 210, 212, 213, 215, 217};
  // Without fields, mode 1 lets the ACU reader create them from the key parts, so the keyed reads
  // below still have field sets to use.
  const DrStatus open = reader->Open(withFields ? 2 : 1, err);
  ASSERT_TRUE(openStatuses.count(open)) << int(open) << " " << err.CStr();
  if (open != 0) {
    ASSERT_FALSE(err.IsEmpty());
    return;
  }
  static const std::set<int> readStatuses = {0, 201, 203, 204, 206, 207, 211, 213, 217};
  // The fixtures hold 40 records; the bound ends the loop even if damage makes the reader deliver
  // records without end.
  for (int n = 0; n < 500; ++n) {
    const DrStatus s = reader->Read(1, -1, 0, -1, err);
    ASSERT_TRUE(readStatuses.count(s)) << int(s) << " " << err.CStr();
    if (s != 0) {
      ASSERT_TRUE(s == 206 || !err.IsEmpty());
      break;
    }
  }
  const int sets = fd.KeyFieldSets ? fd.KeyFieldSets->Count : 0;
  for (int k = 0; k < sets; ++k) {
    for (int n = 0; n < 100; ++n) {
      const DrStatus s = reader->Read(1, k, 0, -1, err);
      ASSERT_TRUE(readStatuses.count(s)) << int(s) << " " << err.CStr();
      if (s != 0) break;
      if (n % 8) continue;  // search some of the records by their key
      fd.Layout.SelectAllFields();
      if (fd.Layout.DecodeRecord(err) != 0) continue;
      // A third argument of 1 starts a search with the decoded field values, 0 asks for the next
      // record of the same key. OSLO occurs 26 times, so the cap can stop the run while f is still
      // 0.
      DrStatus f = reader->Read(0, k, 1, -1, err);
      for (int d = 0; f == 0 && d < 20; ++d) f = reader->Read(0, k, 0, -1, err);
      ASSERT_TRUE(readStatuses.count(f)) << int(f) << " " << err.CStr();
    }
  }
  reader->Close(err);
}

// Needs at least two bytes, since sizes serve as divisors. Forty rounds apply each kind of damage
// eight times.
void Mutate(std::string& bytes, int round, std::mt19937& rng) {
  switch (round % 5) {
    case 0:  // cut anywhere
      bytes.resize(rng() % bytes.size());
      break;
    case 1:  // damage the header
      for (int m = 0; m < 3; ++m) bytes[rng() % std::min<size_t>(bytes.size(), 260)] = char(rng());
      break;
    case 2:  // damage what follows the header
      // Offsets past the end fall on the last byte: in a file of 840 bytes, a draw of 400 gives
      // 912, cut to 839.
      for (int m = 0; m < 8; ++m) bytes[std::min<size_t>(bytes.size() - 1, 512 + rng() % bytes.size())] = char(rng());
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
}

struct Family {
  const char* name;
  int version;  // ACU file version; 0 for VIS
  bool compressed;
  bool vix;  // mutate the ".vix" file
};

TEST(AcuFuzz, MutatedAndTruncatedFixtures) {
  const Family families[] = {{"v3", 3, false, false}, {"v3c", 3, true, false}, {"v4", 4, false, false},
                             {"v4c", 4, true, false}, {"vix", 4, false, true}};
  // The fixed seed makes runs repeatable, but all families share one generator: another round or
  // family changes all damage after it.
  std::mt19937 rng(20261214);
  for (const Family& fam : families) {
    SCOPED_TRACE(fam.name);
    const std::string data = TempPath(std::string(fam.name) + ".dat");
    const std::string vix = TempPath(std::string(fam.name) + ".vix");
    ASSERT_TRUE(acufix::WriteIndexed(Fx(fam.version, fam.compressed), data, vix));
    const std::string target = fam.vix ? vix : data;
    const std::string original = mffix::ReadFile(target);
    ASSERT_FALSE(original.empty());
    Exercise("ACU", data, 4, true);
    for (int round = 0; round < 40; ++round) {
      // Starting from the original keeps damage from adding up over the rounds.
      std::string bytes = original;
      Mutate(bytes, round, rng);
      ASSERT_TRUE(mffix::WriteFile(target, bytes));
      // Since 3 and 5 share no factor, each kind of damage is met both with and without fields:
      // cuts come without in round 0, with in round 5.
      Exercise("ACU", data, 4, round % 3 != 0);
    }
    remove(data.c_str());
    remove(vix.c_str());
  }
}

TEST(VisFuzz, MutatedAndTruncatedFixtures) {
  std::mt19937 rng(20261215);
  const acufix::Fixture fx = Fx(4, false);
  std::vector<std::string> varying;
  // Lengths run from 5 to 20 bytes, so the length prefixes differ from record to record.
  for (size_t i = 0; i < fx.records.size(); ++i) varying.push_back(fx.records[i].substr(0, 5 + i % 16));
  std::string slots;
  for (const std::string& r : fx.records) slots += r + "\n";
  const struct {
    const char* name;
    int organization;
    std::string bytes;
  } files[] = {{"indexed", 4, acufix::VisIndexed(varying, 20, "\r\n")}, {"relative", 5, slots}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = TempPath(std::string("vis_") + f.name + ".dat");
    ASSERT_TRUE(mffix::WriteFile(path, f.bytes));
    Exercise("VIS", path, f.organization, true);
    for (int round = 0; round < 40; ++round) {
      std::string bytes = f.bytes;
      Mutate(bytes, round, rng);
      ASSERT_TRUE(mffix::WriteFile(path, bytes));
      Exercise("VIS", path, f.organization, round % 3 != 0);
    }
    remove(path.c_str());
  }
}

}  // namespace
