/*
 * Turns messages, progress and the banner into text for the user. Message and progress output
 * share one process-wide record of a file index and the name to show for it; while a position lies
 * in that file, the name replaces the real one. The record stays in force until VogToolShowFileAs
 * is called again. Lists are printed through the single-message path, so the same substitution
 * applies to them.
 */
#include "generator/tool_report.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "vog/grammar/cobol_grammar.h"
#include "vog/tokens/message.h"

namespace {

struct ShownFile {
  int file_ix = -1;
  VString name;
};

ShownFile& Shown() {
  static ShownFile shown;
  return shown;
}

// A negative stored index means that no file is renamed, so it must never match a position.
bool IsShownFile(const VogTxtPosn* posn) {
  return posn != nullptr && !posn->IsNull() && Shown().file_ix >= 0 && posn->file_ix == Shown().file_ix;
}

}  // namespace

void VogToolShowFileAs(int file_ix, const VString& name) {
  Shown().file_ix = file_ix;
  Shown().name = name;
}

void VogToolReportMessage(int kind, const VogTxtPosn* posn, const VString* text) {
  if (IsShownFile(posn)) {
    // The name is printed here and the position withheld, because the printer would otherwise show
    // the real file and line. Kinds without a severity prefix get no name either.
    if (VogMessagePrefix(kind) != nullptr) std::cout << Shown().name << ": ";
    VogPrintPosnMessage(kind, nullptr, text);
    return;
  }
  VogPrintPosnMessage(kind, posn, text);
}

void VogToolProgress(const VogTxtPosn* posn, const VString* text) {
  std::string line;
  bool at = posn != nullptr && !posn->IsNull();
  bool said = text != nullptr && !text->IsEmpty();
  if (at) {
    char num[16];
    std::snprintf(num, sizeof num, "%7d ", static_cast<int>(posn->line));
    line += num;
    // Unlike messages, progress keeps the line number even for a renamed file.
    line += IsShownFile(posn) ? Shown().name.CStr() : VogSrcFileName(posn->file_ix).CStr();
  }
  if (at && said) line += ": ";
  if (said) line += text->CStr();
  // Standard output may be a pipe to a file: the indicator must not end up
  // between its lines, so it goes to standard error.
  std::cout.flush();
  std::fputs(line.c_str(), stderr);
  std::fputs("                           \r", stderr);
  std::fflush(stderr);
}

void VogToolReportList(VogTokenList& messages) {
  for (VogTokenCell* c = messages.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr) continue;
    VogToolReportMessage(t->kind, &t->range.beg, &t->text);
  }
  // The loop hands out pointers into the tokens, so the list is emptied only after the last one is
  // printed.
  messages.Clear();
}

void VogPrintToolBanner(std::ostream& os, const VogToolEnv& env) {
  // The banner format is the tool's own constant, never input.
  VString banner = VStringPrintf(env.banner_format.CStr(), env.tool_name.CStr(), env.version.CStr());
  os << banner << '\n';
  os << "Ordomat COBOL engine, edition " << env.version << ".\n";
  os << "Source-to-Source converter.\n";
  os << "Ordomat data rescue tools.\n";
  os << "Can parse SQL.\n";
  os << "Can parse CICS.\n";
  // The Wang and DML lines depend on what the parser was built to accept; the lines above are
  // printed in every case.
  if (VogCanParseDials(VogDialMask(VOG_DIAL_WANG))) os << "Can parse Wang.\n";
  if (VogCanParseDials(VogDialMask(VOG_DIAL_DML))) os << "Can parse DMS DML.\n";
  os << "This program comes with no warranty of any kind.\n";
  os << '\n';
  os << "Start it with -help to see a list of command-line options.\n";
}
