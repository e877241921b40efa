// Dialect sets: which COBOL dialects are in force, and at which level.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

// One 32-bit word. Dialects 1-20 each own a field of one to three bits; the
// field's value is the dialect's level (0: absent). Bit 0 and bits 26-31
// belong to no dialect.
typedef uint32_t VogDials;

enum VogDialIndex {
  VOG_DIAL_NONE = 0,
  VOG_DIAL_ANSI74 = 1,
  VOG_DIAL_ANSI85 = 2,
  VOG_DIAL_OSVS = 3,
  VOG_DIAL_VSII = 4,
  VOG_DIAL_SAA = 5,
  VOG_DIAL_XOPEN = 6,
  VOG_DIAL_MF = 7,
  VOG_DIAL_MS = 8,
  VOG_DIAL_RM = 9,
  VOG_DIAL_RM85 = 10,
  VOG_DIAL_DOSVS = 11,
  VOG_DIAL_UNIVAC = 12,
  VOG_DIAL_WANG = 13,
  VOG_DIAL_FSC = 14,
  VOG_DIAL_NET = 15,
  VOG_DIAL_FSCNET = 16,
  VOG_DIAL_ICOBOL = 17,
  VOG_DIAL_ACU = 18,
  VOG_DIAL_DML = 19,
  VOG_DIAL_IDMS = 20,
  VOG_DIAL_COUNT = 21
};

constexpr VogDials VogNoDials = 0;
constexpr VogDials VogAllDials = 0xFFFFFFFFu;

// Position and width of each dialect's field, by dialect index (0: none).
struct VogDialField {
  uint8_t shift;
  uint8_t width;
};
extern const VogDialField VogDialFields[VOG_DIAL_COUNT];

// The field mask of a dialect (0 for index 0 and indexes above 20).
VogDials VogDialMask(int dial_ix);
// Sets the dialect's whole field; index 0 and indexes above 20 (low 8 bits
// of the index) change nothing.
void VogAddDial(VogDials& set, int dial_ix);
// The dialect's level, 0 for index 0 and indexes above 20. Inline: the
// lexer asks it several times for every source line.
inline int VogDialLevel(VogDials set, int dial_ix) {
  const int ix = dial_ix & 0xFF;
  if (ix < 1 || ix >= VOG_DIAL_COUNT) return 0;
  const VogDialField f = VogDialFields[ix];
  return static_cast<int>((set >> f.shift) & ((1u << f.width) - 1u));
}
// True when the two sets share at least one dialect (levels not compared).
bool VogDialsIntersect(VogDials a, VogDials b);
// Adds primary and secondary, then checks every dialect of the set against
// the allowed set: 0, or 22 with an error text.
int VogCombineDials(VogDials& set, int primary_ix, int secondary_ix, VogDials allowed, VString& err);
// The levels of dialects 1-20 as 20 digits.
VString VogDialsToString(VogDials set);
// Reads the 20-digit form: 0, or 21 with an error text (the set then empty).
int VogStringToDials(VogDials& result, const VString& s, VString& err);
// The dialects present, each word followed by a blank.
VString VogDialsNameList(VogDials set);

// Option keywords ("none", "ansi74", ...) and display names ("None",
// "ANSI-74", ...) at indexes 0-20; index 21 holds an empty string that ends
// the lists (the form that selection options take).
extern const char* const VogDialKeywordTexts[VOG_DIAL_COUNT];
extern const char* const VogDialNameTexts[VOG_DIAL_COUNT];
const VString* VogDialKeywords();
const VString* VogDialNames();
