// What the descriptor writers are told before they run, and where they
// report: the options the record-descriptor block hands down, the source
// dialect that chooses the format codes, the message list and the stream of
// "*Writing*" lines. The writers themselves are plain functions over a
// parsed tree; the transformations around them only fill this in.
#pragma once

#include <iosfwd>
#include <vector>

#include "lbase/vstring.h"
#include "vog/tokens/dialect.h"

class VogRecordDamage;
class VogTokenList;

struct DescrOptions {
  int expand_tables = 1;    // one DATA line per table element
  int group_items = 0;      // group lines as DATA lines, not comments
  int inline_rdd = 0;       // record descriptors inside the FDD file
  int num_sign_ebcdic = 0;  // "L " and "T " signs become "LE" and "TE"
  int num_sign_trail_sep = 0;  // signed DISPLAY numbers without SIGN clause: "TS"
  VString out_file;         // output name base; empty: named after the file or item
  std::vector<VString> names;  // files (or data items) to describe; empty: every file
  int lang = VOG_DIAL_MF;   // primary source dialect
  int conv_info = 0;        // report every file written as an information message
  // What errors of the parse touched, and what depends on it; none when null.
  const VogRecordDamage* damage = nullptr;
  // A copybook read through the stub program: the name of the file the stub
  // declares, and the copybook's name (without directory and extension),
  // which that file's descriptors are named after. Both empty otherwise.
  VString stub_file;
  VString copybook;
  // The input as the user named it: a descriptor that another of the run
  // would replace is named with it.
  VString input;
  // The -organization of a run that reads complete programs, where each
  // file's SELECT entry gives its organization: a file described otherwise
  // gets a warning that the option is set aside. Empty otherwise.
  VString organization_set_aside;
};

struct DescrContext {
  DescrOptions options;
  VogTokenList* messages = nullptr;
  std::ostream* progress = nullptr;  // "*Writing* <name>" lines; none when null
  // Set when a failure must reach the exit code although the walk goes on
  // (an FD without records, a record whose layout is unknown, a descriptor
  // that was refused): 0 or the code the program should end with.
  int deferred_error = 0;
  // Descriptor files written (FDDs, or the RDDs of data items).
  int written = 0;
  // Files refused with a message that names them, and of those the files
  // refused because errors of the parse touched what they are computed from.
  int refused = 0;
  int refused_for_errors = 0;
};

// Failure code of the writers for a descriptor that could not be written
// completely (also the code of a file that cannot be opened, 10).
constexpr int DESCR_NO_LAYOUT = 217;
