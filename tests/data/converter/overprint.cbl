       IDENTIFICATION DIVISION.
       PROGRAM-ID. OVERPRINT.
      * Writes print files with lines printed over others, each with an
      * FD that describes it as the sequential file Tabulex is given:
      * after0.dat, nine lines of a 10-byte record written AFTER
      * ADVANCING 1 to a file of ORGANIZATION SEQUENTIAL, the fifth
      * AFTER ADVANCING 0 (a carriage return in place of its line feed:
      * 100 bytes, 10 records of 10 bytes); before0.dat, the same with
      * the fifth written BEFORE ADVANCING 0 (no line feed before it,
      * a carriage return after it: the fourth and fifth on one line of
      * 20 bytes, 101 bytes); lines.dat, a LINE SEQUENTIAL file of
      * seven lines written BEFORE ADVANCING 1 (trailing blanks
      * dropped), the third AFTER ADVANCING 0, so that it and the fourth
      * stand on one line after a carriage return, the sixth holding a
      * 0x1A in its text, the last BEFORE ADVANCING 0 (the file ends in
      * a carriage return).
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT PRINT-FILE ASSIGN TO PRINT-NAME
               ORGANIZATION SEQUENTIAL.
           SELECT LINES-OUT ASSIGN TO "lines.dat"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT LINES-FILE ASSIGN TO "lines.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  PRINT-FILE.
       01  PRINT-REC.
           05 PRINT-WORD   PIC X(5).
           05 PRINT-NO     PIC 99.
           05 PRINT-TAIL   PIC X(3).
       FD  LINES-OUT.
       01  LINES-OUT-REC.
           05 LINES-OUT-NO  PIC 99.
           05 LINES-OUT-TEXT PIC X(10).
       FD  LINES-FILE.
       01  LINES-REC.
           05 LINES-NO     PIC 99.
           05 LINES-TEXT   PIC X(10).
       WORKING-STORAGE SECTION.
       01  PRINT-NAME      PIC X(12).
       01  I               PIC 99.
       PROCEDURE DIVISION.
           MOVE "after0.dat" TO PRINT-NAME
           PERFORM WRITE-PRINT
           MOVE "before0.dat" TO PRINT-NAME
           PERFORM WRITE-PRINT
           OPEN OUTPUT LINES-OUT
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 7
              MOVE I TO LINES-OUT-NO
              MOVE "NOTE" TO LINES-OUT-TEXT
              IF I = 6 MOVE X"1A" TO LINES-OUT-TEXT(3:1) END-IF
              EVALUATE I
              WHEN 3 WRITE LINES-OUT-REC AFTER ADVANCING 0
              WHEN 7 WRITE LINES-OUT-REC BEFORE ADVANCING 0
              WHEN OTHER WRITE LINES-OUT-REC BEFORE ADVANCING 1
              END-EVALUATE
           END-PERFORM
           CLOSE LINES-OUT
           STOP RUN.
       WRITE-PRINT.
           OPEN OUTPUT PRINT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 9
              MOVE "LINE " TO PRINT-WORD
              MOVE I TO PRINT-NO
              MOVE " OF" TO PRINT-TAIL
              IF I = 5 AND PRINT-NAME = "after0.dat"
                 WRITE PRINT-REC AFTER ADVANCING 0
              ELSE
                 IF I = 5
                    WRITE PRINT-REC BEFORE ADVANCING 0
                 ELSE
                    WRITE PRINT-REC AFTER ADVANCING 1
                 END-IF
              END-IF
           END-PERFORM
           CLOSE PRINT-FILE.
