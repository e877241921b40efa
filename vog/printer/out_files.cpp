#include "vog/printer/out_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lbase/files.h"
#include "vog/printer/print_state.h"

namespace {

bool IsDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

int VogPrintStream::Buf::overflow(int c) {
  if (!Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int VogPrintStream::Buf::sync() { return Flush() ? 0 : -1; }

bool VogPrintStream::Buf::Flush() {
  const size_t n = static_cast<size_t>(pptr() - pbase());
  setp(data, data + sizeof data);
  if (failed || fd < 0) return false;
  if (n > 0 && !VogWriteFd(fd, data, n)) failed = true;
  return !failed;
}

bool VogPrintStream::Buf::Close() {
  if (fd < 0) return false;
  bool ok = Flush();
  if (::close(fd) != 0) ok = false;
  fd = -1;
  return ok;
}

bool VogPrintStream::Attach(int fd) {
  buf_.Close();
  buf_.failed = false;
  clear();
  buf_.fd = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (buf_.fd < 0) setstate(std::ios::failbit);
  return buf_.fd >= 0;
}

void VogPrintStream::close() {
  if (!buf_.Close()) setstate(std::ios::failbit);
}

VogPrintFiles::~VogPrintFiles() { Discard(); }

int VogPrintFiles::Hold(File& f) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  // Nameless, so that no other user can reach it whatever he does to the
  // folder's names; in memory where the folder's file system makes no such
  // file, rather than under a name there.
  f.held = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (f.held < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    f.held = ::memfd_create("print", MFD_CLOEXEC);
  return f.held < 0 ? errno : 0;
}

void VogPrintFiles::Release(File& f) {
  if (f.held >= 0) ::close(f.held);
  f.held = -1;
}

int VogPrintFiles::Open(const VString& path, VogPrintStream& os, std::string* why) {
  auto out = std::make_unique<VogOutFile>();
  const int e = out->Begin(path);
  if (e != 0) {
    if (why != nullptr) *why = out->Why(e);
    os.setstate(std::ios::failbit);
    return VOG_RC_OUT_FILE;
  }
  files_.emplace_back();
  File& f = files_.back();
  f.path = path;
  f.out = std::move(out);
  // A target written as it is (a pipe) takes no print that has not been
  // checked: it waits in a file of its own until then.
  if (!f.out->Pending()) {
    const int held = Hold(f);
    if (held != 0) {
      if (why != nullptr) *why = std::string("no file to hold the print until it is checked: ") + std::strerror(held);
      os.setstate(std::ios::failbit);
      return VOG_RC_OUT_FILE;
    }
  }
  if (os.Attach(TextFd(f))) return 0;
  if (why != nullptr) *why = std::strerror(errno != 0 ? errno : EIO);
  return VOG_RC_OUT_FILE;
}

int VogPrintFiles::ReadFd(const VString& path) const {
  for (const File& f : files_) {
    if (f.path.Len() == path.Len() && f.path.Compare(path) == 0) return TextFd(f);
  }
  return -1;
}

bool VogPrintFiles::ReadBack(const VString& path, std::string* text) const {
  text->clear();
  const int fd = ReadFd(path);
  if (fd < 0) return false;
  char buf[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text->append(buf, static_cast<size_t>(n));
    at += n;
  }
}

std::vector<std::pair<VString, int>> VogPrintFiles::Files() const {
  std::vector<std::pair<VString, int>> out;
  for (const File& f : files_) out.emplace_back(f.path, TextFd(f));
  return out;
}

int VogPrintFiles::MakeDirs(const VString& path, int* err) {
  // The folders VogMkDir makes, in its order: each prefix that ends at a
  // separator.
  std::vector<std::string> missing;
  std::string prefix;
  for (const char* p = path.CStr(); *p; ++p) {
    if (*p != '/' && *p != '\\') {
      prefix += *p;
      continue;
    }
    if (!prefix.empty() && prefix != "." && !Exists(prefix)) missing.push_back(prefix);
    prefix += '/';
  }
  const int r = VogMkDir(path.CStr(), err);
  for (const std::string& d : missing) {
    if (IsDir(d)) made_dirs_.push_back(d);
  }
  return r;
}

int VogPrintFiles::Commit(VogTokenList* messages) {
  // The checked print goes into each target written as it is, before any
  // file is replaced: one that cannot take it leaves the others as they were.
  for (File& f : files_) {
    if (f.held < 0) continue;
    char buf[1 << 16];
    int err = 0;
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(f.held, buf, sizeof buf, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) err = errno;
        break;
      }
      if (!VogWriteFd(f.out->Fd(), buf, static_cast<size_t>(n))) {
        err = errno != 0 ? errno : EIO;
        break;
      }
      at += n;
    }
    if (err != 0) {
      messages->AddMessage(
          MSG_SEVERE, nullptr,
          VogPrintFmt("PrettyPrint: cannot write to file '%s': %s", f.path.CStr(), std::strerror(err)));
      Discard();
      return VOG_PRINT_WRITE;
    }
    Release(f);
  }
  std::vector<VogOutFile*> group;
  for (File& f : files_) group.push_back(f.out.get());
  size_t failed = 0;
  const int e = VogPutInPlace(group.data(), group.size(), &failed);
  if (e != 0) {
    const File& f = files_[failed];
    VString text = VogPrintFmt("PrettyPrint: cannot put file '%s' in place: %s", f.path.CStr(), f.out->Why(e).c_str());
    // A file of the group that is no longer as it was (a device that failed
    // while its old text was overwritten, a file system that could not keep
    // it for the way back), or a temporary file that could not be removed,
    // is said with what it holds now.
    if (!VogOutFilesAsBefore(group.data(), group.size())) {
      left_ = VogOutFilesLeft(group.data(), group.size());
      text += VogPrintFmt("; %s", left_.c_str());
    }
    else if (!f.out->KeptCopy().IsEmpty())
      text += VogPrintFmt("; its new text is kept in '%s'", f.out->KeptCopy().CStr());
    messages->AddMessage(MSG_SEVERE, nullptr, text);
    Discard();
    return VOG_PRINT_WRITE;
  }
  files_.clear();
  made_dirs_.clear();
  return 0;
}

void VogPrintFiles::Discard() {
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
    Release(*f);
    f->out->Discard();
  }
  // Only a folder left empty goes.
  for (auto d = made_dirs_.rbegin(); d != made_dirs_.rend(); ++d) ::rmdir(d->c_str());
  files_.clear();
  made_dirs_.clear();
}
