       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITCUT.
      * Writes lines of a line-sequential file that end inside its
      * numeric-edited and display fields (the record's length set
      * before each WRITE; GnuCOBOL drops the blanks that end a line
      * too). Each line's 'C' listing gives every field's value as a
      * reader takes it: the line filled with blanks to the record's
      * length. A field wholly in those blanks is 0; a field the line
      * cuts holds its value when the bytes cut off were blanks (a
      * positive value of ZZ9.99CR, say), else X: its text filled with
      * blanks is no value of its PICTURE.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CUT-FILE ASSIGN TO "cut.dat"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  CUT-FILE
           RECORD VARYING IN SIZE FROM 1 TO 57 DEPENDING ON L.
       01  C-REC.
           05 C-E1      PIC -----999.
           05 C-E2      PIC */9CR.
           05 C-E3      PIC +9,999.
           05 C-E4      PIC $$B$99999.
           05 C-E5      PIC $$$$$/$9.
           05 C-E6      PIC ----9.
           05 C-E7      PIC ZZ9.99CR.
           05 C-D1      PIC 9(4).
           05 C-D2      PIC S9(3) SIGN TRAILING SEPARATE.
       WORKING-STORAGE SECTION.
       01  L            PIC 99.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-E1         PIC S9(7).
       01  T-E2         PIC S99.
       01  T-E3         PIC S9(4).
       01  T-E4         PIC 9(7).
       01  T-E5         PIC 9(6).
       01  T-E6         PIC S9(4).
       01  T-E7         PIC S9(3)V99.
       01  T-D1         PIC 9(4).
       01  T-D2         PIC S9(3).
      * One listing line; F-AT and F-LEN place the field listed next
      * in the record, F-LONG says which listing form its value takes.
       01  L-LINE       PIC X(160).
       01  L-AT         PIC 999.
       01  F-AT         PIC 99.
       01  F-LEN        PIC 99.
       01  F-LONG       PIC X.
       01  L-WHOLE      PIC +9(7).
       01  L-DECIMAL    PIC +9(7).99.
       PROCEDURE DIVISION.
           OPEN OUTPUT CUT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 14
              EVALUATE I
                 WHEN 1 MOVE -3916285 TO V  MOVE 57 TO L
                 WHEN 2 MOVE -3916285 TO V  MOVE 1 TO L
                 WHEN 3 MOVE -3916285 TO V  MOVE 4 TO L
                 WHEN 4 MOVE 5 TO V         MOVE 49 TO L
                 WHEN 5 MOVE -5 TO V        MOVE 9 TO L
                 WHEN 6 MOVE -1234 TO V     MOVE 14 TO L
                 WHEN 7 MOVE 1234567 TO V   MOVE 21 TO L
                 WHEN 8 MOVE 123456 TO V    MOVE 30 TO L
                 WHEN 9 MOVE -42 TO V       MOVE 39 TO L
                 WHEN 10 MOVE -5 TO V       MOVE 46 TO L
                 WHEN 11 MOVE 5 TO V        MOVE 47 TO L
                 WHEN 12 MOVE 1234 TO V     MOVE 52 TO L
                 WHEN 13 MOVE -12 TO V      MOVE 56 TO L
                 WHEN 14 MOVE 0 TO V        MOVE 57 TO L
              END-EVALUATE
              MOVE V TO C-E1 C-E2 C-E3 C-E4 C-E5 C-E6 C-E7 C-D1 C-D2
              MOVE V TO T-E1 T-E2 T-E3 T-E4 T-E5 T-E6 T-E7 T-D1 T-D2
              WRITE C-REC
              MOVE "C" TO L-LINE
              MOVE 2 TO L-AT
              MOVE "N" TO F-LONG
              MOVE 1 TO F-AT  MOVE 8 TO F-LEN  MOVE T-E1 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE 9 TO F-AT  MOVE 5 TO F-LEN  MOVE T-E2 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE 14 TO F-AT MOVE 6 TO F-LEN  MOVE T-E3 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE 20 TO F-AT MOVE 9 TO F-LEN  MOVE T-E4 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE 29 TO F-AT MOVE 8 TO F-LEN  MOVE T-E5 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE 37 TO F-AT MOVE 5 TO F-LEN  MOVE T-E6 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE "Y" TO F-LONG
              MOVE 42 TO F-AT MOVE 8 TO F-LEN  MOVE T-E7 TO L-DECIMAL
              PERFORM LIST-FIELD
              MOVE "N" TO F-LONG
              MOVE 50 TO F-AT MOVE 4 TO F-LEN  MOVE T-D1 TO L-WHOLE
              PERFORM LIST-FIELD
              MOVE 54 TO F-AT MOVE 4 TO F-LEN  MOVE T-D2 TO L-WHOLE
              PERFORM LIST-FIELD
              DISPLAY L-LINE(1:L-AT - 1)
           END-PERFORM
           CLOSE CUT-FILE
           STOP RUN.
       LIST-FIELD.
      * A field wholly past the line's end is blanks: 0. One the line
      * cuts keeps its value only when the bytes cut off were blanks.
           IF F-AT > L
              MOVE 0 TO L-WHOLE L-DECIMAL
           END-IF
           EVALUATE TRUE
              WHEN F-AT <= L AND F-AT + F-LEN - 1 > L
               AND C-REC(L + 1:F-AT + F-LEN - 1 - L) NOT = SPACES
                 STRING "|X" DELIMITED BY SIZE
                    INTO L-LINE POINTER L-AT
              WHEN F-LONG = "Y"
                 STRING "|" L-DECIMAL DELIMITED BY SIZE
                    INTO L-LINE POINTER L-AT
              WHEN OTHER
                 STRING "|" L-WHOLE DELIMITED BY SIZE
                    INTO L-LINE POINTER L-AT
           END-EVALUATE.
