// Field codes: the picture decides the category, the governing USAGE the
// usage (some usages also decide the category or the picture), the SIGN
// clause the sign; the dialect picks the DISPLAY and packed variants that
// the converter decodes differently.
#include "generator/field_codes.h"

#include <string>

#include "vog/layout/layout.h"
#include "vog/layout/picture.h"
#include "vog/tokens/dialect.h"

namespace {

struct CategoryRow {
  uint16_t pic;
  const char* code;
};
constexpr CategoryRow kCategories[] = {
    {PIC_ALPHA, "A "},           {PIC_NUM, "N "},       {PIC_ALPHA_NUM, "AN"},     {PIC_ALPHA_NUM_EDITED, "AE"},
    {PIC_NUM_EDITED, "NE"},      {PIC_INT_FLOAT, "IF"}, {PIC_EXT_FLOAT, "EF"},     {PIC_BIT, "B "},
    {PIC_NATIONAL, "J "},        {PIC_NATIONAL_EDITED, "JE"},
};

const char* CategoryCode(uint16_t pic) {
  for (const CategoryRow& r : kCategories)
    if (r.pic == pic) return r.code;
  return "@ ";
}

// DISPLAY is stored differently by each runtime family.
const char* DisplayCode(int lang) {
  switch (lang) {
    case VOG_DIAL_RM:
    case VOG_DIAL_RM85:
      return "DR";
    case VOG_DIAL_ACU:
      return "DA";
    case VOG_DIAL_MF:
      return "DM";
    case VOG_DIAL_FSC:
      return "DF";
    default:
      return "D ";
  }
}

// Usage code; category and picture are changed where the usage decides them.
const char* UsageCode(uint16_t usage, int lang, VString& category, VString& picture) {
  switch (usage) {
    case DU_BINARY:
    case DU_COMP:
      return "C ";
    case DU_COMP_RM:
    case DU_COMP_2_ACU:
      return "CR";
    case DU_COMP_0:
      return "0 ";
    case DU_COMP_1:
      category = "IF";
      return "1 ";
    case DU_COMP_1_ACU:
    case DU_COMP_1_RM:
      picture = "S9999";
      return "1R";
    case DU_COMP_2:
      category = "IF";
      return "2 ";
    case DU_COMP_3:
    case DU_PACKED_DECIMAL:
      return lang == VOG_DIAL_ACU ? "3A" : "PD";
    case DU_COMP_4:
      return "4 ";
    case DU_COMP_5:
      return "5 ";
    case DU_COMP_6:
      return "6R";
    case DU_COMP_X:
      return "X ";
    case DU_BIT:
      return "B ";
    case DU_DISPLAY:
      return DisplayCode(lang);
    case DU_DISPLAY_1:
      return "D1";
    case DU_INDEX:
      category = "I ";
      return "I ";
    case DU_POINTER:
      category = "P ";
      return "PT";
    case DU_PROC_POINTER:
      category = "PP";
      return "PP";
    case DU_DISPLAY_WS:
      return "DW";
    default:
      return "@ ";
  }
}

// "9" repeated as many times as the largest unsigned number of n bytes has
// digits (3 for one byte, 5 for two, 20 for eight).
VString BinaryDigitsPicture(int bytes) {
  int digits = static_cast<int>(bytes * 8 * 0.30102999566398119521) + 1;
  std::string nines(static_cast<size_t>(digits), '9');
  return VString(nines.c_str());
}

}  // namespace

int GetFieldCodes(VogExpr* entry, int lang, VString& category, VString& usage, VString& sign, VString& picture,
                  VString& err) {
  if (entry == nullptr || entry->IsNull()) {
    err = "Null pointer assignment";
    return 0;
  }
  VString text;
  VogExpr* clause = VogSlotIfSet(entry, DD_PICTURE);
  VogExpr* pic = clause ? VogSlotIfSet(clause, 0) : nullptr;
  if (pic && pic->HasImage()) text = pic->Value();
  uint16_t pic_cat = 1;
  int32_t size = 0, nines = 0;
  picture = VString();
  VogPicCategory(text, picture, &pic_cat, &size, &nines, entry, err);

  uint16_t use = DU_DISPLAY;
  int16_t sync = 0, sign_pos = 0;
  int32_t separate = 0;
  VogDataItemUsageSyncSign(entry, &use, &sync, &sign_pos, &separate);

  category = CategoryCode(pic_cat);
  usage = UsageCode(use, lang, category, picture);
  if (use == DU_COMP_X && pic_cat == PIC_ALPHA_NUM) {
    // PIC X(n) COMP-X is an unsigned binary number of n bytes: numeric, and
    // as wide as the largest number the bytes hold, so that the converter
    // reads a number and gives it room.
    category = "N ";
    picture = BinaryDigitsPicture(picture.Len());
  }
  VogExpr* holder = entry->parent;
  bool subordinates = holder && holder->oper == DECL_DD && VogSlotIfSet(holder, DDH_ARGS) != nullptr;
  if (subordinates && text.IsEmpty()) category = "G ";

  char s[3] = {'@', separate ? 'S' : ' ', 0};
  if (sign_pos == DX_SIGN_LEADING) s[0] = 'L';
  if (sign_pos == DX_SIGN_TRAILING) s[0] = 'T';
  sign = s;
  // A signed numeric item without SIGN clause carries its sign in the last digit.
  if (category.Equals("N ") && sign.Equals("@ ") && picture.Len() > 0 && picture[0] == 'S') sign = "T ";
  return 1;
}
