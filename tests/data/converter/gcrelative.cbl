       IDENTIFICATION DIVISION.
       PROGRAM-ID. GCRELATIVE.
      * Writes relative files in GnuCOBOL's own format (a length word
      * of 8 bytes before each slot, on a 64-bit machine): counters
      * files of 11 and 12 records pre-formatted with LOW-VALUES, whose
      * length words put line feeds where record markers would stand;
      * a file of 4-byte records written at slots 2, 5 and 9, slot 5
      * then deleted; one with a record at slot 100 alone, after more
      * empty slots than the readers probe; and a file of records of
      * varying length.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CNTF ASSIGN TO CNT-NAME
               ORGANIZATION RELATIVE ACCESS SEQUENTIAL.
           SELECT GAPF ASSIGN TO "gaps.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT SPRF ASSIGN TO "sparse.dat"
               ORGANIZATION RELATIVE ACCESS RANDOM
               RELATIVE KEY RK.
           SELECT VARF ASSIGN TO "varying.dat"
               ORGANIZATION RELATIVE ACCESS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD CNTF.
       01 CR.
          05 CR-COUNT  PIC 9(9) COMP-5.
          05 CR-TOTAL  PIC 9(9) COMP-5.
          05 CR-FLAG   PIC X(2).
       FD GAPF.
       01 GR           PIC X(4).
       FD SPRF.
       01 SR           PIC X(6).
       FD VARF RECORD VARYING FROM 1 TO 20 DEPENDING ON VL.
       01 VR.
          05 VR-TAG    PIC X(4).
          05 VR-TXT    PIC X(16).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       01 RK PIC 9(4).
       01 I  PIC 9(4).
       01 N  PIC 9(4).
       01 CNT-NAME PIC X(20).
       PROCEDURE DIVISION.
           PERFORM VARYING N FROM 11 BY 1 UNTIL N > 12
              MOVE SPACES TO CNT-NAME
              STRING "counters" N(3:2) ".dat" DELIMITED BY SIZE
                 INTO CNT-NAME
              OPEN OUTPUT CNTF
              PERFORM N TIMES
                 MOVE LOW-VALUES TO CR
                 WRITE CR
              END-PERFORM
              CLOSE CNTF
           END-PERFORM
           OPEN OUTPUT GAPF
           MOVE 2 TO RK
           MOVE "BBBB" TO GR
           WRITE GR
           MOVE 5 TO RK
           MOVE "EEEE" TO GR
           WRITE GR
           MOVE 9 TO RK
           MOVE "IIII" TO GR
           WRITE GR
           CLOSE GAPF
           OPEN I-O GAPF
           MOVE 5 TO RK
           DELETE GAPF
           CLOSE GAPF
           OPEN OUTPUT SPRF
           MOVE 100 TO RK
           MOVE "ZZZZZZ" TO SR
           WRITE SR
           CLOSE SPRF
           OPEN OUTPUT VARF
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 5
              MOVE "VREC" TO VR-TAG
              MOVE "ABCDEFGHIJKLMNOP" TO VR-TXT
              COMPUTE VL = I * 4
              WRITE VR
           END-PERFORM
           CLOSE VARF
           STOP RUN.
