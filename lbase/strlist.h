// String lists, counted string arrays, integer arrays and the PICTURE
// repeat-count expansion.
#ifndef LBASE_STRLIST_H
#define LBASE_STRLIST_H

#include <ostream>

#include "lbase/vstring.h"

struct VStringListElt {
  VString text;
  VStringListElt* next = nullptr;
};

// Singly linked, owning list of VStrings: error lists, file-name lists,
// argument lists. Every copy is deep.
class VStringList {
 public:
  VStringList() = default;
  VStringList(const VStringList& other);
  VStringList& operator=(const VStringList& other);
  ~VStringList();

  void Clear();
  int Count() const;
  bool IsEmpty() const { return first_ == nullptr; }
  const VStringListElt* First() const { return first_; }
  VStringListElt* First() { return first_; }

  void Append(const VString& s);
  VStringList& Prepend(const VString& s);
  // Replaces the contents by a copy of the other list.
  void CopyFrom(const VStringList& other);
  // Moves every element of other behind the last (or before the first)
  // element; other becomes empty and no text is copied.
  void AppendList(VStringList& other);
  void PrependList(VStringList& other);

 private:
  VStringListElt* first_ = nullptr;
};

// Writes "CL{ a, b }CL".
std::ostream& operator<<(std::ostream& os, const VStringList& list);

// Fixed-capacity array of VStrings with the number in use. As the target of
// a string-list option its items, &count and capacity go into the record.
class VStringArray {
 public:
  explicit VStringArray(int capacity);
  VStringArray(const VStringArray& other);
  VStringArray& operator=(const VStringArray& other);
  ~VStringArray();
  // Appends a copy while count is below capacity; a full array is left as
  // it is (the result is then false).
  bool Add(const VString& s);

  int count = 0;
  int capacity = 0;
  VString* items = nullptr;
};

class IntArray {
 public:
  explicit IntArray(int capacity);
  IntArray(const IntArray& other);
  IntArray& operator=(const IntArray& other);
  ~IntArray();
  bool Add(int v);

  int count = 0;
  int capacity = 0;
  int* items = nullptr;
};

struct VStringCount {
  VString text;
  int count = 0;
};

// Growable array of texts, each with the number of times it was added;
// kept in insertion order or sorted (see FindOrAdd).
class VStringCountArray {
 public:
  VStringCountArray();
  explicit VStringCountArray(int capacity);
  // One first cell in use (the source-file registry's placeholder).
  explicit VStringCountArray(const VString& first);
  VStringCountArray(const VStringCountArray&) = delete;
  VStringCountArray& operator=(const VStringCountArray&) = delete;
  ~VStringCountArray();

  int Insert(const VStringCount& cell, int index);
  // Finds s and counts the find, or adds it with count 1 (when insert is
  // nonzero); returns its index, or -1 when it is absent and insert is 0.
  // With ordered nonzero the cells are kept in ascending Compare order.
  int FindOrAdd(const VString& s, int ordered, int insert);

  VStringCount* cells = nullptr;
  int count = 0;
  int capacity = 0;
};

// Expands the repeat counts of a PICTURE string: X(3) gives XXX. 0, or a
// nonzero character code with the message in err (out is then empty):
// '#' starts with '(', '"' unclosed repeat, 'r' repeat count that is not a
// number, 'L' repeat count that makes the text longer than a VString holds.
int VogUnrollPicStr(const VString& pic, VString& out, VString& err);

#endif
