       IDENTIFICATION DIVISION.
       PROGRAM-ID. SEPARATORS.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           ALPHABET THE-ALPHABET IS "A" THRU "H" "I" ALSO "J", ALSO "K";
           ALSO "L".
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F1 ASSIGN TO "F1.DAT".
       DATA DIVISION.
       FILE SECTION.
       FD  F1
      * The clauses after a comment line.
           ; BLOCK CONTAINS 2 RECORDS
           , RECORD CONTAINS 10 CHARACTERS.
       01  R1 PIC X(10).
       WORKING-STORAGE SECTION.
       01 A PIC 9 VALUE 1.
       01 B PIC 9.
       01 C PIC 9.
       PROCEDURE DIVISION.
       P1.
           MOVE A TO B, C.
           ADD 1 TO B ; DISPLAY B , C.
           CALL "SUB" USING A, B ON EXCEPTION DISPLAY "NO SUB".
           STOP RUN.
