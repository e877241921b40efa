// Field and record descriptors: one field of a record layout with its
// decoded value, the field array, and the whole record layout.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "access/arrays.h"
#include "access/date.h"
#include "access/status.h"
#include "access/value.h"
#include "lbase/lvstring.h"
#include "lbase/strlist.h"
#include "lbase/vstring.h"

class DrFieldDescr {
 public:
  VString Name;      // the column's name (cut, numbered, prefixed as the RDD reader was told)
  VString DataName;  // the name its DATA line gives it
  int32_t Offset = 0;
  int32_t BitOffset = 0;
  int32_t Length = 0;
  uint16_t Usage = 1;      // usage code 0-22
  VString Pic;             // PICTURE as written in the RDD, not expanded
  uint8_t Sign = 0;        // sign code 0-6
  int32_t Scale = 0;       // decimal places
  int32_t PScaling = 0;    // P scaling, or the 'V' position of external floats
  char EditClass = ' ';    // 'P', 'V', '.' or 'S'
  // Numeric edited: what each byte holds, as the PICTURE lays it out, and
  // then what the PICTURE shows there (DrPicEditLayout: twice Length
  // bytes). Empty: the characters are read by what they are.
  VString EditLayout;
  char Alphabet = 1;       // 1 ASCII, 2 EBCDIC
  char DecimalPoint = '.';
  char Currency = '$';
  // Which record of the layout (its RECORD line, from 0) holds the field:
  // fields of two records may stand on the same bytes, as two 01 records
  // of a file do. Here, beside the three chars, it takes no room of its
  // own: a larger descriptor costs every field of every record converted.
  int32_t Record = 0;
  DrDateTimeDescr* DatePicture = nullptr;  // owned, or null
  int32_t Selected = 0;
  int32_t Decoded = 0;
  int32_t DisplayWidth = 0;
  // COMP and BINARY: the digits the PICTURE gives the number, the most its
  // value may have (0: not held to a PICTURE).
  int32_t PicDigits = 0;
  DrDataValue* Value = nullptr;      // owned, never null
  DrDataValue* CondValue = nullptr;  // owned, never null
  uint16_t CondOp = 0;

  DrFieldDescr();
  explicit DrFieldDescr(int kind);
  DrFieldDescr(const DrFieldDescr& s);
  DrFieldDescr& operator=(const DrFieldDescr& s);
  virtual ~DrFieldDescr();
  virtual bool TestCondition();

  // Decodes the field's bytes of the record into Value: 0, or DR_FIELD_BEYOND when the
  // field ends beyond the record.
  DrStatus DecodeValue(const unsigned char* record, int32_t recordLength, VString& err);
  // Writes Value in the field's COBOL form into buffer + position (a
  // negative position means Offset); bufferLength bounds the write.
  DrStatus DrFieldToCblField(unsigned char* buffer, int32_t bufferLength, VString& err,
                             int32_t position = -1);
  // Appends the field's DATA line (without line feed).
  void WriteDataLine(LVString& text) const;
  // Number of bits of a BIT field: the length of its expanded PICTURE.
  int32_t BitCount() const;
};

// Whether a date field's decoded value holds anything but zeros (and the
// blanks and edit characters the date reading passes over): a date of zeros
// is the usual mark of no date, not a wrong one.
bool DrDateHasDigits(const DrFieldDescr& f);

// Whether a field is a binary, packed or floating-point item of the record:
// bytes of any value, line ends and page marks among them.
bool DrIsBinaryItem(const DrFieldDescr& f);

struct DrFieldDescrArray : DrBlockArray<DrFieldDescr> {};

class cifstream;

struct DrRecordDescr {
  int32_t IndexVariant = 0;
  int32_t RecordLength = 0;
  int32_t MaxRecordLength = 0;
  int32_t FieldsEnd = 0;
  char DecimalPoint = '.';
  char Currency = '$';
  char Alphabet = 1;
  VStringList RddFiles;
  unsigned char* Record = nullptr;  // the current record, owned
  int32_t RecordSize = 0;           // its length in bytes
  DrFieldDescrArray Fields;
  // DATA lines named @, which make no field (Layscan so names a FILLER
  // item): how many, and the file and line of the first.
  int32_t UnnamedLines = 0;
  VString FirstUnnamedFile;
  int32_t FirstUnnamedLine = 0;

  DrRecordDescr() = default;
  DrRecordDescr(const DrRecordDescr& s);
  DrRecordDescr& operator=(const DrRecordDescr&) = delete;
  ~DrRecordDescr();

  // First field at or after position start whose offset is offset; -1 if none.
  int32_t FindFieldByOffset(int32_t offset, int32_t start) const;

  // The bytes of a record that a binary, packed or floating-point item of
  // any of the layout's records holds (kBinaryItemByte, with
  // kBinaryItemInside where the byte is not the item's first; others 0), up
  // to the last such item's end: where a byte below 0x20 is a value's, not a
  // line end.
  static constexpr uint8_t kBinaryItemByte = 1;
  static constexpr uint8_t kBinaryItemInside = 2;
  std::vector<uint8_t> BinaryItemBytes() const;

  // Replaces the current record by a copy of the bytes (0, or DR_NO_MEMORY).
  DrStatus SetRecord(const unsigned char* bytes, int32_t length);
  void ClearRecord();
  // Empties the layout (lengths, settings, fields, record), keeping the RDD
  // file list: what a reader's Close does.
  void Reset();

  // Reads the RDD files of RddFiles into the layout; what they hold that
  // has no effect is said in `warnings` when given.
  DrStatus LoadRdd(VString& err, int32_t maxNameLength, int32_t hyphenToUnderscore,
                   int32_t prefixMode, VStringList* warnings = nullptr);
  // DR_OK when the layout has a field; else DR_OTHER with a message that
  // says a table needs one and, for a record whose DATA lines are named
  // @, how to give it one.
  DrStatus CheckHasField(VString& err) const;
  DrStatus DecodeRecord(VString& err);
  void SelectAllFields();
  void DeselectAllFields();
  void ClearConditions();
  void WriteRdd(std::ostream& out) const;

  // Index of the first field with this offset and length, or -1.
  static int32_t FindField(const DrRecordDescr* record, int32_t offset, int32_t length);
};
