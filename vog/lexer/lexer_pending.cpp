// The statement nodes of marker tokens, for readers that keep no tree.
#include "vog/lexer/lexer.h"
#include "vog/tree/expr.h"

bool VogLexer::DropPendingOf(int kind) {
  switch (kind) {
    case SEP_REPLACE:
      delete TakePendingReplace();
      return true;
    case SEP_COPY_EOF:
      delete TakePendingCopyEnd();
      return true;
    case SEP_UNINLINED_COPY:
    case SEP_INLINED_COPY:
    case SEP_COPY_INC:
      // Each goes with the token that stands for it, as the token reader
      // takes it: a node read ahead (a -INC line after a period) waits for
      // its own.
      if (VogExpr* n = TakePendingCopy()) {
        delete n;
      } else if (VogExpr* m = TakePendingInclude()) {
        delete m;
      } else {
        delete TakePendingInc();
      }
      return true;
    default:
      return false;
  }
}
