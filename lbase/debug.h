// The stack of debug contexts that the fatal-signal handler prints, the
// program's single exit path and the signal handlers (exit codes 30 fatal
// signal, 31 handler not installed, 32 interrupt).
#ifndef LBASE_DEBUG_H
#define LBASE_DEBUG_H

// Exit codes of the signal handlers.
constexpr int VOG_EXIT_BAD_SIGNAL = 30;
constexpr int VOG_EXIT_NO_HANDLER = 31;
constexpr int VOG_EXIT_INTERRUPTED = 32;

// A short description of work in progress.
class VogDebugContext {
 public:
  virtual ~VogDebugContext() = default;
  virtual const char* GetText() const = 0;
};

// A context that shows a text it does not own (which outlives it).
class VogStringDebugContext : public VogDebugContext {
 public:
  explicit VogStringDebugContext(const char* text) : text_(text) {}
  const char* GetText() const override { return text_ ? text_ : ""; }

 private:
  const char* text_;
};

constexpr int DEBUG_CONTEXT_STACK_DEPTH = 1000;
// Filled from the highest index down; the pointer is 1000 when the stack is
// empty and 0 when it is full.
extern VogDebugContext* VogDebugContextStack[DEBUG_CONTEXT_STACK_DEPTH];
extern int VogDebugContextStackPtr;

// Reports a violated bound of the stack like a failed assertion and aborts.
// The bound is checked in every build, not only when assertions are on.
[[noreturn]] void VogDebugContextStackFault(const char* expr, const char* function, int line);

// Pushes a context; the stack owns it until it is popped.
inline void VogEnterDebugContext(VogDebugContext* context) {
  if (!(VogDebugContextStackPtr > 0)) {
    VogDebugContextStackFault("VogDebugContextStackPtr > 0",
                              "void VogEnterDebugContext(VogDebugContext*)", __LINE__);
  }
  VogDebugContextStack[--VogDebugContextStackPtr] = context;
}

// Pops the top context and releases it.
inline void VogLeaveDebugContext() {
  if (!(VogDebugContextStackPtr < DEBUG_CONTEXT_STACK_DEPTH)) {
    VogDebugContextStackFault("VogDebugContextStackPtr < DEBUG_CONTEXT_STACK_DEPTH",
                              "void VogLeaveDebugContext()", __LINE__);
  }
  VogDebugContext* c = VogDebugContextStack[VogDebugContextStackPtr];
  VogDebugContextStack[VogDebugContextStackPtr++] = nullptr;
  delete c;
}

// Keeps one context on the stack for the life of a scope: pushed when the
// guard is built, popped and released when the scope is left by any path, so
// that an early return cannot leave a stale context for the signal dump.
class VogDebugContextScope {
 public:
  explicit VogDebugContextScope(VogDebugContext* context) { VogEnterDebugContext(context); }
  ~VogDebugContextScope() { VogLeaveDebugContext(); }
  VogDebugContextScope(const VogDebugContextScope&) = delete;
  VogDebugContextScope& operator=(const VogDebugContextScope&) = delete;
};

// Prints the stack, oldest context first, to standard output.
void VogDumpDebugContextStack();

// Called with the exit code before the process ends; null by default.
extern void (*VogExitHook)(int);
// When nonzero, VogSetSignalHandlers installs nothing.
extern int VogNoSignalHandlers;

[[noreturn]] void VogExit(int code);
[[noreturn]] void VogTerminalError(const char* text);
void VogSetSignalHandlers();

#endif
