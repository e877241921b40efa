// Qualified names, resolution and renaming.
#include "vog/symtab/qualname.h"

#include <cstring>
#include <iostream>
#include <string>

#include "vog/symtab/symtab.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/list.h"
#include "vog/tree/walk.h"

// Ties COBOL names to their definitions and keeps both in step when a name changes. A symbol table
// element lists its definitions in refs, a definition points back through ste and lists its uses,
// and a use points to its definition; these links have to change together. Resolution takes the
// definitions of the first name in a qualified list and drops those outside the declarations of
// the qualifiers. Renaming moves a definition to another element, then rewrites its uses with the
// shortest qualified name that is still unique. Wrong node kinds are mostly reported through
// Terminal, after which the function returns an empty result.
static void Terminal(VogExpr* at, const char* text) {
  VString msg(text);
  VogTxtPosn p = VogSrcPosnBegWalker(at);
  VogExpr::error_callback(MSG_TERMINAL, &p, &msg);
}

static bool IsDef(VogExpr* n) { return n && n->oper == NAMED_OBJ_DEF; }

static VogExpr* Kid(VogExpr* n, int i) {
  if (!n || i < 0 || i >= n->arg_no) return nullptr;
  VogArgSlot* s = n->ArgSlots(i);
  return s ? s->arg : nullptr;
}

// Gives null for a node that has no link, or whose link leads to something other than a symbol
// table element, so callers need just one test.
static VogSymTabElt* EltOf(VogExpr* n) {
  if (!n || !n->LinkCount()) return nullptr;
  VogExpr* t = n->Link()->target;
  return t && t->oper == SYMBOL_TABLE_ELT ? static_cast<VogSymTabElt*>(t) : nullptr;
}

static VString PosnText(VogExpr* n) { return VogTxtPosnStr(VogSrcPosnBegWalker(n)); }

VogExpr* VogNamedObjDeclForDef(VogExpr* def) {
  if (!IsDef(def)) {
    Terminal(def, "VogNamedObjDeclForDef: expecting NAMED_OBJ_DEF");
    return nullptr;
  }
  VogSymCat c = static_cast<VogNamedObjDef*>(def)->cat;
  // In these categories the definition hangs directly under its declaration; otherwise an entry
  // node stands between them, as in DECL_DD, so the declaration is the grandparent.
  if (c == CAT_PROC || c == CAT_PARA || c == CAT_SECTION) return def->parent;
  return def->parent ? def->parent->parent : nullptr;
}

// Goes the other way from VogNamedObjDeclForDef, from a declaration down to its name. The result
// may be a NULL_NODE when the declaration has no name, so callers test for that as well as for
// null.
VogExpr* VogDefForNamedObjDecl(VogExpr* d) {
  if (!d) return nullptr;
  switch (d->oper) {
    case PARA_PROGRAM_ID:
    case SNX_ON_STATUS:
    case SNX_OFF_STATUS:
    case SNX_ALPHABET:
    case SNX_CLASS:
    case FCX_SPLIT_REC_KEY:
    case DECL_CD_ENTRY:
    case SECTION_PROC:
    case PARA_PROC:
      return Kid(d, 0);
    case SNX_FUNC_SWITCH:
    case SNX_CALL_CONVENTION:
    case DECL_FC_ENTRY:
      return Kid(d, 1);
    case DECL_FD: {
      VogExpr* n = Kid(Kid(d, FDH_ENTRY), FD_FILE_NAME);
      // The name in a file description may itself be a use; its definition is then the answer, and
      // that is null while the use is unresolved.
      if (n && n->oper == NAMED_OBJ_USE) return static_cast<VogNamedObjUse*>(n)->def.target;
      return n;
    }
    case DECL_DD: {
      VogExpr* n = Kid(Kid(d, DDH_ENTRY), DD_DATA_NAME);
      return n && (n->oper == NAMED_OBJ_DEF || n->oper == NULL_NODE) ? n : nullptr;
    }
    case DECL_RD:
      return Kid(Kid(d, RDH_ENTRY), RD_REPORT_NAME);
    case DECL_RGD:
      return Kid(Kid(d, RGDH_ENTRY), RGD_DATA_NAME);
    case DECL_SCRD: {
      VogExpr* n = Kid(Kid(d, SCRDH_ENTRY), IX_ADIS_DATA_NAME);
      return n && (n->oper == NAMED_OBJ_DEF || n->oper == NULL_NODE) ? n : nullptr;
    }
    default:
      return nullptr;
  }
}

VogExpr* VogEnclosingNamedDecl(VogExpr* node) {
  // The climb starts at the parent, so the node passed in is never its own answer, and it ends at
  // the program that holds the node. An unnamed data declaration can still be returned, because
  // its NULL_NODE name is not null.
  for (VogExpr* n = node ? node->parent : nullptr; n; n = n->parent) {
    if (n->oper == COBOL_PROGRAM) return nullptr;
    switch (n->oper) {
      case DECL_FD:
      case DECL_DD:
      case DECL_CD_ENTRY:
      case DECL_RD:
      case DECL_RGD:
      case DECL_SCRD:
      case SECTION_PROC:
      case PARA_PROC:
        if (VogDefForNamedObjDecl(n)) return n;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

VogExpr* VogDefForNamedObjUse(VogExpr* use) {
  if (!use || use->oper != NAMED_OBJ_USE) {
    Terminal(use, "VogDefForNamedObjUse: bad use node");
    return nullptr;
  }
  // A null target means the use is not resolved yet; that is returned without a message.
  VogExpr* t = static_cast<VogNamedObjUse*>(use)->def.target;
  if (t && t->oper != NAMED_OBJ_DEF) {
    Terminal(use, "VogDefForNamedObjUse: bad def node");
    return nullptr;
  }
  return t;
}

VogExpr* SymTabForDef(VogExpr* def) {
  if (!IsDef(def)) {
    Terminal(def, "SymTabForDef: bad def node");
    return nullptr;
  }
  VogSymTabElt* e = EltOf(def);
  return e ? e->parent : nullptr;
}

// Unlinks both directions, so afterwards EltOf and SymTabForDef find nothing for this definition.
// Anyone who still needs the table must fetch it first, as VogRenameDef does.
void SymTabDeleteDef(VogExpr* def) {
  if (!IsDef(def)) {
    Terminal(def, "SymTabDeleteDef: bad def node");
    return;
  }
  VogNamedObjDef* d = static_cast<VogNamedObjDef*>(def);
  VogSymTabElt* e = EltOf(d);
  if (!e) return;
  e->refs.Remove(d);
  d->ste = VogLink{};
  // An element in a table goes away with its last reference; one that other definitions share
  // stays.
  if (!e->refs.first && e->parent) delete e->DelThis();
}

// ---- qualified names ----

VogExpr* VogNameUseForDef(VogExpr* def) {
  if (!IsDef(def)) {
    Terminal(def, "VogNameUseForDef: bad def node");
    return nullptr;
  }
  return new VogNameUse(static_cast<VogNamedObjDef*>(def)->ste);
}

// Builds the name from the inside out, with one qualifier for each named declaration around the
// definition: B declared in A in file F gives B OF A OF F. The caller owns the list.
VogExpr* VogFullQualNameExpr(VogExpr* def) {
  if (!IsDef(def)) {
    Terminal(def, "VogFullQualNameExpr: bad def node");
    return nullptr;
  }
  VogExprOper* l = new VogExprOper(OF_IN_LIST);
  l->AddArg(VogNameUseForDef(def));
  // Starting from the definition's own declaration keeps its name from being added a second time
  // as a qualifier.
  VogExpr* node = VogNamedObjDeclForDef(def);
  for (int guard = 0; node && guard < 1000; ++guard) {
    node = VogEnclosingNamedDecl(node);
    if (!node) break;
    VogExpr* n = VogDefForNamedObjDecl(node);
    if (n && n->oper != NULL_NODE) l->AddArg(VogNameUseForDef(n));
  }
  return l;
}

// True when definition d lies within node s (up to the program or the root).
static bool LiesWithin(VogExpr* d, VogExpr* s) {
  for (VogExpr* n = d ? d->parent : nullptr; n; n = n->parent) {
    // Tested before the program check, so s may be the program node itself.
    if (n == s) return true;
    if (n->oper == COBOL_PROGRAM) return false;
  }
  return false;
}

// Keeps a candidate when it lies inside the declaration of at least one definition in refs; with
// empty refs, every candidate that is a definition is dropped. A candidate that is not a
// definition is reported but stays in the list, while such an entry in refs is skipped silently.
void VogRestrictDefs(VogLinkList& cands, const VogLinkList& refs) {
  VogLinkCell* p = cands.first;
  while (p) {
    // Read before Drop may remove the cell p points to.
    VogLinkCell* next = p->next;
    VogExpr* d = p->link.target;
    if (!IsDef(d)) {
      Terminal(d, "VogRestrictDefs: e1def expecting NAMED_OBJ_DEF");
      p = next;
      continue;
    }
    bool keep = false;
    for (VogLinkCell* c = refs.first; c && !keep; c = c->next) {
      VogExpr* q = c->link.target;
      if (!IsDef(q)) continue;
      VogExpr* decl = VogNamedObjDeclForDef(q);
      if (decl && LiesWithin(d, decl)) keep = true;
    }
    if (!keep) cands.Drop(p);
    p = next;
  }
}

// Does the same for vectors, moving the kept entries to the front in their old order and cutting
// off the rest. A qualifier that is not a definition is reported by VogNamedObjDeclForDef and
// matches nothing.
void VogRestrictDefs(std::vector<VogExpr*>& cands, const std::vector<VogExpr*>& qualifier_defs) {
  std::size_t kept = 0;
  for (VogExpr* d : cands) {
    bool keep = false;
    for (VogExpr* q : qualifier_defs) {
      VogExpr* decl = VogNamedObjDeclForDef(q);
      if (decl && LiesWithin(d, decl)) {
        keep = true;
        break;
      }
    }
    if (keep) cands[kept++] = d;
  }
  cands.resize(kept);
}

// Builds a separate list, so that VogRestrictDefs can drop candidates without taking definitions
// out of the element's refs.
static VogLinkList DefsOf(VogSymTabElt* e) {
  VogLinkList l;
  if (!e) return l;
  for (VogLinkCell* c = e->refs.first; c; c = c->next)
    if (IsDef(c->link.target)) l.Append(VogLink{c->link.target, -1});
  return l;
}

// Climbs outwards from the definition and adds a qualifier just when it lowers the number of
// candidates with the same name. With B in A in X and B in A in Y, A keeps both candidates and is
// left out; X leaves one, so the result is B OF X. The caller owns the list.
VogExpr* VogShortestUniqueQualNameExpr(VogExpr* def, int* not_unique) {
  if (!IsDef(def)) {
    Terminal(def, "VogShortestUniqueQualNameExpr: bad def node");
    return nullptr;
  }
  *not_unique = 0;
  VogLinkList cands = DefsOf(EltOf(def));
  if (!cands.first) {
    Terminal(def, "VogShortestUniqueQualNameExpr: defs empty");
    return nullptr;
  }
  VogExprOper* l = new VogExprOper(OF_IN_LIST);
  l->AddArg(VogNameUseForDef(def));
  if (cands.Count() >= 2) {
    // For a data item, the first declaration reached from here is its own. Restricting by its own
    // name takes no candidate away, so no qualifier comes of it.
    VogExpr* node = def->parent;
    for (int guard = 0; guard < 1000; ++guard) {
      node = VogEnclosingNamedDecl(node);
      if (!node || cands.Count() < 2) break;
      VogExpr* n = VogDefForNamedObjDecl(node);
      // An unnamed declaration cannot qualify anything, but the climb goes on above it.
      if (!n || n->oper == NULL_NODE) continue;
      int before = cands.Count();
      VogSymTabElt* ne = EltOf(n);
      if (ne) VogRestrictDefs(cands, ne->refs);
      if (cands.Count() < before) l->AddArg(VogNameUseForDef(n));
    }
    *not_unique = cands.Count() > 1 ? 1 : 0;
  }
  if (VogExpr::symtab_trace)
    std::cout << "$$ShrtstUniqName for '" << VogFullQualNameStr(def) << "' at " << PosnText(def) << " is '"
              << VogQualNameStr(l) << "' not_unique=" << *not_unique << "\n";
  return l;
}

// Wraps the shortest name in a use already bound to the definition. The uniqueness flag is
// discarded, so a caller that has to know about ambiguity needs the other overload.
VogExpr* VogShortestUniqueQualNameExpr(VogExpr* def) {
  int flag = 0;
  if (!IsDef(def)) {
    Terminal(def, "VogShortestUniqueQualNameExpr: bad def node");
    return nullptr;
  }
  VogExpr* l = VogShortestUniqueQualNameExpr(def, &flag);
  VogNamedObjUse* u = new VogNamedObjUse(l);
  u->cat = static_cast<VogNamedObjDef*>(def)->cat;
  u->SetDef(def);
  return u;
}

static const char* ItemName(VogExpr* item) {
  VogSymTabElt* e = EltOf(item);
  // An item without an element gives empty text, but the separators around it are still written.
  return e ? e->name.CStr() : "";
}

VString VogQualNameStr(VogExpr* list) {
  if (!list || (list->oper != OF_IN_LIST && list->oper != SQL_VAR_NAME_LIST)) {
    Terminal(list, "VogQualNameStr: bad operation");
    return VString();
  }
  std::string s;
  for (int i = 0; i < list->arg_no; ++i) {
    if (i) s += " OF ";
    s += ItemName(Kid(list, i));
  }
  return VString(s.data(), static_cast<int>(s.size()));
}

// Writes the list outermost name first: B, A, F with '.' gives F.A.B, where the overload without a
// separator gives B OF A OF F.
VString VogQualNameStr(VogExpr* list, char sep) {
  if (!list || (list->oper != OF_IN_LIST && list->oper != SQL_VAR_NAME_LIST)) {
    Terminal(list, "VogQualNameStr: bad operation");
    return VString();
  }
  std::string s;
  for (int i = list->arg_no - 1; i >= 0; --i) {
    s += ItemName(Kid(list, i));
    if (i) s += sep;
  }
  return VString(s.data(), static_cast<int>(s.size()));
}

VString VogFullQualNameStr(VogExpr* def) {
  VogExpr* l = VogFullQualNameExpr(def);
  VString s = l ? VogQualNameStr(l) : VString();
  delete l;
  return s;
}

VString VogFullQualNameStr(VogExpr* def, char sep) {
  VogExpr* l = VogFullQualNameExpr(def);
  VString s = l ? VogQualNameStr(l, sep) : VString();
  delete l;
  return s;
}

// ---- resolution and builders ----

void SymTabResolve(VogExpr* use) {
  if (!use || use->oper != NAMED_OBJ_USE) return;
  VogNamedObjUse* u = static_cast<VogNamedObjUse*>(use);
  // A use that is already bound keeps its definition and category. Any other is CAT_UNKNOWN from
  // here on, unless exactly one candidate is left at the end.
  if (u->def.target) return;
  u->cat = CAT_UNKNOWN;
  VogExpr* l = Kid(u, 0);
  if (!l || !VogOperIsList(l->oper) || l->arg_no == 0) return;
  if (VogExpr::symtab_trace) std::cout << "*SymTabResolve: qe=" << VogQualNameStr(l) << std::endl;
  VogSymTabElt* e = EltOf(Kid(l, 0));
  if (!e) return;
  VogLinkList cands = DefsOf(e);
  // Index 0 is the name itself; a definition lies within its own declaration, so that round does
  // not lose the right candidate. Each later name narrows the list further.
  for (int i = 0; i < l->arg_no; ++i) {
    VogSymTabElt* qe = EltOf(Kid(l, i));
    if (!qe) {
      // A qualifier without an element cannot match, so the use must stay unresolved rather than
      // bind as if the qualifier were absent.
      cands.Clear();
      break;
    }
    VogRestrictDefs(cands, qe->refs);
  }
  if (VogExpr::symtab_trace)
    for (VogLinkCell* c = cands.first; c; c = c->next)
      std::cout << "??Def: " << VogFullQualNameStr(c->link.target) << std::endl;
  if (cands.Count() == 1) {
    VogNamedObjDef* d = static_cast<VogNamedObjDef*>(cands.first->link.target);
    u->def = VogLink{d, -1};
    // The definition has to know its uses, because VogRenameDefUsesWalker finds the names to
    // rewrite through this list.
    d->uses.Append(VogLink{u, u->node_ix});
    if (VogExpr::symtab_trace) std::cout << "==Def: " << VogFullQualNameStr(d) << std::endl;
    u->cat = e->cat;
  }
}

static VogExpr* TableFor(VogExpr* node) {
  if (!node) return nullptr;
  int slot = node->oper == COBOL_FILE ? FILE_SYMBOL_TABLE : PROG_SYMBOL_TABLE;
  VogExpr* t = Kid(node, slot);
  if (!t || t->oper == NULL_NODE) {
    // A program or file without a table gets an empty one on first use.
    t = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
    node->SetArg(slot, t, -1, 0);
  }
  return t;
}

// Without unique, definitions of the same name share one element, and the latest category
// overwrites the earlier one. The result is null only when node is null.
VogNamedObjDef* VogNewNamedObjDef(const VString& name, VogSymCat cat, int unique, VogExpr* node) {
  VogExpr* t = TableFor(node);
  if (!t) return nullptr;
  VogSymTabElt* e;
  if (unique) {
    e = VogSymTabNewUniqueElt(name, cat, t);
  } else {
    e = t->SymTabFindOrAdd(name);
    e->cat = cat;
  }
  return new VogNamedObjDef(e->cat, VogLink{e, -1}, VogLinkList());
}

// Nothing is looked up here. If SymTabResolve later meets the use unbound, it replaces the
// category given here.
VogNamedObjUse* VogNamedObjUseForQualName(VogExpr* list, VogSymCat cat, int prefer) {
  VogNamedObjUse* u = new VogNamedObjUse(list);
  u->cat = cat;
  u->prefer_preceding_def = prefer;
  return u;
}

VogNamedObjUse* VogNamedObjUseForSymTabElt(VogSymTabElt* elt, VogSymCat cat, VogTokenList* tokens) {
  VogNameUse* n = new VogNameUse(VogLink{elt, -1});
  if (tokens) n->tail.AppendList(*tokens);
  VogNamedObjUse* u = new VogNamedObjUse(new VogExprOper(OF_IN_LIST, n));
  u->cat = cat;
  return u;
}

VogNamedObjUse* VogNamedObjUseForName(const VString& name, VogExpr* node) {
  VogExpr* prog = VogAncestorWithOper(node, COBOL_PROGRAM);
  if (!prog) return nullptr;
  // A name the program has not seen before gets an element here, with no definition behind it yet.
  VogSymTabElt* e = TableFor(prog)->SymTabFindOrAdd(name);
  VogExpr* l = VogListExpr(OF_IN_LIST, new VogNameUse(VogLink{e, -1}));
  VogNamedObjUse* u = new VogNamedObjUse(l);
  u->cat = CAT_DATA;
  return u;
}

// ---- renaming ----

void VogSymTabResort(VogSymTabElt* elt) {
  // Moves one element whose name has changed back to its sorted place, assuming the rest of the
  // table is in order. In A, C, M with C renamed to Z, Z comes after M, so it is taken out,
  // position 2 is found in A, M, and the table becomes A, M, Z.
  VogExpr* t = elt ? elt->parent : nullptr;
  if (!t) return;
  int i = t->FindArg(elt);
  if (i < 0) return;
  bool before_ok = i == 0 || VogSymNameCompare(static_cast<VogSymTabElt*>(Kid(t, i - 1))->name, elt->name) <= 0;
  bool after_ok = i + 1 >= t->arg_no ||
                  VogSymNameCompare(elt->name, static_cast<VogSymTabElt*>(Kid(t, i + 1))->name) <= 0;
  if (before_ok && after_ok) return;
  // Taken out before the search, so that the search runs over entries that are in order.
  VogArgSlot* rec = t->DelArgSlot(i, 1, 0);
  int32_t pos = 0;
  t->SymTabFind(elt->name, &pos);
  t->InsArg(nullptr, pos);
  rec->arg->parent = nullptr;
  t->SetArg(pos, rec);
}

// Moves the definition to the element of the new name, joining any definitions already there. Its
// uses keep their old text; VogRenameDefAndAllUses also rewrites those.
void VogRenameDef(VogExpr* def, const VString& new_name) {
  if (!IsDef(def)) {
    Terminal(def, "VogRenameDef: bad def node");
    return;
  }
  VogNamedObjDef* d = static_cast<VogNamedObjDef*>(def);
  if (VogExpr::symtab_trace) {
    std::cout << "**RenameDef: '" << VogFullQualNameStr(def) << "' at " << PosnText(def) << " to '" << new_name
              << "'\n";
    def->Dump(std::cout);
  }
  // Fetched first, because SymTabDeleteDef clears the link that leads to the table.
  VogExpr* t = SymTabForDef(def);
  SymTabDeleteDef(def);
  if (!t) return;
  VogSymTabElt* e = t->SymTabFindOrAdd(new_name);
  e->cat = d->cat;
  e->refs.Append(VogLink{d, -1});
  d->ste = VogLink{e, -1};
}

// Returns 1 when keep_unique is set and the new name would be ambiguous even with qualifiers; the
// old name is then put back. In other cases it returns 0, also for a node that is not a
// definition.
int VogRenameDefAndAllUses(VogExpr* def, const VString& new_name, int keep_unique) {
  if (!IsDef(def)) {
    Terminal(def, "VogRenameDefAndAllUses: bad def node");
    return 0;
  }
  if (VogExpr::symtab_trace)
    std::cout << "\n=== VogRenameDefAndAllUses: from '" << VogFullQualNameStr(def) << "' to '" << new_name << "'\n";
  VString old = *def->Image();
  VogRenameDef(def, new_name);
  int flag = 0;
  // The list is built just to learn the flag. The test comes before any use is rewritten, so going
  // back means renaming the definition alone.
  delete VogShortestUniqueQualNameExpr(def, &flag);
  if (flag && keep_unique) {
    VogRenameDef(def, old);
    return 1;
  }
  ResetFromSrcWalker(def);
  VogSymTabElt* e = EltOf(def);
  if (!e) return 0;
  // Other definitions that already had the new name may now need more qualifiers, so their uses
  // are rewritten too. Walking each whole declaration also reaches the items nested in it, whose
  // qualified names may contain the changed name.
  VogLinkList defs = DefsOf(e);
  for (VogLinkCell* c = defs.first; c; c = c->next) {
    VogExpr* decl = VogNamedObjDeclForDef(c->link.target);
    if (decl) VogWalkTree(decl, nullptr, {.pre = VogRenameDefUsesWalker});
  }
  return 0;
}

unsigned char VogRenameDefUsesWalker(VogExpr* n, void*) {
  if (n->oper != NAMED_OBJ_DEF) return VOG_WALK_CHILDREN;
  int flag = 0;
  VogExpr* s = VogShortestUniqueQualNameExpr(n, &flag);
  // An ambiguous name is reported, yet the uses are still rewritten with it.
  if (flag) {
    VString msg("VogRenameDefUsesWalker: cannot create a unique name for this definition. Strange.");
    VogTxtPosn p = VogSrcPosnBegWalker(n);
    VogExpr::error_callback(MSG_SEVERE, &p, &msg);
  }
  // Take a copy of the list of uses: rewriting a use does not change it, but
  // the copy keeps the walk independent of the list.
  VogLinkList uses = static_cast<VogNamedObjDef*>(n)->uses;
  for (VogLinkCell* c = uses.first; c; c = c->next) {
    VogExpr* u = c->link.target;
    if (!u || u->arg_no < 1) continue;
    if (VogExpr::symtab_trace) {
      VogExpr* old = Kid(u, 0);
      std::cout << "--ChangeUse: fr '" << (old ? VogQualNameStr(old) : VString()) << "' at " << PosnText(u)
                << " to '" << VogQualNameStr(s) << "'\n";
    }
    // Each use gets its own clone in place of the old list, since s is deleted after the loop.
    delete u->DelArg(0, 0, 0);
    u->SetArg(0, s->Clone(), -1, 0);
  }
  delete s;
  return VOG_WALK_CHILDREN;
}

// Rewrites the uses of this definition and of those nested in its declaration. Unlike
// VogRenameDefAndAllUses, it does not visit other definitions with the same name.
void VogRenameDefUsesInScope(VogExpr* def) {
  if (!IsDef(def)) return;
  VogExpr* decl = VogNamedObjDeclForDef(def);
  if (decl) VogWalkTree(decl, nullptr, {.pre = VogRenameDefUsesWalker});
}

// Tries w, then w-1, w-2 and so on until no element of the table has exactly that name, and hands
// the result back in w. The comparison is byte by byte, and this element's current name counts as
// taken too.
void VogSymTabElt::RenameUnique(VString& w) {
  if (oper != SYMBOL_TABLE_ELT) return;
  VogExpr* t = parent;
  VString cand = w;
  for (int counter = 1;; ++counter) {
    bool taken = false;
    for (int i = 0; t && i < t->arg_no && !taken; ++i) {
      VogExpr* e = Kid(t, i);
      if (e && e->oper == SYMBOL_TABLE_ELT) {
        const VString& n = static_cast<VogSymTabElt*>(e)->name;
        taken = n.Len() == cand.Len() && std::memcmp(n.CStr(), cand.CStr(), static_cast<size_t>(n.Len())) == 0;
      }
    }
    if (!taken) break;
    VString suffix = VStringPrintf("-%d", counter);
    // Keeps a suffixed name within COBOL's 30-character word limit: a 30-character w with "-1"
    // keeps its first 28 characters. The suffix is added to w, not to the last candidate, so
    // suffixes do not pile up.
    if (w.Len() + suffix.Len() <= 30)
      cand = w + suffix;
    else
      cand = w.SubStr(0, 30 - suffix.Len()) + suffix;
  }
  // Set before the resort below, which compares by the element's name.
  name = cand;
  w = cand;
  for (VogLinkCell* c = refs.first; c; c = c->next)
    if (c->link.target) c->link.target->from_src = 0;
  VogSymTabResort(this);  // the table stays sorted for later searches
}
