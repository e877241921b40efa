// A small builder of data-division trees for the layout and symbol-table tests:
// entries are given in source order with their level numbers and nested the way
// the parser nests them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vog/engine.h"
#include "vog/layout/layout.h"
#include "vog/layout/picture.h"
#include "vog/symtab/qualname.h"
#include "vog/symtab/symtab.h"

// Turns flat lists of data entries into a program tree, runs the layout calculation on it and
// reads the results back by name. The free functions make or change a DD by value, so calls nest,
// as in Sync(Item(...)); DataBuilder::Add() makes nodes of them and finds each parent from the
// level numbers. Add() comes before Calc(), which resolves the names and then computes; Len(),
// Off() and the other readers are of use only afterwards. The tree, with its symbol table and the
// expressions handed over in a DD, is deleted with prog.
struct DD {
  int level = 1;
  std::string name;  // empty: FILLER
  std::string pic;
  uint16_t usage = 0;
  bool sync = false;
  uint16_t sign = 0;  // DX_SIGN_LEADING / DX_SIGN_TRAILING
  bool sign_separate = false;
  bool occurs = false;
  // Copying a DD copies these pointers and not the expressions, so a DD that holds any may be
  // added to one tree only.
  VogExpr* occ_from = nullptr;  // expressions, owned by the tree once built
  VogExpr* occ_to = nullptr;
  std::string depending;
  std::string redefines;
  std::string ren_from, ren_thru;
  VogExpr* value = nullptr;  // level 78: its VALUE expression; level 88: the value
};

inline DD Item(int level, const std::string& name, const std::string& pic = "", uint16_t usage = 0) {
  DD d;
  d.level = level;
  d.name = name;
  d.pic = pic;
  d.usage = usage;
  return d;
}
inline DD Sync(DD d) {
  d.sync = true;
  return d;
}
inline DD SignSep(DD d, uint16_t where = DX_SIGN_TRAILING) {
  d.sign = where;
  d.sign_separate = true;
  return d;
}
// from alone gives a table of fixed size; adding to and dep gives one that varies, such as 2 TO 10
// DEPENDING ON N.
inline DD Occurs(DD d, VogExpr* from, VogExpr* to = nullptr, const std::string& dep = "") {
  d.occurs = true;
  d.occ_from = from;
  d.occ_to = to;
  d.depending = dep;
  return d;
}
inline DD Occurs(DD d, long long n) { return Occurs(d, new VogIntNumConst(static_cast<int64_t>(n))); }
// A literal 0 converts equally well to a pointer and to long long; this exact match keeps
// Occurs(d, 0) from being ambiguous.
inline DD Occurs(DD d, int n) { return Occurs(d, static_cast<long long>(n)); }
inline DD Redefines(DD d, const std::string& what) {
  d.redefines = what;
  return d;
}
inline DD Renames(const std::string& name, const std::string& from, const std::string& thru = "") {
  DD d;
  d.level = 66;
  d.name = name;
  d.ren_from = from;
  d.ren_thru = thru;
  return d;
}
inline DD Const78(const std::string& name, VogExpr* value) {
  DD d;
  d.level = 78;
  d.name = name;
  d.value = value;
  return d;
}
inline DD Cond88(const std::string& name, VogExpr* value) {
  DD d;
  d.level = 88;
  d.name = name;
  d.value = value;
  return d;
}

inline VogExpr* Num(int64_t v) { return new VogIntNumConst(v); }
inline VogExpr* Op(VogOper code, VogExpr* a, VogExpr* b) { return new VogExprOper(code, a, b); }
inline VogExpr* Op1(VogOper code, VogExpr* a) { return new VogExprOper(code, a); }

class DataBuilder {
 public:
  VogExprOper* prog;
  VogExprOper* data_div;

  DataBuilder() {
    prog = new VogExprOper(COBOL_PROGRAM);
    prog->SetArg(PROG_SYMBOL_TABLE, new VogExprOper(SYMBOL_TABLE_ELT_LIST), -1, 0);
    data_div = new VogExprOper(DIVISION_DATA);
    prog->SetArg(PROG_DATA_DIV, data_div, -1, 0);
  }
  ~DataBuilder() { delete prog; }

  VogExpr* Table() { return prog->Args(PROG_SYMBOL_TABLE); }

  // An unresolved use of a name; Finish() resolves it.
  VogExpr* Ref(const std::string& name) {
    // Adding the name when it is missing lets a use come before its definition, as with two
    // constants that name each other.
    VogSymTabElt* e = Table()->SymTabFindOrAdd(VString(name.c_str()));
    VogExpr* u = VogNamedObjUseForSymTabElt(e, 10, nullptr);
    return u;
  }

  // Makes the section on first use and afterwards returns the same entry list, so several Add()
  // calls can fill one section. code and slot must belong together; nothing here checks it.
  VogExpr* Section(VogOper code, int slot) {
    VogExpr* s = data_div->Args(slot);
    if (!s) {
      s = new VogExprOper(code);
      s->SetArg(0, new VogExprOper(DECL_DD_LIST), -1, 0);
      data_div->SetArg(slot, s, -1, 0);
    }
    return s->Args(0);
  }
  VogExpr* WS() { return Section(SECTION_WORKING_STORAGE, DS_WORKING_STORAGE); }
  VogExpr* LS() { return Section(SECTION_LOCAL_STORAGE, DS_LOCAL_STORAGE); }
  VogExpr* Linkage() { return Section(SECTION_LINKAGE, DS_LINKAGE); }
  // The file section is made once, but each call adds a new file entry; keep the returned list to
  // add more records to the same file.
  VogExpr* FD(const std::string& file) {
    VogExpr* fs = data_div->Args(DS_FILE);
    if (!fs) {
      fs = new VogExprOper(SECTION_FILE);
      fs->SetArg(1, new VogExprOper(DECL_FD_LIST), -1, 0);
      data_div->SetArg(DS_FILE, fs, -1, 0);
    }
    VogExprOper* entry = new VogExprOper(DECL_FD_ENTRY);
    entry->SetArg(FD_FILE_NAME, VogNewNamedObjDef(VString(file.c_str()), 8, 0, prog), -1, 0);
    VogExprOper* fd = new VogExprOper(DECL_FD, entry, new VogExprOper(DECL_DD_LIST));
    fs->Args(1)->AddArg(fd);
    return fd->Args(FDH_ARGS);
  }

  // Adds entries in source order to a section or record list.
  void Add(VogExpr* list, std::vector<DD> items) {
    struct Open {
      int level;
      VogExpr* holder;
    };
    // Entries that can still take subordinates, outermost first, with levels strictly rising. It
    // is local, so a later Add() call cannot continue an earlier record.
    std::vector<Open> stack;
    // The latest entry that is not a 66, 78 or 88; conditions and constants hang below it.
    VogExpr* last = nullptr;
    for (DD& d : items) {
      VogExpr* holder = MakeHolder(d);
      VogExpr* target = list;
      if (d.level == 78 || d.level == 88) {
        target = last ? SubList(last) : list;
      } else if (d.level == 66) {
        // RENAMES belongs to the whole record, so it goes under the outermost entry even when
        // deeper groups are open.
        target = stack.empty() ? list : SubList(stack.front().holder);
      } else if (d.level == 1 || d.level == 77) {
        // A 77 must clear the stack explicitly: being greater than 05, it would otherwise nest
        // under an open 05.
        stack.clear();
      } else {
        while (!stack.empty() && stack.back().level >= d.level) stack.pop_back();
        // For levels 1, 5, 10, 5 the second 5 closes the 10 and the first 5, and the 1 becomes its
        // parent.
        if (!stack.empty()) target = SubList(stack.back().holder);
      }
      target->AddArg(holder);
      if (d.level != 78 && d.level != 88 && d.level != 66) {
        stack.push_back({d.level, holder});
        last = holder;
      }
    }
  }

  // Resolves every use of the tree by its name.
  void Finish() {
    VogWalkTree(prog, nullptr, {.pre = [](VogExpr* n, void*) -> unsigned char {
      if (n->oper == NAMED_OBJ_USE) SymTabResolve(n);
      return VOG_WALK_CHILDREN;
    }});
  }

  // May be called again on the same tree, for example in another mode; the messages are then those
  // of the last run only.
  int Calc(int mode = 1, int unfold = 1, int trail_sep = 0) {
    Finish();
    VogLayoutOptions o;
    o.StorageMode = mode;
    o.UnfoldFlexArrays = unfold;
    o.SignTrailingSeparate = trail_sep;
    messages.Clear();
    return VogCalcLengthsAndOffsets(prog, &messages, 1, 1, 1, &o);
  }

  // Returns the node that holds the definition of name, or null when the name is unknown or merely
  // used. The first definition found wins, so names should be unique in a builder.
  VogExpr* Entry(const std::string& name) {
    VogSymTabElt* e = Table()->SymTabFind(VString(name.c_str()), nullptr);
    if (!e) return nullptr;
    for (VogLinkCell* c = e->refs.first; c; c = c->next)
      if (c->link.target && c->link.target->oper == NAMED_OBJ_DEF) return c->link.target->parent;
    return nullptr;
  }
  int64_t Get(const std::string& name, int slot) {
    // Remains when no integer is read from the slot; it differs from -2, which marks an unknown
    // length or offset.
    int64_t v = -999;
    VogSlotInt(Entry(name), slot, &v);
    return v;
  }
  int64_t Len(const std::string& n) { return Get(n, DD_LENGTH); }
  // Off counts from the start of the record, Local from the enclosing group, and Glob runs on
  // across the working-storage records.
  int64_t Off(const std::string& n) { return Get(n, DD_OFFSET_01); }
  int64_t Glob(const std::string& n) { return Get(n, DD_OFFSET_GLOBAL); }
  int64_t Local(const std::string& n) { return Get(n, DD_OFFSET_LOCAL); }
  int Cat(const std::string& n) {
    VogExpr* c = VogSlotIfSet(Entry(n), DD_CATEGORY);
    return c ? c->oper : 0;
  }
  bool HasMessage(const std::string& part) {
    for (VogTokenCell* c = messages.first; c; c = c->next)
      if (std::string(c->token->text.CStr()).find(part) != std::string::npos) return true;
    return false;
  }

  VogTokenList messages;

 private:
  // MakeHolder() leaves a null node in the child slot; the list replaces it when the first
  // subordinate arrives, so elementary items keep the null node.
  VogExpr* SubList(VogExpr* holder) {
    VogExpr* l = holder->Args(DDH_ARGS);
    if (!l || l->oper == NULL_NODE) {
      l = new VogExprOper(DECL_DD_LIST);
      holder->SetArg(DDH_ARGS, l, -1, 0);
    }
    return l;
  }

  // Also defines the name for the symbol table and hands the expressions in d over to the new
  // nodes.
  VogExpr* MakeHolder(DD& d) {
    VogExpr* entry;
    if (d.level == 78) {
      entry = new VogExprOper(DECL_CONST_ENTRY);
      entry->SetArg(DDCONST_LEVEL, new VogIntNumConst(VString("78"), 78), -1, 0);
      entry->SetArg(DDCONST_NAME, VogNewNamedObjDef(VString(d.name.c_str()), 14, 0, prog), -1, 0);
      if (d.value) entry->SetArg(DDCONST_VALUE, new VogExprOper(EX_CONST_VALUE, d.value), -1, 0);
    } else if (d.level == 88) {
      entry = new VogExprOper(DECL_COND_ENTRY);
      entry->SetArg(DDCOND_LEVEL, new VogIntNumConst(VString("88"), 88), -1, 0);
      entry->SetArg(DDCOND_NAME, VogNewNamedObjDef(VString(d.name.c_str()), 13, 0, prog), -1, 0);
      VogExpr* range = new VogExprOper(EX_VALUE_RANGE, d.value, new VogNullNode());
      entry->SetArg(DDCOND_VALUE,
                    new VogExprOper(EX_COND_VALUE, new VogExprOper(EX_VALUE_RANGE_LIST, range), new VogNullNode()), -1,
                    0);
    } else {
      entry = new VogExprOper(DECL_DD_ENTRY);
      entry->SetArg(DD_LEVEL, new VogIntNumConst(VStringPrintf("%02d", d.level), d.level), -1, 0);
      // FILLER defines no name, so Entry() cannot find it.
      if (d.name.empty())
        entry->SetArg(DD_DATA_NAME, new VogExprOper(EX_FILLER), -1, 0);
      else
        entry->SetArg(DD_DATA_NAME, VogNewNamedObjDef(VString(d.name.c_str()), 10, 0, prog), -1, 0);
      if (!d.redefines.empty()) entry->SetArg(DD_REDEFINES, new VogExprOper(DX_REDEFINES, Ref(d.redefines)), -1, 0);
      if (!d.pic.empty())
        entry->SetArg(DD_PICTURE, new VogExprOper(DX_PICTURE, new VogCharString(VString(d.pic.c_str()))), -1, 0);
      if (d.usage) entry->SetArg(DD_USAGE, new VogExprOper(DX_USAGE, new VogExprOper(d.usage)), -1, 0);
      if (d.sign)
        entry->SetArg(DD_SIGN,
                      new VogExprOper(DX_SIGN, new VogExprOper(d.sign),
                                      d.sign_separate ? static_cast<VogExpr*>(new VogExprOper(DX_SIGN_SEPARATE))
                                                      : new VogNullNode()),
                      -1, 0);
      if (d.sync) entry->SetArg(DD_SYNCHRONIZED, new VogExprOper(DX_SYNCHRONIZED, new VogNullNode()), -1, 0);
      if (d.level == 66) {
        VogExpr* to = d.ren_thru.empty() ? static_cast<VogExpr*>(new VogNullNode()) : Ref(d.ren_thru);
        entry->SetArg(DD_RENAMES, new VogExprOper(DX_RENAMES, new VogExprOper(EX_RENAMES_THRU, Ref(d.ren_from), to)),
                      -1, 0);
      }
      if (d.occurs) {
        VogExprOper* occ = new VogExprOper(DX_OCCURS);
        occ->SetArg(DX_OCCURS__TIMES,
                    new VogExprOper(EX_INT_CONST_RANGE, d.occ_from, d.occ_to ? d.occ_to : new VogNullNode()), -1, 0);
        if (!d.depending.empty())
          occ->SetArg(DX_OCCURS__DEPENDING, new VogExprOper(EX_DEPENDING_ON, Ref(d.depending)), -1, 0);
        entry->SetArg(DD_OCCURS, occ, -1, 0);
      }
    }
    return new VogExprOper(DECL_DD, entry, new VogNullNode());
  }
};
