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

void DrRecordCheck::Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid) {
  invalid.assign(fields_.size(), 0);
  if (fields_.empty()) return;
  const size_t held = std::min(n, record_.size());
  if (held > 0) std::memcpy(record_.data(), text, held);
  std::memset(record_.data() + held, ' ', record_.size() - held);
  VString err;
  for (size_t i = 0; i < fields_.size(); ++i) {
    DrFieldDescr& f = fields_[i];
    if (f.DecodeValue(record_.data(), static_cast<int32_t>(record_.size()), err) != DR_OK || !f.Decoded) continue;
    if (!f.Value->Available) {
      invalid[i] = 1;
    } else if (f.DatePicture != nullptr && f.DatePicture->HasDate && !f.DatePicture->HasTime &&
               !DrIsCalendarDate(f.DatePicture->Date) && DrDateHasDigits(f)) {
      invalid[i] = 1;
    }
  }
}

int64_t DrRecordCheck::OnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int64_t only = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) only += a[i] != 0 && b[i] == 0;
  return only;
}
