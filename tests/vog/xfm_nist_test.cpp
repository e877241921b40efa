// Transformations over every NIST program that parses: the xfmcheck driver
// (in a process of its own, as the source-file registry of a process only
// grows) runs a search-only walk, which must visit every node once and leave
// the tree's TIC text as it was, then replaces every number leaf and renames
// every data item, after which the tree check must pass. The two
// normalisation blocks, applied to every NIST and CardDemo program, leave a
// sound tree that a second application does not change.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// file name -> the driver's verdict ("ok ..." or what went wrong).
std::map<std::string, std::string> RunXfmcheck(const std::string& nist, const std::string& options,
                                               const std::string& files) {
  std::map<std::string, std::string> out;
  // Three drivers at a time, 40 files each: the run is long under the
  // sanitizers.
  std::string cmd = "cd '" + nist + "' && printf '%s\\n' " + files + " | xargs -P 3 -n 40 '" +
                    std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/xfmcheck' " + options + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    std::istringstream is(buf);
    std::string file, rest;
    int rc = -1;
    if (is >> file >> rc) {
      std::getline(is >> std::ws, rest);
      out[file] = rest;
    }
  }
  pclose(p);
  return out;
}

// The files of the accepted list (one in `step`), split by the dialect they
// need.
struct NistFiles {
  std::vector<std::string> files;
  std::string plain, osvs;
};

NistFiles AcceptedNist(int step) {
  NistFiles f;
  std::ifstream list(std::string(ORDOMAT_TEST_DATA) + "/parse/nist_accepted.txt");
  std::string line;
  int n = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (n++ % step != 0) continue;
    std::istringstream is(line);
    std::string file, extra;
    int rc = 0;
    is >> file >> rc >> extra;
    f.files.push_back(file);
    (extra == "osvs" ? f.osvs : f.plain) += " " + file;
  }
  return f;
}

#ifdef __SANITIZE_ADDRESS__
const int kStep = 8;  // the sanitizers make the run many times slower
#else
const int kStep = 1;
#endif

const char kNistOptions[] = "-lang=ansi85 -irrev-inline -copylib-dir=copy,copyalt -copylib-sfx=";

TEST(XfmNist, EveryProgramWalksWholeAndStaysSound) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!Exists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  ASSERT_TRUE(Exists(std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/xfmcheck"));
  NistFiles f = AcceptedNist(kStep);
  ASSERT_FALSE(f.files.empty());
  const int step = kStep;
  const std::vector<std::string>& files = f.files;
  std::string options = kNistOptions;
  std::map<std::string, std::string> got = RunXfmcheck(nist, options, f.plain);
  if (!f.osvs.empty()) {
    std::map<std::string, std::string> more = RunXfmcheck(nist, options + " -lang2=osvs", f.osvs);
    got.insert(more.begin(), more.end());
  }
  int renamed_somewhere = 0;
  for (const std::string& file : files) {
    auto it = got.find(file);
    ASSERT_NE(it, got.end()) << file << " not reported by xfmcheck";
    EXPECT_EQ(it->second.compare(0, 3, "ok "), 0) << file << ": " << it->second;
    renamed_somewhere += it->second != "ok renamed=0";
  }
  EXPECT_GE(files.size() * step, 300u);
  EXPECT_GT(renamed_somewhere, 0);
}

TEST(XfmNist, NormalisationBlocksSettleAfterOneApplication) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!Exists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  NistFiles f = AcceptedNist(kStep);
  for (const char* block : {"NormalizeCode", "NormalizeMicroFocus"}) {
    SCOPED_TRACE(block);
    std::string options = std::string(kNistOptions) + " -twice -xfm=" + block;
    std::map<std::string, std::string> got = RunXfmcheck(nist, options, f.plain);
    if (!f.osvs.empty()) {
      std::map<std::string, std::string> more = RunXfmcheck(nist, options + " -lang2=osvs", f.osvs);
      got.insert(more.begin(), more.end());
    }
    int applied_somewhere = 0;
    for (const std::string& file : f.files) {
      auto it = got.find(file);
      ASSERT_NE(it, got.end()) << file << " not reported by xfmcheck";
      EXPECT_EQ(it->second.compare(0, 3, "ok "), 0) << file << ": " << it->second;
      applied_somewhere += it->second != "ok applied=0";
    }
    EXPECT_GT(applied_somewhere, 0);
  }

  std::string carddemo = std::string(ORDOMAT_CORPUS) + "/carddemo";
  if (!Exists(carddemo + "/cbl")) return;
  std::string options = "-copylib-dir=" + carddemo + "/cpy -copylib-sfx=.cpy -twice -xfm=";
  for (const char* block : {"NormalizeCode", "NormalizeMicroFocus"}) {
    std::map<std::string, std::string> got =
        RunXfmcheck(carddemo + "/cbl", options + block, "$(ls)");
    EXPECT_FALSE(got.empty());
    for (const auto& [file, verdict] : got) EXPECT_EQ(verdict.compare(0, 3, "ok "), 0) << block << " " << file << ": " << verdict;
  }
}

}  // namespace
