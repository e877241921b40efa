#include "access/record_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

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
        g.Value != nullptr && g.Value->GetKind() == DR_KIND_STRING && g.Offset == 0 && !Checked(g);
    held[r] = held[r] == 0 && text ? 1 | kArea : (held[r] & ~kArea) + 1;
  }
  size_t end = 0;
  size_t a = 0;
  for (size_t r = 0; r < ends.size(); ++r) {
    if (held[r] == 0 || held[r] == (1 | kArea)) continue;
    Record rec;
    rec.first = fields_.size();
    rec.end = ends[r];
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

bool DrRecordCheck::Mark(const unsigned char* text, size_t n, std::vector<uint8_t>& invalid) {
  const size_t count = fields_.size();
  invalid.resize(count);
  if (count == 0) return false;
  const size_t held = std::min(n, record_.size());
  if (held > 0) std::memcpy(record_.data(), text, held);
  std::memset(record_.data() + held, ' ', record_.size() - held);
  if (records_.size() == 1 && !grouped_ && tables_.empty()) {
    // The common layout: one record, no numbers that redefine each other,
    // no table that an item of its record may count.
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
  if (!tables_.empty()) PastCounts(invalid);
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
