#include "vog/printer/src_file.h"

#include <iostream>

#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"

namespace {

uint32_t Trace() { return VogPState.trace_flags; }

}  // namespace

unsigned char VogSrcFile::SetPosn(const VogTxtPosn& target, VString& err) {
  if (Trace() & VOG_PTRACE_SRC_CHARS) std::cout << "$SetPosn: " << VogTxtPosnStr(target) << "\n";
  if (is_open() && file_ix != target.file_ix) {
    if (Trace() & VOG_PTRACE_PASS) std::cout << "$SetPosn: CLOSE FILE " << VogSrcFileName(file_ix) << "\n";
    close();
  }
  if (!is_open()) {
    const VString& name = VogSrcFileName(target.file_ix);
    if (Trace() & VOG_PTRACE_PASS) std::cout << "$SetPosn: OPEN FILE " << name << "\n";
    clear();
    open(name.CStr(), std::ios::in | std::ios::binary);
    if (!is_open()) {
      err = VStringPrintf("SrcPrintText: cannot open file '%s'", name.CStr());
      return VOG_SRC_FILE_FAILED;
    }
    file_ix = target.file_ix;
    line = 1;
    column = 0;
  }
  if (Posn().Compare(target) > 0) {
    if (Trace() & VOG_PTRACE_PASS) std::cout << "\n$$$SetPosn: RESET $$$\n";
    line = 1;
    column = 0;
    clear();
    seekg(0);
    clear();
  }
  while (Posn().Compare(target) < 0) {
    if (Getc() < 0) {
      err = VStringPrintf("EOF encountered while reading source file: %s", VogTxtPosnStr(Posn()).CStr());
      return VOG_SRC_FILE_FAILED;
    }
  }
  return 0;
}

int VogSrcFile::Getc() {
  int c;
  for (;;) {
    c = rdbuf()->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      c = -1;
      break;
    }
    c &= 0xff;
    if (c == '\r') continue;
    if (c == '\n') {
      column = 0;
      ++line;
    } else if (c == '\t') {
      column = static_cast<uint8_t>((column / 8 + 1) * 8);
    } else {
      ++column;
    }
    break;
  }
  if (Trace() & VOG_PTRACE_SRC_CHARS) {
    char s[2] = {static_cast<char>(c < 0 ? 0 : c), 0};
    std::cout << "-G '" << (c < 0 ? VString("EOF") : VogEscapeStr(s)) << "' p_aft:" << VogTxtPosnStr(Posn())
              << "\n";
  }
  return c;
}

unsigned char VogSrcFile::ReadLine(VogTxtPosn& posn, VString& text, VString& err) {
  posn.col = 0;
  unsigned char rc = SetPosn(posn, err);
  if (rc != 0) return rc;
  char buf[80];
  int n = 0;
  while (line == posn.line) {
    int c = Getc();
    if (c < 0 || n == 80) break;
    if (c == '\n' || c == '\r' || c == 26) continue;
    buf[n++] = static_cast<char>(c);
  }
  text = VString(buf, n);
  return 0;
}
