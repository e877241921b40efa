// Output files put in place only when complete: a write that fails keeps
// what was there, a file the user may not write is never replaced, and a
// replaced file keeps its inode, mode, owner and links.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lbase/debug.h"
#include "lbase/out_file.h"
#include "tests/converter/tabulex_test_util.h"

namespace {

// A rename refused as the kernel refuses one onto a mount point (EBUSY) or
// onto another file system (EXDEV): onto a file of this name, with this
// error. Empty: every rename is made.
std::string g_refused;
int g_refused_errno = 0;
// What another writer does in the moment after a rename onto a file of
// this name (once).
std::string g_after_rename;
std::function<void()> g_after_rename_do;
// What another user does in the moment after an open of this path finds
// nothing (once).
std::string g_after_missing;
std::function<void()> g_after_missing_do;
// What another user does in the moment after a link is made whose name
// begins so (once): the folder and the name made.
std::string g_after_link;
std::function<void(int, const char*)> g_after_link_do;
// The level of fs.protected_regular and fs.protected_fifos the run reads
// ("0", "1", "2"), given by a test as data; empty: the machine's own. The
// machine's settings are never changed: other tests run at the same time.
std::string g_protected_level;
// fchmod refused with this error, as a file system that takes no mode
// change answers (0: every fchmod is made).
int g_fchmod_refused = 0;
// fchmod answered as made and not made, as bindfs --chmod-ignore answers.
bool g_fchmod_ignored = false;
// The calls of fchown, counted from 1 once a test sets it, refused (EPERM),
// as a file system that takes the change for one file and not another.
std::set<int> g_fchown_refused_calls;
int g_fchown_calls = 0;
// What happens in the moment after a file is made whose name begins so
// (once).
std::string g_after_create;
std::function<void()> g_after_create_do;
// The mode a file system gives every file it makes, whatever the open
// asks (0: the mode asked, as most give).
mode_t g_made_mode = 0;
// Files made by openat refused with this error, as a full disk answers (0:
// made).
int g_create_refused = 0;
// linkat refused with this error, as a file system without hard links (or
// a full disk) answers (0: made).
int g_link_refused = 0;
// renameat2's RENAME_EXCHANGE refused with this error (0: made).
int g_exchange_refused = 0;
// Renames of a file of one of these names (from), or onto one of these
// names (to), refused with g_refused_errno, besides g_refused.
std::set<std::string> g_refused_from, g_refused_to;
// Removals of names that begin so refused with EIO, as a failing device
// answers.
std::set<std::string> g_unlink_refused;
// Files (by inode) whose first write at their start, whose cut to another
// length than 0, or whose fsync a failing device refuses (EIO; the write
// with g_start_write_errno, as a full disk refuses it where the file system
// writes every changed block elsewhere).
std::set<ino_t> g_start_write_refused, g_cut_refused, g_fsync_refused;
int g_start_write_errno = EIO;
// Files (by inode) whose write at their end (past their start) is refused
// with g_end_write_errno, as a full disk refuses the room a file grows by.
std::set<ino_t> g_end_write_refused;
int g_end_write_errno = ENOSPC;
// fallocate answered with this error (0: the file system's own answer):
// EOPNOTSUPP as a file system that reserves no room, ENOSPC as a full disk.
int g_fallocate_refused = 0;
// The run killed (SIGKILL) at its first rename, or at the first write at
// the start of one of these files (by inode): the moments a group starts
// to change.
bool g_kill_at_rename = false;
std::set<ino_t> g_kill_at_start_write;

// Whether the file open at fd is one of these.
bool OneOf(const std::set<ino_t>& files, int fd) {
  struct stat st;
  return !files.empty() && ::fstat(fd, &st) == 0 && files.count(st.st_ino) != 0;
}

// The name's last step.
const char* LastStep(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

extern "C" int unlinkat(int dir, const char* name, int flags) noexcept {
  for (const std::string& p : g_unlink_refused) {
    if (std::strncmp(LastStep(name), p.c_str(), p.size()) == 0) {
      errno = EIO;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_unlinkat, dir, name, flags));
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  if (at == 0 && OneOf(g_kill_at_start_write, fd)) ::raise(SIGKILL);
  if (at == 0 && OneOf(g_start_write_refused, fd)) {
    errno = g_start_write_errno;
    return -1;
  }
  if (at != 0 && OneOf(g_end_write_refused, fd)) {
    errno = g_end_write_errno;
    return -1;
  }
  return ::syscall(SYS_pwrite64, fd, buf, n, at);
}
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) { return pwrite(fd, buf, n, at); }

extern "C" int ftruncate(int fd, off_t len) noexcept {
  if (len != 0 && OneOf(g_cut_refused, fd)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_ftruncate, fd, len));
}
extern "C" int ftruncate64(int fd, off_t len) noexcept { return ftruncate(fd, len); }

extern "C" int fsync(int fd) {
  if (OneOf(g_fsync_refused, fd)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fallocate(int fd, int mode, off_t at, off_t len) {
  if (g_fallocate_refused != 0) {
    errno = g_fallocate_refused;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fallocate, fd, mode, at, len));
}
extern "C" int fallocate64(int fd, int mode, off_t at, off_t len) { return fallocate(fd, mode, at, len); }

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  if (g_fchmod_refused != 0) {
    errno = g_fchmod_refused;
    return -1;
  }
  if (g_fchmod_ignored) return 0;
  return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

extern "C" int fchown(int fd, uid_t uid, gid_t gid) noexcept {
  if (g_fchown_refused_calls.count(++g_fchown_calls) != 0) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fchown, fd, uid, gid));
}

extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned int flags) noexcept {
  if (g_kill_at_rename) ::raise(SIGKILL);
  if ((flags & RENAME_EXCHANGE) != 0 && g_exchange_refused != 0) {
    errno = g_exchange_refused;
    return -1;
  }
  if (g_refused_from.count(LastStep(from)) != 0 || g_refused_to.count(LastStep(to)) != 0) {
    errno = g_refused_errno;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_renameat2, from_dir, from, to_dir, to, flags));
}

// The linkat of this test program, as its renameat below.
extern "C" int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) noexcept {
  if (g_link_refused != 0) {
    errno = g_link_refused;
    return -1;
  }
  const int r = static_cast<int>(::syscall(SYS_linkat, from_dir, from, to_dir, to, flags));
  if (r == 0 && !g_after_link.empty() && std::strncmp(to, g_after_link.c_str(), g_after_link.size()) == 0) {
    g_after_link.clear();
    g_after_link_do(to_dir, to);
  }
  return r;
}

// The openat of this test program, as its renameat below.
extern "C" int openat(int dir, const char* path, int flags, ...) {
  int mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, int);
    va_end(ap);
    if (g_made_mode != 0) mode = static_cast<int>(g_made_mode);
    if (g_create_refused != 0 && (flags & O_CREAT) != 0) {
      errno = g_create_refused;
      return -1;
    }
  }
  const int r = static_cast<int>(::syscall(SYS_openat, dir, path, flags, mode));
  if (r >= 0 && (flags & O_CREAT) != 0 && !g_after_create.empty() &&
      std::strncmp(LastStep(path), g_after_create.c_str(), g_after_create.size()) == 0) {
    g_after_create.clear();
    g_after_create_do();
  }
  return r;
}

// The open of this test program, as its renameat below.
extern "C" int open(const char* path, int flags, ...) {
  int mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, int);
    va_end(ap);
  }
  if (!g_protected_level.empty() && (std::strcmp(path, "/proc/sys/fs/protected_regular") == 0 ||
                                     std::strcmp(path, "/proc/sys/fs/protected_fifos") == 0)) {
    const int fd = static_cast<int>(::syscall(SYS_memfd_create, "level", MFD_CLOEXEC));
    const std::string text = g_protected_level + "\n";
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::lseek(fd, 0, SEEK_SET) != 0)
      std::abort();
    return fd;
  }
  const int r = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
  if (r < 0 && errno == ENOENT && !g_after_missing.empty() && g_after_missing == path) {
    g_after_missing.clear();
    g_after_missing_do();
    errno = ENOENT;
  }
  return r;
}

// The renameat of this test program: it takes the C library's place for
// every caller in the program, the output files among them.
extern "C" int renameat(int from_dir, const char* from, int to_dir, const char* to) noexcept {
  if (g_kill_at_rename) ::raise(SIGKILL);
  const char* slash = std::strrchr(to, '/');
  if ((!g_refused.empty() && g_refused == (slash != nullptr ? slash + 1 : to)) ||
      g_refused_from.count(LastStep(from)) != 0 || g_refused_to.count(LastStep(to)) != 0) {
    errno = g_refused_errno;
    return -1;
  }
  const int r = static_cast<int>(::syscall(SYS_renameat2, from_dir, from, to_dir, to, 0));
  if (r == 0 && !g_after_rename.empty() && g_after_rename == (slash != nullptr ? slash + 1 : to)) {
    g_after_rename.clear();
    g_after_rename_do();
  }
  return r;
}

namespace {

std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  f.close();
  return static_cast<bool>(f);
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return out;
  while (dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") out.insert(n);
  }
  ::closedir(d);
  return out;
}

struct stat Stat(const std::string& path) {
  struct stat st = {};
  ::stat(path.c_str(), &st);
  return st;
}

// Runs body in a child process, whose exit status comes back (-1 when a
// signal ended it, with the signal in *sig).
int InChild(const std::function<int()>& body, int* sig = nullptr) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (sig != nullptr) *sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where the temporary file of f lies, as the system names the file f writes
// through.
std::string TempPath(const VogOutFile& f) {
  char real[PATH_MAX] = {};
  const ssize_t n = ::readlink(f.WriteTo().CStr(), real, sizeof real - 1);
  return n > 0 ? std::string(real, static_cast<size_t>(n)) : std::string(f.WriteTo().CStr());
}

// Becomes the unprivileged user 'nobody' (in a child process).
bool BecomeNobody() { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }

using tabulex_test::NobodyReaches;
using tabulex_test::UmaskFor;

// A run in a child process (as 'nobody' when `asNobody`) that begins `target`,
// writes `text` and waits, before it puts the file in place, until the test
// lets it go; its exit code is 0 when `placed` takes what VogPutInPlace
// gave. The test meanwhile does what another user could.
class PausedWriter {
 public:
  PausedWriter(const std::string& target, const std::string& text, bool asNobody,
               const std::function<bool(VogOutFile&, int)>& placed) {
    if (::pipe(ready_) != 0 || ::pipe(go_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (asNobody && !BecomeNobody()) ::_exit(2);
      VogOutFile f;
      if (f.Begin(VString(target.c_str())) != 0 || !Write(f.WriteTo().CStr(), text)) ::_exit(3);
      char c = 0;
      if (::write(ready_[1], "w", 1) != 1 || ::read(go_[0], &c, 1) != 1) ::_exit(4);
      const int e = VogPutInPlace(f);
      ::_exit(placed(f, e) ? 0 : 5);
    }
    ::close(ready_[1]);
    ::close(go_[0]);
  }
  ~PausedWriter() {
    ::close(ready_[0]);
    ::close(go_[1]);
  }
  // True once the run waits with its text written.
  bool Paused() {
    char c = 0;
    return pid_ > 0 && ::read(ready_[0], &c, 1) == 1;
  }
  bool Go() { return ::write(go_[1], "g", 1) == 1; }
  void Kill() { ::kill(pid_, SIGKILL); }
  // The run's wait status; -1 when it could not be waited for.
  int Status() {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ ? status : -1;
  }

 private:
  int ready_[2] = {-1, -1}, go_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Writes text through a VogOutFile and puts it in place: 0 or an error.
int Replace(const std::string& path, const std::string& text) {
  VogOutFile f;
  int rc = f.Begin(VString(path.c_str()));
  if (rc != 0) return rc;
  if (!Write(f.WriteTo().CStr(), text)) return EIO;
  return VogPutInPlace(f);
}

class LbaseOutFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TEST_TMPDIR");
    std::string tmpl = std::string(base != nullptr && *base ? base : "/tmp") + "/lbase_outfileXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ::chmod(dir_.c_str(), 0777);
  }
  void TearDown() override {
    g_protected_level.clear();
    g_fchmod_refused = g_link_refused = g_exchange_refused = 0;
    g_fchmod_ignored = false;
    g_fchown_refused_calls.clear();
    g_after_create.clear();
    g_made_mode = 0;
    g_create_refused = 0;
    g_refused_from.clear();
    g_refused_to.clear();
    g_refused.clear();
    std::system(("chmod -R u+w " + dir_ + "; rm -rf " + dir_).c_str());
  }
  std::string P(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// A new file gets a new file's mode; a file there before keeps its inode,
// mode and other links, growing or shrinking; links keep being links, and
// one whose target does not exist yet gets that target made.
TEST_F(LbaseOutFile, ReplacedFilesKeepWhatTheyAre) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_EQ(Replace(P("new.txt"), "new text\n"), 0);
  EXPECT_EQ(Read(P("new.txt")), "new text\n");
  EXPECT_EQ(Stat(P("new.txt")).st_mode & 0777, 0666 & ~mask);

  ASSERT_TRUE(Write(P("old.txt"), "the old text, long\n"));
  ASSERT_EQ(::chmod(P("old.txt").c_str(), 0640), 0);
  ASSERT_EQ(::link(P("old.txt").c_str(), P("hard.txt").c_str()), 0);
  const ino_t ino = Stat(P("old.txt")).st_ino;
  for (const std::string text : {"short\n", "a text longer than the one that was there before\n", ""}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(Replace(P("old.txt"), text), 0);
    EXPECT_EQ(Read(P("old.txt")), text);
    EXPECT_EQ(Read(P("hard.txt")), text);
    EXPECT_EQ(Stat(P("old.txt")).st_ino, ino);
    EXPECT_EQ(Stat(P("old.txt")).st_mode & 0777, 0640u);
  }

  ASSERT_EQ(::mkdir(P("sub").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("old.txt", P("link.txt").c_str()), 0);
  ASSERT_EQ(::symlink("sub/made.txt", P("dangling.txt").c_str()), 0);
  ASSERT_EQ(::symlink("dangling.txt", P("chain.txt").c_str()), 0);
  ASSERT_EQ(Replace(P("link.txt"), "through the link\n"), 0);
  EXPECT_EQ(Read(P("hard.txt")), "through the link\n");
  EXPECT_EQ(Stat(P("old.txt")).st_ino, ino);
  ASSERT_EQ(Replace(P("chain.txt"), "made\n"), 0);
  EXPECT_EQ(Read(P("sub/made.txt")), "made\n");
  struct stat st;
  ASSERT_EQ(::lstat(P("chain.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat(P("dangling.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"new.txt", "old.txt", "hard.txt", "sub", "link.txt", "dangling.txt",
                                                "chain.txt"}));
  EXPECT_EQ(Names(P("sub")), (std::set<std::string>{"made.txt"}));

  // Two runs that make one new file at once, either first: the last one's
  // text, with a new file's mode.
  for (const bool first_ends_first : {true, false}) {
    VogOutFile a, b;
    ASSERT_EQ(a.Begin(VString(P("both.txt").c_str())), 0);
    ASSERT_EQ(b.Begin(VString(P("both.txt").c_str())), 0);
    ASSERT_TRUE(Write(a.WriteTo().CStr(), "a\n"));
    ASSERT_TRUE(Write(b.WriteTo().CStr(), "b\n"));
    EXPECT_EQ(VogPutInPlace(first_ends_first ? a : b), 0);
    EXPECT_EQ(VogPutInPlace(first_ends_first ? b : a), 0);
    EXPECT_EQ(Read(P("both.txt")), first_ends_first ? "b\n" : "a\n");
    EXPECT_EQ(Stat(P("both.txt")).st_mode & 0777, 0666 & ~mask);
    ::unlink(P("both.txt").c_str());
  }

  // No regular file: written as it is; a folder: refused.
  VogOutFile f;
  ASSERT_EQ(f.Begin(VString("/dev/null")), 0);
  EXPECT_TRUE(Write(f.WriteTo().CStr(), "discarded\n"));
  EXPECT_FALSE(f.Pending());
  EXPECT_EQ(VogPutInPlace(f), 0);
  EXPECT_EQ(f.Begin(VString(P("sub").c_str())), EISDIR);
  EXPECT_EQ(f.Begin(VString(P("nofolder/x.txt").c_str())), ENOENT);
}

// A write that fails, or a file not put in place, leaves the target as it
// was and no temporary file; the put in place of a group changes no file
// when one of them finds no room.
TEST_F(LbaseOutFile, FailuresKeepWhatWasThere) {
  ASSERT_TRUE(Write(P("old.txt"), "old\n"));
  {
    VogOutFile f;
    ASSERT_EQ(f.Begin(VString(P("old.txt").c_str())), 0);
    EXPECT_TRUE(f.Pending());
    ASSERT_TRUE(Write(f.WriteTo().CStr(), "never placed\n"));
  }
  EXPECT_EQ(Read(P("old.txt")), "old\n");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"old.txt"}));

  // The file-size limit stands for a full disk: a write past it fails. The
  // files have second links, so that they are overwritten in place and need
  // room to grow.
  ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
  ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
  ASSERT_EQ(::link(P("a.txt").c_str(), P("a2.txt").c_str()), 0);
  ASSERT_EQ(::link(P("b.txt").c_str(), P("b2.txt").c_str()), 0);
  const std::string big(8192, 'x');
  const int rc = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    VogOutFile a, b, c;
    // a grows within the limit, b past it, c is new.
    if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0 ||
        c.Begin(VString(P("c.txt").c_str())) != 0)
      return 2;
    if (!Write(a.WriteTo().CStr(), "a new, longer\n") || !Write(b.WriteTo().CStr(), big) ||
        !Write(c.WriteTo().CStr(), "c\n"))
      return 3;
    struct rlimit lim = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    VogOutFile* group[] = {&a, &b, &c};
    return VogPutInPlace(group, 3) == EFBIG ? 0 : 4;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Read(P("a.txt")), "a old\n");
  EXPECT_EQ(Read(P("b.txt")), "b old\n");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"old.txt", "a.txt", "b.txt", "a2.txt", "b2.txt"}));

  // A file-size limit, its signal left at the default: the signal does not
  // end the run, the write past the limit fails (EFBIG) as one onto a full
  // disk does, and the file not put in place leaves the target as it was
  // and no temporary file.
  int sig = 0;
  const int limited = InChild(
      [&] {
        VogOutFile f;
        if (f.Begin(VString(P("old.txt").c_str())) != 0) return 2;
        struct rlimit lim = {1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const int fd = ::open(f.WriteTo().CStr(), O_WRONLY);
        ssize_t w = 0;
        for (size_t done = 0; done < big.size() && w >= 0; done += static_cast<size_t>(w))
          w = ::write(fd, big.data() + done, big.size() - done);
        return w < 0 && errno == EFBIG ? 0 : 3;
      },
      &sig);
  EXPECT_EQ(sig, 0);
  EXPECT_EQ(limited, 0);
  EXPECT_EQ(Read(P("old.txt")), "old\n");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"old.txt", "a.txt", "b.txt", "a2.txt", "b2.txt"}));
}

// A target that takes no rename (a mount point: EBUSY; on another file
// system: EXDEV) is overwritten in place and keeps its inode, alone or in
// the middle of a group; when it then finds no room, the files of the group
// renamed before it get their old text back.
TEST_F(LbaseOutFile, TargetThatTakesNoRenameIsOverwritten) {
  const std::string big(8192, 'x');
  struct Case {
    int refusal;
    bool group;    // a.txt renamed before it, c.txt new after it
    bool no_room;  // b.txt grows past a file-size limit
  } cases[] = {{EBUSY, false, false}, {EXDEV, false, false}, {EBUSY, true, false}, {EXDEV, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(std::strerror(c.refusal)) + (c.group ? ", group" : "") + (c.no_room ? ", no room" : ""));
    ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
    ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
    ::unlink(P("c.txt").c_str());
    const ino_t a_ino = Stat(P("a.txt")).st_ino;
    const ino_t b_ino = Stat(P("b.txt")).st_ino;
    const int rc = InChild([&] {
      g_refused = "b.txt";
      g_refused_errno = c.refusal;
      VogOutFile a, b, n;
      if (b.Begin(VString(P("b.txt").c_str())) != 0 || !Write(b.WriteTo().CStr(), c.no_room ? big : "b new, longer\n"))
        return 2;
      if (c.group && (a.Begin(VString(P("a.txt").c_str())) != 0 || n.Begin(VString(P("c.txt").c_str())) != 0 ||
                      !Write(a.WriteTo().CStr(), "a new\n") || !Write(n.WriteTo().CStr(), "c new\n")))
        return 3;
      struct rlimit lim = {4096, 4096};
      if (c.no_room) ::setrlimit(RLIMIT_FSIZE, &lim);
      VogOutFile* group[] = {&a, &b, &n};
      return c.group ? VogPutInPlace(group, 3) : VogPutInPlace(b);
    });
    if (c.no_room) {
      EXPECT_EQ(rc, EFBIG);
      EXPECT_EQ(Read(P("a.txt")), "a old\n");
      EXPECT_EQ(Read(P("b.txt")), "b old\n");
      EXPECT_EQ(Stat(P("a.txt")).st_ino, a_ino);
      EXPECT_EQ(Names(dir_), (std::set<std::string>{"a.txt", "b.txt"}));
      continue;
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Read(P("b.txt")), "b new, longer\n");
    EXPECT_EQ(Stat(P("b.txt")).st_ino, b_ino);
    if (c.group) {
      EXPECT_EQ(Read(P("a.txt")), "a new\n");
      EXPECT_EQ(Read(P("c.txt")), "c new\n");
    }
    EXPECT_EQ(Names(dir_), c.group ? (std::set<std::string>{"a.txt", "b.txt", "c.txt"})
                                   : (std::set<std::string>{"a.txt", "b.txt"}));
  }
}

// The temporary file only its owner may read while it is written; the file
// put in place has the mode (and owner and group) of the file it replaces,
// or a new file's mode.
TEST_F(LbaseOutFile, TemporaryFileIsTheOwnersAlone) {
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(Write(P("private.txt"), "private, old\n"));
  ASSERT_EQ(::chmod(P("private.txt").c_str(), 0600), 0);
  ASSERT_TRUE(Write(P("shared.txt"), "shared, old\n"));
  ASSERT_EQ(::chmod(P("shared.txt").c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(P("shared.txt").c_str(), 65534, 65534), 0);
  }
  struct Case {
    const char* name;
    mode_t mode;  // after
  } cases[] = {{"private.txt", 0600}, {"shared.txt", 0640}, {"new.txt", 0644}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VogOutFile f;
    ASSERT_EQ(f.Begin(VString(P(c.name).c_str())), 0);
    ASSERT_TRUE(Write(f.WriteTo().CStr(), std::string(c.name) + ", new\n"));
    EXPECT_EQ(Stat(f.WriteTo().CStr()).st_mode & 0777, 0600u);
    ASSERT_EQ(VogPutInPlace(f), 0);
    EXPECT_EQ(Read(P(c.name)), std::string(c.name) + ", new\n");
    EXPECT_EQ(Stat(P(c.name)).st_mode & 0777, c.mode);
  }
  if (root) {
    EXPECT_EQ(Stat(P("shared.txt")).st_uid, 65534u);
    EXPECT_EQ(Stat(P("shared.txt")).st_gid, 65534u);
  }
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"private.txt", "shared.txt", "new.txt"}));
  ::umask(mask);
}

// A signal that stops the run while the files of a group are written
// (SIGPIPE too: a reader of the output that stops): their temporary files
// go, the targets stay as they were, one line says so, and the run ends as
// the signal asks (SIGINT under the handlers of the tool driver: with their
// text and exit code 32). A signal ignored stays ignored.
TEST_F(LbaseOutFile, StopRemovesTheTemporaryFiles) {
  const std::string line = "The run was stopped: no output file was replaced.\n";
  struct Case {
    bool handlers;  // the tool driver's
    int sig;
    bool ignored;
    int exit_code;  // -1: ended by the signal
    std::string said;
  } cases[] = {
      {false, SIGINT, false, -1, "\n" + line},
      {false, SIGTERM, false, -1, "\n" + line},
      {false, SIGHUP, false, -1, "\n" + line},
      {true, SIGINT, false, 32, "\n\n--- Interrupted. Stopping. ---\n\n" + line},
      {true, SIGTERM, false, -1, "\n" + line},
      {false, SIGPIPE, false, -1, "\n" + line},
      {true, SIGPIPE, false, -1, "\n" + line},
      {false, SIGHUP, true, 0, ""},
      {false, SIGPIPE, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig) + (c.handlers ? " with handlers" : ""));
    ASSERT_TRUE(Write(P("old.txt"), "old\n"));
    ::unlink(P("new.txt").c_str());
    int sig = 0;
    const int rc = InChild(
        [&] {
          const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          if (out < 0 || ::dup2(out, 1) < 0) return 2;
          if (c.handlers) VogSetSignalHandlers();
          if (c.ignored) ::signal(c.sig, SIG_IGN);
          VogOutFile a, b;
          if (a.Begin(VString(P("old.txt").c_str())) != 0 || b.Begin(VString(P("new.txt").c_str())) != 0) return 3;
          if (!Write(a.WriteTo().CStr(), "old, new text\n") || !Write(b.WriteTo().CStr(), "new\n")) return 4;
          ::raise(c.sig);
          VogOutFile* group[] = {&a, &b};
          return VogPutInPlace(group, 2) == 0 ? 0 : 5;
        },
        &sig);
    EXPECT_EQ(rc, c.exit_code);
    EXPECT_EQ(sig, c.exit_code == -1 ? c.sig : 0);
    EXPECT_EQ(Read(P("said")), c.said);
    ::unlink(P("said").c_str());
    if (c.ignored) {
      EXPECT_EQ(Read(P("old.txt")), "old, new text\n");
      EXPECT_EQ(Names(dir_), (std::set<std::string>{"old.txt", "new.txt"}));
    } else {
      EXPECT_EQ(Read(P("old.txt")), "old\n");
      EXPECT_EQ(Names(dir_), (std::set<std::string>{"old.txt"}));
    }
  }
}

// Starts body in a child process whose standard output goes to the file
// said, without the descriptor `held` (a lock the test holds); its pid.
pid_t StartChild(const std::string& said, int held, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(held);
    const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::dup2(out, 1) < 0) ::_exit(126);
    ::_exit(body());
  }
  return pid;
}

// Waits up to `seconds` for the child to end: its wait status, or -1 when
// it had to be killed.
int WaitFor(pid_t pid, int seconds) {
  int status = 0;
  for (int i = 0; i < seconds * 100; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    ::usleep(10 * 1000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// Waits until the file holds text; false after 10 seconds.
bool WaitForText(const std::string& path, const std::string& text) {
  for (int i = 0; i < 1000; ++i) {
    if (Read(path) == text) return true;
    ::usleep(10 * 1000);
  }
  return false;
}

// A file overwritten in place (it has another link) is locked while it is
// overwritten. A lock that only a process that may write the file can take
// (a second run's) is waited for as long as it is held, and the run says so
// at once; a stop while it waits leaves the file as it was. A lock that
// any process that may read the file can take never makes the run wait
// forever: one taken with flock is not waited for, a read lock only for a
// bounded time, after which the run gives up and says why.
TEST_F(LbaseOutFile, OverwriteInPlaceWaitsForTheLock) {
  ASSERT_TRUE(Write(P("t.txt"), "old\n"));
  ASSERT_EQ(::link(P("t.txt").c_str(), P("link.txt").c_str()), 0);
  const std::string waiting = "Waiting for '" + P("link.txt") + "': another process holds a lock on it.\n";
  const std::string stopped = "\nThe run was stopped: no output file was replaced.\n";
  struct Case {
    const char* what;
    int access;  // of the lock's holder
    int lock;    // F_WRLCK, F_RDLCK, or -1: flock
    bool stop;   // stopped while it waits, else the lock is let go
    int exit_code;
    std::string said, text;
  } cases[] = {
      {"a writer's lock, stopped", O_RDWR, F_WRLCK, true, -1, waiting + stopped, "old\n"},
      {"a writer's lock, let go", O_RDWR, F_WRLCK, false, 0, waiting, "new text\n"},
      {"a reader's flock", O_RDONLY, -1, false, 0, "", "new text\n"},
      {"a reader's read lock", O_RDONLY, F_RDLCK, false, EAGAIN, waiting, "old\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Write(P("t.txt"), "old\n"));
    int held = ::open(P("t.txt").c_str(), c.access);
    ASSERT_GE(held, 0);
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = static_cast<short>(c.lock);
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(c.lock < 0 ? ::flock(held, LOCK_EX) : ::fcntl(held, F_OFD_SETLK, &lock), 0);
    const pid_t pid = StartChild(P("said"), held, [&] {
      VogSetOutFileLockPatience(500);
      return Replace(P("link.txt"), "new text\n");
    });
    ASSERT_GT(pid, 0);
    if (!c.said.empty() && WaitForText(P("said"), waiting)) {
      EXPECT_EQ(Read(P("t.txt")), "old\n");
      if (c.stop) ::kill(pid, SIGTERM);
      if (!c.stop && c.lock == F_WRLCK) {
        ::close(held);
        held = -1;
      }
    }
    const int status = WaitFor(pid, 20);
    if (held >= 0) ::close(held);
    if (c.exit_code < 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exit_code) << status;
    }
    EXPECT_EQ(Read(P("said")), c.said);
    EXPECT_EQ(Read(P("link.txt")), c.text);
    ::unlink(P("said").c_str());
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"t.txt", "link.txt"}));
  }
  // What the run says when it gives up on a read lock.
  const int held = ::open(P("t.txt").c_str(), O_RDONLY);
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
  const int rc = InChild([&] {
    VogSetOutFileLockPatience(500);
    VogOutFile f;
    if (f.Begin(VString(P("t.txt").c_str())) != 0 || !Write(f.WriteTo().CStr(), "new\n")) return 2;
    const int e = VogPutInPlace(f);
    return e == EAGAIN && f.Why(e) == "a process that may read it held a lock on it for 0.5 seconds" ? 0 : 3;
  });
  ::close(held);
  EXPECT_EQ(rc, 0);
}

// Files put in place together lock their folder, so that a second run that
// puts the same files in place waits; any process that may read the folder
// can take that lock. The run says at once what it waits for, and gives up
// after a bounded time, saying why, with every file as it was.
TEST_F(LbaseOutFile, GroupWaitsForItsFolderForABoundedTime) {
  ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
  const std::string waiting = "Waiting for the folder '" + dir_ + "': another process holds a lock on it.\n";
  for (const bool let_go : {false, true}) {
    SCOPED_TRACE(let_go ? "let go" : "held");
    int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t pid = StartChild(P("said"), held, [&] {
      VogSetOutFileLockPatience(let_go ? 20000 : 500);
      VogOutFile a, b;
      if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0) return 2;
      if (!Write(a.WriteTo().CStr(), "a new\n") || !Write(b.WriteTo().CStr(), "b new\n")) return 3;
      VogOutFile* group[] = {&a, &b};
      const int e = VogPutInPlace(group, 2);
      if (e == 0) return 0;
      return e == EAGAIN && a.Why(e) == "its folder '" + dir_ + "' stayed locked by another process for 0.5 seconds"
                 ? 4
                 : 5;
    });
    ASSERT_GT(pid, 0);
    if (WaitForText(P("said"), waiting) && let_go) {
      ::close(held);
      held = -1;
    }
    const int status = WaitFor(pid, 20);
    if (held >= 0) ::close(held);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (let_go ? 0 : 4)) << status;
    EXPECT_EQ(Read(P("said")), waiting);
    ::unlink(P("said").c_str());
    EXPECT_EQ(Read(P("a.txt")), let_go ? "a new\n" : "a old\n");
    EXPECT_EQ(Names(dir_), let_go ? (std::set<std::string>{"a.txt", "b.txt"}) : std::set<std::string>{"a.txt"});
  }
}

// Two runs that put the same group in place at once: the second chooses
// how each file goes in while the first is half way (its new a.txt in
// place, a second name of the old b.txt kept as its way back) and waits for
// the folder. When the first has put its group in place, each file there is
// the first run's, and the second replaces each whole: both are the
// second's, never one of each run.
TEST_F(LbaseOutFile, GroupPutWhileAnotherRunPutsTheSameGroup) {
  ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
  ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
  ASSERT_TRUE(Write(P("a.first"), "a first\n"));
  ASSERT_TRUE(Write(P("b.first"), "b first\n"));
  // The first run, half way.
  int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_EQ(::link(P("a.txt").c_str(), P("a.txt.tmp-first").c_str()), 0);
  ASSERT_EQ(::rename(P("a.first").c_str(), P("a.txt").c_str()), 0);
  ASSERT_EQ(::link(P("b.txt").c_str(), P("b.txt.tmp-first").c_str()), 0);
  const std::string waiting = "Waiting for the folder '" + dir_ + "': another process holds a lock on it.\n";
  const pid_t pid = StartChild(P("said"), held, [&] {
    VogSetOutFileLockPatience(20000);
    VogOutFile a, b;
    if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0) return 2;
    if (!Write(a.WriteTo().CStr(), "a second\n") || !Write(b.WriteTo().CStr(), "b second\n")) return 3;
    VogOutFile* group[] = {&a, &b};
    return VogPutInPlace(group, 2) == 0 ? 0 : 4;
  });
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitForText(P("said"), waiting));
  // The first run ends.
  EXPECT_EQ(::rename(P("b.first").c_str(), P("b.txt").c_str()), 0);
  EXPECT_EQ(::unlink(P("a.txt.tmp-first").c_str()), 0);
  EXPECT_EQ(::unlink(P("b.txt.tmp-first").c_str()), 0);
  ::close(held);
  const int status = WaitFor(pid, 20);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Read(P("said")), waiting);
  EXPECT_EQ(Read(P("a.txt")), "a second\n");
  EXPECT_EQ(Read(P("b.txt")), "b second\n");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"a.txt", "b.txt", "said"}));
}

// Another user: a file it may not write is refused and stays as it was; one
// it may write is overwritten and keeps its owner; in a folder that takes
// no new file, a file it may write waits in a temporary file in the
// temporary folder (TMPDIR), which goes when the file is written or the run
// stopped, and where no temporary file can be made there either the file
// is refused and stays as it was.
TEST_F(LbaseOutFile, FilesOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as the user 'nobody' too";
  if (!NobodyReaches(dir_)) GTEST_SKIP() << "the user 'nobody' cannot reach the test's folder " << dir_;
  const UmaskFor umask(022);
  ASSERT_TRUE(Write(P("roots.txt"), "root's\n"));
  ASSERT_EQ(::chmod(P("roots.txt").c_str(), 0644), 0);
  ASSERT_TRUE(Write(P("shared.txt"), "shared\n"));
  ASSERT_EQ(::chmod(P("shared.txt").c_str(), 0666), 0);
  ASSERT_EQ(::mkdir(P("closed").c_str(), 0755), 0);
  ASSERT_TRUE(Write(P("closed/open.txt"), "open\n"));
  ASSERT_EQ(::chmod(P("closed/open.txt").c_str(), 0666), 0);
  ASSERT_EQ(::mkdir(P("tmp").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(P("tmp").c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(P("notmp").c_str(), 0755), 0);
  ::setenv("TMPDIR", P("tmp").c_str(), 1);
  const int rc = InChild([&] {
    if (!BecomeNobody()) return 2;
    if (Replace(P("roots.txt"), "nobody's\n") != EACCES) return 3;
    if (Replace(P("shared.txt"), "nobody's\n") != 0) return 4;
    VogOutFile f;
    if (f.Begin(VString(P("closed/open.txt").c_str())) != 0) return 5;
    // The text waits in the temporary folder, only its owner's, under no
    // name there.
    const std::string to = f.WriteTo().CStr();
    struct stat st;
    if (!Names(P("tmp")).empty() || ::stat(to.c_str(), &st) != 0 || (st.st_mode & 0777) != 0600) return 6;
    if (!Write(to, "nobody's\n") || VogPutInPlace(f) != 0) return 7;
    return Replace(P("closed/new.txt"), "nobody's\n") == EACCES ? 0 : 8;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Read(P("roots.txt")), "root's\n");
  EXPECT_EQ(Read(P("shared.txt")), "nobody's\n");
  EXPECT_EQ(Stat(P("shared.txt")).st_uid, 0u);
  EXPECT_EQ(Read(P("closed/open.txt")), "nobody's\n");
  EXPECT_EQ(Stat(P("closed/open.txt")).st_uid, 0u);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"roots.txt", "shared.txt", "closed", "tmp", "notmp"}));
  EXPECT_EQ(Names(P("closed")), (std::set<std::string>{"open.txt"}));
  EXPECT_EQ(Names(P("tmp")), std::set<std::string>{});

  // Stopped while that file's new text is written: it stays as it was, and
  // its temporary file goes.
  int sig = 0;
  InChild(
      [&] {
        const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0 || !BecomeNobody()) return 2;
        VogOutFile f;
        if (f.Begin(VString(P("closed/open.txt").c_str())) != 0) return 3;
        if (!Write(f.WriteTo().CStr(), "never placed\n")) return 4;
        ::raise(SIGTERM);
        return 5;
      },
      &sig);
  EXPECT_EQ(sig, SIGTERM);
  EXPECT_EQ(Read(P("said")), "\nThe run was stopped: no output file was replaced.\n");
  EXPECT_EQ(Read(P("closed/open.txt")), "nobody's\n");
  EXPECT_EQ(Names(P("closed")), (std::set<std::string>{"open.txt"}));
  EXPECT_EQ(Names(P("tmp")), std::set<std::string>{});

  // No temporary file can be made in the temporary folder either: refused,
  // and the message says where it was tried.
  ::setenv("TMPDIR", P("notmp").c_str(), 1);
  const int refused = InChild([&] {
    if (!BecomeNobody()) return 2;
    VogOutFile f;
    const int e = f.Begin(VString(P("closed/open.txt").c_str()));
    const std::string why = f.Why(e);
    if (e != EACCES || f.Pending() || !f.WriteTo().IsEmpty()) return 3;
    return why == "its folder takes no new file (Permission denied), and no temporary file for its new text can be "
                  "made in the temporary folder '" + P("notmp") + "' (TMPDIR): Permission denied"
               ? 0
               : 4;
  });
  ::unsetenv("TMPDIR");
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(Read(P("closed/open.txt")), "nobody's\n");
  EXPECT_EQ(Names(P("closed")), (std::set<std::string>{"open.txt"}));
  EXPECT_EQ(Names(P("notmp")), std::set<std::string>{});
}

// In a temporary folder that anyone may write (and that has no sticky bit)
// the new text that waits there has no name: no other user can rename it
// and put a file or link of his own under its name, nor keep it after the
// run, and a run that is killed (SIGKILL) leaves nothing there.
TEST_F(LbaseOutFile, TemporaryFolderHoldsNoNameOfTheText) {
  const bool root = ::geteuid() == 0;
  if (root && !NobodyReaches(dir_)) GTEST_SKIP() << "the user 'nobody' cannot reach the test's folder " << dir_;
  const UmaskFor umask(022);
  ASSERT_EQ(::mkdir(P("closed").c_str(), 0755), 0);
  ASSERT_TRUE(Write(P("closed/t.txt"), "old\n"));
  ASSERT_EQ(::chmod(P("closed/t.txt").c_str(), 0666), 0);
  // As root the folder takes no new file from 'nobody'; otherwise from no one.
  if (!root) {
    ASSERT_EQ(::chmod(P("closed").c_str(), 0555), 0);
  }
  ASSERT_EQ(::mkdir(P("tmp").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(P("tmp").c_str(), 0777), 0);
  ::setenv("TMPDIR", P("tmp").c_str(), 1);
  for (const bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed while the text waits" : "put in place");
    ASSERT_TRUE(Write(P("closed/t.txt"), "old\n"));
    PausedWriter run(P("closed/t.txt"), "new\n", root, [](VogOutFile&, int e) { return e == 0; });
    ASSERT_TRUE(run.Paused());
    EXPECT_EQ(Names(P("tmp")), std::set<std::string>{});
    if (kill) run.Kill();
    else EXPECT_TRUE(run.Go());
    const int status = run.Status();
    EXPECT_EQ(kill ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0, true) << status;
    EXPECT_EQ(Read(P("closed/t.txt")), kill ? "old\n" : "new\n");
    EXPECT_EQ(Names(P("tmp")), std::set<std::string>{});
    EXPECT_EQ(Names(P("closed")), std::set<std::string>{"t.txt"});
  }
  ::unsetenv("TMPDIR");
}

// A name as long as a folder takes (up to 255 bytes) gets a temporary file
// whose name fits, cut where no character of several bytes breaks: new, a
// file replaced, and a group of files replaced (which keeps a second name of
// each old file meanwhile).
TEST_F(LbaseOutFile, LongNamesAreWritten) {
  // "é" is two bytes in UTF-8.
  std::string accented = "x";
  for (int i = 0; i < 127; ++i) accented += "\xc3\xa9";
  for (const std::string& name : {std::string(245, 'a'), std::string(250, 'b'), std::string(255, 'c'), accented}) {
    SCOPED_TRACE(name.size());
    const std::string other = std::string(name.size(), 'z');
    ASSERT_EQ(Replace(P(name), "new\n"), 0);
    EXPECT_EQ(Read(P(name)), "new\n");
    ASSERT_EQ(Replace(P(name), "replaced\n"), 0);
    EXPECT_EQ(Read(P(name)), "replaced\n");
    ASSERT_TRUE(Write(P(other), "other\n"));
    VogOutFile a, b;
    ASSERT_EQ(a.Begin(VString(P(name).c_str())), 0);
    ASSERT_EQ(b.Begin(VString(P(other).c_str())), 0);
    const std::string temp = TempPath(a);
    const std::string base = temp.substr(temp.rfind('/') + 1);
    EXPECT_LE(base.size(), 255u);
    EXPECT_EQ(base.find(".tmp-"), base.size() - 11) << base;
    // Whole characters before ".tmp-".
    EXPECT_NE(static_cast<unsigned char>(base[base.size() - 12]), 0xc3u) << base;
    ASSERT_TRUE(Write(a.WriteTo().CStr(), "group\n"));
    ASSERT_TRUE(Write(b.WriteTo().CStr(), "other, group\n"));
    VogOutFile* group[] = {&a, &b};
    ASSERT_EQ(VogPutInPlace(group, 2), 0);
    EXPECT_EQ(Read(P(name)), "group\n");
    EXPECT_EQ(Read(P(other)), "other, group\n");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{name, other}));
    ::unlink(P(name).c_str());
    ::unlink(P(other).c_str());
  }
}

// A name that a link of the system's own leads to (/dev/fd/N, which for a
// pipe reads "pipe:[N]" and for a removed file "/x (deleted)") is that file
// itself, whatever path the link reads: a pipe is written straight into, a
// regular file gets the whole new text in place once it is complete (the
// same inode, cut to the new length). No file is made elsewhere. The file
// standard output is sent to is refused: the run's messages go there too.
TEST_F(LbaseOutFile, KernelLinkIsWrittenAsNamed) {
  enum Kind { kPipe, kRemoved, kFile };
  for (const Kind kind : {kPipe, kRemoved, kFile}) {
    SCOPED_TRACE(kind == kPipe ? "a pipe" : kind == kRemoved ? "a removed file" : "a file");
    int fds[2];
    if (kind == kPipe) {
      ASSERT_EQ(::pipe(fds), 0);
    } else {
      ASSERT_TRUE(Write(P("file.txt"), "the old text, longer than the new\n"));
      fds[0] = fds[1] = ::open(P("file.txt").c_str(), O_RDWR);
      ASSERT_GE(fds[0], 0);
      if (kind == kRemoved) {
        ASSERT_EQ(::unlink(P("file.txt").c_str()), 0);
      }
    }
    struct stat was;
    ASSERT_EQ(::fstat(fds[1], &was), 0);
    const std::string name = "/dev/fd/" + std::to_string(fds[1]);
    EXPECT_STREQ(VogOutFileTarget(VString(name.c_str())).CStr(), name.c_str());
    EXPECT_EQ(VogOutFileKind(VString(name.c_str())), VogOutKind::kAsIs);
    {
      VogOutFile f;
      ASSERT_EQ(f.Begin(VString(name.c_str())), 0);
      EXPECT_EQ(f.Pending(), kind != kPipe);
      ASSERT_TRUE(Write(f.WriteTo().CStr(), "written as named\n"));
      EXPECT_EQ(VogPutInPlace(f), 0);
    }
    if (kind == kPipe) ::close(fds[1]);
    char buf[64];
    const ssize_t n = kind == kPipe ? ::read(fds[0], buf, sizeof buf) : ::pread(fds[0], buf, sizeof buf, 0);
    struct stat now;
    ASSERT_EQ(::fstat(fds[0], &now), 0);
    ::close(fds[0]);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "written as named\n");
    if (kind == kFile) {
      EXPECT_EQ(Stat(P("file.txt")).st_ino, was.st_ino);
      EXPECT_EQ(Read(P("file.txt")), "written as named\n");
      ::unlink(P("file.txt").c_str());
    }
    EXPECT_EQ(Names(dir_), std::set<std::string>{});
  }
  ASSERT_TRUE(Write(P("out.txt"), "said\n"));
  const int rc = InChild([&] {
    const int out = ::open(P("out.txt").c_str(), O_WRONLY | O_APPEND);
    if (out < 0 || ::dup2(out, 1) < 0) return 2;
    VogOutFile f;
    const int e = f.Begin(VString("/dev/stdout"));
    if (e != EBUSY || f.Pending()) return 3;
    return f.Why(e) == "it is the file standard output is sent to, which the run's messages go to too: name the "
                       "file itself"
               ? 0
               : 4;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Read(P("out.txt")), "said\n");
  EXPECT_EQ(Names(dir_), std::set<std::string>{"out.txt"});
}

// A stop while an output that is no regular file is written says that what
// went into it may be cut short, besides the temporary files it removes.
TEST_F(LbaseOutFile, StopWhileWritingIntoNoRegularFile) {
  struct Case {
    bool temporary;  // a regular file is written too
    std::string said;
  } cases[] = {
      {false, "\nThe run was stopped: what went into an output that is no regular file (a pipe) may be cut short.\n"},
      {true,
       "\nThe run was stopped: no output file was replaced; what went into an output that is no regular file (a "
       "pipe) may be cut short.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temporary ? "with a temporary file" : "alone");
    int sig = 0;
    InChild(
        [&] {
          const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          if (out < 0 || ::dup2(out, 1) < 0) return 2;
          VogOutFile direct, file;
          if (direct.Begin(VString("/dev/null")) != 0) return 3;
          if (c.temporary && file.Begin(VString(P("new.txt").c_str())) != 0) return 4;
          ::raise(SIGTERM);
          return 5;
        },
        &sig);
    EXPECT_EQ(sig, SIGTERM);
    EXPECT_EQ(Read(P("said")), c.said);
    ::unlink(P("said").c_str());
    EXPECT_EQ(Names(dir_), std::set<std::string>{});
  }
  // Written whole, it is no longer in work: a later stop says nothing of it.
  int sig = 0;
  InChild(
      [&] {
        const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0) return 2;
        VogOutFile direct;
        if (direct.Begin(VString("/dev/null")) != 0 || VogPutInPlace(direct) != 0) return 3;
        ::raise(SIGTERM);
        return 4;
      },
      &sig);
  EXPECT_EQ(sig, SIGTERM);
  EXPECT_EQ(Read(P("said")), "");
}

// Another user who may write the target's folder renames the run's
// temporary file away and puts a link to another file of the user's, or a
// file of his own, under its name. The run writes and reads only the file
// it made: the linked file is never written, and the other user's text
// never goes into the target. A temporary file whose name is no longer its
// own is not put in place, and the run says so; a target written in place
// (it has another link) gets the run's own text. The other user's file
// stays, and the run's own file, wherever it went, is left empty.
TEST_F(LbaseOutFile, TemporaryFileBesideTheTargetIsTheRunsOwn) {
  struct Case {
    const char* what;
    bool link;       // a link to victim.txt, else a file with his text
    bool before;     // swapped before the text is written, else after
    bool hard_link;  // the target has another link: written in place
    int rc;
  } cases[] = {
      {"a link, before the text is written", true, true, false, ESTALE},
      {"his file, after the text is written", false, false, false, ESTALE},
      {"a link, target written in place", true, true, true, 0},
      {"his file, target written in place", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Write(P("t.txt"), "old\n"));
    ASSERT_TRUE(Write(P("victim.txt"), "victim\n"));
    if (c.hard_link) {
      ASSERT_EQ(::link(P("t.txt").c_str(), P("keep.txt").c_str()), 0);
    }
    VogOutFile f;
    ASSERT_EQ(f.Begin(VString(P("t.txt").c_str())), 0);
    const std::string temp = P(TempPath(f).substr(TempPath(f).rfind('/') + 1));
    auto swap = [&] {
      ASSERT_EQ(::rename(temp.c_str(), P("moved").c_str()), 0);
      if (c.link) {
        ASSERT_EQ(::symlink(P("victim.txt").c_str(), temp.c_str()), 0);
      } else {
        ASSERT_TRUE(Write(temp, "his text\n"));
      }
    };
    if (c.before) swap();
    ASSERT_TRUE(Write(f.WriteTo().CStr(), "the run's text\n"));
    if (!c.before) swap();
    const int e = VogPutInPlace(f);
    EXPECT_EQ(e, c.rc);
    if (c.rc != 0) {
      EXPECT_EQ(f.Why(e), "its temporary file '" + temp +
                              "' was moved or replaced by another file while the run wrote it; nothing was put in "
                              "place");
    }
    EXPECT_EQ(Read(P("victim.txt")), "victim\n");
    EXPECT_EQ(Read(P("t.txt")), c.rc == 0 ? "the run's text\n" : "old\n");
    struct stat st;
    EXPECT_EQ(::lstat(temp.c_str(), &st), 0);
    if (!c.link) {
      EXPECT_EQ(Read(temp), "his text\n");
    }
    EXPECT_EQ(Read(P("moved")), "");
    ::unlink(temp.c_str());
    ::unlink(P("moved").c_str());
    ::unlink(P("keep.txt").c_str());
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"t.txt", "victim.txt"}));
  }
}

// A stop removes the run's temporary file only while its name is still
// that file: a file another user put under that name stays, and the run's
// own file, wherever it went, is left empty.
TEST_F(LbaseOutFile, StopRemovesOnlyTheRunsOwnFiles) {
  int sig = 0;
  InChild(
      [&] {
        const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0) return 2;
        VogOutFile f;
        if (f.Begin(VString(P("new.txt").c_str())) != 0 || !Write(f.WriteTo().CStr(), "the run's text\n")) return 3;
        const std::string temp = P(TempPath(f).substr(TempPath(f).rfind('/') + 1));
        if (::rename(temp.c_str(), P("moved").c_str()) != 0 || !Write(temp, "his text\n") ||
            ::rename(temp.c_str(), P("his.txt").c_str()) != 0 || ::link(P("his.txt").c_str(), temp.c_str()) != 0)
          return 4;
        ::raise(SIGTERM);
        return 5;
      },
      &sig);
  EXPECT_EQ(sig, SIGTERM);
  EXPECT_EQ(Read(P("said")), "\nThe run was stopped: no output file was replaced.\n");
  EXPECT_EQ(Read(P("his.txt")), "his text\n");
  EXPECT_EQ(Read(P("moved")), "");
  EXPECT_EQ(Names(dir_).size(), 4u);  // said, moved, his.txt and its second name
}

// A file written in place (its folder takes no new file) is the one the
// run opened when it began: should the folder's owner put a link to
// another file of the user's under its name while the run writes, that
// file is not written; the file the run opened gets the text wherever it
// went, and one removed meanwhile is refused, with the reason.
TEST_F(LbaseOutFile, FileWrittenInPlaceIsTheOneOpened) {
  const bool root = ::geteuid() == 0;
  if (root && !NobodyReaches(dir_)) GTEST_SKIP() << "the user 'nobody' cannot reach the test's folder " << dir_;
  const UmaskFor umask(022);
  ASSERT_EQ(::mkdir(P("closed").c_str(), 0755), 0);
  ASSERT_TRUE(Write(P("victim.txt"), "victim\n"));
  ASSERT_EQ(::chmod(P("victim.txt").c_str(), 0666), 0);
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed" : "a link put in its place");
    ::chmod(P("closed").c_str(), 0755);
    ASSERT_TRUE(Write(P("closed/t.txt"), "old\n"));
    ASSERT_EQ(::chmod(P("closed/t.txt").c_str(), 0666), 0);
    // As root the folder takes no new file from 'nobody'; otherwise from no one.
    if (!root) {
      ASSERT_EQ(::chmod(P("closed").c_str(), 0555), 0);
    }
    PausedWriter run(P("closed/t.txt"), "new\n", root, [removed](VogOutFile& f, int e) {
      return removed ? e == ENOENT && f.Why(e) == "it was removed while the run wrote it" : e == 0;
    });
    ASSERT_TRUE(run.Paused());
    // What the folder's owner may do.
    ::chmod(P("closed").c_str(), 0755);
    EXPECT_EQ(::rename(P("closed/t.txt").c_str(), P("closed/moved.txt").c_str()), 0);
    if (removed) {
      EXPECT_EQ(::unlink(P("closed/moved.txt").c_str()), 0);
    } else {
      EXPECT_EQ(::symlink(P("victim.txt").c_str(), P("closed/t.txt").c_str()), 0);
    }
    EXPECT_TRUE(run.Go());
    const int status = run.Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Read(P("victim.txt")), "victim\n");
    if (!removed) {
      EXPECT_EQ(Read(P("closed/moved.txt")), "new\n");
    }
    std::system(("rm -f " + P("closed") + "/*").c_str());
  }
}

// A stop says which output files the run had put in place before it (each
// once, the first three by name), and that no other was replaced.
TEST_F(LbaseOutFile, StopSaysWhatWasPutInPlace) {
  const std::string stopped = "The run was stopped: ";
  const std::string rest = " put in place before; no other output file was replaced";
  struct Case {
    std::vector<std::string> placed;  // one after another, the last two as a group
    bool pending;                     // a file in work when the stop comes
    bool pipe;                        // an output written as it is, in work
    bool handlers;                    // the tool driver's, and SIGINT
    std::string said;
  } cases[] = {
      {{"a.txt"}, true, false, false, "\n" + stopped + "'" + P("a.txt") + "' was" + rest + ".\n"},
      {{"a.txt", "b.txt", "a.txt", "c.txt"},
       true,
       false,
       true,
       "\n\n--- Interrupted. Stopping. ---\n\n" + stopped + "'" + P("a.txt") + "', '" + P("b.txt") + "' and '" +
           P("c.txt") + "' were" + rest + ".\n"},
      {{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
       false,
       false,
       false,
       "\n" + stopped + "'" + P("a.txt") + "', '" + P("b.txt") + "', '" + P("c.txt") +
           "' and 2 other files were" + rest + ".\n"},
      {{"a.txt"},
       false,
       true,
       false,
       "\n" + stopped + "'" + P("a.txt") + "' was" + rest +
           "; what went into an output that is no regular file (a pipe) may be cut short.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    int sig = 0;
    const int rc = InChild(
        [&] {
          const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          if (out < 0 || ::dup2(out, 1) < 0) return 2;
          if (c.handlers) VogSetSignalHandlers();
          for (size_t i = 0; i + 2 < c.placed.size(); ++i)
            if (Replace(P(c.placed[i]), "placed\n") != 0) return 3;
          VogOutFile a, b, pending, pipe;
          if (a.Begin(VString(P(c.placed[c.placed.size() - (c.placed.size() > 1 ? 2 : 1)]).c_str())) != 0) return 4;
          if (c.placed.size() > 1 && b.Begin(VString(P(c.placed.back()).c_str())) != 0) return 4;
          VogOutFile* group[] = {&a, &b};
          if (VogPutInPlace(group, 2) != 0) return 5;
          if (c.pending && pending.Begin(VString(P("pending.txt").c_str())) != 0) return 6;
          if (c.pipe && pipe.Begin(VString("/dev/null")) != 0) return 7;
          ::raise(c.handlers ? SIGINT : SIGTERM);
          return 8;
        },
        &sig);
    EXPECT_EQ(c.handlers ? rc : sig, c.handlers ? 32 : SIGTERM);
    EXPECT_EQ(Read(P("said")), c.said);
    std::system(("rm -f " + P("") + "*").c_str());
  }
}

// A link the kernel would not follow for the user (another user's link in
// a sticky folder that anyone may write, under fs.protected_symlinks) is
// not followed by the run either: the file it leads to is not written, nor
// is a file made where it leads. The run follows links as the kernel does
// at the machine's setting, which the test reads and does not change: where
// the kernel follows his link for the user, so does the run, as the shell's
// redirect would.
TEST_F(LbaseOutFile, LinkTheKernelWouldNotFollowIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant links as the user 'nobody'";
  if (!NobodyReaches(dir_)) GTEST_SKIP() << "the user 'nobody' cannot reach the test's folder " << dir_;
  ASSERT_EQ(::mkdir(P("shared").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(P("shared").c_str(), 01777), 0);
  ASSERT_TRUE(Write(P("victim.txt"), "victim\n"));
  ASSERT_EQ(InChild([&] {
              if (!BecomeNobody()) return 2;
              return ::symlink(P("victim.txt").c_str(), P("shared/t.txt").c_str()) == 0 &&
                             ::symlink(P("made.txt").c_str(), P("shared/n.txt").c_str()) == 0
                         ? 0
                         : 3;
            }),
            0);
  // The kernel's own answer for the user, now: whether it follows his link.
  const int probe = ::open(P("shared/t.txt").c_str(), O_PATH | O_CLOEXEC);
  const bool refused = probe < 0 && errno == EACCES;
  ASSERT_TRUE(probe >= 0 || refused) << std::strerror(errno);
  if (probe >= 0) ::close(probe);
  SCOPED_TRACE(refused ? "the kernel follows no link of his here" : "the kernel follows his links here");
  const int want = refused ? EACCES : 0;
  EXPECT_EQ(Replace(P("shared/t.txt"), "new\n"), want);
  EXPECT_EQ(Replace(P("shared/n.txt"), "new\n"), want);
  // Nor one he puts at a free name in the moment after the run found
  // nothing there.
  g_after_missing = P("shared/late.txt");
  g_after_missing_do = [&] {
    InChild([&] {
      return BecomeNobody() && ::symlink(P("victim.txt").c_str(), P("shared/late.txt").c_str()) == 0 ? 0 : 3;
    });
  };
  EXPECT_EQ(Replace(P("shared/late.txt"), "late\n"), want);
  EXPECT_TRUE(g_after_missing.empty()) << "the run never found the name free";
  g_after_missing.clear();
  if (refused) {
    EXPECT_EQ(Read(P("victim.txt")), "victim\n");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"shared", "victim.txt"}));
  } else {
    EXPECT_EQ(Read(P("victim.txt")), "late\n");
    EXPECT_EQ(Read(P("made.txt")), "new\n");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"shared", "victim.txt", "made.txt"}));
  }
  EXPECT_EQ(Names(P("shared")), (std::set<std::string>{"t.txt", "n.txt", "late.txt"}));
}

// Another user's file or named pipe in a sticky folder that anyone may
// write, where fs.protected_regular and fs.protected_fifos are set (at 1,
// given to the run as data): the run is refused, as the shell's redirect
// is, and writes nothing into it.
TEST_F(LbaseOutFile, OtherUsersFileInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make files as the user 'nobody'";
  if (!NobodyReaches(dir_)) GTEST_SKIP() << "the user 'nobody' cannot reach the test's folder " << dir_;
  g_protected_level = "1";
  ASSERT_EQ(::mkdir(P("shared").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(P("shared").c_str(), 01777), 0);
  ASSERT_EQ(InChild([&] {
              if (!BecomeNobody() || !Write(P("shared/his.txt"), "his\n")) return 2;
              return ::chmod(P("shared/his.txt").c_str(), 0666) == 0 &&
                             ::mkfifo(P("shared/his.fifo").c_str(), 0666) == 0 &&
                             ::chmod(P("shared/his.fifo").c_str(), 0666) == 0
                         ? 0
                         : 3;
            }),
            0);
  for (const char* name : {"shared/his.txt", "shared/his.fifo"}) {
    SCOPED_TRACE(name);
    const std::string path = P(name);
    // A reader of the pipe, so that a run that did open it would not wait.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    VogOutFile f;
    EXPECT_EQ(f.Begin(VString(path.c_str())), EACCES);
    if (f.Fd() >= 0 && Write(f.WriteTo().CStr(), "new\n")) VogPutInPlace(f);
    char buf[8];
    if (path.back() == 'o') {
      EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "the run wrote into his pipe";
    }
    ::close(reader);
  }
  EXPECT_EQ(Read(P("shared/his.txt")), "his\n");
  EXPECT_EQ(Stat(P("shared/his.txt")).st_uid, 65534u);
  EXPECT_EQ(Names(P("shared")), (std::set<std::string>{"his.txt", "his.fifo"}));
}

// The rule the kernel applies to a redirect's O_CREAT in a sticky folder
// (fs.protected_regular, fs.protected_fifos), which the run keeps itself as
// it opens a file that is there without O_CREAT: for each level, folder and
// owner, the run is refused where the rule refuses, and writes nothing
// there. The levels 0, 1 and 2 are given to the run as data; at the
// machine's own setting, which the test reads and does not change, the run
// is refused exactly where the shell's redirect is.
TEST_F(LbaseOutFile, StickyFolderRuleIsTheRedirects) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files and folders other owners";
  struct Folder {
    const char* name;
    mode_t mode;
  } folders[] = {{"world", 01777}, {"group", 01770}, {"plain", 0777}};
  // The folder's owner, the test's user and a third user.
  const uid_t owners[] = {65534, 0, 1};
  struct Level {
    const char* level;  // empty: the machine's own
    std::set<std::string> refused;  // folder and owner, for a file and a pipe alike
  } levels[] = {
      {"0", {}},
      {"1", {"world 1"}},
      {"2", {"world 1", "group 1"}},
      {"", {}},
  };
  for (const Level& l : levels) {
    g_protected_level = l.level;
    for (const Folder& d : folders) {
      for (const uid_t owner : owners) {
        for (const bool fifo : {false, true}) {
          SCOPED_TRACE(std::string("level ") + (*l.level ? l.level : "of the machine") + ", " + d.name +
                       ", owner " + std::to_string(owner) + (fifo ? ", a named pipe" : ", a file"));
          const std::string folder = P(d.name);
          std::system(("rm -rf " + folder).c_str());
          ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
          ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
          ASSERT_EQ(::chmod(folder.c_str(), d.mode), 0);
          const std::string path = folder + "/t";
          if (fifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
          } else {
            ASSERT_TRUE(Write(path, "his\n"));
          }
          ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
          ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
          // A reader of the pipe, so that neither open waits.
          const int reader = fifo ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
          bool refused = l.refused.count(std::string(d.name) + " " + std::to_string(owner)) != 0;
          if (*l.level == 0) {
            const int shell = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK, 0666);
            refused = shell < 0 && errno == EACCES;
            if (shell >= 0) ::close(shell);
          }
          VogOutFile f;
          const int e = f.Begin(VString(path.c_str()));
          EXPECT_EQ(e, refused ? EACCES : 0);
          if (refused) {
            f.Discard();
            char buf[8];
            if (fifo) {
              EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "the run wrote into his pipe";
            } else {
              EXPECT_EQ(Read(path), "his\n");
            }
            EXPECT_EQ(Names(folder), std::set<std::string>{"t"});
          }
          if (reader >= 0) ::close(reader);
        }
      }
    }
  }
}

// Another writer (a second run) renames his own finished file over the
// name in the moment after the run renamed its file there, alone or in a
// group: the run succeeds, his file stays at the name, and nothing else is
// left (no file moved away, no second name). Where the group then fails
// (its second rename is refused), the name keeps his file too: only the
// run's own file would have given way to the old one.
TEST_F(LbaseOutFile, WhatAnotherWriterPutsThereLaterIsHis) {
  struct Case {
    bool group;
    bool group_fails;
  } cases[] = {{false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group ? "a group" : "alone") + (c.group_fails ? " that fails" : ""));
    ASSERT_TRUE(Write(P("t.txt"), "old\n"));
    ASSERT_TRUE(Write(P("u.txt"), "old u\n"));
    ASSERT_TRUE(Write(P("his.txt"), "his text\n"));
    VogOutFile f, g;
    ASSERT_EQ(f.Begin(VString(P("t.txt").c_str())), 0);
    ASSERT_EQ(g.Begin(VString(P("u.txt").c_str())), 0);
    ASSERT_TRUE(Write(f.WriteTo().CStr(), "the run's text\n"));
    ASSERT_TRUE(Write(g.WriteTo().CStr(), "the run's u\n"));
    g_after_rename = "t.txt";
    g_after_rename_do = [&] { ASSERT_EQ(::rename(P("his.txt").c_str(), P("t.txt").c_str()), 0); };
    if (c.group_fails) {
      g_refused = "u.txt";
      g_refused_errno = EACCES;
    }
    VogOutFile* files[] = {&f, &g};
    const int e = VogPutInPlace(files, c.group ? 2 : 1);
    g_after_rename.clear();
    g_refused.clear();
    EXPECT_EQ(e, c.group_fails ? EACCES : 0);
    EXPECT_EQ(Read(P("t.txt")), "his text\n");
    EXPECT_EQ(Read(P("u.txt")), c.group && !c.group_fails ? "the run's u\n" : "old u\n");
    g.Discard();
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"t.txt", "u.txt"}));
    std::system(("rm -f " + P("") + "*").c_str());
  }
}

// A stop while a group waits for its folder, which another process holds
// locked, says so as every stop does and leaves every file as it was; a
// SIGINT the program ignores (a background job's) stops nothing: the run
// waits on and puts the group in place once the folder is free. Meanwhile
// the temporary files are their owner's alone.
TEST_F(LbaseOutFile, StopWhileWaitingForTheFolder) {
  const std::string waiting = "Waiting for the folder '" + dir_ + "': another process holds a lock on it.\n";
  struct Case {
    int sig;
    bool ignored;
  } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGINT, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig) + (c.ignored ? ", ignored" : ""));
    ASSERT_TRUE(Write(P("a.txt"), "old a\n"));
    ASSERT_TRUE(Write(P("b.txt"), "old b\n"));
    ASSERT_EQ(::chmod(P("a.txt").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(P("b.txt").c_str(), 0644), 0);
    int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t pid = StartChild(P("said"), held, [&] {
      if (c.ignored) ::signal(SIGINT, SIG_IGN);
      VogOutFile a, b;
      if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0) return 2;
      if (!Write(a.WriteTo().CStr(), "new a\n") || !Write(b.WriteTo().CStr(), "new b\n")) return 3;
      VogOutFile* group[] = {&a, &b};
      return VogPutInPlace(group, 2) == 0 ? 0 : 4;
    });
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(WaitForText(P("said"), waiting));
    for (const std::string& n : Names(dir_)) {
      if (n.find(".tmp-") != std::string::npos) {
        EXPECT_EQ(Stat(P(n)).st_mode & 0777, 0600u) << n;
      }
    }
    ::kill(pid, c.sig);
    // Time for the run to see the signal before the folder is free.
    ::usleep(200 * 1000);
    ::close(held);
    const int status = WaitFor(pid, 20);
    if (c.ignored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Read(P("said"));
      EXPECT_EQ(Read(P("said")), waiting);
      EXPECT_EQ(Read(P("a.txt")), "new a\n");
      EXPECT_EQ(Read(P("b.txt")), "new b\n");
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << status;
      EXPECT_EQ(Read(P("said")), waiting + "\nThe run was stopped: no output file was replaced.\n");
      EXPECT_EQ(Read(P("a.txt")), "old a\n");
      EXPECT_EQ(Read(P("b.txt")), "old b\n");
    }
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"a.txt", "b.txt", "said"}));
    std::system(("rm -f " + P("") + "*").c_str());
  }
}

// A name that leads to no file gets none until the whole new file takes
// its place: what the user's other process puts there meanwhile (after the
// run began, or in the instant after the run found the name free) is never
// taken for the run's. A stop or a failure leaves it; a run that goes on
// replaces a file there as it replaces any (a regular file that loses
// nothing), and never a link, which it does not follow.
TEST_F(LbaseOutFile, NothingIsMadeAtAFreeNameBeforeItsPlace) {
  enum End { kStop, kFail, kPlace };
  struct Case {
    const char* what;
    bool at_once;  // in the instant the run finds the name free, else once it has begun
    bool link;     // a link to the user's empty private file, else his text written there
    End end;
    int rc;        // of the put in place
    std::string text;  // at the name after
  } cases[] = {
      {"his text, then a stop", false, false, kStop, 0, "mine\n"},
      {"his text, then a failure", false, false, kFail, 0, "mine\n"},
      {"his text, then put in place", false, false, kPlace, 0, "the run's text\n"},
      {"his text at once, then a failure", true, false, kFail, 0, "mine\n"},
      {"a link at once, then a failure", true, true, kFail, 0, ""},
      {"a link, then put in place", false, true, kPlace, EEXIST, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Write(P("private.txt"), ""));
    ASSERT_EQ(::chmod(P("private.txt").c_str(), 0600), 0);
    auto meanwhile = [&] {
      return c.link ? ::symlink("private.txt", P("t.txt").c_str()) == 0 : Write(P("t.txt"), "mine\n");
    };
    int sig = 0;
    const int rc = InChild(
        [&] {
          const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          if (out < 0 || ::dup2(out, 1) < 0) return 2;
          bool done = false;
          if (c.at_once) {
            g_after_missing = P("t.txt");
            g_after_missing_do = [&] { done = meanwhile(); };
          }
          VogOutFile f;
          if (f.Begin(VString(P("t.txt").c_str())) != 0 || !Write(f.WriteTo().CStr(), "the run's text\n")) return 3;
          if (!c.at_once) {
            // Nothing at the name yet.
            struct stat st;
            if (::lstat(P("t.txt").c_str(), &st) == 0) return 4;
            done = meanwhile();
          }
          if (!done) return 7;
          if (c.end == kStop) ::raise(SIGTERM);
          if (c.end == kFail) return 0;
          const int e = VogPutInPlace(f);
          if (e != c.rc) return 5;
          return e == 0 || f.Why(e) == "another file took its name while the run wrote it; nothing was put in place"
                     ? 0
                     : 6;
        },
        &sig);
    EXPECT_EQ(rc, c.end == kStop ? -1 : 0);
    EXPECT_EQ(sig, c.end == kStop ? SIGTERM : 0);
    EXPECT_EQ(Read(P("t.txt")), c.text);
    EXPECT_EQ(Read(P("private.txt")), "");
    EXPECT_EQ(Stat(P("private.txt")).st_mode & 0777, 0600u);
    struct stat st;
    ASSERT_EQ(::lstat(P("t.txt").c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.link);
    ::unlink(P("said").c_str());
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"t.txt", "private.txt"}));
    ::unlink(P("t.txt").c_str());
  }
}

// A file written in place (it has another link) in a group whose folder
// another process holds locked: while the run waits for that lock, not one
// byte of the file changes, so that a run killed in that wait (SIGKILL)
// leaves it as it was.
TEST_F(LbaseOutFile, InPlaceTargetUnchangedWhileTheRunWaitsForALock) {
  ASSERT_TRUE(Write(P("t.txt"), "old\n"));
  ASSERT_EQ(::link(P("t.txt").c_str(), P("link.txt").c_str()), 0);
  const std::string waiting = "Waiting for the folder '" + dir_ + "': another process holds a lock on it.\n";
  const int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t pid = StartChild(P("said"), held, [&] {
    VogSetOutFileLockPatience(20000);
    VogOutFile t, u;
    if (t.Begin(VString(P("t.txt").c_str())) != 0 || u.Begin(VString(P("u.txt").c_str())) != 0) return 2;
    if (!Write(t.WriteTo().CStr(), "a new text, longer than the old\n") || !Write(u.WriteTo().CStr(), "u\n"))
      return 3;
    VogOutFile* group[] = {&t, &u};
    return VogPutInPlace(group, 2) == 0 ? 0 : 4;
  });
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WaitForText(P("said"), waiting));
  EXPECT_EQ(Read(P("t.txt")), "old\n");
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(held);
  EXPECT_EQ(Read(P("t.txt")), "old\n");
  EXPECT_EQ(Read(P("link.txt")), "old\n");
  EXPECT_EQ(Stat(P("t.txt")).st_nlink, 2u);
  EXPECT_FALSE(Names(dir_).count("u.txt"));
}

// The new text of a file written in place from the temporary folder (its
// own folder takes no new file) is given a name there for that step, so
// that a run killed then leaves the whole of it, only where no other user
// can take that name. In a temporary folder anyone may write (no sticky
// bit), another user who moves a name away and puts a file of his under it
// would leave the user's text out of the run's reach: the text gets no name
// there, and nothing is left there.
TEST_F(LbaseOutFile, TextWaitingInTheTemporaryFolderIsNamedOnlyWhereNoOneTakesIt) {
  const bool root = ::geteuid() == 0;
  if (root && !NobodyReaches(dir_)) GTEST_SKIP() << "the user 'nobody' cannot reach the test's folder " << dir_;
  const UmaskFor umask(022);
  ASSERT_EQ(::mkdir(P("closed").c_str(), 0755), 0);
  // As root the folder takes no new file from 'nobody'; otherwise from no one.
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "a temporary folder anyone may write" : "the user's own temporary folder");
    ::chmod(P("closed").c_str(), 0755);
    ASSERT_TRUE(Write(P("closed/t.txt"), "old\n"));
    ASSERT_EQ(::chmod(P("closed/t.txt").c_str(), 0666), 0);
    if (!root) {
      ASSERT_EQ(::chmod(P("closed").c_str(), 0555), 0);
    }
    std::system(("rm -rf " + P("tmp")).c_str());
    ASSERT_EQ(::mkdir(P("tmp").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(P("tmp").c_str(), shared ? 0777 : 0700), 0);
    if (root && !shared) {
      ASSERT_EQ(::chown(P("tmp").c_str(), 65534, 65534), 0);
    }
    ::setenv("TMPDIR", P("tmp").c_str(), 1);
    const int rc = InChild([&] {
      if (root && !BecomeNobody()) return 2;
      bool named = false;
      g_after_link = "t.txt.tmp-";
      g_after_link_do = [&](int dir, const char* name) {
        // The whole new text there; another user who may write the folder
        // moves the name away and puts his file under it.
        named = true;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d/", dir);
        if (Read(path + std::string(name)) != "new\n") named = false;
        if (shared && (::renameat(dir, name, dir, "moved") != 0 || !Write(path + std::string(name), "his\n")))
          named = false;
      };
      VogOutFile f;
      if (f.Begin(VString(P("closed/t.txt").c_str())) != 0 || !Write(f.WriteTo().CStr(), "new\n")) return 3;
      if (VogPutInPlace(f) != 0) return 4;
      g_after_link.clear();
      return named == !shared ? 0 : 5;
    });
    ::unsetenv("TMPDIR");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Read(P("closed/t.txt")), "new\n");
    EXPECT_EQ(Names(P("tmp")), std::set<std::string>{});
    ::chmod(P("closed").c_str(), 0755);
  }
}

}  // namespace

namespace {

// What body writes on standard output, run in a child process; *rc takes
// its exit code.
std::string SaidBy(const std::function<int()>& body, int* rc) {
  char tmpl[] = "/tmp/lbase_out_saidXXXXXX";
  const int out = ::mkstemp(tmpl);
  if (out < 0) return "cannot make a file for the child's output";
  ::unlink(tmpl);
  std::fflush(stdout);
  *rc = InChild([&] {
    if (::dup2(out, 1) < 0) return 99;
    const int r = body();
    std::fflush(stdout);
    return r;
  });
  std::string text;
  char buf[4096];
  ssize_t n;
  for (off_t at = 0; (n = ::pread(out, buf, sizeof buf, at)) > 0; at += n) text.append(buf, static_cast<size_t>(n));
  ::close(out);
  return text;
}

std::string Octal(mode_t m) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(m));
  return text;
}

}  // namespace

// A file system that takes no mode change (fchmod answers EPERM, as SFTP,
// bindfs --chmod-deny and many FUSE and SMB mounts do, ENOSYS or
// EOPNOTSUPP, or answers it as made and keeps the mode, as bindfs
// --chmod-ignore does) still gets the file, new or replacing one, alone or
// in a group, with the mode a copy cp makes there has: the mode of the file
// it replaces (whatever the umask), or that of a new file, which such a
// file system gives a file when it makes it. Where it gives every new file
// a mode of its own, the file keeps that, and one line says so. Any other
// failure of fchmod leaves the old file.
TEST_F(LbaseOutFile, FileSystemThatTakesNoModeStillGetsTheFile) {
  const UmaskFor umask(022);
  struct Case {
    int refusal;   // 0: answered as made, and ignored
    mode_t there;  // the mode of the file a.txt replaces (0: none)
    bool group;    // b.txt, new, goes with it
    mode_t made;   // the mode the file system gives every file it makes (0: the one asked)
  } cases[] = {{EPERM, 0, false, 0},   {ENOSYS, 0640, false, 0}, {EOPNOTSUPP, 0640, true, 0}, {EPERM, 0666, true, 0},
               {EPERM, 0, false, 0600}, {ENOSYS, 0640, true, 0600}, {0, 0, false, 0},         {0, 0664, true, 0},
               {0, 0640, true, 0600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refusal != 0 ? std::strerror(c.refusal) : "ignored") +
                 (c.there != 0 ? ", replacing " + Octal(c.there) : ", new") +
                 (c.group ? ", in a group" : "") + (c.made != 0 ? ", made " + Octal(c.made) : ""));
    std::system(("rm -f " + P("*")).c_str());
    if (c.there != 0) {
      ASSERT_TRUE(Write(P("a.txt"), "old\n"));
      ASSERT_EQ(::chmod(P("a.txt").c_str(), c.there), 0);
    }
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          VogOutFile a, b;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || !Write(a.WriteTo().CStr(), "new a\n")) return 2;
          if (c.group && (b.Begin(VString(P("b.txt").c_str())) != 0 || !Write(b.WriteTo().CStr(), "new b\n")))
            return 3;
          g_fchmod_refused = c.refusal;
          g_fchmod_ignored = c.refusal == 0;
          g_made_mode = c.made;
          VogOutFile* group[] = {&a, &b};
          return VogPutInPlace(group, c.group ? 2 : 1);
        },
        &rc);
    EXPECT_EQ(rc, 0) << said;
    EXPECT_EQ(Read(P("a.txt")), "new a\n");
    const mode_t a_mode = c.there != 0 ? c.there : 0644;
    EXPECT_EQ(Octal(Stat(P("a.txt")).st_mode & 07777), Octal(c.made != 0 ? c.made : a_mode));
    if (c.group) {
      EXPECT_EQ(Read(P("b.txt")), "new b\n");
      EXPECT_EQ(Octal(Stat(P("b.txt")).st_mode & 07777), Octal(c.made != 0 ? c.made : 0644));
    }
    std::string want;
    if (c.made != 0) {
      const std::string how = c.refusal != 0 ? std::strerror(c.refusal) : "it answers one as made and keeps the mode";
      const std::string why = ": the file system takes no change of mode (" + how + ").\n";
      want = "Note: '" + P("a.txt") + "' has the mode its file system gives it (" + Octal(c.made) + "), not " +
             Octal(a_mode) + why;
      if (c.group)
        want += "Note: '" + P("b.txt") + "' has the mode its file system gives it (" + Octal(c.made) + "), not 0644" +
                why;
    }
    EXPECT_EQ(said, want);
    EXPECT_EQ(Names(dir_), c.group ? (std::set<std::string>{"a.txt", "b.txt"}) : std::set<std::string>{"a.txt"});
  }
  // A failure of another kind is a failure, and so is a file with the mode
  // that cannot be made (a full disk): the old file stays.
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "no room for the file with the mode" : "fchmod fails");
    std::system(("rm -f " + P("*")).c_str());
    ASSERT_TRUE(Write(P("a.txt"), "old\n"));
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          VogOutFile a;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || !Write(a.WriteTo().CStr(), "new a\n")) return 2;
          g_fchmod_refused = full ? EPERM : EIO;
          g_create_refused = full ? ENOSPC : 0;
          return VogPutInPlace(a);
        },
        &rc);
    EXPECT_EQ(rc, full ? ENOSPC : EIO);
    EXPECT_EQ(said, "");
    EXPECT_EQ(Read(P("a.txt")), "old\n");
    EXPECT_EQ(Names(dir_), std::set<std::string>{"a.txt"});
  }
}

// On a file system that takes no mode change, the copies that give a
// group's files their modes are all made before the first file takes its
// place, so that a run killed (SIGKILL) while the last is made leaves every
// target as it was, never a new file beside an old one.
TEST_F(LbaseOutFile, GroupCopiedForItsModesBeforeAnyFileIsReplaced) {
  ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
  ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
  ASSERT_EQ(::chmod(P("a.txt").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(P("b.txt").c_str(), 0640), 0);
  int sig = 0;
  InChild(
      [&] {
        VogOutFile a, b;
        if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0 ||
            !Write(a.WriteTo().CStr(), "a new\n") || !Write(b.WriteTo().CStr(), "b new\n"))
          return 2;
        g_fchmod_refused = EPERM;
        g_after_create = "b.txt.tmp-";
        g_after_create_do = [] { ::raise(SIGKILL); };
        VogOutFile* group[] = {&a, &b};
        VogPutInPlace(group, 2);
        return 3;
      },
      &sig);
  EXPECT_EQ(sig, SIGKILL);
  EXPECT_EQ(Read(P("a.txt")), "a old\n");
  EXPECT_EQ(Read(P("b.txt")), "b old\n");
}

// A copy made for its mode whose owner and group the file system refuses,
// where it gave them to the first temporary file, is no failure: the file
// is written in place, as one whose owner cannot be given is, and keeps its
// inode, owner, group and mode; the other file of its group still takes its
// place by its own copy.
TEST_F(LbaseOutFile, CopyThatTakesNoOwnerIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file another user's owner";
  struct Case {
    const char* what;
    bool group;
    std::set<int> refused;  // the calls of fchown refused: the temporary files', then the copies'
    bool a_in_place, b_in_place;
  } cases[] = {
      {"alone", false, {2}, true, false},
      {"the group's first copy", true, {3}, true, false},
      {"the group's second copy", true, {4}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -f " + P("*")).c_str());
    for (const auto& [name, mode] : {std::pair<const char*, mode_t>{"a.txt", 0640}, {"b.txt", 0664}}) {
      ASSERT_TRUE(Write(P(name), "old\n"));
      ASSERT_EQ(::chmod(P(name).c_str(), mode), 0);
      ASSERT_EQ(::chown(P(name).c_str(), 65534, 65534), 0);
    }
    const ino_t a_ino = Stat(P("a.txt")).st_ino, b_ino = Stat(P("b.txt")).st_ino;
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          VogOutFile a, b;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || !Write(a.WriteTo().CStr(), "a new\n")) return 100;
          if (c.group && (b.Begin(VString(P("b.txt").c_str())) != 0 || !Write(b.WriteTo().CStr(), "b new\n")))
            return 101;
          g_fchmod_refused = EPERM;
          g_fchown_calls = 0;
          g_fchown_refused_calls = c.refused;
          VogOutFile* group[] = {&a, &b};
          return VogPutInPlace(group, c.group ? 2 : 1);
        },
        &rc);
    EXPECT_EQ(rc, 0) << said;
    EXPECT_EQ(said, "");
    const std::pair<const char*, mode_t> files[] = {{"a.txt", 0640}, {"b.txt", 0664}};
    for (const auto& [name, mode] : files) {
      SCOPED_TRACE(name);
      const bool a = name[0] == 'a';
      const struct stat st = Stat(P(name));
      EXPECT_EQ(Read(P(name)), a || c.group ? std::string(name).substr(0, 1) + " new\n" : "old\n");
      EXPECT_EQ(st.st_ino == (a ? a_ino : b_ino), a ? c.a_in_place : c.b_in_place || !c.group);
      EXPECT_EQ(Octal(st.st_mode & 07777), Octal(mode));
      EXPECT_EQ(st.st_uid, 65534u);
      EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"a.txt", "b.txt"}));
  }
}

// A group whose first file can keep no second name by a link (a file system
// without hard links, a full disk: linkat refused) keeps it another way,
// so that when a later file of the group fails both are as they were: the
// old file swaps names with the new one in one step, or, where the file
// system swaps none, is moved aside by a rename; where it can be kept no
// way, nothing is put in place. A file that cannot be given back keeps its
// old text under its second name, and what is said names it.
TEST_F(LbaseOutFile, GroupNeverLeftHalfNew) {
  struct Case {
    const char* what;
    int link;      // linkat's refusal
    int exchange;  // RENAME_EXCHANGE's refusal
    bool aside;    // the move aside refused (EPERM)
    bool back;     // the way back refused (EIO)
    int want;      // VogPutInPlace's answer
    bool a_new;    // a.txt holds its new text after all
  } cases[] = {
      {"no hard links, swapped", EPERM, 0, false, false, EIO, false},
      {"no hard links, moved aside", EOPNOTSUPP, EINVAL, false, false, EIO, false},
      {"full disk, moved aside", ENOSPC, EINVAL, false, false, EIO, false},
      {"another file system, kept no way", EXDEV, EINVAL, true, false, EPERM, false},
      {"linked, no way back", 0, EINVAL, false, true, EIO, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -f " + P("*")).c_str());
    ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
    ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          VogOutFile a, b;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0 ||
              !Write(a.WriteTo().CStr(), "a new\n") || !Write(b.WriteTo().CStr(), "b new\n"))
            return 100;
          g_link_refused = c.link;
          g_exchange_refused = c.exchange;
          g_refused_errno = c.aside ? EPERM : EIO;
          if (c.aside) g_refused_from = {"a.txt"};
          // The second rename of the group fails.
          g_refused_to = {"b.txt"};
          if (c.back) {
            g_after_rename = "a.txt";
            g_after_rename_do = [] { g_refused_to.insert("a.txt"); };
          }
          VogOutFile* group[] = {&a, &b};
          size_t failed = 9;
          const int e = VogPutInPlace(group, 2, &failed);
          std::printf("%s\n", VogOutFilesLeft(group, 2).c_str());
          if (c.aside) std::printf("%s\n", a.Why(e).c_str());
          return e == c.want && failed == (c.aside ? 0u : 1u) ? 0 : 101;
        },
        &rc);
    EXPECT_EQ(rc, 0) << said;
    EXPECT_EQ(Read(P("b.txt")), "b old\n");
    EXPECT_EQ(Read(P("a.txt")), c.a_new ? "a new\n" : "a old\n");
    std::set<std::string> names = Names(dir_);
    std::string kept;
    for (const std::string& n : names)
      if (n.rfind("a.txt.tmp-", 0) == 0) kept = n;
    if (c.a_new) {
      ASSERT_FALSE(kept.empty());
      EXPECT_EQ(Read(P(kept)), "a old\n");
      EXPECT_EQ(said, "'" + P("a.txt") + "' holds its new text, its old text is kept in '" + P(kept) + "'; '" +
                          P("b.txt") + "' is as it was before\n");
    } else {
      EXPECT_EQ(names, (std::set<std::string>{"a.txt", "b.txt"}));
      std::string want = "'" + P("a.txt") + "' is as it was before; '" + P("b.txt") + "' is as it was before\n";
      if (c.aside)
        want += "the file it replaces can keep no second name there, its way back should a later file of its group "
                "fail (a link: Invalid cross-device link; a rename: Operation not permitted); nothing was put in "
                "place\n";
      EXPECT_EQ(said, want);
    }
  }
}

// An output name is the file the kernel finds for it: '..' after a link to
// a folder is the folder above the link's target, not the folder of the
// link; '..' after a folder is the folder that holds it; '..' after a name
// that is not there finds nothing.
TEST_F(LbaseOutFile, NameWithDotDotAfterALinkIsTheKernels) {
  ASSERT_EQ(::mkdir(P("real").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(P("far").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(P("far/deep").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("far/deep", P("lnk").c_str()), 0);
  ASSERT_EQ(::symlink(P("far/deep").c_str(), P("abs").c_str()), 0);
  struct Case {
    const char* name;
    int begun;
    const char* written;  // where the text goes ("" for nowhere)
    std::string shown;    // VogOutFileName
  } cases[] = {
      {"lnk/../t.txt", 0, "far/t.txt", P("lnk/../t.txt")},
      {"abs/../u.txt", 0, "far/u.txt", P("abs/../u.txt")},
      {"real/../t.txt", 0, "t.txt", P("t.txt")},
      {"far/deep/../../v.txt", 0, "v.txt", P("v.txt")},
      {"lnk/../deep/../w.txt", 0, "far/w.txt", P("lnk/../w.txt")},
      {"nothere/../t.txt", ENOENT, "", P("nothere/../t.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Write(P("t.txt"), "mine\n"));
    const std::set<std::string> before = Names(dir_);
    EXPECT_EQ(std::string(VogOutFileName(VString(P(c.name).c_str())).CStr()), c.shown);
    EXPECT_EQ(Replace(P(c.name), "new\n"), c.begun);
    if (std::string(c.written) == "t.txt") {
      EXPECT_EQ(Read(P("t.txt")), "new\n");
    } else {
      EXPECT_EQ(Read(P("t.txt")), "mine\n");
      if (*c.written) {
        EXPECT_EQ(Read(P(c.written)), "new\n");
        ::unlink(P(c.written).c_str());
      }
    }
    EXPECT_EQ(Names(dir_), before);
    EXPECT_EQ(Names(P("far")), std::set<std::string>{"deep"});
  }
}

namespace {

// text with "$a", "$b" the paths of a.txt and b.txt, and "$A", "$B" the
// paths of the names "a.txt.tmp-..." and "b.txt.tmp-..." left in dir.
std::string Expand(std::string text, const std::string& dir) {
  std::string left_a, left_b;
  for (const std::string& n : Names(dir)) {
    if (n.rfind("a.txt.tmp-", 0) == 0) left_a = dir + "/" + n;
    if (n.rfind("b.txt.tmp-", 0) == 0) left_b = dir + "/" + n;
  }
  const std::pair<const char*, std::string> marks[] = {
      {"$a", dir + "/a.txt"}, {"$b", dir + "/b.txt"}, {"$A", left_a}, {"$B", left_b}};
  for (const auto& m : marks)
    for (size_t at; (at = text.find(m.first)) != std::string::npos;) text.replace(at, 2, m.second);
  return text;
}

}  // namespace

// After a second failure, what is said is what is on disk: a name of the
// run's own that cannot be removed (a replaced file's second name after a
// finished run, a temporary file after a discard, a failed group, or a
// finished write in place) is named with what it holds; a file written in
// place whose first write fails and whose cut back to its old length fails
// too holds its old text and, after it, a part of its new text; one whose
// shorter new text was written whole but whose cut to its new length
// failed holds that text and, after it, the end of its old text; one whose
// every byte was written but whose fsync failed holds its whole new text,
// which its device did not confirm.
TEST_F(LbaseOutFile, WhatIsSaidAfterTwoFailuresIsOnDisk) {
  struct Case {
    const char* what;
    bool linked;   // a.txt and b.txt have other links: written in place
    bool alone;    // a.txt alone, not b.txt with it
    bool discard;  // discarded, not put in place
    bool rename_b;       // the rename onto b.txt refused (EIO)
    std::set<std::string> unlink_refused;
    bool start_write;    // the first write over a target's old text refused
    bool cut;            // the cut of a target back to its old length refused
    bool fsync;          // the fsync of a target written in place refused
    int want;
    const char* said;    // on standard output
    const char* a_holds;
    const char* left_a_holds;  // "$A", when a name is left for a.txt
    const char* a_was = "a old\n";
  } cases[] = {
      {"a replaced file's second name left after a finished run", false, false, false, false, {"a.txt.tmp-"}, false,
       false, false, 0,
       "Note: '$a' holds its new text, and its old text is left in '$A', a second name of it that could not be "
       "removed (Input/output error).\n",
       "a new text\n", "a old\n"},
      {"temporary files left after a discard", false, false, true, false, {"a.txt.tmp-", "b.txt.tmp-"}, false, false,
       false, 0,
       "'$a' is as it was before, and its temporary file '$A' could not be removed (Input/output error) and is left "
       "empty; '$b' is as it was before, and its temporary file '$B' could not be removed (Input/output error) and "
       "is left empty\n",
       "a old\n", ""},
      {"a temporary file left after a failed group", false, false, false, true, {"b.txt.tmp-"}, false, false, false,
       EIO,
       "'$a' is as it was before; '$b' is as it was before, and its temporary file '$B' could not be removed "
       "(Input/output error) and is left empty\n",
       "a old\n", nullptr},
      {"a temporary file left after a finished write in place", true, true, false, false, {"a.txt.tmp-"}, false,
       false, false, 0,
       "Note: '$a' holds its new text, and its temporary file '$A' could not be removed (Input/output error) and is "
       "left empty.\n",
       "a new text\n", ""},
      {"first write in place and the cut back refused", true, true, false, false, {}, true, true, false, EIO,
       "'$a' holds its old text in its first 6 bytes and, after them, 5 bytes of its new text that could not be cut "
       "off (Input/output error)\n",
       "a old\ntext\n", nullptr},
      {"a shorter text written whole in place, its cut refused", true, true, false, false, {}, false, true, false, EIO,
       "'$a' holds its whole new text in its first 11 bytes and, after them, the last 17 bytes of its old text, "
       "which could not be cut off (Input/output error), and the whole new text is kept in '$A'\n",
       "a new text\nd text, and more\n", "a new text\n", "a longer old text, and more\n"},
      {"every byte written in place, its fsync refused", true, true, false, false, {}, false, false, true, EIO,
       "'$a' holds its whole new text, written over its old text, but the device did not confirm that it is on disk "
       "(Input/output error), and the whole new text is kept in '$A'\n",
       "a new text\n", "a new text\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -f " + P("*")).c_str());
    ASSERT_TRUE(Write(P("a.txt"), c.a_was));
    ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
    if (c.linked) {
      ASSERT_EQ(::link(P("a.txt").c_str(), P("a.lnk").c_str()), 0);
      ASSERT_EQ(::link(P("b.txt").c_str(), P("b.lnk").c_str()), 0);
    }
    const std::set<ino_t> targets = {Stat(P("a.txt")).st_ino, Stat(P("b.txt")).st_ino};
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          VogOutFile a, b;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || !Write(a.WriteTo().CStr(), "a new text\n")) return 100;
          if (!c.alone && (b.Begin(VString(P("b.txt").c_str())) != 0 || !Write(b.WriteTo().CStr(), "b new text\n")))
            return 101;
          g_unlink_refused = c.unlink_refused;
          g_refused_errno = EIO;
          if (c.rename_b) g_refused_to = {"b.txt"};
          if (c.start_write) g_start_write_refused = targets;
          if (c.cut) g_cut_refused = targets;
          if (c.fsync) g_fsync_refused = targets;
          VogOutFile* group[] = {&a, &b};
          const size_t n = c.alone ? 1 : 2;
          int e = 0;
          if (c.discard) {
            a.Discard();
            b.Discard();
          } else {
            e = VogPutInPlace(group, n);
          }
          if (c.discard || e != 0) std::printf("%s\n", VogOutFilesLeft(group, n).c_str());
          return e;
        },
        &rc);
    EXPECT_EQ(rc, c.want) << said;
    EXPECT_EQ(said, Expand(c.said, dir_));
    EXPECT_EQ(Read(P("a.txt")), c.a_holds);
    const std::string left_a = Expand("$A", dir_);
    EXPECT_EQ(!left_a.empty(), c.left_a_holds != nullptr) << left_a;
    if (c.left_a_holds != nullptr) {
      EXPECT_EQ(Read(left_a), c.left_a_holds);
    }
  }
}

// A group whose files are renamed into place and overwritten in place (a
// file with other links): the files renamed keep their old text under a
// second name until every file written in place is whole. Where a write in
// place fails before it changed its file (a failing device, a full disk of
// a file system that writes changed blocks elsewhere), the files renamed
// get their old text back, whichever comes first in the group; where it
// changed its file, or a file cannot be given back, the old text of each
// renamed file is kept under its second name, and what is said names it.
// A group whose last renamed file can keep no second name puts nothing in
// place.
TEST_F(LbaseOutFile, FilesRenamedComeBackWhenAWriteInPlaceFails) {
  enum Fault { kStartWrite, kStartWriteNoRoom, kSecondStartWrite, kFsync, kStartWriteNoWayBack, kNoSecondName };
  struct Case {
    const char* what;
    std::vector<std::string> linked;  // written in place
    bool with_c;                      // c.txt, new, goes with them (renamed)
    Fault fault;
    int want;
    const char* said;  // VogOutFilesLeft where the group is not as before, then Why
    const char* a_holds;
    const char* b_holds;
    const char* left_a_holds;  // "$A", when a name is left for a.txt
  } cases[] = {
      {"b in place, its first write refused", {"b"}, false, kStartWrite, EIO, "", "a old\n", "b old\n", nullptr},
      {"a in place, no room for its first write", {"a"}, false, kStartWriteNoRoom, ENOSPC, "", "a old\n",
       "b old\n", nullptr},
      {"b in place after a and a new c.txt", {"b"}, true, kStartWrite, EIO, "", "a old\n", "b old\n", nullptr},
      {"a and b in place, the second one's first write refused", {"a", "b"}, true, kSecondStartWrite, EIO, "",
       nullptr, nullptr, nullptr},
      {"b in place, its first write refused, a's way back refused", {"b"}, false, kStartWriteNoWayBack, EIO,
       "'$a' holds its new text, its old text is kept in '$A'; '$b' is as it was before", "a new text\n",
       "b old\n", "a old\n"},
      {"b in place, every byte written, its fsync refused", {"b"}, false, kFsync, EIO,
       "'$a' holds its new text, its old text is kept in '$A'; '$b' holds its whole new text, written over its old "
       "text, but the device did not confirm that it is on disk (Input/output error), and the whole new text is "
       "kept in '$B'",
       "a new text\n", "b new text\n", "a old\n"},
      {"b in place, a can keep no second name", {"b"}, false, kNoSecondName, EPERM,
       "the file it replaces can keep no second name there, its way back should a later file of its group fail (a "
       "link: Invalid cross-device link; a rename: Operation not permitted); nothing was put in place",
       "a old\n", "b old\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -f " + P("*")).c_str());
    ASSERT_TRUE(Write(P("a.txt"), "a old\n"));
    ASSERT_TRUE(Write(P("b.txt"), "b old\n"));
    for (const std::string& l : c.linked) ASSERT_EQ(::link(P(l + ".txt").c_str(), P(l + ".lnk").c_str()), 0);
    // Of two files written in place, the one written second (the run takes
    // them by their inodes).
    const ino_t a_ino = Stat(P("a.txt")).st_ino, b_ino = Stat(P("b.txt")).st_ino;
    const std::string first = a_ino < b_ino ? "a" : "b", second = a_ino < b_ino ? "b" : "a";
    const std::string failing = c.fault == kSecondStartWrite ? second : c.linked.front();
    const ino_t failing_ino = failing == "a" ? a_ino : b_ino;
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          VogOutFile a, b, n;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0 ||
              (c.with_c && n.Begin(VString(P("c.txt").c_str())) != 0) || !Write(a.WriteTo().CStr(), "a new text\n") ||
              !Write(b.WriteTo().CStr(), "b new text\n") || (c.with_c && !Write(n.WriteTo().CStr(), "c new\n")))
            return 100;
          switch (c.fault) {
            case kStartWriteNoRoom:
              g_start_write_errno = ENOSPC;
              [[fallthrough]];
            case kStartWrite:
            case kSecondStartWrite:
              g_start_write_refused = {failing_ino};
              break;
            case kStartWriteNoWayBack:
              g_start_write_refused = {failing_ino};
              g_exchange_refused = EIO;
              g_refused_errno = EIO;
              g_after_rename = "a.txt";
              g_after_rename_do = [] { g_refused_to.insert("a.txt"); };
              break;
            case kFsync:
              g_fsync_refused = {failing_ino};
              break;
            case kNoSecondName:
              g_link_refused = EXDEV;
              g_exchange_refused = EINVAL;
              g_refused_errno = EPERM;
              g_refused_from = {"a.txt"};
              break;
          }
          VogOutFile* group[] = {&a, &b, &n};
          const size_t count = c.with_c ? 3 : 2;
          size_t failed = 9;
          const int e = VogPutInPlace(group, count, &failed);
          if (!VogOutFilesAsBefore(group, count)) std::printf("%s", VogOutFilesLeft(group, count).c_str());
          if (c.fault == kNoSecondName) std::printf("%s", a.Why(e).c_str());
          const size_t failing_at = c.fault == kNoSecondName ? 0 : failing == "a" ? 0 : 1;
          return e == c.want && failed == failing_at ? 0 : 101;
        },
        &rc);
    EXPECT_EQ(rc, 0) << said;
    std::string want = Expand(c.said, dir_);
    if (c.fault == kSecondStartWrite) {
      // The first file written in place is new, its old text overwritten;
      // the other is as it was, and c.txt is not there.
      for (const std::string f : {"a", "b"})
        want += "'" + P(f + ".txt") + "' " +
                (f == first ? "holds its new text, its old text is gone" : "is as it was before") + "; ";
      want += "no file '" + P("c.txt") + "' was made";
      EXPECT_EQ(Read(P(first + ".txt")), first + " new text\n");
      EXPECT_EQ(Read(P(second + ".txt")), second + " old\n");
    } else {
      EXPECT_EQ(Read(P("a.txt")), c.a_holds);
      EXPECT_EQ(Read(P("b.txt")), c.b_holds);
    }
    EXPECT_EQ(said, want);
    const std::string left_a = Expand("$A", dir_);
    EXPECT_EQ(!left_a.empty(), c.left_a_holds != nullptr) << left_a;
    if (c.left_a_holds != nullptr) {
      EXPECT_EQ(Read(left_a), c.left_a_holds);
    }
    std::set<std::string> names = {"a.txt", "b.txt"};
    for (const std::string& l : c.linked) names.insert(l + ".lnk");
    if (!left_a.empty()) names.insert(left_a.substr(dir_.size() + 1));
    const std::string left_b = Expand("$B", dir_);
    if (c.fault == kFsync) names.insert(left_b.substr(dir_.size() + 1));
    EXPECT_EQ(Names(dir_), names);
  }
}

namespace {

// Every name in dir with what it holds (a link: where it leads).
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const std::string& n : Names(dir)) {
    char to[PATH_MAX];
    const ssize_t len = ::readlink((dir + "/" + n).c_str(), to, sizeof to - 1);
    out[n] = len >= 0 ? "-> " + std::string(to, static_cast<size_t>(len)) : Read(dir + "/" + n);
  }
  return out;
}

// Whether fallocate reserves room in dir, its file's size as it was.
bool ReservesRoom(const std::string& dir) {
  const std::string probe = dir + "/probe";
  const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::syscall(SYS_fallocate, fd, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
  ::close(fd);
  ::unlink(probe.c_str());
  return ok;
}

}  // namespace

// Two names of a group that lead to one file (a link from one to the
// other, either way; two hard links of one file; a link that leads to no
// file yet, to the other's name) are one output: VogOutFilesAreOne tells
// so, and VogPutInPlace refuses the group before anything changes, naming
// the other, and never waits for its own lock. Two files, and names of the
// null device, are not one.
TEST_F(LbaseOutFile, GroupWhoseTwoNamesAreOneFileIsRefused) {
  struct Case {
    const char* what;
    const char* make;  // shell commands in the folder
    const char* a;
    const char* b;
    bool one;
  } cases[] = {
      {"b a link to a", "echo 'a old' > a.txt && ln -s a.txt b.txt", "a.txt", "b.txt", true},
      {"a a link to b", "echo 'b old' > b.txt && ln -s b.txt a.txt", "a.txt", "b.txt", true},
      {"two hard links of one file", "echo 'a old' > a.txt && ln a.txt b.txt", "a.txt", "b.txt", true},
      {"b a link to a, which is not there", "ln -s a.txt b.txt", "a.txt", "b.txt", true},
      {"b a link to a, through a link to the folder", "echo 'a old' > a.txt && ln -s . here && ln -s here/a.txt b.txt",
       "a.txt", "b.txt", true},
      {"two files", "echo 'a old' > a.txt && echo 'b old' > b.txt", "a.txt", "b.txt", false},
      {"two new files", "true", "a.txt", "b.txt", false},
      {"the null device, and a link to it", "ln -s /dev/null b.txt", "/dev/null", "b.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -rf " + P("*")).c_str());
    ASSERT_EQ(std::system(("cd " + dir_ + " && " + c.make).c_str()), 0);
    const std::string a = c.a[0] == '/' ? c.a : P(c.a), b = P(c.b);
    EXPECT_EQ(VogOutFilesAreOne(VString(a.c_str()), VString(b.c_str())), c.one);
    EXPECT_EQ(VogOutFilesAreOne(VString(b.c_str()), VString(a.c_str())), c.one);
    if (!c.one) continue;
    const std::map<std::string, std::string> before = Snapshot(dir_);
    int rc = -1;
    const std::string said = SaidBy(
        [&] {
          // Two locks of one file would wait for each other without end.
          ::alarm(20);
          VogOutFile fa, fb;
          if (fa.Begin(VString(a.c_str())) != 0 || fb.Begin(VString(b.c_str())) != 0 ||
              !Write(fa.WriteTo().CStr(), "a new\n") || !Write(fb.WriteTo().CStr(), "b new\n"))
            return 100;
          VogOutFile* group[] = {&fa, &fb};
          size_t failed = 9;
          const int e = VogPutInPlace(group, 2, &failed);
          std::printf("%d %zu %s\n%s\n", e, failed, fb.Why(e).c_str(), VogOutFilesLeft(group, 2).c_str());
          return 0;
        },
        &rc);
    EXPECT_EQ(rc, 0) << said;
    EXPECT_EQ(said, std::to_string(EINVAL) + " 1 it is one file with '" + a +
                        "', which its group writes too; nothing was put in place\n" +
                        (before.count("a.txt") != 0 ? "'" + a + "' is as it was before; '" + b + "' is as it was before"
                                                    : "no file '" + a + "' was made; no file '" + b + "' was made") +
                        "\n");
    EXPECT_EQ(Snapshot(dir_), before);
  }
}

// No file of a group changes before the group's first rename: a file
// written in place that grows has the room reserved at its end, its size
// and bytes as they were, and grows into it only when its overwrite starts;
// where the file system reserves no room (fallocate refused EOPNOTSUPP) it
// grows right after the renames, before any old text is overwritten. A run
// killed (SIGKILL) at the first rename, or at the first write over an old
// text, leaves every other file of the group with its old bytes; a full
// disk that refuses the room, reserved or written, leaves the whole group
// as it was.
TEST_F(LbaseOutFile, NoFileOfAGroupChangesBeforeItsFirstRename) {
  enum Moment { kNoKill, kFirstRename, kFirstOverwrite };
  struct Case {
    const char* what;
    std::vector<std::string> linked;  // written in place
    int fallocate;     // its refusal (0: the file system's answer)
    bool end_refused;  // the write that grows a file in place refused (ENOSPC)
    Moment kill;
    int want;          // VogPutInPlace's answer, where the run is not killed
  } cases[] = {
      {"b in place, killed at the first rename", {"b"}, 0, false, kFirstRename, 0},
      {"b in place, no room reserved, killed at the first rename", {"b"}, EOPNOTSUPP, false, kFirstRename, 0},
      {"a and b in place, killed at the first write over an old text", {"a", "b"}, 0, false, kFirstOverwrite, 0},
      {"b in place, no room for it", {"b"}, ENOSPC, false, kNoKill, ENOSPC},
      {"a and b in place, no room for them", {"a", "b"}, ENOSPC, false, kNoKill, ENOSPC},
      {"b in place, no room reserved, none to grow into", {"b"}, EOPNOTSUPP, true, kNoKill, ENOSPC},
      {"a and b in place, no room reserved", {"a", "b"}, EOPNOTSUPP, false, kNoKill, 0},
  };
  const bool reserves = ReservesRoom(dir_);
  const std::string a_old = "a old\n", b_old = "b old\n";
  const std::string a_new = "a new, longer text\n", b_new = "b new, longer text\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fallocate == 0 && !reserves) {
      std::printf("skipped (this file system reserves no room): %s\n", c.what);
      continue;
    }
    std::system(("rm -f " + P("*")).c_str());
    ASSERT_TRUE(Write(P("a.txt"), a_old));
    ASSERT_TRUE(Write(P("b.txt"), b_old));
    for (const std::string& l : c.linked) ASSERT_EQ(::link(P(l + ".txt").c_str(), P(l + ".lnk").c_str()), 0);
    const ino_t a_ino = Stat(P("a.txt")).st_ino, b_ino = Stat(P("b.txt")).st_ino;
    int sig = 0;
    const int rc = InChild(
        [&] {
          VogOutFile a, b;
          if (a.Begin(VString(P("a.txt").c_str())) != 0 || b.Begin(VString(P("b.txt").c_str())) != 0 ||
              !Write(a.WriteTo().CStr(), a_new) || !Write(b.WriteTo().CStr(), b_new))
            return 100;
          g_fallocate_refused = c.fallocate;
          if (c.end_refused) g_end_write_refused = {a_ino, b_ino};
          g_kill_at_rename = c.kill == kFirstRename;
          if (c.kill == kFirstOverwrite) g_kill_at_start_write = {a_ino, b_ino};
          VogOutFile* group[] = {&a, &b};
          return VogPutInPlace(group, 2) == c.want ? 0 : 101;
        },
        &sig);
    if (c.kill == kFirstRename) {
      EXPECT_EQ(sig, SIGKILL);
      EXPECT_EQ(Read(P("a.txt")), a_old);
      EXPECT_EQ(Read(P("b.txt")), b_old);
    } else if (c.kill == kFirstOverwrite) {
      // The file overwritten first (the run takes them by their inodes) is
      // given its new end as its overwrite starts; the other is untouched.
      EXPECT_EQ(sig, SIGKILL);
      const bool a_first = a_ino < b_ino;
      EXPECT_EQ(Read(P(a_first ? "b.txt" : "a.txt")), a_first ? b_old : a_old);
      EXPECT_EQ(Read(P(a_first ? "a.txt" : "b.txt")),
                a_first ? a_old + a_new.substr(a_old.size()) : b_old + b_new.substr(b_old.size()));
    } else {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(Read(P("a.txt")), c.want == 0 ? a_new : a_old);
      EXPECT_EQ(Read(P("b.txt")), c.want == 0 ? b_new : b_old);
      std::set<std::string> names = {"a.txt", "b.txt"};
      for (const std::string& l : c.linked) names.insert(l + ".lnk");
      EXPECT_EQ(Names(dir_), names);
    }
  }
}
