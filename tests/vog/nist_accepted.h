// The NIST programs our parser accepts (tests/data/parse/nist_accepted.txt),
// one in `step`, split by the second dialect they need: the corpus-wide tests
// share this list.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct NistAccepted {
  bool found = false;                    // the list could be read
  std::vector<std::string> files;        // every chosen file, in list order
  std::vector<std::string> plain_files;  // those read as ANSI-85 only
  std::vector<std::string> osvs_files;   // those that need -lang2=osvs
  std::string plain, osvs;               // the same, each name after a blank
};

inline NistAccepted ReadNistAccepted(int step) {
  NistAccepted f;
  std::ifstream list(std::string(ORDOMAT_TEST_DATA) + "/parse/nist_accepted.txt");
  f.found = list.good();
  std::string line;
  int n = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (n++ % step != 0) continue;
    std::istringstream is(line);
    std::string file, extra;
    int rc = 0;
    is >> file >> rc >> extra;
    f.files.push_back(file);
    const bool osvs = extra == "osvs";
    (osvs ? f.osvs_files : f.plain_files).push_back(file);
    (osvs ? f.osvs : f.plain) += " " + file;
  }
  return f;
}
