// Text forms of a parsed tree, for test drivers and tests.
#pragma once

#include <iosfwd>
#include <string>

class VogExpr;

// One node a line, indented by depth, each child preceded by its slot number
// (or its element number in a list): operation names, leaf texts in
// brackets, "(empty)" for an empty slot, "NULL_NODE" for a null node.
void VogPrintParsedTree(std::ostream& os, VogExpr* root);

// The same on one line: OPER(child, ...), leaf texts bare, "_" for an empty
// slot, "~" for a null node, "(null)" for no node.
std::string VogTreeLine(VogExpr* root);

// The statements of a tree, one a line, in source order, each statement
// before those it holds (copy boundaries left out): "line:column OPER
// filled-slot-count", the column counted from 1, a slot filled when it holds
// a node other than a null node. Tools and tests read this form; keep it
// stable.
void VogPrintStatements(std::ostream& os, VogExpr* root);
