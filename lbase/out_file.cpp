// Output files put in place only when complete.
#include "lbase/out_file.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lbase/files.h"

namespace {

// The folder part of a path ("" or ending in '/').
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder as a message names it.
std::string Shown(const std::string& dir) {
  if (dir.empty()) return ".";
  return dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in the folder dir is (still) the file open at fd.
bool NameIsFile(int dir, const char* name, int fd) {
  struct stat a, b;
  return ::fstatat(dir, name, &a, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &b) == 0 && SameFile(a, b);
}

// The process's own link to the file open at fd.
std::string OwnLink(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether the process's own link opens the file at fd (the system has it).
bool OwnLinkWorks(int fd) {
  struct stat a, b;
  return ::stat(OwnLink(fd).c_str(), &a) == 0 && ::fstat(fd, &b) == 0 && SameFile(a, b);
}

// An output that is what standard output was (a pipe another program
// reads): its name, and the copy of that descriptor it is opened through
// since standard output took the run's own lines elsewhere.
std::string g_stdout_name;
int g_stdout_copy = -1;

// The name to open for an output named norm.
std::string ToOpen(const std::string& norm) {
  return g_stdout_copy >= 0 && norm == g_stdout_name ? OwnLink(g_stdout_copy) : norm;
}

// A folder, opened for reading where it may be (so that it can be locked),
// else only to find names in it. The kernel follows links on the way.
int OpenFolderAt(int at, const std::string& dir) {
  const char* d = dir.empty() ? "." : dir.c_str();
  const int fd = ::openat(at, d, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(at, d, O_PATH | O_DIRECTORY | O_CLOEXEC);
}
int OpenFolder(const std::string& dir) { return OpenFolderAt(AT_FDCWD, dir); }

// A setting of the kernel, /proc/sys/fs/NAME; 1 where it cannot be read, the
// value most systems set.
int KernelSetting(const char* name) {
  const int fd = ::open((std::string("/proc/sys/fs/") + name).c_str(), O_RDONLY | O_CLOEXEC);
  char text[16] = {};
  const ssize_t n = fd < 0 ? -1 : ::read(fd, text, sizeof text - 1);
  if (fd >= 0) ::close(fd);
  return n > 0 && text[0] >= '0' && text[0] <= '9' ? std::atoi(text) : 1;
}

// Whether the kernel refuses a shell's redirect (an open with O_CREAT) to
// the existing file st in the folder dir: another user's file or named pipe
// in a sticky folder others may write, under fs.protected_regular and
// fs.protected_fifos. The run opens a file that is there without O_CREAT,
// so that no open of it ever makes one, and keeps the rule itself.
bool StickyRefuses(const struct stat& st, int dir) {
  struct stat d;
  if (dir < 0 || ::fstat(dir, &d) != 0 || (d.st_mode & S_ISVTX) == 0) return false;
  const char* setting = S_ISREG(st.st_mode) ? "protected_regular" : S_ISFIFO(st.st_mode) ? "protected_fifos" : nullptr;
  if (setting == nullptr || st.st_uid == d.st_uid || st.st_uid == ::geteuid()) return false;
  if ((d.st_mode & (S_IWOTH | S_IWGRP)) == 0) return false;
  const int level = KernelSetting(setting);
  return level >= 1 && ((d.st_mode & S_IWOTH) != 0 || level >= 2);
}

// Whether opening path goes through a link of the system's own (a
// process's /proc/self/fd/N, which /dev/stdout leads to): such a link is
// no path, and the file it opens is the output as it is. Asked of the
// kernel; where it cannot answer, told by the name.
bool ThroughSystemLink(const std::string& path) {
  struct open_how how;
  std::memset(&how, 0, sizeof how);
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_NO_MAGICLINKS;
  const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
  if (fd >= 0) {
    ::close(static_cast<int>(fd));
    return false;
  }
  if (errno == ELOOP) return true;
  if (errno != ENOSYS && errno != EINVAL && errno != E2BIG && errno != EPERM) return false;
  for (const char* p : {"/proc/", "/dev/fd/", "/dev/stdin", "/dev/stdout", "/dev/stderr"})
    if (path.rfind(p, 0) == 0) return true;
  return false;
}

// Whether path names a process's descriptor (/dev/fd/1, /proc/self/fd/1,
// /proc/123/fd/1) by its text.
bool IsDescriptorPath(const std::string& path) {
  for (const char* p : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"})
    if (path.rfind(p, 0) == 0) return true;
  size_t at = 6;
  if (path.rfind("/proc/", 0) != 0) return false;
  while (at < path.size() && path[at] >= '0' && path[at] <= '9') ++at;
  return at > 6 && path.compare(at, 4, "/fd/") == 0;
}

// Whether a name that leads to no file names a process's descriptor, or is
// a link (or a chain of links) that says it leads to one: /dev/stdout,
// which names /proc/self/fd/1, on a system without /proc, where the kernel
// finds nothing there. Such a name is the output as named (and the kernel
// refuses it), never a free name.
bool NamesADescriptor(std::string name) {
  for (int hops = 0; hops <= 40; ++hops) {
    if (IsDescriptorPath(name)) return true;
    char to[PATH_MAX];
    const ssize_t n = ::readlink(name.c_str(), to, sizeof to - 1);
    if (n <= 0) return false;
    const std::string target(to, static_cast<size_t>(n));
    name = target[0] == '/' ? target : DirOf(name) + target;
  }
  return false;
}

// Where a file opened through path lies: its folder (opened) and its name
// there, found so that the folder's entry is that very file. False where
// it has none (a file removed, or reached through a link of the system's
// own). *system_link tells the latter.
struct Place {
  int dir = -1;
  std::string dir_path, base;
};
bool FindPlace(const std::string& path, int fd, Place* place, bool* system_link) {
  *system_link = false;
  // The name's own folder holds it: no link on its last step.
  int dir = OpenFolder(DirOf(path));
  if (dir >= 0 && NameIsFile(dir, BaseOf(path).c_str(), fd)) {
    *place = Place{dir, DirOf(path), BaseOf(path)};
    return true;
  }
  if (dir >= 0) ::close(dir);
  if (ThroughSystemLink(path)) {
    *system_link = true;
    return false;
  }
  // Links the kernel followed: where it found the file, as it tells for
  // the file now open (no link of the name is read by the run); where the
  // system has no such link (no /proc), the same walk, link by link, whose
  // end must be the very file open.
  char real[PATH_MAX];
  const ssize_t n = ::readlink(OwnLink(fd).c_str(), real, sizeof real - 1);
  std::string at;
  if (n > 0 && real[0] == '/') {
    at.assign(real, static_cast<size_t>(n));
  } else if (::realpath(path.c_str(), real) != nullptr) {
    at = real;
  } else {
    return false;
  }
  dir = OpenFolder(DirOf(at));
  if (dir >= 0 && NameIsFile(dir, BaseOf(at).c_str(), fd)) {
    *place = Place{dir, DirOf(at), BaseOf(at)};
    return true;
  }
  if (dir >= 0) ::close(dir);
  return false;
}

// Opens the file found at the O_PATH descriptor `at` (through name) with
// flags, never making one: through the process's own link to it, so that it
// is that very file; where the system has none, by its name, and only while
// the name still opens that file (ESTALE otherwise). -1 with errno set.
int Reopen(int at, const std::string& name, int flags) {
  if (OwnLinkWorks(at)) return ::open(OwnLink(at).c_str(), flags | O_CLOEXEC);
  struct stat want, got;
  if (::fstat(at, &want) != 0) return -1;
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &got) != 0 || !SameFile(want, got)) {
    ::close(fd);
    errno = ESTALE;
    return -1;
  }
  return fd;
}

// A folder's path as the system tells it for the folder open at fd
// (ending in '/'); `shown` where it cannot.
std::string FolderPath(int fd, const std::string& shown) {
  char real[PATH_MAX];
  const ssize_t n = ::readlink(OwnLink(fd).c_str(), real, sizeof real - 1);
  std::string path;
  if (n > 0 && real[0] == '/') {
    path.assign(real, static_cast<size_t>(n));
  } else {
    // No /proc: the folder named, where that still is the folder open.
    struct stat a, b;
    if (::realpath(shown.empty() ? "." : shown.c_str(), real) == nullptr || ::stat(real, &a) != 0 ||
        ::fstat(fd, &b) != 0 || !SameFile(a, b))
      return shown;
    path = real;
  }
  return path.back() == '/' ? path : path + "/";
}

// Where the file of a name that leads to no file is to be made: the name's
// folder and the name itself, or, for a name that is a link (or a chain of
// links) that leads to no file, the folder and name at the chain's end.
// The run reads such links only to learn where they end, and follows them
// only once the kernel has followed the very same links for the user
// (protected_symlinks refuses what it refuses the user's redirect: EACCES)
// and found nothing at their end; every folder on the way is opened by the
// kernel. 0 with *place filled, EAGAIN where the names changed meanwhile
// (looked at again), or an error number.
int WhereNew(const std::string& name, Place* place) {
  std::string dir_path = DirOf(name), base = BaseOf(name);
  int dir = OpenFolder(dir_path);
  if (dir < 0) return errno;
  struct Hop {
    int dir;
    std::string name;
    dev_t dev;
    ino_t ino;
  };
  std::vector<Hop> links;
  auto fail = [&dir, &links](int e) {
    if (dir >= 0) ::close(dir);
    for (const Hop& h : links) ::close(h.dir);
    return e;
  };
  for (;;) {
    if (base.empty() || base == "." || base == "..") return fail(EISDIR);
    struct stat st;
    if (::fstatat(dir, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return fail(errno);
      break;
    }
    if (!S_ISLNK(st.st_mode)) return fail(EAGAIN);
    if (links.size() >= 40) return fail(ELOOP);
    char to[PATH_MAX];
    const ssize_t n = ::readlinkat(dir, base.c_str(), to, sizeof to - 1);
    if (n < 0) return fail(errno == EINVAL ? EAGAIN : errno);
    if (n == 0) return fail(ENOENT);
    const std::string target(to, static_cast<size_t>(n));
    const int next = OpenFolderAt(target[0] == '/' ? AT_FDCWD : dir, DirOf(target));
    if (next < 0) return fail(errno);
    links.push_back(Hop{dir, base, st.st_dev, st.st_ino});
    dir = next;
    dir_path = target[0] == '/' ? DirOf(target) : dir_path + DirOf(target);
    base = BaseOf(target);
  }
  // The kernel, asked now, follows for the user the links read (each still
  // the link it was) and finds nothing at their end.
  const int opened = ::open(name.c_str(), O_PATH | O_CLOEXEC);
  if (opened >= 0) {
    ::close(opened);
    return fail(EAGAIN);
  }
  if (errno != ENOENT) return fail(errno);
  for (const Hop& h : links) {
    struct stat st;
    if (::fstatat(h.dir, h.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != h.dev || st.st_ino != h.ino)
      return fail(EAGAIN);
  }
  for (const Hop& h : links) ::close(h.dir);
  *place = Place{dir, links.empty() ? dir_path : FolderPath(dir, dir_path), base};
  return 0;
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

// "<name>.tmp-" and six characters no other run is likely to pick.
std::string TempName(const std::string& name) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static uint64_t state = 0;
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  state += 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(::getpid()) << 32);
  uint64_t v = state;
  v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ULL;
  v = (v ^ (v >> 27)) * 0x94D049BB133111EBULL;
  v ^= v >> 31;
  std::string out = TempBase(name) + ".tmp-";
  for (int i = 0; i < 6; ++i, v /= 62) out += kChars[v % 62];
  return out;
}

// A new empty file "<name>.tmp-XXXXXX" in the folder dir, made with
// `mode` whatever the umask (only its owner may read it, unless told
// otherwise): its descriptor, its name in *made; -1 with errno set.
int MakeNamed(int dir, const std::string& name, std::string* made, mode_t mode = 0600) {
  for (int tries = 0; tries < 100; ++tries) {
    *made = TempName(name);
    const mode_t mask = ::umask(0);
    const int fd = ::openat(dir, made->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    const int e = errno;
    ::umask(mask);
    errno = e;
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// ---- the files a stop removes, and what it says

// What a signal handler may read: the temporary files being written, each
// entry complete before it is listed and unlisted before it is freed. The
// program has one thread: a handler runs between two steps of the code
// below, never in the middle of one.
static_assert(ATOMIC_POINTER_LOCK_FREE == 2, "the list is read by signal handlers");
constexpr int kSlots = 1024;
std::atomic<const VogOutFile::Named*> g_named[kSlots];
// Outputs not yet put in place, also those without an entry in the list.
std::atomic<int> g_pending{0};
// Outputs written straight into a target that is no regular file (a pipe):
// a stop cuts them short.
std::atomic<int> g_direct{0};
// The process that listed them: a child forked to run a program leaves them.
std::atomic<pid_t> g_owner{0};

// The files this run has put in place, as a stop's message names them: two
// texts, the one in use and the next, so that a handler never reads one
// being written; and the process that put them in place.
constexpr size_t kPlacedText = 1024;
char g_placed[2][kPlacedText];
std::atomic<int> g_placed_at{-1};
std::atomic<pid_t> g_placed_by{0};

// Notes a file put in place under name for a stop's message: "'a' and 'b'
// were", "'a', 'b', 'c' and 4 other files were".
void NotePlaced(const std::string& name) {
  static std::vector<std::string> names;
  static std::set<std::string> seen;
  static pid_t by = 0;
  if (by != ::getpid()) {
    names.clear();
    seen.clear();
    by = ::getpid();
  }
  if (!seen.insert(name).second) return;
  names.push_back(name);
  std::string text;
  size_t shown = 0;
  for (; shown < names.size() && shown < 3; ++shown) {
    const std::string one = "'" + names[shown] + "'";
    if (text.size() + one.size() + 40 > kPlacedText) break;
    if (shown > 0) text += shown + 1 == names.size() ? " and " : ", ";
    text += one;
  }
  const size_t rest = names.size() - shown;
  if (shown == 0) text = std::to_string(rest) + (rest == 1 ? " file" : " files");
  else if (rest > 0) text += " and " + std::to_string(rest) + (rest == 1 ? " other file" : " other files");
  text += names.size() == 1 ? " was" : " were";
  const int next = g_placed_at.load() == 0 ? 1 : 0;
  std::memcpy(g_placed[next], text.c_str(), text.size() + 1);
  g_placed_by.store(by);
  g_placed_at.store(next);
}

// The signals that end a run: held off while files are put in place.
sigset_t StopSignals() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&s, sig);
  return s;
}

// Whether a stop signal waits while they are held off. One the program
// ignores (a background job's SIGINT) waits too, but stops nothing.
bool StopWaits() {
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction now;
    if (sigismember(&pending, sig) != 1) continue;
    if (::sigaction(sig, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN)
      continue;
    return true;
  }
  return false;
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

// ---- locks

std::atomic<int> g_patience_ms{60000};

// One line on standard output, after what the program said before it.
void Say(const std::string& line) {
  std::cout.flush();
  std::fflush(stdout);
  const std::string text = line + "\n";
  VogWriteFd(1, text.data(), text.size());
}

// The patience as a message says it: "60 seconds", "0.5 seconds".
std::string Patience() {
  const int ms = g_patience_ms.load();
  if (ms == 1000) return "1 second";
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " seconds";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f seconds", ms / 1000.0);
  return text;
}

long long NowMs() {
  struct timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void Pause() {
  struct timespec t = {0, 20 * 1000 * 1000};
  ::nanosleep(&t, nullptr);
}

// An exclusive lock on the target open at fd (for writing). It is a lock
// of the file's own kind that only a process that may write the file can
// take against it: a second run, or any writer, is waited for as long as
// it holds it. A process that may only read the file can hold a read lock
// against it: that is waited for a bounded time. A lock taken with flock,
// which any reader can take, is none of these and does not stop the run.
// While the stop signals are held off (held), a stop that comes ends the
// wait (EINTR). 0 or an error number, with *why where it says more.
// fcntl with a lock of the open file (released when the run closes it),
// or, on a kernel that has none, of the process.
int FileLock(int fd, int ofd_cmd, int cmd, struct flock* fl) {
  static bool ofd = true;
  if (ofd) {
    const int r = ::fcntl(fd, ofd_cmd, fl);
    if (r == 0 || errno != EINVAL) return r;
    ofd = false;
  }
  return ::fcntl(fd, cmd, fl);
}

int LockFile(int fd, const std::string& name, bool held, std::string* why) {
  struct flock want;
  std::memset(&want, 0, sizeof want);
  want.l_type = F_WRLCK;
  want.l_whence = SEEK_SET;
  bool said = false;
  long long read_locked_ms = 0;
  long long last = NowMs();
  for (;;) {
    if (FileLock(fd, F_OFD_SETLK, F_SETLK, &want) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return errno;
    if (!said) {
      Say("Waiting for '" + name + "': another process holds a lock on it.");
      said = true;
    }
    struct flock there = want;
    const long long now = NowMs();
    if (FileLock(fd, F_OFD_GETLK, F_GETLK, &there) == 0 && there.l_type == F_RDLCK) read_locked_ms += now - last;
    last = now;
    if (read_locked_ms > g_patience_ms.load()) {
      *why = "a process that may read it held a lock on it for " + Patience();
      return EAGAIN;
    }
    if (held && StopWaits()) return EINTR;
    Pause();
  }
}

// Exclusive locks on the folders of a group's targets, so that a second run
// that puts the same group in place waits; taken in one order by every run.
// Any process that may read a folder can lock it: a lock held longer than
// the patience gives the run up (EAGAIN, *why says which folder). A folder
// that cannot be opened for reading is not locked. The stop signals are
// held off: a stop that comes ends the wait (EINTR).
int LockFolders(const std::vector<std::pair<int, std::string>>& dirs, std::vector<int>* locked, std::string* why) {
  struct Folder {
    int fd;
    std::string shown;
    dev_t dev;
    ino_t ino;
  };
  std::vector<Folder> folders;
  for (const auto& d : dirs) {
    struct stat st;
    const int flags = ::fcntl(d.first, F_GETFL);
    if (flags < 0 || (flags & O_PATH) != 0 || ::fstat(d.first, &st) != 0) continue;
    if (std::any_of(folders.begin(), folders.end(),
                    [&st](const Folder& f) { return f.dev == st.st_dev && f.ino == st.st_ino; }))
      continue;
    folders.push_back(Folder{d.first, d.second, st.st_dev, st.st_ino});
  }
  std::sort(folders.begin(), folders.end(),
            [](const Folder& a, const Folder& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; });
  for (const Folder& f : folders) {
    bool said = false;
    const long long since = NowMs();
    while (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return errno;
      if (!said) {
        Say("Waiting for the folder '" + f.shown + "': another process holds a lock on it.");
        said = true;
      }
      if (StopWaits()) return EINTR;
      if (NowMs() - since > g_patience_ms.load()) {
        *why = "its folder '" + f.shown + "' stayed locked by another process for " + Patience();
        return EAGAIN;
      }
      Pause();
    }
    locked->push_back(f.fd);
  }
  return 0;
}

// ---- writing and placing

// Copies len bytes at offset `at` of `from` to the same offset of `to`; 0 or
// an error number. *written (when asked) grows by each byte written.
int CopyRange(int from, int to, off_t at, off_t len, off_t* written = nullptr) {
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
      if (written != nullptr) *written += w;
    }
    at += r;
    len -= r;
  }
  return 0;
}

// How a file goes into place.
enum class Way {
  kNew,      // renamed to a name that is free
  kRename,   // renamed over the file there, which loses nothing by it
  kInPlace,  // written over the file Begin opened, in the file itself
};

// One file on its way into place.
struct Placing {
  VogOutFile* file = nullptr;
  size_t index = 0;  // among the files given
  Way way = Way::kNew;
  off_t new_len = 0;
  off_t old_len = 0;
  std::string backup;  // the replaced file's second name while the group goes in
  dev_t old_dev = 0;   // the file that name was given to
  ino_t old_ino = 0;
  std::string copy;    // a name the new text is given in the temporary folder while it is written in place
  mode_t mode = 0;     // the mode the new file takes when it is renamed into place
  bool mode_refused = false;  // the file system took no mode change: refused it
  int mode_error = 0;         // with this error (0: answered it as made and kept the mode),
  mode_t mode_given = 0;      // and gave this mode
  bool moved_aside = false;  // the replaced file was moved to its second name
  bool reserved = false;  // written in place: the room it grows by is reserved at its end
  bool grown = false;     // given the new text's part beyond its old length
  bool renamed = false;
  bool overwritten = false;
  bool mixed = false;  // a failure in the middle of its overwrite in place
  int unconfirmed = 0;  // so, with every byte written: the error of the fsync
  int uncut = 0;  // grown, not overwritten, and its old length not given back: why
};

// Whether name in dir is (still) the file dev and ino.
bool NameIsThat(int dir, const std::string& name, dev_t dev, ino_t ino) {
  struct stat st;
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == dev && st.st_ino == ino;
}

// Whether the new file (from) can have the owner and group of st, and has
// them now.
bool GiveOwner(int from, const struct stat& st) {
  struct stat own;
  if (::fstat(from, &own) != 0) return false;
  if (own.st_uid == st.st_uid && own.st_gid == st.st_gid) return true;
  return ::fchown(from, st.st_uid, st.st_gid) == 0;
}

// A target that exists: whether a rename over it loses nothing; the new
// file then has its owner and group, and is to take its mode (*mode) when
// it goes into place.
bool RenameLosesNothing(int from, const struct stat& st, mode_t* mode) {
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || !GiveOwner(from, st)) return false;
  *mode = st.st_mode & 07777;
  return true;
}

// A second name "<target>.tmp-XXXXXX" for the file at name in dir, which
// must be the file st, so that it can come back if its group cannot be put
// in place; empty when the file system gives no such name.
std::string LinkBackup(int dir, const std::string& name, const struct stat& st) {
  for (int tries = 0; tries < 20; ++tries) {
    const std::string backup = TempName(name);
    if (::linkat(dir, name.c_str(), dir, backup.c_str(), 0) == 0) {
      if (NameIsThat(dir, backup, st.st_dev, st.st_ino)) return backup;
      // Another file came at the name in between: that name is not kept.
      ::unlinkat(dir, backup.c_str(), 0);
      break;
    }
    if (errno != EEXIST) break;
  }
  return std::string();
}

// Whether a folder keeps the run's names as the run made them: no other
// user may rename or remove them (it has the sticky bit, or only the user,
// or root, may write it) and it is the user's or root's.
bool KeepsNames(int dir) {
  struct stat st;
  if (dir < 0 || ::fstat(dir, &st) != 0) return false;
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  return (st.st_mode & S_ISVTX) != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

// ---- VogOutFile

VogOutFile::~VogOutFile() { Discard(); }

void VogOutFile::CloseAll() {
  if (to_read_ >= 0 && to_read_ != to_) ::close(to_read_);
  for (int fd : {fd_, to_, dir_, away_dir_})
    if (fd >= 0) ::close(fd);
  fd_ = to_ = to_read_ = dir_ = away_dir_ = -1;
}

VString VogOutFileName(const VString& path) {
  const std::string text = path.CStr();
  if (text.empty()) return VString();
  // Its steps, each "d/.." gone where the kernel goes back from d to the
  // folder that holds it: where d is a folder, not a link (the steps kept
  // before d are the kernel's own way to it, so the name up to d is d).
  const bool absolute = text[0] == '/';
  std::vector<std::string> steps;
  auto joined = [&steps, absolute]() {
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < steps.size(); ++i) out += (i > 0 ? "/" : "") + steps[i];
    return out;
  };
  for (size_t at = absolute ? 1 : 0;;) {
    size_t end = text.find('/', at);
    if (end == std::string::npos) end = text.size();
    const std::string step = text.substr(at, end - at);
    struct stat st;
    if (step == ".." && !steps.empty() && !steps.back().empty() && steps.back() != "." && steps.back() != ".." &&
        ::lstat(joined().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      steps.pop_back();
    } else {
      steps.push_back(step);
    }
    if (end == text.size()) break;
    at = end + 1;
  }
  const std::string out = joined();
  return VString(out.empty() ? "." : out.c_str());
}

VogOutKind VogOutFileKind(const VString& path) {
  const VString norm = VogOutFileName(path);
  if (norm.IsEmpty()) return VogOutKind::kNone;
  const int fd = ::open(ToOpen(norm.CStr()).c_str(), O_PATH | O_CLOEXEC);
  struct stat st;
  if (fd < 0) return errno == ENOENT && NamesADescriptor(norm.CStr()) ? VogOutKind::kAsIs : VogOutKind::kNone;
  VogOutKind kind = VogOutKind::kNone;
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      kind = VogOutKind::kFolder;
    } else if (!S_ISREG(st.st_mode)) {
      kind = VogOutKind::kAsIs;
    } else {
      Place place;
      bool system_link = false;
      kind = FindPlace(norm.CStr(), fd, &place, &system_link) || !system_link ? VogOutKind::kRegular
                                                                              : VogOutKind::kAsIs;
      if (place.dir >= 0) ::close(place.dir);
    }
  }
  ::close(fd);
  return kind;
}

bool VogOutFileDiscards(const VString& path) {
  struct stat st, null;
  const VString norm = VogOutFileName(path);
  return !norm.IsEmpty() && ::stat(ToOpen(norm.CStr()).c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
         ::stat("/dev/null", &null) == 0 &&
         S_ISCHR(null.st_mode) && st.st_rdev == null.st_rdev;
}

namespace {

// What an output name leads to, as Begin finds it: a regular file there
// (its device and inode), or the folder and name where a new one is made.
struct OutIdentity {
  bool known = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::string name;  // empty for a file there
  bool operator==(const OutIdentity& o) const {
    return known && o.known && dev == o.dev && ino == o.ino && name == o.name;
  }
};

OutIdentity IdentityOf(const VString& path) {
  OutIdentity id;
  const VString norm = VogOutFileName(path);
  if (norm.IsEmpty()) return id;
  const std::string n = ToOpen(norm.CStr());
  struct stat st;
  const int fd = ::open(n.c_str(), O_PATH | O_CLOEXEC);
  if (fd >= 0) {
    id.known = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    return id;
  }
  if (errno != ENOENT) return id;
  Place place;
  int e = EAGAIN;
  for (int tries = 0; e == EAGAIN && tries < 10; ++tries) e = WhereNew(n, &place);
  if (e != 0) return id;
  id.known = ::fstat(place.dir, &st) == 0;
  ::close(place.dir);
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.name = place.base;
  return id;
}

}  // namespace

bool VogOutFilesAreOne(const VString& a, const VString& b) { return IdentityOf(a) == IdentityOf(b); }

VString VogOutFileTarget(const VString& path) {
  const VString norm = VogOutFileName(path);
  if (norm.IsEmpty()) return VString();
  const std::string n = norm.CStr();
  const int fd = ::open(ToOpen(n).c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // Where the file would be made; the name itself where that cannot be
    // told (a run is refused there too).
    Place place;
    int e = EAGAIN;
    for (int tries = 0; e == EAGAIN && tries < 10; ++tries) e = WhereNew(n, &place);
    if (e == ELOOP) return VString();
    if (e != 0) return norm;
    ::close(place.dir);
    return VString((place.dir_path + place.base).c_str());
  }
  if (fd < 0) return errno == ELOOP ? VString() : norm;
  struct stat st;
  Place place;
  bool system_link = false;
  std::string target = n;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && FindPlace(n, fd, &place, &system_link)) {
    target = place.dir_path + place.base;
    ::close(place.dir);
  }
  ::close(fd);
  return VString(target.c_str());
}

int VogOutFile::Begin(const VString& path, bool add) {
  CatchStops();
  Discard();
  name_ = target_ = write_to_ = kept_ = old_kept_ = VString();
  left_ = Left::kOld;
  head_ = tail_ = 0;
  left_err_ = 0;
  strays_.clear();
  had_ = false;
  why_.clear();
  dir_path_.clear();
  base_.clear();
  temp_.clear();
  away_ = to_named_ = false;
  const VString norm = VogOutFileName(path);
  if (norm.IsEmpty()) return ENOENT;
  name_ = norm;
  const std::string n = ToOpen(norm.CStr());
  // What the name stands for: the kernel follows its links as it would for
  // the user. A name that leads to no file gets none until the whole new
  // one takes its place; another writer may put one there meanwhile.
  int opened = -1;
  for (int tries = 0; opened < 0; ++tries) {
    opened = ::open(n.c_str(), O_PATH | O_CLOEXEC);
    if (opened >= 0) break;
    if (errno != ENOENT) return errno;
    Place place;
    const int e = WhereNew(n, &place);
    if (e == EAGAIN && tries < 10) continue;
    if (e != 0) return e == EAGAIN ? ESTALE : e;
    dir_ = place.dir;
    dir_path_ = place.dir_path;
    base_ = place.base;
    target_ = VString((dir_path_ + base_).c_str());
    const int made = MakeTempBeside(false);
    if (made != 0) DropTemp(true);
    return made;
  }
  struct stat st;
  if (::fstat(opened, &st) != 0) {
    const int e = errno;
    ::close(opened);
    return e;
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(opened);
    return EISDIR;
  }
  Place place;
  bool system_link = false;
  const bool placed = FindPlace(n, opened, &place, &system_link);
  // What a shell's redirect is refused there, the run is refused too.
  if (placed && StickyRefuses(st, place.dir)) {
    ::close(place.dir);
    ::close(opened);
    return EACCES;
  }
  if (!S_ISREG(st.st_mode)) {
    // No regular file: written straight into it, as it is.
    if (placed) ::close(place.dir);
    target_ = norm;
    fd_ = Reopen(opened, n, O_WRONLY | O_NOCTTY | (add ? O_APPEND : O_TRUNC));
    const int e = errno;
    ::close(opened);
    if (fd_ < 0) return e;
    write_to_ = OwnLinkWorks(fd_) ? VString(OwnLink(fd_).c_str()) : norm;
    g_owner.store(::getpid());
    g_direct.fetch_add(1);
    as_is_ = direct_ = true;
    return 0;
  }
  // A regular file: opened for reading too where it may be (a file added
  // to is read), the very file found.
  int r = Reopen(opened, n, O_RDWR | O_NOCTTY);
  if (r < 0 && errno == EACCES) r = Reopen(opened, n, O_WRONLY | O_NOCTTY);
  const int e = errno;
  ::close(opened);
  if (r < 0) {
    if (placed) ::close(place.dir);
    return e;
  }
  if (placed) {
    dir_ = place.dir;
    dir_path_ = place.dir_path;
    base_ = place.base;
  }
  const int begun = BeginRegular(r, n, system_link);
  if (begun != 0) DropTemp(true);
  return begun;
}

// A regular file, open for writing at opened (which it takes): its place
// found or not.
int VogOutFile::BeginRegular(int opened, const std::string& norm, bool system_link) {
  // Kept open: a file written in place is this one, whatever its name
  // becomes.
  to_ = opened;
  had_ = true;
  if ((::fcntl(to_, F_GETFL) & O_ACCMODE) == O_RDWR) to_read_ = to_;
  struct stat st, out;
  const bool known = ::fstat(to_, &st) == 0;
  to_named_ = known && st.st_nlink > 0;
  if (dir_ >= 0) {
    target_ = VString((dir_path_ + base_).c_str());
    return MakeTempBeside(true);
  }
  target_ = VString(norm.c_str());
  // The file standard output or error goes to takes the run's messages too.
  if (system_link && known) {
    for (int stream : {1, 2}) {
      if (::fstat(stream, &out) == 0 && SameFile(st, out)) {
        why_ = std::string("it is the file standard ") + (stream == 1 ? "output" : "error") +
               " is sent to, which the run's messages go to too: name the file itself";
        return EBUSY;
      }
    }
  }
  // No name to put a new file at: written in place.
  return MakeTempAway(0);
}

// Takes a free slot of the list a stop removes for f: its index, or -1.
int TakeSlot(const VogOutFile::Named* f) {
  for (int i = 0; f->dir >= 0 && i < kSlots; ++i) {
    const VogOutFile::Named* none = nullptr;
    if (g_named[i].compare_exchange_strong(none, f)) return i;
  }
  return -1;
}

void VogOutFile::List() {
  g_owner.store(::getpid());
  slot_ = TakeSlot(&named_);
  g_pending.fetch_add(1);
  listed_ = true;
}

int VogOutFile::MakeTempBeside(bool exists) {
  int made = 0;
  {
    // A stop between the making of the file and its listing would leave it.
    SignalsHeldOff held;
    fd_ = MakeNamed(dir_, base_, &temp_);
    made = errno;
    if (fd_ >= 0) {
      struct stat st;
      ::fstat(fd_, &st);
      named_ = Named();
      named_.dir = dir_;
      named_.dev = st.st_dev;
      named_.ino = st.st_ino;
      named_.fd = fd_;
      std::memcpy(named_.name, temp_.c_str(), std::min(temp_.size(), sizeof named_.name - 1));
      List();
      write_to_ = VString((OwnLinkWorks(fd_) ? OwnLink(fd_) : dir_path_ + temp_).c_str());
      return 0;
    }
  }
  temp_.clear();
  if (!exists) return made;
  return MakeTempAway(made);
}

// The new text of a file that may be written, in a folder that takes no new
// file (beside: why none could be made there) or with no name to be put at
// (0): it waits in the temporary folder, on disk rather than in memory, and
// is then written over the file. The temporary file has no name there, so
// that no other user can take it and nothing is left of it whatever ends
// the run.
int VogOutFile::MakeTempAway(int beside) {
  const std::string folder = TempFolder();
  away_dir_ = OpenFolder(folder);
  fd_ = away_dir_ < 0 ? -1 : ::openat(away_dir_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && away_dir_ >= 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system that makes no nameless file: the name goes at once.
    SignalsHeldOff held;
    std::string made;
    fd_ = MakeNamed(away_dir_, base_.empty() ? BaseOf(name_.CStr()) : base_, &made);
    if (fd_ >= 0 && NameIsFile(away_dir_, made.c_str(), fd_)) ::unlinkat(away_dir_, made.c_str(), 0);
  }
  if (fd_ < 0) {
    const int e = errno;
    const std::string where = "no temporary file for its new text can be made in the temporary folder '" +
                              Shown(folder) + "' (TMPDIR): " + std::strerror(e);
    why_ = beside != 0 ? std::string("its folder takes no new file (") + std::strerror(beside) + "), and " + where
                       : "it is written in place, and " + where;
    return e;
  }
  away_ = true;
  named_ = Named();
  List();
  write_to_ = OwnLinkWorks(fd_) ? VString(OwnLink(fd_).c_str()) : VString();
  return 0;
}

std::string VogOutFile::Why(int err) const { return why_.empty() ? std::strerror(err) : why_; }

void VogOutFile::Unlist() {
  if (direct_) g_direct.fetch_sub(1);
  direct_ = false;
  if (!listed_) return;
  if (slot_ >= 0) g_named[slot_].store(nullptr);
  slot_ = -1;
  listed_ = false;
  g_pending.fetch_sub(1);
}

bool VogOutFile::DropTemp(bool remove) {
  // Unlinked before it is unlisted: a stop in between finds no file. A name
  // another user took is his; the file is emptied, wherever it went. A name
  // that cannot be removed is said with what its target holds.
  bool emptied = false;
  if (remove && fd_ >= 0 && !as_is_) {
    int kept = 0;
    if (!temp_.empty() && NameIsFile(dir_, temp_.c_str(), fd_) && ::unlinkat(dir_, temp_.c_str(), 0) != 0)
      kept = errno;
    emptied = ::ftruncate(fd_, 0) == 0;
    if (kept != 0) Stays(temp_, emptied ? Stray::Holds::kEmpty : Stray::Holds::kWritten, kept);
  }
  Unlist();
  CloseAll();
  temp_.clear();
  away_ = as_is_ = false;
  write_to_ = VString();
  return emptied;
}

void VogOutFile::Stays(const std::string& name, Stray::Holds holds, int err) {
  strays_.push_back(Stray{dir_path_ + name, holds, err});
}

std::string VogOutFile::StrayText(const Stray& s) {
  const std::string why = std::string(" (") + std::strerror(s.err) + ")";
  switch (s.holds) {
    case Stray::Holds::kOldText:
      return "its old text is left in '" + s.path + "', a second name of it that could not be removed" + why;
    case Stray::Holds::kNewText:
      return "its new text is left in '" + s.path + "', which could not be removed" + why;
    case Stray::Holds::kEmpty:
      return "its temporary file '" + s.path + "' could not be removed" + why + " and is left empty";
    case Stray::Holds::kWritten:
      break;
  }
  return "its temporary file '" + s.path + "' could not be removed" + why +
         " and is left with the text written into it";
}

// The temporary file beside the target made anew with `mode` (a file
// system that takes no change of mode gives a file its mode only when it
// makes it), its text copied, owner and group kept; the first one goes.
// The stop signals are held off, so that a stop finds one of them listed.
// 0, or an error number (the first file stays the run's then; *owner_refused
// tells that the copy could not be given the owner and group).
int VogOutFile::RemakeWithMode(mode_t mode, bool* owner_refused) {
  *owner_refused = false;
  if (temp_.empty() || away_ || as_is_ || fd_ < 0) return EINVAL;
  struct stat was, st;
  if (::fstat(fd_, &was) != 0) return errno;
  std::string made;
  const int fd = MakeNamed(dir_, base_, &made, mode);
  if (fd < 0) return errno;
  int e = 0;
  if (::fstat(fd, &st) != 0) {
    e = errno;
  } else if ((st.st_uid != was.st_uid || st.st_gid != was.st_gid) && ::fchown(fd, was.st_uid, was.st_gid) != 0) {
    e = errno;
    *owner_refused = true;
  } else {
    e = CopyRange(fd_, fd, 0, was.st_size);
    if (e == 0 && ::fdatasync(fd) != 0) e = errno;
  }
  // The file that stays the run's loses its name and text.
  auto drop = [this](int file, const std::string& name) {
    int kept = 0;
    if (NameIsFile(dir_, name.c_str(), file) && ::unlinkat(dir_, name.c_str(), 0) != 0) kept = errno;
    const bool emptied = ::ftruncate(file, 0) == 0;
    if (kept != 0) Stays(name, emptied ? Stray::Holds::kEmpty : Stray::Holds::kWritten, kept);
    ::close(file);
  };
  if (e != 0) {
    drop(fd, made);
    return e;
  }
  const int first = fd_;
  const std::string first_name = temp_;
  fd_ = fd;
  temp_ = made;
  named_.dev = st.st_dev;
  named_.ino = st.st_ino;
  named_.fd = fd_;
  std::memset(named_.name, 0, sizeof named_.name);
  std::memcpy(named_.name, temp_.c_str(), std::min(temp_.size(), sizeof named_.name - 1));
  write_to_ = VString((OwnLinkWorks(fd_) ? OwnLink(fd_) : dir_path_ + temp_).c_str());
  drop(first, first_name);
  return 0;
}

void VogOutFile::Discard() { DropTemp(true); }

void VogSetOutFileLockPatience(int ms) { g_patience_ms.store(ms); }

// The steps of putting files in place, which see into the files.
struct VogOutFilePlacer {
// Chooses the way of p by its target as it is now; 0 or an error number
// (*why where it says more).
static int Choose(Placing& p, std::string* why) {
  VogOutFile& f = *p.file;
  const int from = f.Fd();
  const int to = f.to_;
  if (f.away_) {
    struct stat st;
    if (::fstat(to, &st) != 0) return errno;
    // Written in place: the file Begin opened, which must still be there.
    if (st.st_nlink == 0 && f.to_named_) {
      *why = "it was removed while the run wrote it";
      return ENOENT;
    }
    p.way = Way::kInPlace;
    return 0;
  }
  if (to < 0) {
    p.way = Way::kNew;
    p.mode = NewFileMode();
    return 0;
  }
  struct stat now, was;
  if (::fstat(to, &was) != 0) return errno;
  if (::fstatat(f.dir_, f.base_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return errno;
    // Gone meanwhile: made anew.
    p.way = Way::kNew;
    p.mode = NewFileMode();
    return 0;
  }
  if (!SameFile(now, was)) {
    // Another file took the name meanwhile (a second run's): renamed over
    // when that loses nothing, decided when the rename comes.
    p.way = Way::kNew;
    p.mode = NewFileMode();
    return 0;
  }
  p.way = RenameLosesNothing(from, was, &p.mode) ? Way::kRename : Way::kInPlace;
  return 0;
}

// Puts p's temporary file at its target's name, which was free, by a rename
// that never replaces a file another writer put there meanwhile (EEXIST).
// (A link of its descriptor would give the new file a second name for a
// moment, which a second run writing the same name at once would take for
// a file with other links.) 0 or an error number.
static int PlaceNew(Placing& p) {
  VogOutFile& f = *p.file;
  if (!NameIsFile(f.dir_, f.temp_.c_str(), f.Fd())) return ESTALE;
  int r = ::renameat2(f.dir_, f.temp_.c_str(), f.dir_, f.base_.c_str(), RENAME_NOREPLACE);
  if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
    struct stat st;
    if (::fstatat(f.dir_, f.base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      errno = EEXIST;
    } else {
      r = ::renameat(f.dir_, f.temp_.c_str(), f.dir_, f.base_.c_str());
    }
  }
  return r == 0 ? 0 : errno;
}

// Gives p's new file the mode it is to have. A file system that takes no
// mode change (a FUSE or SMB mount that answers EPERM, ENOSYS or
// EOPNOTSUPP, or answers it as made and keeps the mode, as bindfs
// --chmod-ignore does: the mode the file has is what counts) gives a file
// its mode only when it makes it, as it gives a copy cp makes: the text
// goes into a file made with the mode (one that cannot be made, a full
// disk say, fails the file as any write does; *owner_refused tells a copy
// that could not be given the owner and group). Where the file system
// gives that file another mode still, the file keeps it: the run goes on,
// and says so once the file is in place. Without may_copy a copy is not
// made (EAGAIN). 0 or an error number.
static int TakeMode(Placing& p, bool may_copy, bool* owner_refused) {
  VogOutFile& f = *p.file;
  *owner_refused = false;
  p.mode_refused = false;
  struct stat st;
  int e = 0;
  if (::fchmod(f.Fd(), p.mode) == 0) {
    if (::fstat(f.Fd(), &st) != 0) return errno;
    if ((st.st_mode & 07777) == p.mode) return 0;
  } else {
    e = errno;
    if ((e != EPERM && e != ENOSYS && e != EOPNOTSUPP) || ::fstat(f.Fd(), &st) != 0) return e;
  }
  if ((st.st_mode & 07777) != p.mode) {
    if (!may_copy) return EAGAIN;
    if (const int r = f.RemakeWithMode(p.mode, owner_refused); r != 0) return r;
    if (::fstat(f.Fd(), &st) != 0) return errno;
  }
  p.mode_refused = true;
  p.mode_error = e;
  p.mode_given = st.st_mode & 07777;
  return 0;
}

// Makes p's temporary file ready to be renamed into place: still the run's
// file, with its mode. Every file of a group is made ready before the first
// is renamed, so that a copy the mode takes (a file system that takes no
// mode change) is made while every target is as it was: only the renames
// stand between old and new. Its mode only now, when the run holds what
// it waited for: until then the text is its owner's alone. 0 or an error
// number (*why where it says more; *owner_refused as TakeMode says).
static int Ready(Placing& p, std::string* why, bool* owner_refused) {
  VogOutFile& f = *p.file;
  *owner_refused = false;
  if (!NameIsFile(f.dir_, f.temp_.c_str(), f.Fd())) {
    *why = "its temporary file '" + f.dir_path_ + f.temp_ +
           "' was moved or replaced by another file while the run wrote it; nothing was put in place";
    return ESTALE;
  }
  return TakeMode(p, true, owner_refused);
}

// A second name for the file at p's target (which must be the file st), its
// way back should a later file of the group fail: a link where the file
// system makes one; else the old file swaps names with the temporary file
// in one step (which then puts the new file in place: *placed); else it is
// moved aside by a rename, and the name holds no file until the new one
// takes it. 0, or an error number where the file can be kept no way
// (nothing is changed then).
static int KeepOld(Placing& p, const struct stat& st, bool* placed, std::string* why) {
  VogOutFile& f = *p.file;
  const int dir = f.dir_;
  *placed = false;
  p.old_dev = st.st_dev;
  p.old_ino = st.st_ino;
  p.backup = LinkBackup(dir, f.base_, st);
  if (!p.backup.empty()) return 0;
  const int no_link = errno;
  if (!NameIsFile(dir, f.temp_.c_str(), f.Fd())) return ESTALE;
  if (::renameat2(dir, f.temp_.c_str(), dir, f.base_.c_str(), RENAME_EXCHANGE) == 0) {
    p.backup = f.temp_;
    *placed = true;
    return 0;
  }
  for (int tries = 0; tries < 20; ++tries) {
    const std::string aside = TempName(f.base_);
    int r = ::renameat2(dir, f.base_.c_str(), dir, aside.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      struct stat there;
      if (::fstatat(dir, aside.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) continue;
      r = ::renameat(dir, f.base_.c_str(), dir, aside.c_str());
    }
    if (r == 0) {
      p.backup = aside;
      p.moved_aside = true;
      return 0;
    }
    if (errno != EEXIST) break;
  }
  const int e = errno;
  *why = std::string("the file it replaces can keep no second name there, its way back should a later file of "
                     "its group fail (a link: ") +
         std::strerror(no_link) + "; a rename: " + std::strerror(e) + "); nothing was put in place";
  return e;
}

// Renames p's temporary file, made ready, to its target (keep_old: the
// replaced file keeps a second name, its way back should its group fail;
// first: no file of the group was renamed before it); 0 or an error
// number (*why where it says more). Once the name is the run's file the
// run does not look at it again: what another writer puts there later is
// his.
static int RenameIntoPlace(Placing& p, bool keep_old, bool first, std::string* why) {
  VogOutFile& f = *p.file;
  const int dir = f.dir_;
  const std::string shown_temp = f.dir_path_ + f.temp_;
  const std::string moved = "its temporary file '" + shown_temp +
                            "' was moved or replaced by another file while the run wrote it; nothing was put in place";
  // Only the run's own file goes in: its name may have been taken.
  if (!NameIsFile(dir, f.temp_.c_str(), f.Fd())) {
    *why = moved;
    return ESTALE;
  }
  if (p.way == Way::kNew) {
    const int e = PlaceNew(p);
    if (e != EEXIST) {
      if (e == 0) p.renamed = true;
      if (e == ESTALE) *why = moved;
      return e;
    }
    // Another writer put a file at the name meanwhile: replaced only as a
    // file found there at the start would be (a regular file the user may
    // write, which loses nothing by it), never a link.
    struct stat st;
    if (::fstatat(dir, f.base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        StickyRefuses(st, dir) || !RenameLosesNothing(f.Fd(), st, &p.mode) ||
        ::faccessat(dir, f.base_.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
      *why = "another file took its name while the run wrote it; nothing was put in place";
      return EEXIST;
    }
    // Its mode is that file's. A copy for it is made only where no file
    // of the group is new yet.
    bool owner_refused = false;
    if (const int e = TakeMode(p, first, &owner_refused); e != 0) {
      if (e == EAGAIN) {
        *why = "another file took its name while the run wrote it; nothing was put in place";
        return EEXIST;
      }
      return e;
    }
    p.way = Way::kRename;
  }
  if (keep_old) {
    struct stat st;
    if (::fstatat(dir, f.base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      bool placed = false;
      const int e = KeepOld(p, st, &placed, why);
      if (e == ESTALE) *why = moved;
      if (e != 0) return e;
      if (placed) {
        p.renamed = true;
        return 0;
      }
    }
  }
  // The last look at the temporary file's name goes right before its
  // rename: the kernel renames names, not open files.
  int e = 0;
  if (!NameIsFile(dir, f.temp_.c_str(), f.Fd())) {
    *why = moved;
    e = ESTALE;
  } else if (::renameat(dir, f.temp_.c_str(), dir, f.base_.c_str()) != 0) {
    e = errno;
  }
  if (e != 0 && p.moved_aside) {
    // The old file back at its name, which holds no file.
    if (::renameat2(dir, p.backup.c_str(), dir, f.base_.c_str(), RENAME_NOREPLACE) == 0 ||
        ((errno == EINVAL || errno == ENOSYS) && ::renameat(dir, p.backup.c_str(), dir, f.base_.c_str()) == 0)) {
      p.backup.clear();
      p.moved_aside = false;
    }
  }
  if (e != 0) return e;
  p.renamed = true;
  return 0;
}

// A group that failed: the name of a file renamed into place gets back what
// it had (the old file, by its second name; no file), while it still holds
// the run's file. What another writer put there since stays his, and the
// old file then goes as his replaced it. False where the name keeps the
// run's file.
static bool GiveBack(Placing& p) {
  VogOutFile& f = *p.file;
  const int dir = f.dir_;
  if (p.way == Way::kNew) {
    if (!NameIsFile(dir, f.base_.c_str(), f.Fd())) return true;
    return ::unlinkat(dir, f.base_.c_str(), 0) == 0;
  }
  if (p.backup.empty()) return !NameIsFile(dir, f.base_.c_str(), f.Fd());
  // Swapped in one step, so that what comes off the name is known.
  if (::renameat2(dir, p.backup.c_str(), dir, f.base_.c_str(), RENAME_EXCHANGE) == 0) {
    if (NameIsFile(dir, p.backup.c_str(), f.Fd())) {
      if (::unlinkat(dir, p.backup.c_str(), 0) != 0) f.Stays(p.backup, VogOutFile::Stray::Holds::kNewText, errno);
      p.backup.clear();
      return true;
    }
    // Another writer's file: back at the name.
    ::renameat2(dir, p.backup.c_str(), dir, f.base_.c_str(), RENAME_EXCHANGE);
    return true;
  }
  if (!NameIsFile(dir, f.base_.c_str(), f.Fd())) return true;
  if (::renameat(dir, p.backup.c_str(), dir, f.base_.c_str()) != 0) return false;
  p.backup.clear();
  return true;
}

// Reserves at the end of a target overwritten in place (open and locked)
// the room its new text needs beyond its old length, the file's size and
// bytes as they were, so that a full disk shows before any file of the
// group changes; 0 or an error number. A file system that reserves no
// room (fallocate answers EOPNOTSUPP, ENOSYS, EINVAL) leaves it to Grow.
// A file-size limit the new text passes fails here too, as its write would.
static int Reserve(Placing& p) {
  struct stat st;
  if (::fstat(p.file->to_, &st) != 0) return errno;
  p.old_len = st.st_size;
  if (p.new_len <= p.old_len) return 0;
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(p.new_len) > limit.rlim_cur)
    return EFBIG;
  int r;
  do {
    r = ::fallocate(p.file->to_, FALLOC_FL_KEEP_SIZE, p.old_len, p.new_len - p.old_len);
  } while (r != 0 && errno == EINTR);
  if (r == 0) {
    p.reserved = true;
    return 0;
  }
  return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}

// Grows a target overwritten in place to its new length: the new text's
// part beyond its old length goes at its end; 0 or an error number.
static int Grow(Placing& p) {
  if (p.grown || p.new_len <= p.old_len) return 0;
  p.grown = true;
  return CopyRange(p.file->Fd(), p.file->to_, p.old_len, p.new_len - p.old_len);
}

// A target that is not to be renamed over after all (refused, the error):
// locked, to be overwritten in place; 0 or an error number. The stop
// signals are held off already.
static int LockInPlace(Placing& p, int refused, std::string* why) {
  VogOutFile& f = *p.file;
  struct stat st;
  if (f.to_ < 0 || ::fstat(f.to_, &st) != 0 || !S_ISREG(st.st_mode)) return refused;
  const int e = LockFile(f.to_, f.name_.CStr(), true, why);
  if (e != 0) return e;
  p.way = Way::kInPlace;
  return 0;
}

// A target the rename was refused over: locked and its room reserved, to
// be overwritten in place; 0 or an error number.
static int InPlaceInstead(Placing& p, int refused, std::string* why) {
  const int e = LockInPlace(p, refused, why);
  return e != 0 ? e : Reserve(p);
}

// Whether two pending files go to one file: the target Begin opened, or
// one name in one folder.
static bool OneFile(const VogOutFile& a, const VogOutFile& b) {
  struct stat x, y;
  if (a.to_ >= 0 && b.to_ >= 0 && ::fstat(a.to_, &x) == 0 && ::fstat(b.to_, &y) == 0 && SameFile(x, y)) return true;
  return a.dir_ >= 0 && b.dir_ >= 0 && !a.base_.empty() && a.base_ == b.base_ && ::fstat(a.dir_, &x) == 0 &&
         ::fstat(b.dir_, &y) == 0 && SameFile(x, y);
}

// A name in the temporary folder for the new text of a file that waits
// there, while it is written in place: should the run be killed then, the
// whole new text stays. Empty where the file system cannot name it, or
// another user could take the name.
static std::string NameTheCopy(const VogOutFile& f, int dir, const std::string& base) {
  // Only where no other user can take the name: one he moved away would
  // leave the text behind, out of the run's reach.
  if (!KeepsNames(dir)) return std::string();
  for (int tries = 0; dir >= 0 && tries < 20; ++tries) {
    const std::string name = TempName(base);
    if (::linkat(AT_FDCWD, OwnLink(f.Fd()).c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
    if (errno != EEXIST) break;
  }
  return std::string();
}

};

int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed) {
  std::vector<Placing> all;
  for (size_t i = 0; i < n; ++i) {
    // A file written straight into its target is whole there now.
    if (files[i] != nullptr && files[i]->as_is_) files[i]->Unlist();
    if (files[i] == nullptr || !files[i]->Pending()) continue;
    all.emplace_back();
    all.back().file = files[i];
    all.back().index = i;
  }
  int err = 0;
  Placing* at = nullptr;
  std::string why;
  auto fail = [&err, &at, &why](int e, Placing& p, std::string text = std::string()) {
    if (err != 0) return;
    err = e != 0 ? e : EIO;
    at = &p;
    why = std::move(text);
  };
  // Each new text, on disk.
  for (Placing& p : all) {
    struct stat st;
    if (::fstat(p.file->Fd(), &st) != 0 || ::fdatasync(p.file->Fd()) != 0) {
      fail(errno, p);
      break;
    }
    p.new_len = st.st_size;
  }
  // Every lock is taken before any target is looked at or changed. A
  // second run that puts the same group in place waits for the first to
  // end, and no byte of a file written in place changes while the run waits.
  // The stop signals are taken meanwhile.
  std::vector<int> folder_locks;
  if (err == 0 && all.size() > 1) {
    std::vector<std::pair<int, std::string>> dirs;
    for (const Placing& p : all)
      if (p.file->dir_ >= 0 && !p.file->away_) dirs.emplace_back(p.file->dir_, Shown(p.file->dir_path_));
    std::string text;
    const int e = LockFolders(dirs, &folder_locks, &text);
    if (e != 0) fail(e, all.front(), text);
  }
  for (Placing& p : all) {
    if (err != 0) break;
    std::string text;
    const int e = VogOutFilePlacer::Choose(p, &text);
    if (e != 0) fail(e, p, text);
  }
  // Two files of the group that are one: each would be written over the
  // other (and, written in place, wait for the other's lock).
  for (size_t i = 0; i < all.size() && err == 0; ++i)
    for (size_t k = 0; k < i && err == 0; ++k)
      if (VogOutFilePlacer::OneFile(*all[k].file, *all[i].file))
        fail(EINVAL, all[i],
             "it is one file with '" + std::string(all[k].file->name_.CStr()) +
                 "', which its group writes too; nothing was put in place");
  // A file overwritten in place waits for its writers, in one order in
  // every run, so that two runs that overwrite the same files never wait
  // for each other.
  std::vector<Placing*> in_place;
  if (err == 0) {
    std::vector<std::pair<std::pair<dev_t, ino_t>, Placing*>> order;
    for (Placing& p : all) {
      struct stat st;
      if (p.way != Way::kInPlace) continue;
      if (::fstat(p.file->to_, &st) != 0) {
        fail(errno, p);
        break;
      }
      order.push_back({{st.st_dev, st.st_ino}, &p});
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& o : order) {
      if (err != 0) break;
      std::string text;
      const int e = LockFile(o.second->file->to_, o.second->file->name_.CStr(), false, &text);
      if (e != 0) fail(e, *o.second, text);
      else in_place.push_back(o.second);
    }
  }
  {
    // From here on every target is old or new when the run ends, whatever
    // signal comes (SIGKILL and a crash of the machine aside).
    SignalsHeldOff held;
    // Every file to be renamed into place is made ready (its mode, and the
    // copy that may take) before any target changes.
    for (Placing& p : all) {
      if (err != 0) break;
      if (p.way == Way::kInPlace) continue;
      std::string text;
      bool owner_refused = false;
      int e = VogOutFilePlacer::Ready(p, &text, &owner_refused);
      // A copy the file system refuses the replaced file's owner and group
      // (it gave them to the first temporary file): written in place, as a
      // file whose owner cannot be given is.
      if (e != 0 && owner_refused && p.way == Way::kRename) {
        e = VogOutFilePlacer::LockInPlace(p, e, &text);
        if (e == 0) in_place.push_back(&p);
      }
      if (e != 0) fail(e, p, text);
    }
    // Every target overwritten in place gets the room its new text needs
    // reserved at its end; no file of the group changes yet.
    for (Placing* p : in_place) {
      if (err != 0) break;
      const int e = VogOutFilePlacer::Reserve(*p);
      if (e != 0) fail(e, *p);
    }
    // The files renamed into place, in order; each keeps the file it
    // replaces under a second name until the group is in place, its way back
    // should a later file fail: all but the last, and the last too where
    // files of the group are overwritten in place after it.
    std::vector<Placing*> renamed;
    for (Placing& p : all)
      if (p.way != Way::kInPlace) renamed.push_back(&p);
    for (size_t i = 0; i < renamed.size(); ++i) {
      if (err != 0) break;
      Placing& p = *renamed[i];
      std::string text;
      const bool keep_old = i + 1 < renamed.size() || !in_place.empty();
      int e = VogOutFilePlacer::RenameIntoPlace(p, keep_old, i == 0, &text);
      // A target that takes no rename (a mount point, as a file a container
      // mounts is, or one on another file system) is overwritten in place
      // like a file with other links.
      if (e == EBUSY || e == EXDEV) {
        e = VogOutFilePlacer::InPlaceInstead(p, e, &text);
        if (e == 0) {
          in_place.push_back(&p);
          continue;
        }
      }
      if (e != 0) fail(e, p, text);
    }
    // Where the file system reserved no room, every target overwritten in
    // place grows now, before any old text is overwritten, so that a full
    // disk stops the group while every old text is whole.
    for (Placing* p : in_place) {
      if (err != 0) break;
      if (p->reserved) continue;
      const int e = VogOutFilePlacer::Grow(*p);
      if (e != 0) fail(e, *p);
    }
    // Every name renamed into place gets back what it had.
    std::vector<bool> given_back(all.size(), false);
    auto give_back = [&renamed, &given_back, &all]() {
      for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) {
        Placing& p = **it;
        if (p.renamed && VogOutFilePlacer::GiveBack(p)) {
          p.renamed = false;
          given_back[static_cast<size_t>(&p - all.data())] = true;
        }
      }
    };
    // Nothing has been overwritten yet.
    if (err != 0) give_back();
    // Now the old texts are overwritten: the room is there.
    for (Placing* p : in_place) {
      if (err != 0) break;
      VogOutFile& f = *p->file;
      if (f.away_) p->copy = VogOutFilePlacer::NameTheCopy(f, f.away_dir_, BaseOf(f.name_.CStr()));
      // The file grows into the room reserved for it only now, its end first.
      int e = VogOutFilePlacer::Grow(*p);
      off_t written = 0;
      if (e == 0) e = CopyRange(f.Fd(), f.to_, 0, std::min(p->old_len, p->new_len), &written);
      // A failure before the first byte of the old text changed leaves it
      // whole: the target is as it was, once it has its old length back, and
      // the files renamed get their old text back. A failure after it keeps
      // them new beside it, their old text under their second names.
      if (e != 0 && written == 0) {
        fail(e, *p);
        give_back();
        break;
      }
      if (e == 0 && p->new_len < p->old_len && ::ftruncate(f.to_, p->new_len) != 0) {
        // Its whole new text, the end of its old text after it.
        e = errno;
        p->uncut = e;
      }
      // The temporary file goes only when the target's new text is on disk.
      if (e == 0 && ::fsync(f.to_) != 0) {
        e = errno;
        p->unconfirmed = e;
      }
      if (e != 0) {
        // Part overwritten: the whole new text stays in the temporary file.
        if (!f.away_ && !f.temp_.empty()) f.kept_ = VString((f.dir_path_ + f.temp_).c_str());
        if (f.away_ && !p->copy.empty()) f.kept_ = VString((TempFolder() + p->copy).c_str());
        p->copy.clear();
        p->mixed = true;
        fail(e, *p);
        break;
      }
      p->overwritten = true;
    }
    for (int fd : folder_locks) ::flock(fd, LOCK_UN);
    const bool stopped = err == EINTR && StopWaits();
    for (Placing& p : all) {
      VogOutFile& f = *p.file;
      if (err != 0 && p.grown && !p.overwritten && !p.mixed && ::ftruncate(f.to_, p.old_len) != 0) {
        // Not begun: the target gets its old length back; where it cannot,
        // what it holds after its old text is said.
        p.uncut = errno;
        struct stat st;
        f.head_ = p.old_len;
        f.tail_ = ::fstat(f.to_, &st) == 0 ? st.st_size - p.old_len : p.new_len - p.old_len;
      } else if (err != 0 && p.reserved && !p.grown) {
        // Not begun either, its size as it was: the room reserved beyond
        // its end is given back (a cut to the length it has).
        struct stat st;
        if (::fstat(f.to_, &st) == 0 && st.st_size == p.old_len) {
          const int ignored = ::ftruncate(f.to_, p.old_len);
          (void)ignored;
        }
      }
      if (p.mixed && p.uncut != 0) {
        struct stat st;
        f.head_ = p.new_len;
        f.tail_ = ::fstat(f.to_, &st) == 0 ? st.st_size - p.new_len : p.old_len - p.new_len;
      }
      // A file that could not be given back keeps the old one under its
      // second name, as one moved aside that could not come back does.
      const bool keep_old = err != 0 && (p.renamed || p.moved_aside) && !p.backup.empty();
      if (!p.backup.empty() && !keep_old && NameIsThat(f.dir_, p.backup, p.old_dev, p.old_ino) &&
          ::unlinkat(f.dir_, p.backup.c_str(), 0) != 0)
        f.Stays(p.backup, VogOutFile::Stray::Holds::kOldText, errno);
      f.had_ = p.way != Way::kNew;
      f.left_ = p.unconfirmed != 0                  ? VogOutFile::Left::kUnconfirmed
                : p.mixed && p.uncut != 0           ? VogOutFile::Left::kNewWithOldTail
                : p.mixed                           ? VogOutFile::Left::kMixed
                : p.renamed || p.overwritten        ? VogOutFile::Left::kNew
                : p.moved_aside && keep_old         ? VogOutFile::Left::kAside
                : p.uncut != 0 && f.tail_ > 0       ? VogOutFile::Left::kOldWithTail
                                                    : VogOutFile::Left::kOld;
      f.left_err_ = p.unconfirmed != 0 ? p.unconfirmed : p.uncut;
      if (keep_old) f.old_kept_ = VString((f.dir_path_ + p.backup).c_str());
      if (p.renamed && p.mode_refused && p.mode_given != p.mode) {
        char modes[64];
        std::snprintf(modes, sizeof modes, "(%04o), not %04o", static_cast<unsigned>(p.mode_given),
                      static_cast<unsigned>(p.mode));
        Say("Note: '" + std::string(f.name_.CStr()) + "' has the mode its file system gives it " + modes +
            ": the file system takes no change of mode (" +
            (p.mode_error != 0 ? std::strerror(p.mode_error) : "it answers one as made and keeps the mode") + ").");
      }
      int copy_kept = 0;
      if (!p.copy.empty() && NameIsFile(f.away_dir_, p.copy.c_str(), f.Fd()) &&
          ::unlinkat(f.away_dir_, p.copy.c_str(), 0) != 0)
        copy_kept = errno;
      if (p.renamed || p.overwritten) NotePlaced(f.name_.CStr());
      if (&p == at) f.why_ = why;
      // A stop that ended a wait finds the files not put in place still
      // listed, and says so as every stop does.
      if (stopped && !p.renamed && !p.overwritten) continue;
      // A file given back was in place a moment: wherever another writer
      // took it since, it is his.
      const bool mine = !given_back[static_cast<size_t>(&p - all.data())];
      const bool emptied = f.DropTemp(mine && !p.renamed && f.kept_.IsEmpty());
      if (copy_kept != 0) {
        const std::string path = TempFolder() + p.copy;
        f.strays_.push_back(VogOutFile::Stray{path, emptied ? VogOutFile::Stray::Holds::kEmpty
                                                            : VogOutFile::Stray::Holds::kWritten, copy_kept});
      }
      // A file in place whose run leaves a name of its own behind says so.
      if (err == 0 && !f.strays_.empty()) {
        std::string line = "Note: '" + std::string(f.name_.CStr()) + "' holds its new text";
        for (const VogOutFile::Stray& s : f.strays_) line += ", and " + VogOutFile::StrayText(s);
        Say(line + ".");
      }
    }
  }
  if (failed != nullptr && at != nullptr) *failed = at->index;
  return err;
}

std::string VogOutFilesLeft(VogOutFile* const* files, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    const VogOutFile* f = files[i];
    if (f == nullptr || f->name_.IsEmpty()) continue;
    const std::string name = std::string("'") + f->name_.CStr() + "'";
    std::string one;
    switch (f->Holds()) {
      case VogOutFile::Left::kOld:
        one = f->had_ ? name + " is as it was before" : "no file " + name + " was made";
        break;
      case VogOutFile::Left::kNew:
        one = name + " holds its new text";
        if (!f->OldKept().IsEmpty()) one += std::string(", its old text is kept in '") + f->OldKept().CStr() + "'";
        else if (f->had_) one += ", its old text is gone";
        break;
      case VogOutFile::Left::kMixed:
        one = name + " holds part of its new text over its old text";
        one += f->KeptCopy().IsEmpty() ? std::string(", and no copy of the whole new text could be kept")
                                       : std::string(", and the whole new text is kept in '") +
                                             f->KeptCopy().CStr() + "'";
        break;
      case VogOutFile::Left::kAside:
        one = "no file is at " + name + ": its old text is kept in '" + std::string(f->OldKept().CStr()) + "'";
        break;
      case VogOutFile::Left::kOldWithTail:
        one = name + " holds its old text in its first " + std::to_string(f->head_) + " bytes and, after them, " +
              std::to_string(f->tail_) + " bytes of its new text that could not be cut off (" +
              std::strerror(f->left_err_) + ")";
        break;
      case VogOutFile::Left::kNewWithOldTail:
        one = name + " holds its whole new text in its first " + std::to_string(f->head_) +
              " bytes and, after them, the last " + std::to_string(f->tail_) +
              " bytes of its old text, which could not be cut off (" + std::strerror(f->left_err_) + ")";
        one += f->KeptCopy().IsEmpty() ? std::string(", and no copy of the whole new text could be kept")
                                       : std::string(", and the whole new text is kept in '") +
                                             f->KeptCopy().CStr() + "'";
        break;
      case VogOutFile::Left::kUnconfirmed:
        one = name + " holds its whole new text, written over its old text, but the device did not confirm that it "
                     "is on disk (" + std::strerror(f->left_err_) + ")";
        one += f->KeptCopy().IsEmpty() ? std::string(", and no copy of the whole new text could be kept")
                                       : std::string(", and the whole new text is kept in '") +
                                             f->KeptCopy().CStr() + "'";
        break;
    }
    for (const VogOutFile::Stray& s : f->strays_) one += ", and " + VogOutFile::StrayText(s);
    text += (text.empty() ? "" : "; ") + one;
  }
  return text;
}

bool VogOutFilesAsBefore(VogOutFile* const* files, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const VogOutFile* f = files[i];
    if (f != nullptr && !f->name_.IsEmpty() && (f->Holds() != VogOutFile::Left::kOld || !f->strays_.empty()))
      return false;
  }
  return true;
}

void VogDropPendingOutFiles(bool at_line_start) {
  if (g_owner.load() != ::getpid() && g_placed_by.load() != ::getpid()) return;
  const bool mine = g_owner.load() == ::getpid();
  bool any = mine && g_pending.exchange(0) > 0;
  const bool direct = mine && g_direct.exchange(0) > 0;
  for (int i = 0; mine && i < kSlots; ++i) {
    const VogOutFile::Named* f = g_named[i].exchange(nullptr);
    if (f == nullptr) continue;
    // Only while the name is still the run's file; emptied wherever it went.
    struct stat a, b;
    if (::fstatat(f->dir, f->name, &a, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(f->fd, &b) == 0 && SameFile(a, b))
      ::unlinkat(f->dir, f->name, 0);
    const int ignored = ::ftruncate(f->fd, 0);
    (void)ignored;
    any = true;
  }
  const int placed_at = g_placed_by.load() == ::getpid() ? g_placed_at.load() : -1;
  if (!any && !direct && placed_at < 0) return;
  char line[kPlacedText + 256];
  size_t len = 0;
  auto add = [&line, &len](const char* s) {
    while (*s != 0 && len < sizeof line) line[len++] = *s++;
  };
  if (!at_line_start) add("\n");
  add("The run was stopped: ");
  if (placed_at >= 0) {
    add(g_placed[placed_at]);
    add(" put in place before; no other output file was replaced");
  } else if (any || !direct) {
    add("no output file was replaced");
  }
  if (direct) {
    if (any || placed_at >= 0) add("; ");
    add("what went into an output that is no regular file (a pipe) may be cut short");
  }
  add(".\n");
  VogWriteFd(1, line, len);
}

bool VogKeepStdoutFor(const VString& path) {
  const VString norm = VogOutFileName(path);
  if (norm.IsEmpty() || g_stdout_copy >= 0 || VogOutFileDiscards(norm)) return false;
  struct stat out, named;
  const int fd = ::open(norm.CStr(), O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  const bool same = ::fstat(fd, &named) == 0 && ::fstat(1, &out) == 0 && SameFile(named, out) && !S_ISREG(out.st_mode);
  ::close(fd);
  if (!same) return false;
  std::cout.flush();
  std::fflush(stdout);
  const int copy = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return false;
  if (::dup2(2, 1) < 0) {
    ::close(copy);
    return false;
  }
  g_stdout_copy = copy;
  g_stdout_name = norm.CStr();
  return true;
}
