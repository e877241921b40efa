// The conversion of one described COBOL data file into a dBASE IV table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/status.h"
#include "converter/dbf_engine.h"
#include "lbase/vstring.h"

// The names given with the "memos" option: fields to be written as memos
// ("+ALL": every text field).
struct MemoFieldList {
  static constexpr int32_t MaxNames = 25;
  int32_t Count = 0;
  int32_t Capacity = MaxNames;
  VString Names[MaxNames];

  // Whether the field is a memo: a text field named (by its column's name
  // or as its DATA line names it) or "+ALL", or too long for a text column.
  // A date is no text field.
  int32_t IsMemo(const DrFieldDescr& field) const;
  // The names, "+ALL" aside, that make no field a memo, in their order:
  // each with the column's name of the first field it names, which holds
  // no text, or with "" when it names none.
  std::vector<std::pair<VString, VString>> NamesOfNoMemo(const DrFieldDescrArray& fields) const;
};

// The way a layout field's value reaches its column. The common forms go
// straight from the record's bytes (Text, Number, Date); the others, and any
// value the straight way does not read, through the field's decoded value.
enum class DbfRoute : uint8_t { Value, Text, Number, Date };

// What the conversion of a layout field needs to know of it for every
// record, taken once.
struct DbfColumnPlan {
  DbfRoute Route = DbfRoute::Value;
  int32_t Scale = 0;  // the decimals of a Number's value
};

// A display number in the zone form (sign T or L) of ASCII data: its layout
// field and the place of the digit that carries its sign.
struct DbfZoneSign {
  int32_t Field = 0;
  int32_t At = 0;       // in the record
  int32_t Length = 0;   // of the field
  int64_t End = 0;      // the field's end in the record
};

// The state of one output table.
struct DbfOutput {
  DrFileDescr* Fd = nullptr;
  DbfFieldInfo* FieldInfo = nullptr;  // one entry per layout field and an end entry
  const void* TagInfo = nullptr;      // no index tags
  DbfField** FieldHandles = nullptr;  // one per layout field
  std::vector<DbfColumnPlan> Plans;  // one per layout field
  std::vector<DbfZoneSign> ZoneSigns;  // the fields whose sign digit may be P, Q or R
  DbfEngine Engine;
  DbfTable* Table = nullptr;
  int64_t Records = 0;  // records appended
  bool WriteFailed = false;  // the engine failed: the table on disk is not whole
  // Per layout field: how many of its values something befell, and the
  // numbers (from 1) of the first few records where it did.
  struct Tally {
    static constexpr int MaxShown = 5;
    std::string Field;  // the column's name (the layout is reset on close)
    int64_t Count = 0;
    int64_t Records[MaxShown] = {};
  };
  // Values not available (could not be decoded, or not held by the
  // column) and left empty.
  std::vector<Tally> NotAvailable;
  // Of those, display numbers whose bytes are EBCDIC digits (a file read
  // without ALPHABET EBCDIC), and ones whose sign digit is a sign letter
  // that the zone form cannot read (a file that needs -num-sign-ebcdic).
  std::vector<Tally> EbcdicDigits;
  std::vector<Tally> SignLetters;
  // Values read (not left empty) from a sign digit P, Q or R: the zone form
  // reads -0 to -2 where an EBCDIC sign letter means -7 to -9.
  std::vector<Tally> SignLettersRead;
  // Memo texts that held the byte 0x1A (written as 0xB0).
  std::vector<Tally> MemoEnds;
  // Texts that held a NUL byte among their characters (written as 0xB0).
  std::vector<Tally> NulBytes;
  // Texts of ASCII data that held bytes above 127, written unchanged: the
  // readers show them in the code page the table declares.
  std::vector<Tally> HighBytes;

  DbfOutput() = default;
  DbfOutput(const DbfOutput&) = delete;
  DbfOutput& operator=(const DbfOutput&) = delete;
  ~DbfOutput();
};

// Whether a field's column bears the name its DATA line gives it ('-' as
// '_'), not one cut, numbered or prefixed.
bool DbfColumnBearsFieldName(const DrFieldDescr& field);

// The dBASE type of a layout field: 'D', 'C', 'F', 'M', 'N', or ' ' for a
// field without a value.
char DbfFieldType(const DrFieldDescr& field, int32_t memo);

// The length of a layout field's column of the given type: a native binary
// number's column holds every number of its bytes, a floating-point one
// every digit of the stored number.
int32_t DbfColumnLength(const DrFieldDescr& field, char dbfType);

// The route of a layout field into a column of the given type.
DbfRoute DbfFieldRoute(const DrFieldDescr& field, char dbfType, int32_t dbfLength);

DrStatus DbfCreateTable(const VString& outName, DbfOutput& out, const int32_t* memoFlags,
                        VString& err);
// Reads, decodes and appends one record; 206 at the end of the file.
DrStatus DbfAppendRecord(DbfOutput& out, const int32_t* memoFlags, VString& err);
DrStatus DbfCloseTable(DbfOutput& out, VString& err);
// The report of the values that were not available ("" when every value
// was), with what their bytes show of the cause where they show it.
VString DbfNotAvailableReport(const DbfOutput& out);
// The report of values read from a sign digit P, Q or R ("" when none
// was).
VString DbfSignLettersReadReport(const DbfOutput& out);
// The report of memo texts that held the byte 0x1A ("" when none did).
VString DbfMemoEndReport(const DbfOutput& out);
// The report of texts that held NUL bytes among their characters ("" when
// none did).
VString DbfNulBytesReport(const DbfOutput& out);
// The report of texts that held bytes above 127 ("" when none did).
VString DbfHighBytesReport(const DbfOutput& out);

// Converts the data file that the FDD file describes into the table outName.
// memoFlags receives one flag per layout field (owned by the caller).
// loaded, when given, is called once the FDD and its record descriptors are
// read (the FDD names the data file), before anything else is done; writing
// once the data file is open and nothing refuses the run before the table
// is made.
DrStatus ConvertToDbf(const VString& fddName, const VString& outName, int32_t progress,
                      int32_t showDescr, const MemoFieldList& memos, int32_t** memoFlags,
                      VString& err, const std::function<void(const DrFileDescr&)>& loaded = nullptr,
                      const std::function<void()>& writing = nullptr);
