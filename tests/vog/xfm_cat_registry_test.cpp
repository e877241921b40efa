// The catalogue's registration: the 37 classes in order, each made by name,
// cloned, saved and loaded back; the descriptions without their enclosing
// parentheses; the fixed members of the normalisation blocks.
#include <sstream>

#include "xfm_cat_support.h"

namespace {

// Holds the registry to a fixed list of class names, then puts instances through creation,
// cloning, a save and load round trip, and application. The list drives two tests: one compares it
// with the registry rows by position, the other makes an instance from each name. Saved and
// Reloaded carry the stored text between steps, and two objects count as equal when their texts
// match. The later tests build classes directly to look at block members, stored fields and option
// tables. Instances that come from cloning, loading or the registry are deleted by the test that
// asked for them.
const char* const kCatalogue[] = {
    "Block", "InitAndApplyRefdToCobolProgram", "NormalizeCode", "NormalizeMicroFocus", "RenameKeyword",
    "RenameNamesWithDigitsOnly", "AddCompilerSettingsLineAtTheTop", "RemoveNullNodesInListNodes",
    "RemoveEmptyListNodes", "AddStdDivisionSectionHeaders", "AddProgramName", "NormalizeClauses",
    "AddSuffixAndQuotesToCopy", "IncludeToCopy", "NormalizeComments", "NoteToComment", "ShortenLongNames",
    "RemoveLabelRecordsClause", "RemoveExtraParensInEvaluateStmt", "AddSpacesAroundOperators",
    "NormalizeNonnumLiterals", "AddEndBracketStatements", "AddEndProgramBracket", "NormalizeDataItemLevelNumbers",
    "RemoveValueClauseFromDataDeclsInFileLinkageSections", "AddInitialValuesToDataEntryWithNoValue",
    "DeleteSegmentNumbersFromSectionHeaders", "UsageComp0toBinary", "UsageComp4toBinary", "UsageCompXtoBinary",
    "BinaryPicXsToPic9s", "UsageBinaryToDisplayXs", "SplitKeyToSplitKeyComponentList", "DeleteSplitKeyDefinition",
    "MSStyleLockingClauseToTheCorrespondingFSCLockModeClause", "SplitMultiitemDisplayStatements",
    "SplitStatementsWithItemList"};

// Equal text does not prove equal objects: a field that is not stored, such as stmt_oper of the
// split class, cannot be seen this way.
std::string Saved(VogTransform* t) {
  std::ostringstream os;
  t->Save(os);
  return os.str();
}

// The caller checks rc before using the result and deletes it. The pointer starts as null, so a
// load that sets nothing gives null back.
VogTransform* Reloaded(const std::string& text, VString& err, unsigned char* rc) {
  std::istringstream is(text);
  VogTransform* t = nullptr;
  *rc = VogTransform::ReadVog(is, &t, err);
  return t;
}

TEST(XfmCatalogue, RegistersThe37ClassesInOrder) {
  // Both sizes are asserted, not expected, because the loop indexes the two tables up to 36 and
  // must not start if either is shorter.
  ASSERT_EQ(sizeof kCatalogue / sizeof kCatalogue[0], 37u);
  // The registry may have more rows after the 37; only its beginning is fixed.
  ASSERT_GE(VogTransformClassCount, 37);
  VogTransformClass* c = VogTransformClasses();
  for (int i = 0; i < 37; ++i) {
    // Names are matched by position, so a class inserted in the middle of the registry fails its
    // own row and those after it.
    EXPECT_STREQ(c[i].class_name.CStr(), kCatalogue[i]) << "row " << i + 1;
    // No description keeps the enclosing parentheses it was written in.
    EXPECT_NE(c[i].class_descr[0], '(') << kCatalogue[i];
  }
  // A closing parenthesis without an opening one is part of the text.
  EXPECT_STREQ(c[30].class_descr.CStr(), "Binary data items with PIC X(n) to PIC 9(approx n*2)");
  // This text ends in a closing parenthesis whose partner stands before byte-length, not at the
  // start, so the pair does not enclose the description and both stay.
  EXPECT_STREQ(c[31].class_descr.CStr(), "Convert USAGE BINARY PIC 9(n) to USAGE DISPLAY PIC X(byte-length)");
  EXPECT_STREQ(c[2].class_descr.CStr(), "Normalize code by bringing it closer to ANSI-85 syntax Applicable to all dialects");
}

// Every class: made by name with its registry name and description, cloned
// with the same names, saved and loaded back to the same text, and applied
// over a small program without failing.
TEST_F(XfmCatTest, EveryClassIsMadeClonedSavedLoadedAndApplied) {
  // Parsed once for the whole loop, and warnings are accepted. Each class therefore meets the tree
  // as the classes before it left it, in catalogue order.
  ASSERT_LE(Parse(CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. ALL1.", "DATA DIVISION.",
                              "WORKING-STORAGE SECTION.", "01 A PIC X(2) COMP-X.", "PROCEDURE DIVISION.",
                              "    IF A = SPACES DISPLAY A.", "    STOP RUN."})),
            VOG_PARSE_WARNINGS);
  for (const char* name : kCatalogue) {
    SCOPED_TRACE(name);
    VogTransform* t = Make(name);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->ClassName().CStr(), name);
    EXPECT_STREQ(t->inst_name.CStr(), name);
    // The two normalisation blocks carry descriptions of their own.
    if (t->Kind() != 1) {
      EXPECT_STREQ(t->inst_descr.CStr(), t->ClassDescr().CStr());
    }
    VogTransform* copy = t->Clone();
    EXPECT_STREQ(copy->inst_name.CStr(), t->inst_name.CStr());
    EXPECT_EQ(copy->ref_count, t->ref_count);
    std::string text = Saved(t);
    // The clone must carry over the stored fields as well as the names compared above.
    EXPECT_EQ(Saved(copy), text);
    VString err;
    unsigned char rc = 0;
    VogTransform* back = Reloaded(text, err, &rc);
    EXPECT_EQ(rc, 0) << err.CStr();
    // The check of rc does not stop the test, so a failed load may arrive here with a null
    // pointer.
    if (back) {
      EXPECT_EQ(Saved(back), text);
      delete back;
    }
    // The clone is run, not the original: first with 0, which only searches, then with 1, which
    // applies.
    EXPECT_EQ(Run(copy, 0), 0);
    EXPECT_EQ(Run(copy, 1), 0);
    delete copy;
    delete t;
  }
}

TEST(XfmCatalogue, NormalisationBlocksOwnTheirMembers) {
  XfmNormalizeCode code;
  const char* const members[] = {"AddStdDivisionSectionHeaders", "NormalizeClauses", "AddSuffixAndQuotesToCopy",
                                 "IncludeToCopy", "NormalizeComments", "NoteToComment", "ShortenLongNames",
                                 "RemoveLabelRecordsClause", "RemoveExtraParensInEvaluateStmt",
                                 "NormalizeDataItemLevelNumbers"};
  ASSERT_EQ(code.ref_count, 10);
  for (int i = 0; i < 10; ++i) {
    // Member order is part of what is checked, since a block's members are reached by index.
    EXPECT_STREQ(code.refs[i].name.CStr(), members[i]);
    EXPECT_TRUE(code.refs[i].owned && code.refs[i].enabled);
    EXPECT_STREQ(code.refs[i].transformation->ClassName().CStr(), members[i]);
  }
  EXPECT_EQ(code.Kind(), 1);
  // This differs from the class description in registry row 3, which is why the loop over all
  // classes skips the description check for blocks of kind 1.
  EXPECT_STREQ(code.inst_descr.CStr(), "Normalize code: make it closer to ANSI-85 without changing semantics");

  XfmNormalizeMicroFocus mf;
  const char* const mf_members[] = {"NormalizeCode", "AddSpacesAroundOperators", "AddEndStmtBrackets",
                                    "NormalizeNonnumLiterals", "RenameNamesThatAreFujitsuKeywords",
                                    "RenameNamesWithDigitsOnly"};
  ASSERT_EQ(mf.ref_count, 6);
  // These are reference names, not class names: AddEndStmtBrackets is an
  // XfmAddEndBracketStatements and RenameNamesThatAreFujitsuKeywords an XfmRenameKeyword, as the
  // casts below rely on.
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(mf.refs[i].name.CStr(), mf_members[i]);
  // The first member is itself a block with its ten members, so the blocks nest.
  EXPECT_EQ(mf.refs[0].transformation->ref_count, 10);
  auto* ends = static_cast<XfmAddEndBracketStatements*>(mf.refs[2].transformation);
  EXPECT_EQ(ends->all_brackets, 0);
  EXPECT_STREQ(ends->inst_descr.CStr(), "Add end-statement brackets");
  auto* fsc = static_cast<XfmRenameKeyword*>(mf.refs[4].transformation);
  EXPECT_EQ(fsc->dial_to, 14);
  EXPECT_STREQ(fsc->suffix.CStr(), "-RV");
  // The registry's own RenameKeyword never applies until given a dialect.
  VogTransform* plain = nullptr;
  VString err;
  ASSERT_EQ(VogTransform::NewByName(VString("RenameKeyword"), &plain, err), 0);
  EXPECT_EQ(static_cast<XfmRenameKeyword*>(plain)->dial_to, 0);
  EXPECT_TRUE(static_cast<XfmRenameKeyword*>(plain)->suffix.IsEmpty());
  delete plain;

  // A clone's members are its own.
  VogTransform* clone = mf.Clone();
  EXPECT_NE(static_cast<XfmBlock*>(clone)->refs[0].transformation, mf.refs[0].transformation);
  delete clone;
  // Read after the clone is gone: had the two shared members, deleting the clone would have taken
  // this block with it.
  EXPECT_EQ(mf.refs[0].transformation->ref_count, 10);
}

// The stored forms of the classes with fields of their own.
TEST(XfmCatalogue, FieldsAreSavedAndLoaded) {
  XfmNormalizeMicroFocus mf;
  XfmRenameKeyword* fsc = static_cast<XfmRenameKeyword*>(mf.refs[4].transformation);
  std::string text = Saved(fsc);
  // The class's own fields follow the description on a new line. A text is stored as its length, a
  // colon and its characters: dialect 14, then 3:-RV for the three characters of the suffix.
  EXPECT_EQ(text,
            "4-2-0:RenameKeyword:RenameNamesThatAreFujitsuKeywords:0:Rename data names that are Fujitsu Cobol "
            "keywords\n14:3:-RV");
  VString err;
  unsigned char rc = 0;
  VogTransform* back = Reloaded(text, err, &rc);
  ASSERT_EQ(rc, 0) << err.CStr();
  EXPECT_EQ(static_cast<XfmRenameKeyword*>(back)->dial_to, 14);
  EXPECT_STREQ(static_cast<XfmRenameKeyword*>(back)->suffix.CStr(), "-RV");
  delete back;

  XfmAddProgramName name;
  EXPECT_EQ(Saved(&name),
            "4-2-0:AddProgramName:AddProgramName:0:Set Program Name to specified parameter if it is empty\n"
            "7:NO-NAME");
  XfmAddCompilerSettingsLineAtTheTop settings;
  std::string st = Saved(&settings);
  // An empty text still writes its length, so the field ends as 0: with nothing after it.
  EXPECT_EQ(st.substr(st.size() - 3), "\n0:");

  XfmAddEndBracketStatements ends;
  ends.all_brackets = 1;
  back = Reloaded(Saved(&ends), err, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(static_cast<XfmAddEndBracketStatements*>(back)->all_brackets, 1);
  delete back;
  // A negative value does not load.
  std::string negative = Saved(&ends);
  // Counts on the value being a single digit with exactly one character after it, so that the
  // second character from the end is the 1 to replace.
  negative.replace(negative.size() - 2, 1, "-1");
  back = Reloaded(negative, err, &rc);
  EXPECT_NE(rc, 0);
  delete back;

  // Neither field of the split is stored: a loaded one has the defaults.
  XfmSplitStatementsWithItemList split(STMT_DISPLAY, 0);
  VogTransform* c = split.Clone();
  // Cloning copies the field in memory, so the clone keeps what the stored form loses.
  EXPECT_EQ(static_cast<XfmSplitStatementsWithItemList*>(c)->stmt_oper, STMT_DISPLAY);
  delete c;
  back = Reloaded(Saved(&split), err, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(static_cast<XfmSplitStatementsWithItemList*>(back)->stmt_oper, NULL_NODE);
  delete back;

  // The option tables of the two classes that have options.
  XfmRenameKeyword rk;
  // The option table is filled by this call, so it has to come before the table is read.
  rk.DeclareOptions();
  ASSERT_EQ(rk.options.count, 1);
  EXPECT_STREQ(rk.options.flags[0].name, "lang-to");
  // The entry after the last option has kind 0 and marks the end; count does not include it.
  EXPECT_EQ(rk.options.flags[1].kind, 0);
  settings.DeclareOptions();
  ASSERT_EQ(settings.options.count, 1);
  EXPECT_STREQ(settings.options.flags[0].name, "compiler-settings");
  // The option points at the object's own field, not at a copy, so the table is usable only while
  // the object lives.
  EXPECT_EQ(settings.options.flags[0].strValue, &settings.settings);
}

}  // namespace
