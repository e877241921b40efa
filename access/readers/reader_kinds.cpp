#include "access/readers/reader_kinds.h"

// Recognition asks the kinds in the order of reader_kinds.def and takes the
// first that opens the file:
// - "AUTO" heads the listing; it is recognition itself and is never asked.
// - "SEQ" takes nearly any file, so it is asked only when the caller allows
//   a sequential file, and then before any kind that checks a signature.
// - The kinds that check a signature and header of their own follow, so
//   for a sound file at most one of them answers; within a family the
//   plain kind comes before its variants (RM before FSC, MF before MFSCO
//   and MF8), so a file that both could open is reported as the plain one.
std::span<RegRdBase* const> DrBuiltInKinds() {
  static RegRdBase* const kinds[] = {
#define DR_READER_KIND(name, registrar) &registrar(),
#include "access/readers/reader_kinds.def"
#undef DR_READER_KIND
  };
  return kinds;
}

