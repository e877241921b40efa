      * The record of trailsep.cbl with the usual sign, in the zone of
      * the last digit. Writes PLAINSGN.DAT and DISPLAYs each record as
      * V|amount|rate|tag.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. PLAINSGN.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT PLAINS ASSIGN TO "PLAINSGN.DAT"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD PLAINS.
       01 AMOUNT-REC.
          05 AMOUNT  PIC S9(3).
          05 RATE    PIC S9V99.
          05 TAG     PIC X.
       WORKING-STORAGE SECTION.
       01 I          PIC 9.
       01 SHOWN      PIC -999.
       01 SHOWN-RATE PIC -9.99.
       PROCEDURE DIVISION.
           OPEN OUTPUT PLAINS.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 4
               COMPUTE AMOUNT = (I * 37) - 100
               COMPUTE RATE = 1.25 - I
               MOVE I TO TAG
               WRITE AMOUNT-REC
               MOVE AMOUNT TO SHOWN
               DISPLAY "V|" SHOWN "|" NO ADVANCING
               MOVE RATE TO SHOWN-RATE
               DISPLAY SHOWN-RATE "|" TAG
           END-PERFORM.
           CLOSE PLAINS.
           STOP RUN.
