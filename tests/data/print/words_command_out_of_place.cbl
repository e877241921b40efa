       IDENTIFICATION DIVISION.
       PROGRAM-ID. OUTPLACE.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  N PIC 9.
       01  X PIC X(10).
       PROCEDURE DIVISION.
           IF N. = 1
           ACCEPT N /
           EXEC CICS SEND TEXT FROM(X) BOGUS END-EXEC
           END-IF.
           STOP RUN.
