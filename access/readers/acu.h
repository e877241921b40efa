// The "ACU" reader: ACUCOBOL indexed files of file versions 3 and 4 (records
// in frames, optionally compressed, keys in B-trees) and sequential files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "access/readers/record_blocks.h"
#include "access/reader.h"
#include "access/readers/acu_index.h"
#include "access/readers/seq_reader.h"
#include "lbase/lvstring.h"
#include "lbase/vstring.h"

class DrAcuFileReader : public DrFileReader {
 public:
  FILE* DataFile = nullptr;
  int32_t BlockSize = 512;
  int64_t DataStart = 512;  // also the length of the header area
  int32_t Compressed = 0;
  int32_t MaxRecLen = 0;
  int32_t MinRecLen = 0;
  int32_t DupKeyCount = 0;  // keys that allow duplicates: frames carry a word more
  DrAcuCobolIndexArray* Indexes;
  int32_t Version = 3;
  FILE* IndexFile = nullptr;  // version 4: the ".vix" file; version 3: the data file
  // Version 4: the records the header counts (offset 52); the records of
  // an indexed file read in file order since the open, which at the end of
  // the records must agree with that count unless a key read moved the
  // file position.
  uint32_t HeaderRecords = 0;
  int64_t RecordsInFileOrder = 0;
  bool FileOrderOnly = false;
  // Version 3, whose header counts no records: whether the end of the
  // records has compared the file with its first key's index since the
  // open, and what that said (empty, or that the file was cut).
  bool CutLookedFor = false;
  VString CutReport;
  DrLineReading Lines;                 // of a line-sequential file
  std::vector<unsigned char> LineRecord;  // its record: the line, blanks, CR LF
  // The data file's bytes: the records of a sequential file, the frames
  // (and the block chain) of an indexed one.
  DrRecordBlocks Blocks;

  DrAcuFileReader();
  ~DrAcuFileReader() override;

  using DrFileReader::Open;
  DrStatus Open(int32_t mode, VString& errorText) override;
  DrStatus Close(VString& errorText) override;
  int32_t GetMinRecLen() override { return MinRecLen; }
  int32_t GetMaxRecLen() override { return MaxRecLen; }
  uint32_t GetCapabilities() override { return 0x4A308B8Bu; }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) override;
  VString GetFormatName() override { return VString("ACU"); }
  virtual int32_t GetVersion() { return Version; }

  // Version 3: reads n bytes along the block chain. 0, or DR_CORRUPT for a short
  // read, a broken link or a chain that runs into itself.
  DrStatus ReadChained(unsigned char* buffer, int32_t n);
  // Reads n bytes as they lie: 0 or DR_CORRUPT.
  DrStatus ReadPlain(unsigned char* buffer, int32_t n);
  DrStatus ReadData(unsigned char* buffer, int32_t n) {
    return Version == 3 ? ReadChained(buffer, n) : ReadPlain(buffer, n);
  }
  // Reads the next frame that holds a record: 0, DR_END_OF_FILE at the end of the
  // records, or a failure with its message.
  DrStatus ReadFrame(LVString& frame, int32_t& usedSize, int32_t& frameCount, VString& errorText);
  // Turns the used bytes of a frame into the record.
  DrStatus Expand(const LVString& frame, LVString& record, int32_t usedSize, VString& errorText);
  // The key bytes of a key field set from its fields' current values.
  void MakeKeyBuffer(int32_t keyFieldSet, LVString& buffer);

 private:
  // Blocks the chain has entered since the reader was last positioned.
  std::unordered_set<uint64_t> chainVisited_;
  std::vector<unsigned char> frameBytes_;  // the frame being read
  int64_t fileSize_ = 0;  // of an indexed data file, when it was opened

  DrStatus OpenIndexed(int32_t mode, VString& errorText);
  DrStatus DefineKeys(int32_t mode, VString& errorText);
  DrStatus PositionByKey(int32_t mode, int32_t indexNumber, int32_t keyArg, VString& errorText);
  DrStatus ReadRecord(LVString& record, VString& errorText);
  // The next record of a fixed-length sequential file, from the blocks
  // into the owner's record buffer.
  DrStatus ReadFixedRecord(VString& errorText);
  // The end of the records: DR_END_OF_FILE, or DR_CORRUPT with a message
  // when the records read in file order are not those the header counts
  // (version 4) or the first key names records beyond the file's end
  // (version 3).
  DrStatus EndOfRecords(VString& errorText);
  DrStatus EndOfVersion3Records(VString& errorText);
  // Closes the data file and the ".vix" file.
  void CloseFiles();
  // Goes on reading the data at `position`: false for a negative one.
  bool SeekData(int64_t position);
};

