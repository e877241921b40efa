       IDENTIFICATION DIVISION.
       PROGRAM-ID. TEXTCOMP.
      * Writes notes.dat as text: 12 lines of 79 characters, a line
      * feed after each, 80 bytes a line. NOTE-FILE describes it as
      * the program that owns the records does: sequential records of
      * 80 bytes whose last two are a 9(4) COMP, where each line's
      * last character and its line feed fall (a letter and 0A, past
      * 9999). Writes codes.dat too: 12 records of NOTE-FILE whose
      * COMP holds 8202 (20 0A), a blank and a line feed.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT NOTE-FILE ASSIGN TO "codes.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT TEXT-FILE ASSIGN TO "notes.dat"
               ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  NOTE-FILE.
       01  NOTE-REC.
           05 NOTE-TEXT    PIC X(78).
           05 NOTE-CODE    PIC 9(4) COMP.
       FD  TEXT-FILE.
       01  TEXT-REC        PIC X(79).
       WORKING-STORAGE SECTION.
       01  I               PIC 99.
       01  LINE-TEXT       PIC X(79).
       PROCEDURE DIVISION.
           OPEN OUTPUT TEXT-FILE NOTE-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 12
              MOVE ALL "NOTE " TO LINE-TEXT
              MOVE I TO LINE-TEXT(1:2)
              MOVE "X" TO LINE-TEXT(79:1)
              WRITE TEXT-REC FROM LINE-TEXT
              MOVE LINE-TEXT TO NOTE-TEXT
              MOVE 8202 TO NOTE-CODE
              WRITE NOTE-REC
           END-PERFORM
           CLOSE TEXT-FILE NOTE-FILE
           STOP RUN.
