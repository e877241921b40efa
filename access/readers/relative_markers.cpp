#include "access/readers/relative_markers.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "access/file_input.h"

DrSlotMarker DrClassifyMarker(const unsigned char* marker, int32_t markerSize) {
  if (markerSize == 1) {
    if (marker[0] == 0x0A) return DrSlotMarker::Record;
    return marker[0] == 0 ? DrSlotMarker::Empty : DrSlotMarker::Bad;
  }
  if (marker[0] == 0x0D && marker[1] == 0x0A) return DrSlotMarker::Record;
  if (marker[1] == 0 && (marker[0] == 0x0D || marker[0] == 0)) return DrSlotMarker::Empty;
  return DrSlotMarker::Bad;
}

DrStatus DrSlotHoldsRecord(const unsigned char* slot, int32_t slotLength, int32_t markerSize, int64_t end,
                           const VString& name, bool& present, VString& err) {
  const unsigned char* marker = slot + (slotLength - markerSize);
  const DrSlotMarker state = DrClassifyMarker(marker, markerSize);
  present = state == DrSlotMarker::Record;
  if (state != DrSlotMarker::Bad) return DR_OK;
  return DrBadMarker(name, slotLength - markerSize, markerSize, end - markerSize, marker, err);
}

DrStatus DrBadMarker(const VString& name, int32_t recordLength, int32_t markerSize, int64_t offset,
                     const unsigned char* marker, VString& err) {
  VString bytes = VStringPrintf("%02X", unsigned(marker[0]));
  if (markerSize == 2) bytes += VStringPrintf(" %02X", unsigned(marker[1]));
  err = VStringPrintf(
      "Error: '%s' is no relative file of %d-byte records: the record marker at offset %lld is %s, which marks "
      "neither a record nor an empty slot.",
      name.CStr(), int(recordLength), static_cast<long long>(offset), bytes.CStr());
  return DR_CORRUPT;
}

namespace {

// How many slots at the start of a file show its format.
constexpr int64_t kProbedSlots = 64;

// How markers of markerSize bytes fit the first slots (as many as a marker
// probe looks at) of slotLength bytes, markers included: the first slot
// whose marker is bad (-1: none, or none can be read) and how many of them
// carry a good one.
struct MarkerFit {
  int64_t FirstBad = -1;
  int64_t Good = 0;
};

// How the markers fit the probed slots, with the first bad marker's
// bytes; *readFailed when a marker could not be read. The file is set back
// to its start.
MarkerFit Scan(FILE* file, int32_t slotLength, int32_t markerSize, unsigned char firstBad[2], bool* readFailed) {
  const int64_t size = DrFileSize(file);
  const int64_t slots = slotLength > 0 && size > 0 ? size / slotLength : 0;
  MarkerFit fit;
  *readFailed = false;
  for (int64_t k = 0; k < slots && k < kProbedSlots; ++k) {
    unsigned char marker[2] = {0, 0};
    if (fseeko(file, off_t((k + 1) * slotLength - markerSize), SEEK_SET) != 0 ||
        fread(marker, 1, size_t(markerSize), file) != size_t(markerSize)) {
      *readFailed = true;
      break;
    }
    if (DrClassifyMarker(marker, markerSize) != DrSlotMarker::Bad) {
      ++fit.Good;
    } else if (fit.FirstBad < 0) {
      fit.FirstBad = k;
      firstBad[0] = marker[0];
      firstBad[1] = marker[1];
    }
  }
  fseeko(file, 0, SEEK_SET);
  clearerr(file);
  return fit;
}

}  // namespace

DrStatus DrCheckFirstMarkers(FILE* file, int32_t slotLength, int32_t markerSize, const VString& name, VString& err) {
  unsigned char marker[2] = {0, 0};
  bool readFailed = false;
  const int64_t bad = Scan(file, slotLength, markerSize, marker, &readFailed).FirstBad;
  if (readFailed) {
    err = VString("Error while reading");
    return DR_CORRUPT;
  }
  if (bad < 0) return DR_OK;
  return DrBadMarker(name, slotLength - markerSize, markerSize, (bad + 1) * slotLength - markerSize, marker, err);
}

int32_t DrProbeMarkerSize(FILE* file, int32_t recordLength) {
  // A one-byte marker is a line feed (a record) or a NUL (no record in
  // that slot).
  const off_t slot = off_t(recordLength) + 1;
  if (fseeko(file, 0, SEEK_END) != 0) return 2;
  const off_t size = ftello(file);
  int32_t marker = 2;
  if (recordLength >= 0 && size >= slot) {
    const off_t slots = size / slot;
    const off_t checked = slots < kProbedSlots ? slots : kProbedSlots;
    bool ok = true;
    for (off_t k = 0; k < checked && ok; ++k) {
      unsigned char b = 0xFF;
      ok = fseeko(file, k * slot + recordLength, SEEK_SET) == 0 && fread(&b, 1, 1, file) == 1 &&
           (b == 0x0A || b == 0x00);
    }
    if (ok) marker = 1;
  }
  fseeko(file, 0, SEEK_SET);
  clearerr(file);
  return marker;
}

int32_t DrRelativeMarkerSize(FILE* file, int32_t recordLength) {
  if (DrProbeMarkerSize(file, recordLength) == 1) return 1;
  unsigned char marker[2];
  bool readFailed = false;
  const MarkerFit two = Scan(file, recordLength + 2, 2, marker, &readFailed);
  const MarkerFit one = Scan(file, recordLength + 1, 1, marker, &readFailed);
  if (two.FirstBad >= 0 && (one.FirstBad > two.FirstBad || (one.FirstBad == two.FirstBad && one.Good > two.Good)))
    return 1;
  return 2;
}

namespace {

// Bytes of a file taken at rising offsets, read by position in blocks (only
// the bytes asked for where the slots are so long that a block would hold
// little else); the stream is not moved.
class RisingBytes {
 public:
  RisingBytes(FILE* file, int64_t size, bool wholeBlocks) : file_(file), size_(size), wholeBlocks_(wholeBlocks) {}

  // The n bytes at `at` (within the file), null on a read error.
  const unsigned char* At(int64_t at, size_t n) {
    if (at < blockAt_ || at + int64_t(n) > blockAt_ + blockLen_) {
      // The first word alone first: it settles nearly every file of
      // another format.
      const int64_t left = size_ - at;
      size_t want = wholeBlocks_ && blockLen_ > 0 ? kBlock : n;
      if (int64_t(want) > left) want = size_t(left);
      if (want < n) return nullptr;
      if (block_.size() < want) block_.resize(want);
      const ssize_t got = ::pread(::fileno(file_), block_.data(), want, off_t(at));
      if (got < ssize_t(n)) return nullptr;
      blockAt_ = at;
      blockLen_ = got;
    }
    return block_.data() + (at - blockAt_);
  }

 private:
  static constexpr size_t kBlock = size_t(1) << 20;
  FILE* file_;
  int64_t size_;
  bool wholeBlocks_;
  std::vector<unsigned char> block_;
  int64_t blockAt_ = 0, blockLen_ = 0;
};

// What the two readings of a file's slots show: GnuCOBOL's length words,
// and the markers of Micro Focus and VIS. A byte that both account for (a
// word's byte that stands where a marker does) shows neither.
struct SlotReadings {
  int64_t Words = 0;        // words that are not 0
  int64_t WordsShown = 0;   // of them, those with a byte no marker accounts for
  int64_t ShortShown = 0;   // of those, the words of less than the record's length
  int64_t Short = 0;        // words of less than the record's length
  bool MarkersFit = false;  // every marker marks a record or an empty slot
  int64_t MarkerRecords = 0;
  int64_t MarkersShown = 0;  // record markers with no byte in a word
};

// Reads the words and markers of the whole file, in the order of their
// offsets; false where a word is longer than the record (no GnuCOBOL
// slots) or the file cannot be read.
bool ReadSlots(FILE* file, int64_t size, int64_t recordLength, int32_t markerSize, SlotReadings* r) {
  constexpr int64_t kWord = 8;
  const int64_t wordSlot = recordLength + kWord, markerSlot = recordLength + markerSize;
  const int64_t wordSlots = size / wordSlot;
  r->MarkersFit = size % markerSlot == 0;
  const int64_t markerSlots = r->MarkersFit ? size / markerSlot : 0;
  RisingBytes bytes(file, size, wordSlot < (int64_t(1) << 16));
  auto markerByte = [&](int64_t at) { return at < markerSlots * markerSlot && at % markerSlot >= recordLength; };
  auto wordByte = [&](int64_t at) { return at % wordSlot < kWord; };
  for (int64_t k = 0, j = 0; k < wordSlots || (r->MarkersFit && j < markerSlots);) {
    const int64_t wordAt = k < wordSlots ? k * wordSlot : INT64_MAX;
    const int64_t markerAt = r->MarkersFit && j < markerSlots ? j * markerSlot + recordLength : INT64_MAX;
    if (wordAt <= markerAt) {
      const unsigned char* w = bytes.At(wordAt, size_t(kWord));
      if (w == nullptr) return false;
      uint64_t length = 0;
      for (int i = int(kWord) - 1; i >= 0; --i) length = length << 8 | w[i];
      if (length > uint64_t(recordLength)) return false;
      if (length > 0) {
        ++r->Words;
        bool shown = false;
        for (int i = 0; i < int(kWord) && !shown; ++i) shown = w[i] != 0 && !markerByte(wordAt + i);
        if (length < uint64_t(recordLength)) ++r->Short;
        if (shown) {
          ++r->WordsShown;
          if (length < uint64_t(recordLength)) ++r->ShortShown;
        }
      }
      ++k;
      continue;
    }
    const unsigned char* m = bytes.At(markerAt, size_t(markerSize));
    if (m == nullptr) return false;
    const DrSlotMarker state = DrClassifyMarker(m, markerSize);
    if (state == DrSlotMarker::Bad) {
      // Only the words are read on.
      r->MarkersFit = false;
    } else if (state == DrSlotMarker::Record) {
      ++r->MarkerRecords;
      bool inWord = false;
      for (int i = 0; i < markerSize; ++i) inWord = inWord || wordByte(markerAt + i);
      if (!inWord) ++r->MarkersShown;
    }
    ++j;
  }
  return true;
}

// Whether every byte of the file that is not 0 is a marker's, in slots of
// recordLength bytes and a marker of markerSize: records of LOW-VALUES
// alone, which only the markers tell from empty slots. The records' bytes
// are compared with zeros a run at a time.
bool OnlyMarkersHoldBytes(FILE* file, int64_t size, int64_t recordLength, int32_t markerSize) {
  constexpr size_t kBlock = size_t(1) << 20, kZeros = 4096;
  static const unsigned char zeros[kZeros] = {};
  std::vector<unsigned char> block(kBlock);
  const int64_t slot = recordLength + markerSize;
  for (int64_t at = 0; at < size;) {
    const ssize_t got = ::pread(::fileno(file), block.data(), kBlock, off_t(at));
    if (got <= 0) return false;
    // The record bytes of the block: from each slot's start to its marker.
    for (int64_t pos = at; pos < at + got;) {
      const int64_t inSlot = pos % slot;
      if (inSlot >= recordLength) {
        pos += slot - inSlot;
        continue;
      }
      const int64_t run = std::min({recordLength - inSlot, at + got - pos, int64_t(kZeros)});
      if (std::memcmp(block.data() + (pos - at), zeros, size_t(run)) != 0) return false;
      pos += run;
    }
    at += got;
  }
  return true;
}

}  // namespace

DrStatus DrRefuseGnuCobolRelative(FILE* file, int32_t recordLength, int32_t markerSize, const VString& name,
                                  VString& doubt, VString& err) {
  constexpr int64_t kWord = 8;
  doubt = VString();
  const int64_t size = DrFileSize(file);
  const int64_t slot = int64_t(recordLength) + kWord;
  if (recordLength <= 0 || size <= 0 || size % slot != 0 || (markerSize != 1 && markerSize != 2)) return DR_OK;
  SlotReadings r;
  if (!ReadSlots(file, size, recordLength, markerSize, &r)) return DR_OK;
  // Both readings fit: what each says, for a run that gives the markers'
  // records.
  auto twoFormats = [&](const VString& words, const char* ifGnuCobol) {
    return VStringPrintf(
        "Error while reading: '%s' reads as a relative file of two formats, and its bytes do not tell which it is: "
        "as the slots of Micro Focus and VIS, %lld bytes that end in a record marker of %d %s, whose markers mark "
        "the %lld %s read; and as the slots of GnuCOBOL, %lld bytes that begin with a length word of 8 bytes, %s. "
        "If GnuCOBOL wrote the file, %s",
        name.CStr(), static_cast<long long>(recordLength + markerSize), int(markerSize),
        markerSize == 1 ? "byte" : "bytes", static_cast<long long>(r.MarkerRecords),
        r.MarkerRecords == 1 ? "record" : "records", static_cast<long long>(slot), words.CStr(), ifGnuCobol);
  };
  if (r.Words == 0) {
    // A file of GnuCOBOL's whose every record was deleted keeps the
    // records' bytes: where they fit markers, its slots read as Micro
    // Focus slots of records that no GnuCOBOL program wrote.
    if (!r.MarkersFit || r.MarkerRecords == 0) return DR_OK;
    // Records of LOW-VALUES alone: no record of GnuCOBOL's leaves its bytes
    // at the markers' offsets and nowhere else.
    if (OnlyMarkersHoldBytes(file, size, recordLength, markerSize)) return DR_OK;
    doubt = twoFormats(VString("whose words are all 0, as in a file whose every record was deleted"),
                       "it holds no record, and the rows are none of its records.");
    return DR_OK;
  }
  // Words that are the markers' bytes show Micro Focus's slots.
  if (r.MarkersFit && r.WordsShown == 0) return DR_OK;
  // Markers and words that both show records, each where the other
  // reading has no byte of its own, are weighed (binary counts and
  // LOW-VALUES can make either by chance): more markers decide for them;
  // more words that each hold exactly the record's length, as a file of
  // fixed-length records has them, for GnuCOBOL. Where neither outweighs,
  // or fewer markers stand beside words of varying length, the markers'
  // records are read and the doubt is said.
  if (r.MarkersFit && r.MarkersShown > 0) {
    if (r.MarkersShown > r.WordsShown) return DR_OK;
    if (r.ShortShown > 0 || r.MarkersShown == r.WordsShown) {
      const VString records = r.Short > 0 ? VString("of varying length")
                                          : VStringPrintf("of %d bytes", int(recordLength));
      doubt = twoFormats(VStringPrintf("whose words give %lld %s %s", static_cast<long long>(r.Words),
                                       r.Words == 1 ? "record" : "records", records.CStr()),
                         "the rows are none of its records: unload them with a GnuCOBOL program that READs each and "
                         "WRITEs it into a file of ORGANIZATION SEQUENTIAL, and describe and convert that file.");
      return DR_OK;
    }
  }
  err = VStringPrintf(
      "Error: '%s' is a relative file of GnuCOBOL: each of its slots of %lld bytes is a length word of 8 bytes (the "
      "length of the record after it, 0 where there is none) and a record of %d bytes, where the slots of Micro "
      "Focus and VIS end in a record marker. GnuCOBOL's relative files are not read. To convert its records, unload "
      "them with a GnuCOBOL program that READs each and WRITEs it into a file of ORGANIZATION SEQUENTIAL, and "
      "describe and convert that file.",
      name.CStr(), static_cast<long long>(slot), int(recordLength));
  return DR_NOT_IMPLEMENTED;
}
