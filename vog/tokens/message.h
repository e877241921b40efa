// Messages: tokens of the kinds MSG_INFO..MSG_TERMINAL, the callback
// convention through which code reports them, and the printer that writes
// one on standard output, counts it and ends the run on a terminal error.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"
#include "vog/tokens/token_kinds.h"

// Message callback: kind (968-972), position (may be null), text.
typedef void (*VogMessageCallback)(int kind, const VogTxtPosn* posn, const VString* text);

// Warnings and errors (MSG_ERR and MSG_SEVERE) printed by VogPrintMessage.
// 16 bits wide, they wrap at 65536. The tool driver resets them per file.
extern uint16_t VogWarningCount;
extern uint16_t VogErrorCount;

// Exit code of the run after a terminal error printed at once.
constexpr int VogTerminalExitCode = 1;

// Writes one message line on standard output with its severity prefix and
// counts it; a terminal error ends the program with exit code 1. Unknown
// kinds print nothing.
void VogPrintMessage(int kind, const VString& text);

// The default message callback: the position's display form and ": " when
// the position is given and not null, then VogPrintMessage.
void VogPrintPosnMessage(int kind, const VogTxtPosn* posn, const VString* text);

// The severity prefix of a kind ("" for MSG_INFO, null for a non-message kind).
const char* VogMessagePrefix(int kind);
