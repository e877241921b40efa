// A small dBASE IV table writer: creates a .DBF file (and a .DBT memo file
// when a field has type 'M'), assigns field values into a record buffer and
// appends records. It offers the operations the converter needs of a dBASE
// engine and nothing more: no reading, no indexes, no locking.
//
// Every operation reports failure through its result (0 = success) and keeps
// the message in the engine, so that a full disk or an unwritable path is
// never taken for success.
#ifndef CONVERTER_DBF_ENGINE_H
#define CONVERTER_DBF_ENGINE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lbase/out_file.h"

class DbfEngine;
class DbfTable;

// One column of a table to create. A list of them ends with an entry whose
// Name is null.
struct DbfFieldInfo {
  const char* Name;
  char Type;  // 'C', 'N', 'F', 'D' or 'M'
  int32_t Length;
  int32_t Decimals;
};

// Result codes of the engine operations.
enum : int {
  kDbfOk = 0,
  kDbfErrCreate = 1,  // the file could not be created (or exists and safety is on, or may not be written)
  kDbfErrWrite = 2,   // a write, flush or close failed
  kDbfErrField = 3,   // bad field definition, unknown field or wrong type
  kDbfErrValue = 4,   // a value that does not fit its field (nothing is written)
  kDbfErrState = 5,   // operation on a closed or failed table
  kDbfErrName = 6,    // output name refused
  kDbfErrMemory = 7,
};

// A field handle: where a column lies in the record buffer.
class DbfField {
 public:
  int AssignInt64(int64_t value);
  int AssignDouble(double value);
  // Exact fixed-point: value = mantissa / 10^scale, printed with the field's
  // own decimals (rounded half away from zero when it has fewer).
  int AssignDecimal(int64_t mantissa, int32_t scale);
  // The same from a magnitude and a sign (numbers above INT64_MAX).
  int AssignDecimal(uint64_t magnitude, bool negative, int32_t scale);
  int AssignText(const char* text);
  int AssignText(const char* text, size_t length);
  // The cell of a text field for a text of `length` characters (at most
  // the field's length) that the caller writes into it: what lies after
  // them is blanked. One copy less than AssignText, for every record.
  char* TextCell(size_t length);
  // A memo's text cannot hold the byte 0x1A, at which the readers end a
  // memo: it is written as 0xB0, the stand-in of a NUL byte in text.
  int AssignMemo(const char* text);
  int AssignMemo(const char* text, size_t length);
  // Leaves the field empty in the current record.
  void Clear();

  const char* Name() const { return name_; }
  char Type() const { return type_; }
  int32_t Length() const { return length_; }
  int32_t Decimals() const { return decimals_; }

 private:
  friend class DbfTable;
  friend class DbfEngine;
  int PutNumber(const char* digits, size_t ndigits, bool negative, int32_t scale);
  int Fail(int code, const std::string& text);

  DbfTable* table_ = nullptr;
  char name_[11] = {};
  char type_ = 'C';
  int32_t length_ = 0;
  int32_t decimals_ = 0;
  int32_t offset_ = 0;     // in the record buffer (byte 0 is the deletion flag)
  int32_t memo_slot_ = -1;  // index into the table's pending memo texts
};

class DbfTable {
 public:
  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // The handle of the field with exactly this name, or null.
  DbfField* Field(const char* name);
  // Prepares the record buffer for appending: blank fields, no memo texts.
  int AppendStart(int use_memo_entries);
  // Blanks every field and forgets pending memo texts.
  void Blank();
  // Writes the record buffer (and its memo texts) as a new record.
  int Append();

  uint32_t RecordCount() const { return record_count_; }
  int32_t RecordLength() const { return record_length_; }
  int32_t HeaderLength() const { return header_length_; }
  const std::string& FileName() const { return dbf_name_; }
  const std::string& MemoFileName() const { return dbt_name_; }
  DbfEngine* Engine() const { return engine_; }

 private:
  friend class DbfEngine;
  friend class DbfField;
  DbfTable() = default;
  int Close();
  // Drops the temporary files of a table not put in place.
  void Discard();
  int WriteMemo(const std::string& text, uint32_t* block);
  int WriteMemos();
  bool WriteBlock();
  int Fail(int code, const std::string& text);

  DbfEngine* engine_ = nullptr;
  std::string dbf_name_;
  std::string dbt_name_;
  // Where the files are written until they are put in place when the table
  // is closed whole.
  VogOutFile dbf_out_;
  VogOutFile dbt_out_;
  FILE* dbf_ = nullptr;
  FILE* dbt_ = nullptr;
  std::vector<DbfField> fields_;
  std::vector<char> record_;
  // Appended records not yet written: they go out a block at a time, not
  // one call per record.
  std::vector<char> block_;
  size_t block_used_ = 0;
  std::vector<std::string> memo_texts_;
  std::vector<uint8_t> memo_set_;
  int32_t record_length_ = 0;
  int32_t header_length_ = 0;
  uint32_t record_count_ = 0;
  uint32_t next_block_ = 1;  // next free 512-byte block of the memo file
  bool failed_ = false;
  bool direct_ = false;  // the table goes straight into a file that is no regular file
};

class DbfEngine {
 public:
  DbfEngine();
  ~DbfEngine();  // closes what is still open, ignoring the result
  DbfEngine(const DbfEngine&) = delete;
  DbfEngine& operator=(const DbfEngine&) = delete;

  // Sets the defaults: safety on (an existing file is not overwritten).
  void Init();
  // Creates and opens a table; null on failure (see ErrorText).
  DbfTable* Create(const char* name, const DbfFieldInfo* fields, const void* tags);
  // Flushes and closes every table and puts its files in place; the first
  // failure is returned. A table whose writing failed is not put in place:
  // the files there before keep their text.
  int CloseAll();

  int Safety = 1;
  // After a failed CloseAll: the table went whole into a file that is no
  // regular file (a pipe), only its header could not be given the record
  // count afterwards.
  bool SentWithoutCount() const { return sent_without_count_; }
  // After a failure to put the table in place that left a file of it
  // other than it was (part overwritten, or new while the other is old),
  // or a temporary file that could not be removed: what each file holds
  // now. Empty otherwise.
  const std::string& FilesLeft() const { return files_left_; }
  int ErrorCode() const { return error_code_; }
  const std::string& ErrorText() const { return error_text_; }
  void ClearError() {
    error_code_ = 0;
    error_text_.clear();
  }

  // The name a table is created under: the file-name part of the path in
  // lower case (the directory stays as given), ".dbf" added when it has no
  // extension; a path that is there as a link (but to a folder), or that
  // is neither a regular file nor a folder (a pipe, /dev/null), stays as
  // it is. A
  // file-name part of more than 67 characters is refused.
  static int TableFileName(const std::string& path, std::string* out, std::string* error);
  // The memo file of a table: its name with the extension ".dbt".
  static std::string MemoFileName(const std::string& tableName);
  // The memo file that belongs to a table: beside the file the table's name
  // stands for, through its links; the table's own name when that is the
  // null device, and empty when it is another file that is no regular file
  // (a pipe, a terminal), where no memo file has a place.
  static std::string MemoPathOf(const std::string& tableName);
  // Why a table with memo fields cannot be written under tableName (a file
  // that is no regular file, where no memo file has a place); empty when
  // it can.
  static std::string MemoRefusal(const std::string& tableName);

 private:
  friend class DbfTable;
  friend class DbfField;
  int SetError(int code, const std::string& text);

  std::vector<DbfTable*> tables_;
  bool sent_without_count_ = false;
  std::string files_left_;
  int error_code_ = 0;
  std::string error_text_;
};

#endif
