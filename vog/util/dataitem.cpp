// Data-item queries and entry builders.
#include "vog/util/dataitem.h"

#include <iostream>

#include "vog/layout/layout.h"
#include "vog/layout/picture.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/transform_hooks.h"
#include "vog/tree/walk.h"
#include "vog/util/edit.h"
#include "vog/util/navigate.h"

// A null node or an index outside 0..arg_no-1 answers null, so calls can be nested, as in
// Kid(Kid(h, 0), FD_FILE_NAME), without a check at each step.
static VogExpr* Kid(VogExpr* n, int i) { return n && i >= 0 && i < n->arg_no ? n->Args(i) : nullptr; }
// An absent clause may be a null pointer or a NULL_NODE placeholder; both count as not set.
static bool Set(VogExpr* n) { return n && n->oper != NULL_NODE; }
static void Trace(const char* text) {
  if (VogUtilTraceLevel >= 1) std::cout << text;
}

VString VogDataEntryName(VogExpr* entry) {
  VogExpr* n = VogSlotIfSet(entry, DD_DATA_NAME);
  return n && n->oper == NAMED_OBJ_DEF ? n->Value() : VString("FILLER");
}

// The cast relies on the node being a NAMED_OBJ_USE, so callers pass only such nodes; null is not
// accepted either.
VogExpr* GetDefForUse(VogExpr* use) {
  Assert(use && use->oper == NAMED_OBJ_USE, "Error in: GetDefForUse");
  return static_cast<VogNamedObjUse*>(use)->def.target;
}

// WRITE and REWRITE name a record, not a file, so the file is reached by climbing from the
// record's definition to the DECL_FD around it. Other statements are searched for a use of a file
// name.
VogExpr* GetFileDefForIoStmt(VogExpr* stmt) {
  if (!stmt) return nullptr;
  if (stmt->oper == STMT_WRITE || stmt->oper == STMT_REWRITE) {
    VogExpr* rec = GetDefForUse(Kid(stmt, 0));
    IsExprWithID fd(DECL_FD);
    VogExpr* h = FindAncestorThatIs(rec, fd);
    return h ? Kid(Kid(h, 0), FD_FILE_NAME) : nullptr;
  }
  FunctionInstance p(IsUseOfFileName);
  VogExpr* u = FindExprThatIs(stmt, p);
  return u ? VogDefForNamedObjUse(u) : nullptr;
}

// The use may sit at any depth below the FDX_REPORT clause.
int IsUseInReportClause(VogExpr* node) {
  if (!node || node->oper != NAMED_OBJ_USE) return 0;
  return VogAncestorWithOper(node, FDX_REPORT) != nullptr;
}

// Goes from the file name's definition to its use directly under a DECL_FC_ENTRY, and answers that
// entry.
VogExpr* GetSelectEntryForFd(VogExpr* fd_entry) {
  VogExpr* def = Kid(fd_entry, FD_FILE_NAME);
  if (!def || def->oper != NAMED_OBJ_DEF) return nullptr;
  IsExprWithID fc(DECL_FC_ENTRY);
  IsSonOfExprThatIs son(&fc);
  VogExpr* u = FindUseThatIs(def, son);
  return u ? u->parent : nullptr;
}

// The path is definition, enclosing FD entry, SELECT entry, FILE STATUS clause, then the
// definition of the name in that clause. A missing step answers null, but a clause that is present
// must hold a NAMED_OBJ_USE in slot 0.
VogExpr* GetFileStatusDefForFileDef(VogExpr* def) {
  if (!def || def->oper != NAMED_OBJ_DEF) return nullptr;
  VogExpr* fd = VogAncestorWithOper(def, DECL_FD_ENTRY);
  if (!fd) return nullptr;
  VogExpr* s = GetSelectEntryForFd(fd);
  if (!Set(s)) return nullptr;
  VogExpr* clause = Kid(s, FC_FILE_STATUS);
  if (!Set(clause)) return nullptr;
  return GetDefForUse(Kid(clause, 0));
}

// The definition must be the direct child of a DECL_DD_ENTRY; condition names and constants answer
// null.
VogExpr* GetRedefinedDefForDef(VogExpr* def) {
  if (!def || def->oper != NAMED_OBJ_DEF || !def->parent || def->parent->oper != DECL_DD_ENTRY) return nullptr;
  VogExpr* clause = Kid(def->parent, DD_REDEFINES);
  if (!Set(clause)) return nullptr;
  return GetDefForUse(Kid(clause, 0));
}

VogExpr* GetParentGroupItemDefForDef(VogExpr* def) {
  Trace("GetParentGroupItemDefForDef \n");
  VogExpr* h = VogAncestorWithOper(def, DECL_DD);
  // VogAncestorWithOper tests its starting node first, so the second search starts at h->parent;
  // from h it would find the item's own holder again. An item with no group around it gets null.
  VogExpr* g = h ? VogAncestorWithOper(h->parent, DECL_DD) : nullptr;
  return g ? Kid(Kid(g, 0), DD_DATA_NAME) : nullptr;
}

// A negative i counts from the end: in a list of 3, -1 becomes 2, the last item, while -4 becomes
// -1 and answers null. The list is slot 1 of the DECL_DD that holds the definition's entry.
VogExpr* GetSubordinateDefForDef(VogExpr* def, int i) {
  VogExpr* holder = def && def->parent ? def->parent->parent : nullptr;
  VogExpr* list = Kid(holder, 1);
  if (!Set(list)) return nullptr;
  int n = list->arg_no;
  int ix = i < 0 ? n + i : i;
  if (ix < 0 || ix >= n) return nullptr;  // outside the list: nothing
  return Kid(Kid(list->Args(ix), 0), DD_DATA_NAME);
}

// Looks only in the program around the node being transformed, so the answer is null when no
// transformation is running, whatever def is.
VogExpr* GetDeclarativeSectionDefFor(VogExpr* def) {
  VogExpr* prog = VogAncestorWithOper(VogCurrentExpr(), COBOL_PROGRAM);
  VogExpr* pd = Kid(prog, PROG_PROC_DIV);
  if (!Set(pd)) return nullptr;
  VogExpr* decls = Kid(pd, PD_DECLARATIVES);
  IsDefOfDeclarativeSectionFor p(def);
  return Set(decls) ? FindExprThatIs(decls, p) : nullptr;
}

// Reads the length stored beside the name in the entry's DD_LENGTH slot; nothing is computed here.
// A node that is neither a definition nor a FILLER also answers 0.
int32_t GetDataItemLength(VogExpr* def) {
  if (!def || (def->oper != NAMED_OBJ_DEF && def->oper != EX_FILLER)) return 0;
  if (VogUtilTraceLevel >= 1)
    std::cout << "GetDataItemLength (" << (def->oper == EX_FILLER ? VString("FILLER") : *def->Image())
              << ")-- begin\n";
  VogExpr* l = Kid(def->parent, DD_LENGTH);
  if (VogUtilTraceLevel >= 1)
    std::cout << "Expression in slot [DD_LENGTH]: [" << (l ? VogOperName(l->oper) : "NULL") << "]\n";
  Assert(!l || l->oper == INT_NUM_CONST, "Error in: PPVogIntNumConst");
  if (VogUtilTraceLevel >= 1) std::cout << "GetDataItemLength -- end\n";
  // An entry whose length has not been computed yet answers 0.
  return l ? static_cast<int32_t>(l->IntValue()) : 0;
}

// Answers the DECL_DD_ENTRY, not the DECL_DD holder above it. A name defined in another kind of
// entry, such as a level 88 condition or a level 78 constant, answers null.
VogExpr* GetDataEntryForUse(VogExpr* use) {
  Trace("GetDataEntryForUse \n");
  if (!use || use->oper != NAMED_OBJ_USE) return nullptr;
  VogExpr* d = static_cast<VogNamedObjUse*>(use)->def.target;
  if (!Set(d) || !d->parent || d->parent->oper != DECL_DD_ENTRY) return nullptr;
  return d->parent;
}

// Takes the DECL_DD holder, not its entry. Only a data entry below it makes a group; an item with
// nothing but condition entries stays elementary.
int IsGroupItem(VogExpr* holder) {
  if (!holder || holder->oper != DECL_DD) return 0;
  IsExprWithID p(DECL_DD_ENTRY);
  return FindExprThatIs(Kid(holder, 1), p) != nullptr;
}

// A group is ruled out first, so only an elementary item's usage is compared.
int IsUseOfDisplayDataItem(VogExpr* use) {
  Trace("IsUseOfDisplayDataItem \n");
  VogExpr* e = GetDataEntryForUse(use);
  return e && !IsGroupItem(e->parent) && VogDataItemUsage(e) == DU_DISPLAY;
}

// This is an item declared with index usage; an index name belonging to a table is recognized by
// IsUseOfTableIndexItem.
int IsUseOfIndexDataItem(VogExpr* use) {
  Trace("IsUseOfIndexDataItem \n");
  VogExpr* e = GetDataEntryForUse(use);
  return e && VogDataItemUsage(e) == DU_INDEX;
}

// Decided by the category kept in the use itself, without looking up a data entry.
int IsUseOfTableIndexItem(VogExpr* use) {
  Trace("IsUseOfTableIndexItem \n");
  return use && use->oper == NAMED_OBJ_USE && static_cast<VogNamedObjUse*>(use)->cat == CAT_INDEX;
}

int IsUseOfBinaryDataItem(VogExpr* use) {
  Trace("IsUseOfBinaryDataItem \n");
  VogExpr* e = GetDataEntryForUse(use);
  if (!e) return 0;
  uint16_t u = VogDataItemUsage(e);
  return u == DU_BINARY || u == DU_COMP || u == DU_COMP_5;
}

// An entry without a PICTURE clause, as a group has, answers 0 for every category.
int IsUseOfDataItemWithPictureOfCategory(VogExpr* use, uint16_t category) {
  Trace("IsUseOfDataItemWithPictureOfCategory \n");
  VogExpr* e = GetDataEntryForUse(use);
  VogExpr* pic = Kid(e, DD_PICTURE);
  return Set(pic) && GetPictureCategory(pic) == category;
}

int IsUseOfAlphanumericDataItem(VogExpr* use) { return IsUseOfDataItemWithPictureOfCategory(use, PIC_ALPHA_NUM); }
int IsUseOfNumericDataItem(VogExpr* use) { return IsUseOfDataItemWithPictureOfCategory(use, PIC_NUM); }
int IsUseOfNumericOrNumericEditedDataItem(VogExpr* use) {
  return IsUseOfDataItemWithPictureOfCategory(use, PIC_NUM) ||
         IsUseOfDataItemWithPictureOfCategory(use, PIC_NUM_EDITED);
}

// Applies the action to the name of each direct subordinate, not to deeper levels. List items of
// other kinds, such as condition entries, are passed over.
void IterateSubordinateDataItemsWithUpdate(VogExpr* def, ExprAction& action) {
  Trace("IterateSubordinateDataItemsWithUpdate -- begin\n");
  VogExpr* holder = def && def->parent ? def->parent->parent : nullptr;
  VogExpr* list = Kid(holder, 1);
  if (!Set(list)) return;
  Assert(VogOperIsList(list->oper), "Error in: IterateSubordinateDataItemsWithUpdate");
  ForAllListItems(list, [&](VogExpr* item) {
    if (!item || (item->oper != DECL_FD && item->oper != DECL_DD && item->oper != DECL_SCRD)) return;
    // Only slot 0, the item's own entry, is searched, so a name from the item's subordinates
    // cannot be picked up.
    VogExpr* e = Kid(item, 0);
    IsExprWithID isdef(NAMED_OBJ_DEF);
    VogExpr* d = FindExprThatIs(e, isdef);
    if (!d) {
      // An unnamed item has no definition, so its EX_FILLER node is given to the action instead;
      // actions must accept both kinds.
      IsExprWithID filler(EX_FILLER);
      d = FindExprThatIs(e, filler);
    }
    if (d) action.ApplyTo(d);
  });
  Trace("IterateSubordinateDataItemsWithUpdate -- end\n");
}

// ---- builders ----

static VogExpr* CurrentProgram() { return VogAncestorWithOper(VogCurrentExpr(), COBOL_PROGRAM); }

// The text is padded to two digits, so level 5 is written "05" while its value stays 5.
static VogExpr* LevelNode(int level) { return new VogIntNumConst(VStringPrintf("%02d", level), level); }

// Takes the bare picture text and usage node and wraps them in their clauses. An empty picture or
// a null usage leaves that slot untouched.
static VogExpr* EntryWith(int level, VogExpr* def, const VString& pic, VogExpr* usage) {
  VogExprOper* e = new VogExprOper(DECL_DD_ENTRY);
  e->SetArg(DD_LEVEL, LevelNode(level), -1, 0);
  e->SetArg(DD_DATA_NAME, def, -1, 0);
  if (!pic.IsEmpty()) e->SetArg(DD_PICTURE, new VogExprOper(DX_PICTURE, new VogCharString(pic)), -1, 0);
  if (usage) e->SetArg(DD_USAGE, new VogExprOper(DX_USAGE, usage), -1, 0);
  return e;
}

// The name is created against the program being transformed, which is null outside a
// transformation; VogNewDataEntryHolder takes the node from its caller instead.
VogExpr* VogNewDataEntry(int level, const VString& name, const VString& pic, VogExpr* usage) {
  return EntryWith(level, VogNewNamedObjDef(name, 10, 1, CurrentProgram()), pic, usage);
}

VogExpr* VogNewCondEntry(const VString& name, VogExpr* value) {
  VogExprOper* e = new VogExprOper(DECL_COND_ENTRY);
  e->SetArg(DDCOND_LEVEL, new VogIntNumConst(VString("88"), 88), -1, 0);
  e->SetArg(DDCOND_NAME, VogNewNamedObjDef(name, 13, 1, CurrentProgram()), -1, 0);
  // A single value is still stored as a range in a one-element range list, with a null node as the
  // range's second operand.
  VogExpr* range = new VogExprOper(EX_VALUE_RANGE, value, new VogNullNode());
  e->SetArg(DDCOND_VALUE, new VogExprOper(EX_COND_VALUE, new VogExprOper(EX_VALUE_RANGE_LIST, range), new VogNullNode()),
            -1, 0);
  return e;
}

// Unlike VogNewDataEntry, picture and usage go into their slots as they are, so they must already
// be DX_PICTURE and DX_USAGE clauses. The empty text and null usage passed below keep EntryWith
// from building its own.
VogExpr* VogNewDataItem(int level, const VString& name, VogExpr* picture, VogExpr* usage, VogExpr* subordinates) {
  VogExpr* e = VogNewDataEntry(level, name, VString(), nullptr);
  e->SetArg(DD_PICTURE, picture, -1, 0);
  e->SetArg(DD_USAGE, usage, -1, 0);
  return new VogExprOper(DECL_DD, e, subordinates);
}

// Answers the DECL_DD holder and hands the new definition out through out_def, which may be null,
// so that the caller can refer to the item.
VogExpr* VogNewDataEntryHolder(VogExpr** out_def, int level, const VString& name, int unique, const VString& pic,
                               VogExpr* usage, VogExpr* value, VogExpr* node) {
  VogExpr* def = VogNewNamedObjDef(name, 10, unique, node);
  if (out_def) *out_def = def;
  VogExpr* e = EntryWith(level, def, pic, usage);
  if (value) e->SetArg(DD_VALUE, new VogExprOper(DX_VALUE, value), -1, 0);
  return new VogExprOper(DECL_DD, e, nullptr);
}

// The constant's entry is wrapped in a DECL_DD like a data item, so it can stand in the same
// lists.
VogExpr* VogNewConstEntry(VogExpr** out_def, const VString& name, VogExpr* value, VogExpr* node) {
  VogExprOper* e = new VogExprOper(DECL_CONST_ENTRY);
  e->SetArg(DDCONST_LEVEL, new VogIntNumConst(VString("78"), 78), -1, 0);
  VogExpr* def = VogNewNamedObjDef(name, 14, 1, node);
  if (out_def) *out_def = def;
  e->SetArg(DDCONST_NAME, def, -1, 0);
  if (value) e->SetArg(DDCONST_VALUE, new VogExprOper(EX_CONST_VALUE, value), -1, 0);
  return new VogExprOper(DECL_DD, e, nullptr);
}

// Creates the data division and the section when they are missing. The program must not be null,
// and section_code must be the kind that belongs in slot: it is used only for a new section and is
// not compared with an existing one.
void VogAddToDataSection(VogExpr* entry, int slot, VogOper section_code, VogExpr* program) {
  VogExpr* dd = Kid(program, PROG_DATA_DIV);
  if (!Set(dd)) {
    dd = new VogExprOper(DIVISION_DATA);
    program->SetArg(PROG_DATA_DIV, dd, -1, 0);
  }
  VogExpr* sec = Kid(dd, slot);
  if (!Set(sec)) {
    sec = new VogExprOper(section_code);
    dd->SetArg(slot, sec, -1, 0);
  }
  sec->SetArgToList(0, DECL_DD_LIST, entry);
}

// MOVE can have several receivers, so even a single destination is put in an IDENT_LIST.
VogExpr* VogNewMoveStmt(VogExpr* source, VogExpr* destination) {
  return new VogExprOper(STMT_MOVE, source, new VogExprOper(IDENT_LIST, destination));
}
