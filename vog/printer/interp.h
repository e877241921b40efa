// The template interpreter: expands the print template of an operation node
// (literal words, argument references, conditionals, a closing tail,
// indentation changes, hard breaks and break points). In the measuring pass
// it records the node's width and the widths between its break points; in
// the printing pass it writes the text and breaks a line at a break point
// when the part that follows would cross the right margin.
#pragma once

class VogExpr;

// Expands `templ` for `node`. measure: 1 measuring pass, 0 printing pass.
// break_request: break at every "|" and "&" point. print_slot_text: the node
// is printed as a whole, so the source text kept in its slots and tail list
// is printed at the right places. 0 on success.
unsigned char PrettyPrint(VogExpr* node, const char* templ, int measure, int break_request, int print_slot_text);

// Reads the number after the "$" at *cursor; the cursor is left on its last
// digit and the zero-based slot index stored. 0, or 44 with a message.
unsigned char GetArgNo(int* index, const char** cursor, int slot_count, VogExpr* node);
