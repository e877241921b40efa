#include "converter/dbf_engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "lbase/pow10.h"
#include "lbase/vstring.h"

namespace {

constexpr size_t kMemoBlock = 512;
// The longest record: its length is a 16-bit number, and readers take
// 0xFFFF for none.
constexpr int64_t kMaxRecord = 0xFFFE;
// What a memo's text holds in place of 0x1A, the byte that ends a memo for
// the readers, and in place of a NUL in text: a character of code page 437.
constexpr char kStandIn = static_cast<char>(0xB0);
constexpr char kMemoEnd = 0x1A;
constexpr size_t kMaxFilePart = 67;
constexpr size_t kStreamBuffer = 1 << 20;
// The language driver of code page 437: what the EBCDIC translation and the
// stand-in for NUL bytes and memo ends (0xB0) are written in, and a code
// page in which every byte is a character, so that readers decode any text
// cell.
constexpr unsigned char kLanguageDriverCp437 = 0x01;

void PutLe16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void PutLe32(unsigned char* p, uint32_t v) {
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}

std::string SysError() { return std::strerror(errno); }

bool FileThere(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A stream over a duplicate of the descriptor an output writes through;
// null with errno set.
FILE* OpenStream(const VogOutFile& out) {
  const int fd = ::fcntl(out.Fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "wb");
  if (f == nullptr) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}

// "00" to "99": numbers are written two digits a step.
struct DigitPairs {
  char c[200];
  constexpr DigitPairs() : c() {
    for (int i = 0; i < 100; i++) {
      c[2 * i] = static_cast<char>('0' + i / 10);
      c[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kPairs;

// Four digits of v < 10000 at p, zeros in front (v / 100 by a multiply).
void PutFour(char* p, uint32_t v) {
  uint32_t high = (v * 5243) >> 19;
  std::memcpy(p, kPairs.c + 2 * high, 2);
  std::memcpy(p + 2, kPairs.c + 2 * (v - 100 * high), 2);
}

// Eight digits of v < 10^8 at p, zeros in front.
void PutEight(char* p, uint32_t v) {
  PutFour(p, v / 10000);
  PutFour(p + 4, v % 10000);
}

constexpr int32_t kWide = 24;

// The decimal digits of v right-aligned in kWide characters, zeros in
// front; returns how many digits v has (at least one). Eight digits a step:
// this runs for every number of every record.
int32_t WideDigits(uint64_t v, char* out) {
  constexpr uint64_t kEight = 100000000;
  if (v < kEight) {
    std::memset(out, '0', 16);
    PutEight(out + 16, static_cast<uint32_t>(v));
  } else if (v < kEight * kEight) {
    std::memset(out, '0', 8);
    PutEight(out + 8, static_cast<uint32_t>(v / kEight));
    PutEight(out + 16, static_cast<uint32_t>(v % kEight));
  } else {
    PutEight(out, static_cast<uint32_t>(v / kEight / kEight));
    PutEight(out + 8, static_cast<uint32_t>(v / kEight % kEight));
    PutEight(out + 16, static_cast<uint32_t>(v % kEight));
  }
  // The count from the bit width: 1233 / 4096 is just above log10(2).
  const uint64_t w = v | 1;  // never crosses a power of ten
  const int32_t t = ((64 - __builtin_clzll(w)) * 1233) >> 12;
  return t + (w >= VogPow10.v[t] ? 1 : 0);
}

// Writes n bytes; false on a short write.
bool WriteAll(FILE* f, const void* p, size_t n) { return n == 0 || std::fwrite(p, 1, n, f) == n; }

// Header bytes 0 to 11: version, date of last update, record count, header
// and record lengths.
void FillHeaderStart(unsigned char* h, bool has_memo, uint32_t count, int32_t header_length,
                     int32_t record_length) {
  std::time_t now = std::time(nullptr);
  std::tm tm_now{};
  localtime_r(&now, &tm_now);
  h[0] = has_memo ? 0x83 : 0x03;
  h[1] = static_cast<unsigned char>(tm_now.tm_year & 0xFF);  // years since 1900
  h[2] = static_cast<unsigned char>(tm_now.tm_mon + 1);
  h[3] = static_cast<unsigned char>(tm_now.tm_mday);
  PutLe32(h + 4, count);
  PutLe16(h + 8, static_cast<uint32_t>(header_length));
  PutLe16(h + 10, static_cast<uint32_t>(record_length));
}

}  // namespace

// ---------------------------------------------------------------- DbfEngine

DbfEngine::DbfEngine() { Init(); }

DbfEngine::~DbfEngine() { CloseAll(); }

void DbfEngine::Init() {
  Safety = 1;
  ClearError();
}

int DbfEngine::SetError(int code, const std::string& text) {
  if (error_code_ == 0) {  // keep the first failure: later ones follow from it
    error_code_ = code;
    error_text_ = text;
  }
  return code;
}

int DbfEngine::TableFileName(const std::string& path, std::string* out, std::string* error) {
  size_t slash = path.find_last_of("/\\");
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string file = path.substr(start);
  if (file.empty()) {
    *error = "Error: output file name '" + path + "' names no file.";
    return kDbfErrName;
  }
  if (file.size() > kMaxFilePart) {
    *error = "Error: output file name '" + file + "' is longer than 67 characters.";
    return kDbfErrName;
  }
  // A name that is there and is no regular file nor a folder (a pipe,
  // /dev/null, a terminal), or that a link of the system's own leads to
  // (/dev/stdout), is written as named. So is a name that is there as a
  // link, but to a folder: the table goes where the kernel finds (or
  // makes) a file through it, as a shell's redirect does; it is no free
  // name.
  const VogOutKind kind = VogOutFileKind(VString(path.c_str()));
  struct stat st;
  if (kind == VogOutKind::kAsIs || (kind != VogOutKind::kFolder &&
                                    ::lstat(VogOutFileName(VString(path.c_str())).CStr(), &st) == 0 &&
                                    S_ISLNK(st.st_mode))) {
    *out = path;
    return kDbfOk;
  }
  for (char& c : file) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (file.find('.') == std::string::npos) file += ".dbf";
  *out = path.substr(0, start) + file;
  return kDbfOk;
}

std::string DbfEngine::MemoPathOf(const std::string& tableName) {
  const VString name(tableName.c_str());
  // A table written as it is named (no regular file, or a file a link of
  // the system's own leads to) takes its memo file along only into the
  // null device: in a pipe or on a terminal the two would be mixed, and a
  // memo file beside a device would be a stray regular file.
  if (VogOutFileKind(name) == VogOutKind::kAsIs) return VogOutFileDiscards(name) ? tableName : std::string();
  // Named as given unless a link leads elsewhere.
  const VString target = VogOutFileTarget(name);
  if (target.IsEmpty() || std::strcmp(target.CStr(), VogOutFileName(name).CStr()) == 0) return MemoFileName(tableName);
  return MemoFileName(target.CStr());
}

std::string DbfEngine::MemoRefusal(const std::string& tableName) {
  if (!MemoPathOf(tableName).empty()) return std::string();
  // A link of the system's own that leads to a regular file, or to none (no
  // /proc), or no regular file.
  struct stat st;
  const bool regular = ::stat(tableName.c_str(), &st) != 0 || S_ISREG(st.st_mode);
  return "Error: table '" + tableName +
         (regular ? "' is reached through a link of the system's own" : "' is no regular file") +
         ": a table with memo fields is written into a regular file, its memo file beside it, or into /dev/null.";
}

std::string DbfEngine::MemoFileName(const std::string& tableName) {
  size_t dot = tableName.find_last_of('.');
  size_t slash = tableName.find_last_of("/\\");
  return (dot != std::string::npos && (slash == std::string::npos || dot > slash))
             ? tableName.substr(0, dot) + ".dbt"
             : tableName + ".dbt";
}

DbfTable* DbfEngine::Create(const char* name, const DbfFieldInfo* fields, const void* tags) {
  (void)tags;  // no index files are written
  ClearError();
  if (name == nullptr || fields == nullptr) {
    SetError(kDbfErrCreate, "Error: no table name or no field list given.");
    return nullptr;
  }
  std::string dbf_name;
  std::string error;
  if (TableFileName(name, &dbf_name, &error) != kDbfOk) {
    SetError(kDbfErrName, error);
    return nullptr;
  }

  DbfTable* table = new (std::nothrow) DbfTable();
  if (table == nullptr) {
    SetError(kDbfErrMemory, "Not enough memory");
    return nullptr;
  }
  table->engine_ = this;
  table->dbf_name_ = dbf_name;

  // Lay out the fields.
  bool has_memo = false;
  int64_t offset = 1;  // byte 0 of a record is the deletion flag
  for (const DbfFieldInfo* fi = fields; fi->Name != nullptr; ++fi) {
    DbfField f;
    size_t name_len = std::strlen(fi->Name);
    std::string shown(fi->Name);
    if (name_len == 0 || name_len > 10) {
      SetError(kDbfErrField, "Error: field name '" + shown + "' must have 1 to 10 characters.");
      delete table;
      return nullptr;
    }
    for (const DbfField& other : table->fields_) {
      if (std::strcmp(other.name_, fi->Name) == 0) {
        SetError(kDbfErrField, "Error: field name '" + shown + "' occurs twice.");
        delete table;
        return nullptr;
      }
    }
    std::memcpy(f.name_, fi->Name, name_len);
    f.type_ = fi->Type;
    f.length_ = fi->Length;
    f.decimals_ = fi->Decimals;
    bool ok = true;
    switch (fi->Type) {
      case 'C':
        ok = fi->Length >= 1 && fi->Length <= 0xFFFE;
        f.decimals_ = 0;
        break;
      case 'N':
      case 'F':
        ok = fi->Length >= 1 && fi->Length <= 254 && fi->Decimals >= 0 &&
             (fi->Decimals == 0 || fi->Decimals < fi->Length);
        break;
      case 'D':
        ok = fi->Length == 8;
        f.decimals_ = 0;
        break;
      case 'M':
        ok = fi->Length == 10;
        f.decimals_ = 0;
        f.memo_slot_ = static_cast<int32_t>(table->memo_texts_.size());
        table->memo_texts_.emplace_back();
        has_memo = true;
        break;
      default:
        SetError(kDbfErrField, std::string("Error: field '") + shown + "' has type '" +
                                   std::string(1, fi->Type) + "' that a table cannot hold.");
        delete table;
        return nullptr;
    }
    if (!ok) {
      SetError(kDbfErrField, "Error: field '" + shown + "' of type '" + std::string(1, fi->Type) +
                                 "' cannot have length " + std::to_string(fi->Length) +
                                 " and decimals " + std::to_string(fi->Decimals) + ".");
      delete table;
      return nullptr;
    }
    f.offset_ = static_cast<int32_t>(std::min<int64_t>(offset, INT32_MAX));
    offset += f.length_;
    table->fields_.push_back(f);
  }
  if (table->fields_.empty()) {
    SetError(kDbfErrField, "Error: a table needs at least one field.");
    delete table;
    return nullptr;
  }
  if (offset > kMaxRecord) {
    SetError(kDbfErrField, "Error: the table's record would be " + std::to_string(offset) +
                               " bytes long; a table's record holds at most " + std::to_string(kMaxRecord) +
                               ". Describe fewer fields: Layscan -no-expand-tables (no field for each table "
                               "element) or -for-data-items (a part of the record), or remove DATA lines from "
                               "the descriptor; or write long text fields as memos (Tabulex -memos), which take "
                               "10 bytes of the record each.");
    delete table;
    return nullptr;
  }
  for (DbfField& f : table->fields_) f.table_ = table;
  table->memo_set_.assign(table->memo_texts_.size(), 0);
  table->record_length_ = static_cast<int32_t>(offset);
  table->header_length_ = static_cast<int32_t>(32 * table->fields_.size() + 33);
  if (table->header_length_ > 0xFFFF) {
    SetError(kDbfErrField, "Error: too many fields for one table: it holds at most 2046, the record has " +
                               std::to_string(table->fields_.size()) +
                               ". Describe fewer: Layscan -no-expand-tables (no field for each table element) or "
                               "-for-data-items (a part of the record), or remove DATA lines from the descriptor.");
    delete table;
    return nullptr;
  }
  table->record_.assign(static_cast<size_t>(offset), ' ');
  table->block_.resize(std::max(kStreamBuffer, static_cast<size_t>(offset)));

  // Build the header.
  std::vector<unsigned char> header(static_cast<size_t>(table->header_length_), 0);
  FillHeaderStart(header.data(), has_memo, 0, table->header_length_, table->record_length_);
  header[29] = kLanguageDriverCp437;
  for (size_t i = 0; i < table->fields_.size(); ++i) {
    const DbfField& f = table->fields_[i];
    unsigned char* d = header.data() + 32 + 32 * i;
    std::memcpy(d, f.name_, std::strlen(f.name_));
    d[11] = static_cast<unsigned char>(f.type_);
    if (f.type_ == 'C') {
      PutLe16(d + 16, static_cast<uint32_t>(f.length_));
    } else {
      d[16] = static_cast<unsigned char>(f.length_);
      d[17] = static_cast<unsigned char>(f.decimals_);
    }
  }
  header[header.size() - 1] = 0x0D;

  // Both files are written beside their names and put in place together
  // when the table is closed: a table that fails keeps the files that were
  // there before as they were. Both are checked before either is written.
  if (has_memo) table->dbt_name_ = MemoPathOf(dbf_name);
  if (has_memo && table->dbt_name_.empty()) {
    SetError(kDbfErrCreate, MemoRefusal(dbf_name));
    delete table;
    return nullptr;
  }
  if (Safety && (FileThere(dbf_name) || (has_memo && FileThere(table->dbt_name_)))) {
    SetError(kDbfErrCreate, "Error: cannot create table '" + dbf_name + "': " + std::strerror(EEXIST));
    delete table;
    return nullptr;
  }
  int rc = table->dbf_out_.Begin(VString(dbf_name.c_str()));
  if (rc != 0) {
    SetError(kDbfErrCreate, "Error: cannot create table '" + dbf_name + "': " + table->dbf_out_.Why(rc));
    delete table;
    return nullptr;
  }
  table->direct_ = !table->dbf_out_.Pending();
  rc = has_memo ? table->dbt_out_.Begin(VString(table->dbt_name_.c_str())) : 0;
  if (rc != 0) {
    SetError(kDbfErrCreate, "Error: cannot create memo file '" + table->dbt_name_ + "': " + table->dbt_out_.Why(rc));
    delete table;
    return nullptr;
  }
  // Written through the descriptor the output holds: no name is opened again.
  table->dbf_ = OpenStream(table->dbf_out_);
  if (table->dbf_ == nullptr) {
    SetError(kDbfErrCreate, "Error: cannot create table '" + dbf_name + "': " + SysError());
    delete table;
    return nullptr;
  }
  std::setvbuf(table->dbf_, nullptr, _IOFBF, kStreamBuffer);
  if (has_memo) {
    table->dbt_ = OpenStream(table->dbt_out_);
    if (table->dbt_ == nullptr) {
      SetError(kDbfErrCreate, "Error: cannot create memo file '" + table->dbt_name_ + "': " + SysError());
      delete table;
      return nullptr;
    }
    std::setvbuf(table->dbt_, nullptr, _IOFBF, kStreamBuffer);
  }
  bool written = WriteAll(table->dbf_, header.data(), header.size());
  if (written && has_memo) {
    unsigned char block0[kMemoBlock] = {};
    PutLe32(block0, 1);  // next free block
    block0[16] = 0x03;   // memo file version
    written = WriteAll(table->dbt_, block0, sizeof block0);
  }
  if (!written) {
    SetError(kDbfErrWrite, "Error: cannot write table '" + dbf_name + "': " + SysError());
    delete table;
    return nullptr;
  }
  tables_.push_back(table);
  return table;
}

int DbfEngine::CloseAll() {
  int result = kDbfOk;
  for (DbfTable* t : tables_) {
    int rc = t->Close();
    if (rc != kDbfOk && result == kDbfOk) result = rc;
    delete t;
  }
  tables_.clear();
  return result;
}

// ----------------------------------------------------------------- DbfTable

DbfTable::~DbfTable() {
  // Files not put in place go with their table.
  if (dbf_ != nullptr) std::fclose(dbf_);
  if (dbt_ != nullptr) std::fclose(dbt_);
}

int DbfTable::Fail(int code, const std::string& text) {
  failed_ = true;
  return engine_->SetError(code, text);
}

DbfField* DbfTable::Field(const char* name) {
  if (name == nullptr) return nullptr;
  for (DbfField& f : fields_) {
    if (std::strcmp(f.name_, name) == 0) return &f;
  }
  return nullptr;
}

int DbfTable::AppendStart(int use_memo_entries) {
  (void)use_memo_entries;  // memo entries always start blank
  if (dbf_ == nullptr) return engine_->SetError(kDbfErrState, "Error: the table is not open.");
  Blank();
  return kDbfOk;
}

void DbfTable::Blank() {
  std::memset(record_.data(), ' ', record_.size());
  for (size_t i = 0; i < memo_texts_.size(); ++i) {
    memo_texts_[i].clear();
    memo_set_[i] = 0;
  }
}

int DbfTable::WriteMemo(const std::string& text, uint32_t* block) {
  // A memo takes whole blocks: its text, two end marks, zero padding.
  size_t used = text.size() + 2;
  size_t blocks = (used + kMemoBlock - 1) / kMemoBlock;
  if (static_cast<uint64_t>(next_block_) + blocks > 999999999ULL) {
    return Fail(kDbfErrValue, "Error: memo file '" + dbt_name_ + "' is full.");
  }
  static const char kEnd[2] = {kMemoEnd, kMemoEnd};
  static const char kZeros[kMemoBlock] = {};
  size_t pad = blocks * kMemoBlock - used;
  if (!WriteAll(dbt_, text.data(), text.size()) || !WriteAll(dbt_, kEnd, 2) ||
      !WriteAll(dbt_, kZeros, pad)) {
    return Fail(kDbfErrWrite, "Error: cannot write memo file '" + dbt_name_ + "': " + SysError());
  }
  *block = next_block_;
  next_block_ += static_cast<uint32_t>(blocks);
  return kDbfOk;
}

int DbfTable::WriteMemos() {
  for (const DbfField& f : fields_) {
    if (f.memo_slot_ < 0 || !memo_set_[static_cast<size_t>(f.memo_slot_)]) continue;
    const std::string& text = memo_texts_[static_cast<size_t>(f.memo_slot_)];
    char* cell = record_.data() + f.offset_;
    std::memset(cell, ' ', 10);
    if (text.empty()) continue;
    uint32_t block = 0;
    int rc = WriteMemo(text, &block);
    if (rc != kDbfOk) return rc;
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%10u", block);
    std::memcpy(cell, digits, static_cast<size_t>(n));
  }
  return kDbfOk;
}

int DbfTable::Append() {
  if (dbf_ == nullptr || failed_) {
    return engine_->SetError(kDbfErrState, "Error: the table '" + dbf_name_ + "' is not open.");
  }
  if (record_count_ == 0xFFFFFFFFu) {
    return Fail(kDbfErrValue, "Error: the table '" + dbf_name_ + "' is full.");
  }
  // Memo texts first: their cells take the numbers of their blocks.
  int rc = memo_texts_.empty() ? kDbfOk : WriteMemos();
  if (rc != kDbfOk) return rc;
  if (block_used_ + record_.size() > block_.size() && !WriteBlock()) {
    return Fail(kDbfErrWrite, "Error: cannot write table '" + dbf_name_ + "': " + SysError());
  }
  std::memcpy(block_.data() + block_used_, record_.data(), record_.size());
  block_used_ += record_.size();
  ++record_count_;
  for (size_t i = 0; i < memo_set_.size(); ++i) {
    memo_set_[i] = 0;
    memo_texts_[i].clear();
  }
  return kDbfOk;
}

bool DbfTable::WriteBlock() {
  bool ok = WriteAll(dbf_, block_.data(), block_used_);
  block_used_ = 0;
  return ok;
}

void DbfTable::Discard() {
  VogOutFile* pair[] = {&dbf_out_, &dbt_out_};
  dbf_out_.Discard();
  dbt_out_.Discard();
  // A temporary file that could not be removed is said with the table.
  if (!VogOutFilesAsBefore(pair, 2)) engine_->files_left_ = VogOutFilesLeft(pair, 2);
}

int DbfTable::Close() {
  if (failed_) {
    // Not whole: the files that were there before stay as they were.
    if (dbf_ != nullptr) std::fclose(dbf_);
    if (dbt_ != nullptr) std::fclose(dbt_);
    dbf_ = dbt_ = nullptr;
    Discard();
    return kDbfErrWrite;
  }
  int result = kDbfOk;
  if (dbf_ != nullptr) {
    // End-of-file mark, then the record count in the header. Records that
    // were appended stay readable even after a failed run.
    static const char kEof = 0x1A;
    unsigned char head[12];
    FillHeaderStart(head, dbt_ != nullptr, record_count_, header_length_, record_length_);
    const bool sent = WriteBlock() && WriteAll(dbf_, &kEof, 1) && std::fflush(dbf_) == 0;
    bool ok = sent && std::fseek(dbf_, 0, SEEK_SET) == 0 && WriteAll(dbf_, head, sizeof head) &&
              std::fflush(dbf_) == 0;
    std::string why = ok ? std::string() : SysError();
    // A pipe takes no header after the records: the table went through it
    // whole, its header counting none of them.
    if (direct_ && sent && !ok) engine_->sent_without_count_ = true;
    if (std::fclose(dbf_) != 0 && ok) {
      ok = false;
      why = SysError();
    }
    dbf_ = nullptr;
    if (!ok) result = Fail(kDbfErrWrite, "Error: cannot write table '" + dbf_name_ + "': " + why);
  }
  if (dbt_ != nullptr) {
    unsigned char next[4];
    PutLe32(next, next_block_);
    bool ok = std::fflush(dbt_) == 0 && std::fseek(dbt_, 0, SEEK_SET) == 0 &&
              WriteAll(dbt_, next, sizeof next) && std::fflush(dbt_) == 0;
    std::string why = ok ? std::string() : SysError();
    if (std::fclose(dbt_) != 0 && ok) {
      ok = false;
      why = SysError();
    }
    dbt_ = nullptr;
    if (!ok && result == kDbfOk) {
      result = Fail(kDbfErrWrite, "Error: cannot write memo file '" + dbt_name_ + "': " + why);
    }
  }
  if (result != kDbfOk) {
    Discard();
    return result;
  }
  VogOutFile* pair[] = {&dbf_out_, &dbt_out_};
  size_t which = 0;
  const int e = VogPutInPlace(pair, 2, &which);
  if (e != 0) {
    VogOutFile& f = *pair[which];
    std::string text = (which == 0 ? "Error: cannot write table '" + dbf_name_ : "Error: cannot write memo file '" +
                                                                                    dbt_name_) +
                       "': " + f.Why(e);
    if (!VogOutFilesAsBefore(pair, 2)) engine_->files_left_ = VogOutFilesLeft(pair, 2);
    result = Fail(kDbfErrWrite, text);
  }
  return result;
}

// ----------------------------------------------------------------- DbfField

int DbfField::Fail(int code, const std::string& text) { return table_->engine_->SetError(code, text); }

// Right-aligns a number given as its digits (most significant first) with
// `scale` of them after the decimal point, in the field's width and decimals.
// Works in stack buffers.
int DbfField::PutNumber(const char* digits, size_t ndigits, bool negative, int32_t scale) {
  char* cell = table_->record_.data() + offset_;
  if (type_ == 'D') {
    // A date given as CCYYMMDD; 0 leaves the date empty.
    if (scale != 0 || negative || ndigits > 8) {
      return Fail(kDbfErrValue, std::string("Error: value is no date for field ") + name_ + ".");
    }
    if (ndigits == 1 && digits[0] == '0') {
      std::memset(cell, ' ', 8);
      return kDbfOk;
    }
    std::memset(cell, '0', 8);
    std::memcpy(cell + 8 - ndigits, digits, ndigits);
    return kDbfOk;
  }
  if (type_ != 'N' && type_ != 'F' && type_ != 'C') {
    return Fail(kDbfErrField, std::string("Error: field ") + name_ + " takes no number.");
  }
  int32_t want = type_ == 'C' ? scale : decimals_;
  // d: the digits of the value at `want` decimals, with enough zeros in front
  // for the integer part, the point position and a carry.
  size_t w = static_cast<size_t>(want);
  if (ndigits > 64) ndigits = 64;
  size_t drop = scale > want ? static_cast<size_t>(scale - want) : 0;
  size_t lead = w + 1 + (drop > ndigits ? drop - ndigits : 0);
  char d[800];
  size_t n = 0;
  std::memset(d, '0', lead);
  n += lead;
  std::memcpy(d + n, digits, ndigits);
  n += ndigits;
  if (scale < want) {
    size_t add = static_cast<size_t>(want - scale);
    std::memset(d + n, '0', add);
    n += add;
  } else if (drop > 0) {
    bool round_up = d[n - drop] >= '5';
    n -= drop;
    if (round_up) {
      size_t i = n;
      while (i > 0) {
        --i;
        if (d[i] == '9') {
          d[i] = '0';
        } else {
          ++d[i];
          break;
        }
      }
    }
  }
  size_t first = 0;
  while (first < n && d[first] == '0') ++first;
  if (first == n) negative = false;  // no negative zero
  // Integer digits: d[first, n - want), at least one.
  char text[820];
  size_t t = 0;
  if (negative) text[t++] = '-';
  size_t int_end = n - w;  // n > w: the zeros in front
  if (first >= int_end) {
    text[t++] = '0';
  } else {
    std::memcpy(text + t, d + first, int_end - first);
    t += int_end - first;
  }
  if (w > 0) {
    text[t++] = '.';
    std::memcpy(text + t, d + int_end, w);
    t += w;
  }
  size_t width = static_cast<size_t>(length_);
  if (t > width && w > 0) {
    // "0.5" fits as ".5" where the width is tight.
    size_t zero = negative ? 1 : 0;
    if (text[zero] == '0' && text[zero + 1] == '.') {
      std::memmove(text + zero, text + zero + 1, t - zero - 1);
      --t;
    }
  }
  if (t > width) {
    return Fail(kDbfErrValue, "Error: value " + std::string(text, t) + " does not fit field " +
                                  name_ + " of width " + std::to_string(length_) + ".");
  }
  if (type_ == 'C') {
    std::memcpy(cell, text, t);
    std::memset(cell + t, ' ', width - t);
  } else {
    std::memset(cell, ' ', width - t);
    std::memcpy(cell + width - t, text, t);
  }
  return kDbfOk;
}

int DbfField::AssignInt64(int64_t value) { return AssignDecimal(value, 0); }

int DbfField::AssignDecimal(int64_t mantissa, int32_t scale) {
  bool negative = mantissa < 0;
  return AssignDecimal(negative ? 0 - static_cast<uint64_t>(mantissa) : static_cast<uint64_t>(mantissa),
                       negative, scale);
}

int DbfField::AssignDecimal(uint64_t magnitude, bool negative, int32_t scale) {
  if (scale < 0 || scale > 64) {
    return Fail(kDbfErrValue, std::string("Error: bad scale for field ") + name_ + ".");
  }
  if (type_ == 'D' && scale == 0 && !negative && magnitude != 0 && magnitude < 100000000) {
    // A date given as CCYYMMDD, zeros in front.
    PutEight(table_->record_.data() + offset_, static_cast<uint32_t>(magnitude));
    return kDbfOk;
  }
  char digits[kWide];
  const int32_t n = WideDigits(magnitude, digits);
  if ((type_ == 'N' || type_ == 'F') && scale == decimals_ && scale <= kWide - 1) {
    // The usual case: the value has the field's decimals already. The
    // integer digits (at least one) and the decimals are cut from the
    // zero-padded digits; a value wider than the field takes the general
    // way (which may drop a leading zero, or refuses it).
    const int32_t whole = n > scale ? n - scale : 1;
    const bool minus = negative && magnitude != 0;  // no negative zero
    const int32_t t = (minus ? 1 : 0) + whole + (scale > 0 ? scale + 1 : 0);
    if (t <= length_) {
      char* cell = table_->record_.data() + offset_;
      char* p = cell + (length_ - t);
      std::memset(cell, ' ', static_cast<size_t>(length_ - t));
      if (minus) *p++ = '-';
      std::memcpy(p, digits + kWide - scale - whole, static_cast<size_t>(whole));
      if (scale > 0) {
        p[whole] = '.';
        std::memcpy(p + whole + 1, digits + kWide - scale, static_cast<size_t>(scale));
      }
      return kDbfOk;
    }
  }
  return PutNumber(digits + kWide - n, static_cast<size_t>(n), negative, scale);
}

int DbfField::AssignDouble(double value) {
  if (type_ != 'N' && type_ != 'F') {
    return Fail(kDbfErrField, std::string("Error: field ") + name_ + " takes no floating point.");
  }
  if (!std::isfinite(value)) {
    return Fail(kDbfErrValue, std::string("Error: value is no number for field ") + name_ + ".");
  }
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "%*.*f", length_, decimals_, value);
  if (n < 0 || n > length_) {
    return Fail(kDbfErrValue, "Error: value " + std::string(buf) + " does not fit field " +
                                  name_ + " of width " + std::to_string(length_) + ".");
  }
  std::memcpy(table_->record_.data() + offset_, buf, static_cast<size_t>(n));
  return kDbfOk;
}

int DbfField::AssignText(const char* text) {
  return AssignText(text, text == nullptr ? 0 : std::strlen(text));
}

int DbfField::AssignText(const char* text, size_t length) {
  if (type_ == 'M') return AssignMemo(text, length);
  char* cell = table_->record_.data() + offset_;
  size_t width = static_cast<size_t>(length_);
  size_t n = length < width ? length : width;
  if (n > 0) std::memcpy(cell, text, n);
  std::memset(cell + n, ' ', width - n);
  return kDbfOk;
}

char* DbfField::TextCell(size_t length) {
  char* cell = table_->record_.data() + offset_;
  const size_t width = static_cast<size_t>(length_);
  if (length < width) std::memset(cell + length, ' ', width - length);
  return cell;
}

void DbfField::Clear() {
  if (memo_slot_ >= 0) {
    size_t slot = static_cast<size_t>(memo_slot_);
    table_->memo_texts_[slot].clear();
    table_->memo_set_[slot] = 0;
  }
  std::memset(table_->record_.data() + offset_, ' ', static_cast<size_t>(length_));
}

int DbfField::AssignMemo(const char* text) {
  return AssignMemo(text, text == nullptr ? 0 : std::strlen(text));
}

int DbfField::AssignMemo(const char* text, size_t length) {
  if (memo_slot_ < 0) {
    return Fail(kDbfErrField, std::string("Error: field ") + name_ + " is no memo field.");
  }
  size_t slot = static_cast<size_t>(memo_slot_);
  std::string& memo = table_->memo_texts_[slot];
  memo.assign(text == nullptr ? "" : text, text == nullptr ? 0 : length);
  // The readers end a memo at its first 0x1A: the text's own would cut it.
  std::replace(memo.begin(), memo.end(), kMemoEnd, kStandIn);
  table_->memo_set_[slot] = 1;
  return kDbfOk;
}
