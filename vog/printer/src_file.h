// VogSrcFile: random access to a source file by source position, for
// SourcePrint mode. The reader knows the position of the next character it
// delivers (line from 1, column from 0, a tab advancing to the next multiple
// of 8, carriage returns at a line's end neither counted nor delivered, a
// UTF-8 byte-order mark before the first line neither), so that it can be
// moved to the begin of any token and read up to its end. It only moves
// forward: a target behind it costs a rewind and a read from the start.
// VogSrcLineEnds tells what the reader leaves out: how each line ends and
// whether the file begins with the mark.
// Nothing else: it reports no messages (the caller turns its error text
// into one) and writes nothing. It traces by the running pass's copy of the
// printer's trace flags: bit 1 opening, closing and rewinding, bit 32 every
// positioning and every character.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <unordered_map>

#include "lbase/vstring.h"
#include "vog/tokens/posn.h"

// Result of a positioning that failed (file not opened, end of file first,
// a file with more lines than positions number).
enum { VOG_SRC_FILE_FAILED = 53 };

// The most lines a position can tell apart: line numbers are 16 bits, and
// the lexer counts on from 1 after the last one.
constexpr long VOG_SRC_FILE_MAX_LINES = 65535;

// The three bytes of the UTF-8 byte-order mark.
extern const char VOG_UTF8_BOM[4];

// How the lines of a source file end, line by line as the reader and the
// lexer count them, and whether the file begins with a byte-order mark:
// what a print writes back so that the file comes back as it was.
class VogSrcLineEnds {
 public:
  // Reads the file; one that cannot be read has LF line ends and no mark.
  explicit VogSrcLineEnds(const VString& path);

  // The line end most of the file's lines have ("\n" in a file without
  // any), for text that comes from no line of it.
  const std::string& Common() const { return common_; }
  // The end of line `line` (from 1). The file's last line ends as it was
  // (without a line end, or with carriage returns alone) only where the
  // printed file ends (`file_end`); elsewhere a line goes on after it, and
  // it ends as most lines do. Carriage returns that follow the file's last
  // line end (a last line of them alone, which the lexer reads as none)
  // come after that line end at the printed file's end.
  std::string End(long line, bool file_end) const;
  // What follows the end of line `line` at the file's end: the carriage
  // returns after its last line end, when that is this line's.
  std::string After(long line) const;
  bool HasMark() const { return mark_; }

 private:
  bool mark_ = false;
  std::string common_ = "\n";
  int common_crs_ = 0;                 // carriage returns before most line feeds
  std::unordered_map<long, int> crs_;  // lines that end with another number of them
  long lf_lines_ = 0;                  // lines ended by a line feed
  bool open_last_ = false;             // text follows the last line feed
  int tail_crs_ = 0;                   // carriage returns that end the file
};

class VogSrcFile : public std::ifstream {
 public:
  VogSrcFile() = default;
  // A reader owns an open file and a position in it: never copied.
  VogSrcFile(const VogSrcFile&) = delete;
  VogSrcFile& operator=(const VogSrcFile&) = delete;

  // Moves so that the next character read is the one at target; 0, or
  // VOG_SRC_FILE_FAILED with err set.
  unsigned char SetPosn(const VogTxtPosn& target, VString& err);
  // The next character (0-255), or -1 at the end of the file.
  int Getc();
  // The text of one source line (its first 80 characters, without line-end
  // characters and ^Z); posn's column is set to 0. 0 or SetPosn's code.
  unsigned char ReadLine(VogTxtPosn& posn, VString& text, VString& err);

  VogTxtPosn Posn() const { return VogTxtPosn(line, file_ix, column); }

  // Where the reader stands in its open file: reading ahead from a mark and
  // going back to it costs no rewind.
  struct Mark {
    std::streampos at;
    uint16_t line;
    uint8_t column;
    int pending_crs;
  };
  Mark Here();
  void Back(const Mark& mark);

  uint16_t line = 0;    // of the next character; 0 while nothing is open
  uint8_t file_ix = 0;  // registry index of the file that is or was last open
  uint8_t column = 0;   // of the next character, from 0

 private:
  // 1 when the open file has more lines than a position can number; counted
  // at the first opening (-1 until then).
  int8_t too_long_ = -1;
  int8_t text_start_ = 0;  // 3 after a byte-order mark: where line 1 begins
  int pending_crs_ = 0;  // carriage returns inside a line still to deliver
};
