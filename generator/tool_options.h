// The tool driver's combined option table: which option tables a run offers
// and in which order, and the records the driver contributes itself.
//
// Order: "Settings"; the tool's extra table; the block's options; "Generic
// Reporting"; with parser options, the parser's table and then "progress",
// "bailout-level" and "stat" (no heading of their own: in listings they
// follow the parser's last group); with printer options, the printer's table
// and then "Cobol Output File". Every table is filtered by the run's
// visibility mask.
#pragma once

#include "generator/tool_env.h"
#include "lbase/flags.h"

// The variables the driver's records set.
struct VogToolOptionTargets {
  VogToolEnv* env = nullptr;
  int* conv_warn = nullptr;
  int* conv_info = nullptr;
  int* conv_list = nullptr;
  int* find_only = nullptr;
  int* silent = nullptr;
  int* stat = nullptr;
};

// "warnings", "errors", "severe", then an empty string.
const VString* VogBailoutLevelNames();

// What takes part in a run's option table; a null member is left out.
struct VogToolOptionSources {
  const CLFlag* extra = nullptr;              // the tool's own records, closed by kind 0
  const CLFlagTable* block = nullptr;         // the block's declared options
  VogParser* parser = nullptr;                // asked to declare all its options
  VogPrettyPrinter* printer = nullptr;        // asked to declare all its options
};

// Fills `combined` (emptied first) in the order above: 0, or 23 with the
// message in err when the table would hold more than 120 records; the
// records appended before that stay.
int VogBuildToolOptions(CLFlagTable& combined, const VogToolOptionTargets& t, const VogToolOptionSources& from,
                        int mask, VString& err);
