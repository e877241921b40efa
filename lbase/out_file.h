// Output files that take their target's place only when they are complete.
// Every program of the tree writes its output files this way: the new text
// goes to a temporary file beside the target, which only its owner may
// read, and only when the whole of it has been written (and is on disk)
// does it take the target's place. A run changes no name but its own
// temporary file's until then, and undoes nothing after: what another
// writer puts at the name later is his.
//
// Begin finds what a name stands for as the kernel resolves it for the
// user, following its links as it would for a shell's redirect (what
// fs.protected_symlinks refuses to the redirect is refused to the run), and
// opens a file that is there without O_CREAT, so that no open ever makes
// one; it keeps the rule the kernel applies to a redirect's O_CREAT itself
// (another user's file or named pipe in a sticky folder others may write,
// under fs.protected_regular and protected_fifos: EACCES). A name that
// leads to no file gets none until the whole new text takes its place:
// the temporary file is made in the name's folder, or, for a link (or a
// chain of links) that leads to no file, in the folder at the chain's end,
// which the run learns by reading the very links the kernel followed for
// the user. Begin then holds the folder and the file it found open; from
// then on the run writes and reads the new text only through the
// temporary file's descriptor.
//
// A target that did not exist gets the new file by a rename that replaces
// nothing: a file another writer put at the name meanwhile is replaced
// only as a file there at the start would be, and a link there is not
// followed. A target that exists, and whose replacement loses nothing (a
// regular file with one link, whose owner and group the run can give the
// new file), is replaced by renaming the temporary file over it, after the
// temporary file took the target's mode (a new target: the mode of a new
// file), which it takes only once the run holds the locks it waits for.
// A file system that takes no change of mode (fchmod refused, as on many
// FUSE and SMB mounts, or answered as made while the mode stays: the mode
// is looked at after it) gives a file its mode only when it makes it, as
// it gives a copy cp makes: there the text is copied into a file made
// with the mode it is to have, which then goes in place. A group's copies
// are all made before its first file takes its place; one whose owner and
// group the file system refuses is not made, and its file is written in
// place instead.
// Nothing that stops the run then leaves it mixed, and of two runs that
// write it at once one run's whole file stays. The temporary file is
// renamed only while its name is still the run's file, looked at right
// before the rename; the kernel renames names, not open files, so a name
// another user who may write the folder swaps in that very moment is what
// goes in place.
//
// Only where a rename would lose something (other hard links to the file,
// an owner or group the run cannot give, a folder that takes no new file) or
// is refused (the target is a mount point, as a single file a container
// mounts is: EBUSY; or lies on another file system: EXDEV) is the new text
// written over the old in the file itself, so that its inode, mode, owner
// and other links stay. The run then locks the file (a lock only a process
// that may write the file can hold against it: a second run waits for it
// as long as it takes; a lock of a process that only reads the file is
// waited for a bounded time), and SIGINT, SIGTERM, SIGHUP, SIGQUIT and
// SIGPIPE are held off until the file is whole again; the run then ends as
// the signal asks. Every lock is held before the first byte of a target
// changes. Overwriting goes in an order that keeps a full disk from
// cutting a file: no old text is overwritten before every file of a group
// has its room, and no file of a group changes before the group's first
// rename (or, where none is renamed, before the first is overwritten). The
// room a file grows by is reserved at its end first, its size and bytes as
// they were (fallocate with FALLOC_FL_KEEP_SIZE), and the file grows into
// it when its overwrite starts; on a file system that reserves no room the
// part that grows each file is added at its end right after the group's
// renames, before the first old text is overwritten. That holds where a
// file system writes a block over in its place; one that writes every
// changed block elsewhere (btrfs, ZFS, blocks
// XFS shares with a copy) takes new room for the overwrite too, and a full
// disk there can leave the file part new, which VogOutFilesLeft then says
// (no check of the free space beforehand could promise more: another
// writer takes room in the meantime, and such file systems can only
// estimate it). A file the user may not open for writing is refused before
// anything is written. In a folder that takes no new file the new text
// waits in a temporary file, also only its owner's, in the system's
// temporary folder (TMPDIR, else /tmp), so that it takes no memory whatever
// its size; that file has no name there (or loses it at once where the
// file system makes no nameless file), so that nothing of it is left
// whatever ends the run, and no other user can take it. Where none can be
// made there either, Begin refuses the file.
//
// Files put in place together (a group) are checked before any of them is
// written (VogOutFilesAreOne tells two names of one file apart from two
// files; VogPutInPlace refuses a group of which two files are one), and
// are put in place with the signals held off between the
// first and the last, so that a stop leaves all of them old or all new; a
// second run that puts the same group in place waits for the first, for a
// bounded time, as any process that may read the folder can hold its lock.
// While a group goes in, each file it replaces by a rename keeps a second
// name, its way back should a later file of the group fail: all but the
// last renamed, and that one too where a file of the group is overwritten
// in place after it. A name that no longer holds the run's file (another
// writer's since) is left as it is.
// A run that cannot take a lock at once says on standard output what it
// waits for; a stop in that wait ends it as any stop does, and a stop
// signal the program ignores is no stop.
//
// SIGINT, SIGTERM, SIGHUP or SIGPIPE while temporary files are written:
// they are removed (a name in the folder only while it is still the run's
// file), the targets stay as they were, one line says what was put in
// place before and that nothing else was replaced, and the run ends as the
// signal asks (a handler of the program's own calls
// VogDropPendingOutFiles). A file-size limit's signal (SIGXFSZ) is ignored
// from the first Begin on, so that a write past the limit fails (EFBIG) as
// one onto a full disk does. A run ended any other way (SIGKILL, SIGQUIT, a
// crash) leaves its temporary files beside their targets, named after the
// target with ".tmp-" and six characters added ("orders.dbf.tmp-Xa3k9Q"; a
// name too long for that is cut so that it fits), and, between the renames
// of a group, the second names of the files replaced; only SIGKILL or a
// crash of the machine can strike while a target is overwritten in place,
// and that target is then mixed, its temporary file holding its whole new
// text (one that waited in the temporary folder is given a name there for
// that step where no other user can take it, and the file system can
// name a nameless file).
//
// A target that exists and is no regular file (a terminal, /dev/null, a
// pipe) is written as it is: it holds no text to keep. A regular file that
// a link of the system's own leads to (/dev/stdout, /dev/fd/N, whose links
// are no path) is the output itself: its new text waits in the temporary
// folder and is written over it in place; one that standard output or
// standard error is sent to, where the run's own messages go, is refused.
// A stop while a target is written as it is says so too.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "lbase/vstring.h"

// What an output name stands for, as opening it goes.
enum class VogOutKind {
  kNone,     // nothing (yet), or a name that cannot be opened
  kRegular,  // a regular file, by its name or through links that are paths
  kFolder,
  kAsIs,     // the output as it is named: no regular file (a pipe, a device),
             // or a file a link of the system's own leads to (/dev/stdout);
             // also such a link that leads nowhere (no /proc), which Begin
             // refuses as the kernel refuses a shell's redirect to it
};
VogOutKind VogOutFileKind(const VString& path);

// An output name as the kernel resolves it: "d/.." is left out only where
// d is a folder, not a link (after a link to a folder, ".." is the folder
// above the link's target, which the name keeps).
VString VogOutFileName(const VString& path);

// Whether path opens the null device.
bool VogOutFileDiscards(const VString& path);

struct VogOutFilePlacer;

class VogOutFile {
 public:
  VogOutFile() = default;
  // A file not put in place is discarded.
  ~VogOutFile();
  VogOutFile(const VogOutFile&) = delete;
  VogOutFile& operator=(const VogOutFile&) = delete;

  // Prepares the writing of path (VogOutFileName) and creates the empty
  // temporary file; nothing is made at the target's name. A target written
  // as it is (no regular file) is opened emptied, or to be added to (add).
  // 0, or the error number: the path's links go round in a circle (ELOOP),
  // the target is a folder (EISDIR), exists and may not be opened for
  // writing, or is another user's file or named pipe in a sticky folder
  // that the kernel's rules keep from the user's redirect (EACCES), is
  // where standard output or error goes (EBUSY), or no temporary file can
  // be made (beside a target that does not exist; in the temporary folder
  // too for one that does).
  int Begin(const VString& path, bool add = false);
  // Why Begin or VogPutInPlace failed with err, as a message says it: the
  // error's text, or what happened where the error alone does not say it.
  std::string Why(int err) const;
  // The descriptor the text is written through (writers write a duplicate
  // of it): the temporary file, or the target itself when it is written as
  // it is. -1 before Begin and after the end.
  int Fd() const { return fd_; }
  // A name that opens that very file, whatever becomes of names in its
  // folder: the process's own link to it (/proc/self/fd/N); where the
  // system has none, the temporary file's name (empty for one that has no
  // name). Empty before Begin and after the end.
  const VString& WriteTo() const { return write_to_; }
  // The target as Begin opened it, for reading what it held (-1 when it was
  // not there or may not be read).
  int TargetFd() const { return to_read_; }
  // The file that is replaced: the path's own file, or where the links it
  // goes through lead (a link of the system's own is kept as named).
  const VString& Target() const { return target_; }
  // True while the text waits to be put in place.
  bool Pending() const { return fd_ >= 0 && !as_is_; }
  // A temporary file kept after a failure that left its target part
  // overwritten: it holds the whole new text. Empty otherwise.
  VString KeptCopy() const { return kept_; }
  // What the target holds after VogPutInPlace: its old text (or still no
  // file), its new text, part of the new text over the old (a device
  // that failed while it was overwritten in place), or no file, its old
  // one moved aside to a second name that could not be given back; or,
  // after two failures in place, its old text followed by the part of its
  // new text it had been given at its end, which could not be cut off, its
  // whole new text followed by the end of its old text (a shorter new
  // text, where the cut to its length failed), or its whole new text,
  // which its device did not confirm to be on disk.
  enum class Left { kOld, kNew, kMixed, kAside, kOldWithTail, kNewWithOldTail, kUnconfirmed };
  Left Holds() const { return left_; }
  // Where a target that holds its new text after a failed group (or was
  // moved aside) keeps its old text: its second name, which could not be
  // given back, or was not, as a file of the group written in place was
  // changed before it failed. Empty otherwise.
  VString OldKept() const { return old_kept_; }
  // Removes the temporary file; the target stays as it was. One whose
  // name cannot be removed is emptied, and VogOutFilesLeft names it.
  void Discard();

  // A temporary file's name in its folder, as a handler of a stop finds it.
  struct Named {
    int dir = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    int fd = -1;
    char name[NAME_MAX + 1] = {};
  };

 private:
  friend int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed);
  friend std::string VogOutFilesLeft(VogOutFile* const* files, size_t n);
  friend bool VogOutFilesAsBefore(VogOutFile* const* files, size_t n);
  friend struct VogOutFilePlacer;
  int BeginRegular(int opened, const std::string& norm, bool system_link);
  int MakeTempBeside(bool exists);
  int MakeTempAway(int beside);
  int RemakeWithMode(mode_t mode, bool* owner_refused);
  void List();
  void Unlist();
  // Ends the temporary file: removes it (when remove) and unlists it.
  // True when it was emptied.
  bool DropTemp(bool remove);
  // A name of the run's own beside the target (or in the temporary folder)
  // that could not be removed: its path, what it holds, why.
  struct Stray {
    enum class Holds { kEmpty, kWritten, kNewText, kOldText };
    std::string path;
    Holds holds;
    int err;
  };
  // Notes such a name in the target's folder; it is said with what the
  // target holds.
  void Stays(const std::string& name, Stray::Holds holds, int err);
  // How a message says it: "its temporary file 't.dbf.tmp-Xa3k9Q' could not
  // be removed (Input/output error) and is left empty".
  static std::string StrayText(const Stray& s);
  void CloseAll();

  VString name_;         // the path as given, normalised
  VString target_;
  VString write_to_;
  VString kept_;
  VString old_kept_;
  Left left_ = Left::kOld;
  off_t head_ = 0;       // kOldWithTail, kNewWithOldTail: the length of the whole text it starts with,
  off_t tail_ = 0;       // the bytes after it,
  int left_err_ = 0;     // and why they stay (for kUnconfirmed: the device's error)
  std::vector<Stray> strays_;
  bool had_ = false;     // the target was there when begun (and when put in place)
  std::string why_;      // what the error alone does not say
  std::string dir_path_; // the target's folder as named ("" or ending in '/')
  std::string base_;     // the target's name in it
  std::string temp_;     // the temporary file's name in that folder, when it has one there
  int dir_ = -1;         // the target's folder
  int to_ = -1;          // the target as opened by Begin, for writing
  int to_read_ = -1;     // the same, for reading (to_ itself where readable)
  int fd_ = -1;          // the temporary file (or the target written as it is)
  int away_dir_ = -1;    // the temporary folder, for a file that waits there
  bool away_ = false;    // written over the target in place from a file of the temporary folder
  bool to_named_ = false;  // the target had a name when Begin opened it
  bool as_is_ = false;   // written straight into the target
  bool direct_ = false;  // so, and counted for a stop's message
  bool listed_ = false;  // counted among the outputs in work
  int slot_ = -1;        // the slot of named_ in the list a stop removes
  Named named_;
};

// The file a path stands for, as opening it goes (for a name that leads to
// no file: where Begin puts the new one, at the end of the links the kernel
// follows for the user). Empty when the links go round in a circle.
VString VogOutFileTarget(const VString& path);

// Whether two output names lead to one file, as Begin finds them: one
// file once the kernel has followed their links (a link from one name to
// the other, two hard links of one file), or, where no file is there yet,
// one name in one folder, where Begin would make the file of both. Two
// files of a group that are one would each be written over the other.
// Names of no regular file (a pipe, /dev/null) take what is written as it
// comes and hold no text to lose: they are never one here.
bool VogOutFilesAreOne(const VString& a, const VString& b);

// Puts the text of every pending file in place, all of them or none as far
// as the disk and the user's rights decide; the temporary files go. The
// caller has written and closed every file, checking each write. Two files
// of the group that are one file (as VogOutFilesAreOne tells) are refused
// (EINVAL, Why names the other) before anything changes. 0, or the
// error number of the first failure (Why of that file says it): then no
// target has changed, but for a failure while files are written in place
// (which needs no new room, so only a failing device causes it, or a full
// disk where the file system writes changed blocks elsewhere): a file
// written in place before it stays new; where the failing file's first
// write changed nothing, the files renamed into place get their old text
// back; where it changed the file, that file keeps its temporary file
// (KeptCopy), and the files renamed stay new, their old text under a
// second name (OldKept). Holds says what each target holds then. *failed
// (when asked) is then the index of the file that failed. On success, a
// line on standard output notes a file that has not the mode it was to
// have (the file system gave it another), and one a name of the run's own
// that could not be removed (a replaced file's second name, a temporary
// file).
int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed = nullptr);
inline int VogPutInPlace(VogOutFile& file) {
  VogOutFile* one = &file;
  return VogPutInPlace(&one, 1);
}

// What the targets of files hold after VogPutInPlace failed (or after
// Discard), as a message says it: "'t.dbf' is as it was before; 't.dbt'
// is as it was before", "'t.dbf' holds its new text ...; 't.dbt' is as it
// was before", with any file of the run's own that could not be removed
// and what it holds ("..., and its temporary file 't.dbf.tmp-Xa3k9Q' could
// not be removed (Input/output error) and is left empty").
std::string VogOutFilesLeft(VogOutFile* const* files, size_t n);
// Whether every target of files is as it was and no file of the run's own
// is left: VogOutFilesLeft has nothing to say a message does not say.
bool VogOutFilesAsBefore(VogOutFile* const* files, size_t n);

// How long a lock that a process that only reads can hold (a folder's, or
// a file's read lock) is waited for before the run gives up, in
// milliseconds (60000 unless set).
void VogSetOutFileLockPatience(int ms);

// For a handler of a signal that ends the run: removes the temporary files
// of every output not yet put in place and, when there was any output in
// work or any put in place before, writes one line on standard output
// saying that the run was stopped, which files it had put in place, that
// nothing else was replaced, and that an output that is no regular file
// may be cut short (after a line end unless at_line_start).
// Async-signal-safe.
void VogDropPendingOutFiles(bool at_line_start);

// Where path names what standard output is and that is no regular file (a
// pipe another program reads, a terminal), the output takes standard
// output alone: the run's own lines, from then on, go to standard error,
// and path opens the output as before. True when so. Called once the
// output's name is known, before the run says anything of its work.
bool VogKeepStdoutFor(const VString& path);
