/*
 * Supplies the default behaviour of file readers, the table of reader kinds, and the checked read
 * from a file. The table is built on first use from the built-in kinds, and later registrations go
 * behind them. A kind name is turned into an index, and the registrar stored there creates the
 * reader or gives its id and traits. BecomeFileReader then puts a reader in charge of its
 * data-file object in place of the previous one.
 */
#include "access/reader.h"

#include <cstdio>
#include <new>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/reader_kinds.h"

// ---- DrFileReader: the base behaviour ----

DrFileReader::~DrFileReader() = default;

DrStatus DrFileReader::Open(int32_t, VString& err) {
  err = VString("DrFileReader::Open(): Function not implemented.");
  return DR_NOT_IMPLEMENTED;
}

DrStatus DrFileReader::Open(VString& err) { return Open(DR_OPEN_NORMAL, err); }

DrStatus DrFileReader::Close(VString& err) {
  err = VString("DrFileReader::Close(): Function not implemented.");
  return DR_NOT_IMPLEMENTED;
}

int32_t DrFileReader::GetMinRecLen() { return 0; }
int32_t DrFileReader::GetMaxRecLen() { return 0; }
uint32_t DrFileReader::GetCapabilities() { return DR_DEFAULT_CAPABILITIES; }

DrStatus DrFileReader::Read(int32_t, int32_t, int32_t, int32_t, VString& err) {
  err = VString("DrFileReader::Read(): Function not implemented");
  return DR_NOT_IMPLEMENTED;
}

// Answers true when the sample has at least one LF after its first byte and each of those follows
// a CR: 41 0D 0A gives true, 41 0A false. A file that cannot be opened also gives false, so false
// does not prove the opposite.
bool DrFileReader::IsAsciiTransferred(const VString& fileName) {
  constexpr size_t kSample = 200000;
  // The nothrow form returns null on failure, which the next line turns into a plain false.
  unsigned char* buf = new (std::nothrow) unsigned char[kSample];
  if (buf == nullptr) return false;
  FILE* f = DrOpenRegularFile(fileName.CStr());
  if (f == nullptr) {
    delete[] buf;
    return false;
  }
  size_t n = std::fread(buf, 1, kSample, f);
  std::fclose(f);
  bool mark = false;
  // Starts at 1 because each LF is judged by the byte before it.
  for (size_t i = 1; i < n; i++) {
    if (buf[i] != 0x0A) continue;
    if (buf[i - 1] != 0x0D) {
      delete[] buf;
      return false;
    }
    mark = true;
  }
  delete[] buf;
  return mark;
}

VString DrFileReader::GetFormatName() { return VString("DEFAULTFILEFORMAT"); }
int32_t DrFileReader::Reserved1() { return -1; }
int32_t DrFileReader::Reserved2() { return -1; }
void DrFileReader::SetClientName(const VString&) {}

// The data-file object's previous reader is closed and deleted here, so readers must come from new
// and pointers to the old one must not be used afterwards. A repeated call for the same reader
// changes nothing. Success is told by the status, not by err, which the old reader's Close may
// have filled.
DrStatus DrFileReader::BecomeFileReader(VString& err) {
  if (fd == nullptr) {
    err = VString("Error: reader without data-file object.");
    return DR_INTERNAL;
  }
  if (fd->reader != this) {
    DrFileReader* old = fd->reader;
    fd->reader = this;
    if (old != nullptr) {
      old->Close(err);
      delete old;
    }
  }
  return DR_OK;
}

// ---- registrars ----

RegRdBase::~RegRdBase() = default;
void RegRdBase::Reserved() {}
DrFileReader* RegRdBase::CreateReader() { return nullptr; }
// Differs from the 0 that GetKindIdAt gives for an unknown kind.
int32_t RegRdBase::GetKindId() { return 1; }

// ---- registry ----

namespace {

// The registry lives from its first use to the end of the run (it is never
// destroyed: a test's kinds may register from static constructors, and
// readers may be created from static destructors).
RegRdStorage* BuildRegistry() {
  RegRdStorage* r = new RegRdStorage;
  // Registers through r and not through RegisterKind: that would call Instance() again while its
  // static is still being initialized.
  for (RegRdBase* kind : DrBuiltInKinds()) {
    if (kind != nullptr) r->Register(VString(kind->KindName), VString(kind->Description), kind);
  }
  return r;
}

}  // namespace

RegRdStorage* RegRdStorage::Instance() {
  // The language runs this initialization once, even when several threads arrive together.
  static RegRdStorage* registry = BuildRegistry();
  return registry;
}

int32_t RegRdStorage::RegisterKind(const char* kindName, const char* description,
                                   RegRdBase* registrar) {
  return Instance()->Register(VString(kindName), VString(description), registrar);
}

// The first registration of a name wins: a repeat returns the existing index and leaves the entry
// as it was, even when the table is full. A new name in a full table gives -1. Only the
// registrar's pointer is kept, so the registrar must live as long as the table is used.
int32_t RegRdStorage::Register(const VString& kindName, const VString& description,
                               RegRdBase* registrar) {
  int32_t i = IndexOf(kindName);
  if (i >= 0) return i;
  if (Count >= MaxKinds) return -1;
  KindNames[Count] = kindName;
  Descriptions[Count] = description;
  Registrars[Count] = registrar;
  return Count++;
}

// The -1 for an unknown name may be passed straight on: CreateReaderAt turns it into null and
// GetKindIdAt into 0.
int32_t RegRdStorage::IndexOf(const VString& kindName) const {
  for (int32_t i = 0; i < Count; i++)
    if (KindNames[i].Len() == kindName.Len() && KindNames[i].Compare(kindName) == 0) return i;
  return -1;
}

DrFileReader* RegRdStorage::CreateReader(const VString& kindName) const {
  return CreateReaderAt(IndexOf(kindName));
}

int32_t RegRdStorage::FindKind(const VString& kindName) const {
  return GetKindIdAt(IndexOf(kindName));
}

DrKindTraits RegRdStorage::TraitsOf(const VString& kindName) const {
  const int32_t i = IndexOf(kindName);
  if (i < 0 || Registrars[i] == nullptr) return DrKindTraits{};
  return Registrars[i]->Traits;
}

// Null means either that no such kind exists or that its registrar makes no reader, as the base
// registrar does.
DrFileReader* RegRdStorage::CreateReaderAt(int32_t index) const {
  if (index < 0 || index >= Count || Registrars[index] == nullptr) return nullptr;
  return Registrars[index]->CreateReader();
}

int32_t RegRdStorage::GetKindIdAt(int32_t index) const {
  if (index < 0 || index >= Count || Registrars[index] == nullptr) return 0;
  return Registrars[index]->GetKindId();
}

void RegRdStorage::ListKinds(VString& text) const {
  FastOstrstream os;
  os << "Data files of these types are recognized:";
  for (int32_t i = 0; i < Count; i++) {
    // Numbers shown start at 1, so index 0 is listed as 1.
    VString line = VStringPrintf("\n%3d. %s (%s)", i + 1, Descriptions[i].CStr(), KindNames[i].CStr());
    os << line;
  }
  text = VString(os);
}

// ---- reading ----

size_t DrReadBytes(void* buffer, size_t n, FILE* f, VString& err) {
  if (f == nullptr) {
    err = VString("Read error: no file.");
    return 0;
  }
  // An element size of 1 makes the result a byte count, so a partial read is measured exactly.
  size_t got = std::fread(buffer, 1, n, f);
  // The offset is taken after the read and printed in hex: asking for 100 bytes at the start of a
  // 40-byte file reports offset 28, 40/100 bytes and eof=1.
  if (got < n)
    err = VStringPrintf("Read error at offset %lx, read %ld/%ld bytes,\neof=%d, error=%d",
                        static_cast<unsigned long>(std::ftell(f)), static_cast<long>(got),
                        static_cast<long>(n), std::feof(f) ? 1 : 0, std::ferror(f) ? 1 : 0);
  return got;
}

// Reads from wherever f stands; there is no seek here, so the position is the caller's to set.
size_t DrReadBytesAt(void* buffer, size_t n, FILE* f, VString& err) {
  return DrReadBytes(buffer, n, f, err);
}
