// The "MF8" reader: IDXFORMAT8 indexed files (and sequential and relative
// files read as "MF" reads them).
#include <sys/types.h>

#include <new>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/mf.h"
#include "access/readers/mf_messages.h"

namespace {
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
}  // namespace

DrMf8FileReader::DrMf8FileReader() : DrMfReaderBase(DrMf8ReaderMessages), Indexes(new DrMf8CobolIndexArray) {}

DrMf8FileReader::~DrMf8FileReader() { delete Indexes; }

bool DrMf8FileReader::HasRecordHeaders() const { return fd && fd->Organization == DR_ORG_INDEXED; }

DrStatus DrMf8FileReader::Open(int32_t mode, VString& errorText) {
  if (!fd) {
    errorText = VString("MF80101: Assertion failed.");
    return DR_INTERNAL;
  }
  DrStatus status = BecomeFileReader(errorText);
  if (status != DR_OK) return status;
  CloseData();
  Indexes->Clear();
  Compressed = 0;
  MarkerSize = 0;
  switch (fd->Organization) {
    case DR_ORG_SEQUENTIAL:
    case DR_ORG_BINARY_SEQUENTIAL:
      return OpenSequential(errorText);
    case DR_ORG_RELATIVE:
      return OpenRelative(errorText);
    case DR_ORG_INDEXED:
      return OpenIndexed(mode, errorText);
    default:
      errorText = VString("MF80102: Unsupported file organization.");
      return DR_NOT_IMPLEMENTED;
  }
}

DrStatus DrMf8FileReader::OpenIndexed(int32_t mode, VString& errorText) {
  const VString& name = fd->DataFileName;
  if (name.IsEmpty()) {
    errorText = VString("MF80501: No file name given.");
    return DR_OTHER;
  }
  DataFile = fopen(name.CStr(), "rb");
  if (!DataFile) {
    errorText = VStringPrintf("MF80502: Cannot open file %s.", name.CStr());
    return DR_CANNOT_OPEN;
  }
  std::vector<unsigned char> h(1024);
  if (DrReadBytes(h.data(), h.size(), DataFile, errorText) < h.size()) {
    errorText += VStringPrintf("\nMF80503: File '%s' corrupted", name.CStr());
    CloseData();
    return DR_CORRUPT;
  }
  if (DrMfGetHeaderFormat(h.data()) != 8) {
    errorText = VStringPrintf("MF80504: File '%s' has wrong signature.", name.CStr());
    CloseData();
    return DR_OTHER;
  }
  FormatLevel = h[50];
  int32_t headerSize = 0, type = 0;
  DataStart = DrMfParseRecordHeader(h.data(), headerSize, type) + headerSize;
  const int32_t maxLen = int32_t(Be16(&h[56]));
  if (maxLen != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    CloseData();
    errorText = VStringPrintf("MF80505: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(maxLen));
    return DR_RECLEN_DIFFERS;
  }
  if (mode == DR_OPEN_NORMAL && fd->Layout.Fields.Count == 0) mode = DR_OPEN_ADD_KEYS;
  RecLen = maxLen;
  MinRecLen = int32_t(Be16(&h[60]));
  // Positions are 64-bit: a first record beyond what a file offset holds
  // cannot be read.
  FirstRecordPos = DrReadBigEndian64(&h[152], 8);
  if (FirstRecordPos > uint64_t(INT64_MAX)) {
    errorText += VStringPrintf("\nMF80507: File '%s' corrupted", name.CStr());
    CloseData();
    return DR_CORRUPT;
  }
  if (FirstRecordPos != 0) {
    unsigned char b[2];
    if (fseeko(DataFile, off_t(FirstRecordPos), SEEK_SET) != 0 || DrReadBytes(b, 2, DataFile, errorText) < 2) {
      errorText += VStringPrintf("\nMF80507: File '%s' corrupted", name.CStr());
      CloseData();
      return DR_CORRUPT;
    }
    Compressed = (b[0] >= 0x30 && b[0] <= 0x3F) ? 1 : 0;
  }
  fseeko(DataFile, DataStart, SEEK_SET);
  DrStatus status = DrMf8OpenIndexFile(this, errorText);
  if (status != DR_OK && status != DR_NO_FILE) {
    CloseData();
    return status;
  }
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) {
    CloseData();
    errorText = VString("MF80506: Not enough memory");
    return DR_NO_MEMORY;
  }
  fd->SetKeyFieldSets(sets);
  status = DefineKeys(mode, errorText);
  if (status != DR_OK) return status;
  fseeko(DataFile, off_t(FirstRecordPos), SEEK_SET);
  clearerr(DataFile);
  return DR_OK;
}

DrStatus DrMf8FileReader::DefineKeys(int32_t mode, VString& errorText) {
  for (int32_t i = 0; i < Indexes->Count; ++i) {
    DrMf8CobolIndex& index = Indexes->Items[i];
    DrCobolValueArray tmpl;
    for (int32_t k = 0; k < index.KeyParts.Count; ++k) {
      const int32_t f = KeyPartField(mode, i, k, index.KeyParts.Items[k]);
      if (f == -2) {
        errorText = VString("Error MF80401: Fatal error.");
        CloseData();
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

DrStatus DrMf8FileReader::Close(VString& errorText) {
  if (!DataFile) {
    errorText = VString("MF80601: File was not opened.");
    return DR_CANNOT_OPEN;
  }
  CloseData();
  ResetOwner();
  Indexes->Clear();
  errorText = VString();
  return DR_OK;
}

DrStatus DrMf8FileReader::SkipAlignment(VString& errorText) {
  if (!SkipFill(8)) {
    errorText = VString("MF82001: File corrupted");
    return DR_CORRUPT;
  }
  return DR_OK;
}

DrStatus DrMf8FileReader::ReadRecordHeader(int32_t& length, int32_t& type, VString& errorText) {
  bool afterSkip = false;
  for (;;) {
    unsigned char b[4];
    if (!ReadExact(b, 1)) {
      errorText = VString(afterSkip ? "MF80720: End of file reached" : "MF80715: End of file reached");
      return DR_END_OF_FILE;
    }
    type = b[0] >> 4;
    const bool skipped = type <= 3 || type == 6 || type == 8;
    if (!ReadExact(b + 1, 1)) {
      errorText = VString(skipped ? "MF80716: End of file reached" : "MF80721: End of file reached");
      return DR_END_OF_FILE;
    }
    length = (b[0] & 0x0F) * 256 + b[1];
    if (length == 0) {
      if (!ReadExact(b + 2, 2)) {
        errorText = VString(skipped ? "MF80717: File corrupted" : "MF80722: File corrupted");
        return DR_CORRUPT;
      }
      length = b[2] * 256 + b[3];
    }
    if (!skipped) return DR_OK;
    if (type == 0 && length > 3) length -= 2;
    if (!DropBytes(length)) {
      errorText = VString("MF80718: File corrupted");
      return DR_CORRUPT;
    }
    DrStatus status = SkipAlignment(errorText);
    if (status != DR_OK) return status;
    if (type == 8) {
      unsigned char r = 0;
      if (!ReadExact(&r, 1) || !DropBytes(r)) {
        errorText = VString("MF82001: File corrupted");
        return DR_CORRUPT;
      }
      status = SkipAlignment(errorText);
      if (status != DR_OK) return status;
    }
    afterSkip = true;
  }
}

DrStatus DrMf8FileReader::ReadIndexedRecord(LVString& data, VString& errorText) {
  int32_t length = 0, type = 0;
  DrStatus status = ReadRecordHeader(length, type, errorText);
  if (status != DR_OK) return status;
  if (length > RecLen && !Compressed) {
    errorText = VStringPrintf("MF80723: %s: file corrupted. Attempt to read %d bytes when %d possible.",
                              fd->DataFileName.CStr(), int(length), int(RecLen));
    return DR_CORRUPT;
  }
  if (feof(DataFile)) {
    errorText = VString("MF80724: End of file reached.");
    return DR_END_OF_FILE;
  }
  if (ferror(DataFile)) {
    errorText = VString("MF80725: Error while reading");
    return DR_CORRUPT;
  }
  std::vector<unsigned char> buf(size_t(length) + 1, 0);
  const size_t got = length > 0 ? fread(buf.data(), 1, size_t(length), DataFile) : 0;
  if (got == 0 && length > 0) {
    errorText = VString("MF80726: No data read");
    return DR_END_OF_FILE;
  }
  if (got < size_t(length)) {
    errorText = VString("MF80727: File corrupted");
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
  status = SkipAlignment(errorText);
  if (status != DR_OK) return status;
  if (type == 5) {
    unsigned char r = 0;
    if (!ReadExact(&r, 1) || !DropBytes(r)) {
      errorText = VString("MF82001: File corrupted");
      return DR_CORRUPT;
    }
    status = SkipAlignment(errorText);
    if (status != DR_OK) return status;
  }
  return DR_OK;
}

DrStatus DrMf8FileReader::PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) {
  if (fd->Organization != DR_ORG_INDEXED || !fd->KeyFieldSets || indexNumber >= fd->KeyFieldSets->Count) {
    errorText = VStringPrintf("MF80705: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  const DrKeyFieldSet& set = fd->KeyFieldSets->Items[indexNumber];
  if (mode == DR_READ_KEY && keyArg == 0 && set.DupLen == 0) {
    errorText = VString("MF80706: Record not found.");
    return DR_NOT_FOUND;
  }
  if (set.KeyNo < 0 || set.KeyNo >= Indexes->Count) {
    errorText = VStringPrintf("MF80705: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  DrMf8CobolIndex& index = Indexes->Items[set.KeyNo];
  uint32_t position = 0, high = 0;
  int found = 2;
  if (index.Levels > 0) {
    if (mode == DR_READ_KEY) {
      const DrMf8CobolDictionary& root = index.Dictionaries[0];
      LVString key = BuildKeyBuffer(indexNumber, root.KeyLen);
      DrCobolValueArray value(root.LowKey);
      value.SetPartial(reinterpret_cast<const unsigned char*>(key.Text()), uint32_t(key.Len()));
      found = index.FindKey(value, position, high, keyArg);
    } else {
      found = index.NextKey(position, high);
    }
  }
  if (found == 4) {
    errorText = VString("MF80708: Index file corrupted.");
    return DR_CORRUPT;
  }
  if (found != 0) {
    errorText = VString("MF0306: Record not found");
    return DR_NOT_FOUND;
  }
  const uint64_t target = uint64_t(high) << 32 | position;
  if (target > uint64_t(INT64_MAX) || fseeko(DataFile, off_t(target), SEEK_SET) != 0 ||
      ftello(DataFile) != off_t(target)) {
    errorText = VString("MF80709: Index file corrupted.");
    return DR_CORRUPT;
  }
  return DR_OK;
}
