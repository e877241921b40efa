// Named-object nodes: symbol-table elements, definitions, name uses and
// named-object uses, tied together by two-way links.
#pragma once

#include "vog/tree/expr_oper.h"
#include "vog/tree/link.h"

// The category of a symbol, stored as one byte; numbers without a row (from
// a damaged saved tree) print as "UDC#n".
typedef uint8_t VogSymCat;

// The symbol categories by name: CAT_DATA == 10.
enum VogSymCatCode : VogSymCat {
#define VOG_SYMCAT(number, name, display) name = number,
#include "vog/tree/symcats.def"
#undef VOG_SYMCAT
};

class VogSymTabElt : public VogExpr {
 public:
  VString name;
  VogSymCat cat = CAT_UNKNOWN;
  VogLinkList refs;
  int32_t undef_reported = 0;

  VogSymTabElt(const VString& name, VogSymCat cat, const VogLinkList& refs);
  VogSymTabElt(const VogSymTabElt& o);
  VogExpr* Clone() const override;
  ~VogSymTabElt() override;
  void DetachLinks() override;
  int HasImage() const override { return 1; }
  const VString* Image() override { return &name; }
  VString Value() override { return name; }
  int SetImage(const VString& image, VString& err) override;
  // Gives the element a name no element of its table has (30 characters at
  // most when a suffix is needed); w receives the name chosen.
  void RenameUnique(VString& w);
  int LinkListCount() const override { return 1; }
  const char* LinkListName() const override { return "References"; }
  VogLinkList* Links() override { return &refs; }
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;
};

class VogNameUse : public VogExpr {
 public:
  VogLink ste;

  explicit VogNameUse(const VogLink& link);
  VogNameUse(const VogNameUse& o);
  VogExpr* Clone() const override;
  ~VogNameUse() override;
  void DetachLinks() override;
  int HasImage() const override { return 1; }
  const VString* Image() override;
  VString Value() override;
  int SetImage(const VString& image, VString& err) override;
  int LinkCount() const override { return 1; }
  const char* LinkName() const override { return "Symbol Table Element"; }
  VogLink* Link() override { return &ste; }
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;
};

class VogNamedObjDef : public VogExpr {
 public:
  VogSymCat cat = CAT_UNKNOWN;
  VogLink ste;
  VogLinkList uses;

  VogNamedObjDef(VogSymCat cat, const VogLink& link, const VogLinkList& uses);
  VogNamedObjDef(const VogNamedObjDef& o);
  VogExpr* Clone() const override;
  ~VogNamedObjDef() override;
  void DetachLinks() override;
  int HasImage() const override { return 1; }
  const VString* Image() override;
  VString Value() override;
  int SetImage(const VString& image, VString& err) override;
  int LinkCount() const override { return 1; }
  const char* LinkName() const override { return "Symbol Table Element"; }
  VogLink* Link() override { return &ste; }
  int LinkListCount() const override { return 1; }
  const char* LinkListName() const override { return "Uses"; }
  VogLinkList* Links() override { return &uses; }
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;
};

class VogNamedObjUse : public VogExprOper {
 public:
  VogSymCat cat = CAT_UNKNOWN;
  VogLink def;
  int32_t prefer_preceding_def = 0;

  // One empty slot (the tree reader's form).
  VogNamedObjUse();
  // The qualified-name list in its one slot.
  explicit VogNamedObjUse(VogExpr* names);
  VogNamedObjUse(const VogNamedObjUse& o);
  VogExpr* Clone() const override;
  ~VogNamedObjUse() override;
  void DetachLinks() override;
  int LinkCount() const override { return 1; }
  const char* LinkName() const override { return "Definition"; }
  VogLink* Link() override { return &def; }
  // Sets the definition link and enters the use in the definition's list.
  void SetDef(VogExpr* definition);
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;
};

// Category names.
std::ostream& VogPrintSymCat(std::ostream& os, VogSymCat cat);
VString VogSymCatStr(VogSymCat cat);
