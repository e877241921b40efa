// PICTURE strings.
#include "vog/layout/picture.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "vog/layout/layout.h"
#include "vog/symtab/symtab.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/named.h"
#include "vog/tree/transform_hooks.h"
#include "vog/tree/walk.h"

namespace {

// A symbol and how many times it stands. Neighbouring equal symbols are not merged, so "9(3)V99"
// gives the runs 9x3, V, 9, 9, and code that needs a total has to add up n rather than count runs.
struct Run {
  char c;
  int64_t n;
};

// The value of a level-78 constant named in a repetition factor.
int ConstCount(const std::string& name, VogExpr* context, const VString& pic, int64_t* count, VString& err) {
  // Returns 0 or 'r'. A negative or huge value passes through here, and Unroll applies the range
  // check to it as it does to written digits.
  if (!context) {
    err = VStringPrintf("Using 78-level constant in PIC string with no context: %s", pic.CStr());
    return 'r';
  }
  VogSymTabElt* elt = VogPicCountElt(VString(name.data(), static_cast<int>(name.size())), context);
  if (!elt) {
    err = VStringPrintf("78-level name used in PIC string is not defined: %s", pic.CStr());
    return 'r';
  }
  // The computed value node belongs to this function, so both the failure path and the normal path
  // delete it. An element without a reference ends in the same message as a value that is not an
  // integer.
  VogExpr* v = elt->refs.first ? VogCalcValueExpr(elt->refs.first->link.target) : nullptr;
  if (!v || v->oper != INT_NUM_CONST) {
    delete v;
    err = VStringPrintf("Cannot compute value of 78-level constant used in PIC string: %s", pic.CStr());
    return 'r';
  }
  *count = v->IntValue();
  delete v;
  return 0;
}

// Splits the string into runs and adds up their counts. The result is 0 or a letter for the
// failure: '#' for a leading '(', '"' for a missing ')', 'r' for a name without a usable value,
// 'L' for too large a count. A failure leaves runs empty, but total may keep a partial sum.
int Unroll(const VString& pic, VogExpr* context, std::vector<Run>& runs, int64_t* total, VString& err) {
  runs.clear();
  *total = 0;
  const char* s = pic.CStr();
  int n = pic.Len();
  if (n == 0) return 0;
  if (s[0] == '(') {
    err = VStringPrintf("VogUnrollPicStr: PIC string starts with '(': %s", s);
    return '#';
  }
  for (int i = 0; i < n; ++i) {
    char q = s[i];
    if (i + 1 < n && s[i + 1] == '(') {
      int close = -1;
      for (int j = i + 2; j < n; ++j)
        if (s[j] == ')') {
          close = j;
          break;
        }
      if (close < 0) {
        runs.clear();
        err = VStringPrintf("PIC string repeater is not closed with ')': %s", s);
        return '"';
      }
      std::string inner(s + i + 2, static_cast<size_t>(close - i - 2));
      // Empty parentheses count as digits and give 0; anything else with a non-digit in it is
      // looked up as a constant's name.
      bool digits = true;
      for (char c : inner)
        if (c < '0' || c > '9') digits = false;
      int64_t count = 0;
      if (digits) {
        for (char c : inner) {
          count = count * 10 + (c - '0');
          // Stopping at the first value above the limit keeps count within int64_t however many
          // digits follow, and the range check below still sees that it is too large.
          if (count > VOG_PIC_MAX_COUNT) break;
        }
      } else {
        int r = ConstCount(inner, context, pic, &count, err);
        if (r) {
          runs.clear();
          return r;
        }
      }
      // The order matters: once count is known to be in range, adding it to total, which is in
      // range too, cannot overflow.
      if (count < 0 || count > VOG_PIC_MAX_COUNT || *total + count > VOG_PIC_MAX_COUNT) {
        runs.clear();
        err = VStringPrintf("PIC string repetition count is too large: %s", s);
        return 'L';
      }
      // A factor of 0 leaves no run, so the tests for a symbol's presence or position do not see a
      // symbol that takes no place.
      if (count > 0) runs.push_back({q, count});
      *total += count;
      // The loop's ++i then steps past the ')'.
      i = close;
    } else {
      runs.push_back({q, 1});
      *total += 1;
    }
  }
  return 0;
}

// The clause in slot `slot` of the SPECIAL-NAMES paragraph that governs
// context: its program's, or that of a program containing it (a contained
// program uses the clauses of the program that contains it); null if none.
VogExpr* SpecialNamesClause(VogExpr* context, int slot) {
  if (!context || context->oper == NULL_NODE) return nullptr;
  VogExpr* prog = context->oper == COBOL_PROGRAM ? context : VogAncestorWithOper(context, COBOL_PROGRAM);
  // Starts at the innermost program and moves outwards, so a clause of the inner program hides the
  // same clause of an outer one.
  for (; prog; prog = prog->parent ? VogAncestorWithOper(prog->parent, COBOL_PROGRAM) : nullptr) {
    VogExpr* n = prog;
    const int path[][2] = {{COBOL_PROGRAM, PROG_ENVIR_DIV},
                           {DIVISION_ENVIRONMENT, DE_SEC_CONFIG},
                           {SECTION_CONFIGURATION, CS_SPEC_NAMES},
                           {PARA_SPECIAL_NAMES, slot}};
    // Each step checks the node's kind and slot count before going down, since a program may lack
    // the division, section or paragraph. A missing one sends the search on to the containing
    // program.
    for (const auto& step : path) {
      if (!n || n->oper != step[0] || step[1] >= n->arg_no) {
        n = nullptr;
        break;
      }
      n = n->Args(step[1]);
    }
    if (n && n->oper != NULL_NODE) return n;
  }
  return nullptr;
}

// The currency sign that a program's CURRENCY SIGN clause declares, or '$'.
char ProgramCurrency(VogExpr* context) {
  VogExpr* n = SpecialNamesClause(context, SN_CURRENCY_SIGN);
  if (!n || n->oper != SNX_CURRENCY_SIGN || SNX_CURRENCY_SIGN__CHAR >= n->arg_no) return '$';
  n = n->Args(SNX_CURRENCY_SIGN__CHAR);
  if (!n || n->oper == NULL_NODE) return '$';
  VString v = n->Value();  // the character between its quotes
  return v.Len() == 3 ? v[1] : '$';
}

// The decimal point of edited pictures: ',' under DECIMAL-POINT IS COMMA.
char ProgramDecimalPoint(VogExpr* context) {
  return SpecialNamesClause(context, SN_DECIMAL_POINT) ? ',' : '.';
}

// An empty list passes for any set, so an empty PICTURE becomes PIC_ALPHA of size 0. The test for
// 0 is needed because strchr also finds the terminator of the set.
bool AllIn(const std::vector<Run>& runs, const char* set) {
  for (const Run& r : runs)
    if (!std::strchr(set, r.c) || r.c == 0) return false;
  return true;
}

int64_t CountIn(const std::vector<Run>& runs, const char* set) {
  int64_t n = 0;
  for (const Run& r : runs)
    if (r.c && std::strchr(set, r.c)) n += r.n;
  return n;
}

bool Has(const std::vector<Run>& runs, char c) {
  for (const Run& r : runs)
    if (r.c == c) return true;
  return false;
}

// Where the P positions of a number stand: together at the start of its
// digits, with V (if any) before them, or together at their end, with V
// after them. Elsewhere they give no scale the number could have.
bool ScalingPlaced(const std::vector<Run>& runs) {
  // Positions here are indexes of runs, not of characters. A single index is enough for V because
  // SymbolFault turns away a second V before it calls this.
  int first9 = -1, last9 = -1, firstP = -1, lastP = -1, v = -1;
  for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
    switch (runs[i].c) {
      case '9':
        if (first9 < 0) first9 = i;
        last9 = i;
        break;
      case 'P':
        if (firstP < 0) firstP = i;
        lastP = i;
        break;
      case 'V':
        v = i;
        break;
      default:
        break;
    }
  }
  if (firstP < 0) return true;
  for (int i = firstP; i <= lastP; ++i)
    if (runs[i].c != 'P') return false;  // P positions apart, or around digits or V
  // For "VPP99" v is 0, firstP 1 and lastP 2, which is accepted; "PPV99" has v at 2 and is
  // refused. Without a V, v is -1 and passes.
  if (first9 < 0 || lastP < first9) return v < firstP;  // at the start
  // For "99PPV" last9 is 1, the P positions are 2 and 3, and v is 4, so it is accepted; "99VPP" is
  // refused.
  return firstP > last9 && (v < 0 || v > lastP);        // at the end
}

// Symbols a category allows but not where or as often as they stand: a
// number with two signs or two decimal points, say. Empty when none.
VString SymbolFault(const std::vector<Run>& runs, uint16_t cat, VogExpr* context, const char* pic) {
  if (cat != PIC_NUM && cat != PIC_NUM_EDITED) return VString();
  int64_t v = 0, s = 0;
  // Adds up counts, so V(2) is as much a fault as two separate V.
  for (const Run& r : runs) {
    if (r.c == 'V') v += r.n;
    if (r.c == 'S') s += r.n;
  }
  if (cat == PIC_NUM) {
    if (s > 1) return VStringPrintf("S may occur only once in PIC string: %s", pic);
    // An S has been counted, so runs has a front element.
    if (s == 1 && runs.front().c != 'S') return VStringPrintf("S must be the first symbol of PIC string: %s", pic);
    if (v > 1) return VStringPrintf("V may occur only once in PIC string: %s", pic);
    if (!ScalingPlaced(runs))
      return VStringPrintf("P must stand at the start of the digits (after V) or at their end (before V) in PIC "
                           "string: %s",
                           pic);
    return VString();
  }
  // Which symbol may stand once depends on the program: "9.999.999,99" has two decimal points by
  // default, but one under DECIMAL-POINT IS COMMA, where the periods are not counted.
  const char point = ProgramDecimalPoint(context);
  const char points[2] = {point, 0};
  const int64_t dots = CountIn(runs, points);
  if (dots > 1) return VStringPrintf("The decimal point '%c' may occur only once in PIC string: %s", point, pic);
  if (v > 1) return VStringPrintf("V may occur only once in PIC string: %s", pic);
  if (v == 1 && dots == 1)
    return VStringPrintf("V and the decimal point '%c' cannot both stand in PIC string: %s", point, pic);
  // CR and DB: one pair of letters, the last two symbols.
  const size_t n = runs.size();
  // The first C, D or R found must begin the last two runs: in "9(5)CR" C is run 1 of 3, and 1 + 2
  // == 3. Testing i + 2 != n before reading runs[i + 1] keeps the index in range. A lone B is
  // passed over, as it is also an insertion symbol.
  for (size_t i = 0; i < n; ++i) {
    const char c = runs[i].c;
    if (c != 'C' && c != 'D' && c != 'R') continue;
    const char second = c == 'C' ? 'R' : 'B';
    if (c == 'R' || runs[i].n != 1 || i + 2 != n || runs[i + 1].c != second || runs[i + 1].n != 1)
      return VStringPrintf("CR or DB may stand only once, at the end of PIC string: %s", pic);
    break;
  }
  return VString();
}

}  // namespace

// Looks in the nearest program alone; unlike SpecialNamesClause it does not go on to containing
// programs.
VogSymTabElt* VogPicCountElt(const VString& name, VogExpr* context) {
  if (!context || context->oper == NULL_NODE) return nullptr;
  VogExpr* prog = context->oper == COBOL_PROGRAM ? context : VogAncestorWithOper(context, COBOL_PROGRAM);
  if (!prog || prog->arg_no <= PROG_SYMBOL_TABLE) return nullptr;
  VogExpr* table = prog->ArgSlots(PROG_SYMBOL_TABLE)->arg;
  return table ? table->SymTabFind(name, nullptr) : nullptr;
}

// Appends without clearing names, and a name used twice is added twice. "X(LEN)9(3)V9(DEC)" adds
// LEN and DEC. The scan starts at 1 because a '(' in first place follows no symbol, and an
// unclosed '(' ends it with the names found so far kept.
void VogPicCountNames(const VString& pic, std::vector<VString>* names) {
  const char* s = pic.CStr();
  const int n = pic.Len();
  for (int i = 1; i < n; ++i) {
    if (s[i] != '(') continue;
    int close = i + 1;
    while (close < n && s[close] != ')') ++close;
    if (close >= n) return;
    bool digits = true;
    for (int j = i + 1; j < close; ++j)
      if (s[j] < '0' || s[j] > '9') digits = false;
    if (!digits) names->push_back(VString(s + i + 1, close - i - 1));
    i = close;
  }
}

// Returns Unroll's codes, 'L' also for too large a size, '$' when no category fits, or 'o'. When
// Unroll fails, info keeps its defaults. unrolled must not be the same object as pic, since it is
// emptied before pic is read.
int VogPicAnalyse(const VString& pic, VogExpr* context, VogPicInfo* info, VString* unrolled, VString& err) {
  *info = VogPicInfo();
  if (unrolled) *unrolled = VString();
  std::vector<Run> runs;
  int64_t total = 0;
  int r = Unroll(pic, context, runs, &total, err);
  if (r) return r;
  info->unrolled_len = total;
  // Text too long for a VString is left empty without an error, because the analysis below works
  // on the runs.
  if (unrolled && total <= VSTRING_MAX_LEN) {
    std::string u;
    u.reserve(static_cast<size_t>(total));
    for (const Run& run : runs) u.append(static_cast<size_t>(run.n), run.c);
    *unrolled = VString(u.data(), static_cast<int>(u.size()));
  }
  // A currency sign of the program's own choosing stands where '$' would.
  // (Only a symbol of no other meaning can be one: the program is asked
  // only when the string holds such a symbol.)
  static constexpr std::array<bool, 256> kSymbol = [] {
    std::array<bool, 256> t{};
    for (const char* p = "ABCDEGNPRSVXZ0123456789/,.*+-()1 $"; *p; ++p) t[static_cast<unsigned char>(*p)] = true;
    return t;
  }();
  bool foreign = false;
  for (const Run& run : runs) foreign = foreign || !kSymbol[static_cast<unsigned char>(run.c)];
  char cur = foreign ? ProgramCurrency(context) : '$';
  // With F as the currency sign, "F(3)9" is judged as "$(3)9". The unrolled text was made before
  // this, so it keeps the F.
  if (cur != '$' && !kSymbol[static_cast<unsigned char>(cur)])
    for (Run& run : runs)
      if (run.c == cur) run.c = '$';
  info->has_s = Has(runs, 'S');
  // The first matching set wins, so the order below matters: "99" would fit "AX9" too, but is
  // numeric because "9PSV" is tried earlier.
  uint16_t cat = 1;
  int64_t size = total;
  if (AllIn(runs, "AB")) {
    cat = PIC_ALPHA;
  } else if (AllIn(runs, "9PSV")) {
    cat = PIC_NUM;
    // S, V and P take no place in the size: "S9(3)V99" unrolls to 7 symbols and has size 5.
    size = CountIn(runs, "9");
  } else if (AllIn(runs, "AX9")) {
    cat = PIC_ALPHA_NUM;
  } else if (AllIn(runs, "AX9B0/") &&
             ((Has(runs, 'X') && (Has(runs, 'B') || Has(runs, '0') || Has(runs, '/'))) ||
              (Has(runs, 'A') && (Has(runs, 'B') || Has(runs, '0') || Has(runs, '/'))))) {
    // An X or A is required beside the insertion symbol, so "99/99" falls through to numeric
    // edited.
    cat = PIC_ALPHA_NUM_EDITED;
  } else if (AllIn(runs, "B/PVZ09,.*+-CRDB$")) {
    cat = PIC_NUM_EDITED;
    // Counts every symbol of the set but P and V: "ZZ9.99CR" has size 8, "Z(3)9V99" has 6.
    size = CountIn(runs, "B/Z09,.*+-CRDB$");
  } else if (AllIn(runs, "+-E9.V")) {
    // A string that gets this far holds an E, since the other symbols of this set all belong to
    // the numeric edited one above.
    cat = PIC_EXT_FLOAT;
    size = CountIn(runs, "+-E9.");
  } else if (AllIn(runs, "1")) {
    cat = PIC_BIT;
  } else if (AllIn(runs, "N") || AllIn(runs, "G")) {
    cat = PIC_NATIONAL;
    size = 2 * total;
  } else if (AllIn(runs, "NB") || AllIn(runs, "GB")) {
    cat = PIC_NATIONAL_EDITED;
    size = 2 * total;
  }
  // The bound itself is refused too, so a size that passes fits the int32_t that VogPicCategory
  // casts it to.
  if (size >= VOG_PIC_MAX_COUNT) {
    // Two bytes a national character: the size itself must still have a length.
    err = VStringPrintf("PIC string repetition count is too large: %s", pic.CStr());
    return 'L';
  }
  info->category = cat;
  info->size = size;
  if (cat == 1) {
    err = VStringPrintf("Cannot determine category for PIC string: %s", pic.CStr());
    return '$';
  }
  info->nines = CountIn(runs, "9");
  // The category holds, so its size and digits are delivered all the same.
  VString fault = SymbolFault(runs, cat, context, pic.CStr());
  if (!fault.IsEmpty()) {
    err = fault;
    return 'o';
  }
  return 0;
}

// Expands repetition factors without judging the category or replacing a currency sign. Unlike
// VogPicAnalyse it fails with 'L' when the text does not fit a VString. out must not be the same
// object as pic.
int VogUnrollPicStr(const VString& pic, VString& out, VogExpr* context, VString& err) {
  out = VString();
  std::vector<Run> runs;
  int64_t total = 0;
  int r = Unroll(pic, context, runs, &total, err);
  if (r) return r;
  if (total > VSTRING_MAX_LEN) {
    err = VStringPrintf("PIC string repetition count is too large: %s", pic.CStr());
    return 'L';
  }
  std::string u;
  for (const Run& run : runs) u.append(static_cast<size_t>(run.n), run.c);
  out = VString(u.data(), static_cast<int>(u.size()));
  return 0;
}

int VogPicCategory(const VString& pic, VString& unrolled, uint16_t* category, int32_t* size, int32_t* nines,
                   VogExpr* context, VString& err) {
  *category = 1;
  VogPicInfo info;
  int r = VogPicAnalyse(pic, context, &info, &unrolled, err);
  // After any other failure size and nines are left untouched, and after '$' nines is, so callers
  // set them beforehand.
  if (r && r != '$' && r != 'o') return r;
  *category = info.category;
  *size = static_cast<int32_t>(info.size);
  if (r == '$') return r;
  *nines = static_cast<int32_t>(info.nines);
  return r;
}

uint16_t GetPictureCategory(VogExpr* clause) {
  VogExpr* s = clause && clause->arg_no > 0 ? clause->Args(0) : nullptr;
  VString pic = s && s->HasImage() ? *s->Image() : VString();
  VString unrolled, err;
  uint16_t cat = 1;
  int32_t size = 0, nines = 0;
  int r = VogPicCategory(pic, unrolled, &cat, &size, &nines, clause, err);
  // An unclosed '(' gives no warning here. With 'o' the warning is issued and the category is
  // still returned.
  if (r != 0 && r != '"' && VogWarningsOn() && VogCurrentMessages()) {
    VogTxtPosn p = VogSrcPosnBegWalker(VogCurrentExpr());
    VogCurrentMessages()->AddMessage(MSG_WARN, &p, err);
  }
  return cat;
}

static VogExpr* SlotNode(VogExpr* n, int i) {
  if (!n || i >= n->arg_no) return nullptr;
  VogExpr* a = n->Args(i);
  return a && a->oper != NULL_NODE ? a : nullptr;
}

// Walks from the item up through its groups. A value of 1 means not found yet, so the nearest
// clause wins: an item without USAGE takes its group's, and its own would hide it. sync and sign
// stay 1 when no level gives them.
void VogDataItemUsageSyncSign(VogExpr* node, uint16_t* usage, int16_t* sync, int16_t* sign, int32_t* separate) {
  *usage = 1;
  *sync = 1;
  *sign = 1;
  *separate = 0;
  for (VogExpr* n = node; n && n->oper != DIVISION_DATA; n = n->parent) {
    if (n->oper != DECL_DD) continue;
    VogExpr* e = SlotNode(n, DDH_ENTRY);
    if (!e || e->oper != DECL_DD_ENTRY) continue;
    if (*usage == 1) {
      VogExpr* c = SlotNode(e, DD_USAGE);
      VogExpr* u = c ? SlotNode(c, 0) : nullptr;
      if (u) *usage = u->oper;
    }
    if (*sync == 1) {
      VogExpr* c = SlotNode(e, DD_SYNCHRONIZED);
      if (c) *sync = static_cast<int16_t>(c->oper);
    }
    if (*sign == 1) {
      VogExpr* c = SlotNode(e, DD_SIGN);
      if (c) {
        VogExpr* k = SlotNode(c, 0);
        if (k) *sign = static_cast<int16_t>(k->oper);
        // Read from the same clause as the sign; once the sign is set, SIGN clauses further out
        // are not looked at.
        if (SlotNode(c, 1)) *separate = 1;
      }
    }
  }
  // The default waits until the walk is over, as setting it earlier would hide a group's USAGE.
  if (*usage == 1) *usage = DU_DISPLAY;
}

uint16_t VogDataItemUsage(VogExpr* node) {
  uint16_t u;
  int16_t sy, si;
  int32_t sep;
  VogDataItemUsageSyncSign(node, &u, &sy, &si, &sep);
  return u;
}

uint16_t VogPicCategoryMsg(const VString& pic, int32_t* size, VogTokenList* messages) {
  VString unrolled, err;
  uint16_t cat = 1;
  int32_t nines = 0;
  *size = 0;
  int r = VogPicCategory(pic, unrolled, &cat, size, &nines, nullptr, err);
  // There is no context here, so a name as repetition factor gives 'r'. That is not reported; the
  // caller gets category 1 and size 0.
  if (r && r != 'r' && messages) messages->AddMessage(MSG_ERR, nullptr, err);
  return cat;
}
