       IDENTIFICATION DIVISION.
       PROGRAM-ID. GCFORMATS.
      * Writes the files whose GnuCOBOL formats Tabulex does not read:
      * a relative file (a length word before each slot, empty slots
      * between the records), a sequential file of records of
      * varying length (a length word before each record; 23 records
      * make 720 bytes, a whole number of 40-byte records) and an
      * indexed file (a Berkeley DB database).
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT VARF ASSIGN TO "var.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT RELF ASSIGN TO "rel.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT IDXF ASSIGN TO "idx.dat"
               ORGANIZATION INDEXED ACCESS SEQUENTIAL
               RECORD KEY IR-KEY.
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
       FD IDXF.
       01 IR.
          05 IR-KEY  PIC X(4).
          05 IR-NUM  PIC 9(4).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       01 RK PIC 9(4).
       01 I  PIC 9(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT VARF
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 23
              MOVE "REC" TO VR-TAG
              COMPUTE VR-NUM = I * 37
              MOVE "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456" TO VR-TXT
              COMPUTE VL = 20 + FUNCTION MOD(I * 7, 21)
              WRITE VR
           END-PERFORM
           CLOSE VARF
           OPEN OUTPUT RELF
           PERFORM VARYING I FROM 1 BY 3 UNTIL I > 20
              MOVE I TO RK
              COMPUTE RR-ID = I * 11
              MOVE "NAME" TO RR-NAME
              MOVE I TO RR-NAME(5:4)
              WRITE RR
           END-PERFORM
           CLOSE RELF
           OPEN OUTPUT IDXF
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3
              MOVE I TO IR-NUM
              MOVE "KEY" TO IR-KEY
              MOVE IR-NUM(4:1) TO IR-KEY(4:1)
              WRITE IR
           END-PERFORM
           CLOSE IDXF
           STOP RUN.
