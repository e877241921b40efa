// For the test drivers: level-78 constant entries and a name lookup over
// them, standing where the parser's symbol table will stand. Each constant
// is a DECL_DD holder with a DECL_CONST_ENTRY whose NAMED_OBJ_DEF is linked
// to a symbol-table element kept here.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vog/ops/oper.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"

class ConstEntries {
 public:
  ConstEntries() = default;
  ConstEntries(const ConstEntries&) = delete;
  ConstEntries& operator=(const ConstEntries&) = delete;
  // The trees that hold the entries are deleted before this object.
  ~ConstEntries() {
    for (VogSymTabElt* e : all_) delete e;
  }

  VogExpr* NewEntry(const VString& name, VogExpr* value) {
    const VogSymCat kConstantName = 14;
    VogSymTabElt* elt = new VogSymTabElt(name, kConstantName, VogLinkList());
    VogNamedObjDef* def = new VogNamedObjDef(kConstantName, VogLink{elt, -1}, VogLinkList());
    elt->refs.Append(VogLink{def, -1});
    VogExprOper* entry = new VogExprOper(DECL_CONST_ENTRY);
    entry->SetArg(DDCONST_LEVEL, new VogIntNumConst("78", 78));
    entry->SetArg(DDCONST_NAME, def);
    entry->SetArg(DDCONST_VALUE, new VogExprOper(EX_CONST_VALUE, value));
    VogExprOper* holder = new VogExprOper(DECL_DD);
    holder->SetArg(0, entry);
    all_.push_back(elt);
    by_name_[name.CStr()] = elt;
    return holder;
  }

  VogSymTabElt* Find(const VString& name) const {
    auto it = by_name_.find(name.CStr());
    return it == by_name_.end() ? nullptr : it->second;
  }

 private:
  std::vector<VogSymTabElt*> all_;
  std::map<std::string, VogSymTabElt*> by_name_;
};
