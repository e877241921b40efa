// Column statistics: a byte-class profile of every column of a sample of
// records, from which the layout guesser cuts and types fields.
#pragma once

#include <cstdint>

#include "access/status.h"
#include "lbase/vstring.h"

class DrFieldDescr;
struct DrFieldDescrArray;
class DrFileDescr;

// Flag numbers of a column (or of one rule row).
enum DrStatFlag {
  DR_STAT_TEXT = 0,
  DR_STAT_NUMERIC = 1,
  DR_STAT_OVERPUNCH = 2,
  DR_STAT_ANY = 3,
  DR_STAT_PACKED = 4,
  DR_STAT_PACKED_TRAILING = 5,
  DR_STAT_PACKED_LEADING = 6,
  DR_STAT_PACKED_EXPLICIT = 7,
  DR_STAT_RM_UNPACKED = 8,
  DR_STAT_RM_SIGN = 9,
  DR_STAT_FLAG_COUNT = 10
};

// The classification of one byte column; also one row of the rule table and
// the combination of several columns.
class DrStatItem {
 public:
  int32_t Flags[DR_STAT_FLAG_COUNT];
  int32_t ZeroCount = 0;
  int32_t BlankCount = 0;
  double BlankStartShare = 0;
  double ContinuationShare = 0;
  float Hits[5] = {0, 0, 0, 0, 0};  // flags 0, 1, 4, 5, 6
  float Total = 0;

  DrStatItem();
  virtual ~DrStatItem() = default;
  DrStatItem(const DrStatItem&) = default;
  DrStatItem& operator=(const DrStatItem&) = default;

  // ANDs the rule's flags into this item and counts its hits.
  DrStatItem& Match(const DrStatItem& rule);
  // Settles flags 0, 1, 4, 5 and 6 from the hit shares.
  void Evaluate();
};

// One row of the constant byte-class table.
struct DrStatRuleRow {
  uint8_t Flags[DR_STAT_FLAG_COUNT];
};
// The constant 256-row table, row b for byte value b.
extern const DrStatRuleRow DrStatRules[256];

// The 256 rule rows as items, adjusted per reader kind while gathering.
class DrStatRuleArray {
 public:
  int32_t Count = 256;
  DrStatItem Items[256];

  DrStatRuleArray();
  virtual ~DrStatRuleArray() = default;
};

// The statistics of one sample.
class DrStat {
 public:
  DrStatItem* Items = nullptr;
  int32_t ColumnCount = 0;
  int32_t MaxRecordLength = 0;
  int32_t AcuFlag = 0;
  int32_t KindAdjustment = 0;
  int32_t RecordCount = 0;

  DrStat() = default;
  DrStat(const DrStat& other);
  virtual DrStat& operator=(const DrStat& other);
  virtual ~DrStat();

  // Layout guessing (cuts a column range into fields and types fields).
  int GuessFields(int32_t start, int32_t length, DrFieldDescrArray& fields, VString& errorText) const;
  int GuessFieldUsage(int32_t start, int32_t length, DrFieldDescr& field, VString& errorText) const;
  uint8_t GuessFieldType(DrFieldDescr& field, VString& errorText) const;
  bool IsFieldEnd(int32_t i, int32_t lo, int32_t hi) const;

  // Flag of column i; columns outside the sample count as having no flag.
  bool Has(int32_t i, int flag) const {
    return i >= 0 && i < ColumnCount && Items[i].Flags[flag] != 0;
  }
};

// Capability-mask accessors (the overpunch runs of a reader kind).
inline uint32_t DrCapsSignStart1(uint32_t caps) { return caps >> 24; }
inline uint32_t DrCapsSignStart2(uint32_t caps) { return (caps >> 16) & 0xFF; }
inline int DrCapsBit(uint32_t caps, int bit) { return (bit >= 0 && bit < 15) ? int((caps >> bit) & 1u) : 0; }

// Samples up to 199 records through the data-file object's open reader into
// stat: 0, or the status that stopped the sampling.
DrStatus DrGatherStat(DrFileDescr& fd, DrStat& stat, VString& errorText);
