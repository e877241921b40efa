// Fixed tables of the token reader: keyword pairs merged into one grammar
// terminal, the headers that belong in Area A, the words after ON and NOT
// that make a conditional phrase, and the Wang VS forms of three keywords.
#pragma once

struct VogTokenPair {
  int first;
  int second;
  int combined;
};

extern const VogTokenPair* const VogTokenPairs;
extern const int VogTokenPairCount;

// True when `kind` starts a row of the pair table.
bool VogStartsTokenPair(int kind);
// The combined kind of (first, second), or 0 when they do not combine.
int VogCombinedKind(int first, int second);
// Headers that a warning asks to start in Area A.
bool VogIsAreaAHeader(int kind);
// ON followed by this kind is CMB_ON_BEF_KWD (ON SIZE ERROR, ON OVERFLOW ...).
bool VogOnStartsPhrase(int next_kind);
// NOT followed by this kind is CMB_NOT_ON_AT (NOT AT END, NOT INVALID KEY ...).
bool VogNotStartsPhrase(int next_kind);
// ALTERNATE, ASSIGN and ROLLBACK under Wang VS; other kinds unchanged.
int VogWangKind(int kind);
