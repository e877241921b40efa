/*
 * Profiles the leading columns of up to 199 records read through an open reader. DrGatherStat
 * sizes the result, adapts its own copy of the rule table to the reader's capabilities and kind,
 * matches the bytes of each record against it, and last turns the sums into shares. Each
 * successful Read is expected to leave its record in fd.Layout, where the bytes are picked up.
 */
#include <new>

#include "access/colstat.h"
#include "access/datafile.h"
#include "access/reader.h"

DrStatus DrGatherStat(DrFileDescr& fd, DrStat& stat, VString& errorText) {
  if (!fd.reader) {
    errorText = VString("Error: no fd.reader registered.");
    return DR_INTERNAL;
  }
  const int32_t minLen = fd.reader->GetMinRecLen();
  const int32_t maxLen = fd.reader->GetMaxRecLen();
  if (minLen == 0 || maxLen == 0) {
    errorText = VStringPrintf("Error ST01: Cannot get record length of file %s. (%d/%d)", fd.DataFileName.CStr(),
                              int(minLen), int(maxLen));
    return DR_OTHER;
  }
  {
    DrStat fresh;
    // Columns go only up to the minimum length, so that longer records do not add columns which
    // shorter ones lack. Zero was refused above; a negative length gives no columns.
    fresh.ColumnCount = minLen > 0 ? minLen : 0;
    fresh.Items = new (std::nothrow) DrStatItem[fresh.ColumnCount > 0 ? fresh.ColumnCount : 1];
    if (!fresh.Items) {
      errorText = VString("Not enough memory");
      return DR_NO_MEMORY;
    }
    fresh.MaxRecordLength = maxLen;
    // The assignment also resets the record count and the kind settings of a stat that was used
    // before. It copies the items, so fresh can free its own array at the end of the block.
    stat = fresh;
  }
  DrStatRuleArray* rules = new (std::nothrow) DrStatRuleArray;
  if (!rules) {
    errorText = VString("Not enough memory");
    return DR_NO_MEMORY;
  }
  const uint32_t caps = fd.reader->GetCapabilities();
  // The overpunch runs; a run that would pass the last byte value is cut.
  auto markRun = [rules](uint32_t first) {
    // A run starting at 0xFA marks the six bytes 0xFA to 0xFF.
    for (uint32_t b = first; b < first + 10 && b < 256; ++b) rules->Items[b].Flags[DR_STAT_OVERPUNCH] = 1;
  };
  // A second run at 0x30 would mark the plain ASCII digits as overpunch, so it is skipped.
  if (DrCapsSignStart2(caps) != 0x30) markRun(DrCapsSignStart2(caps));
  markRun(DrCapsSignStart1(caps));
  // The reader's own kind (an automatic reader answers with the kind it
  // recognised) decides the kind-specific rules.
  const RegRdStorage* registry = RegRdStorage::Instance();
  const DrKindTraits traits = registry ? registry->TraitsOf(fd.reader->GetFormatName()) : DrKindTraits{};
  if (!traits.RmStatRules)
    for (DrStatItem& row : rules->Items) row.Flags[DR_STAT_RM_UNPACKED] = row.Flags[DR_STAT_RM_SIGN] = 0;
  if (traits.AcuStatRules) {
    stat.AcuFlag = 1;
    // These are the bytes 0x0F, 0x1F up to 0x9F, a digit before a nibble F; the next loop marks
    // the reverse, 0xF0 to 0xF9.
    for (int hi = 0; hi <= 9; ++hi) rules->Items[hi * 16 + 0x0F].Flags[DR_STAT_PACKED_EXPLICIT] = 1;
    for (int b = 0xF0; b <= 0xF9; ++b) rules->Items[b].Flags[DR_STAT_PACKED_EXPLICIT] = 1;
  }
  stat.KindAdjustment = traits.StatKindAdjustment;

  DrStatus status = DR_OK;
  const int32_t columns = stat.ColumnCount;
  for (int n = 0; n < 199; ++n) {
    status = fd.reader->Read(DR_READ_NEXT, -1, 0, -1, errorText);
    if (status != DR_OK) break;
    ++stat.RecordCount;
    const unsigned char* rec = fd.Layout.Record;
    const int32_t recLen = rec ? fd.Layout.RecordSize : 0;
    // A record shorter than the column count (a reader that delivers less
    // than its minimum) counts its missing bytes as NULs.
    auto byteAt = [rec, recLen](int32_t i) -> unsigned { return i < recLen ? rec[i] : 0u; };
    for (int32_t i = 0; i < columns; ++i) {
      const unsigned b = byteAt(i);
      DrStatItem& item = stat.Items[i];
      item.Match(rules->Items[b]);
      if (b == '0') ++item.ZeroCount;
      if (b == ' ') ++item.BlankCount;
      // The last column has no right neighbour, so both its shares stay 0. In "AB C" column 0
      // counts as a continuation, column 2 as a blank start, and column 1 as neither.
      if (i + 1 < columns) {
        const unsigned next = byteAt(i + 1);
        if (b != ' ' && next != ' ') item.ContinuationShare += 1;
        if (b == ' ' && next != ' ') item.BlankStartShare += 1;
      }
    }
  }
  for (int32_t i = 0; i < columns; ++i) {
    DrStatItem& item = stat.Items[i];
    if (item.BlankCount == stat.RecordCount) item.Flags[DR_STAT_NUMERIC] = 0;
    if (stat.RecordCount > 0) {
      item.BlankStartShare /= stat.RecordCount;
      item.ContinuationShare /= stat.RecordCount;
    }
    item.Evaluate();
  }
  delete rules;
  // The end of the file before 199 records is a normal end. Any other status is passed on, though
  // the records read before it have been evaluated.
  if (status == DR_OK || status == DR_END_OF_FILE) return DR_OK;
  return status;
}

DrStatus DrFileDescr::GatherStat(DrStat& stat, VString& errorText) {
  return DrGatherStat(*this, stat, errorText);
}
