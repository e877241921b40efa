       IDENTIFICATION DIVISION.
       PROGRAM-ID. ACCTWRITE.
      * Writes a sequential file of account records, the record being
      * the level-05 copybook under an 01 of this program, and lists
      * every value it wrote, one record a line, fields separated by |.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT ACCT-FILE ASSIGN TO "acct.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  ACCT-FILE.
       01  ACCT-RECORD.
           COPY "acctrec.cpy".
       WORKING-STORAGE SECTION.
       01  I                PIC 9(3).
       01  K                PIC 9.
       01  SGN              PIC S9.
       01  E-BAL            PIC -9(10).99.
       01  E-CYC            PIC -9(7).99.
       01  E-CNT            PIC -9(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT ACCT-FILE.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 9
               IF FUNCTION MOD(I, 3) = 0
                   MOVE -1 TO SGN
               ELSE
                   MOVE 1 TO SGN
               END-IF
               MOVE SPACES TO ACCT-RECORD
               COMPUTE ACCT-ID = I * 10000000007
               IF FUNCTION MOD(I, 2) = 0
                   MOVE "N" TO ACCT-ACTIVE-STATUS
               ELSE
                   MOVE "Y" TO ACCT-ACTIVE-STATUS
               END-IF
               COMPUTE ACCT-CURR-BAL = I * 123456789.01 * SGN
               COMPUTE ACCT-CREDIT-LIMIT = I * 98765.43
               MOVE ALL "-" TO ACCT-OPEN-DATE
               COMPUTE ACCT-OPEN-YYYY = 2000 + I
               COMPUTE ACCT-OPEN-MM = I
               COMPUTE ACCT-OPEN-DD = I + 10
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 3
                   COMPUTE ACCT-CYC-CREDIT(K) =
                       (I * 1000 + K) * 1.5 * SGN
                   COMPUTE ACCT-CYC-COUNT(K) = (I * 100 + K) * SGN
               END-PERFORM
               STRING "GRP-" I DELIMITED BY SIZE INTO ACCT-GROUP-ID
               WRITE ACCT-RECORD

               MOVE ACCT-CURR-BAL TO E-BAL
               DISPLAY "A|" ACCT-ID "|" ACCT-ACTIVE-STATUS "|" E-BAL
                   WITH NO ADVANCING
               MOVE ACCT-CREDIT-LIMIT TO E-BAL
               DISPLAY "|" E-BAL "|" ACCT-OPEN-DATE "|" ACCT-OPEN-YYYY
                   "|" ACCT-OPEN-MM "|" ACCT-OPEN-DD WITH NO ADVANCING
               PERFORM VARYING K FROM 1 BY 1 UNTIL K > 3
                   MOVE ACCT-CYC-CREDIT(K) TO E-CYC
                   MOVE ACCT-CYC-COUNT(K) TO E-CNT
                   DISPLAY "|" E-CYC "|" E-CNT WITH NO ADVANCING
               END-PERFORM
               DISPLAY "|" ACCT-GROUP-ID
           END-PERFORM.
           CLOSE ACCT-FILE.
           STOP RUN.
