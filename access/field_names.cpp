#include "access/field_names.h"

#include "access/field.h"

namespace {

std::string Key(const VString& name) { return std::string(name.CStr(), size_t(name.Len())); }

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
  for (int32_t i = 0; i < record.Fields.Count; i++) Add(record.Fields.Items[i].Name);
}

void DrFieldNames::Add(const VString& name) { names_.insert(Key(name)); }

VString DrFieldNames::Unique(const VString& name, int32_t maxNameLength) {
  const std::string asked = Key(name);
  VString full = name;
  int n = 1;
  const auto resume = resume_.find(asked);
  if (resume != resume_.end()) {
    n = resume->second.first + 1;
    full = resume->second.second;
  }
  int last = 0;
  for (; names_.count(Key(full)) != 0; n++) {
    int keep = maxNameLength - DecimalDigits(n) - 1;
    if (keep < 0) keep = 0;
    full = VStringPrintf("%s_%d", full.SubStr(0, keep).CStr(), n);
    last = n;
  }
  if (last > 0) resume_[asked] = {last, full};
  return full;
}
