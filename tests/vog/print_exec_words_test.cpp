// The words of EXEC SQL are the database's: PrettyPrint writes each as the
// program wrote it, in the spelling it chose where the grammar takes two
// (INT and INTEGER, FOR FETCH ONLY and FOR READ ONLY, CURRENT DATE and
// CURRENT_DATE, GOTO and GO TO), and each optional word written or left out
// as there (FETCH FROM, ISOLATION LEVEL, AS before a correlation name,
// INDICATOR, the colon of a WHENEVER label). A column named TITLE that
// begins a printed line of EXEC SQL is read back as the column, not as a
// listing line. A CICS command keeps its words, its options in the print's
// order. The print of the print is the print.
#include <gtest/gtest.h>

#include <string>

#include "print_parsed_fixture.h"

namespace {

const char kProgram[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. EXECW.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01 WS-A PIC X(10).\n"
    "       01 WS-N PIC S9(9) COMP.\n"
    "       01 WS-MSG PIC X(20).\n"
    "           EXEC SQL DECLARE T1 TABLE\n"
    "               ( C1 INT NOT NULL,\n"
    "                 C2 INTEGER,\n"
    "                 C3 CHARACTER(5),\n"
    "                 C4 CHAR VARYING(20),\n"
    "                 C5 CHARACTER VARYING(20),\n"
    "                 C6 DEC(5,2),\n"
    "                 C7 DEC\n"
    "               )\n"
    "           END-EXEC.\n"
    "       PROCEDURE DIVISION.\n"
    "       P0.\n"
    "           EXEC SQL WHENEVER NOT FOUND GOTO :P0 END-EXEC\n"
    "           EXEC SQL WHENEVER SQLERROR GO TO :P0 END-EXEC\n"
    "           EXEC SQL SELECT C1 INTO :WS-A INDICATOR :WS-N FROM T1\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "               DECLARE C1 CURSOR FOR\n"
    "               SELECT C1 FROM T1 AS X\n"
    "               FOR FETCH ONLY\n"
    "               OPTIMIZE FOR 1 ROW\n"
    "           END-EXEC\n"
    "           EXEC SQL FETCH FROM C1 INTO :WS-N END-EXEC\n"
    "           EXEC SQL FETCH NEXT C1 INTO :WS-N END-EXEC\n"
    "           EXEC SQL SET TRANSACTION ISOLATION READ COMMITTED END-EXEC\n"
    "           EXEC SQL SET CONCURRENCY READ ONLY END-EXEC\n"
    "           EXEC SQL DESCRIBE S1 USING SQL DESCRIPTOR 'D1' END-EXEC\n"
    "           EXEC SQL\n"
    "               SELECT CHARACTER_LENGTH(C3), SUBSTRING(C3, 1, 2),\n"
    "                      USER, CURRENT DATE, CURRENT TIME,\n"
    "                      CURRENT TIMESTAMP\n"
    "               INTO :WS-A, :WS-N FROM T1\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "               UPDATE BOOK\n"
    "               SET    AUTHORS\n"
    "                      = :WS-A\n"
    "                      ,  TITLE\n"
    "                      = :WS-A\n"
    "                      ,  PUB_DATE = :WS-A\n"
    "                      ,  PAGE_NR = :WS-N\n"
    "           END-EXEC\n"
    "           EXEC CICS SEND FROM(WS-MSG) LENGTH(LENGTH OF WS-MSG)\n"
    "                     ERASE\n"
    "           END-EXEC\n"
    "           STOP RUN.\n";

const char kPrinted[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. EXECW.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  WS-A                           PIC X(10).\n"
    "       01  WS-N                           PIC S9(9)   COMP.\n"
    "       01  WS-MSG                         PIC X(20).\n"
    "       EXEC SQL\n"
    "           DECLARE T1 TABLE\n"
    "             (C1 INT NOT NULL,\n"
    "              C2 INTEGER,\n"
    "              C3 CHARACTER(5),\n"
    "              C4 CHAR VARYING(20),\n"
    "              C5 CHARACTER VARYING(20),\n"
    "              C6 DEC(5, 2),\n"
    "              C7 DEC)\n"
    "       END-EXEC.\n"
    "       PROCEDURE DIVISION.\n"
    "       P0.\n"
    "           EXEC SQL\n"
    "             WHENEVER NOT FOUND GOTO :P0\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             WHENEVER SQLERROR GO TO :P0\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             SELECT C1 INTO :WS-A INDICATOR :WS-N FROM T1\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             DECLARE C1 CURSOR\n"
    "               FOR SELECT C1 FROM T1 AS X\n"
    "                 FOR FETCH ONLY\n"
    "                 OPTIMIZE FOR 1 ROW\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             FETCH FROM C1 INTO :WS-N\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             FETCH NEXT C1 INTO :WS-N\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             SET TRANSACTION ISOLATION READ COMMITTED\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             SET CONCURRENCY READ ONLY\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             DESCRIBE S1 USING SQL DESCRIPTOR 'D1'\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             SELECT CHARACTER_LENGTH(C3),\n"
    "                    SUBSTRING(C3, 1, 2),\n"
    "                    USER,\n"
    "                    CURRENT DATE,\n"
    "                    CURRENT TIME,\n"
    "                    CURRENT TIMESTAMP\n"
    "               INTO :WS-A, :WS-N\n"
    "               FROM T1\n"
    "           END-EXEC\n"
    "           EXEC SQL\n"
    "             UPDATE BOOK\n"
    "               SET AUTHORS = :WS-A,\n"
    "                   TITLE = :WS-A,\n"
    "                   PUB_DATE = :WS-A,\n"
    "                   PAGE_NR = :WS-N\n"
    "           END-EXEC\n"
    "           EXEC CICS\n"
    "             SEND\n"
    "             FROM      (WS-MSG)\n"
    "             ERASE\n"
    "             LENGTH    (LENGTH OF WS-MSG)\n"
    "           END-EXEC\n"
    "           STOP RUN.\n";

class PrintExecWords : public PrintParsedFixture {};

TEST_F(PrintExecWords, EmbeddedSqlKeepsEveryWordAsWritten) {
  Options("-lang=mf");
  ASSERT_EQ(ParseText(kProgram), 0) << print_support::MessagesText(msgs_);
  const std::string printed = Print(0);
  ASSERT_EQ(rc_, 0) << PrintMessages();
  EXPECT_EQ(printed, kPrinted);
  ASSERT_EQ(ParseText(printed), 0) << print_support::MessagesText(msgs_);
  EXPECT_EQ(Print(0), printed);
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

}  // namespace
