#include "access/arrays.h"

#include <new>

namespace {

// The three arrays share their storage rules: every change allocates the
// new count exactly and copies the items over.

// Makes items a copy of the n items of source (n may be 0).
template <typename T>
void CopyItems(T*& items, int32_t& count, const T* source, int32_t n) {
  T* copy = nullptr;
  if (n > 0) {
    copy = new T[static_cast<size_t>(n)];
    for (int32_t i = 0; i < n; i++) copy[i] = source[i];
  }
  delete[] items;
  items = copy;
  count = n > 0 ? n : 0;
}

// Appends the n items of more (which may be items itself); 0 when memory
// runs out, the array unchanged.
template <typename T>
int AppendItems(T*& items, int32_t& count, const T* more, int32_t n) {
  T* grown = new (std::nothrow) T[static_cast<size_t>(count) + static_cast<size_t>(n)];
  if (grown == nullptr) return 0;
  for (int32_t i = 0; i < count; i++) grown[i] = items[i];
  for (int32_t i = 0; i < n; i++) grown[count + i] = more[i];
  delete[] items;
  items = grown;
  count += n;
  return 1;
}

}  // namespace

// ---- DrInt64Array ----

DrInt64Array::DrInt64Array(const DrInt64Array& o) { *this = o; }

DrInt64Array& DrInt64Array::operator=(const DrInt64Array& o) {
  if (this != &o) CopyItems(Items, Count, o.Items, o.Count);
  return *this;
}

DrInt64Array::~DrInt64Array() { delete[] Items; }

int DrInt64Array::Add(int64_t v) { return AppendItems(Items, Count, &v, 1); }

int DrInt64Array::Append(const DrInt64Array& o) {
  if (Count == 0 && o.Count == 0) return 1;
  return AppendItems(Items, Count, o.Items, o.Count);
}

int64_t* DrInt64Array::At(int32_t index) { return Items + index; }

// ---- DrDInt64Array ----

DrDInt64Array::DrDInt64Array(const DrDInt64Array& o) { *this = o; }

DrDInt64Array& DrDInt64Array::operator=(const DrDInt64Array& o) {
  if (this != &o) CopyItems(Items, Count, o.Items, o.Count);
  return *this;
}

DrDInt64Array::~DrDInt64Array() { delete[] Items; }

int DrDInt64Array::Add(const DrInt64Array& a) { return AppendItems(Items, Count, &a, 1); }

DrInt64Array* DrDInt64Array::At(int32_t index) { return Items + index; }

// ---- DrVStringArray ----

DrVStringArray::~DrVStringArray() { delete[] Items; }

int DrVStringArray::Add(const VString& t) { return AppendItems(Items, Count, &t, 1); }

VString* DrVStringArray::At(int32_t index) { return Items + index; }
