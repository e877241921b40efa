// How a node prints itself: the tree declares the printing operation, the
// pretty printer (vog/printer) installs the bodies here at start-up. The tree
// never includes the printer, so the dependency runs one way only. Until the
// bodies are installed every node answers VOG_TREE_PRINT_NOT_BUILT.
#pragma once

class VogExpr;

enum { VOG_TREE_PRINT_NOT_BUILT = 99 };

struct VogPrintHooks {
  // Leaf nodes print their image.
  int (*leaf)(VogExpr* node, int measure);
  // Nonnumeric literals, which may need continuation lines.
  int (*str_const)(VogExpr* node, int measure);
  // Operation nodes: source text or template, and copybook markers.
  int (*oper)(VogExpr* node, int measure, int break_request);
};

extern VogPrintHooks VogTreePrintHooks;
