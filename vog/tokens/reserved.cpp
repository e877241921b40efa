/*
 * Holds the word and operator tables of the lexical level and the lookups over them. Each table
 * ends with a marker row, a null spelling or kind 0, at which the scans stop. Lookups in
 * VogReservedWordTable go through a hash index built on first use, while the other tables are
 * scanned in order. Finding a word does not make it reserved: VogIsReservedIn decides that from
 * the row's mask and the dialects in force.
 */
#include "vog/tokens/reserved.h"

#include <cstdint>
#include <cstring>

// The rows can be written to. A changed mask takes effect at once, because the hash index points
// at the rows, but a spelling changed after the first lookup would still sit in the slot of its
// old hash.
VogReservedWord VogReservedWordTable[VogReservedWordCount + 1] = {
#define RW(kind, mask, spelling) {kind, mask, spelling},
#include "vog/tokens/reserved_words.def"
    {0, 0, nullptr}};

const VogReservedWord VogSpecialRegisterTable[VogSpecialRegisterCount + 1] = {
#define SPECREG(kind, mask, spelling) {kind, mask, spelling},
#include "vog/tokens/special_registers.def"
    {0, 0, nullptr}};

const char* const VogSqlKeywordTable[VogSqlKeywordCount + 1] = {
#define SQLKW(spelling) spelling,
#include "vog/tokens/sql_keywords.def"
    nullptr};

const char* const VogCicsKeywordTable[VogCicsKeywordCount + 1] = {
#define CICSKW(spelling) spelling,
#include "vog/tokens/cics_keywords.def"
    nullptr};

const VogOperatorSpelling VogCobolOperatorTable[VogCobolOperatorCount + 1] = {
    {OP_PLUS, "+"}, {OP_MINUS, "-"}, {OP_MUL, "*"}, {OP_EXP, "**"}, {OP_DIV, "/"}, {OP_EQ, "="},
    {OP_GT, ">"},   {OP_GE, ">="},   {OP_LT, "<"},  {OP_LE, "<="},  {OP_NE, "<>"}, {0, ""}};

const VogOperatorSpelling VogSqlPunctuationTable[VogSqlPunctuationCount + 1] = {
    {ST_RIGHT_ANGLE, "\xAC"}, {ST_LEFT_BRK, "["}, {ST_RIGHT_BRK, "]"}, {ST_COMMA, ","}, {ST_DOT, "."},
    {ST_COLON, ":"},          {ST_SEMI, ";"},     {ST_PLUS, "+"},      {ST_MINUS, "-"}, {ST_STAR, "*"},
    {ST_SLASH, "/"},          {ST_PERC, "%"},     {ST_QMARK, "?"},     {ST_VERT, "|"},  {ST_EQ, "="},
    {ST_GT, ">"},             {ST_LT, "<"},       {0, ""}};

namespace {
// Serves const and writable tables alike; a table without the closing null spelling would be read
// past its end.
template <typename Rec>
Rec* FindIn(const VString& word, Rec* table) {
  const char* w = word.CStr();
  for (Rec* r = table; r->spelling != nullptr; ++r)
    if (std::strcmp(r->spelling, w) == 0) return r;
  return nullptr;
}

// Returns the row number, or -1 for a null or unknown word; the comparison is exact, including
// case.
int FindSpelling(const char* word, const char* const* table) {
  if (word == nullptr) return -1;
  for (int i = 0; table[i] != nullptr; ++i)
    if (std::strcmp(table[i], word) == 0) return i;
  return -1;
}
}  // namespace

namespace {
// The spellings of the reserved-word table are distinct, so a hash index
// finds the same record as the scan in table order. Every word of a program
// is looked up here, so a lookup costs one hash of the word and, nearly
// always, one comparison. Built on first use.
struct SpellingIndex {
  static constexpr unsigned kSlots = 4096;  // a power of two, over four times the rows
  struct Slot {
    VogReservedWord* rec = nullptr;
    int len = 0;
  };
  Slot slots[kSlots];

  static unsigned Hash(const char* w, int n) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are taken unsigned so that the hash does not depend on whether char is signed.
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(w[i])) * 16777619u;
    return h;
  }
  SpellingIndex() {
    for (VogReservedWord* r = VogReservedWordTable; r->spelling != nullptr; ++r) {
      int n = static_cast<int>(std::strlen(r->spelling));
      // Masking keeps the slot number within the table, and a collision moves on to the next slot,
      // from 4095 back to 0.
      unsigned i = Hash(r->spelling, n) & (kSlots - 1);
      while (slots[i].rec != nullptr) i = (i + 1) & (kSlots - 1);
      slots[i] = Slot{r, n};
    }
  }
  VogReservedWord* Find(const char* w, int n) const {
    for (unsigned i = Hash(w, n) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
      const Slot& s = slots[i];
      // Rows are never removed and each was put in the first free slot on this same path, so an
      // empty slot proves the word absent. The loop ends because the table has more slots than
      // rows.
      if (s.rec == nullptr) return nullptr;
      // Comparing lengths first keeps a prefix from matching, such as ADD against ADDRESS, and
      // keeps memcmp within both strings.
      if (s.len == n && std::memcmp(s.rec->spelling, w, static_cast<size_t>(n)) == 0) return s.rec;
    }
  }
};

const SpellingIndex& ReservedIndex() {
  static const SpellingIndex index;
  return index;
}
}  // namespace

// The word as a C string, as the table's spellings are compared.
static int WordLen(const VString& word) { return static_cast<int>(std::strlen(word.CStr())); }

VogReservedWord* VogFindReservedWord(const VString& word, VogReservedWord* table) {
  // The index covers this one table, so a pointer to any other, such as VogSpecialRegisterTable,
  // has to be scanned.
  if (table == VogReservedWordTable) return ReservedIndex().Find(word.CStr(), WordLen(word));
  return FindIn(word, table);
}

const VogReservedWord* VogFindReservedWord(const VString& word, const VogReservedWord* table) {
  if (table == VogReservedWordTable) return ReservedIndex().Find(word.CStr(), WordLen(word));
  return FindIn(word, table);
}

const char* VogReservedSpelling(int kind) {
  // The first record of each kind, by kind; built on first use.
  struct ByKind {
    const char* spelling[VogLastNamedTokenKind + 1] = {};
    ByKind() {
      // Going backwards lets an earlier row overwrite a later one of the same kind, so the first
      // spelling in table order wins. A kind with no row keeps null.
      for (int i = VogReservedWordCount - 1; i >= 0; --i) {
        const VogReservedWord& r = VogReservedWordTable[i];
        if (r.kind >= 0 && r.kind <= VogLastNamedTokenKind) spelling[r.kind] = r.spelling;
      }
    }
  };
  static const ByKind index;
  if (kind < 0 || kind > VogLastNamedTokenKind) return nullptr;
  return index.spelling[kind];
}

bool VogIsReservedIn(const VogReservedWord& rw, VogDials dials, bool context_keywords_on) {
  // Bit 0 belongs to no dialect and here marks a context keyword. A mask of 5, bits 0 and 2, is
  // reserved only with context keywords on and dialect 2 in the set.
  if ((rw.dial_mask & 1u) != 0 && !context_keywords_on) return false;
  return VogDialsIntersect(rw.dial_mask, dials);
}

int VogFindSqlKeyword(const char* word) { return FindSpelling(word, VogSqlKeywordTable); }
int VogFindCicsKeyword(const char* word) { return FindSpelling(word, VogCicsKeywordTable); }

// Spellings in the operator tables have at most two characters, so comparing up to the third
// settles a match. For ">=", the row ">" fails at the second character and the row ">=" matches at
// the closing zero. Each character is read only after the one before it proved not to be the end.
const VogOperatorSpelling* VogFindOperator(const char* text, const VogOperatorSpelling* table) {
  if (text == nullptr) return nullptr;
  for (const VogOperatorSpelling* r = table; r->kind != 0; ++r) {
    if (text[0] != r->spelling[0]) continue;
    if (text[0] == '\0') return r;  // empty text matches an empty spelling only
    if (text[1] != r->spelling[1]) continue;
    if (text[1] == '\0' || text[2] == r->spelling[2]) return r;
  }
  return nullptr;
}
