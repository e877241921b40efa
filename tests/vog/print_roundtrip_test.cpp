// PrettyPrint round trip over the NIST programs that parse and the CardDemo
// programs: each is printed from templates only, parsed again, and must
// give the same result code and the same tree (TIC text, positions and
// layout blanks aside). printcheck does the work in processes of its own
// (three at a time); the test reports per
// program what failed and per operation how many programs lack its
// template. The figure it prints over the whole corpus is the one the README
// states.
#include <gtest/gtest.h>

#include "tests/vog/nist_accepted.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Programs that do not round-trip yet: printed and parsed again, they give a
// tree that differs from the first one even with keyword spellings, optional
// words and clause order set aside (the comparison's normalisation), or the
// reparse reports other messages. Shrink this list as they come: the test
// names every listed program that now passes.
const std::set<std::string> kNotYetRoundTripping = {
#include "print_roundtrip_pending.inc"
};

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

struct Verdict {
  std::string what;                  // "ok PRINTED" or "fail ..."
  std::vector<std::string> missing;  // operations without a template
};

// file -> verdict, from printcheck -round-trip run in `dir` over `files`.
std::map<std::string, Verdict> RunRoundTrips(const std::string& dir, const std::string& options,
                                             const std::string& files, const std::string& out_dir) {
  std::map<std::string, Verdict> out;
  std::string tool = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck";
  // Three drivers at a time, each with a folder of its own for the printed
  // programs and copybooks, and a report file of its own (long report lines
  // of parallel drivers would mix in one pipe).
  std::system(("rm -rf '" + out_dir + "' && mkdir -p '" + out_dir + "'").c_str());
  std::string cmd = "cd '" + dir + "' && printf '%s\\n' " + files + " | xargs -P 3 -n 40 sh -c '\"$0\" -round-trip=\"" +
                    out_dir + "/$$\" " + options + " \"$@\" > \"" + out_dir + "/$$.txt\" 2>&1' '" + tool +
                    "'; cat '" + out_dir + "'/*.txt";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  std::string line, last;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    line += buf;
    if (line.back() != '\n') continue;  // a long line comes in pieces
    line.pop_back();
    if (line.rfind("  missing:", 0) == 0) {
      std::istringstream is(line.substr(10));
      std::string op;
      while (is >> op) out[last].missing.push_back(op);
    } else {
      std::istringstream is(line);
      std::string file;
      if (is >> file) {
        std::getline(is >> std::ws, out[file].what);
        last = file;
      }
    }
    line.clear();
  }
  pclose(p);
  return out;
}

TEST(PrintRoundTrip, CorpusPrintsAndParsesBackToTheSameTree) {
  std::string corpus = ORDOMAT_CORPUS;
  std::string nist = corpus + "/nist", carddemo = corpus + "/carddemo";
  if (!Exists(nist) && !Exists(carddemo)) GTEST_SKIP() << "corpus not found at " << corpus;
  ASSERT_TRUE(Exists(std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck"));
  std::string out_dir = std::string(ORDOMAT_BINARY_DIR) + "/print_roundtrip";
  // The whole corpus in the plain build; under the sanitizers one NIST
  // program in eight.
#ifdef __SANITIZE_ADDRESS__
  const int step = 8;
#else
  const int step = 1;
#endif
  std::map<std::string, Verdict> got;
  std::vector<std::string> files;
  if (Exists(nist)) {
    NistAccepted accepted = ReadNistAccepted(step);
    ASSERT_TRUE(accepted.found);
    files = accepted.files;
    const std::string& plain = accepted.plain;
    const std::string& osvs = accepted.osvs;
    std::string options = "-lang=ansi85 -copylib-dir=copy,copyalt -copylib-sfx=";
    got = RunRoundTrips(nist, options, plain, out_dir + "/nist");
    if (!osvs.empty()) {
      std::map<std::string, Verdict> more = RunRoundTrips(nist, options + " -lang2=osvs", osvs, out_dir + "/osvs");
      got.insert(more.begin(), more.end());
    }
    // Programs that parse only with their copybooks inlined for good (a COPY
    // inside an entry) are printed from that tree.
    std::string inlined[2];  // plain, osvs
    for (const auto& [file, verdict] : got) {
      const std::vector<std::string>& osvs_files = accepted.osvs_files;
      bool is_osvs = std::find(osvs_files.begin(), osvs_files.end(), file) != osvs_files.end();
      if (verdict.what.rfind("fail parse-rc=", 0) == 0) inlined[is_osvs] += " " + file;
    }
    for (int k = 0; k < 2; ++k) {
      if (inlined[k].empty()) continue;
      std::cout << "printed with their copybooks inlined for good:" << inlined[k] << "\n";
      std::string more_options = options + " -irrev-inline" + (k == 1 ? " -lang2=osvs" : "");
      std::map<std::string, Verdict> more =
          RunRoundTrips(nist, more_options, inlined[k], out_dir + (k == 1 ? "/inlined-osvs" : "/inlined"));
      for (auto& [file, verdict] : more) got[file] = verdict;
    }
  }
  if (Exists(carddemo)) {
    std::string cbl;
    for (const char* f : {"CBACT01C.cbl", "CBACT02C.cbl", "CBACT03C.cbl", "CBACT04C.cbl"}) {
      files.push_back(std::string("cbl/") + f);
      cbl += std::string(" cbl/") + f;
    }
    std::map<std::string, Verdict> more =
        RunRoundTrips(carddemo, "-copylib-dir=cpy -copylib-sfx=.cpy", cbl, out_dir + "/carddemo");
    got.insert(more.begin(), more.end());
  }
  std::map<std::string, int> missing_by_op;
  std::vector<std::string> now_passing, printed_nist;
  int ok = 0;
  for (const std::string& file : files) {
    auto it = got.find(file);
    ASSERT_NE(it, got.end()) << file << " not reported by printcheck";
    for (const std::string& op : it->second.missing) ++missing_by_op[op];
    bool pending = kNotYetRoundTripping.count(file) != 0;
    if (it->second.what.rfind("ok ", 0) == 0) {
      ++ok;
      if (pending) now_passing.push_back(file);
      if (file.rfind("cbl/", 0) != 0) printed_nist.push_back(it->second.what.substr(3));
    } else {
      EXPECT_TRUE(pending) << file << ": " << it->second.what;
    }
  }
  const std::string figure = "round trip: " + std::to_string(ok) + " of " + std::to_string(files.size()) + " programs";
  std::cout << figure << "\n";
  // The README states the figure of the whole corpus in these words.
  if (step == 1 && Exists(nist) && Exists(carddemo)) {
    std::ifstream in(std::string(ORDOMAT_SOURCE_DIR) + "/README.md", std::ios::binary);
    std::stringstream readme;
    readme << in.rdbuf();
    EXPECT_NE(readme.str().find("\"" + figure + "\""), std::string::npos) << "the README does not state: " << figure;
  }
  // GnuCOBOL accepts every listed NIST original: it must accept the printed
  // text too (its copybooks were printed beside it).
  if (!printed_nist.empty() && std::system("cobc --version > /dev/null 2>&1") == 0) {
    std::string list;
    for (const std::string& f : printed_nist) list += " '" + f + "'";
    std::string cmd = "printf '%s\\n'" + list +
                      " | xargs -P 3 -I{} sh -c 'cobc -fsyntax-only -std=cobol85 -I \"$(dirname {})/copy\" {} "
                      "> /dev/null 2>&1 || echo {}'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p) != nullptr) ADD_FAILURE() << "cobc refuses the printed " << buf;
    pclose(p);
  }
  if (!now_passing.empty()) {
    std::cout << "now round-tripping, to take off the pending list:";
    for (const std::string& f : now_passing) std::cout << " " << f;
    std::cout << "\n";
  }
  if (!missing_by_op.empty()) {
    std::cout << "operations without a template (programs using them):\n";
    for (const auto& [op, count] : missing_by_op) std::cout << "  " << op << " " << count << "\n";
  }
}

// printcheck reads each print back with the settings its source was read
// with, and so does every later file of the run: in Micro Focus COBOL a
// program and its file may have one name.
TEST(PrintRoundTrip, PrintsReadBackWithTheSettingsOfTheRun) {
  ASSERT_TRUE(Exists(std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck"));
  const std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/test-tmp/print_same_settings";
  const std::string file = std::string(ORDOMAT_TEST_DATA) + "/print/name_of_program_and_file.cbl";
  std::string cmd = "rm -rf '" + dir + "' && '" + std::string(ORDOMAT_BINARY_DIR) +
                    "/tests/tools/printcheck' -round-trip='" + dir + "' '" + file + "' '" + file + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string report;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) report += buf;
  EXPECT_EQ(pclose(p), 0) << report;
  const std::string ok = file + " ok " + dir + "/name_of_program_and_file.cbl\n";
  EXPECT_EQ(report, ok + ok);
}

// One process prints and reads back more programs and copybooks than a
// position's file index tells apart (each program is read twice, with its
// copybook): every one comes back as it was.
TEST(PrintRoundTrip, RunOfMoreFilesThanFileIndexes) {
  ASSERT_TRUE(Exists(std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck"));
  const std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/test-tmp/print_long_run";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/copy'").c_str()), 0);
  std::string files;
  const int programs = 200;
  for (int n = 1; n <= programs; ++n) {
    const std::string id = "P" + std::to_string(1000 + n).substr(1);
    std::string copy;
    if (n % 4 == 0) {
      copy = "       COPY B" + id + ".\n";
      std::ofstream(dir + "/copy/B" + id + ".cpy", std::ios::binary) << "       01  W" + id + " PIC X(4).\n";
    }
    std::ofstream(dir + "/" + id + ".cbl", std::ios::binary)
        << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. " + id +
               ".\n       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n" + copy +
               "       01  N PIC 9(4).\n       PROCEDURE DIVISION.\n           MOVE 1 TO N.\n"
               "           STOP RUN.\n";
    files += " " + id + ".cbl";
  }
  std::string cmd = "cd '" + dir + "' && '" + std::string(ORDOMAT_BINARY_DIR) +
                    "/tests/tools/printcheck' -round-trip=out -lang=ansi85 -copylib-dir=copy -copylib-sfx=.cpy" + files;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string failed;
  int ok = 0;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    if (std::string(buf).find(" ok out/") != std::string::npos) ++ok;
    else failed += buf;
  }
  EXPECT_EQ(pclose(p), 0) << failed;
  EXPECT_EQ(ok, programs) << failed;
  EXPECT_EQ(failed, "");
}

}  // namespace
