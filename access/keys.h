// Key values in their stored COBOL byte form, key-part coordinates, and the
// covering of key parts by layout fields (key field sets).
#pragma once

#include <cstdint>

#include "lbase/lvstring.h"
#include "lbase/vstring.h"

struct DrRecordDescr;
struct DrKeyFieldSetArray;

// Counted arrays of owned items, reallocated to the exact count on every
// change: key parts, coordinates, and the levels and keys of an index.
template <class T>
void DrAssignItems(T*& items, int32_t& count, const T* from, int32_t n) {
  delete[] items;
  items = nullptr;
  count = 0;
  if (n <= 0) return;
  items = new T[n];
  for (int32_t i = 0; i < n; ++i) items[i] = from[i];
  count = n;
}

template <class T>
void DrAppendItem(T*& items, int32_t& count, const T& item) {
  T* grown = new T[count + 1];
  for (int32_t i = 0; i < count; ++i) grown[i] = items[i];
  grown[count] = item;  // item may live in the old array: copied before it goes
  delete[] items;
  items = grown;
  ++count;
}

// One part of a key value.
class DrCobolValue {
 public:
  LVString Bytes;
  uint16_t Usage = 1;
  uint8_t Sign = 0;
  int32_t SpecialValue = 0;  // 0 none, 1 low value, 2 high value
  int32_t MatchAll = 0;

  DrCobolValue() = default;
  DrCobolValue(const DrCobolValue&) = default;
  DrCobolValue& operator=(const DrCobolValue&) = default;
  virtual ~DrCobolValue() = default;

  virtual VString DebugPrint() const;
  virtual int Matches(const DrCobolValue& other, const DrCobolValue& limit) const;

  int IsEqual(const DrCobolValue& other) const;
  int IsGreater(const DrCobolValue& other) const;

  // The part's bytes and their count.
  const unsigned char* Data() const;
  uint32_t Length() const;
  // Replaces the bytes by n bytes from p (n zero bytes when p is null).
  void SetBytes(const unsigned char* p, uint32_t n);
};

// One key value: its parts in key order.
class DrCobolValueArray {
 public:
  int32_t Count = 0;
  DrCobolValue* Items = nullptr;

  DrCobolValueArray() = default;
  DrCobolValueArray(const DrCobolValueArray& other);
  virtual DrCobolValueArray& operator=(const DrCobolValueArray& other);
  virtual DrCobolValueArray& SetPartial(const unsigned char* data, uint32_t length);
  virtual DrCobolValueArray& SetFromBytes(const unsigned char* p);
  virtual DrCobolValueArray& SetFromText(const char* p);
  virtual LVString Concat() const;
  virtual DrCobolValueArray& SetSpecialValue(int32_t v);
  virtual int PropagateUS(const DrCobolValueArray& other, VString& errorText);
  virtual ~DrCobolValueArray();
  virtual void Add(const DrCobolValue& part);
  virtual VString DebugPrint() const;
  virtual int IsHighValue() const;

  int Matches(const DrCobolValueArray& other, const DrCobolValueArray& limit) const;
  int IsEqual(const DrCobolValueArray& other) const;
  int IsGreaterOrEqual(const DrCobolValueArray& other) const;
  int IsGreater(const DrCobolValueArray& other) const;

  // Sum of the part lengths.
  uint32_t TotalLength() const;
};

// Offset and length of one key part in the record.
class DrCobolFieldCoord {
 public:
  int32_t Offset = 0;
  int32_t Length = 0;
  DrCobolFieldCoord() = default;
  DrCobolFieldCoord(int32_t offset, int32_t length) : Offset(offset), Length(length) {}
  DrCobolFieldCoord(const DrCobolFieldCoord&) = default;
  DrCobolFieldCoord& operator=(const DrCobolFieldCoord&) = default;
  virtual ~DrCobolFieldCoord() = default;
};

class DrCobolFieldCoordArray {
 public:
  int32_t Count = 0;
  DrCobolFieldCoord* Items = nullptr;

  DrCobolFieldCoordArray() = default;
  DrCobolFieldCoordArray(const DrCobolFieldCoordArray& other);
  virtual DrCobolFieldCoordArray& operator=(const DrCobolFieldCoordArray& other);
  virtual ~DrCobolFieldCoordArray();
  virtual void Add(const DrCobolFieldCoord& coord);
  virtual int32_t TotalLength() const;
};

class DrDInt64Array;

// Position of the first field at or after start whose offset is the given
// one; -1 when there is none.
int32_t DrFindFieldByOffset(const DrRecordDescr& record, int32_t offset, int32_t start);

// The most key field sets one key gets, and the most covers of one key
// part that are listed. A layout can tile a key in more ways than anyone
// could use (two tables of one-byte elements redefining a 26-byte key give
// 2^26): the first ones in layout order serve every key read.
constexpr int32_t DrMaxKeyFieldSets = 64;

// The sequences of consecutive layout fields that tile the byte range
// [offset, offset + length) exactly, in layout order: those of at most the
// fields a key field set holds, and at most DrMaxKeyFieldSets of them. 1
// when there is at least one.
int DrCoverKeyPart(int32_t offset, int32_t length, const DrRecordDescr& record, DrDInt64Array& out);

// The key field sets of one index: one per combination of covers of its
// parts, at most DrMaxKeyFieldSets. 1 on success, 0 when a part has no
// cover (out stays empty). *complete (when asked) tells whether every
// combination was kept.
int DrBuildKeyFieldSets(const DrCobolFieldCoordArray& parts, DrRecordDescr* record, int32_t keyNo,
                        int32_t dupLen, DrKeyFieldSetArray& out, bool* complete = nullptr);
