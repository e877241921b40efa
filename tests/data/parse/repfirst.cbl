       REPLACE ==WIDTH== BY ==7==.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. REPFIRST.
      * REPLACE is the source's first statement.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  R.
           05 A PIC X(WIDTH).
       PROCEDURE DIVISION.
           STOP RUN.
