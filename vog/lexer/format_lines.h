// Directive lines that name a source format: ">>SOURCE [FORMAT] [IS] name"
// and "$SET ... SOURCEFORMAT"name"" ('name', (name)). They change nothing
// here: a source is read in the line format the parse is given. They tell
// which format the source says it is written in (the advice of a failed
// fixed-format reading), and a print written in another line format names
// its own in their place, so that a compiler reads the print as it is
// written.
#pragma once

#include <string>

enum VogNamedFormat { VOG_NAMES_NO_FORMAT = 0, VOG_NAMES_FREE, VOG_NAMES_OTHER };

// The format the directive line `line` names, read from `k`, where its ">>"
// or "$" stands; of a $SET line that names several, the last.
VogNamedFormat VogDirectiveLineFormat(const char* line, int len, int k);

// The name a directive gives the line format `line_format` (a
// VogLineFormat): FIXED, FREE or VARIABLE; null for one that no directive
// names.
const char* VogLineFormatName(int line_format);

// `line` with every format name its directive (at `k`) gives that is not
// `name` (told in any case) replaced by `name`, in the case of the name it
// replaces; the line as it is where it names no other format.
std::string VogDirectiveNaming(const std::string& line, size_t k, const char* name);
