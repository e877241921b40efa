// How the test drivers read their command line: the parser's option table
// (with whatever the driver added to it) sets the options and collects the
// file names, then the parser takes the options over.
#pragma once

#include <iostream>

#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"

// 0: go on with `files`; 2: a bad option, reported on stderr with the
// tool's name.
inline int ReadDriverCommandLine(const char* tool, VogParser& parser, int argc, char** argv, VStringList& files) {
  VStringList errors;
  if (SetCLFlag(parser.options, 1, argc, argv, &files, &errors) != 0) {
    for (const VStringListElt* c = errors.First(); c; c = c->next) std::cerr << tool << ": " << c->text << "\n";
    return 2;
  }
  return 0;
}

// A driver's usage, one line per way to call it, each beginning with the
// driver's name: -help prints it before the options, and a call without
// arguments prints it on stderr and ends with exit code 2.
inline void PrintDriverHelp(const char* usage, CLFlagTable& options, int argc, char** argv) {
  std::cout << "usage: " << usage << "\n";
  PrintCLFlags(options, std::cout, 1, argc, argv);
}

inline int NoArgumentsGiven(const char* tool, const char* usage) {
  std::cerr << tool << ": no arguments given; -help lists the options\nusage: " << usage << "\n";
  return 2;
}

// After the help text (if asked for): the parser takes the options over.
inline int ApplyDriverOptions(const char* tool, VogParser& parser) {
  VString why;
  if (parser.ApplyOptions(&why) != 0) {
    std::cerr << tool << ": " << why << "\n";
    return 2;
  }
  return 0;
}
