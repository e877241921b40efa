// The files one print writes: the main output and the copybook files. None
// of them is seen before the whole print has succeeded. Each is written to a
// temporary file beside its target (VogOutFile), and at the end all of them
// are put in place together; a print that fails removes what it wrote, and
// the folders it made for it. So a failed print leaves no new file behind,
// and a file that was there before keeps its text; a file replaced keeps its
// mode and links, and one the user may not write is refused. A target that
// is no regular file (a pipe, /dev/null) takes its text only then too: the
// print waits in a file of the temporary folder until it has been checked.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lbase/out_file.h"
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
  // there (its folder is missing or not writable, the path names a folder,
  // or the file there may not be written), with the reason in *why when
  // asked.
  int Open(const VString& path, std::ofstream& os, std::string* why = nullptr);
  // The file the text of `path` goes to in this print, to be read back;
  // empty when `path` was not opened.
  VString WrittenTo(const VString& path) const;
  // Each file opened in this print: its path and the file its text goes to.
  std::vector<std::pair<VString, VString>> Files() const;
  // Makes the folders leading to `path` and notes those that were not there,
  // so that a print that fails removes them again; 0, or 1 with the error
  // number in *err.
  int MakeDirs(const VString& path, int* err);
  // Puts every file in place; 0, or 57 with a message in `messages`.
  int Commit(VogTokenList* messages);

 private:
  struct File {
    VString path;  // as the print names it
    std::unique_ptr<VogOutFile> out;
    int held = -1;        // for a target written as it is: the print, until it is checked
    VString held_name;    // a name that opens it
    bool held_own_name = false;  // that name is a file of the temporary folder, removed at the end
  };
  // Gives f a file of the temporary folder that holds its print; 0 or an
  // error number.
  static int Hold(File& f);
  static void Release(File& f);
  void Discard();

  std::vector<File> files_;
  std::vector<std::string> made_dirs_;  // outermost first
};
