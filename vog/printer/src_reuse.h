// Source-text reuse of SourcePrint mode: a node that still stands as it was
// read is reprinted by copying its text from the source file, slot by slot in
// source order; only changed or new parts go through the print templates.
// The reader of the source files that the copying reads through lives here
// too: it only moves forward, and counts lines and columns as the lexer does.
#pragma once

#include <cstdint>
#include <fstream>

#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogArgSlot;
class VogExpr;

// One entry of a node's source order: a slot, the node that holds it (the
// node itself, or the list node of a clause list) and its index there.
struct VogSlotItem {
  VogArgSlot* slot = nullptr;
  VogExpr* root = nullptr;
  int index = -1;
};

// One reader per registered source file during a printing pass.
class VogSrcFile : public std::ifstream {
 public:
  uint16_t line = 0;     // line of the next character, from 1; 0 while closed
  uint8_t file_ix = 0;   // file that is or was last open
  uint8_t column = 0;    // column of the next character, from 0

  VogSrcFile() = default;
  // A reader owns an open file and a position in it: never copied.
  VogSrcFile(const VogSrcFile&) = delete;
  VogSrcFile& operator=(const VogSrcFile&) = delete;

  VogTxtPosn Posn() const { return VogTxtPosn(line, file_ix, column); }
  // Moves so that the next character read is the one at `target`; 0, or 53
  // with `err` set.
  unsigned char SetPosn(const VogTxtPosn& target, VString& err);
  // The next character (0-255), or -1 at the end of the file.
  int Getc();
  // The text of one source line, at most 80 characters; `posn`'s column is
  // set to 0.
  unsigned char ReadLine(VogTxtPosn& posn, VString& text, VString& err);
};

// 1 when the node can be reproduced from its source text in this pass.
int VogSrcPrintable(VogExpr* node);

// Prints an operation node from its source text, slot by slot; 0 on success.
unsigned char SlotPrint(VogExpr* node);

// Prints the tokens of a list: with `copy` set their source text, else only
// comments and the columns of preserved text. `ended_line` (may be null)
// receives 1 when the last thing printed ended a line.
unsigned char SrcPrintText(VogTokenList* tokens, int copy, int* ended_line = nullptr);

// The part of the root's template that prints the item's slot.
unsigned char ComputeCGexcerpt(VString& excerpt, const VogSlotItem& item);
