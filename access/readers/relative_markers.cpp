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

// How the markers fit the first 64 slots, with the first bad marker's
// bytes; *readFailed when a marker could not be read.
DrMarkerFit Scan(FILE* file, int32_t slotLength, int32_t markerSize, unsigned char firstBad[2], bool* readFailed) {
  const int64_t size = DrFileSize(file);
  const int64_t slots = slotLength > 0 && size > 0 ? size / slotLength : 0;
  DrMarkerFit fit;
  *readFailed = false;
  for (int64_t k = 0; k < slots && k < 64; ++k) {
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

DrMarkerFit DrFitMarkers(FILE* file, int32_t slotLength, int32_t markerSize) {
  unsigned char marker[2];
  bool readFailed = false;
  return Scan(file, slotLength, markerSize, marker, &readFailed);
}
