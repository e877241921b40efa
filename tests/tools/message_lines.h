// How the test drivers write messages: one line each, indented, with the
// position (when there is one) and the severity prefix.
#pragma once

#include <iostream>

#include "vog/tokens/message.h"
#include "vog/tokens/token.h"

inline void PrintMessageLine(int kind, const VogTxtPosn* posn, const VString& text) {
  std::cout << "  ";
  if (posn != nullptr && !posn->IsNull()) {
    posn->Print(std::cout);
    std::cout << ": ";
  }
  const char* prefix = VogMessagePrefix(kind);
  std::cout << (prefix ? prefix : "") << text << "\n";
}

inline void PrintMessageLines(const VogTokenList& messages) {
  for (VogTokenCell* m = messages.first; m; m = m->next) {
    if (m->token != nullptr) PrintMessageLine(m->token->kind, &m->token->range.beg, m->token->text);
  }
}
