// The Cat, Usage and Sign codes of one DATA line of a record descriptor,
// and the entry's picture written out in full. The codes are two
// characters each, the second a blank for one-letter codes.
#pragma once

#include "lbase/vstring.h"
#include "vog/tree/expr.h"

// 1, or 0 for a null entry (then err says so and nothing else is set).
// lang is the primary source dialect; errors of the picture analysis go to
// err and do not change the answer.
int GetFieldCodes(VogExpr* entry, int lang, VString& category, VString& usage, VString& sign, VString& picture,
                  VString& err);
