#include <gtest/gtest.h>

#include <cstring>

#include "lbase/deep_stack.h"

namespace {

// Recursion with a kilobyte of frame per level, touched so that it is not
// optimised away: `levels` of it need that many kilobytes of stack.
int Deep(int levels) {
  volatile char frame[1024];
  std::memset(const_cast<char*>(frame), levels & 0xff, sizeof frame);
  if (levels == 0) return static_cast<unsigned char>(frame[0]);
  return Deep(levels - 1) + static_cast<unsigned char>(frame[levels % sizeof frame]);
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
  int result = -1;
  auto work = [&] { result = Deep(levels); };
  ASSERT_EQ(VogRunOnDeepStack(work), 0);
  EXPECT_GE(result, 0);
}

}  // namespace
