       IDENTIFICATION DIVISION.
       PROGRAM-ID. ERRS.
       DATA DIVISION.
           WORKING-STORAGE SECTION.
       01  N PIC 9 GARBAGE.
       01  M PIC 9.
       PROCEDURE DIVISION.
           MOVE
      * a comment in front of the bad token
             TO N.
           STOP RUN.
