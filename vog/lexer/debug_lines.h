// The debugging lines (a D in the indicator area) that the last parse read
// as code under WITH DEBUGGING MODE, by file index and line number: a print
// of its tree writes them as debugging lines again. Each parse begins with
// none.
#pragma once

bool VogAnyDebuggingLine();
bool VogIsDebuggingLine(int file_ix, int line);
