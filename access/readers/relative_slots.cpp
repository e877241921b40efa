#include "access/readers/relative_slots.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "access/file_input.h"
#include "access/readers/relative_markers.h"

namespace {

enum Shape : int { kMarkers1 = 0, kMarkers2 = 1, kWords = 2, kShapes = 3 };

constexpr int64_t kWordSize = 8;
constexpr size_t kBlock = size_t(1) << 20;

// One shape's reading of the whole file, and where it stands in the slot
// whose bytes come next.
struct Reading {
  Shape Kind = kMarkers1;
  int64_t Record = 0;     // bytes of a record
  int64_t Structure = 0;  // bytes of a marker or word
  int64_t Slot = 0;
  bool Candidate = false;  // the file is a whole number of its slots
  bool Fits = false;       // so far every marker or word is one its writer writes
  // Every slot with the 2-byte marker of a slot never written holds zeros.
  bool NeverWrittenClean = true;
  int64_t Records = 0;
  int64_t ShortRecords = 0;  // words of less than the record's length
  int64_t KeptBytes = 0;     // empty slots that hold bytes, as a deleted record's are kept
  // Every record is LOW-VALUES: each byte of the file that is not 0 is one
  // of its markers or words, or kept by an empty slot.
  bool RecordsZero = true;
  // Bytes not 0 of its markers or words that stand where each other shape
  // has the bytes of a record.
  int64_t Shown[kShapes] = {};
  // Whether a slot of KeptBytes holds a byte not 0 where each other shape
  // has the bytes of a record (where none does, its kept bytes are the
  // other's markers or words).
  bool KeptOwn[kShapes] = {};

  int64_t Offset = 0;  // in the slot being read
  unsigned char Bytes[kWordSize] = {};
  int32_t Taken = 0;
  bool RecordBytes = false;  // the slot's record holds a byte that is not 0
  bool PendingOwn[kShapes] = {};  // KeptOwn, for the slot's record so far

  bool StructureFirst() const { return Kind == kWords; }
  bool InStructure(int64_t offset) const { return StructureFirst() ? offset < Structure : offset >= Record; }
  bool IsStructure(int64_t at) const { return InStructure(at % Slot); }
  // Whether a slot whose marker or word is `bytes` holds a record.
  bool HoldsRecord(const unsigned char* bytes) const {
    if (Kind != kWords) return DrClassifyMarker(bytes, int32_t(Structure)) == DrSlotMarker::Record;
    for (int64_t i = 0; i < kWordSize; ++i)
      if (bytes[i] != 0) return true;
    return false;
  }
};

bool AllZero(const unsigned char* p, int64_t n) {
  if (n < 32) {
    unsigned char any = 0;
    for (int64_t i = 0; i < n; ++i) any |= p[i];
    return any == 0;
  }
  static const unsigned char zeros[4096] = {};
  for (; n > 0; p += sizeof zeros, n -= int64_t(sizeof zeros))
    if (std::memcmp(p, zeros, size_t(std::min(n, int64_t(sizeof zeros)))) != 0) return false;
  return true;
}

// The byte not 0 at file offset `at` of r's marker or word: where another
// shape has a record's bytes there, it shows r.
void CountShown(Reading& r, int64_t at, const Reading* all) {
  for (int s = 0; s < kShapes; ++s)
    if (s != r.Kind && all[s].Candidate && !all[s].IsStructure(at)) ++r.Shown[s];
}

// Whether a byte not 0 of the n bytes at file offset `at` stands where the
// shape `other` has the bytes of a record.
bool OwnBytes(const unsigned char* p, int64_t at, int64_t n, const Reading& other) {
  for (int64_t j = 0; j < n; ++j)
    if (p[j] != 0 && !other.IsStructure(at + j)) return true;
  return false;
}

// The n bytes at file offset `at` of a record of r's as each other shape
// takes them, into `own` (KeptOwn where the slot is one of KeptBytes);
// looked at only while r's KeptOwn is not yet set.
void NoteOwn(const Reading& r, const unsigned char* p, int64_t at, int64_t n, const Reading* all, bool* own) {
  for (int s = 0; s < kShapes; ++s)
    if (s != r.Kind && all[s].Candidate && !r.KeptOwn[s] && !own[s] && OwnBytes(p, at, n, all[s])) own[s] = true;
}

// What a slot's marker or word says: a record, an empty slot, or none of
// the shape's (the file is not of this shape).
enum class SlotState { Record, Empty, NeverWritten, Bad };

SlotState Classify(Reading& r, const unsigned char* structure) {
  if (r.Kind == kWords) {
    uint64_t length = 0;
    for (int64_t i = kWordSize - 1; i >= 0; --i) length = length << 8 | structure[i];
    if (length > uint64_t(r.Record)) return SlotState::Bad;
    if (length > 0 && length < uint64_t(r.Record)) ++r.ShortRecords;
    return length > 0 ? SlotState::Record : SlotState::Empty;
  }
  switch (DrClassifyMarker(structure, int32_t(r.Structure))) {
    case DrSlotMarker::Record:
      return SlotState::Record;
    case DrSlotMarker::Empty:
      return r.Kind == kMarkers2 && structure[0] == 0 ? SlotState::NeverWritten : SlotState::Empty;
    default:
      return SlotState::Bad;
  }
}

// Counts a slot of the state whose record holds a byte not 0 or not (for
// a record, looked at only while every record before was LOW-VALUES).
void Tally(Reading& r, SlotState state, bool recordBytes) {
  if (state == SlotState::Bad) r.Fits = false;
  if (state == SlotState::Record) {
    ++r.Records;
    if (recordBytes) r.RecordsZero = false;
  } else if (recordBytes) {
    ++r.KeptBytes;
    if (state == SlotState::NeverWritten) r.NeverWrittenClean = false;
  }
}

// How many of the n bytes at p are 0 before the first that is not.
int64_t ZeroPrefix(const unsigned char* p, int64_t n) {
  int64_t i = 0;
  for (uint64_t word = 0; i + 8 <= n; i += 8) {
    std::memcpy(&word, p + i, sizeof word);
    if (word != 0) break;
  }
  while (i < n && p[i] == 0) ++i;
  return i;
}

// The whole slots among the n bytes at file offset `at` (where a slot
// begins), taken a slot at a time, a run of slots of zeros alone (empty,
// holding nothing) at once; a record's bytes are looked at only where its
// slot holds no record, or while every record before was LOW-VALUES. The
// bytes of the slots taken.
template <Shape kKind>
int64_t TakeSlots(Reading& r, const unsigned char* p, int64_t at, int64_t n, const Reading* all) {
  constexpr int64_t kStructure = kKind == kWords ? kWordSize : kKind == kMarkers2 ? 2 : 1;
  const int64_t slot = r.Slot, structureAt = kKind == kWords ? 0 : r.Record, recordAt = kKind == kWords ? kWordSize : 0;
  int64_t i = 0;
  for (; i + slot <= n && r.Fits; i += slot) {
    const unsigned char* s = p + i;
    bool structureZero = true;
    for (int64_t k = 0; k < kStructure; ++k) structureZero = structureZero && s[structureAt + k] == 0;
    if (structureZero) {
      // An empty slot; where zeros run on past it, so do empty slots.
      const int64_t zeros = ZeroPrefix(s, n - i);
      if (zeros >= slot) {
        i += (zeros / slot - 1) * slot;
      } else {
        ++r.KeptBytes;
        if (kKind == kMarkers2) r.NeverWrittenClean = false;
        NoteOwn(r, s + recordAt, at + i + recordAt, r.Record, all, r.KeptOwn);
      }
      continue;
    }
    for (int64_t k = 0; k < kStructure; ++k)
      if (s[structureAt + k] != 0) CountShown(r, at + i + structureAt + k, all);
    const SlotState state = Classify(r, s + structureAt);
    const bool look = state == SlotState::Empty || (state == SlotState::Record && r.RecordsZero);
    const bool recordBytes = look && !AllZero(s + recordAt, r.Record);
    Tally(r, state, recordBytes);
    if (recordBytes && state == SlotState::Empty) NoteOwn(r, s + recordAt, at + i + recordAt, r.Record, all, r.KeptOwn);
  }
  return i;
}

int64_t TakeSlots(Reading& r, const unsigned char* p, int64_t at, int64_t n, const Reading* all) {
  switch (r.Kind) {
    case kMarkers1:
      return TakeSlots<kMarkers1>(r, p, at, n, all);
    case kMarkers2:
      return TakeSlots<kMarkers2>(r, p, at, n, all);
    default:
      return TakeSlots<kWords>(r, p, at, n, all);
  }
}

// The n bytes at file offset `at` (where the last call ended) as one
// shape's slots take them: whole slots at once, a slot cut by the end of
// the bytes in view as its bytes come.
void Consume(Reading& r, const unsigned char* p, int64_t at, int64_t n, const Reading* all) {
  for (int64_t i = 0; i < n && r.Fits;) {
    if (r.Offset == 0 && n - i >= r.Slot) {
      i += TakeSlots(r, p + i, at + i, n - i, all);
      continue;
    }
    if (r.InStructure(r.Offset)) {
      const unsigned char b = p[i];
      r.Bytes[r.Taken++] = b;
      if (b != 0) CountShown(r, at + i, all);
      ++i;
      ++r.Offset;
    } else {
      const int64_t run = std::min((r.StructureFirst() ? r.Slot : r.Record) - r.Offset, n - i);
      if (!r.RecordBytes && !AllZero(p + i, run)) r.RecordBytes = true;
      if (r.RecordBytes) NoteOwn(r, p + i, at + i, run, all, r.PendingOwn);
      i += run;
      r.Offset += run;
    }
    if (r.Offset == r.Slot) {
      const SlotState state = Classify(r, r.Bytes);
      Tally(r, state, r.RecordBytes);
      if (state != SlotState::Record && state != SlotState::Bad && r.RecordBytes)
        for (int s = 0; s < kShapes; ++s) r.KeptOwn[s] = r.KeptOwn[s] || r.PendingOwn[s];
      std::fill(r.PendingOwn, r.PendingOwn + kShapes, false);
      r.Offset = 0;
      r.Taken = 0;
      r.RecordBytes = false;
    }
  }
}

// Whether the scan goes on: while two shapes fit, or GnuCOBOL's words do
// (a file is refused as theirs only where every word fits).
bool ScanGoesOn(const Reading* all) {
  int fitting = 0;
  for (int s = 0; s < kShapes; ++s) fitting += all[s].Candidate && all[s].Fits;
  return fitting > 1 || (fitting == 1 && all[kWords].Candidate && all[kWords].Fits);
}

// Reads the whole file once, each shape that still fits taking its bytes,
// until no shape fits or one shape of markers alone does (its later
// markers are checked as the file is read); false where the file cannot
// be read.
bool Scan(FILE* file, int64_t size, Reading* all) {
  // Each shape takes a block's bytes a step at a time, so that a shape
  // left alone early does not look at the rest of the block.
  constexpr int64_t kStep = int64_t(1) << 12;
  // Filled by each read: not set to zeros first.
  const size_t blockSize = std::min(kBlock, size_t(size));
  const std::unique_ptr<unsigned char[]> block(new unsigned char[blockSize]);
  for (int64_t at = 0; at < size && ScanGoesOn(all);) {
    const size_t want = size_t(std::min(int64_t(blockSize), size - at));
    const ssize_t got = ::pread(::fileno(file), block.get(), want, off_t(at));
    if (got <= 0) return false;
    for (int64_t step = 0; step < got && ScanGoesOn(all); step += kStep) {
      const int64_t n = std::min(kStep, int64_t(got) - step);
      for (int s = 0; s < kShapes; ++s)
        if (all[s].Candidate && all[s].Fits) Consume(all[s], block.get() + step, at + step, n, all);
    }
    at += got;
  }
  return true;
}

// Bytes of a file taken at rising offsets, read by position in blocks.
class RisingBytes {
 public:
  RisingBytes(FILE* file, int64_t size) : file_(file), size_(size) {}

  // The n bytes at `at` (within the file), null on a read error.
  const unsigned char* At(int64_t at, int64_t n) {
    if (at < blockAt_ || at + n > blockAt_ + int64_t(block_.size())) {
      const int64_t want = std::min(std::max(n, int64_t(kBlock)), size_ - at);
      if (want < n) return nullptr;
      block_.resize(size_t(want));
      if (::pread(::fileno(file_), block_.data(), size_t(want), off_t(at)) != ssize_t(want)) {
        block_.clear();
        return nullptr;
      }
      blockAt_ = at;
    }
    return block_.data() + (at - blockAt_);
  }

 private:
  FILE* file_;
  int64_t size_;
  std::vector<unsigned char> block_;
  int64_t blockAt_ = 0;
};

// The records of one reading, in file order.
class RecordCursor {
 public:
  RecordCursor(FILE* file, int64_t size, const Reading& r) : bytes_(file, size), r_(r), slots_(size / r.Slot) {}

  // The next record's bytes, valid up to the next call; null after the
  // last or on a read error.
  const unsigned char* Next() {
    while (slot_ < slots_) {
      const unsigned char* s = bytes_.At(slot_++ * r_.Slot, r_.Slot);
      if (s == nullptr) return nullptr;
      const unsigned char* structure = r_.StructureFirst() ? s : s + r_.Record;
      if (r_.HoldsRecord(structure)) return r_.StructureFirst() ? s + r_.Structure : s;
    }
    return nullptr;
  }

 private:
  RisingBytes bytes_;
  const Reading& r_;
  int64_t slots_, slot_ = 0;
};

// Whether two readings give the same records (none, say).
bool SameRecords(FILE* file, int64_t size, const Reading& a, const Reading& b) {
  if (a.Records != b.Records) return false;
  RecordCursor x(file, size, a), y(file, size, b);
  for (int64_t k = 0; k < a.Records; ++k) {
    const unsigned char* p = x.Next();
    const unsigned char* q = y.Next();
    if (p == nullptr || q == nullptr || std::memcmp(p, q, size_t(a.Record)) != 0) return false;
  }
  return true;
}

bool AllSame(FILE* file, int64_t size, const Reading* all, const bool* in) {
  int first = -1;
  for (int s = 0; s < kShapes; ++s) {
    if (!in[s]) continue;
    if (first < 0) {
      first = s;
    } else if (!SameRecords(file, size, all[first], all[s])) {
      return false;
    }
  }
  return true;
}

const char* Records(int64_t n) { return n == 1 ? "record" : "records"; }

// "12 bytes that end in a record marker of 2 bytes, whose markers mark the
// 3 records read" ("mark 3 records" for a reading not taken, "mark no
// record").
VString MarkersText(const Reading& r, bool read) {
  const VString slots =
      VStringPrintf("%lld bytes that end in a record marker of %d %s, whose markers mark ",
                    static_cast<long long>(r.Slot), int(r.Structure), r.Structure == 1 ? "byte" : "bytes");
  if (r.Records == 0) return slots + VString("no record");
  return slots + VStringPrintf("%s%lld %s%s", read ? "the " : "", static_cast<long long>(r.Records), Records(r.Records),
                               read ? " read" : "");
}

VString WordsText(const Reading& r) {
  VString words =
      VStringPrintf("%lld bytes that begin with a length word of 8 bytes, ", static_cast<long long>(r.Slot));
  if (r.Records == 0) return words + VString("whose words are all 0, as in a file whose every record was deleted");
  const VString records =
      r.ShortRecords > 0 ? VString("of varying length") : VStringPrintf("of %d bytes", int(r.Record));
  return words + VStringPrintf("whose words give %lld %s %s", static_cast<long long>(r.Records), Records(r.Records),
                               records.CStr());
}

// The end of a reading by `taken`'s markers where the other readings in
// `other` give other records.
VString Doubt(const VString& name, const Reading* all, Shape taken, const bool* other) {
  const Shape otherMarkers = taken == kMarkers1 ? kMarkers2 : kMarkers1;
  const bool markers = other[otherMarkers], words = other[kWords];
  const char* ways = markers && words ? "two formats and two marker sizes" : words ? "two formats" : "two marker sizes";
  VString text = VStringPrintf(
      "Error while reading: '%s' reads as a relative file of %s, and its bytes do not tell which it is: as the slots "
      "of Micro Focus and VIS, %s",
      name.CStr(), ways, MarkersText(all[taken], true).CStr());
  if (markers)
    text +=
        VStringPrintf("%s as such slots of %s", words ? ";" : "; and", MarkersText(all[otherMarkers], false).CStr());
  if (!words) return text + VString(".");
  text +=
      VStringPrintf("; and as the slots of GnuCOBOL, %s. If GnuCOBOL wrote the file, ", WordsText(all[kWords]).CStr());
  if (all[kWords].Records == 0) return text + VString("it holds no record, and the rows are none of its records.");
  return text + VString(
                    "the rows are none of its records: unload them with a GnuCOBOL program that READs each and "
                    "WRITEs it into a file of ORGANIZATION SEQUENTIAL, and describe and convert that file.");
}

// The refusal of a file whose slots are GnuCOBOL's; `other` the readings of
// markers that the words outweigh.
DrStatus RefuseGnuCobol(const VString& name, const Reading* all, const bool* other, VString& err) {
  const Reading& words = all[kWords];
  err = VStringPrintf(
      "Error: '%s' is a relative file of GnuCOBOL: each of its slots of %lld bytes is a length word of 8 bytes (the "
      "length of the record after it, 0 where there is none) and a record of %d bytes, where the slots of Micro "
      "Focus and VIS end in a record marker. GnuCOBOL's relative files are not read. To convert its records, unload "
      "them with a GnuCOBOL program that READs each and WRITEs it into a file of ORGANIZATION SEQUENTIAL, and "
      "describe and convert that file.",
      name.CStr(), static_cast<long long>(words.Slot), int(words.Record));
  bool first = true;
  for (int s = kMarkers1; s <= kMarkers2; ++s) {
    const Reading& markers = all[s];
    if (!other[s] || markers.Records == 0) continue;
    const VString why =
        markers.KeptBytes > words.KeptBytes
            ? VStringPrintf("more of its empty slots hold bytes, as a deleted record's are kept (%lld, against %lld)",
                            static_cast<long long>(markers.KeptBytes), static_cast<long long>(words.KeptBytes))
            : VStringPrintf(
                  "fewer bytes of its markers than of GnuCOBOL's words stand where the other reading has "
                  "the bytes of a record (%lld, against %lld)",
                  static_cast<long long>(markers.Shown[kWords]), static_cast<long long>(words.Shown[s]));
    err += VStringPrintf(
        " %s %s, a reading less likely than GnuCOBOL's: %s.",
        first ? "Its bytes also read as the slots of Micro Focus and VIS," : "They also read as such slots of",
        MarkersText(markers, false).CStr(), why.CStr());
    first = false;
  }
  return DR_NOT_IMPLEMENTED;
}

// How many records markers of markerSize bytes mark before the first
// marker that is wrong: true where one is (false at the file's end or on a
// read error).
bool RecordsBeforeWrongMarker(FILE* file, int64_t size, int32_t recordLength, int32_t markerSize, int64_t& records) {
  RisingBytes bytes(file, size);
  const int64_t slot = int64_t(recordLength) + markerSize;
  records = 0;
  for (int64_t at = 0; at + slot <= size; at += slot) {
    const unsigned char* marker = bytes.At(at + recordLength, markerSize);
    if (marker == nullptr) return false;
    const DrSlotMarker state = DrClassifyMarker(marker, markerSize);
    if (state == DrSlotMarker::Bad) return true;
    records += state == DrSlotMarker::Record;
  }
  return false;
}

// A file that GnuCOBOL's words alone fit, every word 0: a file whose every
// record was deleted, its kept bytes standing where markers would. No
// marker size fits, and the reading refuses the first wrong marker (or the
// slot the file's end cuts) as it refuses any; the refusal says what the
// file holds if GnuCOBOL wrote it, and, where records were read before,
// what they are (`note`, added to a refusal while reading).
DrStatus RefuseMarkersOfDeletedRecords(FILE* file, int64_t size, int32_t recordLength, const VString& name,
                                       const Reading& words, int32_t& markerSize, VString& note, VString& err) {
  markerSize = DrRelativeMarkerSize(file, recordLength);
  const VString said = VStringPrintf(
      " Its bytes read as the slots of GnuCOBOL, %s. If GnuCOBOL wrote the file, it holds no record",
      WordsText(words).CStr());
  int64_t records = 0;
  const bool wrong = RecordsBeforeWrongMarker(file, size, recordLength, markerSize, records);
  const DrStatus first = DrCheckFirstMarkers(file, recordLength + markerSize, markerSize, name, err);
  if (first != DR_OK) {
    // Refused at the open: no row is read.
    if (wrong) err += said + VString(".");
    return first;
  }
  note = said + VString(records > 0 ? ", and the rows are none of its records." : ".");
  return DR_OK;
}

// Which of the readings in `in` is the likeliest: the one that needs the
// fewest slots holding a deleted record's bytes, then the one whose markers
// or words show more bytes where the others have a record's, then markers
// of 2 bytes, of 1, words.
Shape Likeliest(const Reading* all, const bool* in) {
  static constexpr Shape kOrder[kShapes] = {kMarkers2, kMarkers1, kWords};
  Shape best = kShapes;
  int64_t bestShown = 0;
  for (const Shape s : kOrder) {
    if (!in[s]) continue;
    int64_t shown = 0;
    for (int t = 0; t < kShapes; ++t) shown += t != s && in[t] ? all[s].Shown[t] : 0;
    if (best == kShapes || all[s].KeptBytes < all[best].KeptBytes ||
        (all[s].KeptBytes == all[best].KeptBytes && shown > bestShown)) {
      best = s;
      bestShown = shown;
    }
  }
  return best;
}

}  // namespace

DrStatus DrRelativeSlotShape(FILE* file, int32_t recordLength, const VString& name, int32_t& markerSize, VString& doubt,
                             VString& note, VString& err) {
  doubt = VString();
  note = VString();
  const int64_t size = DrFileSize(file);
  Reading all[kShapes];
  const int64_t structure[kShapes] = {1, 2, kWordSize};
  int candidates = 0;
  for (int s = 0; s < kShapes; ++s) {
    Reading& r = all[s];
    r.Kind = Shape(s);
    r.Record = recordLength;
    r.Structure = structure[s];
    r.Slot = r.Record + r.Structure;
    r.Candidate = r.Fits = recordLength > 0 && size > 0 && size % r.Slot == 0;
    candidates += r.Candidate;
  }
  // Where no shape's slots are whole, the first slots name the marker size
  // whose first wrong marker the reading refuses.
  auto firstSlots = [&]() -> DrStatus {
    markerSize = DrRelativeMarkerSize(file, recordLength);
    return DR_OK;
  };
  if (candidates == 0) return firstSlots();
  if (candidates == 1 && !all[kWords].Candidate) {
    // Where its first markers are wrong, the file is damaged or of another
    // format: the first slots name the marker that is wrong.
    markerSize = all[kMarkers1].Candidate ? 1 : 2;
    VString ignored;
    if (DrCheckFirstMarkers(file, recordLength + markerSize, markerSize, name, ignored) != DR_OK) return firstSlots();
    return DR_OK;
  }
  if (!Scan(file, size, all)) return firstSlots();
  bool fits[kShapes];
  int fitting = 0;
  for (int s = 0; s < kShapes; ++s) fitting += fits[s] = all[s].Candidate && all[s].Fits;
  // A slot marked as never written holds no bytes: where another shape
  // fits, such bytes tell against the 2-byte markers; but words that give
  // no record (a file whose every record was deleted) do not tell for
  // GnuCOBOL's slots either.
  if (fits[kMarkers2] && !all[kMarkers2].NeverWrittenClean &&
      (fits[kMarkers1] || (fits[kWords] && all[kWords].Records > 0))) {
    fits[kMarkers2] = false;
    --fitting;
  }
  const bool none[kShapes] = {};
  if (fitting == 0) return firstSlots();
  if (fitting == 1) {
    if (fits[kWords]) {
      // A file of GnuCOBOL's whose every record was deleted is told by the
      // first marker that is wrong.
      if (all[kWords].Records == 0)
        return RefuseMarkersOfDeletedRecords(file, size, recordLength, name, all[kWords], markerSize, note, err);
      return RefuseGnuCobol(name, all, none, err);
    }
    markerSize = fits[kMarkers1] ? 1 : 2;
    return DR_OK;
  }
  auto take = [&](Shape s) -> DrStatus {
    if (s == kWords) return RefuseGnuCobol(name, all, none, err);
    markerSize = int32_t(all[s].Structure);
    return DR_OK;
  };
  if (AllSame(file, size, all, fits)) return take(fits[kMarkers2] ? kMarkers2 : kMarkers1);
  // A reading whose records are made of another's markers or words (its
  // markers or words stand where the other has markers or words), and
  // which leaves more slots holding a deleted record's bytes, is none where
  // those slots' bytes are the other's markers or words too, or where the
  // other's records are LOW-VALUES (no byte of its records is one of the
  // other's records). Otherwise both readings hold bytes of their own, and
  // the two are weighed below.
  bool alive[kShapes];
  std::copy(fits, fits + kShapes, alive);
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (int b = 0; b < kShapes && !dropped; ++b) {
      for (int a = 0; a < kShapes && !dropped; ++a) {
        dropped = a != b && alive[a] && alive[b] && all[b].Records > 0 && all[b].Shown[a] == 0 &&
                  all[b].KeptBytes > all[a].KeptBytes && (all[a].RecordsZero || !all[b].KeptOwn[a]);
      }
      if (dropped) alive[b] = false;
    }
  }
  int left = 0;
  for (int s = 0; s < kShapes; ++s) left += alive[s];
  const Shape likeliest = Likeliest(all, alive);
  if (left == 1) return take(likeliest);
  if (AllSame(file, size, all, alive)) return take(alive[kMarkers2] ? kMarkers2 : kMarkers1);
  bool other[kShapes];
  for (int s = 0; s < kShapes; ++s) other[s] = alive[s] && s != likeliest;
  if (likeliest == kWords) return RefuseGnuCobol(name, all, other, err);
  markerSize = int32_t(all[likeliest].Structure);
  doubt = Doubt(name, all, likeliest, other);
  return DR_OK;
}
