#include "converter/dbf_output.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "access/codec.h"
#include "access/date.h"
#include "access/value.h"
#include "lbase/file_id.h"
#include "lbase/files.h"
#include "lbase/out_file.h"
#include "lbase/pow10.h"

namespace {

// Memo names and field names compare in upper case (a to z only).
VString Upper(const VString& s) { return s.UpperCase(); }

// The files the open readers hold (index files beside the data file),
// whatever the format: those the run opened to read and holds open, but for
// those it held before its reader opened. The run keeps them itself, so
// that it knows them with or without /proc.
std::vector<VogFileId> OpenFileIds(const std::vector<VogOpenedFile>& before) {
  std::vector<VogFileId> ids;
  for (const VogOpenedFile& f : VogFilesOpenToRead())
    if (std::find(before.begin(), before.end(), f) == before.end()) ids.push_back(VogFileId{f.dev, f.ino});
  return ids;
}

// Replacing an existing table must never destroy a file the conversion
// reads: an output (or memo) file that is, or links to, the data file, a
// descriptor or an index file is refused.
DrStatus RefuseOverwritingInputs(const DrFileDescr& fd, const std::string& tableName, bool memos,
                                 const std::vector<VogOpenedFile>& before, VString& err) {
  // What each input is, for the message; an index file has no name here.
  enum class Role { Data, Descriptor, Other };
  struct Input {
    Role What;
    std::string Name;
    VogFileId Id;
  };
  std::vector<Input> inputs;
  auto add = [&](Role what, const VString& name) {
    VogFileId id;
    if (!name.IsEmpty() && VogFileIdOf(name.CStr(), id)) inputs.push_back(Input{what, name.CStr(), id});
  };
  add(Role::Data, fd.DataFileName);
  add(Role::Descriptor, fd.FddName);
  for (const VStringListElt* e = fd.Layout.RddFiles.First(); e != nullptr; e = e->next)
    add(Role::Descriptor, e->text);
  for (const VogFileId& id : OpenFileIds(before)) inputs.push_back(Input{Role::Other, std::string(), id});

  for (const std::string& name : {tableName, DbfEngine::MemoPathOf(tableName)}) {
    VogFileId out;
    if (VogFileIdOf(name.c_str(), out)) {
      for (const Input& in : inputs) {
        if (!(in.Id == out)) continue;
        if (in.What == Role::Data)
          err = VStringPrintf("Error: output file '%s' is the data file.", name.c_str());
        else if (in.What == Role::Descriptor)
          err = VStringPrintf("Error: output file '%s' is the descriptor file '%s'.", name.c_str(),
                              in.Name.c_str());
        else
          err = VStringPrintf("Error: output file '%s' is a file the conversion reads.", name.c_str());
        return DR_OTHER;
      }
    }
    if (!memos) break;
  }
  // Nor is the memo file the table itself, under a second name or through
  // a link: each would be written over the other.
  const std::string memoName = memos ? DbfEngine::MemoPathOf(tableName) : std::string();
  if (!memoName.empty() && VogOutFilesAreOne(VString(memoName.c_str()), VString(tableName.c_str()))) {
    err = VStringPrintf(
        "Error: memo file '%s' and table '%s' are one file: a table's memo file must be a file of its own.",
        memoName.c_str(), tableName.c_str());
    return DR_OTHER;
  }
  return DR_OK;
}

DrStatus EngineFailure(DbfOutput& out, VString& err) {
  out.WriteFailed = true;
  std::string text = out.Engine.ErrorText() + " (record " + std::to_string(out.Records + 1) + ")";
  err = VString(text.c_str());
  return DR_OTHER;
}

// Counts a value of the field in the record being converted.
void Note(std::vector<DbfOutput::Tally>& tally, const DbfOutput& out, int32_t field) {
  if (static_cast<size_t>(field) >= tally.size()) return;
  DbfOutput::Tally& m = tally[static_cast<size_t>(field)];
  if (m.Count < DbfOutput::Tally::MaxShown) m.Records[m.Count] = out.Records + 1;
  ++m.Count;
}

bool DisplayUsage(uint16_t u) {
  return u == DR_USAGE_CHAR || u == DR_USAGE_DISPLAY || u == DR_USAGE_DISPLAY_MF || u == DR_USAGE_DISPLAY_RM ||
         u == DR_USAGE_DISPLAY_FSC || u == DR_USAGE_DISPLAY_ACU;
}

// Whether a display number's bytes are EBCDIC digits (F0 to F9; its sign in
// the zone of the digit that carries it, C, D or F, or in a byte of its
// own, '+' 4E or '-' 60; EBCDIC blanks, 40, before them).
bool EbcdicDigits(const DrFieldDescr& f, const unsigned char* bytes, int32_t n) {
  const bool leading = f.Sign == DR_SIGN_LEADING || f.Sign == DR_SIGN_LEADING_SEPARATE || f.Sign == 5;
  const bool separate = f.Sign == DR_SIGN_LEADING_SEPARATE || f.Sign == DR_SIGN_TRAILING_SEPARATE;
  const int32_t signAt = leading ? 0 : n - 1;
  int32_t digits = 0;
  for (int32_t k = 0; k < n; ++k) {
    const unsigned char b = bytes[k];
    if (k == signAt && separate) {
      if (b != 0x4E && b != 0x60 && b != 0x40) return false;
    } else if (b >= 0xF0 && b <= 0xF9) {
      ++digits;
    } else if (k == signAt && (b >> 4 == 0xC || b >> 4 == 0xD) && (b & 0x0F) <= 9) {
      ++digits;
    } else if (b != 0x40 || digits > 0) {
      return false;
    }
  }
  return digits > 0;
}

// Whether a display number in the zone form (sign T or L) holds, in the
// digit that carries its sign, a sign letter that the form cannot read ('{',
// '}', 'J' to 'O'), and digits elsewhere.
// The place of the digit that carries the sign of a display number in the
// zone form (sign T or L) of ASCII data, where a sign letter may stand; -1
// for any other field.
int32_t ZoneSignPlace(const DrFieldDescr& f) {
  const uint16_t u = f.Usage;
  const bool zoneForm = f.Sign == DR_SIGN_LEADING || f.Sign == DR_SIGN_TRAILING;
  if (!zoneForm || f.Length < 1 || f.Alphabet == 2 ||
      (u != DR_USAGE_CHAR && u != DR_USAGE_DISPLAY && u != DR_USAGE_DISPLAY_MF && u != DR_USAGE_DISPLAY_FSC))
    return -1;
  return f.Sign == DR_SIGN_LEADING ? 0 : f.Length - 1;
}

// Whether a field's bytes are digits (blanks before the sign digit too)
// around a sign digit that is one of `letters`.
bool SignLetterAmongDigits(const unsigned char* bytes, int32_t n, int32_t signAt, const char* letters) {
  if (signAt < 0 || signAt >= n || std::strchr(letters, bytes[signAt]) == nullptr || bytes[signAt] == 0)
    return false;
  for (int32_t k = 0; k < n; ++k)
    if (k != signAt && (bytes[k] < '0' || bytes[k] > '9') && !(bytes[k] == ' ' && k < signAt)) return false;
  return true;
}

// Whether a display number in the zone form (sign T or L) holds, in the
// digit that carries its sign, a sign letter that the form cannot read ('{',
// '}', 'J' to 'O'), and digits elsewhere.
bool UnreadSignLetter(const DrFieldDescr& f, const unsigned char* bytes, int32_t n) {
  return SignLetterAmongDigits(bytes, n, ZoneSignPlace(f), "{}JKLMNO");
}

// Counts a value left empty, and what its bytes show of the cause where
// they show it (values left empty are few: this is not on every record's
// way).
void NoteNotAvailable(DbfOutput& out, int32_t field) {
  Note(out.NotAvailable, out, field);
  const DrRecordDescr& layout = out.Fd->Layout;
  if (field >= layout.Fields.Count || layout.Record == nullptr) return;
  const DrFieldDescr& f = layout.Fields.Items[field];
  if (f.Alphabet == 2 || !DisplayUsage(f.Usage) || f.Value == nullptr ||
      (f.Value->GetKind() != DR_KIND_INT && f.Value->GetKind() != DR_KIND_FIXED) || f.Offset < 0 ||
      f.Length <= 0 || static_cast<int64_t>(f.Offset) + f.Length > layout.RecordSize)
    return;
  const unsigned char* bytes = layout.Record + f.Offset;
  if (EbcdicDigits(f, bytes, f.Length))
    Note(out.EbcdicDigits, out, field);
  else if (UnreadSignLetter(f, bytes, f.Length))
    Note(out.SignLetters, out, field);
}

bool AnyHighByte(const unsigned char* bytes, int32_t n) {
  for (int32_t k = 0; k < n; ++k)
    if (bytes[k] > 127) return true;
  return false;
}

// Whether the field's text is the data's own characters (not a hex dump
// or bits) in ASCII data.
bool AsciiCharacters(const DrFieldDescr& f) {
  return f.Alphabet != 2 && f.Usage != DR_USAGE_NONE && f.Usage != DR_USAGE_BIT && f.DatePicture == nullptr;
}

// A table whose writing failed is never put in place (the engine removes
// what it wrote): no half table passes for a conversion, and a table there
// before keeps its text. A file that is no regular file (a pipe) is written
// as it is: what went into it cannot be taken back.
void ReportPartialTable(const std::string& tableName, bool hadTable, bool direct, bool sentWhole,
                        const std::string& left, VString& err) {
  if (!left.empty()) {
    // What is on disk, file by file, where a file of it is not as before.
    std::string said = left;
    said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
    err += VStringPrintf("\n%s.", said.c_str());
  } else if (sentWhole)
    err += VStringPrintf("\nThe whole table went into '%s', which is no regular file, but its header could not be "
                         "given the record count afterwards: it counts 0 records.",
                         tableName.c_str());
  else if (direct)
    err += VStringPrintf("\n'%s' is no regular file: what was written before the error went into it.",
                         tableName.c_str());
  else if (hadTable)
    err += VStringPrintf("\nThe partial table was removed; '%s' is as it was before.", tableName.c_str());
  else
    err += VStringPrintf("\nThe partial table '%s' was removed.", tableName.c_str());
}

bool FileThere(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool NoRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// A number (or fixed-point mantissa) with `scale` decimals into its column.
int AssignInteger(DbfField* h, int64_t value, bool isUnsigned, int32_t scale) {
  const bool negative = !isUnsigned && value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return h->AssignDecimal(magnitude, negative, scale);
}

// A date column: a date that is no calendar date (unreadable parts, a
// thirteenth month) is left empty, and reported unless it was all zeros,
// the usual mark of no date.
int AssignDate(DbfOutput& out, int32_t i, DbfField* h, const DrDateTimeValue& d, bool present) {
  if (DrIsCalendarDate(d)) return h->AssignInt64(static_cast<int64_t>(d.Year) * 10000 + d.Month * 100 + d.Day);
  if (present) NoteNotAvailable(out, i);
  return 0;
}

// The shortest text that reads back as the same floating-point number
// (single precision for COMP-1); -1 for a value that is no number.
int32_t FloatText(double value, bool single, char* out, size_t size) {
  if (!std::isfinite(value)) return -1;
  std::to_chars_result r = single ? std::to_chars(out, out + size, static_cast<float>(value))
                                  : std::to_chars(out, out + size, value);
  return r.ec == std::errc() ? static_cast<int32_t>(r.ptr - out) : -1;
}

// Writes the value straight from the record's bytes; false when the field
// takes the general way this time: by its route, by lying beyond the
// record, or by bytes that the straight reading leaves to the decoder.
bool AssignDirect(DbfOutput& out, int32_t i, const DrFieldDescr& f, const unsigned char* record,
                  int32_t size, DbfField* h, int& rc) {
  const DbfColumnPlan& plan = out.Plans[static_cast<size_t>(i)];
  if (plan.Route == DbfRoute::Value || record == nullptr || f.Offset < 0 || f.Length < 0 ||
      static_cast<int64_t>(f.Offset) + f.Length > static_cast<int64_t>(size))
    return false;
  const unsigned char* bytes = record + f.Offset;
  int64_t value = 0;
  bool isUnsigned = false;
  switch (plan.Route) {
    case DbfRoute::Text: {
      // The route is only taken by text columns, which the characters go
      // straight into.
      const int32_t n = f.Length < h->Length() ? f.Length : h->Length();
      if (const unsigned met = DrDecodeCharacters(bytes, n, f.Alphabet, h->TextCell(static_cast<size_t>(n)))) {
        if (met & DR_TEXT_HIGH_BYTES) Note(out.HighBytes, out, i);
        if (met & DR_TEXT_NUL) Note(out.NulBytes, out, i);
      }
      rc = 0;
      return true;
    }
    case DbfRoute::Number:
      if (!DrDecodeIntegerInPlace(bytes, f, value, isUnsigned)) return false;
      rc = AssignInteger(h, value, isUnsigned, plan.Scale);
      return true;
    case DbfRoute::Date:
      if (!DrDecodeIntegerInPlace(bytes, f, value, isUnsigned)) return false;
      f.DatePicture->DecodeDate(value);
      rc = AssignDate(out, i, h, f.DatePicture->Date, value != 0);
      return true;
    default:
      return false;
  }
}

// Writes the field's decoded value (of the record's bytes) into its column.
int AssignValue(DbfOutput& out, int32_t i, const DrFieldDescr& f, const unsigned char* record, int32_t size,
                DbfField* h, int32_t memo) {
  if (f.DatePicture != nullptr) {
    // Digits that cannot be read give no date at all.
    if (!f.Value->Available) {
      NoteNotAvailable(out, i);
      return 0;
    }
    if (f.DatePicture->HasDate && !f.DatePicture->HasTime)
      return AssignDate(out, i, h, f.DatePicture->Date, DrDateHasDigits(f));
    // A date and time of zeros or blanks is no date, as a date of them is
    // none; a time alone of zeros is midnight.
    if (f.DatePicture->HasDate && !DrDateHasDigits(f)) return 0;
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
      if (f.Usage != DR_USAGE_NONE && f.Usage != DR_USAGE_BIT && record != nullptr && f.Offset >= 0 &&
          f.Offset <= size) {
        // The bytes the text was made of, as far as the column takes them
        // (its NULs are 0xB0 now, which says nothing of the data's code page).
        int32_t n = std::min({f.Length, size - f.Offset, text.Len()});
        if (!memo) n = std::min(n, h->Length());
        if (AsciiCharacters(f) && AnyHighByte(record + f.Offset, n)) Note(out.HighBytes, out, i);
        if (DrTextHoldsNul(record + f.Offset, n, f.Alphabet)) Note(out.NulBytes, out, i);
      }
      if (memo) {
        VString trimmed = text.Trim();
        if (std::memchr(trimmed.CStr(), 0x1A, static_cast<size_t>(trimmed.Len())) != nullptr)
          Note(out.MemoEnds, out, i);
        return h->AssignMemo(trimmed.CStr(), static_cast<size_t>(trimmed.Len()));
      }
      return h->AssignText(text.CStr(), static_cast<size_t>(text.Len()));
    }
    case DR_KIND_FLOAT: {
      // Every digit the stored number needs, never cut: a text that does
      // not fit (or a NaN) is a value the column cannot hold.
      if (!v->Available) return 0;
      char text[64];
      const int32_t n = FloatText(static_cast<const DrFloatValue*>(v)->Real, f.Usage == DR_USAGE_COMP1, text,
                                  sizeof text);
      if (n < 0 || n > h->Length()) return kDbfErrValue;
      return h->AssignText(text, static_cast<size_t>(n));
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

namespace {

int64_t TallyTotal(const std::vector<DbfOutput::Tally>& tally) {
  int64_t total = 0;
  for (const DbfOutput::Tally& m : tally) total += m.Count;
  return total;
}

// One line per column that counts values: how many, and the first records.
std::string TallyLines(const std::vector<DbfOutput::Tally>& tally) {
  std::string text;
  for (const DbfOutput::Tally& m : tally) {
    if (m.Count == 0) continue;
    text += "  " + m.Field + ": " + std::to_string(m.Count) +
            (m.Count == 1 ? " value, record " : " values, records ");
    int64_t shown = m.Count < DbfOutput::Tally::MaxShown ? m.Count : DbfOutput::Tally::MaxShown;
    for (int64_t k = 0; k < shown; ++k) text += (k ? ", " : "") + std::to_string(m.Records[k]);
    if (m.Count > shown) text += ", ...";
    text += "\n";
  }
  return text;
}

}  // namespace

VString DbfNotAvailableReport(const DbfOutput& out) {
  const int64_t total = TallyTotal(out.NotAvailable);
  if (total == 0) return VString();
  std::string text = "\n" + std::to_string(total) +
                     " values were not available (left empty): the descriptor or the data may be wrong.\n" +
                     TallyLines(out.NotAvailable);
  if (const int64_t ebcdic = TallyTotal(out.EbcdicDigits))
    text += std::to_string(ebcdic) + (ebcdic == 1 ? " of them holds" : " of them hold") +
            " EBCDIC digits (bytes F0 to F9, the sign in the zone of a digit): the data file is in EBCDIC (its text "
            "shows other letters too), which its record descriptor says with the line ALPHABET EBCDIC before its "
            "DATA lines.\n";
  if (const int64_t letters = TallyTotal(out.SignLetters))
    text += std::to_string(letters) + (letters == 1 ? " of them holds" : " of them hold") +
            " an EBCDIC sign letter ({, } or J to O) in the digit that carries the sign, which the descriptor's "
            "zone form (sign T or L) cannot read:\n" +
            TallyLines(out.SignLetters) +
            "A file that keeps the sign letters of EBCDIC data is described with Layscan -num-sign-ebcdic (signs "
            "TE and LE). In these columns the zone form read a sign digit P, Q or R as -0, -1 or -2, where the "
            "sign letter means -7, -8 or -9: their negative values may be wrong too.\n";
  return VString(text.c_str());
}

VString DbfSignLettersReadReport(const DbfOutput& out) {
  const int64_t total = TallyTotal(out.SignLettersRead);
  if (total == 0) return VString();
  std::string text = "\n" + std::to_string(total) + (total == 1 ? " value was" : " values were") +
                     " read from a sign digit P, Q or R, which the descriptor's zone form (sign T or L) reads as "
                     "-0, -1 or -2; as an EBCDIC sign letter it means -7, -8 or -9:\n" +
                     TallyLines(out.SignLettersRead) +
                     "A file that keeps the sign letters of EBCDIC data is described with Layscan -num-sign-ebcdic "
                     "(signs TE and LE).\n";
  return VString(text.c_str());
}

VString DbfMemoEndReport(const DbfOutput& out) {
  const int64_t total = TallyTotal(out.MemoEnds);
  if (total == 0) return VString();
  std::string text = "\n" + std::to_string(total) + (total == 1 ? " memo text held" : " memo texts held") +
                     " the byte 0x1A, at which dBASE readers end a memo: it was written as 0xB0, as a NUL "
                     "byte in text is.\n";
  return VString((text + TallyLines(out.MemoEnds)).c_str());
}

VString DbfNulBytesReport(const DbfOutput& out) {
  const int64_t total = TallyTotal(out.NulBytes);
  if (total == 0) return VString();
  std::string text = "\n" + std::to_string(total) +
                     (total == 1 ? " text held NUL bytes (low-values) among its characters"
                                 : " texts held NUL bytes (low-values) among their characters") +
                     ": each was written as 0xB0 (a light shade in code page 437); NUL bytes after a text's last "
                     "character were written as blanks. A reader told that the text is UTF-8 finds no character "
                     "in 0xB0: README.md, \"Reading the table in other programs\", tells how each reads it.\n";
  return VString((text + TallyLines(out.NulBytes)).c_str());
}

VString DbfHighBytesReport(const DbfOutput& out) {
  const int64_t total = TallyTotal(out.HighBytes);
  if (total == 0) return VString();
  std::string text =
      "\n" + std::to_string(total) + (total == 1 ? " text holds" : " texts hold") +
      " bytes above 127, written as the data file holds them. The table declares code page 437 (DOS), and "
      "readers show them as its characters: text in another code page (Latin-1, Windows-1252, UTF-8, CP850) "
      "shows other letters. README.md, \"Reading the table in other programs\", tells how to read it in "
      "another code page.\n";
  return VString((text + TallyLines(out.HighBytes)).c_str());
}

DbfOutput::~DbfOutput() {
  delete[] FieldInfo;
  delete[] FieldHandles;
}

namespace {

bool SameText(const VString& a, const VString& b) { return a.Len() == b.Len() && a.Compare(b) == 0; }

// A memo name (upper case) names a field by its column's name or by the
// name its DATA line gives it.
bool NamesField(const VString& memo, const DrFieldDescr& field) {
  return SameText(memo, Upper(field.Name)) || (!field.DataName.IsEmpty() && SameText(memo, Upper(field.DataName)));
}

// Whether the field's column is text, which a memo may take.
bool TextField(const DrFieldDescr& field) {
  return field.Value != nullptr && field.Value->GetKind() == DR_KIND_STRING && field.DatePicture == nullptr;
}

}  // namespace

int32_t MemoFieldList::IsMemo(const DrFieldDescr& field) const {
  if (!TextField(field)) return 0;
  if (field.DisplayWidth > 254) return 1;
  for (int32_t i = 0; i < Count && i < Capacity; ++i) {
    VString memo = Upper(Names[i]);
    if (memo.Equals("+ALL") || NamesField(memo, field)) return 1;
  }
  return 0;
}

std::vector<std::pair<VString, VString>> MemoFieldList::NamesOfNoMemo(const DrFieldDescrArray& fields) const {
  std::vector<std::pair<VString, VString>> found;
  for (int32_t i = 0; i < Count && i < Capacity; ++i) {
    VString memo = Upper(Names[i]);
    if (memo.Equals("+ALL")) continue;
    const DrFieldDescr* first = nullptr;
    bool text = false;
    for (int32_t k = 0; k < fields.Count && !text; ++k) {
      if (!NamesField(memo, fields.Items[k])) continue;
      if (first == nullptr) first = &fields.Items[k];
      text = TextField(fields.Items[k]);
    }
    if (!text) found.emplace_back(Names[i], first != nullptr ? first->Name : VString());
  }
  return found;
}

bool DbfColumnBearsFieldName(const DrFieldDescr& field) {
  if (field.DataName.IsEmpty()) return true;
  VString own = field.DataName;
  own.ReplaceChar('-', '_');
  return SameText(own, field.Name);
}

int32_t DbfColumnLength(const DrFieldDescr& field, char dbfType) {
  if (field.DatePicture != nullptr) return dbfType == 'D' ? 8 : 19;
  if (dbfType == 'M') return 10;
  const int32_t width = field.DisplayWidth;
  if (field.Value != nullptr && field.Value->GetKind() == DR_KIND_FLOAT) {
    // The longest text of the shortest form (FloatText): sign, 9 digits
    // (COMP-1) or 17, point, exponent of up to three digits.
    const int32_t text = field.Usage == DR_USAGE_COMP1 ? 15 : 24;
    return width > text ? width : text;
  }
  const uint16_t u = field.Usage;
  if ((u != DR_USAGE_COMP5 && u != DR_USAGE_COMPX) || (dbfType != 'N' && dbfType != 'F') ||
      field.Length <= 0)
    return width;
  // Native binary is not cut to its PICTURE: the column takes every number
  // the bytes can hold, with the field's decimals and sign.
  const int32_t bytes = field.Length < 8 ? field.Length : 8;
  const bool isSigned = field.Sign != 0 && u != DR_USAGE_COMPX;
  const uint64_t largest = isSigned      ? uint64_t{1} << (8 * bytes - 1)
                           : bytes == 8 ? UINT64_MAX
                                        : (uint64_t{1} << (8 * bytes)) - 1;
  int32_t digits = 1;
  while (digits < 20 && largest >= VogPow10.v[digits]) ++digits;
  if (field.PScaling > 0) digits += field.PScaling;
  const int32_t scale = field.Scale > 0 ? field.Scale : 0;
  const int32_t needed = (digits > scale ? digits : scale + 1) + (scale > 0 ? 1 : 0) + (isSigned ? 1 : 0);
  return width > needed ? width : needed;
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
    info.Length = DbfColumnLength(f, info.Type);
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
  out.ZoneSigns.clear();
  for (int32_t i = 0; i < n; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    DbfColumnPlan& plan = out.Plans[static_cast<size_t>(i)];
    plan.Route = DbfFieldRoute(f, out.FieldInfo[i].Type, out.FieldInfo[i].Length);
    if (f.Value != nullptr && f.Value->GetKind() == DR_KIND_FIXED)
      plan.Scale = static_cast<const DrFixedValue*>(f.Value)->Scale;
    if (f.Value != nullptr && (f.Value->GetKind() == DR_KIND_INT || f.Value->GetKind() == DR_KIND_FIXED) &&
        f.DatePicture == nullptr) {
      const int32_t at = ZoneSignPlace(f);
      if (at >= 0 && f.Offset >= 0)
        out.ZoneSigns.push_back(DbfZoneSign{i, f.Offset + at, f.Length, static_cast<int64_t>(f.Offset) + f.Length});
    }
  }
  for (std::vector<DbfOutput::Tally>* tally : {&out.NotAvailable, &out.EbcdicDigits, &out.SignLetters,
                                               &out.SignLettersRead, &out.MemoEnds, &out.NulBytes, &out.HighBytes}) {
    tally->assign(static_cast<size_t>(n), DbfOutput::Tally());
    for (int32_t i = 0; i < n; ++i) (*tally)[static_cast<size_t>(i)].Field = fields.Items[i].Name.CStr();
  }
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
    if (!AssignDirect(out, i, f, layout.Record, layout.RecordSize, h, rc)) {
      st = f.DecodeValue(layout.Record, layout.RecordSize, err);
      if (st != DR_OK && st != DR_FIELD_BEYOND) return st;
      if (!f.Decoded) continue;
      rc = AssignValue(out, i, f, layout.Record, layout.RecordSize, h, memoFlags[i]);
    }
    if (rc == kDbfErrValue) {
      // A value its column cannot hold (a binary number beyond its PICTURE,
      // bytes of another record type) cannot be right: it is left empty and
      // reported like one that cannot be decoded, and the run goes on.
      out.Engine.ClearError();
      h->Clear();
      NoteNotAvailable(out, i);
    } else if (rc != 0) {
      return EngineFailure(out, err);
    }
  }
  // Values read from a sign digit P, Q or R: one byte looked at per such
  // field of every record, the rest only for these. (A value its column
  // could not hold is no number of digits, so it is never counted here.)
  if (layout.Record != nullptr) {
    for (const DbfZoneSign& z : out.ZoneSigns) {
      if (z.End > layout.RecordSize) continue;
      const unsigned char s = layout.Record[z.At];
      if (s >= 'P' && s <= 'R') {
        const int32_t start = static_cast<int32_t>(z.End - z.Length);
        if (SignLetterAmongDigits(layout.Record + start, z.Length, z.At - start, "PQR"))
          Note(out.SignLettersRead, out, z.Field);
      }
    }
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
                      VString& err, const std::function<void(const DrFileDescr&)>& loaded,
                      const std::function<void()>& writing) {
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
  if (st == DR_OK) st = fd->Layout.LoadRdd(err, 10, 1, 2, &fd->DescriptorWarnings);
  // A record of no field makes no table: refused as a descriptor that
  // cannot be used, before any table is announced; shown on request, as
  // what was loaded says why.
  if (st == DR_OK && (st = fd->Layout.CheckHasField(err)) != DR_OK && showDescr) {
    fd->WriteFdd(std::cout, 1);
    std::cout.flush();
  }
  // A descriptor refused at load writes nothing: no table is announced.
  if (st == DR_OK && loaded) loaded(*fd);
  // Said after the table's line, or before the error of a run refused
  // earlier: a run that fails may fail because of what is ignored.
  auto sayIgnored = [fd]() {
    for (const VStringListElt* e = fd->DescriptorWarnings.First(); e != nullptr; e = e->next)
      std::printf("%s\n", e->text.CStr());
  };
  if (st != DR_OK) {
    sayIgnored();
    return st;
  }
  if (fd->reader == nullptr) {
    err = "Error: no reader registered.";
    return DR_INTERNAL;
  }
  const std::vector<VogOpenedFile> before = VogFilesOpenToRead();
  st = fd->reader->Open(err);
  // Copybook descriptors say INDEXED unless told otherwise, and so do those
  // of programs that read an unloaded indexed file: when no indexed format
  // is recognised, the last line names the FDD lines that describe a
  // sequential file, which serve whichever way the FDD was made, and the
  // copybook's way (the readers' refusals above it say why each format did
  // not fit).
  if (st == DR_UNKNOWN_FORMAT && fd->Organization == DR_ORG_INDEXED && fd->reader->GetFormatName().Equals("AUTO"))
    err += VStringPrintf(
        "\nNo indexed file format was recognized in '%s'. A sequential file is read with the lines "
        "ORGANIZATION SEQUENTIAL and FILEFORMAT SEQ in the FDD '%s' (a line-sequential one with ORGANIZATION "
        "LINESEQUENTIAL), or described from a copybook of its record with 'Layscan -organization=seq' "
        "(-organization=lseq).",
        fd->DataFileName.CStr(), fd->FddName.CStr());
  // A reader recognised by the automatic reader takes its place now.
  fd->AdoptChildReader();
  if (st != DR_OK) {
    sayIgnored();
    return st;
  }
  fd->reader->SetClientName(VString("Linemill"));

  int32_t n = fd->Layout.Fields.Count;
  int32_t* flags = new (std::nothrow) int32_t[static_cast<size_t>(n) + 1];
  if (flags == nullptr) {
    sayIgnored();
    VString scratch;
    fd->reader->Close(scratch);
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  for (int32_t i = 0; i < n; ++i) flags[i] = memos.IsMemo(fd->Layout.Fields.Items[i]);
  *memoFlags = flags;
  // The table is announced only once nothing that refuses the run before
  // it is made is left.
  bool anyMemo = false;
  for (int32_t i = 0; i < n; ++i) anyMemo = anyMemo || flags[i] != 0;
  st = RefuseOverwritingInputs(*fd, tableName, anyMemo, before, err);
  if (st == DR_OK && anyMemo) {
    // A memo file needs a place beside the table: refused before the table
    // is announced.
    const std::string refusal = DbfEngine::MemoRefusal(tableName);
    if (!refusal.empty()) {
      err = VString(refusal.c_str());
      st = DR_OTHER;
    }
  }
  if (st != DR_OK) {
    sayIgnored();
    VString scratch;
    fd->reader->Close(scratch);
    return st;
  }
  if (writing) writing();
  sayIgnored();
  for (const auto& [name, column] : memos.NamesOfNoMemo(fd->Layout.Fields)) {
    if (column.IsEmpty())
      std::printf("Warning: the -memos name '%s' names no field of the table; it is ignored.\n", name.CStr());
    else
      std::printf("Warning: the -memos name '%s' names the field %s, which holds no text; it is ignored.\n",
                  name.CStr(), column.CStr());
  }
  // dBASE takes names of up to 10 characters that begin with a letter:
  // which column holds a field whose name was cut, numbered or given a
  // letter is listed on request.
  int32_t renamed = 0;
  for (int32_t i = 0; i < n; ++i) renamed += DbfColumnBearsFieldName(fd->Layout.Fields.Items[i]) ? 0 : 1;
  if (renamed > 0)
    std::printf("Note: %d %s named otherwise than %s (dBASE takes names of at most 10 characters that begin "
                "with a letter); -show-descr lists which column holds which field.\n",
                static_cast<int>(renamed), renamed == 1 ? "column is" : "columns are",
                renamed == 1 ? "its field" : "their fields");

  if (showDescr) {
    fd->WriteFdd(std::cout, 1);
    std::cout.flush();
    if (renamed > 0) {
      std::printf("\nColumns named otherwise than their fields (column, field):\n");
      for (int32_t i = 0; i < n; ++i) {
        const DrFieldDescr& f = fd->Layout.Fields.Items[i];
        if (!DbfColumnBearsFieldName(f)) std::printf("  %-10s  %s\n", f.Name.CStr(), f.DataName.CStr());
      }
    }
  }

  // What was said so far is shown also when a signal ends the run.
  std::fflush(stdout);
  const bool hadTable = FileThere(tableName);
  const bool direct = NoRegularFile(tableName);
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
  // The running count shows records appended only, so the call that meets
  // the end of the file neither counts nor shows; the last count is shown once.
  long appended = 0;
  long shown = 0;
  while ((st = DbfAppendRecord(out, flags, err)) == DR_OK) {
    ++appended;
    if (progress && appended % 250 == 0) {
      std::printf("%6ld records converted.\r", appended);
      std::fflush(stdout);
      shown = appended;
    }
  }
  if (progress) {
    if (shown == appended) std::printf("\n\n");
    else std::printf("%6ld records converted.\n\n", appended);
  }

  // What the user should know of a finished or failed run: the reader's
  // warnings and the values that were not available.
  auto report = [&]() {
    // The format holds more, but dBASE IV itself and programs made to its
    // limits open no table of more than 255 fields.
    if (n > 255)
      std::printf("Warning: the table has %d fields; dBASE IV opens tables of at most 255 fields.\n",
                  static_cast<int>(n));
    for (const VStringListElt* e = fd->Warnings.First(); e != nullptr; e = e->next)
      std::printf("%s\n", e->text.CStr());
    for (const VString& part :
         {DbfNotAvailableReport(out), DbfSignLettersReadReport(out), DbfMemoEndReport(out), DbfNulBytesReport(out),
          DbfHighBytesReport(out)})
      if (!part.IsEmpty()) std::printf("%s", part.CStr());
    std::fflush(stdout);
  };
  VString scratch;
  if (st == DR_END_OF_FILE) {
    fd->reader->Close(scratch);
    if (out.Engine.CloseAll() != kDbfOk) {
      out.Table = nullptr;
      err = VStringPrintf("\nError while copying: %s", out.Engine.ErrorText().c_str());
      ReportPartialTable(tableName, hadTable, direct, out.Engine.SentWithoutCount(), out.Engine.FilesLeft(), err);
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
    ReportPartialTable(tableName, hadTable, direct, out.Engine.SentWithoutCount(), out.Engine.FilesLeft(), err);
  } else {
    // A read or decoding error: the records before it are kept, in a table
    // whose header counts them.
    report();
    err += VStringPrintf("\nThe table '%s' keeps the %lld records converted before the error.",
                         tableName.c_str(), static_cast<long long>(out.Records));
  }
  return st;
}
