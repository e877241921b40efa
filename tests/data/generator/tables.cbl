       IDENTIFICATION DIVISION.
       PROGRAM-ID. TABLES.
      * Tables of each shape in one record: of single fields, of
      * groups, nested, of groups holding a table, of a varying number
      * of elements (DEPENDING ON). A line-sequential file, so that the
      * varying record is a line. Each record's 'T' line lists the key,
      * the first element of every group table and the count.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT TAB-FILE ASSIGN TO "tables.dat"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  TAB-FILE.
       01  T-REC.
           05 T-KEY     PIC X(3).
           05 T-S       PIC 99 OCCURS 2.
           05 T-G       OCCURS 2.
              10 T-GA   PIC X.
              10 T-GB   PIC 9.
           05 T-ROW     OCCURS 3.
              10 T-CELL PIC 99 OCCURS 4.
           05 T-MIX     OCCURS 2.
              10 T-MA   PIC X.
              10 T-MT   PIC 9 OCCURS 2.
           05 T-N       PIC 9.
           05 T-ODO     OCCURS 1 TO 3 DEPENDING ON T-N.
              10 T-OA   PIC XX.
       WORKING-STORAGE SECTION.
       01  R            PIC 9.
       01  I            PIC 9.
       01  J            PIC 9.
       01  LETTERS      PIC X(4) VALUE "ABMN".
       PROCEDURE DIVISION.
           OPEN OUTPUT TAB-FILE
           PERFORM VARYING R FROM 1 BY 1 UNTIL R > 2
              MOVE SPACES TO T-REC
              STRING "K" R "Y" DELIMITED BY SIZE INTO T-KEY
              PERFORM VARYING I FROM 1 BY 1 UNTIL I > 2
                 COMPUTE T-S(I) = R * 10 + I
                 MOVE LETTERS(I:1) TO T-GA(I)
                 COMPUTE T-GB(I) = R + I
                 MOVE LETTERS(I + 2:1) TO T-MA(I)
                 PERFORM VARYING J FROM 1 BY 1 UNTIL J > 2
                    COMPUTE T-MT(I, J) = R + I + J
                 END-PERFORM
              END-PERFORM
              PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3
                 PERFORM VARYING J FROM 1 BY 1 UNTIL J > 4
                    COMPUTE T-CELL(I, J) = I * 10 + J + R
                 END-PERFORM
              END-PERFORM
              COMPUTE T-N = R + 1
              PERFORM VARYING I FROM 1 BY 1 UNTIL I > T-N
                 STRING "O" I DELIMITED BY SIZE INTO T-OA(I)
              END-PERFORM
              WRITE T-REC
              DISPLAY "T|" T-KEY "|" T-GA(1) "|" T-GB(1) "|" T-MA(1)
                 "|" T-N "|" T-OA(1)
           END-PERFORM
           CLOSE TAB-FILE
           STOP RUN.
