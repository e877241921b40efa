#include "lbase/deep_stack.h"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <memory>

namespace {

// Set on the deep stack's thread while it works.
thread_local bool t_on_deep_stack = false;

// The fatal-signal handlers run on an alternate stack, which is set per
// thread: without one of its own, an overflow of the deep stack would end
// the program without their message.
constexpr size_t kAltStackBytes = 64 * 1024;

struct Work {
  void (*fn)(void*);
  void* arg;
  bool alt_stack;  // the caller has an alternate signal stack
};

void* RunWork(void* p) {
  Work* w = static_cast<Work*>(p);
  std::unique_ptr<char[]> alt;
  stack_t cur;
  if (w->alt_stack && ::sigaltstack(nullptr, &cur) == 0 && (cur.ss_flags & SS_DISABLE) != 0) {
    alt.reset(new char[kAltStackBytes]);
    stack_t ss;
    std::memset(&ss, 0, sizeof ss);
    ss.ss_sp = alt.get();
    ss.ss_size = kAltStackBytes;
    ::sigaltstack(&ss, nullptr);
  }
  t_on_deep_stack = true;
  w->fn(w->arg);
  if (alt) {
    stack_t off;
    std::memset(&off, 0, sizeof off);
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
  }
  return nullptr;
}

}  // namespace

bool VogOnDeepStack() { return t_on_deep_stack; }

int VogRunOnDeepStack(void (*fn)(void*), void* arg) {
  if (t_on_deep_stack) {
    fn(arg);
    return 0;
  }
  stack_t own;
  Work w{fn, arg, ::sigaltstack(nullptr, &own) == 0 && (own.ss_flags & SS_DISABLE) == 0};
  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return -1;
  pthread_t thread;
  int rc = ::pthread_attr_setstacksize(&attr, VOG_DEEP_STACK_BYTES);
  if (rc == 0) rc = ::pthread_create(&thread, &attr, RunWork, &w);
  ::pthread_attr_destroy(&attr);
  if (rc != 0) return -1;
  // Joining a thread made here, once, cannot fail.
  ::pthread_join(thread, nullptr);
  return 0;
}
