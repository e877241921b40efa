#include <algorithm>
#include <utility>
#include <vector>

#include "access/arrays.h"
#include "access/datafile.h"
#include "access/field.h"
#include "access/keys.h"

// ---- key field sets ----

int32_t DrFindFieldByOffset(const DrRecordDescr& record, int32_t offset, int32_t start) {
  if (start < 0) start = 0;
  for (int32_t i = start; i < record.Fields.Count; ++i)
    if (record.Fields.Items[i].Offset == offset) return i;
  return -1;
}

namespace {

// The layout's fields of positive length by offset, and within one offset
// in layout order: a cover is found without scanning the layout again for
// every byte it reaches.
class FieldsByOffset {
 public:
  explicit FieldsByOffset(const DrRecordDescr& record) : record_(record) {
    for (int32_t i = 0; i < record.Fields.Count; ++i)
      if (record.Fields.Items[i].Length > 0) items_.emplace_back(record.Fields.Items[i].Offset, i);
    std::sort(items_.begin(), items_.end());
  }
  // The first entry at an offset at or after `offset`.
  size_t LowerBound(int64_t offset) const {
    return size_t(std::lower_bound(items_.begin(), items_.end(), std::pair<int64_t, int32_t>(offset, -1)) -
                  items_.begin());
  }
  size_t Size() const { return items_.size(); }
  int64_t OffsetAt(size_t k) const { return items_[k].first; }
  int32_t FieldAt(size_t k) const { return items_[k].second; }
  int64_t EndAt(size_t k) const { return items_[k].first + record_.Fields.Items[items_[k].second].Length; }

 private:
  const DrRecordDescr& record_;
  std::vector<std::pair<int64_t, int32_t>> items_;  // (offset, position)
};

constexpr int kNoCover = 1 << 30;

// The covers of one byte range, in layout order (by the first field, then
// recursively by the following ones). A cover longer than a key field set
// holds is of no use and is not listed; nor is any after the first
// `maxCovers`. Before listing, the fewest fields that tile the rest of the
// range from each offset are counted backwards, so the walk never enters a
// path that cannot end in a cover: the work grows with the covers listed,
// not with the ways the layout could be tried.
class CoverWalk {
 public:
  CoverWalk(const FieldsByOffset& fields, int64_t offset, int64_t length, int32_t maxCovers)
      : fields_(fields), end_(offset + length), maxCovers_(maxCovers) {
    if (length <= 0) return;
    first_ = fields.LowerBound(offset);
    last_ = fields.LowerBound(end_);
    // From the last offset backwards: the fewest fields from each entry
    // (itself included), and from each offset the best of its entries.
    fewest_.assign(last_ - first_, kNoCover);
    for (size_t k = last_; k-- > first_;) {
      const int64_t e = fields_.EndAt(k);
      const int rest = e == end_ ? 0 : e < end_ ? FewestFrom(e) : kNoCover;
      if (rest != kNoCover) fewest_[k - first_] = rest + 1;
      const int64_t at = fields_.OffsetAt(k);
      if (offsets_.empty() || offsets_.back().first != at) offsets_.emplace_back(at, kNoCover);
      offsets_.back().second = std::min(offsets_.back().second, fewest_[k - first_]);
    }
    Walk(offset, 0);
  }

  std::vector<std::vector<int32_t>> covers;
  bool complete = true;  // no cover was left out for the limit on their number

 private:
  const FieldsByOffset& fields_;
  const int64_t end_;
  const int32_t maxCovers_;
  size_t first_ = 0, last_ = 0;
  std::vector<int> fewest_;
  std::vector<std::pair<int64_t, int>> offsets_;  // (offset, fewest fields from it), descending
  std::vector<int32_t> path_;

  // Fewest fields that tile [from, end); `from` lies after every entry
  // counted so far.
  int FewestFrom(int64_t from) const {
    const auto it = std::lower_bound(offsets_.begin(), offsets_.end(), from,
                                     [](const std::pair<int64_t, int>& o, int64_t v) { return o.first > v; });
    return it != offsets_.end() && it->first == from ? it->second : kNoCover;
  }

  void Walk(int64_t from, int depth) {
    if (from == end_) {
      covers.push_back(path_);
      return;
    }
    for (size_t k = fields_.LowerBound(from); k < last_ && fields_.OffsetAt(k) == from && complete; ++k) {
      if (fewest_[k - first_] == kNoCover || depth + fewest_[k - first_] > DrKeyFieldSet::MaxFields) continue;
      if (int32_t(covers.size()) >= maxCovers_) {
        complete = false;
        return;
      }
      path_.push_back(fields_.FieldAt(k));
      Walk(fields_.EndAt(k), depth + 1);
      path_.pop_back();
    }
  }
};

void ToArray(const std::vector<std::vector<int32_t>>& covers, DrDInt64Array& out) {
  out = DrDInt64Array();
  for (const std::vector<int32_t>& c : covers) {
    DrInt64Array seq;
    for (int32_t i : c) seq.Add(i);
    out.Add(seq);
  }
}

}  // namespace

int DrCoverKeyPart(int32_t offset, int32_t length, const DrRecordDescr& record, DrDInt64Array& out) {
  const FieldsByOffset fields(record);
  CoverWalk walk(fields, offset, length, DrMaxKeyFieldSets);
  ToArray(walk.covers, out);
  return out.Count > 0 ? 1 : 0;
}

int DrBuildKeyFieldSets(const DrCobolFieldCoordArray& parts, DrRecordDescr* record, int32_t keyNo,
                        int32_t dupLen, DrKeyFieldSetArray& out, bool* complete) {
  out = DrKeyFieldSetArray();
  if (complete != nullptr) *complete = true;
  if (!record) return 0;
  const int32_t n = parts.Count;
  const FieldsByOffset fields(*record);
  std::vector<std::vector<std::vector<int32_t>>> covers;
  bool whole = true;
  for (int32_t p = 0; p < n; ++p) {
    CoverWalk walk(fields, parts.Items[p].Offset, parts.Items[p].Length, DrMaxKeyFieldSets);
    if (walk.covers.empty()) return 0;
    whole = whole && walk.complete;
    covers.push_back(std::move(walk.covers));
  }
  // The combinations in odometer order, the first part turning fastest. A
  // combination of more fields than a set holds is left out; the number of
  // sets, and of combinations tried, is bounded.
  std::vector<size_t> counter(size_t(n > 0 ? n : 0), 0);
  DrKeyFieldSetArray built;
  for (int64_t tried = 0;; ++tried) {
    if (built.Count >= DrMaxKeyFieldSets || tried >= int64_t(DrMaxKeyFieldSets) * DrMaxKeyFieldSets) {
      whole = false;
      break;
    }
    DrKeyFieldSet set;
    set.KeyNo = keyNo;
    set.DupLen = dupLen;
    set.Record = record;
    bool fits = true;
    for (int32_t p = 0; p < n && fits; ++p) {
      const std::vector<int32_t>& seq = covers[size_t(p)][counter[size_t(p)]];
      fits = set.FieldCount + int32_t(seq.size()) <= DrKeyFieldSet::MaxFields;
      for (size_t k = 0; k < seq.size() && fits; ++k) set.Fields[set.FieldCount++] = seq[k];
    }
    if (fits) built.Add(set);
    int32_t p = 0;
    while (p < n) {
      if (++counter[size_t(p)] < covers[size_t(p)].size()) break;
      counter[size_t(p)] = 0;
      ++p;
    }
    if (p == n) break;
  }
  if (complete != nullptr) *complete = whole;
  if (built.Count == 0) return 0;
  out = built;
  return 1;
}

int32_t DrRecordDescr::FindFieldByOffset(int32_t offset, int32_t start) const {
  return DrFindFieldByOffset(*this, offset, start);
}
