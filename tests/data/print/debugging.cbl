       IDENTIFICATION DIVISION.
       PROGRAM-ID. DEBUGGING.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. X WITH DEBUGGING MODE.
       PROCEDURE DIVISION.
       P1.
           DISPLAY "ALWAYS".
      D    DISPLAY "DEBUG ONE".
      * A comment line, and a debugging line after it.
      D    DISPLAY "DEBUG TWO".
           STOP RUN.
