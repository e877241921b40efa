// TIC text-stream primitives: integer fields, counted string fields and
// escaped string fields, from which the engine's saved forms are built.
// Readers return 0 or a one-character code naming the failure, with the
// message put into the error VString; they print nothing.
#ifndef LBASE_TIC_H
#define LBASE_TIC_H

#include <cstdint>
#include <istream>
#include <ostream>

#include "lbase/lvstring.h"
#include "lbase/vstring.h"

// Longest text an escaped string field may hold.
constexpr int TIC_MAX_ESCAPED_LEN = 4095;

// Reads an optional '-', decimal digits and the terminator. A number that
// does not fit the target is refused with ';'.
int GetTicIntNo(std::istream& is, int* value, int allowNegative, char terminator, VString& err);
int GetTicIntNo(std::istream& is, std::int64_t* value, int allowNegative, char terminator,
                VString& err);

// Writes a number in decimal followed by the terminator.
void PutTicIntNo(std::ostream& os, std::int64_t value, char terminator);

#endif
