// The state of a running print pass and the four layers every printed
// character passes through: indentation (PutcIndent), the right margin
// (PutcMargin), line ends with the identification area (PutcEol) and the
// output file itself (Putc). Text generated from templates enters at the
// top; text copied from the source is already laid out and enters at the
// line-end layer.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogExpr;
class VogPrettyPrinterImpl;
class VogPrintFiles;
class VogSrcFile;
class VogSrcLineEnds;

// Result codes of the printer.
enum {
  VOG_PRINT_IN_USE = 41,          // a pass is already running
  VOG_PRINT_NO_ENTRY = 42,        // no template, or a column cannot be reached
  VOG_PRINT_BAD_STEP = 43,        // indentation step not above 0
  VOG_PRINT_BAD_ARG = 44,         // bad argument number in a template
  VOG_PRINT_BAD_COMMAND = 45,     // bad template command
  VOG_PRINT_BAD_COND = 46,        // bad conditional or tail in a template
  VOG_PRINT_SRC_TEXT = 47,        // source text missing where it is expected
  VOG_PRINT_SRC_FILE = 48,        // source file index beyond the readers
  VOG_PRINT_BAD_TABLE = 49,       // bad code in a code-generation table
  VOG_PRINT_SUBDIVS = 50,         // too many break points in one node
  VOG_PRINT_ORDER = 51,           // inconsistent source order
  VOG_PRINT_SRC_POSN = 53,        // source reader cannot be positioned
  VOG_PRINT_MKDIR = 54,           // copybook directory cannot be made
  VOG_PRINT_FILE_STACK = 55,      // copybook end without an open copybook
  VOG_PRINT_LEVEL = 56,           // indentation level not restored
  VOG_PRINT_WRITE = 57,           // an output or copybook file could not be written
  VOG_PRINT_BAD_FORMAT = 58,      // gen-73to80-fmt is not a safe number format
  VOG_PRINT_COPY_CLASH = 59,      // a copybook written twice with different text
  VOG_PRINT_TOO_LONG = 60,        // the printed text does not fit in a string
  VOG_PRINT_REPLACED_AGAIN = 61,  // printed text that a REPLACE would replace again
  VOG_PRINT_TOO_DEEP = 62,        // the tree is nested deeper than any parse makes it
  VOG_PRINT_TEXT_TWICE = 63,      // source text would be printed twice (tree out of source order)
  VOG_PRINT_COPY_UNENDED = 64,    // a copybook written to a file of its own has no end in the tree
  VOG_PRINT_NO_TEXT = 65,         // a node holds no text that can be printed (a literal without its image)
  VOG_PRINT_TEXT_LOST = 66,       // source text the tree does not hold would be left out
  VOG_PRINT_OTHER_WORD = 67       // a word would be printed other than the program wrote it
};

// Output files by level: 1 is the main output, 2..10 copybook files.
constexpr int VOG_PRINT_FILE_LEVELS = 10;
// Break points one node may have: as many as its width table can count, since
// a list has one between every two of its elements.
constexpr int VOG_PRINT_MAX_SUBDIVS = 65535;

struct VogPrintFileLevel {
  VString file_name;           // copybook written at this level; empty for the main output
  std::ostream* out = nullptr;
  bool owned = false;          // the stream was opened by the printer
  bool kept = false;           // a copybook whose COPY statement stays: its text is only checked
  VString path;                // where an owned stream writes (a kept copybook: the file it was read from)
  VString as_read;             // not empty: the copybook's file is written as this source file holds it
  char saved_last_char = 0;    // the character written last at this level, whether
  bool saved_period_last = false;  //   it is a separator period, and whether its line
  bool saved_line_debug = false;   //   is a debugging line
  int saved_xpos = 0;          // column, source line and line number of this level
  VogTxtPosn saved_src_posn;   //   while a deeper file is written
  int saved_line_no = 1;
  VogTxtPosn saved_eol_src;
  // The source file this output gives back (-1: none): its line ends and
  // its byte-order mark. A print into a string writes neither (`plain`):
  // its lines end with line feeds.
  int src_ix = -1;
  bool plain = false;
  VogTxtPosn last_eol_src;     // the source line whose end the last line end written was
  // Levels added to the indentation of the text written here: a copybook
  // COPYed again at another level is laid out as where it was written
  // first, so that every instance gives the file's text. Decided when its
  // first line is laid out (`level_pending` until then).
  int indent_shift = 0;
  bool level_pending = false;
};

struct VogPrintState {
  // ---- pass context ----
  VogPrettyPrinterImpl* printer = nullptr;  // printer of the running pass
  VogTokenList* messages = nullptr;         // message list of the running pass
  int in_use = 0;
  uint32_t trace_flags = 0;
  VogSrcFile* src_files = nullptr;          // SourcePrint mode: one reader per source file
  int src_file_count = 0;
  VogSrcFile* cur_src = nullptr;            // reader of the source being copied
  VString copy_dir;                         // not empty: copybooks go to files of their own
  VogPrintFiles* out_files = nullptr;       // the files of this print, put in place when it succeeded

  // ---- column output ----
  int gen_xstart = 0;           // indentation level
  int g_xpos = 0;               // column of the next character, from 0
  int line_is_generated = 0;    // the line holds text of a generated node
  int area_a_col = 7;
  int area_b_col = 11;
  int right_margin = 72;        // first column beyond the text area
  VogTxtPosn last_line_src_posn;
  // SourcePrint: the source line whose text the output line holds, which
  // the line ends as that line ended; null when none (the line ends as the
  // output's source ends most lines).
  VogTxtPosn eol_src;
  bool ending_file = false;     // the line end written ends the output file
  std::map<int, std::unique_ptr<VogSrcLineEnds>> line_ends;  // by file index, read once a pass
  char last_char = 0;
  bool period_last = false;     // the character written last is a template's separator period
  // What waits for the character written next (one test a character):
  // kPendingBlank, a blank a template put before a copybook's marker or a
  // comment line, written only when text follows it on the line (a marker
  // printed inline ends the line with a comment, and the line read back has
  // no blank there); kPendingPointWord, a word that ends with a period or
  // comma was written last ("3," under DECIMAL-POINT IS COMMA, "3." glued
  // to an operator): a blank or line end after it would make that
  // character a separator, so the blanks written after it wait
  // (point_blanks) for what follows (VogAfterWord).
  enum : uint8_t { kPendingBlank = 1, kPendingPointWord = 2 };
  uint8_t pending = 0;
  int point_blanks = 0;
  // The tree is a parse's that read no comment: no comment comes first
  // before a name (Interp's blanks before one).
  bool no_comments = false;
  int drop_next_newline = 0;
  int line_no = 1;
  uint32_t out_count = 0;
  int write_failed = 0;         // a write of the current pass failed (reported once)
  int line_blank = 1;           // nothing but blanks since the line began
  int held_blanks = 0;          // PrettyPrint: blanks that begin the line, not written yet
  int debug_lines = 0;          // PrettyPrint: the lines begun now are debugging lines (a D)
  bool line_debug = false;      // PrettyPrint: the line being written is a debugging line
  VogPrintFileLevel files[VOG_PRINT_FILE_LEVELS + 1];  // index 1..10
  int stack_level = 0;
  int depth = 0;                // operation nodes being printed, the root included
  std::vector<VString> copies_inline;   // open copybooks printed inline, innermost last
  std::map<std::string, int> copy_levels;  // copybook files written in this pass: the level of their first line

  // ---- copybooks whose text was replaced when it was read ----
  // COPY ... REPLACING, or a REPLACE in force, changed the text the tree
  // holds. Such a copybook's file is written as its source holds it, never
  // from a replaced instance; an instance whose text that would not give
  // back is printed inline. The measuring pass notes what decides it, in
  // the order the text is printed and so read back.
  struct MeasuredCopy {
    const VogExpr* begin = nullptr;  // its begin marker
    VString name;                    // the copybook's file as it was read
    int file_ix = -1;                // that file in the source-file registry (8 bits, as positions hold it)
    bool replaced = false;           // its text went through a replacement
    bool changed = false;            // a node printed in it was changed after the parse
    bool has_text = false;           // a node is printed in it, not only comments
    bool spacing_unknown = false;    // REPLACING pseudo-text with parentheses or separators
  };
  std::vector<MeasuredCopy> copies_measured;  // every instance, in print order
  std::vector<size_t> copies_open;            // the open ones while measuring, innermost last
  bool replace_in_force = false;              // a REPLACE statement was measured last, not REPLACE OFF
  bool files_outside[256] = {};               // text of this file was printed outside its copybooks
  bool words_outside[256] = {};               // words of it, comments aside

  // ---- text printed under a REPLACE (PrettyPrint; see replaced_text.h) ----
  VogExpr* replace_printed = nullptr;  // the REPLACE statement in force, printed last
  std::string replaced_text;           // program text printed since
  int replaced_text_off = 0;           // not 0: printed text is not kept (COPY statements, literals)
  int directive_depth = 0;             // branches of conditional compilation open where the print stands
  bool replace_conditional = false;    // the REPLACE in force stands in such a branch

  // ---- SourcePrint ----
  // Source text copied in this pass, by file index: ranges [begin, end) of
  // position keys (line * 256 + column), so that no text is copied twice.
  std::vector<std::map<uint32_t, uint32_t>> copied;
  // Leaves read without a token whose text is still to be printed: copied
  // with the source text up to the next token, or else printed as images.
  std::vector<VogExpr*> pending_leaves;
  int flushing = 0;
  // Copybooks printed inline, innermost last: each with where the source
  // text of its COPY statement ends, where copying resumes after it.
  std::vector<std::pair<VString, VogTxtPosn>> inline_resume;
  // Tokens that REPLACE or COPY REPLACING put in place of several source
  // words: only the first knows where that text begins, only the last where
  // it ends, so the text is copied whole when the last one is printed.
  std::unordered_set<const VogToken*> replaced;
  bool run_open = false;        // replaced text begun and not yet copied
  VogTxtPosn run_from;          // where it begins
  uint32_t run_out = 0;         // out_count when it began: nothing may be written until its end
  // PrettyPrint: where the set-aside word printed last from its token ends,
  // and how far right its line is moved.
  VogTxtPosn set_aside_end;
  int set_aside_shift = 0;
  int set_aside_line = 0;       // the output line and column where its text ends
  int set_aside_xpos = -1;
  // The period of the node being printed when it stands before words of a
  // syntax error that the node prints ahead of its period: it is printed
  // where it stood, before the first such word after it.
  const VogToken* stray_period = nullptr;
  bool stray_period_printed = false;
  // SourcePrint of a tree that lost no node of its source since the parse:
  // the source text that no copy holds is text the parse lost, unless a
  // node printed from its template may own it (one is open, or one ended
  // since the file's last copy).
  bool tree_as_parsed = false;
  int generated_open = 0;        // nodes printed from their templates, open now
  uint32_t generated_count = 0;  // such nodes and other generated text, ended so far
  struct CopyMark {
    bool any = false;         // text of the file was copied
    VogTxtPosn end;           // where the last copy from it ends
    uint32_t generated = 0;   // generated_count then
  };
  std::vector<CopyMark> copy_marks;      // by file index
  std::vector<VogSrcFile*> check_files;  // readers of the checks, by file index (owned)
  // The lines of a source file read so far for words as written
  // (VogLeafAsWritten), and the file, open to read on: a program's name
  // stands near its top, and no more of a large file is read for it.
  struct SpellingLines {
    std::ifstream in;
    std::vector<std::string> lines;
  };
  std::map<int, std::unique_ptr<SpellingLines>> spelling_lines;
};

extern VogPrintState VogPState;

// Column at which a line of the indentation level starts, in the file
// being written.
int IndentColumn(int level);
void PutcIndent(int ch, int mark, int measure);
void PutsIndent(const char* text, int mark, int measure);
void PutsIndent(const VString& text, int mark, int measure);
void PutcMargin(int ch, int measure);
void PutcEol(int ch);
void Putc(int ch);
// PrettyPrint wrote the word `text`: where it ends with a period or comma,
// what follows it is written against it where the lexer ends the word there
// (an operator, a parenthesis, a quote), and after a separator comma where
// a blank, a line end or another character follows, so that the word
// stays the one word it is.
inline void VogAfterWord(const VString& text) {
  // The characters of the word cleared what waited for them; only such a
  // word waits.
  const int n = text.Len();
  if (n >= 2 && (text[n - 1] == '.' || text[n - 1] == ',')) [[unlikely]] {
    VogPState.pending |= VogPrintState::kPendingPointWord;
    VogPState.point_blanks = 0;
  }
}
// The blanks held after such a word are taken back: a word placed at its
// column next stands against it where that column allows.
void VogTakeBackPointBlanks();
// Writes the blanks Putc holds at the start of a line (before the output
// moves to another file).
void VogFlushHeldBlanks();
// How the lines of a registered source file end (read at the first call of
// a pass).
const VogSrcLineEnds& VogLineEndsOf(int file_ix);
// The text written on the output line next comes from the source line of
// `at`: SourcePrint ends the line as that one ended.
inline void VogNoteLineSource(const VogTxtPosn& at) { VogPState.eol_src = at; }
// The output file of the current level begins: it gives back the source
// file `src_ix` (-1: none), whose byte-order mark it begins with unless it
// is `plain`.
void VogBeginOutputText(int src_ix, bool plain);
// The output file of the current level ends: its last line ends as its
// source's last line ended (in SourcePrint, without a line end where that
// had none), and carriage returns that followed the source's last line end
// follow it again.
void VogEndOutputText();
// A line that holds nothing but held blanks is forgotten (the number of
// blanks is answered, else 0), so that a comment line takes its place
// instead of following it as a blank line; VogHoldBlanks then brings the
// new line back to that column.
int VogDropHeldLine();
void VogHoldBlanks(int n);

// Reports a problem found at a node of the running pass: the message carries
// the node's source position and operation name.
void VogAddPError(VogExpr* node, int severity, const VString& text);
// The same without a node.
void VogAddError(int severity, const VString& text);
// printf-style text for the messages above.
VString VogPrintFmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Records where a node's text starts and ends in the output, when the
// printer asks for it.
void VogMarkGenBegin(VogExpr* node);
void VogMarkGenEnd(VogExpr* node);
// Walk callback: the node is marked not printed; answers 1.
unsigned char VogResetGenPosn(VogExpr* node, void* ctx);

// Checks a gen-73to80-fmt text: at most one integer conversion (flags,
// width and precision allowed) and "%%"; 1 when it is safe to format with.
int VogLineIdFormatOk(const VString& format);
// The text for columns 73 on of output line `line_no` (from 1).
VString VogLineIdText(const VString& format, int line_no, int start, int step);
