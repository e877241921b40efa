// Debug contexts, the exit path and the signal handlers.
#include "lbase/debug.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "lbase/files.h"
#include "lbase/out_file.h"

VogDebugContext* VogDebugContextStack[DEBUG_CONTEXT_STACK_DEPTH] = {};
int VogDebugContextStackPtr = DEBUG_CONTEXT_STACK_DEPTH;
void (*VogExitHook)(int) = nullptr;
int VogNoSignalHandlers = 0;

namespace {

// Everything below runs inside signal handlers: write(2), _exit and plain
// memory access, and one guarded flush of the output streams.
void RawWrite(int fd, const char* s, std::size_t n) { VogWriteFd(fd, s, n); }

void RawWrite(int fd, const char* s) { VogWriteFd(fd, s, std::strlen(s)); }

void RawDumpStack(int fd) {
  RawWrite(fd, "Debug context stack dump: \n");
  for (int i = DEBUG_CONTEXT_STACK_DEPTH - 1; i >= VogDebugContextStackPtr && i >= 0; --i) {
    const VogDebugContext* c = VogDebugContextStack[i];
    RawWrite(fd, "  ");
    if (c != nullptr) RawWrite(fd, c->GetText());
    RawWrite(fd, "\n");
  }
  RawWrite(fd, "\n\n");
}

[[noreturn]] void RawExit(int code) {
  if (VogExitHook != nullptr) VogExitHook(code);
  ::_exit(code);
}

// A fault while the buffered output is flushed: the flush is given up; the
// handler's own text and its exit code stay.
volatile sig_atomic_t g_exit_code = VOG_EXIT_BAD_SIGNAL;
const char* volatile g_banner = nullptr;
volatile std::size_t g_banner_len = 0;
void FlushFaultHandler(int) {
  if (g_banner != nullptr) RawWrite(1, g_banner, g_banner_len);
  ::_exit(g_exit_code);
}

// What the program wrote before the signal is still in the stream buffers
// (the last messages, the summary line): it goes out first, in order. Not
// safe in every state of the library, so a fault inside the flush ends the
// process at once with the banner and the code already chosen.
void FlushBufferedOutput(int code, const char* banner, std::size_t len) {
  g_exit_code = code;
  g_banner = banner;
  g_banner_len = len;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = FlushFaultHandler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_ONSTACK | SA_NODEFER;
  sigset_t faults;
  sigemptyset(&faults);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    ::sigaction(sig, &sa, nullptr);
    sigaddset(&faults, sig);
  }
  // The signal being handled is blocked: a fault of the same kind would
  // otherwise kill the process without the exit code.
  ::sigprocmask(SIG_UNBLOCK, &faults, nullptr);
  std::fflush(stdout);
  std::cout.flush();
  std::fflush(stderr);
  std::cerr.flush();
}

void FatalSignalHandler(int sig) {
  // "\n\n*** Caught a bad signal %d. ***\n\n", formatted by hand.
  char msg[64];
  const char head[] = "\n\n*** Caught a bad signal ";
  const char tail[] = ". ***\n\n";
  std::size_t n = 0;
  for (const char* p = head; *p;) msg[n++] = *p++;
  char digits[12];
  int d = 0;
  unsigned v = sig < 0 ? 0u : static_cast<unsigned>(sig);
  do {
    digits[d++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && d < 11);
  while (d > 0) msg[n++] = digits[--d];
  for (const char* p = tail; *p;) msg[n++] = *p++;
  FlushBufferedOutput(VOG_EXIT_BAD_SIGNAL, msg, n);
  RawWrite(1, msg, n);
  RawWrite(2, msg, n);
  RawDumpStack(1);
  RawExit(VOG_EXIT_BAD_SIGNAL);
}

void InterruptHandler(int) {
  static const char banner[] = "\n\n--- Interrupted. Stopping. ---\n\n";
  FlushBufferedOutput(VOG_EXIT_INTERRUPTED, banner, sizeof banner - 1);
  RawWrite(1, banner, sizeof banner - 1);
  // Output files not yet in place: their temporary files go, the files
  // there before stay.
  VogDropPendingOutFiles(true);
  RawExit(VOG_EXIT_INTERRUPTED);
}

// The fatal-signal handler runs on its own stack, so that a stack overflow
// is still reported.
alignas(16) char g_alt_stack[64 * 1024];

int Install(int sig, void (*handler)(int), bool fatal) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  // A fault inside the fatal handler itself ends the process by default.
  sa.sa_flags = fatal ? (SA_ONSTACK | SA_RESETHAND) : 0;
  return ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void VogDebugContextStackFault(const char* expr, const char* function, int line) {
  std::fflush(stdout);
  std::fprintf(stderr, "../lbase/debug:%d: %s: Assertion `%s' failed.\n", line, function, expr);
  std::fflush(stderr);
  std::abort();
}

void VogDumpDebugContextStack() {
  std::cout.flush();
  std::printf("Debug context stack dump: \n");
  for (int i = DEBUG_CONTEXT_STACK_DEPTH - 1; i >= VogDebugContextStackPtr && i >= 0; --i) {
    const VogDebugContext* c = VogDebugContextStack[i];
    std::printf("  %s\n", c ? c->GetText() : "");
  }
  std::printf("\n\n");
  std::fflush(stdout);
}

void VogExit(int code) {
  if (VogExitHook != nullptr) VogExitHook(code);
  std::cout.flush();
  std::exit(code);
}

void VogTerminalError(const char* text) {
  std::cout << "\nTERMINAL ERROR: " << (text ? text : "") << std::endl;
  std::abort();
}

void VogSetSignalHandlers() {
  if (VogNoSignalHandlers) return;
  stack_t ss;
  std::memset(&ss, 0, sizeof ss);
  ss.ss_sp = g_alt_stack;
  ss.ss_size = sizeof g_alt_stack;
  ss.ss_flags = 0;
  ::sigaltstack(&ss, nullptr);  // without it the handlers still work, short of stack overflow
  if (Install(SIGINT, InterruptHandler, false) != 0) {
    std::printf("\nCannot set SIGINT handler.\n");
    VogExit(VOG_EXIT_NO_HANDLER);
  }
  if (Install(SIGBUS, FatalSignalHandler, true) != 0) {
    std::printf("\nCannot set SIGBUS handler.\n");
    VogExit(VOG_EXIT_NO_HANDLER);
  }
  Install(SIGFPE, FatalSignalHandler, true);
  Install(SIGILL, FatalSignalHandler, true);
  Install(SIGSEGV, FatalSignalHandler, true);
}
