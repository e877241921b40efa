// Powers of ten up to the largest in 64 bits, as a table built when the
// program is compiled: number writers and readers take them without
// multiplying in a loop.
#ifndef LBASE_POW10_H
#define LBASE_POW10_H

#include <cstdint>

struct VogPow10Table {
  uint64_t v[20];
  constexpr VogPow10Table() : v() {
    v[0] = 1;
    for (int i = 1; i < 20; i++) v[i] = v[i - 1] * 10;
  }
};

inline constexpr VogPow10Table VogPow10;

#endif
