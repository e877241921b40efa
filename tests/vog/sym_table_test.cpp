/*
 * Builds symbol tables, by hand or from small data divisions, and checks that elements stay sorted
 * by name and linked to the definitions and uses that refer to them. Tests on a tree add items
 * through DataBuilder, look an element up by name and reach its definitions through the builder's
 * entries or the element's refs. A use made from a name has to go through SymTabResolve before its
 * target and category can be read. Renaming or deleting an element shows in the linked
 * definitions, and renaming a definition may lengthen the names of existing uses. The last test
 * turns expressions into text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "layout_builder.h"
#include "tree_support.h"
#include "vog/symtab/expr_text.h"

namespace {

// Lists the names in table order, so comparisons also check sorting. The cast is unchecked: the
// table may hold nothing but symbol elements.
std::vector<std::string> Names(VogExpr* table) {
  std::vector<std::string> v;
  for (int i = 0; i < table->arg_no; ++i) v.push_back(static_cast<VogSymTabElt*>(table->Args(i))->name.CStr());
  return v;
}

TEST(SymTable, SearchInsertAndUnique) {
  VogExprOper t(SYMBOL_TABLE_ELT_LIST);
  int32_t pos = -1;
  EXPECT_EQ(t.SymTabFind(VString("A"), &pos), nullptr);
  // A failed search still sets the position: it is the index where the name would have to be
  // inserted, 0 in an empty table.
  EXPECT_EQ(pos, 0);
  for (const char* n : {"b", "a", "ab", "B", "A", "A-1", "ZZ", ""}) t.SymTabFindOrAdd(VString(n));
  // The order is by character code and case counts: the empty name comes first, a prefix before
  // its longer forms, and capitals before small letters, so ZZ precedes a.
  EXPECT_EQ(Names(&t), (std::vector<std::string>{"", "A", "A-1", "B", "ZZ", "a", "ab", "b"}));
  for (int i = 0; i < t.arg_no; ++i) {
    const VString& n = static_cast<VogSymTabElt*>(t.Args(i))->name;
    EXPECT_EQ(t.SymTabFind(n, &pos), t.Args(i));
    EXPECT_EQ(pos, i);
  }
  EXPECT_EQ(t.SymTabFind(VString("AA"), &pos), nullptr);
  // AA sorts after A-1, because the hyphen's code is below that of A, and before B, so it belongs
  // at index 3. The next search, zz, lies past all eight names and gives 8.
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(t.SymTabFind(VString("zz"), &pos), nullptr);
  EXPECT_EQ(pos, 8);
  VogSymTabElt* u = VogSymTabNewUniqueElt(VString("A"), 10, &t);
  // A and A-1 are both taken, so the first free number is 2.
  EXPECT_STREQ(u->name.CStr(), "A-2");
  EXPECT_EQ(u->cat, CAT_DATA);
  TreeMsgCatcher cat;
  VogSymTabElt dup(VString("ZZ"), 0, VogLinkList());
  // The duplicate is reported and not inserted. Its parent stays null, so the table holds no
  // pointer to this stack object, which is destroyed at the end of the test.
  VogSymTabAddElt(&t, &dup);
  EXPECT_TRUE(cat.Has("VogSymTabAddElt: name 'ZZ' should not be declared yet"));
  EXPECT_EQ(dup.parent, nullptr);
  VogExprOper one(SYMBOL_TABLE_ELT_LIST);
  one.SymTabFindOrAdd(VString("M"));
  // The smallest table in which a name can belong after the last element; the position must reach
  // 1, not stop at 0.
  EXPECT_EQ(one.SymTabFind(VString("N"), &pos), nullptr);
  EXPECT_EQ(pos, 1);
  std::ostringstream os;
  // A category with a name prints that name; 22 has none and falls back to UDC# and the number. No
  // separator is written, hence the joined text.
  VogPrintSymCat(os, 21);
  VogPrintSymCat(os, 22);
  EXPECT_EQ(os.str(), "section-nameUDC#22");
}

TEST(SymTable, LinksStayConsistent) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "REC"), Item(5, "F", "X")});
  b.Finish();
  VogSymTabElt* e = b.Table()->SymTabFind(VString("F"), nullptr);
  VogExpr* def = b.Entry("F")->Args(DD_DATA_NAME);
  VogNamedObjUse* use = VogNamedObjUseForName(VString("F"), b.prog);
  // Resolving fills in the target and the category, and also enters the use in the definition's
  // own list, so the link can be followed both ways.
  SymTabResolve(use);
  EXPECT_EQ(use->def.target, def);
  EXPECT_EQ(use->cat, CAT_DATA);
  EXPECT_EQ(static_cast<VogNamedObjDef*>(def)->uses.Count(), 1);
  // Cloning a definition adds a reference to the same element, and deleting the clone must remove
  // it again, or refs would keep a dangling link.
  VogExpr* c = def->Clone();
  EXPECT_EQ(e->refs.Count(), 3);  // definition, the use's name, the clone
  delete c;
  EXPECT_EQ(e->refs.Count(), 2);
  delete use;
  EXPECT_EQ(static_cast<VogNamedObjDef*>(def)->uses.Count(), 0);
  // Renaming an element renames every definition and keeps the table sorted.
  VString err;
  // AAA sorts ahead of the old neighbours, so the element has to move. If it kept its old place, a
  // search relying on the order could miss it.
  e->SetImage(VString("AAA"), err);
  EXPECT_STREQ(def->Image()->CStr(), "AAA");
  EXPECT_EQ(b.Table()->SymTabFind(VString("AAA"), nullptr), e);
  VString w("REC");
  // The argument goes in as the wanted name and comes back as the one given: REC is taken, so it
  // becomes REC-1.
  e->RenameUnique(w);
  EXPECT_STREQ(w.CStr(), "REC-1");
  EXPECT_EQ(b.Table()->SymTabFind(VString("REC-1"), nullptr), e);
  std::vector<std::string> n = Names(b.Table());
  EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
  // Deleting the element empties the links pointing at it.
  VogExpr* elt = e->DelThis();
  // The element has been taken out of the table by now, so it is deleted here. The definition
  // outlives it, with a null link and an empty name.
  delete elt;
  EXPECT_EQ(static_cast<VogNamedObjDef*>(def)->ste.target, nullptr);
  EXPECT_STREQ(def->Image()->CStr(), "");
}

TEST(SymTable, RenameUniqueLimits) {
  VogExprOper t(SYMBOL_TABLE_ELT_LIST);
  t.SymTabFindOrAdd(VString("ABC"));
  t.SymTabFindOrAdd(VString("ABC-1"));
  VogSymTabElt* x = t.SymTabFindOrAdd(VString("X"));
  VString w("ABC");
  // ABC and ABC-1 exist, so the numbering goes on to 2.
  x->RenameUnique(w);
  EXPECT_STREQ(w.CStr(), "ABC-2");
  std::string n29(29, 'N');
  t.SymTabFindOrAdd(VString(n29.c_str()));
  VogSymTabElt* y = t.SymTabFindOrAdd(VString("Y"));
  VString w29(n29.c_str());
  // A suffix must keep the name within 30 characters: 29 plus 2 would be 31, so one N is cut and
  // 28 plus 2 gives exactly 30.
  y->RenameUnique(w29);
  EXPECT_EQ(std::string(w29.CStr()), std::string(28, 'N') + "-1");
  std::string n35(35, 'L');
  VString w35(n35.c_str());
  // Nobody holds this name, so it needs no suffix and is not cut, although it is longer than 30.
  y->RenameUnique(w35);
  EXPECT_EQ(w35.Len(), 35);
  VString self("ABC-2");
  // The element's own present name counts as taken too: asking for ABC-2 while holding it adds a
  // suffix instead of changing nothing.
  x->RenameUnique(self);
  EXPECT_STREQ(self.CStr(), "ABC-2-1");
}

TEST(SymQualName, ShortestAndFullNames) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "RECORD-1"), Item(5, "GROUP"), Item(10, "FIELD", "X"), Item(5, "GROUP-A"),
                 Item(10, "FA", "X"), Item(5, "GROUP-B"), Item(10, "FA", "X"), Item(1, "RECORD-2"), Item(5, "GROUP"),
                 Item(10, "FIELD", "X"), Item(5, ""), Item(10, "INNER", "X"), Item(5, "TWICE", "X"),
                 Item(5, "TWICE", "X")});
  VogSymTabElt* field = b.Table()->SymTabFind(VString("FIELD"), nullptr);
  // The refs follow the order of the items: 0 is the FIELD under RECORD-1 and 1 the one under
  // RECORD-2.
  VogExpr* f1 = field->refs.Nth(0).target;
  VogExpr* full = VogFullQualNameExpr(f1);
  EXPECT_STREQ(VogQualNameStr(full).CStr(), "FIELD OF GROUP OF RECORD-1");
  // With a separator the order turns round: the outermost group comes first and the item last.
  EXPECT_STREQ(VogQualNameStr(full, '_').CStr(), "RECORD-1_GROUP_FIELD");
  EXPECT_STREQ(VogExprText(full).CStr(), "FIELD OF GROUP OF RECORD-1");
  delete full;
  int flag = -1;
  // FIELD alone fits two items, and so does FIELD OF GROUP, since both records have a GROUP. Only
  // the record tells them apart, so GROUP is left out. The flag starts at -1 to show that 0,
  // meaning unique, was really written.
  VogExpr* s = VogShortestUniqueQualNameExpr(f1, &flag);
  EXPECT_STREQ(VogQualNameStr(s).CStr(), "FIELD OF RECORD-1");
  EXPECT_EQ(flag, 0);
  delete s;
  VogExpr* fa1 = b.Table()->SymTabFind(VString("FA"), nullptr)->refs.Nth(0).target;
  s = VogShortestUniqueQualNameExpr(fa1, &flag);
  // Both FA items are in RECORD-1, so here the nearer group is the qualifier that decides.
  EXPECT_STREQ(VogQualNameStr(s).CStr(), "FA OF GROUP-A");
  delete s;
  VogExpr* inner = b.Table()->SymTabFind(VString("INNER"), nullptr)->refs.Nth(0).target;
  // The group between INNER and RECORD-2 has no name, so even the full name passes over it.
  EXPECT_STREQ(VogFullQualNameStr(inner).CStr(), "INNER OF RECORD-2");
  VogExpr* tw = b.Table()->SymTabFind(VString("TWICE"), nullptr)->refs.Nth(0).target;
  s = VogShortestUniqueQualNameExpr(tw, &flag);
  EXPECT_STREQ(VogQualNameStr(s).CStr(), "TWICE");  // no qualifier tells the two apart
  EXPECT_EQ(flag, 1);
  delete s;
  // Resolution with a qualifier.
  VogExprOper* q = new VogExprOper(OF_IN_LIST, new VogNameUse(VogLink{field, -1}),
                                   new VogNameUse(VogLink{b.Table()->SymTabFind(VString("RECORD-2"), nullptr), -1}));
  VogNamedObjUse* use = VogNamedObjUseForQualName(q, 10, 0);
  // The qualifier need not be the direct parent: RECORD-2 lies two levels above FIELD and still
  // selects the second definition.
  SymTabResolve(use);
  EXPECT_EQ(use->def.target, field->refs.Nth(1).target);
  VogNamedObjUse* amb = VogNamedObjUseForName(VString("FIELD"), b.prog);
  SymTabResolve(amb);
  // An unqualified FIELD fits two definitions. The use is left without a target and with an
  // unknown category, rather than bound to the first match.
  EXPECT_EQ(amb->def.target, nullptr);
  EXPECT_EQ(amb->cat, CAT_UNKNOWN);
  delete amb;
  delete use;
}

TEST(SymQualName, RenameDefAndUses) {
  DataBuilder b;
  b.Add(b.WS(), {Item(1, "REC"), Item(5, "G1"), Item(10, "A", "X"), Item(10, "S", "X"), Item(5, "G2"),
                 Item(10, "B", "X")});
  VogExpr* a = b.Entry("A")->Args(DD_DATA_NAME);
  VogExpr* bb = b.Entry("B")->Args(DD_DATA_NAME);
  VogExpr* sib = b.Entry("S")->Args(DD_DATA_NAME);
  VogNamedObjUse* use = static_cast<VogNamedObjUse*>(VogShortestUniqueQualNameExpr(a));
  // There is only one A at this point, so the use needs no qualifier. This is the starting state
  // for the two renames below.
  EXPECT_STREQ(VogQualNameStr(use->Args(0)).CStr(), "A");
  // Refused: the sibling's new name would be ambiguous.
  EXPECT_EQ(VogRenameDefAndAllUses(sib, VString("A"), 1), 1);
  EXPECT_STREQ(sib->Image()->CStr(), "S");
  EXPECT_STREQ(VogQualNameStr(use->Args(0)).CStr(), "A");
  // Taken: the use of A is re-qualified.
  EXPECT_EQ(VogRenameDefAndAllUses(bb, VString("A"), 0), 0);
  EXPECT_STREQ(bb->Image()->CStr(), "A");
  EXPECT_STREQ(VogQualNameStr(use->Args(0)).CStr(), "A OF G1");
  EXPECT_EQ(b.Table()->SymTabFind(VString("B"), nullptr), nullptr);  // the old element went away
  delete use;
}

TEST(SymExprText, Cases) {
  // A null pointer is accepted and gives the same text as a null node.
  EXPECT_STREQ(VogExprText(nullptr).CStr(), "-[undefined]-");
  VogNullNode nn;
  EXPECT_STREQ(VogExprText(&nn).CStr(), "-[undefined]-");
  VogExprOper range(EX_VALUE_RANGE, Num(1), Num(9));
  EXPECT_STREQ(VogExprText(&range).CStr(), "1 THRU 9");
  VogExprOper one(EX_VALUE_RANGE, Num(1), new VogNullNode());
  // A null upper bound marks a single value, so THRU is left out.
  EXPECT_STREQ(VogExprText(&one).CStr(), "1");
  VogExprOper list(EX_VALUE_RANGE_LIST, Num(1), Num(3), Num(5));
  EXPECT_STREQ(VogExprText(&list).CStr(), "1 3 5");
  VogExprOper all(FIG_ALL, new VogStrConst(VString("'AB'")));
  EXPECT_STREQ(VogExprText(&all).CStr(), "ALL 'AB'");
  VogExprOper zero(FIG_ZERO);
  EXPECT_STREQ(VogExprText(&zero).CStr(), "ZERO");
  VogExprOper empty(EX_LIST);
  // An empty list gives empty text, not one of the bracketed placeholders.
  EXPECT_STREQ(VogExprText(&empty).CStr(), "");
  VogExprOper stmt(STMT_NO_OP);
  // The unknown text stands for a node that exists but has no expression text, such as a
  // statement; undefined is kept for a missing one.
  EXPECT_STREQ(VogExprText(&stmt).CStr(), "-[unknown]-");
  VogCharString cs(VString("X"));
  EXPECT_STREQ(VogExprText(&cs).CStr(), "-[unknown]-");
  VogExprOper sum(AR_ADD, Num(1), Num(2));
  EXPECT_STREQ(VogExprText(&sum).CStr(), "1 + 2");
}

}  // namespace
