// The "MF8" reader: IDXFORMAT8 indexed files (and sequential and relative
// files read as "MF" reads them).
#include <sys/types.h>

#include <new>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/file_input.h"
#include "access/readers/mf.h"
#include "access/readers/mf_messages.h"

namespace {
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }
}  // namespace

DrMf8FileReader::DrMf8FileReader() : DrMfReaderBase(DrMf8ReaderMessages), Indexes(new DrMf8CobolIndexArray) {}

DrMf8FileReader::~DrMf8FileReader() { delete Indexes; }

void DrMf8FileReader::ForgetKeys() {
  Indexes->Clear();
  NodeBeyondEnd = 0;
}

bool DrMf8FileReader::HasRecordHeaders() const { return fd && fd->Organization == DR_ORG_INDEXED; }

DrStatus DrMf8FileReader::OpenIndexedOrganization(int32_t mode, VString& errorText) {
  return OpenIndexed(mode, errorText);
}

DrStatus DrMf8FileReader::OpenIndexed(int32_t mode, VString& errorText) {
  DrStatus status = OpenDataFile("MF80501: No file name given.", "MF80502: Cannot open file %s.", errorText);
  if (status != DR_OK) return status;
  const VString& name = fd->DataFileName;
  std::vector<unsigned char> h(1024);
  if (!ReadHeader(DataFile, h.data(), h.size(), "MF80503: File '%s' corrupted", "header", name, errorText))
    return DR_CORRUPT;
  if (DrMfGetHeaderFormat(h.data()) != 8) {
    errorText = VStringPrintf("MF80504: File '%s' has wrong signature.", name.CStr());
    CloseData();
    return DR_OTHER;
  }
  FormatLevel = h[50];
  int32_t headerSize = 0, type = 0;
  DataStart = DrMfParseRecordHeader(h.data(), headerSize, type) + headerSize;
  const int32_t maxLen = int32_t(Be16(&h[56]));
  status = CheckMaxRecLen(maxLen, "MF80505: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                          errorText);
  if (status != DR_OK) return status;
  if (mode == DR_OPEN_NORMAL && fd->Layout.Fields.Count == 0) mode = DR_OPEN_ADD_KEYS;
  RecLen = maxLen;
  MinRecLen = int32_t(Be16(&h[60]));
  LiveRecords = Be32(&h[68]);
  // The list of free records must be in the file: a file that ends before
  // it was cut, and records after the cut are lost. Positions are 64-bit.
  FreeListPos = DrReadBigEndian64(&h[152], 8);
  if (FreeListPos != 0) {
    unsigned char b[2];
    const bool sought = FreeListPos <= uint64_t(INT64_MAX) && fseeko(DataFile, off_t(FreeListPos), SEEK_SET) == 0;
    if (!sought) {
      errorText =
          VStringPrintf("MF80507: File '%s' corrupted: its list of free records is at offset %llu, beyond any file.",
                        name.CStr(), static_cast<unsigned long long>(FreeListPos));
      CloseData();
      return DR_CORRUPT;
    }
    if (!ReadHeader(DataFile, b, 2, "MF80507: File '%s' corrupted", "list of free records", name, errorText))
      return DR_CORRUPT;
  }
  // The header names the data compression routine (0: none), as in
  // IDXFORMAT 3/4 files.
  Compressed = h[kMfCompressionByte] != 0 ? 1 : 0;
  fseeko(DataFile, DataStart, SEEK_SET);
  status = DrMf8OpenIndexFile(this, errorText);
  if (status != DR_OK && status != DR_NO_FILE) {
    CloseFiles();
    return status;
  }
  status = NewKeyFieldSets("MF80506: Not enough memory", errorText);
  if (status != DR_OK) return status;
  status = DefineKeys(mode, errorText);
  if (status != DR_OK) return status;
  // Every live record, wherever it lies, is read in file order from the end
  // of the header record; index blocks, the free list and deleted records
  // are records of types that are passed over.
  fseeko(DataFile, off_t(DataStart), SEEK_SET);
  clearerr(DataFile);
  RecordsInFileOrder = 0;
  FileOrderOnly = true;
  return DR_OK;
}

DrStatus DrMf8FileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) {
  // A key, record-number or backward read moves the file position: the
  // records read in file order are then no count of the file's.
  if (recNo >= 0 || (mode >= 0 && indexNumber >= 0) || mode == DR_READ_PREV) FileOrderOnly = false;
  const DrStatus status = DrMfReaderBase::Read(mode, indexNumber, keyArg, recNo, errorText);
  if (status == DR_OK && FileOrderOnly) ++RecordsInFileOrder;
  return status;
}

DrStatus DrMf8FileReader::DefineKeys(int32_t mode, VString& errorText) { return DefineKeysOf(*Indexes, mode, errorText); }

DrStatus DrMf8FileReader::SkipAlignment(VString& errorText) {
  if (!SkipFill(8)) {
    errorText = VString("MF82001: File corrupted");
    return DR_CORRUPT;
  }
  return DR_OK;
}

// The data and the trailer count are each followed by fill bytes.
DrStatus DrMf8FileReader::FinishRecord(bool trailer, bool /*skipped*/, VString& errorText) {
  DrStatus status = SkipAlignment(errorText);
  if (status != DR_OK || !trailer) return status;
  unsigned char r = 0;
  if (!ReadExact(&r, 1) || !DropBytes(r)) {
    errorText = VString("MF82001: File corrupted");
    return DR_CORRUPT;
  }
  return SkipAlignment(errorText);
}

DrStatus DrMf8FileReader::PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) {
  // An index whose nodes were cut off finds nothing right.
  if (NodeBeyondEnd != 0) {
    errorText = VString(Msg.IndexCorrupted);
    return DR_CORRUPT;
  }
  return PositionByKeyIn(*Indexes, mode, indexNumber, keyArg, errorText);
}

DrStatus DrMf8FileReader::EndOfRecords(DrStatus status, VString& errorText) {
  if (NodeBeyondEnd != 0) {
    // The last record ended where the file ends, but the index lies beyond:
    // records after the cut may be lost.
    errorText = VStringPrintf(
        "Error while reading: the data file was cut short: it ends at offset %lld, before the index node at offset "
        "%llu; records that followed are lost.",
        static_cast<long long>(DrFileSize(DataFile)), static_cast<unsigned long long>(NodeBeyondEnd));
    return DR_CORRUPT;
  }
  if (!FileOrderOnly || RecordsInFileOrder == int64_t(LiveRecords)) return status;
  // The header counts the live records: a table of another number of rows
  // lacks records or holds some that the file no longer has.
  errorText = VStringPrintf(
      "Error while reading: the header of '%s' counts %lu live records, but %lld were read in file order: the file "
      "is damaged, and the table may lack records or hold deleted ones.",
      fd->DataFileName.CStr(), static_cast<unsigned long>(LiveRecords), static_cast<long long>(RecordsInFileOrder));
  return DR_CORRUPT;
}
