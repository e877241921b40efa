// The printer object: every setting a user of the engine can choose about the
// COBOL text the pretty printer generates (SourcePrint or PrettyPrint mode,
// copybook directory, indentation, tab stops, line format, comments and line
// identification), the option table through which a tool offers them, and the
// template-driven printer class that owns the code-generation lookup table.
// The printing passes are in passes.cpp.
#pragma once

#include <cstdint>
#include <ostream>

#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/printer/gen_entry.h"
#include "vog/tokens/token.h"

class VogExpr;
class VogPrintFiles;

// Generated line formats: the index the option "gen-line-format" stores.
enum {
  VOG_GEN_LF_NA = 0,  // treated as fixed
  VOG_GEN_LF_FIXED = 1,
  VOG_GEN_LF_FREE = 2,
  VOG_GEN_LF_FSC_FREE = 3,
  VOG_GEN_LF_VAR = 4
};

// "na", "fixed", "free", "fsc-free", "var", then an empty string that ends
// the list (the selection names of "gen-line-format").
const VString* VogGenLineFormatNames();

// The line format (a VogLineFormat) a reader of a print in the generated
// line format `gen_line_format` reads it in.
int VogPrintLineFormat(int gen_line_format);

// trace_flags bits; every trace goes to the message stream, and with any bit
// set each error the printer reports is written there too.
enum {
  VOG_PTRACE_PASS = 1,        // pass headings, per-node traces, source-file opens
  VOG_PTRACE_DUMP_START = 2,  // tree dump when a pass starts
  VOG_PTRACE_DUMP_MEASURED = 4,
  VOG_PTRACE_SRC_TEXT = 8,
  VOG_PTRACE_TEMPLATES = 16,  // template excerpts and table lookups
  VOG_PTRACE_SRC_CHARS = 32   // every positioning and character read from a source file
};

constexpr int VOG_GEN_TABS_CAP = 16;

class VogPrettyPrinter {
 public:
  VogPrettyPrinter();
  // Copies every setting; the option table starts empty (DeclareOptions
  // binds a table to the copy's own fields).
  VogPrettyPrinter(const VogPrettyPrinter& other);
  virtual ~VogPrettyPrinter();

  // The file is written as its source file is: its lines end as the
  // source's lines end (in SourcePrint each as its source line ended, a
  // last line as it was), and it begins with the source's UTF-8 byte-order
  // mark, if any; so are the copybook files.
  virtual unsigned char PrettyPrintToFile(const VString& file, VogExpr* tree, VogTokenList* messages) = 0;
  // The text printed, as lines ended by newlines, without a byte-order
  // mark; 0 on success.
  virtual unsigned char PrettyPrintToString(VString& text, VogExpr* tree, VogTokenList* messages) = 0;

  // Fills the option table with the records whose visibility mask shares a
  // bit with `mask`, each bound to this object's field, and answers it.
  CLFlagTable& DeclareOptions(unsigned mask);

  CLFlagTable options;
  const CGentry* primary_table = nullptr;  // template overrides; not owned
  int record_gen_posns = 0;                // record where each node's text lands
  int gen_src = 0;                         // SourcePrint (1) or PrettyPrint (0) mode
  VString gen_copy_dir;
  int gen_indent_step = 2;
  int gen_max_indent = 40;
  IntArray gen_tabs{VOG_GEN_TABS_CAP};     // 1-based tab columns
  int gen_line_format = VOG_GEN_LF_FIXED;
  int gen_observe_ab_rules = 1;
  int gen_print_comments = 1;
  int gen_enter_exit_copy_comments = 1;
  int gen_line_id_comments = 1;
  VString gen_73to80_fmt;
  int gen_73to80_start = 1;
  int gen_73to80_step = 1;
  VString gen_mark_conv;
  uint32_t trace_flags = 0;

 protected:
  // Every setting of `other`, the option table and the lookup table excepted.
  void CopySettings(const VogPrettyPrinter& other);
  // Plain assignment would copy an option table bound to the other object.
  VogPrettyPrinter& operator=(const VogPrettyPrinter&) = delete;
};

class VogPrettyPrinterImpl : public VogPrettyPrinter {
 public:
  VogPrettyPrinterImpl() = default;
  // The settings of `other`; no lookup table (the copy builds its own).
  VogPrettyPrinterImpl(const VogPrettyPrinterImpl& other) : VogPrettyPrinter(other) {}
  // Empties the option table, takes every setting of `other` and releases the
  // lookup table, so that the next pass rebuilds it from the new settings.
  VogPrettyPrinterImpl& operator=(const VogPrettyPrinterImpl& other);
  ~VogPrettyPrinterImpl() override;

  // The file and the copybook files take their places only when the whole
  // print succeeded: a print that fails leaves no new file, and the files
  // there before keep their text.
  unsigned char PrettyPrintToFile(const VString& file, VogExpr* tree, VogTokenList* messages) override;
  unsigned char PrettyPrintToString(VString& text, VogExpr* tree, VogTokenList* messages) override;
  // The main pass: measures the tree, then prints it to `os` as
  // PrettyPrintToFile writes a file; 0 on success. Copybook files are put
  // in place as PrettyPrintToFile puts them.
  unsigned char PrettyPrintToStream(std::ostream& os, VogExpr* tree, VogTokenList* messages);
  // Reprints a subtree that an earlier pass printed with record_gen_posns
  // set, starting at its recorded column and level, then moves the recorded
  // ranges of the whole tree to match the new text. 41 when a pass is
  // running, else 0: every other problem goes to the message list.
  unsigned char PrettyPrintFragment(std::ostream& os, VogExpr* fragment, VogTokenList* messages);

  // After a print that failed while its files took their places with one no
  // longer as it was: what each file holds now; empty otherwise (every file
  // keeps what it held).
  const std::string& OutputsLeft() const { return outputs_left_; }

  CGentry* gen_table = nullptr;  // lookup by operation code; owned, built by the first pass

 private:
  std::string outputs_left_;
  // The main pass; the copybook files it writes are opened through `files`,
  // which the caller puts in place when everything succeeded. A `plain`
  // output (a string) is text with line-feed line ends; a file is written
  // as its source file is (its line ends, its byte-order mark).
  unsigned char PrintPasses(std::ostream& os, VogExpr* tree, VogTokenList* messages, VogPrintFiles& files,
                            bool plain);
};

