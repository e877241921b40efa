       IDENTIFICATION DIVISION.
       PROGRAM-ID. TEXTDL.
      * Writes cust.dat as a text download of fixed-length records:
      * one line a record, its trailing blanks dropped, a line feed
      * after each. CUST-FILE describes it as the program that owns
      * the records does: sequential. Run as "textdl READ", it reads
      * cust.dat line by line and lists every record.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CUST-FILE ASSIGN TO "cust.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TEXT-FILE ASSIGN TO "cust.dat"
               ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  CUST-FILE.
       01  CUST-REC.
           05 CUST-ID      PIC 9(5).
           05 CUST-NAME    PIC X(20).
           05 CUST-BALANCE PIC S9(5)V99 SIGN LEADING SEPARATE.
           05 CUST-CITY    PIC X(20).
       FD  TEXT-FILE.
       01  TEXT-REC        PIC X(53).
       WORKING-STORAGE SECTION.
       01  MODE-ARG        PIC X(4).
       01  AT-END          PIC X VALUE "N".
       PROCEDURE DIVISION.
           ACCEPT MODE-ARG FROM COMMAND-LINE
           IF MODE-ARG = "READ"
              OPEN INPUT TEXT-FILE
              PERFORM UNTIL AT-END = "Y"
                 READ TEXT-FILE INTO CUST-REC
                    AT END MOVE "Y" TO AT-END
                    NOT AT END
                       DISPLAY CUST-ID "|" CUST-NAME "|" CUST-BALANCE
                               "|" CUST-CITY "|"
                 END-READ
              END-PERFORM
              CLOSE TEXT-FILE
           ELSE
              OPEN OUTPUT TEXT-FILE
              MOVE 17 TO CUST-ID
              MOVE "ANNA BERG" TO CUST-NAME
              MOVE 1234.5 TO CUST-BALANCE
              MOVE "OSLO" TO CUST-CITY
              WRITE TEXT-REC FROM CUST-REC
              MOVE 230 TO CUST-ID
              MOVE "CARL DAHL" TO CUST-NAME
              MOVE -7.25 TO CUST-BALANCE
              MOVE SPACES TO CUST-CITY
              WRITE TEXT-REC FROM CUST-REC
              MOVE 4711 TO CUST-ID
              MOVE "EVA FISCHER-GRUNDMANN" TO CUST-NAME
              MOVE 0 TO CUST-BALANCE
              MOVE "SANKT GALLEN" TO CUST-CITY
              WRITE TEXT-REC FROM CUST-REC
              CLOSE TEXT-FILE
           END-IF
           STOP RUN.
