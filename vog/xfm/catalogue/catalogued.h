// The operations that every elementary class of the catalogue has in the
// same form: the creator's construction (registry name as instance name,
// class description as instance description), Clone by the copy
// constructor, ClassName and ClassDescr. A class T derives from
// XfmCatalogued<T> and names its texts in kClassName and kClassDescr; it
// overrides ApplyOnce, and Save, Load and Print where it has fields that
// are stored.
#pragma once

#include <cstdint>
#include <istream>

#include "lbase/tic.h"
#include "vog/tree/expr.h"
#include "vog/xfm/registrar.h"
#include "vog/xfm/transform.h"

template <class T>
class XfmCatalogued : public VogTransform {
 public:
  XfmCatalogued() : VogTransform(VString(T::kClassName), VogClassDescrText(T::kClassDescr)) {}
  XfmCatalogued(const VString& name, const VString& descr) : VogTransform(name, descr) {}

  VogTransform* Clone() const override { return new T(static_cast<const T&>(*this)); }
  VString ClassName() const override { return VString(T::kClassName); }
  VString ClassDescr() const override { return VogClassDescrText(T::kClassDescr); }
};

// True when the slot holds no node or a null node.
inline bool XfmSlotEmpty(VogExpr* node, int slot) {
  VogExpr* k = node && slot < node->arg_no ? node->Args(slot) : nullptr;
  return k == nullptr || k->oper == NULL_NODE;
}

// Reads one stored field after the common part: a decimal number without a
// sign ended by the terminator. 0, or the reader's code with its text.
inline unsigned char XfmLoadIntField(std::istream& is, int32_t* field, char terminator, VString& err) {
  int value = 0;
  int r = GetTicIntNo(is, &value, 0, terminator, err);
  if (r) return static_cast<unsigned char>(r);
  *field = value;
  return 0;
}
