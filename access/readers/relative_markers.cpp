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

DrStatus DrCheckFirstMarkers(FILE* file, int32_t slotLength, int32_t markerSize, const VString& name, VString& err) {
  const int64_t size = DrFileSize(file);
  const int64_t slots = slotLength > 0 && size > 0 ? size / slotLength : 0;
  DrStatus status = DR_OK;
  for (int64_t k = 0; k < slots && k < 64 && status == DR_OK; ++k) {
    const int64_t at = (k + 1) * slotLength - markerSize;
    unsigned char marker[2] = {0, 0};
    if (fseeko(file, off_t(at), SEEK_SET) != 0 || fread(marker, 1, size_t(markerSize), file) != size_t(markerSize)) {
      err = VString("Error while reading");
      status = DR_CORRUPT;
    } else if (DrClassifyMarker(marker, markerSize) == DrSlotMarker::Bad) {
      status = DrBadMarker(name, slotLength - markerSize, markerSize, at, marker, err);
    }
  }
  fseeko(file, 0, SEEK_SET);
  clearerr(file);
  return status;
}

int64_t DrFirstBadMarker(FILE* file, int32_t slotLength, int32_t markerSize) {
  const int64_t size = DrFileSize(file);
  const int64_t slots = slotLength > 0 && size > 0 ? size / slotLength : 0;
  int64_t bad = -1;
  for (int64_t k = 0; k < slots && k < 64 && bad < 0; ++k) {
    unsigned char marker[2] = {0, 0};
    if (fseeko(file, off_t((k + 1) * slotLength - markerSize), SEEK_SET) != 0 ||
        fread(marker, 1, size_t(markerSize), file) != size_t(markerSize))
      break;
    if (DrClassifyMarker(marker, markerSize) == DrSlotMarker::Bad) bad = k;
  }
  fseeko(file, 0, SEEK_SET);
  clearerr(file);
  return bad;
}
