/*
 * Checks the helpers that edit, search and build syntax trees, using small trees made by hand. The
 * editing tests fill a list with integer nodes and compare its values after a run of calls, so a
 * check depends on the edits before it. The query tests resolve names against a small data
 * division, and the builder tests set a global current program first and clear it at the end.
 * Broken preconditions are checked as death tests, because they end the process.
 */
#include <gtest/gtest.h>

#include "layout_builder.h"
#include "tree_support.h"
#include "vog/util/dataitem.h"
#include "vog/util/edit.h"
#include "vog/util/navigate.h"
#include "vog/util/path.h"
#include "vog/xfm/state.h"

namespace {

// A null node reads as -999, so an empty slot shows up as a wrong value in a comparison instead of
// crashing the test.
int64_t V(VogExpr* n) { return n ? n->IntValue() : -999; }

std::vector<int64_t> Items(VogExpr* list) {
  std::vector<int64_t> v;
  for (int i = 0; i < list->arg_no; ++i) v.push_back(V(list->Args(i)));
  return v;
}

TEST(SymUtilDeathTest, AssertEndsTheProgramEvenWithNdebug) {
  // EXPECT_DEATH runs its statement in a child process and matches the text on stderr, so this
  // process goes on to the passing Assert below.
  EXPECT_DEATH(Assert(0, "Error in: InsertBefore"), "Error in: InsertBefore");
  EXPECT_DEATH(InsertBefore(nullptr, nullptr), "Error in: InsertBefore");
  Assert(1, "never");
}

TEST(SymUtil, InsertReplaceMerge) {
  VogExprOper l(STMT_LIST, Num(1), Num(2), Num(3));
  // Positions shift with the edits, so the anchor is looked up afresh: 1,2,3 becomes 1,2,3,4, then
  // 1,15,2,3,4, then 0,1,15,2,3,4.
  InsertAfter(l.Args(2), Num(4));
  InsertAfter(l.Args(0), Num(15));
  InsertBefore(l.Args(0), Num(0));
  EXPECT_EQ(Items(&l), (std::vector<int64_t>{0, 1, 15, 2, 3, 4}));
  // The items go in ahead of 1, not the list node that carries them.
  InsertListBefore(l.Args(1), new VogExprOper(STMT_LIST, Num(7), Num(8), Num(9)));
  EXPECT_EQ(Items(&l), (std::vector<int64_t>{0, 7, 8, 9, 1, 15, 2, 3, 4}));
  InsertListAfter(l.Args(8), new VogExprOper(STMT_LIST, Num(5), Num(6)));
  // An empty list is accepted as a source and adds nothing.
  InsertListAfter(l.Args(0), new VogExprOper(STMT_LIST));
  EXPECT_EQ(Items(&l), (std::vector<int64_t>{0, 7, 8, 9, 1, 15, 2, 3, 4, 5, 6}));
  // Position 5 holds 15 by now.
  RemoveAndDestroyForever(l.Args(5));
  VogToken* t = new VogToken(SEP_COMMA, VString());
  // Append wants the address of the pointer, because it takes the token over and sets the caller's
  // pointer to null.
  l.ArgSlots(0)->tokens.Append(&t);
  VogExpr* n = Num(100);
  ReplaceAndDestroyForever(l.Args(0), n);
  EXPECT_EQ(l.Args(0), n);
  EXPECT_EQ(Items(&l), (std::vector<int64_t>{100, 7, 8, 9, 1, 2, 3, 4, 5, 6}));
  ReplaceWithListAndDestroyForever(l.Args(1), new VogExprOper(STMT_LIST, Num(70), Num(71)));
  EXPECT_EQ(Items(&l), (std::vector<int64_t>{100, 70, 71, 8, 9, 1, 2, 3, 4, 5, 6}));
  VogExprOper target(STMT_LIST, Num(1));
  MergeListToList(&target, new VogExprOper(STMT_LIST, Num(2), Num(3)));
  // A null source leaves the target as it was, while a source with another operator, as below,
  // ends the program.
  MergeListToList(&target, nullptr);
  EXPECT_EQ(Items(&target), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_DEATH(MergeListToList(&target, new VogExprOper(EX_LIST)), "Error in: MergeListToList");
}

TEST(SymUtil, ForAllListItemsVisitsEachOriginalItemOnce) {
  VogExprOper l(STMT_LIST, Num(1), Num(2), Num(3));
  std::vector<int64_t> seen;
  // The callback edits the list that is being walked. The items it adds are not visited, not even
  // 20, which lands between 2 and the still unvisited 3.
  ForAllListItems(&l, [&](VogExpr* item) {
    // The value is read first because the branches for 1 and 3 destroy the item.
    int64_t v = V(item);
    seen.push_back(v);
    // DelThis unhooks the node and hands it back, so the caller has to delete it.
    if (v == 1) delete item->DelThis();  // remove
    if (v == 2) InsertAfter(item, Num(20));
    if (v == 3) ReplaceWithListAndDestroyForever(item, new VogExprOper(STMT_LIST, Num(30), Num(31)));
  });
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(Items(&l), (std::vector<int64_t>{2, 20, 30, 31}));
}

TEST(SymUtil, SplitStatement) {
  // A statement whose slot 1 holds an IDENT_LIST of three items.
  VogExprOper* mv = new VogExprOper(STMT_MOVE, Num(0), new VogExprOper(IDENT_LIST, Num(1), Num(2), Num(3)));
  VogToken* t = new VogToken(TK_USER_DEFD_WORD, VString("MOVE"));
  // This token sits inside the statement, in the MOVE's own slot 0. The comment token below sits
  // outside it, in the slot of the enclosing list.
  mv->ArgSlots(0)->tokens.Append(&t);
  VogExprOper l(STMT_LIST, mv);
  VogToken* lead = new VogToken(CM_COMMENT, VString("*c"));
  l.ArgSlots(0)->tokens.Append(&lead);
  // Splitting on slot 1 puts three MOVEs in the enclosing list, for the items 1, 2 and 3 in turn.
  // Slot 1 of a copy is still an IDENT_LIST, so code that expects a list there keeps working.
  SplitStatementWithItemListToListOfStatements(mv, 1);
  ASSERT_EQ(l.arg_no, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l.Args(i)->oper, STMT_MOVE);
    EXPECT_EQ(l.Args(i)->Args(1)->oper, IDENT_LIST);
    EXPECT_EQ(V(l.Args(i)->Args(1)->Args(0)), i + 1);
  }
  // The first copy takes the tokens that stood in front of the statement.
  EXPECT_EQ(l.Args(0)->ArgSlots(0)->tokens.Count(), 1);
  // The second copy has an empty slot 0, so the tokens are not repeated with it.
  EXPECT_EQ(l.Args(1)->ArgSlots(0)->tokens.Count(), 0);
}

TEST(SymUtil, CommentedTextReplacesTheItem) {
  VogExprOper l(STMT_LIST, Num(1));
  EXPECT_EQ(CommentOutDataDecl(l.Args(0)), 0);
  // The item's place is kept by a DECL_NO_OP, and its old text, 1, lives on as the comment token
  // *1 in the tail.
  ASSERT_EQ(l.Args(0)->Oper(), DECL_NO_OP);
  ASSERT_EQ(l.Args(0)->tail.Count(), 1);
  EXPECT_STREQ(l.Args(0)->tail.first->token->text.CStr(), "*1");
  VogTokenList out;
  // The first seven columns give way to an asterisk, so the sequence number 000100 is lost. An
  // asterisk already in column 7 is not doubled. The two short lines, of five and six characters,
  // leave one bare asterisk between them, so four lines give three tokens.
  VogCommentTokensFromText(VString("000100 MOVE A TO B.\n12345\n123456\n      *C2\n"), &out);
  ASSERT_EQ(out.Count(), 3);
  EXPECT_STREQ(out.first->token->text.CStr(), "*MOVE A TO B.");
  EXPECT_STREQ(out.first->next->token->text.CStr(), "*");
  EXPECT_STREQ(out.first->next->next->token->text.CStr(), "*C2");
  EXPECT_EQ(out.first->token->kind, CM_COMMENT);
}

TEST(SymUtil, PredicatesAndNavigation) {
  IsExprWithID is_list(STMT_LIST);
  EXPECT_EQ(is_list.Test(nullptr), 0);
  VogExpr* s1 = new VogExprOper(STMT_NO_OP);
  VogExpr* s2 = new VogExprOper(STMT_NO_OP);
  VogExpr* s3 = new VogExprOper(STMT_NO_OP);
  VogExprOper* nested = new VogExprOper(STMT_LIST, new VogExprOper(STMT_NO_OP));
  VogExprOper* ifs = new VogExprOper(STMT_IF);
  ifs->SetArg(1, nested, -1, 0);
  // The first sentence holds s1 and s2, the second holds s3 and an IF with a statement list of its
  // own.
  VogExprOper sents(SENTENCE_LIST, new VogExprOper(SENTENCE, new VogExprOper(STMT_LIST, s1, s2)),
                    new VogExprOper(SENTENCE, new VogExprOper(STMT_LIST, s3, ifs)));
  EXPECT_EQ(is_list.Test(s1->parent), 1);
  EXPECT_EQ(GetNextStatement(s1), s2);
  // The step from s2 to s3 crosses a sentence boundary, and GetPrevStatement crosses it back.
  EXPECT_EQ(GetNextStatement(s2), s3);
  EXPECT_EQ(GetPrevStatement(s3), s2);
  // The statement nested in the IF does not count as the one that follows it.
  EXPECT_EQ(GetNextStatement(ifs), nullptr);
  EXPECT_EQ(GetNextStatement(nested->Args(0)), nullptr);
  // The root stands in no list, so it has no next item, and IsLastArg below answers 0 for it.
  EXPECT_EQ(GetNextListItem(&sents), nullptr);
  EXPECT_EQ(GetFirstArg(&sents), sents.Args(0));
  EXPECT_EQ(GetLastArg(&sents), sents.Args(1));
  EXPECT_EQ(FindAncestorThatIs(s1, is_list), s1->parent);
  IsExprWithID noop(STMT_NO_OP);
  // Four nodes match, and the first in source order is returned.
  EXPECT_EQ(FindExprThatIs(&sents, noop), s1);
  EXPECT_EQ(IsLastArg(s2), 1);
  EXPECT_EQ(IsLastArg(&sents), 0);
  // The content decides, not the quotes: "123" is all digits and gives 0, 'A1' gives 1.
  VogStrConst num{VString("\"123\"")}, alpha{VString("'A1'")};
  EXPECT_EQ(IsAlphanumericValue(&num), 0);
  EXPECT_EQ(IsAlphanumericValue(&alpha), 1);
  VogExprOper quote(FIG_QUOTE);
  EXPECT_EQ(IsAlphanumericValue(&quote), 0);
  // The wrapper gets a pointer to the other predicate and tests the parent with it, so is_list has
  // to outlive it.
  IsSonOfExprThatIs son(&is_list);
  EXPECT_EQ(son.Test(s1), 1);
  EXPECT_EQ(son.Test(&sents), 0);
}

TEST(SymUtil, PathsAndPositions) {
  auto path = std::make_unique<VogExprPath>();
  VogTokenList msgs;
  VogNullNode n;
  // The same node may be added again and again; the path stops at kPlaces entries and then answers
  // 'C' with top unchanged.
  for (int i = 0; i < VogExprPath::kPlaces; ++i) EXPECT_EQ(path->Add(&n, &msgs), 0);
  EXPECT_EQ(path->Add(&n, &msgs), 'C');
  EXPECT_EQ(path->top, VogExprPath::kPlaces);
  auto empty = std::make_unique<VogExprPath>();
  EXPECT_EQ(empty->Remove(&msgs), 'C');
  // One message came from the add to the full path and one from the removal from the empty path.
  EXPECT_EQ(msgs.Count(), 2);
  VogExprOper root(STMT_LIST, new VogExprOper(AR_UN_MINUS, Num(3)));
  VogExpr* mid = root.Args(0);
  VogExpr* leaf = mid->Args(0);
  EXPECT_EQ(empty->Set(&root, &msgs), 0);
  EXPECT_EQ(empty->top - empty->bottom, 0);
  EXPECT_EQ(empty->Set(leaf, &msgs), 0);
  // Set starts the path over instead of extending it. Root, mid and leaf are three nodes, which
  // puts bottom two places below kPlaces.
  EXPECT_EQ(empty->bottom, VogExprPath::kPlaces - 2);
  EXPECT_EQ(empty->LastConnected(), leaf);
  // The path is not set again after the swap, so the answer falls back to mid, the deepest of its
  // nodes still in the tree.
  delete leaf->ReplThis(Num(4));
  EXPECT_EQ(empty->LastConnected(), mid);
  // Position finder.
  VogExprOper cmp(CMP_EQ, Num(1), Num(2));
  // The arguments are line, file index and column: A covers columns 3 to 4 and B covers column 9.
  VogTxtPosnRange r1{VogTxtPosn(5, 1, 3), VogTxtPosn(5, 1, 4)}, r2{VogTxtPosn(5, 1, 9), VogTxtPosn(5, 1, 9)};
  VogToken* a = new VogToken(TK_USER_DEFD_WORD, VString("A"), r1);
  VogToken* b = new VogToken(TK_USER_DEFD_WORD, VString("B"), r2);
  cmp.Args(0)->tail.Append(&a);
  cmp.Args(1)->tail.Append(&b);
  VogExpr* found = nullptr;
  VogTxtPosn at;
  EXPECT_EQ(VogPosnFinderWalker(VogTxtPosn(5, 1, 3), &cmp, 0, &found, &at), cmp.Args(0));
  // Column 5 lies in the gap between the tokens, so the search moves on to B and reports column 9.
  EXPECT_EQ(VogPosnFinderWalker(VogTxtPosn(5, 1, 5), &cmp, 0, &found, &at), cmp.Args(1));
  EXPECT_EQ(at.col, 9);
  EXPECT_EQ(VogPosnFinderWalker(VogTxtPosn(7, 1, 0), &cmp, 1, &found, &at), nullptr);
}

TEST(SymUtil, DataItemQueriesAndBuilders) {
  DataBuilder b;
  // PK has no usage of its own and takes COMP-3 from GRP. RD overlays NU, and both are direct
  // children of REC.
  b.Add(b.WS(), {Item(1, "REC"), Item(5, "GRP", "", DU_COMP_3), Item(10, "PK", "9(5)"), Item(5, "D", "X(3)"),
                 Item(5, "BN", "S9(4)", DU_COMP), Item(5, "B4", "S9(4)", DU_COMP_4), Item(5, "NE", "ZZ9"),
                 Item(5, "NU", "9(3)"), Redefines(Item(5, "RD", "X(3)"), "NU")});
  b.Calc();
  auto use = [&](const char* name) { return VogNamedObjUseForName(VString(name), b.prog); };
  std::vector<VogExpr*> uses;
  for (const char* n : {"GRP", "PK", "D", "BN", "B4", "NE", "NU", "RD"}) {
    VogExpr* u = use(n);
    SymTabResolve(u);
    uses.push_back(u);
  }
  EXPECT_EQ(IsUseOfDisplayDataItem(uses[0]), 0);  // a group
  EXPECT_EQ(IsUseOfDisplayDataItem(uses[2]), 1);
  EXPECT_EQ(IsUseOfDisplayDataItem(uses[1]), 0);  // COMP-3 from its group
  EXPECT_EQ(IsUseOfBinaryDataItem(uses[3]), 1);
  // DU_COMP counts as binary here but DU_COMP_4 does not.
  EXPECT_EQ(IsUseOfBinaryDataItem(uses[4]), 0);
  EXPECT_EQ(IsUseOfNumericOrNumericEditedDataItem(uses[5]), 1);
  EXPECT_EQ(IsUseOfNumericOrNumericEditedDataItem(uses[6]), 1);
  EXPECT_EQ(IsUseOfNumericOrNumericEditedDataItem(uses[2]), 0);
  EXPECT_EQ(IsUseOfAlphanumericDataItem(uses[2]), 1);
  // No entry has this name, and the queries below must cope with a use that has no definition.
  VogExpr* unresolved = VogNamedObjUseForName(VString("NOSUCH"), b.prog);
  EXPECT_EQ(GetDataEntryForUse(unresolved), nullptr);
  EXPECT_EQ(IsUseOfDisplayDataItem(unresolved), 0);
  EXPECT_EQ(GetRedefinedDefForDef(GetDefForUse(uses[7])), GetDefForUse(uses[6]));
  EXPECT_EQ(GetParentGroupItemDefForDef(GetDefForUse(uses[1])), GetDefForUse(uses[0]));
  VogExpr* rec = b.Entry("REC")->Args(DD_DATA_NAME);
  EXPECT_EQ(GetParentGroupItemDefForDef(rec), nullptr);
  // An index of -1 picks the last subordinate, RD.
  EXPECT_EQ(GetSubordinateDefForDef(rec, -1), GetDefForUse(uses[7]));
  EXPECT_EQ(GetDataItemLength(GetDefForUse(uses[3])), 2);
  struct Count : ExprAction {
    int n = 0;
    void ApplyTo(VogExpr*) override { ++n; }
  } count;
  // Eight entries stand below REC, yet the action runs seven times. D has nothing below it, so the
  // second call leaves the running count at 7.
  IterateSubordinateDataItemsWithUpdate(rec, count);
  EXPECT_EQ(count.n, 7);
  IterateSubordinateDataItemsWithUpdate(GetDefForUse(uses[2]), count);
  EXPECT_EQ(count.n, 7);
  // These uses were not hung into the tree, so the test deletes them itself.
  for (VogExpr* u : uses) delete u;
  delete unresolved;
  // Builders.
  VogCurTransExpr = b.prog;
  VogExpr* e = VogNewDataEntry(5, VString("NEWF"), VString(""), nullptr);
  EXPECT_STREQ(e->Args(DD_LEVEL)->Image()->CStr(), "05");
  EXPECT_EQ(e->Args(DD_LEVEL)->IntValue(), 5);
  EXPECT_EQ(e->Args(DD_PICTURE), nullptr);
  delete e;
  VogExpr *d1 = nullptr, *d2 = nullptr;
  VogExpr* c1 = VogNewConstEntry(&d1, VString("K"), Num(1), b.prog);
  // The name K is already taken although c1 is not in a section yet, so the second constant
  // becomes K-1.
  VogExpr* c2 = VogNewConstEntry(&d2, VString("K"), Num(2), b.prog);
  EXPECT_STREQ(d1->Image()->CStr(), "K");
  EXPECT_STREQ(d2->Image()->CStr(), "K-1");
  VogAddToDataSection(c1, DS_LOCAL_STORAGE, SECTION_LOCAL_STORAGE, b.prog);
  VogAddToDataSection(c2, DS_LOCAL_STORAGE, SECTION_LOCAL_STORAGE, b.prog);
  EXPECT_EQ(b.data_div->Args(DS_LOCAL_STORAGE)->Args(0)->arg_no, 2);
  VogExpr* mv = VogNewMoveStmt(Num(1), Num(2));
  EXPECT_EQ(mv->Args(MOVE_DESTS)->oper, IDENT_LIST);
  delete mv;
  // The program dies with b at the end of the test, so the global must not go on pointing to it.
  VogCurTransExpr = nullptr;
}

TEST(SymUtil, DataItemHierarchy) {
  DataBuilder b;
  VogExpr* list = new VogExprOper(DECL_DD_LIST);
  b.data_div->SetArg(DS_WORKING_STORAGE, new VogExprOper(SECTION_WORKING_STORAGE, list), -1, 0);
  // A row starts with its depth and level number, and a row with a null name ends the table.
  const VogDataEntryDescr table[] = {{0, 1, "TOP", "", DU_NONE, nullptr},     {1, 5, "MID", "", DU_NONE, nullptr},
                                     {2, 10, "L1", "X", DU_NONE, nullptr},   {2, 10, "L2", "S9(4)", DU_COMP, nullptr},
                                     {1, 5, "MID2", "X(2)", DU_NONE, nullptr}, {0, 0, nullptr, nullptr, 0, nullptr}};
  VString err;
  EXPECT_EQ(VogDeclDataItemHierarchy(list, table, 1, b.prog, err), 0);
  ASSERT_EQ(list->arg_no, 1);
  EXPECT_EQ(list->Args(0)->oper, DECL_DD_HIDDEN);
  VogExpr* mids = list->Args(0)->Args(1);
  ASSERT_EQ(mids->arg_no, 2);
  EXPECT_EQ(mids->Args(0)->Args(1)->arg_no, 2);
  // The depth falls from 2 to 0 between C and D. The table above, which falls from 2 to 1, is
  // accepted.
  const VogDataEntryDescr bad[] = {{0, 1, "A", "", DU_NONE, nullptr}, {1, 5, "B", "", DU_NONE, nullptr},
                                   {2, 10, "C", "X", DU_NONE, nullptr}, {0, 1, "D", "X", DU_NONE, nullptr},
                                   {0, 0, nullptr, nullptr, 0, nullptr}};
  EXPECT_EQ(VogDeclDataItemHierarchy(list, bad, 0, b.prog, err), '+');
  EXPECT_STREQ(err.CStr(), "VogDeclDataItemHierarchy: bad depth switch");
  std::vector<VogDataEntryDescr> deep;
  // Depths 0 to 31 make a chain of 32 nested entries, which is over the limit.
  for (int i = 0; i <= 31; ++i) deep.push_back({i, 1, "Z", "", DU_NONE, nullptr});
  deep.push_back({0, 0, nullptr, nullptr, 0, nullptr});
  VogExprOper fresh(DECL_DD_LIST);
  b.data_div->Args(DS_WORKING_STORAGE)->SetArg(0, &fresh, -1, 0);
  EXPECT_EQ(VogDeclDataItemHierarchy(&fresh, deep.data(), 0, b.prog, err), '+');
  EXPECT_STREQ(err.CStr(), "VogDeclDataItemHierarchy: Nesting of DDs is too deep");
  // The list lives on the stack and dies before b, so it is taken out of the section first;
  // otherwise the tree would keep a dangling pointer.
  b.data_div->Args(DS_WORKING_STORAGE)->DelArg(0, 0, 0);
}

}  // namespace
