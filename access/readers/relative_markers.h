// The record markers of relative files of fixed slots (the Micro Focus and
// VIS formats): each slot is a record followed by a marker of 1 byte (0A a
// record, 00 an empty or deleted slot) or 2 bytes (0D 0A a record, 0D 00 a
// deleted slot, 00 00 a slot never written). Other bytes where a marker
// belongs mean the file is of another format: its slots must not pass for
// records. Which marker size a file has, or whether its slots are
// GnuCOBOL's, the whole file tells (relative_slots.h).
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
// file's), `note` added to the refusal.
DrStatus DrSlotHoldsRecord(const unsigned char* slot, int32_t slotLength, int32_t markerSize, int64_t end,
                           const VString& name, const VString& note, bool& present, VString& err);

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
