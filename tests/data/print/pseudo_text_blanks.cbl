       IDENTIFICATION DIVISION.
       PROGRAM-ID. PSEUDOB.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       REPLACE == A  B == BY ==  C   D ==
               ==  "X  Y" == BY ==  'Z'==
               ==E  F== BY ==   ==.
       01  X                              PIC X.
           REPLACE OFF.
       PROCEDURE DIVISION.
           STOP RUN.
