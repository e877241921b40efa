// Unique field names of one record layout: the names its fields have, and
// the rule that turns a name already taken into a free one. The RDD parser
// keeps one for all the RDD files of a layout, since a descriptor loaded
// many times holds thousands of fields whose cut names are the same.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "lbase/vstring.h"

struct DrRecordDescr;

class DrFieldNames {
 public:
  // The names of the layout's fields.
  explicit DrFieldNames(const DrRecordDescr& record);

  void Add(const VString& name);

  // The name, or while it is taken, its first (maxNameLength - digits of n
  // - 1) characters, "_" and n, for n = 1, 2, ..., each step cutting the
  // name the step before made.
  VString Unique(const VString& name, int32_t maxNameLength);

 private:
  std::unordered_set<std::string> names_;
  // Names are only ever added, so the steps that gave a taken name once
  // give one again: a name asked for again resumes after its last step.
  std::unordered_map<std::string, std::pair<int, VString>> resume_;
};
