// Transformations over every NIST program that parses: the xfmcheck driver
// (in a process of its own, as the source-file registry of a process only
// grows) runs a search-only walk, which must visit every node once and leave
// the tree's TIC text as it was, then replaces every number leaf and renames
// every data item, after which the tree check must pass.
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

TEST(XfmNist, EveryProgramWalksWholeAndStaysSound) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!Exists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  ASSERT_TRUE(Exists(std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/xfmcheck"));
  std::ifstream list(std::string(ORDOMAT_TEST_DATA) + "/parse/nist_accepted.txt");
  ASSERT_TRUE(list.good());
  // Every program in the plain build; under the sanitizers, which make the
  // run many times slower, one in eight.
#ifdef __SANITIZE_ADDRESS__
  const int step = 8;
#else
  const int step = 1;
#endif
  std::string line, plain, osvs;
  std::vector<std::string> files;
  int n = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (n++ % step != 0) continue;
    std::istringstream is(line);
    std::string file, extra;
    int rc = 0;
    is >> file >> rc >> extra;
    files.push_back(file);
    (extra == "osvs" ? osvs : plain) += " " + file;
  }
  std::string options = "-lang=ansi85 -irrev-inline -copylib-dir=copy,copyalt -copylib-sfx=";
  std::map<std::string, std::string> got = RunXfmcheck(nist, options, plain);
  if (!osvs.empty()) {
    std::map<std::string, std::string> more = RunXfmcheck(nist, options + " -lang2=osvs", osvs);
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

}  // namespace
