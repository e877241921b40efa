// The "RM" and "FSC" readers: RMKF indexed files (blocks, compressed
// records, keys in the header area), fixed-length sequential and
// line-sequential files.
#include "access/readers/rm.h"

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "access/datafile.h"
#include "access/field.h"
#include "access/file_input.h"
#include "access/keys.h"
#include "access/readers/reader_kinds.h"
#include "access/readers/seq_reader.h"

// Reads the records of RM and FSC files and hands each one to the layout of the file description.
// Open chooses the path by organization: an indexed file has its header checked, its key indexes
// loaded and its key field sets built, while the other kinds need little more than a record
// length. An indexed record is found by key or in file order, then unpacked from Block through
// Packed into Record, and Deliver passes it on. Both ways share CurrentBlock and BlockPos, so a
// read in file order continues after the record last read by key.
static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");

namespace {

// Both kinds create the same reader class; only the variant passed here tells them apart later.
// The nothrow form gives a null pointer when there is no memory for the reader object, so a caller
// has to test the result.
class RegRdRm : public RegRdBase {
 public:
  RegRdRm() : RegRdBase("RM", "RM/RM85 Cobol data files", {.RmStatRules = true}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrRmFileReader(DrRmVariant::Rm); }
};
class RegRdRmF : public RegRdBase {
 public:
  RegRdRmF() : RegRdBase("FSC", "FSC RMKF Cobol files", {.StatKindAdjustment = 3}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrRmFileReader(DrRmVariant::Fsc); }
};

// Two-byte numbers are stored high byte first: the bytes 02 00 give 512. The result is at most
// 65535, which bounds every block size, record length and entry length read through it.
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }

// A block smaller than the smallest data block cannot hold one.
constexpr int32_t kMinBlockSize = 12;
// Bytes of a data block before its record entries (type and used length).
constexpr int32_t kDataBlockHeader = 8;

}  // namespace

RegRdBase& DrRmKind() { return DrKindRegistrar<RegRdRm>(); }

RegRdBase& DrFscKind() { return DrKindRegistrar<RegRdRmF>(); }

// These sizes are presets only: Open sets BlockSize again, and OpenIndexed takes both sizes from
// the file's header.
DrRmFileReader::DrRmFileReader(DrRmVariant kind)
    : BlockSize(kind == DrRmVariant::Fsc ? 1024 : 512),
      HeaderSize(kind == DrRmVariant::Fsc ? 1024 : 512),
      Kind(kind),
      Indexes(new DrRmCobolIndexArray) {}

DrRmFileReader::~DrRmFileReader() {
  // Only the reader's own file and blocks are released here. Close would also reset the layout and
  // key field sets of the file description, which the reader does not own.
  CloseData();
  delete Indexes;
}

// May be called repeatedly. The null DataFile it leaves is what Read and Close test to see that no
// file is open.
void DrRmFileReader::CloseData() {
  if (DataFile) fclose(DataFile);
  DataFile = nullptr;
  Blocks.Stop();
}

int32_t DrRmFileReader::GetKeyCount() { return Indexes->Count; }

const DrCobolFieldCoordArray* DrRmFileReader::GetKeyInfo(int32_t keyNo) {
  if (keyNo < 0 || keyNo >= Indexes->Count) return nullptr;
  // The result points into Indexes and is not the caller's to free. Open and Close clear that
  // array, so it must not be kept across them.
  return &Indexes->Items[keyNo].KeyParts;
}

// ---- opening and closing ----

DrStatus DrRmFileReader::Open(int32_t mode, VString& errorText) {
  DrStatus status = BecomeFileReader(errorText);
  if (status != DR_OK) return status;
  // A reader opened again starts afresh.
  CloseData();
  Indexes->Clear();
  DupKeyCount = 0;
  MinRecLen = 0;
  Lines = DrLineReading();
  RecordsInFileOrder = 0;
  CutLookedFor = false;
  CutReport = VString();
  const VString& name = fd->DataFileName;
  CurrentBlock = 0;
  if (fd->Organization == DR_ORG_INDEXED && IsAsciiTransferred(name)) {
    errorText = VString("RM0111: File corrupted (It was downloaded in ASCII mode).");
    return DR_OTHER;
  }
  DataFile = DrOpenRegularFile(name.CStr());
  if (!DataFile) {
    errorText = VString("Cannot open file.");
    return DR_CANNOT_OPEN;
  }
  BlockSize = 1024;
  // For an indexed file this value is provisional: OpenIndexed compares the layout's length with
  // the file's and then uses the file's.
  MaxRecLen = fd->Layout.MaxRecordLength;
  // The record buffer is made when the first record is read, so that a
  // record length is never allocated before the file is known to hold it.
  Record.clear();
  RecordLen = 0;
  Packed.assign(1024, 0);
  PackedLen = 0;
  switch (fd->Organization) {
    case DR_ORG_RELATIVE:
      CloseData();
      errorText = VString("RM0106: Relative file cannot be read.");
      return DR_BAD_ORGANIZATION;
    case DR_ORG_INDEXED:
      return OpenIndexed(mode, errorText);
    case DR_ORG_LINE_SEQUENTIAL:
      // Two bytes for the line end are added to the length below; above this limit the sum would
      // overflow 32 bits.
      if (MaxRecLen > INT32_MAX - 2) {
        CloseData();
        errorText = VStringPrintf("RM0108: Record length %ld is too large.", long(MaxRecLen));
        return DR_OTHER;
      }
      status = DrRefuseBerkeleyDb(DataFile, errorText);
      if (status != DR_OK) {
        CloseData();
        return status;
      }
      // The line end is part of the record.
      Record.assign(size_t(DrLineRecordLength(DataFile, MaxRecLen > 0 ? MaxRecLen : 0, fd->Layout)) + 2, 0);
      // Lines keeps the length without the line end, while MaxRecLen includes it: a layout of 80
      // bytes gives 80 here and 82 below. A negative length counts as 0.
      Lines.RecordLength = MaxRecLen > 0 ? MaxRecLen : 0;
      Lines.Layout = &fd->Layout;
      MaxRecLen = MaxRecLen > 0 ? MaxRecLen + 2 : 2;
      break;
    default:
      status = DrCheckFixedLengthRecords(DataFile, MaxRecLen, errorText);
      if (status != DR_OK) {
        CloseData();
        return status;
      }
      // Only fixed-length records start the blocks at open. Lines are read from DataFile directly,
      // and an indexed file starts them with its first ReadBlock.
      Blocks.Start(DataFile, 0);
      break;
  }
  errorText = VString();
  return DR_OK;
}

DrStatus DrRmFileReader::OpenIndexed(int32_t mode, VString& errorText) {
  const char* name = fd->DataFileName.CStr();
  unsigned char h[128];
  // The fields used from these 128 bytes are the signature at 6, the shortest and longest record
  // length at 16 and 18, and the block and header sizes at 26 and 28. Every failure up to the key
  // field sets closes the data file, so that a refused file does not look open.
  if (fread(h, 1, sizeof h, DataFile) != sizeof h) {
    CloseData();
    errorText = VStringPrintf("RM0101: File '%s' corrupted.", name);
    return DR_OTHER;
  }
  if (std::memcmp(h + 6, "RMKF", 4) != 0) {
    CloseData();
    errorText = VStringPrintf("RM0102: File '%s' corrupted: wrong signature.", name);
    return DR_OTHER;
  }
  const int32_t fileMax = int32_t(Be16(h + 18));
  // A layout without fields describes nothing that could disagree, so the file's own record length
  // is accepted for it.
  if (fileMax != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    CloseData();
    errorText = VStringPrintf("RM0103: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(fileMax));
    return DR_RECLEN_DIFFERS;
  }
  // Without any fields the key parts would have nothing to refer to, so a normal open is turned
  // into one that creates fields for them.
  if (fd->Layout.Fields.Count == 0 && mode == DR_OPEN_NORMAL) mode = DR_OPEN_ADD_KEYS;
  BlockSize = int32_t(Be16(h + 26));
  HeaderSize = int32_t(Be16(h + 28));
  MaxRecLen = fileMax;
  MinRecLen = int32_t(Be16(h + 16));
  // With a block smaller than a data block's header, reading in file order
  // would never get past the first blocks.
  if (BlockSize < kMinBlockSize) {
    CloseData();
    errorText = VStringPrintf("RM0107: File '%s' corrupted: block size %d.", name, int(BlockSize));
    return DR_OTHER;
  }
  // No block is held yet. Together with BlockPos at -1 this makes the first read in file order
  // begin at block 0.
  CurrentBlock = -1;
  Block.assign(size_t(BlockSize), 0);
  BlockUsed = 0;
  Packed.assign(size_t(BlockSize), 0);
  // Expand never writes past this size, so the length from the header is the limit for every
  // unpacked record.
  Record.assign(size_t(MaxRecLen), 0);
  BlockPos = -1;
  // DrRmLoadIndex reads the whole header area from the current position, so the 128 bytes already
  // consumed must be read again from offset 0.
  if (fseeko(DataFile, 0, SEEK_SET) != 0) {
    CloseData();
    errorText = VStringPrintf("RM0101: File '%s' corrupted.", name);
    return DR_OTHER;
  }
  DrStatus status = DrRmLoadIndex(fd, errorText);
  if (status != DR_OK) {
    CloseData();
    // The load adds keys one at a time and may fail after some are in the array, so those are
    // dropped as well.
    Indexes->Clear();
    return status;
  }
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) {
    CloseData();
    errorText = VString("RM0104: Not enough memory");
    return DR_NO_MEMORY;
  }
  fd->SetKeyFieldSets(sets);
  status = DefineKeys(mode, errorText);
  if (status != DR_OK) return status;
  errorText = VString();
  return DR_OK;
}

DrStatus DrRmFileReader::DefineKeys(int32_t mode, VString& errorText) {
  DrRecordDescr& layout = fd->Layout;
  for (int32_t i = 0; i < Indexes->Count; ++i) {
    const DrRmCobolIndex& index = Indexes->Items[i];
    for (int32_t j = 0; j < index.KeyParts.Count; ++j) {
      const DrCobolFieldCoord& part = index.KeyParts.Items[j];
      // An existing field with the same offset and length is reused. In the other modes a part
      // without a field is passed over and no field is made for it.
      if (DrRecordDescr::FindField(&layout, part.Offset, part.Length) >= 0 || mode != DR_OPEN_ADD_KEYS) continue;
      DrFieldDescr f;
      // Numbers in the name start at 1: the second part of key 0 becomes AUTOCREATED-KEY-1-PART-2.
      f.Name = VStringPrintf("AUTOCREATED-KEY-%d-PART-%d", int(i + 1), int(j + 1));
      f.Offset = part.Offset;
      f.Length = part.Length;
      layout.Fields.Add(f);
      if (DrRecordDescr::FindField(&layout, part.Offset, part.Length) < 0) {
        // Close empties errorText when it succeeds, so the message has to be set after it.
        Close(errorText);
        errorText = VString("Error RM0105: Fatal error.");
        return DR_OTHER;
      }
    }
    // The position i ties the field sets to their index: ReadByKey goes from a set's KeyNo to the
    // entry of Indexes.
    fd->AddKeyFieldSets(index.KeyParts, i, index.DupLen);
  }
  return DR_OK;
}

DrStatus DrRmFileReader::Close(VString& errorText) {
  // A second Close is reported as an error and leaves the file description untouched.
  if (!DataFile) return DR_CANNOT_OPEN;
  CloseData();
  if (fd) {
    fd->Layout.Reset();
    fd->SetKeyFieldSets(nullptr);
  }
  DupKeyCount = 0;
  Indexes->Clear();
  errorText = VString();
  return DR_OK;
}

// ---- reading ----

DrStatus DrRmFileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                              VString& errorText) {
  // Requests that no organization supports are refused first, before the file is even looked at: a
  // record number is never accepted, with or without an index.
  if (indexNumber >= 0 && recNo >= 0) {
    errorText = VString("RM0301: DrRmFileReader::Read(): index_number and rec_no mismatch");
    return DR_OTHER;
  }
  if (indexNumber < 0 && recNo >= 0) {
    errorText = VString("RM0302: DrRmFileReader::ReadByRecNo(): function not implemented.");
    return DR_NOT_IMPLEMENTED;
  }
  if (!DataFile || !fd) {
    errorText = VString("RM0303: File was not opened.");
    return DR_CANNOT_OPEN;
  }
  if (indexNumber < 0 && mode == DR_READ_PREV) {
    errorText = VString("RM0304: DrRmFileReader::ReadPrev() not implemented.");
    return DR_NOT_IMPLEMENTED;
  }
  if (fd->Organization == DR_ORG_RELATIVE) {
    errorText = VString("RM0305: DrRmFileReader: cannot read relative file.");
    return DR_BAD_ORGANIZATION;
  }
  // Reading by key needs both an index number and a mode of 0 or more; every other request that
  // got this far reads in file order.
  if (mode >= 0 && indexNumber >= 0) return ReadByKey(mode, indexNumber, keyArg, errorText);
  if (fd->Organization != DR_ORG_INDEXED) return ReadSequential(errorText);
  const DrStatus status = ReadNextRecord(errorText);
  if (status != DR_OK) return status == DR_END_OF_FILE ? EndOfRecords(errorText) : status;
  // EndOfRecords compares this count with the entries of the first key, so only records unpacked
  // in file order are added.
  ++RecordsInFileOrder;
  return Deliver(errorText);
}

// A file cut right after a whole block reads to its end like a whole one;
// only its index tells that records followed. Every record has an entry of
// the first key: the entries' blocks are looked at only where the entries
// outnumber the records read. A node of the key that the file does not
// hold (a file that grew puts nodes among its data blocks) tells it alone.
DrStatus DrRmFileReader::EndOfRecords(VString& errorText) {
  if (!CutLookedFor && Indexes->Count > 0) {
    // Set before the work, so the index is walked at most once per open, whatever the outcome.
    CutLookedFor = true;
    const int64_t size = DrFileSize(DataFile);
    const DrRmCobolIndex& first = Indexes->Items[0];
    DrKeyEntryCounts counts;
    // The first count passes 0 as the end block, which only counts entries; the second also checks
    // which blocks they name. The block count is rounded up: with blocks of 1024 bytes, a file of
    // 10300 bytes has 11, so only entries naming block 11 or higher lie beyond it. A partly held
    // last block is not counted as missing here, since ReadBlock and EntryCut report that case.
    if (size > 0 && BlockSize > 0 && DrRmCountKeyEntries(this, first, 0, counts) &&
        (counts.Records > RecordsInFileOrder || counts.NodesNotHeld > 0) &&
        DrRmCountKeyEntries(this, first, uint64_t((size + BlockSize - 1) / BlockSize), counts) &&
        (counts.Beyond > 0 || counts.NodesNotHeld > 0))
      CutReport = DrCutShortReport(fd->DataFileName, size, nullptr, counts);
  }
  // The report is kept, so reading again at the end gives the same answer instead of a plain end
  // of file.
  if (CutReport.IsEmpty()) return DR_END_OF_FILE;
  errorText = CutReport;
  return DR_CORRUPT;
}

DrStatus DrRmFileReader::ReadByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) {
  const DrKeyFieldSetArray* sets = fd->KeyFieldSets;
  if (fd->Organization != DR_ORG_INDEXED || !sets || indexNumber >= sets->Count) {
    errorText = VStringPrintf("RM0306: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  const DrKeyFieldSet& set = sets->Items[indexNumber];
  // A key without duplicates has no further record to offer after the first, so a zero key
  // argument ends here without a search.
  if (mode == DR_READ_KEY && keyArg == 0 && set.DupLen == 0) {
    errorText = VString("RM0307: Record not found.");
    return DR_NOT_FOUND;
  }
  // Index numbers count key field sets, not keys, so the key number inside the set needs its own
  // range check.
  if (set.KeyNo < 0 || set.KeyNo >= Indexes->Count) {
    errorText = VStringPrintf("RM0306: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  DrRmCobolIndex& index = Indexes->Items[set.KeyNo];
  uint32_t block = 0, recordId = 0;
  int found = 2;  // an index without loaded levels finds nothing
  if (index.Levels > 0) {
    if (mode != DR_READ_KEY) {
      found = index.NextKey(block, recordId);
    } else {
      const DrRmCobolDictionary& root = index.Dictionaries[0];
      std::vector<unsigned char> key;
      MakeKeyBuffer(indexNumber, key);
      // DrRmLoadIndex gave the root's low key one part per key part, each with its length. The
      // copy brings that division along, and SetPartial then puts the wanted bytes in.
      DrCobolValueArray value(root.LowKey);
      value.SetPartial(key.data(), uint32_t(key.size()));
      // Any non-zero key argument asks for the first record with the key.
      found = index.FindKey(value, block, recordId, keyArg != 0 ? 1 : 0);
    }
  }
  // A result of 0 means found and 4 a damaged index; anything else counts as not found.
  if (found == 4) {
    errorText = VString("RM0309: Index file corrupted.");
    return DR_CORRUPT;
  }
  if (found != 0) {
    errorText = VString("RM0308: Record not found");
    return DR_NOT_FOUND;
  }
  // An index entry gives a block number and a record id, not a byte position, so the block still
  // has to be searched for the id.
  DrStatus status = ReadRecordInBlock(int64_t(block), int32_t(recordId), errorText);
  // The index names a block that the file does not have.
  if (status == DR_END_OF_FILE) {
    errorText = VString("RM0310: Index file corrupted.");
    return DR_CORRUPT;
  }
  if (status != DR_OK) return status;
  return Deliver(errorText);
}

void DrRmFileReader::MakeKeyBuffer(int32_t keyFieldSet, std::vector<unsigned char>& buffer) {
  const LVString key = fd ? fd->KeyFieldSetBytes(keyFieldSet, ' ') : LVString();
  buffer.assign(reinterpret_cast<const unsigned char*>(key.Text()),
                reinterpret_cast<const unsigned char*>(key.Text()) + key.Len());
}

DrStatus DrRmFileReader::Deliver(VString& errorText) {
  if (fd->Layout.SetRecord(Record.data(), RecordLen) != DR_OK) {
    errorText = VString("RM0104: Not enough memory");
    return DR_NO_MEMORY;
  }
  errorText = VString();
  return DR_OK;
}

DrStatus DrRmFileReader::ReadSequential(VString& errorText) {
  if (fd->Organization == DR_ORG_LINE_SEQUENTIAL) {
    // Writers drop the trailing blanks of a line: each line is one record,
    // filled with blanks to the record length and ending with CR LF.
    if (Record.size() < 2) Record.assign(2, 0);
    DrStatus status = DrReadLineRecord(DataFile, Record.data(), int32_t(Record.size()), Lines, errorText);
    // Any status but success ends the run of lines, so the warnings gathered in Lines are passed
    // on at this point.
    if (status != DR_OK) DrWarnOfLineReading(Lines, *fd);
    if (status == DR_END_OF_FILE) {
      errorText = VString("RM0311: End of file reached.");
      return status;
    }
    if (status != DR_OK) return status;
    // The line was filled with blanks up to the buffer's size, so the whole buffer is the record.
    RecordLen = int32_t(Record.size());
    return Deliver(errorText);
  }
  const size_t want = size_t(MaxRecLen > 0 ? MaxRecLen : 0);
  // A length of 0 would take no bytes and never reach the end, so it is treated as the end of the
  // file.
  if (want == 0) {
    errorText = VString("RM0313: No data read");
    return DR_END_OF_FILE;
  }
  // The records come from the blocks: no copy, no system call per record.
  const int64_t start = Blocks.Position();
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  const DrStatus status = Blocks.Take(want, bytes, got);
  // An end with no bytes falls between two records. If some bytes were got, as when 50 are left of
  // a 100-byte record, the record is incomplete and is reported with its start position.
  if (status == DR_END_OF_FILE && got == 0) {
    errorText = VString("RM0311: End of file reached.");
    return DrEndOfFixedRecords(DataFile, int64_t(want), errorText, &fd->Layout);
  }
  if (status == DR_END_OF_FILE) return DrIncompleteFixedRecord(DataFile, start, int64_t(want), errorText, &fd->Layout);
  if (status == DR_CORRUPT) {
    errorText = VString("RM0312: Error while reading");
    return DR_CORRUPT;
  }
  // The layout gets the bytes straight from the block; Record and RecordLen are not used for
  // fixed-length files.
  if (status != DR_OK || fd->Layout.SetRecord(bytes, int32_t(want)) != DR_OK) {
    errorText = VString("RM0104: Not enough memory");
    return DR_NO_MEMORY;
  }
  errorText = VString();
  return DR_OK;
}

DrStatus DrRmFileReader::ReadBlock(int64_t n, VString& errorText) {
  // The division keeps n * BlockSize within 64 bits. OpenIndexed has refused block sizes under 12,
  // so it cannot divide by zero.
  if (n < 0 || n > INT64_MAX / BlockSize) {
    errorText = VString("End of file reached");
    return DR_END_OF_FILE;
  }
  const int64_t at = n * BlockSize;
  // From the blocks read by position: the next block in file order, or
  // one near the last, costs no system call.
  if (Blocks.Started())
    Blocks.Seek(at);
  else
    Blocks.Start(DataFile, at);
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  if (Blocks.Take(size_t(BlockSize), bytes, got) == DR_NO_MEMORY) {
    errorText = VString("RM0104: Not enough memory");
    return DR_NO_MEMORY;
  }
  // A read error ends the blocks as the file's end does.
  Block.assign(size_t(BlockSize), 0);
  // The block was filled with zeros just before, so after a short read no bytes of the previous
  // block remain behind the new ones.
  if (got > 0) std::memcpy(Block.data(), bytes, got);
  if (got == 0) {
    errorText = VString("End of file reached");
    return DR_END_OF_FILE;
  }
  // A file ends at a block boundary; of a last block that was cut off, the
  // records that are whole are still read.
  BlockPresent = int32_t(got);
  // With fewer than 8 bytes the type and used length are not both there, so nothing in the block
  // can be interpreted.
  if (BlockPresent < kDataBlockHeader) return DrIncompleteRecord(DataFile, at, -1, errorText);
  errorText = VString();
  return DR_OK;
}

DrStatus DrRmFileReader::EntryCut(int32_t entryAt, bool whole, int32_t packedLen, VString& errorText) {
  // An entry header is 4 bytes plus 4 for each key with duplicates. With one such key, an entry at
  // 8 has its header end at 16, and 100 packed bytes end at 116; if the file holds only 110 bytes
  // of the block, the entry is cut. When the header could not be read, packedLen means nothing and
  // only the header's end is tested.
  const int64_t headerEnd = int64_t(entryAt) + 4 + 4 * int64_t(DupKeyCount);
  const int64_t end = whole ? headerEnd + packedLen : headerEnd;
  if (end <= BlockPresent) return DR_OK;
  return DrIncompleteRecord(DataFile, CurrentBlock * BlockSize + entryAt, whole ? end - entryAt : -1, errorText);
}

DrStatus DrRmFileReader::ReadDataBlock(int64_t n, VString& errorText) {
  const char* name = fd->DataFileName.CStr();
  int32_t used = 0;
  if (n >= 0) {
    CurrentBlock = n;
    DrStatus status = ReadBlock(n, errorText);
    if (status != DR_OK) return status;
    const uint32_t type = Be16(Block.data());
    // Only types 6 and 7 hold records. For a block named by an index any other type is an error,
    // while the search in file order simply skips it.
    if (type != 6 && type != 7) {
      errorText = VStringPrintf("RM1101: Non-data block requested as data block in file '%s'", name);
      return DR_CORRUPT;
    }
    used = int32_t(Be16(Block.data() + 6));
  } else {
    for (;;) {
      // From -1 this starts at block 0, so header and index blocks are passed too. The loop ends
      // at a usable data block or when ReadBlock fails, at the latest at the end of the file.
      ++CurrentBlock;
      DrStatus status = ReadBlock(CurrentBlock, errorText);
      if (status != DR_OK) return status;
      const uint32_t type = Be16(Block.data());
      used = int32_t(Be16(Block.data() + 6));
      if ((type == 6 || type == 7) && used > 11) break;
    }
  }
  BlockUsed = used;
  // An entry takes at least 4 bytes after the 8-byte header, so a used length of 11 or less holds
  // none. In file order such blocks were skipped above; for a named block it is an error.
  if (used > BlockSize || used <= 11) {
    errorText = VStringPrintf("RM1102: File '%s' corrupted.\nData: %d/%d", name, int(used), int(BlockSize));
    return DR_OTHER;
  }
  BlockPos = kDataBlockHeader;
  errorText = VString();
  return DR_OK;
}

bool DrRmFileReader::ReadEntry(int32_t& recordId, int32_t& packedLen) {
  // An entry is a 2-byte id, 4 bytes per key with duplicates, a 2-byte length and the packed
  // bytes. At BlockPos 8 with one such key, the length is at 14 and the packed bytes begin at 16.
  const int64_t lengthAt = int64_t(BlockPos) + 2 + 4 * int64_t(DupKeyCount);
  if (lengthAt + 2 > BlockUsed) return false;
  recordId = int32_t(Be16(&Block[size_t(BlockPos)]));
  packedLen = int32_t(Be16(&Block[size_t(lengthAt)]));
  // BlockPos moves to the packed bytes even if the length then proves wrong, so callers save the
  // entry's start beforehand to report it.
  BlockPos = int32_t(lengthAt + 2);
  return packedLen > 0 && int64_t(BlockPos) + packedLen <= BlockUsed;
}

DrStatus DrRmFileReader::TakeRecord(int32_t packedLen, VString& errorText) {
  // Packed only grows and may be longer than the record; PackedLen marks the valid part.
  if (Packed.size() < size_t(packedLen)) Packed.resize(size_t(packedLen));
  std::memcpy(Packed.data(), &Block[size_t(BlockPos)], size_t(packedLen));
  PackedLen = packedLen;
  // Moved before the expansion, so a record that cannot be expanded is left behind and the next
  // read in file order starts at the following entry.
  BlockPos += packedLen;
  return Expand(packedLen, errorText);
}

DrStatus DrRmFileReader::ReadNextRecord(VString& errorText) {
  for (;;) {
    // Covers both a position of -1, when no block is held, and a block whose entries are used up.
    if (BlockPos < 0 || BlockPos >= BlockUsed) {
      DrStatus status = ReadDataBlock(-1, errorText);
      if (status != DR_OK) return status;
    }
    int32_t recordId = 0, packedLen = 0;
    const int32_t entryAt = BlockPos;
    const bool whole = ReadEntry(recordId, packedLen);
    // An empty entry that the file's end cuts holds no record.
    if (!whole || recordId != 0) {
      DrStatus status = EntryCut(entryAt, whole, packedLen, errorText);
      if (status != DR_OK) return status;
    }
    if (!whole) {
      errorText = VStringPrintf("RM1501: File '%s' corrupted.", fd->DataFileName.CStr());
      return DR_OTHER;
    }
    // An id of 0 marks an entry without a record: its packed bytes are stepped over and the loop
    // goes on, into the next block if necessary.
    if (recordId != 0) return TakeRecord(packedLen, errorText);
    BlockPos += packedLen;
  }
}

DrStatus DrRmFileReader::ReadRecordInBlock(int64_t block, int32_t recordId, VString& errorText) {
  // A block already held is not read again, which helps when neighbouring keys lead to the same
  // block.
  if (block != CurrentBlock) {
    DrStatus status = ReadDataBlock(block, errorText);
    if (status != DR_OK) return status;
  }
  // The search always starts at the first entry, because BlockPos may stand anywhere after an
  // earlier read and the ids are not assumed to be sorted.
  BlockPos = kDataBlockHeader;
  while (BlockPos >= 0 && BlockPos < BlockUsed) {
    int32_t id = 0, packedLen = 0;
    const int32_t entryAt = BlockPos;
    const bool whole = ReadEntry(id, packedLen);
    // Entries with other ids are passed without testing for a cut, so a whole record in a cut
    // block can still be found.
    if (!whole || id == recordId) {
      DrStatus status = EntryCut(entryAt, whole, packedLen, errorText);
      if (status != DR_OK) return status;
    }
    if (!whole) {
      errorText = VStringPrintf("RM1601: File '%s' corrupted.", fd->DataFileName.CStr());
      return DR_OTHER;
    }
    // An id of 0 never matches, even if the index asks for it, since such entries hold no record.
    if (id != 0 && id == recordId) return TakeRecord(packedLen, errorText);
    BlockPos += packedLen;
  }
  errorText = VString("RM1600: Record not found.");
  return DR_NOT_FOUND;
}

// ---- record expansion ----

DrStatus DrRmFileReader::CopyLiteral(int32_t& packedPos, int32_t& recordPos, int32_t count, VString& errorText) {
  // Both ends are tested before anything is copied, in 64 bits so that the sums cannot overflow.
  if (int64_t(recordPos) + count > int64_t(Record.size()) || int64_t(packedPos) + count > PackedLen) {
    errorText = VStringPrintf("RM1201: File '%s' corrupted.", fd->DataFileName.CStr());
    return DR_OTHER;
  }
  // With a count of 0 either position may stand at the end of its buffer, where there is no
  // element to take the address of.
  if (count > 0) std::memcpy(&Record[size_t(recordPos)], &Packed[size_t(packedPos)], size_t(count));
  packedPos += count;
  recordPos += count;
  return DR_OK;
}

DrStatus DrRmFileReader::FillRun(int32_t& recordPos, unsigned char byte, int32_t count, VString& errorText) {
  if (int64_t(recordPos) + count > int64_t(Record.size())) {
    errorText = VStringPrintf("RM1301: File '%s' corrupted.", fd->DataFileName.CStr());
    return DR_OTHER;
  }
  std::memset(&Record[size_t(recordPos)], byte, size_t(count));
  recordPos += count;
  return DR_OK;
}

DrStatus DrRmFileReader::Expand(int32_t n, VString& errorText) {
  // The record buffer holds the longest record: the limit of the output.
  int32_t out = 0;
  int32_t p = 0;
  DrStatus status = DR_OK;
  while (p < n && status == DR_OK) {
    // Each code byte selects an action. Up to 7F, that many bytes follow as they are; 80 to BF
    // give 2 to 65 blanks; C0 to D3 give 2 to 21 '0' characters; D4 to E7 give 2 to 21 zero bytes;
    // E8 to FF repeat the next byte 3 to 26 times. For example, 03 41 42 43 82 C1 expands to
    // "ABC", 4 blanks and "000", 10 bytes in all.
    const unsigned c = Packed[size_t(p++)];
    if (c <= 0x7F) {
      status = CopyLiteral(p, out, int32_t(c), errorText);
    } else if (c <= 0xBF) {
      status = FillRun(out, ' ', int32_t(c) - 0x7E, errorText);
    } else if (c <= 0xD3) {
      status = FillRun(out, '0', int32_t(c) - 0xBE, errorText);
    } else if (c <= 0xE7) {
      status = FillRun(out, 0, int32_t(c) - 0xD2, errorText);
    } else if (p >= n) {
      // A repeat code needs the byte it repeats.
      errorText = VStringPrintf("RM1201: File '%s' corrupted.", fd->DataFileName.CStr());
      status = DR_OTHER;
    } else {
      const unsigned char b = Packed[size_t(p++)];
      status = FillRun(out, b, int32_t(c) - 0xE5, errorText);
    }
  }
  // The length is what was really written, which may be less than the buffer. Bytes after it can
  // still be from an earlier record, so readers of Record must respect RecordLen; a failure leaves
  // it at 0.
  RecordLen = status == DR_OK ? out : 0;
  return status;
}
