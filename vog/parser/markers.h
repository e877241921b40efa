// The grammar actions that belong to the parser services: the markers that
// switch the lexer's and the parser's modes at exact points of the grammar,
// program start and end, and the EXEC and NOTE statements, whose text the
// token reader collects.
#pragma once

#include "vog/grammar/parse_driver.h"

// The action of a rule owned here, or null.
VogRuleAction VogParserMarkerAction(int rule);

// The COBOL grammar as the parser runs it: the grammar's own action of a
// rule when it has one, else the parser's marker action.
const VogGrammar& VogParserGrammar();
