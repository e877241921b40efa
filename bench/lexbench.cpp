// lexbench: tokenises every program of a COBOL source set (by default the
// NIST COBOL-85 suite of the shared corpus) and prints lines and tokens per
// second.
//
//   lexbench [folder] [rounds]
//
// The folder holds one subfolder per module with the programs (*.CBL,
// *.SUB, and lib/ members) and the COPY members in copy/ and copyalt/.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "vog/lexer/lexer.h"
#include "vog/tree/expr.h"
#include "vog/tokens/message.h"

namespace {
bool IsDir(const std::string& p) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as one; a path that can't be read is
  // no folder.
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> List(const std::string& dir) {
  std::vector<std::string> names;
  // A folder that can't be opened gives an empty list, not an error.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  // readdir promises no order; sorting gives each run the same sequence of files.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsSource(const std::string& name) {
  // The size test comes first because size() - 4 would wrap around for a shorter name and make
  // compare throw. The match is case-sensitive.
  return name.size() > 4 && (name.compare(name.size() - 4, 4, ".CBL") == 0 || name.compare(name.size() - 4, 4, ".SUB") == 0);
}
}  // namespace

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : std::string(ORDOMAT_CORPUS) + "/nist";
  int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  // atoi gives 0 for text that is no number, so such an argument means one round.
  if (rounds < 1) rounds = 1;
  if (!IsDir(root)) {
    std::cerr << "lexbench: no source folder " << root << "\n";
    return 2;
  }
  std::vector<std::string> files;
  for (const std::string& m : List(root)) {
    std::string dir = root + "/" + m;
    // COPY members are no programs of their own; the lexer reaches them through its copy library
    // folders.
    if (m == "copy" || m == "copyalt" || !IsDir(dir)) continue;
    for (const std::string& f : List(dir))
      if (IsSource(f)) files.push_back(dir + "/" + f);
    // Members of lib are taken whatever their extension.
    if (IsDir(dir + "/lib"))
      for (const std::string& f : List(dir + "/lib")) files.push_back(dir + "/lib/" + f);
  }
  long messages = 0;
  // Messages are only counted. The second callback takes ownership of its word, frees it and
  // returns no expression.
  VogLexer lexer([&messages](int, const VogTxtPosn*, const VString*) { ++messages; }, [](VogTextWord* w) -> VogExpr* {
    delete w;
    return nullptr;
  },
                 nullptr, nullptr, nullptr);
  VogAddDial(lexer.settings.dials, VOG_DIAL_MF);
  lexer.settings.sep_space_reqd = false;
  lexer.settings.copylib_dir.count = 0;
  lexer.settings.copylib_dir.Add(VString((root + "/copy").c_str()));
  lexer.settings.copylib_dir.Add(VString((root + "/copyalt").c_str()));
  double best = 0;
  long lines = 0, tokens = 0;
  for (int r = 0; r < rounds; ++r) {
    // Lines and tokens restart with each round, so the totals printed are those of one round;
    // messages add up over all rounds.
    lines = tokens = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& f : files) {
      lexer.Reset();
      // A file the lexer can't take as input adds no lines or tokens but still counts among the
      // files printed.
      if (lexer.SetInput(VString(f.c_str())) != 0) continue;
      for (;;) {
        VogTextWord* w = lexer.GetToken();
        // The trees the lexer holds ready after a token are taken over and freed here; deleting a
        // null one does nothing.
        for (VogExpr* n : {lexer.TakePendingCopy(), lexer.TakePendingInclude(), lexer.TakePendingInc(),
                           lexer.TakePendingCopyEnd(), lexer.TakePendingReplace()})
          delete n;
        // Read before the word is deleted, since the token is reached through it.
        bool end = w->token->kind == SEP_EOF;
        delete w;
        if (end) break;
      }
      lexer.EndInput();
      lines += lexer.line_count;
      tokens += lexer.token_count;
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The fastest round counts, as the one least disturbed by other load; the first sets the
    // starting value.
    if (r == 0 || s < best) best = s;
  }
  std::cout << "Files: " << files.size() << ", lines: " << lines << ", tokens: " << tokens << ", messages: " << messages
            << "\n";
  std::cout << "Best of " << rounds << " rounds: " << best << " s, " << static_cast<long>(lines / best) << " lines/s, "
            << static_cast<long>(tokens / best) << " tokens/s\n";
  return 0;
}
