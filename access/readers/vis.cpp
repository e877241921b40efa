// The "VIS" reader: "SD" indexed files, sequential and relative files.
#include "access/readers/vis.h"

#include <sys/types.h>

#include <new>
#include <vector>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/reader_kinds.h"
#include "access/readers/relative_markers.h"
#include "access/readers/relative_slots.h"

namespace {

class RegRdVis : public RegRdBase {
 public:
  RegRdVis() : RegRdBase("VIS", "MicroFocus Cobol data files", {}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrVisFileReader; }
};

// Sets the text and hands the status back, so a refusal fits in one return statement. Where the
// file has to be closed as well, the caller does that first.
DrStatus Fail(VString& errorText, const VString& text, DrStatus status) {
  errorText = text;
  return status;
}

constexpr const char* kNoIndexReads = "Vis: index read operations currently not implemented.";

}  // namespace

RegRdBase& DrVisKind() { return DrKindRegistrar<RegRdVis>(); }

// Looks at two bytes without a length check, so the caller must hold at least two; OpenIndexed
// passes its full header buffer.
bool DrVisHasSignature(const unsigned char* bytes) { return bytes[0] == 'S' && bytes[1] == 'D'; }

DrVisFileReader::~DrVisFileReader() { CloseFile(); }

// May be called with nothing open: Open calls it before each start, the failing paths of the Open
// methods and the destructor call it too. Blocks reads from DataFile and so must stop with it. The
// descriptor's layout is left alone here; only Close resets that.
void DrVisFileReader::CloseFile() {
  if (DataFile) fclose(DataFile);
  DataFile = nullptr;
  Blocks.Stop();
}

DrStatus DrVisFileReader::Open(int32_t mode, VString& errorText) {
  (void)mode;
  if (!fd) return Fail(errorText, VString("Vis0101: Assertion failed."), DR_INTERNAL);
  // A reader opened again starts afresh.
  CloseFile();
  // What was found out about the slots of an earlier file must not reach this one: a leftover
  // MarkerSize would turn on the slot test, and a leftover SlotsDoubt would turn the end of the
  // records into DR_CORRUPT.
  MarkerSize = 0;
  SlotsDoubt = VString();
  SlotsNote = VString();
  switch (fd->Organization) {
    case DR_ORG_SEQUENTIAL:
    case DR_ORG_BINARY_SEQUENTIAL:
      return OpenSequential(errorText);
    case DR_ORG_RELATIVE:
      return OpenRelative(errorText);
    case DR_ORG_INDEXED:
      return OpenIndexed(errorText);
    default:
      return Fail(errorText, VString("Vis0110: Unsupported file organization."), DR_NOT_IMPLEMENTED);
  }
}

// Serves as the first half of OpenRelative too, which is why the organization is asked again
// below. At this point a relative file's length is still that of the bare record, without its
// marker.
DrStatus DrVisFileReader::OpenSequential(VString& errorText) {
  const VString& name = fd->DataFileName;
  if (name.IsEmpty()) return Fail(errorText, VString("Vis0102s: No file name given."), DR_OTHER);
  DataFile = DrOpenRegularFile(name.CStr());
  if (!DataFile) return Fail(errorText, VStringPrintf("Vis0103s: Cannot open file %s.", name.CStr()), DR_CANNOT_OPEN);
  RecSlotLen = MinRecLen = fd->Layout.MaxRecordLength;
  // Relative files hold slots of their own format.
  const DrStatus status = fd->Organization == DR_ORG_RELATIVE
                              ? DrCheckRecordFits(DataFile, RecSlotLen, errorText)
                              : DrCheckFixedLengthRecords(DataFile, RecSlotLen, errorText);
  if (status != DR_OK) CloseFile();
  return status;
}

// The order matters: the slot shape is worked out from the bare record length, then the layout is
// widened by the marker, and only then can the first markers be checked at the full slot length.
DrStatus DrVisFileReader::OpenRelative(VString& errorText) {
  DrStatus status = OpenSequential(errorText);
  if (status != DR_OK) return status;
  // Leaves room for two more bytes, so that adding the marker to the record length below does not
  // overflow an int32_t.
  if (fd->Layout.MaxRecordLength > INT32_MAX - 2) {
    CloseFile();
    return Fail(errorText,
                VStringPrintf("Error: the record length %d is too large for a relative file.",
                              int(fd->Layout.MaxRecordLength)),
                DR_OTHER);
  }
  const int32_t length = fd->Layout.MaxRecordLength > 0 ? fd->Layout.MaxRecordLength : 0;
  status = DrRelativeSlotShape(DataFile, length, fd->DataFileName, MarkerSize, SlotsDoubt, SlotsNote, errorText);
  if (status != DR_OK) {
    CloseFile();
    return status;
  }
  // From here on the layout's record length includes the marker. With a record of 80 bytes and a
  // MarkerSize of 2, a slot is 82 bytes, and reads step, seek and fill the layout by 82.
  fd->Layout.MaxRecordLength += MarkerSize;
  RecSlotLen = MinRecLen = fd->Layout.MaxRecordLength;
  // Slots of another format must not pass for records.
  status = DrCheckFirstMarkers(DataFile, RecSlotLen, MarkerSize, fd->DataFileName, errorText);
  if (status != DR_OK) CloseFile();
  return status;
}

DrStatus DrVisFileReader::OpenIndexed(VString& errorText) {
  const VString& name = fd->DataFileName;
  if (name.IsEmpty()) return Fail(errorText, VString("Vis0102: No file name given."), DR_OTHER);
  DataFile = DrOpenRegularFile(name.CStr());
  if (!DataFile) return Fail(errorText, VStringPrintf("Vis0103: Cannot open file %s.", name.CStr()), DR_CANNOT_OPEN);
  // Only bytes 0, 1, 4, 5, 8 and 9 are looked at, yet a file that cannot fill the whole buffer is
  // refused as corrupt.
  unsigned char h[129];
  // A failed open leaves nothing open.
  if (fread(h, 1, sizeof h, DataFile) != sizeof h) {
    CloseFile();
    return Fail(errorText, VStringPrintf("Vis0104: File '%s' corrupted", name.CStr()), DR_CORRUPT);
  }
  if (!DrVisHasSignature(h)) {
    CloseFile();
    return Fail(errorText, VStringPrintf("Vis0105: File '%s' has wrong signature.", name.CStr()), DR_OTHER);
  }
  // Two bytes, high byte first: 0x01 0x2C gives 300. The result lies between 0 and 65535.
  const int32_t length = int32_t(h[4]) << 8 | h[5];
  // The length in the file is held against the descriptor only when the descriptor names fields,
  // since their offsets depend on it. Without fields the file's own length is taken.
  if (length != fd->Layout.MaxRecordLength && fd->Layout.Fields.Count > 0) {
    CloseFile();
    return Fail(errorText,
                VStringPrintf("Vis0106: RDD file differs from Data file\nRDD file says MaxRecLen is %ld while it is %ld",
                              long(fd->Layout.MaxRecordLength), long(length)),
                DR_RECLEN_DIFFERS);
  }
  // In an indexed file RecSlotLen is no distance between records, as each brings its own length;
  // it is the upper bound that a record's length is checked against.
  MinRecLen = RecSlotLen = length;
  DataStart = int64_t(h[8]) << 8 | h[9];
  // The header reaches to where the records start: a file that ends
  // before that was cut inside it, and is no file of no records.
  const int64_t size = DrFileSize(DataFile);
  // A negative size means it could not be learned, and the check is passed over. A size equal to
  // DataStart is accepted: that is a header with no records after it.
  if (size >= 0 && size < DataStart) {
    CloseFile();
    return Fail(errorText,
                VStringPrintf("Vis0104: File '%s' corrupted: it ends at offset %lld, inside the %lld bytes of its "
                              "header at offset 0.",
                              name.CStr(), static_cast<long long>(size), static_cast<long long>(DataStart)),
                DR_CORRUPT);
  }
  // The first read starts Blocks from the stream's position, so this seek is what makes it begin
  // at the first record and not behind the header buffer.
  fseeko(DataFile, off_t(DataStart), SEEK_SET);
  return DR_OK;
}

DrStatus DrVisFileReader::Close(VString& errorText) {
  if (!DataFile) return Fail(errorText, VString("Vis0201: File was not opened."), DR_CANNOT_OPEN);
  CloseFile();
  if (fd) fd->Layout.Reset();
  errorText = VString();
  return DR_OK;
}

// Reading onward goes through Blocks; reading by record number seeks and reads the stream itself.
// A negative indexNumber or recNo means that it is not given.
DrStatus DrVisFileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) {
  (void)keyArg;
  if (!fd) return Fail(errorText, VString("Vis0301: Assertion failed."), DR_INTERNAL);
  if (!DataFile) return Fail(errorText, VString("Vis0302: File was not opened."), DR_CANNOT_OPEN);
  if (indexNumber >= 0 && recNo >= 0) return Fail(errorText, VString("Vis0303: index_number and rec_no mismatch"), DR_OTHER);
  if (mode >= 0 && indexNumber >= 0) return Fail(errorText, VString(kNoIndexReads), DR_NOT_IMPLEMENTED);
  const bool indexed = fd->Organization == DR_ORG_INDEXED;
  const bool slots = !indexed && fd->Layout.MaxRecordLength > 0;
  if (recNo < 0 && (slots || indexed) && (indexNumber >= 0 || mode != DR_READ_PREV)) {
    // Blocks take over where the stream stands. After record 5 was read by number, the stream is
    // just behind it, so the next read onward begins with slot 6.
    if (!Blocks.Started()) Blocks.Start(DataFile, int64_t(ftello(DataFile)));
    return indexed ? ReadIndexedFromBlocks(errorText) : ReadSlotFromBlocks(errorText);
  }
  // The stream is about to be moved. Blocks left running would go on from their old place, while
  // stopped ones start again from the stream's new position at the next read onward.
  Blocks.Stop();
  if (recNo >= 0) {
    if (fd->Organization != DR_ORG_RELATIVE && fd->Organization != DR_ORG_SEQUENTIAL)
      return Fail(errorText, VString("Vis0310: ReadByRecNo() is available\nfor relative and sequential files only."),
                  DR_BAD_ACCESS);
    // Record numbers count from 0: with slots of 82 bytes, record 3 starts at 246. The product is
    // formed in off_t, as it may exceed an int32_t.
    const off_t at = off_t(recNo) * RecSlotLen;
    // A successful seek clears the end-of-file indicator but not the error indicator, so an
    // earlier read error would otherwise fail the ferror test below.
    clearerr(DataFile);
    if (fseeko(DataFile, at, SEEK_SET) != 0 || ftello(DataFile) != at)
      return Fail(errorText, VString("Vis0309: Record not found"), DR_NOT_FOUND);
  } else if (indexNumber < 0 && mode == DR_READ_PREV) {
    return Fail(errorText, VString(kNoIndexReads), DR_NOT_IMPLEMENTED);
  }
  int32_t length = fd->Layout.MaxRecordLength;
  const int64_t start = int64_t(ftello(DataFile));
  int32_t header = 0;
  if (fd->Organization == DR_ORG_INDEXED) {
    unsigned char word[2];
    // A length of 0, the bytes CR LF or the end of the file end the records.
    const size_t got = fread(word, 1, 2, DataFile);
    if (got == 1) return DrIncompleteRecord(DataFile, start, -1, errorText);
    if (got != 2) return DR_END_OF_FILE;
    length = int32_t(word[0]) << 8 | word[1];
    if (length == 0 || length == 0x0D0A) return DR_END_OF_FILE;
    if (length > RecSlotLen) return Fail(errorText, VString("Vis0328: File corrupted"), DR_CORRUPT);
    header = 2;
  }
  if (feof(DataFile)) return Fail(errorText, VString("Vis0324: End of file reached."), DR_END_OF_FILE);
  if (ferror(DataFile)) return Fail(errorText, VString("Vis0326: Error while reading"), DR_CORRUPT);
  if (length < 0) length = 0;
  // No buffer for a record the file has no byte of.
  if (length == 0 || DrAtEndOfFile(DataFile)) {
    if (header > 0) return DrIncompleteRecord(DataFile, start, header + length, errorText);
    return Fail(errorText, VString("Vis0325: No data read"), DR_END_OF_FILE);
  }
  std::vector<unsigned char> record(size_t(length), 0);
  const size_t got = fread(record.data(), 1, size_t(length), DataFile);
  if (ferror(DataFile)) return Fail(errorText, VString("Vis0326: Error while reading"), DR_CORRUPT);
  if (got < size_t(length) && header == 0 && fd->Organization != DR_ORG_RELATIVE)
    return DrIncompleteFixedRecord(DataFile, start, length, errorText, &fd->Layout);
  if (got < size_t(length))
    return Refused(DrIncompleteRecord(DataFile, start, header + length, errorText), errorText);
  if (fd->Organization == DR_ORG_RELATIVE && MarkerSize > 0 && length >= MarkerSize) {
    bool present = true;
    const DrStatus status = DrSlotHoldsRecord(record.data(), length, MarkerSize, start + length, fd->DataFileName,
                                              SlotsNote, present, errorText);
    if (status != DR_OK) return status;
    // An empty or deleted slot holds no record to give.
    if (!present) return Fail(errorText, VString("Vis0309: Record not found"), DR_NOT_FOUND);
  }
  if (fd->Layout.SetRecord(record.data(), length) != DR_OK) return Fail(errorText, VString("Not enough memory"), DR_NO_MEMORY);
  errorText = VString();
  return DR_OK;
}

// Inlined where a sequential file's record is read, which then costs no
// more than one take; the loop over a relative file's empty slots is
// TakeRecordSlot's.
[[gnu::always_inline]] inline DrStatus DrVisFileReader::TakeSlot(const unsigned char*& slot, int64_t& start,
                                                                  VString& errorText) {
  // After the end, as the stream says once it has met it.
  if (Blocks.Ended()) return Fail(errorText, VString("Vis0324: End of file reached."), DR_END_OF_FILE);
  const int32_t length = fd->Layout.MaxRecordLength;
  // Noted before the take moves the position, because the messages about an incomplete record name
  // where it began.
  start = Blocks.Position();
  size_t got = 0;
  const DrStatus status = Blocks.Take(size_t(length), slot, got);
  if (status == DR_OK) return DR_OK;
  if (status == DR_CORRUPT) return Fail(errorText, VString("Vis0326: Error while reading"), DR_CORRUPT);
  // With no byte got, the file ends exactly between two slots. A slot of which some bytes were got
  // is handled further down as an incomplete record.
  if (status == DR_END_OF_FILE && got == 0) {
    errorText = VString("Vis0325: No data read");
    // A doubt noted when the file was opened does not stop the reading: the records are given
    // first, and the doubt is reported in place of the normal end.
    if (fd->Organization == DR_ORG_RELATIVE && !SlotsDoubt.IsEmpty()) {
      errorText = SlotsDoubt;
      return DR_CORRUPT;
    }
    if (fd->Organization == DR_ORG_RELATIVE) return DR_END_OF_FILE;
    return DrEndOfFixedRecords(DataFile, length, errorText, &fd->Layout);
  }
  if (status == DR_END_OF_FILE && fd->Organization != DR_ORG_RELATIVE)
    return DrIncompleteFixedRecord(DataFile, start, length, errorText, &fd->Layout);
  if (status == DR_END_OF_FILE) return Refused(DrIncompleteRecord(DataFile, start, length, errorText), errorText);
  return Fail(errorText, VString("Not enough memory"), DR_NO_MEMORY);
}

// The status argument is evaluated before the body runs, so a call that fills errorText can stand
// in its place, and the note is then added behind that text.
DrStatus DrVisFileReader::Refused(DrStatus status, VString& errorText) const {
  errorText += SlotsNote;
  return status;
}

// Expects a slot already taken by TakeSlot and tests that one first. Empty slots are passed over
// until one holds a record, or an error or the end stops the loop: with slots 1 and 2 empty, the
// read after slot 0 gives slot 3. Reading by number reports such a slot as not found instead.
DrStatus DrVisFileReader::TakeRecordSlot(const unsigned char*& slot, int64_t& start, VString& errorText) {
  const int32_t length = fd->Layout.MaxRecordLength;
  for (;;) {
    bool present = true;
    const DrStatus status =
        DrSlotHoldsRecord(slot, length, MarkerSize, start + length, fd->DataFileName, SlotsNote, present, errorText);
    if (status != DR_OK || present) return status;
    // Renews start along with slot; the next test needs both to belong to the same slot, since it
    // is given the slot's end offset.
    const DrStatus taken = TakeSlot(slot, start, errorText);
    if (taken != DR_OK) return taken;
  }
}

DrStatus DrVisFileReader::ReadSlotFromBlocks(VString& errorText) {
  const int32_t length = fd->Layout.MaxRecordLength;
  const unsigned char* slot = nullptr;
  int64_t start = 0;
  DrStatus status = TakeSlot(slot, start, errorText);
  if (status != DR_OK) return status;
  // With a MarkerSize of 0 nothing tells an empty slot from a filled one, so each slot is given as
  // a record.
  if (fd->Organization == DR_ORG_RELATIVE && MarkerSize > 0 && length >= MarkerSize) {
    status = TakeRecordSlot(slot, start, errorText);
    if (status != DR_OK) return status;
  }
  if (fd->Layout.SetRecord(slot, length) != DR_OK) return Fail(errorText, VString("Not enough memory"), DR_NO_MEMORY);
  errorText = VString();
  return DR_OK;
}

// A record is two length bytes, high byte first, followed by that many bytes of data: 0x00 0x50
// announces 80 bytes, and the next record's length word follows directly after them.
DrStatus DrVisFileReader::ReadIndexedFromBlocks(VString& errorText) {
  const int64_t start = Blocks.Position();
  const unsigned char* word = nullptr;
  size_t got = 0;
  DrStatus status = Blocks.Take(2, word, got);
  // Half a length word tells no length, hence the -1 in place of the record's size.
  if (status == DR_END_OF_FILE && got == 1) return DrIncompleteRecord(DataFile, start, -1, errorText);
  // A length of 0, the bytes CR LF or the end of the file end the records.
  if (status == DR_END_OF_FILE) return DR_END_OF_FILE;
  if (status == DR_CORRUPT) return Fail(errorText, VString("Vis0326: Error while reading"), DR_CORRUPT);
  if (status != DR_OK) return Fail(errorText, VString("Not enough memory"), DR_NO_MEMORY);
  const int32_t length = int32_t(word[0]) << 8 | word[1];
  // Must come before the range test: CR LF read as a number is 3338, which in a file of shorter
  // records would be reported as corruption instead of the end.
  if (length == 0 || length == 0x0D0A) return DR_END_OF_FILE;
  if (length > RecSlotLen) return Fail(errorText, VString("Vis0328: File corrupted"), DR_CORRUPT);
  const unsigned char* record = nullptr;
  status = Blocks.Take(size_t(length), record, got);
  // Here even a take that got no byte is an incomplete record, not a normal end, because the
  // length word has promised data. The expected size counts that word's 2 bytes too.
  if (status == DR_END_OF_FILE) return DrIncompleteRecord(DataFile, start, 2 + length, errorText);
  if (status == DR_CORRUPT) return Fail(errorText, VString("Vis0326: Error while reading"), DR_CORRUPT);
  if (status != DR_OK || fd->Layout.SetRecord(record, length) != DR_OK)
    return Fail(errorText, VString("Not enough memory"), DR_NO_MEMORY);
  errorText = VString();
  return DR_OK;
}
