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
//
// No descriptor of a run replaces another of the same run: before files
// are put in place they are compared with what the run put at their places
// (CompareWithRun). A text that is there already is not written again; a
// different one is refused, and the owner of the one there is named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lbase/out_file.h"
#include "lbase/vstring.h"

// What a text is, for telling texts apart without keeping them: its
// length and a 64-bit FNV-1a hash of its bytes.
struct DescrDigest {
  uint64_t hash = 14695981039346656037ull;
  uint64_t size = 0;

  void Add(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(s[i])) * 1099511628211ull;
    size += n;
  }
  bool operator==(const DescrDigest& o) const { return hash == o.hash && size == o.size; }
};

// How finished files compare with what the run put at their places.
struct DescrRunCheck {
  bool there = false;          // the group's text is there already: nothing is written
  size_t clash = SIZE_MAX;     // the file that would replace another descriptor, or none
  std::string owner;           // whose descriptor that file holds
};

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
  // Why Open or PutInPlace failed with err, as a message says it.
  std::string Why(int err) const { return out_.Why(err); }
  bool IsOpen() const { return fd_ >= 0; }
  const VString& Path() const { return path_; }

  void Put(const char* s, size_t n);
  void Put(const std::string& s) { Put(s.data(), s.size()); }
  // Writes text that comparisons with the run's other descriptors leave out
  // (CompareWithRun): a line that no reader uses.
  void PutUncompared(const std::string& s);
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
  // After PutInPlace failed, where a file of the group is not as it was
  // or a temporary file could not be removed: what each holds now
  // (VogOutFilesLeft). Empty otherwise.
  const std::string& FilesLeft() const { return files_left_; }

  // Whose descriptor this opening writes ("file F1 of program P"), for the
  // message that refuses a later one.
  void SetOwner(const std::string& owner) { owner_ = owner; }
  // The text put from here on, up to the next call, is the descriptor of
  // the record `name` (a file that holds several: "out-file"), owned so.
  // Two descriptors of one name in one file are one record described twice.
  void BeginPiece(const std::string& name, const std::string& owner);
  // False when the run had this file's whole text there already; such a
  // file is not put in place (CompareWithRun decides).
  bool Written() const { return !left_out_; }

  // Compares finished files that belong together with what this run put
  // in place before. A file begun anew must find its place empty or
  // holding the same text; a file added to must find each of its records
  // either not there or there with the same text. The file at `lead`
  // (SIZE_MAX: none) stands for the whole group: its text and the others'
  // together. Files whose text is all there already are marked not to be
  // written; when the lead's is, so is every file of the group.
  static DescrRunCheck CompareWithRun(DescrFile* const* files, size_t n, size_t lead);
  // Notes the files just put in place as this run's.
  static void NoteInRun(DescrFile* const* files, size_t n, size_t lead);

 private:
  struct Piece {
    std::string name, owner;
    DescrDigest digest;
  };
  void Flush();

  int fd_ = -1;
  VString path_;
  VogOutFile out_;
  VString kept_;
  std::string files_left_;
  std::string buf_;
  bool adding_ = false;
  int error_ = 0;      // errno of the first failed write
  DescrDigest digest_;          // what this opening put
  std::vector<Piece> pieces_;   // the same, record by record (BeginPiece)
  std::string owner_;
  std::string target_;   // the regular file the text goes to; empty: none
  bool left_out_ = false;
  bool known_ = false;   // the run put this file in place before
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

