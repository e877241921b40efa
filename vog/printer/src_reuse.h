// Source-text reuse of SourcePrint mode: a node that still stands as it was
// read is reprinted by copying its text from the source file, slot by slot in
// source order (vog/tree/source_order.h), through the source-file readers
// (vog/printer/src_file.h); only changed or new parts go through the print
// templates.
#pragma once

#include "lbase/vstring.h"
#include "vog/printer/src_file.h"
#include "vog/tokens/token.h"
#include "vog/tree/source_order.h"

class VogExpr;

// 1 when the node can be reproduced from its source text in this pass:
// SourcePrint mode, the node came from the source, and every token of its
// slots and tail (comments aside) has both positions. Children are not looked at.
int VogSrcPrintable(VogExpr* node);

// 1 when the running pass's lookup table holds an entry for the node's code
// (asks without reporting anything).
int VogHasGenEntry(VogExpr* node);

// Prints an operation node from its source text, slot by slot; 0 on success.
unsigned char SlotPrint(VogExpr* node);

// Prints the tokens of a list: with `copy` set their source text, else only
// comments and the columns of preserved text. `ended_line` (may be null)
// receives 1 when the last thing printed ended a line.
unsigned char SrcPrintText(VogTokenList* tokens, int copy, int* ended_line = nullptr);
// The same for the cells [from, stop) of a list (stop null: up to its end).
unsigned char SrcPrintCells(VogTokenCell* from, VogTokenCell* stop, int copy, int* ended_line = nullptr);

// The same for the tail of a leaf: its preserved text is the leaf's own
// word, which the leaf's image prints. Preserved text anywhere else (words
// of a syntax error that no error node holds) is printed as it was written.
unsigned char SrcPrintLeafText(VogTokenList* tokens, int copy);

// SrcPrintText without copying, in two parts: `words` 0 prints all but the
// words no error node holds, `words` 1 only those words. A node's template
// prints its first slot's tokens before its own text, and such words there
// (an option refused in a CICS command) come after the text: the first
// part before the template, the second after it.
unsigned char SrcPrintTextWords(VogTokenList* tokens, int words);

// 1 when a list holds a token of program text (no blank, no comment) that
// knows where it was read.
int VogHasSourceText(const VogTokenList& tokens);

// A leaf of the source read without a token (a word of the pseudo-text of
// REPLACE or COPY REPLACING): its text is copied with the source text up to
// the next token copied, or printed as its image when that cannot be.
void VogDeferLeaf(VogExpr* leaf);
// Prints the images of deferred leaves; called before any other output.
void VogFlushDeferredLeaves();

// SourcePrint of a tree as its parse left it: 0, or a failure (with a
// message) when source text that no token of the tree holds would be left
// out. VogCheckCopiedBefore looks at the text of a file up to `at` that was
// not copied, VogCheckRestCopied, at the end of a pass, at the rest of
// every file text was copied from; VogNoteCopiedUpTo counts the text of
// the file up to `at` as given back (a COPY statement whose copybook's
// text stands in its place).
int VogCheckCopiedBefore(const VogTxtPosn& at);
int VogCheckRestCopied();
void VogNoteCopiedUpTo(const VogTxtPosn& at);

// When the text copied last came from the file `file_ix` and nothing but
// blanks and line ends follows it there up to the file's end, copies them:
// the lexer keeps no token for the blanks after the last word of a file or
// for a last line of blanks without a line end. 0, or a failure code with a
// message.
unsigned char VogCopyBlankRest(int file_ix);

// Forgets what was copied from a file, whose text is printed anew (a
// copybook COPYed once more).
void VogForgetCopiedText(const VString& file_name);

// Finds the tokens of text that REPLACE or COPY REPLACING put in place of
// several source words, before a tree is printed in SourcePrint mode.
void VogMarkReplacedText(VogExpr* root);
// At the end of a pass: 0, or a failure (with a message) when replaced text
// was begun and never copied.
int VogEndReplacedText();
// 1 when a token list belongs to replaced text, which is copied whole.
int VogInReplacedText(const VogTokenList& tokens);

// The image of a leaf read from the source as the program wrote it: the
// source's text of its token where that is the image but for the case of
// its letters (the lexer upper-cases a hexadecimal literal and the name
// after COPY), else the image itself.
VString VogLeafAsWritten(VogExpr* leaf);

// The part of the root's template that prints the item's slot.
unsigned char ComputeCGexcerpt(VString& excerpt, const VogSlotItem& item);
