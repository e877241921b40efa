#include "vog/printer/replaced_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "lbase/vstring.h"
#include "vog/parser/slot_posn.h"
#include "vog/printer/print_state.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// A literal's text: the quote first, or after one prefix letter (X"...").
bool IsLiteral(const std::string& w) {
  return !w.empty() && (IsQuote(w[0]) || (w.size() > 1 && IsQuote(w[1])));
}

// The units of a pattern: the images of the word nodes below `n`.
void Units(VogExpr* n, std::vector<std::string>& out) {
  if (n == nullptr || n->Oper() == NULL_NODE) return;
  if (n->HasImage()) {
    if (const VString* img = n->Image()) out.emplace_back(img->CStr(), static_cast<size_t>(img->Len()));
    return;
  }
  for (int i = 0; i < n->ArgNo(); ++i) Units(n->Args(i), out);
}

bool SameWord(const std::string& unit, const std::string& word) {
  if (IsLiteral(unit) || IsLiteral(word)) return unit == word;
  return VogStrCaseCmp(unit.c_str(), word.c_str()) == 0;
}

}  // namespace

std::vector<std::string> VogTextWords(const std::string& t, std::vector<size_t>* offsets) {
  std::vector<std::string> words;
  const size_t n = t.size();
  size_t i = 0;
  auto separator_end = [&](size_t k) { return k + 1 >= n || IsBlank(t[k + 1]); };
  while (i < n) {
    char c = t[i];
    if (IsBlank(c)) {
      ++i;
    } else if ((c == ',' || c == ';') && separator_end(i)) {
      ++i;
    } else if (c == '.' && separator_end(i)) {
      if (offsets != nullptr) offsets->push_back(i);
      words.emplace_back(".");
      ++i;
    } else if (c == '(' || c == ')' || c == ':') {
      if (offsets != nullptr) offsets->push_back(i);
      words.emplace_back(1, c);
      ++i;
    } else if (IsQuote(c) || (i + 1 < n && IsQuote(t[i + 1]) && std::isalpha(static_cast<unsigned char>(c)))) {
      size_t b = i;
      if (offsets != nullptr) offsets->push_back(b);
      if (!IsQuote(c)) ++i;
      char q = t[i++];
      // A doubled quote stands for one inside the literal.
      while (i < n && !(t[i] == q && (i + 1 >= n || t[i + 1] != q))) i += t[i] == q ? 2 : 1;
      if (i < n) ++i;
      words.push_back(t.substr(b, i - b));
    } else {
      size_t b = i;
      if (offsets != nullptr) offsets->push_back(b);
      while (i < n && !IsBlank(t[i]) && t[i] != '(' && t[i] != ')' && t[i] != ':' && !IsQuote(t[i]) &&
             !((t[i] == '.' || t[i] == ',' || t[i] == ';') && separator_end(i)))
        ++i;
      words.push_back(t.substr(b, i - b));
    }
  }
  return words;
}

int VogReplacePatternFound(VogExpr* replace, const std::vector<std::string>& words, size_t* found_at) {
  VogExpr* phrases = replace != nullptr && replace->ArgNo() > 0 ? replace->Args(0) : nullptr;
  if (phrases == nullptr) return -1;
  for (int k = 0; k < phrases->ArgNo(); ++k) {
    VogExpr* by = phrases->Args(k);
    std::vector<std::string> units;
    if (by != nullptr && by->ArgNo() > 0) Units(by->Args(0), units);
    if (units.empty()) continue;
    for (size_t at = 0; at + units.size() <= words.size(); ++at) {
      size_t u = 0;
      while (u < units.size() && SameWord(units[u], words[at + u])) ++u;
      if (u == units.size()) {
        if (found_at != nullptr) *found_at = at;
        return k;
      }
    }
  }
  return -1;
}

namespace {

// Where the text of a statement ends in the file it begins in.
VogTxtPosn EndOf(VogExpr* node, const VogTxtPosn& begin) {
  struct Found {
    int file_ix;
    VogTxtPosn end;
  } found{begin.file_ix, begin};
  VogWalkTree(node, &found,
              {.tokens = [](VogTokenList* tl, VogExpr*, void* ctx) -> unsigned char {
                 Found& f = *static_cast<Found*>(ctx);
                 for (VogTokenCell* c = tl->first; c != nullptr; c = c->next) {
                   const VogTxtPosn& e = c->token->range.end;
                   if (!e.IsNull() && !e.IsInfinite() && e.file_ix == f.file_ix && e.Compare(f.end) > 0) f.end = e;
                 }
                 return VOG_WALK_CHILDREN;
               },
               .name = "ReplaceEnd"});
  return found.end;
}

// A line the lexer reads no program text from: a comment line, a directive
// line, a debugging line.
bool NoProgramText(const std::string& line, bool fixed) {
  if (fixed) {
    if (line.size() > 6 && std::strchr("*/Dd$", line[6]) != nullptr) return true;
  } else if (!line.empty() && std::strchr("*/", line[0]) != nullptr) {
    return true;
  }
  const size_t first = line.find_first_not_of(' ', fixed ? 6 : 0);
  return first != std::string::npos && (line[first] == '$' || line.compare(first, 2, ">>") == 0 ||
                                         line.compare(first, 2, "*>") == 0);
}

// The program text of a file from `from` up to `to` (null: its end), as
// the lexer reads it (the text area of each line, no comment), with the
// position each character stands at; false when the file cannot be read.
bool ProgramText(const VogTxtPosn& from, const VogTxtPosn& to, bool fixed, std::string* text,
                 std::vector<VogTxtPosn>* posns) {
  std::ifstream in(VogSrcFileName(from.file_ix).CStr(), std::ios::binary);
  if (!in) return false;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n < from.line) continue;
    if (!to.IsNull() && n > to.line) break;
    if (NoProgramText(line, fixed)) continue;
    size_t b = fixed ? 7 : 0, e = fixed ? std::min<size_t>(line.size(), 72) : line.size();
    if (n == from.line) b = std::max<size_t>(b, from.col);
    if (!to.IsNull() && n == to.line) e = std::min<size_t>(e, to.col);
    // An inline comment ends the text of its line.
    char quote = 0;
    for (size_t i = b; i < e; ++i) {
      const char c = line[i];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '*' && i + 1 < e && line[i + 1] == '>') {
        e = i;
        break;
      }
    }
    for (size_t i = b; i < e; ++i) {
      *text += line[i];
      posns->push_back(VogTxtPosn(static_cast<uint16_t>(n), from.file_ix, static_cast<unsigned>(i)));
    }
    *text += '\n';
    posns->push_back(VogTxtPosn(static_cast<uint16_t>(n), from.file_ix, static_cast<unsigned>(e)));
  }
  return true;
}

// A REPLACE statement in a branch of conditional compilation, in force over
// the text up to `next` (the next REPLACE, or the end when null): 0 when it
// replaced none of that text, else a failure with a message naming where
// it did. Text of another file in its range (a copybook COPYed there, text
// up to a REPLACE in another file) is not read: it fails too.
unsigned char CheckConditionalReplace(VogExpr* replace, VogExpr* next) {
  const VogTxtPosn begin = VogSrcPosnBegWalker(replace);
  if (begin.IsNull()) return 0;
  const VogTxtPosn from = EndOf(replace, begin);
  const VogTxtPosn to = next != nullptr ? VogSrcPosnBegWalker(next) : VogNullPosn;
  int result = 0, line_format = VOG_LINE_FORMAT_FIXED;
  VogParseResult(VogTreeRoot(replace), &result, &line_format);
  std::string text;
  std::vector<VogTxtPosn> posns;
  std::string what;
  if (!to.IsNull() && to.file_ix != from.file_ix) {
    what = "is in force up to a REPLACE in another file, at " + std::string(VogTxtPosnStr(to).CStr());
  } else if (!ProgramText(from, to, line_format != VOG_LINE_FORMAT_FREE, &text, &posns)) {
    what = "is in force over text that cannot be read again";
  } else {
    std::vector<size_t> offsets;
    const std::vector<std::string> words = VogTextWords(text, &offsets);
    size_t at = 0;
    for (size_t i = 0; i < words.size() && what.empty(); ++i) {
      if (VogStrCaseCmp(words[i].c_str(), "COPY") == 0)
        what = "is in force over the text of a copybook, COPYed at " +
               std::string(VogTxtPosnStr(posns[offsets[i]]).CStr());
    }
    if (what.empty() && VogReplacePatternFound(replace, words, &at) >= 0)
      what = "replaced '" + words[at] + "' at " + std::string(VogTxtPosnStr(posns[offsets[at]]).CStr());
  }
  if (what.empty()) return 0;
  VogAddPError(replace, MSG_SEVERE,
               VogPrintFmt("PrettyPrint: the REPLACE statement at %s stands in a branch of conditional compilation "
                           "and %s: the print would hold the text this branch makes, whatever the condition",
                           VogTxtPosnStr(begin).CStr(), what.c_str()));
  return VOG_PRINT_REPLACED_AGAIN;
}

// The first word of a directive line: ">>" and its word, or "$" and its.
std::string DirectiveWord(const VString& text) {
  const char* t = text.CStr();
  const int n = text.Len();
  int i = 0;
  while (i < n && (t[i] & 0x7F) == ' ') ++i;
  std::string word;
  if (i + 1 < n && t[i] == '>' && t[i + 1] == '>') {
    i += 2;
    while (i < n && t[i] == ' ') ++i;
  } else if (i < n && (t[i] & 0x7F) == '$') {
    ++i;
  } else {
    return word;
  }
  while (i < n && t[i] != ' ') word += static_cast<char>(std::toupper(static_cast<unsigned char>(t[i++])));
  return word;
}

}  // namespace

void VogNoteDirectiveLine(const VString& text) {
  VogPrintState& s = VogPState;
  const std::string word = DirectiveWord(text);
  if (word == "IF") {
    ++s.directive_depth;
  } else if ((word == "END-IF" || word == "END") && s.directive_depth > 0) {
    --s.directive_depth;
  }
}

unsigned char VogCheckReplacedText(VogExpr* at) {
  VogPrintState& s = VogPState;
  VogExpr* replace = s.replace_printed;
  const bool conditional = s.replace_conditional;
  std::string text;
  text.swap(s.replaced_text);
  s.replace_printed = nullptr;
  s.replace_conditional = false;
  if (replace == nullptr) return 0;
  int k = VogReplacePatternFound(replace, VogTextWords(text));
  if (k < 0) return conditional ? CheckConditionalReplace(replace, at) : 0;
  VogAddPError(at != nullptr ? at : replace, MSG_SEVERE,
               VogPrintFmt("PrettyPrint: the text printed under the REPLACE statement at %s holds what its phrase %d "
                           "replaces: read back, it would be replaced again",
                           VogTxtPosnStr(VogSrcPosnBegWalker(replace)).CStr(), k + 1));
  return VOG_PRINT_REPLACED_AGAIN;
}

void VogReplaceInForce(VogExpr* replace) {
  VogPrintState& s = VogPState;
  s.replace_printed = replace;
  s.replace_conditional = s.directive_depth > 0;
  s.replaced_text.clear();
}
