#include "access/field_names.h"

#include "access/field.h"

namespace {

std::string Key(const VString& name) { return std::string(name.CStr(), size_t(name.Len())); }

bool BeginsWithDigit(const VString& name) { return name.Len() > 0 && name[0] >= '0' && name[0] <= '9'; }

int DecimalDigits(int n) {
  int d = 1;
  while (n >= 10) {
    n /= 10;
    d++;
  }
  return d;
}

}  // namespace

DrFieldNames::DrFieldNames(const DrRecordDescr& record) {
  for (int32_t i = 0; i < record.Fields.Count; i++) taken_.insert(Key(record.Fields.Items[i].Name));
}

void DrFieldNames::Reserve(const VString& name) { reserved_.insert(Key(name)); }

void DrFieldNames::NameColumns(DrRecordDescr& record, int32_t first, int32_t maxNameLength) {
  const int32_t keep = maxNameLength < 0 ? 0 : maxNameLength;
  for (int32_t i = first < 0 ? 0 : first; i < record.Fields.Count; i++) {
    VString& name = record.Fields.Items[i].Name;
    // A name given a letter is no field's own: it yields to a field that
    // bears it, as a cut name does.
    const VString asked = BeginsWithDigit(name) ? VString(&kLetter, 1) + name : name;
    const bool own = asked.Len() == name.Len() && name.Len() <= keep;
    name = Unique(asked.Len() <= keep ? asked : asked.SubStr(0, keep), own, maxNameLength);
    taken_.insert(Key(name));
  }
}

VString DrFieldNames::Unique(const VString& name, bool own, int32_t maxNameLength) {
  const std::string asked = Key(name);
  // A field's own name is reserved for it; a cut one must be no other's.
  if (taken_.count(asked) == 0 && (own || reserved_.count(asked) == 0)) return name;
  VString full = name;
  int n = 1;
  const auto resume = resume_.find(asked);
  if (resume != resume_.end()) {
    n = resume->second.first + 1;
    full = resume->second.second;
  }
  int last = 0;
  for (; last == 0 || !Free(Key(full)); n++) {
    int keep = maxNameLength - DecimalDigits(n) - 1;
    if (keep < 0) keep = 0;
    full = VStringPrintf("%s_%d", full.SubStr(0, keep).CStr(), n);
    last = n;
  }
  resume_[asked] = {last, full};
  return full;
}
