// Key values: part and array comparisons, partial keys, special values.
#include <gtest/gtest.h>

#include <string>

#include "access/keys.h"

namespace {

// Checks how key values compare, part by part and as whole keys, and how whole keys are refilled
// from raw bytes. Part makes one value from literal bytes plus its special-value and match-all
// flags, Key strings such values into an array, and Bytes turns a value back into a string for the
// checks. The tests start with single parts, with and without a length limit, then go on to
// arrays, where count, flags and position matter too. Each test builds its own values, so they can
// run in any order.
DrCobolValue Part(const std::string& bytes, int special = 0, int matchAll = 0) {
  DrCobolValue v;
  v.SetBytes(reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()));
  v.SpecialValue = special;
  v.MatchAll = matchAll;
  return v;
}

DrCobolValueArray Key(std::initializer_list<DrCobolValue> parts) {
  DrCobolValueArray a;
  for (const DrCobolValue& p : parts) a.Add(p);
  return a;
}

// Shows the stored bytes only; a part flagged special or match-all still gives the bytes it held
// before.
std::string Bytes(const DrCobolValue& v) { return std::string(reinterpret_cast<const char*>(v.Data()), v.Length()); }

// Equality and order are answered separately, so a pair may be both equal and greater: match-all X
// equals Q, yet is above it because 0x58 > 0x51.
TEST(KeysValues, PartOrderAndEquality) {
  const struct {
    DrCobolValue a, b;
    // Expected a.IsEqual(b), a.IsGreater(b) and b.IsGreater(a); two zeros for the order mean that
    // neither side is above.
    int equal, aAbove, bAbove;
  } cases[] = {
      {Part("ABC"), Part("AB"), 1, 0, 0},               // only the common length counts
      {Part("ABD"), Part("ABC"), 0, 1, 0},
      {Part("\x80"), Part("\x7F"), 0, 1, 0},            // unsigned bytes
      {Part("", 1), Part("\x00"), 0, 0, 1},             // low value below every byte string
      {Part("", 2), Part("\xFF\xFF"), 0, 1, 0},         // high value above
      {Part("", 2), Part("", 1), 0, 1, 0},              // specials order by number
      {Part("", 1), Part("", 1), 1, 0, 0},
      {Part("X", 0, 1), Part("Q"), 1, 1, 0},            // match-all equals bytes (order still by bytes)
      {Part("X", 0, 1), Part("", 2), 0, 0, 1},          // but never a special value
      {Part(""), Part("ABC"), 1, 0, 0},                 // an empty part equals anything
  };
  int n = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << "case " << n;
    EXPECT_EQ(c.a.IsGreater(c.b), c.aAbove) << "case " << n;
    EXPECT_EQ(c.b.IsGreater(c.a), c.bAbove) << "case " << n;
    ++n;
  }
}

TEST(KeysValues, BoundedMatchRules) {
  const DrCobolValue limitAll = Part("", 0, 1);
  // Only the length of this limit matters in the byte comparisons: ABX and ABY differ at the third
  // byte, beyond the 2 compared, while AXX and ABY already differ at the second.
  const DrCobolValue limit2 = Part("xx");
  EXPECT_EQ(Part("", 1).Matches(Part("", 2), limitAll), 1);            // rule 1
  EXPECT_EQ(Part("A", 0, 1).Matches(Part("Z"), limit2), 1);            // rule 2
  EXPECT_EQ(Part("A", 0, 1).Matches(Part("", 2), limit2), 0);          // rule 2 needs no special
  EXPECT_EQ(Part("A").Matches(Part("Z", 0, 1), limit2), 1);            // rule 3
  EXPECT_EQ(Part("", 2).Matches(Part("", 2), limit2), 1);              // rule 4
  EXPECT_EQ(Part("", 2).Matches(Part("", 1), limit2), 0);
  EXPECT_EQ(Part("", 1).Matches(Part("A"), limit2), 0);                // rule 5
  EXPECT_EQ(Part("ABX").Matches(Part("ABY"), limit2), 1);              // rule 6: 2 bytes compared
  EXPECT_EQ(Part("AXX").Matches(Part("ABY"), limit2), 0);
  EXPECT_EQ(Part("ABC").Matches(Part("XYZ"), Part("")), 1);            // n = 0
}

TEST(KeysValues, ArrayComparisons) {
  DrCobolValueArray empty;
  // Two keys without parts are equal but do not match, so Matches cannot stand in for IsEqual
  // here.
  EXPECT_EQ(empty.Matches(empty, empty), 0);
  EXPECT_EQ(empty.IsEqual(empty), 1);
  EXPECT_EQ(empty.IsGreaterOrEqual(empty), 1);
  EXPECT_EQ(empty.IsGreater(empty), 0);

  DrCobolValueArray a = Key({Part("AB"), Part("12")});
  DrCobolValueArray b = Key({Part("AB"), Part("13")});
  EXPECT_EQ(a.IsEqual(b), 0);
  EXPECT_EQ(b.IsGreater(a), 1);
  EXPECT_EQ(a.IsGreater(b), 0);
  EXPECT_EQ(a.IsGreaterOrEqual(b), 0);
  EXPECT_EQ(a.IsGreaterOrEqual(a), 1);
  EXPECT_EQ(a.IsGreater(Key({Part("AB")})), 0);  // counts differ

  // A whole key of match-all parts equals every key of the same count and
  // never decides an ordering.
  DrCobolValueArray any = a;
  // The argument -1 makes the parts match-all, whereas 2 below gives them that special value.
  any.SetSpecialValue(-1);
  EXPECT_EQ(any.IsEqual(b), 1);
  EXPECT_EQ(any.IsGreater(b), 0);
  // By bytes 13 is above 12, but the match-all parts count as equal before order is asked, unlike
  // in the comparison of single parts.
  EXPECT_EQ(b.IsGreater(any), 0);
  EXPECT_EQ(any.IsGreaterOrEqual(b), 1);

  DrCobolValueArray high = a;
  high.SetSpecialValue(2);
  EXPECT_EQ(high.IsGreater(b), 1);
  EXPECT_EQ(Bytes(high.Items[0]), "AB");  // bytes stay
}

TEST(KeysValues, SetPartialShortensAndMatchesAll) {
  DrCobolValueArray k = Key({Part("aaa"), Part("bbbb"), Part("cc")});
  const unsigned char buf[] = {'1', '2', '3', '4', '5'};
  // The five bytes are dealt out by the old part lengths: 3 go to the first part, the 2 left
  // shorten the second from 4 to 2, and the third gets none, so it turns match-all and keeps its
  // bytes.
  k.SetPartial(buf, 5);
  EXPECT_EQ(Bytes(k.Items[0]), "123");
  EXPECT_EQ(k.Items[0].MatchAll, 0);
  EXPECT_EQ(Bytes(k.Items[1]), "45");
  EXPECT_EQ(k.Items[1].MatchAll, 0);
  EXPECT_EQ(k.Items[2].MatchAll, 1);
  EXPECT_EQ(Bytes(k.Items[2]), "cc");
  // The prefix key equals every stored key that begins with it.
  DrCobolValueArray stored = Key({Part("123"), Part("4567"), Part("zz")});
  // Equal because 45 is compared with 4567 over the common two bytes only; 4667 below fails at the
  // second of them.
  EXPECT_EQ(k.IsEqual(stored), 1);
  DrCobolValueArray other = Key({Part("123"), Part("4667"), Part("zz")});
  EXPECT_EQ(k.IsEqual(other), 0);
  // A zero-length part starting at the buffer's end becomes match-all.
  DrCobolValueArray z = Key({Part("ab"), Part("")});
  z.SetPartial(reinterpret_cast<const unsigned char*>("ab"), 2);
  EXPECT_EQ(z.Items[1].MatchAll, 1);
}

TEST(KeysValues, FromBytesConcatHighValuePropagate) {
  DrCobolValueArray k = Key({Part("xx", 2), Part("yyy", 0, 1)});
  // The parts keep their lengths of 2 and 3, which split the text into AB and CDE, and lose their
  // special and match-all flags.
  k.SetFromText("ABCDE");
  EXPECT_EQ(Bytes(k.Items[0]), "AB");
  EXPECT_EQ(Bytes(k.Items[1]), "CDE");
  EXPECT_EQ(k.Items[0].SpecialValue, 0);
  EXPECT_EQ(k.Items[1].MatchAll, 0);
  LVString all = k.Concat();
  EXPECT_EQ(std::string(all.Text(), all.Len()), "ABCDE");

  EXPECT_EQ(DrCobolValueArray().IsHighValue(), 0);
  // An empty part does not stop a key from being high, though a key with no parts at all is not
  // high.
  EXPECT_EQ(Key({Part("\xFF\xFF"), Part("")}).IsHighValue(), 1);
  EXPECT_EQ(Key({Part("", 2), Part("\xFF")}).IsHighValue(), 1);
  EXPECT_EQ(Key({Part("\xFF"), Part("", 1)}).IsHighValue(), 0);
  EXPECT_EQ(Key({Part("\xFF\xFE")}).IsHighValue(), 0);

  DrCobolValueArray src = Key({Part("a"), Part("b")});
  src.Items[1].Usage = 11;
  src.Items[1].Sign = 4;
  VString err;
  // Usage and sign are carried over by position, which is why a source with a different number of
  // parts is refused with 202.
  EXPECT_EQ(k.PropagateUS(src, err), 0);
  EXPECT_EQ(k.Items[1].Usage, 11);
  EXPECT_EQ(k.Items[1].Sign, 4);
  EXPECT_EQ(k.PropagateUS(Key({Part("a")}), err), 202);
  EXPECT_STREQ(err.CStr(), "DrCobolValueArray::PropagateUS(): item count dismiss.");
}

TEST(KeysValues, DebugPrintAndCopiesAreDeep) {
  DrCobolValueArray k = Key({Part("\x01\xAB")});
  EXPECT_STREQ(k.DebugPrint().CStr(),
               "\n*** DrCobolValueArray: Debug Print\n*** Number of elements: 1"
               "\n*** DrCobolValue: Debug Print\n*** Usage=1 sign=0 spec_value=0 equal=0 value hex=01 AB \n");
  DrCobolValueArray copy(k);
  // The new text has the same length as the old bytes, so a buffer shared with k would show up as
  // a change in k.
  copy.SetFromText("zz");
  EXPECT_EQ(Bytes(k.Items[0]), "\x01\xAB");

  DrCobolFieldCoordArray coords;
  coords.Add(DrCobolFieldCoord(4, 3));
  coords.Add(DrCobolFieldCoord(0, 2));
  // Sums the lengths, 3 + 2, not the span of bytes 0 to 6 that the parts lie in.
  EXPECT_EQ(coords.TotalLength(), 5);
  DrCobolFieldCoordArray c2;
  c2 = coords;
  EXPECT_EQ(c2.Count, 2);
  // Parts stay in the order they were added and are not sorted by offset, so offset 0 comes
  // second.
  EXPECT_EQ(c2.Items[1].Offset, 0);
  EXPECT_EQ(DrCobolFieldCoordArray().TotalLength(), 0);
}

}  // namespace
