#include "generator/descr_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <iostream>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "lbase/file_id.h"
#include "lbase/files.h"

namespace {

// The output files this run has written so far.
std::set<std::string>& Begun() {
  static std::set<std::string> files;
  return files;
}

// What this run put in place: for each file, the text it was begun with
// (for the lead of a group, the group's) and whose it is, and the records
// it holds, each with its text and owner. A file is known by its device
// and inode however it is named, and is the run's only while its size and
// time of change are the ones the run left (a file the test scaffolding
// or another program made anew under the name is not).
struct RunFile {
  off_t size = 0;
  struct timespec changed {};
  DescrDigest digest;
  std::string owner;
  std::map<std::string, std::pair<DescrDigest, std::string>> pieces;
};

std::map<VogFileId, RunFile>& RunFiles() {
  static std::map<VogFileId, RunFile> files;
  return files;
}

// The run's record of the file at path, or null.
RunFile* RunFileAt(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return nullptr;
  auto it = RunFiles().find(VogFileIdOf(st));
  if (it == RunFiles().end()) return nullptr;
  const RunFile& f = it->second;
  if (f.size != st.st_size || f.changed.tv_sec != st.st_ctim.tv_sec || f.changed.tv_nsec != st.st_ctim.tv_nsec)
    return nullptr;
  return &it->second;
}

// The text of a group: its files' texts in order.
DescrDigest GroupDigest(const std::vector<DescrDigest>& texts) {
  DescrDigest all;
  for (const DescrDigest& d : texts) {
    all.Add(reinterpret_cast<const char*>(&d.hash), sizeof d.hash);
    all.Add(reinterpret_cast<const char*>(&d.size), sizeof d.size);
  }
  return all;
}

}  // namespace

DescrFile::~DescrFile() {
  if (IsOpen() || out_.Pending()) Discard();
}

namespace {

// Copies the text of the file open at `from` (the target as the output
// opened it) to the descriptor `to`; 0 or an errno. A file that was not
// there has no text.
int CopyText(int from, int to) {
  if (from < 0) return 0;
  char buf[1 << 16];
  off_t at = 0;
  for (;;) {
    const ssize_t r = ::pread(from, buf, sizeof buf, at);
    if (r == 0) return 0;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || !VogWriteFd(to, buf, static_cast<size_t>(r))) return errno != 0 ? errno : EIO;
    at += r;
  }
}

}  // namespace

int DescrFile::Open(const VString& path, bool add_on) {
  if (IsOpen()) Discard();
  path_ = VogOutFileName(path);
  const std::string key(path_.CStr());
  adding_ = add_on && Begun().count(key) != 0;
  error_ = 0;
  buf_.clear();
  kept_ = VString();
  files_left_.clear();
  digest_ = DescrDigest();
  pieces_.clear();
  owner_.clear();
  target_.clear();
  left_out_ = false;
  // No regular file is written as it is: added to, or emptied first.
  int rc = out_.Begin(path_, adding_);
  // Written through the descriptor the output holds: no name is opened again.
  if (rc == 0) {
    fd_ = ::fcntl(out_.Fd(), F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) rc = errno;
  }
  if (rc == 0 && out_.Pending()) {
    target_ = VStringToStd(out_.Target());
    // The new text: what the run wrote before when it is added to, then the
    // rest. A file there that may not be read cannot be added to.
    if (adding_) rc = out_.TargetFd() < 0 && VogFileExists(out_.Target()) ? EACCES : CopyText(out_.TargetFd(), fd_);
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

void DescrFile::BeginPiece(const std::string& name, const std::string& owner) {
  pieces_.push_back(Piece{name, owner, DescrDigest()});
}

void DescrFile::Put(const char* s, size_t n) {
  if (!IsOpen()) return;
  digest_.Add(s, n);
  if (!pieces_.empty()) pieces_.back().digest.Add(s, n);
  buf_.append(s, n);
  if (buf_.size() >= DescrText::kBlock) Flush();
}

void DescrFile::PutUncompared(const std::string& s) {
  if (!IsOpen()) return;
  buf_ += s;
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
  // Files whose text is there already are not written again.
  std::vector<VogOutFile*> outs;
  std::vector<size_t> index;
  for (size_t i = 0; i < n; ++i) {
    if (files[i]->left_out_) {
      files[i]->Discard();
      continue;
    }
    outs.push_back(&files[i]->out_);
    index.push_back(i);
  }
  size_t which = 0;
  const int rc = VogPutInPlace(outs.data(), outs.size(), &which);
  if (rc == 0) return 0;
  which = index[which];
  files[which]->kept_ = files[which]->out_.KeptCopy();
  if (!VogOutFilesAsBefore(outs.data(), outs.size()))
    files[which]->files_left_ = VogOutFilesLeft(outs.data(), outs.size());
  for (size_t i = 0; i < n; ++i) files[i]->Discard();
  if (failed != nullptr) *failed = which;
  return rc;
}

DescrRunCheck DescrFile::CompareWithRun(DescrFile* const* files, size_t n, size_t lead) {
  DescrRunCheck check;
  std::vector<DescrDigest> texts;
  for (size_t i = 0; i < n; ++i) {
    files[i]->left_out_ = false;
    files[i]->known_ = false;
    texts.push_back(files[i]->digest_);
  }
  const DescrDigest group = GroupDigest(texts);
  // The lead's place holds this very group: all of it is there.
  if (lead < n && !files[lead]->adding_) {
    const RunFile* there = RunFileAt(files[lead]->target_);
    if (there != nullptr && there->digest == group) {
      for (size_t i = 0; i < n; ++i) files[i]->left_out_ = true;
      check.there = true;
      return check;
    }
  }
  // The lead first: a different group there is the one to name.
  for (size_t k = 0; k < n && check.clash == SIZE_MAX; ++k) {
    const size_t i = lead < n ? (k == 0 ? lead : k <= lead ? k - 1 : k) : k;
    DescrFile& f = *files[i];
    // A file that is no regular file (a pipe) holds no text to keep.
    const RunFile* there = RunFileAt(f.target_);
    if (there == nullptr) continue;
    f.known_ = true;
    if (!f.adding_) {
      if ((i == lead ? group : f.digest_) == there->digest) {
        f.left_out_ = true;
      } else {
        check.clash = i;
        check.owner = there->owner;
      }
      continue;
    }
    bool all = !f.pieces_.empty();
    for (const Piece& p : f.pieces_) {
      auto q = there->pieces.find(p.name);
      if (q == there->pieces.end()) {
        all = false;
      } else if (!(q->second.first == p.digest)) {
        check.clash = i;
        check.owner = q->second.second;
        break;
      }
    }
    f.left_out_ = all && check.clash == SIZE_MAX;
  }
  if (check.clash != SIZE_MAX)
    for (size_t i = 0; i < n; ++i) files[i]->left_out_ = false;
  return check;
}

void DescrFile::NoteInRun(DescrFile* const* files, size_t n, size_t lead) {
  std::vector<DescrDigest> texts;
  for (size_t i = 0; i < n; ++i) texts.push_back(files[i]->digest_);
  const DescrDigest group = GroupDigest(texts);
  for (size_t i = 0; i < n; ++i) {
    const DescrFile& f = *files[i];
    struct stat st;
    if (f.left_out_ || f.target_.empty() || ::stat(f.target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    RunFile& entry = RunFiles()[VogFileIdOf(st)];
    // Added to, a file the run knew keeps the records it held.
    if (!f.adding_ || !f.known_) {
      entry = RunFile();
      entry.digest = i == lead ? group : f.digest_;
      entry.owner = f.owner_;
    }
    entry.size = st.st_size;
    entry.changed = st.st_ctim;
    for (const Piece& p : f.pieces_) entry.pieces.emplace(p.name, std::make_pair(p.digest, p.owner));
  }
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
