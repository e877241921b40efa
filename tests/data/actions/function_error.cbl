       IDENTIFICATION DIVISION.
       PROGRAM-ID. FN2.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 Y PIC X(10).
       01 Z PIC X(10).
       PROCEDURE DIVISION.
           MOVE FUNCTION 12 TO Z.
           MOVE Y TO Z.
           DISPLAY Z.
           STOP RUN.
