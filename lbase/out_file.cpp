// Output files put in place only when complete.
#include "lbase/out_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lbase/files.h"

namespace {

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path stands for: through its links, as opening it would go.
// A link whose target does not exist (yet) gives that target, so that it is
// made and the link kept. Empty when the links go round in a circle.
// *kernel_link (when asked) tells a path given as it is because a link of
// the kernel's own on the way names no path.
std::string ThroughLinks(const std::string& path, bool* kernel_link = nullptr) {
  if (kernel_link != nullptr) *kernel_link = false;
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      if (hops == 0) return p;
      // A link reached an existing file or none: the real path of an
      // existing one, so that its folder is the one the temporary goes to.
      char real[PATH_MAX];
      if (::stat(p.c_str(), &st) == 0 && ::realpath(p.c_str(), real) != nullptr) return real;
      return p;
    }
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return p;
    const std::string to(buf, static_cast<size_t>(n));
    const std::string next = to[0] == '/' ? to : DirOf(p) + to;
    // A link of the kernel's own names no path (/proc/self/fd/1 of a pipe
    // reads "pipe:[N]", of a removed file "/x (deleted)"), yet the file
    // opens through it: it is written under the name given.
    if (::lstat(next.c_str(), &st) != 0 && ::stat(p.c_str(), &st) == 0) {
      if (kernel_link != nullptr) *kernel_link = true;
      return path;
    }
    p = next;
  }
  return std::string();
}

// The mode a new file gets from an open: what the umask leaves of 0666.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The folder of temporary files that lie apart from their targets.
std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string d = dir != nullptr && *dir != 0 ? dir : "/tmp";
  if (d.back() != '/') d += '/';
  return d;
}

// A name that fits in a folder once ".tmp-" and six characters are added:
// cut where a character of more than one byte (UTF-8) does not break.
std::string TempBase(const std::string& name) {
  constexpr size_t kRoom = NAME_MAX - 11;
  if (name.size() <= kRoom) return name;
  size_t cut = kRoom;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// ---- the files a stop removes

// What a signal handler may read: the names of the temporary files being
// written, each complete before it is listed and unlisted before it is
// freed. The program has one thread: a handler runs between two steps of
// the code below, never in the middle of one.
static_assert(ATOMIC_POINTER_LOCK_FREE == 2, "the list is read by signal handlers");
constexpr int kSlots = 1024;
std::atomic<const char*> g_names[kSlots];
// Outputs not yet put in place, also those without a name in the list
// (beyond its slots).
std::atomic<int> g_pending{0};
// Outputs written straight into a target that is no regular file (a pipe):
// a stop cuts them short.
std::atomic<int> g_direct{0};
// The process that listed them: a child forked to run a program leaves them.
std::atomic<pid_t> g_owner{0};

// The signals that end a run: held off while files are put in place.
sigset_t StopSignals() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&s, sig);
  return s;
}

// Holds the stop signals off for its life.
class SignalsHeldOff {
 public:
  SignalsHeldOff() {
    const sigset_t s = StopSignals();
    ::sigprocmask(SIG_BLOCK, &s, &old_);
  }
  ~SignalsHeldOff() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeldOff(const SignalsHeldOff&) = delete;
  SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

 private:
  sigset_t old_;
};

// A stop while temporary files are written: they go, and the run ends as
// the signal asks (the exit status a shell expects).
void StopHandler(int sig) {
  VogDropPendingOutFiles(false);
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, sig);
  ::sigprocmask(SIG_UNBLOCK, &s, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

// Whether the program left sig to its default.
bool AtDefault(int sig) {
  struct sigaction old;
  return ::sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_DFL;
}

// Catches SIGINT, SIGTERM, SIGHUP and SIGPIPE (a reader of the output, or
// of a table written into a pipe, that stops) where the program left them
// to their default: a handler of the program's own, or a signal ignored
// (nohup), is left as it is. A file-size limit's signal is ignored, so
// that the write past it fails (EFBIG) as a write onto a full disk does.
void CatchStops() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    if (!AtDefault(sig)) continue;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = StopHandler;
    sa.sa_mask = StopSignals();
    ::sigaction(sig, &sa, nullptr);
  }
  if (AtDefault(SIGXFSZ)) ::signal(SIGXFSZ, SIG_IGN);
}

// Lists an output not yet in place; the slot of its name, or -2 when it
// has none there.
int List(const char* name) {
  g_owner.store(::getpid());
  int slot = -2;
  for (int i = 0; name != nullptr && i < kSlots; ++i) {
    const char* none = nullptr;
    if (g_names[i].compare_exchange_strong(none, name)) {
      slot = i;
      break;
    }
  }
  g_pending.fetch_add(1);
  return slot;
}

// ---- writing and placing

// A new empty file "<dir><name>.tmp-XXXXXX" that only its owner may read;
// its name, or empty with errno set. Its descriptor is kept in *keep when
// asked, else closed.
std::string MakeTemp(const std::string& dir, const std::string& name, int* keep = nullptr) {
  std::string tmpl = dir + TempBase(name) + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return std::string();
  if (keep != nullptr) {
    *keep = fd;
  } else {
    ::close(fd);
  }
  return tmpl;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether name is (still) the file open at fd.
bool NameIsFile(const std::string& name, int fd) {
  struct stat a, b;
  return ::lstat(name.c_str(), &a) == 0 && ::fstat(fd, &b) == 0 && SameFile(a, b);
}

// A name that opens the file open at fd, whatever becomes of its name in
// its folder: the process's own link to it (the file's name where the
// system has none).
std::string OwnName(int fd, const std::string& name) {
  const std::string own = "/proc/self/fd/" + std::to_string(fd);
  struct stat a, b;
  return ::stat(own.c_str(), &a) == 0 && ::fstat(fd, &b) == 0 && SameFile(a, b) ? own : name;
}

// A second name "<target>.tmp-XXXXXX" for the file at target, so that it
// can come back if its group cannot be put in place; empty when the file
// system gives no such name.
std::string LinkBackup(const std::string& target) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static unsigned long long seed = 0;
  for (int tries = 0; tries < 20; ++tries) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL + static_cast<unsigned long long>(::getpid());
    std::string name = DirOf(target) + TempBase(BaseOf(target)) + ".tmp-";
    unsigned long long v = seed >> 16;
    for (int i = 0; i < 6; ++i, v /= 62) name += kChars[v % 62];
    if (::link(target.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) break;
  }
  return std::string();
}

// Copies len bytes at offset `at` of `from` to the same offset of `to`; 0 or
// an error number.
int CopyRange(int from, int to, off_t at, off_t len) {
  std::vector<char> buf(1 << 16);
  while (len > 0) {
    const size_t want = static_cast<size_t>(std::min<off_t>(len, static_cast<off_t>(buf.size())));
    const ssize_t r = ::pread(from, buf.data(), want, at);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return errno;
    if (r == 0) return EIO;  // the temporary file shrank
    size_t done = 0;
    while (done < static_cast<size_t>(r)) {
      const ssize_t w = ::pwrite(to, buf.data() + done, static_cast<size_t>(r) - done, at + static_cast<off_t>(done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += static_cast<size_t>(w);
    }
    at += r;
    len -= r;
  }
  return 0;
}

int LockWait(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// How a file goes into place.
enum class Way {
  kNew,      // renamed to a name that is free
  kRename,   // renamed over the file there, which loses nothing by it
  kInPlace,  // written over the file there, in the file itself
};

// One file on its way into place.
struct Placing {
  VogOutFile* file = nullptr;
  size_t index = 0;  // among the files given
  int from = -1;  // the new text
  int to = -1;    // the target, when written in place
  Way way = Way::kNew;
  off_t new_len = 0;
  off_t old_len = 0;
  std::string backup;  // the replaced file's second name while the group goes in
  bool grown = false;
  bool renamed = false;
  bool overwritten = false;
};

// Whether the new file (from) can have the owner and group of st, and has
// them now.
bool GiveOwner(int from, const struct stat& st) {
  struct stat own;
  if (::fstat(from, &own) != 0) return false;
  if (own.st_uid == st.st_uid && own.st_gid == st.st_gid) return true;
  return ::fchown(from, st.st_uid, st.st_gid) == 0;
}

// A target that exists: whether a rename over it loses nothing; the new
// file then has its owner, group and mode. One whose new text lies in the
// temporary folder (away) is not renamed: its folder takes no new file.
bool RenameLosesNothing(int from, bool away, const struct stat& st) {
  if (away || !S_ISREG(st.st_mode) || st.st_nlink != 1 || !GiveOwner(from, st)) return false;
  return ::fchmod(from, st.st_mode & 07777) == 0;
}

// Chooses the way of p by its target as it is now; 0 or an error number.
int Choose(Placing& p, const std::string& target, bool away) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    // Away: the folder took no new file, and the target went since.
    if (away) return ENOENT;
    p.way = Way::kNew;
    return ::fchmod(p.from, NewFileMode()) == 0 ? 0 : errno;
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EEXIST;
  // A file the user may not write is never replaced.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  p.way = RenameLosesNothing(p.from, away, st) ? Way::kRename : Way::kInPlace;
  return 0;
}

// Exclusive locks on the folders of a group's targets, so that a second run
// that puts the same group in place waits; taken in one order by every run.
// A folder that cannot be opened is not locked.
std::vector<int> LockFolders(const std::vector<Placing>& all) {
  struct Folder {
    int fd;
    dev_t dev;
    ino_t ino;
  };
  std::vector<Folder> folders;
  for (const Placing& p : all) {
    const std::string dir = DirOf(p.file->Target().CStr());
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd < 0) continue;
    if (::fstat(fd, &st) != 0 ||
        std::any_of(folders.begin(), folders.end(),
                    [&st](const Folder& f) { return f.dev == st.st_dev && f.ino == st.st_ino; })) {
      ::close(fd);
      continue;
    }
    folders.push_back(Folder{fd, st.st_dev, st.st_ino});
  }
  std::sort(folders.begin(), folders.end(),
            [](const Folder& a, const Folder& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; });
  std::vector<int> fds;
  for (const Folder& f : folders) {
    LockWait(f.fd);
    fds.push_back(f.fd);
  }
  return fds;
}

// Renames p's temporary file to its target; 0 or an error number.
int RenameIntoPlace(Placing& p, bool group) {
  const VogOutFile& f = *p.file;
  const char* temp = f.WriteTo().CStr();
  const std::string target = f.Target().CStr();
  if (p.way == Way::kNew) {
    // Never over a file that came meanwhile, unless it loses nothing by it.
    int r = ::renameat2(AT_FDCWD, temp, AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      struct stat st;
      if (::lstat(target.c_str(), &st) == 0) {
        errno = EEXIST;
      } else {
        r = ::rename(temp, target.c_str());
      }
    }
    if (r == 0 || errno != EEXIST) return r == 0 ? 0 : errno;
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !RenameLosesNothing(p.from, false, st) ||
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return EEXIST;
    p.way = Way::kRename;
  }
  if (group) p.backup = LinkBackup(target);
  if (::rename(temp, target.c_str()) == 0) return 0;
  const int e = errno;
  if (!p.backup.empty()) ::unlink(p.backup.c_str());
  p.backup.clear();
  return e;
}

// Gives a target overwritten in place (open and locked) the room its new
// text needs at its end, the new text's bytes there; 0 or an error number.
int MakeRoom(Placing& p) {
  struct stat st;
  if (::fstat(p.to, &st) != 0) return errno;
  p.old_len = st.st_size;
  if (p.new_len <= p.old_len) return 0;
  p.grown = true;
  return CopyRange(p.from, p.to, p.old_len, p.new_len - p.old_len);
}

// A target the rename was refused over (refused, the error): opened, locked
// and given its room, to be overwritten in place; 0 or an error number. The
// stop signals are held off already: a second run holds the lock only while
// it overwrites the file, with its own held off.
int InPlaceInstead(Placing& p, int refused) {
  p.to = ::open(p.file->Target().CStr(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (p.to < 0) return errno;
  struct stat st;
  if (::fstat(p.to, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return refused;
  const int e = LockWait(p.to);
  if (e != 0) return e;
  p.way = Way::kInPlace;
  return MakeRoom(p);
}

}  // namespace

VogOutFile::~VogOutFile() {
  if (Pending() || direct_) Discard();
}

VString VogOutFileTarget(const VString& path) {
  const VString norm = VogNormalizePath(path);
  if (norm.IsEmpty()) return VString();
  return VString(ThroughLinks(norm.CStr()).c_str());
}

int VogOutFile::Begin(const VString& path) {
  CatchStops();
  if (Pending() || direct_) Discard();
  target_ = write_to_ = kept_ = VString();
  why_.clear();
  away_ = false;
  const VString norm = VogNormalizePath(path);
  if (norm.IsEmpty()) return ENOENT;
  bool kernel_link = false;
  const std::string target = ThroughLinks(norm.CStr(), &kernel_link);
  if (target.empty()) return ELOOP;
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  target_ = VString(target.c_str());
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  // No regular file, or one that has no path to be replaced at (reached
  // through a link of the kernel's own): written straight into it.
  if (exists && (!S_ISREG(st.st_mode) || kernel_link)) {
    write_to_ = target_;
    g_owner.store(::getpid());
    g_direct.fetch_add(1);
    direct_ = true;
    return 0;
  }
  if (exists) {
    // A file the user may not write is never replaced.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    ::close(fd);
  }
  // A stop between the making of the file and its listing would leave it.
  SignalsHeldOff held;
  temp_ = MakeTemp(DirOf(target), BaseOf(target));
  if (!temp_.empty()) {
    slot_ = List(temp_.c_str());
    write_to_ = VString(temp_.c_str());
    return 0;
  }
  const int e = errno;
  if (!exists) return e;
  // A file that may be written in a folder that takes no new file: its new
  // text waits in the temporary folder, on disk rather than in memory, and
  // is then written over it. Another user may rename a file there and put
  // his own under its name (a folder anyone may write, without the sticky
  // bit): the file is kept open and never opened by its name again.
  const std::string folder = TempFolder();
  temp_ = MakeTemp(folder, BaseOf(target), &fd_);
  if (temp_.empty()) {
    const int away = errno;
    why_ = std::string("its folder takes no new file (") + std::strerror(e) +
           "), and no temporary file for its new text can be made in the temporary folder '" +
           folder.substr(0, folder.size() - 1) + "' (TMPDIR): " + std::strerror(away);
    return away;
  }
  away_ = true;
  slot_ = List(temp_.c_str());
  write_to_ = VString(OwnName(fd_, temp_).c_str());
  return 0;
}

std::string VogOutFile::Why(int err) const { return why_.empty() ? std::strerror(err) : why_; }

void VogOutFile::Unlist() {
  if (direct_) g_direct.fetch_sub(1);
  direct_ = false;
  if (slot_ == -1) return;
  if (slot_ >= 0) g_names[slot_].store(nullptr);
  slot_ = -1;
  g_pending.fetch_sub(1);
}

void VogOutFile::DropTemp(bool remove) {
  // Unlinked before it is unlisted: a stop in between finds no file. A name
  // another user took is his.
  if (remove && !temp_.empty() && (fd_ < 0 || NameIsFile(temp_, fd_))) ::unlink(temp_.c_str());
  Unlist();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  temp_.clear();
  away_ = false;
  write_to_ = VString();
}

void VogOutFile::Discard() { DropTemp(true); }

int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed) {
  std::vector<Placing> all;
  for (size_t i = 0; i < n; ++i) {
    // A file written straight into its target is whole there now.
    if (files[i] != nullptr && files[i]->direct_) files[i]->Unlist();
    if (files[i] == nullptr || !files[i]->Pending()) continue;
    all.emplace_back();
    all.back().file = files[i];
    all.back().index = i;
  }
  int err = 0;
  const Placing* at = nullptr;
  auto fail = [&err, &at](int e, const Placing& p) {
    if (err != 0) return;
    err = e != 0 ? e : EIO;
    at = &p;
  };
  // Each new text, on disk.
  for (Placing& p : all) {
    VogOutFile& f = *p.file;
    p.from = f.fd_ >= 0 ? ::fcntl(f.fd_, F_DUPFD_CLOEXEC, 0) : ::open(f.temp_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (p.from < 0 || ::fstat(p.from, &st) != 0) {
      fail(errno, p);
      break;
    }
    p.new_len = st.st_size;
    if (::fdatasync(p.from) != 0) {
      fail(errno, p);
      break;
    }
  }
  // A second run waits: for the folders of a group (before it looks at the
  // targets, which the first run is replacing), and for a file overwritten
  // in place. The stop signals are still taken meanwhile.
  std::vector<int> folder_locks;
  if (err == 0 && all.size() > 1) folder_locks = LockFolders(all);
  for (Placing& p : all) {
    if (err != 0) break;
    const int e = Choose(p, p.file->target_.CStr(), p.file->away_);
    if (e != 0) fail(e, p);
  }
  std::vector<Placing*> in_place;
  for (Placing& p : all) {
    if (err != 0) break;
    if (p.way != Way::kInPlace) continue;
    p.to = ::open(p.file->target_.CStr(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (p.to < 0) fail(errno, p);
    else in_place.push_back(&p);
  }
  if (err == 0) {
    // In one order in every run: two runs that overwrite the same files
    // never wait for each other.
    std::vector<std::pair<std::pair<dev_t, ino_t>, Placing*>> order;
    for (Placing* p : in_place) {
      struct stat st;
      if (::fstat(p->to, &st) != 0) {
        fail(errno, *p);
        break;
      }
      order.push_back({{st.st_dev, st.st_ino}, p});
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& o : order) {
      if (err != 0) break;
      const int e = LockWait(o.second->to);
      if (e != 0) fail(e, *o.second);
    }
  }
  {
    // From here on every target is old or new when the run ends, whatever
    // signal comes (SIGKILL and a crash of the machine aside).
    SignalsHeldOff held;
    // Every target overwritten in place gets the room its new text needs at
    // its end, the new text's bytes there.
    for (Placing* p : in_place) {
      if (err != 0) break;
      const int e = MakeRoom(*p);
      if (e != 0) fail(e, *p);
    }
    for (Placing& p : all) {
      if (err != 0) break;
      if (p.way == Way::kInPlace) continue;
      int e = RenameIntoPlace(p, all.size() > 1);
      // A target that takes no rename (a mount point, as a file a container
      // mounts is, or one on another file system) is overwritten in place
      // like a file with other links.
      if (e == EBUSY || e == EXDEV) {
        e = InPlaceInstead(p, e);
        if (e == 0) {
          in_place.push_back(&p);
          continue;
        }
      }
      if (e != 0) fail(e, p);
      else p.renamed = true;
    }
    if (err != 0) {
      // Nothing has been overwritten yet: every target gets back what it was.
      for (Placing& p : all) {
        const VogOutFile& f = *p.file;
        if (p.renamed && p.way == Way::kNew) ::unlink(f.target_.CStr());
        if (p.renamed && !p.backup.empty()) ::rename(p.backup.c_str(), f.target_.CStr());
        p.backup.clear();
      }
    }
    // Now the old texts are overwritten: the room is there.
    for (Placing* p : in_place) {
      if (err != 0) break;
      int e = CopyRange(p->from, p->to, 0, std::min(p->old_len, p->new_len));
      if (e == 0 && p->new_len < p->old_len && ::ftruncate(p->to, p->new_len) != 0) e = errno;
      // The temporary file goes only when the target's new text is on disk.
      if (e == 0 && ::fsync(p->to) != 0) e = errno;
      if (e != 0) {
        // Part overwritten: the whole new text stays in the temporary file.
        if (!p->file->temp_.empty()) p->file->kept_ = VString(p->file->temp_.c_str());
        fail(e, *p);
        break;
      }
      p->overwritten = true;
    }
    for (Placing& p : all) {
      VogOutFile& f = *p.file;
      if (err != 0 && p.grown && !p.overwritten && f.kept_.IsEmpty()) {
        // Not begun: the target gets its old length back (should that fail
        // too, there is nothing more to try).
        const int ignored = ::ftruncate(p.to, p.old_len);
        (void)ignored;
      }
      if (!p.backup.empty()) ::unlink(p.backup.c_str());
      if (p.to >= 0) ::close(p.to);
      if (p.from >= 0) ::close(p.from);
      f.DropTemp(!p.renamed && f.kept_.IsEmpty());
    }
    for (int fd : folder_locks) ::close(fd);
  }
  if (failed != nullptr && at != nullptr) *failed = at->index;
  return err;
}

void VogDropPendingOutFiles(bool at_line_start) {
  if (g_owner.load() != ::getpid()) return;
  bool any = g_pending.exchange(0) > 0;
  const bool direct = g_direct.exchange(0) > 0;
  for (int i = 0; i < kSlots; ++i) {
    const char* name = g_names[i].exchange(nullptr);
    if (name == nullptr) continue;
    ::unlink(name);
    any = true;
  }
  static const char kReplaced[] = "\nThe run was stopped: no output file was replaced.\n";
  static const char kCut[] =
      "\nThe run was stopped: what went into an output that is no regular file (a pipe) may be cut short.\n";
  static const char kBoth[] =
      "\nThe run was stopped: no output file was replaced; what went into an output that is no regular file (a "
      "pipe) may be cut short.\n";
  const char* line = any && direct ? kBoth : any ? kReplaced : direct ? kCut : nullptr;
  if (line == nullptr) return;
  const size_t len = any && direct ? sizeof kBoth : any ? sizeof kReplaced : sizeof kCut;
  VogWriteFd(1, at_line_start ? line + 1 : line, len - (at_line_start ? 2 : 1));
}
