/*
 * Renders bytes as hex text, translates bytes in place through a 256-entry table and keeps one log
 * file for the process. The log functions share a single static stream pointer, handed out by
 * reference, so what one opens or closes the others see. While the pointer is null, messages are
 * dropped without an error.
 */
#include "access/util.h"

#include <cstdio>
#include <string>

namespace {

FILE*& SessionLog() {
  static FILE* log = nullptr;
  return log;
}

}  // namespace

VString DrHexDump(const unsigned char* bytes, int32_t count) {
  if (bytes == nullptr || count <= 0) return VString();
  static const char digits[] = "0123456789ABCDEF";
  // A VString holds three characters for at most DrMaxHexDumpBytes bytes;
  // a longer range is cut and says so at its end.
  VString note;
  int32_t n = count;
  if (count > DrMaxHexDumpBytes) {
    note = VStringPrintf("... (%d of %d bytes shown)", 0, count);
    // The trial note counted its number shown as one digit; the 8 spare characters leave room for
    // the real one, so bytes and note fit together.
    n = (VSTRING_MAX_LEN - (note.Len() + 8)) / 3;
    note = VStringPrintf("... (%d of %d bytes shown)", n, count);
  }
  std::string out;
  out.reserve(static_cast<size_t>(n) * 3 + static_cast<size_t>(note.Len()));
  for (int32_t i = 0; i < n; i++) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0x0F];
    out += ' ';
  }
  out += note.CStr();
  return VString(out.data(), static_cast<int>(out.size()));
}

void DrTranslateBytes(unsigned char* buffer, int32_t length, const unsigned char table[256]) {
  if (buffer == nullptr || table == nullptr) return;
  for (int32_t i = 0; i < length; i++) buffer[i] = table[buffer[i]];
}

const unsigned char* DrEbcdicToAsciiTable() {
  return reinterpret_cast<const unsigned char*>(VogEbcdicToAsciiTable);
}

void DrEbcdicToAsciiBytes(unsigned char* buffer, int32_t length, int alphabet) {
  // Alphabets other than 2 leave the buffer as it is.
  if (alphabet == 2) DrTranslateBytes(buffer, length, DrEbcdicToAsciiTable());
}

void DrOpenSessionLog() {
  FILE*& log = SessionLog();
  if (log != nullptr) std::fclose(log);
  log = std::fopen("access.log", "a");
}

void DrLogSessionMessage(const VString& session, const VString& message) {
  FILE* log = SessionLog();
  if (log == nullptr) return;
  std::fprintf(log, "Session '%s' message '%s'\n", session.CStr(), message.CStr());
  // Flushed after each message, so that what was logged survives an abnormal end of the process.
  std::fflush(log);
}

void DrCloseSessionLog() {
  FILE*& log = SessionLog();
  if (log != nullptr) std::fclose(log);
  log = nullptr;
}

// Clears the pointer without closing the stream; later messages are dropped until the next open.
void DrForgetSessionLog() { SessionLog() = nullptr; }
