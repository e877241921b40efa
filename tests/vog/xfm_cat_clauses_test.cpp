// Clause regeneration, scope terminators, program brackets and literal
// forms: a small source before, the tree (and which nodes are printed from
// their templates) after.
#include "xfm_cat_support.h"

namespace {

std::string Program(const std::string& env, const std::string& data, const std::string& proc) {
  return CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. CL1.", "ENVIRONMENT DIVISION."}) + env +
         CobolLines({"DATA DIVISION."}) + data + CobolLines({"PROCEDURE DIVISION."}) + proc;
}

const std::string kFileControl = CobolLines({"INPUT-OUTPUT SECTION.", "FILE-CONTROL."});
const std::string kFileSection = CobolLines({"FILE SECTION.", "FD F1.", "01 R1 PIC X(10)."});
const std::string kStop = CobolLines({"    STOP RUN."});

// Which node a rule regenerates (its mark becomes 0) and which it leaves.
TEST_F(XfmCatTest, NormalizeClausesRegeneratesNonStandardForms) {
  struct Case {
    const char* what;
    std::string src;
    int oper;       // the first node of this operation is looked at
    bool applies;   // the answer is 0 and the node printed from its template
  } cases[] = {
      {"REDEFINES after PICTURE",
       Program("", CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC X(4).", "01 B PIC 9(4) REDEFINES A."}), kStop),
       DECL_DD_ENTRY, true},
      {"REDEFINES in its place",
       Program("", CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC X(4).", "01 B REDEFINES A PIC 9(4)."}), kStop),
       DECL_DD_ENTRY, false},
      {"ASSIGN after ORGANIZATION",
       Program(kFileControl + CobolLines({"    SELECT F1 ORGANIZATION SEQUENTIAL ASSIGN TO \"f1.dat\"."}),
               kFileSection, kStop),
       DECL_FC_ENTRY, true},
      {"ASSIGN in its place",
       Program(kFileControl + CobolLines({"    SELECT F1 ASSIGN TO \"f1.dat\" ORGANIZATION SEQUENTIAL."}),
               kFileSection, kStop),
       DECL_FC_ENTRY, false},
      {"DISK with a file name",
       Program(kFileControl + CobolLines({"    SELECT F1 ASSIGN TO DISK \"f1.dat\"."}), kFileSection, kStop),
       FCX_DEVICE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(Parse(c.src), VOG_PARSE_WARNINGS) << c.src;
    std::vector<VogExpr*> nodes = All(c.oper);
    ASSERT_FALSE(nodes.empty());
    // The second data entry is B (the parser's own entries follow).
    VogExpr* n = c.oper == DECL_DD_ENTRY ? nodes.at(1) : nodes.front();
    ASSERT_NE(n->from_src, 0u);
    ClearAppliedTransforms();
    SearchOnly("NormalizeClauses");
    EXPECT_EQ(AppliedCount("NormalizeClauses") > 0, c.applies);
    ClearAppliedTransforms();
    EXPECT_EQ(Run("NormalizeClauses"), 0);
    EXPECT_EQ(n->from_src == 0, c.applies) << VogTreeLine(n);
    EXPECT_EQ(AppliedCount("NormalizeClauses") > 0, c.applies);
  }
  // The device word became the empty DISK FILE device.
  EXPECT_EQ(Lines(DEV_DISK), "");
  EXPECT_EQ(All(DEV_DISK_FILE).size(), 1u);
}

// A paragraph name in Area B goes back to the printer's layout: a
// correction that is neither an application nor counted.
TEST_F(XfmCatTest, ParagraphNamesInAreaB) {
  Parse(Program("", "", CobolLines({"|       P-A.", "|            P-B."}) + kStop));
  std::vector<VogExpr*> paras = All(PARA_PROC);
  ASSERT_EQ(paras.size(), 2u);
  EXPECT_EQ(SearchOnly("NormalizeClauses"), 0);
  EXPECT_EQ(Run("NormalizeClauses"), 0);
  EXPECT_EQ(AppliedCount("NormalizeClauses"), 0);
  EXPECT_NE(paras[0]->from_src, 0u);
  EXPECT_EQ(paras[1]->from_src, 0u);
  EXPECT_EQ(paras[1]->Args(0)->from_src, 0u);
}

TEST_F(XfmCatTest, SpacesAroundOperators) {
  Parse(Program("", CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC 9.", "01 B PIC 9."}),
                CobolLines({"    IF A =B DISPLAY A.", "    STOP RUN."})));
  std::vector<VogExpr*> eq = All(CMP_EQ);
  ASSERT_EQ(eq.size(), 1u);
  EXPECT_EQ(SearchOnly("AddSpacesAroundOperators"), 0);
  EXPECT_EQ(Run("AddSpacesAroundOperators"), 0);
  EXPECT_EQ(eq[0]->from_src, 0u);
  EXPECT_NE(eq[0]->Args(1)->from_src, 0u);  // its operands keep their text
}

// Only the last token in front of an operand that still holds source text
// counts.
TEST(XfmCatSpaces, LastTokenInFrontOfAnOperand) {
  struct Case {
    const char* what;
    std::vector<int> tokens;  // kinds in front of the second operand
    int state;
    bool applies;
  } cases[] = {
      {"operator right before", {OP_EQ}, 1, true},
      {"space after the operator", {OP_EQ, SEP_SPACE}, 1, false},
      {"space only in front of the operator", {SEP_SPACE, OP_EQ}, 1, true},
      {"comment line last", {SEP_COMMA, CM_COMMENT}, 1, false},
      {"comma right before", {SEP_COMMA}, 1, true},
      {"no source text any more", {OP_EQ}, 0, false},
  };
  XfmAddSpacesAroundOperators t;
  for (const Case& c : cases) {
    VogExprOper eq(CMP_EQ, Num(1), Num(2));
    eq.from_src = 1;
    VogArgSlot* slot = eq.ArgSlots(1);
    slot->state = static_cast<int16_t>(c.state);
    for (int k : c.tokens) {
      VogToken* tok = new VogToken(k, VString("x"));
      slot->tokens.Append(&tok);
    }
    VogTokenList msgs;
    EXPECT_EQ(VogTransform::SearchTransform(&t, &eq, 0, &msgs, nullptr), c.applies ? 0 : 'A') << c.what;
    EXPECT_EQ(eq.from_src, 1u) << c.what;
    EXPECT_EQ(VogTransform::SearchTransform(&t, &eq, 1, &msgs, nullptr), c.applies ? 0 : 'A') << c.what;
    EXPECT_EQ(eq.from_src == 0, c.applies) << c.what;
  }
  // A single operand is never a reason.
  VogExprOper minus(AR_UN_MINUS, Num(1));
  VogTokenList msgs;
  EXPECT_EQ(VogTransform::SearchTransform(&t, &minus, 1, &msgs, nullptr), 'A');
}

TEST_F(XfmCatTest, EndBracketsWhereAnsiRequiresThem) {
  std::string src = Program(
      "", CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC 9.", "01 B PIC 9."}),
      CobolLines({"    IF A = 1 DISPLAY A.",                              // ends its sentence
                  "    IF A = 1 DISPLAY A ELSE IF B = 1 DISPLAY B.",     // nested, both end it
                  "    IF A = 1 DISPLAY A DISPLAY B END-IF.",            // has its END-IF
                  "    PERFORM UNTIL A > 3",                              // last of a PERFORM body
                  "      IF A = 1 DISPLAY A ELSE ADD 1 TO A",
                  "    END-PERFORM.",
                  "    IF A = 3 ADD 1 TO A ON SIZE ERROR DISPLAY B.",    // ADD last in a branch
                  "    ADD 1 TO B ON SIZE ERROR DISPLAY A.",             // ADD ends its sentence
                  "    ADD 1 TO B.",                                       // no conditional phrase
                  "    STOP RUN."}));
  Parse(src);
  EXPECT_EQ(SearchOnly("AddEndBracketStatements"), 0);
  EXPECT_EQ(Run("AddEndBracketStatements"), 0);
  std::vector<VogExpr*> ifs = All(STMT_IF);
  ASSERT_EQ(ifs.size(), 6u);
  std::string ends;
  for (VogExpr* i : ifs) ends += XfmSlotEmpty(i, IF_END_IF) ? "-" : "E";
  // The nested IF of the ELSE branch ends the sentence too; the IF in the
  // PERFORM body does not.
  EXPECT_EQ(ends, "---EE-");
  std::vector<VogExpr*> adds = All(STMT_ADD);
  ASSERT_EQ(adds.size(), 4u);
  std::string add_ends;
  for (VogExpr* a : adds) add_ends += XfmSlotEmpty(a, ADD_END_ADD) ? "-" : "E";
  EXPECT_EQ(add_ends, "-E--");
  EXPECT_EQ(Lines(EX_END_PERFORM).size() > 0, true);
  // A second run finds nothing.
  std::string tic = TicText(tree_);
  ClearAppliedTransforms();
  EXPECT_EQ(Run("AddEndBracketStatements"), 0);
  EXPECT_EQ(AppliedCount("AddEndBracketStatements"), 0);
  EXPECT_EQ(TicText(tree_), tic);

  // Closing every IF.
  Parse(src);
  XfmAddEndBracketStatements all;
  all.all_brackets = 1;
  EXPECT_EQ(Run(&all), 0);
  ends.clear();
  for (VogExpr* i : All(STMT_IF)) ends += XfmSlotEmpty(i, IF_END_IF) ? "-" : "E";
  EXPECT_EQ(ends, "EEEEEE");
}

TEST_F(XfmCatTest, EndProgramSegmentsAndHexLiterals) {
  Parse(Program("", CobolLines({"WORKING-STORAGE SECTION.", "01 A PIC X(2) VALUE X\"4142\".",
                                "01 B PIC X(2) VALUE x\"4142\".", "01 C PIC X(2) VALUE \"XY\"."}),
                CobolLines({"MAIN-S SECTION 60.", "P1.", "    STOP RUN."})),
        VOG_DIAL_ANSI85, VOG_DIAL_MF);
  for (const char* name : {"AddEndProgramBracket", "DeleteSegmentNumbersFromSectionHeaders",
                           "NormalizeNonnumLiterals"})
    EXPECT_EQ(SearchOnly(name), 0) << name;
  EXPECT_EQ(Run("AddEndProgramBracket"), 0);
  EXPECT_EQ(Lines(END_COBOL_PROGRAM), "END_COBOL_PROGRAM(NAMED_OBJ_USE(OF_IN_LIST(CL1)))");
  EXPECT_EQ(All(END_COBOL_PROGRAM).at(0)->from_src, 0u);
  ClearAppliedTransforms();
  EXPECT_EQ(Run("AddEndProgramBracket"), 0);
  EXPECT_EQ(AppliedCount("AddEndProgramBracket"), 0);

  std::vector<VogExpr*> sections = All(SECTION_PROC);
  ASSERT_FALSE(sections.empty());
  ASSERT_FALSE(XfmSlotEmpty(sections[0], SECTION_SEGMENT));
  EXPECT_EQ(Run("DeleteSegmentNumbersFromSectionHeaders"), 0);
  EXPECT_TRUE(XfmSlotEmpty(sections[0], SECTION_SEGMENT));

  EXPECT_EQ(Run("NormalizeNonnumLiterals"), 0);
  std::vector<VogExpr*> lits = All(STR_CONST);
  int regenerated = 0;
  for (VogExpr* l : lits) {
    bool hex = (*l->Image())[0] == 'X';
    EXPECT_EQ(l->from_src == 0, hex) << l->Image()->CStr();
    regenerated += l->from_src == 0;
  }
  // The lexer spells x"..." with a capital X; "XY" is no hexadecimal literal.
  EXPECT_EQ(regenerated, 2);
}

}  // namespace
