       IDENTIFICATION DIVISION.
       PROGRAM-ID. FTIF.
       PROCEDURE DIVISION.
           COMPUTE N = ACCEPT N / (
           IF A = 2
           MOVE A ( 1 : 2 ) TO V
           .
