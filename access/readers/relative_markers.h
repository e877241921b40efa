// The record markers of relative files of fixed slots (the Micro Focus and
// VIS formats): each slot is a record followed by a marker of 1 byte (0A a
// record, 00 an empty or deleted slot) or 2 bytes (0D 0A a record, 0D 00 a
// deleted slot, 00 00 a slot never written). Other bytes where a marker
// belongs mean the file is of another format: its slots must not pass for
// records. GnuCOBOL's slots (a length word before each record) are told
// by their words; where records of zero bytes let the same bytes read as
// both formats, the bytes that only one reading accounts for decide.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/status.h"
#include "lbase/vstring.h"

enum class DrSlotMarker { Record, Empty, Bad };

// What the marker of markerSize (1 or 2) bytes says.
DrSlotMarker DrClassifyMarker(const unsigned char* marker, int32_t markerSize);

// Whether the slot of slotLength bytes, its marker of markerSize bytes at
// its end, holds a record: `present` false for an empty or deleted slot,
// which every reader passes over. A marker that is neither is refused
// (DrBadMarker; `end` is the file offset just past the slot, `name` the
// file's).
DrStatus DrSlotHoldsRecord(const unsigned char* slot, int32_t slotLength, int32_t markerSize, int64_t end,
                           const VString& name, bool& present, VString& err);

// The refusal of the marker at `offset` of the file `name`, whose slots
// hold records of recordLength bytes: DR_CORRUPT with the message.
DrStatus DrBadMarker(const VString& name, int32_t recordLength, int32_t markerSize, int64_t offset,
                     const unsigned char* marker, VString& err);

// The size of the markers after records of recordLength bytes, as far as
// the first slots (as many as a marker probe looks at) show it: 1 where
// each of them ends in a 1-byte marker (so that a file whose first slot is
// empty is read right), else 2. The file is set back to its start.
int32_t DrProbeMarkerSize(FILE* file, int32_t recordLength);

// The size of a relative file's markers: DrProbeMarkerSize, but where
// neither size fits every slot, the one that fits further (where both fail
// at the same slot, the one that more slots fit), so that a refusal names
// the marker that is wrong. The file is set back to its start.
int32_t DrRelativeMarkerSize(FILE* file, int32_t recordLength);

// Checks the markers of the first slots (as many as a marker probe looks
// at) of slots of slotLength bytes, markers included; the file is set back
// to its start. Later slots are checked as they are read.
DrStatus DrCheckFirstMarkers(FILE* file, int32_t slotLength, int32_t markerSize, const VString& name, VString& err);

// GnuCOBOL writes a relative file of records of recordLength bytes as slots
// of a length word and the record: on a 64-bit machine a word of 8 bytes,
// little-endian, that holds the length of the record in the slot (less
// than recordLength for records of varying length) or 0 where no record
// was written or one was deleted. Records of zero bytes (LOW-VALUES, small
// binary keys) can let the same file read both as such slots and as slots
// that end in markers of markerSize bytes, a word's bytes where markers
// stand or markers where words do; so the whole file is looked at, and a
// byte that both readings account for (a word's byte that is a marker's)
// shows neither. A file whose words all fit (0, or lengths up to
// recordLength) is refused with a message that names the format and how
// to unload it (DR_NOT_IMPLEMENTED) where a word shows a record and no
// marker shows one, or no marker reading fits at all, or words that each
// hold exactly recordLength (as a file of fixed-length records has them)
// show more records than markers do. Where markers show more records
// than words do, the file is read by its markers. Where they show as
// many, or fewer markers stand beside words of varying length, or every
// word is 0 (a file whose every slot was deleted, its records' bytes kept)
// and bytes other than the markers' are not, nothing tells the two apart:
// 0, with `doubt` saying so, for the end of a reading that gives the
// markers' records. 0 otherwise, with `doubt` empty; the file position is
// not moved.
DrStatus DrRefuseGnuCobolRelative(FILE* file, int32_t recordLength, int32_t markerSize, const VString& name,
                                  VString& doubt, VString& err);
