// References: owned and shared, the reference table, resolution through the
// storage.
#include "xfm_support.h"

namespace {

VogTransformRef NamedRef(const char* name, int enabled = 1) {
  VogTransformRef r;
  r.name = VString(name);
  r.enabled = enabled;
  return r;
}

std::vector<std::string> RefNames(const VogTransform& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.ref_count; ++i) out.push_back(t.refs[i].name.CStr());
  return out;
}

TEST(XfmRef, InsertAndRemovePositions) {
  struct Case {
    int position;
    std::vector<std::string> names;
  } cases[] = {{0, {"N", "R1", "R2"}}, {7, {"R1", "R2", "N"}}, {-1, {"R1", "R2", "N"}}, {1, {"R1", "N", "R2"}}};
  for (const Case& c : cases) {
    XfmProbe t;
    t.AppendRef(NamedRef("R1"));
    t.AppendRef(NamedRef("R2"));
    EXPECT_EQ(t.InsRef(NamedRef("N"), c.position), c.position < 0 || c.position > 2 ? 2 : c.position);
    EXPECT_EQ(RefNames(t), c.names);
  }
  XfmProbe t;
  XfmProbe* member = new XfmProbe("M");
  t.AddRef(member, 1);
  t.AppendRef(NamedRef("R1"));
  t.AppendRef(NamedRef("R2"));
  t.RemoveRef(-1);
  EXPECT_EQ(RefNames(t), (std::vector<std::string>{"M", "R1"}));
  EXPECT_STREQ(t.refs[2].name.CStr(), "");  // the freed place is emptied
  t.RemoveRef(0);  // an owned member stays alive
  EXPECT_EQ(RefNames(t), (std::vector<std::string>{"R1"}));
  EXPECT_STREQ(member->inst_name.CStr(), "M");
  delete member;
  t.RemoveRef(0);
  t.RemoveRef(0);  // on an empty table: nothing
  EXPECT_EQ(t.ref_count, 0);
}

TEST(XfmRef, TableHolds128) {
  XfmBlock b;
  std::vector<XfmProbe*> shared;
  for (int i = 0; i < VOG_TRANSFORM_REFS_MAX; ++i) ASSERT_EQ(b.AddRef(new XfmProbe(), 1), i);
  XfmProbe extra("Extra");
  testing::internal::CaptureStdout();
  EXPECT_EQ(b.AddRef(&extra, 1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: SEVERE ERROR: VogTransform::InsRef: too many references\n");
  EXPECT_EQ(extra.is_owned, 1);  // marked all the same
  EXPECT_EQ(b.ref_count, 128);
}

TEST(XfmRef, OwnedAndSharedResolution) {
  VString err;
  XfmProbe* stored = new XfmProbe("Stored");
  ASSERT_EQ(VogGlobalTranStorage->New(stored, err), 0);
  XfmProbe* owned = new XfmProbe("Own");
  XfmBlock a, b;
  a.AddRef(owned, 1);
  a.AppendRef(NamedRef("Stored"));
  b.AppendRef(NamedRef("Stored"));
  EXPECT_EQ(a.refs[0].GetTransform(), owned);
  EXPECT_EQ(a.refs[1].GetTransform(), stored);
  EXPECT_EQ(b.refs[0].GetTransform(), stored);  // the same object for every reference of the name
  EXPECT_EQ(a.FindRefTransform(VString("Stored")), stored);
  EXPECT_EQ(a.FindRefTransform(VString("Nope")), nullptr);

  // A name that no directory holds: null without a report from
  // GetTransform, a message and 'n' from Resolve.
  VogTransformRef missing = NamedRef("Missing");
  HookCatcher hook;
  EXPECT_EQ(missing.GetTransform(), nullptr);
  EXPECT_TRUE(HookCatcher::Texts().empty());
  VogTokenList messages;
  EXPECT_EQ(missing.Resolve(&messages), 'n');
  EXPECT_EQ(MessageTexts(messages), (std::vector<std::string>{"970 Cannot find transformation 'Missing' for load"}));

  // A name that is a path is refused, and GetTransform reports it.
  VogTransformRef path = NamedRef("../etc/passwd");
  EXPECT_EQ(path.GetTransform(), nullptr);
  ASSERT_EQ(HookCatcher::Texts().size(), 1u);
  EXPECT_NE(HookCatcher::Texts()[0].find("is not a transformation name"), std::string::npos);

  // ResolveRefs skips disabled references.
  XfmBlock c;
  c.AppendRef(NamedRef("Missing", 0));
  c.AppendRef(NamedRef("Stored"));
  EXPECT_EQ(c.ResolveRefs(&messages), 0);
  EXPECT_EQ(c.refs[1].transformation, stored);
  c.refs[0].enabled = 1;
  EXPECT_EQ(c.ResolveRefs(&messages), 'n');

  // The taking-over constructor.
  VogTransform* t = new XfmProbe("Taken");
  VogTransformRef taken(VString("Taken"), t);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(taken.owned, 1);
  EXPECT_EQ(taken.enabled, 1);
  taken.DeleteOwned();

  VogGlobalTranStorage->DelFromMem(VString("Stored"), 1, err);
  delete stored;
}

}  // namespace
