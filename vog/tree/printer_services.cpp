/*
 * Answers both print calls with a fixed failure code; the string form also records an error when
 * it is given a message list.
 */
#include "vog/tree/printer_services.h"

#include <cstdio>
#include <iostream>

#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/glue.h"
#include "vog/tree/walk.h"

int VogPrettyPrintNotBuilt(VogExpr*, int) { return VOG_PRINT_NOT_BUILT; }

unsigned char VogPrettyPrinterImpl::PrettyPrintToString(VString& text, VogExpr* subtree, VogTokenList* messages) {
  // Emptied first, so text from an earlier call cannot pass for output.
  text = VString();
  if (messages) {
    VogTxtPosn p = VogSrcPosnBegWalker(subtree);
    messages->AddMessage(MSG_ERR, &p, VString("VogPrettyPrinterImpl: the pretty printer is not built yet"));
  }
  return VOG_PRINT_NOT_BUILT;
}
