       IDENTIFICATION DIVISION.
       PROGRAM-ID. MFGEN.
      * Writes a variable-length sequential file and a relative file
      * (with empty slots) and displays every record written: of a
      * variable-length record also the text it holds.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT VARF ASSIGN TO "var.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT RELF ASSIGN TO "rel.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
       DATA DIVISION.
       FILE SECTION.
       FD VARF RECORD VARYING FROM 20 TO 40 DEPENDING ON VL.
       01 VR.
          05 VR-TAG  PIC X(3).
          05 VR-NUM  PIC 9(4).
          05 VR-TXT  PIC X(33).
       FD RELF.
       01 RR.
          05 RR-ID   PIC 9(4).
          05 RR-NAME PIC X(8).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       01 RK PIC 9(4).
       01 I  PIC 9(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT VARF
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 12
              MOVE "REC" TO VR-TAG
              COMPUTE VR-NUM = I * 37
              MOVE "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456" TO VR-TXT
              COMPUTE VL = 20 + FUNCTION MOD(I * 7, 21)
              WRITE VR
              DISPLAY "V|" VR-TAG "|" VR-NUM "|" VR-TXT(1:13) "|"
                 VR-TXT(1:VL - 7)
           END-PERFORM
           CLOSE VARF
           OPEN OUTPUT RELF
           PERFORM VARYING I FROM 1 BY 3 UNTIL I > 20
              MOVE I TO RK
              COMPUTE RR-ID = I * 11
              MOVE "NAME" TO RR-NAME
              MOVE I TO RR-NAME(5:4)
              WRITE RR
              DISPLAY "R|" RR-ID "|" RR-NAME
           END-PERFORM
           CLOSE RELF
           STOP RUN.
