// What the tree needs of the pretty printer before it exists: the print
// operation, which reports that no printer is built yet.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogExpr;

// The print operation of every node until the printer is built: prints nothing
// and answers with a non-zero code, so that no caller takes text for printed.
int VogPrettyPrintNotBuilt(VogExpr* node, int measure);
enum { VOG_PRINT_NOT_BUILT = 99 };

// The printer object as the tree utilities use it. Until the printer is built
// it prints nothing: PrettyPrintToString adds an error message and answers
// VOG_PRINT_NOT_BUILT, so that a caller never takes an empty text for a print.
class VogPrettyPrinterImpl {
 public:
  int32_t record_positions = 0;  // record generated-text positions in the nodes
  VString gen_copy_dir;          // option "gen-copy-dir"
  unsigned char PrettyPrintToString(VString& text, VogExpr* subtree, VogTokenList* messages);
};
