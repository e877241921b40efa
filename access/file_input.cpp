#include "access/file_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "access/field.h"
#include "lbase/files.h"

FILE* DrOpenRegularFile(const char* name, bool* notRegular) {
  const int fd = VogOpenRegularFd(name, notRegular);
  if (fd < 0) {
    if (notRegular != nullptr && *notRegular) errno = EINVAL;
    return nullptr;
  }
  FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

int64_t DrFileSize(FILE* file) {
  struct stat info;
  if (file == nullptr || ::fstat(::fileno(file), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

bool DrAtEndOfFile(FILE* file) {
  const int c = std::getc(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

DrStatus DrCheckRecordFits(FILE* file, int64_t recordLength, VString& err) {
  const int64_t size = DrFileSize(file);
  if (size <= 0 || size >= recordLength) return DR_OK;
  err = VStringPrintf("Error: the data file is %lld bytes long, shorter than one record of %lld bytes.",
                      static_cast<long long>(size), static_cast<long long>(recordLength));
  return DR_OTHER;
}

DrStatus DrRefuseBerkeleyDb(FILE* file, VString& err) {
  struct Kind {
    uint32_t mark;
    const char* name;
  };
  static constexpr Kind kKinds[] = {{0x053162, "B-tree"}, {0x061561, "hash"}, {0x042253, "queue"}, {0x074582, "heap"}};
  unsigned char head[24];
  const int64_t size = DrFileSize(file);
  if (size < 512 || ::pread(::fileno(file), head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return DR_OK;
  auto word = [&head](int at, bool big) {
    const unsigned char* p = head + at;
    return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
               : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  };
  for (bool big : {false, true}) {
    const uint32_t page = word(20, big);
    if (page < 512 || page > 65536 || (page & (page - 1)) != 0 || size % page != 0) continue;
    for (const Kind& k : kKinds) {
      if (word(12, big) != k.mark) continue;
      // The version of the access method's format: a GnuCOBOL built on a
      // Berkeley DB that writes an older one cannot open the file.
      const uint32_t version = word(16, big);
      err = VStringPrintf(
          "Error: the data file is a Berkeley DB database (%s, version %u), the format in which GnuCOBOL writes "
          "indexed files; no reader here reads it. To convert its records, unload them with a GnuCOBOL program "
          "that READs each and WRITEs it into a file of ORGANIZATION SEQUENTIAL, and describe and convert that "
          "file; that GnuCOBOL must be built on a Berkeley DB that reads %s files of version %u (one that writes an "
          "older version cannot open it).",
          k.name, unsigned(version), k.name, unsigned(version));
      return DR_NOT_IMPLEMENTED;
    }
  }
  return DR_OK;
}

namespace {

// A chain of records, each after a 4-byte word that holds its length (2
// bytes, big-endian, then two zero bytes), from the file's first byte to
// its last: how many, and their shortest and longest lengths (the word's
// bytes not counted).
struct LengthWordChain {
  int64_t count = 0, shortest = 0, longest = 0;
};

// Whether the file is such a chain, with records of 1 to maxLength bytes.
// GnuCOBOL's word counts the record's bytes alone; a mainframe's record
// descriptor word counts its own 4 bytes too (countsItself). The words
// are read in blocks (without moving the stream); the walk stops at the
// first word that is none, which for a file of fixed-length records is
// nearly always the first.
bool ReadsAsLengthWords(FILE* file, int64_t size, bool countsItself, int64_t maxLength, LengthWordChain* chain) {
  constexpr int64_t kBlock = 1 << 16;
  std::vector<unsigned char> block;
  int64_t blockAt = 0, blockLen = 0;
  int64_t at = 0;
  *chain = LengthWordChain();
  while (at < size) {
    if (size - at < 4) return false;
    if (at < blockAt || at + 4 > blockAt + blockLen) {
      // The first word alone first: it settles nearly every file.
      const size_t want = chain->count == 0 ? 4 : static_cast<size_t>(kBlock);
      if (block.size() < want) block.resize(want);
      const ssize_t got = ::pread(::fileno(file), block.data(), want, static_cast<off_t>(at));
      if (got < 4) return false;
      blockAt = at;
      blockLen = got;
    }
    const unsigned char* w = block.data() + (at - blockAt);
    const int64_t length = (int64_t(w[0]) << 8 | w[1]) - (countsItself ? 4 : 0);
    if (w[2] != 0 || w[3] != 0 || length <= 0 || length > maxLength) return false;
    if (chain->count == 0 || length < chain->shortest) chain->shortest = length;
    if (length > chain->longest) chain->longest = length;
    ++chain->count;
    at += 4 + length;
  }
  return size > 0 && at == size;
}

// "N records of A to B bytes, each after a 4-byte length word", in words
// that fit one record and one length.
VString LengthWordRecords(const LengthWordChain& chain) {
  const VString lengths = chain.shortest == chain.longest
                              ? VStringPrintf("%lld", static_cast<long long>(chain.shortest))
                              : VStringPrintf("%lld to %lld", static_cast<long long>(chain.shortest),
                                              static_cast<long long>(chain.longest));
  return VStringPrintf("%lld %s of %s bytes, %s a 4-byte length word", static_cast<long long>(chain.count),
                       chain.count == 1 ? "record" : "records", lengths.CStr(),
                       chain.count == 1 ? "after" : "each after");
}

// The way out of a GnuCOBOL file of records after length words: the
// example program that drops the words, and the length of the fixed-length
// records it writes.
VString VarFixRoute(int64_t length, const char* describedBy) {
  constexpr int64_t kVarFixLength = 48;  // the record length examples/VARFIX.cbl is written for
  const VString change = length == kVarFixLength
                             ? VString()
                             : VStringPrintf(" (its 48s changed to %lld)", static_cast<long long>(length));
  return VStringPrintf(
      " To convert one, drop the words first: examples/VARFIX.cbl%s READs each record and WRITEs it, filled with "
      "spaces, into a file of records of %lld bytes, which %s (README.md, \"What this build does not do yet\").",
      change.CStr(), static_cast<long long>(length), describedBy);
}

// Lines ended by line feeds, form feeds or carriage returns: how many,
// their shortest and longest lengths (a carriage return before a line end
// not counted, an escaped byte counted once), how many are longer than the
// record, and whether form feeds, carriage returns that end no line or NUL
// escapes were among them.
struct LineShapes {
  int64_t count = 0, shortest = 0, longest = 0;
  int64_t joined = 0;  // longer than the record: two records a printed report put on one line
  bool pageMarks = false, overprints = false, escapes = false;
};

// Whether the file is text in lines no longer than maxLength: at least one
// line feed or form feed, no byte below 0x20 but line feeds, TABs,
// carriage returns right before a line end, form feeds (the page marks of
// a printed report, which end a line as a line feed does: GnuCOBOL writes
// one before a page's first line, in place of the line feed after the
// line before), NULs that each escape the byte below 0x20 after them (as
// Micro Focus and GnuCOBOL's COB_LS_NULLS write a value's control bytes:
// the pair is one byte of the line) and a last byte 0x1A after a line feed
// (the end-of-file mark of DOS editors); a binary item's bytes would show
// others, a NUL before a letter or digit above all. No line, the last one
// without a line feed included, is longer than maxLength.
// A printed report's lines as GnuCOBOL writes them show more: a carriage
// return that no line end follows (an overprint, ADVANCING 0: the next
// line is printed over the one before; it ends a line too), a 0x1A typed in
// a value, and two records on one line of up to twice maxLength (a line
// written AFTER ADVANCING, then one written BEFORE). These are taken only
// in lines as a program that prints writes them: every one whole records
// (ORGANIZATION SEQUENTIAL writes each record at its full length), or none
// ending in a blank (LINE SEQUENTIAL drops trailing blanks), where text in
// fixed-length fields, cut at such bytes, ends lines in the fields'
// blanks; and two records on one line, in lines that are not whole
// records, only beside an overprint's carriage return (or line feeds both
// with and without one before them, as BEFORE ADVANCING 0 leaves them),
// and never without a line of one record beside them (two whole records
// and a line feed after them are a stray byte's, not a report's).
// Such a carriage return or 0x1A that stands inside a binary or packed
// item of its record (`items`, DrRecordDescr::BinaryItemBytes, for records
// of maxLength bytes) is a value's byte, which no text holds.
// Read in blocks without moving the stream; the walk stops at the first
// byte or line that does not fit.
bool ReadsAsShortLines(FILE* file, int64_t size, int64_t maxLength, const std::vector<uint8_t>& items,
                       LineShapes* shapes) {
  constexpr size_t kBlock = 1 << 16;
  std::vector<unsigned char> block(kBlock);
  *shapes = LineShapes();
  const int64_t longest = 2 * maxLength;
  int64_t line = 0;             // bytes of the line so far
  unsigned char last = 0;       // the line's last byte so far
  bool carriageReturn = false;  // the last byte is one, not yet followed by another byte
  bool escape = false;          // the last byte is a NUL that escapes the next
  bool anyFeed = false, anyEnd = false;  // a line feed; a line feed or form feed
  bool feedAlone = false, feedAfterReturn = false;
  bool valueMark = false;    // a 0x1A inside a line
  bool wholeRecords = true;  // every line but empty ones is a whole number of records long
  bool trimmed = true;       // no line ends in a blank
  bool recordLine = false;   // a line of text no longer than the record
  auto endLine = [&](int64_t length) {
    if (shapes->count == 0 || length < shapes->shortest) shapes->shortest = length;
    if (length > shapes->longest) shapes->longest = length;
    if (length > maxLength) ++shapes->joined;
    if (length > 0 && length <= maxLength) recordLine = true;
    if (length % maxLength != 0) wholeRecords = false;
    if (length > 0 && last == ' ') trimmed = false;
    ++shapes->count;
  };
  auto inItem = [&](int64_t at) {
    const size_t offset = size_t(at % maxLength);
    return offset < items.size() && items[offset] != 0;
  };
  auto fits = [&]() {
    if ((shapes->overprints || valueMark || shapes->joined > 0) && !wholeRecords && !trimmed) return false;
    // Two records and a line feed after them are no report's lines.
    if (shapes->joined > 0 && !recordLine) return false;
    return shapes->joined == 0 || wholeRecords || shapes->overprints || (feedAlone && feedAfterReturn);
  };
  for (int64_t at = 0; at < size;) {
    const ssize_t got = ::pread(::fileno(file), block.data(), kBlock, static_cast<off_t>(at));
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got; ++i) {
      const unsigned char c = block[static_cast<size_t>(i)];
      if (escape) {
        if (c >= 0x20) return false;
        escape = false;
        shapes->escapes = true;
        last = c;
        if (++line > longest) return false;
        continue;
      }
      if (carriageReturn && c != '\n' && c != 0x0C) {
        // An overprint: the line before it ends there.
        if (inItem(at + i - 1)) return false;
        if (line > 0) endLine(line);
        shapes->overprints = true;
        line = 0;
        carriageReturn = false;
      }
      if (c == '\n') {
        (carriageReturn ? feedAfterReturn : feedAlone) = true;
        endLine(line);
        anyFeed = anyEnd = true;
        line = 0;
        carriageReturn = false;
        continue;
      }
      if (c == 0x0C) {
        // A page mark: a line before it ends there; one at a line's start
        // begins a page.
        if (line > 0) endLine(line);
        shapes->pageMarks = true;
        anyEnd = true;
        line = 0;
        carriageReturn = false;
        continue;
      }
      if (c == 0x1A && line == 0 && at + i + 1 == size && anyFeed) return fits();
      if (c < 0x20 && c != '\t' && c != '\r' && c != 0 && c != 0x1A) return false;
      if (c == 0x1A) {
        if (inItem(at + i)) return false;
        valueMark = true;
      }
      escape = c == 0;
      carriageReturn = c == '\r';
      if (escape || carriageReturn) continue;
      last = c;
      if (++line > longest) return false;
    }
    at += got;
  }
  if (escape) return false;
  // A carriage return at the end is an overprint's too (a last line
  // written BEFORE ADVANCING 0).
  if (carriageReturn && inItem(size - 1)) return false;
  shapes->overprints = shapes->overprints || carriageReturn;
  if (line > 0) endLine(line);
  return anyEnd && fits();
}

// Whether a line end (a line feed or a form feed, which ends a line of a
// printed report) stands inside a record of recordLength bytes, with no
// line before it longer than twice the record (as NUL escapes may make a
// line that fits): FeedInsideRecords' walk for files that hold a line
// longer than the record, every byte looked at.
bool LineEndInsideRecords(FILE* file, int64_t size, int64_t recordLength) {
  // A small block first: a binary file's first line is too long in it.
  constexpr size_t kFirst = 1 << 12, kBlock = 1 << 16;
  std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[kBlock]);
  if (!block) return false;
  const int64_t longest = 2 * recordLength + 1;
  int64_t line = 0;                  // bytes of the line so far
  int64_t recordEnd = recordLength;  // the first end of a record after the line's start
  for (int64_t at = 0; at < size;) {
    const ssize_t got = ::pread(::fileno(file), block.get(), at == 0 ? kFirst : kBlock, static_cast<off_t>(at));
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got; ++i) {
      const unsigned char c = block[size_t(i)];
      if (c != '\n' && c != 0x0C) {
        if (++line > longest) return false;
        continue;
      }
      const int64_t end = at + i + 1;
      while (recordEnd < end) recordEnd += recordLength;
      if (recordEnd != end) return true;
      line = 0;
    }
    at += got;
  }
  return false;
}

// Whether a line feed stands inside a record of recordLength bytes, with no
// line before it longer than the record (a carriage return before its line
// feed not counted): what the lines of a text file read in slices show.
// Only the line feeds are looked at, found with memchr, so that a file of
// records that each end in a line end costs a fast pass; whether the file
// is text at all is ReadsAsShortLines', asked after. A file that holds a
// longer line (a binary file's first, a printed report's lines joined at
// form feeds, lines of NUL escapes) is walked again from its start by
// LineEndInsideRecords, which reads every byte; that costs one block more
// for a binary file, whose first line is too long, and keeps this walk as
// short as it is for the files that take it to their end.
bool FeedInsideRecords(FILE* file, int64_t size, int64_t recordLength) {
  // A small block first: most files settle in their first line.
  constexpr size_t kFirst = 1 << 16, kBlock = 1 << 20;
  std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[kBlock]);
  if (!block) return false;
  int64_t lineStart = 0;
  int64_t recordEnd = recordLength;  // the first end of a record after the line's start
  unsigned char before = 0;          // the byte before the block's first
  for (int64_t at = 0; at < size;) {
    const ssize_t got = ::pread(::fileno(file), block.get(), at == 0 ? kFirst : kBlock, static_cast<off_t>(at));
    if (got <= 0) return false;
    const unsigned char* begin = block.get();
    const unsigned char* end = begin + got;
    const unsigned char* p = begin;
    while (const auto* feed = static_cast<const unsigned char*>(std::memchr(p, '\n', size_t(end - p)))) {
      const int64_t offset = at + (feed - begin);
      const unsigned char last = feed > begin ? feed[-1] : before;
      const int64_t length = offset - lineStart - (offset > lineStart && last == '\r' ? 1 : 0);
      if (length > recordLength) return LineEndInsideRecords(file, size, recordLength);
      // No division per line: the line feed ends a record where it ends
      // the first record end at or after it.
      while (recordEnd < offset + 1) recordEnd += recordLength;
      if (recordEnd != offset + 1) return true;
      lineStart = offset + 1;
      recordEnd += recordLength;
      p = feed + 1;
    }
    // The line that runs on past the block may be too long already (its
    // carriage return aside).
    at += got;
    if (at - lineStart > recordLength + 1) return LineEndInsideRecords(file, size, recordLength);
    before = end[-1];
  }
  return false;
}

// Where the records of recordLength bytes hold their line ends (line feeds
// and form feeds, carriage returns too where they end lines, a NUL's
// escaped byte too): a field that holds such a
// byte (a COMP-X status of 10, an address of two lines, a COMP value of
// 12) stands at one offset of every record, while the line ends of lines
// that a text download's records were sliced from drift from record to
// record.
struct FieldLineEnds {
  bool sameOffsets = false;  // every record holds them at the first record's offsets, and no others
  bool oneOffset = false;    // every record holds one at some offset of the first record's
  bool innerOffset = false;  // such an offset that is neither a record's first byte nor its last
};

// One pass in blocks: each record's line ends are matched against the
// first record's offsets.
FieldLineEnds LineEndsOfRecords(FILE* file, int64_t size, int64_t recordLength, bool returns) {
  constexpr size_t kBlock = 1 << 20;
  FieldLineEnds found;
  std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[kBlock]);
  if (!block) return found;
  std::vector<int64_t> offsets;  // the first record's, rising
  std::vector<char> common;      // of them, those that every record so far holds
  std::vector<char> held;        // those that the current record holds
  bool same = true;
  size_t matched = 0;  // of the first record's offsets, those the current record has shown in order
  int64_t offset = 0;  // of the next byte in its record
  auto endRecord = [&]() {
    same = same && matched == offsets.size();
    for (size_t k = 0; k < offsets.size(); ++k) common[k] = char(common[k] && held[k]);
    std::fill(held.begin(), held.end(), char(0));
    matched = 0;
  };
  for (int64_t at = 0; at < size;) {
    const ssize_t got = ::pread(::fileno(file), block.get(), kBlock, static_cast<off_t>(at));
    if (got <= 0) return FieldLineEnds();
    for (ssize_t i = 0; i < got; ++i, ++offset) {
      if (offset == recordLength) {
        if (at + i == recordLength) {
          common.assign(offsets.size(), char(1));
          held.assign(offsets.size(), char(0));
        } else {
          endRecord();
        }
        offset = 0;
      }
      const unsigned char c = block[size_t(i)];
      if (c != '\n' && c != 0x0C && (c != '\r' || !returns)) continue;
      if (at + i < recordLength) {
        offsets.push_back(offset);
        continue;
      }
      same = same && matched < offsets.size() && offsets[matched++] == offset;
      const auto k = std::lower_bound(offsets.begin(), offsets.end(), offset);
      if (k != offsets.end() && *k == offset) held[size_t(k - offsets.begin())] = 1;
    }
    at += got;
  }
  // Fields show where records repeat them. A file of one record shows no
  // same offsets; any line end in it is taken for a field's where only its
  // form feeds or NULs made it text, as such a file was read before they
  // did.
  if (size <= recordLength) common.assign(offsets.size(), char(1));
  else endRecord();
  found.sameOffsets = same && !offsets.empty() && size > recordLength;
  for (size_t k = 0; k < offsets.size(); ++k) {
    if (!common[k]) continue;
    found.oneOffset = true;
    found.innerOffset = found.innerOffset || (offsets[k] > 0 && offsets[k] < recordLength - 1);
  }
  return found;
}

// "line feeds end them in N lines of A to B bytes, none longer than the
// record", in words that fit one line and one length, and what such lines
// are.
VString ShortLines(const LineShapes& lines) {
  const VString lengths = lines.shortest == lines.longest
                              ? VStringPrintf("%lld", static_cast<long long>(lines.shortest))
                              : VStringPrintf("%lld to %lld", static_cast<long long>(lines.shortest),
                                              static_cast<long long>(lines.longest));
  const char* ends = lines.pageMarks && lines.overprints ? "line feeds, form feeds and carriage returns"
                     : lines.pageMarks                   ? "line feeds and form feeds"
                     : lines.overprints                  ? "line feeds and carriage returns"
                                                         : "line feeds";
  const VString longer =
      lines.joined == 0
          ? VString("none longer than the record")
          : VStringPrintf("%lld longer than the record (a printed report puts two records on one line)",
                          static_cast<long long>(lines.joined));
  return VStringPrintf("%s end them in %lld %s of %s bytes%s, %s", ends, static_cast<long long>(lines.count),
                       lines.count == 1 ? "line" : "lines", lengths.CStr(),
                       lines.escapes ? " (each NUL before a byte below 0x20 read as escaping that byte)" : "",
                       longer.CStr());
}

// What such lines are: a text download, a printed report, a file written
// with NUL escapes.
VString TextLines(const LineShapes& lines) {
  if (lines.escapes)
    return VString(
        "as in a line-sequential file written with a NUL before each byte below 0x20 of a value (Micro Focus, "
        "GnuCOBOL's COB_LS_NULLS).");
  if (lines.overprints)
    return VString(
        "as in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed after each "
        "line, a carriage return between a line and one printed over it) or a line-sequential file.");
  if (lines.pageMarks || lines.joined > 0)
    return VString(
        "as in a printed report (WRITE ... ADVANCING: a form feed before each page, a line feed after each "
        "line) or a line-sequential file.");
  return VString(
      "as in a line-sequential file or a text download of fixed-length records (each line's trailing blanks "
      "dropped).");
}

// The binary, packed and floating-point items of a layout, and whether the
// value that one of them holds in a record is one its writer could have
// written: a COMP or BINARY number within its PICTURE (the writer
// truncates to it), a packed decimal of digit nibbles and a sign nibble,
// as the conversion decodes them. The items are copies: decoding them
// leaves the layout's own values as they are.
class BinaryValues {
 public:
  explicit BinaryValues(const DrRecordDescr* layout) {
    if (layout == nullptr) return;
    for (int32_t i = 0; i < layout->Fields.Count; ++i)
      if (DrIsBinaryItem(layout->Fields.Items[i])) fields_.push_back(layout->Fields.Items[i]);
    // The items over each byte of a record, offset by offset.
    size_t end = 0;
    for (const DrFieldDescr& f : fields_) end = std::max(end, size_t(f.Offset) + size_t(f.Length));
    first_.assign(end + 1, 0);
    for (const DrFieldDescr& f : fields_)
      for (size_t k = size_t(f.Offset); k < size_t(f.Offset) + size_t(f.Length); ++k) ++first_[k + 1];
    for (size_t k = 0; k < end; ++k) first_[k + 1] += first_[k];
    over_.resize(first_[end]);
    std::vector<size_t> next(first_.begin(), first_.end() - 1);
    for (size_t i = 0; i < fields_.size(); ++i)
      for (size_t k = size_t(fields_[i].Offset); k < size_t(fields_[i].Offset) + size_t(fields_[i].Length); ++k)
        over_[next[k]++] = i;
    known_.assign(fields_.size(), 0);
  }

  // A new record: no item's value is known yet.
  void Start() {
    for (size_t i : looked_) known_[i] = 0;
    looked_.clear();
  }
  // Whether one of the items over byte `offset` of the record (of
  // `length` bytes) holds a valid value.
  bool ValidAt(const unsigned char* record, int32_t length, size_t offset) {
    if (offset + 1 >= first_.size()) return false;
    for (size_t k = first_[offset]; k < first_[offset + 1]; ++k)
      if (Valid(over_[k], record, length)) return true;
    return false;
  }

 private:
  bool Valid(size_t i, const unsigned char* record, int32_t length) {
    if (known_[i] == 0) {
      DrFieldDescr& f = fields_[i];
      const uint8_t kind = f.Value->GetKind();
      const bool number = kind == DR_KIND_INT || kind == DR_KIND_FIXED || kind == DR_KIND_FLOAT;
      // A number whose bytes decode to none is no value; other kinds tell
      // nothing.
      const bool valid = !number || (f.DecodeValue(record, length, err_) == DR_OK && f.Value->Available != 0);
      known_[i] = valid ? 1 : 2;
      looked_.push_back(i);
    }
    return known_[i] == 1;
  }

  std::vector<DrFieldDescr> fields_;
  std::vector<size_t> first_;  // over_[first_[k]] to over_[first_[k + 1]]: the items over byte k
  std::vector<size_t> over_;
  std::vector<uint8_t> known_;  // 0 not decoded in this record, 1 valid, 2 invalid
  std::vector<size_t> looked_;
  VString err_;  // a decoding's message, not kept
};

// Whether the bytes below 0x20 (but TABs) of the whole records of
// recordLength bytes that end at `end` (the file's end, or the start of the
// record it cuts) are values' bytes: there is a line end among them, every
// one stands inside a binary or packed item of the layout (`items`,
// DrRecordDescr::BinaryItemBytes), and every item that holds a line end
// holds a valid value so read. A packed 10 ends in a form feed
// (00 01 0C), a COMP 10 in a line feed, a COMP-5 13 begins with a carriage
// return, and every record of such values shows them at the items'
// offsets, where the line ends of text read in slices drift over the
// record's text too; a line of text as long as the record whose line feed
// falls in a COMP item gives it no value of its PICTURE. One pass in
// blocks, taken only where the file would otherwise be reported as text.
bool LineEndsAreValues(FILE* file, int64_t end, int64_t recordLength, const std::vector<uint8_t>& items,
                       const DrRecordDescr* layout) {
  if (items.empty() || end < recordLength || recordLength > INT32_MAX) return false;
  constexpr size_t kBlock = 1 << 20;
  std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[kBlock]);
  // The record as read so far: its values are looked at once it is whole.
  std::unique_ptr<unsigned char[]> record(new (std::nothrow) unsigned char[size_t(recordLength)]);
  if (!block || !record) return false;
  BinaryValues values(layout);
  std::vector<size_t> ends;  // the offsets of the record's line ends
  bool any = false;
  int64_t offset = 0;  // of the next byte in its record
  for (int64_t at = end % recordLength; at < end;) {
    const size_t want = size_t(std::min<int64_t>(int64_t(kBlock), end - at));
    const ssize_t got = ::pread(::fileno(file), block.get(), want, static_cast<off_t>(at));
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got;) {
      const size_t take = size_t(std::min<int64_t>(int64_t(got - i), recordLength - offset));
      std::memcpy(record.get() + offset, block.get() + i, take);
      for (size_t k = 0; k < take; ++k) {
        const unsigned char c = block[size_t(i) + k];
        if (c >= 0x20 || c == '\t') continue;
        const size_t o = size_t(offset) + k;
        if (o >= items.size() || items[o] == 0) return false;
        // A NUL alone is no line end: a value's escape in a line file holds one.
        if (c == '\n' || c == 0x0C || c == '\r') ends.push_back(o);
      }
      i += ssize_t(take);
      offset += int64_t(take);
      if (offset < recordLength) continue;
      values.Start();
      for (const size_t o : ends)
        if (!values.ValidAt(record.get(), int32_t(recordLength), o)) return false;
      any = any || !ends.empty();
      ends.clear();
      offset = 0;
    }
    at += got;
  }
  return any;
}

// The way to read them.
constexpr const char* kReadLineByLine =
    " Such a file is read line by line: with the lines ORGANIZATION LINESEQUENTIAL and FILEFORMAT SEQ in the FDD, "
    "or described from a copybook of its record with 'Layscan -organization=lseq'.";

}  // namespace

DrStatus DrCheckFixedLengthRecords(FILE* file, int64_t recordLength, VString& err) {
  DrStatus st = DrRefuseBerkeleyDb(file, err);
  if (st != DR_OK) return st;
  st = DrCheckRecordFits(file, recordLength, err);
  if (st != DR_OK) return st;
  const int64_t size = DrFileSize(file);
  if (size < 4 || recordLength <= 0) return DR_OK;
  LengthWordChain chain;
  if (!ReadsAsLengthWords(file, size, false, recordLength, &chain)) return DR_OK;
  // Records that all fill the record less the word fit the slices.
  if (chain.shortest == recordLength - 4 && chain.longest == recordLength - 4) return DR_OK;
  err = VStringPrintf(
      "Error: the data file holds no records of %lld bytes: it is %s, as GnuCOBOL writes sequential files of "
      "records of varying length. Such files are not read.%s",
      static_cast<long long>(recordLength), LengthWordRecords(chain).CStr(),
      VarFixRoute(recordLength, "this descriptor reads when its DATAFILE line names that file").CStr());
  return DR_OTHER;
}

DrStatus DrIncompleteRecord(FILE* file, int64_t offset, int64_t recordSize, VString& err) {
  const int64_t fileSize = DrFileSize(file);
  const int64_t size = fileSize > offset ? fileSize - offset : 0;
  if (recordSize >= 0) {
    err = VStringPrintf(
        "Error while reading: the data file ends inside a record: the last %lld bytes, from offset %lld, "
        "are no whole record of %lld bytes.",
        static_cast<long long>(size), static_cast<long long>(offset), static_cast<long long>(recordSize));
  } else {
    err = VStringPrintf(
        "Error while reading: the data file ends inside a record: the last %lld bytes, from offset %lld, "
        "are no whole record.",
        static_cast<long long>(size), static_cast<long long>(offset));
  }
  return DR_CORRUPT;
}

DrStatus DrIncompleteFixedRecord(FILE* file, int64_t offset, int64_t recordLength, VString& err,
                                 const DrRecordDescr* layout) {
  const DrStatus st = DrIncompleteRecord(file, offset, recordLength, err);
  const int64_t size = DrFileSize(file);
  if (size <= 0 || recordLength <= 0) return st;
  // A file of records of varying length, each after a length word, is
  // said as such: no record length divides it, and none reads it. The
  // words of the records no longer than the record are refused at open.
  for (bool countsItself : {false, true}) {
    LengthWordChain chain;
    if (!ReadsAsLengthWords(file, size, countsItself, 0xFFFF, &chain)) continue;
    err += VStringPrintf(
        "\nThe file's %lld bytes are no whole number of records of %lld bytes: they read as %s (2 bytes, "
        "big-endian, then two zero bytes) that counts %s.",
        static_cast<long long>(size), static_cast<long long>(recordLength), LengthWordRecords(chain).CStr(),
        countsItself ? "its own 4 bytes too, as a mainframe's record descriptor word does in an unload of records "
                       "of varying length"
                     : "the record's bytes alone, as GnuCOBOL writes sequential files of records of varying length");
    // GnuCOBOL's own READ drops its words; a mainframe's it cannot.
    if (countsItself)
      err += VString(" Such files are not read (README.md, \"What this build does not do yet\").");
    else
      err += VString(" Such files are not read.") +
             VarFixRoute(std::max(chain.longest, recordLength), "the record's copybook at that length describes");
    return st;
  }
  // The lengths from half to twice the record's that divide the file, the
  // nearest first; the search is bounded for records of any length.
  constexpr int64_t kReach = 1 << 16;
  constexpr size_t kShown = 4;
  const int64_t low = std::max(recordLength - kReach, (recordLength + 1) / 2);
  const int64_t high = std::min(recordLength + kReach, 2 * recordLength);
  std::vector<int64_t> lengths;
  for (int64_t step = 1; lengths.size() < kShown && (recordLength - step >= low || recordLength + step <= high);
       ++step)
    for (int64_t d : {recordLength - step, recordLength + step})
      if (d >= low && d <= high && d >= 1 && size % d == 0 && lengths.size() < kShown) lengths.push_back(d);
  // Lines that line feeds end, none longer than the record, are a
  // line-sequential file or a text download of fixed-length records (each
  // line's trailing blanks dropped): read in slices they give shifted rows,
  // and the length of no binary item is at fault. But a file that is text
  // only with form feeds or NUL escapes, whose line ends stand at one
  // offset inside every record of a length that divides it, is records of
  // that length with a field that holds them (a COMP value of 12, a COMP-3
  // zero); a printed report's stand at the first or last byte of such
  // records, its line ends and their page marks.
  // Nor is a file whose whole records hold such bytes only inside their
  // binary or packed items.
  const std::vector<uint8_t> items = layout != nullptr ? layout->BinaryItemBytes() : std::vector<uint8_t>();
  LineShapes lines;
  if (ReadsAsShortLines(file, size, recordLength, items, &lines)) {
    bool fieldOfRecords = false;
    for (size_t k = 0; k < lengths.size() && (lines.pageMarks || lines.overprints || lines.escapes) && !fieldOfRecords;
         ++k)
      fieldOfRecords = LineEndsOfRecords(file, size, lengths[k], lines.overprints).innerOffset;
    if (!fieldOfRecords) fieldOfRecords = LineEndsAreValues(file, offset, recordLength, items, layout);
    if (!fieldOfRecords) {
      err += VStringPrintf("\nThe file's %lld bytes are no whole number of records of %lld bytes: %s, %s%s",
                           static_cast<long long>(size), static_cast<long long>(recordLength),
                           ShortLines(lines).CStr(), TextLines(lines).CStr(), kReadLineByLine);
      return st;
    }
  }
  std::sort(lengths.begin(), lengths.end());
  std::string text;
  for (size_t k = 0; k < lengths.size(); ++k)
    text += (k == 0 ? "" : k + 1 == lengths.size() ? " or " : ", ") + std::to_string(lengths[k]);
  err += VStringPrintf("\nThe file's %lld bytes are no whole number of records of %lld bytes; ",
                       static_cast<long long>(size), static_cast<long long>(recordLength));
  if (lengths.empty())
    err += VStringPrintf("no record length from %lld to %lld bytes would divide them.", static_cast<long long>(low),
                         static_cast<long long>(high));
  else
    err += VStringPrintf("records of %s bytes would divide them.", text.c_str());
  err += VString(
      " A record length other than the program's often comes of the sizes of binary items: check the storage mode "
      "the descriptor was written with (Layscan -lo-stor-mode).");
  return st;
}

DrStatus DrEndOfFixedRecords(FILE* file, int64_t recordLength, VString& err, const DrRecordDescr* layout) {
  const int64_t size = DrFileSize(file);
  if (size <= 0 || recordLength <= 0 || size % recordLength != 0) return DR_END_OF_FILE;
  // Line feeds that all end records are a byte of each record (a FILLER
  // that holds the line end, say): the slices are the records.
  if (!FeedInsideRecords(file, size, recordLength)) return DR_END_OF_FILE;
  const std::vector<uint8_t> items = layout != nullptr ? layout->BinaryItemBytes() : std::vector<uint8_t>();
  LineShapes lines;
  if (!ReadsAsShortLines(file, size, recordLength, items, &lines)) return DR_END_OF_FILE;
  // Line ends that fields of every record hold: at the same offsets in
  // every record; or, in a file that is text only with form feeds,
  // carriage returns inside lines or NUL escapes (which binary items hold
  // as much as reports do), one at some offset of every record; or only
  // inside the records' binary or packed items.
  const FieldLineEnds fields = LineEndsOfRecords(file, size, recordLength, lines.overprints);
  if (fields.sameOffsets || ((lines.pageMarks || lines.overprints || lines.escapes) && fields.oneOffset))
    return DR_END_OF_FILE;
  if (LineEndsAreValues(file, size, recordLength, items, layout)) return DR_END_OF_FILE;
  const int64_t records = size / recordLength;
  err = VStringPrintf(
      "Error while reading: the data file's %lld bytes are %lld %s of %lld bytes, but %s and not each at a "
      "record's end, %s Its records were read as slices of those lines.%s",
      static_cast<long long>(size), static_cast<long long>(records), records == 1 ? "record" : "records",
      static_cast<long long>(recordLength), ShortLines(lines).CStr(), TextLines(lines).CStr(), kReadLineByLine);
  return DR_CORRUPT;
}

int32_t DrLineRecordLength(FILE* file, int32_t recordLength, const DrRecordDescr& layout) {
  int64_t used = DrFileSize(file);
  for (int32_t i = 0; i < layout.Fields.Count; ++i) {
    const DrFieldDescr& f = layout.Fields.Items[i];
    const int64_t end = static_cast<int64_t>(f.Offset) + f.Length;
    if (end > used) used = end;
  }
  if (used < 0) return recordLength;
  return used < recordLength ? static_cast<int32_t>(used) : recordLength;
}
