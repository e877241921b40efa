#include "vog/printer/replaced_text.h"

#include <cctype>

#include "lbase/vstring.h"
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

std::vector<std::string> VogTextWords(const std::string& t) {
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
      words.emplace_back(".");
      ++i;
    } else if (c == '(' || c == ')' || c == ':') {
      words.emplace_back(1, c);
      ++i;
    } else if (IsQuote(c) || (i + 1 < n && IsQuote(t[i + 1]) && std::isalpha(static_cast<unsigned char>(c)))) {
      size_t b = i;
      if (!IsQuote(c)) ++i;
      char q = t[i++];
      // A doubled quote stands for one inside the literal.
      while (i < n && !(t[i] == q && (i + 1 >= n || t[i + 1] != q))) i += t[i] == q ? 2 : 1;
      if (i < n) ++i;
      words.push_back(t.substr(b, i - b));
    } else {
      size_t b = i;
      while (i < n && !IsBlank(t[i]) && t[i] != '(' && t[i] != ')' && t[i] != ':' && !IsQuote(t[i]) &&
             !((t[i] == '.' || t[i] == ',' || t[i] == ';') && separator_end(i)))
        ++i;
      words.push_back(t.substr(b, i - b));
    }
  }
  return words;
}

int VogReplacePatternFound(VogExpr* replace, const std::vector<std::string>& words) {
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
      if (u == units.size()) return k;
    }
  }
  return -1;
}

unsigned char VogCheckReplacedText(VogExpr* at) {
  VogPrintState& s = VogPState;
  VogExpr* replace = s.replace_printed;
  std::string text;
  text.swap(s.replaced_text);
  s.replace_printed = nullptr;
  if (replace == nullptr) return 0;
  int k = VogReplacePatternFound(replace, VogTextWords(text));
  if (k < 0) return 0;
  VogAddPError(at != nullptr ? at : replace, MSG_SEVERE,
               VogPrintFmt("PrettyPrint: the text printed under the REPLACE statement at %s holds what its phrase %d "
                           "replaces: read back, it would be replaced again",
                           VogTxtPosnStr(VogSrcPosnBegWalker(replace)).CStr(), k + 1));
  return VOG_PRINT_REPLACED_AGAIN;
}

void VogReplaceInForce(VogExpr* replace) {
  VogPrintState& s = VogPState;
  s.replace_printed = replace;
  s.replaced_text.clear();
}
