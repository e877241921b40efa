// Message texts of the Micro Focus readers: the two families read alike and
// differ in their message codes.
#pragma once

struct DrMfMessages {
  const char* OpenAssert;
  const char* Unsupported;
  const char* SeqNoName;
  const char* SeqCannotOpen;  // %s: the file name
  const char* KeysFatal;
  const char* NotOpenedClose;
  const char* ReadAssert;
  const char* NotOpenedRead;
  const char* Mismatch;
  const char* InvalidIndex;  // %s: the data-file name
  const char* NoDuplicates;
  const char* SearchNotFound;
  const char* IndexCorrupted;
  const char* SeekCorrupted;
  const char* RecNoNotFound;
  const char* RecNoOrganization;
  const char* BeginOfFile;
  const char* PrevFatal;
  const char* PrevOrganization;
  const char* HeaderEof;        // no header byte
  const char* SkipLongHeader;   // skipped record: 4-byte header cut
  const char* SkipData;         // skipped record: data cut
  const char* SkipFill;         // skipped record: fill bytes cut
  const char* NextHeaderEof;    // no header byte after a skipped record
  const char* LongHeader;       // 4-byte header cut
  const char* TooLong;          // %s %d %d
  const char* EofSet;
  const char* NoData;
  const char* StreamError;
  const char* FillCut;
  const char* RecordLength;  // %s %lld %d %d %d: name, offset, length, least, greatest
  const char* Decompress[6];  // single byte, spaces, NULs, zeros, repeat, copy
  const char* DecompressCopyInput;
};

extern const DrMfMessages DrMfReaderMessages;
extern const DrMfMessages DrMf8ReaderMessages;
