/*
 * Ties a data file's descriptor, reader, record layout and key field sets together. LoadFdd parses
 * the descriptor and installs a reader; once that reader has been opened, AdoptChildReader may put
 * its child in its place. AddKeyFieldSets collects sets only into an array that is already in
 * place, and KeyFieldSetBytes turns one set and the current field values into key bytes. The file
 * object owns both the reader and the array, so replacing either one destroys the old one.
 */
#include "access/datafile.h"

#include <cstring>
#include <ostream>
#include <vector>

#include "access/cifstream.h"
#include "access/keys.h"
#include "access/readers/auto_reader.h"

// ---- key field sets ----

DrStatus DrKeyFieldSet::AddField(int32_t fieldIndex, VString& err) {
  if (FieldCount < 0 || FieldCount >= MaxFields) {
    err = VStringPrintf("Error: key %d has more than %d fields.", KeyNo, MaxFields);
    return DR_OTHER;
  }
  Fields[FieldCount++] = fieldIndex;
  return DR_OK;
}

VString DrKeyFieldSet::FieldNames(const DrKeyFieldSet& set, char separator) {
  FastOstrstream os;
  int32_t n = set.FieldCount < 0 ? 0 : (set.FieldCount > MaxFields ? MaxFields : set.FieldCount);
  for (int32_t i = 0; i < n; i++) {
    if (i > 0) os << separator;
    int32_t f = set.Fields[i];
    // A position outside the record, or a set without a record, is shown by number, such as #7.
    if (set.Record != nullptr && f >= 0 && f < set.Record->Fields.Count)
      os << set.Record->Fields.Items[f].Name;
    else
      os << '#' << f;
  }
  return VString(os);
}

int32_t DrKeyFieldSet::DropLastField(const DrKeyFieldSet& source, DrKeyFieldSet& target) {
  // With one field or none there is no shorter key, and the target is left untouched.
  if (source.FieldCount <= 1) return 0;
  if (&target != &source) target = source;
  // The count is brought down to MaxFields before one is taken off, so the result stays within the
  // array: 3 fields give 2.
  target.FieldCount = (source.FieldCount > MaxFields ? MaxFields : source.FieldCount) - 1;
  target.DupLen = 1;
  return 1;
}

// Allocates a new array even when the capacity would do, so pointers into Items do not survive the
// call. The old array is freed only after both copies, which also lets an array be appended to
// itself. The result is the capacity, not the count, and 0 when both are empty.
int32_t DrKeyFieldSetArray::Append(const DrKeyFieldSetArray& other) {
  int32_t oc = other.Count;
  if (Count + oc == 0) return 0;
  int32_t cap = Count + oc > Capacity ? Count + oc : Capacity;
  auto* items = new DrKeyFieldSet[static_cast<size_t>(cap)];
  for (int32_t i = 0; i < Count; i++) items[i] = Items[i];
  for (int32_t i = 0; i < oc; i++) items[Count + i] = other.Items[i];
  delete[] Items;
  Items = items;
  Capacity = cap;
  Count += oc;
  return Capacity;
}

int32_t DrKeyFieldSetArray::AddPrefixSets(DrKeyFieldSetArray* array) {
  if (array == nullptr) return 0;
  // Count is read again on each turn, so added prefixes are shortened in their turn: a set of
  // fields 1, 2, 3 adds 1, 2 and later 1. Items is indexed afresh because Add may move the array.
  for (int32_t i = 0; i < array->Count; i++) {
    if (array->Items[i].FieldCount <= 1) continue;
    DrKeyFieldSet prefix;
    DrKeyFieldSet::DropLastField(array->Items[i], prefix);
    // Sets are compared by their joined field names alone, so a prefix already present under
    // another key number is not added again.
    VString text = DrKeyFieldSet::FieldNames(prefix, '+');
    bool known = false;
    for (int32_t j = 0; j < array->Count && !known; j++)
      known = DrKeyFieldSet::FieldNames(array->Items[j], '+').Compare(text) == 0;
    if (!known) array->Add(prefix);
  }
  return 1;
}

// ---- DrFileDescr ----

DrFileDescr::~DrFileDescr() {
  delete reader;
  delete KeyFieldSets;
}

void DrFileDescr::SetKeyFieldSets(DrKeyFieldSetArray* sets) {
  // Without this test, passing the current array again would free it and then keep the dangling
  // pointer.
  if (sets == KeyFieldSets) return;
  delete KeyFieldSets;
  KeyFieldSets = sets;
}

LVString DrFileDescr::KeyFieldSetBytes(int32_t keyFieldSet, unsigned char fill) {
  LVString out;
  if (!KeyFieldSets || keyFieldSet < 0 || keyFieldSet >= KeyFieldSets->Count) return out;
  const DrKeyFieldSet& set = KeyFieldSets->Items[keyFieldSet];
  int32_t total = 0;
  for (int32_t k = 0; k < set.FieldCount; ++k) {
    const int32_t f = set.Fields[k];
    if (f >= 0 && f < Layout.Fields.Count && Layout.Fields.Items[f].Length > 0) total += Layout.Fields.Items[f].Length;
  }
  // The buffer is filled beforehand, so bytes a field does not write keep the fill value.
  std::vector<unsigned char> buffer(size_t(total), fill);
  int32_t pos = 0;
  VString scratch;
  for (int32_t k = 0; k < set.FieldCount; ++k) {
    const int32_t f = set.Fields[k];
    // This must skip the same fields as the loop that summed total, or pos would run past the
    // buffer. Fields of lengths 4 and 6 give a total of 10 and go to positions 0 and 4.
    if (f < 0 || f >= Layout.Fields.Count || Layout.Fields.Items[f].Length <= 0) continue;
    DrFieldDescr& field = Layout.Fields.Items[f];
    field.DrFieldToCblField(buffer.data(), total, scratch, pos);
    pos += field.Length;
  }
  if (total > 0) out.AppendBuf(reinterpret_cast<const char*>(buffer.data()), total, 0);
  return out;
}

void DrFileDescr::AddKeyFieldSets(const DrCobolFieldCoordArray& parts, int32_t keyNo, int32_t dupLen) {
  DrKeyFieldSetArray sets;
  bool complete = true;
  if (!DrBuildKeyFieldSets(parts, &Layout, keyNo, dupLen, sets, &complete)) return;
  if (KeyFieldSets) KeyFieldSets->Append(sets);
  if (complete) return;
  // keyNo counts from 0 and the message from 1, so keyNo 0 is reported as key 1.
  const VString text = VStringPrintf(
      "Warning: key %d can be made of the layout's fields in more than %d ways; only the first %d serve reading by "
      "key.",
      int(keyNo + 1), int(DrMaxKeyFieldSets), int(DrMaxKeyFieldSets));
  // A reader opened again says it once.
  for (const VStringListElt* e = Warnings.First(); e != nullptr; e = e->next)
    if (e->text.Len() == text.Len() && e->text.Compare(text) == 0) return;
  Warnings.Append(text);
}

DrFileReader* DrFileDescr::AdoptChildReader() {
  auto* autoReader = dynamic_cast<DrAutoFileReader*>(reader);
  if (autoReader == nullptr || autoReader->Child == nullptr || !autoReader->ChildTakesOver)
    return reader;
  // The child is released before the automatic reader is deleted, so that it no longer belongs to
  // it. Pointers to the old reader are invalid afterwards; callers go on with the returned one.
  DrFileReader* child = autoReader->ReleaseChild();
  delete autoReader;
  child->fd = this;
  reader = child;
  return child;
}

DrStatus DrFileDescr::LoadFdd(VString& err, int32_t loadRdds) {
  cifstream stream;
  stream.warnings = &DescriptorWarnings;
  stream.Load(FddName);
  VString format;
  char org = 0, acc = 0;
  int32_t kindId = 0;
  DrStatus st = stream.ParseFdd(Layout.RddFiles, DataFileName, format, org, acc, kindId, err);
  // Both codes are stored before the status is checked, so a failed parse changes them too.
  Organization = static_cast<uint8_t>(org);
  AccessMode = static_cast<uint8_t>(acc);
  stream.Close();
  if (st != DR_OK) return st;

  RegRdStorage* reg = RegRdStorage::Instance();
  if (reg == nullptr) {
    err = VString("Error: no reader registered.");
    return DR_INTERNAL;
  }
  // Without a FILEFORMAT the automatic reader recognises the format.
  if (format.Equals("DEFAULTFILEFORMAT") && reg->IndexOf(format) < 0) format = VString("AUTO");
  // The new reader is created before the old one is closed, so an unknown format leaves the
  // present reader in place.
  DrFileReader* r = reg->CreateReader(format);
  if (r == nullptr) {
    err = VStringPrintf("Error: no reader registered for file format '%s'.", format.CStr());
    return DR_INTERNAL;
  }
  if (reader != nullptr) {
    // A failure to close the old reader does not stop the load; its message goes into a separate
    // string and err stays as it was.
    VString closeErr;
    reader->Close(closeErr);
    delete reader;
  }
  reader = r;
  reader->fd = this;
  if (kindId != 0 && loadRdds) return Layout.LoadRdd(err, 50, 0, 1, &DescriptorWarnings);
  return DR_OK;
}

void DrFileDescr::WriteFdd(std::ostream& out, int32_t inlineRdd) const {
  static const char* const kOrg[] = {"<UNKNOWN>", "SEQUENTIAL", "LINESEQUENTIAL", "BINARYSEQUENTIAL",
                                     "INDEXED", "RELATIVE"};
  out << ".RDDCOMMENT\n";
  out << "* This FDD file generated by Recordia library from Veltrane Systems\n";
  // The code is used as an index into kOrg, so the names must keep the order of the DR_ORG_ codes.
  // A code above DR_ORG_RELATIVE is written as unknown.
  out << "ORGANIZATION " << (Organization <= DR_ORG_RELATIVE ? kOrg[Organization] : kOrg[DR_ORG_NONE]) << "\n";
  out << "DATAFILE     \"" << DataFileName << "\"\n";
  if (reader != nullptr) out << "FILEFORMAT   " << reader->GetFormatName() << "\n";
  const VStringListElt* first = Layout.RddFiles.First();
  // Only the first record descriptor name is written, and only when the layout does not follow
  // inline.
  if (!inlineRdd && first != nullptr && !first->text.IsEmpty())
    out << "RDDFILE      \"" << first->text << "\"\n";
  else
    out << "RDDFILE      <INCLUDE>\n*\n";
  out << ".ENDCOMMENT\n";
  if (inlineRdd) Layout.WriteRdd(out);
}
