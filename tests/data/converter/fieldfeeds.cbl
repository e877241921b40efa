       IDENTIFICATION DIVISION.
       PROGRAM-ID. FIELDFEEDS.
      * Writes fixed-length records whose every record holds a line
      * feed at one offset, as a field of it holds that byte: addr.dat,
      * 20 records of 35 bytes with an address of two lines in an
      * X(24), and status.dat, 30 records of 18 bytes with a COMP-X
      * status of 10. Both files are a whole number of records long.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT ADDR-FILE ASSIGN TO "addr.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT STATUS-FILE ASSIGN TO "status.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  ADDR-FILE.
       01  ADDR-REC.
           05 ADDR-ID      PIC 9(3).
           05 ADDR-NAME    PIC X(8).
           05 ADDR-LINES   PIC X(24).
       FD  STATUS-FILE.
       01  STATUS-REC.
           05 ST-NAME      PIC X(12).
           05 ST-CODE      PIC 99 COMP-X.
           05 ST-QTY       PIC 9(5).
       WORKING-STORAGE SECTION.
       01  I               PIC 99.
       PROCEDURE DIVISION.
           OPEN OUTPUT ADDR-FILE STATUS-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 30
              IF I <= 20
                 MOVE I TO ADDR-ID
                 MOVE SPACES TO ADDR-NAME ADDR-LINES
                 STRING "NAME " I DELIMITED BY SIZE INTO ADDR-NAME
                 STRING I " MAIN ST" X"0A" "TOWN " I DELIMITED BY SIZE
                    INTO ADDR-LINES
                 WRITE ADDR-REC
              END-IF
              MOVE SPACES TO ST-NAME
              STRING "ITEM " I DELIMITED BY SIZE INTO ST-NAME
              MOVE 10 TO ST-CODE
              COMPUTE ST-QTY = I * 7
              WRITE STATUS-REC
           END-PERFORM
           CLOSE ADDR-FILE STATUS-FILE
           STOP RUN.
