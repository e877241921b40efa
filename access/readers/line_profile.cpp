#include "access/readers/line_profile.h"

#include <algorithm>
#include <map>
#include <string>

#include "access/codec.h"
#include "access/field.h"

namespace {

// The classes of the bytes a field holds (blanks are none of them).
constexpr uint8_t kDigits = 1;
constexpr uint8_t kUpper = 2;
constexpr uint8_t kLower = 4;
constexpr uint8_t kMarks = 8;     // other printable characters
constexpr uint8_t kControl = 16;  // below 0x20, and 0x7F
constexpr uint8_t kHigh = 32;     // 0x80 and above

constexpr uint8_t ClassOf(unsigned char c) {
  return c == ' '                  ? 0
         : c >= '0' && c <= '9'    ? kDigits
         : c >= 'A' && c <= 'Z'    ? kUpper
         : c >= 'a' && c <= 'z'    ? kLower
         : c < 0x20 || c == 0x7F   ? kControl
         : c >= 0x80               ? kHigh
                                   : kMarks;
}

struct Classes {
  uint8_t of[256] = {};
  constexpr Classes() {
    for (int c = 0; c < 256; ++c) of[c] = ClassOf(static_cast<unsigned char>(c));
  }
};
constexpr Classes kClasses;

// Whether a field holds text or a display number, whose bytes a reading
// may move: not a binary, packed or floating-point item's.
bool Profiled(const DrFieldDescr& f) {
  if (f.Offset < 0 || f.Length <= 0 || f.Value == nullptr || DrIsBinaryItem(f)) return false;
  const uint8_t kind = f.Value->GetKind();
  if (kind == DR_KIND_STRING) return true;
  return (kind == DR_KIND_INT || kind == DR_KIND_FIXED) && DrIsDisplayUsage(f.Usage);
}

}  // namespace

DrLineProfile::DrLineProfile(const DrRecordDescr& layout) : check_(layout, true) {
  const DrFieldDescrArray& fields = layout.Fields;
  std::map<std::string, size_t> tables;  // a table's item: its place in seen_
  // The layout's fields stand record after record.
  for (int32_t i = 0; i < fields.Count; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    if (f.Record < 0) continue;
    if (kinds_.empty() || kinds_.back().number != f.Record) {
      kinds_.emplace_back();
      kinds_.back().number = f.Record;
      kinds_.back().first = fields_.size();
    }
    if (f.Offset >= 0 && f.Length > 0)
      kinds_.back().end = std::max(kinds_.back().end, static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length));
    if (!Profiled(f)) continue;
    // A record that is one text item from its first byte on (an FD's 01
    // ...-AREA PIC X(n)) is the record area seen as text: any line fits
    // it. A text that redefines a binary item holds its bytes.
    bool alone = f.Offset == 0, binary = false;
    for (int32_t k = 0; k < fields.Count; ++k) {
      const DrFieldDescr& g = fields.Items[k];
      if (k == i || g.Record != f.Record) continue;
      alone = false;
      binary = binary || (DrIsBinaryItem(g) && g.Offset < f.Offset + f.Length && f.Offset < g.Offset + g.Length);
    }
    if (alone || binary) continue;
    std::string table;
    int64_t number = 0;
    size_t seen = seen_.size();
    if (DrTableSlot(f.DataName, table, number)) {
      table = std::to_string(f.Record) + "/" + table;
      const auto at = tables.emplace(table, seen_.size()).first;
      seen = at->second;
    }
    if (seen == seen_.size()) seen_.push_back(0);
    fields_.push_back(Field{static_cast<size_t>(f.Offset), static_cast<size_t>(f.Length), seen});
  }
}

uint8_t DrLineProfile::Mix(const unsigned char* p, size_t n, size_t offset, size_t length) {
  uint8_t classes = 0;
  const size_t end = std::min(offset + length, n);
  for (size_t i = offset; i < end; ++i) classes |= kClasses.of[p[i]];
  return classes;
}

void DrLineProfile::Add(const unsigned char* p, size_t n, bool whole) {
  const uint32_t valid = check_.ValidRecords(p, n);
  if (valid == 0) return;
  ++records_;
  bool blank = whole;
  for (size_t i = 0; i < n && blank; ++i) blank = p[i] == ' ';
  for (size_t k = 0; k < kinds_.size(); ++k) {
    Kind& kind = kinds_[k];
    if (kind.number >= 32 || (valid >> kind.number & 1u) == 0) continue;
    ++kind.sure;
    kind.blanks = kind.blanks || blank;
    const size_t last = k + 1 < kinds_.size() ? kinds_[k + 1].first : fields_.size();
    for (size_t f = kind.first; f < last; ++f) {
      // Past the first line of a record that goes on, a field holds what
      // the lines after it hold: not known.
      if (!whole && fields_[f].offset + fields_[f].length > n) continue;
      seen_[fields_[f].seen] |= uint64_t{1} << Mix(p, n, fields_[f].offset, fields_[f].length);
    }
  }
}

int32_t DrLineProfile::Departures(const unsigned char* p, size_t n) const {
  if (records_ == 0) return 0;
  size_t length = n;
  while (length > 0 && p[length - 1] == ' ') --length;
  // A record that can be a kind no sure record shows departs from nothing.
  bool any = false;
  for (const Kind& kind : kinds_) any = any || kind.end >= length;
  int32_t fewest = -1;
  for (size_t k = 0; k < kinds_.size(); ++k) {
    const Kind& kind = kinds_[k];
    if (any && kind.end < length) continue;
    if (kind.sure == 0) return 0;
    // A record of blanks alone (an empty line) where no sure record is one.
    int32_t departs = length == 0 && !kind.blanks ? 1 : 0;
    const size_t last = k + 1 < kinds_.size() ? kinds_[k + 1].first : fields_.size();
    for (size_t f = kind.first; f < last; ++f) {
      const uint8_t mix = Mix(p, n, fields_[f].offset, fields_[f].length);
      // A field no sure record showed shows nothing.
      const uint64_t seen = seen_[fields_[f].seen];
      departs += mix != 0 && seen != 0 && (seen >> mix & 1u) == 0;
    }
    if (fewest < 0 || departs < fewest) fewest = departs;
  }
  return fewest < 0 ? 0 : fewest;
}
