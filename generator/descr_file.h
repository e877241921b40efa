// A descriptor file being written, and the text on its way there. Text goes
// out in blocks as it is produced, so that a record of a million DATA lines
// needs no more memory than a block; every write is checked, and a file that
// could not be written whole is taken back (a new one removed, an appended
// one cut back to the size it had), so that a failure never leaves a
// descriptor that looks whole.
//
// Within one run a file is begun anew at its first write and added to at
// later ones: descriptors that share an output file (the "out-file" ones)
// land in it one after another, and running the same command again gives
// the same file, not one that holds everything twice.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "lbase/vstring.h"

class DescrFile {
 public:
  DescrFile() = default;
  DescrFile(const DescrFile&) = delete;
  DescrFile& operator=(const DescrFile&) = delete;
  // A file still open was not finished: it is taken back.
  ~DescrFile();

  // Opens path: added to when add_on and the run has written it before,
  // else begun anew (truncated in place, never removed and made again).
  // 0, or the errno of the failure.
  int Open(const VString& path, bool add_on);
  bool IsOpen() const { return fd_ >= 0; }
  const VString& Path() const { return path_; }

  void Put(const char* s, size_t n);
  void Put(const std::string& s) { Put(s.data(), s.size()); }
  // Writes what is buffered and closes: 0, or the errno of the first step
  // that failed (the file is then taken back).
  int Close();
  // Takes back what this opening wrote.
  void Discard();

 private:
  void Flush();

  int fd_ = -1;
  VString path_;
  std::string buf_;
  off_t start_ = 0;    // size before an adding opening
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
