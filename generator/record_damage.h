// The records that errors of the parse touched. Error recovery drops the
// text it cannot read (a field named with a reserved word) or makes a
// record of the entries after it, so a record near an error may have lost
// fields or gained a neighbour's: its layout cannot be trusted, and no
// descriptor is written for it. Errors elsewhere (in the procedure division,
// for instance) leave the records as they are.
//
// An error is put down to the records that own the last token before it
// and the first token at or after it in the same source file, as a syntax
// error is often reported at the token after the fault. A record holding
// text that recovery set aside (or followed by it) is touched, and so is
// the record whose text ends where set-aside text begins. An error without
// a position touches every record.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"
#include "vog/tree/expr.h"

class VogRecordDamage {
 public:
  // Takes the positions of the errors (not the warnings) among messages.
  void SetErrors(const VogTokenList& messages);
  // Adds the errors of the layout calculator: each stands at the start of
  // the entry it is about and touches that entry's record only (Build
  // puts them down again).
  void AddLayoutErrors(const VogTokenList& messages);
  void Clear();
  // Puts the errors down to the records of the tree.
  void Build(VogExpr* tree);
  // Whether an error touched the record that holds entry (entry itself or
  // any of its subordinates).
  bool Touches(VogExpr* entry) const;

 private:
  std::vector<VogTxtPosn> errors_;
  std::vector<VogTxtPosn> layout_errors_;
  std::set<const VogExpr*> touched_;  // top-level DECL_DD holders
  bool everything_ = false;
};
