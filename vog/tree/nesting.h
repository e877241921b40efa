// The deepest syntax tree the engine takes. The parser refuses a program whose
// tree would be deeper (nested statements, parentheses, data levels), so that
// every recursive walk after it (slot positions, layout, transformations, the
// printer, the TIC form) has a known bound to be tested against instead of
// the size of the stack. About two tree levels per nested IF, one per
// parenthesis; real programs stay far below.
#pragma once

#include "vog/tree/tic.h"

enum { VOG_MAX_TREE_DEPTH = 1000 };

static_assert(static_cast<int>(VOG_MAX_TREE_DEPTH) < static_cast<int>(VOG_TIC_MAX_DEPTH),
              "a tree the parser accepts must be writable in TIC form");
