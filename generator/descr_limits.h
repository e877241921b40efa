// What one record descriptor can hold. The descriptor reader takes numbers
// of at most 31 bits and field names of at most 49 characters, so a record,
// an offset or a length beyond them cannot be described at all; a record
// whose tables would be written out as more than a million DATA lines is
// refused rather than written as a descriptor nobody can use, and so is a
// number of more digits than COBOL knows.
#pragma once

#include <cstddef>
#include <cstdint>

// Largest record length, offset, length or element count a descriptor states.
constexpr int64_t kDescrMaxNumber = INT32_MAX;
// Most DATA lines of one descriptor, the lines of table elements included.
constexpr int64_t kDescrMaxDataLines = 1000000;
// Longest field name (with the element suffixes of an expanded table).
constexpr size_t kDescrMaxNameLength = 49;
// Most digits of a number (9 and P in its PICTURE): the most any COBOL
// compiler takes; a longer one is a damaged PICTURE, not a number.
constexpr int64_t kDescrMaxDigits = 38;
