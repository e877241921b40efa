#include "access/arrays.h"

#include <new>

// ---- DrInt64Array ----

DrInt64Array::DrInt64Array(const DrInt64Array& o) { *this = o; }

DrInt64Array& DrInt64Array::operator=(const DrInt64Array& o) {
  if (this == &o) return *this;
  int64_t* items = nullptr;
  if (o.Count > 0) {
    items = new int64_t[static_cast<size_t>(o.Count)];
    for (int32_t i = 0; i < o.Count; i++) items[i] = o.Items[i];
  }
  delete[] Items;
  Items = items;
  Count = o.Count > 0 ? o.Count : 0;
  return *this;
}

DrInt64Array::~DrInt64Array() { delete[] Items; }

int DrInt64Array::Add(int64_t v) {
  auto* items = new (std::nothrow) int64_t[static_cast<size_t>(Count) + 1];
  if (items == nullptr) return 0;
  for (int32_t i = 0; i < Count; i++) items[i] = Items[i];
  items[Count] = v;
  delete[] Items;
  Items = items;
  Count++;
  return 1;
}

int DrInt64Array::Append(const DrInt64Array& o) {
  if (Count == 0 && o.Count == 0) return 1;
  int32_t oc = o.Count;  // o may be this array
  auto* items = new (std::nothrow) int64_t[static_cast<size_t>(Count) + static_cast<size_t>(oc)];
  if (items == nullptr) return 0;
  for (int32_t i = 0; i < Count; i++) items[i] = Items[i];
  for (int32_t i = 0; i < oc; i++) items[Count + i] = o.Items[i];
  delete[] Items;
  Items = items;
  Count += oc;
  return 1;
}

int64_t* DrInt64Array::At(int32_t index) { return Items + index; }

// ---- DrDInt64Array ----

DrDInt64Array::DrDInt64Array(const DrDInt64Array& o) { *this = o; }

DrDInt64Array& DrDInt64Array::operator=(const DrDInt64Array& o) {
  if (this == &o) return *this;
  DrInt64Array* items = nullptr;
  if (o.Count > 0) {
    items = new DrInt64Array[static_cast<size_t>(o.Count)];
    for (int32_t i = 0; i < o.Count; i++) items[i] = o.Items[i];
  }
  delete[] Items;
  Items = items;
  Count = o.Count > 0 ? o.Count : 0;
  return *this;
}

DrDInt64Array::~DrDInt64Array() { delete[] Items; }

int DrDInt64Array::Add(const DrInt64Array& a) {
  auto* items = new (std::nothrow) DrInt64Array[static_cast<size_t>(Count) + 1];
  if (items == nullptr) return 0;
  for (int32_t i = 0; i < Count; i++) items[i] = Items[i];
  items[Count] = a;
  delete[] Items;
  Items = items;
  Count++;
  return 1;
}

DrInt64Array* DrDInt64Array::At(int32_t index) { return Items + index; }

// ---- DrVStringArray ----

DrVStringArray::~DrVStringArray() { delete[] Items; }

int DrVStringArray::Add(const VString& t) {
  auto* items = new (std::nothrow) VString[static_cast<size_t>(Count) + 1];
  if (items == nullptr) return 0;
  for (int32_t i = 0; i < Count; i++) items[i] = Items[i];
  items[Count] = t;
  delete[] Items;
  Items = items;
  Count++;
  return 1;
}

VString* DrVStringArray::At(int32_t index) { return Items + index; }
