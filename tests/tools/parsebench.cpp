// parsebench: parses every file given (with the parser options given) in
// one process and prints the source lines read, the time taken and the
// lines per second. A measuring program, not a test.
//
//   parsebench [parser options] file...
//
// -help prints the usage and the options; exit code 2 on bad options or no
// file.
#include <chrono>
#include <cstdio>
#include <iostream>

#include "command_line.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {
const char kUsage[] = "parsebench [parser options] FILE...";

void Quiet(int, const VogTxtPosn*, const VString*) {}
}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return NoArgumentsGiven("parsebench", kUsage);
  static VogParserImpl parser;
  parser.message_callback = Quiet;
  parser.DeclareOptions(0xff);
  int help = 0;
  CLFlag extra[] = {{'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print the usage and the options", 0xff},
                    {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
  VString err;
  if (VogAddCommandLineFlags(parser.options, extra, err, 0xff) != 0) {
    std::cerr << "parsebench: " << err << "\n";
    return 2;
  }
  VStringList files;
  if (ReadDriverCommandLine("parsebench", parser, argc, argv, files) != 0) return 2;
  if (help) {
    PrintDriverHelp(kUsage, parser.options, argc, argv);
    return 0;
  }
  if (ApplyDriverOptions("parsebench", parser) != 0) return 2;
  if (files.Count() == 0) {
    std::cerr << "parsebench: usage: " << kUsage << "\n";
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
