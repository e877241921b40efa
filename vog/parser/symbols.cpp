// Symbol definitions and the resolution of qualified names.
#include <iostream>
#include <utility>
#include <vector>

#include "vog/parser/parser.h"
#include "vog/symtab/qualname.h"
#include "vog/symtab/symtab.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

bool Absent(VogExpr* n) { return n == nullptr || n->oper == NULL_NODE; }

// A name of digits alone names a procedure or nothing: where it is not
// defined it was meant as a number, one with too many digits to be read
// as one.
bool AllDigits(const VString& name) {
  if (name.Len() == 0) return false;
  for (int i = 0; i < name.Len(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}
bool HasDial(VogDials set, int ix) { return VogDialLevel(set, ix) != 0; }

VString CatName(int cat) { return VogSymCatStr(static_cast<VogSymCat>(cat)); }

VogSymTabElt* EltOfItem(VogExpr* item) {
  if (item == nullptr) return nullptr;
  if (item->oper == SYMBOL_TABLE_ELT) return static_cast<VogSymTabElt*>(item);
  VogLink* l = item->Link();
  if (l != nullptr && l->target != nullptr && l->target->oper == SYMBOL_TABLE_ELT)
    return static_cast<VogSymTabElt*>(l->target);
  return nullptr;
}

VString NameOf(VogSymTabElt* e) { return e ? e->name : VString(); }

VString FullName(VogExpr* def) { return VogFullQualNameStr(def); }

VogExpr* EnclosingSection(VogExpr* n) {
  for (VogExpr* p = n ? n->parent : nullptr; p != nullptr; p = p->parent) {
    if (p->oper == SECTION_PROC) return p;
    if (p->oper == DIVISION_PROCEDURE) return nullptr;
  }
  return nullptr;
}

void LinkUse(VogNamedObjUse* use, VogExpr* def) { use->SetDef(def); }

// Whether one of the definitions is the name of a data description entry
// (not one an ASSIGN clause made for a name the program never defines).
bool NamesDataItem(const std::vector<VogExpr*>& defs) {
  for (VogExpr* d : defs)
    if (d->parent != nullptr && d->parent->oper == DECL_DD_ENTRY) return true;
  return false;
}

bool Filled(VogExpr* n, int slot) { return n != nullptr && !Absent(n->Args(slot)); }

// Devices of the dialects that do not reserve their names.
bool IsAssignDevice(const VString& name) {
  static const char* const kDevices[] = {"DISK",  "DISC",       "PRINTER",     "PRINTER-1", "KEYBOARD",
                                         "PRINT", "CARD-PUNCH", "CARD-READER", "CASSETTE",  "MAGNETIC-TAPE"};
  const VString word = name.UpperCase();
  for (const char* d : kDevices)
    if (word.Equals(d)) return true;
  return false;
}

// The element of a name an ASSIGN clause holds: a use, or the definition
// made for a word no entry defines once it is resolved. Null for a literal.
VogSymTabElt* AssignWordElt(VogExpr* n) {
  if (n == nullptr) return nullptr;
  if (n->oper == NAMED_OBJ_USE) return n->Args(0) != nullptr ? EltOfItem(n->Args(0)->Args(0)) : nullptr;
  if (n->oper == NAMED_OBJ_DEF) return EltOfItem(n);
  return nullptr;
}

// A definition made GLOBAL by its entry, by an entry above it or by the FD
// of its record.
bool IsGlobalDef(VogExpr* def) {
  for (VogExpr* p = def ? def->parent : nullptr; p != nullptr; p = p->parent) {
    switch (p->oper) {
      case DECL_DD_ENTRY:
        if (Filled(p, DD_GLOBAL)) return true;
        break;
      case DECL_DD:  // a record and the items under it
        if (p->Args(0) != nullptr && p->Args(0)->oper == DECL_DD_ENTRY && Filled(p->Args(0), DD_GLOBAL)) return true;
        break;
      case DECL_DD_ENTRY_WANG_DISPLAY:
        if (Filled(p, WDD_GLOBAL)) return true;
        break;
      case DECL_FD_ENTRY:
        return Filled(p, FD_GLOBAL);
      case DECL_FD:
        return Filled(p->Args(FDH_ENTRY), FD_GLOBAL);
      case DECL_RD_ENTRY:
        return Filled(p, RD_GLOBAL);
      case COBOL_PROGRAM:
        return false;
      default:
        break;
    }
  }
  return false;
}

// The table whose OCCURS clause names the use as a KEY (its DECL_DD, the
// items under it included); null for any other use, a DEPENDING ON name
// among them.
VogExpr* KeyTable(VogExpr* use) {
  bool in_key = false;
  for (VogExpr* p = use->parent; p != nullptr; p = p->parent) {
    if (p->oper == DX_OCCURS_KEY) in_key = true;
    if (p->oper == DECL_DD_ENTRY)
      return in_key && p->parent != nullptr && p->parent->oper == DECL_DD ? p->parent : nullptr;
    if (p->oper == COBOL_PROGRAM) return nullptr;
  }
  return nullptr;
}

// The FD of the file whose RECORD KEY or ALTERNATE RECORD KEY clause holds
// the use (a split key's parts among them); null for any other use, a
// RELATIVE KEY among them, which is no item of the file's records. The
// climb goes through the nodes of a key clause only, so that the uses of
// the other divisions leave it at once.
VogExpr* KeyFile(VogExpr* use) {
  bool in_key = false;
  VogExpr* p = use->parent;
  for (; p != nullptr; p = p->parent) {
    if (p->oper == FCX_RECORD_KEY || p->oper == FCX_ALTERNATE_RECORD_KEY) {
      in_key = true;
    } else if (p->oper != FCX_REC_KEY_COMP_LIST && p->oper != FCX_COMP_REC_KEY && p->oper != FCX_SPLIT_REC_KEY &&
               p->oper != SPLIT_KEY_COMP_LIST && p->oper != SPLIT_KEY_COMP_ALSO_LIST &&
               p->oper != FCX_ALTERNATE_RECORD_KEY_LIST) {
      break;
    }
  }
  if (!in_key || p == nullptr || p->oper != DECL_FC_ENTRY) return nullptr;
  // The file's name comes before its keys and is resolved first.
  VogExpr* file = p->Args(FC_FILE_NAME);
  if (file == nullptr || file->oper != NAMED_OBJ_USE) return nullptr;
  VogExpr* def = static_cast<VogNamedObjUse*>(file)->def.target;
  VogExpr* entry = def != nullptr && def->oper == NAMED_OBJ_DEF ? def->parent : nullptr;
  VogExpr* fd = entry != nullptr && entry->oper == DECL_FD_ENTRY ? entry->parent : nullptr;
  return fd != nullptr && fd->oper == DECL_FD ? fd : nullptr;
}

bool Within(VogExpr* def, VogExpr* decl) {
  for (VogExpr* n = def->parent; n != nullptr && n->oper != COBOL_PROGRAM; n = n->parent)
    if (n == decl) return true;
  return false;
}

}  // namespace

VogExpr* VogParserImpl::SymTabDefine(VogExpr* node, int cat, int flag) {
  if (node == nullptr || node->oper != SYMBOL_TABLE_ELT) {
    ParserError(MSG_TERMINAL, &last_posn, "VogParserImpl::SymTabDefine: expect SYMBOL_TABLE_ELT node");
    return nullptr;
  }
  VogSymTabElt* elt = static_cast<VogSymTabElt*>(node);
  resolve_defs.erase(elt);  // the element is about to get one more
  if (cat == CAT_PROGRAM && file_node != nullptr) {
    VogExpr* file_table = file_node->Args(FILE_SYMBOL_TABLE);
    if (file_table != nullptr && elt->parent != file_table) {
      VogExpr* holder = elt->parent;
      if (holder != nullptr) {
        int ix = holder->FindArg(elt);
        if (ix >= 0) holder->DelArg(ix, 1, 0);
      }
      VogSymTabAddElt(file_table, elt);
    }
  }
  if (!flag && !HasDial(dials, VOG_DIAL_ANSI85) && !HasDial(dials, VOG_DIAL_VSII) &&
      !HasDial(dials, VOG_DIAL_XOPEN) && !HasDial(dials, VOG_DIAL_MF) && !HasDial(dials, VOG_DIAL_MS) &&
      !HasDial(dials, VOG_DIAL_RM85) && !HasDial(dials, VOG_DIAL_WANG) && elt->cat != CAT_UNKNOWN) {
    VString msg = VStringPrintf("Duplicate definition of %s '%s'", CatName(cat).CStr(), elt->name.CStr());
    ParserError(MSG_WARN, &last_posn, &msg);
  }
  if (elt->cat == CAT_UNKNOWN || elt->cat == cat) {
    elt->cat = static_cast<VogSymCat>(cat);
  } else if (!same_para_data_name) {
    VString msg = VStringPrintf("%s '%s' is already defined. You cannot redefine it as %s", CatName(elt->cat).CStr(),
                                elt->name.CStr(), CatName(cat).CStr());
    ParserError(MSG_ERR, &last_posn, &msg);
  }
  VogNamedObjDef* def = new VogNamedObjDef(static_cast<VogSymCat>(cat), VogLink{elt, -1}, VogLinkList());
  if (structure_trace) {
    std::cout << "=SymTabDef: ";
    elt->Dump(std::cout);
    std::cout << std::endl;
  }
  return def;
}

std::vector<VogExpr*> VogParserImpl::OuterGlobalDefs(VogExpr* use, const std::vector<VogSymTabElt*>& names,
                                                     VogSymTabElt** found) {
  std::vector<VogExpr*> cands;
  VogExpr* prog = use;
  while (prog != nullptr && prog->oper != COBOL_PROGRAM) prog = prog->parent;
  int at = -1;
  for (int i = 1; i < prog_count; ++i)
    if (prog_stack[i] == prog) at = i;
  for (int i = at - 1; i >= 1 && cands.empty(); --i) {
    VogExpr* table = prog_stack[i] ? prog_stack[i]->Args(PROG_SYMBOL_TABLE) : nullptr;
    VogSymTabElt* e = table ? table->SymTabFind(names[0]->name, nullptr) : nullptr;
    if (e == nullptr) continue;
    for (VogExpr* d : DefsOf(e))
      if (IsGlobalDef(d)) cands.push_back(d);
    for (std::size_t q = 1; q < names.size() && !cands.empty(); ++q) {
      VogSymTabElt* qe = names[q] ? table->SymTabFind(names[q]->name, nullptr) : nullptr;
      if (qe == nullptr) cands.clear();
      else VogRestrictDefs(cands, DefsOf(qe));
    }
    if (!cands.empty()) *found = e;
  }
  return cands;
}

const std::vector<VogExpr*>& VogParserImpl::DefsOf(VogSymTabElt* elt) {
  auto [it, added] = resolve_defs.try_emplace(elt);
  if (added)
    for (VogLinkCell* c = elt->refs.first; c; c = c->next)
      if (c->link.target != nullptr && c->link.target->oper == NAMED_OBJ_DEF) it->second.push_back(c->link.target);
  return it->second;
}

// A word of an ASSIGN clause that names no data item is a name the system
// gives the file. Beside a literal or a data item, one of them is no file
// name at all but most likely a misspelt word (ASSIGN TOO "f.dat", or
// ASSIGN TO "f.dat" INDEXEDD): which one names the file cannot be told.
void VogParserImpl::CheckAssignName(VogExpr* use, VogSymTabElt* elt, VogExpr* names) {
  if (IsAssignDevice(elt->name)) return;
  VString beside;
  int beside_at = -1, word_at = -1;
  for (int i = 0; i < names->arg_no; ++i) {
    VogExpr* other = names->Args(i);
    if (other == use) word_at = i;
    if (other == nullptr || other == use || !beside.IsEmpty()) continue;
    if (other->oper == STR_CONST && other->HasImage()) {
      beside = *other->Image();
    } else if (other->oper == NAMED_OBJ_USE && other->Args(0) != nullptr) {
      VogSymTabElt* e = EltOfItem(other->Args(0)->Args(0));
      if (e != nullptr && NamesDataItem(DefsOf(e))) beside = "'" + e->name + "'";
    }
    if (!beside.IsEmpty()) beside_at = i;
  }
  if (beside.IsEmpty()) return;
  // The words after the file's name (this one among them, resolved or not).
  int words_after = 0;
  for (int i = beside_at + 1; i < names->arg_no; ++i) {
    VogSymTabElt* e = AssignWordElt(names->Args(i));
    if (e != nullptr && !IsAssignDevice(e->name) && !NamesDataItem(DefsOf(e))) ++words_after;
  }
  VogExpr* entry = names->parent->parent ? names->parent->parent->parent : nullptr;
  // One word after the file's name, with the organization given by a clause
  // of its own, stood for a keyword this grammar does not know
  // (ORGANISATION LINE SEQUENTIAL): no clause the descriptor takes is lost.
  // Two are no such keyword.
  if (word_at > beside_at && words_after == 1 && entry != nullptr && entry->oper == DECL_FC_ENTRY &&
      Filled(entry, FC_ORGANIZATION))
    return;
  AssignClauseError(names, use,
                    VStringPrintf("'%s' in the ASSIGN clause of file '%s' names no data item and is no word of the "
                                  "clause, but stands beside %s",
                                  elt->name.CStr(), AssignFileName(names).CStr(), beside.CStr()));
}

// A data item of an ASSIGN clause holds the file's name at run time. Beside
// a literal or another data item, which of them names the file cannot be
// told (and no compiler takes it).
void VogParserImpl::CheckAssignItem(VogExpr* use, VogExpr* names) {
  const int use_at = names->FindArg(use);
  VString beside;
  for (int i = 0; i < names->arg_no; ++i) {
    VogExpr* other = names->Args(i);
    if (other == nullptr || other == use) continue;
    VString shown;
    if (other->oper == STR_CONST && other->HasImage()) {
      shown = *other->Image();
    } else if (other->oper == NAMED_OBJ_USE && other->Args(0) != nullptr) {
      VogSymTabElt* e = EltOfItem(other->Args(0)->Args(0));
      if (e == nullptr || !NamesDataItem(DefsOf(e))) continue;
      if (i < use_at) return;  // said once, by the first of the data items
      shown = "'" + e->name + "'";
    }
    if (beside.IsEmpty()) beside = shown;
  }
  if (beside.IsEmpty()) return;
  VogSymTabElt* elt = EltOfItem(use->Args(0) ? use->Args(0)->Args(0) : nullptr);
  AssignClauseError(names, use,
                    VStringPrintf("'%s' in the ASSIGN clause of file '%s' names a data item, but stands beside %s",
                                  NameOf(elt).CStr(), AssignFileName(names).CStr(), beside.CStr()));
}

// The name of the file whose ASSIGN clause holds `names`.
VString VogParserImpl::AssignFileName(VogExpr* names) {
  VogExpr* clause = names->parent->parent;  // FCX_DEVICE in FCX_ASSIGN
  VogExpr* entry = clause ? clause->parent : nullptr;
  VogExpr* file = entry && entry->oper == DECL_FC_ENTRY ? entry->Args(FC_FILE_NAME) : nullptr;
  return NameOf(file && file->oper == NAMED_OBJ_USE && file->Args(0) ? EltOfItem(file->Args(0)->Args(0)) : nullptr);
}

// The message stands at the clause, which the descriptor of the file
// carries.
void VogParserImpl::AssignClauseError(VogExpr* names, VogExpr* word, const VString& msg) {
  VogExpr* clause = names->parent->parent;
  VogTxtPosn at = VogSrcPosnBegWalker(clause ? clause : word);
  ParserError(MSG_ERR, &at, &msg);
}

void VogParserImpl::SymTabQualResolve(VogExpr* node) {
  if (node == nullptr || node->oper != NAMED_OBJ_USE) {
    ParserError(MSG_TERMINAL, &last_posn, "VogParserImpl::SymTabQualResolve: expect NAMED_OBJ_USE node");
    return;
  }
  VogNamedObjUse* use = static_cast<VogNamedObjUse*>(node);
  if (!Absent(use->def.target)) return;
  VogExpr* list = use->Args(0);
  if (list == nullptr) return;
  // The name and its qualifiers, in qualifier order.
  std::vector<VogSymTabElt*> names;
  int n = list->ArgNo();
  if (list->oper == OF_IN_LIST) {
    for (int i = 0; i < n; ++i) names.push_back(EltOfItem(list->Args(i)));
  } else {
    if (list->oper != SQL_VAR_NAME_LIST) {
      VString text;
      for (int i = 0; i < n; ++i) text += NameOf(EltOfItem(list->Args(i))) + VString(i + 1 < n ? " " : "");
      VString msg =
          VStringPrintf("Qualified name '%s' has unknown list oper %s", text.CStr(), VogOperName(list->oper));
      VogTxtPosn at = VogSrcPosnBegWalker(use);
      ParserError(MSG_SEVERE, &at, &msg);
    }
    for (int i = n - 1; i >= 0; --i) names.push_back(EltOfItem(list->Args(i)));
  }
  if (names.empty() || names[0] == nullptr) return;
  VogSymTabElt* elt = names[0];
  if (in_use_debugging) use->cat = CAT_UNKNOWN;

  std::vector<VogExpr*> cands = DefsOf(elt);
  for (std::size_t i = 1; i < names.size(); ++i)
    if (names[i] != nullptr) VogRestrictDefs(cands, DefsOf(names[i]));

  // A name this program does not define may be a GLOBAL name of a program
  // that contains it.
  if (cands.empty() && elt->cat == CAT_UNKNOWN) {
    VogSymTabElt* outer = nullptr;
    cands = OuterGlobalDefs(use, names, &outer);
    if (outer != nullptr) elt = outer;
  }

  // An OCCURS KEY is an item of its own table: the table qualifies it.
  if (cands.size() >= 2) {
    if (VogExpr* table = KeyTable(use)) {
      std::vector<VogExpr*> kept;
      for (VogExpr* d : cands)
        if (Within(d, table)) kept.push_back(d);
      if (!kept.empty()) cands.swap(kept);
    }
  }

  // A record key is an item of its file's records: the file qualifies it.
  // Where the file's own records define it more than once, it stays
  // ambiguous.
  if (cands.size() >= 2) {
    if (VogExpr* fd = KeyFile(use)) {
      std::vector<VogExpr*> kept;
      for (VogExpr* d : cands)
        if (Within(d, fd)) kept.push_back(d);
      if (!kept.empty()) cands.swap(kept);
    }
  }

  bool qualified = names.size() > 1;
  if (cands.size() >= 2 && elt->cat == CAT_PARA && !qualified) {
    VogExpr* sec = EnclosingSection(use);
    if (sec != nullptr) {
      for (VogExpr* d : cands) {
        if (EnclosingSection(d) == sec) {
          cands.assign(1, d);
          break;
        }
      }
    }
  }

  // Names in an ASSIGN clause.
  VogExpr* up = use->parent;
  if (!qualified && up != nullptr && up->oper == EX_LIST && up->parent != nullptr && up->parent->oper == FCX_DEVICE &&
      up->parent->Args(FCX_DEVICE__REFS) == up) {
    VogExpr* device = up->parent;
    VogExpr* ext = device->Args(FCX_DEVICE__EXT_DYN);
    bool external = ext != nullptr && ext->oper == FCX_EXTERNAL;
    if (!external && !NamesDataItem(cands)) CheckAssignName(use, elt, up);
    if (!external && NamesDataItem(cands)) CheckAssignItem(use, up);
    if (external || (assign_external && Absent(ext) && cands.empty())) {
      VogExpr* name = new VogCharString(elt->name);
      // The name's words stay in the tree with it.
      VogExpr* item = list->Args(0);
      if (item != nullptr) name->tail.AppendList(item->tail);
      VogExpr* ref = new VogExprOper(FCX_EXTERNAL_FILE_REF, name);
      use->ReplThis(ref);
      delete use;
      return;
    }
    if (cands.empty()) {
      VogExpr* def = SymTabDefine(elt, CAT_DATA, 0);
      VogExpr* item = list->Args(0);
      if (item != nullptr && def != nullptr) def->tail.AppendList(item->tail);
      use->ReplThis(def);
      delete use;
      return;
    }
  }

  if (cands.size() > 1 && same_para_data_name) {
    std::vector<VogExpr*> kept;
    for (VogExpr* d : cands) {
      int dc = static_cast<VogNamedObjDef*>(d)->cat;
      if (dc == use->cat || (use->cat == CAT_PROC && (dc == CAT_PARA || dc == CAT_SECTION))) kept.push_back(d);
    }
    cands.swap(kept);
  }

  // Where a message points and the name it quotes, worked out only when a
  // message is given: most uses resolve without one.
  std::pair<VogTxtPosn, VString> located;
  bool have_located = false;
  auto Located = [&]() -> std::pair<VogTxtPosn, VString>& {
    if (!have_located) {
      located.first = VogSrcPosnBegWalker(use);
      if (list->oper == OF_IN_LIST || list->oper == SQL_VAR_NAME_LIST) located.second = VogQualNameStr(list);
      have_located = true;
    }
    return located;
  };
  if (cands.empty()) {
    bool label_field = !qualified && up != nullptr && up->oper == FDX_VALUE_OF_ITEM &&
                       up->Args(FDX_VALUE_OF_ITEM__NAME) == use;
    if (label_field && elt->cat == CAT_UNKNOWN) {
      // VALUE OF names an implementor's label field (such as a label id),
      // not a data item of the program: a name never defined is no error.
    } else if (use->cat == CAT_FILE && !qualified && up != nullptr && up->oper == DECL_FC_ENTRY) {
      VString msg = VStringPrintf("File-name '%s' is defined in FC entry but not in FD entry", Located().second.CStr());
      ParserError(MSG_ERR, &Located().first, &msg);
    } else if (elt->cat == CAT_UNKNOWN && !qualified && AllDigits(elt->name)) {
      VString msg = VStringPrintf("Numeric literal '%s' longer than %d digits.", elt->name.CStr(), VogLexMaxNumberDigits);
      ParserError(MSG_ERR, &Located().first, &msg);
    } else if (elt->cat == CAT_UNKNOWN) {
      if (multi_undefd_errs) {
        VString msg = VStringPrintf("Object named '%s' is not defined", Located().second.CStr());
        ParserError(MSG_ERR, &Located().first, &msg);
      } else if (!elt->undef_reported) {
        VString msg = VStringPrintf("Object named '%s' is not defined (1 error per name)", Located().second.CStr());
        ParserError(MSG_ERR, &Located().first, &msg);
        elt->undef_reported = 1;
      }
    }
    return;
  }
  if (cands.size() == 1) {
    VogExpr* def = cands[0];
    LinkUse(use, def);
    if (structure_trace) std::cout << "==Def: " << FullName(def) << std::endl;
    if (!same_para_data_name) {
      bool proc = elt->cat == CAT_PROC || elt->cat == CAT_PARA || elt->cat == CAT_SECTION;
      if (use->cat == CAT_PROC && elt->cat != CAT_PARA && elt->cat != CAT_SECTION) {
        VString msg = VStringPrintf("Paragraph or Section name is expected here, but you use %s '%s' instead",
                                    CatName(elt->cat).CStr(), elt->name.CStr());
        ParserError(MSG_ERR, &Located().first, &msg);
      } else if (use->cat != CAT_UNKNOWN && use->cat != CAT_PROC && proc) {
        VString msg = VStringPrintf(
            "Data, file, index, condition or similar name is expected here, but you use %s '%s' instead",
            CatName(elt->cat).CStr(), elt->name.CStr());
        ParserError(MSG_ERR, &Located().first, &msg);
      }
    }
    use->cat = elt->cat;
    return;
  }
  if (!use->prefer_preceding_def) {
    VString msg = VStringPrintf("Object '%s' used here is defined more than once.", Located().second.CStr());
    ParserError(MSG_ERR, &Located().first, &msg);
    for (std::size_t i = 0; i < cands.size(); ++i) {
      VString m = VStringPrintf("-- Definition #%d: %s", static_cast<int>(i + 1), FullName(cands[i]).CStr());
      VogTxtPosn dp = VogSrcPosnBegWalker(cands[i]);
      ParserError(MSG_ERR, &dp, &m);
    }
  }
  int chosen = -1;
  for (std::size_t i = 0; i < cands.size(); ++i) {
    if (cands[i]->node_ix < use->node_ix && (chosen < 0 || cands[i]->node_ix > cands[chosen]->node_ix))
      chosen = static_cast<int>(i);
  }
  if (chosen < 0) {
    if (use->prefer_preceding_def) {
      VString msg = VStringPrintf(
          "Object '%s' used here is defined more than once, but none of definitions precedes the use", Located().second.CStr());
      ParserError(MSG_ERR, &Located().first, &msg);
      return;
    }
    chosen = 0;
  }
  LinkUse(use, cands[chosen]);
  if (!use->prefer_preceding_def) {
    VString m = VStringPrintf("-- Using definition #%d: %s", chosen + 1, FullName(cands[chosen]).CStr());
    ParserError(MSG_ERR, &Located().first, &m);
  }
}
