       IDENTIFICATION DIVISION.
       PROGRAM-ID. LSDATA.
      * Writes line-sequential files of ordinary data that hold NULs and
      * binary values, and printed reports, then lists their records,
      * one a line, fields separated by '|'. filler.txt holds a field of
      * LOW-VALUES before blank fields at the record's end (each line
      * ends in NULs); binary.txt a 9(4) COMP and an S9(5)V99 COMP-3
      * field; both are listed as GnuCOBOL's READ gives them back.
      * pagetop.txt is a report whose first line, written AFTER
      * ADVANCING PAGE, fills the 30-byte record with its page mark, and
      * whose second page mark joins two lines longer than the record;
      * short.txt a report of 60-byte records whose lines, joined at a
      * page mark, are still shorter than the record. fixed.dat holds
      * 10 records of 50 bytes without line ends. Reports are listed as
      * written. comp3.txt holds S9(3) COMP-3 values whose last byte is
      * a form feed (10, 0, 100) or a carriage return (-10); complf.txt
      * 9(4) COMP values whose last byte is a line feed (10), a carriage
      * return (13), a form feed (12) or a TAB (9), and one of 300 (01
      * 2C). Both are listed as GnuCOBOL's READ gives them back: run
      * with COB_LS_NULLS=TRUE, the program writes and reads them with a
      * NUL before each byte below 0x20 of a value, as it does the files
      * that follow, each listed as READ gives it back (a line feed of a
      * value shown as '~'). proof.txt holds a LOW-VALUES filler and a
      * 9(4) COMP of 1 and 10, prooflf.txt a 9(9) COMP and a text that
      * holds a line feed; mfshape.txt a 9(4) COMP of 5 before a 9(3)
      * and a text; single.txt one record of a 9(4) COMP of 10 between
      * texts; lftext.txt a text that holds a line feed before a 9(4);
      * comp13.txt 9(4) COMP values of 13 and 12 before a short text;
      * tabbin.txt a 9(4) COMP of 265 (01 09) between texts.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FILLER-FILE ASSIGN TO "filler.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT BINARY-FILE ASSIGN TO "binary.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT PAGETOP-FILE ASSIGN TO "pagetop.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT SHORT-FILE ASSIGN TO "short.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT FIXED-FILE ASSIGN TO "fixed.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT COMP3-FILE ASSIGN TO "comp3.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT COMPLF-FILE ASSIGN TO "complf.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT PROOF-FILE ASSIGN TO "proof.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT PROOFLF-FILE ASSIGN TO "prooflf.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT MFSHAPE-FILE ASSIGN TO "mfshape.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT SINGLE-FILE ASSIGN TO "single.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT LFTEXT-FILE ASSIGN TO "lftext.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT COMP13-FILE ASSIGN TO "comp13.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT TABBIN-FILE ASSIGN TO "tabbin.txt"
               ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD FILLER-FILE.
       01 FILLER-REC.
          05 FL-ID PIC 9.
          05 FL-NAME PIC X(6).
          05 FL-GAP PIC X(3).
          05 FL-NOTE PIC X(4).
       FD BINARY-FILE.
       01 BINARY-REC.
          05 BN-CODE PIC 9(4) COMP.
          05 BN-NAME PIC X(8).
          05 BN-AMOUNT PIC S9(5)V99 COMP-3.
       FD PAGETOP-FILE.
       01 PAGETOP-REC.
          05 PT-NAME PIC X(20).
          05 PT-AMOUNT PIC ZZZ9.99.
          05 PT-TAIL PIC X(3).
       FD SHORT-FILE.
       01 SHORT-REC.
          05 SH-NAME PIC X(20).
          05 SH-AMOUNT PIC ZZZ9.99.
          05 SH-TAIL PIC X(33).
       FD FIXED-FILE.
       01 FIXED-REC.
          05 FX-ID PIC 9(4).
          05 FX-NAME PIC X(46).
       FD COMP3-FILE.
       01 COMP3-REC.
          05 C3-AMOUNT PIC S9(3) COMP-3.
          05 C3-NAME PIC X(4).
       FD COMPLF-FILE.
       01 COMPLF-REC.
          05 CL-A PIC X(2).
          05 CL-CODE PIC 9(4) COMP.
          05 CL-B PIC X(2).
       FD PROOF-FILE.
       01 PROOF-REC.
          05 PF-KEY PIC X(2).
          05 PF-GAP PIC X(2).
          05 PF-COUNT PIC 9(4) COMP.
          05 PF-NOTE PIC X(4).
       FD PROOFLF-FILE.
       01 PROOFLF-REC.
          05 PL-KEY PIC X(2).
          05 PL-COUNT PIC 9(9) COMP.
          05 PL-TEXT PIC X(6).
       FD MFSHAPE-FILE.
       01 MFSHAPE-REC.
          05 MS-KEY PIC X(2).
          05 MS-COUNT PIC 9(4) COMP.
          05 MS-NUMBER PIC 9(3).
          05 MS-TEXT PIC X(10).
       FD SINGLE-FILE.
       01 SINGLE-REC.
          05 SG-A PIC X(2).
          05 SG-CODE PIC 9(4) COMP.
          05 SG-B PIC X(2).
       FD LFTEXT-FILE.
       01 LFTEXT-REC.
          05 LT-KEY PIC X(4).
          05 LT-TEXT PIC X(6).
          05 LT-NUMBER PIC 9(4).
       FD COMP13-FILE.
       01 COMP13-REC.
          05 CR-KEY PIC X(2).
          05 CR-CODE PIC 9(4) COMP.
          05 CR-TEXT PIC X(4).
       FD TABBIN-FILE.
       01 TABBIN-REC.
          05 TB-A PIC X(2).
          05 TB-CODE PIC 9(4) COMP.
          05 TB-B PIC X(2).
       WORKING-STORAGE SECTION.
       01 SHOWN-TEXT PIC X(6).
       01 I PIC 99.
       01 SHOWN PIC -(6)9.99.
       01 NAMES-LIST.
          05 FILLER PIC X(6) VALUE "ALPHA ".
          05 FILLER PIC X(6) VALUE "BETA  ".
          05 FILLER PIC X(6) VALUE "GAMMA ".
       01 NAMES REDEFINES NAMES-LIST PIC X(6) OCCURS 3.
       PROCEDURE DIVISION.
           OPEN OUTPUT FILLER-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3
              MOVE I TO FL-ID
              MOVE NAMES(I) TO FL-NAME
              MOVE LOW-VALUES TO FL-GAP
              MOVE SPACES TO FL-NOTE
              WRITE FILLER-REC
           END-PERFORM
           CLOSE FILLER-FILE
           OPEN INPUT FILLER-FILE
           PERFORM UNTIL 1 = 0
              READ FILLER-FILE AT END EXIT PERFORM END-READ
              DISPLAY "L|" FL-ID "|" FL-NAME "|" FL-NOTE
           END-PERFORM
           CLOSE FILLER-FILE

           OPEN OUTPUT BINARY-FILE
           MOVE 2 TO BN-CODE MOVE "ROSSI" TO BN-NAME
           MOVE 12.34 TO BN-AMOUNT WRITE BINARY-REC
           MOVE 3 TO BN-CODE MOVE "AFFITTO" TO BN-NAME
           MOVE 100 TO BN-AMOUNT WRITE BINARY-REC
           MOVE 1 TO BN-CODE MOVE "NERI" TO BN-NAME
           MOVE -0.05 TO BN-AMOUNT WRITE BINARY-REC
           CLOSE BINARY-FILE
           OPEN INPUT BINARY-FILE
           PERFORM UNTIL 1 = 0
              READ BINARY-FILE AT END EXIT PERFORM END-READ
              MOVE BN-AMOUNT TO SHOWN
              DISPLAY "B|" BN-CODE "|" BN-NAME "|" SHOWN
           END-PERFORM
           CLOSE BINARY-FILE

           OPEN OUTPUT PAGETOP-FILE
           MOVE "PAGE ONE  HEADER" TO PT-NAME MOVE 12.5 TO PT-AMOUNT
           MOVE "XY" TO PT-TAIL
           PERFORM WRITE-PAGETOP-PAGE
           MOVE "ITEM 01" TO PT-NAME MOVE 1 TO PT-AMOUNT
           MOVE SPACES TO PT-TAIL
           PERFORM WRITE-PAGETOP-LINE
           MOVE "ITEM 02" TO PT-NAME MOVE 2 TO PT-AMOUNT
           PERFORM WRITE-PAGETOP-LINE
           MOVE "PAGE TWO  HEADER" TO PT-NAME MOVE 25 TO PT-AMOUNT
           MOVE "XY" TO PT-TAIL
           PERFORM WRITE-PAGETOP-PAGE
           MOVE "ITEM 03" TO PT-NAME MOVE 3 TO PT-AMOUNT
           MOVE SPACES TO PT-TAIL
           PERFORM WRITE-PAGETOP-LINE
           CLOSE PAGETOP-FILE

           OPEN OUTPUT SHORT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 7
              MOVE SPACES TO SHORT-REC
              STRING "ITEM " I DELIMITED BY SIZE INTO SH-NAME
              MOVE I TO SH-AMOUNT
              MOVE SH-AMOUNT TO SHOWN
              DISPLAY "S|" SH-NAME "|" SHOWN
              IF FUNCTION MOD(I, 3) = 1
                 WRITE SHORT-REC AFTER ADVANCING PAGE
              ELSE
                 WRITE SHORT-REC AFTER ADVANCING 1 LINE
              END-IF
           END-PERFORM
           CLOSE SHORT-FILE

           OPEN OUTPUT FIXED-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 10
              MOVE I TO FX-ID
              MOVE "CUSTOMER" TO FX-NAME
              WRITE FIXED-REC
           END-PERFORM
           CLOSE FIXED-FILE

           OPEN OUTPUT COMP3-FILE
           MOVE 10 TO C3-AMOUNT MOVE "ABCD" TO C3-NAME WRITE COMP3-REC
           MOVE 25 TO C3-AMOUNT MOVE "EFGH" TO C3-NAME WRITE COMP3-REC
           MOVE 0 TO C3-AMOUNT MOVE "IJKL" TO C3-NAME WRITE COMP3-REC
           MOVE -10 TO C3-AMOUNT MOVE "MNOP" TO C3-NAME WRITE COMP3-REC
           MOVE 100 TO C3-AMOUNT MOVE "QRST" TO C3-NAME WRITE COMP3-REC
           CLOSE COMP3-FILE
           OPEN INPUT COMP3-FILE
           PERFORM UNTIL 1 = 0
              READ COMP3-FILE AT END EXIT PERFORM END-READ
              DISPLAY "K|" C3-AMOUNT "|" C3-NAME
           END-PERFORM
           CLOSE COMP3-FILE

           OPEN OUTPUT COMPLF-FILE
           MOVE "AB" TO CL-A MOVE 10 TO CL-CODE MOVE "CD" TO CL-B
           WRITE COMPLF-REC
           MOVE "EF" TO CL-A MOVE 13 TO CL-CODE MOVE "GH" TO CL-B
           WRITE COMPLF-REC
           MOVE "IJ" TO CL-A MOVE 12 TO CL-CODE MOVE "KL" TO CL-B
           WRITE COMPLF-REC
           MOVE "MN" TO CL-A MOVE 300 TO CL-CODE MOVE "OP" TO CL-B
           WRITE COMPLF-REC
           MOVE "QR" TO CL-A MOVE 9 TO CL-CODE MOVE "ST" TO CL-B
           WRITE COMPLF-REC
           CLOSE COMPLF-FILE
           OPEN INPUT COMPLF-FILE
           PERFORM UNTIL 1 = 0
              READ COMPLF-FILE AT END EXIT PERFORM END-READ
              DISPLAY "N|" CL-A "|" CL-CODE "|" CL-B
           END-PERFORM
           CLOSE COMPLF-FILE

           OPEN OUTPUT PROOF-FILE
           MOVE LOW-VALUES TO PROOF-REC
           MOVE "AB" TO PF-KEY MOVE 1 TO PF-COUNT MOVE "W" TO PF-NOTE
           WRITE PROOF-REC
           MOVE LOW-VALUES TO PROOF-REC
           MOVE "CD" TO PF-KEY MOVE 10 TO PF-COUNT MOVE "V" TO PF-NOTE
           WRITE PROOF-REC
           CLOSE PROOF-FILE
           OPEN INPUT PROOF-FILE
           PERFORM UNTIL 1 = 0
              READ PROOF-FILE AT END EXIT PERFORM END-READ
              DISPLAY "A|" PF-KEY "|" PF-COUNT "|" PF-NOTE
           END-PERFORM
           CLOSE PROOF-FILE

           OPEN OUTPUT PROOFLF-FILE
           MOVE "AB" TO PL-KEY MOVE 5 TO PL-COUNT MOVE "CDEF" TO PL-TEXT
           WRITE PROOFLF-REC
           MOVE "EF" TO PL-KEY MOVE 7 TO PL-COUNT MOVE "GH" TO PL-TEXT
           MOVE X"0A" TO PL-TEXT(3:1)
           WRITE PROOFLF-REC
           MOVE "IJ" TO PL-KEY MOVE 12 TO PL-COUNT MOVE "KL" TO PL-TEXT
           WRITE PROOFLF-REC
           CLOSE PROOFLF-FILE
           OPEN INPUT PROOFLF-FILE
           PERFORM UNTIL 1 = 0
              READ PROOFLF-FILE AT END EXIT PERFORM END-READ
              MOVE PL-TEXT TO SHOWN-TEXT
              INSPECT SHOWN-TEXT REPLACING ALL X"0A" BY "~"
              DISPLAY "E|" PL-KEY "|" PL-COUNT "|" SHOWN-TEXT
           END-PERFORM
           CLOSE PROOFLF-FILE

           OPEN OUTPUT MFSHAPE-FILE
           MOVE "AB" TO MS-KEY MOVE 5 TO MS-COUNT MOVE 123 TO MS-NUMBER
           MOVE "HELLO" TO MS-TEXT WRITE MFSHAPE-REC
           CLOSE MFSHAPE-FILE
           OPEN INPUT MFSHAPE-FILE
           PERFORM UNTIL 1 = 0
              READ MFSHAPE-FILE AT END EXIT PERFORM END-READ
              DISPLAY "M|" MS-KEY "|" MS-COUNT "|" MS-NUMBER "|"
                 MS-TEXT
           END-PERFORM
           CLOSE MFSHAPE-FILE

           OPEN OUTPUT SINGLE-FILE
           MOVE "AB" TO SG-A MOVE 10 TO SG-CODE MOVE "CD" TO SG-B
           WRITE SINGLE-REC
           CLOSE SINGLE-FILE
           OPEN INPUT SINGLE-FILE
           PERFORM UNTIL 1 = 0
              READ SINGLE-FILE AT END EXIT PERFORM END-READ
              DISPLAY "G|" SG-A "|" SG-CODE "|" SG-B
           END-PERFORM
           CLOSE SINGLE-FILE

           OPEN OUTPUT LFTEXT-FILE
           MOVE "AAAA" TO LT-KEY MOVE "B" TO LT-TEXT
           MOVE X"0A" TO LT-TEXT(2:1) MOVE "CDE" TO LT-TEXT(3:3)
           MOVE 1 TO LT-NUMBER WRITE LFTEXT-REC
           CLOSE LFTEXT-FILE
           OPEN INPUT LFTEXT-FILE
           PERFORM UNTIL 1 = 0
              READ LFTEXT-FILE AT END EXIT PERFORM END-READ
              MOVE LT-TEXT TO SHOWN-TEXT
              INSPECT SHOWN-TEXT REPLACING ALL X"0A" BY "~"
              DISPLAY "T|" LT-KEY "|" SHOWN-TEXT "|" LT-NUMBER
           END-PERFORM
           CLOSE LFTEXT-FILE

           OPEN OUTPUT COMP13-FILE
           MOVE "AB" TO CR-KEY MOVE 13 TO CR-CODE MOVE "G" TO CR-TEXT
           WRITE COMP13-REC
           MOVE "CD" TO CR-KEY MOVE 12 TO CR-CODE MOVE "H" TO CR-TEXT
           WRITE COMP13-REC
           CLOSE COMP13-FILE
           OPEN INPUT COMP13-FILE
           PERFORM UNTIL 1 = 0
              READ COMP13-FILE AT END EXIT PERFORM END-READ
              DISPLAY "R|" CR-KEY "|" CR-CODE "|" CR-TEXT
           END-PERFORM
           CLOSE COMP13-FILE

           OPEN OUTPUT TABBIN-FILE
           MOVE "AB" TO TB-A MOVE 265 TO TB-CODE MOVE "CD" TO TB-B
           WRITE TABBIN-REC
           CLOSE TABBIN-FILE
           OPEN INPUT TABBIN-FILE
           PERFORM UNTIL 1 = 0
              READ TABBIN-FILE AT END EXIT PERFORM END-READ
              DISPLAY "X|" TB-A "|" TB-CODE "|" TB-B
           END-PERFORM
           CLOSE TABBIN-FILE
           STOP RUN.

       WRITE-PAGETOP-PAGE.
           MOVE PT-AMOUNT TO SHOWN
           DISPLAY "P|" PT-NAME "|" SHOWN
           WRITE PAGETOP-REC AFTER ADVANCING PAGE.

       WRITE-PAGETOP-LINE.
           MOVE PT-AMOUNT TO SHOWN
           DISPLAY "P|" PT-NAME "|" SHOWN
           WRITE PAGETOP-REC AFTER ADVANCING 1 LINE.
