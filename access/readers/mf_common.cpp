// What the "MF", "MFSCO" and "MF8" readers share: fixed-slot files, the
// choice of read operation, record delivery and decompression.
#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/file_input.h"
#include "access/keys.h"
#include "access/readers/mf.h"
#include "access/readers/mf_messages.h"
#include "access/readers/relative_markers.h"
#include "access/readers/relative_slots.h"
#include "access/readers/seq_reader.h"

// Record positions are kept as int64_t and cast to off_t for fseeko; with a 32-bit off_t a
// position past 2 GiB would be cut to a wrong one.
static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");

DrMfReaderBase::~DrMfReaderBase() { CloseData(); }

// The null pointer makes a second call harmless, which matters because failing opens close the
// file here and the destructor calls this again. Read and Close take a null DataFile to mean that
// no file is open.
void DrMfReaderBase::CloseData() {
  if (DataFile) fclose(DataFile);
  DataFile = nullptr;
  Blocks.Stop();
}

void DrMfReaderBase::ResetOwner() {
  if (!fd) return;
  fd->Layout.Reset();
  fd->SetKeyFieldSets(nullptr);
}

// The bytes come from the blocks once those are started, otherwise from the stream. A request for
// 0 bytes succeeds even at the end of the file, so a record that needs no fill bytes may be the
// last one. False covers both the end and a read error; callers that must tell them apart ask
// AtEndMark.
bool DrMfReaderBase::ReadExact(void* buffer, size_t n) {
  if (n == 0) return true;
  if (!Blocks.Started()) return fread(buffer, 1, n, DataFile) == n;
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  if (Blocks.Take(n, bytes, got) != DR_OK) return false;
  std::memcpy(buffer, bytes, n);
  return true;
}

// While the blocks are in use the stream's own position is not the reading position, so positions
// for messages and alignment must come from here.
int64_t DrMfReaderBase::Tell() { return Blocks.Started() ? Blocks.Position() : int64_t(ftello(DataFile)); }

// The stream's end mark is set only by a read that ran short. A stream that stands exactly at the
// end is not yet marked, which is why ReadFixedSlot also asks DrAtEndOfFile.
bool DrMfReaderBase::AtEndMark() { return Blocks.Started() ? Blocks.Ended() : feof(DataFile) != 0; }

bool DrMfReaderBase::ReadFailed() { return Blocks.Started() ? Blocks.Failed() : ferror(DataFile) != 0; }

// The bytes are read and thrown away, not sought over, because a seek past the end of the file
// would succeed and hide that the file was cut. 10000 bytes go in chunks of 4096, 4096 and 1808; a
// count of 0 or less reads nothing and succeeds.
bool DrMfReaderBase::DropBytes(int64_t n) {
  unsigned char scratch[4096];
  while (n > 0) {
    const size_t chunk = n > int64_t(sizeof scratch) ? sizeof scratch : size_t(n);
    if (!ReadExact(scratch, chunk)) return false;
    n -= int64_t(chunk);
  }
  return true;
}

bool DrMfReaderBase::SkipFill(int unit) {
  const int64_t pos = Tell();
  if (pos < 0) return false;
  // The alignment counts from the start of the file, not of the record. At position 21 with unit 8
  // this gives (8 - 5) % 8 = 3 bytes; at position 24 the outer remainder turns 8 into 0. At most
  // unit - 1 bytes are read, and they must fit in scratch.
  size_t fill = size_t((unit - pos % unit) % unit);
  unsigned char scratch[8];
  return ReadExact(scratch, fill);
}

DrStatus DrMfReaderBase::Open(int32_t mode, VString& errorText) {
  if (!fd) {
    errorText = VString(Msg.OpenAssert);
    return DR_INTERNAL;
  }
  DrStatus status = BecomeFileReader(errorText);
  if (status != DR_OK) return status;
  // A reader opened again starts afresh.
  CloseFiles();
  // State of an earlier file must not reach the next one: a Compressed left set, for instance,
  // would waive the length test in CheckReadable and send plain records through Decompress.
  ForgetKeys();
  Compressed = 0;
  MarkerSize = 0;
  SlotsDoubt = VString();
  SlotsNote = VString();
  Lines = DrLineReading();
  LineTextLen = 0;
  RecordsAfterHeaders = 0;
  switch (fd->Organization) {
    case DR_ORG_SEQUENTIAL:
    case DR_ORG_BINARY_SEQUENTIAL:
    case DR_ORG_LINE_SEQUENTIAL:  // lines are read as the sequential reader reads them
      return OpenSequential(errorText);
    case DR_ORG_RELATIVE:
      return OpenRelative(errorText);
    case DR_ORG_INDEXED:
      return OpenIndexedOrganization(mode, errorText);
    default:
      errorText = VString(Msg.Unsupported);
      return DR_NOT_IMPLEMENTED;
  }
}

DrStatus DrMfReaderBase::Close(VString& errorText) {
  if (!DataFile) {
    errorText = VString(Msg.NotOpenedClose);
    return DR_CANNOT_OPEN;
  }
  CloseFiles();
  ResetOwner();
  ForgetKeys();
  errorText = VString();
  return DR_OK;
}

// cannotOpen is a printf format that takes the file name as its one %s, while noName is used as
// plain text. An empty name and a file that cannot be opened give different statuses.
DrStatus DrMfReaderBase::OpenDataFile(const char* noName, const char* cannotOpen, VString& errorText) {
  if (fd->DataFileName.IsEmpty()) {
    errorText = VString(noName);
    return DR_OTHER;
  }
  DataFile = DrOpenRegularFile(fd->DataFileName.CStr());
  if (!DataFile) {
    errorText = VStringPrintf(cannotOpen, fd->DataFileName.CStr());
    return DR_CANNOT_OPEN;
  }
  return DR_OK;
}

// Reads n bytes from where the file stands. On failure the message is complete and the data file
// is already closed, so callers just return. The text in corrupted must be a format with one %s
// for the name; the details are appended to it.
bool DrMfReaderBase::ReadHeader(FILE* file, unsigned char* h, size_t n, const char* corrupted, const char* what,
                                const VString& name, VString& errorText) {
  const off_t start = ftello(file);
  const size_t got = fread(h, 1, n, file);
  if (got >= n) return true;
  // Said in the user's terms: where the file ends, and what it cuts.
  errorText = VStringPrintf(corrupted, name.CStr());
  const long long at = static_cast<long long>(start);
  const long long end = static_cast<long long>(DrFileSize(file));
  // A read error, or a size that cannot be found, comes first because the size then says nothing
  // about a cut. Otherwise, with 1024 bytes wanted at offset 0, a file of 600 bytes ends inside
  // them, and an empty file ends before them.
  if (ferror(file) || end < 0)
    errorText += VStringPrintf(": a read error at offset %lld.", at + static_cast<long long>(got));
  else if (end <= at)
    errorText += VStringPrintf(": it ends at offset %lld, before its %s at offset %lld.", end, what, at);
  else
    errorText += VStringPrintf(": it ends at offset %lld, inside the %zu bytes of its %s at offset %lld.", end, n,
                               what, at);
  CloseData();
  return false;
}

// A description without fields cannot contradict the file, so its length is then not compared. The
// text in differs must hold two %ld, the described length first and the file's second.
DrStatus DrMfReaderBase::CheckMaxRecLen(int32_t fileLength, const char* differs, VString& errorText) {
  if (fileLength == fd->Layout.MaxRecordLength || fd->Layout.Fields.Count == 0) return DR_OK;
  CloseFiles();
  errorText = VStringPrintf(differs, long(fd->Layout.MaxRecordLength), long(fileLength));
  return DR_RECLEN_DIFFERS;
}

// Must run before DefineKeys, which adds a key field set to fd for each index. The new array is
// handed to fd and is not freed here.
DrStatus DrMfReaderBase::NewKeyFieldSets(const char* noMemory, VString& errorText) {
  DrKeyFieldSetArray* sets = new (std::nothrow) DrKeyFieldSetArray;
  if (!sets) {
    CloseFiles();
    errorText = VString(noMemory);
    return DR_NO_MEMORY;
  }
  fd->SetKeyFieldSets(sets);
  return DR_OK;
}

// Serves as the first step of OpenRelative too, where RecLen is still the length without the
// marker; OpenRelative enlarges it afterwards.
DrStatus DrMfReaderBase::OpenSequential(VString& errorText) {
  DrStatus status = OpenDataFile(Msg.SeqNoName, Msg.SeqCannotOpen, errorText);
  if (status != DR_OK) return status;
  RecLen = fd->Layout.MaxRecordLength;
  // Fixed-length records: the shortest record is as long as the longest.
  MinRecLen = RecLen;
  if (fd->Organization == DR_ORG_LINE_SEQUENTIAL) {
    if (RecLen > INT32_MAX - 2) {  // the line end is read with the text
      CloseData();
      errorText = VStringPrintf("Error: the record length %d is too large for a line sequential file.", int(RecLen));
      return DR_OTHER;
    }
    status = DrRefuseBerkeleyDb(DataFile, errorText);
    if (status != DR_OK) {
      CloseData();
      return status;
    }
    // LineTextLen is the number of bytes ReadLineRecord delivers for a line. Lines keeps a pointer
    // to the layout, not a copy, so the layout must stay in place while lines are read.
    LineTextLen = DrLineRecordLength(DataFile, RecLen, fd->Layout);
    Lines.RecordLength = RecLen;
    Lines.Layout = &fd->Layout;
    return DR_OK;
  }
  // Relative files hold slots of their own format.
  status = fd->Organization == DR_ORG_RELATIVE ? DrCheckRecordFits(DataFile, RecLen, errorText)
                                               : DrCheckFixedLengthRecords(DataFile, RecLen, errorText);
  if (status != DR_OK) CloseData();
  return status;
}

DrStatus DrMfReaderBase::OpenRelative(VString& errorText) {
  DrStatus status = OpenSequential(errorText);
  if (status != DR_OK) return status;
  // Leaves room for two more bytes, so that adding a marker of up to that size to the length below
  // cannot overflow.
  if (fd->Layout.MaxRecordLength > INT32_MAX - 2) {
    CloseData();
    errorText = VStringPrintf("Error: the record length %d is too large for a relative file.",
                              int(fd->Layout.MaxRecordLength));
    return DR_OTHER;
  }
  const int32_t length = fd->Layout.MaxRecordLength;
  status = DrRelativeSlotShape(DataFile, length, fd->DataFileName, MarkerSize, SlotsDoubt, SlotsNote, errorText);
  if (status != DR_OK) {
    CloseData();
    return status;
  }
  // The layout itself grows, so that slots are read and delivered with their marker. Records of 80
  // bytes with a 2-byte marker make slots of 82, and record number 3 then starts at 3 * 82 = 246.
  // RecLen must change along with it, since Read multiplies by it and steps back by it.
  fd->Layout.MaxRecordLength += MarkerSize;
  RecLen = MinRecLen = fd->Layout.MaxRecordLength;
  // Slots of another format (a length word before each record, say) must
  // not pass for records.
  status = DrCheckFirstMarkers(DataFile, RecLen, MarkerSize, fd->DataFileName, errorText);
  if (status != DR_OK) CloseData();
  return status;
}

// For slots read from the stream: call it right after the read, because the stream position is
// passed on as the end of the slot.
DrStatus DrMfReaderBase::CheckSlot(const LVString& slot, bool& present, VString& errorText) {
  present = true;
  if (!fd || fd->Organization != DR_ORG_RELATIVE || MarkerSize <= 0 || slot.Len() < MarkerSize) return DR_OK;
  return CheckSlot(reinterpret_cast<const unsigned char*>(slot.Text()), slot.Len(), int64_t(ftello(DataFile)), present,
                   errorText);
}

DrStatus DrMfReaderBase::CheckSlot(const unsigned char* slot, int32_t length, int64_t end, bool& present,
                                   VString& errorText) {
  // Slots without markers count as present, so callers can run this check on files of other
  // organizations and deliver what they read.
  present = true;
  if (!fd || fd->Organization != DR_ORG_RELATIVE || MarkerSize <= 0 || length < MarkerSize) return DR_OK;
  return DrSlotHoldsRecord(slot, length, MarkerSize, end, fd->DataFileName, SlotsNote, present, errorText);
}

// Returns the index of the layout field at the key part's place. When there is none,
// DR_OPEN_ADD_KEYS creates one, so that part 2 of the first key becomes
// "AUTOCREATED-KEY-1-PART-2"; in other modes the negative result goes back and DefineKeysOf skips
// the part. The value -2 makes DefineKeysOf give up the open.
int32_t DrMfReaderBase::KeyPartField(int32_t mode, int32_t keyNo, int32_t partNo, const DrCobolFieldCoord& part) {
  int32_t i = DrRecordDescr::FindField(&fd->Layout, part.Offset, part.Length);
  if (i >= 0 || mode != DR_OPEN_ADD_KEYS) return i;
  DrFieldDescr f;
  f.Name = VStringPrintf("AUTOCREATED-KEY-%d-PART-%d", int(keyNo + 1), int(partNo + 1));
  f.Offset = part.Offset;
  f.Length = part.Length;
  fd->Layout.Fields.Add(f);
  // The field is looked up again because the result of Add is not tested: if it did not get into
  // the layout, this search fails and -2 is returned.
  i = DrRecordDescr::FindField(&fd->Layout, part.Offset, part.Length);
  return i >= 0 ? i : -2;
}

template <class IndexArray>
DrStatus DrMfReaderBase::DefineKeysOf(IndexArray& indexes, int32_t mode, VString& errorText) {
  for (int32_t i = 0; i < indexes.Count; ++i) {
    auto& index = indexes.Items[i];
    // The template starts empty for each index and gains one value per key part found in the
    // layout. It is offered to the bounds after each gain: bounds of a two-part key refuse it
    // after the first part and take it after the second.
    DrCobolValueArray tmpl;
    for (int32_t k = 0; k < index.KeyParts.Count; ++k) {
      const int32_t f = KeyPartField(mode, i, k, index.KeyParts.Items[k]);
      if (f == -2) {
        errorText = VString(Msg.KeysFatal);
        CloseFiles();
        return DR_OTHER;
      }
      if (f < 0) continue;
      const DrFieldDescr& field = fd->Layout.Fields.Items[f];
      DrCobolValue part;
      // The part carries a length but no contents: only its length, usage and sign matter to the
      // template. A negative field length counts as 0.
      part.SetBytes(nullptr, uint32_t(field.Length > 0 ? field.Length : 0));
      part.Usage = field.Usage;
      part.Sign = field.Sign;
      tmpl.Add(part);
      // Only bounds with as many parts as the template has so far take it;
      // the others leave their message and the open goes on.
      for (int32_t l = 0; l < index.Levels; ++l) {
        index.Dictionaries[l].LowKey.PropagateUS(tmpl, errorText);
        index.Dictionaries[l].HighKey.PropagateUS(tmpl, errorText);
      }
    }
    // The set is added even when some parts matched no field. It records i as its key number,
    // which PositionByKeyIn uses to get from a set back to its index.
    fd->AddKeyFieldSets(index.KeyParts, i, index.DupLen);
  }
  return DR_OK;
}

// The template bodies are visible in this source file only, so the readers in other source files
// link to these instantiations. Another type of index array needs its own line here and after
// PositionByKeyIn.
template DrStatus DrMfReaderBase::DefineKeysOf(DrMfCobolIndexArray&, int32_t, VString&);
template DrStatus DrMfReaderBase::DefineKeysOf(DrMf8CobolIndexArray&, int32_t, VString&);

template <class IndexArray>
DrStatus DrMfReaderBase::PositionByKeyIn(IndexArray& indexes, int32_t mode, int32_t indexNumber, int32_t keyArg,
                                         VString& errorText) {
  // indexNumber counts key field sets, not indexes; the set's KeyNo then names the index, and both
  // are checked against their arrays. Read calls this only with an indexNumber of 0 or more, so no
  // test for negative values is made here.
  if (fd->Organization != DR_ORG_INDEXED || !fd->KeyFieldSets || indexNumber >= fd->KeyFieldSets->Count) {
    errorText = VStringPrintf(Msg.InvalidIndex, fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  const DrKeyFieldSet& set = fd->KeyFieldSets->Items[indexNumber];
  // With a DupLen of 0 the index keeps no duplicates, so a DR_READ_KEY with keyArg 0 is answered
  // as not found without a search.
  if (mode == DR_READ_KEY && keyArg == 0 && set.DupLen == 0) {
    errorText = VString(Msg.NoDuplicates);
    return DR_NOT_FOUND;
  }
  if (set.KeyNo < 0 || set.KeyNo >= indexes.Count) {
    errorText = VStringPrintf(Msg.InvalidIndex, fd->DataFileName.CStr());
    return DR_BAD_INDEX;
  }
  auto& index = indexes.Items[set.KeyNo];
  uint32_t position = 0, high = 0;
  int found = 2;  // an index without loaded levels finds nothing
  if (index.Levels > 0) {
    // Only DR_READ_KEY searches for the key in the current record fields. The other modes step on
    // from where the index stands, so they depend on the calls made before.
    if (mode == DR_READ_KEY) {
      const auto& root = index.Dictionaries[0];
      LVString key = BuildKeyBuffer(indexNumber);
      // The root's low bound serves as the pattern for the search value, and the key bytes are
      // then laid over it. DefineKeysOf has offered that bound the usage and sign of the layout's
      // fields.
      DrCobolValueArray value(root.LowKey);
      value.SetPartial(reinterpret_cast<const unsigned char*>(key.Text()), uint32_t(key.Len()));
      found = index.FindKey(value, position, high, keyArg);
    } else {
      found = index.NextKey(position, high);
    }
  }
  // The search answers 0 for found and 4 for a damaged index; other values, among them the 2 set
  // above, count as not found.
  if (found == 4) {
    errorText = VString(Msg.IndexCorrupted);
    return DR_CORRUPT;
  }
  if (found != 0) {
    errorText = VString(Msg.SearchNotFound);
    return DR_NOT_FOUND;
  }
  // File positions are 64-bit; SCO indexes count slots from 1.
  const uint64_t raw = uint64_t(high) << 32 | position;
  // With high 1 and position 16 the target is 4294967296 + 16 = 4294967312. A value too large for
  // a signed position becomes -1, which the test before the seek reports as damage.
  int64_t target = raw > uint64_t(INT64_MAX) ? -1 : int64_t(raw);
  // Slot 3 with a RecLen of 100 starts at (3 - 1) * 100 = 200. Slot 0 gives a negative target and
  // is refused below, as no slot has that number.
  if (KeysNumberSlots() && target >= 0) target = (target - 1) * RecLen;
  if (target >= 0 && Blocks.Started()) {
    Blocks.Seek(target);  // near the record read last: no system call
    return DR_OK;
  }
  // Seeking past the end of a file succeeds, so a target beyond it is not caught here but by the
  // read that follows.
  if (target < 0 || fseeko(DataFile, off_t(target), SEEK_SET) != 0 || ftello(DataFile) != off_t(target)) {
    errorText = VString(Msg.SeekCorrupted);
    return DR_CORRUPT;
  }
  return DR_OK;
}

template DrStatus DrMfReaderBase::PositionByKeyIn(DrMfCobolIndexArray&, int32_t, int32_t, int32_t, VString&);
template DrStatus DrMfReaderBase::PositionByKeyIn(DrMf8CobolIndexArray&, int32_t, int32_t, int32_t, VString&);

LVString DrMfReaderBase::BuildKeyBuffer(int32_t keyFieldSet) {
  // The key is as long as its fields; the rest of a longer key stays open.
  return fd ? fd->KeyFieldSetBytes(keyFieldSet, 0) : LVString();
}

// Expands the record by its code bytes: 00-1F copy the next 1 to 32 bytes, 20-7F stand for
// themselves, 80-9F give 1 to 32 spaces, A0-BF zero bytes, C0-DF '0' characters, and E0-FF repeat
// the next byte. The input 41 82 C1 E3 2A becomes "A", 3 spaces, "00" and "****", 10 bytes in all.
// More than RecLen bytes of output is an error, and out changes only on success.
DrStatus DrMfReaderBase::Decompress(const unsigned char* in, int32_t n, LVString& out, VString& errorText) {
  const int32_t limit = RecLen > 0 ? RecLen : 0;
  std::vector<unsigned char> buf(size_t(limit) + 1, 0);
  int32_t i = 0;
  auto fail = [&](const char* text) {
    errorText = VString(text);
    return DR_OTHER;
  };
  for (int32_t p = 0; p < n; ++p) {
    const unsigned b = in[p];
    if (b <= 0x1F) {
      const int32_t count = int32_t(b) + 1;
      if (i + count > limit) return fail(Msg.Decompress[5]);
      // The last byte to copy is at p + count, so that index must lie within the input: code 02 at
      // p = 0 copies bytes 1 to 3 and needs n to be at least 4. After the copy, p moves over the
      // data and the loop's own step passes the code.
      if (p + count >= n) return fail(Msg.DecompressCopyInput);
      std::memcpy(&buf[size_t(i)], in + p + 1, size_t(count));
      i += count;
      p += count;
    } else if (b <= 0x7F) {
      if (i >= limit) return fail(Msg.Decompress[0]);
      buf[size_t(i++)] = static_cast<unsigned char>(b);
    } else if (b <= 0x9F || (b >= 0xA0 && b <= 0xDF)) {
      // which selects the fill byte, the base subtracted from the code, and the message for an
      // overrun. The bases lie one below each range, so the lowest code still gives one byte: 0x80
      // - 0x7F = 1.
      const int which = b <= 0x9F ? 1 : b <= 0xBF ? 2 : 3;
      const int32_t count = int32_t(b) - (which == 1 ? 0x7F : which == 2 ? 0x9F : 0xBF);
      const unsigned char fill = which == 1 ? ' ' : which == 2 ? 0 : '0';
      if (i + count > limit) return fail(Msg.Decompress[which]);
      std::memset(&buf[size_t(i)], fill, size_t(count));
      i += count;
    } else {
      const int32_t count = int32_t(b) - 0xDF;
      // A repeat code needs the byte it repeats.
      if (i + count > limit || p + 1 >= n) return fail(Msg.Decompress[4]);
      std::memset(&buf[size_t(i)], in[p + 1], size_t(count));
      i += count;
      ++p;
    }
  }
  LVString result;
  if (i > 0 && result.AppendBuf(reinterpret_cast<const char*>(buf.data()), i, 0) != 0) {
    errorText = VString("Not enough memory");
    return DR_NO_MEMORY;
  }
  out = result;
  return DR_OK;
}

// A compressed record may take more bytes than RecLen, since the stored length is not the
// delivered one; Decompress sets the limit for it. A length too large is reported before the end
// of the file is.
DrStatus DrMfReaderBase::CheckReadable(int32_t length, VString& errorText) {
  if (length > RecLen && !Compressed) {
    errorText = VStringPrintf(Msg.TooLong, fd->DataFileName.CStr(), int(length), int(RecLen));
    return DR_CORRUPT;
  }
  if (AtEndMark()) {
    errorText = VString(Msg.EofSet);
    return DR_END_OF_FILE;
  }
  if (ReadFailed()) {
    errorText = VString(Msg.StreamError);
    return DR_CORRUPT;
  }
  return DR_OK;
}

// Reads one slot from the stream at its current position, so the blocks must not be in use. In the
// old format a slot is a 10-byte header, the data and a 2-byte trailer. The caller's data changes
// only on success.
DrStatus DrMfReaderBase::ReadFixedSlot(LVString& data, VString& errorText) {
  const int32_t length = SlotsOfRecLen() ? RecLen : fd->Layout.MaxRecordLength;
  DrStatus status = CheckReadable(length, errorText);
  if (status != DR_OK) return status;
  // No buffer for a slot the file has no byte of.
  if (DrAtEndOfFile(DataFile)) {
    errorText = VString(Msg.NoData);
    return DR_END_OF_FILE;
  }
  const int64_t start = int64_t(ftello(DataFile));
  int32_t total = 0;
  uint32_t dataLength = length > 0 ? uint32_t(length) : 0;
  if (IsOldFormat()) {
    unsigned char header[10];
    if (fread(header, 1, sizeof header, DataFile) < sizeof header)
      return DrIncompleteRecord(DataFile, start, -1, errorText);
    total = header[0] * 256 + header[1];
    // The total counts header and trailer too: 92 means 80 bytes of data. A total below 12 wraps
    // round to a huge unsigned number, as 5 - 12 becomes 4294967289, so the one comparison with
    // RecLen refuses it as well.
    dataLength = uint32_t(total - 12);
    if (dataLength > uint32_t(RecLen)) {
      errorText = VString("MF0330: File corrupted");
      return DR_CORRUPT;
    }
  }
  std::vector<unsigned char> buf(dataLength > 0 ? dataLength : 1, 0);
  size_t got = dataLength ? fread(buf.data(), 1, dataLength, DataFile) : 0;
  if (ferror(DataFile)) {
    errorText = VString(Msg.StreamError);
    return DR_CORRUPT;
  }
  if (got < dataLength && !IsOldFormat() && fd->Organization != DR_ORG_RELATIVE)
    return DrIncompleteFixedRecord(DataFile, start, length, errorText, &fd->Layout);
  if (got < dataLength) {
    // The note is a relative file's alone.
    const DrStatus cut = DrIncompleteRecord(DataFile, start, IsOldFormat() ? total : length, errorText);
    errorText += SlotsNote;
    return cut;
  }
  if (IsOldFormat()) {
    unsigned char trailer[2] = {0, 0};
    const size_t tail = fread(trailer, 1, 2, DataFile);
    // A trailer cut by the end of the file is an incomplete record. A trailer that does not repeat
    // the header's total means the slot is not framed as its header says.
    if (tail < 2 && feof(DataFile)) return DrIncompleteRecord(DataFile, start, total, errorText);
    if (tail < 2 || trailer[0] * 256 + trailer[1] != total) {
      errorText = VString("MF0331: File corrupted");
      return DR_CORRUPT;
    }
  }
  LVString result;
  if (got > 0 && result.AppendBuf(reinterpret_cast<const char*>(buf.data()), int(got), 0) != 0) {
    errorText = VString("Not enough memory");
    return DR_NO_MEMORY;
  }
  data = result;
  return DR_OK;
}

// Passes over records that are not delivered and returns with the position just after the header
// of one that is. The first half-byte is the type and the next 12 bits the length; a length of 0
// means that two more bytes hold it. Bytes 40 50 give type 4, length 80 and a 2-byte header; 40 00
// 13 88 give length 5000 and a 4-byte header.
DrStatus DrMfReaderBase::ReadRecordHeader(int32_t& length, int32_t& type, int64_t& start, int32_t& headerSize,
                                          VString& errorText) {
  bool afterSkip = false;
  for (;;) {
    unsigned char b[4];
    start = Tell();
    // The end before the first byte of a header falls between records and is the regular end. Once
    // that byte has been read, running out of bytes means a cut record.
    if (!ReadExact(b, 1)) {
      errorText = VString(afterSkip ? Msg.NextHeaderEof : Msg.HeaderEof);
      return DR_END_OF_FILE;
    }
    type = b[0] >> 4;
    DrStatus status = CheckRecordType(type, start, errorText);
    if (status != DR_OK) return status;
    const bool skipped = type <= 3 || type == 6 || type == 8;
    // A record cut short by the file's end, delivered or skipped (an index
    // node, a deleted record), is reported with the file's end: the file
    // was cut, and records after it are lost.
    if (!ReadExact(b + 1, 1)) return DrIncompleteRecord(DataFile, start, -1, errorText);
    length = (b[0] & 0x0F) * 256 + b[1];
    headerSize = 2;
    if (length == 0) {
      if (!ReadExact(b + 2, 2)) {
        if (AtEndMark()) return DrIncompleteRecord(DataFile, start, -1, errorText);
        errorText = VString(skipped ? Msg.SkipLongHeader : Msg.LongHeader);
        return DR_CORRUPT;
      }
      length = b[2] * 256 + b[3];
      headerSize = 4;
    }
    if (!skipped) return DR_OK;
    if (type == 0 && length > 3) length -= 2;
    if (!DropBytes(length)) {
      if (AtEndMark()) return DrIncompleteRecord(DataFile, start, int64_t(headerSize) + length, errorText);
      errorText = VString(Msg.SkipData);
      return DR_CORRUPT;
    }
    // Skipped records have their trailer and fill bytes too; without this step the next header
    // would be read out of those.
    status = FinishRecord(type == 8, true, errorText);
    if (status != DR_OK) return status;
    afterSkip = true;
  }
}

// On success, record points into Expanded or RecordBytes, which the reader owns and the next call
// overwrites, so it must be delivered before reading on. The trailer and fill bytes are consumed
// here as well, leaving the position at the next header.
DrStatus DrMfReaderBase::ReadIndexedRecord(const unsigned char*& record, int32_t& recordLength, VString& errorText) {
  int32_t length = 0, type = 0, headerSize = 0;
  int64_t start = 0;
  DrStatus status = ReadRecordHeader(length, type, start, headerSize, errorText);
  if (status != DR_OK) return status;
  status = CheckReadable(length, errorText);
  if (status != DR_OK) return status;
  // The record's bytes: in the blocks, or read from the stream.
  std::vector<unsigned char> buf;
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  if (length > 0 && Blocks.Started()) {
    // Only lack of memory ends the read here. A read error or a short take falls through to the
    // two tests below, which serve stream and blocks alike.
    if (Blocks.Take(size_t(length), bytes, got) == DR_NO_MEMORY) {
      errorText = VString("Not enough memory");
      return DR_NO_MEMORY;
    }
  } else if (length > 0) {
    buf.assign(size_t(length), 0);
    got = fread(buf.data(), 1, size_t(length), DataFile);
    bytes = buf.data();
  }
  if (ReadFailed()) {
    errorText = VString(Msg.StreamError);
    return DR_CORRUPT;
  }
  // A record of length 0 is an empty record, not the end of the file.
  if (got < size_t(length)) return DrIncompleteRecord(DataFile, start, int64_t(headerSize) + length, errorText);
  // Kept apart from the blocks, which the trailer and fill bytes may refill.
  if (Compressed) {
    status = Decompress(bytes, length, Expanded, errorText);
    if (status != DR_OK) return status;
    record = reinterpret_cast<const unsigned char*>(Expanded.Text());
    recordLength = Expanded.Len();
  } else {
    // For a record of length 0 bytes is still null, and the empty range leaves RecordBytes empty.
    RecordBytes.assign(bytes, bytes + length);  // no allocation once it has held a record
    record = RecordBytes.data();
    recordLength = length;
  }
  // The check follows decompression because MinRecLen and RecLen bound the delivered length, not
  // the stored one.
  status = CheckRecordLength(recordLength, start, errorText);
  if (status != DR_OK) return status;
  return FinishRecord(type == 5, false, errorText);
}

DrStatus DrMfReaderBase::CheckRecordLength(int32_t length, int64_t start, VString& errorText) {
  // Both bounds are included: with 40 and 80, records of 40 and 80 bytes pass and one of 81 is
  // refused.
  if (length >= MinRecLen && length <= RecLen) return DR_OK;
  errorText = VStringPrintf(Msg.RecordLength, fd->DataFileName.CStr(), static_cast<long long>(start), int(length),
                            int(MinRecLen), int(RecLen));
  return DR_CORRUPT;
}

DrStatus DrMfReaderBase::Deliver(const LVString& record, VString& errorText) {
  return Deliver(reinterpret_cast<const unsigned char*>(record.Text()), record.Len(), errorText);
}

DrStatus DrMfReaderBase::Deliver(const unsigned char* record, int32_t length, VString& errorText) {
  if (fd->Layout.SetRecord(record, length) != DR_OK) {
    errorText = VString("Not enough memory");
    return DR_NO_MEMORY;
  }
  // Clears messages that did not stop the work, such as those DefineKeysOf may leave behind on a
  // successful open.
  errorText = VString();
  return DR_OK;
}

// Tells whether the file is a plain run of slots of one length. Slots framed by the old format are
// read from the stream, and a length of 0 is refused because taking no bytes would never move on
// to the end.
bool DrMfReaderBase::SlotsInBlocks() const {
  if (!fd || fd->Organization == DR_ORG_LINE_SEQUENTIAL || HasRecordHeaders() || IsOldFormat()) return false;
  return (SlotsOfRecLen() ? RecLen : fd->Layout.MaxRecordLength) > 0;
}

// The counterpart of ReadFixedSlot for the blocks. It copies nothing: slot points into the blocks,
// so it must be used before the next take.
DrStatus DrMfReaderBase::TakeFixedSlot(const unsigned char*& slot, int32_t& length, VString& errorText) {
  length = SlotsOfRecLen() ? RecLen : fd->Layout.MaxRecordLength;
  if (length > RecLen && !Compressed) {
    errorText = VStringPrintf(Msg.TooLong, fd->DataFileName.CStr(), int(length), int(RecLen));
    return DR_CORRUPT;
  }
  // After the end, as the stream says once it has met it.
  if (Blocks.Ended()) {
    errorText = VString(Msg.EofSet);
    return DR_END_OF_FILE;
  }
  const int64_t start = Blocks.Position();
  size_t got = 0;
  const DrStatus status = Blocks.Take(size_t(length), slot, got);
  if (status == DR_OK) return DR_OK;
  if (status == DR_CORRUPT) {
    errorText = VString(Msg.StreamError);
    return DR_CORRUPT;
  }
  if (status != DR_END_OF_FILE) {
    errorText = VString("Not enough memory");
    return status;
  }
  // No byte at all means that the file ends on a slot boundary. Doubts about a relative file's
  // slots, noted when it was opened, are reported only now, after its records were delivered. For
  // sequential files DrEndOfFixedRecords settles the status.
  if (got == 0) {
    errorText = VString(Msg.NoData);
    if (fd->Organization == DR_ORG_RELATIVE && !SlotsDoubt.IsEmpty()) {
      errorText = SlotsDoubt;
      return DR_CORRUPT;
    }
    if (fd->Organization != DR_ORG_SEQUENTIAL && fd->Organization != DR_ORG_BINARY_SEQUENTIAL) return DR_END_OF_FILE;
    return DrEndOfFixedRecords(DataFile, length, errorText, &fd->Layout);
  }
  // Part of a slot is left: with slots of 80 bytes in a file of 200, the third starts at 160 and
  // gets only 40.
  if (fd->Organization != DR_ORG_RELATIVE)
    return DrIncompleteFixedRecord(DataFile, start, length, errorText, &fd->Layout);
  const DrStatus cut = DrIncompleteRecord(DataFile, start, length, errorText);
  errorText += SlotsNote;
  return cut;
}

DrStatus DrMfReaderBase::StopBlocks(VString& errorText) {
  if (!Blocks.Started()) return DR_OK;
  // The position must be taken before Stop. The stream is then set to it, because stepping
  // backwards counts from the stream position, and clearerr removes an end or error mark that
  // would make CheckReadable refuse the next read.
  const off_t at = off_t(Blocks.Position());
  Blocks.Stop();
  clearerr(DataFile);
  if (fseeko(DataFile, at, SEEK_SET) != 0) {
    errorText = VString(Msg.StreamError);
    return DR_CORRUPT;
  }
  return DR_OK;
}

// A line-sequential record is one line, read as the sequential reader reads
// it, without its line end.
DrStatus DrMfReaderBase::ReadLineRecord(LVString& data, VString& errorText) {
  // Two bytes more than the text leave room for the line end, which is read with the line but not
  // delivered.
  std::vector<unsigned char> line(size_t(LineTextLen) + 2);
  DrStatus status = DrReadLineRecord(DataFile, line.data(), LineTextLen + 2, Lines, errorText);
  // Lines gathers its findings from line to line; they are passed on when reading stops, be it at
  // the end or by an error.
  if (status != DR_OK) DrWarnOfLineReading(Lines, *fd);
  if (status == DR_END_OF_FILE) errorText = VString(Msg.NoData);
  if (status != DR_OK) return status;
  data = LVString(reinterpret_cast<const char*>(line.data()), LineTextLen);
  return DR_OK;
}

// Delivers the next record from the current position, whether that was reached by reading on or
// set by a key. The blocks, if started, must be asked first for fixed slots, since the stream no
// longer stands at the reading position.
DrStatus DrMfReaderBase::ReadCurrent(VString& errorText) {
  LVString data;
  DrStatus status = DR_OK;
  if (fd->Organization == DR_ORG_LINE_SEQUENTIAL) {
    status = ReadLineRecord(data, errorText);
    return status != DR_OK ? status : Deliver(data, errorText);
  }
  if (Blocks.Started() && !HasRecordHeaders()) {
    // Fixed slots in file order: no copy, no allocation per record.
    for (;;) {
      const unsigned char* slot = nullptr;
      int32_t length = 0;
      status = TakeFixedSlot(slot, length, errorText);
      if (status != DR_OK) {
        // The end of an SCO file's slots.
        if (status == DR_END_OF_FILE && fd->Organization == DR_ORG_INDEXED) return EndOfRecords(status, errorText);
        return status;
      }
      bool present = true;
      // After the take, the blocks' position is the end of this slot, as CheckSlot expects.
      status = CheckSlot(slot, length, Blocks.Position(), present, errorText);
      if (status != DR_OK) return status;
      if (present) return Deliver(slot, length, errorText);
    }
  }
  if (HasRecordHeaders()) {
    const unsigned char* record = nullptr;
    int32_t length = 0;
    status = ReadIndexedRecord(record, length, errorText);
    // Only a regular end goes to EndOfRecords, which may still turn it into an error, as the MF8
    // reader does when the count of live records differs. Other failures keep their own message.
    if (status != DR_OK) return status == DR_END_OF_FILE ? EndOfRecords(status, errorText) : status;
    ++RecordsAfterHeaders;
    return Deliver(record, length, errorText);
  }
  for (;;) {
    status = ReadFixedSlot(data, errorText);
    if (status != DR_OK) return status;
    // Empty slots of a relative file hold no record: read on.
    bool present = true;
    status = CheckSlot(data, present, errorText);
    if (status != DR_OK) return status;
    if (present) break;
  }
  return Deliver(data, errorText);
}

// The arguments choose the kind of read: an index number with a mode of 0 or more reads by key, a
// record number reads that slot, DR_READ_PREV steps back, and the rest reads the next record. An
// index number and a record number together are refused before the position is touched.
DrStatus DrMfReaderBase::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo, VString& errorText) {
  if (!fd) {
    errorText = VString(Msg.ReadAssert);
    return DR_INTERNAL;
  }
  if (!DataFile) {
    errorText = VString(Msg.NotOpenedRead);
    return DR_CANNOT_OPEN;
  }
  if (indexNumber >= 0 && recNo >= 0) {
    errorText = VString(Msg.Mismatch);
    return DR_OTHER;
  }
  const bool fixedOrg = fd->Organization == DR_ORG_RELATIVE || fd->Organization == DR_ORG_SEQUENTIAL;
  const bool indexed = fd->Organization == DR_ORG_INDEXED;
  if (indexed && (HeaderRecordsInBlocks() || (!HasRecordHeaders() && SlotsInBlocks()))) {
    // The records of an indexed file (after headers, or in SCO slots) are
    // read from the blocks in file order and by key alike: a key read
    // seeks in them. Reads by number or backwards are refused below.
    if (!Blocks.Started()) Blocks.Start(DataFile, int64_t(ftello(DataFile)));
  } else if (HasRecordHeaders()) {
    // Read from the stream.
  } else if (indexNumber < 0 && recNo < 0 && mode != DR_READ_PREV) {
    // The next record in file order.
    if (!Blocks.Started() && SlotsInBlocks()) Blocks.Start(DataFile, int64_t(ftello(DataFile)));
    return ReadCurrent(errorText);
  } else {
    // Reads by number and backwards work on the stream. A later forward read starts the blocks
    // again from wherever the stream then stands.
    const DrStatus stopped = StopBlocks(errorText);
    if (stopped != DR_OK) return stopped;
  }
  if (mode >= 0 && indexNumber >= 0) {
    DrStatus status = PositionByKey(mode, indexNumber, keyArg, errorText);
    if (status != DR_OK) return status;
  } else if (indexNumber < 0 && recNo >= 0) {
    if (!fixedOrg) {
      errorText = VString(Msg.RecNoOrganization);
      return DR_BAD_ACCESS;
    }
    // Record numbers count from 0. The number is widened before multiplying: 30000000 * 100 =
    // 3000000000 would not fit in 32 bits.
    const off_t pos = off_t(recNo) * RecLen;
    if (fseeko(DataFile, pos, SEEK_SET) != 0 || ftello(DataFile) != pos) {
      errorText = VString(Msg.RecNoNotFound);
      return DR_NOT_FOUND;
    }
    LVString slot;
    DrStatus status = ReadFixedSlot(slot, errorText);
    if (status != DR_OK) return status;
    bool present = true;
    status = CheckSlot(slot, present, errorText);
    if (status != DR_OK) return status;
    // Unlike reading in file order, which goes on to the next record, asking for the number of an
    // empty slot is answered as not found.
    if (!present) {
      errorText = VString(Msg.RecNoNotFound);
      return DR_NOT_FOUND;
    }
    return Deliver(slot, errorText);
  } else if (indexNumber < 0 && recNo < 0 && mode == DR_READ_PREV) {
    if (!fixedOrg) {
      errorText = VString(Msg.PrevOrganization);
      return DR_BAD_ACCESS;
    }
    // Step back over the record read last, and over empty slots.
    off_t pos = ftello(DataFile) - 2 * off_t(RecLen);
    for (;;) {
      // A RecLen of 0 would keep the loop at the same place for as long as the slots there are
      // empty.
      if (pos < 0 || RecLen <= 0) {
        errorText = VString(Msg.BeginOfFile);
        return DR_END_OF_FILE;
      }
      if (fseeko(DataFile, pos, SEEK_SET) != 0 || ftello(DataFile) != pos) {
        errorText = VString(Msg.PrevFatal);
        return DR_OTHER;
      }
      LVString slot;
      DrStatus status = ReadFixedSlot(slot, errorText);
      if (status != DR_OK) return status;
      bool present = true;
      status = CheckSlot(slot, present, errorText);
      if (status != DR_OK) return status;
      if (present) return Deliver(slot, errorText);
      pos -= RecLen;
    }
  }
  return ReadCurrent(errorText);
}

// Returns 8 or 4 for the format, or 0 when the bytes are no such header. At least 51 bytes must be
// readable, as h[50] decides between the two.
int DrMfGetHeaderFormat(const unsigned char* h) {
  int32_t size = 0, type = 0;
  DrMfParseRecordHeader(h, size, type);
  // The loop must stop at a zero byte by its own condition, because strchr also finds the
  // terminating zero of its string and would let that byte pass as a digit.
  for (int i = 8; i < 36 && h[i] != 0; ++i)
    if (!std::strchr("0123456789 ", h[i])) return 0;
  if (type != 3) return 0;
  return h[50] > 3 ? 8 : 4;
}

// Decodes the same header as ReadRecordHeader, but from memory, where 4 bytes must be readable.
// Bytes 30 7E give type 3, length 126 and header size 2, so the next record starts at 128; 30 00
// 03 FC give length 1020 and header size 4, so it starts at 1024.
int32_t DrMfParseRecordHeader(const unsigned char* b, int32_t& headerSize, int32_t& type) {
  type = b[0] >> 4;
  headerSize = 2;
  int32_t length = (b[0] & 0x0F) * 256 + b[1];
  if (length == 0) {
    length = b[2] * 256 + b[3];
    headerSize = 4;
  }
  return length;
}
