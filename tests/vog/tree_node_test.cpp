/*
 * Exercises the expression tree node by node: numbering, slots, moving, copying and deleting, and
 * the messages given on misuse. A parent owns the children in its slots, while a node that has
 * been taken out belongs to the caller, which is why many tests delete what an operation returns.
 * List nodes gain and lose slots; positional nodes keep theirs and leave them empty. Messages are
 * gathered by a catcher, so tests can demand a certain text or none at all. Several switches are
 * static members and must be put back before a test ends.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tree_support.h"

namespace {

// The three pointers give access to the children only; the list owns them, and the caller deletes
// just the list.
VogExprOper* List3(VogExpr** a, VogExpr** b, VogExpr** c) {
  *a = new VogIntNumConst(1);
  *b = new VogIntNumConst(2);
  *c = new VogIntNumConst(3);
  return new VogExprOper(STMT_LIST, *a, *b, *c);
}

TEST(TreeNode, NumberingAndFreshState) {
  VogIntNumConst a(1), b(2);
  EXPECT_EQ(b.node_ix, a.node_ix + 1);
  EXPECT_EQ(a.from_src, 0u);
  EXPECT_EQ(a.print_len, 0);
  EXPECT_EQ(a.genp[0] & 0xffffffu, 0xffffffu);
  EXPECT_EQ(a.genp[1], 0x00ffffffu);
  EXPECT_TRUE(a.tail.IsEmpty());
  VogExpr* c = a.Clone();
  // A copy keeps the number of its original, so a number does not identify one node object.
  EXPECT_EQ(c->node_ix, a.node_ix);
  EXPECT_EQ(c->parent, nullptr);
  delete c;
}

TEST(TreeNode, MisuseReportAndRecursionGuard) {
  TreeMsgCatcher cat;
  VogIntNumConst n(5);
  // A leaf has no slots, so the call reports a severe message and returns null instead of stopping
  // the run.
  EXPECT_EQ(n.Args(0), nullptr);
  ASSERT_EQ(cat.Count(), 1u);
  const auto& m = TreeMsgCatcher::Msgs()[0];
  EXPECT_EQ(m.kind, MSG_SEVERE);
  EXPECT_EQ(m.text.rfind("Args() at expr node INT_NUM_CONST #", 0), 0u) << m.text;
  EXPECT_NE(m.text.find("with 0 args: this function must not be called"), std::string::npos);
  VogRealNumConst r(VString("1.5"));
  EXPECT_EQ(r.IntValue(), -1);
  cat.Clear();
  // With the guard up, misuse gives only a fixed text with no description of the node, so that a
  // report which itself misuses a node cannot go on for ever. The guard is shared by all nodes and
  // is lowered again right after the call.
  VogExpr::misuse_guard = 1;
  r.IntValue();
  VogExpr::misuse_guard = 0;
  ASSERT_EQ(cat.Count(), 1u);
  EXPECT_EQ(TreeMsgCatcher::Msgs()[0].text, "Recursive error calls -- cut them");
}

TEST(TreeNode, ConstructorsAndArity) {
  TreeMsgCatcher cat;
  VogExprOper dd(DECL_DD_ENTRY);
  EXPECT_EQ(dd.arg_no, 21);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(dd.Args(i), nullptr);
  VogExprOper lst(STMT_LIST);
  EXPECT_EQ(lst.arg_no, 0);
  lst.AddArg(new VogNullNode());
  lst.AddArg(new VogNullNode());
  lst.AddArg(new VogNullNode());
  EXPECT_EQ(lst.arg_no, 3);
  EXPECT_EQ(lst.ArgSlots(2)->state, 0);
  EXPECT_EQ(lst.ArgSlots(2)->src_order, -1);
  EXPECT_EQ(cat.Count(), 0u);
  // The wrong count is reported, yet the node is built with the one slot it was given.
  VogExprOper bad(CMP_EQ, new VogNullNode());  // CMP_EQ has 2 slots
  EXPECT_TRUE(cat.Has("bad arg_no, must be 2"));
  EXPECT_EQ(bad.arg_no, 1);
  cat.Clear();
  VogExprOper two(STMT_LIST, new VogNullNode(), new VogNullNode());
  EXPECT_EQ(two.arg_no, 2);
  EXPECT_EQ(cat.Count(), 0u);
}

TEST(TreeNode, NavigationAndDetach) {
  TreeMsgCatcher cat;
  VogExpr *a, *b, *c;
  VogExprOper* l = List3(&a, &b, &c);
  // A junk address, never followed, that shows whether FindMe really clears the pointer when there
  // is no parent.
  VogExpr* p = reinterpret_cast<VogExpr*>(1);
  EXPECT_EQ(l->FindMe(&p), -1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(l->FindMySlot(), nullptr);
  EXPECT_EQ(cat.Count(), 0u);
  EXPECT_EQ(a->NextSib(), b);
  EXPECT_EQ(c->NextSib(), nullptr);
  EXPECT_TRUE(cat.Has("no next sibling"));
  EXPECT_EQ(a->PrevSib(), nullptr);
  EXPECT_TRUE(cat.Has("no previous sibling"));
  cat.Clear();
  // A root cannot be taken out of anything: the call returns null and the list stays usable for
  // the steps below.
  EXPECT_EQ(l->DelThis(), nullptr);
  EXPECT_TRUE(cat.Has("VogExpr::DelThis at expr node STMT_LIST"));
  EXPECT_TRUE(cat.Has("no parent"));
  // From a list the slot goes; from a positional node it stays empty.
  EXPECT_EQ(b->DelThis(), b);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(l->arg_no, 2);
  delete b;
  VogExprOper cmp(CMP_EQ, new VogIntNumConst(1), new VogIntNumConst(2));
  VogExpr* second = cmp.Args(1);
  // DelThis only detaches and hands the node back, so the delete here is what frees it.
  delete second->DelThis();
  EXPECT_EQ(cmp.arg_no, 2);
  EXPECT_EQ(cmp.Args(1), nullptr);
  delete l;
}

TEST(TreeNode, ReplThisKeepsSlotTokens) {
  VogExprOper cmp(CMP_EQ, new VogIntNumConst(1), new VogIntNumConst(2));
  VogToken* t = new VogToken(TK_USER_DEFD_WORD, VString("KW"));
  cmp.ArgSlots(1)->tokens.Append(&t);
  cmp.ArgSlots(1)->src_order = 4;
  VogExpr* old = cmp.Args(1);
  VogExpr* n = new VogIntNumConst(9);
  // Only the child is exchanged; tokens and source order belong to the slot and stay. The old node
  // comes back without a parent and must be deleted by the caller.
  EXPECT_EQ(old->ReplThis(n), old);
  EXPECT_EQ(old->parent, nullptr);
  EXPECT_EQ(cmp.Args(1), n);
  EXPECT_EQ(cmp.ArgSlots(1)->tokens.Count(), 1);
  EXPECT_EQ(cmp.ArgSlots(1)->src_order, 4);
  delete old;
}

TEST(TreeNode, DeletingAttachedNodeDetachesIt) {
  TreeMsgCatcher cat;
  VogExpr *a, *b, *c;
  VogExprOper* l = List3(&a, &b, &c);
  delete b;  // still in slot 1
  EXPECT_EQ(cat.Count(), 1u);
  EXPECT_TRUE(cat.Has("deleting node that is being pointed to"));
  // If the slot still pointed to b, deleting the list would free b a second time.
  EXPECT_EQ(l->ArgSlots(1)->arg, nullptr);  // no dangling slot
  delete l;                                 // and no second deletion
}

// A tree far deeper than deletions nest goes without exhausting the stack or
// reporting a node deleted while pointed to, and the watched cell forgets its
// node wherever it stands: near the root (deleted inside the nesting) or far
// down (deleted from the chain of waiting nodes).
TEST(TreeNode, DeletingAnyDepthForgetsTheWatchedNode) {
  const int levels = 100000;  // deletions nest a few levels only, whatever the stack frames' size
  TreeMsgCatcher cat;
  VogExpr** saved = VogExprOper::watched_cells[0];
  for (int watched_level : {3, levels / 2, levels}) {
    SCOPED_TRACE(watched_level);
    VogExpr* cell = nullptr;
    VogExpr* tree = new VogIntNumConst(0);
    // Built from the inside out: level 100000 is the innermost list and level 1 the root, so
    // watched level 3 lies near the root.
    for (int level = levels; level >= 1; --level) {
      VogExprOper* node = new VogExprOper(EX_LIST, tree, new VogIntNumConst(level));
      if (level == watched_level) {
        cell = node;
        VogExprOper::MarkWatched(node);
      }
      tree = node;
    }
    ASSERT_NE(cell, nullptr);
    // The cell is registered by address, so that deleting the node it points to can set it to
    // null.
    VogExprOper::watched_cells[0] = &cell;
    VogExprOper::watched_in_use = 1;
    delete tree;
    VogExprOper::watched_in_use = 0;
    // The cell lives for one pass of the loop only, so its address must not stay registered.
    VogExprOper::watched_cells[0] = saved;
    EXPECT_EQ(cell, nullptr);
  }
  EXPECT_EQ(cat.Count(), 0u);
}

TEST(TreeNode, StoringAttachedNodeMovesIt) {
  TreeMsgCatcher cat;
  VogExpr *a, *b, *c;
  VogExprOper* l = List3(&a, &b, &c);
  VogExprOper other(STMT_LIST);
  other.AddArg(b);
  EXPECT_TRUE(cat.Has("attaching node INT_NUM_CONST that has non-null parent."));
  EXPECT_EQ(b->parent, &other);
  // From here b belongs to the other list. Deleting l at the end frees c alone, as a moves to cmp
  // below.
  EXPECT_EQ(l->Args(1), nullptr);  // the old slot is empty, not shared
  VogExprOper cmp(CMP_EQ);
  cmp.SetArg(0, a, -1, 0);
  EXPECT_EQ(l->Args(0), nullptr);
  cmp.SetArg(1, a, -1, 0);  // within one node
  EXPECT_EQ(cmp.Args(0), nullptr);
  EXPECT_EQ(cmp.Args(1), a);
  delete l;
}

TEST(TreeNode, SlotEditing) {
  TreeMsgCatcher cat;
  VogExpr *a, *b, *c;
  VogExprOper* l = List3(&a, &b, &c);
  VogToken* t = new VogToken(SEP_COMMA, VString());
  l->ArgSlots(1)->tokens.Append(&t);
  // The slot goes together with its comma token. c moves down from slot 2 to slot 1 and does not
  // inherit the token, as the check below shows.
  VogExpr* mid = l->DelArg(1, -1, 0);
  EXPECT_EQ(mid, b);
  EXPECT_EQ(mid->parent, nullptr);
  EXPECT_EQ(l->arg_no, 2);
  EXPECT_TRUE(l->ArgSlots(1)->tokens.IsEmpty());
  delete mid;
  l->InsArg(new VogNullNode(), 2);  // at the count: appends
  EXPECT_EQ(l->arg_no, 3);
  VogNullNode stray;  // refused, so it stays the caller's
  // The list has 3 slots, so 3 would be the last valid position. Had the list taken the node, it
  // would later delete an object that lives on the stack.
  l->InsArg(&stray, 4);
  EXPECT_TRUE(cat.Has("arg #4 is not available."));
  EXPECT_EQ(stray.parent, nullptr);
  EXPECT_EQ(l->arg_no, 3);
  EXPECT_EQ(l->FindArg(c), 1);
  // Searching for null finds the first empty slot; this list has none, while cmp below has one at
  // 1.
  EXPECT_EQ(l->FindArg(nullptr), -1);
  VogExprOper cmp(CMP_EQ, new VogIntNumConst(1), nullptr);
  EXPECT_EQ(cmp.FindArg(nullptr), 1);
  cmp.SetArg(1, new VogIntNumConst(5), 5, 2);
  EXPECT_EQ(cmp.ArgSlots(1)->src_order, 5);
  EXPECT_EQ(cmp.ArgSlots(1)->state, 2);
  // A source order of -1 means keep the present one, so the 5 stays although the child is
  // replaced.
  cmp.SetArg(1, new VogIntNumConst(6), -1, 0);
  EXPECT_EQ(cmp.ArgSlots(1)->src_order, 5);
  EXPECT_EQ(cmp.Args(1)->IntValue(), 6);
  // Null filling.
  VogExpr::null_slots = 1;
  // With the switch and the last argument both set, the emptied slot receives a NULL_NODE instead
  // of a null pointer.
  VogExpr* one = cmp.DelArg(0, -1, 1);
  EXPECT_NE(cmp.Args(0), nullptr);
  EXPECT_EQ(cmp.Args(0)->oper, NULL_NODE);
  VogExpr::null_slots = 0;
  delete one;
  delete l;
}

TEST(TreeNode, SetOperCases) {
  TreeMsgCatcher cat;
  // EX_CD_QUEUE_IS has 2 slots; CMP_GT 2; DECL_CD_ENTRY 5; AR_UN_MINUS 1.
  VogExprOper n(DECL_CD_ENTRY);
  n.SetArg(3, new VogIntNumConst(1), -1, 0);
  // The new operator is set even when a message is given. With a last argument of 0 the slots stay
  // as they are, so the node is a CMP_GT with 5 of them.
  n.SetOper(CMP_GT, 0, 0);
  EXPECT_TRUE(cat.Has("setting oper to CMP_GT: new arg_no 2 is not equal to old arg_no"));
  EXPECT_EQ(n.oper, CMP_GT);
  EXPECT_EQ(n.arg_no, 5);
  cat.Clear();
  // A last argument of 1 fits the slots to the operator: 5 shrink to 2, and the child in slot 3 is
  // reported because it lies beyond them.
  n.SetOper(CMP_GT, 0, 1);
  EXPECT_TRUE(cat.Has("shrinking oper to CMP_GT: arg #3 is not NULL"));
  EXPECT_EQ(n.arg_no, 2);
  cat.Clear();
  // Growing from 2 to 5 slots is refused, but the operator changes all the same, so here operator
  // and slot count do not match.
  n.SetOper(DECL_CD_ENTRY, 0, 1);
  EXPECT_TRUE(cat.Has("Growing nodes not allowed"));
  EXPECT_EQ(n.arg_no, 2);
  EXPECT_EQ(n.oper, DECL_CD_ENTRY);
  cat.Clear();
  n.SetOper(STMT_LIST, 0, 0);
  EXPECT_TRUE(cat.Has("setting to STMT_LIST: changing the List/Positional kind of oper"));
  EXPECT_EQ(n.arg_no, 2);
}

TEST(TreeNode, CopyIsDeep) {
  VogExpr *a, *b, *c;
  VogExprOper* l = List3(&a, &b, &c);
  l->saved_col = 7;
  VogToken* t = new VogToken(SEP_COMMA, VString());
  l->ArgSlots(1)->tokens.Append(&t);
  VogExpr* k = l->Clone();
  // The copy takes over the node number and the tokens but not saved_col, which starts at 0 again.
  // Its children are new nodes whose parent is the copy, so both trees can be deleted.
  EXPECT_EQ(k->node_ix, l->node_ix);
  EXPECT_EQ(static_cast<VogExprOper*>(k)->saved_col, 0);
  EXPECT_EQ(k->arg_no, 3);
  EXPECT_NE(k->Args(1), b);
  EXPECT_EQ(k->Args(1)->IntValue(), 2);
  EXPECT_EQ(k->Args(1)->parent, k);
  EXPECT_EQ(k->ArgSlots(1)->tokens.Count(), 1);
  delete k;
  delete l;
}

TEST(TreeNode, LeafSetters) {
  VogIntNumConst n(12);
  EXPECT_STREQ(n.Image()->CStr(), "12");
  n.SetValue(int64_t(-5));
  EXPECT_STREQ(n.Image()->CStr(), "-5");
  VogIntNumConst z(VString("007"), 7);
  EXPECT_STREQ(z.Value().CStr(), "7");
  VString err;
  EXPECT_EQ(z.SetImage(VString("x1"), err), '!');
  VogStrConst bad{VString("'ABC")};
  // An image that cannot be read is replaced by the error text, which serves as both image and
  // value.
  EXPECT_STREQ(bad.Image()->CStr(), "$Bad string image: Unterminated string image$");
  EXPECT_STREQ(bad.value.CStr(), "$Bad string image: Unterminated string image$");
  VogStrConst s{VString("'IT''S'")};
  EXPECT_STREQ(s.value.CStr(), "IT'S");
  // The member holds the plain characters, while the method returns them quoted as in source.
  EXPECT_STREQ(s.Value().CStr(), "'IT''S'");
  // SetImage of a char string resets the mark and calls the hook twice.
  static int kinds;
  kinds = 0;
  // Each call adds its kind as a decimal digit, so kind 5 followed by kind 6 reads 56. The counter
  // is static because a lambda used as a plain function pointer cannot capture.
  VogExpr::change_hook = [](int kind, VogExpr*, VogExpr*, int, const VString&) { kinds = kinds * 10 + kind; };
  VogCharString cs{VString("X(3)")};
  cs.from_src = 1;
  cs.SetImage(VString("X(4)"), err);
  EXPECT_EQ(cs.from_src, 0u);
  EXPECT_EQ(kinds, 56);
  kinds = 0;
  cs.from_src = 1;
  cs.SetValue(VString("X(5)"));
  EXPECT_EQ(kinds, 5);
  EXPECT_EQ(cs.from_src, 1u);
  VogExpr::change_hook = nullptr;
  EXPECT_EQ(VogNullNode().IsNull(), 1);
  EXPECT_EQ(VogNullNode().HasImage(), 0);
  EXPECT_EQ(cs.HasImage(), 1);
}

// Inserts in the middle of a list leave a gap behind them; every other slot
// operation, a copy, the TIC form and the destructor must still see the
// slots in order. A model list follows a mixed sequence of edits.
TEST(TreeNode, SlotTableKeepsOrderThroughMixedEdits) {
  TreeMsgCatcher cat;
  VogExprOper* l = new VogExprOper(STMT_LIST);
  std::vector<int> model;
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    // A fixed seed makes every run repeat the same edits. The low bits of such a generator repeat
    // after few steps, so they are shifted out.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % n);
  };
  // A failed ASSERT leaves only this lambda, not the test. The size is compared first, so that the
  // index into the model stays in range.
  auto check = [&](const char* after, int step) {
    ASSERT_EQ(l->arg_no, static_cast<int>(model.size())) << after << " at step " << step;
    for (int i = 0; i < l->arg_no; ++i) {
      ASSERT_EQ(l->Args(i)->IntValue(), model[static_cast<size_t>(i)]) << after << " at step " << step << ", slot " << i;
      ASSERT_EQ(l->Args(i)->parent, l);
    }
  };
  int value = 0, near = 0;
  for (int step = 0; step < 3000; ++step) {
    int n = static_cast<int>(model.size());
    switch (next(10)) {
      case 0: case 1: case 2: case 3: {  // insert next to the last insert, as sorted names come
        // Lands one before, at or one after the last position: near 10 gives 9, 10 or 11. The
        // limits below are needed since near starts at 0 and removals can leave it past the end.
        int pos = near + next(3) - 1;
        if (pos < 0) pos = 0;
        if (pos > n) pos = n;
        l->InsArg(new VogIntNumConst(value), pos);
        model.insert(model.begin() + pos, value++);
        near = pos + 1;
        check("insert", step);
        break;
      }
      case 4: {
        // Drawn from n + 1 positions, as inserting at the count is allowed; it also keeps the
        // divisor above zero for an empty list.
        int pos = next(static_cast<unsigned>(n + 1));
        l->InsArg(new VogIntNumConst(value), pos);
        model.insert(model.begin() + pos, value++);
        check("far insert", step);
        break;
      }
      case 5:
        l->AddArg(new VogIntNumConst(value));
        model.push_back(value++);
        check("append", step);
        break;
      case 6:
        // An empty list has nothing to remove, and next(0) would divide by zero.
        if (n > 0) {
          int pos = next(static_cast<unsigned>(n));
          delete l->DelArg(pos, 1, 0);
          model.erase(model.begin() + pos);
          check("remove", step);
        }
        break;
      case 7:
        if (n > 0) {
          int pos = next(static_cast<unsigned>(n));
          l->SetArg(pos, new VogIntNumConst(value), -1, 0);
          model[static_cast<size_t>(pos)] = value++;
          check("replace", step);
        }
        break;
      case 8:
        if (n > 0) {
          int pos = next(static_cast<unsigned>(n));
          delete l->DelArgSlot(pos, 1, 0);
          model.erase(model.begin() + pos);
          check("slot removal", step);
        }
        break;
      default: {
        VogExpr* copy = l->Clone();
        std::ostringstream a, b;
        l->PutTic(a);
        copy->PutTic(b);
        EXPECT_EQ(a.str(), b.str()) << "copy at step " << step;
        delete copy;
        // Checks the original after its copy is gone, which would show slots shared by the two.
        check("copy", step);
        break;
      }
    }
    // Without this the loop would go on after a failed check, with list and model out of step.
    if (::testing::Test::HasFatalFailure()) break;
  }
  // Six of ten draws add a node and two remove one, so about 1200 are expected; a short list would
  // hardly test the gap.
  EXPECT_GT(model.size(), 300u);
  EXPECT_EQ(cat.Count(), 0u);
  delete l;
}

// Names taken in falling order insert at the front of the table each time;
// the table stays sorted and finds every name.
TEST(TreeNode, SymbolTableTakesNamesInFallingOrder) {
  VogExprOper table(SYMBOL_TABLE_ELT_LIST);
  const int kNames = 5000;
  for (int i = kNames - 1; i >= 0; --i) {
    table.SymTabFindOrAdd(VStringPrintf("B%05d", i));
    // The A names sort before all B names, so inserts alternate between the front of the table and
    // the place where the B names begin.
    if (i % 7 == 0) table.SymTabFindOrAdd(VStringPrintf("A%05d", i));  // a second insert point
  }
  // Strictly below zero, so equal neighbours fail as well as wrong order.
  for (int i = 1; i < table.arg_no; ++i)
    ASSERT_LT(VogSymNameCompare(*table.Args(i - 1)->Image(), *table.Args(i)->Image()), 0) << i;
  for (int i = 0; i < kNames; ++i) ASSERT_NE(table.SymTabFind(VStringPrintf("B%05d", i), nullptr), nullptr) << i;
  // Multiples of 7 from 0 to 4998 make 715 A names, and 5006 / 7 rounds down to the same 715.
  EXPECT_EQ(table.arg_no, kNames + (kNames + 6) / 7);
}

}  // namespace
