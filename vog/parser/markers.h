// The grammar actions that belong to the parser services: the markers that
// switch the lexer's and the parser's modes at exact points of the grammar,
// and program start and end. (The EXEC and NOTE statements are grammar
// actions; they reach the collected text through the action host.)
#pragma once

#include "vog/grammar/parse_driver.h"

// The action of a rule owned here, or null.
VogRuleAction VogParserMarkerAction(int rule);

// The COBOL grammar as the parser runs it: the grammar's own action of a
// rule when it has one, else the parser's marker action.
const VogGrammar& VogParserGrammar();
