// Typed values of record fields: the value decoded from the current record
// and the operand of a field's condition test.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

// Value kinds (GetKind).
enum : uint8_t {
  DR_KIND_BASE = 0,
  DR_KIND_UNKNOWN = 1,
  DR_KIND_INT = 2,
  DR_KIND_FIXED = 3,
  DR_KIND_STRING = 4,
  DR_KIND_FLOAT = 5,
  DR_KIND_DATETIME = 6
};

// Operator codes of Compare. 101..106 compare texts without regard to case.
enum : uint16_t {
  DR_OP_NONE = 0,
  DR_OP_EQ = 1,
  DR_OP_NE = 2,
  DR_OP_GT = 3,
  DR_OP_LT = 4,
  DR_OP_GE = 5,
  DR_OP_LE = 6,
  DR_OP_NOCASE = 100
};

// The base class doubles as the placeholder value ("*N/A*").
class DrDataValue {
 public:
  int32_t Available = 1;

  DrDataValue() = default;
  DrDataValue(const DrDataValue&) = delete;
  virtual DrDataValue& operator=(const DrDataValue& v);
  virtual ~DrDataValue();
  virtual uint8_t GetKind() const;
  virtual VString AsText(int trim) const;
  virtual bool Compare(const DrDataValue& operand, const uint16_t* op) const;
  virtual int32_t SetAvailable(int32_t flag);
};

class DrUnknownValue : public DrDataValue {
 public:
  unsigned char* Bytes = nullptr;
  int32_t Size = 0;

  DrUnknownValue() = default;
  // The bytes are owned: copies go through CopyValue or DrCloneValue.
  DrUnknownValue& operator=(const DrUnknownValue&) = delete;
  using DrDataValue::operator=;
  ~DrUnknownValue() override;
  uint8_t GetKind() const override;
  VString AsText(int trim) const override;
  virtual void CopyValue(const DrUnknownValue& v);
  // Replaces the bytes (the buffer is reallocated only when the size differs).
  void SetBytes(const unsigned char* bytes, int32_t size);
};

class DrIntValue : public DrDataValue {
 public:
  int64_t Int = 0;
  // Int holds the bits of an unsigned number above INT64_MAX (an unsigned
  // 8-byte binary field).
  bool Unsigned = false;

  DrIntValue() = default;
  explicit DrIntValue(int64_t v) : Int(v) {}
  using DrDataValue::operator=;
  ~DrIntValue() override;
  uint8_t GetKind() const override;
  VString AsText(int trim) const override;
  bool Compare(const DrDataValue& operand, const uint16_t* op) const override;
  virtual void CopyValue(const DrIntValue& v);
};

class DrFixedValue : public DrDataValue {
 public:
  int64_t Mantissa = 0;
  int32_t Scale = 0;
  // As DrIntValue::Unsigned, for the mantissa.
  bool Unsigned = false;

  DrFixedValue() = default;
  DrFixedValue(int64_t mantissa, int32_t scale) : Mantissa(mantissa), Scale(scale) {}
  using DrDataValue::operator=;
  ~DrFixedValue() override;
  uint8_t GetKind() const override;
  VString AsText(int trim) const override;
  bool Compare(const DrDataValue& operand, const uint16_t* op) const override;
  virtual void CopyValue(const DrFixedValue& v);
};

class DrStringValue : public DrDataValue {
 public:
  VString Text;

  DrStringValue() = default;
  explicit DrStringValue(const VString& t) : Text(t) {}
  using DrDataValue::operator=;
  ~DrStringValue() override;
  uint8_t GetKind() const override;
  VString AsText(int trim) const override;
  bool Compare(const DrDataValue& operand, const uint16_t* op) const override;
  virtual void CopyValue(const DrStringValue& v);
  // The text in quotes with every quote character doubled (quote 0: no quotes).
  VString AsQuotedText(char quote, int trim) const;
};

class DrFloatValue : public DrDataValue {
 public:
  double Real = 0.0;

  DrFloatValue() = default;
  explicit DrFloatValue(double v) : Real(v) {}
  using DrDataValue::operator=;
  ~DrFloatValue() override;
  uint8_t GetKind() const override;
  VString AsText(int trim) const override;
  bool Compare(const DrDataValue& operand, const uint16_t* op) const override;
  virtual void CopyValue(const DrFloatValue& v);
};

// A date and/or time; -1 in a part means absent or unreadable. It prints and
// compares like the base value; FormatDateTime gives its text.
class DrDateTimeValue : public DrDataValue {
 public:
  int32_t HasDate = 0;
  int32_t HasTime = 0;
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;

  DrDateTimeValue() = default;
  DrDateTimeValue(int32_t year, int32_t month, int32_t day);
  using DrDataValue::operator=;
  ~DrDateTimeValue() override;
  uint8_t GetKind() const override;
  void CopyParts(const DrDateTimeValue& v);  // flag and every part

  VString FormatDateTime() const;
  void SetTime(int32_t hour, int32_t minute, int32_t second);
  void SetSecondsOfDay(int32_t seconds);
  int32_t GetSecondsOfDay() const;
};

// A new value of the same kind and payload; null for null.
DrDataValue* DrCloneValue(const DrDataValue* v);
// A new value of the kind (1-5); any other kind gives a base value.
DrDataValue* DrNewValue(int kind);
double DrFixedToDouble(int64_t mantissa, int32_t scale);
// The decimal digits of |v| (the smallest int64 included; "0" for zero),
// NUL-terminated, into out (room for 21 characters); returns their number.
int DrMagnitudeDigits(int64_t v, char* out);
// The decimal digits of an unsigned number, NUL-terminated; returns their count.
int DrUnsignedDigits(uint64_t v, char* out);
