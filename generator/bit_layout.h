// Lengths and offsets of every data item, with room made for the runs of
// USAGE BIT items: the layout calculator gives a bit item no bytes, so the
// bytes a run of bits occupies are held by a temporary FILLER while the
// layout is computed. Afterwards every bit item's length is the byte length
// of its whole run; the DATA-line writer places each field inside the run.
#pragma once

#include <cstdint>
#include <vector>

#include "vog/layout/layout.h"
#include "vog/tree/expr.h"

// Every elementary DECL_DD_ENTRY of the subtree (named or FILLER) in pre-order.
void CollectElementaryEntries(VogExpr* node, std::vector<VogExpr*>& out);

// Bits a bit item takes: one per picture character, times its OCCURS count.
int64_t BitItemBits(VogExpr* entry);

// Computes the layout of the whole tree (a COBOL_FILE) with the bit runs
// given their bytes; answers the calculator's answer and appends its
// messages to messages.
int ComputeBitLengthsOffsets(VogExpr* root, const VogLayoutOptions& options, VogTokenList* messages);

// Places a bit field: bit_start is reduced into 0..7, each 8 bits moving
// byte_offset on by one; length becomes the number of bytes the field touches.
void BitSpan(int64_t& byte_offset, int64_t& length, int64_t bit_start, int64_t bit_count, int64_t& bit_offset);
