// Whether a record's values are ones its writer could have written: the
// display and edited numbers, packed decimals, signs and dates of a record
// layout, decoded from a record's bytes as a conversion decodes them,
// marked where they are no value of their field. Where a file's bytes
// allow two readings, the reading under which the values are valid where
// the other's are not is its writer's: a value that is none either way (a
// slot of a table after its count, which the line's end fills with blanks)
// tells nothing. A field that another field of its record redefines holds
// one of their values: one that a text or binary item redefines tells
// nothing, and of numbers that redefine each other one valid is enough.
// A record whose values are all valid as one of the layout's records it
// can be (a header, a detail: one no shorter than its text) has no value
// that counts against it, and the fields of a record it cannot be stand
// on bytes they were not written into. Nothing more: text and binary
// numbers, which hold nearly any bytes, say nothing of a reading, and no
// value is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "access/field.h"

class DrRecordCheck {
 public:
  // Copies the fields whose bytes can be no value (display and edited
  // numbers, packed decimals, dates) and that no text or binary item of
  // their record redefines: decoding them leaves the layout's own values as
  // they are.
  explicit DrRecordCheck(const DrRecordDescr& layout);

  // Whether some field's bytes can be no value: without one, no record
  // tells two readings apart.
  bool CanTell() const { return !fields_.empty(); }

  // Marks the values of a line-sequential record whose text is the n bytes
  // at `text` (filled with blanks, as such a record is) that are no value
  // of their field: one mark a field checked, 1 where it is none, 0 where
  // it is one, kNoValue where the field holds no value of the record (of
  // numbers that redefine each other all but the first, marked 1 where
  // all are none; the fields of a record of the layout that the text is
  // too long for, where another is not). Whether the values are all valid
  // as one of the records it can be.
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

  std::vector<DrFieldDescr> fields_;
  std::vector<size_t> group_;  // the first field checked of the numbers that redefine each other
  bool grouped_ = false;       // some numbers redefine each other
  // The layout's records that hold a field checked, in its order: where
  // their fields checked begin in fields_, and where the record's last
  // field ends.
  struct Record {
    size_t first = 0;
    size_t end = 0;
  };
  std::vector<Record> records_;
  std::vector<uint8_t> can_;  // the records a text can be, for Mark
  std::vector<unsigned char> record_;  // up to the end of the last field checked
  VString err_;                        // a decoding's message, not kept
};
