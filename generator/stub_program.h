// The stub program through which a copybook is read: a small COBOL program
// that declares one file whose record is the copybook, so that the parser
// sees the copybook's records as the record of a file.
//
// The stub is written into a private directory of its own (mkdtemp under
// $TMPDIR or /tmp) and created exclusively, so that it can neither be guessed
// nor overwrite a file; the copybook's directory goes in front of the
// parser's copybook search for as long as the stub is in use, and the stub
// and its directory are removed when its input is done, unless asked to keep
// it.
#pragma once

#include "lbase/vstring.h"
#include "vog/parser/settings.h"

// Failure code when the stub cannot be written.
constexpr int VOG_STUB_NOT_WRITTEN = 217;

// The ORGANIZATION clause's text for the option "organization": INDEXED when
// empty; IDX, SEQ, REL and LSEQ and the full names (any case) give INDEXED,
// SEQUENTIAL, RELATIVE and LINE SEQUENTIAL; any other text upper-cased.
VString VogStubOrganization(const VString& option);

// The ASSIGN target for the option "data-file-name": the file name without
// its directory, in double quotes; DISK when the option is empty.
VString VogStubAssignment(const VString& data_file_name);

// The text of the stub program for a copybook input.
VString VogStubProgramText(const VString& copybook_input, const VString& data_file_name,
                           const VString& organization);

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
  // search. `keep`: the stub stays after its input is done. 0 with the
  // stub's path in Path(), or 217 with "Cannot create stub file '%s'." in
  // err (nothing is left behind then; Path() still names the stub).
  int Create(const VString& copybook_input, const VString& data_file_name, const VString& organization,
             int keep, VogParser* parser, VString& err);

  // The input is done: the parser's copybook search is restored, and the
  // stub with its directory is removed unless it is to be kept (the
  // environment variable VOG_NO_RM keeps it as well). Path() stays.
  void Finish();

  // The path of the current stub; empty when there is none.
  const VString& Path() const { return path_; }

 private:
  void Remove();
  void RestoreSearch();

  VString dir_;
  VString path_;
  int keep_ = 0;
  int in_use_ = 0;
  VogParser* parser_ = nullptr;  // whose copybook search was extended
  VString saved_dirs_[VOG_COPYLIB_DIR_CAP];
  int saved_count_ = 0;
};
