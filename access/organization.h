// File organization and access-mode codes, as the FDD's ORGANIZATION and
// ACCESS words give them and as a data-file object stores them (one byte
// each). The numbers are those of the descriptor files and must not change.
#pragma once

#include <cstdint>

// Organization codes.
enum DrOrganization : uint8_t {
  DR_ORG_NONE = 0,
  DR_ORG_SEQUENTIAL = 1,
  DR_ORG_LINE_SEQUENTIAL = 2,
  DR_ORG_BINARY_SEQUENTIAL = 3,
  DR_ORG_INDEXED = 4,
  DR_ORG_RELATIVE = 5
};

// Access mode codes (2 is not used).
enum DrAccessMode : uint8_t {
  DR_ACCESS_NONE = 0,
  DR_ACCESS_SEQUENTIAL = 1,
  DR_ACCESS_DYNAMIC = 3,
  DR_ACCESS_RANDOM = 4
};
