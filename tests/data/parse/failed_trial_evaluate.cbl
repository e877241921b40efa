       IDENTIFICATION DIVISION.
       PROGRAM-ID. FTEVAL.
       PROCEDURE DIVISION.
           COMPUTE N = ACCEPT N / (
           EVALUATE A WHEN 2
           MOVE A ( 1 : 2 ) TO V
           .
