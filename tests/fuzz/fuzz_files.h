// Scratch files of the fuzz targets: every input is written to files in a
// folder of the process's own, because descriptors and readers work on files.
// The folder is made under $TMPDIR (or /tmp) and removed when the process
// exits.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzzfiles {

inline std::string& DirName() {
  static std::string dir;
  return dir;
}

// Removes the folder and the files in it (the targets make no subfolders).
inline void RemoveDir() {
  const std::string& dir = DirName();
  if (dir.empty()) return;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(d);
  }
  ::rmdir(dir.c_str());
}

// The folder, made once per process.
inline const std::string& Dir() {
  static const bool made = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ordomat_fuzz_XXXXXX";
    if (::mkdtemp(&tmpl[0]) == nullptr) return false;
    DirName() = tmpl;
    std::atexit(RemoveDir);
    return true;
  }();
  static const std::string none = "/tmp";
  return made ? DirName() : none;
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
