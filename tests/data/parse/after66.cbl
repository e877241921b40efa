       IDENTIFICATION DIVISION.
       PROGRAM-ID. AFTER66.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 G.
          05 A PIC X(4).
          05 B PIC X(4).
       66 R RENAMES A THRU B.
          05 C PIC X(6).
       01 H.
          05 E PIC X(4).
       66 S RENAMES E.
          88 S-SET VALUE "YES ".
       01 K PIC X.
       PROCEDURE DIVISION.
           STOP RUN.
