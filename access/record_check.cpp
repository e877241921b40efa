#include "access/record_check.h"

#include <algorithm>
#include <cstring>

#include "access/codec.h"
#include "access/date.h"
#include "access/value.h"

DrRecordCheck::DrRecordCheck(const DrRecordDescr& layout) {
  size_t end = 0;
  for (int32_t i = 0; i < layout.Fields.Count; ++i) {
    const DrFieldDescr& f = layout.Fields.Items[i];
    const uint8_t kind = f.Value != nullptr ? f.Value->GetKind() : static_cast<uint8_t>(DR_KIND_BASE);
    const bool number = kind == DR_KIND_INT || kind == DR_KIND_FIXED || kind == DR_KIND_FLOAT;
    // Display and edited numbers (their signs too) and packed decimals hold
    // few of the byte values; binary numbers hold nearly any bytes, and one
    // beyond its PICTURE tells little.
    const bool checked =
        (number && (DrIsDisplayUsage(f.Usage) || DrIsPackedUsage(f.Usage))) || f.DatePicture != nullptr;
    if (!checked || f.Offset < 0 || f.Length <= 0) continue;
    fields_.push_back(f);
    end = std::max(end, static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length));
  }
  record_.assign(end, ' ');
}

int64_t DrRecordCheck::Invalid(const unsigned char* text, size_t n) {
  if (fields_.empty()) return 0;
  const size_t held = std::min(n, record_.size());
  if (held > 0) std::memcpy(record_.data(), text, held);
  std::memset(record_.data() + held, ' ', record_.size() - held);
  int64_t invalid = 0;
  VString err;
  for (DrFieldDescr& f : fields_) {
    if (f.DecodeValue(record_.data(), static_cast<int32_t>(record_.size()), err) != DR_OK || !f.Decoded) continue;
    if (!f.Value->Available) {
      ++invalid;
    } else if (f.DatePicture != nullptr && f.DatePicture->HasDate && !f.DatePicture->HasTime &&
               !DrIsCalendarDate(f.DatePicture->Date) && DrDateHasDigits(f)) {
      ++invalid;
    }
  }
  return invalid;
}
