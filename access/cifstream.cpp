#include "access/cifstream.h"

#include <string>

#include <sys/stat.h>

#include "lbase/lvstring.h"

AcLexem::~AcLexem() = default;

namespace {

// What DOS and Windows editors add to a text file, which no descriptor
// means: a UTF-8 byte-order mark in front, and an end-of-file byte 0x1A as
// the last byte or alone on the last line.
void DropEditorMarks(std::string& raw) {
  if (raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
  size_t end = raw.size();
  while (end > 0 && (raw[end - 1] == '\n' || raw[end - 1] == '\r')) --end;
  if (end > 0 && raw[end - 1] == '\x1A') raw.erase(end - 1, 1);
}

}  // namespace

cifstream::cifstream() = default;

cifstream::~cifstream() {
  if (is_open()) std::ifstream::close();
}

void cifstream::Load(const VString& name) {
  heldBack = 0;
  pushBack = AcLexem();
  atLineStart = 1;
  line = 1;
  prevColumn = 0;
  column = 1;
  clear();
  if (is_open()) std::ifstream::close();
  fileName = name;
  text = LVString();
  readPos = 0;
  loadError = VString();
  // A device or a pipe named as a descriptor would be read for ever.
  struct stat info;
  if (::stat(name.CStr(), &info) == 0 && !S_ISREG(info.st_mode)) {
    loadError = VString("It is not a regular file.");
    setstate(std::ios::failbit);
    return;
  }
  open(name.CStr(), std::ios::in | std::ios::binary);
  if (!is_open()) setstate(std::ios::failbit);
  if (!is_open()) return;

  // The whole file, each line followed by a line feed, and one NUL at the
  // end that belongs to the text.
  std::string raw;
  char block[1 << 14];
  while (read(block, sizeof block) || gcount() > 0) raw.append(block, static_cast<size_t>(gcount()));
  std::ifstream::close();
  clear();
  DropEditorMarks(raw);
  std::string all;
  all.reserve(raw.size() + 2);
  int32_t lineNo = 0;
  for (size_t at = 0;;) {
    const size_t end = raw.find('\n', at);
    const size_t len = (end == std::string::npos ? raw.size() : end) - at;
    lineNo++;
    if (len > static_cast<size_t>(MaxLineLength)) {
      // Refused whole: a cut line could change what the descriptor says.
      loadError = VStringPrintf("Line %d is longer than %d characters.", lineNo, MaxLineLength);
      setstate(std::ios::failbit);
      return;
    }
    all.append(raw, at, len);
    all += '\n';
    if (end == std::string::npos) break;
    at = end + 1;
  }
  all += '\0';
  text = LVString(all.data(), static_cast<int>(all.size()));
}

void cifstream::Reload() {
  VString name = fileName;
  Load(name);
}

void cifstream::Close() {
  readPos = 0;
  text = LVString();
  if (is_open()) std::ifstream::close();
}

bool cifstream::AtEnd() const { return static_cast<int64_t>(readPos) >= text.Len(); }

char cifstream::ReadRawChar() {
  if (static_cast<int64_t>(readPos) >= text.Len()) return 0;
  return text[static_cast<int>(readPos++)];
}

char cifstream::ReadChar() {
  prevColumn = column;
  char ch = ReadRawChar();
  column++;
  if (ch == '\t') column = (prevColumn | 7) + 1;
  if (ch == '\n') {
    line++;
    column = 1;
  }
  return ch;
}

char cifstream::GetChar() {
  if (heldBack != 0) {
    char c = heldBack;
    heldBack = 0;
    return c;
  }
  char ch = ReadChar();
  lineBreak = (atLineStart || ch == '\r' || ch == '\n') ? 1 : 0;
  atLineStart = 0;
  if (lineBreak) {
    while (ch == '\r' || ch == '\n') ch = ReadChar();
    // Comment lines: a marker in the first column drops the whole line.
    while (ch == '#' || ch == '*' || ch == '/') {
      while (ch != '\r' && ch != '\n' && !(ch == 0 && AtEnd())) ch = ReadChar();
      while (ch == '\r' || ch == '\n') ch = ReadChar();
    }
    // The first character of the new line waits; the line break reads as
    // one blank.
    heldBack = ch;
    return ' ';
  }
  if (AtEnd()) return 0;
  return ch;
}

DrStatus cifstream::GetToken(AcLexem& token) {
  if (!pushBack.text.IsEmpty()) {
    token = pushBack;
    pushBack = AcLexem();
    return DR_OK;
  }
  char c;
  do {
    c = GetChar();
  } while (c == ' ' || c == '\t');
  token.line = line;
  token.column = prevColumn;
  if (c == 0 || (AtEnd() && heldBack == 0)) {
    token.text = VString();
    return DR_OTHER;
  }
  char quote = (c == '"' || c == '\'') ? c : 0;
  std::string buf;
  if (!quote) buf += c;
  for (;;) {
    c = GetChar();
    if (c == 0) break;
    if (quote ? c == quote : (c == ' ' || c == '\t')) break;
    buf += c;
    if (lineBreak) break;
  }
  if (!quote)
    for (char& ch : buf)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  token.text = VString(buf.data(), static_cast<int>(buf.size()));
  return DR_OK;
}

void cifstream::PushBack(const AcLexem& token) {
  pushBack.line = token.line;
  pushBack.column = token.column;
  pushBack.text = token.text;
}

void DrFormatParseError(const VString& path, int32_t line, int32_t column, const VString& message,
                        VString& out) {
  out = VStringPrintf("Error while parsing file '%s' at %d:%d\n%s", path.CStr(), line, column,
                      message.CStr());
}
