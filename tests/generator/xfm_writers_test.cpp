// The record-descriptor block's members as transformations: their names,
// their registration, the options handed down to them, and a block that
// applies them one after another over a parsed program.
#include <gtest/gtest.h>

#include "generator/xfm_descr_writers.h"
#include "tests/generator/gen_support.h"
#include "vog/xfm/applied.h"
#include "vog/xfm/block.h"

using namespace gentest;

namespace {

// EMPTY-FILE has no record and comes first, so a walk that stopped at it would never reach
// GOOD-FILE. The two BIT items take 3 + 6 = 9 bits, which puts B2 across a byte boundary and moves
// X to the byte after it.
const char kTwoFiles[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. TWOFILES.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT EMPTY-FILE ASSIGN TO \"e.dat\".\n"
    "           SELECT GOOD-FILE ASSIGN TO \"g.dat\".\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  EMPTY-FILE.\n"
    "       FD  GOOD-FILE.\n"
    "       01  GOOD-REC.\n"
    "           05 B1 PIC 1(3) USAGE BIT.\n"
    "           05 B2 PIC 1(6) USAGE BIT.\n"
    "           05 X PIC X.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  W-ITEM PIC X(3).\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";

// The three members in a block, in the order the tool runs them, with the
// options handed down as the tool's block does it.
struct Members {
  // The order of the AddRef calls is the order of the run: the bit layout has to be computed
  // before the two writers use it.
  XfmBlock block{VString("Layscan"), VString("Generate Record Descriptors")};
  XfmWriteFileDescriptors* files = new XfmWriteFileDescriptors;
  XfmWriteDataItemDescriptors* items = new XfmWriteDataItemDescriptors;

  Members(const VogParser& parser, const DescrOptions& file_options, const DescrOptions& item_options) {
    VogTransform* bits = new XfmComputeBitLengthsOffsets;
    // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
    EXPECT_EQ(VogHandDescrOptions(bits, file_options, parser), 0);
    EXPECT_EQ(VogHandDescrOptions(files, file_options, parser), 0);
    EXPECT_EQ(VogHandDescrOptions(items, item_options, parser), 0);
    block.AddRef(bits, 1);
    block.AddRef(files, 1);
    int ix = block.AddRef(items, 1);
    // Without names there is no data item to write, so the item writer stays in the block but is
    // switched off. AddRef returns the index into refs that this needs.
    block.refs[ix].enabled = !item_options.names.empty();
  }
};

// The list of applied transformations is global and its counts add up over the tests of one
// process, so callers take a count before the run and compare the difference. A name not listed
// counts as 0.
int Applied(const char* name) {
  for (int i = 0; i < VogAppliedTransformCount; ++i)
    if (VogAppliedTransforms[i].name.Equals(name)) return VogAppliedTransforms[i].count;
  return 0;
}

}  // namespace

TEST(XfmWriters, NamesAndRegistration) {
  // NewByName finds only registered classes, so this comes first.
  VogRegisterDescrWriterClasses();
  struct Case {
    const char* name;
    const char* descr;
  } cases[] = {{"WriteFileDescriptors", "Write file descriptors to file"},
               {"WriteDataItemDescriptors", "Write data item descriptors to file"},
               {"ComputeBitLengthsOffsets", "Compute lengths and offsets for Bit (FSC) record items"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VogTransform* t = nullptr;
    VString err;
    ASSERT_EQ(VogTransform::NewByName(VString(c.name), &t, err), 0) << err.CStr();
    EXPECT_STREQ(t->ClassName().CStr(), c.name);
    EXPECT_STREQ(t->ClassDescr().CStr(), c.descr);
    EXPECT_STREQ(t->inst_name.CStr(), c.name);
    VogTransform* copy = t->Clone();
    EXPECT_STREQ(copy->ClassName().CStr(), c.name);
    // Both the created object and its clone belong to the caller.
    delete copy;
    delete t;
  }
  XfmWriteFileDescriptors w;
  EXPECT_EQ(w.options.expand_tables, 1);
  EXPECT_EQ(w.options.group_items, 0);
  EXPECT_EQ(w.options.inline_rdd, 0);
  XfmBlock other;
  // A plain block is not a descriptor member, so handing it options answers 1 instead of the 0
  // that Members expects.
  EXPECT_EQ(VogHandDescrOptions(&other, DescrOptions(), VogParserImpl()), 1);
}

TEST(XfmWriters, BlockWritesDescriptorsAndGoesOnAfterAFileWithoutRecords) {
  std::string dir = ScratchDir("xfm_block");
  // The parse leaves the layout to the first member.
  auto p = ParseText(dir, kTwoFiles, {"-lang=fsc"}, 0);
  ASSERT_LE(p->rc, 1);
  // The descriptors get relative names, so the run and the checks must both happen inside the
  // scratch folder.
  InDir in(dir);
  DescrOptions items;
  // Lower case on purpose: the name still has to find W-ITEM.
  items.names = {VString("w-item")};
  Members m(*p->parser, DescrOptions(), items);
  // A static shared by all runs; an earlier test may have left its code in it.
  XfmDescrWriter::tool_error = 0;
  int before = Applied("WriteFileDescriptors");
  // The file without records is noted in tool_error, yet the walk returns 0 and goes on. Both
  // files count as applied, although only one gets a descriptor.
  EXPECT_EQ(m.block.ApplyAll(p->tree, 1, &p->messages, nullptr), 0);
  EXPECT_EQ(Applied("WriteFileDescriptors") - before, 2);
  EXPECT_EQ(XfmDescrWriter::tool_error, DESCR_NO_LAYOUT);
  EXPECT_FALSE(Exists("empty-file.fdd"));
  // B1 fills bits 0 to 2 of byte 0. B2 starts at byte 0, bit 3, and its 6 bits end in byte 1, so
  // it touches 2 bytes: "0 3 2". X needs a whole byte and starts at byte 2, bit 0, with length 1:
  // "2 0 1".
  std::string rdd = ReadText("good-file_good-rec.rdd");
  EXPECT_NE(rdd.find(" DATA  1 05 B2                                  B    B   @     @    @     0     3     2 1(6)\n"),
            std::string::npos)
      << rdd;
  EXPECT_NE(rdd.find(" DATA  1 05 X                                   AN   DF  @     @    @     2     0     1 X\n"),
            std::string::npos)
      << rdd;
  EXPECT_NE(ReadText("good-file.fdd").find("FILEFORMAT   FSC\n"), std::string::npos);
  EXPECT_NE(ReadText("w-item.rdd").find("RECORD W-ITEM\n"), std::string::npos);
}

TEST(XfmWriters, SearchOnlyTouchesNoFile) {
  std::string dir = ScratchDir("xfm_search");
  auto p = ParseText(dir, kTwoFiles, {"-lang=fsc"});
  ASSERT_LE(p->rc, 1);
  InDir in(dir);
  DescrOptions items;
  items.names = {VString("W-ITEM")};
  Members m(*p->parser, DescrOptions(), items);
  int files = Applied("WriteFileDescriptors"), found = Applied("WriteDataItemDescriptors");
  // With apply flag 0 the members still count what they match, two files and one item, but write
  // nothing.
  EXPECT_EQ(m.block.ApplyAll(p->tree, 0, &p->messages, nullptr), 0);
  EXPECT_EQ(Applied("WriteFileDescriptors") - files, 2);
  EXPECT_EQ(Applied("WriteDataItemDescriptors") - found, 1);
  EXPECT_FALSE(Exists("good-file.fdd"));
  EXPECT_FALSE(Exists("good-file_good-rec.rdd"));
  EXPECT_FALSE(Exists("w-item.rdd"));
}

// A descriptor that cannot be written ends the walk with its code, and the
// code reaches the exit code.
TEST(XfmWriters, UnwritableFileEndsTheWalk) {
  std::string dir = ScratchDir("xfm_unwritable");
  auto p = ParseText(dir, kTwoFiles, {"-lang=fsc"});
  ASSERT_LE(p->rc, 1);
  InDir in(dir);
  DescrOptions o;
  // The folder does not exist, so the output file cannot be opened.
  o.out_file = "no/such/dir/all";
  Members m(*p->parser, o, DescrOptions());
  XfmDescrWriter::tool_error = 0;
  // Unlike a file without records, this failure is returned by ApplyAll as well as kept in
  // tool_error.
  EXPECT_EQ(m.block.ApplyAll(p->tree, 1, &p->messages, nullptr), 10);
  EXPECT_EQ(XfmDescrWriter::tool_error, 10);
}
