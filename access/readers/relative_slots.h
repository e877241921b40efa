// The shape of a relative file's slots, told over the whole file. A relative
// file has no header; three shapes of slot are known: the Micro Focus and
// VIS slots of a record and a marker of 1 byte or of 2 bytes
// (relative_markers.h), and GnuCOBOL's slots of a length word of 8 bytes
// (little-endian, the length of the record after it, 0 where there is none;
// a deleted record keeps its bytes) and the record. Records of zero bytes,
// binary counts and line feeds let one file read in more than one shape,
// and the first slots alone tell nothing, so every shape whose slots divide
// the file is tried over all of it:
// - A shape fits where each of its markers marks a record or an empty slot
//   and each of its words is a length the record holds. A slot whose 2-byte
//   marker says it was never written (00 00) holds zeros only: where it
//   holds bytes, the 2-byte markers give way to 1-byte markers that fit, or
//   to words that fit and give records.
// - Where one shape fits, it is the file's; GnuCOBOL's words that give no
//   record alone (a file whose every record was deleted) tell nothing, and
//   the first slots decide, the refusal of the first wrong marker saying
//   what the file holds if GnuCOBOL wrote it. Where shapes fit and give the
//   same records (none, say), any of them reads the file.
// - A shape whose records are made of another's structure (every byte not 0
//   of its markers or words stands where the other has a marker or word)
//   and that needs more slots holding a deleted record's bytes is no
//   reading of its own where those slots hold the other's markers or words
//   alone, or where the other's records are LOW-VALUES. Where both hold
//   bytes of their own, the two are weighed.
// - Of the rest, the likeliest is the one that needs the fewest slots
//   holding a deleted record's bytes, then the one whose markers or words
//   show more bytes that the others take for a record's, then markers of 2
//   bytes, of 1, words. Its records are read, and the end of the reading
//   says that the bytes read other ways too (exit code 1). GnuCOBOL's files
//   are not read: where its shape is the file's, or the likeliest, the file
//   is refused, naming the other readings that give records.
// Where no shape fits, the size of the markers is what the first slots
// show, and the reading refuses the first marker that is wrong.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/status.h"
#include "lbase/vstring.h"

// The slots of the relative file `name` of records of recordLength bytes:
// markerSize the size of the markers to read the file with (1 or 2),
// `doubt` empty, or also the message for the end of a reading whose bytes
// read other ways too, and `note` empty, or also the sentence to add to
// the refusal of a wrong marker or of a slot cut by the file's end met
// while reading; or DR_NOT_IMPLEMENTED with the message that the file is
// GnuCOBOL's, which is not read, or the refusal of a wrong marker among
// the first slots. The file is set back to its start.
DrStatus DrRelativeSlotShape(FILE* file, int32_t recordLength, const VString& name, int32_t& markerSize, VString& doubt,
                             VString& note, VString& err);
