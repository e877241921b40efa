#include "generator/descr_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <set>
#include <vector>

#include "lbase/files.h"

namespace {

// The output files this run has written so far.
std::set<std::string>& Begun() {
  static std::set<std::string> files;
  return files;
}

}  // namespace

void DescrBeginAnew(const VString& path) { Begun().erase(std::string(path.CStr())); }

DescrFile::~DescrFile() {
  if (IsOpen() || out_.Pending()) Discard();
}

namespace {

// Copies the text of the file `from` to the descriptor `to`; 0 or an errno.
// A file that is not there (any more) has no text.
int CopyText(const VString& from, int to) {
  const int in = ::open(from.CStr(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno == ENOENT ? 0 : errno;
  char buf[1 << 16];
  int rc = 0;
  for (;;) {
    const ssize_t r = ::read(in, buf, sizeof buf);
    if (r == 0) break;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || !VogWriteFd(to, buf, static_cast<size_t>(r))) {
      rc = errno != 0 ? errno : EIO;
      break;
    }
  }
  ::close(in);
  return rc;
}

}  // namespace

int DescrFile::Open(const VString& path, bool add_on) {
  if (IsOpen()) Discard();
  path_ = VogNormalizePath(path);
  const std::string key(path_.CStr());
  adding_ = add_on && Begun().count(key) != 0;
  error_ = 0;
  buf_.clear();
  kept_ = VString();
  int rc = out_.Begin(path_);
  if (rc == 0 && out_.Pending()) {
    // The new text: what the run wrote before when it is added to, then the
    // rest.
    fd_ = ::open(out_.WriteTo().CStr(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    rc = fd_ < 0 ? errno : adding_ ? CopyText(out_.Target(), fd_) : 0;
  } else if (rc == 0) {
    // No regular file: written as it is.
    fd_ = ::open(out_.WriteTo().CStr(), O_WRONLY | O_CLOEXEC | (adding_ ? O_APPEND : O_TRUNC));
    if (fd_ < 0) rc = errno;
  }
  if (rc != 0 && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (rc != 0) out_.Discard();
  if (VogTraceOn())
    std::cout << "@@DescrFile::Open: file='" << path_ << "', add=" << (adding_ ? 1 : 0) << ", ret=" << rc << std::endl;
  if (fd_ >= 0) Begun().insert(key);
  return rc;
}

void DescrFile::Flush() {
  if (buf_.empty()) return;
  if (error_ == 0 && !VogWriteFd(fd_, buf_.data(), buf_.size())) error_ = errno != 0 ? errno : EIO;
  buf_.clear();
}

void DescrFile::Put(const char* s, size_t n) {
  if (!IsOpen()) return;
  buf_.append(s, n);
  if (buf_.size() >= DescrText::kBlock) Flush();
}

int DescrFile::Finish() {
  if (!IsOpen()) return EBADF;
  Flush();
  int rc = error_;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && rc == 0) rc = errno;
  if (rc != 0) Discard();
  return rc;
}

int DescrFile::PutInPlace(DescrFile* const* files, size_t n, size_t* failed) {
  std::vector<VogOutFile*> outs;
  for (size_t i = 0; i < n; ++i) outs.push_back(&files[i]->out_);
  size_t which = 0;
  const int rc = VogPutInPlace(outs.data(), outs.size(), &which);
  if (rc == 0) return 0;
  files[which]->kept_ = files[which]->out_.KeptCopy();
  for (size_t i = 0; i < n; ++i) files[i]->Discard();
  if (failed != nullptr) *failed = which;
  return rc;
}

int DescrFile::Close() {
  int rc = Finish();
  DescrFile* self = this;
  return rc != 0 ? rc : PutInPlace(&self, 1, nullptr);
}

void DescrFile::Discard() {
  buf_.clear();
  if (IsOpen()) ::close(fd_);
  fd_ = -1;
  out_.Discard();
  if (!adding_) Begun().erase(std::string(path_.CStr()));
}
