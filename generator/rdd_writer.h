// The record descriptor (RDD) of one data-description entry: a comment
// header, the decimal point, currency sign and alphabet that apply to it,
// the RECORD line, its DATA lines and, for a level-01 entry, the record
// lengths, framed by ".FDDcomment" and ".ENDcomment". In separate mode the
// text goes to an RDD file of its own; in inline mode it is handed back for
// the FDD file.
#pragma once

#include <string>

#include "generator/descr_options.h"
#include "lbase/vstring.h"
#include "vog/tree/expr.h"

struct SpecialNamesSettings {
  VString decimal_point = "PERIOD";
  VString currency = "$";
  VString alphabet;  // empty: none
  VString scope;     // "ALL", "DISPLAY_ONLY" or empty
};

// The settings of the program and FD that hold the entry (the defaults
// where there are none). lang decides whether the alphabet gets a scope.
SpecialNamesSettings GetSpecialNamesSettings(VogExpr* entry, int lang);

// The nearest ancestor with that operation code, or null.
VogExpr* FindAncestorOfOper(VogExpr* node, VogOper code);

// Writes the descriptor of entry. base_name empty in separate mode: the
// file is named after the entry's qualified name and truncated; otherwise
// base_name + ".rdd" (separate) or + ".fdd" (inline) is appended to.
// out_name receives the file's name. The text of the descriptor is appended
// to accumulated. Answers 0 (also for an entry that is not a named item,
// which is skipped), 10 when the file cannot be opened or written, or
// DESCR_NO_LAYOUT when the layout of the entry is unknown (then nothing is
// written or appended; the message names the item).
int WriteRecordDescriptor(VogExpr* entry, int inline_mode, const VString& base_name, VString& out_name,
                          std::string& accumulated, DescrContext& ctx);

// Writes text to the file as a whole and checks every step: 0, or 10 with
// the message in the list (a file that cannot be opened, a write that
// fails, a full disk). A file that was being created and failed is removed.
int WriteDescrFile(const VString& path, const std::string& text, int append, VogExpr* where, DescrContext& ctx);
