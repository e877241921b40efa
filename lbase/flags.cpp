// Command-line flag library.
#include "lbase/flags.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Matches(const CLFlag& r, int mask) { return (r.mask & static_cast<unsigned>(mask)) != 0; }

void Close(CLFlagTable& table) {
  if (table.count <= CL_FLAG_TABLE_MAX) table.flags[table.count] = CLFlag{};
}

int AppendOne(CLFlagTable& table, const CLFlag& r, VString& err) {
  if (table.count < 0) table.count = 0;
  if (table.count >= CL_FLAG_TABLE_MAX) {
    err = "VogAddCommandLineFlags: too many options";
    return CL_FLAG_TOO_MANY;
  }
  table.flags[table.count++] = r;
  return 0;
}

// Decimal digits to an int: 0, 1 when a character is not a digit, 2 when the
// number does not fit an int. No digits at all is the number 0.
int ReadNumber(const char* s, std::size_t n, int* out) {
  long long v = 0;
  bool big = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return 1;
    if (!big) v = v * 10 + (s[i] - '0');
    if (v > INT_MAX) big = true;
  }
  if (big) return 2;
  *out = static_cast<int>(v);
  return 0;
}

class Reporter {
 public:
  explicit Reporter(VStringList* errors) : errors_(errors) {}
  void Add(const VString& msg) {
    ++count_;
    if (errors_ != nullptr) errors_->Append(msg);
  }
  int Count() const { return count_; }

 private:
  VStringList* errors_;
  int count_ = 0;
};

// Number of selection names (closed by an empty VString).
int SelCount(const CLFlag& r) {
  int n = 0;
  if (r.selNames == nullptr) return 0;
  while (!r.selNames[n].IsEmpty()) ++n;
  return n;
}

// Elements in use of a list option, bounded by its capacity.
int ListCount(const CLFlag& r) {
  if (r.count == nullptr) return 0;
  int n = *r.count;
  int cap = r.kind == 'z' ? r.maxCount - 1 : r.maxCount;
  if (n > cap) n = cap;
  return n < 0 ? 0 : n;
}

void ReportNumber(Reporter& rep, int problem, const char* word) {
  rep.Add(VStringPrintf(problem == 1 ? "Not a numeric value: %s" : "Numeric value out of range: %s", word));
}

// Splits the value of a list option at the separators and hands the elements
// in order to `store` (index, text, length), which answers false after
// reporting a problem. Before element k is stored, k must be below `room`;
// otherwise the too-many message is reported with the rest of the value
// behind that element. An empty value has no element, and a separator at the
// very end adds none. Answers the number of elements, or -1 after a problem.
template <typename Store>
int SplitList(const char* v, const char* seps, int room, const char* tooMany, Reporter& rep,
              Store store) {
  std::size_t len = std::strlen(v);
  int k = 0;
  for (std::size_t pos = 0; pos < len;) {
    std::size_t sep = pos;
    while (sep < len && std::strchr(seps, v[sep]) == nullptr) ++sep;
    if (k >= room) {
      rep.Add(VStringPrintf("%s'%s'", tooMany, v + sep));
      return -1;
    }
    if (!store(k, v + pos, sep - pos)) return -1;
    ++k;
    pos = sep + 1;
  }
  return k;
}

// A list option's value: its elements replace the list, or, with `base`
// elements kept (a later instance of the option in one command line), are
// added behind them. False after a problem (the count then stays).
bool SetNumberList(const CLFlag& r, const char* word, const char* v, int base, Reporter& rep) {
  int k = SplitList(v, ",", r.maxCount - base, "Too many elements in numeric array option: ", rep,
                    [&](int i, const char* e, std::size_t n) {
                      int problem = ReadNumber(e, n, &r.value[base + i]);
                      if (problem != 0) ReportNumber(rep, problem, word);
                      return problem == 0;
                    });
  if (k < 0) return false;
  *r.count = base + k;
  return true;
}

bool SetStringList(const CLFlag& r, const char* word, const char* v, int base, Reporter& rep) {
  int k = SplitList(v, ",;", r.maxCount - 1 - base, "Too many elements in string array option: ", rep,
                    [&](int i, const char* e, std::size_t n) {
                      if (n > static_cast<std::size_t>(CL_FLAG_MAX_ELEMENT_LEN)) {
                        rep.Add(VStringPrintf("String array element longer than %d characters: %s",
                                              CL_FLAG_MAX_ELEMENT_LEN, word));
                        return false;
                      }
                      r.strValue[base + i] = VString(e, static_cast<int>(n));
                      return true;
                    });
  if (k < 0) return false;
  r.strValue[base + k] = VString();
  *r.count = base + k;
  return true;
}

bool SetSelection(const CLFlag& r, const char* word, const char* v, Reporter& rep) {
  // No value, an empty one or digits: the number itself.
  if (v == nullptr) v = "";
  int problem = ReadNumber(v, std::strlen(v), r.value);
  if (problem == 0) return true;
  if (problem == 2) {
    ReportNumber(rep, problem, word);
    return false;
  }
  int n = SelCount(r);
  for (int i = 0; i < n; ++i) {
    if (r.selNames[i].Equals(v)) {
      *r.value = i;
      return true;
    }
  }
  rep.Add(VStringPrintf("Selection option is assigned illegal value: %s", word));
  return false;
}

// Whether a record has the variables that its kind stores into.
bool HasTargets(const CLFlag& r) {
  switch (r.kind) {
    case 'b':
    case 'n':
    case 'l':
      return r.value != nullptr;
    case 's':
      return r.strValue != nullptr;
    case 'a':
      return r.value != nullptr && r.count != nullptr;
    case 'z':
      return r.strValue != nullptr && r.count != nullptr && r.maxCount >= 1;
    default:
      return false;
  }
}

// The start of the message for a kind that needs "=value" and got none.
const char* MissingValue(int kind) {
  switch (kind) {
    case 'n':
      return "Numeric option requires a value: ";
    case 's':
      return "String option requires a value: ";
    case 'a':
      return "Numeric array option requires a value: ";
    case 'z':
      return "String array option requires a value: ";
    default:
      return nullptr;
  }
}

// What one call has seen of an option: how often it was set, and for an
// option of one value, the value it was given last (in short form) and
// whether an earlier instance gave another.
struct Given {
  int times = 0;
  bool differs = false;
  std::string last;
};

std::string ShortForm(const CLFlag& r) {
  FastOstrstream os;
  PrintCLFlag(r, os);
  return VStringToStd(VString(os));
}

// Parses one word; `given` (one entry per record of the table) and `order`
// (the records set, in the order of their first instance) keep what this
// call has seen.
void ParseWord(const CLFlagTable& table, const char* w, VStringList* files, Reporter& rep,
               std::vector<Given>& given, std::vector<int>& order) {
  if (w[0] != '-') {
    if (files != nullptr) files->Append(VString(w));
    return;
  }
  const char* name = w + 1;
  const char* eq = std::strchr(name, '=');
  std::size_t nlen = eq ? static_cast<std::size_t>(eq - name) : std::strlen(name);
  const char* value = eq ? eq + 1 : nullptr;
  bool negated = false;
  if (nlen >= 3 && std::strncmp(name, "no-", 3) == 0) {
    negated = true;
    name += 3;
    nlen -= 3;
  }
  int ix = -1;
  int n = table.count;
  if (n > CL_FLAG_TABLE_MAX) n = CL_FLAG_TABLE_MAX;
  for (int i = 0; i < n; ++i) {
    const char* rn = table.flags[i].name ? table.flags[i].name : "";
    if (std::strlen(rn) == nlen && std::strncmp(rn, name, nlen) == 0) {
      ix = i;
      break;
    }
  }
  if (ix < 0) {
    rep.Add(VStringPrintf("Unknown option: %s", w));
    return;
  }
  const CLFlag* r = &table.flags[ix];
  if (negated && r->kind != 'b') {
    rep.Add(VStringPrintf("Non-boolean flag %s has no- prefix", w));
    return;
  }
  if (r->kind == 'b' && value != nullptr) {
    rep.Add(VStringPrintf("Assigning non-boolean value to boolean flag: %s", w));
    return;
  }
  if (value == nullptr && MissingValue(r->kind) != nullptr) {
    rep.Add(VStringPrintf("%s%s", MissingValue(r->kind), w));
    return;
  }
  if (!HasTargets(*r)) {
    // Headings and unknown kinds set nothing.
    rep.Add("SetCLFlag: bad flag code");
    return;
  }
  Given& g = given[static_cast<std::size_t>(ix)];
  // A list given again in one command line adds to what it was given, as a
  // compiler's -I does.
  const int base = g.times > 0 ? ListCount(*r) : 0;
  bool stored = true;
  switch (r->kind) {
    case 'b':
      *r->value = negated ? 0 : 1;
      break;
    case 'n': {
      int problem = ReadNumber(value, std::strlen(value), r->value);
      if (problem != 0) ReportNumber(rep, problem, w);
      stored = problem == 0;
      break;
    }
    case 's':
      *r->strValue = VString(value);
      break;
    case 'a':
      stored = SetNumberList(*r, w, value, base, rep);
      break;
    case 'z':
      stored = SetStringList(*r, w, value, base, rep);
      break;
    case 'l':
      stored = SetSelection(*r, w, value, rep);
      break;
  }
  if (!stored) return;
  if (g.times++ == 0) order.push_back(ix);
  if (r->kind == 'a' || r->kind == 'z') return;
  std::string now = ShortForm(*r);
  if (g.times > 1 && now != g.last) g.differs = true;
  g.last = std::move(now);
}

// The name of choice `index`, or the number itself when it names no choice.
VString ChoiceName(const CLFlag& r, const VString* names, int index) {
  if (names != nullptr && index >= 0 && index < SelCount(r)) return names[index];
  return VStringPrintf("%d", index);
}

}  // namespace

CLFlagTable& VogSelectCommandLineFlags(CLFlagTable& table, const CLFlag* records, int mask) {
  table.count = 0;
  for (const CLFlag* r = records; r != nullptr && r->kind != 0; ++r) {
    if (!Matches(*r, mask)) continue;
    // A table holds 120 records; the rest of an oversized array is left out.
    if (table.count >= CL_FLAG_TABLE_MAX) break;
    table.flags[table.count++] = *r;
  }
  Close(table);
  return table;
}

int VogAddCommandLineFlags(CLFlagTable& table, const CLFlag* records, VString& err, int mask) {
  int rc = 0;
  for (const CLFlag* r = records; r != nullptr && r->kind != 0; ++r) {
    if (!Matches(*r, mask)) continue;
    rc = AppendOne(table, *r, err);
    if (rc != 0) break;
  }
  Close(table);
  return rc;
}

int VogAddCommandLineFlags(CLFlagTable& table, const CLFlagTable& other, VString& err, int mask) {
  int rc = 0;
  int n = other.count;
  if (n > CL_FLAG_TABLE_MAX) n = CL_FLAG_TABLE_MAX;
  // Copy first: `other` may be `table` itself.
  std::vector<CLFlag> recs(other.flags, other.flags + (n > 0 ? n : 0));
  for (const CLFlag& r : recs) {
    if (!Matches(r, mask)) continue;
    rc = AppendOne(table, r, err);
    if (rc != 0) break;
  }
  Close(table);
  return rc;
}

int VogAddCommandLineFlags(CLFlagTable& table, const CLFlag& record, VString& err) {
  int rc = AppendOne(table, record, err);
  Close(table);  // keeps the slot behind the last record clean
  return rc;
}

int SetCLFlag(const CLFlagTable& table, int first, int last, char** words, VStringList* files,
              VStringList* errors, VStringList* warnings) {
  Reporter rep(errors);
  std::vector<Given> given(CL_FLAG_TABLE_MAX);
  std::vector<int> order;
  for (int i = first < 0 ? 0 : first; i < last && words != nullptr; ++i) {
    if (words[i] == nullptr) continue;
    ParseWord(table, words[i], files, rep, given, order);
  }
  // The last value counts; the user is told that an earlier one did not.
  for (int ix : order) {
    const Given& g = given[static_cast<std::size_t>(ix)];
    if (g.differs && warnings != nullptr) {
      warnings->Append(VStringPrintf("Option -%s is given more than once with different values: %s is used.",
                                     table.flags[ix].name, g.last.c_str()));
    }
  }
  return rep.Count() > 0 ? CL_FLAG_ERRORS : 0;
}

int SetCLFlagFromEnv(const CLFlagTable& table, const VString& text, VStringList* errors,
                     VStringList* warnings) {
  const char* t = text.CStr();
  int n = text.Len();
  std::vector<std::string> words;
  std::string cur;
  bool inWord = false;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  for (int i = 0; i < n; ++i) {
    char c = t[i];
    if (c == '"' && i > 0) {
      // A quoted part belongs to the current word, blanks included; the
      // scan goes on behind the closing quote.
      inWord = true;
      int j = i + 1;
      while (j < n && t[j] != '"') cur += t[j++];
      i = j;
    } else if (blank(c)) {
      if (inWord) {
        words.push_back(cur);
        cur.clear();
        inWord = false;
      }
    } else {
      cur += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(cur);

  if (static_cast<int>(words.size()) > CL_FLAG_ENV_MAX_WORDS) {
    if (errors != nullptr) {
      errors->Append(VStringPrintf("Too many words in options taken from environment variables "
                                   "(at most %d): %s",
                                   CL_FLAG_ENV_MAX_WORDS, words[CL_FLAG_ENV_MAX_WORDS].c_str()));
    }
    return CL_FLAG_ERRORS;
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  VStringList files;
  int rc = SetCLFlag(table, 0, static_cast<int>(argv.size()), argv.data(), &files, errors, warnings);
  if (rc != 0) return rc;
  if (!files.IsEmpty()) {
    if (errors != nullptr) {
      errors->Append(VStringPrintf("File names not allowed in options taken from environment "
                                   "variables: %s",
                                   files.First()->text.CStr()));
    }
    return CL_FLAG_ERRORS;
  }
  return 0;
}

int PrintCLFlags(const CLFlagTable& table, std::ostream& os, int first, int last, char** words) {
  os << "Command-Line arguments parsed:\n";
  for (int i = first < 0 ? 0 : first; i < last && words != nullptr; ++i) {
    os << "  " << (words[i] ? words[i] : "") << '\n';
  }
  os << "\nCommand-Line parameters set:\n";
  int n = table.count > CL_FLAG_TABLE_MAX ? CL_FLAG_TABLE_MAX : table.count;
  for (int i = 0; i < n; ++i) {
    const CLFlag& r = table.flags[i];
    const char* descr = r.descr ? r.descr : "";
    const char* name = r.name ? r.name : "";
    if (r.kind == '-') {
      os << "\n*** " << descr << " ***\n\n";
      continue;
    }
    os << '-' << name;
    switch (r.kind) {
      case 'a': {
        os << "=number list (now: ";
        int k = ListCount(r);
        for (int j = 0; j < k && r.value != nullptr; ++j) os << (j ? "," : "") << r.value[j];
        os << ')';
        break;
      }
      case 'b': {
        bool on = r.value != nullptr && *r.value != 0;
        os << "=boolean (now: " << (on ? "+ON+" : "-OFF-") << ", can be -" << name << " or -no-"
           << name << ')';
        break;
      }
      case 'l': {
        os << '=';
        int k = SelCount(r);
        for (int j = 0; j < k; ++j) os << (j ? "|" : "") << r.selNames[j];
        int idx = r.value ? *r.value : 0;
        const VString* shown = r.strValue ? r.strValue : r.selNames;
        os << " (now: " << ChoiceName(r, shown, idx) << ')';
        break;
      }
      case 'n':
        os << "=number (now: " << (r.value ? *r.value : 0) << ')';
        break;
      case 's':
        os << "=string (now: \"" << (r.strValue ? *r.strValue : EmptyVString) << "\")";
        break;
      case 'z': {
        os << "=string list (now: ";
        int k = ListCount(r);
        for (int j = 0; j < k && r.strValue != nullptr; ++j) {
          os << (j ? "," : "") << '"' << r.strValue[j] << '"';
        }
        os << ')';
        break;
      }
      default:
        break;
    }
    os << "\n\t" << descr << '\n';
  }
  return os ? 0 : 10;
}

void PrintCLFlag(const CLFlag& r, std::ostream& os) {
  if (r.kind == 0 || r.kind == '-') return;
  const char* name = r.name ? r.name : "";
  if (r.kind == 'b') {
    os << '-' << ((r.value && *r.value == 0) ? "no-" : "") << name;
    return;
  }
  os << '-' << name << '=';
  switch (r.kind) {
    case 'a': {
      int k = ListCount(r);
      for (int j = 0; j < k && r.value != nullptr; ++j) os << (j ? "," : "") << r.value[j];
      break;
    }
    case 'l':
      os << ChoiceName(r, r.selNames, r.value ? *r.value : 0);
      break;
    case 'n':
      os << (r.value ? *r.value : 0);
      break;
    case 's':
      if (r.strValue) os << *r.strValue;
      break;
    case 'z': {
      int k = ListCount(r);
      for (int j = 0; j < k && r.strValue != nullptr; ++j) os << (j ? "," : "") << r.strValue[j];
      break;
    }
    default:
      os << "UNKNOWN-TYPE";
      break;
  }
}

int PrintCLFlagsShort(const CLFlagTable& table, std::ostream& os, int mask) {
  int n = table.count > CL_FLAG_TABLE_MAX ? CL_FLAG_TABLE_MAX : table.count;
  for (int i = 0; i < n; ++i) {
    const CLFlag& r = table.flags[i];
    if (r.kind == 0 || r.kind == '-' || !Matches(r, mask)) continue;
    PrintCLFlag(r, os);
    os << '\n';
  }
  return os ? 0 : 10;
}

void CLFlagsToStringList(const CLFlagTable& table, VStringList* list, int mask) {
  if (list == nullptr) return;
  int n = table.count > CL_FLAG_TABLE_MAX ? CL_FLAG_TABLE_MAX : table.count;
  for (int i = 0; i < n; ++i) {
    const CLFlag& r = table.flags[i];
    if (r.kind == 0 || r.kind == '-' || !Matches(r, mask)) continue;
    FastOstrstream os;
    PrintCLFlag(r, os);
    list->Append(VString(os));
  }
}

int SetCLFlagsFromStream(const CLFlagTable& table, std::istream& is, VString& err) {
  std::vector<std::string> lines;
  std::string line;
  while (static_cast<int>(lines.size()) < CL_FLAG_STREAM_MAX_LINES && std::getline(is, line)) {
    if (static_cast<int>(line.size()) > CL_FLAG_STREAM_MAX_LINE_LEN) {
      err = VStringPrintf("Option line longer than %d characters: %.40s...",
                          CL_FLAG_STREAM_MAX_LINE_LEN, line.c_str());
      return CL_FLAG_ERRORS;
    }
    lines.push_back(line);
    if (!line.empty() && line[0] == '[') break;
  }
  // A stream that ends before a '[' line still has its lines applied.
  std::vector<char*> argv;
  for (std::string& l : lines) argv.push_back(l.data());
  VStringList files, errors;
  int rc = SetCLFlag(table, 0, static_cast<int>(argv.size()), argv.data(), &files, &errors);
  FastOstrstream os;
  for (const VStringListElt* e = errors.First(); e; e = e->next) {
    if (e != errors.First()) os << "; ";
    os << e->text;
  }
  err = VString(os);
  return rc;
}
