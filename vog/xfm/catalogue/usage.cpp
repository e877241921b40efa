#include "vog/xfm/catalogue/usage.h"

#include "vog/layout/picture.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/walk.h"

template <class T, VogOper From>
unsigned char XfmUsageToBinary<T, From>::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != From || !node->parent) return 'A';
  this->WillTransform(this, 0);
  if (!apply) return 0;
  // The picture stays: BinaryPicXsToPic9s converts the pictures of all
  // binary items.
  delete node->ReplThis(new VogExprOper(DU_BINARY));
  return 0;
}

template class XfmUsageToBinary<XfmUsageComp0toBinary, DU_COMP_0>;
template class XfmUsageToBinary<XfmUsageComp4toBinary, DU_COMP_4>;
template class XfmUsageToBinary<XfmUsageCompXtoBinary, DU_COMP_X>;

namespace {

bool IsBinaryUsage(uint16_t u) {
  return u == DU_BINARY || u == DU_COMP || u == DU_COMP_0 || u == DU_COMP_4 || u == DU_COMP_5 || u == DU_COMP_X;
}

// Decimal digits that n bytes hold, for n = 0..8.
constexpr int kDigitsForBytes[9] = {0, 2, 4, 7, 9, 12, 14, 16, 18};

// A failed picture operation: an error at the node's place, and its code
// ends the walk.
unsigned char PictureFailure(VogTokenList* messages, VogExpr* at, int rc, const VString& err) {
  if (messages) {
    VogTxtPosn p = VogSrcPosnBegWalker(at);
    messages->AddMessage(MSG_ERR, &p, err);
  }
  return static_cast<unsigned char>(rc);
}

}  // namespace

unsigned char XfmBinaryPicXsToPic9s::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) {
  if (!node || node->oper != DX_PICTURE || !node->parent || node->parent->oper != DECL_DD_ENTRY) return 'A';
  if (!IsBinaryUsage(VogDataItemUsage(node->parent)) || XfmSlotEmpty(node, DX_PICTURE__STRING)) return 'A';
  VogExpr* str = node->Args(DX_PICTURE__STRING);
  VString unrolled, err;
  int rc = VogUnrollPicStr(*str->Image(), unrolled, node, err);
  if (rc) return PictureFailure(messages, node, rc, err);
  if (unrolled.Len() == 0 || !unrolled.OnlyCharsOf("X")) return 'A';
  int n = unrolled.Len();
  // Beyond 8 bytes no binary picture of digits fits: left as it is.
  if (n > 8) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  rc = str->SetImage(VStringPrintf("9(%d)", kDigitsForBytes[n]), err);
  if (rc) return PictureFailure(messages, node, rc, err);
  return 0;
}

unsigned char XfmUsageBinaryToDisplayXs::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) {
  if (!node || node->oper != DECL_DD_ENTRY || !IsBinaryUsage(VogDataItemUsage(node))) return 'A';
  if (XfmSlotEmpty(node, DD_LENGTH)) return 'A';
  int64_t length = node->Args(DD_LENGTH)->IntValue();
  if (length <= 0) return 'A';
  // An item without a picture of its own (a group declared binary) has no
  // picture to rewrite.
  if (XfmSlotEmpty(node, DD_PICTURE) || XfmSlotEmpty(node->Args(DD_PICTURE), DX_PICTURE__STRING)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  VogExpr* str = node->Args(DD_PICTURE)->Args(DX_PICTURE__STRING);
  VString err;
  int rc = str->SetImage(VStringPrintf("X(%d)", static_cast<int>(length)), err);
  if (rc) return PictureFailure(messages, node, rc, err);
  if (XfmSlotEmpty(node, DD_USAGE)) node->SetArg(DD_USAGE, new VogExprOper(DX_USAGE));
  VogExpr* clause = node->Args(DD_USAGE);
  if (XfmSlotEmpty(clause, 0))
    clause->SetArg(0, new VogExprOper(DU_DISPLAY));
  else
    delete clause->Args(0)->ReplThis(new VogExprOper(DU_DISPLAY));
  return 0;
}
