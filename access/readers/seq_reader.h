// The reader of plain sequential COBOL data files (kind "SEQ"): records of
// one fixed length one after another, or lines of a line-sequential file.
// When an indexed file comes without a record length, the length is guessed
// from a sample of the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "access/reader.h"
#include "access/status.h"
#include "lbase/vstring.h"

// Where the reading of a line-sequential file stands from one line to the
// next; a reader keeps one per open file.
struct DrLineReading {
  // The record length: no line may hold more text. The record buffer may
  // be shorter (no field reads beyond it); what a line holds past its end
  // is dropped.
  int32_t RecordLength = 0;
  int64_t Lines = 0;          // records read so far
  int64_t TabLines = 0;       // lines whose TABs were read as blanks to the next stop
  int64_t FirstTabLine = 0;   // the first of them, counted from 1
  int64_t ByteLines = 0;      // lines whose TABs or form feeds were kept as bytes of their fields
  int64_t FirstByteLine = 0;  // the first of them, counted from 1
  bool AfterPageMark = false;  // the last record ended at a form feed
  // Whether the file was written as a printed report (WRITE ... ADVANCING):
  // -1 until a form feed inside a line that fits the record asks.
  int8_t Printed = -1;
  std::vector<unsigned char> Widened;  // a line's text with its TABs read as blanks
};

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

  unsigned char* buffer_ = nullptr;  // one record
  int32_t buffer_size_ = 0;
  DrLineReading lines_;
  int32_t line_text_len_ = 0;  // text bytes of a line record (DrLineRecordLength)
};

// Reads one line of a line-sequential file into a record of `length` bytes
// (text, blanks, CR LF) and counts it in `reading`. A form feed (a page
// mark of a printed report) at a line's start adds no record; one at its
// end (before a line end, another form feed or the file's end), after a
// carriage return, right after text that reaches the record's end, or
// inside a line longer than the record ends the record whose text it
// follows, as a line end does; so does one inside a line shorter than the
// record of a file written as a printed report (it begins with a line feed
// or a page mark, or ends with a page mark). Any other form feed is a byte
// of its field.
// A line whose text as written fills the record exactly keeps its TABs as
// bytes of its fields; in a shorter one a TAB stands for blanks up to the
// next stop of 8 columns, unless the blanks would carry the line's text
// past the record's end: then its TABs are bytes of its fields too.
// DR_END_OF_FILE at the end of the file; DR_CORRUPT with the message for a
// line longer than the record length.
DrStatus DrReadLineRecord(FILE* file, unsigned char* buffer, int32_t length, DrLineReading& reading, VString& err);

// Once the reading of a line-sequential file has ended (at its end or at an
// error): when lines held TABs or form feeds inside their text, a warning
// that says how many were read each way and which was the first joins the
// file's warnings (once, however often the file is read).
void DrWarnOfTabLines(const DrLineReading& reading, DrFileDescr& fd);
