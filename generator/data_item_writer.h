// Record descriptors of named data items, whatever their level and
// section: every entry whose data name is one of the names asked for gets
// an RDD file (always a file of its own kind, never inline).
#pragma once

#include "generator/descr_options.h"
#include "lbase/vstring.h"
#include "vog/tree/expr.h"

// 0 when node is a DECL_DD_ENTRY named like one of options.names (letter
// case ignored), else 'A'.
int MatchDataItem(VogExpr* node, const DescrOptions& options);

// Writes the descriptor of a matched entry: 0, or 10 when its file cannot
// be opened or written. An entry whose layout is unknown is reported and
// skipped (ctx.deferred_error is set).
int WriteDataItemDescriptor(VogExpr* entry, DescrContext& ctx);
