// Blocks: by transformation and by node, failures handed on, search-only
// runs that leave the tree alone, and the program block.
#include "xfm_support.h"

namespace {

// root: STMT_LIST(1, 2, 3)
VogExpr* Tree() { return new VogExprOper(STMT_LIST, Num(1), Num(2), Num(3)); }

// Acts at a leaf equal to data (or every leaf when data is 0): with the apply
// flag 1 it adds 100 to the leaf's value.
unsigned char Bump(XfmProbe* self, VogExpr* node, int apply, VogTokenList*) {
  if (node->oper != INT_NUM_CONST || (self->data && node->IntValue() != self->data)) return VOG_XFM_NOT_APPLICABLE;
  VogTransform::WillTransform(self, 0);
  if (apply) node->SetValue(node->IntValue() + 100);
  return 0;
}

struct Members {
  std::vector<std::string> log;
  XfmBlock block{VString("Blk"), VString("d")};
  XfmProbe* a;
  XfmProbe* b;
  Members(XfmProbe::Action act_a, XfmProbe::Action act_b) {
    ClearAppliedTransforms();
    a = new XfmProbe("A", act_a);
    b = new XfmProbe("B", act_b);
    a->log = b->log = &log;
    block.AddRef(a, 1);
    block.AddRef(b, 1);
  }
};

TEST(XfmBlock, EmptyOrDisabledBlocksDoNothing) {
  Members m(Bump, Bump);
  VogExpr* root = Tree();
  XfmBlock empty;
  for (XfmBlock* blk : {&empty, &m.block}) {
    for (int by_trans : {1, 0}) {
      blk->by_trans_first = by_trans;
      if (blk == &m.block) m.block.refs[0].enabled = m.block.refs[1].enabled = 0;
      EXPECT_EQ(blk->ApplyOnce(root, 1, nullptr, nullptr), 'A');
      EXPECT_EQ(blk->ApplyAll(root, 1, nullptr, nullptr), 0);
    }
  }
  EXPECT_TRUE(m.log.empty());
  delete root;
}

TEST(XfmBlock, ByTransformationAndByNode) {
  struct Case {
    int by_trans_first;
    std::vector<std::string> log;
    std::vector<int> values;
  } cases[] = {
      // B sees the subtree only after A ran over all of it.
      {1, {"A@STMT_LIST", "A@1", "A@2", "A@3", "B@STMT_LIST", "B@1", "B@102", "B@3"}, {1, 102, 103}},
      // Node by node: where A applies, B does not run.
      {0, {"A@STMT_LIST", "B@STMT_LIST", "A@1", "B@1", "A@2", "A@3", "B@3"}, {1, 102, 103}},
  };
  for (const Case& c : cases) {
    Members m(Bump, Bump);
    m.a->data = 2;
    m.b->data = 3;
    m.block.by_trans_first = c.by_trans_first;
    VogExpr* root = Tree();
    VogTokenList messages;
    EXPECT_EQ(m.block.ApplyAll(root, 1, &messages, nullptr), 0);
    EXPECT_EQ(m.log, c.log);
    std::vector<int> values;
    for (int i = 0; i < root->arg_no; ++i) values.push_back(static_cast<int>(root->Args(i)->IntValue()));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(AppliedCount("A"), 1);
    EXPECT_EQ(AppliedCount("B"), 1);
    delete root;
  }
  // ApplyOnce: the first member that applies acts, the next is not tried.
  Members m(Bump, Bump);
  VogExpr* root = Tree();
  EXPECT_EQ(m.block.ApplyOnce(root->Args(0), 1, nullptr, nullptr), 0);
  EXPECT_EQ(m.log, (std::vector<std::string>{"A@1"}));
  delete root;
}

TEST(XfmBlock, MemberFailureIsHandedOn) {
  auto fail_at_2 = [](XfmProbe*, VogExpr* node, int, VogTokenList*) -> unsigned char {
    return node->oper == INT_NUM_CONST && node->IntValue() == 2 ? 77 : VOG_XFM_NOT_APPLICABLE;
  };
  for (int by_trans : {1, 0}) {
    Members m(fail_at_2, Bump);
    m.block.by_trans_first = by_trans;
    VogExpr* root = Tree();
    EXPECT_EQ(m.block.ApplyAll(root, 1, nullptr, nullptr), 77);
    EXPECT_EQ(m.b->calls, by_trans ? 0 : 2);  // by node, B was tried at the root and at 1
    delete root;
  }
  // A member that cannot be loaded: the message and its code before any
  // member runs.
  Members m(Bump, Bump);
  VogTransformRef missing;
  missing.name = VString("NotStoredAnywhere");
  missing.enabled = 1;
  m.block.InsRef(missing, 0);
  VogExpr* root = Tree();
  VogTokenList messages;
  EXPECT_EQ(m.block.ApplyAll(root, 1, &messages, nullptr), 'n');
  EXPECT_EQ(m.block.ApplyOnce(root, 1, &messages, nullptr), 'n');
  EXPECT_EQ(messages.Count(), 2);
  EXPECT_TRUE(m.log.empty());
  delete root;
}

TEST(XfmBlock, SearchOnlyNeverChangesTheTree) {
  for (int by_trans : {1, 0}) {
    Members m(Bump, Bump);
    m.block.by_trans_first = by_trans;
    VogExpr* root = Tree();
    std::string before = TicText(root);
    EXPECT_EQ(m.block.ApplyAll(root, 0, nullptr, nullptr), 0);
    EXPECT_EQ(TicText(root), before);
    EXPECT_GT(AppliedCount("A"), 0);
    delete root;
  }
  // The program block: found, not applied, nothing changed.
  Members m(Bump, Bump);
  XfmInitAndApplyRefdToCobolProgram prog;
  prog.AddRef(m.block.Clone(), 1);
  VogExpr* root = new VogExprOper(STMT_LIST, new VogExprOper(COBOL_PROGRAM));
  root->Args(0)->SetArg(0, Num(5));
  std::string before = TicText(root);
  EXPECT_EQ(prog.ApplyAll(root, 0, nullptr, nullptr), 0);
  EXPECT_EQ(TicText(root), before);
  delete root;
}

TEST(XfmBlock, ProgramBlock) {
  ClearAppliedTransforms();
  std::vector<std::string> log;
  XfmInitAndApplyRefdToCobolProgram prog;
  // The first member replaces the program node in its parent; the second
  // must not run then.
  XfmProbe* replace = new XfmProbe("Replace", [](XfmProbe* self, VogExpr* node, int, VogTokenList*) -> unsigned char {
    if (node->oper != COBOL_PROGRAM || self->data) return VOG_XFM_NOT_APPLICABLE;
    self->data = 1;
    VogTransform::WillTransform(self, 0);
    delete node->ReplThis(new VogExprOper(STMT_LIST));
    return 0;
  });
  XfmProbe* second = new XfmProbe("Second", Bump);
  replace->log = second->log = &log;
  prog.AddRef(replace, 1);
  prog.AddRef(second, 1);
  VogExpr* root = new VogExprOper(STMT_LIST, Num(1), new VogExprOper(COBOL_PROGRAM));
  EXPECT_EQ(prog.ApplyOnce(root->Args(0), 1, nullptr, nullptr), 'A');  // not a program
  EXPECT_EQ(prog.ApplyAll(root, 1, nullptr, nullptr), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Replace@COBOL_PROGRAM"}));
  EXPECT_EQ(root->Args(1)->oper, STMT_LIST);
  EXPECT_EQ(AppliedCount("InitAndApplyRefdToCobolProgram"), 0);  // silent
  delete root;

  // Both members run over the program, in order; a member's failure is
  // handed on.
  log.clear();
  root = new VogExprOper(STMT_LIST, new VogExprOper(COBOL_PROGRAM));
  root->Args(0)->SetArg(0, Num(5));
  EXPECT_EQ(prog.ApplyAll(root, 1, nullptr, nullptr), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Replace@COBOL_PROGRAM", "Replace@5", "Second@COBOL_PROGRAM", "Second@5"}));
  EXPECT_EQ(root->Args(0)->Args(0)->IntValue(), 105);
  second->action = [](XfmProbe*, VogExpr* node, int, VogTokenList*) -> unsigned char {
    return node->oper == INT_NUM_CONST ? 42 : VOG_XFM_NOT_APPLICABLE;
  };
  EXPECT_EQ(prog.ApplyAll(root, 1, nullptr, nullptr), 42);
  delete root;
}

}  // namespace
