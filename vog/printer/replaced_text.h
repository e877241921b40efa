// PrettyPrint and REPLACE: the tree holds the text a REPLACE statement has
// already replaced, and the printed REPLACE statement replaces it again when
// the printed program is read back. That is harmless only where no text
// printed under the REPLACE matches one of its patterns (REPLACE ==1== BY
// ==5== ==5== BY ==7== would turn the printed 5 into 7). The printing pass
// keeps the program text printed while a REPLACE is in force and looks for
// its patterns in it; a match is reported and fails the print.
//
// The tree holds the text of one reading of the program: the parse reads
// every branch of conditional compilation, so a REPLACE statement in a
// branch (>>IF ... >>END-IF, $IF ... $END) is in force over the text after
// it, and the printed text holds what that branch's REPLACE made of it.
// Where the condition is not met, the program means what another REPLACE,
// or none, makes of that text: a print that holds text such a REPLACE
// replaced fails, naming the place.
#pragma once

#include <string>
#include <vector>

#include "lbase/vstring.h"

class VogExpr;

// The text words of printed program text: literals whole, parentheses and
// the colon apart, a separator period apart, separator commas and
// semicolons dropped (they count as blanks when text is matched).
// `offsets` (may be null) receives where each word begins in the text.
std::vector<std::string> VogTextWords(const std::string& text, std::vector<size_t>* offsets = nullptr);

// The first pattern of the REPLACE statement `replace` that occurs among
// `words` (as its words, read as VogTextWords reads them), or -1; `at`
// (may be null) receives the index of the word where it occurs first.
int VogReplacePatternFound(VogExpr* replace, const std::vector<std::string>& words, size_t* at = nullptr);

// Printing pass, PrettyPrint mode: a REPLACE statement (or REPLACE OFF) is
// about to be printed, or the pass ends (null): the text printed under the
// REPLACE in force so far is checked. 0, or a failure code with a message.
unsigned char VogCheckReplacedText(VogExpr* at);
// The REPLACE statement just printed is in force from here on.
void VogReplaceInForce(VogExpr* replace);
// A directive line was printed: the depth of conditional compilation
// follows it.
void VogNoteDirectiveLine(const VString& text);
