// The tree iterator and the searches that never change the tree.
#include "xfm_support.h"

namespace {

// Collects labels from wherever the iterator stands until a step gives null. The node it starts on
// is not listed, since each step moves before it answers.
std::vector<std::string> Walk(VogTreeIterator& it, bool forward) {
  std::vector<std::string> out;
  while (VogExpr* n = forward ? it.Next() : it.Prev()) out.push_back(XfmLabel(n));
  return out;
}

// R(A(X), B) as STMT_LIST(EX_LIST(1), 2).
VogExpr* Tree() { return new VogExprOper(STMT_LIST, new VogExprOper(EX_LIST, Num(1)), Num(2)); }

// Matches a number leaf whose value equals the probe's data. WillTransform comes before the check
// of apply, so a search counts as a find too, while the leaf is set to 0 only when applying.
unsigned char AtOne(XfmProbe* self, VogExpr* node, int apply, VogTokenList*) {
  if (node->oper != INT_NUM_CONST || node->IntValue() != self->data) return VOG_XFM_NOT_APPLICABLE;
  VogTransform::WillTransform(self, 0);
  if (apply) node->SetValue(0);
  return 0;
}

TEST(XfmSearch, IteratorStepsInPreOrder) {
  VogExpr* root = Tree();
  VogTreeIterator it(root);
  EXPECT_EQ(Walk(it, true), (std::vector<std::string>{"EX_LIST", "1", "2"}));
  // Going backward from leaf 2 the walk ends with the root itself, which the forward walk,
  // starting there, never lists.
  it.current = root->Args(1);
  EXPECT_EQ(Walk(it, false), (std::vector<std::string>{"1", "EX_LIST", "STMT_LIST"}));

  VogExpr* leaf = Num(5);
  VogTreeIterator single(leaf);
  EXPECT_EQ(single.Next(), nullptr);
  EXPECT_EQ(single.Prev(), nullptr);
  delete leaf;

  // An empty slot ends a forward iteration there.
  VogExpr* gap = new VogExprOper(COBOL_PROGRAM);
  VogTreeIterator git(gap);
  EXPECT_EQ(git.Next(), nullptr);
  EXPECT_EQ(git.current, nullptr);
  delete gap;

  auto every = [](VogExpr*, int) { return 1; };
  auto leaves = [](VogExpr* n, int) { return n->oper == INT_NUM_CONST ? 1 : 0; };
  // The whole tree is gathered although the walk before has run off its front: STMT_LIST, EX_LIST,
  // 1 and 2. The root fills no argument slot, hence its index of -1.
  VogLinkList* all = it.FindAll(every, 0);
  ASSERT_EQ(all->Count(), 4);
  EXPECT_EQ(all->Nth(0).target, root);
  EXPECT_EQ(all->Nth(0).index, -1);
  EXPECT_EQ(all->Nth(3).target, root->Args(1));
  delete all;
  // Each hit becomes the current node, so the next call goes on behind it.
  it.current = root;
  EXPECT_EQ(it.FindNext(leaves, 0), root->Args(0)->Args(0));
  EXPECT_EQ(it.FindNext(leaves, 0), root->Args(1));
  EXPECT_EQ(it.FindNext(leaves, 0), nullptr);
  it.current = root->Args(1);
  EXPECT_EQ(it.FindPrev(leaves, 0), root->Args(0)->Args(0));
  delete root;
}

TEST(XfmSearch, SearchesFindWithoutChanging) {
  ClearAppliedTransforms();
  VogExpr* root = Tree();
  std::string before = TicText(root);
  VogTokenList messages;
  XfmProbe nowhere("Nowhere");
  VogTreeIterator it(root);
  EXPECT_EQ(VogTransform::SearchNext(&nowhere, &it, &messages), 'D');
  it.current = nullptr;
  EXPECT_EQ(VogTransform::SearchNext(&nowhere, &it, &messages), 'D');

  XfmProbe at_one("AtOne", AtOne);
  at_one.data = 1;
  it.current = root;
  EXPECT_EQ(VogTransform::SearchNext(&at_one, &it, &messages), 0);
  EXPECT_EQ(it.current, root->Args(0)->Args(0));
  EXPECT_EQ(VogTransform::SearchNext(&at_one, &it, &messages), 'D');
  it.current = root->Args(1);
  EXPECT_EQ(VogTransform::SearchPrev(&at_one, &it, &messages), 0);
  EXPECT_EQ(it.current, root->Args(0)->Args(0));

  VogLinkList found;
  // The iterator still stands on the matching leaf, yet that leaf is found: SearchAll does not
  // start behind the current node.
  EXPECT_EQ(VogTransform::SearchAll(&at_one, &it, &found, &messages), 0);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.Nth(0).target, root->Args(0)->Args(0));

  int hit = -1;
  EXPECT_EQ(VogTransform::TestAt(&at_one, root->Args(0)->Args(0), &hit, &messages), 0);
  EXPECT_EQ(hit, 1);
  // A node that does not match is no error: the code stays 0 and only hit tells the difference.
  // Other codes, like the 9 below, are passed on.
  EXPECT_EQ(VogTransform::TestAt(&at_one, root, &hit, &messages), 0);
  EXPECT_EQ(hit, 0);
  XfmProbe failing("Failing", [](XfmProbe*, VogExpr*, int, VogTokenList*) -> unsigned char { return 9; });
  EXPECT_EQ(VogTransform::TestAt(&failing, root, &hit, &messages), 9);
  EXPECT_EQ(VogTransform::SearchAll(&failing, &it, &found, &messages), 9);

  EXPECT_EQ(TicText(root), before);
  // One each from SearchNext, SearchPrev, SearchAll and TestAt; the search ending in 'D' and the
  // test at the root add none.
  EXPECT_EQ(AppliedCount("AtOne"), 4);  // every find is counted
  ClearAppliedTransforms();
  delete root;
}

}  // namespace
