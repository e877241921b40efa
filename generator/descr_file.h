// A descriptor file being written, and the text on its way there. Text goes
// out in blocks as it is produced, so that a record of a million DATA lines
// needs no more memory than a block; every write is checked. The text goes
// to a temporary file that takes the file's place only when the whole of it
// was written (VogOutFile): a failure, or a run that is stopped, never
// leaves a descriptor that looks whole, and the file that was there before
// stays as it was. Files that belong together (an FDD and its RDD files)
// are opened before any of them is written and put in place together.
//
// Within one run a file is begun anew at its first write and added to at
// later ones: descriptors that share an output file (the "out-file" ones)
// land in it one after another, and running the same command again gives
// the same file, not one that holds everything twice.
#pragma once

#include <cstddef>
#include <string>

#include "lbase/out_file.h"
#include "lbase/vstring.h"

class DescrFile {
 public:
  DescrFile() = default;
  DescrFile(const DescrFile&) = delete;
  DescrFile& operator=(const DescrFile&) = delete;
  // A file still open was not finished: it is taken back.
  ~DescrFile();

  // Opens path: added to when add_on and the run has written it before,
  // else begun anew. 0, or the errno of the failure (a file the user may
  // not write is refused so).
  int Open(const VString& path, bool add_on);
  bool IsOpen() const { return fd_ >= 0; }
  const VString& Path() const { return path_; }

  void Put(const char* s, size_t n);
  void Put(const std::string& s) { Put(s.data(), s.size()); }
  // Writes what is buffered, closes and puts the file in place: 0, or the
  // errno of the first step that failed (the file is then as it was).
  int Close();
  // Writes what is buffered and closes the file; its text then waits to be
  // put in place (PutInPlace). 0, or the errno of the first failed write
  // (the file is then taken back).
  int Finish();
  // Puts finished files in place together: 0, or the errno of the failure,
  // with *failed the index of the file it struck; every file is then taken
  // back, and the files there before stay as they were.
  static int PutInPlace(DescrFile* const* files, size_t n, size_t* failed);
  // Takes back what this opening wrote.
  void Discard();
  // A file that a failure left part overwritten keeps its whole new text
  // here (empty otherwise).
  const VString& KeptCopy() const { return kept_; }

 private:
  void Flush();

  int fd_ = -1;
  VString path_;
  VogOutFile out_;
  VString kept_;
  std::string buf_;
  bool adding_ = false;
  int error_ = 0;      // errno of the first failed write
};

// Text of a descriptor as it is produced: held in memory, and handed to its
// file in blocks when it has one.
struct DescrText {
  std::string text;
  DescrFile* file = nullptr;

  // Hands a full block on.
  void Spill() {
    if (file != nullptr && text.size() >= kBlock) {
      file->Put(text);
      text.clear();
    }
  }
  // Hands everything on.
  void Drain() {
    if (file != nullptr && !text.empty()) {
      file->Put(text);
      text.clear();
    }
  }

  static constexpr size_t kBlock = 1 << 16;
};

// The next write of path in this run begins it anew (the "out-file" files
// at the start of each input).
void DescrBeginAnew(const VString& path);
