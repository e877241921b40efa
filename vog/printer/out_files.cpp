#include "vog/printer/out_files.h"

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

VogPrintFiles::~VogPrintFiles() { Discard(); }

int VogPrintFiles::Open(const VString& path, std::ofstream& os, std::string* why) {
  auto out = std::make_unique<VogOutFile>();
  const int e = out->Begin(path);
  if (e != 0) {
    if (why != nullptr) *why = out->Why(e);
    os.setstate(std::ios::failbit);
    return VOG_RC_OUT_FILE;
  }
  const VString to = out->WriteTo();
  files_.push_back(File{path, std::move(out)});
  errno = 0;
  const int rc = VogOpenOutFile(os, to, 0, 0);
  if (rc != 0 && why != nullptr) *why = std::strerror(errno != 0 ? errno : EIO);
  return rc;
}

VString VogPrintFiles::WrittenTo(const VString& path) const {
  for (const File& f : files_) {
    if (f.path.Len() == path.Len() && f.path.Compare(path) == 0) return f.out->WriteTo();
  }
  return VString();
}

std::vector<std::pair<VString, VString>> VogPrintFiles::Files() const {
  std::vector<std::pair<VString, VString>> out;
  for (const File& f : files_) out.emplace_back(f.path, f.out->WriteTo());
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
  std::vector<VogOutFile*> group;
  for (File& f : files_) group.push_back(f.out.get());
  size_t failed = 0;
  const int e = VogPutInPlace(group.data(), group.size(), &failed);
  if (e != 0) {
    const File& f = files_[failed];
    VString text = VogPrintFmt("PrettyPrint: cannot put file '%s' in place: %s", f.path.CStr(), f.out->Why(e).c_str());
    // Only a device that fails while the old text is overwritten gets here.
    if (!f.out->KeptCopy().IsEmpty()) text += VogPrintFmt("; its new text is kept in '%s'", f.out->KeptCopy().CStr());
    messages->AddMessage(MSG_SEVERE, nullptr, text);
    Discard();
    return VOG_PRINT_WRITE;
  }
  files_.clear();
  made_dirs_.clear();
  return 0;
}

void VogPrintFiles::Discard() {
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) f->out->Discard();
  // Only a folder left empty goes.
  for (auto d = made_dirs_.rbegin(); d != made_dirs_.rend(); ++d) ::rmdir(d->c_str());
  files_.clear();
  made_dirs_.clear();
}
