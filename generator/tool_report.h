// How the tool driver talks to its user: the message callback it installs
// for the parser and the tree library, the parser's progress indicator, the
// banner, and the printing of a step's message list.
#pragma once

#include <ostream>

#include "generator/tool_env.h"
#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

// Prints one message: the position and ": " when the position is not empty,
// then the severity prefix and the text (counted as the message printer
// counts them); a terminal message ends the process with exit code 1.
void VogToolReportMessage(int kind, const VogTxtPosn* posn, const VString* text);

// Positions in the source file of that registry index are shown as name
// alone (a file the user never wrote, such as the stub program around a
// copybook, is shown as the copybook); a negative index ends that.
void VogToolShowFileAs(int file_ix, const VString& name);

// The parser's progress indicator on standard error: "%7d %s" line and file
// of the position, ": " and the text, then 27 blanks and a carriage return,
// so that the next line overwrites it. An empty position and text clear it.
void VogToolProgress(const VogTxtPosn* posn, const VString* text);

// Prints every message of the list through VogToolReportMessage, in order,
// and empties the list.
void VogToolReportList(VogTokenList& messages);

// The banner: the tool's banner line, the engine's edition and abilities,
// and where to find the option list.
void VogPrintToolBanner(std::ostream& os, const VogToolEnv& env);
