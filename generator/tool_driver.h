// The engine's common tool driver: a tool's main hands it the tool
// environment, the command line and its block, and the driver reads the
// options (VOG_TOOL_OPTIONS first, then the command line), prints the banner
// and listings asked for, and takes every input file through preparation by
// the block, parsing with bail-out, statistics, the block's transformation,
// optionally the regeneration of COBOL text, and a summary of errors and
// warnings. Its answer becomes the tool's exit code.
#pragma once

#include <cstdint>

#include "generator/tool_env.h"
#include "lbase/flags.h"
#include "vog/tokens/dialect.h"

class VogExpr;
class VogTokenList;
class VogTransform;

// Result codes of the driver itself (other answers come from the steps).
constexpr int VOG_TOOL_BAD_OPTIONS = 21;  // option errors, no input, one output for several inputs
constexpr int VOG_TOOL_TOO_MANY_OPTIONS = 23;

// A tool's own processing in place of the block's transformation steps.
typedef unsigned char (*VogToolProcessFn)(VogExpr** tree, const VString& input, VogParserImpl* parser,
                                          VogPrettyPrinterImpl* printer, VogTokenList* messages);

struct VogToolRunSpec {
  VogDials allowed_dials = VogAllDials;  // the dialect set the parser may accept
  uint8_t primary_dialect = VOG_DIAL_MF; // the parser's "lang" before the options
  uint8_t secondary_dialect = VOG_DIAL_NONE;
  const CLFlag* extra_options = nullptr; // a tool's own records, closed by kind 0
  VogToolProcessFn process = nullptr;    // replaces the block's start, init and apply
  const char* default_suffix = "";       // output suffix of regenerated COBOL
  VogTransform* block = nullptr;
  int parser_switch = 1;                 // offer the parser's options and parse every input
  int printer_switch = 0;                // offer the printer's options and print every input
  int visibility_mask = 1;
  // Sees the messages of every parse before they are printed.
  void (*parsed)(const VogTokenList& messages) = nullptr;
  // Checks the options once they are read, before any input is tried: a
  // text ends the run with it and 21.
  VString (*check_options)() = nullptr;
};

// One run of the tool. The answer is the worst failure of any input (the
// largest code), or the code of a failure that ended the run early; 0 when
// every input went through.
unsigned char VogToolMain(VogToolEnv& env, int argc, char** argv, const VogToolRunSpec& spec);
