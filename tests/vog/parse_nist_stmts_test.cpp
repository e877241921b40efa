// Every NIST program of the accepted list gets a full PROCEDURE DIVISION
// tree: the statement listing of parsecheck -stmts has as many statements as
// the source has statement verbs, counted here by a scanner of its own over
// the source lines (comments, literals and the sequence and identification
// areas left out, copybooks of the PROCEDURE DIVISION taken in). The
// programs run through parsecheck in child processes, one per folder, so
// that no process reads more files than the source-file registry holds.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Under the address sanitizer a parse is many times slower: there every
// tenth program of the list is taken, which keeps the run short and still
// covers every folder.
#ifdef __SANITIZE_ADDRESS__
constexpr int kEvery = 10;
#else
constexpr int kEvery = 1;
#endif

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

struct Listing {
  int rc = -1;
  int statements = 0;
};

// parsecheck -stmts over the files: file name -> result and statement count.
std::map<std::string, Listing> RunStmts(const std::string& nist, const std::string& options,
                                        const std::string& files) {
  std::map<std::string, Listing> out;
  std::string cmd = "cd '" + nist + "' && '" + std::string(ORDOMAT_BINARY_DIR) +
                    "/tests/tools/parsecheck' -stmts " + options + " " + files + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::string file;
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    if (buf[0] == ' ' || buf[0] == '\n') continue;  // messages
    if (std::isdigit(static_cast<unsigned char>(buf[0]))) {
      if (std::string(buf).find(" STMT_") != std::string::npos && !file.empty()) ++out[file].statements;
      continue;
    }
    std::istringstream is(buf);
    int rc = -1;
    if (is >> file >> rc) out[file].rc = rc;
  }
  pclose(p);
  return out;
}

// ---- the independent count ----------------------------------------------

const std::set<std::string>& Verbs() {
  // ENTER is left out: the grammar reads it and builds no statement.
  static const std::set<std::string> verbs = {
      "ACCEPT",   "ADD",      "ALTER",    "CALL",     "CANCEL",    "CLOSE",     "COMPUTE",  "CONTINUE",
      "DELETE",   "DISABLE",  "DISPLAY",  "DIVIDE",   "ENABLE",    "EVALUATE",  "EXIT",     "GENERATE",
      "GO",       "GOBACK",   "IF",       "INITIALIZE", "INITIATE", "INSPECT",  "MERGE",    "MOVE",
      "MULTIPLY", "OPEN",     "PERFORM",  "PURGE",    "READ",      "RECEIVE",   "RELEASE",  "RETURN",
      "REWRITE",  "SEARCH",   "SEND",     "SET",      "SORT",      "START",     "STOP",     "STRING",
      "SUBTRACT", "SUPPRESS", "TERMINATE", "UNSTRING", "USE",      "WRITE"};
  return verbs;
}

// The words of one source line's program text, literals left out. A
// literal still open at the end of the line goes on in the continuation line.
void LineWords(const std::string& text, bool& in_literal, char& quote, std::vector<std::string>& words) {
  std::string w;
  size_t i = 0;
  if (in_literal) {  // a continuation line opens with the quote again
    size_t q = text.find(quote);
    if (q == std::string::npos) return;
    size_t end = text.find(quote, q + 1);
    if (end == std::string::npos) return;
    in_literal = false;
    i = end + 1;
  }
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"' || c == '\'') {
      size_t end = text.find(c, i + 1);
      if (end == std::string::npos) {
        in_literal = true;
        quote = c;
        break;
      }
      i = end;
      if (!w.empty()) words.push_back(w);
      w.clear();
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '(' || c == ')' ||
        (c == '.' && (i + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[i + 1]))))) {
      if (!w.empty()) words.push_back(w);
      w.clear();
      continue;
    }
    w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (!w.empty()) words.push_back(w);
}

// The program-text words of a fixed-format file.
std::vector<std::string> FileWords(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  std::string line;
  bool debugging = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (line.find("DEBUGGING MODE") != std::string::npos && line.size() > 6 && line[6] != '*') debugging = true;
  }
  std::vector<std::string> words;
  bool in_literal = false;
  char quote = '"';
  for (const std::string& l : lines) {
    if (l.size() <= 7) continue;
    char ind = l[6];
    if (ind == '*' || ind == '/' || ((ind == 'D' || ind == 'd') && !debugging)) continue;
    if (ind != '-') in_literal = false;
    bool joins = ind == '-' && !in_literal;  // a word broken over two lines
    size_t before = words.size();
    LineWords(l.substr(7, 65), in_literal, quote, words);
    if (joins && before > 0 && words.size() > before) {
      words[before - 1] += words[before];
      words.erase(words.begin() + static_cast<long>(before));
    }
  }
  return words;
}

// Where the copybooks of a corpus are: folders and the name's suffix.
struct CopyLib {
  std::vector<std::string> dirs;
  std::string suffix;
};

// Statement verbs in the PROCEDURE DIVISIONs of the words, copybooks taken
// in from the copy folders.
// `replaced` is set when the text uses REPLACE or COPY ... REPLACING, whose
// changes this count does not make.
int CountVerbs(const std::vector<std::string>& words, const CopyLib& lib, bool& in_proc, bool& replaced) {
  int n = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "PROCEDURE" && i + 1 < words.size() && words[i + 1] == "DIVISION") in_proc = true;
    if ((w == "IDENTIFICATION" || w == "ID") && i + 1 < words.size() && words[i + 1] == "DIVISION") in_proc = false;
    if (w == "END" && i + 1 < words.size() && words[i + 1] == "PROGRAM") in_proc = false;
    if (w == "REPLACE" || w == "REPLACING") replaced = true;
    if (w == "COPY" && i + 1 < words.size()) {
      std::string name = words[i + 1];
      if (!name.empty() && name.back() == '.') name.pop_back();
      for (const std::string& dir : lib.dirs) {
        std::string path = dir + "/" + name + lib.suffix;
        if (Exists(path)) {
          n += CountVerbs(FileWords(path), lib, in_proc, replaced);
          break;
        }
      }
      continue;
    }
    if (!in_proc) continue;
    if (w == "NEXT" && i + 1 < words.size() && words[i + 1] == "SENTENCE") ++n;
    if (w == "READY" || w == "RESET") {  // READY TRACE, RESET TRACE
      if (i + 1 < words.size() && words[i + 1] == "TRACE") ++n;
      continue;
    }
    if (Verbs().count(w)) ++n;
  }
  return n;
}

TEST(ParseNistStatements, EveryVerbIsAStatementOfTheTree) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!Exists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  std::ifstream list(std::string(ORDOMAT_TEST_DATA) + "/parse/nist_accepted.txt");
  ASSERT_TRUE(list.good());
  std::map<std::string, int> expected;
  std::map<std::string, std::string> groups;  // folder (and dialect) -> files
  std::string line;
  int n = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (n++ % kEvery != 0) continue;
    std::istringstream is(line);
    std::string file, extra;
    int rc = 0;
    is >> file >> rc >> extra;
    expected[file] = rc;
    groups[file.substr(0, file.find('/')) + (extra == "osvs" ? " -lang2=osvs" : "")] += " " + file;
  }
  std::string options = "-lang=ansi85 -irrev-inline -copylib-dir=copy,copyalt -copylib-sfx=";
  std::map<std::string, Listing> got;
  for (const auto& [group, files] : groups) {
    size_t sp = group.find(' ');
    std::map<std::string, Listing> part =
        RunStmts(nist, options + (sp == std::string::npos ? "" : group.substr(sp)), files);
    got.insert(part.begin(), part.end());
  }
  CopyLib lib{{nist + "/copy", nist + "/copyalt"}, ""};
  int total = 0, counted = 0;
  for (const auto& [file, rc] : expected) {
    auto it = got.find(file);
    ASSERT_NE(it, got.end()) << file << " not reported by parsecheck";
    EXPECT_EQ(it->second.rc, rc) << file;
    // Programs with syntax errors and programs whose text REPLACE changes
    // are left out of the count.
    bool in_proc = false, replaced = false;
    int verbs = CountVerbs(FileWords(nist + "/" + file), lib, in_proc, replaced);
    if (rc > 1 || replaced) continue;
    EXPECT_EQ(it->second.statements, verbs) << file;
    total += verbs;
    ++counted;
  }
  EXPECT_GE(counted, 300 / kEvery);
  EXPECT_GT(total, 10000 / kEvery);
}

// The four CardDemo batch programs, in the IBM dialects.
TEST(ParseNistStatements, CardDemoBatchPrograms) {
  std::string cbl = std::string(ORDOMAT_CORPUS) + "/carddemo/cbl";
  if (!Exists(cbl)) GTEST_SKIP() << "CardDemo corpus not found at " << cbl;
  const char* files[] = {"CBACT01C.cbl", "CBACT02C.cbl", "CBACT03C.cbl", "CBACT04C.cbl"};
  std::string names;
  for (const char* f : files) names += std::string(" ") + f;
  std::map<std::string, Listing> got =
      RunStmts(cbl, "-lang=vsii -lang2=saa -copylib-dir=../cpy -copylib-sfx=.cpy", names);
  CopyLib lib{{cbl + "/../cpy"}, ".cpy"};
  for (const char* f : files) {
    auto it = got.find(f);
    ASSERT_NE(it, got.end()) << f << " not reported by parsecheck";
    EXPECT_EQ(it->second.rc, 0) << f;
    bool in_proc = false, replaced = false;
    int verbs = CountVerbs(FileWords(cbl + "/" + f), lib, in_proc, replaced);
    EXPECT_FALSE(replaced) << f;
    EXPECT_GT(verbs, 20) << f;
    EXPECT_EQ(it->second.statements, verbs) << f;
  }
}

}  // namespace
