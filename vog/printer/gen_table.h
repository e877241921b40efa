// The code-generation table: for every operation code the print template of
// the catalogue, and a few alternative templates guarded by a predicate on
// the node (a period that a COPY statement or a paragraph's header already
// supplies, ELSE IF on one line, a plural keyword, a keyword the program
// wrote another way or not at all). A printer lays its own
// override table over the defaults when it builds its lookup table.
#pragma once

#include <vector>

#include "vog/printer/gen_entry.h"

class VogPrettyPrinterImpl;

// The default table, in ascending code order, each conditional entry just
// before the unconditional entry of its code. A code whose catalogue
// template is not written yet has no unconditional entry.
const std::vector<CGentry>& DefaultGenTable();

// Builds the printer's lookup table from the default table and its primary
// table; 0, or 49 for a bad code (the slots filled so far stay).
unsigned char RecomputeGenTable(VogPrettyPrinterImpl* printer);

// The first candidate of the node's code in the running pass's lookup table
// whose predicate holds; 0, or 42 with a message (none where `report` is
// false: the caller only looks).
unsigned char FindCGentry(CGentry** out, VogExpr* node, bool report = true);

// Predicates of the conditional entries.
int IsDiskFileDevice(VogExpr* node);
int IsFdWithUninlinedCopy(VogExpr* node);
int IsDdWithUninlinedCopy(VogExpr* node);
int IsValueRangeOfMany(VogExpr* node);
int IsUnnamedProcedure(VogExpr* node);
int HasCallMnemonic(VogExpr* node);
int IsElseIf(VogExpr* node);
int IsMoveOfManySources(VogExpr* node);
int HasNoAdvancingWords(VogExpr* node);
int HasNoSpecialNames(VogExpr* node);
int IsExecLineListOfMany(VogExpr* node);
int IsOrganizationWithoutKeyword(VogExpr* node);
int IsSortStatus(VogExpr* node);
int IsUncountedAdvancing(VogExpr* node);
int IsUncountedAdvancingByLine(VogExpr* node);
int IsThenBeforeAnErrorThen(VogExpr* node);
int IsLineAndColumn(VogExpr* node);
int IsCopyEndingASentence(VogExpr* node);
