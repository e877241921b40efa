// How a line-sequential file becomes records, in every reader that reads
// one. A line is its bytes up to a line feed. A file is written by one
// writer, so how its lines are read is chosen once, for the whole file, as
// a contest among the ways its writers write, each reading every line:
// READ of the bytes as they stand (GnuCOBOL's reader with its defaults:
// carriage returns at a line's end dropped, the line cut at the record's
// length and filled with blanks; TABs, form feeds, NULs and 0x1A bytes of
// the fields); the records as GnuCOBOL's writer wrote them with its
// defaults, a binary or packed value's line feed or carriage return a byte
// of the record (line_joins.h); NUL escapes (Micro Focus, COB_LS_NULLS);
// a printed report's page marks where a line shows them. The layout scores
// each (line_contest.h): lines it cannot fit, then values that are no
// value (DrRecordCheck, binary numbers past their PICTURE among them), a
// line's end inside a binary item, and what the file's sure records show
// (line_profile.h). Where the file holds a NUL, the NUL reading takes part
// and the whole file is weighed at the first line where the readings could
// differ, the records as written too where the NUL reading comes close;
// else the records as written are weighed against READ's run by run as the
// lines are read, each run of lines a record may go on over at once. What was read otherwise than READ reads it, and what another
// reading would read otherwise where the values cannot tell, is counted
// in lines, each kind with its first line and the option that reads the
// file READ's way (DrWarnOfLineReading). -line-reading=plain is READ
// exactly, nuls READ with COB_LS_NULLS, report a printed report's reading:
// none of them weighs anything. Each byte of the file is read a bounded
// number of times; a line too long to hold is read in parts where its
// reading cuts it into records anyway, so that the cap bounds memory,
// never the records.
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
class DrLineJoins;
class DrLineProfile;
class DrRecordTypes;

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
  // The records as GnuCOBOL's writer wrote them with its defaults, where
  // the layout holds a binary or packed item (made at the first line that
  // may need them), and the length up to which a line may (the record's,
  // or 0 where they are not read; set at the first line).
  std::shared_ptr<DrLineJoins> Joins;
  size_t JoinAtMost = static_cast<size_t>(-1);
  // The current record is one the records as written gave out: its lines,
  // whether it keeps the carriage returns that end it, and whether a join
  // as good would go on from its last line.
  int32_t UnitLines = 0;
  bool UnitKeeps = false;
  bool UnitTied = false;
  // The whole file was weighed (DrJudgeLineFile).
  bool Judged = false;
  // What a look at the whole file showed (DrLookAtFile), once: the record
  // type codes its sure records name, what they show of their fields
  // (where the layout holds a binary or packed item), and whether the
  // carriage returns that end a line inside such an item are a value's
  // bytes (no line of the file ends in one elsewhere; -1 until looked at).
  bool Looked = false;
  std::shared_ptr<DrRecordTypes> Types;
  std::shared_ptr<DrLineProfile> Profile;
  int8_t ReturnsValues = -1;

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
  // as one record where the values are better so (each line whose line
  // feed was read as a value's byte), else as READ reads them (each line
  // that a join as good would have gone on from).
  DrLineCount BinaryJoined;
  DrLineCount BinarySplit;
  // Lines whose carriage returns at the end stand inside a binary or packed
  // item and were kept as its bytes, no line of the file ending in one
  // elsewhere.
  DrLineCount ValueReturns;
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
  // The lines the NUL reading reads otherwise where the records as written
  // were read and it is as good.
  DrLineCount NulsAsGood;
  int64_t NulInvalid = 0;
  int64_t ReadInvalid = 0;
  int64_t ReadInvalidLine = 0;
  // In such a file read as READ reads it: a carriage return after a NUL is
  // dropped, as READ drops it, where only so are the values better (else
  // kept, as elsewhere).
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
