// The "ACU" reader: ACUCOBOL indexed files (versions 3 and 4) and
// sequential files.
#include "access/readers/acu.h"

#include <sys/types.h>

#include <cstring>
#include <new>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/file_input.h"
#include "access/keys.h"
#include "access/readers/reader_kinds.h"
#include "access/readers/seq_reader.h"

namespace {

class RegRdAcu : public RegRdBase {
 public:
  RegRdAcu() : RegRdBase("ACU", "AcuCobol data files", {.AcuStatRules = true, .StatKindAdjustment = 4}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrAcuFileReader; }
};

uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

constexpr uint32_t kMagicV3 = 0x10121416u;
constexpr uint32_t kMagicV4 = 0x10121419u;
// Block sizes above 16 MB are no real file's: the header is damaged.
constexpr int kMaxBlockCode = 16;

DrStatus Fail(VString& errorText, const char* text, DrStatus status) {
  errorText = VString(text);
  return status;
}

}  // namespace

RegRdBase& DrAcuKind() { return DrKindRegistrar<RegRdAcu>(); }

DrAcuFileReader::DrAcuFileReader() : Indexes(new DrAcuCobolIndexArray) {}

DrAcuFileReader::~DrAcuFileReader() {
  CloseFiles();
  delete Indexes;
}

void DrAcuFileReader::CloseFiles() {
  if (IndexFile && IndexFile != DataFile) fclose(IndexFile);
  IndexFile = nullptr;
  if (DataFile) fclose(DataFile);
  DataFile = nullptr;
  Blocks.Stop();
}

bool DrAcuFileReader::SeekData(int64_t position) {
  chainVisited_.clear();
  if (position >= 0) chainVisited_.insert(uint64_t(position) / uint64_t(BlockSize));
  if (position < 0) return false;
  // The data is read from the blocks, where a seek near the last read
  // costs no system call.
  if (Blocks.Started())
    Blocks.Seek(position);
  else
    Blocks.Start(DataFile, position);
  return true;
}

// ---- open and close ----

DrStatus DrAcuFileReader::Open(int32_t mode, VString& errorText) {
  if (!fd) return Fail(errorText, "ACU0101: Assertion failed.", DR_INTERNAL);
  DrStatus status = BecomeFileReader(errorText);
  if (status != DR_OK) return status;
  // A reader opened again starts afresh.
  CloseFiles();
  Indexes->Clear();
  DupKeyCount = 0;
  Compressed = 0;
  MinRecLen = 0;
  HeaderRecords = 0;
  RecordsInFileOrder = 0;
  FileOrderOnly = false;
  CutLookedFor = false;
  CutReport = VString();
  Lines = DrLineReading();
  LineRecord.clear();
  const VString& name = fd->DataFileName;
  if (fd->Organization == DR_ORG_INDEXED && IsAsciiTransferred(name))
    return Fail(errorText, "ACU0111: File corrupted (It was downloaded in ASCII mode).", DR_OTHER);
  DataFile = DrOpenRegularFile(name.CStr());
  if (!DataFile) return Fail(errorText, "ACU0102: Cannot open file.", DR_CANNOT_OPEN);
  if (fd->Organization == DR_ORG_RELATIVE) {
    CloseFiles();
    return Fail(errorText, "ACU0107: Relative file cannot be read.", DR_BAD_ORGANIZATION);
  }
  if (fd->Organization == DR_ORG_LINE_SEQUENTIAL) {
    // One record per line, as the sequential reader reads them: the text
    // filled with blanks, then CR LF.
    if (fd->Layout.MaxRecordLength > INT32_MAX - 2) {
      CloseFiles();
      return Fail(errorText, "Error: the record length is too large for a line sequential file.", DR_OTHER);
    }
    status = DrRefuseBerkeleyDb(DataFile, errorText);
    if (status != DR_OK) {
      CloseFiles();
      return status;
    }
    const int32_t text = fd->Layout.MaxRecordLength > 0 ? fd->Layout.MaxRecordLength : 0;
    MaxRecLen = text + 2;
    LineRecord.assign(size_t(DrLineRecordLength(DataFile, text, fd->Layout)) + 2, 0);
    Lines.RecordLength = text;
    Lines.Layout = &fd->Layout;
    errorText = VString();
    return DR_OK;
  }
  if (fd->Organization != DR_ORG_INDEXED) {
    MaxRecLen = fd->Layout.MaxRecordLength;
    status = DrCheckFixedLengthRecords(DataFile, MaxRecLen, errorText);
    if (status != DR_OK) {
      CloseFiles();
      return status;
    }
    SeekData(0);
    errorText = VString();
    return DR_OK;
  }
  status = OpenIndexed(mode, errorText);
  // A failed open leaves nothing open.
  if (status != DR_OK) CloseFiles();
  return status;
}

DrStatus DrAcuFileReader::OpenIndexed(int32_t mode, VString& errorText) {
  unsigned char h[128];
  if (fread(h, 1, sizeof h, DataFile) != sizeof h)
    return Fail(errorText, "ACU0103: Open: Cannot read the header.", DR_OTHER);
  const uint32_t magic = Be32(h);
  if (magic == kMagicV3) {
    Version = 3;
  } else if (magic == kMagicV4) {
    Version = 4;
  } else {
    return Fail(errorText, "ACU0104: Indexed file has wrong signature.", DR_OTHER);
  }
  const bool v4 = Version == 4;
  const int32_t maxLen = int32_t(Be16(h + (v4 ? 116 : 96)));
  if (maxLen != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    errorText = VStringPrintf("ACU0105: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(maxLen));
    return DR_RECLEN_DIFFERS;
  }
  const char* corrupted = v4 ? "ACU0110: File corrupted." : "ACU0106: File corrupted.";
  Compressed = h[v4 ? 121 : 101] != 0 ? 1 : 0;
  const int code = h[7];
  if (code > kMaxBlockCode) return Fail(errorText, corrupted, DR_OTHER);
  BlockSize = code > 1 ? 512 << (code - 1) : 512;
  // Version 4 gives where the records start in units of 256 bytes at byte
  // 32: the header area before them holds every key description, and with
  // many keys it passes the first block. Byte 9 (blocks) serves where byte
  // 32 is 0, as in an empty file of one block.
  DataStart = v4 ? (h[32] != 0 ? int64_t(h[32]) * 256 : int64_t(h[9]) * BlockSize) : int64_t(h[26]) * 256;
  if (DataStart == 0) DataStart = BlockSize;
  MaxRecLen = maxLen;
  MinRecLen = int32_t(Be16(h + (v4 ? 118 : 98)));
  fileSize_ = DrFileSize(DataFile);
  // Records that would start beyond the file's end: a damaged header, not
  // an empty file.
  if (DataStart > fileSize_) {
    errorText = VStringPrintf("%s The header puts the records at offset %lld, beyond the end of the file (%lld bytes).",
                              corrupted, static_cast<long long>(DataStart), static_cast<long long>(fileSize_));
    return DR_OTHER;
  }
  DrStatus status = v4 ? DrAcuOpenIndexFile(fd, errorText) : DrAcuLoadIndex(fd, errorText);
  if (status != DR_OK) return status;
  status = DefineKeys(mode, errorText);
  if (status != DR_OK) return status;
  if (!SeekData(v4 ? DataStart : DataStart + 1)) return Fail(errorText, corrupted, DR_OTHER);
  HeaderRecords = v4 ? Be32(h + 52) : 0;
  FileOrderOnly = true;
  errorText = VString();
  return DR_OK;
}

DrStatus DrAcuFileReader::DefineKeys(int32_t mode, VString& errorText) {
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) return Fail(errorText, "ACU0108: Not enough memory", DR_NO_MEMORY);
  fd->SetKeyFieldSets(sets);
  for (int32_t i = 0; i < Indexes->Count; ++i) {
    DrAcuCobolIndex& index = Indexes->Items[i];
    for (int32_t j = 0; j < index.KeyParts.Count; ++j) {
      const DrCobolFieldCoord& part = index.KeyParts.Items[j];
      if (DrRecordDescr::FindField(&fd->Layout, part.Offset, part.Length) >= 0 || mode != DR_OPEN_ADD_KEYS) continue;
      DrFieldDescr field;
      field.Name = VStringPrintf("AUTOCREATED-KEY-%d-PART-%d", int(i + 1), int(j + 1));
      field.Offset = part.Offset;
      field.Length = part.Length;
      fd->Layout.Fields.Add(field);
      if (DrRecordDescr::FindField(&fd->Layout, part.Offset, part.Length) < 0) {
        Close(errorText);
        return Fail(errorText, "Error ACU0109: Fatal error.", DR_OTHER);
      }
    }
    fd->AddKeyFieldSets(index.KeyParts, i, index.Dups);
  }
  return DR_OK;
}

DrStatus DrAcuFileReader::Close(VString& errorText) {
  if (!DataFile) return DR_CANNOT_OPEN;
  CloseFiles();
  if (fd) {
    fd->Layout.Reset();
    fd->SetKeyFieldSets(nullptr);
  }
  Indexes->Clear();
  errorText = VString();
  return DR_OK;
}

// ---- reading bytes ----

DrStatus DrAcuFileReader::ReadPlain(unsigned char* buffer, int32_t n) {
  if (n <= 0) return DR_OK;
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  if (Blocks.Take(size_t(n), bytes, got) != DR_OK) return DR_CORRUPT;
  std::memcpy(buffer, bytes, size_t(n));
  return DR_OK;
}

DrStatus DrAcuFileReader::ReadChained(unsigned char* buffer, int32_t n) {
  while (n > 0) {
    const int64_t p = Blocks.Position();
    const int32_t room = BlockSize - int32_t(p % BlockSize);
    // Inside a block's link: no data can be read from here.
    if (room < 4) return DR_CORRUPT;
    const int32_t now = n + 4 > room ? room - 4 : n;
    if (ReadPlain(buffer, now) != DR_OK) return DR_CORRUPT;
    buffer += now;
    n -= now;
    if (n == 0) return DR_OK;
    unsigned char link[4];
    if (ReadPlain(link, 4) != DR_OK) return DR_CORRUPT;
    const uint64_t next = uint64_t(Be32(link)) + 1;
    // A chain that enters a block twice runs in a circle; one that leads
    // out of the file is broken (the file does not end inside a record).
    if (!chainVisited_.insert(next / uint64_t(BlockSize)).second || int64_t(next) >= fileSize_) return DR_CORRUPT;
    Blocks.Seek(int64_t(next));
  }
  return DR_OK;
}

DrStatus DrAcuFileReader::ReadFrame(LVString& frame, int32_t& usedSize, int32_t& frameCount, VString& errorText) {
  frameCount = 0;
  for (;;) {
    unsigned char sizes[4];
    const int64_t at = Blocks.Position();
    // A frame the file ends inside of is reported, not taken for the end.
    auto cut = [&](int64_t frameSize) {
      if (Blocks.Failed()) return Fail(errorText, "ACU0307: Error while reading", DR_CORRUPT);
      if (Blocks.Ended()) return DrIncompleteRecord(DataFile, at, frameSize, errorText);
      return Fail(errorText, "ACU0309: File corrupted.", DR_CORRUPT);
    };
    if (ReadData(sizes, 2) != DR_OK) {
      // Nothing more at a frame boundary is the end of the file.
      if (Blocks.Ended() && Blocks.Position() == at)
        return Fail(errorText, "ACU0305: End of file reached.", DR_END_OF_FILE);
      return cut(-1);
    }
    const int32_t slot = int32_t(Be16(sizes) & 0x7FFF);
    if (slot == 0) return DR_END_OF_FILE;
    const int32_t head = 4 + (DupKeyCount != 0 ? 4 : 0);
    unsigned char extra[4];
    if (ReadData(sizes + 2, 2) != DR_OK || (DupKeyCount != 0 && ReadData(extra, 4) != DR_OK)) return cut(head + slot);
    usedSize = int32_t(Be16(sizes + 2) & 0x7FFF);
    if (usedSize > slot) return Fail(errorText, "ACU0207: File corrupted.", DR_OTHER);
    frameBytes_.resize(size_t(slot));  // kept from frame to frame
    if (ReadData(frameBytes_.data(), slot) != DR_OK) return cut(head + slot);
    ++frameCount;
    if (usedSize == 0) continue;  // a frame without a record
    frame = LVString();
    if (frame.AppendBuf(reinterpret_cast<const char*>(frameBytes_.data()), slot, 0) != 0)
      return Fail(errorText, "ACU0108: Not enough memory", DR_NO_MEMORY);
    return DR_OK;
  }
}

DrStatus DrAcuFileReader::Expand(const LVString& frame, LVString& record, int32_t usedSize, VString& errorText) {
  if (!Compressed) {
    record = frame;
    return DR_OK;
  }
  static const char* const kTexts[] = {"ACU0200: File corrupted.", "ACU0201: File corrupted.", "ACU0202: File corrupted.",
                                       "ACU0203: File corrupted.", "ACU0204: File corrupted.", "ACU0205: File corrupted."};
  const unsigned char* in = reinterpret_cast<const unsigned char*>(frame.Text());
  const int32_t used = usedSize < frame.Len() ? usedSize : frame.Len();
  const int32_t limit = MaxRecLen > 0 ? MaxRecLen : 0;
  std::vector<unsigned char> out(size_t(limit) + 1, 0);
  int32_t produced = 0;
  for (int32_t i = 0; i < used;) {
    const unsigned char b = in[i];
    const int which = b >= 0xFA && b <= 0xFE ? b - 0xFA : 5;
    const int32_t operands = which == 5 ? 0 : which == 4 ? 2 : 1;
    // The operands of an escape must lie within the used bytes.
    if (i + operands >= used && operands > 0) return Fail(errorText, kTexts[which], DR_OTHER);
    unsigned char fill = b;
    int32_t count = 1;
    switch (which) {
      case 0: fill = in[i + 1]; break;
      case 1: fill = 0x00; count = in[i + 1]; break;
      case 2: fill = '0'; count = in[i + 1]; break;
      case 3: fill = ' '; count = in[i + 1]; break;
      case 4: fill = in[i + 1]; count = in[i + 2]; break;
      default: break;
    }
    if (produced + count > limit) return Fail(errorText, kTexts[which], DR_OTHER);
    for (int32_t k = 0; k < count; ++k) out[size_t(produced++)] = fill;
    i += 1 + operands;
  }
  if (produced < MinRecLen || produced > MaxRecLen) return Fail(errorText, "ACU0206: File corrupted.", DR_OTHER);
  LVString result;
  if (produced > 0 && result.AppendBuf(reinterpret_cast<const char*>(out.data()), produced, 0) != 0)
    return Fail(errorText, "ACU0108: Not enough memory", DR_NO_MEMORY);
  record = result;
  return DR_OK;
}

void DrAcuFileReader::MakeKeyBuffer(int32_t keyFieldSet, LVString& buffer) {
  buffer = LVString();
  if (!fd || !fd->KeyFieldSets || keyFieldSet < 0 || keyFieldSet >= fd->KeyFieldSets->Count) return;
  const DrKeyFieldSet& set = fd->KeyFieldSets->Items[keyFieldSet];
  int32_t total = 0;
  for (int32_t k = 0; k < set.FieldCount; ++k)
    if (set.Fields[k] >= 0 && set.Fields[k] < fd->Layout.Fields.Count) total += fd->Layout.Fields.Items[set.Fields[k]].Length;
  std::vector<unsigned char> bytes(size_t(total > 0 ? total : 0) + 1, 0);
  int32_t pos = 0;
  VString scratch;
  for (int32_t k = 0; k < set.FieldCount; ++k) {
    if (set.Fields[k] < 0 || set.Fields[k] >= fd->Layout.Fields.Count) continue;
    DrFieldDescr& field = fd->Layout.Fields.Items[set.Fields[k]];
    field.DrFieldToCblField(bytes.data(), total, scratch, pos);
    pos += field.Length;
  }
  if (total > 0) buffer.AppendBuf(reinterpret_cast<const char*>(bytes.data()), total, 0);
}

// ---- reading records ----

DrStatus DrAcuFileReader::PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) {
  if (fd->Organization != DR_ORG_INDEXED || !fd->KeyFieldSets || indexNumber >= fd->KeyFieldSets->Count) {
    errorText = VStringPrintf("ACU0310: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  const DrKeyFieldSet& set = fd->KeyFieldSets->Items[indexNumber];
  if (mode == DR_READ_KEY && keyArg == 0 && set.DupLen == 0) return Fail(errorText, "ACU0311: Record not found.", DR_NOT_FOUND);
  if (set.KeyNo < 0 || set.KeyNo >= Indexes->Count) {
    errorText = VStringPrintf("ACU0310: %s: Invalid index specified.", fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  DrAcuCobolIndex& index = Indexes->Items[set.KeyNo];
  uint32_t position = 0, high = 0;
  int found = 2;
  if (index.Levels > 0) {
    if (mode != DR_READ_KEY) {
      found = index.NextKey(position, high);
    } else {
      LVString key;
      MakeKeyBuffer(indexNumber, key);
      DrCobolValueArray value(index.Dictionaries[0].LowKey);
      value.SetPartial(reinterpret_cast<const unsigned char*>(key.Text()), uint32_t(key.Len()));
      found = index.FindKey(value, position, high, keyArg);
    }
  }
  // Frames never lie inside the first block's header bytes.
  if (found == 0 && position <= 255) found = 2;
  if (found == 4) return Fail(errorText, "ACU0313: Index file corrupted.", DR_CORRUPT);
  if (found != 0) return Fail(errorText, "ACU0312: Record not found", DR_NOT_FOUND);
  if (!SeekData(int64_t(position))) return Fail(errorText, "ACU0314: Index file corrupted.", DR_CORRUPT);
  return DR_OK;
}

DrStatus DrAcuFileReader::ReadRecord(LVString& record, VString& errorText) {
  if (fd->Organization == DR_ORG_RELATIVE) return Fail(errorText, "ACU0304: Cannot read relative file.", DR_BAD_ORGANIZATION);
  if (fd->Organization == DR_ORG_INDEXED) {
    LVString frame;
    int32_t used = 0, frames = 0;
    DrStatus status = ReadFrame(frame, used, frames, errorText);
    if (status != DR_OK) return status;
    if (!Compressed) {
      record.Take(frame);  // the frame is the record: no copy
      return DR_OK;
    }
    return Expand(frame, record, used, errorText);
  }
  if (fd->Organization == DR_ORG_LINE_SEQUENTIAL) {
    DrStatus status = DrReadLineRecord(DataFile, LineRecord.data(), int32_t(LineRecord.size()), Lines, errorText);
    if (status != DR_OK) DrWarnOfLineReading(Lines, *fd);
    if (status == DR_END_OF_FILE) return Fail(errorText, "ACU0305: End of file reached.", DR_END_OF_FILE);
    if (status != DR_OK) return status;
    record = LVString(reinterpret_cast<const char*>(LineRecord.data()), int32_t(LineRecord.size()));
    return DR_OK;
  }
  // Read() takes a fixed-length record straight into the record buffer.
  return Fail(errorText, "ACU0101: Assertion failed.", DR_INTERNAL);
}

DrStatus DrAcuFileReader::ReadFixedRecord(VString& errorText) {
  const int32_t length = MaxRecLen > 0 ? MaxRecLen : 0;
  if (length == 0) return Fail(errorText, "ACU0306: No data read", DR_END_OF_FILE);
  const int64_t start = Blocks.Position();
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  const DrStatus status = Blocks.Take(size_t(length), bytes, got);
  if (status == DR_END_OF_FILE && got == 0) {
    errorText = VString("ACU0305: End of file reached.");
    return DrEndOfFixedRecords(DataFile, length, errorText, &fd->Layout);
  }
  if (status == DR_END_OF_FILE) return DrIncompleteFixedRecord(DataFile, start, length, errorText, &fd->Layout);
  if (status == DR_CORRUPT) return Fail(errorText, "ACU0307: Error while reading", DR_CORRUPT);
  if (status != DR_OK || fd->Layout.SetRecord(bytes, length) != DR_OK)
    return Fail(errorText, "ACU0108: Not enough memory", DR_NO_MEMORY);
  errorText = VString();
  return DR_OK;
}

DrStatus DrAcuFileReader::EndOfRecords(VString& errorText) {
  if (FileOrderOnly && Version == 3) return EndOfVersion3Records(errorText);
  if (!FileOrderOnly || RecordsInFileOrder == int64_t(HeaderRecords)) return DR_END_OF_FILE;
  // The header counts the records: a table of another number of rows lacks
  // records or holds some that the file does not have (a damaged header or
  // record area).
  errorText = VStringPrintf(
      "Error while reading: the header of '%s' counts %lu records, but %lld were read in file order: the file is "
      "damaged, and the table may lack records or hold wrong ones.",
      fd->DataFileName.CStr(), static_cast<unsigned long>(HeaderRecords), static_cast<long long>(RecordsInFileOrder));
  return DR_CORRUPT;
}

// A version-3 file, whose header counts no records, cut right after a
// whole frame reads to its end like a whole one; only its index tells that
// records followed. Every record has an entry of the first key: the
// entries' frames are looked at only where the entries outnumber the
// records read. A node of the key that the file does not hold (a file
// that grew puts nodes among its records) tells it alone.
DrStatus DrAcuFileReader::EndOfVersion3Records(VString& errorText) {
  if (!CutLookedFor && Indexes->Count > 0) {
    CutLookedFor = true;
    const DrAcuCobolIndex& first = Indexes->Items[0];
    DrKeyEntryCounts counts;
    if (fileSize_ > 0 && DrAcuCountKeyEntries(this, first, 0, counts) &&
        (counts.Records > RecordsInFileOrder || counts.NodesNotHeld > 0) &&
        DrAcuCountKeyEntries(this, first, uint64_t(fileSize_), counts) &&
        (counts.Beyond > 0 || counts.NodesNotHeld > 0))
      CutReport = DrCutShortReport(fd->DataFileName, fileSize_, nullptr, counts);
  }
  if (CutReport.IsEmpty()) return DR_END_OF_FILE;
  errorText = CutReport;
  return DR_CORRUPT;
}

DrStatus DrAcuFileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) {
  if (indexNumber >= 0 && recNo >= 0)
    return Fail(errorText, "ACU0301: DrAcuFileReader::Read(): index_number and rec_no mismatch", DR_OTHER);
  if (indexNumber < 0 && recNo >= 0)
    return Fail(errorText, "ACU0308: DrAcuFileReader::ReadByRecNo(): function not implemented.", DR_NOT_IMPLEMENTED);
  if (!DataFile || !fd) return Fail(errorText, "ACU0302: File was not opened.", DR_CANNOT_OPEN);
  if (indexNumber < 0 && mode == DR_READ_PREV)
    return Fail(errorText, "ACU0303: Read:ReadPrev() not implemented.", DR_NOT_IMPLEMENTED);
  if (mode >= 0 && indexNumber >= 0) {
    // Reading by key moves the file position: the records read in file
    // order are then no count of the file's.
    FileOrderOnly = false;
    DrStatus status = PositionByKey(mode, indexNumber, keyArg, errorText);
    if (status != DR_OK) return status;
  }
  // A fixed-length record goes from the blocks into the record buffer:
  // no copy between.
  if (fd->Organization != DR_ORG_INDEXED && fd->Organization != DR_ORG_LINE_SEQUENTIAL &&
      fd->Organization != DR_ORG_RELATIVE) {
    const DrStatus status = ReadFixedRecord(errorText);
    return status == DR_END_OF_FILE ? EndOfRecords(errorText) : status;
  }
  LVString record;
  const DrStatus status = ReadRecord(record, errorText);
  if (status != DR_OK) return status == DR_END_OF_FILE ? EndOfRecords(errorText) : status;
  if (record.Len() == 0) return Fail(errorText, "ACU0306: No data read", DR_END_OF_FILE);
  // Counted whatever the reading: the count is looked at only where no key
  // read moved the file position.
  ++RecordsInFileOrder;
  if (fd->Layout.SetRecord(reinterpret_cast<const unsigned char*>(record.Text()), record.Len()) != DR_OK)
    return Fail(errorText, "ACU0108: Not enough memory", DR_NO_MEMORY);
  errorText = VString();
  return DR_OK;
}
