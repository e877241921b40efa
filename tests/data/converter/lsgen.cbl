       IDENTIFICATION DIVISION.
       PROGRAM-ID. LSGEN.
      * Writes two printed reports and a file of students, all line
      * sequential, and lists every record it wrote, one a line, fields
      * separated by '|'. report.txt is printed after advancing, with a
      * page mark before its lines 1 and 4; pages.txt before advancing
      * (a page mark after its lines 2 and 3), then after advancing (a
      * page mark before its line 5). tabval.txt (line sequential) and
      * tabval.dat (sequential) hold one record whose first field holds
      * a TAB. fulltab.txt holds values with TABs, in lines that fill the
      * record (line 1), that would pass its end with the TABs read as
      * blanks (line 2) and that would not (line 4); fullpage.txt holds a
      * value with a form feed in a line that fills the record.
      * ctl.txt (line sequential) and ctl.dat (sequential) hold values
      * with a form feed, a carriage return, a TAB and 0x1A inside and at
      * their ends, in lines shorter than the record; the last value of
      * ctl.txt ends in 0x1A, and so does ctl.dat.
      * fill.txt holds values with a form feed next to a carriage return,
      * 0x1A or another form feed, and one that begins with a form feed,
      * in lines that fill the record; blank.txt a blank first record and
      * a value with a form feed in a shorter line; lfval.txt values with
      * a carriage return, a line feed, a TAB, a form feed and 0x1A. Run
      * with COB_LS_NULLS=Y, it writes every line-sequential file with a
      * NUL before each byte below 0x20 of a value.
      * Run as "lsgen READ", it reads hand.txt (a line-sequential file of
      * records of 6 bytes) and lists its records instead.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT REPORT-FILE ASSIGN TO "report.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT PAGES-FILE ASSIGN TO "pages.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT STUDENT-FILE ASSIGN TO "students.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT TABVAL-LINES ASSIGN TO "tabval.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT TABVAL-FIXED ASSIGN TO "tabval.dat"
               ORGANIZATION IS SEQUENTIAL.
           SELECT FULL-TABS ASSIGN TO "fulltab.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT FULL-PAGES ASSIGN TO "fullpage.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT CTL-LINES ASSIGN TO "ctl.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT CTL-FIXED ASSIGN TO "ctl.dat"
               ORGANIZATION IS SEQUENTIAL.
           SELECT FILL-LINES ASSIGN TO "fill.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT BLANK-LINES ASSIGN TO "blank.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT LF-LINES ASSIGN TO "lfval.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
           SELECT HAND-LINES ASSIGN TO "hand.txt"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  REPORT-FILE.
       01  REPORT-LINE.
           05 RL-NAME       PIC X(20).
           05 RL-AMOUNT     PIC ZZZ9.99.
           05 FILLER        PIC X(3).
       FD  PAGES-FILE.
       01  PAGES-LINE.
           05 PL-NAME       PIC X(20).
           05 PL-AMOUNT     PIC ZZZ9.99.
           05 FILLER        PIC X(3).
       FD  STUDENT-FILE.
       01  STUDENT-REC.
           05 ST-ID         PIC 9(6).
           05 FILLER        PIC X(2).
           05 ST-NAME       PIC X(30).
           05 ST-CITY       PIC X(26).
           05 ST-MAJOR      PIC X(4).
           05 ST-CREDITS    PIC 9(3).
           05 ST-GPA        PIC 9V99.
       FD  TABVAL-LINES.
       01  TABVAL-LINE      PIC X(16).
       FD  TABVAL-FIXED.
       01  TABVAL-REC       PIC X(16).
       FD  FULL-TABS.
       01  FULL-TAB-REC     PIC X(18).
       FD  FULL-PAGES.
       01  FULL-PAGE-REC    PIC X(18).
       FD  CTL-LINES.
       01  CTL-LINE         PIC X(14).
       FD  CTL-FIXED.
       01  CTL-REC          PIC X(14).
       FD  FILL-LINES.
       01  FILL-REC.
           05 FI-CODE       PIC X(4).
           05 FI-NOTE       PIC X(6).
           05 FI-AMT        PIC 9(4).
       FD  BLANK-LINES.
       01  BLANK-REC.
           05 BL-K          PIC X(2).
           05 FILLER        PIC X(2).
           05 BL-V          PIC X(6).
           05 BL-F          PIC X(1).
           05 FILLER        PIC X(3).
       FD  LF-LINES.
       01  LF-REC.
           05 LF-A          PIC X(6).
           05 LF-B          PIC X(4).
           05 LF-C          PIC X(2).
       FD  HAND-LINES.
       01  HAND-REC.
           05 H-CODE        PIC X(4).
           05 H-QTY         PIC 99.
       WORKING-STORAGE SECTION.
       01  I                PIC 99.
       01  SHOWN-AMOUNT     PIC 9(4).99.
       01  SHOWN-GPA        PIC 9.99.
       01  CITIES.
           05 FILLER PIC X(26) VALUE "SPRINGFIELD HEIGHTS EAST".
           05 FILLER PIC X(26) VALUE "OSLO".
           05 FILLER PIC X(26) VALUE "SAN LUIS OBISPO COUNTY".
           05 FILLER PIC X(26) VALUE "NORTH SHELBYVILLE".
       01  CITY-TABLE REDEFINES CITIES.
           05 CITY           PIC X(26) OCCURS 4.
       01  MAJORS           PIC X(16) VALUE "BIOLMATHHISTCHEM".
       01  TABVAL.
           05 TV-A          PIC X(4).
           05 TV-B          PIC X(6) VALUE "DEFGHI".
           05 FILLER        PIC X(6) VALUE SPACES.
       01  FULL.
           05 FU-A          PIC X(6).
           05 FU-B          PIC X(6).
           05 FU-C          PIC 9(4).
           05 FU-D          PIC X(2).
       01  CTL.
           05 CT-V          PIC X(6).
           05 CT-K          PIC 9(2).
           05 CT-W          PIC X(6).
       01  RUN-MODE         PIC X(4).
       PROCEDURE DIVISION.
           ACCEPT RUN-MODE FROM COMMAND-LINE
           IF RUN-MODE = "READ"
              OPEN INPUT HAND-LINES
              PERFORM UNTIL 1 = 0
                 READ HAND-LINES AT END EXIT PERFORM END-READ
                 DISPLAY "H|" H-CODE "|" H-QTY
              END-PERFORM
              CLOSE HAND-LINES
              STOP RUN
           END-IF
           OPEN OUTPUT REPORT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 5
              MOVE SPACES TO REPORT-LINE
              STRING "ITEM " I DELIMITED BY SIZE INTO RL-NAME
              COMPUTE RL-AMOUNT = I * 12.5
              IF I = 1 OR I = 4
                 WRITE REPORT-LINE AFTER ADVANCING PAGE
              ELSE
                 WRITE REPORT-LINE AFTER ADVANCING 1 LINE
              END-IF
              MOVE RL-AMOUNT TO SHOWN-AMOUNT
              DISPLAY "R|" RL-NAME "|" SHOWN-AMOUNT
           END-PERFORM
           CLOSE REPORT-FILE
           OPEN OUTPUT PAGES-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 6
              MOVE SPACES TO PAGES-LINE
              STRING "LINE " I DELIMITED BY SIZE INTO PL-NAME
              COMPUTE PL-AMOUNT = I * 101.25
              EVALUATE I
                 WHEN 1
                    WRITE PAGES-LINE BEFORE ADVANCING 1 LINE
                 WHEN 2 WHEN 3
                    WRITE PAGES-LINE BEFORE ADVANCING PAGE
                 WHEN 5
                    WRITE PAGES-LINE AFTER ADVANCING PAGE
                 WHEN OTHER
                    WRITE PAGES-LINE AFTER ADVANCING 1 LINE
              END-EVALUATE
              MOVE PL-AMOUNT TO SHOWN-AMOUNT
              DISPLAY "P|" PL-NAME "|" SHOWN-AMOUNT
           END-PERFORM
           CLOSE PAGES-FILE
           OPEN OUTPUT STUDENT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              MOVE SPACES TO STUDENT-REC
              COMPUTE ST-ID = 100000 + I * 37
              STRING "STUDENT " I DELIMITED BY SIZE INTO ST-NAME
              MOVE CITY(FUNCTION MOD(I, 4) + 1) TO ST-CITY
              MOVE MAJORS(FUNCTION MOD(I, 4) * 4 + 1:4) TO ST-MAJOR
              COMPUTE ST-CREDITS = I * 15
              COMPUTE ST-GPA = 2 + I / 4
              WRITE STUDENT-REC
              MOVE ST-GPA TO SHOWN-GPA
              DISPLAY "S|" ST-ID "|" ST-NAME "|" ST-CITY "|" ST-MAJOR
                 "|" ST-CREDITS "|" SHOWN-GPA
           END-PERFORM
           CLOSE STUDENT-FILE
           MOVE "AB" TO TV-A
           MOVE X"09" TO TV-A(3:1)
           MOVE "C" TO TV-A(4:1)
           OPEN OUTPUT TABVAL-LINES TABVAL-FIXED
           WRITE TABVAL-LINE FROM TABVAL
           WRITE TABVAL-REC FROM TABVAL
           CLOSE TABVAL-LINES TABVAL-FIXED
           DISPLAY "T|" TV-A "|" TV-B
           OPEN OUTPUT FULL-TABS FULL-PAGES
           MOVE "AB" & X"09" & "CD" TO FU-A
           MOVE "EFGHIJ" TO FU-B
           MOVE 123 TO FU-C
           MOVE "KL" TO FU-D
           PERFORM WRITE-FULL-TAB
           MOVE "E" & X"09" & "FGH" TO FU-B
           MOVE 789 TO FU-C
           MOVE SPACES TO FU-D
           PERFORM WRITE-FULL-TAB
           MOVE SPACES TO FULL
           MOVE "PLAIN" TO FU-A
           MOVE 1 TO FU-C
           PERFORM WRITE-FULL-TAB
           MOVE SPACES TO FULL
           MOVE "A" & X"09" & "B" TO FU-A
           PERFORM WRITE-FULL-TAB
           MOVE "AB" & X"0C" & "CD" TO FU-A
           MOVE "MNOPQR" TO FU-B
           MOVE 456 TO FU-C
           MOVE "ST" TO FU-D
           WRITE FULL-PAGE-REC FROM FULL
           DISPLAY "G|" FU-A "|" FU-B "|" FU-C "|" FU-D
           MOVE "UVWXYZ" TO FU-A
           MOVE 7 TO FU-C
           WRITE FULL-PAGE-REC FROM FULL
           DISPLAY "G|" FU-A "|" FU-B "|" FU-C "|" FU-D
           CLOSE FULL-TABS FULL-PAGES
           OPEN OUTPUT CTL-LINES CTL-FIXED
           MOVE SPACES TO CTL
           MOVE "A?B" TO CT-V
           MOVE X"0C" TO CT-V(2:1)
           MOVE 1 TO CT-K
           PERFORM WRITE-CTL
           MOVE SPACES TO CTL
           MOVE "AB" TO CT-V
           MOVE 2 TO CT-K
           MOVE "CD" TO CT-W
           MOVE X"0C" TO CT-W(3:1)
           PERFORM WRITE-CTL
           MOVE SPACES TO CTL
           MOVE "A?B" TO CT-V
           MOVE X"0D" TO CT-V(2:1)
           MOVE 3 TO CT-K
           MOVE "C?D" TO CT-W
           MOVE X"09" TO CT-W(2:1)
           PERFORM WRITE-CTL
           MOVE SPACES TO CTL
           MOVE "AB" TO CT-V
           MOVE 4 TO CT-K
           MOVE "XY" TO CT-W
           MOVE X"1A" TO CT-W(3:1)
           PERFORM WRITE-CTL
           MOVE 5 TO CT-K
           MOVE "CDEFG" TO CT-W
           MOVE X"1A" TO CT-W(6:1)
           WRITE CTL-REC FROM CTL
           DISPLAY "D|" CT-V "|" CT-K "|" CT-W
           CLOSE CTL-LINES CTL-FIXED
           OPEN OUTPUT FILL-LINES
           MOVE "COD1" TO FI-CODE
           MOVE "A" & X"0D0C" & "B" TO FI-NOTE
           MOVE 11 TO FI-AMT
           PERFORM WRITE-FILL
           MOVE "COD2" TO FI-CODE
           MOVE "A" & X"0C0D" & "B" TO FI-NOTE
           MOVE 22 TO FI-AMT
           PERFORM WRITE-FILL
           MOVE "COD3" TO FI-CODE
           MOVE "A" & X"0C1A" & "B" TO FI-NOTE
           MOVE 33 TO FI-AMT
           PERFORM WRITE-FILL
           MOVE "COD4" TO FI-CODE
           MOVE "A" & X"0C0C" & "B" TO FI-NOTE
           MOVE 44 TO FI-AMT
           PERFORM WRITE-FILL
           MOVE X"0C" & "ABC" TO FI-CODE
           MOVE "DEFGHI" TO FI-NOTE
           MOVE 1234 TO FI-AMT
           PERFORM WRITE-FILL
           CLOSE FILL-LINES
           OPEN OUTPUT BLANK-LINES
           MOVE SPACES TO BLANK-REC
           PERFORM WRITE-BLANK
           MOVE "A1" TO BL-K
           MOVE "AB" & X"0C" & "CD" TO BL-V
           PERFORM WRITE-BLANK
           MOVE SPACES TO BLANK-REC
           MOVE "B2" TO BL-K
           MOVE "EF" TO BL-V
           MOVE "N" TO BL-F
           PERFORM WRITE-BLANK
           CLOSE BLANK-LINES
           OPEN OUTPUT LF-LINES
           MOVE "AB" & X"0D" & "CD" TO LF-A
           MOVE "1" & X"0A" & "2" TO LF-B
           MOVE "XY" TO LF-C
           WRITE LF-REC
           MOVE "A" & X"09" & "B" TO LF-A
           MOVE X"0C" & "34" & X"1A" TO LF-B
           MOVE "ZW" TO LF-C
           WRITE LF-REC
           CLOSE LF-LINES
           STOP RUN.

       WRITE-FILL.
           WRITE FILL-REC
           DISPLAY "I|" FI-CODE "|" FI-NOTE "|" FI-AMT.

       WRITE-BLANK.
           WRITE BLANK-REC
           DISPLAY "B|" BL-K "|" BL-V "|" BL-F.

       WRITE-FULL-TAB.
           WRITE FULL-TAB-REC FROM FULL
           DISPLAY "F|" FU-A "|" FU-B "|" FU-C "|" FU-D.

       WRITE-CTL.
           WRITE CTL-LINE FROM CTL
           WRITE CTL-REC FROM CTL
           DISPLAY "C|" CT-V "|" CT-K "|" CT-W.
