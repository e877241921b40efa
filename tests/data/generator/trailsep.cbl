      * Signed numbers under NUMERIC SIGN IS TRAILING SEPARATE: every
      * signed DISPLAY number carries a sign byte of its own after its
      * digits, but one whose SIGN clause puts the sign in its leading
      * digit. Writes TRAILSEP.DAT and DISPLAYs each record as
      * V|amount|rate|lead|tag.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. TRAILSEP.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           NUMERIC SIGN IS TRAILING SEPARATE.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT AMOUNTS ASSIGN TO "TRAILSEP.DAT"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD AMOUNTS.
       01 AMOUNT-REC.
          05 AMOUNT  PIC S9(3).
          05 RATE    PIC S9V99.
          05 LEAD    PIC S99 SIGN LEADING.
          05 TAG     PIC X.
       WORKING-STORAGE SECTION.
       01 I          PIC 9.
       01 SHOWN      PIC -999.
       01 SHOWN-RATE PIC -9.99.
       01 SHOWN-LEAD PIC -99.
       PROCEDURE DIVISION.
           OPEN OUTPUT AMOUNTS.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 4
               COMPUTE AMOUNT = (I * 37) - 100
               COMPUTE RATE = 1.25 - I
               COMPUTE LEAD = 5 - I * 3
               MOVE I TO TAG
               WRITE AMOUNT-REC
               MOVE AMOUNT TO SHOWN
               DISPLAY "V|" SHOWN "|" NO ADVANCING
               MOVE RATE TO SHOWN-RATE
               DISPLAY SHOWN-RATE "|" NO ADVANCING
               MOVE LEAD TO SHOWN-LEAD
               DISPLAY SHOWN-LEAD "|" TAG
           END-PERFORM.
           CLOSE AMOUNTS.
           STOP RUN.
