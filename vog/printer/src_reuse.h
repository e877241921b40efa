// Source-text reuse of SourcePrint mode: a node that still stands as it was
// read is reprinted by copying its text from the source file, slot by slot in
// source order (vog/tree/source_order.h), through the source-file readers
// (vog/printer/src_file.h); only changed or new parts go through the print
// templates.
#pragma once

#include "lbase/vstring.h"
#include "vog/printer/src_file.h"
#include "vog/tokens/token.h"
#include "vog/tree/source_order.h"

class VogExpr;

// 1 when the node can be reproduced from its source text in this pass:
// SourcePrint mode, the node came from the source, and every token of its
// slots and tail (comments aside) has both positions. Children are not looked at.
int VogSrcPrintable(VogExpr* node);

// 1 when the running pass's lookup table holds an entry for the node's code
// (asks without reporting anything).
int VogHasGenEntry(VogExpr* node);

// Prints an operation node from its source text, slot by slot; 0 on success.
unsigned char SlotPrint(VogExpr* node);

// Prints the tokens of a list: with `copy` set their source text, else only
// comments and the columns of preserved text. `ended_line` (may be null)
// receives 1 when the last thing printed ended a line.
unsigned char SrcPrintText(VogTokenList* tokens, int copy, int* ended_line = nullptr);

// The part of the root's template that prints the item's slot.
unsigned char ComputeCGexcerpt(VString& excerpt, const VogSlotItem& item);
