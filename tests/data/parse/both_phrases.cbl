      * READ and WRITE with both an AT END phrase and an INVALID KEY
      * phrase: the INVALID KEY phrase is given up, and here it holds the
      * syntax-error node of the error inside it.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. BOTHPHR.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "F.DAT" ORGANIZATION INDEXED
               ACCESS DYNAMIC RECORD KEY K.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
          05 K PIC X(4).
       WORKING-STORAGE SECTION.
       01 A PIC X.
       PROCEDURE DIVISION.
           READ F NEXT
               AT END MOVE "1" TO A
               INVALID KEY MOVE ) TO A
           END-READ
           WRITE R
               AT END-OF-PAGE MOVE "2" TO A
               INVALID KEY DISPLAY ( A
           END-WRITE
           DISPLAY A
           STOP RUN.
