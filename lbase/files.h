// Traced file and process utilities. With VOG_DEBUG set, every file opened
// for output, every traced input file, every directory created, every
// program run and every file removed writes one trace line to standard
// output; with VOG_NO_RM set, files are never removed.
#ifndef LBASE_FILES_H
#define LBASE_FILES_H

#include <sys/types.h>

#include <cstddef>
#include <fstream>
#include <vector>

#include "lbase/strlist.h"
#include "lbase/vstring.h"

// Result codes.
constexpr int VOG_RC_OUT_FILE = 10;  // output file not opened
constexpr int VOG_RC_IN_FILE = 11;   // input file not opened
constexpr int VOG_RC_EXEC = 13;      // program not run or not waited for

// Opens path for reading; 0, or 11 (the stream's fail state is then set).
// Only a regular file is opened: a FIFO or a device is refused without
// waiting for a writer, as reading it might never end. Traces only when
// trace is nonzero.
int VogOpenInFile(std::ifstream& is, const char* path, int binary, int trace);
// Opens path for reading as a blocking descriptor, only when it is a regular
// file; the kind is told from a descriptor opened without blocking, so a FIFO
// never waits for a writer. -1 otherwise, with *not_regular set (when asked)
// for a file that exists but is no regular file.
int VogOpenRegularFd(const char* path, bool* not_regular = nullptr);
// The files VogOpenRegularFd opened that the run still holds open (the
// descriptor still opens that very file): kept by the run itself, so that
// it knows them with or without /proc.
struct VogOpenedFile {
  int fd;
  dev_t dev;
  ino_t ino;
  bool operator==(const VogOpenedFile& o) const { return fd == o.fd && dev == o.dev && ino == o.ino; }
};
std::vector<VogOpenedFile> VogFilesOpenToRead();
// Opens the normalised path for writing (appending or truncating); 0 or 10.
int VogOpenOutFile(std::ofstream& os, const VString& path, int binary, int append);
// Hook called with every copybook the lexer opens; does nothing.
void VogNoteInputFile(const char* path, int nameIndex = 0);
// Creates the directories leading to path (not its last component); 0, or
// 1 with the error number in *err.
int VogMkDir(const char* path, int* err);
bool VogIsAbsPath(const char* path);
// Runs program with args and waits for it: 0 with its exit status in
// *exitCode, or 13 with a message in err (not run, not found, not waited
// for, or ended by a signal).
int VogCallExec(const VString& program, char* exitCode, const VStringList& args, VString& err);
// Creates a new empty temporary file and returns its name (empty when none
// could be created). The name begins with at most five characters of
// prefix, or of forFile's base name when VOG_DEBUG is set.
VString VogTempFileName(const VString& prefix, const VString& forFile);
// Removes the file unless VOG_NO_RM is set; always 0.
int VogRmFile(const VString& path);
int VogRmFile(const VString& path, VString& err);
bool VogFileExists(const VString& path);
bool VogTraceOn();
// Writes n bytes to a file descriptor with write(2), going on after an
// interruption; safe inside a signal handler. False when a write failed.
bool VogWriteFd(int fd, const char* s, std::size_t n);

#endif
