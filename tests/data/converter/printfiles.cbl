       IDENTIFICATION DIVISION.
       PROGRAM-ID. PRINTFILES.
      * Writes what a program that prints writes, and what Tabulex is
      * given described as ORGANIZATION SEQUENTIAL: page.dat, one page
      * of 19 lines of a 20-byte record written AFTER ADVANCING to a
      * file of ORGANIZATION SEQUENTIAL (each record at its full
      * length, a form feed before the page, a line feed after each
      * line: 400 bytes, 20 records of 20 bytes); pages.dat, 27 such
      * lines on two pages (568 bytes, no whole number of records);
      * report.dat, 9 full lines of 10 bytes on two pages of a LINE
      * SEQUENTIAL file written AFTER ADVANCING (100 bytes, 10 records
      * of 10 bytes). Run as "printfiles NULS" with COB_LS_NULLS=TRUE,
      * it writes nuls.dat instead: 8 lines of a name and a 9(4) COMP
      * of 10 or 12, each byte below 0x20 after a NUL (88 bytes, 11
      * records of 8 bytes). Each file has an FD that describes it as
      * the sequential file Tabulex is given.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT PAGE-FILE ASSIGN TO PAGE-NAME
               ORGANIZATION SEQUENTIAL.
           SELECT REPORT-OUT ASSIGN TO "report.dat"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT REPORT-FILE ASSIGN TO "report.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT NULS-OUT ASSIGN TO "nuls.dat"
               ORGANIZATION LINE SEQUENTIAL.
           SELECT NULS-FILE ASSIGN TO "nuls.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  PAGE-FILE.
       01  PAGE-REC.
           05 PAGE-TEXT    PIC X(14).
           05 PAGE-AMT     PIC ZZ9.99.
       FD  REPORT-OUT.
       01  REPORT-OUT-REC  PIC X(10).
       FD  REPORT-FILE.
       01  REPORT-REC      PIC X(10).
       FD  NULS-OUT.
       01  NULS-OUT-REC.
           05 NULS-OUT-NAME PIC X(6).
           05 NULS-OUT-QTY  PIC 9(4) COMP.
       FD  NULS-FILE.
       01  NULS-REC.
           05 NULS-NAME    PIC X(6).
           05 NULS-QTY     PIC 9(4) COMP.
       WORKING-STORAGE SECTION.
       01  MODE-ARG        PIC X(4).
       01  PAGE-NAME       PIC X(10).
       01  I               PIC 99.
       01  N               PIC 99.
       PROCEDURE DIVISION.
           ACCEPT MODE-ARG FROM COMMAND-LINE
           IF MODE-ARG = "NULS"
              OPEN OUTPUT NULS-OUT
              PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
                 MOVE "NAME" TO NULS-OUT-NAME
                 MOVE I TO NULS-OUT-NAME(5:2)
                 MOVE 10 TO NULS-OUT-QTY
                 IF I > 4 MOVE 12 TO NULS-OUT-QTY END-IF
                 WRITE NULS-OUT-REC
              END-PERFORM
              CLOSE NULS-OUT
              STOP RUN
           END-IF
           MOVE "page.dat" TO PAGE-NAME
           MOVE 19 TO N
           PERFORM WRITE-PAGES
           MOVE "pages.dat" TO PAGE-NAME
           MOVE 27 TO N
           PERFORM WRITE-PAGES
           OPEN OUTPUT REPORT-OUT
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 9
              MOVE "LINE 00 OF" TO REPORT-OUT-REC
              MOVE I TO REPORT-OUT-REC(6:2)
              IF I = 1 OR I = 6
                 WRITE REPORT-OUT-REC AFTER ADVANCING PAGE
              ELSE
                 WRITE REPORT-OUT-REC AFTER ADVANCING 1 LINE
              END-IF
           END-PERFORM
           CLOSE REPORT-OUT
           STOP RUN.
       WRITE-PAGES.
           OPEN OUTPUT PAGE-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > N
              MOVE SPACES TO PAGE-REC
              STRING "ITEM " I DELIMITED BY SIZE INTO PAGE-TEXT
              COMPUTE PAGE-AMT = I * 2.5
              IF I = 1 OR I = 20
                 WRITE PAGE-REC AFTER ADVANCING PAGE
              ELSE
                 WRITE PAGE-REC AFTER ADVANCING 1 LINE
              END-IF
           END-PERFORM
           CLOSE PAGE-FILE.
