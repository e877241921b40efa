// The record markers of relative files of fixed slots (the Micro Focus and
// VIS formats): each slot is a record followed by a marker of 1 byte (0A a
// record, 00 an empty or deleted slot) or 2 bytes (0D 0A a record, 0D 00 a
// deleted slot, 00 00 a slot never written). Other bytes where a marker
// belongs mean the file is of another format (GnuCOBOL, say, writes a length
// word before each slot): its slots must not pass for records.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/status.h"
#include "lbase/vstring.h"

enum class DrSlotMarker { Record, Empty, Bad };

// What the marker of markerSize (1 or 2) bytes says.
DrSlotMarker DrClassifyMarker(const unsigned char* marker, int32_t markerSize);

// The refusal of the marker at `offset` of the file `name`, whose slots
// hold records of recordLength bytes: DR_CORRUPT with the message.
DrStatus DrBadMarker(const VString& name, int32_t recordLength, int32_t markerSize, int64_t offset,
                     const unsigned char* marker, VString& err);

// How markers of markerSize bytes fit the first slots (as many as a marker
// probe looks at) of slotLength bytes, markers included: the first slot
// whose marker is bad (-1: none, or none can be read) and how many of them
// carry a good one. The file is set back to its start.
struct DrMarkerFit {
  int64_t FirstBad = -1;
  int64_t Good = 0;
};
DrMarkerFit DrFitMarkers(FILE* file, int32_t slotLength, int32_t markerSize);

// Checks the markers of the first slots (as many as a marker probe looks
// at) of slots of slotLength bytes, markers included; the file is set back
// to its start. Later slots are checked as they are read.
DrStatus DrCheckFirstMarkers(FILE* file, int32_t slotLength, int32_t markerSize, const VString& name, VString& err);
