// What the sure records of a line-sequential file show of their text and
// display number fields, for each record of the layout they are valid as:
// the mix of classes of bytes each field holds there (digits, capital and
// small letters, other marks, control bytes, bytes of 0x80 and above;
// blanks any may hold: a key of digits, a name of capitals, a code of
// LOW-VALUES), and whether one is blank throughout. A record that holds in
// such a field a mix that no sure record of its kind holds there, or that
// is blank throughout where none is, departs from the file: where two
// readings of the same lines are otherwise as good, the one with fewer
// departures is its writer's (a key of digits in every record is no place
// for a name, nor a name's field for another record's key, nor an empty
// line a record of a file whose records hold something), where that kind
// has sure records to show it (a sure record shows each kind it is valid
// as: where the records have type codes, the kind its code names). A sure
// record is a line that no reading joins with another. Nothing more: which
// lines are sure is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "access/record_check.h"

struct DrRecordDescr;

class DrLineProfile {
 public:

  explicit DrLineProfile(const DrRecordDescr& layout);

  // A sure record, the n bytes at p (its carriage returns at the end
  // dropped), learnt for each record of the layout it is valid as: the
  // whole record, or (not `whole`) its first line, which a record may go
  // on from, whose fields past its end are not known.
  void Add(const unsigned char* p, size_t n, bool whole);
  // How many fields of the record (the n bytes at p, filled with blanks)
  // hold a mix of classes of byte that no sure record holds there, and
  // one more where it is blank throughout and no sure record is: the
  // fewest under the records of the layout it can be (by its length).
  int32_t Departures(const unsigned char* p, size_t n) const;
  int64_t Records() const { return records_; }
  // The record type codes the file names (null: none).
  void SetTypes(const DrRecordTypes* types) { check_.SetTypes(types); }

 private:
  // A field, and what sure records held there: the mixes of classes (bits
  // of Mix) in seen_, shared by the items of a table's slots (a table's
  // slots hold one kind of value; a slot past a record's count is blank).
  struct Field {
    size_t offset = 0;
    size_t length = 0;
    size_t seen = 0;  // in seen_
  };
  // A record of the layout: its fields (from `first` on, up to the next
  // record's), its length, what its sure records show.
  struct Kind {
    int32_t number = 0;  // its RECORD line
    size_t first = 0;
    size_t end = 0;
    int64_t sure = 0;
    bool blanks = false;  // a sure record of it blank throughout
  };
  static uint8_t Mix(const unsigned char* p, size_t n, size_t offset, size_t length);

  DrRecordCheck check_;
  std::vector<Field> fields_;
  std::vector<uint64_t> seen_;
  std::vector<Kind> kinds_;
  int64_t records_ = 0;
};
