// Runs of text looked at eight bytes at a time: where a byte below 0x20
// stands at any place of a word (or after one, past a borrow), and near
// the end of the bytes, they end where a byte-by-byte look ends them.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "access/readers/text_runs.h"

namespace {

size_t RunEndByBytes(const std::vector<unsigned char>& p, size_t k) {
  while (k < p.size() && p[k] >= 0x20) ++k;
  return k;
}

bool HoldsByBytes(const std::vector<unsigned char>& p, size_t from) {
  for (size_t i = from; i < p.size(); ++i)
    if (p[i] < 0x20) return true;
  return false;
}

TEST(LineTextRuns, EndWhereEachByteBelow0x20Stands) {
  // The bytes at the edges of text, and text bytes whose high bit is set.
  const unsigned char kText[] = {0x20, 0x21, 0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xFF};
  const unsigned char kControls[] = {0x00, 0x01, 0x0A, 0x0D, 0x1F};
  for (size_t n = 0; n <= 19; ++n) {
    for (const unsigned char text : kText) {
      // No byte below 0x20, then one at each place, then two (the second
      // after the first within a word).
      for (size_t at = 0; at <= n; ++at) {
        for (size_t second = at; second <= n; ++second) {
          for (const unsigned char c : kControls) {
            std::vector<unsigned char> p(n, text);
            if (at < n) p[at] = c;
            if (second > at && second < n) p[second] = static_cast<unsigned char>(c ^ 0x10);
            for (size_t k = 0; k <= n; ++k) {
              ASSERT_EQ(DrTextRunEnd(p.data(), k, n), RunEndByBytes(p, k))
                  << "n " << n << " text " << int(text) << " at " << at << " second " << second << " k " << k;
              ASSERT_EQ(DrHoldsControls(p.data() + k, n - k), HoldsByBytes(p, k))
                  << "n " << n << " text " << int(text) << " at " << at << " second " << second << " k " << k;
            }
          }
        }
      }
    }
  }
}

}  // namespace
