       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITOVER.
      * Numeric-edited and display numbers in both signs and zero, and
      * rows of another record type's text written over them: signs,
      * blanks or a point where the PICTURE puts digits, TABs before
      * or in place of digits, a separate sign with no digit. Each
      * record's 'O' line lists every field's value, X where the text
      * is no value of the field's PICTURE.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OVER-FILE ASSIGN TO "over.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  OVER-FILE.
       01  O-REC.
           05 O-MS      PIC -----999.
           05 O-PS      PIC +++++999.
           05 O-ZP      PIC ZZZZ9.99.
           05 O-U4      PIC 9(4).
           05 O-T4      PIC S9(4).
           05 O-TS      PIC S9(4) SIGN TRAILING SEPARATE.
           05 O-Z4      PIC Z(4).
           05 O-BW      PIC ZZ9.99 BLANK WHEN ZERO.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-MS         PIC S9(7).
       01  T-ZP         PIC 9(5)V99.
       01  T-U4         PIC 9(4).
       01  T-Z4         PIC 9(4).
       01  T-BW         PIC 9(3)V99.
       01  L-WHOLE      PIC +9(7).
       01  L-PS         PIC +9(7).
       01  L-ZP         PIC +9(7).99.
       01  L-U4         PIC +9(7).
       01  L-T4         PIC +9(7).
       01  L-TS         PIC +9(7).
       01  L-Z4         PIC +9(7).
       01  L-BW         PIC +9(7).99.
      * The text rows: a field of the other record type's text each.
       01  T-REC.
           05 X-MS      PIC X(8).
           05 X-PS      PIC X(8).
           05 X-ZP      PIC X(8).
           05 X-U4      PIC X(4).
           05 X-T4      PIC X(4).
           05 X-TS      PIC X(5).
           05 X-Z4      PIC X(4).
           05 X-BW      PIC X(6).
       PROCEDURE DIVISION.
           OPEN OUTPUT OVER-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              EVALUATE I
                 WHEN 1 MOVE -3916285.25 TO V
                 WHEN 2 MOVE 0 TO V
                 WHEN 3 MOVE 42.5 TO V
                 WHEN 4 MOVE -1 TO V
                 WHEN 5 MOVE 9999999.99 TO V
                 WHEN 6
                    MOVE SPACES TO T-REC
                    MOVE "-" TO X-MS
                    MOVE "    +  1" TO X-PS
                    MOVE "     .  " TO X-ZP
                    MOVE X"09313233" TO X-U4
                    MOVE X"09090909" TO X-T4
                    MOVE "    -" TO X-TS
                 WHEN 7
                    MOVE SPACES TO T-REC
                    MOVE "  -   12" TO X-MS
                    MOVE "+       " TO X-PS
                    MOVE X"0931323334" TO X-TS
                    MOVE X"09093132" TO X-T4
                 WHEN 8
                    MOVE SPACES TO T-REC
              END-EVALUATE
              IF I < 6
                 MOVE V TO O-MS O-PS O-ZP O-U4 O-T4 O-TS O-Z4 O-BW
                 MOVE V TO T-MS T-ZP T-U4 T-Z4 T-BW
                 WRITE O-REC
                 MOVE T-MS TO L-WHOLE L-PS
                 MOVE T-ZP TO L-ZP
                 MOVE T-U4 TO L-U4
                 MOVE O-T4 TO L-T4
                 MOVE O-TS TO L-TS
                 MOVE T-Z4 TO L-Z4
                 MOVE T-BW TO L-BW
                 DISPLAY "O|" L-WHOLE "|" L-PS "|" L-ZP "|" L-U4 "|"
                    L-T4 "|" L-TS "|" L-Z4 "|" L-BW
              ELSE
                 WRITE O-REC FROM T-REC
                 EVALUATE I
                    WHEN 6 DISPLAY "O|X|X|X|X|X|X|0|0.00"
                    WHEN 7 DISPLAY "O|X|X|0.00|0|X|X|0|0.00"
                    WHEN 8 DISPLAY "O|0|0|0.00|0|0|0|0|0.00"
                 END-EVALUATE
              END-IF
           END-PERFORM
           CLOSE OVER-FILE
           STOP RUN.
