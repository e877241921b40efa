// Test program for the signal handlers: installs them, pushes debug
// contexts and then raises a signal, as its one argument says.
//   segv      contexts A and B, then SIGSEGV          -> exit 30 with the dump
//   empty     no context, then SIGSEGV                -> exit 30, empty dump
//   bus       contexts A and B, then SIGBUS           -> exit 30
//   fpe       one context, then SIGFPE                -> exit 30
//   overflow  contexts A and B, then a stack overflow -> exit 30
//   int       contexts A and B, then SIGINT           -> exit 32
//   nohandler VogNoSignalHandlers set, then SIGINT    -> killed by SIGINT
//   badflush  as segv, with output whose flush faults  -> exit 30, the banner
// Before the signal, every mode but nohandler leaves a line in each output
// buffer (stdio and the standard stream object), unflushed.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "lbase/debug.h"

namespace {

volatile int g_sink = 0;

// A stream buffer whose flush faults.
struct FaultingBuf : std::streambuf {
  int sync() override {
    raise(SIGSEGV);
    return 0;
  }
  int overflow(int c) override { return c; }
};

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
    std::fprintf(stderr, "usage: %s segv|empty|bus|fpe|overflow|int|nohandler|badflush\n", argv[0]);
    return 2;
  }
  const char* mode = argv[1];
  if (std::strcmp(mode, "nohandler") == 0) VogNoSignalHandlers = 1;
  VogSetSignalHandlers();
  std::printf("started\n");
  std::fflush(stdout);
  static FaultingBuf faulting;
  if (std::strcmp(mode, "badflush") == 0) std::cout.rdbuf(&faulting);
  if (std::strcmp(mode, "nohandler") != 0) {
    std::printf("buffered by stdio\n");
    std::cout << "buffered by the stream\n";
  }
  if (std::strcmp(mode, "empty") != 0) {
    VogEnterDebugContext(new VogStringDebugContext("A"));
    if (std::strcmp(mode, "fpe") != 0) VogEnterDebugContext(new VogStringDebugContext("B"));
  }
  if (std::strcmp(mode, "segv") == 0 || std::strcmp(mode, "empty") == 0 || std::strcmp(mode, "badflush") == 0)
    raise(SIGSEGV);
  if (std::strcmp(mode, "bus") == 0) raise(SIGBUS);
  if (std::strcmp(mode, "fpe") == 0) raise(SIGFPE);
  if (std::strcmp(mode, "int") == 0 || std::strcmp(mode, "nohandler") == 0) raise(SIGINT);
  if (std::strcmp(mode, "overflow") == 0) g_sink = Recurse(0);
  std::printf("not stopped\n");
  return 3;
}
