#include "access/readers/relative_markers.h"

#include <sys/types.h>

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

namespace {

// Out of line, so that the check of each slot saves no registers for it.
[[gnu::noinline]] DrStatus RefuseSlotMarker(const unsigned char* marker, int32_t recordLength, int32_t markerSize,
                                            int64_t offset, const VString& name, const VString& note, VString& err) {
  const DrStatus status = DrBadMarker(name, recordLength, markerSize, offset, marker, err);
  err += note;
  return status;
}

}  // namespace

DrStatus DrSlotHoldsRecord(const unsigned char* slot, int32_t slotLength, int32_t markerSize, int64_t end,
                           const VString& name, const VString& note, bool& present, VString& err) {
  const unsigned char* marker = slot + (slotLength - markerSize);
  const DrSlotMarker state = DrClassifyMarker(marker, markerSize);
  present = state == DrSlotMarker::Record;
  if (state != DrSlotMarker::Bad) return DR_OK;
  return RefuseSlotMarker(marker, slotLength - markerSize, markerSize, end - markerSize, name, note, err);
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
