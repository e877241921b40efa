// A sample of the NIST COBOL-85 suite (every fifth program that GnuCOBOL
// accepts) parses with the expected result. The sample runs through the
// parsecheck program in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "vog/tree/nesting.h"

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// Runs parsecheck over the files; file name -> result code. The deepest
// tree seen goes to *depth.
std::map<std::string, int> RunParsecheck(const std::string& nist, const std::string& options,
                                         const std::string& files, int* depth) {
  std::map<std::string, int> out;
  std::string cmd = "cd '" + nist + "' && '" + std::string(ORDOMAT_BINARY_DIR) +
                    "/tests/tools/parsecheck' -depth " + options + " " + files + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    if (buf[0] == ' ' || buf[0] == '\n') continue;  // message lines
    std::istringstream is(buf);
    std::string file;
    int rc = -1;
    if (is >> file >> rc) out[file] = rc;
    const char* d = std::strstr(buf, " depth=");
    if (d != nullptr) *depth = std::max(*depth, std::atoi(d + 7));
  }
  pclose(p);
  return out;
}

TEST(ParseNist, SampleParses) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!Exists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  std::string tool = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/parsecheck";
  ASSERT_TRUE(Exists(tool)) << tool;
  std::ifstream list(std::string(ORDOMAT_TEST_DATA) + "/parse/nist_accepted.txt");
  ASSERT_TRUE(list.good());
  std::string line, plain, osvs;
  std::map<std::string, int> expected;
  int n = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (n++ % 5 != 0) continue;
    std::istringstream is(line);
    std::string file, extra;
    int rc = 0;
    is >> file >> rc >> extra;
    expected[file] = rc;
    (extra == "osvs" ? osvs : plain) += " " + file;
  }
  // COPY statements whose copybook holds part of a clause: the copybook text
  // is taken in irreversibly.
  std::string options = "-lang=ansi85 -irrev-inline -copylib-dir=copy,copyalt -copylib-sfx=";
  int depth = 0;
  std::map<std::string, int> got = RunParsecheck(nist, options, plain, &depth);
  if (!osvs.empty()) {
    std::map<std::string, int> more = RunParsecheck(nist, options + " -lang2=osvs", osvs, &depth);
    got.insert(more.begin(), more.end());
  }
  // Real programs stay far below the depth the parser refuses (the whole
  // suite's deepest tree has about 110 levels).
  EXPECT_GT(depth, 0);
  EXPECT_LT(depth, VOG_MAX_TREE_DEPTH / 4);
  for (const auto& [file, rc] : expected) {
    auto it = got.find(file);
    ASSERT_NE(it, got.end()) << file << " not reported by parsecheck";
    EXPECT_EQ(it->second, rc) << file;
  }
  EXPECT_GE(expected.size(), 60u);
}

}  // namespace
