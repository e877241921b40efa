/*
 * Holds a record layout: fields that own their decoded and comparison values, and a record
 * descriptor that owns the current record's bytes. LoadRdd fills the field array from the listed
 * RDD files, SetRecord copies in a record, and DecodeRecord then decodes the selected fields from
 * that copy. Selection therefore has to come before decoding, and TestCondition works on whatever
 * value was decoded last. WriteRdd turns the layout back into RDD text, one DATA line per field.
 */
#include "access/field.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>

#include "access/cifstream.h"
#include "access/codec.h"
#include "access/fdd.h"
#include "access/field_names.h"
#include "lbase/lvstring.h"

// ---- DrFieldDescr ----

bool DrDateHasDigits(const DrFieldDescr& f) {
  // An integer date is empty only at 0. A string is scanned for the first character outside the
  // ignored set, so "00/00/0000" gives false and "2024-01-05" gives true at its first 2. An empty
  // string gives false, and so does a NUL byte, because strchr also matches the terminator of its
  // own list.
  if (f.Value->GetKind() == DR_KIND_INT) return static_cast<const DrIntValue*>(f.Value)->Int != 0;
  if (f.Value->GetKind() != DR_KIND_STRING) return false;
  const VString& text = static_cast<const DrStringValue*>(f.Value)->Text;
  for (int32_t k = 0; k < text.Len(); ++k)
    if (std::strchr(" 0*/.,BZ+-", text[k]) == nullptr) return true;
  return false;
}

DrFieldDescr::DrFieldDescr() : Value(new DrDataValue), CondValue(new DrDataValue) {}

DrFieldDescr::DrFieldDescr(int kind) : Value(DrNewValue(kind)), CondValue(DrNewValue(kind)) {}

// Delegating first gives Value and CondValue real objects, which the assignment then deletes and
// replaces.
DrFieldDescr::DrFieldDescr(const DrFieldDescr& s) : DrFieldDescr() { *this = s; }

DrFieldDescr& DrFieldDescr::operator=(const DrFieldDescr& s) {
  if (this == &s) return *this;
  // Both clones are made before the old values are deleted, so the field never points at freed
  // memory if cloning throws.
  DrDataValue* v = DrCloneValue(s.Value);
  DrDataValue* c = DrCloneValue(s.CondValue);
  delete Value;
  delete CondValue;
  Value = v;
  CondValue = c;
  CondOp = s.CondOp;
  DisplayWidth = s.DisplayWidth;
  Name = s.Name;
  DataName = s.DataName;
  Offset = s.Offset;
  BitOffset = s.BitOffset;
  Length = s.Length;
  Usage = s.Usage;
  Scale = s.Scale;
  Sign = s.Sign;
  PScaling = s.PScaling;
  EditClass = s.EditClass;
  PicDigits = s.PicDigits;
  Record = s.Record;
  EditLayout = s.EditLayout;
  // Selection and decoding state belong to one descriptor, not to the layout: a copy starts
  // unselected, and DecodeRecord skips it until it is selected.
  Selected = 0;
  Decoded = 0;
  Pic = s.Pic;
  DrDateTimeDescr* d = s.DatePicture ? new DrDateTimeDescr(*s.DatePicture) : nullptr;
  delete DatePicture;
  DatePicture = d;
  DecimalPoint = s.DecimalPoint;
  Currency = s.Currency;
  Alphabet = s.Alphabet;
  return *this;
}

DrFieldDescr::~DrFieldDescr() {
  delete DatePicture;
  delete Value;
  delete CondValue;
}

bool DrFieldDescr::TestCondition() { return Value->Compare(*CondValue, &CondOp); }

int32_t DrFieldDescr::BitCount() const {
  // Both an empty PICTURE and the @ placeholder mean there is none to count; -1 also covers a
  // PICTURE that fails to unroll, so callers must test for it before using the result as a length.
  if (Pic.IsEmpty() || Pic.Equals("@")) return -1;
  VString out, err;
  if (VogUnrollPicStr(Pic, out, err) != 0) return -1;
  return out.Len();
}

void DrFieldDescr::WriteDataLine(LVString& text) const {
  const char* category;
  // The category word is two characters wide in every branch, which keeps the columns after it
  // aligned. Usages 1 to 5 and 22 can hold text or numbers, so there the value kind or an X in the
  // PICTURE decides; codes without a branch of their own, such as 6 or 18, end as N.
  if (Usage == 0 || Usage == 17 || Usage > 22) {
    category = "@ ";
  } else if ((Usage >= 1 && Usage <= 5) || Usage == 22) {
    bool isText = Value->GetKind() == DR_KIND_STRING || Pic.HasChar('X') || Pic.HasChar('x');
    category = isText ? "AN" : "N ";
  } else if (Usage == 8 || Usage == 10) {
    category = "IF";
  } else if (Usage == 19) {
    category = "NE";
  } else if (Usage == 20) {
    category = "EF";
  } else {
    category = "N ";
  }
  FastOstrstream os;
  os << "DATA  1 01 " << Name;
  // Padding brings the name to 50 columns, so a name of 49 characters still has one blank before
  // the category word.
  for (int i = Name.Len(); i < 50; i++) os << ' ';
  os << category << "  " << DrUsageWord(Usage) << ' ' << DrSignWord(Sign) << ' ' << "@ @ ";
  os << VStringPrintf("%5d %5d %5d ", Offset, BitOffset, Length);
  // An empty PICTURE is written as the empty quoted token it was read from:
  // a missing column would make the next word the PICTURE.
  if (Pic.IsEmpty())
    os << "\"\"";
  else
    os << Pic;
  // The date picture comes last because it is optional: leaving it out shifts no other column.
  if (DatePicture != nullptr) os << ' ' << DatePicture->Picture;
  text += LVString(os);
}

// ---- DrRecordDescr ----

DrRecordDescr::DrRecordDescr(const DrRecordDescr& s)
    : IndexVariant(s.IndexVariant),
      RecordLength(s.RecordLength),
      MaxRecordLength(s.MaxRecordLength),
      FieldsEnd(s.FieldsEnd),
      DecimalPoint(s.DecimalPoint),
      Currency(s.Currency),
      Alphabet(s.Alphabet),
      Fields(s.Fields),
      UnnamedLines(s.UnnamedLines),
      FirstUnnamedFile(s.FirstUnnamedFile),
      FirstUnnamedLine(s.FirstUnnamedLine) {
  // Record is still null here, so SetRecord allocates a separate buffer and each descriptor frees
  // its own.
  SetRecord(s.Record, s.RecordSize);
}

DrRecordDescr::~DrRecordDescr() { delete[] Record; }

DrStatus DrRecordDescr::SetRecord(const unsigned char* bytes, int32_t length) {
  if (length <= 0 || bytes == nullptr) {
    ClearRecord();
    return DR_OK;
  }
  // A record of unchanged length reuses the buffer, which spares an allocation per record.
  // Otherwise the new buffer is obtained before the old one is freed, so DR_NO_MEMORY leaves the
  // previous record and its size intact.
  if (length != RecordSize || Record == nullptr) {
    auto* b = new (std::nothrow) unsigned char[static_cast<size_t>(length)];
    if (b == nullptr) return DR_NO_MEMORY;
    delete[] Record;
    Record = b;
    RecordSize = length;
  }
  std::memmove(Record, bytes, static_cast<size_t>(length));
  return DR_OK;
}

void DrRecordDescr::ClearRecord() {
  delete[] Record;
  Record = nullptr;
  RecordSize = 0;
}

// These values repeat the member initializers of the class; a setting added there needs its line
// here too, or it survives into the next layout.
void DrRecordDescr::Reset() {
  IndexVariant = 0;
  RecordLength = 0;
  MaxRecordLength = 0;
  FieldsEnd = 0;
  DecimalPoint = '.';
  Currency = '$';
  Alphabet = 1;
  ClearRecord();
  Fields = DrFieldDescrArray();
  UnnamedLines = 0;
  FirstUnnamedFile = VString();
  FirstUnnamedLine = 0;
}

DrStatus DrRecordDescr::LoadRdd(VString& err, int32_t maxNameLength, int32_t hyphenToUnderscore,
                                int32_t prefixMode, VStringList* warnings) {
  // Prefixes apply only when at least two files are loaded, whatever the caller asked for.
  if (RddFiles.Count() < 2) prefixMode = 0;
  cifstream stream;
  stream.warnings = warnings;
  DrFieldNames names(*this);
  // Parsing adds to the fields already present, so this index marks where the fields of this load
  // begin.
  const int32_t first = Fields.Count;
  DrStatus st = DR_OK;
  for (const VStringListElt* e = RddFiles.First(); e != nullptr; e = e->next) {
    stream.Close();
    stream.Load(e->text);
    st = stream.ParseRdd(*this, err, maxNameLength, hyphenToUnderscore, prefixMode, &names);
    // The first failing file ends the load; this loop does not remove the fields that earlier
    // files added.
    if (st != DR_OK) break;
  }
  stream.Close();
  // Asked only after the last file, since one stream serves the whole list and a setting may still
  // be pending when a file ends.
  if (st == DR_OK) stream.WarnOfPendingSettings(true);
  // A field of a later file keeps its own name too.
  if (st == DR_OK && maxNameLength <= 49) names.NameColumns(*this, first, maxNameLength);
  return st;
}

DrStatus DrRecordDescr::CheckHasField(VString& err) const {
  if (Fields.Count > 0) return DR_OK;
  err = VString("Error: a table needs at least one field.");
  // A print line or a record of FILLER items: its bytes become a column
  // once a DATA line bears a name.
  if (UnnamedLines == 1)
    err += VStringPrintf(
        " The record's DATA line is named @ (line %d of '%s'), as Layscan names a FILLER item, and a line so "
        "named makes no field. To convert the record, write a name in place of the @ (or name the item in place "
        "of FILLER in the program or copybook, and describe it again).",
        static_cast<int>(FirstUnnamedLine), FirstUnnamedFile.CStr());
  else if (UnnamedLines > 1)
    err += VStringPrintf(
        " The record's %d DATA lines are named @ (the first is line %d of '%s'), as Layscan names a FILLER item, "
        "and a line so named makes no field. To convert the record, write a name in place of the @ of each line "
        "whose bytes the table should hold (or name the items in place of FILLER in the program or copybook, and "
        "describe it again).",
        static_cast<int>(UnnamedLines), static_cast<int>(FirstUnnamedLine), FirstUnnamedFile.CStr());
  return DR_OTHER;
}

DrStatus DrRecordDescr::DecodeRecord(VString& err) {
  for (int32_t i = 0; i < Fields.Count; i++) {
    DrFieldDescr& f = Fields.Items[i];
    if (!f.Selected) continue;
    // A field that ends beyond a short record is tolerated, so the other selected fields still get
    // their values. Any other failure stops at once and leaves the later fields undecoded.
    DrStatus st = f.DecodeValue(Record, RecordSize, err);
    if (st != DR_OK && st != DR_FIELD_BEYOND) return st;
  }
  return DR_OK;
}

void DrRecordDescr::SelectAllFields() {
  for (int32_t i = 0; i < Fields.Count; i++) Fields.Items[i].Selected = 1;
}
void DrRecordDescr::DeselectAllFields() {
  for (int32_t i = 0; i < Fields.Count; i++) Fields.Items[i].Selected = 0;
}
// Only the operators are cleared; each CondValue keeps its contents.
void DrRecordDescr::ClearConditions() {
  for (int32_t i = 0; i < Fields.Count; i++) Fields.Items[i].CondOp = 0;
}

void DrRecordDescr::WriteRdd(std::ostream& out) const {
  out << ".FDDCOMMENT\n";
  LVString text("* This RDD file generated by Recordia library from Veltrane Systems\n");
  text += LVString("*\n");
  text += LVStringPrintf("DECIMALPOINT %c\nCURRENCYCHAR %c\n*\n", DecimalPoint, Currency);
  // The character set: the record's, then wherever a field reads otherwise
  // (a binary field translated too needs APPLIED_TO ALL), so that the text
  // loads back to the same reading.
  char alphabet = 1;
  // These two variables track what a reader of the text would have in force at this point, so a
  // setting line is written only on a change. For an EBCDIC record with an EBCDIC display field,
  // then a binary field marked EBCDIC, then one marked ASCII, the output is ALPHABET EBCDIC,
  // APPLIED_TO ALL before the second field and APPLIED_TO DISPLAY_ONLY before the third.
  bool all = false;
  auto setAlphabet = [&](char a) {
    if (a == alphabet) return;
    alphabet = a;
    text += LVString(a == 2 ? "ALPHABET EBCDIC\n" : "ALPHABET ASCII\n");
  };
  auto setAll = [&](bool on) {
    if (on == all) return;
    all = on;
    text += LVString(on ? "APPLIED_TO ALL\n" : "APPLIED_TO DISPLAY_ONLY\n");
  };
  setAlphabet(Alphabet == 2 ? 2 : 1);
  for (int32_t i = 0; i < Fields.Count; i++) {
    const DrFieldDescr& f = Fields.Items[i];
    char want = f.Alphabet == 2 ? 2 : 1;
    if (DrUsageTakesAlphabet(f.Usage)) {
      setAlphabet(want);
    } else if (want == 2) {
      setAlphabet(2);
      setAll(true);
    } else if (alphabet == 2) {
      // Under ASCII an untranslated binary field needs no change, so this is reached only while
      // EBCDIC is in force.
      setAll(false);
    }
    f.WriteDataLine(text);
    text += LVString("\n");
  }
  text += LVStringPrintf("*\nRECORDLENGTH     %d\n", RecordLength);
  text += LVStringPrintf("MAXRECORDLENGTH  %d\n", MaxRecordLength);
  out.write(text.CStr(), text.Len());
  out << ".ENDCOMMENT\n";
}

// The offset and length tests matter as much as the usage: BinaryItemBytes casts both to size_t
// and writes at the offset without checking again.
bool DrIsBinaryItem(const DrFieldDescr& f) {
  const uint16_t u = f.Usage;
  return (DrIsBinaryUsage(u) || DrIsPackedUsage(u) || u == DR_USAGE_COMP1 || u == DR_USAGE_COMP2 ||
          u == DR_USAGE_BIT) &&
         f.Offset >= 0 && f.Length > 0;
}

std::vector<uint8_t> DrRecordDescr::BinaryItemBytes() const {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < Fields.Count; ++i) {
    const DrFieldDescr& f = Fields.Items[i];
    if (!DrIsBinaryItem(f)) continue;
    const size_t end = static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length);
    // The map only grows, and flags are combined with OR, so overlapping items keep each other's
    // marks. An item at offset 4 of length 2 makes the map 6 bytes long, with 1 at byte 4 and 3 at
    // byte 5.
    if (bytes.size() < end) bytes.resize(end, 0);
    bytes[static_cast<size_t>(f.Offset)] |= kBinaryItemByte;
    for (size_t k = static_cast<size_t>(f.Offset) + 1; k < end; ++k) bytes[k] |= kBinaryItemByte | kBinaryItemInside;
  }
  return bytes;
}

// The field's Record number is not compared, so when two records of the layout have fields on the
// same bytes, the one earlier in the array is found.
int32_t DrRecordDescr::FindField(const DrRecordDescr* record, int32_t offset, int32_t length) {
  if (record == nullptr) return -1;
  for (int32_t i = 0; i < record->Fields.Count; i++)
    if (record->Fields.Items[i].Offset == offset && record->Fields.Items[i].Length == length)
      return i;
  return -1;
}
