// The conversion of one described COBOL data file into a dBASE IV table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
  int32_t IsMemo(const DrFieldDescr& field) const;
  // The names, "+ALL" aside, that name none of the fields.
  std::vector<VString> NamesOfNoField(const DrFieldDescrArray& fields) const;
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

// The state of one output table.
struct DbfOutput {
  DrFileDescr* Fd = nullptr;
  DbfFieldInfo* FieldInfo = nullptr;  // one entry per layout field and an end entry
  const void* TagInfo = nullptr;      // no index tags
  DbfField** FieldHandles = nullptr;  // one per layout field
  std::vector<DbfColumnPlan> Plans;  // one per layout field
  DbfEngine Engine;
  DbfTable* Table = nullptr;
  int64_t Records = 0;  // records appended
  bool WriteFailed = false;  // the engine failed: the table on disk is not whole
  // Per layout field: how many of its values were not available (could not
  // be decoded, or not held by the column) and were left empty, and the
  // numbers (from 1) of the first few records where that happened.
  struct Missing {
    static constexpr int MaxShown = 5;
    std::string Field;  // the column's name (the layout is reset on close)
    int64_t Count = 0;
    int64_t Records[MaxShown] = {};
  };
  std::vector<Missing> NotAvailable;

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
// The report of the values that were not available ("" when every value was).
VString DbfNotAvailableReport(const DbfOutput& out);

// Converts the data file that the FDD file describes into the table outName.
// memoFlags receives one flag per layout field (owned by the caller).
// loaded, when given, is called once the FDD is read (it names the data
// file), before anything else is done.
DrStatus ConvertToDbf(const VString& fddName, const VString& outName, int32_t progress,
                      int32_t showDescr, const MemoFieldList& memos, int32_t** memoFlags,
                      VString& err, const std::function<void(const DrFileDescr&)>& loaded = nullptr);
