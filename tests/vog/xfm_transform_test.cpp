// The transformation object: copying, saving, loading and printing.
#include "xfm_support.h"

namespace {

// Goes through the virtual Save, so a class that writes lines of its own after the common part has
// them in the text too.
std::string SaveText(VogTransform* t) {
  std::ostringstream os;
  t->Save(os);
  return os.str();
}

std::string PrintText(VogTransform* t) {
  std::ostringstream os;
  t->Print(os);
  return os.str();
}

// A probe with one option record, to see that copies do not share options.
class OptionProbe : public XfmProbe {
 public:
  int flag = 0;
  // Fills this object's own options with a single flag; the record of kind 0 ends the table.
  void DeclareOptions() override {
    static const CLFlag records[] = {{'b', "probe-flag", nullptr, nullptr, nullptr, nullptr, 0, "a flag", 1},
                                     {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
    VString err;
    VogAddCommandLineFlags(options, records, err, 1);
  }
  // The clone is made by the copy constructor alone and DeclareOptions is not run again, so
  // options found in a clone could only have come from the original.
  VogTransform* Clone() const override { return new OptionProbe(*this); }
};

TEST(XfmTransform, CopyClonesOwnedAndSharesOthers) {
  XfmBlock* block = new XfmBlock(VString("B"), VString("d"));
  XfmProbe* owned = new XfmProbe("Owned");
  XfmProbe shared("Shared");
  // The second argument says who owns the member: with 1 the block deletes the probe, with 0 it
  // must not, since shared lives on the stack.
  block->AddRef(owned, 1);
  block->AddRef(&shared, 0);
  // Both flags are cleared so that the copy shows the difference: the owned member comes back as
  // 1, the shared one stays 0.
  block->refs[0].enabled = 0;
  block->refs[1].enabled = 0;
  // A new block has 1 here, so a copy that merely kept the default would be noticed.
  block->by_trans_first = 0;

  XfmBlock* copy = static_cast<XfmBlock*>(block->Clone());
  ASSERT_EQ(copy->ref_count, 2);
  EXPECT_NE(copy->refs[0].transformation, owned);           // a clone of its own
  EXPECT_STREQ(copy->refs[0].name.CStr(), "Owned");
  EXPECT_EQ(copy->refs[0].owned, 1);
  EXPECT_EQ(copy->refs[0].enabled, 1);                      // owned members come enabled
  EXPECT_EQ(copy->refs[1].transformation, &shared);         // shared as it was
  EXPECT_EQ(copy->refs[1].enabled, 0);
  EXPECT_EQ(copy->by_trans_first, 0);
  EXPECT_EQ(copy->walker, block->walker);

  // Deleting the original leaves the copy's members intact, and the other
  // way round.
  delete block;
  EXPECT_STREQ(copy->refs[0].transformation->inst_name.CStr(), "Owned");
  delete copy;
  EXPECT_STREQ(shared.inst_name.CStr(), "Shared");

  OptionProbe p;
  p.DeclareOptions();
  EXPECT_EQ(p.options.count, 1);
  VogTransform* pc = p.Clone();
  EXPECT_EQ(pc->options.count, 0);
  EXPECT_EQ(pc->options.flags[0].kind, 0);
  delete pc;
}

// The text is a header line of version, class, name, reference count and description, then one
// name:enabled line per reference. In the last case the line end in the description becomes a
// backslash and n, and R:1 becomes R\0581, 58 being the decimal code of ':'.
TEST(XfmTransform, SaveWritesTheCommonPart) {
  struct Case {
    const char* descr;
    std::vector<std::pair<const char*, int>> refs;
    const char* text;
  } cases[] = {
      {"d", {}, "4-2-0:NoteToComment:Tx:0:d\n"},
      {"d", {{"R1", 1}, {"R2", 0}}, "4-2-0:NoteToComment:Tx:2:d\nR1:1\nR2:0\n"},
      // A ':' in a name is escaped (as its three-digit code); in the
      // description, ended by a line end, it is not.
      {"a:b\nc", {{"R:1", 1}}, "4-2-0:NoteToComment:Tx:1:a:b\\nc\nR\\0581:1\n"},
  };
  for (const Case& c : cases) {
    XfmProbe t("Tx");
    t.class_name = VString("NoteToComment");
    t.inst_descr = VString(c.descr);
    for (auto& r : c.refs) {
      VogTransformRef ref;
      ref.name = VString(r.first);
      ref.enabled = r.second;
      t.AppendRef(ref);
    }
    EXPECT_EQ(SaveText(&t), c.text);
  }
}

// ReadVog creates the object from the class name in the text, so the probe class must stay
// registered through the refused texts as well; otherwise they would fail on the class before
// their counts are read.
TEST(XfmTransform, LoadReadsBackAndRefusesBadCounts) {
  ProbeClassRegistration reg;
  XfmProbe t("Tx");
  t.inst_descr = VString("first\nsecond: with colon\\");
  for (const char* n : {"R1", "R:2"}) {
    VogTransformRef ref;
    ref.name = VString(n);
    // R1 is saved enabled and R:2, whose second character is the colon, disabled, so both values
    // make the round trip.
    ref.enabled = n[1] == '1';
    t.AppendRef(ref);
  }
  std::string text = SaveText(&t);
  std::istringstream is(text);
  VogTransform* back = nullptr;
  VString err;
  ASSERT_EQ(VogTransform::ReadVog(is, &back, err), 0) << err.CStr();
  EXPECT_EQ(SaveText(back), text);
  EXPECT_EQ(PrintText(back), PrintText(&t));
  EXPECT_EQ(back->refs[0].transformation, nullptr);  // resolved by name when used
  delete back;

  // The expected code is ';' when the content is refused and '<' when the class is unknown. The
  // Block text has no references, so its -1 is read as the block's own by_trans_first line.
  struct Case {
    const char* text;
    int rc;
    const char* err;
  } bad[] = {
      {"4-2-0:Probe:Tx:-1:d\n", ';', "GetTicIntNo: negative number -1 is not allowed"},
      {"4-2-0:Probe:Tx:129:d\n", ';', "VogTransform::Load: 129 references, at most 128 can be held"},
      {"4-2-0:Probe:Tx:1x:d\n", ';', "GetTicIntNo: bad char 'x'(120) after Int number. ':' expected"},
      {"4-2-0:Block:Tx:0:d\n-1\n", ';', "GetTicIntNo: negative number -1 is not allowed"},
      {"4-2-0:Nothing:Tx:0:d\n", '<', "VogTransform::NewByName: transformation class 'Nothing' not found"},
  };
  for (const Case& c : bad) {
    std::istringstream in(c.text);
    // Cleared before each read, since back still holds the deleted object's address on the first
    // pass; the last check then shows that a refused text yields no object.
    back = nullptr;
    EXPECT_EQ(VogTransform::ReadVog(in, &back, err), c.rc) << c.text;
    EXPECT_STREQ(err.CStr(), c.err);
    EXPECT_EQ(back, nullptr);
  }
}

TEST(XfmTransform, PrintShowsOneLinePerPart) {
  XfmProbe t("B");
  t.class_name = VString("NoteToComment");
  t.inst_descr = VString("x");
  EXPECT_EQ(PrintText(&t), "Transformation B class=NoteToComment is_owned=0 dir_name= inst_descr='x'\n");
  XfmBlock b;
  EXPECT_EQ(PrintText(&b),
            "Transformation Block class=Block is_owned=0 dir_name= inst_descr='Applies the referenced "
            "transformations to a given subtree'\nby_trans_first=1\n");
}

TEST(XfmTransform, FrameworkClassesRoundTrip) {
  // Clone, save, load and print of every framework class.
  XfmBlock block(VString("Cleanup"), VString("d"));
  // Differs from the default of 1, so a value lost in cloning or loading changes the compared
  // texts.
  block.by_trans_first = 0;
  VogTransformRef r;
  r.name = VString("NormalizeComments");
  r.enabled = 1;
  block.AppendRef(r);
  XfmInitAndApplyRefdToCobolProgram prog;
  prog.AppendRef(r);
  // The originals live on the stack; just the clone and the object read back are deleted in the
  // loop.
  VogTransform* objects[] = {&block, &prog};
  for (VogTransform* t : objects) {
    VogTransform* c = t->Clone();
    EXPECT_EQ(SaveText(c), SaveText(t));
    EXPECT_EQ(PrintText(c), PrintText(t));
    EXPECT_EQ(c->Kind(), 3);
    std::istringstream is(SaveText(t));
    VogTransform* back = nullptr;
    VString err;
    ASSERT_EQ(VogTransform::ReadVog(is, &back, err), 0) << err.CStr();
    EXPECT_EQ(SaveText(back), SaveText(t));
    EXPECT_EQ(PrintText(back), PrintText(t));
    delete back;
    delete c;
  }
  // The closing 0 is by_trans_first, which the block writes after its reference lines.
  EXPECT_EQ(SaveText(&block), "4-2-0:Block:Cleanup:1:d\nNormalizeComments:1\n0\n");
}

}  // namespace
