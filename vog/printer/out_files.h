// The files one print writes: the main output and the copybook files. None
// of them is seen before the whole print has succeeded. Each is written to a
// new file beside its target, and at the end all of them are renamed into
// place together; a print that fails removes what it wrote, and the folders
// it made for it. So a failed print leaves no new file behind, and a file
// that was there before keeps its text.
//
// A target that exists and is no regular file (a terminal, /dev/null, a
// pipe) is written as it is: nothing could be renamed over it, and it holds
// no text to keep. A file that may be written in a folder that takes no new
// file gets the text copied over its own at the end instead.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "lbase/vstring.h"
#include "vog/tokens/token.h"

class VogPrintFiles {
 public:
  VogPrintFiles() = default;
  // Whatever was not put in place is removed.
  ~VogPrintFiles();
  VogPrintFiles(const VogPrintFiles&) = delete;
  VogPrintFiles& operator=(const VogPrintFiles&) = delete;

  // Opens `os` for the text of `path`; 0, or 10 when no file can be made
  // there (its folder is missing or not writable, the path names a folder).
  int Open(const VString& path, std::ofstream& os);
  // The file the text of `path` goes to in this print, to be read back;
  // empty when `path` was not opened.
  VString WrittenTo(const VString& path) const;
  // Makes the folders leading to `path` and notes those that were not there,
  // so that a print that fails removes them again; 0, or 1 with the error
  // number in *err.
  int MakeDirs(const VString& path, int* err);
  // Renames every file into place, the first opened last; 0, or 57 with a
  // message in `messages`.
  int Commit(VogTokenList* messages);

 private:
  struct File {
    VString path;    // as the print names it
    VString target;  // the file it replaces (a link's target is written through)
    VString temp;    // where its text is written; empty: the target itself
    bool copy_back = false;  // temp is no file beside the target: its text is copied over the target's
  };
  void Discard();

  std::vector<File> files_;
  std::vector<std::string> made_dirs_;  // outermost first
};
