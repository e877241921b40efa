// XfmInitAndApplyRefdToCobolProgram: a block for COBOL programs. At every
// COBOL_PROGRAM node its walk reaches, it initialises its members afresh
// (InitAll) and then runs each enabled member's ApplyAll on that program.
// It stops when a member detached the program from its parent, and hands a
// member's failure code to the caller.
#pragma once

#include "vog/xfm/transform.h"

class XfmInitAndApplyRefdToCobolProgram : public VogTransform {
 public:
  XfmInitAndApplyRefdToCobolProgram();
  XfmInitAndApplyRefdToCobolProgram(const VString& name, const VString& descr);

  VogTransform* Clone() const override;

  int Kind() const override { return 3; }
  VString ClassName() const override;
  VString ClassDescr() const override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};
