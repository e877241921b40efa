// How a line-sequential file becomes records, in every reader that reads
// one. The reading is GnuCOBOL's own READ of the same bytes, without
// runtime options: a line's bytes up to its line feed, carriage returns
// dropped, cut at the record's length and filled with blanks. TABs, form
// feeds, NULs and 0x1A are bytes of the fields, as GnuCOBOL writes them.
// Another reading of a line (its form feeds as page marks of a printed
// report, its NULs as escapes of the byte after them) is taken only where
// the bytes show that this one cannot be right: a line longer than the
// record that the other reading makes fit. A form feed with a NUL before it
// is an escaped byte, never a page mark. A file is written by one writer:
// where its bytes show NUL escapes (only they read a line longer than the
// record, or lines joined at an escaped line feed one of which is, within
// the record: a writer trims a record's trailing blanks, so a proof needs
// no line of exactly its length) and every line fits the record so, every
// line is read so; a line that fits it neither way is cut, counted, and
// changes nothing of how the others are read. A form feed without a NUL
// at a line's start, or between the lines of a report in a longer line,
// is a page mark of ADVANCING, which GnuCOBOL writes bare whatever its
// setting: no byte that refutes the escapes; in a file read with escapes,
// those before its first line (a report whose first WRITE is AFTER
// ADVANCING PAGE) are dropped as page marks. Where its bytes allow both
// readings and no line shows either, the record's layout decides: the
// reading under which its values are valid where the other's are not is
// the writer's (a value that is none either way tells nothing, nor does a
// record valid as any of the layout's records); where the layout cannot
// tell, the file is read as READ reads it and the lines the NUL reading
// reads otherwise are counted, with the writers it is for (a line that
// no escaped line feed ends, whose escapes all stand past the record's
// end, gives the same record both ways, and is not).
// GnuCOBOL's own writer, with its defaults, writes a binary or packed
// value's bytes as they are, so a line feed among them ends the line and
// READ splits the record there: a line shorter than the record that ends at
// or inside a binary or packed item of one of the layout's records, and
// whose next line (and the next, where that one ends inside an item too)
// completes that record within its length, is read with it as one record,
// the line feed a byte of the value, where the record's values are valid so
// and not as split, weighed with the record after it (a value that is none
// either way tells nothing). Where a join of more lines is as good and makes
// a record as long as one of the layout's, or the carriage returns that end
// the lines joined stand inside such an item (a value's bytes, or a line's
// end that READ drops), they are read as READ reads them and counted. Where
// they cannot tell, or a writer with NUL escapes could have written those
// lines as one valid record (a line feed after an odd run of NULs, in a file
// whose bytes allow that writer), the line is read as READ reads it and
// counted where it ends inside an item, or where one begins and the byte
// after its line feed is below 0x20 as the rest of a binary value is (a
// COMP-5 10 is 0A 00) and no record's first byte is: not where an item of
// blanks begins, as in a record filled with SPACES, before the next record;
// the lines it could join are read as READ reads them too, none the start of
// a record (joined with the lines after them they would give a record that
// neither writer wrote). The lines after it are looked at only as far as the
// record after it. Every
// other line that another writer could have written the other way is
// counted in the warning with the option value that reads the file the
// other way; the NUL reading is named only where the bytes show it, or
// allow it and the layout does not refute it (a LOW-VALUES field before a
// number of cobc's defaults allows it, and following it would corrupt the
// file). Which reading a file takes is decided at its first line that
// holds a NUL, by a look at the whole file through its descriptor, ended
// as soon as its bytes refute the escapes: a file without NULs never pays
// it. Every byte of the file is read a bounded number of times; a line too
// long to hold is read in parts where its reading cuts it into records
// anyway, so that the cap bounds memory, never the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "access/status.h"
#include "lbase/vstring.h"

class DrFileDescr;
struct DrRecordDescr;
struct DrLineJoinCheck;

// How the lines of a line-sequential file are read (-line-reading).
enum class DrLineMode : uint8_t {
  Auto,    // as GnuCOBOL's READ, other readings only where the bytes show them
  Plain,   // as GnuCOBOL's READ, always (a byte-order mark too)
  Nuls,    // each NUL escapes the byte after it (COB_LS_NULLS, Micro Focus)
  Report,  // a printed report: form feeds, lone carriage returns and TABs are layout
};

// The mode every line-sequential file is read with, set once by the program
// before any file is opened (Auto unless set).
void DrSetLineMode(DrLineMode mode);
DrLineMode DrDefaultLineMode();
// "auto", "plain", "nuls", "report"; false for any other text.
bool DrParseLineMode(const char* text, DrLineMode& mode);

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
  // `lines` lines in a row from `line` on, the first giving `record`.
  void AddRun(int64_t line, int64_t record, int64_t lines) {
    if (lines <= 0) return;
    if (Lines == 0) {
      FirstLine = line;
      FirstRecord = record;
    }
    Lines += lines;
    LastLine = line + lines - 1;
  }
  // The lines of `other`, none of them counted here too, join these.
  void Merge(const DrLineCount& other) {
    if (other.Lines == 0) return;
    if (Lines == 0 || other.FirstLine < FirstLine) {
      FirstLine = other.FirstLine;
      FirstRecord = other.FirstRecord;
    }
    Lines += other.Lines;
    LastLine = std::max(LastLine, other.LastLine);
  }
};

// Where the reading of a line-sequential file stands from one record to
// the next; a reader keeps one per open file.
struct DrLineReading {
  // The record length: a line of up to this many bytes is one record. The
  // record buffer may be shorter (no field reads beyond it).
  int32_t RecordLength = 0;
  DrLineMode Mode = DrDefaultLineMode();
  // The record's layout, whose values tell the NUL reading and READ's apart
  // where the bytes allow both (null: none given, the values cannot tell).
  // The reader's file descriptor holds it while the file is read.
  const DrRecordDescr* Layout = nullptr;
  // The bytes of the record that a binary or packed item of the layout
  // holds (DrRecordDescr::BinaryItemBytes), looked at once, at the first
  // line that asks.
  static constexpr uint8_t kBinaryItemByte = 1;
  static constexpr uint8_t kBinaryItemInside = 2;
  std::vector<uint8_t> BinaryItems;
  bool BinaryItemsKnown = false;
  // Lines shorter than this may end in such an item (the record's length
  // where the layout holds one and the file is read as READ reads it, 0
  // where not; set at the first line), and the check of the layout's
  // values for lines that end in one, made at the first of them.
  size_t JoinBelow = static_cast<size_t>(-1);
  std::shared_ptr<DrLineJoinCheck> JoinCheck;

  // What the reading found, for the warning (DrWarnOfLineReading).
  int64_t Records = 0;  // records read so far
  int64_t Lines = 0;    // lines of the file begun so far
  DrLineCount Cut;          // longer than the record: the rest of the line dropped
  DrLineCount AsReport;     // longer than the record, split at its form feeds
  DrLineCount AsNuls;       // longer than the record, its NULs read as escapes
  DrLineCount PageMarks;    // a form feed at a line's start or end dropped in a report
  DrLineCount FormFeeds;    // form feeds read as bytes (a report's page marks otherwise)
  // A line that held such a form feed also held a NUL or another byte below
  // 0x20 but TAB and CR, or the form feed stood inside a binary or packed
  // item of the layout: binary values (a COMP-3 sign, a COMP byte), which
  // no printed report holds, so the report reading is not named for them.
  bool FormFeedsAmongBinary = false;
  DrLineCount NulPairs;     // a NUL before a byte below 0x20 read as written
  DrLineCount Tabs;         // TABs read as bytes (an editor's blanks otherwise)
  // A line that held such a TAB also held a NUL or another byte below 0x20
  // but TAB, CR and the form feed, or the TAB stood inside a binary or
  // packed item of the layout: a binary value's byte, so the report
  // reading, which would widen it, is not named for them.
  bool TabsAmongBinary = false;
  DrLineCount Widened;      // TABs read as blanks to the next stop of 8 columns
  DrLineCount CarriageReturns;  // a carriage return inside a line's text, kept
  // A line whose carriage returns inside its text all follow a NUL that
  // escapes them, kept: a value's byte to a writer with NUL escapes, counted
  // with CarriageReturns unless the file's bytes show such a writer.
  DrLineCount EscapedReturns;
  DrLineCount DroppedReturns;   // carriage returns inside a line's text dropped: too long with them
  DrLineCount EscapedEnds;      // an odd run of NULs before the line feed, which a NUL reading joins with the next line
  // Lines that end at or inside a binary or packed item of the layout,
  // completed by the next line within the record's length: read with it
  // as one record where only so are the values valid, else as READ reads
  // them (counted where they end inside the item).
  DrLineCount BinaryJoined;
  DrLineCount BinarySplit;
  int64_t EndMarkLine = 0;     // a last line of 0x1A alone (DOS's end-of-file mark)
  int64_t PageMarksOnlyLine = 0;  // a last line of page marks alone, longer than the record, that gave no record
  bool EndMarkDropped = false;  // it, or a 0x1A that ends the file, was dropped
  bool ByteOrderMark = false;  // a UTF-8 byte-order mark before the first line, skipped (but by Plain)
  int32_t RecordBytes = 0;     // the record length the reading used, for the warning
  // Whether some line of the file fits the record only split at its form
  // feeds (-1 until looked at): then a form feed that begins or ends a line
  // is a page mark.
  int8_t ReportFile = -1;
  // Whether the NUL reading is named for the file (-1 until looked at): its
  // bytes allow NUL escapes (no byte below 0x20 but a line's end without a
  // NUL before it, every NUL before such a byte) and show them, where only
  // that reading reads some line or lines as one record within the
  // record's length (a line longer than the record, lines it joins one of
  // which is).
  int8_t NulEscapes = -1;
  // Whether its bytes allow NUL escapes (-1 until the whole file is looked
  // at): no byte below 0x20 but a line's end without a NUL before it.
  int8_t NulsAllowed = -1;
  // Whether every line of the file is read with NUL escapes (-1 until
  // looked at, at the first line that holds a NUL): 1 where the bytes show
  // them (NulEscapes) and every line fits the record so, NulLine the first
  // line that shows them, NulLastLine the last line it joins with it; 2
  // where the bytes allow them, every line fits the record both ways and
  // only so are the record's values valid (ReadInvalid below). A line that
  // fits the record neither way (Neither) leaves the others to decide.
  int8_t NulFile = -1;
  int64_t NulLine = 0;
  int64_t NulLastLine = 0;
  DrLineCount Neither;
  bool NulPageMarks = false;  // the file holds form feeds without a NUL before them: page marks
  // Where the bytes allow NUL escapes, every line fits the record both ways
  // and no line shows how it was written: the lines whose records the NUL
  // reading reads otherwise, and of those lines the values that are no
  // value of their field with escapes while they are one as READ reads them
  // (or as kept, where the file is read so: below), and the other way round
  // (a value that is none either way tells nothing); the first line of one
  // that only READ's reading makes none.
  DrLineCount ReadOtherwise;
  int64_t NulInvalid = 0;
  int64_t ReadInvalid = 0;
  int64_t ReadInvalidLine = 0;
  // In such a file read as READ reads it: a carriage return after a NUL is
  // dropped, as READ drops it, not kept as elsewhere (but where only so
  // are the values valid).
  bool ReturnsAsRead = false;
  // Line feeds a NUL escaped in the current line, or a binary value holds,
  // each a line of the file.
  int64_t PendingLines = 0;
  // A run of lines that a NUL reading joins (each but the last ends in an
  // odd run of NULs): its length so read, -1 when there is none, -2 when it
  // is already longer than the record; its first line and record.
  int64_t Join = -1;
  int64_t JoinLine = 0;
  int64_t JoinRecord = 0;
  int64_t JoinLines = 0;  // the lines of the run that end in an odd run of NULs

  // The current line: its bytes as in the file (up to a bound; FullLength
  // counts them all), and the records it gives, as pieces of Out. A line
  // too long to hold that its reading cuts into records at its form feeds
  // (and carriage returns, in a report) is read in parts, each ending at
  // one: Parts tells how, Carry holds the bytes read after the last part's
  // end. Otherwise bytes past the bound that the reading keeps are held up
  // to twice the bound, and the rest dropped.
  std::vector<unsigned char> Raw;
  int64_t FullLength = 0;
  uint8_t Parts = 0;
  std::vector<unsigned char> Carry;
  bool Dropped = false;        // bytes of the line (or part) that Raw does not hold
  bool DroppedText = false;    // one of them not a blank
  bool DroppedReturn = false;  // a carriage return past the bound, not held
  int64_t LinePieces = 0;      // records the current line gave so far
  bool LineSeparated = false;  // it held a form feed or carriage return (a report's line ends)
  std::vector<unsigned char> Text, Escaped;  // its readings, kept from line to line
  std::vector<size_t> Marks;  // where the page marks stand in its reading with escapes
  std::vector<unsigned char> Out;
  // The bytes of the line's one record where it is read from where it
  // stands (the line, or its reading) rather than from Out.
  const unsigned char* View = nullptr;
  std::vector<size_t> PieceEnds;  // the end of each piece in Out; each begins where the last ended
  size_t NextPiece = 0;
  // The file's bytes from the stream's position on, read in blocks: those
  // from Cursor to Filled are not read yet.
  std::vector<unsigned char> Block;
  size_t Cursor = 0;
  size_t Filled = 0;
  bool ReadFailed = false;
  bool Started = false;  // the byte-order mark and the line ends were looked for
  // Form feeds without a NUL before them that begin the first line of a
  // file read with escapes, dropped as page marks: how many.
  int64_t FirstPageMarks = 0;
};

// Reads the next record of a line-sequential file into a record of
// `length` bytes: its text, filled with blanks, then CR LF. DR_END_OF_FILE
// at the end of the file; DR_CORRUPT with the message when the file cannot
// be read, or holds no line end and more than one record.
DrStatus DrReadLineRecord(FILE* file, unsigned char* buffer, int32_t length, DrLineReading& reading, VString& err);

// Once the reading of a line-sequential file has ended (at its end or at an
// error): what the reading read another way than GnuCOBOL's READ, or could
// have (lines of each kind, the first of them by its line in the file),
// joins the file's warnings, each once however often the file is read.
void DrWarnOfLineReading(const DrLineReading& reading, DrFileDescr& fd);
