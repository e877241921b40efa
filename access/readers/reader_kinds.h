// The built-in reader kinds: one function per kind returns its registrar
// (defined next to the kind's reader), and one list, reader_kinds.def, puts
// them in the order recognition tries them.
#pragma once

#include <span>

#include "access/reader.h"

#define DR_READER_KIND(name, registrar) RegRdBase& registrar();
#include "access/readers/reader_kinds.def"
#undef DR_READER_KIND

// The kinds in recognition order, which is also the order of the kind
// listing and of the history of errors when no kind recognises a file.
std::span<RegRdBase* const> DrBuiltInKinds();
