// The file descriptor (FDD) of one file-control entry: which data file,
// which format, organization and access mode, and the record descriptors
// of the file's records, written by the record-descriptor writer into RDD
// files of their own or, inline, into the FDD file after its own lines.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "generator/descr_options.h"
#include "lbase/vstring.h"
#include "vog/tree/expr.h"

// 0 when node is a file-control entry to describe (select_name receives
// its name, upper-cased), else 'A'.
int MatchFileControlEntry(VogExpr* node, const DescrOptions& options, VString& select_name);

// The FDD files written so far for an input, with the file each one
// describes and whose descriptor it holds: with "out-file" every file would
// go to the same FDD, and a second file must not replace the first.
typedef std::map<std::string, std::pair<std::string, std::string>> FddWrittenMap;

// Writes the descriptors of a matched entry: every record is prepared
// first, the RDD files are written, and the FDD (which names only records
// whose descriptors are there) last. Answers 0 (also when nothing could be
// written and the reason is in the messages and in ctx.deferred_error, so
// that the other files still get theirs), or the failure code of a
// descriptor file that could not be opened or written.
int WriteFileDescriptor(VogExpr* fc_entry, DescrContext& ctx, FddWrittenMap* written);

// The ASSIGN literal as written (quotes included), or empty.
VString GetAssignLiteral(VogExpr* fc_entry);
// FILEFORMAT of the primary source dialect.
VString GetFileFormatName(int lang);
// The ORGANIZATION line of the entry.
std::string OrganizationLine(VogExpr* fc_entry, int lang);
