       IDENTIFICATION DIVISION.
       PROGRAM-ID. TOUCHING.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  G.
           05  T PIC 9 OCCURS 2.
       PROCEDURE DIVISION.
           MOVE 1 TO T(1).*> the period touches the comment
           STOP RUN.
