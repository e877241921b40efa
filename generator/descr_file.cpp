#include "generator/descr_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <set>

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
  if (IsOpen()) Discard();
}

int DescrFile::Open(const VString& path, bool add_on) {
  if (IsOpen()) Discard();
  path_ = VogNormalizePath(path);
  const std::string key(path_.CStr());
  adding_ = add_on && Begun().count(key) != 0;
  error_ = 0;
  buf_.clear();
  fd_ = ::open(path_.CStr(), O_WRONLY | O_CREAT | O_CLOEXEC | (adding_ ? O_APPEND : O_TRUNC), 0666);
  int rc = fd_ < 0 ? errno : 0;
  if (fd_ >= 0 && adding_) {
    start_ = ::lseek(fd_, 0, SEEK_END);
    if (start_ < 0) {
      rc = errno;
      ::close(fd_);
      fd_ = -1;
    }
  }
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

int DescrFile::Close() {
  if (!IsOpen()) return EBADF;
  Flush();
  if (error_ != 0) {
    int rc = error_;
    Discard();
    return rc;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) == 0) return 0;
  // What was written may not have reached the file: it is taken back.
  const int rc = errno;
  fd_ = ::open(path_.CStr(), O_WRONLY | O_CLOEXEC);
  if (fd_ >= 0) Discard();
  return rc;
}

void DescrFile::Discard() {
  if (!IsOpen()) return;
  buf_.clear();
  // Emptied before it goes, so that nothing of it is left even where files
  // are kept (VOG_NO_RM).
  if (::ftruncate(fd_, adding_ ? start_ : 0) != 0 && error_ == 0) error_ = errno;
  ::close(fd_);
  fd_ = -1;
  if (!adding_) {
    VogRmFile(path_);
    Begun().erase(std::string(path_.CStr()));
  }
}
