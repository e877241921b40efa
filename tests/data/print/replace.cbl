       IDENTIFICATION DIVISION.
       PROGRAM-ID. REPLACING.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       REPLACE ==PICTURE== BY ==PIC==
               ==ADD-TWO== BY ==ADD 2 TO A==.
       01 A PICTURE 9(3) VALUE 5.
       PROCEDURE DIVISION.
       P1.
           ADD-TWO
           DISPLAY A
           STOP RUN.
