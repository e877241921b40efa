#include "access/readers/reader_kinds.h"

std::span<RegRdBase* const> DrBuiltInKinds() {
  // Recognition asks the kinds in this order and takes the first that opens
  // the file:
  // - "AUTO" heads the listing; it is recognition itself and is never asked.
  // - "SEQ" takes nearly any file, so it is asked only when the caller allows
  //   a sequential file, and then before any kind that checks a signature.
  // - The kinds that check a signature and header of their own follow, so
  //   for a sound file at most one of them answers; within a family the
  //   plain kind comes before its variants (RM before FSC, MF before MFSCO
  //   and MF8), so a file that both could open is reported as the plain one.
  static RegRdBase* const kinds[] = {
      &DrAutoKind(), &DrSeqKind(), &DrVisKind(),   &DrAcuKind(), &DrRmKind(),
      &DrFscKind(),  &DrMfKind(),  &DrMfScoKind(), &DrMf8Kind(),
  };
  return kinds;
}
