// The reader of plain sequential COBOL data files (kind "SEQ"): records of
// one fixed length one after another, or lines of a line-sequential file.
// When an indexed file comes without a record length, the length is guessed
// from a sample of the file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/reader.h"
#include "access/readers/line_reading.h"
#include "access/readers/record_blocks.h"
#include "access/status.h"
#include "lbase/vstring.h"

class DrSeqFileReader : public DrFileReader {
 public:
  static constexpr int32_t SampleCapacity = 100000;
  static constexpr int32_t GuessMinLen = 16;
  static constexpr int32_t GuessMaxLen = 2047;

  FILE* DataFile = nullptr;
  int32_t MinRecLen = 0;
  int32_t MaxRecLen = 0;
  unsigned char* Sample = nullptr;  // start of the file, only while guessing
  int32_t SampleNext = 0;
  int32_t SampleSize = 0;

  DrSeqFileReader() = default;
  ~DrSeqFileReader() override;

  using DrFileReader::Open;
  DrStatus Open(int32_t mode, VString& err) override;
  DrStatus Close(VString& err) override;
  int32_t GetMinRecLen() override;
  int32_t GetMaxRecLen() override;
  uint32_t GetCapabilities() override;
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                VString& err) override;
  VString GetFormatName() override;
  // Guesses the record length from the first 100,000 bytes; afterwards the
  // whole file reads from its start in records of the guessed length.
  virtual DrStatus GuessRecLen(VString& err);

 private:
  DrStatus ReadFixed(int32_t length, VString& err);
  DrStatus ReadLine(int32_t length, VString& err);
  void ReleaseSample();

  DrRecordBlocks blocks_;  // the records of a fixed-length file
  unsigned char* buffer_ = nullptr;  // one record of the sample or of a line
  int32_t buffer_size_ = 0;
  DrLineReading lines_;
  int32_t line_text_len_ = 0;  // text bytes of a line record (DrLineRecordLength)
};
