       IDENTIFICATION DIVISION.
       PROGRAM-ID. SQLPROG.
      * COPYs an SQLCA whose COMP-5 items the IBM dialect does not know:
      * the copybook holds syntax errors there, in the Micro Focus
      * dialect none.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
           COPY SQLCA.
       01  W-STATE     PIC X(5).
       PROCEDURE DIVISION.
       P1.
           MOVE SQLSTATE TO W-STATE
           IF SQLCODE NOT = 0
               DISPLAY "SQLCODE " SQLCODE " " SQLERRMC
           END-IF
           STOP RUN.
