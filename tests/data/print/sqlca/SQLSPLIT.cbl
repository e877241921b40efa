       IDENTIFICATION DIVISION.
       PROGRAM-ID. SQLSPLIT.
      * COPYs an SQLCA, then a copybook that ends inside an entry, whose
      * value the program gives after the COPY: the copybook's last words
      * stand in the tree after its end, so the program cannot be printed
      * back as it was read.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
           COPY SQLCA.
           COPY WSTATE.
               "00000".
       PROCEDURE DIVISION.
       P1.
           MOVE SQLSTATE TO W-STATE
           IF SQLCODE NOT = 0
               DISPLAY "SQLCODE " SQLCODE " " SQLERRMC
           END-IF
           STOP RUN.
