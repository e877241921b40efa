// Stand-in until source-text reuse is built: nothing can be copied from the
// source, so every node is printed from its template.
#include "vog/printer/src_reuse.h"


unsigned char VogSrcFile::SetPosn(const VogTxtPosn&, VString& err) {
  err = VString("SourcePrint is not built yet");
  return 53;
}

int VogSrcFile::Getc() { return -1; }

unsigned char VogSrcFile::ReadLine(VogTxtPosn& posn, VString& text, VString& err) {
  posn.col = 0;
  text = VString();
  return SetPosn(posn, err);
}

int VogSrcPrintable(VogExpr*) { return 0; }

unsigned char SlotPrint(VogExpr*) { return 99; }

unsigned char SrcPrintText(VogTokenList*, int, int* ended_line) {
  if (ended_line != nullptr) *ended_line = 0;
  return 0;
}

unsigned char ComputeCGexcerpt(VString& excerpt, const VogSlotItem&) {
  excerpt = VString();
  return 0;
}
