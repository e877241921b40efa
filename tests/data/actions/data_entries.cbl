       IDENTIFICATION DIVISION.
       PROGRAM-ID. DATA1.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 R.
          05 A PIC X(5) PIC 9.
          05 B COMP-1.
          05 PIC X.
          05 FILLER PIC X.
          05 N PIC 99.
          05 T OCCURS 1 TO 10 TIMES DEPENDING ON N
               ASCENDING KEY IS TK INDEXED BY I J.
             10 TK PIC X.
       78 K VALUE 1 + 2 * 3.
       78 K2 VALUE 10 - 2 - 3.
       01 C PIC 9.
          88 OK-1 VALUE 1 THRU 5 7 WHEN SET TO FALSE 0.
       PROCEDURE DIVISION.
           STOP RUN.
