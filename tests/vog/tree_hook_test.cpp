/*
 * Checks which calls the tree makes to its change hook, and how names, definitions and uses stay
 * linked when nodes are deleted or renamed. The hook appends one short entry per call to a shared
 * log, and the first test compares that log as a whole string. The other two tests build small
 * trees by hand and then read reference counts, links and the external mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "tree_support.h"

namespace {

std::string& Log() {
  static std::string s;
  return s;
}

// An entry is the kind, then c or - for a child or none, then the slot: storing a child in slot 0
// gives 1c0.
void Hook(int kind, VogExpr*, VogExpr* child, int slot, const VString&) {
  Log() += std::to_string(kind) + (child ? "c" : "-") + std::to_string(slot) + " ";
}

struct HookOn {
  HookOn() {
    Log().clear();
    VogExpr::change_hook = Hook;
  }
  // Leaves no hook installed rather than the one before, so two of these scopes must not be
  // nested.
  ~HookOn() { VogExpr::change_hook = nullptr; }
};

TEST(TreeHook, SlotOperationsCallTheHookBeforeEachChange) {
  VogExprOper l(STMT_LIST);
  // Declared after l, so it is destroyed first and the list is torn down with no hook installed.
  HookOn on;
  l.AddArg(new VogNullNode());         // insert, then store
  l.SetArg(0, new VogNullNode(), -1, 0);  // take out the old child, store the new
  delete l.DelArg(0, 1, 0);            // take out, remove the slot
  EXPECT_EQ(Log(), "3-0 1c0 2c0 1c0 2c0 4-0 ");
  Log().clear();
  VogExprOper cmp(CMP_EQ);
  EXPECT_EQ(Log(), "2-0 1-0 2-1 1-1 ");  // the constructor sets every slot empty
  Log().clear();
  cmp.SetOper(CMP_GT, 1, 0);
  EXPECT_EQ(Log(), "6-0 ");
}

TEST(TreeHook, NamedObjectLinksFollowDeletion) {
  VogExprOper prog(COBOL_PROGRAM);
  VogExprOper* table = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  prog.SetArg(PROG_SYMBOL_TABLE, table, -1, 0);
  VogSymTabElt* e = table->SymTabFindOrAdd(VString("X"));
  VogNamedObjDef* def = new VogNamedObjDef(10, VogLink{e, -1}, VogLinkList());
  VogNamedObjUse* u1 = new VogNamedObjUse(new VogExprOper(OF_IN_LIST, new VogNameUse(VogLink{e, -1})));
  u1->SetDef(def);
  // One reference comes from the definition, the other from the name use inside u1.
  EXPECT_EQ(e->refs.Count(), 2);
  EXPECT_EQ(def->uses.Count(), 1);
  delete def;  // the use loses its definition, the element its reference
  EXPECT_EQ(u1->def.target, nullptr);
  EXPECT_EQ(e->refs.Count(), 1);
  std::ostringstream os;
  u1->Dump(os);
  EXPECT_NE(os.str().find("NAMED_OBJ_USE  cat=unknown"), std::string::npos);
  EXPECT_NE(os.str().find("NAME_USE img=X"), std::string::npos);
  delete u1;
  EXPECT_EQ(e->refs.Count(), 0);
  // A name use relinks itself through SetImage, inside a program.
  VogNameUse* n = new VogNameUse(VogLink{e, -1});
  // The name use must hang below the program, whose symbol table then receives Y.
  prog.SetArg(0, new VogExprOper(STMT_LIST, n), -1, 0);
  VString err;
  n->SetImage(VString("Y"), err);
  EXPECT_STREQ(n->Image()->CStr(), "Y");
  EXPECT_EQ(e->refs.Count(), 0);
  EXPECT_NE(table->SymTabFind(VString("Y"), nullptr), nullptr);
}

TEST(TreeHook, ExternalDefinitions) {
  VogExprOper file(COBOL_FILE);
  VogExprOper* table = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  file.SetArg(FILE_SYMBOL_TABLE, table, -1, 0);
  VogSymTabElt* e = table->SymTabFindOrAdd(VString("EXT"));
  VogNamedObjDef* def = new VogNamedObjDef(10, VogLink{e, -1}, VogLinkList());
  VogExprOper* entry = new VogExprOper(DECL_DD_ENTRY);
  entry->SetArg(DD_DATA_NAME, def, -1, 0);
  VogExprOper* holder = new VogExprOper(DECL_DD, entry, nullptr);
  file.SetArg(FILE_EXTERNAL_DEFS, new VogExprOper(DECL_DD_LIST, holder), -1, 0);
  EXPECT_EQ(VogIsExternalDef(def), 1);
  EXPECT_EQ(VogIsExternalDef(e), 1);
  // The list holds no name, so the use can be found external only through its definition.
  VogNamedObjUse use(new VogExprOper(OF_IN_LIST));
  use.SetDef(def);
  EXPECT_EQ(VogIsExternalDef(&use), 1);
  VogNamedObjDef loose(10, VogLink(), VogLinkList());
  EXPECT_EQ(VogIsExternalDef(&loose), 0);
}

}  // namespace
