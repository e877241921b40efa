// PICTURE strings: repetition factors, categories and the clauses that govern
// a data item's usage, alignment and sign.
#pragma once

#include <cstdint>
#include <vector>

#include "lbase/vstring.h"
#include "vog/tree/expr.h"

// Everything the analysis of one PICTURE string finds. Repetition counts are
// kept as counts, so a huge factor is measured without being expanded.
struct VogPicInfo {
  uint16_t category = 1;  // NULL_NODE: none
  int64_t size = 0;
  int64_t nines = 0;
  bool has_s = false;
  int64_t unrolled_len = 0;
};

// Longest repetition count or unrolled length accepted.
constexpr int64_t VOG_PIC_MAX_COUNT = 0x7fffffff;

class VogSymTabElt;

// The symbol-table element a name in a repetition count stands for: looked
// up in the program that holds context; null when it has none of that name.
VogSymTabElt* VogPicCountElt(const VString& name, VogExpr* context);
// The names that stand as repetition counts in a PICTURE string, in order.
void VogPicCountNames(const VString& pic, std::vector<VString>* names);

int VogUnrollPicStr(const VString& pic, VString& out, VogExpr* context, VString& err);
int VogPicCategory(const VString& pic, VString& unrolled, uint16_t* category, int32_t* size, int32_t* nines,
                   VogExpr* context, VString& err);
// The analysis behind both, with the unrolled text when it fits a string.
// Result 'o': the string has a category, but a symbol stands where or as
// often as no compiler takes it (two V, an S not first, P amid the digits,
// two decimal points, CR or DB not at the end); info is filled all the same.
int VogPicAnalyse(const VString& pic, VogExpr* context, VogPicInfo* info, VString* unrolled, VString& err);
uint16_t GetPictureCategory(VogExpr* clause);
void VogDataItemUsageSyncSign(VogExpr* node, uint16_t* usage, int16_t* sync, int16_t* sign, int32_t* separate);
uint16_t VogDataItemUsage(VogExpr* node);
uint16_t VogPicCategoryMsg(const VString& pic, int32_t* size, VogTokenList* messages);
