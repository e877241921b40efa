// How the readers take bytes from a data file, whatever its format: only
// regular files are opened, and never in a way that blocks; a record length
// is checked against what the file can hold before a buffer of that length
// is made; a file that ends inside a record is reported the same way by
// every reader. Decoding the bytes is not done here.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/status.h"
#include "lbase/vstring.h"

struct DrRecordDescr;

// Opens a regular file for binary reading. A FIFO or a device is never
// opened for reading (that could wait for a writer for ever or read without
// end): null then, with *notRegular set when asked. Null also when the file
// cannot be opened.
FILE* DrOpenRegularFile(const char* name, bool* notRegular = nullptr);

// Size of an open file in bytes; -1 when it cannot be told.
int64_t DrFileSize(FILE* file);

// True when no byte is left to read at the current position (nothing is
// consumed).
bool DrAtEndOfFile(FILE* file);

// Records of recordLength bytes (and the file's first bytes) in a file that
// is not empty but shorter than one record: the descriptor is wrong, and no
// buffer of that length is to be made. DR_OTHER with the message; 0
// otherwise (an empty file too: it simply holds no record).
DrStatus DrCheckRecordFits(FILE* file, int64_t recordLength, VString& err);

// GnuCOBOL writes its indexed files as Berkeley DB databases, which no
// reader here reads: a file whose first page holds the mark of one at byte
// 12 (in either byte order), with a page size that divides the file, is
// refused with a message that names the format and how to unload it:
// DR_NOT_IMPLEMENTED. 0 otherwise; the file position is not moved.
DrStatus DrRefuseBerkeleyDb(FILE* file, VString& err);

// DrRefuseBerkeleyDb, DrCheckRecordFits, and a file of records of
// recordLength bytes must not be
// one that GnuCOBOL wrote for records of varying length: records one after
// another, each after a 4-byte word that holds its length (2 bytes,
// big-endian) and two zero bytes. Read in slices of one length such a file
// gives rows of shifted bytes; a file that is that chain from its first byte
// to its last, with lengths of 1 to recordLength bytes not all
// recordLength - 4 (where the slices would fit), is refused: DR_OTHER with
// the message. 0 otherwise; the file position is not moved.
DrStatus DrCheckFixedLengthRecords(FILE* file, int64_t recordLength, VString& err);

// The data file ends inside a record that starts at `offset` and takes
// `recordSize` bytes (negative when not even its length could be read): what
// is left from offset to the end of the file is no whole record. Every whole
// record before it has been delivered; this one is reported, never dropped:
// DR_CORRUPT with the message, the same for every kind of file.
DrStatus DrIncompleteRecord(FILE* file, int64_t offset, int64_t recordSize, VString& err);

// The clean end of a file of records of recordLength bytes one after
// another: DR_END_OF_FILE, with `err` as the reader set it. A file that is
// text in lines that line feeds end at or under the record's length, not
// each at a record's end (a line-sequential file or a text download of
// fixed-length records, whose size happens to be a whole number of
// records), was read in slices of its lines: DR_CORRUPT with the report,
// which names the line-sequential reading, as DrIncompleteFixedRecord does
// for such a file that ends inside a record. The records' layout, where
// given, tells the bytes of binary and packed items: line ends that only
// they hold are values' bytes.
DrStatus DrEndOfFixedRecords(FILE* file, int64_t recordLength, VString& err,
                             const DrRecordDescr* layout = nullptr);

// DrIncompleteRecord for a file of records of one length one after another:
// the message also gives the file's size and the record lengths near
// recordLength that would divide it, and names the storage mode of binary
// items, which gives a record another length than the program's. A file
// that is, from its first byte to its last, records each after a 4-byte
// length word (as GnuCOBOL writes them, or as a mainframe's unload keeps
// them, the word counting its own bytes too) is said to be that instead.
// A file that is text in lines no longer than the record (or a printed
// report's lines) is sent to the line-sequential reading, unless its line
// ends are values' bytes, as DrEndOfFixedRecords tells them.
DrStatus DrIncompleteFixedRecord(FILE* file, int64_t offset, int64_t recordLength, VString& err,
                                 const DrRecordDescr* layout = nullptr);

// Length of the records a line-sequential file is read into: the record
// length, but no longer than the file or the layout's fields can use, since
// beyond both a record holds only the blanks that fill a short line (or
// text that TABs moved there, which no field reads).
int32_t DrLineRecordLength(FILE* file, int32_t recordLength, const DrRecordDescr& layout);
