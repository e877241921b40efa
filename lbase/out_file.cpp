// Output files put in place only when complete.
#include "lbase/out_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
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
std::string ThroughLinks(const std::string& path) {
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
    if (n < 0) return p;
    const std::string to(buf, static_cast<size_t>(n));
    p = to[0] == '/' ? to : DirOf(p) + to;
  }
  return std::string();
}

// The mode a new file gets from an open: what the umask leaves of 0666.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new empty file "<dir><name>.tmp-XXXXXX"; its name, or empty with errno
// set.
std::string MakeTemp(const std::string& dir, const std::string& name) {
  std::string tmpl = dir + name + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return std::string();
  // A file renamed into place has the mode of any new file.
  if (::fchmod(fd, NewFileMode()) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    errno = e;
    return std::string();
  }
  ::close(fd);
  return tmpl;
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

// One file on its way into place.
struct Placing {
  VogOutFile* file;
  size_t index;    // among the files given
  int from = -1;   // the temporary file
  int to = -1;     // the target, when it exists
  off_t new_len = 0;
  off_t old_len = 0;
  bool renamed = false;
  bool overwritten = false;
};

}  // namespace

VogOutFile::~VogOutFile() {
  if (Pending()) Discard();
}

int VogOutFile::Begin(const VString& path) {
  if (Pending()) Discard();
  target_ = temp_ = write_to_ = VString();
  kept_ = false;
  const VString norm = VogNormalizePath(path);
  if (norm.IsEmpty()) return ENOENT;
  const std::string target = ThroughLinks(norm.CStr());
  if (target.empty()) return ELOOP;
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  target_ = VString(target.c_str());
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  if (exists && !S_ISREG(st.st_mode)) {
    write_to_ = target_;
    return 0;
  }
  if (exists) {
    // A file the user may not write is never replaced.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    ::close(fd);
  }
  std::string temp = MakeTemp(DirOf(target), BaseOf(target));
  if (temp.empty()) {
    const int e = errno;
    // A file that may be written in a folder that takes no new file: its
    // text waits among the temporary files and is then written over its own.
    const char* tmpdir = std::getenv("TMPDIR");
    if (!exists) return e;
    temp = MakeTemp(std::string(tmpdir != nullptr && *tmpdir ? tmpdir : P_tmpdir) + "/", BaseOf(target));
    if (temp.empty()) return e;
  }
  temp_ = write_to_ = VString(temp.c_str());
  return 0;
}

void VogOutFile::Discard() {
  if (!temp_.IsEmpty() && !kept_) ::unlink(temp_.CStr());
  temp_ = write_to_ = VString();
}

int VogPutInPlace(VogOutFile* const* files, size_t n, size_t* failed) {
  std::vector<Placing> all;
  for (size_t i = 0; i < n; ++i) {
    if (files[i] != nullptr && files[i]->Pending()) all.push_back(Placing{files[i], i});
  }
  int err = 0;
  const Placing* at = nullptr;
  auto fail = [&err, &at](int e, const Placing& p) {
    if (err != 0) return;
    err = e != 0 ? e : EIO;
    at = &p;
  };
  // Every target that exists gets the room its new text needs at its end,
  // the temporary's bytes there; a failure takes all of that back.
  for (Placing& p : all) {
    const VogOutFile& f = *p.file;
    p.from = ::open(f.temp_.CStr(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (p.from < 0 || ::fstat(p.from, &st) != 0) {
      fail(errno, p);
      break;
    }
    p.new_len = st.st_size;
    p.to = ::open(f.target_.CStr(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (p.to < 0) {
      if (errno == ENOENT) continue;  // a new file
      fail(errno, p);
      break;
    }
    if (::fstat(p.to, &st) != 0) {
      fail(errno, p);
      break;
    }
    p.old_len = st.st_size;
    if (p.new_len > p.old_len) {
      const int e = CopyRange(p.from, p.to, p.old_len, p.new_len - p.old_len);
      if (e != 0) {
        fail(e, p);
        break;
      }
    }
  }
  // New files are renamed into place, never over a file that came meanwhile.
  for (Placing& p : all) {
    if (err != 0) break;
    if (p.to >= 0) continue;
    const VogOutFile& f = *p.file;
    int r = ::renameat2(AT_FDCWD, f.temp_.CStr(), AT_FDCWD, f.target_.CStr(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system that cannot refuse to replace: ask first.
      struct stat st;
      if (::lstat(f.target_.CStr(), &st) == 0) {
        errno = EEXIST;
      } else {
        r = ::rename(f.temp_.CStr(), f.target_.CStr());
      }
    }
    if (r != 0) {
      fail(errno, p);
      break;
    }
    p.renamed = true;
  }
  // Now the old texts are overwritten: the room is there.
  for (Placing& p : all) {
    if (err != 0) break;
    if (p.to < 0) continue;
    int e = CopyRange(p.from, p.to, 0, std::min(p.old_len, p.new_len));
    if (e == 0 && p.new_len < p.old_len && ::ftruncate(p.to, p.new_len) != 0) e = errno;
    if (e == 0 && ::close(p.to) != 0) e = errno;
    p.to = e == 0 ? -2 : p.to;
    if (e != 0) {
      // Part overwritten: the whole new text stays in the temporary file.
      p.file->kept_ = true;
      fail(e, p);
      break;
    }
    p.overwritten = true;
  }
  for (Placing& p : all) {
    VogOutFile& f = *p.file;
    if (err != 0 && p.to >= 0 && !f.kept_) {
      // Not begun: the target gets its old length back (should that fail
      // too, there is nothing more to try).
      const int ignored = ::ftruncate(p.to, p.old_len);
      (void)ignored;
    }
    if (p.to >= 0) ::close(p.to);
    if (p.from >= 0) ::close(p.from);
    if (err != 0 && p.renamed) ::unlink(f.target_.CStr());
    if (!p.renamed && !f.kept_) ::unlink(f.temp_.CStr());
    if (!f.kept_) f.temp_ = VString();
    f.write_to_ = VString();
  }
  if (failed != nullptr && at != nullptr) *failed = at->index;
  return err;
}
