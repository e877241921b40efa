/*
 * Fills, compares and prints key values held as a row of byte parts, and keeps the row of offsets
 * and lengths that goes with them. The array methods walk their parts from first to last and leave
 * the byte work to the single part. A part's current byte count doubles as its defined length, so
 * parts must be added with their sizes before SetFromBytes or SetPartial can cut a buffer into
 * them. SpecialValue and MatchAll override the bytes in comparisons, and filling from a buffer
 * clears SpecialValue.
 */
#include "access/keys.h"

#include <cstring>
#include <new>
#include <string>

#include "access/status.h"

// ---- one part ----

const unsigned char* DrCobolValue::Data() const { return reinterpret_cast<const unsigned char*>(Bytes.Text()); }
uint32_t DrCobolValue::Length() const { return uint32_t(Bytes.Len()); }

// The new bytes are assembled aside and assigned last, so p may point into the bytes being
// replaced. With n = 0 the part becomes empty, whatever p is.
void DrCobolValue::SetBytes(const unsigned char* p, uint32_t n) {
  LVString fresh;
  if (n > 0) {
    if (p) {
      fresh.AppendBuf(reinterpret_cast<const char*>(p), int(n), 0);
    } else {
      // The trailing parentheses zero the block; without them its contents would be indeterminate.
      unsigned char* zeros = new unsigned char[n]();
      fresh.AppendBuf(reinterpret_cast<const char*>(zeros), int(n), 0);
      delete[] zeros;
    }
  }
  Bytes = fresh;
}

VString DrCobolValue::DebugPrint() const {
  VString out("\n*** DrCobolValue: Debug Print");
  out += VStringPrintf("\n*** Usage=%d sign=%d spec_value=%d equal=%d", unsigned(Usage), unsigned(Sign),
                       int(SpecialValue), int(MatchAll));
  if (Length() > 0) {
    // Two hex digits and a blank per byte, in slices that stay well inside
    // the formatter's buffer.
    static const char hex[] = "0123456789ABCDEF";
    std::string text(" value hex=");
    const unsigned char* d = Data();
    for (uint32_t i = 0; i < Length(); ++i) {
      text += hex[d[i] >> 4];
      text += hex[d[i] & 15];
      text += ' ';
    }
    // The text is cut at 60000 characters: 11 for the label and three per byte, so 19996 bytes
    // appear whole.
    out += VString(text.data(), int(text.size() > 60000 ? 60000 : text.size()));
  }
  return out;
}

// The order of the tests decides. A limit with MatchAll accepts everything, even low against high;
// MatchAll on either side then accepts only a partner without a special value. Ordinary bytes are
// compared over the shortest of the three lengths: ABCD matches ABXY under a limit of 2 bytes, but
// not under one of 3.
int DrCobolValue::Matches(const DrCobolValue& other, const DrCobolValue& limit) const {
  if (limit.MatchAll) return 1;
  if (MatchAll && other.SpecialValue == 0) return 1;
  if (other.MatchAll && SpecialValue == 0) return 1;
  if (SpecialValue && other.SpecialValue) return SpecialValue == other.SpecialValue ? 1 : 0;
  if (SpecialValue || other.SpecialValue) return 0;
  uint32_t n = Length();
  if (other.Length() < n) n = other.Length();
  if (limit.Length() < n) n = limit.Length();
  if (n == 0) return 1;
  return std::memcmp(Data(), other.Data(), n) == 0 ? 1 : 0;
}

// Here special values are settled before MatchAll, and the shorter length decides, so AB equals
// ABC.
int DrCobolValue::IsEqual(const DrCobolValue& other) const {
  if (SpecialValue && other.SpecialValue) return SpecialValue == other.SpecialValue ? 1 : 0;
  if (SpecialValue || other.SpecialValue) return 0;
  if (MatchAll || other.MatchAll) return 1;
  uint32_t n = Length() < other.Length() ? Length() : other.Length();
  if (n == 0) return 1;
  return std::memcmp(Data(), other.Data(), n) == 0 ? 1 : 0;
}

// Ranks low value below and high value above ordinary bytes, which compare unsigned: 0x80 is above
// 0x7F. When one part is a prefix of the other, the answer is 0 in both directions. MatchAll is
// not looked at; CompareArrays skips such parts beforehand.
int DrCobolValue::IsGreater(const DrCobolValue& other) const {
  if (SpecialValue && other.SpecialValue) return SpecialValue > other.SpecialValue ? 1 : 0;
  if (SpecialValue) return SpecialValue == 2 ? 1 : 0;
  if (other.SpecialValue) return other.SpecialValue == 1 ? 1 : 0;
  uint32_t n = Length() < other.Length() ? Length() : other.Length();
  const unsigned char* a = Data();
  const unsigned char* b = other.Data();
  for (uint32_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : 0;
  return 0;
}

// ---- one key value ----

DrCobolValueArray::DrCobolValueArray(const DrCobolValueArray& other) { *this = other; }

DrCobolValueArray& DrCobolValueArray::operator=(const DrCobolValueArray& other) {
  // DrAssignItems deletes the target's items before it copies, so self-assignment would destroy
  // the source.
  if (this != &other) DrAssignItems(Items, Count, other.Items, other.Count);
  return *this;
}

DrCobolValueArray::~DrCobolValueArray() { delete[] Items; }

// Every call reallocates the array, so pointers into Items from before it are no longer valid.
void DrCobolValueArray::Add(const DrCobolValue& part) { DrAppendItem(Items, Count, part); }

// Cuts p by the present part lengths: parts of 4 and 2 bytes take bytes 0-3 and 4-5. The buffer
// must hold TotalLength() bytes, as no length is passed to check against.
DrCobolValueArray& DrCobolValueArray::SetFromBytes(const unsigned char* p) {
  uint32_t pos = 0;
  for (int32_t i = 0; i < Count; ++i) {
    uint32_t n = Items[i].Length();
    Items[i].SetBytes(n ? p + pos : nullptr, n);
    Items[i].SpecialValue = 0;
    Items[i].MatchAll = 0;
    pos += n;
  }
  return *this;
}

// No terminating zero is looked for; the text must be as long as all parts together.
DrCobolValueArray& DrCobolValueArray::SetFromText(const char* p) {
  return SetFromBytes(reinterpret_cast<const unsigned char*>(p));
}

// Parts the buffer does not reach become MatchAll, which makes a leading piece of a key usable for
// a search. With parts of 4, 2 and 3 bytes and length 5, the first takes bytes 0-3, the second
// shrinks to byte 4, and the third matches anything. The shrunken length stays, so a later fill
// sees a part of 1 byte.
DrCobolValueArray& DrCobolValueArray::SetPartial(const unsigned char* data, uint32_t length) {
  uint32_t pos = 0;
  for (int32_t i = 0; i < Count; ++i) {
    DrCobolValue& part = Items[i];
    uint32_t n = part.Length();
    if (pos >= length) {
      part.MatchAll = 1;  // beyond the buffer (also a part of length 0 at its end)
    } else if (pos + n <= length) {
      part.SetBytes(n ? data + pos : nullptr, n);
      part.MatchAll = 0;
    } else {
      n = length - pos;
      part.SetBytes(data + pos, n);
      part.MatchAll = 0;
    }
    part.SpecialValue = 0;
    pos += n;
  }
  return *this;
}

// Joins the stored bytes without separators, so only the part lengths can split the result again.
// Special values and MatchAll leave no trace in it.
LVString DrCobolValueArray::Concat() const {
  LVString out;
  for (int32_t i = 0; i < Count; ++i)
    if (Items[i].Length() > 0)
      out.AppendBuf(reinterpret_cast<const char*>(Items[i].Data()), int(Items[i].Length()), 0);
  return out;
}

// Takes -1 for a wildcard, otherwise a SpecialValue code. The bytes stay, and with them the part
// lengths a later fill needs.
DrCobolValueArray& DrCobolValueArray::SetSpecialValue(int32_t v) {
  for (int32_t i = 0; i < Count; ++i) {
    if (v == -1) {
      Items[i].SpecialValue = 0;
      Items[i].MatchAll = 1;
    } else {
      Items[i].SpecialValue = v;
      Items[i].MatchAll = 0;
    }
  }
  return *this;
}

int DrCobolValueArray::PropagateUS(const DrCobolValueArray& other, VString& errorText) {
  // Checked before the loop, so a mismatch leaves this array unchanged.
  if (Count != other.Count) {
    errorText = VString("DrCobolValueArray::PropagateUS(): item count dismiss.");
    return DR_INTERNAL;
  }
  for (int32_t i = 0; i < Count; ++i) {
    Items[i].Usage = other.Items[i].Usage;
    Items[i].Sign = other.Items[i].Sign;
  }
  return 0;
}

VString DrCobolValueArray::DebugPrint() const {
  VString out("\n*** DrCobolValueArray: Debug Print");
  out += VStringPrintf("\n*** Number of elements: %d", int(Count));
  for (int32_t i = 0; i < Count; ++i) out += Items[i].DebugPrint();
  out += VString("\n");
  return out;
}

// A part counts as high by its special value or by bytes that are all 0xFF; an empty part passes,
// an array without parts does not.
int DrCobolValueArray::IsHighValue() const {
  if (Count < 1) return 0;
  for (int32_t i = 0; i < Count; ++i) {
    const DrCobolValue& part = Items[i];
    if (part.SpecialValue == 1) return 0;
    if (part.SpecialValue != 0) continue;
    const unsigned char* d = part.Data();
    for (uint32_t k = 0; k < part.Length(); ++k)
      if (d[k] != 0xFF) return 0;
  }
  return 1;
}

// Compares only the leading parts all three arrays have, so a limit with fewer parts shortens the
// comparison. With no common part nothing matches.
int DrCobolValueArray::Matches(const DrCobolValueArray& other, const DrCobolValueArray& limit) const {
  int32_t n = Count;
  if (other.Count < n) n = other.Count;
  if (limit.Count < n) n = limit.Count;
  if (n <= 0) return 0;
  for (int32_t i = 0; i < n; ++i)
    if (!Items[i].Matches(other.Items[i], limit.Items[i])) return 0;
  return 1;
}

int DrCobolValueArray::IsEqual(const DrCobolValueArray& other) const {
  if (Count != other.Count) return 0;
  for (int32_t i = 0; i < Count; ++i) {
    // Tested ahead of the part's own IsEqual, so a wildcard here also equals a low or high value.
    if (Items[i].MatchAll || other.Items[i].MatchAll) continue;
    if (!Items[i].IsEqual(other.Items[i])) return 0;
  }
  return 1;
}

// Walks the parts in key order; answers 1 when this value sorts above the
// other at the first differing position, 0 when below, equalResult when no
// position differs.
static int CompareArrays(const DrCobolValueArray& a, const DrCobolValueArray& b, int equalResult) {
  // Arrays of different counts are not ordered: both IsGreater and IsGreaterOrEqual answer 0, so
  // neither can be negated to get "less".
  if (a.Count != b.Count) return 0;
  for (int32_t i = 0; i < a.Count; ++i) {
    if (a.Items[i].MatchAll || b.Items[i].MatchAll) continue;
    // Both directions are asked because a 0 from IsGreater means below or the same; only when both
    // give 0 does the next part decide.
    if (b.Items[i].IsGreater(a.Items[i])) return 0;
    if (a.Items[i].IsGreater(b.Items[i])) return 1;
  }
  return equalResult;
}

int DrCobolValueArray::IsGreaterOrEqual(const DrCobolValueArray& other) const {
  return CompareArrays(*this, other, 1);
}

int DrCobolValueArray::IsGreater(const DrCobolValueArray& other) const { return CompareArrays(*this, other, 0); }

uint32_t DrCobolValueArray::TotalLength() const {
  uint32_t n = 0;
  for (int32_t i = 0; i < Count; ++i) n += Items[i].Length();
  return n;
}

// ---- coordinates ----

DrCobolFieldCoordArray::DrCobolFieldCoordArray(const DrCobolFieldCoordArray& other) { *this = other; }

DrCobolFieldCoordArray& DrCobolFieldCoordArray::operator=(const DrCobolFieldCoordArray& other) {
  if (this != &other) DrAssignItems(Items, Count, other.Items, other.Count);
  return *this;
}

DrCobolFieldCoordArray::~DrCobolFieldCoordArray() { delete[] Items; }

void DrCobolFieldCoordArray::Add(const DrCobolFieldCoord& coord) { DrAppendItem(Items, Count, coord); }

// Adds up lengths only; gaps between the parts in the record do not count.
int32_t DrCobolFieldCoordArray::TotalLength() const {
  int32_t n = 0;
  for (int32_t i = 0; i < Count; ++i) n += Items[i].Length;
  return n;
}
