// Damaged descriptors and random field bytes: a status and a message, never
// a crash or a write outside a field (run under the sanitizers too).
#include <random>
#include <set>

#include "access/cifstream.h"
#include "access/codec.h"
#include "core_helpers.h"

using coretest::LayscanData;
using coretest::TempDir;

namespace {

// Feeds damaged descriptor texts and random field contents to the parsers and codecs and checks
// that they fail in an orderly way. The descriptor test edits a well-formed text at random, parses
// it, and accepts a fixed set of statuses, with a message required for each failure. Record
// descriptors are then also used to decode a record, even if parsing failed. The field test
// decodes random bytes and then encodes values into a buffer with guard bytes on both sides, which
// must stay unchanged.
std::string GoldenRdd() {
  std::string lines = LayscanData(' ', 1, "05", "A", "AN", "DM", "@ ", "@", "@", 0, 0, 10, "X(10)") +
                      LayscanData(' ', 1, "05", "B", "N ", "PD", "T ", "@", "@", 10, 0, 4, "S9(5)V99") +
                      LayscanData(' ', 1, "05", "C", "N ", "DM", "T ", "@", "@", 14, 0, 6, "9(6)") +
                      LayscanData(' ', 1, "05", "D", "NE", "D ", "@ ", "@", "@", 20, 0, 8, "ZZ9.99CR");
  return coretest::LayscanRdd("R", "ALPHABET     EBCDIC APPLIED_TO ALL", lines, 28);
}

TEST(CoreFuzz, DamagedDescriptorsGiveAStatus) {
  TempDir d;
  d.Write("a.dat", "x");
  const std::string golden = GoldenRdd();
  const std::string fddText = "FILE F\nDATAFILE \"a.dat\"\nORGANIZATION SEQUENTIAL\nACCESSMODE RANDOM\n";
  const std::set<int> rddStatuses = {0, 212, 217};
  const std::set<int> fddStatuses = {0, 203, 204, 205, 208, 217};
  const char noise[] = "\"' \t\n\r*#/@.-(9XDATA";
  // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; round++) {
    std::string t = round % 2 ? golden : fddText;
    int edits = 1 + static_cast<int>(rng() % 6);
    // An edit can leave the text empty, for example a resize to 0, and the next position draw
    // would then divide by zero.
    for (int e = 0; e < edits && !t.empty(); e++) {
      size_t pos = rng() % t.size();
      switch (rng() % 5) {
        case 0: t[pos] = static_cast<char>(rng() % 256); break;
        // The subtraction leaves out the terminating NUL of the noise string.
        case 1: t[pos] = noise[rng() % (sizeof noise - 1)]; break;
        case 2: t.erase(pos, rng() % 20); break;
        // Duplicates a piece of the text inside itself. The start is always below the size, and
        // substr shortens a length that runs past the end.
        case 3: t.insert(pos, t.substr(rng() % t.size(), rng() % 30)); break;
        default: t.resize(pos); break;
      }
    }
    cifstream s;
    VString err;
    if (round % 2) {
      s.Load(VString(d.Write("f.rdd", t).c_str()));
      DrRecordDescr rec;
      // Odd rounds alternate between 10 and 50 here while the last argument cycles through 0, 1
      // and 2, so twelve rounds cover all six pairs: round 1 gives 10 and 1, round 3 gives 50 and
      // 0.
      DrStatus st = s.ParseRdd(rec, err, round % 4 == 1 ? 10 : 50, 1, round % 3);
      EXPECT_TRUE(rddStatuses.count(st)) << int(st);
      if (st != 0) {
        EXPECT_FALSE(err.IsEmpty());
      }
      // Whatever loaded decodes without touching memory outside the record.
      std::vector<unsigned char> record(static_cast<size_t>(rec.FieldsEnd > 0 ? rec.FieldsEnd : 1), 0xF5);
      // The buffer is exactly as long as the loaded fields reach, or one byte if there are none,
      // so a read beyond it leaves the allocation and a sanitizer can report it.
      rec.SetRecord(record.data(), static_cast<int32_t>(record.size()));
      rec.SelectAllFields();
      rec.DecodeRecord(err);
    } else {
      s.Load(VString(d.Write("f.fdd", t).c_str()));
      VStringList rdds;
      VString data, format;
      char org, acc;
      int32_t kind;
      DrStatus st = s.ParseFdd(rdds, data, format, org, acc, kind, err);
      EXPECT_TRUE(fddStatuses.count(st)) << int(st);
      if (st != 0) {
        EXPECT_FALSE(err.IsEmpty());
      }
    }
  }
}

TEST(CoreFuzz, RandomFieldBytesAndValues) {
  std::mt19937 rng(777);
  for (int round = 0; round < 8000; round++) {
    // The draws include combinations no real descriptor would have: usage 0 to 24, sign 0 to 7,
    // length 0 to 23.
    uint16_t usage = static_cast<uint16_t>(rng() % 25);
    uint8_t sign = static_cast<uint8_t>(rng() % 8);
    int32_t length = static_cast<int32_t>(rng() % 24);
    int kind = 1 + static_cast<int>(rng() % 5);
    DrFieldDescr f = coretest::MakeField(usage, sign, length, kind, static_cast<int32_t>(rng() % 4),
                                         static_cast<char>(1 + rng() % 2));
    f.PScaling = static_cast<int32_t>(rng() % 5) - 1;
    f.BitOffset = static_cast<int32_t>(rng() % 9);
    f.EditClass = rng() % 2 ? '.' : 'S';
    f.Pic = VString(rng() % 2 ? "1(5)" : "@");
    // The extra byte gives a field of length 0 a real address to decode from.
    std::vector<unsigned char> bytes(static_cast<size_t>(length) + 1);
    for (auto& b : bytes) b = static_cast<unsigned char>(rng());
    VString err;
    // Bytes that make no sense for the coding are no error to the caller: decoding must still
    // return 0.
    EXPECT_EQ(f.DecodeValue(bytes.data(), length, err), 0);
    f.Value->AsText(1);

    // Encoding writes exactly the field's bytes or nothing.
    std::vector<unsigned char> buf(static_cast<size_t>(length) + 8, 0xA5);
    // Two 32-bit draws form a 64-bit value, and the shift by 0 to 63 spreads the magnitudes. A
    // shift of 63 leaves 0 or -1.
    int64_t v = static_cast<int64_t>((static_cast<uint64_t>(rng()) << 32) | rng()) >> (rng() % 64);
    DrStatus st = DrEncodeCobolNumber(v, buf.data() + 4, f, err);
    EXPECT_TRUE(st == 0 || st == DR_OTHER);
    if (st != 0) {
      EXPECT_FALSE(err.IsEmpty());
    }
    st = DrEncodeCobolDouble(static_cast<double>(v) / 1000.0, buf.data() + 4, f, err);
    EXPECT_TRUE(st == 0 || st == DR_OTHER);
    // The field starts at index 4, so the first four and last four bytes of the buffer are guards.
    // They are checked once for both encoders, which write to the same place.
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(buf[static_cast<size_t>(i)], 0xA5);
      EXPECT_EQ(buf[buf.size() - 1 - static_cast<size_t>(i)], 0xA5);
    }
    // String fields get a text of hex pairs in both letter cases; the other kinds write back what
    // the decode left in them.
    if (kind == DR_KIND_STRING) static_cast<DrStringValue*>(f.Value)->Text = VString("0a 1B 77");
    f.DrFieldToCblField(buf.data() + 4, length, err);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(buf[static_cast<size_t>(i)], 0xA5);
      EXPECT_EQ(buf[buf.size() - 1 - static_cast<size_t>(i)], 0xA5);
    }
  }
}

}  // namespace
