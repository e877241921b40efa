// Column names of one record layout: a field whose own name fits keeps it,
// and a name that must be cut (or that another field already bears) is
// numbered into a name that no column and no other field's own name has.
// A name that begins with a digit (a COBOL name may) gets a letter in front,
// since a column's name must begin with one.
// The RDD parser keeps one for all the RDD files of a layout, since a
// descriptor loaded many times holds thousands of fields whose cut names
// are the same.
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
  // The names of the layout's fields, which stay as they are.
  explicit DrFieldNames(const DrRecordDescr& record);

  // A new field's own name: no name cut or numbered for another field takes it.
  void Reserve(const VString& name);

  // Names the fields from first on, in their order: a field keeps its own
  // name when it fits maxNameLength, begins with no digit and no column has
  // it yet; otherwise its name (with kLetter in front when it begins with a
  // digit) cut to maxNameLength, when that is free, or else the name
  // numbered in steps (its first maxNameLength - digits of n - 1
  // characters, "_" and n, for n = 1, 2, ..., each step cutting the name
  // the step before made) up to the first that is free. Free: no column
  // and no other field's own name (Reserve) has it.
  void NameColumns(DrRecordDescr& record, int32_t first, int32_t maxNameLength);

  // What a name that begins with a digit gets in front (as R names such a
  // column when it reads one).
  static constexpr char kLetter = 'X';

 private:
  VString Unique(const VString& name, bool own, int32_t maxNameLength);
  bool Free(const std::string& name) const { return taken_.count(name) == 0 && reserved_.count(name) == 0; }

  std::unordered_set<std::string> taken_;     // the columns named so far
  std::unordered_set<std::string> reserved_;  // the fields' own names
  // Names are only ever added, so the steps that gave a taken name once
  // give one again: a name asked for again resumes after its last step.
  std::unordered_map<std::string, std::pair<int, VString>> resume_;
};
