#include "generator/stub_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "generator/descr_quote.h"
#include "lbase/files.h"
#include "vog/lexer/lexer.h"
#include "vog/tokens/token_kinds.h"
#include "vog/tree/expr_oper.h"

namespace {

// Text of the stub past column 72 would be cut off in the fixed format.
constexpr size_t kLastColumn = 72;
// Characters the lexer takes between the quotes of a literal.
constexpr size_t kMaxLiteral = 160;

// Appends lead, the text as a literal in quote q, and tail as lines of the
// stub: a literal that would pass column 72 is continued on further lines
// (a hyphen in the indicator area, or in column 1 in the free format, and
// the rest after an opening quote). In the fixed format a continued piece
// must reach column 72, as everything up to there belongs to the literal.
void AppendLiteral(std::string& t, const std::string& lead, const std::string& text, char q, const std::string& tail,
                   int line_format) {
  const std::string cont = line_format == VOG_LINE_FORMAT_FREE ? "-    " : "      -    ";
  std::string line = lead + q;
  std::string rest = text + q;
  while (line.size() + rest.size() > kLastColumn) {
    const size_t n = kLastColumn - line.size();
    t += line + rest.substr(0, n) + "\n";
    rest.erase(0, n);
    line = cont + q;
  }
  line += rest;
  if (line.size() + tail.size() > kLastColumn) {
    t += line + "\n";
    line = "          ";
  }
  t += line + tail + "\n";
}

// The temporary folder as the environment names it, ending in '/'.
std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp != nullptr && tmp[0] != '\0') ? tmp : "/tmp";
  if (base.back() != '/') base += '/';
  return base;
}

// Whether a name a run makes in the folder stays the run's: no other user
// may rename or remove it (the folder is the user's or root's, and only its
// owner may write it, or it has the sticky bit).
bool NamesStayMine(int folder) {
  struct stat st;
  if (::fstat(folder, &st) != 0) return false;
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

// Makes a new folder "layscan-XXXXXX" (mode 0700) in the folder tmp and
// opens it; its descriptor, its name in *name; -1 when none can be made.
int MakePrivateDir(int tmp, std::string* name) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    std::string templ = "layscan-XXXXXX";
    unsigned char random[6];
    if (::getentropy(random, sizeof random) != 0) return -1;
    for (int i = 0; i < 6; ++i) templ[8 + i] = kChars[random[i] % 62];
    if (::mkdirat(tmp, templ.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    *name = templ;
    // No other user can have renamed it since (NamesStayMine).
    const int fd = ::openat(tmp, templ.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) ::unlinkat(tmp, templ.c_str(), AT_REMOVEDIR);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes the whole text to a new file name in the folder dir.
bool WriteNewFile(int dir, const char* name, const std::string& text) {
  int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = VogWriteFd(fd, text.data(), text.size());
  if (::close(fd) != 0) ok = false;
  return ok;
}

constexpr char kStubName[] = "copybook$$stub$$.cbl";

}  // namespace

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
                                   {"LSEQ", "LINESEQUENTIAL", "LINE SEQUENTIAL"},
                                   {"LINE SEQUENTIAL", "LINE SEQUENTIAL", "LINE SEQUENTIAL"},
                                   {"RECORD SEQUENTIAL", "RECORDSEQUENTIAL", "RECORD SEQUENTIAL"},
                                   {"BINARY SEQUENTIAL", "BINARYSEQUENTIAL", "BINARY SEQUENTIAL"}};
  for (const Alias& a : kAliases) {
    if (org.Equals(a.short_name) || org.Equals(a.long_name)) return VString(a.clause);
  }
  // Anything else would be COBOL text of the user's in the stub.
  return VString();
}

bool VogStubAssignment(const VString& data_file_name, std::string* target) {
  if (data_file_name.IsEmpty()) {
    *target = "DISK";
    return true;
  }
  const std::string name = VogFileBaseName(data_file_name, 1).CStr();
  const char q = VogQuoteFor(name);
  if (q == 0 || name.empty()) return false;
  *target = q + name + q;
  return true;
}

int VogCopybookFirstLevel(const VString& copybook, const VogParser& settings) {
  VogExprOper file_node(COBOL_FILE);
  // Only a look at the start: what the parse will report is not reported twice.
  VogLexer lexer([](int, const VogTxtPosn*, const VString*) {},
                 [](VogTextWord* w) -> VogExpr* {
                   delete w;
                   return nullptr;
                 },
                 [](VogTextWord*) {}, [](const VString&) -> VogExpr* { return nullptr; },
                 [&file_node]() -> VogExpr* { return &file_node; });
  VogCopyParserSettings(settings, lexer.settings);
  lexer.settings.line_format = VogDialLineFormat(settings.line_format, settings.dials);
  lexer.settings.trace = 0;
  lexer.Reset();
  if (lexer.SetInput(copybook) != 0) return 0;
  int level = 0;
  for (;;) {
    VogTextWord* w = lexer.GetToken();
    if (w == nullptr) break;
    const int kind = w->token != nullptr ? static_cast<int>(w->token->kind) : static_cast<int>(SEP_EOF);
    // A COPY or REPLACE before the first entry is read through.
    const bool marker = lexer.DropPendingOf(kind);
    if (!marker && kind == TK_INT_NUM_LIT) {
      const VString& text = w->token->text;
      if (text.Len() <= 2 && text.OnlyCharsOf("0123456789")) level = std::atoi(text.CStr());
    }
    delete w;
    if (!marker) break;
  }
  lexer.EndInput();
  return level;
}

int VogStubProgramText(const VogStubSpec& spec, std::string* text, VString* err) {
  const VString org = VogStubOrganization(spec.organization);
  if (org.IsEmpty()) {
    *err = VString("Unknown organization '") + spec.organization +
           VString("': the stub program declares INDEXED, SEQUENTIAL, RELATIVE, LINE SEQUENTIAL, RECORD SEQUENTIAL or "
                   "BINARY SEQUENTIAL files.");
    return VOG_STUB_NOT_WRITTEN;
  }
  std::string assign;
  if (VogFileBaseName(spec.data_file_name, 1).Len() > static_cast<int>(kMaxLiteral)) {
    *err = VString("The data file name '") + spec.data_file_name +
           VString("' is longer than the 160 characters a literal takes.");
    return VOG_STUB_NOT_WRITTEN;
  }
  if (!VogStubAssignment(spec.data_file_name, &assign)) {
    *err = VString("The data file name '") + spec.data_file_name +
           VString("' cannot be written into a descriptor: it holds both kinds of quote or a control character.");
    return VOG_STUB_NOT_WRITTEN;
  }
  // By its path, so that the copybook search never finds another file: a
  // name without a directory would get the search's suffixes first.
  std::string path = spec.copybook.CStr();
  if (path.find('/') == std::string::npos) path = "./" + path;
  if (path.size() > kMaxLiteral) {
    // Too long for a literal: the name alone, found in the copybook's own
    // folder, which leads the search. With an extension no suffix is tried
    // before the name as it is.
    path = VogFileBaseName(spec.copybook, 1).CStr();
    if (path.find('.') == std::string::npos || path.size() > kMaxLiteral) {
      *err = VString("The copybook path '") + spec.copybook +
             VString("' is longer than the 160 characters a COPY literal takes.");
      return VOG_STUB_NOT_WRITTEN;
    }
  }
  const char q = VogQuoteFor(path);
  if (q == 0 || spec.copybook.IsEmpty()) {
    *err = VString("The copybook name '") + spec.copybook +
           VString("' cannot be quoted: it holds both kinds of quote or a control character.");
    return VOG_STUB_NOT_WRITTEN;
  }
  // Built by appending, never through a format: the names come from the
  // command line.
  std::string& t = *text;
  t.clear();
  t += "       IDENTIFICATION DIVISION.\n";
  t += "       PROGRAM-ID. DUMMYPRG.\n\n";
  t += "       ENVIRONMENT DIVISION.\n";
  t += "       INPUT-OUTPUT SECTION.\n";
  t += "       FILE-CONTROL.\n\n";
  t += std::string("       SELECT ") + VOG_STUB_FILE_NAME + "\n";
  if (spec.data_file_name.IsEmpty())
    t += "         ASSIGN       TO " + assign + "\n";
  else
    AppendLiteral(t, "         ASSIGN       TO ", assign.substr(1, assign.size() - 2), assign[0], "", spec.line_format);
  t += std::string("         ORGANIZATION IS ") + org.CStr() + ".\n\n";
  t += "       DATA DIVISION.\n";
  t += "       FILE SECTION.\n";
  t += std::string("       FD ") + VOG_STUB_FILE_NAME + ".\n";
  // The owning programs COPY such a copybook under a record of their own.
  if (spec.first_level >= 2 && spec.first_level <= 49) t += std::string("       01 ") + VOG_STUB_RECORD_NAME + ".\n";
  AppendLiteral(t, "       COPY ", path, q, ".", spec.line_format);
  t += "\n";
  t += "       procedure division.\n";
  t += "       100-start.\n";
  return 0;
}

VogStubProgram::~VogStubProgram() {
  if (in_use_ && !keep_) Remove(false);
  Forget();
}

// The folders stay as they are; the descriptors go.
void VogStubProgram::Forget() {
  if (dir_fd_ >= 0) ::close(dir_fd_);
  if (tmp_fd_ >= 0) ::close(tmp_fd_);
  dir_fd_ = tmp_fd_ = -1;
  dir_name_.clear();
}

int VogStubProgram::Create(const VString& copybook_input, const VString& data_file_name,
                           const VString& organization, int keep, VogParser* parser, VString& err) {
  if (in_use_) Finish();
  keep_ = keep;
  copybook_ = copybook_input;
  VogStubSpec spec;
  spec.copybook = copybook_input;
  spec.data_file_name = data_file_name;
  spec.organization = organization;
  if (parser != nullptr) spec.line_format = VogDialLineFormat(parser->line_format, parser->dials);
  if (parser != nullptr) {
    // The copybook is looked up in its own directory first: the stub no
    // longer stands next to it, and a copybook it copies must not be taken
    // from elsewhere on the search path.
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
    spec.first_level = VogCopybookFirstLevel(copybook_input, *parser);
  }
  std::string text;
  int rc = VogStubProgramText(spec, &text, &err);
  if (rc != 0) {
    path_ = VString();
  } else {
    rc = Write(text, err);
  }
  if (rc != 0) {
    RestoreSearch();
    return rc;
  }
  text_ = std::move(text);
  in_use_ = 1;
  return 0;
}

// The parse reads the stub from memory, whatever became of its file. Its
// file, for a look at it, is made only where no other user can move its
// name (the run never reopens it, and removes it through its folder's
// descriptor); in a temporary folder that others may write without the
// sticky bit, the stub has no file, and one that is to be kept is refused.
int VogStubProgram::Write(const std::string& text, VString& err) {
  const std::string tmp = TempFolder();
  path_ = VString((tmp + "layscan-XXXXXX/" + kStubName).c_str());
  tmp_fd_ = ::open(tmp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (tmp_fd_ >= 0 && !NamesStayMine(tmp_fd_)) {
    ::close(tmp_fd_);
    tmp_fd_ = -1;
    if (keep_ == 0) {
      // A name no file has: the parse asks for the stub by it.
      path_ = VString((tmp + "(no file)/" + kStubName).c_str());
      return 0;
    }
    err = VString("Cannot create stub file '") + path_ +
          VString("': the temporary folder (TMPDIR) may be written by other users and has no sticky bit.");
    return VOG_STUB_NOT_WRITTEN;
  }
  std::string name;
  dir_fd_ = tmp_fd_ < 0 ? -1 : MakePrivateDir(tmp_fd_, &name);
  if (dir_fd_ >= 0) {
    dir_name_ = name;
    path_ = VString((tmp + name + "/" + kStubName).c_str());
    if (WriteNewFile(dir_fd_, kStubName, text)) return 0;
    // Whatever was written goes, with the folder.
    ::unlinkat(dir_fd_, kStubName, 0);
    Remove(true);
  }
  err = VString("Cannot create stub file '") + path_ + VString("'.");
  return VOG_STUB_NOT_WRITTEN;
}

VogLexer::SourceAnswer VogStubProgram::Give(const VString& path, VogLexSource* src) const {
  if (!in_use_ || path.Len() != path_.Len() || path.Compare(path_) != 0) return VogLexer::kOpenByName;
  src->text = text_.data();
  src->size = text_.size();
  return VogLexer::kGiven;
}

void VogStubProgram::RestoreSearch() {
  if (parser_ == nullptr) return;
  for (int i = 0; i < VOG_COPYLIB_DIR_CAP; ++i) parser_->copylib_dir[i] = saved_dirs_[i];
  parser_->copylib_dir_count = saved_count_;
  parser_ = nullptr;
}

void VogStubProgram::Remove(bool failed) {
  // A stub kept by VOG_NO_RM keeps its folder too.
  const bool keep = !failed && std::getenv("VOG_NO_RM") != nullptr;
  if (dir_fd_ >= 0 && !keep) {
    const int rc = ::unlinkat(dir_fd_, kStubName, 0);
    if (!failed && VogTraceOn())
      std::cout << "@@VogRmFile: file='" << path_ << "', ret=" << rc << std::endl;
    ::unlinkat(tmp_fd_, dir_name_.c_str(), AT_REMOVEDIR);
  }
  if (dir_fd_ >= 0) ::close(dir_fd_);
  if (tmp_fd_ >= 0) ::close(tmp_fd_);
  dir_fd_ = tmp_fd_ = -1;
  dir_name_.clear();
}

void VogStubProgram::Finish() {
  if (!in_use_) return;
  RestoreSearch();
  if (!keep_) Remove(false);
  Forget();
  in_use_ = 0;
  text_.clear();
}
