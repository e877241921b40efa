#include <gtest/gtest.h>

#include <cstring>

#include "lbase/deep_stack.h"

namespace {

// Recursion with a kilobyte of frame per level, filled with the level's
// number and read back on the way up, so that it is not optimised away:
// going from `level` down to `levels` needs that many kilobytes of stack.
// Returns the number of levels gone through; *sum receives the byte each
// frame still held when its call returned.
int Deep(int level, int levels, long* sum) {
  volatile char frame[1024];
  std::memset(const_cast<char*>(frame), level & 0xff, sizeof frame);
  int below = level == levels ? 0 : Deep(level + 1, levels, sum);
  *sum += static_cast<unsigned char>(frame[level % sizeof frame]);
  return below + 1;
}

// The work runs on the deep stack, where a nested request runs at once; the
// caller's own stack is not one.
TEST(LbaseDeepStack, WorkRunsThereOnceAndNestedWorkRunsInPlace) {
  EXPECT_FALSE(VogOnDeepStack());
  int runs = 0;
  bool there = false, nested_there = false;
  auto work = [&] {
    ++runs;
    there = VogOnDeepStack();
    auto nested = [&] { nested_there = VogOnDeepStack(); };
    EXPECT_EQ(VogRunOnDeepStack(nested), 0);
  };
  EXPECT_EQ(VogRunOnDeepStack(work), 0);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(there);
  EXPECT_TRUE(nested_there);
  EXPECT_FALSE(VogOnDeepStack());
}

// More stack than a program's main thread is given by default (8 MB)
// fits the deep one.
TEST(LbaseDeepStack, HoldsMoreThanAMainStack) {
  const int levels = static_cast<int>(VOG_DEEP_STACK_BYTES / 1024 / 3);
  static_assert(VOG_DEEP_STACK_BYTES / 1024 / 3 > 8 * 1024, "deeper than a main stack holds");
  int depth = 0;
  long sum = 0;
  auto work = [&] { depth = Deep(0, levels, &sum); };
  ASSERT_EQ(VogRunOnDeepStack(work), 0);
  // Every level ran, and every frame kept its own bytes under the deeper ones.
  EXPECT_EQ(depth, levels + 1);
  long want = 0;
  for (int level = 0; level <= levels; ++level) want += level & 0xff;
  EXPECT_EQ(sum, want);
}

}  // namespace
