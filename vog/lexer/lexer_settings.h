// Settings of the lexer and preprocessor: what the parser's options decide
// about one parse (line format, dialects, copybook search, constants, keyword
// exclusions). A plain record that the parser settings fill.
#pragma once

#include <functional>

#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/posn.h"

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

// Capacities of the string lists.
constexpr int VogLexExcludeKeywordsCap = 100;
constexpr int VogLexCopylibDirsCap = 12;
constexpr int VogLexCopylibSfxCap = 10;
constexpr int VogLexSetConstantsCap = 50;

typedef std::function<void(const VogTxtPosn& posn, const VString& text)> VogLexProgressFn;

struct VogLexerSettings {
  VogDials dials = VogNoDials;
  int line_format = VOG_LINE_FORMAT_FIXED;
  bool progid_comments = false;
  bool sep_space_reqd = true;
  bool sql_on = false;
  bool cics_on = false;
  VStringArray exclude_keywords{VogLexExcludeKeywordsCap};
  bool inline_copy = true;
  int copynames_case = VOG_COPYNAMES_LOWER;
  VStringArray copylib_dirs{VogLexCopylibDirsCap};
  VStringArray copylib_sfx{VogLexCopylibSfxCap};
  // "name'value'" or "name(number)" entries, defined before the first token.
  VStringArray set_constants{VogLexSetConstantsCap};
  int trace = 0;
  VogLexProgressFn progress_callback;
  int progress_step = 100;

  VogLexerSettings();
};

class VogParser;

// Copies what the lexer needs of the parser's settings (after the parser
// resolved its "dial" values): dialects, line format, separators, keyword
// exclusions, constants, EXEC SQL / CICS, copybook search, progress.
void VogCopyParserSettings(const VogParser& parser, VogLexerSettings& settings);
