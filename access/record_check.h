// Whether a record's values are ones its writer could have written: the
// display and edited numbers, packed decimals, signs and dates of a record
// layout, decoded from a record's bytes as a conversion decodes them,
// marked where they are no value of their field. Where a file's bytes
// allow two readings, the reading under which the values are valid where
// the other's are not is its writer's: a value that is none either way (an
// X(4) also described as 9(4), a field of another 01 record, an empty slot
// of a table) tells nothing. Nothing more: text and binary numbers, which
// hold nearly any bytes, say nothing of a reading, and no value is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "access/field.h"

class DrRecordCheck {
 public:
  // Copies the fields whose bytes can be no value (display and edited
  // numbers, packed decimals, dates): decoding them leaves the layout's own
  // values as they are.
  explicit DrRecordCheck(const DrRecordDescr& layout);

  // Whether some field's bytes can be no value: without one, no record
  // tells two readings apart.
  bool CanTell() const { return !fields_.empty(); }

  // Marks the values of a line-sequential record whose text is the n bytes
  // at `text` (filled with blanks, as such a record is) that are no value
  // of their field: one mark a field checked, 1 where it is none.
  void Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid);

  // The values marked in `a` that are not in `b`: none under one reading
  // of a record, valid under the other.
  static int64_t OnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

 private:
  std::vector<DrFieldDescr> fields_;
  std::vector<unsigned char> record_;  // up to the end of the last field checked
};
