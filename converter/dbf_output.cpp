#include "converter/dbf_output.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include <sys/stat.h>

#include "access/codec.h"
#include "access/date.h"
#include "access/value.h"

namespace {

// Memo names and field names compare in upper case (a to z only).
VString Upper(const VString& s) { return s.UpperCase(); }

bool ValidDate(const DrDateTimeValue& d) {
  return d.Available != 0 && d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 &&
         d.Day >= 1 && d.Day <= 31;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Replacing an existing table must never destroy the file being converted:
// an output (or memo) file that is the data file itself is refused.
DrStatus RefuseOverwritingData(const DrFileDescr& fd, const std::string& tableName, bool memos,
                               VString& err) {
  const std::string data = fd.DataFileName.CStr();
  for (const std::string& name : {tableName, DbfEngine::MemoFileName(tableName)}) {
    if (SameFile(name, data)) {
      err = VStringPrintf("Error: output file '%s' is the data file.", name.c_str());
      return DR_OTHER;
    }
    if (!memos) break;
  }
  return DR_OK;
}

DrStatus EngineFailure(DbfOutput& out, VString& err) {
  out.WriteFailed = true;
  std::string text = out.Engine.ErrorText() + " (record " + std::to_string(out.Records + 1) + ")";
  err = VString(text.c_str());
  return DR_OTHER;
}

void NoteNotAvailable(DbfOutput& out, int32_t field) {
  if (static_cast<size_t>(field) >= out.NotAvailable.size()) return;
  DbfOutput::Missing& m = out.NotAvailable[static_cast<size_t>(field)];
  if (m.Count < DbfOutput::Missing::MaxShown) m.Records[m.Count] = out.Records + 1;
  ++m.Count;
}

// A failed write leaves a table whose header does not match what is in the
// file: it goes, so that no half table passes for a conversion.
void RemovePartialTable(const std::string& tableName, VString& err) {
  std::string memo = DbfEngine::MemoFileName(tableName);
  bool gone = std::remove(tableName.c_str()) == 0;
  std::remove(memo.c_str());
  if (gone) err += VStringPrintf("\nThe partial table '%s' was removed.", tableName.c_str());
}

// A number (or fixed-point mantissa) with `scale` decimals into its column.
int AssignInteger(DbfField* h, int64_t value, bool isUnsigned, int32_t scale) {
  const bool negative = !isUnsigned && value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return h->AssignDecimal(magnitude, negative, scale);
}

// A date column: a date that is no calendar date (all zeros, unreadable
// parts) is left empty.
int AssignDate(DbfField* h, const DrDateTimeValue& d) {
  if (!ValidDate(d)) return 0;
  return h->AssignInt64(static_cast<int64_t>(d.Year) * 10000 + d.Month * 100 + d.Day);
}

// Writes the value straight from the record's bytes; false when the field
// takes the general way this time: by its route, by lying beyond the
// record, or by bytes that the straight reading leaves to the decoder.
bool AssignDirect(const DbfColumnPlan& plan, const DrFieldDescr& f, const unsigned char* record,
                  int32_t size, DbfField* h, int& rc) {
  if (plan.Route == DbfRoute::Value || record == nullptr || f.Offset < 0 || f.Length < 0 ||
      static_cast<int64_t>(f.Offset) + f.Length > static_cast<int64_t>(size))
    return false;
  const unsigned char* bytes = record + f.Offset;
  int64_t value = 0;
  bool isUnsigned = false;
  switch (plan.Route) {
    case DbfRoute::Text: {
      // The route is only taken by columns of up to 254 characters.
      char text[256];
      int32_t n = f.Length < h->Length() ? f.Length : h->Length();
      DrDecodeCharacters(bytes, n, f.Alphabet, text);
      rc = h->AssignText(text, static_cast<size_t>(n));
      return true;
    }
    case DbfRoute::Number:
      if (!DrDecodeIntegerInPlace(bytes, f, value, isUnsigned)) return false;
      rc = AssignInteger(h, value, isUnsigned, plan.Scale);
      return true;
    case DbfRoute::Date:
      if (!DrDecodeIntegerInPlace(bytes, f, value, isUnsigned)) return false;
      f.DatePicture->DecodeDate(value);
      rc = AssignDate(h, f.DatePicture->Date);
      return true;
    default:
      return false;
  }
}

// Writes the field's decoded value into its column.
int AssignValue(DbfOutput& out, int32_t i, const DrFieldDescr& f, DbfField* h, int32_t memo) {
  if (f.DatePicture != nullptr) {
    if (f.DatePicture->HasDate && !f.DatePicture->HasTime) return AssignDate(h, f.DatePicture->Date);
    VString text = f.DatePicture->Date.FormatDateTime();
    return h->AssignText(text.CStr(), static_cast<size_t>(text.Len()));
  }
  const DrDataValue* v = f.Value;
  if (!v->Available) NoteNotAvailable(out, i);
  switch (v->GetKind()) {
    case DR_KIND_INT: {
      // A number that is not available stays empty rather than 0.
      const DrIntValue* x = static_cast<const DrIntValue*>(v);
      return v->Available ? AssignInteger(h, x->Int, x->Unsigned, 0) : 0;
    }
    case DR_KIND_FIXED: {
      // From the exact digits: no rounding through a double.
      const DrFixedValue* x = static_cast<const DrFixedValue*>(v);
      return v->Available ? AssignInteger(h, x->Mantissa, x->Unsigned, x->Scale) : 0;
    }
    case DR_KIND_STRING: {
      const VString& text = static_cast<const DrStringValue*>(v)->Text;
      if (memo) {
        VString trimmed = text.Trim();
        return h->AssignMemo(trimmed.CStr(), static_cast<size_t>(trimmed.Len()));
      }
      return h->AssignText(text.CStr(), static_cast<size_t>(text.Len()));
    }
    case DR_KIND_FLOAT: {
      VString text = v->AsText(0);
      return h->AssignText(text.CStr(), static_cast<size_t>(text.Len()));
    }
    default:
      return 0;
  }
}

}  // namespace

DbfRoute DbfFieldRoute(const DrFieldDescr& field, char dbfType, int32_t dbfLength) {
  if (field.Value == nullptr || field.Alphabet == 2) return DbfRoute::Value;
  const uint8_t kind = field.Value->GetKind();
  if (field.DatePicture != nullptr)
    return kind == DR_KIND_INT && dbfType == 'D' ? DbfRoute::Date : DbfRoute::Value;
  if ((kind == DR_KIND_INT || kind == DR_KIND_FIXED) && (dbfType == 'N' || dbfType == 'F'))
    return DbfRoute::Number;
  if (kind == DR_KIND_STRING && dbfType == 'C' && dbfLength <= 254 && field.Usage != DR_USAGE_NONE &&
      field.Usage != DR_USAGE_BIT)
    return DbfRoute::Text;
  return DbfRoute::Value;
}

VString DbfNotAvailableReport(const DbfOutput& out) {
  int64_t total = 0;
  for (const DbfOutput::Missing& m : out.NotAvailable) total += m.Count;
  if (total == 0) return VString();
  std::string text = "\n" + std::to_string(total) +
                     " values were not available (left empty): the descriptor or the data may be wrong.\n";
  for (const DbfOutput::Missing& m : out.NotAvailable) {
    if (m.Count == 0) continue;
    text += "  " + m.Field + ": " + std::to_string(m.Count) +
            (m.Count == 1 ? " value, record " : " values, records ");
    int64_t shown = m.Count < DbfOutput::Missing::MaxShown ? m.Count : DbfOutput::Missing::MaxShown;
    for (int64_t k = 0; k < shown; ++k) text += (k ? ", " : "") + std::to_string(m.Records[k]);
    if (m.Count > shown) text += ", ...";
    text += "\n";
  }
  return VString(text.c_str());
}

DbfOutput::~DbfOutput() {
  delete[] FieldInfo;
  delete[] FieldHandles;
}

int32_t MemoFieldList::IsMemo(const DrFieldDescr& field) const {
  if (field.Value == nullptr || field.Value->GetKind() != DR_KIND_STRING) return 0;
  if (field.DisplayWidth > 254) return 1;
  VString name = Upper(field.Name);
  for (int32_t i = 0; i < Count && i < Capacity; ++i) {
    VString memo = Upper(Names[i]);
    if (memo.Equals("+ALL")) return 1;
    if (memo.Len() == name.Len() && memo.Compare(name) == 0) return 1;
  }
  return 0;
}

char DbfFieldType(const DrFieldDescr& field, int32_t memo) {
  if (field.Value == nullptr) return ' ';
  if (field.DatePicture != nullptr) {
    return field.DatePicture->HasDate && !field.DatePicture->HasTime ? 'D' : 'C';
  }
  switch (field.Value->GetKind()) {
    case DR_KIND_FIXED:
      return 'F';
    case DR_KIND_STRING:
      return memo ? 'M' : 'C';
    case DR_KIND_INT:
      return 'N';
    default:
      return 'C';
  }
}

DrStatus DbfCreateTable(const VString& outName, DbfOutput& out, const int32_t* memoFlags,
                        VString& err) {
  DrFieldDescrArray& fields = out.Fd->Layout.Fields;
  int32_t n = fields.Count;
  delete[] out.FieldInfo;
  delete[] out.FieldHandles;
  out.FieldInfo = new (std::nothrow) DbfFieldInfo[static_cast<size_t>(n) + 1];
  out.FieldHandles = new (std::nothrow) DbfField*[static_cast<size_t>(n) + 1];
  if (out.FieldInfo == nullptr || out.FieldHandles == nullptr) {
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  out.TagInfo = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    DbfFieldInfo& info = out.FieldInfo[i];
    info.Name = f.Name.CStr();
    info.Type = DbfFieldType(f, memoFlags[i]);
    if (f.DatePicture != nullptr) {
      info.Length = info.Type == 'D' ? 8 : 19;
    } else {
      info.Length = info.Type == 'M' ? 10 : f.DisplayWidth;
    }
    info.Decimals = f.Scale;
  }
  out.FieldInfo[n] = DbfFieldInfo{nullptr, 0, 0, 0};

  out.Engine.Init();
  out.Engine.Safety = 0;  // an existing table of the same name is replaced
  out.Table = out.Engine.Create(outName.CStr(), out.FieldInfo, out.TagInfo);
  if (out.Table == nullptr) {
    err = VString(out.Engine.ErrorText().c_str());
    return DR_CANNOT_OPEN;
  }
  for (int32_t i = 0; i < n; ++i) {
    out.FieldHandles[i] = out.Table->Field(fields.Items[i].Name.CStr());
    if (out.FieldHandles[i] == nullptr) {
      err = VStringPrintf("Error: the table has no field %s.", fields.Items[i].Name.CStr());
      out.Engine.CloseAll();
      out.Table = nullptr;
      return DR_INTERNAL;
    }
  }
  out.Table->AppendStart(0);
  out.Records = 0;
  out.WriteFailed = false;
  out.Plans.assign(static_cast<size_t>(n), DbfColumnPlan());
  for (int32_t i = 0; i < n; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    DbfColumnPlan& plan = out.Plans[static_cast<size_t>(i)];
    plan.Route = DbfFieldRoute(f, out.FieldInfo[i].Type, out.FieldInfo[i].Length);
    if (f.Value != nullptr && f.Value->GetKind() == DR_KIND_FIXED)
      plan.Scale = static_cast<const DrFixedValue*>(f.Value)->Scale;
  }
  out.NotAvailable.assign(static_cast<size_t>(n), DbfOutput::Missing());
  for (int32_t i = 0; i < n; ++i) out.NotAvailable[static_cast<size_t>(i)].Field = fields.Items[i].Name.CStr();
  err = "";
  return DR_OK;
}

DrStatus DbfAppendRecord(DbfOutput& out, const int32_t* memoFlags, VString& err) {
  DrFileDescr& fd = *out.Fd;
  DrStatus st = fd.reader->Read(DR_READ_NEXT, -1, 0, -1, err);
  if (st != DR_OK) return st;
  DrRecordDescr& layout = fd.Layout;

  // Every record starts blank: a field the record does not reach stays
  // empty instead of keeping the previous record's value.
  out.Table->Blank();
  for (int32_t i = 0; i < layout.Fields.Count; ++i) {
    DrFieldDescr& f = layout.Fields.Items[i];
    DbfField* h = out.FieldHandles[i];
    int rc = 0;
    if (!AssignDirect(out.Plans[static_cast<size_t>(i)], f, layout.Record, layout.RecordSize, h, rc)) {
      st = f.DecodeValue(layout.Record, layout.RecordSize, err);
      if (st != DR_OK && st != DR_FIELD_BEYOND) return st;
      if (!f.Decoded) continue;
      rc = AssignValue(out, i, f, h, memoFlags[i]);
    }
    if (rc != 0) return EngineFailure(out, err);
  }
  if (out.Table->Append() != 0) return EngineFailure(out, err);
  ++out.Records;
  if (!err.IsEmpty()) err = VString();  // mostly empty already: no work per record
  return DR_OK;
}

DrStatus DbfCloseTable(DbfOutput& out, VString& err) {
  out.Engine.CloseAll();
  out.Table = nullptr;
  err = "";
  return DR_OK;
}

DrStatus ConvertToDbf(const VString& fddName, const VString& outName, int32_t progress,
                      int32_t showDescr, const MemoFieldList& memos, int32_t** memoFlags,
                      VString& err) {
  // A table name that the engine would have to cut is refused before
  // anything is opened.
  std::string tableName;
  {
    std::string why;
    if (DbfEngine::TableFileName(outName.CStr(), &tableName, &why) != kDbfOk) {
      err = VString(why.c_str());
      return DR_OTHER;
    }
  }
  // Released when the conversion ends, so that a run leaves nothing behind
  // (the leak checkers of the test builds see every allocation).
  std::unique_ptr<DrFileDescr> owner(new (std::nothrow) DrFileDescr);
  DrFileDescr* fd = owner.get();
  if (fd == nullptr) {
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  fd->FddName = fddName;
  DrStatus st = fd->LoadFdd(err, 0);
  if (st != DR_OK) return st;
  st = fd->Layout.LoadRdd(err, 10, 1, 2);
  if (st != DR_OK) return st;
  if (fd->reader == nullptr) {
    err = "Error: no reader registered.";
    return DR_INTERNAL;
  }
  st = fd->reader->Open(err);
  // A reader recognised by the automatic reader takes its place now.
  fd->AdoptChildReader();
  if (st != DR_OK) return st;
  fd->reader->SetClientName(VString("Linemill"));

  int32_t n = fd->Layout.Fields.Count;
  int32_t* flags = new (std::nothrow) int32_t[static_cast<size_t>(n) + 1];
  if (flags == nullptr) {
    VString scratch;
    fd->reader->Close(scratch);
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  for (int32_t i = 0; i < n; ++i) flags[i] = memos.IsMemo(fd->Layout.Fields.Items[i]);
  *memoFlags = flags;

  if (showDescr) {
    fd->WriteFdd(std::cout, 1);
    std::cout.flush();
  }

  bool anyMemo = false;
  for (int32_t i = 0; i < n; ++i) anyMemo = anyMemo || flags[i] != 0;
  st = RefuseOverwritingData(*fd, tableName, anyMemo, err);
  if (st != DR_OK) {
    VString scratch;
    fd->reader->Close(scratch);
    return st;
  }

  DbfOutput out;
  out.Fd = fd;
  st = DbfCreateTable(outName, out, flags, err);
  if (st != DR_OK) {
    VString scratch;
    fd->reader->Close(scratch);
    return st;
  }
  if (progress) {
    std::printf("%6ld records converted.\r", 0L);
    std::fflush(stdout);
  }
  long calls = 0;
  do {
    st = DbfAppendRecord(out, flags, err);
    ++calls;
    if (progress && calls % 250 == 0) {
      std::printf("%6ld records converted.\r", calls);
      std::fflush(stdout);
    }
  } while (st == DR_OK);
  if (progress) std::printf("%6ld records converted.\n\n", calls - 1);

  // What the user should know of a finished or failed run: the reader's
  // warnings and the values that were not available.
  auto report = [&]() {
    for (const VStringListElt* e = fd->Warnings.First(); e != nullptr; e = e->next)
      std::printf("%s\n", e->text.CStr());
    VString missing = DbfNotAvailableReport(out);
    if (!missing.IsEmpty()) std::printf("%s", missing.CStr());
    std::fflush(stdout);
  };
  VString scratch;
  if (st == DR_END_OF_FILE) {
    fd->reader->Close(scratch);
    if (out.Engine.CloseAll() != kDbfOk) {
      out.Table = nullptr;
      err = VStringPrintf("\nError while copying: %s", out.Engine.ErrorText().c_str());
      RemovePartialTable(tableName, err);
      return DR_OTHER;
    }
    out.Table = nullptr;
    report();
    err = "";
    return DR_OK;
  }
  err = VStringPrintf("\nError while copying: %s", err.CStr());
  bool closed = out.Engine.CloseAll() == kDbfOk;
  out.Table = nullptr;
  fd->reader->Close(scratch);
  if (out.WriteFailed || !closed) {
    RemovePartialTable(tableName, err);
  } else {
    // A read or decoding error: the records before it are kept, in a table
    // whose header counts them.
    report();
    err += VStringPrintf("\nThe table '%s' keeps the %lld records converted before the error.",
                         tableName.c_str(), static_cast<long long>(out.Records));
  }
  return st;
}
