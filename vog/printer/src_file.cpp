#include "vog/printer/src_file.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"

namespace {

uint32_t Trace() { return VogPState.trace_flags; }

// The lines of a file as the reader counts them (carriage returns are no
// line ends, and a last line of carriage returns alone is none); counting
// stops past the most a position can number.
long CountLines(std::streambuf* buf) {
  char block[8192];
  long lines = 0;
  bool open_line = false;  // text after the last line end
  for (std::streamsize n; lines <= VOG_SRC_FILE_MAX_LINES && (n = buf->sgetn(block, sizeof block)) > 0;) {
    const char* end = block + n;
    const char* last_nl = nullptr;
    for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))));
         ++p) {
      ++lines;
      last_nl = p;
    }
    const char* rest = last_nl != nullptr ? last_nl + 1 : block;
    if (last_nl != nullptr) open_line = false;
    open_line = open_line || std::find_if(rest, end, [](char c) { return c != '\r'; }) != end;
  }
  return lines + (open_line ? 1 : 0);
}

}  // namespace

const char VOG_UTF8_BOM[4] = "\xEF\xBB\xBF";

VogSrcLineEnds::VogSrcLineEnds(const VString& path) {
  std::ifstream in(path.CStr(), std::ios::binary);
  if (!in.is_open()) return;
  std::streambuf* buf = in.rdbuf();
  char block[8192];
  std::vector<int> line_crs;  // carriage returns before each line feed
  int run = 0;                // carriage returns just read
  bool text = false;          // text after the last line feed
  bool first = true;
  for (std::streamsize n; (n = buf->sgetn(block, sizeof block)) > 0;) {
    const char* p = block;
    if (first && n >= 3 && std::memcmp(block, VOG_UTF8_BOM, 3) == 0) {
      mark_ = true;
      p += 3;
    }
    first = false;
    for (const char* end = block + n; p < end; ++p) {
      if (*p == '\r') {
        ++run;
      } else if (*p == '\n') {
        line_crs.push_back(run);
        run = 0;
        text = false;
      } else {
        run = 0;
        text = true;
      }
    }
  }
  lf_lines_ = static_cast<long>(line_crs.size());
  open_last_ = text;
  tail_crs_ = run;
  // The most frequent end is the file's own; only the lines that end
  // otherwise are kept.
  std::map<int, long> by_crs;
  for (int crs : line_crs) ++by_crs[crs];
  long most = 0;
  for (const auto& [crs, lines] : by_crs) {
    if (lines > most) {
      most = lines;
      common_crs_ = crs;
    }
  }
  common_ = std::string(static_cast<size_t>(common_crs_), '\r') + "\n";
  for (size_t i = 0; i < line_crs.size(); ++i)
    if (line_crs[i] != common_crs_) crs_[static_cast<long>(i) + 1] = line_crs[i];
}

std::string VogSrcLineEnds::End(long line, bool file_end) const {
  if (line >= 1 && line <= lf_lines_) {
    auto other = crs_.find(line);
    std::string end = other == crs_.end() ? common_ : std::string(static_cast<size_t>(other->second), '\r') + "\n";
    return file_end ? end + After(line) : end;
  }
  if (file_end && line == lf_lines_ + 1 && open_last_) return std::string(static_cast<size_t>(tail_crs_), '\r');
  return common_;
}

std::string VogSrcLineEnds::After(long line) const {
  if (line != lf_lines_ || open_last_) return std::string();
  return std::string(static_cast<size_t>(tail_crs_), '\r');
}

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
    pending_crs_ = 0;
    if (too_long_ < 0) {
      // Beyond the last numbered line, positions name earlier lines again:
      // text copied by them would be another line's.
      too_long_ = CountLines(rdbuf()) > VOG_SRC_FILE_MAX_LINES ? 1 : 0;
      clear();
      seekg(0);
      clear();
    }
    // Positions count from after a byte-order mark, as the lexer's do.
    char head[3] = {0, 0, 0};
    text_start_ = rdbuf()->sgetn(head, 3) == 3 && std::memcmp(head, VOG_UTF8_BOM, 3) == 0 ? 3 : 0;
    clear();
    seekg(text_start_);
    clear();
    if (too_long_ > 0) {
      err = VStringPrintf("SrcPrintText: '%s' has more than %ld lines: its source positions are ambiguous",
                          name.CStr(), VOG_SRC_FILE_MAX_LINES);
      close();
      return VOG_SRC_FILE_FAILED;
    }
  }
  if (Posn().Compare(target) > 0) {
    if (Trace() & VOG_PTRACE_PASS) std::cout << "\n$$$SetPosn: RESET $$$\n";
    line = 1;
    column = 0;
    pending_crs_ = 0;
    clear();
    seekg(text_start_);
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
    if (pending_crs_ > 0) {
      --pending_crs_;
      c = '\r';
      ++column;
      break;
    }
    c = rdbuf()->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      c = -1;
      break;
    }
    c &= 0xff;
    if (c == '\r') {
      // Carriage returns that end a line are no part of it; one inside a
      // line is a character of its own, as the lexer counts it.
      int run = 1;
      int next;
      while ((next = rdbuf()->sgetc()) == '\r') {
        rdbuf()->sbumpc();
        ++run;
      }
      if (next == std::char_traits<char>::eof() || next == '\n') continue;
      pending_crs_ = run - 1;
      ++column;
      break;
    }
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

VogSrcFile::Mark VogSrcFile::Here() {
  return Mark{rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in), line, column, pending_crs_};
}

void VogSrcFile::Back(const Mark& mark) {
  clear();
  rdbuf()->pubseekpos(mark.at, std::ios::in);
  line = mark.line;
  column = mark.column;
  pending_crs_ = mark.pending_crs;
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
