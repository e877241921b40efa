       IDENTIFICATION DIVISION.
       PROGRAM-ID. PACKFEEDS.
      * Writes fixed-length records whose binary and packed values hold
      * bytes that also end lines of text: amts.dat, 20 records of a
      * name and an S9(5) COMP-3 of 10 or 120 (00 01 0C, 00 12 0C: a
      * NUL before a byte below 0x20, then a form feed); nums.dat, 20
      * records of a 9(4) COMP of 12, 3072, 10 and 13 in turn (00 0C,
      * 0C 00, 00 0A, 00 0D); zeros.dat, 20 records that begin with an
      * S9(5) COMP-3 of 0 (00 00 0C) before a name.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT AMT-FILE ASSIGN TO "amts.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT NUM-FILE ASSIGN TO "nums.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT ZERO-FILE ASSIGN TO "zeros.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  AMT-FILE.
       01  AMT-REC.
           05 AMT-NAME     PIC X(6).
           05 AMT-VALUE    PIC S9(5) COMP-3.
       FD  NUM-FILE.
       01  NUM-REC.
           05 NUM-VALUE    PIC 9(4) COMP.
       FD  ZERO-FILE.
       01  ZERO-REC.
           05 ZERO-AMT     PIC S9(5) COMP-3.
           05 ZERO-NAME    PIC X(6).
       WORKING-STORAGE SECTION.
       01  I               PIC 99.
       PROCEDURE DIVISION.
           OPEN OUTPUT AMT-FILE NUM-FILE ZERO-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 20
              MOVE "ITEM" TO AMT-NAME
              MOVE I TO AMT-NAME(5:2)
              MOVE 10 TO AMT-VALUE
              IF I > 10 MOVE 120 TO AMT-VALUE END-IF
              WRITE AMT-REC
              EVALUATE FUNCTION MOD(I, 4)
              WHEN 1 MOVE 12 TO NUM-VALUE
              WHEN 2 MOVE 3072 TO NUM-VALUE
              WHEN 3 MOVE 10 TO NUM-VALUE
              WHEN 0 MOVE 13 TO NUM-VALUE
              END-EVALUATE
              WRITE NUM-REC
              MOVE 0 TO ZERO-AMT
              MOVE AMT-NAME TO ZERO-NAME
              WRITE ZERO-REC
           END-PERFORM
           CLOSE AMT-FILE NUM-FILE ZERO-FILE
           STOP RUN.
