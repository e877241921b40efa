#include "vog/printer/interp.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "vog/lexer/debug_lines.h"
#include "vog/printer/clause_order.h"
#include "vog/printer/gen_table.h"
#include "vog/printer/node_print.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/printer/src_reuse.h"
#include "vog/tree/expr_oper.h"

unsigned char GetArgNo(int* index, const char** cursor, int slot_count, VogExpr* node) {
  const char* c = *cursor;
  // A list expands to one reference per element, so a number is bounded by
  // the slots of the node alone; digits beyond any slot count stop counting.
  long long n = 0;
  while (std::isdigit(static_cast<unsigned char>(c[1]))) {
    ++c;
    if (n <= INT32_MAX) n = n * 10 + (*c - '0');
  }
  *cursor = c;
  if (n < 1 || n > INT32_MAX) {
    VogAddPError(node, MSG_ERR, VogPrintFmt("GetArgNo: illegal argument: $%lld", n));
    return VOG_PRINT_BAD_ARG;
  }
  if (n - 1 >= slot_count) {
    VogAddPError(node, MSG_ERR, VogPrintFmt("GetArgNo: argument number out of range: $%lld", n));
    return VOG_PRINT_BAD_ARG;
  }
  *index = static_cast<int>(n - 1);
  return 0;
}

namespace {

constexpr int kMaxWidth = 8191;  // the width field holds 14 bits, signed

bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

bool Present(VogExpr* arg) { return arg != nullptr && arg->Oper() != NULL_NODE; }

// A character a template writes as it stands (no command, no period).
bool LiteralChar(char c) {
  return Printable(static_cast<unsigned char>(c)) && c != ' ' && std::strchr("$^{}:[]\\|&%!~.", c) == nullptr;
}

bool IsCopyMarker(int op) {
  return op == STMT_INLINED_COPY_BEG || op == STMT_INLINED_INCLUDE_BEG || op == STMT_INLINED_COPY_END ||
         op == STMT_INLINED_INCLUDE_END;
}

// A word of the tail that the template writes (a keyword, a period): not a
// comment, a blank, a separator, a copybook's or the file's end, or a word
// printed from its token.
bool TemplateWord(const VogToken* t) {
  if (t == nullptr) return false;
  const int k = t->kind;
  if ((k >= SEP_UNINLINED_COPY && k <= SEP_ERROR) || (k >= CM_BLANK_LINE && k <= CM_LIBR_INC)) return false;
  return k != SEP_SPACE && k != SEP_COMMA && k != SEP_SEMI && k != SEP_EOF && k != PRESERVED_SPACE &&
         k != PRESERVED_STRING;
}

// Words of pseudo-text read from the source keep their blanks in their
// slots: element `ix` of such a list follows the one before it without a
// blank when its slot holds none and both were read.
bool GluedInPseudoText(VogExprOper* list, int ix) {
  if (list->Oper() != COPY_TOKEN_LIST || list->parent == nullptr || list->parent->Oper() != COPY_EQEQS) return false;
  VogArgSlot* open = list->parent->ArgNo() > 0 ? list->parent->ArgSlots(0) : nullptr;
  bool read = false;
  for (VogTokenCell* c = open != nullptr ? open->tokens.first : nullptr; c != nullptr && !read; c = c->next)
    read = c->token != nullptr && c->token->kind == SEP_EQEQ && !c->token->range.beg.IsNull();
  VogExpr* prev = list->Args(ix - 1);
  VogExpr* word = list->Args(ix);
  if (!read || prev == nullptr || word == nullptr || prev->from_src == 0 || word->from_src == 0) return false;
  for (VogTokenCell* c = list->ArgSlots(ix)->tokens.first; c != nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == SEP_SPACE) return false;
  return true;
}

// The blanks of pseudo-text read from the source, as the source holds them
// on one line: after its opening delimiter and before its closing one
// (`open`, `close`), and before each word (`before`); none known (`known`
// false) when the text is not so read.
struct PseudoTextBlanks {
  bool known = false;
  int open = 0, close = 0;
  std::vector<int> before;
};

bool Placed(const VogToken* t) {
  return t != nullptr && !t->range.beg.IsNull() && !t->range.end.IsNull() && !t->range.beg.IsInfinite() &&
         !t->range.end.IsInfinite();
}

const VogToken* FirstOf(const VogTokenList& tokens, int kind) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == kind) return c->token;
  return nullptr;
}

// The words hold no positions of their own: the blanks before each word
// (kept in its slot; none where it touches the word before it) and the
// words' lengths lead from the opening delimiter to the closing one, all on
// one line.
PseudoTextBlanks BlanksOf(VogExprOper* eqeqs) {
  PseudoTextBlanks out;
  VogArgSlot* slot = eqeqs->ArgNo() > 0 ? eqeqs->ArgSlots(0) : nullptr;
  const VogToken* open = slot != nullptr ? FirstOf(slot->tokens, SEP_EQEQ) : nullptr;
  const VogToken* close = FirstOf(eqeqs->tail, SEP_EQEQ);
  if (!Placed(open) || !Placed(close)) return out;
  const VogTxtPosn& from = open->range.end;
  if (close->range.beg.file_ix != from.file_ix || close->range.beg.line != from.line) return out;
  int col = from.col;
  VogExpr* list = slot->arg;
  const int count = list != nullptr && list->Oper() == COPY_TOKEN_LIST ? list->ArgNo() : 0;
  for (int i = 0; i < count; ++i) {
    VogExpr* w = list->Args(i);
    if (w == nullptr || w->from_src == 0 || !w->HasImage() || w->Image() == nullptr) return out;
    const VogToken* blank = FirstOf(list->ArgSlots(i)->tokens, SEP_SPACE);
    int blanks = 0;
    if (blank != nullptr) {
      const VogTxtPosnRange& r = blank->range;
      if (!Placed(blank) || r.beg.file_ix != from.file_ix || r.beg.line != from.line || r.end.line != from.line ||
          r.beg.col != col || r.end.col < r.beg.col)
        return out;
      blanks = r.end.col - r.beg.col;
    }
    out.before.push_back(blanks);
    col += blanks + w->Image()->Len();
  }
  if (close->range.beg.col < col) return out;
  out.close = close->range.beg.col - col;
  if (count == 0) {
    out.open = out.close;
    out.close = 0;
  } else {
    out.open = out.before.front();
  }
  out.known = true;
  return out;
}

// A leaf printed from a word of a syntax error, which its token places
// where the program wrote it (PlaceSetAsideWord).
bool PlacedWord(VogExpr* leaf) {
  if (leaf == nullptr || !leaf->HasImage()) return false;
  for (VogTokenCell* c = leaf->tail.first; c != nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == PRESERVED_STRING && !c->token->range.beg.IsNull()) return true;
  return false;
}

// An EXEC block's line that holds blanks alone, with no comment: the blanks
// before END-EXEC on a line of its own, which the template begins anyway.
bool BlanksOnly(VogExpr* line) {
  if (line == nullptr || line->Oper() != EX_EXEC_TOKEN_LIST) return false;
  for (int i = 0; i < line->ArgNo(); ++i) {
    VogExpr* w = line->Args(i);
    if (w == nullptr || !w->HasImage() || w->Image() == nullptr || std::strcmp(w->Image()->CStr(), " ") != 0) return false;
    for (VogTokenCell* c = w->tail.first; c != nullptr; c = c->next)
      if (c->token != nullptr && c->token->kind != PRESERVED_SPACE && c->token->kind != SEP_SPACE) return false;
  }
  return true;
}

// The last word of a syntax error among a node's children and their
// children (a sentence's statements, an entry's clauses), or null.
const VogToken* LastErrorWord(VogExpr* node, int depth) {
  const VogToken* last = nullptr;
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogExpr* a = node->Args(i);
    if (!Present(a) || a->HasImage()) continue;
    const VogToken* w = nullptr;
    if (a->Oper() == STMT__SYNTAX_ERROR) {
      VogExpr* words = a->ArgNo() > 0 ? a->Args(0) : nullptr;
      for (int k = words != nullptr ? words->ArgNo() - 1 : -1; k >= 0 && w == nullptr; --k) {
        VogExpr* leaf = words->Args(k);
        for (VogTokenCell* c = leaf != nullptr ? leaf->tail.first : nullptr; c != nullptr; c = c->next)
          if (c->token != nullptr && c->token->kind == PRESERVED_STRING && !c->token->range.beg.IsNull()) w = c->token;
      }
    } else if (depth > 1) {
      w = LastErrorWord(a, depth - 1);
    }
    if (w != nullptr && (last == nullptr || (last->range.beg.file_ix == w->range.beg.file_ix &&
                                             last->range.beg.Compare(w->range.beg) < 0)))
      last = w;
  }
  return last;
}

// The period of a node's tail when a word of a syntax error that the node
// prints before it stands after it in the program: it is printed there.
const VogToken* StrayPeriod(VogExpr* node) {
  const VogToken* dot = nullptr;
  for (VogTokenCell* c = node->tail.first; c != nullptr && dot == nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == SEP_DOT) dot = c->token;
  if (dot == nullptr || dot->range.beg.IsNull() || dot->range.beg == dot->range.end) return nullptr;
  const VogToken* last = LastErrorWord(node, 2);
  if (last == nullptr || last->range.beg.file_ix != dot->range.beg.file_ix) return nullptr;
  return dot->range.beg.Compare(last->range.beg) < 0 ? dot : nullptr;
}

// Whether the first word of a token list stands on a debugging line: 1 or
// 0, -1 for a list without a word of the program.
int DebuggingWord(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (!TemplateWord(t) || t->range.beg.IsNull() || t->range.beg.IsInfinite() || t->range.beg == t->range.end)
      continue;
    return VogIsDebuggingLine(t->range.beg.file_ix, t->range.beg.line) ? 1 : 0;
  }
  return -1;
}

VogTokenCell* FirstTemplateWord(VogTokenCell* from) {
  while (from != nullptr && !TemplateWord(from->token)) from = from->next;
  return from;
}

// The subdivision widths of the expansions in progress, innermost last: a
// node's widths are collected between its children's, so one growing stack
// serves every level of a deep tree without a buffer in each frame.
std::vector<int> width_stack;

std::vector<int>& WidthStack() { return width_stack; }

// One expansion of one template for one node.
class Interp {
 public:
  Interp(VogExprOper* node, int measure, int break_request, int p_s_l)
      : n_(node), measure_(measure), brk_req_(break_request), psl_(p_s_l), s_(VogPState),
        base_(WidthStack().size()) {}
  // The widths of this expansion leave the stack on every path out, and
  // the stray period of the node around it is its own again.
  ~Interp() {
    WidthStack().resize(base_);
    if (own_period_ != nullptr) {
      s_.stray_period = outer_period_;
      s_.stray_period_printed = outer_printed_;
    }
  }
  Interp(const Interp&) = delete;
  Interp& operator=(const Interp&) = delete;

  unsigned char Run(const char* templ);

 private:
  unsigned char Char(const char*& p);
  unsigned char Arg(const char*& p, bool in_cond);
  unsigned char Cond(const char*& p);
  unsigned char Tail(const char*& p);
  unsigned char BreakPoint(char c, const char* p);
  unsigned char SlotText(int ix, int* ended = nullptr);
  // The words of the first slot that no error node holds, after the text.
  unsigned char WordsAfter();
  // The tail's cells from the first not printed yet up to `stop` (null:
  // all of them).
  unsigned char TailUpTo(VogTokenCell* stop);
  // Before the template writes a period: the comments that stand before
  // the period's token, in the list of a slot the template prints later or
  // in the tail.
  unsigned char BeforePeriod();
  // Before the template writes a word: the comments that stand before the
  // first word of the list of the slot the template comes to next (a
  // keyword it writes before that slot's child, VARYING after PERFORM P1),
  // or, past its last slot, of the tail. A comment stays before the words
  // it stood before, not after them.
  unsigned char BeforeWord(const char* p);
  void NoteLeadComments();
  void SlotReached(int ix) {
    if (ix + 1 > slot_seen_) slot_seen_ = ix + 1;
  }
  void CloseSubdivision();
  void Level(int level, const char* label);
  // The words the template writes go to debugging lines where the
  // program's stood on them (`debug_` 1), in a node whose words stand on
  // both kinds of line.
  void Put(int ch) {
    const bool debug = debug_ == 1;
    if (debug) ++s_.debug_lines;
    PutcIndent(ch, n_->from_src, measure_);
    if (debug) --s_.debug_lines;
  }
  // The debugging-line state of the template's words from slot `ix` on
  // (the words before its child), or of the tail's (ix -1).
  void DebugFrom(int ix) {
    if (slot_debug_.empty()) return;
    const int d = ix < 0 ? tail_debug_ : ix < static_cast<int>(slot_debug_.size()) ? slot_debug_[ix] : -1;
    if (d >= 0) debug_ = d;
  }
  void NoteDebuggingWords();
  // A separator period; one right after another (a sentence's after the
  // COPY statement that ends its text) is no word "..": a blank parts them.
  void PutPeriod() {
    if (!measure_ && s_.g_xpos > 0 && s_.period_last) Put(' ');
    Put('.');
    if (!measure_) s_.period_last = true;
  }
  unsigned char PadTo(int col, const char* cmd);
  // Printing: the template's text from `p` on goes to a slot (after a
  // break, as in "|$4") whose child prints a comment line first.
  bool CommentNext(const char* p) const;
  bool Tracing() const { return !measure_ && (s_.printer->trace_flags & VOG_PTRACE_PASS) != 0; }

  VogExprOper* n_;
  int measure_, brk_req_, psl_;
  VogPrintState& s_;
  int entry_x_ = 0, entry_lvl_ = 0;
  int k_ = 0;             // break points passed (printing) or subdivisions closed (measuring)
  int after_break_ = 0;   // column after the last break point
  bool closed_ = false;   // measurement ended at a hard break
  VogTokenList* words_after_ = nullptr;  // WordsAfter
  // The node's tail holds its last words (a period) and the comments
  // around them: each comment is printed once, where it stands among the
  // words the template writes. Null once all is printed.
  VogTokenCell* tail_at_ = nullptr;
  bool tail_command_ = false;  // the template prints the tail where it says
  // The slots below this one were printed; a later slot's list may have had
  // its comments before a period printed with the period (its first cell
  // not printed yet is kept here).
  int slot_seen_ = 0;
  std::vector<std::pair<int, VogTokenCell*>> slot_rest_;
  // BeforeWord: whether a slot's list may still hold comments before its
  // first word (each is printed once).
  std::vector<bool> lead_comments_;
  bool lead_unknown_ = false;  // printing: the lists are looked at when the template first writes a word
  bool any_lead_comments_ = false;
  bool blanks_after_comment_ = false;  // the template's blanks after them are not written
  bool brk_ = false, ask_blw_ = false, no_brk_ = false;
  bool in_cond_ = false, skip_break_ = false;
  // The line the template began last: what was written when it began and
  // the indentation level before. A copybook's begin or end marker printed
  // inline on it prints comment lines only, which a print read back holds
  // before the next word, where the template begins no line: the text after
  // them goes on at that level, from the line's start.
  uint32_t line_out_ = UINT32_MAX;
  int level_before_line_ = 0;
  void LineBegun(int level_before) {
    line_out_ = s_.out_count;
    level_before_line_ = level_before;
  }
  // The slot whose text comes next holds such a marker: a blank a break
  // puts before it waits for text (VogPrintState::kPendingBlank).
  bool next_marker_ = false;
  const VogToken* own_period_ = nullptr;  // a stray period this node prints where it stood
  const VogToken* outer_period_ = nullptr;
  bool outer_printed_ = false;
  size_t base_;           // where this expansion's widths begin on the width stack
  int width_ = 0;
  std::vector<int> slot_debug_;  // DebuggingWord of each slot's list; empty where no word is on one
  int tail_debug_ = -1;
  int debug_ = 0;
};

void Interp::NoteDebuggingWords() {
  if (measure_ || !psl_ || s_.printer->gen_src || s_.debug_lines > 0 || !VogAnyDebuggingLine()) return;
  bool any = false;
  std::vector<int> slots(static_cast<size_t>(n_->ArgNo()), -1);
  for (int i = 0; i < n_->ArgNo(); ++i) {
    VogArgSlot* slot = n_->ArgSlots(i);
    if (slot != nullptr) slots[static_cast<size_t>(i)] = DebuggingWord(slot->tokens);
    any = any || slots[static_cast<size_t>(i)] == 1;
  }
  tail_debug_ = DebuggingWord(n_->tail);
  if (!any && tail_debug_ != 1) return;
  slot_debug_ = std::move(slots);
  // The words before the first child's are the first slot's.
  debug_ = 0;
  for (int d : slot_debug_)
    if (d >= 0) {
      debug_ = d;
      break;
    }
  if (debug_ == 0 && tail_debug_ == 1 && std::find(slot_debug_.begin(), slot_debug_.end(), 0) == slot_debug_.end())
    debug_ = 1;
}

void Interp::Level(int level, const char* label) {
  s_.gen_xstart = level;
  if (Tracing()) std::cout << label << s_.gen_xstart << "\n";
}

unsigned char Interp::SlotText(int ix, int* ended) {
  if (ended != nullptr) *ended = 0;
  VogArgSlot* slot = ix < n_->ArgNo() ? n_->ArgSlots(ix) : nullptr;
  if (slot == nullptr) return 0;
  VogTokenCell* from = slot->tokens.first;
  for (const auto& [at, rest] : slot_rest_)
    if (at == ix) from = rest;
  return SrcPrintCells(from, nullptr, 0, ended);
}

void Interp::CloseSubdivision() {
  if (k_ >= VOG_PRINT_MAX_SUBDIVS) return;
  std::vector<int>& w = WidthStack();
  const size_t at = base_ + static_cast<size_t>(k_);
  if (w.size() != at) w.resize(at);  // children measured since have left theirs
  w.push_back(s_.g_xpos - (k_ == 0 ? entry_x_ : after_break_));
}

unsigned char Interp::Run(const char* templ) {
  entry_x_ = s_.g_xpos;
  entry_lvl_ = s_.gen_xstart;
  // Both passes expand the same text: the widths measured are those printed.
  std::string around_error;
  templ = VogTemplateAroundError(n_, templ, around_error);
  templ = VogClauseTemplateInError(n_, templ);
  const char* p = templ != nullptr ? templ : "";
  if (*p == '\r') {
    ++p;
    no_brk_ = true;
  }
  if (!measure_) {
    int start = s_.g_xpos > 0 ? s_.g_xpos : IndentColumn(s_.gen_xstart);
    int width = n_->print_len;
    int first = n_->subdiv_no > 0 && n_->subdivs != nullptr ? n_->subdivs[0] : width;
    int ref = start;
    if (!no_brk_) {
      if (brk_req_) {
        brk_ = true;
      } else if (width + start >= s_.right_margin) {
        int deeper = IndentColumn(s_.gen_xstart + 1);
        if (width + deeper >= s_.right_margin) {
          brk_ = true;
          ref = deeper;
        }
      }
      if (brk_ && first + ref >= s_.right_margin) ask_blw_ = true;
    }
    if (Tracing()) {
      std::cout << "-->PrettyProcess()-->: op=" << VogOperName(n_->Oper()) << " p_s_l=" << psl_
                << " g_xpos=" << s_.g_xpos << " g_xs=" << s_.gen_xstart << " no_brk=" << no_brk_ << " brk=" << brk_
                << " ask_blw=" << ask_blw_ << " cg=" << VogEscapeStr(p) << "\n";
    }
  }
  std::string expansion;
  if (*p == '@') {
    // A list: the first element, then each further one after the separator,
    // padded to the column where the first began.
    const char* sep = p + 1;
    int count = n_->ArgNo();
    if (n_->Oper() == EX_EXEC_LINE_LIST && count > 1 && BlanksOnly(n_->Args(count - 1))) --count;
    if (count > 0) expansion = "^x$1";
    const bool pseudo_text = n_->Oper() == COPY_TOKEN_LIST && n_->parent != nullptr &&
                             n_->parent->Oper() == COPY_EQEQS;
    const PseudoTextBlanks blanks = pseudo_text ? BlanksOf(static_cast<VogExprOper*>(n_->parent)) : PseudoTextBlanks{};
    // Elements that stand nowhere in the source (an error that set no word
    // aside) print nothing: no separator comes before the first element
    // printed, or it would stand in front of the list's text (an empty line).
    bool printed_before = count > 0 && !VogNotInSource(n_->Args(0));
    const bool words = n_->Oper() == EX_EXEC_TOKEN_LIST && !s_.printer->gen_src;
    for (int i = 2; i <= count; ++i) {
      std::string num = std::to_string(i);
      const size_t ix = static_cast<size_t>(i - 1);
      const std::string between = !printed_before ? std::string()
                                  : blanks.known && ix < blanks.before.size()
                                      ? std::string(static_cast<size_t>(blanks.before[ix]), ' ')
                                      : std::string(GluedInPseudoText(n_, i - 1) ? "" : sep);
      // A word of a syntax error stands where its token places it: padded
      // to the list's first column, the output would be past that place
      // and the word would begin another line after blanks.
      const char* pad = words && PlacedWord(n_->Args(i - 1)) ? "" : "$x";
      expansion += "{$" + num + "=" + between + pad + "$" + num + "}";
      printed_before = printed_before || !VogNotInSource(n_->Args(i - 1));
    }
    p = expansion.c_str();
  } else if (n_->Oper() == COPY_EQEQS) {
    // Pseudo-text is text: its blanks as written where the source gives them.
    const PseudoTextBlanks blanks = BlanksOf(n_);
    if (blanks.known && (blanks.open > 0 || blanks.close > 0)) {
      expansion = "==" + std::string(static_cast<size_t>(blanks.open), ' ') + "$1" +
                  std::string(static_cast<size_t>(blanks.close), ' ') + "==";
      p = expansion.c_str();
    }
  }
  NoteDebuggingWords();
  if (!measure_ && psl_) {
    if (const VogToken* dot = StrayPeriod(n_)) {
      own_period_ = dot;
      outer_period_ = s_.stray_period;
      outer_printed_ = s_.stray_period_printed;
      s_.stray_period = dot;
      s_.stray_period_printed = false;
    }
    bool any = false;
    for (int i = 0; i < n_->ArgNo() && !any; ++i) {
      VogArgSlot* slot = n_->ArgSlots(i);
      any = slot != nullptr && (!slot->tokens.IsEmpty() || Present(slot->arg));
    }
    VogArgSlot* first = n_->ArgNo() > 0 ? n_->ArgSlots(0) : nullptr;
    words_after_ = any && first != nullptr ? &first->tokens : nullptr;
    tail_at_ = n_->tail.first;
    lead_unknown_ = true;
    for (const char* c = p; *c && !tail_command_; ++c) {
      if (*c == '\\' && c[1] != '\0') ++c;
      else tail_command_ = *c == '[';
    }
    // Without slots the tail holds all the node's words: the comments
    // before the first of them come first.
    unsigned char r = any ? (words_after_ != nullptr ? SrcPrintTextWords(words_after_, 0) : SlotText(0))
                          : TailUpTo(FirstTemplateWord(tail_at_));
    if (r != 0) return r;
  }
  while (*p) {
    unsigned char r = Char(p);
    if (r != 0) return r;
  }
  if (unsigned char r = WordsAfter()) return r;
  // What the template left of the tail (comments after its last word)
  // ends the node's text.
  if (unsigned char r = TailUpTo(nullptr)) return r;
  if (measure_) {
    if (!closed_) {
      CloseSubdivision();
      ++k_;
      width_ = s_.g_xpos - entry_x_;
    }
    int count = k_ < VOG_PRINT_MAX_SUBDIVS ? k_ : VOG_PRINT_MAX_SUBDIVS;
    const int* widths = WidthStack().data() + base_;
    delete[] n_->subdivs;
    n_->subdivs = count > 0 ? new int16_t[count] : nullptr;
    for (int i = 0; i < count; ++i) n_->subdivs[i] = static_cast<int16_t>(widths[i] > 32767 ? 32767 : widths[i]);
    n_->subdiv_no = static_cast<uint16_t>(count);
    n_->print_len = width_ > kMaxWidth ? kMaxWidth : width_;
  }
  Level(entry_lvl_, "==ExGen_Xstart: ");
  return 0;
}

unsigned char Interp::Arg(const char*& p, bool in_cond) {
  int ix = 0;
  if (unsigned char r = GetArgNo(&ix, &p, n_->ArgNo(), n_)) return r;
  ++p;
  SlotReached(ix);
  DebugFrom(ix);
  if (!measure_ && psl_ && !in_cond && ix >= 1) {
    VogAddPError(n_, MSG_ERR, VogPrintFmt("PrettyPrint: $%d: this arg must be enclosed in {...}", ix + 1));
    if (unsigned char r = SlotText(ix)) return r;
  }
  VogExpr* arg = n_->Args(ix);
  if (arg == nullptr) return 0;
  const bool marker = IsCopyMarker(arg->Oper());
  const bool fresh_line = !measure_ && marker && s_.out_count == line_out_ && s_.line_blank;
  const int level_before = level_before_line_;
  next_marker_ = false;
  const auto r = static_cast<unsigned char>(arg->PrettyPrintOper(measure_, ix == 0 && ask_blw_ ? 1 : 0));
  if (marker && !measure_) s_.pending &= static_cast<uint8_t>(~VogPrintState::kPendingBlank);  // the marker printed nothing
  if (r == 0 && fresh_line && s_.out_count != line_out_ && s_.line_blank && s_.g_xpos == s_.held_blanks) {
    VogDropHeldLine();
    Level(level_before, "==marker Gen_Xstart: ");
  }
  return r;
}

unsigned char Interp::PadTo(int col, const char* cmd) {
  if (col >= s_.right_margin) {
    VogAddPError(n_, MSG_ERR, VogPrintFmt("PrettyPrint: command %s: cannot position to column %d", cmd, col));
    return VOG_PRINT_NO_ENTRY;
  }
  while (s_.g_xpos < col) {
    int before = s_.g_xpos;
    Put(' ');
    if (s_.g_xpos <= before) break;  // a line break in between: the column is reached anew
  }
  return 0;
}

unsigned char Interp::Cond(const char*& p) {
  if (in_cond_) {
    VogAddPError(n_, MSG_ERR, VString("PrettyPrint: conditional expression max depth is 1"));
    return VOG_PRINT_BAD_COND;
  }
  ++p;
  if (*p != '$') {
    VogAddPError(n_, MSG_ERR, VString("PrettyPrint: '$' expected after '{'"));
    return VOG_PRINT_BAD_COMMAND;
  }
  int ix = 0;
  if (unsigned char r = GetArgNo(&ix, &p, n_->ArgNo(), n_)) return r;
  ++p;
  VogExpr* arg = n_->Args(ix);
  SlotReached(ix);
  DebugFrom(ix);
  // What the parser declared that the source never held prints nothing,
  // and neither does the text of the conditional around it; the slot's own
  // source text (comments) still comes.
  const bool unwritten = Present(arg) && VogNotInSource(arg);
  bool present = Present(arg) && !unwritten;
  if (arg != nullptr && !present && !measure_) {
    VogMarkGenBegin(arg);
    VogMarkGenEnd(arg);
  }
  if (*p != '?' && *p != '=') {
    VogAddPError(n_, MSG_ERR, VString("PrettyPrint: '?' expected after $arg"));
    return VOG_PRINT_BAD_COND;
  }
  char kind = *p++;
  in_cond_ = true;
  if (present) {
    next_marker_ = !measure_ && IsCopyMarker(arg->Oper());
    if (!measure_ && psl_ && ix >= 1) {
      int ended = 0;
      if (unsigned char r = SlotText(ix, &ended)) return r;
      if (ended && (*p == '\n' || *p == '|')) ++p;
    }
    return 0;
  }
  // A slot without a clause may hold comments all the same.
  if (!measure_ && psl_ && ix >= 1) {
    if (unsigned char r = SlotText(ix)) return r;
  }
  if (kind == '=' && !unwritten) VogAddPError(n_, MSG_WARN, VogPrintFmt("PrettyPrint: arg #%d must not be NULL", ix));
  while (*p && *p != ':' && *p != '}') ++p;
  if (*p == 0) {
    VogAddPError(n_, MSG_ERR, VString("PrettyPrint: conditional expression not closed with '}'"));
    return VOG_PRINT_BAD_COND;
  }
  if (*p++ == '}') in_cond_ = false;
  return 0;
}

unsigned char Interp::TailUpTo(VogTokenCell* stop) {
  if (measure_ || !psl_ || tail_at_ == nullptr) return 0;
  VogTokenCell* from = tail_at_;
  tail_at_ = stop;
  return from != stop ? SrcPrintCells(from, stop, 0) : 0;
}

namespace {

VogTokenCell* PeriodFrom(VogTokenCell* c) {
  while (c != nullptr && (c->token == nullptr || c->token->kind != SEP_DOT)) c = c->next;
  return c;
}

}  // namespace

unsigned char Interp::BeforePeriod() {
  if (measure_ || !psl_) return 0;
  // The period may stand first in the list of a slot printed later, after
  // comments only (the list of a section's paragraphs holds its header's
  // period). A list prints its elements after one another: its periods are
  // theirs.
  bool later = !VogOperIsList(n_->Oper());
  for (int ix = slot_seen_ > 1 ? slot_seen_ : 1; later && ix < n_->ArgNo(); ++ix) {
    VogArgSlot* slot = n_->ArgSlots(ix);
    if (slot == nullptr) continue;
    VogTokenCell* from = slot->tokens.first;
    for (const auto& [at, rest] : slot_rest_)
      if (at == ix) from = rest;
    VogTokenCell* dot = from;
    while (dot != nullptr && (dot->token == nullptr || dot->token->kind != SEP_DOT) && !TemplateWord(dot->token))
      dot = dot->next;
    if (dot == nullptr || dot->token->kind != SEP_DOT) {
      // A word of the slot's clause, or the clause itself, comes first.
      later = dot == nullptr && !Present(slot->arg);
      continue;
    }
    if (unsigned char r = SrcPrintCells(from, dot, 0)) return r;
    slot_rest_.emplace_back(ix, dot->next);
    return 0;
  }
  if (tail_command_ || tail_at_ == nullptr) return 0;
  VogTokenCell* dot = PeriodFrom(tail_at_);
  if (dot == nullptr) return 0;
  if (unsigned char r = TailUpTo(dot)) return r;
  tail_at_ = dot->next;
  return 0;
}

namespace {

// The first word of a list, a comment before it: the cell of the word.
VogTokenCell* WordAfterComments(VogTokenCell* from) {
  bool comment = false;
  for (VogTokenCell* c = from; c != nullptr; c = c->next) {
    if (c->token == nullptr) continue;
    if (c->token->kind == CM_COMMENT) comment = true;
    if (TemplateWord(c->token)) return comment ? c : nullptr;
  }
  return nullptr;
}

// PrettyPrint prints a comment from the cells [from, stop) before any word:
// of the other tokens there it prints the words of a syntax error alone
// (PrintCells), none where `words` is false.
bool CommentFirst(VogTokenCell* from, VogTokenCell* stop, bool words) {
  for (VogTokenCell* c = from; c != nullptr && c != stop; c = c->next) {
    if (c->token == nullptr) continue;
    const int k = c->token->kind;
    if (k == CM_COMMENT || k == CM_PERSISTENT) return true;
    if (k == PRESERVED_STRING && words) return false;
  }
  return false;
}

// The index of the next slot a template refers to from `p` on, or -1.
int NextSlot(const char* p) {
  for (; *p; ++p) {
    if (*p == '\\' && p[1] != '\0') {
      ++p;
    } else if (*p == '$' && std::isdigit(static_cast<unsigned char>(p[1]))) {
      int n = 0;
      for (++p; std::isdigit(static_cast<unsigned char>(*p)) && n < 100000; ++p) n = n * 10 + (*p - '0');
      return n - 1;
    }
  }
  return -1;
}

}  // namespace

void Interp::NoteLeadComments() {
  const int count = n_->ArgNo();
  bool any = WordAfterComments(tail_at_) != nullptr;
  for (int ix = 1; ix < count && !any; ++ix) {
    VogArgSlot* slot = n_->ArgSlots(ix);
    any = slot != nullptr && WordAfterComments(slot->tokens.first) != nullptr;
  }
  if (!any) return;
  lead_comments_.assign(static_cast<size_t>(count), true);
  // The first slot's comments (blank lines before a statement) are printed
  // before the template's first word (Run): printed again, they would grow
  // at each print of the print.
  if (count > 0) lead_comments_[0] = false;
  any_lead_comments_ = true;
}

unsigned char Interp::BeforeWord(const char* p) {
  const int ix = NextSlot(p);
  if (ix < 0) {
    // Past the last slot: the words the template writes are the tail's.
    if (tail_command_ || tail_at_ == nullptr) return 0;
    VogTokenCell* word = WordAfterComments(tail_at_);
    if (word == nullptr) return 0;
    return TailUpTo(word);
  }
  if (ix < slot_seen_ || ix >= n_->ArgNo() || !lead_comments_[static_cast<size_t>(ix)]) return 0;
  lead_comments_[static_cast<size_t>(ix)] = false;
  VogArgSlot* slot = n_->ArgSlots(ix);
  if (slot == nullptr) return 0;
  VogTokenCell* from = slot->tokens.first;
  for (const auto& [at, rest] : slot_rest_)
    if (at == ix) from = rest;
  VogTokenCell* word = WordAfterComments(from);
  if (word == nullptr) return 0;
  if (unsigned char r = SrcPrintCells(from, word, 0)) return r;
  slot_rest_.emplace_back(ix, word);
  return 0;
}

unsigned char Interp::WordsAfter() {
  VogTokenList* words = words_after_;
  words_after_ = nullptr;
  return words != nullptr ? SrcPrintTextWords(words, 1) : 0;
}

unsigned char Interp::Tail(const char*& p) {
  if (unsigned char r = WordsAfter()) return r;
  if (unsigned char r = TailUpTo(nullptr)) return r;
  DebugFrom(-1);
  ++p;
  // A period printed already where it stood, among the error's words.
  const bool period_printed = own_period_ != nullptr && s_.stray_period == own_period_ && s_.stray_period_printed;
  for (; *p && *p != ']'; ++p) {
    if (*p == '.' && period_printed) continue;
    if (*p == '.') {
      PutPeriod();
    } else {
      Put(static_cast<unsigned char>(*p));
    }
  }
  if (*p == 0) {
    VogAddPError(n_, MSG_ERR, VString("PrettyPrint: tail text not closed with ']'"));
    return VOG_PRINT_BAD_COND;
  }
  ++p;
  if (*p != 0) {
    VogAddPError(n_, MSG_ERR, VString("PrettyPrint: text follows after tail"));
    return VOG_PRINT_BAD_COND;
  }
  return 0;
}

namespace {

// How deep BeginsWithComment looks through first children.
constexpr int kCommentDepth = 8;

// The node's template prints its first slot's child before any word of its
// own (a list's first element, or "$1" first, as DX_USAGE's).
bool ChildFirst(VogExpr* node) {
  CGentry* e = nullptr;
  if (!VogHasGenEntry(node) || FindCGentry(&e, node, false) != 0 || e == nullptr || e->templ == nullptr) return false;
  const char* t = e->templ[0] == '\r' ? e->templ + 1 : e->templ;
  if (t[0] == '{' && t[1] == '$' && t[2] == '1' && (t[3] == '?' || t[3] == '=')) t += 4;
  return t[0] == '@' || (t[0] == '$' && t[1] == '1' && !std::isdigit(static_cast<unsigned char>(t[2])));
}

// What the node prints first is a comment line, told from the lists that
// hold comments in the order the node prints them, as the program and its
// print may hold one comment in different lists: a leaf's tail, whose
// comments come before its word; the first slot's list, whose comments come
// before the template's words (Run), then its child where the template
// prints that child first; a later slot's list, whose comments come before
// the word the template writes there (BeforeWord: PERFORM P1, a comment
// line, VARYING ...); the tail's comments before its first word where no
// slot holds anything (NO ADVANCING). The comments end the line.
bool BeginsWithComment(VogExpr* node, int depth) {
  if (!Present(node)) return false;
  if (node->HasImage()) return CommentFirst(node->tail.first, nullptr, true);
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogArgSlot* slot = node->ArgSlots(i);
    if (slot == nullptr || (slot->tokens.IsEmpty() && !Present(slot->arg))) continue;
    if (i == 0) {
      if (CommentFirst(slot->tokens.first, nullptr, false)) return true;
      // The child first: its first word is mostly no comment, and the
      // template need not be looked up then.
      return depth > 0 && Present(slot->arg) && BeginsWithComment(slot->arg, depth - 1) && ChildFirst(node);
    }
    VogTokenCell* word = WordAfterComments(slot->tokens.first);
    return word != nullptr && CommentFirst(slot->tokens.first, word, true);
  }
  return CommentFirst(node->tail.first, FirstTemplateWord(node->tail.first), true);
}

}  // namespace

bool Interp::CommentNext(const char* p) const {
  if (measure_ || !psl_ || !s_.printer->gen_print_comments) return false;
  while (*p == '|' || *p == '&' || *p == '%' || *p == '!') ++p;
  if (p[0] != '$' || !std::isdigit(static_cast<unsigned char>(p[1]))) return false;
  const int ix = NextSlot(p);
  return ix >= 0 && ix < n_->ArgNo() && BeginsWithComment(n_->Args(ix), kCommentDepth);
}

unsigned char Interp::BreakPoint(char c, const char* p) {
  if (skip_break_) {
    skip_break_ = false;
    return 0;
  }
  if (measure_) {
    if (closed_) VogAddPError(n_, MSG_ERR, VString("PrettyPrint: non-'\n' separators after '\n'"));
    if (k_ >= VOG_PRINT_MAX_SUBDIVS) {
      VogAddPError(n_, MSG_ERR, VString("VogExprOper::print: too many subdivisions"));
      return VOG_PRINT_SUBDIVS;
    }
    CloseSubdivision();
    if (c != '!') Put(' ');
    after_break_ = s_.g_xpos;
    ++k_;
    return 0;
  }
  int look = k_ + 1 < n_->subdiv_no && n_->subdivs != nullptr ? n_->subdivs[k_ + 1] : 0;
  if (c == '|' || c == '&') {
    if (s_.g_xpos == 0) {
      Put(' ');
    } else if (!brk_ && look + s_.g_xpos < s_.right_margin) {
      // Before a phrase whose comment lines come first the blank waits for
      // text on the line: the comments end it, and no blank is left there.
      if (next_marker_ || CommentNext(p)) {
        s_.pending |= VogPrintState::kPendingBlank;
      } else {
        Put(' ');
      }
    } else {
      const int before = s_.gen_xstart;
      PutcIndent('\n', n_->from_src, 0);
      Level(entry_lvl_ + (c == '|' ? 1 : 0), "==x=Gen_Xstart: ");
      LineBegun(before);
    }
  } else if (c == '%') {
    if (s_.g_xpos > 0 && look + s_.g_xpos >= s_.right_margin) {
      PutcIndent('\n', n_->from_src, 0);
    } else {
      Put(' ');
    }
  }
  ++k_;
  return 0;
}

unsigned char Interp::Char(const char*& p) {
  unsigned char c = static_cast<unsigned char>(*p);
  switch (c) {
    case '$': {
      unsigned char next = static_cast<unsigned char>(p[1]);
      if (std::isdigit(next)) return Arg(p, in_cond_);
      if (next == 'x') {
        p += 2;
        return measure_ ? 0 : PadTo(n_->saved_col, "$x");
      }
      if (next == 'p') {
        int d = std::isdigit(static_cast<unsigned char>(p[2])) ? p[2] - '0' : -1;
        const VogPrettyPrinter& pr = *s_.printer;
        if (d < 1 || d > pr.gen_tabs.count) {
          VogAddPError(n_, MSG_ERR, VogPrintFmt("PrettyPrint: command $pN: bad number: %s", p));
          return VOG_PRINT_BAD_ARG;
        }
        p += 3;
        // No column is padded to where a comment line comes first: the
        // comment ends the line.
        return measure_ || CommentNext(p) ? 0 : PadTo(pr.gen_tabs.items[d - 1] - 1, "$p");
      }
      VogAddPError(n_, MSG_ERR, VogPrintFmt("PrettyPrint: bad arg: $%c", next));
      return VOG_PRINT_NO_ENTRY;
    }
    case '^': {
      char reg = p[1];
      p += reg != 0 ? 2 : 1;
      if (measure_) return 0;
      if (reg != 'x') {
        VogAddPError(n_, MSG_ERR, VogPrintFmt("PrettyPrint: command ^: unknown register '%c'", reg));
        return VOG_PRINT_BAD_COMMAND;
      }
      n_->saved_col = static_cast<uint8_t>(s_.g_xpos & 0xFF);
      return 0;
    }
    case '{':
      return Cond(p);
    case ':':
      if (!in_cond_) {
        VogAddPError(n_, MSG_ERR, VString("PrettyPrint: ':' not in conditional expression"));
        return VOG_PRINT_BAD_COND;
      }
      while (*p && *p != '}') ++p;
      if (*p == 0) {
        VogAddPError(n_, MSG_ERR, VString("PrettyPrint: conditional expression not closed with '}'"));
        return VOG_PRINT_BAD_COND;
      }
      ++p;
      in_cond_ = false;
      return 0;
    case '}':
      if (!in_cond_) {
        VogAddPError(n_, MSG_ERR, VString("PrettyPrint: '}' have no conditional expression to close"));
        return VOG_PRINT_BAD_COND;
      }
      ++p;
      in_cond_ = false;
      return 0;
    case '[':
      return Tail(p);
    case '\\': {
      ++p;
      if (*p == 0) return 0;  // a lone backslash at the end escapes nothing
      unsigned char e = static_cast<unsigned char>(*p++);
      if (!Printable(e)) VogAddPError(n_, MSG_WARN, VogPrintFmt("VogPrettyPrintOper: non-printable character %d", e));
      Put(e);
      return 0;
    }
    case '\n':
    case '\r':
      ++p;
      if (measure_) {
        if (!closed_) {
          CloseSubdivision();
          ++k_;
          width_ = s_.g_xpos - entry_x_;
        }
        closed_ = true;
      } else {
        const int before = s_.gen_xstart;
        if (c == '\n') PutcIndent('\n', n_->from_src, 0);
        Level(entry_lvl_, "==\rGen_Xstart: ");
        if (c == '\n') LineBegun(before);
      }
      ask_blw_ = false;
      return 0;
    case '\t':
      ++p;
      if (!measure_) Level(s_.gen_xstart + 1, "==++Gen_Xstart: ");
      return 0;
    case '\b':
      ++p;
      if (!measure_) Level(s_.gen_xstart - 1, "==--Gen_Xstart: ");
      return 0;
    case 0xFF:
      ++p;
      if (!measure_) s_.drop_next_newline = 1;
      return 0;
    case '~':
      ++p;
      skip_break_ = true;
      return 0;
    case '|':
    case '&':
    case '%':
    case '!':
      ++p;
      return BreakPoint(static_cast<char>(c), p);
    default:
      ++p;
      if (!Printable(c)) VogAddPError(n_, MSG_WARN, VogPrintFmt("VogExprOper::print: non-printable character %d", c));
      if (c == '.' && !measure_) {
        if (unsigned char r = BeforePeriod()) return r;
        // Printed already where it stood, among the error's words.
        if (own_period_ != nullptr && s_.stray_period == own_period_ && s_.stray_period_printed) return 0;
        PutPeriod();
        return 0;
      }
      if (lead_unknown_) {
        lead_unknown_ = false;
        NoteLeadComments();
      }
      if (any_lead_comments_) {
        // The blanks before a word go after the comments printed before it,
        // where a line begins: none is left at the end of the line before.
        const char* word = p - 1;
        while (*word == ' ') ++word;
        if (c != ' ' || LiteralChar(*word)) {
          const uint32_t before = s_.out_count;
          if (unsigned char r = BeforeWord(word + 1)) return r;
          if (s_.out_count != before && s_.g_xpos == 0) blanks_after_comment_ = true;
        }
        if (c == ' ' && blanks_after_comment_) return 0;
        blanks_after_comment_ = false;
      }
      // The blanks before a child whose comment lines come first (END
      // PROGRAM, a comment line, the name) wait for text on the line: the
      // comments end it, and no blank is left there.
      if (c == ' ' && !measure_ && !s_.no_comments) {
        const char* slot = p;
        while (*slot == ' ') ++slot;
        if (slot[0] == '$' && std::isdigit(static_cast<unsigned char>(slot[1])) && CommentNext(slot)) {
          s_.pending |= VogPrintState::kPendingBlank;
          p = slot;
          return 0;
        }
      }
      Put(c);
      return 0;
  }
}

}  // namespace

unsigned char PrettyPrint(VogExpr* node, const char* templ, int measure, int break_request, int print_slot_text) {
  VogExprOper* op = dynamic_cast<VogExprOper*>(node);
  if (op == nullptr) {
    VogAddPError(node, MSG_ERR, VString("PrettyPrint: a template is printed only for an operation node"));
    return VOG_PRINT_NO_ENTRY;
  }
  Interp it(op, measure, break_request, print_slot_text);
  return it.Run(templ);
}
