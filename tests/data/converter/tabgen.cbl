       IDENTIFICATION DIVISION.
       PROGRAM-ID. TABGEN.
      * Writes a fixed-length sequential file with fields of many
      * usages and a line-sequential file, and lists every value it
      * wrote, one record a line, fields separated by '|'.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FIX-FILE ASSIGN TO "fixed.dat"
               ORGANIZATION IS SEQUENTIAL.
           SELECT LIN-FILE ASSIGN TO "lines.dat"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  FIX-FILE.
       01  FIX-REC.
           05 F-NAME        PIC X(20).
           05 F-COUNT       PIC 9(5).
           05 F-SIGNED      PIC S9(5)V99.
           05 F-LEAD        PIC S9(4) SIGN LEADING SEPARATE.
           05 F-PACKED      PIC S9(7)V99 COMP-3.
           05 F-BIN         PIC S9(9) COMP.
           05 F-NATIVE      PIC 9(4) COMP-5.
           05 F-DATE        PIC 9(8).
           05 F-BIG         PIC S9(16)V99 COMP-3.
           05 F-NOTE        PIC X(300).
       FD  LIN-FILE.
       01  LIN-REC.
           05 L-NAME        PIC X(20).
           05 L-QTY         PIC 9(5).
           05 L-AMOUNT      PIC S9(5)V99 SIGN TRAILING SEPARATE.
           05 L-TEXT        PIC X(30).
       WORKING-STORAGE SECTION.
       01  I                PIC 9(3).
       01  SGN              PIC S9.
       01  E-COUNT          PIC 9(5).
       01  E-SIGNED         PIC -9(5).99.
       01  E-LEAD           PIC -9(4).
       01  E-PACKED         PIC -9(7).99.
       01  E-BIN            PIC -9(9).
       01  E-NATIVE         PIC 9(4).
       01  E-BIG            PIC -9(16).99.
       01  E-AMOUNT         PIC -9(5).99.
       PROCEDURE DIVISION.
           OPEN OUTPUT FIX-FILE LIN-FILE.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 30
               IF FUNCTION MOD(I, 2) = 0
                   MOVE -1 TO SGN
               ELSE
                   MOVE 1 TO SGN
               END-IF
               MOVE SPACES TO FIX-REC
               STRING "Name " I " of the file" DELIMITED BY SIZE
                   INTO F-NAME
               IF I = 7
                   MOVE SPACES TO F-NAME
               END-IF
               COMPUTE F-COUNT = I * 137
               COMPUTE F-SIGNED = I * 1234.57 * SGN
               COMPUTE F-LEAD = I * 321 * SGN
               COMPUTE F-PACKED = I * 98765.43 * SGN
               COMPUTE F-BIN = I * 31234567 * SGN
               COMPUTE F-NATIVE = I * 333
               COMPUTE F-DATE = (1990 + I) * 10000
                   + (FUNCTION MOD(I, 12) + 1) * 100
                   + FUNCTION MOD(I, 28) + 1
               COMPUTE F-BIG = I * 123456789012345.67 * SGN
               IF I = 30
                   MOVE 9999999999999999.99 TO F-BIG
               END-IF
               IF I = 29
                   MOVE -9999999999999999.99 TO F-BIG
               END-IF
               MOVE ALL "abcdefghijklmnopqrstuvwxyz0123" TO F-NOTE
               STRING "Memo " I " begins here: " DELIMITED BY SIZE
                   INTO F-NOTE
               MOVE "Z" TO F-NOTE(300:1)
               WRITE FIX-REC

               MOVE SPACES TO LIN-REC
               STRING "Line " I DELIMITED BY SIZE INTO L-NAME
               COMPUTE L-QTY = I * 7
               COMPUTE L-AMOUNT = I * 11.25 * SGN
               IF FUNCTION MOD(I, 3) = 0
                   STRING "text of line " I DELIMITED BY SIZE
                       INTO L-TEXT
               END-IF
               WRITE LIN-REC

               MOVE F-COUNT TO E-COUNT
               MOVE F-SIGNED TO E-SIGNED
               MOVE F-LEAD TO E-LEAD
               MOVE F-PACKED TO E-PACKED
               MOVE F-BIN TO E-BIN
               MOVE F-NATIVE TO E-NATIVE
               MOVE F-BIG TO E-BIG
               MOVE L-AMOUNT TO E-AMOUNT
               DISPLAY "F|" F-NAME "|" E-COUNT "|" E-SIGNED "|" E-LEAD
                   "|" E-PACKED "|" E-BIN "|" E-NATIVE "|" F-DATE
                   "|" E-BIG "|" F-NOTE
               DISPLAY "L|" L-NAME "|" L-QTY "|" E-AMOUNT "|" L-TEXT
           END-PERFORM.
           CLOSE FIX-FILE LIN-FILE.
           STOP RUN.
