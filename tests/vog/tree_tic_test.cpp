#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lbase/strlist.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"
#include "tree_support.h"

namespace {

std::string PutTree(VogExpr* root) {
  std::ostringstream os;
  VogPutTicTree(root, os);
  return os.str();
}

int GetTree(const std::string& text, VogExpr** root, VString& err) {
  std::istringstream is(text);
  return VogGetTicTree(is, root, err);
}

// A small program-shaped tree with tokens, every leaf class and links.
VogExpr* SampleTree() {
  int f = VogRegisterSrcFile(VString("tree-sample.cbl"));
  VogExprOper* prog = new VogExprOper(COBOL_PROGRAM);
  VogExprOper* table = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  prog->SetArg(PROG_SYMBOL_TABLE, table, -1, 0);
  VogSymTabElt* elt = table->SymTabFindOrAdd(VString("FOO"));
  elt->cat = CAT_DATA;
  VogLink to_elt{elt, -1};
  VogNamedObjDef* def = new VogNamedObjDef(10, to_elt, VogLinkList());
  VogExprOper* names = new VogExprOper(OF_IN_LIST, new VogNameUse(to_elt));
  VogNamedObjUse* use = new VogNamedObjUse(names);
  use->cat = CAT_DATA;
  use->SetDef(def);
  VogTxtPosnRange r;
  r.beg = VogTxtPosn(12, f, 7);
  r.end = VogTxtPosn(12, f, 9);
  VogToken* t = new VogToken(TK_USER_DEFD_WORD, VString("FOO"), r);
  use->ArgSlots(0)->tokens.Append(&t);
  VogExprOper* items = new VogExprOper(STMT_LIST, def, use, new VogIntNumConst(VString("-42"), -42),
                                       new VogStrConst(VString("'IT''S'")), new VogCharString(VString("X(3)")),
                                       new VogTokenString(VString("tok")), new VogRealNumConst(VString("1.5")),
                                       new VogNullNode());
  items->ArgSlots(2)->state = 1;
  items->ArgSlots(2)->src_order = 3;
  items->from_src = 1;
  prog->SetArg(0, items, -1, 0);
  return prog;
}

TEST(TreeTic, NullNodeExample) {
  VogNullNode n;
  std::string text = PutTree(&n);
  const VStringCountArray& reg = VogSrcFileNames();
  std::ostringstream head;
  head << reg.count << '\n';
  for (int k = 0; k < reg.count; ++k) head << reg.cells[k].text.Len() << ':' << reg.cells[k].text.CStr();
  head << "1\n\no1:0:0:0:#";
  EXPECT_EQ(text, head.str());
  VogExpr* back = nullptr;
  VString err;
  ASSERT_EQ(GetTree(text, &back, err), 0) << err.CStr();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->oper, NULL_NODE);
  delete back;
}

TEST(TreeTic, RoundTripSameTextAndSoundTree) {
  TreeMsgCatcher cat;
  VogExpr* tree = SampleTree();
  std::string t1 = PutTree(tree);
  VogExpr* back = nullptr;
  VString err;
  ASSERT_EQ(GetTree(t1, &back, err), 0) << err.CStr();
  std::string t2 = PutTree(back);
  EXPECT_EQ(t1, t2);
  VogTokenList msgs;
  EXPECT_EQ(VogCheckTree(back, &msgs), 0);
  EXPECT_TRUE(msgs.IsEmpty());
  EXPECT_EQ(cat.Count(), 0u);
  // Links came back: the use points at the definition, which lists it.
  VogExpr* items = back->Args(0);
  VogNamedObjDef* def = static_cast<VogNamedObjDef*>(items->Args(0));
  VogNamedObjUse* use = static_cast<VogNamedObjUse*>(items->Args(1));
  EXPECT_EQ(use->def.target, def);
  EXPECT_EQ(def->uses.Nth(0).target, use);
  EXPECT_STREQ(def->Image()->CStr(), "FOO");
  EXPECT_EQ(items->Args(2)->IntValue(), -42);
  EXPECT_STREQ(items->Args(3)->Image()->CStr(), "'IT''S'");
  EXPECT_TRUE(static_cast<VogStrConst*>(items->Args(3))->value.IsEmpty());
  EXPECT_EQ(items->Args(5)->oper, TOKEN_STRING);
  EXPECT_EQ(items->from_src, 1u);
  EXPECT_EQ(items->ArgSlots(2)->src_order, 3);
  VogToken* tok = use->ArgSlots(0)->tokens.first->token;
  EXPECT_EQ(tok->range.beg.line, 12);
  EXPECT_EQ(tok->range.beg.col, 7);
  EXPECT_STREQ(VogSrcFileName(tok->range.beg.file_ix).CStr(), "tree-sample.cbl");
  // Node numbers are 0..n-1 in pre-order.
  EXPECT_EQ(back->node_ix, 0);
  EXPECT_EQ(items->node_ix, 1);
  delete back;
  delete tree;
}

// Late in a run that has read more files than a position's file index
// tells apart, a tree read back names its files: one written in the run,
// and one whose text lists more file names than that (as a tree of a long
// run written by an earlier edition does) with its positions on one of the
// first 256.
TEST(TreeTic, FileNamesLateInALongRun) {
  for (int k = 0; k < 300; ++k) VogRegisterSrcFile(VString(("long-run-" + std::to_string(k) + ".cbl").c_str()));
  VogExpr* tree = SampleTree();
  const std::string text = PutTree(tree);
  const VStringCountArray& reg = VogSrcFileNames();
  std::string head = std::to_string(reg.count) + "\n";
  for (int k = 0; k < reg.count; ++k) head += std::to_string(reg.cells[k].text.Len()) + ":" + reg.cells[k].text.CStr();
  ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
  const int sample = VogSrcFileNames().FindOrAdd(VString("tree-sample.cbl"), 0, 0);
  ASSERT_GT(sample, 0);
  std::string long_head = "300\n";
  for (int k = 0; k < 300; ++k) {
    const std::string name = k == 0 ? "-(bad)-" : k == sample ? "old-run.cbl" : "old-" + std::to_string(k) + ".cbl";
    long_head += std::to_string(name.size()) + ":" + name;
  }
  const std::pair<std::string, const char*> cases[] = {{text, "tree-sample.cbl"},
                                                       {long_head + text.substr(head.size()), "old-run.cbl"}};
  for (const auto& [tic, name] : cases) {
    VogExpr* back = nullptr;
    VString err;
    ASSERT_EQ(GetTree(tic, &back, err), 0) << err.CStr();
    VogExpr* use = back->Args(0)->Args(1);
    EXPECT_STREQ(VogSrcFileName(use->ArgSlots(0)->tokens.first->token->range.beg.file_ix).CStr(), name);
    delete back;
  }
  delete tree;
}

TEST(TreeTic, CorruptAndTruncatedTextFailsCleanly) {
  TreeMsgCatcher cat;
  VogExpr* tree = SampleTree();
  std::string text = PutTree(tree);
  delete tree;
  // Every prefix of a good text fails with a code and no root.
  for (size_t n = 0; n < text.size(); ++n) {
    VogExpr* back = reinterpret_cast<VogExpr*>(1);
    VString err;
    int r = GetTree(text.substr(0, n), &back, err);
    EXPECT_NE(r, 0) << n;
    EXPECT_EQ(back, nullptr) << n;
  }
  // Single-byte damage never crashes; a failure leaves no root.
  for (size_t n = 0; n < text.size(); ++n) {
    for (char ch : {'x', '9', '\n', '#', ':', '-', '1'}) {
      std::string bad = text;
      bad[n] = ch;
      VogExpr* back = nullptr;
      VString err;
      int r = GetTree(bad, &back, err);
      if (r) {
        EXPECT_EQ(back, nullptr);
      }
      delete back;
    }
  }
}

TEST(TreeTic, RandomDamageNeverCrashes) {
  TreeMsgCatcher cat;
  VogExpr* tree = SampleTree();
  std::string text = PutTree(tree);
  delete tree;
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const char alphabet[] = "0123456789:#-=&\nTo[],ns1|";
  for (int round = 0; round < 1500; ++round) {
    std::string bad = text;
    int edits = 1 + next() % 4;
    for (int e = 0; e < edits && !bad.empty(); ++e) {
      size_t at = next() % bad.size();
      char ch = alphabet[next() % (sizeof(alphabet) - 1)];
      switch (next() % 3) {
        case 0:
          bad[at] = ch;
          break;
        case 1:
          bad.erase(at, 1);
          break;
        default:
          bad.insert(at, 1, ch);
          break;
      }
    }
    VogExpr* back = nullptr;
    VString err;
    if (GetTree(bad, &back, err) == 0) {
      VogTokenList msgs;
      VogCheckTree(back, &msgs);
      std::ostringstream again;
      VogPutTicTree(back, again);
      delete back;
    } else {
      EXPECT_EQ(back, nullptr);
    }
  }
}

TEST(TreeTic, ReaderFailureCodes) {
  VString err;
  VogExpr* back = nullptr;
  // Not a node start.
  EXPECT_EQ(GetTree("0\n1\nx", &back, err), '<');
  EXPECT_STREQ(err.CStr(), "VogExpr::GetTicOp: bad start for operation");
  // CMP_EQ (830) with 3 slots.
  EXPECT_EQ(GetTree("0\n1\n\no830:3:0:0:#", &back, err), '@');
  EXPECT_STREQ(err.CStr(), "Bad number of args for oper: 3. Expected: 2");
  EXPECT_EQ(GetTree("0\n1\n\no1500:0:0:0:#", &back, err), '@');
  // Two nodes numbered 1.
  EXPECT_EQ(GetTree("0\n3\n\no441:2:0:0:#0:-1:#1\no1:0:0:1:#0:-1:#1\no1:0:0:1:#", &back, err), '=');
  EXPECT_STREQ(err.CStr(), "Node with this index busy");
  EXPECT_EQ(GetTree("0\n1\n\no1:0:0:5:#", &back, err), '=');
  EXPECT_STREQ(err.CStr(), "Node index 5 out of range");
  // Bad child marker.
  EXPECT_EQ(GetTree("0\n1\n\no441:1:0:0:#0:-1:#7", &back, err), '<');
  EXPECT_STREQ(err.CStr(), "VogExprOper::GetTic: bad arg code '7'");
  // Negative state word.
  EXPECT_EQ(GetTree("0\n2\n\no441:1:0:0:#-1:-1:#0", &back, err), ';');
  // An absurd node count is refused before anything is allocated.
  EXPECT_NE(GetTree("0\n2000000000\n\no1:0:0:0:#", &back, err), 0);
  EXPECT_EQ(back, nullptr);
  // Nesting deeper than the limit fails instead of exhausting the stack.
  std::string deep = "0\n100000\n";
  for (int i = 0; i < VOG_TIC_MAX_DEPTH + 1000; ++i) deep += "\no441:1:0:" + std::to_string(i) + ":#0:-1:#1";
  EXPECT_EQ(GetTree(deep, &back, err), '<');
  EXPECT_EQ(back, nullptr);
  EXPECT_NE(std::string(err.CStr()).find("nested deeper than"), std::string::npos) << err.CStr();
  // A text that claims few nodes (and is read on the caller's stack) may
  // not nest deeper than that.
  std::string claims_few = "0\n10\n";
  for (int i = 0; i < 2000; ++i) claims_few += "\no441:1:0:" + std::to_string(i) + ":#0:-1:#1";
  EXPECT_EQ(GetTree(claims_few, &back, err), '<');
  EXPECT_STREQ(err.CStr(), "VogExpr::GetTicOp: tree nested deeper than its 10 nodes");
}

// A tree as deep as the parser takes is written and read back whole (each
// way on a stack of its own).
TEST(TreeTic, DeepestParsedTreeRoundTrips) {
  VogExpr* chain = new VogIntNumConst(VString("1"), 1);
  for (int i = 1; i < VOG_MAX_TREE_DEPTH; ++i) chain = new VogExprOper(STMT_LIST, chain);
  std::ostringstream os;
  VogPutTicTree(chain, os);
  ASSERT_TRUE(os.good());
  VString err;
  VogExpr* back = nullptr;
  EXPECT_EQ(GetTree(os.str(), &back, err), 0) << err.CStr();
  EXPECT_EQ(VogTreeDepth(back), VOG_MAX_TREE_DEPTH);
  delete back;
  delete chain;
}

TEST(TreeTic, LinkListsAndResolution) {
  VogLinkList l;
  std::ostringstream os;
  l.PutTic(os);
  EXPECT_EQ(os.str(), "&");
  l.Append(VogLink{nullptr, 5});
  l.Append(VogLink{nullptr, 17});
  os.str("");
  l.PutTic(os);
  EXPECT_EQ(os.str(), "=5:=17:&");
  l.Append(VogLink{nullptr, -1});
  os.str("");
  l.PutTic(os);
  EXPECT_EQ(os.str(), "=5:=17:=4294967295:&");
  struct Case {
    const char* text;
    int result;
    int count;
  };
  const Case cases[] = {{"&", 0, 0}, {"=-1:&", 0, 1}, {"=4294967295:&", 0, 1}, {"=3:x", '<', 1}, {"=5:=17:&", 0, 2}};
  for (const auto& c : cases) {
    VogLinkList r;
    std::istringstream is(c.text);
    VString err;
    EXPECT_EQ(r.GetTic(is, err), c.result) << c.text;
    EXPECT_EQ(r.Count(), c.count) << c.text;
    if (c.result) {
      EXPECT_STREQ(err.CStr(), "VogLinkList::GetTic: bad list finisher");
    }
  }
  VogLinkList neg;
  std::istringstream is("=4294967295:&");
  VString err;
  neg.GetTic(is, err);
  EXPECT_EQ(neg.Nth(0).index, -1);
  EXPECT_EQ(neg.Nth(3).index, -1);
  EXPECT_EQ(neg.Nth(-1).target, nullptr);
  // Remove drops every cell of a node.
  VogNullNode x;
  VogLinkList two;
  two.Append(VogLink{&x, 1});
  two.Append(VogLink{nullptr, 2});
  two.Append(VogLink{&x, 3});
  two.Remove(&x);
  EXPECT_EQ(two.Count(), 1);
  // Resolution against a reader table of 5 nodes.
  TreeMsgCatcher cat;
  VogExpr* table[5] = {};
  VogExpr::tic_nodes = table;
  VogExpr::tic_node_count = 5;
  VogLink a{nullptr, -1};
  SetLinkExprFromIndex(&a);
  EXPECT_EQ(cat.Count(), 0u);
  VogLink b{nullptr, 5};
  SetLinkExprFromIndex(&b);
  EXPECT_TRUE(cat.Has("SetLinkExprFromIndex: VogLink index 5 out of range 0..5. Link nullified."));
  VogLink c{nullptr, 2};
  SetLinkExprFromIndex(&c);
  EXPECT_TRUE(cat.Has("SetLinkExprFromIndex: NULL epxression in link forwarder."));
  VogExpr::tic_nodes = nullptr;
  VogExpr::tic_node_count = 0;
}

TEST(TreeTic, UnresolvedLinkReadsBackUnresolved) {
  TreeMsgCatcher cat;
  VogNamedObjUse use(new VogExprOper(OF_IN_LIST));
  std::string text = PutTree(&use);
  EXPECT_NE(text.find(":4294967295:"), std::string::npos);
  VogExpr* back = nullptr;
  VString err;
  ASSERT_EQ(GetTree(text, &back, err), 0) << err.CStr();
  EXPECT_EQ(static_cast<VogNamedObjUse*>(back)->def.target, nullptr);
  EXPECT_EQ(static_cast<VogNamedObjUse*>(back)->def.index, -1);
  delete back;
  // A link to a node number that was never read: reported, the read succeeds.
  std::string dangling = "0\n2\n\no806:1:0:0:#0:-1:#0" "10:7:";
  EXPECT_EQ(GetTree(dangling, &back, err), 0);
  EXPECT_TRUE(cat.Has("out of range"));
  delete back;
}

TEST(TreeTic, CheckTreeFindsDuplicatesAndStrayLinks) {
  VogExprOper l(STMT_LIST, new VogIntNumConst(1));
  VogExpr* shared = new VogIntNumConst(2);
  l.AddArg(shared);
  // Force one node into two slots (the editing operations never do this).
  l.AddArg(nullptr);
  l.ArgSlots(2)->arg = shared;
  VogTokenList msgs;
  EXPECT_EQ(VogCheckTree(&l, &msgs), '%');
  ASSERT_EQ(msgs.Count(), 1);
  EXPECT_STREQ(msgs.first->token->text.CStr(), "INT_NUM_CONST appears in the tree more than one time");
  EXPECT_EQ(msgs.first->token->kind, MSG_ERR);
  l.ArgSlots(2)->arg = nullptr;
  // A definition listing a use outside the tree: nullified, then ENULL.
  VogNamedObjDef* def = new VogNamedObjDef(10, VogLink(), VogLinkList());
  VogNamedObjUse outside(new VogExprOper(OF_IN_LIST));
  def->uses.Append(VogLink{&outside, -1});
  l.AddArg(def);
  VogTokenList m2;
  EXPECT_EQ(VogCheckTree(&l, &m2), '%');
  ASSERT_EQ(m2.Count(), 2);
  EXPECT_STREQ(m2.first->token->text.CStr(), "Link at NAMED_OBJ_DEF points to non-tree node NAMED_OBJ_USE. Link nullified.");
  EXPECT_STREQ(m2.first->next->token->text.CStr(), "One of the links at NAMED_OBJ_DEF is ENULL.");
  EXPECT_EQ(def->uses.Nth(0).target, nullptr);
}

// A list node is not held to 16-bit counts: a symbol table of more names
// than that keeps its order, and its text reads back whole.
TEST(TreeTic, ListOfMoreThan65535ChildrenRoundTrips) {
  TreeMsgCatcher cat;
  VogExprOper* prog = new VogExprOper(COBOL_PROGRAM);
  VogExprOper* table = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  prog->SetArg(PROG_SYMBOL_TABLE, table, -1, 0);
  const int kNames = 70000;
  for (int i = 0; i < kNames; ++i) {
    int k = static_cast<int>((i * 7919L) % kNames);  // every number once, out of order
    table->SymTabFindOrAdd(VStringPrintf("N%06d", k));
  }
  ASSERT_EQ(table->arg_no, kNames);
  for (int i = 1; i < kNames; ++i)
    ASSERT_LT(VogSymNameCompare(*table->Args(i - 1)->Image(), *table->Args(i)->Image()), 0) << i;
  std::string t1 = PutTree(prog);
  EXPECT_NE(t1.find("\no9:70000:"), std::string::npos);
  VogExpr* back = nullptr;
  VString err;
  ASSERT_EQ(GetTree(t1, &back, err), 0) << err.CStr();
  VogExpr* back_table = back->Args(PROG_SYMBOL_TABLE);
  ASSERT_EQ(back_table->arg_no, kNames);
  EXPECT_NE(back_table->SymTabFind(VString("N069999"), nullptr), nullptr);
  EXPECT_EQ(PutTree(back), t1);
  EXPECT_EQ(cat.Count(), 0u);
  delete back;
  delete prog;
}

// A damaged text that lists one use twice: the repeat is dropped and
// reported, so that the use leaves no cell behind when it goes.
TEST(TreeTic, RepeatedLinkListMemberIsDropped) {
  TreeMsgCatcher cat;
  VogExpr* tree = SampleTree();
  std::string text = PutTree(tree);
  VogExprOper* items = static_cast<VogExprOper*>(tree->Args(0));
  std::string once = "=" + std::to_string(items->Args(1)->node_ix) + ":&";
  size_t at = text.rfind(once);  // after the file names, which earlier tests may have filled
  ASSERT_NE(at, std::string::npos);
  text.insert(at, once.substr(0, once.size() - 1));
  delete tree;
  VogExpr* back = nullptr;
  VString err;
  ASSERT_EQ(GetTree(text, &back, err), 0) << err.CStr();
  EXPECT_TRUE(cat.Has("repeated link-list member"));
  VogNamedObjDef* def = static_cast<VogNamedObjDef*>(back->Args(0)->Args(0));
  EXPECT_EQ(def->uses.Count(), 1);
  delete back->Args(0)->DelArg(1, 1, 0);  // the use goes first: its cell goes with it
  EXPECT_EQ(def->uses.Count(), 0);
  delete back;
}

// Cells leave a link list from either end or the middle, and appends go on
// after whatever cell is last.
TEST(TreeTic, LinkListRemovesOneCellAnywhere) {
  VogNullNode n[4];
  struct Case {
    int gone;
    const char* after;
  };
  const Case cases[] = {{0, "123"}, {1, "023"}, {2, "013"}, {3, "012"}};
  for (const Case& c : cases) {
    VogLinkList l;
    for (int i = 0; i < 4; ++i) l.Append(VogLink{&n[i], i});
    l.RemoveOne(&n[c.gone]);
    l.Append(VogLink{nullptr, 9});
    std::string got;
    for (VogLinkCell* k = l.first; k; k = k->next) got += static_cast<char>('0' + k->link.index);
    EXPECT_EQ(got, std::string(c.after) + "9") << c.gone;
    EXPECT_EQ(l.last->link.index, 9);
  }
  VogLinkList one;
  one.Append(VogLink{&n[0], 0});
  one.RemoveOne(&n[1]);
  one.RemoveOne(&n[0]);
  EXPECT_EQ(one.first, nullptr);
  EXPECT_EQ(one.last, nullptr);
}

TEST(TreeTic, DumpForms) {
  std::ostringstream os;
  VogExpr::dump_indent = 1;
  VogIntNumConst three(3);
  three.Dump(os);
  EXPECT_EQ(os.str(), ". INT_NUM_CONST image=3 value=3\n");
  VogExpr::dump_indent = 0;
  os.str("");
  VogExprOper n(AR_UN_MINUS, new VogIntNumConst(3));
  n.ArgSlots(0)->state = 1;
  n.Args(0)->from_src = 1;
  n.Dump(os);
  EXPECT_EQ(os.str(), "AR_UN_MINUS\n 1$ 0$-1. INT_NUM_CONST image=3 value=3\n");
  os.str("");
  VogExpr::dump_level = 2;
  three.Dump(os);
  VogExpr::dump_level = 1;
  EXPECT_NE(os.str().find(" #"), std::string::npos);
  EXPECT_EQ(os.str().find("genp="), std::string::npos);
}

}  // namespace
