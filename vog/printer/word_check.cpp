#include "vog/printer/word_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "vog/lexer/lexer_settings.h"
#include "vog/ops/oper.h"
#include "vog/parser/parser.h"
#include "vog/parser/slot_posn.h"
#include "vog/printer/print_state.h"
#include "vog/printer/src_file.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

// A position as one number, to sort and compare positions of one file.
uint32_t Key(const VogTxtPosn& p) { return static_cast<uint32_t>(p.line) << 8 | p.col; }

bool Plain(const VogTxtPosn& p) { return !p.IsNull() && !p.IsInfinite(); }

// Comments, blanks and separators: no word of the program.
bool NoWord(const VogToken* t) {
  const int k = t->kind;
  return (k >= CM_BLANK_LINE && k <= CM_LIBR_INC) || k == SEP_SPACE || k == PRESERVED_SPACE || k == SEP_COMMA ||
         k == SEP_SEMI || k == SEP_EOF || k == SEP_COPY_EOF;
}

// A word PrettyPrint prints from its token: the text it prints.
struct Printed {
  const VogToken* token;
  VString text;
};

// What the tree holds of one source file.
struct FileWords {
  std::vector<std::pair<uint32_t, uint32_t>> spans;  // [begin, end) of the text its tokens hold
  std::vector<uint32_t> run_begins, run_ends;        // replaced text: where runs begin, where they end
  std::vector<uint32_t> copy_replacing;              // where COPY statements with REPLACING begin
  std::vector<Printed> printed;
};

struct Collected {
  std::vector<FileWords> files;
  // Text that REPLACE or COPY ... REPLACING replaced word for word keeps
  // the place of the word it replaced: its words are not compared. The
  // copybooks COPYed with REPLACING, and the first REPLACE statement (the
  // words after it in its file, and every other file, are taken as
  // replaced).
  std::vector<int> replaced_files;
  VogTxtPosn first_replace;

  FileWords& File(int ix) {
    if (files.size() <= static_cast<size_t>(ix)) files.resize(static_cast<size_t>(ix) + 1);
    return files[static_cast<size_t>(ix)];
  }
  void Span(const VogTxtPosn& b, const VogTxtPosn& e) {
    if (Plain(b) && Plain(e) && b.file_ix == e.file_ix && Key(b) < Key(e))
      File(b.file_ix).spans.emplace_back(Key(b), Key(e));
  }
  void Token(const VogToken* t) {
    // The blank tokens that the slot positions add after a parse cover
    // whatever stands between a slot's tokens and its child: text a syntax
    // error dropped too.
    if (t->kind == SEP_SPACE || t->kind == PRESERVED_SPACE) return;
    const VogTxtPosn& b = t->range.beg;
    const VogTxtPosn& e = t->range.end;
    if (Plain(b) && Plain(e)) {
      Span(b, e);
    } else if (Plain(b)) {
      // Text REPLACE or COPY REPLACING replaced: its first token knows where
      // it begins, its last where it ends.
      File(b.file_ix).run_begins.push_back(Key(b));
    } else if (Plain(e)) {
      File(e.file_ix).run_ends.push_back(Key(e));
    }
  }
  // A word printed as `text` from its token, compared when it stands on one line.
  void Word(const VogToken* t, const VString& text) {
    const VogTxtPosn& b = t->range.beg;
    const VogTxtPosn& e = t->range.end;
    if (Plain(b) && Plain(e) && b.file_ix == e.file_ix && b.line == e.line && b.col < e.col)
      File(b.file_ix).printed.push_back(Printed{t, text});
  }
};

// The words of pseudo-text have no tokens: its text is what stands between
// its delimiters.
void PseudoText(VogExpr* node, Collected& c) {
  VogArgSlot* open = node->ArgNo() > 0 ? node->ArgSlots(0) : nullptr;
  const VogToken* first = nullptr;
  const VogToken* last = nullptr;
  for (VogTokenCell* k = open != nullptr ? open->tokens.first : nullptr; k != nullptr; k = k->next)
    if (k->token != nullptr && k->token->kind == SEP_EQEQ) first = k->token;
  for (VogTokenCell* k = node->tail.first; k != nullptr; k = k->next)
    if (k->token != nullptr && k->token->kind == SEP_EQEQ && last == nullptr) last = k->token;
  if (first != nullptr && last != nullptr) c.Span(first->range.beg, last->range.end);
}

// The registry index of a copybook's file name; -1 when it is not there.
int FileIndexOf(const VString& name) {
  const VStringCountArray& names = VogSrcFileNames();
  for (int i = 1; i < names.count; ++i)
    if (names.cells[i].text.Compare(name) == 0) return i;
  return -1;
}

void NoteReplacing(VogExpr* node, Collected& c) {
  const int op = node->Oper();
  if (op == STMT_REPLACE) {
    const VogTxtPosn at = VogSrcPosnBegWalker(node);
    if (Plain(at) && (c.first_replace.IsNull() || (at.file_ix == c.first_replace.file_ix &&
                                                   at.Compare(c.first_replace) < 0)))
      c.first_replace = at;
    return;
  }
  if ((op != STMT_INLINED_COPY_BEG && op != STMT_INLINED_INCLUDE_BEG) || node->ArgNo() < 3) return;
  VogExpr* replacing = node->Args(1);
  VogExpr* file = node->Args(2);
  if (replacing == nullptr || replacing->Oper() == NULL_NODE || file == nullptr || !file->HasImage() ||
      file->Image() == nullptr)
    return;
  // Its REPLACING operands written as plain words are in no token of the
  // tree: the statement's text stands for them.
  const VogTxtPosn at = VogSrcPosnBegWalker(node);
  if (Plain(at)) c.File(at.file_ix).copy_replacing.push_back(Key(at));
  const int ix = FileIndexOf(*file->Image());
  if (ix > 0) c.replaced_files.push_back(ix);
}

unsigned char Pre(VogExpr* node, void* ctx) {
  Collected& c = *static_cast<Collected*>(ctx);
  if (node->Oper() == SYMBOL_TABLE_ELT_LIST) return VOG_WALK_SKIP;
  if (node->Oper() == COPY_EQEQS) PseudoText(node, c);
  NoteReplacing(node, c);
  return VOG_WALK_CHILDREN;
}

// A literal, a number or a picture: a word only a leaf prints, as its
// image. Kept in a list of an operation node, it is printed nowhere. (Names
// are not told apart so: a function's name or a word of a COPY statement
// stands in such a list, and the template prints it.) Neither is any word
// of a clause given twice, which the parse ignores.
bool Unprinted(const VogToken* t) { return (t->kind >= TK_NONNUM_LIT && t->kind <= TK_PIC_CHAR_STRING) || t->ignored; }

unsigned char Tokens(VogTokenList* list, VogExpr* node, void* ctx) {
  Collected& c = *static_cast<Collected*>(ctx);
  // A leaf prints its image for its word.
  const bool leaf = node != nullptr && node->HasImage() && list == &node->tail;
  const VogToken* word = nullptr;
  int words = 0;
  for (VogTokenCell* k = list->first; k != nullptr; k = k->next) {
    const VogToken* t = k->token;
    if (t == nullptr) continue;
    if (leaf || !Unprinted(t)) c.Token(t);
    if (NoWord(t)) continue;
    ++words;
    word = t;
    // A word of a syntax error that no node holds is printed from its token.
    if (!leaf && t->kind == PRESERVED_STRING) c.Word(t, t->text);
  }
  if (leaf && words == 1 && node->Image() != nullptr) c.Word(word, *node->Image());
  return VOG_WALK_CHILDREN;
}

// The columns of program text in the line format of the parse: the
// indicator column and the sequence and identification areas hold none.
struct TextArea {
  int first = 7;
  int end = 72;
  bool fixed = true;
};

TextArea AreaOf(int line_format) {
  switch (line_format) {
    case VOG_LINE_FORMAT_FREE:
      return TextArea{0, 256, false};
    case VOG_LINE_FORMAT_FIXED:
      return TextArea{7, 72, true};
    default:
      return TextArea{7, 256, true};
  }
}

// Blanks and the separators the tree does not keep.
bool Separator(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == ',' || c == ';' || c == 0x1a; }

// The text of a file, line by line, as positions number it.
class Lines {
 public:
  explicit Lines(int file_ix) : file_ix_(file_ix) {}

  // false (with a message) when the file cannot be read.
  bool Read() {
    VString err;
    if (f_.SetPosn(VogTxtPosn(1, static_cast<unsigned>(file_ix_), 0), err) != 0) {
      VogAddError(MSG_SEVERE, VogPrintFmt("PrettyPrint: cannot read '%s' to check the words of the program: %s",
                                          VogSrcFileName(file_ix_).CStr(), err.CStr()));
      return false;
    }
    std::string line;
    for (int c; (c = f_.Getc()) != -1;) {
      if (c == '\n') {
        lines_.push_back(std::move(line));
        line.clear();
        continue;
      }
      // Columns as positions count them: a tab moves to the next multiple of 8.
      if (c == '\t') {
        do line += ' ';
        while (line.size() % 8 != 0);
      } else {
        line += static_cast<char>(c);
      }
    }
    if (!line.empty()) lines_.push_back(std::move(line));
    return true;
  }
  // The line numbered `n` from 1 (empty beyond the file's end).
  const std::string& Line(int n) const {
    static const std::string none;
    return n >= 1 && static_cast<size_t>(n) <= lines_.size() ? lines_[static_cast<size_t>(n) - 1] : none;
  }
  int Count() const { return static_cast<int>(lines_.size()); }

 private:
  int file_ix_;
  VogSrcFile f_;
  std::vector<std::string> lines_;
};

// A whole comment line of its own (the tree may not keep every one).
bool CommentLine(const std::string& line, const TextArea& area) {
  if (area.fixed) {
    if (line.size() > 6 && std::strchr("*/", line[6]) != nullptr) return true;
    return !line.empty() && (line[0] == '*' || line[0] == '/');
  }
  size_t i = line.find_first_not_of(' ');
  return i != std::string::npos && line[i] == '*' && (i == 0 || (i + 1 < line.size() && line[i + 1] == '>'));
}

std::string WordAt(const std::string& line, size_t col) {
  size_t end = col;
  const char quote = line[col] == '"' || line[col] == '\'' ? line[col] : 0;
  if (quote != 0) {
    // A literal up to its quote.
    end = line.find(quote, col + 1);
    end = end == std::string::npos ? line.size() : end + 1;
  }
  while (end < line.size() && !Separator(static_cast<unsigned char>(line[end]))) ++end;
  if (end > col + 1 && line[end - 1] == '.') --end;  // the period that ends a sentence or an entry
  return line.substr(col, std::min<size_t>(end - col, 30));
}

// Program text of the file that no token holds: the first such word, or 0.
int CheckCovered(int file_ix, FileWords& fw, const Lines& text, const TextArea& area) {
  std::vector<std::pair<uint32_t, uint32_t>>& spans = fw.spans;
  // Each run of replaced text ends at the first end after its begin.
  std::sort(fw.run_ends.begin(), fw.run_ends.end());
  for (uint32_t b : fw.run_begins) {
    auto e = std::lower_bound(fw.run_ends.begin(), fw.run_ends.end(), b);
    if (e != fw.run_ends.end()) spans.emplace_back(b, *e);
  }
  // A COPY statement with REPLACING reaches its period.
  for (uint32_t b : fw.copy_replacing) {
    char quote = 0;
    for (int n = static_cast<int>(b >> 8); n <= text.Count(); ++n) {
      const std::string& line = text.Line(n);
      size_t col = n == static_cast<int>(b >> 8) ? (b & 0xFFu) : static_cast<size_t>(area.first);
      bool ended = false;
      for (; col < line.size() && col < static_cast<size_t>(area.end) && col < 256; ++col) {
        const char ch = line[col];
        if (quote != 0) {
          if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
          quote = ch;
        } else if (ch == '.' && (col + 1 >= line.size() || Separator(static_cast<unsigned char>(line[col + 1])))) {
          spans.emplace_back(b, static_cast<uint32_t>(n) << 8 | static_cast<uint32_t>(col + 1));
          ended = true;
          break;
        }
      }
      if (ended) break;
    }
  }
  std::sort(spans.begin(), spans.end());
  size_t next = 0;
  uint32_t covered_to = 0;  // the spans that begin up to here cover the text below it
  for (int n = 1; n <= text.Count(); ++n) {
    const std::string& line = text.Line(n);
    if (CommentLine(line, area)) continue;
    const size_t end = std::min<size_t>(line.size(), static_cast<size_t>(area.end));
    for (size_t col = static_cast<size_t>(area.first); col < end && col < 256; ++col) {
      const unsigned char c = static_cast<unsigned char>(line[col]);
      if (Separator(c)) continue;
      const uint32_t at = static_cast<uint32_t>(n) << 8 | static_cast<uint32_t>(col);
      while (next < spans.size() && spans[next].first <= at) covered_to = std::max(covered_to, spans[next++].second);
      if (at < covered_to) continue;
      // A comment the tree did not keep is no word.
      if (c == '*' && col + 1 < line.size() && line[col + 1] == '>') break;
      VogTxtPosn p(static_cast<unsigned>(n), static_cast<unsigned>(file_ix), static_cast<unsigned>(col));
      VogAddError(MSG_SEVERE,
                  VogPrintFmt("PrettyPrint: the word '%s' at %s is not printed from the tree (the parse dropped "
                              "it with an error): the program cannot be printed with all its words",
                              WordAt(line, col).c_str(), VogTxtPosnStr(p).CStr()));
      return VOG_PRINT_TEXT_LOST;
    }
  }
  return 0;
}

// The text as words compare: blanks between words as one, upper case.
std::string Comparable(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

int CheckSpelled(int file_ix, FileWords& fw, const Lines& text, const Collected& c) {
  if (std::find(c.replaced_files.begin(), c.replaced_files.end(), file_ix) != c.replaced_files.end()) return 0;
  const VogTxtPosn& rep = c.first_replace;
  if (!rep.IsNull() && rep.file_ix != file_ix) return 0;
  for (const Printed& w : fw.printed) {
    const VogTxtPosnRange& r = w.token->range;
    if (!rep.IsNull() && r.beg.Compare(rep) > 0) continue;
    const std::string& line = text.Line(r.beg.line);
    if (static_cast<size_t>(r.beg.col) >= line.size()) continue;
    const std::string written = line.substr(r.beg.col, static_cast<size_t>(r.end.col - r.beg.col));
    if (Comparable(written) == Comparable(w.text.CStr())) continue;
    VogAddError(MSG_SEVERE, VogPrintFmt("PrettyPrint: '%s' would be printed for '%s' at %s, which the program wrote: "
                                        "the program cannot be printed with its words",
                                        w.text.CStr(), written.c_str(), VogTxtPosnStr(r.beg).CStr()));
    return VOG_PRINT_OTHER_WORD;
  }
  return 0;
}

}  // namespace

int VogCheckProgramWords(VogExpr* tree) {
  int result = 0, line_format = 0;
  // Only a parse that reported errors loses words; a tree changed since its
  // parse no longer holds the words of its files.
  if (tree == nullptr || !VogParseResult(tree, &result, &line_format) || result < VOG_PARSE_ERRORS) return 0;
  const long parsed = VogParsedSourceNodes(tree);
  if (parsed < 0 || parsed != VogCountSourceNodes(tree)) return 0;
  Collected c;
  VogWalkTree(tree, &c, {.pre = Pre, .tokens = Tokens, .name = "VogCheckProgramWords"});
  const TextArea area = AreaOf(line_format);
  for (size_t ix = 1; ix < c.files.size(); ++ix) {
    FileWords& fw = c.files[ix];
    if (fw.spans.empty() && fw.printed.empty()) continue;
    Lines text(static_cast<int>(ix));
    if (!text.Read()) return VOG_PRINT_SRC_FILE;
    if (int r = CheckSpelled(static_cast<int>(ix), fw, text, c)) return r;
    if (int r = CheckCovered(static_cast<int>(ix), fw, text, area)) return r;
  }
  return 0;
}
