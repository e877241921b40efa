#include "vog/printer/print_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "vog/printer/printer.h"
#include "vog/printer/src_file.h"
#include "vog/printer/src_reuse.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

VogPrintState VogPState;

namespace {

const VogPrettyPrinter& Settings() { return *VogPState.printer; }

bool Tracing() { return VogPState.printer != nullptr && (Settings().trace_flags & VOG_PTRACE_PASS) != 0; }

void PadTo(int column) {
  while (VogPState.g_xpos < column) Putc(' ');
}

// The reader of the source line whose text was copied last: the line's
// identification area is read on from there. A copybook printed to a file
// of its own in between read on in another file (a COPY statement on a
// program's last line is followed by no text that would read it again).
VogSrcFile* LineReader() {
  VogPrintState& s = VogPState;
  const VogTxtPosn& at = s.last_line_src_posn;
  if (s.cur_src == nullptr || at.IsNull() || at.IsInfinite()) return nullptr;
  if (s.src_files != nullptr && at.file_ix < s.src_file_count) return &s.src_files[at.file_ix];
  return s.cur_src;
}

}  // namespace

int IndentColumn(int level) {
  const VogPrettyPrinter& p = Settings();
  const VogPrintState& s = VogPState;
  if (s.stack_level >= 1 && s.stack_level <= VOG_PRINT_FILE_LEVELS) level += s.files[s.stack_level].indent_shift;
  int col;
  if (p.gen_observe_ab_rules) {
    col = level <= 0 ? VogPState.area_a_col : VogPState.area_b_col + (level - 1) * p.gen_indent_step;
  } else {
    col = VogPState.area_a_col + level * p.gen_indent_step;
  }
  if (col > p.gen_max_indent) col = p.gen_max_indent;
  return col < 0 ? 0 : col;
}

void PutcIndent(int ch, int mark, int measure) {
  VogPrintState& s = VogPState;
  // A word of a debugging line does not go on a line of code, nor a word
  // of code on a debugging line: the line ends first.
  if (!measure && ch != '\n' && ch != ' ' && !s.line_blank && s.line_debug != (s.debug_lines > 0) &&
      !Settings().gen_src)
    PutcMargin('\n', 0);
  if (!measure && s.g_xpos == 0 && ch != '\n') {
    VogPrintFileLevel& f = s.files[s.stack_level];
    if (f.level_pending) {
      // A copybook file's first line: the level its text begins at, or the
      // shift to the level its first instance began at.
      f.level_pending = false;
      const auto first = s.copy_levels.emplace(f.path.CStr(), s.gen_xstart).first;
      f.indent_shift = first->second - s.gen_xstart;
    }
    for (int n = IndentColumn(s.gen_xstart); n > 0; --n) PutcMargin(' ', 0);
  }
  if (ch != '\n' && mark == 0) s.line_is_generated = 1;
  if (!measure && Tracing()) std::cout << ":=gen_gen=" << s.line_is_generated;
  if (!measure && ch == '\n' && s.g_xpos == 0 && s.drop_next_newline) {
    s.drop_next_newline = 0;
    return;
  }
  if (measure && ch == '\n') return;
  if (!measure && s.replace_printed != nullptr && s.replaced_text_off == 0 &&
      s.files[s.stack_level].as_read.Len() == 0)
    s.replaced_text += ch == '\n' ? ' ' : static_cast<char>(ch);
  // A copybook file does not begin with the end of the line its COPY
  // statement stands on, in the file that COPYs it: an empty first line
  // would be read back as a blank line and printed again before the next.
  if (ch == '\n' && s.g_xpos == 0 && s.stack_level >= 2 && s.line_no == 1) return;
  PutcMargin(ch, measure);
}

void PutsIndent(const char* text, int mark, int measure) {
  if (text == nullptr) return;
  for (const char* c = text; *c; ++c) PutcIndent(static_cast<unsigned char>(*c), mark, measure);
}

void PutsIndent(const VString& text, int mark, int measure) {
  for (int i = 0; i < text.Len(); ++i) PutcIndent(static_cast<unsigned char>(text.CStr()[i]), mark, measure);
}

namespace {

// A blank a template put before a copybook's marker or a comment line is
// written where text follows it on the line, the margin watched for it too.
[[gnu::noinline]] void BlankBeforeText(int ch) {
  VogPrintState& s = VogPState;
  if (!(s.pending & VogPrintState::kPendingBlank) || ch == '\n') return;
  s.pending &= static_cast<uint8_t>(~VogPrintState::kPendingBlank);
  PutcMargin(' ', 0);
}

}  // namespace

void PutcMargin(int ch, int measure) {
  VogPrintState& s = VogPState;
  if (measure) {
    if (ch == '\n') {
      s.g_xpos = 0;
    } else {
      ++s.g_xpos;
    }
    return;
  }
  if (s.pending != 0) [[unlikely]] BlankBeforeText(ch);
  if (s.g_xpos >= s.right_margin && ch != '\n') {
    VogAddError(MSG_WARN, VogPrintFmt("Out line %d: Attempting to print char '%c' beyond right margin", s.line_no, ch));
    // A continuation line carries on the word the margin cut; a separator
    // after a closed literal cuts no word, and COBOL refuses a continuation
    // line after a literal that ended, so it starts a plain line instead.
    // So does a word after a blank: a continuation line would join it to
    // the word before the blank ("NOT" and "W-X" read as "NOTW-X").
    bool after_literal = (s.last_char == '"' || s.last_char == '\'') &&
                         (ch == '.' || ch == ',' || ch == ';' || ch == ')');
    bool after_blank = s.last_char == ' ' || s.last_char == '\t';
    PutcEol('\n');
    for (const char* c = ch == ' ' || after_literal || after_blank ? "           " : "      -    "; *c; ++c) PutcEol(*c);
  }
  PutcEol(ch);
}

void VogTakeBackPointBlanks() {
  VogPrintState& s = VogPState;
  if (!(s.pending & VogPrintState::kPendingPointWord)) return;
  s.g_xpos -= s.point_blanks;
  s.point_blanks = 0;
}

namespace {

// What follows a word that ends with a period or comma (VogAfterWord): a
// character the lexer ends the word at goes against it, the blanks held
// before it left out; before anything else a separator comma keeps the
// word's last character its own, the blanks after it.
[[gnu::noinline]] void AfterPointWord(int ch) {
  VogPrintState& s = VogPState;
  s.pending &= static_cast<uint8_t>(~VogPrintState::kPendingPointWord);
  const int blanks = s.point_blanks;
  s.point_blanks = 0;
  s.g_xpos -= blanks;
  if (ch != '\n' && ch != 0 && std::strchr("+*/<>=;():&.,\"'", ch) != nullptr) return;
  Putc(',');
  for (int i = 0; i < blanks; ++i) Putc(' ');
}

// What waits for `ch` (VogPrintState::pending), written before it, the
// deferred leaves among it in their place: true where ch itself waits (a
// blank after a word that ends with a period or comma).
[[gnu::noinline]] bool PendingBefore(int ch) {
  VogPrintState& s = VogPState;
  if (s.pending & VogPrintState::kPendingPointWord) {
    // The blanks are held, the column moved as if they were written.
    if (ch == ' ') {
      ++s.point_blanks;
      ++s.g_xpos;
      return true;
    }
    AfterPointWord(ch);
  }
  if (!s.pending_leaves.empty()) VogFlushDeferredLeaves();
  if (s.pending & VogPrintState::kPendingBlank) {
    s.pending &= static_cast<uint8_t>(~VogPrintState::kPendingBlank);
    if (ch != '\n') Putc(' ');
  }
  return false;
}

}  // namespace

void PutcEol(int ch) {
  VogPrintState& s = VogPState;
  const VogPrettyPrinter& p = Settings();
  // Leaves whose source text was to come with the next copied token come
  // first, as their images, when something else is written before it.
  if (s.pending != 0) [[unlikely]] {
    if (PendingBefore(ch)) return;
  } else if (!s.pending_leaves.empty()) {
    VogFlushDeferredLeaves();
  }
  if (ch != '\n') {
    if (!(p.gen_73to80_fmt.Len() > 0 && s.g_xpos >= s.right_margin)) Putc(ch);
  } else {
    if (Tracing()) std::cout << ":?gen_gen=" << s.line_is_generated;
    if (s.line_is_generated && p.gen_mark_conv.Len() > 0) {
      PadTo(s.right_margin);
      for (int i = 0; i < p.gen_mark_conv.Len(); ++i) Putc(static_cast<unsigned char>(p.gen_mark_conv.CStr()[i]));
    } else if (p.gen_73to80_fmt.Len() > 0) {
      PadTo(s.right_margin);
      VString id = VogLineIdText(p.gen_73to80_fmt, s.line_no, p.gen_73to80_start, p.gen_73to80_step);
      for (int i = 0; i < id.Len(); ++i) Putc(static_cast<unsigned char>(id.CStr()[i]));
    } else if (p.gen_line_id_comments && LineReader() != nullptr) {
      // Columns 73 on of the source line just copied come along with it.
      VogSrcFile& f = *LineReader();
      int c = 0;
      while (f.line == s.last_line_src_posn.line && f.column < s.right_margin && (c = f.Getc()) != -1) {
      }
      if (c != -1 && f.line == s.last_line_src_posn.line && f.column >= s.right_margin) {
        PadTo(s.right_margin);
        while ((c = f.Getc()) != -1 && c != '\n') Putc(c);
      }
    }
    s.line_is_generated = 0;
    Putc('\n');
  }
  s.last_line_src_posn = VogNullPosn;
  s.last_char = static_cast<char>(ch);
  s.period_last = false;
}

namespace {

void Emit(int ch) {
  VogPrintState& s = VogPState;
  std::ostream* os = s.files[s.stack_level].out;
  if (os != nullptr) {
    os->put(static_cast<char>(ch));
    if (!*os && !s.write_failed) {
      s.write_failed = 1;
      const VString& name = s.files[s.stack_level].path;
      VogAddError(MSG_SEVERE, name.Len() > 0 ? VogPrintFmt("PrettyPrint: cannot write to file '%s'", name.CStr())
                                             : VString("PrettyPrint: cannot write the output"));
    }
  }
  ++s.out_count;
}

// A line end as the output's source has it: in SourcePrint that of the
// source line the output line holds, else the one most of the source's
// lines have.
void EmitLineEnd() {
  VogPrintState& s = VogPState;
  VogPrintFileLevel& f = s.files[s.stack_level];
  const VogTxtPosn at = s.eol_src;
  s.eol_src = VogNullPosn;
  f.last_eol_src = VogNullPosn;
  if (f.plain) {
    Emit('\n');
    return;
  }
  std::string end;
  if (!at.IsNull() && s.printer != nullptr && s.printer->gen_src) {
    end = VogLineEndsOf(at.file_ix).End(at.line, s.ending_file && at.file_ix == f.src_ix);
    f.last_eol_src = at;
  } else {
    end = f.src_ix >= 0 ? VogLineEndsOf(f.src_ix).Common() : std::string("\n");
  }
  for (char c : end) Emit(static_cast<unsigned char>(c));
}

}  // namespace

const VogSrcLineEnds& VogLineEndsOf(int file_ix) {
  std::unique_ptr<VogSrcLineEnds>& ends = VogPState.line_ends[file_ix];
  if (ends == nullptr) ends = std::make_unique<VogSrcLineEnds>(VogSrcFileName(file_ix));
  return *ends;
}

void VogBeginOutputText(int src_ix, bool plain) {
  VogPrintState& s = VogPState;
  VogPrintFileLevel& f = s.files[s.stack_level];
  f.src_ix = src_ix;
  f.plain = plain;
  f.last_eol_src = VogNullPosn;
  if (plain || src_ix < 0 || !VogLineEndsOf(src_ix).HasMark()) return;
  for (const char* c = VOG_UTF8_BOM; *c; ++c) Emit(static_cast<unsigned char>(*c));
}

void VogEndOutputText() {
  VogPrintState& s = VogPState;
  VogPrintFileLevel& f = s.files[s.stack_level];
  s.ending_file = true;
  if (s.g_xpos > 0) {
    PutcEol('\n');
  } else if (!f.plain && !f.last_eol_src.IsNull() && f.last_eol_src.file_ix == f.src_ix) {
    // The output's last line end was its source's last: what followed that
    // follows it.
    for (char c : VogLineEndsOf(f.src_ix).After(f.last_eol_src.line)) Emit(static_cast<unsigned char>(c));
  }
  s.ending_file = false;
}

namespace {

// The text of a debugging line keeps its D: in the indicator area in fixed
// format (a comment's or a continuation's indicator stands there itself), a
// D and a blank before it in free format (not before a comment).
void BeginDebuggingLine(int ch) {
  VogPrintState& s = VogPState;
  if (s.debug_lines == 0 || s.held_blanks != s.g_xpos || !s.line_blank || ch == '*' || ch == '/') return;
  if (s.area_a_col == 1) {
    Emit('D');
    Emit(' ');
    const int taken = s.held_blanks < 2 ? s.held_blanks : 2;
    s.held_blanks -= taken;
    s.g_xpos += 2 - taken;
  } else if (s.held_blanks >= s.area_a_col) {
    for (int col = 0; col < s.area_a_col; ++col) Emit(col == s.area_a_col - 1 ? 'D' : ' ');
    s.held_blanks -= s.area_a_col;
  }
}

}  // namespace

void VogFlushHeldBlanks() {
  VogPrintState& s = VogPState;
  for (; s.held_blanks > 0; --s.held_blanks) Emit(' ');
  if (s.g_xpos > 0) s.line_blank = 0;
}

int VogDropHeldLine() {
  VogPrintState& s = VogPState;
  if (!s.line_blank || s.held_blanks != s.g_xpos) return 0;
  int n = s.held_blanks;
  s.held_blanks = 0;
  s.g_xpos = 0;
  return n;
}

void VogHoldBlanks(int n) {
  VogPrintState& s = VogPState;
  if (!s.line_blank || s.g_xpos != 0) return;
  s.held_blanks = n;
  s.g_xpos = n;
}

void Putc(int ch) {
  VogPrintState& s = VogPState;
  // PrettyPrint holds the blanks a line begins with until text follows
  // them: a line that a comment ends before any text (the indentation of a
  // clause whose comments come first) is written empty, as it is printed
  // again once read back.
  if (ch == ' ' && s.line_blank && s.printer != nullptr && !s.printer->gen_src) {
    ++s.held_blanks;
    ++s.g_xpos;
    if (Tracing()) std::cout << "+P ' '\n";
    return;
  }
  if (ch == '\n') {
    s.held_blanks = 0;
    EmitLineEnd();
    if (Tracing()) std::cout << "+Putc: ENDL " << s.line_no << "\n";
    ++s.line_no;
    s.g_xpos = 0;
    s.line_blank = 1;
    return;
  }
  if (s.line_blank) s.line_debug = s.debug_lines > 0 && ch != '*' && ch != '/';
  BeginDebuggingLine(ch);
  VogFlushHeldBlanks();
  s.line_blank = 0;
  Emit(ch);
  if (ch == '\t') {
    s.g_xpos = (s.g_xpos / 8 + 1) * 8;
  } else {
    ++s.g_xpos;
    if (Tracing()) std::cout << "+P '" << static_cast<char>(ch) << "'\n";
  }
}

VString VogPrintFmt(const char* format, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return VString(buf);
}

namespace {

void AddMessage(int severity, const VogTxtPosn& at, const VString& text) {
  VogPrintState& s = VogPState;
  VogToken* tok = new VogToken(severity, text, VogTxtPosnRange{at, at});
  if (s.printer != nullptr && s.printer->trace_flags != 0) {
    std::cout << "ERROR: ";
    tok->Describe(std::cout);
    std::cout << "\n";
  }
  s.messages->Append(&tok);
}

void NoList(const char* text) {
  VString t(text);
  VogExpr::error_callback(MSG_TERMINAL, nullptr, &t);
}

}  // namespace

void VogAddPError(VogExpr* node, int severity, const VString& text) {
  if (VogPState.messages == nullptr) {
    NoList("VogExpr::AddPError: no list of error messages specified");
    return;
  }
  VogTxtPosn at = node != nullptr ? VogSrcPosnBegWalker(node) : VogNullPosn;
  VString full = VogPrintFmt("%s: %s: ", VogTxtPosnStr(at).CStr(), node != nullptr ? VogOperName(node->Oper()) : "");
  full += text;
  AddMessage(severity, at, full);
}

void VogAddError(int severity, const VString& text) {
  if (VogPState.messages == nullptr) {
    NoList("VogExpr::AddError: no list of error messages specified");
    return;
  }
  AddMessage(severity, VogNullPosn, text);
}

void VogMarkGenBegin(VogExpr* node) {
  if (VogPState.printer == nullptr || !VogPState.printer->record_gen_posns) return;
  node->genp[0] = (VogPState.out_count & 0xFFFFFFu) | (static_cast<uint32_t>(VogPState.g_xpos & 0xFF) << 24);
  node->genp[1] = (node->genp[1] & 0xFFFFFFu) | (static_cast<uint32_t>(VogPState.gen_xstart & 0xFF) << 24);
}

void VogMarkGenEnd(VogExpr* node) {
  if (VogPState.printer == nullptr || !VogPState.printer->record_gen_posns) return;
  node->genp[1] = (node->genp[1] & 0xFF000000u) | (VogPState.out_count & 0xFFFFFFu);
}

unsigned char VogResetGenPosn(VogExpr* node, void*) {
  if (VogPState.printer != nullptr && VogPState.printer->record_gen_posns) {
    node->genp[0] = 0xFFFFFFu;
    node->genp[1] = 0xFFFFFFu;
  }
  return 1;
}

namespace {

// One conversion of a line-identification format: flags, width, precision
// and an integer conversion letter, or nothing when the text is not one.
// `end` receives the index after it.
bool ReadConversion(const VString& f, int i, int* end, VString* spec) {
  const char* c = f.CStr();
  int n = f.Len();
  std::string s = "%";
  ++i;
  while (i < n && std::strchr("-+ 0#", c[i]) != nullptr) s += c[i++];
  int digits = 0;
  while (i < n && c[i] >= '0' && c[i] <= '9') {
    s += c[i++];
    if (++digits > 2) return false;  // a width of 100 or more is no line identification
  }
  if (i < n && c[i] == '.') {
    s += c[i++];
    digits = 0;
    while (i < n && c[i] >= '0' && c[i] <= '9') {
      s += c[i++];
      if (++digits > 2) return false;
    }
  }
  while (i < n && (c[i] == 'l' || c[i] == 'h')) ++i;  // the number is formatted wide anyway
  if (i >= n || std::strchr("diuxXo", c[i]) == nullptr) return false;
  s += "ll";
  s += c[i++];
  *end = i;
  if (spec != nullptr) *spec = VString(s.c_str());
  return true;
}

}  // namespace

int VogLineIdFormatOk(const VString& format) {
  int conversions = 0;
  for (int i = 0; i < format.Len();) {
    if (format.CStr()[i] != '%') {
      ++i;
    } else if (i + 1 < format.Len() && format.CStr()[i + 1] == '%') {
      i += 2;
    } else {
      int end = 0;
      if (!ReadConversion(format, i, &end, nullptr) || ++conversions > 1) return 0;
      i = end;
    }
  }
  return 1;
}

VString VogLineIdText(const VString& format, int line_no, int start, int step) {
  long long number = static_cast<long long>(line_no - 1) * step + start;
  std::string out;
  for (int i = 0; i < format.Len();) {
    char c = format.CStr()[i];
    if (c != '%') {
      out += c;
      ++i;
    } else if (i + 1 < format.Len() && format.CStr()[i + 1] == '%') {
      out += '%';
      i += 2;
    } else {
      int end = 0;
      VString spec;
      if (!ReadConversion(format, i, &end, &spec)) break;  // refused before the pass starts
      // The conversion is rebuilt from checked parts: the user's text is
      // never a format of its own.
      char buf[128];
      std::snprintf(buf, sizeof buf, spec.CStr(), number);
      out += buf;
      i = end;
    }
  }
  return VString(out.c_str());
}
