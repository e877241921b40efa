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
      * NUL before each byte below 0x20 of a value.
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
       WORKING-STORAGE SECTION.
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
           STOP RUN.

       WRITE-PAGETOP-PAGE.
           MOVE PT-AMOUNT TO SHOWN
           DISPLAY "P|" PT-NAME "|" SHOWN
           WRITE PAGETOP-REC AFTER ADVANCING PAGE.

       WRITE-PAGETOP-LINE.
           MOVE PT-AMOUNT TO SHOWN
           DISPLAY "P|" PT-NAME "|" SHOWN
           WRITE PAGETOP-REC AFTER ADVANCING 1 LINE.
