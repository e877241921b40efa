// XfmBlock, the generic block: a transformation whose work is to apply its
// members, which are its enabled references in reference order. With
// by_trans_first set (the default) ApplyAll runs each member over the whole
// subtree before the next one starts; with 0 it walks the subtree once and
// tries the members at each node, the first that applies acting there.
// It is also the base of the fixed blocks and of the tools' own blocks,
// which inherit its application, saving, loading and printing.
//
// A block never swallows a member's failure: the first failure code is
// handed to the caller.
#pragma once

#include <cstdint>

#include "vog/xfm/transform.h"

class XfmBlock : public VogTransform {
 public:
  int32_t by_trans_first = 1;

  // As the registry's creator builds it: the instance named "Block" with
  // the class description.
  XfmBlock();
  XfmBlock(const VString& name, const VString& descr);

  VogTransform* Clone() const override;

  int Kind() const override { return 3; }
  VString ClassName() const override;
  VString ClassDescr() const override;
  // Tries the enabled members at the node in order; the first answer other
  // than 'A' is the block's (so at most one member acts).
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // Never writes *result.
  unsigned char ApplyAll(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // The common part, then by_trans_first on a line of its own.
  void Save(std::ostream& os) override;
  unsigned char Load(std::istream& is, VString& err) override;
  void Print(std::ostream& os) override;
};
