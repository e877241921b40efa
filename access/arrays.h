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
