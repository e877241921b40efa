       IDENTIFICATION DIVISION.
       PROGRAM-ID. BINPICS.
      * Binary numbers at and beyond the digits of their PICTUREs, in
      * both signs; compiled with -fnotrunc, so that a COMP field keeps
      * whatever its bytes hold, and -fbinary-size=1--8. Each record's
      * 'B' line lists every field's value.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT BIN-FILE ASSIGN TO "bins.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  BIN-FILE.
       01  B-REC.
           05 B-S9      PIC S9(9) COMP.
           05 B-U9      PIC 9(9) COMP.
           05 B-S18     PIC S9(18) COMP.
           05 B-U18     PIC 9(18) COMP.
           05 B-S4      PIC S9(4) BINARY.
           05 B-SV      PIC S9(5)V99 COMP.
           05 B-N5      PIC S9(4) COMP-5.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       PROCEDURE DIVISION.
           OPEN OUTPUT BIN-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              EVALUATE I
                 WHEN 1
                    MOVE 0 TO B-S9 B-U9 B-S18 B-U18 B-S4 B-SV B-N5
                 WHEN 2
                    MOVE 999999999 TO B-S9 B-U9
                    COMPUTE B-S18 = 999999999999999999
                    COMPUTE B-U18 = 999999999999999999
                    MOVE 9999 TO B-S4 B-N5
                    MOVE 99999.99 TO B-SV
                 WHEN 3
                    MOVE -999999999 TO B-S9
                    COMPUTE B-S18 = -999999999999999999
                    MOVE -9999 TO B-S4 B-N5
                    MOVE -99999.99 TO B-SV
                 WHEN 4
                    MOVE 1000000000 TO B-S9 B-U9
                    COMPUTE B-S18 = 1000000000000000000
                    COMPUTE B-U18 = 1000000000000000000
                    MOVE 10000 TO B-S4 B-N5
                    MOVE 100000 TO B-SV
                 WHEN 5
                    MOVE 2147483647 TO B-S9
                    MOVE 4294967295 TO B-U9
                    COMPUTE B-S18 = 9223372036854775807
                    COMPUTE B-U18 = 18446744073709551615
                    MOVE 32767 TO B-S4 B-N5
                    MOVE 21474836.47 TO B-SV
                 WHEN 6
                    MOVE -1000000000 TO B-S9
                    COMPUTE B-S18 = -1000000000000000000
                    MOVE -10000 TO B-S4 B-N5
                    MOVE -100000 TO B-SV
                 WHEN 7
                    MOVE -2147483648 TO B-S9
                    COMPUTE B-S18 = -9223372036854775808
                    MOVE -32768 TO B-S4 B-N5
                    MOVE -21474836.48 TO B-SV
                 WHEN 8
                    MOVE 12345 TO B-S9 B-U9 B-S18 B-U18
                    MOVE -123 TO B-S4 B-N5
                    MOVE -123.45 TO B-SV
              END-EVALUATE
              WRITE B-REC
              DISPLAY "B|" B-S9 "|" B-U9 "|" B-S18 "|" B-U18 "|" B-S4
                 "|" B-SV "|" B-N5
           END-PERFORM
           CLOSE BIN-FILE
           STOP RUN.
