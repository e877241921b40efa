// The built-in reader kinds: one function per kind returns its registrar
// (defined next to the kind's reader), and one list puts them in the order
// recognition tries them.
#pragma once

#include <span>

#include "access/reader.h"

RegRdBase& DrAutoKind();
RegRdBase& DrSeqKind();
RegRdBase& DrVisKind();
RegRdBase& DrAcuKind();
RegRdBase& DrRmKind();
RegRdBase& DrFscKind();
RegRdBase& DrMfKind();
RegRdBase& DrMfScoKind();
RegRdBase& DrMf8Kind();

// The kinds in recognition order, which is also the order of the kind
// listing and of the history of errors when no kind recognises a file.
std::span<RegRdBase* const> DrBuiltInKinds();
