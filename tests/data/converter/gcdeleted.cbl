       IDENTIFICATION DIVISION.
       PROGRAM-ID. GCDELETED.
      * Writes relative files in GnuCOBOL's own format (an 8-byte length
      * word before each slot, on a 64-bit machine) whose records of 10
      * bytes hold a COMP-5 count of 10 and LOW-VALUES: deleted11.dat
      * and deleted110.dat, 11 and 110 records each DELETEd after they
      * were written (the words become 0, the records' bytes stay), and
      * kept11.dat, 11 such records kept. Then files whose last record
      * was DELETEd, its bytes standing where Micro Focus markers would:
      * qtylast.dat, four records of a code and a 9(4) COMP quantity of
      * 10 (its low byte a line feed), crlflast.dat, five 4-byte records
      * that end in a carriage return and a line feed, and lflast.dat,
      * eleven 10-byte records of line feeds; and qtyall.dat, four
      * quantity records of LOW-VALUES codes, every one DELETEd. Then
      * files whose every record was DELETEd, whose kept bytes fit no
      * Micro Focus markers: codeall.dat, four quantity records of the
      * code AB12 and 7; lfone.dat, one 4-byte record of line feeds; and
      * crlate.dat, 3-byte records of a carriage return, a line feed and
      * a carriage return at slots 67, 74 and 81. Run as "gcdeleted
      * READ", it counts the records READ NEXT gives in each file.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CNTF ASSIGN TO CNT-NAME
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT QTYF ASSIGN TO QTY-NAME
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT CRLFF ASSIGN TO "crlflast.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT LFF ASSIGN TO "lflast.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT LF4F ASSIGN TO "lfone.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
           SELECT TRIF ASSIGN TO "crlate.dat"
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RK.
       DATA DIVISION.
       FILE SECTION.
       FD CNTF.
       01 CR.
          05 CR-COUNT  PIC 9(4) COMP-5.
          05 CR-REST   PIC X(8).
       FD QTYF.
       01 QR.
          05 Q-CODE    PIC X(4).
          05 Q-QTY     PIC 9(4) COMP.
       FD CRLFF.
       01 LR.
          05 L-TEXT    PIC X(2).
          05 L-END     PIC X(2).
       FD LFF.
       01 FR           PIC X(10).
       FD LF4F.
       01 F4R          PIC X(4).
       FD TRIF.
       01 TR           PIC X(3).
       WORKING-STORAGE SECTION.
       01 RK       PIC 9(4).
       01 N        PIC 9(4).
       01 READS    PIC 9(4).
       01 K        PIC 9.
       01 AT-END   PIC X.
       01 MODE-ARG PIC X(4).
       01 CNT-NAME PIC X(20).
       01 QTY-NAME PIC X(20).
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
           IF MODE-ARG = "READ"
              PERFORM COUNT-OTHERS
           ELSE
              PERFORM WRITE-OTHERS
           END-IF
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
       WRITE-OTHERS.
           MOVE "qtylast.dat" TO QTY-NAME
           OPEN OUTPUT QTYF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 4
              MOVE "AB12" TO Q-CODE
              MOVE 10 TO Q-QTY
              WRITE QR
           END-PERFORM
           CLOSE QTYF
           OPEN I-O QTYF
           MOVE 4 TO RK
           DELETE QTYF
           CLOSE QTYF
           MOVE "qtyall.dat" TO QTY-NAME
           OPEN OUTPUT QTYF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 4
              MOVE LOW-VALUES TO Q-CODE
              MOVE 10 TO Q-QTY
              WRITE QR
           END-PERFORM
           CLOSE QTYF
           OPEN I-O QTYF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 4
              DELETE QTYF
           END-PERFORM
           CLOSE QTYF
           OPEN OUTPUT CRLFF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 5
              MOVE "AB" TO L-TEXT
              MOVE X"0D0A" TO L-END
              WRITE LR
           END-PERFORM
           CLOSE CRLFF
           OPEN I-O CRLFF
           MOVE 5 TO RK
           DELETE CRLFF
           CLOSE CRLFF
           OPEN OUTPUT LFF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 11
              MOVE ALL X"0A" TO FR
              WRITE FR
           END-PERFORM
           CLOSE LFF
           OPEN I-O LFF
           MOVE 11 TO RK
           DELETE LFF
           CLOSE LFF
           MOVE "codeall.dat" TO QTY-NAME
           OPEN OUTPUT QTYF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 4
              MOVE "AB12" TO Q-CODE
              MOVE 7 TO Q-QTY
              WRITE QR
           END-PERFORM
           CLOSE QTYF
           OPEN I-O QTYF
           PERFORM VARYING RK FROM 1 BY 1 UNTIL RK > 4
              DELETE QTYF
           END-PERFORM
           CLOSE QTYF
           OPEN OUTPUT LF4F
           MOVE 1 TO RK
           MOVE ALL X"0A" TO F4R
           WRITE F4R
           CLOSE LF4F
           OPEN I-O LF4F
           DELETE LF4F
           CLOSE LF4F
           OPEN OUTPUT TRIF
           MOVE X"0D0A0D" TO TR
           PERFORM VARYING RK FROM 67 BY 7 UNTIL RK > 81
              WRITE TR
           END-PERFORM
           CLOSE TRIF
           OPEN I-O TRIF
           PERFORM VARYING RK FROM 67 BY 7 UNTIL RK > 81
              DELETE TRIF
           END-PERFORM
           CLOSE TRIF.
       COUNT-OTHERS.
           PERFORM VARYING K FROM 1 BY 1 UNTIL K > 3
              MOVE 0 TO READS
              MOVE "N" TO AT-END
              EVALUATE K
                 WHEN 1 MOVE "qtylast.dat" TO QTY-NAME
                 WHEN 2 MOVE "qtyall.dat" TO QTY-NAME
                 WHEN 3 MOVE "codeall.dat" TO QTY-NAME
              END-EVALUATE
              OPEN INPUT QTYF
              PERFORM UNTIL AT-END = "Y"
                 READ QTYF NEXT
                    AT END MOVE "Y" TO AT-END
                    NOT AT END ADD 1 TO READS
                 END-READ
              END-PERFORM
              CLOSE QTYF
              DISPLAY QTY-NAME " " READS
           END-PERFORM
           MOVE 0 TO READS
           MOVE "N" TO AT-END
           OPEN INPUT CRLFF
           PERFORM UNTIL AT-END = "Y"
              READ CRLFF NEXT
                 AT END MOVE "Y" TO AT-END
                 NOT AT END ADD 1 TO READS
              END-READ
           END-PERFORM
           CLOSE CRLFF
           DISPLAY "crlflast.dat         " READS
           MOVE 0 TO READS
           MOVE "N" TO AT-END
           OPEN INPUT LFF
           PERFORM UNTIL AT-END = "Y"
              READ LFF NEXT
                 AT END MOVE "Y" TO AT-END
                 NOT AT END ADD 1 TO READS
              END-READ
           END-PERFORM
           CLOSE LFF
           DISPLAY "lflast.dat           " READS
           MOVE 0 TO READS
           MOVE "N" TO AT-END
           OPEN INPUT LF4F
           PERFORM UNTIL AT-END = "Y"
              READ LF4F NEXT
                 AT END MOVE "Y" TO AT-END
                 NOT AT END ADD 1 TO READS
              END-READ
           END-PERFORM
           CLOSE LF4F
           DISPLAY "lfone.dat            " READS
           MOVE 0 TO READS
           MOVE "N" TO AT-END
           OPEN INPUT TRIF
           PERFORM UNTIL AT-END = "Y"
              READ TRIF NEXT
                 AT END MOVE "Y" TO AT-END
                 NOT AT END ADD 1 TO READS
              END-READ
           END-PERFORM
           CLOSE TRIF
           DISPLAY "crlate.dat           " READS.
