/*
 * Turns the rows of settings.def into command-line records and into copies for the lexer, and
 * settles the values left to the dialect. DeclareOptions binds records to the object's own fields,
 * so a value stored through a record lands in the setting itself. ApplyOptions then builds the
 * dialect set and resolves the "dial" choices in place. VogCopyParserSettings belongs after it,
 * because it copies values as they stand.
 */
#include "vog/parser/settings.h"

#include <cstddef>

#include "vog/lexer/lexer.h"

namespace {

// Rows of settings.def, headings included.
constexpr int kOptionRowCount = 0
#define VOG_HEADING(title, mask) +1
#define VOG_SETTING(reader, kind, field, option, def, choices, mask, help) +1
#define VOG_TEXT_SETTING(reader, field, option, mask, help) +1
#define VOG_LIST_SETTING(reader, field, option, cap, first, mask, help) +1
#include "vog/parser/settings.def"
#undef VOG_HEADING
#undef VOG_SETTING
#undef VOG_TEXT_SETTING
#undef VOG_LIST_SETTING
    ;
// Each row adds 1 to the sum, so a row added or removed stops the build until this number agrees.
static_assert(kOptionRowCount == 35, "30 options and 5 headings");

// The record keeps a pointer to the field, so the object that owns the field must outlive the
// record.
CLFlag IntRecord(int kind, const char* name, unsigned mask, const char* help, int& field,
                 const VString* (*choices)()) {
  CLFlag r = CLFlagRecord(kind, name, mask, help);
  r.value = &field;
  r.selNames = choices != nullptr ? choices() : nullptr;
  // The dialect selections show the dialects' display names in the help;
  // the flag system only reads them.
  if (choices == VogDialKeywords) r.strValue = const_cast<VString*>(VogDialNames());
  return r;
}

CLFlag TextRecord(const char* name, unsigned mask, const char* help, VString& field) {
  CLFlag r = CLFlagRecord('s', name, mask, help);
  r.strValue = &field;
  return r;
}

CLFlag ListRecord(const char* name, unsigned mask, const char* help, VString* items, int& count, int cap) {
  CLFlag r = CLFlagRecord('z', name, mask, help);
  r.strValue = items;
  r.count = &count;
  r.maxCount = cap;
  return r;
}

// The lexer keeps its yes/no settings as bools and its lists as arrays.
void ToLexer(bool& to, int from) { to = from != 0; }
void ToLexer(int& to, int from) { to = from; }
void ToLexer(VStringArray& to, const VString* items, int count) {
  // Starting from zero makes a second copy into the same settings replace the list instead of
  // extending it.
  to.count = 0;
  for (int i = 0; i < count; ++i) to.Add(items[i]);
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

// Positions match the VOG_SM values: "word" stands at 2, which is VOG_SM_WORD.
const VString* VogStorModeNames() {
  static const VString names[] = {"dial", "byte", "word", "fsc", ""};
  return names;
}

const VString* VogNameCaseNames() {
  static const VString names[] = {"exact", "lower", "upper", ""};
  return names;
}

// The self-assignment test keeps the table from being emptied for nothing; after any other
// assignment the target needs DeclareOptions again.
VogParser& VogParser::operator=(const VogParser& other) {
  if (this != &other) {
    VogParserSettings::operator=(other);
    options = CLFlagTable();  // records point into the other object: never copied
  }
  return *this;
}

VogParser::~VogParser() = default;

CLFlagTable& VogParser::DeclareOptions(unsigned mask) {
  // The extra entry is the empty record that closes the array, which is passed on without a
  // length.
  const CLFlag records[kOptionRowCount + 1] = {
#define VOG_HEADING(title, mask) CLFlagRecord('-', "", mask, title),
#define VOG_SETTING(reader, kind, field, option, def, choices, mask, help) \
  IntRecord(kind, option, mask, help, field, choices),
#define VOG_TEXT_SETTING(reader, field, option, mask, help) TextRecord(option, mask, help, field),
#define VOG_LIST_SETTING(reader, field, option, cap, first, mask, help) \
  ListRecord(option, mask, help, field, field##_count, cap),
#include "vog/parser/settings.def"
#undef VOG_HEADING
#undef VOG_SETTING
#undef VOG_TEXT_SETTING
#undef VOG_LIST_SETTING
      CLFlag{}};
  return VogSelectCommandLineFlags(options, records, static_cast<int>(mask));
}

// The reader column picks the macro: a LEXER row becomes a ToLexer call, its overload chosen by
// the field's type, while a PARSER row copies nothing, so the lexer settings need no such field.
void VogCopyParserSettings(const VogParser& p, VogLexerSettings& s) {
#define VOG_HEADING(title, mask)
#define VOG_SETTING(reader, kind, field, option, def, choices, mask, help) VOG_COPY_##reader(s.field, p.field);
#define VOG_TEXT_SETTING(reader, field, option, mask, help) VOG_COPY_##reader(s.field, p.field);
#define VOG_LIST_SETTING(reader, field, option, cap, first, mask, help) \
  VOG_COPY_##reader(s.field, p.field, p.field##_count);
#define VOG_COPY_LEXER(...) ToLexer(__VA_ARGS__)
#define VOG_COPY_PARSER(...)
#include "vog/parser/settings.def"
#undef VOG_HEADING
#undef VOG_SETTING
#undef VOG_TEXT_SETTING
#undef VOG_LIST_SETTING
#undef VOG_COPY_LEXER
#undef VOG_COPY_PARSER
  s.dials = p.dials;
  s.progress_step = p.progress_step;
  if (p.progress_callback) {
    VogProgressCallback cb = p.progress_callback;
    // Adapts references to the pointers the callback takes. The function pointer is captured by
    // value, so the lambda does not depend on p.
    s.progress_callback = [cb](const VogTxtPosn& posn, const VString& text) { cb(&posn, &text); };
  } else {
    s.progress_callback = nullptr;
  }
}

namespace {

bool Has(VogDials set, int dial) { return VogDialLevel(set, dial) != 0; }

// "no" -> 0, "yes" -> 1, "dial" (or any other number) -> the dialect's choice.
int ResolveYesNo(int value, int by_dialect) {
  // The result is a plain 0 or 1, no longer a VOG_YN value: "yes" comes in as 2 and leaves as 1,
  // which read as a choice again would mean "no".
  if (value == VOG_YN_NO) return 0;
  if (value == VOG_YN_YES) return 1;
  return by_dialect;
}

}  // namespace

int VogDialLineFormat(int line_format, VogDials dials) {
  if (line_format != VOG_LINE_FORMAT_DIAL) return line_format;
  // ICOBOL is tested first, so a set holding both dialects gives free.
  if (Has(dials, VOG_DIAL_ICOBOL)) return VOG_LINE_FORMAT_FREE;
  if (Has(dials, VOG_DIAL_FSC)) return VOG_LINE_FORMAT_VAR;
  return VOG_LINE_FORMAT_FIXED;
}

int VogParser::ApplyOptions(VString* err) {
  VString reason;
  VogDials set = VogNoDials;
  int rc = VogCombineDials(set, lang, lang2, allowed_dials, reason);
  if (rc != 0) {
    if (err != nullptr) *err = reason;
    return rc;
  }
  // The set is built in a local first, so a refused combination leaves dials and langs as they
  // were.
  dials = set;
  langs = VogDialsToString(dials);

  line_format = VogDialLineFormat(line_format, dials);

  // Counts only for "dial": with MF in the set that gives 0, while an explicit "yes" still gives
  // 1.
  bool space_free = Has(dials, VOG_DIAL_SAA) || Has(dials, VOG_DIAL_MF) || Has(dials, VOG_DIAL_MS) ||
                    Has(dials, VOG_DIAL_WANG);
  sep_space_reqd = ResolveYesNo(sep_space_reqd, space_free ? 0 : 1);

  same_para_data_name =
      ResolveYesNo(same_para_data_name, (Has(dials, VOG_DIAL_MF) || Has(dials, VOG_DIAL_ICOBOL)) ? 1 : 0);

  if (lo_stor_mode == VOG_SM_DIAL) {
    // FSC wins over ACU when the set holds both.
    if (Has(dials, VOG_DIAL_FSC))
      lo_stor_mode = VOG_SM_FSC;
    else if (Has(dials, VOG_DIAL_ACU))
      lo_stor_mode = VOG_SM_WORD;
    else
      lo_stor_mode = VOG_SM_BYTE;
  }

  num_sign_trail_sep =
      ResolveYesNo(num_sign_trail_sep, (Has(dials, VOG_DIAL_RM) || Has(dials, VOG_DIAL_RM85)) ? 1 : 0);

  // A constant that cannot be read would be reported at every parse and the
  // programs parsed without it: the option is refused at once instead.
  for (int i = 0; i < set_constants_count && i < VOG_SET_CONSTANTS_CAP - 1; ++i) {
    VString why;
    // The first constant refused ends the call; the dialects and settings resolved above keep
    // their new values.
    if (VogCheckConstantSetting(set_constants[i], &why) != 0) {
      if (err != nullptr) *err = why;
      return VOG_SETTING_REFUSED;
    }
  }
  return 0;
}
