// Status codes of every operation of the data-access library and of the
// converter's output. 0 is success; on failure the operation writes its
// message into the error text the caller passes.
#pragma once

#include <cstdint>

typedef uint8_t DrStatus;

enum : DrStatus {
  DR_OK = 0,
  DR_NOT_IMPLEMENTED = 201,   // operation or variant not implemented by this reader
  DR_INTERNAL = 202,          // internal inconsistency, no reader registered
  DR_BAD_ACCESS = 203,        // operation not available for the organization; unknown access mode
  DR_BAD_ORGANIZATION = 204,  // organization not supported; unknown organization
  DR_UNKNOWN_FORMAT = 205,    // unknown file format or descriptor extension; not recognised
  DR_END_OF_FILE = 206,       // end (or beginning, reading backwards) of the file
  DR_NOT_FOUND = 207,         // record not found
  DR_NO_FILE = 208,           // a referenced file does not exist
  DR_NO_MEMORY = 210,         // not enough memory
  DR_BAD_INDEX = 211,         // invalid index number in a read
  DR_CANNOT_OPEN = 212,       // file cannot be opened, or the reader is not open
  DR_CORRUPT = 213,           // data or index file corrupted, read error
  DR_RECLEN_DIFFERS = 215,    // record length of the descriptor differs from the file's
  DR_FIELD_BEYOND = 216,      // a field ends beyond the end of the record
  DR_OTHER = 217              // descriptor syntax, contradicting arguments, damaged structure ...
};
