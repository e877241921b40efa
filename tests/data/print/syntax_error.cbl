       IDENTIFICATION DIVISION.
       PROGRAM-ID. SYNERR.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC 9 VALUE 1.
       PROCEDURE DIVISION.
       P1.
           DISPLAY A.
           FOOBAR A B C.
       P2.
           DISPLAY A.
           MOVE TO TO A.
       P3.
           DISPLAY "P3".
           STOP RUN.
