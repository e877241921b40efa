// Helpers of the converter tests: scratch folders, files, running programs
// and the independent dBASE readers.
#ifndef TESTS_CONVERTER_TABULEX_TEST_UTIL_H
#define TESTS_CONVERTER_TABULEX_TEST_UTIL_H

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tabulex_test {

inline std::string ScratchDir(const std::string& name) {
  std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/tabulex/" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) return std::string();
  return dir;
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

inline bool HaveTool(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

struct RunResult {
  int exit_code = -1;
  std::string out;
};

// Runs a shell command, capturing its standard output (and standard error
// when asked through "2>&1" in the command).
inline RunResult RunCommand(const std::string& cmd) {
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
  return r;
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

inline bool HavePythonReaders() {
  return HaveTool("/usr/bin/python3") &&
         RunCommand("/usr/bin/python3 -c 'import dbfread, dbf' 2>/dev/null").exit_code == 0;
}

// The table as one independent reader sees it: field lines, then one vector
// of values per record.
struct OracleTable {
  bool ok = false;
  std::string raw;
  std::vector<std::string> fields;  // "NAME T len dec"
  std::vector<std::vector<std::string>> records;
};

inline OracleTable ReadWithPython(const std::string& reader, const std::string& dbf) {
  OracleTable t;
  std::string script = std::string(ORDOMAT_TEST_DATA) + "/converter/dbf_oracle.py";
  RunResult r = RunCommand("/usr/bin/python3 " + Quote(script) + " " + reader + " " + Quote(dbf) + " 2>&1");
  t.raw = r.out;
  if (r.exit_code != 0) return t;
  std::istringstream in(r.out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("F ", 0) == 0) {
      t.fields.push_back(line.substr(2));
    } else if (line.rfind("R ", 0) == 0 || line == "R") {
      std::vector<std::string> values;
      std::string rest = line.size() > 2 ? line.substr(2) : std::string();
      size_t start = 0;
      while (true) {
        size_t sep = rest.find('\x1f', start);
        values.push_back(rest.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
        if (sep == std::string::npos) break;
        start = sep + 1;
      }
      t.records.push_back(values);
    }
  }
  t.ok = true;
  return t;
}

}  // namespace tabulex_test

#endif
