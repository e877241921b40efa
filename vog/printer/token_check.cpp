#include "vog/printer/token_check.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "vog/lexer/format_lines.h"
#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/parser/slot_posn.h"
#include "vog/printer/out_files.h"
#include "vog/printer/print_state.h"
#include "vog/tokens/reserved.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

// Blanks collapsed to one, none at either end.
std::string Collapsed(const char* p, size_t n, bool upper) {
  std::string out;
  bool blank = false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
  }
  return out;
}

bool Literal(int kind) { return kind == TK_NONNUM_LIT || kind == PRESERVED_STRING; }

bool OneOf(const std::string& key, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (key == w) return true;
  return false;
}

// A keyword as one of its spellings: a print may write another. Words that
// are not one keyword's spellings, though the grammar takes them for one
// node (ON OVERFLOW and ON EXCEPTION, GIVING and RETURNING), a print writes
// as the program wrote them.
std::string Spelling(const std::string& upper) {
  static const char* const kSame[][2] = {
      {"PIC", "PICTURE"},
      {"COMP", "COMPUTATIONAL"},
      {"COMP-1", "COMPUTATIONAL-1"},
      {"COMP-2", "COMPUTATIONAL-2"},
      {"COMP-3", "COMPUTATIONAL-3"},
      {"COMP-4", "COMPUTATIONAL-4"},
      {"COMP-5", "COMPUTATIONAL-5"},
      {"COMP-6", "COMPUTATIONAL-6"},
      {"COMP-X", "COMPUTATIONAL-X"},
      {"COMP-N", "COMPUTATIONAL-N"},
      {"THRU", "THROUGH"},
      {"ZEROS", "ZERO"},
      {"ZEROES", "ZERO"},
      {"SPACES", "SPACE"},
      {"HIGH-VALUES", "HIGH-VALUE"},
      {"LOW-VALUES", "LOW-VALUE"},
      {"QUOTES", "QUOTE"},
      {"SYNC", "SYNCHRONIZED"},
      {"JUST", "JUSTIFIED"},
      {"CORR", "CORRESPONDING"},
      {"EQUAL", "="},
      {"EQUALS", "="},
      {"GREATER", ">"},
      {"LESS", "<"},
      {"RECORDS", "RECORD"},
      {"VALUES", "VALUE"},
      {"IN", "OF"},
      {"LIMITS", "LIMIT"},
      {"CONTROLS", "CONTROL"},
      {"COL", "COLUMN"},
      {"POS", "POSITION"},
  };
  static const std::unordered_map<std::string, const char*> same = [] {
    std::unordered_map<std::string, const char*> m;
    for (const auto& pair : kSame) m.emplace(pair[0], pair[1]);
    return m;
  }();
  const auto found = same.find(upper);
  return found != same.end() ? found->second : upper;
}

// A report group's type written short: the words it stands for, each ended
// by a NUL.
const char* Abbreviated(const std::string& upper) {
  static const char* const kShort[][2] = {
      {"RH", "REPORT\0HEADING\0"}, {"PH", "PAGE\0HEADING\0"},     {"CH", "CONTROL\0HEADING\0"},
      {"DE", "DETAIL\0"},          {"CF", "CONTROL\0FOOTING\0"},  {"PF", "PAGE\0FOOTING\0"},
      {"RF", "REPORT\0FOOTING\0"}, {"EOP", "END-OF-PAGE\0"},
  };
  if (upper.size() > 3) return nullptr;
  for (const auto& pair : kShort)
    if (upper == pair[0]) return pair[1];
  return nullptr;
}

// A literal's prefix: a letter or two (X, Z, N, G, B, H, NX ...).
bool Prefix(const std::string& key) {
  return !key.empty() && key.size() <= 2 &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A word that belongs to the phrase of the keyword before it: a name, a
// literal, a picture string, a figurative constant, an operator or a
// parenthesis of an expression. Told by the spelling alone, the same in a
// program and its print, whatever the dialect makes a keyword.
bool Operand(const std::string& key) {
  static const std::unordered_set<std::string> keywords = [] {
    std::unordered_set<std::string> words;
    for (const VogReservedWord* w = VogReservedWords; w->spelling != nullptr; ++w) words.insert(Spelling(w->spelling));
    for (const char* w : {"ZERO", "SPACE", "HIGH-VALUE", "LOW-VALUE", "QUOTE", "NULL", "PLUS", "MINUS", "=", "<", ">"})
      words.erase(w);
    return words;
  }();
  return keywords.count(key) == 0;
}

// A word that may name a program, as its lines write it: where it begins,
// and how many tokens were read when the lexer read it (its token comes
// after them). A word a REPLACE phrase put in is one too, spelled as the
// phrase writes it; one that has no place of its own (after the first of
// its replacement) is the first token after it with its text.
struct WrittenName {
  VogTxtPosn at;
  std::string written;
  size_t from;
};

// A program's name after PROGRAM-ID (and its period) or END PROGRAM is
// compared as written: in another case it names another program to a
// compiler and its callers. Each name's token is among the few read after
// the lexer read its word, so the other tokens cost nothing. Where two
// spellings are given for one token (the word REPLACE replaced, then its
// replacement) the later holds.
void KeepProgramNamesAsWritten(const std::vector<WrittenName>& names, std::vector<VogCheckToken>* out) {
  constexpr size_t kReach = 64;  // tokens the lexer may hold back (a REPLACE's candidates)
  std::vector<VogCheckToken>& v = *out;
  auto before = [&v](size_t k, size_t n, const char* key) { return k >= n && v[k - n].key == key; };
  for (const WrittenName& n : names) {
    const bool placed = !n.at.IsNull();
    for (size_t k = n.from; k < v.size() && k < n.from + kReach; ++k) {
      const bool same = VogStrCaseCmp(n.written.c_str(), v[k].key.c_str()) == 0;
      if (placed ? !(v[k].at == n.at) : !same || v[k].directive) continue;
      const bool named = before(k, 1, "PROGRAM-ID") || (before(k, 1, ".") && before(k, 2, "PROGRAM-ID")) ||
                         (before(k, 1, "PROGRAM") && before(k, 2, "END"));
      if (named && !v[k].directive && same) v[k].key = v[k].shown = n.written;
      break;
    }
  }
}

// The words read last are the SPECIAL-NAMES clause DECIMAL-POINT IS COMMA.
bool DecimalPointIsComma(const std::vector<VogCheckToken>& v) {
  const size_t n = v.size();
  return n >= 2 && v[n - 1].key == "COMMA" &&
         (v[n - 2].key == "DECIMAL-POINT" || (n >= 3 && v[n - 2].key == "IS" && v[n - 3].key == "DECIMAL-POINT"));
}

class Reader {
 public:
  explicit Reader(std::vector<VogCheckToken>* out) : out_(out) {}

  // A comment the lexer hands over in front of a word: only a debugging
  // line or a directive line is compared.
  void Comment(const VogToken* t) {
    if (t->kind != CM_COMMENT || t->text.Len() == 0) return;
    std::string text(t->text.CStr(), static_cast<size_t>(t->text.Len()));
    text[0] = static_cast<char>(static_cast<unsigned char>(text[0]) & 0x7Fu);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    if (text[0] == 'D' || text[0] == 'd') {
      // The words of a debugging line the program is not compiled for, each
      // marked as such: a print may break such a statement over other lines.
      DebuggingWords(text, t->range.beg);
    } else if (text[first] == '$' || text.compare(first, 2, ">>") == 0) {
      // A directive line the lexer hands over whole ($SET, >>IF ...).
      Add(Collapsed(text.data() + first, text.size() - first, true), t->range.beg, text.substr(first));
      out_->back().directive = true;
    }
  }

  // Where a copybook's text begins: its COPY (or -INC, or EXEC SQL
  // INCLUDE) statement, which names it.
  void CopyBegin(const std::string& name, const VogTxtPosn& at) {
    const std::string upper = Collapsed(name.data(), name.size(), true);
    Add("\x01COPY " + upper, at, "COPY " + name);
    out_->back().copy = VogCheckToken::kCopyBegin;
    copies_.push_back(upper);
  }

  // Where the innermost copybook's text ends.
  void CopyEnd(const VogTxtPosn& at) {
    std::string name;
    if (!copies_.empty()) {
      name = copies_.back();
      copies_.pop_back();
    }
    Add("\x01END " + name, at, "the end of copybook " + name);
    out_->back().copy = VogCheckToken::kCopyEnd;
  }

  // The text of an EXEC or NOTE block that the lexer does not scan.
  void Text(const VogToken* t) {
    if (t == nullptr || t->text.Len() == 0) return;
    std::string key = Collapsed(t->text.CStr(), static_cast<size_t>(t->text.Len()), false);
    if (!key.empty()) Add(key, t->range.beg, key);
  }

  void Word(const VogToken* t) {
    const int k = t->kind;
    if (k == SEP_SPACE || k == SEP_COMMA || k == SEP_SEMI || k == SEP_EOF || k == SEP_COPY_EOF ||
        k == PRESERVED_SPACE || (k >= CM_BLANK_LINE && k <= CM_LIBR_INC))
      return;
    const VString src = t->SrcText();
    const std::string spelled(src.CStr() != nullptr ? src.CStr() : "", static_cast<size_t>(src.Len()));
    if (spelled.empty()) return;
    const VogTxtPosn& at = t->range.beg;
    if (Literal(k)) {
      // A prefix written against its literal is one literal with it (z'..', x'..').
      if (!out_->empty() && last_end_ == at && !at.IsNull() && Prefix(out_->back().key)) {
        out_->back().key += spelled;
        out_->back().shown += spelled;
      } else {
        Add(spelled, at, spelled);
      }
      out_->back().exec = embedded_;
      Ended(t);
      return;
    }
    const std::string upper = Collapsed(spelled.data(), spelled.size(), true);
    // Embedded SQL and CICS commands are the database's and the monitor's
    // text: each word as written, in any case.
    if (embedded_ != 0) {
      Add(upper, at, spelled);
      out_->back().exec = embedded_;
      if (upper == "END-EXEC") embedded_ = 0;
      Ended(t);
      return;
    }
    if ((upper == "SQL" || upper == "CICS") && !out_->empty() && OneOf(out_->back().key, {"EXEC", "EXECUTE"})) {
      embedded_ = upper == "SQL" ? VogCheckToken::kExecSql : VogCheckToken::kExecCics;
      out_->back().exec = embedded_;
      Add(upper, at, spelled);
      out_->back().exec = embedded_;
      Ended(t);
      return;
    }
    if (Directive(t, upper)) {
      Ended(t);
      return;
    }
    // A relation written as one operator is its words.
    if (upper == "<>") {
      Add("NOT", at, spelled);
      Add("=", at, spelled);
    } else if (upper == ">=" || upper == "<=") {
      Add(upper.substr(0, 1), at, spelled);
      Add("OR", at, spelled);
      Add("=", at, spelled);
    } else if (const char* words = Abbreviated(upper)) {
      for (const char* w = words; *w != '\0'; w += std::strlen(w) + 1) Add(w, at, spelled);
    } else {
      Add(Spelling(upper), at, spelled);
    }
    Ended(t);
  }

  // A line that begins with ">>" is one token: its words stay on it.
  bool Directive(const VogToken* t, const std::string& upper) {
    const VogTxtPosn& at = t->range.beg;
    const bool same_line = dir_ >= 0 && at.file_ix == dir_at_.file_ix && at.line == dir_at_.line;
    if (same_line) {
      VogCheckToken& d = (*out_)[static_cast<size_t>(dir_)];
      const bool glued = d.key == ">" && upper[0] == '>' && at.col == dir_end_;
      d.key += glued ? upper : " " + upper;
      d.shown = d.key;
      dir_end_ = t->range.end.col;
      return true;
    }
    dir_ = -1;
    if (upper[0] != '>' || at.col > 7 || (at.file_ix == last_.file_ix && at.line == last_.line)) {
      last_ = at;
      return false;
    }
    last_ = at;
    Add(upper, at, upper);
    out_->back().directive = true;
    dir_ = static_cast<long>(out_->size()) - 1;
    dir_at_ = at;
    dir_end_ = t->range.end.col;
    return true;
  }

 private:
  // A debugging line's words, literals whole and a period or comma that ends
  // a word apart from it.
  void DebuggingWords(const std::string& text, const VogTxtPosn& at) {
    size_t i = 1;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++i;
        continue;
      }
      size_t end = i;
      if (c == '"' || c == '\'') {
        end = text.find(c, i + 1);
        end = end == std::string::npos ? text.size() : end + 1;
      } else {
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
               text[end] != '\n' && text[end] != '"' && text[end] != '\'')
          ++end;
      }
      std::string word = text.substr(i, end - i);
      std::string tail;
      if (word.size() > 1 && (word.back() == '.' || word.back() == ',' || word.back() == ';') &&
          (end == text.size() || text[end] == ' ')) {
        tail = word.substr(word.size() - 1);
        word.pop_back();
      }
      std::string key = Collapsed(word.data(), word.size(), c != '"' && c != '\'');
      if (c != '"' && c != '\'') key = Spelling(key);
      Add(key, at, "D " + word);
      out_->back().debugging = true;
      if (!tail.empty()) {
        Add(tail, at, "D " + tail);
        out_->back().debugging = true;
      }
      i = end;
    }
  }

  void Add(std::string key, const VogTxtPosn& at, std::string shown) {
    out_->push_back(VogCheckToken{std::move(key), std::move(shown), at});
  }

  void Ended(const VogToken* t) { last_end_ = t->range.end; }

  std::vector<VogCheckToken>* out_;
  std::vector<std::string> copies_;  // the copybooks open, innermost last
  char embedded_ = 0;  // inside EXEC SQL or EXEC CICS: which (VogCheckToken::exec)
  VogTxtPosn last_end_;  // where the last word ended
  VogTxtPosn last_;     // where the last word began
  long dir_ = -1;       // the directive line being read, an index in out_
  VogTxtPosn dir_at_;
  unsigned dir_end_ = 0;
};

// A directive line longer than the text area is printed whole, and a
// reader in fixed format reads it up to the margin.
bool Same(const VogCheckToken& source, const VogCheckToken& print) {
  if (source.key == print.key) return true;
  return source.directive && print.directive && source.key[0] == '$' && print.key.size() >= 60 &&
         source.key.compare(0, print.key.size(), print.key) == 0;
}

// A place where an optional word may stand or not (a row of
// optional_words.def).
struct Place {
  char part;
  std::vector<std::string> before, after, two_before, two_after;
};

std::vector<std::string> Words(const char* list) {
  std::vector<std::string> out;
  for (const char* c = list; *c != '\0';) {
    const char* e = c;
    while (*e != '\0' && *e != ' ') ++e;
    if (e > c) out.emplace_back(c, static_cast<size_t>(e - c));
    c = *e == ' ' ? e + 1 : e;
  }
  return out;
}

using Places = std::unordered_map<std::string, std::vector<Place>>;

const Places& OptionalPlaces() {
  static const Places places = [] {
    Places m;
#define OPTIONAL_WORD(word, part, before, after, two_before, two_after) \
  m[word].push_back(Place{part, Words(before), Words(after), Words(two_before), Words(two_after)});
#include "vog/printer/optional_words.def"
    return m;
  }();
  return places;
}

// A clause keyword an entry holds once: a print may write it where the
// program left it out, or leave it out, but an entry that holds it twice
// (USAGE IS X USAGE IS DISPLAY, ORGANISATION ... ORGANIZATION IS) holds a
// clause twice.
int ClauseWord(const std::string& key) {
  if (key == "USAGE") return 0;
  if (key == "ORGANIZATION" || key == "ORGANISATION") return 1;
  return -1;
}

// What the check knows of each token of a text beyond its key: whether it
// stands in the procedure division or in the SPECIAL-NAMES paragraph, and
// whether its entry holds a clause keyword more than once.
struct Marks {
  std::vector<bool> procedure, special_names;
  std::vector<unsigned char> twice;  // bit n: clause keyword n stands twice in the entry
};

Marks MarksOf(const std::vector<VogCheckToken>& v) {
  Marks m;
  m.procedure.resize(v.size());
  m.special_names.resize(v.size());
  m.twice.resize(v.size());
  bool procedure = false, special_names = false;
  size_t entry = 0;
  unsigned char once = 0, twice = 0;
  for (size_t k = 0; k < v.size(); ++k) {
    // A program that follows another begins with its own divisions.
    if (v[k].key == "DIVISION") procedure = k > 0 && v[k - 1].key == "PROCEDURE";
    m.procedure[k] = procedure;
    // The paragraph ends where the next paragraph, section or division
    // begins.
    if (v[k].key == "SPECIAL-NAMES") special_names = true;
    if (OneOf(v[k].key, {"INPUT-OUTPUT", "FILE-CONTROL", "I-O-CONTROL", "REPOSITORY", "SOURCE-COMPUTER",
                         "OBJECT-COMPUTER", "DIVISION"}))
      special_names = false;
    m.special_names[k] = special_names;
    const int clause = ClauseWord(v[k].key);
    if (clause >= 0) {
      const unsigned char bit = static_cast<unsigned char>(1u << clause);
      twice = static_cast<unsigned char>(twice | (once & bit));
      once = static_cast<unsigned char>(once | bit);
    }
    if (v[k].key == "." || k + 1 == v.size()) {
      for (size_t e = entry; e <= k; ++e) m.twice[e] = twice;
      entry = k + 1;
      once = twice = 0;
    }
  }
  return m;
}

// The comparison of the program's tokens with the print's, in one pass
// over both.
class Comparison {
 public:
  using Tokens = std::vector<VogCheckToken>;
  Comparison(const Tokens& source, const Tokens& print, const VogCheckNames& names)
      : s_(source), p_(print), names_(names), sm_(MarksOf(source)), pm_(MarksOf(print)) {}

  // The index in the program of the first difference, with the print's in
  // *print_at; both sizes when there is none.
  size_t Run(size_t* print_at) {
    size_t i = 0, j = 0;
    // The optional words written or left out between two tokens the texts
    // share: each place holds its word once.
    std::vector<std::string> added, dropped;
    while (i < s_.size() || j < p_.size()) {
      if (i < s_.size() && s_[i].copy != 0) {
        if (!CopyMark(&i, &j)) break;
        added.clear();
        dropped.clear();
      } else if (i < s_.size() && j < p_.size() && Same(s_[i], p_[j])) {
        ++i;
        ++j;
        added.clear();
        dropped.clear();
      } else if (j < p_.size() && Optional(p_, pm_, j) && Once(added, p_[j].key)) {
        ++j;
      } else if (i < s_.size() && Optional(s_, sm_, i) && Once(dropped, s_[i].key)) {
        ++i;
      } else if (i == s_.size() || j == p_.size() || !Reordered(&i, &j)) {
        break;
      }
    }
    *print_at = j;
    return i;
  }

  // With the words themselves the same, the words of debugging lines must
  // be the same too (optional words aside, in any order, as a statement's
  // phrases may move): a print that loses a line's 'D' makes it code.
  long DebuggingWordsDiffer(size_t* print_at) const {
    auto keys = [this](const Tokens& v, const Marks& m) {
      std::vector<std::pair<std::string, size_t>> out;
      for (size_t i = 0; i < v.size(); ++i)
        if (v[i].debugging && !Optional(v, m, i)) out.emplace_back(v[i].key, i);
      return out;
    };
    const auto s = keys(s_, sm_), p = keys(p_, pm_);
    std::multiset<std::string> in_print;
    for (const auto& k : p) in_print.insert(k.first);
    for (const auto& k : s) {
      auto found = in_print.find(k.first);
      if (found != in_print.end()) {
        in_print.erase(found);
        continue;
      }
      // Where the print holds this word without its 'D'.
      *print_at = p_.size();
      for (size_t j = 0; j < p_.size(); ++j)
        if (!p_[j].debugging && p_[j].key == k.first) {
          *print_at = j;
          break;
        }
      return static_cast<long>(k.second);
    }
    if (!in_print.empty()) {
      for (const auto& k : p)
        if (in_print.count(k.first) != 0) {
          *print_at = k.second;
          for (size_t i = 0; i < s_.size(); ++i)
            if (!s_[i].debugging && s_[i].key == k.first) return static_cast<long>(i);
          return static_cast<long>(s_.size());
        }
    }
    return -1;
  }

 private:
  // Where the program's copybook begins or ends (s_[*i]): the print's
  // COPY statement must stand there, and its end, or the copybook is printed
  // inline, and every copybook inside it too. False where the print keeps
  // a COPY statement but its copybook ends elsewhere.
  bool CopyMark(size_t* i, size_t* j) {
    const VogCheckToken& t = s_[*i];
    if (t.copy == VogCheckToken::kCopyBegin) {
      const bool kept = inline_open_ == 0 && *j < p_.size() && p_[*j].copy == VogCheckToken::kCopyBegin &&
                        p_[*j].key == t.key;
      open_.push_back(kept);
      if (!kept) ++inline_open_;
      ++*i;
      if (kept) ++*j;
      return true;
    }
    const bool kept = !open_.empty() && open_.back();
    if (!open_.empty()) {
      if (!kept) --inline_open_;
      open_.pop_back();
    }
    if (kept && !(*j < p_.size() && p_[*j].copy == VogCheckToken::kCopyEnd && p_[*j].key == t.key)) return false;
    ++*i;
    if (kept) ++*j;
    return true;
  }

  static const std::string& Key(const Tokens& v, size_t k, long off) {
    static const std::string none;
    const long at = static_cast<long>(k) + off;
    return at >= 0 && static_cast<size_t>(at) < v.size() ? v[static_cast<size_t>(at)].key : none;
  }

  static bool Once(std::vector<std::string>& seen, const std::string& key) {
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return false;
    seen.push_back(key);
    return true;
  }

  // The word at v[k] fits one of `words` (any word when there are none).
  bool Fits(const std::vector<std::string>& words, const Tokens& v, size_t k, long off) const {
    if (words.empty()) return true;
    const std::string& key = Key(v, k, off);
    for (const std::string& w : words) {
      if (w == "#count") {
        if (CountStart(v, static_cast<long>(k) + off) >= 0) return true;
      } else if (w == "#mnemonic") {
        if (names_.mnemonics.count(key) != 0) return true;
      } else if (w == "#class") {
        if (names_.classes.count(key) != 0) return true;
      } else if (w == "#giving") {
        if (AddGiving(v, k)) return true;
      } else if (key == w) {
        return true;
      }
    }
    return false;
  }

  // Where the count of lines that ends at v[at] begins, or -1 where none
  // ends there: an integer, or a data item the program defines, qualified,
  // subscripted or reference-modified or not. A name the parse could not
  // resolve may be a mnemonic name whose definition was an error: no LINES
  // is added or left out after it.
  long CountStart(const Tokens& v, long at) const {
    if (at < 0 || static_cast<size_t>(at) >= v.size()) return -1;
    const std::string& last = v[static_cast<size_t>(at)].key;
    const size_t digit = !last.empty() && (last[0] == '+' || last[0] == '-') ? 1 : 0;
    if (digit < last.size() &&
        std::all_of(last.begin() + static_cast<long>(digit), last.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return at;
    // Subscripts and reference modification, each in its parentheses; a
    // parenthesis left open in a program with errors is looked for a few
    // words back only, so that a long sentence is read in linear time.
    constexpr long kReach = 64;
    const long end = at;
    while (at >= 0 && v[static_cast<size_t>(at)].key == ")") {
      long depth = 0;
      for (; at >= 0; --at) {
        const std::string& k = v[static_cast<size_t>(at)].key;
        if (k == "." || end - at > kReach) return -1;
        if (k == ")") ++depth;
        if (k == "(" && --depth == 0) break;
      }
      --at;
    }
    if (at < 0) return -1;
    // Qualifiers: the item's own name is the first.
    while (at >= 2 && v[static_cast<size_t>(at) - 1].key == "OF" && v[static_cast<size_t>(at) - 2].operand) at -= 2;
    const std::string& name = v[static_cast<size_t>(at)].key;
    return names_.data.count(name) != 0 && names_.mnemonics.count(name) == 0 ? at : -1;
  }

  // v[k] stands in ADD ... GIVING, between the ADD and the GIVING of one
  // statement: a few words each way, no period between.
  static bool AddGiving(const Tokens& v, size_t k) {
    constexpr size_t kReach = 8;
    bool add = false, giving = false;
    for (size_t n = 1; n <= kReach && n <= k && v[k - n].key != "." && !add; ++n) add = v[k - n].key == "ADD";
    for (size_t n = 1; n <= kReach && k + n < v.size() && v[k + n].key != "." && !giving; ++n)
      giving = v[k + n].key == "GIVING";
    return add && giving;
  }

  // An optional word at v[k], at a place of the grammar that holds it.
  bool Optional(const Tokens& v, const Marks& m, size_t k) const {
    if (v[k].directive || v[k].copy != 0 || v[k].exec != 0) return false;
    const Places& places = OptionalPlaces();
    const auto found = places.find(v[k].key);
    if (found == places.end()) return false;
    const int clause = ClauseWord(v[k].key);
    if (clause >= 0 && (m.twice[k] & (1u << clause)) != 0) return false;
    for (const Place& p : found->second) {
      if (!AtPlace(p, v, m, k)) continue;
      // A word written twice in a row at one place (THEN THEN) is a word of
      // an error: the place holds it once, so neither of the two is the
      // optional one. At two places it is two words (40 LINES LINES AT TOP).
      const bool twice = (k > 0 && v[k - 1].key == v[k].key && AtPlace(p, v, m, k - 1)) ||
                         (k + 1 < v.size() && v[k + 1].key == v[k].key && AtPlace(p, v, m, k + 1));
      if (!twice) return true;
    }
    return false;
  }

  // v[k] stands at the place p.
  bool AtPlace(const Place& p, const Tokens& v, const Marks& m, size_t k) const {
    if ((p.part == 'D' && m.procedure[k]) || (p.part == 'P' && !m.procedure[k]) ||
        (p.part == 'S' && !m.special_names[k]))
      return false;
    // After a count of lines the word two before is the one before the
    // count, which may be several words (M OF T (2)).
    long before_count = static_cast<long>(k) - 1;
    if (std::find(p.before.begin(), p.before.end(), "#count") != p.before.end()) {
      before_count = CountStart(v, before_count);
      if (before_count < 0) return false;
    }
    return Fits(p.before, v, k, -1) && Fits(p.after, v, k, 1) &&
           Fits(p.two_before, v, static_cast<size_t>(before_count), -1) && Fits(p.two_after, v, k, 2);
  }

  // A word no phrase moves across: in the procedure division a statement's
  // phrases may change places, but no verb, scope terminator, ELSE or
  // condition word moves; before it an entry's clauses may, within the
  // entry. A period, a directive line and where a copybook kept as a COPY
  // statement begins or ends are fixed points in both, and so is every word
  // of EXEC SQL, and EXEC CICS's own.
  static bool Fixed(const VogCheckToken& t, bool procedure) {
    const std::string& key = t.key;
    if (key == "." || t.directive || t.copy != 0 || t.exec == VogCheckToken::kExecSql) return true;
    if (t.exec == VogCheckToken::kExecCics) return OneOf(key, {"EXEC", "EXECUTE", "CICS", "END-EXEC"});
    return procedure && (key.compare(0, 4, "END-") == 0 || Verb(key) ||
                         OneOf(key, {"ELSE", "IF", "WHEN", "NOT", "AND", "OR"}));
  }

  // A word that begins a statement: no phrase moves into the statement
  // before or after it.
  static bool Verb(const std::string& key) {
    static const std::unordered_set<std::string> verbs = {
        "ACCEPT",   "ADD",       "ALLOCATE", "ALTER",    "CALL",       "CANCEL",   "CLOSE",     "COMMIT",
        "COMPUTE",  "CONTINUE",  "DELETE",   "DISABLE",  "DISPLAY",    "DIVIDE",   "ENABLE",    "ENTER",
        "ENTRY",    "EVALUATE",  "EXAMINE",  "EXEC",     "EXECUTE",    "EXHIBIT",  "EXIT",      "FREE",
        "GENERATE", "GO",        "GOBACK",   "INITIALIZE", "INITIATE", "INSPECT",  "INVOKE",    "MERGE",
        "MOVE",     "MULTIPLY",  "OPEN",     "PERFORM",  "PURGE",      "RAISE",    "READ",      "READY",
        "RECEIVE",  "RELEASE",   "RESET",    "RESUME",   "RETURN",     "REWRITE",  "ROLLBACK",  "SEARCH",
        "SEND",     "SET",       "SORT",     "START",    "STOP",       "STRING",   "SUBTRACT",  "SUPPRESS",
        "TERMINATE", "TRANSFORM", "UNLOCK",  "UNSTRING", "USE",        "VALIDATE", "WRITE",     "XML",
        "JSON"};
    return verbs.count(key) != 0;
  }

  // The phrase at v[*k]: a keyword and the names and literals after it (or
  // names and literals alone), optional words aside, as one key; *k moves
  // past it. False where a fixed word or the end stands.
  bool Phrase(const Tokens& v, const Marks& m, size_t* k, std::string* key) const {
    size_t at = *k;
    while (at < v.size() && Optional(v, m, at)) ++at;
    if (at == v.size() || Fixed(v[at], m.procedure[at])) return false;
    key->assign(v[at].key);
    if (v[at].exec == VogCheckToken::kExecCics) {
      // A CICS option: its word and what its parentheses hold.
      int depth = 0;
      for (++at; at < v.size() && v[at].exec == VogCheckToken::kExecCics; ++at) {
        if (depth == 0 && v[at].key != "(") break;
        key->append(1, ' ').append(v[at].key);
        if (v[at].key == "(") ++depth;
        if (v[at].key == ")" && --depth == 0) {
          ++at;
          break;
        }
      }
      *k = at;
      return true;
    }
    for (++at; at < v.size(); ++at) {
      if (Optional(v, m, at)) continue;
      if (!v[at].operand || Fixed(v[at], m.procedure[at])) break;
      key->append(1, ' ').append(v[at].key);
    }
    *k = at;
    return true;
  }

  // Clauses or phrases in another order from (i, j): the shortest run of
  // whole phrases of each that holds the same phrases, no fixed word among
  // them; an optional word of either stands where its own text may hold it.
  bool Reordered(size_t* i, size_t* j) {
    size_t a = *i, b = *j;
    std::map<std::string, long> count;
    long open = 0;
    auto tally = [&count, &open](const std::string& key, long n) {
      long& c = count[key];
      if (c == 0) ++open;
      c += n;
      if (c == 0) --open;
    };
    std::string in_source, in_print;
    do {
      if (!Phrase(s_, sm_, &a, &in_source) || !Phrase(p_, pm_, &b, &in_print)) return false;
      tally(in_source, 1);
      tally(in_print, -1);
    } while (open != 0);
    *i = a;
    *j = b;
    return true;
  }

  const Tokens& s_;
  const Tokens& p_;
  const VogCheckNames& names_;
  const Marks sm_, pm_;
  std::vector<bool> open_;  // the program's copybooks open: whether the print keeps each's COPY statement
  int inline_open_ = 0;     // how many of them it prints inline
};

std::string Quoted(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

// The files of a print as a reader finds them, before they take their
// places: the program's text, and each file written below the copybook
// folder at its path below that folder; no other copybook there. The lexer
// reads them through the descriptors the print holds (the program's text
// given in memory from it), under names no file has: nothing is made in
// the temporary folder, and no name there or in the output's folder is
// looked up again, whatever another user does to them.
class PrintView {
 public:
  void Make(const VString& printed, const std::string& text, const VogPrintFiles& files, const VString& copy_dir) {
    text_ = &text;
    main_fd_ = printed.IsEmpty() ? -1 : files.ReadFd(printed);
    std::string prefix = copy_dir.CStr() != nullptr ? copy_dir.CStr() : "";
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    if (prefix.empty()) return;
    for (const auto& f : files.Files()) {
      const std::string path = f.first.CStr();
      if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) continue;
      copies_.emplace(path.substr(prefix.size()), f.second);
    }
  }
  static VString MainFile() { return VString(kMain); }
  static VString CopyDir() { return VString(kCopyDir); }
  VogLexer::SourceFn Source() const {
    return [this](const VString& path, VogLexSource* src) {
      const std::string p = path.CStr() != nullptr ? path.CStr() : "";
      if (p == kMain) {
        if (main_fd_ >= 0) {
          src->fd = main_fd_;
        } else {
          src->text = text_->data();
          src->size = text_->size();
        }
        return VogLexer::kGiven;
      }
      const std::string copy = std::string(kCopyDir) + "/";
      if (p.compare(0, copy.size(), copy) != 0) return VogLexer::kOpenByName;
      const auto it = copies_.find(p.substr(copy.size()));
      if (it == copies_.end()) return VogLexer::kNoFile;
      src->fd = it->second;
      return VogLexer::kGiven;
    };
  }

 private:
  static constexpr const char* kMain = "(print)/program";
  static constexpr const char* kCopyDir = "(print)/copy";
  const std::string* text_ = nullptr;
  int main_fd_ = -1;
  std::map<std::string, int> copies_;  // path below the copybook folder, descriptor
};

// The name a statement that takes a copybook in gives (the statement's
// node, pending for the reader of its marker, is taken and released, in
// the order the parse takes it).
std::string TakeCopyName(VogLexer& lexer) {
  VogExpr* node = lexer.TakePendingCopy();
  if (node == nullptr) node = lexer.TakePendingInclude();
  if (node == nullptr) node = lexer.TakePendingInc();
  std::string name;
  VogExpr* names = node != nullptr && node->ArgNo() > 0 ? node->Args(0) : nullptr;
  VogExpr* word = names != nullptr && names->Oper() == OF_IN_LIST && names->ArgNo() > 0 ? names->Args(0) : nullptr;
  if (word != nullptr && word->HasImage() && word->Image() != nullptr)
    name.assign(word->Image()->CStr() != nullptr ? word->Image()->CStr() : "", static_cast<size_t>(word->Image()->Len()));
  delete node;
  return name;
}

}  // namespace

bool VogLexCheckTokens(const VString& path, const VogLexerSettings& settings, std::vector<VogCheckToken>* out,
                       std::string* why, const VogLexer::SourceFn& source) {
  VogExprOper file_node(COBOL_FILE);
  Reader reader(out);
  std::string failed;
  VogLexer lexer(
      [&failed](int kind, const VogTxtPosn*, const VString* text) {
        if (kind == MSG_SEVERE || kind == MSG_TERMINAL) failed = text != nullptr ? text->CStr() : "";
      },
      [&reader](VogTextWord* w) -> VogExpr* {
        reader.Text(w->token);
        delete w;
        return nullptr;
      },
      [&reader](VogTextWord* w) { reader.Text(w->token); },
      [&file_node](const VString& name) -> VogExpr* {
        VogExpr* table = file_node.Args(FILE_SYMBOL_TABLE);
        return table != nullptr && table->Oper() == SYMBOL_TABLE_ELT_LIST ? table->SymTabFind(name, nullptr) : nullptr;
      },
      [&file_node]() -> VogExpr* { return &file_node; });
  lexer.settings = settings;
  lexer.settings.trace = 0;
  lexer.settings.progress_callback = nullptr;
  lexer.source_callback = source;
  std::vector<WrittenName> names;
  lexer.program_name_callback = [&names, out](const VogTxtPosn& at, const VString& written) {
    names.push_back(WrittenName{at, std::string(written.CStr(), static_cast<size_t>(written.Len())), out->size()});
  };
  lexer.made_word_callback = lexer.program_name_callback;
  lexer.Reset();
  if (lexer.SetInput(path) != 0) {
    *why = "it cannot be opened";
    return false;
  }
  for (int i = 0; i < settings.set_constants.count; ++i)
    if (!settings.set_constants.items[i].IsEmpty()) lexer.DefineConstant(settings.set_constants.items[i], &file_node);
  for (;;) {
    VogTextWord* w = lexer.GetToken();
    if (w == nullptr) break;
    for (VogTokenCell* c = w->before.first; c != nullptr; c = c->next)
      if (c->token != nullptr) reader.Comment(c->token);
    const int kind = w->token != nullptr ? static_cast<int>(w->token->kind) : static_cast<int>(SEP_EOF);
    // The statements that take copybooks in leave markers: the text they
    // take in is compared instead, between marks of where it begins and
    // ends. A copybook that was not read leaves no text and no mark.
    const VogTxtPosn at = w->token != nullptr ? w->token->range.beg : VogNullPosn;
    if (kind == SEP_INLINED_COPY || kind == SEP_COPY_INC) {
      reader.CopyBegin(TakeCopyName(lexer), at);
    } else if (kind == SEP_COPY_EOF) {
      lexer.DropPendingOf(kind);
      reader.CopyEnd(at);
    } else if (!lexer.DropPendingOf(kind) && w->token != nullptr) {
      reader.Word(w->token);
    }
    delete w;
    // The words after DECIMAL-POINT IS COMMA are read as the parse reads
    // them, a comma in a number its decimal point ("3," is one word).
    if (kind == RW_COMMA && DecimalPointIsComma(*out)) [[unlikely]]
      lexer.decimal_point = ',';
    if (kind == SEP_EOF) break;
  }
  lexer.EndInput();
  KeepProgramNamesAsWritten(names, out);
  // A relation written as two operators is its words. Most programs write
  // none, and their tokens stay where they are.
  auto relation_at = [out](size_t i) {
    const VogCheckToken& a = (*out)[i];
    const VogCheckToken* b = i + 1 < out->size() ? &(*out)[i + 1] : nullptr;
    const bool glued = b != nullptr && a.exec == 0 && b->exec == 0 && a.key.size() == 1 && b->key.size() == 1 &&
                       a.at.file_ix == b->at.file_ix && a.at.line == b->at.line && b->at.col == a.at.col + 1 &&
                       !a.at.IsNull();
    return glued && (a.key == "<" || a.key == ">") && (b->key == "=" || b->key == ">");
  };
  size_t first_relation = 0;
  while (first_relation < out->size() && !relation_at(first_relation)) ++first_relation;
  if (first_relation < out->size()) {
    std::vector<VogCheckToken> words;
    words.reserve(out->size());
    for (size_t i = 0; i < out->size(); ++i) {
      VogCheckToken& a = (*out)[i];
      if (i >= first_relation && relation_at(i)) {
        const VogCheckToken& b = (*out)[i + 1];
        const bool not_equal = a.key == "<" && b.key == ">";
        words.push_back(VogCheckToken{not_equal ? "NOT" : a.key, a.shown, a.at});
        if (!not_equal) words.push_back(VogCheckToken{"OR", a.shown, a.at});
        words.push_back(VogCheckToken{"=", b.shown, b.at});
        ++i;
        continue;
      }
      words.push_back(std::move(a));
    }
    out->swap(words);
  }
  // IN of VARYING IN SIZE, TALLYING IN, DELIMITER IN, COUNT IN, DUPLICATES
  // IN ORDER and REFERENCES OF is an optional word, unlike IN of a qualified
  // name. ID
  // DIVISION is the IDENTIFICATION DIVISION a print writes.
  for (size_t i = 0; i < out->size(); ++i) {
    VogCheckToken& t = (*out)[i];
    if (t.exec != 0) continue;
    if (t.key == "ID" && i + 1 < out->size() && (*out)[i + 1].key == "DIVISION") t.key = "IDENTIFICATION";
    t.operand = !t.directive && t.copy == 0 && Operand(t.key);
    if (t.key == "OF" && ((i + 1 < out->size() && (*out)[i + 1].key == "SIZE") ||
                          (i > 0 && OneOf((*out)[i - 1].key, {"TALLYING", "DELIMITER", "COUNT", "REFERENCES", "DUPLICATES"}))))
      t.key = "IN";
  }
  if (!failed.empty()) {
    *why = failed;
    return false;
  }
  return true;
}

namespace {

long FirstDifference(const std::vector<VogCheckToken>& source, const std::vector<VogCheckToken>& print,
                     size_t* print_at, const VogCheckNames& names) {
  Comparison comparison(source, print, names);
  const size_t i = comparison.Run(print_at);
  if (i >= source.size() && *print_at >= print.size()) return comparison.DebuggingWordsDiffer(print_at);
  return static_cast<long>(i);
}

}  // namespace

long VogFirstTokenDifference(const std::vector<VogCheckToken>& source, const std::vector<VogCheckToken>& print,
                             size_t* print_at, const VogCheckNames& names) {
  // A copybook of which the print keeps no COPY statement at all is printed
  // inline wherever the program COPYs it, and so is every copybook inside
  // it: its marks are not compared, and the program's text may move across
  // them as across none (a print without a copybook folder has none).
  std::set<std::string> kept;
  for (const VogCheckToken& t : print)
    if (t.copy == VogCheckToken::kCopyBegin) kept.insert(t.key);
  bool skipped = false;
  std::vector<size_t> compared;  // the indices in `source` of the tokens compared, where some are not
  std::vector<bool> open;        // the copybooks open: whether each is printed inline
  int inline_open = 0;
  for (size_t k = 0; k < source.size(); ++k) {
    const VogCheckToken& t = source[k];
    bool skip = false;
    if (t.copy == VogCheckToken::kCopyBegin) {
      skip = inline_open > 0 || kept.count(t.key) == 0;
      open.push_back(skip);
      if (skip) ++inline_open;
    } else if (t.copy == VogCheckToken::kCopyEnd) {
      skip = open.empty() || open.back();
      if (!open.empty()) {
        if (open.back()) --inline_open;
        open.pop_back();
      }
    }
    if (skip && !skipped) {
      skipped = true;
      compared.reserve(source.size());
      for (size_t e = 0; e < k; ++e) compared.push_back(e);
    }
    if (!skip && skipped) compared.push_back(k);
  }
  if (!skipped) return FirstDifference(source, print, print_at, names);
  std::vector<VogCheckToken> rest;
  rest.reserve(compared.size());
  for (size_t k : compared) rest.push_back(source[k]);
  const long i = FirstDifference(rest, print, print_at, names);
  if (i < 0) return i;
  return static_cast<size_t>(i) < compared.size() ? static_cast<long>(compared[static_cast<size_t>(i)])
                                                  : static_cast<long>(source.size());
}

namespace {

unsigned char CollectName(VogExpr* node, void* ctx) {
  if (node->Oper() != NAMED_OBJ_DEF) return VOG_WALK_CHILDREN;
  const VogSymCat cat = static_cast<VogNamedObjDef*>(node)->cat;
  if (cat != CAT_MNEMONIC && cat != CAT_CLASS && cat != CAT_DATA) return VOG_WALK_CHILDREN;
  const VString name = node->Value();
  VogCheckNames* names = static_cast<VogCheckNames*>(ctx);
  (cat == CAT_MNEMONIC ? names->mnemonics : cat == CAT_CLASS ? names->classes : names->data)
      .insert(Collapsed(name.CStr() != nullptr ? name.CStr() : "", static_cast<size_t>(name.Len()), true));
  return VOG_WALK_CHILDREN;
}

VogCheckNames NamesOf(VogExpr* tree) {
  VogCheckNames names;
  VogWalkTree(tree, &names, {.pre = CollectName});
  return names;
}

}  // namespace

int VogCheckPrintTokens(VogExpr* tree, const VString& printed, const std::string& text, const VogPrintFiles& files,
                        const VString& copy_dir, int line_format, VogTokenList* messages) {
  auto refuse = [messages](const VString& msg, int code) {
    messages->AddMessage(MSG_SEVERE, nullptr, msg);
    return code;
  };
  int result = 0;
  VString main_path;
  const VogLexerSettings* parsed = VogParseSettings(tree, &result, &main_path);
  if (parsed == nullptr) return 0;
  const long nodes = VogParsedSourceNodes(tree);
  if (nodes < 0 || nodes != VogCountSourceNodes(tree)) return 0;
  std::vector<VogCheckToken> source, print;
  std::string why;
  if (!VogLexCheckTokens(main_path, *parsed, &source, &why)) {
    return refuse(VogPrintFmt("PrettyPrint: cannot read '%s' again to compare the print with it: %s", main_path.CStr(),
                              why.c_str()),
                  VOG_PRINT_SRC_FILE);
  }
  // The print is read as a reader of it reads it: the copybooks from the
  // folder it writes them to, and none that it did not write.
  PrintView view;
  view.Make(printed, text, files, copy_dir);
  VogLexerSettings settings = *parsed;
  settings.line_format = line_format;
  settings.copylib_dir = VStringArray(VOG_COPYLIB_DIR_CAP);
  if (copy_dir.Len() > 0) settings.copylib_dir.Add(PrintView::CopyDir());
  if (!VogLexCheckTokens(PrintView::MainFile(), settings, &print, &why, view.Source())) {
    return refuse(
        VogPrintFmt("PrettyPrint: the print cannot be read again to compare it with the program: %s", why.c_str()),
        VOG_PRINT_OTHER_WORD);
  }
  // A line that names the source's format names the print's in a print of
  // another format, and only there does it differ.
  if (const char* name = VogLineFormatName(line_format))
    for (VogCheckToken& t : source)
      if (t.directive) t.key = VogDirectiveNaming(t.key, 0, name);
  size_t j = 0;
  const long i = VogFirstTokenDifference(source, print, &j, NamesOf(tree));
  if (i < 0) return 0;
  const size_t at = static_cast<size_t>(i);
  VString msg;
  if (at == source.size()) {
    msg = VogPrintFmt("PrettyPrint: the print would hold '%s' after the program's last word: the program cannot "
                      "be printed with its words and separators in their order",
                      Quoted(print[j].shown).c_str());
  } else if (j == print.size()) {
    msg = VogPrintFmt("PrettyPrint: the print would end before '%s' at %s: the program cannot be printed with its "
                      "words and separators in their order",
                      Quoted(source[at].shown).c_str(), VogTxtPosnStr(source[at].at).CStr());
  } else {
    msg = VogPrintFmt("PrettyPrint: the print would hold '%s' where the program has '%s' at %s: the program cannot "
                      "be printed with its words and separators in their order",
                      Quoted(print[j].shown).c_str(), Quoted(source[at].shown).c_str(),
                      VogTxtPosnStr(source[at].at).CStr());
  }
  return refuse(msg, VOG_PRINT_OTHER_WORD);
}
