       IDENTIFICATION DIVISION.
       PROGRAM-ID. LSWRITERS.
      * Writes line-sequential files whose reading the whole file
      * decides, each beside a fixed-length file of the same name
      * ending in .dat that holds the records as written (the same
      * records written ORGANIZATION SEQUENTIAL). With cobc's defaults
      * a binary or packed value's bytes are written as they are, line
      * feeds and carriage returns among them; run with COB_LS_NULLS
      * set, each byte below 0x20 has a NUL before it.
      * onerec.txt: 9(4), S9(4) COMP, X(6), S9(5) COMP-3, 9(4) COMP
      *   holding 0001/10/ABCDEF/+12/10.
      * small.txt: 9(5), X(3), S9(9) COMP holding 0 to 31, X(8).
      * firstbin.txt: 9(4) COMP, X(3), 9(4) COMP, 9(3) holding
      *   1/ABC/2570/123 and 2/DEF/7/456.
      * fourlf.txt: one S9(9) COMP holding 168430090 and 5.
      * ledger.txt: a header (X, 9(8), X(10)) and 40 details (X,
      *   9(6), S9(4) COMP, S9(7)V99 COMP-3, 9V999, X(8)).
      * lastrec.txt: 4 records of X(2), 9(4), S9(4) COMP, X(12),
      *   9(5), the last one's COMP 10 before a name of LOW-VALUES.
      * crend.txt: X(4), 9(3), 9(4) COMP holding 13, 3341, 7 and 300;
      *   crpack.txt: X(4), 9(3), S9(5)V99 COMP-3, -12.50 among them.
      * keys.txt: key X(6) of digits, name X(12) of letters, 9(6)V99
      *   COMP holding 168430090 among others, X(6).
      * slots.txt: 9(4) COMP-5 OCCURS 200 holding 2561 (01 0A), 5
      *   records.
      * notes.txt: a detail (D, X(6) of digits, S9(4) COMP, S9(5)V99
      *   COMP-3, X(10)) and a note (N, X(22)) as long as it.
      * counted.txt: X(4), a 9(2) count, OCCURS 1 TO 6 DEPENDING ON
      *   it of 9(4) COMP and X(3), 40 records.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT ONE-FILE ASSIGN TO "onerec.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT ONE-COPY ASSIGN TO "onerec.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT SMALL-FILE ASSIGN TO "small.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT SMALL-COPY ASSIGN TO "small.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT FIRST-FILE ASSIGN TO "firstbin.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT FIRST-COPY ASSIGN TO "firstbin.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT FOUR-FILE ASSIGN TO "fourlf.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT FOUR-COPY ASSIGN TO "fourlf.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT LEDGER-FILE ASSIGN TO "ledger.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT LEDGER-COPY ASSIGN TO "ledger.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT LAST-FILE ASSIGN TO "lastrec.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT LAST-COPY ASSIGN TO "lastrec.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT CREND-FILE ASSIGN TO "crend.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT CREND-COPY ASSIGN TO "crend.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT CRPACK-FILE ASSIGN TO "crpack.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT CRPACK-COPY ASSIGN TO "crpack.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT KEYS-FILE ASSIGN TO "keys.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT KEYS-COPY ASSIGN TO "keys.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT SLOTS-FILE ASSIGN TO "slots.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT SLOTS-COPY ASSIGN TO "slots.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT NOTES-FILE ASSIGN TO "notes.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT NOTES-COPY ASSIGN TO "notes.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT COUNTED-FILE ASSIGN TO "counted.txt"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT COUNTED-COPY ASSIGN TO "counted.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD ONE-FILE.
       01 ONE-REC.
          05 ON-NUM PIC 9(4).
          05 ON-BIN PIC S9(4) COMP.
          05 ON-TEXT PIC X(6).
          05 ON-PK PIC S9(5) COMP-3.
          05 ON-CNT PIC 9(4) COMP.
       FD ONE-COPY.
       01 ONE-COPY-REC PIC X(17).
       FD SMALL-FILE.
       01 SMALL-REC.
          05 SM-NUM PIC 9(5).
          05 SM-CODE PIC X(3).
          05 SM-BIN PIC S9(9) COMP.
          05 SM-NAME PIC X(8).
       FD SMALL-COPY.
       01 SMALL-COPY-REC PIC X(20).
       FD FIRST-FILE.
       01 FIRST-REC.
          05 FB-ID PIC 9(4) COMP.
          05 FB-TEXT PIC X(3).
          05 FB-BIN PIC 9(4) COMP.
          05 FB-NUM PIC 9(3).
       FD FIRST-COPY.
       01 FIRST-COPY-REC PIC X(10).
       FD FOUR-FILE.
       01 FOUR-REC.
          05 FO-BIN PIC S9(9) COMP.
       FD FOUR-COPY.
       01 FOUR-COPY-REC PIC X(4).
       FD LEDGER-FILE.
       01 LEDGER-HEAD.
          05 LH-TYPE PIC X.
          05 LH-DATE PIC 9(8).
          05 LH-NAME PIC X(10).
       01 LEDGER-DETAIL.
          05 LD-TYPE PIC X.
          05 LD-KEY PIC 9(6).
          05 LD-QTY PIC S9(4) COMP.
          05 LD-AMT PIC S9(7)V99 COMP-3.
          05 LD-RATE PIC 9V999.
          05 LD-NAME PIC X(8).
       FD LEDGER-COPY.
       01 LEDGER-COPY-REC PIC X(26).
       FD LAST-FILE.
       01 LAST-REC.
          05 LA-CODE PIC X(2).
          05 LA-NUM PIC 9(4).
          05 LA-BIN PIC S9(4) COMP.
          05 LA-NAME PIC X(12).
          05 LA-QTY PIC 9(5).
       FD LAST-COPY.
       01 LAST-COPY-REC PIC X(25).
       FD CREND-FILE.
       01 CREND-REC.
          05 CE-KEY PIC X(4).
          05 CE-NUM PIC 9(3).
          05 CE-BIN PIC 9(4) COMP.
       FD CREND-COPY.
       01 CREND-COPY-REC PIC X(9).
       FD CRPACK-FILE.
       01 CRPACK-REC.
          05 CP-KEY PIC X(4).
          05 CP-NUM PIC 9(3).
          05 CP-AMT PIC S9(5)V99 COMP-3.
       FD CRPACK-COPY.
       01 CRPACK-COPY-REC PIC X(11).
       FD KEYS-FILE.
       01 KEYS-REC.
          05 KY-KEY PIC X(6).
          05 KY-NAME PIC X(12).
          05 KY-AMT PIC 9(6)V99 COMP.
          05 KY-CODE PIC X(6).
       FD KEYS-COPY.
       01 KEYS-COPY-REC PIC X(28).
       FD SLOTS-FILE.
       01 SLOTS-REC.
          05 SL-SLOT PIC 9(4) COMP-5 OCCURS 200.
       FD SLOTS-COPY.
       01 SLOTS-COPY-REC PIC X(400).
       FD NOTES-FILE.
       01 NOTES-DETAIL.
          05 ND-TYPE PIC X.
          05 ND-KEY PIC X(6).
          05 ND-QTY PIC S9(4) COMP.
          05 ND-AMT PIC S9(5)V99 COMP-3.
          05 ND-NAME PIC X(10).
       01 NOTES-NOTE.
          05 NN-TYPE PIC X.
          05 NN-TEXT PIC X(22).
       FD NOTES-COPY.
       01 NOTES-COPY-REC PIC X(23).
       FD COUNTED-FILE.
       01 COUNTED-REC.
          05 CO-CODE PIC X(4).
          05 CO-CNT PIC 9(2).
          05 CO-SLOT OCCURS 1 TO 6 DEPENDING ON CO-CNT.
             10 CO-VAL PIC 9(4) COMP.
             10 CO-TAG PIC X(3).
       FD COUNTED-COPY.
       01 COUNTED-COPY-REC PIC X(36).
       WORKING-STORAGE SECTION.
       01 I PIC 9(4).
       01 K PIC 9(6).
       01 NAME-VALUES.
          05 FILLER PIC X(8) VALUE "ROSS".
          05 FILLER PIC X(8) VALUE "BIAN".
          05 FILLER PIC X(8) VALUE "VERD".
          05 FILLER PIC X(8) VALUE "NERI".
          05 FILLER PIC X(8) VALUE "GIAL".
       01 NAME-TABLE REDEFINES NAME-VALUES.
          05 NAME-OF PIC X(8) OCCURS 5.
       01 CR-VALUES.
          05 FILLER PIC 9(4) COMP VALUE 13.
          05 FILLER PIC 9(4) COMP VALUE 3341.
          05 FILLER PIC 9(4) COMP VALUE 7.
          05 FILLER PIC 9(4) COMP VALUE 300.
       01 CR-TABLE REDEFINES CR-VALUES.
          05 CR-OF PIC 9(4) COMP OCCURS 4.
       01 J PIC 9(4).
       01 TAG-VALUES PIC X(12) VALUE "QKFZ0RWYMLUZ".
       PROCEDURE DIVISION.
           OPEN OUTPUT ONE-FILE ONE-COPY
           MOVE 1 TO ON-NUM MOVE 10 TO ON-BIN MOVE "ABCDEF" TO ON-TEXT
           MOVE 12 TO ON-PK MOVE 10 TO ON-CNT
           WRITE ONE-REC WRITE ONE-COPY-REC FROM ONE-REC
           CLOSE ONE-FILE ONE-COPY

           OPEN OUTPUT SMALL-FILE SMALL-COPY
           PERFORM VARYING I FROM 0 BY 1 UNTIL I > 31
              COMPUTE SM-NUM = I * 317 + 41
              MOVE "K" TO SM-CODE MOVE I TO SM-CODE(2:2)
              MOVE I TO SM-BIN
              MOVE NAME-OF(FUNCTION MOD(I, 5) + 1) TO SM-NAME
              WRITE SMALL-REC WRITE SMALL-COPY-REC FROM SMALL-REC
           END-PERFORM
           CLOSE SMALL-FILE SMALL-COPY

           OPEN OUTPUT FIRST-FILE FIRST-COPY
           MOVE 1 TO FB-ID MOVE "ABC" TO FB-TEXT MOVE 2570 TO FB-BIN
           MOVE 123 TO FB-NUM
           WRITE FIRST-REC WRITE FIRST-COPY-REC FROM FIRST-REC
           MOVE 2 TO FB-ID MOVE "DEF" TO FB-TEXT MOVE 7 TO FB-BIN
           MOVE 456 TO FB-NUM
           WRITE FIRST-REC WRITE FIRST-COPY-REC FROM FIRST-REC
           CLOSE FIRST-FILE FIRST-COPY

           OPEN OUTPUT FOUR-FILE FOUR-COPY
           MOVE 168430090 TO FO-BIN
           WRITE FOUR-REC WRITE FOUR-COPY-REC FROM FOUR-REC
           MOVE 5 TO FO-BIN
           WRITE FOUR-REC WRITE FOUR-COPY-REC FROM FOUR-REC
           CLOSE FOUR-FILE FOUR-COPY

           OPEN OUTPUT LEDGER-FILE LEDGER-COPY
           MOVE SPACES TO LEDGER-COPY-REC
           MOVE "H" TO LH-TYPE MOVE 20240131 TO LH-DATE
           MOVE "LEDGER" TO LH-NAME
           WRITE LEDGER-HEAD WRITE LEDGER-COPY-REC FROM LEDGER-HEAD
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 40
              MOVE "D" TO LD-TYPE COMPUTE LD-KEY = I * 713
              COMPUTE LD-QTY = I * 7 + 3
              IF FUNCTION MOD(I, 3) = 0 MOVE 10 TO LD-QTY END-IF
              COMPUTE LD-AMT = I * 1234.56 - 25000
              IF FUNCTION MOD(I, 4) = 0 MOVE -100.50 TO LD-AMT END-IF
              COMPUTE LD-RATE = I / 13
              MOVE NAME-OF(FUNCTION MOD(I, 5) + 1) TO LD-NAME
              WRITE LEDGER-DETAIL
              WRITE LEDGER-COPY-REC FROM LEDGER-DETAIL
           END-PERFORM
           CLOSE LEDGER-FILE LEDGER-COPY

           OPEN OUTPUT LAST-FILE LAST-COPY
           MOVE LOW-VALUES TO LA-CODE MOVE 2531 TO LA-NUM
           MOVE 226 TO LA-BIN MOVE "ANNA AN" TO LA-NAME
           MOVE 58574 TO LA-QTY
           WRITE LAST-REC WRITE LAST-COPY-REC FROM LAST-REC
           MOVE "0" TO LA-CODE MOVE 3038 TO LA-NUM
           MOVE 171 TO LA-BIN MOVE "SOUTH ST" TO LA-NAME
           MOVE 2452 TO LA-QTY
           WRITE LAST-REC WRITE LAST-COPY-REC FROM LAST-REC
           MOVE "BF" TO LA-CODE MOVE 2683 TO LA-NUM
           MOVE 158 TO LA-BIN MOVE "ANNA JONE" TO LA-NAME
           MOVE 97070 TO LA-QTY
           WRITE LAST-REC WRITE LAST-COPY-REC FROM LAST-REC
           MOVE "KY" TO LA-CODE MOVE 2571 TO LA-NUM
           MOVE 10 TO LA-BIN MOVE LOW-VALUES TO LA-NAME
           MOVE 41860 TO LA-QTY
           WRITE LAST-REC WRITE LAST-COPY-REC FROM LAST-REC
           CLOSE LAST-FILE LAST-COPY

           OPEN OUTPUT CREND-FILE CREND-COPY
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              MOVE "RC" TO CE-KEY MOVE I TO CE-KEY(3:2)
              COMPUTE CE-NUM = I * 111
              MOVE CR-OF(FUNCTION MOD(I, 4) + 1) TO CE-BIN
              WRITE CREND-REC WRITE CREND-COPY-REC FROM CREND-REC
           END-PERFORM
           CLOSE CREND-FILE CREND-COPY

           OPEN OUTPUT CRPACK-FILE CRPACK-COPY
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              MOVE "PK" TO CP-KEY MOVE I TO CP-KEY(3:2)
              COMPUTE CP-NUM = I * 111
              COMPUTE CP-AMT = I * 3.21
              IF FUNCTION MOD(I, 3) = 0 MOVE -12.50 TO CP-AMT END-IF
              WRITE CRPACK-REC WRITE CRPACK-COPY-REC FROM CRPACK-REC
           END-PERFORM
           CLOSE CRPACK-FILE CRPACK-COPY

           OPEN OUTPUT KEYS-FILE KEYS-COPY
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 12
              COMPUTE K = I * 40961 MOVE K TO KY-KEY
              MOVE NAME-OF(FUNCTION MOD(I, 5) + 1) TO KY-NAME
              COMPUTE KY-AMT = I * 1000.01
              IF FUNCTION MOD(I, 3) = 0 MOVE 1684300.90 TO KY-AMT
              END-IF
              MOVE "CODE" TO KY-CODE MOVE I TO KY-CODE(5:2)
              WRITE KEYS-REC WRITE KEYS-COPY-REC FROM KEYS-REC
           END-PERFORM
           CLOSE KEYS-FILE KEYS-COPY

           OPEN OUTPUT SLOTS-FILE SLOTS-COPY
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 200
              MOVE 2561 TO SL-SLOT(I)
           END-PERFORM
           PERFORM 5 TIMES
              WRITE SLOTS-REC WRITE SLOTS-COPY-REC FROM SLOTS-REC
           END-PERFORM
           CLOSE SLOTS-FILE SLOTS-COPY

           OPEN OUTPUT NOTES-FILE NOTES-COPY
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 24
              IF FUNCTION MOD(I, 4) = 0
                 MOVE "N" TO NN-TYPE
                 MOVE "NOTE ON THE ITEMS" TO NN-TEXT
                 MOVE I TO NN-TEXT(19:2)
                 WRITE NOTES-NOTE WRITE NOTES-COPY-REC FROM NOTES-NOTE
              ELSE
                 MOVE "D" TO ND-TYPE COMPUTE K = I * 1313
                 MOVE K TO ND-KEY COMPUTE ND-QTY = I
                 COMPUTE ND-AMT = I * 0.05
                 MOVE NAME-OF(FUNCTION MOD(I, 5) + 1) TO ND-NAME
                 WRITE NOTES-DETAIL
                 WRITE NOTES-COPY-REC FROM NOTES-DETAIL
              END-IF
           END-PERFORM
           CLOSE NOTES-FILE NOTES-COPY

           OPEN OUTPUT COUNTED-FILE COUNTED-COPY
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 40
              MOVE "CD" TO CO-CODE MOVE I TO CO-CODE(3:2)
              COMPUTE CO-CNT = FUNCTION MOD(I, 6) + 1
              PERFORM VARYING J FROM 1 BY 1 UNTIL J > CO-CNT
                 COMPUTE CO-VAL(J) = I * 97 + J * 13
                 IF FUNCTION MOD(I + J, 9) = 0 MOVE 10 TO CO-VAL(J)
                 END-IF
                 IF FUNCTION MOD(I + J, 11) = 0
                    MOVE 2560 TO CO-VAL(J)
                 END-IF
                 MOVE TAG-VALUES(FUNCTION MOD(I + J, 10) + 1:3)
                   TO CO-TAG(J)
              END-PERFORM
              MOVE SPACES TO COUNTED-COPY-REC
              WRITE COUNTED-REC WRITE COUNTED-COPY-REC FROM COUNTED-REC
           END-PERFORM
           CLOSE COUNTED-FILE COUNTED-COPY
           STOP RUN.
