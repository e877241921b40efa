/*
 * Builds small trees by hand and checks what the tree walker and the helpers around it do with
 * them: the codes a callback may answer, the order of nodes and token lists, source positions,
 * comment moves, ancestor queries, list joining and the clean-up of null nodes. The walk callbacks
 * capture nothing, so what they record goes through static variables that have to be cleared
 * before a walk. Tests of error reports install a TreeMsgCatcher first and search its messages
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_support.h"

namespace {

// The range runs from col to col + 1 on one line with file index 1, so positions made here differ
// in line and column alone.
VogToken* Tok(int kind, const char* text, unsigned line, unsigned col) {
  VogTxtPosnRange r;
  r.beg = VogTxtPosn(line, 1, col);
  r.end = VogTxtPosn(line, 1, col + 1);
  return new VogToken(kind, VString(text), r);
}

// Append takes the address of a token pointer; the parameter t gives a token fresh from Tok such
// an address.
void AddTok(VogTokenList& l, VogToken* t) { l.Append(&t); }

std::vector<int>& Seen() {
  static std::vector<int> v;
  return v;
}

// The pre-callback's answer steers the walk: 1 goes on into the children, 2 passes them over, 3
// says the visited node has been removed, and 4 ends the walk and becomes its result.
TEST(TreeWalk, ProtocolCodes) {
  // list(A, list2(B, C), D)
  VogExpr* a = new VogIntNumConst(1);
  VogExpr* b = new VogIntNumConst(2);
  VogExpr* c = new VogIntNumConst(3);
  VogExpr* d = new VogIntNumConst(4);
  VogExprOper root(STMT_LIST, a, new VogExprOper(EX_LIST, b, c), d);
  // A null tree answers 2, although the callback would have answered 1.
  EXPECT_EQ(VogWalkTree(nullptr, nullptr, {.pre = [](VogExpr*, void*) -> unsigned char { return 1; }}), 2);
  Seen().clear();
  VogWalkTree(&root, nullptr, {.pre = [](VogExpr* n, void*) -> unsigned char {
    Seen().push_back(n->oper == INT_NUM_CONST ? static_cast<int>(n->IntValue()) : 0);
    return n->oper == EX_LIST ? 2 : 1;
  }});
  // List nodes are recorded as 0. The EX_LIST answers 2, so its leaves 2 and 3 are missing and the
  // walk resumes at its sibling 4.
  EXPECT_EQ(Seen(), (std::vector<int>{0, 1, 0, 4}));
  Seen().clear();
  unsigned char r = VogWalkTree(&root, nullptr, {.pre = [](VogExpr* n, void*) -> unsigned char {
    Seen().push_back(n->oper == INT_NUM_CONST ? static_cast<int>(n->IntValue()) : 0);
    return n->oper == INT_NUM_CONST && n->IntValue() == 2 ? 4 : 1;
  }});
  EXPECT_EQ(r, 4);
  // The 4 given at leaf 2 ends the walk of the EX_LIST and of the root, so neither 3 nor 4 is
  // recorded.
  EXPECT_EQ(Seen(), (std::vector<int>{0, 1, 0, 2}));
  // Removing the visited item and answering 3 skips nothing.
  Seen().clear();
  VogWalkTree(&root, nullptr, {.pre = [](VogExpr* n, void*) -> unsigned char {
    if (n->oper != INT_NUM_CONST) return 1;
    Seen().push_back(static_cast<int>(n->IntValue()));
    // The node is freed here, so its value has to be recorded before this line.
    delete n->DelThis();
    return 3;
  }});
  EXPECT_EQ(Seen(), (std::vector<int>{1, 2, 3, 4}));
  // Leaves 1 and 4 have left the root; the one child that remains is the EX_LIST, emptied but
  // still in place.
  EXPECT_EQ(root.arg_no, 1);
}

TEST(TreeWalk, NamedWalkOrderAndStop) {
  VogExprOper n(CMP_EQ, new VogIntNumConst(1), new VogIntNumConst(2));
  AddTok(n.ArgSlots(0)->tokens, Tok(TK_USER_DEFD_WORD, "s0", 1, 0));
  AddTok(n.ArgSlots(1)->tokens, Tok(TK_USER_DEFD_WORD, "s1", 1, 0));
  AddTok(n.tail, Tok(TK_USER_DEFD_WORD, "tail", 1, 0));
  AddTok(n.Args(0)->tail, Tok(TK_USER_DEFD_WORD, "c0", 1, 0));
  AddTok(n.Args(1)->tail, Tok(TK_USER_DEFD_WORD, "c1", 1, 0));
  static std::string order;
  order.clear();
  VogWalkTree(&n, nullptr, {.tokens = [](VogTokenList* tl, VogExpr*, void*) -> unsigned char {
                if (tl->first) order += std::string(tl->first->token->text.CStr()) + ",";
                return 1;
              }});
  // A slot's tokens come before the child in that slot, and a node's tail comes after its last
  // child: s0, the first child's tail c0, s1, c1, then the root's own tail.
  EXPECT_EQ(order, "s0,c0,s1,c1,tail,");
  // A 4 from the pre-callback still reaches the post-callback.
  static int post_calls;
  post_calls = 0;
  unsigned char r = VogWalkTree(&n, nullptr,
                                {.pre = [](VogExpr*, void*) -> unsigned char { return 4; },
                                 .post = [](VogExpr*, void*, unsigned char rr) -> unsigned char {
                                   ++post_calls;
                                   return rr;
                                 }});
  EXPECT_EQ(r, 4);
  // One call, for the root alone: the 4 kept the walk out of the children. The post-callback
  // receives that 4 as rr and decides the result by returning it.
  EXPECT_EQ(post_calls, 1);
  post_calls = 0;
  VogWalkTree(&n, nullptr,
              {.post = [](VogExpr*, void*, unsigned char rr) -> unsigned char {
                 ++post_calls;
                 return rr;
               },
               .tokens = [](VogTokenList*, VogExpr*, void*) -> unsigned char { return 4; }});
  // A 4 from the tokens callback differs from one given by pre: it ends the walk with no
  // post-callback at all.
  EXPECT_EQ(post_calls, 0);
}

TEST(TreeWalk, SourcePositionAndReset) {
  VogExprOper n(CMP_EQ, new VogIntNumConst(1), new VogIntNumConst(2));
  EXPECT_TRUE(VogSrcPosnBegWalker(&n).IsNull());
  AddTok(n.ArgSlots(0)->tokens, Tok(SEP_SPACE, "", 3, 1));
  AddTok(n.ArgSlots(0)->tokens, Tok(CM_COMMENT, "x", 4, 1));
  AddTok(n.ArgSlots(1)->tokens, Tok(TK_USER_DEFD_WORD, "W", 5, 9));
  VogTxtPosn p = VogSrcPosnBegWalker(&n);
  EXPECT_EQ(p.line, 5);
  EXPECT_EQ(p.col, 9);
  // Reset: a detached root counts as state 0; a negative slot keeps its subtree.
  VogExpr* inner = new VogIntNumConst(7);
  VogExprOper* sub = new VogExprOper(AR_UN_MINUS, inner);
  n.SetArg(0, sub, -1, -1);
  n.from_src = 1;
  sub->from_src = 1;
  inner->from_src = 1;
  n.ArgSlots(1)->state = 1;
  // Slot 0 has state -1: sub itself loses its from_src mark, but inner below it keeps its own, and
  // the -1 stays. The state 1 of slot 1 goes back to 0.
  EXPECT_EQ(ResetFromSrcWalker(&n), &n);
  EXPECT_EQ(n.from_src, 0u);
  EXPECT_EQ(sub->from_src, 0u);
  EXPECT_EQ(inner->from_src, 1u);
  EXPECT_EQ(n.ArgSlots(0)->state, -1);
  EXPECT_EQ(n.ArgSlots(1)->state, 0);
}

TEST(TreeWalk, CommentsAndQueries) {
  VogExprOper* stmt = new VogExprOper(CMP_EQ, new VogIntNumConst(1), new VogIntNumConst(2));
  VogExprOper list(STMT_LIST, stmt);
  AddTok(stmt->ArgSlots(0)->tokens, Tok(CM_COMMENT, "c", 1, 0));
  VogRaiseCommentsWalker(&list);
  // The comment moves from the statement's first slot to the list slot that holds the statement.
  EXPECT_EQ(list.ArgSlots(0)->tokens.Count(), 1);
  EXPECT_TRUE(stmt->ArgSlots(0)->tokens.IsEmpty());
  // A word in front of the node keeps the comment where it is.
  AddTok(stmt->ArgSlots(0)->tokens, Tok(CM_COMMENT, "d", 1, 0));
  AddTok(list.ArgSlots(0)->tokens, Tok(TK_USER_DEFD_WORD, "W", 1, 0));
  VogRaiseCommentsWalker(&list);
  EXPECT_EQ(stmt->ArgSlots(0)->tokens.Count(), 1);
  VogTokenList gathered;
  VogGatherCommentsWalker(&list, &gathered);
  EXPECT_EQ(gathered.Count(), 2);
  // Gathering moves comments instead of copying them: this slot held c and W, and W alone is left.
  EXPECT_EQ(list.ArgSlots(0)->tokens.Count(), 1);
  VogAddComment(stmt, VString("hello"));
  EXPECT_EQ(stmt->ArgSlots(0)->tokens.Last()->kind, CM_COMMENT);
  EXPECT_EQ(VogIsInSubtree(&list, stmt->Args(1)), 1);
  EXPECT_EQ(VogIsInSubtree(stmt, &list), 0);
  // Both operands match; the answer is the first one in walk order.
  EXPECT_EQ(VogFindOperInSubtree(&list, INT_NUM_CONST), stmt->Args(0));
  EXPECT_EQ(VogAncestorWithOper(stmt->Args(1), STMT_LIST), &list);
  EXPECT_EQ(VogTreeRoot(stmt->Args(1)), &list);
  EXPECT_EQ(VogEnclosingList(stmt->Args(1)), &list);
  VogExpr* out = nullptr;
  EXPECT_EQ(VogIsInsideOper(stmt->Args(0), CMP_EQ, &out), 1);
  EXPECT_EQ(out, stmt);
}

TEST(TreeWalk, EnclosingStatementAndSentenceEnd) {
  // SENTENCE(STMT_LIST(MOVE-like stmt, IF(cond, then-list, ELSE(list(x, last)))))
  VogExpr* s1 = new VogExprOper(STMT_NO_OP);
  VogExpr* x = new VogExprOper(STMT_NO_OP);
  VogExpr* last = new VogExprOper(STMT_NO_OP);
  VogExprOper* els = new VogExprOper(EX_ELSE);
  els->SetArg(0, new VogExprOper(STMT_LIST, x, last), -1, 0);
  VogExprOper* ifs = new VogExprOper(STMT_IF);
  ifs->SetArg(ifs->arg_no - 1, els, -1, 0);
  VogExprOper sent(SENTENCE, new VogExprOper(STMT_LIST, s1, ifs));
  // Being last must hold at every level: last closes the ELSE's list, the ELSE fills the IF's
  // final slot, and the IF closes the sentence's list. x fails at the first of these, and s1 has
  // the IF after it.
  EXPECT_EQ(VogEndsSentence(last), 1);
  EXPECT_EQ(VogEndsSentence(x), 0);
  EXPECT_EQ(VogEndsSentence(s1), 0);
  EXPECT_EQ(VogEndsSentence(ifs), 1);
  // A statement counts as its own enclosing statement.
  EXPECT_EQ(VogEnclosingStatement(last), last);
  VogExprOper prog(COBOL_PROGRAM);
  VogExpr* direct = new VogIntNumConst(1);
  prog.SetArg(0, direct, -1, 0);
  EXPECT_EQ(VogEnclosingStatement(direct), nullptr);
}

TEST(TreeList, ListExprJoins) {
  TreeMsgCatcher cat;
  EXPECT_EQ(VogListExpr(STMT_LIST, nullptr, nullptr), nullptr);
  VogExpr* nn = new VogNullNode();
  EXPECT_EQ(VogListExpr(STMT_LIST, nn, nullptr), nn);
  delete nn;
  // The position of a null node matters: given first it is handed back, given second after a null
  // pointer the result is null.
  EXPECT_EQ(VogListExpr(STMT_LIST, nullptr, new VogNullNode()), nullptr);
  VogExpr* a = new VogIntNumConst(1);
  VogExpr* l = VogListExpr(STMT_LIST, a);
  EXPECT_EQ(l->oper, STMT_LIST);
  EXPECT_EQ(l->arg_no, 1);
  VogExpr* b = new VogIntNumConst(2);
  // A list of the same operation is extended in place, at its end here and at its front below, so
  // l stays the valid pointer.
  EXPECT_EQ(VogListExpr(STMT_LIST, l, b), l);
  EXPECT_EQ(l->arg_no, 2);
  VogExpr* c = new VogIntNumConst(0);
  EXPECT_EQ(VogListExpr(STMT_LIST, c, l), l);
  EXPECT_EQ(l->Args(0), c);
  // Two lists merge, items keep the tokens in front of them.
  VogExprOper* l2 = new VogExprOper(STMT_LIST, new VogIntNumConst(3), new VogIntNumConst(4));
  VogToken* t = new VogToken(SEP_COMMA, VString());
  l2->ArgSlots(1)->tokens.Append(&t);
  EXPECT_EQ(VogListExpr(STMT_LIST, l, l2), l);
  EXPECT_EQ(l->arg_no, 5);
  // l held 0, 1, 2 and took over 3 and 4, so the 4 now stands at index 4, with its comma.
  EXPECT_EQ(l->Args(4)->IntValue(), 4);
  EXPECT_EQ(l->ArgSlots(4)->tokens.Count(), 1);
  // A list of another operation is an ordinary item.
  VogExpr* ex = VogListExpr(EX_LIST, l, new VogIntNumConst(9));
  EXPECT_EQ(ex->oper, EX_LIST);
  EXPECT_EQ(ex->arg_no, 2);
  EXPECT_EQ(cat.Count(), 0u);
  VogExpr* pos = VogListExpr(CMP_EQ, new VogIntNumConst(1), new VogIntNumConst(2));
  EXPECT_TRUE(cat.Has("VogListExpr: oper CMP_EQ is not a list oper"));
  // The wrong operation is reported, yet a node with both operands is still built, and the test
  // has to delete it.
  EXPECT_EQ(pos->arg_no, 2);
  delete pos;
  delete ex;
}

TEST(TreeList, NullWalksAndFlatten) {
  TreeMsgCatcher cat;
  VogExpr* a = new VogIntNumConst(1);
  VogExprOper l(STMT_LIST, new VogNullNode(), new VogNullNode(), a);
  VogRemoveNullNodes(&l);
  EXPECT_EQ(l.arg_no, 1);
  EXPECT_EQ(l.Args(0), a);
  VogExprOper cmp(CMP_EQ, new VogNullNode(), new VogIntNumConst(2));
  VogExpr::null_slots = 1;  // a positional parent refills the slot: no endless walk
  VogRemoveNullNodes(&cmp);
  // null_slots is static and so shared by all nodes; leaving it at 1 would change later tests.
  VogExpr::null_slots = 0;
  EXPECT_EQ(cmp.arg_no, 2);
  VogExprOper outer(STMT_LIST, new VogExprOper(STMT_LIST, new VogNullNode(), new VogNullNode()), new VogIntNumConst(5));
  VogCleanListNodes(&outer);
  // The inner list is empty once its two null nodes are gone, and is then removed itself, which
  // leaves the 5.
  EXPECT_EQ(outer.arg_no, 1);
  EXPECT_EQ(outer.Args(0)->IntValue(), 5);
  VogExprOper lone(STMT_LIST, new VogNullNode());
  cat.Clear();
  VogCleanListNodes(&lone);
  // An emptied list that is the root can't be taken out of a parent, so it stays with no children
  // and the error callback is told.
  EXPECT_EQ(lone.arg_no, 0);
  EXPECT_TRUE(cat.Has("no parent"));
  VogExpr* tree = nullptr;
  // The function takes the address of the root pointer because an empty tree has no slot to fill:
  // the pointer itself receives the new null node.
  VogFillNullSlots(&tree);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->oper, NULL_NODE);
  delete tree;
  VogExprOper dd(CMP_EQ);
  VogExpr* ddp = &dd;
  VogFillNullSlots(&ddp);
  EXPECT_EQ(dd.Args(0)->oper, NULL_NODE);
  EXPECT_EQ(dd.Args(1)->oper, NULL_NODE);
  // X, N(A, B), Y -> X, A, B, Y
  VogExprOper* n = new VogExprOper(STMT_LIST, new VogIntNumConst(2), new VogIntNumConst(3));
  VogExprOper top(STMT_LIST, new VogIntNumConst(1), n, new VogIntNumConst(4));
  VogFlattenIntoParent(n);
  ASSERT_EQ(top.arg_no, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(top.Args(i)->IntValue(), i + 1);
}

}  // namespace
