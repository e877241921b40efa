// The "MF" and "MFSCO" readers: sequential, relative, IDXFORMAT 3/4, SCO
// and old-format indexed files.
#include <sys/types.h>

#include <new>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/file_input.h"
#include "access/readers/mf.h"
#include "access/readers/mf_messages.h"
#include "access/readers/reader_kinds.h"
#include "access/readers/relative_markers.h"

namespace {

// Opens and reads the indexed files of the "MF" and "MFSCO" kinds and registers both kinds, with
// "MF8" beside them. An open checks the file's signature and record length, then loads the index
// and builds the key field sets; the base class does the reading and calls back here for record
// ends, key searches and the end of the records. Kind steers those callbacks: an open may switch
// it, and ForgetKeys puts it back. When file-order reading ends, the data file is compared once
// with its index, so that a file cut between two records is reported as damage.
class RegRdMf : public RegRdBase {
 public:
  RegRdMf() : RegRdBase("MF", "MicroFocus Cobol data files", {.StatKindAdjustment = 1}) {}
  // Null when memory runs out, since the allocation does not throw.
  DrFileReader* CreateReader() override { return new (std::nothrow) DrMfFileReader(DrMfVariant::Plain); }
};
class RegRdMfSCO : public RegRdBase {
 public:
  RegRdMfSCO() : RegRdBase("MFSCO", "MicroFocus SCO Cobol data files", {}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrMfFileReader(DrMfVariant::Sco); }
};
class RegRdMf8 : public RegRdBase {
 public:
  RegRdMf8() : RegRdBase("MF8", "MicroFocus Cobol IDXFORMAT8 data files", {}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrMf8FileReader; }
};

// Big-endian, whatever the machine: the bytes 01 2C give 300. At most 65535, so the conversions to
// int32_t below cannot turn negative.
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }

}  // namespace

RegRdBase& DrMfKind() { return DrKindRegistrar<RegRdMf>(); }

RegRdBase& DrMfScoKind() { return DrKindRegistrar<RegRdMfSCO>(); }

RegRdBase& DrMf8Kind() { return DrKindRegistrar<RegRdMf8>(); }

DrMfFileReader::DrMfFileReader(DrMfVariant kind)
    : DrMfReaderBase(DrMfReaderMessages), Indexes(new DrMfCobolIndexArray), Kind(kind), KindAtCreation(kind) {}

// The files are closed here because the base class's destructor can no longer reach this class's
// CloseFiles, and so would leave IndexFile open.
DrMfFileReader::~DrMfFileReader() {
  CloseFiles();
  delete Indexes;
}

void DrMfFileReader::CloseFiles() {
  CloseData();
  if (IndexFile) fclose(IndexFile);
  // Cleared so that a second call, such as the destructor's after a failed open, does not close
  // the stream twice; LookForCut also takes null to mean that there is no index.
  IndexFile = nullptr;
}

// Undoes what the last open learnt. Without the reset of Kind, a reader that once met an
// old-format file would go on treating the next file's records as bare slots.
void DrMfFileReader::ForgetKeys() {
  Indexes->Clear();
  Kind = KindAtCreation;
  CutLookedFor = false;
  CutReport = VString();
}

// SCO and old-format files hold bare slots of RecLen bytes instead, see SlotsOfRecLen.
bool DrMfFileReader::HasRecordHeaders() const { return fd && fd->Organization == DR_ORG_INDEXED && Kind == DrMfVariant::Plain; }

DrStatus DrMfFileReader::OpenIndexedOrganization(int32_t mode, VString& errorText) {
  if (Kind == DrMfVariant::Sco && fd->Layout.IndexVariant == 0) return OpenScoIndexed(mode, errorText);
  return OpenIndexed(mode, errorText);
}

DrStatus DrMfFileReader::OpenIndexed(int32_t mode, VString& errorText) {
  DrStatus status = OpenDataFile("MF0102: No file name given.", "MF0103: Cannot open file %s.", errorText);
  if (status != DR_OK) return status;
  const VString& name = fd->DataFileName;
  // The header is a record of 126 bytes after its 2-byte record header: a
  // file of no records is that alone.
  unsigned char h[128];
  if (!ReadHeader(DataFile, h, sizeof h, "MF0104: File '%s' corrupted", "header", name, errorText)) return DR_CORRUPT;
  // The bytes 04 00 00 04 mark the old format. Its open starts afresh with a longer header of 1024
  // bytes, so the data file is closed first and opened again there.
  if (h[0] == 4 && h[1] == 0 && h[2] == 0 && h[3] == 4) {
    CloseData();
    return OpenOldIndexed(mode, errorText);
  }
  // An IDXFORMAT8 file gives 8 here and is refused like a file of no known format.
  if (DrMfGetHeaderFormat(h) != 4) {
    errorText = VStringPrintf("MF0105: File '%s' has wrong signature.", name.CStr());
    CloseData();
    return DR_OTHER;
  }
  const int32_t maxLen = int32_t(Be16(h + 56));
  status = CheckMaxRecLen(maxLen, "MF0106: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                          errorText);
  if (status != DR_OK) return status;
  // With no fields in the layout the key parts have nothing to refer to, so the open goes on in
  // the mode that adds them.
  if (mode == DR_OPEN_NORMAL && fd->Layout.Fields.Count == 0) mode = DR_OPEN_ADD_KEYS;
  RecLen = maxLen;
  MinRecLen = int32_t(Be16(h + 60));
  // The header names the data compression routine (0: none). The type of
  // the first record says nothing: it may be a system record of a plain file.
  Compressed = h[kMfCompressionByte] != 0 ? 1 : 0;
  // The first record follows the header directly, at offset 128. Records after headers are read
  // from blocks that leave the stream's position alone, so it must be right before reading starts.
  fseeko(DataFile, sizeof h, SEEK_SET);
  status = OpenKeys(0, mode, errorText);
  if (status != DR_OK) return status;
  // The header alone is a file of no records, unless its index names some:
  // then a cut took them.
  if (DrFileSize(DataFile) == int64_t(sizeof h) && IndexHoldsKeys()) {
    errorText = VStringPrintf(
        "MF0104: File '%s' corrupted: it ends at offset %d, right after its header, but its index file '%s' holds "
        "the keys of records.",
        name.CStr(), int(sizeof h), IndexFileName.CStr());
    // The index is open by now too, so CloseData alone would not do.
    CloseFiles();
    return DR_CORRUPT;
  }
  return DR_OK;
}

bool DrMfFileReader::IndexHoldsKeys() {
  for (int32_t i = 0; i < Indexes->Count; ++i) {
    const DrMfCobolIndex& index = Indexes->Items[i];
    if (index.Levels > 0 && index.Dictionaries[0].GetEntryCount() > 0) return true;
    // The keys of a compressed file are opened without their nodes.
    DrKeyEntryCounts counts;
    if (index.Levels == 0 && DrMfCountKeyEntries(this, index, 0, counts) && counts.Records > 0) return true;
  }
  return false;
}

// A data file cut right after a whole record reads to its end like a whole
// one; only its index tells that records followed. Every record has an
// entry of the first key: the entries' positions are looked at only where
// they outnumber the records read (an SCO file's slots).
VString DrMfFileReader::LookForCut() {
  if (Indexes->Count == 0 || !IndexFile || !DataFile) return VString();
  const int64_t size = DrFileSize(DataFile);
  const bool sco = Kind == DrMfVariant::Sco;
  // The length is checked before it divides the size below.
  if (size < 0 || (sco && RecLen <= 0)) return VString();
  // A slot cut in the middle does not count: 1050 bytes of 100-byte slots are 10 records.
  const int64_t read = sco ? size / RecLen : RecordsAfterHeaders;
  const DrMfCobolIndex& first = Indexes->Items[0];
  DrKeyEntryCounts counts;
  // The usual end of a whole file: the index names no more records than were read, and the second
  // pass over its entries is spared.
  if (!DrMfCountKeyEntries(this, first, 0, counts) || counts.Records <= read) return VString();
  // Positions in the key's own terms: SCO slots are numbered from 1.
  const uint64_t end = sco ? uint64_t(read) + 1 : uint64_t(size);
  if (!DrMfCountKeyEntries(this, first, end, counts) || counts.Beyond == 0) return VString();
  return DrCutShortReport(fd->DataFileName, size, &IndexFileName, counts);
}

// Turns the normal end into DR_CORRUPT when the index names records beyond it. Other statuses pass
// unchanged, as do files that are not indexed and old-format ones, for which no index is opened.
// The answer is kept, so reading at the end again repeats the report without counting the keys
// again.
DrStatus DrMfFileReader::EndOfRecords(DrStatus status, VString& errorText) {
  if (status != DR_END_OF_FILE || Kind == DrMfVariant::OldIndexed || fd->Organization != DR_ORG_INDEXED) return status;
  if (!CutLookedFor) {
    CutLookedFor = true;
    CutReport = LookForCut();
  }
  if (CutReport.IsEmpty()) return status;
  errorText = CutReport;
  return DR_CORRUPT;
}

DrStatus DrMfFileReader::OpenOldIndexed(int32_t mode, VString& errorText) {
  (void)mode;
  DrStatus status = OpenDataFile("MF0102o: No file name given.", "MF0103o: Cannot open file %s.", errorText);
  if (status != DR_OK) return status;
  const VString& name = fd->DataFileName;
  std::vector<unsigned char> h(1024);
  if (!ReadHeader(DataFile, h.data(), h.size(), "MF0104o: File '%s' corrupted", "header", name, errorText))
    return DR_CORRUPT;
  if (!(h[0] == 4 && h[1] == 0 && h[2] == 0 && h[3] == 4)) {
    errorText = VStringPrintf("MF0105o: File '%s' has wrong signature.", name.CStr());
    CloseData();
    return DR_OTHER;
  }
  // Set only once the signature is sure; from here on the base class reads slots of RecLen bytes.
  Kind = DrMfVariant::OldIndexed;
  const int32_t recLen = int32_t(Be16(&h[90]));
  status = CheckMaxRecLen(recLen, "MF0106o: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                          errorText);
  if (status != DR_OK) return status;
  RecLen = MinRecLen = recLen;
  Compressed = 0;
  // The set stays empty: an old-format file is read without keys.
  return NewKeyFieldSets("MF0107: Not enough memory", errorText);
}

DrStatus DrMfFileReader::OpenScoIndexed(int32_t mode, VString& errorText) {
  DrStatus status = OpenDataFile("MF0142: No file name given.", "MF0143: Cannot open file %s.", errorText);
  if (status != DR_OK) return status;
  const VString& name = fd->DataFileName;
  // Two names are tried: for CUST.DAT first CUST.DAT.idx, then CUST.idx.
  VString indexName = name + VString(".idx");
  FILE* index = DrOpenRegularFile(indexName.CStr());
  if (!index) {
    errorText = VString("Cannot open index file");
    indexName = VogChangeFileExt(name, VString(".idx"));
    index = DrOpenRegularFile(indexName.CStr());
    if (!index) {
      CloseData();
      return DR_NO_FILE;
    }
  }
  unsigned char h[129];
  const bool read = ReadHeader(index, h, sizeof h, "MF0104s: File '%s' corrupted", "header", indexName, errorText);
  fclose(index);
  // ReadHeader has closed the data file already, although it was the index that fell short.
  if (!read) return DR_CORRUPT;
  if (h[0] != 0xFE) {
    errorText = VStringPrintf("MF0105s: File '%s' has wrong signature.", indexName.CStr());
    CloseData();
    return DR_OTHER;
  }
  const int32_t length = int32_t(Be16(h + 13));
  const int32_t marker = DrProbeMarkerSize(DataFile, length);
  // The layout may give the record's length without the marker that follows each slot. With length
  // 100 and a marker of 1 it becomes 101, which the check below then accepts; on a second open 101
  // no longer equals 100, so the marker is not added twice.
  if (length == fd->Layout.MaxRecordLength) fd->Layout.MaxRecordLength = length + marker;
  // SCO data has no header: the slots begin at offset 0, wherever the probe left the stream.
  fseeko(DataFile, 0, SEEK_SET);
  status = CheckMaxRecLen(length + marker,
                          "MF0106: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                          errorText);
  if (status != DR_OK) return status;
  if (mode == DR_OPEN_NORMAL && fd->Layout.Fields.Count == 0) mode = DR_OPEN_ADD_KEYS;
  RecLen = MinRecLen = length + marker;
  MarkerSize = marker;
  Compressed = 0;
  Kind = DrMfVariant::Sco;
  return OpenKeys(1, mode, errorText);
}

DrStatus DrMfFileReader::OpenKeys(int sco, int32_t mode, VString& errorText) {
  DrStatus status = DrMfOpenIndexFile(this, sco, errorText);
  // A missing index is no error here: the file opens without keys and can still be read in file
  // order.
  if (status != DR_OK && status != DR_NO_FILE) {
    CloseFiles();
    return status;
  }
  status = NewKeyFieldSets("MF0107: Not enough memory", errorText);
  if (status != DR_OK) return status;
  return DefineKeys(mode, errorText);
}

DrStatus DrMfFileReader::DefineKeys(int32_t mode, VString& errorText) { return DefineKeysOf(*Indexes, mode, errorText); }

DrStatus DrMfFileReader::FinishRecord(bool trailer, bool skipped, VString& errorText) {
  if (trailer) {
    unsigned char r[2];
    // The trailer starts with its own length, big-endian and counting these two bytes: 00 06
    // leaves 4 bytes to drop.
    if (!ReadExact(r, 2) || !DropBytes(int32_t(r[0]) * 256 + r[1] - 2)) {
      errorText = VString(skipped ? Msg.SkipData : Msg.FillCut);
      return DR_CORRUPT;
    }
  }
  // Records start at multiples of 4, so this must come after the trailer, or the next header would
  // be read from the wrong place.
  if (!SkipFill(4)) {
    errorText = VString(skipped ? Msg.SkipFill : Msg.FillCut);
    return DR_CORRUPT;
  }
  return DR_OK;
}

// The IDXFORMAT 3/4 format defines the record types 0 to 8 (those passed
// over and the user records); a header of another type is damage: what it
// covers cannot be told from a record.
DrStatus DrMfFileReader::CheckRecordType(int32_t type, int64_t start, VString& errorText) {
  if (type <= 8) return DR_OK;
  errorText = VStringPrintf(
      "MF0333: File '%s' corrupted: the record at offset %lld is of type %d, which no record of an IDXFORMAT 3/4 "
      "file has.",
      fd->DataFileName.CStr(), static_cast<long long>(start), int(type));
  return DR_CORRUPT;
}

DrStatus DrMfFileReader::PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) {
  // Refused before any search, so the file position stays as it was.
  if (Compressed) {
    errorText = VString("MF0328: Reading by Index not implemented for compressed files.");
    return DR_NOT_IMPLEMENTED;
  }
  return PositionByKeyIn(*Indexes, mode, indexNumber, keyArg, errorText);
}
