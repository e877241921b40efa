// Traced file and process utilities.
#include "lbase/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Only the variable's presence counts, so even a value of "0" keeps the files. It is looked up on
// each call, not cached.
bool NoRm() { return std::getenv("VOG_NO_RM") != nullptr; }

}  // namespace

bool VogTraceOn() { return std::getenv("VOG_DEBUG") != nullptr; }

// Loops until all n bytes are out, because write may take fewer than it was offered. With n of 0
// it returns true without a system call.
bool VogWriteFd(int fd, const char* s, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, s, n);
    if (w < 0) {
      // An interrupted call wrote nothing, so the same range is offered again.
      if (errno == EINTR) continue;
      return false;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

namespace {

// Built on first use and returned by reference, so callers prune and extend the one list in place.
std::vector<VogOpenedFile>& Opened() {
  static std::vector<VogOpenedFile> opened;
  return opened;
}

// Whether the run still holds f open.
bool StillOpen(const VogOpenedFile& f) {
  struct stat st;
  // A descriptor number is reused after a close, so a working fstat is not enough: device and
  // inode must also match those recorded.
  return ::fstat(f.fd, &st) == 0 && st.st_dev == f.dev && st.st_ino == f.ino;
}

}  // namespace

std::vector<VogOpenedFile> VogFilesOpenToRead() {
  std::vector<VogOpenedFile> open;
  for (const VogOpenedFile& f : Opened())
    if (StillOpen(f)) open.push_back(f);
  // The query also prunes: records found closed are dropped here.
  Opened() = open;
  return open;
}

int VogOpenRegularFd(const char* path, bool* not_regular) {
  // Cleared before the first return, so a null path or a failed open leaves it false.
  if (not_regular != nullptr) *not_regular = false;
  if (path == nullptr) return -1;
  // Opening a FIFO for reading waits for a writer unless it is non-blocking.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  // The kind is asked of the open descriptor, not of the path, so the answer holds for the very
  // file that is returned.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (not_regular != nullptr) *not_regular = true;
    ::close(fd);
    return -1;
  }
  // Non-blocking mode was needed only for the open. The flags are read first so that the others
  // survive its removal.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  // A descriptor closed since (and perhaps given to another file) is no
  // longer among them.
  std::vector<VogOpenedFile>& opened = Opened();
  // The kernel has just handed out fd, so an older record with that number is stale. If file A was
  // open as 5, closed and opened again as 5, StillOpen would accept the old record; the number
  // test is what prevents a duplicate.
  opened.erase(std::remove_if(opened.begin(), opened.end(),
                              [fd](const VogOpenedFile& f) { return f.fd == fd || !StillOpen(f); }),
               opened.end());
  opened.push_back(VogOpenedFile{fd, st.st_dev, st.st_ino});
  return fd;
}

namespace {

// The record that VogOpenRegularFd makes outlives the close below; a later StillOpen check drops
// it unless the same number opens the same file again.
bool IsRegularFile(const char* path) {
  const int fd = VogOpenRegularFd(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

int VogOpenInFile(std::ifstream& is, const char* path, int binary, int trace) {
  is.clear();
  if (is.is_open()) is.close();
  std::ios::openmode mode = std::ios::in;
  if (binary) mode |= std::ios::binary;
  if (path != nullptr && IsRegularFile(path)) is.open(path, mode);
  // A null or refused path never reaches open, so the failure is marked here for callers that test
  // only the stream.
  if (!is.is_open()) is.setstate(std::ios::failbit);
  int rc = (is.good() && is.is_open()) ? 0 : VOG_RC_IN_FILE;
  if (trace && VogTraceOn()) {
    std::cout << "@@VogOpenInFile: file='" << (path ? path : "") << "', bin=" << binary
              << ", ret=" << rc << std::endl;
  }
  return rc;
}

int VogOpenOutFile(std::ofstream& os, const VString& path, int binary, int append) {
  VString norm = VogNormalizePath(path);
  os.clear();
  if (os.is_open()) os.close();
  std::ios::openmode mode = std::ios::out | (append ? std::ios::app : std::ios::trunc);
  if (binary) mode |= std::ios::binary;
  os.open(norm.CStr(), mode);
  if (!os.is_open()) os.setstate(std::ios::failbit);
  int rc = (os.good() && os.is_open()) ? 0 : VOG_RC_OUT_FILE;
  if (VogTraceOn()) {
    std::cout << "@@VogOpenOutFile: file='" << path << "' norm='" << norm << "', bin=" << binary
              << ", ret=" << rc << std::endl;
  }
  return rc;
}

void VogNoteInputFile(const char* path, int nameIndex) {
  (void)path;
  (void)nameIndex;
}

// For "a/b/c.txt" this makes "a", then "a/b"; "c.txt" has no separator behind it and is never
// made. A leading separator leaves the copy empty, so the root is not tried.
int VogMkDir(const char* path, int* err) {
  if (path == nullptr) return 0;
  std::string copy;
  for (const char* p = path; *p; ++p) {
    if (*p != '/' && *p != '\\') {
      copy += *p;
      continue;
    }
    // A component ends at this separator: the copy so far names a directory.
    if (!copy.empty() && copy != ".") {
      // An EEXIST or EACCES lets the walk go on to the next component. Another error ends it, and
      // directories already made stay.
      if (::mkdir(copy.c_str(), 0755) == 0) {
        if (VogTraceOn()) std::cout << "@@VogMkDir: dir='" << copy << "', ret=0" << std::endl;
      } else if (errno != EEXIST && errno != EACCES) {
        if (err != nullptr) *err = errno;
        return 1;
      }
    }
    copy += '/';
  }
  return 0;
}

bool VogIsAbsPath(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  // Reading path[1] is in bounds because path[0] is not the terminator. The colon test accepts
  // drive forms such as "C:x".
  return path[0] == '/' || path[0] == '\\' || path[1] == ':';
}

int VogCallExec(const VString& program, char* exitCode, const VStringList& args, VString& err) {
  std::vector<std::string> texts;
  texts.emplace_back(program.CStr());
  for (const VStringListElt* e = args.First(); e; e = e->next) texts.emplace_back(e->text.CStr());
  std::vector<char*> argv;
  // The pointers are taken only once texts is complete: a later growth of the vector could move
  // the strings and leave argv dangling.
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  if (VogTraceOn()) {
    std::cout << "@@VogCallExec: '" << program << "', args:\n";
    for (const VStringListElt* e = args.First(); e; e = e->next) {
      std::cout << "  '" << e->text << "'\n";
    }
    std::cout.flush();
  }
  // Nothing buffered may be written twice or out of order by the child.
  std::cout.flush();
  // The child inherits copies of the stdio buffers too, so all C output streams are emptied before
  // the fork.
  std::fflush(nullptr);
  // The child's failure message is composed here: after fork only
  // async-signal-safe calls are made.
  std::string noExec = "\nVogCallExec: cannot exec '" + texts[0] + "': ";
  pid_t pid = ::fork();
  if (pid < 0) {
    err = VStringPrintf("VogCallExec: could not fork '%s'", program.CStr());
    return VOG_RC_EXEC;
  }
  if (pid == 0) {
    const char* prog = argv[0];
    // A name starting with '.' or '/' is run as a path; others go to execvp, which searches PATH
    // when the name has no slash.
    if (prog[0] == '.' || prog[0] == '/') {
      ::execv(prog, argv.data());
    } else {
      ::execvp(prog, argv.data());
    }
    // Reached only when exec failed, since a successful exec does not return.
    const char* why = std::strerror(errno);
    VogWriteFd(2, noExec.data(), noExec.size());
    VogWriteFd(2, why, std::strlen(why));
    VogWriteFd(2, "\n", 1);
    ::_exit(VOG_RC_EXEC);
  }
  int status = 0;
  pid_t w;
  do {
    w = ::waitpid(pid, &status, 0);
  } while (w < 0 && errno == EINTR);
  if (w < 0) {
    err = VStringPrintf("VogCallExec: error while waiting for '%s'", program.CStr());
    return VOG_RC_EXEC;
  }
  if (!WIFEXITED(status)) {
    // Killed by a signal: the program did not finish, whatever its status.
    int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    err = VStringPrintf("VogCallExec: '%s' was ended by signal %d", program.CStr(), sig);
    return VOG_RC_EXEC;
  }
  int code = WEXITSTATUS(status);
  if (exitCode != nullptr) *exitCode = static_cast<char>(code);
  // Status 13 is how the child reports a failed exec, so a program that itself ends with 13 gets
  // the same message. *exitCode is already set by then.
  if (code == VOG_RC_EXEC) {
    err = VStringPrintf("VogCallExec: cannot exec '%s', probably because executable was not found",
                        program.CStr());
    return VOG_RC_EXEC;
  }
  return 0;
}

VString VogTempFileName(const VString& prefix, const VString& forFile) {
  VString pre = prefix;
  if (VogTraceOn() && !forFile.IsEmpty()) pre = VogFileBaseName(forFile, 0);
  // Cutting comes before replacing, and no separator is left to point into another directory:
  // "a/bcdef" becomes "a/bcd", then "a_bcd".
  pre = pre.SubStr(0, 5);
  pre.ReplaceChar('/', '_');
  pre.ReplaceChar('\\', '_');
  const char* dir = std::getenv("TMPDIR");
  if (dir == nullptr || dir[0] == '\0') dir = P_tmpdir;
  std::string tmpl = std::string(dir) + "/" + pre.CStr() + "XXXXXX";
  // mkstemp creates the file and writes the chosen name over the X's, hence the modifiable string.
  // The file stays behind, closed and empty, for the caller to remove.
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return VString();
  ::close(fd);
  return VString(tmpl.c_str());
}

int VogRmFile(const VString& path) {
  if (NoRm()) return 0;
  int rc = ::unlink(path.CStr());
  // The result of unlink shows up only in this trace; callers get 0 even when nothing was removed.
  if (VogTraceOn()) std::cout << "@@VogRmFile: file='" << path << "', ret=" << rc << std::endl;
  return 0;
}

int VogRmFile(const VString& path, VString& err) {
  (void)err;
  // err is left as it was, so it cannot be used to detect a failure.
  return VogRmFile(path);
}

bool VogFileExists(const VString& path) {
  struct stat st;
  // stat follows links: a dangling link counts as missing, while a directory counts as existing.
  return ::stat(path.CStr(), &st) == 0;
}
