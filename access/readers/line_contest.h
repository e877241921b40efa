// Which writer wrote a line-sequential file, decided once, over the whole
// file, by what its bytes and its record layout show. A file is written by
// one writer, and each way its writers write is a candidate reading, read
// over every line through the file's descriptor and scored by the layout:
// READ of the bytes as they stand (GnuCOBOL's reader with its defaults);
// the records as GnuCOBOL's writer wrote them with its defaults (a binary
// or packed value's line feed a byte of the record, the next line going on
// with it: DrLineJoins); NUL escapes (Micro Focus, COB_LS_NULLS). The
// scores, against READ's: first the lines a reading cannot fit in the
// record that another fits (a writer writes no line longer than its record
// as it reads it), then the values that are no value of their field
// (DrRecordCheck, binary numbers past their PICTURE among them). The
// lowest reads; where two are as good, READ, then the records as written.
// A reading whose writer could not have written the bytes (a byte below
// 0x20 without a NUL before it, for NUL escapes) takes no part. A printed
// report's reading is weighed where its lines are (line_reading.cpp): a
// line longer than the record that fits split at its page marks.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>

#include "access/readers/line_reading.h"

class DrLineJoins;

enum class DrLineWriter : uint8_t {
  Read,     // GnuCOBOL's READ of the bytes as they stand
  Written,  // the records as GnuCOBOL's writer wrote them with its defaults
  Nuls,     // each NUL escapes the byte below 0x20 after it
};

// Reads the whole file (from `from` on) with every candidate and sets the
// reading's figures of the contest (the NUL reading's, and the records as
// written against READ's: DrLineReading), `winner` the best. False when
// the file cannot be read.
bool DrJudgeLineFile(FILE* file, off_t from, DrLineReading& r, DrLineWriter& winner);

// What the lines of the whole file (from `from` on) show before a reading
// weighs them, looked at once (DrLineReading::Looked): the record type
// codes that its sure records name (DrRecordTypes), and where the layout
// holds a binary or packed item, what its sure records show of their fields
// (DrLineProfile: lines that no record may go on from or in) and whether
// the carriage returns that end lines, where they do inside a binary or
// packed item of a record, are that item's bytes (no line ends in one
// elsewhere). False when the file cannot be read.
bool DrLookAtFile(FILE* file, off_t from, DrLineReading& r);

// What the look gave, for the records as written: the types, what the
// sure records show, the carriage returns.
void DrApplyLook(const DrLineReading& r, DrLineJoins& joins);
