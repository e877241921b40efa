#include "vog/printer/node_print.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "lbase/files.h"
#include "vog/lexer/debug_lines.h"
#include "vog/lexer/format_lines.h"
#include "vog/printer/gen_table.h"
#include "vog/printer/interp.h"
#include "vog/printer/out_files.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/printer/replaced_text.h"
#include "vog/printer/src_reuse.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/named.h"
#include "vog/tree/nesting.h"
#include "vog/tree/print_hook.h"
#include "vog/tree/walk.h"

namespace {

VogPrintState& S() { return VogPState; }

bool Tracing() { return (S().printer->trace_flags & VOG_PTRACE_PASS) != 0; }

void TraceEnter(VogExpr* node, int src_p) {
  if (Tracing()) {
    std::cout << "\n#PrettyPrintOper()+++: op=" << VogOperName(node->Oper()) << " src_p=" << src_p
              << " g_xs=" << S().gen_xstart << "\n";
  }
}

int Width(int n) { return n > 8191 ? 8191 : n; }

// Measuring pass of every leaf: the image is its width.
int MeasureLeaf(VogExpr* node) {
  if (node->HasImage()) {
    const VString* img = node->Image();
    int len = img != nullptr ? img->Len() : 0;
    if (img != nullptr) PutsIndent(*img, node->from_src, 1);
    node->print_len = Width(len);
  } else {
    node->print_len = 0;
  }
  return 0;
}

// A leaf of the source read without a token of its own (a word of the
// pseudo-text of REPLACE or COPY REPLACING): its text is in the source all
// the same, between the tokens around it.
bool TokenlessImage(VogExpr* node) {
  return node->HasImage() && node->Image() != nullptr && node->Image()->Len() > 0 && !VogHasSourceText(node->tail) &&
         !VogInReplacedText(node->tail);
}

// A word of an EXEC block's line (no syntax error's): its lines are broken
// by the block's template, the last one before END-EXEC.
bool InExecLine(VogExpr* node) {
  VogExpr* line = node->parent;
  return line != nullptr && line->Oper() == EX_EXEC_TOKEN_LIST && line->parent != nullptr &&
         line->parent->Oper() == EX_EXEC_LINE_LIST;
}

// The blank that ends an EXEC block's last line: END-EXEC begins a line of
// its own, and a print of the print would read the blank as a line more.
bool EndsExecBlock(VogExpr* node) {
  if (!InExecLine(node) || node->Image() == nullptr || std::strcmp(node->Image()->CStr(), " ") != 0) return false;
  VogExpr* line = node->parent;
  VogExpr* lines = line->parent;
  return line->ArgNo() > 1 && line->Args(line->ArgNo() - 1) == node && lines->Args(lines->ArgNo() - 1) == line;
}

bool IsCopyBegin(int op) { return op == STMT_INLINED_COPY_BEG || op == STMT_INLINED_INCLUDE_BEG; }
bool IsCopyEnd(int op) { return op == STMT_INLINED_COPY_END || op == STMT_INLINED_INCLUDE_END; }

// The copybook file name and nesting level a marker carries.
VString MarkerName(VogExpr* node) {
  VogExpr* n = node->Args(IsCopyBegin(node->Oper()) ? 2 : 0);
  if (n == nullptr || !n->HasImage() || n->Image() == nullptr) return VString();
  return *n->Image();
}

int MarkerLevel(VogExpr* node) {
  VogExpr* n = node->Args(IsCopyBegin(node->Oper()) ? 3 : 1);
  return n != nullptr ? static_cast<int>(n->IntValue()) : -1;
}

// 1 (with a message) when the node lies deeper than any tree the parser
// builds: the printing of a deeper tree (built by hand) stops before its
// recursion could exhaust the stack. The levels above are the operation
// nodes being printed; the message names no position, since finding one
// would walk the rest of the deep subtree.
bool TooDeep(VogExpr* node) {
  if (S().depth + 1 <= VOG_MAX_TREE_DEPTH) return false;
  VogAddError(MSG_SEVERE, VogPrintFmt("PrettyPrint: %s: the tree is nested deeper than %d levels",
                                      VogOperName(node->Oper()), VOG_MAX_TREE_DEPTH));
  return true;
}

bool Present(VogExpr* n) { return n != nullptr && n->Oper() != NULL_NODE; }

// The copybook file was written before in this print.
bool Written(const VString& path) { return S().out_files->Written(path); }

// The copybook's file in the source-file registry, as positions hold it;
// -1 when it is not there.
int FileIndexOf(const VString& name) {
  const VStringCountArray& names = VogSrcFileNames();
  for (int i = 1; i < names.count; ++i) {
    if (names.cells[i].text.Compare(name) == 0) return i & 0xFF;
  }
  return -1;
}

// Pseudo-text keeps its words but not the blanks between them: "9(5)" and
// "9 ( 5 )" give one tree, yet they are not the same text to a replacement.
// Parentheses and separators are where it tells.
bool SpacingUnknown(VogExpr* n, bool in_pseudo_text) {
  if (n == nullptr) return false;
  if (n->Oper() == COPY_EQEQS) in_pseudo_text = true;
  if (in_pseudo_text && n->HasImage() && n->Image() != nullptr) {
    const VString& t = *n->Image();
    if (t.Len() == 1 && std::strchr("(),;:", t.CStr()[0]) != nullptr) return true;
  }
  for (int i = 0; i < n->ArgNo(); ++i) {
    if (SpacingUnknown(n->Args(i), in_pseudo_text)) return true;
  }
  return false;
}

bool NotingCopies() {
  const VogPrettyPrinter& p = *S().printer;
  return !p.gen_src && p.gen_copy_dir.Len() > 0;
}

// Notes the files of positioned tokens printed where no copybook of theirs
// is open.
void NotePosnsOutside(const VogTokenList& tokens) {
  VogPrintState& s = S();
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
    // Blanks only lay the text out.
    if (c->token == nullptr || c->token->kind == SEP_SPACE || c->token->kind == PRESERVED_SPACE) continue;
    const bool word = !(c->token->kind >= CM_BLANK_LINE && c->token->kind <= CM_LIBR_INC);
    for (const VogTxtPosn& at : {c->token->range.beg, c->token->range.end}) {
      if (at.IsNull() || at.IsInfinite() || (s.files_outside[at.file_ix] && (!word || s.words_outside[at.file_ix])))
        continue;
      bool open = false;
      for (size_t k : s.copies_open) open = open || s.copies_measured[k].file_ix == at.file_ix;
      if (open) continue;
      s.files_outside[at.file_ix] = true;
      if (word) s.words_outside[at.file_ix] = true;
    }
  }
}

// An operation node prints its tail at its end (a leaf before its image).
void NoteTailMeasured(VogExpr* node) {
  if (NotingCopies() && !IsCopyEnd(node->Oper())) NotePosnsOutside(node->tail);
}

// Measuring pass, PrettyPrint mode with a copybook directory: notes, for
// every copybook instance, whether its text was replaced when it was read
// (COPY ... REPLACING, a REPLACE in force, or inside such a copybook),
// changed since, printed at all, and which files have text printed outside
// their copybooks. The printing pass decides from it how each instance is
// written (DecideCopyWay).
void NoteMeasured(VogExpr* node) {
  VogPrintState& s = S();
  if (!NotingCopies()) return;
  int op = node->Oper();
  if (!node->HasImage()) {
    for (int i = 0; i < node->ArgNo(); ++i) {
      if (VogArgSlot* slot = node->ArgSlots(i)) NotePosnsOutside(slot->tokens);
    }
  } else {
    NotePosnsOutside(node->tail);
  }
  if (op == STMT_REPLACE) {
    s.replace_in_force = true;
  } else if (op == STMT_REPLACE_OFF) {
    s.replace_in_force = false;
  } else if (IsCopyBegin(op)) {
    VogPrintState::MeasuredCopy c;
    c.begin = node;
    c.name = MarkerName(node);
    c.file_ix = FileIndexOf(c.name);
    c.replaced = s.replace_in_force || Present(node->Args(1)) ||
                 (!s.copies_open.empty() && s.copies_measured[s.copies_open.back()].replaced);
    c.spacing_unknown = SpacingUnknown(node->Args(1), false);
    s.copies_measured.push_back(c);
    s.copies_open.push_back(s.copies_measured.size() - 1);
    return;
  } else if (IsCopyEnd(op)) {
    NotePosnsOutside(node->tail);  // the copybook's last comments, while it is open
    if (!s.copies_open.empty()) s.copies_open.pop_back();
    return;
  }
  if (op == NULL_NODE) return;
  for (size_t k : s.copies_open) {
    s.copies_measured[k].has_text = true;
    if (node->from_src == 0) s.copies_measured[k].changed = true;
  }
}

// How a copybook marker is printed.
enum class MarkerWay {
  kInline,  // the copybook's text in place of its COPY statement, between comment lines
  kFile,    // the COPY statement, and the copybook's text into a file of its own
  kAsRead,  // the COPY statement, and the copybook's file written as its source holds it
  kKept     // the COPY statement, and the copybook's text only checked against its file
};

// How a copybook that may have a file of its own is written in copybook
// output mode. A copybook of which some instance holds replaced text is
// written as its source holds it: every instance of it must then give that
// text back, or it is printed inline (why goes in `why`). A copybook whose
// words are printed outside its COPY statement (in the statement or entry
// around it) is printed inline too: written into a file, they would stand
// both in the file and beside the COPY statement, or in neither.
MarkerWay DecideCopyWay(VogExpr* node, const VString& name, const char** why) {
  VogPrintState& s = S();
  const VogPrintState::MeasuredCopy* self = nullptr;
  bool as_read = false;
  for (const VogPrintState::MeasuredCopy& c : s.copies_measured) {
    if (c.name.Compare(name) != 0) continue;
    if (c.begin == node) self = &c;
    // An instance of which nothing is printed in its own place leaves no
    // replaced text in the file: its text went into the entry that COPYs it.
    if (c.replaced && c.has_text) as_read = true;
  }
  if (self != nullptr && !as_read && self->file_ix >= 0 && s.words_outside[self->file_ix]) {
    *why = "";
    return MarkerWay::kInline;
  }
  if (self == nullptr || !as_read) return MarkerWay::kFile;
  if (self->changed) {
    *why = "was changed after it was read";
  } else if (!self->has_text || (self->file_ix >= 0 && s.files_outside[self->file_ix])) {
    *why = "is printed partly outside its COPY statement";
  } else if (self->spacing_unknown) {
    *why = "is COPYed with REPLACING pseudo-text whose spacing the tree does not keep";
  } else {
    return MarkerWay::kAsRead;
  }
  return MarkerWay::kInline;
}

// A nonnumeric literal's image: the quote first, or after a prefix letter
// (X"...", N"...").
bool IsLiteralImage(const VString& img) {
  const char* t = img.CStr();
  auto quote = [](char c) { return c == '\'' || c == '"'; };
  return img.Len() >= 2 && (quote(t[0]) || (std::isalpha(static_cast<unsigned char>(t[0])) && quote(t[1])));
}

// The name of a copybook in its COPY statement: a file name, whose case a
// file system may tell.
bool CopybookNameWord(VogExpr* leaf) {
  VogExpr* names = leaf->parent;
  VogExpr* marker = names != nullptr ? names->parent : nullptr;
  return names != nullptr && names->Oper() == OF_IN_LIST && marker != nullptr &&
         (IsCopyBegin(marker->Oper()) || marker->Oper() == STMT_UNINLINED_COPY) && marker->ArgNo() > 0 &&
         marker->Args(0) == names;
}

// The name of a program where PROGRAM-ID defines it or END PROGRAM ends
// it: a compiler keeps its case for the entry point that callers link to,
// and takes END PROGRAM only as PROGRAM-ID spells the name.
bool ProgramNameWord(VogExpr* leaf) {
  if (leaf->Oper() == NAMED_OBJ_DEF) return static_cast<VogNamedObjDef*>(leaf)->cat == CAT_PROGRAM;
  if (leaf->Oper() != NAME_USE) return false;
  VogExpr* names = leaf->parent;
  VogExpr* use = names != nullptr ? names->parent : nullptr;
  return names != nullptr && names->Oper() == OF_IN_LIST && use != nullptr && use->Oper() == NAMED_OBJ_USE &&
         static_cast<VogNamedObjUse*>(use)->cat == CAT_PROGRAM;
}

// A program's name as the program wrote it; one the source never held (the
// END PROGRAM a transformation adds) as its PROGRAM-ID wrote it.
VString ProgramNameAsWritten(VogExpr* leaf) {
  if (leaf->from_src != 0) return VogLeafAsWritten(leaf);
  const VString& image = *leaf->Image();
  VogExpr* use = leaf->Oper() == NAME_USE ? leaf->parent->parent : nullptr;
  VogExpr* def = use != nullptr ? static_cast<VogNamedObjUse*>(use)->def.target : nullptr;
  if (def == nullptr || def->Oper() != NAMED_OBJ_DEF || def->from_src == 0) return image;
  const VString written = VogLeafAsWritten(def);
  return VogStrCaseCmp(written.CStr(), image.CStr()) == 0 ? written : image;
}

// A leaf's image as the program wrote it where the lexer changed its case:
// a literal with a prefix (x"cd" is not printed X"CD"), a copybook's name
// and a program's; any other image as it is.
VString WrittenImage(VogExpr* node) {
  const VString& image = *node->Image();
  if (ProgramNameWord(node)) return ProgramNameAsWritten(node);
  const bool prefixed = image.Len() > 1 && std::isalpha(static_cast<unsigned char>(image.CStr()[0])) &&
                        IsLiteralImage(image);
  return node->from_src != 0 && (prefixed || CopybookNameWord(node)) ? VogLeafAsWritten(node) : image;
}

// While a node is printed from its template, and after it, source text
// between two copies may be the node's (a child it lost, a clause printed
// another way): it is not copied, and not missed either.
struct GeneratedText {
  explicit GeneratedText(bool on) : on_(on) {
    if (on_) ++S().generated_open;
  }
  ~GeneratedText() {
    if (!on_) return;
    --S().generated_open;
    ++S().generated_count;
  }
  GeneratedText(const GeneratedText&) = delete;
  GeneratedText& operator=(const GeneratedText&) = delete;

 private:
  bool on_;
};

// A whole literal as the lexer reads it: a quote, or a prefix letter and a
// quote, then its characters up to that quote again.
bool WholeLiteralImage(const VString& img) {
  const char* t = img.CStr();
  const int len = img.Len();
  if (len < 2) return false;
  const int open = std::strchr("BGHNXZbghnxz", t[0]) != nullptr && t[0] != '\0' ? 1 : 0;
  const char q = t[open];
  return (q == '\'' || q == '"') && len >= open + 2 && t[len - 1] == q;
}

// A literal whose image could not be read holds the reader's message in its
// place: a message is no program text. false, with a message, for such a
// literal.
bool PrintableLiteral(VogExpr* node) {
  const VString* img = node->Image();
  if (img != nullptr && WholeLiteralImage(*img)) return true;
  VogAddPError(node, MSG_SEVERE,
               VogPrintFmt("PrettyPrint: the literal holds no text that can be printed: '%s'",
                           img != nullptr ? img->CStr() : ""));
  return false;
}

// A literal that reaches the right margin goes on in a continuation line
// that resumes it with its quote.
void PrintLiteral(VogExpr* node, const VString& image) {
  VogPrintState& s = S();
  int len = image.Len();
  const char* t = image.CStr();
  char quote = (t[0] == '\'' || t[0] == '"' || len < 2) ? t[0] : t[1];
  if (s.g_xpos == 0) {
    // A literal that does not fit where the indentation puts it starts
    // in area B, or in area A, when it fits there.
    bool fits = IndentColumn(s.gen_xstart) + len < s.right_margin;
    if (!fits && len <= s.right_margin - s.area_b_col) {
      for (int i = 0; i < s.area_b_col; ++i) PutcMargin(' ', 0);
    } else if (!fits && len <= s.right_margin - s.area_a_col) {
      for (int i = 0; i < s.area_a_col; ++i) PutcMargin(' ', 0);
    }
  }
  int start = s.g_xpos > 0 ? s.g_xpos : IndentColumn(s.gen_xstart);
  // Kept whole for the REPLACE check: its continuation lines are layout.
  if (s.replace_printed != nullptr && s.replaced_text_off == 0) s.replaced_text += std::string(t, len) + " ";
  ++s.replaced_text_off;
  for (int i = 0; i < len; ++i) {
    if (s.g_xpos >= s.right_margin) {
      // Continuation line: the hyphen in the indicator column, then the
      // quote that resumes the literal.
      PutcIndent('\n', node->from_src, 0);
      for (const char* c = "      -    "; *c; ++c) PutcMargin(*c, 0);
      if (start <= 39) {
        while (s.g_xpos < start) PutcMargin(' ', 0);
      }
      PutcIndent(static_cast<unsigned char>(quote), node->from_src, 0);
    }
    PutcIndent(static_cast<unsigned char>(t[i]), node->from_src, 0);
  }
  --s.replaced_text_off;
}

// A word of the program: no comment, blank or separator, nor a token the
// parser implied.
bool ProgramWord(const VogToken* t) {
  if (t == nullptr || t->range.beg.IsNull() || t->range.beg.IsInfinite() || t->range.beg == t->range.end) return false;
  const int k = t->kind;
  return !(k >= CM_BLANK_LINE && k <= CM_LIBR_INC) && k != SEP_SPACE && k != PRESERVED_SPACE && k != SEP_COMMA &&
         k != SEP_SEMI && k != SEP_EOF && k != SEP_COPY_EOF;
}

struct DebugWords {
  bool any = false, other = false;
};

unsigned char NoteDebugWords(VogTokenList* list, VogExpr*, void* ctx) {
  DebugWords& d = *static_cast<DebugWords*>(ctx);
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) {
    if (!ProgramWord(c->token)) continue;
    const VogTxtPosnRange& r = c->token->range;
    if (!VogIsDebuggingLine(r.beg.file_ix, r.beg.line) || !VogIsDebuggingLine(r.end.file_ix, r.end.line)) {
      d.other = true;
      return VOG_WALK_STOP;
    }
    d.any = true;
  }
  return VOG_WALK_CHILDREN;
}

unsigned char SkipSymbolTable(VogExpr* node, void*) {
  return node->Oper() == SYMBOL_TABLE_ELT_LIST ? VOG_WALK_SKIP : VOG_WALK_CHILDREN;
}

// Every word of the node stands on a debugging line: its lines are printed
// as debugging lines.
bool OnDebuggingLines(VogExpr* node) {
  DebugWords d;
  VogWalkTree(node, &d, {.pre = SkipSymbolTable, .tokens = NoteDebugWords, .name = "OnDebuggingLines"});
  return d.any && !d.other;
}

// A leaf printed by PrettyPrint whose word stands on a debugging line,
// where the node around it is not printed as one.
bool DebuggingLeaf(VogExpr* node) {
  VogPrintState& s = S();
  return !s.printer->gen_src && s.debug_lines == 0 && VogAnyDebuggingLine() && OnDebuggingLines(node);
}

// Marks the lines printed while it lives as debugging lines.
struct DebugLines {
  bool on = false;
  explicit DebugLines(bool on_) : on(on_) {
    if (on) ++S().debug_lines;
  }
  ~DebugLines() {
    if (on) --S().debug_lines;
  }
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;
};

}  // namespace

int VogPrintLeaf(VogExpr* node, int measure) {
  if (node->Oper() == SYMBOL_TABLE_ELT) return 0;  // the symbol table is no program text
  if (TooDeep(node)) return VOG_PRINT_TOO_DEEP;
  if (measure) {
    NoteMeasured(node);
    return MeasureLeaf(node);
  }
  VogMarkGenBegin(node);
  int src_p = VogSrcPrintable(node);
  TraceEnter(node, src_p);
  GeneratedText generated(!src_p);
  if (unsigned char r = SrcPrintLeafText(&node->tail, src_p)) return r;
  if (src_p && TokenlessImage(node)) {
    VogDeferLeaf(node);
  } else if (!src_p && node->HasImage() && node->Image() != nullptr && !EndsExecBlock(node)) {
    // A word of a debugging line goes to one, whatever the words around it
    // (a paragraph's name on a debugging line, its statement not).
    DebugLines debug(DebuggingLeaf(node));
    // A literal among the words of pseudo-text is continued as a literal.
    if (IsLiteralImage(*node->Image())) {
      PrintLiteral(node, WrittenImage(node));
    } else {
      const VString image = WrittenImage(node);
      PutsIndent(image, node->from_src, 0);
      VogAfterWord(image);
    }
  }
  VogMarkGenEnd(node);
  return 0;
}

int VogPrintStrConst(VogExpr* node, int measure) {
  if (TooDeep(node)) return VOG_PRINT_TOO_DEEP;
  // Refused when measured, before anything is written.
  if (!VogSrcPrintable(node) && !PrintableLiteral(node)) return VOG_PRINT_NO_TEXT;
  if (measure) {
    NoteMeasured(node);
    return MeasureLeaf(node);
  }
  VogMarkGenBegin(node);
  int src_p = VogSrcPrintable(node);
  TraceEnter(node, src_p);
  GeneratedText generated(!src_p);
  if (unsigned char r = SrcPrintLeafText(&node->tail, src_p)) return r;
  if (src_p && TokenlessImage(node)) VogDeferLeaf(node);
  if (!src_p) {
    DebugLines debug(DebuggingLeaf(node));
    PrintLiteral(node, WrittenImage(node));
  }
  VogMarkGenEnd(node);
  return 0;
}

namespace {

// Writes a comment's text from where its line's head (blanks and indicator)
// brought the output. Text that does not fit before the right margin goes
// on in further lines that begin with `head` and the blanks the text began
// with: broken after a word where a blank allows, else at the margin, so
// that no word is lost.
void PutCommentText(const char* t, int n, const std::string& head) {
  VogPrintState& s = S();
  int lead = 0;
  while (lead < n && t[lead] == ' ') ++lead;
  for (int i = 0; i < n;) {
    const int room = s.right_margin - s.g_xpos;
    if (n - i <= room || room <= 0) {
      for (; i < n; ++i) PutcEol(static_cast<unsigned char>(t[i]));
      return;
    }
    int end = i + room;
    for (int k = i + room; k > i; --k) {
      if (t[k] == ' ' && t[k - 1] != ' ') {
        end = k;
        break;
      }
    }
    int next = end;
    while (next < n && t[next] == ' ') ++next;
    // No line ends in a blank: a line read back ends before its blanks, and
    // a print of the print would lose them.
    int last = end;
    while (last > i && t[last - 1] == ' ') --last;
    for (; i < last; ++i) PutcEol(static_cast<unsigned char>(t[i]));
    i = end;
    if (next >= n) return;
    PutcEol('\n');
    for (char c : head) PutcEol(static_cast<unsigned char>(c));
    // The text's own indentation, unless it would leave next to no room.
    if (s.g_xpos + lead < s.right_margin - 16)
      for (int k = 0; k < lead; ++k) PutcEol(' ');
    i = next;
  }
}

}  // namespace

void PrintComment(const VString& text, bool written_inline) {
  VogPrintState& s = S();
  const VogPrettyPrinter& p = *s.printer;
  if (Tracing()) std::cout << "$PrintComment: " << text << "\n";
  int held = 0;
  if (s.g_xpos > 0) {
    held = VogDropHeldLine();
    if (held == 0) PutcEol('\n');
  }
  std::string head;  // what a line of the comment begins with
  if (written_inline && text.Len() >= 3) {
    // A comment line holding its text would read back as another comment:
    // without the blank of an empty "*> ", or, in column 1 of free format,
    // as a comment of the whole line. Written inline again, from area A,
    // it reads back as it was read.
    const char* t = text.CStr();
    head.assign(static_cast<size_t>(s.area_a_col), ' ');
    head += t[1] == '>' ? "*>" : "%";
    for (char c : head) PutcEol(static_cast<unsigned char>(c));
    PutCommentText(t + 3, text.Len() - 3, head);
  } else if (text.Len() > 0) {
    const char* t = text.CStr();
    int i = 0;
    bool fsc = p.gen_line_format == VOG_GEN_LF_FSC_FREE;
    char ind;
    if (t[0] == '\r') {
      ind = text.Len() > 1 ? t[1] : ' ';
      i = 2;
    } else {
      ind = t[0];
      i = 1;
      if (!fsc && (ind & 0x7F) != '#' && p.gen_line_format != VOG_GEN_LF_FREE) head.assign(6, ' ');
    }
    ind = static_cast<char>(ind & 0x7F);
    // The line after its indicator. A directive line that names the
    // source's format names the print's: a compiler reads the print in the
    // format it is written in.
    const char* rest = t + i;
    int n = text.Len() > i ? text.Len() - i : 0;
    std::string named;
    if (ind != '*' && ind != '/') {
      const std::string line = ind + std::string(rest, static_cast<size_t>(n));
      const char* format = VogLineFormatName(VogPrintLineFormat(p.gen_line_format));
      named = VogDirectiveNaming(line, line.find_first_not_of(' '), format).substr(1);
      rest = named.data();
      n = static_cast<int>(named.size());
    }
    // A ">>" line written from the indicator column stands after a blank in
    // free format, as such a line read in free format is printed again.
    if (p.gen_line_format == VOG_GEN_LF_FREE && ind == '>') head += ' ';
    if (!fsc || ind == '#') {
      head += ind;
    } else {
      // fsc-free lines have no indicator column: every comment, whatever
      // its indicator ('*', '/', a debugging line's 'D'), begins with "*>",
      // or its text would read as program text.
      head += " *>";
    }
    for (char c : head) PutcEol(static_cast<unsigned char>(c));
    if (head.back() == '>' || ind == '*' || ind == '/') {
      // A comment line goes on in comment lines of its own; a page eject
      // ejects once.
      if (head.back() == '/') head.back() = '*';
      if (head.back() == '*' && n > 0 && rest[0] == '>') {
        PutcEol('>');
        head += '>';
        ++rest;
        --n;
      }
      PutCommentText(rest, n, head);
    } else {
      // A directive, a debugging line or a line a skipped branch holds
      // cannot go on in another line: it is printed whole.
      if (s.g_xpos + n > s.right_margin)
        VogAddError(MSG_WARN, VogPrintFmt("Out line %d: a line that is no comment line goes beyond the right margin",
                                          s.line_no));
      for (int k = 0; k < n; ++k) PutcEol(static_cast<unsigned char>(rest[k]));
    }
  }
  PutcEol('\n');
  // The text after the comment goes on where the blanks had brought it.
  if (held > 0) VogHoldBlanks(held);
}

namespace {

// Only the file name of a copybook counts: it is never written outside the
// copybook directory.
VString CopybookFileName(const VString& name) { return VogFileBaseName(name, 1); }

// The file a copybook is written to beside its printed COPY statement. A
// statement generated from the tree names the copybook by its word, which
// the lexer upper-cased, while the search may have found the file only by
// folding the case back: the file takes the name as printed (with what the
// search added to it, such as a suffix), so that the statement names it on
// a file system that tells case. A name copied from the source, or one the
// file's name does not spell, leaves the source's file name.
VString CopybookFileAsPrinted(VogExpr* marker, const VString& name) {
  VString file = CopybookFileName(name);
  VogExpr* names = marker->ArgNo() > 0 ? marker->Args(0) : nullptr;
  VogExpr* word = names != nullptr && names->Oper() == OF_IN_LIST && names->ArgNo() > 0 ? names->Args(0) : nullptr;
  if (word == nullptr || word->Oper() != CHAR_STRING || VogSrcPrintable(word)) return file;
  const VString printed = WrittenImage(word);
  const int n = printed.Len();
  if (n == 0 || file.Len() < n || strncasecmp(file.CStr(), printed.CStr(), static_cast<size_t>(n)) != 0) return file;
  if (file.Len() > n && file.CStr()[n] != '.') return file;
  return printed + file.SubStr(n, file.Len() - n);
}

// Why a copybook cannot have a file of its own ("" when it can): it is then
// printed inline.
VString CopybookRefusal(const VString& name) {
  VogPrintState& s = S();
  if (s.stack_level + 1 > VOG_PRINT_FILE_LEVELS) {
    return VogPrintFmt("SourcePrint: copybook '%s' is nested deeper than %d levels: it is printed inline", name.CStr(),
                       VOG_PRINT_FILE_LEVELS - 1);
  }
  VString base = CopybookFileName(name);
  if (base.Len() == 0 || base.Equals(".") || base.Equals("..")) {
    return VogPrintFmt("SourcePrint: copybook name '%s' names no file: it is printed inline", name.CStr());
  }
  return VString();
}

// The output of the next level takes over: the column, the source line and
// the line number of this one are kept until it ends.
void PushLevel() {
  VogPrintState& s = S();
  VogFlushHeldBlanks();  // they belong to the file left
  VogPrintFileLevel& cur = s.files[s.stack_level];
  cur.saved_xpos = s.g_xpos;
  cur.saved_last_char = s.last_char;
  cur.saved_period_last = s.period_last;
  cur.saved_line_debug = s.line_debug;
  cur.saved_src_posn = s.last_line_src_posn;
  cur.saved_line_no = s.line_no;
  cur.saved_eol_src = s.eol_src;
  if (Tracing()) {
    std::cout << "***PrettyCOPY: Saved envt: file_name=" << cur.file_name << " g_xpos=" << s.g_xpos
              << " last_line_src_posn=" << VogTxtPosnStr(s.last_line_src_posn) << " line_no=" << s.line_no << "\n\n\n";
  }
  s.last_line_src_posn = VogNullPosn;
  s.eol_src = VogNullPosn;
  s.g_xpos = 0;
  s.last_char = 0;
  s.period_last = false;
  s.line_blank = 1;
  s.line_no = 1;
  ++s.stack_level;
}

// The output of the level below takes over again where it stood.
void PopLevel() {
  VogPrintState& s = S();
  VogPrintFileLevel& back = s.files[s.stack_level - 1];
  s.g_xpos = back.saved_xpos;
  s.last_char = back.saved_last_char;
  s.period_last = back.saved_period_last;
  s.line_debug = back.saved_line_debug;
  s.line_blank = s.g_xpos == 0;
  s.last_line_src_posn = back.saved_src_posn;
  s.line_no = back.saved_line_no;
  s.eol_src = back.saved_eol_src;
  if (Tracing()) {
    std::cout << "***PrettyCOPY: Restored envt: file_name=" << back.file_name << " g_xpos=" << s.g_xpos
              << " last_line_src_posn=" << VogTxtPosnStr(s.last_line_src_posn) << " line_no=" << s.line_no << "\n";
  }
  --s.stack_level;
}

VogPrintFileLevel& NextLevel(const VString& name, const VString& path) {
  VogPrintState& s = S();
  VogPrintFileLevel& f = s.files[s.stack_level + 1];
  f.file_name = name;
  f.path = path;
  f.saved_xpos = 0;
  f.saved_src_posn = VogNullPosn;
  f.saved_line_no = 1;
  f.saved_eol_src = VogNullPosn;
  f.src_ix = -1;
  f.plain = false;
  f.last_eol_src = VogNullPosn;
  f.out = nullptr;
  f.owned = false;
  f.kept = false;
  f.as_read = VString();
  f.indent_shift = 0;
  f.level_pending = false;
  return f;
}

// The mode's name, which begins its messages.
const char* ModeName() { return S().printer->gen_src ? "SourcePrint" : "PrettyPrint"; }

// Opens the copybook file of a begin marker at the next level; 0, or a
// failure code with a message.
int OpenCopybook(VogExpr* node, const VString& name, bool as_read) {
  VogPrintState& s = S();
  VString path = s.copy_dir;
  path += CopybookFileAsPrinted(node, name);
  int err = 0;
  if (s.out_files->MakeDirs(path, &err) != 0) {
    VogAddPError(node, MSG_SEVERE,
                 VogPrintFmt("SourcePrint: cannot create directory '%s': %s", path.CStr(), std::strerror(err)));
    return VOG_PRINT_MKDIR;
  }
  VogPrintFileLevel& f = NextLevel(name, path);
  f.as_read = as_read ? name : VString();
  // A copybook written before in this pass keeps its first text; a second
  // one of the same file is printed to memory and compared at its end. A
  // copybook written as its source holds it is written at its end; the
  // replaced text printed meanwhile goes nowhere.
  if (f.as_read.Len() > 0 || Written(path)) {
    f.out = new std::ostringstream;
  } else {
    VogPrintStream* os = new VogPrintStream;
    std::string why;
    if (s.out_files->Open(path, *os, &why) != 0) {
      delete os;
      VogAddPError(node, MSG_SEVERE,
                   VogPrintFmt("Starting Copybook: cannot open file '%s' for write: %s", name.CStr(), why.c_str()));
      return VOG_RC_OUT_FILE;
    }
    f.out = os;
  }
  f.owned = true;
  // Every instance is laid out from the level its file's text began at
  // first (a COPY inside an IF and one in a sentence of its own give one
  // text): its first line tells.
  f.level_pending = f.as_read.Len() == 0;
  PushLevel();
  // Written as its source file is (a file written as read is its bytes).
  VogBeginOutputText(FileIndexOf(name), false);
  return 0;
}

// A copybook COPYed with REPLACING that would be printed inline: its source
// text is the text before the replacing, so the COPY statement stays and the
// copybook's text is printed to memory, to be checked against its file.
int OpenKept(VogExpr* node, const VString& name) {
  VogPrintState& s = S();
  if (s.stack_level + 1 > VOG_PRINT_FILE_LEVELS) {
    VogAddPError(node, MSG_SEVERE,
                 VogPrintFmt("SourcePrint: copybook '%s' is COPYed with REPLACING %d levels deep: its text cannot be "
                             "printed",
                             name.CStr(), s.stack_level));
    return VOG_PRINT_COPY_CLASH;
  }
  VogPrintFileLevel& f = NextLevel(name, name);
  f.out = new std::ostringstream;
  f.owned = true;
  f.kept = true;
  PushLevel();
  VogBeginOutputText(FileIndexOf(name), false);
  return 0;
}

// A text as the source reader delivers it, compared line by line without
// the blanks that end a line and without a last line end.
std::string ComparableText(const std::string& text) {
  std::string out, line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
      line.clear();
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out += line;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// A copybook printed a second time must have the text of the first.
int CompareWithWritten(VogExpr* node, const VString& path, const std::string& text) {
  std::string had;
  if (S().out_files->ReadBack(path, &had) && had == text) return 0;
  VogAddPError(node, MSG_SEVERE,
               VogPrintFmt("%s: copybook '%s' was written before in this print with other text: "
                           "the file keeps the first text",
                           ModeName(), path.CStr()));
  return VOG_PRINT_COPY_CLASH;
}

// The file of a copybook whose text was replaced when it was read: the
// source file's own text, which the printed COPY statement (or REPLACE)
// replaces again when the program is read back.
int WriteAsRead(VogExpr* node, VogPrintFileLevel& f) {
  std::ifstream in(f.as_read.CStr(), std::ios::binary);
  std::string text;
  if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    VogAddPError(node, MSG_SEVERE,
                 VogPrintFmt("PrettyPrint: cannot read copybook '%s', whose text was replaced when it was read: "
                             "its file cannot be written",
                             f.as_read.CStr()));
    return VOG_PRINT_SRC_TEXT;
  }
  VogPrintState& s = S();
  if (Written(f.path)) return CompareWithWritten(node, f.path, text);
  VogPrintStream out;
  std::string why;
  if (s.out_files->Open(f.path, out, &why) != 0) {
    VogAddPError(node, MSG_SEVERE, VogPrintFmt("Starting Copybook: cannot open file '%s' for write: %s",
                                               f.file_name.CStr(), why.c_str()));
    return VOG_RC_OUT_FILE;
  }
  out << text;
  out.close();
  if (!out && !s.write_failed) {
    s.write_failed = 1;
    VogAddPError(node, MSG_SEVERE, VogPrintFmt("PrettyPrint: cannot write to file '%s'", f.path.CStr()));
  }
  return 0;
}

int CloseCopybook(VogExpr* node) {
  VogPrintState& s = S();
  if (s.stack_level <= 0) {
    VogAddPError(node, MSG_SEVERE, VString("SourcePrint: empty file stack"));
    return VOG_PRINT_FILE_STACK;
  }
  VogPrintFileLevel& f = s.files[s.stack_level];
  int rest = 0;
  if (s.printer->gen_src) {
    // The copybook's text ends as it was read (its blanks after the last word).
    const int file_ix = FileIndexOf(f.file_name);
    if (file_ix >= 0) rest = VogCopyBlankRest(file_ix);
  }
  VogEndOutputText();
  int r = 0;
  if (f.kept) {
    auto* mem = static_cast<std::ostringstream*>(f.out);
    std::ifstream source(f.path.CStr(), std::ios::binary);
    std::stringstream had;
    had << source.rdbuf();
    if (!source || ComparableText(had.str()) != ComparableText(mem->str())) {
      VogAddPError(node, MSG_SEVERE,
                   VogPrintFmt("SourcePrint: copybook '%s' is COPYed with REPLACING, and its text in the tree is not "
                               "the text of its file: the COPY statement cannot stand for it",
                               f.path.CStr()));
      r = VOG_PRINT_COPY_CLASH;
    }
  } else if (f.as_read.Len() > 0) {
    r = WriteAsRead(node, f);
  } else if (auto* mem = dynamic_cast<std::ostringstream*>(f.out)) {
    r = CompareWithWritten(node, f.path, mem->str());
  } else if (auto* os = dynamic_cast<VogPrintStream*>(f.out)) {
    os->close();
    if (!*os && !s.write_failed) {
      s.write_failed = 1;
      VogAddPError(node, MSG_SEVERE, VogPrintFmt("PrettyPrint: cannot write to file '%s'", f.path.CStr()));
    }
  }
  if (f.owned) delete f.out;
  f.out = nullptr;
  f.owned = false;
  f.kept = false;
  f.as_read = VString();
  PopLevel();
  if (r == 0) r = rest;
  if (r == 0 && s.write_failed) r = VOG_PRINT_WRITE;
  return r;
}

// Where the text of a COPY statement begins and ends: its first token and
// the end of its last one in the file it stands in (null when it has no
// positioned token).
VogTxtPosnRange StatementText(VogExpr* marker) {
  struct Found {
    VogTxtPosn first, end;
  } found;
  VogWalkTree(marker, &found,
              {.tokens = [](VogTokenList* tl, VogExpr*, void* ctx) -> unsigned char {
                 Found& f = *static_cast<Found*>(ctx);
                 for (VogTokenCell* c = tl->first; c != nullptr; c = c->next) {
                   const VogTxtPosnRange& r = c->token->range;
                   if (r.beg.IsNull() || r.end.IsNull()) continue;
                   if (f.first.IsNull()) f.first = r.beg;
                   if (r.end.file_ix == f.first.file_ix && r.end.Compare(f.end) > 0) f.end = r.end;
                   if (f.end.IsNull() && r.end.file_ix == f.first.file_ix) f.end = r.end;
                 }
                 return VOG_WALK_CHILDREN;
               },
               .name = "StatementText"});
  return VogTxtPosnRange{found.first, found.end};
}

// A marker that is not written as a file: the comment lines that show where
// the copybook's text begins and ends. In SourcePrint mode, copying resumes
// after the end of the COPY statement, whose text the copybook's replaces.
int PrintMarkerInline(VogExpr* node, const VString& name) {
  VogPrintState& s = S();
  const VogPrettyPrinter& p = *s.printer;
  if (IsCopyBegin(node->Oper())) {
    VogArgSlot* slot = node->ArgNo() > 0 ? node->ArgSlots(0) : nullptr;
    if (slot != nullptr) {
      if (unsigned char r = SrcPrintText(&slot->tokens, 0)) return r;
    }
    if (p.gen_src) {
      // The statement's text gives way to the copybook's; the text before
      // it is copied or was no program text.
      const VogTxtPosnRange statement = StatementText(node);
      if (unsigned char r = VogCheckCopiedBefore(statement.beg)) return r;
      s.inline_resume.emplace_back(name, statement.end);
    }
    if (p.gen_enter_exit_copy_comments) PrintComment(VogPrintFmt("* === Enter copylib %s ===", name.CStr()));
  } else {
    if (unsigned char r = SrcPrintText(&node->tail, 0)) return r;
    if (p.gen_enter_exit_copy_comments) PrintComment(VogPrintFmt("* === Exit copylib %s ===", name.CStr()));
    if (!s.inline_resume.empty() && s.inline_resume.back().first.Compare(name) == 0) {
      s.last_line_src_posn = s.inline_resume.back().second;
      VogNoteCopiedUpTo(s.last_line_src_posn);
      s.inline_resume.pop_back();
    }
  }
  s.drop_next_newline = 1;
  return 0;
}

bool InsideKept() {
  VogPrintState& s = S();
  return s.stack_level >= 2 && s.files[s.stack_level].kept;
}

MarkerWay BeginWay(VogExpr* node, const VString& name, int level) {
  VogPrintState& s = S();
  // Its text is copied anew wherever the copybook is COPYed.
  VogForgetCopiedText(name);
  if (InsideKept()) return MarkerWay::kKept;  // the text of a kept copybook holds its own COPY statements
  const bool file_mode = s.copy_dir.Len() > 0;
  const VString refusal = file_mode ? CopybookRefusal(name) : VString();
  if (file_mode && s.copies_inline.empty() && level == s.stack_level && refusal.Len() == 0) {
    const char* why = "";
    const MarkerWay way = DecideCopyWay(node, name, &why);
    if (way == MarkerWay::kInline && *why == '\0') {
      VogAddPError(node, MSG_WARN,
                   VogPrintFmt("PrettyPrint: copybook '%s' has words printed outside its COPY statement: it is "
                               "printed inline",
                               name.CStr()));
      s.copies_inline.push_back(name);
      return MarkerWay::kInline;
    }
    if (way == MarkerWay::kInline) {
      // Neither its source's text nor the replaced text would give this
      // instance back when read again: its text stays here.
      VogAddPError(node, MSG_WARN,
                   VogPrintFmt("PrettyPrint: copybook '%s' holds text replaced when it was read and %s: it is "
                               "printed inline",
                               name.CStr(), why));
      s.copies_inline.push_back(name);
      return MarkerWay::kInline;
    }
    if (Tracing()) {
      std::cout << "\n\n***PrettyCOPY: Open file " << name << " file_level=" << level
                << " stack_level=" << s.stack_level << " ***";
    }
    return way;
  }
  if (s.printer->gen_src && node->Oper() == STMT_INLINED_COPY_BEG && node->ArgNo() > STMT_INLINED_COPY_BEG__REPLACING) {
    if (Present(node->Args(STMT_INLINED_COPY_BEG__REPLACING))) return MarkerWay::kKept;
  }
  if (!file_mode) return MarkerWay::kInline;
  if (!s.copies_inline.empty()) {
    // A copybook inside one printed inline is printed inline too.
    VogAddPError(node, MSG_WARN,
                 VogPrintFmt("SourcePrint: copybook '%s' is inside a copybook printed inline: it is printed inline too",
                             name.CStr()));
    s.copies_inline.push_back(name);
  } else if (level == s.stack_level) {
    VogAddPError(node, MSG_WARN, refusal);
    s.copies_inline.push_back(name);
  } else {
    VogAddPError(node, MSG_WARN,
                 VogPrintFmt("%s: SourcePrint: starting Copybook '%s' of level %d: copybook was NOT expected to "
                             "be started at level %d. Copybook creation command ignored.",
                             VogTxtPosnStr(VogSrcPosnBegWalker(node)).CStr(), name.CStr(), level, s.stack_level));
  }
  return MarkerWay::kInline;
}

// kInline, kFile or kKept, or a failure code with a message in *rc.
MarkerWay EndWay(VogExpr* node, const VString& name, int level, int* rc) {
  VogPrintState& s = S();
  if (InsideKept() && name.Compare(s.files[s.stack_level].file_name) == 0) return MarkerWay::kKept;
  if (s.copy_dir.Len() == 0 || InsideKept()) return MarkerWay::kInline;
  if (!s.copies_inline.empty() && s.copies_inline.back().Compare(name) == 0) {
    // The end of a copybook that was refused a file of its own.
    s.copies_inline.pop_back();
    return MarkerWay::kInline;
  }
  if (s.stack_level <= 0) {
    VogAddPError(node, MSG_SEVERE, VString("SourcePrint: empty file stack"));
    *rc = VOG_PRINT_FILE_STACK;
    return MarkerWay::kInline;
  }
  if (level == s.stack_level - 1 && name.Compare(s.files[s.stack_level].file_name) == 0) {
    if (Tracing()) {
      std::cout << "\n***PrettyCOPY: Close file " << name << " file_level=" << level
                << " stack_file=" << s.files[s.stack_level].file_name << " stack_level=" << s.stack_level << " ***";
    }
    return MarkerWay::kFile;
  }
  VogAddPError(node, MSG_WARN,
               VogPrintFmt("SourcePrint: finishing Copybook '%s' of level %d: this copybook was not started. "
                           "Finish command ignored.",
                           name.CStr(), level));
  return MarkerWay::kInline;
}

int Finish(VogExpr* node, int measure, int entry_lvl, int r) {
  VogPrintState& s = S();
  if (measure) NoteTailMeasured(node);
  if (!measure) VogMarkGenEnd(node);
  // A failure was reported where it happened: the levels it left open
  // are no news to the nodes around it.
  if (r == 0 && s.gen_xstart != entry_lvl) {
    VogAddPError(node, MSG_SEVERE,
                 VogPrintFmt("%s: the text of this node ends %d indentation levels from where it began: the rest "
                             "of the program cannot be laid out",
                             ModeName(), s.gen_xstart - entry_lvl));
    r = VOG_PRINT_LEVEL;
  } else if (r == 0 && s.gen_xstart < 0) {
    VogAddPError(node, MSG_SEVERE,
                 VogPrintFmt("%s: the text of this node would begin left of the first column", ModeName()));
    r = VOG_PRINT_LEVEL;
  }
  if (r == 0 && s.write_failed) r = VOG_PRINT_WRITE;  // a full disk ends the print at once
  if (!measure && Tracing()) {
    std::cout << "#PrettyPrintOper()---: op=" << VogOperName(node->Oper()) << " g_xs=" << s.gen_xstart
              << " rc=" << r << "\n";
  }
  return r;
}

}  // namespace

namespace {

// Counts the operation nodes being printed, one for each level of the tree.
struct DepthGuard {
  DepthGuard() { ++S().depth; }
  ~DepthGuard() { --S().depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// A slot that holds no token and a node that stands nowhere in the source.
bool SlotNotInSource(VogArgSlot* slot) {
  return slot != nullptr && slot->tokens.IsEmpty() && slot->arg != nullptr && VogNotInSource(slot->arg);
}

}  // namespace

bool VogNotInSource(VogExpr* node) {
  if (node == nullptr) return false;
  switch (node->Oper()) {
    case DECL_DD_HIDDEN:
      return true;
    case DECL_DD_LIST:  // nothing but such entries
    case STMT_LIST:     // nothing but errors that set no word aside (an empty ELSE)
      if (!node->tail.IsEmpty() || node->ArgNo() == 0) return false;
      for (int i = 0; i < node->ArgNo(); ++i) {
        if (!SlotNotInSource(node->ArgSlots(i))) return false;
      }
      return true;
    case SECTION_LINKAGE:  // a section of such entries without a header
      return node->tail.IsEmpty() && node->ArgNo() == 1 && SlotNotInSource(node->ArgSlots(0));
    case STMT__SYNTAX_ERROR: {
      // An error that set no word aside (the words after a period that a
      // sentence took): nothing to print, not even a line.
      VogExpr* words = node->ArgNo() == 1 ? node->Args(0) : nullptr;
      return node->tail.IsEmpty() && node->ArgSlots(0)->tokens.IsEmpty() && words != nullptr &&
             words->Oper() == EX_EXEC_TOKEN_LIST && words->ArgNo() == 0 && words->tail.IsEmpty();
    }
    case SENTENCE_EMPTY: {
      // The period the parser implied where the source ended after words it
      // set aside: no period was written there.
      if (node->tail.IsEmpty() || node->ArgNo() != 0) return false;
      for (VogTokenCell* c = node->tail.first; c != nullptr; c = c->next) {
        const VogToken* t = c->token;
        if (t == nullptr || t->kind != SEP_DOT || t->range.beg.IsNull() || !(t->range.beg == t->range.end))
          return false;
      }
      return true;
    }
    default:
      return false;
  }
}

int VogPrintOper(VogExpr* node, int measure, int break_request) {
  VogPrintState& s = S();
  int op = node->Oper();
  // The symbol table is no program text, and neither are the entries the
  // parser declares that the source never held (the CICS EIB): they come
  // from the source as far as their mark tells, yet no text stands for
  // them, and their images would land wherever the next line is written.
  if (op == SYMBOL_TABLE_ELT_LIST || op == SYMBOL_TABLE_ELT || VogNotInSource(node)) return 0;
  if (TooDeep(node)) return VOG_PRINT_TOO_DEEP;
  DepthGuard level;
  int src_p = 0;
  if (measure) NoteMeasured(node);
  if (!measure) {
    src_p = VogSrcPrintable(node);
    VogMarkGenBegin(node);
    TraceEnter(node, src_p);
  }
  GeneratedText generated(!measure && !src_p);
  // Without the mode a debugging line is a comment: the words read from
  // such lines go back to such lines.
  DebugLines debug(!measure && !s.printer->gen_src && s.debug_lines == 0 && VogAnyDebuggingLine() &&
                   OnDebuggingLines(node));
  int entry_lvl = s.gen_xstart;
  const bool marker = IsCopyBegin(op) || IsCopyEnd(op);
  MarkerWay way = MarkerWay::kInline;
  VString name;
  if (!measure && marker) {
    name = MarkerName(node);
    int level = MarkerLevel(node);
    int rc = 0;
    way = IsCopyBegin(op) ? BeginWay(node, name, level) : EndWay(node, name, level, &rc);
    if (rc != 0) return Finish(node, measure, entry_lvl, rc);
    if (way == MarkerWay::kInline) return Finish(node, measure, entry_lvl, PrintMarkerInline(node, name));
  }
  int r = 0;
  const bool pretty = !s.printer->gen_src;
  if (!measure && pretty && (op == STMT_REPLACE || op == STMT_REPLACE_OFF)) {
    r = VogCheckReplacedText(node);
    if (r != 0) return Finish(node, measure, entry_lvl, r);
  }
  // A REPLACE does not act on the COPY statement, which goes before it.
  const bool copy_statement = !measure && IsCopyBegin(op);
  if (copy_statement) ++s.replaced_text_off;
  if (!measure && src_p) {
    r = SlotPrint(node);
  } else if (measure && !VogHasGenEntry(node) && VogSrcPrintable(node)) {
    // Copied from the source in the printing pass: no template is needed.
  } else {
    CGentry* e = nullptr;
    r = FindCGentry(&e, node);
    if (r == 0) r = PrettyPrint(node, e->templ, measure, break_request, 1);
  }
  if (copy_statement) --s.replaced_text_off;
  if (r == 0 && !measure && pretty && op == STMT_REPLACE) VogReplaceInForce(node);
  if (r == 0 && !measure && marker) {
    VogFlushDeferredLeaves();  // they belong to the statement, not to the copybook
    if (!IsCopyBegin(op)) {
      // Comments after the copybook's last entry end its file: the end
      // marker's template printed them.
      r = CloseCopybook(node);
    } else if (way == MarkerWay::kKept) {
      r = OpenKept(node, name);
    } else {
      r = OpenCopybook(node, name, way == MarkerWay::kAsRead);
    }
  }
  return Finish(node, measure, entry_lvl, r);
}

namespace {

// The bodies are installed before main, before any tree is printed.
struct InstallBodies {
  InstallBodies() { VogTreePrintHooks = VogPrintHooks{VogPrintLeaf, VogPrintStrConst, VogPrintOper}; }
} install_bodies;

}  // namespace
