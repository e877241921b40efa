// Scratch files of the fuzz targets: every input is written to files in a
// folder of the process's own, because descriptors and readers work on files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzzfiles {

// The folder, made once per process.
inline const std::string& Dir() {
  static const std::string dir = [] {
    std::string tmpl = "/tmp/ordomat_fuzz_XXXXXX";
    char* p = ::mkdtemp(&tmpl[0]);
    return p != nullptr ? std::string(p) : std::string("/tmp");
  }();
  return dir;
}

inline std::string Path(const char* name) { return Dir() + "/" + name; }

// The bytes of a file ("" when it cannot be read).
inline std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes the bytes; false when the file cannot be written whole.
inline bool Write(const std::string& path, const unsigned char* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace fuzzfiles
