// The lexer object, its messages, the input stack with the copybook search,
// literal values, and layer 1: source lines and compiler directives.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unordered_set>

#include "lbase/files.h"
#include "vog/lexer/debug_lines.h"
#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tokens/reserved.h"
#include "vog/tokens/token_kinds.h"
#include "vog/tree/leaves.h"
#include "vog/tree/literal.h"

namespace {

std::unordered_set<uint32_t>& DebuggingLines() {
  static std::unordered_set<uint32_t> lines;
  return lines;
}

uint32_t LineKey(int file_ix, int line) {
  return (static_cast<uint32_t>(file_ix & 0xFF) << 16) | static_cast<uint32_t>(line & 0xFFFF);
}

}  // namespace

bool VogAnyDebuggingLine() { return !DebuggingLines().empty(); }

bool VogIsDebuggingLine(int file_ix, int line) { return DebuggingLines().count(LineKey(file_ix, line)) != 0; }

VogInputLevel::~VogInputLevel() { delete ungot_char; }

VogLexer::VogLexer(MessageFn message, ExecTextFn exec_text, NoteTextFn note_text, NameLookupFn name_lookup,
                   FileNodeFn file_node)
    : message_callback(std::move(message)),
      exec_text_callback(std::move(exec_text)),
      note_text_callback(std::move(note_text)),
      name_lookup_callback(std::move(name_lookup)),
      file_node_callback(std::move(file_node)) {
  Reset();
}

VogLexer::VogLexer(const VogLexer& other) : message_callback(other.message_callback) {
  Terminal(nullptr, "VogLexer::VogLexer(const VogLexer &) must not be called");
}

VogLexer::~VogLexer() {
  ClearInputStack();
  ClearReplacePhrases();
  DeleteWords(candidates_);
  DeleteWords(ungot_words_);
  for (VogTextWord* w : replaced_out_) delete w;
  replaced_out_.clear();
  delete ungot_sep_;
  delete ungot_copyless_;
  DeleteWords(ungot_tokens_);
  delete comma_slot_;
  delete pending_copy_;
  delete pending_include_;
  delete pending_inc_;
  delete pending_copy_end_;
  delete pending_replace_;
}

bool VogLexer::HasDial(int ix) const { return VogDialLevel(settings.dials, ix) != 0; }

void VogLexer::Msg(int kind, const VogTxtPosn* posn, const VString& text) {
  if (message_callback) {
    message_callback(kind, posn, &text);
  } else {
    VogPrintPosnMessage(kind, posn, &text);
  }
}

void VogLexer::MsgAt(int kind, const VogTextWord* w, const VString& text) {
  const VogTxtPosn* p = (w && w->token) ? &w->token->range.beg : nullptr;
  Msg(kind, p, text);
}

void VogLexer::Terminal(const VogTxtPosn* posn, const VString& text) {
  Msg(MSG_TERMINAL, posn, text);
  // A callback that returns from a terminal error must not let scanning go
  // on in a broken state.
  VogPrintMessage(MSG_TERMINAL, text);
  std::exit(VogTerminalExitCode);
}

VogTxtPosn VogLexer::LinePosn() const {
  if (cur_ == nullptr) return VogNullPosn;
  VogTxtPosn p = cur_->posn;
  p.col = 0;
  if (p.line == 0) p.col = 2;  // keep line 0 an ordinary position
  return p;
}

void VogLexer::Trace(int bit, const char* label, const VogTextWord* w) {
  if ((settings.trace & bit) == 0) return;
  std::cout << label;
  if (w) w->Dump(std::cout);
  std::cout << "\n";
}

void VogLexer::DeleteWords(std::vector<VogTextWord*>& v) {
  for (VogTextWord* w : v) delete w;
  v.clear();
}

void VogLexer::Reset() {
  // Excluded keywords lose their dialect mask for the rest of the process.
  for (int i = 0; i < settings.exclude_keywords.count; ++i) {
    VString& w = settings.exclude_keywords.items[i];
    w = w.UpperCase();
    if (VogReservedWord* r = VogFindReservedWord(w, VogReservedWordTable)) r->dial_mask = 0;
  }
  in_sql = in_cics = 0;
  keywords_on = 1;
  context_keywords_on = 0;
  func_names_on = 0;
  debugging_mode = 0;
  DebuggingLines().clear();
  decimal_point = '.';
  exec_state = 0;
  exec_range = VogTxtPosnRange();
  in_note = 0;
  note_range = VogTxtPosnRange();
  pic_expected = 0;
  token_count = line_count = code_line_count = 0;
  unread_copies.clear();
  format_lines.clear();
  // The search then also tries the name as written.
  bool has_empty = false;
  for (int i = 0; i < settings.copylib_sfx.count; ++i)
    if (settings.copylib_sfx.items[i].IsEmpty()) has_empty = true;
  if (!has_empty) settings.copylib_sfx.Add("");

  delete pending_copy_;
  delete pending_include_;
  delete pending_inc_;
  delete pending_copy_end_;
  delete pending_replace_;
  pending_copy_ = pending_include_ = pending_inc_ = pending_copy_end_ = pending_replace_ = nullptr;
  written_next_ = 0;
  copy_name_written_ = VString();
  spelled_.clear();
  made_words.clear();
  comments_read = false;
  DeleteWords(ungot_tokens_);
  delete ungot_copyless_;
  ungot_copyless_ = nullptr;
  delete ungot_sep_;
  ungot_sep_ = nullptr;
  DeleteWords(ungot_words_);
  DeleteWords(candidates_);
  for (VogTextWord* w : replaced_out_) delete w;
  replaced_out_.clear();
  carried_comments_.Clear();
  split_active_ = false;
  split_text_ = VString();
  split_before_.Clear();
  ClearReplacePhrases();
  replacing_on_ = 0;
  delete comma_slot_;
  comma_slot_ = nullptr;
  comma_slot_active_ = false;
  pending_comments_.Clear();
  pending_comments_tail_ = nullptr;
  if_stack_.clear();
  in_id_para_ = 0;
  at_source_start_ = 1;
  line_started_ = 0;
  bad_indicator_ = 0;
  open_quote_ = 0;
  commas_significant_ = semicolons_significant_ = 0;
  ClearInputStack();
}

void VogLexer::ClearInputStack() {
  for (VogInputLevel* l : input_stack_) delete l;
  input_stack_.clear();
  cur_ = nullptr;
}

int VogLexer::SetInput(const VString& path) {
  if (!input_stack_.empty()) {
    Msg(MSG_SEVERE, nullptr, "VogLexer::SetInput: input_level!=0");
    return 11;
  }
  VString opened;
  return OpenInput(path, 1, opened) ? 0 : 11;
}

void VogLexer::EndInput() {
  VString path;
  while (!input_stack_.empty()) CloseInput(1, path);
}

// ------------------------------------------------------------ input stack

namespace {
enum OpenResult { kOpened, kNotOpened, kNotRegular };

// Opens a regular file for reading in binary mode. A directory is never
// taken for a source file; any other file that is not a regular one (a
// device, a FIFO) is refused before it is opened, as reading it might
// never end.
OpenResult OpenFile(std::ifstream& is, const VString& path, int trace) {
  struct stat st;
  if (path.IsEmpty()) return kNotOpened;
  if (::stat(path.CStr(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kNotOpened;
    if (!S_ISREG(st.st_mode)) return kNotRegular;
  }
  return VogOpenInFile(is, path.CStr(), 1, trace) == 0 ? kOpened : kNotOpened;
}

// Lines are cut from blocks of this many bytes read at a time.
constexpr size_t kInputBlock = 64 * 1024;

// Up to n bytes of the file's next text into buf; 0 at its end (or where
// it cannot be read further).
size_t ReadBlock(VogInputLevel* lev, char* buf, size_t n) {
  if (!lev->is_given) {
    const std::streamsize got = lev->stream.rdbuf()->sgetn(buf, static_cast<std::streamsize>(n));
    return got > 0 ? static_cast<size_t>(got) : 0;
  }
  const VogLexSource& src = lev->given;
  if (src.fd < 0) {
    const size_t take = std::min(n, src.size - std::min(src.size, lev->given_at));
    if (take > 0) std::memcpy(buf, src.text + lev->given_at, take);
    lev->given_at += take;
    return take;
  }
  for (;;) {
    const ssize_t got = ::pread(src.fd, buf, n, static_cast<off_t>(lev->given_at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return 0;
    lev->given_at += static_cast<size_t>(got);
    return static_cast<size_t>(got);
  }
}

// Reads the first block of an opened file. The UTF-8 byte-order mark that
// Windows editors put before a file's first line is no text of it: the
// lines, and their columns, begin after it.
void ReadFirstBlock(VogInputLevel* lev) {
  lev->block.resize(kInputBlock);
  lev->block_len = ReadBlock(lev, lev->block.data(), kInputBlock);
  lev->block_pos = lev->block_len >= 3 && std::memcmp(lev->block.data(), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}
}  // namespace

int VogLexer::OpenInput(const VString& name, int end_kind, VString& path_out, const VString* shown_name,
                        const VString* written, const VogTxtPosn* at) {
  // The input has gone past the statement by now: its messages go where it
  // begins, so that they belong to what the statement stands in.
  VogTxtPosn here = at != nullptr ? *at : cur_ ? cur_->posn : VogNullPosn;
  const VString& shown = shown_name ? *shown_name : name;
  if (static_cast<int>(input_stack_.size()) >= VogLexMaxInputLevels) {
    Msg(MSG_SEVERE, &here, "COPY/-INC statements are nested too deep");
    return 0;
  }
  if (end_kind != 1 && !settings.inline_copy) return 0;
  VogInputLevel* lev = new VogInputLevel();
  lev->end_kind = static_cast<uint16_t>(end_kind);
  VString opened;
  bool ok = false;
  VString irregular;  // a file found that is not a regular file
  auto open = [&](const VString& path, int trace) {
    if (source_callback) {
      VogLexSource src;
      const SourceAnswer a = source_callback(path, &src);
      if (a == kNoFile) return false;
      if (a == kGiven) {
        lev->given = src;
        lev->is_given = true;
        lev->given_at = 0;
        ReadFirstBlock(lev);
        return true;
      }
    }
    OpenResult r = OpenFile(lev->stream, path, trace);
    if (r == kNotRegular) irregular = path;
    if (r == kOpened) ReadFirstBlock(lev);
    return r == kOpened;
  };
  if (end_kind == 1) {
    ok = open(name, 0);
    if (!ok) {
      delete lev;
      if (!irregular.IsEmpty())
        Msg(MSG_ERR, nullptr, VStringPrintf("'%s' is not a regular file", irregular.CStr()));
      Msg(MSG_ERR, nullptr, VStringPrintf("Cannot open main file '%s' for input", name.CStr()));
      return 0;
    }
    opened = name;
  } else if (name.HasChar('/') || name.HasChar('\\')) {
    if (written != nullptr && !written->Equals(name.CStr())) {
      ok = open(*written, 1);
      if (ok) opened = *written;
    }
    if (!ok && irregular.IsEmpty()) {
      ok = open(name, 1);
      if (ok) opened = name;
    }
  } else {
    const bool has_dot = name.HasChar('.');
    for (int d = 0; d < settings.copylib_dir.count && !ok && irregular.IsEmpty(); ++d) {
      const VString& dir = settings.copylib_dir.items[d];
      for (int s = 0; s < settings.copylib_sfx.count && !ok && irregular.IsEmpty(); ++s) {
        const VString& sfx = settings.copylib_sfx.items[s];
        if (dir.Len() + sfx.Len() + name.Len() + 5 > 1535) {
          delete lev;
          Msg(MSG_ERR, &here,
              VStringPrintf("COPYLIB file name too long: dir='%s', name='%s'", dir.CStr(), shown.CStr()));
          return 0;
        }
        VString prefix = dir;
        if (!dir.IsEmpty() && dir[dir.Len() - 1] != '/' && dir[dir.Len() - 1] != '\\') prefix += VString("/");
        VString part = name;
        if (!has_dot && !sfx.IsEmpty()) {
          if (sfx[0] != '.') part += VString(".");
          part += sfx;
        }
        VString path;
        if (written != nullptr && !written->Equals(name.CStr())) {
          // As the program spells it first: file names on this system tell
          // case apart, and a copybook is often named as it is COPYed.
          path = prefix + *written;
          if (!has_dot && !sfx.IsEmpty()) path += (sfx[0] != '.' ? VString(".") : VString()) + sfx;
          ok = open(path, 1);
        }
        if (!ok && irregular.IsEmpty()) {
          path = prefix + part;
          ok = open(path, 1);
        }
        if (!ok && irregular.IsEmpty() && settings.copynames_case == VOG_COPYNAMES_LOWER) {
          path = prefix + part.LowerCase();
          ok = open(path, 1);
        } else if (!ok && irregular.IsEmpty() && settings.copynames_case == VOG_COPYNAMES_UPPER) {
          path = prefix + part.UpperCase();
          ok = open(path, 1);
        }
        if (ok) opened = path;
      }
    }
  }
  if (!ok) {
    delete lev;
    if (!irregular.IsEmpty()) {
      // Found, but not a file that could be read to its end: the search
      // stops here and the statement stays as written.
      Msg(MSG_ERR, &here, VStringPrintf("'%s' is not a regular file", irregular.CStr()));
      return 0;
    }
    Msg(MSG_WARN, &here, VStringPrintf("Cannot find/open file '%s' in directories on Copylib path", shown.CStr()));
    return 0;
  }
  VogNoteInputFile(opened.CStr(), opened.Len() - VogFileBaseName(opened, 1).Len());
  if (end_kind == 1) VogBeginSrcInput();
  // The files still being read keep their indexes: a new name takes over
  // that of a file read before.
  for (const VogInputLevel* l : input_stack_) VogTouchSrcFile(l->posn.file_ix);
  VString displaced;
  int ix = VogRegisterSrcFile(opened, &displaced);
  if (!displaced.IsEmpty()) {
    // An input and its copybooks have used up the file indexes a position
    // holds: one of their files read before gave up its index.
    Msg(MSG_WARN, &here,
        VStringPrintf("More than 255 source files in this input and its copybooks: positions in '%s' may name '%s'",
                      displaced.CStr(), opened.CStr()));
  }
  lev->path = opened;
  lev->posn = VogTxtPosn(0, static_cast<unsigned>(ix), 0);
  path_out = opened;
  input_stack_.push_back(lev);
  cur_ = lev;
  return 1;
}

int VogLexer::CloseInput(int close_main, VString& path_out) {
  if (input_stack_.size() > 1 || (input_stack_.size() == 1 && close_main)) {
    VogInputLevel* lev = input_stack_.back();
    input_stack_.pop_back();
    path_out = lev->path;
    int kind = input_stack_.empty() ? 1 : lev->end_kind;
    delete lev;
    cur_ = input_stack_.empty() ? nullptr : input_stack_.back();
    return kind;
  }
  return 1;
}

VString VogNonnumLiteralValue(const VogLexer::MessageFn& message, const VString& text, const VogTxtPosn* posn) {
  auto report = [&](const char* fmt) {
    VString m = VStringPrintf(fmt, text.CStr());
    if (message)
      message(MSG_SEVERE, posn, &m);
    else
      VogPrintPosnMessage(MSG_SEVERE, posn, &m);
  };
  const char* s = text.CStr();
  int n = text.Len();
  int i = 0;
  if (i < n && std::strchr("BbHhXx", s[i]) != nullptr && s[i] != '\0') ++i;
  if (i >= n) {
    report("VogNonnumLiteralValue: No starting delimiter at non-numeric literal %s");
    return VString();
  }
  char q = s[i];
  if (q != '\'' && q != '"') report("VogNonnumLiteralValue: No starting delimiter at non-numeric literal %s");
  ++i;
  FastOstrstream out;
  while (i < n) {
    char c = s[i];
    if (c == q) {
      if (i + 1 >= n) break;  // the closing delimiter
      if (s[i + 1] == q) {
        out << q;
        i += 2;
        continue;
      }
      report("VogNonnumLiteralValue: No ending delimiter at non-numeric literal %s");
      i += 2;  // the character after the delimiter is skipped
      continue;
    }
    out << c;
    ++i;
  }
  return VString(out);
}

// ------------------------------------------------------------ layer 1

bool VogLexer::LineSkipped() const {
  return !if_stack_.empty() && if_stack_.back() != 1 && if_stack_.back() != 3;
}

int VogLexer::GetLine() {
  VogInputLevel* in = cur_;
  if (in == nullptr) return SEP_EOF;
  int code = ProcessLine(in);
  in->rix = in->len;
  in->posn.col = static_cast<uint8_t>(in->len);
  return code;
}

int VogLexer::ProcessLine(VogInputLevel* in) {
  if (!ReadPhysicalLine(in)) return SEP_EOF;
  int code = 0;
  if (ApplyLineMarker(in, code)) return code;
  return ClassifyLine(in);
}

bool VogLexer::ReadPhysicalLine(VogInputLevel* in) {
  if (in->eof_pending) {
    in->eof_pending = 0;
    in->eof_seen = 1;
    in->len = 0;
    return false;
  }
  if (in->eof_seen) {
    in->len = 0;
    return false;
  }
  in->posn.line = static_cast<uint16_t>(in->posn.line + 1u);
  if (in->posn.line == 0) {
    // Positions hold 16-bit line numbers, and line 0 marks the null
    // position: counting goes on from 1.
    in->posn.line = 1;
    VogTxtPosn p = LinePosn();
    Msg(MSG_WARN, &p, VStringPrintf("More than 65535 lines in '%s': line numbers are counted again from 1",
                                    in->path.CStr()));
  }
  ++line_count;
  if (settings.progress_callback && settings.progress_step > 0 && in->posn.line % settings.progress_step == 0)
    settings.progress_callback(in->posn, VString());

  int len = 0, nuls = 0, logical = 0;
  int significant = 0;  // length up to the last character that is not a blank or form feed
  bool at_eof = false;
  const int cap = settings.line_format == VOG_LINE_FORMAT_FIXED ? VogLexFixedLineCap : VogLexLineCap;
  // Columns 73-80 of a fixed-format line are its sequence area, which is
  // dropped by design; text past them, or past the end of a line of another
  // format, is lost, which is reported (a file with carriage returns alone
  // between its lines reads as one long line).
  const int reported_after = settings.line_format == VOG_LINE_FORMAT_FIXED ? VogLexFixedLineCap + 8 : cap;
  bool dropped_text = false;
  char* line = in->line;
  auto put = [&](char c) {
    if (len < cap) {
      line[len++] = c;
      if (c != ' ' && c != '\f') significant = len;
    }
    ++logical;
  };
  for (bool line_end = false; !line_end;) {
    if (in->block_pos == in->block_len) {
      if (in->block.empty()) in->block.resize(kInputBlock);
      in->block_pos = 0;
      in->block_len = ReadBlock(in, in->block.data(), in->block.size());
      if (in->block_len == 0) {
        at_eof = true;
        break;
      }
    }
    const char* p = in->block.data() + in->block_pos;
    const char* end = in->block.data() + in->block_len;
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = nl != nullptr ? nl : end;
    in->block_pos = static_cast<size_t>((nl != nullptr ? nl + 1 : end) - in->block.data());
    line_end = nl != nullptr;
    while (p < stop) {
      // Plain characters that are kept and not yet past the reported
      // columns are copied in one run.
      const char* run = p + std::max<std::ptrdiff_t>(0, std::min<std::ptrdiff_t>({stop - p, cap - len, reported_after - logical}));
      const char* q = run;
      if (const void* tab = std::memchr(p, '\t', static_cast<size_t>(q - p))) q = static_cast<const char*>(tab);
      if (const void* nul = std::memchr(p, 0, static_cast<size_t>(q - p))) q = static_cast<const char*>(nul);
      if (q > p) {
        const int n = static_cast<int>(q - p);
        std::memcpy(line + len, p, static_cast<size_t>(n));
        const char* last = q;
        while (last - p >= 8 && std::memcmp(last - 8, "        ", 8) == 0) last -= 8;
        while (last > p && (last[-1] == ' ' || last[-1] == '\f')) --last;
        if (last > p) significant = len + static_cast<int>(last - p);
        len += n;
        logical += n;
        p = q;
      }
      if (p == stop) break;
      char c = *p++;
      if (logical >= reported_after && c != 0 && c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\x1a')
        dropped_text = true;
      if (c == 0) {
        ++nuls;
        c = ' ';
      } else if (c == '\t') {
        do put(' ');
        while (logical % 8 != 0);
        continue;
      }
      put(c);
    }
  }
  in->line[len] = '\0';
  if (nuls > 0) {
    VogTxtPosn p = LinePosn();
    Msg(MSG_WARN, &p, VStringPrintf("Line has %d NULL (0x00) characters, we replace them with spaces", nuls));
  }
  while (len > 0 && in->line[len - 1] == '\r') --len;
  while (len > 0 && in->line[len - 1] == '\x1a') --len;
  // Only blanks and form feeds follow the last significant character, so
  // the trim below has nothing to do when the ends above took none of it.
  if (significant <= len) len = significant;
  in->line[len] = '\0';
  if (dropped_text) {
    VogTxtPosn p = LinePosn();
    Msg(MSG_WARN, &p,
        VStringPrintf("Line is longer than %d characters; the characters after column %d are ignored", reported_after,
                      reported_after));
  }
  if (settings.trace & VOG_LEX_TRACE_TOKENS) {
    std::cout << "=GetLine: lev=" << input_stack_.size() << " no=" << in->posn.line << "|";
    if (at_eof && len == 0)
      std::cout << "<EOF>";
    else
      std::cout << in->line;
    std::cout << "|\n";
  }
  if (at_eof) {
    if (len == 0) {
      in->len = 0;
      in->eof_seen = 1;
      return false;
    }
    in->eof_pending = 1;
  }
  while (len > 0 && (in->line[len - 1] == ' ' || in->line[len - 1] == '\f')) --len;
  in->line[len] = '\0';
  in->len = len;
  return true;
}

bool VogLexer::ApplyLineMarker(VogInputLevel* in, int& code) {
  char* line = in->line;
  const int len = in->len;
  if (len > 4 && VogStrNICmp(line, "-inc ", 5) == 0) {
    code = CM_LIBR_INC;
    return true;
  }
  if (std::strncmp(line, "#FILE ", 6) == 0) {
    int i = 6;
    while (i < len && (line[i] == ' ' || line[i] == '\t')) ++i;
    int b = i, e;
    if (i < len && line[i] == '"') {
      b = ++i;
      while (i < len && line[i] != '"') ++i;
      e = i;
    } else {
      while (i < len && line[i] != ' ' && line[i] != '\t') ++i;
      e = i;
    }
    in->path = VString(line + b, e - b);
    code = CM_COMMENT;
    return true;
  }
  if (std::strncmp(line, "#LINE ", 6) == 0) {
    long n = 0;
    int i = 6, digits = 0;
    while (i < len && std::isdigit(static_cast<unsigned char>(line[i])) && n < 1000000) {
      n = n * 10 + (line[i] - '0');
      ++i;
      ++digits;
    }
    // A line number of 0, or none, would make the next line number 0 (the
    // null position's line), and one above 65535 does not fit a position:
    // such a line is left without effect.
    if (digits > 0 && n > 0 && n <= 65535) in->posn.line = static_cast<uint16_t>(n - 1);
    code = CM_COMMENT;
    return true;
  }
  return false;
}

int VogLexer::ClassifyLine(VogInputLevel* in) {
  char* line = in->line;
  int len = in->len;
  const bool free_fmt = settings.line_format == VOG_LINE_FORMAT_FREE;

  if (free_fmt) {
    if (len == 0) return CM_BLANK_LINE;
    if (line[0] == '*' || line[0] == '/') return CM_COMMENT;
    if ((line[0] == 'D' || line[0] == 'd') && (len == 1 || line[1] == ' ')) {
      if (!debugging_mode) return CM_COMMENT;
      line[0] = ' ';
      DebuggingLines().insert(LineKey(in->posn.file_ix, in->posn.line));
    }
  } else {
    if (len <= 6) return CM_BLANK_LINE;
    if (!HasDial(VOG_DIAL_RM) && !HasDial(VOG_DIAL_RM85) && (line[0] == '*' || line[0] == '/')) return CM_COMMENT;
    if (line[6] == '*' || line[6] == '/') return CM_COMMENT;
    // Only a capital D marks a debugging line here; a lower-case d is an
    // unrecognised indicator (free format takes either case).
    if (line[6] == 'D') {
      if (!debugging_mode) return CM_COMMENT;
      line[6] = ' ';
      DebuggingLines().insert(LineKey(in->posn.file_ix, in->posn.line));
    }
  }
  if (std::strcmp(line, "END-OF-LIB") == 0) {
    line[0] = '*';
    return CM_COMMENT;
  }
  const int text_start = free_fmt ? 0 : 7;
  const int ind = free_fmt ? 0 : 6;
  if (HasDial(VOG_DIAL_FSC) && len >= ind + 3 && line[text_start] == '@') return CM_COMMENT;

  const bool mfms = HasDial(VOG_DIAL_MF) || HasDial(VOG_DIAL_MS);
  int i = (mfms && len > ind && line[ind] == '$') ? ind : text_start;
  while (i < len && line[i] == ' ') ++i;
  const int word_start = i;
  char wbuf[51];
  int wl = 0;
  while (i < len && static_cast<unsigned char>(line[i]) > ' ' && wl < 50) wbuf[wl++] = VogCharToUpper(line[i++]);
  wbuf[wl] = '\0';
  // The first word is compared as it stands in the buffer: most lines are
  // none of the words below.
  auto is = [&wbuf](const char* w) { return std::strcmp(wbuf, w) == 0; };

  if (mfms && wl > 0 && wbuf[0] == '$') return Directive(in, VString(wbuf, wl), word_start);
  if (LineSkipped()) return CM_COMMENT;
  // The line format is the parse's setting: a source-format line, like
  // $SET SOURCEFORMAT, is kept as written and changes nothing. So are the
  // lines of a >>IF branch and >>DEFINE: the parse reads every branch, and
  // the lines stay directive lines in a print. A >>DISPLAY line is a
  // message of the compiler's, no part of the program.
  // ">>" may begin in the indicator column and stand apart from its word.
  if (wl > 0 ? wbuf[0] == '>' : !free_fmt && len > 7 && line[6] == '>') {
    int k = !free_fmt && line[6] == '>' ? 6 : word_start;
    const int begins = k;
    if (k + 1 < len && line[k] == '>' && line[k + 1] == '>') {
      k += 2;
      while (k < len && line[k] == ' ') ++k;
      char dir[8];
      int n = 0;
      while (k < len && static_cast<unsigned char>(line[k]) > ' ' && n < 7) dir[n++] = VogCharToUpper(line[k++]);
      dir[n] = '\0';
      if (k == len || line[k] == ' ')
        for (const char* w : {"SOURCE", "IF", "ELIF", "ELSE", "END-IF", "DEFINE", "DISPLAY"})
          if (std::strcmp(dir, w) == 0) {
            // Every branch is read, so what the program holds is not known:
            // an error, that nothing computed from its lines is trusted.
            if (std::strcmp(dir, "IF") == 0) {
              VogTxtPosn p = LinePosn();
              Msg(MSG_ERR, &p, "Conditional compilation is not evaluated: the lines of every branch are read");
            }
            if (std::strcmp(dir, "SOURCE") == 0) NoteFormatLine(in, begins, begins);
            return CM_COMMENT;
          }
    }
  }

  auto make_comment = [&]() {
    if (free_fmt) {
      // The line buffer has room for the extra column.
      int n = len + 1;
      std::memmove(line + 1, line, static_cast<size_t>(len));
      in->len = len = n;
      line[len] = '\0';
    }
    line[ind] = '*';
    return CM_COMMENT;
  };
  if (in_id_para_) {
    bool ends = word_start <= 10 && wl > 0;
    if (ends && (HasDial(VOG_DIAL_OSVS) || HasDial(VOG_DIAL_WANG)))
      ends = is("PROGRAM-ID.") || is("ENVIRONMENT") || is("DATA") ||
             is("PROCEDURE");
    if (!ends) return make_comment();
    in_id_para_ = 0;
  }
  static const char kIdParas[] = "AUTHOR.\0DATE\0DATE-COMPILED.\0DATE-WRITTEN.\0INSTALLATION.\0REMARKS.\0SECURITY.\0";
  bool id_para = false;
  for (const char* p = kIdParas; wl > 0 && *p != '\0' && !id_para; p += std::strlen(p) + 1) id_para = is(p);
  if (id_para) {
    if (!free_fmt && (word_start < 7 || word_start > 10)) {
      VogTxtPosn p = LinePosn();
      Msg(MSG_WARN, &p,
          VStringPrintf("Identification division section header '%s' appears at position %d", wbuf, word_start));
    }
    in_id_para_ = 1;
    return make_comment();
  }
  if (HasDial(VOG_DIAL_OSVS) || HasDial(VOG_DIAL_VSII) || HasDial(VOG_DIAL_SAA) || HasDial(VOG_DIAL_DOSVS)) {
    if (at_source_start_ && (is("CBL") || is("PROCESS"))) return CM_COMMENT;
    if (is("*CONTROL") || is("*CBL")) return CM_COMMENT;
  }
  at_source_start_ = 0;
  // Listing control. In an EXEC block only the statement's own form is one
  // (EJECT alone, TITLE and its literal), so that a word of the block (a
  // column named TITLE that begins a line of EXEC SQL) stays the block's;
  // the line after END-EXEC is read while the block is still open.
  const bool listing = ((HasDial(VOG_DIAL_OSVS) || HasDial(VOG_DIAL_VSII) || HasDial(VOG_DIAL_SAA) ||
                         HasDial(VOG_DIAL_MF) || HasDial(VOG_DIAL_DOSVS)) &&
                        (is("EJECT") || is("SKIP1") || is("SKIP2") || is("SKIP3"))) ||
                       ((HasDial(VOG_DIAL_VSII) || HasDial(VOG_DIAL_SAA) || HasDial(VOG_DIAL_MF)) && is("TITLE"));
  if (listing && exec_state != 0) {
    const int end = free_fmt ? len : std::min(len, VogLexFixedLineCap);
    int after = i;
    while (after < end && line[after] == ' ') ++after;
    const bool own_form = is("TITLE") ? after < end && (line[after] == '"' || line[after] == '\'')
                                      : after == end || (line[after] == '.' && after + 1 == end);
    if (own_form) return CM_COMMENT;
  } else if (listing) {
    return CM_COMMENT;
  }

  if (settings.progid_comments && is("PROGRAM-ID.")) {
    int j = i;
    while (j < len && line[j] == ' ') ++j;
    while (j < len && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '-')) ++j;
    if (j < len) {
      line[j] = '.';
      for (int k = j + 1; k < len && k < VogLexFixedLineCap; ++k) line[k] = ' ';
      if (len > VogLexFixedLineCap) len = VogLexFixedLineCap;
      while (len > j + 1 && line[len - 1] == ' ') --len;
      in->len = len;
      line[len] = '\0';
    }
  }
  ++code_line_count;
  return 0;
}
