// The parser's settings: everything a client chooses before a parse, the
// command-line options bound to them, and the statistics of the last parse.
#pragma once

#include "lbase/flags.h"
#include "lbase/vstring.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/message.h"
#include "vog/tokens/posn.h"

class VogExpr;

// Capacities of the string-array settings (the flag system stores one
// element fewer than the capacity).
constexpr int VOG_EXCLUDE_KEYWORDS_CAP = 100;
constexpr int VOG_SET_CONSTANTS_CAP = 50;
constexpr int VOG_COPYLIB_DIR_CAP = 12;
constexpr int VOG_COPYLIB_SFX_CAP = 10;

// Result of ApplyOptions when the dialects cannot be combined.
constexpr int VOG_DIALECT_MIX_REFUSED = 22;

// Selection indexes of the line-format option; after ApplyOptions the
// setting holds one of 1..4.
enum { VOG_LF_DIAL = 0, VOG_LF_FIXED = 1, VOG_LF_FREE = 2, VOG_LF_FSC_FREE = 3, VOG_LF_VAR = 4 };
// "dial", "no", "yes" (sep-space-reqd, same-para-data-name, num-sign-trail-sep)
// and "auto", "no", "yes" (cics-eib).
enum { VOG_YN_DIAL = 0, VOG_YN_NO = 1, VOG_YN_YES = 2 };
enum { VOG_SM_DIAL = 0, VOG_SM_BYTE = 1, VOG_SM_WORD = 2, VOG_SM_FSC = 3 };
enum { VOG_NC_EXACT = 0, VOG_NC_LOWER = 1, VOG_NC_UPPER = 2 };

typedef void (*VogProgressCallback)(const VogTxtPosn* posn, const VString* text);
typedef void (*VogNodeHook)(VogExpr** cell);

// The selection lists (closed by an empty string): dialect keywords are the
// dialect set's own; these are the others.
const VString* VogLineFormatNames();
const VString* VogDialYesNoNames();
const VString* VogAutoYesNoNames();
const VString* VogStorModeNames();
const VString* VogNameCaseNames();

// The line format that "dial" stands for: free with ICOBOL, var with
// Fujitsu, else fixed. Other values are returned unchanged.
int VogDialLineFormat(int line_format, VogDials dials);

class VogParser {
 public:
  VogParser();
  // Copies every setting (statistics included) but not the option table,
  // which stays empty until DeclareOptions is called on the copy.
  VogParser(const VogParser& other);
  VogParser& operator=(const VogParser& other);
  virtual ~VogParser();

  // Turns a COBOL source file into a tree; implemented by the COBOL parser.
  virtual int Parse(const VString& path, VogExpr** tree, class VogTokenList* messages) = 0;

  // Fills the option table with the records whose visibility mask shares a
  // bit with `mask`, bound to this object's settings.
  CLFlagTable& DeclareOptions(unsigned mask);
  // Builds the source dialect set from lang and lang2 and resolves the
  // "dial" settings: 0, or 22 with the reason in `err`.
  int ApplyOptions(VString* err);

  VogMessageCallback message_callback = VogPrintPosnMessage;
  CLFlagTable options;

  VogDials dials = VogNoDials;  // source dialect set
  int lang = VOG_DIAL_MF;
  int lang2 = VOG_DIAL_NONE;
  VString langs;
  VogDials allowed_dials = VogAllDials;
  int line_format = VOG_LF_DIAL;
  int progid_comments = 0;
  int sep_space_reqd = VOG_YN_DIAL;
  VString exclude_keywords[VOG_EXCLUDE_KEYWORDS_CAP];
  int exclude_keywords_count = 0;
  VString set_constants[VOG_SET_CONSTANTS_CAP];
  int set_constants_count = 0;
  int assign_external = 0;
  int sql = 1;
  int cics = 1;
  int cics_eib = VOG_YN_DIAL;  // "auto"
  VString copylib_dir[VOG_COPYLIB_DIR_CAP];
  int copylib_dir_count = 0;
  VString copylib_sfx[VOG_COPYLIB_SFX_CAP];
  int copylib_sfx_count = 0;
  int copynames_case = VOG_NC_LOWER;
  int old_copy = 0;
  int irrev_inline = 0;
  int inline_copy = 1;
  int warnings = 1;
  int multi_undefd_errs = 0;
  int resolve_use_def = 1;
  int same_para_data_name = VOG_YN_DIAL;
  int leng_offs = 1;
  int lo_stor_mode = VOG_SM_DIAL;
  int num_sign_trail_sep = VOG_YN_DIAL;
  int num_sign_ebcdic = 0;
  int lo_pointer_size = 4;
  int lo_proc_pointer_size = 4;
  int lo_index_size = 4;
  int lo_unfold_flex_arrays = 1;
  int fill_null_slots = 1;
  VogNodeHook node_hook;
  VogProgressCallback progress_callback = nullptr;
  int progress_step = 100;
  int token_only = 0;
  int parser_trace = 0;
  int structure_trace = 0;
  int position_trace = 0;
  int print_tree = 0;
  int token_count = 0;
  int line_count = 0;
  int code_line_count = 0;


 private:
  void CopySettings(const VogParser& other);
};
