// The "MF" and "MFSCO" readers: sequential, relative, IDXFORMAT 3/4, SCO
// and old-format indexed files.
#include <sys/types.h>

#include <cstring>
#include <new>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/mf.h"
#include "access/readers/mf_messages.h"

namespace {

class RegRdMf : public RegRdBase {
 public:
  DrFileReader* CreateReader() override { return new (std::nothrow) DrMfFileReader(0); }
};
class RegRdMfSCO : public RegRdBase {
 public:
  DrFileReader* CreateReader() override { return new (std::nothrow) DrMfFileReader(1); }
};
class RegRdMf8 : public RegRdBase {
 public:
  DrFileReader* CreateReader() override { return new (std::nothrow) DrMf8FileReader; }
};

RegRdMf regRdMf;
RegRdMfSCO regRdMfSCO;
RegRdMf8 regRdMf8;
const int regMf = RegRdStorage::RegisterKind("MF", "MicroFocus Cobol data files", &regRdMf);
const int regMfSco = RegRdStorage::RegisterKind("MFSCO", "MicroFocus SCO Cobol data files", &regRdMfSCO);
const int regMf8 = RegRdStorage::RegisterKind("MF8", "MicroFocus Cobol IDXFORMAT8 data files", &regRdMf8);

uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }

}  // namespace

DrMfFileReader::DrMfFileReader(int32_t kind)
    : DrMfReaderBase(DrMfReaderMessages), Indexes(new DrMfCobolIndexArray), Kind(kind), KindAtCreation(kind) {}

DrMfFileReader::~DrMfFileReader() {
  CloseIndex();
  delete Indexes;
}

void DrMfFileReader::CloseIndex() {
  if (IndexFile) fclose(IndexFile);
  IndexFile = nullptr;
}

bool DrMfFileReader::HasRecordHeaders() const { return fd && fd->Organization == DR_ORG_INDEXED && Kind == 0; }

DrStatus DrMfFileReader::Open(int32_t mode, VString& errorText) {
  if (!fd) {
    errorText = VString("MF0101: Assertion failed.");
    return DR_INTERNAL;
  }
  DrStatus status = BecomeFileReader(errorText);
  if (status != DR_OK) return status;
  // A reader opened again starts afresh.
  CloseData();
  CloseIndex();
  Indexes->Clear();
  Kind = KindAtCreation;
  Compressed = 0;
  MarkerSize = 0;
  switch (fd->Organization) {
    case DR_ORG_SEQUENTIAL:
    case DR_ORG_BINARY_SEQUENTIAL:
      return OpenSequential(errorText);
    case DR_ORG_RELATIVE:
      return OpenRelative(errorText);
    case DR_ORG_INDEXED:
      if (Kind == 1 && fd->Layout.IndexVariant == 0) return OpenScoIndexed(mode, errorText);
      return OpenIndexed(mode, errorText);
    default:
      errorText = VString("MF0110: Unsupported file organization.");
      return DR_NOT_IMPLEMENTED;
  }
}

DrStatus DrMfFileReader::OpenIndexed(int32_t mode, VString& errorText) {
  const VString& name = fd->DataFileName;
  if (name.IsEmpty()) {
    errorText = VString("MF0102: No file name given.");
    return DR_OTHER;
  }
  DataFile = fopen(name.CStr(), "rb");
  if (!DataFile) {
    errorText = VStringPrintf("MF0103: Cannot open file %s.", name.CStr());
    return DR_CANNOT_OPEN;
  }
  unsigned char h[129];
  if (DrReadBytes(h, sizeof h, DataFile, errorText) < sizeof h) {
    errorText += VStringPrintf("\nMF0104: File '%s' corrupted", name.CStr());
    CloseData();
    return DR_CORRUPT;
  }
  if (h[0] == 4 && h[1] == 0 && h[2] == 0 && h[3] == 4) {
    CloseData();
    return OpenOldIndexed(mode, errorText);
  }
  if (DrMfGetHeaderFormat(h) != 4) {
    errorText = VStringPrintf("MF0105: File '%s' has wrong signature.", name.CStr());
    CloseData();
    return DR_OTHER;
  }
  const int32_t maxLen = int32_t(Be16(h + 56));
  if (maxLen != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    CloseData();
    errorText = VStringPrintf("MF0106: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(maxLen));
    return DR_RECLEN_DIFFERS;
  }
  if (mode == DR_OPEN_NORMAL && fd->Layout.Fields.Count == 0) mode = DR_OPEN_ADD_KEYS;
  RecLen = maxLen;
  MinRecLen = int32_t(Be16(h + 60));
  Compressed = (h[128] >= 0x30 && h[128] <= 0x3F) ? 1 : 0;
  fseeko(DataFile, 128, SEEK_SET);
  DrStatus status = DrMfOpenIndexFile(this, 0, errorText);
  if (status != DR_OK && status != DR_NO_FILE) {
    CloseData();
    CloseIndex();
    return status;
  }
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) {
    CloseData();
    CloseIndex();
    errorText = VString("MF0107: Not enough memory");
    return DR_NO_MEMORY;
  }
  fd->SetKeyFieldSets(sets);
  return DefineKeys(mode, errorText);
}

DrStatus DrMfFileReader::OpenOldIndexed(int32_t mode, VString& errorText) {
  (void)mode;
  const VString& name = fd->DataFileName;
  if (name.IsEmpty()) {
    errorText = VString("MF0102o: No file name given.");
    return DR_OTHER;
  }
  DataFile = fopen(name.CStr(), "rb");
  if (!DataFile) {
    errorText = VStringPrintf("MF0103o: Cannot open file %s.", name.CStr());
    return DR_CANNOT_OPEN;
  }
  std::vector<unsigned char> h(1024);
  if (DrReadBytes(h.data(), h.size(), DataFile, errorText) < h.size()) {
    errorText += VStringPrintf("\nMF0104o: File '%s' corrupted", name.CStr());
    CloseData();
    return DR_CORRUPT;
  }
  if (!(h[0] == 4 && h[1] == 0 && h[2] == 0 && h[3] == 4)) {
    errorText = VStringPrintf("MF0105o: File '%s' has wrong signature.", name.CStr());
    CloseData();
    return DR_OTHER;
  }
  Kind = 2;
  const int32_t recLen = int32_t(Be16(&h[90]));
  if (recLen != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    CloseData();
    errorText = VStringPrintf("MF0106o: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(recLen));
    return DR_RECLEN_DIFFERS;
  }
  RecLen = MinRecLen = recLen;
  Compressed = 0;
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) {
    CloseData();
    errorText = VString("MF0107: Not enough memory");
    return DR_NO_MEMORY;
  }
  fd->SetKeyFieldSets(sets);
  return DR_OK;
}

DrStatus DrMfFileReader::OpenScoIndexed(int32_t mode, VString& errorText) {
  const VString& name = fd->DataFileName;
  if (name.IsEmpty()) {
    errorText = VString("MF0142: No file name given.");
    return DR_OTHER;
  }
  DataFile = fopen(name.CStr(), "rb");
  if (!DataFile) {
    errorText = VStringPrintf("MF0143: Cannot open file %s.", name.CStr());
    return DR_CANNOT_OPEN;
  }
  VString indexName = name + VString(".idx");
  FILE* index = fopen(indexName.CStr(), "rb");
  if (!index) {
    errorText = VString("Cannot open index file");
    indexName = VogChangeFileExt(name, VString(".idx"));
    index = fopen(indexName.CStr(), "rb");
    if (!index) {
      CloseData();
      return DR_NO_FILE;
    }
  }
  unsigned char h[129];
  const size_t got = DrReadBytes(h, sizeof h, index, errorText);
  fclose(index);
  if (got < sizeof h) {
    errorText += VStringPrintf("\nMF0104s: File '%s' corrupted", indexName.CStr());
    CloseData();
    return DR_CORRUPT;
  }
  if (h[0] != 0xFE) {
    errorText = VStringPrintf("MF0105s: File '%s' has wrong signature.", indexName.CStr());
    CloseData();
    return DR_OTHER;
  }
  const int32_t length = int32_t(Be16(h + 13));
  const int32_t marker = ProbeMarker(length);
  if (length == fd->Layout.MaxRecordLength) fd->Layout.MaxRecordLength = length + marker;
  fseeko(DataFile, 0, SEEK_SET);
  if (length + marker != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    CloseData();
    errorText = VStringPrintf("MF0106: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(length + marker));
    return DR_RECLEN_DIFFERS;
  }
  if (mode == DR_OPEN_NORMAL && fd->Layout.Fields.Count == 0) mode = DR_OPEN_ADD_KEYS;
  RecLen = MinRecLen = length + marker;
  MarkerSize = marker;
  Compressed = 0;
  Kind = 1;
  DrStatus status = DrMfOpenIndexFile(this, 1, errorText);
  if (status != DR_OK && status != DR_NO_FILE) {
    CloseData();
    CloseIndex();
    return status;
  }
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) {
    CloseData();
    CloseIndex();
    errorText = VString("MF0107: Not enough memory");
    return DR_NO_MEMORY;
  }
  fd->SetKeyFieldSets(sets);
  return DefineKeys(mode, errorText);
}

DrStatus DrMfFileReader::DefineKeys(int32_t mode, VString& errorText) {
  for (int32_t i = 0; i < Indexes->Count; ++i) {
    DrMfCobolIndex& index = Indexes->Items[i];
    DrCobolValueArray tmpl;
    for (int32_t k = 0; k < index.KeyParts.Count; ++k) {
      const int32_t f = KeyPartField(mode, i, k, index.KeyParts.Items[k]);
      if (f == -2) {
        errorText = VString("Error MF0108: Fatal error.");
        CloseData();
        CloseIndex();
        return DR_OTHER;
      }
      if (f < 0) continue;
      const DrFieldDescr& field = fd->Layout.Fields.Items[f];
      DrCobolValue part;
      part.SetBytes(nullptr, uint32_t(field.Length > 0 ? field.Length : 0));
      part.Usage = field.Usage;
      part.Sign = field.Sign;
      tmpl.Add(part);
      for (int32_t l = 0; l < index.Levels; ++l) {
        index.Dictionaries[l].LowKey.PropagateUS(tmpl, errorText);
        index.Dictionaries[l].HighKey.PropagateUS(tmpl, errorText);
      }
    }
    AppendKeyFieldSets(index.KeyParts, i, index.DupLen);
  }
  return DR_OK;
}

DrStatus DrMfFileReader::Close(VString& errorText) {
  if (!DataFile) {
    errorText = VString("MF0201: File was not opened.");
    return DR_CANNOT_OPEN;
  }
  CloseData();
  CloseIndex();
  ResetOwner();
  Indexes->Clear();
  errorText = VString();
  return DR_OK;
}

DrStatus DrMfFileReader::ReadRecordHeader(int32_t& length, int32_t& type, VString& errorText) {
  bool afterSkip = false;
  for (;;) {
    unsigned char b[4];
    if (!ReadExact(b, 1)) {
      errorText = VString(afterSkip ? "MF0319: End of file reached" : "MF0314: End of file reached");
      return DR_END_OF_FILE;
    }
    type = b[0] >> 4;
    const bool skipped = type <= 3 || type == 6 || type == 8;
    if (!ReadExact(b + 1, 1)) {
      errorText = VString(skipped ? "MF0315: End of file reached" : "MF0320: End of file reached");
      return DR_END_OF_FILE;
    }
    length = (b[0] & 0x0F) * 256 + b[1];
    if (length == 0) {
      if (!ReadExact(b + 2, 2)) {
        errorText = VString(skipped ? "MF0316: File corrupted" : "MF0321: File corrupted");
        return DR_CORRUPT;
      }
      length = b[2] * 256 + b[3];
    }
    if (!skipped) return DR_OK;
    if (type == 0 && length > 3) length -= 2;
    if (!DropBytes(length)) {
      errorText = VString("MF0317: File corrupted");
      return DR_CORRUPT;
    }
    if (type == 8) {
      unsigned char r[2];
      if (!ReadExact(r, 2) || !DropBytes(int32_t(r[0]) * 256 + r[1] - 2)) {
        errorText = VString("MF0317: File corrupted");
        return DR_CORRUPT;
      }
    }
    if (!SkipFill(4)) {
      errorText = VString("MF0318: File corrupted");
      return DR_CORRUPT;
    }
    afterSkip = true;
  }
}

DrStatus DrMfFileReader::ReadIndexedRecord(LVString& data, VString& errorText) {
  int32_t length = 0, type = 0;
  DrStatus status = ReadRecordHeader(length, type, errorText);
  if (status != DR_OK) return status;
  if (length > RecLen && !Compressed) {
    errorText = VStringPrintf("MF0322: %s: file corrupted. Attempt to read %d bytes when %d possible.",
                              fd->DataFileName.CStr(), int(length), int(RecLen));
    return DR_CORRUPT;
  }
  if (feof(DataFile)) {
    errorText = VString("MF0324: End of file reached.");
    return DR_END_OF_FILE;
  }
  if (ferror(DataFile)) {
    errorText = VString("MF0326: Error while reading");
    return DR_CORRUPT;
  }
  std::vector<unsigned char> buf(size_t(length) + 1, 0);
  const size_t got = length > 0 ? fread(buf.data(), 1, size_t(length), DataFile) : 0;
  if (got == 0 && length > 0) {
    errorText = VString("MF0325: No data read");
    return DR_END_OF_FILE;
  }
  if (got < size_t(length)) {
    errorText = VString("MF0323: File corrupted");
    return DR_CORRUPT;
  }
  if (Compressed) {
    status = Decompress(buf.data(), length, data, errorText);
    if (status != DR_OK) return status;
  } else {
    LVString raw;
    if (length > 0 && raw.AppendBuf(reinterpret_cast<const char*>(buf.data()), length, 0) != 0) {
      errorText = VString("Not enough memory");
      return DR_NO_MEMORY;
    }
    data = raw;
  }
  if (type == 5) {
    unsigned char r[2];
    if (!ReadExact(r, 2) || !DropBytes(int32_t(r[0]) * 256 + r[1] - 2)) {
      errorText = VString("MF0332: File corrupted");
      return DR_CORRUPT;
    }
  }
  if (!SkipFill(4)) {
    errorText = VString("MF0332: File corrupted");
    return DR_CORRUPT;
  }
  return DR_OK;
}

DrStatus DrMfFileReader::PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) {
  if (Compressed) {
    errorText = VString("MF0328: Reading by Index not implemented for compressed files.");
    return DR_NOT_IMPLEMENTED;
  }
  if (fd->Organization != DR_ORG_INDEXED || !fd->KeyFieldSets || indexNumber >= fd->KeyFieldSets->Count) {
    errorText = VStringPrintf("MF0304: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  const DrKeyFieldSet& set = fd->KeyFieldSets->Items[indexNumber];
  if (mode == DR_READ_KEY && keyArg == 0 && set.DupLen == 0) {
    errorText = VString("MF0305: Record not found.");
    return DR_NOT_FOUND;
  }
  if (set.KeyNo < 0 || set.KeyNo >= Indexes->Count) {
    errorText = VStringPrintf("MF0304: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  DrMfCobolIndex& index = Indexes->Items[set.KeyNo];
  uint32_t position = 0, high = 0;
  int found = 2;
  if (index.Levels > 0) {
    if (mode == DR_READ_KEY) {
      const DrMfCobolDictionary& root = index.Dictionaries[0];
      LVString key = BuildKeyBuffer(indexNumber, root.KeyLen);
      DrCobolValueArray value(root.LowKey);
      value.SetPartial(reinterpret_cast<const unsigned char*>(key.Text()), uint32_t(key.Len()));
      found = index.FindKey(value, position, high, keyArg);
    } else {
      found = index.NextKey(position, high);
    }
  }
  if (found == 4) {
    errorText = VString("MF0307: Index file corrupted.");
    return DR_CORRUPT;
  }
  if (found != 0) {
    errorText = VString("MF0306: Record not found");
    return DR_NOT_FOUND;
  }
  int64_t target = int64_t(uint64_t(high) << 32 | position);
  // SCO indexes count records from 1.
  if (Kind == 1) target = (target - 1) * RecLen;
  if (target < 0 || fseeko(DataFile, off_t(target), SEEK_SET) != 0 || ftello(DataFile) != off_t(target)) {
    errorText = VString("MF0308: Index file corrupted.");
    return DR_CORRUPT;
  }
  return DR_OK;
}
