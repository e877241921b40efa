#include "access/record_check.h"

#include <algorithm>
#include <cstring>

#include "access/codec.h"
#include "access/date.h"
#include "access/value.h"

namespace {

// Display and edited numbers (their signs too), packed decimals and dates
// hold few of the byte values; binary numbers hold nearly any bytes, and
// one beyond its PICTURE tells little.
bool Checked(const DrFieldDescr& f) {
  const uint8_t kind = f.Value != nullptr ? f.Value->GetKind() : static_cast<uint8_t>(DR_KIND_BASE);
  const bool number = kind == DR_KIND_INT || kind == DR_KIND_FIXED || kind == DR_KIND_FLOAT;
  return ((number && (DrIsDisplayUsage(f.Usage) || DrIsPackedUsage(f.Usage))) || f.DatePicture != nullptr) &&
         f.Offset >= 0 && f.Length > 0;
}

bool Overlap(const DrFieldDescr& a, const DrFieldDescr& b) {
  return a.Record == b.Record && a.Offset < b.Offset + b.Length && b.Offset < a.Offset + a.Length;
}

}  // namespace

DrRecordCheck::DrRecordCheck(const DrRecordDescr& layout) {
  const int32_t count = layout.Fields.Count;
  std::vector<int32_t> kept;  // the layout's fields checked
  for (int32_t i = 0; i < count; ++i) {
    const DrFieldDescr& f = layout.Fields.Items[i];
    if (!Checked(f)) continue;
    bool redefinedAsAny = false;
    for (int32_t k = 0; k < count && !redefinedAsAny; ++k)
      redefinedAsAny = k != i && !Checked(layout.Fields.Items[k]) && Overlap(f, layout.Fields.Items[k]);
    if (!redefinedAsAny) kept.push_back(i);
  }
  size_t end = 0;
  for (size_t a = 0; a < kept.size(); ++a) {
    const DrFieldDescr& f = layout.Fields.Items[kept[a]];
    if (records_.empty() || fields_.back().Record != f.Record) {
      Record r;
      r.first = fields_.size();
      for (int32_t k = 0; k < count; ++k) {
        const DrFieldDescr& g = layout.Fields.Items[k];
        if (g.Record == f.Record && g.Offset >= 0 && g.Length > 0)
          r.end = std::max(r.end, static_cast<size_t>(g.Offset) + static_cast<size_t>(g.Length));
      }
      records_.push_back(r);
    }
    fields_.push_back(f);
    size_t first = a;
    for (size_t b = 0; b < a && first == a; ++b)
      if (Overlap(f, layout.Fields.Items[kept[b]])) first = group_[b];
    group_.push_back(first);
    grouped_ = grouped_ || first != a;
    end = std::max(end, static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length));
  }
  record_.assign(end, ' ');
}

uint8_t DrRecordCheck::NoValue(size_t i) {
  DrFieldDescr& f = fields_[i];
  if (f.DecodeValue(record_.data(), static_cast<int32_t>(record_.size()), err_) != DR_OK || !f.Decoded) return 0;
  if (!f.Value->Available) return 1;
  return f.DatePicture != nullptr && f.DatePicture->HasDate && !f.DatePicture->HasTime &&
                 !DrIsCalendarDate(f.DatePicture->Date) && DrDateHasDigits(f)
             ? 1
             : 0;
}

bool DrRecordCheck::Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid) {
  const size_t count = fields_.size();
  invalid.resize(count);
  if (count == 0) return false;
  const size_t held = std::min(n, record_.size());
  if (held > 0) std::memcpy(record_.data(), text, held);
  std::memset(record_.data() + held, ' ', record_.size() - held);
  if (records_.size() == 1 && !grouped_) {
    // The common layout: one record, no numbers that redefine each other.
    bool valid = true;
    for (size_t i = 0; i < count; ++i) valid = (invalid[i] = NoValue(i)) == 0 && valid;
    return valid;
  }
  // The records the text can be: those no shorter than it (its blanks at
  // the end are a writer's padding), or every one where none is so long.
  size_t length = n;
  while (length > 0 && text[length - 1] == ' ') --length;
  can_.resize(records_.size());
  bool any = false;
  for (size_t r = 0; r < records_.size(); ++r) {
    can_[r] = records_[r].end >= length ? 1 : 0;
    any = any || can_[r] != 0;
  }
  for (size_t r = 0; r < records_.size(); ++r) {
    const size_t last = r + 1 < records_.size() ? records_[r + 1].first : count;
    for (size_t i = records_[r].first; i < last; ++i) invalid[i] = can_[r] != 0 || !any ? NoValue(i) : kNoValue;
  }
  // Numbers that redefine each other: one value, none only where each is.
  for (size_t i = 0; grouped_ && i < count; ++i) {
    if (group_[i] == i || invalid[i] == kNoValue) continue;
    uint8_t& first = invalid[group_[i]];
    first = first == 1 && invalid[i] == 1 ? 1 : 0;
    invalid[i] = kNoValue;
  }
  for (size_t r = 0; r < records_.size(); ++r) {
    if (can_[r] == 0 && any) continue;
    const size_t last = r + 1 < records_.size() ? records_[r + 1].first : count;
    bool valid = true;
    for (size_t i = records_[r].first; i < last && valid; ++i) valid = invalid[i] != 1;
    if (valid) return true;
  }
  return false;
}

int64_t DrRecordCheck::OnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int64_t only = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) only += a[i] == 1 && b[i] == 0;
  return only;
}
