#include "generator/read_files.h"

#include <sys/stat.h>

#include <vector>

#include "lbase/strlist.h"
#include "vog/tokens/posn.h"

namespace {

struct ReadFile {
  dev_t dev;
  ino_t ino;
  VString name;
};

struct ReadFiles {
  std::vector<ReadFile> files;
  int registry_seen = 0;  // source-file names taken over so far

  void Note(const VString& path) {
    struct stat st;
    if (::stat(path.CStr(), &st) != 0) return;
    for (const ReadFile& f : files)
      if (f.dev == st.st_dev && f.ino == st.st_ino) return;
    files.push_back({st.st_dev, st.st_ino, path});
  }

  // The parser registers every file it opens; those opened since the last
  // look are noted now.
  void CatchUp() {
    const int count = VogSrcFileNames().count;
    for (; registry_seen < count; ++registry_seen)
      if (registry_seen > 0) Note(VogSrcFileName(registry_seen));
  }
};

ReadFiles& Files() {
  static ReadFiles files;
  return files;
}

}  // namespace

void VogNoteReadFile(const VString& path) { Files().Note(path); }

VString VogReadFileAt(const VString& path) {
  struct stat st;
  if (::stat(path.CStr(), &st) != 0) return VString();
  ReadFiles& r = Files();
  r.CatchUp();
  for (const ReadFile& f : r.files)
    if (f.dev == st.st_dev && f.ino == st.st_ino) return f.name;
  return VString();
}
