// Layers 2 to 5: characters of the code area, separators, literals and
// inline comments, raw words, and spaces folded into the following unit.
#include <cstring>
#include <string>
#include <iostream>

#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"

namespace {
bool IsCharKind(int k) { return k >= 1 && k <= 255; }

VogTextWord* NewUnit(int kind, const VString& text, const VogTxtPosnRange& r) {
  return new VogTextWord(new VogToken(kind, text, r));
}

VogTxtPosnRange Span(const VogTxtPosn& base, int from, int to) {
  VogTxtPosnRange r;
  r.beg = VogTxtPosn(base.line, base.file_ix, static_cast<unsigned>(from));
  r.end = VogTxtPosn(base.line, base.file_ix, static_cast<unsigned>(to));
  return r;
}
}  // namespace

// ------------------------------------------------------------ layer 2

VogTextWord* VogLexer::CharUnit(VogInputLevel* in, int ix) {
  return NewUnit(static_cast<unsigned char>(in->line[ix]), VString(), Span(in->posn, ix, ix + 1));
}

VogTextWord* VogLexer::LineBreakUnit(VogInputLevel* in) { return NewUnit(SEP_SPACE, VString(), Span(in->posn, 0, 7)); }

void VogLexer::AddCommentLine(VogInputLevel* in, int code) {
  comments_read = true;
  VogTxtPosnRange r;
  r.beg = VogTxtPosn(in->posn.line, in->posn.file_ix, 0);
  if (in->eof_pending)
    r.end = VogTxtPosn(in->posn.line, in->posn.file_ix, static_cast<unsigned>(in->len));
  else
    r.end = VogTxtPosn(static_cast<uint16_t>(in->posn.line + 1u), in->posn.file_ix, 0);
  VString text;
  if (code == CM_BLANK_LINE) {
    if (in_id_para_) text = "*";
  } else {
    const char* line = in->line;
    const int len = in->len;
    const bool free_fmt = settings.line_format == VOG_LINE_FORMAT_FREE;
    // A free-format debugging line is a 'D' and a blank; a word such as
    // DISPLAY in a skipped branch is no indicator.
    const bool free_debug = free_fmt && len > 0 && (line[0] == 'D' || line[0] == 'd') && (len == 1 || line[1] == ' ');
    if (settings.line_format == VOG_LINE_FORMAT_FIXED && len > 6 && std::strchr("*/Dd", line[6]) && line[6]) {
      text = VString(line + 6, len - 6);
    } else if (free_fmt && len > 0 && !free_debug && !std::strchr("#*/", line[0])) {
      // A free-format line has no sequence area: a directive keeps its whole
      // text from the '$' (moved to column 1), any other line (a skipped
      // one, a listing-control word) all of it, its first blank as its
      // indicator (one is put before text in column 1).
      text = line[0] == '$' || line[0] == ' ' ? VString(line, len) : VString(" ") + VString(line, len);
    } else if (len > 0 && std::strchr("#*/Dd", line[0]) && line[0]) {
      // A comment written from column 1: its first character gets the high bit.
      text = VString(line, len);
      char* p = const_cast<char*>(text.Text());
      p[0] = static_cast<char>(static_cast<unsigned char>(p[0]) | 0x80u);
    } else if (len > 6) {
      text = VString(line + 6, len - 6);
    }
  }
  // Appended at the remembered end: a long run of comment lines must not
  // walk the list once per line. The list is only ever emptied as a whole.
  VogTokenCell* cell = new VogTokenCell{new VogToken(CM_COMMENT, text, r), nullptr};
  if (pending_comments_.first == nullptr) {
    pending_comments_.first = cell;
  } else {
    VogTokenCell* tail = pending_comments_tail_ ? pending_comments_tail_ : pending_comments_.first;
    while (tail->next) tail = tail->next;
    tail->next = cell;
  }
  pending_comments_tail_ = cell;
}

VogTextWord* VogLexer::IncLineUnit(VogInputLevel* in) {
  const char* line = in->line;
  int i = 4;
  while (i < in->len && line[i] == ' ') ++i;
  int b = i;
  while (i < in->len && line[i] != ' ') ++i;
  VogTextWord* name = NewUnit(TK_CHAR_STRING, VString(line + b, i - b), Span(in->posn, b, i));
  VogExpr* list = new VogExprOper(OF_IN_LIST);
  list->AddArg(VogTextWordMakeNode(name));
  VogExprOper* node = new VogExprOper(STMT_UNINLINED_COPY);
  node->SetArg(AX_COPY_FILE, list);
  VogToken* inc = new VogToken(TK__INC, VString(), Span(in->posn, 0, 4));
  node->ArgSlots(AX_COPY_FILE)->tokens.Append(&inc);
  node->from_src = 1;
  delete pending_inc_;
  pending_inc_ = node;
  return NewUnit(SEP_COPY_INC, VString(), VogTxtPosnRange());
}

VogTextWord* VogLexer::GetCharAB() {
  VogInputLevel* in = cur_;
  if (in == nullptr) return NewUnit(SEP_EOF, VString(), VogTxtPosnRange());
  if (in->ungot_char) {
    VogTextWord* w = in->ungot_char;
    in->ungot_char = nullptr;
    return w;
  }
  VogTextWord* out = nullptr;
  while (out == nullptr && in->rix >= in->len) {
    int code = GetLine();
    switch (code) {
      case CM_BLANK_LINE:
      case CM_COMMENT:
        AddCommentLine(in, code);
        break;
      case CM_LIBR_INC:
        out = IncLineUnit(in);
        break;
      case SEP_EOF: {
        VogTxtPosnRange r;
        r.beg = r.end = VogTxtPosn(in->posn.line, in->posn.file_ix, in->posn.line == 0 ? 2u : 0u);
        out = NewUnit(SEP_EOF, VString(), r);
        break;
      }
      case 0: {
        const bool free_fmt = settings.line_format == VOG_LINE_FORMAT_FREE;
        const char* line = in->line;
        const bool cont = free_fmt ? (in->len > 0 && line[0] == '-') : (in->len > 6 && line[6] == '-');
        in->rix = free_fmt ? (cont ? 1 : 0) : 7;
        if (cont) {
          if (!line_started_) {
            VogTxtPosn p = LinePosn();
            Msg(MSG_ERR, &p, "There is no line to be continued");
            line_started_ = 1;
          }
          while (in->rix < in->len && line[in->rix] == ' ') ++in->rix;
          if (in->rix >= in->len) break;  // nothing to continue with: read on
          if (open_quote_ != 0 && line[in->rix] != open_quote_) out = LineBreakUnit(in);
        } else {
          if (!free_fmt && in->len > 6 && line[6] != ' ') {
            // A directive begun before the indicator column runs through it:
            // code in a fixed-format reading, as GnuCOBOL reads it too, it
            // still tells which format the source is written in.
            int k = 0;
            while (k < 6 && line[k] == ' ') ++k;
            if (k < 6 && (line[k] == '>' || (line[k] == '$' && (HasDial(VOG_DIAL_MF) || HasDial(VOG_DIAL_MS)))))
              NoteFormatLine(in, k, k);
            if (line[6] != bad_indicator_) {
              VogTxtPosn p = LinePosn();
              p.col = 6;
              Msg(MSG_WARN, &p, VStringPrintf("Unrecognized character '%c' in indicator area.", line[6]));
              bad_indicator_ = line[6];
            }
          }
          if (!line_started_)
            line_started_ = 1;
          else
            out = LineBreakUnit(in);
        }
        break;
      }
      default: {
        VogTxtPosn p = LinePosn();
        Msg(MSG_SEVERE, &p, "VogLexer::GetCharAB: Bad code returned from GetLine()");
        VogTxtPosnRange r;
        out = NewUnit(SEP_EOF, VString(), r);
        break;
      }
    }
  }
  if (out == nullptr) out = CharUnit(in, in->rix++);
  out->before.AppendList(pending_comments_);
  if (settings.trace & VOG_LEX_TRACE_CHARS) {
    std::cout << "GetCharAB: lev=" << input_stack_.size() << ": ret ";
    out->Dump(std::cout);
    std::cout << "\n";
  }
  return out;
}

void VogLexer::UnGetCharAB(VogTextWord* w) {
  if (cur_ == nullptr) {
    delete w;
    return;
  }
  if (cur_->ungot_char) Terminal(&w->token->range.beg, "VogLexer::UnGetCharAB: cannot unget");
  if (settings.trace & VOG_LEX_TRACE_CHARS) {
    std::cout << "UnGetCharAB: lev=" << input_stack_.size() << ": ";
    w->Dump(std::cout);
    std::cout << "\n";
  }
  cur_->ungot_char = w;
}

// ------------------------------------------------------------ layer 3

void VogLexer::UnGetSepOrChar(VogTextWord* w) {
  if (ungot_sep_) Terminal(&w->token->range.beg, "VogLexer::UnGetSepOrChar: cannot take more");
  Trace(VOG_LEX_TRACE_CHARS, "UnGetSepOrChar: ", w);
  ungot_sep_ = w;
}

VogTextWord* VogLexer::ReadInlineComment(VogTextWord* first, const char* head) {
  // first is the '*' (or '%'); the '>' after '*' was consumed by the caller.
  comments_read = true;
  FastOstrstream text;
  text << head;
  VogTxtPosnRange r = first->token->range;
  VogTokenList before;
  before.AppendList(first->before);
  delete first;
  VogTextWord* u;
  for (;;) {
    u = GetCharAB();
    if (!IsCharKind(u->token->kind)) break;
    text << static_cast<char>(u->token->kind);
    r.end = u->token->range.end;
    before.AppendList(u->before);
    delete u;
  }
  VogToken* c = new VogToken(CM_COMMENT, VString(text), r);
  // The unit that ended the comment carries it at the front of its list.
  u->before.Prepend(&c);
  u->before.PrependList(before);
  return u;
}

VogTextWord* VogLexer::ReadNonnumLiteral(VogTextWord* lit, char q) {
  open_quote_ = q;
  std::string image(1, q);
  int content = 0;
  bool reported = false;
  VogTxtPosn prev = lit->token->range.beg;  // position of the last character
  VogTxtPosnRange range = lit->token->range;
  const int limit = 160;
  auto add = [&](char c) {
    if (content >= limit) {
      if (!reported) {
        reported = true;
        MsgAt(MSG_ERR, lit, VStringPrintf("Nonnumeric literal is longer than %d bytes: %s", limit, image.c_str()));
      }
      return;
    }
    image += c;
    ++content;
  };
  for (;;) {
    // Characters of the current line up to the next quote are taken
    // straight from the line, as layer 2 would hand them on one by one.
    VogInputLevel* in = cur_;
    if (in != nullptr && in->ungot_char == nullptr && pending_comments_.first == nullptr &&
        !(settings.trace & VOG_LEX_TRACE_CHARS)) {
      while (in->rix < in->len && in->line[in->rix] != q) {
        add(in->line[in->rix]);
        prev = VogTxtPosn(in->posn.line, in->posn.file_ix, static_cast<unsigned>(in->rix));
        ++in->rix;
        range.end = VogTxtPosn(in->posn.line, in->posn.file_ix, static_cast<unsigned>(in->rix));
      }
    }
    VogTextWord* u = GetCharAB();
    lit->before.AppendList(u->before);
    int k = u->token->kind;
    if (k == SEP_EOF) {
      Msg(MSG_ERR, &range.end, "End-of-file in non-numeric literal");
      UnGetCharAB(u);
      break;
    }
    if (!IsCharKind(k)) {
      if (HasDial(VOG_DIAL_WANG)) {
        // Wang: the break and everything up to the next quote are skipped.
        delete u;
        VogTextWord* v;
        for (;;) {
          v = GetCharAB();
          lit->before.AppendList(v->before);
          if (v->token->kind == SEP_EOF || v->token->kind == static_cast<unsigned char>(q)) break;
          delete v;
        }
        if (v->token->kind == SEP_EOF) {
          Msg(MSG_ERR, &range.end, "End-of-file in non-numeric literal");
          UnGetCharAB(v);
          break;
        }
        prev = v->token->range.beg;
        range.end = v->token->range.end;
        delete v;
        continue;
      }
      image += q;
      MsgAt(MSG_ERR, lit, VStringPrintf("Nonnumeric literal continues on the next line illegaly: %s", image.c_str()));
      UnGetCharAB(u);
      break;
    }
    const VogTxtPosn here = u->token->range.beg;
    if (k == static_cast<unsigned char>(q)) {
      if (here.line != prev.line || here.file_ix != prev.file_ix) {
        // The quote that opens a continuation line: the literal is padded
        // with blanks through column 72.
        for (int col = prev.col + 1; col <= 71; ++col) add(' ');
        prev = here;
        range.end = u->token->range.end;
        delete u;
        continue;
      }
      image += q;
      prev = here;
      range.end = u->token->range.end;
      delete u;
      // The look-ahead keeps the comments in front of it unless it is taken
      // into the literal: comments after a literal stay after it.
      VogTextWord* v = GetCharAB();
      const VogTxtPosn vp = v->token->range.beg;
      if (v->token->kind == static_cast<unsigned char>(q) && vp.line == prev.line && vp.file_ix == prev.file_ix) {
        lit->before.AppendList(v->before);
        image += q;  // a doubled quote
        prev = vp;
        range.end = v->token->range.end;
        delete v;
        continue;
      }
      const bool ibm = HasDial(VOG_DIAL_OSVS) || HasDial(VOG_DIAL_VSII);
      if (v->token->kind == static_cast<unsigned char>(q) && (!ibm || prev.col == 72)) {
        // A continuation line that begins with the quote: it is dropped, and
        // a quote right behind it makes a doubled quote.
        VogTxtPosn dropped = vp;
        lit->before.AppendList(v->before);
        delete v;
        VogTextWord* w = GetCharAB();
        const VogTxtPosn wp = w->token->range.beg;
        if (w->token->kind == static_cast<unsigned char>(q) && wp.line == dropped.line && wp.file_ix == dropped.file_ix) {
          lit->before.AppendList(w->before);
          image += q;
          prev = wp;
          range.end = w->token->range.end;
          delete w;
          continue;
        }
        UnGetCharAB(w);
        break;
      }
      UnGetCharAB(v);
      break;
    }
    add(static_cast<char>(k));
    prev = here;
    range.end = u->token->range.end;
    delete u;
  }
  open_quote_ = 0;
  lit->token->kind = TK_NONNUM_LIT;
  lit->token->text.Assign(image.data(), static_cast<int>(image.size()));
  lit->token->range = range;
  return lit;
}

VogTextWord* VogLexer::ReadPrefixedLiteral(VogTextWord* lit, char p, char q) {
  // Only hexadecimal images are folded to upper case; the others keep their text.
  const char up = VogCharToUpper(p);
  const bool fold = up == 'X' || up == 'H';
  std::string image;
  image += up;
  image += q;
  int content = 0;
  bool reported = false;
  const int limit = 320;
  VogTxtPosnRange range = lit->token->range;
  VogTxtPosn prev = range.end;
  for (;;) {
    VogTextWord* u = GetCharAB();
    lit->before.AppendList(u->before);
    int k = u->token->kind;
    if (k == SEP_EOF) {
      Msg(MSG_ERR, &range.end, "End-of-file in hexadecimal literal");
      UnGetCharAB(u);
      break;
    }
    if (!IsCharKind(k)) {
      image += q;
      MsgAt(MSG_ERR, lit, VStringPrintf("Hexadecimal literal continues on the next line illegaly: %s", image.c_str()));
      UnGetCharAB(u);
      break;
    }
    const VogTxtPosn here = u->token->range.beg;
    if (k == static_cast<unsigned char>(q)) {
      range.end = u->token->range.end;
      delete u;
      if (here.line == prev.line && here.file_ix == prev.file_ix) {
        image += q;
        break;
      }
      // The quote that opens a continuation line: the literal goes on with
      // the next character (no blanks are put between the digits).
      prev = here;
      continue;
    }
    char c = static_cast<char>(k);
    if (content < limit) {
      image += fold ? VogCharToUpper(c) : c;
      ++content;
    } else if (!reported) {
      reported = true;
      MsgAt(MSG_ERR, lit, VStringPrintf("Nonnumeric literal is longer than %d bytes: %s", limit, image.c_str()));
    }
    prev = here;
    range.end = u->token->range.end;
    delete u;
  }
  lit->token->kind = TK_NONNUM_LIT;
  lit->token->text.Assign(image.data(), static_cast<int>(image.size()));
  lit->token->range = range;
  return lit;
}

VogTextWord* VogLexer::GetSepOrChar() {
  VogTextWord* u;
  if (ungot_sep_) {
    u = ungot_sep_;
    ungot_sep_ = nullptr;
    Trace(VOG_LEX_TRACE_CHARS, "GetSepOrChar: ", u);
    return u;
  }
  u = GetCharAB();
  for (;;) {
    int k = u->token->kind;
    if (k == ' ' || k == SEP_SPACE) {
      u->token->kind = SEP_SPACE;
      if (!in_note) {
        for (;;) {
          // Blanks of the current line are absorbed without building units.
          VogInputLevel* in = cur_;
          if (in && in->ungot_char == nullptr && in->rix < in->len && in->line[in->rix] == ' ') {
            while (in->rix < in->len && in->line[in->rix] == ' ') ++in->rix;
            u->token->range.end = VogTxtPosn(in->posn.line, in->posn.file_ix, static_cast<unsigned>(in->rix));
            continue;
          }
          VogTextWord* v = GetCharAB();
          if (v->token->kind != ' ' && v->token->kind != SEP_SPACE) {
            UnGetCharAB(v);
            break;
          }
          u->before.AppendList(v->before);
          u->token->range.end = v->token->range.end;
          delete v;
        }
      }
      break;
    }
    if (k == '\'' || k == '"') {
      u = ReadNonnumLiteral(u, static_cast<char>(k));
      break;
    }
    if (k == ',' || k == '.' || k == ';') {
      VogTextWord* v = GetCharAB();
      int vk = v->token->kind;
      bool sep = vk == ' ' || vk == SEP_SPACE || vk == SEP_EOF || vk == SEP_UNINLINED_COPY || vk == SEP_INLINED_COPY ||
                 vk == SEP_COPY_INC;
      if (!sep && vk == '=' && cur_ && cur_->rix < cur_->len && cur_->line[cur_->rix] == '=') sep = true;
      UnGetCharAB(v);
      if (sep) u->token->kind = k == ',' ? SEP_COMMA : (k == '.' ? SEP_DOT : SEP_SEMI);
      break;
    }
    if (k == '=') {
      VogTextWord* v = GetCharAB();
      if (v->token->kind == '=') {
        u->token->kind = SEP_EQEQ;
        u->token->range.end = v->token->range.end;
        u->before.AppendList(v->before);
        delete v;
      } else {
        UnGetCharAB(v);
      }
      break;
    }
    if (k == '(') { u->token->kind = SEP_LEFT_PAR; break; }
    if (k == ')') { u->token->kind = SEP_RIGHT_PAR; break; }
    if (k == ':') { u->token->kind = SEP_COLON; break; }
    if (k == '&') { u->token->kind = SEP_AMPER; break; }
    if ((k == '*' && (HasDial(VOG_DIAL_MF) || HasDial(VOG_DIAL_MS) || HasDial(VOG_DIAL_FSC))) ||
        (k == '%' && HasDial(VOG_DIAL_WANG))) {
      bool comment = k == '%';
      if (k == '*') {
        VogTextWord* v = GetCharAB();
        if (v->token->kind == '>') {
          comment = true;
          // The comment's text begins with both characters, even when
          // nothing follows them.
          u->token->range.end = v->token->range.end;
          u->before.AppendList(v->before);
          delete v;
        } else {
          UnGetCharAB(v);
        }
      }
      if (comment) {
        // The separator that ends the comment is dispatched like any unit.
        u = ReadInlineComment(u, k == '*' ? "*> " : "*% ");
        continue;
      }
      break;
    }
    if (k < 256 && std::strchr("BGHNXZbghnxz", k) && k != 0) {
      last_letter_ = static_cast<char>(k);
      VogTextWord* v = GetCharAB();
      int vk = v->token->kind;
      if (vk == '\'' || vk == '"') {
        u->before.AppendList(v->before);
        u->token->range.end = v->token->range.end;
        delete v;
        u = ReadPrefixedLiteral(u, static_cast<char>(k), static_cast<char>(vk));
        break;
      }
      UnGetCharAB(v);
    }
    if (IsCharKind(k)) {
      if (!(exec_state != 0 && HasDial(VOG_DIAL_NET)))
        u->token->kind = static_cast<unsigned char>(VogCharToUpper(static_cast<char>(k)));
    }
    break;
  }
  Trace(VOG_LEX_TRACE_CHARS, "GetSepOrChar: ", u);
  return u;
}

// ------------------------------------------------------------ layers 4 and 5

namespace {
// What each character is to a plain word; the test runs for every character
// of every word, so it is one table look-up for most of them.
enum : unsigned char { kWordChar = 0, kWordEnd = 1, kWordStar = 2, kWordPercent = 3, kWordLitPrefix = 4 };

constexpr auto kWordCharClass = [] {
  struct Table {
    unsigned char c[256] = {};
  } t;
  for (int c = 0; c <= ' '; ++c) t.c[c] = kWordEnd;
  for (const char* p = "'\"(),.;:=&"; *p; ++p) t.c[static_cast<unsigned char>(*p)] = kWordEnd;
  for (const char* p = "BGHNXZbghnxz"; *p; ++p) t.c[static_cast<unsigned char>(*p)] = kWordLitPrefix;
  t.c[static_cast<unsigned char>('*')] = kWordStar;
  t.c[static_cast<unsigned char>('%')] = kWordPercent;
  return t;
}();
}  // namespace

// A character that layer 3 would hand on as an ordinary character of a word.
bool VogLexer::PlainWordChar(const char* line, int i, int len) const {
  const unsigned char c = static_cast<unsigned char>(line[i]);
  switch (kWordCharClass.c[c]) {
    case kWordChar: return true;
    case kWordEnd: return false;
    default: break;
  }
  const char next = i + 1 < len ? line[i + 1] : '\0';
  if (c == '*') return !(next == '>' && (HasDial(VOG_DIAL_MF) || HasDial(VOG_DIAL_MS) || HasDial(VOG_DIAL_FSC)));
  if (c == '%') return !HasDial(VOG_DIAL_WANG);
  return next != '\'' && next != '"';  // B, G, H, N, X, Z in front of a quote start a literal
}

// Hands on the spelling of a word that written_next_ asks for, which
// begins at `b`. Out of line: few words ask, and the word loop stays as
// tight as without it.
[[gnu::noinline, gnu::cold]] void VogLexer::TakeWrittenWord(const VogTxtPosn& b) {
  const VString written(written_.data(), static_cast<int>(written_.size()));
  if (written_next_ & kWriteCopyName) copy_name_written_ = written;
  if (written_next_ & kWriteProgramName) program_name_callback(b, written);
  if (written_next_ & kWritePhraseWords) spelled_.push_back(SpelledWord{b, written});
  written_next_ &= kWritePhraseWords;
}

// A character of a word as its line writes it: layer 3 upper-cases letters.
// A letter it looked past (last_letter_) may have read the next line; any
// other still stands on the current line, where it began.
char VogLexer::WrittenChar(const VogTextWord* w) const {
  const int kind = w->token->kind;
  if (kind < 'A' || kind > 'Z') return static_cast<char>(kind);
  if (VogCharToUpper(last_letter_) == kind && std::strchr("BGHNXZ", kind) != nullptr) return last_letter_;
  const VogTxtPosn& at = w->token->range.beg;
  const VogInputLevel* in = cur_;
  if (in != nullptr && at.line == in->posn.line && at.file_ix == in->posn.file_ix && at.col < in->len &&
      VogCharToUpper(in->line[at.col]) == kind)
    return in->line[at.col];
  return static_cast<char>(kind);
}

VogTextWord* VogLexer::GetRawTextWord() {
  VogTextWord* u = GetSepOrChar();
  if (u->token->IsSep()) {
    Trace(VOG_LEX_TRACE_WORDS, "GetRawTextWord: ret ", u);
    return u;
  }
  if (!IsCharKind(u->token->kind)) {
    MsgAt(MSG_SEVERE, u, "VogLexer::GetRawTextWord: got bad char from GetSepOrChar()");
    return u;
  }
  if (written_next_ != 0) [[unlikely]]
    return SpelledRawWord(u);
  return RawWord<false>(u);
}

[[gnu::noinline, gnu::cold]] VogTextWord* VogLexer::SpelledRawWord(VogTextWord* u) { return RawWord<true>(u); }

template <bool kSpell>
VogTextWord* VogLexer::RawWord(VogTextWord* u) {
  const int max = 158;
  char buf[max + 1];
  int n = 0;
  bool reported = false;
  buf[n++] = static_cast<char>(u->token->kind);
  // The word's spelling is gathered beside it where someone asks for it: a
  // letter that layer 3 upper-cased as it was written, the plain run of a
  // line as the line holds it, over continuation lines too.
  if constexpr (kSpell) written_.assign(1, WrittenChar(u));
  for (;;) {
    // Ordinary word characters of the current line are taken straight from
    // the line; anything that layer 3 might treat specially goes through it.
    VogInputLevel* in = cur_;
    if (ungot_sep_ == nullptr && in && in->ungot_char == nullptr) {
      bool took = false;
      const bool keep_case = exec_state != 0 && HasDial(VOG_DIAL_NET);
      [[maybe_unused]] const int run = in->rix;
      while (in->rix < in->len) {
        const unsigned char k = kWordCharClass.c[static_cast<unsigned char>(in->line[in->rix])];
        if (k != kWordChar && (k == kWordEnd || !PlainWordChar(in->line, in->rix, in->len))) break;
        char c = in->line[in->rix];
        if (!keep_case) c = VogCharToUpper(c);
        if (n < max) {
          buf[n++] = c;
          took = true;
        } else if (!reported) {
          reported = true;
          VogTxtPosn p(in->posn.line, in->posn.file_ix, static_cast<unsigned>(in->rix));
          Msg(MSG_ERR, &p, VStringPrintf("GetRawTextWord: text-word '%s...' is too long. Truncated", VString(buf, n).CStr()));
        }
        ++in->rix;
      }
      if (took) u->token->range.end = VogTxtPosn(in->posn.line, in->posn.file_ix, static_cast<unsigned>(in->rix));
      if constexpr (kSpell) written_.append(in->line + run, static_cast<size_t>(in->rix - run));
    }
    VogTextWord* v = GetSepOrChar();
    if (!IsCharKind(v->token->kind)) {
      UnGetSepOrChar(v);
      break;
    }
    u->before.AppendList(v->before);
    if constexpr (kSpell) written_ += WrittenChar(v);
    if (n < max) {
      buf[n++] = static_cast<char>(v->token->kind);
      u->token->range.end = v->token->range.end;
    } else if (!reported) {
      reported = true;
      MsgAt(MSG_ERR, u,
            VStringPrintf("GetRawTextWord: text-word '%s...' is too long. Truncated", VString(buf, n).CStr()));
    }
    delete v;
  }
  u->token->kind = TK_CHAR_STRING;
  u->token->text.Assign(buf, n);
  if constexpr (kSpell) TakeWrittenWord(u->token->range.beg);
  if (n == 4 && buf[0] == 'C' && buf[1] == 'O' && buf[2] == 'P' && buf[3] == 'Y') {
    written_next_ |= kWriteCopyName;
  } else if (program_name_callback && buf[0] == 'P' && (n == 7 || n == 10) &&
             std::memcmp(buf, "PROGRAM-ID", static_cast<size_t>(n)) == 0) {
    written_next_ |= kWriteProgramName;
  }
  Trace(VOG_LEX_TRACE_WORDS, "GetRawTextWord: ret ", u);
  return u;
}

VogTextWord* VogLexer::GetSpaceCollapsedRawTextWord() {
  if (!ungot_words_.empty()) {
    VogTextWord* w = ungot_words_.back();
    ungot_words_.pop_back();
    Trace(VOG_LEX_TRACE_WORDS, "GetSpaceCollapsedRawTextWord: ", w);
    return w;
  }
  VogTokenList lead;
  for (;;) {
    VogTextWord* u = GetRawTextWord();
    int k = u->token->kind;
    if (k == SEP_SPACE || (k == SEP_COMMA && !commas_significant_) || (k == SEP_SEMI && !semicolons_significant_)) {
      lead.AppendTextWord(u);
      continue;
    }
    u->before.PrependList(lead);
    Trace(VOG_LEX_TRACE_WORDS, "GetSpaceCollapsedRawTextWord: ", u);
    return u;
  }
}

void VogLexer::UnGetSpaceCollapsedRawTextWord(VogTextWord* w) {
  // The give-back stack grows as needed.
  Trace(VOG_LEX_TRACE_WORDS, "UnGetSpaceCollapsedRawTextWord: ", w);
  ungot_words_.push_back(w);
}
