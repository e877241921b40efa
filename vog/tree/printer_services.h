// What the tree needs of the transformation framework before that subsystem
// exists: the framework's process-wide state read by the tree utilities.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogExpr;

// Transformation framework state.
extern VogExpr* VogCurrentExpr;
extern VogTokenList* VogCurrentMessages;
extern int32_t VogWarningsOn;
typedef void (*VogErrorReporterFn)(VString* message);
extern VogErrorReporterFn VogErrorReporter;
