// Whether a record's values are ones its writer could have written: the
// display and edited numbers, packed decimals, signs and dates of a record
// layout, decoded from a record's bytes as a conversion decodes them,
// marked where they are no value of their field. Where a file's bytes
// allow two readings, the reading under which the values are valid where
// the other's are not is its writer's: a value that is none either way (a
// blank number after a line's end) tells nothing, and a slot of a table
// past the count the record itself gives counts against no reading of the
// record (a writer of an OCCURS DEPENDING ON writes no bytes for it, so it
// holds whatever the reading puts there). A field that another field of
// its record redefines holds one of their values: one that a text or
// binary item redefines tells nothing, and of numbers that redefine each
// other one valid is enough. A record whose values are all valid as one
// of the layout's records it can be (a header, a detail, a record of texts
// alone: one no shorter than its text) has no value that counts against
// it, and the fields of a record it cannot be stand on bytes they were not
// written into. A record that is one text item from its first byte on (an
// FD's 01 ...-AREA PIC X(n)) is the record area seen as text, valid as any
// line, and no record of the writer's: it is none of them. Nothing more:
// text and binary numbers, which hold nearly any bytes, say nothing of a
// reading, and no value is kept.
//
// The layout names no table's counter: Layscan writes the slots of a table
// as fields NAME_1 to NAME_n of their record, and the DEPENDING ON item
// not at all. So a table's count is the least that an integer item of the
// same record before the table holds, from 0 to n, under the reading
// looked at: a slot past it may not have been written, and is taken as
// one that was not. Where no such item holds such a count, every slot is
// checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "access/field.h"

class DrRecordCheck {
 public:
  // Copies the fields whose bytes can be no value (display and edited
  // numbers, packed decimals, dates) and that no text or binary item of
  // their record redefines, and the integer items that may count a table's
  // slots: decoding them leaves the layout's own values as they are.
  explicit DrRecordCheck(const DrRecordDescr& layout);

  // Whether some field's bytes can be no value: without one, no record
  // tells two readings apart.
  bool CanTell() const { return !fields_.empty(); }

  // Marks the values of a line-sequential record whose text is the n bytes
  // at `text` (filled with blanks, as such a record is) that are no value
  // of their field: one mark a field checked, 1 where it is none, 0 where
  // it is one (a slot of a table past its count too: it was not written),
  // kNoValue where the field holds no value of the record (of numbers that
  // redefine each other all but the first, marked 1 where all are none;
  // the fields of a record of the layout that the text is too long for,
  // where another is not). Whether the values are all valid as one of the
  // records it can be.
  static constexpr uint8_t kNoValue = 2;
  bool Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid);

  // The layout's record (its RECORD line, from 0) of the value Mark marks
  // at i.
  int32_t RecordOf(size_t i) const { return fields_[i].Record; }

  // The values marked 1 in `a` and 0 in `b`: none under one reading of a
  // record, valid under the other.
  static int64_t OnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

 private:
  // 1 where field i's bytes in record_ are no value of it, else 0.
  uint8_t NoValue(size_t i);
  // Marks valid (0) the slots of each table past its count in record_.
  void PastCounts(std::vector<uint8_t>& invalid);

  std::vector<DrFieldDescr> fields_;
  std::vector<size_t> group_;  // the first field checked of the numbers that redefine each other
  bool grouped_ = false;       // some numbers redefine each other
  // Every record of the layout, in its order: where its fields checked
  // begin in fields_ (none for a record of texts and binary items), and
  // where its last field ends.
  struct Record {
    size_t first = 0;
    size_t end = 0;
  };
  std::vector<Record> records_;
  std::vector<uint8_t> can_;  // the records a text can be, for Mark
  // A table whose slots are checked: its number of slots, the items that
  // may give its count, and its slots among fields_ with their numbers
  // (from 1).
  struct Table {
    int64_t slots = 0;
    std::vector<DrFieldDescr> counters;
    std::vector<size_t> fields;
    std::vector<int64_t> numbers;
  };
  std::vector<Table> tables_;
  std::vector<unsigned char> record_;  // up to the end of the last field checked
  VString err_;                        // a decoding's message, not kept
};
