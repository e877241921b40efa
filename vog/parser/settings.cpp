#include "vog/parser/settings.h"

#include <cstddef>

namespace {

void NoNodeHook(VogExpr**) {}

// Which setting an option record is bound to.
enum Target {
  T_NONE,
  T_LANG,
  T_LANG2,
  T_LANGS,
  T_LINE_FORMAT,
  T_PROGID_COMMENTS,
  T_SEP_SPACE_REQD,
  T_EXCLUDE_KEYWORDS,
  T_SET_CONSTANTS,
  T_ASSIGN_EXTERNAL,
  T_SQL,
  T_CICS,
  T_CICS_EIB,
  T_COPYLIB_DIR,
  T_COPYLIB_SFX,
  T_COPYNAMES_CASE,
  T_OLD_COPY,
  T_IRREV_INLINE,
  T_INLINE_COPY,
  T_WARNINGS,
  T_MULTI_UNDEFD_ERRS,
  T_RESOLVE_USE_DEF,
  T_SAME_PARA_DATA_NAME,
  T_LENG_OFFS,
  T_LO_STOR_MODE,
  T_NUM_SIGN_TRAIL_SEP,
  T_NUM_SIGN_EBCDIC,
  T_LO_POINTER_SIZE,
  T_LO_PROC_POINTER_SIZE,
  T_LO_INDEX_SIZE,
  T_LO_UNFOLD_FLEX_ARRAYS
};

enum SelList { S_NONE, S_DIALECTS, S_LINE_FORMATS, S_DIAL_YES_NO, S_AUTO_YES_NO, S_STOR_MODES, S_NAME_CASE };

struct OptionRow {
  char kind;
  const char* name;
  const char* descr;
  unsigned mask;
  Target target;
  SelList sel;
};

constexpr OptionRow kOptionRows[] = {
    {'-', "", "Cobol Dialects", 7, T_NONE, S_NONE},
    {'l', "lang", "Primary Cobol dialect", 7, T_LANG, S_DIALECTS},
    {'l', "lang2", "Secondary Cobol dialect", 7, T_LANG2, S_DIALECTS},
    {'s', "langs", "Encoded dialects string", 8, T_LANGS, S_NONE},
    {'l', "line-format", "Source line format", 15, T_LINE_FORMAT, S_LINE_FORMATS},
    {'b', "progid-comments", "Allow Program-Id line comments", 15, T_PROGID_COMMENTS, S_NONE},
    {'l', "sep-space-reqd", "Separators must be followed by spaces", 15, T_SEP_SPACE_REQD, S_DIAL_YES_NO},
    {'z', "exclude-keywords", "Excluded keywords", 15, T_EXCLUDE_KEYWORDS, S_NONE},
    {'-', "", "Extra Features", 7, T_NONE, S_NONE},
    {'z', "set-constants", "78 constant settings, strings: name'value', numbers: name(value)", 15,
     T_SET_CONSTANTS, S_NONE},
    {'b', "assign-external", "Assume that undefined data items in ASSIGN TO are external", 15,
     T_ASSIGN_EXTERNAL, S_NONE},
    {'b', "sql", "Parse SQL in EXEC SQL", 15, T_SQL, S_NONE},
    {'b', "cics", "Parse CICS statements embedded in EXEC CICS ... END-EXEC", 15, T_CICS, S_NONE},
    {'l', "cics-eib", "Add CICS EIB data block to LINKAGE SECTION", 15, T_CICS_EIB, S_AUTO_YES_NO},
    {'-', "", "Copy Libraries", 7, T_NONE, S_NONE},
    {'z', "copylib-dir", "Copylib directories path", 15, T_COPYLIB_DIR, S_NONE},
    {'z', "copylib-sfx", "Copylib files default suffix(es)", 15, T_COPYLIB_SFX, S_NONE},
    {'l', "copynames-case", "Try copybook name in lower/upper case if not found", 15, T_COPYNAMES_CASE,
     S_NAME_CASE},
    {'b', "old-copy", "Allow old 1968 Copy statements", 15, T_OLD_COPY, S_NONE},
    {'b', "irrev-inline", "Inline copybooks irreversibly", 15, T_IRREV_INLINE, S_NONE},
    {'b', "inline-copy", "Go into copybooks when parsing", 8, T_INLINE_COPY, S_NONE},
    {'-', "", "Parser Messages", 7, T_NONE, S_NONE},
    {'b', "warnings", "Display Warnings", 7, T_WARNINGS, S_NONE},
    {'b', "multi-undefd-errs", "Error message for every (OFF: only first) use of undefined name", 15,
     T_MULTI_UNDEFD_ERRS, S_NONE},
    {'b', "resolve-use-def", "Resolve use-definition links for named objects", 8, T_RESOLVE_USE_DEF,
     S_NONE},
    {'l', "same-para-data-name", "One name can be used both as paragraph-name and data-name", 15,
     T_SAME_PARA_DATA_NAME, S_DIAL_YES_NO},
    {'-', "", "Length and Offset", 7, T_NONE, S_NONE},
    {'b', "leng-offs", "Compute data item lengths and offsets", 15, T_LENG_OFFS, S_NONE},
    {'l', "lo-stor-mode", "Storage mode (length&offset computation)", 7, T_LO_STOR_MODE, S_STOR_MODES},
    {'l', "num-sign-trail-sep", "Is Numeric Sign a Trailing Separate Character", 15, T_NUM_SIGN_TRAIL_SEP,
     S_DIAL_YES_NO},
    {'b', "num-sign-ebcdic", "Is Numeric Sign an EBCDIC character", 15, T_NUM_SIGN_EBCDIC, S_NONE},
    {'n', "lo-pointer-size", "Memory model: Pointer size", 7, T_LO_POINTER_SIZE, S_NONE},
    {'n', "lo-proc-pointer-size", "Memory model: Procedure-Pointer size", 7, T_LO_PROC_POINTER_SIZE, S_NONE},
    {'n', "lo-index-size", "Memory model: Index size", 7, T_LO_INDEX_SIZE, S_NONE},
    {'b', "lo-unfold-flex-arrays", "Compute length of table with OCCURS DEPENDING ON based on upper bounds",
     7, T_LO_UNFOLD_FLEX_ARRAYS, S_NONE},
};

constexpr int kOptionRowCount = sizeof(kOptionRows) / sizeof(kOptionRows[0]);
static_assert(kOptionRowCount == 35, "30 options and 5 headings");

const VString* SelNames(SelList s) {
  switch (s) {
    case S_DIALECTS:
      return VogDialKeywords();
    case S_LINE_FORMATS:
      return VogLineFormatNames();
    case S_DIAL_YES_NO:
      return VogDialYesNoNames();
    case S_AUTO_YES_NO:
      return VogAutoYesNoNames();
    case S_STOR_MODES:
      return VogStorModeNames();
    case S_NAME_CASE:
      return VogNameCaseNames();
    case S_NONE:
      break;
  }
  return nullptr;
}

}  // namespace

const VString* VogLineFormatNames() {
  static const VString names[] = {"dial", "fixed", "free", "fsc-free", "var", ""};
  return names;
}

const VString* VogDialYesNoNames() {
  static const VString names[] = {"dial", "no", "yes", ""};
  return names;
}

const VString* VogAutoYesNoNames() {
  static const VString names[] = {"auto", "no", "yes", ""};
  return names;
}

const VString* VogStorModeNames() {
  static const VString names[] = {"dial", "byte", "word", "fsc", ""};
  return names;
}

const VString* VogNameCaseNames() {
  static const VString names[] = {"exact", "lower", "upper", ""};
  return names;
}

VogParser::VogParser() : node_hook(NoNodeHook) {
  copylib_dir[0] = ".";
  copylib_dir_count = 1;
  copylib_sfx[0] = ".cpy";
  copylib_sfx_count = 1;
}

VogParser::VogParser(const VogParser& other) : node_hook(NoNodeHook) { CopySettings(other); }

VogParser& VogParser::operator=(const VogParser& other) {
  if (this != &other) CopySettings(other);
  return *this;
}

VogParser::~VogParser() = default;

void VogParser::CopySettings(const VogParser& o) {
  message_callback = o.message_callback;
  options = CLFlagTable();  // records point into the other object: never copied
  dials = o.dials;
  lang = o.lang;
  lang2 = o.lang2;
  langs = o.langs;
  allowed_dials = o.allowed_dials;
  line_format = o.line_format;
  progid_comments = o.progid_comments;
  sep_space_reqd = o.sep_space_reqd;
  for (int i = 0; i < VOG_EXCLUDE_KEYWORDS_CAP; ++i) exclude_keywords[i] = o.exclude_keywords[i];
  exclude_keywords_count = o.exclude_keywords_count;
  for (int i = 0; i < VOG_SET_CONSTANTS_CAP; ++i) set_constants[i] = o.set_constants[i];
  set_constants_count = o.set_constants_count;
  assign_external = o.assign_external;
  sql = o.sql;
  cics = o.cics;
  cics_eib = o.cics_eib;
  for (int i = 0; i < VOG_COPYLIB_DIR_CAP; ++i) copylib_dir[i] = o.copylib_dir[i];
  copylib_dir_count = o.copylib_dir_count;
  for (int i = 0; i < VOG_COPYLIB_SFX_CAP; ++i) copylib_sfx[i] = o.copylib_sfx[i];
  copylib_sfx_count = o.copylib_sfx_count;
  copynames_case = o.copynames_case;
  old_copy = o.old_copy;
  irrev_inline = o.irrev_inline;
  inline_copy = o.inline_copy;
  warnings = o.warnings;
  multi_undefd_errs = o.multi_undefd_errs;
  resolve_use_def = o.resolve_use_def;
  same_para_data_name = o.same_para_data_name;
  leng_offs = o.leng_offs;
  lo_stor_mode = o.lo_stor_mode;
  num_sign_trail_sep = o.num_sign_trail_sep;
  num_sign_ebcdic = o.num_sign_ebcdic;
  lo_pointer_size = o.lo_pointer_size;
  lo_proc_pointer_size = o.lo_proc_pointer_size;
  lo_index_size = o.lo_index_size;
  lo_unfold_flex_arrays = o.lo_unfold_flex_arrays;
  fill_null_slots = o.fill_null_slots;
  node_hook = o.node_hook;
  progress_callback = o.progress_callback;
  progress_step = o.progress_step;
  token_only = o.token_only;
  parser_trace = o.parser_trace;
  structure_trace = o.structure_trace;
  position_trace = o.position_trace;
  print_tree = o.print_tree;
  token_count = o.token_count;
  line_count = o.line_count;
  code_line_count = o.code_line_count;
}

CLFlagTable& VogParser::DeclareOptions(unsigned mask) {
  CLFlag records[kOptionRowCount + 1] = {};
  for (int i = 0; i < kOptionRowCount; ++i) {
    const OptionRow& row = kOptionRows[i];
    CLFlag& f = records[i];
    f.kind = row.kind;
    f.name = row.name;
    f.descr = row.descr;
    f.mask = row.mask;
    f.selNames = SelNames(row.sel);
    int* iv = nullptr;
    switch (row.target) {
      case T_NONE: break;
      case T_LANG: iv = &lang; break;
      case T_LANG2: iv = &lang2; break;
      case T_LANGS: f.strValue = &langs; break;
      case T_LINE_FORMAT: iv = &line_format; break;
      case T_PROGID_COMMENTS: iv = &progid_comments; break;
      case T_SEP_SPACE_REQD: iv = &sep_space_reqd; break;
      case T_EXCLUDE_KEYWORDS:
        f.strValue = exclude_keywords;
        f.count = &exclude_keywords_count;
        f.maxCount = VOG_EXCLUDE_KEYWORDS_CAP;
        break;
      case T_SET_CONSTANTS:
        f.strValue = set_constants;
        f.count = &set_constants_count;
        f.maxCount = VOG_SET_CONSTANTS_CAP;
        break;
      case T_ASSIGN_EXTERNAL: iv = &assign_external; break;
      case T_SQL: iv = &sql; break;
      case T_CICS: iv = &cics; break;
      case T_CICS_EIB: iv = &cics_eib; break;
      case T_COPYLIB_DIR:
        f.strValue = copylib_dir;
        f.count = &copylib_dir_count;
        f.maxCount = VOG_COPYLIB_DIR_CAP;
        break;
      case T_COPYLIB_SFX:
        f.strValue = copylib_sfx;
        f.count = &copylib_sfx_count;
        f.maxCount = VOG_COPYLIB_SFX_CAP;
        break;
      case T_COPYNAMES_CASE: iv = &copynames_case; break;
      case T_OLD_COPY: iv = &old_copy; break;
      case T_IRREV_INLINE: iv = &irrev_inline; break;
      case T_INLINE_COPY: iv = &inline_copy; break;
      case T_WARNINGS: iv = &warnings; break;
      case T_MULTI_UNDEFD_ERRS: iv = &multi_undefd_errs; break;
      case T_RESOLVE_USE_DEF: iv = &resolve_use_def; break;
      case T_SAME_PARA_DATA_NAME: iv = &same_para_data_name; break;
      case T_LENG_OFFS: iv = &leng_offs; break;
      case T_LO_STOR_MODE: iv = &lo_stor_mode; break;
      case T_NUM_SIGN_TRAIL_SEP: iv = &num_sign_trail_sep; break;
      case T_NUM_SIGN_EBCDIC: iv = &num_sign_ebcdic; break;
      case T_LO_POINTER_SIZE: iv = &lo_pointer_size; break;
      case T_LO_PROC_POINTER_SIZE: iv = &lo_proc_pointer_size; break;
      case T_LO_INDEX_SIZE: iv = &lo_index_size; break;
      case T_LO_UNFOLD_FLEX_ARRAYS: iv = &lo_unfold_flex_arrays; break;
    }
    f.value = iv;
    // The dialect selections show the dialects' display names in the help;
    // the flag system only reads them.
    if (row.sel == S_DIALECTS) f.strValue = const_cast<VString*>(VogDialNames());
  }
  return VogSelectCommandLineFlags(options, records, static_cast<int>(mask));
}

namespace {

bool Has(VogDials set, int dial) { return VogDialLevel(set, dial) != 0; }

// "no" -> 0, "yes" -> 1, "dial" (or any other number) -> the dialect's choice.
int ResolveYesNo(int value, int by_dialect) {
  if (value == VOG_YN_NO) return 0;
  if (value == VOG_YN_YES) return 1;
  return by_dialect;
}

}  // namespace

int VogDialLineFormat(int line_format, VogDials dials) {
  if (line_format != VOG_LF_DIAL) return line_format;
  if (Has(dials, VOG_DIAL_ICOBOL)) return VOG_LF_FREE;
  if (Has(dials, VOG_DIAL_FSC)) return VOG_LF_VAR;
  return VOG_LF_FIXED;
}

int VogParser::ApplyOptions(VString* err) {
  VString reason;
  VogDials set = VogNoDials;
  int rc = VogCombineDials(set, lang, lang2, allowed_dials, reason);
  if (rc != 0) {
    if (err != nullptr) *err = reason;
    return rc;
  }
  dials = set;
  langs = VogDialsToString(dials);

  line_format = VogDialLineFormat(line_format, dials);

  bool space_free = Has(dials, VOG_DIAL_SAA) || Has(dials, VOG_DIAL_MF) || Has(dials, VOG_DIAL_MS) ||
                    Has(dials, VOG_DIAL_WANG);
  sep_space_reqd = ResolveYesNo(sep_space_reqd, space_free ? 0 : 1);

  same_para_data_name =
      ResolveYesNo(same_para_data_name, (Has(dials, VOG_DIAL_MF) || Has(dials, VOG_DIAL_ICOBOL)) ? 1 : 0);

  if (lo_stor_mode == VOG_SM_DIAL) {
    if (Has(dials, VOG_DIAL_FSC))
      lo_stor_mode = VOG_SM_FSC;
    else if (Has(dials, VOG_DIAL_ACU))
      lo_stor_mode = VOG_SM_WORD;
    else
      lo_stor_mode = VOG_SM_BYTE;
  }

  num_sign_trail_sep =
      ResolveYesNo(num_sign_trail_sep, (Has(dials, VOG_DIAL_RM) || Has(dials, VOG_DIAL_RM85)) ? 1 : 0);
  return 0;
}
