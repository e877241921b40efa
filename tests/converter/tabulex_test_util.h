// Helpers of the converter tests: scratch folders, files, running programs
// and the independent dBASE readers.
#ifndef TESTS_CONVERTER_TABULEX_TEST_UTIL_H
#define TESTS_CONVERTER_TABULEX_TEST_UTIL_H

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tabulex_test {

// A test's own folder. The folders above it are open to other users,
// whatever umask they were made under: some tests run the programs as
// another user there.
inline std::string ScratchDir(const std::string& name) {
  const std::string root = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch";
  std::string dir = root + "/tabulex/" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "' && chmod 755 '" + root + "' '" + root + "/tabulex'";
  if (std::system(cmd.c_str()) != 0) return std::string();
  return dir;
}

// The umask for the life of the object: the files and folders a test makes
// for a run of another user get the modes it names, whatever umask the test
// was started with.
class UmaskFor {
 public:
  explicit UmaskFor(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskFor() { ::umask(old_); }
  UmaskFor(const UmaskFor&) = delete;
  UmaskFor& operator=(const UmaskFor&) = delete;

 private:
  mode_t old_;
};

// Whether the user 'nobody' can reach path (search it and every folder on
// the way), asked of a child process that becomes that user; false when
// the test is not root or there is no such user. A build tree made under a
// umask such as 077 is closed to other users.
inline bool NobodyReaches(const std::string& path) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) return false;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t pid = ::fork();
  if (pid == 0)
    ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
                    ::access(path.c_str(), X_OK) == 0
                ? 0
                : 1);
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// The names in a folder (hidden ones too).
inline std::set<std::string> DirNames(const std::string& dir) {
  std::set<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return out;
  while (dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") out.insert(n);
  }
  ::closedir(d);
  return out;
}

// The names in a folder that are not in `before`.
inline std::set<std::string> NewNames(const std::string& dir, const std::set<std::string>& before) {
  std::set<std::string> out;
  for (const std::string& n : DirNames(dir))
    if (before.count(n) == 0) out.insert(n);
  return out;
}

// What puts a command before another to run it as the unprivileged user
// 'nobody' (when the tests run as root); empty when that cannot be done:
// no runuser, no such user, or a build tree that user cannot reach.
inline std::string AsNobody() {
  if (::geteuid() != 0) return std::string();
  if (std::system("command -v runuser >/dev/null 2>&1 && id nobody >/dev/null 2>&1") != 0) return std::string();
  if (!NobodyReaches(ORDOMAT_BINARY_DIR)) return std::string();
  return "runuser -u nobody -- ";
}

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

// A program of the build tree, and a run of it in dir with the standard
// error joined to the output.
inline std::string BuiltProgram(const char* name) { return std::string(ORDOMAT_BINARY_DIR) + "/" + name; }
inline RunResult RunBuilt(const char* name, const std::string& dir, const std::string& args) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(BuiltProgram(name)) + " " + args + " 2>&1");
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

// What a COBOL program DISPLAYs, in the form the dBASE readers give back.
// "-0012.50" -> "-12.50", "0330" -> "330", " 0.00" -> "0.00".
inline std::string Canonical(const std::string& text) {
  std::string s;
  for (char c : text) {
    if (c != ' ') s += c;
  }
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  size_t nz = s.find_first_not_of('0');
  if (nz == std::string::npos) s = "0";
  else s.erase(0, nz);
  if (s.empty() || s[0] == '.') s = "0" + s;
  bool zero = s.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + s;
}

inline std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string item;
  while (std::getline(in, item, sep)) out.push_back(item);
  if (!line.empty() && line.back() == sep) out.push_back("");
  return out;
}

inline std::string RightTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The first lines of a Tabulex run in dir: the FDD, the data file its
// DATAFILE line names (a name without a folder lies beside the FDD) and
// the table ("": a run refused before any table is written names none).
inline std::string RunHead(const std::string& dir, const std::string& fdd, const std::string& table) {
  std::istringstream in(ReadFile(fdd[0] == '/' ? fdd : dir + "/" + fdd));
  std::string word, data;
  while (data.empty() && in >> word) {
    if (word != "DATAFILE") continue;
    in >> std::ws;
    if (in.peek() == '"' || in.peek() == '\'') {
      const char quote = static_cast<char>(in.get());
      std::getline(in, data, quote);
    } else {
      in >> data;
      for (char& c : data) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  const size_t slash = fdd.rfind('/');
  if (data.find('/') == std::string::npos && slash != std::string::npos) data = fdd.substr(0, slash + 1) + data;
  return "*Reading* " + fdd + "\n*Data file* " + data + "\n" + (table.empty() ? "" : "*Writing* " + table + "\n");
}

// The end of a run of an indexed file 'name.dat' that was cut short at
// offset `size`: what its index names ("": the file is whole, no end) and
// the rows the table keeps.
inline std::string CutIndexedEnd(const std::string& name, size_t size, const std::string& names, size_t rows) {
  if (names.empty()) return "";
  return "\nError while copying: Error while reading: the data file '" + name + ".dat' was cut short: it ends at offset " +
         std::to_string(size) + ", but its index names " + names + "\nThe table '" + name + ".dbf' keeps the " +
         std::to_string(rows) + " records converted before the error.\n";
}

// The end report of `count` values left empty, followed by its lines.
inline std::string LeftEmpty(int count, const std::string& lines) {
  return "\n" + std::to_string(count) +
         " values were not available (left empty): the descriptor or the data may be wrong.\n" + lines;
}

// The end report of `count` texts that hold bytes above 127, followed by
// its lines.
inline std::string BeyondAscii(int count, const std::string& lines) {
  return "\n" + std::to_string(count) + (count == 1 ? " text holds" : " texts hold") +
         " bytes above 127, written as the data file holds them. The table declares code page 437 (DOS), and "
         "readers show them as its characters: text in another code page (Latin-1, Windows-1252, UTF-8, CP850) "
         "shows other letters. README.md, \"Reading the table in other programs\", tells how to read it in "
         "another code page.\n" +
         lines;
}

// The end report of `count` texts that held NUL bytes among their
// characters, followed by its lines.
inline std::string NulStandIns(int count, const std::string& lines) {
  return "\n" + std::to_string(count) +
         (count == 1 ? " text held NUL bytes (low-values) among its characters"
                     : " texts held NUL bytes (low-values) among their characters") +
         ": each was written as 0xB0 (a light shade in code page 437); NUL bytes after a text's last character "
         "were written as blanks. A reader told that the text is UTF-8 finds no character in 0xB0: README.md, "
         "\"Reading the table in other programs\", tells how each reads it.\n" +
         lines;
}

// Whether a displayed number is one a value holds: its digits, without
// the point, from -9223372036854775808 to 18446744073709551615.
inline bool ValueHolds(const std::string& shown) {
  std::string digits;
  for (char c : shown)
    if (c >= '0' && c <= '9') digits += c;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  const std::string limit = shown.find('-') != std::string::npos ? "9223372036854775808" : "18446744073709551615";
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

// The end report's line of one field whose values at these records were
// left empty.
inline std::string EmptyLine(const std::string& field, const std::vector<size_t>& records) {
  std::string line = "  " + field + ": " + std::to_string(records.size()) +
                     (records.size() == 1 ? " value, record " : " values, records ");
  for (size_t k = 0; k < records.size() && k < 5; ++k) line += (k ? ", " : "") + std::to_string(records[k]);
  return line + (records.size() > 5 ? ", ...\n" : "\n");
}

// Compiles a COBOL program with GnuCOBOL (and the compiler options given)
// and runs it in dir; its output lines, split at '|', go to rows by their
// first field. False (with the compiler's or the program's output in *out)
// when either failed.
inline bool RunCobolListing(const std::string& dir, const std::string& src, const std::string& exe,
                            std::map<std::string, std::vector<std::vector<std::string>>>* rows, std::string* out,
                            const std::string& options = "") {
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x " + options + " -o " + exe + " " + Quote(src) +
                           " 2>&1 && ./" + exe + " > values.txt 2>&1");
  *out = c.out;
  if (c.exit_code != 0) return false;
  std::istringstream in(ReadFile(dir + "/values.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> v = Split(line, '|');
    if (!v.empty()) (*rows)[v[0]].push_back(v);
  }
  return true;
}

// The ASCII twin's signed DISPLAY numbers keep the EBCDIC sign letters in
// their last byte: '{' and A-I for +0..+9, '}' and J-R for -0..-9.
inline std::string TwinNumber(const std::string& digits, int scale) {
  std::string d = digits;
  bool negative = false;
  char last = d.back();
  if (last == '{') d.back() = '0';
  else if (last >= 'A' && last <= 'I') d.back() = static_cast<char>('1' + last - 'A');
  else if (last == '}') d.back() = '0', negative = true;
  else if (last >= 'J' && last <= 'R') d.back() = static_cast<char>('1' + last - 'J'), negative = true;
  if (scale > 0) d.insert(d.size() - static_cast<size_t>(scale), ".");
  return Canonical((negative ? "-" : "") + d);
}

// The carddemo accounts' ASCII twin: one record of 300 characters a line.
inline std::vector<std::string> AccountTwin(const std::string& path) {
  std::vector<std::string> twin;
  std::istringstream in(ReadFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(300, ' ');
    twin.push_back(line);
  }
  return twin;
}

// The named fields of the twin's record i (the FILLER left out), as the
// dBASE readers give them back.
inline std::vector<std::string> AccountFields(const std::vector<std::string>& twin, size_t i) {
  const std::string& s = twin[i];
  std::vector<std::string> want = {
      Canonical(s.substr(0, 11)),      RightTrim(s.substr(11, 1)),      TwinNumber(s.substr(12, 12), 2),
      TwinNumber(s.substr(24, 12), 2), TwinNumber(s.substr(36, 12), 2), RightTrim(s.substr(48, 10)),
      RightTrim(s.substr(58, 10)),     RightTrim(s.substr(68, 10)),     TwinNumber(s.substr(78, 12), 2),
      TwinNumber(s.substr(90, 12), 2), RightTrim(s.substr(102, 10)),    RightTrim(s.substr(112, 10))};
  // The twin differs from the EBCDIC file in one place: the 49th record's
  // ZIP code reads ZEROAPR in the EBCDIC file.
  if (i == 48 && want[10] == "A000000000") want[10] = "ZEROAPR";
  return want;
}

}  // namespace tabulex_test

#endif
