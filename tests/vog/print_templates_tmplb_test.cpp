// Print templates of the PROCEDURE DIVISION statements and phrases, the
// PROCEDURE DIVISION header, declaratives, COPY and REPLACE statements and
// the screen-section clauses: each program below is printed in PrettyPrint
// mode (all text from the templates) and must read back to the same tree,
// and cobc must accept the printed text wherever it accepts the original.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "print_support.h"
#include "vog/ops/oper.h"

namespace {

struct Program {
  const char* name;
  const char* options;  // parser options; "" for the parser's defaults
  const char* source;
};

// A few programs, each covering one family of constructs; the dialect is
// the one whose reserved words the statements need. The tree keeps the
// optional words of the source and the order its clauses came in, so the
// programs are written with the words and in the order the templates print.
const Program kPrograms[] = {
    // ADD, SUBTRACT, MULTIPLY, DIVIDE, COMPUTE in every format, ROUNDED, size-error phrases; MOVE
    // CORRESPONDING, INITIALIZE REPLACING, SET, STRING, UNSTRING, INSPECT
    {"Arithmetic", "", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. ARITH.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC S9(5)V99 VALUE 1.
       01 B PIC S9(5)V99 VALUE 2.
       01 C PIC S9(5)V99 VALUE 3.
       01 D PIC S9(5) VALUE 4.
       01 R1.
          05 F1 PIC 9(3).
          05 F2 PIC X(4).
       01 R2.
          05 F1 PIC 9(3).
          05 F2 PIC X(4).
       01 S PIC X(30).
       01 T PIC X(10).
       01 U PIC X(10).
       01 P PIC 99 VALUE 1.
       01 N PIC 99.
       01 CNT PIC 99.
       01 DL PIC X.
       01 SW PIC X.
          88 SW-ON VALUE "Y".
       01 IX PIC 99.
       PROCEDURE DIVISION.
       MAIN-PARA.
           ADD A B TO C ROUNDED D
               ON SIZE ERROR DISPLAY "E"
               NOT ON SIZE ERROR DISPLAY "OK"
           END-ADD
           ADD A B GIVING C
           ADD CORRESPONDING R1 TO R2 ROUNDED
           SUBTRACT A B FROM C
           SUBTRACT A FROM B GIVING C ROUNDED
               ON SIZE ERROR CONTINUE
           END-SUBTRACT
           SUBTRACT CORRESPONDING R1 FROM R2
           MULTIPLY A BY B
           MULTIPLY A BY B GIVING C D
           DIVIDE A INTO B
           DIVIDE A INTO B GIVING C REMAINDER D
           DIVIDE A BY B GIVING C ROUNDED REMAINDER D
               NOT ON SIZE ERROR CONTINUE
           END-DIVIDE
           COMPUTE C ROUNDED D = (A + B) * 2 - LENGTH OF S
               ON SIZE ERROR DISPLAY "E"
           END-COMPUTE
           MOVE CORR R1 TO R2
           INITIALIZE R1 R2 REPLACING NUMERIC DATA BY 5
                                      ALPHANUMERIC DATA BY "X"
           INITIALIZE S
           SET SW-ON TO TRUE
           SET IX TO 3
           SET IX UP BY 2
           SET IX DOWN BY 1
           STRING T DELIMITED BY SIZE
                  U "A" DELIMITED BY " "
               INTO S WITH POINTER P
               ON OVERFLOW DISPLAY "O"
               NOT ON OVERFLOW CONTINUE
           END-STRING
           UNSTRING S DELIMITED BY ALL " " OR ","
               INTO T DELIMITER IN DL COUNT IN N
                    U
               WITH POINTER P TALLYING IN CNT
               ON OVERFLOW CONTINUE
           END-UNSTRING
           INSPECT S TALLYING CNT FOR ALL "A" LEADING " "
                              N FOR CHARACTERS BEFORE INITIAL "X"
           INSPECT S REPLACING CHARACTERS BY "Z"
                               AFTER INITIAL "Q"
                               ALL "A" BY "B" FIRST "C" BY "D"
           INSPECT S TALLYING CNT FOR ALL "A"
               REPLACING LEADING " " BY "0"
           INSPECT S CONVERTING "ABC" TO "XYZ" AFTER INITIAL " "
           STOP RUN.
)"},
    // PROCEDURE DIVISION USING, PERFORM in every form, EVALUATE with ALSO, THRU, ANY, TRUE and FALSE, SEARCH
    // and SEARCH ALL, CALL with BY phrases and exceptions, CANCEL, GO TO (DEPENDING), ALTER, EXIT forms,
    // GOBACK
    {"ControlFlow", "", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. FLOW.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 I PIC 99.
       01 J PIC 99.
       01 K PIC 9 VALUE 1.
       01 X PIC X.
       01 TBL.
          05 ELT OCCURS 10 TIMES ASCENDING KEY IS EK INDEXED BY IX.
             10 EK PIC 99.
       01 PGM PIC X(8) VALUE "SUBPGM".
       LINKAGE SECTION.
       01 L1 PIC X.
       01 L2 PIC 9.
       PROCEDURE DIVISION USING L1 BY VALUE L2.
       P-START.
           PERFORM P-ONE
           PERFORM P-ONE THRU P-TWO 3 TIMES
           PERFORM P-ONE WITH TEST AFTER UNTIL I > 5
           PERFORM P-TWO VARYING I FROM 1 BY 1 UNTIL I > 3
                   AFTER J FROM I BY 2 UNTIL J > 9
           PERFORM UNTIL I = 0
               SUBTRACT 1 FROM I
           END-PERFORM
           PERFORM 2 TIMES
               CONTINUE
           END-PERFORM
           EVALUATE TRUE ALSO I
               WHEN I > 1 ALSO 1 THRU 5
               WHEN FALSE ALSO ANY
                   DISPLAY "A"
               WHEN OTHER
                   DISPLAY "B"
           END-EVALUATE
           EVALUATE X
               WHEN "A" CONTINUE
           END-EVALUATE
           IF I = 1 NEXT SENTENCE ELSE CONTINUE END-IF
           SEARCH ELT VARYING I
               AT END DISPLAY "N"
               WHEN EK (IX) = 3 DISPLAY "Y"
               WHEN EK (IX) = 4 CONTINUE
           END-SEARCH
           SEARCH ALL ELT
               WHEN EK (IX) = 3 DISPLAY "Y"
           END-SEARCH
           CALL "SUBPGM" USING I BY CONTENT J LENGTH OF X
                BY VALUE K BY REFERENCE X
               ON OVERFLOW DISPLAY "X"
               NOT ON EXCEPTION CONTINUE
           END-CALL
           CALL PGM ON OVERFLOW CONTINUE END-CALL
           CANCEL PGM "OTHER"
           GO TO P-ONE P-TWO DEPENDING ON K.
       P-ONE.
           ALTER P-GO TO PROCEED TO P-TWO
           EXIT.
       P-GO.
           GO TO P-ONE.
       P-TWO.
           PERFORM P-THREE
           GOBACK.
       P-THREE.
           PERFORM 3 TIMES
               EXIT PERFORM
           END-PERFORM
           EXIT PARAGRAPH.
       P-FOUR.
           EXIT PROGRAM
           STOP RUN.
)"},
    // DECLARATIVES with USE AFTER ERROR, OPEN, READ, START, REWRITE, DELETE, WRITE with ADVANCING and END-OF-
    // PAGE, CLOSE, SORT, MERGE, RELEASE, RETURN
    {"FileStatements", "", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. FILEIO.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT SF ASSIGN TO "S.DAT" ORGANIZATION IS SEQUENTIAL.
           SELECT IF1 ASSIGN TO "I.DAT" ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC RECORD KEY IS IK
               FILE STATUS IS FS.
           SELECT PRF ASSIGN TO "P.DAT".
           SELECT WF ASSIGN TO "W.DAT".
           SELECT OF1 ASSIGN TO "O.DAT".
       DATA DIVISION.
       FILE SECTION.
       FD SF.
       01 SREC PIC X(20).
       FD IF1.
       01 IREC.
          05 IK PIC X(5).
          05 ID1 PIC X(15).
       FD PRF LINAGE IS 60 LINES WITH FOOTING AT 55.
       01 PREC PIC X(80).
       SD WF.
       01 WREC.
          05 WK PIC X(5).
          05 WD PIC X(15).
       FD OF1.
       01 OREC PIC X(20).
       WORKING-STORAGE SECTION.
       01 FS PIC XX.
       01 WS PIC X(20).
       01 EOF-SW PIC X VALUE "N".
       PROCEDURE DIVISION.
       DECLARATIVES.
       ERR-SEC SECTION.
           USE AFTER STANDARD ERROR PROCEDURE ON IF1.
       ERR-PARA.
           DISPLAY "IO ERROR " FS.
       END DECLARATIVES.
       MAIN-SEC SECTION.
       MAIN-P.
           OPEN INPUT SF I-O IF1
                OUTPUT PRF
           READ SF NEXT INTO WS
               AT END MOVE "Y" TO EOF-SW
               NOT AT END CONTINUE
           END-READ
           READ SF AT END CONTINUE.
           READ IF1 KEY IS IK
               INVALID KEY DISPLAY "NO"
               NOT INVALID KEY DISPLAY "YES"
           END-READ
           READ IF1 NEXT
           START IF1 KEY NOT < IK
               INVALID KEY CONTINUE
           END-START
           START IF1
           REWRITE IREC FROM WS
               INVALID KEY CONTINUE
           END-REWRITE
           DELETE IF1
               INVALID KEY CONTINUE
               NOT INVALID KEY CONTINUE
           END-DELETE
           WRITE PREC FROM WS AFTER ADVANCING 2 LINES
               AT END-OF-PAGE DISPLAY "EOP"
               NOT AT END-OF-PAGE CONTINUE
           END-WRITE
           WRITE PREC BEFORE ADVANCING PAGE
           WRITE IREC INVALID KEY CONTINUE END-WRITE
           CLOSE SF IF1 WITH LOCK PRF
           SORT WF ON ASCENDING KEY WK ON DESCENDING KEY WD
               WITH DUPLICATES IN ORDER
               INPUT PROCEDURE IN-PROC THRU IN-END
               OUTPUT PROCEDURE OUT-PROC
           SORT WF ON ASCENDING KEY WK USING SF GIVING OF1
           MERGE WF ON ASCENDING KEY WK USING SF OF1
               OUTPUT PROCEDURE OUT-PROC
           STOP RUN.
       IN-PROC.
           RELEASE WREC FROM WS.
       IN-END.
           EXIT.
       OUT-PROC.
           RETURN WF INTO WS
               AT END CONTINUE
               NOT AT END DISPLAY WS
           END-RETURN.
)"},
    // ACCEPT FROM DATE, DAY, DAY-OF-WEEK, TIME and a mnemonic; DISPLAY UPON, NO ADVANCING; SET ADDRESS OF,
    // CALL RETURNING, COMMIT, ROLLBACK
    {"AcceptDisplaySet", "", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. MISC.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           CONSOLE IS CONS.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 D8 PIC 9(8).
       01 D5 PIC 9(7).
       01 W PIC 9.
       01 X PIC X(10).
       01 PTR POINTER.
       01 RC PIC S9(4) COMP.
       LINKAGE SECTION.
       01 LX PIC X(10).
       PROCEDURE DIVISION.
       A-PARA.
           ACCEPT D8 FROM DATE YYYYMMDD
           ACCEPT D5 FROM DAY YYYYDDD
           ACCEPT D5 FROM DATE
           ACCEPT W FROM DAY-OF-WEEK
           ACCEPT D8 FROM TIME
           ACCEPT X FROM CONS
           ACCEPT X
           DISPLAY "A" X UPON CONS
           DISPLAY "B" NO ADVANCING
           DISPLAY X
           SET PTR TO ADDRESS OF X
           SET ADDRESS OF LX TO PTR
           CALL "SUB" USING BY REFERENCE X GIVING RC
           COMMIT
           ROLLBACK
           MOVE ZERO TO RETURN-CODE
           STOP RUN.
)"},
    // COPY (copybook not found) with REPLACING pseudo-text and words, REPLACE and REPLACE OFF, an empty
    // sentence
    {"CopyAndReplace", "", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. COPIES.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       COPY NOSUCHBOOK REPLACING ==:P:== BY ==WS==
                                 A-1 BY B-1.
       REPLACE ==XX-ITEM== BY ==YY-ITEM==.
       01 XX-ITEM PIC X.
       REPLACE OFF.
       01 Z PIC X.
       PROCEDURE DIVISION.
       P1.
           MOVE "A" TO YY-ITEM
           .
           COPY NOSUCH2.
           STOP RUN.
           .
)"},
    // screen ACCEPT and DISPLAY options, ON EXCEPTION with an identifier, ACCEPT FROM ESCAPE KEY, EXCEPTION
    // STATUS, LINE NUMBER
    {"ScreenAcceptDisplay", "-lang=rm85", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. SCRN.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 X PIC X(10).
       01 N PIC 9(4).
       01 K PIC 99.
       PROCEDURE DIVISION.
       A-PARA.
           DISPLAY "NAME" LINE 3 COLUMN 5 REVERSE
           DISPLAY X LINE 4 POSITION 10 UNIT 2
           ACCEPT X LINE 5 COLUMN 10 PROMPT "*" ECHO LEFT-JUSTIFY
               CONVERT TAB OFF UPDATE
           ACCEPT N LINE 6 COLUMN 10 NO BEEP RIGHT-JUSTIFY
               TRAILING-SIGN SPACE-FILL
               ON EXCEPTION K CONTINUE
               NOT ON EXCEPTION CONTINUE
           END-ACCEPT
           ACCEPT X FROM ESCAPE KEY
           ACCEPT X FROM EXCEPTION STATUS
           ACCEPT X FROM LINE NUMBER
           DISPLAY X LINE 1 COLUMN 1 ERASE
           STOP RUN.
)"},
    // (line col) positions, ERASE, AT, MODE IS BLOCK, WITH, DISPLAY exception phrases, ACCEPT FROM
    // ENVIRONMENT and USER NAME, TIMEOUT, UPPER, LOWER
    {"ScreenPositions", "-lang=mf", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. MSSCR.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 X PIC X(10).
       01 N PIC 9(4).
       PROCEDURE DIVISION.
       A-PARA.
           DISPLAY (1 1) ERASE
           DISPLAY (2 5) X
           ACCEPT (3 5) X
           DISPLAY X AT 0101 WITH BLINK
           DISPLAY X AT 0201 MODE IS BLOCK
               ON EXCEPTION DISPLAY "E"
           END-DISPLAY
           ACCEPT X FROM ENVIRONMENT
           ACCEPT X FROM USER NAME
           ACCEPT N AT 0505 UPPER
           ACCEPT X TIMEOUT AFTER 5 LOWER
           STOP RUN.
)"},
    // screen section entries with JUSTIFIED, BLANK WHEN ZERO, SIGN, OCCURS
    {"ScreenSection", "-lang=mf", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. SCRSEC.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 X PIC X(10).
       01 N PIC S9(4).
       EXEC SQL INCLUDE SQLCA END-EXEC.
       SCREEN SECTION.
       01 S1.
          05 LINE 1 COLUMN 1 VALUE "NAME".
          05 LINE 2 COLUMN 1 JUSTIFIED RIGHT PIC X(10) USING X.
          05 LINE 3 COLUMN 1 SIGN LEADING SEPARATE CHARACTER
             PIC -9(4) USING N BLANK WHEN ZERO.
          05 LINE 4 COLUMN 1 PIC X OCCURS 3 TIMES.
       PROCEDURE DIVISION.
       A-PARA.
           DISPLAY S1
           ACCEPT S1
           STOP RUN.
)"},
    // PROCEDURE DIVISION CHAINING, READ lock phrases and PREVIOUS, START FIRST/LAST and WITH phrases, UNLOCK,
    // DELETE FILE, SET TO ENTRY, CALL SIZE and RETURNING ADDRESS OF, CHAIN, EXIT PERFORM CYCLE, SUPPRESS,
    // EXIT PROGRAM/GOBACK/STOP RUN with RETURNING, EXIT SECTION
    {"ExtensionStatements", "-lang=mf", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. MFSTMT.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT IF1 ASSIGN TO "I.DAT" ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC RECORD KEY IS IK.
       DATA DIVISION.
       FILE SECTION.
       FD IF1.
       01 IREC.
          05 IK PIC X(5).
          05 ID1 PIC X(15).
       WORKING-STORAGE SECTION.
       01 X PIC X(10).
       01 PTR POINTER.
       01 PP PROCEDURE-POINTER.
       01 RC PIC S9(4) COMP.
       LINKAGE SECTION.
       01 L1 PIC X.
       PROCEDURE DIVISION CHAINING L1.
       M-PARA.
           READ IF1 PREVIOUS WITH LOCK
           READ IF1 NEXT WITH KEPT LOCK
           READ IF1 WITH NO LOCK KEY IS IK
           READ IF1 WITH IGNORE LOCK
           READ IF1 WITH WAIT
           START IF1 FIRST KEY IK
           START IF1 LAST KEY IK
           START IF1 KEY = IK WITH SIZE 3
           START IF1 KEY > IK WITH REVERSED ORDER
           UNLOCK IF1
           DELETE FILE IF1
           COMMIT
           ROLLBACK
           SET PP TO ENTRY "ABC"
           CALL "SUB" USING X SIZE 4 GIVING ADDRESS OF L1
           CALL "SUB" GIVING RC
           CHAIN "NEXT" USING X END-CHAIN
           PERFORM 3 TIMES
               EXIT PERFORM CYCLE
           END-PERFORM
           SUPPRESS PRINTING
           EXIT PROGRAM GIVING RC
           GOBACK GIVING ADDRESS OF L1
           STOP RUN GIVING 4.
       S-SEC SECTION.
           EXIT SECTION.
)"},
    // PROCEDURE DIVISION USING BY VALUE and RETURNING, EXEC of another subsystem, a statement the parser
    // could not read
    {"HeaderExecAndSyntaxError", "-lang=mf", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. HDR.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 X PIC X(10).
       LINKAGE SECTION.
       01 L1 PIC X.
       01 L2 PIC 9(4) COMP-5.
       01 RC PIC 9(4) COMP-5.
       PROCEDURE DIVISION USING BY REFERENCE L1 BY VALUE L2
           GIVING RC.
       A-PARA.
           WRITE-IT.
           GOBACK.
)"},
    // USE FOR DEBUGGING, EXAMINE, EXHIBIT, TRANSFORM, READY and RESET TRACE, SERVICE RELOAD, ON, STOP
    // literal, GO TO without a name
    {"OldStatements", "-lang=osvs", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. OLDSTMT.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 X PIC X(10).
       01 N PIC 99.
       01 C PIC 99.
       PROCEDURE DIVISION.
       DECLARATIVES.
       D-SEC SECTION.
           USE FOR DEBUGGING ON ALL PROCEDURES
               ALL REFERENCES OF X.
       D-PARA.
           EXHIBIT NAMED X.
       END DECLARATIVES.
       M-SEC SECTION.
       M-PARA.
           EXAMINE X TALLYING ALL "A"
           EXAMINE X TALLYING UNTIL FIRST "B" REPLACING BY "C"
           EXAMINE X REPLACING LEADING "0" BY " "
           EXHIBIT CHANGED NAMED X N
           EXHIBIT X
           TRANSFORM X CHARACTERS FROM "AB" TO "CD"
           READY TRACE
           RESET TRACE
           SERVICE RELOAD X
           ON 3 AND EVERY 2 UNTIL 10
               DISPLAY "ON"
           ELSE
               DISPLAY "OFF".
           ON C DISPLAY "C".
           STOP "HALT"
           GO TO.
       E-PARA.
           EXIT SECTION.
)"},
    // USE AFTER BEGINNING/ENDING LABEL, OPEN WITH NO REWIND, CLOSE REEL/UNIT with dispositions
    {"LabelDeclaratives", "-lang=osvs", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. LABELS.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT TF ASSIGN TO "T.DAT".
       DATA DIVISION.
       FILE SECTION.
       FD TF.
       01 TREC PIC X(80).
       WORKING-STORAGE SECTION.
       01 W PIC X(80).
       PROCEDURE DIVISION.
       DECLARATIVES.
       L-SEC SECTION.
           USE AFTER STANDARD BEGINNING FILE LABEL PROCEDURE ON TF.
       L-PARA.
           EXIT.
       L2-SEC SECTION.
           USE AFTER STANDARD ENDING REEL LABEL PROCEDURE ON OUTPUT.
       L2-PARA.
           EXIT.
       END DECLARATIVES.
       M-SEC SECTION.
       M-PARA.
           OPEN OUTPUT TF WITH NO REWIND
           WRITE TREC FROM W AFTER POSITIONING 2 LINES
           CLOSE TF REEL FOR REMOVAL
           CLOSE TF UNIT WITH NO REWIND
           STOP RUN.
)"},
    // USE BEFORE REPORTING, USE GLOBAL AFTER EXCEPTION, ENABLE, DISABLE, ACCEPT MESSAGE COUNT, RECEIVE, SEND,
    // PURGE, INITIATE, GENERATE, TERMINATE
    {"Communication", "-lang=ansi85", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. COMM.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT RPF ASSIGN TO "R.DAT".
           SELECT TF ASSIGN TO "T.DAT".
       DATA DIVISION.
       FILE SECTION.
       FD RPF REPORT IS RPT.
       FD TF.
       01 TREC PIC X(80).
       WORKING-STORAGE SECTION.
       01 M PIC X(80).
       01 K PIC X(10).
       01 IND PIC 9.
       COMMUNICATION SECTION.
       CD CI FOR INPUT
           SYMBOLIC QUEUE IS Q1
           MESSAGE COUNT IS MC.
       CD CO FOR OUTPUT
           DESTINATION COUNT IS DC
           TEXT LENGTH IS TL
           STATUS KEY IS SK
           DESTINATION TABLE OCCURS 1 TIMES
           SYMBOLIC DESTINATION IS SDST.
       REPORT SECTION.
       RD RPT.
       01 DL LINE 1 TYPE DETAIL.
          05 PIC X(10) COLUMN 1 SOURCE K.
       PROCEDURE DIVISION.
       DECLARATIVES.
       R-SEC SECTION.
           USE BEFORE REPORTING DL.
       R-PARA.
           EXIT.
       L2-SEC SECTION.
           USE GLOBAL AFTER STANDARD ERROR PROCEDURE ON INPUT.
       L2-PARA.
           EXIT.
       END DECLARATIVES.
       M-SEC SECTION.
       M-PARA.
           ENABLE INPUT TERMINAL CI WITH KEY K
           ENABLE OUTPUT CO WITH KEY K
           DISABLE INPUT CI WITH KEY "ABC"
           DISABLE I-O TERMINAL CI WITH KEY K
           ACCEPT CI MESSAGE COUNT
           RECEIVE CI MESSAGE INTO M
               NO DATA DISPLAY "NONE"
               WITH DATA DISPLAY "SOME"
           END-RECEIVE
           RECEIVE CI SEGMENT INTO M
           SEND CO FROM M WITH EMI AFTER ADVANCING 2 LINES
           SEND CO FROM M WITH IND
           SEND CO FROM M WITH ESI BEFORE ADVANCING PAGE
           SEND CO WITH EGI
           SEND CO FROM M WITH EMI REPLACING LINE
           PURGE CO
           INITIATE RPT
           GENERATE DL
           TERMINATE RPT
           STOP RUN.
)"},

};

// The interpreter's rules a template must keep: conditionals closed and not
// nested, an argument numbered 2 or more only inside a conditional (outside
// one the printer reports it), a tail only at the very end, and no hidden
// slot printed. Answers the first fault found, "" when there is none.
std::string TemplateFault(int code) {
  const char* t = VogOperTemplate(code);
  if (t[0] == '\r') ++t;
  if (t[0] == '@') return "";
  bool in_cond = false;
  for (const char* p = t; *p; ++p) {
    switch (*p) {
      case '\\':
        if (p[1] == 0) return "backslash at the end";
        ++p;
        break;
      case '{':
        if (in_cond) return "conditional inside a conditional";
        if (p[1] != '$') return "'$' expected after '{'";
        in_cond = true;
        break;
      case '}':
        if (!in_cond) return "'}' outside a conditional";
        in_cond = false;
        break;
      case '[':
        if (in_cond) return "tail inside a conditional";
        p = std::strchr(p, ']');
        if (p == nullptr) return "tail not closed";
        if (p[1] != 0) return "text after the tail";
        break;
      case '$': {
        if (p[1] == 'x' || p[1] == 'p') {
          ++p;
          break;
        }
        int n = 0;
        while (std::isdigit(static_cast<unsigned char>(p[1]))) n = n * 10 + (*++p - '0');
        if (n < 1 || n > VogOperArgNo(code)) return "argument out of range";
        if (n >= 2 && !in_cond) return "$" + std::to_string(n) + " outside a conditional";
        if (VogOperArgIsHidden(code, n - 1)) return "hidden slot $" + std::to_string(n);
        break;
      }
      default:
        break;
    }
  }
  return in_cond ? "conditional not closed" : "";
}

// The statement templates, from the screen-section clauses to LENGTH OF.
TEST(PrintTemplateRules, StatementTemplatesKeepTheInterpreterRules) {
  for (int c = SCRD_BWZ; c <= SR_LENGTH_OF; ++c) {
    if (!VogOperTemplateWritten(c) || VogOperName(c) == nullptr) continue;
    EXPECT_EQ(TemplateFault(c), "") << VogOperName(c) << " \"" << VogOperTemplate(c) << "\"";
  }
}

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// cobc's verdict on a text, written to a scratch file of its own.
bool CobcAccepts(const std::string& text, const char* tag) {
  std::string path = "/tmp/printtplb_" + std::to_string(getpid()) + "_" + tag + ".cbl";
  {
    std::ofstream os(path, std::ios::binary);
    os << text;
  }
  std::string cmd = "cobc -fsyntax-only '" + path + "' >/dev/null 2>&1";
  bool ok = std::system(cmd.c_str()) == 0;
  std::remove(path.c_str());
  return ok;
}

// Where two TIC texts part: the lines around the first that differs.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb, before;
  for (int n = 1;; ++n) {
    bool ga = static_cast<bool>(std::getline(ia, la)), gb = static_cast<bool>(std::getline(ib, lb));
    if (!ga && !gb) return "";
    if (!ga || !gb || la != lb) {
      return "line " + std::to_string(n) + " after \"" + before + "\": \"" + la + "\" became \"" + lb + "\"";
    }
    before = la;
  }
}

// The printer's messages about nodes of the statement operations (each
// message names its node's operation).
std::string StatementMessages(const std::string& messages) {
  std::istringstream is(messages);
  std::string line, out;
  while (std::getline(is, line)) {
    for (int c = SCRD_BWZ; c <= SR_LENGTH_OF; ++c) {
      if (line.find(std::string(" ") + VogOperName(c) + ": ") != std::string::npos) {
        out += line + "\n";
        break;
      }
    }
  }
  return out;
}

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

class PrintTemplates : public ::testing::TestWithParam<Program> {};

TEST_P(PrintTemplates, PrettyPrintReadsBackToTheSameTree) {
  const Program& prog = GetParam();
  print_support::RoundTrip rt = print_support::PrintAndReparse(prog.source, prog.options);
  ASSERT_GE(rt.parse_rc, 0) << rt.messages;
  if (!rt.missing_templates.empty()) {
    std::string ops;
    for (const std::string& op : rt.missing_templates) ops += " " + op;
    GTEST_SKIP() << "operations without a template yet:" << ops;
  }
  ASSERT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_EQ(StatementMessages(rt.messages), "");
  EXPECT_EQ(rt.reparse_rc, rt.parse_rc) << rt.printed;
  EXPECT_TRUE(rt.tic_equal) << FirstDifference(rt.tic_before, rt.tic_after) << "\n" << rt.printed;
  if (HaveCobc() && CobcAccepts(prog.source, "orig")) {
    EXPECT_TRUE(CobcAccepts(rt.printed, "printed")) << rt.printed;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, PrintTemplates, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
