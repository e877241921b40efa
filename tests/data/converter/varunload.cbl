       IDENTIFICATION DIVISION.
       PROGRAM-ID. VARUNLOAD.
      * Writes an unload of segments of three lengths (32, 40 and 48
      * bytes) into a sequential file of records of varying length:
      * GnuCOBOL puts a 4-byte length word before each record.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT UNLOAD ASSIGN TO "var.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD UNLOAD RECORD VARYING FROM 32 TO 48 DEPENDING ON SEG-LEN.
       01 SEG.
          05 SEG-KEY    PIC 9(6).
          05 SEG-NAME   PIC X(20).
          05 SEG-REST   PIC X(22).
       WORKING-STORAGE SECTION.
       01 SEG-LEN PIC 9(4) COMP.
       01 I       PIC 9(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT UNLOAD
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 7
              MOVE SPACES TO SEG
              COMPUTE SEG-KEY = I * 101
              MOVE "ACCOUNT" TO SEG-NAME
              MOVE I TO SEG-NAME(9:4)
              MOVE "BALANCE 0000123456 END" TO SEG-REST
              COMPUTE SEG-LEN = 32 + 8 * FUNCTION MOD(I, 3)
              WRITE SEG
           END-PERFORM
           CLOSE UNLOAD
           STOP RUN.
