       IDENTIFICATION DIVISION.
       PROGRAM-ID. TRIALERR.
       PROCEDURE DIVISION.
           COMPUTE N = ACCEPT N / (
           SEARCH T WHEN A = 1
           X
           .
