       IDENTIFICATION DIVISION.
       PROGRAM-ID. PERLINES.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "F.DAT"
      * before the period of the SELECT entry
           .
       DATA DIVISION.
       FILE SECTION.
       FD  F
      * before the period of the FD entry
           .
       01  R PIC X(4)
      * before the period of a record entry
           .
       WORKING-STORAGE SECTION.
       01  N PIC 9 VALUE 1
      * before the period of a data entry
           .
       PROCEDURE DIVISION.
       MAIN SECTION
      * before the period of a section header
           .
       P1
      * before the period of a paragraph header
           .
           DISPLAY "A"
      * after a statement, before its sentence's period
           .
           IF N = 1
               DISPLAY "B"
           END-IF
      * after END-IF, before its sentence's period
           .
           STOP RUN
      * before the last period
           .
