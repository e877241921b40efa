#include "vog/tree/transform_hooks.h"

#include <iostream>

void VogPrintErrorText(const VString& text) {
  std::cout << "ERROR: " << text << std::endl;
}

static VogExpr* NoCurrentExpr() { return nullptr; }
static VogTokenList* NoCurrentMessages() { return nullptr; }
static int32_t WarningsOn() { return 1; }

VogTransformHooks VogTreeTransformHooks = {NoCurrentExpr, NoCurrentMessages, WarningsOn, VogPrintErrorText};
