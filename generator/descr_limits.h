// What one record descriptor can hold. The descriptor reader takes numbers
// of at most 31 bits and field names of at most 49 characters, so a record,
// an offset or a length beyond them cannot be described at all; and a
// record whose tables would be written out as more than a million DATA
// lines is refused rather than written as a descriptor nobody can use.
#pragma once

#include <cstddef>
#include <cstdint>

// Largest record length, offset, length or element count a descriptor states.
constexpr int64_t kDescrMaxNumber = INT32_MAX;
// Most DATA lines of one descriptor, the lines of table elements included.
constexpr int64_t kDescrMaxDataLines = 1000000;
// Longest field name (with the element suffixes of an expanded table).
constexpr size_t kDescrMaxNameLength = 49;
