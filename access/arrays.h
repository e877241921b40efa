// Growable arrays: 64-bit integers, arrays of them, and texts. Every
// addition reallocates to the new count.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

class DrInt64Array {
 public:
  int32_t Count = 0;
  int64_t* Items = nullptr;

  DrInt64Array() = default;
  DrInt64Array(const DrInt64Array& o);
  DrInt64Array& operator=(const DrInt64Array& o);
  virtual ~DrInt64Array();
  virtual int Add(int64_t v);
  virtual int Append(const DrInt64Array& o);
  virtual int64_t* At(int32_t index);
};

class DrDInt64Array {
 public:
  int32_t Count = 0;
  DrInt64Array* Items = nullptr;

  DrDInt64Array() = default;
  DrDInt64Array(const DrDInt64Array& o);
  DrDInt64Array& operator=(const DrDInt64Array& o);
  virtual ~DrDInt64Array();
  virtual int Add(const DrInt64Array& a);
  virtual DrInt64Array* At(int32_t index);
};

class DrVStringArray {
 public:
  int32_t Count = 0;
  VString* Items = nullptr;

  DrVStringArray() = default;
  DrVStringArray(const DrVStringArray&) = delete;
  DrVStringArray& operator=(const DrVStringArray&) = delete;
  virtual ~DrVStringArray();
  virtual int Add(const VString& t);
  virtual VString* At(int32_t index);
};

// An array of records that grows to eight slots and then doubles: the field
// descriptors of a record layout and the key field sets of a data file (a
// descriptor loaded many times holds thousands of fields, and growing by a
// fixed step would copy them all again and again).
template <typename T>
struct DrBlockArray {
  static constexpr int32_t Block = 8;

  int32_t Count = 0;
  int32_t Capacity = 0;
  T* Items = nullptr;

  DrBlockArray() = default;
  DrBlockArray(const DrBlockArray& s) : Count(s.Count), Capacity(s.Capacity) {
    Items = Capacity > 0 ? new T[static_cast<size_t>(Capacity)] : nullptr;
    for (int32_t i = 0; i < Count; i++) Items[i] = s.Items[i];
  }
  DrBlockArray& operator=(const DrBlockArray& s) {
    if (this == &s) return *this;
    if (Capacity < s.Count) {
      delete[] Items;
      Capacity = s.Capacity;
      Items = Capacity > 0 ? new T[static_cast<size_t>(Capacity)] : nullptr;
    }
    Count = s.Count;
    for (int32_t i = 0; i < Count; i++) Items[i] = s.Items[i];
    return *this;
  }
  ~DrBlockArray() { delete[] Items; }

  void Add(const T& item) {
    if (Count == Capacity) {
      T copy = item;  // item may live in this array
      const int32_t grown = Capacity < Block ? Capacity + Block : 2 * Capacity;
      T* items = new T[static_cast<size_t>(grown)];
      for (int32_t i = 0; i < Count; i++) items[i] = Items[i];
      delete[] Items;
      Items = items;
      Capacity = grown;
      Items[Count++] = copy;
      return;
    }
    Items[Count++] = item;
  }
};
