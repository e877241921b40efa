/*
 * Gives both hook tables callable defaults, so the tree utilities can call through them before a
 * framework or a printer has installed its own functions.
 */
#include "vog/tree/transform_hooks.h"

#include "vog/tree/print_hook.h"

#include <iostream>

void VogPrintErrorText(const VString& text) {
  std::cout << "ERROR: " << text << std::endl;
}

static VogExpr* NoCurrentExpr() { return nullptr; }
static VogTokenList* NoCurrentMessages() { return nullptr; }
static int32_t WarningsOn() { return 1; }

VogTransformHooks VogTreeTransformHooks = {NoCurrentExpr, NoCurrentMessages, WarningsOn, VogPrintErrorText};

// Both answer the not-built code for whatever node they are given.
static int LeafNotBuilt(VogExpr*, int) { return VOG_TREE_PRINT_NOT_BUILT; }
static int OperNotBuilt(VogExpr*, int, int) { return VOG_TREE_PRINT_NOT_BUILT; }

VogPrintHooks VogTreePrintHooks = {LeafNotBuilt, LeafNotBuilt, OperNotBuilt};
