// Damaged copybooks through Layscan in copybook mode: lines dropped,
// doubled or cut short, words replaced by reserved words, clauses and huge
// counts put in, periods taken out. Whatever comes of it, a run that
// answers 0 has written a descriptor that Tabulex takes, and a run that
// does not says why; no run crashes. The mutations are drawn from a fixed
// seed; ORDOMAT_COPYBOOK_FUZZ_RUNS sets how many (a longer run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tool(const char* name) { return std::string(ORDOMAT_BINARY_DIR) + "/" + name; }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::string Join(const std::vector<std::string>& words) {
  std::string s = "          ";
  for (const std::string& w : words) s += " " + w;
  return s;
}

const char* const kWords[] = {"NAME",     "ADDRESS", "DATE",     "PIC",       "X(99999999)", "9(20)",  "COMP-3",
                              "OCCURS",   "999999",  "REDEFINES", "01",       "05",          "77",     "88",
                              "66",       "FILLER",  ".",        "VALUE",     "'A",          "\"",     "DEPENDING",
                              "ON",       "TIMES",   "SYNC",     "BINARY",    "COMP-1",      "SIGN",   "LEADING",
                              "SEPARATE", "USAGE",   "INDEX",    "POINTER",   "1(9)",        "S9(5)V99", "X",
                              "RENAMES",  "THRU",    "COPY",     "REPLACE",   "==A==",       "BY",     "EXEC",
                              "END-EXEC", "*>",      "-",        "2000000000"};

std::string Mutate(const std::string& text, std::mt19937& rnd) {
  std::vector<std::string> lines = Split(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  auto pick = [&rnd](size_t n) { return static_cast<size_t>(rnd() % (n == 0 ? 1 : n)); };
  const int changes = 1 + static_cast<int>(pick(3));
  for (int c = 0; c < changes && !lines.empty(); ++c) {
    const size_t i = pick(lines.size());
    std::string& l = lines[i];
    std::vector<std::string> words = Words(l);
    const std::string word = kWords[pick(sizeof kWords / sizeof kWords[0])];
    switch (pick(8)) {
      case 0:
        if (lines.size() > 1) lines.erase(lines.begin() + static_cast<long>(i));
        break;
      case 1:
        lines.insert(lines.begin() + static_cast<long>(i), lines[pick(lines.size())]);
        break;
      case 2:
        if (!words.empty()) words[pick(words.size())] = word, l = Join(words);
        break;
      case 3:
        if (!l.empty()) l.erase(pick(l.size()), 1);
        break;
      case 4:
        words.insert(words.begin() + static_cast<long>(pick(words.size() + 1)), word);
        l = Join(words);
        break;
      case 5:
        lines.resize(i + 1);
        break;
      case 6:
        l.insert(pick(l.size() + 1), 1, "().'\"-9X "[pick(9)]);
        break;
      default:
        if (l.find('.') != std::string::npos) l.erase(l.find('.'), 1);
        break;
    }
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

const char kRecord[] =
    "       01  CUST-REC.\n"
    "           05  CUST-ID          PIC 9(6).\n"
    "           05  CUST-NAME        PIC X(20).\n"
    "           05  CUST-BAL         PIC S9(7)V99 COMP-3.\n"
    "           05  CUST-HIST OCCURS 3.\n"
    "               10 H-AMT         PIC S9(4) COMP.\n"
    "           05  CUST-ALT REDEFINES CUST-HIST PIC X(6).\n";

}  // namespace

TEST(CopybookFuzz, DamagedCopybooksNeverGiveARefusedDescriptor) {
  if (!HaveTool(Tool("Layscan")) || !HaveTool(Tool("Tabulex"))) GTEST_SKIP() << "Layscan or Tabulex is not built";
  std::vector<std::string> seeds = {kRecord, ReadFile(std::string(ORDOMAT_TEST_DATA) + "/generator/acctrec.cpy")};
  for (const char* name : {"CVEXPORT.cpy", "CVTRA05Y.cpy", "CSUTLDWY.cpy"}) {
    std::string text = ReadFile(std::string(ORDOMAT_CORPUS) + "/carddemo/cpy/" + name);
    if (!text.empty()) seeds.push_back(text);
  }
  // Under the sanitizers every run takes many times longer: fewer of them.
#if defined(__SANITIZE_ADDRESS__)
  int runs = 10;
#else
  int runs = 40;
#endif
  if (const char* n = std::getenv("ORDOMAT_COPYBOOK_FUZZ_RUNS")) runs = std::atoi(n);
  std::string dir = ScratchDir("../generator/copybook_fuzz");
  // No records to read: Tabulex fails only on the descriptor itself.
  WriteFile(dir + "/d.dat", "");
  std::mt19937 rnd(20240601);
  int described = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string copybook = Mutate(seeds[rnd() % seeds.size()], rnd);
    WriteFile(dir + "/c.cpy", copybook);
    RunCommand("cd " + Quote(dir) + " && rm -f c.fdd c.dbf");
    RunResult r = RunCommand("cd " + Quote(dir) + " && TMPDIR=" + Quote(dir) + " " + Quote(Tool("Layscan")) +
                             " -organization=seq -data-file-name=d.dat c.cpy 2>&1");
    SCOPED_TRACE("run " + std::to_string(run) + ":\n" + copybook + "\n" + r.out);
    ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 3 || r.exit_code == 10 || r.exit_code == 217) << r.exit_code;
    if (r.exit_code != 0) {
      EXPECT_NE(r.out.find("ERROR: "), std::string::npos);
      continue;
    }
    ++described;
    RunResult t = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " -show-descr c.fdd 2>&1");
    // A record of FILLERs only is loaded and has nothing to convert.
    EXPECT_TRUE(t.exit_code == 0 || t.out.find("Error: a table needs at least one field.") != std::string::npos)
        << t.out;
    EXPECT_NE(t.out.find("MAXRECORDLENGTH"), std::string::npos) << t.out;
  }
  // Some of them must have been described, or nothing was tried (without
  // the corpus's copybooks, the sanitizer tree's few runs may describe one).
  EXPECT_GE(described, std::max(1, runs / 10));
}
