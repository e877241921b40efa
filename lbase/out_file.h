// Output files that take their target's place only when they are complete.
// Every program of the tree writes its output files this way: the new text
// goes to a temporary file beside the target, which only its owner may
// read, and only when the whole of it has been written (and is on disk)
// does it take the target's place. A write that fails leaves the target as
// it was, byte for byte.
//
// A target that does not exist, or whose replacement loses nothing (a
// regular file with one link, whose owner and group the run can give the
// new file), is replaced by renaming the temporary file over it, after the
// temporary file took the target's mode (a new target: the mode of a new
// file). Nothing that stops the run then leaves it mixed, and of two runs
// that write it at once one run's whole file stays.
//
// Only where a rename would lose something (other hard links to the file,
// an owner or group the run cannot give, a folder that takes no new file) or
// is refused (the target is a mount point, as a single file a container
// mounts is: EBUSY; or lies on another file system: EXDEV) is the new text
// written over the old in the file itself, so that its inode, mode, owner
// and other links stay. The run then holds an exclusive lock on the file (a
// second run waits), and SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE are
// held off until the file is whole again; the run then ends as the signal
// asks. Overwriting goes in an order that keeps a full disk from cutting a
// file: first the part that grows the file is added at its end, and only
// when every file of a group has its room is any old text overwritten. A
// file the user may not open for writing is refused before anything is
// written. In a folder that takes no new file the new text waits in a
// temporary file, also only its owner's, in the system's temporary folder
// (TMPDIR, else /tmp), so that it takes no memory whatever its size; where
// none can be made there either, Begin refuses the file.
//
// Files put in place together (a group) are checked before any of them is
// written, and are put in place with the signals held off between the
// first and the last, so that a stop leaves all of them old or all new; a
// second run that puts the same group in place waits for the first.
//
// SIGINT, SIGTERM, SIGHUP or SIGPIPE while temporary files are written:
// they are removed, the targets stay as they were, one line says that
// nothing was replaced, and the run ends as the signal asks (a handler of
// the program's own calls VogDropPendingOutFiles). A file-size limit's
// signal (SIGXFSZ) is ignored from the first Begin on, so that a write past
// the limit fails (EFBIG) as one onto a full disk does. A run ended any
// other way (SIGKILL, SIGQUIT, a crash) leaves its temporary files, named
// after the target with ".tmp-" and six characters added
// ("orders.dbf.tmp-Xa3k9Q"; a name too long for that is cut so that it
// fits); only SIGKILL or a crash of the machine can strike while a target
// is overwritten in place, and that target is then mixed, its temporary
// file holding its whole new text.
//
// A target that exists and is no regular file (a terminal, /dev/null, a
// pipe) is written as it is: it holds no text to keep. So is one reached
// through a link of the kernel's own that names no path (/dev/stdout of a
// removed file): there is no name to put a new file at. A stop while such
// a target is written says so too.
#pragma once

#include <cstddef>
#include <string>

#include "lbase/vstring.h"

class VogOutFile {
 public:
  VogOutFile() = default;
  // A file not put in place is discarded.
  ~VogOutFile();
  VogOutFile(const VogOutFile&) = delete;
  VogOutFile& operator=(const VogOutFile&) = delete;

  // Prepares the writing of path (normalised, followed through links) and
  // creates the empty temporary file. 0, or the error number: the path's
  // links go round in a circle (ELOOP), the target is a folder (EISDIR),
  // exists and may not be opened for writing, or no temporary file can be
  // made (beside a target that does not exist; in the temporary folder
  // too for one that does).
  int Begin(const VString& path);
  // Why Begin failed with err, as a message says it: the error's text, and
  // where no temporary file could be made for a target that exists, where
  // that was tried.
  std::string Why(int err) const;
  // Where the text goes: the temporary file, or the target itself when it
  // is no regular file. Empty before Begin and after the end. A temporary
  // file in the temporary folder, whose name there another user may take,
  // is named by the process's own link to it (/proc/self/fd/N).
  const VString& WriteTo() const { return write_to_; }
  // The file that is replaced: the path's own file, through its links (a
  // link of the kernel's own that names no path, such as /dev/stdout into
  // a pipe, is kept as it is named).
  const VString& Target() const { return target_; }
  // True while the text waits to be put in place.
  bool Pending() const { return !write_to_.IsEmpty() && !temp_.empty(); }
  // A temporary file kept after a failure that left its target part
  // overwritten: it holds the whole new text. Empty otherwise.
  VString KeptCopy() const { return kept_; }
  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  friend int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed);
  void Unlist();
  // Ends the temporary file: removes it (when remove) and unlists it.
  void DropTemp(bool remove);

  VString target_;
  VString write_to_;
  VString kept_;
  std::string temp_;   // the temporary file's name; its text is listed for a stop
  std::string why_;    // Begin's refusal, when the error alone does not say it
  bool away_ = false;  // the temporary file lies in the temporary folder
  int fd_ = -1;          // that file, kept open: it is written and read through this
  bool direct_ = false;  // written straight into the target, counted for a stop's message
  int slot_ = -1;        // in the list of files a stop removes
};

// The file a path stands for: through its links, as opening it would go (a
// link whose target does not exist gives that target). Empty when the links
// go round in a circle.
VString VogOutFileTarget(const VString& path);

// Puts the text of every pending file in place, all of them or none as far
// as the disk and the user's rights decide; the temporary files go. The
// caller has written and closed every file, checking each write. 0, or the
// error number of the first failure: then no target has changed, except
// that a failure in the middle of an overwrite in place (which needs no new
// room, so only a failing device causes it) keeps that file's temporary
// file (KeptCopy) and stops there. *failed (when asked) is then the index of
// the file that failed.
int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed = nullptr);
inline int VogPutInPlace(VogOutFile& file) {
  VogOutFile* one = &file;
  return VogPutInPlace(&one, 1);
}

// For a handler of a signal that ends the run: removes the temporary files
// of every output not yet put in place and, when there was any output in
// work, writes one line on standard output saying that the run was stopped
// and nothing was replaced, or that an output that is no regular file may
// be cut short (after a line end unless at_line_start). Async-signal-safe.
void VogDropPendingOutFiles(bool at_line_start);
