       IDENTIFICATION DIVISION.
       PROGRAM-ID. OCCKEYS.
      * Two tables whose keys have the same names: each KEY names an
      * item of its own table.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT KEY-FILE ASSIGN TO "keys.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  KEY-FILE.
       01  R1.
           05 T1 OCCURS 3 TIMES ASCENDING KEY IS KEY-NR INDEXED BY I1.
              10 KEY-NR PIC 9(3).
              10 V1 PIC X(2).
       01  R2.
           05 T2 OCCURS 2 TIMES DESCENDING KEY IS KEY-NR
                 ASCENDING KEY IS V2 INDEXED BY I2.
              10 KEY-NR PIC 9(4).
              10 V2 PIC X(5).
       WORKING-STORAGE SECTION.
       01  W.
           05 V2 PIC X.
       PROCEDURE DIVISION.
           MOVE KEY-NR OF T2 (1) TO KEY-NR OF T1 (1).
           STOP RUN.
