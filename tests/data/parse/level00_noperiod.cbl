      * A level-00 entry without its period: the entry is refused together
      * with the syntax-error node that the missing period made.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. LEVEL00.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 G.
          05 A PIC X.
          00 B
       01 H PIC X.
       PROCEDURE DIVISION.
           MOVE A TO H
           STOP RUN.
