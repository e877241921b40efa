// Print templates of the IDENTIFICATION, ENVIRONMENT and DATA DIVISION
// entries and of the COMMUNICATION, REPORT and SCREEN SECTIONs: small
// programs, each printed in PrettyPrint mode, parsed again and compared with
// the first parse; GnuCOBOL checks the printed text where it accepts the
// original.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "print_support.h"
#include "vog/ops/oper.h"

namespace {

// Each program in the table below is written to disk, parsed, printed from templates, parsed
// again, and the two trees are compared as text. RoundTrip does this for one Case and returns a
// Trip of result codes and texts; the test at the end judges the Trip. Before the comparison both
// trees lose what only records how the source was written, first in StripSourceForm and then in
// NormalisedTic, so printing has to come before either. The two COBOL files stay on disk until the
// test has also tried cobc on them. A new entry in kCases needs no other change.
struct Case {
  // Used as the stem of both file names and as the failure trace. It goes into a shell command
  // between single quotes, so it must hold no quote and no slash.
  const char* name;
  // One text of command-line words, such as "-lang=mf -lang2=osvs". The same settings serve for
  // reading the source and for reading the print back.
  const char* options;  // parser options
  const char* source;
};

// Fixed-format programs; the families of clauses the templates cover are
// spread over them by the dialects that reserve their words.
const Case kCases[] = {
    {"config_files_data", "-lang=ansi85", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPENV IS INITIAL PROGRAM.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. IBM-370 WITH DEBUGGING MODE.
       OBJECT-COMPUTER. IBM-370
           MEMORY SIZE 8000 WORDS
           PROGRAM COLLATING SEQUENCE IS ALPHA1
           SEGMENT-LIMIT IS 40.
       SPECIAL-NAMES.
           SWITCH-1 IS SW1 ON STATUS IS SW1-ON OFF STATUS IS SW1-OFF
           ALPHABET ALPHA1 IS STANDARD-1
           ALPHABET ALPHA2 IS NATIVE
           ALPHABET ALPHA3 IS "A" THRU "M" "Z" ALSO "Y"
           SYMBOLIC CHARACTERS SYM-A SYM-B IS 66 67 IN ALPHA1
           CLASS HEXDIG IS "0" THRU "9" "A" THRU "F"
           CURRENCY SIGN IS "$"
           DECIMAL-POINT IS COMMA.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OPTIONAL SEQ-FILE ASSIGN TO "SEQFILE"
               ORGANIZATION IS SEQUENTIAL
               ACCESS MODE IS SEQUENTIAL
               RESERVE 2 AREAS
               PADDING CHARACTER IS "*"
               RECORD DELIMITER IS STANDARD-1
               FILE STATUS IS SEQ-STAT.
           SELECT IDX-FILE ASSIGN TO "IDXFILE"
               ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC
               RECORD KEY IS IDX-KEY
               ALTERNATE RECORD KEY IS IDX-ALT WITH DUPLICATES
               FILE STATUS IS IDX-STAT.
           SELECT REL-FILE ASSIGN TO "RELFILE"
               ORGANIZATION IS RELATIVE
               ACCESS MODE IS RANDOM
               RELATIVE KEY IS REL-KEY.
           SELECT SORT-FILE ASSIGN TO "SORTWK".
           SELECT PRT-FILE ASSIGN TO "PRTFILE".
       I-O-CONTROL.
           SAME RECORD AREA FOR SEQ-FILE IDX-FILE
           RERUN ON REL-FILE EVERY 100 RECORDS OF SEQ-FILE
           MULTIPLE FILE TAPE CONTAINS SEQ-FILE POSITION 1 REL-FILE.
       DATA DIVISION.
       FILE SECTION.
       FD  SEQ-FILE
           BLOCK CONTAINS 2 RECORDS
           RECORD CONTAINS 20 TO 80 CHARACTERS
           LABEL RECORDS ARE STANDARD
           VALUE OF FILE-ID IS "SEQ"
           DATA RECORD IS SEQ-REC
           CODE-SET IS ALPHA1.
       01  SEQ-REC PIC X(80).
       FD  IDX-FILE
           RECORD IS VARYING IN SIZE FROM 10 TO 50 CHARACTERS
               DEPENDING ON REC-LEN
           LABEL RECORDS ARE OMITTED.
       01  IDX-REC.
           05  IDX-KEY PIC X(5).
           05  IDX-ALT PIC X(5).
           05  FILLER PIC X(40).
       FD  REL-FILE.
       01  REL-REC PIC X(20).
       SD  SORT-FILE.
       01  SORT-REC PIC X(10).
       FD  PRT-FILE
           LINAGE IS 60 LINES WITH FOOTING AT 55
               LINES AT TOP 2 LINES AT BOTTOM 3.
       01  PRT-REC PIC X(132).
       WORKING-STORAGE SECTION.
       77  SEQ-STAT PIC XX.
       77  IDX-STAT PIC XX.
       77  REL-KEY PIC 9(4) COMP.
       77  REC-LEN PIC 9(4) BINARY.
       01  WS-GROUP IS GLOBAL.
           05  WS-A PIC S9(5)V99 SIGN IS LEADING SEPARATE CHARACTER.
           05  WS-B PIC S9(5) SIGN TRAILING.
           05  WS-C PIC 9(4) COMP SYNCHRONIZED LEFT.
           05  WS-D PIC X(10) JUSTIFIED RIGHT.
           05  WS-E PIC 9(5) BLANK WHEN ZERO VALUE ZERO.
           05  WS-F REDEFINES WS-E PIC X(5).
           05  WS-CNT PIC 99 VALUE 3.
           05  WS-G PIC X.
               88  WS-G-YES VALUE "Y" "J".
               88  WS-G-RANGE VALUES ARE "A" THRU "F" "X".
               88  WS-G-ONE VALUE "Q".
           05  WS-TAB OCCURS 1 TO 10 TIMES DEPENDING ON WS-CNT
                   ASCENDING KEY IS WS-TK DESCENDING WS-TK2
                   INDEXED BY IX1 IX2.
               10  WS-TK PIC X(3).
               10  WS-TK2 PIC X(3).
       66  WS-REN RENAMES WS-A THRU WS-B.
       01  WS-EXT PIC X(4) IS EXTERNAL.
       01  WS-POINT USAGE IS INDEX.
       LINKAGE SECTION.
       01  LK-A PIC X.
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"mf_names_screen", "-lang=mf -lang2=osvs", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPMF.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           C01 IS TOP-OF-PAGE
           SYSIN IS MY-IN
           CONSOLE IS CRT
           CURSOR IS WS-CURSOR
           CRT STATUS IS WS-CRT-STATUS.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT LS-FILE ASSIGN TO DISK "LSFILE"
               ORGANIZATION IS LINE SEQUENTIAL
               LOCK MODE IS MANUAL WITH LOCK ON MULTIPLE RECORDS.
           SELECT KB-FILE ASSIGN TO KEYBOARD.
           SELECT PR-FILE ASSIGN TO PRINTER.
           SELECT EXT-FILE ASSIGN TO EXTERNAL EXTNAME
               ORGANIZATION IS RECORD SEQUENTIAL
               LOCK MODE IS EXCLUSIVE.
       DATA DIVISION.
       FILE SECTION.
       FD  LS-FILE RECORDING MODE IS F.
       01  LS-REC PIC X(80).
       FD  KB-FILE.
       01  KB-REC PIC X(80).
       FD  PR-FILE IS EXTERNAL.
       01  PR-REC PIC X(80).
       FD  EXT-FILE.
       01  EXT-REC PIC X(80).
       WORKING-STORAGE SECTION.
       78  MAX-LEN VALUE 80.
       78  HALF-LEN VALUE MAX-LEN / 2.
       01  WS-CURSOR PIC 9(4).
       01  WS-CRT-STATUS PIC X(4).
       01  WS-PTR USAGE POINTER.
       01  WS-NUM PIC S9(9) COMP-5.
       01  WS-PACK PIC S9(7)V99 COMP-3.
       01  WS-FLAG PIC X.
           88  FLAG-ON VALUE "Y" WHEN SET TO FALSE "N".
       LOCAL-STORAGE SECTION.
       01  LS-COUNT PIC 9(4) COMP-X.
       SCREEN SECTION.
       01  MAIN-SCREEN BLANK SCREEN.
           05  LINE 1 COLUMN 10 VALUE "TITLE" HIGHLIGHT.
           05  LINE PLUS 2 COL 5 PIC X(20) USING WS-FLAG
               REVERSE-VIDEO UNDERLINE AUTO REQUIRED.
           05  FILLER LINE 5 COLUMN 1 PIC 9(4) FROM WS-CURSOR BLINK.
           05  SCR-IN LINE 6 COLUMN 1 PIC X(4) TO WS-CRT-STATUS
               SECURE FULL BELL ERASE EOL
               FOREGROUND-COLOR 2 BACKGROUND-COLOR 7.
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"mf_devices_values", "-lang=mf", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPMF2 IS COMMON INITIAL PROGRAM.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       OBJECT-COMPUTER. X86 MEMORY SIZE 64 MODULES.
       SPECIAL-NAMES.
           SWITCH-3 IS SW3 ON STATUS IS SW3-ON
           SWITCH-0 OFF SW0-OFF
           COMMAND-LINE IS CMD-LINE
           ARGUMENT-NUMBER IS ARG-NUM
           ARGUMENT-VALUE IS ARG-VAL
           ENVIRONMENT-NAME IS ENV-NAME
           ENVIRONMENT-VALUE IS ENV-VAL
           PRINTER IS MY-PRINTER
           ALPHABET ALPHA-E IS EBCDIC
           ALPHABET ALPHA-S IS STANDARD-2
           CALL-CONVENTION 8 IS STATIC-CALL
           NUMERIC SIGN IS TRAILING SEPARATE.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT NOT OPTIONAL F1 ASSIGN TO DYNAMIC F1-NAME
               ORGANIZATION IS BINARY SEQUENTIAL
               LOCK MODE IS AUTOMATIC WITH LOCK ON RECORD.
           SELECT F2 ASSIGN TO DISPLAY
               LOCK MODE IS MANUAL WITH ROLLBACK.
           SELECT F3 ASSIGN TO INPUT "F3"
               RESERVE NO ALTERNATE AREAS.
           SELECT F4 ASSIGN TO OUTPUT "F4".
           SELECT F5 ASSIGN TO PRINT "F5".
           SELECT F6 ASSIGN TO RANDOM "F6".
           SELECT F7 ASSIGN TO LINE ADVANCING FILE "F7".
           SELECT F8 ASSIGN TO MULTIPLE REEL "F8".
           SELECT F9 ASSIGN TO UNIT "F9".
           SELECT FB ASSIGN TO DISK FROM "FB".
       DATA DIVISION.
       FILE SECTION.
       FD  F1 RECORDING MODE IS V.
       01  F1-REC PIC X(10).
       FD  F2 RECORDING MODE IS U.
       01  F2-REC PIC X(10).
       FD  F3 RECORDING MODE IS S.
       01  F3-REC PIC X(10).
       FD  F4 BLOCK CONTAINS 100 TO 200 CHARACTERS.
       01  F4-REC PIC X(10).
       FD  F5 RECORD VARYING 5 TO 10.
       01  F5-REC PIC X(10).
       FD  F6.
       01  F6-REC PIC X(10).
       FD  F7.
       01  F7-REC PIC X(10).
       FD  F8.
       01  F8-REC PIC X(10).
       FD  F9.
       01  F9-REC PIC X(10).
       FD  FB.
       01  FB-REC PIC X(10).
       WORKING-STORAGE SECTION.
       01  F1-NAME PIC X(20).
       01  WS-AREA PIC X(20).
       78  LEN-A VALUE LENGTH OF WS-AREA.
       78  NEXT-A VALUE NEXT.
       78  START-A VALUE START OF WS-AREA.
       78  MIX-A VALUE 3 + 4 * 2.
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"osvs_names_io_control", "-lang=osvs", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPOSVS.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       OBJECT-COMPUTER. IBM-370 MEMORY SIZE 512 CHARACTERS.
       SPECIAL-NAMES.
           C01 IS TOP-OF-PAGE
           C12 IS CHANNEL-12
           CSP IS NO-SPACE
           S01 IS POCKET-1
           SYSIN IS IN-DEV
           SYSOUT IS OUT-DEV
           SYSPUNCH IS PUNCH-DEV
           CONSOLE IS OPERATOR
           UPSI-0 ON STATUS IS U0-ON OFF STATUS IS U0-OFF
           UPSI-7 IS U7.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT T1 ASSIGN TO UT-S-TAPE1.
           SELECT T2 ASSIGN TO DA-D-DISK2.
       I-O-CONTROL.
           RERUN ON T2 EVERY END OF REEL OF T1
           RERUN ON T2 EVERY 5000 CLOCK-UNITS
           SAME SORT AREA FOR T1 T2
           APPLY WRITE-ONLY ON T1
           APPLY CORE-INDEX ON T2.
       DATA DIVISION.
       FILE SECTION.
       FD  T1 RECORDING MODE IS F.
       01  T1-REC PIC X(80).
       FD  T2.
       01  T2-REC PIC X(80).
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"keys_constants_repository", "-lang=fscnet -lang2=fsc", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPFSC.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           SYMBOLIC CONSTANT MAX-A IS 10
           SYMBOLIC CONSTANT MAX-B IS "B" MAX-C IS 3.
       REPOSITORY.
           CLASS MY-CLASS AS "myclass"
           PROPERTY MY-PROP.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F1 ASSIGN TO "F1"
               ORGANIZATION IS INDEXED
               RECORD KEY IS K1 = F1-A F1-B
               ALTERNATE RECORD KEY IS K2 = F1-B F1-C OCCURS 2 TIMES.
       DATA DIVISION.
       FILE SECTION.
       FD  F1.
       01  F1-REC.
           05  F1-A PIC X(5).
           05  F1-B PIC X(5).
           05  F1-C PIC X(5).
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"alternate_key_phrases", "-lang=icobol", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPICO.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F1 ASSIGN TO "F1"
               ORGANIZATION IS INDEXED
               RECORD KEY IS F1-A
               ALTERNATE RECORD KEY IS F1-B
                   ORDER BY ALPHABETIC-UPPER
                   SUPPRESS WHEN "     "
                   VALUES ARE DESCENDING
                   WITH DUPLICATES.
       DATA DIVISION.
       FILE SECTION.
       FD  F1.
       01  F1-REC.
           05  F1-A PIC X(5).
           05  F1-B PIC X(5).
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"report_writer", "-lang=ansi85", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPRW.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT PRT-FILE ASSIGN TO "PRTFILE".
       DATA DIVISION.
       FILE SECTION.
       FD  PRT-FILE
           REPORT IS RPT-1 RPT-2.
       WORKING-STORAGE SECTION.
       01  WS-DEPT PIC X(4).
       01  WS-AMT PIC 9(5)V99.
       01  WS-NAME PIC X(20).
       REPORT SECTION.
       RD  RPT-1
           CONTROLS ARE FINAL WS-DEPT
           PAGE LIMIT IS 60 LINES
               HEADING 1 FIRST DETAIL 5 LAST DETAIL 50 FOOTING 55.
       01  TYPE IS PAGE HEADING.
           05  LINE NUMBER IS 1.
               10  COLUMN 10 PIC X(12) VALUE "SALES REPORT".
       01  DEPT-HEAD TYPE IS CONTROL HEADING WS-DEPT
               NEXT GROUP PLUS 1.
           05  LINE PLUS 2 COLUMN 1 PIC X(4) SOURCE WS-DEPT.
       01  DETAIL-LINE TYPE DETAIL LINE PLUS 1.
           05  COLUMN 5 PIC X(20) SOURCE WS-NAME GROUP INDICATE.
           05  COLUMN 30 PIC ZZZZ9.99 SOURCE WS-AMT.
       01  DEPT-FOOT TYPE CONTROL FOOTING WS-DEPT.
           05  LINE PLUS 1 COLUMN 30 PIC ZZZZZ9.99 SUM WS-AMT.
       01  TYPE REPORT FOOTING.
           05  LINE NEXT PAGE.
               10  COLUMN 1 PIC X(3) VALUE "END".
       01  TYPE PAGE FOOTING LINE 58.
           05  COLUMN 1 PIC X(4) VALUE "PAGE".
       01  TYPE REPORT HEADING NEXT GROUP NEXT PAGE.
           05  LINE 3 ON NEXT PAGE COLUMN 1 PIC X(5) VALUE "TITLE".
       RD  RPT-2 WITH CODE "B".
       01  TYPE DETAIL.
           05  LINE 1 COLUMN 1 PIC 9 BLANK WHEN ZERO SOURCE WS-AMT.
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"report_sum_phrases", "-lang=ansi85 -lang2=osvs", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPRW2.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-DEPT PIC X(4).
       01  WS-AMT PIC 9(5)V99.
       REPORT SECTION.
       RD  RPT-1 CONTROL IS WS-DEPT.
       01  DETAIL-LINE TYPE DETAIL LINE PLUS 1.
           05  COLUMN 30 PIC ZZZZ9.99 SOURCE WS-AMT.
       01  TYPE CONTROL FOOTING WS-DEPT.
           05  LINE PLUS 1 COLUMN 30 PIC ZZZZZ9.99
                   SUM WS-AMT UPON DETAIL-LINE RESET ON WS-DEPT.
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
    {"communication", "-lang=ansi85", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. TPCD.
       DATA DIVISION.
       COMMUNICATION SECTION.
       CD  CD-IN FOR INITIAL INPUT
           SYMBOLIC QUEUE IS CD-QUEUE
           SYMBOLIC SUB-QUEUE-1 IS CD-SQ1
           MESSAGE DATE IS CD-DATE
           MESSAGE TIME IS CD-TIME
           SYMBOLIC SOURCE IS CD-SOURCE
           TEXT LENGTH IS CD-LEN
           END KEY IS CD-END
           STATUS KEY IS CD-STATUS
           MESSAGE COUNT IS CD-COUNT.
       CD  CD-OUT FOR OUTPUT
           DESTINATION COUNT IS CD-DCOUNT
           TEXT LENGTH IS CD-OLEN
           STATUS KEY IS CD-OSTATUS
           DESTINATION TABLE OCCURS 2 TIMES INDEXED BY CD-IX
           ERROR KEY IS CD-ERR
           SYMBOLIC DESTINATION IS CD-DEST.
       CD  CD-IO FOR I-O
           CD-N1 CD-N2 FILLER CD-N3.
       01  CD-IO-REC PIC X(20).
       PROCEDURE DIVISION.
       MAIN-PARA.
           STOP RUN.
)"},
};

// Templates of the few operations outside these divisions that the
// programs need (the minimal PROCEDURE DIVISION, name uses, REEL and UNIT),
// laid over the catalogue only while it has none of its own.
std::vector<CGentry> StandIns() {
  // The entries built below point at these template texts instead of holding copies. String
  // literals live as long as the process, so the pointers stay good after this function returns.
  static const struct {
    // Held as an int for VogOperTemplateWritten and narrowed to 16 bits in the table entry, so a
    // code has to fit in a uint16_t.
    int code;
    const char* templ;
  } kRows[] = {{DIVISION_PROCEDURE, "PROCEDURE DIVISION.{$8?\n$8}"},
               {STMT_STOP, "STOP $1"},
               {EX_RUN, "RUN"},
               {NAMED_OBJ_USE, "$1"},
               {IOCX_REEL, "REEL"},
               {IOCX_UNIT, "UNIT"}};
  // Built anew on each call. When the catalogue has a template for every row, the table holds
  // nothing but its closing entry.
  std::vector<CGentry> table;
  for (const auto& r : kRows) {
    if (!VogOperTemplateWritten(r.code)) table.push_back(CGentry{static_cast<uint16_t>(r.code), nullptr, r.templ, 0, nullptr});
  }
  // The printer is handed a bare pointer with no length, so this empty entry has to stay last to
  // mark where the table ends.
  table.push_back(CGentry{});
  // The caller must keep the vector alive and unchanged while a printer uses its data pointer.
  return table;
}

// Keywords, separators and operators; names and literals stay.
int NotWordOrLiteral(const VogToken* t) { return t->kind < TK_NONNUM_LIT || t->kind > UW_CONSTANT_NAME; }

// The nodes, names and literals are compared: the order in which clauses
// stood and the keywords the parser keeps as tokens (IS, ARE, PIC or
// PICTURE, ...) record how the source was written, as its positions do; a
// printed program has its clauses in template order and the template's
// words.
void StripSourceForm(VogExpr* n) {
  // The null test lets the recursion pass empty argument slots without a check of its own. Symbol
  // table lists are left alone, as NormaliseTree does.
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT_LIST) return;
  // Tokens kept on the node itself are filtered by kind: those from TK_NONNUM_LIT to
  // UW_CONSTANT_NAME stay, so a lost or altered name or literal among them still shows up as a
  // difference.
  n->tail.DelIf(NotWordOrLiteral);
  // Visits argument slots by position. Only tokens and the recorded order are dropped; the child
  // nodes stay in place, so a clause missing from the print still makes the trees differ.
  for (int i = 0; i < n->ArgNo(); ++i) {
    VogArgSlot* s = n->ArgSlots(i);
    if (s == nullptr) continue;
    // Gives the slots of both trees the same order mark. Otherwise a source with FILE STATUS
    // before RECORD KEY would differ from a print that has them the other way round, though both
    // mean the same.
    s->src_order = -1;
    s->tokens.DelIf(NotWordOrLiteral);
    // The child may be null here; the first line of the function ends the recursion then.
    StripSourceForm(s->arg);
  }
}

// What one round trip leaves for the test to judge. The function makes no verdict on the trees
// itself, so both texts are kept and a mismatch can be shown.
struct Trip {
  // A code still at -1 means that its step was not reached. For example, when the first parse
  // gives no tree, print_rc and reparse_rc both stay at -1 and the test's checks on them fail.
  int parse_rc = -1, print_rc = -1, reparse_rc = -1;
  // printed and messages go into the failure output; the two TIC texts are what is compared.
  std::string printed, messages, tic_before, tic_after;
};

// Runs the steps for one case and leaves both files, src and out, for the caller, who passes them
// to cobc and then removes them. It shares its name with the struct in print_support but is a
// separate function with a smaller result.
Trip RoundTrip(const Case& c, const std::string& src, const std::string& out) {
  Trip t;
  {
    // The inner block closes the stream, and so flushes it, before the parser opens the file by
    // name. Binary mode writes the line ends as they stand in the string.
    std::ofstream os(src, std::ios::binary);
    os << c.source;
  }
  // One parser does both parses, so the print is read under the same dialect settings as the
  // source.
  VogParserImpl parser;
  // Options are declared, set from the words and then applied, in that order and only once.
  // Applying them again before the second parse could take values already resolved for new
  // choices, as the note at CopyDirFirst explains.
  parser.DeclareOptions(0xff);
  std::string bad = print_support::SetOptions(parser.options, c.options);
  // EXPECT is used here since a googletest ASSERT returns without a value and so cannot stand in a
  // function that returns a Trip. After a failure the steps below still run.
  EXPECT_EQ(bad, "");
  EXPECT_EQ(parser.ApplyOptions(nullptr), 0);
  // Declared before the printer, so it is destroyed after it: the printer holds only a pointer
  // into this vector. Passing StandIns().data() directly would leave that pointer dangling.
  std::vector<CGentry> stand_ins = StandIns();
  VogPrettyPrinterImpl printer;
  // Selects PrettyPrint mode, where the text comes from the templates. In SourcePrint mode the
  // source text would be given back and the templates would not be tested.
  printer.gen_src = 0;
  printer.primary_table = stand_ins.data();
  VogExpr* tree = nullptr;
  VogTokenList messages;
  // The code and the tree are separate results: the code may be 1 for warnings with a usable tree,
  // so the next line looks at the tree and not at the code.
  t.parse_rc = parser.Parse(VString(src.c_str()), &tree, &messages);
  if (tree == nullptr) return t;
  VString text;
  VogTokenList print_messages;
  // Must run while the tree still has its tokens and order marks, that is, before StripSourceForm
  // below.
  t.print_rc = printer.PrettyPrintToString(text, tree, &print_messages);
  // Copies by length, so the text is taken whole even if it held a zero byte.
  t.printed.assign(text.CStr(), static_cast<size_t>(text.Len()));
  t.messages = print_support::MessagesText(print_messages);
  {
    // Written even when printing reported an error, so the second parse and the failure message
    // show how far the print got. The block again closes the file before it is read.
    std::ofstream os(out, std::ios::binary);
    os << t.printed;
  }
  VogExpr* again = nullptr;
  VogTokenList reparse_messages;
  // Reads the text back from disk as a program in its own right. If no tree comes out, again stays
  // null.
  t.reparse_rc = parser.Parse(VString(out.c_str()), &again, &reparse_messages);
  // From here on both trees are changed for good and serve only the comparison. They must get the
  // same treatment, or every difference in keywords would count as a failure.
  StripSourceForm(tree);
  StripSourceForm(again);
  // Takes out positions and remaining layout, then writes the nodes as text. A null second tree
  // gives an empty string, which does not match the text of the first, so a failed second parse
  // cannot pass as equal.
  t.tic_before = print_support::NormalisedTic(tree);
  t.tic_after = print_support::NormalisedTic(again);
  // The trees belong to this function once Parse has handed them over. Deleting a null pointer is
  // allowed, so a failed second parse needs no special case.
  delete tree;
  delete again;
  return t;
}

// The first line where two TIC texts part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  // After the loop below, i is the length of the common start. With "10:A\n20:B\n" and
  // "10:A\n20:C\n" it stops at 8, on the B and the C.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Looks back from the difference for the end of the line before it: position 4 in the example,
  // so the line starts at 5.
  size_t from = a.rfind('\n', i);
  // With no line end before the difference, it lies in the first line and the start is 0.
  from = from == std::string::npos ? 0 : from + 1;
  // One start serves both texts, as they agree up to the difference, while each looks for its own
  // line end because the lines may differ in length. The example gives "20:B" and "20:C". Where
  // the last line has no line end, find returns npos, and substr cuts the huge count off at the
  // end of the text.
  return "before: " + a.substr(from, a.find('\n', i) - from) + "\nafter:  " + b.substr(from, b.find('\n', i) - from);
}

// The shell's "command -v" exits with 0 only when it finds the program; its output is thrown away
// so that the test log stays readable.
bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// Checks syntax only and builds nothing. No dialect option is passed, so cobc judges each file by
// its default settings, whatever dialect the case names. The path must not contain a single quote.
bool CobcAccepts(const std::string& path) {
  std::string cmd = "cobc -fsyntax-only '" + path + "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST(PrintTemplatesDivisions, ProgramsPrintAndParseBackToTheSameTree) {
  // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char dir_template[] = "/tmp/print_tmplaXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = dir_template;
  // Asked once before the loop. Without cobc the tree comparison still runs in full and only the
  // compile checks fall away.
  bool cobc = HaveCobc();
  if (!cobc) std::cout << "cobc (GnuCOBOL) is not installed: printed programs are not compiled\n";
  int compiled = 0;
  for (const Case& c : kCases) {
    // Names the case in every failure below, including those raised inside RoundTrip.
    SCOPED_TRACE(c.name);
    std::string src = dir + "/" + c.name + ".cbl", out = dir + "/" + c.name + ".out.cbl";
    Trip t = RoundTrip(c, src, out);
    // Code 1 means warnings only and is accepted. Anything higher means the test program itself is
    // at fault, and the ASSERT then ends the whole test, so later cases are not run.
    ASSERT_LE(t.parse_rc, 1) << "the program itself does not parse";
    EXPECT_EQ(t.print_rc, 0) << t.messages;
    // Checked apart from the code, so that a print that succeeds but still has something to say
    // also fails.
    EXPECT_EQ(t.messages, "") << t.printed;
    // Compared with the first parse and not with 0: a source that gives warnings (1) may give them
    // again, but the print may neither add an error nor lose the warnings.
    EXPECT_EQ(t.reparse_rc, t.parse_rc) << t.printed;
    // Compares with == inside EXPECT_TRUE so that a failure shows the one differing line instead
    // of two whole trees. The message is put together only when the check fails.
    EXPECT_TRUE(t.tic_before == t.tic_after) << FirstDifference(t.tic_before, t.tic_after) << "\n" << t.printed;
    // The original is tried first. If cobc refuses it, for a dialect it does not know, say, its
    // refusal of the print would prove nothing and the case is left out of the count.
    if (cobc && CobcAccepts(src)) {
      ++compiled;
      EXPECT_TRUE(CobcAccepts(out)) << "cobc refuses the printed text:\n" << t.printed;
    }
    // Both files go before the next case, since rmdir at the end removes only an empty folder.
    std::remove(src.c_str());
    std::remove(out.c_str());
  }
  rmdir(dir.c_str());
  // GnuCOBOL knows the standard and Micro Focus programs, not the others.
  if (cobc) {
    // Guards against a check that silently does nothing: if cobc refused all nine originals, no
    // print would be compiled and the loop would still pass. At least three have to get through.
    EXPECT_GE(compiled, 3);
  }
}

}  // namespace
