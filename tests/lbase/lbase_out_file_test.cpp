// Output files put in place only when complete: a write that fails keeps
// what was there, a file the user may not write is never replaced, and a
// replaced file keeps its inode, mode, owner and links.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "lbase/debug.h"
#include "lbase/out_file.h"

namespace {

// A rename refused as the kernel refuses one onto a mount point (EBUSY) or
// onto another file system (EXDEV): onto a file of this name, with this
// error. Empty: every rename is made.
std::string g_refused;
int g_refused_errno = 0;

}  // namespace

// The rename of this test program: it takes the C library's place for every
// caller in the program, the output files among them.
extern "C" int rename(const char* from, const char* to) noexcept {
  const char* slash = std::strrchr(to, '/');
  if (!g_refused.empty() && g_refused == (slash != nullptr ? slash + 1 : to)) {
    errno = g_refused_errno;
    return -1;
  }
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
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

// Becomes the unprivileged user 'nobody' (in a child process).
bool BecomeNobody() { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }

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
  void TearDown() override { std::system(("chmod -R u+w " + dir_ + "; rm -rf " + dir_).c_str()); }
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

  // No regular file: written as it is; a folder: refused.
  VogOutFile f;
  ASSERT_EQ(f.Begin(VString("/dev/null")), 0);
  EXPECT_STREQ(f.WriteTo().CStr(), "/dev/null");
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

// A file overwritten in place (it has another link) is locked while it is
// overwritten: a second writer waits for the lock, and a stop while it waits
// leaves the file as it was.
TEST_F(LbaseOutFile, OverwriteInPlaceWaitsForTheLock) {
  ASSERT_TRUE(Write(P("t.txt"), "old\n"));
  ASSERT_EQ(::link(P("t.txt").c_str(), P("link.txt").c_str()), 0);
  const int held = ::open(P("t.txt").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopped while it waits" : "lock given up");
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(P("said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) ::dup2(out, 1);
      ::_exit(Replace(P("link.txt"), "new text\n"));
    }
    ASSERT_GT(pid, 0);
    ::usleep(300 * 1000);
    EXPECT_EQ(Read(P("t.txt")), "old\n");
    if (stop) {
      ::kill(pid, SIGTERM);
    } else {
      ::flock(held, LOCK_UN);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (stop) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
      EXPECT_EQ(Read(P("t.txt")), "old\n");
      EXPECT_EQ(Read(P("said")), "\nThe run was stopped: no output file was replaced.\n");
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(Read(P("link.txt")), "new text\n");
    }
    ::unlink(P("said").c_str());
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"t.txt", "link.txt"}));
  }
  ::close(held);
}

// Another user: a file it may not write is refused and stays as it was; one
// it may write is overwritten and keeps its owner; in a folder that takes
// no new file, a file it may write waits in a temporary file in the
// temporary folder (TMPDIR), which goes when the file is written or the run
// stopped, and where no temporary file can be made there either the file
// is refused and stays as it was.
TEST_F(LbaseOutFile, FilesOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as the user 'nobody' too";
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
    // The text waits in the temporary folder, only its owner's, named by
    // the process's own link to it.
    const std::string to = f.WriteTo().CStr();
    char real[PATH_MAX] = {};
    if (::readlink(to.c_str(), real, sizeof real - 1) <= 0) to.copy(real, sizeof real - 1);
    struct stat st;
    if (std::string(real).rfind(P("tmp/open.txt.tmp-"), 0) != 0 || ::stat(to.c_str(), &st) != 0 ||
        (st.st_mode & 0777) != 0600)
      return 6;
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

// A temporary folder that anyone may write and that has no sticky bit lets
// another user rename the temporary file there and put a file of his own, or
// a link, under its name: the text written and the text put in place are
// still the run's own, and the file a link names is not written.
TEST_F(LbaseOutFile, TemporaryFileSwappedInTheTemporaryFolder) {
  const bool root = ::geteuid() == 0;
  ASSERT_EQ(::mkdir(P("closed").c_str(), 0755), 0);
  ASSERT_TRUE(Write(P("closed/t.txt"), "old\n"));
  ASSERT_EQ(::chmod(P("closed/t.txt").c_str(), 0666), 0);
  ASSERT_TRUE(Write(P("victim.txt"), "victim\n"));
  ASSERT_EQ(::chmod(P("victim.txt").c_str(), 0666), 0);
  // As root the folder takes no new file from 'nobody'; otherwise from no one.
  if (!root) {
    ASSERT_EQ(::chmod(P("closed").c_str(), 0555), 0);
  }
  ASSERT_EQ(::mkdir(P("tmp").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(P("tmp").c_str(), 0777), 0);
  ::setenv("TMPDIR", P("tmp").c_str(), 1);
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link before the text is written" : "another file before it is put in place");
    const int rc = InChild([&] {
      if (root && !BecomeNobody()) return 2;
      VogOutFile f;
      if (f.Begin(VString(P("closed/t.txt").c_str())) != 0) return 3;
      const std::set<std::string> names = Names(P("tmp"));
      if (names.size() != 1) return 4;
      const std::string temp = P("tmp/" + *names.begin());
      // What another user may do in such a folder.
      auto swap = [&] {
        return ::rename(temp.c_str(), P("tmp/moved").c_str()) == 0 &&
               (link ? ::symlink(P("victim.txt").c_str(), temp.c_str()) == 0 : Write(temp, "swapped\n"));
      };
      if (link && !swap()) return 5;
      if (!Write(f.WriteTo().CStr(), "new\n")) return 6;
      if (!link && !swap()) return 7;
      return VogPutInPlace(f) == 0 ? 0 : 8;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Read(P("closed/t.txt")), "new\n");
    EXPECT_EQ(Read(P("victim.txt")), "victim\n");
    ASSERT_TRUE(Write(P("closed/t.txt"), "old\n"));
    ASSERT_TRUE(Write(P("victim.txt"), "victim\n"));
    std::system(("rm -f " + P("tmp") + "/*").c_str());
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
    const std::string temp = a.WriteTo().CStr();
    const std::string base = temp.substr(temp.rfind('/') + 1);
    EXPECT_LE(base.size(), 255u);
    // Whole characters before ".tmp-".
    EXPECT_NE(static_cast<unsigned char>(base[base.size() - 12]), 0xc3u) << base;
    ASSERT_TRUE(Write(temp, "group\n"));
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

// A name that a link of the kernel's own leads to, which names no path (a
// pipe's /dev/fd/N reads "pipe:[N]", a removed file's "/x (deleted)"), is
// written as named, straight into that file: no file is made elsewhere.
TEST_F(LbaseOutFile, KernelLinkIsWrittenAsNamed) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a removed file");
    int fds[2];
    if (pipe) {
      ASSERT_EQ(::pipe(fds), 0);
    } else {
      fds[0] = fds[1] = ::open(P("gone.txt").c_str(), O_RDWR | O_CREAT, 0644);
      ASSERT_GE(fds[0], 0);
      ASSERT_EQ(::unlink(P("gone.txt").c_str()), 0);
    }
    const std::string name = "/dev/fd/" + std::to_string(fds[1]);
    EXPECT_STREQ(VogOutFileTarget(VString(name.c_str())).CStr(), name.c_str());
    {
      VogOutFile f;
      ASSERT_EQ(f.Begin(VString(name.c_str())), 0);
      EXPECT_STREQ(f.WriteTo().CStr(), name.c_str());
      EXPECT_FALSE(f.Pending());
      ASSERT_TRUE(Write(f.WriteTo().CStr(), "written as named\n"));
      EXPECT_EQ(VogPutInPlace(f), 0);
    }
    if (pipe) ::close(fds[1]);
    char buf[64];
    const ssize_t n = pipe ? ::read(fds[0], buf, sizeof buf) : ::pread(fds[0], buf, sizeof buf, 0);
    ::close(fds[0]);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "written as named\n");
    EXPECT_EQ(Names(dir_), std::set<std::string>{});
  }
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

}  // namespace
