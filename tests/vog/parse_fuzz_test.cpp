// Randomly damaged programs through the whole parser: every file must come
// to an end with a result line, without a crash, a sanitizer report or a
// leak (the sanitizer tree runs this too; parsecheck then exits non-zero on
// a leak). Bounded and deterministic: the parser fixtures and a sample of
// the NIST suite (when the corpus is there) are the seeds. The files are
// parsed by parsecheck in processes of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream is(path, std::ios::binary);
  std::vector<std::string> v;
  std::string l;
  while (std::getline(is, l)) v.push_back(l);
  return v;
}

// Deterministic pseudo-random numbers (no dependence on the library's engines).
struct Rng {
  uint64_t s;
  uint32_t Below(uint32_t n) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(s >> 33) % n;
  }
};

// Words that open or close the structures whose early exits must release
// what they began: entries of odd levels, nested programs, COPY, REPLACE,
// EXEC and NOTE blocks, literals left open.
const char* const kInserts[] = {
    " ",       ".",          "00 ",        "66 ",       "88 ",           "99 ",
    "77 ",     "01 ",        "05 ",        "COPY ",     "END PROGRAM ",  "PROGRAM-ID. X. ",
    "\"",      "'",          "(",          ")",         "==",            "REPLACE ==A== BY ==B==. ",
    "NOTE ",   "EXEC SQL ",  "END-EXEC ",  "+",         "OCCURS 3 ",     "REDEFINES ",
    "RENAMES ", "VALUE +1 ", "PIC ",       "FD ",       "IDENTIFICATION DIVISION. ", "PROCEDURE DIVISION. ",
};

std::string Mutate(std::vector<std::string> lines, Rng& rng) {
  const int edits = 1 + static_cast<int>(rng.Below(8));
  for (int e = 0; e < edits && !lines.empty(); ++e) {
    const uint32_t n = static_cast<uint32_t>(lines.size());
    const uint32_t k = rng.Below(n);
    switch (rng.Below(7)) {
      case 0: lines.erase(lines.begin() + k); break;
      case 1: lines.insert(lines.begin() + k, lines[rng.Below(n)]); break;
      case 2:
        if (!lines[k].empty()) lines[k][rng.Below(static_cast<uint32_t>(lines[k].size()))] = "0 .-+()'\"*AZ=,;$\t"[rng.Below(17)];
        break;
      case 3:
      case 4: {
        std::string& l = lines[k];
        if (l.size() < 12) l.resize(12, ' ');
        const uint32_t at = 7 + rng.Below(static_cast<uint32_t>(l.size()) - 6);
        l.insert(at, kInserts[rng.Below(sizeof kInserts / sizeof kInserts[0])]);
        break;
      }
      case 5: lines.erase(lines.begin() + k, lines.begin() + std::min(n, k + 1 + rng.Below(40))); break;
      default: lines.resize(k); break;  // cut short
    }
  }
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

ChildOutput Parsecheck(const std::string& options, const std::vector<std::string>& files) {
  std::string cmd = "'" + std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/parsecheck' " + options;
  for (const std::string& f : files) cmd += " '" + f + "'";
  return RunChild(cmd);
}

}  // namespace

TEST(ParseFuzz, DamagedProgramsEndCleanly) {
  std::vector<std::string> seeds;
  const std::string data = std::string(ORDOMAT_TEST_DATA) + "/parse/";
  for (const char* f : {"minimal.cbl", "nested.cbl", "signsep.cbl", "after66.cbl", "level0.cbl", "note_osvs.cbl",
                        "assign.cbl", "midcopy.cbl", "truncated_record.cbl", "errs.cbl"})
    seeds.push_back(data + f);
  const std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  std::string copylib = data;
  if (Exists(nist)) {
    // Small programs of each module, one with a NOTE paragraph, one with
    // a 66-level entry.
    for (const char* f : {"NC/NC109M.CBL", "NC/NC401M.CBL", "IX/IX101A.CBL", "RL/RL101A.CBL", "ST/ST101A.CBL",
                          "SM/SM101A.CBL", "IC/IC101A.CBL", "RW/RW101A.CBL"})
      if (Exists(nist + "/" + f)) seeds.push_back(nist + "/" + f);
    copylib += "," + nist + "/copy," + nist + "/copyalt";
  } else {
    std::printf("NIST corpus not found at %s: the parser fixtures alone are the seeds\n", nist.c_str());
  }
  // A folder of this run's own: another build tree may run the same test at
  // the same time, and each removes its folder when done.
  std::string templ = ::testing::TempDir() + "parse_fuzz_XXXXXX";
  ASSERT_NE(::mkdtemp(templ.data()), nullptr) << templ;
  const std::string dir = templ;

  struct Dialect {
    const char* option;
    uint64_t seed;
  } dialects[] = {{"-lang=ansi85", 11}, {"-lang=osvs", 12}, {"-lang=mf", 13}};
  const int kPerSeed = 2;
  for (const Dialect& d : dialects) {
    Rng rng{d.seed};
    std::vector<std::string> files;
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::vector<std::string> lines = ReadLines(seeds[i]);
      for (int k = 0; k < kPerSeed; ++k) {
        std::string path = dir + "/" + std::to_string(d.seed) + "_" + std::to_string(i) + "_" + std::to_string(k) + ".cbl";
        std::ofstream os(path, std::ios::binary);
        os << Mutate(lines, rng);
        ASSERT_TRUE(os.good()) << path;
        files.push_back(path);
      }
    }
    ChildOutput r = Parsecheck(std::string(d.option) + " -irrev-inline -copylib-sfx=,.cpy -copylib-dir=" + copylib, files);
    // 0: all parsed, 1: some did not (expected here); anything else is a
    // crash or a sanitizer's exit.
    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 1) << d.option << " exit " << r.exit_code << "\n" << r.text;
    EXPECT_EQ(r.text.find("Sanitizer"), std::string::npos) << d.option << "\n" << r.text;
    EXPECT_EQ(r.text.find("runtime error"), std::string::npos) << d.option << "\n" << r.text;
    const std::string out = "\n" + r.text;
    for (const std::string& f : files)
      EXPECT_NE(out.find("\n" + f + " "), std::string::npos) << d.option << ": no result line for " << f;
    if (HasFailure()) {
      std::printf("The damaged programs stay in %s\n", dir.c_str());
      return;
    }
    for (const std::string& f : files) std::remove(f.c_str());
  }
  ::rmdir(dir.c_str());
}
