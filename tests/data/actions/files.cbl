       IDENTIFICATION DIVISION.
       PROGRAM-ID. FILES1.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F1 ASSIGN TO "f1.dat"
               ORGANIZATION IS INDEXED
               RECORD KEY IS K1 = FA FB
               ALTERNATE RECORD KEY IS FB WITH DUPLICATES
               FILE STATUS IS S1 OF G IN W.
           SELECT P1 ASSIGN TO "p1.txt".
       DATA DIVISION.
       FILE SECTION.
       FD F1.
       01 F1-REC.
          05 FA PIC X(4).
          05 FB PIC 9(6).
       FD P1
           LINAGE 60 FOOTING 55 TOP 2 BOTTOM 3.
       01 P1-REC PIC X(80).
       WORKING-STORAGE SECTION.
       01 W.
          05 G.
             10 S1 PIC XX.
       PROCEDURE DIVISION.
           STOP RUN.
