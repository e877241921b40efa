/*
 * Packs the COBOL dialects in force into one 32-bit word, a small level field for each, and
 * converts such sets to and from text. VogDialFields gives the place of each field, and masks,
 * levels and both conversions go through it. The keyword, name and field tables are all indexed by
 * dialect number, so their rows must stay in step.
 */
#include "vog/tokens/dialect.h"

// Each field starts where the one before it ends, so no two overlap. Dialect 7 has shift 9 and
// width 3: it owns bits 9-11 and can hold levels 0-7.
const VogDialField VogDialFields[VOG_DIAL_COUNT] = {
    {0, 0},  {1, 1},  {2, 1},  {3, 1},  {4, 2},  {6, 2},  {8, 1},
    {9, 3},  {12, 2}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1},
    {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}};

const char* const VogDialKeywordTexts[VOG_DIAL_COUNT] = {
    "none", "ansi74", "ansi85", "osvs", "vsii", "saa",   "xopen",  "mf",     "ms",  "rm",  "rm85",
    "dosvs", "univac", "wang", "fsc", "net", "fscnet", "icobol", "acu", "dml", "idms"};

const char* const VogDialNameTexts[VOG_DIAL_COUNT] = {"None",
                                                      "ANSI-74",
                                                      "ANSI-85",
                                                      "IBM OSVS",
                                                      "IBM VS/II revs. 3, 4",
                                                      "IBM SAA",
                                                      "X/Open",
                                                      "Micro Focus",
                                                      "Microsoft",
                                                      "Ryan McFarland - 74",
                                                      "Ryan McFarland - 85",
                                                      "IBM DOSVS",
                                                      "UNIVAC",
                                                      "Wang VS",
                                                      "Fujitsu Cobol-85",
                                                      "Synkronix/Fujitsu NetCobol",
                                                      "Fujitsu .NET Cobol",
                                                      "ICobol",
                                                      "Acu",
                                                      "DMS DML",
                                                      "IDMS"};

namespace {
// Index as the operations see it: only its low 8 bits count.
int DialIx(int dial_ix) {
  // Index 257 acts as 1, while -1 becomes 255 and so counts as 0, no dialect.
  int ix = dial_ix & 0xFF;
  return (ix >= 1 && ix < VOG_DIAL_COUNT) ? ix : 0;
}

// Order of the readable list: FscNet comes before Net.
const struct {
  int ix;
  // The trailing blank belongs to the word, because VogDialsNameList joins the words with no
  // separator.
  const char* word;
} kNameListOrder[] = {{1, "Ansi74 "}, {2, "Ansi85 "}, {3, "Osvs "},    {4, "Vsii "},   {5, "Saa "},
                      {6, "Xopen "},  {7, "Mf "},     {8, "Ms "},      {9, "Rm "},     {10, "Rm85 "},
                      {11, "Dosvs "}, {12, "Univac "}, {13, "Wang "},  {14, "Fsc "},   {16, "FscNet "},
                      {15, "Net "},   {17, "Icobol "}, {18, "Acu "},   {19, "Dml "},   {20, "Idms "}};
}  // namespace

VogDials VogDialMask(int dial_ix) {
  int ix = DialIx(dial_ix);
  if (ix == 0) return 0;
  // For dialect 4, width 2 and shift 4, this is 3 << 4 = 0x30.
  return ((1u << VogDialFields[ix].width) - 1u) << VogDialFields[ix].shift;
}

// Filling the whole field gives the dialect its highest level, for example 3 for dialect 4 and 7
// for dialect 7.
void VogAddDial(VogDials& set, int dial_ix) { set |= VogDialMask(dial_ix); }

// A plain a & b would not do: dialect 4 at level 1 is bit 4 and at level 2 is bit 5, which share
// no bit, yet both sets have the dialect. Going field by field also ignores bits that belong to no
// dialect.
bool VogDialsIntersect(VogDials a, VogDials b) {
  for (int ix = 1; ix < VOG_DIAL_COUNT; ++ix)
    if ((a & VogDialMask(ix)) != 0 && (b & VogDialMask(ix)) != 0) return true;
  return false;
}

// Dialects already in the set are checked too, and any nonzero allowed level is enough. On failure
// the set keeps the dialects just added.
int VogCombineDials(VogDials& set, int primary_ix, int secondary_ix, VogDials allowed, VString& err) {
  VogAddDial(set, primary_ix);
  VogAddDial(set, secondary_ix);
  for (int ix = 1; ix < VOG_DIAL_COUNT; ++ix) {
    if (VogDialLevel(set, ix) != 0 && VogDialLevel(allowed, ix) == 0) {
      err = "The specified combination of dialects is not allowed";
      return 22;
    }
  }
  return 0;
}

VString VogDialsToString(VogDials set) {
  char buf[VOG_DIAL_COUNT];
  // No field is wider than three bits, so a level is at most 7 and fits one digit.
  for (int ix = 1; ix < VOG_DIAL_COUNT; ++ix) buf[ix - 1] = static_cast<char>('0' + VogDialLevel(set, ix));
  return VString(buf, VOG_DIAL_COUNT - 1);
}

int VogStringToDials(VogDials& result, const VString& s, VString& err) {
  result = VogNoDials;
  if (s.Len() != VOG_DIAL_COUNT - 1) {
    err = VStringPrintf("VogStringToDials: dialects string '%s' has bad length", s.CStr());
    return 21;
  }
  // The whole string is checked before any bit is set, so a bad character leaves the result empty.
  for (int i = 0; i < s.Len(); ++i) {
    int code = static_cast<signed char>(s[i]);
    if (code < 0 || code > '9') {
      err = VStringPrintf("VogStringToDials: bad char in dialects string '%s'", s.CStr());
      return 21;
    }
  }
  for (int i = 0; i < s.Len(); ++i) {
    const VogDialField& f = VogDialFields[i + 1];
    // The low bits of a digit's character code are its value: '5' is 0x35, and 0x35 & 7 is 5. Bits
    // beyond the field's width are dropped, so they cannot spill into the next dialect.
    uint32_t bits = static_cast<uint32_t>(static_cast<unsigned char>(s[i])) & ((1u << f.width) - 1u);
    result |= bits << f.shift;
  }
  return 0;
}

VString VogDialsNameList(VogDials set) {
  VString out;
  for (const auto& e : kNameListOrder)
    if (VogDialLevel(set, e.ix) != 0) out += VString(e.word);
  return out;
}

namespace {
// Built on first use and released at exit; the extra last cell stays empty
// and ends the list.
struct DialList {
  VString items[VOG_DIAL_COUNT + 1];
  explicit DialList(const char* const* texts) {
    for (int i = 0; i < VOG_DIAL_COUNT; ++i) items[i] = VString(texts[i]);
  }
};
}  // namespace

// Each call returns the same array, which stays owned here: callers must not delete it.
const VString* VogDialKeywords() {
  static const DialList list(VogDialKeywordTexts);
  return list.items;
}

const VString* VogDialNames() {
  static const DialList list(VogDialNameTexts);
  return list.items;
}
