#include "generator/stub_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "lbase/files.h"

VString VogStubOrganization(const VString& option) {
  VString org = option.IsEmpty() ? VString("INDEXED") : option.UpperCase();
  struct Alias {
    const char* short_name;
    const char* long_name;
    const char* clause;
  };
  static const Alias kAliases[] = {{"IDX", "INDEXED", "INDEXED"},
                                   {"SEQ", "SEQUENTIAL", "SEQUENTIAL"},
                                   {"REL", "RELATIVE", "RELATIVE"},
                                   {"LSEQ", "LINESEQUENTIAL", "LINE SEQUENTIAL"}};
  for (const Alias& a : kAliases) {
    if (org.Equals(a.short_name) || org.Equals(a.long_name)) return VString(a.clause);
  }
  return org;
}

VString VogStubAssignment(const VString& data_file_name) {
  if (data_file_name.IsEmpty()) return VString("DISK");
  return VString("\"") + VogFileBaseName(data_file_name, 1) + VString("\"");
}

VString VogStubProgramText(const VString& copybook_input, const VString& data_file_name,
                           const VString& organization) {
  // Built by appending, never through a format: the names come from the
  // command line.
  const VString file = VogFileBaseName(copybook_input, 0);
  const VString copybook = VogFileBaseName(copybook_input, 1);
  std::string t;
  t += "       IDENTIFICATION DIVISION.\n";
  t += "       PROGRAM-ID. DUMMYPRG.\n\n";
  t += "       ENVIRONMENT DIVISION.\n";
  t += "       INPUT-OUTPUT SECTION.\n";
  t += "       FILE-CONTROL.\n\n";
  t += std::string("       SELECT ") + file.CStr() + "\n";
  t += std::string("         ASSIGN       TO ") + VogStubAssignment(data_file_name).CStr() + "\n";
  t += std::string("         ORGANIZATION IS ") + VogStubOrganization(organization).CStr() + ".\n\n";
  t += "       DATA DIVISION.\n";
  t += "       FILE SECTION.\n";
  t += std::string("       FD ") + file.CStr() + ".\n";
  t += std::string("       COPY \"") + copybook.CStr() + "\".\n\n";
  t += "       procedure division.\n";
  t += "       100-start.\n";
  return VString(t.c_str(), static_cast<int>(t.size()));
}

namespace {

// Makes a new private directory (mode 0700) for the stub; `dir` names it, or
// the directory that was asked for when none could be made.
bool MakePrivateDir(VString& dir) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp != nullptr && tmp[0] != '\0') ? tmp : "/tmp";
  if (base.back() != '/') base += '/';
  std::string templ = base + "layscan-XXXXXX";
  dir = VString(templ.c_str());
  if (::mkdtemp(templ.data()) == nullptr) return false;
  dir = VString(templ.c_str());
  return true;
}

// Writes the whole text to a file that must not exist yet.
bool WriteNewFile(const VString& path, const VString& text) {
  int fd = ::open(path.CStr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = VogWriteFd(fd, text.CStr(), static_cast<std::size_t>(text.Len()));
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

VogStubProgram::~VogStubProgram() {
  if (in_use_ && !keep_) Remove();
}

int VogStubProgram::Create(const VString& copybook_input, const VString& data_file_name,
                           const VString& organization, int keep, VogParser* parser, VString& err) {
  if (in_use_) Finish();
  keep_ = keep;
  bool made = MakePrivateDir(dir_);
  path_ = dir_ + VString("/") + VogFileBaseName(copybook_input, 0) + VString("$$stub$$.cbl");
  if (!made || !WriteNewFile(path_, VogStubProgramText(copybook_input, data_file_name, organization))) {
    err = VString("Cannot create stub file '") + path_ + VString("'.");
    if (made) {
      // Whatever was written goes, with the directory.
      ::unlink(path_.CStr());
      ::rmdir(dir_.CStr());
    }
    return VOG_STUB_NOT_WRITTEN;
  }
  in_use_ = 1;
  if (parser != nullptr) {
    // The copybook is looked up in its own directory first: the stub no
    // longer stands next to it, and a file of the same name elsewhere on the
    // search path must not be taken for it.
    parser_ = parser;
    saved_count_ = parser->copylib_dir_count;
    for (int i = 0; i < VOG_COPYLIB_DIR_CAP; ++i) saved_dirs_[i] = parser->copylib_dir[i];
    VString dir = VogFileDir(copybook_input);
    if (dir.IsEmpty()) dir = ".";
    int n = saved_count_ < 0 ? 0 : saved_count_;
    if (n >= VOG_COPYLIB_DIR_CAP) n = VOG_COPYLIB_DIR_CAP - 1;  // the last directory gives way
    for (int i = n; i > 0; --i) parser->copylib_dir[i] = parser->copylib_dir[i - 1];
    parser->copylib_dir[0] = dir;
    parser->copylib_dir_count = n + 1;
  }
  return 0;
}

void VogStubProgram::RestoreSearch() {
  if (parser_ == nullptr) return;
  for (int i = 0; i < VOG_COPYLIB_DIR_CAP; ++i) parser_->copylib_dir[i] = saved_dirs_[i];
  parser_->copylib_dir_count = saved_count_;
  parser_ = nullptr;
}

void VogStubProgram::Remove() {
  if (!path_.IsEmpty()) VogRmFile(path_);
  // A stub kept by VOG_NO_RM keeps its directory too: rmdir fails on it.
  if (!dir_.IsEmpty()) ::rmdir(dir_.CStr());
}

void VogStubProgram::Finish() {
  if (!in_use_) return;
  RestoreSearch();
  if (!keep_) Remove();
  in_use_ = 0;
}
