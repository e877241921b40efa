// The parser's settings: everything a client chooses before a parse, the
// command-line options bound to them, and the statistics of the last parse.
#pragma once

#include "lbase/flags.h"
#include "lbase/vstring.h"
#include "vog/lexer/lexer_settings.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/message.h"
#include "vog/tokens/posn.h"

class VogExpr;

// Result of ApplyOptions when the dialects cannot be combined.
constexpr int VOG_DIALECT_MIX_REFUSED = 22;
// Result of ApplyOptions when a setting's value cannot be used.
constexpr int VOG_SETTING_REFUSED = 21;

// Choices of the settings only the parser reads (the line formats, copybook
// name cases and list capacities are the lexer's, in lexer_settings.h):
// "dial", "no", "yes" (sep-space-reqd, same-para-data-name, num-sign-trail-sep)
// and "auto", "no", "yes" (cics-eib).
enum { VOG_YN_DIAL = 0, VOG_YN_NO = 1, VOG_YN_YES = 2 };
enum { VOG_SM_DIAL = 0, VOG_SM_BYTE = 1, VOG_SM_WORD = 2, VOG_SM_FSC = 3 };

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

// Every setting of a parse: the option rows of settings.def, what ApplyOptions
// derives from them, the hooks, the traces and the statistics of the last
// parse. A plain record: copying it copies them all.
struct VogParserSettings {
#define VOG_HEADING(title, mask)
#define VOG_SETTING(reader, kind, field, option, def, choices, mask, help) int field = def;
#define VOG_TEXT_SETTING(reader, field, option, mask, help) VString field;
#define VOG_LIST_SETTING(reader, field, option, cap, first, mask, help) \
  VString field[cap] = {first};                                         \
  int field##_count = (first)[0] != '\0';
#include "vog/parser/settings.def"
#undef VOG_HEADING
#undef VOG_SETTING
#undef VOG_TEXT_SETTING
#undef VOG_LIST_SETTING

  VogMessageCallback message_callback = VogPrintPosnMessage;
  VogDials dials = VogNoDials;  // source dialect set, from lang and lang2
  VogDials allowed_dials = VogAllDials;
  int fill_null_slots = 1;
  VogNodeHook node_hook = nullptr;  // called on each new node's cell when set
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
  // What a source can change of its settings, as in force for the source
  // being parsed or parsed last: num-sign-trail-sep, 1 once the source says
  // NUMERIC SIGN IS TRAILING SEPARATE, and cics-eib, "no" or "yes" once its
  // first program decided "auto". Every parse starts from the options again,
  // so one file cannot change the next; the options themselves stay as set.
  int source_num_sign_trail_sep = 0;
  int source_cics_eib = VOG_YN_DIAL;
};

class VogParser : public VogParserSettings {
 public:
  VogParser() = default;
  // Copies every setting (statistics included) but not the option table,
  // which stays empty until DeclareOptions is called on the copy.
  VogParser(const VogParser& other) : VogParserSettings(other) {}
  VogParser& operator=(const VogParser& other);
  virtual ~VogParser();

  // Turns a COBOL source file into a tree; implemented by the COBOL parser.
  virtual int Parse(const VString& path, VogExpr** tree, class VogTokenList* messages) = 0;

  // Fills the option table with the records whose visibility mask shares a
  // bit with `mask`, bound to this object's settings.
  CLFlagTable& DeclareOptions(unsigned mask);
  // Builds the source dialect set from lang and lang2 and resolves the
  // "dial" settings: 0, or 22 with the reason in `err`; 21 with the reason
  // when a constant of set-constants cannot be read.
  int ApplyOptions(VString* err);

  CLFlagTable options;
};

// Copies what the lexer reads of the parser's settings (after the parser
// resolved its "dial" values): the LEXER rows of settings.def, the dialects
// and the progress callback.
void VogCopyParserSettings(const VogParser& parser, VogLexerSettings& settings);
