// The stub program through which a copybook is read: a small COBOL program
// that declares one file whose record is the copybook, so that the parser
// sees the copybook's records as the records of a file. A copybook whose
// entries start below level 01 (the owning programs COPY it under a record
// of their own) gets a level-01 record around it.
//
// The stub's own names are fixed and valid whatever the copybook is called;
// the copybook is named only in its COPY statement, by its path as a
// literal, so that no file name is ever taken for a COBOL word and no
// copybook search can find another file. The descriptors are named after
// the copybook (see DescrOptions).
//
// The parse reads the stub from memory, through the parser's lexer (Give).
// Its file, for a look at it, is written into a private directory of its
// own ("layscan-XXXXXX", mode 0700, under $TMPDIR or /tmp) and created
// exclusively, so that it can neither be guessed nor overwrite a file, and
// only where no other user can move the names the run makes there (a
// temporary folder of the user's or root's that only its owner may write,
// or that has the sticky bit); it is never opened again, and is removed
// through its folder's descriptor. In a temporary folder that others may
// write without the sticky bit the stub has no file (one to be kept is
// refused). The copybook's directory goes in front of the parser's
// copybook search for as long as the stub is in use (for the copybooks the
// copybook copies), and the stub and its directory are removed when its
// input is done, unless asked to keep it.
#pragma once

#include <string>

#include "lbase/vstring.h"
#include "vog/lexer/lexer.h"
#include "vog/parser/settings.h"

// Failure code when the stub cannot be written.
constexpr int VOG_STUB_NOT_WRITTEN = 217;

// The names the stub program declares.
constexpr char VOG_STUB_FILE_NAME[] = "COPYBOOK-FILE";
constexpr char VOG_STUB_RECORD_NAME[] = "COPYBOOK-RECORD";

// The ORGANIZATION clause's text for the option "organization": INDEXED when
// empty; IDX, SEQ, REL and LSEQ and the full names (any case) give INDEXED,
// SEQUENTIAL, RELATIVE and LINE SEQUENTIAL, and RECORD SEQUENTIAL and BINARY
// SEQUENTIAL are taken as they are; empty for any other text.
VString VogStubOrganization(const VString& option);

// The ASSIGN target for the option "data-file-name": the file name without
// its directory as a literal, or DISK when the option is empty; false when
// the name cannot be a literal that a descriptor's DATAFILE line takes
// (it holds both kinds of quote, or a control character).
bool VogStubAssignment(const VString& data_file_name, std::string* target);

// The level number of the first entry of a copybook, read with the parser's
// settings (line format, directives, COPY); 0 when it does not begin with a
// level number.
int VogCopybookFirstLevel(const VString& copybook, const VogParser& settings);

// What the stub program is made of.
struct VogStubSpec {
  VString copybook;        // the input, as given
  VString data_file_name;  // option "data-file-name"
  VString organization;    // option "organization"
  int first_level = 1;     // of the copybook's first entry: 2 to 49 are wrapped
  int line_format = VOG_LINE_FORMAT_FIXED;
};

// The text of the stub program: 0, or 217 with the reason in err (an
// organization the stub cannot declare, a name that cannot be quoted).
int VogStubProgramText(const VogStubSpec& spec, std::string* text, VString* err);

class VogStubProgram {
 public:
  VogStubProgram() = default;
  VogStubProgram(const VogStubProgram&) = delete;
  VogStubProgram& operator=(const VogStubProgram&) = delete;
  // Removes a stub still present unless it is to be kept (never touches
  // the parser: it may be gone).
  ~VogStubProgram();

  // Finishes a stub still in use, then writes the stub of a copybook input
  // and puts the copybook's directory in front of the parser's copybook
  // search. The parser's settings (when given) decide how the copybook is
  // read. `keep`: the stub stays after its input is done. 0 with the stub's
  // path in Path(), or 217 with the reason in err ("Cannot create stub file
  // '%s'." when it cannot be written; nothing is left behind then).
  int Create(const VString& copybook_input, const VString& data_file_name, const VString& organization,
             int keep, VogParser* parser, VString& err);

  // The input is done: the parser's copybook search is restored, and the
  // stub with its directory is removed unless it is to be kept (the
  // environment variable VOG_NO_RM keeps it as well). Path() stays.
  void Finish();

  // For the parser's lexer (VogLexer::source_callback): the stub's text
  // for its path while it is in use; every other path is opened.
  VogLexer::SourceAnswer Give(const VString& path, VogLexSource* src) const;

  // The path of the current stub (a name no file has where the stub has
  // no file); empty when there is none.
  const VString& Path() const { return path_; }
  // The copybook of the current stub, as given.
  const VString& Copybook() const { return copybook_; }
  bool InUse() const { return in_use_ != 0; }

 private:
  int Write(const std::string& text, VString& err);
  // Removes the stub and its folder through their descriptors (keeping
  // them under VOG_NO_RM unless the stub failed), and closes these.
  void Remove(bool failed);
  void Forget();
  void RestoreSearch();

  std::string text_;
  int tmp_fd_ = -1;       // the temporary folder
  int dir_fd_ = -1;       // the stub's own folder in it
  std::string dir_name_;  // its name there
  VString path_;
  VString copybook_;
  int keep_ = 0;
  int in_use_ = 0;
  VogParser* parser_ = nullptr;  // whose copybook search was extended
  VString saved_dirs_[VOG_COPYLIB_DIR_CAP];
  int saved_count_ = 0;
};
