// parsebench: parses every file given (with the parser options given) in
// one process and prints the source lines read, the time taken and the
// lines per second. A measuring program, not a test.
//
//   parsebench [parser options] file...
#include <chrono>
#include <cstdio>
#include <iostream>

#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {
void Quiet(int, const VogTxtPosn*, const VString*) {}
}  // namespace

int main(int argc, char** argv) {
  static VogParserImpl parser;
  parser.message_callback = Quiet;
  parser.DeclareOptions(0xff);
  VStringList files, errors;
  if (SetCLFlag(parser.options, 1, argc, argv, &files, &errors) != 0) {
    for (const VStringListElt* c = errors.First(); c; c = c->next) std::cerr << "parsebench: " << c->text << "\n";
    return 2;
  }
  VString why;
  if (parser.ApplyOptions(&why) != 0) {
    std::cerr << "parsebench: " << why << "\n";
    return 2;
  }
  long lines = 0;
  int count = 0, clean = 0;
  auto start = std::chrono::steady_clock::now();
  for (const VStringListElt* c = files.First(); c; c = c->next) {
    VogTokenList messages;
    VogExpr* tree = nullptr;
    int rc = parser.Parse(c->text, &tree, &messages);
    delete tree;
    ++count;
    if (rc == 0) ++clean;
    lines += parser.line_count;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d files (%d with result 0), %ld lines in %.3f s: %.0f lines per second\n", count, clean, lines, secs,
              secs > 0 ? lines / secs : 0.0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
