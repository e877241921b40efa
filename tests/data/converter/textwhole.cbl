       IDENTIFICATION DIVISION.
       PROGRAM-ID. TEXTWHOLE.
      * Writes codes.dat as a text download of fixed-length records of
      * 15 bytes: one line a record, its trailing blanks dropped (a
      * record without its code is its name alone), a line feed after
      * each; its 10 lines are 120 bytes, a whole number of records.
      * CODE-FILE describes it as the program that owns the records
      * does: sequential. Writes eol.dat too: records of 15 bytes
      * whose last byte is a line feed, every line feed at a record's
      * end. Run as "textwhole READ", it reads codes.dat line by line
      * and lists every record.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CODE-FILE ASSIGN TO "codes.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TEXT-FILE ASSIGN TO "codes.dat"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT EOL-FILE ASSIGN TO "eol.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  CODE-FILE.
       01  CODE-REC.
           05 CODE-NAME    PIC X(10).
           05 CODE-NUM     PIC 9(5).
       FD  TEXT-FILE.
       01  TEXT-REC        PIC X(15).
       FD  EOL-FILE.
       01  EOL-REC.
           05 EOL-NAME     PIC X(10).
           05 EOL-NUM      PIC 9(4).
           05 EOL-END      PIC X.
       WORKING-STORAGE SECTION.
       01  MODE-ARG        PIC X(4).
       01  AT-END          PIC X VALUE "N".
       01  I               PIC 99.
       01  NAMES.
           05 FILLER PIC X(10) VALUE "ALPHA".
           05 FILLER PIC X(10) VALUE "BETA".
           05 FILLER PIC X(10) VALUE "GAMMA".
           05 FILLER PIC X(10) VALUE "DELTA".
           05 FILLER PIC X(10) VALUE "EPSILON".
           05 FILLER PIC X(10) VALUE "ZETA".
           05 FILLER PIC X(10) VALUE "THETA".
           05 FILLER PIC X(10) VALUE "KAPPA".
           05 FILLER PIC X(10) VALUE "LAMBDA".
           05 FILLER PIC X(10) VALUE "OMEGA".
       01  NAME-TABLE REDEFINES NAMES.
           05 NAME-OF PIC X(10) OCCURS 10.
       PROCEDURE DIVISION.
           ACCEPT MODE-ARG FROM COMMAND-LINE
           IF MODE-ARG = "READ"
              OPEN INPUT TEXT-FILE
              PERFORM UNTIL AT-END = "Y"
                 READ TEXT-FILE INTO CODE-REC
                    AT END MOVE "Y" TO AT-END
                    NOT AT END
                       DISPLAY CODE-NAME "|" CODE-NUM "|"
                 END-READ
              END-PERFORM
              CLOSE TEXT-FILE
           ELSE
              OPEN OUTPUT TEXT-FILE
              OPEN OUTPUT EOL-FILE
              PERFORM VARYING I FROM 1 BY 1 UNTIL I > 10
                 MOVE NAME-OF(I) TO CODE-NAME
                 MOVE I TO CODE-NUM
                 IF I = 3 OR I = 7 OR I = 8 OR I = 10
                    MOVE SPACES TO CODE-REC(11:5)
                 END-IF
                 WRITE TEXT-REC FROM CODE-REC
                 MOVE NAME-OF(I) TO EOL-NAME
                 MOVE I TO EOL-NUM
                 MOVE X"0A" TO EOL-END
                 IF I <= 8
                    WRITE EOL-REC
                 END-IF
              END-PERFORM
              CLOSE TEXT-FILE
              CLOSE EOL-FILE
           END-IF
           STOP RUN.
