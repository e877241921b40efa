// Whole programs through the parser: the PROCEDURE DIVISION trees the
// actions build (frame, structure, statements and their phrases), with the
// exact messages.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "vog/grammar/actions/act_print.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

class ActProc : public ParseFixture {
 protected:
  int Run(const char* file, int lang = VOG_DIAL_ANSI85) { return ParseFile(file, lang); }
};

struct Case {
  int oper;
  size_t nth;  // the nth node of the operation, in walk order
  const char* tree;
};

// The frame and structure: header slots, DECLARATIVES, the unnamed section
// and paragraph of a first sentence without header, a numeric paragraph, the
// empty sentence, and ENTER (a sentence whose slot is empty).
TEST_F(ActProc, FrameAndStructure) {
  EXPECT_EQ(Run("proc_stmts.cbl"), VOG_PARSE_WARNINGS);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ENTER statement is ignored"});
  std::vector<VogExpr*> pd = All(DIVISION_PROCEDURE);
  ASSERT_EQ(pd.size(), 1u);
  const char* slots[] = {
      "~",
      "~",
      "EX_PROC_USING(EX_PROC_PARAM_LIST(EX_PROC_PARAM(~, NAMED_OBJ_USE(OF_IN_LIST(L1)), EX_PT_BY_REFERENCE), "
      "EX_PROC_PARAM(EX_PT_BY_VALUE, NAMED_OBJ_USE(OF_IN_LIST(L2)), EX_PT_BY_VALUE), "
      "EX_PROC_PARAM(~, NAMED_OBJ_USE(OF_IN_LIST(L3)), EX_PT_BY_VALUE), "
      "EX_PROC_PARAM(EX_PT_BY_REFERENCE, NAMED_OBJ_USE(OF_IN_LIST(L4)), EX_PT_BY_REFERENCE)))",
      "~",
      "~",
      "DECLARATIVE_SECTIONS(SECTION_PROC_LIST(SECTION_PROC(D1, ~, PARA_PROC_LIST(PARA_PROC(~, "
      "SENTENCE_LIST(SENTENCE(STMT_LIST(STMT_USE_AFTER(~, IOCX_ERROR, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(F))), "
      "~)))))))), END_DECLARATIVES)",
      "~",
  };
  for (int i = 0; i < 7; ++i) EXPECT_EQ(VogTreeLine(pd[0]->Args(i)), slots[i]) << "slot " << i;
  std::vector<VogExpr*> sections = All(SECTION_PROC);
  ASSERT_EQ(sections.size(), 3u);  // D1, the unnamed one, S2
  EXPECT_EQ(VogTreeLine(sections[1]->Args(SECTION_NAME)), "~");
  EXPECT_EQ(Nth(PARA_PROC, 1),
            "PARA_PROC(~, SENTENCE_LIST(SENTENCE(STMT_LIST(STMT_DISPLAY(DISPLAY_ITEM_LIST("
            "DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~)))))");
  EXPECT_EQ(VogTreeLine(sections[2]),
            "SECTION_PROC(S2, ~, PARA_PROC_LIST(PARA_PROC(P2, SENTENCE_LIST(SENTENCE(STMT_LIST(STMT_EXIT)))), "
            "PARA_PROC(100, SENTENCE_LIST(SENTENCE(STMT_LIST(STMT_PERFORM_PROC(EX_PROC_RANGE("
            "NAMED_OBJ_USE(OF_IN_LIST(100)), ~), ~))), SENTENCE_EMPTY))))");
  std::vector<VogExpr*> sentences = All(SENTENCE);
  bool enter_sentence = false;
  for (VogExpr* n : sentences) enter_sentence = enter_sentence || VogTreeLine(n) == "SENTENCE(~)";
  EXPECT_TRUE(enter_sentence);
}

// Statements and the trial points of the statement level.
TEST_F(ActProc, Statements) {
  EXPECT_EQ(Run("proc_stmts.cbl"), VOG_PARSE_WARNINGS);
  const Case cases[] = {
      // ADD a TO b GIVING w: the trial of TO as the receiving phrase fails at GIVING.
      {STMT_ADD, 0,
       "STMT_ADD(EX_ARITH_ADD_GIVING(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(A)), NAMED_OBJ_USE(OF_IN_LIST(B))), "
       "EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(W)))), ~, ~, ~)"},
      // The NOT ON SIZE ERROR phrase belongs to the inner ADD.
      {STMT_ADD, 1,
       "STMT_ADD(EX_ARITH_ADD_TO(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(A))), EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(B)))), "
       "EX_ON_SIZE_ERROR(STMT_LIST(STMT_ADD(EX_ARITH_ADD_TO(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(W))), "
       "EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(D)))), ~, EX_NOT_ON_SIZE_ERROR(STMT_LIST(STMT_DISPLAY(DISPLAY_ITEM_LIST("
       "DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~))), ~))), ~, ~)"},
      // The NOT ON EXCEPTION phrase belongs to the CALL.
      {STMT_CALL, 0,
       "STMT_CALL(~, \"X\", ~, EX_CALL_USING(EX_CALL_PARAM_LIST(EX_CALL_PARAM(~, NAMED_OBJ_USE(OF_IN_LIST(A)), ~, "
       "EX_PT_BY_REFERENCE))), ~, EX_ON_CALL_EXCEPTION(STMT_LIST(STMT_ADD(EX_ARITH_ADD_TO(EX_LIST(NAMED_OBJ_USE("
       "OF_IN_LIST(W))), EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(D)))), ~, ~, ~))), EX_NOT_ON_CALL_EXCEPTION(STMT_LIST("
       "STMT_DISPLAY(DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~))), ~)"},
      // PERFORM P2 OF S2 3 TIMES: a paragraph of a section; PERFORM A OF R TIMES: an inline count.
      {STMT_PERFORM_PROC, 0,
       "STMT_PERFORM_PROC(EX_PROC_RANGE(NAMED_OBJ_USE(OF_IN_LIST(P2, S2)), ~), EX_PERF_TIMES(3))"},
      {STMT_PERFORM_BLOCK, 0,
       "STMT_PERFORM_BLOCK(EX_PERF_TIMES(NAMED_OBJ_USE(OF_IN_LIST(A, R))), STMT_LIST(STMT_DISPLAY("
       "DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~)), EX_END_PERFORM)"},
      {STMT_PERFORM_PROC, 1,
       "STMT_PERFORM_PROC(EX_PROC_RANGE(NAMED_OBJ_USE(OF_IN_LIST(P1)), ~), EX_PERF_VARYING(~, EX_PERF_VARN_LIST("
       "EX_PERF_VARIATION(NAMED_OBJ_USE(OF_IN_LIST(I)), 1, 1, CMP_GT(NAMED_OBJ_USE(OF_IN_LIST(I)), 9)), "
       "EX_PERF_VARIATION(NAMED_OBJ_USE(OF_IN_LIST(J)), 1, 1, CMP_GT(NAMED_OBJ_USE(OF_IN_LIST(J)), 9)))))"},
      {STMT_IF, 0,
       "STMT_IF(CMP_EQ(NAMED_OBJ_USE(OF_IN_LIST(A)), NAMED_OBJ_USE(OF_IN_LIST(B))), STMT_LIST(STMT_DISPLAY("
       "DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~)), EX_ELSE(STMT_LIST("
       "STMT_DISPLAY(DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(A)), ~, ~, ~)), ~, ~, ~))), "
       "EX_END_IF)"},
      {STMT_IF, 1,
       "STMT_IF(CMP_EQ(NAMED_OBJ_USE(OF_IN_LIST(A)), NAMED_OBJ_USE(OF_IN_LIST(B))), STMT_LIST(STMT_DISPLAY("
       "DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~)), ~, ~)"},
      // READ F INVALID KEY ...: the INVALID KEY phrase in READ_ON_EXCEPTION.
      {STMT_READ, 0,
       "STMT_READ(NAMED_OBJ_USE(OF_IN_LIST(F)), ~, ~, ~, ~, ~, ~, EX_ON_INVALID_KEY(STMT_LIST(STMT_DISPLAY("
       "DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(A)), ~, ~, ~)), ~, ~, ~))), ~, ~)"},
      // ACCEPT X FROM DATE: X is an item, not a cd name.
      {STMT_ACCEPT, 0,
       "STMT_ACCEPT(ACCEPT_ITEM_LIST(ACCEPT_FUNC_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ACCP_FROM(ACCP_DATE(~)), ~)), "
       "~, ~, ~)"},
      {STMT_GOTO_DEPENDING, 0,
       "STMT_GOTO_DEPENDING(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(P1))), EX_DEPENDING_ON(NAMED_OBJ_USE(OF_IN_LIST(I))))"},
      {STMT_GOTO, 0, "STMT_GOTO(~)"},
      {STMT_MOVE, 0,
       "STMT_MOVE(NAMED_OBJ_USE(OF_IN_LIST(A)), IDENT_LIST(NAMED_OBJ_USE(OF_IN_LIST(B)), "
       "NAMED_OBJ_USE(OF_IN_LIST(W))))"},
      {STMT_STOP, 0, "STMT_STOP(EX_RUN, ~, ~)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Nth(c.oper, c.nth), c.tree) << VogOperName(c.oper) << " " << c.nth;
}

// The messages of the statement rules; the statement nodes are built all the
// same (READ keeps its AT END phrase and drops the INVALID KEY phrase).
TEST_F(ActProc, StatementMessages) {
  EXPECT_EQ(Run("proc_msgs.cbl"), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"More than one procedure name in GO TO without DEPENDING",
                                                  "Both AT AND and INVALID KEY used",
                                                  "USE AFTER PROCEDURE statement can appear in DECLARATIVES only"}));
  const Case cases[] = {
      {STMT_GOTO, 0, "STMT_GOTO(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(P1)), NAMED_OBJ_USE(OF_IN_LIST(P2))))"},
      {STMT_READ, 0,
       "STMT_READ(NAMED_OBJ_USE(OF_IN_LIST(F)), ~, ~, ~, ~, ~, ~, EX_ON_AT_END(STMT_LIST(STMT_DISPLAY("
       "DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~))), ~, ~)"},
      {STMT_USE_AFTER, 0, "STMT_USE_AFTER(~, IOCX_ERROR, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(F))), ~)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Nth(c.oper, c.nth), c.tree) << VogOperName(c.oper) << " " << c.nth;
}

// The phrases of the statements, by area.
TEST_F(ActProc, StatementPhrases) {
  EXPECT_EQ(Run("proc_phrases.cbl"), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  const Case cases[] = {
      // ACCEPT and DISPLAY
      {STMT_DISPLAY, 0, "STMT_DISPLAY(DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(\"A\", ~, ~, DSPL_NO_ADVANCING)), ~, ~, ~)"},
      {STMT_ACCEPT, 0,
       "STMT_ACCEPT(ACCEPT_ITEM_LIST(ACCEPT_FUNC_ITEM(NAMED_OBJ_USE(OF_IN_LIST(X)), ACCP_FROM(ACCP_DAY("
       "ACCP_DATE_YYYYDDD)), ~)), ~, ~, ~)"},
      // arithmetic
      {STMT_COMPUTE, 0,
       "STMT_COMPUTE(EX_LIST(IDENT_ROUNDED(NAMED_OBJ_USE(OF_IN_LIST(A)))), AR_ADD(NAMED_OBJ_USE(OF_IN_LIST(B)), "
       "NAMED_OBJ_USE(OF_IN_LIST(C))), EX_ON_SIZE_ERROR(STMT_LIST(STMT_CONTINUE)), ~, EX_END_COMPUTE)"},
      {STMT_DIVIDE, 0,
       "STMT_DIVIDE(EX_ARITH_DIV_INTO_GIVING(NAMED_OBJ_USE(OF_IN_LIST(A)), NAMED_OBJ_USE(OF_IN_LIST(B)), "
       "EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(C))), EX_ARITH_DIV_REMAINDER(NAMED_OBJ_USE(OF_IN_LIST(N)))), ~, ~, ~)"},
      {STMT_SUBTRACT, 0,
       "STMT_SUBTRACT(EX_ARITH_SUB_FROM(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(A))), EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(B)))), "
       "~, ~, ~)"},
      {STMT_MULTIPLY, 0,
       "STMT_MULTIPLY(EX_ARITH_MUL_BY(NAMED_OBJ_USE(OF_IN_LIST(A)), EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(B)))), ~, ~, ~)"},
      // CALL and ALTER: a BY phrase holds for the parameters after it.
      {STMT_CALL, 0,
       "STMT_CALL(~, \"P\", ~, EX_CALL_USING(EX_CALL_PARAM_LIST(EX_CALL_PARAM(EX_PT_BY_CONTENT, NAMED_OBJ_USE("
       "OF_IN_LIST(A)), ~, EX_PT_BY_CONTENT), EX_CALL_PARAM(EX_PT_BY_VALUE, NAMED_OBJ_USE(OF_IN_LIST(B)), ~, "
       "EX_PT_BY_VALUE), EX_CALL_PARAM(~, NAMED_OBJ_USE(OF_IN_LIST(C)), ~, EX_PT_BY_VALUE))), ~, ~, ~, EX_END_CALL)"},
      {STMT_ALTER, 0, "STMT_ALTER(EX_ALTER_ITEM(NAMED_OBJ_USE(OF_IN_LIST(P1)), NAMED_OBJ_USE(OF_IN_LIST(P2))))"},
      // CLOSE, DELETE
      {STMT_CLOSE, 0,
       "STMT_CLOSE(EX_LIST(EX_CLOSE_ITEM(NAMED_OBJ_USE(OF_IN_LIST(F)), ~, IOCX_WITH_LOCK), EX_CLOSE_ITEM("
       "NAMED_OBJ_USE(OF_IN_LIST(G)), ~, ~)))"},
      {STMT_DELETE, 0,
       "STMT_DELETE(NAMED_OBJ_USE(OF_IN_LIST(F)), ~, EX_ON_INVALID_KEY(STMT_LIST(STMT_CONTINUE)), ~, EX_END_DELETE)"},
      // EVALUATE
      {STMT_EVALUATE, 0,
       "STMT_EVALUATE(EX_EVAL_SUBJ_LIST(EX_TRUE, NAMED_OBJ_USE(OF_IN_LIST(A))), EX_EVAL_WHEN_BLOCK_LIST("
       "EX_EVAL_WHEN_BLOCK(EX_EVAL_WHEN_PHRASE_LIST(EX_EVAL_WHEN_PHRASE(EX_EVAL_OBJ_LIST(EX_EXPR_RANGE(CMP_EQ("
       "NAMED_OBJ_USE(OF_IN_LIST(A)), 1), ~), EX_EXPR_RANGE(2, ~)))), STMT_LIST(STMT_CONTINUE))), "
       "EX_EVAL_WHEN_OTHER(STMT_LIST(STMT_CONTINUE)), EX_END_EVALUATE)"},
      // control flow
      {STMT_SEARCH, 0,
       "STMT_SEARCH(NAMED_OBJ_USE(OF_IN_LIST(TE)), EX_SEARCH_VARYING(NAMED_OBJ_USE(OF_IN_LIST(IX))), "
       "EX_SEARCH_AT_END(STMT_LIST(STMT_CONTINUE)), EX_SEARCH_WHEN_PHRASE_LIST(EX_SEARCH_WHEN_PHRASE(CMP_EQ("
       "TABLE_ELT(NAMED_OBJ_USE(OF_IN_LIST(TE)), SUBSCRIPT_LIST(NAMED_OBJ_USE(OF_IN_LIST(IX)))), \"A\"), "
       "STMT_LIST(STMT_CONTINUE))), EX_END_SEARCH)"},
      {STMT_EXIT_PROGRAM, 0, "STMT_EXIT_PROGRAM(~)"},
      // data manipulation
      {STMT_INSPECT, 0,
       "STMT_INSPECT(NAMED_OBJ_USE(OF_IN_LIST(X)), EX_STR_TALLYING(EX_STR_TALLY_CLAUSE_LIST(EX_STR_TALLY_CLAUSE("
       "NAMED_OBJ_USE(OF_IN_LIST(N)), EX_STR_TALLY_PHRASE_LIST(EX_STR_TALLY_PHRASE(EX_STR_ALL, "
       "EX_STR_TALLY_UNIT_LIST(EX_STR_TALLY_UNIT(\"A\", ~))))))), EX_INSPECT_REPLACING(EX_STR_REPLACE_PHRASE_LIST("
       "EX_STR_REPLACE_PHRASE(EX_STR_ALL, EX_STR_REPLACE_UNIT_LIST(EX_STR_REPLACE_UNIT(\"A\", \"B\", ~))))))"},
      {STMT_INSPECT_CONVERTING, 0,
       "STMT_INSPECT_CONVERTING(NAMED_OBJ_USE(OF_IN_LIST(X)), \"AB\", \"BA\", EX_STR_BA_INITIAL_LIST("
       "EX_STR_BA_INITIAL(EX_AFTER, \"C\")))"},
      {STMT_STRING, 0,
       "STMT_STRING(EX_LIST(EX_STR_DELIMITED_BY(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(X))), EX_STR_SIZE)), "
       "NAMED_OBJ_USE(OF_IN_LIST(X)), EX_STR_WITH_POINTER(NAMED_OBJ_USE(OF_IN_LIST(N))), EX_ON_STRING_OVERFLOW("
       "STMT_LIST(STMT_CONTINUE)), ~, EX_END_STRING)"},
      {STMT_UNSTRING, 0,
       "STMT_UNSTRING(NAMED_OBJ_USE(OF_IN_LIST(X)), EX_UNSTR_DELIMITED_BY(EX_UNSTR_OR_LIST(\",\")), EX_LIST("
       "EX_UNSTR_INTO_PHRASE(NAMED_OBJ_USE(OF_IN_LIST(X)), ~, EX_UNSTR_COUNT_IN(NAMED_OBJ_USE(OF_IN_LIST(N))))), ~, "
       "EX_UNSTR_TALLYING_IN(NAMED_OBJ_USE(OF_IN_LIST(N))), ~, ~, EX_END_UNSTRING)"},
      {STMT_SET_UP_DOWN_BY, 0, "STMT_SET_UP_DOWN_BY(IDENT_LIST(NAMED_OBJ_USE(OF_IN_LIST(IX))), EX_SET_UP_BY, 1)"},
      {STMT_SET_TO, 0, "STMT_SET_TO(EX_LIST(EX_SET_TO_CLAUSE(IDENT_LIST(NAMED_OBJ_USE(OF_IN_LIST(IX))), 1)))"},
      {STMT_INITIALIZE, 0,
       "STMT_INITIALIZE(IDENT_LIST(NAMED_OBJ_USE(OF_IN_LIST(X))), EX_INIT_REPLACING(EX_LIST("
       "EX_STR_REPLACING_DATA_BY(EX_STR_ALPHANUMERIC, \"Z\"))))"},
      // file input-output
      {STMT_OPEN, 0,
       "STMT_OPEN(EX_LIST(EX_OPEN_CLAUSE(~, IOCX_INPUT, EX_LIST(EX_OPEN_FILE_NAME(NAMED_OBJ_USE(OF_IN_LIST(F)), ~))), "
       "EX_OPEN_CLAUSE(~, IOCX_OUTPUT, EX_LIST(EX_OPEN_FILE_NAME(NAMED_OBJ_USE(OF_IN_LIST(G)), ~)))))"},
      {STMT_READ, 0,
       "STMT_READ(NAMED_OBJ_USE(OF_IN_LIST(F)), EX_READ_NEXT, ~, ~, ~, ~, ~, EX_ON_AT_END(STMT_LIST(STMT_CONTINUE)), "
       "EX_NOT_ON_AT_END(STMT_LIST(STMT_CONTINUE)), EX_END_READ)"},
      {STMT_WRITE, 0, "STMT_WRITE(NAMED_OBJ_USE(OF_IN_LIST(GR)), EX_WRITE_FROM(NAMED_OBJ_USE(OF_IN_LIST(X))), ~, ~, ~, ~, ~)"},
      {STMT_START, 0,
       "STMT_START(NAMED_OBJ_USE(OF_IN_LIST(F)), CMP_GT(START_KEY, REC_KEY_USE(FCX_REC_KEY_COMP_LIST(NAMED_OBJ_USE("
       "OF_IN_LIST(K))))), ~, EX_ON_INVALID_KEY(STMT_LIST(STMT_CONTINUE)), ~, EX_END_START)"},
      {STMT_REWRITE, 0,
       "STMT_REWRITE(NAMED_OBJ_USE(OF_IN_LIST(R)), ~, ~, EX_ON_INVALID_KEY(STMT_LIST(STMT_CONTINUE)), ~, "
       "EX_END_REWRITE)"},
      // sort and merge
      {STMT_SORT, 0,
       "STMT_SORT(NAMED_OBJ_USE(OF_IN_LIST(SF)), EX_LIST(EX_SORT_KEY(EX_ASCENDING, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST("
       "SK))))), ~, ~, EX_SORT_USING(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(F)))), EX_GIVING(EX_LIST(NAMED_OBJ_USE("
       "OF_IN_LIST(G)))))"},
      {STMT_SORT, 1,
       "STMT_SORT(NAMED_OBJ_USE(OF_IN_LIST(SF)), EX_LIST(EX_SORT_KEY(EX_DESCENDING, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST("
       "SK))))), ~, ~, EX_INPUT_PROC_IS(EX_PROC_RANGE(NAMED_OBJ_USE(OF_IN_LIST(P2)), ~)), EX_OUTPUT_PROC_IS("
       "EX_PROC_RANGE(NAMED_OBJ_USE(OF_IN_LIST(P2)), NAMED_OBJ_USE(OF_IN_LIST(P3)))))"},
      {STMT_MERGE, 0,
       "STMT_MERGE(NAMED_OBJ_USE(OF_IN_LIST(SF)), EX_LIST(EX_SORT_KEY(EX_ASCENDING, EX_LIST(NAMED_OBJ_USE(OF_IN_LIST("
       "SK))))), ~, EX_SORT_USING(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(F)), NAMED_OBJ_USE(OF_IN_LIST(G)))), EX_GIVING("
       "EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(G)))))"},
      {STMT_RELEASE, 0, "STMT_RELEASE(NAMED_OBJ_USE(OF_IN_LIST(SR)), EX_RELEASE_FROM(NAMED_OBJ_USE(OF_IN_LIST(X))))"},
      {STMT_RETURN, 0,
       "STMT_RETURN(NAMED_OBJ_USE(OF_IN_LIST(SF)), EX_READ_INTO(NAMED_OBJ_USE(OF_IN_LIST(X))), EX_ON_AT_END("
       "STMT_LIST(STMT_CONTINUE)), ~, EX_END_RETURN)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Nth(c.oper, c.nth), c.tree) << VogOperName(c.oper) << " " << c.nth;
}

// A syntax error right after the header goes into the copy slot before
// DECLARATIVES at once, so a later error is given a node of its own, which
// takes the tokens its own recovery skips (they went to the first node
// stored before).
TEST_F(ActProc, SyntaxErrorsKeepTheirOwnNodes) {
  EXPECT_EQ(Run("proc_errors.cbl"), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"syntax error. at token: keyword PROCEDURE",
                                                  "syntax error. at token: keyword ADD"}));
  std::vector<VogExpr*> errors = All(STMT__SYNTAX_ERROR);
  ASSERT_EQ(errors.size(), 3u);
  ASSERT_TRUE(errors[0]->parent && errors[1]->parent && errors[2]->parent);
  EXPECT_EQ(errors[0]->parent->Oper(), DIVISION_PROCEDURE);
  EXPECT_EQ(VogTreeLine(errors[0]), "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(PROCEDURE, DIVISION))");
  EXPECT_EQ(errors[1]->parent->Oper(), STMT_LIST);
  EXPECT_EQ(errors[2]->parent->Oper(), STMT_LIST);
  EXPECT_EQ(VogTreeLine(errors[1]), "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST(ADD, ADD))");
  EXPECT_EQ(VogTreeLine(errors[2]), "STMT__SYNTAX_ERROR(EX_EXEC_TOKEN_LIST)");
}

// A NOT phrase after an inner DELETE, READ, REWRITE, START or WRITE without
// its scope terminator belongs to the enclosing statement when the inner one
// cannot take it: NOT INVALID KEY is tried there, not taken for granted.
TEST_F(ActProc, NestedNotPhrases) {
  EXPECT_EQ(Run("proc_nested.cbl"), VOG_PARSE_OK) << (Messages().empty() ? "" : Messages()[0]);
  const std::string f = "NAMED_OBJ_USE(OF_IN_LIST(F))";
  const std::string display_e =
      "STMT_LIST(STMT_DISPLAY(DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(E)), ~, ~, ~)), ~, ~, ~))";
  const std::string display_a =
      "STMT_LIST(STMT_DISPLAY(DISPLAY_ITEM_LIST(DISPLAY_ANSI_ITEM(NAMED_OBJ_USE(OF_IN_LIST(A)), ~, ~, ~)), ~, ~, ~))";
  struct Nested {
    int oper;
    size_t nth;
    std::string tree;
  };
  const Nested cases[] = {
      // ADD ... ON SIZE ERROR READ F INVALID KEY ... NOT ON SIZE ERROR ...
      {STMT_ADD, 0,
       "STMT_ADD(EX_ARITH_ADD_TO(EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(A))), EX_LIST(NAMED_OBJ_USE(OF_IN_LIST(A)))), "
       "EX_ON_SIZE_ERROR(STMT_LIST(STMT_READ(" + f + ", ~, ~, ~, ~, ~, ~, EX_ON_INVALID_KEY(" + display_e +
           "), ~, ~))), EX_NOT_ON_SIZE_ERROR(" + display_e + "), ~)"},
      // READ F AT END WRITE R INVALID KEY ... NOT AT END ...
      {STMT_READ, 1,
       "STMT_READ(" + f + ", ~, ~, ~, ~, ~, ~, EX_ON_AT_END(STMT_LIST(STMT_WRITE(NAMED_OBJ_USE(OF_IN_LIST(R)), ~, ~, "
       "~, EX_ON_INVALID_KEY(" + display_e + "), ~, ~))), EX_NOT_ON_AT_END(" + display_a + "), ~)"},
      // Each NOT INVALID KEY with its own READ.
      {STMT_READ, 2,
       "STMT_READ(" + f + ", ~, ~, ~, ~, ~, ~, EX_ON_INVALID_KEY(STMT_LIST(STMT_READ(" + f +
           ", ~, ~, ~, ~, ~, ~, EX_ON_INVALID_KEY(" + display_e + "), EX_NOT_ON_INVALID_KEY(" + display_a +
           "), ~))), EX_NOT_ON_INVALID_KEY(" + display_e + "), EX_END_READ)"},
  };
  for (const Nested& c : cases) EXPECT_EQ(Nth(c.oper, c.nth), c.tree) << VogOperName(c.oper) << " " << c.nth;
}

// The words of a PROCEDURE DIVISION source, periods and parentheses apart.
std::string SourceWords(const char* file) {
  std::ifstream in(ActionFixturePath(file));
  std::string line, text;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.size() < 8 || line[6] == '*') continue;
    std::string body = line.substr(7, 65);
    if (body.find("PROCEDURE DIVISION") != std::string::npos) on = true;
    if (on) text += " " + body;
  }
  static const std::regex word("\"[^\"]*\"|[A-Z0-9][A-Z0-9-]*|[().>=+*/]");
  std::string s;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
    if (!s.empty()) s += ' ';
    s += it->str();
  }
  return s;
}

// No source word of a statement is lost: the PROCEDURE DIVISION node holds
// every word of the source, in source order.
TEST_F(ActProc, EveryWordIsKeptInOrder) {
  for (const char* file : {"proc_stmts.cbl", "proc_phrases.cbl"}) {
    Run(file);
    std::vector<VogExpr*> pd = All(DIVISION_PROCEDURE);
    ASSERT_EQ(pd.size(), 1u) << file;
    EXPECT_EQ(TreeWords(pd[0]), SourceWords(file)) << file;
  }
}

}  // namespace
