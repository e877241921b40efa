/*
 * Spells, describes, dumps and serializes tokens, and manages the singly linked lists that own
 * them. A token's kind picks its wording: small lookup helpers are tried in turn, each giving null
 * for a kind it does not know, and the debug dump is the last resort. A list owns its cells and
 * their tokens; moving operations relink cells or null the caller's pointer, so that each token
 * keeps one owner. The TIC writers and readers mirror each other field by field and must change
 * together.
 */
#include "vog/tokens/token.h"

#include <iostream>
#include <istream>
#include <ostream>

#include "lbase/strlist.h"
#include "lbase/tic.h"
#include "vog/tokens/reserved.h"

namespace {
// Punctuation and operators that describe and spell as fixed characters.
const char* Punctuation(int kind) {
  // COBOL and embedded SQL kinds with the same spelling share a row. Null tells the caller to go
  // on to its next lookup.
  switch (kind) {
    case SEP_LEFT_PAR: case ST_LEFT_PAR: return "(";
    case SEP_RIGHT_PAR: case ST_RIGHT_PAR: return ")";
    case SEP_DOT: case ST_DOT: return ".";
    case SEP_SPACE: return " ";
    case SEP_COMMA: case ST_COMMA: return ",";
    case SEP_SEMI: case ST_SEMI: return ";";
    case SEP_COLON: case ST_COLON: return ":";
    case SEP_AMPER: return "&";
    case SEP_EQEQ: return "==";
    case OP_PLUS: case ST_PLUS: return "+";
    case OP_MINUS: case ST_MINUS: return "-";
    case OP_MUL: case ST_STAR: return "*";
    case OP_DIV: case ST_SLASH: return "/";
    case OP_EXP: return "**";
    case OP_EQ: case ST_EQ: return "=";
    case OP_GT: case ST_GT: return ">";
    case OP_GE: return ">=";
    case OP_LT: case ST_LT: return "<";
    case OP_LE: return "<=";
    case ST_LEFT_BRK: return "[";
    case ST_RIGHT_BRK: return "]";
    case ST_PERC: return "%";
    case ST_QMARK: return "?";
    case ST_VERT: return "|";
    default: return nullptr;
  }
}

// Prefix of the description of word and literal classes.
const char* ClassPrefix(int kind) {
  // Each prefix ends in a blank because Describe writes the token's text straight after it.
  switch (kind) {
    case TK_AREA_A_NAME: return "area-a-name ";
    case TK_NONNUM_LIT: return "nonnum-literal ";
    case TK_INT_NUM_LIT: return "num-literal ";
    case TK_REAL_NUM_LIT: return "real-num-literal ";
    case TK_PIC_CHAR_STRING: return "pic-char-string ";
    case TK_CHAR_STRING: return "char-string ";
    case TK_USER_DEFD_WORD: return "user-word ";
    case UW_SYMBOLIC_CHAR: return "symbolic-char-name ";
    case UW_SYMBOLIC_CONSTANT: return "symbolic-const-name ";
    case UW_CONSTANT_NAME: return "constant-name ";
    case ST_EXACT_NUM_LIT: return "exact-numeric-literal ";
    case ST_APPROX_NUM_LIT: return "approx-numeric-literal ";
    case ST_STR_LITER: return "string-literal ";
    case ST_IDENT: return "identifier ";
    case ST_DELIM_IDENT: return "delimited-identifier ";
    default: return nullptr;
  }
}

// What a program wrote for a kind that has no reserved-word record of its
// own, so that a message names it as written and never by its kind's name:
// the keyword pairs the token reader merges, the Wang forms of keywords,
// special registers, the words of embedded SQL and CICS. Null for a kind
// that stands for no words.
const char* KindWords(int kind) {
  // The exact kinds are tested before the two keyword ranges, so a kind named here wins over a
  // table entry. The Wang forms borrow the spelling of the plain keyword.
  switch (kind) {
    case RW_DATA_DIVISION: return "DATA DIVISION";
    case RW_FILE_SECTION: return "FILE SECTION";
    case RW_INPUT_OUTPUT_SECTION: return "INPUT-OUTPUT SECTION";
    case RW_ENVIRONMENT_DIVISION: return "ENVIRONMENT DIVISION";
    case RW_ID_DIVISION: return "IDENTIFICATION DIVISION";
    case RW_END_DECLARATIVES: return "END DECLARATIVES";
    case RW_END_PROGRAM: return "END PROGRAM";
    case RW_WITH_DATA: return "WITH DATA";
    case RW_EXIT_PERFORM: return "EXIT PERFORM";
    case RW_NEXT_SENTENCE: return "NEXT SENTENCE";
    case STK_WITH_HOLD: return "WITH HOLD";
    case STK_WITH_RETURN: return "WITH RETURN";
    case CMB_NOT_ON_AT: return "NOT";
    case CMB_ON_BEF_KWD: return "ON";
    case OP_NE: return "<>";
    case RW_ALTERNATE_WANG: return VogReservedSpelling(RW_ALTERNATE);
    case RW_ASSIGN_WANG: return VogReservedSpelling(RW_ASSIGN);
    case RW_ROLLBACK_WANG: return VogReservedSpelling(RW_ROLLBACK);
    default: break;
  }
  // The table position is the distance from the first kind: 1161 gives 0 and 1413 gives 252, the
  // last SQL entry. Kind 1414 is then entry 0 of the CICS table.
  if (kind >= VogFirstSqlKeywordKind && kind < VogFirstSqlKeywordKind + VogSqlKeywordCount)
    return VogSqlKeywordTable[kind - VogFirstSqlKeywordKind];
  if (kind >= VogFirstCicsKeywordKind && kind < VogFirstCicsKeywordKind + VogCicsKeywordCount)
    return VogCicsKeywordTable[kind - VogFirstCicsKeywordKind];
  // The scan is bounded by the count, so the terminating record is never compared.
  for (int i = 0; i < VogSpecialRegisterCount; ++i)
    if (VogSpecialRegisterTable[i].kind == kind) return VogSpecialRegisterTable[i].spelling;
  return nullptr;
}

VString DumpStr(const VogToken& t) {
  FastOstrstream os;
  t.Dump(os);
  return VString(os);
}
}  // namespace

// The kind is narrowed to 16 bits, which holds the named kinds, as they end at 1733.
VogToken::VogToken(int k, const VString& t, const VogTxtPosnRange& r)
    : kind(static_cast<int16_t>(k)), text(t), range(r) {}

VogToken::VogToken(int k, const VString& t) : kind(static_cast<int16_t>(k)), text(t) {}

VogToken::VogToken(const VogToken& other)
    : kind(other.kind),
      after_separator(other.after_separator),
      ignored(other.ignored),
      text(other.text),
      range(other.range) {}

VogToken::~VogToken() { kind = 0; }

int VogToken::IsSep() const {
  // Two ranges rather than one: kinds between SEP_REPLACE and SEP_LEFT_PAR do not count as
  // separators.
  return ((kind >= SEP_UNINLINED_COPY && kind <= SEP_REPLACE) || (kind >= SEP_LEFT_PAR && kind <= SEP_EOF) ||
          kind == TK_NONNUM_LIT)
             ? 1
             : 0;
}

int VogToken::IsSpaceSep() const { return (kind == SEP_SPACE || kind == SEP_COMMA || kind == SEP_SEMI) ? 1 : 0; }

// A null token answers 0, which lets this serve as a DelIf predicate on lists that hold cells
// without a token.
int VogIsSpaceSep(const VogToken* token) { return token != nullptr && token->IsSpaceSep(); }

void VogToken::Describe(std::ostream& os) const {
  // Classes come first because they alone need the token's own text: TK_INT_NUM_LIT with text 42
  // becomes "num-literal 42". Punctuation and keywords are written from their tables, whatever the
  // text holds.
  if (const char* prefix = ClassPrefix(kind)) {
    os << prefix << text;
    return;
  }
  if (const char* p = Punctuation(kind)) {
    os << p;
    return;
  }
  if (const char* spelling = VogReservedSpelling(kind)) {
    os << "keyword " << spelling;
    return;
  }
  // Kinds that none of the three lookups know appear in debug form, with kind name and position.
  Dump(os);
}

VString VogToken::DescribeStr() const {
  FastOstrstream os;
  Describe(os);
  return VString(os);
}

VString VogToken::DescribeWritten() const {
  // The condition repeats the three lookups of Describe, so only kinds that Describe would dump
  // are reworded here. A lookup added to Describe has to be added to this test as well.
  if (ClassPrefix(kind) == nullptr && Punctuation(kind) == nullptr && VogReservedSpelling(kind) == nullptr) {
    if (const char* words = KindWords(kind)) return VString("keyword ") + VString(words);
    switch (kind) {
      case TK_FUNC_NAME_NO_ARGS:
      case TK_FUNC_NAME_WITH_ARGS: return VString("function-name ") + text;
      case SEP_INLINED_COPY:
      case SEP_UNINLINED_COPY: return VString("COPY statement");
      case SEP_COPY_INC: return VString("-INC statement");
      case SEP_REPLACE: return VString("REPLACE statement");
      case SEP_COPY_EOF: return VString("end of copybook");
      case 0:  // the end of the input as the grammar sees it
      case SEP_EOF: return VString("end of file");
      default: break;
    }
  }
  // Reached both by kinds that Describe can word itself and by those still without a name, which
  // it dumps.
  return DescribeStr();
}

VString VogToken::SrcText() const {
  // The two words the token reader combined, as a program writes them: a
  // word printed back must be one the program can hold.
  static const char* const kCombinedHeaders[] = {"DATA DIVISION",           "FILE SECTION",
                                                 "INPUT-OUTPUT SECTION",    "ENVIRONMENT DIVISION",
                                                 "IDENTIFICATION DIVISION", "END DECLARATIVES",
                                                 "END PROGRAM"};
  // The array is indexed by distance from RW_DATA_DIVISION, so its order must follow the order of
  // the kinds: RW_DATA_DIVISION takes entry 0 and RW_END_PROGRAM entry 6.
  if (kind >= RW_DATA_DIVISION && kind <= RW_END_PROGRAM) return VString(kCombinedHeaders[kind - RW_DATA_DIVISION]);
  // An intrinsic function's name is a word as written, as any other.
  if (kind == TK_AREA_A_NAME || (kind >= PRESERVED_STRING && kind <= TK_FUNC_NAME_WITH_ARGS) ||
      (kind >= UW_SYMBOLIC_CHAR && kind <= UW_CONSTANT_NAME) || (kind >= ST_EXACT_NUM_LIT && kind <= ST_DELIM_IDENT))
    return text;
  if (kind == CMB_NOT_ON_AT) return VString("NOT");
  if (kind == CMB_ON_BEF_KWD) return VString("ON");
  // PRESERVED_SPACE has no row in Punctuation, so it is handled here together with SEP_SPACE.
  if (kind == SEP_SPACE || kind == PRESERVED_SPACE) return VString(" ");
  if (const char* p = Punctuation(kind)) return VString(p);
  if (kind == TK_CICS) return VString("CICS");
  if (kind == TK_SQL) return VString("SQL");
  if (kind == ST_RIGHT_ANGLE) return VString(static_cast<char>(172));
  if (const char* spelling = VogReservedSpelling(kind)) return VString(spelling);
  if (kind >= VogFirstSqlKeywordKind && kind < VogFirstSqlKeywordKind + VogSqlKeywordCount)
    return VString(VogSqlKeywordTable[kind - VogFirstSqlKeywordKind]);
  if (kind >= VogFirstCicsKeywordKind && kind < VogFirstCicsKeywordKind + VogCicsKeywordCount)
    return VString(VogCicsKeywordTable[kind - VogFirstCicsKeywordKind]);
  // Both keyword ranges are settled by now; this still finds special registers, the Wang forms and
  // pairs outside the header range, such as EXIT PERFORM.
  if (const char* words = KindWords(kind)) return VString(words);
  // A kind with no spelling comes back in its debug form rather than as an empty string.
  return DumpStr(*this);
}

void VogToken::Dump(std::ostream& os) const {
  // VogTokenKindName knows only kinds 257 to 1733, so the lower ones are worded here: 0 as
  // LEX_EOF, 65 as TokenChar 'A'. Kind 256 and those out of range show as a number.
  if (kind == 0) {
    os << "LEX_EOF";
  } else if (const char* name = VogTokenKindName(kind)) {
    os << name;
  } else if (kind >= 1 && kind <= 255) {
    os << "TokenChar '" << static_cast<char>(kind) << "'";
  } else {
    os << "Token #" << kind;
  }
  // Text and position are left out when empty or null, so a generated token without text dumps as
  // its kind alone.
  if (!text.IsEmpty()) os << " " << text;
  if (!range.IsNull()) {
    os << " posn=";
    range.Print(os);
  }
}

// Only kind, text and range are written; after_separator and ignored do not survive a round trip.
// Kind 434 starts as "T434,".
void VogToken::PutTic(std::ostream& os) const {
  os << "T" << kind << ",";
  text.PutTicCounted(os);
  range.PutTic(os);
}

int VogToken::GetTic(std::istream& is, VString& err) {
  // The marker is only peeked at, so on a mismatch the stream still stands at the offending
  // character. A nonzero result means failure, with the reason in err where it is set here.
  if (is.peek() != 'T') {
    err = "VogToken::GetTic: 'T' is expected";
    return '<';
  }
  is.get();
  int k = 0;
  if (int rc = GetTicIntNo(is, &k, 0, ',', err)) return rc;
  // Only the low 16 bits are kept, so 65970 would be stored as 434. The kind is set before text
  // and range are read, so a later failure leaves the token partly filled.
  kind = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned>(k)));
  if (int rc = text.GetTicCounted(is, err)) return rc;
  return range.GetTic(is, err);
}

// ---------------------------------------------------------------- lists

VogTokenList::VogTokenList(const VogTokenList& other) { CopyFrom(other); }

VogTokenList& VogTokenList::operator=(const VogTokenList& other) {
  // Printed before the self-assignment test, so assigning a list to itself is announced too. The
  // copy constructor and CopyFrom print nothing.
  std::cout << "=== &VogTokenList::operator = (const VogTokenList &tl)" << std::endl;
  if (this != &other) CopyFrom(other);
  return *this;
}

// Walks the whole list, and also counts cells whose token is null.
int VogTokenList::Count() const {
  int n = 0;
  for (VogTokenCell* c = first; c; c = c->next) ++n;
  return n;
}

void VogTokenList::CopyFrom(const VogTokenList& other) {
  // Must come before Clear, which would otherwise delete the very cells about to be copied.
  if (this == &other) return;
  Clear();
  // Points at the link to fill next, first the head and then each new cell's next, so an empty
  // list needs no special case. A cell without a token is copied as such.
  VogTokenCell** tail = &first;
  for (VogTokenCell* c = other.first; c; c = c->next) {
    *tail = new VogTokenCell{c->token ? new VogToken(*c->token) : nullptr, nullptr};
    tail = &(*tail)->next;
  }
}

void VogTokenList::Clear() {
  while (first) {
    VogTokenCell* c = first;
    // The head moves on before the cell is freed, since the next link lives in that cell. The loop
    // ends with the list empty and reusable.
    first = c->next;
    delete c->token;
    delete c;
  }
}

// Each call walks from the head to the end, so many appends in a row cost quadratic time;
// AppendAfter avoids that.
void VogTokenList::Append(VogToken** token) {
  VogTokenCell* cell = new VogTokenCell{*token, nullptr};
  *token = nullptr;
  VogTokenCell** tail = &first;
  while (*tail) tail = &(*tail)->next;
  *tail = cell;
}

void VogTokenList::Prepend(VogToken** token) {
  // The old head is read into the new cell before first is overwritten.
  first = new VogTokenCell{*token, first};
  *token = nullptr;
}

void VogTokenList::AppendList(VogTokenList& other) {
  // Linking a list to its own end would close it into a ring.
  if (&other == this || other.first == nullptr) return;
  VogTokenCell** tail = &first;
  while (*tail) tail = &(*tail)->next;
  *tail = other.first;
  // The cells now belong to this list; left in place, this pointer would make both destructors
  // free them.
  other.first = nullptr;
}

VogTokenCell* VogTokenList::AppendAfter(VogTokenCell* last, VogToken** token) {
  VogTokenCell* cell = new VogTokenCell{*token, nullptr};
  *token = nullptr;
  // The hint need not be the last cell, as the loop walks on from it. It must be a cell of this
  // list, or the token lands in another one.
  VogTokenCell** tail = last != nullptr ? &last->next : &first;
  while (*tail) tail = &(*tail)->next;
  *tail = cell;
  return cell;
}

VogTokenCell* VogTokenList::AppendListAfter(VogTokenCell* last, VogTokenList& other) {
  // Finds the present end even if there is nothing to move, because the answer is the last cell
  // either way; it is null only when this list stays empty.
  VogTokenCell* end = last != nullptr ? last : first;
  if (end != nullptr)
    while (end->next) end = end->next;
  if (&other != this && other.first != nullptr) {
    if (end == nullptr)
      first = other.first;
    else
      end->next = other.first;
    end = other.first;
    other.first = nullptr;
    while (end->next) end = end->next;
  }
  return end;
}

void VogTokenList::PrependList(VogTokenList& other) {
  if (&other == this || other.first == nullptr) return;
  VogTokenCell* last = other.first;
  while (last->next) last = last->next;
  // The other list keeps its order: C, D put before A, B gives C, D, A, B.
  last->next = first;
  first = other.first;
  other.first = nullptr;
}

void VogTokenList::AppendTextWord(VogTextWord* word) {
  if (word == nullptr) return;
  // The before-list goes first because its tokens stand in front of the word's token in the
  // source.
  AppendList(word->before);
  // Append nulls word->token, so deleting the word below does not delete the token just moved.
  if (word->token) Append(&word->token);
  delete word;
}

void VogTokenList::AppendTextWordList(VogTextWord* word) {
  if (word == nullptr) return;
  AppendList(word->before);
  delete word;  // deletes its token
}

// The caller owns the result. A cell holding no token also yields null, so a loop that empties a
// list should test IsEmpty rather than the result.
VogToken* VogTokenList::PopFirst() {
  if (first == nullptr) return nullptr;
  VogTokenCell* c = first;
  first = c->next;
  VogToken* t = c->token;
  delete c;
  return t;
}

VogToken* VogTokenList::PopLast() {
  if (first == nullptr) return nullptr;
  // Holding the link rather than the cell lets one assignment cut off the end, also when the only
  // cell hangs from first.
  VogTokenCell** link = &first;
  while ((*link)->next) link = &(*link)->next;
  VogTokenCell* c = *link;
  *link = nullptr;
  VogToken* t = c->token;
  delete c;
  return t;
}

// The token stays owned by the list, unlike the result of PopLast.
VogToken* VogTokenList::Last() const {
  if (first == nullptr) return nullptr;
  VogTokenCell* c = first;
  while (c->next) c = c->next;
  return c->token;
}

VogToken* VogTokenList::FirstSignificant() const {
  for (VogTokenCell* c = first; c; c = c->next) {
    if (c->token == nullptr) continue;
    int k = c->token->kind;
    if (k != SEP_SPACE && k != SEP_COMMA && k != SEP_SEMI && k != CM_COMMENT) return c->token;
  }
  return nullptr;
}

void VogTokenList::DelIf(int (*pred)(const VogToken*)) {
  VogTokenCell** link = &first;
  while (*link) {
    VogTokenCell* c = *link;
    // The predicate is also called with null for cells without a token. After a deletion link
    // stays put, since it already leads to the next cell.
    if (pred(c->token)) {
      *link = c->next;
      delete c->token;
      delete c;
    } else {
      link = &c->next;
    }
  }
}

void VogTokenList::DelSpaceSeps() { DelIf(VogIsSpaceSep); }

void VogTokenList::MoveTextsTo(VStringList& texts) {
  // Cells without a token add no entry, so fewer texts than Count may be appended.
  for (VogTokenCell* c = first; c; c = c->next)
    if (c->token) texts.Append(c->token->text);
  Clear();
}

VogTxtPosnRange VogTokenList::PosnRange() const {
  VogTxtPosnRange r;
  ExtendPosnRange(r);
  return r;
}

void VogTokenList::ExtendPosnRange(VogTxtPosnRange& range) const {
  for (VogTokenCell* c = first; c; c = c->next) {
    if (c->token == nullptr) continue;
    // The first known begin wins and the last known end wins, by list order and without comparing
    // positions. Tokens at 5-7, null and 9-12 turn a null range into 5-12; a range already
    // beginning at 3 keeps that begin.
    if (!c->token->range.beg.IsNull() && range.beg.IsNull()) range.beg = c->token->range.beg;
    if (!c->token->range.end.IsNull()) range.end = c->token->range.end;
  }
}

int VogTokenList::HasNullPosn() const {
  for (VogTokenCell* c = first; c; c = c->next) {
    // Cells without a token are passed over like comments, so an empty list answers 0.
    if (c->token == nullptr || c->token->kind == CM_COMMENT) continue;
    if (c->token->range.beg.IsNull() || c->token->range.end.IsNull()) return 1;
  }
  return 0;
}

void VogTokenList::Describe(std::ostream& os) const {
  os << "{";
  for (VogTokenCell* c = first; c; c = c->next) {
    if (c != first) os << ", ";
    // A cell without a token leaves only its comma here, where Dump writes a marker.
    if (c->token) c->token->Describe(os);
  }
  os << "}";
}

void VogTokenList::Dump(std::ostream& os) const {
  os << "{";
  for (VogTokenCell* c = first; c; c = c->next) {
    if (c != first) os << ", ";
    if (c->token)
      c->token->Dump(os);
    else
      os << "-(NULL)-";
  }
  os << "}";
}

void VogTokenList::PutTic(std::ostream& os) const {
  for (VogTokenCell* c = first; c; c = c->next) {
    // Cells without a token are not written, so they are gone after reading back. An empty list is
    // just "#".
    if (c->token == nullptr) continue;
    os << "-";
    c->token->PutTic(os);
  }
  os << "#";
}

int VogTokenList::GetTic(std::istream& is, VString& err) {
  // Tokens are added to what the list already holds; nothing is cleared first. On failure, those
  // read so far stay in the list.
  while (is.peek() == '-') {
    is.get();
    VogToken* t = new VogToken();
    if (int rc = t->GetTic(is, err)) {
      delete t;
      return rc;
    }
    Append(&t);
  }
  if (is.get() != '#') {
    err = "VogTokenList::GetTic: '#' is expected";
    return '<';
  }
  return 0;
}

void VogTokenList::AddMessage(int kind, const VogTxtPosn* posn, const VString& text) {
  VogTxtPosnRange r;
  if (posn) r.beg = r.end = *posn;
  VogToken* t = new VogToken(kind, text, r);
  Append(&t);
}

void VogTextWord::Describe(std::ostream& os) const {
  // The token is shown before its before-list, the reverse of their order in the source.
  if (token) token->Describe(os);
  os << ", ";
  before.Describe(os);
}

void VogTextWord::Dump(std::ostream& os) const {
  if (token) token->Dump(os);
  os << ", ";
  before.Dump(os);
}
