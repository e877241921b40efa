/*
 * Answers the token reader's questions about kinds from fixed data, keeping no state between
 * calls. For pairs, Lex first asks VogStartsTokenPair, and only on true fetches a second word and
 * passes both kinds to VogCombinedKind. The other functions classify or rename a single kind.
 */
#include "vog/parser/token_rules.h"

#include "vog/tokens/token_kinds.h"

namespace {
// Rows with the same first kind stay together; they are searched in order.
constexpr VogTokenPair kTokenPairs[] = {
    {RW_DATA, RW_DIVISION, RW_DATA_DIVISION},
    {RW_FILE, RW_SECTION, RW_FILE_SECTION},
    {RW_INPUT_OUTPUT, RW_SECTION, RW_INPUT_OUTPUT_SECTION},
    {RW_ENVIRONMENT, RW_DIVISION, RW_ENVIRONMENT_DIVISION},
    {RW_ID, RW_DIVISION, RW_ID_DIVISION},
    {RW_IDENTIFICATION, RW_DIVISION, RW_ID_DIVISION},
    {RW_END, RW_PROGRAM, RW_END_PROGRAM},
    {RW_END, RW_DECLARATIVES, RW_END_DECLARATIVES},
    {RW_EXIT, RW_PERFORM, RW_EXIT_PERFORM},
    {RW_NEXT, RW_SENTENCE, RW_NEXT_SENTENCE},
    {RW_WITH, RW_DATA, RW_WITH_DATA},
    {OP_MUL, OP_MUL, OP_EXP},
    {OP_GT, OP_EQ, OP_GE},
    {OP_LT, OP_EQ, OP_LE},
    {OP_LT, OP_GT, OP_NE},
    {STK_WITH, STK_HOLD, STK_WITH_HOLD},
    {STK_WITH, STK_RETURN, STK_WITH_RETURN},
};

// Every token the reader hands on asks whether it starts a pair: one look-up.
constexpr auto kStartsPair = [] {
  struct Table {
    bool on[VogLastNamedTokenKind + 1] = {};
  } t;
  // A first kind outside 0..VogLastNamedTokenKind would index past the array, which constant
  // evaluation rejects at compile time.
  for (const VogTokenPair& p : kTokenPairs) t.on[p.first] = true;
  return t;
}();
}  // namespace

const VogTokenPair* const VogTokenPairs = kTokenPairs;
const int VogTokenPairCount = sizeof(kTokenPairs) / sizeof(kTokenPairs[0]);

// The range test must come before the index, since kinds outside the table, negative ones
// included, simply start no pair.
bool VogStartsTokenPair(int kind) { return kind >= 0 && kind <= VogLastNamedTokenKind && kStartsPair.on[kind]; }

int VogCombinedKind(int first, int second) {
  for (int i = 0; i < VogTokenPairCount; ++i)
    if (VogTokenPairs[i].first == first && VogTokenPairs[i].second == second) return VogTokenPairs[i].combined;
  // Lex takes 0 as no match and gives the second word back to the lexer, so no row may combine to
  // 0.
  return 0;
}

bool VogIsAreaAHeader(int kind) {
  switch (kind) {
    case RW_FD: case RW_SD: case RW_RD: case RW_CD: case RW_COMMUNICATION: case RW_CONFIGURATION:
    case RW_DECLARATIVES: case RW_END_DECLARATIVES: case RW_END_PROGRAM: case RW_FILE_CONTROL:
    case RW_IDENTIFICATION: case RW_ID: case RW_I_O_CONTROL: case RW_INPUT_OUTPUT: case RW_LINKAGE:
    case RW_LOCAL_STORAGE: case RW_SPECIAL_NAMES: case RW_WORKING_STORAGE:
      return true;
    default:
      return false;
  }
}

bool VogOnStartsPhrase(int k) {
  return k == RW_ESCAPE || k == RW_EXCEPTION || k == RW_OVERFLOW || k == RW_ASCENDING || k == RW_DESCENDING ||
         k == RW_SIZE;
}

// RW_ON is listed because Lex only peeks at it: in NOT ON SIZE, NOT becomes CMB_NOT_ON_AT, then ON
// is read again and, seeing SIZE, becomes CMB_ON_BEF_KWD.
bool VogNotStartsPhrase(int k) {
  return k == RW_AT || k == RW_ON || k == RW_ESCAPE || k == RW_EXCEPTION || k == RW_OVERFLOW || k == RW_INVALID ||
         k == RW_END || k == RW_END_OF_PAGE || k == RW_EOP || k == RW_SIZE;
}

// Lex calls this only for these three keywords and with the Wang dial on; a new case here also
// needs one in Lex's switch.
int VogWangKind(int kind) {
  switch (kind) {
    case RW_ALTERNATE: return RW_ALTERNATE_WANG;
    case RW_ASSIGN: return RW_ASSIGN_WANG;
    case RW_ROLLBACK: return RW_ROLLBACK_WANG;
    default: return kind;
  }
}
