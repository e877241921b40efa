// Class registry, catalogue registration and the live-instance table.
#include "xfm_support.h"

namespace {

// A prototype whose class name a test chooses.
class NamedProto : public XfmProbe {
 public:
  explicit NamedProto(const char* cls) { class_name = VString(cls); }
};

// Counts its constructions, to show that a registrar run twice builds no
// second prototype.
class CountedXfm : public XfmProbe {
 public:
  static int& Built() {
    static int n = 0;
    return n;
  }
  CountedXfm() {
    class_name = VString("CountedForTest");
    ++Built();
  }
};

int LiveCount() {
  int n = 0;
  for (int i = 0; i < VogLiveTransformsUsed; ++i) n += VogLiveTransforms[i] != nullptr;
  return n;
}

TEST(XfmRegistry, CatalogueRegistersInOrderOnce) {
  ASSERT_GE(VogTransformClassCount, 2);
  VogTransformClass* c = VogTransformClasses();
  EXPECT_STREQ(c[0].class_name.CStr(), "Block");
  EXPECT_STREQ(c[0].class_descr.CStr(), "Applies the referenced transformations to a given subtree");
  EXPECT_STREQ(c[1].class_name.CStr(), "InitAndApplyRefdToCobolProgram");
  // The enclosing parentheses of the written description are not part of it.
  EXPECT_EQ(c[1].class_descr[0], 'I');
  EXPECT_EQ(c[1].class_descr[c[1].class_descr.Len() - 1], 'm');
  // Running the catalogue again registers nothing and builds no prototype.
  int before = VogTransformClassCount;
  VogRegisterTransformCatalogue();
  EXPECT_EQ(VogTransformClassCount, before);
  EXPECT_EQ(VogTransformRegistrar<XfmBlock>::Count(), 2);
  // No prototype is left in the live-instance table.
  EXPECT_EQ(LiveCount(), 0);

  CountedXfm::Built() = 0;
  VogTransformRegistrar<CountedXfm>::Run();
  VogTransformRegistrar<CountedXfm>::Run();
  EXPECT_EQ(CountedXfm::Built(), 1);
  EXPECT_EQ(VogTransformClassCount, before + 1);
  VString err;
  EXPECT_EQ(VogTransform::UnRegister(before, before + 1, err), 0);
}

TEST(XfmRegistry, RegisterUnregisterAndNewByName) {
  int base = VogTransformClassCount;
  VString err;
  NamedProto a("TestA"), b("TestB"), c("TestC");
  EXPECT_EQ(VogTransform::Register(a, [] () -> VogTransform* { return new NamedProto("TestA"); }, err), 0);
  EXPECT_EQ(VogTransform::Register(b, nullptr, err), 0);
  EXPECT_EQ(VogTransform::Register(c, nullptr, err), 0);
  {
    HookCatcher hook;
    EXPECT_EQ(VogTransform::Register(a, nullptr, err), 111);
    EXPECT_STREQ(err.CStr(), "VogTransform::Register: transformations 'TestA' is already registered");
    EXPECT_TRUE(HookCatcher::Texts().empty());  // a repeated name stays silent
  }
  EXPECT_EQ(VogTransformClassCount, base + 3);
  EXPECT_NE(VogTransformClasses()[base].creator, nullptr);  // the first registration stays

  VogTransform* t = nullptr;
  ASSERT_EQ(VogTransform::NewByName(VString("TestA"), &t, err), 0);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->ClassName().CStr(), "TestA");
  delete t;

  struct Case {
    const char* name;
    const char* text;
  } missing[] = {{"", "VogTransform::NewByName: transformation class '' not found"},
                 {"Nothing", "VogTransform::NewByName: transformation class 'Nothing' not found"}};
  for (const Case& m : missing) {
    t = reinterpret_cast<VogTransform*>(1);
    EXPECT_EQ(VogTransform::NewByName(VString(m.name), &t, err), '<');
    EXPECT_EQ(t, nullptr);
    EXPECT_STREQ(err.CStr(), m.text);
  }

  ASSERT_EQ(VogTransform::NewByName(VString("Block"), &t, err), 0);
  XfmBlock* blk = dynamic_cast<XfmBlock*>(t);
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(blk->by_trans_first, 1);
  EXPECT_EQ(blk->ref_count, 0);
  EXPECT_STREQ(blk->inst_name.CStr(), "Block");
  delete t;

  // UnRegister of one class moves the later ones down.
  EXPECT_EQ(VogTransform::UnRegister(b, err), 0);
  EXPECT_STREQ(VogTransformClasses()[base + 1].class_name.CStr(), "TestC");
  err = VString("untouched");
  NamedProto stranger("NeverRegistered");
  EXPECT_EQ(VogTransform::UnRegister(stranger, err), 110);
  EXPECT_STREQ(err.CStr(), "untouched");
  EXPECT_EQ(VogTransform::UnRegister(3, 3, err), 110);
  EXPECT_STREQ(err.CStr(), "VogTransform::UnRegister: bad shift parameters");
  EXPECT_EQ(VogTransform::UnRegister(base, base + 2, err), 0);
  EXPECT_EQ(VogTransformClassCount, base);
}

TEST(XfmRegistry, FullRegistryAnswers112) {
  int base = VogTransformClassCount;
  VString err;
  std::vector<std::string> names;
  for (int i = base; i < VOG_TRANSFORM_CLASSES_MAX; ++i) {
    NamedProto p(("Filler" + std::to_string(i)).c_str());
    ASSERT_EQ(VogTransform::Register(p, nullptr, err), 0);
  }
  EXPECT_EQ(VogTransformClassCount, 1024);
  NamedProto one_more("OneMore");
  testing::internal::CaptureStdout();
  EXPECT_EQ(VogTransform::Register(one_more, nullptr, err), 112);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "ERROR: VogTransform::Register: too many transformations registered\n");
  EXPECT_EQ(VogTransformClassCount, 1024);
  EXPECT_EQ(VogTransform::UnRegister(base, 1024, err), 0);
  EXPECT_EQ(VogTransformClassCount, base);
}

TEST(XfmRegistry, LiveInstanceTableFullAndCompacted) {
  ASSERT_EQ(LiveCount(), 0);
  std::vector<VogTransform*> all;
  for (int i = 0; i < VOG_LIVE_TRANSFORMS_MAX; ++i) all.push_back(new XfmProbe());
  EXPECT_EQ(VogLiveTransformsUsed, 1024);
  // The 1025th is reported, works, and is deleted normally.
  testing::internal::CaptureStdout();
  XfmProbe* extra = new XfmProbe("Extra");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: VogTransform: too many transformations allocated\n");
  EXPECT_STREQ(extra->inst_name.CStr(), "Extra");
  delete extra;
  EXPECT_EQ(LiveCount(), 1024);
  // One deletion frees a place; the next allocation compacts the table and
  // goes to place 1023.
  delete all[5];
  all.erase(all.begin() + 5);
  XfmProbe* next = new XfmProbe("Next");
  EXPECT_EQ(VogLiveTransformsUsed, 1024);
  EXPECT_EQ(VogLiveTransforms[1023], next);
  EXPECT_EQ(VogLiveTransforms[5], all[5]);  // moved to the front
  all.push_back(next);
  for (VogTransform* t : all) delete t;
  EXPECT_EQ(LiveCount(), 0);
}

TEST(XfmRegistry, DeleteAllDeletesOwnersAndMembersOnce) {
  // A member allocated before its owner: its owner deletes it, never twice.
  XfmProbe* member = new XfmProbe("Member");
  XfmBlock* owner = new XfmBlock();
  owner->AddRef(member, 1);
  new XfmProbe("Loose");
  EXPECT_EQ(LiveCount(), 3);
  VogTransform::DeleteAll();
  EXPECT_EQ(LiveCount(), 0);
}

}  // namespace
