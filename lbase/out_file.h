// Output files that take their target's place only when they are complete.
// Every program of the tree writes its output files this way: the new text
// goes to a temporary file beside the target, and only when the whole of it
// has been written does it take the target's place. A write that fails
// leaves the target as it was, byte for byte.
//
// A target that does not exist is made by renaming the temporary file to it
// (a link whose target does not exist keeps the link: the file it names is
// made). A target that exists keeps what it is: its text is overwritten in
// the file itself, so that its inode, mode, owner and other links stay, and
// a file the user may not open for writing is refused before anything is
// written. Overwriting goes in an order that keeps a full disk from cutting
// a file: first the part that grows the file is added at its end, and only
// when every file of a group has its room is any old text overwritten; a
// failure before that takes the added parts back.
//
// A run that is killed while writing leaves its temporary file, named after
// the target with ".tmp-" and six characters added ("orders.dbf.tmp-Xa3k9Q"),
// and the target as it was. Only a run killed while overwriting a target in
// place leaves that target part old and part new; its temporary file then
// holds the whole new text.
//
// A target that exists and is no regular file (a terminal, /dev/null, a
// pipe) is written as it is: it holds no text to keep.
#pragma once

#include <cstddef>

#include "lbase/vstring.h"

class VogOutFile {
 public:
  VogOutFile() = default;
  // A file not put in place is discarded.
  ~VogOutFile();
  VogOutFile(const VogOutFile&) = delete;
  VogOutFile& operator=(const VogOutFile&) = delete;

  // Prepares the writing of path (normalised, followed through links) and
  // creates the empty temporary file. 0, or the error number: the target is
  // a folder (EISDIR), exists and may not be opened for writing, or no
  // temporary file can be made (its folder is missing or takes no new file,
  // and the target does not exist or may not be written).
  int Begin(const VString& path);
  // Where the text goes: the temporary file, or the target itself when it
  // is no regular file. Empty before Begin and after the end.
  const VString& WriteTo() const { return write_to_; }
  // The file that is replaced: the path's own file, through its links.
  const VString& Target() const { return target_; }
  // True while the text waits in a temporary file.
  bool Pending() const { return !temp_.IsEmpty() && !kept_; }
  // A temporary file kept after a failure that left its target part
  // overwritten: it holds the whole new text. Empty otherwise.
  VString KeptCopy() const { return kept_ ? temp_ : VString(); }
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  friend int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed);

  VString target_;
  VString temp_;
  VString write_to_;
  bool kept_ = false;
};

// Puts the text of every pending file in place, all of them or none as far
// as the disk and the user's rights decide; the temporary files go. The
// caller has written and closed every file, checking each write. 0, or the
// error number of the first failure: then no target has changed, except
// that a failure in the middle of an overwrite (which needs no new room, so
// only a failing device causes it) keeps that file's temporary file
// (KeptCopy) and stops there. *failed (when asked) is then the index of the
// file that failed.
int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed = nullptr);
inline int VogPutInPlace(VogOutFile& file) {
  VogOutFile* one = &file;
  return VogPutInPlace(&one, 1);
}
