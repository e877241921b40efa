// Embedded SQL through the parser: each case is one EXEC SQL block in a small
// program, and the tree of its statement (or the syntax error) is compared.
// Whole fixture programs check the two dialects, the data division, the
// host-variable links and the recovery after a broken block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "vog/tree/named.h"

namespace {

// Turns a bare fixture name into the path the parser opens. It serves for whole source files such
// as sql_errors.cbl and equally for the copy-library directory sqlcpy.
std::string Data(const char* name) { return ActionFixturePath(name); }

// Carries a case from SQL text to one comparable line: Block writes a program through RunBlock,
// RunBlock parses it through Run, and Run leaves its results in the inherited tree_ and msgs_ for
// the tests to query. Each Run replaces both, so a node pointer taken from one parse must not be
// used after the next; keep a string instead.
class ActSql : public ParseFixture {
 protected:
  // A scratch source of this test's own: the tests run side by side.
  static std::string Scratch() {
    // The process id keeps parallel processes apart and the test name keeps tests apart. Within
    // one test the path stays the same, so each new program overwrites the previous one.
    // current_test_info() is null when no test is running, so this may be called only from inside
    // a test.
    return ::testing::TempDir() + "act_sql_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           ".cbl";
  }
  // Parses one file from a clean state and returns the parser's result code. The dialect is OSVS
  // unless the caller names another, as the whole-program test does with MF and the long-program
  // test with ANSI85.
  int Run(const std::string& path, int lang = VOG_DIAL_OSVS) {
    p_.lang = lang;
    // The dialect is stored before this call, so the options are applied with the new one in
    // place. A failure is reported but does not stop the parse, since this is an EXPECT.
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    // The fixture owns the tree of the last parse. The table tests call this once per row, so
    // without the delete every row would leave a tree behind.
    delete tree_;
    // With the pointer reset, a parse that stores no tree shows up as null, which the
    // damaged-block test checks, and not as a pointer to freed memory.
    tree_ = nullptr;
    // Block returns the first syntax error it finds, so messages kept from an earlier row would be
    // reported as the result of every row after it.
    msgs_.Clear();
    return p_.Parse(VString(path.c_str()), &tree_, &msgs_);
  }
  // One block in the PROCEDURE DIVISION (or among the data entries).
  int RunBlock(const std::string& sql, bool in_data = false) {
    // Writes a minimal COBOL program around the SQL text and parses it. The block stands in
    // exactly one of two places: after the last WORKING-STORAGE entry when in_data is set,
    // otherwise under the only paragraph.
    std::string path = Scratch();
    std::ofstream f(path);
    // The items declared here are the ones the cases name as host variables: :A, :B, :D, :X and
    // :N. A case that needs another host variable should get its item here. Table, column and
    // cursor names such as T or C1 need no declaration. Seven leading blanks put the headers and
    // 01 levels in column 8, where area A of fixed-format COBOL starts.
    f << "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. SQLCASE.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01 A PIC X(10).\n"
         "       01 B PIC X(10).\n"
         "       01 D PIC X(10).\n"
         "       01 X PIC X(10).\n"
         "       01 N PIC S9(4) COMP.\n";
    if (in_data) f << AreaB("EXEC SQL " + sql + " END-EXEC.");
    // ERR-PARA is the label that the WHENEVER ... GO TO cases jump to. It also gives a block in
    // the PROCEDURE DIVISION a paragraph to stand in.
    f << "       PROCEDURE DIVISION.\n"
         "       ERR-PARA.\n";
    if (!in_data) f << AreaB("EXEC SQL " + sql + " END-EXEC.");
    // An ordinary statement follows the block, so the parser has to leave SQL and return to COBOL.
    // When the block is among the data entries, this is the only statement of the program.
    f << "           STOP RUN.\n";
    // The stream lives until the end of the function, so it has to be closed by hand. Otherwise
    // the parser would open the file while the text was still in the stream's buffer.
    f.close();
    return Run(path);
  }
  // The tree of the block's statement, or of the first node of `oper` in
  // it; or the first syntax-error message.
  std::string Block(const std::string& sql, int oper = 0) {
    // The result code is ignored on purpose: many rows expect a syntax error, and the returned
    // text already tells the two outcomes apart.
    RunBlock(sql);
    // rfind with position 0 is a prefix test. Messages of other kinds are passed over, so a row
    // whose statement parses but draws some other message still yields its tree.
    for (const std::string& m : Messages())
      if (m.rfind("syntax error", 0) == 0) return m;
    std::vector<VogExpr*> v = All(STMT_EXEC_SQL);
    // The program holds one block, so any other count means the wrapper node was not built as
    // expected. The text returned matches no row's expected tree, so the row fails readably and
    // v[0] is never read from an empty vector.
    if (v.size() != 1) return "no block";
    VogExpr* stmt = v[0]->Args(STMT_EXEC_SQL__STMT);
    // With oper 0 the whole statement is printed, so COMMIT gives SQL_STMT_COMMIT.
    if (oper == 0) return VogTreeLine(stmt);
    std::vector<VogExpr*> in;
    // Picks out one part of a large statement: for SELECT A - 1 INTO :X FROM T with
    // SQL_SEL_ITEM_LIST, only the item list is printed, and the INTO and FROM parts stay out of
    // the expected text. If several nodes of that kind exist, the first one collected is shown. If
    // there is none, the result is "no " and the node's name.
    CollectOper(stmt, oper, in);
    return in.empty() ? "no " + std::string(VogOperName(oper)) : VogTreeLine(in[0]);
  }
};

// One row of a test table: Block is run on sql with oper, and its result must equal tree as a
// whole string. When a syntax error is expected, oper has no effect, because Block returns the
// message before it looks for any node.
struct Case {
  int oper;          // the node shown: 0 for the statement itself
  const char* sql;
  // A ~ stands for an optional child that is absent, which keeps the other children in their
  // places: column A alone is SQL_COL_REF(~, A), while T.X is SQL_COL_REF(SQL_TABLE_REF(~, T), X).
  const char* tree;  // its tree, or the syntax-error message
};

}  // namespace

// The statements of a block: each builds its own node; the forms a block does
// not take.
TEST_F(ActSql, Statements) {
  // A SELECT outside a cursor needs INTO, so SELECT A FROM T stops at FROM, but it can do without
  // FROM: the four ~ after the INTO part of SELECT CURRENT_DATE are FROM and the three clauses
  // behind it. CURRENT after WHERE has two meanings, and the next word decides: CURRENT OF C1
  // builds the cursor form of DELETE, CURRENT DATE > D an ordinary search condition. Optional
  // words leave no trace, so ISOLATION LEVEL and ISOLATION give one tree, as do DESCRIBE P and
  // DESCRIBE OUTPUT P.
  const Case cases[] = {
      {0, "BEGIN DECLARE SECTION",
       "SQL_STMT_BEGIN_DECLARE_SECTION"},
      {0, "END DECLARE SECTION",
       "SQL_STMT_END_DECLARE_SECTION"},
      {0, "SELECT A FROM T",
       "syntax error. at token: keyword FROM"},
      {0, "SELECT CURRENT_DATE INTO :D",
       "SQL_STMT_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_DATE)), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(D))), "
       "~))), ~, ~, ~, ~)"},
      {0, "DELETE WHERE CURRENT OF C1",
       "SQL_STMT_DELETE_CURSOR(~, SQL_CURSOR_REF(C1))"},
      {0, "UPDATE SET X = 1 WHERE CURRENT OF C1",
       "SQL_STMT_UPDATE_CURSOR(~, SQL_UPDATE_ASSIGN_LIST(SQL_UPDATE_ASSIGN(SQL_COL_REF(~, X), 1)), "
       "SQL_CURSOR_REF(C1))"},
      {0, "DELETE FROM T WHERE CURRENT DATE > D",
       "SQL_STMT_DELETE(SQL_FROM_TABLE(SQL_TABLE_REF(~, T)), SQL_WHERE(SQL_OP_GT(SQL_SF_CURRENT_DATE, "
       "SQL_COL_REF(~, D))))"},
      {0, "DELETE FROM T WHERE CURRENT OF C1",
       "SQL_STMT_DELETE_CURSOR(SQL_FROM_TABLE(SQL_TABLE_REF(~, T)), SQL_CURSOR_REF(C1))"},
      {0, "COMMIT WORK",
       "syntax error. at token: keyword WORK"},
      {0, "COMMIT",
       "SQL_STMT_COMMIT"},
      {0, "ROLLBACK",
       "SQL_STMT_ROLLBACK"},
      {0, "COMMIT;",
       "syntax error. at token: ;"},
      {0, "EXECUTE IMMEDIATE :X",
       "SQL_STMT_EXECUTE_IMMEDIATE(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(X))))"},
      {0, "EXECUTE IMMEDIATE 'DELETE FROM T'",
       "syntax error. at token: string-literal 'DELETE FROM T'"},
      {0, "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE",
       "SQL_STMT_SET_TRN_ISOLATION(SQL_TIL_SERIALIZABLE)"},
      {0, "SET TRANSACTION ISOLATION SERIALIZABLE",
       "SQL_STMT_SET_TRN_ISOLATION(SQL_TIL_SERIALIZABLE)"},
      {0, "DESCRIBE P USING SQL DESCRIPTOR D",
       "SQL_STMT_DESCRIBE_OUTPUT(SQL_PREPPED_REF(P), SQL_DESCR_REF(D))"},
      {0, "DESCRIBE OUTPUT P USING SQL DESCRIPTOR D",
       "SQL_STMT_DESCRIBE_OUTPUT(SQL_PREPPED_REF(P), SQL_DESCR_REF(D))"},
      {0, "DESCRIBE INPUT P USING SQL DESCRIPTOR 'D1'",
       "SQL_STMT_DESCRIBE_INPUT(SQL_PREPPED_REF(P), SQL_DESCR_REF('D1'))"},
      {0, "ALLOCATE DESCRIPTOR 'D1'",
       "SQL_STMT_ALLOCATE_DESCRIPTOR(SQL_DESCR_REF('D1'))"},
      {0, "ALLOCATE C2 CURSOR FOR P1",
       "SQL_STMT_ALLOCATE_CURSOR(SQL_CURSOR_REF(C2), SQL_PREPPED_REF(P1))"},
      {0, "DEALLOCATE DESCRIPTOR 'D1'",
       "SQL_STMT_DEALLOCATE_DESCRIPTOR(SQL_DESCR_REF('D1'))"},
      {0, "DEALLOCATE PREPARE P1",
       "SQL_STMT_DEALLOCATE_PREPARE(SQL_PREPPED_REF(P1))"},
      {0, "SELECT A INTO :X FROM T WHERE A = ?",
       "syntax error. at token: ?"},
      {0, "SET AUTOCOMMIT ON",
       "SQL_STMT_SET_AUTOCOMMIT(SQL_FLAG_ON)"},
      {0, "SET CATALOG 'C'",
       "SQL_STMT_SET_CATALOG('C')"},
      {0, "SET NAMES N1",
       "SQL_STMT_SET_NAMES(N1)"},
      {0, "SET SESSION AUTHORIZATION 'U1'",
       "SQL_STMT_SET_SESSION_AUTH('U1')"},
  };
  // Each row is a program of its own, so an error in one cannot disturb the next. EXPECT lets the
  // remaining rows run after a mismatch, and the SQL text is added to the failure because every
  // row fails at this same source line.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// Operator chains, signs, literals, column references and host variables.
TEST_F(ActSql, ValueExpressionsAndHostVariables) {
  // A run of one arithmetic operator becomes a single flat node, so A - B - D is SQL_OP_SUB with
  // three children, to be read from left to right. Source parentheses are kept as SQL_OP_PARENS,
  // which keeps A - (B - D) distinct from it. Multiplication binds tighter than addition, and so
  // does concatenation: A | | B + D adds D to the result of A | | B. The two bars may be separated
  // by a blank.
  const Case cases[] = {
      {SQL_SEL_ITEM_LIST, "SELECT A - B - D INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_SUB(SQL_COL_REF(~, A), SQL_COL_REF(~, B), SQL_COL_REF(~, "
       "D))))"},
      {SQL_SEL_ITEM_LIST, "SELECT A - (B - D) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_SUB(SQL_COL_REF(~, A), "
       "SQL_OP_PARENS(SQL_OP_SUB(SQL_COL_REF(~, B), SQL_COL_REF(~, D))))))"},
      {SQL_SEL_ITEM_LIST, "SELECT A * B + D * E INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_ADD(SQL_OP_MUL(SQL_COL_REF(~, A), SQL_COL_REF(~, B)), "
       "SQL_OP_MUL(SQL_COL_REF(~, D), SQL_COL_REF(~, E)))))"},
      {SQL_SEL_ITEM_LIST, "SELECT A | | B + D INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_ADD(SQL_OP_CONCAT(SQL_COL_REF(~, A), SQL_COL_REF(~, B)), "
       "SQL_COL_REF(~, D))))"},
      {SQL_SEL_ITEM_LIST, "SELECT A - 1 INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_SUB(SQL_COL_REF(~, A), 1)))"},
      {SQL_SEL_ITEM_LIST, "SELECT - 1 INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_UN_MINUS(1)))"},
      {SQL_SEL_ITEM_LIST, "SELECT A -1 INTO :X FROM T",
       "syntax error. at token: exact-numeric-literal -1"},
      {SQL_SEL_ITEM_LIST, "SELECT - - A INTO :X FROM T",
       "syntax error. at token: -"},
      {SQL_SEL_ITEM_LIST, "SELECT - ( - A ) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_OP_UN_MINUS(SQL_OP_PARENS(SQL_OP_UN_MINUS(SQL_COL_REF(~, A))))))"},
      {SQL_INTO_VARS, "SELECT A INTO :A :B FROM T",
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(B))))))"},
      {SQL_INTO_VARS, "SELECT A INTO :A, :B FROM T",
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~), SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(B))), ~)))"},
      {SQL_INTO_VARS, "SELECT A INTO :A INDICATOR :B FROM T",
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(B))))))"},
      {SQL_INTO_VARS, "SELECT A INTO :A.B.D FROM T",
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A, "
       "B, D))), ~)))"},
      {SQL_SEL_ITEM_LIST, "SELECT T.X, S.T.X INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(SQL_TABLE_REF(~, T), X)), "
       "SQL_SEL_ITEM_EXPR(SQL_COL_REF(SQL_TABLE_REF(S, T), X)))"},
      {SQL_SEL_ITEM_LIST, "SELECT 'S', 2, 2.5, 1E3, DEFAULT, NULL INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR('S'), SQL_SEL_ITEM_EXPR(2), SQL_SEL_ITEM_EXPR(2.5), "
       "SQL_SEL_ITEM_EXPR(1E3), SQL_SEL_ITEM_EXPR(SQL_VALUE_DEFAULT), SQL_SEL_ITEM_EXPR(SQL_VALUE_NULL))"},
      {SQL_SEL_ITEM_LIST, "SELECT \"Q\" INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, \"Q\")))"},
  };
  // Blanks matter around a minus sign. In A - 1 it is an operator, but in A -1 the sign belongs to
  // the number, leaving two operands with nothing between them and an error at -1. A second sign
  // needs parentheses. A comma matters in the same way after INTO: :A :B is one target with an
  // indicator, exactly as with the word INDICATOR, while :A, :B is two targets without indicators.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// OR, AND, NOT, the predicates, the comparison operators and row values; ( E )
// where a row may stand is read as a parenthesized expression (the shift is
// tried first).
TEST_F(ActSql, SearchConditionsAndRowValues) {
  // AND binds tighter than OR, so A = 1 OR B = 2 AND D = 3 is an OR whose second child is the AND.
  // \xAC is the not sign in Latin-1, and it negates the comparison it precedes: before = it gives
  // NE, before > LE, before < GE. A C++ hex escape swallows every hex digit that follows, and it
  // ends correctly here only because =, > and < are not hex digits. NOT may be repeated only
  // through parentheses.
  const Case cases[] = {
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A = 1 OR B = 2 AND D = 3",
       "SQL_WHERE(SQL_OP_OR(SQL_OP_EQ(SQL_COL_REF(~, A), 1), SQL_OP_AND(SQL_OP_EQ(SQL_COL_REF(~, B), 2), "
       "SQL_OP_EQ(SQL_COL_REF(~, D), 3))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE NOT A = 1",
       "SQL_WHERE(SQL_OP_NOT(SQL_OP_EQ(SQL_COL_REF(~, A), 1)))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE NOT NOT A = 1",
       "syntax error. at token: keyword NOT"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE NOT (NOT A = 1)",
       "SQL_WHERE(SQL_OP_NOT(SQL_OP_PARENS(SQL_OP_NOT(SQL_OP_EQ(SQL_COL_REF(~, A), 1)))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A <> B AND A \xAC= B AND A \xAC> B AND A \xAC< B",
       "SQL_WHERE(SQL_OP_AND(SQL_OP_NE(SQL_COL_REF(~, A), SQL_COL_REF(~, B)), SQL_OP_NE(SQL_COL_REF(~, A), "
       "SQL_COL_REF(~, B)), SQL_OP_LE(SQL_COL_REF(~, A), SQL_COL_REF(~, B)), SQL_OP_GE(SQL_COL_REF(~, A), "
       "SQL_COL_REF(~, B))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A >= B OR A <= B OR A < B OR A > B",
       "SQL_WHERE(SQL_OP_OR(SQL_OP_GE(SQL_COL_REF(~, A), SQL_COL_REF(~, B)), SQL_OP_LE(SQL_COL_REF(~, A), "
       "SQL_COL_REF(~, B)), SQL_OP_LT(SQL_COL_REF(~, A), SQL_COL_REF(~, B)), SQL_OP_GT(SQL_COL_REF(~, A), "
       "SQL_COL_REF(~, B))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE (A, B) = (1, 2)",
       "SQL_WHERE(SQL_OP_EQ(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(SQL_COL_REF(~, A), SQL_COL_REF(~, B))), "
       "SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(1, 2))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE (A) = 1",
       "SQL_WHERE(SQL_OP_EQ(SQL_OP_PARENS(SQL_COL_REF(~, A)), 1))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A = (SELECT MAX(B) FROM T)",
       "SQL_WHERE(SQL_OP_EQ(SQL_COL_REF(~, A), SQL_ROW_CONSTRUCTOR(SQL_EXPR_SELECT(~, "
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_AF_MAX(~, SQL_COL_REF(~, B)))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE (A, B) IN (1, 2)",
       "SQL_WHERE(SQL_OP_IN(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(SQL_COL_REF(~, A), SQL_COL_REF(~, B))), "
       "SQL_EXPR_LIST(1, 2)))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE (A, B) NOT IN (1, 2)",
       "syntax error. at token: keyword NOT"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A IN (SELECT B FROM T)",
       "syntax error. at token: keyword SELECT"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A IS NULL OR A IS NOT NULL",
       "SQL_WHERE(SQL_OP_OR(SQL_OP_IS_NULL(SQL_COL_REF(~, A)), SQL_OP_IS_NOT_NULL(SQL_COL_REF(~, A))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE :X IS NULL",
       "syntax error. at token: keyword IS"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A BETWEEN 1 AND 2 AND B NOT BETWEEN 3 AND 4",
       "SQL_WHERE(SQL_OP_AND(SQL_OP_BETWEEN(SQL_COL_REF(~, A), 1, 2), SQL_OP_NOT_BETWEEN(SQL_COL_REF(~, B), 3, "
       "4)))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE A LIKE 'X%' AND B NOT LIKE 'Y%' AND D NOT IN (1)",
       "SQL_WHERE(SQL_OP_AND(SQL_OP_LIKE(SQL_COL_REF(~, A), 'X%'), SQL_OP_NOT_LIKE(SQL_COL_REF(~, B), 'Y%'), "
       "SQL_OP_NOT_IN(SQL_COL_REF(~, D), SQL_EXPR_LIST(1))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE EXISTS (SELECT B FROM T) AND UNIQUE (TABLE T)",
       "SQL_WHERE(SQL_OP_AND(SQL_OP_EXISTS(SQL_EXPR_SELECT(~, "
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, B))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~)), "
       "SQL_OP_UNIQUE(SQL_OP_TABLE(SQL_TABLE_REF(~, T)))))"},
      {SQL_WHERE, "SELECT A INTO :X FROM T WHERE ((A = 1))",
       "SQL_WHERE(SQL_OP_PARENS(SQL_OP_PARENS(SQL_OP_EQ(SQL_COL_REF(~, A), 1))))"},
      {SQL_OP_VALUES, "INSERT INTO T VALUES 1, 2",
       "SQL_OP_VALUES(SQL_ROW_CONSTRUCTOR_LIST(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(1)), "
       "SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(2))))"},
      {SQL_OP_VALUES, "INSERT INTO T VALUES (1, 2)",
       "SQL_OP_VALUES(SQL_ROW_CONSTRUCTOR_LIST(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(1, 2))))"},
      {SQL_OP_VALUES, "INSERT INTO T VALUES (1)",
       "SQL_OP_VALUES(SQL_ROW_CONSTRUCTOR_LIST(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(SQL_OP_PARENS(1)))))"},
  };
  // The comma decides between a row and a parenthesized value: (A, B) is a row constructor, (A)
  // only SQL_OP_PARENS. Hence VALUES (1, 2) is one row of two values, VALUES 1, 2 is two rows of
  // one, and VALUES (1) is one row whose value keeps its parentheses. The refused rows mark the
  // limits: a row on the left takes IN but not NOT IN, IN takes a value list but no subquery, and
  // a host variable does not take IS NULL.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// Set operations, joins, simple tables and FROM lists; a parenthesized join
// that cannot stay a joined table becomes a table expression (the shift is
// tried first).
TEST_F(ActSql, QueryExpressionsAndJoins) {
  // Most rows go through a cursor declaration, where a join may stand directly as the query. A
  // lone (A CROSS JOIN B) stays a parenthesized query, but with another join behind it the same
  // text becomes SQL_TABLE_EXPR, an operand of the outer join. INNER joins chain only through such
  // parentheses: without them the second INNER is an error. In a FROM list even a single INNER
  // JOIN needs them.
  const Case cases[] = {
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR (A CROSS JOIN B)",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_PARENS(SQL_OP_CROSS_JOIN(SQL_TABLE_REF(~, A), SQL_TABLE_REF(~, B))), ~, "
       "~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR (A CROSS JOIN B) CROSS JOIN D",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_CROSS_JOIN(SQL_TABLE_EXPR(SQL_OP_CROSS_JOIN(SQL_TABLE_REF(~, A), "
       "SQL_TABLE_REF(~, B))), SQL_TABLE_REF(~, D)), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR A INNER JOIN B ON X = 1 INNER JOIN D ON Y = 1",
       "syntax error. at token: keyword INNER"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR (A INNER JOIN B ON X = 1) INNER JOIN D ON Y = 1",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_JOIN(SQL_TABLE_EXPR(SQL_OP_JOIN(SQL_TABLE_REF(~, A), ~, SQL_JOIN_INNER, "
       "SQL_TABLE_REF(~, B), SQL_JOIN_ON(SQL_OP_EQ(SQL_COL_REF(~, X), 1)))), ~, SQL_JOIN_INNER, "
       "SQL_TABLE_REF(~, D), SQL_JOIN_ON(SQL_OP_EQ(SQL_COL_REF(~, Y), 1))), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR A JOIN B ON X = 1",
       "syntax error. at token: keyword JOIN"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR A FULL JOIN B ON X = 1",
       "syntax error. at token: keyword FULL"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR A NATURAL LEFT OUTER JOIN B USING (K, L)",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_JOIN(SQL_TABLE_REF(~, A), SQL_JOIN_NATURAL, SQL_JOIN_LEFT_OUTER, "
       "SQL_TABLE_REF(~, B), SQL_JOIN_USING(SQL_COL_REF_LIST(SQL_COL_REF(~, K), SQL_COL_REF(~, L)))), ~, ~, ~)"},
      {SQL_FROM, "SELECT A INTO :X FROM T1 INNER JOIN T2 ON X = 1",
       "syntax error. at token: keyword INNER"},
      {SQL_FROM, "SELECT A INTO :X FROM (T1 INNER JOIN T2 ON X = 1)",
       "SQL_FROM(SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_EXPR(SQL_OP_JOIN(SQL_TABLE_REF(~, T1), ~, "
       "SQL_JOIN_INNER, SQL_TABLE_REF(~, T2), SQL_JOIN_ON(SQL_OP_EQ(SQL_COL_REF(~, X), 1)))), ~)))"},
      {SQL_FROM, "SELECT * INTO :X FROM T1 X, S.T2 AS Y",
       "SQL_FROM(SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T1), SQL_RANGE_VAR_DEF(X)), "
       "SQL_TABLE_REF_ITEM(SQL_TABLE_REF(S, T2), SQL_RANGE_VAR_DEF(Y))))"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR TABLE A UNION TABLE B UNION TABLE D",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_UNION(SQL_OP_UNION(SQL_OP_TABLE(SQL_TABLE_REF(~, A)), ~, ~, "
       "SQL_OP_TABLE(SQL_TABLE_REF(~, B))), ~, ~, SQL_OP_TABLE(SQL_TABLE_REF(~, D))), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR TABLE A UNION TABLE B INTERSECT TABLE D",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_UNION(SQL_OP_TABLE(SQL_TABLE_REF(~, A)), ~, ~, "
       "SQL_OP_INTERSECT(SQL_OP_TABLE(SQL_TABLE_REF(~, B)), ~, ~, SQL_OP_TABLE(SQL_TABLE_REF(~, D)))), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR A UNION B",
       "syntax error. at token: identifier B"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR TABLE A UNION ALL CORRESPONDING BY (X, Y) TABLE B",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_UNION(SQL_OP_TABLE(SQL_TABLE_REF(~, A)), SQL_ALL, "
       "SQL_CORRESPONDING(SQL_CORRESP_BY(SQL_COL_REF_LIST(SQL_COL_REF(~, X), SQL_COL_REF(~, Y)))), "
       "SQL_OP_TABLE(SQL_TABLE_REF(~, B))), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR TABLE A EXCEPT TABLE B",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_EXCEPT(SQL_OP_TABLE(SQL_TABLE_REF(~, A)), ~, ~, "
       "SQL_OP_TABLE(SQL_TABLE_REF(~, B))), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR TABLE T",
       "SQL_DECL_CURSOR_STATIC(SQL_OP_TABLE(SQL_TABLE_REF(~, T)), ~, ~, ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR TABLE (T)",
       "syntax error. at token: ("},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR SELECT DISTINCT A FROM T WHERE A = 1 GROUP BY A HAVING A > 1",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(SQL_QUAL_DISTINCT, "
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), SQL_WHERE(SQL_OP_EQ(SQL_COL_REF(~, A), "
       "1)), SQL_SEL_GROUP_BY(SQL_COL_REF_LIST(SQL_COL_REF(~, A))), SQL_SEL_HAVING(SQL_OP_GT(SQL_COL_REF(~, A), "
       "1))), ~, ~, ~)"},
  };
  // Set operators nest to the left with two operands each, unlike the flat arithmetic chains,
  // because every node has its own places for ALL and CORRESPONDING: A UNION B UNION D is a UNION
  // whose first child is the UNION of A and B. INTERSECT binds tighter, so it becomes the second
  // child of the UNION before it. A plain table as an operand is written TABLE A; the bare names
  // in A UNION B are refused.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// The clauses of SELECT, INSERT, UPDATE and DELETE; a parenthesis after INSERT
// INTO table is first read as a column list.
TEST_F(ActSql, SelectInsertUpdateDeleteClauses) {
  // SQL_INSERT_COLS holds the column list and then the source of the rows, with ~ when no list is
  // given. After INSERT INTO T the text (A fits both a column list and a parenthesized join, and
  // only what follows settles it: (A, B) VALUES keeps the first reading, while (A CROSS JOIN B)
  // drops it and becomes the source. DEFAULT VALUES has neither part, so it stands directly under
  // the statement.
  const Case cases[] = {
      {0, "INSERT INTO T (A, B) VALUES (1, 2)",
       "SQL_STMT_INSERT(SQL_TABLE_REF(~, T), SQL_INSERT_COLS(SQL_OP_PARENS(SQL_COL_REF_LIST(SQL_COL_REF(~, A), "
       "SQL_COL_REF(~, B))), SQL_OP_VALUES(SQL_ROW_CONSTRUCTOR_LIST(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(1, 2))))))"},
      {0, "INSERT INTO T VALUES (1, 2)",
       "SQL_STMT_INSERT(SQL_TABLE_REF(~, T), SQL_INSERT_COLS(~, "
       "SQL_OP_VALUES(SQL_ROW_CONSTRUCTOR_LIST(SQL_ROW_CONSTRUCTOR(SQL_EXPR_LIST(1, 2))))))"},
      {0, "INSERT INTO T (A CROSS JOIN B)",
       "SQL_STMT_INSERT(SQL_TABLE_REF(~, T), SQL_INSERT_COLS(~, "
       "SQL_OP_PARENS(SQL_OP_CROSS_JOIN(SQL_TABLE_REF(~, A), SQL_TABLE_REF(~, B)))))"},
      {0, "INSERT INTO T DEFAULT VALUES",
       "SQL_STMT_INSERT(SQL_TABLE_REF(~, T), SQL_DEFAULT_VALUES)"},
      {0, "INSERT INTO T SELECT * FROM S",
       "SQL_STMT_INSERT(SQL_TABLE_REF(~, T), SQL_INSERT_COLS(~, SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST_STAR, "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, S), ~)), ~, ~, ~)))"},
      {SQL_SEL_ITEM_LIST, "SELECT A, T.*, S.T.* INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A)), SQL_SEL_ITEM_TABLE_STAR(SQL_TABLE_REF(~, T)), "
       "SQL_SEL_ITEM_TABLE_STAR(SQL_TABLE_REF(S, T)))"},
      {SQL_SEL_ITEM_LIST_STAR, "SELECT * INTO :X FROM T",
       "SQL_SEL_ITEM_LIST_STAR"},
      {SQL_SEL_ITEM_LIST, "SELECT A AS X INTO :X FROM T",
       "syntax error. at token: keyword AS"},
      {0, "SELECT DISTINCT A INTO :X FROM T",
       "SQL_STMT_SELECT(SQL_QUAL_DISTINCT, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(X))), "
       "~))), SQL_FROM(SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~))), ~, ~, ~)"},
      {0, "SELECT ALL A INTO :X FROM T",
       "SQL_STMT_SELECT(SQL_QUAL_ALL, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(X))), "
       "~))), SQL_FROM(SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~))), ~, ~, ~)"},
      {SQL_SEL_ITEM_LIST, "SELECT A INTO :X FROM T ORDER BY A",
       "syntax error. at token: keyword ORDER"},
      {0, "UPDATE T SET A = 1, B = B + 1 WHERE D = 2",
       "SQL_STMT_UPDATE(SQL_TABLE_REF(~, T), SQL_UPDATE_ASSIGN_LIST(SQL_UPDATE_ASSIGN(SQL_COL_REF(~, A), 1), "
       "SQL_UPDATE_ASSIGN(SQL_COL_REF(~, B), SQL_OP_ADD(SQL_COL_REF(~, B), 1))), "
       "SQL_WHERE(SQL_OP_EQ(SQL_COL_REF(~, D), 2)))"},
      {0, "UPDATE T SET :X = 1",
       "syntax error. at token: :"},
  };
  // A lone * replaces the whole item list with its own node, whereas T.* is one item among others
  // in an ordinary list. The refused rows separate contexts that look alike: AS may name a table
  // in FROM but not an item of the select list, ORDER BY belongs to cursor declarations and not to
  // SELECT INTO, and the target of an UPDATE assignment must be a column, not a host variable.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// Cursor declarations, FETCH, prepared statements, descriptors, INTO and USING.
TEST_F(ActSql, CursorsFetchAndDynamicSql) {
  // The options of a cursor declaration have fixed places: SCROLL fills the third child, WITH HOLD
  // the fourth and WITH RETURN the fifth, with ~ for those not given. The last child tells the
  // kinds apart: a bare name after FOR is a prepared statement and gives SQL_DECL_CURSOR_DYNAMIC,
  // a query gives SQL_DECL_CURSOR_STATIC. That is why a cursor over a whole table has to say TABLE
  // T. READ ONLY and FETCH ONLY build the same node, and so do ROW and ROWS.
  const Case cases[] = {
      {0, "DECLARE C1 SCROLL CURSOR FOR S1",
       "SQL_STMT_DECLARE_CURSOR(SQL_CURSOR_REF(C1), ~, SQL_DECL_SCROLL, ~, ~, "
       "SQL_DECL_CURSOR_DYNAMIC(SQL_PREPPED_REF(S1)))"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR SELECT A FROM T ORDER BY 1 DESC FOR READ ONLY",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~), "
       "SQL_ORDER_BY(SQL_ORDER_ITEM_LIST(SQL_ORDER_ITEM(1, SQL_ORDER_DESC))), "
       "SQL_DECL_FOR(SQL_DECL_ACC_READONLY), ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 INSENSITIVE CURSOR FOR SELECT A FROM T ORDER BY A ASC, B FOR FETCH ONLY",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~), "
       "SQL_ORDER_BY(SQL_ORDER_ITEM_LIST(SQL_ORDER_ITEM(SQL_COL_REF(~, A), SQL_ORDER_ASC), "
       "SQL_ORDER_ITEM(SQL_COL_REF(~, B), ~))), SQL_DECL_FOR(SQL_DECL_ACC_READONLY), ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR SELECT A FROM T FOR UPDATE",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~), ~, "
       "SQL_DECL_FOR(SQL_DECL_ACC_UPDATE(~)), ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR SELECT A FROM T FOR UPDATE OF A, B",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~), ~, "
       "SQL_DECL_FOR(SQL_DECL_ACC_UPDATE(SQL_DECL_ACC_UPDATE_OF(SQL_COL_REF_LIST(SQL_COL_REF(~, A), "
       "SQL_COL_REF(~, B))))), ~)"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR SELECT A FROM T OPTIMIZE FOR 10 ROWS",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~), ~, ~, SQL_OPTIMIZE_FOR(10))"},
      {SQL_DECL_CURSOR_STATIC, "DECLARE C1 CURSOR FOR SELECT A FROM T OPTIMIZE FOR 10 ROW",
       "SQL_DECL_CURSOR_STATIC(SQL_EXPR_SELECT(~, SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_COL_REF(~, A))), "
       "SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(~, T), ~)), ~, ~, ~), ~, ~, SQL_OPTIMIZE_FOR(10))"},
      {0, "FETCH C1 INTO :A",
       "SQL_STMT_FETCH_CURSOR(~, SQL_CURSOR_REF(C1), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~))))"},
      {0, "FETCH FROM C1 INTO :A",
       "SQL_STMT_FETCH_CURSOR(~, SQL_CURSOR_REF(C1), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~))))"},
      {0, "FETCH NEXT FROM C1 INTO :A",
       "SQL_STMT_FETCH_CURSOR(SQL_ROWSEL_NEXT, SQL_CURSOR_REF(C1), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~))))"},
      {0, "FETCH ABSOLUTE 5 FROM C1 INTO :A",
       "SQL_STMT_FETCH_CURSOR(SQL_ROWSEL_ABSOLUTE(5), SQL_CURSOR_REF(C1), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~))))"},
      {0, "FETCH RELATIVE 2 C1",
       "SQL_STMT_FETCH_CURSOR(SQL_ROWSEL_RELATIVE(2), SQL_CURSOR_REF(C1), ~)"},
      {0, "FETCH PRIOR C1",
       "SQL_STMT_FETCH_CURSOR(SQL_ROWSEL_PRIOR, SQL_CURSOR_REF(C1), ~)"},
      {0, "FETCH ABSOLUTE :N FROM C1",
       "syntax error. at token: :"},
      {0, "FETCH C1",
       "SQL_STMT_FETCH_CURSOR(~, SQL_CURSOR_REF(C1), ~)"},
      {0, "FETCH C1 INTO SQL DESCRIPTOR 'D1'",
       "SQL_STMT_FETCH_CURSOR(~, SQL_CURSOR_REF(C1), SQL_INTO_DESCR(SQL_DESCR_REF('D1')))"},
      {0, "EXECUTE S1 USING SQL DESCRIPTOR 'D1'",
       "SQL_STMT_EXECUTE_PREPARED(SQL_PREPPED_REF(S1), ~, SQL_USING_DESCR(SQL_DESCR_REF('D1')))"},
      {0, "EXECUTE S1 INTO :A USING :B",
       "SQL_STMT_EXECUTE_PREPARED(SQL_PREPPED_REF(S1), "
       "SQL_INTO_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~))), "
       "SQL_USING_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(B))), "
       "~))))"},
      {0, "OPEN C1 USING :A, :B",
       "SQL_STMT_OPEN_CURSOR(SQL_CURSOR_REF(C1), "
       "SQL_USING_VARS(SQL_IND_HOST_VAR_LIST(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~), SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(B))), ~))))"},
      {0, "OPEN :X",
       "SQL_STMT_OPEN_CURSOR(SQL_CURSOR_REF(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(X)))), ~)"},
      {0, "PREPARE :X FROM :A",
       "SQL_STMT_PREPARE(SQL_PREPPED_REF(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(X)))), "
       "SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))))"},
      {0, "GET DESCRIPTOR D1 :N = COUNT",
       "SQL_STMT_GET_DESCRIPTOR(SQL_DESCR_REF(D1), "
       "SQL_GET_COUNT(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(N))), ~)))"},
      {0, "GET DESCRIPTOR D1 VALUE 2 :A = DATA, :B = INDICATOR",
       "syntax error. at token: keyword INDICATOR"},
      {0, "GET DESCRIPTOR D1 VALUE 2 :A = DATA, :B = LENGTH",
       "SQL_STMT_GET_DESCRIPTOR(SQL_DESCR_REF(D1), SQL_GET_VALUES(2, "
       "SQL_GET_ASSIGN_LIST(SQL_GET_ASSIGN(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(A))), "
       "~), DATA), SQL_GET_ASSIGN(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(B))), ~), "
       "LENGTH))))"},
      {0, "SET DESCRIPTOR D1 VALUE 1 DATA = :A",
       "syntax error. at token: :"},
      {0, "SET DESCRIPTOR D1 VALUE 1 DATA = 'X', LENGTH = 5",
       "SQL_STMT_SET_DESCRIPTOR(SQL_DESCR_REF(D1), SQL_SET_VALUES(1, SQL_SET_ASSIGN_LIST(SQL_SET_ASSIGN(DATA, "
       "'X'), SQL_SET_ASSIGN(LENGTH, 5))))"},
      {0, "SET DESCRIPTOR 'D1' :N = COUNT",
       "SQL_STMT_SET_DESCRIPTOR(SQL_DESCR_REF('D1'), "
       "SQL_SET_COUNT(SQL_IND_HOST_VAR(SQL_HOST_VAR_REF(NAMED_OBJ_USE(SQL_VAR_NAME_LIST(N))), ~)))"},
      {0, "DECLARE C1 CURSOR WITH HOLD FOR S1",
       "SQL_STMT_DECLARE_CURSOR(SQL_CURSOR_REF(C1), ~, ~, SQL_DECL_WHOLD, ~, "
       "SQL_DECL_CURSOR_DYNAMIC(SQL_PREPPED_REF(S1)))"},
      {0, "DECLARE C1 CURSOR WITH RETURN FOR S1",
       "SQL_STMT_DECLARE_CURSOR(SQL_CURSOR_REF(C1), ~, ~, ~, SQL_DECL_WRETURN, "
       "SQL_DECL_CURSOR_DYNAMIC(SQL_PREPPED_REF(S1)))"},
  };
  // FETCH takes a row selector with or without FROM, but the position after ABSOLUTE must be a
  // number, not a host variable. Descriptor assignments run in opposite directions: GET ... VALUE
  // writes the host variable first, as in :A = DATA, while SET ... VALUE writes the item first and
  // takes a literal, as in LENGTH = 5. The COUNT form has the host variable on the left in both
  // statements.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// Column definitions, data types and column constraints.
TEST_F(ActSql, TableDeclarationsAndDataTypes) {
  // Whether a size may be left out depends on the type: CHAR, VARCHAR and NUMERIC without one fail
  // at the closing parenthesis, while DEC and FLOAT give ~ in its place. A single number for
  // DECIMAL is the precision, so DECIMAL(5) is SQL_TYPE_DECIMAL(5, ~). Synonyms share a node: DEC
  // with DECIMAL, INT with INTEGER, and both CHAR VARYING and CHARACTER VARYING with VARCHAR.
  const Case cases[] = {
      {0, "DECLARE S.T TABLE (A CHAR(10) NOT NULL, B DECIMAL(9,2), E DEC, D VARCHAR(20) NOT NULL WITH DEFAULT)",
       "SQL_STMT_DECLARE_TABLE(SQL_TABLE_REF(S, T), SQL_COL_DEF_LIST(SQL_COL_DEF(A, SQL_TYPE_CHAR(10), "
       "SQL_CONSTR_NOT_NULL), SQL_COL_DEF(B, SQL_TYPE_DECIMAL(9, 2), ~), SQL_COL_DEF(E, SQL_TYPE_DECIMAL(~, ~), "
       "~), SQL_COL_DEF(D, SQL_TYPE_VARCHAR(20), SQL_CONSTR_NOT_NULL_DEFAULT)))"},
      {0, "DECLARE T TABLE (A CHAR)",
       "syntax error. at token: )"},
      {0, "DECLARE T TABLE (A VARCHAR)",
       "syntax error. at token: )"},
      {0, "DECLARE T TABLE (A NUMERIC)",
       "syntax error. at token: )"},
      {0, "DECLARE T TABLE (A NUMERIC(5), B FLOAT, C FLOAT(8), D CHARACTER VARYING(4), E CHAR VARYING(3))",
       "SQL_STMT_DECLARE_TABLE(SQL_TABLE_REF(~, T), SQL_COL_DEF_LIST(SQL_COL_DEF(A, SQL_TYPE_NUMERIC(5, ~), ~), "
       "SQL_COL_DEF(B, SQL_TYPE_FLOAT(~), ~), SQL_COL_DEF(C, SQL_TYPE_FLOAT(8), ~), SQL_COL_DEF(D, "
       "SQL_TYPE_VARCHAR(4), ~), SQL_COL_DEF(E, SQL_TYPE_VARCHAR(3), ~)))"},
      {0, "DECLARE T TABLE (A BIT(3), B BIT VARYING(8), C INTEGER, D INT, E SMALLINT, F REAL, G DOUBLE PRECISION)",
       "SQL_STMT_DECLARE_TABLE(SQL_TABLE_REF(~, T), SQL_COL_DEF_LIST(SQL_COL_DEF(A, SQL_TYPE_BIT(3), ~), "
       "SQL_COL_DEF(B, SQL_TYPE_VARBIT(8), ~), SQL_COL_DEF(C, SQL_TYPE_INT, ~), SQL_COL_DEF(D, SQL_TYPE_INT, "
       "~), SQL_COL_DEF(E, SQL_TYPE_SMALLINT, ~), SQL_COL_DEF(F, SQL_TYPE_REAL, ~), SQL_COL_DEF(G, "
       "SQL_TYPE_DOUBLE_PRECISION, ~)))"},
      {0, "DECLARE T TABLE (A DATE PRIMARY KEY, B TIME UNIQUE, C TIMESTAMP CHECK (C > 0), D DECIMAL(5))",
       "SQL_STMT_DECLARE_TABLE(SQL_TABLE_REF(~, T), SQL_COL_DEF_LIST(SQL_COL_DEF(A, SQL_TYPE_DATE, "
       "SQL_CONSTR_PRIMARY_KEY), SQL_COL_DEF(B, SQL_TYPE_TIME, SQL_CONSTR_UNIQUE), SQL_COL_DEF(C, "
       "SQL_TYPE_TIMESTAMP, SQL_CONSTR_CHECK(SQL_OP_GT(SQL_COL_REF(~, C), 0))), SQL_COL_DEF(D, "
       "SQL_TYPE_DECIMAL(5, ~), ~)))"},
      {0, "DECLARE T TABLE (A CHAR(1) NOT NULL UNIQUE)",
       "syntax error. at token: keyword UNIQUE"},
      {0, "DECLARE T TABLE (A NCHAR(1))",
       "syntax error. at token: keyword NCHAR"},
      {0, "DECLARE T TABLE (A BIGINT)",
       "syntax error. at token: identifier BIGINT"},
      {0, "DECLARE T TABLE (A TIMESTAMP(6))",
       "syntax error. at token: ("},
      {0, "DECLARE T TABLE (DATE CHAR(1))",
       "syntax error. at token: keyword DATE"},
  };
  // A column has room for one constraint, so NOT NULL UNIQUE fails at UNIQUE, while NOT NULL WITH
  // DEFAULT counts as a single constraint with its own node. The token kind in the message is part
  // of the check: BIGINT is reported as an identifier because it is no keyword here, NCHAR as a
  // keyword that names no type. A keyword such as DATE cannot name a column.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// Server specifications, SET values and WHENEVER.
TEST_F(ActSql, ConnectionSessionAndWhenever) {
  // The connection statements share one server specification, so DEFAULT and ALL are taken after
  // CONNECT TO although ALL is more at home in DISCONNECT. The parser checks form, not sense.
  // Different spellings meet in one node: READ ONLY and READONLY, and USER, which becomes
  // SQL_SF_CURRENT_USER.
  const Case cases[] = {
      {0, "CONNECT TO 'SRV1' AS 'C1' USER 'USR1'",
       "SQL_STMT_CONNECT(SQL_SERVER_SPEC('SRV1', SQL_CONNECT_AS('C1'), SQL_CONNECT_USER('USR1')))"},
      {0, "CONNECT TO SRV1",
       "SQL_STMT_CONNECT(SQL_SERVER_SPEC(SRV1, ~, ~))"},
      {0, "CONNECT TO DEFAULT",
       "SQL_STMT_CONNECT(SQL_SERVER_DEFAULT)"},
      {0, "DISCONNECT ALL",
       "SQL_STMT_DISCONNECT(SQL_SERVER_ALL)"},
      {0, "DISCONNECT CURRENT",
       "SQL_STMT_DISCONNECT(SQL_SERVER_CURRENT)"},
      {0, "SET CONNECTION DEFAULT",
       "SQL_STMT_SET_CONNECTION(SQL_SERVER_DEFAULT)"},
      {0, "CONNECT TO ALL",
       "SQL_STMT_CONNECT(SQL_SERVER_ALL)"},
      {0, "SET SCHEMA USER",
       "SQL_STMT_SET_SCHEMA(SQL_SF_CURRENT_USER)"},
      {0, "SET SCHEMA 'S1'",
       "SQL_STMT_SET_SCHEMA('S1')"},
      {0, "SET CONCURRENCY READ ONLY",
       "SQL_STMT_SET_CONCURRENCY(SQL_CONC_READONLY)"},
      {0, "SET CONCURRENCY READONLY",
       "SQL_STMT_SET_CONCURRENCY(SQL_CONC_READONLY)"},
      {0, "SET CONCURRENCY LOCKCC",
       "SQL_STMT_SET_CONCURRENCY(SQL_CONC_LOCKCC)"},
      {0, "SET SCROLLOPTION FAST FORWARD",
       "SQL_STMT_SET_SCROLL_OPTION(SQL_SCROLLOPT_FASTFORWARD)"},
      {0, "SET SCROLLOPTION KEYSET",
       "SQL_STMT_SET_SCROLL_OPTION(SQL_SCROLLOPT_KEYSET)"},
      {0, "SET TRANSACTION ISOLATION READ COMMITTED",
       "SQL_STMT_SET_TRN_ISOLATION(SQL_TIL_READ_COMMITTED)"},
      {0, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ",
       "SQL_STMT_SET_TRN_ISOLATION(SQL_TIL_REPEATABLE_READ)"},
      {0, "WHENEVER SQLERROR GO TO ERR-PARA",
       "SQL_STMT_WHENEVER(SQL_ERR_SQLERROR, SQL_ACT_GOTO(NAMED_OBJ_USE(OF_IN_LIST(ERR-PARA))))"},
      {0, "WHENEVER SQLERROR GOTO :ERR-PARA",
       "SQL_STMT_WHENEVER(SQL_ERR_SQLERROR, SQL_ACT_GOTO(NAMED_OBJ_USE(OF_IN_LIST(ERR-PARA))))"},
      {0, "WHENEVER SQLWARNING CONTINUE",
       "SQL_STMT_WHENEVER(SQL_ERR_SQLWARNING, SQL_ACT_CONTINUE)"},
      {0, "WHENEVER NOT FOUND CONTINUE",
       "SQL_STMT_WHENEVER(SQL_ERR_NOT_FOUND, SQL_ACT_CONTINUE)"},
      {0, "WHENEVER NOT FOUND",
       "syntax error. at token: keyword END-EXEC"},
      {0, "WHENEVER SQLERROR PERFORM ERR-PARA",
       "syntax error. at token: identifier PERFORM"},
      {0, "WHENEVER SQLERROR GO TO NO-SUCH-PARA",
       "SQL_STMT_WHENEVER(SQL_ERR_SQLERROR, SQL_ACT_GOTO(NAMED_OBJ_USE(OF_IN_LIST(NO-SUCH-PARA))))"},
  };
  // GO TO and GOTO, with or without a colon before the label, give one tree. NO-SUCH-PARA has no
  // paragraph, yet the row expects a normal tree: these rows compare only the shape, and the
  // binding of a label is checked by the whole-program test. A WHENEVER without an action fails at
  // END-EXEC, so the end of the block is itself a token that an unfinished statement can stumble
  // over.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}

// Scalar functions, special values and aggregate functions.
TEST_F(ActSql, FunctionsAndSpecialValues) {
  // Optional arguments keep their places, so STR(A) is SQL_SF_STR with two ~ and STR(A, 10) with
  // one. The keyword and comma forms of SUBSTRING give the same children, and CHAR_LENGTH and
  // CHARACTER_LENGTH the same node. The first argument of CONVERT may be a data type or an
  // expression: CHAR(10) becomes SQL_TYPE_CHAR(10), A a column reference.
  const Case cases[] = {
      {SQL_SEL_ITEM_LIST, "SELECT CHAR_LENGTH(A), CHARACTER_LENGTH(A) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CHAR_LENGTH(SQL_COL_REF(~, A))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_CHAR_LENGTH(SQL_COL_REF(~, A))))"},
      {SQL_SEL_ITEM_LIST, "SELECT SUBSTRING(A FROM 2 FOR 3), SUBSTRING(A, 2, 3) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_SUBSTRING(SQL_COL_REF(~, A), 2, 3)), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_SUBSTRING(SQL_COL_REF(~, A), 2, 3)))"},
      {SQL_SEL_ITEM_LIST, "SELECT STR(A), STR(A, 10), STR(A, 10, 2) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_STR(SQL_COL_REF(~, A), ~, ~)), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_STR(SQL_COL_REF(~, A), 10, ~)), SQL_SEL_ITEM_EXPR(SQL_SF_STR(SQL_COL_REF(~, "
       "A), 10, 2)))"},
      {SQL_SEL_ITEM_LIST, "SELECT RAND(), RAND(7) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_RAND(~)), SQL_SEL_ITEM_EXPR(SQL_SF_RAND(7)))"},
      {SQL_SEL_ITEM_LIST, "SELECT CONVERT(CHAR(10), A), CONVERT(CHAR(10), A, 101), CONVERT(A, B, D) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CONVERT(SQL_TYPE_CHAR(10), SQL_COL_REF(~, A), ~)), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_CONVERT(SQL_TYPE_CHAR(10), SQL_COL_REF(~, A), 101)), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_CONVERT(SQL_COL_REF(~, A), SQL_COL_REF(~, B), SQL_COL_REF(~, D))))"},
      {SQL_SEL_ITEM_LIST, "SELECT CAST(A AS DECIMAL(9,2)) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CAST(SQL_COL_REF(~, A), SQL_TYPE_DECIMAL(9, 2))))"},
      {SQL_SEL_ITEM_LIST, "SELECT CASE WHEN A THEN 1 ELSE 0 END INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CASE(SQL_WHEN_EXPR_LIST(SQL_WHEN_EXPR(SQL_COL_REF(~, A), "
       "1)), 0)))"},
      {SQL_SEL_ITEM_LIST, "SELECT CASE WHEN A THEN 1 END INTO :X FROM T",
       "syntax error. at token: keyword END"},
      {SQL_SEL_ITEM_LIST, "SELECT CASE A WHEN 1 THEN 1 ELSE 0 END INTO :X FROM T",
       "syntax error. at token: identifier A"},
      {SQL_SEL_ITEM_LIST, "SELECT CASE WHEN A = 1 THEN 1 ELSE 0 END INTO :X FROM T",
       "syntax error. at token: ="},
      {SQL_SEL_ITEM_LIST, "SELECT TRIM(BOTH ' ' FROM A) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_TRIM(SQL_TRIM_BOTH, ' ', SQL_COL_REF(~, A))))"},
      {SQL_SEL_ITEM_LIST, "SELECT TRIM(A) INTO :X FROM T",
       "syntax error. at token: identifier A"},
      {SQL_SEL_ITEM_LIST, "SELECT COUNT(*), COUNT(DISTINCT A), COUNT(A), AVG(ALL A), MAX(A), MIN(A), SUM(A) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_AF_COUNT_STAR), "
       "SQL_SEL_ITEM_EXPR(SQL_AF_COUNT(SQL_QUAL_DISTINCT, SQL_COL_REF(~, A))), "
       "SQL_SEL_ITEM_EXPR(SQL_AF_COUNT(~, SQL_COL_REF(~, A))), SQL_SEL_ITEM_EXPR(SQL_AF_AVG(SQL_QUAL_ALL, "
       "SQL_COL_REF(~, A))), SQL_SEL_ITEM_EXPR(SQL_AF_MAX(~, SQL_COL_REF(~, A))), "
       "SQL_SEL_ITEM_EXPR(SQL_AF_MIN(~, SQL_COL_REF(~, A))), SQL_SEL_ITEM_EXPR(SQL_AF_SUM(~, SQL_COL_REF(~, "
       "A))))"},
      {SQL_SEL_ITEM_LIST, "SELECT USER, CURRENT_USER, SESSION_USER, SYSTEM_USER INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_USER), SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_USER), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_SESSION_USER), SQL_SEL_ITEM_EXPR(SQL_SF_SYSTEM_USER))"},
      {SQL_SEL_ITEM_LIST, "SELECT CURRENT DATE, CURRENT_DATE, CURRENT TIME, CURRENT_TIMESTAMP INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_DATE), SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_DATE), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_TIME), SQL_SEL_ITEM_EXPR(SQL_SF_CURRENT_TIMESTAMP))"},
      {SQL_SEL_ITEM_LIST, "SELECT BIT_LENGTH(A), OCTET_LENGTH(A), LOWER(A), UPPER(A) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_BIT_LENGTH(SQL_COL_REF(~, A))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_OCTET_LENGTH(SQL_COL_REF(~, A))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_LOWER(SQL_COL_REF(~, A))), SQL_SEL_ITEM_EXPR(SQL_SF_UPPER(SQL_COL_REF(~, A))))"},
      {SQL_SEL_ITEM_LIST, "SELECT DATEPART(A, B), DAY(A), MONTH(A), YEAR(A) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_DATEPART(SQL_COL_REF(~, A), SQL_COL_REF(~, B))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_DAY(SQL_COL_REF(~, A))), SQL_SEL_ITEM_EXPR(SQL_SF_MONTH(SQL_COL_REF(~, A))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_YEAR(SQL_COL_REF(~, A))))"},
      {SQL_SEL_ITEM_LIST, "SELECT DATEADD(A, B, D), DATEDIFF(A, B, D), LEFT(A, 2), RIGHT(A, 2) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_DATEADD(SQL_COL_REF(~, A), SQL_COL_REF(~, B), SQL_COL_REF(~, "
       "D))), SQL_SEL_ITEM_EXPR(SQL_SF_DATEDIFF(SQL_COL_REF(~, A), SQL_COL_REF(~, B), SQL_COL_REF(~, D))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_LEFT(SQL_COL_REF(~, A), 2)), SQL_SEL_ITEM_EXPR(SQL_SF_RIGHT(SQL_COL_REF(~, A), "
       "2)))"},
      {SQL_SEL_ITEM_LIST, "SELECT POSITION(A IN B), REPLACE(A, B, D) INTO :X FROM T",
       "SQL_SEL_ITEM_LIST(SQL_SEL_ITEM_EXPR(SQL_SF_POSITION(SQL_COL_REF(~, A), SQL_COL_REF(~, B))), "
       "SQL_SEL_ITEM_EXPR(SQL_SF_REPLACE(SQL_COL_REF(~, A), SQL_COL_REF(~, B), SQL_COL_REF(~, D))))"},
      {SQL_SEL_ITEM_LIST, "SELECT DAY INTO :X FROM T",
       "syntax error. at token: keyword INTO"},
  };
  // CASE is taken in one narrow form: WHEN is followed by a value and not a condition, so A = 1
  // fails at the equals sign, and ELSE is required, so its absence fails at END. TRIM needs more
  // than the bare operand. A function name is a keyword even without its parenthesis, which is why
  // SELECT DAY INTO fails at INTO and does not read DAY as a column.
  for (const Case& c : cases) EXPECT_EQ(Block(c.sql, c.oper), c.tree) << c.sql;
}


// Among the data entries the same statements are taken; only the node
// around them differs.
TEST_F(ActSql, DataEntriesTakeTheSameStatements) {
  // No expected trees are written here: each statement is parsed in both places and the two
  // results are compared with each other.
  for (const char* sql : {"WHENEVER NOT FOUND CONTINUE", "DECLARE C1 CURSOR FOR SELECT A FROM T WHERE A = :X",
                          "SELECT A INTO :X FROM T", "COMMIT"}) {
    // Kept as a string because the next parse deletes the tree it was printed from.
    std::string in_procedure = Block(sql);
    // This check is needed beside the comparison below: Block returns an error message as an
    // ordinary string, so a statement refused in the procedure would otherwise show only as a
    // puzzling mismatch.
    EXPECT_EQ(RunBlock(sql, true), VOG_PARSE_OK) << sql;
    std::vector<VogExpr*> v = All(STMT_EXEC_SQL_IN_DCL);
    // ASSERT and not EXPECT, since v[0] is read below.
    ASSERT_EQ(v.size(), 1u) << sql;
    // The wrapper node tells the two places apart, so a block among the data entries must not also
    // appear as a procedure statement.
    EXPECT_TRUE(All(STMT_EXEC_SQL).empty());
    EXPECT_EQ(VogTreeLine(v[0]->Args(STMT_EXEC_SQL_IN_DCL__STMT)), in_procedure);
  }
}

// A program with a block of every statement kind, among the data entries and
// the statements, with INCLUDE of SQLCA and of a member holding a DECLARE
// TABLE; it parses cleanly in the IBM and the Micro Focus dialects, and its
// host variables and WHENEVER label resolve to the program's names.
TEST_F(ActSql, WholeProgramInBothDialects) {
  for (int lang : {VOG_DIAL_OSVS, VOG_DIAL_MF}) {
    // Gives the parser the directory and the file suffix under which the INCLUDE members are
    // found. Both have to be in p_ before Run, which applies the options and parses in one go.
    // Each count matches the number of array entries filled here.
    p_.copylib_dir[0] = VString(Data("sqlcpy").c_str());
    p_.copylib_dir_count = 1;
    p_.copylib_sfx[0] = VString(".cpy");
    p_.copylib_sfx_count = 1;
    // The checks below walk the tree, so a failed parse ends the test here, and the dialect's
    // number tells which pass it was.
    ASSERT_EQ(Run(Data("sql_stmts.cbl"), lang), VOG_PARSE_OK) << lang;
    // Messages()[0] is evaluated only when the check fails, that is when there is at least one
    // message, because gtest skips the streamed part on success. It must not be moved out of this
    // statement.
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(All(STMT_INLINED_INCLUDE_BEG).size(), 2u);
    std::vector<std::string> ops;
    // The blocks among the data entries are gathered first and the procedure blocks after them, so
    // the list follows this order of the two node kinds. In both kinds the SQL statement is child
    // 0.
    for (int code : {STMT_EXEC_SQL_IN_DCL, STMT_EXEC_SQL})
      for (VogExpr* b : All(code)) ops.push_back(VogOperName(b->Args(0)->Oper()));
    // The comparison covers order and repetition, not just presence: a block added to the fixture
    // program needs its entry at the matching place.
    const std::vector<std::string> want = {
        "SQL_STMT_DECLARE_TABLE", "SQL_STMT_BEGIN_DECLARE_SECTION", "SQL_STMT_END_DECLARE_SECTION",
        "SQL_STMT_DECLARE_TABLE", "SQL_STMT_DECLARE_CURSOR",
        "SQL_STMT_WHENEVER", "SQL_STMT_WHENEVER", "SQL_STMT_CONNECT", "SQL_STMT_SELECT", "SQL_STMT_INSERT",
        "SQL_STMT_INSERT", "SQL_STMT_UPDATE", "SQL_STMT_DELETE", "SQL_STMT_OPEN_CURSOR",
        "SQL_STMT_FETCH_CURSOR", "SQL_STMT_UPDATE_CURSOR", "SQL_STMT_DELETE_CURSOR", "SQL_STMT_CLOSE_CURSOR",
        "SQL_STMT_PREPARE", "SQL_STMT_EXECUTE_PREPARED", "SQL_STMT_EXECUTE_IMMEDIATE", "SQL_STMT_COMMIT",
        "SQL_STMT_ROLLBACK", "SQL_STMT_DISCONNECT"};
    EXPECT_EQ(ops, want);
    // The SELECT with a join in its FROM list and a subquery in its WHERE.
    std::vector<VogExpr*> from = All(SQL_FROM);
    // The subquery's tables do not show up in this search: a nested select holds its
    // SQL_TABLE_REF_LIST directly, and only the statement form wraps it in SQL_FROM.
    ASSERT_FALSE(from.empty());
    EXPECT_EQ(VogTreeLine(from[0]),
              "SQL_FROM(SQL_TABLE_REF_LIST(SQL_TABLE_REF_ITEM(SQL_TABLE_REF(S, ACCT), SQL_RANGE_VAR_DEF(A)), "
              "SQL_TABLE_REF_ITEM(SQL_TABLE_EXPR(SQL_OP_JOIN(SQL_TABLE_REF(~, T1), ~, SQL_JOIN_INNER, "
              "SQL_TABLE_REF(~, T2), SQL_JOIN_ON(SQL_OP_EQ(SQL_COL_REF(SQL_TABLE_REF(~, T1), K), "
              "SQL_COL_REF(SQL_TABLE_REF(~, T2), K))))), SQL_RANGE_VAR_DEF(B))))");
    // Every host variable is bound to the data item it names (the last
    // name, qualified by the ones before it).
    std::vector<std::string> bound;
    // Follows each reference from the host variable to the name use below it, then to the
    // definition and on to the symbol-table entry, whose name is collected. Comparing names rather
    // than counting bindings also catches a reference bound to the wrong item.
    for (VogExpr* ref : All(SQL_HOST_VAR_REF)) {
      auto* use = static_cast<VogNamedObjUse*>(ref->Args(0));
      // static_cast verifies nothing, so the node kind is confirmed before any field of the
      // derived type is read.
      ASSERT_EQ(use->Oper(), NAMED_OBJ_USE);
      auto* def = static_cast<VogNamedObjDef*>(use->def.target);
      // A null target is a name that was not resolved. The test has to stop here because the next
      // line goes through the pointer.
      ASSERT_NE(def, nullptr) << VogTreeLine(use);
      bound.push_back(static_cast<VogSymTabElt*>(def->ste.target)->name.CStr());
    }
    // There is one entry per reference, in the order the references are collected, so a name
    // appears as often as it is used. H-ID and HV-ID are different items.
    const std::vector<std::string> vars = {"HV-AMT", "HV-NAME", "HV-IND", "HV-AMT", "HV-ID", "HV-ID",
                                           "HV-NAME", "H-ID", "HV-ID", "HV-NAME", "HV-TEXT", "HV-ID",
                                           "HV-TEXT"};
    EXPECT_EQ(bound, vars);
    std::vector<VogExpr*> whenever = All(SQL_ACT_GOTO);
    // The program has two WHENEVER statements, but just one of them jumps to a label.
    ASSERT_EQ(whenever.size(), 1u);
    auto* label = static_cast<VogNamedObjUse*>(whenever[0]->Args(0));
    // An unresolved label would still parse, as the NO-SUCH-PARA row shows, so the link itself has
    // to be checked.
    ASSERT_NE(label->def.target, nullptr);
    EXPECT_EQ(static_cast<VogNamedObjDef*>(label->def.target)->cat, 20);  // para-name
  }
}

// A syntax error inside a block: the data-entry list or the statement list
// around it takes the error, with the message at the offending token and
// the error statement where the text it holds begins, and the parse goes on
// after END-EXEC.
TEST_F(ActSql, SyntaxErrorsAreCaughtAroundTheBlock) {
  EXPECT_EQ(Run(Data("sql_errors.cbl")), VOG_PARSE_ERRORS);
  std::vector<std::string> at;
  // Walks the message cells directly because the positions are wanted along with the text. Columns
  // are stored from zero and shown from one, so a token stored at column 43 is listed as 44; the
  // line number is used as it is.
  for (VogTokenCell* c = msgs_.first; c; c = c->next)
    at.push_back(std::to_string(c->token->range.beg.line) + ":" + std::to_string(c->token->range.beg.col + 1) +
                 " " + c->token->text.CStr());
  // Four broken blocks give four messages, so the recovery adds no follow-up errors. The third is
  // reported at END-EXEC itself, where the statement stopped short.
  EXPECT_EQ(at, (std::vector<std::string>{"6:44 syntax error. at token: )",
                                          "10:41 syntax error. at token: keyword VALUES",
                                          "12:21 syntax error. at token: keyword END-EXEC",
                                          "14:44 syntax error. at token: ;"}));
  std::ostringstream stmts;
  VogPrintStatements(stmts, tree_);
  EXPECT_EQ(stmts.str(),
            "6:12 STMT__SYNTAX_ERROR 1\n10:36 STMT__SYNTAX_ERROR 1\n11:12 STMT_DISPLAY 1\n12:12 STMT__SYNTAX_ERROR 1\n"
            "13:12 STMT_DISPLAY 1\n14:12 STMT__SYNTAX_ERROR 1\n15:12 STMT_DISPLAY 1\n16:12 STMT_EXEC_SQL 1\n"
            "17:12 STMT_STOP 1\n");
  // The entry after the broken block is still a data item of the program.
  std::vector<VogExpr*> defs = All(NAMED_OBJ_DEF);
  // Looks for one definition among all those of the program. A definition prints as its bare name,
  // so the test is a plain string comparison.
  bool b = false;
  for (VogExpr* d : defs) b = b || VogTreeLine(d) == "B";
  EXPECT_TRUE(b);
}

// Words, numbers and strings that the lexer rejects inside a block give their
// messages; a string left open runs to the end of its line, so the block ends
// at the next END-EXEC.
TEST_F(ActSql, LexerFaultsInsideABlock) {
  EXPECT_EQ(Run(Data("sql_lexer.cbl")), VOG_PARSE_ERRORS);
  // Fifteen times ten letters and eight more make the 158. The message adds three dots to show
  // that the rest was cut.
  std::string kept;  // the first 158 characters of the word
  for (int i = 0; i < 15; ++i) kept += "ABCDEFGHIJ";
  kept += "ABCDEFGH";
  // The messages must come in this order. The 25-digit number exceeds the limit of 18, and in the
  // last message the minus sign is part of the literal. The syntax error at DISPLAY follows from
  // the open string: it swallowed the END-EXEC on its own line, so the block was still open when
  // the next statement came.
  std::vector<std::string> want = {
      "GetRawTextWord: text-word '" + kept + "...' is too long. Truncated",
      "Numeric literal '1234567890123456789012345' longer than 18 digits.",
      "Nonnumeric literal continues on the next line illegaly: 'ABC INTO :A END-EXEC.'",
      "syntax error. at token: identifier DISPLAY",
      "Numeric literal '-12345678901234567890' longer than 18 digits."};
  EXPECT_EQ(Messages(), want);
  std::ostringstream stmts;
  VogPrintStatements(stmts, tree_);
  EXPECT_EQ(stmts.str(), "8:12 STMT_EXEC_SQL 1\n13:12 STMT_EXEC_SQL 1\n14:12 STMT__SYNTAX_ERROR 1\n"
                         "18:12 STMT_DISPLAY 1\n19:12 STMT_STOP 1\n");
}

// The trial at the parenthesis after INSERT INTO table is settled by the end
// of its block: a syntax error far behind it (after statements that settle
// no trial themselves) cannot undo the statements in between, whose trees
// are all built.
TEST_F(ActSql, TrialEndsWithItsBlock) {
  std::string path = Scratch();
  {
    // The inner scope ends the stream's life before Run, so the text is on disk when the parser
    // opens the file.
    std::ofstream f(path);
    // The parenthesis before C starts the trial: up to that point the text could be a column list
    // or a parenthesized join.
    f << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. LONG.\n       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n       01 A PIC X.\n       PROCEDURE DIVISION.\n       P1.\n"
         "           EXEC SQL INSERT INTO T (C, D) VALUES (1, 2) END-EXEC.\n";
    // Two thousand statements of kinds that settle no trial themselves separate the INSERT from
    // the error. If the trial were still open at the end, the parser could go back to it across
    // all of them.
    for (int i = 0; i < 1000; ++i) f << "           CONTINUE.\n           GO TO P1.\n";
    // MOVE without a sending item makes TO the offending token, which gives the program its single
    // error.
    f << "           MOVE TO.\n           STOP RUN.\n";
  }
  EXPECT_EQ(Run(path, VOG_DIAL_ANSI85), VOG_PARSE_ERRORS);
  EXPECT_EQ(Messages(), std::vector<std::string>{"syntax error. at token: keyword TO"});
  // A return to the INSERT would lose or disturb these nodes, so the full count shows that the
  // error was handled where it occurred.
  EXPECT_EQ(All(STMT_CONTINUE).size(), 1000u);
  std::vector<VogExpr*> cols = All(SQL_INSERT_COLS);
  ASSERT_EQ(cols.size(), 1u);
  // The reading as a column list, the one tried first, is the one that was kept.
  EXPECT_EQ(VogTreeLine(cols[0]->Args(SQL_INSERT_COLS_LIST)),
            "SQL_OP_PARENS(SQL_COL_REF_LIST(SQL_COL_REF(~, C), SQL_COL_REF(~, D)))");
}

// Damaged blocks (cut short, words swapped or replaced by other keywords,
// END-EXEC dropped) between ordinary statements: every parse ends with a
// result, nothing leaks or is read past its end (the sanitizer build checks
// that), and eight times the blocks take about eight times as long.
class ActSqlFuzz : public ActSql {
 protected:
  // Builds the statements of a damaged program: each round picks a sound block, harms it in one
  // way and puts a DISPLAY behind it. All choices come from rng, so a seed always reproduces the
  // same text, which the failure messages rely on.
  std::string Damaged(std::mt19937& rng, int blocks) {
    static const char* const kBlocks[] = {
        "SELECT A.X, SUM(B.Y) INTO :A :N, :B FROM S.T A, (T1 INNER JOIN T2 ON T1.K = T2.K) AS B "
        "WHERE A.X = :D AND A.Y > (SELECT MAX(Y) FROM T) GROUP BY A.X HAVING COUNT(*) > 1",
        "INSERT INTO T (A, B) VALUES (:A, 'X'), (2, :B)",
        "INSERT INTO T (A CROSS JOIN B)",
        "UPDATE T SET A = A + 1, B = (B) WHERE C IN (1, 2) OR (D, E) = (1, 2)",
        "DELETE FROM T WHERE CURRENT OF C1",
        "DECLARE C1 INSENSITIVE SCROLL CURSOR WITH HOLD FOR SELECT A FROM T ORDER BY 1 DESC FOR UPDATE OF A",
        "DECLARE S.T TABLE (A CHAR(10) NOT NULL, B DECIMAL(9,2), C VARCHAR(20) NOT NULL WITH DEFAULT)",
        "FETCH ABSOLUTE 5 FROM C1 INTO SQL DESCRIPTOR 'D1'",
        "PREPARE P1 FROM :A",
        "EXECUTE P1 INTO :A USING :B",
        "WHENEVER SQLERROR GO TO P1",
        "CONNECT TO 'SRV' AS 'C' USER 'U'",
        "SELECT CASE WHEN A THEN 1 ELSE 0 END, TRIM(BOTH ' ' FROM B), CAST(C AS DECIMAL(9,2)) INTO :A",
    };
    // The replacements include END-EXEC, which closes a block too early, and single parentheses,
    // which leave the nesting unbalanced.
    static const char* const kWords[] = {"SELECT", "FROM", "WHERE", "(", ")", ",", "INTO", ":A", "AND", "NOT",
                                         "JOIN", "CURSOR", "FOR", "=", "UNION", "VALUES", "END-EXEC", "'X'"};
    std::string out;
    for (int b = 0; b < blocks; ++b) {
      std::vector<std::string> words;
      std::istringstream in(kBlocks[rng() % std::size(kBlocks)]);
      // The split is at blanks only, so (A, is one piece with its punctuation. The literal ' ' in
      // the TRIM sample falls into two lone quotes, and damage between them can leave a string
      // open.
      for (std::string w; in >> w;) words.push_back(w);
      bool end_exec = true;
      // The four ways are equally likely: cut, swap, replace, or leave the words alone and perhaps
      // drop END-EXEC. The last drops it half the time, so about one block in eight loses its end
      // and about one in eight stays sound.
      switch (rng() % 4) {
        // The new length runs from 1 to the full length, so at least one word remains; for the
        // four words of PREPARE P1 FROM :A it is 1 to 4, and 4 cuts nothing.
        case 0: words.resize(1 + rng() % words.size()); break;
        // Both picks may hit the same word, which changes nothing. The order in which C++
        // evaluates the two arguments is open, but a swap gives the same result either way.
        case 1: std::swap(words[rng() % words.size()], words[rng() % words.size()]); break;
        case 2: words[rng() % words.size()] = kWords[rng() % std::size(kWords)]; break;
        default: end_exec = rng() % 2 == 0; break;
      }
      std::string text = "EXEC SQL";
      for (const std::string& w : words) text += " " + w;
      // A block without END-EXEC also lacks its period, so the DISPLAY behind it is read while the
      // SQL is still open.
      out += AreaB(text + (end_exec ? " END-EXEC." : ""));
      out += "           DISPLAY A.\n";
    }
    return out;
  }
  // Parses a program of `blocks` damaged blocks; the time it took.
  double ParseDamaged(unsigned seed, int blocks) {
    std::mt19937 rng(seed);
    std::string path = Scratch();
    {
      std::ofstream f(path);
      f << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. FUZZ.\n       DATA DIVISION.\n"
           "       WORKING-STORAGE SECTION.\n       01 A PIC X.\n       01 B PIC X.\n       01 D PIC X.\n"
           "       01 N PIC 9.\n       PROCEDURE DIVISION.\n       P1.\n"
        << Damaged(rng, blocks) << "           STOP RUN.\n";
    }
    // The clock starts after the program has been written, so generating it is not counted. Run
    // also frees the tree of the previous parse, and that falls inside the measured time. A steady
    // clock is used because it does not jump when the system time is set.
    auto start = std::chrono::steady_clock::now();
    int rc = Run(path);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Damage may or may not leave an error, so both results are accepted, but a code outside the
    // range from VOG_PARSE_OK to VOG_PARSE_ERRORS is a failure.
    EXPECT_GE(rc, VOG_PARSE_OK) << seed;
    EXPECT_LE(rc, VOG_PARSE_ERRORS) << seed;
    // Even a program full of errors must yield a tree, with error statements in place of what
    // could not be read.
    EXPECT_NE(tree_, nullptr) << seed;
    return took;
  }
};

TEST_F(ActSqlFuzz, DamagedBlocksParseInLinearTime) {
  // Eight seeds of 25 blocks give 200 damaged blocks. Only the checks inside ParseDamaged matter
  // here, and the times are dropped.
  for (unsigned seed = 1; seed <= 8; ++seed) ParseDamaged(seed, 25);
  // Eight times the blocks: the best of two runs each, with room for a busy
  // machine (a quadratic parse would take some sixty times as long).
  double small = std::min(ParseDamaged(99, 40), ParseDamaged(99, 40));
  double large = std::min(ParseDamaged(99, 320), ParseDamaged(99, 320));
  // Linear growth means a factor of 8, and the limit allows three times that plus one second,
  // which covers small times dominated by noise. With 0.5 s for 40 blocks, linear growth gives 4
  // s, the limit is 13 s, and quadratic growth would need 32 s.
  EXPECT_LT(large, 24 * small + 1.0) << small << " s for 40 blocks, " << large << " s for 320";
}
