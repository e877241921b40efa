// Transformations over every NIST program that parses: the xfmcheck driver
// (in a process of its own) runs a search-only walk, which must visit every node once and leave
// the tree's TIC text as it was, then replaces every number leaf and renames
// every data item, after which the tree check must pass. The two
// normalisation blocks, applied to every NIST and CardDemo program, leave a
// sound tree that a second application does not change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/vog/nist_accepted.h"
#include <utility>
#include <vector>

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// file name -> the driver's verdict ("ok ..." or what went wrong); the
// parse results go to *parse_rcs when asked for.
std::map<std::string, std::string> RunXfmcheck(const std::string& nist, const std::string& options,
                                               const std::string& files,
                                               std::map<std::string, int>* parse_rcs = nullptr) {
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
      if (parse_rcs) (*parse_rcs)[file] = rc;
    }
  }
  pclose(p);
  return out;
}

using NistFiles = NistAccepted;

NistFiles AcceptedNist(int step) { return ReadNistAccepted(step); }

#ifdef __SANITIZE_ADDRESS__
const int kStep = 8;  // the sanitizers make the run many times slower
// GnuCOBOL's verdicts on the printed programs are the plain tree's concern:
// it checks every program, and the sanitizers watch only our own code.
const bool kAskGnuCobol = false;
#else
const int kStep = 1;
const bool kAskGnuCobol = true;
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

// The number after "key=" and the one after the next '/' of a verdict
// ("printed=42/0"): before and after; -1 when absent.
std::pair<int, int> BeforeAfter(const std::string& verdict, const std::string& key) {
  size_t at = verdict.find(key + "=");
  if (at == std::string::npos) return {-1, -1};
  int a = -1, b = -1;
  std::sscanf(verdict.c_str() + at + key.size() + 1, "%d/%d", &a, &b);
  return {a, b};
}

bool CobcAccepts(const std::string& dir, const std::string& includes, const std::string& file) {
  std::string cmd = "cd '" + dir + "' && cobc -fsyntax-only -std=cobol85 " + includes + " '" + file +
                    "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Each block over every program: a search changes nothing, the tree stays
// sound, and a second application changes nothing. Where the printer can
// print the original, the normalised program is printed too: our parser
// must read it at least as well as the original, and GnuCOBOL must accept
// it wherever it accepts the original.
TEST(XfmNist, NormalisationBlocksSettleAfterOneApplication) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!Exists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  NistFiles f = AcceptedNist(kStep);
  char tmpl[] = "/tmp/xfm-nist-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string scratch = tmpl;
  bool cobc = kAskGnuCobol && std::system("cobc --version >/dev/null 2>&1") == 0;
  // GnuCOBOL's verdict on each original, asked once for both blocks.
  std::map<std::string, bool> original_accepted;
  int printed_pairs = 0, cobc_pairs = 0, unprintable = 0;
  for (const char* block : {"NormalizeCode", "NormalizeMicroFocus"}) {
    SCOPED_TRACE(block);
    std::string dir = scratch + "/" + block;
    std::string options = std::string(kNistOptions) + " -twice -print-dir=" + dir + " -xfm=" + block;
    std::map<std::string, int> rcs;
    std::map<std::string, std::string> got = RunXfmcheck(nist, options, f.plain, &rcs);
    if (!f.osvs.empty()) {
      std::map<std::string, std::string> more = RunXfmcheck(nist, options + " -lang2=osvs", f.osvs, &rcs);
      got.insert(more.begin(), more.end());
    }
    int applied_somewhere = 0;
    for (const std::string& file : f.files) {
      auto it = got.find(file);
      ASSERT_NE(it, got.end()) << file << " not reported by xfmcheck";
      const std::string& v = it->second;
      EXPECT_EQ(v.compare(0, 3, "ok "), 0) << file << ": " << v;
      applied_somewhere += v.compare(0, 12, "ok applied=0") != 0;
      // Only where the original prints and reads back.
      std::pair<int, int> printed = BeforeAfter(v, "printed"), reparsed = BeforeAfter(v, "reparsed");
      // The printer's own round trip is the printer tests' concern: the
      // normalised program is held to what the printed original gives.
      if (printed.first != 0 || reparsed.first < 0 || reparsed.first > rcs[file]) {
        ++unprintable;
        continue;
      }
      ++printed_pairs;
      EXPECT_EQ(printed.second, 0) << file << ": " << v;
      EXPECT_LE(reparsed.second, reparsed.first) << file << ": " << v;
      // Normalising the printed program again and printing it gives the
      // same text.
      if (printed.second == 0) {
        EXPECT_NE(v.find(" reprinted=same"), std::string::npos) << file << ": " << v;
      }
      if (!cobc) continue;
      std::string base = file.substr(file.rfind('/') + 1);
      auto known = original_accepted.find(file);
      if (known == original_accepted.end())
        known = original_accepted.emplace(file, CobcAccepts(nist, "-I copy -I copyalt", file)).first;
      if (!known->second) continue;
      ++cobc_pairs;
      EXPECT_TRUE(CobcAccepts(dir, "-I copy", base)) << file << ": GnuCOBOL refuses the normalised program";
    }
    EXPECT_GT(applied_somewhere, 0);
  }
  // Printing needs the print templates of every operation in a program.
  std::cout << "normalised programs printed and read back: " << printed_pairs << ", checked by GnuCOBOL: "
            << cobc_pairs << ", not yet printed back as read: " << unprintable << std::endl;
  std::system(("rm -rf '" + scratch + "'").c_str());

  std::string carddemo = std::string(ORDOMAT_CORPUS) + "/carddemo";
  if (!Exists(carddemo + "/cbl")) return;
  std::string options = "-copylib-dir=" + carddemo + "/cpy -copylib-sfx=.cpy -twice -xfm=";
  for (const char* block : {"NormalizeCode", "NormalizeMicroFocus"}) {
    std::map<std::string, std::string> got = RunXfmcheck(carddemo + "/cbl", options + block, "$(ls)");
    EXPECT_FALSE(got.empty());
    for (const auto& [file, verdict] : got)
      EXPECT_EQ(verdict.compare(0, 3, "ok "), 0) << block << " " << file << ": " << verdict;
  }
}

}  // namespace
