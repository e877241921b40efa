// Names as a descriptor writes them (RDDFILE, DATAFILE and FILE values).
// The descriptor reader ends a quoted name at the next quote of the same
// kind, and every token at the end of its line, so a name is quoted with a
// kind of quote it does not hold, and one holding both kinds, or a line
// break or other control character, cannot be written at all.
#pragma once

#include <string>

// The quote for a name: a double quote, or a single one when the name holds
// a double quote; 0 when it holds both or a control character. COBOL
// literals of the stub program take the same rule.
char VogQuoteFor(const std::string& name);

// The name in double quotes, or in single quotes when it holds a double
// quote; false when it cannot be quoted.
bool VogDescrQuote(const std::string& name, std::string* quoted);

// The name as one token: as it is when it holds no blank, quote or control
// character, else quoted; false when it cannot be written.
bool VogDescrWord(const std::string& name, std::string* word);
