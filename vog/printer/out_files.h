// The files one print writes: the main output and the copybook files. None
// of them is seen before the whole print has succeeded. Each is written to a
// temporary file beside its target (VogOutFile), and at the end all of them
// are put in place together; a print that fails removes what it wrote, and
// the folders it made for it. So a failed print leaves no new file behind,
// and a file that was there before keeps its text; a file replaced keeps its
// mode and links, and one the user may not write is refused. A target that
// is no regular file (a pipe, /dev/null) takes its text only then too: the
// print waits in a nameless file of the temporary folder (in memory where
// that folder's file system makes no nameless file) until it has been
// checked. Every file is written and read back through the descriptors the
// print holds, never by a name: what another user does to names in a
// folder he may write changes nothing the print writes or reads.
#pragma once

#include <ostream>
#include <streambuf>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lbase/out_file.h"
#include "lbase/vstring.h"
#include "vog/tokens/token.h"

// An output stream into a file of a print: it writes through a descriptor
// of its own (a duplicate of the one the print holds).
class VogPrintStream : public std::ostream {
 public:
  VogPrintStream() : std::ostream(&buf_) {}
  VogPrintStream(const VogPrintStream&) = delete;
  VogPrintStream& operator=(const VogPrintStream&) = delete;
  ~VogPrintStream() override { buf_.Close(); }

  // Writes to a duplicate of fd from now on; false (and failbit) when none
  // can be made.
  bool Attach(int fd);
  bool is_open() const { return buf_.fd >= 0; }
  // Writes what is buffered and closes the descriptor: failbit when a write
  // or the close failed.
  void close();

 private:
  struct Buf : std::streambuf {
    Buf() { setp(data, data + sizeof data); }
    int overflow(int c) override;
    int sync() override;
    bool Flush();
    bool Close();
    int fd = -1;
    bool failed = false;
    char data[1 << 16];
  };
  Buf buf_;
};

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
  int Open(const VString& path, VogPrintStream& os, std::string* why = nullptr);
  // Whether the text of `path` is written in this print.
  bool Written(const VString& path) const { return ReadFd(path) >= 0; }
  // The descriptor the text of `path` is read back through (from its start,
  // with pread: it is not moved); -1 when `path` was not opened.
  int ReadFd(const VString& path) const;
  // The whole text written so far for `path`; false when it cannot be read.
  bool ReadBack(const VString& path, std::string* text) const;
  // Each file opened in this print: its path and its descriptor as ReadFd
  // gives it.
  std::vector<std::pair<VString, int>> Files() const;
  // Makes the folders leading to `path` and notes those that were not there,
  // so that a print that fails removes them again; 0, or 1 with the error
  // number in *err.
  int MakeDirs(const VString& path, int* err);
  // Puts every file in place; 0, or 57 with a message in `messages`.
  int Commit(VogTokenList* messages);
  // After a Commit that failed with a file no longer as it was, or with a
  // temporary file that could not be removed: what each file holds now, as
  // the message says it; empty otherwise.
  const std::string& Left() const { return left_; }

 private:
  struct File {
    VString path;  // as the print names it
    std::unique_ptr<VogOutFile> out;
    int held = -1;  // for a target written as it is: the print, until it is checked
  };
  // Gives f a nameless file that holds its print until it is checked; 0 or
  // an error number.
  static int Hold(File& f);
  static void Release(File& f);
  static int TextFd(const File& f) { return f.held >= 0 ? f.held : f.out->Fd(); }
  void Discard();

  std::vector<File> files_;

  std::string left_;  // what Left says
  std::vector<std::string> made_dirs_;  // outermost first
};
