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

int DrCoverKeyPart(int32_t offset, int32_t length, const DrRecordDescr& record, DrDInt64Array& out) {
  out = DrDInt64Array();
  const int64_t last = int64_t(offset) + length - 1;
  int32_t start = 0;
  for (;;) {
    const int32_t i = DrFindFieldByOffset(record, offset, start);
    if (i < 0) break;
    start = i + 1;
    const DrFieldDescr& f = record.Fields.Items[i];
    if (f.Length <= 0) continue;
    const int64_t end = int64_t(f.Offset) + f.Length - 1;
    if (end > last) continue;
    DrInt64Array seq;
    seq.Add(i);
    if (end == last) {
      out.Add(seq);
      continue;
    }
    DrDInt64Array rest;
    DrCoverKeyPart(f.Offset + f.Length, length - f.Length, record, rest);
    for (int32_t r = 0; r < rest.Count; ++r) {
      DrInt64Array combined(seq);
      combined.Append(rest.Items[r]);
      out.Add(combined);
    }
  }
  return out.Count > 0 ? 1 : 0;
}

int DrBuildKeyFieldSets(const DrCobolFieldCoordArray& parts, DrRecordDescr* record, int32_t keyNo,
                        int32_t dupLen, DrKeyFieldSetArray& out) {
  out = DrKeyFieldSetArray();
  if (!record) return 0;
  const int32_t n = parts.Count;
  std::vector<DrDInt64Array> covers(size_t(n > 0 ? n : 0));
  for (int32_t p = 0; p < n; ++p)
    if (!DrCoverKeyPart(parts.Items[p].Offset, parts.Items[p].Length, *record, covers[size_t(p)])) return 0;
  std::vector<int32_t> counter(size_t(n > 0 ? n : 0), 0);
  DrKeyFieldSetArray built;
  for (;;) {
    DrKeyFieldSet set;
    set.KeyNo = keyNo;
    set.DupLen = dupLen;
    set.Record = record;
    // A combination of more than the fields a set holds is left out.
    bool fits = true;
    for (int32_t p = 0; p < n && fits; ++p) {
      const DrInt64Array& seq = covers[size_t(p)].Items[counter[size_t(p)]];
      for (int32_t k = 0; k < seq.Count && fits; ++k) {
        if (set.FieldCount >= DrKeyFieldSet::MaxFields) {
          fits = false;
        } else {
          set.Fields[set.FieldCount++] = int32_t(seq.Items[k]);
        }
      }
    }
    if (fits) built.Add(set);
    int32_t p = 0;
    while (p < n) {
      if (++counter[size_t(p)] < covers[size_t(p)].Count) break;
      counter[size_t(p)] = 0;
      ++p;
    }
    if (p == n) break;
  }
  if (built.Count == 0) return 0;
  out = built;
  return 1;
}

int32_t DrRecordDescr::FindFieldByOffset(int32_t offset, int32_t start) const {
  return DrFindFieldByOffset(*this, offset, start);
}
