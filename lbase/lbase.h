// The base library's umbrella header: strings, string lists, files, flags,
// tree-file primitives and the debug-context stack.
#pragma once

#include "lbase/debug.h"
#include "lbase/files.h"
#include "lbase/flags.h"
#include "lbase/lvstring.h"
#include "lbase/strlist.h"
#include "lbase/textops.h"
#include "lbase/tic.h"
#include "lbase/vstring.h"
