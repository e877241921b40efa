#include "vog/tokens/token_kinds.h"

namespace {
// The stored name of kind 434 keeps a trailing blank that dumps rely on.
constexpr const char* StoredName(int kind, const char* name) {
  return kind == OP_UN_PLUS ? "OP_UN_PLUS " : name;
}

// Every row must sit at its own position: kinds are dense and ascending.
constexpr bool KindsAreDense() {
  int expect = VogFirstNamedTokenKind;
#define TOK(kind, name) if (kind != expect++) return false;
#include "vog/tokens/tokens.def"
  return expect == VogLastNamedTokenKind + 1;
}
static_assert(KindsAreDense(), "tokens.def must list kinds 257..1733 in order without gaps");
}  // namespace

const char* const VogTokenNameTable[VogTokenNameCount + 1] = {
#define TOK(kind, name) StoredName(kind, #name),
#include "vog/tokens/tokens.def"
    nullptr};

const char* VogTokenKindName(int kind) {
  if (kind < VogFirstNamedTokenKind || kind > VogLastNamedTokenKind) return nullptr;
  return VogTokenNameTable[kind - VogFirstNamedTokenKind];
}
