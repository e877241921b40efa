/*
 * Cuts a range of columns into fields and gives each field its usage, picture, sign and display
 * width from the column statistics. GuessFields sets only name, offset and length; GuessFieldType
 * passes such a field to GuessFieldUsage, which rebuilds it in place under its old name. The usage
 * is settled first, because the length check, the picture, the sign position and the width depend
 * on it.
 */
#include "access/colstat.h"
#include "access/field.h"
#include "access/guess.h"
#include "access/picture.h"
#include "access/status.h"
#include "lbase/strlist.h"

int DrStat::GuessFields(int32_t start, int32_t length, DrFieldDescrArray& fields, VString& errorText) const {
  if (length == 0) {
    errorText = VString("GU1001: invalid parameter passed.");
    return DR_OTHER;
  }
  if (length < 0) return DR_OK;
  auto append = [&fields](int32_t offset, int32_t len) {
    DrFieldDescr f;
    f.Name = DrGuessedName(offset, len);
    f.Offset = offset;
    f.Length = len;
    fields.Add(f);
  };
  if (length == 1) {
    append(start, 1);
    return DR_OK;
  }
  const int32_t last = start + length - 1;
  int32_t fieldStart = start;
  int32_t fieldLength = 1;
  for (int32_t i = start; i <= last; ++i) {
    // IsFieldEnd is true at last, so the final piece is always appended. For start 10 and length 5
    // with ends at 12 and 14, the pieces are (10, 3) and (13, 2).
    if (IsFieldEnd(i, start, last)) {
      append(fieldStart, fieldLength);
      fieldStart = i + 1;
      fieldLength = 0;
    }
    ++fieldLength;
  }
  return DR_OK;
}

int DrStat::GuessFieldUsage(int32_t start, int32_t length, DrFieldDescr& field, VString& /*errorText*/) const {
  const int32_t end = start + length - 1;
  DrStatItem combined;
  for (int32_t i = start; i <= end; ++i)
    if (i >= 0 && i < ColumnCount) combined.Match(Items[i]);
  const VString keptName = field.Name;

  // The tests run in order of priority, and usage 6 remains when none of the flags is set.
  int usage = 6;
  int isSigned = 0;
  if (combined.Flags[DR_STAT_NUMERIC]) {
    usage = 2;
  } else if (combined.Flags[DR_STAT_OVERPUNCH]) {
    usage = 2;
    isSigned = 1;
  } else if (combined.Flags[DR_STAT_RM_UNPACKED]) {
    usage = 7;
    isSigned = combined.Flags[DR_STAT_RM_SIGN] ? 1 : 0;
  } else if (combined.Flags[DR_STAT_PACKED]) {
    usage = AcuFlag ? 21 : 11;
  } else if (combined.Flags[DR_STAT_TEXT]) {
    usage = 1;
  }

  if (usage == 11 || usage == 21) {
    isSigned = 0;
    for (int32_t i = start; i <= end; ++i)
      if (Has(i, DR_STAT_PACKED_EXPLICIT)) isSigned = 1;
    // A packed guess holds only if leading and trailing marks sit at the field's edges, with at
    // least one of them present; otherwise the field becomes text or usage 6.
    bool fail = false;
    if (Has(end, DR_STAT_PACKED_LEADING) && !Has(end, DR_STAT_PACKED_TRAILING)) fail = true;
    if (Has(start, DR_STAT_PACKED_TRAILING) && !Has(start, DR_STAT_PACKED_LEADING)) fail = true;
    for (int32_t i = start + 1; i < end; ++i)
      if (Has(i, DR_STAT_PACKED_TRAILING) || Has(i, DR_STAT_PACKED_LEADING)) fail = true;
    if (!Has(end, DR_STAT_PACKED_TRAILING) && !Has(start, DR_STAT_PACKED_LEADING)) fail = true;
    if (fail) usage = combined.Flags[DR_STAT_TEXT] ? 1 : 6;
  }

  if (DrGuessedLengthFits(usage, length)) {
    field = DrFieldDescr(usage == 1 ? 4 : 2);
  } else {
    field = DrFieldDescr(1);
    usage = 0;
  }
  field.Offset = start;
  field.Length = length;
  field.Usage = uint16_t(usage);
  field.Pic = DrGuessedPic(length, usage, isSigned);

  if (isSigned) {
    if (usage == 2) {
      if (Has(start, DR_STAT_OVERPUNCH)) field.Sign = 1;
      // The end column is tested last, so it wins when both edges carry the mark, as in a one-byte
      // field.
      if (Has(end, DR_STAT_OVERPUNCH)) field.Sign = 3;
    } else if (usage == 11 || usage == 21) {
      if (Has(start, DR_STAT_PACKED_EXPLICIT)) field.Sign = 2;
      if (Has(end, DR_STAT_PACKED_EXPLICIT)) field.Sign = 4;
    }
  }

  VString expanded, picError;
  if (VogUnrollPicStr(field.Pic, expanded, picError) != 0) expanded = field.Pic;
  field.DisplayWidth = DrPicDisplayWidth(length, usage, field.Sign, expanded);

  // Usages 3, 4, 5 and 22 share the picture rule of usage 2, so the picture built above still
  // fits.
  if (usage == 2 && length <= 19) {
    switch (KindAdjustment) {
      case 1: field.Usage = 3; break;
      case 2: field.Usage = 4; break;
      case 3: field.Usage = 5; break;
      case 4: field.Usage = 22; break;
      default: break;
    }
  }
  field.Name = field.Pic.Equals("@") ? keptName + VString("-FIXME") : keptName;
  return DR_OK;
}

uint8_t DrStat::GuessFieldType(DrFieldDescr& field, VString& errorText) const {
  // What comes back is the status, not the usage, which is left in the field.
  return uint8_t(GuessFieldUsage(field.Offset, field.Length, field, errorText));
}
