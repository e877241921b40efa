// SourcePrint round trip over the NIST programs that parse and the CardDemo
// programs: each is parsed with its copybooks kept as COPY statements
// (not inlined irreversibly) and printed in SourcePrint mode with no change
// to the tree; the printed program and every copybook written back must be
// the source text byte for byte: blanks and carriage returns at line ends
// too (a CardDemo copybook has CR LF line ends), and a last line without a
// line end. printcheck does the printing in processes of its own.
// The figure it prints over the whole corpus is the one the README states.
#include <gtest/gtest.h>

#include "tests/vog/nist_accepted.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "print_support.h"

namespace {

// Programs that do not round-trip yet, with the reason.
const std::map<std::string, std::string> kSourcePrintPending = {
#include "print_src_roundtrip_pending.inc"
};

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream os;
  os << in.rdbuf();
  text = os.str();
  return true;
}

std::string Base(const std::string& path) {
  size_t p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// Where the printed text first differs from the source ("" when equal).
std::string FirstDifference(const std::string& want, const std::string& got) {
  if (want == got) return "";
  size_t i = 0, line = 1;
  while (i < want.size() && i < got.size() && want[i] == got[i]) {
    if (want[i] == '\n') ++line;
    ++i;
  }
  return "differs at line " + std::to_string(line) + " (byte " + std::to_string(i + 1) + ")";
}

struct Group {
  std::string dir;        // where the programs are
  std::string options;    // parser options
  std::vector<std::string> copy_dirs;  // copybook folders, relative to dir
  std::vector<std::string> files;
};

// file -> "ok" or what went wrong.
void RunGroup(const Group& g, const std::string& out_dir, std::map<std::string, std::string>& verdicts) {
  if (g.files.empty()) return;
  std::string tool = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck";
  std::string list;
  for (const std::string& f : g.files) list += " " + f;
  // Three at a time, each program with a copybook folder of its own.
  ChildOutput run = RunChild("cd '" + g.dir + "' && printf '%s\\n'" + list +
                             " | xargs -P 3 -n 1 sh -c 'b=$(basename \"$0\"); \"" + tool + "\" " + g.options +
                             " -gen-src -gen-copy-dir=\"" + out_dir + "/$b.copy\" \"$0\" \"" + out_dir +
                             "/$b\" > \"" + out_dir + "/$b.log\" 2>&1; echo \"$0 $?\"'");
  std::map<std::string, int> codes;
  std::istringstream is(run.text);
  std::string file;
  int rc = -1;
  while (is >> file >> rc) codes[file] = rc;
  for (const std::string& f : g.files) {
    std::string& v = verdicts[f];
    auto it = codes.find(f);
    if (it == codes.end()) {
      v = "not run";
      continue;
    }
    if (it->second != 0) {
      v = "printcheck exit " + std::to_string(it->second);
      continue;
    }
    std::string src, printed;
    if (!ReadFile(g.dir + "/" + f, src) || !ReadFile(out_dir + "/" + Base(f), printed)) {
      v = "missing file";
      continue;
    }
    v = FirstDifference(src, printed);
    if (!v.empty()) continue;
    // Every copybook written back is the copybook as it was read.
    std::string copies = out_dir + "/" + Base(f) + ".copy";
    ChildOutput ls = Exists(copies) ? RunChild("ls '" + copies + "'") : ChildOutput{};
    std::istringstream names(ls.text);
    std::string name;
    while (v.empty() && names >> name) {
      std::string original, back;
      bool found = false;
      for (const std::string& d : g.copy_dirs) {
        if (ReadFile(g.dir + "/" + d + "/" + name, original)) {
          found = true;
          break;
        }
      }
      ReadFile(out_dir + "/" + Base(f) + ".copy/" + name, back);
      if (!found) {
        v = "copybook " + name + " has no original";
      } else {
        std::string d = FirstDifference(original, back);
        if (!d.empty()) v = "copybook " + name + " " + d;
      }
    }
    if (v.empty()) v = "ok";
  }
}

TEST(PrintSrcRoundTrip, CorpusPrintsBackItsSourceText) {
  std::string corpus = ORDOMAT_CORPUS;
  std::string nist = corpus + "/nist", carddemo = corpus + "/carddemo";
  if (!Exists(nist) && !Exists(carddemo)) GTEST_SKIP() << "corpus not found at " << corpus;
  ASSERT_TRUE(Exists(std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck"));
  std::string out_dir = std::string(ORDOMAT_BINARY_DIR) + "/print_src_roundtrip";
  ASSERT_EQ(RunChild("rm -rf '" + out_dir + "' && mkdir -p '" + out_dir + "'").exit_code, 0);
  // The whole corpus in the plain build; under the sanitizers one NIST
  // program in eight.
#ifdef __SANITIZE_ADDRESS__
  const int step = 8;
#else
  const int step = 1;
#endif
  std::vector<Group> groups;
  if (Exists(nist)) {
    NistAccepted accepted = ReadNistAccepted(step);
    ASSERT_TRUE(accepted.found);
    std::string common = "-lang=ansi85 -copylib-dir=copy,copyalt -copylib-sfx=";
    Group plain{nist, common, {"copy", "copyalt"}, {}};
    Group osvs{nist, common + " -lang2=osvs", {"copy", "copyalt"}, {}};
    plain.files = accepted.plain_files;
    osvs.files = accepted.osvs_files;
    groups.push_back(plain);
    groups.push_back(osvs);
  }
  if (Exists(carddemo)) {
    groups.push_back(Group{carddemo, "-copylib-dir=cpy -copylib-sfx=.cpy", {"cpy"},
                           {"cbl/CBACT01C.cbl", "cbl/CBACT02C.cbl", "cbl/CBACT03C.cbl", "cbl/CBACT04C.cbl"}});
  }
  std::map<std::string, std::string> verdicts;
  size_t total = 0;
  for (const Group& g : groups) {
    RunGroup(g, out_dir, verdicts);
    total += g.files.size();
  }
  int ok = 0;
  std::vector<std::string> now_passing;
  for (const auto& [file, what] : verdicts) {
    bool pending = kSourcePrintPending.count(file) != 0;
    if (what == "ok") {
      ++ok;
      if (pending) now_passing.push_back(file);
    } else {
      EXPECT_TRUE(pending) << file << ": " << what;
    }
  }
  const std::string figure = "SourcePrint round trip: " + std::to_string(ok) + " of " + std::to_string(total) +
                             " programs";
  std::printf("%s\n", figure.c_str());
  // The README states the figure of the whole corpus in these words.
  if (step == 1 && Exists(nist) && Exists(carddemo)) {
    std::string readme;
    ASSERT_TRUE(ReadFile(std::string(ORDOMAT_SOURCE_DIR) + "/README.md", readme));
    EXPECT_NE(readme.find("\"" + figure + "\""), std::string::npos) << "the README does not state: " << figure;
  }
  for (const std::string& f : now_passing) std::printf("now round-tripping, to take off the pending list: %s\n", f.c_str());
  EXPECT_GE(total * step, 300u);
}

}  // namespace
