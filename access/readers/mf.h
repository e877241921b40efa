// Readers of Micro Focus data files: "MF" and "MFSCO" (sequential, relative,
// IDXFORMAT 3/4 indexed, SCO indexed and the old indexed format) and "MF8"
// (IDXFORMAT8 indexed).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "access/reader.h"
#include "access/readers/mf_index.h"
#include "access/readers/record_blocks.h"
#include "access/readers/seq_reader.h"
#include "lbase/lvstring.h"
#include "lbase/vstring.h"

// The message texts of one reader family (they differ only in their codes).
struct DrMfMessages;

// What the two Micro Focus readers share: the data file, the record lengths,
// the fixed-slot organizations, record headers and decompression.
class DrMfReaderBase : public DrFileReader {
 public:
  FILE* DataFile = nullptr;
  VString IndexFileName;
  int32_t MinRecLen = 0;
  int32_t RecLen = 0;
  DrLineReading Lines;      // of a line-sequential file
  int32_t LineTextLen = 0;  // its records' length (DrLineRecordLength)
  int32_t Compressed = 0;
  // Bytes of the marker after each slot of a relative or SCO file (1 or 2).
  int32_t MarkerSize = 0;
  // What the end of a relative file's reading in file order says where its
  // bytes read in another shape of slots too (DrRelativeSlotShape); empty
  // for most files.
  VString SlotsDoubt;
  // What the refusal of a wrong marker or of a slot cut by the file's end
  // says more, met while reading a relative file whose bytes read as
  // GnuCOBOL's slots of deleted records (DrRelativeSlotShape); empty for
  // most files.
  VString SlotsNote;
  // The fixed slots read in file order, stopped (the stream at their
  // position) for any other read; the records after headers of an indexed
  // file, read in file order and by key.
  DrRecordBlocks Blocks;
  // The last record read after a header, as stored or expanded, and the
  // records so read since the open.
  std::vector<unsigned char> RecordBytes;
  int64_t RecordsAfterHeaders = 0;
  LVString Expanded;

  explicit DrMfReaderBase(const DrMfMessages& messages) : Msg(messages) {}
  ~DrMfReaderBase() override;

  using DrFileReader::Open;
  DrStatus Open(int32_t mode, VString& errorText) override;
  DrStatus Close(VString& errorText) override;
  int32_t GetMinRecLen() override { return MinRecLen; }
  int32_t GetMaxRecLen() override { return RecLen; }
  uint32_t GetCapabilities() override { return 0x4030BFFFu; }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) override;

  // Expands one compressed record (at most RecLen bytes) into out.
  DrStatus Decompress(const unsigned char* in, int32_t n, LVString& out, VString& errorText);
  // The key bytes of a key field set from its fields' current values.
  LVString BuildKeyBuffer(int32_t keyFieldSet);

 protected:
  const DrMfMessages& Msg;

  // ---- what each family does its own way ----
  // The open of an indexed organization.
  virtual DrStatus OpenIndexedOrganization(int32_t mode, VString& errorText) = 0;
  // Closes the data file and whatever else the family holds open.
  virtual void CloseFiles() { CloseData(); }
  // Forgets the keys of the last open (and what it learnt of the file).
  virtual void ForgetKeys() = 0;
  // After the data of a header-prefixed record, delivered or skipped: its
  // reduced-record trailer (when it has one), then the fill bytes.
  virtual DrStatus FinishRecord(bool trailer, bool skipped, VString& errorText) = 0;
  // Key search: positions the data file at the record of the key field
  // set's next or matching key; 0, or the status with its message.
  virtual DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) = 0;
  // Records carry record headers (indexed files of both families).
  virtual bool HasRecordHeaders() const = 0;
  // Records after headers are read from the blocks, not from the stream
  // (whose position then stays where the open left it).
  virtual bool HeaderRecordsInBlocks() const { return HasRecordHeaders(); }
  // Slots are RecLen bytes long (SCO and old format), not the layout's.
  virtual bool SlotsOfRecLen() const { return false; }
  virtual bool IsOldFormat() const { return false; }
  // Key positions are slot numbers counted from 1 (SCO), not byte offsets.
  virtual bool KeysNumberSlots() const { return false; }
  // The type of the record whose header starts at offset `start`: 0, or
  // DR_CORRUPT with a message when the family's format has no such type.
  virtual DrStatus CheckRecordType(int32_t type, int64_t start, VString& errorText) {
    (void)type, (void)start, (void)errorText;
    return DR_OK;
  }
  // The end of the records in file order (status and message as the read
  // left them): the normal end, unless the family knows the file was cut.
  virtual DrStatus EndOfRecords(DrStatus status, VString& errorText) {
    (void)errorText;
    return status;
  }

  // ---- opens ----
  DrStatus OpenSequential(VString& errorText);
  DrStatus OpenRelative(VString& errorText);
  // Opens the data file; DR_OTHER (noName) or DR_CANNOT_OPEN (cannotOpen, with the name).
  DrStatus OpenDataFile(const char* noName, const char* cannotOpen, VString& errorText);
  // Reads n bytes of `file`, `what` (its header, say); on a short read the
  // message is `corrupted` (with `name`) and where the file ends, and the
  // data file is closed: false.
  bool ReadHeader(FILE* file, unsigned char* h, size_t n, const char* corrupted, const char* what, const VString& name,
                  VString& errorText);
  // A record length of the file that differs from the descriptor's, when
  // the layout has fields: closes the files, DR_RECLEN_DIFFERS with `differs`.
  DrStatus CheckMaxRecLen(int32_t fileLength, const char* differs, VString& errorText);
  // Gives the owner a fresh, empty set of key field sets (DR_NO_MEMORY on failure).
  DrStatus NewKeyFieldSets(const char* noMemory, VString& errorText);
  // The key field sets of every index, with the usage and sign of the key
  // fields handed to the bounds of every loaded level.
  template <class IndexArray>
  DrStatus DefineKeysOf(IndexArray& indexes, int32_t mode, VString& errorText);
  // Finds the next or the matching key in one of the indexes and
  // positions the data file at its record.
  template <class IndexArray>
  DrStatus PositionByKeyIn(IndexArray& indexes, int32_t mode, int32_t indexNumber, int32_t keyArg,
                           VString& errorText);

  // ---- reading at the current position ----
  DrStatus ReadCurrent(VString& errorText);
  // The record goes into the owner's record buffer; the error text empties.
  DrStatus Deliver(const LVString& record, VString& errorText);
  DrStatus Deliver(const unsigned char* record, int32_t length, VString& errorText);
  // Whether the records are fixed slots that can be read from the blocks.
  bool SlotsInBlocks() const;
  // The next fixed slot in file order from the blocks: the checks and
  // messages of ReadFixedSlot.
  DrStatus TakeFixedSlot(const unsigned char*& slot, int32_t& length, VString& errorText);
  // Leaves the blocks: the stream goes on at their position.
  DrStatus StopBlocks(VString& errorText);
  // A record of `length` bytes may be read at the current position: 0, or
  // DR_CORRUPT / DR_END_OF_FILE when it is too long or the stream is at its end or failed.
  DrStatus CheckReadable(int32_t length, VString& errorText);
  DrStatus ReadFixedSlot(LVString& data, VString& errorText);
  DrStatus ReadLineRecord(LVString& data, VString& errorText);
  // The header of the next delivered record (its offset, length, type and
  // header size); skipped records are passed.
  DrStatus ReadRecordHeader(int32_t& length, int32_t& type, int64_t& start, int32_t& headerSize,
                            VString& errorText);
  // The next record after its header: its bytes (valid up to the next
  // read) and length.
  DrStatus ReadIndexedRecord(const unsigned char*& record, int32_t& recordLength, VString& errorText);
  // A header-prefixed record of `length` bytes (expanded) that starts at
  // offset `start`: the header gives the least and greatest record length,
  // and a record of another length is damage (DR_CORRUPT with a message).
  DrStatus CheckRecordLength(int32_t length, int64_t start, VString& errorText);
  // Reads exactly n bytes (n may be 0); false on a short read.
  bool ReadExact(void* buffer, size_t n);
  // Where the data is read next; whether a read met the end of the file
  // (since the last seek); whether one failed: of the blocks when they are
  // read, else of the stream.
  int64_t Tell();
  bool AtEndMark();
  bool ReadFailed();
  // Reads and drops n bytes (nothing for n <= 0); false on a short read.
  bool DropBytes(int64_t n);
  // Skips fill bytes up to the next multiple of `unit`; false on a short read.
  bool SkipFill(int unit);
  // Whether a fixed slot just read holds a record (relative files mark
  // empty and deleted ones); a marker of no relative file is refused.
  DrStatus CheckSlot(const LVString& slot, bool& present, VString& errorText);
  // The same for a slot of `length` bytes whose end is at offset `end`.
  DrStatus CheckSlot(const unsigned char* slot, int32_t length, int64_t end, bool& present, VString& errorText);
  // Finds or (mode 1) creates the field of a key part: its position or -1,
  // -2 for a fatal failure.
  int32_t KeyPartField(int32_t mode, int32_t keyNo, int32_t partNo, const DrCobolFieldCoord& part);
  void CloseData();
  void ResetOwner();
};

// The file variants one DrMfFileReader reads. A reader starts as its kind's
// variant ("MF" Plain, "MFSCO" Sco); opening an old-format or SCO index file
// switches it, until the keys are forgotten.
enum class DrMfVariant : int32_t { Plain = 0, Sco = 1, OldIndexed = 2 };

class DrMfFileReader : public DrMfReaderBase {
 public:
  FILE* IndexFile = nullptr;
  int32_t IndexNodeSize = 0;
  DrMfCobolIndexArray* Indexes = nullptr;
  DrMfVariant Kind = DrMfVariant::Plain;
  DrMfVariant KindAtCreation = DrMfVariant::Plain;
  // Whether the end of the records has compared the data file with its
  // index since the open, and what that said: empty, or that the data file
  // was cut (its index names records beyond its end).
  bool CutLookedFor = false;
  VString CutReport;

  explicit DrMfFileReader(DrMfVariant kind = DrMfVariant::Plain);
  ~DrMfFileReader() override;

  VString GetFormatName() override { return VString(Kind == DrMfVariant::Sco ? "MFSCO" : "MF"); }

 protected:
  DrStatus OpenIndexedOrganization(int32_t mode, VString& errorText) override;
  void CloseFiles() override;
  void ForgetKeys() override;
  DrStatus FinishRecord(bool trailer, bool skipped, VString& errorText) override;
  DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) override;
  bool HasRecordHeaders() const override;
  bool SlotsOfRecLen() const override { return Kind == DrMfVariant::Sco || Kind == DrMfVariant::OldIndexed; }
  bool IsOldFormat() const override { return Kind == DrMfVariant::OldIndexed; }
  bool KeysNumberSlots() const override { return Kind == DrMfVariant::Sco; }
  DrStatus CheckRecordType(int32_t type, int64_t start, VString& errorText) override;
  DrStatus EndOfRecords(DrStatus status, VString& errorText) override;

 private:
  DrStatus OpenIndexed(int32_t mode, VString& errorText);
  DrStatus OpenScoIndexed(int32_t mode, VString& errorText);
  DrStatus OpenOldIndexed(int32_t mode, VString& errorText);
  // The index (IDXFORMAT 3/4: sco 0, SCO: 1) and the key field sets; a
  // missing index file leaves the file without keys.
  DrStatus OpenKeys(int sco, int32_t mode, VString& errorText);
  DrStatus DefineKeys(int32_t mode, VString& errorText);
  // Whether a key's index holds an entry: the file has records.
  bool IndexHoldsKeys();
  // What the data file's end says beside its index: empty, or the report
  // of a data file that ends before records its first key names.
  VString LookForCut();
};

class DrMf8FileReader : public DrMfReaderBase {
 public:
  int32_t DataStart = 0;
  DrMf8CobolIndexArray* Indexes = nullptr;
  int32_t FormatLevel = 0;
  // Where the header (8 bytes at offset 152) places the system record that
  // lists the free (deleted) records: 0 in a file that never had one. It
  // lies among the data records, so reading never starts there.
  uint64_t FreeListPos = 0;
  // The live records the header counts (offset 68), and those read in file
  // order since the open; at the end of the records the two must agree
  // unless a key or record-number read moved the file position.
  uint32_t LiveRecords = 0;
  int64_t RecordsInFileOrder = 0;
  bool FileOrderOnly = true;
  // The first index node met that lies beyond the end of the file (0:
  // none): the file was cut short. Its keys are not searched; its records
  // are read in file order up to the cut.
  uint64_t NodeBeyondEnd = 0;

  DrMf8FileReader();
  ~DrMf8FileReader() override;

  VString GetFormatName() override { return VString("MF8"); }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) override;

  // Reads the fill bytes up to the next multiple of 8: 0 or DR_CORRUPT.
  DrStatus SkipAlignment(VString& errorText);

 protected:
  DrStatus OpenIndexedOrganization(int32_t mode, VString& errorText) override;
  void ForgetKeys() override;
  DrStatus FinishRecord(bool trailer, bool skipped, VString& errorText) override;
  DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) override;
  bool HasRecordHeaders() const override;
  // The stream is kept at the reading position: it is the file position
  // of an IDXFORMAT8 reader.
  bool HeaderRecordsInBlocks() const override { return false; }
  DrStatus EndOfRecords(DrStatus status, VString& errorText) override;

 private:
  DrStatus OpenIndexed(int32_t mode, VString& errorText);
  DrStatus DefineKeys(int32_t mode, VString& errorText);
};

// Offset in the file header of the data compression routine number (0: the
// records are not compressed).
constexpr int kMfCompressionByte = 41;

// 4 for an IDXFORMAT 3/4 file header, 8 for IDXFORMAT8, 0 for neither.
int DrMfGetHeaderFormat(const unsigned char* header);
// Length of the record whose header starts at bytes; headerSize becomes 2
// or 4 and type the record type.
int32_t DrMfParseRecordHeader(const unsigned char* bytes, int32_t& headerSize, int32_t& type);
