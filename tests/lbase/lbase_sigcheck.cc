// Test program for the signal handlers: installs them, pushes debug
// contexts and then raises a signal, as its one argument says.
//   segv      contexts A and B, then SIGSEGV          -> exit 30 with the dump
//   empty     no context, then SIGSEGV                -> exit 30, empty dump
//   bus       contexts A and B, then SIGBUS           -> exit 30
//   fpe       one context, then SIGFPE                -> exit 30
//   overflow  contexts A and B, then a stack overflow -> exit 30
//   int       contexts A and B, then SIGINT           -> exit 32
//   nohandler VogNoSignalHandlers set, then SIGINT    -> killed by SIGINT
#include <signal.h>

#include <cstdio>
#include <cstring>

#include "lbase/debug.h"

namespace {

volatile int g_sink = 0;

int Recurse(int depth) {
  if (depth < 0) return 0;  // never: the stack ends long before depth wraps
  volatile char pad[512];
  pad[0] = static_cast<char>(depth);
  pad[511] = pad[0];
  return Recurse(depth + 1) + pad[511] + g_sink;  // not a tail call
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s segv|empty|bus|fpe|overflow|int|nohandler\n", argv[0]);
    return 2;
  }
  const char* mode = argv[1];
  if (std::strcmp(mode, "nohandler") == 0) VogNoSignalHandlers = 1;
  VogSetSignalHandlers();
  std::printf("started\n");
  std::fflush(stdout);
  if (std::strcmp(mode, "empty") != 0) {
    VogEnterDebugContext(new VogStringDebugContext("A"));
    if (std::strcmp(mode, "fpe") != 0) VogEnterDebugContext(new VogStringDebugContext("B"));
  }
  if (std::strcmp(mode, "segv") == 0 || std::strcmp(mode, "empty") == 0) raise(SIGSEGV);
  if (std::strcmp(mode, "bus") == 0) raise(SIGBUS);
  if (std::strcmp(mode, "fpe") == 0) raise(SIGFPE);
  if (std::strcmp(mode, "int") == 0 || std::strcmp(mode, "nohandler") == 0) raise(SIGINT);
  if (std::strcmp(mode, "overflow") == 0) g_sink = Recurse(0);
  std::printf("not stopped\n");
  return 3;
}
