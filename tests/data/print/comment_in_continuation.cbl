       IDENTIFICATION DIVISION.
       PROGRAM-ID. CONTLINE.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  TEXT-1 PIC X(60) VALUE "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
      * a comment line between a literal and its continuation
      -    "BBBB".
       PROCEDURE DIVISION.
       P1.
           DISPLAY TEX
      * and between a word and its continuation
      -    T-1.
           STOP RUN.
