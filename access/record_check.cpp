#include "access/record_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "access/codec.h"
#include "access/date.h"
#include "access/value.h"
#include "lbase/pow10.h"

namespace {

// Display and edited numbers (their signs too), packed decimals and dates
// hold few of the byte values. Binary numbers hold nearly any bytes; those
// that GnuCOBOL's defaults cut to their PICTURE (COMP, COMP-4, BINARY; not
// COMP-5) hold no value past it, which tells where a reading put another
// field's bytes or a line's blanks: checked where asked (`binary`).
bool Checked(const DrFieldDescr& f, bool binary) {
  const uint8_t kind = f.Value != nullptr ? f.Value->GetKind() : static_cast<uint8_t>(DR_KIND_BASE);
  const bool number = kind == DR_KIND_INT || kind == DR_KIND_FIXED || kind == DR_KIND_FLOAT;
  const bool held = binary && number && DrHeldToPicture(f.Usage) && f.PicDigits > 0;
  return ((number && (DrIsDisplayUsage(f.Usage) || DrIsPackedUsage(f.Usage))) || held || f.DatePicture != nullptr) &&
         f.Offset >= 0 && f.Length > 0;
}

bool Overlap(const DrFieldDescr& a, const DrFieldDescr& b) {
  return a.Record == b.Record && a.Offset < b.Offset + b.Length && b.Offset < a.Offset + a.Length;
}

// A slot of a table as Layscan names it: the table's item name, then the
// slot's number and those of the tables inside it (X_3, X_3_1). False for
// any other name.
struct Slot {
  std::string table;  // the item's name and how many numbers follow it
  int64_t number = 0;
};
bool SlotOf(const VString& name, Slot& slot) {
  const char* s = name.CStr();
  size_t end = static_cast<size_t>(name.Len());
  int depth = 0;
  int64_t number = 0;
  for (;;) {
    size_t k = end;
    while (k > 0 && s[k - 1] >= '0' && s[k - 1] <= '9') --k;
    if (k == end || end - k > 9 || k < 2 || s[k - 1] != '_') break;
    number = 0;
    for (size_t d = k; d < end; ++d) number = number * 10 + (s[d] - '0');
    end = k - 1;
    ++depth;
  }
  if (depth == 0 || number < 1) return false;
  slot.table = std::string(s, end) + "#" + std::to_string(depth);
  slot.number = number;
  return true;
}

// An item that may count a table's slots: an integer of display, binary or
// packed usage, no date.
bool MayCount(const DrFieldDescr& f) {
  const uint16_t u = f.Usage;
  return f.Value != nullptr && f.Value->GetKind() == DR_KIND_INT && f.DatePicture == nullptr &&
         (DrIsDisplayUsage(u) || DrIsBinaryUsage(u) || DrIsPackedUsage(u)) && f.Offset >= 0 && f.Length > 0;
}

// The fields whose bytes most records hold are told at once: a display
// integer of digits (or blanks alone, or digits after blanks), a binary
// number of up to eight bytes. The rest, and any other bytes, are decoded.
uint8_t QuickKind(const DrFieldDescr& f) {
  const uint16_t u = f.Usage;
  const uint8_t kind = f.Value != nullptr ? f.Value->GetKind() : static_cast<uint8_t>(DR_KIND_BASE);
  if (f.DatePicture != nullptr || f.Alphabet == 2 || f.PScaling > 0 || f.Length <= 0 ||
      (kind != DR_KIND_INT && kind != DR_KIND_FIXED))
    return DrRecordCheck::kDecode;
  if ((u == 1 || u == 2 || u == 3 || u == 5) && (f.Sign == 0 || f.Sign == 1 || f.Sign == 3) && f.Length <= 18)
    return DrRecordCheck::kDigits;
  if (DrIsBinaryUsage(u) && f.Length <= 8) return DrRecordCheck::kBinary;
  return DrRecordCheck::kDecode;
}

}  // namespace

bool DrTableSlot(const VString& name, std::string& table, int64_t& number) {
  Slot slot;
  if (!SlotOf(name, slot)) return false;
  table = slot.table;
  number = slot.number;
  return true;
}

size_t DrRecordTypes::CodeLength(const DrRecordDescr& layout) {
  // Each record's first field at offset 0, and whether it is the record
  // area (one text item alone).
  std::map<int32_t, std::pair<int32_t, int32_t>> first;  // record: its code's length (-1: none), its fields
  for (int32_t i = 0; i < layout.Fields.Count; ++i) {
    const DrFieldDescr& f = layout.Fields.Items[i];
    if (f.Record < 0 || f.Length <= 0) continue;
    auto at = first.emplace(f.Record, std::make_pair(-1, 0)).first;
    ++at->second.second;
    const bool text = f.Value != nullptr && f.Value->GetKind() == DR_KIND_STRING && f.DatePicture == nullptr;
    if (f.Offset == 0 && at->second.first < 0) at->second.first = text ? f.Length : 0;
  }
  int32_t length = -1, records = 0;
  for (const auto& [record, code] : first) {
    if (code.second == 1 && code.first > 0) continue;  // the record area
    if (code.first <= 0 || code.first > 4 || (length >= 0 && code.first != length)) return 0;
    length = code.first;
    ++records;
  }
  return records >= 2 ? static_cast<size_t>(length) : 0;
}

std::string DrRecordTypes::Code(const unsigned char* text, size_t n) const {
  std::string code(length_, ' ');
  for (size_t i = 0; i < length_ && i < n; ++i) code[i] = static_cast<char>(text[i]);
  return code;
}

void DrRecordTypes::Learn(const unsigned char* text, size_t n, uint32_t valid) {
  if (valid == 0 || (valid & (valid - 1)) != 0) return;
  const std::string code = Code(text, n);
  // A code is a few letters; more codes than records' types tell nothing.
  if (named_.size() >= 64 && named_.find(code) == named_.end()) return;
  named_[code] |= valid;
  any_ |= valid;
}

uint32_t DrRecordTypes::Records(const unsigned char* text, size_t n) const {
  if (named_.empty()) return ~0u;
  const auto at = named_.find(Code(text, n));
  return at != named_.end() ? at->second : ~any_;
}

DrRecordCheck::DrRecordCheck(const DrRecordDescr& layout, bool binary) {
  const int32_t count = layout.Fields.Count;
  std::vector<int32_t> kept;  // the layout's fields checked
  for (int32_t i = 0; i < count; ++i) {
    const DrFieldDescr& f = layout.Fields.Items[i];
    if (!Checked(f, binary)) continue;
    bool redefinedAsAny = false;
    for (int32_t k = 0; k < count && !redefinedAsAny; ++k)
      redefinedAsAny = k != i && !Checked(layout.Fields.Items[k], binary) && Overlap(f, layout.Fields.Items[k]);
    if (!redefinedAsAny) kept.push_back(i);
  }
  // Where each record of the layout ends: a record of texts and binary
  // items alone is one a line can be too. Not one that is a single text
  // item from its first byte on (an FD's 01 ...-AREA PIC X(n)): the record
  // area seen as text, which every line is, holds no record of its own.
  std::vector<size_t> ends;
  std::vector<uint32_t> held;  // fields, and kArea where the one is such a text
  constexpr uint32_t kArea = 1u << 31;
  for (int32_t k = 0; k < count; ++k) {
    const DrFieldDescr& g = layout.Fields.Items[k];
    if (g.Record < 0 || g.Offset < 0 || g.Length <= 0) continue;
    const size_t r = static_cast<size_t>(g.Record);
    if (ends.size() <= r) {
      ends.resize(r + 1, 0);
      held.resize(r + 1, 0);
    }
    ends[r] = std::max(ends[r], static_cast<size_t>(g.Offset) + static_cast<size_t>(g.Length));
    const bool text =
        g.Value != nullptr && g.Value->GetKind() == DR_KIND_STRING && g.Offset == 0 && !Checked(g, binary);
    held[r] = held[r] == 0 && text ? 1 | kArea : (held[r] & ~kArea) + 1;
  }
  size_t end = 0;
  size_t a = 0;
  for (size_t r = 0; r < ends.size(); ++r) {
    if (held[r] == 0 || held[r] == (1 | kArea)) continue;
    Record rec;
    rec.first = fields_.size();
    rec.end = ends[r];
    rec.number = static_cast<int32_t>(r);
    records_.push_back(rec);
    // The layout's fields stand record after record.
    for (; a < kept.size() && layout.Fields.Items[kept[a]].Record == static_cast<int32_t>(r); ++a) {
      const DrFieldDescr& f = layout.Fields.Items[kept[a]];
      fields_.push_back(f);
      size_t first = a;
      for (size_t b = 0; b < a && first == a; ++b)
        if (Overlap(f, layout.Fields.Items[kept[b]])) first = group_[b];
      group_.push_back(first);
      grouped_ = grouped_ || first != a;
      end = std::max(end, static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length));
    }
  }
  // The tables whose slots are checked: how many slots each has, where
  // its first slot begins, and the integer items of its record before it.
  struct Extent {
    int64_t slots = 0;
    int32_t from = 0;
  };
  std::map<std::pair<int32_t, std::string>, Extent> extents;
  for (int32_t k = 0; k < count; ++k) {
    const DrFieldDescr& g = layout.Fields.Items[k];
    Slot slot;
    if (g.Offset < 0 || !SlotOf(g.DataName, slot)) continue;
    const auto at = extents.emplace(std::make_pair(g.Record, slot.table), Extent{slot.number, g.Offset});
    Extent& e = at.first->second;
    e.slots = std::max(e.slots, slot.number);
    e.from = std::min(e.from, g.Offset);
  }
  // tables_ by table; none for a table that no item can count, whose every
  // slot is checked.
  constexpr size_t kUncounted = static_cast<size_t>(-1);
  std::map<std::pair<int32_t, std::string>, size_t> made;
  for (size_t i = 0; i < fields_.size(); ++i) {
    Slot slot;
    if (!SlotOf(fields_[i].DataName, slot)) continue;
    const auto key = std::make_pair(fields_[i].Record, slot.table);
    auto t = made.find(key);
    if (t == made.end()) {
      Table table;
      const Extent& e = extents.at(key);
      table.slots = e.slots;
      for (int32_t k = 0; k < count; ++k) {
        const DrFieldDescr& g = layout.Fields.Items[k];
        Slot other;
        if (g.Record == key.first && MayCount(g) && g.Offset + g.Length <= e.from && !SlotOf(g.DataName, other))
          table.counters.push_back(g);
      }
      const bool counted = !table.counters.empty();
      t = made.emplace(key, counted ? tables_.size() : kUncounted).first;
      if (counted) tables_.push_back(std::move(table));
    }
    if (t->second == kUncounted) continue;
    tables_[t->second].fields.push_back(i);
    tables_[t->second].numbers.push_back(slot.number);
  }
  record_.assign(end, ' ');
  for (const DrFieldDescr& f : fields_) quick_.push_back(QuickKind(f));
}

uint8_t DrRecordCheck::Quick(size_t i) const {
  const DrFieldDescr& f = fields_[i];
  const unsigned char* at = record_.data() + f.Offset;
  const size_t length = static_cast<size_t>(f.Length);
  if (quick_[i] == kDigits) {
    size_t k = 0;
    while (k < length && at[k] == ' ') ++k;
    const size_t blanks = k;
    while (k < length && static_cast<unsigned>(at[k] - '0') <= 9) ++k;
    // A writer writes 03, not " 3" (the conversion reads 3); SPACES is a value.
    if (k == length) return blanks > 0 && blanks < length ? kNone : kValue;
  } else if (quick_[i] == kBinary) {
    // As the conversion reads it: big-endian (COMP-5 little-endian), the
    // bytes above a negative number's filled with ones, no value past the
    // PICTURE's digits where they are held to it.
    const uint16_t u = f.Usage;
    uint64_t r = 0;
    if (u == DR_USAGE_COMP5) {
      for (size_t k = length; k > 0; --k) r = (r << 8) | at[k - 1];
    } else if (length == 2) {
      r = static_cast<uint64_t>(at[0]) << 8 | at[1];  // the common COMP of 4 digits
    } else {
      for (size_t k = 0; k < length; ++k) r = (r << 8) | at[k];
    }
    const bool isSigned = f.Sign != 0 && u != DR_USAGE_COMP6 && u != DR_USAGE_COMPX;
    const bool negative = isSigned && (r >> (8 * length - 1)) != 0;
    if (negative && length < 8) r |= ~0ULL << (8 * length);
    const uint64_t magnitude = negative ? 0 - r : r;
    return f.PicDigits != 0 && magnitude >= VogPow10.v[f.PicDigits] ? kNone : kValue;
  }
  return kDecode;
}

uint8_t DrRecordCheck::NoValue(size_t i) {
  if (const uint8_t q = Quick(i); q != kDecode) return q == kNone ? 1 : 0;
  return Decoded(i);
}

uint8_t DrRecordCheck::Decoded(size_t i) {
  DrFieldDescr& f = fields_[i];
  // The common numbers are read where their bytes stand: a value there is
  // one (a binary number past its PICTURE is none there).
  int64_t number = 0;
  bool above = false;
  const bool inPlace = f.DatePicture == nullptr && static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length) <=
                                                       record_.size() &&
                       DrDecodeIntegerInPlace(record_.data() + f.Offset, f, number, above);
  if (!inPlace) {
    if (f.DecodeValue(record_.data(), static_cast<int32_t>(record_.size()), err_) != DR_OK || !f.Decoded) return 0;
    if (!f.Value->Available) return 1;
  }
  // A display number's digits with blanks beside them: the conversion reads
  // " 3" as 3, but a writer writes 03 (or blanks alone, SPACES).
  if (DrIsDisplayUsage(f.Usage) && f.Usage != DR_USAGE_NUM_EDITED && f.DatePicture == nullptr) {
    const unsigned char* p = record_.data() + f.Offset;
    const size_t n = std::min(static_cast<size_t>(f.Length), record_.size() - std::min(record_.size(), static_cast<size_t>(f.Offset)));
    const size_t blanks = static_cast<size_t>(std::count(p, p + n, ' '));
    if (blanks > 0 && blanks < n) return 1;
  }
  return f.DatePicture != nullptr && f.DatePicture->HasDate && !f.DatePicture->HasTime &&
                 !DrIsCalendarDate(f.DatePicture->Date) && DrDateHasDigits(f)
             ? 1
             : 0;
}

void DrRecordCheck::PastCounts(std::vector<uint8_t>& invalid) {
  for (Table& t : tables_) {
    int64_t least = t.slots;
    bool counted = false;
    for (DrFieldDescr& c : t.counters) {
      if (c.DecodeValue(record_.data(), static_cast<int32_t>(record_.size()), err_) != DR_OK || !c.Decoded ||
          !c.Value->Available || c.Value->GetKind() != DR_KIND_INT)
        continue;
      const DrIntValue& v = static_cast<const DrIntValue&>(*c.Value);
      if (v.Unsigned || v.Int < 0 || v.Int > t.slots) continue;
      least = counted ? std::min(least, v.Int) : v.Int;
      counted = true;
    }
    if (!counted) continue;
    // Valid as a slot not written: no value of its reading counts against
    // it, and lines joined by the other reading keep what their other
    // records hold.
    for (size_t s = 0; s < t.fields.size(); ++s) {
      uint8_t& mark = invalid[t.fields[s]];
      if (t.numbers[s] > least && mark != kNoValue) mark = 0;
    }
  }
}

bool DrRecordCheck::Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid, int64_t* least) {
  const size_t count = fields_.size();
  invalid.resize(count);
  if (least != nullptr) *least = 0;
  if (count == 0) return false;
  const size_t held = std::min(n, record_.size());
  if (held > 0) std::memcpy(record_.data(), text, held);
  std::memset(record_.data() + held, ' ', record_.size() - held);
  if (records_.size() == 1 && !grouped_ && tables_.empty()) {
    // The common layout: one record, no numbers that redefine each other,
    // no table that an item of its record may count.
    int64_t none = 0;
    for (size_t i = 0; i < count; ++i) none += (invalid[i] = NoValue(i));
    if (least != nullptr) *least = none;
    return none == 0;
  }
  Candidates(text, n);
  for (size_t r = 0; r < records_.size(); ++r) {
    const size_t last = r + 1 < records_.size() ? records_[r + 1].first : count;
    for (size_t i = records_[r].first; i < last; ++i) invalid[i] = can_[r] != 0 ? NoValue(i) : kNoValue;
  }
  // Numbers that redefine each other: one value, none only where each is.
  for (size_t i = 0; grouped_ && i < count; ++i) {
    if (group_[i] == i || invalid[i] == kNoValue) continue;
    uint8_t& first = invalid[group_[i]];
    first = first == 1 && invalid[i] == 1 ? 1 : 0;
    invalid[i] = kNoValue;
  }
  if (!tables_.empty()) PastCounts(invalid);
  int64_t fewest = -1;
  for (size_t r = 0; r < records_.size(); ++r) {
    if (can_[r] == 0) continue;
    const size_t last = r + 1 < records_.size() ? records_[r + 1].first : count;
    int64_t none = 0;
    for (size_t i = records_[r].first; i < last; ++i) none += invalid[i] == 1;
    if (fewest < 0 || none < fewest) fewest = none;
    if (fewest == 0 && least == nullptr) return true;
  }
  if (least != nullptr) *least = fewest < 0 ? 0 : fewest;
  return fewest == 0;
}

int64_t DrRecordCheck::Invalid(const unsigned char* text, size_t n) {
  int64_t least = 0;
  if (!fields_.empty()) Mark(text, n, marks_, &least);
  return least;
}

void DrRecordCheck::Candidates(const unsigned char* text, size_t n) {
  size_t length = n;
  while (length > 0 && text[length - 1] == ' ') --length;
  const uint32_t typed = types_ != nullptr ? types_->Records(text, n) : ~0u;
  can_.assign(records_.size(), 0);
  // Of the records its type code allows, those no shorter than it; else
  // those it allows; else those no shorter; else every one.
  for (int pass = 0; pass < 4; ++pass) {
    bool any = false;
    for (size_t r = 0; r < records_.size(); ++r) {
      const bool type = records_[r].number >= 32 || (typed >> records_[r].number & 1u) != 0;
      const bool fits = records_[r].end >= length;
      can_[r] = (pass == 0 && type && fits) || (pass == 1 && type) || (pass == 2 && fits) || pass == 3 ? 1 : 0;
      any = any || can_[r] != 0;
    }
    if (any) return;
  }
}

uint32_t DrRecordCheck::ValidRecords(const unsigned char* text, size_t n) {
  uint32_t valid = 0;
  if (records_.empty()) return valid;
  if (fields_.empty()) {
    // No value checked: the records it can be.
    Candidates(text, n);
  } else {
    Mark(text, n, marks_);
    if (records_.size() == 1 && !grouped_ && tables_.empty()) can_.assign(1, 1);
  }
  for (size_t r = 0; r < records_.size(); ++r) {
    if (records_[r].number >= 32 || can_[r] == 0) continue;
    const size_t last = r + 1 < records_.size() ? records_[r + 1].first : fields_.size();
    bool ok = true;
    for (size_t i = records_[r].first; i < last && ok; ++i) ok = marks_[i] != 1;
    if (ok) valid |= 1u << records_[r].number;
  }
  return valid;
}

int64_t DrRecordCheck::OnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int64_t only = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) only += a[i] == 1 && b[i] == 0;
  return only;
}
