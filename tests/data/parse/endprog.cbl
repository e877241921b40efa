       IDENTIFICATION DIVISION.
       PROGRAM-ID. OUTER.
       PROCEDURE DIVISION.
           STOP RUN
      * a comment before the header
       END PROGRAM OUTER.
