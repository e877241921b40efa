       IDENTIFICATION DIVISION.
       PROGRAM-ID. LEVEL0.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 G.
          05 A PIC X.
          00 B PIC X.
       01 H.
          05 C PIC X.
          99 D PIC X.
       PROCEDURE DIVISION.
           STOP RUN.
