// Conversions between literal images (as written) and their values.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

// Longest literal body kept; characters beyond it are read over and dropped.
enum { VOG_MAX_LITERAL_BODY = 319 };

VString VogStrImageToValue(const VString& image, VString& err);
VString VogStrValueToImage(const VString& value);
int VogIntImageToValue(const VString& image, int64_t& value, VString& err);
