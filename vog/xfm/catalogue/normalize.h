// The two normalisation blocks: fixed blocks whose constructors create
// their members (owned, enabled, applied member after member over the whole
// subtree).
//
//   NormalizeCode        ten transformations that bring code of any
//                        dialect closer to ANSI-85
//   NormalizeMicroFocus  a whole NormalizeCode, then five transformations
//                        for Micro Focus code
#pragma once

#include "vog/xfm/block.h"

class XfmNormalizeCode : public XfmBlock {
 public:
  XfmNormalizeCode();

  VogTransform* Clone() const override { return new XfmNormalizeCode(*this); }
  int Kind() const override { return 1; }
  VString ClassName() const override;
  VString ClassDescr() const override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override {
    return XfmBlock::ApplyOnce(node, apply, messages, result);
  }
};

class XfmNormalizeMicroFocus : public XfmBlock {
 public:
  XfmNormalizeMicroFocus();

  VogTransform* Clone() const override { return new XfmNormalizeMicroFocus(*this); }
  int Kind() const override { return 1; }
  VString ClassName() const override;
  VString ClassDescr() const override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override {
    return XfmBlock::ApplyOnce(node, apply, messages, result);
  }
};
