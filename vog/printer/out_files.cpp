#include "vog/printer/out_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// The mode a new file gets from an open: what the umask leaves of 0666.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a link names, written through as opening the link would; the
// path itself otherwise.
VString ThroughLink(const VString& path) {
  struct stat st;
  if (::lstat(path.CStr(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.CStr(), real) != nullptr ? VString(real) : path;
}

// Copies the text of `from` over the text of `to`; 0, or an error number.
int CopyInto(const VString& from, const VString& to) {
  errno = 0;
  std::ifstream in(from.CStr(), std::ios::binary);
  std::ofstream out(to.CStr(), std::ios::binary | std::ios::trunc);
  if (!in.is_open() || !out.is_open()) return errno != 0 ? errno : EIO;
  out << in.rdbuf();
  out.close();
  return in.bad() || !out ? EIO : 0;
}

}  // namespace

VogPrintFiles::~VogPrintFiles() { Discard(); }

int VogPrintFiles::Open(const VString& path, std::ofstream& os) {
  const VString norm = VogNormalizePath(path);
  struct stat st;
  const bool exists = ::stat(norm.CStr(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // Written as it is; a folder is refused by the open.
    const int r = VogOpenOutFile(os, norm, 0, 0);
    if (r == 0) files_.push_back(File{path, norm, VString()});
    return r;
  }
  File f{path, exists ? ThroughLink(norm) : norm, VString()};
  const std::string target = f.target.CStr();
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string temp = dir + "." + target.substr(dir.size()) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    // A file that may be written in a folder that takes no new file: its
    // text waits in a temporary file elsewhere and is copied over the
    // file's own when the print has succeeded.
    if (exists && ::access(target.c_str(), W_OK) == 0) {
      f.temp = VogTempFileName(VString("print"), f.target);
      f.copy_back = true;
    }
    if (f.temp.IsEmpty()) {
      os.setstate(std::ios::failbit);
      return VOG_RC_OUT_FILE;
    }
    files_.push_back(f);
    return VogOpenOutFile(os, f.temp, 0, 0);
  }
  // The file in place gets the mode the target had, or a new file's.
  const int chmod_rc = ::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode());
  ::close(fd);
  f.temp = VString(temp.c_str());
  files_.push_back(f);
  if (chmod_rc != 0) {
    os.setstate(std::ios::failbit);
    return VOG_RC_OUT_FILE;
  }
  return VogOpenOutFile(os, f.temp, 0, 0);
}

VString VogPrintFiles::WrittenTo(const VString& path) const {
  for (const File& f : files_) {
    if (f.path.Len() == path.Len() && f.path.Compare(path) == 0) return f.temp.IsEmpty() ? f.target : f.temp;
  }
  return VString();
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
  for (size_t i = files_.size(); i-- > 0;) {
    File& f = files_[i];
    if (f.temp.IsEmpty()) continue;
    int e = 0;
    if (f.copy_back) {
      e = CopyInto(f.temp, f.target);
    } else if (std::rename(f.temp.CStr(), f.target.CStr()) != 0) {
      e = errno;
    }
    if (e != 0) {
      messages->AddMessage(
          MSG_SEVERE, nullptr,
          VogPrintFmt("PrettyPrint: cannot put file '%s' in place: %s", f.path.CStr(), std::strerror(e)));
      Discard();
      return VOG_PRINT_WRITE;
    }
    if (f.copy_back) VogRmFile(f.temp);
    f.temp = VString();
  }
  files_.clear();
  made_dirs_.clear();
  return 0;
}

void VogPrintFiles::Discard() {
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
    if (!f->temp.IsEmpty()) VogRmFile(f->temp);
  }
  // Only a folder left empty goes.
  for (auto d = made_dirs_.rbegin(); d != made_dirs_.rend(); ++d) ::rmdir(d->c_str());
  files_.clear();
  made_dirs_.clear();
}
