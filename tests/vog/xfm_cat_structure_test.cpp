// Structure completion, COPY statements and comments, removal and list
// clean-up: a small source before, the tree after.
#include "tree_support.h"
#include "xfm_cat_support.h"

namespace {

// Applies single catalogue classes to small parsed programs, or to nodes built by hand, and
// compares the resulting tree with its expected printed form. The usual path is to parse, search
// with apply 0, which must leave the tree as it was, then apply and look at the nodes, the
// messages or the application count. A search that finds a match raises that count too, so a
// search followed by one application gives 2, and tests clear it where they need a fresh start. A
// from_src of 0 means a node is printed from its template and no longer from source text. This
// shared opening stops inside WORKING-STORAGE so that a test can add data entries or go straight
// on to the PROCEDURE DIVISION.
const std::string kHead =
    CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. ST1.", "DATA DIVISION.", "WORKING-STORAGE SECTION."});

// ---- structure completion ----

TEST_F(XfmCatTest, AddsMissingHeadersOnce) {
  Parse(CobolLines({"PROGRAM-ID. ST0.", "DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 A PIC 9.",
                    "PROCEDURE DIVISION.", "    STOP RUN."}));
  // Precondition: the parser accepts the program without the header and does not supply one
  // itself.
  ASSERT_EQ(Lines(DIVISION_IDENTIFICATION_HEADER), "");
  EXPECT_EQ(SearchOnly("AddStdDivisionSectionHeaders"), 0);
  EXPECT_EQ(Run("AddStdDivisionSectionHeaders"), 0);
  std::vector<VogExpr*> h = All(DIVISION_IDENTIFICATION_HEADER);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0]->from_src, 0u);  // printed from its template
  // Divisions missing altogether are not created.
  EXPECT_EQ(Lines(DIVISION_ENVIRONMENT), "");
  EXPECT_EQ(AppliedCount("AddStdDivisionSectionHeaders"), 2);  // the search, then the application
  EXPECT_EQ(Run("AddStdDivisionSectionHeaders"), 0);
  // Still 2: the second run finds the header in place and adds nothing.
  EXPECT_EQ(AppliedCount("AddStdDivisionSectionHeaders"), 2);
}

TEST_F(XfmCatTest, IdentificationDivisionGetsHeaderAndProgramId) {
  Parse(kHead + CobolLines({"PROCEDURE DIVISION.", "    STOP RUN."}));
  VogExpr* div = All(DIVISION_IDENTIFICATION).at(0);
  // The source has both parts, so the gap is made by hand. DelArg hands the removed child back and
  // the test frees it.
  delete div->DelArg(DI_HEADER, 0, 1);
  delete div->DelArg(DI_PROGRAM_ID, 0, 1);
  XfmAddStdDivisionSectionHeaders headers;
  std::string before = TicText(tree_);
  EXPECT_EQ(VogTransform::SearchTransform(&headers, div, 0, &msgs_, nullptr), 0);
  EXPECT_EQ(TicText(tree_), before);
  // Drops the count from the search, so the 2 below comes from the applying pass alone, which puts
  // back both the header and the PROGRAM-ID paragraph.
  ClearAppliedTransforms();
  EXPECT_EQ(VogTransform::SearchTransform(&headers, div, 1, &msgs_, nullptr), 0);
  EXPECT_EQ(AppliedCount("AddStdDivisionSectionHeaders"), 2);
  // The underscores are empty slots: the new paragraph has no program name yet, and that is the
  // state AddProgramName looks for.
  EXPECT_EQ(VogTreeLine(div), "DIVISION_IDENTIFICATION(DIVISION_IDENTIFICATION_HEADER, PARA_PROGRAM_ID(_, _))");
  EXPECT_EQ(Run("AddProgramName"), 0);
  EXPECT_EQ(VogTreeLine(div), "DIVISION_IDENTIFICATION(DIVISION_IDENTIFICATION_HEADER, PARA_PROGRAM_ID(NO-NAME, _))");
  // The name must be entered in the symbol table as well as in the tree.
  EXPECT_TRUE(HasSymbol("NO-NAME"));
  // A named program is left alone.
  ClearAppliedTransforms();
  EXPECT_EQ(Run("AddProgramName"), 0);
  EXPECT_EQ(AppliedCount("AddProgramName"), 0);
}

TEST_F(XfmCatTest, CompilerSettingsLineIsAddedOnce) {
  Parse(kHead + CobolLines({"PROCEDURE DIVISION.", "    STOP RUN."}));
  XfmAddCompilerSettingsLineAtTheTop t;
  // The settings are empty by default, so the test supplies a line.
  t.settings = VString("$SET ANS85");
  EXPECT_EQ(Run(&t), 0);
  // The second run must recognise the line added by the first; the count of 1 shows it did not
  // apply again.
  EXPECT_EQ(Run(&t), 0);
  EXPECT_EQ(AppliedCount("AddCompilerSettingsLineAtTheTop"), 1);
  // The line is held as a token in front of the tree's first child, not as a node. The whole list
  // is walked so that a duplicate anywhere in it is counted.
  VogTokenList& lead = tree_->ArgSlots(0)->tokens;
  int persistent = 0;
  for (VogTokenCell* c = lead.first; c; c = c->next)
    if (c->token->kind == CM_PERSISTENT) {
      ++persistent;
      EXPECT_STREQ(c->token->text.CStr(), "$SET ANS85");
      // A null range marks a token that has no place in the source.
      EXPECT_TRUE(c->token->range.IsNull());
    }
  EXPECT_EQ(persistent, 1);
}

// ---- COPY statements, comments and NOTE ----

TEST_F(XfmCatTest, CopyNamesTheFileRead) {
  // The files have to exist before the parse, which reads them. Their names are lower case while
  // the COPY statements use upper case, so the expected literal shows the name of the file and not
  // the word written.
  WriteFile("abc.cpy", CobolLines({"01 CP-A PIC X."}));
  WriteFile("rep.cpy", CobolLines({"01 CP-B PIC X(2)."}));
  struct Case {
    const char* copy;
    const char* literal;  // the name after, "" when unchanged
    // Separate from the literal because the two can differ: with REPLACING the name changes in the
    // tree, yet the statement keeps its source text.
    bool regenerated;
  } cases[] = {
      {"COPY ABC.", "\"abc.cpy\"", true},
      {"COPY \"ABC.CPY\".", "", false},  // names that file already, in another case
      {"COPY REP REPLACING ==X(2)== BY ==X(3)==.", "\"rep.cpy\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy);
    Parse(kHead + "       " + c.copy + "\n" + CobolLines({"PROCEDURE DIVISION.", "    STOP RUN."}));
    std::vector<VogExpr*> copies = All(STMT_INLINED_COPY_BEG);
    ASSERT_EQ(copies.size(), 1u) << Lines(COBOL_PROGRAM);
    std::string before = VogTreeLine(copies[0]->Args(0));
    EXPECT_EQ(SearchOnly("AddSuffixAndQuotesToCopy"), c.literal[0] ? 0 : 0);
    EXPECT_EQ(Run("AddSuffixAndQuotesToCopy"), 0);
    // Reads the node collected before the run, so the class has to change the statement in place
    // and not swap it for a new one.
    std::string after = VogTreeLine(copies[0]->Args(0));
    if (c.literal[0]) {
      EXPECT_EQ(after, std::string("OF_IN_LIST(") + c.literal + ")");
    } else {
      EXPECT_EQ(after, before);
    }
    EXPECT_EQ(copies[0]->from_src == 0, c.regenerated);
  }
}

TEST_F(XfmCatTest, IncludeLinesBecomeCopyStatements) {
  WriteFile("abc", CobolLines({"01 CP-A PIC X."}));
  WriteFile("def", CobolLines({"01 CP-B PIC X."}));
  Parse(kHead + "-INC ABC\n" + CobolLines({"COPY DEF.", "PROCEDURE DIVISION.", "    STOP RUN."}),
        VOG_DIAL_ANSI74, VOG_DIAL_OSVS);
  std::vector<VogExpr*> copies = All(STMT_INLINED_COPY_BEG);
  // Both spellings parse to the same kind of node, so the kind cannot tell an -INC line from a
  // real COPY.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(SearchOnly("IncludeToCopy"), 0);
  EXPECT_EQ(Run("IncludeToCopy"), 0);
  EXPECT_EQ(copies[0]->from_src, 0u);  // -INC in column 1
  EXPECT_NE(copies[1]->from_src, 0u);  // COPY in column 8
}

TEST(XfmCatComments, IndicatorsBecomeStandard) {
  struct Case {
    // Only the first character changes: two leading blanks become an asterisk and one blank. The
    // high characters are the standard indicators with the top bit set, 0xAA for 0x2A and 0xAF for
    // 0x2F. The empty text has no indicator and must be left alone.
    std::string text, after;
    bool changed;
  } cases[] = {
      {"$ dollar", "* dollar", true},       {"\xAA high star", "* high star", true},
      {"  blank", "* blank", true},          {"\xAF high slash", "/ high slash", true},
      {"* standard", "* standard", false},   {"/ page", "/ page", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    VogExprOper node(EX_LIST);
    VogTxtPosnRange at;
    // Gives the token a real source position, so that the clearing of its range by a change can be
    // seen.
    at.beg = VogTxtPosn(3, 0, 6);
    at.end = at.beg;
    VogToken* t = new VogToken(CM_COMMENT, VString(c.text.c_str(), static_cast<int>(c.text.size())), at);
    node.tail.Append(&t);
    XfmNormalizeComments nc;
    ClearAppliedTransforms();
    VogTokenList msgs;
    // Searching finds it and changes nothing.
    EXPECT_EQ(VogTransform::SearchTransform(&nc, &node, 0, &msgs, nullptr), c.changed ? 0 : 'A') << c.text;
    EXPECT_EQ(std::string(node.tail.first->token->text.CStr(), node.tail.first->token->text.Len()), c.text);
    EXPECT_FALSE(node.tail.first->token->range.IsNull());
    EXPECT_EQ(VogTransform::SearchTransform(&nc, &node, 1, &msgs, nullptr), c.changed ? 0 : 'A') << c.text;
    VogToken* after = node.tail.first->token;
    EXPECT_EQ(std::string(after->text.CStr(), after->text.Len()), c.after);
    // A changed comment loses its source range, as its text no longer agrees with the source; an
    // unchanged one keeps it.
    EXPECT_EQ(after->range.IsNull(), c.changed);
    // Never counted nor reported.
    EXPECT_EQ(AppliedCount("NormalizeComments"), 0);
    EXPECT_TRUE(msgs.IsEmpty());
  }
}

TEST_F(XfmCatTest, NoteBecomesContinue) {
  Parse(kHead + CobolLines({"01 A PIC 9.", "PROCEDURE DIVISION.", "P1.", "    NOTE this is a note.", "P2.",
                            "    MOVE 1 TO A NOTE more text.", "    STOP RUN."}),
        VOG_DIAL_ANSI74, VOG_DIAL_OSVS);
  ASSERT_EQ(All(STMT_NOTE).size(), 2u);
  EXPECT_EQ(SearchOnly("NoteToComment"), 0);
  EXPECT_EQ(Run("NoteToComment"), 0);
  EXPECT_EQ(All(STMT_NOTE).size(), 0u);
  std::vector<VogExpr*> cont = All(STMT_CONTINUE);
  // Each NOTE leaves one CONTINUE behind, so a sentence that held nothing else still has a
  // statement.
  ASSERT_EQ(cont.size(), 2u);
  std::vector<VogExpr*> sentences = All(SENTENCE);
  ASSERT_GE(sentences.size(), 2u);
  // The sentence of the NOTE alone is regenerated; the other keeps its text.
  EXPECT_EQ(sentences[0]->from_src, 0u);
  EXPECT_NE(sentences[1]->from_src, 0u);
  // Two notes found by the search and the same two converted by the run.
  EXPECT_EQ(AppliedCount("NoteToComment"), 4);
}

// ---- removal and list clean-up ----

TEST_F(XfmCatTest, LabelRecordsAndEvaluateParens) {
  Parse(CobolLines({"IDENTIFICATION DIVISION.", "PROGRAM-ID. RM1.", "ENVIRONMENT DIVISION.",
                    "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO \"f1.dat\".",
                    "DATA DIVISION.", "FILE SECTION.", "FD F1 LABEL RECORDS ARE STANDARD.", "01 R1 PIC X(10).",
                    "WORKING-STORAGE SECTION.", "01 A PIC 9.", "01 B PIC 9.", "PROCEDURE DIVISION.",
                    "    EVALUATE (A) ALSO ((B))", "      WHEN (1) THRU (5) ALSO ANY CONTINUE",
                    "      WHEN OTHER COMPUTE A = (A + 1) * 2", "    END-EVALUATE.", "    STOP RUN."}));
  ASSERT_EQ(All(FDX_LABEL_RECORDS).size(), 1u);
  // One pair around A, two around B, one each around 1 and 5, and one in the COMPUTE.
  ASSERT_EQ(All(OP_PARENS).size(), 6u);
  EXPECT_EQ(SearchOnly("RemoveLabelRecordsClause"), 0);
  EXPECT_EQ(SearchOnly("RemoveExtraParensInEvaluateStmt"), 0);
  EXPECT_EQ(Run("RemoveLabelRecordsClause"), 0);
  EXPECT_EQ(All(FDX_LABEL_RECORDS).size(), 0u);
  // The slot of the clause is emptied but stays, because the children of an FD entry are found by
  // position.
  EXPECT_TRUE(XfmSlotEmpty(All(DECL_FD_ENTRY).at(0), FD_LABEL_RECORDS));
  EXPECT_EQ(Run("RemoveExtraParensInEvaluateStmt"), 0);
  // The parentheses of the arithmetic expression stay.
  // Nested pairs go at once; the parentheses of the arithmetic expression
  // stay.
  EXPECT_EQ(Lines(OP_PARENS), "OP_PARENS(AR_ADD(NAMED_OBJ_USE(OF_IN_LIST(A)), 1))");
  EXPECT_EQ(Lines(EX_EVAL_SUBJ_LIST),
            "EX_EVAL_SUBJ_LIST(NAMED_OBJ_USE(OF_IN_LIST(A)), NAMED_OBJ_USE(OF_IN_LIST(B)))");
  // ANY is held as a range too, with its upper end empty.
  EXPECT_EQ(Lines(EX_EXPR_RANGE), "EX_EXPR_RANGE(1, 5) | EX_EXPR_RANGE(EX_ANY, ~)");
}

TEST(XfmCatLists, NullNodesAndEmptyLists) {
  VogExpr* list = new VogExprOper(EX_LIST);
  list->AddArg(Num(1));
  list->AddArg(new VogNullNode());
  // Two null nodes in a row: removing the first must not make the walk step over the second.
  list->AddArg(new VogNullNode());
  list->AddArg(new VogExprOper(EX_LIST));
  list->AddArg(Num(2));
  XfmRemoveNullNodesInListNodes nulls;
  XfmRemoveEmptyListNodes empties;
  ClearAppliedTransforms();
  VogTokenList msgs;
  std::string before = TicText(list);
  EXPECT_EQ(nulls.ApplyAll(list, 0, &msgs, nullptr), 0);
  EXPECT_EQ(empties.ApplyAll(list, 0, &msgs, nullptr), 0);
  EXPECT_EQ(TicText(list), before);
  EXPECT_EQ(nulls.ApplyAll(list, 1, &msgs, nullptr), 0);
  // Removing null nodes leaves the empty inner list, which belongs to the other class.
  EXPECT_EQ(VogTreeLine(list), "EX_LIST(1, EX_LIST, 2)");
  EXPECT_EQ(empties.ApplyAll(list, 1, &msgs, nullptr), 0);
  EXPECT_EQ(VogTreeLine(list), "EX_LIST(1, 2)");
  // Silent: neither counted nor reported.
  EXPECT_EQ(VogAppliedTransformCount, 0);
  // A positional node with empty slots is no list.
  VogExprOper positional(CMP_EQ);
  // The operands of a comparison are known by their position, so taking out an empty slot would
  // shift the others.
  EXPECT_EQ(VogTransform::SearchTransform(&nulls, &positional, 1, &msgs, nullptr), 'A');
  delete list;

  // An empty list that is the root stays, with the "no parent" report.
  TreeMsgCatcher catcher;
  // The root lives on the stack and has no parent to be detached from, so the class must not
  // delete it. The result is still 0 because the node matched.
  VogExprOper root(EX_LIST);
  EXPECT_EQ(VogTransform::SearchTransform(&empties, &root, 1, &msgs, nullptr), 0);
  EXPECT_TRUE(catcher.Has("no parent"));
}

}  // namespace
