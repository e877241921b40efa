// How a line-sequential file becomes records, in every reader that reads
// one. A line (its bytes up to a line feed) is read whole before anything
// is decided about it: a TAB, a form feed, a carriage return or a 0x1A may
// be a byte of a value (GnuCOBOL writes values as they are) or layout
// (blanks an editor packed, the page mark of a printed report, a line end,
// the end-of-file mark of DOS), and only the line's length against the
// record, where the byte stands in the line and what the file as a whole
// shows tell which. Where they cannot, the warning counts the lines read
// each way. Every byte of the file is read a bounded number of times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "access/status.h"
#include "lbase/vstring.h"

class DrFileDescr;

// Lines of one kind the reading met: how many, and the first of them.
struct DrLineCount {
  int64_t Lines = 0;
  int64_t FirstLine = 0;    // its line in the file, from 1
  int64_t FirstRecord = 0;  // the record it gave, from 1; 0 when none
  int64_t LastLine = 0;     // a line is counted once, however many records it gives

  void Add(int64_t line, int64_t record) {
    if (line == LastLine) return;
    LastLine = line;
    if (Lines++ == 0) {
      FirstLine = line;
      FirstRecord = record;
    }
  }
};

// Where the reading of a line-sequential file stands from one record to
// the next; a reader keeps one per open file.
struct DrLineReading {
  // The record length: a line of exactly this many bytes is one record of
  // them. The record buffer may be shorter (no field reads beyond it); what
  // a line holds past its end is dropped.
  int32_t RecordLength = 0;

  // What the reading found, for the warning (DrWarnOfLineReading).
  int64_t Records = 0;  // records read so far
  int64_t Lines = 0;    // lines of the file begun so far
  DrLineCount Widened;    // TABs read as blanks to the next stop of 8 columns
  DrLineCount Kept;       // TABs or form feeds kept as bytes of the fields
  DrLineCount PageMarks;  // a form feed that began or ended a short line, read as a page mark
  DrLineCount Cut;        // longer than the record: the rest of the line dropped
  DrLineCount NulPairs;   // a NUL before a byte below 0x20 (or before another NUL)
  int64_t EndMarkLine = 0;  // a last line of 0x1A alone, read as the end-of-file mark
  bool ByteOrderMark = false;  // a UTF-8 byte-order mark before the first line, skipped
  int32_t RecordBytes = 0;     // the record length the reading used, for the warning

  // What the file as a whole shows, each looked at once when first needed
  // (-1 until then). Escaped: every byte below 0x20 of a value was written
  // after a NUL (Micro Focus's default, GnuCOBOL's COB_LS_NULLS).
  // NulsUnsure: the file's NULs stand only in pairs, which fit either way.
  // Printed: the file was written as a printed report (WRITE ... ADVANCING).
  int8_t Escaped = -1;
  bool NulsUnsure = false;
  int8_t Printed = -1;

  // The line being read: its bytes from Head to End not yet given as
  // records (pairs of a NUL and a byte stored as that byte), and where its
  // TABs, form feeds and carriage returns that are layout stand (from
  // MarkHead on, in order). A line longer than the record, or one of a
  // printed report, may give several records.
  std::vector<unsigned char> Text;
  size_t Head = 0;
  size_t End = 0;
  std::vector<size_t> Marks;
  size_t MarkHead = 0;
  // The file's bytes from the stream's position on, read in blocks: those
  // from Cursor to Filled are not read yet.
  std::vector<unsigned char> Block;
  size_t Cursor = 0;
  size_t Filled = 0;
  bool ReadFailed = false;
  bool Started = false;    // the byte-order mark was looked for
  bool InLine = false;     // records of the current line are still to come
  bool LineEnded = false;  // the current line's end has been read
  bool AtEnd = false;      // it was the file's end, without a line end
};

// Reads the next record of a line-sequential file into a record of
// `length` bytes: its text, filled with blanks, then CR LF.
// - A line of exactly the record length is one record of those bytes,
//   wherever a form feed, TAB, carriage return or 0x1A stands in it.
// - In a shorter line a TAB stands for blanks up to the next stop of 8
//   columns, unless the blanks would carry the line's text past the
//   record's end (then its TABs are bytes). A form feed at its start or end
//   is a page mark, dropped; one inside is a byte of its field, unless the
//   file was written as a printed report.
// - A line longer than the record gives the record's bytes and drops the
//   rest, unless a form feed in reach of the record's end ends the record
//   (a page mark between two lines of a printed report: the rest of the
//   line then gives the next records).
// - A file written with a NUL before each byte below 0x20 gives the byte
//   after each such NUL, which is never layout.
// - A UTF-8 byte-order mark before the first line is skipped; a final
//   0x1A (DOS) after the last line end, alone on the last line or as the
//   file's last byte ends the file.
// DR_END_OF_FILE at the end of the file; DR_CORRUPT with the message when
// the file cannot be read.
DrStatus DrReadLineRecord(FILE* file, unsigned char* buffer, int32_t length, DrLineReading& reading, VString& err);

// Once the reading of a line-sequential file has ended (at its end or at an
// error): what the reading could not tell from the bytes alone, or dropped
// (lines read each way, the first of them by its line in the file), joins
// the file's warnings, each once however often the file is read.
void DrWarnOfLineReading(const DrLineReading& reading, DrFileDescr& fd);
