// SearchTransform, WillTransform, ApplyAll with the walker, InitAll and
// ApplyUntilDone.
#include "lbase/debug.h"
#include "xfm_support.h"

namespace {

// root: STMT_LIST(1, EX_LIST(2, 3), 4)
VogExpr* SmallTree() { return new VogExprOper(STMT_LIST, Num(1), new VogExprOper(EX_LIST, Num(2), Num(3)), Num(4)); }

// Acts at the number leaf equal to data: counts, and with the apply flag 1
// replaces it by data * 10.
unsigned char ReplaceLeaf(XfmProbe* self, VogExpr* node, int apply, VogTokenList*) {
  if (node->oper != INT_NUM_CONST || node->IntValue() != self->data) return VOG_XFM_NOT_APPLICABLE;
  // This call does the counting, so it stands before the check of apply: a search-only run is
  // counted too, while the tree stays as it is.
  VogTransform::WillTransform(self, 0);
  if (!apply) return 0;
  // ReplThis hands back the old leaf, which is freed at once, so node must not be used after this
  // line.
  delete node->ReplThis(Num(self->data * 10));
  return 0;
}

// The map of applied transformations is global and outlives a test, so it is emptied on both sides
// of each one. A probe writes to log only after the test has pointed its own log member there.
struct Fixture {
  std::vector<std::string> log;
  VogTokenList messages;
  Fixture() { ClearAppliedTransforms(); }
  ~Fixture() { ClearAppliedTransforms(); }
};

TEST(XfmApply, NothingToDo) {
  Fixture f;
  XfmProbe t("T");
  t.log = &f.log;
  VogExprOper null_node(NULL_NODE);
  // A NULL_NODE as root counts as nothing to do: the answer is 0 and the probe is not called.
  EXPECT_EQ(t.ApplyAll(&null_node, 1, &f.messages, nullptr), 0);
  VogTransWalkContext c = {&t, 1, nullptr, &f.messages};
  // The walker itself answers 'A' when nothing applied, whereas ApplyAll turns that into 0, as the
  // full walk below shows.
  EXPECT_EQ(VogTransWalker(nullptr, &c), 'A');
  EXPECT_TRUE(f.log.empty());

  // 'A' everywhere: every node once, in pre-order; the map is unchanged.
  VogExpr* root = SmallTree();
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"T@STMT_LIST", "T@1", "T@EX_LIST", "T@2", "T@3", "T@4"}));
  EXPECT_EQ(VogAppliedTransformCount, 0);
  // The transformation stack and the expression path are globals too, and a run has to leave them
  // empty for the next one.
  EXPECT_EQ(VogTransformStackDepth, 0);
  EXPECT_EQ(VogTransExprPath.top, 0);
  delete root;
}

TEST(XfmApply, SearchOnlyCountsAndReportsWithoutChanging) {
  struct Case {
    int find_only;
    const char* text;
  } cases[] = {{0, "968 Applied T (a probe)"}, {1, "968 Found T (a probe)"}};
  // The apply argument is 0 in both cases, so the word in the message, Applied or Found, follows
  // from VogFindOnly alone.
  for (const Case& c : cases) {
    Fixture f;
    VogConvInfo = 1;
    VogFindOnly = c.find_only;
    XfmProbe t("T", ReplaceLeaf);
    t.data = 3;
    VogExpr* root = SmallTree();
    // The whole tree is compared as text, which would show a change at any depth.
    std::string before = TicText(root);
    EXPECT_EQ(t.ApplyAll(root, 0, &f.messages, nullptr), 0);
    EXPECT_EQ(TicText(root), before);
    EXPECT_EQ(AppliedCount("T"), 1);
    EXPECT_EQ(MessageTexts(f.messages), (std::vector<std::string>{c.text}));
    // Both switches are global, so each case sets them back before the next test can see them.
    VogConvInfo = 0;
    VogFindOnly = 0;
    delete root;
  }
}

TEST(XfmApply, ReplacingTheCurrentNodeGoesOnWithTheNextSibling) {
  Fixture f;
  // Replaces EX_LIST(2, 3) by EX_LIST(5, 6): the replacement's children are
  // not visited, the walk goes on with 4.
  XfmProbe t("T", [](XfmProbe* self, VogExpr* node, int, VogTokenList*) -> unsigned char {
    if (node->oper != EX_LIST || node->IntValue() == 99) return VOG_XFM_NOT_APPLICABLE;
    // The replacement is an EX_LIST as well; asking for a first child of 2 keeps the probe from
    // acting on its own result, which starts with 5.
    if (node->Args(0)->IntValue() != 2) return VOG_XFM_NOT_APPLICABLE;
    VogTransform::WillTransform(self, 0);
    delete node->ReplThis(new VogExprOper(EX_LIST, Num(5), Num(6)));
    return 0;
  });
  t.log = &f.log;
  VogExpr* root = SmallTree();
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"T@STMT_LIST", "T@1", "T@EX_LIST", "T@4"}));
  EXPECT_EQ(root->Args(1)->Args(0)->IntValue(), 5);
  EXPECT_EQ(AppliedCount("T"), 1);

  // SearchTransform answers the deepest node still in place as the node to
  // go on at: here the parent of the replaced leaf.
  XfmProbe r("R", ReplaceLeaf);
  r.data = 6;
  VogExpr* at = nullptr;
  // Index 1 is the 6 that r looks for. ReplaceLeaf frees it during the search, so leaf is fetched
  // anew before the second one.
  VogExpr* leaf = root->Args(1)->Args(1);
  EXPECT_EQ(VogTransform::SearchTransform(&r, leaf, 1, &f.messages, &at), 0);
  EXPECT_EQ(at, root->Args(1));
  // Nothing applied: the node itself.
  leaf = root->Args(1)->Args(0);
  EXPECT_EQ(VogTransform::SearchTransform(&r, leaf, 1, &f.messages, &at), 'A');
  EXPECT_EQ(at, leaf);
  delete root;
}

TEST(XfmApply, ReplacingTheParentVisitsTheSameSlotAgain) {
  Fixture f;
  // At 2, the parent EX_LIST(2, 3) is replaced by EX_LIST(7, 8) in the root.
  XfmProbe t("T", [](XfmProbe* self, VogExpr* node, int, VogTokenList*) -> unsigned char {
    if (node->oper != INT_NUM_CONST || node->IntValue() != 2) return VOG_XFM_NOT_APPLICABLE;
    VogTransform::WillTransform(self, 0);
    // node is a child of the list freed here, so neither may be used afterwards; the callback goes
    // straight to its return.
    delete node->parent->ReplThis(new VogExprOper(EX_LIST, Num(7), Num(8)));
    return 0;
  });
  t.log = &f.log;
  VogExpr* root = SmallTree();
  // The walker of the old parent answers 'B' too; the root visits the slot
  // again.
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 0);
  // At 2 the old list goes, so its 3 is never reached. The root then looks at slot 1 again, finds
  // the new list and visits it with 7 and 8 before going on to 4. No leaf equals 2 any more, so
  // the probe doesn't act a second time.
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"T@STMT_LIST", "T@1", "T@EX_LIST", "T@2", "T@EX_LIST", "T@7", "T@8", "T@4"}));
  EXPECT_EQ(VogTransExprPath.top, 0);

  // A walk that starts at the old parent itself answers 'B': its root was
  // detached.
  f.log.clear();
  VogExpr* inner = root->Args(1);
  // Puts a leaf 2 back into the tree, so that the probe acts once more, now in a walk that starts
  // at the list it replaces.
  delete inner->ReplThis(new VogExprOper(EX_LIST, Num(2), Num(3)));
  inner = root->Args(1);
  // The probe frees inner during this call, so from here on the test uses root alone.
  EXPECT_EQ(t.ApplyAll(inner, 1, &f.messages, nullptr), 'B');
  delete root;
}

TEST(XfmApply, LosingTheNextSiblingRestartsTheChildren) {
  Fixture f;
  HookCatcher hook;
  // At 1, the next sibling 2 is deleted (once).
  XfmProbe t("T", [](XfmProbe* self, VogExpr* node, int, VogTokenList*) -> unsigned char {
    // data serves as a done flag. The walk comes back to 1 after the restart, and without the flag
    // the probe would then delete 3, which has moved up to index 1.
    if (self->data || node->oper != INT_NUM_CONST || node->IntValue() != 1) return VOG_XFM_NOT_APPLICABLE;
    VogTransform::WillTransform(self, 0);
    self->data = 1;
    delete node->parent->Args(1)->DelThis();
    return 0;
  });
  t.log = &f.log;
  VogExpr* root = new VogExprOper(STMT_LIST, Num(1), Num(2), Num(3));
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 0);
  EXPECT_EQ(HookCatcher::Texts(), (std::vector<std::string>{"VogTransWalker: next expression to be transformed was lost"}));
  // The 2 is deleted before its turn, so it has no entry. The restart at the first child explains
  // the second T@1, after which the walk finds 3 in the normal way.
  EXPECT_EQ(f.log, (std::vector<std::string>{"T@STMT_LIST", "T@1", "T@1", "T@3"}));
  delete root;
}

TEST(XfmApply, FailureEndsEveryWalk) {
  Fixture f;
  XfmProbe t("T", [](XfmProbe*, VogExpr* node, int, VogTokenList*) -> unsigned char {
    return node->oper == INT_NUM_CONST && node->IntValue() == 2 ? 77 : VOG_XFM_NOT_APPLICABLE;
  });
  t.log = &f.log;
  VogExpr* root = SmallTree();
  // The 77 passes unchanged through the walks of the EX_LIST and of the root, so neither 3 nor 4
  // is visited after 2.
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 77);
  EXPECT_EQ(f.log.back(), "T@2");
  // A walk that ends early must unwind the path and the stack just as a complete one does.
  EXPECT_EQ(VogTransExprPath.top, 0);
  EXPECT_EQ(VogTransformStackDepth, 0);
  delete root;
}

TEST(XfmApply, CutOffSkipsNestedPrograms) {
  Fixture f;
  XfmProbe t("T");
  t.log = &f.log;
  t.cut_off = VogIsOtherProgramNode;
  VogExpr* root = new VogExprOper(STMT_LIST, Num(1), new VogExprOper(COBOL_PROGRAM), Num(2));
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 0);
  // The COBOL_PROGRAM node has no entry, so cut_off holds back the node itself and not just its
  // children, and the walk goes on with its sibling 2.
  EXPECT_EQ(f.log, (std::vector<std::string>{"T@STMT_LIST", "T@1", "T@2"}));
  delete root;
}

TEST(XfmApply, MapOfAppliedTransformsHolds200Names) {
  Fixture f;
  HookCatcher hook;
  VogExpr* root = new VogExprOper(STMT_LIST, Num(1));
  // The names T0 to T199 fill the map and T200 is one too many. With the apply argument 0 the leaf
  // 1 stays in place, so each round finds it again.
  for (int i = 0; i < 201; ++i) {
    XfmProbe t(("T" + std::to_string(i)).c_str(), ReplaceLeaf);
    t.data = 1;
    EXPECT_EQ(t.ApplyAll(root, 0, &f.messages, nullptr), 0);
  }
  EXPECT_EQ(VogAppliedTransformCount, 200);
  // The name without a place is not counted, and the error hook is told once, but its ApplyAll in
  // the loop still answered 0.
  EXPECT_EQ(AppliedCount("T200"), 0);
  EXPECT_EQ(HookCatcher::Texts(),
            (std::vector<std::string>{"SEVERE ERROR: VogTransform::WillTransform: too many transformations in a map"}));
  // A name already in the map still counts.
  XfmProbe again("T7", ReplaceLeaf);
  again.data = 1;
  again.ApplyAll(root, 0, &f.messages, nullptr);
  // One count comes from the loop and one from the call just made: a full map refuses new names,
  // not further counts.
  EXPECT_EQ(AppliedCount("T7"), 2);
  delete root;
}

TEST(XfmApply, TransformationStackLimit) {
  Fixture f;
  // A block that holds itself: ApplyOnce nests SearchTransform until the
  // 1025th answers 'C'.
  XfmBlock* self = new XfmBlock(VString("SelfHolder"), VString("d"));
  self->by_trans_first = 0;
  VString err;
  ASSERT_EQ(VogGlobalTranStorage->New(self, err), 0);
  self->AddRef(self, 0);
  VogExpr* root = new VogExprOper(STMT_LIST, Num(1));
  EXPECT_EQ(VogTransform::SearchTransform(self, root, 1, &f.messages, nullptr), 'C');
  // There is one message although the 'C' travels back through all the nested calls: only the
  // refused call reports, and the others pass its code on.
  EXPECT_EQ(MessageTexts(f.messages),
            (std::vector<std::string>{"971 VogTransform::SearchTransform: transformation stack limit exceeded"}));
  EXPECT_EQ(VogTransformStackDepth, 0);
  f.messages.Clear();
  // The list was cleared just before, so the single message counted below belongs to this run,
  // which meets the same limit by way of the walker.
  EXPECT_EQ(self->ApplyAll(root, 1, &f.messages, nullptr), 'C');
  EXPECT_EQ(f.messages.Count(), 1);
  EXPECT_EQ(VogTransExprPath.top, 0);
  // Without a message list the error hook is told.
  HookCatcher hook;
  EXPECT_EQ(VogTransform::SearchTransform(self, root, 1, nullptr, nullptr), 'C');
  EXPECT_EQ(HookCatcher::Texts().size(), 1u);
  // The block leaves the global storage before it is deleted, so that the storage keeps no pointer
  // to freed memory. DelFromMem doesn't free the block here; the test does.
  VogGlobalTranStorage->DelFromMem(VString("SelfHolder"), 1, err);
  delete self;
  delete root;
}

TEST(XfmApply, ExpressionPathLimit) {
  Fixture f;
  // A chain of nested lists deeper than the path's places (one per level
  // of the deepest tree the parser takes).
  VogExpr* root = Num(0);
  // Each round wraps the tree so far in one more list, which puts the leaf 0 beneath kPlaces + 76
  // lists, more levels than the path can hold.
  for (int i = 0; i < VogExprPath::kPlaces + 76; ++i) root = new VogExprOper(STMT_LIST, root);
  XfmProbe t("T");
  EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 'C');
  EXPECT_EQ(MessageTexts(f.messages), (std::vector<std::string>{"971 VogExprPath::Add: expr stack overflow"}));
  EXPECT_EQ(t.calls, VogExprPath::kPlaces - 1);  // the walk's root's parent takes the first place
  // The overflow ends the walk in the middle of the chain, yet the places taken on the way down
  // are all given back.
  EXPECT_EQ(VogTransExprPath.top, 0);
  EXPECT_EQ(VogTransExprPath.bottom, 0);
  delete root;
}

TEST(XfmApply, ApplyUntilDoneIsBounded) {
  Fixture f;
  // Applies twice, then answers 'A'.
  XfmProbe twice("Twice", [](XfmProbe* self, VogExpr*, int, VogTokenList*) -> unsigned char {
    // calls already includes the current call: calls 1 and 2 apply, and the third finds 3 > 2 and
    // answers 'A', which makes the three calls checked below.
    if (self->calls > 2) return VOG_XFM_NOT_APPLICABLE;
    VogTransform::WillTransform(self, 0);
    return 0;
  });
  VogExpr* root = new VogExprOper(STMT_LIST, Num(1));
  // The final 'A' is the normal end of the loop, so it is answered as 0.
  EXPECT_EQ(VogTransform::ApplyUntilDone(&twice, root, &f.messages, nullptr), 0);
  EXPECT_EQ(twice.calls, 3);
  XfmProbe always("Always", [](XfmProbe*, VogExpr*, int, VogTokenList*) -> unsigned char { return 0; });
  EXPECT_EQ(VogTransform::ApplyUntilDone(&always, root, &f.messages, nullptr), 'C');
  // A transformation that keeps answering 0 would run for ever; it is stopped after 1024 calls
  // with 'C' and a message that names it.
  EXPECT_EQ(always.calls, 1024);
  EXPECT_EQ(MessageTexts(f.messages),
            (std::vector<std::string>{"971 VogTransform::ApplyUntilDone: 'Always' still applies after 1024 applications"}));
  XfmProbe fails("Fails", [](XfmProbe*, VogExpr*, int, VogTokenList*) -> unsigned char { return 9; });
  // A failure code ends the loop and is passed on as it is.
  EXPECT_EQ(VogTransform::ApplyUntilDone(&fails, root, &f.messages, nullptr), 9);
  delete root;
}

TEST(XfmApply, InitAllResolvesAndInitialisesEnabledMembers) {
  Fixture f;
  XfmBlock outer(VString("Outer"), VString("d"));
  XfmBlock* inner = new XfmBlock(VString("Inner"), VString("d"));
  outer.AddRef(inner, 1);
  VogTransformRef missing;
  missing.name = VString("NoSuchTransformation");
  missing.enabled = 0;
  inner->AppendRef(missing);
  EXPECT_EQ(outer.InitAll(&f.messages), 0);  // the disabled reference is not resolved
  // The same reference is switched on. It sits in Inner, one level below the block being
  // initialised, so the 110 shows that InitAll goes down into members and hands their failure up.
  inner->refs[0].enabled = 1;
  EXPECT_EQ(outer.InitAll(&f.messages), 110);
  EXPECT_EQ(MessageTexts(f.messages),
            (std::vector<std::string>{"970 Cannot find transformation 'NoSuchTransformation' for load"}));

  // A reference cycle among stored transformations ends with 'C'.
  f.messages.Clear();
  XfmBlock* loop = new XfmBlock(VString("Loop"), VString("d"));
  VString err;
  ASSERT_EQ(VogGlobalTranStorage->New(loop, err), 0);
  // A block that refers to itself is the shortest possible cycle; following it without a limit
  // would never end.
  loop->AddRef(loop, 0);
  EXPECT_EQ(loop->InitAll(&f.messages), 'C');
  EXPECT_EQ(f.messages.Count(), 1);
  VogGlobalTranStorage->DelFromMem(VString("Loop"), 1, err);
  delete loop;
}

}  // namespace

namespace {

TEST(XfmApply, TracesAtDebugLevels) {
  Fixture f;
  XfmProbe t("T", ReplaceLeaf);
  t.data = 4;
  VogExpr* root = SmallTree();
  struct Case {
    int level;
    // Pieces of text that the captured output must and must not contain. The rc=65 expected at
    // level 2 is 'A' as a number, the answer at a node where the probe doesn't apply.
    std::vector<const char*> present, absent;
  } cases[] = {
      {0, {}, {"**WillTr", "->ApplyOnce", "TrWkr***"}},
      {1, {"**WillTr: T op=INT_NUM_CONST @=", " t=0\n", "TrWkr***: check expr stack: from "}, {"->ApplyOnce"}},
      {2, {"=>ApplyAll: T e=", " t=0 eaft=no\n", "->ApplyOnce: T e=", "<-ApplyOnce: T e=", " rc=65\n",
           ":>TrnWkr: T e=", "<-ApplyAll: T e="}, {}},
  };
  for (const Case& c : cases) {
    VogTransDebugLevel = c.level;
    testing::internal::CaptureStdout();
    EXPECT_EQ(t.ApplyAll(root, 0, &f.messages, nullptr), 0);
    // The search-only run before this one leaves the leaf alone, so this run still finds it. Over
    // the three levels the leaf goes from 4 to 40, 400 and 4000.
    EXPECT_EQ(t.ApplyAll(root, 1, &f.messages, nullptr), 0);
    std::string out = testing::internal::GetCapturedStdout();
    VogTransDebugLevel = 0;
    for (const char* p : c.present) EXPECT_NE(out.find(p), std::string::npos) << c.level << ": " << p;
    for (const char* a : c.absent) EXPECT_EQ(out.find(a), std::string::npos) << c.level << ": " << a;
    t.data = static_cast<int>(root->Args(2)->IntValue());  // apply again at the new leaf
  }
  // Tracing has to leave the debug context stack as it was; its pointer rests at the depth
  // constant, not at 0.
  EXPECT_EQ(VogDebugContextStackPtr, DEBUG_CONTEXT_STACK_DEPTH);
  delete root;
}

}  // namespace
