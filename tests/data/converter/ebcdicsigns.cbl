       IDENTIFICATION DIVISION.
       PROGRAM-ID. SIGNS.
      * Writes signed numbers whose sign digit is a sign letter, as
      * GnuCOBOL does when told -fsign=EBCDIC: -1.09 ends in R, -0.08
      * in Q, -2.57 in P and +4.21 in A.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT AMOUNTS ASSIGN TO "signs.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD AMOUNTS.
       01 AMOUNT-REC.
          05 TAG PIC 9(4).
          05 BAL PIC S9(3)V99.
       PROCEDURE DIVISION.
           OPEN OUTPUT AMOUNTS.
           MOVE 1 TO TAG. MOVE -1.09 TO BAL. WRITE AMOUNT-REC.
           MOVE 2 TO TAG. MOVE -0.08 TO BAL. WRITE AMOUNT-REC.
           MOVE 3 TO TAG. MOVE -2.57 TO BAL. WRITE AMOUNT-REC.
           MOVE 4 TO TAG. MOVE 4.21 TO BAL. WRITE AMOUNT-REC.
           CLOSE AMOUNTS.
           STOP RUN.
