       IDENTIFICATION DIVISION.
       PROGRAM-ID. OUTER.
       DATA DIVISION.
       PROCEDURE DIVISION.
           STOP RUN
      * a comment before the header
       END PROGRAM OUTER.
