// Settings of the lexer and preprocessor: what the parser's options decide
// about one parse (line format, dialects, copybook search, constants, keyword
// exclusions). A plain record that the parser settings fill; each field
// has the name of the parser setting it comes from.
#pragma once

#include <functional>

#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/posn.h"

// Line formats, in the order of the "line-format" choices.
enum VogLineFormat {
  VOG_LINE_FORMAT_DIAL = 0,  // resolved from the dialects before a parse
  VOG_LINE_FORMAT_FIXED = 1,
  VOG_LINE_FORMAT_FREE = 2,
  VOG_LINE_FORMAT_FSC_FREE = 3,
  VOG_LINE_FORMAT_VAR = 4
};

enum VogCopyNamesCase { VOG_COPYNAMES_EXACT = 0, VOG_COPYNAMES_LOWER = 1, VOG_COPYNAMES_UPPER = 2 };

// Trace bits of the lexer (each line goes to standard output).
enum {
  VOG_LEX_TRACE_TOKENS = 1,
  VOG_LEX_TRACE_CONSTANTS = 2,
  VOG_LEX_TRACE_REPLACE = 4,
  VOG_LEX_TRACE_EXEC_NOTE = 8,
  VOG_LEX_TRACE_WORDS = 16,
  VOG_LEX_TRACE_CHARS = 32
};

// Capacities of the string lists (the parser's option lists, which the flag
// system fills, hold one element fewer).
constexpr int VOG_EXCLUDE_KEYWORDS_CAP = 100;
constexpr int VOG_SET_CONSTANTS_CAP = 50;
constexpr int VOG_COPYLIB_DIR_CAP = 12;
constexpr int VOG_COPYLIB_SFX_CAP = 10;

typedef std::function<void(const VogTxtPosn& posn, const VString& text)> VogLexProgressFn;

struct VogLexerSettings {
  VogDials dials = VogNoDials;
  int line_format = VOG_LINE_FORMAT_FIXED;
  bool progid_comments = false;
  bool sep_space_reqd = true;
  bool sql = false;   // parse EXEC SQL
  bool cics = false;  // parse EXEC CICS
  VStringArray exclude_keywords{VOG_EXCLUDE_KEYWORDS_CAP};
  bool inline_copy = true;
  int copynames_case = VOG_COPYNAMES_LOWER;
  VStringArray copylib_dir{VOG_COPYLIB_DIR_CAP};
  VStringArray copylib_sfx{VOG_COPYLIB_SFX_CAP};
  // "name'value'" or "name(number)" entries, defined before the first token.
  VStringArray set_constants{VOG_SET_CONSTANTS_CAP};
  int trace = 0;
  VogLexProgressFn progress_callback;
  int progress_step = 100;

  VogLexerSettings();
};
