// Runs a command line in a child process (standard error joined to
// standard output) and collects what it wrote and its exit code: for the
// tests that drive the tools as a user would.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ChildOutput {
  std::string text;
  int exit_code = -1;  // -1: not started, or ended by a signal
};

inline ChildOutput RunChild(const std::string& command) {
  ChildOutput out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out.text += buf;
  int status = pclose(p);
  if (WIFEXITED(status)) out.exit_code = WEXITSTATUS(status);
  return out;
}
