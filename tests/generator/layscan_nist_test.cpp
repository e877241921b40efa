// Every NIST program with a FILE SECTION gets its descriptors, and every
// descriptor loads in Tabulex. The programs are described in one child
// process (descrgen, a folder per program); the descriptors are then
// loaded by Tabulex, once for each distinct descriptor shape (its text
// without names), from one shell script.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/converter/tabulex_test_util.h"
#include "tests/vog/nist_accepted.h"

using namespace tabulex_test;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::vector<std::string> Entries(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return out;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (suffix.empty() || (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0))
      out.push_back(n);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

// The quoted value of a keyword line ("" when there is none).
std::string Value(const std::string& fdd, const std::string& keyword) {
  for (const std::string& l : Lines(fdd)) {
    if (l.rfind(keyword + " ", 0) != 0) continue;
    size_t a = l.find('"'), b = l.rfind('"');
    if (a != std::string::npos && b > a) return l.substr(a + 1, b - a - 1);
  }
  return "";
}

// An RDD without its names: descriptors that differ only in names load
// alike, so one of them is loaded.
std::string Shape(const std::string& rdd) {
  std::string out;
  for (const std::string& l : Lines(rdd)) {
    if (l.rfind("RECORD ", 0) == 0) continue;
    if (l.find("DATA ") > 1) {
      out += l + "\n";
      continue;
    }
    std::istringstream in(l);
    std::string word;
    for (int k = 0; in >> word; ++k)
      if (k != 3) out += word + " ";
    out += "\n";
  }
  return out;
}

}  // namespace

TEST(LayscanNist, EveryFileSectionIsDescribedAndLoads) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  std::string descrgen = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/descrgen";
  std::string tabulex = std::string(ORDOMAT_BINARY_DIR) + "/Tabulex";
  if (!FileExists(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  if (!HaveTool(descrgen) || !HaveTool(tabulex)) GTEST_SKIP() << "descrgen or Tabulex is not built";

  // The programs the parser takes (the parser's own list), with a FILE
  // SECTION. Under the sanitizers, where parsing is many times slower, one in
  // twelve of them: the whole corpus is the plain build's part.
#if defined(__SANITIZE_ADDRESS__)
  const int step = 12;
#else
  const int step = 1;
#endif
  std::string plain, osvs;
  std::set<std::string> programs;
  NistAccepted accepted = ReadNistAccepted(step);
  ASSERT_TRUE(accepted.found);
  for (const std::vector<std::string>* part : {&accepted.plain_files, &accepted.osvs_files}) {
    for (const std::string& file : *part) {
      if (ReadFile(nist + "/" + file).find("FILE SECTION") == std::string::npos) continue;
      (part == &accepted.osvs_files ? osvs : plain) += " " + Quote(nist + "/" + file);
      std::string base = file.substr(file.rfind('/') + 1);
      programs.insert(base.substr(0, base.find('.')));
    }
  }
  ASSERT_GE(programs.size(), 300u / step);

  std::string dir = ScratchDir("../generator/nist");
  std::string options = "-dir-per-input -lang=ansi85 -irrev-inline -copylib-dir=" + Quote(nist + "/copy") + "," +
                        Quote(nist + "/copyalt") + " -copylib-sfx=";
  std::string out = RunCommand("cd " + Quote(dir) + " && " + Quote(descrgen) + " " + options + plain + " 2>&1").out;
  if (!osvs.empty())
    out += RunCommand("cd " + Quote(dir) + " && " + Quote(descrgen) + " " + options + " -lang2=osvs" + osvs + " 2>&1").out;
  // The only complaint allowed: a report file's FD has no record.
  int no_layout = 0;
  for (const std::string& l : Lines(out)) {
    if (l.find("ERROR") == std::string::npos && l.find("SEVERE") == std::string::npos) continue;
    EXPECT_NE(l.find("No layout data could be extracted."), std::string::npos) << l;
    ++no_layout;
  }
  EXPECT_LE(no_layout, 10);

  // Every program has its folder and at least one FDD; each FDD is loaded
  // (data files empty, the indexed and relative ones read as sequential so
  // that an empty file opens), once per distinct descriptor text.
  std::string script;
  std::map<std::string, std::string> distinct;  // descriptor text -> first FDD
  int fdds = 0;
  for (const std::string& prog : programs) {
    std::string pdir = dir + "/" + prog;
    std::vector<std::string> names = Entries(pdir, ".fdd");
    if (names.empty()) {
      ADD_FAILURE() << prog << " has no FDD";
      continue;
    }
    for (const std::string& name : names) {
      ++fdds;
      std::string fdd = ReadFile(pdir + "/" + name);
      std::string key;
      for (const std::string& l : Lines(fdd))
        if (l.rfind("FILE ", 0) != 0 && l.rfind("DATAFILE ", 0) != 0 && l.rfind("RDDFILE ", 0) != 0) key += l + "\n";
      for (const std::string& l : Lines(fdd))
        if (l.rfind("RDDFILE ", 0) == 0) key += Shape(ReadFile(pdir + "/" + Value(l, "RDDFILE")));
      if (!distinct.emplace(key, prog + "/" + name).second) continue;
      std::string data = Value(fdd, "DATAFILE");
      EXPECT_FALSE(data.empty()) << prog << "/" << name;
      if (!FileExists(pdir + "/" + data)) WriteFile(pdir + "/" + data, "");
      std::string check = name;
      if (fdd.find("ORGANIZATION SEQUENTIAL\n") == std::string::npos) {
        std::string twin;
        for (const std::string& l : Lines(fdd)) {
          if (l.rfind("FILEFORMAT", 0) == 0) twin += "FILEFORMAT   SEQ\n";
          else if (l.rfind("ORGANIZATION", 0) == 0) twin += "ORGANIZATION SEQUENTIAL\n";
          else twin += l + "\n";
        }
        check = "seq-" + name;
        WriteFile(pdir + "/" + check, twin);
      }
      script += "cd " + Quote(pdir) + " && echo '== " + prog + "/" + check + "' && " + Quote(tabulex) + " " +
                Quote(check) + " -show-descr -out-file=" + Quote("t-" + name.substr(0, name.size() - 4) + ".dbf") +
                " 2>&1; echo \"== rc $?\"\n";
    }
  }
  EXPECT_GE(fdds, 600 / step);
  WriteFile(dir + "/load.sh", script);
  std::string log = RunCommand("sh " + Quote(dir + "/load.sh")).out;

  // Each run shows the descriptor it loaded: the FDD part and its record.
  int loaded = 0;
  std::string current, text;
  auto finish = [&](const std::string& rc) {
    bool shown = text.find(".RDDCOMMENT\n") != std::string::npos && text.find("MAXRECORDLENGTH") != std::string::npos;
    // A record of FILLERs only has nothing to convert: loading it is enough.
    bool ok = rc == "0" || (shown && text.find("Error: a table needs at least one field.") != std::string::npos);
    EXPECT_TRUE(shown && ok) << current << " (exit " << rc << ")\n" << text;
    ++loaded;
  };
  for (const std::string& l : Lines(log)) {
    if (l.rfind("== rc ", 0) == 0) {
      finish(l.substr(6));
      text.clear();
    } else if (l.rfind("== ", 0) == 0) {
      current = l.substr(3);
    } else {
      text += l + "\n";
    }
  }
  EXPECT_EQ(loaded, static_cast<int>(distinct.size()));
  EXPECT_GE(distinct.size(), 90u / step);
}
