       IDENTIFICATION DIVISION.
       PROGRAM-ID. BARE.
       PROCEDURE DIVISION.
       *>
           DISPLAY "A" *>
           DISPLAY "B"
             *>
           DISPLAY "C" *> text after it
           STOP RUN.
