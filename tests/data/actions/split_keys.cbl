       IDENTIFICATION DIVISION.
       PROGRAM-ID. SPL.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F1 ASSIGN TO "f1.dat"
               ORGANIZATION IS INDEXED
               RECORD KEY IS K1 = FA PLUS FB FC.
           SELECT F2 ASSIGN TO "f2.dat"
               ORGANIZATION IS INDEXED
               RECORD KEY IS K2 = FA ALSO FB FC.
       DATA DIVISION.
       FILE SECTION.
       FD F1.
       01 F1-REC.
          05 FA PIC X(4).
          05 FB PIC 9(6).
          05 FC PIC 9(6).
       FD F2.
       01 F2-REC PIC X(20).
       PROCEDURE DIVISION.
           STOP RUN.
