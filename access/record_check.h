// Whether a record's values are ones its writer could have written: the
// display and edited numbers, packed decimals, signs and dates of a record
// layout, decoded from a record's bytes as a conversion decodes them,
// marked where they are no value of their field (and, where asked, the
// binary numbers that GnuCOBOL's defaults hold to their PICTURE, past it).
// Where a file's bytes allow two readings, the reading under which the
// values are valid where the other's are not is its writer's: a value that
// is none either way (a blank number after a line's end) tells nothing,
// and a slot of a table past the count the record itself gives counts
// against no reading of the record (a writer of an OCCURS DEPENDING ON
// writes no bytes for it, so it
// holds whatever the reading puts there). A field that another field of
// its record redefines holds one of their values: one that a text or
// binary item redefines tells nothing, and of numbers that redefine each
// other one valid is enough. A record whose values are all valid as one
// of the layout's records it can be (a header, a detail, a record of texts
// alone: one no shorter than its text) has no value that counts against
// it, and the fields of a record it cannot be stand on bytes they were not
// written into. A record that is one text item from its first byte on (an
// FD's 01 ...-AREA PIC X(n)) is the record area seen as text, valid as any
// line, and no record of the writer's: it is none of them. Nothing more:
// text and binary numbers, which hold nearly any bytes, say nothing of a
// reading, and no value is kept.
//
// The layout names no table's counter: Layscan writes the slots of a table
// as fields NAME_1 to NAME_n of their record, and the DEPENDING ON item
// not at all. So a table's count is the least that an integer item of the
// same record before the table holds, from 0 to n, under the reading
// looked at: a slot past it may not have been written, and is taken as
// one that was not. Where no such item holds such a count, every slot is
// checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "access/field.h"

// A slot of a table as Layscan names it: the table's item name, then the
// slot's number and those of the tables inside it (X_3, X_3_1): the item's
// name (with how many numbers follow it) and the outermost slot's number.
// False for any other name.
bool DrTableSlot(const VString& name, std::string& table, int64_t& number);

// Which records of a layout a text can be by its record type code: where
// every record of the layout begins with a text item of the same length
// (the type of a header, a detail, a trailer), the code of each sure record
// of the file that is valid as one of them alone names that one. A text
// whose code names records is one of those; one whose code names none is
// none of the records named (a record of texts alone, valid as any line,
// is so no longer a detail's other reading).
class DrRecordTypes {
 public:
  // The length of the layout's type code, up to 4 (0: its records have
  // none).
  static size_t CodeLength(const DrRecordDescr& layout);
  explicit DrRecordTypes(size_t length) : length_(length) {}

  // A sure record, the n bytes at `text`, valid as the layout's records in
  // `valid` (bits by their RECORD line, from 0; the first 32).
  void Learn(const unsigned char* text, size_t n, uint32_t valid);
  // The records the text can be (bits as above; all where nothing names).
  uint32_t Records(const unsigned char* text, size_t n) const;
  bool Named() const { return named_.size() > 0; }

 private:
  std::string Code(const unsigned char* text, size_t n) const;

  size_t length_ = 0;
  std::map<std::string, uint32_t> named_;
  uint32_t any_ = 0;  // the records some code names
};

class DrRecordCheck {
 public:
  // Copies the fields whose bytes can be no value (display and edited
  // numbers, packed decimals, dates) and that no text or binary item of
  // their record redefines, and the integer items that may count a table's
  // slots: decoding them leaves the layout's own values as they are.
  // With `binary`, COMP, COMP-4 and BINARY numbers are checked too: a
  // value past their PICTURE is none.
  explicit DrRecordCheck(const DrRecordDescr& layout, bool binary = false);

  // Whether some field's bytes can be no value: without one, no record
  // tells two readings apart.
  bool CanTell() const { return !fields_.empty(); }
  // The record type codes the file names (null: none), which tell the
  // records a text can be.
  void SetTypes(const DrRecordTypes* types) { types_ = types; }

  // Marks the values of a line-sequential record whose text is the n bytes
  // at `text` (filled with blanks, as such a record is) that are no value
  // of their field: one mark a field checked, 1 where it is none, 0 where
  // it is one (a slot of a table past its count too: it was not written),
  // kNoValue where the field holds no value of the record (of numbers that
  // redefine each other all but the first, marked 1 where all are none;
  // the fields of a record of the layout that the text is too long for,
  // where another is not). Whether the values are all valid as one of the
  // records it can be.
  static constexpr uint8_t kNoValue = 2;
  // How a field's bytes are told (NoValue): a display integer's digits or
  // a binary number's bytes at once, else decoded; and what Quick tells.
  static constexpr uint8_t kDecode = 0, kDigits = 1, kBinary = 2;
  static constexpr uint8_t kValue = 1, kNone = 2;
  // With `least`, also how many values are none under the record it can
  // be that holds the fewest (Invalid).
  bool Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid, int64_t* least = nullptr);

  // How many values of the text (as Mark takes it) are no value of their
  // field, under the one of the records it can be that holds the fewest:
  // 0 where it is valid as one of them.
  int64_t Invalid(const unsigned char* text, size_t n);

  // The records of the layout (bits by their RECORD line, from 0; the
  // first 32) that the text can be and whose values are all valid in it
  // (a record whose values are not checked, any it can be).
  uint32_t ValidRecords(const unsigned char* text, size_t n);

  // The layout's record (its RECORD line, from 0) of the value Mark marks
  // at i.
  int32_t RecordOf(size_t i) const { return fields_[i].Record; }

  // The values marked 1 in `a` and 0 in `b`: none under one reading of a
  // record, valid under the other.
  static int64_t OnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

 private:
  // The records the text can be, in can_: of those its type code allows,
  // the ones no shorter than it (its blanks at the end are a writer's
  // padding); else those its code allows; else those no shorter; else all.
  void Candidates(const unsigned char* text, size_t n);
  // 1 where field i's bytes in record_ are no value of it, else 0: told
  // at once where Quick can (kValue, kNone), else Decoded.
  uint8_t NoValue(size_t i);
  uint8_t Quick(size_t i) const;
  uint8_t Decoded(size_t i);
  // Marks valid (0) the slots of each table past its count in record_.
  void PastCounts(std::vector<uint8_t>& invalid);

  std::vector<DrFieldDescr> fields_;
  std::vector<uint8_t> quick_;  // of fields_: kDigits, kBinary or kDecode
  std::vector<size_t> group_;  // the first field checked of the numbers that redefine each other
  bool grouped_ = false;       // some numbers redefine each other
  // Every record of the layout, in its order: where its fields checked
  // begin in fields_ (none for a record of texts and binary items), and
  // where its last field ends.
  struct Record {
    size_t first = 0;
    size_t end = 0;
    int32_t number = 0;  // its RECORD line
  };
  std::vector<Record> records_;
  std::vector<uint8_t> can_;  // the records a text can be, for Mark
  const DrRecordTypes* types_ = nullptr;
  std::vector<uint8_t> marks_;  // Invalid's marks
  // A table whose slots are checked: its number of slots, the items that
  // may give its count, and its slots among fields_ with their numbers
  // (from 1).
  struct Table {
    int64_t slots = 0;
    std::vector<DrFieldDescr> counters;
    std::vector<size_t> fields;
    std::vector<int64_t> numbers;
  };
  std::vector<Table> tables_;
  std::vector<unsigned char> record_;  // up to the end of the last field checked
  VString err_;                        // a decoding's message, not kept
};
