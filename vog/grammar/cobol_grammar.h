// The COBOL grammar: generated tables, the per-rule action table and the
// rules that confirm a trial parse.
#pragma once

#include <array>

#include "vog/grammar/parse_driver.h"
#include "vog/tokens/dialect.h"

constexpr int VogCobolRuleCount = 2388;

// Tables generated from vog/grammar/cobol.y at build time.
extern const VogParseTables VogCobolTables;

// Action of each rule, indexed by rule number; a null entry yields null.
// Built from the action files' rule list (vog/grammar/actions/).
extern const std::array<VogRuleAction, VogCobolRuleCount> VogCobolActions;

// What each rule does when reduced during a trial (the mode switches of the
// marker rules); a null entry does nothing.
extern const std::array<VogRuleAction, VogCobolRuleCount> VogCobolTrialActions;

// How reducing each rule during a trial ends it, indexed by rule number.
extern const std::array<VogTrialEnd, VogCobolRuleCount> VogCobolTrialEnds;

const VogGrammar& VogCobolGrammar();

// The process-wide driver of COBOL parses: its lookahead queue is kept from
// parse to parse. One parse runs at a time.
VogParseDriver& VogCobolDriver();

// Parses one source through `client`: 0 when accepted, 1 when aborted.
int VogCobolParse(VogParseClient& client);

// Whether the grammar takes a dialect set: it has no rules of Wang or of
// DMS DML, so a set holding either is refused.
bool VogCanParseDials(VogDials dials);
