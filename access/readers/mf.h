// Readers of Micro Focus data files: "MF" and "MFSCO" (sequential, relative,
// IDXFORMAT 3/4 indexed, SCO indexed and the old indexed format) and "MF8"
// (IDXFORMAT8 indexed).
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/reader.h"
#include "access/readers/mf_index.h"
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
  int32_t Compressed = 0;
  // Bytes of the marker after each slot of a relative or SCO file (1 or 2).
  int32_t MarkerSize = 0;

  explicit DrMfReaderBase(const DrMfMessages& messages) : Msg(messages) {}
  ~DrMfReaderBase() override;

  using DrFileReader::Open;
  int32_t GetMinRecLen() override { return MinRecLen; }
  int32_t GetMaxRecLen() override { return RecLen; }
  uint32_t GetCapabilities() override { return 0x4030BFFFu; }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) override;

  // Expands one compressed record (at most RecLen bytes) into out.
  DrStatus Decompress(const unsigned char* in, int32_t n, LVString& out, VString& errorText);
  // The key bytes of a key field set from its fields' current values, in a
  // buffer of at least `length` bytes.
  LVString BuildKeyBuffer(int32_t keyFieldSet, int32_t length);

 protected:
  const DrMfMessages& Msg;

  DrStatus OpenSequential(VString& errorText);
  DrStatus OpenRelative(VString& errorText);
  // Finds the marker size of fixed slots of recordLength bytes.
  int32_t ProbeMarker(int32_t recordLength);
  // Header-prefixed records of an indexed file (the families differ in
  // alignment and trailers).
  virtual DrStatus ReadIndexedRecord(LVString& data, VString& errorText) = 0;
  // Key search: the record position of the key field set's next or
  // matching key; 0, or the status with its message.
  virtual DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) = 0;
  // Records carry record headers (indexed files of both families).
  virtual bool HasRecordHeaders() const = 0;
  // Slots are RecLen bytes long (SCO and old format), not the layout's.
  virtual bool SlotsOfRecLen() const { return false; }
  virtual bool IsOldFormat() const { return false; }
  // Record-level reading at the current position.
  DrStatus ReadCurrent(VString& errorText);
  DrStatus ReadFixedSlot(LVString& data, VString& errorText);
  // Reads exactly n bytes (n may be 0); false on a short read.
  bool ReadExact(void* buffer, size_t n);
  // Reads and drops n bytes (nothing for n <= 0); false on a short read.
  bool DropBytes(int64_t n);
  // Skips fill bytes up to the next multiple of `unit`; false on a short read.
  bool SkipFill(int unit);
  // Whether a fixed slot holds a record (relative files mark absent ones).
  bool SlotPresent(const LVString& slot) const;
  // Replaces the key field sets of the owner by the covers of one index.
  DrStatus AppendKeyFieldSets(const DrCobolFieldCoordArray& parts, int32_t keyNo, int32_t dupLen);
  // Finds or (mode 1) creates the field of a key part: its position or -1,
  // -2 for a fatal failure.
  int32_t KeyPartField(int32_t mode, int32_t keyNo, int32_t partNo, const DrCobolFieldCoord& part);
  void CloseData();
  void ResetOwner();
};

class DrMfFileReader : public DrMfReaderBase {
 public:
  FILE* IndexFile = nullptr;
  int32_t IndexNodeSize = 0;
  DrMfCobolIndexArray* Indexes = nullptr;
  int32_t Kind = 0;  // 0 plain, 1 SCO, 2 old indexed format
  int32_t KindAtCreation = 0;

  explicit DrMfFileReader(int32_t kind = 0);
  ~DrMfFileReader() override;

  DrStatus Open(int32_t mode, VString& errorText) override;
  DrStatus Close(VString& errorText) override;
  VString GetFormatName() override { return VString(Kind == 1 ? "MFSCO" : "MF"); }

 protected:
  DrStatus ReadIndexedRecord(LVString& data, VString& errorText) override;
  DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) override;
  bool HasRecordHeaders() const override;
  bool SlotsOfRecLen() const override { return Kind == 1 || Kind == 2; }
  bool IsOldFormat() const override { return Kind == 2; }

 private:
  DrStatus OpenIndexed(int32_t mode, VString& errorText);
  DrStatus OpenScoIndexed(int32_t mode, VString& errorText);
  DrStatus OpenOldIndexed(int32_t mode, VString& errorText);
  DrStatus DefineKeys(int32_t mode, VString& errorText);
  DrStatus ReadRecordHeader(int32_t& length, int32_t& type, VString& errorText);
  void CloseIndex();
};

class DrMf8FileReader : public DrMfReaderBase {
 public:
  int32_t DataStart = 0;
  DrMf8CobolIndexArray* Indexes = nullptr;
  int32_t FormatLevel = 0;
  uint64_t FirstRecordPos = 0;

  DrMf8FileReader();
  ~DrMf8FileReader() override;

  DrStatus Open(int32_t mode, VString& errorText) override;
  DrStatus Close(VString& errorText) override;
  VString GetFormatName() override { return VString("MF8"); }

  // Reads the fill bytes up to the next multiple of 8: 0 or 213.
  DrStatus SkipAlignment(VString& errorText);

 protected:
  DrStatus ReadIndexedRecord(LVString& data, VString& errorText) override;
  DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText) override;
  bool HasRecordHeaders() const override;

 private:
  DrStatus OpenIndexed(int32_t mode, VString& errorText);
  DrStatus DefineKeys(int32_t mode, VString& errorText);
  DrStatus ReadRecordHeader(int32_t& length, int32_t& type, VString& errorText);
};

// 4 for an IDXFORMAT 3/4 file header, 8 for IDXFORMAT8, 0 for neither.
int DrMfGetHeaderFormat(const unsigned char* header);
// Length of the record whose header starts at bytes; headerSize becomes 2
// or 4 and type the record type.
int32_t DrMfParseRecordHeader(const unsigned char* bytes, int32_t& headerSize, int32_t& type);
