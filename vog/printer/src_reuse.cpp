#include "vog/printer/src_reuse.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "vog/ops/oper.h"
#include "vog/parser/slot_posn.h"
#include "vog/printer/gen_table.h"
#include "vog/printer/interp.h"
#include "vog/printer/node_print.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/printer/replaced_text.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

unsigned char PrintCells(VogTokenCell* from, VogTokenCell* stop, int copy, int* ended_line);

namespace {

VogPrintState& S() { return VogPState; }

uint32_t Trace() { return S().printer != nullptr ? S().printer->trace_flags : 0; }

bool IsSpaceKind(int kind) { return kind == SEP_SPACE || kind == PRESERVED_SPACE; }

bool Present(VogExpr* n) { return n != nullptr && n->Oper() != NULL_NODE; }

// Position keys of the copied-text ranges: a position as one number.
uint32_t Key(const VogTxtPosn& p) { return static_cast<uint32_t>(p.line) << 8 | p.col; }

bool SameFile(const VogTxtPosn& a, const VogTxtPosn& b) { return a.file_ix == b.file_ix; }

// 1 when some of the text [beg, end) of a file was copied in this pass.
bool Overlaps(const VogTxtPosn& beg, const VogTxtPosn& end) {
  uint32_t b = Key(beg), e = Key(end);
  const std::vector<std::map<uint32_t, uint32_t>>& all = S().copied;
  if (e <= b || all.size() <= beg.file_ix) return false;
  const std::map<uint32_t, uint32_t>& ranges = all[beg.file_ix];
  if (ranges.empty()) return false;
  auto last = std::prev(ranges.end());
  if (last->first <= b) return last->second > b;  // copying at or after the last range
  auto next = ranges.upper_bound(b);
  if (next != ranges.end() && next->first < e) return true;
  return next != ranges.begin() && std::prev(next)->second > b;
}

// Notes that the text [beg, end) of a file is being copied; false (with a
// message) when some of it was copied before in this pass: a tree whose
// tokens do not stand in source order (as after syntax errors) would print
// that text twice.
bool NoteCopied(const VogTxtPosn& beg, const VogTxtPosn& end) {
  uint32_t b = Key(beg), e = Key(end);
  if (e <= b) return true;
  if (Overlaps(beg, end)) {
    VogAddError(MSG_SEVERE, VogPrintFmt("SourcePrint: the text at %s would be printed a second time: the tree does not "
                                        "hold the program's text in source order",
                                        VogTxtPosnStr(beg).CStr()));
    return false;
  }
  std::vector<std::map<uint32_t, uint32_t>>& all = S().copied;
  if (all.size() <= beg.file_ix) all.resize(static_cast<size_t>(beg.file_ix) + 1);
  std::map<uint32_t, uint32_t>& ranges = all[beg.file_ix];
  // Adjacent ranges are joined: copying mostly goes on where it stopped.
  if (!ranges.empty() && std::prev(ranges.end())->second == b) {
    std::prev(ranges.end())->second = e;
    return true;
  }
  auto next = ranges.lower_bound(b);
  if (next != ranges.end() && next->first == e) {
    e = next->second;
    next = ranges.erase(next);
  }
  if (next != ranges.begin() && std::prev(next)->second == b) {
    std::prev(next)->second = e;
  } else {
    ranges.emplace_hint(next, b, e);
  }
  return true;
}

bool NothingCopiedFrom(int file_ix) {
  const std::vector<std::map<uint32_t, uint32_t>>& all = S().copied;
  return static_cast<size_t>(file_ix) >= all.size() || all[static_cast<size_t>(file_ix)].empty();
}

// Where the text copied last from a file ends.
void NoteCopyEnd(const VogTxtPosn& end) {
  VogPrintState& s = S();
  if (end.IsNull()) return;
  if (s.copy_marks.size() <= end.file_ix) s.copy_marks.resize(static_cast<size_t>(end.file_ix) + 1);
  VogPrintState::CopyMark& m = s.copy_marks[end.file_ix];
  if (!m.any || m.end.Compare(end) < 0) m.end = end;
  m.any = true;
  m.generated = s.generated_count;
}

// Copies the source text [from, to) of the reader's file; 0, or a failure
// code with a message. `nl` tells whether the last character was a line end.
unsigned char CopySource(VogSrcFile& f, const VogTxtPosn& from, const VogTxtPosn& to, int& nl) {
  if (!NoteCopied(from, to)) return VOG_PRINT_TEXT_TWICE;
  VString err;
  if (unsigned char r = f.SetPosn(from, err)) {
    VogAddError(MSG_SEVERE, err);
    return r;
  }
  // Both positions are in the reader's file: they compare by their keys.
  const uint32_t until = Key(to);
  while (Key(f.Posn()) < until) {
    const VogTxtPosn at = f.Posn();
    int c = f.Getc();
    if (c == -1) {
      VogAddError(MSG_SEVERE, VString("SrcPrintText: EOF where text is expected"));
      return VOG_PRINT_SRC_TEXT;
    }
    nl = c == '\n' ? 1 : 0;
    VogNoteLineSource(at);
    PutcEol(c);
  }
  NoteCopyEnd(to);
  return 0;
}

// The reader of a file index; null (with a message) beyond the readers.
VogSrcFile* Reader(int file_ix) {
  VogPrintState& s = S();
  if (file_ix >= s.src_file_count) {
    VogAddError(MSG_SEVERE, VogPrintFmt("SrcPrintText: bad file_ix %d", file_ix));
    return nullptr;
  }
  return &s.src_files[file_ix];
}

// The first column of program text on a source line: the indicator column
// of the fixed formats (a comment line's '*' or '/' is text), else the
// line's first.
int TextColumn() { return S().area_a_col >= 7 ? 6 : 0; }

// Blanks and separators: what may stand between two tokens on a line. In
// the indicator column a debugging line keeps its D, and a line of the
// fixed formats whatever else stands there (a continuation line's hyphen
// before a literal that begins the line, a character the reader ignored).
bool SeparatorText(int c, int column) {
  if (c == ' ' || c == '\t' || c == ',' || c == ';') return true;
  if (column != 6) return false;
  return c == 'D' || c == 'd' || (TextColumn() == 6 && c != '*' && c != '/');
}

// Program text at `at` that the tree does not hold: printing on would
// leave it out, so the print fails.
unsigned char TextLost(const VogTxtPosn& at) {
  VogAddError(MSG_SEVERE, VogPrintFmt("SourcePrint: the text at %s is not in the tree (a syntax error may have dropped "
                                      "it): the program cannot be printed back as it was read",
                                      VogTxtPosnStr(at).CStr()));
  return VOG_PRINT_TEXT_LOST;
}

// 1 when the character c at `at` is program text that was not copied: in
// the text area, neither a blank nor a separator the tree does not keep (an
// indicator other than a comment line's is copied with its line).
bool UncopiedText(int c, const VogTxtPosn& at) {
  if (at.col < TextColumn() || at.col >= S().right_margin) return false;
  if (c == ' ' || c == '\t' || c == '\r' || c == ',' || c == ';') return false;
  if (at.col == 6 && SeparatorText(c, 6)) return false;
  VogTxtPosn next = at;
  next.col = static_cast<uint8_t>(at.col + 1);
  return !Overlaps(at, next);
}

// The source text [from, to) of the reader's file (to null: up to its end):
// 0, or VOG_PRINT_TEXT_LOST when it holds program text that was not copied.
unsigned char CheckTextLost(VogSrcFile& f, const VogTxtPosn& from, const VogTxtPosn& to) {
  if (!to.IsNull() && to.Compare(from) <= 0) return 0;
  VString err;
  if (unsigned char r = f.SetPosn(from, err)) {
    VogAddError(MSG_SEVERE, err);
    return r;
  }
  while (to.IsNull() || f.Posn().Compare(to) < 0) {
    const VogTxtPosn at = f.Posn();
    int c = f.Getc();
    if (c == -1) break;
    if (c != '\n' && UncopiedText(c, at)) return TextLost(at);
  }
  return 0;
}

// The reader the checks read a file with: one of their own, which only
// moves on as the copies do, so that the copying readers never go back.
VogSrcFile& CheckReader(int file_ix) {
  std::vector<VogSrcFile*>& all = S().check_files;
  if (all.size() <= static_cast<size_t>(file_ix)) all.resize(static_cast<size_t>(file_ix) + 1, nullptr);
  if (all[static_cast<size_t>(file_ix)] == nullptr) all[static_cast<size_t>(file_ix)] = new VogSrcFile;
  return *all[static_cast<size_t>(file_ix)];
}

// Before text of a file is copied from `at`: the tree is as its parse left
// it and no node printed from its template may own the text since the
// file's last copy (or its start), so that text holds no program text, or
// the parse lost it (as a syntax error can). A transformation may take text
// away: a changed tree is not looked at so.
unsigned char CheckCopiedUpTo(const VogTxtPosn& at) {
  VogPrintState& s = S();
  if (!s.tree_as_parsed || s.generated_open > 0 || at.IsNull()) return 0;
  VogTxtPosn from(1, at.file_ix, 0);
  if (at.file_ix < s.copy_marks.size() && s.copy_marks[at.file_ix].any) {
    const VogPrintState::CopyMark& m = s.copy_marks[at.file_ix];
    if (m.generated != s.generated_count) return 0;
    from = m.end;
  }
  if (from.Compare(at) >= 0) return 0;
  return CheckTextLost(CheckReader(at.file_ix), from, at);
}

// Text of one source line between `from` and `to` (or the line's end) that
// holds only blanks and separators: the commas and semicolons the tree does
// not keep. It is written as it stands, the blanks that end the line too;
// only where the line goes on past `to` (an identification area beyond the
// right margin) does it end with its last separator, as the line end writes
// the blanks up to that area with the area, or drops both. Other text there
// is left to blanks, and so is text that was copied before.
unsigned char CopySeparators(VogSrcFile& f, const VogTxtPosn& from, const VogTxtPosn& to, bool line_end) {
  VString err;
  if (unsigned char r = f.SetPosn(from, err)) {
    VogAddError(MSG_SEVERE, err);
    return r;
  }
  std::string text;
  bool line_ended = false;
  while (f.line == from.line && f.Posn().Compare(to) < 0) {
    int column = f.column;
    int c = f.Getc();
    if (c == -1 || c == '\n') {
      line_ended = true;
      break;
    }
    if (!SeparatorText(c, column)) return 0;
    text += static_cast<char>(c);
  }
  if (line_end) {
    if (!line_ended) {
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    }
    if (text.empty()) return 0;
  }
  VogTxtPosn end = from;
  for (char c : text) end.col = static_cast<uint8_t>(c == '\t' ? (end.col / 8 + 1) * 8 : end.col + 1);
  if (Overlaps(from, end)) return 0;
  NoteCopied(from, end);
  VogNoteLineSource(from);
  for (char c : text) PutcEol(static_cast<unsigned char>(c));
  NoteCopyEnd(end);
  S().last_line_src_posn = end;  // the line's end copies its identification area from here
  return 0;
}

// A token without a position that is no comment: text that cannot be
// copied, unless it stands in replaced text, which is copied whole.
bool HasUnplacedToken(const VogTokenList& tokens) {
  const std::unordered_set<const VogToken*>& replaced = S().replaced;
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr || t->kind == CM_COMMENT) continue;
    if ((t->range.beg.IsNull() || t->range.end.IsNull()) && replaced.count(t) == 0) return true;
  }
  return false;
}

// A slot's text can be copied when its child can, or when it holds tokens
// that all have positions.
bool SlotCopyable(VogArgSlot* slot) {
  if (slot->state == 0) return false;
  if (Present(slot->arg) && VogSrcPrintable(slot->arg)) return true;
  return !slot->tokens.IsEmpty() && !HasUnplacedToken(slot->tokens);
}

std::string RangeText(const VogTxtPosnRange& r) {
  std::ostringstream os;
  r.Print(os);
  return os.str();
}

// Copies the excerpt's layout commands for a slot copied from the source:
// tabs and backspaces move the indentation as the template would, and the
// reference to the slot prints the child. Any other text of the excerpt
// stands for what the copied tokens already hold. `printed` tells whether
// the child was reached.
unsigned char WalkCopiedExcerpt(const VString& excerpt, const VogSlotItem& item, bool& printed) {
  VogPrintState& s = S();
  // A failure below is reported as itself, not as a level left raised.
  const int entry_level = s.gen_xstart;
  auto fail = [&](unsigned char r) {
    s.gen_xstart = entry_level;
    return r;
  };
  const char* c = excerpt.CStr();
  for (; *c; ++c) {
    if (*c == '\t') {
      ++s.gen_xstart;
      if (Trace() & VOG_PTRACE_PASS) std::cout << "[]g_xs: ++ to " << s.gen_xstart << "\n";
    } else if (*c == '\b') {
      --s.gen_xstart;
      if (Trace() & VOG_PTRACE_PASS) std::cout << "[]g_xs: -- to " << s.gen_xstart << "\n";
    } else if (*c == '$') {
      if (c[1] == 'x') {
        ++c;
      } else if (c[1] == 'p') {
        ++c;
        if (c[1] != '\0') ++c;
      } else if (c[1] != '\0') {
        int ix = -1;
        if (unsigned char r = GetArgNo(&ix, &c, item.root->ArgNo(), item.root)) return fail(r);
        if (ix != item.index) {
          VogAddPError(item.slot->arg, MSG_SEVERE, VString("SourcePrint: Wrong arg_no when accounting for tab and backtab"));
          return fail(VOG_PRINT_BAD_ARG);
        }
        if (int r = item.slot->arg->PrettyPrintOper(0, 0)) return fail(static_cast<unsigned char>(r));
        printed = true;
      }
    }
  }
  return 0;
}

// Where the text of a slot item begins: its first token of program text,
// or its child's; null when unknown.
VogTxtPosn ItemBegin(const VogSlotItem& it) {
  for (VogTokenCell* c = it.slot->tokens.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr || IsSpaceKind(t->kind) || t->kind == CM_COMMENT || t->kind == CM_PERSISTENT) continue;
    return t->range.beg;
  }
  return Present(it.slot->arg) ? VogSrcPosnBegWalker(it.slot->arg) : VogNullPosn;
}

// The first of the tail cells that does not stand before `begin` in the
// same file.
VogTokenCell* TailBefore(VogTokenCell* tail, const VogTxtPosn& begin) {
  if (begin.IsNull()) return tail;
  VogTokenCell* c = tail;
  while (c != nullptr && c->token != nullptr && !c->token->range.beg.IsNull() &&
         SameFile(c->token->range.beg, begin) && c->token->range.beg.Compare(begin) < 0)
    c = c->next;
  return c;
}

void TraceOrder(const std::vector<VogSlotItem>& items) {
  for (size_t k = 0; k < items.size(); ++k) {
    const VogSlotItem& it = items[k];
    std::cout << "**SlotPrint: #" << k << " " << (Present(it.slot->arg) ? VogOperName(it.slot->arg->Oper()) : "-NULL-")
              << " from_src=" << it.slot->state << " arg_ix=" << it.index << " root=" << VogOperName(it.root->Oper())
              << "\n";
  }
  std::cout << "**\n";
}

}  // namespace

int VogHasGenEntry(VogExpr* node) {
  const VogPrettyPrinterImpl* p = S().printer;
  int code = node->Oper();
  return p != nullptr && p->gen_table != nullptr && code >= 1 && code <= 1400 && p->gen_table[code].code != 0;
}

int VogSrcPrintable(VogExpr* node) {
  const VogPrettyPrinterImpl* p = S().printer;
  if (node == nullptr || p == nullptr || !p->gen_src || node->from_src == 0) return 0;
  if (HasUnplacedToken(node->tail)) return 0;
  for (int k = 0; k < node->ArgNo(); ++k) {
    VogArgSlot* slot = node->ArgSlots(k);
    if (slot != nullptr && HasUnplacedToken(slot->tokens)) return 0;
  }
  return 1;
}

unsigned char SlotPrint(VogExpr* node) {
  std::vector<VogSlotItem> items;
  VString err;
  if (node->SourceOrder(items, err) != 0) VogAddPError(node, MSG_WARN, err);
  if (Trace() & VOG_PTRACE_PASS) TraceOrder(items);
  VogTokenCell* tail = node->tail.first;  // the tail tokens not printed yet
  for (size_t k = 0; k < items.size(); ++k) {
    const VogSlotItem& it = items[k];
    VogArgSlot* slot = it.slot;
    // A tail token read before this clause (the parser keeps some words of
    // a clause in the node's tail) is printed where it stood.
    if (tail != nullptr) {
      VogTokenCell* stop = TailBefore(tail, ItemBegin(it));
      if (stop != tail) {
        if (unsigned char r = PrintCells(tail, stop, 1, nullptr)) return r;
        tail = stop;
      }
    }
    int copy = SlotCopyable(slot) ? 1 : 0;
    if (Trace() & VOG_PTRACE_PASS) {
      std::cout << "==SlotPrint: #" << k << " slot_src_p=" << copy << " precs=";
      slot->tokens.Dump(std::cout);
      std::cout << "\n";
    }
    if (unsigned char r = SrcPrintText(&slot->tokens, copy)) return r;
    if (!Present(slot->arg)) continue;
    if (copy) {
      // The template only tells how the indentation moves around the child;
      // a code without a template, or a template that does not name the
      // slot, still prints the child, which must never be lost.
      bool printed = false;
      if (VogHasGenEntry(it.root)) {
        VString excerpt;
        if (unsigned char r = ComputeCGexcerpt(excerpt, it)) return r;
        if (unsigned char r = WalkCopiedExcerpt(excerpt, it, printed)) return r;
      }
      if (!printed) {
        if (int r = slot->arg->PrettyPrintOper(0, 0)) return static_cast<unsigned char>(r);
      }
    } else {
      VString excerpt;
      if (unsigned char r = ComputeCGexcerpt(excerpt, it)) return r;
      // A slot changed since the parse is printed through its template: the
      // source text around it may be what it held before.
      VogPrintState& s = S();
      ++s.generated_open;
      unsigned char r = PrettyPrint(it.root, excerpt.CStr(), 0, 0, 0);
      --s.generated_open;
      ++s.generated_count;
      if (r != 0) return r;
    }
  }
  if (Trace() & VOG_PTRACE_PASS) std::cout << "==SlotPrint: TAIL\n";
  return PrintCells(tail, nullptr, 1, nullptr);
}

unsigned char ComputeCGexcerpt(VString& excerpt, const VogSlotItem& item) {
  excerpt = VString();
  CGentry* e = nullptr;
  if (unsigned char r = FindCGentry(&e, item.root)) return r;
  const char* t = e->templ != nullptr ? e->templ : "";
  VogExpr* root = item.root;
  std::string out;
  bool found = false;
  if (VogOperIsList(root->Oper())) {
    if (item.index != 0) {
      for (const char* c = t; *c; ++c)
        if (*c != '@') out += *c;
    }
    out += "$" + std::to_string(item.index + 1);
    found = true;
  } else {
    for (const char* c = t; *c; ++c) {
      if (c[0] != '$' || !std::isdigit(static_cast<unsigned char>(c[1]))) continue;
      const char* start = c;
      bool in_brace = start > t && start[-1] == '{';
      int ix = -1;
      if (unsigned char r = GetArgNo(&ix, &c, root->ArgNo(), root)) return r;
      if (ix == item.index) {
        found = true;
        if (in_brace && (c[1] == '?' || c[1] == '=')) {
          for (const char* d = c + 2; *d && *d != ':' && *d != '}'; ++d) out += *d;
        } else {
          out = "$" + std::to_string(ix + 1);
        }
        break;
      }
      if (in_brace) {
        // Another slot's conditional: its text cannot hold this slot.
        int depth = 1;
        while (c[1] != '\0' && depth > 0) {
          ++c;
          if (*c == '{') ++depth;
          if (*c == '}') --depth;
        }
      }
      if (*c == '\0') break;
    }
  }
  if (!found) {
    VogExpr* child = item.slot->arg;
    if (child != nullptr && child->Oper() != SYMBOL_TABLE_ELT_LIST && root->Oper() != DECL_DD_HIDDEN) {
      VogAddPError(child, MSG_WARN,
                   VogPrintFmt("ComputeCGexcerpt: oper %s: printing arg #%d that is not in the table",
                               VogOperName(root->Oper()), item.index + 1));
    }
  }
  excerpt = VString(out.c_str());
  if (Trace() & VOG_PTRACE_TEMPLATES) std::cout << "CGexcerpt: '" << excerpt << "'\n";
  return 0;
}

unsigned char SrcPrintText(VogTokenList* tokens, int copy, int* ended_line) {
  return PrintCells(tokens->first, nullptr, copy, ended_line);
}

unsigned char SrcPrintCells(VogTokenCell* from, VogTokenCell* stop, int copy, int* ended_line) {
  return PrintCells(from, stop, copy, ended_line);
}

namespace {
bool leaf_tail = false;  // the list printed is a leaf's tail
int words_part = -1;     // SrcPrintTextWords: 0 all but set-aside words, 1 only them; -1 everything
}  // namespace

unsigned char SrcPrintLeafText(VogTokenList* tokens, int copy) {
  const bool was = leaf_tail;
  leaf_tail = true;
  const unsigned char r = PrintCells(tokens->first, nullptr, copy, nullptr);
  leaf_tail = was;
  return r;
}

unsigned char SrcPrintTextWords(VogTokenList* tokens, int words) {
  const int was = words_part;
  words_part = words;
  const unsigned char r = PrintCells(tokens->first, nullptr, 0, nullptr);
  words_part = was;
  return r;
}

namespace {

// A character that a word can end or begin with: two such characters side
// by side read as one word.
bool WordChar(char c) {
  return c != 0 && c != ' ' && std::strchr(".,;:()=+*/<>&|", c) == nullptr;
}

// A word error recovery set aside, printed from its token at `at`, the
// output past whatever went before it: a word from a later source line than
// the set-aside word before it begins a line of its own, and a word never
// touches one it did not touch in the source (the column its token gives
// may be where the output already stands). A line whose first such word
// stands before area A (a free-format line printed in fixed format) is moved
// right as a whole, its first word to area B: no word goes into the
// sequence or indicator area, and the words keep their places on the line.
void PlaceSetAsideWord(const VogToken& t, const VogTxtPosn& at);

// The stray period of the node being printed, when it stands before `at`
// (a word of the error or a comment line after it) and is not printed yet:
// it is printed where it stood, so that it stays before them.
void PlaceStrayPeriodBefore(const VogToken& t, const VogTxtPosn& at) {
  VogPrintState& s = S();
  const VogToken* dot = s.stray_period;
  if (dot == nullptr || s.stray_period_printed || &t == dot || !SameFile(dot->range.beg, at) ||
      dot->range.beg.Compare(at) >= 0)
    return;
  s.stray_period_printed = true;
  PlaceSetAsideWord(*dot, dot->range.beg);
  PutsIndent(".", 1, 0);
}

void PlaceSetAsideWord(const VogToken& t, const VogTxtPosn& at) {
  VogPrintState& s = S();
  PlaceStrayPeriodBefore(t, at);
  // After a word that ends with a period or comma ("3," of DECIMAL-POINT
  // IS COMMA), which the word touched where it stood, the blanks a template
  // put after it are not the word's place.
  VogTakeBackPointBlanks();
  const VogTxtPosn prev = s.set_aside_end;
  const bool same_file = !prev.IsNull() && SameFile(prev, at);
  if (!same_file || prev.line != at.line)
    s.set_aside_shift = TextColumn() > 0 && at.col < s.area_a_col ? s.area_b_col - at.col : 0;
  int col = at.col + s.set_aside_shift;
  // A word that would reach the right margin at its column (a long line of
  // free format printed in fixed format) begins a line in area B, and the
  // words after it on its line keep their places after it: cut by the
  // margin, it would read back on a continuation line and print otherwise,
  // and a period after it would begin one.
  const int len = t.text.Len();
  if (col + len >= s.right_margin && s.area_b_col + len < s.right_margin) {
    s.set_aside_shift += s.area_b_col - col;
    col = s.area_b_col;
  }
  // A line that holds nothing but its indentation yet (a template began it)
  // takes the word at its own column: breaking it once more would add an
  // empty line, and one more at each print of the print.
  if (s.line_blank && s.g_xpos > col) VogDropHeldLine();
  // The word before it is the last thing printed (the output stands where
  // that word's text ended): a word from a later line than that word
  // begins a line, and one that touched it touches it. After a template's
  // words (WRITE before a CICS option refused) the word only keeps its
  // column: the template's words stood on lines the output does not follow,
  // and a print of the print, whose words all stand in one file, would
  // otherwise break the line where the first print did not.
  const bool after_prev = same_file && s.line_no == s.set_aside_line && s.g_xpos == s.set_aside_xpos;
  if ((after_prev && prev.line < at.line && !s.line_blank) || s.g_xpos > col ||
      (!s.last_line_src_posn.IsNull() && s.last_line_src_posn.line != at.line))
    PutcEol('\n');
  while (s.g_xpos < col) PutcEol(' ');
  const bool touched = after_prev && prev == at;
  if (!touched && !s.line_blank && WordChar(s.last_char) && t.text.Len() > 0 && WordChar(t.text.CStr()[0]))
    PutcEol(' ');
  s.set_aside_end = t.range.end;
  s.set_aside_line = s.line_no;
  s.set_aside_xpos = s.g_xpos + len;
}

// The copy of one token (steps 3 to 7 of the source-text copy): its range,
// the line break before it and its text.
unsigned char CopyToken(const VogToken* t, const VogTxtPosnRange& range, bool copy_this, int& nl, bool& end_list) {
  VogPrintState& s = S();
  const VogPrettyPrinter& p = *s.printer;
  const int kind = t->kind;
  const VogTxtPosn b = range.beg, e = range.end;
  const bool trace = (Trace() & VOG_PTRACE_SRC_TEXT) != 0;

  if (s.run_open) {
    // Blanks inside replaced text come with it; a word would be lost.
    if (IsSpaceKind(kind)) return 0;
    VogAddError(MSG_SEVERE, VogPrintFmt("SourcePrint: the replaced text that begins at %s has no end in the tree",
                                        VogTxtPosnStr(s.run_from).CStr()));
    return VOG_PRINT_SRC_TEXT;
  }

  // Leaves read without a token stand for the text up to this one.
  if (!s.pending_leaves.empty() && !b.IsNull()) {
    const VogTxtPosn from = s.last_line_src_posn;
    if (!from.IsNull() && SameFile(from, b) && from.Compare(b) <= 0) {
      s.pending_leaves.clear();
      VogSrcFile* f = Reader(b.file_ix);
      if (f == nullptr) return VOG_PRINT_SRC_FILE;
      s.cur_src = f;
      if (unsigned char r = CopySource(*f, from, b, nl)) return r;
      s.last_line_src_posn = b;
    } else if (!from.IsNull() && SameFile(from, b)) {
      s.pending_leaves.clear();  // their text came with blank text copied before
    }
  }
  const VogTxtPosn last = s.last_line_src_posn;  // end of the text copied just before
  const int start_xpos = s.g_xpos;
  // The end of a copybook whose last line has no line end stands at that
  // line's start, before text copied already: the blanks after its last
  // word come with the copybook's end, and so does the line's end.
  if (kind == SEP_COPY_EOF && !last.IsNull() && SameFile(last, b) && b.Compare(last) < 0) return 0;

  VogTxtPosnRange sr{b, e};
  if (b.file_ix == e.file_ix) {
    // A blank that ends before it begins (between tokens the parser placed
    // out of their order) stands for no text.
    if (IsSpaceKind(kind) && e.Compare(b) < 0) return 0;
    if (IsSpaceKind(kind) && !last.IsNull() && SameFile(last, e) && last.Compare(b) > 0) {
      // Blank text that the output holds already, whole or in part (copied
      // with the text of leaves read without tokens).
      if (e.Compare(last) <= 0) return 0;
      sr.beg = last;
    } else if (IsSpaceKind(kind) && s.g_xpos > b.col && b.line == e.line && e.Compare(b) > 0) {
      // The output is already past the blank's start: one blank will do,
      // none after a blank.
      sr.beg = e;
      if (s.last_char != ' ') sr.beg.col = static_cast<uint8_t>(e.col - 1);
    } else if (IsSpaceKind(kind) && s.g_xpos > sr.beg.col && sr.beg.line != e.line && e.Compare(sr.beg) > 0) {
      PutcEol('\n');
      sr.beg = VogTxtPosn(sr.beg.line + 1, sr.beg.file_ix, 0);
    }
  } else if (!IsSpaceKind(kind)) {
    VogAddError(MSG_WARN, VogPrintFmt("SrcPrintText: at %s switch files: %s", VogTxtPosnStr(b).CStr(),
                                      RangeText(range).c_str()));
    PutcIndent(' ', 1, 0);
    end_list = true;  // the rest of the list is not printed; the print goes on
    return 0;
  } else {
    if (!s.last_line_src_posn.IsNull() && s.last_line_src_posn.file_ix == e.file_ix) {
      sr.beg = s.last_line_src_posn;
    } else if (NothingCopiedFrom(e.file_ix)) {
      // Into a copybook: its text from its first line, also what went
      // before its first token (lines a syntax error took in).
      sr.beg = VogTxtPosn(1, e.file_ix, 0);
    } else {
      sr.beg = VogTxtPosn(e.line, e.file_ix, 0);
    }
    if (sr.beg == e) return 0;
  }
  if (trace && !(sr == range)) std::cout << "#+++SrcPrintText: RECOMPUTE sr=" << RangeText(sr) << "\n";
  if (kind == PRESERVED_SPACE) return 0;

  if (copy_this) {
    if (unsigned char r = CheckCopiedUpTo(sr.beg)) return r;
  } else if (kind == PRESERVED_STRING) {
    PlaceSetAsideWord(*t, sr.beg);
    return 0;
  }
  if (s.g_xpos > sr.beg.col || (!s.last_line_src_posn.IsNull() && s.last_line_src_posn.line != sr.beg.line)) {
    if (copy_this && !last.IsNull() && SameFile(last, sr.beg) && last.line != sr.beg.line && start_xpos == last.col) {
      // The line of the text copied last ends here: its separators first.
      VogSrcFile* f = Reader(last.file_ix);
      if (f == nullptr) return VOG_PRINT_SRC_FILE;
      if (unsigned char r = CopySeparators(*f, last, VogTxtPosn(last.line, last.file_ix, s.right_margin), true))
        return r;
    }
    PutcEol('\n');
  }
  if (!copy_this) {
    while (s.g_xpos < sr.beg.col) PutcEol(' ');
    return 0;
  }

  VogSrcFile* f = Reader(sr.beg.file_ix);
  if (f == nullptr) return VOG_PRINT_SRC_FILE;
  s.cur_src = f;
  VString err;
  // The output line holds nothing yet but what comes from this source line.
  const bool line_start = s.g_xpos == 0;
  if (p.gen_line_id_comments && s.g_xpos == 0 && sr.beg.col > 5) {
    // Columns 1-6 of the source line come along as they are.
    if (unsigned char r = f->SetPosn(VogTxtPosn(sr.beg.line, sr.beg.file_ix, 0), err)) {
      VogAddError(MSG_SEVERE, err);
      return r;
    }
    VogNoteLineSource(sr.beg);
    while (f->line == sr.beg.line && f->column <= 5) {
      int c = f->Getc();
      if (c == -1 || c == '\n') {
        VogAddError(MSG_SEVERE, VString("SrcPrintText: NewLine or EOF at line number area"));
        return VOG_PRINT_SRC_TEXT;
      }
      PutcEol(c);
    }
  }
  // Between the text copied last (or the start of the line) and this
  // token: the separators the tree does not keep.
  const bool after_last = !last.IsNull() && SameFile(last, sr.beg) && last.line == sr.beg.line &&
                          start_xpos == last.col && s.g_xpos >= last.col;
  if ((after_last || line_start) && s.g_xpos < sr.beg.col) {
    // Without the line identification, the sequence area stays blank.
    while (line_start && s.g_xpos < 6 && s.g_xpos < sr.beg.col) PutcEol(' ');
    VogTxtPosn from(sr.beg.line, sr.beg.file_ix, static_cast<unsigned>(s.g_xpos));
    if (unsigned char r = CopySeparators(*f, from, sr.beg, false)) return r;
  }
  while (s.g_xpos < sr.beg.col) PutcEol(' ');
  if (!sr.end.IsNull()) {
    if (unsigned char r = CopySource(*f, sr.beg, sr.end, nl)) return r;
  } else if (unsigned char r = f->SetPosn(sr.beg, err)) {
    VogAddError(MSG_SEVERE, err);
    return r;
  }
  if (kind != SEP_EOF) s.last_line_src_posn = sr.end;
  return 0;
}

// A token of replaced text: the first opens it where its text begins, the
// last copies it whole, the others stand for nothing of their own.
unsigned char ReplacedToken(VogToken* t, int& nl) {
  VogPrintState& s = S();
  const VogTxtPosn b = t->range.beg, e = t->range.end;
  if (!b.IsNull()) {
    // Everything up to where the text begins, as for any token.
    bool end_list = false;
    if (unsigned char r = CopyToken(t, VogTxtPosnRange{b, b}, true, nl, end_list)) return r;
    s.run_open = true;
    s.run_from = b;
    s.run_out = s.out_count;
    return 0;
  }
  if (!s.run_open) {
    VogAddError(MSG_SEVERE, VString("SourcePrint: replaced text is printed out of its order"));
    return VOG_PRINT_SRC_TEXT;
  }
  if (e.IsNull()) return 0;
  s.run_open = false;
  if (s.out_count != s.run_out || !SameFile(s.run_from, e) || s.run_from.Compare(e) > 0) {
    VogAddError(MSG_SEVERE, VogPrintFmt("SourcePrint: the replaced text that begins at %s is not printed as one",
                                        VogTxtPosnStr(s.run_from).CStr()));
    return VOG_PRINT_SRC_TEXT;
  }
  VogSrcFile* f = Reader(e.file_ix);
  if (f == nullptr) return VOG_PRINT_SRC_FILE;
  s.cur_src = f;
  s.pending_leaves.clear();  // words of the replaced text
  if (unsigned char r = CopySource(*f, s.run_from, e, nl)) return r;
  s.last_line_src_posn = e;
  return 0;
}

// A token that knows where its text begins but not where it ends, or the
// other way round: one of replaced text.
bool HasPartialPosition(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (c->token != nullptr && c->token->range.beg.IsNull() != c->token->range.end.IsNull()) return true;
  return false;
}

// The runs of replaced text, in the order the tokens are printed.
class ReplacedRuns {
 public:
  explicit ReplacedRuns(std::unordered_set<const VogToken*>& out) : out_(out) {}

  void Node(VogExpr* n) {
    if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT_LIST) return;
    std::vector<VogSlotItem> items;
    VString err;
    n->SourceOrder(items, err);
    for (const VogSlotItem& it : items) {
      List(it.slot->tokens);
      Node(it.slot->arg);
    }
    List(n->tail);
  }
  // A run without its end is no run: its tokens stay text that cannot be copied.
  void End() { run_.clear(); }

 private:
  void List(const VogTokenList& tokens) {
    for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
      const VogToken* t = c->token;
      if (t == nullptr) continue;
      const bool b = !t->range.beg.IsNull(), e = !t->range.end.IsNull();
      if (run_.empty()) {
        if (b && !e && t->kind != CM_COMMENT) run_.push_back(t);
      } else if (!b) {
        run_.push_back(t);
        if (e) {
          out_.insert(run_.begin(), run_.end());
          run_.clear();
        }
      } else if (!IsSpaceKind(t->kind)) {
        run_.clear();
        if (!e && t->kind != CM_COMMENT) run_.push_back(t);
      }
    }
  }

  std::unordered_set<const VogToken*>& out_;
  std::vector<const VogToken*> run_;
};

// The tokens of the cells [from, stop) that run over more than one line
// (continued literals and words), with the place of their cell: only such a
// token can hold a comment line. Gathered once per list, so that a long run
// of comment lines is not searched again for each of them.
class SpanningTokens {
 public:
  SpanningTokens(VogTokenCell* from, VogTokenCell* stop) : from_(from), stop_(stop) {}

  // 1 when a token of a cell after cell number `ix` spans the range: its
  // copy holds that text.
  bool WithinLaterToken(int ix, const VogTxtPosnRange& range) {
    if (!gathered_) Gather();
    for (const auto& [cell_ix, r] : tokens_) {
      if (cell_ix <= ix || !SameFile(r->beg, range.beg) || !SameFile(r->end, range.end)) continue;
      if (r->beg.Compare(range.beg) <= 0 && range.end.Compare(r->end) <= 0) return true;
    }
    return false;
  }

 private:
  void Gather() {
    gathered_ = true;
    int ix = 0;
    for (VogTokenCell* c = from_; c != stop_; c = c->next, ++ix) {
      const VogToken* t = c->token;
      if (t == nullptr || t->kind == CM_COMMENT || IsSpaceKind(t->kind)) continue;
      const VogTxtPosnRange& r = t->range;
      if (r.beg.IsNull() || r.end.IsNull() || r.beg.line == r.end.line) continue;
      tokens_.emplace_back(ix, &r);
    }
  }

  VogTokenCell* from_;
  VogTokenCell* stop_;
  bool gathered_ = false;
  std::vector<std::pair<int, const VogTxtPosnRange*>> tokens_;
};

}  // namespace

void VogMarkReplacedText(VogExpr* root) {
  VogPrintState& s = S();
  s.replaced.clear();
  s.run_open = false;
  // Most trees hold no replaced text: one plain walk tells.
  bool partial = false;
  VogWalkTree(root, &partial, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
                if (n->Oper() == SYMBOL_TABLE_ELT_LIST) return VOG_WALK_SKIP;
                bool found = HasPartialPosition(n->tail);
                for (int k = 0; k < n->ArgNo() && !found; ++k) {
                  VogArgSlot* slot = n->ArgSlots(k);
                  found = slot != nullptr && HasPartialPosition(slot->tokens);
                }
                *static_cast<bool*>(ctx) = found;
                return found ? VOG_WALK_STOP : VOG_WALK_CHILDREN;
              }});
  if (!partial) return;
  ReplacedRuns runs(s.replaced);
  runs.Node(root);
  runs.End();
}

int VogEndReplacedText() {
  VogPrintState& s = S();
  if (!s.run_open) return 0;
  s.run_open = false;
  VogAddError(MSG_SEVERE, VogPrintFmt("SourcePrint: the replaced text that begins at %s has no end in the tree",
                                      VogTxtPosnStr(s.run_from).CStr()));
  return VOG_PRINT_SRC_TEXT;
}

int VogInReplacedText(const VogTokenList& tokens) {
  VogPrintState& s = S();
  if (s.run_open) return 1;
  if (s.replaced.empty()) return 0;
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (s.replaced.count(c->token) != 0) return 1;
  return 0;
}

namespace {

// A comment read inline ("*>", or '%' in Wang's dialect, after the line's
// first column): a comment line begins in column 1.
bool WrittenInline(const VogToken& t) {
  const char* x = t.text.CStr();
  return !t.range.beg.IsNull() && t.range.beg.col > 0 && t.text.Len() >= 3 && x[0] == '*' &&
         (x[1] == '>' || x[1] == '%') && x[2] == ' ';
}

}  // namespace

unsigned char PrintCells(VogTokenCell* from, VogTokenCell* stop, int copy, int* ended_line) {
  VogPrintState& s = S();
  const VogPrettyPrinter& p = *s.printer;
  int nl = 0;
  unsigned char rc = 0;
  const bool trace = (Trace() & VOG_PTRACE_SRC_TEXT) != 0;
  if (trace) {
    std::cout << "#+++SrcPrintText: src_p=" << copy << " gen_xpos=" << s.g_xpos << " {";
    for (VogTokenCell* cell = from; cell != stop; cell = cell->next) {
      if (cell != from) std::cout << ", ";
      if (cell->token != nullptr) cell->token->Dump(std::cout);
    }
    std::cout << "}\n";
  }
  SpanningTokens spanning(from, stop);
  int cell_ix = -1;
  for (VogTokenCell* cell = from; cell != stop && rc == 0; cell = cell->next) {
    ++cell_ix;
    VogToken* t = cell->token;
    if (t == nullptr) continue;
    const int kind = t->kind;
    const VogTxtPosn b = t->range.beg, e = t->range.end;
    bool copy_this = copy != 0;
    if (words_part >= 0 && (kind == PRESERVED_STRING) != (words_part == 1)) continue;
    if (!s.replaced.empty() && s.replaced.count(t) != 0) {
      if (copy_this) rc = ReplacedToken(t, nl);
      continue;
    }
    if (kind == CM_COMMENT) {
      if (!p.gen_src) VogNoteDirectiveLine(t->text);
      bool positioned = !b.IsNull() || !e.IsNull();
      // A comment or directive line (>>ELSE) after a stray period keeps it
      // before it.
      if (!b.IsNull()) PlaceStrayPeriodBefore(*t, b);
      if (!positioned || !p.gen_src) {
        if (p.gen_print_comments) {
          PrintComment(t->text, WrittenInline(*t));
          nl = 1;
        }
        continue;
      }
      if (b.IsNull() || e.IsNull()) {
        VogAddError(MSG_WARN, VString("SrcPrintText: token bad beg or end position. Ignored."));
        continue;
      }
      // A comment line between a literal or a word and its continuation
      // line comes with the text of that token.
      if (copy && spanning.WithinLaterToken(cell_ix, t->range)) continue;
      copy_this = true;  // a comment of the source is copied as it stands
    } else if (kind == CM_PERSISTENT) {
      PrintComment(t->text);
      nl = 1;
      continue;
    } else if (!copy_this && kind != PRESERVED_SPACE && kind != PRESERVED_STRING) {
      continue;
    }
    // A token the parser implied (a missing period) holds no text: it does
    // not move the output either.
    if (b == e && !b.IsNull() && kind != SEP_EOF && kind != SEP_COPY_EOF) continue;
    bool end_list = false;
    rc = CopyToken(t, t->range, copy_this, nl, end_list);
    if (end_list) break;
    if (rc == 0 && !copy_this && kind == PRESERVED_STRING && !leaf_tail) {
      // A word of a syntax error that no error node holds (an option
      // refused in a CICS command): only its token has its text, printed
      // where the token has brought the output.
      PutsIndent(t->text, 1, 0);
      VogAfterWord(t->text);
      nl = 0;
    }
  }
  if (ended_line != nullptr) *ended_line = nl;
  if (trace) std::cout << "#---SrcPrintText: rc=" << static_cast<int>(rc) << "\n";
  return rc;
}

int VogHasSourceText(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr || IsSpaceKind(t->kind) || t->kind == CM_COMMENT || t->kind == CM_PERSISTENT) continue;
    if (!t->range.beg.IsNull() && !t->range.end.IsNull()) return 1;
  }
  return 0;
}

void VogDeferLeaf(VogExpr* leaf) { S().pending_leaves.push_back(leaf); }

void VogFlushDeferredLeaves() {
  VogPrintState& s = S();
  if (s.pending_leaves.empty() || s.flushing) return;
  s.flushing = 1;
  ++s.generated_count;  // their text is not copied: images stand for it
  std::vector<VogExpr*> leaves;
  leaves.swap(s.pending_leaves);
  for (size_t i = 0; i < leaves.size(); ++i) {
    const VString* img = leaves[i]->Image();
    if (img == nullptr) continue;
    if (i > 0 && s.g_xpos > 0 && s.last_char != ' ') PutcIndent(' ', leaves[i]->from_src, 0);
    PutsIndent(*img, leaves[i]->from_src, 0);
  }
  s.flushing = 0;
}

int VogCheckRestCopied() {
  VogPrintState& s = S();
  if (!s.tree_as_parsed) return 0;
  for (size_t ix = 0; ix < s.copy_marks.size(); ++ix) {
    const VogPrintState::CopyMark& m = s.copy_marks[ix];
    if (!m.any || m.generated != s.generated_count) continue;
    if (unsigned char r = CheckTextLost(CheckReader(static_cast<int>(ix)), m.end, VogNullPosn)) return r;
  }
  return 0;
}

unsigned char VogCopyBlankRest(int file_ix) {
  VogPrintState& s = S();
  const VogTxtPosn from = s.last_line_src_posn;
  if (from.IsNull() || from.IsInfinite() || from.file_ix != file_ix) return 0;
  VogSrcFile* f = Reader(file_ix);
  if (f == nullptr) return VOG_PRINT_SRC_FILE;
  VString err;
  if (unsigned char r = f->SetPosn(from, err)) {
    VogAddError(MSG_SEVERE, err);
    return r;
  }
  // Anything else there leaves the reader where it was: the line end looks
  // there for the identification area.
  const VogSrcFile::Mark mark = f->Here();
  std::string text;
  std::vector<uint16_t> lines;  // the line of each character: a line ends as it ended
  for (;;) {
    const uint16_t line = f->line;
    const int c = f->Getc();
    if (c == -1) break;
    // Past the last line a position numbers, the file's end has no position.
    if ((c != ' ' && c != '\t' && c != '\f' && c != '\n') || f->line == 0) {
      f->Back(mark);
      return 0;
    }
    text += static_cast<char>(c);
    lines.push_back(line);
  }
  const VogTxtPosn end = f->Posn();
  if (text.empty() || Overlaps(from, end)) return 0;
  NoteCopied(from, end);
  s.cur_src = f;
  for (size_t i = 0; i < text.size(); ++i) {
    VogNoteLineSource(VogTxtPosn(lines[i], from.file_ix, 0));
    PutcEol(static_cast<unsigned char>(text[i]));
  }
  NoteCopyEnd(end);
  s.last_line_src_posn = end;
  return 0;
}

int VogCheckCopiedBefore(const VogTxtPosn& at) { return CheckCopiedUpTo(at); }

void VogNoteCopiedUpTo(const VogTxtPosn& at) { NoteCopyEnd(at); }

void VogForgetCopiedText(const VString& file_name) {
  VogPrintState& s = S();
  const VStringCountArray& names = VogSrcFileNames();
  for (int i = 0; i < names.count && i < static_cast<int>(s.copied.size()); ++i) {
    if (VogSrcFileName(i).Compare(file_name) != 0) continue;
    s.copied[static_cast<size_t>(i)].clear();
    if (static_cast<size_t>(i) < s.copy_marks.size()) s.copy_marks[static_cast<size_t>(i)] = VogPrintState::CopyMark{};
  }
}

namespace {

// Line `n` (from 1) of a source file as the lexer lays it out (a tab is
// blanks up to the next multiple of eight, a NUL a blank), without its line
// end; null past the file's end. The lines are read once a pass, and only
// as far as a word asked for stands.
const std::string* SpellingLine(int file_ix, size_t n) {
  std::unique_ptr<VogPrintState::SpellingLines>& file = S().spelling_lines[file_ix];
  if (file == nullptr) {
    file = std::make_unique<VogPrintState::SpellingLines>();
    file->in.open(VogSrcFileName(file_ix).CStr(), std::ios::binary);
  }
  std::vector<std::string>& lines = file->lines;
  for (std::string read; lines.size() < n && std::getline(file->in, read);) {
    if (lines.empty() && read.compare(0, 3, VOG_UTF8_BOM) == 0) read.erase(0, 3);
    while (!read.empty() && read.back() == '\r') read.pop_back();
    if (read.find_first_of(std::string("\t\0", 2)) != std::string::npos) {
      std::string laid;
      for (char c : read) {
        if (c != '\t') {
          laid += c == '\0' ? ' ' : c;
          continue;
        }
        do laid += ' ';
        while (laid.size() % 8 != 0);
      }
      read.swap(laid);
    }
    lines.push_back(std::move(read));
  }
  return n >= 1 && n <= lines.size() ? &lines[n - 1] : nullptr;
}

// A word continued over lines, as its lines write it: the text of its first
// line from where it begins to where that line's text area ends, then that
// of each continuation line from its first character after the indicator
// and blanks, up to where the word ends on its last line; the comment and
// blank lines between are not its text. Empty where the lines do not give
// the image but for the case of its letters.
std::string ContinuedAsWritten(const VogTxtPosnRange& r, const VString& image, int line_format) {
  const bool free = line_format == VOG_LINE_FORMAT_FREE;
  const size_t indicator = free ? 0 : 6;
  const size_t area_end = line_format == VOG_LINE_FORMAT_FIXED ? 72 : VogLexLineCap;
  auto text_end = [area_end](const std::string& line) {
    size_t e = std::min(line.size(), area_end);
    while (e > 0 && line[e - 1] == ' ') --e;
    return e;
  };
  // Positions number lines again from 1 after the last one they can tell
  // apart: the first of the lines with the word's numbers that give it.
  for (size_t base = 0;; base += VOG_SRC_FILE_MAX_LINES) {
    const std::string* first = SpellingLine(r.beg.file_ix, r.beg.line + base);
    if (first == nullptr) return std::string();
    std::string word;
    if (r.beg.col < text_end(*first)) word = first->substr(r.beg.col, text_end(*first) - r.beg.col);
    bool ended = false;
    for (size_t n = r.beg.line + 1; n <= r.end.line && !ended; ++n) {
      const std::string* line = SpellingLine(r.beg.file_ix, n + base);
      if (line == nullptr) break;
      const bool continued = line->size() > indicator && (*line)[indicator] == '-';
      if (!continued) {
        if (n == r.end.line) break;
        continue;
      }
      const size_t from = line->find_first_not_of(' ', indicator + 1);
      const size_t to = n == r.end.line ? std::min<size_t>(r.end.col, line->size()) : text_end(*line);
      if (from != std::string::npos && from < to) word += line->substr(from, to - from);
      ended = n == r.end.line;
    }
    if (ended && VogStrCaseCmp(word.c_str(), image.CStr()) == 0) return word;
  }
}

}  // namespace

VString VogLeafAsWritten(VogExpr* leaf) {
  const VString* image = leaf != nullptr && leaf->HasImage() ? leaf->Image() : nullptr;
  if (image == nullptr) return VString();
  // The leaf's own word: its one token of program text.
  const VogToken* word = nullptr;
  for (VogTokenCell* c = leaf->tail.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr || IsSpaceKind(t->kind) || (t->kind >= CM_BLANK_LINE && t->kind <= CM_LIBR_INC)) continue;
    if (word != nullptr) return *image;
    word = t;
  }
  if (word == nullptr) return *image;
  const VogTxtPosnRange& r = word->range;
  // A word a REPLACE phrase put in stands where the text it replaced stood
  // (the first and last words of the replacement), and is spelled as the
  // phrase wrote it.
  VogExpr* root = VogTreeRoot(leaf);
  if (const VString* made = VogMadeWordAt(root, r))
    if (VogStrCaseCmp(made->CStr(), image->CStr()) == 0) return *made;
  if (r.beg.IsNull() || r.end.IsNull() || r.beg.IsInfinite() || r.end.IsInfinite() || !SameFile(r.beg, r.end))
    return *image;
  if (r.beg.line != r.end.line) {
    int result = 0, line_format = VOG_LINE_FORMAT_FIXED;
    VogParseResult(root, &result, &line_format);
    const std::string text = r.end.line > r.beg.line ? ContinuedAsWritten(r, *image, line_format) : std::string();
    return text.empty() ? *image : VString(text.data(), static_cast<int>(text.size()));
  }
  if (r.end.col - r.beg.col != image->Len()) return *image;
  // The word's line: positions number lines again from 1 after the last
  // one they can tell apart, so it is the first of the lines with its number
  // that holds the word.
  for (size_t n = r.beg.line; n >= 1; n += VOG_SRC_FILE_MAX_LINES) {
    const std::string* line = SpellingLine(r.beg.file_ix, n);
    if (line == nullptr) return *image;
    if (static_cast<size_t>(r.end.col) > line->size()) continue;
    const std::string text = line->substr(r.beg.col, static_cast<size_t>(image->Len()));
    if (VogStrCaseCmp(text.c_str(), image->CStr()) == 0) return VString(text.data(), static_cast<int>(text.size()));
  }
  return *image;
}
