// Layout guessing: names, PICTUREs and length limits of guessed fields.
#pragma once

#include <cstdint>

#include "access/status.h"
#include "lbase/vstring.h"

class DrFileDescr;

// "GUESSED-<offset>-<length>"
VString DrGuessedName(int32_t offset, int32_t length);
// The PICTURE of a guessed field of the given length, usage and sign marker.
VString DrGuessedPic(int32_t length, int usage, int isSigned);
// Whether a length suits a usage (binary and packed numbers have limits).
bool DrGuessedLengthFits(int usage, int32_t length);

// Guesses the layout of the object's data file: recognises its kind (unless
// a reader is attached), splits the reader's key fields, cuts every column
// range no key field covers, types every field, and leaves the object with
// the guessed layout and a fresh, unopened reader.
DrStatus DrGuessLayout(DrFileDescr& fd, int32_t seqAllowance, VString& errorText);
