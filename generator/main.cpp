// Layscan: the record-descriptor generator.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("layscan: File Descriptor Generator ver. 4-2-0.\n");
  std::fflush(stdout);  // the banner before the message, also when both go to one file
  std::fprintf(stderr,
               "ERROR: this build cannot generate descriptors yet: the tool driver and the "
               "descriptor writers are not part of it.\n");
  return 2;
}
