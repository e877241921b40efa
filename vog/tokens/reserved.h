// Reserved words, special registers, SQL and CICS keywords, and the
// operator tables that the lexer matches whole words against.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/token_kinds.h"

// One reserved word. Bit 0 of the mask marks a word that is reserved only
// while context keywords are on; the other bits are a dialect set.
struct VogReservedWord {
  int16_t kind;
  uint32_t dial_mask;
  const char* spelling;
};

constexpr int VogReservedWordCount = 769;
constexpr int VogSpecialRegisterCount = 23;
constexpr int VogSqlKeywordCount = 253;
constexpr int VogCicsKeywordCount = 320;
constexpr int VogFirstSqlKeywordKind = STK_ABSOLUTE;  // 1161
constexpr int VogFirstCicsKeywordKind = CTK_ABCODE;   // 1414

// Ended by a record whose spelling is null. The reserved-word table is
// writable: excluded keywords lose their dialect mask for the rest of the
// process.
extern VogReservedWord VogReservedWordTable[VogReservedWordCount + 1];
extern const VogReservedWord VogSpecialRegisterTable[VogSpecialRegisterCount + 1];
inline constexpr auto& VogReservedWords = VogReservedWordTable;

// Spellings at position kind - 1161 and kind - 1414, ended by null.
extern const char* const VogSqlKeywordTable[VogSqlKeywordCount + 1];
extern const char* const VogCicsKeywordTable[VogCicsKeywordCount + 1];
inline constexpr auto& VogSqlKeywords = VogSqlKeywordTable;
inline constexpr auto& VogCicsKeywords = VogCicsKeywordTable;

// Exact (case-sensitive) linear search up to the record with a null
// spelling; first match wins. A null or empty word matches only an empty
// spelling.
VogReservedWord* VogFindReservedWord(const VString& word, VogReservedWord* table);
const VogReservedWord* VogFindReservedWord(const VString& word, const VogReservedWord* table);

// The spelling of the first reserved-word record of a kind, or null.
const char* VogReservedSpelling(int kind);

// Whether a found record makes a word reserved: context-only words need
// context keywords on, and the mask must share a dialect with the set.
bool VogIsReservedIn(const VogReservedWord& rw, VogDials dials, bool context_keywords_on);

// Index of an SQL or CICS keyword spelling in its table, or -1.
int VogFindSqlKeyword(const char* word);
int VogFindCicsKeyword(const char* word);

// Operators: a kind and a spelling of up to three characters, NUL-padded;
// tables are ended by a record of kind 0.
struct VogOperatorSpelling {
  int16_t kind;
  char spelling[4];
};
constexpr int VogCobolOperatorCount = 11;
constexpr int VogSqlPunctuationCount = 17;
extern const VogOperatorSpelling VogCobolOperatorTable[VogCobolOperatorCount + 1];
extern const VogOperatorSpelling VogSqlPunctuationTable[VogSqlPunctuationCount + 1];

// First record whose spelling matches the text: the first two characters
// are equal and either the second is NUL or the third characters are equal
// too. Null when none matches.
const VogOperatorSpelling* VogFindOperator(const char* text, const VogOperatorSpelling* table);
