       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITSIGNS.
      * Numeric-edited fields with sign positions and a point, as
      * GnuCOBOL writes every value (zero, both signs, the largest),
      * and rows of another record type's text over them: two signs,
      * a sign the PICTURE never writes where it stands, a blank in a
      * + position, a point with no digit where zero is all blanks.
      * Each record's 'G' line lists every field's value, X where the
      * text is no value of the field's PICTURE.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT SIGN-FILE ASSIGN TO "signs.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  SIGN-FILE.
       01  G-REC.
           05 G-FP      PIC +++9.99.
           05 G-FM      PIC ----9.99.
           05 G-MS      PIC -----999.
           05 G-TP      PIC ZZ9+.
           05 G-DP      PIC 9(4).99+.
           05 G-ZZ      PIC Z(4).ZZ.
           05 G-LP      PIC +ZZZ.ZZ.
           05 G-LM      PIC -ZZZ.ZZ.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-FP         PIC S9(3)V99.
       01  T-FM         PIC S9(4)V99.
       01  T-MS         PIC S9(7).
       01  T-TP         PIC S9(3).
       01  T-DP         PIC S9(4)V99.
       01  T-ZZ         PIC 9(4)V99.
       01  T-LP         PIC S9(3)V99.
       01  L-FP         PIC +9(7).99.
       01  L-FM         PIC +9(7).99.
       01  L-MS         PIC +9(7).
       01  L-TP         PIC +9(7).
       01  L-DP         PIC +9(7).99.
       01  L-ZZ         PIC +9(7).99.
       01  L-LP         PIC +9(7).99.
      * The text rows: a field of the other record type's text each.
       01  T-REC.
           05 X-FP      PIC X(7).
           05 X-FM      PIC X(8).
           05 X-MS      PIC X(8).
           05 X-TP      PIC X(4).
           05 X-DP      PIC X(8).
           05 X-ZZ      PIC X(7).
           05 X-LP      PIC X(7).
           05 X-LM      PIC X(7).
       PROCEDURE DIVISION.
           OPEN OUTPUT SIGN-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 20
              EVALUATE I
                 WHEN 1 MOVE 0 TO V
                 WHEN 2 MOVE 0.05 TO V
                 WHEN 3 MOVE -0.05 TO V
                 WHEN 4 MOVE 5 TO V
                 WHEN 5 MOVE -5 TO V
                 WHEN 6 MOVE 12.34 TO V
                 WHEN 7 MOVE -12.34 TO V
                 WHEN 8 MOVE 999.99 TO V
                 WHEN 9 MOVE -999.99 TO V
                 WHEN 10 MOVE 9999.99 TO V
                 WHEN 11 MOVE -9999.99 TO V
                 WHEN 12 MOVE 1234567 TO V
                 WHEN 13 MOVE -9999999 TO V
                 WHEN 14 MOVE 0.01 TO V
                 WHEN 15 MOVE -1000 TO V
                 WHEN 16
                    MOVE SPACES TO T-REC
                    MOVE "-+12.34" TO X-FP
                    MOVE "+  -5.00" TO X-FM
                    MOVE "+   1234" TO X-MS
                    MOVE "  5 " TO X-TP
                    MOVE "0005.00 " TO X-DP
                    MOVE "    .  " TO X-ZZ
                    MOVE "+   .  " TO X-LP
                    MOVE "+ 12.34" TO X-LM
                 WHEN 17
                    MOVE SPACES TO T-REC
                    MOVE "+-12.34" TO X-FP
                    MOVE "  +5.00" TO X-FM
                    MOVE "    +123" TO X-MS
                    MOVE "  5-" TO X-TP
                    MOVE "0005.00-" TO X-DP
                    MOVE "    .05" TO X-ZZ
                    MOVE "    .05" TO X-LP
                    MOVE "-   .05" TO X-LM
                 WHEN 18
                    MOVE SPACES TO T-REC
                    MOVE " -+5.00" TO X-FP
                    MOVE " --5.00" TO X-FM
                    MOVE "  -+123" TO X-MS
                    MOVE "  5+" TO X-TP
                    MOVE "0012.34+" TO X-DP
                    MOVE "+  1.05" TO X-LP
                    MOVE "-   .  " TO X-LM
                 WHEN OTHER
                    MOVE SPACES TO T-REC
              END-EVALUATE
              IF I < 16
                 MOVE V TO G-FP G-FM G-MS G-TP G-DP G-ZZ G-LP G-LM
                 MOVE V TO T-FP T-FM T-MS T-TP T-DP T-ZZ T-LP
                 WRITE G-REC
                 MOVE T-FP TO L-FP
                 MOVE T-FM TO L-FM
                 MOVE T-MS TO L-MS
                 MOVE T-TP TO L-TP
                 MOVE T-DP TO L-DP
                 MOVE T-ZZ TO L-ZZ
                 MOVE T-LP TO L-LP
                 DISPLAY "G|" L-FP "|" L-FM "|" L-MS "|" L-TP "|"
                    L-DP "|" L-ZZ "|" L-LP "|" L-LP
              ELSE
                 WRITE G-REC FROM T-REC
                 EVALUATE I
                    WHEN 16 DISPLAY "G|X|X|X|X|X|X|X|X"
                    WHEN 17 DISPLAY "G|X|X|X|-5|-5.00|0.05|X|-0.05"
                    WHEN 18 DISPLAY "G|X|X|X|5|12.34|0.00|1.05|X"
                    WHEN OTHER
                       DISPLAY "G|0.00|0.00|0|0|0.00|0.00|0.00|0.00"
                 END-EVALUATE
              END-IF
           END-PERFORM
           CLOSE SIGN-FILE
           STOP RUN.
