#include "vog/printer/token_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>

#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/parser/slot_posn.h"
#include "vog/printer/out_files.h"
#include "vog/printer/print_state.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/named.h"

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

// Optional words: a print may write one where the program left it out (once
// in an entry or sentence that does not hold it) and leave one out where the
// program wrote it.
bool OneOf(const std::string& key, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (key == w) return true;
  return false;
}

// Words that join others: a print may write them as often as it likes.
bool Joining(const std::string& key) {
  return OneOf(key, {"ARE", "AREA", "AREAS", "AT", "BY", "CHARACTERS", "CONTAINS", "DATA", "FILE", "FOR", "IN", "INITIAL", "IS",
                     "KEY", "LINE", "LINES", "ON", "RECORD", "REFERENCES", "SIZE", "STATUS", "THAN", "THEN", "TIMES", "TO", "WITH"});
}

bool Optional(const std::string& key) {
  return Joining(key) || OneOf(key, {"ADVANCING", "ALTERNATE", "CHARACTER", "COLLATING", "FROM", "LIMIT", "MESSAGE",
                                     "MODE", "MULTIPLE", "NAME", "NUMBER", "ORDER", "ORGANIZATION", "PRINTING", "PROCEED",
                                     "PROGRAM", "RIGHT", "SET", "SIGN", "STANDARD", "TAPE", "USAGE", "WHEN"});
}

// A keyword as one of its spellings: a print may write another.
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
      {"EXCEPTION", "ERROR"},
      {"OVERFLOW", "ERROR"},
      {"ESCAPE", "ERROR"},
      {"LIMITS", "LIMIT"},
      {"CONTROLS", "CONTROL"},
      {"DEC", "DECIMAL"},
      {"CHARACTER_LENGTH", "CHAR_LENGTH"},
      {"FETCH", "READ"},
      {"UNIT", "REEL"},
      {"RETURNING", "GIVING"},
      {"AUTO-SKIP", "AUTO"},
      {"ASCII", "STANDARD-1"},
      {"+", "PLUS"},
      {"-", "MINUS"},
      {"COL", "COLUMN"},
      {"POS", "POSITION"},
  };
  for (const auto& pair : kSame)
    if (upper == pair[0]) return pair[1];
  return upper;
}

// A report group's type written short: the words it stands for, each ended
// by a NUL.
const char* Abbreviated(const std::string& upper) {
  static const char* const kShort[][2] = {
      {"RH", "REPORT\0HEADING\0"}, {"PH", "PAGE\0HEADING\0"},     {"CH", "CONTROL\0HEADING\0"},
      {"DE", "DETAIL\0"},          {"CF", "CONTROL\0FOOTING\0"},  {"PF", "PAGE\0FOOTING\0"},
      {"RF", "REPORT\0FOOTING\0"}, {"EOP", "END-OF-PAGE\0"},
  };
  for (const auto& pair : kShort)
    if (upper == pair[0]) return pair[1];
  return nullptr;
}

// A literal's prefix: a letter or two (X, Z, N, G, B, H, NX ...).
bool Prefix(const std::string& key) {
  return !key.empty() && key.size() <= 2 &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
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
    }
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
      Ended(t);
      return;
    }
    const std::string upper = Collapsed(spelled.data(), spelled.size(), true);
    // Embedded SQL and CICS commands: a print spells their keywords in the
    // subsystem's own way, so their literals alone are compared.
    if (embedded_ && upper != "END-EXEC") return;
    embedded_ = false;
    if ((upper == "SQL" || upper == "CICS") && !out_->empty() && OneOf(out_->back().key, {"EXEC", "EXECUTE"}))
      embedded_ = true;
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
  bool embedded_ = false;  // inside EXEC SQL or EXEC CICS
  VogTxtPosn last_end_;  // where the last word ended
  VogTxtPosn last_;     // where the last word began
  long dir_ = -1;       // the directive line being read, an index in out_
  VogTxtPosn dir_at_;
  unsigned dir_end_ = 0;
};

bool IsPeriod(const VogCheckToken& t) { return t.key == "."; }

bool IsProcedure(const VogCheckToken& t) { return t.key == "PROCEDURE"; }

// A directive line longer than the text area is printed whole, and a
// reader in fixed format reads it up to the margin.
bool Same(const std::string& source, const std::string& print) {
  if (source == print) return true;
  return source[0] == '$' && print.size() >= 60 && source.compare(0, print.size(), print) == 0;
}

// An entry or sentence: the tokens up to its period, with the indexes of
// those that are not optional words.
struct Unit {
  size_t begin = 0, end = 0;
  std::vector<size_t> words;
};

Unit UnitAt(const std::vector<VogCheckToken>& v, size_t begin) {
  Unit u;
  u.begin = begin;
  size_t i = begin;
  while (i < v.size()) {
    if (!Optional(v[i].key)) u.words.push_back(i);
    if (IsPeriod(v[i++])) break;
  }
  u.end = i;
  return u;
}

std::vector<std::string> SortedKeys(const std::vector<VogCheckToken>& v, const Unit& u) {
  std::vector<std::string> keys;
  for (size_t i : u.words) keys.push_back(v[i].key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// A statement's phrases in another order (WITH AUTO SIZE 10 and SIZE 10
// AUTO): from the first difference `k` to the last, the same words, none
// of which begins or ends a statement or a branch; a scope terminator or
// ELSE that moved is no such change.
bool PhrasesReordered(const std::vector<VogCheckToken>& source, const Unit& su, const std::vector<VogCheckToken>& print,
                      const Unit& pu, size_t k) {
  if (su.words.size() != pu.words.size()) return false;
  size_t e = su.words.size();
  while (e > k && source[su.words[e - 1]].key == print[pu.words[e - 1]].key) --e;
  std::vector<std::string> a, b;
  for (size_t x = k; x < e; ++x) {
    const std::string& key = source[su.words[x]].key;
    if (key.compare(0, 4, "END-") == 0 || OneOf(key, {"ELSE", "IF", "WHEN", "NOT", "AND", "OR", "."})) return false;
    a.push_back(key);
    b.push_back(print[pu.words[x]].key);
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// The first optional word the print holds more often in the unit than the
// program does (once where the program has none): its index, or u.end.
size_t OptionalAdded(const std::vector<VogCheckToken>& source, const Unit& su, const std::vector<VogCheckToken>& print,
                     const Unit& pu) {
  for (size_t j = pu.begin; j < pu.end; ++j) {
    if (!Optional(print[j].key) || Joining(print[j].key)) continue;
    size_t in_print = 0, in_source = 0;
    for (size_t k = pu.begin; k <= j; ++k) in_print += print[k].key == print[j].key;
    for (size_t k = su.begin; k < su.end; ++k) in_source += source[k].key == print[j].key;
    if (in_print > std::max<size_t>(in_source, 1)) return j;
  }
  return pu.end;
}

std::string Quoted(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

// The files of a print as a reader finds them, before they take their
// places: a temporary folder with a link to each file written below the
// copybook folder, at its path below that folder, and the program's text.
class PrintView {
 public:
  PrintView() = default;
  PrintView(const PrintView&) = delete;
  PrintView& operator=(const PrintView&) = delete;
  ~PrintView() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) ::remove(it->c_str());
  }

  bool Make(const VString& printed, const std::string& text, const VogPrintFiles& files, const VString& copy_dir,
            VString* main_file) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/print-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) return false;
    made_.push_back(dir);
    root_ = dir;
    std::string main = dir + "/program";
    if (printed.IsEmpty()) {
      if (!Write(main, text)) return false;
    } else if (!Link(files.WrittenTo(printed).CStr(), main)) {
      return false;
    }
    *main_file = VString(main.c_str());
    std::string prefix = copy_dir.CStr() != nullptr ? copy_dir.CStr() : "";
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    if (prefix.empty()) return true;
    for (const auto& f : files.Files()) {
      const std::string path = f.first.CStr();
      if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) continue;
      const std::string rest = path.substr(prefix.size());
      std::string at = dir + "/copy/";
      if (!Dir(at)) return false;
      // The folders between, as the copybook's path names them.
      for (size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/', slash + 1))
        if (!Dir(at + rest.substr(0, slash))) return false;
      if (!Link(f.second.CStr(), at + rest)) return false;
    }
    return true;
  }
  VString CopyDir() const { return VString((root_ + "/copy").c_str()); }

 private:
  bool Dir(const std::string& path) {
    if (std::find(made_.begin(), made_.end(), path) != made_.end()) return true;
    if (mkdir(path.c_str(), 0700) != 0) return false;
    made_.push_back(path);
    return true;
  }
  bool Link(const char* to, const std::string& path) {
    if (to == nullptr || *to == '\0') return false;
    // A link's relative target would be taken from the link's folder.
    std::string target = to;
    if (target[0] != '/') {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd) == nullptr) return false;
      target = std::string(cwd) + "/" + target;
    }
    if (symlink(target.c_str(), path.c_str()) != 0) return false;
    made_.push_back(path);
    return true;
  }
  bool Write(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    made_.push_back(path);
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return close(fd) == 0 && done == text.size();
  }

  std::string root_;
  std::vector<std::string> made_;  // in the order made
};

}  // namespace

bool VogLexCheckTokens(const VString& path, const VogLexerSettings& settings, std::vector<VogCheckToken>* out,
                       std::string* why) {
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
    // take in is compared instead.
    if (!lexer.DropPendingOf(kind) && w->token != nullptr) reader.Word(w->token);
    delete w;
    if (kind == SEP_EOF) break;
  }
  lexer.EndInput();
  // A relation written as two operators is its words.
  std::vector<VogCheckToken> words;
  words.reserve(out->size());
  for (size_t i = 0; i < out->size(); ++i) {
    VogCheckToken& a = (*out)[i];
    const VogCheckToken* b = i + 1 < out->size() ? &(*out)[i + 1] : nullptr;
    const bool glued = b != nullptr && a.key.size() == 1 && b->key.size() == 1 && a.at.file_ix == b->at.file_ix &&
                       a.at.line == b->at.line && b->at.col == a.at.col + 1 && !a.at.IsNull();
    if (glued && (a.key == "<" || a.key == ">") && (b->key == "=" || b->key == ">")) {
      const bool not_equal = a.key == "<" && b->key == ">";
      words.push_back(VogCheckToken{not_equal ? "NOT" : a.key, a.shown, a.at});
      if (!not_equal) words.push_back(VogCheckToken{"OR", a.shown, a.at});
      words.push_back(VogCheckToken{"=", b->shown, b->at});
      ++i;
      continue;
    }
    words.push_back(std::move(a));
  }
  out->swap(words);
  // IN of VARYING IN SIZE, TALLYING IN, DELIMITER IN, COUNT IN and
  // REFERENCES OF is an optional word, unlike IN of a qualified name.
  for (size_t i = 0; i < out->size(); ++i) {
    VogCheckToken& t = (*out)[i];
    if (t.key == "OF" && ((i + 1 < out->size() && (*out)[i + 1].key == "SIZE") ||
                          (i > 0 && OneOf((*out)[i - 1].key, {"TALLYING", "DELIMITER", "COUNT", "REFERENCES"}))))
      t.key = "IN";
  }
  if (!failed.empty()) {
    *why = failed;
    return false;
  }
  return true;
}

// With the words themselves the same, the words of debugging lines must be
// the same too (optional words aside, in any order, as a statement's
// phrases may move): a print that loses a line's 'D' makes it code.
static long DebuggingWordsDiffer(const std::vector<VogCheckToken>& source, const std::vector<VogCheckToken>& print,
                          size_t* print_at) {
  auto keys = [](const std::vector<VogCheckToken>& v) {
    std::vector<std::pair<std::string, size_t>> out;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].debugging && !Optional(v[i].key)) out.emplace_back(v[i].key, i);
    return out;
  };
  const auto s = keys(source), p = keys(print);
  std::multiset<std::string> in_print;
  for (const auto& k : p) in_print.insert(k.first);
  for (const auto& k : s) {
    auto found = in_print.find(k.first);
    if (found != in_print.end()) {
      in_print.erase(found);
      continue;
    }
    // Where the print holds this word without its 'D'.
    *print_at = print.size();
    for (size_t j = 0; j < print.size(); ++j)
      if (!print[j].debugging && print[j].key == k.first) {
        *print_at = j;
        break;
      }
    return static_cast<long>(k.second);
  }
  if (!in_print.empty()) {
    for (const auto& k : p)
      if (in_print.count(k.first) != 0) {
        *print_at = k.second;
        for (size_t i = 0; i < source.size(); ++i)
          if (!source[i].debugging && source[i].key == k.first) return static_cast<long>(i);
        return static_cast<long>(source.size());
      }
  }
  return -1;
}

long VogFirstTokenDifference(const std::vector<VogCheckToken>& source, const std::vector<VogCheckToken>& print,
                             size_t* print_at) {
  size_t i = 0, j = 0;
  bool procedure = false;
  while (i < source.size() && j < print.size()) {
    const Unit su = UnitAt(source, i), pu = UnitAt(print, j);
    // The words in order, optional words aside.
    size_t k = 0;
    while (k < su.words.size() && k < pu.words.size() && Same(source[su.words[k]].key, print[pu.words[k]].key)) {
      const std::string& key = source[su.words[k]].key;
      if (IsProcedure(source[su.words[k]])) procedure = true;
      // A program that follows another begins with its own divisions.
      if (key.size() > 3 && key.compare(key.size() - 3, 3, "-ID") == 0) procedure = false;
      ++k;
    }
    bool same = k == su.words.size() && k == pu.words.size();
    // An entry before the procedure division may hold its clauses in
    // another order, a statement its phrases.
    if (!same && !procedure) same = SortedKeys(source, su) == SortedKeys(print, pu);
    if (!same && procedure) same = PhrasesReordered(source, su, print, pu, k);
    const size_t added = OptionalAdded(source, su, print, pu);
    if (same && added == pu.end) {
      i = su.end;
      j = pu.end;
      continue;
    }
    if (!same) {
      i = k < su.words.size() ? su.words[k] : su.end;
      j = k < pu.words.size() ? pu.words[k] : pu.end;
    } else {
      // Where the word stands that the print adds.
      j = added;
      i = su.begin;
      while (i < su.end && i - su.begin < j - pu.begin) ++i;
    }
    break;
  }
  *print_at = j;
  if (i >= source.size() && j >= print.size()) return DebuggingWordsDiffer(source, print, print_at);
  return static_cast<long>(i);
}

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
  VString main_file;
  if (!view.Make(printed, text, files, copy_dir, &main_file)) {
    return refuse(VString("PrettyPrint: no temporary folder to read the print again"), VOG_PRINT_WRITE);
  }
  VogLexerSettings settings = *parsed;
  settings.line_format = line_format;
  settings.copylib_dir = VStringArray(VOG_COPYLIB_DIR_CAP);
  if (copy_dir.Len() > 0) settings.copylib_dir.Add(view.CopyDir());
  if (!VogLexCheckTokens(main_file, settings, &print, &why)) {
    return refuse(
        VogPrintFmt("PrettyPrint: the print cannot be read again to compare it with the program: %s", why.c_str()),
        VOG_PRINT_OTHER_WORD);
  }
  size_t j = 0;
  const long i = VogFirstTokenDifference(source, print, &j);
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
