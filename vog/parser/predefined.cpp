/*
 * Turns fixed tables of COBOL data items into declarations for the dialects in use.
 * VogDeclarePredefined walks a table in order, keeps the rows that VogPredefItemApplies accepts,
 * and hands them with an end row to VogDeclDataItemHierarchy, whose result it returns. Nesting is
 * carried by row order and depth alone, so a group must stand before its members and pass the
 * filter whenever they do.
 */
#include "vog/parser/predefined.h"

namespace {

// The shifted value is 32 bits wide, so a dialect index must stay below 32; B(3) gives 8.
constexpr uint32_t B(int ix) { return uint32_t{1} << ix; }

// The DEBUG-ITEM group and its members share this mask, so they are kept or dropped together. With
// differing masks a member could be declared without its group.
constexpr uint32_t kDebug = B(VOG_DIAL_ANSI74) | B(VOG_DIAL_ANSI85) | B(VOG_DIAL_OSVS) | B(VOG_DIAL_VSII) |
                            B(VOG_DIAL_SAA) | B(VOG_DIAL_XOPEN) | B(VOG_DIAL_MF) | B(VOG_DIAL_MS) |
                            B(VOG_DIAL_RM) | B(VOG_DIAL_RM85) | B(VOG_DIAL_DOSVS) | B(VOG_DIAL_UNIVAC) |
                            B(VOG_DIAL_FSC) | B(VOG_DIAL_NET) | B(VOG_DIAL_FSCNET);
constexpr uint32_t kOsDos = B(VOG_DIAL_OSVS) | B(VOG_DIAL_DOSVS);
constexpr uint32_t kReturnCode = B(VOG_DIAL_OSVS) | B(VOG_DIAL_VSII) | B(VOG_DIAL_SAA) | B(VOG_DIAL_XOPEN) |
                                 B(VOG_DIAL_MF) | B(VOG_DIAL_RM85) | B(VOG_DIAL_DOSVS) | B(VOG_DIAL_FSC) |
                                 B(VOG_DIAL_FSCNET);
constexpr uint32_t kVsiiFsc = B(VOG_DIAL_VSII) | B(VOG_DIAL_FSC);
constexpr uint32_t kOsVsDosFsc = B(VOG_DIAL_OSVS) | B(VOG_DIAL_VSII) | B(VOG_DIAL_DOSVS) | B(VOG_DIAL_FSC);
// The set of kReturnCode without XOPEN and RM85.
constexpr uint32_t kWhenCompiled = B(VOG_DIAL_OSVS) | B(VOG_DIAL_VSII) | B(VOG_DIAL_SAA) | B(VOG_DIAL_MF) |
                                   B(VOG_DIAL_DOSVS) | B(VOG_DIAL_FSC) | B(VOG_DIAL_FSCNET);
constexpr uint32_t kMs = B(VOG_DIAL_MS);
// Leaves out DOSVS, unlike kOsVsDosFsc: with DOSVS alone, SORT-RETURN is declared but SORT-MESSAGE
// is not.
constexpr uint32_t kSortMessage = B(VOG_DIAL_OSVS) | B(VOG_DIAL_VSII) | B(VOG_DIAL_FSC);

}  // namespace

const VogPredefItem VogPredefinedItems[] = {
    {0, 1, "DEBUG-ITEM", nullptr, DU_NONE, kDebug},
    {1, 5, "DEBUG-LINE", "X(6)", DU_NONE, kDebug},
    {1, 5, "DEBUG-NAME", "X(30)", DU_NONE, kDebug},
    {1, 5, "DEBUG-SUB-1", "S9(4)", DU_NONE, kDebug},
    {1, 5, "DEBUG-SUB-2", "S9(4)", DU_NONE, kDebug},
    {1, 5, "DEBUG-SUB-3", "S9(4)", DU_NONE, kDebug},
    {1, 5, "DEBUG-CONTENTS", "X(128)", DU_NONE, kDebug},
    {0, 1, "CURRENT-DATE", "X(8)", DU_NONE, kOsDos},
    {0, 1, "TIME-OF-DAY", "9(6)", DU_DISPLAY, kOsDos},
    {0, 1, "RETURN-CODE", "S9(4)", DU_COMP, kReturnCode},
    {0, 1, "SHIFT-IN", "X(1)", DU_NONE, kVsiiFsc},
    {0, 1, "SHIFT-OUT", "X(1)", DU_NONE, kVsiiFsc},
    {0, 1, "TALLY", "9(5)", DU_COMP, kOsVsDosFsc},
    {0, 1, "WHEN-COMPILED", "X(20)", DU_NONE, kWhenCompiled},
    {0, 1, "LIN", "9(4)", DU_COMP, kMs},
    {0, 1, "COL", "9(4)", DU_COMP, kMs},
    {0, 1, "SORT-CONTROL", "X(8)", DU_NONE, kVsiiFsc},
    {0, 1, "SORT-CORE-SIZE", "S9(8)", DU_COMP, kOsVsDosFsc},
    {0, 1, "SORT-FILE-SIZE", "S9(8)", DU_COMP, kOsVsDosFsc},
    {0, 1, "SORT-MESSAGE", "X(8)", DU_NONE, kSortMessage},
    {0, 1, "SORT-MODE-SIZE", "S9(5)", DU_COMP, kOsVsDosFsc},
    {0, 1, "SORT-RETURN", "S9(4)", DU_COMP, kOsVsDosFsc},
};
// Computed here because the header declares the array without a bound, so sizeof cannot be applied
// to it elsewhere.
const int VogPredefinedItemCount = sizeof(VogPredefinedItems) / sizeof(VogPredefinedItems[0]);

// Three levels deep: 01 CICS-BLOCKS holds 02 DFHEIBLK, which holds the 03 fields. The zero masks
// make the rows independent of the dialects, so the caller decides whether the block is wanted.
const VogPredefItem VogCicsEibItems[] = {
    {0, 1, "CICS-BLOCKS", nullptr, DU_NONE, 0},
    {1, 2, "DFHEIBLK", nullptr, DU_NONE, 0},
    {2, 3, "EIBTIME", "S9(7)", DU_COMP_3, 0},
    {2, 3, "EIBDATE", "S9(7)", DU_COMP_3, 0},
    {2, 3, "EIBTRNID", "X(4)", DU_NONE, 0},
    {2, 3, "EIBTASKN", "S9(7)", DU_COMP_3, 0},
    {2, 3, "EIBTRMID", "X(4)", DU_NONE, 0},
    {2, 3, "EIBCPOSN", "S9(4)", DU_COMP, 0},
    {2, 3, "EIBCALEN", "S9(4)", DU_COMP, 0},
    {2, 3, "EIBAID", "X", DU_NONE, 0},
    {2, 3, "EIBFN", "XX", DU_NONE, 0},
    {2, 3, "EIBRCODE", "X(6)", DU_NONE, 0},
    {2, 3, "EIBDS", "X(8)", DU_NONE, 0},
    {2, 3, "EIBREQID", "X(8)", DU_NONE, 0},
    {2, 3, "EIBRSRCE", "X(8)", DU_NONE, 0},
    {2, 3, "EIBSYNC", "X", DU_NONE, 0},
    {2, 3, "EIBFREE", "X", DU_NONE, 0},
    {2, 3, "EIBRECV", "X", DU_NONE, 0},
    {2, 3, "EIBATT", "X", DU_NONE, 0},
    {2, 3, "EIBEOC", "X", DU_NONE, 0},
    {2, 3, "EIBFMH", "X", DU_NONE, 0},
    {2, 3, "EIBCOMPL", "X", DU_NONE, 0},
    {2, 3, "EIBSIG", "X", DU_NONE, 0},
    {2, 3, "EIBCONF", "X", DU_NONE, 0},
    {2, 3, "EIBERR", "X", DU_NONE, 0},
    {2, 3, "EIBERRCD", "X(4)", DU_NONE, 0},
    {2, 3, "EIBSYNRB", "X", DU_NONE, 0},
    {2, 3, "EIBNODAT", "X", DU_NONE, 0},
    // The response codes of the last command (RESP and RESP2 without the
    // options): the "auto" decision looks for EIBRESP.
    {2, 3, "EIBRESP", "S9(8)", DU_COMP, 0},
    {2, 3, "EIBRESP2", "S9(8)", DU_COMP, 0},
};
const int VogCicsEibItemCount = sizeof(VogCicsEibItems) / sizeof(VogCicsEibItems[0]);

bool VogPredefItemApplies(const VogPredefItem& item, VogDials dials) {
  // Without this test a zero mask would match no bit below and the item would be dropped.
  if (item.dial_bits == 0) return true;
  for (int ix = 1; ix < VOG_DIAL_COUNT; ++ix) {
    if ((item.dial_bits & B(ix)) != 0 && VogDialLevel(dials, ix) != 0) return true;
  }
  return false;
}

#include <vector>

#include "vog/util/path.h"

// With MS as the sole active dialect, the predefined table yields the seven DEBUG rows plus LIN
// and COL: nine rows and the end row.
int VogDeclarePredefined(VogExpr* list, const VogPredefItem* table, int count, VogDials dials, bool hidden,
                         VogExpr* owner, VString& err) {
  // The vector lives for this call alone, while the names and pictures it points to are string
  // literals that outlast it.
  std::vector<VogDataEntryDescr> rows;
  for (int i = 0; i < count; ++i) {
    const VogPredefItem& it = table[i];
    if (!VogPredefItemApplies(it, dials)) continue;
    rows.push_back(VogDataEntryDescr{it.depth, it.level, it.name, it.pic, it.usage, nullptr});
  }
  // The callee gets no row count, so this row with a null name marks the end. It also keeps the
  // array non-empty when no item applies.
  rows.push_back(VogDataEntryDescr{0, 0, nullptr, nullptr, DU_NONE, nullptr});
  return VogDeclDataItemHierarchy(list, rows.data(), hidden ? 1 : 0, owner, err);
}
