       IDENTIFICATION DIVISION.
       PROGRAM-ID. USAGES.
      * Writes a sequential file whose record has fields of many usages
      * and sign forms, a table, a group table and a redefinition, and a
      * line-sequential file; lists every value it wrote, one record a
      * line, fields separated by '|'.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT USE-FILE ASSIGN TO "usages.dat"
               ORGANIZATION IS SEQUENTIAL.
           SELECT LINE-FILE ASSIGN TO "lines.dat"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  USE-FILE.
       01  USE-REC.
           05 U-NAME        PIC X(12).
           05 U-UNS         PIC 9(5).
           05 U-SGN         PIC S9(5)V99.
           05 U-LEAD        PIC S9(4) SIGN LEADING.
           05 U-LSEP        PIC S9(4) SIGN LEADING SEPARATE.
           05 U-TSEP        PIC S9(3)V9 SIGN TRAILING SEPARATE.
           05 U-COMP        PIC S9(9) COMP.
           05 U-UCOMP       PIC 9(4) BINARY.
           05 U-COMP5       PIC S9(4) COMP-5.
           05 U-PACK        PIC S9(7)V99 COMP-3.
           05 U-UPACK       PIC 9(5) COMP-3.
           05 U-F1          COMP-1.
           05 U-F2          COMP-2.
           05 U-CX2         PIC X(2) COMP-X.
           05 U-CX1         PIC X COMP-X.
           05 U-TAB         PIC 9(3) OCCURS 3.
           05 U-GRP OCCURS 2.
              10 U-GA       PIC X(2).
              10 U-GB       PIC S9(3) COMP-3.
           05 U-DATE        PIC 9(8).
           05 U-DATE-R REDEFINES U-DATE.
              10 U-YY       PIC 9(4).
              10 U-MM       PIC 99.
              10 U-DD       PIC 99.
       FD  LINE-FILE.
       01  LINE-REC.
           05 L-NAME        PIC X(10).
           05 L-QTY         PIC 9(4).
           05 L-AMT         PIC S9(3)V99 SIGN TRAILING SEPARATE.
       WORKING-STORAGE SECTION.
       01  I                PIC 9(3).
       01  K                PIC 9.
       01  SGN              PIC S9.
       01  E-SGN            PIC -9(5).99.
       01  E-LEAD           PIC -9(4).
       01  E-TSEP           PIC -9(3).9.
       01  E-COMP           PIC -9(9).
       01  E-C5             PIC -9(5).
       01  E-PACK           PIC -9(7).99.
       01  E-FLOAT          PIC -9(5).9(4).
       01  E-CX2            PIC 9(5).
       01  E-CX1            PIC 9(3).
       01  E-GB             PIC -9(3).
       01  E-AMT            PIC -9(3).99.
       PROCEDURE DIVISION.
           OPEN OUTPUT USE-FILE LINE-FILE.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 12
               IF FUNCTION MOD(I, 2) = 0
                   MOVE -1 TO SGN
               ELSE
                   MOVE 1 TO SGN
               END-IF
               MOVE SPACES TO USE-REC
               STRING "Item " I DELIMITED BY SIZE INTO U-NAME
               COMPUTE U-UNS = I * 1234
               COMPUTE U-SGN = I * 321.07 * SGN
               COMPUTE U-LEAD = I * 111 * SGN
               COMPUTE U-LSEP = I * 222 * SGN
               COMPUTE U-TSEP = I * 12.3 * SGN
               COMPUTE U-COMP = I * 12345678 * SGN
               COMPUTE U-UCOMP = I * 700
               COMPUTE U-COMP5 = I * 999 * SGN
               COMPUTE U-PACK = I * 54321.09 * SGN
               COMPUTE U-UPACK = I * 4321
               COMPUTE U-F1 = I * 1.25 * SGN
               COMPUTE U-F2 = I * 1024.0625 * SGN
               COMPUTE U-CX2 = I * 5431
               COMPUTE U-CX1 = I * 21
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 3
                   COMPUTE U-TAB(K) = I * 10 + K
               END-PERFORM
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 2
                   STRING "G" K DELIMITED BY SIZE INTO U-GA(K)
                   COMPUTE U-GB(K) = (I * 10 + K) * SGN
               END-PERFORM
               COMPUTE U-DATE = (2000 + I) * 10000 + I * 100 + I + 10
               WRITE USE-REC

               MOVE SPACES TO LINE-REC
               STRING "Line " I DELIMITED BY SIZE INTO L-NAME
               COMPUTE L-QTY = I * 3
               COMPUTE L-AMT = I * 2.5 * SGN
               WRITE LINE-REC

               MOVE U-SGN TO E-SGN
               MOVE U-LEAD TO E-LEAD
               MOVE U-TSEP TO E-TSEP
               MOVE U-COMP TO E-COMP
               MOVE U-PACK TO E-PACK
               DISPLAY "U|" U-NAME "|" U-UNS "|" E-SGN "|" E-LEAD
                   "|" WITH NO ADVANCING
               MOVE U-LSEP TO E-LEAD
               DISPLAY E-LEAD "|" E-TSEP "|" E-COMP "|" U-UCOMP
                   "|" WITH NO ADVANCING
               MOVE U-COMP5 TO E-C5
               DISPLAY E-C5 "|" E-PACK "|" U-UPACK "|"
                   WITH NO ADVANCING
               MOVE U-F1 TO E-FLOAT
               DISPLAY E-FLOAT "|" WITH NO ADVANCING
               MOVE U-F2 TO E-FLOAT
               MOVE U-CX2 TO E-CX2
               MOVE U-CX1 TO E-CX1
               DISPLAY E-FLOAT "|" E-CX2 "|" E-CX1 "|" WITH NO ADVANCING
               DISPLAY U-TAB(1) "|" U-TAB(2) "|" U-TAB(3)
                   WITH NO ADVANCING
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 2
                   MOVE U-GB(K) TO E-GB
                   DISPLAY "|" U-GA(K) "|" E-GB WITH NO ADVANCING
               END-PERFORM
               DISPLAY "|" U-DATE "|" U-YY "|" U-MM "|" U-DD
               MOVE L-AMT TO E-AMT
               DISPLAY "L|" L-NAME "|" L-QTY "|" E-AMT
           END-PERFORM.
           CLOSE USE-FILE LINE-FILE.
           STOP RUN.
