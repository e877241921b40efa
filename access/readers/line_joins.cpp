/*
 * Weighs which lines of a line-sequential file make one record because the line feed between them
 * is a byte of a binary or packed item. Push takes the lines in file order and keeps, for each
 * line held, the cheapest reading that ends a record there, building on the readings of the lines
 * before it. Once no record is open past the last line, Commit queues the chosen records, and Take
 * hands them out in order. A run of too many lines is given out line by line instead, until it
 * ends. Finish must follow the last Push, or the lines still held never reach Take.
 */
#include "access/readers/line_joins.h"

#include <algorithm>
#include <cstring>

#include "access/field.h"
#include "access/readers/line_profile.h"

namespace {

// The carriage returns that end the n bytes at p.
size_t TrailingReturns(const unsigned char* p, size_t n) {
  size_t k = n;
  while (k > 0 && p[k - 1] == '\r') --k;
  return n - k;
}

}  // namespace

// Marks each length n at which a line would stop inside a binary item in every record type that
// reaches n bytes. An item at offset 4 of length 4 marks 5, 6 and 7: a line of 4 bytes stops
// before it and one of 8 after it, so neither cuts it.
std::vector<uint8_t> DrBinaryCuts(const DrRecordDescr& layout) {
  const DrFieldDescrArray& fields = layout.Fields;
  struct Kind {
    int32_t number = 0;
    size_t end = 0;
    int32_t held = 0;      // its fields
    bool area = false;     // one text item from its first byte on
    std::vector<uint8_t> inside;
  };
  std::vector<Kind> kinds;
  for (int32_t i = 0; i < fields.Count; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    if (f.Record < 0 || f.Offset < 0 || f.Length <= 0) continue;
    // Fields of one record type are taken to lie together; a change of number starts a new kind.
    if (kinds.empty() || kinds.back().number != f.Record) {
      kinds.emplace_back();
      kinds.back().number = f.Record;
    }
    Kind& k = kinds.back();
    const size_t end = static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length);
    k.end = std::max(k.end, end);
    // Holds only while a text item at offset 0 is the record's sole field so far: a second field
    // finds `held` above 0 and clears it.
    k.area = k.held++ == 0 && f.Offset == 0 && f.Value != nullptr && f.Value->GetKind() == DR_KIND_STRING;
    if (!DrIsBinaryItem(f)) continue;
    if (k.inside.size() < end) k.inside.resize(end, 0);
    for (size_t at = static_cast<size_t>(f.Offset) + 1; at < end; ++at) k.inside[at] = 1;
  }
  size_t longest = 0;
  for (const Kind& k : kinds) longest = std::max(longest, k.end);
  std::vector<uint8_t> cuts(longest, 0);
  for (size_t n = 1; n < longest; ++n) {
    bool any = false, every = true;
    for (const Kind& k : kinds) {
      // A record that is one text area shows no items, so it has no say; otherwise it would clear
      // every length up to its own. A record shorter than n cannot have been cut at n either.
      if ((k.area && k.held == 1) || k.end < n) continue;
      any = true;
      every = every && n < k.inside.size() && k.inside[n] != 0;
    }
    cuts[n] = any && every ? 1 : 0;
  }
  return cuts;
}

// Keeps, for each record type that has a binary item, its full length and a map of the bytes such
// items take. Unlike the cuts, the map includes an item's first byte: a line of n bytes has its
// line feed at position n, so with an item at offset 4 of length 4, lines of 4 to 7 bytes can go
// on.
DrLineJoins::DrLineJoins(const DrRecordDescr& layout, size_t record) : check_(layout, true), record_(record) {
  const DrFieldDescrArray& fields = layout.Fields;
  std::vector<int32_t> numbers;  // the RECORD line of each of records_
  for (int32_t i = 0; i < fields.Count; ++i) {
    const DrFieldDescr& f = fields.Items[i];
    if (!DrIsBinaryItem(f)) continue;
    size_t k = 0;
    while (k < numbers.size() && numbers[k] != f.Record) ++k;
    if (k == numbers.size()) {
      // A mask of 32 records is plenty: a file has a few record types.
      if (numbers.size() == 32) continue;
      numbers.push_back(f.Record);
      records_.emplace_back();
      // The end is taken over all the record's fields, since a joined record may run on past its
      // last binary item.
      for (int32_t g = 0; g < fields.Count; ++g) {
        const DrFieldDescr& h = fields.Items[g];
        if (h.Record == f.Record && h.Offset >= 0 && h.Length > 0)
          records_[k].end =
              std::max(records_[k].end, static_cast<size_t>(h.Offset) + static_cast<size_t>(h.Length));
      }
    }
    ItemRecord& r = records_[k];
    const size_t end = static_cast<size_t>(f.Offset) + static_cast<size_t>(f.Length);
    if (r.items.size() < end) r.items.resize(end, 0);
    std::fill(r.items.begin() + f.Offset, r.items.begin() + static_cast<std::ptrdiff_t>(end), 1);
  }
  // Shifting a 32-bit value by 32 is undefined, so a full mask is set outright.
  allRecords_ = records_.size() >= 32 ? ~0u : (1u << records_.size()) - 1;
  cuts_ = DrBinaryCuts(layout);
}

// Penalty of the n bytes as one record: 2 for each invalid value, 1 for a length that cuts an
// item, plus the departures from the profile. The departures also stay in departs_, which Push
// stores with the record, so they must be read before the next call.
int64_t DrLineJoins::Cost(const unsigned char* p, size_t n) {
  int64_t cost = check_.CanTell() ? 2 * check_.Invalid(p, n) : 0;
  if (n < cuts_.size() && cuts_[n] != 0) ++cost;
  departs_ = profile_ != nullptr ? profile_->Departures(p, n) : 0;
  cost += departs_;
  return cost;
}

// Of the record types in `alive`, those in which a line feed at `position` would be a byte of a
// binary item. Zero means that the record has to end there.
uint32_t DrLineJoins::GoesOnAt(size_t position, uint32_t alive) const {
  uint32_t goes = 0;
  for (size_t k = 0; k < records_.size(); ++k) {
    const ItemRecord& r = records_[k];
    if ((alive >> k & 1u) != 0 && position < r.end && position < r.items.size() && r.items[position] != 0)
      goes |= 1u << k;
  }
  return goes;
}

// Whether the carriage returns that end a record of `length` bytes, themselves counted in it, all
// lie in binary items of one living record type. One of them outside an item is enough to refuse
// that type.
bool DrLineJoins::KeepsAt(size_t length, size_t returns, uint32_t alive) const {
  if (returns == 0 || !returnsAreValues_) return false;
  for (size_t k = 0; k < records_.size(); ++k) {
    const ItemRecord& r = records_[k];
    if ((alive >> k & 1u) == 0 || length > r.end || length > r.items.size()) continue;
    bool inside = true;
    for (size_t i = length - returns; i < length && inside; ++i) inside = r.items[i] != 0;
    if (inside) return true;
  }
  return false;
}

// The same test for a line that starts at byte `at` of its record, but over all record types and
// without regard to returnsAreValues_.
bool DrLineJoins::ReturnsInItem(const unsigned char* p, size_t n, size_t at) const {
  const size_t returns = TrailingReturns(p, n);
  if (returns == 0) return false;
  const size_t end = at + n;
  for (const ItemRecord& r : records_) {
    if (end > r.end || end > r.items.size()) continue;
    bool inside = true;
    for (size_t i = end - returns; i < end && inside; ++i) inside = r.items[i] != 0;
    if (inside) return true;
  }
  return false;
}

size_t DrLineJoins::LongestJoin() const {
  size_t longest = 0;
  for (const ItemRecord& r : records_) longest = std::max(longest, r.end);
  return longest;
}

// Whether the line could be read other than as READ does, by going on into the next or by keeping
// its carriage returns. A line longer than the record without its returns cannot.
bool DrLineJoins::Engages(const unsigned char* p, size_t n) {
  if (records_.empty() || n - TrailingReturns(p, n) > record_) return false;
  return GoesOn(p, n) || KeepsAt(n, TrailingReturns(p, n), allRecords_);
}

bool DrLineJoins::GoesOn(const unsigned char* p, size_t n) {
  if (records_.empty() || n - TrailingReturns(p, n) > record_) return false;
  return GoesOnAt(n, allRecords_) != 0;
}

// Puts back the line feeds between the lines. Carriage returns before those line feeds are always
// left in, as bytes of the record; `keeps` decides only about the ones at its very end.
void DrLineJoins::Text(size_t first, size_t last, bool keeps, std::vector<unsigned char>& out) const {
  out.clear();
  for (size_t k = first; k <= last; ++k) {
    const std::vector<unsigned char>& b = held_[k].bytes;
    if (k > first) out.push_back('\n');
    out.insert(out.end(), b.begin(), b.end());
  }
  if (!keeps) out.resize(out.size() - TrailingReturns(out.data(), out.size()));
}

// Cost of the lines first to last as one record. A single line without its returns was weighed
// when it was pushed, so its stored cost is used, and departs_ is set again to match it.
int64_t DrLineJoins::Score(size_t first, size_t last, bool keeps) {
  if (first == last && !keeps) {
    departs_ = held_[first].readDeparts;
    return held_[first].readCost;
  }
  Text(first, last, keeps, text_);
  int64_t cost = Cost(text_.data(), text_.size());
  // A value's carriage return that the file shows to be one (no line ends
  // in one elsewhere) weighs for the reading that keeps it: those that end
  // the lines it goes on from, and its own where kept.
  if (returnsAreValues_) {
    // Two joined lines, the first ending in a carriage return, cost 1 less; if the record also
    // keeps its final returns, 2 less.
    for (size_t k = first; k < last; ++k) {
      const std::vector<unsigned char>& b = held_[k].bytes;
      if (!b.empty() && b.back() == '\r') --cost;
    }
  }
  if (keeps) --cost;
  return cost;
}

void DrLineJoins::Push(const unsigned char* p, size_t n, bool ended) {
  if (overflow_) {
    PushPast(p, n, ended);
    return;
  }
  if (held_.empty()) {
    // Entry i of both tables is the best reading of the first i held lines, so entry 0 stands for
    // no lines and costs nothing.
    split_.assign(1, Way());
    join_.assign(1, Way());
    open_.clear();
  }
  const size_t k = held_.size();
  Held& line = held_.push();
  line.bytes.assign(p, p + n);
  line.ended = ended;
  const size_t returns = TrailingReturns(p, n);
  // Taken without the carriage returns, as READ would give the line; Commit measures joined
  // records against these costs.
  line.readCost = Cost(p, n - returns);
  line.readDeparts = departs_;

  // The records that end with this line: alone, or going on from each open one.
  Way bestSplit, bestJoin;
  bool any = false;
  std::vector<Open>& next = next_;
  next.clear();
  // Adds a record of lines first to k to the best readings of the lines before it. Both tables
  // take the lowest cost, but on equal cost split_ takes fewer joins and join_ more, so comparing
  // them shows where joining is just as good. departs_ is that of the Score made for this call's
  // argument.
  auto consider = [&](size_t first, int64_t cost, bool keeps) {
    const int32_t joins = static_cast<int32_t>(k - first);
    const Way s{split_[first].cost + cost, split_[first].joins + joins, first, cost, departs_, keeps};
    const Way j{join_[first].cost + cost, join_[first].joins + joins, first, cost, departs_, keeps};
    if (!any || s.cost < bestSplit.cost || (s.cost == bestSplit.cost && s.joins < bestSplit.joins)) bestSplit = s;
    if (!any || j.cost < bestJoin.cost || (j.cost == bestJoin.cost && j.joins > bestJoin.joins)) bestJoin = j;
    any = true;
  };
  {
    const bool keeps = KeepsAt(n, returns, allRecords_);
    consider(k, Score(k, k, keeps), keeps);
    const uint32_t alive = GoesOnAt(n, allRecords_);
    if (alive != 0) next.push_back(Open{k, n, alive});
  }
  for (const Open& o : open_) {
    // The 1 is the line feed between them: 5 bytes held and a line of 4 make 10, not 9.
    const size_t whole = o.length + 1 + n;
    // As a whole record its carriage returns may be a value's bytes or its end.
    uint32_t fits = 0;
    for (size_t r = 0; r < records_.size(); ++r)
      if ((o.alive >> r & 1u) != 0 && whole - returns <= records_[r].end) fits |= 1u << r;
    if (fits == 0) continue;
    const bool keeps = KeepsAt(whole, returns, fits);
    consider(o.first, Score(o.first, k, keeps), keeps);
    // Only types that the record still fits stay alive, so the set can shrink with each line but
    // never grow.
    const uint32_t goes = GoesOnAt(whole, fits);
    if (goes == 0) continue;
    if (k + 1 - o.first < kMostLines) {
      next.push_back(Open{o.first, whole, goes});
    } else {
      // A record of more lines than the engine weighs: the lines of this
      // run are given out as READ reads them, counted.
      overflow_ = true;
    }
  }
  split_.push_back(bestSplit);
  join_.push_back(bestJoin);
  open_.swap(next);
  if (overflow_) {
    // From here on the run's lines are given out one by one, each with the
    // one after it in hand.
    open_.clear();
    // All lines held are given out, even those before the long record, save the last: whether a
    // line is counted depends on the length of the one after it.
    GiveOutPast(held_.size() - 1);
    if (!RunGoesOn()) EndPast();
  } else if (open_.empty()) {
    // No later line can join a held one, so the whole reading is final.
    Commit(held_.size());
  } else if (held_.size() >= kHeldLines) {
    // No record held goes on from before the oldest open one: the reading
    // up to it is given out, and the rest weighed again from there.
    size_t from = held_.size();
    // An open record holds fewer than kMostLines lines, so `from` is above 0 as long as kHeldLines
    // is no smaller than kMostLines. At 0 nothing would be given out and the same lines would be
    // pushed again.
    for (const Open& o : open_) from = std::min(from, o.first);
    Commit(from);
    Restart(from);
  }
}

void DrLineJoins::Finish() {
  if (overflow_) {
    EndPast();
    return;
  }
  Commit(held_.size());
  open_.clear();
}

void DrLineJoins::Commit(size_t boundary) {
  if (boundary == 0 || held_.empty()) return;
  // The records of the reading up to the boundary, last first; and which
  // lines the reading that joins where as good goes on from.
  std::vector<size_t>& ends = ends_;
  // The `back` links run from the boundary to the first line, so the ends are gathered in reverse
  // and the units are then made from the last one down, in file order.
  ends.clear();
  for (size_t b = boundary; b > 0; b = split_[b].back) ends.push_back(b);
  std::vector<uint8_t>& joinGoesOn = goesOn_;
  joinGoesOn.assign(boundary, 0);
  for (size_t b = boundary; b > 0;) {
    const size_t first = join_[b].back;
    for (size_t l = first; l + 1 < b; ++l) joinGoesOn[l] = 1;
    b = first;
  }
  for (size_t i = ends.size(); i > 0; --i) {
    const Way& way = split_[ends[i - 1]];
    const size_t first = way.back, last = ends[i - 1] - 1;
    Unit u;
    u.Lines = static_cast<int32_t>(last - first + 1);
    u.Ended = held_[last].ended;
    // Set where this reading ends a record but the one that prefers joins goes on past it.
    u.Tied = joinGoesOn[last];
    u.KeepsReturns = way.keeps;
    int64_t read = 0, readDeparts = 0;
    for (size_t l = first; l <= last; ++l) {
      read += held_[l].readCost;
      readDeparts += held_[l].readDeparts;
    }
    // What the record costs beyond its lines read one by one, below zero where joining is better:
    // lines of cost 2 and 1 joined at cost 1 give -2. Values is the same difference without the
    // departures.
    u.Cost = way.last - read;
    u.Values = (way.last - way.departs) - (read - readDeparts);
    out_.push_back(u);
    Text(first, last, way.keeps, NewOut());
  }
  held_.drop(boundary);
  if (held_.empty()) {
    split_.assign(1, Way());
    join_.assign(1, Way());
  }
}

// Gives out the first `count` lines singly, without their trailing returns. It looks at the line
// after each, so more than `count` lines must be held. greedy_ carries the length of the join so
// far from call to call, the next line already in it.
void DrLineJoins::GiveOutPast(size_t count) {
  for (size_t l = 0; l < count; ++l) {
    // Each line that the longest join from its record's first line goes on
    // from is counted.
    const size_t n = held_[l].bytes.size();
    greedy_ = greedy_ == kNoRecord ? n : greedy_;
    const size_t next = held_[l + 1].bytes.size();
    const bool goes = GoesOnAt(greedy_, allRecords_) != 0 && greedy_ + 1 + next <= LongestJoin();
    greedy_ = goes ? greedy_ + 1 + next : kNoRecord;
    Unit u;
    u.Ended = held_[l].ended;
    u.Tied = goes ? 1 : 0;
    out_.push_back(u);
    Text(l, l, false, NewOut());
  }
  held_.drop(count);
}

// Asks of the last held line both ways, as the end of the longest join and as a record's first
// line; the run ends only when neither can go on.
bool DrLineJoins::RunGoesOn() const {
  const size_t n = held_.back().bytes.size();
  return GoesOnAt(greedy_ == kNoRecord ? n : greedy_, allRecords_) != 0 || GoesOnAt(n, allRecords_) != 0;
}

void DrLineJoins::PushPast(const unsigned char* p, size_t n, bool ended) {
  Held& line = held_.push();
  line.bytes.assign(p, p + n);
  line.ended = ended;
  GiveOutPast(held_.size() - 1);
  if (!RunGoesOn()) EndPast();
}

// Gives out the one line still in hand and resets the tables, so that the next Push weighs from an
// empty start.
void DrLineJoins::EndPast() {
  if (!held_.empty()) {
    Unit u;
    u.Ended = held_.back().ended;
    out_.push_back(u);
    Text(held_.size() - 1, held_.size() - 1, false, NewOut());
    held_.clear();
  }
  overflow_ = false;
  greedy_ = kNoRecord;
  open_.clear();
  split_.assign(1, Way());
  join_.assign(1, Way());
}

void DrLineJoins::Restart(size_t from) {
  (void)from;
  // The lines are moved out first because Push fills held_ again; finding it empty, the first Push
  // also resets both tables, whose entries still count from the lines given out.
  Lines rest;
  std::swap(rest, held_);
  open_.clear();
  for (size_t k = 0; k < rest.size(); ++k) Push(rest[k].bytes.data(), rest[k].bytes.size(), rest[k].ended);
}

// Adds the byte buffer for the unit just queued: out_ and outBytes_ must grow and shrink together.
// A reused buffer may still hold old bytes, which Text clears.
std::vector<unsigned char>& DrLineJoins::NewOut() {
  if (spare_.empty()) {
    outBytes_.emplace_back();
  } else {
    outBytes_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  return outBytes_.back();
}

// Hands out the oldest record, or returns false and leaves both arguments alone when none is
// ready. The bytes are swapped, not copied, so what the caller's buffer held is lost to it.
bool DrLineJoins::Take(Unit& unit, std::vector<unsigned char>& bytes) {
  if (out_.empty()) return false;
  unit = out_.front();
  out_.pop_front();
  bytes.swap(outBytes_.front());
  // The caller's buffer is kept for a record to come.
  if (spare_.size() < kHeldLines) spare_.push_back(std::move(outBytes_.front()));
  outBytes_.pop_front();
  return true;
}
