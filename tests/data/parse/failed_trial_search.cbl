       IDENTIFICATION DIVISION.
       PROGRAM-ID. FTSRCH.
       PROCEDURE DIVISION.
           COMPUTE N = ACCEPT N / (
           SEARCH T WHEN A = 1
           MOVE A ( 1 : 2 ) TO V
           .
