       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITPICSC.
      * Numeric-edited fields under DECIMAL-POINT IS COMMA, with
      * insertion characters, check protection and floating symbols:
      * the comma is the point, the period groups digits. Each
      * record's 'C' line lists the value every field holds, through a
      * number of its digits. C-BG takes in one record bytes its
      * PICTURE never writes (a digit where the grouping period
      * belongs): its value is then listed as X.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           DECIMAL-POINT IS COMMA.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT PICSC-FILE ASSIGN TO "picsc.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  PICSC-FILE.
       01  C-REC.
           05 C-G       PIC ZZ.ZZ9,99.
           05 C-FD      PIC $$.$$9,99.
           05 C-ST      PIC **.**9,99CR.
           05 C-PZ      PIC *(3),*(2)-.
           05 C-I       PIC 99.999.
           05 C-BZ      PIC ZZ.ZZ9,99 BLANK WHEN ZERO.
           05 C-FB      PIC ++B+9,9.
           05 C-SL      PIC 99/99,9.
           05 C-BAD.
              10 C-BG   PIC Z.ZZ9.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-G          PIC 9(5)V99.
       01  T-FD         PIC 9(4)V99.
       01  T-ST         PIC S9(5)V99.
       01  T-PZ         PIC S9(3)V99.
       01  T-I          PIC 9(5).
       01  T-FB         PIC S9(3)V9.
       01  T-SL         PIC 9(4)V9.
       01  L-BGN        PIC 9(4).
       01  L-BG         REDEFINES L-BGN PIC X(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT PICSC-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              EVALUATE I
                 WHEN 1 MOVE 0 TO V
                 WHEN 2 MOVE 12 TO V
                 WHEN 3 MOVE -12,5 TO V
                 WHEN 4 MOVE 1234,56 TO V
                 WHEN 5 MOVE -0,05 TO V
                 WHEN 6 MOVE 98765,43 TO V
                 WHEN 7 MOVE 100 TO V
                 WHEN 8 MOVE -7 TO V
              END-EVALUATE
              MOVE V TO C-G C-FD C-ST C-PZ C-I C-BZ C-FB C-SL C-BG
              MOVE V TO T-G T-FD T-ST T-PZ T-I T-FB T-SL L-BGN
              IF I = 4
                 MOVE "11234" TO C-BAD
                 MOVE "X" TO L-BG
              END-IF
              WRITE C-REC
              DISPLAY "C|" T-G "|" T-FD "|" T-ST "|" T-PZ "|" T-I
                 "|" T-G "|" T-FB "|" T-SL "|" L-BG
           END-PERFORM
           CLOSE PICSC-FILE
           STOP RUN.
