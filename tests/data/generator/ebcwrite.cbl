       IDENTIFICATION DIVISION.
       PROGRAM-ID. EBCWRITE.
      * Writes six records of ebcrec.cpy to ebcdata.asc (display fields
      * in ASCII: to_ebcdic.py turns them into EBCDIC) and lists every
      * value it wrote, one record a line, fields separated by |.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT E-FILE ASSIGN TO "ebcdata.asc"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  E-FILE.
       01  E-REC.
           COPY "ebcrec.cpy".
       WORKING-STORAGE SECTION.
       01  I                PIC 9.
       01  SGN              PIC S9.
       01  D-ZONED          PIC -9(5).
       01  D-ZDEC           PIC -9(3).99.
       01  D-PACKED         PIC -9(7).99.
       01  D-HALF           PIC -9(4).
       01  D-FULL           PIC -9(9).
       PROCEDURE DIVISION.
           OPEN OUTPUT E-FILE.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 6
               IF FUNCTION MOD(I, 2) = 0
                   MOVE -1 TO SGN
               ELSE
                   MOVE 1 TO SGN
               END-IF
               MOVE SPACES TO E-REC
               STRING "Name " I " ok" DELIMITED BY SIZE INTO E-NAME
               COMPUTE E-ZONED = (I - 1) * 12345 * SGN + I
               COMPUTE E-ZDEC = I * 111.11 * SGN
               COMPUTE E-UNS = I * 1234
               COMPUTE E-PACKED = I * 1234567.89 * SGN
               COMPUTE E-HALF = I * 1111 * SGN
               COMPUTE E-FULL = I * 123456789 * SGN
               COMPUTE E-DBL = I * 12345678901
               WRITE E-REC
               MOVE E-ZONED TO D-ZONED
               MOVE E-ZDEC TO D-ZDEC
               MOVE E-PACKED TO D-PACKED
               MOVE E-HALF TO D-HALF
               MOVE E-FULL TO D-FULL
               DISPLAY "E|" E-NAME "|" D-ZONED "|" D-ZDEC "|" E-UNS
                   "|" D-PACKED "|" D-HALF "|" D-FULL "|" E-DBL
           END-PERFORM.
           CLOSE E-FILE.
           STOP RUN.
