// Slot positions after parsing. SourcePrint mode copies every unchanged part
// of a tree from the source text, and for that every argument slot must know
// where its text begins and ends. After each parse, in every run (also when
// nothing is printed), SetSlotPosn visits the tree once in source order,
// computes each node's source range, and where the text between a slot's own
// tokens and its child has no token it adds a SEP_SPACE token covering that
// gap. A gap already covered gets no second token, so running it twice on a
// tree changes nothing.
#pragma once

#include <vector>

#include "lbase/vstring.h"
#include "vog/lexer/lexer.h"
#include "vog/lexer/lexer_settings.h"
#include "vog/tokens/posn.h"

class VogExpr;
class VogTokenList;

// Clears the remembered last position and runs SetSlotPosnOper on the root.
void SetSlotPosn(VogExpr* tree);

// The node's source range; adds the SEP_SPACE tokens to its slots (and to
// those of its subtree). A symbol table is neither measured nor visited.
VogTxtPosnRange SetSlotPosnOper(VogExpr* node);

// Remembers, for the traces, the end of the list's last token that has one.
void UpdateErrorExpr(const VogTokenList& tokens);

// The nodes read from the source (mark not 0) that SetSlotPosn visited in
// the tree `root`, when it is one of the last trees it went through; else
// -1. A tree in which VogCountSourceNodes still finds as many has lost no
// node of its source since its parse, nor had one replaced.
long VogParsedSourceNodes(const VogExpr* root);
// The nodes read from the source that the visit of SetSlotPosn meets in the
// tree now.
long VogCountSourceNodes(VogExpr* root);

// The parse's result (VOG_PARSE_OK ...), its main file and the lexer
// settings its files were read with, noted with the tree SetSlotPosn went
// through last; the printer reads the program again to compare its print
// with it.
void VogNoteParseResult(const VogExpr* root, int result, const VString& path, const VogLexerSettings& settings);
// false when `root` is none of the last trees SetSlotPosn went through or
// no result was noted for it.
bool VogParseResult(const VogExpr* root, int* result, int* line_format);
// The lexer settings of the parse noted with `root`, its result and main
// file; null when none was noted.
const VogLexerSettings* VogParseSettings(const VogExpr* root, int* result, VString* path);

// The words that REPLACE and COPY REPLACING phrases put in with a spelling
// of their own (VogLexer::made_words), noted with the parse's tree: the
// tree holds their upper-case text, and a print spells a program's name so
// made as the phrase wrote it.
void VogNoteMadeWords(const VogExpr* root, const std::vector<VogLexer::MadeWord>& words);
// The parse of `root` read no comment (VogLexer::comments_read): a printer
// need not look for comments that come first. False where it did, or where
// nothing was noted.
void VogNoteNoComments(const VogExpr* root);
bool VogParseReadNoComments(const VogExpr* root);

// The spelling of the word a phrase put in with the range `range` (one of
// its ends at least known) in the parse noted with `root`; null when none
// was.
const VString* VogMadeWordAt(const VogExpr* root, const VogTxtPosnRange& range);
