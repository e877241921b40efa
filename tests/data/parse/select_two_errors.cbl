       IDENTIFICATION DIVISION.
       PROGRAM-ID. TWOERR.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "f.dat"
           ORGANIZATION INDEXED ACCESS DYNAMIC
           RECORD KEY IS K1
           SOURCE IS A1

           ALTERNATE RECORD KEY IS K2
           SOURCE IS A2, A3.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
          05 K1 PIC X(4).
          05 K2 PIC X(4).
          05 A1 PIC X(2).
          05 A2 PIC X(2).
          05 A3 PIC X(2).
       PROCEDURE DIVISION.
           STOP RUN.
