       IDENTIFICATION DIVISION.
       PROGRAM-ID. WIDEVALS.
      * Writes a file of two record types. The numbers record holds
      * native binary numbers beyond their PICTUREs, floating-point
      * numbers of many magnitudes and, once, NaNs; the text record
      * lies over the same bytes, so that its text is read as numbers
      * too. Lists every number as the numbers record sees it ('W'
      * lines: the values, then the bits of the floating-point numbers
      * in 16-bit pieces, low first) and every text ('T' lines).
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT WIDE-FILE ASSIGN TO "wide.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  WIDE-FILE.
       01  N-REC.
           05 N-KIND        PIC X.
           05 N-C5          PIC 9(4) COMP-5.
           05 N-S5          PIC S9(4) COMP-5.
           05 N-CX          PIC 9(4) COMP-X.
           05 N-CB          PIC 9(4) COMP.
           05 N-V5          PIC S9(7)V99 COMP-5.
           05 N-BIG         PIC 9(18) COMP-5.
           05 N-F1          COMP-1.
           05 N-F2          COMP-2.
       01  T-REC.
           05 T-KIND        PIC X.
           05 T-TEXT        PIC X(32).
       WORKING-STORAGE SECTION.
       01  W-CX             PIC 9(5).
       01  W-V5             PIC -9(8).99.
       01  W-BITS.
           05 W-F1          COMP-1.
           05 W-F1P         REDEFINES W-F1.
              10 W-F1Q      PIC 9(4) COMP-5 OCCURS 2.
           05 W-F2          COMP-2.
           05 W-F2P         REDEFINES W-F2.
              10 W-F2Q      PIC 9(4) COMP-5 OCCURS 4.
       PROCEDURE DIVISION.
           OPEN OUTPUT WIDE-FILE
           MOVE "N" TO N-KIND
           MOVE 61234 TO N-C5
           COMPUTE N-S5 = -32000 - 768
           MOVE 65535 TO N-CX
           MOVE 1234 TO N-CB
           COMPUTE N-V5 = -21474836.48
           MOVE ALL X"FF" TO N-REC(14:8)
           MOVE 12345.678901 TO N-F1 N-F2
           PERFORM PUT-N
           MOVE 15 TO N-C5 N-S5 N-CX N-CB N-V5 N-BIG N-F1 N-F2
           PERFORM PUT-N
           COMPUTE N-S5 = 32767
           COMPUTE N-F1 = 1 / 3
           COMPUTE N-F2 = 2 / 3
           MOVE 0 TO N-BIG
           PERFORM PUT-N
           MOVE 3.4E38 TO N-F1
           MOVE -1.0E100 TO N-F2
           PERFORM PUT-N
           MOVE -1.17549435E-38 TO N-F1
           MOVE 1.5E-300 TO N-F2
           PERFORM PUT-N
           MOVE 1.0E-5 TO N-F1 N-F2
           PERFORM PUT-N
           COMPUTE N-F2 = -123456789.123456789
           PERFORM PUT-N
           MOVE ALL X"FF" TO N-REC(22:12)
           PERFORM PUT-N
           MOVE "T" TO T-KIND
           MOVE "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345" TO T-TEXT
           PERFORM PUT-T
           MOVE "text over numbers  9999" TO T-TEXT
           PERFORM PUT-T
           CLOSE WIDE-FILE
           STOP RUN.
       PUT-N.
           WRITE N-REC
           PERFORM SHOW.
       PUT-T.
           WRITE T-REC
           PERFORM SHOW
           DISPLAY "T|" T-TEXT.
       SHOW.
           MOVE N-CX TO W-CX
           MOVE N-V5 TO W-V5
           MOVE N-REC(22:4) TO W-F1P
           MOVE N-REC(26:8) TO W-F2P
           DISPLAY "W|" N-KIND "|" N-C5 "|" N-S5 "|" W-CX "|" N-CB
               "|" W-V5 "|" N-BIG "|" N-F1 "|" N-F2
               "|" W-F1Q(1) "|" W-F1Q(2)
               "|" W-F2Q(1) "|" W-F2Q(2) "|" W-F2Q(3) "|" W-F2Q(4).
