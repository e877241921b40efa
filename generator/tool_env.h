// The tool environment: what a tool built on the engine's tool driver hands
// the driver about itself (name, version, banner), the option values that the
// driver's own options set, the one parser and the one printer of the run,
// and the input files of the command line.
#pragma once

#include <cstdint>

#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/parser/parser.h"
#include "vog/printer/printer.h"

// "bailout-level": parser results at or above level + 1 stop an input.
enum { VOG_BAILOUT_WARNINGS = 0, VOG_BAILOUT_ERRORS = 1, VOG_BAILOUT_SEVERE = 2 };

struct VogToolEnv {
  VString banner_format;  // printf format: tool name, then version
  VString tool_name;
  VString version;
  int help = 0;
  int pf = 0;
  int v = 0;
  VString output_suffix;   // "gen-sfx"
  VString main_output_dir; // "gen-main-dir"
  int progress = 0;
  int bailout_level = VOG_BAILOUT_SEVERE;
  VogParserImpl parser;
  VogPrettyPrinterImpl printer;
  VStringList input_files;
  VString output_file;     // "gen-file"; emptied after every input
};

// The exit code a transformation asks for although the driver answers
// success (217 when no layout data could be extracted); 0 at the start.
extern uint8_t VogToolErrorCode;
