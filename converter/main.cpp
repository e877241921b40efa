// Tabulex: converts a described COBOL data file into a dBASE IV table.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("Cobol Data to DBase IV file converter v.4-2-0\n");
  std::fprintf(stderr, "ERROR: this build cannot convert data files yet.\n");
  return 2;
}
