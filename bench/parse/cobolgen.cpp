// cobolgen: writes a synthetic COBOL program to standard output.
//
//   cobolgen shape size
//
// shape: growing or fixed (size in lines), level01, paragraphs, redefines,
// condition, replace, cics-options or sentence (size in items).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/parse/cobol_gen.h"

int main(int argc, char** argv) {
  CobolGenShape shape;
  long size = argc == 3 ? std::atol(argv[2]) : 0;
  if (argc != 3 || !CobolGenShapeFromName(argv[1], &shape) || size <= 0) {
    std::fprintf(stderr,
                 "usage: cobolgen growing|fixed|level01|paragraphs|redefines|condition|replace|cics-options|sentence "
                 "size\n");
    return 2;
  }
  std::string text = CobolGenProgram(shape, size);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) return 1;
  return 0;
}
