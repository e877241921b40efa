       IDENTIFICATION DIVISION.
       PROGRAM-ID. SIGNFORMS.
      * Display numbers of every sign form, in both signs, and rows of
      * another record type's text written over them: a sign or a point
      * where a field's form puts none. Each record's 'S' line lists
      * every field's value, X where the text stands.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT SIGN-FILE ASSIGN TO "signs.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  SIGN-FILE.
       01  S-REC.
           05 S-U4      PIC 9(4).
           05 S-T4      PIC S9(4).
           05 S-L4      PIC S9(4) SIGN LEADING.
           05 S-TS      PIC S9V999 SIGN TRAILING SEPARATE.
           05 S-LS      PIC S999V99 SIGN LEADING SEPARATE.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  T-REC        PIC X(23).
       PROCEDURE DIVISION.
           OPEN OUTPUT SIGN-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 7
              EVALUATE I
                 WHEN 1
                    MOVE 1234 TO S-U4
                    MOVE -1234 TO S-T4 S-L4
                    MOVE -7.74 TO S-TS
                    MOVE -123.45 TO S-LS
                 WHEN 2
                    MOVE 0 TO S-U4 S-T4 S-L4 S-TS S-LS
                 WHEN 3
                    MOVE 9999 TO S-U4
                    MOVE 5678 TO S-T4 S-L4
                    MOVE 1.234 TO S-TS
                    MOVE 999.99 TO S-LS
                 WHEN 4
                    MOVE 42 TO S-U4
                    MOVE -1 TO S-T4 S-L4
                    MOVE -0.001 TO S-TS
                    MOVE -0.01 TO S-LS
                 WHEN 5
                    MOVE "00-1+012+0127.74++1.234" TO T-REC
                 WHEN 6
                    MOVE "+012-012012-+774012345+" TO T-REC
                 WHEN 7
                    MOVE SPACES TO T-REC
              END-EVALUATE
              IF I < 5
                 WRITE S-REC
                 DISPLAY "S|" S-U4 "|" S-T4 "|" S-L4 "|" S-TS "|" S-LS
              ELSE
                 WRITE S-REC FROM T-REC
                 IF I = 7
                    DISPLAY "S|0|0|0|0.000|0.00"
                 ELSE
                    DISPLAY "S|X|X|X|X|X"
                 END-IF
              END-IF
           END-PERFORM
           CLOSE SIGN-FILE
           STOP RUN.
