// The reader of RM/COBOL data files ("RM") and Fujitsu RMKF files ("FSC"):
// indexed files in the RMKF block format, with run-length compressed records
// and B-tree keys inside the data file, and fixed-length sequential and
// line-sequential files. Relative files are refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "access/reader.h"
#include "access/readers/record_blocks.h"
#include "access/readers/rm_index.h"
#include "access/readers/seq_reader.h"
#include "access/status.h"
#include "lbase/vstring.h"

// The two kinds one DrRmFileReader serves: the same file format, with their
// own kind name, capability mask and preset block sizes.
enum class DrRmVariant : int32_t { Rm = 0, Fsc = 1 };

class DrRmFileReader : public DrFileReader {
 public:
  FILE* DataFile = nullptr;
  int32_t BlockSize;
  int32_t HeaderSize;
  DrRmVariant Kind;
  int32_t MaxRecLen = 0;
  int32_t MinRecLen = 0;
  // Keys that allow duplicates: each record entry of a data block carries a
  // 4-byte word for each of them.
  int32_t DupKeyCount = 0;
  int64_t CurrentBlock = -1;  // block held in Block; -1 none
  std::vector<unsigned char> Block;
  int32_t BlockUsed = 0;  // used length of the data block in Block
  int32_t BlockPresent = 0;  // bytes of Block the file holds (fewer in a last block cut off)
  std::vector<unsigned char> Record;
  int32_t RecordLen = 0;
  std::vector<unsigned char> Packed;
  int32_t PackedLen = 0;
  int32_t BlockPos = -1;  // offset in Block of the next record entry; -1 none
  DrLineReading Lines;  // of a line-sequential file
  // The records of a fixed-length sequential file; the blocks of an
  // indexed one.
  DrRecordBlocks Blocks;
  DrRmCobolIndexArray* Indexes;
  // The records of an indexed file read in file order since the open, and
  // what the end of them said beside the first key's index (once looked
  // for): empty, or that the file was cut.
  int64_t RecordsInFileOrder = 0;
  bool CutLookedFor = false;
  VString CutReport;

  explicit DrRmFileReader(DrRmVariant kind);
  ~DrRmFileReader() override;

  using DrFileReader::Open;
  DrStatus Open(int32_t mode, VString& errorText) override;
  DrStatus Close(VString& errorText) override;
  int32_t GetMinRecLen() override { return MinRecLen; }
  int32_t GetMaxRecLen() override { return MaxRecLen; }
  uint32_t GetCapabilities() override { return Kind == DrRmVariant::Fsc ? 0x60508F8Bu : 0x4A408F8Bu; }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) override;
  VString GetFormatName() override { return VString(Kind == DrRmVariant::Fsc ? "FSC" : "RM"); }
  virtual int32_t GetKeyCount();
  // The parts of one key; null for a number outside 0 to GetKeyCount() - 1.
  virtual const DrCobolFieldCoordArray* GetKeyInfo(int32_t keyNo);

  // Reads block n into Block: 0 (BlockPresent tells how much of it the file
  // holds), DR_END_OF_FILE at the end of the file, DR_CORRUPT for a last
  // block that the file cuts inside its header.
  DrStatus ReadBlock(int64_t n, VString& errorText);
  // The record entry at entryAt (whole: its header read, of packedLen
  // bytes) runs past the end of the file: DR_CORRUPT with the message; 0
  // when the file holds it.
  DrStatus EntryCut(int32_t entryAt, bool whole, int32_t packedLen, VString& errorText);
  // Reads data block n, or (n < 0) the next data block in file order.
  DrStatus ReadDataBlock(int64_t n, VString& errorText);
  DrStatus CopyLiteral(int32_t& packedPos, int32_t& recordPos, int32_t count, VString& errorText);
  DrStatus FillRun(int32_t& recordPos, unsigned char byte, int32_t count, VString& errorText);
  // Expands the n packed bytes in Packed into Record.
  DrStatus Expand(int32_t n, VString& errorText);
  DrStatus ReadNextRecord(VString& errorText);
  DrStatus ReadRecordInBlock(int64_t block, int32_t recordId, VString& errorText);
  // The current values of a key field set's fields, one after another (a
  // shorter value leaves blanks); as long as the fields.
  void MakeKeyBuffer(int32_t keyFieldSet, std::vector<unsigned char>& buffer);

 private:
  // Opens the indexed organization from its header on; the data file is open.
  DrStatus OpenIndexed(int32_t mode, VString& errorText);
  // Finds (or in mode 1 creates) the fields of every key part and builds the
  // key field sets.
  DrStatus DefineKeys(int32_t mode, VString& errorText);
  DrStatus ReadByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText);
  DrStatus ReadSequential(VString& errorText);
  // The end of an indexed file's records in file order: the end, unless
  // the first key names records in blocks beyond the file's end (the file
  // was cut right after a whole block).
  DrStatus EndOfRecords(VString& errorText);
  // The record entry at BlockPos: its id and packed length; false when it
  // does not lie within the block's used length.
  bool ReadEntry(int32_t& recordId, int32_t& packedLen);
  // Expands the entry's packed bytes at BlockPos and moves past them.
  DrStatus TakeRecord(int32_t packedLen, VString& errorText);
  DrStatus Deliver(VString& errorText);
  void CloseData();
};

