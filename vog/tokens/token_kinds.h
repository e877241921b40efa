// Token kinds shared by the lexer, the grammar, tokens and messages.
#pragma once

#include <cstdint>

// Kind 0 is end of input, 1-255 a single character (the kind is its code),
// 256 the grammar's error token; the named kinds 257-1733 come from
// tokens.def, which is also the source of the grammar's token declarations.
enum VogTokenKind : int16_t {
#define TOK(kind, name) name = kind,
#include "vog/tokens/tokens.def"
};

constexpr int VogTokenKindEof = 0;
constexpr int VogTokenKindError = 256;
constexpr int VogFirstNamedTokenKind = 257;
constexpr int VogLastNamedTokenKind = 1733;
constexpr int VogTokenNameCount = VogLastNamedTokenKind - VogFirstNamedTokenKind + 1;

// Name of kind k at position k - 257, followed by a null entry. Kind 434 is
// stored as "OP_UN_PLUS " with a trailing blank, as token dumps show it.
extern const char* const VogTokenNameTable[VogTokenNameCount + 1];
inline constexpr const auto& VogTokenNames = VogTokenNameTable;

// The name of a named kind, or null for any other kind.
const char* VogTokenKindName(int kind);

// Message severities are token kinds too.
inline bool VogIsMessageKind(int kind) { return kind >= MSG_INFO && kind <= MSG_TERMINAL; }
