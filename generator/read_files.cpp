#include "generator/read_files.h"

#include <vector>

#include "lbase/file_id.h"
#include "lbase/strlist.h"
#include "vog/tokens/posn.h"

namespace {

struct ReadFile {
  VogFileId id;
  VString name;
};

struct ReadFiles {
  std::vector<ReadFile> files;
  int given_seen = 0;  // source-file names taken over so far

  void Note(const VString& path) {
    VogFileId id;
    if (!VogFileIdOf(path.CStr(), id)) return;
    for (const ReadFile& f : files)
      if (f.id == id) return;
    files.push_back({id, path});
  }

  // The parser registers every file it opens; those opened since the last
  // look are noted now.
  void CatchUp() {
    const int count = VogSrcFilesGivenCount();
    for (; given_seen < count; ++given_seen) Note(VogSrcFileGiven(given_seen));
  }
};

ReadFiles& Files() {
  static ReadFiles files;
  return files;
}

}  // namespace

void VogNoteReadFile(const VString& path) { Files().Note(path); }

VString VogReadFileAt(const VString& path) {
  VogFileId id;
  if (!VogFileIdOf(path.CStr(), id)) return VString();
  ReadFiles& r = Files();
  r.CatchUp();
  for (const ReadFile& f : r.files)
    if (f.id == id) return f.name;
  return VString();
}
