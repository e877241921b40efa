// The files a run reads: its inputs and every source file the parser has
// opened (copybooks included). A descriptor is never written onto one of
// them, whatever name, link or second hard link leads there.
#pragma once

#include "lbase/vstring.h"

// Notes a file the run will read (the driver notes every input before the
// first one is processed).
void VogNoteReadFile(const VString& path);

// The name of the file this run reads that writing path would overwrite,
// or empty when there is none (or path does not exist yet).
VString VogReadFileAt(const VString& path);
