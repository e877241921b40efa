// Slot positions after parsing. SourcePrint mode copies every unchanged part
// of a tree from the source text, and for that every argument slot must know
// where its text begins and ends. After each parse, in every run (also when
// nothing is printed), SetSlotPosn visits the tree once in source order,
// computes each node's source range, and where the text between a slot's own
// tokens and its child has no token it adds a SEP_SPACE token covering that
// gap. A gap already covered gets no second token, so running it twice on a
// tree changes nothing.
#pragma once

#include "vog/tokens/posn.h"

class VogExpr;
class VogTokenList;

// Clears the remembered last position and runs SetSlotPosnOper on the root.
void SetSlotPosn(VogExpr* tree);

// The node's source range; adds the SEP_SPACE tokens to its slots (and to
// those of its subtree). A symbol table is neither measured nor visited.
VogTxtPosnRange SetSlotPosnOper(VogExpr* node);

// Remembers, for the traces, the end of the list's last token that has one.
void UpdateErrorExpr(const VogTokenList& tokens);
