// parse_scale: parses (with the data layout) one generated program per size
// given, each in a child process of its own, and prints per size the lines,
// the time, the lines per second (by the clock and by CPU time), and the
// child's peak memory, so that the scaling shows in one run.
//
//   parse_scale [-shape=growing|fixed|level01|paragraphs|redefines|condition|replace|cics-options]
//               [-cobc] [-keep=folder] size...
//
// -cobc also times `cobc -fsyntax-only` on the same file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/parse/cobol_gen.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {

// Message callback that drops what it is given, so the timed parse spends no time formatting or
// printing diagnostics.
void Quiet(int, const VogTxtPosn*, const VString*) {}

// Crosses the pipe as raw bytes, so it must stay trivially copyable: no strings or owning
// pointers. The defaults are what the parent gets when ApplyOptions fails, which shows as a row
// with 0 lines and rc -1.
struct ChildResult {
  long lines = 0;
  int rc = -1;
  double seconds = 0;
  double cpu_seconds = 0;  // user and system: the figure to trust on a loaded machine
};

// Counts from the start of the process, so only the difference of two calls times a stretch of
// work.
double CpuSeconds() {
  struct rusage u;
  if (::getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// In the child: parse the file and hand the figures back through the pipe.
[[noreturn]] void ParseInChild(const std::string& path, int out_fd) {
  static VogParserImpl parser;
  parser.message_callback = Quiet;
  ChildResult r;
  VString why;
  if (parser.ApplyOptions(&why) == 0) {
    VogTokenList messages;
    VogExpr* tree = nullptr;
    double cpu = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    r.rc = parser.Parse(VString(path.c_str()), &tree, &messages);
    // Both clocks are read before the tree is deleted, which keeps freeing it out of the figures.
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu_seconds = CpuSeconds() - cpu;
    r.lines = parser.line_count;
    delete tree;
  }
  bool ok = ::write(out_fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
  // _Exit skips destructors and stdio flushing. The child inherits a copy of the parent's
  // unflushed output, such as the table's header when stdout is redirected, and a normal exit
  // would print it again.
  std::_Exit(ok ? 0 : 1);
}

// True means that a whole result arrived and the child exited with 0. A parse that ends with a
// nonzero rc still counts, and its rc is printed in the row.
bool RunParse(const std::string& path, ChildResult* r, long* peak_kb) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    ParseInChild(path, fds[1]);
  }
  ::close(fds[1]);
  // The parent's own write end is closed by now, so a child that dies early gives end of file here
  // instead of a read that blocks forever.
  bool got = ::read(fds[0], r, sizeof *r) == static_cast<ssize_t>(sizeof *r);
  ::close(fds[0]);
  int status = 0;
  struct rusage use;
  std::memset(&use, 0, sizeof use);
  // wait4 reports this child alone, whereas RUSAGE_CHILDREN would give the largest peak of all
  // children so far.
  if (::wait4(pid, &status, 0, &use) != pid) return false;
  *peak_kb = use.ru_maxrss;
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Wall time including process start, or -1 when cobc cannot be run or is killed. A cobc that
// rejects the program is still timed, since only status 127 is taken as not found.
double RunCobc(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execlp("cobc", "cobc", "-fsyntax-only", "-w", path.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  CobolGenShape shape = CobolGenShape::kGrowing;
  bool cobc = false;
  std::string folder = "/tmp";
  bool keep = false;
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("-shape=", 0) == 0) {
      if (!CobolGenShapeFromName(a.substr(7), &shape)) {
        std::fprintf(stderr, "parse_scale: unknown shape '%s'\n", a.c_str() + 7);
        return 2;
      }
    } else if (a == "-cobc") {
      cobc = true;
    } else if (a.rfind("-keep=", 0) == 0) {
      folder = a.substr(6);
      keep = true;
    } else if (std::atol(a.c_str()) > 0) {
      sizes.push_back(std::atol(a.c_str()));
    } else {
      std::fprintf(stderr, "parse_scale: bad argument '%s'\n", a.c_str());
      return 2;
    }
  }
  if (sizes.empty()) sizes = {50000, 100000, 200000, 400000, 800000};
  std::printf("%-10s %9s %9s %3s %9s %12s %9s %12s %9s %8s%s\n", "shape", "size", "lines", "rc", "seconds",
              "lines/s", "CPU s", "lines/CPU s", "peak MB", "B/line", cobc ? "  cobc s   ratio" : "");
  int bad = 0;
  for (long size : sizes) {
    std::string path = folder + "/parse_scale." + std::to_string(::getpid()) + "." + CobolGenShapeName(shape) +
                       "." + std::to_string(size) + ".cbl";
    std::string text = CobolGenProgram(shape, size);
    FILE* f = std::fopen(path.c_str(), "wb");
    bool written = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered data may reach the disk only at fclose, so a full disk can show up here first.
    if (f != nullptr && std::fclose(f) != 0) written = false;
    if (!written) {
      std::fprintf(stderr, "parse_scale: cannot write %s\n", path.c_str());
      return 1;
    }
    ChildResult r;
    long peak_kb = 0;
    if (!RunParse(path, &r, &peak_kb)) {
      std::printf("%-10s %9ld  parse failed (child ended abnormally)\n", CobolGenShapeName(shape), size);
      bad = 1;
    } else {
      double lps = r.seconds > 0 ? r.lines / r.seconds : 0;
      double cps = r.cpu_seconds > 0 ? r.lines / r.cpu_seconds : 0;
      // For example, a peak of 204800 KB over 400000 lines prints 200.0 MB and 524 B/line.
      std::printf("%-10s %9ld %9ld %3d %9.3f %12.0f %9.3f %12.0f %9.1f %8.0f", CobolGenShapeName(shape), size, r.lines,
                  r.rc, r.seconds, lps, r.cpu_seconds, cps, peak_kb / 1024.0,
                  r.lines > 0 ? peak_kb * 1024.0 / r.lines : 0.0);
      if (cobc) {
        // A ratio below 1 means the parser was faster: 0.5 s against 2 s gives 0.25.
        double cs = RunCobc(path);
        if (cs < 0)
          std::printf("  (no cobc)");
        else
          std::printf("  %7.3f %6.2f", cs, r.seconds / cs);
      }
      std::printf("\n");
    }
    std::fflush(stdout);
    if (!keep) std::remove(path.c_str());
  }
  return bad;
}
