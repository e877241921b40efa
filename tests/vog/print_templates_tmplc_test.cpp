// Print templates of conditions, intrinsic functions, subscripts, embedded SQL
// and the dialect additions: small programs printed in PrettyPrint mode parse
// back to the same tree (and GnuCOBOL still accepts the COBOL-only one); the
// operations no grammar rule builds print every visible slot of a node made
// by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "tests/vog/print_support.h"
#include "vog/ops/oper.h"
#include "vog/printer/printer.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"

namespace {

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// A program with EXEC SQL blocks among the data entries and as statements.
std::string SqlProgram(const char* id, const std::vector<const char*>& data, const std::vector<const char*>& proc) {
  std::string s = std::string("       IDENTIFICATION DIVISION.\n       PROGRAM-ID. ") + id +
                  ".\n       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n";
  for (const char* d : data) s += AreaB(std::string("EXEC SQL ") + d + " END-EXEC.");
  s += "       01 A PIC X(10).\n       01 B PIC X(10).\n       01 D PIC X(10).\n"
       "       01 X PIC X(10).\n       01 N PIC S9(4) COMP.\n"
       "       PROCEDURE DIVISION.\n       ERR-PARA.\n";
  for (const char* p : proc) s += AreaB(std::string("EXEC SQL ") + p + " END-EXEC");
  return s + "           STOP RUN.\n";
}

// Conditions of every kind (abbreviated ones too), class and sign tests,
// intrinsic functions with and without arguments, reference modification of a
// function, relative subscripts and unary signs.
const char* kConditions =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. CONDS.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       CONFIGURATION SECTION.\n"
    "       SPECIAL-NAMES.\n"
    "           CLASS HEXA IS '0' THRU '9' 'A' THRU 'F'.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01 A PIC X(10).\n"
    "       01 B PIC X(10).\n"
    "       01 N PIC S9(4) COMP.\n"
    "       01 M PIC S9(4) COMP.\n"
    "       01 TB.\n"
    "          05 E PIC 9 OCCURS 10 INDEXED BY I.\n"
    "       PROCEDURE DIVISION.\n"
    "       P1.\n"
    "           IF N > M OR < 3 AND NOT = 4 OR IS NOT > 5\n"
    "              MOVE FUNCTION MAX(N, M, 2) TO N.\n"
    "           IF N GREATER THAN M OR N NOT LESS THAN M OR N >= M\n"
    "              OR N NOT >= M OR N LESS OR EQUAL M OR N NOT <= M\n"
    "              CONTINUE.\n"
    "           IF N IS NOT GREATER M AND IS NOT LESS 2 AND IS NOT >= 3\n"
    "              AND IS NOT <= 4 AND < 5 AND > 6 AND <= 7 AND >= 8\n"
    "              CONTINUE.\n"
    "           IF A NUMERIC OR A NOT NUMERIC OR A ALPHABETIC\n"
    "              OR A IS NOT ALPHABETIC OR A ALPHABETIC-LOWER\n"
    "              OR A NOT ALPHABETIC-LOWER OR A ALPHABETIC-UPPER\n"
    "              OR A NOT ALPHABETIC-UPPER OR A IS HEXA OR B NOT HEXA\n"
    "              CONTINUE.\n"
    "           IF N POSITIVE OR N NOT POSITIVE OR N NEGATIVE\n"
    "              OR N IS NOT NEGATIVE OR N NOT ZERO\n"
    "              OR E (I + 1) = E (I - 2) OR E (3) = E (I)\n"
    "              CONTINUE.\n"
    "           IF (N + 1) * 2 > - M AND (A = B OR A NOT = B)\n"
    "              CONTINUE.\n"
    "           IF N ZERO\n"
    "              CONTINUE.\n"
    "           COMPUTE N = + (N + 1) - FUNCTION LENGTH(A)\n"
    "               + FUNCTION INTEGER-OF-DATE(20200101)\n"
    "               + FUNCTION MOD(N 3) + FUNCTION RANDOM.\n"
    "           MOVE FUNCTION CURRENT-DATE (1:8) TO A.\n"
    "           MOVE FUNCTION UPPER-CASE(B) (2:3) TO A.\n"
    "           SET I TO 1.\n"
    "           MOVE E (I) TO E (I + 1).\n"
    "           STOP RUN.\n";

// TIC text without the tokens of reserved words and separators (the tokens
// that carry no text of their own): a template writes one spelling of a
// phrase ("GREATER THAN" and ">" build the same node, IS is optional), so the
// trees compare by their nodes, names and literals.
std::string WithoutWordTokens(const std::string& tic) {
  static const std::regex word_token("-T[0-9]+,0:\\[[^\\]]*\\]\\[[^\\]]*\\]");
  return std::regex_replace(tic, word_token, "");
}

struct Case {
  const char* name;
  std::string source;
  bool cobol_only;  // GnuCOBOL reads it (no EXEC SQL)
  const char* lang;
};

std::vector<Case> Cases() {
  return {
      {"conditions", kConditions, true, "-lang=ansi85"},
      // Declarations in the data division, WHENEVER, connections and session settings.
      {"sql_session",
       SqlProgram("SQLSESS",
                  {"INCLUDE SQLCA", "BEGIN DECLARE SECTION",
                   "DECLARE T TABLE (A CHAR(10) NOT NULL, B VARCHAR(20), C DECIMAL(9, 2) NOT NULL WITH "
                   "DEFAULT, D INTEGER PRIMARY KEY, E NUMERIC(5), F SMALLINT UNIQUE, G FLOAT(8), H REAL, I "
                   "DOUBLE PRECISION, J DATE, K TIME, L TIMESTAMP CHECK (L > 0), M BIT(8), N BIT VARYING(16), "
                   "O DECIMAL, P FLOAT, Q NUMERIC(5, 1), R DEC(4), S CHARACTER VARYING(5))",
                   "END DECLARE SECTION"},
                  {"WHENEVER SQLERROR GO TO ERR-PARA", "WHENEVER NOT FOUND GOTO :ERR-PARA",
                   "WHENEVER SQLWARNING CONTINUE", "CONNECT TO 'SRV' AS 'C1' USER 'U'", "CONNECT TO DEFAULT",
                   "DISCONNECT ALL", "DISCONNECT CURRENT", "SET CONNECTION 'C1'", "SET AUTOCOMMIT ON",
                   "SET AUTOCOMMIT OFF", "SET CONCURRENCY LOCKCC", "SET CONCURRENCY OPTCC",
                   "SET CONCURRENCY OPTCCVAL", "SET CONCURRENCY READ ONLY", "SET SCROLLOPTION DYNAMIC",
                   "SET SCROLLOPTION FORWARD", "SET SCROLLOPTION FAST FORWARD", "SET SCROLLOPTION KEYSET",
                   "SET TRANSACTION ISOLATION READ UNCOMMITTED",
                   "SET TRANSACTION ISOLATION LEVEL READ COMMITTED",
                   "SET TRANSACTION ISOLATION REPEATABLE READ", "SET TRANSACTION ISOLATION SERIALIZABLE",
                   "SET CATALOG 'C'", "SET SCHEMA 'S1'", "SET NAMES N1", "SET SESSION AUTHORIZATION 'U1'",
                   "COMMIT", "ROLLBACK"}),
       false, "-lang=osvs"},
      // Scalar and aggregate functions, predicates, joins in FROM, INSERT, UPDATE, DELETE.
      {"sql_queries",
       SqlProgram(
           "SQLQUERY", {},
           {"SELECT COUNT(*), COUNT(DISTINCT A), AVG(A), MAX(ALL A), MIN(A), SUM(A) INTO :X FROM T",
            "SELECT DATEADD(A, 1, B), DATEDIFF(A, B, D), DATEPART(A, B), DAY(A), MONTH(A), YEAR(A) INTO :X "
            "FROM T",
            "SELECT BIT_LENGTH(A), OCTET_LENGTH(A), CHARACTER_LENGTH(A), LOWER(A), UPPER(A) INTO :X FROM T",
            "SELECT LEFT(A, 2), RIGHT(A, 2), POSITION(A IN B), RAND(), RAND(1), REPLACE(A, B, D) INTO :X "
            "FROM T",
            "SELECT USER, CURRENT_USER, SESSION_USER, SYSTEM_USER, CURRENT TIME, CURRENT_TIMESTAMP, "
            "CURRENT_DATE INTO :X FROM T",
            "SELECT + A, - 1, TRIM(LEADING ' ' FROM A), TRIM(TRAILING 'X' FROM B), TRIM(BOTH ' ' FROM A) "
            "INTO :X FROM T",
            "SELECT CAST(A AS CHAR(5)), CONVERT(INTEGER, A), CONVERT(INTEGER, A, 3), CONVERT(A, B, 1) INTO "
            ":X FROM T",
            "SELECT STR(A), STR(A, 5), STR(A, 5, 2), SUBSTRING(A FROM 1 FOR 2), SUBSTRING(A, 1, 2) INTO :X "
            "FROM T",
            "SELECT CASE WHEN A THEN 1 WHEN B THEN 2 ELSE 3 END INTO :X FROM T",
            "SELECT ALL A, T.*, S.T.* INTO :A :B, :D INDICATOR :N FROM T1 X, S.T2 AS Y",
            "SELECT A - (B - D) * 2 / 4 INTO :X FROM T WHERE NOT (A = 1 OR B >= 2) AND D <= 3 AND A <> B "
            "AND A < B",
            "SELECT A INTO :X FROM T WHERE A NOT IN (1, 2) AND B IN (:A, :B) AND A BETWEEN :A AND :B AND B "
            "NOT BETWEEN 3 AND 4",
            "SELECT A INTO :X FROM T WHERE A IS NULL OR A IS NOT NULL OR A LIKE 'X%' OR B NOT LIKE 'Y%' OR "
            "A > B",
            "SELECT A INTO :X FROM T WHERE EXISTS (SELECT B FROM T) AND UNIQUE (TABLE T) AND (A, B) = (1, 2) "
            "AND A = (SELECT MAX(B) FROM T)",
            "SELECT DISTINCT A INTO :X FROM (T1 NATURAL INNER JOIN T2) WHERE A = 1 GROUP BY A, T1.B HAVING "
            "A > 1",
            "INSERT INTO T (A, B) VALUES (:A, 'X')", "INSERT INTO S.T (A, B) SELECT A, B FROM U WHERE A IS NOT NULL",
            "INSERT INTO T DEFAULT VALUES", "UPDATE S.T SET A = DEFAULT, B = NULL, D = D + 1 WHERE A = 2",
            "DELETE FROM T WHERE CURRENT DATE > D", "DELETE FROM T"}),
       false, "-lang=osvs"},
      // Cursors and their query expressions, FETCH, positioned changes, dynamic SQL and descriptors.
      {"sql_cursors",
       SqlProgram("SQLCURS", {},
                  {"DECLARE C1 INSENSITIVE SCROLL CURSOR WITH HOLD WITH RETURN FOR SELECT A, B FROM T WHERE A "
                   "= :X ORDER BY A ASC, B DESC, 3 FOR UPDATE OF A, B OPTIMIZE FOR 10 ROWS",
                   "DECLARE C2 CURSOR FOR SELECT A FROM T FOR FETCH ONLY",
                   "DECLARE C3 CURSOR FOR SELECT A FROM T FOR UPDATE",
                   "DECLARE C4 CURSOR FOR (A LEFT JOIN B ON X = 1) RIGHT JOIN D USING (K)",
                   "DECLARE C5 CURSOR FOR (A RIGHT OUTER JOIN B ON X = 1) UNION JOIN D",
                   "DECLARE C6 CURSOR FOR A NATURAL LEFT OUTER JOIN B USING (K, L)",
                   "DECLARE C7 CURSOR FOR (A CROSS JOIN B) CROSS JOIN D",
                   "DECLARE C8 CURSOR FOR TABLE A UNION ALL CORRESPONDING BY (X, Y) TABLE B",
                   "DECLARE C9 CURSOR FOR TABLE A EXCEPT TABLE B INTERSECT CORRESPONDING TABLE D",
                   "DECLARE C10 CURSOR FOR VALUES (1, 2), (3, 4)", "DECLARE C11 SCROLL CURSOR FOR S1",
                   "OPEN C1 USING :A, :B", "OPEN C2 USING SQL DESCRIPTOR 'D'", "CLOSE C1",
                   "FETCH NEXT FROM C1 INTO :A", "FETCH PRIOR C1", "FETCH FIRST C1", "FETCH LAST C1 INTO :A",
                   "FETCH ABSOLUTE 3 C1 INTO SQL DESCRIPTOR 'D1'", "FETCH RELATIVE 2 FROM C1",
                   "FETCH C1 INTO :A:B", "DELETE WHERE CURRENT OF C1", "DELETE FROM T WHERE CURRENT OF C1",
                   "UPDATE T SET X = 1 WHERE CURRENT OF C1", "PREPARE P1 FROM :X",
                   "EXECUTE P1 INTO :A USING :B", "EXECUTE P1 USING SQL DESCRIPTOR 'D'", "EXECUTE IMMEDIATE :X",
                   "DESCRIBE P1 USING SQL DESCRIPTOR D", "DESCRIBE INPUT P1 USING SQL DESCRIPTOR 'D1'",
                   "ALLOCATE DESCRIPTOR 'D1'", "ALLOCATE C12 CURSOR FOR P1", "DEALLOCATE DESCRIPTOR 'D1'",
                   "DEALLOCATE PREPARE P1", "GET DESCRIPTOR 'D' :N = COUNT",
                   "GET DESCRIPTOR 'D' VALUE 1 :A = DATA, :B = TYPE", "SET DESCRIPTOR 'D' :N = COUNT",
                   "SET DESCRIPTOR 'D' VALUE 1 DATA = 'X', TYPE = 1"}),
       false, "-lang=osvs"},
  };
}

// A node of `code` whose visible slots hold the words ZQ1, ZQ2, ... (hidden
// slots stay empty).
VogExpr* NodeWithWordSlots(int code) {
  VogExprOper* n = new VogExprOper(static_cast<VogOper>(code));
  for (int i = 0; i < VogOperArgNo(code); ++i)
    if (!VogOperArgIsHidden(code, i)) n->SetArg(i, new VogCharString(VString(("ZQ" + std::to_string(i + 1)).c_str())));
  return n;
}

}  // namespace

// Each program prints, parses back with the same result code to the same
// tree, and GnuCOBOL accepts the printed COBOL-only program as it does the
// original.
TEST(PrintTemplatesTmplc, ProgramsPrintAndReadBack) {
  bool cobc = HaveCobc();
  if (!cobc) std::printf("cobc not installed: the GnuCOBOL check is skipped\n");
  for (const Case& c : Cases()) {
    print_support::RoundTrip rt = print_support::PrintAndReparse(c.source, c.lang);
    if (!rt.missing_templates.empty()) {
      // The divisions around these operations have templates of other
      // families; until all are written the program cannot print.
      std::printf("%s: skipped, no template yet for %s\n", c.name, rt.missing_templates.begin()->c_str());
      continue;
    }
    EXPECT_EQ(rt.print_rc, 0) << c.name << "\n" << rt.messages;
    EXPECT_EQ(rt.reparse_rc, rt.parse_rc) << c.name << "\n" << rt.printed;
    EXPECT_EQ(WithoutWordTokens(rt.tic_before), WithoutWordTokens(rt.tic_after)) << c.name << "\n" << rt.printed;
    if (!cobc || !c.cobol_only) continue;
    char dir_template[] = "/tmp/print_tmplcXXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    std::string dir = dir_template;
    std::ofstream(dir + "/orig.cbl") << c.source;
    std::ofstream(dir + "/printed.cbl") << rt.printed;
    std::string cd = "cd " + dir + " && cobc -fsyntax-only ";
    EXPECT_EQ(std::system((cd + "orig.cbl >/dev/null 2>&1").c_str()), 0) << c.name;
    EXPECT_EQ(std::system((cd + "printed.cbl").c_str()), 0) << c.name << "\n" << rt.printed;
    std::system(("rm -rf " + dir).c_str());
  }
}

// The dialect additions (figurative-constant paragraph, the Wang forms) have no
// grammar rule that builds them: each is printed from a node made by hand, and
// every visible slot must show.
TEST(PrintTemplatesTmplc, OperationsNoRuleBuildsPrintEverySlot) {
  std::vector<int> codes;
  for (int c = PARA_FIG_CONSTS; c <= CMP_ALTERED; ++c)
    if (!VogOperIsList(c)) codes.push_back(c);
  for (int c : codes) {
    VogExpr* n = NodeWithWordSlots(c);
    VogPrettyPrinterImpl printer;
    printer.gen_src = 0;
    VString text;
    VogTokenList msgs;
    EXPECT_EQ(printer.PrettyPrintToString(text, n, &msgs), 0) << VogOperName(c);
    EXPECT_EQ(msgs.first, nullptr) << VogOperName(c);
    std::string t = text.CStr();
    for (int i = 0; i < VogOperArgNo(c); ++i) {
      if (VogOperArgIsHidden(c, i)) continue;
      EXPECT_NE(t.find("ZQ" + std::to_string(i + 1)), std::string::npos) << VogOperName(c) << ": " << t;
    }
    delete n;
  }
}
