// Runs of text in a line file's bytes: bytes of 0x20 and above, among which
// no NUL, carriage return, form feed, TAB or line feed stands. Looked at
// eight bytes at a time, as most of a line is such a run.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The bytes of a word below 0x20: the high bit of each such byte set, and
// perhaps of bytes above the lowest one (a borrow), so that the lowest bit
// set marks the first of them exactly.
inline uint64_t DrControlBytes(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  return (w - 0x20 * kOnes) & ~w & 0x80 * kOnes;
}

// Whether any of the n bytes at p is below 0x20.
inline bool DrHoldsControls(const unsigned char* p, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (DrControlBytes(w) != 0) return true;
  }
  for (; i < n; ++i)
    if (p[i] < 0x20) return true;
  return false;
}

// The end of the run of text that begins at p[k] (k itself where p[k] is
// below 0x20), n where it reaches it.
inline size_t DrTextRunEnd(const unsigned char* p, size_t k, size_t n) {
  // No run at all (a byte below 0x20 after another) is common too.
  if (k < n && p[k] < 0x20) return k;
  if constexpr (std::endian::native == std::endian::little) {
    for (; k + 8 <= n; k += 8) {
      uint64_t w;
      std::memcpy(&w, p + k, 8);
      if (const uint64_t m = DrControlBytes(w); m != 0) return k + static_cast<size_t>(std::countr_zero(m) >> 3);
    }
  }
  while (k < n && p[k] >= 0x20) ++k;
  return k;
}
