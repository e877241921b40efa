// parse_gen: the generator fuzz target of the parser. It parses random
// programs of the statement generator (stmt_gen.h), with syntax errors
// injected, one after the other in one process, and stops at the first
// program that crashes, hangs or leaks (under the sanitizers a fault
// aborts the process; the program being parsed is always on disk).
//
//   parse_gen [-seconds=N] [-count=N] [-seed=N] [-errors=N] [-work=DIR] [file...]
//
// -errors sets the most syntax errors injected in a program (3; 0 shows
// what the generator itself makes of the grammar).
// Programs come from the seeds seed, seed + 1, ... until N seconds have
// passed (4 by default) or N programs were parsed, in the dialects Micro
// Focus, ANSI-85 and OS/VS in turn. DIR (default: the
// current folder) receives current.cbl, the program being parsed, and
// current.seed, its seed. Leaks are looked for after every batch of
// programs: a batch that leaks is kept as leak-<seed>.cbl, one file per
// program, and a hang as hang-<seed>.cbl. Files named on the command line
// are parsed instead, in the dialect of the seed given, each followed by the
// leak check (a kept program, to see it again).
// Exit code: 0 when every program came to an end without a finding, 1 on a
// finding, 2 on bad arguments.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stmt_gen.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PARSE_GEN_LEAK_CHECK 1
#endif

namespace {

std::string g_work = ".";
uint64_t g_seed = 0;
// Paths the alarm handler needs, made beforehand.
char g_current_path[4096];
char g_hang_path[4096];

void Quiet(int, const VogTxtPosn*, const VString*) {}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream os(path, std::ios::binary | std::ios::trunc);
  os << text;
  os.close();
  return !os.fail();
}

// A program that takes this long is taken to hang.
constexpr unsigned kHangSeconds = 30;

void OnAlarm(int) {
  static const char msg[] = "parse_gen: a program hangs; kept as hang-<seed>.cbl\n";
  if (::write(2, msg, sizeof msg - 1) < 0) {
  }
  if (::link(g_current_path, g_hang_path) != 0) {
  }
  ::_exit(1);
}

// True when the sanitizer finds leaked blocks (never without it).
bool Leaks() {
#ifdef PARSE_GEN_LEAK_CHECK
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

// The dialects the programs are parsed in, in turn: keywords and rules
// differ between them.
constexpr int kDialects[] = {VOG_DIAL_MF, VOG_DIAL_ANSI85, VOG_DIAL_OSVS};

// The settings every program starts from ("dial" choices not yet resolved
// for a dialect).
VogParserImpl* g_defaults = nullptr;

// Parse results 0 to 3 seen, and any other.
long g_results[5] = {};

int DialectOf(uint64_t seed) { return kDialects[seed % (sizeof kDialects / sizeof kDialects[0])]; }

void ParseFile(VogParserImpl& parser, const std::string& path, uint64_t seed) {
  parser = static_cast<const VogParser&>(*g_defaults);
  parser.lang = DialectOf(seed);
  VString why;
  if (parser.ApplyOptions(&why) != 0) {
    std::fprintf(stderr, "parse_gen: %s\n", why.CStr());
    std::exit(2);
  }
  alarm(kHangSeconds);
  VogTokenList messages;
  VogExpr* tree = nullptr;
  int rc = parser.Parse(VString(path.c_str()), &tree, &messages);
  ++g_results[rc >= 0 && rc < 4 ? rc : 4];
  delete tree;
  messages.Clear();
  alarm(0);
}

// A leak check costs more than a parse: it comes after this many programs.
constexpr int kBatch = 16;

bool Arg(const char* arg, const char* name, std::string* value) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  *value = arg + n + 1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 4;
  long count = -1;
  StmtGenOptions gen;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string v;
    if (Arg(argv[i], "-seconds", &v)) {
      seconds = std::atof(v.c_str());
    } else if (Arg(argv[i], "-count", &v)) {
      count = std::atol(v.c_str());
    } else if (Arg(argv[i], "-seed", &v)) {
      g_seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (Arg(argv[i], "-errors", &v)) {
      gen.max_errors = std::atoi(v.c_str());
    } else if (Arg(argv[i], "-work", &v)) {
      g_work = v;
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: %s [-seconds=N] [-count=N] [-seed=N] [-errors=N] [-work=DIR] [file...]\n", argv[0]);
      return 2;
    } else {
      files.push_back(argv[i]);
    }
  }
  // The work folder is made when missing, so that a longer run needs no set-up.
  std::error_code made;
  std::filesystem::create_directories(g_work, made);

  static VogParserImpl parser, defaults;
  defaults.message_callback = Quiet;
  defaults.leng_offs = 1;
  g_defaults = &defaults;
  VogExpr::error_callback = Quiet;
  signal(SIGALRM, OnAlarm);

  if (!files.empty()) {
    for (const std::string& f : files) {
      ParseFile(parser, f, g_seed);
      if (Leaks()) {
        std::fprintf(stderr, "parse_gen: %s leaks\n", f.c_str());
        return 1;
      }
    }
    std::printf("%zu files parsed\n", files.size());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  const std::string current = g_work + "/current.cbl";
  std::snprintf(g_current_path, sizeof g_current_path, "%s", current.c_str());
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  std::vector<std::string> batch;  // the programs since the last leak check
  for (uint64_t seed = g_seed;; ++seed) {
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool last = count >= 0 ? done >= count : spent >= seconds;
    if (last || static_cast<int>(batch.size()) == kBatch) {
      if (Leaks()) {
        uint64_t first = seed - batch.size();
        for (size_t i = 0; i < batch.size(); ++i)
          WriteFile(g_work + "/leak-" + std::to_string(first + i) + ".cbl", batch[i]);
        std::fprintf(stderr, "parse_gen: a program of seeds %llu to %llu leaks; kept as leak-<seed>.cbl\n",
                     static_cast<unsigned long long>(first), static_cast<unsigned long long>(seed - 1));
        return 1;
      }
      batch.clear();
    }
    if (last) break;
    StmtGenChoices choices(seed);
    gen.osvs = DialectOf(seed) == VOG_DIAL_OSVS;
    std::string program = StmtGenProgram(choices, gen);
    if (!WriteFile(current, program) || !WriteFile(g_work + "/current.seed", std::to_string(seed) + "\n")) {
      std::fprintf(stderr, "parse_gen: cannot write in %s\n", g_work.c_str());
      return 2;
    }
    std::snprintf(g_hang_path, sizeof g_hang_path, "%s/hang-%llu.cbl", g_work.c_str(),
                  static_cast<unsigned long long>(seed));
    ParseFile(parser, current, seed);
    batch.push_back(std::move(program));
    ++done;
  }
  std::printf("%ld programs parsed, seeds %llu to %llu; results 0: %ld, 1: %ld, 2: %ld, 3: %ld, other: %ld\n", done,
              static_cast<unsigned long long>(g_seed), static_cast<unsigned long long>(g_seed + (done > 0 ? done - 1 : 0)),
              g_results[0], g_results[1], g_results[2], g_results[3], g_results[4]);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
