// The "VIS" reader: indexed files that begin with the signature "SD" and hold
// length-prefixed records one after another, and sequential and relative
// files of fixed slots. It reads in file order and by record number.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/reader.h"
#include "access/readers/record_blocks.h"
#include "lbase/vstring.h"

class DrVisFileReader : public DrFileReader {
 public:
  FILE* DataFile = nullptr;
  FILE* IndexFile = nullptr;  // never opened: these files have no index to read
  VString IndexFileName;
  int32_t MinRecLen = 0;
  int32_t RecSlotLen = 0;  // bytes per record slot (indexed: the header's record length)
  int64_t DataStart = 0;
  int32_t MarkerSize = 0;  // bytes of the marker after each slot of a relative file
  // What the end of a relative file's reading in file order says where its
  // bytes read in another shape of slots too (DrRelativeSlotShape); empty
  // for most files.
  VString SlotsDoubt;
  // What the refusal of a wrong marker or of a slot cut by the file's end
  // says more, met while reading a relative file whose bytes read as
  // GnuCOBOL's slots of deleted records (DrRelativeSlotShape); empty for
  // most files.
  VString SlotsNote;
  // The records read in file order (the slots of a sequential or relative
  // file, the records of an indexed one); stopped by a read by record
  // number, which reads the stream where it seeks.
  DrRecordBlocks Blocks;

  DrVisFileReader() = default;
  ~DrVisFileReader() override;

  using DrFileReader::Open;
  DrStatus Open(int32_t mode, VString& errorText) override;
  DrStatus Close(VString& errorText) override;
  int32_t GetMinRecLen() override { return MinRecLen; }
  int32_t GetMaxRecLen() override { return RecSlotLen; }
  uint32_t GetCapabilities() override { return 0x4030BFFFu; }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) override;
  VString GetFormatName() override { return VString("VIS"); }

  DrStatus OpenSequential(VString& errorText);
  DrStatus OpenRelative(VString& errorText);
  DrStatus OpenIndexed(VString& errorText);

 private:
  void CloseFile();
  // The next slot in file order from the blocks, delivered: the checks and
  // messages of a read from the stream.
  DrStatus ReadSlotFromBlocks(VString& errorText);
  // The next slot's bytes and offset from the blocks, or the end of the
  // file said as a read from the stream says it.
  DrStatus TakeSlot(const unsigned char*& slot, int64_t& start, VString& errorText);
  // A refusal of a slot of a relative file cut by the file's end, with what
  // its bytes say if GnuCOBOL wrote it (SlotsNote).
  DrStatus Refused(DrStatus status, VString& errorText) const;
  // From the slot taken, the first that holds a record: a relative file's
  // empty and deleted slots are passed over.
  DrStatus TakeRecordSlot(const unsigned char*& slot, int64_t& start, VString& errorText);
  // The next record of an indexed file (a length word, then the record)
  // from the blocks.
  DrStatus ReadIndexedFromBlocks(VString& errorText);
};

// True when the bytes begin with the signature of a VIS indexed file.
bool DrVisHasSignature(const unsigned char* bytes);

