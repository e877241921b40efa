// One-line text of a small expression subtree, for listings and messages.
#pragma once

#include "vog/tree/expr.h"

VString VogExprText(VogExpr* node);
