/*
 * Exercises the debug context stack, its scope guard and the exit hook. The stack grows downward:
 * its index starts at DEBUG_CONTEXT_STACK_DEPTH when empty, drops by one for each entered context
 * and is 0 when full. The stack is global to the process, so each test has to pop what it pushed,
 * or the next one starts from a wrong index. Contexts are handed over with new and destroyed on
 * leaving, which a counter in a test context makes visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "lbase/debug.h"

namespace {

int g_released = 0;

class CountedContext : public VogDebugContext {
 public:
  explicit CountedContext(std::string t) : text_(std::move(t)) {}
  ~CountedContext() override { ++g_released; }
  const char* GetText() const override { return text_.c_str(); }

 private:
  std::string text_;  // needs its destructor: released through the base
};

TEST(LbaseDebug, PushPopAndDump) {
  ASSERT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH);
  testing::internal::CaptureStdout();
  VogDumpDebugContextStack();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Debug context stack dump: \n\n\n");
  VogEnterDebugContext(new VogStringDebugContext("XfmFirst"));
  VogEnterDebugContext(new CountedContext("XfmSecond"));
  EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH - 2);
  testing::internal::CaptureStdout();
  VogDumpDebugContextStack();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Debug context stack dump: \n  XfmFirst\n  XfmSecond\n\n\n");
  // Reset after both pushes, so that the count of 1 below can come only from leaving the top
  // context.
  g_released = 0;
  VogLeaveDebugContext();
  EXPECT_EQ(g_released, 1);
  VogLeaveDebugContext();
  EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH);
}

TEST(LbaseDebug, FullStackHoldsAThousand) {
  for (int i = 0; i < DEBUG_CONTEXT_STACK_DEPTH; ++i) VogEnterDebugContext(new VogStringDebugContext("c"));
  EXPECT_EQ(VogDebugContextStackPtr, 0);
  for (int i = 0; i < DEBUG_CONTEXT_STACK_DEPTH; ++i) VogLeaveDebugContext();
  EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH);
}

// The guard pops its context on every way out of the scope.
TEST(LbaseDebug, ScopeGuardPopsOnEveryExit) {
  g_released = 0;
  auto work = [](bool early) {
    VogDebugContextScope outer(new CountedContext("outer"));
    VogDebugContextScope inner(new CountedContext("inner"));
    // Two guards bring the index to the depth minus 2, and that slot holds the context entered
    // last. Two calls with two contexts each give the 4 releases checked at the end.
    EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH - 2);
    EXPECT_STREQ(VogDebugContextStack[VogDebugContextStackPtr]->GetText(), "inner");
    if (early) return 1;
    return 0;
  };
  EXPECT_EQ(work(true), 1);
  EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH);
  EXPECT_EQ(work(false), 0);
  EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH);
  EXPECT_EQ(g_released, 4);
}

// The bounds are checked in every build type, not only with assertions on.
TEST(LbaseDebugDeathTest, BoundsAreAlwaysChecked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(VogLeaveDebugContext(),
               "void VogLeaveDebugContext\\(\\): Assertion `VogDebugContextStackPtr < "
               "DEBUG_CONTEXT_STACK_DEPTH' failed");
  // The loop runs one time more than the stack has slots, so the last entry meets an index of 0.
  EXPECT_DEATH(
      {
        for (int i = 0; i <= DEBUG_CONTEXT_STACK_DEPTH; ++i) VogEnterDebugContext(new VogStringDebugContext("c"));
      },
      "Assertion `VogDebugContextStackPtr > 0' failed");
}

TEST(LbaseDebugDeathTest, ExitRunsTheHook) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        VogExitHook = [](int code) { std::fprintf(stderr, "hook %d\n", code); };
        VogExit(6);
      },
      testing::ExitedWithCode(6), "hook 6");
  EXPECT_DEATH(VogTerminalError("gone"), "");
}

}  // namespace
