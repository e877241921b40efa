#include "vog/lexer/format_lines.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "lbase/vstring.h"
#include "vog/lexer/lexer_settings.h"

namespace {

int SkipBlanks(const char* line, int len, int i) {
  while (i < len && line[i] == ' ') ++i;
  return i;
}

// The word at `i` is `w` (upper case), in any case, up to a blank or the end.
bool WordIs(const char* line, int len, int i, const char* w) {
  const int n = static_cast<int>(std::strlen(w));
  if (len - i < n) return false;
  for (int j = 0; j < n; ++j)
    if (VogCharToUpper(line[i + j]) != w[j]) return false;
  return i + n == len || line[i + n] == ' ';
}

// Where a format's name stands in its line: [b, e).
struct Name {
  int b, e;
};

// A format's name is a COBOL word: FREE or another (FIXED, VARIABLE, ...).
bool FormatName(const char* line, Name n) {
  if (n.e <= n.b) return false;
  for (int j = n.b; j < n.e; ++j)
    if (!std::isalnum(static_cast<unsigned char>(line[j])) && line[j] != '-') return false;
  return true;
}

// >>SOURCE [FORMAT] [IS] name, read from after SOURCE; GnuCOBOL takes no
// literal for the name.
void SourceLineName(const char* line, int len, int i, std::vector<Name>* names) {
  i = SkipBlanks(line, len, i);
  if (WordIs(line, len, i, "FORMAT")) i = SkipBlanks(line, len, i + 6);
  if (WordIs(line, len, i, "IS")) i = SkipBlanks(line, len, i + 2);
  Name n{i, i};
  while (n.e < len && line[n.e] != ' ') ++n.e;
  if (FormatName(line, n)) names->push_back(n);
}

// The end of a $SET word: the next blank outside quotes.
int SetWordEnd(const char* line, int len, int i) {
  while (i < len && line[i] != ' ') {
    const char q = line[i++];
    if (q == '"' || q == '\'') {
      while (i < len && line[i] != q) ++i;
      if (i < len) ++i;
    }
  }
  return i;
}

// The directives of a $SET line, read from after $SET: each SOURCEFORMAT
// among them names a format by its parameter, "name", 'name' or (name),
// against it or after blanks.
void SetLineNames(const char* line, int len, int i, std::vector<Name>* names) {
  static const char kWord[] = "SOURCEFORMAT";
  const int n = static_cast<int>(sizeof kWord) - 1;
  for (i = SkipBlanks(line, len, i); i < len; i = SkipBlanks(line, len, i)) {
    const int b = i;
    i = SetWordEnd(line, len, i);
    bool is_word = i - b >= n;
    for (int j = 0; is_word && j < n; ++j) is_word = VogCharToUpper(line[b + j]) == kWord[j];
    if (!is_word) continue;
    int p = b + n;
    if (p == i) {
      p = SkipBlanks(line, len, i);
      i = SetWordEnd(line, len, p);
    }
    if (i - p < 2) continue;
    const char open = line[p], close = open == '(' ? ')' : open;
    if ((open != '"' && open != '\'' && open != '(') || line[i - 1] != close) continue;
    const Name name{p + 1, i - 1};
    if (FormatName(line, name)) names->push_back(name);
  }
}

// The format names of the directive line at `k`, in their order.
std::vector<Name> FormatNames(const char* line, int len, int k) {
  std::vector<Name> names;
  if (k + 1 < len && line[k] == '>' && line[k + 1] == '>') {
    const int i = SkipBlanks(line, len, k + 2);
    if (WordIs(line, len, i, "SOURCE")) SourceLineName(line, len, i + 6, &names);
  } else if (WordIs(line, len, k, "$SET")) {
    SetLineNames(line, len, k + 4, &names);
  }
  return names;
}

bool SameName(const char* line, Name n, const char* name) {
  const int size = static_cast<int>(std::strlen(name));
  if (n.e - n.b != size) return false;
  for (int j = 0; j < size; ++j)
    if (VogCharToUpper(line[n.b + j]) != VogCharToUpper(name[j])) return false;
  return true;
}

}  // namespace

VogNamedFormat VogDirectiveLineFormat(const char* line, int len, int k) {
  const std::vector<Name> names = FormatNames(line, len, k);
  if (names.empty()) return VOG_NAMES_NO_FORMAT;
  return SameName(line, names.back(), "FREE") ? VOG_NAMES_FREE : VOG_NAMES_OTHER;
}

const char* VogLineFormatName(int line_format) {
  switch (line_format) {
    case VOG_LINE_FORMAT_FIXED:
      return "FIXED";
    case VOG_LINE_FORMAT_FREE:
      return "FREE";
    case VOG_LINE_FORMAT_VAR:
      return "VARIABLE";
    default:
      return nullptr;
  }
}

std::string VogDirectiveNaming(const std::string& line, size_t k, const char* name) {
  if (name == nullptr || k >= line.size()) return line;
  const std::vector<Name> names = FormatNames(line.data(), static_cast<int>(line.size()), static_cast<int>(k));
  std::string out;
  size_t from = 0;
  for (const Name& n : names) {
    if (SameName(line.data(), n, name)) continue;
    // A name written in lower case is replaced in lower case.
    const bool lower = std::islower(static_cast<unsigned char>(line[static_cast<size_t>(n.b)])) != 0;
    out.append(line, from, static_cast<size_t>(n.b) - from);
    for (const char* c = name; *c != '\0'; ++c)
      out += lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(*c))) : *c;
    from = static_cast<size_t>(n.e);
  }
  if (from == 0) return line;
  out.append(line, from, std::string::npos);
  return out;
}
