       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITFLOAT.
      * Writes numeric-edited fields with floating sign and currency
      * strings, alone and after a B, 0 or / insertion, with values
      * that fill every digit place and values with more digits. Each
      * record's 'F' line lists, for every field, the value it holds:
      * the same MOVE into a number of its digits. The leftmost symbol
      * of a floating string holds the sign or the currency sign only;
      * where GnuCOBOL puts a digit there (it does for values with more
      * digits when an insertion precedes the string) the bytes are no
      * value a MOVE writes, and the value is listed as X.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FLOAT-FILE ASSIGN TO "float.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  FLOAT-FILE.
       01  F-REC.
           05 F-P4      PIC +++9.
           05 F-M6      PIC ---9.99.
           05 F-C6      PIC $$$.$$.
           05 F-BP      PIC B+++9.
           05 F-PG      PIC +++,+++.99.
           05 F-CG      PIC $$$,$$9.99.
           05 F-ZP      PIC 0+++9.
           05 F-SM      PIC /---9.
           05 F-BC      PIC B$$$9.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-P4         PIC S9(3).
       01  T-M6         PIC S9(3)V99.
       01  T-C6         PIC 9(2)V99.
       01  T-BP         PIC S9(3).
       01  T-PG         PIC S9(5)V99.
       01  T-CG         PIC 9(5)V99.
       01  T-ZP         PIC S9(3).
       01  T-SM         PIC S9(3).
       01  T-BC         PIC 9(3).
      * One listing line: the leftmost byte of each floating string and
      * the value, whole or with two decimals, in the form listed.
       01  L-LINE       PIC X(120).
       01  L-AT         PIC 999.
       01  L-LEAD       PIC X.
       01  L-WHOLE      PIC +9(7).
       01  L-DECIMAL    PIC +9(7).99.
       PROCEDURE DIVISION.
           OPEN OUTPUT FLOAT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 14
              EVALUATE I
                 WHEN 1 MOVE 0 TO V
                 WHEN 2 MOVE 9999999.99 TO V
                 WHEN 3 MOVE -9999999.99 TO V
                 WHEN 4 MOVE 99999.99 TO V
                 WHEN 5 MOVE -99999.99 TO V
                 WHEN 6 MOVE 9876.5 TO V
                 WHEN 7 MOVE -9876.5 TO V
                 WHEN 8 MOVE 999.99 TO V
                 WHEN 9 MOVE -999.99 TO V
                 WHEN 10 MOVE 123 TO V
                 WHEN 11 MOVE 0.01 TO V
                 WHEN 12 MOVE -1 TO V
                 WHEN 13 MOVE 12345.67 TO V
                 WHEN 14 MOVE -0.5 TO V
              END-EVALUATE
              MOVE V TO F-P4 F-M6 F-C6 F-BP F-PG F-CG F-ZP F-SM F-BC
              MOVE V TO T-P4 T-M6 T-C6 T-BP T-PG T-CG T-ZP T-SM T-BC
              WRITE F-REC
              MOVE "F" TO L-LINE
              MOVE 2 TO L-AT
              MOVE F-P4(1:1) TO L-LEAD
              MOVE T-P4 TO L-WHOLE
              PERFORM LIST-WHOLE
              MOVE F-M6(1:1) TO L-LEAD
              MOVE T-M6 TO L-DECIMAL
              PERFORM LIST-DECIMAL
              MOVE F-C6(1:1) TO L-LEAD
              MOVE T-C6 TO L-DECIMAL
              PERFORM LIST-DECIMAL
              MOVE F-BP(2:1) TO L-LEAD
              MOVE T-BP TO L-WHOLE
              PERFORM LIST-WHOLE
              MOVE F-PG(1:1) TO L-LEAD
              MOVE T-PG TO L-DECIMAL
              PERFORM LIST-DECIMAL
              MOVE F-CG(1:1) TO L-LEAD
              MOVE T-CG TO L-DECIMAL
              PERFORM LIST-DECIMAL
              MOVE F-ZP(2:1) TO L-LEAD
              MOVE T-ZP TO L-WHOLE
              PERFORM LIST-WHOLE
              MOVE F-SM(2:1) TO L-LEAD
              MOVE T-SM TO L-WHOLE
              PERFORM LIST-WHOLE
              MOVE F-BC(2:1) TO L-LEAD
              MOVE T-BC TO L-WHOLE
              PERFORM LIST-WHOLE
              DISPLAY L-LINE(1:L-AT - 1)
           END-PERFORM
           CLOSE FLOAT-FILE
           STOP RUN.
       LIST-WHOLE.
           IF L-LEAD IS NUMERIC
              STRING "|X" DELIMITED BY SIZE INTO L-LINE POINTER L-AT
           ELSE
              STRING "|" L-WHOLE DELIMITED BY SIZE
                 INTO L-LINE POINTER L-AT
           END-IF.
       LIST-DECIMAL.
           IF L-LEAD IS NUMERIC
              STRING "|X" DELIMITED BY SIZE INTO L-LINE POINTER L-AT
           ELSE
              STRING "|" L-DECIMAL DELIMITED BY SIZE
                 INTO L-LINE POINTER L-AT
           END-IF.
