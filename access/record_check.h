// Whether a record's values are ones its writer could have written: the
// display and edited numbers, packed decimals, signs and dates of a record
// layout, decoded from a record's bytes as a conversion decodes them,
// counted where they are no value of their field. Where a file's bytes
// allow two readings, the reading under which the values are valid is its
// writer's. Nothing more: text and binary numbers, which hold nearly any
// bytes, say nothing of a reading, and no value is kept.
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

  // The values of a line-sequential record whose text is the n bytes at
  // `text` (filled with blanks, as such a record is) that are no value of
  // their field.
  int64_t Invalid(const unsigned char* text, size_t n);

 private:
  std::vector<DrFieldDescr> fields_;
  std::vector<unsigned char> record_;  // up to the end of the last field checked
};
