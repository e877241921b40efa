// Layscan's block: its class and options, which writers run for which name
// lists, the combined output files, copies, and the stub program around the
// parse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/descr_file.h"
#include "generator/layscan_block.h"
#include "tests/converter/tabulex_test_util.h"
#include "vog/parser/parser.h"
#include "vog/xfm/xfm.h"

using namespace tabulex_test;

namespace {

// Stands in for a member class this program does not register itself; the
// program's own classes, when it has them, keep their registration.
template <int N>
class XfmStandIn : public VogTransform {
 public:
  // N picks the name, so each instantiation is a class of its own with its own registration.
  static const char* Name() {
    static const char* const names[] = {"ComputeBitLengthsOffsets", "WriteFileDescriptors",
                                        "WriteDataItemDescriptors"};
    return names[N];
  }
  XfmStandIn() : VogTransform(VString(Name()), VString("stand-in")) {}
  VogTransform* Clone() const override { return new XfmStandIn(*this); }
  VString ClassName() const override { return VString(Name()); }
  unsigned char ApplyOnce(VogExpr*, int, VogTokenList*, VogExpr**) override { return 'A'; }
  // The outcome and err are left unread, so a name that is already registered does not fail the
  // test that calls this.
  static void Register() {
    XfmStandIn prototype;
    VString err;
    VogTransform::Register(prototype, [] () -> VogTransform* { return new XfmStandIn(); }, err);
  }
};

// Each test calls this before it makes an XfmLayscan, whose three refs are transformations of
// these names.
void RegisterMembers() {
  XfmStandIn<0>::Register();
  XfmStandIn<1>::Register();
  XfmStandIn<2>::Register();
}

// Lists the options in table order. A heading has kind '-' and is shown by its description with a
// star in front, which keeps it apart from a real option name.
std::vector<std::string> OptionNames(const CLFlagTable& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.count; ++i)
    out.push_back(t.flags[i].kind == '-' ? std::string("*") + t.flags[i].descr : std::string(t.flags[i].name));
  return out;
}

}  // namespace

TEST(LayscanBlock, ClassAndOptions) {
  RegisterMembers();
  XfmLayscan b;
  EXPECT_STREQ(b.inst_name.CStr(), "Layscan");
  EXPECT_STREQ(b.inst_descr.CStr(), "Generate Record Descriptors");
  EXPECT_STREQ(b.ClassName().CStr(), "Layscan");
  EXPECT_STREQ(b.ClassDescr().CStr(), "Generate RDD and FDD files for file or data item");
  EXPECT_EQ(b.Kind(), 1);
  EXPECT_EQ(b.by_trans_first, 1);
  ASSERT_EQ(b.ref_count, 3);
  EXPECT_STREQ(b.refs[0].name.CStr(), "ComputeBitLengthsOffsets");
  EXPECT_STREQ(b.refs[1].name.CStr(), "WriteFileDescriptors");
  EXPECT_STREQ(b.refs[2].name.CStr(), "WriteDataItemDescriptors");
  EXPECT_STREQ(b.refs[0].transformation->inst_descr.CStr(), "Compute lengths and offsets for Bit (FSC) record items");
  // The two writer refs are indexes into refs and must match the order of the names checked above;
  // Start's test uses them to find the enabled flags.
  EXPECT_EQ(b.file_writer_ref, 1);
  EXPECT_EQ(b.data_item_writer_ref, 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.refs[i].owned && b.refs[i].enabled) << i;

  // The class is registered under its name and made by its creator.
  VogTransform* made = nullptr;
  VString err;
  ASSERT_EQ(VogTransform::NewByName(VString("Layscan"), &made, err), 0) << err.CStr();
  EXPECT_STREQ(made->ClassName().CStr(), "Layscan");
  // NewByName hands the new object to the caller, who has to delete it.
  delete made;

  // Both are cleared first, so the 1 found afterwards must have been set by DeclareOptions.
  b.inline_rdd = 0;
  b.pp = 0;
  b.DeclareOptions();
  EXPECT_EQ(b.inline_rdd, 1);
  EXPECT_EQ(b.pp, 1);
  EXPECT_EQ(OptionNames(b.options),
            (std::vector<std::string>{"*Layscan options", "out-file", "inline-rdd", "expand-tables", "group-items",
                                      "for-files", "for-data-items", "*Reading copybooks (include files)", "pp",
                                      "data-file-name", "organization", "keep-main"}));
  // The table has 12 entries, headings included, so index 12 is the end mark behind the last one.
  // Index 5 is for-files, which takes up to 25 names.
  EXPECT_EQ(b.options.flags[12].kind, 0);
  EXPECT_EQ(b.options.flags[5].maxCount, 25);
}

// Only file descriptors by default; naming data items alone writes only
// data-item descriptors; naming both writes both.
TEST(LayscanBlock, StartSwitchesTheWriters) {
  RegisterMembers();
  std::string dir = ScratchDir("layscan_block_start");
  struct Case {
    std::vector<const char*> files, items;
    int file_writer, item_writer;
  } cases[] = {
      {{}, {}, 1, 0},
      {{"CUST-FILE"}, {}, 1, 0},
      {{}, {"CUST-REC"}, 0, 1},
      {{"CUST-FILE"}, {"CUST-REC"}, 1, 1},
  };
  auto parser = std::make_unique<VogParserImpl>();
  for (const Case& c : cases) {
    // A new block for each case keeps the names and enabled flags of one case out of the next; the
    // parser is shared.
    XfmLayscan b;
    b.DeclareOptions();
    for (const char* f : c.files) b.for_files.Add(VString(f));
    for (const char* i : c.items) b.for_data_items.Add(VString(i));
    VogTokenList messages;
    ASSERT_EQ(b.Start(parser.get(), nullptr, &messages), 0);
    EXPECT_EQ(b.refs[b.file_writer_ref].enabled, c.file_writer);
    EXPECT_EQ(b.refs[b.data_item_writer_ref].enabled, c.item_writer);
    EXPECT_TRUE(messages.IsEmpty());
  }

  // With out-file, Start touches no file: an input that describes nothing
  // leaves no empty file behind. The combined files begin anew at their
  // first write in the run, and what every later input adds is kept.
  XfmLayscan b;
  // DeclareOptions comes before out_file is set because it writes default values into the block's
  // fields.
  b.DeclareOptions();
  b.out_file = VString((dir + "/all").c_str());
  WriteFile(dir + "/all.fdd", "old");
  WriteFile(dir + "/all.rdd", "old");
  VogTokenList messages;
  for (int input = 0; input < 2; ++input) {
    ASSERT_EQ(b.Start(parser.get(), nullptr, &messages), 0);
    // Start leaves both files as they are: before the first input they still hold the old text,
    // before the second what the first input added.
    EXPECT_EQ(ReadFile(dir + "/all.fdd"), input == 0 ? "old" : "one\ntwo\n");
    for (const char* part : {"one\n", "two\n"}) {
      for (const char* ext : {".fdd", ".rdd"}) {
        // Each part is written through a new DescrFile, as separate writers would do. Only the
        // first Open of a file in the run drops "old"; the later ones append, across inputs too.
        // Close comes before the file is read back or opened again.
        DescrFile f;
        ASSERT_EQ(f.Open((dir + "/all" + ext).c_str(), true), 0);
        f.Put(part);
        ASSERT_EQ(f.Close(), 0);
      }
    }
    const std::string all = input == 0 ? "one\ntwo\n" : "one\ntwo\none\ntwo\n";
    EXPECT_EQ(ReadFile(dir + "/all.fdd"), all);
    EXPECT_EQ(ReadFile(dir + "/all.rdd"), all);
  }
}

TEST(LayscanBlock, CopyKeepsOptionsAndClonesMembers) {
  RegisterMembers();
  XfmLayscan b;
  b.DeclareOptions();
  b.out_file = "base";
  b.for_files.Add(VString("F1"));
  b.organization = "rel";
  b.keep_main = 1;
  std::unique_ptr<VogTransform> c(b.Clone());
  XfmLayscan* copy = static_cast<XfmLayscan*>(c.get());
  EXPECT_STREQ(copy->out_file.CStr(), "base");
  EXPECT_EQ(copy->for_files.count, 1);
  EXPECT_STREQ(copy->for_files.items[0].CStr(), "F1");
  EXPECT_STREQ(copy->organization.CStr(), "rel");
  EXPECT_EQ(copy->keep_main, 1);
  // The option values are copied, but the option table is not: the copy starts with an empty one.
  EXPECT_EQ(copy->options.count, 0);
  EXPECT_EQ(copy->file_writer_ref, b.file_writer_ref);
  ASSERT_EQ(copy->ref_count, 3);
  // Each block owns its members, so a pointer found in both would have two owners.
  for (int i = 0; i < 3; ++i) EXPECT_NE(copy->refs[i].transformation, b.refs[i].transformation) << i;
}

// pp off: the input itself is parsed. pp on: the stub replaces the input
// until Start, which removes it (keep-main keeps it).
TEST(LayscanBlock, StubAroundTheParse) {
  RegisterMembers();
  std::string dir = ScratchDir("layscan_block_stub");
  std::string tmp = dir + "/tmp";
  RunCommand("mkdir -p " + Quote(tmp));
  const char* old = std::getenv("TMPDIR");
  // The value is copied because setenv may invalidate the string getenv returned. After that, old
  // only tells whether TMPDIR was set at all.
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  auto parser = std::make_unique<VogParserImpl>();
  XfmLayscan b;
  b.DeclareOptions();
  VogTokenList messages;

  b.pp = 0;
  VString input("lib/CUST.cpy");
  EXPECT_EQ(b.PrepareInput(input, parser.get(), nullptr, &messages), 0);
  // With pp off the path comes back unchanged.
  EXPECT_STREQ(input.CStr(), "lib/CUST.cpy");

  b.pp = 1;
  EXPECT_EQ(b.PrepareInput(input, parser.get(), nullptr, &messages), 0);
  // PrepareInput has replaced input with the stub's path; the copy is used to look for the file
  // after Start.
  std::string stub = input.CStr();
  // Searching backwards from position 0 can match only at the start, so this tests that the stub
  // lies in the TMPDIR set above.
  EXPECT_EQ(stub.rfind(tmp + "/layscan-", 0), 0u) << stub;
  EXPECT_TRUE(FileExists(stub));
  // While the stub is parsed, the directory of the real input comes first in the copy library
  // search, so the stub can find the copybook. Start puts back the "." once the parse is over.
  EXPECT_STREQ(parser->copylib_dir[0].CStr(), "lib");
  EXPECT_EQ(b.Start(parser.get(), nullptr, &messages), 0);
  EXPECT_FALSE(FileExists(stub));
  EXPECT_STREQ(parser->copylib_dir[0].CStr(), ".");
  EXPECT_TRUE(messages.IsEmpty());

  b.keep_main = 1;
  // The path has to be set again, since the call before left the stub's name in input.
  input = "lib/CUST.cpy";
  EXPECT_EQ(b.PrepareInput(input, parser.get(), nullptr, &messages), 0);
  EXPECT_EQ(b.Start(parser.get(), nullptr, &messages), 0);
  EXPECT_TRUE(FileExists(input.CStr()));
  // Keeping the stub is reported in one message with its path; the runs before added none.
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(std::string(messages.first->token->text.CStr()), "Stub program kept: " + std::string(input.CStr()));
  // TMPDIR belongs to the whole process, so it is put back for later tests, and removed if it was
  // not set before.
  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}
