// Writes the seed inputs of the fuzz targets into a folder: one subfolder
// per target, from the same fixtures the tests use (Micro Focus files built
// from their byte layouts, sequential records, the descriptors of
// tests/data).
//
// Usage: fuzz_seeds <output folder> <tests/data folder>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "tests/access/acu_fixture.h"
#include "tests/access/mf_fixture.h"

namespace {

using fuzzfiles::Slurp;

bool Put(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// The bytes of a string literal, NULs included.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// The reader targets' header: organization, record length, flags.
std::string Head(int organization, int maxLen, int flags) {
  std::string h(4, '\0');
  h[0] = static_cast<char>(organization);
  h[1] = static_cast<char>(maxLen >> 8);
  h[2] = static_cast<char>(maxLen);
  h[3] = static_cast<char>(flags);
  return h;
}

mffix::Fixture Fixture(bool compressed) {
  mffix::Fixture fx;
  for (int i = 0; i < 9; ++i) {
    char id[5];
    std::snprintf(id, sizeof id, "%04d", (i * 7) % 9);
    fx.records.push_back(std::string(id) + "0012{" + "\x12\x3C" + "A" + "NAME  " + (i % 2 ? "OSLO  " : "ROME  "));
    fx.records.back().resize(20, ' ');
  }
  fx.fanout = 3;
  fx.compressed = compressed;
  fx.keys.push_back({{{0, 4}}, false});
  fx.keys.push_back({{{14, 6}}, true});
  fx.extraTypes = {3, 0, 8, 0, 1};
  return fx;
}

// Every descriptor file of the test data, found recursively.
void Descriptors(const std::string& dir, std::vector<std::string>& out) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      Descriptors(path, out);
    } else if (name.size() > 4) {
      std::string ext = name.substr(name.size() - 4);
      for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if ((ext == ".fdd" || ext == ".rdd") && info.st_size < 65536) out.push_back(path);
    }
  }
  ::closedir(d);
}

// The plain files of a folder (not its subfolders) whose names end in `ext`.
std::vector<std::string> FilesOf(const std::string& dir, const std::string& ext) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    struct stat info;
    if (::stat((dir + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      names.push_back(name);
  }
  ::closedir(d);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <output folder> <tests/data folder>\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string tmp = out + "/scratch";
  for (const char* sub : {"", "/scratch", "/descriptor", "/reader", "/cobol", "/cobol-copy"})
    ::mkdir((out + sub).c_str(), 0755);
  bool ok = true;

  // Descriptors: the test data's, and a small one of every keyword.
  std::vector<std::string> files;
  Descriptors(argv[2], files);
  int n = 0;
  for (const std::string& f : files) ok = Put(out + "/descriptor/d" + std::to_string(n++), Slurp(f)) && ok;
  ok = Put(out + "/descriptor/inline",
           ".RDDCOMMENT\nFILEFORMAT SEQ\nDATAFILE \"f.dat\"\nRDDFILE \"<INCLUDE>\"\nORGANIZATION SEQUENTIAL\n"
           "ACCESSMODE DYNAMIC\n.ENDCOMMENT\n.FDDCOMMENT\nRECORD R\nDECIMALPOINT COMMA\nCURRENCYCHAR E\n"
           "ALPHABET EBCDIC\nAPPLIED_TO ALL\nDATA 1 05 A X @ @ @ @ 0 0 4 X(4)\n"
           "DATA 1 05 B N PD T @ @ @ 0 3 S9(3)V99\nDATA 1 05 C N D @ @ @ @ 0 6 9(6) YYMMDD\n"
           "RECORDLENGTH 13\nMAXRECORDLENGTH 13\n.ENDCOMMENT\n") &&
       ok;

  // Readers: sequential and line-sequential records, and every Micro Focus
  // layout (plain and compressed, with their index files).
  std::string seq;
  for (const std::string& r : Fixture(false).records) seq += r;
  ok = Put(out + "/reader/seq", Head(1, 20, 0) + seq) && ok;
  ok = Put(out + "/reader/seq_ebcdic", Head(1, 20, 1) + seq + "PART") && ok;
  ok = Put(out + "/reader/line", Head(2, 20, 0) + "0001ABC\r\n0002DEF\n0003\n") && ok;
  // Lines of form feeds alone and of form feeds and carriage returns (a
  // report's empty pages), longer than records of 1, 8 and 80 bytes, with
  // and without a line feed, and lines of GnuCOBOL's COB_LS_NULLS (a COMP-3
  // 10 ending in an escaped form feed, a COMP 10 in an escaped line feed;
  // lines that fit a long record both ways, whose packed value is one only
  // read with escapes), in every line reading.
  const std::string pages[] = {std::string(9, '\f') + "\n0001AB\n", std::string(9, '\f'),
                               "\f\r\f\r\f\r\f\r\f\r\n0001AB\n", "\r\f\r\f\r\f\r\f\r\f",
                               Bytes("\0\x01\0\x0C" "ABCD\n\0\x02\x5C" "EFGH\n"),
                               Bytes("AB\0\0\0\nCD\nEF\0\0\0\rGH\n"),
                               Bytes("ABCD12345\0\x01\x23\x4C\nEFGH\0\x0C" "6789\0\0\0\r\n")};
  for (int mode = 0; mode < 4; ++mode) {
    int n = 0;
    for (const std::string& page : pages) {
      for (int record : {1, 8, 80})
        ok = Put(out + "/reader/line_pages" + std::to_string(mode) + "_" + std::to_string(n) + "_" +
                     std::to_string(record),
                 Head(2, record, mode << 2) + page) &&
             ok;
      ++n;
    }
  }
  // Files of COB_LS_NULLS whose every line is read with its escapes (an
  // escaped line feed, escaped carriage returns; beside a line that fits
  // no reading; a report's page marks at a line's start and between its
  // lines), each at its record length.
  const struct {
    std::string bytes;
    int record;
  } escaped[] = {{Bytes("AB\0\0\0\f\nCD\0\0\0\n\nEF\0\0\0\x07\n"), 4},
                 {Bytes("AB\0\r\0\rCD\nEF\0\0\0\rGH\n"), 6},
                 {Bytes("A\0\nB\0\nC\0\nD\n"), 7},
                 {Bytes("AB\0\0\0\rWXYZ\nCD\0\0\0\rW\nEF  IJKLMNOPQRST\n"), 8},
                 {Bytes("\fTITLE  0.00\nC\0\tDE   22.25\nGH   3.00\fTITLE2 0.00\nIJ\0\0\0\x05\f"), 12}};
  for (int mode = 0; mode < 4; ++mode) {
    int n = 0;
    for (const auto& e : escaped)
      ok = Put(out + "/reader/line_escaped" + std::to_string(mode) + "_" + std::to_string(n++),
               Head(2, e.record, mode << 2) + e.bytes) &&
           ok;
  }
  for (bool compressed : {false, true}) {
    const std::string c = compressed ? "_c" : "";
    const mffix::Fixture fx = Fixture(compressed);
    if (mffix::WriteIdx34(fx, tmp + "/i.dat", tmp + "/i.idx")) {
      ok = Put(out + "/reader/idx4" + c, Head(4, 20, 0) + Slurp(tmp + "/i.dat") + "@@IDX@@" + Slurp(tmp + "/i.idx")) &&
           ok;
      ok = Put(out + "/reader/idx4_nofields" + c, Head(4, 20, 2) + Slurp(tmp + "/i.dat")) && ok;
    }
    if (mffix::WriteMf8(fx, tmp + "/m.dat")) ok = Put(out + "/reader/mf8" + c, Head(4, 20, 0) + Slurp(tmp + "/m.dat")) && ok;
  }
  if (mffix::WriteSco(Fixture(false), tmp + "/s.dat"))
    ok = Put(out + "/reader/sco", Head(4, 20, 0) + Slurp(tmp + "/s.dat") + "@@IDX@@" + Slurp(tmp + "/s.dat.idx")) && ok;
  // ACUCOBOL files of both versions, plain and compressed, and VIS files.
  for (int version : {3, 4}) {
    for (bool compressed : {false, true}) {
      acufix::Fixture fx;
      const mffix::Fixture mf = Fixture(false);
      fx.version = version;
      fx.records = mf.records;
      fx.keys = mf.keys;
      fx.compressed = compressed;
      const std::string tag = "/reader/acu" + std::to_string(version) + (compressed ? "_c" : "");
      if (acufix::WriteIndexed(fx, tmp + "/a.dat", tmp + "/a.vix"))
        ok = Put(out + tag, Head(4, 20, 0) + Slurp(tmp + "/a.dat") +
                                (version == 4 ? "@@IDX@@" + Slurp(tmp + "/a.vix") : std::string())) &&
             ok;
    }
  }
  ok = Put(out + "/reader/vis", Head(4, 20, 0) + acufix::VisIndexed(Fixture(false).records, 20, "\r\n")) && ok;
  // An ACUCOBOL header whose last key description claims more parts than
  // the header bytes that were read hold.
  ok = Put(out + "/reader/acu4_wide_keys", Head(4, 20, 2) + acufix::KeysBeyondTheDescriptions() + "@@IDX@@" +
                                               std::string(512, '\0')) &&
       ok;

  // COBOL programs for the printer: the printer's and the parser's small
  // fixtures, with the copybooks they COPY.
  for (const char* dir : {"/print", "/parse"}) {
    for (const std::string& name : FilesOf(std::string(argv[2]) + dir, ".cbl"))
      ok = Put(out + "/cobol/" + name, Slurp(std::string(argv[2]) + dir + "/" + name)) && ok;
  }
  for (const char* dir : {"/print/copy", "/parse"}) {
    for (const std::string& name : FilesOf(std::string(argv[2]) + dir, ""))
      if (name.size() < 4 || (name.compare(name.size() - 4, 4, ".cbl") != 0 && name.compare(name.size() - 4, 4, ".txt") != 0))
        ok = Put(out + "/cobol-copy/" + name, Slurp(std::string(argv[2]) + dir + "/" + name)) && ok;
  }
  return ok ? 0 : 1;
}
