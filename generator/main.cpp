// Layscan: the record-descriptor generator. Reads COBOL programs or
// copybooks and writes FDD and RDD descriptor files through the engine's
// tool driver and its own block.
#include <exception>
#include <iostream>

#include "generator/layscan_block.h"
#include "generator/tool_driver.h"
#include "generator/tool_env.h"
#include "generator/xfm_descr_writers.h"
#include "lbase/debug.h"
#include "lbase/out_file.h"

namespace {

// Built at the first call, after every class has registered: the block makes
// its members by class name. The block goes before the environment at exit,
// so its members never outlive the parser they were handed.
struct LayscanEnv : VogToolEnv {
  LayscanEnv() {
    banner_format = "%s: File Descriptor Generator ver. %s.";
    tool_name = "layscan";
    version = "4-2-0";
  }
};

VogToolEnv& Env() {
  static LayscanEnv env;
  return env;
}

XfmLayscan& Block() {
  static XfmLayscan block;
  return block;
}

void NoteParse(const VogTokenList& messages) { Block().NoteParseMessages(messages); }

// Descriptors sent where standard output goes (a pipe) take it alone.
VString CheckOptions() {
  const VString problem = Block().CheckOptions();
  if (problem.IsEmpty() && !Block().out_file.IsEmpty()) VogKeepStdoutFor(Block().out_file);
  return problem;
}

unsigned char Run(int argc, char** argv) {
  VogToolEnv& env = Env();
  XfmLayscan& block = Block();
  // Copybooks are taken in irreversibly, and the layout is computed by the
  // block's first member rather than during the parse.
  env.parser.irrev_inline = 1;
  env.parser.leng_offs = 0;
  VogToolErrorCode = 0;
  VogToolRunSpec spec;
  spec.allowed_dials = VogAllDials;
  spec.primary_dialect = VOG_DIAL_MF;
  spec.secondary_dialect = VOG_DIAL_NONE;
  spec.default_suffix = ".xxx";
  spec.block = &block;
  spec.parser_switch = 1;
  spec.printer_switch = 0;
  spec.visibility_mask = 1;
  spec.parsed = NoteParse;
  spec.check_options = CheckOptions;
  return VogToolMain(env, argc, argv, spec);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned char rc = 0;
  // The program's own code throws nothing; the standard library may (out
  // of memory), and that must end the run as a failure, never as a crash.
  try {
    rc = Run(argc, argv);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cout << "ERROR: " << e.what() << ": the run is given up.\n";
    std::cout.flush();
    VogExit(DESCR_NO_LAYOUT);
  }
  // A writer that went on after a failure (an FD without records, a record
  // of unknown layout) keeps its code in its own word.
  if (VogToolErrorCode == 0) VogToolErrorCode = XfmDescrWriter::tool_error;
  VogExit(rc != 0 ? rc : VogToolErrorCode);
}
