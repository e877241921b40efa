// Source positions, position ranges and the process-wide registry of source
// file names that positions refer to by index.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "lbase/vstring.h"

class VStringCountArray;

// One character position: line, index of the file name in the registry,
// column counted from 0. Line 0 holds two special positions, told apart by
// the column alone: column 0 is the null position, column 1 the infinite one.
struct VogTxtPosn {
  uint16_t line = 0;
  uint8_t file_ix = 0;
  uint8_t col = 0;

  constexpr VogTxtPosn() = default;
  constexpr VogTxtPosn(unsigned ln, unsigned fix, unsigned c)
      : line(static_cast<uint16_t>(ln)), file_ix(static_cast<uint8_t>(fix)), col(static_cast<uint8_t>(c)) {}

  bool IsNull() const { return line == 0 && col == 0; }
  bool IsInfinite() const { return line == 0 && col == 1; }

  // -100 for different files; else -1, 0 or 1 by line, then column.
  int Compare(const VogTxtPosn& other) const;
  // Display form: "(null)", "(infty)" or name:line:column+1.
  void Print(std::ostream& os) const;
  // TIC form [line,col,nIX] or, with VogPosnTicWithNames, [line,col,sLEN:NAME].
  void PutTic(std::ostream& os) const;
  // 0 or a one-character failure code with a message in err.
  int GetTic(std::istream& is, VString& err);
};

inline bool operator==(const VogTxtPosn& a, const VogTxtPosn& b) {
  return a.line == b.line && a.file_ix == b.file_ix && a.col == b.col;
}

// How many file indexes a position tells apart, index 0 naming no file.
constexpr int VogFileIndexCount = 1 << (8 * sizeof(VogTxtPosn::file_ix));

constexpr VogTxtPosn VogNullPosn{0, 0, 0};
constexpr VogTxtPosn VogInfinitePosn{0, 0, 1};

// First and last position of a token.
struct VogTxtPosnRange {
  VogTxtPosn beg;
  VogTxtPosn end;

  bool IsNull() const { return beg.IsNull() && end.IsNull(); }
  // "[beg:" begin ", end:" end "]"
  void Print(std::ostream& os) const;
  void PutTic(std::ostream& os) const;
  int GetTic(std::istream& is, VString& err);
};

inline bool operator==(const VogTxtPosnRange& a, const VogTxtPosnRange& b) {
  return a.beg == b.beg && a.end == b.end;
}

// The display form as a string.
VString VogTxtPosnStr(const VogTxtPosn& posn);

// The registry of source-file names that positions index. Index 0 holds
// "-(bad)-" so that it never names a real file. A position holds 8 bits of
// the index (every token holds two positions, and four bytes each keep a
// parse small): once all 255 are given out, a new name takes over the index
// of the name registered least recently. So in a run of any number of inputs
// the positions of the input being read name their files rightly, as long as
// that input and its copybooks number no more than 255 files.
VStringCountArray& VogSrcFileNames();
// Where an input of its own (a program or a copybook read by itself, not a
// COPY) begins: the names registered from now on are that input's.
void VogBeginSrcInput();
// Find-or-add of a file name; returns its index, 0-255. When the name takes
// over the index of a file of the current input (its 256th file), the first
// such file's name goes to `displaced` once per input: positions in it may
// name the wrong file from now on.
int VogRegisterSrcFile(const VString& name, VString* displaced = nullptr);
// Counts the file of an index as registered now (a file still being read).
void VogTouchSrcFile(int file_ix);
// The name of a file index, VogBadFileName when the index is not registered.
const VString& VogSrcFileName(int file_ix);
// "-(bad)-", the name shown for a file index outside the registry.
const VString& VogBadFileName();
// Every name given an index in this run, in the order given (again when
// given one again): the source files the run has read.
int VogSrcFilesGivenCount();
const VString& VogSrcFileGiven(int k);

// When nonzero, positions write their file's name into TIC text instead of
// the file index.
extern int VogPosnTicWithNames;

// While a tree is being read: entry k is the registry index that the k-th
// saved file name of that tree received in this run. map is null otherwise.
struct VogTicFileIndexMapT {
  int* map = nullptr;
  int count = 0;
};
extern VogTicFileIndexMapT VogTicFileIndexMap;
