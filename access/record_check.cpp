#include "access/record_check.h"

#include <algorithm>
#include <cstring>

#include "access/codec.h"
#include "access/date.h"
#include "access/value.h"

namespace {

// A date a table can hold, as the conversion writes it.
bool CalendarDate(const DrDateTimeValue& d) {
  return d.Available != 0 && d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
         d.Day <= 31;
}

// Whether a date field's value holds anything but zeros (and the blanks and
// edit characters the date reading passes over): a date of zeros is the
// usual mark of no date, and no invalid value.
bool DateDigits(const DrFieldDescr& f) {
  if (f.Value->GetKind() == DR_KIND_INT) return static_cast<const DrIntValue*>(f.Value)->Int != 0;
  if (f.Value->GetKind() != DR_KIND_STRING) return false;
  const VString& text = static_cast<const DrStringValue*>(f.Value)->Text;
  for (int32_t k = 0; k < text.Len(); ++k)
    if (std::strchr(" 0*/.,BZ+-", text[k]) == nullptr) return true;
  return false;
}

}  // namespace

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
               !CalendarDate(f.DatePicture->Date) && DateDigits(f)) {
      ++invalid;
    }
  }
  return invalid;
}
