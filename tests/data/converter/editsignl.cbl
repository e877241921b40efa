       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITSIGNL.
      * Writes lines of a line-sequential file that end inside its
      * numeric-edited fields with a sign position or a point (the
      * record's length set before each WRITE; GnuCOBOL drops the
      * blanks that end a line too). Each line's 'L' listing gives
      * every field's value as a reader takes it: the line filled with
      * blanks to the record's length. A field wholly in those blanks
      * is 0; a field the line cuts holds its value when the bytes cut
      * off were blanks, else X: a + position filled with a blank, or
      * a point with no digit in Z(4).ZZ, is no value of its PICTURE.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT LINE-FILE ASSIGN TO "signl.dat"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  LINE-FILE
           RECORD VARYING IN SIZE FROM 1 TO 26 DEPENDING ON L.
       01  D-REC.
           05 D-DP      PIC 9(4).99+.
           05 D-ZZ      PIC Z(4).ZZ.
           05 D-TP      PIC ZZ9+.
           05 D-FP      PIC +++9.99.
       WORKING-STORAGE SECTION.
       01  L            PIC 99.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-DP         PIC S9(4)V99.
       01  T-ZZ         PIC 9(4)V99.
       01  T-TP         PIC S9(3).
       01  T-FP         PIC S9(3)V99.
      * One listing line; F-AT and F-LEN place the field listed next
      * in the record, F-LONG says which listing form its value takes.
       01  L-LINE       PIC X(80).
       01  L-AT         PIC 999.
       01  F-AT         PIC 99.
       01  F-LEN        PIC 99.
       01  F-LONG       PIC X.
       01  L-WHOLE      PIC +9(7).
       01  L-DECIMAL    PIC +9(7).99.
       PROCEDURE DIVISION.
           OPEN OUTPUT LINE-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 12
              EVALUATE I
                 WHEN 1 MOVE 5 TO V         MOVE 26 TO L
                 WHEN 2 MOVE 5 TO V         MOVE 7 TO L
                 WHEN 3 MOVE 0.05 TO V      MOVE 13 TO L
                 WHEN 4 MOVE -5 TO V        MOVE 8 TO L
                 WHEN 5 MOVE 0 TO V         MOVE 26 TO L
                 WHEN 6 MOVE 12.34 TO V     MOVE 18 TO L
                 WHEN 7 MOVE -999.99 TO V   MOVE 25 TO L
                 WHEN 8 MOVE 0 TO V         MOVE 15 TO L
                 WHEN 9 MOVE 1234.56 TO V   MOVE 26 TO L
                 WHEN 10 MOVE -0.05 TO V    MOVE 26 TO L
                 WHEN 11 MOVE -9999.99 TO V MOVE 26 TO L
                 WHEN 12 MOVE 9.99 TO V     MOVE 14 TO L
              END-EVALUATE
              MOVE V TO D-DP D-ZZ D-TP D-FP
              MOVE V TO T-DP T-ZZ T-TP T-FP
              WRITE D-REC
              MOVE "L" TO L-LINE
              MOVE 2 TO L-AT
              MOVE "Y" TO F-LONG
              MOVE 1 TO F-AT  MOVE 8 TO F-LEN  MOVE T-DP TO L-DECIMAL
              PERFORM LIST-FIELD
              MOVE 9 TO F-AT  MOVE 7 TO F-LEN  MOVE T-ZZ TO L-DECIMAL
              PERFORM LIST-FIELD
              MOVE "N" TO F-LONG
              MOVE 16 TO F-AT MOVE 4 TO F-LEN  MOVE T-TP TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE "Y" TO F-LONG
              MOVE 20 TO F-AT MOVE 7 TO F-LEN  MOVE T-FP TO L-DECIMAL
              PERFORM LIST-FIELD
              DISPLAY L-LINE(1:L-AT - 1)
           END-PERFORM
           CLOSE LINE-FILE
           STOP RUN.
       LIST-FIELD.
      * A field wholly past the line's end is blanks: 0. One the line
      * cuts keeps its value only when the bytes cut off were blanks.
           IF F-AT > L
              MOVE 0 TO L-WHOLE L-DECIMAL
           END-IF
           EVALUATE TRUE
              WHEN F-AT <= L AND F-AT + F-LEN - 1 > L
               AND D-REC(L + 1:F-AT + F-LEN - 1 - L) NOT = SPACES
                 STRING "|X" DELIMITED BY SIZE
                    INTO L-LINE POINTER L-AT
              WHEN F-LONG = "Y"
                 STRING "|" L-DECIMAL DELIMITED BY SIZE
                    INTO L-LINE POINTER L-AT
              WHEN OTHER
                 STRING "|" L-WHOLE DELIMITED BY SIZE
                    INTO L-LINE POINTER L-AT
           END-EVALUATE.
