// How deep the engine lets a program nest, in what a program writes, and
// the tree depth that follows from it.
//
// A statement may lie inside at most VOG_MAX_NESTED_STATEMENTS others (IF,
// ELSE IF chains, EVALUATE, inline PERFORM, the phrases of READ, ADD, ...),
// and an operand inside at most VOG_MAX_NESTED_PARENS parentheses (of
// expressions, conditions, function arguments, subscripts and reference
// modifiers). The parser refuses a program that nests deeper.
//
// Every recursive walk after the parse (slot positions, layout,
// transformations, the printer, the TIC form) then meets a tree of at most
// VOG_MAX_TREE_DEPTH levels. A nested statement costs at most four levels
// (EVALUATE and SEARCH: the statement, its WHEN list, the WHEN, the
// statement list), a parenthesis of function arguments three, so a program
// at both bounds at once stays below it; only what is no nesting to a reader
// reaches it without them (thousands of signs, NOTs or changes of operator
// in a row, programs contained in one another). The root counts as level 1.
//
// A tree of at most VOG_SHALLOW_TREE_DEPTH levels is walked on the caller's
// stack; a deeper one on a stack of its own (lbase/deep_stack.h), whose
// size is checked against trees of VOG_MAX_TREE_DEPTH levels in both build
// kinds.
#pragma once

#include "lbase/deep_stack.h"
#include "vog/tree/tic.h"
#include "vog/tree/walk.h"

enum {
  VOG_MAX_NESTED_STATEMENTS = 1000,
  VOG_MAX_NESTED_PARENS = 1000,
  VOG_MAX_TREE_DEPTH = 10000,
  VOG_SHALLOW_TREE_DEPTH = 1000,
};

static_assert(static_cast<int>(VOG_MAX_TREE_DEPTH) >
                  4 * static_cast<int>(VOG_MAX_NESTED_STATEMENTS) + 3 * static_cast<int>(VOG_MAX_NESTED_PARENS) + 100,
              "a program within both nesting bounds must fit the tree depth");
static_assert(static_cast<int>(VOG_MAX_TREE_DEPTH) < static_cast<int>(VOG_TIC_MAX_DEPTH),
              "a tree the parser accepts must be writable in TIC form");

// Whether a walk over tree that recurses once per level needs a stack of
// its own: the tree is deeper than the caller's stack is trusted with, and
// the caller is not on such a stack already. The tree itself is measured,
// not its parse, so that a tree built or changed by hand is judged the same.
inline bool VogTreeNeedsDeepStack(VogExpr* tree) {
  return tree != nullptr && !VogOnDeepStack() &&
         VogTreeDepth(tree, VOG_SHALLOW_TREE_DEPTH) > VOG_SHALLOW_TREE_DEPTH;
}

// Runs work(), a walk over tree, where it has the stack it needs. False
// when no stack could be set up for it: work() has not run.
template <class F>
bool VogRunOverTree(VogExpr* tree, F& work) {
  if (!VogTreeNeedsDeepStack(tree)) {
    work();
    return true;
  }
  return VogRunOnDeepStack(work) == 0;
}
