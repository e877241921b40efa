// A stack of its own for work that recurses once per level of a deep tree.
//
// The walks after a parse and the printer recurse once per tree level. A
// tree as deep as the engine takes needs more stack than a caller can be
// relied on to have (a sanitizer build needs some 2 KB per level to print),
// so such work runs on a thread whose stack is VOG_DEEP_STACK_BYTES, while
// the caller waits: one piece of work runs at a time, as before. Nothing
// else is shared or parallel about it.
#ifndef LBASE_DEEP_STACK_H
#define LBASE_DEEP_STACK_H

#include <cstddef>

// Reserved, not used: only the pages a walk touches take memory.
constexpr size_t VOG_DEEP_STACK_BYTES = size_t{64} << 20;

// Runs fn(arg) on a stack of VOG_DEEP_STACK_BYTES and returns 0 when it has
// run; on such a stack already, it just calls fn. -1 when no thread could be
// made: fn has not run.
int VogRunOnDeepStack(void (*fn)(void*), void* arg);

// The same for a callable object.
template <class F>
int VogRunOnDeepStack(F& work) {
  return VogRunOnDeepStack([](void* p) { (*static_cast<F*>(p))(); }, &work);
}

// Whether the caller runs on a deep stack.
bool VogOnDeepStack();

#endif  // LBASE_DEEP_STACK_H
