// Data entries, USAGE and PICTURE conversions, split keys, locking clauses
// and statement splitting: a small source before, the tree after.
#include "xfm_cat_support.h"

namespace {

// Both arguments are pasted in as they stand, so they must already be laid out as COBOL lines, and
// the data text must open with its own section header. There is no ENVIRONMENT DIVISION here, so
// the tests that need files build their whole source themselves.
std::string WithData(const std::string& data, const std::string& proc = CobolLines({"    STOP RUN."})) {
  return CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. DT1.", "DATA DIVISION."}) + data +
         CobolLines({"PROCEDURE DIVISION."}) + proc;
}

// Not one of the parser's own definitions (special registers), which stand
// outside every program.
bool InProgram(VogExpr* n) { return VogIsInsideOper(n, COBOL_PROGRAM, nullptr) != 0; }

// The one-line forms of the nodes of an operation inside the program.
std::string ProgramLines(const std::vector<VogExpr*>& nodes) {
  // The result is empty when no node lies inside the program, so a comparison with a literal also
  // proves that nothing else was found there.
  std::string s;
  for (VogExpr* n : nodes)
    if (InProgram(n)) s += (s.empty() ? "" : " | ") + VogTreeLine(n);
  return s;
}

// The level numbers of the data entries named in the working storage, in
// order ("name=level").
std::string Levels(XfmCatTest*, const std::vector<VogExpr*>& entries) {
  std::string s;
  for (VogExpr* e : entries) {
    // The slots are tested before their images are read below. An entry without a name or without
    // a level number adds nothing to the text.
    if (!InProgram(e) || XfmSlotEmpty(e, DD_DATA_NAME) || XfmSlotEmpty(e, DD_LEVEL)) continue;
    // The level is taken as spelled, not as a number, so the expected texts need the leading zero:
    // "F1=03", not "F1=3".
    s += (s.empty() ? "" : " ") + std::string(e->Args(DD_DATA_NAME)->Image()->CStr()) + "=" +
         e->Args(DD_LEVEL)->Image()->CStr();
  }
  return s;
}

// Entries directly under the same group must share one level number, and the lowest one among them
// wins. With 05 F1 and 03 F2 under GRP both become 03. In the third case GRP and F2 are the
// siblings, so GRP drops from 05 to 03 while F1, alone under GRP, keeps 07. A condition-name at
// level 88 is no reason to renumber.
TEST_F(XfmCatTest, LevelNumbersOfSubordinates) {
  struct Case {
    std::vector<const char*> data;
    const char* after;  // "" when it does not apply
  } cases[] = {
      {{"01 GRP.", "05 F1 PIC X.", "05 F2 PIC X."}, ""},
      {{"01 GRP.", "05 F1 PIC X.", "03 F2 PIC X."}, "GRP=01 F1=03 F2=03"},
      {{"01 TOPG.", "05 GRP.", "07 F1 PIC X.", "03 F2 PIC X."}, "TOPG=01 GRP=03 F1=07 F2=03"},
      {{"01 TOPG.", "09 GRP.", "12 F1 PIC X.", "10 F2 PIC X."}, "TOPG=01 GRP=09 F1=10 F2=10"},
      {{"01 GRP PIC 9.", "88 ON-V VALUE 1."}, ""},
  };
  for (const Case& c : cases) {
    std::string data = CobolLines({"WORKING-STORAGE SECTION."});
    // Seven blanks put the text in column 8, the start of Area A, after the sequence number area
    // and the indicator column.
    for (const char* l : c.data) data += "       " + std::string(l) + "\n";
    SCOPED_TRACE(data);
    Parse(WithData(data));
    std::vector<VogExpr*> entries = All(DECL_DD_ENTRY);
    // Kept as text because the run changes the tree in place. It is the expected result for the
    // cases whose after is "".
    std::string before = Levels(this, entries);
    // The search and the run below both add to the count, so it has to start from zero in each
    // case. A count left over from an earlier case would fail the cases that expect none.
    ClearAppliedTransforms();
    SearchOnly("NormalizeDataItemLevelNumbers");
    EXPECT_EQ(Run("NormalizeDataItemLevelNumbers"), 0);
    std::string after = Levels(this, All(DECL_DD_ENTRY));
    EXPECT_EQ(after, c.after[0] ? c.after : before);
    EXPECT_EQ(AppliedCount("NormalizeDataItemLevelNumbers") > 0, c.after[0] != 0);
  }
}

// The three DX_VALUE nodes are those of R1, W1 and L1. The value of the condition-name L2-ON is an
// EX_COND_VALUE node and is not among them. R1 in the file section and L1 in the linkage section
// lose theirs, which makes two hits for the search and two for the run.
TEST_F(XfmCatTest, ValueClausesOfFileAndLinkageEntriesGo) {
  Parse(CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. DT2.", "ENVIRONMENT DIVISION.",
                    "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO \"f1.dat\".",
                    "DATA DIVISION.", "FILE SECTION.", "FD F1.", "01 R1 PIC X(10) VALUE SPACES.",
                    "WORKING-STORAGE SECTION.", "01 W1 PIC X VALUE \"A\".", "LINKAGE SECTION.",
                    "01 L1 PIC 9 VALUE 1.", "01 L2 PIC 9.", "   88 L2-ON VALUE 1.", "PROCEDURE DIVISION.",
                    "    STOP RUN."}));
  ASSERT_EQ(All(DX_VALUE).size(), 3u);
  EXPECT_EQ(SearchOnly("RemoveValueClauseFromDataDeclsInFileLinkageSections"), 0);
  EXPECT_EQ(Run("RemoveValueClauseFromDataDeclsInFileLinkageSections"), 0);
  // The working-storage value and the condition-name's stay.
  EXPECT_EQ(ProgramLines(All(DX_VALUE)), "DX_VALUE(\"A\")");
  EXPECT_EQ(All(EX_COND_VALUE).size(), 1u);
  EXPECT_EQ(AppliedCount("RemoveValueClauseFromDataDeclsInFileLinkageSections"), 4);  // search and run
}

// The figurative constant follows the category: zero for numeric items, low-values for
// alphanumeric and edited ones, null for pointers. Groups, index items, redefining entries with
// their subordinates, and linkage entries get none, and V keeps the value it has. C is filled like
// any numeric item, but its condition-name C-ON brings the one warning, since the new value can
// make the condition true from the start.
TEST_F(XfmCatTest, InitialValuesByCategory) {
  Parse(WithData(CobolLines({"WORKING-STORAGE SECTION.", "01 N PIC 9(5).", "01 X PIC X(5).", "01 E PIC ZZ9.",
                             "01 P USAGE POINTER.", "01 G.", "   05 G1 PIC X.", "01 I USAGE INDEX.",
                             "01 V PIC X VALUE \"A\".", "01 R REDEFINES V PIC 9.", "01 RG REDEFINES N.",
                             "   05 RG1 PIC X.", "01 C PIC 9.", "   88 C-ON VALUE 1.", "LINKAGE SECTION.",
                             "01 L PIC 9."})));
  EXPECT_EQ(SearchOnly("AddInitialValuesToDataEntryWithNoValue"), 0);
  VogConvWarn = 1;
  EXPECT_EQ(Run("AddInitialValuesToDataEntryWithNoValue"), 0);
  std::string got;
  for (VogExpr* e : All(DECL_DD_ENTRY)) {
    // Limiting this to the data division drops the parser's own entries, while linkage items such
    // as L still show up. In the text "-" stands for an entry without a VALUE clause.
    if (XfmSlotEmpty(e, DD_DATA_NAME) || !VogIsInsideOper(e, DIVISION_DATA, nullptr)) continue;
    got += std::string(e->Args(DD_DATA_NAME)->Image()->CStr()) + "=" +
           (XfmSlotEmpty(e, DD_VALUE) ? "-" : VogTreeLine(e->Args(DD_VALUE)->Args(0))) + " ";
  }
  EXPECT_EQ(got,
            "N=FIG_ZERO X=FIG_LOW_VALUE E=FIG_LOW_VALUE P=FIG_NULL G=- G1=FIG_LOW_VALUE I=- V=\"A\" R=- "
            "RG=- RG1=- C=FIG_ZERO L=- ");
  std::vector<std::string> m = MessageTexts(msgs_);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0],
            "969 Initial VALUE clause is added to data entry with subordinate condition-name. Conversion may change "
            "program behavior.");
}

// A binary PIC X(n) counts bytes, and the new picture has as many digits as surely fit in them.
// Two bytes reach 65535, so 9(4); three reach 16777215, so 9(7); four reach 4294967295, so 9(9).
// Eight bytes give 9(18), the usual COBOL limit. G1 is converted because it inherits COMP from its
// group, while E has no binary usage and stays X(4).
TEST_F(XfmCatTest, UsageAndPictureConversions) {
  Parse(WithData(CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC X(2) COMP-X.", "01 B PIC XXX COMP-5.",
                             "01 C PIC X(4) COMP-4.", "01 D PIC 9(4) COMP-0.", "01 E PIC X(4).", "01 G COMP.",
                             "   05 G1 PIC X(8).", "   05 G2 PIC S9(4)."})));
  EXPECT_EQ(SearchOnly("UsageCompXtoBinary"), 0);
  EXPECT_EQ(SearchOnly("BinaryPicXsToPic9s"), 0);
  // Only searched here, as its run would undo the binary usages this test checks; the next test
  // runs it.
  EXPECT_EQ(SearchOnly("UsageBinaryToDisplayXs"), 0);
  for (const char* name : {"UsageCompXtoBinary", "UsageComp4toBinary", "UsageComp0toBinary"})
    EXPECT_EQ(Run(name), 0) << name;
  EXPECT_EQ(Lines(DU_COMP_X) + Lines(DU_COMP_4) + Lines(DU_COMP_0), "");
  // These come from A, C and D. The COMP-5 of B and the COMP of G are not touched by the three
  // usage conversions, yet their pictures are still converted below.
  EXPECT_EQ(All(DU_BINARY).size(), 3u);
  EXPECT_EQ(Run("BinaryPicXsToPic9s"), 0);
  EXPECT_EQ(ProgramLines(All(DX_PICTURE)),
            "DX_PICTURE(9(4)) | DX_PICTURE(9(7)) | DX_PICTURE(9(9)) | DX_PICTURE(9(4)) | DX_PICTURE(X(4)) | "
            "DX_PICTURE(9(18)) | DX_PICTURE(S9(4))");
}

// The new picture gives the storage size in bytes: nine binary digits take four bytes, so X(4),
// and four digits take two, so X(2). E is no binary item and gets neither a new picture nor a
// usage clause.
TEST_F(XfmCatTest, BinaryItemsBecomeDisplayItems) {
  Parse(WithData(CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC 9(9) BINARY.", "01 G COMP.",
                             "   05 G1 PIC 9(4).", "01 E PIC X(4)."})));
  EXPECT_EQ(Run("UsageBinaryToDisplayXs"), 0);
  EXPECT_EQ(ProgramLines(All(DX_PICTURE)), "DX_PICTURE(X(4)) | DX_PICTURE(X(2)) | DX_PICTURE(X(4))");
  // G1 inherited its usage and gets a clause of its own; the group keeps its.
  EXPECT_EQ(ProgramLines(All(DX_USAGE)), "DX_USAGE(DU_DISPLAY) | DX_USAGE(DU_COMP) | DX_USAGE(DU_DISPLAY)");
}

TEST_F(XfmCatTest, PictureFailureEndsTheWalk) {
  Parse(WithData(CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC X(2) COMP-X."})));
  VogExpr* str = All(DX_PICTURE).at(0)->Args(0);
  VString err;
  // The broken picture is planted after parsing, directly in the node, so that the conversion
  // itself meets the missing parenthesis.
  static_cast<VogCharString*>(str)->image = VString("X(2");
  // Taken after the damage, so the comparison below shows that the failing run itself changed
  // nothing.
  std::string before = TicText(tree_);
  unsigned char rc = Run("BinaryPicXsToPic9s");
  // A failure must be told apart from both other answers: 0 for done and 'A' for not applicable.
  EXPECT_NE(rc, 0);
  EXPECT_NE(rc, 'A');
  EXPECT_EQ(TicText(tree_), before);
  std::vector<std::string> m = MessageTexts(msgs_);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].substr(0, 4), "970 ");
}

// Each named split key turns into an unnamed key that lists its components in place. As this
// transformation leaves the applied count at 0 even when it acts, the tree has to show that it
// did.
TEST_F(XfmCatTest, SplitKeys) {
  ASSERT_EQ(ParseFixtureFile("split_keys.cbl"), 0);
  std::string keys = Lines(FCX_SPLIT_REC_KEY);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(SearchOnly("DeleteSplitKeyDefinition"), 0);
  EXPECT_EQ(AppliedCount("DeleteSplitKeyDefinition"), 0);  // silent
  EXPECT_EQ(Run("DeleteSplitKeyDefinition"), 0);
  EXPECT_EQ(Lines(FCX_SPLIT_REC_KEY), "");
  std::vector<VogExpr*> unnamed = All(FCX_COMP_REC_KEY);
  ASSERT_EQ(unnamed.size(), 2u);
  EXPECT_EQ(VogTreeLine(unnamed[0]).find("FCX_COMP_REC_KEY(FCX_REC_KEY_COMP_LIST("), 0u) << VogTreeLine(unnamed[0]);
  EXPECT_EQ(unnamed[0]->Args(0)->arg_no, 3);
  EXPECT_EQ(AppliedCount("DeleteSplitKeyDefinition"), 0);
}

// K1 names a split key, so its use in the first START is replaced by the list of FA and FB. The
// second START names FA, which is a plain data item, and must stay as it was. The count of 2 is
// one hit in the search and one in the run.
TEST_F(XfmCatTest, SplitKeyUseBecomesItsComponents) {
  std::string src = CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. SK2.", "ENVIRONMENT DIVISION.",
                                "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO \"f1.dat\"",
                                "        ORGANIZATION IS INDEXED ACCESS DYNAMIC",
                                "        RECORD KEY IS K1 = FA FB.", "DATA DIVISION.", "FILE SECTION.", "FD F1.",
                                "01 F1-REC.", "   05 FA PIC X(4).", "   05 FB PIC 9(6).", "PROCEDURE DIVISION.",
                                "    START F1 KEY IS = K1.", "    START F1 KEY IS = FA.", "    MOVE SPACES TO FA.",
                                "    STOP RUN."});
  ASSERT_LE(Parse(src), VOG_PARSE_WARNINGS);
  std::vector<VogExpr*> uses = All(REC_KEY_USE);
  ASSERT_EQ(uses.size(), 2u) << Lines(STMT_START);
  std::string second = VogTreeLine(uses[1]);
  EXPECT_EQ(SearchOnly("SplitKeyToSplitKeyComponentList"), 0);
  EXPECT_EQ(Run("SplitKeyToSplitKeyComponentList"), 0);
  // The pointer collected before the run is still good, because the REC_KEY_USE node stays and
  // only its argument is exchanged.
  EXPECT_EQ(uses[0]->Args(0)->arg_no, 2);
  EXPECT_EQ(VogTreeLine(uses[0]),
            "REC_KEY_USE(FCX_REC_KEY_COMP_LIST(NAMED_OBJ_USE(OF_IN_LIST(FA)), NAMED_OBJ_USE(OF_IN_LIST(FB))))");
  EXPECT_EQ(VogTreeLine(uses[1]), second);  // an ordinary data item
  EXPECT_EQ(AppliedCount("SplitKeyToSplitKeyComponentList"), 2);
}

// Each lock mode gets its own WITH part: MANUAL locks on multiple records, AUTOMATIC locks on a
// record, and EXCLUSIVE has an empty slot, printed as "~". F4 already spells out its WITH phrase
// and ends up the same as F2.
TEST_F(XfmCatTest, LockModeClauses) {
  std::string src = CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. LK1.", "ENVIRONMENT DIVISION.",
                                "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
                                "    SELECT F1 ASSIGN TO \"f1.dat\" LOCK MODE IS MANUAL.",
                                "    SELECT F2 ASSIGN TO \"f2.dat\" LOCK MODE IS AUTOMATIC.",
                                "    SELECT F3 ASSIGN TO \"f3.dat\" LOCK MODE IS EXCLUSIVE.",
                                "    SELECT F4 ASSIGN TO \"f4.dat\"",
                                "        LOCK MODE IS AUTOMATIC WITH LOCK ON RECORD.",
                                "DATA DIVISION.", "FILE SECTION.", "FD F1.", "01 R1 PIC X.", "FD F2.",
                                "01 R2 PIC X.", "FD F3.", "01 R3 PIC X.", "FD F4.", "01 R4 PIC X.",
                                "PROCEDURE DIVISION.", "    STOP RUN."});
  ASSERT_LE(Parse(src), VOG_PARSE_WARNINGS);
  // Four nodes exist before the run, although only F4 writes a WITH phrase.
  ASSERT_EQ(All(FCX_LOCK_MODE_WITH).size(), 4u);
  const char* name = "MSStyleLockingClauseToTheCorrespondingFSCLockModeClause";
  XfmMSStyleLockingClauseToTheCorrespondingFSCLockModeClause t;
  VogExpr* is = All(FCX_LOCK_MODE_IS).at(0);
  // A LOCK MODE IS clause: found when searching, 'A' after it was reset.
  EXPECT_EQ(VogTransform::SearchTransform(&t, is, 0, &msgs_, nullptr), 0);
  EXPECT_NE(is->from_src, 0u);
  EXPECT_EQ(SearchOnly(name), 0);
  EXPECT_EQ(Run(name), 0);
  EXPECT_EQ(is->from_src, 0u);
  EXPECT_EQ(Lines(FCX_LOCK_MODE_WITH),
            "FCX_LOCK_MODE_WITH(FCX_MANUAL, FCX_LOCK_ON_MULT_RECS) | FCX_LOCK_MODE_WITH(FCX_AUTOMATIC, "
            "FCX_LOCK_ON_RECORD) | FCX_LOCK_MODE_WITH(FCX_EXCLUSIVE, ~) | FCX_LOCK_MODE_WITH(FCX_AUTOMATIC, "
            "FCX_LOCK_ON_RECORD)");
}

// The locking phrase belongs to the whole OPEN statement, whereas WITH LOCK is an option of a
// single file. EXCLUSIVE is therefore copied to both F1 and F2, while MANUAL is dropped and leaves
// its files without options.
TEST_F(XfmCatTest, OpenLockingBecomesWithLock) {
  std::string src = CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. LK2.", "ENVIRONMENT DIVISION.",
                                "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO \"f1.dat\".",
                                "    SELECT F2 ASSIGN TO \"f2.dat\".", "DATA DIVISION.", "FILE SECTION.", "FD F1.",
                                "01 R1 PIC X.", "FD F2.", "01 R2 PIC X.", "PROCEDURE DIVISION.",
                                "    OPEN LOCKING IS EXCLUSIVE INPUT F1 F2.", "    CLOSE F1 F2.",
                                "    OPEN LOCKING IS MANUAL INPUT F1 F2.", "    STOP RUN."});
  ASSERT_LE(Parse(src, VOG_DIAL_MS), VOG_PARSE_WARNINGS);
  ASSERT_EQ(All(EX_OPEN_LOCKING).size(), 2u);
  EXPECT_EQ(SearchOnly("MSStyleLockingClauseToTheCorrespondingFSCLockModeClause"), 0);
  EXPECT_EQ(Run("MSStyleLockingClauseToTheCorrespondingFSCLockModeClause"), 0);
  EXPECT_EQ(All(EX_OPEN_LOCKING).size(), 0u);
  std::vector<VogExpr*> files = All(EX_OPEN_FILE_NAME);
  ASSERT_EQ(files.size(), 4u);
  std::string opts;
  for (VogExpr* f : files) opts += XfmSlotEmpty(f, OPEN_FILE_OPTS) ? "-" : VogOperName(f->Args(OPEN_FILE_OPTS)->oper);
  EXPECT_EQ(opts, "IOCX_WITH_LOCKIOCX_WITH_LOCK--");
}

// Only a DISPLAY that mixes a screen with other items is split by default. The first statement
// becomes two, the second has two plain items and stays whole, and the third has nothing to split,
// so three statements become four.
TEST_F(XfmCatTest, DisplayOfAScreenIsSplit) {
  std::string src = CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. SP1.", "DATA DIVISION.",
                                "WORKING-STORAGE SECTION.", "01 NAME-IN PIC X(20).", "01 OTHER-IN PIC X(20).",
                                "SCREEN SECTION.", "01 MAIN-SCREEN.", "   05 LINE 3 COL 10 VALUE \"Name:\".",
                                "PROCEDURE DIVISION.", "    DISPLAY MAIN-SCREEN NAME-IN.",
                                "    DISPLAY NAME-IN OTHER-IN.", "    DISPLAY MAIN-SCREEN.", "    STOP RUN."});
  ASSERT_LE(Parse(src), VOG_PARSE_WARNINGS);
  ASSERT_EQ(All(STMT_DISPLAY).size(), 3u);
  EXPECT_EQ(SearchOnly("SplitMultiitemDisplayStatements"), 0);
  EXPECT_EQ(AppliedCount("SplitMultiitemDisplayStatements"), 1);
  EXPECT_EQ(Run("SplitMultiitemDisplayStatements"), 0);
  std::vector<VogExpr*> d = All(STMT_DISPLAY);
  ASSERT_EQ(d.size(), 4u);
  // Index 2 is the untouched DISPLAY NAME-IN OTHER-IN, moved one place on by the split in front of
  // it.
  for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i]->Args(DISPLAY_ITEMS)->arg_no, i == 2 ? 2 : 1) << i;
  EXPECT_EQ(d[0]->from_src, 0u);

  // The configured split: every DISPLAY of several items.
  XfmSplitStatementsWithItemList split(STMT_DISPLAY, DISPLAY_ITEMS);
  // Given the statement and the slot of its item list, this split does not ask for a screen. The
  // one DISPLAY that still has two items is divided, which gives five.
  EXPECT_EQ(Run(&split), 0);
  EXPECT_EQ(All(STMT_DISPLAY).size(), 5u);
  // With the defaults it matches nothing it could split.
  XfmSplitStatementsWithItemList none;
  std::string tic = TicText(tree_);
  // The answer is 0 even though nothing is split, so only the comparison of the tree text proves
  // that the defaults do nothing.
  EXPECT_EQ(Run(&none), 0);
  EXPECT_EQ(TicText(tree_), tic);
}

}  // namespace
