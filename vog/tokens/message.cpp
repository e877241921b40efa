#include "vog/tokens/message.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "lbase/debug.h"


uint16_t VogWarningCount = 0;
uint16_t VogErrorCount = 0;

const char* VogMessagePrefix(int kind) {
  switch (kind) {
    case MSG_INFO: return "";
    case MSG_WARN: return "Warning: ";
    case MSG_ERR: return "ERROR: ";
    case MSG_SEVERE: return "SEVERE ERROR: ";
    case MSG_TERMINAL: return "Terminal ERROR: ";
    default: return nullptr;
  }
}

void VogPrintMessage(int kind, const VString& text) {
  const char* prefix = VogMessagePrefix(kind);
  if (prefix == nullptr) return;
  std::cout << prefix << text << '\n';
  // The counters are 16 bits wide and wrap; the arithmetic is unsigned.
  if (kind == MSG_WARN) VogWarningCount = static_cast<uint16_t>(VogWarningCount + 1u);
  if (kind == MSG_ERR || kind == MSG_SEVERE) VogErrorCount = static_cast<uint16_t>(VogErrorCount + 1u);
  if (kind == MSG_TERMINAL) {
    std::cout.flush();
    VogExit(VogTerminalExitCode);
  }
}

void VogPrintPosnMessage(int kind, const VogTxtPosn* posn, const VString* text) {
  // A kind that prints nothing gets no position either, so that no
  // unfinished line is left on the output.
  if (VogMessagePrefix(kind) == nullptr) return;
  if (posn != nullptr && !posn->IsNull()) {
    posn->Print(std::cout);
    std::cout << ": ";
  }
  VogPrintMessage(kind, text ? *text : EmptyVString);
}
