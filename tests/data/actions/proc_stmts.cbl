       IDENTIFICATION DIVISION.
       PROGRAM-ID. PROC1.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO DISK ORGANIZATION INDEXED
               ACCESS DYNAMIC RECORD KEY IS K.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
          05 K PIC X(4).
          05 V PIC X(4).
       WORKING-STORAGE SECTION.
       01 A PIC 9(4).
       01 B PIC 9(4).
       01 W PIC 9(4).
       01 D PIC 9(4).
       01 E PIC X(4).
       01 I PIC 9(4).
       01 J PIC 9(4).
       LINKAGE SECTION.
       01 L1 PIC X.
       01 L2 PIC X.
       01 L3 PIC X.
       01 L4 PIC X.
       PROCEDURE DIVISION USING L1 BY VALUE L2 L3 BY REFERENCE L4.
       DECLARATIVES.
       D1 SECTION.
           USE AFTER ERROR PROCEDURE ON F.
       END DECLARATIVES.
           DISPLAY E.
       P1.
           ADD A TO B GIVING W.
           ADD A TO B ON SIZE ERROR ADD W TO D
               NOT ON SIZE ERROR DISPLAY E.
           CALL "X" USING A ON EXCEPTION ADD W TO D
               NOT ON EXCEPTION DISPLAY E.
           PERFORM P2 OF S2 3 TIMES.
           PERFORM A OF R TIMES DISPLAY E END-PERFORM.
           PERFORM P1 VARYING I FROM 1 BY 1 UNTIL I > 9
               AFTER J FROM 1 BY 1 UNTIL J > 9.
           IF A = B THEN DISPLAY E ELSE DISPLAY A END-IF.
           IF A = B DISPLAY E.
           READ F INVALID KEY DISPLAY A.
           ACCEPT E FROM DATE.
           GO TO P1 DEPENDING ON I.
           GO TO.
           MOVE A TO B W.
           ENTER.
           STOP RUN.
       S2 SECTION.
       P2.
           EXIT.
       100.
           PERFORM 100.
           .
