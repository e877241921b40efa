       IDENTIFICATION DIVISION.
       PROGRAM-ID. GCDELETED.
      * Writes relative files in GnuCOBOL's own format (an 8-byte length
      * word before each slot, on a 64-bit machine) whose records of 10
      * bytes hold a COMP-5 count of 10 and LOW-VALUES: deleted11.dat
      * and deleted110.dat, 11 and 110 records each DELETEd after they
      * were written (the words become 0, the records' bytes stay), and
      * kept11.dat, 11 such records kept. Run as "gcdeleted READ", it
      * counts the records READ NEXT gives in each file.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CNTF ASSIGN TO CNT-NAME
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
       DATA DIVISION.
       FILE SECTION.
       FD CNTF.
       01 CR.
          05 CR-COUNT  PIC 9(4) COMP-5.
          05 CR-REST   PIC X(8).
       WORKING-STORAGE SECTION.
       01 RK       PIC 9(4).
       01 N        PIC 9(4).
       01 READS    PIC 9(4).
       01 K        PIC 9.
       01 AT-END   PIC X.
       01 MODE-ARG PIC X(4).
       01 CNT-NAME PIC X(20).
       PROCEDURE DIVISION.
           ACCEPT MODE-ARG FROM COMMAND-LINE
           PERFORM VARYING K FROM 1 BY 1 UNTIL K > 3
              EVALUATE K
                 WHEN 1 MOVE "deleted11.dat" TO CNT-NAME
                        MOVE 11 TO N
                 WHEN 2 MOVE "deleted110.dat" TO CNT-NAME
                        MOVE 110 TO N
                 WHEN 3 MOVE "kept11.dat" TO CNT-NAME
                        MOVE 11 TO N
              END-EVALUATE
              IF MODE-ARG = "READ"
                 PERFORM COUNT-READS
              ELSE
                 PERFORM WRITE-FILE
              END-IF
           END-PERFORM
           STOP RUN.
       WRITE-FILE.
           OPEN OUTPUT CNTF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > N
              MOVE LOW-VALUES TO CR
              MOVE 10 TO CR-COUNT
              WRITE CR
           END-PERFORM
           CLOSE CNTF
           IF K < 3
              OPEN I-O CNTF
              PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > N
                 DELETE CNTF
              END-PERFORM
              CLOSE CNTF
           END-IF.
       COUNT-READS.
           MOVE 0 TO READS
           MOVE "N" TO AT-END
           OPEN INPUT CNTF
           PERFORM UNTIL AT-END = "Y"
              READ CNTF NEXT
                 AT END MOVE "Y" TO AT-END
                 NOT AT END ADD 1 TO READS
              END-READ
           END-PERFORM
           CLOSE CNTF
           DISPLAY CNT-NAME " " READS.
