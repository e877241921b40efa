       IDENTIFICATION DIVISION.
       PROGRAM-ID. LSORACLE.
      * Writes line-sequential files whose readings with and without
      * NUL escapes the record's layout tells apart, or which hold a TAB
      * or a form feed inside a binary or packed value, and copies each
      * record that GnuCOBOL's READ gives back (its whole record area,
      * blanks after the line's end) into a fixed-length file of the
      * same name ending in .dat: the table of each line-sequential file
      * is to equal that of its copy. Run with COB_LS_NULLS=TRUE, the
      * program writes and reads them with a NUL before each byte below
      * 0x20 of a value. redef.txt holds a 9(4) COMP before a 9(3) and a
      * text also described as 9(4) (REDEFINES); redeflf.txt a text that
      * holds a line feed before a 9(3) and such a text; twohead.txt a
      * header record with a date beside detail records with a 9(4)
      * COMP; twolow.txt a header with a date beside details of
      * LOW-VALUES before a signed number and a date; odo.txt a 9(4)
      * COMP count of S9(5) COMP-3 slots (OCCURS DEPENDING ON), the
      * slots after the count not written;
      * neither.txt 9(4) COMP values of 13 before texts; lowend.txt six
      * X fields, LOW-VALUES after two letters; tabcomp.txt a 9(4) COMP
      * of 2369 (09 41) and one of 5; tabneg.txt an S9(6)V99 COMP of
      * -161347.43 (FF 09 CD A9); ffpack.txt an S9(5)V99 COMP-3 of
      * 23456.70 (23 45 67 0C). nullrep.txt is a report written AFTER
      * ADVANCING whose second line holds a TAB inside its name; its
      * copy holds each record as written.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT REDEF-FILE ASSIGN TO "redef.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT REDEF-COPY ASSIGN TO "redef.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT REDEFLF-FILE ASSIGN TO "redeflf.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT REDEFLF-COPY ASSIGN TO "redeflf.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TWOLOW-FILE ASSIGN TO "twolow.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT TWOLOW-COPY ASSIGN TO "twolow.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TWOHEAD-FILE ASSIGN TO "twohead.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT TWOHEAD-COPY ASSIGN TO "twohead.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT ODO-FILE ASSIGN TO "odo.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT ODO-COPY ASSIGN TO "odo.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT NEITHER-FILE ASSIGN TO "neither.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT NEITHER-COPY ASSIGN TO "neither.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT LOWEND-FILE ASSIGN TO "lowend.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT LOWEND-COPY ASSIGN TO "lowend.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TABCOMP-FILE ASSIGN TO "tabcomp.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT TABCOMP-COPY ASSIGN TO "tabcomp.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TABNEG-FILE ASSIGN TO "tabneg.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT TABNEG-COPY ASSIGN TO "tabneg.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT FFPACK-FILE ASSIGN TO "ffpack.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT FFPACK-COPY ASSIGN TO "ffpack.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT NULLREP-FILE ASSIGN TO "nullrep.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT NULLREP-COPY ASSIGN TO "nullrep.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD REDEF-FILE.
       01 REDEF-REC.
          05 RD-KEY PIC X(2).
          05 RD-COUNT PIC 9(4) COMP.
          05 RD-NUMBER PIC 9(3).
          05 RD-TEXT PIC X(4).
          05 RD-CODE REDEFINES RD-TEXT PIC 9(4).
       01 REDEF-AREA PIC X(11).
       FD REDEF-COPY.
       01 REDEF-COPY-REC PIC X(11).
       FD REDEFLF-FILE.
       01 REDEFLF-REC.
          05 RL-KEY PIC X(2).
          05 RL-TEXT PIC X(4).
          05 RL-NUMBER PIC 9(3).
          05 RL-NOTE PIC X(6).
          05 RL-CODE REDEFINES RL-NOTE PIC 9(6).
       01 REDEFLF-AREA PIC X(15).
       FD REDEFLF-COPY.
       01 REDEFLF-COPY-REC PIC X(15).
       FD TWOLOW-FILE.
       01 LOW-HEAD-REC.
          05 LH-TYPE PIC X.
          05 LH-DATE PIC 9(8).
          05 LH-NAME PIC X(9).
       01 LOW-DETAIL-REC.
          05 LD-TYPE PIC X(4).
          05 LD-GAP PIC X(4).
          05 LD-AMOUNT PIC S9(6).
          05 LD-DATE PIC 9(8).
          05 LD-NAME PIC X(6).
       FD TWOLOW-COPY.
       01 TWOLOW-COPY-REC PIC X(28).
       FD TWOHEAD-FILE.
       01 HEAD-REC.
          05 HD-TYPE PIC X.
          05 HD-DATE PIC 9(8).
          05 HD-NAME PIC X(9).
       01 DETAIL-REC.
          05 DT-TYPE PIC X.
          05 DT-COUNT PIC 9(4) COMP.
          05 DT-QTY PIC 9(3).
          05 DT-NAME PIC X(12).
       FD TWOHEAD-COPY.
       01 TWOHEAD-COPY-REC PIC X(18).
       FD ODO-FILE.
       01 ODO-REC.
          05 OD-KEY PIC X(2).
          05 OD-COUNT PIC 9(4) COMP.
          05 OD-NUMBER PIC 9(3).
          05 OD-SLOT PIC S9(5) COMP-3
             OCCURS 1 TO 3 DEPENDING ON OD-COUNT.
       01 ODO-AREA PIC X(16).
       FD ODO-COPY.
       01 ODO-COPY-REC PIC X(16).
       FD NEITHER-FILE.
       01 NEITHER-REC.
          05 NT-KEY PIC X(2).
          05 NT-COUNT PIC 9(4) COMP.
          05 NT-TEXT PIC X(4).
       01 NEITHER-AREA PIC X(8).
       FD NEITHER-COPY.
       01 NEITHER-COPY-REC PIC X(8).
       FD LOWEND-FILE.
       01 LOWEND-REC.
          05 LW-FIELD PIC X OCCURS 6.
       FD LOWEND-COPY.
       01 LOWEND-COPY-REC PIC X(6).
       FD TABCOMP-FILE.
       01 TABCOMP-REC.
          05 TC-KEY PIC X(2).
          05 TC-CODE PIC 9(4) COMP.
          05 TC-TEXT PIC X(2).
       FD TABCOMP-COPY.
       01 TABCOMP-COPY-REC PIC X(6).
       FD TABNEG-FILE.
       01 TABNEG-REC.
          05 TN-KEY PIC X(2).
          05 TN-AMOUNT PIC S9(6)V99 COMP.
          05 TN-TEXT PIC X(4).
       FD TABNEG-COPY.
       01 TABNEG-COPY-REC PIC X(10).
       FD FFPACK-FILE.
       01 FFPACK-REC.
          05 FP-KEY PIC X(2).
          05 FP-AMOUNT PIC S9(5)V99 COMP-3.
          05 FP-TEXT PIC X(4).
       FD FFPACK-COPY.
       01 FFPACK-COPY-REC PIC X(10).
       FD NULLREP-FILE.
       01 NULLREP-REC.
          05 NR-NAME PIC X(10).
          05 NR-AMOUNT PIC ZZZ9.99.
          05 NR-NOTE PIC X(6).
       FD NULLREP-COPY.
       01 NULLREP-COPY-REC PIC X(23).
       PROCEDURE DIVISION.
           OPEN OUTPUT REDEF-FILE
           MOVE "AB" TO RD-KEY MOVE 5 TO RD-COUNT MOVE 123 TO RD-NUMBER
           MOVE "WX" TO RD-TEXT WRITE REDEF-REC
           MOVE "CD" TO RD-KEY MOVE 7 TO RD-COUNT MOVE 456 TO RD-NUMBER
           MOVE "YZ" TO RD-TEXT WRITE REDEF-REC
           CLOSE REDEF-FILE
           OPEN INPUT REDEF-FILE OUTPUT REDEF-COPY
           PERFORM UNTIL 1 = 0
              READ REDEF-FILE AT END EXIT PERFORM END-READ
              WRITE REDEF-COPY-REC FROM REDEF-AREA
           END-PERFORM
           CLOSE REDEF-FILE REDEF-COPY

           OPEN OUTPUT REDEFLF-FILE
           MOVE "AB" TO RL-KEY MOVE "A" TO RL-TEXT
           MOVE X"0A" TO RL-TEXT(2:1) MOVE "B" TO RL-TEXT(3:1)
           MOVE 123 TO RL-NUMBER MOVE "NSQ" TO RL-NOTE
           WRITE REDEFLF-REC
           MOVE "CD" TO RL-KEY MOVE "EF" TO RL-TEXT
           MOVE 456 TO RL-NUMBER MOVE "TUV" TO RL-NOTE
           WRITE REDEFLF-REC
           CLOSE REDEFLF-FILE
           OPEN INPUT REDEFLF-FILE OUTPUT REDEFLF-COPY
           PERFORM UNTIL 1 = 0
              READ REDEFLF-FILE AT END EXIT PERFORM END-READ
              WRITE REDEFLF-COPY-REC FROM REDEFLF-AREA
           END-PERFORM
           CLOSE REDEFLF-FILE REDEFLF-COPY

           OPEN OUTPUT TWOLOW-FILE
           MOVE SPACES TO LOW-HEAD-REC
           MOVE "H" TO LH-TYPE MOVE 20060728 TO LH-DATE
           MOVE "HEAD" TO LH-NAME WRITE LOW-HEAD-REC
           MOVE SPACES TO LOW-DETAIL-REC
           MOVE "D" TO LD-TYPE MOVE LOW-VALUES TO LD-GAP
           MOVE -939862 TO LD-AMOUNT MOVE 20260817 TO LD-DATE
           MOVE "TD" TO LD-NAME WRITE LOW-DETAIL-REC
           MOVE "D" TO LD-TYPE MOVE LOW-VALUES TO LD-GAP
           MOVE 414831 TO LD-AMOUNT MOVE 20160701 TO LD-DATE
           MOVE "VO" TO LD-NAME WRITE LOW-DETAIL-REC
           CLOSE TWOLOW-FILE
           OPEN INPUT TWOLOW-FILE OUTPUT TWOLOW-COPY
           PERFORM UNTIL 1 = 0
              READ TWOLOW-FILE AT END EXIT PERFORM END-READ
              WRITE TWOLOW-COPY-REC FROM LOW-DETAIL-REC
           END-PERFORM
           CLOSE TWOLOW-FILE TWOLOW-COPY

           OPEN OUTPUT TWOHEAD-FILE
           MOVE SPACES TO HEAD-REC
           MOVE "H" TO HD-TYPE MOVE 20240131 TO HD-DATE
           MOVE "ACME" TO HD-NAME WRITE HEAD-REC
           MOVE SPACES TO DETAIL-REC
           MOVE "D" TO DT-TYPE MOVE 5 TO DT-COUNT MOVE 123 TO DT-QTY
           MOVE "WIDGET" TO DT-NAME WRITE DETAIL-REC
           MOVE "D" TO DT-TYPE MOVE 10 TO DT-COUNT MOVE 45 TO DT-QTY
           MOVE "BOLT" TO DT-NAME WRITE DETAIL-REC
           CLOSE TWOHEAD-FILE
           OPEN INPUT TWOHEAD-FILE OUTPUT TWOHEAD-COPY
           PERFORM UNTIL 1 = 0
              READ TWOHEAD-FILE AT END EXIT PERFORM END-READ
              WRITE TWOHEAD-COPY-REC FROM HEAD-REC
           END-PERFORM
           CLOSE TWOHEAD-FILE TWOHEAD-COPY

           OPEN OUTPUT ODO-FILE
           MOVE "AB" TO OD-KEY MOVE 1 TO OD-COUNT MOVE 123 TO OD-NUMBER
           MOVE 23456 TO OD-SLOT(1) WRITE ODO-REC
           MOVE "CD" TO OD-KEY MOVE 2 TO OD-COUNT MOVE 456 TO OD-NUMBER
           MOVE 23456 TO OD-SLOT(1) MOVE -34567 TO OD-SLOT(2)
           WRITE ODO-REC
           CLOSE ODO-FILE
           OPEN INPUT ODO-FILE OUTPUT ODO-COPY
           PERFORM UNTIL 1 = 0
              READ ODO-FILE AT END EXIT PERFORM END-READ
              WRITE ODO-COPY-REC FROM ODO-AREA
           END-PERFORM
           CLOSE ODO-FILE ODO-COPY

           OPEN OUTPUT NEITHER-FILE
           MOVE "AB" TO NT-KEY MOVE 13 TO NT-COUNT
           MOVE "WXYZ" TO NT-TEXT
           WRITE NEITHER-REC
           MOVE "CD" TO NT-KEY MOVE 13 TO NT-COUNT MOVE "W" TO NT-TEXT
           WRITE NEITHER-REC
           CLOSE NEITHER-FILE
           OPEN INPUT NEITHER-FILE OUTPUT NEITHER-COPY
           PERFORM UNTIL 1 = 0
              READ NEITHER-FILE AT END EXIT PERFORM END-READ
              WRITE NEITHER-COPY-REC FROM NEITHER-AREA
           END-PERFORM
           CLOSE NEITHER-FILE NEITHER-COPY

           OPEN OUTPUT LOWEND-FILE
           MOVE "AB" TO LOWEND-REC
           MOVE LOW-VALUES TO LW-FIELD(3) LW-FIELD(4)
           WRITE LOWEND-REC
           MOVE "CD" TO LOWEND-REC MOVE LOW-VALUES TO LW-FIELD(3)
           WRITE LOWEND-REC
           CLOSE LOWEND-FILE
           OPEN INPUT LOWEND-FILE OUTPUT LOWEND-COPY
           PERFORM UNTIL 1 = 0
              READ LOWEND-FILE AT END EXIT PERFORM END-READ
              WRITE LOWEND-COPY-REC FROM LOWEND-REC
           END-PERFORM
           CLOSE LOWEND-FILE LOWEND-COPY

           OPEN OUTPUT TABCOMP-FILE
           MOVE "AB" TO TC-KEY MOVE 2369 TO TC-CODE MOVE "XY" TO TC-TEXT
           WRITE TABCOMP-REC
           MOVE "CD" TO TC-KEY MOVE 5 TO TC-CODE MOVE "ZW" TO TC-TEXT
           WRITE TABCOMP-REC
           CLOSE TABCOMP-FILE
           OPEN INPUT TABCOMP-FILE OUTPUT TABCOMP-COPY
           PERFORM UNTIL 1 = 0
              READ TABCOMP-FILE AT END EXIT PERFORM END-READ
              WRITE TABCOMP-COPY-REC FROM TABCOMP-REC
           END-PERFORM
           CLOSE TABCOMP-FILE TABCOMP-COPY

           OPEN OUTPUT TABNEG-FILE
           MOVE "AB" TO TN-KEY MOVE -161347.43 TO TN-AMOUNT
           MOVE "WXYZ" TO TN-TEXT WRITE TABNEG-REC
           CLOSE TABNEG-FILE
           OPEN INPUT TABNEG-FILE OUTPUT TABNEG-COPY
           PERFORM UNTIL 1 = 0
              READ TABNEG-FILE AT END EXIT PERFORM END-READ
              WRITE TABNEG-COPY-REC FROM TABNEG-REC
           END-PERFORM
           CLOSE TABNEG-FILE TABNEG-COPY

           OPEN OUTPUT FFPACK-FILE
           MOVE "AB" TO FP-KEY MOVE 23456.70 TO FP-AMOUNT
           MOVE "WXYZ" TO FP-TEXT WRITE FFPACK-REC
           CLOSE FFPACK-FILE
           OPEN INPUT FFPACK-FILE OUTPUT FFPACK-COPY
           PERFORM UNTIL 1 = 0
              READ FFPACK-FILE AT END EXIT PERFORM END-READ
              WRITE FFPACK-COPY-REC FROM FFPACK-REC
           END-PERFORM
           CLOSE FFPACK-FILE FFPACK-COPY

           OPEN OUTPUT NULLREP-FILE NULLREP-COPY
           MOVE SPACES TO NULLREP-REC
           MOVE "TITLE" TO NR-NAME MOVE 0 TO NR-AMOUNT
           WRITE NULLREP-COPY-REC FROM NULLREP-REC
           WRITE NULLREP-REC AFTER ADVANCING PAGE
           MOVE X"43094445" TO NR-NAME MOVE 22.25 TO NR-AMOUNT
           WRITE NULLREP-COPY-REC FROM NULLREP-REC
           WRITE NULLREP-REC AFTER ADVANCING 1 LINE
           MOVE "GH" TO NR-NAME MOVE 3 TO NR-AMOUNT MOVE "N" TO NR-NOTE
           WRITE NULLREP-COPY-REC FROM NULLREP-REC
           WRITE NULLREP-REC AFTER ADVANCING 1 LINE
           MOVE "TITLE 2" TO NR-NAME MOVE 0 TO NR-AMOUNT
           MOVE SPACES TO NR-NOTE
           WRITE NULLREP-COPY-REC FROM NULLREP-REC
           WRITE NULLREP-REC AFTER ADVANCING PAGE
           MOVE "IJ" TO NR-NAME MOVE 4 TO NR-AMOUNT
           WRITE NULLREP-COPY-REC FROM NULLREP-REC
           WRITE NULLREP-REC AFTER ADVANCING 1 LINE
           CLOSE NULLREP-FILE NULLREP-COPY
           STOP RUN.
